// The console's Configuration menu: what each kind of displayed entity shows, the console's own
// sector, and the actions the console keeps hidden.
#include "console/shell/GestionMenuConfigurationAdminServeur.h"
#include "console/shell/EntitesEssai_testsupport.h"
#include "application/ChangementDeLangue.h"
#include "application/LangueEssai_testsupport.h"
#include "application/IdentiteEssai_testsupport.h"
#include "core/DictionnaireExtensions.h"
#include "mail/ecrans/FicheParametresInternet.h"
#include "mail/parametres/StockageParametresInternet.h"
#include <QTemporaryDir>
#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// The languages of a test installation, as the process's switcher reads them.
class TLanguesMenuEssai
{
public:
    // The installation's files are written first. The current switcher is then released and the
    // new executable named, so that the languages are read from this installation.
    explicit TLanguesMenuEssai(const QString& ALangues)
    {
        FInstallation.EcrireModule({{1036, QString()}});
        FInstallation.EcrireLngStandard(ALangues, QStringLiteral("1036"));
        LibererChangementDeLangue();
        DefinirExecutableChangementDeLangue(FInstallation.Executable());
    }
    // Releases the switcher before FInstallation is destroyed, since a destructor's body runs
    // before its members go. Later tests then don't inherit these languages.
    ~TLanguesMenuEssai() { LibererChangementDeLangue(); }

private:
    TInstallationLangueEssai FInstallation;
};

// The menu as it shows: the actions updated, then the redundant separators hidden.
QStringList Lignes(TGestionMenuConfigurationAdminServeur& AModule, QMenu& AMenu)
{
    // The actions come first: a separator is redundant or not depending on which of them remain
    // visible.
    AModule.MettreAJourActions();
    if (TAction_RethinkLines* r = ActionRethinkLines(&AMenu)) r->Update();
    QStringList t;
    for (const QAction* a : AMenu.actions())
        if (a->isVisible()) t.append(a->isSeparator() ? QStringLiteral("-") : a->text());
    return t;
}

} // namespace

TEST(GestionMenuConfigurationAdminServeur, WhatEachDisplayedEntityShows)
{
    TLanguesMenuEssai langues(QStringLiteral("1036,1033"));
    const QString http = QStringLiteral("Configuration HTTP...");
    const QString windows = QStringLiteral("Administration des paramètres Windows ...");
    const QString dossier = QStringLiteral("Accéder aux fichiers de configuration de l'application ...");
    const QString langue = QStringLiteral("Langues ...");
    const QString apropos = QStringLiteral("A propos ...");
    struct Cas { const char* quoi; int genre; bool local; QStringList lignes; };
    // The list of remote servers is kind 1 but not local, so it gains the Windows settings alone.
    // The controller, kind 1 and local, also gets the HTTP configuration and the configuration
    // files. The two installed languages account for the Langues line, absent from the next test,
    // which installs one.
    const Cas cas[] = {
        {"aucune entité", -1, false, {langue, apropos}},
        {"serveur distant", 2, false, {langue, apropos}},
        {"liste des serveurs distants", 1, false, {windows, "-", langue, apropos}},
        {"contrôleur local", 1, true, {http, "-", windows, dossier, "-", langue, apropos}},
        {"serveur local", 3, true, {http, "-", windows, dossier, "-", langue, apropos}},
    };
    for (const Cas& c : cas) {
        QWidget fenetre;
        QMenu menu;
        std::unique_ptr<TEntiteEssai, FreeObjectDeleter> entite;
        if (c.genre >= 0) {
            entite.reset(NewObject<TEntiteEssai>(uint8_t(c.genre)));
            entite->EstLocal = c.local;
        }
        // Declared last and so destroyed first, before the entity it points to and the menu it is
        // attached to.
        TGestionMenuConfigurationAdminServeur module(&fenetre, entite.get(), nullptr, nullptr);
        module.AttacherAuMenu(&menu);
        module.MettreAJourVisibilites();
        EXPECT_EQ(Lignes(module, menu), c.lignes) << c.quoi;
        // the e-mail profiles only for a data server, which none of these is
        EXPECT_FALSE(module.Action_GestionProfilMessagerie->isVisible()) << c.quoi;
        EXPECT_FALSE(module.Action_AProposDeLaBase->isVisible()) << c.quoi;
    }
}

TEST(GestionMenuConfigurationAdminServeur, WithoutEntityOneLanguageLeavesTheAboutActionAloneAndItDoesNothing)
{
    TLanguesMenuEssai langues(QStringLiteral("1036"));
    QWidget fenetre;
    QMenu menu;
    TGestionMenuConfigurationAdminServeur module(&fenetre, nullptr, nullptr, nullptr);
    module.AttacherAuMenu(&menu);
    // Exactly one line also means that no separator is left around the lone action.
    EXPECT_EQ(Lignes(module, menu), QStringList{QStringLiteral("A propos ...")});
    bool modale = false;
    // A modal box opened by the action would run its own event loop, in which this timer would
    // fire and find it. With no box, the timer fires in processEvents below and finds nothing. The
    // flag is captured by reference and must outlive that call.
    QTimer::singleShot(0, [&modale] { modale = QApplication::activeModalWidget() != nullptr; });
    module.Action_APropos->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(modale);
    // the Windows settings are shown even with no option, for the remote-servers list
    std::unique_ptr<TEntiteEssai, FreeObjectDeleter> liste(NewObject<TEntiteEssai>(uint8_t(1)));
    TGestionMenuConfigurationAdminServeur pourListe(&fenetre, liste.get(), nullptr, nullptr);
    // With no option set, the kind of the entity alone decides: 1 is enough to show the action.
    pourListe.SetAffichagesConfigAdminWindows({});
    pourListe.MettreAJourActions();
    EXPECT_TRUE(pourListe.Action_AdministrerParametresWindows->isVisible());
}

