/*
 * Builds the inside of a message box and keeps the box sized around it. A change of text or an
 * added control leads to MettreAJourAffichage, which measures the bottom check box and the panel
 * first, gives the HTML viewer the height that is left, then stacks the three.
 * MettreEnPageDialogue reads the resulting content height and resizes the dialog to it. The dialog
 * constructors hand a new frame to their base, then wrap it in a TVWCustomNCheckBox.
 * TVWCustomDelai stays apart from the layout: it waits for the dialog's show event to start a
 * timer that closes it.
 */
#include "CommunProduits/Affichage/dialogues/VWNCheckBox.h"

#include "CommunProduits/Affichage/conteneurs/VWSkinPanel.h"
#include "CommunProduits/Affichage/controles/AlignementControle.h"
#include "CommunProduits/Affichage/drawing/DPI.h"
#include "CommunProduits/Affichage/forms/VWControlsUtils.h"
#include "CommunProduits/Affichage/html/HtmlContent.h"
#include "CommunProduits/Affichage/html/HtmlDocument.h"
#include "CommunProduits/Affichage/html/VWHTMLUtils.h"
#include "CommunProduits/Affichage/visionneuse/VWHTMLViewer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QResizeEvent>
#include <QTimer>

namespace {

int32_t S(int32_t AValeur) { return ScaleSelonDPI(AValeur); }

// A height before DPI scaling: both uses pass it through S.
constexpr int32_t HauteurMaxCadre = 450;
constexpr int32_t PaddingGauche = 15;

// Leading and trailing characters up to the space go, control characters included.
QString Rogne(const QString& ATexte)
{
    // Each loop stops where the two ends meet, so a text made of blanks only gives an empty
    // string, which the frame treats as an absent text. A tab, "Oui" and a line feed give "Oui";
    // spaces inside the text stay.
    qsizetype debut = 0, fin = ATexte.size();
    while (debut < fin && ATexte[debut].unicode() <= u' ') ++debut;
    while (fin > debut && ATexte[fin - 1].unicode() <= u' ') --fin;
    return ATexte.mid(debut, fin - debut);
}

// Margins count only when the control's alignment has them switched on; otherwise they are zero,
// even if values are stored in Marges.
QMargins MargesDe(const QWidget* AControle)
{
    const TAlignementControle a = AlignementDe(AControle);
    return a.AvecMarges ? a.Marges : QMargins();
}

// The height a control takes in the stack: a check box 20 high with margins of 15 above and 3
// below takes 38.
int32_t HauteurAvecMarges(const QWidget* AControle)
{
    const QMargins m = MargesDe(AControle);
    return AControle->height() + m.top() + m.bottom();
}

} // namespace

// ---- The frame -----------------------------------------------------------------------------------

TFrameNCheckBox::TFrameNCheckBox(QWidget* AOwner) : TVWFrame(AOwner)
{
    resize(418, 156);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // PlacerEnLargeur reads this left margin back from the content widget, so the viewer, the
    // panel and the bottom check box all start to the right of it.
    Contenu()->setContentsMargins(PaddingGauche, 0, 0, 0);
    setMaximumHeight(S(HauteurMaxCadre));

    HTMLViewer = new TVWHTMLViewer(Contenu());
    DefinirAlignement(HTMLViewer, TAlign::alTop);
    DefinirMarges(HTMLViewer, true, QMargins(0, 3, 0, 3));
    HTMLViewer->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    HTMLViewer->SetCursorEdit(Qt::PointingHandCursor);
    // one Tab stop on the message: the viewer, which reads and copies it
    setFocusPolicy(Qt::NoFocus);
    setFocusProxy(HTMLViewer);

    FPanelCheckBox = new TVWSkinPanel(Contenu());
    DefinirAlignement(FPanelCheckBox, TAlign::alTop);
    DefinirMarges(FPanelCheckBox, true, QMargins(15, 3, 0, 0));
    FPanelCheckBox->setContentsMargins(0, 0, 0, 0);
    // The panel starts flat and hidden; AjouterControle shows it with the first control and
    // CalculerHauteurPanneau gives it its height.
    FPanelCheckBox->resize(FPanelCheckBox->width(), 0);
    FPanelCheckBox->hide();

    FCheckBoxBas = new TVWCheckBox(Contenu());
    DefinirAlignement(FCheckBoxBas, TAlign::alTop);
    DefinirMarges(FCheckBoxBas, true, QMargins(0, 15, 0, 3));
    FCheckBoxBas->SetWordWrap(true);
    FCheckBoxBas->SetTargetWidth(91);
    FCheckBoxBas->SetCaption(QString());
    // Shown again by MettreAJourAffichage as soon as it has a caption.
    FCheckBoxBas->hide();
    // a hidden scroll area lays its viewport out only when shown: the dialog measures it first
    QResizeEvent miseEnPlace(size(), size());
    QCoreApplication::sendEvent(this, &miseEnPlace);
}

