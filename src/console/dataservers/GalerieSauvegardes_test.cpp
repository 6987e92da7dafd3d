// The gallery pages of the backups and archives, light and dark, written as PNG: the settings
// without a base, as usual, with both folders unreachable and in minutes; the list of backups and
// archives with the base in service at the bottom; the archive confirmation with its boxes.
#include "console/dataservers/FicheMDParametresArchiveEtCompacter.h"
#include "console/dataservers/FrameMDGestionArchivageSauvegardeAS.h"
#include "console/dataservers/SauvegardesEssai_test.h"
#include "console/users/GestionASParametresAffichage.h"

#include "CommunProduits/Affichage/dialogues/VWNCheckBox.h"
#include "CommunProduits/Affichage/drawing/TitreGalerie.h"
#include "CommunProduits/Affichage/forms/VWMerePatience.h"
#include "CommunProduits/Affichage/forms/GalerieFiches.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"
#include "serialisation/optionsets/OptionsCommunProduits.h"
#include "testing/PageGalerie.h"

#include <QDate>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace {

using EssaiSauvegardesEtArchives::TServiceSauvegardesEssai;

// Joins a stand-alone manager to a test service: the null entity means nothing is registered, so
// the two providers set in the constructor are its way to a service and to the base's state. Those
// lambdas capture this, so an instance must stay where it was built. Gestion is declared after
// Service and is therefore destroyed before it.
struct TGestionGalerie
{
    RefPtr<TServiceSauvegardesEssai> Service{NewObject<TServiceSauvegardesEssai>()};
    std::unique_ptr<TGestionASArchivageEtSauvegarde, FreeObjectDeleter> Gestion{NewObject<TGestionASArchivageEtSauvegarde>(nullptr)};
    bool Base = true;

    TGestionGalerie()
    {
        Service->Sauvegarde.SauvegardeActive = true;
        // Six backups a day, which GetIntervalleSauvegarde turns into one every 24 / 6 = 4 hours.
        Service->Sauvegarde.FrequenceSauvegarde = 6;
        Service->Sauvegarde.RepertoireSauvegarde = QStringLiteral("/srv/planning/sauvegardes");
        Service->Archivage.ArchivageActif = true;
        // Times are fractions of a day: 22.0 / 24 is 22:00. Written 22 / 24, the integer division
        // would give 0, midnight.
        Service->Archivage.HeureArchivage = 22.0 / 24;
        Service->Archivage.NombreArchivesMax = 10;
        Service->Archivage.RepertoireArchivage = QStringLiteral("/srv/planning/archives");
        Service->Archivage.AvecPhoto = true;
        // The "required" argument is ignored because there is a service to return in either case.
        Gestion->FournisseurService = [this](bool) { return RefPtr<IServiceASArchivageEtSauvegarde>(Service.Get()); };
        // Base is read at each call, not copied, so a page can still change it after the
        // constructor has run.
        Gestion->FournisseurBaseChargee = [this] { return Base; };
    }
};

void Parametres(TCanvas& C, int32_t AX, int32_t AY, const QString& ATitre, bool ABase, bool AAccessibles, bool AMinutes)
{
    // A global option, not one of the manager's: it is set before the form is built and put back
    // to false at the end, so that the next picture does not inherit the minutes.
    GOptionsCommunProduits.sauvegardeserveur.enminutes = AMinutes;
    TGestionGalerie g;
    g.Base = ABase;
    g.Service->ArchivageOK = AAccessibles;
    g.Service->SauvegardeOK = AAccessibles;
    // Run once the service's flags are set. With ABase false it returns before reading the
    // service, so the form shows the manager's initial settings and not the ones filled in above.
    g.Gestion->ActualiserInfos();
    // Declared after g, so the form is destroyed first: it is given the manager as a plain
    // pointer.
    TFicheCPArchivageEtSauvegarde fiche;
    fiche.AffecterActivationDansTitres(true);
    fiche.AffecterGestion(g.Gestion.get());
    TitreGalerie(C, AX, AY, ATitre);
    PoserFiche(C, fiche, AX, AY + 20);
    GOptionsCommunProduits.sauvegardeserveur.enminutes = false;
}

