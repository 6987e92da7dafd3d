/*
 * Implements a flat Qt button that shows a PNG, a font glyph or three dots, with an optional
 * caption beside or below it. Input handlers update the flags in FEtats, mostly through
 * ChangerEtats, and MAJEtatImage turns them into the one state that painting uses. Setters that
 * alter the look raise FGeneration, usually by Invalider; paintEvent compares it through CleImage
 * to decide whether its kept picture still holds. Click settles the down state and the group
 * before it runs the handlers, and mouse, keyboard and auto-repeat all go through it. GetRectImage
 * serves both drawing and hit testing, so a change of geometry moves the clickable image zone too.
 */
#include "CommunProduits/Affichage/boutons/FlatBoutonImage.h"

#include "CommunProduits/Affichage/drawing/CurseursApplication.h"
#include "CommunProduits/Affichage/drawing/DPI.h"
#include "CommunProduits/Affichage/drawing/DessinGlyphe.h"
#include "CommunProduits/Affichage/drawing/DessinTexte.h"
#include "CommunProduits/Affichage/drawing/DrawTypes.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/Marques.h"
#include "CommunProduits/Affichage/drawing/PainterCanvas.h"
#include "CommunProduits/Affichage/drawing/PrimitivesGP.h"
#include "CommunProduits/Affichage/drawing/RecordingCanvas.h"
#include "CommunProduits/Affichage/drawing/UtilitairesCouleur.h"
#include "CommunProduits/Affichage/libelles/Disposition.h"
#include "serialisation/options/DebuggerListeImage.h"
#include "serialisation/options/OptionsLibrairies.h"

#include <QCursor>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <cmath>

namespace {

// The program's cursor 25, "CurseurClic".
constexpr TCursor CurseurClic = 25;

int32_t PPI()
{
    return GetPPICourant();
}

TColor Gris(int32_t ANuance)
{
    return NuancesGris[static_cast<size_t>(ANuance)];
}

// Hidden by the program, not merely not shown yet.
bool EstCache(const QWidget* AControle)
{
    // A new widget already carries the hidden flag, so the explicit flag is what tells a
    // deliberate hide from a button that has not been shown yet.
    return AControle->testAttribute(Qt::WA_WState_ExplicitShowHide) && AControle->testAttribute(Qt::WA_WState_Hidden);
}

int32_t Tronquer(double AValeur)
{
    // Cuts toward zero rather than rounding: a tenth of 24 is 2.4 and gives 2.
    return static_cast<int32_t>(AValeur);
}

} // namespace

// TSourceRepetition

Qt::MouseButtons TSourceRepetition::BoutonsEnfonces() const
{
    return QGuiApplication::mouseButtons();
}

QPoint TSourceRepetition::PositionCurseur() const
{
    return QCursor::pos();
}

void TSourceRepetition::Demarrer(int32_t APeriodeMs, std::function<void()> ATick)
{
    // One single-shot timer is created on first use and reused. It fires once per call, so a
    // repeating caller has to call Demarrer again from its tick.
    if (!FTimer) {
        FTimer = std::make_unique<QTimer>();
        FTimer->setSingleShot(true);
    }
    // Drops the callback of the previous start. Without this the connections would pile up and one
    // timeout would run several ticks.
    FTimer->disconnect();
    QObject::connect(FTimer.get(), &QTimer::timeout, FTimer.get(), std::move(ATick));
    FTimer->start(APeriodeMs);
}

void TSourceRepetition::Arreter()
{
    if (FTimer) FTimer->stop();
}

bool TSourceRepetition::Actif() const
{
    // False before the first start and once the shot has fired, which lets a mouse press tell
    // whether a repeat is already pending.
    return FTimer && FTimer->isActive();
}

// TVWFlatBoutonImage

TVWFlatBoutonImage::TVWFlatBoutonImage(QWidget* AOwner)
    : QWidget(AOwner), FRepetition(std::make_unique<TSourceRepetition>())
{
    // Moves must arrive with no button held, because ebMouseOnImage follows the pointer during
    // plain hovering.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    AffecterCurseur(this, CurseurClic);
    InitPoliceStandard(&FFont);
    resize(20, 20);
}

TVWFlatBoutonImage::~TVWFlatBoutonImage()
{
    // The order matters: FSurDestruction gets a button whose members still exist, then the repeat
    // source goes, and its timer with it, before the other members are torn down.
    Destroying();
    if (FSurDestruction) FSurDestruction(this);
    FRepetition.reset();
}

void TVWFlatBoutonImage::SetGlyphes(TypeCodeChar ACode, TypeCodeChar ACodeDown, TColor ACouleur, TColor ACouleurDown)
{
    FGlyphe = TypeInfoChar::CreateBasic(ACode, ACouleur, TypeOrnaFontState::efsNormal, TypeOrnaFontRatio::rNormal);
    FGlypheDown =
        TypeInfoChar::CreateBasic(ACodeDown, ACouleurDown, TypeOrnaFontState::efsNormal, TypeOrnaFontRatio::rNormal);
    // The kind has to be set before AjusterTaille, which measures a PNG by its picture but a glyph
    // by a scaled square of 20.
    FGenreImage = TypeImage::tiGlyphe;
    AjusterTaille();
    Invalider();
}

void TVWFlatBoutonImage::SetInfoChars(const TypeInfoChar& AGlyphe, const TypeInfoChar& AGlypheDown)
{
    FGenreImage = TypeImage::tiGlyphe;
    // The glyph on show is copied before both are replaced, so the two can be compared. Changing
    // just the down glyph of a raised button raises FGeneration but asks for no repaint.
    const TypeInfoChar avant = EstEnfonce() ? FGlypheDown : FGlyphe;
    FGlyphe = AGlyphe;
    FGlypheDown = AGlypheDown;
    // The glyph not shown may be later: the kept picture goes in any case.
    ++FGeneration;
    if (!(avant == (EstEnfonce() ? FGlypheDown : FGlyphe))) update();
    AjusterTaille();
}

void TVWFlatBoutonImage::LibererImagesEtats()
{
    for (auto& image : FImagesEtats) image.reset();
}

// The button keeps no pointer to AImage, which stays the caller's. A null image leaves a PNG
// button without a picture, and ImageEtat then supplies the error picture at the next painting.
void TVWFlatBoutonImage::SetImage(const TVWPngImage* AImage)
{
    Invalider();
    FGlyphe = TypeInfoChar::Empty();
    FGlypheDown = TypeInfoChar::Empty();
    // Forgetting the name makes a later SetNomImage with that same name load the resource again
    // instead of returning early.
    FNomImage.clear();
    FGenreImage = TypeImage::tiPng;
    FImage.reset();
    LibererImagesEtats();
    if (!AImage) return;
    FButtonStates = TypeButtonStates::bs1Etat;
    // An image that came from a resource is cloned through CloneNoDPI. One without a resource
    // name, or whose clone throws, is copied as it is with Assign.
    auto copie = [AImage]() -> std::unique_ptr<TVWPngImage> {
        if (!AImage->NomRessource().isEmpty()) {
            try {
                return AImage->CloneNoDPI();
            } catch (const std::exception&) {
                // the resource went: a plain copy below
            }
        }
        auto image = std::make_unique<TVWPngImage>();
        image->Assign(*AImage);
        return image;
    };
    FImage = copie();
    // A second, separate copy goes into the state slot, so releasing the state pictures leaves
    // FImage, from which they are rebuilt, untouched.
    FImagesEtats[0] = copie();
    AjusterTaille();
}

