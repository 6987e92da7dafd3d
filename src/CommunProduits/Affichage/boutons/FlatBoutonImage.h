#pragma once
// The console's button: flat and drawn through the canvas, showing an icon-font glyph, a PNG
// picture with up to six state images, or three dots, with an optional caption below, right or
// left of the picture. Six visual states, sticky toggles in numbered groups of siblings,
// auto-repeat while held, an attached popup menu opened by a click on the picture, and a size
// that follows its content.
#include "CommunProduits/Affichage/boutons/VWPopupMenu.h"
#include "CommunProduits/Affichage/controles/ComposantInterfacable.h"
#include "CommunProduits/Affichage/drawing/Canvas.h"
#include "CommunProduits/Affichage/drawing/Draw6Etats.h"
#include "CommunProduits/Affichage/drawing/GestionPngImage.h"
#include "CommunProduits/Affichage/drawing/InfoChar.h"
#include "CommunProduits/Affichage/saisie/InterfacesControles.h"
#include "core/EnumSet.h"
#include "core/ObjetInterfacable.h"

#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

VW_ENUM(TypeFlatTextLayout, uint8_t, ftlBottom, ftlRight, ftlLeft);
VW_ENUM(TypeButtonStates, uint8_t, bs1Etat, bs6Etats);
VW_ENUM(TypeFaceStyle, uint8_t, fsRect, fsRoundRect, fsRounded);
// The state bits of a button.
VW_ENUM(TypeEtatFlatBouton, uint8_t, ebEnabled, ebDisabled, ebPressed, ebDown, ebMouseOn, ebMouseOnImage);

class TVWFlatBoutonImage;

using TPrcCustomBkg = TMethode<void(TVWFlatBoutonImage*, TCanvas&, EnumFBITypeImage)>;
// The hint about to be shown; the handler may change its text.
struct TypeInfoBulle
{
    QString HintStr;
    TPoint  CursorPos{};
};
using TOnHint = TMethode<void(TypeInfoBulle&)>;

// What the auto-repeat reads of the mouse and of time; replaced by tests.
class TSourceRepetition
{
public:
    virtual ~TSourceRepetition() = default;
    virtual Qt::MouseButtons BoutonsEnfonces() const;
    virtual QPoint PositionCurseur() const;   // screen coordinates
    // A one-shot tick of that period, restarted by the button after each tick.
    virtual void Demarrer(int32_t APeriodeMs, std::function<void()> ATick);
    virtual void Arreter();
    virtual bool Actif() const;

private:
    std::unique_ptr<QTimer> FTimer;
};

class TVWFlatBoutonImage : public QWidget, public TAvecInterfaces<TComposantInterfacable, IActionCmd>
{
    VW_CLASS(TVWFlatBoutonImage, TComposantInterfacable)
public:
    static constexpr int32_t PeriodeRepetitionMs = 150;

    enum class TypeImage : uint8_t { tiGlyphe, tiPng, tiTroisPoints };
    using TypeEtatBouton = TypeEtatFlatBouton;
    using TEtatsBouton = EnumSet<TypeEtatFlatBouton>;

    explicit TVWFlatBoutonImage(QWidget* AOwner = nullptr);
    ~TVWFlatBoutonImage() override;

    // Content.
    void SetGlyphes(TypeCodeChar ACode, TypeCodeChar ACodeDown, TColor ACouleur, TColor ACouleurDown);
    void SetGlyphe(TypeCodeChar ACode, TColor ACouleur) { SetGlyphes(ACode, 0, ACouleur, clNone); }
    void SetInfoChars(const TypeInfoChar& AGlyphe, const TypeInfoChar& AGlypheDown);
    void SetInfoChar(const TypeInfoChar& AGlyphe) { SetInfoChars(AGlyphe, TypeInfoChar::Empty()); }
    // A copy of the picture: one image for every state. Nil: no picture.
    void SetImage(const TVWPngImage* AImage);
    // The PNG resource, a strip of six state images unless ButtonStates says one.
    void SetNomImage(const QString& ANom);
    void SetModeTroisPoints();
    const TypeInfoChar& Glyphe() const { return FGlyphe; }
    const TypeInfoChar& GlypheDown() const { return FGlypheDown; }
    TypeImage GenreImage() const { return FGenreImage; }
    const QString& NomImage() const { return FNomImage; }

    // Not owned. A button without glyph takes the drop-down arrow.
    void SetPopupMenu(TVWPopupMenu* AMenu);
    TVWPopupMenu* PopupMenu() const { return FPopupMenu; }

