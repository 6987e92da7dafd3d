#pragma once
// TCustomXi: the in-memory record table. Articles are records of one type numbered from the
// numbering base + 1, 0 meaning no article, the lowest free number reused first. Every change
// goes through the table, which asks its hooks (the indexes) before and after it, keeps a last
// result code and takes part in nested lazy transactions.
#include "core/Exception.h"
#include "core/ObjetInterfacable.h"
#include "core/containers/AllocateurParBloc.h"
#include "core/containers/Array.h"
#include "core/containers/Collection_Transactionnelle.h"
#include "serialisation/types/InfosChamps.h"
#include "database/ArticleXi.h"
#include <cstddef>
#include <memory>
#include <span>
#include <vector>

class TCustomXi;
class TIndexCreation_;
class TInfosTransaction;
class TFiltreChampBool;
struct TModeIndex;
struct ISerialisateurParametre;

// Last result codes of a change.
namespace ResultatXi {
constexpr int32_t Cree = 1;
constexpr int32_t ModifieOuSupprime = 0;
constexpr int32_t CreationRefusee = -2;
constexpr int32_t SuppressionInexistant = -3;
constexpr int32_t ModificationInexistant = -4;
constexpr int32_t ModificationRefusee = -5;
constexpr int32_t SuppressionRefusee = -6;
} // namespace ResultatXi

// Read modes of GetArticle.
namespace LectureXi {
constexpr int32_t NilSiAbsent = 0;
constexpr int32_t ExceptionSiAbsent = 1;
constexpr int32_t ModeleSiAbsent = 2;
constexpr int32_t ModeleSiAbsentCopie = 3;
} // namespace LectureXi

class EExceptionArticleInexistant : public Exception
{
public:
    EExceptionArticleInexistant(const TCustomXi* ATable, uint32_t ANumero);
    const char* ClassName() const override { return "EExceptionArticleInexistant"; }
    const TCustomXi* Table() const { return FTable; }
    uint32_t Numero() const { return FNumero; }

private:
    const TCustomXi* FTable;
    uint32_t FNumero;
};

// Told of every change of its table; values are pointers to records of the article type.
class THookXi : public TObjetInterfacable
{
    VW_CLASS(THookXi, TObjetInterfacable)
public:
    explicit THookXi(TCustomXi* ATable) : inherited(false), FTable(ATable) {}

    virtual bool AvantCreation(uint32_t ANumero, const void* ANouvellesValeurs);
    virtual void ApresCreation(uint32_t ANumero);
    virtual bool AvantModification(uint32_t ANumero, const void* AAnciennesValeurs, const void* ANouvellesValeurs);
    virtual void ApresModification(uint32_t ANumero);
    virtual bool AvantSuppression(std::span<const uint32_t> ANumeros);
    // Before the slots are freed, then after.
    virtual void Suppression(std::span<const uint32_t> ANumeros);
    virtual void ApresSuppression(std::span<const uint32_t> ANumeros);
    virtual void Vider();
    // The hook's saved state when a transaction level starts (owned by the level, may be nil),
    // given back to Rollback or Commit when the level ends.
    virtual TObject* Cloner() = 0;
    virtual void Rollback(TObject* AEtat) = 0;
    virtual void Commit(TObject* AEtat) = 0;
    // Alters a record so that its key becomes unused in the index.
    virtual bool DedoublonnerCle(void* ARecord);
    // A rewrite in place of one plain field of many articles outside any level (a recomputed
    // rank): True when the hook takes it whole, told once the values are written by
    // ApresModificationsChamp; False (the default) has each article go through
    // AvantModification and ApresModification.
    virtual bool AccepteModificationsChamp(const TInfoChamp*) { return false; }
    virtual void ApresModificationsChamp(const TInfoChamp*, std::span<const uint32_t>) {}

    TCustomXi* Table() const { return FTable; }
    // A comparison index (TIndexComparaison_, its creation hooks final there): TCustomXi's
    // creation calls them without the virtual call.
    bool EstIndexComparaison() const { return FIndexComparaison; }

protected:
    TCustomXi* FTable;
    bool FIndexComparaison = false;
};

