/*
 * Gives the list's cell routines their canvas, scaled sizes, fonts and colours, and lets the same
 * routines run either to paint or to capture. GetCanvas is the switch: between DebutCapture and
 * FinCapture it returns the capture canvas, otherwise the paint's canvas or the image's.
 * SetJeuCouleurs derives the title, frame and background colours in one go, and DebutPeinture
 * freezes the selection colour and empties the hints and HTML documents of the previous paint. The
 * capture getters read the running capture, so their results must be taken before FinCapture. A
 * debugging spy, switched on for all grids at once, counts the outermost paint routines of each
 * cell.
 */
#include "CommunProduits/Affichage/listsupport/DessinCellules.h"

#include "CommunProduits/Affichage/drawing/DPI.h"
#include "CommunProduits/Affichage/drawing/UtilitairesCouleur.h"
#include "CommunProduits/Affichage/html/HtmlDocument.h"
#include "CommunProduits/Affichage/listsupport/GrilleListe.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>
#include <cmath>
#include <initializer_list>

namespace {

using E = TOkTDrawState;

constexpr TColor Gris(uint32_t ARGB) { return HtmlColor(ARGB); }

// The two palettes of cell backgrounds, by the entry the state selects.
constexpr std::array<TColor, 8> PaletteClaire = {Gris(0xE2E2E2), Gris(0xEDEDED), Gris(0xE2E2E2), Gris(0xEDEDED),
                                                 Gris(0xF8F8F8), clWhite,        Gris(0xE2E2E2), clWhite};
constexpr std::array<TColor, 8> PaletteSombre = {Gris(0x4B4B4B), Gris(0x6B6E77), Gris(0x4B4B4B), Gris(0x6B6E77),
                                                 Gris(0x9C9C9C), clBlack,        Gris(0x4B4B4B), clBlack};

// One flag for the whole program, whereas the labels and depth it governs belong to each instance.
bool EspionActif = false;

// The list lays translucent veils (30/255) over a highlighted column or a hovered title, in the
// frame colour or the selection's: a colour seen through one.
TColor SousVoile(TColor ACouleur, TColor AVoile)
{
    constexpr int32_t opacite = 30;
    const TColor c = ColorToRGB(ACouleur), v = ColorToRGB(AVoile);
    // Signed arithmetic lets the veil lighten or darken, and the division truncates towards the
    // original colour: 0xF8 (248) under 0x6B (107) gives 248 - 4230/255 = 232.
    const auto m = [](int32_t A, int32_t B) { return uint8_t(A + (B - A) * opacite / 255); };
    return RGB(m(GetRValue(c), GetRValue(v)), m(GetGValue(c), GetGValue(v)), m(GetBValue(c), GetBValue(v)));
}

// The title's colour darkened further, just enough, where a veil would take it under 4.5.
TColor LisibleSousVoiles(TColor AFond, TColor ATexte, std::initializer_list<TColor> AVoiles)
{
    // The veil covers text and ground alike, so both are veiled before the contrast is taken, and
    // a single failing veil rejects the colour.
    const auto lisible = [&](TColor ACouleur) {
        for (const TColor v : AVoiles)
            if (RapportContraste(SousVoile(ACouleur, v), SousVoile(AFond, v)) < 4.5) return false;
        return true;
    };
    if (lisible(ATexte)) return ATexte;
    const TColor t = ColorToRGB(ATexte);
    // Each step takes another fortieth off the original channels, which keeps the hue roughly: 115
    // becomes 113 at step 1 and 0 at step 40. The first readable step wins, so the colour moves as
    // little as possible.
    for (int32_t pas = 1; pas <= 40; ++pas) {
        const auto m = [&](int32_t A) { return uint8_t(A - A * pas / 40); };
        const TColor c = RGB(m(GetRValue(t)), m(GetGValue(t)), m(GetBValue(t)));
        if (lisible(c)) return c;
    }
    // Reached only when step 40, already black, is not readable either.
    return clBlack;
}

} // namespace

TDessinCellules::TDessinCellules(TVelloriaListe& AGrille)
    : FCouleurFond(CouleurFond()), FGrille(AGrille), FCouleurSelectionPeinture(Gris(0x6B6E77))
{
    // Needs FCouleurFond, set in the initializer list, for the light title ground, and at least
    // one colour set to be available.
    SetJeuCouleurs(JeuxCouleursDisponibles().front());
}

