/*
 * Draws and measures the tabs of a vertical strip and reports the page to show once one is
 * activated. Whether a tab is current or hovered decides its fill, its picture and the colour
 * under its caption, and these have to agree for each state. Measuring goes through the same
 * AppliquerPolice and GetRectLibelle as drawing, so a tab is sized for the font and caption area
 * it is painted with. SelectionnerPage runs its checks first and then ends in ActiverPage, where
 * the handler is told.
 */
#include "console/shell/VWControleCollectionAffichageAS.h"
#include "console/shell/InstanciateurFrameAS.h"
#include "CommunProduits/Affichage/drawing/DPI.h"
#include "CommunProduits/Affichage/drawing/DessinTexte.h"
#include "CommunProduits/Affichage/drawing/DrawTypes.h"
#include "CommunProduits/Affichage/drawing/PrimitivesGP.h"
#include "CommunProduits/Affichage/drawing/RecordingCanvas.h"
#include "CommunProduits/Affichage/drawing/VWPngImage.h"
#include <cmath>

namespace {

constexpr int32_t CoinArrondi = 8;
constexpr int32_t TaillePoliceOnglet = 10;

} // namespace

// FControleAS is set in the initialiser list because the new measure started from the body reads
// its font through AppliquerPolice.
TGraphicOngletAS::TGraphicOngletAS(TVWControleCollectionAffichageAS* AControle, TObjetAffichage* AObjet)
    : TGraphicTab(AControle, AObjet), FControleAS(AControle)
{
    // the base measured the tab before this class's measure existed
    SetLibelle(std::nullopt);
}

const TVWPngImage* TGraphicOngletAS::Image() const
{
    const auto* onglet = dynamic_cast<const TOngletAS*>(Objet());
    return onglet ? onglet->Image(EtatImage()) : nullptr;
}

int32_t TGraphicOngletAS::EtatImage() const
{
    // Disabled wins over the other states: a hovered tab in a disabled strip gets 1, not 2.
    if (!TVWControleCollectionAffichage::ActifDansSaFenetre(this)) return 1;
    return EstCourant() || Survole() ? 2 : 0;
}

int32_t TGraphicOngletAS::LargeurImage() const
{
    const TVWPngImage* image = Image();
    return image ? image->Width() : 0;
}

int32_t TGraphicOngletAS::HauteurImage() const
{
    const TVWPngImage* image = Image();
    return image ? image->Height() : 0;
}

void TGraphicOngletAS::DessinerImage(TCanvas& ACanvas)
{
    const TVWPngImage* image = Image();
    if (!image || image->Empty()) return;
    TracerGraphicAjuste(ACanvas, Bounds(0, 0, width(), height()), image, TAlignment::taLeftJustify,
                        TVerticalAlignment::taVerticalCenter);
}

void TGraphicOngletAS::DessinerFondArrondi(TCanvas& ACanvas, TColor ACouleur)
{
    ACanvas.Brush.Style = TBrushStyle::bsSolid;
    // The whole rectangle takes the background colour first, since the rounded path leaves the
    // corners uncovered.
    ACanvas.Brush.Color = CouleurFond();
    ACanvas.FillRect(Bounds(0, 0, width(), height()));
    TCanvasStateGuard garde(ACanvas);
    ACanvas.Brush.Color = ACouleur;
    auto g = CreerGraphicsGDIPlus(ACanvas);
    g->FillPath(BrosseGP(ACanvas, HatchStyleTotal, 0), CheminArrondi(Bounds(0, 0, width(), height()), ScaleSelonDPI(CoinArrondi)));
}

void TGraphicOngletAS::DessinerFondCourant(TCanvas& ACanvas)
{
    DessinerFondArrondi(ACanvas, FControleAS->JeuCouleurs.CouleurFoncee);
    DessinerImage(ACanvas);
}

void TGraphicOngletAS::DessinerFondSurvol(TCanvas& ACanvas)
{
    DessinerFondArrondi(ACanvas, FControleAS->JeuCouleurs.CouleurClaire);
    DessinerImage(ACanvas);
}

