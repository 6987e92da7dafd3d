/*
 * Builds a frame stacking two word-wrapped labels above an HTML viewer, and runs it in a modal
 * dialog. Afficher creates the frame first, hands it to the dialog, fills the three parts through
 * the setters, sizes the dialog with Dimensionner and then blocks in exec. Dimensionner works on
 * the dialog alone, so a caller that doesn't want a modal loop can reuse it.
 */
#include "CommunProduits/Affichage/orthographe/FrameAfficHtml.h"

#include "CommunProduits/Affichage/forms/VWBoiteDeDialogue.h"
#include "CommunProduits/Affichage/forms/VWControlsUtils.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "CommunProduits/Affichage/visionneuse/VWHTMLViewer.h"
#include "core/ResourceString.h"

#include <QVBoxLayout>

#include <memory>

VW_RESOURCESTRING(SFrameHtmlErreur, "Erreur :");

TFrameAfficHtml::TFrameAfficHtml(QWidget* AOwner) : TVWSkinFrame(AOwner)
{
    setFocusPolicy(Qt::TabFocus);
    auto* colonne = new QVBoxLayout(Contenu());
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);
    ExplicationErreurComp = new TVWLabel(Contenu());
    MessageErreurComp = new TVWLabel(Contenu());
    for (TVWLabel* l : {ExplicationErreurComp, MessageErreurComp}) {
        l->SetWordWrap(true);
        l->SetAutoSize(true);
        l->setContentsMargins(3, 3, 3, 3);
        colonne->addWidget(l);
    }
    HTMLViewer = new TVWHTMLViewer(Contenu());
    HTMLViewer->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    HTMLViewer->SetCompactMode(false);
    HTMLViewer->SetEditable(false);
    HTMLViewer->SetHTMLFontSize(true);
    HTMLViewer->setToolTip(QString());
    HTMLViewer->setMinimumSize(0, 0);
    // The stretch of 1 goes to the viewer alone, so extra height from a resize enlarges the page
    // and not the labels.
    colonne->addWidget(HTMLViewer, 1);
    resize(520, 274);
}

void TFrameAfficHtml::SetExplication(const QString& ATexte)
{
    ExplicationErreurComp->SetCaption(ATexte);
}

void TFrameAfficHtml::SetMessageErreur(const QString& ATexte)
{
    // The prefix is added even to an empty text, which leaves "Erreur : " on show.
    MessageErreurComp->SetCaption(LoadResString(SFrameHtmlErreur) + u' ' + ATexte);
}

void TFrameAfficHtml::SetHTML(const QString& AHTML)
{
    // the viewer fills what the labels leave (the frame's own alignment, under the layout)
    HTMLViewer->SetHTML(AHTML);
}

void TFrameAfficHtml::Dimensionner(TVWBoiteDeDialogueGenerale& ADialogue)
{
    ADialogue.SetResizeable(true);
    ADialogue.CalculerTaille(false);
    // the frame places its labels and viewer with a layout: its own measure would be the page's
    ADialogue.RedimensionnerControle(520, 274);
    // the page on the dialog's own background, in either display mode
    if (auto* cadre = dynamic_cast<TFrameAfficHtml*>(ADialogue.Controle())) {
        // A dialog holding another kind of control, or none, fails the cast and keeps its colours.
        const QColor c = ADialogue.palette().color(QPalette::Window);
        cadre->HTMLViewer->SetColor(RGB(uint8_t(c.red()), uint8_t(c.green()), uint8_t(c.blue())));
    }
}

void TFrameAfficHtml::Afficher(const QString& ATitre, const QString& AExplication, const QString& AMessageErreur,
                               const QString& AHTML)
{
    auto* cadre = NewObject<TFrameAfficHtml>(nullptr);
    std::unique_ptr<TVWBoiteDeDialogueGenerale> dialogue;
    try {
        dialogue.reset(CreerFiche<TVWBoiteDeDialogueGenerale>(GetFichePremierPlan(), TVWBDBoutons{TVWBDBouton::VWBFermer},
                                                              ATitre, cadre));
    } catch (...) {
        // Until the dialog exists the parentless frame has no owner, so it is deleted here before
        // the exception goes on.
        delete cadre;
        throw;
    }
    cadre->SetExplication(AExplication);
    cadre->SetMessageErreur(AMessageErreur);
    cadre->SetHTML(AHTML);
    Dimensionner(*dialogue);
    // Blocks until the dialog closes; the unique_ptr then destroys it.
    dialogue->exec();
}