TDessinCellules::~TDessinCellules()
{
    // Documents of the row source may outlive the grid: their handlers see the token gone.
    FJeton.reset();
    // Qt stacks override cursors, so a capture still open here must pop the one it pushed or the
    // wait cursor would stay on the application.
    if (FCurseurCapture) QGuiApplication::restoreOverrideCursor();
}

TCanvas& TDessinCellules::GetCanvas() const
{
    // The capture comes first even during a paint, so a cell routine run for its text or size does
    // not touch the screen.
    if (FCanvasCapture) return *FCanvasCapture;
    if (FCanvasPeinture) return *FCanvasPeinture;
    Q_ASSERT(FCanvasImage);
    return *FCanvasImage;
}

void TDessinCellules::DebutPeinture()
{
    // Finding the selection colour walks the focus chain; doing it once here gives the cells of
    // one paint the same colour.
    FCouleurSelectionPeinture = GetCouleurSelection();
    FHintsDessin.clear();
    ViderDocumentsHTML();
    // The most complex cell is kept across paints: only its debug command starts it again.
}

void TDessinCellules::ViderDocumentsHTML()
{
    FDocumentsHTML.clear();
    FDocumentsHTMLConnus.clear();
}

// ---------------------------------------------------------------- measures

int32_t TDessinCellules::ValeurZoomee(int32_t L) const
{
    // Rounded to the nearest, halves to the even neighbour.
    return int32_t(std::nearbyint(L * FGrille.RatioZoom()));
}

int32_t TDessinCellules::ValeurZoomeeDPI(int32_t L) const
{
    // The resolution is applied before the zoom. If it leaves 10 and the zoom is 1.25, 12.5 gives
    // 12, while 14 gives 17.5 and then 18.
    return int32_t(std::nearbyint(ScaleSelonDPI(L) * FGrille.RatioZoom()));
}

int32_t TDessinCellules::GetTailleCoche() const
{
    // Rows taller than 22 do not enlarge the check box: a default height of 30 gives 20 before
    // scaling, a height of 20 gives 18.
    return ValeurZoomeeDPI(std::min(22, FGrille.DefaultRowHeight()) - 2);
}

int32_t TDessinCellules::GetMargeElement(int32_t AKind) const
{
    int32_t marge = 1;
    switch (AKind) {
    case 1: marge = 3; break;
    case 2: marge = 4; break;
    case 3: marge = 5; break;
    default: break;
    }
    // The control's own resolution, not the screen's.
    return ScaleValeurDPI(marge, FGrille.logicalDpiY() > 0 ? FGrille.logicalDpiY() : PixelsParPouceConception);
}

int32_t TDessinCellules::GetTailleElement(int32_t AKind) const
{
    // The margin is taken off both sides: with a 20 pixel check box and kind 2 at design
    // resolution, 20 - 2 * 4 = 12.
    return GetTailleCoche() - 2 * GetMargeElement(AKind);
}

TRect TDessinCellules::GetRectElement(const TRect& ARect, int32_t AKind) const
{
    const int32_t cote = GetTailleElement(AKind);
    // The margin shifts the square down only; its left edge stays on the rectangle's, so a
    // horizontal margin is up to the caller.
    return Bounds(ARect.Left, ARect.Top + GetMargeElement(AKind), cote, cote);
}

TSize TDessinCellules::TailleCar() const { return FGrille.TailleCar(); }

void TDessinCellules::PreparerFonteCellule()
{
    // During a capture this is the capture canvas, so the font set here does not disturb the one
    // being painted on.
    TCanvas& c = GetCanvas();
    c.Font.Style = {};
    const int32_t taille = FGrille.TailleFonteZoomee();
    if (c.Font.Size() != taille) c.Font.SetSize(taille);
}

void TDessinCellules::PreparerFonteTitre()
{
    TCanvas& c = GetCanvas();
    c.Font.Style = {TFontStyle::fsBold};
    const int32_t taille = FGrille.TailleFonteZoomee();
    if (c.Font.Size() != taille) c.Font.SetSize(taille);
}

// ---------------------------------------------------------------- colours

