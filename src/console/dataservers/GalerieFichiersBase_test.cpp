// The gallery page of the base-file dialogs, light and dark, written as PNG: the timetable grid
// with its defaults, with a school year too long and its refusal, with sequences cut in 12 steps,
// in conversion; the archive-place window; the network-drive question.
#include "console/dataservers/CheminsServeur.h"
#include "console/dataservers/FicheMDParametresArchiveEtCompacter.h"
#include "console/dataservers/FicheParametresAutorisations.h"

#include "CommunProduits/Affichage/boutons/VWRadioCheck.h"
#include "CommunProduits/Affichage/calendrier/VWEditDateCalendar.h"
#include "CommunProduits/Affichage/dialogues/VWNCheckBox.h"
#include "CommunProduits/Affichage/drawing/TitreGalerie.h"
#include "CommunProduits/Affichage/editions/VWComboBox.h"
#include "CommunProduits/Affichage/editions/VWNumericEdit.h"
#include "CommunProduits/Affichage/forms/GalerieFiches.h"
#include "testing/PageGalerie.h"

#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Lays out the base-file dialogs in four columns, all built on fixed dates so that the pictures do
// not depend on the day of the run. Grille prepares a timetable dialog from the country's defaults
// and a pinned first Monday; PageFichiersBase then alters one or two controls and draws it. The
// variable x is the state shared by the columns: each block but the last moves it on by the width
// of its dialog plus a gap. Each dialog lives only inside its block, so its size has to be read
// before the block closes.
TDateTime JourGalerie(int AAnnee, int AMois, int AJour)
{
    return DateHeureDepuisQDateTime(QDateTime(QDate(AAnnee, AMois, AJour), QTime(0, 0)));
}

std::unique_ptr<TFicheParametresAutorisations> Grille(bool AConversion)
{
    TypeParametresGrilleNouvelleBase g = ParametresGrilleSelonPays();
    // Must come before Initialiser, which receives the structure. The 63 weeks of the second
    // column are counted from this Monday.
    g.FDatePremierLundi = JourGalerie(2024, 9, 2);
    std::unique_ptr<TFicheParametresAutorisations> f(CreerFiche<TFicheParametresAutorisations>(nullptr));
    f->Initialiser(AConversion, g);
    return f;
}

void PageFichiersBase(TCanvas& C)
{
    int32_t x = 10;
    // Captures x by reference, so one lambda serves all the columns as x grows. The dialog goes 20
    // below its title.
    const auto poser = [&](const QString& ATitre, QWidget& AFiche, int32_t AY) {
        TitreGalerie(C, x, AY, ATitre);
        PoserFiche(C, AFiche, x, AY + 20, true);
    };
    {
        const auto f = Grille(false);
        poser(QStringLiteral("Grille horaire : valeurs par défaut"), *f, 8);
        x += f->width() + 20;
    }
    {
        const auto f = Grille(false);
        // From 2 September 2024 to 16 November 2025 there are 441 days, both ends included, which
        // is exactly 63 weeks: one more than the 62 the message allows.
        f->VWEditDateDimanche->SetDate(JourGalerie(2025, 11, 16));
        poser(QStringLiteral("63 semaines : refusé"), *f, 8);
        auto* refus = CreerFiche<TVWInformationNCheckBox>(nullptr, TVWBDBoutons{TVWBDBouton::VWBOK});
        // The text is written out here, not obtained from the dialog, so its dates and week counts
        // must be changed along with the date set above.
        refus->SetTexteMessage(QStringLiteral("Votre année scolaire définie du 02/09/2024 au 16/11/2025, soit sur 63 semaines.\r\n"
                                              "Vous ne pouvez pas dépasser les 62 semaines."));
        // The dialog starts at 28, so its bottom is at its height plus 28, and this title leaves
        // 16 free below it.
        TitreGalerie(C, x, f->height() + 44, QStringLiteral("Le refus"));
        PoserFiche(C, *refus, x, f->height() + 64, true);
        // Created without a parent and held by a raw pointer, so it is freed by hand once drawn.
        delete refus;
        x += f->width() + 20;
    }
    {
        const auto f = Grille(false);
        // The index counts from 0, so 20 picks the twenty-first entry, the 21 sequences of the
        // title.
        f->CBSequences->setCurrentIndex(20);
        // Sends a real mouse click, so the change of step goes through the button's own event
        // handling.
        QTest::mouseClick(f->en12, Qt::LeftButton);
        poser(QStringLiteral("21 séquences d'une heure en 12 pas"), *f, 8);
        x += f->width() + 20;
    }
    {
        const auto f = Grille(true);
        f->ComboUniteDuree->setCurrentIndex(1);
        f->EditDureeSequence->setText(QStringLiteral("55"));
        poser(QStringLiteral("Conversion : séquences de 55 minutes"), *f, 8);
        const int32_t y = f->height() + 44;
        std::unique_ptr<TFicheMDParametresArchiveEtCompacter> emplacement(CreerFiche<TFicheMDParametresArchiveEtCompacter>(nullptr));
        emplacement->AffecterFichiersProposes(TypeFichiersAnnexesArchives{TypeFichierAnnexeArchive::FAA_Photos, TypeFichierAnnexeArchive::FAA_QCM,
                                                                          TypeFichierAnnexeArchive::FAA_DocumentsJoints});
        poser(QStringLiteral("Où fabriquer l'archive"), *emplacement, y);
        auto* reseau = CreerFiche<TVWConfirmationNCheckBox>(nullptr, TVWBDBoutons{TVWBDBouton::VWBYes, TVWBDBouton::VWBNo});
        reseau->SetTexteMessage(QStringLiteral("Il est fortement déconseillé de mettre en service un fichier positionné sur un lecteur réseau."
                                               "\r\n\r\nConfirmez-vous malgré tout l'utilisation de ce fichier ?"));
        // Of the 40 added, 20 is the title band of the window above and 20 is the gap below it.
        poser(QStringLiteral("Base sur un lecteur réseau"), *reseau, y + emplacement->height() + 40);
        delete reseau;
    }
}

} // namespace

TEST(GalerieFichiersBase, WritesTheGridArchivePlaceAndNetworkDriveDialogs)
{
    EcrirePageGalerie(QStringLiteral("galerie_fichiers_base"), {2400, 1000}, PageFichiersBase, 20);
}
