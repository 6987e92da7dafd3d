#include "application/SessionsClientsHttpEssai_testsupport.h"
#include "CommunProduits/Affichage/ecransprincipaux/GestionMenuConfiguration.h"

#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "application/ChangementDeLangue.h"
#include "application/LangueEssai_testsupport.h"
#include "core/DictionnaireExtensions.h"

#include <QMenu>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Notes the boxes instead of showing them.
class TMessagesMenuEssai : public TAvecInterfaces<TObjetInterfacable, IGestionMessageSimple>
{
    VW_CLASS(TMessagesMenuEssai, TObjetInterfacable)
public:
    TMessagesMenuEssai() : inherited(true) {}
    int32_t AfficherMessage(bool, const QString& AMessage, const QString& ATitre, uint8_t, TMsgDlgButtons, QWidget*, bool,
                            bool, uint8_t, uint8_t) override
    {
        // The title is put in front only when there is one: "T" and "M" give "T : M", while an
        // empty title leaves "M" alone. An expected text without " : " therefore also checks that
        // the box had no title.
        Messages.append(ATitre.isEmpty() ? AMessage : ATitre + QStringLiteral(" : ") + AMessage);
        // Answers at once, so no modal loop can block the test.
        return mrOk;
    }
    int32_t AfficherMessageAvecDelai(const QString&, const QString&, int32_t, uint8_t, TMsgDlgButtons, bool, uint8_t,
                                     uint8_t) override
    {
        // Boxes with a delay are answered but not noted, so Messages says nothing about them.
        return mrOk;
    }
    int32_t GetParametre() override { return 0; }
    QStringList Messages;
};

class TTestConnexionEssai : public TAvecInterfaces<TObjetInterfacable, IGestionTestConnexion>
{
    VW_CLASS(TTestConnexionEssai, TObjetInterfacable)
public:
    TTestConnexionEssai() : inherited(true) {}
    void TestConnexionUpdate(TAction* AAction) override
    {
        // The handler decides both flags; the tests that pass no handler expect both to be false.
        AAction->setEnabled(true);
        AAction->setVisible(true);
    }
    void TestConnexionExecute(TAction*) override { ++Executions; }
    int32_t Executions = 0;
};

// One object serves both the holiday file and the rights, so a test grants or withdraws the two
// together.
class TFichierVacancesEssai : public TAvecInterfaces<TObjetInterfacable, IGestionFichierVacances, IDroitsMenuConfiguration>
{
    VW_CLASS(TFichierVacancesEssai, TObjetInterfacable)
public:
    TFichierVacancesEssai() : inherited(true) {}
    void MettreAJourFichierVacances(TAction*) override {}
    bool FichierVacancesDisponible() override { return true; }
    bool AutoriseGestionProfilsMessagerie() override { return true; }
};

// The languages of a test installation, as the process's switcher reads them.
class TLanguesEssai
{
public:
    // ALangues is a comma-separated list of language codes: "1036,1033" makes the language choice
    // appear, "1036" alone keeps it hidden. The files are written before the current switcher is
    // released and the new executable named, so that the next switcher finds a complete
    // installation.
    explicit TLanguesEssai(const QString& ALangues)
    {
        FInstallation.EcrireModule({{1036, QString()}});
        FInstallation.EcrireLngStandard(ALangues, QStringLiteral("1036"));
        LibererChangementDeLangue();
        DefinirExecutableChangementDeLangue(FInstallation.Executable());
    }
    // The body runs before FInstallation is destroyed, so the switcher is released while its
    // installation still exists.
    ~TLanguesEssai() { LibererChangementDeLangue(); }

private:
    TInstallationLangueEssai FInstallation;
};

struct TMenuEssai
{
    QWidget Fenetre;
    RefPtr<TMessagesMenuEssai> Messages{NewObject<TMessagesMenuEssai>()};
    // Must stay declared after Messages, which its initialiser reads; members are initialised in
    // declaration order.
    RefPtr<IPileGestionMessageSimple> Pile{NewObject<TPileGestionMessageSimple>(Messages.Get())};
    std::unique_ptr<TGestionMenuConfiguration> Module;
    QMenu Menu;
    QList<TypeParamConfigAdminWindows> Lancements;
    // Filled in step with Lancements, one entry per launch. The pointers are not owned: the test
    // keeps the sessions alive.
    QList<ISessionsClientsHttp*> SessionsLancees;

