#pragma once
// Indexes of the record tables and walks over them. Every table has a creation-order index;
// comparison indexes keep the numbers sorted by a comparison of their records (unique keys,
// a Boolean field as filter, searches by key). Non-unique articles collect in a pending set and
// are placed in one sorted batch at the next read. A walk goes through a table in an index's
// order and survives changes made during the walk.
#include "core/containers/BTreeSet.h"
#include "database/CustomXi.h"
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <utility>
#include <vector>
#include <vector>

enum class TypeModeIndexation : uint8_t { modeNonIndexe = 0, modeUnique = 1, modeNonUnique = 2 };

// The mode of an article from its record: a plain function and its context, so that indexes can
// tell which procedure they were given.
struct TModeIndex
{
    using TProc = TypeModeIndexation (*)(const void* AContexte, const void* ARecord);
    TProc Proc = nullptr;
    const void* Contexte = nullptr;

    TypeModeIndexation operator()(const void* ARecord) const { return Proc(Contexte, ARecord); }
};

class TAuxDeclIndex
{
public:
    static TypeModeIndexation DeclIndexUnique(const void*, const void*) { return TypeModeIndexation::modeUnique; }
    static TypeModeIndexation DeclIndexNonUnique(const void*, const void*) { return TypeModeIndexation::modeNonUnique; }
};
TModeIndex ModeIndexation(bool AUnique);

// The mode from the byte of a Boolean field.
class TFiltreChampBool : public TObject
{
    VW_CLASS(TFiltreChampBool, TObject)
public:
    TFiltreChampBool(int32_t AOffset, TypeModeIndexation AModeFaux, TypeModeIndexation AModeVrai)
        : FOffset(AOffset), FModeFaux(AModeFaux), FModeVrai(AModeVrai)
    {
    }
    static TypeModeIndexation Filtrer(const void* AFiltre, const void* ARecord);
    TModeIndex Mode() const { return {&Filtrer, this}; }
    int32_t Offset() const { return FOffset; }

private:
    int32_t FOffset;
    TypeModeIndexation FModeFaux;
    TypeModeIndexation FModeVrai;
};

// A field comparer that also gives each value a key whose byte order is the comparison's order
// (unsigned bytes, a key before every longer key it starts): an index whose last field it
// compares ascending keeps its articles' keys beside their numbers and compares keys only (after
// the fields before it).
struct IComparateurAvecCle : virtual IInterface
{
    VW_INTERFACE(IComparateurAvecCle, "{A3997F8C-E713-485B-9C57-440234AA18CF}")
    // False when no key can be given now: the values are then compared one by one.
    virtual bool CleDeTri(const void* AValeur, QByteArray& ACle) = 0;
};

// The first level of an index's comparison as one integer of its records: two records whose
// integers differ compare as the integers do (Inverse: the reverse). An index that knows it sorts
// its pending articles on that integer, read once from each record, and compares the records
// only where the integers are equal.
struct TypeCleEntiereTete
{
    enum class TType : uint8_t { Aucun, Entier8, Naturel8, Entier16, Naturel16, Entier32, Naturel32, Entier64 };
    int32_t Offset = 0;
    TType Type = TType::Aucun;
    bool Inverse = false;

    int64_t Lire(const void* ARecord) const
    {
        const char* p = static_cast<const char*>(ARecord) + Offset;
        int64_t v = 0;
        switch (Type) {
        case TType::Entier8: v = Valeur<int8_t>(p); break;
        case TType::Naturel8: v = Valeur<uint8_t>(p); break;
        case TType::Entier16: v = Valeur<int16_t>(p); break;
        case TType::Naturel16: v = Valeur<uint16_t>(p); break;
        case TType::Entier32: v = Valeur<int32_t>(p); break;
        case TType::Naturel32: v = Valeur<uint32_t>(p); break;
        case TType::Entier64: v = Valeur<int64_t>(p); break;
        case TType::Aucun: break;
        }
        // every value but the 64-bit minimum has its opposite: that one goes last
        if (Inverse) v = v == INT64_MIN ? INT64_MAX : -v;
        return v;
    }

private:
    template <typename T>
    static int64_t Valeur(const char* P)
    {
        T v;
        std::memcpy(&v, P, sizeof v);
        return int64_t(v);
    }
};

