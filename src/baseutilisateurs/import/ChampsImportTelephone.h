#pragma once
// The telephone fields of the user import: a composite of the subscriber number and the dialling
// code, handing the import a phone; the mobile kind corrects the code from the number's overseas
// prefix and reports that correction during the dry run.
#include "baseutilisateurs/import/ChampsImportStandard.h"
#include "baseutilisateurs/import/ViewImportExport.h"
#include "sessions/types/Telephone.h"

// Digits and "+" only; "+" signs are dropped.
class TChampImportNumeroTelephone : public TChampImportString
{
    VW_CLASS(TChampImportNumeroTelephone, TChampImportString)
public:
    using inherited::inherited;
    void SetFrom(QString& AVal, TOptionsFormatImportExport* AFormat, bool AAutoCorrection) override;
};

// The field's own integer value is never used.
class TChampImportTelephone : public TChampImportInteger
{
    VW_CLASS(TChampImportTelephone, TChampImportInteger)
public:
    using TChampImportNumeroTelephone = ::TChampImportNumeroTelephone;

    // Without ANumeroSeul, a code sub-field follows the number.
    TChampImportTelephone(const QString& ARacine, bool ANumeroSeul);

    bool ValeurEstRenseignee() override;
    // The integer's reset alone would leave the number and code of the previous line.
    void InitialiserValeur() override;
    QString StrValeur() const override;
    virtual bool IndicatifEstDifferentDe(const TypeTelephone& AOriginal);
    virtual TypeTelephone GetValeur();
    bool NumeroEstDifferentDe(const TypeTelephone& AOriginal) const;
    bool EstDifferentDe(const TypeTelephone& AOriginal) { return NumeroEstDifferentDe(AOriginal) || IndicatifEstDifferentDe(AOriginal); }

    // ATableau with the number's three entries right after the entry ARacine.
    static TListeViewImportExportChamps RemplacerRacineListeViewChamps(const QString& ARacine,
                                                                       const TListeViewImportExportChamps& ATableau);

    TChampImportNumeroTelephone* Numero() const { return FNumero; }
    TChampImportNumeroTelephone* Indicatif() const { return FIndicatif; }
    const QString& Suffixe() const { return FSuffixe; }

protected:
    QString FSuffixe;
    TChampImportNumeroTelephone* FNumero;               // a sub-field: owned as such
    TChampImportNumeroTelephone* FIndicatif = nullptr;  // none for a number only
};

class TChampImportTelephonePortable : public TChampImportTelephone
{
    VW_CLASS(TChampImportTelephonePortable, TChampImportTelephone)
public:
    TChampImportTelephonePortable(const QString& ARacine, const QString& AIndicParDefaut);

    bool IndicatifEstDifferentDe(const TypeTelephone& AOriginal) override;
    TypeTelephone GetValeur() override;
    // Reports to the handler (code 4, on the code sub-field) a code that the number's prefix
    // corrected, when the code column is imported; never raises.
    void VerifierIndicatifPortable(int32_t ANumeroLigne, const TCorrespondanceImport* ACorresp,
                                   const TypeHandlerImportExport& AHandlerErreur);

private:
    QString FIndicatifParDefaut;
};