void TDessinCellules::SetJeuCouleurs(const TJeuxCouleurs& AJeu)
{
    // The order below matters: the title's ground and the frame colour must be set before the
    // title's text colour is tested against them. The light or dark mode is read here and stored
    // through the derived colours, so a change of mode needs this method to run again.
    FJeuCouleurs = AJeu;
    const bool sombre = EstModeSombre();
    FPalette = sombre ? PaletteSombre : PaletteClaire;
    FCouleurFondTitre = sombre ? AJeu.CouleurSombre : FCouleurFond;
    // moved just enough where it does not read on the titles' ground ("GRIS"'s #737373 reads at 4.46 on
    // #F8F8F8, white at 4.40 on "Mandarine"'s darkest shade)
    FCouleurPoliceTitre = CouleurRapprocheeLisible(FCouleurFondTitre, sombre ? clWhite : AJeu.CouleurFoncee);
    FCouleurCadre = sombre ? AJeu.CouleurClaire : AJeu.CouleurFoncee;
    // and under the highlighted column's and the hovered title's veils
    if (!sombre) FCouleurPoliceTitre = LisibleSousVoiles(FCouleurFondTitre, FCouleurPoliceTitre, {FCouleurCadre, Gris(0x6B6E77)});
    FCouleurChiffresMessage = sombre ? Gris(0xF6F6F6) : Gris(0x6B6E77);
    // the dark pair of the light one (#C5C5C5 on #EDEDED) reads at 1.4: a dark band with the light grey
    FFondOmbre = sombre ? Gris(0x4B4B4B) : Gris(0xEDEDED);
    FPoliceOmbre = Gris(0xC5C5C5);
    FFondDesactive = Gris(0xD9DBDC);
    FCouleursBoutonsCumul = {clWhite,      Gris(0x6B6E77), Gris(0x4B4B4B), Gris(0x6B6E77), Gris(0x6B6E77),
                             clWhite,      AJeu.CouleurFoncee, clWhite,    Gris(0xD9DBDC), Gris(0xC5C5C5)};
}

TColor TDessinCellules::CouleurFondCellule(TListOkTDrawState AEtat) const
{
    // Uses the colour frozen by DebutPeinture, not the current focus.
    if (AEtat.Contient(E::gdSelected)) return FCouleurSelectionPeinture;
    return CouleurCelluleSelonEtat(AEtat, FPalette);
}

TColor TDessinCellules::CouleurPoliceCellule(TListOkTDrawState AEtat, TColor ACouleur) const
{
    const bool selection = AEtat.Contient(E::gdSelected);
    if (!EstModeSombre()) {
        // In light mode a selected cell ignores the requested colour altogether.
        if (selection) return CouleurTexteSelection();
        return ACouleur == clNone ? CouleurTexte(true) : ACouleur;
    }
    // Dark mode replaces the colours meant for a white ground: black, none and window text follow
    // the selection, pure red, green and blue have their own variants, and other colours pass
    // unchanged even in a selected cell.
    if (ACouleur == clBlack || ACouleur == clNone || ACouleur == clWindowText)
        return selection ? CouleurTexteSelection() : CouleurTexte(true);
    if (ACouleur == clRed) return CouleurRouge(selection);
    if (ACouleur == clGreen) return CouleurVerte(selection);
    if (ACouleur == clBlue) return CouleurBleue(selection);
    return ACouleur;
}

TColor TDessinCellules::GetCouleurSelection() const
{
    // A rectangle edit counts as an active list wherever the focus is.
    if (FGrille.EditionRectEnCours()) return CouleurSelection();
    QWidget* panneau = FGrille.parentWidget();
    if (!panneau) return Gris(0x6B6E77);
    // The walk goes up from the window's focus widget, so the list looks active when the focus is
    // on it, in one of its children, or on a neighbour inside the same parent.
    for (const QWidget* w = FGrille.window()->focusWidget(); w; w = w->parentWidget())
        if (w == &FGrille || w == panneau) return CouleurSelection();
    return Gris(0x6B6E77);
}

// With a maximum of 3, levels 1 and 2 are headers and level 3 is not. A maximum of zero or less
// makes every level a header.
bool TDessinCellules::EstNiveauEntete(int32_t ALevel, int32_t AMax) { return ALevel < AMax || AMax <= 0; }