// Compares two records over the first ANiveau fields (0 or less: all).
using TComparateurContenu_ = std::function<int32_t(const void* A, const void* B, int32_t ANiveau)>;

// The comparison of an index over AComparateur's fields: integer fields each compared by its
// type's own comparer are compared in place, in one call (checked once per kind of fields);
// others through AComparateur, which must outlive it.
TComparateurContenu_ ComparaisonDesChamps(const TComparateurChamps* AComparateur);

class TIndexXi : public THookXi
{
    VW_CLASS(TIndexXi, THookXi)
public:
    TIndexXi(TCustomXi* ATable, TComparateurContenu_ AComparaison, QString ATexteCompagnon = {});

    TObject* Cloner() override { return nullptr; }
    void Rollback(TObject*) override {}
    void Commit(TObject*) override {}

    // A walk's state: position from 1, leaf reference, change count seen, current number.
    virtual void Premier(int32_t& APosition, LeafNodeRef& ARef, int64_t& ANbModifs, uint32_t& ANumero) = 0;
    virtual void Suivant(int32_t& APosition, LeafNodeRef& ARef, int64_t& ANbModifs, uint32_t& ANumero) = 0;
    virtual uint32_t NumeroAPosition(int32_t APosition) = 0;
    virtual int32_t PositionDeNumero(uint32_t ANumero) = 0;
    virtual TArray<uint32_t> TousLesNumeros() = 0;
    virtual int32_t Nombre() = 0;

    virtual QString ToString() const;
    const TComparateurContenu_& Comparaison() const { return FComparaison; }

protected:
    TComparateurContenu_ FComparaison;
    QString FTexteCompagnon;
};

// Ascending number order; needs no storage: positions follow from the table's holes.
class TIndexCreation_ : public TIndexXi
{
    VW_CLASS(TIndexCreation_, TIndexXi)
public:
    explicit TIndexCreation_(TCustomXi* ATable);

    void Premier(int32_t& APosition, LeafNodeRef& ARef, int64_t& ANbModifs, uint32_t& ANumero) override;
    // The next existing number above the current one, so that deleting the current article
    // during a walk passes over nothing.
    void Suivant(int32_t& APosition, LeafNodeRef& ARef, int64_t& ANbModifs, uint32_t& ANumero) override;
    uint32_t NumeroAPosition(int32_t APosition) override;
    int32_t PositionDeNumero(uint32_t ANumero) override;
    TArray<uint32_t> TousLesNumeros() override { return FTable->GetNumerosArticles(); }
    int32_t Nombre() override { return FTable->NbArticles(); }
};

// The sorted tree (its count of structural changes: BTreeSet::NbModifs).
class TListeTrieeParNumeros : public BTreeSet
{
    VW_CLASS(TListeTrieeParNumeros, BTreeSet)
public:
    using BTreeSet::BTreeSet;
    // At the 1-based position (count + 1: at the end); any other raises the internal error of
    // the collections and changes nothing.
    void InsererAPosition(int32_t APosition, uint32_t ANumero);
};

class TIndexComparaison_ : public TIndexXi
{
    VW_CLASS(TIndexComparaison_, TIndexXi)
public:
    // Over named fields ("!Champ" descending, "Champ^" text ignoring case and accents); AFiltre
    // names a Boolean field ("!Champ": the articles whose field is False), empty for none.
    static TIndexComparaison_* SurChamps(TCustomXi* ATable, const QStringList& AChamps, bool AUnique,
                                         const QString& AFiltre = {});
    TIndexComparaison_(TCustomXi* ATable, std::unique_ptr<TComparateurChamps> AComparateur, TModeIndex AMode,
                       std::unique_ptr<TObject> AFiltre);
    // AFiltre: kept alive with the index (the comparison may use it).
    static TIndexComparaison_* CreateAvecFonction(TCustomXi* ATable, const QList<TInfoChamp*>& AChamps,
                                                  TComparateurContenu_ AComparaison, TModeIndex AMode,
                                                  std::unique_ptr<TObject> AFiltre = {});
    ~TIndexComparaison_() override;

