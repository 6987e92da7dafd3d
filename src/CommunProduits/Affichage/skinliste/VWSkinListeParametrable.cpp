/*
 * Lets the user set up the columns of a printed list on a grid drawn to scale. Widths are kept in
 * the column records and converted to pixels through one ratio, the zone's millimetres over its
 * pixels, where the pixel side is a fraction of the box's width. A resize of the box recomputes
 * that ratio, pushes widths into the grid and then places the vertical bar that marks the zone's
 * right edge. A column resized by the user travels the other way, from pixels back into its
 * record. Header arrows, hatching and the resize feedback take their position from that bar, so it
 * must be placed before they paint.
 */
#include "CommunProduits/Affichage/skinliste/VWSkinListeParametrable.h"

#include "CommunProduits/Affichage/controles/AlignementControle.h"
#include "CommunProduits/Affichage/drawing/DPI.h"
#include "CommunProduits/Affichage/drawing/DessinTexte.h"
#include "CommunProduits/Affichage/drawing/Draw6Etats.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/UtilitairesCouleur.h"
#include "core/ResourceString.h"
#include "core/text/MethodesMathematique.h"

#include <QEvent>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

VW_RESOURCESTRING(RS_Titre, "Organisation des colonnes");
VW_RESOURCESTRING(RS_InfoBas, "Modifiez la largeur des colonnes à la souris ou en saisissant une nouvelle valeur en mm.");
VW_RESOURCESTRING(RS_InfoHaut, "Modifiez l'ordre des colonnes en les déplaçant à la souris.");
VW_RESOURCESTRING(RS_MM, "mm");
VW_RESOURCESTRING(RS_ZoneImprimee, "Zone imprimée :");

constexpr int32_t HauteurEntete = 18;
constexpr int32_t MargeSousEntete = 3;
constexpr int32_t LargeurSeparation = 2;
constexpr TCursor CurseurDoubleClic = 1;
// TracerTriangle's orientations.
constexpr int32_t VersLaDroite = 0, VersLaGauche = 1;

// Nearest integer, halves to the even neighbour; what no 32-bit integer holds gives 0 or a bound.
int32_t ArrondiPair(double AValeur)
{
    // std::clamp lets NaN through, and converting NaN to an integer is undefined, so it is caught
    // first.
    if (std::isnan(AValeur)) return 0;
    // the bounds are integers: clamping first gives the same as rounding first
    constexpr double min = std::numeric_limits<int32_t>::min(), max = std::numeric_limits<int32_t>::max();
    return int32_t(ArrondirSelonMode(std::clamp(AValeur, min, max), TRoundingMode::rmNearest));
}

// An arrow head's size in a header of that height: an odd height keeps one pixel above and
// below, an even one an extra pixel.
int32_t TailleFleche(int32_t AHauteur)
{
    // A height of 18 gives 15 and a height of 17 gives 15 as well, so the result is odd for both
    // parities.
    return AHauteur % 2 != 0 ? AHauteur - 2 : AHauteur - 3;
}

} // namespace

