#pragma once
// The frame that shows an error's explanation, its message and an HTML page (a proxy's answer to
// an update request), in a resizable dialog with a single close button.
#include "CommunProduits/Affichage/conteneurs/VWFrame.h"

#include <QString>

class TVWBoiteDeDialogueGenerale;
class TVWHTMLViewer;
class TVWLabel;

class TFrameAfficHtml : public TVWSkinFrame
{
    VW_CLASS(TFrameAfficHtml, TVWSkinFrame)
public:
    explicit TFrameAfficHtml(QWidget* AOwner = nullptr);

    TVWLabel* ExplicationErreurComp = nullptr;
    TVWLabel* MessageErreurComp = nullptr;
    TVWHTMLViewer* HTMLViewer = nullptr;

    // Shows the page modally; the dialog closes through its button or Escape.
    static void Afficher(const QString& ATitre, const QString& AExplication, const QString& AMessageErreur,
                         const QString& AHTML);

    // Resizable, the frame at its designed size.
    static void Dimensionner(TVWBoiteDeDialogueGenerale& ADialogue);

    void SetExplication(const QString& ATexte);
    // "Erreur :", a space and the text.
    void SetMessageErreur(const QString& ATexte);
    void SetHTML(const QString& AHTML);
};
