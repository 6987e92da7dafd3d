#pragma once
// The console's text label. Its font comes from a small set of label styles; a hyperlink label
// is underlined under the mouse; its hint follows its caption, so that a cut caption can be
// read in the hint, which is shown only when the caption does not fit.
#include "CommunProduits/Affichage/drawing/Canvas.h"
#include "CommunProduits/Affichage/drawing/DrawTypes.h"
#include "CommunProduits/Affichage/libelles/EvenementsSouris.h"
#include "core/TypeInfo.h"

#include <QWidget>

class QHelpEvent;

VW_ENUM(TypeLblStyle, uint8_t, lDefault, lHyperText, LMainInformation, lDark, lWarning);

// What a hint about to be shown carries; a handler may change it. An empty text shows none.
struct THintInfo
{
    QWidget* HintControl = nullptr;
    QString  HintStr;
    TPoint   CursorPos;   // in the control
    TPoint   HintPos;     // on the screen
};
class TVWCustomLabel : public TAvecEvenementsSouris<QWidget>
{
public:
    // Inside the class: the flat button declares its own hint event at namespace scope.
    using TOnHint = TMethode<void(THintInfo&)>;

    explicit TVWCustomLabel(QWidget* AOwner = nullptr);

    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& AValeur);
    // The hint is the widget's tool tip. Writing it stops it from following the caption.
    QString Hint() const;
    void SetHint(const QString& AValeur);
    bool HintSuitCaption() const { return FHintSuitCaption; }

    TypeLblStyle LblStyle() const { return FLblStyle; }
    void SetLblStyle(TypeLblStyle AValeur);

    const TFont& Font() const { return FFont; }
    void SetFont(const TFont& AValeur);
    TColor Color() const { return FColor; }
    void SetColor(TColor AValeur);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool AValeur);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment AValeur);
    // Vertical placement of the text (the platform label's layout).
    TVerticalAlignment Layout() const { return FLayout; }
    void SetLayout(TVerticalAlignment AValeur);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool AValeur);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool AValeur);
    // How the parent docks the label; only the automatic size reads it, the parent's layout
    // does the placing.
    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign AValeur);
    bool ShowAccelChar() const { return FShowAccelChar; }
    void SetShowAccelChar(bool AValeur);

    // The style decides the cursor while this is set.
    bool CurseurSelonStyle = true;
    TOnHint OnHint;
    TEvenementClic OnClick;

    // The rectangle (from 0, 0) the label takes when sized automatically for that width, the
    // label left as it is. The width counts when the label is not docked, or docked left or
    // right, or when its docking is ignored, and is not 0.
    TRect CalculerTaille(int32_t ALargeur, bool AIgnorerAlignement) const;
    // The caption's extent with the label's flags, wrapped at that width when WordWrap is on.
    TSize TailleTexte(int32_t ALargeur) const;

    // Draws the label in (0, 0, width, height).
    void Tracer(TCanvas& ACanvas) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int AWidth) const override;

protected:
    void AppliquerStyle(bool ASurvole);
    // The platform's font-change notification.
    virtual void PoliceModifiee();
    virtual void Click();
    // Resizes the label to its caption when it sizes itself.
    void AjusterTaille();

    bool event(QEvent* AEvent) override;
    void paintEvent(QPaintEvent* AEvent) override;
    void enterEvent(QEnterEvent* AEvent) override;
    void leaveEvent(QEvent* AEvent) override;
    void mouseReleaseEvent(QMouseEvent* AEvent) override;

private:
    uint32_t FlagsTexte() const;
    // The automatic size at that width under that docking: docked top or bottom keeps the
    // width, left or right the height, client both.
    TSize TailleAutomatique(int32_t ALargeur, TAlign AAlign) const;
    // Whether the caption shows whole in the label: no hint is needed then.
    bool CaptionVisibleEnEntier() const;
    void MontrerHint(const QHelpEvent& AAide);

    QString FCaption;
    TFont   FFont;
    TColor  FColor = clBtnFace;
    bool    FTransparent = true;
    TAlignment FAlignment = TAlignment::taLeftJustify;
    TVerticalAlignment FLayout = TVerticalAlignment::taAlignTop;
    bool    FWordWrap = false;
    bool    FAutoSize = true;
    TAlign  FAlign = TAlign::alNone;
    bool    FShowAccelChar = false;
    TypeLblStyle FLblStyle = TypeLblStyle::lDefault;
    bool    FApplicationStyle = false;   // the font change the style causes must not apply it again
    bool    FHintSuitCaption = true;
};

// The label of the screens.
class TVWLabel : public TVWCustomLabel
{
public:
    using TVWCustomLabel::TVWCustomLabel;
};
