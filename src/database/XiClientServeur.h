#pragma once
// Client-server tables: record tables whose articles may carry a stable identifier in a Cardinal
// field named "Ident", whose Cardinal fields may be declared as references to articles of other
// tables (simple, or by kind: a one-byte enumeration field chooses the destination table), and
// whose changes can be handed to a delegate. Creations and modifications check references,
// an identifier never changes, and a still-referenced article cannot be deleted. Enciphered
// string fields are compared deciphered, with the ciphers of the table's base.
#include "database/IndexXi.h"
#include "security/TypeChaineChiffree.h"
#include <QHash>
#include <functional>
#include <span>
#include <vector>

class TXiClientServeur_;

// Carries the changes of a table out elsewhere (the persisted base) and returns their result.
struct IDelegueModifications : virtual IInterface
{
    VW_INTERFACE(IDelegueModifications, "{6B2F4C1D-8E3A-4D57-9B60-2C7E1A5F8D34}")
    virtual uint32_t Creation(const void* AValeurs) = 0;
    virtual bool Modification(uint32_t ANumero, const void* AValeurs) = 0;
    // The same for a record its caller gives up: the article may take its values rather than a
    // copy of them (the record is then left empty; whole when the change is refused).
    virtual bool ModificationEnDeplacant(uint32_t ANumero, void* AValeurs) { return Modification(ANumero, AValeurs); }
    virtual void Suppression(std::span<const uint32_t> ANumeros) = 0;
};

struct IXiClientServeur : virtual IInterface
{
    VW_INTERFACE(IXiClientServeur, "{A3D95E27-41C6-4F08-8B1E-57C2D0F9E612}")
    virtual void GetDelegueModifications(RefPtr<IDelegueModifications>& ADelegue) = 0;
    virtual void SetDelegueModifications(IDelegueModifications* ADelegue) = 0;
};

// The record table behind an object (display tables answer it).
struct IGetCustomXi : virtual IInterface
{
    VW_INTERFACE(IGetCustomXi, "{E18C7A40-2B95-4C3D-A6F1-9D04B7E25C83}")
    virtual TCustomXi* GetCustomXi() = 0;
};

// For each kind enumeration, the tables indexed by its values (filled by the base).
class TAssocParGenreValeurEtTable
{
public:
    QHash<const TTypeInfo*, std::vector<TXiClientServeur_*>> FAssoc;

    void Associer(const TTypeInfo* AGenre, std::vector<TXiClientServeur_*> ATables) { FAssoc.insert(AGenre, std::move(ATables)); }
};

// Accepts a destination of another class for a reference being rewritten (imports, conversions).
using TAccepterClasseCible = std::function<bool(TClass ACourante, TClass AProposee)>;
// Gives the new value of a reference: destination, current value (a number), whether the field
// holds identifiers, whether 0 is allowed, and the acceptance of another destination class.
using TCallbackTransformation = std::function<uint32_t(TXiClientServeur_* ADestination, uint32_t AValeur, bool AParIdent,
                                                       bool ANullAutorise, const TAccepterClasseCible& AAccepter)>;

// A Cardinal field of the owning table that names an article of a destination table.
class TReferencement : public TObject
{
    VW_CLASS(TReferencement, TObject)
public:
    TReferencement(TXiClientServeur_* ATable, TInfoChamp* AChamp) : FChamp(AChamp), FTable(ATable) {}

