/*
 * Lets the user edit the words of the custom spelling dictionaries in a modal form.
 * FinInitialisation loads the dictionaries and fills the combo box; choosing an entry there makes
 * one dictionary current and copies its words into the list box. Adding, changing and deleting act
 * on the current dictionary in memory and on the list box together, so row i of the list must stay
 * word i of FileLines. Each change sets the dictionary's Modified flag, and files are written only
 * on validation, for the flagged dictionaries. Keyboard shortcuts call the same handlers as the
 * buttons.
 */
#include "CommunProduits/Affichage/orthographe/FicheEditCustomDicts.h"

#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/conteneurs/VWSkinPanel.h"
#include "CommunProduits/Affichage/dialogues/VWListBox.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/editions/VWComboBox.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "core/Exception.h"
#include "core/ResourceString.h"

#include <QDir>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QVBoxLayout>

VW_RESOURCESTRING(SDicsTitre, "Edition des dictionnaires personnalisés du système");
VW_RESOURCESTRING(SDicsListeInstallee, "Liste des dictionnaires installés");
VW_RESOURCESTRING(SDicsAjouter, "Ajouter...");
VW_RESOURCESTRING(SDicsModifier, "Modifier");
VW_RESOURCESTRING(SDicsSupprimer, "Supprimer");
VW_RESOURCESTRING(SDicsValider, "&Valider");
VW_RESOURCESTRING(SDicsAnnuler, "&Annuler");
VW_RESOURCESTRING(SDicsParDefaut, "(par défaut)");
VW_RESOURCESTRING(SDicsDossierAbsent, "Le répertoire contenant les dictionnaires du système n'a pas été trouvé");
VW_RESOURCESTRING(SDicsTitreAjout, "Ajouter un mot dans le dictionnaire personnalisé");
VW_RESOURCESTRING(SDicsTitreModification, "Modifier le mot du dictionnaire personnalisé");
VW_RESOURCESTRING(SDicsMot, "Mot");

