// The paint pipeline: the whole grid painted into its off-screen picture (lines by region,
// every visible cell through the cell painter, the creation row's caption, titles, marks and
// controls), then copied to the window with the overlay drawn over it. Qt paints a widget only
// inside its paint event, so what the grid "draws on the window" goes to the overlay picture
// and asks for an update.
#include "CommunProduits/Affichage/listsupport/GrilleListe.h"

#include "CommunProduits/Affichage/drawing/DessinTexte.h"
#include "CommunProduits/Affichage/drawing/Draw6Etats.h"
#include "CommunProduits/Affichage/drawing/GraphicsGP.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/Marques.h"
#include "CommunProduits/Affichage/drawing/PainterCanvas.h"
#include "CommunProduits/Affichage/drawing/UtilitairesCouleur.h"
#include "CommunProduits/Affichage/listsupport/DrawControl.h"
#include "application/ApplicationVelloriaVcl.h"
#include "core/Exception.h"
#include "core/containers/ReserveBlocs.h"
#include "core/text/UtilitairesChaines.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScopeGuard>
#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Largest width or height of a picture in logical pixels. PreparerImage clamps to it before it
// applies the screen ratio, so the side in device pixels can be larger.
constexpr int32_t TailleImageMax = 65535;
// Opacities run from 0 to 255: 30 lets about 12% of the veil's colour through.
constexpr uint8_t OpaciteColonneEnValeur = 30;
// About 31% of the grey, laid over the whole grid when it is disabled.
constexpr uint8_t OpaciteGrisage = 80;

// The highlighted column's veil, lightened just enough for a selected row's text to read under it.
uint8_t OpaciteLisibleSous(TColor AFond, TColor ATexte, TColor AVoile)
{
    const TColor f = ColorToRGB(AFond), t = ColorToRGB(ATexte), v = ColorToRGB(AVoile);
    const auto voile = [&](TColor C, int32_t AOpacite) {
        // Integer blend, truncated towards zero. With A = 200, B = 100 and an opacity of 30, the
        // step is -3000 / 255 = -11, which gives 189.
        const auto m = [&](int32_t A, int32_t B) { return uint8_t(A + (B - A) * AOpacite / 255); };
        return RGB(m(GetRValue(C), GetRValue(v)), m(GetGValue(C), GetGValue(v)), m(GetBValue(C), GetBValue(v)));
    };
    // A pair already under 4.5 without any veil gains nothing from a lighter one, so the full
    // opacity stays. A pair between 4.5 and 4.6 can take the loop below down to 0, which means no
    // veil at all.
    if (RapportContraste(f, t) < 4.5) return OpaciteColonneEnValeur;
    int32_t o = OpaciteColonneEnValeur;
    // a little above 4.5: the canvas's blend rounds otherwise than this sum
    while (o > 0 && RapportContraste(voile(f, o), voile(t, o)) < 4.6) --o;
    return uint8_t(o);
}

QColor VersQColor(TColor ACouleur)
{
    // A TColor holds red in its low byte and blue in its third: 0x00FF8040 gives red 64, green
    // 128, blue 255. Passing the number straight to QColor would swap red and blue.
    const uint32_t c = uint32_t(ColorToRGB(ACouleur));
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// A list's pictures are drawn on the pictures' kept blocks: a new list's first paint then draws on
// memory already mapped, where fresh pictures of a few MB each are mapped page by page.
void RendreMemoireImage(void* ABloc)
{
    // Qt calls this once the last QImage sharing the bytes is gone. The pointer is the QByteArray
    // that NouvelleImage released, so it is owned again here and its object is deleted even if
    // giving back the block throws.
    const std::unique_ptr<QByteArray> bloc(static_cast<QByteArray*>(ABloc));
    ReserveBlocs::Rendre(*bloc, ReserveBlocs::Genre::Images);
}

// The picture comes back with undefined bytes on both paths, so the caller has to fill it or write
// every pixel. The row size assumes four bytes per pixel: only 32-bit formats may be asked for.
QImage NouvelleImage(int32_t ALargeur, int32_t AHauteur, QImage::Format AFormat)
{
    constexpr qsizetype TailleMax = qsizetype(64) << 20;
    // The cast to qsizetype comes before the products because they can pass 32 bits: 65535 x 65535
    // pixels make about 17 billion bytes. A 1920 x 1080 picture takes 7680 x 1080 = 8294400 bytes,
    // well under the 64 MiB ceiling.
    const qsizetype ligne = qsizetype(ALargeur) * 4, taille = ligne * AHauteur;
    if (taille < ReserveBlocs::TailleMin || taille > TailleMax)
        return QImage(ALargeur, AHauteur, AFormat);
    auto bloc = std::make_unique<QByteArray>(ReserveBlocs::Prendre(taille, 0, 0, ReserveBlocs::Genre::Images));
    uchar* const octets = reinterpret_cast<uchar*>(bloc->data());
    // From here the image owns the array through its cleanup function. The bytes must stay where
    // they are while any copy of the image shares them, which is why the array itself is kept on
    // the heap.
    return QImage(octets, ALargeur, AHauteur, ligne, AFormat, RendreMemoireImage, bloc.release());
}

// Right and bottom edges are exclusive: with a clip ending at 100, a cell starting at 100 is not
// visible. An empty or inverted rectangle never is, even inside the clip.
bool Visible(const TCanvas& ACanvas, const TRect& ARect)
{
    const TRect c = ACanvas.ClipRect();
    return ARect.Left < c.Right && ARect.Right > c.Left && ARect.Top < c.Bottom && ARect.Bottom > c.Top
           && ARect.Right > ARect.Left && ARect.Bottom > ARect.Top;
}

}   // namespace