    virtual bool EstValide(const void* ARecord, bool ASansValeursInterdites) = 0;
    virtual TXiClientServeur_* TableDestination(const void* ARecord) = 0;
    // The referenced number (a reference by identifier is translated by the destination).
    virtual uint32_t ValeurReference(const void* ARecord) = 0;
    virtual void TransformerValeur(void* ARecord, const TCallbackTransformation& ACallback) = 0;
    virtual bool AccepterClasseCible(TClass ACourante, TClass AProposee) = 0;
    virtual bool EstAutoReference() = 0;
    // Makes the destination table(s) list this reference as incoming.
    virtual void Enregistrer() = 0;
    virtual bool MemeReference(const void* ARecord1, const void* ARecord2) = 0;
    virtual std::vector<TXiClientServeur_*> TablesDestination() = 0;
    // The articles of the owning table that reference ANumero of ADestination; AIgnorerAuto
    // leaves out an article that references itself.
    virtual void ListeNumerosReferencant(std::vector<uint32_t>& ANumeros, TXiClientServeur_* ADestination, uint32_t ANumero,
                                         bool AIgnorerAuto) = 0;
    virtual QString DescriptionCible() = 0;

    virtual QString ToString() const = 0;
    QString ToStringAvecNumeros(std::span<const uint32_t> ANumeros) const;

    TInfoChamp* Champ() const { return FChamp; }
    TXiClientServeur_* Table() const { return FTable; }

protected:
    TInfoChamp* FChamp;
    TXiClientServeur_* FTable;
};

class TImplReferencement : public TReferencement
{
    VW_CLASS(TImplReferencement, TReferencement)
public:
    TImplReferencement(TXiClientServeur_* ATable, TInfoChamp* AChamp, bool ANullAutorise, bool AParIdent);

    bool EstValide(const void* ARecord, bool ASansValeursInterdites) override;
    uint32_t ValeurReference(const void* ARecord) override;
    void TransformerValeur(void* ARecord, const TCallbackTransformation& ACallback) override;
    bool AccepterClasseCible(TClass ACourante, TClass AProposee) override { return ACourante == AProposee; }
    void ListeNumerosReferencant(std::vector<uint32_t>& ANumeros, TXiClientServeur_* ADestination, uint32_t ANumero,
                                 bool AIgnorerAuto) override;
    QString ToString() const override;

    bool FNullAutorise;
    bool FParIdent;
    TIndexComparaison_* FIndexRecherche_ = nullptr;   // a hook of the owning table
    int32_t FNbChamps = 1;

protected:
    uint32_t Valeur(const void* ARecord) const { return FChamp->GetCardinal(ARecord); }
    // The key record of a search: the value, and for a reference by kind the kind byte.
    virtual bool PreparerCles(TXiClientServeur_* ADestination, std::vector<uint8_t>& AGenres) const = 0;
    virtual void EcrireGenre(void*, uint8_t) const {}
};

class TReferencementSimple : public TImplReferencement
{
    VW_CLASS(TReferencementSimple, TImplReferencement)
public:
    TReferencementSimple(TXiClientServeur_* ATable, TInfoChamp* AChamp, TXiClientServeur_* ADestination, bool ANullAutorise);

    TXiClientServeur_* TableDestination(const void*) override { return FTableDest; }
    bool EstAutoReference() override;
    void Enregistrer() override;
    bool MemeReference(const void* ARecord1, const void* ARecord2) override;
    std::vector<TXiClientServeur_*> TablesDestination() override { return {FTableDest}; }
    QString DescriptionCible() override;

    TXiClientServeur_* FTableDest;

protected:
    bool PreparerCles(TXiClientServeur_* ADestination, std::vector<uint8_t>& AGenres) const override;
};

class TReferencementParGenre : public TImplReferencement
{
    VW_CLASS(TReferencementParGenre, TImplReferencement)
public:
    TReferencementParGenre(TXiClientServeur_* ATable, const TTypeInfo* AGenre, TInfoChamp* AChamp, TInfoChamp* AChampGenre,
                           bool ANullAutorise, bool AParIdent, std::vector<TXiClientServeur_*> ATables);

    TXiClientServeur_* TableDestination(const void* ARecord) override;
    void TransformerValeur(void* ARecord, const TCallbackTransformation& ACallback) override;
    // True when another kind's table has the proposed class; that kind is kept for the rewrite.
    bool AccepterClasseCible(TClass ACourante, TClass AProposee) override;
    bool EstAutoReference() override;
    void Enregistrer() override;
    bool MemeReference(const void* ARecord1, const void* ARecord2) override;
    std::vector<TXiClientServeur_*> TablesDestination() override { return FTables; }
    QString DescriptionCible() override;

