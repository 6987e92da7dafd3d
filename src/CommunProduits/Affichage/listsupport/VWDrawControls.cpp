/*
 * Draws small controls (pictures, buttons, check boxes, radio buttons, drop-down boxes and two-way
 * switches) straight onto the canvas that GetCanvas gives, and answers clicks on them. Setters
 * only store state or ask for a repaint; Dessiner works the layout out again from the current
 * rectangle and state, and draws nothing without a canvas. PreparerPolice has to come before the
 * text measures, because widths, heights and centring derive from the canvas font. A click acts
 * only on an enabled, pressed control, then ends the press with MouseUp. The text rectangles kept
 * by the last drawing are what the hint methods use later, so hints depend on a drawing having
 * taken place.
 */
#include "CommunProduits/Affichage/listsupport/VWDrawControls.h"

#include "CommunProduits/Affichage/drawing/DPI.h"
#include "CommunProduits/Affichage/drawing/DessinGlyphe.h"
#include "CommunProduits/Affichage/drawing/DessinTexte.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/Marques.h"
#include "CommunProduits/Affichage/drawing/PrimitivesGP.h"
#include "core/Stream.h"

#include <algorithm>

namespace {

// The shift state given to MouseUp when a Click method itself ends the press.
constexpr TShiftState BoutonGauche{TShiftStateElement::ssLeft};

// Runs at the end of a click, also when its handler raises.
template <typename F>
struct TFinClic
{
    // Action runs in a destructor, which is noexcept by default, so an exception leaving it would
    // end the program. The lambdas used below hold the control's this pointer: the control must
    // still exist when its click handler returns.
    F Action;
    ~TFinClic() { Action(); }
};
// Lets the type be deduced from the lambda in braces, whose own type cannot be written out.
template <typename F>
TFinClic(F) -> TFinClic<F>;

}   // namespace

// Reduces the flags to one state, in order of priority: disabled beats pressed, pressed beats
// hover. A button that is both held down (ABas) and pressed gives FBITI_Down, the hover being
// ignored; held down and merely hovered, it gives FBITI_DownMouseOn.
EnumFBITypeImage EtatBouton(bool AActif, bool APresse, bool ABas, TEtatsDrawControl AEtats)
{
    using enum EnumFBITypeImage;
    const bool survol = AEtats.Contient(TEtatDrawControl::edcSurvol);
    if (!AActif) return FBITI_Disabled;
    if (APresse) return ABas ? FBITI_Down : FBITI_Click;
    if (ABas) return survol ? FBITI_DownMouseOn : FBITI_Down;
    return survol ? FBITI_MouseOn : FBITI_Normal;
}

// ---- TDrawPictoClass ---------------------------------------------------------------------------

void TDrawPictoClass::SetTaille(int32_t AHauteur, int32_t ALargeur)
{
    // A zero width means a square: SetTaille(16, 0) gives 16 by 16. The image size is overwritten
    // too, so the measures follow the size asked for until ChargerImage puts the picture's own
    // size there.
    FHauteur = AHauteur;
    FLargeur = ALargeur != 0 ? ALargeur : AHauteur;
    FLargeurImage = FLargeur;
    FHauteurImage = FHauteur;
    Repeindre();
}

void TDrawPictoClass::SetPicto(TypeCodeChar ACodeChar, int32_t AHauteur, int32_t ALargeur)
{
    // The clNone colour leaves the choice to the drawing: TDrawButton replaces it with the text
    // colour that suits the enabled or disabled state.
    FGlyphe = TypeInfoChar::CreateBasic(ACodeChar, clNone, TypeOrnaFontState::efsNormal, TypeOrnaFontRatio::rGrand);
    SetTaille(AHauteur, ALargeur);
}

void TDrawPictoClass::SetGlyphe(const TypeInfoChar& AGlyphe, int32_t AHauteur, int32_t ALargeur)
{
    FGlyphe = AGlyphe;
    SetTaille(AHauteur, ALargeur);
}

void TDrawPictoClass::SetGlyphes(const TypeInfoChar& AGlyphe, const TypeInfoChar& AGlypheEnfonce, int32_t AHauteur,
                                 int32_t ALargeur)
{
    FGlyphe = AGlyphe;
    // The second glyph replaces the first while the button is drawn pressed or held down. If it is
    // not initialized, the first one serves for every state.
    FGlypheEnfonce = AGlypheEnfonce;
    SetTaille(AHauteur, ALargeur);
}