void TGraphicOngletAS::DessinerFondNormal(TCanvas& ACanvas)
{
    ACanvas.Brush.Style = TBrushStyle::bsSolid;
    ACanvas.Brush.Color = CouleurFond();
    ACanvas.FillRect(Bounds(0, 0, width(), height()));
    DessinerImage(ACanvas);
}

void TGraphicOngletAS::AppliquerPolice(TCanvas& ACanvas)
{
    ACanvas.Font.Name = FControleAS->font().family();
    ACanvas.Font.SetSize(TaillePoliceOnglet);
    ACanvas.Font.Style = {};
    ACanvas.Font.Color = EstCourant() ? clWhite : CouleurTexte(true);
}

TColor TGraphicOngletAS::CouleurSousLibelle() const
{
    // These cases mirror the fills of the three DessinerFond methods; a colour changed there has
    // to change here too.
    if (EstCourant()) return FControleAS->JeuCouleurs.CouleurFoncee;
    return Survole() ? FControleAS->JeuCouleurs.CouleurClaire : CouleurFond();
}

TRect TGraphicOngletAS::GetRectLibelle(TCanvas& ACanvas)
{
    // With a picture 32 wide, a tab 180 wide and a margin of 8, the caption starts at 35 and is
    // 180 - 35 - 8 = 137 wide. The height is three lines in the canvas's present font, so
    // AppliquerPolice has to run before this method.
    const int32_t gauche = int32_t(std::trunc(LargeurImage() * 1.1));
    const int32_t hauteur = 3 * ACanvas.TextHeight(QStringLiteral("0"));
    // a caption that would reach the edge of the current tab's rounded fill wraps before it
    return Bounds(gauche, (height() - hauteur) / 2, std::max(0, width() - gauche - ScaleSelonDPI(CoinArrondi)), hauteur);
}

void TGraphicOngletAS::DessinerLibelle(TCanvas& ACanvas)
{
    ACanvas.Brush.Style = TBrushStyle::bsClear;
    ACanvas.SetBkMode(TBkMode::TRANSPARENT);
    TracerTexteDansRect(ACanvas, GetRectLibelle(ACanvas), Libelle(), TAlignment::taLeftJustify, {}, clNone);
}

int32_t TGraphicOngletAS::GetLargeur(int32_t)
{
    TRecordingCanvas canvas;
    AppliquerPolice(canvas);
    // In the vertical strip this is the tab's height: a picture 48 high and text lines of 15 give
    // max(52, 45) = 52. Only the rectangle's height is used, which does not depend on the tab's
    // own size.
    return std::max(int32_t(std::trunc(HauteurImage() * 1.1)), GetRectLibelle(canvas).Height());
}

TVWControleCollectionAffichageAS::TVWControleCollectionAffichageAS(QWidget* AOwner) : inherited(AOwner)
{
    SetOrientation(TOrientationGraphicTab::OGT_Vertical);
    SetClasseOnglet([](TVWControleCollectionAffichage* AControle, TObjetAffichage* AObjet) -> TGraphicTab* {
        return new TGraphicOngletAS(static_cast<TVWControleCollectionAffichageAS*>(AControle), AObjet);
    });
}

void TVWControleCollectionAffichageAS::ActiverPage(TGraphicTab* AOnglet, bool AParametre)
{
    inherited::ActiverPage(AOnglet, AParametre);
    update();
    TObjetAffichage* objet = AOnglet->Objet();
    // The count of visible sub-pages is tested as well as the current one, so that a current
    // sub-page that has been hidden is not reported.
    if (TCollectionAffichage* sous = objet->SousCollection(); sous && sous->NombreVisibles() > 0 && sous->ObjetAffichageCourant())
        objet = sous->ObjetAffichageCourant();
    if (OnActivationPageAS) OnActivationPageAS(this, objet);
    Disposer();
}

bool TVWControleCollectionAffichageAS::SelectionnerPage(const QString& AIdentifiant)
{
    TGraphicTab* onglet = TrouverOngletParId(AIdentifiant);
    // A refusal here or on the next line returns before ActiverPage, so the handler is not told of
    // a page that was not accepted.
    if (!onglet || !ActifDansSaFenetre(this) || !PeutActiverPage(onglet)) return false;
    if (!ActiverObjetAffichage(onglet->Objet(), false, ActivationInteractive)) return false;
    ActiverPage(onglet, false);
    return true;
}
