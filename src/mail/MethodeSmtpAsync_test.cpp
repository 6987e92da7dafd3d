/*
 * Sends mail through TMethodeSmtpAsync to a scripted local server and checks what the caller sees
 * of it. A sending test builds a TEnvoiEssai, tunes and starts its server, then calls
 * EnvoyerAvecCallBack on the test thread. The exchange runs in a worker, whose messages are
 * replayed to TRappelEssai on the calling thread. The call returns once the worker has ended, so
 * the assertions read the recorded events without a lock. The server has to be started before the
 * sending, and the hooks and flags have to be set before it too.
 */
#include "mail/MethodeSmtpAsync.h"
#include "mail/ServeurSmtpEssai_testsupport.h"
#include "network/CourrierElectronique.h"
#include "platform/WaitableEvent.h"
#include <QStringList>
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <string>
#include <thread>

namespace {

// The caller's side: what it was told, in order, and on which thread.
class TRappelEssai : public TAvecInterfaces<TObjetInterfacable, ICallBackClientSmtp>
{
    VW_CLASS(TRappelEssai, TObjetInterfacable)
public:
    explicit TRappelEssai(TypeCourriersSmtp ACourriers) : inherited(true), FCourriers(std::move(ACourriers)) {}
    std::vector<QString> Evenements;   // "trace …", "erreur …", "echec id", "succes id"
    int Approvisionnements = 0;
    // Latched by Noter: once a callback has come from another thread it stays true, so one check
    // after the sending covers the whole run.
    bool HorsDuThreadAppelant = false;
    // Called from inside TraiterTrace, in the middle of a sending, so a test can interrupt the
    // method, stop the wait or throw from there.
    std::function<void(const QString&)> SurTrace;

    void DemanderApprovisionnement(TypeCourriersSmtp& ACourriers) override
    {
        Noter();
        ++Approvisionnements;
        // The first call hands over the records. The clear that follows gives the field a known
        // empty state after the move, so a later refill brings nothing and the exchange can end.
        ACourriers = std::move(FCourriers);
        FCourriers.clear();
    }
    void TraiterTrace(const QString& ATrace) override
    {
        Noter();
        // Recorded before the hook runs, so the trace is kept even when SurTrace throws.
        Evenements.push_back(QStringLiteral("trace ") + ATrace);
        if (SurTrace) SurTrace(ATrace);
    }
    void TraiterErreur(const QString& AErreur, bool) override
    {
        Noter();
        Evenements.push_back(QStringLiteral("erreur ") + AErreur);
    }
    void TraiterEchecCourrierEnvoye(const QString&, const TypeCourrierSmtp& ACourrier) override
    {
        Noter();
        Evenements.push_back(QStringLiteral("echec ") + ACourrier.Identifiant);
    }
    void TraiterSuccesCourrierEnvoye(const TypeCourrierSmtp& ACourrier) override
    {
        Noter();
        Evenements.push_back(QStringLiteral("succes ") + ACourrier.Identifiant);
    }
    // Gives the error texts without their tag: mid(7) drops the seven characters of "erreur ", its
    // space included. Other events are skipped and the order is kept.
    QStringList Erreurs() const
    {
        QStringList r;
        for (const QString& e : Evenements)
            if (e.startsWith(u"erreur ")) r << e.mid(7);
        return r;
    }

private:
    TypeCourriersSmtp FCourriers;
    // Taken when the object is built, so the callback has to be created on the thread that will
    // call the sending.
    const std::thread::id FAppelant = std::this_thread::get_id();
    void Noter()
    {
        if (std::this_thread::get_id() != FAppelant) HorsDuThreadAppelant = true;
    }
};

// E12's client reports every failure of the server or the network as an error and returns; a
// body that raises after the exchange stands for what would end the worker otherwise.
class TThreadClientSmtpQuiLeve : public TThreadClientSmtp
{
    VW_CLASS(TThreadClientSmtpQuiLeve, TThreadClientSmtp)
public:
    using inherited::inherited;

protected:
    void Execute() override
    {
        // The whole exchange runs first, so its traces and errors are already out when the
        // exception leaves the body. The test of the exception relies on this order.
        inherited::Execute();
        throw Exception(QStringLiteral("fin du travail en erreur"));
    }
};

// Opens EnvoyerAvecCallBack to the tests and lets CorpsQuiLeve replace the worker by one that ends
// with an exception.
class TMethodeSmtpAsyncEssai : public TMethodeSmtpAsync
{
    VW_CLASS(TMethodeSmtpAsyncEssai, TMethodeSmtpAsync)
public:
    TMethodeSmtpAsyncEssai(const TypeParametresSmtp& AParametres, IAttente* AAttente) : inherited(AParametres, AAttente), FAttente(AAttente) {}
    using inherited::EnvoyerAvecCallBack;
    bool CorpsQuiLeve = false;

protected:
    // The flag is read when the worker is created, so a test sets it before the sending and not
    // during it.
    TThreadClientSmtp* CreerThread(const TypeConfigSmtp& AConfigSmtp) override
    {
        if (!CorpsQuiLeve) return inherited::CreerThread(AConfigSmtp);
        return NewObject<TThreadClientSmtpQuiLeve>(FAttente, AConfigSmtp);
    }

private:
    // A plain pointer, kept for CreerThread. TEnvoiEssai declares Attente before Methode, so its
    // reference to the wait object is released after the method's.
    IAttente* FAttente;
};

// Parameters for a local server without authentication. With AStartTls the connection still opens
// in clear, since TLSImplicite stays false, and encryption then depends on the server offering
// STARTTLS.
TypeParametresSmtp Parametres(uint16_t APort, bool AStartTls = false)
{
    TypeParametresSmtp p = ParametresSmtpParDefaut();
    TypeInfoExpediteurSmtp compte = InfoExpediteurParDefaut();
    compte.NomEtAdresse = TypeNomEtAdresseEMail::Create(QStringLiteral("Vie scolaire"), QStringLiteral("vie.scolaire@ecole.fr"));
    p.ComptesExpediteur.AjouterInfoExpediteur(compte);
    p.ConfigSmtp.NomServeur = QStringLiteral("127.0.0.1");
    p.ConfigSmtp.PortTcpServeur = APort;
    p.ConfigSmtp.SansChiffrement = !AStartTls;
    p.ConfigSmtp.TLSImplicite = false;
    p.ConfigSmtp.AvecAuthentification = false;
    p.ConfigSmtp.TimeOut = 10000;
    p.ConfigSmtp.Confirmes = true;
    return p;
}

// One recipient in the first kind, d[0], and a raw message whose empty line separates its single
// header from the body. AId is what the callback later records, as in "succes c1".
TypeCourrierSmtp Courrier(const char* AId, const char* ADestinataire)
{
    TypeDestinatairesEMail d;
    d[0].push_back(TypeNomEtAdresseEMail::Create({}, QString::fromUtf8(ADestinataire)));
    return TypeCourrierSmtp::Create(QString::fromUtf8(AId), TypeNomEtAdresseEMail::Create({}, QStringLiteral("vie.scolaire@ecole.fr")), d,
                                    QStringLiteral("objet"), false, QStringLiteral("Subject: objet\r\n\r\nCorps\r\n"), {});
}

// Keeps the server, the wait object, the method and the callback alive together for one sending.
// The server is not started here, so that a test can first set its refusals or its delay.
struct TEnvoiEssai
{
    TServeurSmtpEssai Serveur;
    RefPtr<TAttenteEssai> Attente{NewObject<TAttenteEssai>()};
    RefPtr<TMethodeSmtpAsyncEssai> Methode;
    RefPtr<TRappelEssai> Rappel;