void TVWFlatBoutonImage::SetNomImage(const QString& ANom)
{
    Invalider();
    FGlyphe = TypeInfoChar::Empty();
    FGlypheDown = TypeInfoChar::Empty();
    FGenreImage = TypeImage::tiPng;
    // An unchanged name skips the loading, but the glyphs are already cleared and the kind is PNG
    // by now, so a button that was given a glyph in between goes back to its picture.
    if (ANom == FNomImage) return;
    FNomImage = ANom;
    FImage = std::make_unique<TVWPngImage>();
    try {
        FImage->LoadFromResourceNameNoDPI(ANom);
    } catch (const std::exception&) {
        // The failed load may have left the object half filled. A fresh empty one is what
        // ImageEtat recognises and replaces.
        FImage = std::make_unique<TVWPngImage>();   // drawn as the error picture
    }
    AjusterTaille();
    // No state picture made from the earlier image may survive. The normal state is rebuilt at
    // once and the others when they are asked for.
    LibererImagesEtats();
    ImageEtat(EnumFBITypeImage::FBITI_Normal);
    MAJEtatImage();
}

void TVWFlatBoutonImage::SetModeTroisPoints()
{
    // Face and rectangle go together here: TracerFond skips a rectangular face for this kind, and
    // TracerImage fills it in the colours of the state before the dots are drawn over it.
    FDrawButtonFace = true;
    FFaceStyle = TypeFaceStyle::fsRect;
    FGenreImage = TypeImage::tiTroisPoints;
    AjusterTaille();
    Invalider();
}

void TVWFlatBoutonImage::SetPopupMenu(TVWPopupMenu* AMenu)
{
    // A glyph set earlier is kept; a button without one gets the down arrow. The menu itself is
    // opened by Click, after the other handlers.
    Invalider();
    FPopupMenu = AMenu;
    if (!FGlyphe.Initialized())
        SetInfoChar(TypeInfoChar::CreateBasic(C_icon_angle_down, clNone, TypeOrnaFontState::efsNormal,
                                              TypeOrnaFontRatio::rNormal));
}

TVWPngImage* TVWFlatBoutonImage::ImageEtat(EnumFBITypeImage AEtat)
{
    // State pictures are built on demand from FImage, which is first made valid: a missing or
    // empty one receives the error picture. With a single state any request is answered by the
    // normal picture, so FBITI_Click on a one-state button returns the FBITI_Normal slot. The
    // pointer belongs to FImagesEtats and dies with LibererImagesEtats, so callers must not keep
    // it.
    if (!FImage) FImage = std::make_unique<TVWPngImage>();
    if (FImage->Empty()) TGestionPngImage::GenericPngLoadFromRessError(FImage.get(), 20);
    const bool six = FButtonStates == TypeButtonStates::bs6Etats;
    const EnumFBITypeImage etat = six ? AEtat : EnumFBITypeImage::FBITI_Normal;
    TGestionPngImage::AddOrUpdateState(FImagesEtats, FImage.get(), etat, six ? 6 : 1);
    return FImagesEtats[static_cast<size_t>(etat)].get();
}

// Down state and groups

void TVWFlatBoutonImage::ChangerEtats(TEtatsBouton AEtats)
{
    // Callers work on a copy of the flags and hand over the finished set, so several changes cause
    // one notification and one repaint. The flags are stored first because MAJEtatImage reads
    // them.
    FEtats = AEtats;
    EtatModifie();
    MAJEtatImage();
}

void TVWFlatBoutonImage::MAJEtatImage()
{
    // The order of the tests is the priority: disabled, then pressed, then hover, then rest. With
    // ebPressed, ebMouseOn and ebDown together the result is FBITI_Click; once ebPressed goes it
    // becomes FBITI_DownMouseOn.
    if (FEtats.Contient(TypeEtatBouton::ebDisabled))
        FEtatImage = EnumFBITypeImage::FBITI_Disabled;
    else if (FEtats.Contient(TypeEtatBouton::ebPressed))
        FEtatImage = EnumFBITypeImage::FBITI_Click;
    else if (FEtats.Contient(TypeEtatBouton::ebMouseOn))
        FEtatImage = EstEnfonce() ? EnumFBITypeImage::FBITI_DownMouseOn : EnumFBITypeImage::FBITI_MouseOn;
    else
        FEtatImage = EstEnfonce() ? EnumFBITypeImage::FBITI_Down : EnumFBITypeImage::FBITI_Normal;
    Invalider();
}

void TVWFlatBoutonImage::SetDown(bool AValeur)
{
    // Staying down needs a group: with FGroupIndex 0, SetDown(true) falls into the second branch
    // and clears a leftover ebDown. Going down tells the group, so that the button down until now
    // comes up. Going up tells nobody, and a button already in the wanted state does nothing.
    TEtatsBouton etats = FEtats;
    if (FGroupIndex != 0 && AValeur) {
        if (!EstEnfonce()) {
            ChangerEtats(etats.Inclure(TypeEtatBouton::ebDown));
            NotifierGroupe();
        }
    } else if (EstEnfonce()) {
        ChangerEtats(etats.Exclure(TypeEtatBouton::ebDown));
    }
}

void TVWFlatBoutonImage::SetDownSansEvenement(bool AValeur)
{
    // Evenement refers to OnClick itself and Sauve holds a copy, so the destructor puts the
    // handler back on every exit, an exception included. A handler assigned to OnClick during the
    // call is overwritten by the saved one.
    struct TGarde
    {
        TNotifyEvent& Evenement;
        TNotifyEvent  Sauve;
        ~TGarde() { Evenement = Sauve; }
    } garde{OnClick, OnClick};
    OnClick = TNotifyEvent();
    SetDown(AValeur);
}

void TVWFlatBoutonImage::SetAllowAllUp(bool AValeur)
{
    // The new value is spread to the whole group, whose buttons store it directly in
    // BoutonGroupeEnfonce. They do not call this setter, so the notification does not bounce back.
    if (AValeur == FAllowAllUp) return;
    FAllowAllUp = AValeur;
    NotifierGroupe();
}

