/*
 * Gives a control that is drawn inside a list its state, painting, mouse handling and command
 * interface; it paints on canvases lent by its host. Painting runs from DessinerA or a setter to
 * Repeindre, which fills the ground and goes through MettreAJourSurvol and MettreAJourEtat to
 * Dessiner. The hover and direct states decide which of the two canvases GetCanvas returns, so
 * changing them redirects later drawing. A click needs MouseDown first, then Click, which ends the
 * press itself. TCommandeDrawControl passes IActionCmd calls on to the control.
 */
#include "CommunProduits/Affichage/listsupport/DrawControl.h"

#include "CommunProduits/Affichage/drawing/DPI.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/UtilitairesCouleur.h"
#include "CommunProduits/Affichage/saisie/InterfacesControles.h"

// The command face of a drawn control: its count is the control's, and it never frees it.
class TCommandeDrawControl : public TAvecInterfaces<TObjetInterfacable, IActionCmd>
{
    VW_CLASS(TCommandeDrawControl, TObjetInterfacable)
public:
    explicit TCommandeDrawControl(TDrawControl* AControle) : inherited(false), FControle(AControle) {}

    // The names shift by one level: the command's enabled state is the control's Actif, and its
    // visibility is the control's Enabled, without which the control is neither painted nor hit.
    void SetEnabled(bool AValeur) override { FControle->SetActif(AValeur); }
    void SetVisible(bool AValeur) override { FControle->SetEnabled(AValeur); }
    // A drawn control is no QObject: the handler gets no sender.
    void SetOnClick(TNotifyEventAction AEvenement) override
    {
        // An empty event must become an empty function, not a lambda around it, because Click
        // tests FOnClick before calling it.
        FControle->FOnClick = AEvenement ? TDrawControl::TNotifyEvent([AEvenement](TDrawControl*) { AEvenement(nullptr); })
                                         : TDrawControl::TNotifyEvent();
    }
    void SetHint(const QString& AHint) override { FControle->FHint = AHint; }
    void SetShowHint(bool) override {}
    void SetSurDestruction(TNotifyEventAction AEvenement) override
    {
        FControle->FOnAvantDestruction =
            AEvenement ? TDrawControl::TNotifyEvent([AEvenement](TDrawControl*) { AEvenement(nullptr); })
                       : TDrawControl::TNotifyEvent();
    }
    // Shows the control as held down during the action without touching FPresse, which belongs to
    // the mouse.
    void DebutAction() override { FControle->Enfoncer(); }
    void FinAction() override { FControle->Relever(); }
    TRect RectEcran() override { return FControle->GetRectReference(); }
    TPoint PointSousCoinBasGauche() override { return FControle->GetPointSousCommande(); }

private:
    // Not owned. The control frees the command in its own destructor, so the pointer holds for the
    // command's lifetime.
    TDrawControl* FControle;
};

TDrawControl::TDrawControl(QWidget* AListe, TCanvas* ACanvas, TCanvas* ACanvasDirect, bool ADirect,
                           TCursor AIdentifiantActif)
    : inherited(false), FCanvas(ACanvas), FCanvasDirect(ACanvasDirect), FListe(AListe)
{
    // This state stays in FEtats, so GetCanvas returns the direct canvas from then on and
    // DessinerA records the position without repainting.
    if (ADirect) FEtats.Inclure(TEtatDrawControl::edcDirect);
    FIdentifiantActif = AIdentifiantActif;
    FTailleZero = MesurerZero();
    FCommande = NewObject<TCommandeDrawControl>(this);
    FCommande->SetConteneur(static_cast<IInterface*>(this), true);
}

TDrawControl::~TDrawControl()
{
    FreeObject(FCommande);
}

void TDrawControl::AfterConstruction()
{
    inherited::AfterConstruction();
    Initialiser();
}

bool TDrawControl::BeforeDestruction()
{
    if (!inherited::BeforeDestruction()) return false;
    // Called before the images are freed, so the handler still finds the control whole.
    if (FOnAvantDestruction) FOnAvantDestruction(this);
    LibererImages();
    return true;
}