// Loads a strip of six equal pictures side by side, one per button state. A resource that is
// absent or unreadable does not raise: a generic error picture takes its place, and its size is
// then read the same way.
void TDrawPictoClass::ChargerImage(const QString& ANomRessource)
{
    FImage = std::make_unique<TVWPngImage>();
    // TDrawButton draws a glyph in preference to an image, so a glyph left in place would hide the
    // picture being loaded.
    FGlyphe.Reset();
    FGlypheEnfonce.Reset();
    try {
        FImage->LoadFromResourceNameNoDPI(ANomRessource);
    } catch (const EResNotFound&) {
        // Starts again from a new object, so that nothing of the failed load remains in the
        // picture handed to the fallback.
        FImage = std::make_unique<TVWPngImage>();
        TGestionPngImage::GenericPngLoadFromRessError(FImage.get(), 16);
    } catch (const EImageIllisible&) {
        FImage = std::make_unique<TVWPngImage>();
        TGestionPngImage::GenericPngLoadFromRessError(FImage.get(), 16);
    }
    // The width of one state, not of the strip: a strip 96 pixels wide gives 16. The height is
    // common to all six.
    FLargeurImage = FImage->Width() / 6;
    FHauteurImage = FImage->Height();
}

void TDrawPictoClass::LibererImages()
{
    FImage.reset();
}

// ---- TDrawImage --------------------------------------------------------------------------------

void TDrawImage::Dessiner()
{
    TCanvas* c = GetCanvas();
    if (!c) return;
    // The image wins over the glyph when both are present. With neither, nothing is drawn and
    // GetHauteur gives 0.
    if (FImage) {
        const TPoint p = GetPosition();
        c->Draw(p.X, p.Y, *FImage);
    } else if (FGlyphe.Initialized()) {
        c->Font.Color = CouleurTexteEffective(FActif);
        TracerInfoCharCouleurs(*c, GetRect(), FGlyphe, TAlignment::taCenter, TVerticalAlignment::taVerticalCenter,
                               c->Brush.Color);
    }
}

int32_t TDrawImage::GetLargeurContenu()
{
    return Echelle(ScaleSelonPolice(FLargeurImage));
}

int32_t TDrawImage::GetHauteur()
{
    if (FImage) return ScaleSelonPolice(Echelle(FImage->Height()));
    if (FGlyphe.Initialized()) return Echelle(FHauteur);
    return 0;
}

bool TDrawImage::AccepteCapture()
{
    return false;
}

// ---- TDrawButton -------------------------------------------------------------------------------

void TDrawButton::Initialiser()
{
    FCadre = true;
    FMarge = 2;
    FGlyphe.Reset();
    FGlypheEnfonce.Reset();
}

void TDrawButton::SetCaption(const QString& AValeur)
{
    // A caption forces the frame on, whereas an empty one leaves FCadre as it was.
    if (!AValeur.isEmpty()) FCadre = true;
    inherited::SetCaption(AValeur);
}

void TDrawButton::SetPoints(bool AValeur)
{
    // While FPoints is set, Dessiner tests it before the glyph and draws the three dots itself.
    FPoints = AValeur;
    if (AValeur)
        FGlyphe = TypeInfoChar::CreateBasic(C_icon_ellipsis_horizontal, clNone, TypeOrnaFontState::efsNormal,
                                            TypeOrnaFontRatio::rGrand);
}

int32_t TDrawButton::Marge()
{
    // The scaled margin never falls below 2 pixels, however small the scale or FMarge.
    return std::max(2, ScaleSelonDPI(FMarge));
}

void TDrawButton::MesurerContenu()
{
    TCanvas* c = GetCanvas();
    // Without a caption the reference size FTailleZero stands in, which lets GetLargeurContenu
    // give a usable width to a button that has neither text nor image.
    if (!FCaption.isEmpty() && c) FTailleTexte = c->TextExtent(FCaption);
    else FTailleTexte = FTailleZero;
}

int32_t TDrawButton::GetLargeurContenu()
{
    PreparerPolice();
    MesurerContenu();
    // The text height serves as the total side padding: a caption of 60 by 14 gives a width of 74.
    if (!FCaption.isEmpty()) return FTailleTexte.cx + FTailleTexte.cy;
    const int32_t image = Echelle(ScaleSelonPolice(FLargeurImage));
    return image > 0 ? image : FTailleTexte.cy;
}

