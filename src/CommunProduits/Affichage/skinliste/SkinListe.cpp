/*
 * Assembles a grid, its two scroll strips, their labels and a free text zone into one panel, and
 * keeps them in step. Most changes end in AjusterDisposition, which sizes the grid and places the
 * strips round it; Tracer then paints what lies outside the child widgets. Between BeginUpdate and
 * EndUpdate layouts are recorded and run once at the end. The grid reports its events through the
 * relay methods, which refresh the dependent pieces and pass the event to the optional handlers.
 * FEnDestruction silences the layout and several relays during teardown.
 */
#include "CommunProduits/Affichage/skinliste/SkinListe.h"

#include "CommunProduits/Affichage/drawing/DrawText.h"
#include "CommunProduits/Affichage/drawing/FontMapping.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/PainterCanvas.h"
#include "CommunProduits/Affichage/drawing/UtilitairesCouleur.h"
#include "core/containers/EntierAvecSeparateurMilliers.h"

#include <QApplication>
#include <QImage>
#include <QMetaObject>
#include <QSet>
#include <QStyle>
#include <QWheelEvent>
#include <cmath>

namespace {

// The extent of a text in a font, measured on a canvas of its own.
TSize MesurerTexte(const TFont& AFont, const QString& ATexte, int32_t ALargeur, uint32_t AFormat)
{
    QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
    TPainterCanvas c(&image);
    c.Font = AFont;
    // Without a width the text is measured on a single line and AFormat plays no part; with one,
    // DrawText computes the wrapped height without drawing.
    if (ALargeur <= 0) return c.TextExtent(ATexte);
    TRect r = Rect(0, 0, ALargeur, 0);
    DrawText(c, ATexte, r, AFormat | DT_CALCRECT);
    return {r.Width(), r.Height()};
}

// Covers the space and the control characters below it, such as tabs and line breaks, but not the
// no-break space.
bool EstBlanc(QChar C) { return C.unicode() <= 0x20; }

} // namespace

TVelloriaListe* CreateListe(TVWCustomSkinListe* AOwner)
{
    auto* l = new TVelloriaListe(AOwner, AOwner);
    l->setObjectName(QStringLiteral("Liste"));
    return l;
}

// ---------------------------------------------------------------- free zone

void TInfosZoneLibre::SetCaption(const QString& AValeur)
{
    if (AValeur == FCaption) return;
    qsizetype debut = 0, fin = AValeur.size();
    while (debut < fin && EstBlanc(AValeur.at(debut))) ++debut;
    while (fin > debut && EstBlanc(AValeur.at(fin - 1))) --fin;
    // A caption made of blanks ends up empty, and the layout then gives the zone no height even
    // when it is visible.
    FCaption = AValeur.mid(debut, fin - debut);
    Disposer();
}

void TInfosZoneLibre::SetVisible(bool AValeur)
{
    if (AValeur == FVisible) return;
    FVisible = AValeur;
    Disposer();
}

void TInfosZoneLibre::Disposer()
{
    // A hidden panel is skipped here, since showEvent lays it out when it appears.
    if (FSkinListe && !FSkinListe->isHidden()) FSkinListe->AjusterDisposition();
}

// ---------------------------------------------------------------- construction

TVWCustomSkinListe::TVWCustomSkinListe(QWidget* AOwner) : inherited(AOwner)
{
    const int32_t extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    FLargeurAscenseurV = extent + 2;
    FHauteurAscenseurH = extent + 2;
    FHauteurZoneLibre = 0;
    FCadre = true;
    // Nothing is laid out while the pieces are built.
    FEnMiseAJour = true;
    FListe = CreerListe();
    AppliquerJeuCouleurs(JeuxCouleursDisponibles().front());
    FAscenseurV = new TVWAscenseurVListe(this, this);
    FAscenseurH = new TVWAscenseurHListe(this, this);
    // The two label wrappers hold labels that belong to the horizontal strip, so they are made
    // after it.
    FLibelleExtraction = std::make_unique<TInfosLibelle>(this, FAscenseurH->LabelExtraction());
    FLibelleSelection = std::make_unique<TInfosLibelle>(this, FAscenseurH->LabelSelection());
    FZoneLibre = std::make_unique<TInfosZoneLibre>(this);
    SetScrollBars(TScrollStyle::ssBoth);
    FShowHintTitre = false;
    FNiveauCourant = 0;
    FCumul = 0;
    SetColor(CouleurFond());
    SetAvecBouton(TypeBoutonInterne::bExport, true);
    MettreAJourMenuExport();
    FListe->SetCouleurLigneCreation(EstModeSombre() ? clBlack : clWhite);
    resize(FListe->width(), FListe->height());
    AccrocherGlisserEnfants();
    AppliquerTailleLignes(1);
    FListe->ReinitialiserZoom();
    // The flag is lowered directly, without EndUpdate: the first layout comes from the show or
    // resize event.
    FEnMiseAJour = false;
}

// The teardown starts by raising FEnDestruction, so that relays reached from dying children return
// early, and leaves the special modes while the pieces they use still exist.
TVWCustomSkinListe::~TVWCustomSkinListe()
{
    FEnDestruction = true;
    FermerVisuTableAff();
    QuitterModeTableur();
    // The search edit may lose the focus while the panel goes: it no longer calls back.
    if (FRecherche) {
        FRecherche->OnKillFocus() = {};
        FRecherche->OnKeyDown = {};
        FRecherche->OnSearchDone = {};
        FRecherche->OnItemSelected = {};
    }
    // The bars and the grid call back into the panel: they go while it is whole.
    delete FAscenseurH;
    // The pointer is cleared straight after the delete, so that the null tests elsewhere hold if
    // the next piece to go calls back.
    FAscenseurH = nullptr;
    delete FAscenseurV;
    FAscenseurV = nullptr;
    FLibelleExtraction.reset();
    FLibelleSelection.reset();
    delete FListe;
    FListe = nullptr;
}

