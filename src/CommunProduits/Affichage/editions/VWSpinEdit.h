#pragma once
// A numeric edit with two stacked flat buttons at its right, up and down, which repeat while
// held. The value, the typing rules and the limits are the inner edit's; a step cut by a limit
// still applies the limited value but fires no button event.
#include "CommunProduits/Affichage/boutons/FlatBoutonImage.h"
#include "CommunProduits/Affichage/editions/VWNumericEdit.h"

#include <QRect>
#include <QWidget>

class TFlatHelper : public TVWFlatBoutonImage
{
public:
    using TVWFlatBoutonImage::TVWFlatBoutonImage;
};

class TVWSpinEdit;

using TKeyEventSpin = TMethode<void(QObject*, int32_t&, Qt::KeyboardModifiers)>;
using TKeyPressEventSpin = TMethode<void(QObject*, QChar&)>;

// The inner edit: Escape, Enter and Tab reach the spin edit's dialog-key hook first.
class TVWSpinNumericEdit : public TVWNumericEdit
{
public:
    explicit TVWSpinNumericEdit(TVWSpinEdit* ASpin);

protected:
    bool event(QEvent* AEvent) override;
    void keyPressEvent(QKeyEvent* AEvent) override;
    void keyReleaseEvent(QKeyEvent* AEvent) override;

private:
    TVWSpinEdit* FSpin;
};

// Where the parts go for a spin edit of that size.
struct TDispositionSpin
{
    QRect Haut;
    QRect Bas;
    QRect Edit;
};
TDispositionSpin CalculerDispositionSpin(int32_t ALargeur, int32_t AHauteur);

class TVWSpinEdit : public QWidget
{
    friend class TVWSpinNumericEdit;

public:
    explicit TVWSpinEdit(QWidget* AOwner = nullptr);

    TVWSpinNumericEdit* Edit() const { return FEdit; }
    TFlatHelper* BoutonHaut() const { return FBoutonHaut; }
    TFlatHelper* BoutonBas() const { return FBoutonBas; }

    double GetValue() const { return FEdit->GetValue(); }
    void SetValue(double AValeur) { FEdit->SetValue(AValeur); }
    void SetValueSansEvenement(double AValeur) { FEdit->SetValueSansEvenement(AValeur); }
    TypeValueType GetValueType() const { return FEdit->ValueType(); }
    void SetValueType(TypeValueType AType) { FEdit->SetValueType(AType); }
    int32_t GetDecimal() const { return FEdit->Decimal(); }
    void SetDecimal(int32_t ADecimales) { FEdit->SetDecimal(ADecimales); }
    double GetMinValue() const { return FEdit->MinValue(); }
    void SetMinValue(double AValeur) { FEdit->SetMinValue(AValeur); }
    double GetMaxValue() const { return FEdit->MaxValue(); }
    void SetMaxValue(double AValeur) { FEdit->SetMaxValue(AValeur); }
    double GetIncrement() const { return FEdit->Increment; }
    void SetIncrement(double AValeur) { FEdit->Increment = AValeur; }
    int32_t GetMaxLength() const { return FEdit->MaxLength(); }
    void SetMaxLength(int32_t AValeur) { FEdit->SetMaxLength(AValeur); }
    bool GetReadOnly() const { return FEdit->GetReadOnly(); }
    void SetReadOnly(bool AValeur) { FEdit->SetReadOnly(AValeur); }
    void FocusSiPossible();

    TNotifyEvent OnUpButtonClick;
    TNotifyEvent OnDownButtonClick;
    TNotifyEvent OnChange;
    TKeyEventSpin OnEditKeyDown;
    TKeyPressEventSpin OnEditKeyPress;
    TKeyEventSpin OnEditKeyUp;
    TNotifyEvent OnEditEnter;
    TNotifyEvent OnEditExit;

    // Escape (27), Enter (13) or Tab (9) pressed in the inner edit, before the edit handles it.
    virtual void ToucheDialogue(uint16_t AKey);

    void PositionnerBoutons();

protected:
    void resizeEvent(QResizeEvent* AEvent) override;
    void changeEvent(QEvent* AEvent) override;

private:
    void ClicBouton(QObject* ASender);
    void EditChange(QObject* ASender);
    void EditEnter(QObject* ASender);
    void EditExit(QObject* ASender);
    void ValeurHaut(QObject* ASender);
    void ValeurBas(QObject* ASender);

    TFlatHelper* FBoutonHaut;
    TFlatHelper* FBoutonBas;
    TVWSpinNumericEdit* FEdit;
};