TFrameNCheckBox::~TFrameNCheckBox() = default;

// Sets x and width only; y and height are kept for the stacking. With a parent 400 wide and a left
// padding of 15, a control with a left margin of 15 goes to x = 30 and gets 370. A parent too
// narrow gives a width of 0, not a negative one.
void TFrameNCheckBox::PlacerEnLargeur(QWidget* AControle, QWidget* AParent)
{
    const QMargins m = MargesDe(AControle);
    const QMargins p = AParent->contentsMargins();
    const int32_t x = p.left() + m.left();
    AControle->setGeometry(x, AControle->y(), std::max(0, AParent->width() - x - p.right() - m.right()), AControle->height());
}

TVWCheckBox* TFrameNCheckBox::AjouterCheckBox(const QString& ATexte, const QString& ANom, int32_t APosition,
                                              int32_t ANiveau, bool AChecked, TNotifyEvent AOnClick)
{
    auto* c = new TVWCheckBox(FPanelCheckBox);
    AjouterControle(c, ANom, APosition, ANiveau, ATexte, AChecked, AOnClick);
    return c;
}

TVWRadioButton* TFrameNCheckBox::AjouterRadioButton(const QString& ATexte, const QString& ANom, int32_t APosition,
                                                    int32_t ANiveau, bool AChecked, TNotifyEvent AOnClick)
{
    auto* r = new TVWRadioButton(FPanelCheckBox);
    AjouterControle(r, ANom, APosition, ANiveau, ATexte, AChecked, AOnClick);
    return r;
}

TButtonChoix* TFrameNCheckBox::AjouterBouton(const QString& ACaption, const QString& ANom, int32_t APosition,
                                             TNotifyEvent AOnClick)
{
    auto* b = new TButtonChoix(FPanelCheckBox);
    AjouterControle(b, ANom, APosition, 0, ACaption, false, AOnClick);
    return b;
}

// Common path of the three Ajouter calls: sets the control up, gives it its place in the list and
// lays the frame out again. Only radio buttons, check boxes and TButtonChoix receive the caption
// and the handler.
void TFrameNCheckBox::AjouterControle(QWidget* AControle, const QString& ANom, int32_t APosition, int32_t ANiveau,
                                      const QString& ACaption, bool AChecked, TNotifyEvent AOnClick)
{
    FPanelCheckBox->show();
    if (auto* c = dynamic_cast<TVWCustomRadioCheck*>(AControle)) {
        c->SetWordWrap(true);
        // The state is set before OnClick is assigned, so the caller's handler cannot run for the
        // initial state.
        c->SetChecked(AChecked);
        c->SetCaption(ACaption);
        c->OnClick = AOnClick;
        c->SetTargetHeight(height());
    } else if (auto* b = dynamic_cast<TButtonChoix*>(AControle)) {
        b->SetGroupeAlignement(TLeftRight::taLeftJustify);
        b->SetCaption(ACaption);
        b->OnClick = AOnClick;
    }
    // a new control's left margin is 3: each level indents by it
    const QMargins ancien = MargesDe(AControle);
    // Level 2 gives a left margin of 6, and a negative level counts as 0. The bottom margin is
    // kept if the control already had margins and is 3 otherwise.
    DefinirMarges(AControle, true, QMargins(std::max(0, ANiveau) * 3, 0, 0, AlignementDe(AControle).AvecMarges ? ancien.bottom() : 3));
    DefinirAlignement(AControle, TAlign::alTop);
    // Qt hides a widget when its parent is set, so show() has to come after this line.
    AControle->setParent(FPanelCheckBox);
    AControle->show();

    // GetControle looks controls up by this key. Keys are not checked for duplicates: with two
    // equal ones, the lookup stops at the first in the list.
    const QString cle = ANom.isEmpty() ? ACaption : ANom;
    // With three controls listed, position 1 puts the new one second, while 3 or -1 puts it at the
    // end.
    if (APosition >= 0 && APosition < FControles.size())
        FControles.insert(APosition, {cle, AControle});
    else
        FControles.append({cle, AControle});
    CalculerHauteurPanneau();
    MettreAJourAffichage();
}