int32_t TDrawButton::GetHauteur()
{
    const int32_t h = std::max(Echelle(ScaleSelonPolice(FHauteurImage)), FTailleZero.cy + 2 * ScaleSelonPolice(Echelle(2)));
    // FHauteur is a ceiling, not a fixed height. At scale 1, with an image 16 high and a reference
    // text height of 14, h is max(16, 14 + 2 * 2) = 18; an FHauteur of 17 brings it down to 17,
    // while 30 leaves 18.
    return FHauteur > 0 ? std::min(h, FHauteur) : h;
}

void TDrawButton::Click(int32_t AX, int32_t AY)
{
    inherited::Click(AX, AY);
    if (FMenu) {
        // The menu position is the button's reference corner moved down by its height, so it opens
        // below the button. The inherited click has already run by then.
        const TPoint p = GetCoinReference();
        AfficherPopup(p.X, p.Y + GetHauteur());
    }
}

void TDrawButton::LibererImages()
{
    inherited::LibererImages();
    // These pictures are made from the strip in FImage by Dessiner, so they go when it goes.
    for (auto& i : FImagesEtats) i.reset();
}

void TDrawButton::AfficherPopup(int32_t, int32_t) {}

// Works with three rectangles: b is the whole button, p the box of the glyph or dots, t the box of
// the caption. The order is layout, background, picture, then text, each painted over the one
// before.
void TDrawButton::Dessiner()
{
    TCanvas* c = GetCanvas();
    if (!c) return;
    // FEnfonceExterne shows the button as pressed without any press of the mouse on it.
    const EnumFBITypeImage s = EtatBouton(FActif, FPresse || FEnfonceExterne, FBas, FEtats);
    const int32_t k = int32_t(s);
    const TRect b = GetRect();
    TRect p = b;
    if (FCadre && !FImage) p = Retreci(p, 2, 2);
    TRect t = b;
    const TVWPngImage* imageEtat = nullptr;
    if (FImage) {
        // Prepares the picture of the current state only, from the six in the strip. The state's
        // numeric value is the index into FImagesEtats, so the order of the enumeration and the
        // array size must stay in step.
        TGestionPngImage::AddOrUpdateState(FImagesEtats, FImage.get(), s, 6);
        imageEtat = FImagesEtats[size_t(k)].get();
    }
    PreparerPolice();
    const int32_t marge = Marge();
    const bool glyphe = FGlyphe.Initialized();
    TSize tailleImage{};
    if (imageEtat) tailleImage = {imageEtat->Width(), imageEtat->Height()};
    int32_t xImage = b.Left + (b.Width() - tailleImage.cx) / 2;
    if (!FCaption.isEmpty()) {
        MesurerContenu();
        if (FPoints) {
            tailleImage = {FTailleTexte.cy, FTailleTexte.cy};
        } else if (glyphe) {
            const TRect g = TracerInfoChar(*c, b, FGlyphe);
            tailleImage = {g.Width(), g.Height()};
        }
        // Caption and picture are centred as one group, and a caption that is too long is cut to
        // the room left. With a button 100 wide, text 60, picture 16 and margin 2: pw = 20, the
        // text keeps min(60, 78) = 60 and x0 = 10. FPositionImage 1 puts the picture at 10 and the
        // text at 30; any other value puts the text at 12 and the picture at 74. On a very narrow
        // button the text width stops at 0.
        const int32_t pw = tailleImage.cx > 0 ? tailleImage.cx + 2 * marge : 0;
        const int32_t largeurTexte =
            std::max(0, std::min(FTailleTexte.cx, pw > 0 ? b.Width() - pw - marge : b.Width() - 2 * marge));
        const int32_t x0 = b.Left + (b.Width() - largeurTexte - pw) / 2;
        int32_t xTexte;
        if (FPositionImage == 1) {
            xTexte = x0 + pw;
            xImage = x0;
        } else {
            xTexte = x0 + marge;
            xImage = xTexte + largeurTexte + marge;
        }
        t = Rect(xTexte, b.Top, xTexte + largeurTexte, b.Bottom);
        if (tailleImage.cx > 0 && (glyphe || FPoints)) {
            // The glyph or the dots go in their own box beside the caption.
            const int32_t haut = b.Top + (b.Height() - tailleImage.cy) / 2;
            p = Bounds(xImage, haut, tailleImage.cx, tailleImage.cy);
        }
    }
    // An image button gets no background unless it also has a glyph or dots, as each state of the
    // strip has its own picture.
    if (glyphe || FPoints || (FCadre && !FImage)) {
        // On the cell's colour, so that the button reads in either display mode.
        TracerFondEtat(*c, b, s, FCadre, FCouleurs.FClientColor, clNone, clNone);
    }
    if (FPoints) {
        TracerTroisPoints(*c, p, 2 * marge, CouleurTexte(true));
    } else if (glyphe) {
        const bool enfonce = s == EnumFBITypeImage::FBITI_Click || s == EnumFBITypeImage::FBITI_Down ||
                             s == EnumFBITypeImage::FBITI_DownMouseOn;
        // A copy, so that the colour set below does not stick: FGlyphe keeps clNone and takes the
        // right colour again when the button is enabled or disabled.
        TypeInfoChar g = FGlyphe;
        TColor fond = FCouleurs.FClientColor;
        if (enfonce && FGlypheEnfonce.Initialized()) {
            g = FGlypheEnfonce;
            fond = c->Brush.Color;
        }
        if (g.FontColor == clNone) g.FontColor = CouleurTexteEffective(FActif);
        TracerInfoCharCouleurs(*c, p, g, TAlignment::taCenter, TVerticalAlignment::taVerticalCenter, fond);
    } else if (imageEtat) {
        c->Draw(xImage, p.Top, *imageEtat);
    }
    if (!FCaption.isEmpty()) {
        // A clear brush keeps the text from painting a block over the background. It is set back
        // to solid afterwards for whatever is drawn next on the same canvas.
        c->Brush.Style = TBrushStyle::bsClear;
        if (!FActif) c->Font.Color = CouleurTexteEffective(false);
        TracerTexteDansRect(*c, t, FCaption, TAlignment::taLeftJustify, {TypeOptionTexte::otUneLigne}, clNone);
        c->Brush.Style = TBrushStyle::bsSolid;
        FRectTexte = t;
    }
}