    explicit TEnvoiEssai(TypeCourriersSmtp ACourriers, bool AStartTls = false)
    {
        // The port is read before Demarrer is called, so the server has to know it from its
        // construction.
        Methode = RefPtr<TMethodeSmtpAsyncEssai>(NewObject<TMethodeSmtpAsyncEssai>(Parametres(Serveur.Port, AStartTls), Attente.Get()));
        Rappel = RefPtr<TRappelEssai>(NewObject<TRappelEssai>(std::move(ACourriers)));
    }
};

// Position of the first event that begins with the text, or -1. It compares prefixes: "succes c1"
// would also find "succes c10", so identifiers in a test should not begin with one another.
int Indice(const std::vector<QString>& AListe, const QString& ADebut)
{
    for (size_t i = 0; i < AListe.size(); ++i)
        if (AListe[i].startsWith(ADebut)) return int(i);
    return -1;
}

} // namespace

// The refused record sits between two accepted ones, which shows both that a refusal does not end
// the exchange and that the events keep the order of the records.
TEST(MethodeSmtpAsync, TroisCourriersUnRefuseRejouesDansLOrdreSurLAppelant)
{
    TEnvoiEssai e({Courrier("c1", "a@ecole.fr"), Courrier("c2", "refuse@ecole.fr"), Courrier("c3", "b@ecole.fr")});
    e.Serveur.Refuses = {"refuse@ecole.fr"};
    e.Serveur.Demarrer();
    e.Methode->EnvoyerAvecCallBack(e.Rappel.Get());

    const auto& ev = e.Rappel->Evenements;
    EXPECT_FALSE(e.Rappel->HorsDuThreadAppelant);
    EXPECT_EQ(e.Attente->PasSansReveil, 0);
    const int s1 = Indice(ev, QStringLiteral("succes c1")), e2 = Indice(ev, QStringLiteral("echec c2")),
              s3 = Indice(ev, QStringLiteral("succes c3"));
    // Presence is asserted before order: a missing event gives -1, and -1 would pass the
    // comparison s1 < e2 unnoticed.
    ASSERT_GE(s1, 0);
    ASSERT_GE(e2, 0);
    ASSERT_GE(s3, 0);
    EXPECT_LT(s1, e2);
    EXPECT_LT(e2, s3);
    // the trace of the server's last reply, queued just before the worker ended, was replayed
    const int quit = Indice(ev, QStringLiteral("trace >> QUIT"));
    ASSERT_GE(quit, 0);
    bool au_revoir = false;
    // 221 is the SMTP reply that closes a session. The search starts at QUIT, so the same digits
    // in an earlier trace cannot satisfy it.
    for (size_t i = size_t(quit); i < ev.size(); ++i) au_revoir |= ev[i].contains(u"221");
    EXPECT_TRUE(au_revoir);
    // the client asked for more once after taking the records: one refill, which brought none
    EXPECT_EQ(e.Rappel->Approvisionnements, 2);

    // the result object of the send method sees the same counts
    TServeurSmtpEssai serveur;
    serveur.Refuses = {"refuse@ecole.fr"};
    serveur.Demarrer();
    const RefPtr<TMethodeSmtpAsync> m(NewObject<TMethodeSmtpAsync>(Parametres(serveur.Port), e.Attente.Get()));
    const RefPtr<IResultat> r = m->Envoyer({Courrier("c1", "a@ecole.fr"), Courrier("c2", "refuse@ecole.fr"), Courrier("c3", "b@ecole.fr")},
                                           nullptr, true);
    // The counts are on a more specific interface than IResultat. The assertion stops the test
    // before a null pointer is used.
    auto* envoi = dynamic_cast<IResultatEnvoiCourriersHtml*>(r.Get());
    ASSERT_TRUE(envoi);
    EXPECT_EQ(envoi->GetNbEnvoyes(), 2);
    EXPECT_EQ(envoi->GetNbEchecs(), 1);
    EXPECT_EQ(envoi->GetDestinatairesEnEchec(), QStringList{QStringLiteral("refuse@ecole.fr")});
}

