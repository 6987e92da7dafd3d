// The gallery page of a data server's start and stop: a refusal's box, the connected-users
// question, the controller's message, and the identification dialog with and without an
// identifier, written light and dark.
#include "CommunProduits/Affichage/dialogues/DlgVerificationMDP.h"
#include "CommunProduits/Affichage/dialogues/VWNCheckBox.h"
#include "CommunProduits/Affichage/drawing/TitreGalerie.h"
#include "CommunProduits/Affichage/editions/VWEdit.h"
#include "CommunProduits/Affichage/forms/GalerieFiches.h"
#include "testing/PageGalerie.h"
#include <gtest/gtest.h>
#include <memory>

namespace {

// Lays out two rows: three message boxes, then the same identification dialog in three
// configurations. The second row starts below the tallest box of the first.
void PageIdentificationEtRefus(TCanvas& C)
{
    TitreGalerie(C, 8, 8, QStringLiteral("Refus de mise en service, question d'arrêt, contrôleur désactivé"));
    int32_t x = 10, hauteur = 0;
    // Draws the widget, moves x past it and deletes it, so the pointer given must not be used
    // again. x and hauteur are captured by reference and carry over from one call to the next;
    // nothing wraps, so the page has to be wide enough for the row.
    auto poser = [&](QWidget* AWidget) {
        PoserFiche(C, *AWidget, x, 28, true);
        x += AWidget->width() + 14;
        hauteur = std::max(hauteur, AWidget->height());
        delete AWidget;
    };
    auto* refus = CreerFiche<TVWInformationNCheckBox>(nullptr, TVWBDBoutons{});
    refus->SetTitreMessage(QStringLiteral("Mise en service du planning Lycée"));
    refus->SetTexteMessage(QStringLiteral("Le répertoire de sauvegarde est en lecture seule."));
    poser(refus);
    auto* question = CreerFiche<TVWConfirmationNCheckBox>(nullptr, TVWBDBoutons{TVWBDBouton::VWBYes, TVWBDBouton::VWBNo});
    question->SetTitreMessage(QStringLiteral("Arrêt du planning Lycée"));
    question->SetTexteMessage(QStringLiteral("3 utilisateurs sont connectés au planning\r\nLe planning est publié par le service web\r\n"
                                             "\r\nConfirmez-vous l'arrêt de la mise en service ?"));
    poser(question);
    auto* controleur = CreerFiche<TVWInformationNCheckBox>(nullptr, TVWBDBoutons{});
    controleur->SetTitreMessage(QStringLiteral("Modification impossible !"));
    controleur->SetTexteMessage(QStringLiteral("Le controleur est désactivé"));
    poser(controleur);

    // With a tallest box of 150, the second title stands at 198 and the dialogs at 218.
    const int32_t y = 28 + hauteur + 20;
    TitreGalerie(C, 8, y, QStringLiteral("Identification : avec identifiant proposé, sans identifiant, avec explication"));
    x = 10;
    for (int i = 0; i < 3; ++i) {
        auto* d = CreerFiche<TDlgVerificationMDP>(nullptr);
        d->setWindowTitle(QStringLiteral("Identification"));
        // Only the middle dialog passes false, and only the last has an explanation; the others
        // get an empty string.
        d->ConfigurerSaisie(i != 1, i == 2 ? QStringLiteral("Le serveur Lycée est verrouillé : identifiez-vous pour l'administrer.")
                                           : QString());
        // Only the first dialog proposes an identifier, which leaves the field of the third one
        // empty.
        if (i == 0) d->PUserName()->setText(QStringLiteral("marie.dupont"));
        d->EditMotDePasse()->setText(QStringLiteral("secret"));
        // Size and position are read before the delete, as x depends on the width of the dialog
        // just drawn.
        PoserFiche(C, *d, x, y + 20, true);
        x += d->width() + 14;
        delete d;
    }
}

} // namespace

TEST(GalerieIdentification, WritesTheStartErrorsAndTheIdentificationDialog)
{
    // The page function is passed as a callback, so it must draw everything from the canvas alone
    // and keep no state between calls.
    EcrirePageGalerie(QStringLiteral("galerie_identification_refus"), {1460, 420}, PageIdentificationEtRefus, 20);
}
