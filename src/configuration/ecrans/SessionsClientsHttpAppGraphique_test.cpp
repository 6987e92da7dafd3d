// The sessions of a program with windows: the credentials dialog (cancelled, confirmed), the
// question of a worker thread answered on the main thread while the worker waits, also while the
// main thread waits for that worker, and a change made by another process shown in the open form.
#include "configuration/ecrans/EcransConfigHttpEssai_test.h"

#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/dialogues/DlgVerificationMDP.h"
#include "CommunProduits/Affichage/editions/VWEdit.h"
#include "application/AttenteApplicationVcl.h"
#include "configuration/RequeteHttpThreadSecondaire.h"
#include "configuration/ServeursLocauxEssai_testsupport.h"

#include <QProcess>
#include <QTest>
#include <atomic>
#include <thread>

using namespace EssaiEcransConfigHttp;

// An empty fixture over the shared base; its name also serves in the filter by which the last test
// starts the disabled one in a child process.
class SessionsAppGraphique : public EcransConfigHttp
{
};

namespace {

// Ends a wait as soon as a flag is set, whatever the two arguments say. Only a reference is kept,
// so the flag must outlive both the condition and the wait.
class TConditionDrapeau : public TAvecInterfaces<TObjetInterfacable, IConditionFinDAttente>
{
    VW_CLASS(TConditionDrapeau, TObjetInterfacable)
public:
    explicit TConditionDrapeau(std::atomic<bool>& ADrapeau) : inherited(true), FDrapeau(ADrapeau) {}
    // Read by the waiting thread while another may be setting it, hence the atomic.
    bool EstAtteinte(bool, bool) override { return FDrapeau.load(); }

private:
    std::atomic<bool>& FDrapeau;
};

// One request on a worker thread, its answer collected on the main thread.
class TServiceRequeteEssai : public TServiceRequeteHttpThreadSecondaire
{
    VW_CLASS(TServiceRequeteEssai, TServiceRequeteHttpThreadSecondaire)
public:
    void Lancer(ISessionsClientsHttp* ASessions, const QString& AUrl)
    {
        LancerRequete(NewObject<TThreadRequeteHttp>(ASessions, AUrl, QStringLiteral("GET"), QString(), QByteArray(), 0, 5000,
                                                    10000, 10000));
    }
    // Set last in ExploiterReponse, so a test that sees it true finds the answer and the message
    // already in place.
    std::atomic<bool> Recue{false};
    QByteArray Reponse;
    QString Message;

protected:
    void ExploiterReponse(const QByteArray& AReponse, const QString&, std::exception_ptr AException) override
    {
        Reponse = AReponse;
        // An exception_ptr can only be read by throwing it again. The text is kept so that a
        // failed comparison of the answer can say why the request failed.
        if (AException) {
            try {
                std::rethrow_exception(AException);
            } catch (const std::exception& e) {
                Message = TexteException(e);
            }
        }
        Recue = true;
    }
};

// Known values in both fields let a refusal be told apart from a record that was emptied or partly
// filled.
TypeInfoAuthHttp InfoDejaRemplie()
{
    TypeInfoAuthHttp i;
    i.Identifiant = TypeLoginChiffre::Create(Qs("avant"));
    i.MotDePasse = TypeMotDePasseChiffre::Create(Qs("ancien"));
    return i;
}

}   // namespace

TEST_F(SessionsAppGraphique, TheCredentialsDialogCancelledAnswersNoAndConfirmedFillsTheRecord)
{
    // the real identification dialog
    QString titre, explication;
    bool masque = false;
    // Prepared before the question, which blocks until the dialog is closed. Both fields are
    // filled before Cancel, so the test shows that typed text is dropped and not just that nothing
    // was typed.
    Pendant<TDlgVerificationMDP>([&](TDlgVerificationMDP* D) {
        titre = D->windowTitle();
        explication = D->LabelExplication()->Caption();
        D->PUserName()->setText(Qs("prof"));
        D->EditMotDePasse()->setText(Qs("secret"));
        D->BtnCancel()->click();
    });
    TypeInfoAuthHttp info = InfoDejaRemplie();
    EXPECT_FALSE(FSessions->DemanderInfoAuthProxy(Qs("proxy.lan:3128"), info));
    EXPECT_EQ(info.Identifiant.EnClair(), Qs("avant")) << "untouched";
    EXPECT_EQ(info.MotDePasse.EnClair(), Qs("ancien"));
    EXPECT_EQ(titre, Qs("Demande d'authentification"));
    EXPECT_EQ(explication, Qs("Veuillez vous authentifier auprès du serveur proxy proxy.lan:3128"));

    // The second dialog must start blank although the record passed in still holds "avant": the
    // known identifier is not proposed. The spaces typed around "prof" must then be gone from the
    // record.
    Pendant<TDlgVerificationMDP>([&](TDlgVerificationMDP* D) {
        EXPECT_TRUE(D->PUserName()->text().isEmpty()) << "no identifier filled in";
        masque = D->EditMotDePasse()->echoMode() == QLineEdit::Password;
        D->PUserName()->setText(Qs("  prof "));
        D->EditMotDePasse()->setText(Qs("secret"));
        D->BtnOK()->click();
    });
    EXPECT_TRUE(FSessions->DemanderInfoAuthProxy(Qs("proxy.lan:3128"), info));
    EXPECT_TRUE(masque);
    EXPECT_EQ(info.Identifiant.EnClair(), Qs("prof")) << "trimmed";
    EXPECT_EQ(info.MotDePasse.EnClair(), Qs("secret"));
}