void TVWFlatBoutonImage::NotifierGroupe()
{
    // A group is made of the buttons that share both a parent and a non-zero index. Only direct
    // children are searched, so the same index under another parent is another group, and a button
    // without a parent has none.
    QWidget* parent = parentWidget();
    if (FGroupIndex == 0 || !parent) return;
    for (QObject* o : parent->children())
        if (auto* bouton = dynamic_cast<TVWFlatBoutonImage*>(o)) bouton->BoutonGroupeEnfonce(FGroupIndex, this);
}

void TVWFlatBoutonImage::BoutonGroupeEnfonce(int32_t AGroupe, TVWFlatBoutonImage* ASender)
{
    // Called on every button of the parent, the sender included, hence the tests on index and
    // sender.
    if (AGroupe != FGroupIndex || ASender == this || !ASender || EnDestruction()) return;
    // Just a sender that is down raises this button. A sender that came up, or that is merely
    // passing on its FAllowAllUp, leaves the down state alone.
    if (EstEnfonce() && ASender->EstEnfonce()) {
        TEtatsBouton etats = FEtats;
        ChangerEtats(etats.Exclure(TypeEtatBouton::ebDown));
    }
    FAllowAllUp = ASender->FAllowAllUp;
}

void TVWFlatBoutonImage::Click()
{
    // Outside a group the button does not stay down. In a group a raised button goes down, and one
    // already down comes up only if FAllowAllUp permits it. Example: A and B share group 1 and A
    // is down; clicking B puts B down, then NotifierGroupe raises A. Clicking B again changes
    // nothing unless FAllowAllUp is set.
    TEtatsBouton etats = FEtats;
    if (FGroupIndex == 0)
        etats.Exclure(TypeEtatBouton::ebDown);
    else if (!EstEnfonce())
        etats.Inclure(TypeEtatBouton::ebDown);
    else if (FAllowAllUp)
        etats.Exclure(TypeEtatBouton::ebDown);
    // The states of the button and its group are settled before any handler runs, so OnClick
    // already reads the new down state.
    ChangerEtats(etats);
    NotifierGroupe();
    // The press was made during an action: the down state has followed it, but no handler runs.
    // The mark serves once.
    if (FAvalerClic) {
        FAvalerClic = false;
        return;
    }
    const QPointer<TVWFlatBoutonImage> garde(this);   // a handler may free the button
    if (OnClick) OnClick(this);
    // OnImageClick and the menu need the pointer on the image. A click from the keyboard with the
    // pointer elsewhere stops here, after OnClick.
    if (!garde || !FEtats.Contient(TypeEtatBouton::ebMouseOnImage)) return;
    if (OnImageClick) OnImageClick(this);
    if (garde && FPopupMenu) {
        const TPoint p = PointSousCoinBasGauche();
        FPopupMenu->Popup(p.X, p.Y);
    }
}

// Properties

void TVWFlatBoutonImage::SetCaption(const QString& AValeur)
{
    if (AValeur == FCaption) return;
    FCaption = AValeur;
    AjusterTaille();
    Invalider();
}

void TVWFlatBoutonImage::SetCaptionLayout(TypeFlatTextLayout AValeur)
{
    FCaptionLayout = AValeur;
    Invalider();
}

void TVWFlatBoutonImage::SetCaptionLineCount(int32_t AValeur)
{
    FCaptionLineCount = AValeur;
    Invalider();
}

void TVWFlatBoutonImage::SetButtonStates(TypeButtonStates AValeur)
{
    // The state pictures were made for the former number of states and cannot serve the new one.
    if (AValeur != FButtonStates) LibererImagesEtats();
    FButtonStates = AValeur;
    Invalider();
}

void TVWFlatBoutonImage::SetOrnaFontRatio(TypeOrnaFontRatio AValeur)
{
    FOrnaFontRatio = AValeur;
    Invalider();
}

void TVWFlatBoutonImage::SetFaceStyle(TypeFaceStyle AValeur)
{
    FFaceStyle = AValeur;
    Invalider();
}

void TVWFlatBoutonImage::SetDrawButtonFace(bool AValeur)
{
    FDrawButtonFace = AValeur;
    Invalider();
}

void TVWFlatBoutonImage::SetFaceColor(TColor AValeur)
{
    FFaceColor = AValeur;
    Invalider();
}

void TVWFlatBoutonImage::SetAutosize(bool AValeur)
{
    FAutosize = AValeur;
    if (AValeur) AjusterTaille();
}

void TVWFlatBoutonImage::SetAutoRepeat(bool AValeur)
{
    FAutoRepeat = AValeur;
    // Turning the option off during a held press also stops the pending tick.
    if (!AValeur) ArreterRepetition();
}

void TVWFlatBoutonImage::SetTabStop(bool AValeur)
{
    FTabStop = AValeur;
    // Without a tab stop the button can still take the focus by a mouse click; the Tab key passes
    // over it and DoitTracerFocus draws no frame.
    setFocusPolicy(AValeur ? Qt::StrongFocus : Qt::ClickFocus);
}

void TVWFlatBoutonImage::SetFont(const TFont& AValeur)
{
    FFont = AValeur;
    // A negative height means not measured: HauteurLigne measures again with the new font. The
    // reset must come before anything that lays out the caption.
    FHauteurLigne = -1;
    AjusterTaille();
    Invalider();
}

bool TVWFlatBoutonImage::DoitTracerFocus() const
{
    // The frame is a plain rectangle, so it is left out on rounded faces, whose outline it would
    // not follow, and during a press.
    if (FEtats.Contient(TypeEtatBouton::ebPressed)) return false;
    if (FDrawButtonFace && FFaceStyle != TypeFaceStyle::fsRect) return false;
    return FTabStop;
}

int32_t TVWFlatBoutonImage::GetMargeImage() const
{
    // The margin depends on the image and on the place of the caption. A glyph with a caption at
    // its side gets a tenth of the smaller dimension, so 100 by 24 gives 2; a PNG, or a caption
    // below, gets 3 scaled to the resolution; a glyph alone gets 1.
    if (FGenreImage == TypeImage::tiPng) return ScaleValeurDPI(3, PPI());
    if (ALibelle()) {
        if (FCaptionLayout == TypeFlatTextLayout::ftlBottom) return ScaleValeurDPI(3, PPI());
        return Tronquer(0.1 * std::min(width(), height()));
    }
    return 1;
}

bool TVWFlatBoutonImage::DoCustomBkg(TCanvas& ACanvas, EnumFBITypeImage AEtat)
{
    // The result tells that a handler is set and was called, not that it painted anything.
    if (!OnCustomBkg) return false;
    OnCustomBkg(this, ACanvas, AEtat);
    return true;
}

bool TVWFlatBoutonImage::ALibelle() const
{
    // A caption equal to the object name counts as no caption, and the button is then laid out and
    // drawn as image alone.
    return !FCaption.isEmpty() && FCaption != objectName();
}

