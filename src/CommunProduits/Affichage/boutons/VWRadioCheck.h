#pragma once
// The skinned check box and radio button: each draws its own box with the product's
// anti-aliased marks and lays its caption out with the HTML engine, so that a caption may hold
// formatting, several lines, links (opened in the browser) and nodes the screen reacts to. They
// size themselves to their caption, optionally within a target width and height.
//
//     auto* cb = new TVWCheckBox(panneau);
//     cb->SetHTMLCaption(true);
//     cb->SetCaption(QStringLiteral("Lire les <a href=\"https://exemple.fr\">conditions</a>"));
//     TVWCustomCheckBox::SetCheckedSansClick(cb, true);   // loading a setting: no OnClick
//
// Radio buttons make groups of their own among the radio buttons of one parent (GroupeIndex);
// Qt's auto-exclusivity is off.
#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/drawing/DPI.h"
#include "CommunProduits/Affichage/drawing/DrawTypes.h"
#include "CommunProduits/Affichage/drawing/Geometry.h"

#include <QAbstractButton>
#include <QImage>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

class TCanvas;
class THtmlBlock;
class THtmlContent;
class THtmlDocument;
class THtmlInLine;

VW_ENUM(TCheckBoxState, uint8_t, cbUnchecked, cbChecked, cbGrayed);

// The buttons held and the keys, as the mouse events give them.
struct TEtatSouris
{
    Qt::MouseButtons      Boutons;
    Qt::KeyboardModifiers Touches;
};

// True: handled. The lists hold the caption's nodes under the mouse.
using THitNodeEvent = std::function<bool(QObject* ASender, TEtatSouris AShiftState,
                                         const std::vector<THtmlBlock*>& AHtmlBlocks,
                                         const std::vector<THtmlInLine*>& AHtmlInlines)>;
// AExecute false: the link is not opened; ACheck true: the click also toggles the box.
using TOnBeforeBrowse = std::function<void(QObject* ASender, THtmlContent* AHC, bool& AExecute, bool& ACheck)>;

// What the check box and the radio button share: the caption document, the layout and
// painting routine, the mouse and the links.
class TVWCustomRadioCheck : public QAbstractButton
{
public:
    ~TVWCustomRadioCheck() override;

    // The caption as the screen gives it: plain text with an accelerator mark, or HTML.
    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& AValeur);
    bool HTMLCaption() const { return FHTMLCaption; }
    void SetHTMLCaption(bool AValeur);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool AValeur);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool AValeur);
    // Read at the control's current resolution; 0: none.
    int32_t TargetWidth() const { return FTailleCible.GetLargeur(); }
    void SetTargetWidth(int32_t AValeur);
    int32_t TargetHeight() const { return FTailleCible.GetHauteur(); }
    void SetTargetHeight(int32_t AValeur);
    TypeTailleCibleDPI& TailleCible() { return FTailleCible; }
    // Right: the caption at the right of the box (the default).
    TLeftRight Alignment() const { return FAlignment; }
    void SetAlignment(TLeftRight AValeur);
    const TFont& Font() const { return FFont; }
    void SetFont(const TFont& AValeur);
    bool TabStop() const { return focusPolicy() != Qt::NoFocus; }
    virtual void SetTabStop(bool AValeur);

    virtual bool Checked() const = 0;
    virtual void SetChecked(bool AValeur) = 0;
    // Sets Checked without firing OnClick; OnClick is given back afterwards.
    static void SetCheckedSansClick(TVWCustomRadioCheck* AControle, bool AValeur);

    TNotifyEvent OnClick;
    THitNodeEvent HitNodeMouseDown, HitNodeMouseMove, HitNodeMouseUp;
    TOnBeforeBrowse OnBeforeBrowse;

    // From the caption to the caption document's HTML: plain captions lose their accelerator
    // marks ("&&" is one "&"), the first marked letter is underlined, the text is encoded and
    // wrapped in a "pre" of the family Arial.
    static QString ConversionCaption(const QString& ACaption, bool AHTMLCaption);

    // What the tests and the owning screens look at.
    THtmlDocument& Document() const { return *FDocument; }
    TRect RectCase() const { return FRectCase; }
    TRect RectCaption() const { return FRectCaption; }
    THtmlContent* LienMemorise() const { return FLien; }
    TypeEtatMarque EtatMarque() const;
    virtual bool EstRadio() const = 0;
    // A layout pass: measures (AutoSize) and places the box and the caption.
    void MiseEnPage();
    // The click test of a release at the point: True when a link or the hit-node event took
    // the click, so that the box does not toggle.
    bool TestClic(QPoint APoint, TEtatSouris AEtat);
    QSize sizeHint() const override;

