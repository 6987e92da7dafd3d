#pragma once
// The masked edit: the shared edit features (button, tip, Enter, triple click) over a field typed
// through an edit mask in the forms' syntax (ConversionMasque.h). Its text is read without the
// literals when the mask does not keep them. The date edit derives from it and validates the
// entry through OnValiderSaisie.
#include "CommunProduits/Affichage/editions/ConversionMasque.h"
#include "CommunProduits/Affichage/editions/VWEdit.h"

using TValiderSaisieProc = TMethode<void(QObject*, bool&)>;

class TVWCustomMaskEdit : public TVWEditAvecBouton
{
public:
    explicit TVWCustomMaskEdit(QWidget* AOwner = nullptr);

    TValiderSaisieProc OnValiderSaisie;

    const QString& EditMask() const { return FEditMask; }
    void SetEditMask(const QString& AMasque);
    const TMasqueSaisie& Masque() const { return FMasque; }
    // The text by the mask's rules, and what the field shows.
    QString Texte() const;
    void SetTexte(const QString& ATexte);
    QString EditText() const { return displayText(); }

    void FocusSiPossible();
    // The entry checked on exit: the event when assigned, else the mask's required characters.
    // False when refused (a beep, the focus stays).
    virtual bool ValidateEdit();

protected:
    bool FocusSurRelachement() const override { return false; }
    int32_t EpaisseurCadreFocus() const override { return 2; }
    void focusOutEvent(QFocusEvent* AEvent) override;

private:
    void ValidateError();

    QString FEditMask;
    TMasqueSaisie FMasque;
};

class TVWEditMask : public TVWCustomMaskEdit
{
public:
    using TVWCustomMaskEdit::TVWCustomMaskEdit;
};