    bool AvantCreation(uint32_t ANumero, const void* ANouvellesValeurs) final { return AvantCreationDirecte(ANumero, ANouvellesValeurs); }
    void ApresCreation(uint32_t ANumero) final { ApresCreationDirecte(ANumero); }
    // The two hooks of a creation, as TCustomXi::CreerInterne calls them on a comparison index
    // (EstIndexComparaison): inline, without the virtual call, the plain non-unique mode's
    // steps too.
    bool AvantCreationDirecte(uint32_t ANumero, const void* ANouvellesValeurs)
    {
        FNumeroCleCreation = 0;
        // the plain non-unique mode has nothing to check: no frame for it
        if (FModeIndex.Proc == &TAuxDeclIndex::DeclIndexNonUnique) {
            FMode = TypeModeIndexation::modeNonUnique;
            return true;
        }
        return AvantCreationSelonMode(ANumero, ANouvellesValeurs);
    }
    void ApresCreationDirecte(uint32_t ANumero)
    {
        // a number created after the previous one extends the run, without the frame of the rest
        if (FMode == TypeModeIndexation::modeNonUnique && !ParCles() && !FAReconstruire && FSuiteNb > 0 &&
            ANumero - FSuiteDebut == FSuiteNb) {
            ++FSuiteNb;
            return;
        }
        ApresCreationHorsSuite(ANumero);
    }
    bool AvantModification(uint32_t ANumero, const void* AAnciennesValeurs, const void* ANouvellesValeurs) override;
    void ApresModification(uint32_t ANumero) override;
    void Suppression(std::span<const uint32_t> ANumeros) override;
    void Vider() override;
    TObject* Cloner() override;
    void Rollback(TObject* AEtat) override;
    void Commit(TObject* AEtat) override;
    bool DedoublonnerCle(void* ARecord) override;
    // A unique index over the field checks each write; the others set their order aside when
    // they read it.
    bool AccepteModificationsChamp(const TInfoChamp* AChamp) override { return !EstUnique() || !LitChamp(AChamp); }
    void ApresModificationsChamp(const TInfoChamp* AChamp, std::span<const uint32_t> ANumeros) override;

    void Premier(int32_t& APosition, LeafNodeRef& ARef, int64_t& ANbModifs, uint32_t& ANumero) override;
    void Suivant(int32_t& APosition, LeafNodeRef& ARef, int64_t& ANbModifs, uint32_t& ANumero) override;
    uint32_t NumeroAPosition(int32_t APosition) override;
    int32_t PositionDeNumero(uint32_t ANumero) override;
    TArray<uint32_t> TousLesNumeros() override;
    int32_t Nombre() override;

    // Searches by key at a level (0: every compared field).
    bool ChercherPremier(const void* ACle, int32_t ANiveau, LeafNodeRef& ARef);
    int32_t CompterEgaux(const void* ACle, int32_t ANiveau, LeafNodeRef& ARef);
    TArray<uint32_t> GetNumeros(const void* ACle, int32_t ANiveau);
    std::vector<TArticleXi_*> GetArticles(const void* ACle, int32_t ANiveau);
    int32_t Compter(const void* ACle, int32_t ANiveau);
    uint32_t Chercher(const void* ACle, int32_t ANiveau);
    // Chercher for an index over one Cardinal field in ascending order (EstCleCardinale), by value.
    uint32_t ChercherCardinal(uint32_t ACle);
    bool EstCleCardinale() const { return FOffsetCleCardinale >= 0; }
    TArray<uint32_t> TrierNumeros(std::span<const uint32_t> ANumeros, bool ASansDoublons);