// Geometry

bool TVWFlatBoutonImage::AjusterTailleApplicable() const
{
    // Autosize covers a button without caption or with a single line at the side of the image.
    // With several lines or a caption below, the button keeps the size it was given.
    if (!FAutosize) return false;
    return !ALibelle() || (FCaptionLineCount == 1 && FCaptionLayout != TypeFlatTextLayout::ftlBottom);
}

void TVWFlatBoutonImage::GetMarges(int32_t AMarge, int32_t& AGauche, int32_t& ADroite) const
{
    // On a fully rounded face the image sits near a curved end, so the margin on its side grows to
    // a quarter of the height. Example: 24 high with the caption on the right gives 6 at the left,
    // while the right keeps AMarge. A caption below widens both sides; fsRoundRect keeps the plain
    // margins.
    AGauche = AMarge;
    ADroite = AMarge;
    if (FFaceStyle != TypeFaceStyle::fsRounded) return;
    const int32_t quart = height() / 4;
    switch (FCaptionLayout) {
    case TypeFlatTextLayout::ftlRight: AGauche = quart; break;
    case TypeFlatTextLayout::ftlLeft: ADroite = quart; break;
    case TypeFlatTextLayout::ftlBottom:
        AGauche = quart;
        ADroite = quart;
        break;
    }
}

int32_t TVWFlatBoutonImage::HauteurLigne() const
{
    // Measured once per font: every painting of a captioned button asks for it.
    if (FHauteurLigne < 0) {
        TRecordingCanvas c;
        c.Font = FFont;
        FHauteurLigne = c.TextHeight(QStringLiteral("0"));
    }
    return FHauteurLigne;
}

void TVWFlatBoutonImage::AjusterTaille()
{
    // A button hidden by the program is not measured; showEvent calls this again when it appears.
    if (EstCache(this) || !AjusterTailleApplicable()) return;
    int32_t l = width(), h = height();
    int32_t pl, ph;
    const bool png = FGenreImage == TypeImage::tiPng;
    if (png) {
        const TVWPngImage* image = ImageEtat(EnumFBITypeImage::FBITI_Normal);
        pl = image ? image->Width() : 0;
        ph = image ? image->Height() : 0;
    } else {
        pl = ph = ScaleValeurDPI(20, PPI());
    }
    // Width is image, margins and text; just a PNG also changes the height. Example at a scale of
    // 1: a 16 by 16 PNG with margin 3 and a text of 50 by 14 gives 16 + 3 + 3 + 50 + 3 = 75 wide
    // and max(20, 22) = 22 high. A glyph counts as 20 wide and leaves the height as it is.
    if (ALibelle()) {
        const int32_t m = GetMargeImage();
        const int32_t d = png ? m : Tronquer(0.1 * ph);
        int32_t gauche, droite;
        GetMarges(d, gauche, droite);
        TRecordingCanvas c;
        c.Font = FFont;
        const TSize t = c.TextExtent(FCaption);
        l = pl + gauche + m + t.cx + droite;
        if (png) h = std::max(2 * m + t.cy, ph + 2 * m);
    } else if (FDrawButtonFace) {
        l = h;
    }
    if (l == width() && h == height()) return;
    // Inside a layout the button does not resize itself: it asks the layout to look at it again.
    if (EstPlaceParLayout(this))
        updateGeometry();
    else
        resize(l, h);
}

QSize TVWFlatBoutonImage::sizeHint() const
{
    return size();
}

TRect TVWFlatBoutonImage::GetRectFace() const
{
    // An autosized face without caption stays square even when the widget is not: at 40 by 20 it
    // is the 20 by 20 square at the top left. The image rectangle and the focus frame start from
    // this face, so they stay with it.
    TRect r = Rect(0, 0, width(), height());
    if (FGenreImage != TypeImage::tiPng && !ALibelle() && FDrawButtonFace && AjusterTailleApplicable() &&
        width() != height()) {
        const int32_t cote = std::min(width(), height());
        r = Bounds(0, 0, cote, cote);
    }
    return r;
}

TRect TVWFlatBoutonImage::GetRectImage() const
{
    const int32_t W = width(), H = height();
    const bool png = FGenreImage == TypeImage::tiPng;
    auto* moi = const_cast<TVWFlatBoutonImage*>(this);   // the state images are built on demand
    if (!ALibelle()) {
        TRect r = GetRectFace();
        if (png) return r;
        int32_t s;
        if (FDrawButtonFace || FOrnaFontRatio != TypeOrnaFontRatio::rNormal) {
            // This is the inset on each side before scaling, so a larger k gives a smaller glyph.
            // At a scale of 1 a 20 by 20 face leaves 18 by 18 for rGrand and 10 by 10 for rPetit.
            // The three dots keep 2 whatever the ratio.
            int32_t k = 2;
            if (FGenreImage == TypeImage::tiGlyphe) {
                switch (FOrnaFontRatio) {
                case TypeOrnaFontRatio::rGrand: k = 1; break;
                case TypeOrnaFontRatio::rNormal: k = 3; break;
                case TypeOrnaFontRatio::rMoyen: k = 4; break;
                case TypeOrnaFontRatio::rPetit: k = 5; break;
                }
            }
            s = ScaleValeurDPI(k, PPI());
        } else {
            s = GetMargeImage();
        }
        return Rect(r.Left + s, r.Top + s, r.Right - s, r.Bottom - s);
    }
    const int32_t h = HauteurLigne() * FCaptionLineCount;
    const int32_t m = GetMargeImage();
    if (FCaptionLayout == TypeFlatTextLayout::ftlBottom) {
        if (png) {
            const TVWPngImage* etat = moi->ImageEtat(EnumFBITypeImage::FBITI_Normal);
            const int32_t p = FImage ? FImage->Height() : 0;
            const int32_t w = etat ? etat->Width() : 0;
            // Image, margin and caption are centred as one block. With H 60, a picture 32 high, a
            // caption of 14 and a margin of 3, the top is (60 - 49) / 2 = 5, the image ends at 37
            // and TracerLibelle starts the text at 40.
            const int32_t gauche = (W - w) / 2, haut = (H - p - h - m) / 2;
            return Rect(gauche, haut, gauche + w, haut + p);
        }
        // Three margins are set aside: above, between and below. A caption taller than half the
        // rest leaves the glyph what remains; otherwise the glyph gets 1.2 times the caption
        // height, or just that height if the larger one does not fit. Example with H 59 and m 3: c
        // is 50; a caption of 14 gives g = 16 and haut = 10, one of 30 gives g = 20 and haut = 3,
        // and one of 24 falls back from 28 to 24.
        const int32_t c = H - 3 * m;
        int32_t g, haut;
        if (h > c / 2) {
            g = c - h;
            haut = m;
        } else {
            g = Tronquer(1.2 * h);
            if (g > c - h) g = h;
            haut = std::max(m, (c - g - h) / 2);
        }
        return Rect(m, haut, W - m, haut + g);
    }
    // For a caption at the side, the rectangle is first computed with the image at the left. It
    // includes the inner margin, so the text can start right at its edge.
    int32_t l, r;
    GetMarges(GetMargeImage(), l, r);
    TRect rect;
    if (png) {
        const TVWPngImage* etat = moi->ImageEtat(EnumFBITypeImage::FBITI_Normal);
        const int32_t q = etat ? etat->Height() : 0, w = etat ? etat->Width() : 0;
        const int32_t haut = (H - q) / 2;
        rect = Rect(l, haut, w + l + r, haut + q);
    } else {
        // Example for a rectangular face of 100 by 24 with a margin of 2: s is 20 and the
        // rectangle is (2, 2, 24, 22).
        const int32_t cote = std::min(H, W);
        const int32_t s = cote - 2 * m;
        const int32_t haut = (cote - s) / 2;
        rect = Rect(l, haut, l + s + r, H - haut);
    }
    // A caption on the left mirrors the result: in a width of 100, (2, 2, 24, 22) becomes (76, 2,
    // 98, 22).
    if (FCaptionLayout == TypeFlatTextLayout::ftlLeft) rect = Rect(W - rect.Right, rect.Top, W - rect.Left, rect.Bottom);
    return rect;
}