TColor TDessinCellules::CouleurFondCumul(TListOkTDrawState AEtat, int32_t ALevel, int32_t AMax) const
{
    if (AEtat.Contient(E::gdSelected)) return GetCouleurSelection();
    // -1 stands for the list's own number of levels and must be replaced before the test below,
    // which would otherwise take every level for a header.
    if (AMax == -1) AMax = FNombreNiveauxCumul;
    if (!EstNiveauEntete(ALevel, AMax)) return CouleurFondCellule(AEtat + TListOkTDrawState{E::gdNotEditable});
    // The fewer the levels, the lighter the first one. Level 1 is the light shade up to 2 levels,
    // the medium one from 3 to 5 and the dark one beyond, so level 3 is grey out of 5 but light
    // out of 6.
    if (AMax <= 2) return FJeuCouleurs.CouleurClaire;
    if (AMax <= 5) {
        switch (ALevel) {
        case 1: return FJeuCouleurs.CouleurMoyen;
        case 2: return FJeuCouleurs.CouleurClaire;
        case 3: return Gris(0xD9DBDC);
        default: return Gris(0xE2E2E2);
        }
    }
    switch (ALevel) {
    case 1: return FJeuCouleurs.CouleurFoncee;
    case 2: return FJeuCouleurs.CouleurMoyen;
    case 3: return FJeuCouleurs.CouleurClaire;
    case 4: return Gris(0xD9DBDC);
    default: return Gris(0xE2E2E2);
    }
}

TColor TDessinCellules::CouleurPoliceCumul(TListOkTDrawState AEtat, int32_t ALevel, int32_t AMax) const
{
    if (AEtat.Contient(E::gdSelected)) return CouleurTexteSelection();
    // Derived from the ground actually used, with AMax passed on as it came, so -1 is resolved in
    // one place.
    return CouleurContrastee(CouleurFondCumul(AEtat, ALevel, AMax));
}

void TDessinCellules::CouleursTotal(TListOkTDrawState AEtat, TypeTotalStyle AStyle, TColor& AFond,
                                    TColor& APolice) const
{
    if (AEtat.Contient(E::gdSelected)) {
        AFond = FCouleurSelectionPeinture;
        APolice = CouleurTexteSelection();
        return;
    }
    // The first alternate wins if both are set. With neither, dark totals take the lighter of
    // their two greys and light totals the darker of theirs.
    const bool alt1 = AEtat.Contient(E::gdAlternate1), alt2 = !alt1 && AEtat.Contient(E::gdAlternate2);
    switch (AStyle) {
    case TypeTotalStyle::tsDarkTotal:
        AFond = alt1 ? Gris(0x4B4B4B) : Gris(0x6B6E77);
        APolice = clWhite;
        break;
    case TypeTotalStyle::tsLightTotal:
    case TypeTotalStyle::tsAverage:
        AFond = alt2 ? Gris(0xEDEDED) : Gris(0xE2E2E2);
        APolice = clBlack;
        break;
    }
}

TListOkTDrawState TDessinCellules::AjouterEtatAlterne(int32_t ARow, TListOkTDrawState AEtat) const
{
    if (ARow < FGrille.FixedRows()) return AEtat;
    // Parity counts from the first data row, so the number of title rows does not shift the bands:
    // with one fixed row, row 1 is alternate 1 and row 2 alternate 2.
    return AEtat.Inclure((ARow - FGrille.FixedRows()) % 2 == 0 ? E::gdAlternate1 : E::gdAlternate2);
}

// ---------------------------------------------------------------- capture

bool TDessinCellules::EstEnCaptureTaille() const
{
    return FCanvasCapture && FCanvasCapture->ModeExport() == TModeExport::meCalcSize;
}

bool TDessinCellules::EstEnCaptureInfosCell() const
{
    return FCanvasCapture && FCanvasCapture->ModeExport() == TModeExport::meCalcInfoCell;
}

bool TDessinCellules::CapturerTexte(const TRect& ARect, TRect& AResultat, int32_t AMarge, const QString& ATexte,
                                    TFontStyles AStyle, TColor ACouleurPolice, TColor ACouleurFond)
{
    // Set before the test, so the caller gets a usable rectangle even when no capture is running.
    // The return value says whether one is, not whether a text was kept.
    AResultat = ARect;
    if (!EstEnCapture()) return false;
    if (FCanvasCapture) {
        TCanvas& c = *FCanvasCapture;
        c.Font.Style = AStyle;
        c.Font.Color = ACouleurPolice;
        c.Brush.Color = ACouleurFond;
        const TPoint p{ARect.Left + AMarge, ARect.Top};
        const TSize taille = FCanvasCapture->AjouterTexte(p.X, p.Y, ATexte);
        // An unmeasured text comes back as (0, 0), as in CSV mode, and then the whole cell
        // rectangle stays the result.
        if (taille.cx > 0) AResultat = Bounds(p.X, p.Y, taille.cx, taille.cy);
    }
    return true;
}