// Gives each control the panel's width, stacks them in list order and takes the end of the stack
// as the panel's height. The panel must already have its final width, because wrapping and the
// button margin depend on it.
void TFrameNCheckBox::CalculerHauteurPanneau()
{
    QList<QWidget*> controles;
    for (const auto& [cle, c] : std::as_const(FControles)) {
        // The list holds QPointers, so a control deleted elsewhere reads as null here and is
        // skipped.
        if (!c) continue;
        PlacerEnLargeur(c, FPanelCheckBox);
        if (auto* b = dynamic_cast<TButtonChoix*>(c.data())) {
            // a button keeps its natural width at the left
            const QMargins m = MargesDe(b);
            // The unused width becomes the right margin: in a panel 370 wide, a button that wants
            // 120 with no left margin gets a right margin of 250. It is worked out afresh from the
            // panel width each time, so it follows a resize and does not add up.
            const int32_t droite = std::max(0, FPanelCheckBox->width() - m.left() - b->sizeHint().width());
            DefinirMarges(b, true, QMargins(m.left(), m.top(), droite, m.bottom()));
            PlacerEnLargeur(b, FPanelCheckBox);
        }
        controles.append(c);
    }
    const int32_t fin = EmpilerControles(controles);
    FPanelCheckBox->resize(FPanelCheckBox->width(), fin);
}

// Stores the trimmed text and rebuilds the frame. A text equal to the stored one after trimming
// returns early and costs no rebuild; a number outside the table stores nothing.
void TFrameNCheckBox::SetTexte(int32_t ANumero, const QString& AValeur)
{
    if (ANumero >= 0 && ANumero < NombreTextes) {
        const QString v = Rogne(AValeur);
        if (v == FTextes[size_t(ANumero)]) return;
        FTextes[size_t(ANumero)] = v;
    }
    MettreAJourAffichage();
}

// Joins the texts that are not empty, so an absent one leaves no gap or double break. A message
// title and a question text alone give two blocks with one line break between them.
QString TFrameNCheckBox::CorpsHTML() const
{
    QStringList parties;
    auto gras = [](const QString& ATexte) {
        // One arg call per part: a second chained call would replace a %1 that happens to be in
        // the user's text.
        return QStringLiteral("<div style=\"font-weight: bold;\">%1</div>").arg(TexteVersHTMLAvecSautsLF(ATexte));
    };
    if (!FTextes[txTitreMessage].isEmpty()) parties << gras(FTextes[txTitreMessage]);
    if (!FTextes[txTexteMessage].isEmpty())
        parties << QStringLiteral("<div>%1</div>")
                       .arg(FDisplayHTML ? FTextes[txTexteMessage] : TexteVersHTMLAvecSautsLF(FTextes[txTexteMessage]));
    if (!FTextes[txTitreQuestion].isEmpty()) parties << gras(FTextes[txTitreQuestion]);
    if (!FTextes[txTexteQuestion].isEmpty())
        parties << QStringLiteral("<div>%1</div>").arg(TexteVersHTMLAvecSautsLF(FTextes[txTexteQuestion]));
    return parties.join(QStringLiteral("<br />"));
}