// Painting

void TVWFlatBoutonImage::TracerFond(TCanvas& ACanvas, const TRect& AFace, EnumFBITypeImage AEtat)
{
    const bool peint = DoCustomBkg(ACanvas, AEtat);
    if (peint || !FDrawButtonFace) {
        if (FGenreImage == TypeImage::tiPng) {
            // Without a face, a PNG gets a fill from the dark mode's shade or from FFaceColor.
            // With clNone nothing is filled and what lies behind shows through.
            const TColor fond = EstModeSombre() ? Gris(3) : FFaceColor;
            if (fond != clNone) {
                ACanvas.Brush = {fond, TBrushStyle::bsSolid};
                ACanvas.FillRect(AFace);
            }
        } else {
            TracerFondEtat(ACanvas, AFace, AEtat, false, clNone, clNone, clNone);
        }
        return;
    }
    if (FFaceStyle == TypeFaceStyle::fsRect) {
        // A glyph or the three dots paint this same face again, in their state's colours, over
        // every pixel of this one: painting it here as well would only fill it twice.
        if (FGenreImage != TypeImage::tiPng) return;
        TracerFondEtat(ACanvas, AFace, AEtat, true, clNone, clNone, clNone);
        return;
    }
    // Rounded faces: the parent's colour around the shape.
    const QWidget* parent = parentWidget();
    // The widget is a rectangle, so the corners outside the shape are filled first with the
    // parent's background. CleImage holds this colour too, so a change of it renews the kept
    // picture.
    const QColor qc = parent ? parent->palette().color(parent->backgroundRole()) : palette().color(QPalette::Window);
    ACanvas.Brush = {RGB(qc.red(), qc.green(), qc.blue()), TBrushStyle::bsSolid};
    ACanvas.FillRect(AFace);
    const TColor face = FFaceColor == clNone ? CouleurFond() : FFaceColor;
    ACanvas.Brush = {isEnabled() ? face : CouleurPlusClaire(ColorToRGB(face), 80), TBrushStyle::bsSolid};
    const bool trait = AEtat == EnumFBITypeImage::FBITI_Click || AEtat == EnumFBITypeImage::FBITI_Down ||
                       AEtat == EnumFBITypeImage::FBITI_MouseOn || AEtat == EnumFBITypeImage::FBITI_DownMouseOn;
    // The outline appears on hover, press and down. In the other states the pen is clear and the
    // shape is filled without a border.
    ACanvas.Pen = trait ? TPen{Gris(7), 2, TPenStyle::psSolid} : TPen{Gris(7), 1, TPenStyle::psClear};
    if (FFaceStyle == TypeFaceStyle::fsRoundRect)
        TracerFormeGDIPlus(ACanvas, AFace, 255, 10);
    else
        TracerGelule(ACanvas, AFace, 255);
}

void TVWFlatBoutonImage::TracerImage(TCanvas& ACanvas, const TRect& AFace, const TRect& AImage, EnumFBITypeImage AEtat)
{
    if (FGenreImage == TypeImage::tiPng) {
        EnumFBITypeImage etat = AEtat;
        // When the image is a target of its own, with OnImageClick or a menu, its picture reacts
        // to the pointer just while the pointer is on it, not over the whole button.
        if ((OnImageClick || FPopupMenu) && !FEtats.Contient(TypeEtatBouton::ebMouseOnImage))
            etat = EnumFBITypeImage::FBITI_Normal;
        const TVWPngImage* image = ImageEtat(etat);
        // With a caption at the side, the image is held against the outer edge, because its
        // rectangle also contains the inner margin; centring it would shift it toward the text.
        TAlignment horz = TAlignment::taCenter;
        if (ALibelle() && FCaptionLayout == TypeFlatTextLayout::ftlRight) horz = TAlignment::taLeftJustify;
        if (ALibelle() && FCaptionLayout == TypeFlatTextLayout::ftlLeft) horz = TAlignment::taRightJustify;
        if (image) TracerGraphicAjuste(ACanvas, AImage, image, horz, TVerticalAlignment::taVerticalCenter);
        TDebuggerListeImage::TraceImgRessource(FNomImage);
        return;
    }
    const TColor texte = FGenreImage == TypeImage::tiGlyphe ? FGlyphe.FontColor : FFont.Color;
    if (FDrawButtonFace && FFaceStyle != TypeFaceStyle::fsRect) {
        // The shape is already drawn: only the colours of the state are wanted.
        TRecordingCanvas couleurs;
        // TracerFondEtat also paints a background, which would cover the rounded shape. It goes to
        // a recording canvas that is thrown away, and the font colour alone is brought back.
        couleurs.Font = ACanvas.Font;
        TracerFondEtat(couleurs, AFace, AEtat, FDrawButtonFace, FFaceColor, texte, FGlypheDown.FontColor);
        ACanvas.Font.Color = couleurs.Font.Color;
    } else {
        TracerFondEtat(ACanvas, AFace, AEtat, FDrawButtonFace, FFaceColor, texte, FGlypheDown.FontColor);
    }
    // With the pointer on the image the colour of the down glyph takes over, if it has one. The
    // corrections below must follow, since they adapt the colour chosen here to the face behind
    // it.
    if (isEnabled() && FEtats.Contient(TypeEtatBouton::ebMouseOnImage) && (FDrawButtonFace || ALibelle() || FPopupMenu) &&
        FGlypheDown.FontColor != clNone)
        ACanvas.Font.Color = FGlypheDown.FontColor;
    // a rounded face keeps its own colour in every state: the dark mode's white glyph and
    // caption would vanish on a light one
    if (FDrawButtonFace && FFaceStyle != TypeFaceStyle::fsRect && isEnabled() && EstModeSombre())
        ACanvas.Font.Color = CouleurLisibleSur(FFaceColor == clNone ? CouleurFond() : FFaceColor, ACanvas.Font.Color);
    // a faceless glyph over the colour it was given (a dark bar): the state's grey would vanish there
    if (!FDrawButtonFace && FGenreImage == TypeImage::tiGlyphe && FFaceColor != clNone && isEnabled())
        ACanvas.Font.Color = CouleurLisibleSur(FFaceColor, ACanvas.Font.Color);
    if (FGenreImage == TypeImage::tiTroisPoints) {
        TracerTroisPoints(ACanvas, AImage, ScaleValeurDPI(4, PPI()), ACanvas.Font.Color);
        return;
    }
    TypeOrnaFontState etat = TypeOrnaFontState::efsNormal;
    if (!isEnabled())
        etat = TypeOrnaFontState::efsDisabled;
    else if (AEtat == EnumFBITypeImage::FBITI_Click || AEtat == EnumFBITypeImage::FBITI_Down ||
             AEtat == EnumFBITypeImage::FBITI_DownMouseOn)
        etat = TypeOrnaFontState::efsDown;
    TypeInfoChar g;
    // The down glyph needs the lasting ebDown state; a passing press keeps the normal glyph and is
    // shown by efsDown and the colours.
    if (FGlypheDown.Initialized() && EstEnfonce()) {
        g = FGlypheDown;
        if (g.SuperposClr == TypeOrnaFontColor::fcNone) g.SuperposClr = TypeOrnaFontColor::fcBaseColor;
    } else {
        g = FGlyphe;
    }
    // With no glyph there is nothing to draw, but the font colour is already set on the canvas for
    // the caption.
    if (!g.Initialized()) return;
    g.PictoState = etat;
    g.FontColor = clNone;   // the state's colour on the canvas
    TracerInfoCharCouleurs(ACanvas, AImage, g, TAlignment::taCenter, TVerticalAlignment::taVerticalCenter, clNone);
}