bool TDessinCellules::CapturerTexteEnPosition(int32_t AX, int32_t AY, const QString& ATexte, TFontStyles AStyle,
                                              TColor ACouleurPolice, TColor ACouleurFond)
{
    TRect r;
    return CapturerTexte(Bounds(AX, AY, 0, 0), r, 0, ATexte, AStyle, ACouleurPolice, ACouleurFond);
}

void TDessinCellules::DebutCapture(TModeExport AMode)
{
    // The capture measures through this canvas and keeps a reference to it, so it has to live
    // until FinCapture. Outside a paint the image canvas must exist.
    TCanvas& source = FCanvasPeinture ? *FCanvasPeinture : *FCanvasImage;
    FCanvasCapture = std::make_unique<TCanvasExportCSV>(source, GetCellPadding(), GetPicturePadding(), AMode);
    // The flag keeps one cursor push per capture even if a second begins before the first is
    // ended, and an application without a GUI gets no cursor.
    if (!FCurseurCapture && qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        FCurseurCapture = true;
    }
}

void TDessinCellules::FinCapture()
{
    if (FCurseurCapture) {
        QGuiApplication::restoreOverrideCursor();
        FCurseurCapture = false;
    }
    // From here GetCanvas is back on the paint or image canvas, and the captured text, width and
    // picture are gone.
    FCanvasCapture.reset();
}

void TDessinCellules::PreparerCelluleCapture(const TRect& ARect)
{
    if (FCanvasCapture) FCanvasCapture->PrepareNextCellExportCSV(ARect);
}

void TDessinCellules::AjouterRectCapture(const TRect& ARect)
{
    if (FCanvasCapture) FCanvasCapture->UpdateRect(ARect);
}

// Zero means no capture; within one, a cell where nothing was measured can give a negative width.
int32_t TDessinCellules::GetLargeurCapture() const { return FCanvasCapture ? FCanvasCapture->GetWidth() : 0; }

const TGraphic* TDessinCellules::GetImageCapture() const
{
    return FCanvasCapture ? FCanvasCapture->Graphic() : nullptr;
}

QString TDessinCellules::GetTexteCapture() const { return FCanvasCapture ? FCanvasCapture->GetTexte() : QString(); }

// ---------------------------------------------------------------- hints

void TDessinCellules::AjouterHintDessin(const QString& ATexte, const TRect& ARect, bool APicto)
{
    // A capture puts nothing on screen, so recording its rectangles would leave hint zones over
    // cells that were not painted there.
    if (EstEnCapture() || ATexte.isEmpty()) return;
    FHintsDessin.append(TypeDrawHint::CreateHint(ATexte, ARect, APicto));
}

void TDessinCellules::AjouterHintInfoChar(const TypeInfoChar& AInfoChar, const TRect& ARect)
{
    if (AInfoChar.Initialized()) AjouterHintDessin(AInfoChar.HintCommentaire, ARect, true);
}

void TDessinCellules::AjouterHintShape(const TShapeInfos& AShape, const TRect& ARect)
{
    if (AShape.Initialized()) AjouterHintDessin(AShape.FHint, ARect, true);
}

// ---------------------------------------------------------------- spy

bool TDessinCellules::EspionStructure() { return EspionActif; }
void TDessinCellules::SetEspionStructure(bool AActif) { EspionActif = AActif; }

void TDessinCellules::DebutCelluleEspion(TListCoord ACellule)
{
    // Only the current cell's count starts again; the maximum and its cell carry on from one cell
    // and one paint to the next.
    FLabelsCellule.clear();
    FProfondeurEspion = 0;
    FCelluleEspion = ACellule;
}

void TDessinCellules::DebutProcPeinture(const QString& ALabel)
{
    if (!EspionActif) return;
    // Only outermost routines are counted: if A calls B and C follows, the labels are A and C.
    if (FProfondeurEspion == 0) {
        FLabelsCellule.append(ALabel);
        // Strictly greater, so on a tie the first cell to reach the maximum keeps it.
        if (FLabelsCellule.size() > FMaxLabels) {
            FMaxLabels = int32_t(FLabelsCellule.size());
            FCelluleMaxLabels = FCelluleEspion;
        }
    }
    ++FProfondeurEspion;
}

void TDessinCellules::FinProcPeinture()
{
    // DebutProcPeinture does not count while the spy is off, yet this is still called, so the
    // depth must be kept from going below zero.
    if (FProfondeurEspion > 0) --FProfondeurEspion;
}
