/*
 * The fixture gives a test a configuration service, a message recorder and a form factory, then
 * puts the process-wide hooks back afterwards. The service logs most of the calls the form makes
 * and answers from tables the test fills beforehand. A modal window blocks its caller, so Pendant
 * has to be armed before the call that opens one. SetUp and TearDown both touch static state,
 * which is why their steps follow an order.
 */
#pragma once
// What the tests of the HTTP configuration's windows share: sessions over a temporary folder
// whose tests and search answer what the case sets, a recorder of the message boxes, and a way
// to act inside a modal window once it shows.
#include "configuration/ecrans/ChoixConfigClientsHttp.h"
#include "configuration/ecrans/FicheConfigClientsHttp.h"
#include "configuration/ecrans/SessionsClientsHttpAppGraphique.h"

#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/forms/FormsEssai_test.h"
#include "application/IdentiteEssai_testsupport.h"
#include "core/DictionnaireExtensions.h"
#include "core/execution/MainLoopServices.h"
#include "core/system/Registre.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace EssaiEcransConfigHttp {

inline QString Qs(const char* A)
{
    return QString::fromUtf8(A);
}

inline TypeResultatTestConfigClientsHttp Resultat(const char* AUrl, TypeEtatTestConfigClientsHttp AEtat,
                                                  const char* AProxy = "", const char* AInfo = "")
{
    TypeResultatTestConfigClientsHttp r;
    r.UrlTest = Qs(AUrl);
    r.Etat = AEtat;
    r.Proxy = Qs(AProxy);
    r.InfoCompl = Qs(AInfo);
    return r;
}

// The real service on a temporary folder; only the network tests and the search are the case's.
class TSessionsEcransEssai : public TSessionsClientsHttpAppGraphique
{
    VW_CLASS(TSessionsEcransEssai, TSessionsClientsHttpAppGraphique)
public:
    using inherited::inherited;
    // Returned alike by the three test methods; a case that needs different answers refills it
    // between calls.
    TypeTabResultatsTestsConfigClientsHttp Resultats;
    TypeTabPropositionsModifConfigClientsHttp Propositions;
    int32_t NbTesterConfig = 0;
    int32_t NbChercher = 0;
    QStringList ProxiesTestes;
    // True sends Afficher into the branch that unticks and disables the old TLS box.
    bool TlsDuSysteme = false;

    TypeTabResultatsTestsConfigClientsHttp TesterConfig(IAttente*) override
    {
        ++NbTesterConfig;
        return Resultats;
    }
    TypeTabResultatsTestsConfigClientsHttp TesterProxy(const QString& AProxy, IAttente*) override
    {
        ProxiesTestes.append(AProxy);
        return Resultats;
    }
    TypeTabResultatsTestsConfigClientsHttp TesterUrlConfigProxies(const QString& AUrl, IAttente*) override
    {
        UrlsTestees.append(AUrl);
        return Resultats;
    }
    QStringList UrlsTestees;
    TypeTabPropositionsModifConfigClientsHttp ChercherAutresConfigs(IAttente*) override
    {
        ++NbChercher;
        return Propositions;
    }
    bool GetUtiliserVersionsTLSDuSysteme() override { return TlsDuSysteme; }
};

// Keeps the text of a message and answers mrOk at once, so the code that shows it goes on without
// a user. Both entry points fill the same list, in call order.
class TMessagesEssai : public TAvecInterfaces<TObjetInterfacable, IGestionMessageSimple>
{
    VW_CLASS(TMessagesEssai, TObjetInterfacable)
public:
    TMessagesEssai() : inherited(true) {}
    int32_t AfficherMessage(bool, const QString& AMessage, const QString&, uint8_t, TMsgDlgButtons, QWidget*, bool, bool,
                            uint8_t, uint8_t) override
    {
        Messages.append(AMessage);
        return mrOk;
    }
    int32_t AfficherMessageAvecDelai(const QString& AMessage, const QString&, int32_t, uint8_t, TMsgDlgButtons, bool,
                                     uint8_t, uint8_t) override
    {
        Messages.append(AMessage);
        return mrOk;
    }
    int32_t GetParametre() override { return 0; }
    QStringList Messages;
};

