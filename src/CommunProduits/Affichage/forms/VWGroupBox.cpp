/*
 * Paints a group box over its parent's background colour and derives its margins, caption band and
 * height from one calculation, AdjustClientRect. Changes of caption, font, style or polish lead
 * back to AppliquerMarges, which turns that calculation into Qt margins. A change of the box's own
 * enabled state goes through event() to FTransmetteur, which carries it to the descendants. The
 * second class lays a check box over the caption and forwards its state, click event and tag to
 * it.
 */
#include "CommunProduits/Affichage/forms/VWGroupBox.h"

#include "CommunProduits/Affichage/controles/AlignementControle.h"
#include "CommunProduits/Affichage/drawing/DPI.h"
#include "CommunProduits/Affichage/drawing/FontMapping.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/forms/VWControlsUtils.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

namespace {

const char* const ProprieteTag = "Tag";

} // namespace

TVWCustomGroupBox::TVWCustomGroupBox(QWidget* AOwner)
    : QGroupBox(AOwner), FTransmetteur(std::make_unique<TVWTransmetteurActivation>(this))
{
    // the style draws the frame; the box paints its background and its caption's font itself
    DesactiverDoubleBuffer(this, {TStyleElement::seBorder});
    TFont police;
    InitPoliceStandard(&police);
    setFont(QFontDepuisPolice(police));
    FActifPropre = !testAttribute(Qt::WA_ForceDisabled);
    AppliquerMarges();
}

TVWCustomGroupBox::~TVWCustomGroupBox()
{
    // FTransmetteur goes before QGroupBox's destructor deletes the children; the methods that use
    // it test it for null.
    Destroying();
    FTransmetteur.reset();
}

TVWCustomGroupBox::TNotifyEvent TVWCustomGroupBox::GetSurActivation() const
{
    return FTransmetteur ? FTransmetteur->GetSurActivationB() : TNotifyEvent();
}

void TVWCustomGroupBox::SetSurActivation(TNotifyEvent AEvent)
{
    if (FTransmetteur) FTransmetteur->SetSurActivationB(AEvent);
}

void TVWCustomGroupBox::MAJActivationDesDescandants(bool AActivation)
{
    if (FTransmetteur) FTransmetteur->MAJActivationDesDescandants(AActivation);
}

// Margins are computed again because gaining or losing a title adds or removes the caption band.
void TVWCustomGroupBox::SetCaption(const QString& AValeur)
{
    setTitle(AValeur);
    AppliquerMarges();
}

int32_t TVWCustomGroupBox::HauteurTexte() const
{
    return QFontMetrics(font()).height();
}

// Moves the edges inward: 2 for the frame, 5 for the default padding and, with a title, the text
// height at the top. With a text height of 16, a titled box of 200 by 100 gives top 23, left 7,
// right 193, bottom 93; an untitled one gives top 7.
void TVWCustomGroupBox::AdjustClientRect(TRect& ARect) const
{
    // room for the caption and the frame, as for any group box
    ARect.Top += HauteurTexte();
    ARect.Left += 2;
    ARect.Top += 2;
    ARect.Right -= 2;
    ARect.Bottom -= 2;
    // an untitled box keeps no empty caption band
    if (title().isEmpty()) ARect.Top -= HauteurTexte();
    ARect.Left += FPadding.left();
    ARect.Top += FPadding.top();
    ARect.Right -= FPadding.right();
    ARect.Bottom -= FPadding.bottom();
}

TRect TVWCustomGroupBox::GetClientRectAtypique()
{
    TRect r{0, 0, width(), height()};
    AdjustClientRect(r);
    return r;
}

// Runs AdjustClientRect on an empty rectangle, so the edges come out as offsets: left 7 and right
// -7, hence the negated right and bottom. FEnMarges makes a nested call return at once.
void TVWCustomGroupBox::AppliquerMarges()
{
    if (FEnMarges) return;
    FEnMarges = true;
    TRect r{0, 0, 0, 0};
    AdjustClientRect(r);
    setContentsMargins(r.Left, r.Top, -r.Right, -r.Bottom);
    FEnMarges = false;
}

// What lies outside the client rectangle stays constant: at height 100 with a client height of 70,
// asking for 40 gives 100 - 70 + 40 = 70.
void TVWCustomGroupBox::AjusterHauteur(int32_t AHauteurClient)
{
    const TAlign align = AlignementDe(this).Align;
    if (align == TAlign::alLeft || align == TAlign::alRight || align == TAlign::alClient) return;
    const TRect client = GetClientRectAtypique();
    setGeometry(x(), y(), width(), height() - client.Height() + AHauteurClient);
}