    int32_t FMaxValGenre;
    uint8_t FGenreCibleTransfo = 0;
    bool FAvecTransfo = false;
    TInfoChamp* FChampGenre;
    const TTypeInfo* FTypeInfoChampGenre;
    std::vector<TXiClientServeur_*> FTables;

protected:
    bool PreparerCles(TXiClientServeur_* ADestination, std::vector<uint8_t>& AGenres) const override;
    void EcrireGenre(void* ARecord, uint8_t AGenre) const override;

private:
    uint8_t Genre(const void* ARecord) const { return static_cast<const uint8_t*>(ARecord)[FChampGenre->FOffset]; }
};

using TReferencements = std::vector<TReferencement*>;

VW_EXCEPTION_CLASS(EOperationImpossibleCS, Exception);

class EExceptionReferencementInvalide : public EOperationImpossibleCS
{
public:
    explicit EExceptionReferencementInvalide(TReferencements AReferencements);
    const char* ClassName() const override { return "EExceptionReferencementInvalide"; }
    TReferencements FReferencements;
};

class EExceptionReferencementArticleSurSuppression : public EOperationImpossibleCS
{
public:
    EExceptionReferencementArticleSurSuppression(TXiClientServeur_* ATable, uint32_t ANumero, const TReferencements& AEntrantes);
    const char* ClassName() const override { return "EExceptionReferencementArticleSurSuppression"; }
    TReferencements FReferencements;   // filled under the debug setting only
    TXiClientServeur_* FTable;
    uint32_t FNumeroArticle;
};

class EExceptionModificationIdent : public Exception
{
public:
    EExceptionModificationIdent();
    const char* ClassName() const override { return "EExceptionModificationIdent"; }
};

class EExceptionModificationImpossible : public EOperationImpossibleCS
{
public:
    EExceptionModificationImpossible();
    const char* ClassName() const override { return "EExceptionModificationImpossible"; }
};

class EExceptionCreationImpossible : public EOperationImpossibleCS
{
public:
    explicit EExceptionCreationImpossible(const TXiClientServeur_* ATable);
    const char* ClassName() const override { return "EExceptionCreationImpossible"; }

protected:
    EExceptionCreationImpossible(const QString& AMessage) : EOperationImpossibleCS(AMessage) {}
};

// The identifier counter has no value left below the local range: the creation is refused
// rather than giving an identifier that would never be saved or that wraps to "none".
class EExceptionIdentsEpuises : public EExceptionCreationImpossible
{
public:
    explicit EExceptionIdentsEpuises(const TXiClientServeur_* ATable);
    const char* ClassName() const override { return "EExceptionIdentsEpuises"; }
};

// Compares enciphered strings of a table deciphered with its base's cipher of one sensitivity.
// For normal data the deciphered texts are kept by enciphered value, so that sorting or
// indexing many values deciphers each once; sensitive texts are never kept.
class TComparateurChaineChiffreeXi : public TAvecInterfaces<TObjetInterfacable, IComparateurNonType>,
                                     public TComparateurChaineChiffree_
{
    VW_CLASS(TComparateurChaineChiffreeXi, TObjetInterfacable)
public:
    TComparateurChaineChiffreeXi(TXiClientServeur_* AXi, TypeSensibiliteDonnees ASensibilite)
        : inherited(true), FXi(AXi), FSensibiliteDonnees(ASensibilite)
    {
    }

    RefPtr<IChiffreur> GetChiffreur() const override;
    int32_t ComparerValeurs(const void* A, const void* B) override;
    int32_t Compare(const TypeChaineChiffree& A, const TypeChaineChiffree& B) const override;

    // On by default for normal data.
    void SetGarderClairs(bool AValeur);
    void OublierClairs() const;

    TXiClientServeur_* FXi;
    TypeSensibiliteDonnees FSensibiliteDonnees;

private:
    QString Clair(const QByteArray& AValeur, IChiffreur* AChiffreur) const;
    int32_t ComparerOctets(const QByteArray& A, const QByteArray& B) const;

    // By the address of an enciphered array, which the entry keeps alive: an address cannot be
    // reused for other bytes while its text is kept.
    struct TClairGarde
    {
        QByteArray Octets;
        QString Clair;
    };
    bool FGarderClairs = true;
    mutable QHash<const char*, TClairGarde> FClairs;
    mutable RefPtr<IChiffreur> FChiffreurClairs;   // the cipher the kept texts came from
};

