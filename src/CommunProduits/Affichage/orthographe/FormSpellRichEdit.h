#pragma once
// The advanced spelling dialog: the text in a spell-checking edit with the current error
// selected, the checker's suggestions, and the actions on the error (apply a suggestion, ignore
// the word everywhere, add it to the dictionary, delete a repeated word), the custom dictionaries
// and the system's language settings. The walk from error to error starts at each activation.
// Also its instantiator, the one way the lower layers open it.
#include "CommunProduits/Affichage/forms/VWSkinForm.h"
#include "CommunProduits/Affichage/orthographe/SpellRichEditDialog.h"

#include <QPointer>

class QListWidgetItem;
class TVWButton;
class TVWFlatBoutonImage;
class TVWLabel;
class TVWListBox;
class TVWSkinPanel;

class TFormSpellRichEdit : public TAvecInterfaces<TVWSkinForm, ISpellRichEditDialog>
{
    VW_CLASS(TFormSpellRichEdit, TVWSkinForm)
public:
    // The entry of the suggestion list that deletes the repeated word; its object is 2.
    static constexpr int32_t ObjetSupprimerDoublon = 2;

    TFormSpellRichEdit(QObject* AOwner, const TRect& ARect, uint8_t AAlignH, uint8_t AAlignV, const QString& ATexte,
                       int32_t AMaxLength, TOnCountCharProc AOnCountChar, TSurValidationSpellRichEdit ASurValidation,
                       TNotifyEvent ASurErreurAffichee, bool AVisibleDesLOuverture);
    ~TFormSpellRichEdit() override;

    TVWSkinPanel* PanelButtons = nullptr;
    TVWSkinPanel* PanelBoutonAlRight = nullptr;
    TVWButton* BtnFermer = nullptr;
    TVWSkinPanel* PanelBoutonAlClient = nullptr;
    TVWFlatBoutonImage* BtnDicos = nullptr;
    TVWFlatBoutonImage* BtnLangues = nullptr;
    TVWSkinPanel* PanelAlClient = nullptr;
    TVWLabel* LblNotFoundText = nullptr;
    TVWSpellRichEdit* RichEditCorrecteurSaisie = nullptr;
    TVWSkinPanel* PanelAlRight = nullptr;
    TVWLabel* LblSuggestions = nullptr;
    TVWListBox* ListboxSuggestions = nullptr;
    TVWButton* BtnAppliquerCorrection = nullptr;
    TVWButton* BtnIgnoreAll = nullptr;
    TVWButton* BtnAdd = nullptr;

    const TRect& RectAncre() const { return FRectAncre; }
    uint8_t AlignH() const { return FAlignH; }
    uint8_t AlignV() const { return FAlignV; }
    bool VisibleDesLOuverture() const { return FVisibleDesLOuverture; }

    // ISpellRichEditDialog
    void SetTexte(const QString& ATexte) override;
    QString GetTexteCorrige() override;
    bool EstModifie() override;
    void SetSoftMaxLength(int32_t AValeur) override;

    // Shows the next error, or closes when there is none.
    void Next();
    // The start of the walk, posted at each activation (and once when the dialog opens hidden).
    void DebuterParcours();
    void AfficherEtat(int32_t AEtat);
    void AfficherSuggestionsSelection();
    void AppliquerCorrection();
    void BtnIgnoreAllClick();
    void BtnAddClick();
    void BtnDicosClick();
    void BtnLanguesClick();
    void BtnFermerClick();
    // The modal showing, in a loop of its own: the dialog may hide and show again while it runs.
    int32_t Executer();

protected:
    void AppliquerPosition() override;
    bool event(QEvent* AEvent) override;
    bool eventFilter(QObject* AObjet, QEvent* AEvenement) override;

private:
    void FormCreate();
    void MettreAJourBtnAdd();
    void BtnFermerClick(bool ASansErreur);

    TRect FRectAncre;
    uint8_t FAlignH;
    uint8_t FAlignV;
    TSurValidationSpellRichEdit FSurValidation;
    TNotifyEvent FSurErreurAffichee;
    bool FVisibleDesLOuverture;
    bool DoubleClicEnCours = false;
    bool FCorrecteurInutilisable = false;
    bool FPremierDebut = true;
    bool FDansRefus = false;
};

class TInstanciateurRichEditDialog : public TAvecInterfaces<TObjetInterfacable, IInstanciateurSpellRichEditDialog>
{
    VW_CLASS(TInstanciateurRichEditDialog, TObjetInterfacable)
public:
    TInstanciateurRichEditDialog() : inherited(true) {}

    bool OuvrirDialogue(QWidget* AControle, int32_t AMaxLength, const TRect& ARect, uint8_t AAlignH, uint8_t AAlignV,
                        const QString& ATexte, QString& ATexteCorrige, TOnCountCharProc AOnCountChar,
                        TSurValidationSpellRichEdit ASurValidation, TNotifyEvent ASurErreurAffichee,
                        bool AVisibleDesLOuverture) override;
    bool EchangerTexte(const QString& ATexte, QString& ATexteActuel) override;

    // The dialog while it is shown; nil otherwise.
    TFormSpellRichEdit* Dialogue() const { return FDialogue; }

private:
    QPointer<TFormSpellRichEdit> FDialogue;
};