// An empty first filling must lead straight from the greeting to QUIT. The count is 1 here against
// 2 in the previous test, because no records were taken that would call for a refill.
TEST(MethodeSmtpAsync, SansCourrierLEchangeSArreteApresLAccueilSansReapprovisionnement)
{
    TEnvoiEssai e({});
    e.Serveur.Demarrer();
    e.Methode->EnvoyerAvecCallBack(e.Rappel.Get());
    EXPECT_EQ(e.Rappel->Approvisionnements, 1);   // the filling before the start only
    const auto commandes = e.Serveur.Commandes();
    // An assertion that stops the test, since the next lines index both commands.
    ASSERT_EQ(commandes.size(), 2u);
    // rfind with position 0 can only match at the start, so this is a prefix test that leaves the
    // announced host name free.
    EXPECT_EQ(commandes[0].rfind("EHLO", 0), 0u);
    EXPECT_EQ(commandes[1], "QUIT");
    EXPECT_TRUE(e.Rappel->Erreurs().isEmpty());
}

TEST(MethodeSmtpAsync, LExceptionQuiTermineLeThreadEstLeveeChezLAppelantApresLesMessages)
{
    // encryption asked for and no STARTTLS offered: the client's error, then the body raises
    TEnvoiEssai e({Courrier("c1", "a@ecole.fr")}, true);
    e.Methode->CorpsQuiLeve = true;
    e.Serveur.Demarrer();
    // Stays empty if nothing is thrown, so the comparison below also fails when the exception is
    // lost.
    QString message;
    try {
        e.Methode->EnvoyerAvecCallBack(e.Rappel.Get());
    } catch (const Exception& E) {
        message = E.Message();
    }
    EXPECT_EQ(message, QStringLiteral("fin du travail en erreur"));
    // every trace and error of the exchange was replayed before the exception came out
    EXPECT_TRUE(e.Rappel->Erreurs().join(u'\n').contains(u"STARTTLS"));
    EXPECT_GE(Indice(e.Rappel->Evenements, QStringLiteral("trace << 250")), 0);
    // The record could not be sent without encryption, yet it still gets its own failure event
    // besides the general error.
    EXPECT_GE(Indice(e.Rappel->Evenements, QStringLiteral("echec c1")), 0);
    EXPECT_FALSE(e.Rappel->HorsDuThreadAppelant);
}