TVelloriaListe* TVWCustomSkinListe::CreerListe() { return CreateListe(this); }

// Tests isHidden rather than isVisible: in Qt a child of a panel not yet shown is invisible
// without being hidden, and the layout must still count it.
bool TVWCustomSkinListe::AscenseurVVisible() const { return FAscenseurV && !FAscenseurV->isHidden(); }
bool TVWCustomSkinListe::AscenseurHVisible() const { return FAscenseurH && !FAscenseurH->isHidden(); }

void TVWCustomSkinListe::SetZoneLibre(bool AVisible, const QString& ACaption)
{
    FZoneLibre->SetVisible(AVisible);
    FZoneLibre->SetCaption(ACaption);
}

// ---------------------------------------------------------------- update bracket

bool TVWCustomSkinListe::BeginUpdate()
{
    if (FEnMiseAJour) return false;
    FDispositionDifferee = false;
    FAscenseursDifferes = false;
    FEnMiseAJour = true;
    FListe->DebutMiseAJourColonnes();
    return true;
}

// The flag is lowered before the deferred work runs, or AjusterDisposition would only record
// itself again. The strips are refreshed before the layout because the layout reads whether they
// are visible.
void TVWCustomSkinListe::EndUpdate()
{
    FListe->FinMiseAJourColonnes();
    FZonesFixesAPeindre = true;
    FEnMiseAJour = false;
    if (!FFixedBottomRows.empty()) SuivreHauteurParDefaut();
    if (FAscenseursDifferes) {
        FAscenseursDifferes = false;
        RafraichirAscenseurs();
    }
    if (FDispositionDifferee) {
        FDispositionDifferee = false;
        AjusterDisposition();
    }
    MettreAJourBoutonsFleches();
}

void TVWCustomSkinListe::RafraichirAscenseurs()
{
    FAscenseurV->MettreAJourVisibilite();
    FAscenseurH->MettreAJourVisibilite();
}

// ---------------------------------------------------------------- layout

void TVWCustomSkinListe::AjusterDisposition()
{
    if (FEnMiseAJour) {
        FDispositionDifferee = true;
        return;
    }
    if (FEnDestruction || !FListe || !FAscenseurV || !FAscenseurH) return;
    const int32_t W = width(), H = height();
    const int32_t LH = LargeurEnteteLignes(), HH = HauteurEnteteColonnes();
    const int32_t BH = GetHauteurFixedBottomRows();
    const bool vVisible = AscenseurVVisible(), hVisible = AscenseurHVisible();
    // With a panel 400 wide, no row header and a 19 pixel strip, 380 remain. Without the strip one
    // pixel is kept for the frame, which leaves 398.
    int32_t AW = W - LH - 1 - (vVisible ? FLargeurAscenseurV : 1);
    int32_t AH = H - BH - HH - 1 - (hVisible ? FHauteurAscenseurH : 1);
    TInfoDessinListe info;
    FListe->CalcDrawInfoXY(info, std::max(AW, 1), std::max(AH, 1));
    // With something to scroll sideways the panel keeps its width; otherwise the grid shrinks
    // to its columns and the vertical bar follows the last one.
    const bool ajuste = !(BH == 0 && hVisible && !FAscenseurH->ScrollBar()->isHidden() &&
                          FAscenseurH->ScrollBar()->isEnabled());
    if (vVisible) {
        int32_t limite = info.FinGrilleX;
        bool ajoute = false;
        // When the grid is scrolled, columns hidden on the left may fit in the room left over, so
        // the width grows by whole columns. With the grid ending at 250, 380 available, line width
        // 1 and hidden columns of 80 then 70, the first gives 330 and the second would need 401,
        // so the width stays 330.
        for (int32_t c = FListe->LeftCol() - 1; c >= FListe->FixedCols(); --c) {
            const int32_t w = FListe->ColWidth(c) + (ajoute ? info.LargeurLigneV : 0);
            if (limite + w > AW) break;
            limite += w;
            ajoute = true;
        }
        const bool derniereComplete = info.DerniereColonneComplete >= FListe->ColCount() - 1;
        // When the last column is complete and nothing was added on the left, the grid line after
        // it is cut off, as the strip stands there.
        AW = limite - (ajuste && !ajoute && derniereComplete ? info.LargeurLigneV : 0);
    }
    FHauteurZoneLibre = 0;
    if (FZoneLibre->Visible() && !FZoneLibre->Caption().isEmpty()) {
        const int32_t h = HauteurTexteZoneLibre(AW);
        // The zone takes the larger of 1.2 times the text height and 1.5 times the row height: a
        // 16 pixel text with 22 pixel rows gives max(19, 33), so 33.
        FHauteurZoneLibre = std::max(int32_t(std::trunc(h * 1.2)), int32_t(std::trunc(FListe->DefaultRowHeight() * 1.5)));
    }
    AH -= FHauteurZoneLibre;
    // Both dimensions may have changed since the first call, so the drawing information is
    // computed again.
    FListe->CalcDrawInfoXY(info, std::max(AW, 1), std::max(AH, 1));
    // Two pixels more than the grid, for the frame line above it and the one below.
    int32_t hauteurV = AH + 2;
    int32_t hautH = H - FHauteurAscenseurH;
    // With bottom rows the horizontal strip leaves the panel's lower edge and goes right under
    // them: with no column header, a grid of 200 and bottom rows of 44, it starts at 245. The
    // vertical strip keeps its minimum height even beside a very short grid.
    if (BH > 0) {
        const int32_t minimum = FAscenseurV->HauteurMinimale();
        hauteurV = std::max(minimum, AH + 2);
        hautH = HH + AH + BH + 1;
    }
    // A fitted grid has the vertical strip right after its last column; otherwise the strip stays
    // at the panel's right edge.
    const int32_t gaucheV = ajuste ? LH + AW + 1 : W - FLargeurAscenseurV;
    FAscenseurV->setGeometry(gaucheV, 0, FLargeurAscenseurV, std::max(hauteurV, 0));
    if (hVisible) {
        int32_t gauche = 0;
        // The requested left edge is just past the last fixed column and its grid line; it stays 0
        // without fixed columns.
        if (FListe->FixedCols() > 0)
            gauche = FListe->CellRect(std::max(0, FListe->FixedCols() - 1), 0, false).Right + info.LargeurLigneV + 1;
        FAscenseurH->SetGaucheDemandee(gauche);
        FAscenseurH->SetAjuste(ajuste);
        FAscenseurH->setGeometry(LH, hautH, ajuste ? AW + 2 : gaucheV, FHauteurAscenseurH);
        FAscenseurH->AjusterControles();
    }
    // In spreadsheet mode the grid makes room for the row and column headers that Tracer draws;
    // otherwise it leaves one pixel for the frame.
    if (FModeTableur) FListe->setGeometry(LH, HH, std::max(AW, 0), std::max(AH, 0));
    else FListe->setGeometry(1, 1, std::max(AW, 0), std::max(AH, 0));
    FZonesFixesAPeindre = true;
    // The strips are updated after the grid has its final geometry, since what they scroll depends
    // on its size.
    if (vVisible) FAscenseurV->MettreAJourAscenseur();
    if (hVisible) FAscenseurH->MettreAJourAscenseur();
    update();
    ++FNombreDispositions;
}