void TVWFlatBoutonImage::TracerLibelle(TCanvas& ACanvas, const TRect& AImage)
{
    // The colour was left on the canvas by TracerImage, so the image has to be drawn first. It is
    // saved here because assigning FFont replaces it.
    const TColor couleur = ACanvas.Font.Color;
    ACanvas.Font = FFont;
    ACanvas.Font.Color = isEnabled() ? couleur : CouleurTexte(false);
    ACanvas.Brush.Style = TBrushStyle::bsClear;
    ACanvas.SetBkMode(TBkMode::TRANSPARENT);
    int32_t l, r;
    GetMarges(GetMargeImage(), l, r);
    const int32_t m = GetMargeImage();
    const int32_t h = HauteurLigne();
    const int32_t W = width(), H = height();
    switch (FCaptionLayout) {
    case TypeFlatTextLayout::ftlBottom:
        TracerTexteAligneDansRect(ACanvas, Rect(l, AImage.Bottom + m, W - r - l, H - m), FCaption, 2, FFont.Style, {},
                                  clNone);
        break;
    case TypeFlatTextLayout::ftlRight:
    case TypeFlatTextLayout::ftlLeft: {
        const bool droite = FCaptionLayout == TypeFlatTextLayout::ftlRight;
        TRect rc = droite ? TracerTexteEnPosition(ACanvas, AImage.Right, 0, W - r - AImage.Right, FCaption, 0,
                                                  FFont.Style, {})
                          : TracerTexteEnPosition(ACanvas, l, 0, AImage.Left - l, FCaption, 0, FFont.Style, {});
        // The text is held to the allowed number of lines and then centred. With lines of 14, one
        // line allowed and a text rectangle from 0 to 28, the bottom comes back to 14; in a height
        // of 24 the offset is 5, which gives 5 to 19.
        if (rc.Height() > h * FCaptionLineCount) rc.Bottom = rc.Top + h * FCaptionLineCount;
        rc.Offset(0, (H - rc.Height()) / 2 - rc.Top);
        // On the left side the rectangle is brought up to the image, so that the text is aligned
        // against it and not against its own measured width.
        if (!droite) rc.Right = AImage.Left;
        TracerTexteAligneDansRect(ACanvas, rc, FCaption, droite ? 0 : 1, FFont.Style, {}, clNone);
        break;
    }
    }
}

EnumFBITypeImage TVWFlatBoutonImage::EtatPeint() const
{
    // An action in progress shows the button as down without touching FEtats, so the real state
    // returns by itself at FinAction.
    return FOccupe ? EnumFBITypeImage::FBITI_Down : FEtatImage;
}

void TVWFlatBoutonImage::TracerCorps(TCanvas& ACanvas)
{
    // Draws what paintEvent may keep as a picture, in an order that counts: face, image, then
    // caption, which takes its colour from the image step.
    const TRect face = GetRectFace();
    const EnumFBITypeImage etat = EtatPeint();
    ACanvas.Font = FFont;
    TracerFond(ACanvas, face, etat);
    const TRect image = GetRectImage();
    TracerImage(ACanvas, face, image, etat);
    if (ALibelle()) TracerLibelle(ACanvas, image);
}

void TVWFlatBoutonImage::TracerFocusEtOnPaint(TCanvas& ACanvas)
{
    // Runs at every painting, even when the kept picture is reused, because neither the focus nor
    // what OnPaint draws is part of the key.
    if (DoitTracerFocus() && hasFocus()) {
        ACanvas.Pen = {clHighlight, 1, TPenStyle::psSolid};
        ACanvas.Brush.Style = TBrushStyle::bsClear;
        ACanvas.Rectangle(GetRectFace());
    }
    if (OnPaint) OnPaint(this);
}

void TVWFlatBoutonImage::Tracer(TCanvas& ACanvas)
{
    TracerCorps(ACanvas);
    TracerFocusEtOnPaint(ACanvas);
}

void TVWFlatBoutonImage::Invalider()
{
    // The counter makes the kept picture out of date; update() alone would let paintEvent copy the
    // old one again.
    ++FGeneration;
    update();
}

TVWFlatBoutonImage::TCleImage TVWFlatBoutonImage::CleImage(qreal ARatio) const
{
    // Besides FGeneration, the key holds what can change without a setter here: size, pixel ratio,
    // dark mode and the parent's background. FEtats is included as well as the painted state,
    // since mouseMoveEvent can change ebMouseOnImage without raising the counter. OnImageClick and
    // the menu count because TracerImage tests them.
    const QWidget* parent = parentWidget();
    const QColor fond = parent ? parent->palette().color(parent->backgroundRole()) : palette().color(QPalette::Window);
    return {FGeneration, EtatPeint(),         FEtats,  isEnabled(),    EstModeSombre(),
            size(),      ARatio,              fond.rgba(), bool(OnImageClick), FPopupMenu != nullptr};
}