void TFrameNCheckBox::MettreAJourAffichage()
{
    // Resizing the children below can raise a resize event that leads back here. The flag turns
    // such a nested call away, so it must be cleared on each way out added later.
    if (FEnMiseAJour) return;
    FEnMiseAJour = true;
    ++FConstructions;
    // The content takes the frame's width first, because PlacerEnLargeur measures the children
    // against it.
    Contenu()->resize(width(), Contenu()->height());
    FCheckBoxBas->setVisible(!FTextes[txTexteCheckBoxBas].isEmpty());
    FCheckBoxBas->SetCaption(FTextes[txTexteCheckBoxBas]);
    PlacerEnLargeur(FCheckBoxBas, Contenu());
    // Laid out once its width is known, since a wrapped caption gets its height from the width;
    // that height is subtracted further down.
    FCheckBoxBas->MiseEnPage();
    // The panel's width has to be set before its controls are placed in it.
    PlacerEnLargeur(FPanelCheckBox, Contenu());
    CalculerHauteurPanneau();

    const QString corps = CorpsHTML();
    HTMLViewer->setVisible(!corps.isEmpty());
    if (!corps.isEmpty()) {
        const QMargins m = MargesDe(HTMLViewer);
        // Starts from the maximum height, not the current one. With a maximum of 450 and viewer
        // margins of 3 and 3, 444 remain; a bottom check box taking 38 leaves 406 for the viewer.
        int32_t disponible = maximumHeight() - m.top() - m.bottom();
        // isHidden, not isVisible: before the dialog is shown, isVisible is false for each child,
        // and nothing would be subtracted.
        if (!FCheckBoxBas->isHidden()) disponible -= HauteurAvecMarges(FCheckBoxBas);
        if (!FPanelCheckBox->isHidden()) disponible -= HauteurAvecMarges(FPanelCheckBox);
        PlacerEnLargeur(HTMLViewer, Contenu());
        HTMLViewer->SetTailleAuto(0, std::max(0, disponible));
        // Loaded between the two SetTailleAuto calls, so that the height limit is in place at that
        // moment; the limit is reset to 0 afterwards.
        HTMLViewer->SetHTML(corps);
        HTMLViewer->SetTailleAuto(0, 0);
    }
    Empiler();
    FEnMiseAJour = false;
}

void TFrameNCheckBox::Empiler()
{
    const int32_t fin = EmpilerControles({HTMLViewer, FPanelCheckBox, FCheckBoxBas});
    FHauteurContenu = fin;
    // The content widget fills at least the frame, so its own height can exceed what the children
    // take. FHauteurContenu keeps the true figure, which lets the dialog shrink to a short
    // message.
    Contenu()->resize(width(), std::max(fin, height()));
}

void TFrameNCheckBox::SetLargeur(int32_t ALargeur)
{
    if (ALargeur == width()) return;
    resize(ALargeur, height());
}

void TFrameNCheckBox::resizeEvent(QResizeEvent* AEvent)
{
    TVWFrame::resizeEvent(AEvent);
    // Only a new width changes the wrapping. A change of height alone, such as the dialog fitting
    // itself to the content, must not rebuild the body.
    if (AEvent->oldSize().width() != AEvent->size().width()) MettreAJourAffichage();
}

// Ignores case. Null when the key is unknown or when its control has been deleted.
QWidget* TFrameNCheckBox::GetControle(const QString& ANom) const
{
    for (const auto& [cle, c] : FControles)
        if (cle.compare(ANom, Qt::CaseInsensitive) == 0) return c;
    return nullptr;
}

int32_t TFrameNCheckBox::GetNbControlesVisibles() const
{
    int32_t n = 0;
    for (const auto& [cle, c] : FControles)
        if (c && !c->isHidden()) ++n;
    return n;
}

QString TFrameNCheckBox::GetNomIemeControleVisible(int32_t AIeme) const
{
    int32_t n = 0;
    // The counter moves only on visible controls, as the tests before it fail first on the others.
    // With A, a hidden B and C, index 1 gives C. A negative index matches nothing.
    for (const auto& [cle, c] : FControles)
        if (c && !c->isHidden() && n++ == AIeme) return cle;
    return {};
}