namespace {

// Shared by all instances of the form; while it is empty, Demander falls back on QInputDialog.
TFormEditCustomDicts::TDemandeTexte GDemandeTexte;

QColor CouleurQt(TColor ACouleur)
{
    // ColorToRGB comes first because a TColor may name a system colour, which has no red, green
    // and blue bytes to extract.
    const TColor c = ColorToRGB(ACouleur);
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

} // namespace

// Replaces the input box for every later question. Whatever ADemande captures must live until
// another one is set; passing an empty one brings QInputDialog back.
void TFormEditCustomDicts::DefinirDemandeTexte(TDemandeTexte ADemande)
{
    GDemandeTexte = std::move(ADemande);
}

// Builds the widgets and binds their handlers, without captions or data, which FinInitialisation
// supplies.
TFormEditCustomDicts::TFormEditCustomDicts(QObject* AOwner) : TVWSkinForm(AOwner, 1)
{
    SetKeyPreview(true);
    SetResizeable(true);
    SetPosition(TPosition::poOwnerFormCenter);
    auto* colonne = new QVBoxLayout(Contenu());
    colonne->setContentsMargins(5, 5, 5, 5);
    colonne->setSpacing(3);

    FPanelObject = new TVWSkinPanel(Contenu());
    FPanelObject->setFixedHeight(22);
    auto* ligne = new QHBoxLayout(FPanelObject);
    ligne->setContentsMargins(0, 0, 0, 0);
    FLblDictNames = new TVWLabel(FPanelObject);
    FLblDictNames->setMinimumWidth(100);
    ligne->addWidget(FLblDictNames, 0, Qt::AlignVCenter);
    FCBDictNames = new TVWComboBox(FPanelObject);
    // The user can pick an entry but not type one, so the current index designates a dictionary or
    // is -1.
    FCBDictNames->SetStyle(TComboBoxStyle::csDropDownList);
    ligne->addWidget(FCBDictNames, 1);
    colonne->addWidget(FPanelObject);

    auto* milieu = new QHBoxLayout;
    milieu->setSpacing(0);
    FLBWords = new TVWListBox(Contenu());
    FLBWords->setSelectionMode(QAbstractItemView::ExtendedSelection);
    FLBWords->setUniformItemSizes(true);
    milieu->addWidget(FLBWords, 1);
    FPanelCmd = new TVWSkinPanel(Contenu());
    FPanelCmd->setFixedWidth(138);
    auto* boutons = new QVBoxLayout(FPanelCmd);
    boutons->setContentsMargins(3, 0, 3, 0);
    boutons->setSpacing(3);
    FBtnAdd = new TVWButton(FPanelCmd);
    FBtnMod = new TVWButton(FPanelCmd);
    FBtnDel = new TVWButton(FPanelCmd);
    for (TVWButton* b : {FBtnAdd, FBtnMod, FBtnDel}) {
        b->setFixedHeight(22);
        boutons->addWidget(b);
    }
    boutons->addStretch(1);
    milieu->addWidget(FPanelCmd);
    colonne->addLayout(milieu, 1);

    FPanelBtns = new TVWSkinPanel(Contenu());
    FPanelBtns->setFixedHeight(24);
    auto* bas = new QHBoxLayout(FPanelBtns);
    bas->setContentsMargins(0, 0, 0, 0);
    bas->addStretch(1);
    FBtnOK = new TVWButton(FPanelBtns);
    FBtnCancel = new TVWButton(FPanelBtns);
    for (TVWButton* b : {FBtnOK, FBtnCancel}) {
        b->setFixedSize(69, 24);
        bas->addWidget(b);
    }
    FBtnOK->setDefault(true);
    colonne->addWidget(FPanelBtns);

    FCBDictNames->OnChange = TNotifyEventCombo::De<&TFormEditCustomDicts::CBDictNamesChange>(this);
    // Bound to the selection rather than to a click, so that selecting with the keyboard also
    // refreshes the buttons.
    connect(FLBWords, &QListWidget::itemSelectionChanged, this, [this] { LBWordsClick(); });
    FBtnAdd->OnClick = TNotifyEvent::De<&TFormEditCustomDicts::BtnAddClick>(this);
    FBtnMod->OnClick = TNotifyEvent::De<&TFormEditCustomDicts::BtnModClick>(this);
    FBtnDel->OnClick = TNotifyEvent::De<&TFormEditCustomDicts::BtnDelClick>(this);
    FBtnOK->OnClick = TNotifyEvent::De<&TFormEditCustomDicts::BtnOKClick>(this);
    FBtnCancel->OnClick = TNotifyEvent::De<&TFormEditCustomDicts::BtnCancelClick>(this);
    // The form sees the keys first, wherever the focus is.
    for (QWidget* w : {static_cast<QWidget*>(FLBWords), static_cast<QWidget*>(FCBDictNames)}) w->installEventFilter(this);
    setMinimumSize(500, 260);
    resize(484, 221);
}

TFormEditCustomDicts::~TFormEditCustomDicts() = default;

void TFormEditCustomDicts::FinInitialisation()
{
    TVWSkinForm::FinInitialisation();
    setWindowTitle(LoadResString(SDicsTitre));
    FLblDictNames->SetCaption(LoadResString(SDicsListeInstallee));
    FBtnAdd->SetCaption(LoadResString(SDicsAjouter));
    FBtnMod->SetCaption(LoadResString(SDicsModifier));
    FBtnDel->SetCaption(LoadResString(SDicsSupprimer));
    FBtnOK->SetCaption(LoadResString(SDicsValider));
    FBtnCancel->SetCaption(LoadResString(SDicsAnnuler));

    FDictionnaires = ListeDictionnairesUtilisateur(LDU_DefautEnTete | LDU_ChargerMots);
    if (!QDir(GetDossierDictionnairesUtilisateur()).exists()) {
        MessageInformationSansTitre(LoadResString(SDicsDossierAbsent));
        MettreAJourBoutons();
        return;
    }
    {
        // Adding the first entry to an empty combo box already moves its current index. Signals
        // are held while filling, and the explicit call to CBDictNamesChange below then loads the
        // words once.
        const QSignalBlocker bloque(FCBDictNames);
        // Entries follow the order of FDictionnaires, since CBDictNamesChange uses the combo box
        // index directly as an index into it.
        for (const auto& d : FDictionnaires) {
            QString titre = d->UIName;
            if (d->Default) titre += u' ' + LoadResString(SDicsParDefaut);
            FCBDictNames->addItem(titre);
        }
        if (!FDictionnaires.empty()) FCBDictNames->setCurrentIndex(0);
    }
    CBDictNamesChange(FCBDictNames);
}

// Rereads the words from memory, so edits made to a dictionary are still there when the user
// leaves it and comes back.
void TFormEditCustomDicts::CBDictNamesChange(QObject*)
{
    const int32_t i = FCBDictNames->currentIndex();
    // Clearing the list can change the selection, which would run LBWordsClick halfway through;
    // the buttons are refreshed once at the end instead.
    const QSignalBlocker bloque(FLBWords);
    FLBWords->clear();
    // FDictionnaires keeps ownership; this plain pointer is valid only as long as the element
    // stays in it. An empty combo box gives -1, hence no current dictionary.
    FDictionnaireCourant = (i >= 0 && size_t(i) < FDictionnaires.size()) ? FDictionnaires[size_t(i)].get() : nullptr;
    if (FDictionnaireCourant) FLBWords->addItems(FDictionnaireCourant->FileLines.Mots());
    MettreAJourBoutons();
}

void TFormEditCustomDicts::MettreAJourBoutons()
{
    const int32_t choisis = int32_t(FLBWords->selectedItems().size());
    FBtnAdd->setEnabled(FDictionnaireCourant != nullptr);
    // A change concerns a single word, whereas deletion takes any number: with three words
    // selected, only the latter button is enabled.
    FBtnMod->setEnabled(choisis == 1);
    FBtnDel->setEnabled(choisis >= 1);
    const bool mots = FLBWords->count() > 0;
    FLBWords->setEnabled(mots);
    QPalette p = FLBWords->palette();
    p.setColor(QPalette::Base, CouleurQt(CouleurFondSaisie(!mots)));
    FLBWords->setPalette(p);
}

void TFormEditCustomDicts::LBWordsClick()
{
    MettreAJourBoutons();
}

// ATexte is both the initial text and the answer; cancelling QInputDialog leaves it untouched and
// returns false.
bool TFormEditCustomDicts::Demander(const QString& ATitre, QString& ATexte)
{
    if (GDemandeTexte) return GDemandeTexte(this, ATitre, LoadResString(SDicsMot), ATexte);
    bool ok = false;
    const QString r = QInputDialog::getText(this, ATitre, LoadResString(SDicsMot), QLineEdit::Normal, ATexte, &ok);
    if (ok) ATexte = r;
    return ok;
}

void TFormEditCustomDicts::BtnAddClick(QObject*)
{
    // Insert reaches here even while the button is disabled.
    if (!FDictionnaireCourant) return;
    QString mot;
    if (!Demander(LoadResString(SDicsTitreAjout), mot)) return;
    mot = mot.trimmed();
    // The list box receives the word only if FileLines accepted it, otherwise the rows and the
    // words would no longer match.
    if (mot.isEmpty() || !FDictionnaireCourant->FileLines.Add(mot)) return;
    FLBWords->addItem(mot);
    FDictionnaireCourant->Modified = true;
    FLBWords->clearSelection();
    // When the list was empty it was also disabled. This selection change runs LBWordsClick, which
    // enables it, so setFocus on the next line can take effect.
    FLBWords->setCurrentRow(FLBWords->count() - 1, QItemSelectionModel::ClearAndSelect);
    FLBWords->setFocus();
    MettreAJourBoutons();
}

// F2 arrives here even with several words selected, although the button is then disabled; with
// rows 4 and 2 selected, row 2 is edited.
void TFormEditCustomDicts::BtnModClick(QObject*)
{
    if (!FDictionnaireCourant) return;
    const QList<QListWidgetItem*> choisis = FLBWords->selectedItems();
    if (choisis.isEmpty()) return;
    // The first selected word in the list's order.
    int32_t index = FLBWords->count();
    for (QListWidgetItem* it : choisis) index = std::min(index, int32_t(FLBWords->row(it)));
    const QString ancien = FLBWords->item(index)->text();
    QString mot = ancien;
    if (!Demander(LoadResString(SDicsTitreModification), mot)) return;
    mot = mot.trimmed();
    // A change of case alone is refused too: the list holds the word already, ignoring case.
    if (mot.isEmpty() || mot == ancien || FDictionnaireCourant->FileLines.Contains(mot)) return;
    FLBWords->clearSelection();
    if (!FDictionnaireCourant->FileLines.Put(index, mot)) return;
    FLBWords->item(index)->setText(mot);
    FLBWords->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    FDictionnaireCourant->Modified = true;
    MettreAJourBoutons();
}

void TFormEditCustomDicts::BtnDelClick(QObject*)
{
    if (!FDictionnaireCourant) return;
    int32_t plusPetit = -1;
    {
        const QSignalBlocker bloque(FLBWords);
        // Goes from the last row up, so that a removal doesn't shift the rows still to be visited.
        // With rows 1 and 3 of five selected, 3 goes first, then 1, and plusPetit ends at 1.
        for (int32_t i = FLBWords->count() - 1; i >= 0; --i) {
            if (!FLBWords->item(i)->isSelected()) continue;
            FDictionnaireCourant->FileLines.Delete(i);
            // takeItem hands the item over to the caller, which must delete it.
            delete FLBWords->takeItem(i);
            FDictionnaireCourant->Modified = true;
            plusPetit = i;
        }
        if (plusPetit >= 0) {
            FLBWords->clearSelection();
            // The word that moved up into the lowest deleted row gets selected. If the deletion
            // reached the end of the list, there is none and nothing is selected.
            if (plusPetit < FLBWords->count()) FLBWords->setCurrentRow(plusPetit, QItemSelectionModel::ClearAndSelect);
        }
    }
    MettreAJourBoutons();
}

void TFormEditCustomDicts::BtnOKClick(QObject*)
{
    // The header line is written by the file itself, only when the file had one.
    for (const auto& d : FDictionnaires) {
        if (!d->Modified) continue;
        try {
            d->SaveDic();
            // Cleared after each successful save, so a retry skips what is already written. If the
            // second of three dictionaries fails, the first stays saved, even if the user then
            // cancels.
            d->Modified = false;
        } catch (const EWriteError& e) {
            // The file stays as it was; the user may cancel or try again.
            MessageInformation(e.Message(), windowTitle());
            return;
        }
    }
    done(mrOk);
}

void TFormEditCustomDicts::BtnCancelClick(QObject*)
{
    done(mrCancel);
}

// Gives a dialog dismissed with Escape the same result as the cancel button.
void TFormEditCustomDicts::reject()
{
    done(mrCancel);
}

// Returns true when the key is a shortcut, even if the handler found nothing to do. The handlers
// are called directly, bypassing the enabled state of the buttons, so they must check their own
// preconditions.
bool TFormEditCustomDicts::Raccourci(QKeyEvent* AEvent)
{
    const Qt::KeyboardModifiers mods = AEvent->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    switch (AEvent->key()) {
    case Qt::Key_Insert: BtnAddClick(FBtnAdd); return true;
    case Qt::Key_Delete: BtnDelClick(FBtnDel); return true;
    case Qt::Key_F2: BtnModClick(FBtnMod); return true;
    case Qt::Key_A:
        // The match is exact: Ctrl+Shift+A is not taken. As this runs on key release, Ctrl must
        // still be down when A goes up.
        if (mods == Qt::ControlModifier) {
            FLBWords->selectAll();
            MettreAJourBoutons();
            return true;
        }
        return false;
    default: return false;
    }
}

void TFormEditCustomDicts::keyReleaseEvent(QKeyEvent* AEvent)
{
    if (!Raccourci(AEvent)) TVWSkinForm::keyReleaseEvent(AEvent);
}

bool TFormEditCustomDicts::eventFilter(QObject* AObjet, QEvent* AEvent)
{
    if (AEvent->type() == QEvent::KeyRelease && (AObjet == FLBWords || AObjet == FCBDictNames)) {
        // Returning true stops the event here; otherwise it could travel up to keyReleaseEvent and
        // run the same shortcut twice.
        if (Raccourci(static_cast<QKeyEvent*>(AEvent))) return true;
    }
    return TVWSkinForm::eventFilter(AObjet, AEvent);
}