    bool EstUnique() const { return FModeIndex.Proc == &TAuxDeclIndex::DeclIndexUnique; }
    bool SansFiltre() const { return EstUnique() || FModeIndex.Proc == &TAuxDeclIndex::DeclIndexNonUnique; }
    // Whether a change leaves the article's place and key as they are, told without the fields'
    // comparers: no filter, the compared fields unchanged (TCustomXi::ChampsInchanges). Such a
    // change needs neither of the index's modification hooks.
    bool PlaceInchangee(const void* AAnciennesValeurs, const void* ANouvellesValeurs) const
    {
        return SansFiltre() && FComparateur && TCustomXi::ChampsInchanges(FComparateur->Comparateurs(), AAnciennesValeurs, ANouvellesValeurs);
    }
    TCustomXi* GetTable() const { return FTable; }
    // Places the pending numbers (every read does it first).
    void PlacerEnAttente();
    // The order set aside during modifications in bulk, rebuilt from ANumeros without a sort:
    // the caller knows them to be every indexed article in the index's order (a walk that wrote
    // the compared field). One pass checks it; numbers that are not so (absent or left out of
    // the index, out of order, repeated, an indexed article missing) are sorted as any rebuild.
    // Nothing when no order was set aside. True when the given order was taken.
    bool ReconstruireDansLOrdre(std::span<const uint32_t> ANumeros);
    int32_t NbEnAttente() const { return FEnAttente.GetCount() + int32_t(FSuiteNb) + int32_t(FNbFin); }
    // Whether the order or the filter may read the field (a comparison by function: any field).
    bool LitChamp(const TInfoChamp* AChamp) const;
    int64_t NbModifs() const { return FArbre.NbModifs(); }
    const QList<TInfoChamp*>& ChampsCompares() const { return FChamps; }
    // Index order of two indexed numbers.
    int32_t ComparerNumeros(uint32_t A, uint32_t B) const;
    // ARecordA and ARecordB: the table's records of A and B.
    int32_t ComparerValeurs(const void* ARecordA, uint32_t A, const void* ARecordB, uint32_t B) const;
    // Whether the index compares kept keys (see IComparateurAvecCle).
    bool ParCles() const { return !FChampsCles.empty(); }
    // The integer its comparison starts with, for an index over a comparison function (an
    // index over integer fields finds its own). Nothing for an index that compares kept keys.
    void DeclarerCleEntiereTete(const TypeCleEntiereTete& ACle);
    const TypeCleEntiereTete& CleEntiereTete() const { return FCleTete; }

    // The constructors above lead here.
    TIndexComparaison_(TCustomXi* ATable, TComparateurContenu_ AComparaison, const QList<TInfoChamp*>& AChamps,
                       TModeIndex AMode, std::unique_ptr<TObject> AFiltre, std::unique_ptr<TComparateurChamps>&& AComparateur);

private:
    // A key in one cache line: its first bytes in place (zeros after its end), the whole key
    // beside only when longer. Most comparisons end within the first words.
    struct alignas(64) TCleTri
    {
        static constexpr uint32_t EnPlace = 48;
        uint32_t Generation = 0;   // an article's: valid while equal to FGenerationCles
        uint32_t Longueur = 0;
        uint8_t Tete[EnPlace] = {};
        std::unique_ptr<uint8_t[]> Entiere;   // when Longueur > EnPlace