// ---- TTransparentZoneClick ---------------------------------------------------------------------

void TTransparentZoneClick::Placer(int32_t AX, int32_t AY, int32_t ALargeur, int32_t AHauteur)
{
    // Placing the zone also enables it again. The size is stored before DessinerA, which is given
    // the position only.
    SetEnabled(true);
    FLargeur = ALargeur;
    FHauteur = AHauteur;
    DessinerA({AX, AY});
}

void TTransparentZoneClick::PlacerSurRect(const TRect& ARect)
{
    Placer(ARect.Left, ARect.Top, ARect.Width(), ARect.Height());
}

// ---- TDrawCBRB ---------------------------------------------------------------------------------

void TDrawCBRB::MesurerContenu()
{
    if (TCanvas* c = GetCanvas()) FTailleTexte = c->TextExtent(FCaption);
}

int32_t TDrawCBRB::GetLargeurContenu()
{
    PreparerPolice();
    // The box is a square of side GetHauteur, so without a caption the width equals the height.
    // With one, a box of 11 and a text of 50 give 72; the text starts after the box and a gap of a
    // third of the text height, and the remainder is slack.
    if (FCaption.isEmpty()) return GetHauteur();
    MesurerContenu();
    return 2 * GetHauteur() + FTailleTexte.cx;
}

void TDrawCBRB::Dessiner()
{
    TCanvas* c = GetCanvas();
    if (!c) return;
    const int32_t h = GetHauteur();
    const TPoint p = GetPosition();
    // The box is drawn on every pass, hover included, as its look depends on EstSurvole.
    DessinerCase(Bounds(p.X, p.Y, h, h), TypeEtatMarque{FChecked, false, FActif, EstSurvole(), false});
    if (FCaption.isEmpty()) return;
    PreparerPolice();
    TRect zone = GetRect();
    zone.Left += h + FTailleZero.cy / 3;
    // The caption does not change with the hover: a hot redraw repaints the box only.
    if (EstSurvole()) return;
    c->Brush.Style = TBrushStyle::bsClear;
    if (!FActif) c->Font.Color = CouleurTexteEffective(false);
    TracerTexteDansRect(*c, zone, FCaption, TAlignment::taLeftJustify, {TypeOptionTexte::otUneLigne}, clNone);
    c->Brush.Style = TBrushStyle::bsSolid;
    FRectTexte = zone;
}

void TDrawCBRB::SetChecked(bool AValeur)
{
    // Stores the value without asking for a repaint; in TDrawCheckbox::Click the repaint comes
    // from the end-of-click action.
    FChecked = AValeur;
}

int32_t TDrawCheckbox::GetHauteur()
{
    return ScaleSelonPolice(Echelle(11));
}

