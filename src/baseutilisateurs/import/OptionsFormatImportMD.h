#pragma once
// The format options of the product's imports: the engine's, plus the creation mode and a few
// switches, all kept in the "GENERAL" node of a saved format.
#include "baseutilisateurs/import/ImportExport.h"

VW_ENUM(TypeModeCreationImport, uint8_t, mciAjout, mciRemplacementPartiel, mciRemplacementTotal);

class TOptionsFormatImportMD : public TOptionsFormatImportExport
{
    VW_CLASS(TOptionsFormatImportMD, TOptionsFormatImportExport)
public:
    // ADureeSequenceEnMinute: for the sequence duration format.
    explicit TOptionsFormatImportMD(uint32_t ADureeSequenceEnMinute = 0);

    // A value absent, of another kind or out of range leaves the field at its default.
    void LireOptions(const TProprietes& ANoeud) override;
    void EcrireOptions(TProprietes& ANoeud) const override;

    TypeModeCreationImport ModeCreationImport() const { return FModeCreationImport; }
    void SetModeCreationImport(TypeModeCreationImport AValeur) { FModeCreationImport = AValeur; }
    bool DetruireAffectationEtudiant() const { return FDetruireAffectationEtudiant; }
    void SetDetruireAffectationEtudiant(bool AValeur) { FDetruireAffectationEtudiant = AValeur; }
    bool PremiereLigneSpeciale() const { return FPremiereLigneSpeciale; }
    void SetPremiereLigneSpeciale(bool AValeur) { FPremiereLigneSpeciale = AValeur; }
    bool AccepteDoublon() const { return FAccepteDoublon; }
    void SetAccepteDoublon(bool AValeur) { FAccepteDoublon = AValeur; }
    bool GarderTDOptionSiPromoInchangee() const { return FGarderTDOptionSiPromoInchangee; }
    void SetGarderTDOptionSiPromoInchangee(bool AValeur) { FGarderTDOptionSiPromoInchangee = AValeur; }

private:
    TypeModeCreationImport FModeCreationImport = TypeModeCreationImport::mciAjout;
    bool FDetruireAffectationEtudiant = false;
    bool FPremiereLigneSpeciale = false;
    bool FAccepteDoublon = true;
    bool FGarderTDOptionSiPromoInchangee = true;
};