        void Poser(const char* AOctets, size_t ALongueur);
        const uint8_t* Octets() const { return Longueur > EnPlace ? Entiere.get() : Tete; }
    };
    using TCleArticle = TCleTri;
    static int32_t ComparerCles(const TCleTri& A, const TCleTri& B)
    {
        for (uint32_t i = 0; i < TCleTri::EnPlace; i += 8) {
            uint64_t a, b;
            std::memcpy(&a, A.Tete + i, 8);
            std::memcpy(&b, B.Tete + i, 8);
            if (a != b) return __builtin_bswap64(a) < __builtin_bswap64(b) ? -1 : 1;
        }
        const uint32_t n = std::min(A.Longueur, B.Longueur);
        if (n > TCleTri::EnPlace)
            if (const int c = std::memcmp(A.Octets() + TCleTri::EnPlace, B.Octets() + TCleTri::EnPlace, n - TCleTri::EnPlace))
                return c < 0 ? -1 : 1;
        return A.Longueur < B.Longueur ? -1 : (A.Longueur > B.Longueur ? 1 : 0);
    }
    // The key of a record; false when the comparer gives none now.
    bool PreparerCle(const void* ARecord, TCleTri& ACle) const;
    // The kept key of an article, made from its record when out of date; nil when none can be made.
    const TCleArticle* CleArticle(uint32_t ANumero) const;
    // An indexed article against a searched record and its key (nil: compared by records).
    int32_t ComparerA(uint32_t E, const void* ACle, int32_t ANiveau, const TCleTri* ACleTri) const
    {
        if (ACleTri && (ANiveau <= 0 || ANiveau >= FNbChamps)) {
            // the fields before those with keys are compared in the records
            if (FDebutCles > 0)
                if (const int32_t c = Comparer(FTable->ValeursDe(E), ACle, FDebutCles)) return c;
            if (const TCleArticle* k = CleArticle(E)) return ComparerCles(*k, *ACleTri);
        }
        return Comparer(FTable->ValeursDe(E), ACle, ANiveau);
    }
    void OublierCle(uint32_t ANumero)
    {
        if (TCleArticle* c = FCles.Trouver(size_t(ANumero - FTable->Base() - 1))) c->Generation = 0;
    }
    void OublierCles()
    {
        // generation 0 marks a forgotten key: never a current one
        if (++FGenerationCles == 0) {
            FCles.Vider();
            FGenerationCles = 1;
        }
    }
    // A key made in an open level from values its rollback may undo.
    void NoterCleDuNiveau(uint32_t ANumero)
    {
        if (!FClesDesNiveaux.empty()) FClesDesNiveaux.back().push_back(ANumero);
    }
    bool ChercherPremier(const void* ACle, int32_t ANiveau, const TCleTri* ACleTri, LeafNodeRef& ARef);
    LeafNodeRef Borne(const void* ACle, int32_t ANiveau, bool AApres, const TCleTri* ACleTri);
    TypeModeIndexation ModeDe(const void* ARecord) const { return FModeIndex(ARecord); }
    int32_t Comparer(const void* A, const void* B, int32_t ANiveau) const
    {
        if (FOffsetCleCardinale < 0) return FComparaison(A, B, ANiveau);
        uint32_t a, b;
        std::memcpy(&a, static_cast<const char*>(A) + FOffsetCleCardinale, sizeof a);
        std::memcpy(&b, static_cast<const char*>(B) + FOffsetCleCardinale, sizeof b);
        return a < b ? -1 : (b < a ? 1 : 0);
    }
    uint32_t CleCardinale(uint32_t ANumero, int32_t AOffset) const
    {
        uint32_t v;
        std::memcpy(&v, static_cast<const char*>(FTable->ValeursDe(ANumero)) + AOffset, sizeof v);
        return v;
    }
    // ApresCreation but for a run extended.
    void ApresCreationHorsSuite(uint32_t ANumero);
    // AvantCreation but for the plain non-unique mode, out of line.
    [[gnu::noinline]] bool AvantCreationSelonMode(uint32_t ANumero, const void* ANouvellesValeurs);
    // Where a record of article ANumero in mode AMode goes; AConflit tells that a unique-mode
    // article has an equal key.
    LeafNodeRef RechercheUnicite(const void* ACle, uint32_t ANumero, TypeModeIndexation AMode, bool& AConflit,
                                 const TCleTri* ACleTri);
    // RechercheUnicite by keys alone (no field before the keyed ones).
    [[gnu::noinline]] LeafNodeRef RechercheUniciteParCles(const void* ACle, uint32_t ANumero, TypeModeIndexation AMode,
                                                          bool& AConflit, const TCleTri& ACleTri);
    // The order of an element whose fields equal the searched record's: by mode; in the same
    // mode, a conflict, and by number.
    int32_t OrdreDesEgaux(uint32_t E, uint32_t ANumero, TypeModeIndexation AMode, bool& AConflit) const
    {
        const TypeModeIndexation me = ModeDe(FTable->ValeursDe(E));
        if (me == AMode) {
            AConflit = true;
            return E < ANumero ? -1 : 1;
        }
        return int32_t(me) - int32_t(AMode);
    }
    // The first element not below the key (AApres: the first above it).
    LeafNodeRef Borne(const void* ACle, int32_t ANiveau, bool AApres) { return Borne(ACle, ANiveau, AApres, nullptr); }
    void InsererAPosition(int32_t APosition, uint32_t ANumero);
    void VerifierOrdre();
    void Remplir();
    // The order set aside during modifications in bulk, rebuilt from the table.
    void Reconstruire();
    // Whether ANumeros are every indexed article, each after the previous one.
    bool EstOrdreComplet(std::span<const uint32_t> ANumeros) const;
    // Articles put in the index's order (ComparerValeurs).
    void TrierDansLOrdre(std::vector<TArticleXi_*>& AArticles) const;
    // The first eight bytes of an article's kept key as a number in their order, for an index
    // over kept keys alone; nothing when no key can be made.
    std::optional<uint64_t> TeteDeCle(uint32_t ANumero) const;
    TypeCleEntiereTete FCleTete;

