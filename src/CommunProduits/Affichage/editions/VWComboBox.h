#pragma once
// The drop-down list of every form: 20 pixels high, the shared bold font, a grey italic default
// text while nothing is chosen, a list that widens itself to its widest item (measured again only
// after the items change), a tooltip that shows a truncated entry in full, and two owner-draw
// events, one for the closed box and one for the list.
#include "CommunProduits/Affichage/drawing/Canvas.h"
#include "core/EnumSet.h"
#include "core/Methode.h"
#include "core/TypeInfo.h"

#include <QComboBox>
#include <QRect>
#include <cstdint>

VW_ENUM(TComboDrawStateElement, uint8_t, odSelected, odGrayed, odDisabled, odChecked, odFocused, odDefault,
        odHotLight, odInactive, odNoAccel, odNoFocusRect, odReserved1, odReserved2, odComboBoxEdit);
using TComboDrawState = EnumSet<TComboDrawStateElement>;
VW_ENUM(TComboBoxStyle, uint8_t, csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable);

using TVWDrawItem = TMethode<void(QWidget*, TCanvas&, int32_t AIndex, int32_t AItemWidth, int32_t AItemHeight,
                                  const TRect& ATxtRect, TComboDrawState AState)>;
using TVWCalcItemWidth = TMethode<void(QWidget*, TCanvas&, int32_t AIndex, int32_t& ALargeur)>;
using TNotifyEventCombo = TMethode<void(QObject*)>;

class TVWCustomComboBox : public QComboBox
{
public:
    explicit TVWCustomComboBox(QWidget* AOwner = nullptr);

    const QString& DefaultText() const { return FDefaultText; }
    void SetDefaultText(const QString& AValeur);
    TComboBoxStyle Style() const { return FStyle; }
    void SetStyle(TComboBoxStyle AStyle);
    // The configured hint, under the full text of a truncated entry.
    const QString& Hint() const { return FHint; }
    void SetHint(const QString& AValeur) { FHint = AValeur; }

    // The width that shows every item: the widest, the scroll bar and 10.
    int32_t GetLargeurIdeale() const;
    // The index of the text among the items, chosen when found; -1 otherwise.
    int32_t SelectionnerTexte(const QString& ATexte);
    void FocusSiPossible();
    bool AfficherTexteDefaut() const;
    // The tooltip the box shows now.
    QString TexteBulle() const;
    // The list's width set at the last opening.
    int32_t LargeurListe() const { return FLargeurListe; }
    bool ItemsModifies() const { return FItemsModifies; }
    QRect RectBoiteFermee() const { return FRectFerme; }

    TVWDrawItem OnClosedBoxDrawItem;
    TVWDrawItem OnComboBoxDrawItem;
    TVWCalcItemWidth OnCalcItemWidth;
    TNotifyEventCombo OnDropDown;
    TNotifyEventCombo OnCloseUp;
    TNotifyEventCombo OnChange;

    void showPopup() override;
    void hidePopup() override;

protected:
    void paintEvent(QPaintEvent* AEvent) override;
    bool event(QEvent* AEvent) override;

private:
    friend class TDelegueComboBox;
    QRect RectChampEdition() const;

    int32_t FHauteurBase = 20;
    bool    FItemsModifies = true;
    QString FDefaultText;
    QString FHint;
    QRect   FRectFerme;
    int32_t FLargeurListe = 0;
    bool    FListeOuverte = false;
    TComboBoxStyle FStyle = TComboBoxStyle::csDropDownList;
};

class TVWComboBox : public TVWCustomComboBox
{
public:
    using TVWCustomComboBox::TVWCustomComboBox;
};