bool TDrawControl::GetInterface(const TGUID& AIid, void** AObj)
{
    // The command object answers for IActionCmd, and its reference is counted for the caller
    // before being handed out. Other interfaces go to the base class.
    if (AIid == IActionCmd::IID && FCommande) {
        IActionCmd* c = FCommande;
        c->AddRef();
        *AObj = c;
        return true;
    }
    return inherited::GetInterface(AIid, AObj);
}

// The normal canvas comes first, the direct one is the fallback, and without either the size is
// empty.
TSize TDrawControl::MesurerZero() const
{
    if (FCanvas) return FCanvas->TextExtent(QStringLiteral("0"));
    if (FCanvasDirect) return FCanvasDirect->TextExtent(QStringLiteral("0"));
    return {};
}

void TDrawControl::MesurerContenu() {}

TCursor TDrawControl::GetIdentifiantActif()
{
    return FActif ? FIdentifiantActif : crDefault;
}

TColor TDrawControl::GetCouleurFond()
{
    TCanvas* c = GetCanvas();
    // A clear brush has no usable colour; clNone makes DessinerFond fall back on CouleurFond.
    if (!c || c->Brush.Style == TBrushStyle::bsClear) return clNone;
    return c->Brush.Color;
}

void TDrawControl::DessinerFond()
{
    TCanvas* c = GetCanvas();
    if (!c) return;
    c->Brush.Style = TBrushStyle::bsSolid;
    c->Brush.Color = FCouleurs.FClientColor != clNone ? FCouleurs.FClientColor : CouleurFond();
    c->FillRect(GetRect());
}

TPoint TDrawControl::GetPosition() { return FPosition; }
QString TDrawControl::GetTexte() { return FTexte; }
QString TDrawControl::GetCaption() { return FCaption; }
QString TDrawControl::GetHint() { return FHint; }
bool TDrawControl::GetActif() { return FActif; }
bool TDrawControl::GetEnabled() { return FEnabled; }
int32_t TDrawControl::GetDonnee1() { return FDonnee1; }
TObject* TDrawControl::GetObjet() { return FObjet; }
int32_t TDrawControl::GetDonnee2() { return FDonnee2; }

int32_t TDrawControl::GetLargeur()
{
    // A width of 0 means none was set, so it is worked out from the base width or the content.
    return FLargeur != 0 ? FLargeur : LargeurBase();
}

int32_t TDrawControl::GetHauteur() { return FHauteur; }

TRect TDrawControl::GetRect()
{
    const TPoint p = GetPosition();
    return Bounds(p.X, p.Y, GetLargeur(), GetHauteur());
}

uint8_t TDrawControl::GetTag() { return FTag; }
void TDrawControl::SetTag(uint8_t AValeur) { FTag = AValeur; }

void TDrawControl::DessinerA(TPoint APosition)
{
    // A refusal leaves the old position in place as well, so hit tests keep using the former
    // rectangle.
    if (FOnPeutDessinerA && !FOnPeutDessinerA(this)) return;
    FPosition = APosition;
    // The control blends into the cell: it takes the host's current brush.
    if (!FCouleurFondFixee) FCouleurs.FClientColor = GetCouleurFond();
    // With a hover or direct state present, just the position and ground colour are updated; the
    // drawing is left to another call.
    if (FEtats.EstVide()) Repeindre();
}

void TDrawControl::SetCaption(const QString& AValeur)
{
    // An unchanged caption costs no repaint, unlike SetActif, which repaints at each call.
    if (AValeur == FCaption) return;
    FCaption = AValeur;
    Repeindre();
}

void TDrawControl::SetHint(const QString& AValeur) { FHint = AValeur; }

void TDrawControl::SetActif(bool AValeur)
{
    FActif = AValeur;
    Repeindre();
}

void TDrawControl::SetEnabled(bool AValeur)
{
    FEnabled = AValeur;
    // Dropping the hover state also brings GetCanvas back to the normal canvas, unless the control
    // is direct. Nothing is repainted here.
    FEtats.Exclure(TEtatDrawControl::edcSurvol);
}

void TDrawControl::SetLargeur(int32_t AValeur) { FLargeur = AValeur; }
void TDrawControl::SetHauteur(int32_t AValeur) { FHauteur = AValeur; }