    std::unique_ptr<TComparateurChamps> FComparateur;
    int32_t FOffsetCleCardinale = -1;   // see EstCleCardinale
    TListeTrieeParNumeros FArbre;
    // The place of the last position asked for: a list showing or searching its rows one after
    // another steps to the next element instead of walking down the tree again.
    struct TDernierePosition
    {
        int32_t     Position = 0;
        LeafNodeRef Place;
        int64_t     NbModifs = -1;
    } FDernierePosition;
    QList<TInfoChamp*> FChamps;
    TypeModeIndexation FMode = TypeModeIndexation::modeNonIndexe;
    int32_t FEtatModif = 0;   // 0 none, 1 was pending, 2 not indexed, 3 in the tree
    TModeIndex FModeIndex;
    std::unique_ptr<TObject> FFiltre;
    // Position cache.
    int32_t FCachePosition = 0;
    LeafNodeRef FCacheRef;
    uint32_t FCacheNumero = 0;
    int64_t FCacheNbModifs = -1;
    // The last element ChercherCardinal found.
    LeafNodeRef FCacheCleRef;
    int64_t FCacheCleNbModifs = -1;
    // A unique index's numbers by key, made once it is looked up often enough with the tree
    // unchanged (a read converting each reference of another table's articles), over keys that
    // are dense enough; good while the tree is as it was then.
    struct TTableDirecte
    {
        std::vector<uint32_t> Numeros;   // by key - Min; 0 where no article has that key
        uint32_t Min = 0;
        int64_t NbModifs = -1;           // of the tree it was made from
        int64_t Vu = -1;                 // the tree's count when the searches below began
        uint32_t Recherches = 0;         // since then
    } FDirecte;
    // Makes FDirecte from the tree when its keys are dense; false otherwise.
    bool FaireTableDirecte(int32_t AOffset);
    // Insertion hint of a creation.
    LeafNodeRef FIndiceRef;
    uint32_t FIndiceNumero = 0;
    int64_t FIndiceNbModifs = -1;
    // Keyed searches in a row not answered in the previous creation's leaf: keys coming in no
    // order then try that leaf only now and then.
    uint32_t FRatesFeuille = 0;
    // The same for the keyed searches not answered after the last element.
    uint32_t FRatesFin = 0;
    // Whether a shortcut missed ARates times in a row is tried now: always after few misses,
    // then once in sixteen; the miss counted (a hit sets ARates back to 0).
    static bool EssayerApresRates(uint32_t& ARates)
    {
        const bool essayer = ARates < 4 || (ARates & 15) == 0;
        ++ARates;
        return essayer;
    }
    // A unique-mode article put in the tree: at the place its search found (ALaPlaceTrouvee,
    // the tree unchanged since) or searched again.
    [[gnu::always_inline]] void PlacerUnique(uint32_t ANumero, bool ALaPlaceTrouvee);
    // Positions of a modification.
    int32_t FAnciennePosition = 0;
    int32_t FNouvellePosition = 0;
    bool FAncienParFeuille = false;   // the old place is the article's remembered leaf
    bool FAncienAvant = false;        // and it is before the new one
    BTreeSet FEnAttente;
    // Pending numbers created one after the other above every number of FEnAttente: the run
    // FSuiteDebut .. FSuiteDebut + FSuiteNb - 1, two counters rather than a set appended one
    // number at a time. Outside transactions only (their journal knows FEnAttente alone).
    uint32_t FSuiteDebut = 0;
    uint32_t FSuiteNb = 0;
    // A unique index's articles created into an empty tree in its order, as a table's read
    // brings them: kept aside in that order, each above the one before (one comparison with
    // the last, where a search of the tree would find that place), and put at the tree's end
    // at once before any other use of the index. Outside transactions only.
    // Counted by hand, and the last Cardinal kept below: the vector's own count, or the value
    // read from the last one's record, each made a server base's read about 3% slower.
    std::vector<uint32_t> FFin;   // the first FNbFin, the room beyond kept for the next ones
    size_t FNbFin = 0;
    uint32_t FFinNumero = 0;   // the creation accepted so, until its ApresCreation
    // Over a Cardinal: the last one's value, and the value of the creation accepted.
    uint32_t FFinCardinal = 0;
    mutable uint32_t FFinCardinalCandidat = 0;
    // Whether a unique-mode record (its key ACle, nil: none) goes after FFin's last.
    bool SuitFin(const void* ARecord, const TCleTri* ACle) const;
    // FFin put in the tree.
    void PlacerFin();
    // A pending number: extends the run, starts one, or goes in FEnAttente.
    void AjouterEnAttente(uint32_t ANumero);
    // The run put in FEnAttente, before any other use of the set.
    void VerserSuite();
    bool FAReconstruire = false;   // the tree and the pending numbers are out of date
    // Kept keys: the last fields whose comparers give keys, ascending (none: no keys), the
    // number of compared fields and of those before the keyed ones, the keys by number from the
    // table's base. A key is made when first compared and forgotten when its article changes or
    // goes, when the table is emptied, and when a level that created or changed the article is
    // rolled back.
    struct TChampCle
    {
        int32_t Offset = 0;
        RefPtr<IComparateurAvecCle> Comparateur;   // nil: a text without case, in the user's locale
    };
    std::vector<TChampCle> FChampsCles;
    int32_t FNbChamps = 0;
    int32_t FDebutCles = 0;
    // The key of a record's keyed fields put in ACle; false when one of them gives none now
    // (ACle then holds no key to use).
    bool CleDeRecord(const void* ARecord, TCleTri& ACle) const;
    // The keys by number from the table's base, in pages that stay in place as the table grows
    // (a growing array would move every key and touch twice the memory).
    class TClesParNumero
    {
    public:
        static constexpr size_t TaillePage = 1024;
        // Nil where no key slot was made.
        TCleArticle* Trouver(size_t AIndex) const
        {
            const size_t p = AIndex / TaillePage;
            if (p >= FPages.size()) return nullptr;
            const size_t i = AIndex % TaillePage;
            return i < FPages[p].Faits ? &FPages[p].Cles[i] : nullptr;
        }
        TCleArticle& Obtenir(size_t AIndex)
        {
            // articles created one after the other: the next slot of a page already there
            if (const size_t p = AIndex / TaillePage; p < FPages.size()) {
                TPage& page = FPages[p];
                const size_t i = AIndex % TaillePage;
                if (i < page.Faits) return page.Cles[i];
                if (i == page.Faits && page.Cles) {
                    ::new (&page.Cles[i]) TCleArticle();
                    ++page.Faits;
                    // the next article's slot, a line not yet touched: loaded meanwhile
                    if (i + 1 < TaillePage) __builtin_prefetch(&page.Cles[i + 1], 1);
                    return page.Cles[i];
                }
            }
            return ObtenirNouveau(AIndex);
        }
        void Vider() { FPages.clear(); }

