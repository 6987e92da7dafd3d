#pragma once
// The standard field kinds of imports (integers, strings, lists, families) and the exceptions by
// which a field reports a problem with its proposed solution.
#include "baseutilisateurs/import/ImportExport.h"
#include <QStringList>
#include <cstdint>
#include <limits>

VW_ENUM(TypeSolutionErreurImportation, uint8_t, SEI_OK, SEI_Modification, SEI_AIgnorer, SEI_ValeurDefaut,
        SEI_PasDeSolution, SEI_ImportImpossible, SEI_NonTraite, SEI_Conseil);

class EExceptionImportStatut : public EExceptionImportExport
{
public:
    EExceptionImportStatut(TypeSolutionErreurImportation ASolution, const QString& AValeur, const QString& AMessage)
        : EExceptionImportExport(AMessage), FSolution(ASolution), FValeur(AValeur)
    {
    }
    const char* ClassName() const override { return "EExceptionImportStatut"; }
    TypeSolutionErreurImportation Solution() const { return FSolution; }
    // The value concerned; the field's name for an empty required field.
    const QString& Valeur() const { return FValeur; }

private:
    TypeSolutionErreurImportation FSolution;
    QString FValeur;
};

// Raised by field kinds of other parts of the system; the message is theirs.
VW_EXCEPTION_CLASS(EExceptionImportExportCaractereIncorrect, EExceptionImportStatut);
VW_EXCEPTION_CLASS(EExceptionImportExportEnumere, EExceptionImportStatut);
VW_EXCEPTION_CLASS(EExceptionImportExportDureeIncorrecte, EExceptionImportStatut);
VW_EXCEPTION_CLASS(EExceptionImportExportFormatDate, EExceptionImportStatut);
VW_EXCEPTION_CLASS(EExceptionImportExportFormatTime, EExceptionImportStatut);
VW_EXCEPTION_CLASS(EExceptionImportExportFormatDouble, EExceptionImportStatut);

class EExceptionImportExportDureeMultiplePasHoraire : public EExceptionImportStatut
{
public:
    EExceptionImportExportDureeMultiplePasHoraire(TypeSolutionErreurImportation ASolution, const QString& AValeur,
                                                  const QString& AMessage, const QString& APasHoraire)
        : EExceptionImportStatut(ASolution, AValeur, AMessage), FPasHoraire(APasHoraire)
    {
    }
    const char* ClassName() const override { return "EExceptionImportExportDureeMultiplePasHoraire"; }
    QString FPasHoraire;
};

class EExceptionImportExportTrim : public EExceptionImportStatut
{
public:
    EExceptionImportExportTrim(TypeSolutionErreurImportation ASolution, const QString& AValeur);
    const char* ClassName() const override { return "EExceptionImportExportTrim"; }
};

class EExceptionImportExportChaineObligatoireVide : public EExceptionImportStatut
{
public:
    EExceptionImportExportChaineObligatoireVide(TypeSolutionErreurImportation ASolution, const QString& ANomChamp);
    const char* ClassName() const override { return "EExceptionImportExportChaineObligatoireVide"; }
};

class EExceptionImportExportChaineVide : public EExceptionImportStatut
{
public:
    EExceptionImportExportChaineVide(TypeSolutionErreurImportation ASolution, const QString& ANomChamp);
    const char* ClassName() const override { return "EExceptionImportExportChaineVide"; }
};

class EExceptionImportExportChaineTropLongue : public EExceptionImportStatut
{
public:
    EExceptionImportExportChaineTropLongue(TypeSolutionErreurImportation ASolution, int32_t ALongueurMax, const QString& AValeur);
    const char* ClassName() const override { return "EExceptionImportExportChaineTropLongue"; }
    int32_t FLongueurMax;
};

class EExceptionImportExportChaineTropCourte : public EExceptionImportStatut
{
public:
    EExceptionImportExportChaineTropCourte(TypeSolutionErreurImportation ASolution, int32_t ALongueurMin, const QString& AValeur);
    const char* ClassName() const override { return "EExceptionImportExportChaineTropCourte"; }
    int32_t FLongueurMin;
};

class EExceptionImportExportHorsBornes : public EExceptionImportStatut
{
public:
    // An empty bound is no bound.
    EExceptionImportExportHorsBornes(TypeSolutionErreurImportation ASolution, const QString& AValMin,
                                     const QString& AValMax, const QString& AValeur);
    const char* ClassName() const override { return "EExceptionImportExportHorsBornes"; }
    QString FValMax;
    QString FValMin;
};

class EExceptionImportExportFormatEntier : public EExceptionImportStatut
{
public:
    // AValeur: the trimmed text; ATexte: the text as received, for the message.
    EExceptionImportExportFormatEntier(TypeSolutionErreurImportation ASolution, const QString& AValeur, const QString& ATexte);
    const char* ClassName() const override { return "EExceptionImportExportFormatEntier"; }
};

class TChampImportInteger : public TChampImport
{
    VW_CLASS(TChampImportInteger, TChampImport)
public:
    TChampImportInteger(const QString& ANom, bool AObligatoire);
    TChampImportInteger(const QString& ANom, bool AObligatoire, int32_t AValMin, int32_t AValMax, int32_t ADefaut);