void TVWFlatBoutonImage::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const TRect client = Rect(0, 0, width(), height());
    // Painting the caption and fitting the glyph cost far more than copying a picture, so the
    // last painting is kept until its key changes. Not kept: a background painted by the
    // owner, the spy's reports (made while painting), and scaled or rotated painters.
    const qreal ratio = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    const bool garder = !OnCustomBkg && !GOptionsLibrairies.EspionStructureVelloria &&
                        p.worldTransform().type() <= QTransform::TxTranslate && width() > 0 && height() > 0;
    if (!garder) {
        FImageTracee = QImage();
        TPainterCanvas c(p, client, false);   // p ends with the canvas
        Tracer(c);
        return;
    }
    const TCleImage cle = CleImage(ratio);
    // Example: key A makes a picture; key B arrives before A was reused, so B is painted directly;
    // a second painting with B makes its picture, and a third copies it. If C comes after that,
    // its picture is made at once, since the last one proved useful. A look that changes at every
    // painting thus costs no pictures.
    const bool memeCle = cle == FCleImageTracee;
    if (!memeCle && FImageJamaisReprise) {
        // Changed again before its picture was used: a picture would cost more than it saves.
        FImageTracee = QImage();
        FCleImageTracee = cle;
        TPainterCanvas c(p, client, false);
        Tracer(c);
        return;
    }
    FImageJamaisReprise = false;
    if (FImageTracee.isNull() || !memeCle) {
        FImageJamaisReprise = true;
        // Rounding up keeps the last partial pixel: 21 wide at a ratio of 1.25 is 26.25 and needs
        // 27. The device pixel ratio then lets the drawing code go on working in widget
        // coordinates.
        QImage image(QSize(int(std::ceil(width() * ratio)), int(std::ceil(height() * ratio))),
                     QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        // A new QImage has undefined contents, and parts the button does not paint must let the
        // background through.
        image.fill(Qt::transparent);
        {
            // Painter and canvas live in this block so that both have finished before the image is
            // moved away.
            QPainter pi(&image);
            TPainterCanvas c(pi, client, false);
            TracerCorps(c);
        }
        FImageTracee = std::move(image);
        FCleImageTracee = cle;
    }
    p.drawImage(QPointF(0, 0), FImageTracee);
    TPainterCanvas c(p, client, false);
    TracerFocusEtOnPaint(c);
}

// Mouse, keyboard and platform notifications

void TVWFlatBoutonImage::mousePressEvent(QMouseEvent* AEvent)
{
    if (AEvent->button() == Qt::LeftButton) {
        // A release counts as a click just when the press began on this button.
        FClicArme = true;
        TEtatsBouton etats = FEtats;
        // The pointer's place is tested again here, as a press can come without an earlier move.
        if (GetRectImage().Contains(TPoint{AEvent->position().toPoint().x(), AEvent->position().toPoint().y()}))
            etats.Inclure(TypeEtatBouton::ebMouseOnImage);
        else
            etats.Exclure(TypeEtatBouton::ebMouseOnImage);
        // The action may be over by the time of the release, so the click is marked now to be
        // swallowed.
        if (FOccupe) FAvalerClic = true;
        // A PNG button that is already down does not take the pressed look; glyphs and dots do.
        if (isEnabled() && (!EstEnfonce() || FGenreImage != TypeImage::tiPng)) {
            etats.Inclure(TypeEtatBouton::ebPressed);
            etats.Exclure(TypeEtatBouton::ebMouseOn);
        }
        ChangerEtats(etats);
        if (FAutoRepeat && !EnDestruction()) {
            FNbRepetitions = 0;
            if (!FRepetition->Actif())
                FRepetition->Demarrer(PeriodeRepetitionMs, [this] { TickRepetition(); });
        }
    }
    // QWidget's own handler ignores the event, so the accept has to come after it.
    QWidget::mousePressEvent(AEvent);
    // the button's own press: the parent must not act on it too (a drag band would move the window)
    if (AEvent->button() == Qt::LeftButton && isEnabled()) AEvent->accept();
}

void TVWFlatBoutonImage::mouseDoubleClickEvent(QMouseEvent* AEvent)
{
    // Qt sends the second press of a quick pair as a double click. Treating it as a press makes
    // two fast clicks count as two.
    mousePressEvent(AEvent);
}

void TVWFlatBoutonImage::mouseReleaseEvent(QMouseEvent* AEvent)
{
    if (AEvent->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(AEvent);
        return;
    }
    if (FEtats.Contient(TypeEtatBouton::ebPressed)) {
        TEtatsBouton etats = FEtats;
        ChangerEtats(etats.Exclure(TypeEtatBouton::ebPressed));
    }
    // After a held press the hover state is taken from the real cursor position, and the pending
    // tick is stopped before Click below. That click comes on top of the repeated ones.
    if (FAutoRepeat) {
        TEtatsBouton etats = FEtats;
        if (CurseurDansBouton())
            etats.Inclure(TypeEtatBouton::ebMouseOn);
        else
            etats.Exclure(TypeEtatBouton::ebMouseOn);
        ArreterRepetition();
        ChangerEtats(etats);
    }
    QWidget::mouseReleaseEvent(AEvent);
    // The mark is read and cleared before Click, whose handlers may free the button; nothing of
    // the object is touched after that call.
    const bool arme = FClicArme;
    FClicArme = false;
    if (arme && rect().contains(AEvent->position().toPoint())) Click();
}

void TVWFlatBoutonImage::mouseMoveEvent(QMouseEvent* AEvent)
{
    const QPoint p = AEvent->position().toPoint();
    const bool dessus = GetRectImage().Contains(TPoint{p.x(), p.y()});
    // Click reads this flag, so it is kept up to date without OnImageClick too. The state image is
    // refreshed just with that handler, and only on crossing the edge of the image, not at every
    // move.
    if (dessus != FEtats.Contient(TypeEtatBouton::ebMouseOnImage)) {
        if (dessus)
            FEtats.Inclure(TypeEtatBouton::ebMouseOnImage);
        else
            FEtats.Exclure(TypeEtatBouton::ebMouseOnImage);
        if (OnImageClick) MAJEtatImage();
    }
    QWidget::mouseMoveEvent(AEvent);
}

void TVWFlatBoutonImage::enterEvent(QEnterEvent* AEvent)
{
    TEtatsBouton etats = FEtats;
    ChangerEtats(etats.Inclure(TypeEtatBouton::ebMouseOn));
    QWidget::enterEvent(AEvent);
}

