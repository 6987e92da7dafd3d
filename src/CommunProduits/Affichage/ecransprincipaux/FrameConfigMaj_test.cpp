// The update settings frame over a client that answers as told: what it shows in each state and
// mode, and what each change sends; the "Mise à jour ..." action.
#include "CommunProduits/Affichage/boutons/VWRadioCheck.h"
#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/ecransprincipaux/FrameConfigMaj.h"
#include "CommunProduits/Affichage/ecransprincipaux/GestionMenuConfiguration.h"
#include "CommunProduits/Affichage/forms/VWBoiteDeDialogue.h"
#include "CommunProduits/Affichage/forms/VWGroupBox.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "application/ApplicationGraphique.h"
#include "application/identite/InformationsSession.h"
#include "application/update/ClientSvcMajEssai_testsupport.h"
#include "core/DictionnaireExtensions.h"
#include "platform/ServiceManager.h"
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

using O = TypeOptionSvcMaj;

// Client whose answers are plain fields, changed by a test between two calls of Initialiser. It
// records the parameters sent and counts the searches, so a test can check what the frame asked
// for.
class TClientMajFrameEssai : public TClientSvcMajSecondaireEssai
{
    VW_CLASS(TClientMajFrameEssai, TClientSvcMajSecondaireEssai)
public:
    bool EstConnecte() override { return Connecte; }
    bool ServiceTelechargementAccessible() override { return Internet; }
    RefPtr<IInformationApplication> GetInformationApplication() override { return Information; }
    // Keeps the value as the current parameters as well as in the history, so a later Initialiser
    // shows what the frame last sent.
    void SetParam(const TypeParamClientSvcMaj& AParam) override
    {
        Param = AParam;
        Envois << AParam;
    }
    // Answering false takes the branch of btnRechercherMajClick that refreshes the best version
    // label.
    bool LancerMiseAJour() override
    {
        ++Recherches;
        return false;
    }
    bool Connecte = true;
    bool Internet = true;
    int Recherches = 0;
    QList<TypeParamClientSvcMaj> Envois;
    RefPtr<IInformationApplication> Information{NewObject<TInformationApplicationCommuneVelloria>(
        TypeProduitVelloriaWorks::PVW_MD, TypeGenreApplicationVelloria::GAV_AdminServeurDonnees, false,
        TypePaysDistribution::FRANCE, SourceEnvironnement::Aucune, QStringLiteral("/inexistant/console.distrib"))};
};

TColor CouleurTexte(TVWLabel* ALabel)
{
    return ALabel->Font().Color;
}

// Ctrl and Shift held through the platform, as the keyboard would.
struct TModificateursTenus
{
    // Needs a window already created, as windowHandle is null before that; the fixture shows
    // Clavier in SetUp for this reason.
    explicit TModificateursTenus(QWidget* AFenetre) : Fenetre(AFenetre->windowHandle())
    {
        QTest::keyPress(Fenetre, Qt::Key_Control, Qt::ControlModifier);
        // The modifiers passed are the full state after each key, so both are held once this
        // second press is done. The destructor undoes them in reverse order, down to no modifier.
        QTest::keyPress(Fenetre, Qt::Key_Shift, Qt::ControlModifier | Qt::ShiftModifier);
    }
    ~TModificateursTenus()
    {
        QTest::keyRelease(Fenetre, Qt::Key_Shift, Qt::ControlModifier);
        QTest::keyRelease(Fenetre, Qt::Key_Control, Qt::NoModifier);
    }
    QWindow* Fenetre;
};