TEST_F(SessionsAppGraphique, AWorkersQuestionIsAskedOnTheMainThreadWhileTheWorkerWaits)
{
    const std::thread::id principal = std::this_thread::get_id();
    std::atomic<int32_t> questions{0};
    std::thread::id filQuestion;
    TSessionsClientsHttpAppGraphique::DefinirDemandeIdentification([&](const QString&, const QString& AExplication,
                                                                      QString& L, QString& M) {
        filQuestion = std::this_thread::get_id();
        ++questions;
        L = Qs("prof");
        M = AExplication.endsWith(Qs("refus.lan:1")) ? QString() : Qs("secret");
        return !AExplication.endsWith(Qs("refus.lan:1"));
    });
    // the main thread waits for the worker in the application's wait service, as a request does
    const RefPtr<TAttenteApplicationVcl> attente(NewObject<TAttenteApplicationVcl>());
    for (const char* proxy : {"p.lan:3128", "refus.lan:1"}) {
        SCOPED_TRACE(proxy);
        // The worker uses these locals by reference, so it must be joined before the pass ends.
        std::atomic<bool> fini{false};
        bool reponse = false;
        TypeInfoAuthHttp info;
        std::thread worker([&] {
            // through the service, as a request's 407 does: asked, then stored with the scheme
            reponse = FSessions->GetInfoAuthProxy(Qs(proxy), SchemasAuthHttp::BASIC, SchemasAuthHttp::BASIC, info);
            // The flag comes before the wake-up. In the other order the main thread could wake,
            // find the condition still false and go back to waiting.
            fini = true;
            attente->Reveiller(nullptr);
        });
        const RefPtr<IConditionFinDAttente> c(NewObject<TConditionDrapeau>(fini));
        // The wait must come before the join: it serves the queued calls, and so the worker's
        // question. Joining at once would leave each thread waiting for the other.
        attente->Attendre(c.Get(), 50);
        // After the join the worker has finished writing, so its plain variables can be read
        // without a lock.
        worker.join();
        EXPECT_EQ(filQuestion, principal);
        EXPECT_EQ(reponse, std::string(proxy) == "p.lan:3128");
    }
    // One question per proxy, and only the accepted one is stored: a refusal leaves no entry.
    EXPECT_EQ(questions.load(), 2);
    EXPECT_EQ(FSessions->GetTabProxiesAvecInfoAuth(), QStringList{Qs("p.lan:3128")});

    // the real dialog, opened on the main thread for a worker
    std::atomic<bool> fini{false};
    // Starts true so that the false expected at the end can only come from the cancelled dialog.
    bool reponse = true;
    // Emptying the hook makes the sessions use the real dialog from here on.
    TSessionsClientsHttpAppGraphique::DefinirDemandeIdentification({});
    bool surPrincipal = false;
    Pendant<TDlgVerificationMDP>([&](TDlgVerificationMDP* D) {
        surPrincipal = std::this_thread::get_id() == principal && D->thread() == qApp->thread();
        D->BtnCancel()->click();
    });
    std::thread worker([&] {
        TypeInfoAuthHttp info;
        // Asked directly and not through GetInfoAuthProxy, so this part is about the question
        // alone.
        reponse = FSessions->DemanderInfoAuthProxy(Qs("q.lan:3128"), info);
        fini = true;
    });
    // Runs the main thread's events until the flag is set, which lets the dialog open here; the
    // join is only reached afterwards.
    EXPECT_TRUE(AttendreQue([&] { return fini.load(); }, 10000));
    worker.join();
    EXPECT_TRUE(surPrincipal);
    EXPECT_FALSE(reponse);
}

