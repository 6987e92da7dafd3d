#pragma once
// The generic import and export engine: a concrete import declares the fields of one table as a
// tree; a source delivers tuples of named columns; a correspondence maps source columns to
// fields; the run reads each tuple, sets the mapped fields, checks the mandatory rules, lets the
// import validate it and, at the end, transfer everything. Every error of a run goes to one
// handler with a numeric code, so that a dry run can show its rejects before the real run.
// Everything runs on the GUI thread.
#include "application/identite/AffichageUtilisateursConnectes.h"
#include "core/Exception.h"
#include "core/Format.h"
#include "core/Guid.h"
#include "core/Object.h"
#include "core/ObjetInterfacable.h"
#include "serialisation/Proprietes.h"
#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TBaseXiAvecSession;
class TCustomFormateurDuree;
struct IChiffreur;
struct IProgression;

struct TypeContexteImportExport
{
    bool PeutGererDonneesSensibles = false;   // passwords and the like may be handled
    bool VersionClientServeur = false;
    bool ModeAutomatique = false;             // no user in front of the run
};

VW_ENUM(TypeFormatImportExport, uint8_t, ieFormatString, ieFormatDelphi, ieFormatXML);
VW_ENUM(TypeFormatExportListe, uint8_t, tfelValeurUnique, tfelUneParColonne, tfelUneParLigne, tfelEnListe);

using TypeCodeValidationImportExport = int32_t;

// The codes the engine reports (concrete imports add their own).
namespace CodesImportExport {
constexpr TypeCodeValidationImportExport ChampObligatoireManquant = 1;
constexpr TypeCodeValidationImportExport GroupeIncomplet = 2;
constexpr TypeCodeValidationImportExport ChampDeGroupeObligatoireVide = 3;
// A field or a line raised an import error (the error is passed along).
constexpr TypeCodeValidationImportExport ExceptionChamp = 4;
constexpr TypeCodeValidationImportExport CorrespondanceIncomplete = 11;
constexpr TypeCodeValidationImportExport LectureTupleEnErreur = 21;
constexpr TypeCodeValidationImportExport TupleSansValeursObligatoires = 31;
constexpr TypeCodeValidationImportExport TupleRefuse = 32;
// Raised by the user import.
constexpr TypeCodeValidationImportExport AucunChampDuGroupeAssocie = 5;
constexpr TypeCodeValidationImportExport ConseilMotDePasse = 33;
constexpr TypeCodeValidationImportExport MessagesLigne = 35;
constexpr TypeCodeValidationImportExport ConseilChamp = 37;
constexpr TypeCodeValidationImportExport ClasseManquantePourGroupes = 38;
} // namespace CodesImportExport

// Base of every import error that the run turns into a reject.
VW_EXCEPTION_CLASS(EExceptionImportExport, Exception);

// Any other exception raised while a field takes a column's value, with the column's name.
class EWrappeurExceptionChampImportExport : public EExceptionImportExport
{
public:
    EWrappeurExceptionChampImportExport(const QString& AChampSource, const QString& AMessage)
        : EExceptionImportExport(AMessage), FChampSource(AChampSource)
    {
    }
    const char* ClassName() const override { return "EWrappeurExceptionChampImportExport"; }
    const QString& ChampSource() const { return FChampSource; }

private:
    QString FChampSource;
};

// The error handler: code, sender, import error (may be nil), tuple number (1-based, 0 when no
// tuple is concerned), paths of fields. An empty function counts as absent.
using TypeHandlerImportExport = std::function<void(TypeCodeValidationImportExport ACode, TObject* ASender,
                                                   const EExceptionImportExport* AErreur, int32_t ANumeroTuple,
                                                   const QStringList& AChamps)>;

class TChampImportExport;
using TListeChampsImportExport = std::vector<TChampImportExport*>;

// Format options of one source or target.
class TOptionsFormatImportExport : public TObject
{
    VW_CLASS(TOptionsFormatImportExport, TObject)
public:
    TOptionsFormatImportExport();
    explicit TOptionsFormatImportExport(uint32_t ADureeSequenceEnMinute);
    ~TOptionsFormatImportExport() override;

    virtual void LireOptions(const TProprietes&) {}
    virtual void EcrireOptions(TProprietes&) const {}