protected:
    explicit TVWCustomRadioCheck(QWidget* AOwner);
    // The end of the descendant's constructor: layout passes from now on.
    void TerminerCreation();

    // The click of the control: toggles or checks, then OnClick.
    virtual void Click();
    // A click of the mouse or the keyboard.
    virtual void SurClic() { Click(); }
    void DeclencherOnClick();
    bool ClicsDesactives() const { return FClicsDesactives; }

    void paintEvent(QPaintEvent* AEvent) override;
    void mousePressEvent(QMouseEvent* AEvent) override;
    void mouseMoveEvent(QMouseEvent* AEvent) override;
    void mouseReleaseEvent(QMouseEvent* AEvent) override;
    void resizeEvent(QResizeEvent* AEvent) override;
    void changeEvent(QEvent* AEvent) override;
    bool event(QEvent* AEvent) override;
    bool hitButton(const QPoint& APos) const override;

    bool FClicsDesactives = false;

private:
    // The routine that lays out (AMesure) or paints on the canvas.
    void Tracer(TCanvas& ACanvas, bool AMesure, TRect& ARectCase, TRect& ARectCaption);
    void ReconstruireDocument();
    void PreparerDocument(TCanvas& ACanvas);
    TColor CouleurArrierePlan() const;
    bool DeclencherHitNode(const THitNodeEvent& AEvent, QPoint APoint, TEtatSouris AEtat);

    std::unique_ptr<THtmlDocument> FDocument;
    QImage FBitmap;
    QString FCaption;
    TFont FFont;
    bool FHTMLCaption = false;
    bool FAutoSize = true;
    bool FWordWrap = false;
    bool FEnMiseEnPage = false;
    TypeTailleCibleDPI FTailleCible;
    TLeftRight FAlignment = TLeftRight::taRightJustify;
    TRect FRectCase{};
    TRect FRectCaption{};
    QPoint FPointDown;
    THtmlContent* FLien = nullptr;   // a node of FDocument; dropped when the document is rebuilt
    QSize FTailleMesuree{17, 17};
};

class TVWCustomCheckBox : public TVWCustomRadioCheck
{
public:
    explicit TVWCustomCheckBox(QWidget* AOwner = nullptr);

    bool Checked() const override { return FState == TCheckBoxState::cbChecked; }
    void SetChecked(bool AValeur) override;
    TCheckBoxState State() const { return FState; }
    void SetState(TCheckBoxState AValeur);
    bool AllowGrayed() const { return FAllowGrayed; }
    void SetAllowGrayed(bool AValeur) { FAllowGrayed = AValeur; }
    bool EstRadio() const override { return false; }

protected:
    void Click() override;

private:
    TCheckBoxState FState = TCheckBoxState::cbUnchecked;
    bool FAllowGrayed = false;
};

class TVWCheckBox : public TVWCustomCheckBox
{
public:
    using TVWCustomCheckBox::TVWCustomCheckBox;

    // State checked or unchecked, without OnClick.
    void SetEtatSansClick(bool AValeur);
    // Only a checked box: a grayed one answers False.
    bool EstCoche() const { return State() == TCheckBoxState::cbChecked; }
};

class TVWRadioButton : public TVWCustomRadioCheck
{
public:
    explicit TVWRadioButton(QWidget* AOwner = nullptr);

    bool Checked() const override { return FChecked; }
    // True unchecks the radio buttons of the parent with the same GroupeIndex, then clicks.
    void SetChecked(bool AValeur) override;
    void SetCheckedSansClick(bool AValeur) { TVWCustomRadioCheck::SetCheckedSansClick(this, AValeur); }
    // Sets Checked with the clicks disabled, also when the setter raises.
    void SetCheckedParProgramme(bool AValeur);
    int32_t GroupeIndex() const { return FGroupeIndex; }
    void SetGroupeIndex(int32_t AValeur) { FGroupeIndex = AValeur; }
    // A radio button is checked exactly when it is a tab stop.
    void SetTabStop(bool AValeur) override;
    bool EstRadio() const override { return true; }

protected:
    void Click() override;
    // A click on a checked radio button does nothing.
    void SurClic() override;

private:
    bool FChecked = false;
    int32_t FGroupeIndex = 0;
};