void TDrawCheckbox::DessinerCase(const TRect& ARect, const TypeEtatMarque& AEtat)
{
    TCanvas* c = GetCanvas();
    auto g = CreerGraphicsGDIPlus(*c);
    TracerCaseACocher(*g, *c, ARect, AEtat);
}

void TDrawCheckbox::Click(int32_t, int32_t)
{
    // Without a press that began on this control, the click is ignored.
    if (!FActif || !FPresse) return;
    TFinClic fin{[this] {
        MouseUp(BoutonGauche, FPointPresse.X, FPointPresse.Y);
        Repeindre();
    }};
    // The state changes before FOnClick runs, so the handler reads the new value. MouseUp and the
    // repaint come last, even if the handler raises.
    SetChecked(!FChecked);
    if (FOnClick) FOnClick(this);
}

TEtatStatDrawControl TDrawCheckbox::EtatStatistiques() const
{
    return {TEtatStatDrawControl::Genre::CaseACocher, FChecked, {}};
}

int32_t TDrawRadioButton::GetHauteur()
{
    return ScaleSelonPolice(Echelle(13));
}

void TDrawRadioButton::DessinerCase(const TRect& ARect, const TypeEtatMarque& AEtat)
{
    TCanvas* c = GetCanvas();
    auto g = CreerGraphicsGDIPlus(*c);
    TracerBoutonRadio(*g, *c, ARect, AEtat);
}

void TDrawRadioButton::SetChecked(bool AValeur)
{
    FChecked = AValeur;
    // With an FOnCoche handler no repaint is asked for here, so showing the change is up to that
    // handler. It runs for false as well as true, and for an unchanged value: a handler that calls
    // SetChecked on other buttons is called again for each that shares it.
    if (FOnCoche) FOnCoche(this);
    else Repeindre();
}

void TDrawRadioButton::Click(int32_t, int32_t)
{
    if (!FActif || !FPresse) return;
    TFinClic fin{[this] {
        MouseUp(BoutonGauche, FPointPresse.X, FPointPresse.Y);
        Repeindre();
    }};
    // A click never unchecks a radio button; on one already checked, both handlers still run,
    // FOnCoche before FOnClick.
    SetChecked(true);
    if (FOnClick) FOnClick(this);
}

void TDrawRadioButton::SetGroupe(int32_t AGroupe)
{
    FGroupe = AGroupe;
    // Sets the same value again so that FOnCoche runs with the new group already in FGroupe.
    SetChecked(FChecked);
}

TEtatStatDrawControl TDrawRadioButton::EtatStatistiques() const
{
    return {TEtatStatDrawControl::Genre::BoutonRadio, FChecked, {}};
}

// ---- TDrawCombobox -----------------------------------------------------------------------------

void TDrawCombobox::Initialiser()
{
    FItems.clear();
    FLargeurCaracteres = 15;
}

void TDrawCombobox::LibererImages()
{
    // The items are dropped but FItemIndex keeps its value; TexteCourant and Dessiner check it
    // against the list size, so the box then shows no text.
    FItems.clear();
}

QString TDrawCombobox::TexteCourant() const
{
    if (FItemIndex >= 0 && FItemIndex < FItems.size()) return FItems.at(FItemIndex);
    return {};
}

void TDrawCombobox::MesurerContenu()
{
    // Bold is added to the canvas font and not removed here: Dessiner calls this method first and
    // then writes the current item in the font's style at that point.
    if (TCanvas* c = GetCanvas()) c->Font.Style.Inclure(TFontStyle::fsBold);
    inherited::MesurerContenu();
}

int32_t TDrawCombobox::GetHauteur()
{
    PreparerPolice();
    return 2 * ScaleSelonPolice(Echelle(2)) + FTailleZero.cy;
}

int32_t TDrawCombobox::GetLargeurContenu()
{
    // The width depends on the character count and never on the items, so choosing another item
    // does not resize the box. A height of 18 for the arrow, a reference width of 7 and 15
    // characters give 18 + 105 = 123. Counts under 2 are taken as 2.
    return GetHauteur() + FTailleZero.cx * std::max(2, FLargeurCaracteres);
}

void TDrawCombobox::MouseDown(TShiftState AShift, int32_t AX, int32_t AY)
{
    inherited::MouseDown(AShift, AX, AY);
    // A press on the box closes its open list.
    if (FListe && FListe->DroppedDown()) {
        FListe->Hide();
        // Cleared after the inherited press, so that the Click which follows finds no press and
        // does not open the list again.
        FPresse = false;
    }
}