    private:
        [[gnu::noinline]] TCleArticle& ObtenirNouveau(size_t AIndex)
        {
            const size_t p = AIndex / TaillePage;
            if (p >= FPages.size()) FPages.resize(p + 1);
            TPage& page = FPages[p];
            if (!page.Cles)
                page.Cles = static_cast<TCleArticle*>(
                    ::operator new(sizeof(TCleArticle) * TaillePage, std::align_val_t(alignof(TCleArticle))));
            // slots are made up to the one asked for: the page's memory is first touched by its
            // keys, as articles are keyed, not all at once
            const size_t i = AIndex % TaillePage;
            for (; page.Faits <= i; ++page.Faits) ::new (&page.Cles[page.Faits]) TCleArticle();
            return page.Cles[i];
        }
        struct TPage
        {
            TCleArticle* Cles = nullptr;
            size_t Faits = 0;   // slots made, from the first

            TPage() = default;
            TPage(TPage&& A) noexcept : Cles(std::exchange(A.Cles, nullptr)), Faits(std::exchange(A.Faits, 0)) {}
            TPage& operator=(TPage&&) = delete;
            ~TPage()
            {
                if (!Cles) return;
                std::destroy_n(Cles, Faits);
                ::operator delete(Cles, std::align_val_t(alignof(TCleArticle)));
            }
        };
        std::vector<TPage> FPages;
    };
    mutable TClesParNumero FCles;
    // Room reused by every key made: a field's key, and the keys of several fields joined (a
    // key's bytes are copied into its slot).
    mutable QByteArray FOctetsChamp;
    mutable std::vector<char> FOctetsJoints;
    uint32_t FGenerationCles = 1;
    // Per open level (innermost last): the numbers it created or changed.
    std::vector<std::vector<uint32_t>> FClesDesNiveaux;
    // The number whose key the creation made in its slot, not yet current (see AvantCreation).
    uint32_t FNumeroCleCreation = 0;
    TCleArticle* FCleCreation = nullptr;   // its slot (pages stay in place)
};