TVWSkinListeParametrable::TVWSkinListeParametrable(QWidget* AParent) : TVWCustomGroupBox(AParent)
{
    // Share of the box's width given to the printed zone: a box 1000 pixels wide puts 800 pixels
    // inside the zone and leaves 200 for what falls outside it.
    FRapportPositionHorsZone = 0.8;

    FPanelZoneImprimee = new TVWSkinPanel(this);
    FPanelZoneImprimee->setObjectName(QStringLiteral("FPanelZoneImprimee"));
    FPanelZoneImprimee->setFixedHeight(HauteurEntete);
    DefinirAlignement(FPanelZoneImprimee, TAlign::alTop);
    DefinirMarges(FPanelZoneImprimee, true, QMargins(0, 0, 0, MargeSousEntete));
    FPanelZoneImprimee->OnPaint = TNotifyEvent::De<&TVWSkinListeParametrable::DessinerZoneImprimee>(this);

    FListe = new TVWSkinListe(this);
    DefinirAlignement(FListe, TAlign::alClient);
    FListe->SetOkTOptions(TOkTOptions{TOkTOption::AvecModification});
    FListe->SetOptions(TListOptions{TListOption::goFixedVertLine, TListOption::goFixedHorzLine, TListOption::goVertLine,
                                    TListOption::goHorzLine, TListOption::goColSizing, TListOption::goColMoving});
    FListe->SetScrollBars(TScrollStyle::ssHorizontal);
    FListe->SetNombreTris(1);
    FListe->SetFixedCols(0);
    FListe->GetLibelleSelection()->SetVisible(false);
    FListe->GetLibelleExtraction()->SetVisible(false);
    FListe->SetDefaultMinColWidth(1);
    FListe->SetShowHintTitre(true);
    FListe->SetAvecBouton(TypeBoutonInterne::bExport, false);
    // Starting without columns makes AppliquerLargeurs return at once, so it does not reach the
    // separation bar before that bar is created further down.
    FListe->SetColCount(0);

    FListe->OnColumnMoved = [this](QObject* ASender, int32_t ADe, int32_t AVers) {
        ListeColonneDeplacee(ASender, ADe, AVers);
    };
    FListe->OnMouseMove = [this](QObject* ASender, Qt::KeyboardModifiers AShift, int32_t X, int32_t Y) {
        ListeMouseMove(ASender, AShift, X, Y);
    };
    FListe->OnPreTopLeftChanged = [this](QObject* ASender, TListCoord AAncien, TListCoord ANouveau) {
        ListeDefilement(ASender, AAncien, ANouveau);
    };
    FListe->SurTrierColonnes = [this](QObject* ASender, const QList<int32_t>& ANiveaux) {
        ListeTrisChanges(ASender, ANiveaux);
    };
    FListe->SurAccederHint = [this](QObject* ASender, int32_t AColonne, int32_t ALigne, const QString& ANomCol,
                                    int32_t& ALargeurSup) {
        return ListeHintTitre(ASender, AColonne, ALigne, ANomCol, ALargeurSup);
    };
    FListe->Liste()->OnDessinRedim = [this](TCanvas& ACanvas, int32_t ACol, const TRect& ABande) {
        DessinerRedimensionnement(ACanvas, ACol, ABande);
    };
    FListe->Liste()->OnEtapePeinture = [this](QObject* ASender, int32_t AEtape, bool& AAutoriser) {
        HachurerHorsZone(ASender, AEtape, AAutoriser);
    };

    FListe->SetZoneLibre(true, QStringLiteral("- ") + LoadResString(RS_InfoHaut) + QStringLiteral("\r\n- ")
                                   + LoadResString(RS_InfoBas));
    // Comes after the header panel and the list are created, because the height adjustment it
    // triggers reads both of them.
    SetNombreLignesTitre(1);

    FPanelSeparation = new TVWSkinPanel(this);
    FPanelSeparation->setObjectName(QStringLiteral("FPanelSeparation"));
    FPanelSeparation->resize(LargeurSeparation, FPanelSeparation->height());
    FPanelSeparation->SetColor(CouleurTexteSecondaire());

    FLibelleZone = LoadResString(RS_ZoneImprimee);
    FLibelleUnite = LoadResString(RS_MM);
    Loaded();
    Disposer();
    // A virtual call made while the base class is being constructed does not reach this class's
    // event(), so a parent passed to the constructor is handled here explicitly.
    if (parentWidget()) SetParent();
}

TVWSkinListeParametrable::~TVWSkinListeParametrable()
{
    // Set before anything is torn down: event() and AjusterHauteur() test it and then leave the
    // half-destroyed box alone.
    FEnDestruction = true;
    // The grid outlives this part of the box: nothing of it calls back here any more.
    if (FListe) {
        FListe->Liste()->OnDessinRedim = nullptr;
        FListe->Liste()->OnEtapePeinture = nullptr;
        FListe->OnColumnMoved = nullptr;
        FListe->OnMouseMove = nullptr;
        FListe->OnPreTopLeftChanged = nullptr;
        FListe->SurTrierColonnes = nullptr;
        FListe->SurAccederHint = nullptr;
        FListe->SurTailleColonneChangee = nullptr;
    }
    if (FPanelZoneImprimee) FPanelZoneImprimee->OnPaint = TNotifyEvent();
}

void TVWSkinListeParametrable::Loaded()
{
    SetCaption(QStringLiteral(" ") + LoadResString(RS_Titre) + QStringLiteral(" "));
}

// ---------------------------------------------------------------- properties

void TVWSkinListeParametrable::SetRapportPositionHorsZone(double AValeur)
{
    // Written as a negated condition so that NaN is refused too; a refused value leaves the
    // previous ratio in place and signals nothing.
    if (!(AValeur > 0 && AValeur <= 1)) return;
    FRapportPositionHorsZone = AValeur;
    AppliquerLargeurs();
    SignalerModificationColonnes();
}