int32_t TVWCustomSkinListe::HauteurTexteZoneLibre(int32_t ALargeur) const
{
    // Font, width and flags must match those Tracer uses for the same caption, or the reserved
    // height would not fit the drawn text.
    TFont f;
    InitPoliceTailleCourante(&f);
    f.SetSize(FListe->Dessin().GetCanvas().Font.Size());
    return MesurerTexte(f, FZoneLibre->Caption(), std::max(ALargeur, 1), DT_WORDBREAK | DT_NOPREFIX).cy;
}

// Mode 0 gives rows of 18, mode 1 of 22 and other values 26. That height is then scaled by the
// ratio of the current font's height to the standard one: with heights of 20 and 16 the ratio is
// 1.25, so 22 becomes 27.5 and rounds to 28. The base height is written again at the start, so
// repeated calls do not compound the ratio.
void TVWCustomSkinListe::AppliquerTailleLignes(int32_t AMode)
{
    TFont standard;
    InitPoliceStandard(&standard);
    const int32_t h0 = MesurerTexte(standard, QStringLiteral("0"), 0, 0).cy;
    FListe->EcrireDefaultRowHeight(AMode == 0 ? 18 : AMode == 1 ? 22 : 26);
    FListe->SetHauteurTitre(30);
    FListe->SetHauteurTitreGroupe(16);
    TFont courante;
    InitPoliceTailleCourante(&courante);
    SetFont(courante);
    float facteur = 1.0f;
    // The ratio stays 1 at font level 0, and also when the standard font measures nothing, which
    // avoids a division by zero.
    if (GetNiveauTaillePolice() != 0 && h0 > 0)
        facteur = float(MesurerTexte(courante, QStringLiteral("0"), 0, 0).cy) / float(h0);
    FRatioPolice = facteur;
    // Halves go to the even neighbour.
    if (facteur != 1.0f) FListe->EcrireDefaultRowHeight(int32_t(std::nearbyint(FListe->DefaultRowHeight() * facteur)));
}

void TVWCustomSkinListe::AppliquerJeuCouleurs(const TJeuxCouleurs& AJeu)
{
    FListe->Dessin().SetJeuCouleurs(AJeu);
    AjusterCouleurs(nullptr, nullptr);
}

// Empty here. AppliquerJeuCouleurs calls it after each scheme change with two null arrays, so a
// body that reads them has to accept null.
void TVWCustomSkinListe::AjusterCouleurs(std::array<TColor, 8>*, std::array<TColor, 8>*) {}

void TVWCustomSkinListe::SetInterfaceurListe(IInterfaceurListe* ASource)
{
    FListe->SetInterfaceurListe(ASource);
    MettreAJourMenuTri();
    QuitterModeTableur();
}

void TVWCustomSkinListe::SetAvecZoom(bool AValeur)
{
    FListe->SetAvecZoom(AValeur);
    FAscenseurH->MettreAJourVisibilite();
}

void TVWCustomSkinListe::Invalidate()
{
    if (FEnDestruction) return;
    update();
    FListe->InvaliderListe();
    FZonesFixesAPeindre = true;
}

void TVWCustomSkinListe::resizeEvent(QResizeEvent* AEvent)
{
    inherited::resizeEvent(AEvent);
    // Resize events can arrive before the strips are built or while they are being destroyed.
    if (FEnDestruction || !FAscenseurV) return;
    FAscenseurV->MettreAJourAscenseur();
    FAscenseurH->MettreAJourAscenseur();
    AjusterDisposition();
}

void TVWCustomSkinListe::showEvent(QShowEvent* AEvent)
{
    inherited::showEvent(AEvent);
    AjusterDisposition();
}

void TVWCustomSkinListe::wheelEvent(QWheelEvent* AEvent)
{
    // The wheel over a bar, a label or the free zone scrolls the grid.
    QApplication::sendEvent(FListe, AEvent);
}