// Runs AAction once a visible top-level window of type T shows (checked every 10 ms for 5 s).
template <typename T>
void Pendant(std::function<void(T*)> AAction)
{
    // Owned by qApp, the timer outlives this call, which returns at once; the modal window's own
    // event loop makes it tick.
    auto* minuteur = new QTimer(qApp);
    auto duree = std::make_shared<QElapsedTimer>();
    duree->start();
    QObject::connect(minuteur, &QTimer::timeout, minuteur, [minuteur, duree, AAction = std::move(AAction)] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* t = dynamic_cast<T*>(w); t && t->isVisible()) {
                // Stopped before the action, which may run an event loop of its own and would
                // otherwise be started again by the next tick. The return after it matters too:
                // the action may have destroyed windows the list still holds.
                minuteur->stop();
                minuteur->deleteLater();
                AAction(t);
                return;
            }
        if (duree->elapsed() > 5000) {
            ADD_FAILURE() << "la fenêtre attendue ne s'est pas ouverte";
            minuteur->stop();
            minuteur->deleteLater();
        }
    });
    minuteur->start(10);
}

// Processes events until ACondition holds or AMs ms have passed.
inline bool AttendreQue(const std::function<bool()>& ACondition, int32_t AMs = 5000)
{
    QElapsedTimer t;
    t.start();
    // The condition is tested before the clock, so one that already holds succeeds even with AMs
    // at 0.
    while (!ACondition()) {
        if (t.elapsed() > AMs) return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

class EcransConfigHttp : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // On failure gtest skips the test body but still runs TearDown, which therefore has to
        // cope with members left null.
        ASSERT_TRUE(FDossier.isValid());
        DefinirCheminsRegistre(QString(), FDossier.path() + Qs("/registre-machine.kv"));
        FInformation = NouvelleInformationEssai();
        FSessions = RefPtr<TSessionsEcransEssai>(
            NewObject<TSessionsEcransEssai>(FInformation.Get(), FDossier.path() + u'/', false, nullptr));
        FPile = RefPtr<TPileGestionMessageSimple>(NewObject<TPileGestionMessageSimple>(FMessages.Get()));
        TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Ajouter<IPileGestionMessageSimple>(FPile.Get());
    }
    void TearDown() override
    {
        TSingletonDictionnaireExtensions::SupprimerExtension(GuidDInterface<IPileGestionMessageSimple>());
        // The dialogs and hooks are static: what one test replaced would otherwise still be in
        // place for the next one.
        TFicheConfigClientsHttp::RetablirDialogues();
        TContenuSelecTextesConfigHttp::DefinirSaisie({});
        TContenuSelecResultat::DefinirModificateurs({});
        TContenuSelecResultat::DefinirOuvertureFichier({});
        TSessionsClientsHttpAppGraphique::DefinirDemandeIdentification({});
        // Released while the registry path still points into the temporary folder.
        FSessions = nullptr;
        DefinirCheminsRegistre(QString(), QString());
    }
    std::unique_ptr<TFicheConfigClientsHttp> NouvelleFiche(bool AChercher = false)
    {
        return std::unique_ptr<TFicheConfigClientsHttp>(
            CreerFiche<TFicheConfigClientsHttp>(nullptr, FSessions.Get(), nullptr, AChercher));
    }

    // Members are destroyed from the last to the first: the message stack goes before the recorder
    // it was given, and the folder after the sessions that use it.
    TEnvironnementFichesEssai FEnv;
    MainLoopServices FBoucle;
    QTemporaryDir FDossier;
    RefPtr<IInformationApplication> FInformation;
    RefPtr<TSessionsEcransEssai> FSessions;
    RefPtr<TMessagesEssai> FMessages{NewObject<TMessagesEssai>()};
    RefPtr<TPileGestionMessageSimple> FPile;
};

}   // namespace EssaiEcransConfigHttp