    // A null AServices becomes a null pointer for both interfaces it is passed as, which removes
    // the rights and the holiday file at once.
    TMenuEssai(IGestionTestConnexion* ATest, TypeAffichagesConfigAdminWindows AAffichages,
               TFichierVacancesEssai* AServices = nullptr, ISessionsClientsHttp* ASessions = nullptr)
    {
        TSingletonDictionnaireExtensions::AjouterExtensions({IPileGestionMessageSimple::IID}, Pile.Get());
        // The launcher captures this fixture, so it must not outlive it; the destructor replaces
        // it with an empty one.
        DefinirLanceurConfigAdminWindows([this](QWidget* AParent, const TypeParamConfigAdminWindows& AParam,
                                                ISessionsClientsHttp* ASessionsLancees) {
            EXPECT_EQ(AParent, &Fenetre);
            Lancements.append(AParam);
            SessionsLancees.append(ASessionsLancees);
        });
        // Both options are on in every test, so differences between the menus come from the
        // services, displays and languages alone.
        Module = std::make_unique<TGestionMenuConfiguration>(&Fenetre, true, true, AServices, AServices, nullptr, nullptr,
                                                             ATest, nullptr, ASessions, nullptr, AAffichages);
        Module->AttacherAuMenu(&Menu);
    }
    ~TMenuEssai()
    {
        // The module goes first, while the window, the menu, the launcher and the message box it
        // was built with are still there.
        Module.reset();
        DefinirLanceurConfigAdminWindows({});
        TSingletonDictionnaireExtensions::SupprimerExtension(IPileGestionMessageSimple::IID);
    }
    // The menu as it shows: the actions updated, then the redundant separators hidden.
    QStringList Lignes()
    {
        Module->MettreAJourActions();
        // Comes after the update because a separator is redundant or not depending on which
        // actions are visible around it.
        if (TAction_RethinkLines* r = ActionRethinkLines(&Menu)) r->Update();
        QStringList t;
        for (const QAction* a : Menu.actions())
            if (a->isVisible()) t.append(a->isSeparator() ? QStringLiteral("-") : a->text());
        return t;
    }
};

const TypeAffichagesConfigAdminWindows Les2{TypeAffichageConfigAdminWindows::cawServeurHttp,
                                            TypeAffichageConfigAdminWindows::cawServices};

} // namespace

TEST(GestionMenuConfiguration, SectorsAndOrderOfTheMenu)
{
    TLanguesEssai langues(QStringLiteral("1036,1033"));
    const RefPtr<TTestConnexionEssai> test(NewObject<TTestConnexionEssai>());
    const RefPtr<TFichierVacancesEssai> services(NewObject<TFichierVacancesEssai>());
    TMenuEssai e(test.Get(), Les2, services.Get());
    // All services, both displays and two languages give the full menu: four entries, two and
    // three, with a separator between the groups.
    EXPECT_EQ(e.Lignes(), QStringList({"Gérer les profils d'envoi d'e-mails", "Configuration HTTP...",
                                        "Diagnostiquer la connexion réseau ...", "Mettre à jour le fichier vacances", "-",
                                        "Administration des paramètres Windows ...",
                                        "Accéder aux fichiers de configuration de l'application ...", "-", "Langues ...",
                                        "A propos ...", "A propos de la base ..."}));
    // the sectors of the container, in their order; the first three stay empty here
    TStructureMenu* s = e.Module->StructureMenu();
    const QStringList secteurs = {"SecteurMenuConfiguration", "SecteurConfigurationVelloria1",
                                  "SecteurConfigurationVelloria2", "SecteurConfigurationTuto",
                                  "SecteurConfigurationConfig", "SecteurConfigurationAdmin", "SecteurAPropos"};
    std::vector<int32_t> rangs;
    // The numbers are asked of the structure itself, so the test fixes the order of the sectors
    // and not their numbering. Comparing whole vectors also fails on an extra sector.
    for (const QString& n : secteurs) rangs.push_back(s->NumeroSecteur(n));
    EXPECT_EQ(s->RangSecteurs(), rangs);
    // the diagnosis goes to its handler
    e.Module->Action_TesterPerformancesConnexion->trigger();
    EXPECT_EQ(test->Executions, 1);
}

TEST(GestionMenuConfiguration, ActionsHiddenWithoutTheirServiceOrLanguages)
{
    TLanguesEssai langues(QStringLiteral("1036"));
    TMenuEssai e(nullptr, {});
    // Read first because Lignes() runs the update that the visibility checks below depend on.
    const QStringList lignes = e.Lignes();
    // without a handler the diagnosis is neither visible nor enabled; one language hides the
    // choice; no display hides the Windows settings; nor rights nor holiday file
    EXPECT_FALSE(e.Module->Action_TesterPerformancesConnexion->isVisible());
    EXPECT_FALSE(e.Module->Action_TesterPerformancesConnexion->isEnabled());
    EXPECT_FALSE(e.Module->Action_ChoixLangues->isVisible());
    EXPECT_FALSE(e.Module->Action_AdministrerParametresWindows->isVisible());
    EXPECT_EQ(lignes, QStringList({"Configuration HTTP...", "-", "Accéder aux fichiers de configuration de l'application ...",
                                   "-", "A propos ...", "A propos de la base ..."}));
}