// Puts an in-process service manager, a recording journal viewer and a recording administration
// launcher in place of the real ones, so no test touches a system service or opens the journal
// dialog.
class FrameConfigMaj : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto gestionnaire = std::make_unique<InProcessServiceManager>();
        // The raw pointer is taken before ownership moves to SetServiceManager. It stays usable
        // until TearDown removes the manager.
        Services = gestionnaire.get();
        SetServiceManager(std::move(gestionnaire));
        Clavier.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Clavier));
        // Each opening is noted as the categories joined by commas, a space and the page index,
        // for example "HIST 0".
        DefinirAfficheurJournalEvenements([this](ISourceJournalEvenements*, IInformationApplication*, ISessionsClientsHttp*, IAttente*,
                                                 const QStringList& ACategories, int32_t AIndice, const QString&) {
            Journaux << ACategories.join(u',') + u' ' + QString::number(AIndice);
        });
        DefinirLanceurConfigAdminWindows([this](QWidget*, const TypeParamConfigAdminWindows& AParam, ISessionsClientsHttp*) {
            Demandes << NomValeur(AParam.ServiceWindows.Action) + u' ' + AParam.ServiceWindows.Identifiant;
            // Plays the effect of a successful start, so that the Initialiser which
            // DemarrerService runs next no longer finds the service stopped.
            Services->Services[TFrameConfigMaj::NomServiceMaj].Status.State = ServiceState::Running;
        });
    }
    void TearDown() override
    {
        // The frame goes first, while the objects it uses are still in place. The two stubs
        // capture this fixture and must be removed before it is destroyed.
        Frame.reset();
        DefinirAfficheurJournalEvenements({});
        DefinirLanceurConfigAdminWindows({});
        SetServiceManager(nullptr);
    }
    // Opens a frame on the given parameters, replacing the previous one. They are set on the
    // client before Initialiser, which reads them once.
    void Ouvrir(TypeParamClientSvcMaj AParam, bool AAvance = false)
    {
        Client->Param = AParam;
        if (AAvance) {
            // The keys are held for the frame's construction alone, since that is when the layout
            // is chosen; they are released at the end of this block, before Initialiser runs.
            TModificateursTenus tenus(&Clavier);
            ASSERT_EQ(QGuiApplication::keyboardModifiers(), Qt::ControlModifier | Qt::ShiftModifier);
            Frame = std::make_unique<TFrameConfigMaj>();
        } else {
            Frame = std::make_unique<TFrameConfigMaj>();
        }
        Frame->Initialiser(Client.Get());
        Frame->show();
    }
    // Registers the update service with the given state. Tests that do not call it have no such
    // service in the manager, and the state line then depends on the client's connection.
    void ServiceInstalle(uint32_t AEtat)
    {
        InProcessServiceManager::Service s;
        s.Definition.Name = TFrameConfigMaj::NomServiceMaj;
        s.Definition.Executable = QStringLiteral("/usr/lib/velloria/majd");
        s.Status.State = AEtat;
        Services->Services[TFrameConfigMaj::NomServiceMaj] = s;
        Services->Order << TFrameConfigMaj::NomServiceMaj;
    }

    QWidget Clavier;
    InProcessServiceManager* Services = nullptr;
    RefPtr<TClientMajFrameEssai> Client{NewObject<TClientMajFrameEssai>()};
    std::unique_ptr<TFrameConfigMaj> Frame;
    QStringList Journaux, Demandes;
};

} // namespace

TEST_F(FrameConfigMaj, ModeNormalEtModeAvance)
{
    // The fields are the options, the time in minutes and the update at start: 390 is 6 * 60 + 30,
    // hence the 06:30 expected further down. The start option is set here, yet its box stays
    // hidden without the fixed-time and latest-version options.
    Ouvrir({{O::osmMajAutomatique}, 390, true});
    EXPECT_FALSE(Frame->ModeAvance());
    EXPECT_FALSE(Frame->gbMajAutomatique->isVisible());
    EXPECT_FALSE(Frame->PanelMajHeureFixe->isVisible());
    EXPECT_FALSE(Frame->cbMajDemarrage->isVisible());
    ASSERT_TRUE(Frame->cbMajDesQuePossible->isVisible());
    EXPECT_EQ(Frame->cbMajDesQuePossible->Caption(), QStringLiteral("Activer la mise à jour automatique"));
    EXPECT_TRUE(Frame->cbMajDesQuePossible->Checked());
    EXPECT_FALSE(Frame->LabelConnecte->isVisible());   // connected: nothing to say outside the advanced mode
    EXPECT_FALSE(Frame->btnRechercherMaj->isVisible());   // no best version known
    EXPECT_TRUE(Frame->btnJournal->isVisible());

    Ouvrir({{O::osmMajAutomatique, O::osmMajHeureFixe}, 390, true}, true);
    EXPECT_TRUE(Frame->ModeAvance());
    EXPECT_TRUE(Frame->gbMajAutomatique->isVisible());
    EXPECT_TRUE(Frame->rbMajHeureFixe->isVisible());
    EXPECT_TRUE(Frame->rbMajDesQuePossible->isVisible());
    EXPECT_TRUE(Frame->cbMajDemarrage->isVisible());
    // Without osmDerniereVersion the caption speaks of each connection and not of each start.
    EXPECT_EQ(Frame->cbMajDemarrage->Caption(), QStringLiteral("Mettre à jour à chaque connexion"));
    EXPECT_FALSE(Frame->cbMajDesQuePossible->isVisible());
    EXPECT_TRUE(Frame->rbMajHeureFixe->Checked());
    EXPECT_TRUE(Frame->edHeureMaj->isEnabled());
    EXPECT_EQ(Frame->edHeureMaj->Caption(), QStringLiteral("06:30"));
    // The single time edit must have been placed in the group of the advanced layout, beside the
    // radio button, and not in the hidden panel.
    EXPECT_EQ(Frame->edHeureMaj->parentWidget(), Frame->rbMajHeureFixe->parentWidget());
    EXPECT_EQ(Frame->LabelConnecte->Caption(),
              QStringLiteral("%1 est connecté au service de mise à jour.").arg(Client->Information->GetNomApplication()));

    // unchecking the group: both choices and the time disabled, the options saved without automatic
    Frame->gbMajAutomatique->SetCBChecked(false);
    // SetCBChecked, unlike the variant without click, runs the handler. The disabled controls and
    // the parameters sent below both result from that one call.
    EXPECT_FALSE(Frame->rbMajHeureFixe->isEnabled());
    EXPECT_FALSE(Frame->rbMajDesQuePossible->isEnabled());
    EXPECT_FALSE(Frame->edHeureMaj->isEnabled());
    // Stops the test here if nothing was sent, because last() on an empty list is invalid.
    ASSERT_FALSE(Client->Envois.isEmpty());
    EXPECT_FALSE(Client->Envois.last().OptionsMaj.Contient(O::osmMajAutomatique));
    // The fixed-time choice is still sent although its button is disabled: LireParametres looks at
    // the check mark, not at the enabled state.
    EXPECT_TRUE(Client->Envois.last().OptionsMaj.Contient(O::osmMajHeureFixe));
    EXPECT_EQ(Client->Envois.last().HeureMaj, 390);

    // the journal: "HIST" page 0, or every category with Ctrl and Shift
    Frame->btnJournalClick(nullptr);
    {
        TModificateursTenus tenus(&Clavier);
        Frame->btnJournalClick(nullptr);
    }
    // The second entry comes from the click made with both keys held, where the page index is -1
    // instead of 0.
    EXPECT_EQ(Journaux, (QStringList{QStringLiteral("HIST 0"), QStringLiteral(" -1")}));
}