// The slots of a table: position i holds the article of number base + 1 + i, or nil.
class TListeArticlesXi : public TCollection_Transactionnelle<TArticleXi_*>
{
public:
    TArticleXi_* Item(int32_t APos) const { return FItems[APos]; }
    void Ajouter(TArticleXi_* AArticle)
    {
        // every created article but the first of a growth: no call, nothing to journal
        if (FCount < FCapacity && !FJournal) {
            FItems[FCount++] = AArticle;
            return;
        }
        Insert(FCount, AArticle);
    }
    void Remplacer(int32_t APos, TArticleXi_* AArticle);
    // Stores the new pointer, returns the previous one.
    TArticleXi_* Echanger(int32_t APos, TArticleXi_* AArticle);
    bool RemoveValue(TArticleXi_* AValeur) override;
};

// What a started transaction level restores: the table's state before the level.
struct TEtatXi
{
    virtual ~TEtatXi() = default;

    TInfosTransaction* InfosTransaction = nullptr;   // the enclosing level
    int32_t NbArticles = 0;
    uint32_t Base = 0;
    int32_t NbTransEnAttente = 0;
    std::vector<TObject*> EtatsHooks;                // what each hook's Cloner gave, owned
};

// The records of one started level: the articles it created, modified (with a backup copy of
// their former values) or deleted (kept alive for a rollback).
class TInfosTransaction
{
public:
    explicit TInfosTransaction(std::unique_ptr<TEtatXi> AClone);

    // Stamps relative to the level: base + 1 created here, base + 2 modified here.
    void NoterCreation(TArticleXi_* AArticle);
    void SauverBackup(TArticleXi_* AArticle, TArticleXi_* ABackup);
    bool EstModifieOuCree(const TArticleXi_* AArticle) const
    {
        return AArticle->Tampon == FBaseTampon + 1 || AArticle->Tampon == FBaseTampon + 2;
    }
    bool EstCree(const TArticleXi_* AArticle) const { return AArticle->Tampon == FBaseTampon + 1; }
    void RetirerCree(TArticleXi_* AArticle);

    std::unique_ptr<TEtatXi> Clone;
    int32_t FBaseTampon;
    std::vector<TArticleXi_*> Backups;
    std::vector<TArticleXi_*> Crees;
    std::vector<TArticleXi_*> Supprimes;
};

// The existing numbers in ascending order: MoveNext advances until the current number names an
// article or passes the slot range. Also usable in a range-for.
class TEnumerateurNumerosXi
{
public:
    explicit TEnumerateurNumerosXi(const TCustomXi* ATable);
    bool MoveNext();
    uint32_t Current() const { return FCourant; }

    // Range-for support.
    uint32_t operator*() const { return FCourant; }
    TEnumerateurNumerosXi& operator++()
    {
        if (!MoveNext()) FTable = nullptr;
        return *this;
    }
    bool operator!=(const TEnumerateurNumerosXi& AAutre) const { return FTable != AAutre.FTable; }

private:
    friend class TEnumerableNumerosXi;
    TEnumerateurNumerosXi() = default;
    const TCustomXi* FTable = nullptr;
    uint32_t FCourant = 0;
};

class TEnumerableNumerosXi
{
public:
    explicit TEnumerableNumerosXi(const TCustomXi* ATable) : FTable(ATable) {}
    TEnumerateurNumerosXi GetEnumerator() const { return TEnumerateurNumerosXi(FTable); }
    TEnumerateurNumerosXi begin() const { return ++TEnumerateurNumerosXi(FTable); }
    TEnumerateurNumerosXi end() const { return {}; }

private:
    const TCustomXi* FTable;
};

class TCustomXi : public TObjetInterfacable
{
    VW_CLASS(TCustomXi, TObjetInterfacable)
public:
    explicit TCustomXi(const TDescriptionArticleXi& AClasseArticle);
    ~TCustomXi() override;

    void AjouterHook(THookXi* AHook);
    // The last occurrence; the others keep their order.
    void RetirerHook(THookXi* AHook);
    void LibererHooks();

    // The state a level keeps; a table with state of its own derives TEtatXi and overrides the three.
    virtual std::unique_ptr<TEtatXi> NouvelEtat() const { return std::make_unique<TEtatXi>(); }
    virtual void CopierEtatVers(TEtatXi& AEtat) const;
    virtual void CopierEtatDepuis(const TEtatXi& AEtat);