TEST(GestionMenuConfigurationAdminServeur, TheConsolesSectorFollowsASeparatorInTheFirstSectorAndIsEmptied)
{
    QWidget fenetre;
    TGestionMenuConfigurationAdminServeur module(&fenetre, nullptr, nullptr, nullptr);
    TStructureMenu* s = module.StructureMenu();
    const int32_t complement = s->NumeroSecteur(TGestionMenuConfigurationAdminServeur::SecteurConfigurationComplement);
    // Has to stop the test, because the number serves as an index below and a negative one,
    // converted to size_t, would point far outside the list.
    ASSERT_GE(complement, 0);
    EXPECT_EQ(s->Secteurs()[size_t(complement)].pere, s->NumeroSecteur(TGestionMenuConfiguration::SecteurConfigurationVelloria1));
    EXPECT_TRUE(s->Secteurs()[size_t(complement)].separat);

    // Stands for an action that a band adds to the console's sector. Declared after the module, it
    // is destroyed before it.
    TAction bande(&module);
    bande.setText(QStringLiteral("Action d'un bandeau"));
    s->AjouterActionMenu(TGestionMenuConfigurationAdminServeur::SecteurConfigurationComplement, &bande, TypePositionDansSecteur::aLaFin);
    auto dansComplement = [&] {
        int n = 0;
        // Adds the result of the comparison, 1 for an element of the sector and 0 for another.
        for (const auto& e : s->Elements()) n += e.secteur == complement;
        return n;
    };
    EXPECT_EQ(dansComplement(), 1);
    module.MettreAJourVisibilites();
    EXPECT_EQ(dansComplement(), 0);
}

TEST(GestionMenuConfigurationAdminServeur, TheWorkstationsEMailSettingsComeFirstOnceTheStoreHasItsEditor)
{
    TLanguesMenuEssai langues(QStringLiteral("1036"));
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const RefPtr<TStockageParametresInternet> stockage(NewObject<TStockageParametresInternet>(
        TypeGenreStockageParametresInternet::gspFichiersParametres, OptionStockageSansEnvoiSurLeServeur,
        NewObject<TDossierEssai>(dossier.path()), nullptr, nullptr, nullptr, nullptr));
    // The dictionary is shared by the whole process, so the store is removed at the end; otherwise
    // menus built by later tests would find it.
    TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Ajouter<IStockageParametresInternet>(stockage.Get());
    const QString ligne = QStringLiteral("Paramétrer l'envoi d'e-mails pour ce poste");
    // No entity, a remote server and a local one: the entry must depend on the store's editor and
    // not on what is displayed.
    for (int genre : {-1, 2, 3}) {
        QWidget fenetre;
        QMenu menu;
        std::unique_ptr<TEntiteEssai, FreeObjectDeleter> entite;
        if (genre >= 0) entite.reset(NewObject<TEntiteEssai>(uint8_t(genre)));
        TGestionMenuConfigurationAdminServeur module(&fenetre, entite.get(), nullptr, nullptr);
        module.AttacherAuMenu(&menu);
        module.MettreAJourVisibilites();
        // Needed on each pass, as the one before leaves its own editor in the store.
        stockage->SetEditeurParametresEMails(nullptr);
        EXPECT_FALSE(Lignes(module, menu).contains(ligne)) << genre << ": no editor, no entry";
        const RefPtr<TAncienEditeurParametresEmails> editeur(
            NewObject<TAncienEditeurParametresEmails>(nullptr, nullptr, nullptr, nullptr, nullptr, true));
        int ouvertures = 0;
        // Takes the place of showing the form, so the test runs without a user. The counter is
        // captured by reference and belongs to this pass: the editor must not be run after it.
        editeur->ExecuterFiche = [&](TFicheParametresInternet& AFiche) {
            ++ouvertures;
            EXPECT_EQ(AFiche.windowTitle(), ligne);
            return 2;
        };
        stockage->SetEditeurParametresEMails(editeur.Get());
        // The module and menu are the same as before the editor was set, so the update alone has
        // to bring the entry in.
        const QStringList lignes = Lignes(module, menu);
        ASSERT_FALSE(lignes.isEmpty());
        EXPECT_EQ(lignes.first(), ligne) << genre;
        module.Action_ParametresEMailsPoste->trigger();
        EXPECT_EQ(ouvertures, 1) << genre;
    }
    stockage->SetEditeurParametresEMails(nullptr);
    TSingletonDictionnaireExtensions::SupprimerExtension(IStockageParametresInternet::IID);
}