// Paints in layers: the bottom rows, the free zone, the frame, the spreadsheet headers, then the
// corner between the strips. The bottom rows' image is rebuilt when it is marked stale, and also
// when its presence disagrees with that of the rows, such as rows just added or just removed.
void TVWCustomSkinListe::Tracer(TCanvas& ACanvas)
{
    inherited::Tracer(ACanvas);
    const TColor cadre = FListe->Dessin().GetCouleurCadre();
    const int32_t basGrille = FListe->y() + FListe->height();
    // Rendered when marked, copied otherwise: a control's hover drawing lives until then.
    if (FZonesFixesAPeindre || FImageFixedBottomRows.isNull() != FFixedBottomRows.empty()) RendreFixedBottomRows();
    // The hover overlay is a separate image drawn over the rows at the same origin, so it can
    // change without the rows being rendered again.
    if (!FImageFixedBottomRows.isNull()) {
        const TPoint o = GetOrigineFixedBottomRows();
        ACanvas.Draw(o.X, o.Y, TGraphic(FImageFixedBottomRows));
        if (!FImageSurcoucheBas.isNull()) ACanvas.Draw(o.X, o.Y, TGraphic(FImageSurcoucheBas));
    }
    // The free zone starts under the bottom rows and the horizontal bar.
    const int32_t BH = GetHauteurFixedBottomRows();
    // Without bottom rows the zone starts one pixel under the grid. With 44 pixels of them and a
    // strip of 19 it starts 63 lower.
    const int32_t y = basGrille + 1 + (BH > 0 ? BH + FHauteurAscenseurH : 0);
    if (FHauteurZoneLibre > 0) {
        TCanvasStateGuard garde(ACanvas);
        TFont f;
        InitPoliceTailleCourante(&f);
        f.SetSize(FListe->Dessin().GetCanvas().Font.Size());
        ACanvas.Font = f;
        ACanvas.Brush.Style = TBrushStyle::bsClear;
        const int32_t marge = FListe->Dessin().GetCellPadding();
        // The box is moved left by the cell padding but keeps the grid's width, so the text wraps
        // as it did when the layout measured it.
        TRect boite = Rect(-marge, y, FListe->width() - marge, y + FHauteurZoneLibre);
        const int32_t hauteur = MesurerTexte(f, FZoneLibre->Caption(), boite.Width(), DT_WORDBREAK | DT_NOPREFIX).cy;
        // A caption no taller than one line is centred both ways. Longer ones go left and wrap,
        // since DT_VCENTER has an effect only together with DT_SINGLELINE.
        const bool centre = hauteur <= MesurerTexte(f, QStringLiteral("0"), 0, 0).cy;
        DrawText(ACanvas, FZoneLibre->Caption(), boite,
                 DT_WORDBREAK | DT_NOPREFIX | (centre ? DT_CENTER | DT_VCENTER | DT_SINGLELINE : DT_LEFT));
        ACanvas.Pen.Color = cadre;
        ACanvas.MoveTo(0, basGrille);
        ACanvas.LineTo(FListe->x() + FListe->width(), basGrille);
    }
    // The frame, always drawn.
    const int32_t droite = AscenseurVVisible() ? FAscenseurV->x() : FListe->x() + FListe->width() + 1;
    const int32_t bas = AscenseurHVisible() ? FAscenseurH->y() : basGrille + 1;
    ACanvas.Brush.Style = TBrushStyle::bsSolid;
    ACanvas.Brush.Color = cadre;
    // FrameRect leaves out the right and bottom coordinates, so the added 1 puts the frame line on
    // the strips' first pixel column and row.
    ACanvas.FrameRect(Rect(0, 0, droite + 1, bas + 1));
    if (FModeTableur) TracerEntetesTableur(ACanvas);
    // The corner between the two bars joins them.
    if (AscenseurVVisible() && AscenseurHVisible()) {
        const int32_t xv = FAscenseurV->x(), yh = FAscenseurH->y();
        const int32_t xh = FAscenseurH->x() + FAscenseurH->width();
        // There is a corner to fill only if the horizontal strip ends before the panel's right
        // edge and starts above its bottom.
        if (xh < width() && yh < height()) {
            ACanvas.Brush.Color = FAscenseurH->CouleurEffective();
            ACanvas.FillRect(Rect(xh, yh, std::max(xh, xv + FLargeurAscenseurV), height()));
            ACanvas.Brush.Color = cadre;
            ACanvas.FrameRect(Rect(std::min(xh, xv) - 1, yh, std::max(xh, xv + FLargeurAscenseurV), height()));
        }
    }
}

TDbgCommandList TVWCustomSkinListe::GetCommandesDebug() { return FListe->GetCommandesDebug(); }

std::unique_ptr<TypeDicoDebug> TVWCustomSkinListe::GetInfosDebug()
{
    std::unique_ptr<TypeDicoDebug> d = inherited::GetInfosDebug();
    // The base class may return nothing, in which case the grid's entries go into a new
    // dictionary.
    if (!d) d = std::make_unique<TypeDicoDebug>();
    std::unique_ptr<TypeDicoDebug> grille = FListe->GetInfosDebug();
    d->MergeAndFreeDico(grille);
    if (FTitreSansCalculAutomatique)
        d->AppendOrSetValueDbg(TypeDebugGenerique::dgInfos, QStringLiteral("Calcul automatique des hauteurs titre désactivé"));
    d->AppendOrSetValueDbg(TypeDebugGenerique::dgInfos, QStringLiteral("NombreTris: %1").arg(FNombreTris));
    for (int32_t i = 1; i <= FNombreTris; ++i)
        d->AppendOrSetValueDbg(TypeDebugGenerique::dgInfos, QStringLiteral("- Tri%1 : %2").arg(i).arg(GetNomColonneTri(i)));
    return d;
}