// Reads an input element of the HTML body by its exact id. An element with that id but of another
// input type is passed over and the search goes on; no match gives false.
bool TFrameNCheckBox::GetHtmlNodeChecked(const QString& AId) const
{
    for (THtmlContent* n : HTMLViewer->Document().FlatChildNodes()) {
        if (!THtmlDocument::TestInLineType(n, {TypeHtmlInLine::hiInput}) || n->Id() != AId) continue;
        // The cast relies on the TestInLineType check just above.
        const auto* champ = static_cast<THtmlInLine*>(n);
        const TypeInputAttribute t = champ->InputType();
        if (t == TypeInputAttribute::iaCheckbox || t == TypeInputAttribute::iaRadio || t == TypeInputAttribute::iaToggleSwitch)
            return champ->Checked();
    }
    return false;
}

bool TFrameNCheckBox::GetCheckBoxBasChecked() const
{
    return FCheckBoxBas->Checked();
}

void TFrameNCheckBox::SetCheckBoxBasChecked(bool AValeur)
{
    FCheckBoxBas->SetChecked(AValeur);
}

// ---- The calls of a box ------------------------------------------------------------------------

TVWCustomNCheckBox::TVWCustomNCheckBox(TVWCustomBoiteDeDialogue* AParent, TFrameNCheckBox* AFrame)
    : FParent(AParent), FFrameNCheck(AFrame)
{
    // the frame and its viewer take the dialog's colour
    if (FParent) {
        const QColor c = FParent->palette().color(QPalette::Window);
        const TColor couleur = RGB(uint8_t(c.red()), uint8_t(c.green()), uint8_t(c.blue()));
        FFrameNCheck->SetColor(couleur);
        FFrameNCheck->HTMLViewer->SetColor(couleur);
    }
}

// With no DPI scaling, a frame 418 wide and 200 of content, on a screen with ample room, make a
// box of 450 by 200. The current width is a lower bound, so the box does not get narrower unless
// the screen requires it.
void TVWCustomNCheckBox::MettreEnPageDialogue()
{
    if (!FParent) return;
    TFrameNCheckBox* f = FFrameNCheck;
    // never wider nor taller than the screen: a long line wraps, a long text scrolls in the
    // viewer, and the buttons stay on screen
    const QSize place = FParent->TailleMaxControle();
    const int32_t largeur = std::min(std::max(S(450), f->width()), place.width());
    const int32_t hauteurMax = std::min(S(HauteurMaxCadre), std::max(S(40), place.height()));
    if (f->maximumHeight() != hauteurMax) {
        f->setMaximumHeight(hauteurMax);
        // The viewer's share depends on the maximum height, so the body must be rebuilt. If the
        // width changes too, SetLargeur below sees to it, and rebuilding here would do the work
        // twice.
        if (f->width() == largeur) f->MettreAJourAffichage();
    }
    // a new width rebuilds the frame; the body is rebuilt by its own changes only
    f->SetLargeur(largeur);
    // std::clamp needs its lower bound not to exceed the upper one. With room for only 60, both
    // bounds become 60 instead of 80 and 60.
    const int32_t hauteur = std::clamp(f->HauteurContenu(), std::min(S(80), hauteurMax), hauteurMax);
    FParent->RedimensionnerControle(largeur, hauteur);
}

void TVWCustomNCheckBox::SetTexte(int32_t ANumero, const QString& AValeur)
{
    FFrameNCheck->SetTexte(ANumero, AValeur);
    MettreEnPageDialogue();
}

void TVWCustomNCheckBox::SetDisplayHTML(bool AValeur)
{
    FFrameNCheck->SetDisplayHTML(AValeur);
    MettreEnPageDialogue();
}

bool TVWCustomNCheckBox::GetCheckBoxBasEnabled() const
{
    return FFrameNCheck->FCheckBoxBas->isEnabled();
}

void TVWCustomNCheckBox::SetCheckBoxBasEnabled(bool AValeur)
{
    FFrameNCheck->FCheckBoxBas->setEnabled(AValeur);
}