// ---------------------------------------------------------------- the control's paint

void TVelloriaListe::paintEvent(QPaintEvent*)
{
    const qreal ratio = devicePixelRatioF();
    // The width is compared with "less than" because PeindreGrille makes the picture as wide as
    // the columns when they pass the zone. Sizes are rounded up as in PreparerImage: 301 at a
    // ratio of 1.5 gives 452.
    const bool tailleChangee = FImage.isNull() || FImage.devicePixelRatio() != ratio
                               || FImage.width() < int(std::ceil(width() * ratio))
                               || FImage.height() != int(std::ceil(std::min(height(), TailleImageMax) * ratio));
    if (!FImageAJour || tailleChangee) {
        // An exception stops here: Qt's event dispatch is no place for it.
        try {
            Peindre();
        } catch (const std::exception& e) {
            const QString message = TexteException(e);
            if (!message.isEmpty()) AfficherMessageApplication(message);
        } catch (...) {
            AfficherMessageApplication(QStringLiteral("Erreur inconnue pendant la peinture de la liste"));
        }
        // Set after a failure too. Otherwise each paint event would run the failing paint again
        // and show its message again, although nothing had changed.
        FImageAJour = true;
    }
    // The painter on the widget opens only now, since Peindre may have replaced both pictures. A
    // picture wider than the widget is simply cut at its edge.
    QPainter p(this);
    p.drawImage(QPoint(0, 0), FImage);
    // an overlay nothing was drawn on is clear: blending it changes no pixel
    if ((FSurvolAffiche || !FCadreRecherche.IsEmpty()) && FEtatSurcouche == TEtatSurcouche::Dessinee)
        p.drawImage(QPoint(0, 0), FImageSurcouche);
}

// Clearing a new overlay is put off until someone reads it here or draws on it. The object is
// const for callers, but the first read may have to fill the picture, as its undefined bytes must
// not be seen.
const QImage& TVelloriaListe::ImageSurcouche() const
{
    if (FEtatSurcouche == TEtatSurcouche::Indefinie && !FImageSurcouche.isNull()) {
        const_cast<QImage&>(FImageSurcouche).fill(Qt::transparent);
        FEtatSurcouche = TEtatSurcouche::Claire;
    }
    return FImageSurcouche;
}

// The next drawing on the overlay's canvas marks it drawn, clearing a new overlay's bytes first.
void TVelloriaListe::SurveillerSurcouche()
{
    // The cast relies on PreparerImage, which creates this canvas as a TPainterCanvas.
    auto* canvas = static_cast<TPainterCanvas*>(FCanvasSurcouche.get());
    if (!canvas) return;
    canvas->DefinirAvantProchainTrace([this] {
        // An overlay that ImageSurcouche or EffacerSurcoucheDessinee has already cleared is in the
        // state Claire, and is not filled a second time.
        if (FEtatSurcouche == TEtatSurcouche::Indefinie) FImageSurcouche.fill(Qt::transparent);
        FEtatSurcouche = TEtatSurcouche::Dessinee;
    });
}

// In the two other states there is nothing to erase and the watch set by SurveillerSurcouche is
// still waiting. After a drawing it has been used up, so it is set again here: without that, the
// next drawing would leave the state at Claire and paintEvent would not show the overlay.
void TVelloriaListe::EffacerSurcoucheDessinee()
{
    if (FEtatSurcouche != TEtatSurcouche::Dessinee) return;
    if (!FImageSurcouche.isNull()) FImageSurcouche.fill(Qt::transparent);
    FEtatSurcouche = TEtatSurcouche::Claire;
    SurveillerSurcouche();
}

void TVelloriaListe::resizeEvent(QResizeEvent* AEvent)
{
    QWidget::resizeEvent(AEvent);
    InvaliderListe();
}

void TVelloriaListe::changeEvent(QEvent* AEvent)
{
    QWidget::changeEvent(AEvent);
    // The painted picture depends on these: a disabled grid, for one, gets a grey veil and another
    // caption colour.
    if (AEvent->type() == QEvent::EnabledChange || AEvent->type() == QEvent::FontChange
        || AEvent->type() == QEvent::PaletteChange)
        InvaliderListe();
}

// The step event is raised with 0 before the grid, 1 inside PeindreGrille once the picture is
// ready, and 2 at the end. The answer to steps 0 and 1 can skip the drawing that follows; the
// answer to step 2 is not read.
void TVelloriaListe::Peindre()
{
    ReinitialiserSurvol();
    bool autoriser = true;
    if (OnEtapePeinture) OnEtapePeinture(this, 0, autoriser);
    if (autoriser) PeindreGrille();
    FOwner->PeindreEntetesTableur();
    autoriser = true;
    if (OnEtapePeinture) OnEtapePeinture(this, 2, autoriser);
    // The whole new picture is shown right after: a repaint asked for now would copy it twice.
    FImageMontreeEnSuite = true;
    // The guard lowers the flag even if RestaurerEcran throws; left raised, it would go on
    // announcing a copy to the window that is not coming.
    const auto fin = qScopeGuard([this] { FImageMontreeEnSuite = false; });
    RestaurerEcran();
}

// Does nothing if the grid is already being painted. The picture is marked up to date before
// repaint(), which calls paintEvent at once: that call then only copies it. An exception from
// Peindre goes to the caller here and leaves the mark as it was.
void TVelloriaListe::RepeindreSynchrone()
{
    if (FEnPeinture) return;
    Peindre();
    FImageAJour = true;
    repaint();
}