TEST_F(SessionsAppGraphique, AWorkersRequestThroughAProxyAskingCredentialsAsksThemInTheDialogOnTheMainThread)
{
    TServeurHttpLocalEssai serveur;
    TTinyproxyEssai proxy;
    ASSERT_GT(serveur.Port(), 0);
    ASSERT_TRUE(proxy.Pret());
    const QString url = serveur.Servir(Qs("page.html"), "bonjour");
    FSessions->SetGenreConfigProxy(TypeGenreConfigProxyClientsHttp::gcpConfigVelloria);
    FSessions->SetProxyHttpVelloria(proxy.Adresse());
    const std::thread::id principal = std::this_thread::get_id();
    int32_t dialogues = 0;
    bool surPrincipal = false;
    // Each call prepares the answer to a single dialog, and the count tells how many were really
    // opened.
    const auto repondre = [&] {
        Pendant<TDlgVerificationMDP>([&](TDlgVerificationMDP* D) {
            ++dialogues;
            surPrincipal = std::this_thread::get_id() == principal;
            D->PUserName()->setText(Qs("prof"));
            D->EditMotDePasse()->setText(Qs("secret"));
            D->BtnOK()->click();
        });
    };
    const RefPtr<TAttenteApplicationVcl> attente(NewObject<TAttenteApplicationVcl>());
    for (int32_t essai = 0; essai < 2; ++essai) {
        SCOPED_TRACE(essai);
        // Only the first pass has an answer ready. The second must get its page without any
        // dialog, from the credentials stored by the first.
        if (essai == 0) repondre();
        // A new service for each pass, so that its flag starts false and an earlier answer cannot
        // pass for this one.
        const RefPtr<TServiceRequeteEssai> service(NewObject<TServiceRequeteEssai>());
        service->Lancer(FSessions.Get(), url);
        // The flag lives in the service, which is declared before the condition and so is
        // destroyed after it.
        std::atomic<bool>& recue = service->Recue;
        const RefPtr<IConditionFinDAttente> c(NewObject<TConditionDrapeau>(recue));
        attente->Attendre(c.Get(), 50);
        EXPECT_EQ(service->Reponse, QByteArray("bonjour")) << service->Message.toStdString();
    }
    EXPECT_EQ(dialogues, 1) << "the second request is served the stored credentials";
    EXPECT_TRUE(surPrincipal);
    EXPECT_EQ(FSessions->GetTabProxiesAvecInfoAuth(), QStringList{proxy.Adresse()});
    TServicesApplication::Arreter();
}

// The prefix keeps gtest from running this in a normal pass. The next test starts it in a child
// process with the option that allows disabled tests, and passes the folder in the environment.
TEST_F(SessionsAppGraphique, DISABLED_AutreProcessus)
{
    // another program of the machine changes the shared configuration
    const QString dossier = qEnvironmentVariable("VW_ECRANS_CONFIG_HTTP_DOSSIER");
    ASSERT_FALSE(dossier.isEmpty());
    // The fixture's own sessions are released first, so that the change is made only through the
    // ones opened below on the parent's folder.
    FSessions = nullptr;
    DefinirCheminsRegistre(QString(), dossier + Qs("/registre-machine.kv"));
    const RefPtr<TSessionsClientsHttp> s(NewObject<TSessionsClientsHttp>(FInformation.Get(), dossier + u'/', false, nullptr));
    // The mode is stored before the address because the parent waits for the address to appear and
    // then checks the mode as well.
    s->SetGenreConfigProxy(TypeGenreConfigProxyClientsHttp::gcpConfigVelloria);
    s->SetProxyHttpVelloria(Qs("autre.lan:3128"));
}

TEST_F(SessionsAppGraphique, AChangeByAnotherProcessIsShownInTheOpenForm)
{
    // The form starts in another mode with an empty address, so both changes can be seen when they
    // arrive.
    FSessions->SetGenreConfigProxy(TypeGenreConfigProxyClientsHttp::gcpConfigSysteme);
    QString avant, apres;
    bool modeApres = false;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(Qs("VW_ECRANS_CONFIG_HTTP_DOSSIER"), FDossier.path());
    p.setProcessEnvironment(env);
    QElapsedTimer duree;
    // This runs inside the form's modal loop, once AfficherConfiguration below has opened it, so
    // the child process starts only after the first text has been read.
    Pendant<TFicheConfigClientsHttp>([&](TFicheConfigClientsHttp* F) {
        avant = F->edProxyHttpVelloria->text();
        // The child is this same test program, limited by the filter to the one disabled test.
        p.start(QCoreApplication::applicationFilePath(),
                {Qs("--gtest_also_run_disabled_tests"), Qs("--gtest_filter=SessionsAppGraphique.DISABLED_AutreProcessus")});
        duree.start();
        // the form's own loop runs meanwhile: its idle check brings the change in, the form open
        auto* t = new QTimer(F);
        // F and t are copied because the enclosing lambda has returned by the time the timer
        // fires; the rest are the test's locals, alive until the form closes.
        QObject::connect(t, &QTimer::timeout, F, [&, F, t] {
            // Looks again at each tick until the text arrives. After 15 seconds it goes on anyway,
            // so a change that never came ends in a failed check and not in a form left open.
            if (F->edProxyHttpVelloria->text().isEmpty() && duree.elapsed() < 15000) return;
            t->stop();
            apres = F->edProxyHttpVelloria->text();
            modeApres = F->rbConfigVelloria->Checked() && F->btnProxyHttpVelloria->isEnabled();
            EXPECT_TRUE(F->isVisible());
            // Closing the form ends its modal loop, which lets AfficherConfiguration return.
            F->btnFermer->click();
        });
        t->start(20);
    });
    // Blocks until the form closes; the 0 means no search at opening, which would put other
    // windows in the way.
    FSessions->AfficherConfiguration(nullptr, nullptr, 0);
    // The exit code has a meaning only once the process has ended, and 0 also confirms that the
    // child's own assertion passed.
    p.waitForFinished(30000);
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_TRUE(avant.isEmpty());
    EXPECT_EQ(apres, Qs("autre.lan:3128"));
    EXPECT_TRUE(modeApres);
}