class TIndexComparaisonInterne_ : public TIndexComparaison_
{
    VW_CLASS(TIndexComparaisonInterne_, TIndexComparaison_)
public:
    using TIndexComparaison_::TIndexComparaison_;
    QString ToString() const override;
};

// The walk: Init, then Suivant until it answers False; the current number is FNumero.
struct TParcoursIndexXi
{
    int32_t FEtat = 2;   // 0 first article not yet confirmed, 1 running, 2 ended
    LeafNodeRef FRef;
    int64_t FNbModifs = -1;
    int32_t FPosition = 0;
    uint32_t FNumero = 0;
    TIndexXi* FIndex = nullptr;
    TCustomXi* FTable = nullptr;

    void Init(TIndexXi* AIndex);
    bool InitSurCle(TIndexComparaison_* AIndex, const void* ACle, int32_t ANiveau);
    bool Suivant();
    bool SuivantAvecValeurs(void* ARecord);
    bool CorrespondCle(const void* ACle, int32_t ANiveau) const;
    void Terminer();
};

// Sorts existing numbers by a comparison at level 0, then by number; AFiltre (nil: none) keeps
// the articles it answers True for.
using TFiltreNumeroXi = std::function<bool(uint32_t ANumero, const void* ARecord)>;
TArray<uint32_t> TrierNumerosXi(TCustomXi* ATable, std::span<const uint32_t> ANumeros, const TComparateurContenu_& AComparaison,
                                const TFiltreNumeroXi& AFiltre, bool ASansDoublons);