void TDrawCombobox::Click(int32_t, int32_t)
{
    if (!FActif) return;
    if (FPresse) Derouler();
    // Runs even when nothing was opened, so that the press is always ended on an enabled box.
    MouseUp(BoutonGauche, FPointPresse.X, FPointPresse.Y);
}

QString TDrawCombobox::GetHintComplet(int32_t, int32_t)
{
    // FHint comes first and the text of the current item, if TexteHint gives one, goes on a second
    // line. Either one alone is returned without a line break.
    const QString t = TexteHint(QString(), TexteCourant(), FRectTexte);
    if (!t.isEmpty() && !FHint.isEmpty()) return FHint + QStringLiteral("\r\n") + t;
    if (t.isEmpty()) return FHint;
    return t;
}

void TDrawCombobox::Derouler()
{
    if (!FListe) return;
    PreparerPolice();
    // Keeps the box drawn as highlighted while its list is open, even once the mouse has left it.
    FDeroule = true;
    // The handlers are set at each opening, so the list answers to the combobox that opened it
    // last. They hold this, so the combobox must exist as long as the list can call them.
    FListe->SetOnCloseAccept([this](TAbstractAutoCloseListBox* s) { SurAcceptation(s); });
    FListe->SetOnHide([this](TAbstractAutoCloseListBox* s) { SurMasquage(s); });
    FListe->SetComboRect(GetRect());
    if (FOnDrawItem)
        FListe->SetOnDrawItem([this](TAbstractAutoCloseListBox* s, int32_t i, const TRect& r, TOwnerDrawState e) {
            SurDessinElement(s, i, r, e);
        });
    else
        FListe->SetOnDrawItem({});
    if (TFont* f = FListe->GetFont(); f && GetCanvas()) f->SetSize(GetCanvas()->Font.Size());
    TPoint p = GetPosition();
    if (FOnPositionListe) FOnPositionListe(this, p);
    FListe->DropDown(p, FItems, GetLargeur(), GetHauteur(), FItemIndex);
}

void TDrawCombobox::SurAcceptation(TAbstractAutoCloseListBox* ASender)
{
    FDeroule = false;
    // The index is stored before FOnChange, so the handler sees the new choice through the control
    // as well. There is no comparison with the old index: choosing the same item again also calls
    // it.
    FItemIndex = ASender->GetItemIndex();
    if (FOnChange) FOnChange(this, FItemIndex);
    Repeindre();
}

void TDrawCombobox::SurMasquage(TAbstractAutoCloseListBox*)
{
    // FItemIndex is left alone, so closing the list without a choice keeps the current item.
    FDeroule = false;
    FPresse = false;
    MettreAJourEtat(false, FTailleZero);
}

void TDrawCombobox::SurDessinElement(TAbstractAutoCloseListBox* ASender, int32_t AIndex, const TRect& ARect,
                                     TOwnerDrawState)
{
    // The value true tells the handler it is drawing a list row; Dessiner passes false for the box
    // itself. FOnDrawItem is tested again because it may have been removed since the list opened.
    if (TCanvas* c = ASender->GetCanvas(); c && FOnDrawItem) FOnDrawItem(this, true, *c, AIndex, ARect);
}