// The state a transaction level keeps; a table with state of its own derives it.
struct TEtatXiClientServeur : TEtatXi
{
    uint32_t CompteurIdent = 0;
};

class TXiClientServeur_ : public TAvecInterfaces<TCustomXi, IXiClientServeur>
{
    VW_CLASS(TXiClientServeur_, TCustomXi)
public:
    explicit TXiClientServeur_(const TDescriptionArticleXi& AClasseArticle);
    ~TXiClientServeur_() override;
    // The identifier index is made here, once the most derived class answers ModeIndexIdent.
    void AfterConstruction() override;

    // Identifiers above this are local: never given out, never saved.
    static constexpr uint32_t LimiteIdentsLocaux = 4294767295u;

    // TCustomXi
    std::unique_ptr<TEtatXi> NouvelEtat() const override;
    void CopierEtatVers(TEtatXi& AEtat) const override;
    void CopierEtatDepuis(const TEtatXi& AEtat) override;
    // Refuses every change of a reference field or of the identifier.
    bool Modifier(uint32_t ANumero, const void* AValeurs) override;
    bool ModifierChampSimple(uint32_t ANumero, const TInfoChamp* AChamp, const void* AValeur) override
    {
        return ModifierChampParCopie(ANumero, AChamp, AValeur);
    }
    bool AccepteModificationsChampEnPlace() const override { return false; }
    bool VerifierValeurs(const void* ARecord, const QList<TInfoChamp*>& AChamps, int32_t AHigh, int32_t ANb) override;

    virtual void DeclarerReferences() {}
    virtual TIndexComparaison_* CreerIndexIdent(bool AUnique);
    // 0 no identifier index, 1 unique, 2 non-unique.
    virtual int32_t ModeIndexIdent() { return 1; }
    virtual void SetBaseXi(TObject* ABase) { FBaseXi = ABase; }

    // The changes the rest of the program makes.
    uint32_t CreerAvecControle(void* AValeurs);
    bool ModifierAvecControle(uint32_t ANumero, const void* AValeurs);
    // The same for a record the caller gives up (see IDelegueModifications::ModificationEnDeplacant).
    bool ModifierAvecControleEnDeplacant(uint32_t ANumero, void* AValeurs);
    void SupprimerAvecControle(std::span<const uint32_t> ANumeros);

    // Options: bit 0 accepts a changed reference that is valid, bit 1 skips the identifier check.
    bool ModifierSiCoherent(uint32_t ANumero, const void* AValeurs, uint32_t AOptions);
    // The same, the article taking the values of the record the caller gives up (left whole when
    // refused).
    bool ModifierSiCoherentEnDeplacant(uint32_t ANumero, void* AValeurs, uint32_t AOptions);
    bool ControleModification(uint32_t ANumero, const void* AValeurs, uint32_t AOptions);
    // Raises EExceptionReferencementArticleSurSuppression when an article of the list is still
    // referenced by an article that stays.
    void ControleSuppression(std::span<const uint32_t> ANumeros);