// ---------------------------------------------------------------- properties

void TVWCustomSkinListe::SetFixedCols(int32_t N)
{
    FListe->SetFixedCols(N);
    AjusterDisposition();
}

void TVWCustomSkinListe::SetFixedRows(int32_t N)
{
    FListe->SetFixedRows(N);
    MettreAJourBoutonsFleches();
}

void TVWCustomSkinListe::SetColCount(int32_t N)
{
    // A negative count becomes 1, while 0 is passed on as it is.
    FListe->SetColCount(N < 0 ? 1 : N);
    FAscenseurH->MettreAJourAscenseur();
}

TScrollStyle TVWCustomSkinListe::GetScrollBars() const
{
    // The answer is read from the scroll bars inside the strips and not stored, so it follows
    // changes made to them directly.
    const bool v = !FAscenseurV->ScrollBar()->isHidden(), h = !FAscenseurH->ScrollBar()->isHidden();
    if (v && h) return TScrollStyle::ssBoth;
    if (v) return TScrollStyle::ssVertical;
    if (h) return TScrollStyle::ssHorizontal;
    return TScrollStyle::ssNone;
}

void TVWCustomSkinListe::SetScrollBars(TScrollStyle AValeur)
{
    FAscenseurV->ScrollBar()->setVisible(AValeur == TScrollStyle::ssVertical || AValeur == TScrollStyle::ssBoth);
    FAscenseurH->ScrollBar()->setVisible(AValeur == TScrollStyle::ssHorizontal || AValeur == TScrollStyle::ssBoth);
    RafraichirAscenseurs();
    AjusterDisposition();
}

// ANiveau counts from 0 here, unlike CurseurTri and GetNomColonneTri, which are called from 1. The
// result is 0 when the level is out of range, has no cursor, or its cursor has no column.
int32_t TVWCustomSkinListe::RangCurseurTri(int32_t ANiveau) const
{
    if (ANiveau < 0 || ANiveau >= FNombreTris || !FCurseursTri[size_t(ANiveau)]) return 0;
    const int32_t n = FCurseursTri[size_t(ANiveau)]->NumeroColonne();
    return n > 0 ? FListe->GetRangAffichageParNumero(n) : 0;
}

// ---------------------------------------------------------------- relays

bool TVWCustomSkinListe::DoOnSelectCell(int32_t ACol, int32_t ARow, bool ACanSelect)
{
    // Without a handler the answer proposed by the grid goes back unchanged.
    if (OnSelectCell) OnSelectCell(this, ACol, ARow, ACanSelect);
    return ACanSelect;
}

void TVWCustomSkinListe::DoOnTopLeftChanged()
{
    if (FEnDestruction) return;
    // The fitted width depends on the first visible column, so a scroll calls for a new layout
    // before the strips take their position.
    AjusterDisposition();
    // A bar in the middle of a gesture keeps its thumb: it synchronises at the end.
    for (TVWAscenseurListe* b : {static_cast<TVWAscenseurListe*>(FAscenseurV), static_cast<TVWAscenseurListe*>(FAscenseurH)})
        if (b && !b->ScrollBar()->EnDefilement()) b->SynchroniserPosition();
    if (OnTopLeftChanged) OnTopLeftChanged(this);
}

void TVWCustomSkinListe::DoOnPreTopLeftChanged(TListCoord AAncien, TListCoord ANouveau)
{
    if (OnPreTopLeftChanged) OnPreTopLeftChanged(this, AAncien, ANouveau);
}

void TVWCustomSkinListe::DoOnRowCountChanged()
{
    if (FEnDestruction) return;
    if (FAscenseurV) {
        // This can run while the constructor is still building the grid, hence the test on the
        // strip.
        MettreAJourBoutonsFleches();
        FAscenseurV->MettreAJourAscenseur();
        FAscenseurV->SynchroniserPosition();
    }
    // Emptied at each change in the row count, so that nothing kept for the old rows is reused.
    FLargeursNaturelles.clear();
    if (OnRowCountChanged) OnRowCountChanged(this);
}

void TVWCustomSkinListe::DoOnRowHeightsChanged()
{
    if (FEnDestruction) return;
    // The bottom rows follow the new height first, because the layout below subtracts their total
    // height.
    if (!FFixedBottomRows.empty()) SuivreHauteurParDefaut();
    if (FAscenseurV) {
        AjusterDisposition();
        FAscenseurV->MettreAJourAscenseur();
    }
    if (OnRowHeightsChanged) OnRowHeightsChanged(this);
}

// Without a handler the request is granted, as in the other DoSurRequete methods that return an
// answer. DoSurCreation and DoSurTerminerCreation do the opposite and answer false.
bool TVWCustomSkinListe::DoSurRequeteSelection(TListCoord ACellule)
{
    return SurRequeteSelection ? SurRequeteSelection(this, ACellule) : true;
}

void TVWCustomSkinListe::DoSurRequeteSelectionBloc()
{
    if (!FModeTableur && SurRequeteSelectionBloc) SurRequeteSelectionBloc(this);
}

bool TVWCustomSkinListe::DoSurRequeteCreation(TListCoord ACellule)
{
    // An open quick search refuses creation before the handler is even asked.
    if (RechercheRapideOuverte()) return false;
    return SurRequeteCreation ? SurRequeteCreation(this, ACellule) : true;
}

bool TVWCustomSkinListe::DoSurRequeteModification(TListCoord ACellule)
{
    return SurRequeteModification ? SurRequeteModification(this, ACellule) : true;
}