// Whether the lines, the cells' grounds and the fills past the last column and row write every
// pixel of the picture, each cell's ground being filled anyway: one-pixel solid lines in real
// colours on whole pixels, columns ending within the zone and its last line, and none of the layouts that leave a line out
// (the check column, the creation row, a break between columns) or a step drawn between the fill
// and the grid.
bool TVelloriaListe::GrilleCouvreImage(const TInfoDessinListe& AInfo, int32_t AFinColonnes) const
{
    // FFondImpose is raised by PeindreGrille when it paints again after an exception, so that the
    // second pass always starts on a filled ground.
    if (FFondImpose || AInfo.LargeurLigneV > 1 || AInfo.LargeurLigneH > 1 || AFinColonnes > AInfo.LimiteX) return false;
    // At a ratio of 1.5, a one-pixel line ends in the middle of a device pixel and would blend
    // with the old bytes under it.
    if (FImage.devicePixelRatio() != 1.0) return false;
    // A step handler can refuse step 1, and then nothing at all would be drawn over the picture.
    if (OnEtapePeinture || FOkTOptions.Contient(TOkTOption::AvecCreation) || FDessin->FAvecColonneCoche) return false;
    const TCanvas& c = FDessin->GetCanvas();
    if (c.Pen.Style != TPenStyle::psSolid && c.Pen.Style != TPenStyle::psInsideFrame) return false;
    for (const TColor couleur : {FDessin->FCouleurLignesFixes, FFixedColor, FDessin->FCouleurLignes, FCouleur})
        if (couleur == clNone) return false;
    // The cell of a column that breaks the list is narrowed to leave a gap between its two lines,
    // and only the ground shows in that gap.
    for (int32_t i = 0; i < FColonnesAffichees.Count(); ++i)
        if (FColonnesAffichees[i]->IsListBreaker()) return false;
    return true;
}

// Makes the picture and the overlay fit the size, or reuses them when size and ratio are
// unchanged. The ground is filled unless AGrille is given and GrilleCouvreImage vouches for every
// pixel; FFondOmis records that choice for PeindreGrille's error path. Without AGrille the ground
// is always filled.
void TVelloriaListe::PreparerImage(int32_t ALargeur, int32_t AHauteur, const TInfoDessinListe* AGrille)
{
    ALargeur = std::clamp(ALargeur, 1, TailleImageMax);
    AHauteur = std::clamp(AHauteur, 1, TailleImageMax);
    const qreal ratio = std::max<qreal>(devicePixelRatioF(), 1.0);
    const int32_t l = int32_t(std::ceil(ALargeur * ratio)), h = int32_t(std::ceil(AHauteur * ratio));
    if (FImage.isNull() || FImage.width() != l || FImage.height() != h || FImage.devicePixelRatio() != ratio) {
        TCanvas* ancienneSurcouche = FCanvasSurcouche.get();
        // Tells whether the window's canvas is unset or is this grid's own overlay. Only then is
        // it moved to the new overlay below; a canvas set from elsewhere stays. It has to be
        // worked out before the old canvas is destroyed.
        const bool surcouchePropre = FCanvasFenetre == nullptr || FCanvasFenetre == ancienneSurcouche;
        // The painters end before their pictures go.
        if (FDessin->CanvasImage() == FCanvasImage.get()) FDessin->SetCanvasImage(nullptr);
        FCanvasImage.reset();
        FCanvasSurcouche.reset();
        // the former pictures go first: their memory may serve the new ones
        FImage = QImage();
        FImageSurcouche = QImage();
        // The grid's picture starts opaque and everything is drawn over it: without an alpha
        // channel it is copied to the window as it is, not blended pixel by pixel. Drawing on it
        // gives the same pixels, the painter treating both 32-bit forms alike.
        FImage = NouvelleImage(l, h, QImage::Format_RGB32);
        FImage.setDevicePixelRatio(ratio);
        FImageSurcouche = NouvelleImage(l, h, QImage::Format_ARGB32_Premultiplied);
        FImageSurcouche.setDevicePixelRatio(ratio);
        FEtatSurcouche = TEtatSurcouche::Indefinie;
        FSurvolAffiche = false;
        FCanvasImage = std::make_unique<TPainterCanvas>(&FImage);
        FCanvasSurcouche = std::make_unique<TPainterCanvas>(&FImageSurcouche);
        // The watch belongs to a canvas, so each new overlay canvas needs its own before anything
        // draws on it.
        SurveillerSurcouche();
        if (surcouchePropre) FCanvasFenetre = FCanvasSurcouche.get();
        FDessin->SetCanvasImage(FCanvasImage.get());
        // The grid's own controls draw on the new canvases.
        for (TDrawControl* c : FControlesDessines)
            if (c->Liste() == this) c->SetCanvas(FCanvasImage.get(), FCanvasFenetre);
        // a new picture holds its block's old bytes
        FFondOmis = AGrille && GrilleCouvreImage(*AGrille, ALargeur);
        if (!FFondOmis) FImage.fill(VersQColor(FDessin->FCouleurFond));
        return;
    }
    FDessin->SetCanvasImage(FCanvasImage.get());
    TCanvas& c = *FCanvasImage;
    // A clip left by earlier drawing would keep the fill, and then the cells, inside its bounds.
    c.SelectClipRect(std::nullopt);
    FFondOmis = AGrille && GrilleCouvreImage(*AGrille, ALargeur);
    if (FFondOmis) return;
    c.Brush.Style = TBrushStyle::bsSolid;
    c.Brush.Color = FDessin->FCouleurFond;
    c.FillRect(Rect(0, 0, ALargeur, AHauteur));
}

