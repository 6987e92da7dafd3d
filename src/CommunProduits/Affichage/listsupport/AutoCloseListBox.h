#pragma once
// The face of the shared drop-down list that closes by itself when the user clicks elsewhere,
// as a drawn drop-down box drives it. The forms' list box implements it; the host creates and
// owns the one its boxes share.
#include "CommunProduits/Affichage/drawing/Canvas.h"
#include "core/EnumSet.h"
#include "core/TypeInfo.h"

#include <QStringList>
#include <functional>

VW_ENUM(TOwnerDrawStateElement, uint8_t, odSelected, odGrayed, odDisabled, odChecked, odFocused, odDefault,
        odHotLight);
using TOwnerDrawState = EnumSet<TOwnerDrawStateElement>;

class TAbstractAutoCloseListBox
{
public:
    using TNotifyEvent = std::function<void(TAbstractAutoCloseListBox* Sender)>;
    using TDrawItemEvent =
        std::function<void(TAbstractAutoCloseListBox* Sender, int32_t Index, const TRect& Rect, TOwnerDrawState State)>;

    TAbstractAutoCloseListBox() = default;
    TAbstractAutoCloseListBox(const TAbstractAutoCloseListBox&) = delete;
    TAbstractAutoCloseListBox& operator=(const TAbstractAutoCloseListBox&) = delete;
    virtual ~TAbstractAutoCloseListBox() = default;

    // An item was chosen.
    virtual TNotifyEvent GetOnCloseAccept() = 0;
    virtual void SetOnCloseAccept(TNotifyEvent AEvent) = 0;
    // The list closed.
    virtual TNotifyEvent GetOnHide() = 0;
    virtual void SetOnHide(TNotifyEvent AEvent) = 0;
    virtual TDrawItemEvent GetOnDrawItem() = 0;
    virtual void SetOnDrawItem(TDrawItemEvent AEvent) = 0;
    virtual int32_t GetItemIndex() = 0;
    virtual void SetItemIndex(int32_t AIndex) = 0;
    virtual TFont* GetFont() = 0;
    virtual TCanvas* GetCanvas() = 0;
    virtual void SetDropDownCount(int32_t ANombre) = 0;
    virtual void SetBoundsRect(const TRect& ARect) = 0;
    // The box the list opens from, in the host's client coordinates.
    virtual void SetComboRect(const TRect& ARect) = 0;
    virtual bool DroppedDown() = 0;
    virtual void Hide() = 0;
    // Opens under the point with the items, the box's width and height, the current item.
    virtual void DropDown(TPoint APos, const QStringList& AItems, int32_t ARefWidth, int32_t ARefHeight,
                          int32_t AItemIndex) = 0;
};