void TVWFlatBoutonImage::leaveEvent(QEvent* AEvent)
{
    // No more moves will come once the pointer is outside, so the image flag has to be cleared
    // together with the hover flag.
    TEtatsBouton etats = FEtats;
    etats.Exclure(TypeEtatBouton::ebMouseOn);
    etats.Exclure(TypeEtatBouton::ebMouseOnImage);
    ChangerEtats(etats);
    QWidget::leaveEvent(AEvent);
}

void TVWFlatBoutonImage::keyPressEvent(QKeyEvent* AEvent)
{
    // The click happens on the key press, not its release. Returning without the base handler
    // keeps the key from going on to the parent.
    if (isEnabled() && (AEvent->key() == Qt::Key_Return || AEvent->key() == Qt::Key_Enter || AEvent->key() == Qt::Key_Space)) {
        Click();
        return;
    }
    QWidget::keyPressEvent(AEvent);
}

void TVWFlatBoutonImage::focusInEvent(QFocusEvent* AEvent)
{
    if (!EnDestruction() && DoitTracerFocus()) Invalider();
    QWidget::focusInEvent(AEvent);
}

void TVWFlatBoutonImage::focusOutEvent(QFocusEvent* AEvent)
{
    if (!EnDestruction() && DoitTracerFocus()) Invalider();
    QWidget::focusOutEvent(AEvent);
}

void TVWFlatBoutonImage::changeEvent(QEvent* AEvent)
{
    if (AEvent->type() == QEvent::EnabledChange) {
        // The down state is lost with the others.
        ChangerEtats(isEnabled() ? TEtatsBouton{TypeEtatBouton::ebEnabled} : TEtatsBouton{TypeEtatBouton::ebDisabled});
    }
    // Palette, style, font or language: the kept picture is painted again.
    ++FGeneration;
    QWidget::changeEvent(AEvent);
}

void TVWFlatBoutonImage::showEvent(QShowEvent* AEvent)
{
    QWidget::showEvent(AEvent);
    // Catches up on size changes that AjusterTaille skipped during the time the button was hidden.
    AjusterTaille();
}

bool TVWFlatBoutonImage::event(QEvent* AEvent)
{
    if (AEvent->type() == QEvent::ToolTip) {
        // Returning true ends the matter: no tooltip appears during an action or with hints turned
        // off.
        if (FOccupe || !FShowHint) return true;
        if (OnHint) {
            auto* aide = static_cast<QHelpEvent*>(AEvent);
            TypeInfoBulle info{toolTip(), TPoint{aide->globalPos().x(), aide->globalPos().y()}};
            // The handler may rewrite the text, and emptying it hides the tooltip. Without a
            // handler the base class shows the ordinary one.
            OnHint(info);
            if (info.HintStr.isEmpty())
                QToolTip::hideText();
            else
                QToolTip::showText(aide->globalPos(), info.HintStr, this);
            return true;
        }
    }
    return QWidget::event(AEvent);
}

// Auto-repeat

bool TVWFlatBoutonImage::CurseurDansBouton() const
{
    // The position comes from the repeat source rather than from an event, since a timer tick
    // carries none.
    return rect().contains(mapFromGlobal(FRepetition->PositionCurseur()));
}

void TVWFlatBoutonImage::TickRepetition()
{
    FRepetition->Arreter();
    if (EnDestruction()) return;
    const Qt::MouseButtons boutons = FRepetition->BoutonsEnfonces();
    if ((boutons & (Qt::LeftButton | Qt::RightButton)) && CurseurDansBouton()) {
        // The first two ticks are merely counted, 0 to 1 and 1 to 2, and the third clicks. The
        // first repeated click thus comes three periods after the press, then one follows per
        // period.
        if (FNbRepetitions >= 2) {
            const QPointer<TVWFlatBoutonImage> garde(this);   // a handler may free the button
            Click();
            if (!garde || !FRepetition) return;
        } else {
            ++FNbRepetitions;
        }
        // The timer is started again after the handlers have returned, so a slow handler delays
        // the next tick instead of letting ticks pile up.
        FRepetition->Demarrer(PeriodeRepetitionMs, [this] { TickRepetition(); });
        return;
    }
    // The button was released or the pointer left it: the repeat ends here and does not resume if
    // the pointer comes back. With the mouse button still held, ebPressed stays until the release.
    TEtatsBouton etats = FEtats;
    if (!(boutons & (Qt::LeftButton | Qt::RightButton))) etats.Exclure(TypeEtatBouton::ebPressed);
    if (CurseurDansBouton())
        etats.Inclure(TypeEtatBouton::ebMouseOn);
    else
        etats.Exclure(TypeEtatBouton::ebMouseOn);
    ChangerEtats(etats);
}

void TVWFlatBoutonImage::ArreterRepetition()
{
    if (FRepetition) FRepetition->Arreter();
    FNbRepetitions = 0;
}

void TVWFlatBoutonImage::SetSourceRepetition(std::unique_ptr<TSourceRepetition> ASource)
{
    // Takes ownership of ASource, which must not be null, because mouse presses and the cursor
    // test use it directly. The old source is stopped before it is destroyed.
    if (FRepetition) FRepetition->Arreter();
    FRepetition = std::move(ASource);
}

// IActionCmd

void TVWFlatBoutonImage::SetEnabled(bool AValeur)
{
    setEnabled(AValeur);
}

void TVWFlatBoutonImage::SetVisible(bool AValeur)
{
    setVisible(AValeur);
}

void TVWFlatBoutonImage::SetOnClick(TNotifyEventAction AEvenement)
{
    OnClick = AEvenement;
}

void TVWFlatBoutonImage::SetHint(const QString& AHint)
{
    setToolTip(AHint);
}

void TVWFlatBoutonImage::SetShowHint(bool AValeur)
{
    FShowHint = AValeur;
}

void TVWFlatBoutonImage::SetSurDestruction(TNotifyEventAction AEvenement)
{
    FSurDestruction = AEvenement;
}

void TVWFlatBoutonImage::DebutAction()
{
    // During an action the button is painted as down, shows no tooltip and has its mouse presses
    // marked to be swallowed. This is a flag, not a count: one FinAction ends it however many
    // times it was begun.
    FOccupe = true;
    Invalider();
}

void TVWFlatBoutonImage::FinAction()
{
    FOccupe = false;
    Invalider();
}

TRect TVWFlatBoutonImage::RectEcran()
{
    const QPoint o = mapToGlobal(QPoint(0, 0));
    return Bounds(o.x(), o.y(), width(), height());
}

TPoint TVWFlatBoutonImage::PointSousCoinBasGauche()
{
    // height() is the first row below the button, so a menu opened at this screen point does not
    // cover it.
    const QPoint o = mapToGlobal(QPoint(0, height()));
    return TPoint{o.x(), o.y()};
}