// ---------------------------------------------------------------- the whole paint

void TVelloriaListe::PeindreGrille()
{
    if (FDansEvenementOwner) return;
    // Counts the paints started while another was running; FinPeinture sets it back to zero.
    if (FEnPeinture) ++FPeinturesImbriquees;
    FEnPeinture = true;
    bool zonesFixes = false;
    try {
        FDessin->DebutPeinture();
        QString recherche;
        // The quick-search text is put in capitals, stripped of accents and cut at spaces. "ab
        // cd" gives AB and CD: the doubled space makes no empty word. With no search, the words of
        // an earlier one are removed.
        if (FOwner->TexteRechercheRapide(recherche))
            FDessin->SetMotsRecherche(SupprimerAccents(recherche.toUpper()).split(QLatin1Char(' '), Qt::SkipEmptyParts));
        else
            FDessin->SetMotsRecherche({});

        const TPoint origine = [&] {
            const QPoint p = mapToGlobal(QPoint(0, 0));
            return TPoint{p.x(), p.y()};
        }();
        // Controls that live in cells are switched off first and come back on only with their
        // cell. Those whose cell is not drawn stay off, and the loop after the cells passes over
        // them.
        for (qsizetype i = FControlesDessines.size() - 1; i >= 0; --i) {
            TDrawControl* c = FControlesDessines[i];
            c->SetPointReference(origine);
            // Enabled again when the cell painter draws its cell.
            if (c->Liste() == this && ZoneControle(c) == TypeDrawCtrlKind::dckInnerCells) c->SetEnabled(false);
        }

        FDessin->SetCanvasPeinture(nullptr);
        FOwner->RafraichirLibelles();

        TInfoDessinListe info;
        CalcDrawInfo(info);
        MesurerCaractere();
        const int32_t e = FinColonnes(info);
        // The measures come first, as the choice to omit the ground depends on the line widths in
        // info. The picture takes the larger of the zone and the columns' end: a zone of 800 with
        // columns ending at 950 makes a picture 950 wide.
        PreparerImage(std::max(info.LargeurZone, e), info.HauteurZone, &info);

        bool autoriser = true;
        if (OnEtapePeinture) OnEtapePeinture(this, 1, autoriser);
        // Every way out goes through FinPeinture, which lowers FEnPeinture; otherwise
        // RepeindreSynchrone would refuse to run from then on.
        if (!autoriser) {
            FinPeinture(false);
            return;
        }

        TCanvas& c = FDessin->GetCanvas();
        const TListOkTDrawState etatFixe{TOkTDrawState::gdFixed, TOkTDrawState::gdNotEditable};
        const bool fixesV = FOptions.Contient(TListOption::goFixedVertLine);
        const bool fixesH = FOptions.Contient(TListOption::goFixedHorzLine);
        // Four regions in turn: the fixed corner, the titles, the fixed columns and the scrolling
        // body, the last three starting from FTopLeft where they scroll. All lines come before the
        // cells, because a cell hides an unwanted line by spreading its ground over it.
        DessinerLignes(info, fixesV, fixesH, 0, 0, 0, 0, info.LimiteFixeX, info.LimiteFixeY,
                       FDessin->FCouleurLignesFixes, FFixedColor);
        DessinerLignes(info, fixesV, fixesH, FTopLeft.X, 0, info.LimiteFixeX, 0, e, info.LimiteFixeY,
                       FDessin->FCouleurLignesFixes, FFixedColor);
        DessinerLignes(info, fixesV, fixesH, 0, FTopLeft.Y, 0, info.LimiteFixeY, info.LimiteFixeX, info.FinGrilleY,
                       FDessin->FCouleurLignesFixes, FFixedColor);
        DessinerLignes(info, FOptions.Contient(TListOption::goVertLine), FOptions.Contient(TListOption::goHorzLine),
                       FTopLeft.X, FTopLeft.Y, info.LimiteFixeX, info.LimiteFixeY, e, info.FinGrilleY,
                       FDessin->FCouleurLignes, FCouleur);

        DessinerCellules(info, 0, 0, 0, 0, info.LimiteFixeX, info.LimiteFixeY, FFixedColor, etatFixe);
        DessinerCellules(info, FTopLeft.X, 0, info.LimiteFixeX, 0, info.LimiteX, info.LimiteFixeY2, FFixedColor,
                         etatFixe);
        DessinerCellules(info, 0, FTopLeft.Y, 0, info.LimiteFixeY, info.LimiteFixeX, info.FinGrilleY, FFixedColor,
                         etatFixe);
        DessinerCellules(info, FTopLeft.X, FTopLeft.Y, info.LimiteFixeX, info.LimiteFixeY, info.LimiteX,
                         info.FinGrilleY, FCouleur, TListOkTDrawState{});

        c.Brush.Style = TBrushStyle::bsSolid;
        c.Brush.Color = FDessin->FCouleurFond;
        // When the ground was omitted, these two fills are what writes the pixels right of the
        // last column and below the last row.
        if (e < info.LargeurZone) c.FillRect(Rect(e, 0, info.LargeurZone, info.FinGrilleY));
        if (info.FinGrilleY < info.HauteurZone) c.FillRect(Rect(0, info.FinGrilleY, info.LargeurZone, info.HauteurZone));

        const bool creation = FOkTOptions.Contient(TOkTOption::AvecCreation);
        if (creation && FFixedRows > 0 && (FColonneDebutLibelleCreation > 0 || FDessin->FAvecColonneCoche)) {
            const TRect ligne = BoxRect(info, 0, FFixedRows - 1, 0, FFixedRows - 1, false, false);
            c.Brush.Style = TBrushStyle::bsSolid;
            c.Brush.Color = FDessin->FCouleurFond;
            // Clears the part of the creation row to the left of the caption, stopping one line
            // width before it.
            const int32_t gauche = XDebutLibelleCreation(info) - info.LargeurLigneV;
            if (gauche > 0) c.FillRect(Rect(0, ligne.Top, gauche, ligne.Bottom));
        }

        // This line runs the full height of the widget, so it is drawn after the fill below the
        // last row, which would cover its lower end.
        if (const int32_t x0 = GetDebutZoneDefilante(); x0 > 0) {
            const int32_t x = FOwner->AvecCadre() ? x0 - 1 : x0;
            c.Pen.Color = FDessin->FCouleurLignes;
            c.Pen.Width = 1;
            c.MoveTo(x, 0);
            c.LineTo(x, height());
        }

        if (creation) DessinerLibelleCreation(info);
        c.Brush.Style = TBrushStyle::bsClear;

        for (TDrawControl* ctrl : FControlesDessines) {
            if (ctrl->Liste() != this || ZoneControle(ctrl) != TypeDrawCtrlKind::dckInnerCells || !ctrl->GetEnabled())
                continue;
            if (!isEnabled()) ctrl->SetActif(false);
            ctrl->MettreAJourEtat(false, FTailleCar);
        }

        if (FFixedRows == 0) {
            zonesFixes = true;
        } else if (FFixedRows == 1 && creation) {
            // The only fixed row is the creation row: no titles, marks or highlighted columns.
            FinPeinture(false);
            return;
        } else {
            zonesFixes = true;
            c.Pen.Width = 1;
            // The rule under the titles is drawn column by column, so that a column can do without
            // it. Each piece is longer by one line width on both sides and joins its neighbour
            // across the vertical line.
            const int32_t y = HauteurTitres(info);
            if (FColonnesAffichees.Count() > 0) {
                for (int32_t i = 0; i < FColCount && i < FColonnesAffichees.Count(); ++i) {
                    const TAbstractInfoColonne* col = FColonnesAffichees[i];
                    if (!EstColonneVisible(info, i) || !col->DrawTitleLine) continue;
                    TracerLigneSeparation(c, col->DisplayRect().Left - info.LargeurLigneV,
                                          col->DisplayRect().Right + info.LargeurLigneV, y);
                }
            } else {
                TracerLigneSeparation(c, 0, e, y);
            }
            // The creation row, when there is one, is the last fixed row, and the titles sit just
            // above it. With three fixed rows the arrows go on row 1 with a creation row and on
            // row 2 without.
            const int32_t ligneTitre = creation ? FFixedRows - 2 : FFixedRows - 1;
            for (int32_t niveau = 0; niveau < std::min(FOwner->NombreTris(), 2); ++niveau) {
                // Ranks count from 1, so rank 3 is column 2, and a rank of 0 or less means no
                // column to mark. At most two sort levels get an arrow, and only on a column that
                // is fixed or currently scrolled into view.
                const int32_t rang = FOwner->RangCurseurTri(niveau);
                const int32_t col = rang - 1;
                if (rang <= 0 || col >= FColCount) continue;
                if (col < FFixedCols || (col >= FTopLeft.X && col <= info.DerniereColonneVisible))
                    DessinerFlecheTri(niveau, BoxRect(info, col, ligneTitre, col, ligneTitre, false, false));
            }
        }

        if (zonesFixes) {
            DessinerMarquesSelection();
            for (int32_t i = 0; i < FColCount && i < FColonnesAffichees.Count(); ++i) {
                const TAbstractInfoColonne* col = FColonnesAffichees[i];
                // The veil goes over cells already painted. Its opacity is worked out for white
                // text on the selection colour, so that selected rows stay readable under it.
                if (col->Highlighted && EstColonneVisible(info, i))
                    RemplirRectTransparent(c,
                                           OpaciteLisibleSous(FDessin->CouleurSelectionPeinture(), clWhite,
                                                              FDessin->GetCouleurCadre()),
                                           col->DisplayRect(), clNone, FDessin->GetCouleurCadre());
            }
        }
        FinPeinture(zonesFixes);
        // The grey comes last and so also covers what FinPeinture has added to the picture.
        if (!isEnabled() && FGrisageInactif)
            RemplirRectTransparent(c, OpaciteGrisage, Rect(0, 0, width(), height()), clNone, HtmlColor(0xC0C0C0));
    } catch (...) {
        // What the grid did not reach holds the block's old bytes: the paint again over the
        // ground, as far as it goes; its own end is the paint's end.
        if (std::exchange(FFondOmis, false) && !FFondImpose) {
            FFondImpose = true;
            const auto fin = qScopeGuard([this] { FFondImpose = false; });
            FEnPeinture = false;
            FPeinturesImbriquees = 0;
            PeindreGrille();
            throw;
        }
        FinPeinture(false);
        throw;
    }
}