bool TVWCustomSkinListe::DoSurRequeteSuppression(TListCoord ACellule)
{
    const bool r = SurRequeteSuppression ? SurRequeteSuppression(this, ACellule) : true;
    // The search is run again whether the deletion was granted or refused, once the handler has
    // finished.
    RelancerRechercheRapide();
    return r;
}

bool TVWCustomSkinListe::DoSurRequeteDeplacement(TListCoord ACellule)
{
    return SurRequeteDeplacement ? SurRequeteDeplacement(this, ACellule) : true;
}

bool TVWCustomSkinListe::DoSurCreation() { return SurCreation ? SurCreation(this) : false; }

void TVWCustomSkinListe::DoSurModification()
{
    if (SurModification) SurModification(this);
}

bool TVWCustomSkinListe::DoSurContinuerEdition(TListCoord ACellule, TypeToucheDeValidation AToucheFinale,
                                               TListCoord& AOffsetSuivant)
{
    // False tells the grid that nobody decided where editing goes next, and AOffsetSuivant is then
    // left untouched.
    if (!SurContinuerEdition) return false;
    SurContinuerEdition(this, ACellule, AToucheFinale, AOffsetSuivant);
    return true;
}

void TVWCustomSkinListe::DoSurTerminerEdition()
{
    if (SurTerminerEdition) SurTerminerEdition(this);
}

bool TVWCustomSkinListe::DoSurTerminerCreation() { return SurTerminerCreation ? SurTerminerCreation(this) : false; }

void TVWCustomSkinListe::DoOnEditCustomRect(int32_t ACol, int32_t ARow, TRect& ARect)
{
    if (OnEditCustomRect) OnEditCustomRect(this, ACol, ARow, ARect);
}

// Detaches the menu and hands it to the caller, who gives it back through RemettreMenuPopup.
// Between the two calls the panel has no popup menu.
QObject* TVWCustomSkinListe::RetirerMenuPopup()
{
    TVWPopupMenu* menu = FPopupMenu.data();
    FPopupMenu = nullptr;
    return menu;
}

void TVWCustomSkinListe::RemettreMenuPopup(QObject* AMenu)
{
    // An object of another class, or null, leaves the panel without a menu.
    FPopupMenu = dynamic_cast<TVWPopupMenu*>(AMenu);
}

void TVWCustomSkinListe::DoSurSuppression()
{
    if (SurSuppression) SurSuppression(this);
    MettreAJourBoutonsFleches();
}

bool TVWCustomSkinListe::DoSurAutoriserChangerTailleColonne(int32_t ACol)
{
    bool accepte = true;
    if (SurAutoriserChangerTailleColonne) SurAutoriserChangerTailleColonne(this, ACol, accepte);
    return accepte;
}

bool TVWCustomSkinListe::DoSurAutoriserDeplacementColonne(int32_t ACol, int32_t APosColDest)
{
    // The grid's option has the first word and the handler the last: it is asked only if the move
    // is still allowed, so it can refuse a move but not permit one that was ruled out.
    bool autorise = FListe->Options().Contient(TListOption::goColMoving);
    // The check column stays first.
    if (GetAvecColonneCoche()) autorise = autorise && ACol > 0 && APosColDest > 0;
    if (autorise && SurAutoriserDeplacementColonne) autorise = SurAutoriserDeplacementColonne(this, ACol, APosColDest);
    return autorise;
}

// The kind passed in is ignored: the proposal comes from the grid's current options, and the
// handler may then comment on it. The value BeforeMouseDown supplies therefore has no effect.
TypeCellSelectKind TVWCustomSkinListe::DoOnSelectKind(TListCoord ACellule, TypeCellSelectKind)
{
    TypeCellSelectKind genre = FListe->Options().Contient(TListOption::goCellSelect) ? TypeCellSelectKind::ctkCell
                                                                                     : TypeCellSelectKind::ctkRow;
    if (OnSelectKind) OnSelectKind(this, ACellule.X, ACellule.Y, genre);
    return genre;
}

// Settles, before the press is handled, whether the cell under the mouse is selected alone or with
// its row. The options are written back only when the kind differs from the current one, which
// avoids a needless SetOptions on each press.
void TVWCustomSkinListe::BeforeMouseDown(Qt::MouseButton AButton, Qt::KeyboardModifiers AShift, int32_t X, int32_t Y)
{
    const TListCoord c = FListe->MouseCoord(X, Y);
    const TypeCellSelectKind genre = DoOnSelectKind(c, TypeCellSelectKind::ctkRow);
    TListOptions o = FListe->Options();
    if (genre == TypeCellSelectKind::ctkCell && !o.Contient(TListOption::goCellSelect)) {
        o.Inclure(TListOption::goCellSelect);
        FListe->SetOptions(o);
    } else if (genre == TypeCellSelectKind::ctkRow && o.Contient(TListOption::goCellSelect)) {
        o.Exclure(TListOption::goCellSelect);
        FListe->SetOptions(o);
    }
    if (OnBeforeMouseDown) OnBeforeMouseDown(this, AButton, AShift, X, Y);
}

void TVWCustomSkinListe::MouseDownListe(Qt::MouseButton AButton, Qt::KeyboardModifiers AShift, int32_t X, int32_t Y)
{
    if (OnMouseDown) OnMouseDown(this, AButton, AShift, X, Y);
}

void TVWCustomSkinListe::MouseMoveListe(Qt::KeyboardModifiers AShift, int32_t X, int32_t Y)
{
    if (OnMouseMove) OnMouseMove(this, AShift, X, Y);
}