    bool ValeurEstRenseignee() override { return FRenseigne; }
    void InitialiserValeur() override;
    void SetFrom(QString& AVal, TOptionsFormatImportExport* AFormat, bool AAutoCorrection) override;
    QString StrValeur() const override { return QString::number(FVal); }
    // Replaces AOldValue by the value when it was filled in, differs, and (with ASSIOldVide) the
    // stored value is still the default.
    virtual bool LaValeurEstChangee(int32_t& AOldValue, bool ASSIOldVide);

    int32_t Val() const { return FVal; }

protected:
    int32_t FVal = 0;
    int32_t FValDefaut = 0;
    int32_t FValMin = std::numeric_limits<int32_t>::min();   // the smallest: no lower bound
    int32_t FValMax = std::numeric_limits<int32_t>::max();   // the largest: no upper bound
    bool FRenseigne = false;
};

class TChampImportString : public TChampImport
{
    VW_CLASS(TChampImportString, TChampImport)
public:
    // A limit not given is -1 (none).
    TChampImportString(const QString& ANom, bool AObligatoire, int32_t ALgMax = -1, int32_t ALgMin = -1);

    bool ValeurEstRenseignee() override { return FVal != FValDefaut; }
    void InitialiserValeur() override { FVal = FValDefaut; }
    void SetFrom(QString& AVal, TOptionsFormatImportExport* AFormat, bool AAutoCorrection) override;
    QString StrValeur() const override { return FVal; }
    virtual bool LaValeurEstChangee(QString& AOldValue, bool ASSIOldVide);

    const QString& Val() const { return FVal; }
    void SetAccepterChaineVide(bool AValeur) { FAccepterChaineVide = AValeur; }
    void SetValDefaut(const QString& AValeur) { FValDefaut = AValeur; }
    void SetTrim(bool AValeur) { FTrim = AValeur; }

protected:
    QString FVal;
    bool FAccepterChaineVide = true;
    int32_t FLongueurMax = -1;
    int32_t FLongueurMin = -1;
    QString FValDefaut;
    bool FTrim = true;
};

class TChampImportListe : public TChampImport
{
    VW_CLASS(TChampImportListe, TChampImport)
public:
    // ALgMax: maximum length of each item; 0 or less: none.
    TChampImportListe(const QString& ANom, bool AObligatoire, int32_t ALgMax);

    bool ValeurEstRenseignee() override { return !FVal.isEmpty(); }
    // the sub-fields of a composite list (the families) too, else they keep the previous line's values
    void InitialiserValeur() override
    {
        inherited::InitialiserValeur();
        FVal.clear();
    }
    void SetFrom(QString& AVal, TOptionsFormatImportExport* AFormat, bool AAutoCorrection) override;
    QString StrValeur() const override { return JoindreTexteDelimite(FVal, FSeparateur); }

    int32_t NombreDeValeurs() const { return int32_t(FVal.size()); }
    // The item trimmed; empty outside the list.
    QString GetValeur(int32_t APosition) const;
    void SetAvecBlancAutorise(bool AValeur) { FAvecBlancAutorise = AValeur; }
    void SetAutoriserVide(bool AValeur) { FAutoriserVide = AValeur; }

protected:
    // Splits AVal and checks the lengths; the "trop longue" messages go to AMessages.
    void LireListe(const QString& AVal, TOptionsFormatImportExport* AFormat, bool AAutoCorrection, QStringList& AMessages);

    int32_t FTailleMax;
    bool FAvecBlancAutorise = true;
    QStringList FVal;
    bool FAutoriserVide = false;
    QChar FSeparateur = u',';   // the format's, for StrValeur
};

// Items are sub-family names, each optionally preceded by its family name between "<" and ">".
class TChampImportFamille : public TChampImportListe
{
    VW_CLASS(TChampImportFamille, TChampImportListe)
public:
    TChampImportFamille(const QString& ANom, bool AObligatoire, int32_t ALgMaxFamille, int32_t ALgMaxSousFamille);

    bool ValeurEstRenseignee() override { return !FVal.isEmpty() || EstComposite(); }
    bool AutoriseAssociationMultiple() const override { return true; }
    void SetFrom(QString& AVal, TOptionsFormatImportExport* AFormat, bool AAutoCorrection) override;
    virtual void CreerEtAssocierUneFamille(const QString& AItem, int32_t ARessource) = 0;

    void CreerEtAssocierFamilles(int32_t ARessource);
    // The family (between the first "<" and the first ">") and the sub-family of an item, trimmed.
    static void DecouperItem(const QString& AItem, QString& AFamille, QString& ASousFamille);

protected:
    int32_t FLgMaxFamille;
    int32_t FLgMaxSousFamille;
    int32_t FNbCreationFamille = 0;
    int32_t FNbCreationSousFamille = 0;
    int32_t FNbCreationRelationFamille = 0;
    QString FNomSousChamp;   // the sub-field whose values are being associated
};
