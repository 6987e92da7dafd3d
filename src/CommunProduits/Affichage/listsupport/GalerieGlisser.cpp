/*
 * Paints one page in three bands stacked by a running y: a grid of drag pictures, two pictures
 * with a longer title and a hint, then the marks a list draws on its rows. In the first two bands
 * each picture comes from a drag object set up with a target, an action and an acceptance; Image
 * makes the object rebuild its picture, draws it and gives back its height, which decides how far
 * y moves down. The third band uses no drag object and paints straight on the canvas.
 */
#include "CommunProduits/Affichage/listsupport/GalerieGlisser.h"

#include "CommunProduits/Affichage/drawing/Draw6Etats.h"
#include "CommunProduits/Affichage/drawing/Graphic.h"
#include "CommunProduits/Affichage/drawing/TitreGalerie.h"
#include "CommunProduits/Affichage/html/VWHTMLUtils.h"
#include "CommunProduits/Affichage/listsupport/DragControlVelloria.h"

#include <QWidget>

namespace {

// One captioned state of a drag, copied field by field into a new drag object by the loop in
// PageGlisser.
struct TypeCasGlisser
{
    const char* Legende;
    TDragAction Action;
    // True makes the source widget its own target, as when rows are moved inside one list; false
    // takes the other widget.
    bool SurOrigine;
    bool Accepte;
    TDragControlVelloria::TDropLinePosition Ligne;
};

// Draws the picture the drag object builds for its state at (AX, AY); gives its height.
int32_t Image(TCanvas& ACanvas, TDragControlVelloria& AObjet, QWidget* ACible, int32_t AX, int32_t AY)
{
    // The picture has to be rebuilt first, since the title, action, acceptance or line may have
    // changed since the last one.
    AObjet.RecreateImgDrag(ACible, TDragState::dsDragMove);
    const QImage* i = AObjet.ImageGlisser();
    // Without a picture nothing is drawn and the height 0 leaves the caller only its own margins.
    if (!i || i->isNull()) return 0;
    ACanvas.Draw(AX, AY, TGraphic(*i));
    return i->height();
}

}   // namespace

void PageGlisser(TCanvas& C)
{
    // These widgets are never shown here; they only give the drag objects a source and a target
    // that differ.
    QWidget source, autre;
    using L = TDragControlVelloria::TDropLinePosition;
    const TypeCasGlisser cas[] = {
        {"Titre seul", TDragAction::dlaAucun, true, false, L::dlpNone},
        {"Suppression", TDragAction::dlaSuppression, true, false, L::dlpNone},
        {"Déplacement accepté", TDragAction::dlaDeplacement, false, true, L::dlpNone},
        {"Déplacement refusé", TDragAction::dlaDeplacement, false, false, L::dlpNone},
        {"Insertion acceptée", TDragAction::dlaChangerPosition, false, true, L::dlpNone},
        {"Insertion refusée", TDragAction::dlaChangerPosition, false, false, L::dlpNone},
        {"Changer de rang", TDragAction::dlaChangerPosition, true, true, L::dlpNone},
        {"Au-dessous", TDragAction::dlaChangerPosition, true, true, L::dlpBottom},
        {"Au-dessus", TDragAction::dlaChangerPosition, true, true, L::dlpTop},
        {"Rang réservé", TDragAction::dlaChangerPosition, true, false, L::dlpNone},
        {"Dedans accepté", TDragAction::dlaInsererDedans, false, true, L::dlpNone},
        {"Dedans refusé", TDragAction::dlaInsererDedans, false, false, L::dlpNone},
        {"Retirer", TDragAction::dlaExtraire, false, true, L::dlpNone},
        {"Retrait refusé", TDragAction::dlaExtraire, false, false, L::dlpNone},
    };
    TitreGalerie(C, 8, 8, QStringLiteral("Images de glisser des lignes"));
    int32_t x = 8, y = 34, hauteurLigne = 0;
    int32_t n = 0;
    for (const TypeCasGlisser& c : cas) {
        // A new object for each case, so that no hint, line or action carries over from the case
        // before.
        TDragControlVelloria objet(&source, TDragAction::dlaAucun);
        objet.Title = QStringLiteral("3 lignes sélectionnées");
        objet.DragTarget = c.SurOrigine ? &source : &autre;
        objet.SetLookDragAction(c.Action);
        objet.SetAcceptDrag(c.Accepte);
        objet.OverlayLine = c.Ligne;
        C.Font = TFont{};
        C.Font.Color = CouleurTexte(true);
        C.SetBkMode(TBkMode::TRANSPARENT);
        C.TextOut(x, y, QString::fromUtf8(c.Legende));
        const int32_t h = Image(C, objet, objet.DragTarget, x, y + 16);
        // The 26 pixels are the 16 between caption and picture plus 10 below; the tallest of the
        // three cases sets the row's height.
        hauteurLigne = std::max(hauteurLigne, h + 26);
        x += 300;
        // Cases go three to a row, at x = 8, 308 and 608.
        if (++n % 3 == 0) {
            x = 8;
            y += hauteurLigne;
            hauteurLigne = 0;
        }
    }
    x = 8;
    // The 14 cases leave two in the last row, whose height the loop has not yet added to y.
    y += hauteurLigne + 10;

    // A title in marked HTML, laid out at the marker's width, and a target's own hint.
    TitreGalerie(C, 8, y, QStringLiteral("Titre HTML marqué (160 px) et hint de la cible"));
    y += 26;
    {
        TDragControlVelloria objet(&source, TDragAction::dlaAucun);
        objet.Title = MarquerChaineHTML(
            QStringLiteral("<b>Trois élèves</b> vers le groupe <i>Terminale S2</i>, dans l'ordre choisi"), 160);
        objet.DragTarget = &autre;
        objet.SetLookDragAction(TDragAction::dlaDeplacement);
        objet.SetAcceptDrag(true);
        const int32_t h1 = Image(C, objet, &autre, 8, y);
        objet.Title = QStringLiteral("Trois élèves");
        // The same object is kept, with its target, action and acceptance; only the title and the
        // hint differ in the second picture.
        objet.Hint = QStringLiteral("Ajouter au groupe Terminale S2");
        const int32_t h2 = Image(C, objet, &autre, 308, y);
        y += std::max(h1, h2) + 20;
    }

    // What a list paints under the pointer: the row tinted, the drop line, the arrow inside.
    TitreGalerie(C, 8, y, QStringLiteral("Retour dessiné par la liste"));
    y += 26;
    const TColor vert = clGreen, rouge = clRed;
    C.Brush = {clWhite, TBrushStyle::bsSolid};
    C.Pen = {clGray, 1, TPenStyle::psSolid};
    // The four frames start at x = 8, 228, 448 and 668, the positions the marks below repeat.
    for (int32_t i = 0; i < 4; ++i) C.Rectangle(Bounds(8 + i * 220, y, 200, 24));
    VoilerRectRougeVert(C, Bounds(8, y, 200, 24), 1);
    VoilerRectRougeVert(C, Bounds(228, y, 200, 24), 0);
    C.Brush = {vert, TBrushStyle::bsSolid};
    // Two pixels high from y - 1, so the line straddles the top edge of the third frame.
    C.FillRect(Bounds(448, y - 1, 200, 2));
    TracerTriangle(C, 448, y - 4, 7, 0, vert, vert);
    TracerTriangle(C, 644, y - 4, 7, 1, vert, vert);
    VoilerRectRougeVert(C, Bounds(668, y, 200, 24), 1);
    TracerTriangle(C, 668, y + 3, 17, 0, vert, vert);
    (void)rouge;
}