void TVWCustomSkinListe::MouseUpListe(Qt::MouseButton AButton, Qt::KeyboardModifiers AShift, int32_t X, int32_t Y)
{
    if (OnMouseUp) OnMouseUp(this, AButton, AShift, X, Y);
}

void TVWCustomSkinListe::DoOnKeyDown(int32_t& AKey, Qt::KeyboardModifiers AShift)
{
    if (OnKeyDown) OnKeyDown(this, AKey, AShift);
    // The key is read after the handler, which received the same variable, so a handler that
    // changes it can keep Escape from closing the search.
    if (AKey == TVelloriaListe::vkEchap) FermerRechercheRapide();
}

void TVWCustomSkinListe::DoOnClick()
{
    if (OnClick) OnClick(this);
}

void TVWCustomSkinListe::DoOnHtmlNodeMouseUp(int32_t ACol, int32_t ARow, TAbstractInfoColonne* AInfoCol,
                                             const std::vector<THtmlBlock*>& AHtmlBlocks,
                                             const std::vector<THtmlInLine*>& AHtmlInlines)
{
    // The HTML relays give the grid as sender, as DoOnCalcColWidth does, whereas most other relays
    // give the panel. Handlers that cast the sender depend on this.
    if (OnHtmlNodeMouseUp) OnHtmlNodeMouseUp(FListe, ACol, ARow, AInfoCol, AHtmlBlocks, AHtmlInlines);
}

void TVWCustomSkinListe::DoOnHtmlNodeMouseMove(int32_t ACol, int32_t ARow, TAbstractInfoColonne* AInfoCol,
                                               const std::vector<THtmlBlock*>& AHtmlBlocks,
                                               const std::vector<THtmlInLine*>& AHtmlInlines)
{
    if (OnHtmlNodeMouseMove) OnHtmlNodeMouseMove(FListe, ACol, ARow, AInfoCol, AHtmlBlocks, AHtmlInlines);
}

void TVWCustomSkinListe::DoOnHtmlBeforeBrowse(int32_t ACol, int32_t ARow, THtmlContent* AHRef, bool& AExecute)
{
    if (OnHtmlBeforeBrowse) OnHtmlBeforeBrowse(FListe, ACol, ARow, AHRef, AExecute);
}

bool TVWCustomSkinListe::DoSurParseur(const QString& ATexte, int32_t& AResultat)
{
    // False means that no parser is set, and AResultat then keeps the caller's value.
    if (!SurParseur) return false;
    AResultat = SurParseur(this, ATexte);
    return true;
}

QString TVWCustomSkinListe::NomColonneTri(int32_t ANiveau) const
{
    if (ANiveau > FNombreTris) return {};
    return GetNomColonneTri(ANiveau);
}

int8_t TVWCustomSkinListe::SensTri(int32_t ANiveau) const
{
    // Levels other than 1 and 2, and levels without a cursor, report 1.
    if (ANiveau < 1 || ANiveau > 2 || !CurseurTri(ANiveau)) return 1;
    return CurseurTri(ANiveau)->SensTri();
}

bool TVWCustomSkinListe::DoSurAutoriserTri(int32_t X, int32_t Y, const QString& ANomCol)
{
    bool accepte = true;
    if (SurAutoriserTri) SurAutoriserTri(this, X, Y, ANomCol, accepte);
    return accepte;
}

void TVWCustomSkinListe::DoOnMouseEnter()
{
    if (OnMouseEnter) OnMouseEnter(this);
}

void TVWCustomSkinListe::DoOnMouseLeave()
{
    if (OnMouseLeave) OnMouseLeave(this);
}

void TVWCustomSkinListe::DoOnDrawCell(int32_t ACol, int32_t ARow, const TRect& ARect, TListOkTDrawState AState)
{
    if (!OnDrawCell) return;
    // The handler gets a copy of the rectangle, so what it does to it does not reach the grid.
    TRect r = ARect;
    OnDrawCell(this, ACol, ARow, r, AState);
}

void TVWCustomSkinListe::DoSurSauverPointeurs()
{
    if (SurSauverPointeurs) SurSauverPointeurs(this);
}

void TVWCustomSkinListe::DoSurAccederAuPremier(TListCoord ACellule)
{
    if (SurAccederAuPremier) SurAccederAuPremier(this, ACellule);
}

void TVWCustomSkinListe::DoSurRestaurerPointeurs()
{
    if (SurRestaurerPointeurs) SurRestaurerPointeurs(this);
}

void TVWCustomSkinListe::DoSurAvancer(TListCoord ACellule)
{
    if (SurAvancer) SurAvancer(this, ACellule);
}

void TVWCustomSkinListe::DoOnCalcColWidth(int32_t ACol, int32_t& AColWidth, bool& AAccept)
{
    if (OnCalcColWidth) OnCalcColWidth(FListe, ACol, AColWidth, AAccept);
}

void TVWCustomSkinListe::DoSurTailleColonneChangee(int32_t ANumero)
{
    FAscenseurH->MettreAJourAscenseur();
    if (SurTailleColonneChangee) SurTailleColonneChangee(this, ANumero);
}

void TVWCustomSkinListe::DoOnColWidthsChanged()
{
    FAscenseurH->MettreAJourAscenseur();
    // The handler runs before the layout, so widths it changes itself are taken into account.
    if (OnColWidthsChanged) OnColWidthsChanged(this);
    FZonesFixesAPeindre = true;
    AjusterDisposition();
}

void TVWCustomSkinListe::DoOnColumnMoved(int32_t AFromIndex, int32_t AToIndex)
{
    AjusterDisposition();
    if (OnColumnMoved) OnColumnMoved(this, AFromIndex, AToIndex);
}

