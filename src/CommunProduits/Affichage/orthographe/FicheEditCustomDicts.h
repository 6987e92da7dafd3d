#pragma once
// The editor of the user's own spelling dictionaries: one list of words per language folder,
// words added, renamed and deleted in memory, and written only when the user validates.
#include "CommunProduits/Affichage/forms/VWSkinForm.h"
#include "core/system/DictionnairesUtilisateur.h"

#include <functional>

class QKeyEvent;
class TVWButton;
class TVWComboBox;
class TVWLabel;
class TVWListBox;
class TVWSkinPanel;

class TFormEditCustomDicts : public TVWSkinForm
{
    VW_CLASS(TFormEditCustomDicts, TVWSkinForm)
public:
    // Made through CreerFiche; shown modally by its caller, which frees it.
    explicit TFormEditCustomDicts(QObject* AOwner);
    ~TFormEditCustomDicts() override;

    // The platform's input box (title, prompt, text in and out); false when cancelled.
    using TDemandeTexte = std::function<bool(QWidget* AParent, const QString& ATitre, const QString& AInvite, QString& ATexte)>;
    // Nil: a QInputDialog. Replaced by tests.
    static void DefinirDemandeTexte(TDemandeTexte ADemande);

    TVWComboBox* CBDictNames() const { return FCBDictNames; }
    TVWListBox* LBWords() const { return FLBWords; }
    TVWButton* BtnAdd() const { return FBtnAdd; }
    TVWButton* BtnMod() const { return FBtnMod; }
    TVWButton* BtnDel() const { return FBtnDel; }
    TVWButton* BtnOK() const { return FBtnOK; }
    TVWButton* BtnCancel() const { return FBtnCancel; }
    TFileDicObj* DictionnaireCourant() const { return FDictionnaireCourant; }

    void MettreAJourBoutons();

    // Escape and the close box answer mrCancel and write nothing.
    void reject() override;

protected:
    void FinInitialisation() override;
    void keyReleaseEvent(QKeyEvent* AEvent) override;
    bool eventFilter(QObject* AObjet, QEvent* AEvent) override;

private:
    void CBDictNamesChange(QObject* ASender);
    void LBWordsClick();
    void BtnAddClick(QObject* ASender);
    void BtnModClick(QObject* ASender);
    void BtnDelClick(QObject* ASender);
    void BtnOKClick(QObject* ASender);
    void BtnCancelClick(QObject* ASender);
    bool Raccourci(QKeyEvent* AEvent);
    bool Demander(const QString& ATitre, QString& ATexte);

    TListeFileDicObj FDictionnaires;
    TFileDicObj* FDictionnaireCourant = nullptr;
    TVWSkinPanel* FPanelObject = nullptr;
    TVWLabel* FLblDictNames = nullptr;
    TVWComboBox* FCBDictNames = nullptr;
    TVWListBox* FLBWords = nullptr;
    TVWSkinPanel* FPanelCmd = nullptr;
    TVWButton* FBtnAdd = nullptr;
    TVWButton* FBtnMod = nullptr;
    TVWButton* FBtnDel = nullptr;
    TVWSkinPanel* FPanelBtns = nullptr;
    TVWButton* FBtnOK = nullptr;
    TVWButton* FBtnCancel = nullptr;
};