    TypeFormatImportExport TypeFormat() const { return FTypeFormat; }
    void SetTypeFormat(TypeFormatImportExport AValeur) { FTypeFormat = AValeur; }
    TypeFormatDuree FormatDuree() const { return FFormatDuree; }
    void SetFormatDuree(TypeFormatDuree AValeur);
    TypeFormatExportListe OptionListe() const { return FOptionListe; }
    void SetOptionListe(TypeFormatExportListe AValeur) { FOptionListe = AValeur; }
    QChar SeparateurListe() const { return FSeparateurListe; }
    void SetSeparateurListe(QChar AValeur) { FSeparateurListe = AValeur; }
    bool FermerApresAction() const { return FFermerApresAction; }
    void SetFermerApresAction(bool AValeur) { FFermerApresAction = AValeur; }
    void SetDureeSequenceEnMinute(uint32_t AValeur) { FDureeSequenceEnMinute = AValeur; }
    // Created at the first request, kept until the duration format changes.
    TCustomFormateurDuree* FormateurDuree();
    IChiffreur* Chiffreur() const;

private:
    TypeFormatImportExport FTypeFormat = TypeFormatImportExport::ieFormatString;
    TypeFormatDuree FFormatDuree = TypeFormatDuree::FD_EnHeureStandard;
    TypeFormatExportListe FOptionListe = TypeFormatExportListe::tfelEnListe;
    QChar FSeparateurListe = u',';
    bool FFermerApresAction = false;
    std::unique_ptr<TCustomFormateurDuree> FFormateurDuree;
    uint32_t FDureeSequenceEnMinute = 0;
    RefPtr<IChiffreur> FChiffreur;
};

// One field of a table, simple or composite (a composite owns its sub-fields).
class TChampImportExport : public TObject
{
    VW_CLASS(TChampImportExport, TObject)
public:
    TChampImportExport(const QString& ANom, bool AObligatoire);
    ~TChampImportExport() override;

    // A composite of kind T made of the given sub-fields, in order.
    template <typename T>
    static T* CreateComposite(const QString& ANom, bool AObligatoire, const TListeChampsImportExport& ASousChamps)
    {
        T* c = new T(ANom, AObligatoire);
        for (TChampImportExport* f : ASousChamps) c->AddSousChamp(f);
        return c;
    }

    virtual bool ValeurEstRenseignee() { return true; }
    virtual TChampImportExport* Dupliquer() { return nullptr; }
    virtual void Initialiser(TOptionsFormatImportExport* AFormat);
    virtual void InitialiserValeur();
    virtual bool AutoriseAssociationMultiple() const { return false; }
    virtual bool EstCompositeRemplacable() const { return false; }

    const QString& Nom() const { return FNom; }
    TChampImportExport* PereComposite() const { return FPereComposite; }
    bool EstDuplicable() const { return FEstDuplicable; }
    uint32_t NumeroDuplique() const { return FNumeroDuplique; }
    bool EstObligatoire() const { return FEstObligatoire; }
    void SetEstObligatoire(bool AValeur) { FEstObligatoire = AValeur; }

    QString GetPath() const;
    bool EstComposite() const { return !FSousChamps.empty(); }
    bool AUnFilsDirectObligatoire() const;
    // Follows "~"-separated names level by level, without regard to case; itself for "".
    TChampImportExport* GetSousChamp(const QString& APath) const;
    void AddSousChamp(TChampImportExport* AChamp);
    TListeChampsImportExport GetListeSousChamps() const { return FSousChamps; }
    // The mandatory rules on the values of the current tuple.
    bool ObligationsValeursValidees(const TypeHandlerImportExport& AHandler, int32_t ANumeroTuple);
    // For a simple field inside a group: whether what the groups above require is filled.
    bool VerificationDependances(const TypeHandlerImportExport& AHandler, int32_t ANumeroTuple);
    // A simple mandatory field with no father or a mandatory father: an empty value is refused.
    bool EstObligatoireSansAlternative() const;

    using TypePredicatChamp = std::function<bool(TChampImportExport*)>;
    static bool VerifierObligations(TChampImportExport* AChamp, const TypeHandlerImportExport& AHandler,
                                    const TypePredicatChamp& APredicat);

