#pragma once
// The control library's list box, and the drop-down list that cell-drawn combo boxes open: a
// top-level pop-up list under (or above) a reference cell that follows the mouse with a hover
// frame and closes by itself when it loses the focus, when the application is deactivated, on
// Escape, on Enter or on a click (the last two accept the choice). A click in the reference
// cell keeps it open. It never takes the activation from its window.
#include "CommunProduits/Affichage/drawing/Canvas.h"
#include "CommunProduits/Affichage/listsupport/AutoCloseListBox.h"

#include <QListWidget>
#include <QPointer>
#include <memory>

class TVWListBox : public QListWidget
{
public:
    explicit TVWListBox(QWidget* AOwner = nullptr);

    const TFont& Font() const { return FFont; }
    TFont* PoliceModifiable() { return &FFont; }
    // Takes the font again after a change of Font.
    void AppliquerPolice();
    bool SetFocusSiPossible();

protected:
    TFont FFont;
};

class TAutoCloseListBox : public TVWListBox
{
public:
    using TNotifyEvent = TAbstractAutoCloseListBox::TNotifyEvent;
    using TDrawItemEvent = TAbstractAutoCloseListBox::TDrawItemEvent;

    // AOwner becomes its parent; the list is a window of its own above it.
    explicit TAutoCloseListBox(QWidget* AOwner, TAbstractAutoCloseListBox* AFace = nullptr);
    ~TAutoCloseListBox() override;

    // Where the window stays, on the screen.
    const TRect& BoundsRect() const { return FBoundsRect; }
    void SetBoundsRect(const TRect& ARect);
    // The reference cell, in the parent's client coordinates; emptied at each close.
    const TRect& ComboRect() const { return FComboRect; }
    void SetComboRect(const TRect& ARect) { FComboRect = ARect; }
    int32_t DropDownCount() const { return FDropDownCount; }
    void SetDropDownCount(int32_t AValeur) { FDropDownCount = AValeur; }
    int32_t HauteurItem() const { return FHauteurItem; }
    int32_t TopItem() const { return FTopItem; }
    int32_t ItemSurvole() const { return FItemSurvole; }

    TNotifyEvent OnCloseAccept;
    TNotifyEvent OnHide;
    TDrawItemEvent OnDrawItem;

    // Opens under the reference cell whose top-left is APos (parent's client coordinates).
    void DropDown(TPoint APos, const QStringList& AItems, int32_t ARefWidth, int32_t ARefHeight, int32_t AItemIndex);
    // Closes without a choice.
    void Fermer();
    // Closes with the current item as the choice.
    void Accepter();
    int32_t GetLargeurIdeale();
    // One row down or up, never past the first or the last item.
    void DeplacerSelection(bool ABas);
    // The canvas of the item being drawn; nil outside the drawing.
    TCanvas* CanvasCourant() const { return FCanvasCourant; }

protected:
    bool event(QEvent* AEvent) override;
    void focusOutEvent(QFocusEvent* AEvent) override;
    void keyPressEvent(QKeyEvent* AEvent) override;
    void mousePressEvent(QMouseEvent* AEvent) override;
    void mouseReleaseEvent(QMouseEvent* AEvent) override;
    void mouseMoveEvent(QMouseEvent* AEvent) override;
    void moveEvent(QMoveEvent* AEvent) override;
    void resizeEvent(QResizeEvent* AEvent) override;
    void paintEvent(QPaintEvent* AEvent) override;
    void scrollContentsBy(int ADx, int ADy) override;
    void wheelEvent(QWheelEvent* AEvent) override;
    bool eventFilter(QObject* AObjet, QEvent* AEvent) override;
    void showEvent(QShowEvent* AEvent) override;
    void hideEvent(QHideEvent* AEvent) override;

private:
    friend class TDelegueAutoCloseListBox;
    bool DansComboRect(const QPoint& AGlobal) const;
    bool DansFenetre(const QPoint& AGlobal) const;
    // A press outside the list, which a pop-up sees: true when taken.
    bool PressionExterieure(QMouseEvent* AEvent);
    void RamenerABoundsRect();
    void NoterTopItem();
    int32_t HauteurTexte0();

    TAbstractAutoCloseListBox* FFace;   // the face the events name as sender; may be nil
    TRect FBoundsRect;
    TRect FComboRect;
    int32_t FTopItem = 0;
    bool FClicNonClient = false;
    int32_t FDropDownCount = 8;
    int32_t FHauteurItem = 16;
    int32_t FItemSurvole = -1;
    bool FEnPlacement = false;
    TCanvas* FCanvasCourant = nullptr;
};

// The drop-down list behind the abstract face the list controls use: one per list control,
// created on its first in-cell combo box with the list control as owner.
class TAutoCloseListBoxAbstractLinker : public TAbstractAutoCloseListBox
{
public:
    explicit TAutoCloseListBoxAbstractLinker(QWidget* AOwner);
    ~TAutoCloseListBoxAbstractLinker() override;

    TAutoCloseListBox* ListBox() const { return FListBox; }

    TNotifyEvent GetOnCloseAccept() override { return FListBox->OnCloseAccept; }
    void SetOnCloseAccept(TNotifyEvent AEvent) override { FListBox->OnCloseAccept = std::move(AEvent); }
    TNotifyEvent GetOnHide() override { return FListBox->OnHide; }
    void SetOnHide(TNotifyEvent AEvent) override { FListBox->OnHide = std::move(AEvent); }
    TDrawItemEvent GetOnDrawItem() override { return FListBox->OnDrawItem; }
    void SetOnDrawItem(TDrawItemEvent AEvent) override { FListBox->OnDrawItem = std::move(AEvent); }
    int32_t GetItemIndex() override { return FListBox->currentRow(); }
    void SetItemIndex(int32_t AIndex) override { FListBox->setCurrentRow(AIndex); }
    TFont* GetFont() override { return FListBox->PoliceModifiable(); }
    TCanvas* GetCanvas() override { return FListBox->CanvasCourant(); }
    void SetDropDownCount(int32_t ANombre) override { FListBox->SetDropDownCount(ANombre); }
    void SetBoundsRect(const TRect& ARect) override { FListBox->SetBoundsRect(ARect); }
    void SetComboRect(const TRect& ARect) override { FListBox->SetComboRect(ARect); }
    bool DroppedDown() override { return FListBox->isVisible(); }
    void Hide() override { FListBox->Fermer(); }
    void DropDown(TPoint APos, const QStringList& AItems, int32_t ARefWidth, int32_t ARefHeight,
                  int32_t AItemIndex) override
    {
        FListBox->DropDown(APos, AItems, ARefWidth, ARefHeight, AItemIndex);
    }

private:
    QPointer<TAutoCloseListBox> FListBox;   // owned: freed with the linker, unless its owner went first
};

// The linker the list controls make for their in-cell combo boxes.
std::unique_ptr<TAbstractAutoCloseListBox> CreerListeDeroulanteAutoClose(QWidget* AHote);