TEST_F(FrameConfigMaj, HeureFixeSaisie)
{
    Ouvrir({{O::osmMajAutomatique, O::osmMajHeureFixe}, 390, false});
    ASSERT_TRUE(Frame->PanelMajHeureFixe->isVisible());
    EXPECT_EQ(Frame->edHeureMaj->Caption(), QStringLiteral("06:30"));
    EXPECT_TRUE(Frame->cbMajHeureFixe->Checked());
    // the in-place time editor of the lists, over the edit
    QTimer::singleShot(300, [] {
        QWidget* editeur = QApplication::focusWidget();
        ASSERT_TRUE(editeur);
        // Ctrl+A selects the 06:30 already there, so the typed time replaces it instead of being
        // added to it.
        QTest::keyClick(editeur, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editeur, QStringLiteral("18:45"));
        QTest::keyClick(editeur, Qt::Key_Return);
    });
    // A real click, to cover the event filter as well as edHeureMajClick.
    QTest::mouseClick(Frame->edHeureMaj, Qt::LeftButton);
    // 18 * 60 + 45 = 1125; the entry is converted to a fraction of a day and back without losing a
    // minute.
    EXPECT_EQ(Frame->HeureMaj(), 1125);
    EXPECT_EQ(Frame->edHeureMaj->Caption(), QStringLiteral("18:45"));
    ASSERT_FALSE(Client->Envois.isEmpty());
    EXPECT_EQ(Client->Envois.last().HeureMaj, 1125);
    EXPECT_TRUE(Client->Envois.last().OptionsMaj.Contient(O::osmMajHeureFixe));
    EXPECT_TRUE(Client->Envois.last().OptionsMaj.Contient(O::osmMajAutomatique));
}

// The state line: the stopped unit (with its link), not connected, connected without internet.
TEST_F(FrameConfigMaj, EtatDuServiceDeMiseAJour)
{
    // Registered before the frame opens, since Initialiser queries the service. The client still
    // says it is connected, so this also checks that the stopped service takes precedence.
    ServiceInstalle(ServiceState::Stopped);
    Ouvrir({{O::osmMajAutomatique}, 0, false});
    EXPECT_EQ(Frame->LabelConnecte->Caption(), QStringLiteral("Le service de mise à jour est arrêté."));
    EXPECT_EQ(CouleurTexte(Frame->LabelConnecte), clRed);
    ASSERT_TRUE(Frame->hlAction->isVisible());
    EXPECT_EQ(Frame->hlAction->Caption(), QStringLiteral("Démarrer le service de mise à jour"));
    // Runs the whole path: the launcher stub notes the request and marks the service running, then
    // the frame initialises itself again.
    Frame->DemarrerService(nullptr);
    EXPECT_EQ(Demandes, QStringList{QStringLiteral("GASW_Demarrage MajVelloriaWorksService")});
    EXPECT_FALSE(Frame->hlAction->isVisible());   // shown again once started

    const QString nom = Client->Information->GetNomApplication();
    // The service is running from here on, so the client's answers now decide the state line.
    Client->Connecte = false;
    Frame->Initialiser(Client.Get());
    EXPECT_EQ(Frame->LabelConnecte->Caption(), QStringLiteral("%1 ne parvient pas à accéder au service de mise à jour.").arg(nom));
    EXPECT_EQ(CouleurTexte(Frame->LabelConnecte), clRed);
    EXPECT_FALSE(Frame->btnRechercherMaj->isEnabled());
    EXPECT_FALSE(Frame->btnJournal->isEnabled());

    Client->Connecte = true;
    Client->Internet = false;
    Frame->Initialiser(Client.Get());
    EXPECT_EQ(Frame->LabelConnecte->Caption(),
              QStringLiteral("%1 est connecté au service de mise à jour, mais ce dernier ne parvient pas à accéder à internet.").arg(nom));
    // The expected colour is written out because the constant is local to the frame's source file.
    EXPECT_EQ(CouleurTexte(Frame->LabelConnecte), RGB(255, 165, 0));
    // Also shows that a new Initialiser enables again what the disconnected pass had disabled.
    EXPECT_TRUE(Frame->btnJournal->isEnabled());
}