// False for an unknown key and also for a button, which has no checked state.
bool TVWCustomNCheckBox::GetCheckBoxChecked(const QString& ANom) const
{
    const auto* c = dynamic_cast<TVWCustomRadioCheck*>(FFrameNCheck->GetControle(ANom));
    return c && c->Checked();
}

void TVWCustomNCheckBox::SetCheckBoxChecked(const QString& ANom, bool AValeur)
{
    if (auto* c = dynamic_cast<TVWCustomRadioCheck*>(FFrameNCheck->GetControle(ANom))) c->SetChecked(AValeur);
}

TNotifyEvent TVWCustomNCheckBox::GetCheckBoxOnClick(const QString& ANom) const
{
    QWidget* w = FFrameNCheck->GetControle(ANom);
    if (const auto* c = dynamic_cast<TVWCustomRadioCheck*>(w)) return c->OnClick;
    // TButtonChoix derives from TVWButton, so this branch finds the added buttons.
    if (const auto* b = dynamic_cast<TVWButton*>(w)) return b->OnClick;
    return {};
}

void TVWCustomNCheckBox::SetCheckBoxOnClick(const QString& ANom, TNotifyEvent AOnClick)
{
    QWidget* w = FFrameNCheck->GetControle(ANom);
    if (auto* c = dynamic_cast<TVWCustomRadioCheck*>(w)) c->OnClick = AOnClick;
    else if (auto* b = dynamic_cast<TVWButton*>(w)) b->OnClick = AOnClick;
}

bool TVWCustomNCheckBox::GetCheckBoxEnabled(const QString& ANom) const
{
    const QWidget* w = FFrameNCheck->GetControle(ANom);
    return w && w->isEnabled();
}

void TVWCustomNCheckBox::SetCheckBoxEnabled(const QString& ANom, bool AValeur)
{
    if (QWidget* w = FFrameNCheck->GetControle(ANom)) w->setEnabled(AValeur);
}

void TVWCustomNCheckBox::AjouterUneCheckBox(const QString& ATexte, int32_t ANiveau, const QString& ANom, int32_t APosition,
                                            bool AChecked, TNotifyEvent AOnClick)
{
    // The frame takes the level after the position, whereas this method takes it before the key.
    // Both are int32_t, so swapping them would compile without a word.
    FFrameNCheck->AjouterCheckBox(ATexte, ANom, APosition, ANiveau, AChecked, AOnClick);
    MettreEnPageDialogue();
}

void TVWCustomNCheckBox::AjouterUnRadioButton(const QString& ATexte, int32_t ANiveau, const QString& ANom,
                                              int32_t APosition, bool AChecked, TNotifyEvent AOnClick)
{
    FFrameNCheck->AjouterRadioButton(ATexte, ANom, APosition, ANiveau, AChecked, AOnClick);
    MettreEnPageDialogue();
}

void TVWCustomNCheckBox::AjouterUnBouton(const QString& ATitre, const QString& ANom, int32_t APosition,
                                         TNotifyEvent AOnClick)
{
    FFrameNCheck->AjouterBouton(ATitre, ANom, APosition, AOnClick);
    MettreEnPageDialogue();
}

// ---- The boxes ---------------------------------------------------------------------------------

TVWSkinBoiteDeDialogueNCheckBox::TVWSkinBoiteDeDialogueNCheckBox(QObject* AOwner, TVWBDBoutons ABoutons,
                                                                 const QString& ATitre)
    : TAvecInterfaces(AOwner, ABoutons, ATitre, new TFrameNCheckBox)
{
    // Done in the body, once the base has received the frame and Controle() can return it. Until
    // then FNCheckBox is null and the forwarded calls must not be used.
    FNCheckBox = std::make_unique<TVWCustomNCheckBox>(this, static_cast<TFrameNCheckBox*>(Controle()));
}

TVWSkinBoiteDeDialogueNCheckBox::~TVWSkinBoiteDeDialogueNCheckBox() = default;

void TVWSkinBoiteDeDialogueNCheckBox::FinInitialisation()
{
    inherited::FinInitialisation();
    // Called here because, from the constructor, a virtual call would not reach a descendant's
    // override.
    ApresCreation();
}