void TDrawCombobox::Dessiner()
{
    TCanvas* c = GetCanvas();
    if (!c) return;
    const TRect b = GetRect();
    MesurerContenu();
    const bool enAvant = EstSurvole() || FDeroule;
    c->Pen.Width = 1;
    c->Pen.Style = TPenStyle::psSolid;
    c->Brush.Style = TBrushStyle::bsSolid;
    c->Brush.Color = CouleurFondSaisie(false);
    c->Pen.Color = enAvant ? CouleurSelection() : CouleurTexteSecondaire();
    c->Rectangle(b);
    // The text is inset equally on all four sides by what is left above and below it: a box 18
    // high with a reference height of 14 gives 2.
    const int32_t retrait = (b.Height() - FTailleZero.cy) / 2;
    const TRect t = Retreci(b, retrait, retrait);
    FRectTexte = t;
    if (FItemIndex >= 0 && FItemIndex < FItems.size()) {
        c->Font.Color = CouleurTexte(FActif);
        if (FOnDrawItem) {
            FOnDrawItem(this, false, *c, FItemIndex, t);
        } else {
            c->Brush.Style = TBrushStyle::bsClear;
            TracerTexteAligneDansRect(*c, t, TexteCourant(), 0, c->Font.Style, {TypeOptionTexte::otUneLigne}, clNone);
            c->Brush.Style = TBrushStyle::bsSolid;
        }
    }
    // The arrow box at the right end, as wide as the box is high.
    const TRect fleche = Rect(b.Right - b.Height(), b.Top, b.Right, b.Bottom);
    // The arrow box is filled after the text, so it covers the end of a long item that runs under
    // it. When not highlighted, the fill stays inside the border by one pen width to leave the
    // outline visible.
    if (enAvant) {
        const int32_t milieu = fleche.Top + fleche.Height() / 2;
        c->Brush.Color = HtmlColor(0xF8F8F8);
        c->FillRect(Rect(fleche.Left, fleche.Top, fleche.Right, milieu));
        c->Brush.Color = HtmlColor(0xE2E2E2);
        c->FillRect(Rect(fleche.Left, milieu, fleche.Right, fleche.Bottom));
        c->Brush.Color = HtmlColor(0x6B6E77);
        c->FrameRect(fleche);
    } else {
        c->Brush.Color = CouleurFondSaisie(false);
        c->FillRect(Retreci(fleche, c->Pen.Width, c->Pen.Width));
    }
    // An odd base lets the triangle end in a single pixel: a base of 7 narrows through 5 and 3 to
    // 1, that is 7 / 2 + 1 = 4 rows, the height used for centring. In a box 18 high it starts 7
    // pixels down.
    const int32_t taille = RendreImpair(b.Height() / 3, true);
    const int32_t xTriangle = fleche.Left + (fleche.Width() - c->Pen.Width - taille) / 2;
    const int32_t yTriangle = b.Top + (b.Height() - (taille / 2 + 1)) / 2;
    const TColor gris = HtmlColor(0x4B4B4B);
    TracerTriangle(*c, xTriangle, yTriangle, taille, 3, gris, gris);
    // The hint text must be judged against the part not taken by the arrow, so the kept rectangle
    // stops at the triangle.
    FRectTexte.Right = std::min(FRectTexte.Right, xTriangle);
}

TEtatStatDrawControl TDrawCombobox::EtatStatistiques() const
{
    return {TEtatStatDrawControl::Genre::ListeDeroulante, false, {TexteCourant()}};
}

// ---- TDrawToggleSwitch -------------------------------------------------------------------------

void TDrawToggleSwitch::MesurerContenu()
{
    TCanvas* c = GetCanvas();
    if (!c) return;
    // Both labels are measured in normal and bold form, since the active side is written in bold.
    // The font's style is put back at the end.
    const TFontStyles style = c->Font.Style;
    c->Font.Style = style - TFontStyles{TFontStyle::fsBold};
    FTailleGauche = c->TextExtent(FLibelleGauche);
    FTailleDroite = c->TextExtent(FLibelleDroit);
    c->Font.Style = style + TFontStyles{TFontStyle::fsBold};
    FTailleGaucheGras = c->TextExtent(FLibelleGauche);
    FTailleDroiteGras = c->TextExtent(FLibelleDroit);
    c->Font.Style = style;
}

int32_t TDrawToggleSwitch::GetHauteur()
{
    return ScaleSelonPolice(Echelle(14));
}

int32_t TDrawToggleSwitch::GetLargeurContenu()
{
    PreparerPolice();
    MesurerContenu();
    const int32_t h = GetHauteur();
    int32_t l = 2 * h;
    // The left label is the active, bold one when unchecked, the right one when checked. With h =
    // 14, a bold left label of 40 and a normal right one of 30, the unchecked width is 28 + 47 +
    // 37 = 112. An empty label takes no room, not even its gap.
    if (!FLibelleGauche.isEmpty()) l += (FChecked ? FTailleGauche.cx : FTailleGaucheGras.cx) + h / 2;
    if (!FLibelleDroit.isEmpty()) l += (FChecked ? FTailleDroiteGras.cx : FTailleDroite.cx) + h / 2;
    return l;
}

void TDrawToggleSwitch::SetChecked(bool AValeur)
{
    FChecked = AValeur;
    Repeindre();
}

void TDrawToggleSwitch::Click(int32_t, int32_t)
{
    if (!FActif || !FPresse) return;
    TFinClic fin{[this] {
        MouseUp(BoutonGauche, FPointPresse.X, FPointPresse.Y);
        Repeindre();
    }};
    SetChecked(!FChecked);
    if (FOnClick) FOnClick(this);
}