void TVWCustomSkinListe::DoOnRowMoved(int32_t AFromIndex, int32_t AToIndex)
{
    if (OnRowMoved) OnRowMoved(this, AFromIndex, AToIndex);
}

QString TVWCustomSkinListe::DoOnDragTitle(int32_t ACol, int32_t ARow)
{
    return OnDragTitle ? OnDragTitle(this, ACol, ARow) : QString();
}

void TVWCustomSkinListe::Deploiement(bool ADeployer, uint32_t)
{
    if (SurDeploiement) SurDeploiement(this, ADeployer);
    MettreAJourBoutonsFleches();
}

bool TVWCustomSkinListe::BarreVerticaleVisible() const
{
    // Looks at the scroll bar inside the strip, whereas AscenseurVVisible looks at the whole
    // strip, which has a visibility of its own.
    return FAscenseurV && !FAscenseurV->ScrollBar()->isHidden();
}

void TVWCustomSkinListe::TailleGrilleChangee()
{
    ReinitialiserStats();
}

void TVWCustomSkinListe::SourceChangee()
{
    // The statistics descriptors describe the rows as they were.
    ReinitialiserStats();
}

void TVWCustomSkinListe::SelectionChangee()
{
    if (FEnDestruction) return;
    // The grid is painted at once, so the new selection is on screen before the handlers below
    // start any longer work.
    FListe->RepeindreSynchrone();
    if (SurAfficherInfos) SurAfficherInfos(this);
    if (FVisuTableAff) {
        uint32_t article = 0;
        if (FListe->GetNombreLignesSelectionnees() > 0)
            FListe->GetNumeroArticle(int32_t(FListe->GetLigneSelectionnee(1)) + FListe->FixedRows() - 1, article, false);
        FVisuTableAff->SelectionCourante(article);
    }
    // Outside spreadsheet mode the selection handler is told; in that mode the selection goes to
    // the statistics instead, unless the grid is in state 5.
    if (!FModeTableur) {
        if (SurSelection) SurSelection(this);
        FListe->InvaliderListe();
    } else if (FListe->EtatListe() != 5) {
        FListe->EnvoyerSelectionStats();
    }
    MettreAJourBoutonsFleches();
}

void TVWCustomSkinListe::RafraichirLibelles()
{
    // The paint asks for it: the labels are written once the paint is over.
    if (FInfosEnAttente || FEnDestruction) return;
    // Several requests before the event loop runs lead to one update, because the flag stays up
    // until the queued call starts. Qt drops that call if the panel is destroyed first.
    FInfosEnAttente = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Lowered before the labels are written, so a paint they cause can queue a new update.
            FInfosEnAttente = false;
            MettreAJourInfos();
        },
        Qt::QueuedConnection);
}

void TVWCustomSkinListe::MettreAJourInfos()
{
    if (FEnDestruction || !FAscenseurH) return;
    if (TVWLabel* l = FLibelleExtraction->Label(); !l->isHidden()) {
        // The automatic count leaves out the fixed rows: 101 rows with one fixed show 100.
        if (FLibelleExtraction->Automatique())
            l->SetCaption(EntierAvecSeparateurMilliers(FListe->RowCount() - FListe->FixedRows()));
        const TColor fond =
            FLibelleExtraction->CustomColor() != clNone ? FLibelleExtraction->CustomColor() : FAscenseurH->CouleurEffective();
        l->SetColor(fond);
        TFont f = l->Font();
        // Without a colour of its own the text takes one that contrasts with the background chosen
        // just above.
        f.Color = FLibelleExtraction->FontColor() != clNone ? FLibelleExtraction->FontColor() : CouleurContrastee(fond);
        l->SetFont(f);
    }
    if (TVWLabel* l = FLibelleSelection->Label(); !l->isHidden()) {
        const bool cellules = FListe->Options().Contient(TListOption::goCellSelect);
        const int32_t nombre =
            cellules ? FListe->CellulesSelectionnees().Count() : FListe->GetNombreLignesSelectionnees();
        TColor fond, police;
        // A custom background wins whatever the selection; otherwise a non-empty selection takes
        // the grid's selection colours, and an empty one is black on grey.
        if (FLibelleSelection->CustomColor() != clNone) {
            fond = FLibelleSelection->CustomColor();
            police = CouleurContrastee(fond);
        } else if (nombre > 0) {
            fond = FListe->Dessin().GetCouleurSelection();
            police = CouleurTexteSelection();
        } else {
            fond = clGray;
            police = clBlack;
        }
        l->SetColor(fond);
        TFont f = l->Font();
        f.Color = police;
        l->SetFont(f);
        if (FLibelleSelection->Automatique()) {
            QString texte = EntierAvecSeparateurMilliers(nombre);
            // Four cells are the fewest that can span two rows and two columns, so smaller
            // selections skip the counting.
            if (cellules && nombre >= 4) {
                QSet<int32_t> lignes, colonnes;
                for (const TListCoord& c : FListe->CellulesSelectionnees().Items()) {
                    lignes.insert(c.Y);
                    colonnes.insert(c.X);
                }
                // Six cells over 3 rows and 2 columns read 3x2, while four cells in one column
                // keep the plain count 4. The figures are the distinct rows and columns touched.
                if (lignes.size() >= 2 && colonnes.size() >= 2)
                    texte = QStringLiteral("%1x%2").arg(EntierAvecSeparateurMilliers(lignes.size()),
                                                       EntierAvecSeparateurMilliers(colonnes.size()));
            }
            FLibelleSelection->SetCaption(texte);
        }
    }
    // Called even when both labels are hidden, so a handler can show the counts elsewhere.
    if (SurAfficherInfos) SurAfficherInfos(this);
}
