#include "CommunProduits/Affichage/drawing/PainterCanvas.h"

#include <utility>

#include "CommunProduits/Affichage/drawing/FontMapping.h"
#include "CommunProduits/Affichage/drawing/Graphic.h"
#include "CommunProduits/Affichage/drawing/HatchPatterns.h"
#include "CommunProduits/Affichage/drawing/MesuresPolice.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <optional>

namespace {

QRect VersQRect(const TRect& R)
{
    return QRect(R.Left, R.Top, R.Width(), R.Height());
}

// What a GDI rectangle outline covers: right and bottom exclusive.
QRect VersQRectContour(const TRect& R, int32_t ARetrait = 0)
{
    return QRect(R.Left + ARetrait, R.Top + ARetrait, R.Width() - 1 - 2 * ARetrait, R.Height() - 1 - 2 * ARetrait);
}

QColor VersQColor(TColor C)
{
    if (C == clNone)
        return QColor(Qt::transparent);
    const TColor rgb = ColorToRGB(C);
    return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

QPolygon VersQPolygon(const TPointArr& APoints)
{
    QPolygon p;
    p.reserve(qsizetype(APoints.size()));
    for (const TPoint& pt : APoints)
        p.append(QPoint(pt.X, pt.Y));
    return p;
}

QImage TextureHachure(int32_t AStyle, const QColor& AEncre, const QColor& AFond)
{
    QImage texture(8, 8, QImage::Format_ARGB32_Premultiplied);
    const THatchPattern motif = HatchPattern(AStyle);
    const QRgb encre = qPremultiply(AEncre.rgba());
    const QRgb fond = qPremultiply(AFond.rgba());
    for (int y = 0; y < 8; ++y) {
        auto* ligne = reinterpret_cast<QRgb*>(texture.scanLine(y));
        for (int x = 0; x < 8; ++x)
            ligne[x] = (motif[size_t(y)] & (0x80 >> x)) ? encre : fond;
    }
    return texture;
}

int32_t HachureDeStyle(TBrushStyle AStyle)
{
    switch (AStyle) {
    case TBrushStyle::bsHorizontal: return 0;
    case TBrushStyle::bsVertical: return 1;
    case TBrushStyle::bsFDiagonal: return 2;
    case TBrushStyle::bsBDiagonal: return 3;
    case TBrushStyle::bsCross: return 4;
    case TBrushStyle::bsDiagCross: return 5;
    default: return -1;
    }
}

// Hatched canvas brushes draw their lines only: the background shows through.
QBrush VersQBrush(const TBrush& B)
{
    if (B.Style == TBrushStyle::bsClear || B.Color == clNone)
        return Qt::NoBrush;
    if (B.Style == TBrushStyle::bsSolid)
        return QBrush(VersQColor(B.Color));
    return QBrush(TextureHachure(HachureDeStyle(B.Style), VersQColor(B.Color), QColor(Qt::transparent)));
}

QPen VersQPen(const TPen& P)
{
    if (P.Style == TPenStyle::psClear || P.Color == clNone)
        return Qt::NoPen;
    QPen pen(VersQColor(P.Color));
    pen.setWidth(std::max(1, P.Width));
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    // Dashes of cosmetic pens, in pixels; wide pens draw solid.
    if (P.Width <= 1) {
        switch (P.Style) {
        case TPenStyle::psDash: pen.setDashPattern({18, 6}); break;
        case TPenStyle::psDot: pen.setDashPattern({3, 3}); break;
        case TPenStyle::psDashDot: pen.setDashPattern({9, 6, 3, 6}); break;
        case TPenStyle::psDashDotDot: pen.setDashPattern({9, 3, 3, 3, 3, 3}); break;
        case TPenStyle::psAlternate: pen.setDashPattern({1, 1}); break;
        default: break;
        }
    }
    return pen;
}

// The painter's pen equals the pen of that colour alone, as the painter compares pens: setting
// that pen would change nothing, and making it costs an allocation at every text.
bool EstPinceauDeCouleur(const QPen& APen, const QColor& ACouleur)
{
    const QBrush& brosse = APen.brush();
    return APen.style() == Qt::SolidLine && APen.capStyle() == Qt::SquareCap && APen.joinStyle() == Qt::BevelJoin &&
           APen.widthF() == 1.0 && APen.miterLimit() == 2.0 && !APen.isCosmetic() &&
           brosse.style() == Qt::SolidPattern && brosse.color() == ACouleur && brosse.transform().isIdentity();
}

QColor VersQColorARGB(TCouleurARGB C)
{
    return QColor::fromRgba(QRgb(C));
}

QBrush VersQBrushGP(const TBrosseGP& B)
{
    if (!B.EstHachuree())
        return QBrush(VersQColorARGB(B.Couleur));
    return QBrush(TextureHachure(B.Hachure, VersQColorARGB(B.CouleurHachure), VersQColorARGB(B.Couleur)));
}

QPen VersQPenGP(const TPlumeGP& P)
{
    QPen pen(VersQColorARGB(P.Couleur));
    pen.setWidthF(P.Largeur > 0 ? P.Largeur : 1.0);   // a zero width is the thinnest line
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    // Dash lengths are in pen widths.
    switch (P.Style) {
    case TypeDashStyleGP::Dash: pen.setDashPattern({3, 1}); break;
    case TypeDashStyleGP::Dot: pen.setDashPattern({1, 1}); break;
    case TypeDashStyleGP::DashDot: pen.setDashPattern({3, 1, 1, 1}); break;
    case TypeDashStyleGP::DashDotDot: pen.setDashPattern({3, 1, 1, 1, 1, 1}); break;
    default: break;
    }
    return pen;
}

QRectF VersQRectF(const TRectGP& R)
{
    return QRectF(R.X, R.Y, R.Width, R.Height);
}

// Angles turn clockwise from the x axis with y downwards; Qt's turn the other way.
QPainterPath VersQPainterPath(const TCheminGP& AChemin)
{
    QPainterPath chemin;
    chemin.setFillRule(Qt::OddEvenFill);
    bool figure = false;
    auto joindre = [&](const QPointF& p) {
        if (figure)
            chemin.lineTo(p);
        else
            chemin.moveTo(p);
        figure = true;
    };
    for (const TElementCheminGP& e : AChemin.Elements()) {
        switch (e.Type) {
        case TElementCheminGP::Genre::Lines:
        case TElementCheminGP::Genre::Line:
            for (const TPoint& p : e.Points)
                joindre(QPointF(p.X, p.Y));
            break;
        case TElementCheminGP::Genre::Arc: {
            const QRectF r = VersQRectF(e.Rect);
            if (figure) {
                QPainterPath debut;
                debut.arcMoveTo(r, -e.Debut);
                chemin.lineTo(debut.currentPosition());
            } else {
                chemin.arcMoveTo(r, -e.Debut);
                figure = true;
            }
            chemin.arcTo(r, -e.Debut, -e.Balayage);
            break;
        }
        case TElementCheminGP::Genre::Polygon:
            if (e.Points.empty())
                break;
            chemin.moveTo(e.Points.front().X, e.Points.front().Y);
            for (size_t i = 1; i < e.Points.size(); ++i)
                chemin.lineTo(e.Points[i].X, e.Points[i].Y);
            chemin.closeSubpath();
            figure = false;
            break;
        case TElementCheminGP::Genre::Ellipse:
            chemin.addEllipse(VersQRectF(e.Rect));
            figure = false;
            break;
        case TElementCheminGP::Genre::Pie: {
            const QRectF r = VersQRectF(e.Rect);
            chemin.moveTo(r.center());
            chemin.arcTo(r, -e.Debut, -e.Balayage);
            chemin.closeSubpath();
            figure = false;
            break;
        }
        case TElementCheminGP::Genre::Rectangle:
            chemin.addRect(VersQRectF(e.Rect));
            figure = false;
            break;
        case TElementCheminGP::Genre::Close:
            if (figure)
                chemin.closeSubpath();
            figure = false;
            break;
        }
    }
    return chemin;
}

// Without the half-pixel offset, pixel centres sit on whole coordinates: move the drawing
// by half a pixel so that Qt's pixel squares match.
void AppliquerReglagesGP(QPainter& P, const TReglagesGP& R)
{
    P.setRenderHint(QPainter::Antialiasing, R.EstAntiCrenele());
    if (!R.EstDecaleDemiPixel()) {
        P.translate(0.5, 0.5);
        P.setBrushOrigin(QPointF(-0.5, -0.5));
    } else {
        P.setBrushOrigin(QPointF(0, 0));
    }
}

} // namespace

QImage ImageTransparente(int32_t AWidth, int32_t AHeight)
{
    QImage image(std::max(0, AWidth), std::max(0, AHeight), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

TPainterCanvas::TPainterCanvas(QPaintDevice* ADevice)
    : FPainterPropre(std::make_unique<QPainter>(ADevice)), FPainter(FPainterPropre.get()),
      FSurface{0, 0, ADevice ? ADevice->width() : 0, ADevice ? ADevice->height() : 0}
{
}

TPainterCanvas::TPainterCanvas(QPainter& APainter, const TRect& ASurface, bool ARendre)
    : FPainter(&APainter), FRendre(ARendre), FSurface(ASurface), FClipInitialActif(APainter.hasClipping()),
      FClipInitial(APainter.hasClipping() ? APainter.clipRegion() : QRegion())
{
    if (FRendre)
        FPainter->save();
}

TPainterCanvas::~TPainterCanvas()
{
    if (FRendre)
        FPainter->restore();
}

void TPainterCanvas::Preparer(bool AAntiCrenele)
{
    AvantTrace();
    if (FClipApplique != ClipGeneration()) {
        if (FClipInitialActif)
            FPainter->setClipRegion(FClipInitial);
        if (Clip())
            FPainter->setClipRect(VersQRect(*Clip()), FClipInitialActif ? Qt::IntersectClip : Qt::ReplaceClip);
        else if (!FClipInitialActif)
            FPainter->setClipping(false);
        FClipApplique = ClipGeneration();
    }
    // Each setting, even unchanged, makes the engine recompute its state: only changes are set.
    const QPainter::RenderHints conseils = FPainter->renderHints();
    if (conseils.testFlag(QPainter::Antialiasing) != AAntiCrenele || !conseils.testFlag(QPainter::SmoothPixmapTransform)) {
        FPainter->setRenderHint(QPainter::Antialiasing, AAntiCrenele);
        FPainter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    }
    FPainter->setOpacity(1.0);
    if (FPainter->brushOrigin() != QPoint(0, 0))
        FPainter->setBrushOrigin(0, 0);
}

void TPainterCanvas::FillRect(const TRect& ARect)
{
    if (ARect.IsEmpty())
        return;
    Preparer(false);
    FPainter->fillRect(VersQRect(ARect), VersQBrush(Brush));
}

void TPainterCanvas::FrameRect(const TRect& ARect)
{
    if (ARect.IsEmpty())
        return;
    Preparer(false);
    const QBrush b = VersQBrush(Brush);
    const TRect& r = ARect;
    FPainter->fillRect(QRect(r.Left, r.Top, r.Width(), 1), b);
    FPainter->fillRect(QRect(r.Left, r.Bottom - 1, r.Width(), 1), b);
    FPainter->fillRect(QRect(r.Left, r.Top + 1, 1, r.Height() - 2), b);
    FPainter->fillRect(QRect(r.Right - 1, r.Top + 1, 1, r.Height() - 2), b);
}

// Filled shapes: plain drawing with the canvas's pen and brush.
void TPainterCanvas::PreparerForme()
{
    Preparer(false);
    FPainter->setPen(VersQPen(Pen));
    FPainter->setBrush(VersQBrush(Brush));
}

// An inside-frame pen keeps its whole width within the rectangle.
QRect TPainterCanvas::ContourSelonCrayon(const TRect& ARect) const
{
    const int32_t retrait = Pen.Style == TPenStyle::psInsideFrame ? Pen.Width / 2 : 0;
    return VersQRectContour(ARect, retrait);
}

void TPainterCanvas::Rectangle(const TRect& ARect)
{
    if (ARect.IsEmpty())
        return;
    // A framed solid box at pixel scale, the most common shape: four edges and an inside filled
    // give the same pixels as the stroker (a box starting left of the picture keeps its corner
    // pixel, which the clipped stroker drops), at a fraction of its cost.
    if ((Pen.Style == TPenStyle::psSolid || Pen.Style == TPenStyle::psInsideFrame) && Pen.Width <= 1 &&
        Pen.Color != clNone && (Brush.Style == TBrushStyle::bsSolid || Brush.Style == TBrushStyle::bsClear) &&
        ARect.Width() >= 3 && ARect.Height() >= 3 && FPainter->deviceTransform().type() <= QTransform::TxTranslate &&
        FPainter->compositionMode() == QPainter::CompositionMode_SourceOver) {
        Preparer(false);
        const TRect& r = ARect;
        if (Brush.Style == TBrushStyle::bsSolid && Brush.Color != clNone)
            FPainter->fillRect(QRect(r.Left + 1, r.Top + 1, r.Width() - 2, r.Height() - 2), VersQColor(Brush.Color));
        const QColor trait = VersQColor(Pen.Color);
        FPainter->fillRect(QRect(r.Left, r.Top, r.Width(), 1), trait);
        FPainter->fillRect(QRect(r.Left, r.Bottom - 1, r.Width(), 1), trait);
        FPainter->fillRect(QRect(r.Left, r.Top + 1, 1, r.Height() - 2), trait);
        FPainter->fillRect(QRect(r.Right - 1, r.Top + 1, 1, r.Height() - 2), trait);
        return;
    }
    PreparerForme();
    FPainter->drawRect(ContourSelonCrayon(ARect));
}

void TPainterCanvas::Ellipse(const TRect& ARect)
{
    if (ARect.IsEmpty())
        return;
    PreparerForme();
    FPainter->drawEllipse(ContourSelonCrayon(ARect));
}

void TPainterCanvas::Polygon(const TPointArr& APoints)
{
    if (APoints.size() < 2)
        return;
    PreparerForme();
    FPainter->drawPolygon(VersQPolygon(APoints));
}

void TPainterCanvas::Polyline(const TPointArr& APoints)
{
    if (APoints.size() < 2)
        return;
    Preparer(false);
    FPainter->setPen(VersQPen(Pen));
    FPainter->drawPolyline(VersQPolygon(APoints));
}

void TPainterCanvas::Line(TPoint ADe, TPoint AA)
{
    Preparer(false);
    // Straight one-pixel lines are most of a grid's lines: a filled run gives the stroker's pixels
    // (flat cap, end point left out) at a twentieth of its cost. A single point stays with the
    // stroker, which draws one pixel for it.
    if ((ADe.X == AA.X) != (ADe.Y == AA.Y) && (Pen.Style == TPenStyle::psSolid || Pen.Style == TPenStyle::psInsideFrame) &&
        Pen.Width <= 1 && Pen.Color != clNone && FPainter->deviceTransform().type() <= QTransform::TxTranslate &&
        FPainter->compositionMode() == QPainter::CompositionMode_SourceOver) {
        // The stroker leaves out the right or bottom end whichever way the line runs.
        const QRect trait = ADe.Y == AA.Y ? QRect(std::min(ADe.X, AA.X), ADe.Y, std::abs(AA.X - ADe.X), 1)
                                          : QRect(ADe.X, std::min(ADe.Y, AA.Y), 1, std::abs(AA.Y - ADe.Y));
        FPainter->fillRect(trait, VersQColor(Pen.Color));
        return;
    }
    FPainter->setPen(VersQPen(Pen));
    FPainter->drawLine(ADe.X, ADe.Y, AA.X, AA.Y);
}

namespace {
TFiltreTextes GFiltreTextes = nullptr;
} // namespace

TFiltreTextes DefinirFiltreTextes(TFiltreTextes AFiltre)
{
    return std::exchange(GFiltreTextes, AFiltre);
}

void TPainterCanvas::PreparerTexte()
{
    Preparer(false);
    // under a filter the letters are drawn in their very colour, which the check then reads
    const bool lisse = GFiltreTextes == nullptr;
    if (FPainter->testRenderHint(QPainter::TextAntialiasing) != lisse)
        FPainter->setRenderHint(QPainter::TextAntialiasing, lisse);
}

void TPainterCanvas::TexteA(int32_t AX, int32_t AY, const QString& ATexte, const TRect* AFond)
{
    PreparerTexte();
    const bool lisse = GFiltreTextes == nullptr;
    TMesuresPolice* mesures = MesuresPolice(Font);
    // The kept font and metrics are read in place; only a canvas without kept measures makes its own.
    std::optional<QFont> policePropre;
    std::optional<QFontMetrics> fmPropre;
    if (!mesures) {
        policePropre.emplace(ConstruirePolice(Font));
        fmPropre.emplace(*policePropre);
    }
    const QFont& police = mesures ? mesures->Police() : *policePropre;
    const QFontMetrics& fm = mesures ? mesures->Metriques() : *fmPropre;
    const bool opaque = GetBkMode() == TBkMode::OPAQUE && Brush.Style == TBrushStyle::bsSolid;
    // Without a clip of its own or a rotation the text needs no saved state (a save copies the
    // whole engine state, on the heap): every primitive sets the pen and font it draws with.
    const bool etatPropre = AFond || Font.Orientation != 0;
    QPoint origine(AX, AY);
    if (etatPropre) {
        FPainter->save();
        if (AFond) {
            FPainter->setClipRect(VersQRect(*AFond), FPainter->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
            if (opaque)
                FPainter->fillRect(VersQRect(*AFond), VersQColor(Brush.Color));
        }
        FPainter->translate(AX, AY);
        if (Font.Orientation != 0)
            FPainter->rotate(-Font.Orientation / 10.0);
        origine = QPoint(0, 0);
    }
    if (opaque && !AFond)
        FPainter->fillRect(QRect(origine.x(), origine.y(), mesures ? mesures->Etendue(ATexte).cx : fm.horizontalAdvance(ATexte),
                                 fm.height()),
                           VersQColor(Brush.Color));
    if (GFiltreTextes && !GFiltreTextes(Font)) {
        if (etatPropre)
            FPainter->restore();
        return;
    }
    const QColor couleurTexte = VersQColor(Font.Color);
    if (!EstPinceauDeCouleur(FPainter->pen(), couleurTexte))
        FPainter->setPen(couleurTexte);
    // A kept line is drawn as shaped the first time; the painter's own drawing shapes the text
    // again and looks the font up again at each call.
    if (FDpiPeripherique < 0)
        FDpiPeripherique = FPainter->device()->logicalDpiY();
    const TLigneGardee* ligne = mesures && lisse ? mesures->Ligne(ATexte, FDpiPeripherique, FPainter->layoutDirection()) : nullptr;
    if (!lisse) {
        QFont nette = police;
        nette.setStyleStrategy(QFont::NoAntialias);
        FPainter->setFont(nette);
        FPainter->drawText(origine + QPoint(0, fm.ascent()), ATexte);
    } else if (ligne) {
        ligne->Disposition.draw(FPainter, QPointF(origine.x(), origine.y() + ligne->DecalageHaut));
    } else {
        FPainter->setFont(police);
        FPainter->drawText(origine + QPoint(0, fm.ascent()), ATexte);
    }
    if (etatPropre)
        FPainter->restore();
}

bool TPainterCanvas::EncreDans(int32_t AX, int32_t AY, const QString& ATexte, const TRect& AZone)
{
    // only what TexteA draws from a kept line: smoothed, level, on a painter that only moves it by
    // whole pixels, without a ground of its own
    const QTransform& t = FPainter->deviceTransform();
    if (GFiltreTextes || Font.Orientation != 0 || (GetBkMode() == TBkMode::OPAQUE && Brush.Style == TBrushStyle::bsSolid) ||
        t.type() > QTransform::TxTranslate || t.dx() != std::floor(t.dx()) || t.dy() != std::floor(t.dy()))
        return false;
    TMesuresPolice* mesures = MesuresPolice(Font);
    if (!mesures) return false;
    if (FDpiPeripherique < 0) FDpiPeripherique = FPainter->device()->logicalDpiY();
    const TLigneGardee* ligne = mesures->Ligne(ATexte, FDpiPeripherique, FPainter->layoutDirection());
    // a line drawn again is worth its ink's search
    if (!ligne || !std::exchange(ligne->EncreDemandee, true)) return false;
    const std::optional<QRect>& encre = EncreLigne(*ligne);
    if (!encre) return false;
    if (encre->isEmpty()) return true;
    const QRect e = encre->translated(AX, AY);
    return e.left() >= AZone.Left && e.top() >= AZone.Top && e.right() < AZone.Right && e.bottom() < AZone.Bottom;
}

void TPainterCanvas::TextOut(int32_t AX, int32_t AY, const QString& ATexte)
{
    TexteA(AX, AY, ATexte, nullptr);
}

void TPainterCanvas::TextRect(const TRect& ARect, int32_t AX, int32_t AY, const QString& ATexte)
{
    TexteA(AX, AY, ATexte, &ARect);
}

void TPainterCanvas::Draw(int32_t AX, int32_t AY, const TGraphic& AGraphic)
{
    if (AGraphic.Empty())
        return;
    Preparer(false);
    FPainter->drawImage(QPoint(AX, AY), AGraphic.Image());
}

void TPainterCanvas::StretchDraw(const TRect& ARect, const TGraphic& AGraphic)
{
    if (AGraphic.Empty() || ARect.IsEmpty())
        return;
    Preparer(false);
    FPainter->drawImage(VersQRect(ARect), AGraphic.Image());
}

void TPainterCanvas::AlphaBlend(const TRect& ARect, const TGraphic& AGraphic, uint8_t AOpacite)
{
    if (AGraphic.Empty() || ARect.IsEmpty())
        return;
    Preparer(false);
    FPainter->setOpacity(AOpacite / 255.0);
    FPainter->drawImage(VersQRect(ARect), AGraphic.Image());
    FPainter->setOpacity(1.0);
}

void TPainterCanvas::FillPathGP(const TReglagesGP& AReglages, const TBrosseGP& ABrosse, const TCheminGP& AChemin)
{
    if (AChemin.EstVide())
        return;
    Preparer(false);
    FPainter->save();
    AppliquerReglagesGP(*FPainter, AReglages);
    FPainter->fillPath(VersQPainterPath(AChemin), VersQBrushGP(ABrosse));
    FPainter->restore();
}

void TPainterCanvas::DrawPathGP(const TReglagesGP& AReglages, const TPlumeGP& APlume, const TCheminGP& AChemin)
{
    if (AChemin.EstVide())
        return;
    Preparer(false);
    FPainter->save();
    AppliquerReglagesGP(*FPainter, AReglages);
    FPainter->strokePath(VersQPainterPath(AChemin), VersQPenGP(APlume));
    FPainter->restore();
}