QString TDrawToggleSwitch::GetHintComplet(int32_t AX, int32_t AY)
{
    // An explicit hint replaces those of the labels. Otherwise the label under the point decides,
    // using the rectangles of the last drawing without hover.
    if (!FHint.isEmpty()) return FHint;
    if (FRectGauche.Contains({AX, AY})) return TexteHint(QString(), FLibelleGauche, FRectGauche);
    if (FRectDroite.Contains({AX, AY})) return TexteHint(QString(), FLibelleDroit, FRectDroite);
    return {};
}

void TDrawToggleSwitch::SetLibelles(const QString& AGauche, const QString& ADroit)
{
    FLibelleGauche = AGauche;
    FLibelleDroit = ADroit;
    FTaillePolice = 0;   // measured again at the next font set-up
}

void TDrawToggleSwitch::Dessiner()
{
    TCanvas* c = GetCanvas();
    if (!c) return;
    const int32_t h = GetHauteur();
    const TPoint pos = GetPosition();
    const int32_t droiteControle = pos.X + GetLargeur();
    const bool survol = EstSurvole();
    TRect r = Bounds(pos.X, pos.Y, h, h);
    if (!FLibelleGauche.isEmpty()) {
        PreparerPolice();
        MesurerContenu();
        c->Brush.Style = TBrushStyle::bsClear;
        int32_t largeur;
        if (!FLibelleDroit.isEmpty()) {
            // As wide as the bold form, so that the switch stays in place when the state changes.
            largeur = FTailleGaucheGras.cx;
            // Applied in both states, not just one. With h = 14 and a left label of 40 in bold and
            // 36 in normal form, the switch starts at 4 + 40 + 14 / 3 = 48 from the left edge,
            // checked or not.
            r.Left += FTailleGaucheGras.cx - FTailleGauche.cx;
        } else {
            largeur = FTailleGauche.cx;
        }
        largeur = std::max(0, std::min(largeur, droiteControle - r.Left));
        const TRect boite = Rect(r.Left, r.Top, r.Left + largeur, r.Top + h);
        // A hover redraw leaves the label and its rectangle as they are, but still needs its width
        // to find where the switch goes.
        if (!survol) {
            FRectGauche = boite;
            c->Font.Color = CouleurTexteEffective(FActif);
            const TFontStyles style = FChecked ? TFontStyles{} : TFontStyles{TFontStyle::fsBold};
            TracerTexteAligneDansRect(*c, boite, FLibelleGauche, 0, style, {TypeOptionTexte::otUneLigne}, clNone);
        }
        c->Brush.Style = TBrushStyle::bsSolid;
        r.Left += largeur + h / 3;
    } else if (!survol) {
        // An empty rectangle replaces that of a former label, so no hint area is left behind.
        FRectGauche = Rect(r.Left, r.Top, r.Left, r.Bottom);
    }
    r.Right = r.Left + 2 * h;
    // A switch that does not fit whole is not drawn at all, nor is the label to its right.
    if (r.Right > droiteControle) return;
    {
        // The block ends the GDI+ graphics before the canvas itself writes the right label, since
        // GDI+ may hold back drawing while its object lives.
        auto g = CreerGraphicsGDIPlus(*c);
        TracerInterrupteur(*g, *c, r, TypeEtatMarque{FChecked, false, FActif, survol, false}, Echelle(1));
    }
    if (FLibelleDroit.isEmpty() || survol) {
        if (!survol) FRectDroite = Rect(r.Right, r.Top, r.Right, r.Bottom);
        return;
    }
    // The right label takes all the room up to the control's edge, so unlike the left one it needs
    // no measured width.
    FRectDroite = Rect(r.Right + h / 3, r.Top, droiteControle, r.Bottom);
    if (FRectDroite.Width() <= 0) return;
    PreparerPolice();
    c->Font.Color = CouleurTexteEffective(FActif);
    c->Brush.Style = TBrushStyle::bsClear;
    const TFontStyles style = FChecked ? TFontStyles{TFontStyle::fsBold} : TFontStyles{};
    TracerTexteAligneDansRect(*c, FRectDroite, FLibelleDroit, 0, style, {TypeOptionTexte::otUneLigne}, clNone);
    c->Brush.Style = TBrushStyle::bsSolid;
}

TEtatStatDrawControl TDrawToggleSwitch::EtatStatistiques() const
{
    // Reports the label of the active side along with the state: the right one when checked, the
    // left one otherwise.
    return {TEtatStatDrawControl::Genre::Interrupteur, FChecked, {FChecked ? FLibelleDroit : FLibelleGauche}};
}