    // Down state and groups.
    void SetDown(bool AValeur);
    void SetDownSansEvenement(bool AValeur);
    bool EstEnfonce() const { return FEtats.Contient(TypeEtatBouton::ebDown); }
    bool Down() const { return EstEnfonce(); }
    int32_t GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(int32_t AValeur) { FGroupIndex = AValeur; }
    bool AllowAllUp() const { return FAllowAllUp; }
    void SetAllowAllUp(bool AValeur);
    // The notification a button of the group sends to its siblings when it is pressed.
    void BoutonGroupeEnfonce(int32_t AGroupe, TVWFlatBoutonImage* ASender);

    // Properties.
    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& AValeur);
    TypeFlatTextLayout CaptionLayout() const { return FCaptionLayout; }
    void SetCaptionLayout(TypeFlatTextLayout AValeur);
    int32_t CaptionLineCount() const { return FCaptionLineCount; }
    void SetCaptionLineCount(int32_t AValeur);
    TypeButtonStates ButtonStates() const { return FButtonStates; }
    void SetButtonStates(TypeButtonStates AValeur);
    TypeOrnaFontRatio OrnaFontRatio() const { return FOrnaFontRatio; }
    void SetOrnaFontRatio(TypeOrnaFontRatio AValeur);
    TypeFaceStyle FaceStyle() const { return FFaceStyle; }
    void SetFaceStyle(TypeFaceStyle AValeur);
    bool DrawButtonFace() const { return FDrawButtonFace; }
    void SetDrawButtonFace(bool AValeur);
    TColor FaceColor() const { return FFaceColor; }
    void SetFaceColor(TColor AValeur);
    bool Autosize() const { return FAutosize; }
    void SetAutosize(bool AValeur);
    bool AutoRepeat() const { return FAutoRepeat; }
    void SetAutoRepeat(bool AValeur);
    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool AValeur);
    const TFont& Font() const { return FFont; }
    void SetFont(const TFont& AValeur);

    // The hint shown on the platform's tool-tip request (the control's tool tip).
    QString Hint() const { return toolTip(); }

    TNotifyEvent OnClick;
    TNotifyEvent OnImageClick;
    TNotifyEvent OnPaint;
    TOnHint OnHint;
    TPrcCustomBkg OnCustomBkg;

    // The visual state last computed.
    EnumFBITypeImage EtatImage() const { return FEtatImage; }
    TEtatsBouton Etats() const { return FEtats; }
    bool Occupe() const { return FOccupe; }
    // The state painted: down while an action runs.
    EnumFBITypeImage EtatPeint() const;
    bool ShowHint() const { return FShowHint; }

    // The click: the down state, the group, then OnClick and, over the picture, OnImageClick and
    // the popup menu.
    virtual void Click();

    // Geometry, in client coordinates.
    TRect GetRectFace() const;
    TRect GetRectImage() const;
    // The caption is neither empty nor the component name.
    bool ALibelle() const;
    void AjusterTaille();
    // The whole painting on any canvas over the client area (0, 0, width, height).
    void Tracer(TCanvas& ACanvas);

    // IActionCmd
    void SetEnabled(bool AValeur) override;
    void SetVisible(bool AValeur) override;
    void SetOnClick(TNotifyEventAction AEvenement) override;
    void SetHint(const QString& AHint) override;
    void SetShowHint(bool AValeur) override;
    void SetSurDestruction(TNotifyEventAction AEvenement) override;
    void DebutAction() override;
    void FinAction() override;
    TRect RectEcran() override;
    TPoint PointSousCoinBasGauche() override;

    // The auto-repeat's mouse and timer; the button owns it.
    void SetSourceRepetition(std::unique_ptr<TSourceRepetition> ASource);
    // The button frees itself later, once back in the event loop.
    void LibererDiffere() { deleteLater(); }

    QSize sizeHint() const override;

protected:
    virtual bool EstFlat() const { return true; }
    virtual bool DoitTracerFocus() const;
    virtual int32_t GetMargeImage() const;
    virtual bool DoCustomBkg(TCanvas& ACanvas, EnumFBITypeImage AEtat);
    // After every change of the state bits.
    virtual void EtatModifie() {}

    bool event(QEvent* AEvent) override;
    void paintEvent(QPaintEvent* AEvent) override;
    void mousePressEvent(QMouseEvent* AEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* AEvent) override;
    void mouseReleaseEvent(QMouseEvent* AEvent) override;
    void mouseMoveEvent(QMouseEvent* AEvent) override;
    void enterEvent(QEnterEvent* AEvent) override;
    void leaveEvent(QEvent* AEvent) override;
    void keyPressEvent(QKeyEvent* AEvent) override;
    void focusInEvent(QFocusEvent* AEvent) override;
    void focusOutEvent(QFocusEvent* AEvent) override;
    void changeEvent(QEvent* AEvent) override;
    void showEvent(QShowEvent* AEvent) override;