TEST(MethodeSmtpAsync, SeuleLaPremiereDemandeDInterruptionCompte)
{
    TEnvoiEssai e({Courrier("c1", "a@ecole.fr"), Courrier("c2", "b@ecole.fr")});
    // Slows the server so that the request made at the first trace comes while records are still
    // to be sent.
    e.Serveur.DelaiMs = 100;
    e.Serveur.Demarrer();
    TMethodeSmtpAsync* m = e.Methode.Get();
    // The hook runs at each trace, so both requests are repeated during the sending; "premier"
    // must remain the reason all along.
    e.Rappel->SurTrace = [m](const QString&) {
        m->DemanderInterruption(QStringLiteral("premier"));
        m->DemanderInterruption(QStringLiteral("second"));
    };
    e.Methode->EnvoyerAvecCallBack(e.Rappel.Get());
    const QString erreurs = e.Rappel->Erreurs().join(u'\n');
    EXPECT_TRUE(erreurs.contains(QStringLiteral("L'envoi de courriers électroniques a été interrompu (premier)"))) << erreurs.toStdString();
    EXPECT_FALSE(erreurs.contains(u"second"));
    // Nothing is asserted about c1, since the point where the interruption takes effect is not
    // fixed by the test.
    EXPECT_EQ(Indice(e.Rappel->Evenements, QStringLiteral("succes c2")), -1);
    // outside a sending the request does nothing
    e.Methode->DemanderInterruption(QStringLiteral("hors envoi"));
}

TEST(MethodeSmtpAsync, UnRappelQuiLeveNeLaissePasDeThreadEnCours)
{
    TEnvoiEssai e({Courrier("c1", "a@ecole.fr")});
    e.Serveur.DelaiMs = 300;
    e.Serveur.Demarrer();
    // Thrown on the calling thread, inside the replay of the first trace, while the worker is
    // still talking to the slowed server.
    e.Rappel->SurTrace = [](const QString&) { throw Exception(QStringLiteral("refus de l'appelant")); };
    QString message;
    try {
        e.Methode->EnvoyerAvecCallBack(e.Rappel.Get());
    } catch (const Exception& E) {
        message = E.Message();
    }
    EXPECT_EQ(message, QStringLiteral("refus de l'appelant"));
    // the worker was stopped and joined before the call returned: its connection is gone
    for (int i = 0; i < 100 && !e.Serveur.ConnexionFermee(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // The server runs apart from this thread and may notice the closing a little later, so the
    // loop above polls 100 times at 20 ms, about two seconds, before the check.
    EXPECT_TRUE(e.Serveur.ConnexionFermee());
    // the method still sends afterwards
    TServeurSmtpEssai serveur;
    serveur.Demarrer();
    const RefPtr<TMethodeSmtpAsync> m(NewObject<TMethodeSmtpAsync>(Parametres(serveur.Port), e.Attente.Get()));
    const RefPtr<IResultat> r = m->Envoyer({Courrier("c1", "a@ecole.fr")}, nullptr, true);
    EXPECT_FALSE(r->EstErreur());
}

TEST(MethodeSmtpAsync, LaFermetureDeLApplicationInterromptEtTermineLAttente)
{
    TEnvoiEssai e({Courrier("c1", "a@ecole.fr"), Courrier("c2", "b@ecole.fr"), Courrier("c3", "c@ecole.fr")});
    e.Serveur.DelaiMs = 150;
    e.Serveur.Demarrer();
    TAttenteEssai* attente = e.Attente.Get();
    // Only the wait object is told to stop. The method has to notice it while waiting and turn it
    // into an interruption with its own reason, checked below.
    e.Rappel->SurTrace = [attente](const QString&) { attente->Arret = true; };
    const auto debut = std::chrono::steady_clock::now();
    e.Methode->EnvoyerAvecCallBack(e.Rappel.Get());
    // A wide bound: it tells a wait that ends from one that hangs, and does not measure speed.
    EXPECT_LT(std::chrono::steady_clock::now() - debut, std::chrono::seconds(5));
    const QString erreurs = e.Rappel->Erreurs().join(u'\n');
    EXPECT_TRUE(erreurs.contains(QStringLiteral("L'envoi de courriers électroniques a été interrompu (Arrêt de l'application en cours...)")))
        << erreurs.toStdString();
    EXPECT_EQ(Indice(e.Rappel->Evenements, QStringLiteral("succes c3")), -1);
}

TEST(MethodeSmtpAsync, LeConstructeurAccepteToutEtConstruitLaMethodeAsynchrone)
{
    const RefPtr<TAttenteEssai> attente(NewObject<TAttenteEssai>());
    const RefPtr<TConstructeurMethodeSmtpAsync> c(NewObject<TConstructeurMethodeSmtpAsync>(attente.Get()));
    EXPECT_TRUE(c->PeutConstruire(TypeParametresSmtp{}));
    // No sending is started, so port 25 is only a value in the parameters and nothing has to
    // listen there.
    const RefPtr<IMethodeEnvoiEMail> m = c->Construire(Parametres(25));
    EXPECT_TRUE(dynamic_cast<TMethodeSmtpAsync*>(m.Get()));
}
