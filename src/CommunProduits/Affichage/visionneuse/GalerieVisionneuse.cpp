/*
 * Draws a gallery page of the HTML viewer, one picture for each state: selection, hovered link,
 * outlines, zoom and the three field editors. Each state gets its own TEtatVue, which builds a
 * fresh viewer and renders it once so that the document has its positions. The page then finds
 * nodes in that document, sends synthetic mouse or wheel events at their rectangles, and calls
 * Poser to copy the result onto the canvas. Events must come between construction and Poser to
 * show in the picture.
 */
#include "CommunProduits/Affichage/visionneuse/GalerieVisionneuse.h"

#include "CommunProduits/Affichage/drawing/Graphic.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/TitreGalerie.h"
#include "CommunProduits/Affichage/visionneuse/VWHTMLViewer.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QWheelEvent>
#include <memory>

namespace {

constexpr int32_t Largeur = 330, Hauteur = 150;

// B is the button that changed and Bs the buttons held, so a drag is a move with B at NoButton and
// Bs at LeftButton. sendEvent delivers at once, so the viewer has handled the event when this
// returns and e can live on the stack.
void Souris(QWidget* W, QEvent::Type T, TPoint P, Qt::MouseButton B, Qt::MouseButtons Bs)
{
    QMouseEvent e(T, QPointF(P.X, P.Y), W->mapToGlobal(QPointF(P.X, P.Y)), B, Bs, Qt::NoModifier);
    QApplication::sendEvent(W, &e);
}

TPoint Milieu(const TRect& R) { return {(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2}; }

// Returns the first node of the type in FlatChildNodes order, or null. An empty ATexte accepts any
// text; otherwise the trimmed text must match exactly. The type test comes first because it
// justifies the cast.
THtmlInLine* Noeud(const THtmlDocument& D, TypeHtmlInLine AType, const QString& ATexte = {})
{
    for (THtmlContent* n : D.FlatChildNodes())
        if (THtmlDocument::TestInLineType(n, {AType})
            && (ATexte.isEmpty() || static_cast<THtmlInLine*>(n)->ClearText().trimmed() == ATexte))
            return static_cast<THtmlInLine*>(n);
    return nullptr;
}

// One viewer in one state, drawn on the page with its title.
struct TEtatVue
{
    QWidget fenetre;
    // A child of fenetre, which deletes it.
    TVWHTMLViewer* v;
    explicit TEtatVue(const QString& AHtml, TypeUrlType ALiens = TypeUrlType::utDefault)
    {
        fenetre.resize(Largeur, Hauteur);
        v = new TVWHTMLViewer(&fenetre);
        v->setGeometry(0, 0, Largeur, Hauteur);
        v->SetColor(CouleurFondSaisie(false));
        TFont f;
        InitPoliceStandard(&f);
        f.Color = CouleurTexte(true);
        v->SetFont(f);
        v->Document().SetUrlType(ALiens);
        v->SetHTML(AHtml);
        // The document's picture is made as on screen, before any state is shown over it.
        QImage image(Largeur, Hauteur, QImage::Format_ARGB32);
        // The picture is thrown away; only the effects of a first paint are wanted.
        fenetre.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    }
    void Poser(TCanvas& C, int32_t AX, int32_t AY, const QString& ATitre)
    {
        TitreGalerie(C, AX, AY, ATitre);
        QImage image(Largeur, Hauteur, QImage::Format_ARGB32);
        // A new QImage holds undefined pixels, and DrawChildren alone does not paint the window's
        // own background, so whatever the viewer leaves bare must be cleared here.
        image.fill(Qt::transparent);
        fenetre.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        C.Draw(AX, AY + 20, TGraphic(image));
        C.Pen.Color = CouleurBordure();
        // With a solid brush the frame would be filled and cover the picture just drawn.
        C.Brush.Style = TBrushStyle::bsClear;
        C.Rectangle(AX - 1, AY + 19, AX + Largeur + 1, AY + 21 + Hauteur);
        C.Brush.Style = TBrushStyle::bsSolid;
    }
};

// PageVisionneuse looks up the last paragraph by its exact text to end the selection, so the two
// strings must change together.
const QString Texte = QStringLiteral(
    "<p>Le conseil de classe se réunit <b>mardi</b> à 17 h.</p><p>Les parents délégués sont invités ; l'ordre du "
    "jour suit.</p><p>Bilan du trimestre et orientation.</p>");

} // namespace

void PageVisionneuse(TCanvas& C)
{
    const int32_t pas = Largeur + 30;
    int32_t x = 20, y = 20;
    {
        TEtatVue e(Texte);
        const THtmlInLine* l1 = Noeud(e.v->Document(), TypeHtmlInLine::hiText);
        const THtmlInLine* l3 = Noeud(e.v->Document(), TypeHtmlInLine::hiText, QStringLiteral("Bilan du trimestre et orientation."));
        // If either node is not found the state is still drawn, just without a selection.
        if (l1 && l3) {
            const TPoint a = Milieu(l1->Rects()[l1->Rects().size() / 2]);
            const TPoint b = Milieu(l3->Rects().front());
            // Press, move with the button held, then release: the three events of a drag from the
            // first paragraph to the last.
            Souris(e.v->Zone(), QEvent::MouseButtonPress, a, Qt::LeftButton, Qt::LeftButton);
            Souris(e.v->Zone(), QEvent::MouseMove, b, Qt::NoButton, Qt::LeftButton);
            Souris(e.v->Zone(), QEvent::MouseButtonRelease, b, Qt::LeftButton, Qt::NoButton);
        }
        e.Poser(C, x, y, QStringLiteral("Sélection sur trois lignes"));
    }
    x += pas;
    {
        TEtatVue e(QStringLiteral("<p>Voir la <a href=\"https://exemple.fr/aide\">page d'aide</a> du module.</p>"),
                   TypeUrlType::utRollOver);
        // No button is held, so this is a hover and not a drag.
        if (const THtmlInLine* lien = Noeud(e.v->Document(), TypeHtmlInLine::hiText, QStringLiteral("page d'aide")))
            Souris(e.v->Zone(), QEvent::MouseMove, Milieu(lien->Rects().front()), Qt::NoButton, Qt::NoButton);
        e.Poser(C, x, y, QStringLiteral("Lien survolé"));
    }
    x += pas;
    {
        TEtatVue e(Texte);
        e.v->ElementDuMenu(TVWCustomHTMLViewer::mnuContoursBlocs)->setChecked(true);
        e.v->ElementDuMenu(TVWCustomHTMLViewer::mnuContoursInlines)->setChecked(true);
        e.Poser(C, x, y, QStringLiteral("Contours des blocs et des inlines"));
    }
    x = 20;
    y += Hauteur + 50;
    {
        TEtatVue e(Texte);
        const QPointF p(Largeur / 2.0, Hauteur / 2.0);
        // An angle delta of 120 is one notch of an ordinary wheel, turned away from the user.
        QWheelEvent w(p, e.v->mapToGlobal(p), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::ControlModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(e.v->viewport(), &w);
        e.Poser(C, x, y, QStringLiteral("Zoom (Ctrl + molette)"));
    }
    x += pas;
    const QString champs = QStringLiteral("<p>Nom : <input type=\"text\" value=\"Durand\" size=\"16\"></p>"
                                          "<p>Jour : <select><option>lundi</option><option>mardi</option>"
                                          "<option>jeudi</option></select></p>"
                                          "<p><textarea rows=\"2\" cols=\"30\">Remarque sur deux lignes</textarea></p>");
    for (const TypeHtmlInLine type : {TypeHtmlInLine::hiInput, TypeHtmlInLine::hiSelect, TypeHtmlInLine::hiTextArea}) {
        // A new viewer for each field, so an editor opened in one picture can't appear in the
        // next.
        TEtatVue e(champs);
        if (const THtmlInLine* n = Noeud(e.v->Document(), type)) {
            const TPoint p = Milieu(n->ZoneRect());
            Souris(e.v->Zone(), QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
            Souris(e.v->Zone(), QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
        }
        e.Poser(C, x, y,
                type == TypeHtmlInLine::hiInput    ? QStringLiteral("Éditeur d'une ligne")
                : type == TypeHtmlInLine::hiSelect ? QStringLiteral("Liste ouverte")
                                                   : QStringLiteral("Éditeur de plusieurs lignes"));
        x += pas;
        // Wraps when the next picture would pass four columns. With a step of 360 the limit is
        // 1440: a picture at x = 1100 ends at 1430 and fits, while the next at 1460 moves to a new
        // row.
        if (x + Largeur > 4 * pas) {
            x = 20;
            y += Hauteur + 50;
        }
    }
}
