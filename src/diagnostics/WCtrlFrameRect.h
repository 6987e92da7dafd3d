#pragma once
// The structure spy's overlay: a frameless, translucent top-level window laid over the selected
// control, showing one picture (Bitmap) that holds the whole drawing: the control's box and its
// children, its margins and padding, its client area, or every control of its class, with red
// arrow heads where the control overflows its parent. It takes neither the mouse nor the focus.
#include "application/ApplicationGraphique.h"
#include "CommunProduits/Affichage/drawing/Color.h"
#include "CommunProduits/Affichage/drawing/Geometry.h"
#include "core/Object.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

class TVWTreeviewListe;

// What the spy's tree nodes carry in Data: the control, watched (a control freed while the spy
// is open leaves nil behind).
class TRefControle : public TObject
{
    VW_CLASS(TRefControle, TObject)
public:
    explicit TRefControle(QWidget* AControle) : Controle(AControle) {}
    QPointer<QWidget> Controle;
};

// The control of a tree node; nil for a node of anything else or of a freed control.
QWidget* ControleDeNoeud(const TVWTreeviewListe* AArbre, uint32_t ANumero);
// The first node of the control in the tree's order, 0 when it has none.
uint32_t NoeudDeControle(const TVWTreeviewListe* AArbre, const QWidget* AControle);

// The class name the spy shows: ours, or Qt's for a plain widget.
QString NomClasseControle(const QObject* AObjet);
// Shown and not wholly covered by its ancestors' edges.
bool ControleVisibleAEcran(const QWidget* AControle);
// The child's place in its parent's tab chain (the order Tab walks), -1 outside it.
int32_t OrdreTabulation(const QWidget* AControle);

class TWCtrlFrameRect : public QWidget
{
public:
    static constexpr double Opacite = 150.0 / 255.0;
    static constexpr TColor CouleurInvisible = 0x008CFF;   // orange
    // The labels' maroon, dark enough for their white to read at 4.5 once the window is blended over white.
    static constexpr TColor CouleurEtiquette = HtmlColor(0x540000);

    explicit TWCtrlFrameRect(QWidget* AOwner = nullptr);

    // The spy's tree, whose nodes the find drawings walk; not owned.
    void SetArbre(TVWTreeviewListe* AArbre) { FArbre = AArbre; }
    TVWTreeviewListe* Arbre() const { return FArbre; }

    // Places the overlay and draws; the caller shows it first and hides it for dtNone. A find
    // drawing with nothing to look in leaves the overlay as it was.
    void Dessiner(QWidget* AControle, TypeDrawingType AType);

    const QImage& Bitmap() const { return FBitmap; }
    // The colour the last drawing filled the picture with.
    TColor CouleurFond() const { return FCouleur; }
    // What the last find drawing framed (in the picture) and wrote.
    const QList<TRect>& RectanglesTrouves() const { return FTrouves; }
    const QString& TexteRecherche() const { return FTexteRecherche; }

protected:
    void paintEvent(QPaintEvent* AEvent) override;

private:
    QImage FBitmap;
    QPointer<TVWTreeviewListe> FArbre;
    TColor FCouleur = clSkyBlue;
    QList<TRect> FTrouves;
    QString FTexteRecherche;
};