    // The engine-wide conventions of numbers and dates, the user's default locale at start.
    static const TFormatSettings& FormatSettingsImport();
    static void SetLocaleMode(uint32_t ALocale);

protected:
    void SetDuplication(bool ADuplicable, uint32_t ANumero)
    {
        FEstDuplicable = ADuplicable;
        FNumeroDuplique = ANumero;
    }
    // A composite with a mandatory direct sub-field; the other composites are any-one groups.
    bool EstGroupeToutObligatoire() const { return EstComposite() && AUnFilsDirectObligatoire(); }
    bool EstGroupeAuMoinsUn() const { return EstComposite() && !AUnFilsDirectObligatoire(); }

    QString FNom;
    TChampImportExport* FPereComposite = nullptr;
    bool FEstObligatoire;
    bool FEstDuplicable = false;
    uint32_t FNumeroDuplique = 0;
    TListeChampsImportExport FSousChamps;

private:
    static bool EstRenseigneSelon(TChampImportExport* AChamp, const TypePredicatChamp& APredicat);
    static bool CollecterManquants(TChampImportExport* AChamp, QStringList& AManquants);
};

class TCorrespondanceImport;

class TChampImport : public TChampImportExport
{
    VW_CLASS(TChampImport, TChampImportExport)
public:
    using inherited::inherited;
    // AVal: the raw value of a source column; raises an EExceptionImportExport descendant when
    // the value is not acceptable.
    virtual void SetFrom(QString& AVal, TOptionsFormatImportExport* AFormat, bool AAutoCorrection) = 0;
    virtual QString StrValeur() const = 0;
};

class TChampExport : public TChampImportExport
{
    VW_CLASS(TChampExport, TChampImportExport)
public:
    using inherited::inherited;
    virtual void GetAs() {}
    virtual QString GetNomColonne() const { return FNomColonne; }

protected:
    QString FNomColonne;
};

// Source column names and their fields (nil when a column has none).
class TCorrespondanceImportExport : public TObject
{
    VW_CLASS(TCorrespondanceImportExport, TObject)
public:
    struct TypeLigne
    {
        QString Colonne;
        TChampImportExport* Champ = nullptr;
    };

    void Vider() { FListe.clear(); }
    // Raises EListError on a duplicate column in an unsorted list.
    void AssocierChamp(const QString& AColonne, TChampImportExport* AChamp);
    bool EstAssocie(const TChampImportExport* AChamp) const { return IndiceChamp(AChamp) >= 0; }
    bool ConcerneChamp(const TChampImportExport* AChamp) const;
    bool RequiertChamp(const TChampImportExport* AChamp) const;
    bool ChampEstManquant(const TChampImportExport* AChamp) const;
    // One text property per column, in list order: the column's name (escaped so that any
    // character reads back) and the field's name or empty text.
    void Sauvegarder(TProprietes& AProprietes) const;

    // A column name as a property key and back: "." would nest and "%" escapes.
    static QString CleDeColonne(const QString& AColonne);
    static QString ColonneDeCle(const QString& ACle);

protected:
    explicit TCorrespondanceImportExport(bool ATriee) : FTriee(ATriee) {}
    // The position of a column; false with the insertion place when absent.
    bool Chercher(const QString& AColonne, int32_t& APosition) const;
    int32_t IndiceChamp(const TChampImportExport* AChamp) const;

    std::vector<TypeLigne> FListe;
    bool FTriee;
    mutable size_t FIndiceSuivant = 0;   // a guess, checked before use
};

class TCorrespondanceImport : public TCorrespondanceImportExport
{
    VW_CLASS(TCorrespondanceImport, TCorrespondanceImportExport)
public:
    explicit TCorrespondanceImport(bool AAutoCorrection) : inherited(true), FAutoCorrection(AAutoCorrection) {}

    bool AutoCorrection() const { return FAutoCorrection; }
    void SetAutoCorrection(bool AValeur) { FAutoCorrection = AValeur; }

    void Associer(const QString& AColonne, TChampImportExport* AChamp);
    // Enters columns without a field in one sort (the columns of a source), those already
    // there kept as they are.
    void AjouterColonnesSansChamp(const QStringList& AColonnes);
    TChampImportExport* GetAssocie(const QString& AColonne) const;
    QString GetChampSource(int32_t APosition) const;
    TChampImportExport* GetAssocie(int32_t APosition) const;
    int32_t NbChampsSources() const { return int32_t(FListe.size()); }
    int32_t NbChampsAssocies() const;
    QString ChampSourceOf(const TChampImportExport* AChamp) const;
    QStringList ChampsSourceOf(const TChampImportExport* AChamp) const;
    // True when the column has a field, which then takes the value.
    bool NotifierDonneeImport(const QString& AColonne, TOptionsFormatImportExport* AFormat, QString AValeur);
    // The same for the column at APosition (a source walking the columns in order: no search by name).
    bool NotifierDonneeImport(int32_t APosition, TOptionsFormatImportExport* AFormat, QString AValeur);

private:
    bool Notifier(TChampImportExport* AChamp, const QString& AColonne, TOptionsFormatImportExport* AFormat, QString AValeur);