int32_t TVWSkinListeParametrable::NombreLignesTitre() const
{
    return FListe->GetFixedRows();
}

void TVWSkinListeParametrable::SetNombreLignesTitre(int32_t AValeur)
{
    // One row more than the titles, so that a body row remains under them; ListeMouseMove
    // recognises it by its row index being at least the fixed row count.
    FListe->SetRowCount(AValeur + 1);
    FListe->SetFixedRows(AValeur);
    AjusterHauteur();
}

int32_t TVWSkinListeParametrable::NombreTris() const
{
    return FListe->GetNombreTris();
}

void TVWSkinListeParametrable::SetNombreTris(int32_t AValeur)
{
    FListe->SetNombreTris(AValeur);
}

void TVWSkinListeParametrable::SetLargeurZoneMM(double AValeur)
{
    // An infinite or NaN width becomes 0, which MMVersPixels and PositionnerSeparation treat as no
    // zone at all.
    FLargeurZoneMM = std::isfinite(AValeur) ? AValeur : 0;
    AppliquerLargeurs();
    // AppliquerLargeurs returns early when there are no columns, yet the header prints the zone's
    // width, so the repaint is requested here in every case.
    FPanelZoneImprimee->update();
}

// ---------------------------------------------------------------- life cycle and layout

void TVWSkinListeParametrable::SetParent()
{
    AjusterHauteur();
    // The owner's handler gets its chance to define the columns before the widths are applied; in
    // the reverse order, columns it adds would not be scaled by this pass.
    if (SurDefinirColonne) SurDefinirColonne(this);
    AppliquerLargeurs();
}

bool TVWSkinListeParametrable::event(QEvent* AEvent)
{
    const bool r = TVWCustomGroupBox::event(AEvent);
    // Runs after the base class has processed the change. Being removed from a parent sends the
    // same event, hence the test on parentWidget().
    if (AEvent->type() == QEvent::ParentChange && parentWidget() && !FEnDestruction) SetParent();
    return r;
}

void TVWSkinListeParametrable::resizeEvent(QResizeEvent* AEvent)
{
    TVWCustomGroupBox::resizeEvent(AEvent);
    Disposer();
    CalculerLargeurZonePX();
}

// Stacks the header, a small gap and the list inside the contents rectangle. With a top of 0 and a
// height of 200, the list starts at 18 + 3 = 21 and gets 179 pixels. QRect::bottom() is the last
// row inside the rectangle, which explains the + 1, and a box too short for the header gives the
// list a height of 0.
void TVWSkinListeParametrable::Disposer()
{
    const QRect client = contentsRect();
    FPanelZoneImprimee->setGeometry(client.left(), client.top(), client.width(), HauteurEntete);
    const int32_t haut = client.top() + HauteurEntete + MargeSousEntete;
    FListe->setGeometry(client.left(), haut, client.width(), std::max(0, client.bottom() + 1 - haut));
    // The bar overlaps both the header and the list, so it has to stay above them in the stacking
    // order.
    FPanelSeparation->raise();
}

void TVWSkinListeParametrable::CalculerLargeurZonePX()
{
    // Uses the full width of the box, frame included, and drops the fraction. Everything expressed
    // in pixels depends on this value, so the columns are rescaled straight after.
    FLargeurZonePX = int32_t(std::trunc(FRapportPositionHorsZone * width()));
    AppliquerLargeurs();
}

void TVWSkinListeParametrable::AjusterHauteur()
{
    // Called from the constructor through SetNombreLignesTitre, possibly with no parent yet;
    // SetParent calls it again once there is one.
    if (!parentWidget() || FEnDestruction) return;
    TVWCustomGroupBox::AjusterHauteur(FListe->GetHauteurIdeale() + FPanelZoneImprimee->height()
                                      + 3 * FListe->GetDefaultRowHeight());
    raise();
}

// ---------------------------------------------------------------- widths

int32_t TVWSkinListeParametrable::GetLargeurMMColonne(int32_t APosition) const
{
    const TAbstractInfoColonne* c = FListe->GetInfoColonneParPosition(APosition - 1);
    return c ? ArrondiPair(c->LargeurMM / 10.0) : 0;
}

// Inverse of MMVersPixels, left unrounded so that the caller picks the precision: tenths when
// storing a width, whole millimetres when displaying one. Returns 0 while the zone has no pixel
// width, which avoids a division by zero.
double TVWSkinListeParametrable::PixelsVersMM(double APixels) const
{
    if (FLargeurZonePX <= 0) return 0;
    return APixels * FLargeurZoneMM / FLargeurZonePX;
}