private:
    void MAJEtatImage();
    void ChangerEtats(TEtatsBouton AEtats);
    void NotifierGroupe();
    bool AjusterTailleApplicable() const;
    void GetMarges(int32_t AMarge, int32_t& AGauche, int32_t& ADroite) const;
    int32_t HauteurLigne() const;
    TVWPngImage* ImageEtat(EnumFBITypeImage AEtat);
    void LibererImagesEtats();
    void TickRepetition();
    void ArreterRepetition();
    bool CurseurDansBouton() const;
    void TracerFond(TCanvas& ACanvas, const TRect& AFace, EnumFBITypeImage AEtat);
    void TracerImage(TCanvas& ACanvas, const TRect& AFace, const TRect& AImage, EnumFBITypeImage AEtat);
    void TracerLibelle(TCanvas& ACanvas, const TRect& AImage);
    // Face, picture and caption: what the picture kept by paintEvent holds.
    void TracerCorps(TCanvas& ACanvas);
    void TracerFocusEtOnPaint(TCanvas& ACanvas);
    // Every change of what is painted goes through here, so the kept picture is redrawn.
    void Invalider();

    // What the kept picture was painted from, beside the change counter: the state, the size,
    // the device's pixel ratio and what is read outside the setters (dark mode, parent's colour,
    // the public image-click event, a menu that went away).
    struct TCleImage
    {
        uint32_t         Generation = 0;
        EnumFBITypeImage Etat = EnumFBITypeImage::FBITI_Normal;
        TEtatsBouton     Etats;
        bool             Actif = true;
        bool             Sombre = false;
        QSize            Taille;
        qreal            Ratio = 1;
        QRgb             FondParent = 0;
        bool             ClicImage = false;   // OnImageClick or a menu: the PNG's state follows the mouse
        bool             Menu = false;
        friend bool operator==(const TCleImage&, const TCleImage&) = default;
    };
    TCleImage CleImage(qreal ARatio) const;

    int32_t            FNbRepetitions = 0;
    int32_t            FCaptionLineCount = 2;
    bool               FAutoRepeat = false;
    bool               FAutosize = true;
    TypeFlatTextLayout FCaptionLayout = TypeFlatTextLayout::ftlBottom;
    TypeButtonStates   FButtonStates = TypeButtonStates::bs6Etats;
    bool               FOccupe = false;
    bool               FAvalerClic = false;
    bool               FClicArme = false;   // a left press began on the button
    std::unique_ptr<TVWPngImage> FImage;
    TGraphicsEtats     FImagesEtats;
    EnumFBITypeImage   FEtatImage = EnumFBITypeImage::FBITI_Normal;
    int32_t            FGroupIndex = 0;
    bool               FAllowAllUp = false;
    TypeFaceStyle      FFaceStyle = TypeFaceStyle::fsRect;
    TColor             FFaceColor = clNone;
    TypeOrnaFontRatio  FOrnaFontRatio = TypeOrnaFontRatio::rNormal;
    QString            FNomImage;
    TypeInfoChar       FGlyphe;
    TypeInfoChar       FGlypheDown;
    TEtatsBouton       FEtats{TypeEtatBouton::ebEnabled};
    TypeImage          FGenreImage = TypeImage::tiPng;
    bool               FDrawButtonFace = true;
    bool               FTabStop = true;
    bool               FShowHint = true;
    TNotifyEvent       FSurDestruction;
    QPointer<TVWPopupMenu> FPopupMenu;
    QString            FCaption;
    TFont              FFont;
    mutable int32_t    FHauteurLigne = -1;   // of "0" in FFont; -1: to measure
    std::unique_ptr<TSourceRepetition> FRepetition;
    uint32_t           FGeneration = 0;
    QImage             FImageTracee;   // the last painting, with its key
    TCleImage          FCleImageTracee;
    // The last picture made was never copied again: the button changes at every painting, so it
    // is painted directly until its key stays the same for one painting.
    bool               FImageJamaisReprise = false;
};