void TDrawControl::SetBounds(const TRect& ARect)
{
    // The size is set before DessinerA because that call may paint at once, using GetRect.
    SetLargeur(ARect.Width());
    SetHauteur(ARect.Height());
    DessinerA({ARect.Left, ARect.Top});
}

void TDrawControl::Initialiser() {}
void TDrawControl::LibererImages() {}

void TDrawControl::Repeindre()
{
    if (!GetEnabled()) return;
    if (FOnPeutPeindre && !FOnPeutPeindre(this)) return;
    // The ground has to come before MettreAJourSurvol, which ends in Dessiner; the other way round
    // it would cover the content.
    DessinerFond();
    MettreAJourSurvol();
    if (FOnApresPeindre) FOnApresPeindre(this);
}

void TDrawControl::MouseDown(TShiftState, int32_t AX, int32_t AY)
{
    if (FActif) {
        FPresse = true;
        FPointPresse = {AX, AY};
        // FPresse must be set by now: the repaint passes it on as the hover state. An inactive
        // control instead drops any press it held.
        Repeindre();
    } else {
        Relacher();
    }
}

void TDrawControl::MouseMove(TShiftState, int32_t, int32_t)
{
    // No repaint here, but GetCanvas returns the direct canvas from now on.
    FEtats.Inclure(TEtatDrawControl::edcSurvol);
}

bool TDrawControl::MouseUp(TShiftState, int32_t, int32_t)
{
    // Read before Relacher clears it, since the caller is told whether a press was really under
    // way.
    const bool etaitPresse = FPresse;
    if (FPresse) {
        Relacher();
        Repeindre();
    }
    return etaitPresse;
}

void TDrawControl::SurEntreeSouris() {}
void TDrawControl::SurSortieSouris() {}

bool TDrawControl::ContientPointXY(int32_t& AX, int32_t& AY)
{
    return ContientPoint({AX, AY});
}

bool TDrawControl::AccepteCapture() { return true; }

QString TDrawControl::GetHintComplet(int32_t, int32_t)
{
    return TexteHint(FHint, FCaption, FRectTexte);
}

TCursor TDrawControl::GetCurseurEnPoint(int32_t, int32_t)
{
    return GetIdentifiantActif();
}

void TDrawControl::Click(int32_t, int32_t)
{
    // Without an earlier MouseDown on an active control there is no press, and the click is
    // ignored.
    if (!FActif || !FPresse) return;
    // Its destructor ends the press when Click returns, after the handler, even if the handler
    // throws.
    struct Fin
    {
        TDrawControl* C;
        ~Fin() { C->MouseUp({TShiftStateElement::ssLeft}, C->FPointPresse.X, C->FPointPresse.Y); }
    } fin{this};
    if (FOnClick) FOnClick(this);
}

bool TDrawControl::ContientPoint(TPoint APoint)
{
    return GetEnabled() && GetRect().Contains(APoint);
}

void TDrawControl::MettreAJourEtat(bool ASurvol, TSize ATailleZero)
{
    FTailleZero = ATailleZero;
    if (!GetEnabled()) return;
    if (ASurvol) FEtats.Inclure(TEtatDrawControl::edcSurvol);
    else FEtats.Exclure(TEtatDrawControl::edcSurvol);
    // Emptied so that a rectangle from an earlier drawing does not outlive it; TexteHint compares
    // the caption's width with it.
    FRectTexte = {};
    Dessiner();
}

TCanvas* TDrawControl::GetCanvas()
{
    if (FEtats.Contient(TEtatDrawControl::edcSurvol) || FEtats.Contient(TEtatDrawControl::edcDirect))
        return FCanvasDirect;
    return FCanvas;
}

void TDrawControl::SetCanvas(TCanvas* ACanvas, TCanvas* ACanvasDirect)
{
    FCanvas = ACanvas;
    FCanvasDirect = ACanvasDirect;
    // The size of "0" depends on the canvas and its font, so it is measured again.
    FTailleZero = MesurerZero();
}

void TDrawControl::SetCouleurs(const TCtrlColors& ACouleurs)
{
    FCouleurs = ACouleurs;
    // With clNone the ground is not fixed, and DessinerA takes the host's brush colour each time
    // it places the control.
    FCouleurFondFixee = ACouleurs.FClientColor != clNone;
}