int32_t TVWSkinListeParametrable::MMVersPixels(double AMM) const
{
    if (FLargeurZoneMM <= 0) return 0;
    return ArrondiPair(AMM * FLargeurZonePX / FLargeurZoneMM);
}

void TVWSkinListeParametrable::AppliquerLargeurs()
{
    if (FListe->GetColCount() <= 0) return;
    // The handler is detached while widths are set by code. Otherwise each rounded pixel width
    // could be converted back and overwrite the stored one: with 190 mm on 800 pixels, 712 tenths
    // display as 71 mm, thus 299 pixels, which would come back as 710.
    FListe->SurTailleColonneChangee = nullptr;
    // Whatever happens, the user's width changes are heard again.
    struct TRattacher
    {
        TVWSkinListeParametrable* B;
        ~TRattacher()
        {
            // The box pointer is copied into the closure because the guard object itself is gone
            // by the time the handler runs.
            B->FListe->SurTailleColonneChangee = [b = B](QObject* ASender, int32_t ANumero) {
                b->ListeTailleColonneChangee(ASender, ANumero);
            };
        }
    } rattacher{this};
    for (int32_t p = 1; p <= FListe->GetColCount(); ++p)
        FListe->SetLargeurColonneParNumero(FListe->GetNumeroColonneParPosition(p), MMVersPixels(GetLargeurMMColonne(p)));
    PositionnerSeparation();
}

// Places the bar at the zone's right edge. Columns that end before the edge count with their real
// pixels plus their grid line, and the rest of the zone is converted from millimetres. Take 200 mm
// on 800 pixels, columns of 50, 60 and 100 mm and 1-pixel lines: the first two bring p to 442 and
// m to 110, the third would reach 842 and stops the loop, and the remaining 90 mm add 360, giving
// 802 before the offsets. The two extra pixels are the grid lines crossed.
void TVWSkinListeParametrable::PositionnerSeparation()
{
    if (!(FLargeurZoneMM > 0 && FLargeurZonePX > 0)) return;
    const TVelloriaListe* grille = FListe->Liste();
    int64_t p = 0;
    double m = 0;
    for (int32_t i = 0; i < grille->ColCount(); ++i) {
        const int32_t w = grille->GetColWidths(i);
        if (p + w >= FLargeurZonePX) break;
        m += GetLargeurMMColonne(i + 1);
        p += w + grille->ListLineWidth();
    }
    const QRect entete = FPanelZoneImprimee->geometry();
    // FDecalageGauche is zero or negative, so the bar moves left together with the scrolled
    // columns. The sum is done in 64 bits and clamped before it is narrowed to a widget
    // coordinate.
    const int64_t x = int64_t(entete.left()) + FDecalageGauche + p + MMVersPixels(FLargeurZoneMM - m);
    FPanelSeparation->setGeometry(int32_t(std::clamp<int64_t>(x, -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX)), entete.top(),
                                  FPanelSeparation->width(), entete.height() + grille->height());
    FPanelZoneImprimee->update();
}

void TVWSkinListeParametrable::SignalerModificationColonnes()
{
    // The callback takes precedence; the manager is told only when no callback is set. Moves and
    // sorts follow the same rule.
    if (ActualiserPointeurInfosColonne) ActualiserPointeurInfosColonne(this);
    else if (FGestionnaire) FGestionnaire->ActualiserPointeurInfosColonne();
}

QString TVWSkinListeParametrable::TexteZoneImprimee() const
{
    return FLibelleZone + QLatin1Char(' ') + QString::number(ArrondiPair(FLargeurZoneMM)) + QLatin1Char(' ')
           + FLibelleUnite;
}

// ---------------------------------------------------------------- drawing