    // Identifiers.
    uint32_t GetIdentDe(const void* ARecord) const;
    void SetIdentDe(void* ARecord, uint32_t AIdent) const;
    // Raises EExceptionIdentsEpuises when the counter has no value left below the local range.
    uint32_t NouvelIdent();
    void SetCompteurIdent(uint32_t AValeur) { FCompteurIdent = AValeur; }
    uint32_t CompteurIdent() const { return FCompteurIdent; }
    uint32_t NumeroDeIdent(uint32_t AIdent);
    uint32_t IdentDeNumero(uint32_t ANumero) const;
    uint32_t NumeroDeIdentExistant(uint32_t AIdent);
    uint32_t IdentDeNumeroExistant(uint32_t ANumero) const;
    TArray<uint32_t> NumerosParIdent();
    static bool EstIdentLocal(uint32_t AIdent) { return AIdent > LimiteIdentsLocaux; }
    TIndexComparaison_* IndexIdent() const { return FIndexIdent; }

    // References.
    void DeclarerReferencesSimples(const QStringList& AChamps, TXiClientServeur_* ADestination, bool ANullAutorise);
    void DeclarerReferencesParGenre(const TTypeInfo* AGenre, bool AParIdent, const QStringList& AChamps,
                                    const QString& AChampGenre, bool ANullAutorise);
    void DeclarerReference(TReferencement* AReference);
    void AjouterReferenceEntrante(TReferencement* AReference);
    TIndexComparaison_* TrouverOuCreerIndex(const QList<TInfoChamp*>& AChamps, int32_t AHigh);
    TReferencements ReferencesInvalides(const void* AValeurs);
    bool EstReference(uint32_t ANumero);
    int32_t NombreReferences(uint32_t ANumero);
    const TReferencements& References() const { return FReferences; }
    const TReferencements& ReferencesEntrantes() const { return FReferencesEntrantes; }

    // Ciphers.
    void SetFournisseurChiffreurs(IFournisseurChiffreurs* AFournisseur) { FFournisseurChiffreurs = AFournisseur; }
    IFournisseurChiffreurs* GetFournisseurChiffreurs() const { return FFournisseurChiffreurs.Get(); }
    TypeChaineChiffree ChiffrerChaine(const QString& ATexte);
    TypeChaineChiffreeSensible ChiffrerChaineSensible(const QString& ATexte);
    QString DechiffrerChaineSensible(const TypeChaineChiffreeSensible& AValeur);
    TComparateurChaineChiffreeXi* ComparateurChiffre(TypeSensibiliteDonnees ASensibilite) const;

    void SetAssociations(TAssocParGenreValeurEtTable* AAssociations) { FAssociations = AAssociations; }
    TClass ClasseTable() const { return ClassType(); }
    QString ToString() const { return ClassName(); }

    // IXiClientServeur
    void GetDelegueModifications(RefPtr<IDelegueModifications>& ADelegue) override { ADelegue = FDelegue; }
    void SetDelegueModifications(IDelegueModifications* ADelegue) override { FDelegue = ADelegue; }

private:
    // Raises "Chiffreur non assigné" before the base gave one.
    IFournisseurChiffreurs* Fournisseur() const;
    // The checks of ModifierAvecControle before the change: the article, its references, its identifier.
    void ControlerAvantModification(uint32_t ANumero, const void* AValeurs);

    int32_t FOffsetIdent = -1;
    uint32_t FCompteurIdent = 0;
    TIndexComparaison_* FIndexIdent = nullptr;
    TAssocParGenreValeurEtTable* FAssociations = nullptr;
    TReferencements FReferences;           // owned
    TReferencements FReferencesEntrantes;  // not owned
    TObject* FBaseXi = nullptr;
    RefPtr<IFournisseurChiffreurs> FFournisseurChiffreurs;
    RefPtr<IDelegueModifications> FDelegue;
    TInfoChamp* FChampIdent = nullptr;
    RefPtr<TComparateurChaineChiffreeXi> FComparateurs[2];
};
