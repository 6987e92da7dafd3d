#pragma once
// The frames every embedded screen derives from: one post-resize event after a burst of size
// changes, a caption drawn on the empty frame under its controls, and, for the skinned frame,
// the skin data received from the form and passed on to the controls.
//
// A frame is a `QScrollArea`: the screen's controls go on `Contenu()`, which fills the frame and
// never gets smaller than the range; the scroll bars show exactly when the frame is smaller than
// the range.
#include "CommunProduits/Affichage/bulles/AfficherLibelle.h"
#include "CommunProduits/Affichage/conteneurs/PostResizeDiffere.h"
#include "CommunProduits/Affichage/controles/ConteneurSkinnable.h"
#include "core/Methode.h"

#include <QScrollArea>

using TNotifyEvent = TMethode<void(QObject*)>;
using TFrameEvent = TMethode<void()>;

class TVWCustomFrame : public QScrollArea
{
public:
    explicit TVWCustomFrame(QWidget* AOwner = nullptr);
    ~TVWCustomFrame() override;

    // Where the screen's controls go.
    QWidget* Contenu() const { return widget(); }

    TypePCaptionFormat ShowCaptionFormat() const { return FShowCaptionFormat; }
    void SetShowCaptionFormat(TypePCaptionFormat AValeur);
    TAlignment ShowCaptionHAlign() const { return FShowCaptionHAlign; }
    void SetShowCaptionHAlign(TAlignment AValeur);
    TVerticalAlignment ShowCaptionVAlign() const { return FShowCaptionVAlign; }
    void SetShowCaptionVAlign(TVerticalAlignment AValeur);
    const QString& ShowCaption() const { return FShowCaption; }
    void SetShowCaption(const QString& AValeur);
    // Where the caption was last drawn; empty when none.
    TRect CaptionRect() const { return FCaptionRect; }

    // clNone: the background colour of the display mode, read at paint time.
    TColor Color() const { return FColor; }
    void SetColor(TColor AValeur);
    TColor CouleurEffective() const;
    const TFont& Font() const { return FFont; }
    void SetFont(const TFont& AValeur);

    // The size below which the scroll bars show; 0 along a direction never scrolls.
    TSize Range() const { return FRange; }
    void SetRange(TSize AValeur);

    TNotifyEvent OnPostResize;

    // Whether a post-resize is pending.
    bool PostResizeEnAttente() const { return FPostResize.EnAttente(); }

    // The caption part of the painting, on any canvas over the client area.
    virtual void AfficherCaption(TCanvas& ACanvas, const TRect& AClient);

protected:
    virtual void DoPostResize();

    void resizeEvent(QResizeEvent* AEvent) override;
    void showEvent(QShowEvent* AEvent) override;

    // Scroll bars visible exactly when the frame is smaller than the range.
    void AjusterBarres();

private:
    TypePCaptionFormat FShowCaptionFormat = TypePCaptionFormat::pcfDefault;
    TAlignment         FShowCaptionHAlign = TAlignment::taCenter;
    TVerticalAlignment FShowCaptionVAlign = TVerticalAlignment::taVerticalCenter;
    QString            FShowCaption;
    TRect              FCaptionRect{};
    TColor             FColor = clNone;
    TFont              FFont;
    TSize              FRange{};
    TPostResizeDiffere FPostResize{[this] { DoPostResize(); }};
};

// The frame whose client area the widget is; nil for any other widget.
const TVWCustomFrame* CadreDeContenu(const QWidget* AWidget);

// Publishes what the custom frame has; nothing more.
class TVWFrame : public TVWCustomFrame
{
public:
    using TVWCustomFrame::TVWCustomFrame;
};

// Create it with NewObject<T>(owner) (or NewObject<T>(owner, skin data)), which runs
// AfterConstruction: the hook InitialiserSkinData, then OnCreate.
class TVWSkinFrame : public TConteneurSkinnable<TVWFrame>
{
    VW_CLASS(TVWSkinFrame, TComposantInterfacable)
public:
    explicit TVWSkinFrame(QWidget* AOwner = nullptr);
    // The skin data is given (passed on, with its event) before the construction hook runs.
    TVWSkinFrame(QWidget* AOwner, TVWSkinData* ASkinData);
    ~TVWSkinFrame() override;

    void AfterConstruction() override;
    bool BeforeDestruction() override;
    // Called by whoever builds the screen once its controls are in place: fires OnLoaded.
    void Loaded();

    TFrameEvent OnCreate;
    TFrameEvent OnDestroy;
    TFrameEvent OnLoaded;
    TFrameEvent OnShowingChanged;
    // Its sender is the skin data, not the frame.
    TNotifyEvent OnPostInitSkinData;

protected:
    // Empty here: a screen sets itself up from its skin data, once, after construction.
    virtual void InitialiserSkinData() {}
    virtual void DoShowingChanged();

    void InitialiserSkinData(TVWSkinData* ASkinData) override;
    bool event(QEvent* AEvent) override;

private:
    bool FDestroyFait = false;
};