TEST(GestionMenuConfiguration, WindowsSettingsHiddenFromConstructionWithoutDisplays)
{
    TLanguesEssai langues(QStringLiteral("1036"));
    {
        TMenuEssai vide(nullptr, {});
        // hidden before any update runs
        EXPECT_FALSE(vide.Module->Action_AdministrerParametresWindows->isVisible());
    }
    // Built only after the block has destroyed the first fixture, since both would use the same
    // process-wide launcher and message box. No update runs here either, so the visible state
    // comes from construction.
    TMenuEssai deux(nullptr, Les2);
    EXPECT_TRUE(deux.Module->Action_AdministrerParametresWindows->isVisible());
}

namespace {
class TSessionsMenuEssai : public TSessionsClientsHttpEssai
{
    VW_CLASS(TSessionsMenuEssai, TSessionsClientsHttpEssai)
};
} // namespace

TEST(GestionMenuConfiguration, WindowsSettingsRunTheModeWithTitleAndDisplays)
{
    TLanguesEssai langues(QStringLiteral("1036"));
    // A single display, so that the comparison below shows the set is passed on as given and not
    // replaced by a full one.
    const TypeAffichagesConfigAdminWindows services{TypeAffichageConfigAdminWindows::cawServices};
    const RefPtr<ISessionsClientsHttp> sessions(NewObject<TSessionsMenuEssai>());
    TMenuEssai e(nullptr, services, nullptr, sessions.Get());
    // Called for its update only; the lines are not needed.
    e.Lignes();
    // through the menu's own item
    QAction* item = nullptr;
    for (QAction* a : e.Menu.actions())
        if (a->text() == QStringLiteral("Administration des paramètres Windows ...")) item = a;
    // Stops the test here, as triggering a null item would crash.
    ASSERT_NE(item, nullptr);
    item->trigger();
    // An assertion and not an expectation, because first() needs a non-empty list.
    ASSERT_EQ(e.Lancements.size(), 1);
    const TypeParamConfigAdminWindows& p = e.Lancements.first();
    // The title is the menu caption without its final " ...".
    EXPECT_EQ(p.Titre, QStringLiteral("Administration des paramètres Windows"));
    EXPECT_EQ(p.Affichages, services);
    EXPECT_FALSE(p.ModeSilencieux);
    EXPECT_FALSE(p.SignalementSvcMiseAJour);
    EXPECT_TRUE(p.DossierConfig.isEmpty());
    EXPECT_TRUE(p.UrlAReserver.isEmpty());
    // the module's own HTTP sessions go with the request
    EXPECT_EQ(e.SessionsLancees, QList<ISessionsClientsHttp*>{sessions.Get()});
}

TEST(GestionMenuConfiguration, FailingEmailProfilesActionSaysSoAndTheMenuStaysUsable)
{
    TLanguesEssai langues(QStringLiteral("1036"));
    // No rights service is given, so the update in Lignes() hides the e-mail profiles entry. The
    // test therefore triggers that entry first and reads the lines last.
    TMenuEssai e(nullptr, Les2);
    // no interlocutor serves the profiles in this process
    e.Module->Action_GestionProfilMessagerie->trigger();
    // Exactly one box, without a title: the failure is reported to the user and does not leave
    // trigger() as an exception.
    EXPECT_EQ(e.Messages->Messages, QStringList({"Cette action n'est pas réalisable pour le moment."}));
    e.Module->Action_AdministrerParametresWindows->trigger();
    EXPECT_EQ(e.Lancements.size(), 1);
    // Seven lines: HTTP configuration, a separator, the Windows settings and the configuration
    // files, a separator, and the two "about" entries.
    EXPECT_EQ(e.Lignes().size(), 7);
}

TEST(GestionMenuConfiguration, UpdateActionJoinsTheMenuAtItsPlace)
{
    TLanguesEssai langues(QStringLiteral("1036"));
    TMenuEssai e(nullptr, {});
    // The module is given as owner, so the test does not delete the action itself.
    auto* maj = new TAction_MiseAJour(e.Module.get());
    maj->setText(QStringLiteral("Mettre à jour"));
    e.Module->AjouterActionMiseAJour(TGestionMenuConfiguration::SecteurConfigurationVelloria1, maj,
                                     TypePositionDansSecteur::aLaFin);
    // The chosen sector stands before those of the other visible entries, so its only action
    // becomes the first line and a separator must follow it.
    EXPECT_EQ(e.Lignes().first(), QStringLiteral("Mettre à jour"));
    EXPECT_EQ(e.Lignes().at(1), QStringLiteral("-"));
}