TVWConfirmationNCheckBox::TVWConfirmationNCheckBox(QObject* AOwner, TVWBDBoutons ABoutons)
    : TAvecInterfaces(AOwner, ABoutons, new TFrameNCheckBox)
{
    FNCheckBox = std::make_unique<TVWCustomNCheckBox>(this, static_cast<TFrameNCheckBox*>(Controle()));
}

TVWConfirmationNCheckBox::~TVWConfirmationNCheckBox() = default;

TVWInformationNCheckBox::TVWInformationNCheckBox(QObject* AOwner, TVWBDBoutons ABoutons)
    : TAvecInterfaces(AOwner, new TFrameNCheckBox)
{
    FNCheckBox = std::make_unique<TVWCustomNCheckBox>(this, static_cast<TFrameNCheckBox*>(Controle()));
    ABoutons.Inclure(TVWBDBouton::VWBFermer);
    // This base constructor takes no button set, so the set is applied afterwards, and only if it
    // differs from the one the base chose.
    if (ABoutons != Boutons()) SetBoutons(ABoutons);
}

TVWInformationNCheckBox::~TVWInformationNCheckBox() = default;

// ---- The delay -----------------------------------------------------------------------------------

TVWCustomDelai::TVWCustomDelai(TVWCustomBoiteDeDialogue* ADialogue) : QObject(ADialogue), FDialogue(ADialogue)
{
    if (ADialogue) ADialogue->installEventFilter(this);
}

TVWCustomDelai::~TVWCustomDelai()
{
    delete FTimer;
    FDialogue = nullptr;
}

// The interval last set, whether the count is running or not; 0 when there is no timer.
int32_t TVWCustomDelai::GetDelai() const
{
    return FTimer ? FTimer->interval() : 0;
}

// Replaces the delay and restarts the count. With 5000 set, a call with 10000 made 3 seconds after
// the show closes the box 13 seconds after it. Zero or a negative value removes the timer, so a
// later show starts nothing.
void TVWCustomDelai::SetDelai(int32_t AMillisecondes)
{
    if (!FDialogue) return;
    if (AMillisecondes <= 0) {
        delete FTimer;
        FTimer = nullptr;
        return;
    }
    if (!FTimer) {
        FTimer = new QTimer(this);
        FTimer->setSingleShot(true);
        connect(FTimer, &QTimer::timeout, this, [this] { SurDelaiEcoule(); });
    }
    FTimer->stop();
    FTimer->setInterval(AMillisecondes);
    // the box must have been seen for the whole delay: the count starts when it shows
    if (FDialogue->isVisible()) FTimer->start();
}

bool TVWCustomDelai::eventFilter(QObject* AObjet, QEvent* AEvenement)
{
    // the parent, not FDialogue: compared while the dialog may be in its destruction
    if (AObjet == parent() && AEvenement->type() == QEvent::Show && FTimer && !FTimer->isActive()) FTimer->start();
    // False lets the dialog handle the event as usual.
    return false;
}

void TVWCustomDelai::SurDelaiEcoule()
{
    if (FTimer) FTimer->stop();
    if (!FDialogue) return;
    // no button recorded: the answer is "none"
    if (FDialogue->isVisible()) FDialogue->close();
}

TVWSkinBoiteDeDialogueNCheckBoxAvecDelai::TVWSkinBoiteDeDialogueNCheckBoxAvecDelai(QObject* AOwner,
                                                                                   TVWBDBoutons ABoutons,
                                                                                   const QString& ATitre)
    : TAvecInterfaces(AOwner, ABoutons, ATitre), FDelai(new TVWCustomDelai(this))
{
}

TVWConfirmationNCheckBoxAvecDelai::TVWConfirmationNCheckBoxAvecDelai(QObject* AOwner, TVWBDBoutons ABoutons)
    : TAvecInterfaces(AOwner, ABoutons), FDelai(new TVWCustomDelai(this))
{
}

TVWInformationNCheckBoxAvecDelai::TVWInformationNCheckBoxAvecDelai(QObject* AOwner, TVWBDBoutons ABoutons)
    : TAvecInterfaces(AOwner, ABoutons), FDelai(new TVWCustomDelai(this))
{
}