// The paint flags are lowered first, so the focus frame and the fixed zones are drawn with the
// grid no longer marked as painting. AZonesFixes is false when the paint stopped early or has no
// titles to redraw.
void TVelloriaListe::FinPeinture(bool AZonesFixes)
{
    FEnPeinture = false;
    FPeinturesImbriquees = 0;
    DessinerCadreFocus();
    FDessin->GetCanvas().Brush.Color = FDessin->FCouleurFond;
    if (AZonesFixes) FOwner->RepeindreZonesFixes();
}

// ---------------------------------------------------------------- lines of a region

void TVelloriaListe::DessinerLignes(const TInfoDessinListe& AInfo, bool AVerticalesActives, bool AHorizontalesActives,
                                    int32_t ACol, int32_t ARow, int32_t ALeft, int32_t ATop, int32_t ARight,
                                    int32_t ABottom, TColor ACouleurActive, TColor ACouleurInactive)
{
    const int32_t lv = AInfo.LargeurLigneV, lh = AInfo.LargeurLigneH;
    if ((lv == 0 && lh == 0) || ALeft == ARight || ATop == ABottom) return;
    TCanvas& c = FDessin->GetCanvas();
    c.Pen.Width = lv;
    const int32_t demi = DemiLargeurSeparation();

    const auto verticales = [&] {
        if (lv == 0 || ACol >= FColCount) return;
        c.Pen.Color = AVerticalesActives ? ACouleurActive : ACouleurInactive;
        // Each line is centred on the gap after its column. From 0, with widths 50 and 30 and
        // one-pixel lines, x is 50 and then 50 + 30 + 1 = 81, and the second cell starts at 51.
        int32_t col = ACol;
        // In 64 bits: a column far wider than the screen ends past any 32-bit position.
        int64_t x = int64_t(ALeft) + GetColWidths(col) + lv / 2;
        while (x <= ARight) {
            const int32_t xl = int32_t(x);
            c.MoveTo(xl, ATop);
            c.LineTo(xl, ABottom);
            // A breaking column gets a second line further left. DessinerCellules narrows the cell
            // by the same distance, so the two must change together.
            if (const TAbstractInfoColonne* o = ColonneAffichee(col); o && o->IsListBreaker()) {
                c.MoveTo(xl - 2 * demi, ATop);
                c.LineTo(xl - 2 * demi, ABottom);
            }
            if (++col >= FColCount) break;
            x += int64_t(GetColWidths(col)) + lv;
        }
    };

    const auto horizontales = [&] {
        if (lh == 0 || ARow >= FRowCount) return;
        c.Pen.Color = AHorizontalesActives ? ACouleurActive : ACouleurInactive;
        // The segments are the same on every row: the region's columns that draw lines.
        struct TSegment
        {
            int32_t X1, X2;
        };
        std::vector<TSegment> segments;
        if (FColonnesAffichees.Count() > 0) {
            const int32_t fin = ACol < FFixedCols ? std::min(FFixedCols, FColCount) : FColCount;
            for (int32_t i = ACol; i < fin && i < FColonnesAffichees.Count(); ++i) {
                const TAbstractInfoColonne* o = FColonnesAffichees[i];
                const TRect& d = o->DisplayRect();
                // Columns are placed from left to right, so the first one starting past the region
                // ends the search.
                if (d.Left + 1 > ARight) break;
                if (d.Left + 1 < ALeft || !o->DrawLines || (i == 0 && FDessin->FAvecColonneCoche)) continue;
                segments.push_back({d.Left, o->IsListBreaker() ? d.Right - 2 * demi : d.Right});
            }
        } else {
            segments.push_back({ALeft, ARight});
        }
        // Leading hidden rows are skipped so that the first line falls under a visible row. The
        // bound keeps r on a real row even if all are hidden.
        int32_t r = ARow;
        while (r < FRowCount - 1 && GetRowHeights(r) == 0) ++r;
        // With a top at 20, rows of 18 and one-pixel lines, the lines fall at 38 and then 38 + 18
        // + 1 = 57.
        int64_t y = int64_t(ATop) + GetRowHeights(r) + lh / 2;
        while (y <= ABottom) {
            for (const TSegment& s : segments) {
                c.MoveTo(s.X1, int32_t(y));
                c.LineTo(s.X2, int32_t(y));
            }
            // Hidden rows take no room and draw no line of their own.
            do
                ++r;
            while (r < FRowCount && GetRowHeights(r) == 0);
            if (r >= FRowCount) break;
            y += int64_t(GetRowHeights(r)) + lh;
        }
    };

    // The set drawn last wins at the crossings. Active vertical lines go over the horizontal ones;
    // inactive ones have the ground's colour and would cut gaps in them, so they go first.
    if (AVerticalesActives) {
        horizontales();
        verticales();
    } else {
        verticales();
        horizontales();
    }
}

