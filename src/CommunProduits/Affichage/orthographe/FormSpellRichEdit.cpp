/*
 * Runs the spelling dialog from opening to result. OuvrirDialogue builds the form and blocks in
 * Executer, whose event loop ends when the dialog is finished. Inside it DebuterParcours starts
 * the walk, Next selects an error in the edit and lists its suggestions, and AfficherEtat sets the
 * buttons to match. The handlers for applying, ignoring and adding act on that selection and call
 * Next again, so the edit's text cursor is the shared state between them. When no error is left,
 * Next goes through BtnFermerClick(true), which asks the caller's validation before it ends the
 * dialog.
 */
#include "CommunProduits/Affichage/orthographe/FormSpellRichEdit.h"

#include "application/FichePrincipale.h"
#include "CommunProduits/Affichage/boutons/FlatBoutonImage.h"
#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/conteneurs/VWSkinPanel.h"
#include "CommunProduits/Affichage/dialogues/VWListBox.h"
#include "CommunProduits/Affichage/drawing/DessinTexte.h"
#include "CommunProduits/Affichage/drawing/InfoChar.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/drawing/OrnaFontCodes.h"
#include "CommunProduits/Affichage/drawing/PainterCanvas.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "core/system/InfoSysteme.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTextCursor>
#include <QVBoxLayout>

#include <memory>

VW_RESOURCESTRING(SSpellDlgCaption, "Correcteur orthographique");
VW_RESOURCESTRING(SSpellDlgFermer, "Fermer");
VW_RESOURCESTRING(SSpellDlgDicos, "Dictionnaires personnalisés");
VW_RESOURCESTRING(SSpellDlgLangues, "Paramètres de Langues");
VW_RESOURCESTRING(SSpellDlgNotFound, "Le texte ci-dessous contient potentiellement des erreurs");
VW_RESOURCESTRING(SSpellDlgSuggestions, "Double cliquer pour appliquer la correction");
VW_RESOURCESTRING(SSpellDlgAppliquer, "Appliquer la correction");
VW_RESOURCESTRING(SSpellDlgIgnorerTout, "Ignorer tout");
VW_RESOURCESTRING(SSpellDlgAjouter, "Ajouter au dictionnaire (%s)");
VW_RESOURCESTRING(SSpellDlgSupprimerDoublon, "Supprimer le mot en doublon");
VW_RESOURCESTRING(SSpellDlgTropLong, "Le texte corrigé est plus long que le maximum autorisé, il va être tronqué");

namespace {

// Row height in pixels, given by the delegate's sizeHint; the indent of the text follows from it.
constexpr int32_t HauteurItemSuggestion = 20;

TRect RectDe(const QRect& ARect)
{
    return Bounds(ARect.x(), ARect.y(), ARect.width(), ARect.height());
}

TColor CouleurDe(const QColor& ACouleur)
{
    return RGB(uint8_t(ACouleur.red()), uint8_t(ACouleur.green()), uint8_t(ACouleur.blue()));
}

// Suggestions are added as plain strings, so their user role is empty and reads as 0. The delete
// entry carries ObjetSupprimerDoublon, 2, and a null item counts as ordinary.
bool EstSpeciale(const QListWidgetItem* AItem)
{
    return AItem && AItem->data(Qt::UserRole).toInt() != 0;
}

// Draws the suggestions through the canvas: the special entry bold italic with a line under it.
class TDelegueSuggestions : public QStyledItemDelegate
{
public:
    explicit TDelegueSuggestions(TVWListBox* AListe) : QStyledItemDelegate(AListe), FListe(AListe) {}