void TVWSkinListeParametrable::DessinerZoneImprimee(QObject*)
{
    TCanvas* canvas = FPanelZoneImprimee->Canvas();
    if (!canvas) return;
    TCanvas& c = *canvas;
    InitPolice(&c.Font, TFontStyles{TFontStyle::fsBold}, 10, CouleurTexteSecondaire());
    c.Pen.Color = c.Font.Color;
    c.Pen.Style = TPenStyle::psSolid;
    const int32_t hauteur = FPanelZoneImprimee->height();
    const int32_t s = TailleFleche(hauteur);
    const TRect gauche = TracerTriangle(c, FDecalageGauche, 1, s, VersLaGauche, c.Pen.Color, c.Pen.Color);
    const int32_t a = gauche.Width();
    // The returned rectangle of the left head gives the width from which the right head is set
    // back from the bar.
    const int32_t xr = FPanelSeparation->x() - 2 * a;
    TracerTriangle(c, xr, 1, s, VersLaDroite, c.Pen.Color, c.Pen.Color);
    const int32_t epaisseur = ScaleSelonDPI(2);
    c.Pen.Width = epaisseur;
    const int32_t y = (hauteur - epaisseur) / 2 + 1;
    c.MoveTo(FDecalageGauche + epaisseur, y);
    c.LineTo(xr - epaisseur, y);
    c.Pen.Width = 1;
    // the text's background breaks the line
    c.Brush.Color = FPanelZoneImprimee->CouleurEffective();
    c.Brush.Style = TBrushStyle::bsSolid;
    c.SetBkMode(TBkMode::OPAQUE);
    TracerTexteDansRect(c, Rect(FDecalageGauche, 0, xr, hauteur), QStringLiteral(" %1 ").arg(TexteZoneImprimee()),
                        TAlignment::taCenter, TypeOptionsTexte{TypeOptionTexte::otUneLigne}, clNone);
}

void TVWSkinListeParametrable::HachurerHorsZone(QObject*, int32_t AEtape, bool&)
{
    if (AEtape != 2) return;
    TVelloriaListe* grille = FListe->Liste();
    TInfoDessinListe info;
    grille->CalcDrawInfo(info);
    // The bar is positioned in the box's coordinates while the canvas belongs to the grid, so the
    // list's own offset is subtracted. The width is zero or negative when the grid ends before the
    // bar, and then nothing is hatched.
    const TRect r = Rect(FPanelSeparation->x() - FListe->x(), -1, info.FinGrilleX, info.FinGrilleY);
    if (r.Width() <= 0) return;
    TCanvas& c = grille->Dessin().GetCanvas();
    c.Brush.Color = FPanelSeparation->Color();
    c.Brush.Style = TBrushStyle::bsBDiagonal;
    c.FillRect(r);
    // The solid style is put back so that later fills on this shared canvas are not hatched.
    c.Brush.Style = TBrushStyle::bsSolid;
}