void PageParametres(TCanvas& C)
{
    // A grid of two columns, at 10 and 810, and two rows, at 8 and 440. The three booleans are in
    // order the base, the access to both folders and the minutes.
    Parametres(C, 10, 8, QStringLiteral("Sans base chargée"), false, true, false);
    Parametres(C, 810, 8, QStringLiteral("Paramètres d'une base"), true, true, false);
    Parametres(C, 10, 440, QStringLiteral("Répertoires non accessibles"), true, false, false);
    Parametres(C, 810, 440, QStringLiteral("Fréquence en minutes"), true, true, true);
}

void PageListe(TCanvas& C)
{
    TGestionGalerie g;
    for (int32_t i = 0; i < 8; ++i) {
        TypeAffichageListeArchi l;
        // Rows 3 and 7 are archives, the six others backups.
        l.TypeArchi = i % 4 == 3 ? TypeEnumereTypeArchi::ETA_Archive : TypeEnumereTypeArchi::ETA_Sauvegarde;
        // The day count from 30 December 1899 is the whole part of a TDateTime. Each row is 0.25
        // day, six hours, older than the one before, so row 7 lies 1.75 days before row 0.
        l.DateArchi = double(QDate(1899, 12, 30).daysTo(QDate(2026, 12, 30))) - i * 0.25;
        l.Identite.NbMatieres = 42;
        l.Identite.NbProfs = 120 + i;
        l.Identite.NbNotes = 12000 + 17 * i;
        // Added newest first. The stable partition below keeps that order within each kind, so the
        // service's list ends up as rows 3, 7, 0, 1, 2, 4, 5, 6.
        g.Service->Liste << l;
    }
    // the archives sent first, as a server lists its folders: the list shows them newest first
    std::stable_partition(g.Service->Liste.begin(), g.Service->Liste.end(),
                          [](const TypeAffichageListeArchi& L) { return L.TypeArchi == TypeEnumereTypeArchi::ETA_Archive; });
    // Brings over the settings and the current base's article. The rows are not part of it: they
    // are read through GetListe.
    g.Gestion->ActualiserInfos();
    // Declared before the list window, which receives it as a plain pointer, so that it is
    // destroyed after it.
    std::unique_ptr<TGestionASParametresAffichage, FreeObjectDeleter> affichage(NewObject<TGestionASParametresAffichage>(nullptr, nullptr, nullptr));
    std::unique_ptr<TFicheListeSauvegardesEtArchivesAS> liste(
        CreerFiche<TFicheListeSauvegardesEtArchivesAS>(nullptr, g.Gestion.get(), affichage.get()));
    liste->VWSkinFormArrondieShow();
    liste->resize(900, 330);
    liste->ListeArchives->SelectionnerLigne(2);
    // The selection handler is called directly, so that the window's state follows row 2 whether
    // or not a selection made by code triggers it.
    liste->ListeArchivesSurSelection();
    TitreGalerie(C, 10, 8, QStringLiteral("Liste de sauvegardes et d'archives, la base actuelle en bas"));
    // the list has the focus. The window's activation moves it, and the count box takes the
    // focus's colour only after the list's next paint: both depend on the load, so they are set
    // just before the picture
    PoserFiche(C, *liste, 10, 28, true, [&] {
        liste->ListeArchives->Liste()->setFocus();
        liste->ListeArchives->MettreAJourInfos();
    });

    using F = TypeFichierAnnexeArchive;
    // Placed at 930, past the list window, which ends at 10 + 900 = 910.
    std::unique_ptr<TFicheMDParametresArchiveEtCompacter> confirmation(CreerFiche<TFicheMDParametresArchiveEtCompacter>(nullptr));
    // No manager is passed to this window, so the kinds of files to propose are given to it here.
    confirmation->AffecterFichiersProposes({F::FAA_Photos, F::FAA_EnvoiDocumentArchive, F::FAA_DocumentsJoints, F::FAA_QCM,
                                            F::FAA_ImageFondEcran, F::FAA_ModelesDocuments});
    TitreGalerie(C, 930, 8, QStringLiteral("Confirmation d'une archive et ses fichiers"));
    PoserFiche(C, *confirmation, 930, 28, true);
}