    QSize sizeHint(const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override
    {
        // Only the width depends on the text. The height is imposed, so a row keeps it even when
        // the bold italic font would ask for more.
        return QSize(QStyledItemDelegate::sizeHint(AOption, AIndex).width(), HauteurItemSuggestion);
    }

    void paint(QPainter* APainter, const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override
    {
        // Item rectangles come in viewport coordinates, so the canvas is given the viewport's
        // rectangle and not the row's.
        TPainterCanvas canvas(*APainter, RectDe(FListe->viewport()->rect()));
        const bool choisi = AOption.state & QStyle::State_Selected;
        const QPalette& p = FListe->palette();
        const TRect r = RectDe(AOption.rect);
        canvas.Brush.Color = CouleurDe(p.color(choisi ? QPalette::Highlight : QPalette::Base));
        canvas.Brush.Style = TBrushStyle::bsSolid;
        // Leaves 2 pixels free above and below the fill. In a row going from 0 to 20 the fill
        // covers 2 to 18, so the separator drawn at 19 stays out of the highlight.
        canvas.FillRect(Rect(r.Left, r.Top + 2, r.Right, r.Bottom - 2));
        const bool speciale = AIndex.data(Qt::UserRole).toInt() != 0;
        canvas.Font = FListe->Font();
        // The style starts from nothing on each row, so bold and italic belong to the special
        // entry alone, whatever style the list's font has.
        canvas.Font.Style = {};
        if (speciale) canvas.Font.Style = TFontStyles{TFontStyle::fsBold, TFontStyle::fsItalic};
        canvas.Font.Color = CouleurDe(p.color(choisi ? QPalette::HighlightedText : QPalette::Text));
        TRect texte = r;
        // Indents the text by half the row height, 10 pixels for a row of 20.
        texte.Left += r.Height() / 2;
        TracerTexteDansRect(canvas, texte, AIndex.data(Qt::DisplayRole).toString(), TAlignment::taLeftJustify, {}, clNone);
        if (speciale) {
            canvas.Pen.Color = CouleurBordure();
            // Bottom is one past the last pixel row, hence the -1: for a row ending at 20 the line
            // is at 19, and it starts 2 pixels in from the left.
            canvas.MoveTo(r.Left + 2, r.Bottom - 1);
            canvas.LineTo(r.Right - 2, r.Bottom - 1);
        }
    }

private:
    TVWListBox* FListe;
};

// Adds the gap before the button, because the column's own spacing is 0. The parent widget owns
// the button, so callers keep a plain pointer.
TVWButton* NouveauBouton(QWidget* AParent, QVBoxLayout* AColonne, int32_t AEspace)
{
    auto* b = new TVWButton(AParent);
    b->setFixedHeight(22);
    b->SetAutoSize(false);
    AColonne->addSpacing(AEspace);
    AColonne->addWidget(b);
    return b;
}

} // namespace

// Builds the widgets, then connects them, then loads the text, and calls FormCreate last. The
// handlers use the list and the buttons, so these must exist before the edit can report a change.
// The widgets are children of the form's panels and are freed with them.
TFormSpellRichEdit::TFormSpellRichEdit(QObject* AOwner, const TRect& ARect, uint8_t AAlignH, uint8_t AAlignV,
                                       const QString& ATexte, int32_t AMaxLength, TOnCountCharProc AOnCountChar,
                                       TSurValidationSpellRichEdit ASurValidation, TNotifyEvent ASurErreurAffichee,
                                       bool AVisibleDesLOuverture)
    : TAvecInterfaces(AOwner, 1), FRectAncre(ARect), FAlignH(AAlignH), FAlignV(AAlignV),
      FSurValidation(std::move(ASurValidation)), FSurErreurAffichee(std::move(ASurErreurAffichee)),
      FVisibleDesLOuverture(AVisibleDesLOuverture)
{
    SetResizeable(true);
    SetMaximiser(false);
    SetKeyPreview(true);
    SetPosition(TPosition::poDesigned);

    auto* colonne = new QVBoxLayout(Contenu());
    colonne->setContentsMargins(3, 0, 3, 0);
    colonne->setSpacing(0);
    auto* haut = new QHBoxLayout;
    haut->setSpacing(0);
    // The stretch of 1 gives extra height to the text and suggestions; the button bar below keeps
    // its fixed 25 pixels.
    colonne->addLayout(haut, 1);

    PanelAlClient = new TVWSkinPanel(Contenu());
    auto* colonneTexte = new QVBoxLayout(PanelAlClient);
    colonneTexte->setContentsMargins(0, 0, 10, 0);
    colonneTexte->setSpacing(0);
    LblNotFoundText = new TVWLabel(PanelAlClient);
    LblNotFoundText->setFixedHeight(18);
    colonneTexte->addWidget(LblNotFoundText);
    RichEditCorrecteurSaisie = new TVWSpellRichEdit(PanelAlClient);
    RichEditCorrecteurSaisie->SetWantReturns(false);
    RichEditCorrecteurSaisie->SetAvecCorrecteurAvance(false);
    colonneTexte->addWidget(RichEditCorrecteurSaisie, 1);
    haut->addWidget(PanelAlClient, 1);

    PanelAlRight = new TVWSkinPanel(Contenu());
    PanelAlRight->setFixedWidth(223);
    auto* colonneDroite = new QVBoxLayout(PanelAlRight);
    colonneDroite->setContentsMargins(0, 0, 0, 0);
    colonneDroite->setSpacing(0);
    LblSuggestions = new TVWLabel(PanelAlRight);
    LblSuggestions->setFixedHeight(18);
    colonneDroite->addWidget(LblSuggestions);
    ListboxSuggestions = new TVWListBox(PanelAlRight);
    ListboxSuggestions->setFixedHeight(97);
    ListboxSuggestions->setItemDelegate(new TDelegueSuggestions(ListboxSuggestions));
    ListboxSuggestions->setUniformItemSizes(false);
    colonneDroite->addWidget(ListboxSuggestions);
    BtnAppliquerCorrection = NouveauBouton(PanelAlRight, colonneDroite, 3);
    BtnIgnoreAll = NouveauBouton(PanelAlRight, colonneDroite, 3);
    BtnAdd = NouveauBouton(PanelAlRight, colonneDroite, 3);
    // Takes up the height left in the column, which keeps the three buttons packed under the list
    // when the form grows.
    colonneDroite->addStretch(1);
    haut->addWidget(PanelAlRight);

    colonne->addSpacing(6);
    PanelButtons = new TVWSkinPanel(Contenu());
    PanelButtons->setFixedHeight(25);
    auto* bas = new QHBoxLayout(PanelButtons);
    bas->setContentsMargins(0, 0, 0, 0);
    bas->setSpacing(0);
    PanelBoutonAlClient = new TVWSkinPanel(PanelButtons);
    auto* ligneBoutons = new QHBoxLayout(PanelBoutonAlClient);
    ligneBoutons->setContentsMargins(0, 0, 0, 0);
    ligneBoutons->setSpacing(0);
    BtnDicos = new TVWFlatBoutonImage(PanelBoutonAlClient);
    BtnDicos->setFixedSize(162, 19);
    BtnLangues = new TVWFlatBoutonImage(PanelBoutonAlClient);
    BtnLangues->setFixedSize(140, 19);
    for (TVWFlatBoutonImage* b : {BtnDicos, BtnLangues}) {
        b->SetCaptionLayout(TypeFlatTextLayout::ftlRight);
        b->SetCaptionLineCount(1);
        ligneBoutons->addWidget(b, 0, Qt::AlignVCenter);
    }
    ligneBoutons->addStretch(1);
    bas->addWidget(PanelBoutonAlClient, 1);
    PanelBoutonAlRight = new TVWSkinPanel(PanelButtons);
    PanelBoutonAlRight->setFixedWidth(185);
    auto* droite = new QHBoxLayout(PanelBoutonAlRight);
    droite->setContentsMargins(0, 0, 0, 0);
    droite->addStretch(1);
    BtnFermer = new TVWButton(PanelBoutonAlRight);
    BtnFermer->SetAutoSize(false);
    BtnFermer->setFixedSize(80, 25);
    BtnFermer->setCursor(Qt::PointingHandCursor);
    droite->addWidget(BtnFermer);
    bas->addWidget(PanelBoutonAlRight);
    colonne->addWidget(PanelButtons);

    resize(585 + 2, 242 + 2);

    // A TNotifyEvent here is a function without captures plus a data pointer: the form passes
    // itself as that pointer, and the lambda casts it back.
    BtnFermer->OnClick = TNotifyEvent([](void* F, QObject*) { static_cast<TFormSpellRichEdit*>(F)->BtnFermerClick(); }, this);
    BtnAppliquerCorrection->OnClick =
        TNotifyEvent([](void* F, QObject*) { static_cast<TFormSpellRichEdit*>(F)->AppliquerCorrection(); }, this);
    BtnIgnoreAll->OnClick = TNotifyEvent([](void* F, QObject*) { static_cast<TFormSpellRichEdit*>(F)->BtnIgnoreAllClick(); }, this);
    BtnAdd->OnClick = TNotifyEvent([](void* F, QObject*) { static_cast<TFormSpellRichEdit*>(F)->BtnAddClick(); }, this);
    BtnDicos->OnClick = TNotifyEvent([](void* F, QObject*) { static_cast<TFormSpellRichEdit*>(F)->BtnDicosClick(); }, this);
    BtnLangues->OnClick = TNotifyEvent([](void* F, QObject*) { static_cast<TFormSpellRichEdit*>(F)->BtnLanguesClick(); }, this);
    connect(ListboxSuggestions, &QListWidget::itemDoubleClicked, this, [this] { AppliquerCorrection(); });
    // Follows the user from row to row. The delete entry keeps the button off, yet a double click
    // or Enter on it still reaches AppliquerCorrection.
    connect(ListboxSuggestions, &QListWidget::currentRowChanged, this, [this] {
        QListWidgetItem* i = ListboxSuggestions->currentItem();
        BtnAppliquerCorrection->setEnabled(i && !EstSpeciale(i));
    });
    // Keys are filtered on the list and on the edit itself. Mouse events of a scroll area go to
    // its viewport, so that needs a filter of its own.
    ListboxSuggestions->installEventFilter(this);
    RichEditCorrecteurSaisie->installEventFilter(this);
    RichEditCorrecteurSaisie->viewport()->installEventFilter(this);
    // Once the text changes, the listed suggestions may no longer fit the selection, so state 0
    // empties the list and disables the buttons tied to it.
    RichEditCorrecteurSaisie->OnChange = TNotifyEvent([](void* F, QObject*) { static_cast<TFormSpellRichEdit*>(F)->AfficherEtat(0); }, this);

    // what the constructor stores, then the form's creation
    RichEditCorrecteurSaisie->SetTexte(ATexte);
    // the caller's hard limit is a soft one here: the user may write past it and is asked
    RichEditCorrecteurSaisie->SetSoftMaxLength(AMaxLength);
    RichEditCorrecteurSaisie->OnCountChar = std::move(AOnCountChar);
    // Comes last because it initialises the edit's checker and reads the dictionary name for the
    // caption of BtnAdd.
    FormCreate();
}

TFormSpellRichEdit::~TFormSpellRichEdit() = default;

// Second half of the construction: captions, icons, and the choice of what stays visible. It needs
// the complete widget tree and the text already in the edit.
void TFormSpellRichEdit::FormCreate()
{
    setWindowTitle(LoadResString(SSpellDlgCaption));
    BtnFermer->SetCaption(LoadResString(SSpellDlgFermer));
    BtnDicos->SetCaption(LoadResString(SSpellDlgDicos));
    BtnLangues->SetCaption(LoadResString(SSpellDlgLangues));
    LblNotFoundText->SetCaption(LoadResString(SSpellDlgNotFound));
    LblSuggestions->SetCaption(LoadResString(SSpellDlgSuggestions));
    BtnAppliquerCorrection->SetCaption(LoadResString(SSpellDlgAppliquer));
    BtnIgnoreAll->SetCaption(LoadResString(SSpellDlgIgnorerTout));
    FCorrecteurInutilisable = RestrictionsApiWindows.SpellCheckerFactoryNonRecense;
    // With the flag set, the suggestions column and the dictionary and language buttons are
    // hidden, which leaves the text and the close button.
    if (FCorrecteurInutilisable) {
        PanelAlRight->hide();
        PanelBoutonAlClient->hide();
    }
    ListboxSuggestions->setCursor(Qt::PointingHandCursor);
    RichEditCorrecteurSaisie->SetAvecCorrecteurAvance(false);
    BtnLangues->SetInfoChar(TypeInfoChar::CreateBasic(C_icon_globe, clNone, TypeOrnaFontState::efsNormal, TypeOrnaFontRatio::rGrand));
    BtnDicos->SetInfoChar(TypeInfoChar::CreateBasic(C_icon_editeur, clNone, TypeOrnaFontState::efsNormal, TypeOrnaFontRatio::rGrand));
    // without a settings page to open, the button would lead nowhere
    BtnLangues->setHidden(AdresseParametresLangues().isEmpty());
    // the checker of the edit now, so that the caption names its dictionary even before the edit shows
    RichEditCorrecteurSaisie->InitialiserCorrecteur();
    MettreAJourBtnAdd();
}

// Puts the current dictionary name into the caption. It runs at creation and again after the
// language settings were asked for, since the dictionary may differ by then. The tooltip repeats
// the caption in case the name is too long for the column.
void TFormSpellRichEdit::MettreAJourBtnAdd()
{
    const QString texte = Format(LoadResString(SSpellDlgAjouter), {RichEditCorrecteurSaisie->NomDictionnaireCourant()});
    BtnAdd->SetCaption(texte);
    BtnAdd->setToolTip(texte);
}

// Replaces the text without starting the walk again; errors in the new text are looked for at the
// next call of Next or DebuterParcours.
void TFormSpellRichEdit::SetTexte(const QString& ATexte)
{
    RichEditCorrecteurSaisie->SetTexte(ATexte);
}

// The text cut to the soft limit. The user may type beyond that limit in the dialog, but the
// caller gets the shortened text, both at the end and through EchangerTexte.
QString TFormSpellRichEdit::GetTexteCorrige()
{
    return RichEditCorrecteurSaisie->GetTexteTronque();
}

bool TFormSpellRichEdit::EstModifie()
{
    return RichEditCorrecteurSaisie->EstModifie();
}

void TFormSpellRichEdit::SetSoftMaxLength(int32_t AValeur)
{
    RichEditCorrecteurSaisie->SetSoftMaxLength(AValeur);
}

// One step of the walk. Selecting the error comes first because the handlers read the word back
// from the selection; then the list is filled, and the state is applied last, since AfficherEtat
// inserts or selects rows in the filled list.
void TFormSpellRichEdit::Next()
{
    TVWSpellRichEdit::TSpellingErrorRec erreur;
    if (!RichEditCorrecteurSaisie->ErreurSuivante(erreur)) {
        // Nothing left to correct, so the dialog tries to close itself. The true tells
        // BtnFermerClick that going round again would find nothing, which matters if the
        // validation refuses.
        BtnFermerClick(true);
        return;
    }
    QTextCursor c = RichEditCorrecteurSaisie->textCursor();
    // Sets the anchor, then drags the position. For "maisonn" in "la maisonn", Start 3 and Length
    // 7 give a selection from 3 to 10.
    c.setPosition(int(erreur.Start));
    c.setPosition(int(erreur.Start + erreur.Length), QTextCursor::KeepAnchor);
    RichEditCorrecteurSaisie->setTextCursor(c);
    // AfficherEtat empties the list only for state 0, so the previous error's suggestions have to
    // go here.
    ListboxSuggestions->clear();
    QStringList suggestions;
    RichEditCorrecteurSaisie->Suggestions(erreur.Word, suggestions);
    ListboxSuggestions->addItems(suggestions);
    if (erreur.CorrectiveAction >= 1 && erreur.CorrectiveAction <= 3) AfficherEtat(erreur.CorrectiveAction);
    ListboxSuggestions->SetFocusSiPossible();
}

// Two situations meet here. A dialog opened hidden goes straight to Next the first time, and so
// either shows itself at an error or closes unseen. In the other cases the walk starts only if
// there is an error.
void TFormSpellRichEdit::DebuterParcours()
{
    if (!FVisibleDesLOuverture && FPremierDebut) {
        // Cleared before Next, because Next may show the form, and the activation that follows
        // posts another start. That one must take the path below and not hide the form again.
        FPremierDebut = false;
        if (isVisible()) hide();
        Next();
        return;
    }
    FPremierDebut = false;
    // visible from the opening: with no error the dialog stays on the text, nothing selected
    TVWSpellRichEdit::TSpellingErrorRec erreur;
    // Only a test: Next asks again and makes the selection. Calling Next unconditionally would
    // close the dialog as soon as a correct text is displayed.
    if (RichEditCorrecteurSaisie->ErreurSuivante(erreur)) Next();
}

// Brings list and buttons in line with the current error. State 0 means no error and empties the
// list, 1 and 2 allow ignoring the word, and 3 is a repeated word, which gets its delete entry on
// top. The caller fills the list beforehand.
void TFormSpellRichEdit::AfficherEtat(int32_t AEtat)
{
    if (AEtat == 3) {
        auto* item = new QListWidgetItem(LoadResString(SSpellDlgSupprimerDoublon));
        // The role value is what EstSpeciale and the delegate test; the caption is not compared.
        // The list owns the item once it is inserted.
        item->setData(Qt::UserRole, ObjetSupprimerDoublon);
        ListboxSuggestions->insertItem(0, item);
    }
    BtnIgnoreAll->setEnabled(AEtat == 1 || AEtat == 2);
    if (AEtat != 0) {
        // Where a dialog opened hidden becomes visible: at the first error, not before. The
        // caller's handler is called after that, so it finds the form shown.
        if (!FVisibleDesLOuverture && !isVisible()) {
            show();
            activateWindow();
        }
        if (FSurErreurAffichee) FSurErreurAffichee(this);
        // Selects the first row if none is current, so that Enter or the button applies the first
        // suggestion at once.
        if (ListboxSuggestions->count() > 0 && ListboxSuggestions->currentRow() < 0) ListboxSuggestions->setCurrentRow(0);
    } else {
        ListboxSuggestions->clear();
    }
    // Must stay after setCurrentRow, whose signal also sets this button. State 3 keeps it off at
    // first; moving to an ordinary suggestion turns it on through the row handler.
    BtnAppliquerCorrection->setEnabled(AEtat != 3 && ListboxSuggestions->count() > 0
                                       && ListboxSuggestions->currentRow() >= 0);
}

// Same display as in Next, but for a word the user reached with the mouse or the arrow keys.
// Having no suggestion counts as no error, so the list is emptied and the buttons are disabled.
void TFormSpellRichEdit::AfficherSuggestionsSelection()
{
    int32_t action = 0;
    const QStringList suggestions = RichEditCorrecteurSaisie->SuggestionsSelection(action);
    if (suggestions.isEmpty()) {
        AfficherEtat(0);
        return;
    }
    ListboxSuggestions->addItems(suggestions);
    switch (action) {
    case 1: AfficherEtat(ListboxSuggestions->count() > 0 ? 1 : 0); break;
    case 2: AfficherEtat(2); break;
    case 3: AfficherEtat(3); break;
    default: AfficherEtat(0);
    }
}

// Shared by the button, the double click and Enter in the list. It changes the selected text, then
// moves on to the next error; without a current row it does nothing.
void TFormSpellRichEdit::AppliquerCorrection()
{
    QListWidgetItem* item = ListboxSuggestions->currentItem();
    if (!item || ListboxSuggestions->currentRow() < 0) return;
    if (EstSpeciale(item)) {
        QTextCursor c = RichEditCorrecteurSaisie->textCursor();
        c.removeSelectedText();
        RichEditCorrecteurSaisie->setTextCursor(c);
    } else {
        // The text is taken from the item before the call. A change reported by the edit clears
        // the list through AfficherEtat(0) and deletes its items, so item must not be used from
        // here on. The same holds after the deletion above.
        RichEditCorrecteurSaisie->RemplacerSelection(item->text(), true);
    }
    Next();
}

// Works on the word selected in the edit, not on the row of the list. State 0 disables this
// button, so moving away from the error takes the action away too.
void TFormSpellRichEdit::BtnIgnoreAllClick()
{
    RichEditCorrecteurSaisie->IgnorerMots({RichEditCorrecteurSaisie->textCursor().selectedText()});
    Next();
}

void TFormSpellRichEdit::BtnAddClick()
{
    // The word is read from the selection, so this has to come before Next, which selects another
    // one.
    RichEditCorrecteurSaisie->AjouterAuDictionnaire(RichEditCorrecteurSaisie->textCursor().selectedText());
    TVWSpellRichEdit::TSpellingErrorRec erreur;
    RichEditCorrecteurSaisie->ErreurSuivante(erreur);
    Next();
}

void TFormSpellRichEdit::BtnDicosClick()
{
    RichEditCorrecteurSaisie->OuvrirDictionnairesPersonnalises();
}

void TFormSpellRichEdit::BtnLanguesClick()
{
    RichEditCorrecteurSaisie->OuvrirParametresLangues();
    MettreAJourBtnAdd();
}

// The user's own request to close, as opposed to the walk running out of errors. The difference
// counts only when the validation refuses.
void TFormSpellRichEdit::BtnFermerClick()
{
    BtnFermerClick(false);
}

// Closes in three stages: confirm the cutting of a text that is too long, ask the validation, then
// finish with mrOk. After a refusal the walk starts again from the top of the text, so that the
// user is taken to the errors still there.
void TFormSpellRichEdit::BtnFermerClick(bool ASansErreur)
{
    TVWSpellRichEdit* edit = RichEditCorrecteurSaisie;
    // A hidden dialog does not ask; its text is simply cut by GetTexteCorrige.
    if (isVisible() && edit->TexteTropLong()) {
        QTextCursor c = edit->textCursor();
        // Shows the user what would be lost. With a limit of 10, "Bonjour à tous les amis" has
        // "tous les amis" selected, from position 10 to the end.
        c.setPosition(edit->SoftMaxLength());
        c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        edit->setTextCursor(c);
        // Any answer but yes keeps the dialog open with the excess still selected, ready to be
        // edited.
        if (MessageConfirmation(LoadResString(SSpellDlgTropLong), windowTitle()) != mrYes) {
            edit->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    // With a validation handler the answer starts as false, so a handler that does not touch it
    // refuses. Without a handler closing is allowed.
    bool permis = !FSurValidation;
    if (FSurValidation) FSurValidation(this, permis);
    if (permis) {
        done(mrOk);
        return;
    }
    // refused with no error left: the walk would only come back here, so the dialog stays open
    if (ASansErreur && FDansRefus) {
        if (!isVisible()) show();
        return;
    }
    // A dialog opened hidden goes back to hiding, and AfficherEtat shows it again if Next finds an
    // error.
    if (!FVisibleDesLOuverture) hide();
    QTextCursor c = edit->textCursor();
    c.setPosition(0);
    edit->setTextCursor(c);
    FDansRefus = true;
    Next();
    FDansRefus = false;
}

// QDialog::exec would show the form at once and end when it is hidden, while this dialog may start
// hidden and hide between two errors. Here only the finished signal, sent by done, ends the wait.
int32_t TFormSpellRichEdit::Executer()
{
    setWindowModality(Qt::ApplicationModal);
    // Forgets the result of an earlier run, so the value returned comes from this one.
    setResult(0);
    QEventLoop boucle;
    bool fini = false;
    const QMetaObject::Connection fin = connect(this, &QDialog::finished, &boucle, [&boucle, &fini] {
        // The flag covers a dialog finished before the loop starts: quitting a loop that is not
        // yet running has no effect, and exec would then wait for a signal already gone.
        fini = true;
        boucle.quit();
    });
    if (FVisibleDesLOuverture) {
        show();
        activateWindow();
    } else {
        // hidden until it has an error to show
        QMetaObject::invokeMethod(this, [this] { DebuterParcours(); }, Qt::QueuedConnection);
    }
    if (!fini) boucle.exec(QEventLoop::DialogExec);
    disconnect(fin);
    return result();
}

// Places the form against the anchor rectangle after the base class has done its own placing.
// Alignments are valid from 0 to 2; another value, say 5, falls back to 0.
void TFormSpellRichEdit::AppliquerPosition()
{
    TVWSkinForm::AppliquerPosition();
    const TRect r = RectAligne(width(), height(), FRectAncre, TAlignment(FAlignH <= 2 ? FAlignH : 0),
                               TVerticalAlignment(FAlignV <= 2 ? FAlignV : 0));
    MemoriserPosition(QPoint(r.Left, r.Top));
    move(r.Left, r.Top);
}

bool TFormSpellRichEdit::event(QEvent* AEvent)
{
    // Posted so that the walk starts after the activation has been handled. Coming back from
    // another window also passes here, and resumes the search for errors. Since the form is the
    // context object, a pending start is dropped if it is destroyed.
    if (AEvent->type() == QEvent::WindowActivate)
        QMetaObject::invokeMethod(this, [this] { DebuterParcours(); }, Qt::QueuedConnection);
    return TVWSkinForm::event(AEvent);
}

bool TFormSpellRichEdit::eventFilter(QObject* AObjet, QEvent* AEvenement)
{
    // the form's own filters see the children while the constructor builds them
    if (!RichEditCorrecteurSaisie || !ListboxSuggestions) return TVWSkinForm::eventFilter(AObjet, AEvenement);
    if (AObjet == ListboxSuggestions && AEvenement->type() == QEvent::KeyPress) {
        auto* t = static_cast<QKeyEvent*>(AEvenement);
        // Enter applies the selected suggestion and the key stops here, so it does not go on to
        // press a button of the dialog. With Shift it is left to the usual handling.
        if ((t->key() == Qt::Key_Return || t->key() == Qt::Key_Enter) && !(t->modifiers() & Qt::ShiftModifier)) {
            AppliquerCorrection();
            return true;
        }
    } else if (AObjet == RichEditCorrecteurSaisie && AEvenement->type() == QEvent::KeyRelease) {
        const int touche = static_cast<QKeyEvent*>(AEvenement)->key();
        // On release the cursor has already moved, so the selection is up to date. Qt numbers the
        // four arrows in a row, Left, Up, Right, Down, which makes the range test enough.
        if (touche >= Qt::Key_Left && touche <= Qt::Key_Down) AfficherSuggestionsSelection();
    } else if (AObjet == RichEditCorrecteurSaisie->viewport()) {
        if (AEvenement->type() == QEvent::MouseButtonPress) {
            // Qt sends press, release, double click, release. The press resets the flag and the
            // double click sets it, so only the second release of such a series counts as a double
            // one.
            DoubleClicEnCours = false;
        } else if (AEvenement->type() == QEvent::MouseButtonDblClick) {
            DoubleClicEnCours = true;
        } else if (AEvenement->type() == QEvent::MouseButtonRelease) {
            // Copied for the posted call, because another press may change the member before that
            // call runs.
            const bool doubleClic = DoubleClicEnCours;
            // after the edit has made its selection
            QMetaObject::invokeMethod(this, [this, doubleClic] {
                // Empties the list first in both cases; after a double click the suggestions for
                // the selected word are then added to the empty list.
                AfficherEtat(0);
                if (doubleClic) AfficherSuggestionsSelection();
            }, Qt::QueuedConnection);
        }
    }
    return TVWSkinForm::eventFilter(AObjet, AEvenement);
}

// Opens the dialog and returns once it is closed. The corrected text is filled in only for mrOk;
// otherwise the result is false and the text is empty.
bool TInstanciateurRichEditDialog::OuvrirDialogue(QWidget* AControle, int32_t AMaxLength, const TRect& ARect,
                                                  uint8_t AAlignH, uint8_t AAlignV, const QString& ATexte,
                                                  QString& ATexteCorrige, TOnCountCharProc AOnCountChar,
                                                  TSurValidationSpellRichEdit ASurValidation,
                                                  TNotifyEvent ASurErreurAffichee, bool AVisibleDesLOuverture)
{
    ATexteCorrige.clear();
    // The dialog belongs to the control's window, or to the application when there is no control.
    QObject* proprietaire = AControle ? static_cast<QObject*>(AControle->window()) : QCoreApplication::instance();
    std::unique_ptr<TFormSpellRichEdit> dialogue(CreerFiche<TFormSpellRichEdit>(
        proprietaire, ARect, AAlignH, AAlignV, ATexte, AMaxLength, std::move(AOnCountChar), std::move(ASurValidation),
        std::move(ASurErreurAffichee), AVisibleDesLOuverture));
    FDialogue = dialogue.get();
    // Forgets the dialog on every way out. Declared after dialogue, it is destroyed before it, so
    // FDialogue is already null while the form is being destroyed.
    struct TOubli
    {
        QPointer<TFormSpellRichEdit>& Dialogue;
        ~TOubli() { Dialogue = nullptr; }
    } oubli{FDialogue};
    if (dialogue->Executer() != mrOk) return false;
    // Read while the form still exists; the unique_ptr destroys it on return.
    ATexteCorrige = dialogue->GetTexteCorrige();
    return true;
}

// Swaps the text of a dialog that is open, which is possible because OuvrirDialogue waits in an
// event loop while other code runs. With no dialog open it returns false and an empty text.
bool TInstanciateurRichEditDialog::EchangerTexte(const QString& ATexte, QString& ATexteActuel)
{
    ATexteActuel.clear();
    if (!FDialogue) return false;
    // The user's text must be fetched before SetTexte replaces it.
    ATexteActuel = FDialogue->GetTexteCorrige();
    FDialogue->SetTexte(ATexte);
    return true;
}
