#pragma once
// The container panel of skinned screens: flat and borderless, it carries the skin data, draws
// its own caption, fires a pre-resize per size change and one post-resize after a burst, passes
// its enabled state on to its descendants when asked to, shows a toast and tells the developer
// tools about itself. It paints through the canvas; its colour is its parent's until one is set.
#include "CommunProduits/Affichage/bulles/AfficherLibelle.h"
#include "CommunProduits/Affichage/conteneurs/Toast.h"
#include "CommunProduits/Affichage/conteneurs/VWFrame.h"
#include "CommunProduits/Affichage/controles/InfoDebug.h"
#include "CommunProduits/Affichage/controles/TransmetteurActivation.h"

#include <QWidget>

class TVWCustomSkinPanel
    : public TAvecInterfaces<TConteneurSkinnable<QWidget>, ICommandesDebug, IInfoDebug, ITransmetteurActivable>
{
    VW_CLASS(TVWCustomSkinPanel, TComposantInterfacable)
public:
    explicit TVWCustomSkinPanel(QWidget* AOwner = nullptr);
    ~TVWCustomSkinPanel() override;

    // The panel's own caption; the panel's component name is never taken as one.
    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& AValeur);
    TypePCaptionFormat CaptionFormat() const { return FCaptionFormat; }
    void SetCaptionFormat(TypePCaptionFormat AValeur);
    // Off at creation: subclasses and the developer command turn it on.
    bool ShowCaption() const { return FShowCaption; }
    void SetShowCaption(bool AValeur);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment AValeur);
    TVerticalAlignment VerticalAlignment() const { return FVerticalAlignment; }
    void SetVerticalAlignment(TVerticalAlignment AValeur);
    // Where the caption was last drawn; empty when none.
    TRect CaptionRect() const { return FCaptionRect; }

    // clNone: the parent's colour.
    TColor Color() const { return FColor; }
    void SetColor(TColor AValeur);
    // The colour painted: its own, else that of the nearest ancestor painting a background.
    TColor CouleurEffective() const;
    const TFont& Font() const { return FFont; }
    // An explicit font: the caption is drawn in it (pcfCustomized).
    void SetFont(const TFont& AValeur);

    bool GestionActivation() const { return FGestionActivation; }
    void SetGestionActivation(bool AValeur) { FGestionActivation = AValeur; }
    TNotifyEvent SurActivation() const;
    void SetSurActivation(TNotifyEvent AEvent);

    TNotifyEvent OnPreResize;
    TNotifyEvent OnPostResize;
    // Its sender is the skin data, not the panel.
    TNotifyEvent OnPostInitSkinData;
    // Fires after the caption is drawn; Canvas() is the canvas of that painting.
    TNotifyEvent OnPaint;
    TCanvas* Canvas() const { return FCanvas; }

    // The toast bound to the panel, asked of the registered instantiator at the first use.
    void AfficherToast(uint8_t AType, const QString& ATexte, bool ABasDroite);
    void MasquerToast();
    bool EstToastVisible() const;

    std::unique_ptr<TypeDicoDebug> GetInfosDebug() override;
    TDbgCommandList GetCommandesDebug() override;

    // The painting of the panel (background, caption, OnPaint) on any canvas over its client area.
    virtual void Tracer(TCanvas& ACanvas);

    bool PostResizeEnAttente() const { return FPostResize.EnAttente(); }

protected:
    void InitialiserSkinData(TVWSkinData* ASkinData) override;
    virtual void DoPreResize();
    virtual void DoPostResize();
    // Once, when the panel is first shown: a subclass sets itself up there.
    virtual void ApresSkin() {}

    bool event(QEvent* AEvent) override;
    void paintEvent(QPaintEvent* AEvent) override;
    void resizeEvent(QResizeEvent* AEvent) override;

private:
    void ExecuterCommandeShowCaption(const TDbgCommand& ACommande);

    QString            FCaption;
    TypePCaptionFormat FCaptionFormat = TypePCaptionFormat::pcfDefault;
    bool               FShowCaption = false;
    TAlignment         FAlignment = TAlignment::taCenter;
    TVerticalAlignment FVerticalAlignment = TVerticalAlignment::taVerticalCenter;
    TRect              FCaptionRect{};
    TColor             FColor = clNone;
    TFont              FFont;
    RefPtr<IToast>     FToast;
    std::unique_ptr<TVWTransmetteurActivation> FTransmetteur;
    bool               FGestionActivation = false;
    bool               FFenetreCreee = false;
    bool               FActifPropre = true;      // the panel's own state, apart from its ancestors'
    bool               FPoliceInterne = false;   // the font change the panel makes itself
    TCanvas*           FCanvas = nullptr;        // during a painting only
    TPostResizeDiffere FPostResize{[this] { DoPostResize(); }};
};

// The colour painted under a child of AParent: AParent's own or that of its nearest ancestor
// painting a background (the mode's ground without any).
TColor CouleurFondSous(const QWidget* AParent);

class TVWSkinPanel : public TVWCustomSkinPanel
{
    VW_CLASS(TVWSkinPanel, TVWCustomSkinPanel)
public:
    using inherited::inherited;
};
