#pragma once
// The import that counts, per kind of data, what a run created and modified, and turns the
// counts and the line counters into the French text shown when a run ends.
#include "baseutilisateurs/import/ImportExport.h"
#include "core/ResourceString.h"
#include <QStringList>
#include <optional>
#include <vector>

// The wording of one entity; the modification texts may be absent.
struct TypeMessageRapportImport
{
    QString Entite;   // compared exactly
    TResourceString Cree;
    TResourceString Crees;   // one %d
    std::optional<TResourceString> Modif;
    std::optional<TResourceString> Modifs;
};

// The observer of a run.
struct IImportObservateur : virtual IInterface
{
    VW_INTERFACE(IImportObservateur, "{4E2B7C19-8A53-4F06-B1D4-6C90E3A7F215}")
    virtual void DebutImport() = 0;
    // AValeurs: the tuple's raw values as one comma-delimited text.
    virtual void TupleLu(int32_t ANumeroTuple, const QString& AValeurs) = 0;
    virtual void TupleTraite(int32_t ANumeroTuple, bool AValide) = 0;
    virtual void FinImport() = 0;
};

class TEntitePourRapport : public TObject
{
    VW_CLASS(TEntitePourRapport, TObject)
public:
    explicit TEntitePourRapport(bool AEstEntitePrincipale) : FEstEntitePrincipale(AEstEntitePrincipale) {}
    bool FEstEntitePrincipale;
    int32_t FNbCreation = 0;
    int32_t FNbModification = 0;
};

class TImportAvecRapport : public TImport
{
    VW_CLASS(TImportAvecRapport, TImport)
public:
    using inherited::inherited;
    ~TImportAvecRapport() override;

    // Paragraphs a concrete import may add to the report.
    virtual QString GetTexteFinRapport() const { return {}; }
    virtual QString GetTexteSuiteEntites() const { return {}; }

    void InitialiserTexteRapport(const std::vector<TypeMessageRapportImport>& AMessages) { FListeMessageRapportImport = AMessages; }
    void InitialiserImport(TCorrespondanceImport* ACorrespondance) override;
    void AjouterCreationEntite(const QString& AEntite, bool AEstPrincipale, int32_t AIncrement);
    void AjouterModificationEntite(const QString& AEntite, bool AEstPrincipale, int32_t AIncrement);
    QString RecupererRapportFinal() const;
    void DebuterTuple(int32_t ANumeroTuple, TSourceImport* ASource, TCorrespondanceImport* ACorrespondance) override;
    void TerminerTuple(int32_t ANumeroTuple, int32_t ANbTuplesValides) override;
    void FinaliserImport() override;

    TypeCodeValidationImportExport CodeErreur() const { return FCodeErreur; }
    void SetCodeErreur(TypeCodeValidationImportExport AValeur) { FCodeErreur = AValeur; }
    IImportObservateur* ImportObserveur() const { return FImportObserveur.Get(); }
    void SetImportObserveur(IImportObservateur* AObservateur) { FImportObserveur = AObservateur; }

private:
    TEntitePourRapport* Entite(const QString& AEntite, bool AEstPrincipale);
    QString TexteEntite(const QString& AEntite, int32_t ANombre, bool ACreation) const;

    std::vector<TypeMessageRapportImport> FListeMessageRapportImport;
    // one line per entity, in the order first counted; names found again without regard to case
    std::vector<std::pair<QString, std::unique_ptr<TEntitePourRapport>>> FRapportFinal;
    TypeCodeValidationImportExport FCodeErreur = -1;
    RefPtr<IImportObservateur> FImportObserveur;
    int32_t FNBTuplesValides = 0;
};