void TVWCustomGroupBox::AjusterHauteurAuContenu()
{
    AjusterHauteur(CalculerTailleMinimale(this, true).Y);
}

bool TVWCustomGroupBox::event(QEvent* AEvent)
{
    const bool r = QGroupBox::event(AEvent);
    switch (AEvent->type()) {
    case QEvent::EnabledChange: {
        // Qt tells of an ancestor's change too: only a write of the box's own state is passed on
        const bool actif = !testAttribute(Qt::WA_ForceDisabled);
        if (actif != FActifPropre) {
            // Recorded even while FGestionActivation is off, so that turning it on later does not
            // replay an old change.
            FActifPropre = actif;
            if (FGestionActivation && FTransmetteur) FTransmetteur->MAJActivationDesDescandants(actif);
        }
        break;
    }
    case QEvent::StyleChange:
    case QEvent::FontChange:
    case QEvent::Polish:
        // the platform box computes its own margins there
        AppliquerMarges();
        break;
    default:
        break;
    }
    return r;
}

void TVWCustomGroupBox::paintEvent(QPaintEvent* AEvent)
{
    {
        // The inner scope ends this painter before QGroupBox opens its own; Qt allows one active
        // painter per widget.
        QPainter painter(this);
        const QWidget* parent = parentWidget();
        painter.fillRect(rect(), parent ? parent->palette().color(parent->backgroundRole())
                                        : palette().color(backgroundRole()));
    }
    QGroupBox::paintEvent(AEvent);
}

// --- with a check box ---

TVWCustomCheckBoxGroupBox::TVWCustomCheckBoxGroupBox(QWidget* AOwner) : TVWCustomGroupBox(AOwner)
{
    setTitle(QString());
    FCheckBox = new TVWCheckBox(this);
    FCheckBox->SetCaption(objectName());
    FCheckBox->move(0, 0);
    FCheckBox->resize(FCheckBox->sizeHint());
}

TVWCustomCheckBoxGroupBox::~TVWCustomCheckBoxGroupBox()
{
    // Deleting a child takes it off the box's list of children, so Qt does not delete it a second
    // time.
    delete FCheckBox;
    FCheckBox = nullptr;
}

QString TVWCustomCheckBoxGroupBox::Caption() const
{
    return FCheckBox->Caption();
}

void TVWCustomCheckBoxGroupBox::SetCaption(const QString& AValeur)
{
    FCheckBox->SetCaption(AValeur);
    FCheckBox->resize(FCheckBox->sizeHint());
    // At least 1, so the division below cannot be by zero. A check box 122 wide over blanks of 4
    // gives 30 blanks; that non-empty title is what keeps the caption band in AdjustClientRect.
    const int32_t blanc = std::max(1, QFontMetrics(font()).horizontalAdvance(QLatin1Char(' ')));
    TVWCustomGroupBox::SetCaption(QString(FCheckBox->width() / blanc, QLatin1Char(' ')));
}

bool TVWCustomCheckBoxGroupBox::CBChecked() const
{
    return FCheckBox->Checked();
}

void TVWCustomCheckBoxGroupBox::SetCBChecked(bool AValeur)
{
    FCheckBox->SetChecked(AValeur);
}

TCheckBoxState TVWCustomCheckBoxGroupBox::CBState() const
{
    return FCheckBox->State();
}

void TVWCustomCheckBoxGroupBox::SetCBState(TCheckBoxState AValeur)
{
    FCheckBox->SetState(AValeur);
}

bool TVWCustomCheckBoxGroupBox::CBAllowGrayed() const
{
    return FCheckBox->AllowGrayed();
}

void TVWCustomCheckBoxGroupBox::SetCBAllowGrayed(bool AValeur)
{
    FCheckBox->SetAllowGrayed(AValeur);
}

TMethode<void(QObject*)> TVWCustomCheckBoxGroupBox::OnCBClick() const
{
    return FCheckBox->OnClick;
}

void TVWCustomCheckBoxGroupBox::SetOnCBClick(TMethode<void(QObject*)> AEvent)
{
    FCheckBox->OnClick = AEvent;
}

void TVWCustomCheckBoxGroupBox::SetCBCheckedSansClick(bool AValeur)
{
    TVWCustomRadioCheck::SetCheckedSansClick(FCheckBox, AValeur);
    update();
}

void TVWCustomCheckBoxGroupBox::SetTag(int32_t AValeur)
{
    TVWCustomGroupBox::SetTag(AValeur);
    FCheckBox->setProperty(ProprieteTag, AValeur);
}

int32_t TVWCustomCheckBoxGroupBox::TagCheckBox() const
{
    // A property not yet written reads as an invalid variant, which gives 0.
    return FCheckBox->property(ProprieteTag).toInt();
}