// While the list loads, the wait window; the question before a row goes into service (after
// "Ouvrir" or a double click); a list whose loading failed says so in its window.
void PageChargement(TCanvas& C)
{
    std::unique_ptr<TVWMerePatience> attente(CreerFiche<TVWMerePatience>(nullptr, nullptr, nullptr, TGUID::Creer(),
                                                                         QStringLiteral("Chargement en cours..."),
                                                                         TVWPatienceOptions{TVWPatienceOption::VWPOInfinie}));
    TitreGalerie(C, 10, 8, QStringLiteral("Chargement de la liste"));
    PoserFiche(C, *attente, 10, 28);

    TypeAffichageListeArchi ligne;
    ligne.TypeArchi = TypeEnumereTypeArchi::ETA_Sauvegarde;
    // 5.0 / 24 sets the time to 05:00 on that day.
    ligne.DateArchi = double(QDate(1899, 12, 30).daysTo(QDate(2026, 12, 30))) + 5.0 / 24;
    std::unique_ptr<TVWConfirmationNCheckBox> question(
        CreerFiche<TVWConfirmationNCheckBox>(nullptr, TVWBDBoutons{TVWBDBouton::VWBYes, TVWBDBouton::VWBNo}));
    question->SetTitreMessage(QStringLiteral("Mise en service d'une base"));
    // The text comes from the list window's own static function, so the picture follows the
    // application's wording and needs no list to be open.
    question->SetTexteMessage(TFicheListeSauvegardesEtArchives::TexteConfirmationMiseEnService(ligne));
    TitreGalerie(C, 520, 8, QStringLiteral("Question avant la mise en service (Ouvrir, double clic)"));
    PoserFiche(C, *question, 520, 28);

    TGestionGalerie g;
    // Set before the window is created. The manager's GetListe catches nothing, so an error raised
    // by the service while listing reaches the window that asked for the rows.
    g.Service->ErreurListe = QStringLiteral("La connexion avec le serveur a été perdue.");
    g.Gestion->ActualiserInfos();
    std::unique_ptr<TGestionASParametresAffichage, FreeObjectDeleter> affichage(NewObject<TGestionASParametresAffichage>(nullptr, nullptr, nullptr));
    std::unique_ptr<TFicheListeSauvegardesEtArchivesAS> liste(
        CreerFiche<TFicheListeSauvegardesEtArchivesAS>(nullptr, g.Gestion.get(), affichage.get()));
    liste->VWSkinFormArrondieShow();
    liste->resize(900, 260);
    TitreGalerie(C, 10, 220, QStringLiteral("Liste dont le chargement a échoué"));
    PoserFiche(C, *liste, 10, 240, true);
}

} // namespace

// One image per page function, each with its own size. The functions build their forms and data
// afresh at every call and keep nothing between calls, so a page can be drawn more than once.
TEST(GalerieSauvegardes, WritesTheSettingsTheListAndTheArchiveConfirmation)
{
    EcrirePageGalerie(QStringLiteral("galerie_sauvegardes_parametres"), {1610, 880}, PageParametres, 20);
    EcrirePageGalerie(QStringLiteral("galerie_sauvegardes_liste"), {1420, 420}, PageListe, 20);
    EcrirePageGalerie(QStringLiteral("galerie_sauvegardes_chargement"), {1100, 520}, PageChargement, 20);
}