// ---------------------------------------------------------------- cells of a region

void TVelloriaListe::DessinerCellules(const TInfoDessinListe& AInfo, int32_t ACol, int32_t ARow, int32_t ALeft,
                                      int32_t ATop, int32_t ARight, int32_t ABottom, TColor, TListOkTDrawState AState)
{
    // An empty region (no fixed columns) shows no row: the owner is not walked for it.
    if (ACol >= FColCount || ALeft >= ARight || ATop >= ABottom) return;
    TCanvas& c = FDessin->GetCanvas();
    const int32_t lv = AInfo.LargeurLigneV, lh = AInfo.LargeurLigneH;
    const bool creation = FOkTOptions.Contient(TOkTOption::AvecCreation);
    const int32_t xLibelle = creation ? XDebutLibelleCreation(AInfo) : 0;
    const bool selectionCellules = FOptions.Contient(TListOption::goCellSelect);
    int32_t i = ARow;
    int32_t y = ATop;
    // Starts on the second shade so that the first visible row flips to the first. Hidden rows do
    // not flip it, and the body and the fixed columns start from the same row, so both halves of a
    // row get the same shade.
    FEtatAlterne = TOkTDrawState::gdAlternate2;
    TMarcheLignes marche(*FOwner);
    while (y < ABottom && i < FRowCount) {
        // The owner's walk is told of each data row, hidden ones included, before its height is
        // read. Title rows are not part of it.
        const bool donnees = i >= FFixedRows || FFixedRows == 0;
        if (donnees) marche.Ligne({ACol, i});
        const int32_t h = GetRowHeights(i);
        if (h == 0) {
            ++i;
            continue;
        }
        FEtatAlterne =
            FEtatAlterne == TOkTDrawState::gdAlternate1 ? TOkTDrawState::gdAlternate2 : TOkTDrawState::gdAlternate1;
        int32_t x = ALeft;
        int32_t col = ACol;
        while (x < ARight && col < FColCount) {
            const TAbstractInfoColonne* o = ColonneAffichee(col);
            const bool lignesRegion =
                col < FFixedCols ? FOptions.Contient(TListOption::goFixedVertLine) : FOptions.Contient(TListOption::goVertLine);
            int32_t etendBas = 0, etendGauche = 0, etendDroite = 0;
            if (o) {
                // A column without row lines spreads its cells down over the line below them.
                if (!o->DrawLines) etendBas = lh;
                const TColonneBorders deux{TColonneBorder::cbLeft, TColonneBorder::cbRight};
                // A vertical line stays only if the columns on both sides want it. If either lacks
                // the border on that side, the one that lacks it spreads over the line, so a
                // column with both borders has nothing to do here. Nor is it needed when the
                // region's lines are off, as they already have the ground's colour.
                if (o->Borders != deux && lignesRegion) {
                    const TAbstractInfoColonne* avant = col > 0 ? ColonneAffichee(col - 1) : nullptr;
                    const TAbstractInfoColonne* apres = ColonneAffichee(col + 1);
                    if (!o->Borders.Contient(TColonneBorder::cbLeft)
                        || (avant && !avant->Borders.Contient(TColonneBorder::cbRight)))
                        etendGauche = lv;
                    const bool droiteFermee = o->Borders.Contient(TColonneBorder::cbRight)
                                              && (col == FColCount - 1 || (apres && apres->Borders.Contient(TColonneBorder::cbLeft)));
                    if (!droiteFermee) etendDroite = lv;
                }
            }
            int32_t premiere = col, derniere = col;
            int32_t droite = x + GetColWidths(col);
            int32_t gauche = x;
            TypeFusionCellule fusion;
            // Only the region's first cell can lie under a span that starts further left: after
            // it, a span is always met at its first column.
            if (donnees && FInterfaceurListe && GetFusionCellule({col, i}, fusion, col == ACol)
                && fusion.ColDebut != fusion.ColFin) {
                premiere = fusion.ColDebut;
                derniere = fusion.ColFin;
                // The span's own edges, as far as this region shows them.
                for (int32_t k = premiere; k < col; ++k) gauche -= GetColWidths(k) + lv;
                // With columns 2 to 4 merged, each 40 wide, lines of 1 and a region starting on
                // column 3 at x = 100, the left edge is 100 - 41 = 59 and the right edge 100 + 41
                // + 40 = 181. The text is thus laid out for the whole span, even when its start is
                // scrolled away.
                droite = x;
                for (int32_t k = col; k <= derniere; ++k) droite += GetColWidths(k) + (k < derniere ? lv : 0);
            }
            TRect rect = Rect(gauche, y, droite, y + h);
            // The test includes the spread over the lines. A cell outside the clip is not painted,
            // but the position still moves past it below.
            if (Visible(c, Rect(rect.Left - etendGauche, rect.Top, rect.Right + etendDroite, rect.Bottom + etendBas))) {
                TListOkTDrawState etat = AState;
                // The last fixed row is let in for the creation row, which can only be selected
                // cell by cell. Selected rows are numbered from 1 at the first data row: with two
                // fixed rows, row 2 is number 1. A cell being edited is not shown as selected.
                if (i >= FFixedRows - 1 && !FOkTOptions.Contient(TOkTOption::SansSelection)
                    && !EstCelluleEditee(premiere, i)) {
                    const bool choisie = selectionCellules
                                             ? FCellulesSelectionnees.Contains({premiere, i})
                                             : i >= FFixedRows && FLignesSelectionnees.Contains(uint32_t(i - FFixedRows + 1));
                    if (choisie) etat.Inclure(TOkTDrawState::gdSelected);
                }
                if (o && !const_cast<TAbstractInfoColonne*>(o)->Editable()) etat.Inclure(TOkTDrawState::gdNotEditable);
                rect.Left -= etendGauche;
                rect.Right += etendDroite;
                rect.Bottom += etendBas;
                if (const TAbstractInfoColonne* fin = ColonneAffichee(derniere); fin && fin->IsListBreaker())
                    rect.Right -= 2 * DemiLargeurSeparation();
                const TColor fondSauve = c.Brush.Color;
                const TColor policeSauvee = c.Font.Color;
                const bool coche = premiere == 0 && FDessin->FAvecColonneCoche;
                c.Brush.Style = TBrushStyle::bsSolid;
                if (!coche) {
                    c.Font.Color = FDessin->CouleurPoliceCellule(etat, clNone);
                    c.Brush.Color = FDessin->CouleurFondCellule(etat);
                    const bool ligneCreation = creation && i == FFixedRows - 1;
                    if (i < FFixedRows && !ligneCreation) c.Font.Color = FDessin->GetCouleurPoliceTitre();
                    // The selection colours leave out the fixed columns and the last column, which
                    // keep the colours chosen just above.
                    if (etat.Contient(TOkTDrawState::gdSelected) && premiere >= FFixedCols && premiere < FColCount - 1) {
                        c.Brush.Color = FDessin->CouleurSelectionPeinture();
                        c.Font.Color = CouleurTexteSelection();
                    }
                    // These grounds come after the selection's and replace it on fixed rows. In
                    // the creation row, cells left of the caption take the grid's ground instead
                    // of the row's own colour.
                    if (ligneCreation) {
                        c.Brush.Color = rect.Left < xLibelle ? FDessin->FCouleurFond : FCouleurLigneCreation;
                    } else if (i < FFixedRows) {
                        c.Brush.Color = FDessin->CouleurFondTitre();
                    }
                    c.FillRect(rect);
                } else {
                    c.Brush.Color = FDessin->FCouleurFond;
                    c.FillRect(rect);
                }
                TypeInfosCell infos;
                PeindreCellule(AInfo, premiere, i, rect, etat, infos);
                // Cell painting may change both colours, and the next cell must start from the
                // same ones.
                c.Brush.Color = fondSauve;
                c.Font.Color = policeSauvee;
            }
            // Past the cell (or the span) and its line; after the last column, the region's end.
            x = droite + lv;
            col = derniere + 1;
            if (col >= FColCount) x = ARight;
        }
        y += h + lh;
        ++i;
    }
    marche.Fermer();
}