    virtual void Commit();
    virtual void Rollback();
    // The new number, 0 when a hook refused.
    virtual uint32_t Creer(const void* AValeurs);
    // The creation of TCustomXi::Creer from a record the caller gives up: once created, its values
    // are the article's, taken rather than copied (the record is left empty); refused, it is intact.
    uint32_t CreerEnDeplacant(void* AValeurs);
    virtual bool Modifier(uint32_t ANumero, const void* AValeurs);
    // The change of TCustomXi::Modifier from a record the caller gives up: once written, its
    // values are the article's, taken rather than copied (the record is left empty); refused, it
    // is intact.
    bool ModifierEnDeplacant(uint32_t ANumero, void* AValeurs);
    // Modifier for a change of one plain field (a Cardinal, a Boolean: nothing owned) to the
    // AChamp->FSize bytes at AValeur: the hooks see the old record and a bitwise image of it
    // holding the new value, then the field is written in place, the record never copied. A
    // table whose Modifier checks more overrides it with ModifierChampParCopie.
    virtual bool ModifierChampSimple(uint32_t ANumero, const TInfoChamp* AChamp, const void* AValeur);
    // Whether a plain field may be rewritten in place for hooks that all accept it (see
    // THookXi::AccepteModificationsChamp); a table whose Modifier checks more says no.
    virtual bool AccepteModificationsChampEnPlace() const { return true; }
    // The same change through a copy of the record and Modifier.
    bool ModifierChampParCopie(uint32_t ANumero, const TInfoChamp* AChamp, const void* AValeur);
    virtual void DoValeursParDefaut(void* ARecord);
    virtual bool VerifierValeurs(const void* ARecord, const QList<TInfoChamp*>& AChamps, int32_t AHigh, int32_t ANb);
    // A list naming a number twice deletes it once.
    virtual bool Supprimer(std::span<const uint32_t> ANumeros);
    virtual bool PeutCreer(const void* AValeurs);
    virtual bool PeutModifier(uint32_t ANumero);
    virtual bool PeutSupprimer(uint32_t ANumero);
    virtual TCustomXi* DebuterTransaction();
    virtual void Vider();

    // inline: the lists ask it once per row and parent at every fill
    bool ArticleExiste(uint32_t ANumero) const
    {
        if (ANumero <= FBase || ANumero - FBase > uint32_t(LimiteNumeros())) return false;
        if (FTrous.Count() == 0) return true;
        return FArticles.Item(int32_t(ANumero - FBase - 1)) != nullptr;
    }
    TArticleXi_* GetArticle(uint32_t ANumero, int32_t AModeLecture) const;
    // Asks for the memory of the article of number ANumero (if any) ahead of its use: a change
    // replayed names its article before its record is deciphered.
    void AnnoncerArticle(uint32_t ANumero) const;
    // The same for what the article's values point to, once the article itself has come (a
    // table whose indexes compare values held apart says which).
    void AnnoncerValeursArticle(uint32_t ANumero) const
    {
        if (const TArticleXi_* a = GetArticle(ANumero, LectureXi::NilSiAbsent)) AnnoncerValeurs(a->Valeurs());
    }
    virtual void AnnoncerValeurs(const void* /*ARecord*/) const {}
    // The same for the counted parts of a record (a copy counts a reference in each, a release
    // gives it back): a change of many articles copies, then releases, records far apart one
    // after the other.
    virtual void AnnoncerParties(const void* /*ARecord*/) const {}
    bool LireArticle(uint32_t ANumero, void* ARecord) const;
    static void* ValeursArticle(const TCustomXi* ATable, uint32_t ANumero);
    static int32_t NombreArticles(const TCustomXi* ATable) { return ATable ? ATable->FNbArticles : 0; }
    uint32_t ProchainNumero() const;
    TArray<uint32_t> GetNumerosArticles() const;
    TArray<uint32_t> FiltrerNumerosExistants(std::span<const uint32_t> ANumeros) const;
    TEnumerableNumerosXi Numeros() const { return TEnumerableNumerosXi(this); }
    bool SupprimerArticle(uint32_t ANumero) { return Supprimer(std::span<const uint32_t>(&ANumero, 1)); }
    std::vector<THookXi*> HooksRefusantCreation(const void* AValeurs) const;
    const TInfosChamps* GetInfosChamps() const;
    // The serialiser of the record type; nil for an untyped table or a record without one.
    virtual RefPtr<ISerialisateurParametre> GetSerialisateurArticle() const;
    const TInfosChamps* GetInfosChampsPublic() const { return GetInfosChamps(); }
    void* AllouerTampon(bool AZero);
    void LibererTampon(void* ATampon, bool AFinaliser);
    // A record filled where its article will stay, for a creation that would otherwise copy or
    // move it there: made as AllouerTampon(true) makes one, it is turned into the article itself
    // by CreerEnPlace. Until then (and after a refusal) it is the caller's, to give back by
    // AbandonnerArticle; the table is not emptied meanwhile.
    void* PreparerArticle();
    // The creation of TCustomXi::Creer by linking a prepared record as the new article.
    uint32_t CreerEnPlace(void* AValeurs) { return CreerInterne(AValeurs, TModeCreation::EnPlace); }
    // A prepared record that did not become an article is destroyed; a created one stays the table's.
    void AbandonnerArticle(void* AValeurs);
    void CopierValeurs(const void* ASource, void* ADestination) const { FDescription->Copier(ASource, ADestination); }
    void FinaliserValeurs(void* ARecord) const { FDescription->Finaliser(ARecord); }
    void ValeursParDefaut(void* ARecord) { DoValeursParDefaut(ARecord); }
    // Whether two records hold the same value in each compared field, told without the fields'
    // comparers (a text's collation): the same bytes (a record read then changed shares its texts
    // and arrays with the article), or texts of equal content. False when a field
    // differs or cannot be told so: its comparer decides then.
    static bool ChampsInchanges(const std::vector<TypeComparateur>& AChamps, const void* A, const void* B);
    static uint32_t NumeroDeValeurs(const void* ARecord)
    {
        return reinterpret_cast<const TArticleXi_*>(static_cast<const char*>(ARecord) - TArticleXi_::OffsetValeurs)->Numero;
    }
    void RestaurerArticle(const TArticleXi_* ABackup, TArticleXi_* AArticle) { CopierValeurs(ABackup->Valeurs(), AArticle->Valeurs()); }