// Feedback during a column resize: a red line where the columns would end and the future width in
// millimetres. Nothing is stored here; ListeTailleColonneChangee does that. When the columns
// exactly fill the zone, the line snaps to the separation bar and two arrows point at it.
void TVWSkinListeParametrable::DessinerRedimensionnement(TCanvas& ACanvas, int32_t ACol, const TRect& ARect)
{
    const TVelloriaListe* grille = FListe->Liste();
    const int32_t m = ArrondiPair(PixelsVersMM(ARect.Width()));
    const int32_t hauteurLigne = grille->DefaultRowHeight();
    int32_t h = 0;
    if (FLargeurZoneMM > 0 && FLargeurZonePX > 0) {
        const int32_t separation = FPanelSeparation->x();
        int64_t p = 0;
        // Starts from the dragged width, and the loop adds the other columns, so the old width of
        // the dragged column is left out. In a 200 mm zone with others of 50 and 90 mm, a band
        // worth 60 mm makes 200 and counts as filled.
        int64_t mm = m;
        for (int32_t i = 0; i < grille->ColCount(); ++i) {
            if (i != ACol) {
                p += grille->GetColWidths(i);
                mm += GetLargeurMMColonne(i + 1);
            }
            // Outside the test above, so the dragged column's grid line counts too; lines stop
            // being added once the sum has reached the bar.
            if (p < separation) p += grille->ListLineWidth();
        }
        // Both sides are whole millimetres, so several neighbouring pixel widths can count as
        // filled and the user need not hit one exact pixel.
        const bool rempli = mm == ArrondiPair(FLargeurZoneMM);
        const int32_t x = rempli ? separation - FListe->x()
                                 : int32_t(std::clamp<int64_t>(p + ARect.Width(), -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
        const TColor rouge = CouleurRouge(false);
        ACanvas.Pen.Color = rouge;
        ACanvas.Pen.Style = TPenStyle::psSolid;
        ACanvas.Pen.Width = 1;
        ACanvas.Brush.Color = rouge;
        ACanvas.Brush.Style = TBrushStyle::bsSolid;
        ACanvas.Rectangle(Rect(x - 2, ARect.Top, x + 2, ARect.Bottom));
        if (rempli) {
            h = hauteurLigne / 2;
            const TColor couleur = FPanelSeparation->Color();
            // Centres the arrows in the bottom row of the band: with rows of 20, h is 10 and they
            // start 15 pixels above the bottom.
            const int32_t yf = ARect.Bottom - hauteurLigne + (hauteurLigne - h) / 2;
            TracerTriangle(ACanvas, x - 2 - h / 2 - h % 2 - 2, yf, h, VersLaDroite, couleur, couleur);
            TracerTriangle(ACanvas, x + 4, yf, h, VersLaGauche, couleur, couleur);
        }
    }
    // the frame's colour, darkened or lightened just enough to read on the list's empty ground ("GRIS"'s
    // #737373 reads at 4.46 on #F8F8F8)
    InitPolice(&ACanvas.Font, TFontStyles{TFontStyle::fsBold}, 12,
               CouleurRapprocheeLisible(CouleurFond(), FListe->Liste()->Dessin().GetCouleurCadre()));
    ACanvas.Brush.Style = TBrushStyle::bsClear;
    const QString texte = QStringLiteral("%1 %2").arg(m).arg(FLibelleUnite);
    const int32_t largeur = ACanvas.TextWidth(texte);
    // The text sits right of the band, further away when arrows are drawn since h is then not 0,
    // and is pulled left so that it does not run past the grid's right edge.
    const int32_t gauche = std::min(ARect.Right + h + 4, grille->width() - largeur);
    const TRect r = Rect(gauche, ARect.Bottom - int32_t(std::trunc(hauteurLigne * 1.1)), gauche + largeur, ARect.Bottom);
    TracerTexteAligneDansRect(ACanvas, r, texte, 0, TFontStyles{TFontStyle::fsBold}, TypeOptionsTexte{}, clNone);
}

// ---------------------------------------------------------------- the list's events

void TVWSkinListeParametrable::ListeColonneDeplacee(QObject*, int32_t AFromIndex, int32_t AToIndex)
{
    // Column records are refreshed before the move is announced, so the listener is called after
    // that refresh.
    SignalerModificationColonnes();
    if (SurColonneDeplacee) SurColonneDeplacee(this, AFromIndex, AToIndex);
    else if (FGestionnaire) FGestionnaire->SurColonneDeplacee();
}

void TVWSkinListeParametrable::ListeTailleColonneChangee(QObject*, int32_t ANumero)
{
    TAbstractInfoColonne* c = FListe->GetInfoColonneParNumero(ANumero);
    if (!c) return;
    // Multiplied by 10 before rounding to keep tenths of a millimetre: 300 pixels with 190 mm on
    // 800 pixels give 712.5, stored as 712.
    c->LargeurMM = ArrondiPair(PixelsVersMM(double(FListe->GetLargeurColonneParNumero(ANumero)) * 10));
    SignalerModificationColonnes();
}

void TVWSkinListeParametrable::ListeTrisChanges(QObject*, const QList<int32_t>& ATrisChanges)
{
    if (SurTrierColonnes) SurTrierColonnes(this, ATrisChanges);
    else if (FGestionnaire) FGestionnaire->SurTrierColonnes(ATrisChanges);
}

// Turns the scroll position into a pixel offset, the negated sum of the widths of the columns
// before the first visible one: with 200 and 240 pixels scrolled out, the offset is -440. The bar
// and the header arrows then follow the columns.
void TVWSkinListeParametrable::ListeDefilement(QObject*, TListCoord, TListCoord)
{
    const TVelloriaListe* grille = FListe->Liste();
    int64_t somme = 0;
    for (int32_t i = 0; i < grille->LeftCol() && i < grille->ColCount(); ++i) somme += grille->GetColWidths(i);
    FDecalageGauche = int32_t(-std::min<int64_t>(somme, QWIDGETSIZE_MAX));
    PositionnerSeparation();
}

void TVWSkinListeParametrable::ListeMouseMove(QObject*, Qt::KeyboardModifiers, int32_t X, int32_t Y)
{
    const TListCoord cellule = FListe->MouseCoord(X, Y);
    FListe->SetCursor(cellule.Y >= FListe->GetFixedRows() ? CurseurDoubleClic : crDefault);
}

QString TVWSkinListeParametrable::ListeHintTitre(QObject*, int32_t AColonne, int32_t ALigne, const QString&, int32_t&)
{
    // The first row returns a null string; rows below it return the column's width, with AColonne
    // used as a 1-based position.
    if (ALigne <= 0) return QString();
    return QStringLiteral("%1 %2").arg(GetLargeurMMColonne(AColonne)).arg(FLibelleUnite);
}