    bool FAutoCorrection;
};

class TCorrespondanceExport : public TCorrespondanceImportExport
{
    VW_CLASS(TCorrespondanceExport, TCorrespondanceImportExport)
public:
    explicit TCorrespondanceExport(const QString& ANomRacine) : inherited(false), FNomRacine(ANomRacine) {}
    const QString& NomRacine() const { return FNomRacine; }
    void AjouterChampAExporter(TChampImportExport* AChamp);
    void SupprimerChampAExporter(TChampImportExport* AChamp);

private:
    QString FNomRacine;
    int32_t FIdxSousChamp = 0;
};

// An abstract source of tuples.
class TSourceImport : public TObject
{
    VW_CLASS(TSourceImport, TObject)
public:
    explicit TSourceImport(TOptionsFormatImportExport* AOptionsFormat);
    ~TSourceImport() override;

    virtual void InitialiserSource() = 0;
    virtual bool ProchainTupleImport() = 0;
    virtual void ImporterTuple(TCorrespondanceImport* ACorrespondance) = 0;
    virtual void FinaliserSource() {}
    // Creates the correspondence when the variable is empty, else empties it, and enters every
    // source column with no field.
    virtual void InitialiserCorrespondance(std::unique_ptr<TCorrespondanceImport>& ACorrespondance) = 0;
    virtual TOptionsFormatImportExport* GetOptionsFormat() const { return FOptionsFormat; }
    virtual QString GetChampSource(int32_t APosition) const;
    virtual int32_t GetNbChampsSources() const { return int32_t(FChampSource.size()); }
    virtual void GetEntreeCourante(QStringList& AListe) = 0;
    virtual int32_t GetNumeroEntreeCourante() const = 0;

    const QStringList& ChampsSource() const { return FChampSource; }
    IProgression* Progression() const;
    void SetProgression(IProgression* AProgression);

protected:
    RefPtr<IProgression> FProgression;
    TOptionsFormatImportExport* FOptionsFormat;   // the caller's
    QStringList FChampSource;
};

// An export target: the system has none.
class TCibleExport : public TObject
{
    VW_CLASS(TCibleExport, TObject)
};

// The field model of one table.
class TImportExport : public TObject
{
    VW_CLASS(TImportExport, TObject)
public:
    using TypeServices = QHash<TGUID, RefPtr<IInterface>>;

    TImportExport(TBaseXiAvecSession* ABase, const TypeContexteImportExport& AContexte);
    TImportExport(TBaseXiAvecSession* ABase, const TypeContexteImportExport& AContexte, const TypeServices& AServices);
    ~TImportExport() override;
    // SurCreation, then DeclarerChamps (NewObject runs it).
    void AfterConstruction() override;

    virtual void DeclarerChamps() = 0;
    virtual void SurCreation() {}
    virtual bool ValiderCorrespondance(TCorrespondanceImport* ACorrespondance, const TypeHandlerImportExport& AHandler);
    virtual void ChargerCorrespondance(TCorrespondanceImport* ACorrespondance, const TProprietes& AProprietes);
    virtual QString GetNomRefChampDupliqueDeNomRef(const QString& ANom, uint32_t ANumero) const;

    bool AvecOrdreDesChampsIndifferent() const { return FAvecOrdreDesChampsIndifferent; }
    const TypeContexteImportExport& ContexteImportExport() const { return FContexte; }
    // A service handed in by the creator, nil when absent.
    IInterface* Service(const TGUID& AIid) const;

    int32_t AjouterChamp(TChampImportExport* AChamp);
    int32_t GetNbChamps() const { return int32_t(FChamps.size()); }
    TChampImportExport* GetChamp(int32_t APosition) const { return FChamps[size_t(APosition)]; }
    TChampImportExport* GetChampParNomRef(const QString& ANom) const;
    QString GetNomRefChampParPath(const QString& APath) const;
    QString GetPathChampParNomRef(const QString& ANom) const;
    TChampImportExport* DupliqueEtDeclareChampParNomRef(const QString& ANom);
    void InitialiserChamps();

protected:
    TChampImportExport* ChercherChampParPath(const QString& APath) const;
    void DupliquerChampsSauvegardes(const TProprietes& ADuplique);

