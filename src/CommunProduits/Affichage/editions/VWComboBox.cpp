/*
 * Extends Qt's combo box with drawing handlers, a default text shown while nothing is chosen, a
 * list widened to its items and a computed tooltip. List items go through the delegate, while the
 * closed box is painted by Qt first and then covered where a handler or the default text applies.
 * Changes to the items only raise a flag, and the list is measured at its next opening. Painting
 * records the rectangle of the closed text, which the tooltip later uses to tell whether the text
 * is cut.
 */
#include "CommunProduits/Affichage/editions/VWComboBox.h"

#include "CommunProduits/Affichage/controles/UtilitairesControles.h"
#include "CommunProduits/Affichage/drawing/DPI.h"
#include "CommunProduits/Affichage/drawing/FontMapping.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/PainterCanvas.h"
#include "CommunProduits/Affichage/drawing/RecordingCanvas.h"
#include "CommunProduits/Affichage/editions/OutilsEditions.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <algorithm>
#include <optional>

// The list's items drawn by the owner when it asks.
class TDelegueComboBox : public QStyledItemDelegate
{
public:
    explicit TDelegueComboBox(TVWCustomComboBox* ABoite) : QStyledItemDelegate(ABoite), FBoite(ABoite) {}

    void paint(QPainter* APainter, const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override
    {
        if (!FBoite->OnComboBoxDrawItem) {
            QStyledItemDelegate::paint(APainter, AOption, AIndex);
            return;
        }
        const QRect r = AOption.rect;
        // QRect's right and bottom are the last pixels inside, TRect's lie just past them, hence
        // the + 1: a left of 0 and a width of 100 give 99, then 100.
        TPainterCanvas canvas(*APainter, TRect{r.left(), r.top(), r.right() + 1, r.bottom() + 1});
        canvas.Font = PoliceTFontSaisie();
        TComboDrawState etat;
        if (AOption.state & QStyle::State_Selected) etat.Inclure(TComboDrawStateElement::odSelected);
        if (AOption.state & QStyle::State_HasFocus) etat.Inclure(TComboDrawStateElement::odFocused);
        if (!(AOption.state & QStyle::State_Enabled)) etat.Inclure(TComboDrawStateElement::odDisabled);
        // Font and ground are ready before the handler runs, so it has only the item's content to
        // draw.
        canvas.Brush.Color = (etat.Contient(TComboDrawStateElement::odSelected)) ? CouleurSelection() : CouleurFondSaisie(false);
        const TRect tr{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
        canvas.FillRect(tr);
        FBoite->OnComboBoxDrawItem(FBoite, canvas, AIndex.row(), tr.Width(), tr.Height(), tr, etat);
    }

private:
    // Not owned. The box is the delegate's parent and deletes it, so the pointer holds as long as
    // the delegate does.
    TVWCustomComboBox* FBoite;
};

TVWCustomComboBox::TVWCustomComboBox(QWidget* AOwner) : QComboBox(AOwner)
{
    InitControleSansDoubleBuffer(this, {TStyleElement::seFont, TStyleElement::seClient, TStyleElement::seBorder});
    SetStyle(TComboBoxStyle::csDropDownList);
    setMaxVisibleItems(30);
    setFont(PoliceSaisie());
    setFixedHeight(ScaleValeurDPI(FHauteurBase, GetPPICourant()));
    setItemDelegate(new TDelegueComboBox(this));
    // Only marks the width as out of date: adding a hundred items costs one measure, at the next
    // opening.
    auto modifies = [this] { FItemsModifies = true; };
    QObject::connect(model(), &QAbstractItemModel::rowsInserted, this, modifies);
    QObject::connect(model(), &QAbstractItemModel::rowsRemoved, this, modifies);
    QObject::connect(model(), &QAbstractItemModel::modelReset, this, modifies);
    // Qt emits this for changes made by code as well as by the user, so OnChange runs for both,
    // but not when the same index is set again.
    QObject::connect(this, &QComboBox::currentIndexChanged, this, [this] {
        update();
        if (OnChange) OnChange(this);
    });
}

void TVWCustomComboBox::SetDefaultText(const QString& AValeur)
{
    FDefaultText = AValeur;
    update();
}

void TVWCustomComboBox::SetStyle(TComboBoxStyle AStyle)
{
    FStyle = AStyle;
    setEditable(AStyle == TComboBoxStyle::csDropDown || AStyle == TComboBoxStyle::csSimple);
    // A box that becomes editable gets a new line edit, so its font is set after setEditable.
    // Otherwise lineEdit() is null.
    if (isEditable()) lineEdit()->setFont(PoliceSaisie());
    update();
}

int32_t TVWCustomComboBox::GetLargeurIdeale() const
{
    // A canvas measures texts with its font's own metrics, whatever it draws on: without a
    // screen's measure to call, one that draws nothing spares a painter (a list asks at each
    // change of its choice).
    std::optional<QImage> brouillon;
    // Declared after the image, so it is destroyed first: a painter must end before the image it
    // draws on goes away.
    std::optional<TPainterCanvas> peintre;
    TRecordingCanvas mesure;
    if (OnCalcItemWidth) {
        brouillon.emplace(4, 4, QImage::Format_ARGB32);
        peintre.emplace(&*brouillon);
    }
    TCanvas& canvas = peintre ? static_cast<TCanvas&>(*peintre) : mesure;
    canvas.Font = PoliceTFontSaisie();
    int32_t largeur = 0;
    // The widest item decides; an empty list falls back on the current text.
    if (count() > 0) {
        for (int32_t i = 0; i < count(); ++i) {
            int32_t l = canvas.TextWidth(itemText(i));
            if (OnCalcItemWidth) OnCalcItemWidth(const_cast<TVWCustomComboBox*>(this), canvas, i, l);
            largeur = std::max(largeur, l);
        }
    } else
        largeur = canvas.TextWidth(currentText());
    // Leaves room for the scroll bar and a margin: a widest text of 120 with a bar of 17 gives
    // 147.
    return largeur + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) + 10;
}

// The case must match, and the first of several equal items is taken. An unknown text returns -1
// and leaves the choice as it was; a new choice also triggers OnChange.
int32_t TVWCustomComboBox::SelectionnerTexte(const QString& ATexte)
{
    const int32_t i = findText(ATexte, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i >= 0) setCurrentIndex(i);
    return i;
}

void TVWCustomComboBox::FocusSiPossible()
{
    SetFocusSiPossible(this);
}

bool TVWCustomComboBox::AfficherTexteDefaut() const
{
    return currentIndex() == -1 && !FListeOuverte && FStyle != TComboBoxStyle::csDropDown && !isEditable() &&
           !FDefaultText.isEmpty();
}

void TVWCustomComboBox::showPopup()
{
    if (FItemsModifies) {
        FItemsModifies = false;
        // The list is at least as wide as the box. The width is kept until the items change again.
        FLargeurListe = std::max(width(), GetLargeurIdeale());
        view()->setMinimumWidth(FLargeurListe);
    }
    // Raised before the handler and Qt's opening, so a repaint meanwhile already leaves out the
    // default text.
    FListeOuverte = true;
    if (OnDropDown) OnDropDown(this);
    QComboBox::showPopup();
}

void TVWCustomComboBox::hidePopup()
{
    QComboBox::hidePopup();
    FListeOuverte = false;
    // Repainted once the flag is down, so that the default text or the owner's drawing comes back.
    // OnCloseUp runs last and sees the box closed.
    update();
    if (OnCloseUp) OnCloseUp(this);
}

QRect TVWCustomComboBox::RectChampEdition() const
{
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    return style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
}

void TVWCustomComboBox::paintEvent(QPaintEvent* AEvent)
{
    QComboBox::paintEvent(AEvent);
    QRect r = RectChampEdition();
    r.setLeft(r.left() + (isEditable() ? 1 : 2));
    // Stored before the early return below, because TexteBulle needs it even when Qt's own
    // painting is enough.
    FRectFerme = r;
    const bool dessinFerme = OnClosedBoxDrawItem && currentIndex() >= 0 && !FListeOuverte && !isEditable();
    if (!AfficherTexteDefaut() && !dessinFerme) return;
    // Opened only after the base class has finished: a widget cannot have two active painters.
    QPainter p(this);
    const TRect tr{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
    TPainterCanvas canvas(p, TRect{0, 0, width(), height()});
    canvas.Brush.Color = CouleurFondSaisie(!isEnabled());
    // Covers what Qt has just drawn in the field, otherwise both texts would overlap.
    canvas.FillRect(tr);
    if (dessinFerme) {
        canvas.Font = PoliceTFontSaisie();
        TComboDrawState etat{TComboDrawStateElement::odSelected};
        if (hasFocus()) etat.Inclure(TComboDrawStateElement::odFocused);
        OnClosedBoxDrawItem(this, canvas, currentIndex(), tr.Width(), tr.Height(), tr, etat);
        return;
    }
    InitPolice(&canvas.Font, {TFontStyle::fsItalic}, 8, CouleurTexte(false));
    canvas.Brush.Style = TBrushStyle::bsClear;
    // Centred in height: a field of 20 and a text of 12 start 4 below the top. A text taller than
    // the field starts at its top.
    const int32_t y = tr.Top + std::max(0, (tr.Height() - canvas.TextHeight(FDefaultText)) / 2);
    canvas.TextRect(tr, tr.Left, y, FDefaultText);
}

QString TVWCustomComboBox::TexteBulle() const
{
    const QString texte = AfficherTexteDefaut() ? FDefaultText : currentText();
    QImage brouillon(4, 4, QImage::Format_ARGB32);
    TPainterCanvas canvas(&brouillon);
    canvas.Font = PoliceTFontSaisie();
    // The same font as in paintEvent, otherwise the measured width would not be that of the text
    // shown.
    if (AfficherTexteDefaut()) InitPolice(&canvas.Font, {TFontStyle::fsItalic}, 8, CouleurTexte(false));
    // before the first painting, the rectangle it will take
    QRect ferme = FRectFerme;
    if (!ferme.isValid()) {
        ferme = RectChampEdition();
        // Must stay the same offset as in paintEvent, so the answer does not change after the
        // first painting.
        ferme.setLeft(ferme.left() + (isEditable() ? 1 : 2));
    }
    // A text of 140 in a field of 100 is shown in full, with the hint on a second line if there is
    // one. A text that fits leaves the hint alone.
    if (!texte.isEmpty() && ferme.width() < canvas.TextWidth(texte))
        return FHint.isEmpty() ? texte : texte + QStringLiteral("\r\n") + FHint;
    return FHint;
}

bool TVWCustomComboBox::event(QEvent* AEvent)
{
    // Returning true keeps Qt from showing the widget's ordinary tooltip. An empty result hides a
    // bubble still on screen.
    if (AEvent->type() == QEvent::ToolTip) {
        const QString bulle = TexteBulle();
        if (bulle.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(static_cast<QHelpEvent*>(AEvent)->globalPos(), bulle, this);
        return true;
    }
    return QComboBox::event(AEvent);
}
