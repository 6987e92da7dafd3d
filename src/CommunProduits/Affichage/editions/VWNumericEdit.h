#pragma once
// The edit of numbers, durations in hours and minutes and times of day: it filters the keys,
// puts the typed text back in shape after each change, holds the value (NaN: none), applies its
// limits on exit, by its setters and by steps (arrow and page keys, the wheel), shows a unit at
// the right and reports input errors in its tip.
#include "CommunProduits/Affichage/editions/SaisieNumerique.h"
#include "CommunProduits/Affichage/editions/VWEdit.h"

class TVWNumericEdit;
using TInputErrorsProc = TMethode<void(TVWNumericEdit*, TInputErrors, QString&)>;

class TVWNumericEdit : public TVWCustomEdit
{
public:
    using TInputError = ::TInputError;
    using TInputErrors = ::TInputErrors;

    explicit TVWNumericEdit(QWidget* AOwner = nullptr);

    double GetValue() const;
    void SetValue(double AValeur) { AppliquerValeur(AValeur, true); }
    void SetValueSansEvenement(double AValeur);
    // The value as stored (NaN: none), before any limit.
    double ValeurStockee() const { return FValeur; }

    int32_t Hours() const;
    int32_t Minutes() const;
    void SetHours(int32_t AHeures);
    void SetMinutes(int32_t AMinutes);

    double MinValue() const { return FRegles.MinValue; }
    double MaxValue() const { return FRegles.MaxValue; }
    void SetMinValue(double AValeur);
    void SetMaxValue(double AValeur);
    TypeValueType ValueType() const { return FRegles.ValueType; }
    void SetValueType(TypeValueType AType);
    int32_t Decimal() const { return FRegles.Decimal; }
    void SetDecimal(int32_t ADecimales);
    bool ShowDigits() const { return FRegles.ShowDigits; }
    void SetShowDigits(bool AValeur);
    QChar CustomSeparator() const { return FRegles.CustomSeparator; }
    void SetCustomSeparator(QChar AC);
    const QString& UnitText() const { return FUnitText; }
    void SetUnitText(const QString& AValeur);
    bool Autosize() const { return FAutoSize; }
    void SetAutoSize(bool AValeur);
    int32_t NbChiffresMax() const { return FRegles.NbChiffresMax; }
    const TReglesNumeriques& Regles() const { return FRegles; }

    double Increment = 1.0;
    double LargeIncrement = 10.0;
    bool SupportUpDownKeys = true;
    bool SupportUpDownWheel = true;

    TInputErrorsProc OnInputErrors;
    TNotifyEvent OnValueUp;
    TNotifyEvent OnValueDown;
    TNotifyEvent OnChange;

    QChar GetSeparateur() const { return FRegles.GetSeparateur(); }
    bool SansLimites() const { return FRegles.SansLimites(); }
    bool NegatifAutorise() const { return FRegles.NegatifAutorise(); }
    bool EssayerTexteVersValeur(const QString& ATexte, double& AValeur) const
    {
        return FRegles.EssayerTexteVersValeur(ATexte, AValeur);
    }
    QString FormaterValeur(double AValeur) const { return FRegles.FormaterValeur(AValeur); }
    void AppliquerValeur(double AValeur, bool AAppliquer);
    double GetPas() const;

protected:
    bool FiltrerTouche(QKeyEvent* AEvent) override;
    void keyPressEvent(QKeyEvent* AEvent) override;
    void wheelEvent(QWheelEvent* AEvent) override;
    void focusOutEvent(QFocusEvent* AEvent) override;
    void changeEvent(QEvent* AEvent) override;

private:
    void Change();
    bool RefuserChiffre(QChar AChiffre);
    void PlacerCurseur(const TSaisieNormalisee& ASaisie);
    void SignalerErreurs(TInputErrors AErreurs);
    void AppliquerReglages();
    void AjusterLargeur();
    void IncrementerValeur(double AValeur, double APas);
    void ChangerValeurPas(double AValeur);
    void EcrireTexte(const QString& ATexte);

    TReglesNumeriques FRegles;
    double  FValeur = 0;
    QString FUnitText;
    bool    FAutoSize = false;
    bool    FGarde = false;   // the normalised text is being written back
};