    TBaseXiAvecSession* FBase;
    TypeContexteImportExport FContexte;
    TListeChampsImportExport FChamps;
    bool FAvecOrdreDesChampsIndifferent = true;
    TypeServices FHashMapInterfaces;
};

class TImport : public TImportExport
{
    VW_CLASS(TImport, TImportExport)
public:
    using inherited::inherited;

    virtual void DebuterTuple(int32_t ANumeroTuple, TSourceImport* ASource, TCorrespondanceImport* ACorrespondance);
    virtual void TerminerTuple(int32_t ANumeroTuple, int32_t ANbTuplesValides);
    virtual void ValiderEtTransfererImport(const TypeHandlerImportExport& AHandler, TCorrespondanceImport* ACorrespondance) = 0;
    virtual void InitialiserImport(TCorrespondanceImport* ACorrespondance) = 0;
    virtual void FinaliserImport() {}
    virtual bool ValiderTuple(int32_t ANumeroTuple, TCorrespondanceImport* ACorrespondance,
                              const TypeHandlerImportExport& AHandler);
    virtual void PreparerImport(TSourceImport*) {}

    // The number of valid tuples.
    int32_t LancerImport(TSourceImport* ASource, TCorrespondanceImport* ACorrespondance,
                         const TypeHandlerImportExport& AHandler);
    bool ValiderChampsObligatoires(const TypeHandlerImportExport& AHandler, int32_t ANumeroTuple);
    TChampImport* GetChampParPath(const QString& APath) const;
    // The texts differ once trimmed, compared under the user's locale without regard to case.
    static bool ChainesImportDifferentes(const QString& AImporte, const QString& AStocke);

    bool EnSimulation() const { return FEnSimulation; }
    void SetEnSimulation(bool AValeur) { FEnSimulation = AValeur; }
    int32_t NbLigneIgnoree() const { return FNbLigneIgnoree; }
    void SetNbLigneIgnoree(int32_t AValeur) { FNbLigneIgnoree = AValeur; }
    int32_t NbLignesErreurs() const { return FNbLignesErreurs; }
    void SetNbLignesErreurs(int32_t AValeur) { FNbLignesErreurs = AValeur; }
    int32_t NbLigneImportee() const { return FNbLigneImportee; }
    int32_t NbLignesEnEchec() const { return FNbLignesEnEchec; }
    TBaseXiAvecSession* BaseXi() const { return FBase; }

protected:
    bool FEnSimulation = false;
    int32_t FNbLigneIgnoree = 0;
    int32_t FNbLigneImportee = 0;
    int32_t FNbLignesEnEchec = 0;
    int32_t FNbLignesErreurs = 0;
};

class TExport : public TImportExport
{
    VW_CLASS(TExport, TImportExport)
public:
    using inherited::inherited;
    // Paths a view leaves out when it selects every field.
    virtual QStringList ChampsANePasSelectionnerAutomatiquement() const { return {}; }
    int32_t NombreTuple() const { return FNombreTuple; }
    void SetNombreTuple(int32_t AValeur) { FNombreTuple = AValeur; }

protected:
    int32_t FCptData = 0;
    RefPtr<IProgression> FProgression;
    int32_t FNombreTuple = -1;   // -1: all, 10 for a preview
};

// Delimited text as the sources and the list fields read it: only ASeparateur separates; a value
// that begins with a double quote runs to the closing quote ("" inside standing for one), the
// quotes removed, and what follows up to the separator is kept; a separator at the end adds an
// empty value; an empty text gives none. AValeurs is cleared first.
void DecouperTexteDelimite(QStringView ATexte, QChar ASeparateur, QStringList& AValeurs);
// The same with the storage of the values kept in ABloc between calls: reused when the values of
// the last call are all gone, so that a reader of many lines allocates for none of them.
void DecouperTexteDelimite(QStringView ATexte, QChar ASeparateur, QStringList& AValeurs, QString& ABloc);
// The values joined by the separator, quoted where one holds the separator or a double quote.
QString JoindreTexteDelimite(const QStringList& AValeurs, QChar ASeparateur);
// Removes the characters of code 32 or less at both ends.
QString TrimImport(const QString& ATexte);