TEST_F(FrameConfigMaj, MeilleureVersionEtRecherche)
{
    const TypeVersion v = Client->Information->GetVersion();
    // One more in the third number makes this version greater than the running one, whatever the
    // fourth number is. It also makes the search button visible, as a best version is now known.
    Client->Meilleure = TypeVersion{v.Numeros.value(0), v.Numeros.value(1), v.Numeros.value(2) + 1, 7u};
    Ouvrir({{O::osmMajAutomatique}, 0, false});
    ASSERT_TRUE(Frame->LabelMeilleureVersion->isVisible());
    EXPECT_EQ(Frame->LabelMeilleureVersion->Caption(),
              QStringLiteral("Il existe une mise à jour plus récente : %1, nous vous recommandons de l'installer.")
                  .arg(Client->Information->GetNomAvecVersionDe(Client->Meilleure, 4, 1).trimmed()));
    EXPECT_FALSE(Frame->LabelMeilleureVersion->Caption().contains(Client->Information->GetNomApplication()));
    EXPECT_TRUE(Frame->LabelMeilleureVersion->Caption().contains(QStringLiteral(" : 20"))) << Frame->LabelMeilleureVersion->Caption().toStdString();
    EXPECT_EQ(CouleurTexte(Frame->LabelMeilleureVersion), clRed);
    ASSERT_TRUE(Frame->btnRechercherMaj->isVisible());
    Frame->btnRechercherMajClick(nullptr);
    // Exactly one request reached the client, and its false answer led back to the label without
    // an error message.
    EXPECT_EQ(Client->Recherches, 1);

    // A best version equal to the running one is not newer, so the label must disappear.
    Client->Meilleure = v;
    Frame->Initialiser(Client.Get());
    EXPECT_FALSE(Frame->LabelMeilleureVersion->isVisible());
}

// "Mise à jour ...": the frame in a dialog titled "Mise à jour" with one "Fermer" button.
TEST_F(FrameConfigMaj, ActionMiseAJour)
{
    // Registers the test client under the interface's identifier for the action to find. It is
    // removed after the trigger, so later tests do not inherit it.
    TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->AjouterExtension(IClientSvcMaj::IID,
                                                                                   static_cast<IClientSvcMaj*>(Client.Get()));
    TAction_MiseAJour action;
    EXPECT_EQ(action.text(), QStringLiteral("Mise à jour ..."));
    QString titre;
    QStringList boutons;
    bool cadre = false;
    // trigger blocks while the modal dialog is open, so the inspection is scheduled first and runs
    // from the dialog's event loop. The results are copied into locals because the dialog may be
    // gone once trigger returns.
    QTimer::singleShot(300, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = dynamic_cast<TVWBoiteDeDialogueGenerale*>(w); d && d->isVisible()) {
                titre = d->windowTitle();
                auto* frame = d->findChild<TFrameConfigMaj*>();
                // Keeps the visible push buttons that belong to the dialog itself: the frame's own
                // search and journal buttons are left out. The ampersand marking a keyboard
                // shortcut is removed before the comparison.
                for (QAbstractButton* b : d->findChildren<QAbstractButton*>())
                    if (b->isVisible() && qobject_cast<QPushButton*>(b) && !(frame && frame->isAncestorOf(b)))
                        boutons << b->text().remove(u'&');
                cadre = d->findChild<TFrameConfigMaj*>() != nullptr;
                // Ends the modal loop; without it trigger would not return and the test would
                // hang.
                d->close();
            }
    });
    action.trigger();
    TSingletonDictionnaireExtensions::SupprimerExtension(IClientSvcMaj::IID);
    EXPECT_EQ(titre, QStringLiteral("Mise à jour"));
    EXPECT_EQ(boutons, QStringList{QStringLiteral("Fermer")});
    EXPECT_TRUE(cadre);
}