// ---------------------------------------------------------------- caption of the creation row

int32_t TVelloriaListe::XDebutLibelleCreation(const TInfoDessinListe& AInfo) const
{
    // A caption column that scrolls is held at the first visible one: column 4 with the body
    // starting at 6 gives 6. Past the last column, the caption starts at the grid's end.
    int32_t col = FColonneDebutLibelleCreation;
    // With the check column and fewer than two leading columns, the strip starts after it.
    if (FDessin->FAvecColonneCoche && col < 2) col = 1;
    else if (col >= FFixedCols) col = std::max(col, FTopLeft.X);
    if (col >= FColCount) return AInfo.FinGrilleX;
    return BoxRect(AInfo, col, 0, col, 0, false, false).Left - FListLineWidth;
}

void TVelloriaListe::DessinerLibelleCreation(const TInfoDessinListe& AInfo)
{
    if (LibelleCreationCourt.isEmpty() && LibelleCreationLong.isEmpty()) return;
    if (FFixedRows <= 0) return;
    const TRect ligne = BoxRect(AInfo, 0, FFixedRows - 1, 0, FFixedRows - 1, false, false);
    TRect bande = Rect(XDebutLibelleCreation(AInfo), ligne.Top, AInfo.FinGrilleX - 1, ligne.Bottom);
    if (bande.Height() <= 0) return;
    TCanvas& c = FDessin->GetCanvas();
    c.Brush.Style = TBrushStyle::bsSolid;
    c.Brush.Color = FCouleurLigneCreation;
    c.FillRect(bande);
    c.Brush.Style = TBrushStyle::bsClear;
    const int32_t avant = std::min(FColonneDebutLibelleCreation, FColCount);
    // The line on the left separates the caption from columns before it, so it is left out when
    // there are none. The check column does not count as one.
    if ((FDessin->FAvecColonneCoche && avant > 1) || (!FDessin->FAvecColonneCoche && avant >= 1)) {
        c.Pen.Color = FDessin->FCouleurLignes;
        c.Pen.Width = 1;
        c.MoveTo(bande.Left, bande.Top);
        c.LineTo(bande.Left, bande.Bottom);
    }
    InitPolice(&c.Font, {}, 8, CouleurTexte(isEnabled()));
    c.Font.Name = QStringLiteral("Arial");
    FDessin->PreparerFonteCellule();
    // Measured after the font is set, as the height centres the text and sizes the plus sign: in a
    // band of 22, a text of 14 starts 4 below the top.
    const int32_t hTexte = c.TextExtent(QStringLiteral("0")).cy;
    const int32_t padding = FDessin->GetCellPadding();
    TRect texte = Rect(bande.Left + padding, bande.Top + (bande.Height() - hTexte) / 2, bande.Right,
                       bande.Top + (bande.Height() - hTexte) / 2 + hTexte);
    {
        // The block ends the graphics object before the caption is drawn on the same canvas.
        TGraphicsGP g(c);
        TracerSignePlus(g, c, FDessin->CouleurChiffresMessage(), Rect(texte.Left, texte.Top, texte.Left + hTexte, texte.Bottom));
    }
    // Room for the plus sign, in proportion to the row: a band of 22 moves the text by 30.
    texte.Left += int32_t(1.4 * bande.Height());
    // The long caption is used only if it is narrower than the band; otherwise the short one is
    // drawn, even if it is empty.
    const QString libelle = !LibelleCreationLong.isEmpty() && c.TextWidth(LibelleCreationLong) < bande.Width()
                                ? LibelleCreationLong
                                : LibelleCreationCourt;
    TracerTexteDansRect(c, texte, libelle, TAlignment::taLeftJustify, {}, clNone);
    c.Font.Style = {};
}