TPoint TDrawControl::GetCoinReference()
{
    const TRect r = GetRect();
    // Moves the corner from canvas coordinates to those of the reference. Example: a left of 40
    // with an FPointReference.X of 200 gives 240.
    return {r.Left + FPointReference.X, r.Top + FPointReference.Y};
}

void TDrawControl::SetPositionTaille(int32_t AX, int32_t AY, int32_t ALargeur, int32_t AHauteur)
{
    SetLargeur(ALargeur);
    SetHauteur(AHauteur);
    DessinerA({AX, AY});
}

// The font is initialised first, then the explicit colours override it. With a ground colour but
// no font colour, the text takes one that contrasts with the ground.
void TDrawControl::PreparerPolice()
{
    TCanvas* c = GetCanvas();
    if (!c) return;
    if (FOnInitPolice) FOnInitPolice(this);
    else InitPoliceStandard(&c->Font);
    if (FCouleurs.FFontColor != clNone) c->Font.Color = FCouleurs.FFontColor;
    if (FCouleurs.FClientColor != clNone) {
        c->Brush.Color = FCouleurs.FClientColor;
        if (FCouleurs.FFontColor == clNone) c->Font.Color = CouleurContrastee(FCouleurs.FClientColor);
    }
    if (FCouleurs.FBorderColor != clNone) c->Pen.Color = FCouleurs.FBorderColor;
    // The content is measured again just when the font size changes, as its dimensions depend on
    // it.
    if (c->Font.Size() != FTaillePolice) {
        FTaillePolice = c->Font.Size();
        MesurerContenu();
    }
}

int32_t TDrawControl::Echelle(int32_t ALongueur)
{
    // The product is cut, not rounded: a factor of 1.25 turns 15 into 18.
    if (FOnEchelle) return int32_t(FOnEchelle(this) * ALongueur);
    return ALongueur;
}

int32_t TDrawControl::LargeurBase()
{
    // A positive base width follows the font and then the host's scale; otherwise the content
    // decides.
    if (FLargeurBase > 0) return Echelle(ScaleSelonPolice(FLargeurBase));
    return GetLargeurContenu();
}

TColor TDrawControl::CouleurTexteEffective(bool AActif)
{
    return FCouleurs.FFontColor != clNone ? FCouleurs.FFontColor : CouleurTexte(AActif);
}

void TDrawControl::MettreAJourSurvol()
{
    // A repaint outside a press therefore clears the hover state, and one during a press sets it.
    if (GetEnabled()) MettreAJourEtat(FPresse, FTailleZero);
}

void TDrawControl::Relacher()
{
    FPresse = false;
    // (-1, -1) stands for no press point. The caller repaints if it needs to.
    FPointPresse = {-1, -1};
    FEtats.Exclure(TEtatDrawControl::edcSurvol);
}

QString TDrawControl::TexteHint(const QString& AHint, const QString& ACaption, const TRect& ARect)
{
    MesurerContenu();
    if (!AHint.isEmpty()) return AHint;
    TCanvas* c = GetCanvas();
    // The caption serves as hint when it does not fit: 80 wide in a rectangle of 60 gives the
    // caption, 50 gives nothing, and an equal width counts as too wide.
    if (c && !ACaption.isEmpty() && c->TextWidth(ACaption) >= ARect.Width()) return ACaption;
    return {};
}

void TDrawControl::Enfoncer()
{
    FEnfonceExterne = true;
    MettreAJourEtat(true, FTailleZero);
}

void TDrawControl::Relever()
{
    FEnfonceExterne = false;
    MettreAJourEtat(false, FTailleZero);
}

TRect TDrawControl::GetRectReference()
{
    const TPoint p = GetCoinReference();
    return Bounds(p.X, p.Y, GetLargeur(), GetHauteur());
}

TPoint TDrawControl::GetPointSousCommande()
{
    const TPoint p = GetCoinReference();
    // The bottom left corner in reference coordinates: a corner at (240, 30) with a height of 22
    // gives (240, 52).
    return {p.X, p.Y + GetHauteur()};
}