    bool EnTransaction() const { return FNbTransEnAttente > 0 || FInfosTransaction; }
    // Around a rewrite of most articles (a recomputed rank): the indexes that may set their order
    // aside rebuild it once, at their next use, instead of moving each article. Nested brackets
    // count; inside a transaction nothing is set aside.
    void DebutModificationsEnMasse() { ++FModificationsEnMasse; }
    void FinModificationsEnMasse() { --FModificationsEnMasse; }
    bool ModificationsEnMasse() const { return FModificationsEnMasse > 0 && !EnTransaction(); }
    void ConcretiserTransaction()
    {
        if (FNbTransEnAttente > 0) DemarrerTransaction();
    }
    void DemarrerTransaction();

    // Index helpers (the index unit): the mode procedure and filter object of an optional
    // Boolean field ("!Champ" inverts it).
    void ConstruireFiltre(const QString& AChamp, bool AUnique, TModeIndex& AMode, std::unique_ptr<TFiltreChampBool>& AFiltre) const;

    // The live record of an existing number, without checks (indexes compare through it).
    const void* ValeursDe(uint32_t ANumero) const { return FArticles.Item(int32_t(ANumero - FBase - 1))->Valeurs(); }

    uint32_t Base() const { return FBase; }
    int32_t NbArticles() const { return FNbArticles; }
    int32_t DernierResultat() const { return FDernierResultat; }
    THookXi* DernierHookRefusant() const { return FDernierHookRefusant; }
    const std::vector<THookXi*>& Hooks() const { return FHooks; }
    TIndexCreation_* IndexCreation() const { return FIndexCreation; }
    const TEnsemble_Transactionnel& Trous() const { return FTrous; }
    // Slots in use: base + 1 .. base + LimiteNumeros().
    int32_t LimiteNumeros() const { return FNbArticles + FTrous.Count(); }
    int32_t NbTransEnAttente() const { return FNbTransEnAttente; }
    const TInfosTransaction* InfosTransaction() const { return FInfosTransaction; }
    const TDescriptionArticleXi& Description() const { return *FDescription; }
    int32_t LongueurListeArticles() const { return FArticles.Count(); }
    int32_t NbArticlesAlloues() const { return FAllocArticles.Count(); }
    int32_t NbBackupsAlloues() const { return FAllocBackups.Count(); }

protected:
    enum class TModeCreation { Copie, Deplacement, EnPlace };
    static TArticleXi_* ArticleDeValeurs(const void* ARecord)
    {
        return reinterpret_cast<TArticleXi_*>(const_cast<char*>(static_cast<const char*>(ARecord)) - TArticleXi_::OffsetValeurs);
    }
    // Takes the number's slot; the record's values are copied, moved, or already in place.
    TArticleXi_* AllouerArticle(uint32_t ANumero, const void* AValeurs, TModeCreation AMode = TModeCreation::Copie);
    uint32_t CreerInterne(const void* AValeurs, TModeCreation AMode);
    // ADeplacer: AValeurs (not the article's own) is given up, its values taken.
    void EcrireArticle(TArticleXi_* AArticle, const void* AValeurs, bool ADeplacer = false);
    bool ModifierInterne(uint32_t ANumero, const void* AValeurs, bool ADeplacer);
    // In the context of a level (nil: none).
    void LibererArticle(TArticleXi_* AArticle, TInfosTransaction* AContexte);
    // ATries: the same numbers in ascending order, or empty when there is only one.
    void SupprimerInterne(std::span<const uint32_t> ANumeros, std::span<const uint32_t> ATries);
    void RendreArticle(TArticleXi_* AArticle);
    void RendreBackup(TArticleXi_* ABackup);
    void Valider(TInfosTransaction* AInfos);
    void Annuler(TInfosTransaction* AInfos);
    void FinirNiveau(std::unique_ptr<TEtatXi>& AClone, bool ACommit);
    // The hooks before a modification (FDernierHookRefusant set when one refuses), the indexes
    // whose place the change keeps passed over; the mask of those passed, for the hooks after.
    uint64_t AvantModificationHooks(uint32_t ANumero, const void* AAnciennesValeurs, const void* ANouvellesValeurs);
    void ApresModificationHooks(uint32_t ANumero, uint64_t APasses);

private:
    uint32_t FBase;
    TInfosTransaction* FInfosTransaction = nullptr;
    TAllocateurParBloc FAllocBackups;
    TAllocateurParBloc FAllocArticles;
    TAllocateurParBloc FAllocTampons;
    const TDescriptionArticleXi* FDescription;
    int32_t FNbArticles = 0;
    std::vector<THookXi*> FHooks;
    TListeArticlesXi FArticles;
    TArticleXi_* FModele = nullptr;
    TEnsemble_Transactionnel FTrous;   // relative to the base
    mutable std::unique_ptr<TInfosChamps> FInfosChamps;
    TIndexCreation_* FIndexCreation = nullptr;
    THookXi* FDernierHookRefusant = nullptr;
    int32_t FNbTransEnAttente = 0;
    int32_t FDernierResultat = 0;
    int32_t FModificationsEnMasse = 0;
    std::unique_ptr<std::max_align_t[]> FImage;   // ModifierChampSimple's image of a record
};

// Modifications in bulk on a table (see TCustomXi::DebutModificationsEnMasse), started once a
// rewrite proves large and ended with the object.
class TModificationsEnMasse
{
public:
    explicit TModificationsEnMasse(TCustomXi* ATable) : FTable(ATable) {}
    ~TModificationsEnMasse()
    {
        if (FDebute) FTable->FinModificationsEnMasse();
    }
    TModificationsEnMasse(const TModificationsEnMasse&) = delete;
    TModificationsEnMasse& operator=(const TModificationsEnMasse&) = delete;
    // Before each change: the bracket starts at the AMinimum-th once the changes reach an eighth
    // of the table.
    void Compter(int32_t AMinimum = 64)
    {
        if (FDebute || ++FChangements < AMinimum || FChangements < FTable->NbArticles() / 8) return;
        FTable->DebutModificationsEnMasse();
        FDebute = true;
    }

private:
    TCustomXi* FTable;
    bool FDebute = false;
    int32_t FChangements = 0;
};

// A level of one table as its user keeps it: Commit and Rollback end it and clear the handle.
struct TypeTransactionXi
{
    TCustomXi* Table = nullptr;

    void Commit();
    void Rollback();
};
