#include "core/containers/AllocateurParBloc.h"
#include "core/containers/ContainerErrors.h"
#include "platform/HugePages.h"
#include "platform/Sanitizers.h"
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

namespace {
constexpr int32_t Arrondir8(int64_t n)
{
    return int32_t((n + 7) / 8 * 8);
}
// Elements start 16-byte aligned after the block's header.
constexpr size_t DecalageElements = (sizeof(TypeBlocMemoire) + 15) / 16 * 16;

// Blocks of a large page and more take whole large pages, on such a page: a table of 10^5 records
// of 600 bytes then takes a few dozen page faults instead of fifteen thousand 4 KB ones.
size_t TailleBlocArrondie(size_t ATaille)
{
    return ATaille < HugePageSize ? ATaille : (ATaille + HugePageSize - 1) / HugePageSize * HugePageSize;
}

// A block's size in bytes, kept in the padding between its header and its elements: a large one
// is given back with it.
static_assert(DecalageElements >= sizeof(TypeBlocMemoire) + sizeof(size_t));
size_t& TailleDuBloc(TypeBlocMemoire* ABloc)
{
    return *reinterpret_cast<size_t*>(reinterpret_cast<char*>(ABloc) + sizeof(TypeBlocMemoire));
}

// Large blocks given back stay mapped, up to a bound, for the next blocks of the same size: a
// table made again (a base reloaded) then writes into pages already there instead of faulting in
// freshly zeroed ones. Their pages are marked free: the system may still take them back.
class TGrandsBlocsGardes
{
public:
    static constexpr size_t TotalMax = size_t(256) << 20;

    static TGrandsBlocsGardes& Instance()
    {
        // never destroyed: blocks may be given back while the program ends
        static auto* i = new TGrandsBlocsGardes;
        return *i;
    }
    void* Prendre(size_t ATaille)
    {
        const std::lock_guard verrou(FVerrou);
        for (size_t k = FBlocs.size(); k-- > 0;) {
            if (FBlocs[k].Taille != ATaille) continue;
            void* p = FBlocs[k].Adresse;
            FBlocs.erase(FBlocs.begin() + std::ptrdiff_t(k));
            FTotal -= ATaille;
            VW_UNPOISON_REGION(p, ATaille);
            return p;
        }
        return nullptr;
    }
    bool Garder(void* ABloc, size_t ATaille)
    {
        const std::lock_guard verrou(FVerrou);
        if (FTotal + ATaille > TotalMax) return false;
#if defined(VW_ASAN)
        // the leak checker reads these regions: no stale pointer may keep a lost block alive
        std::memset(ABloc, 0, ATaille);
#endif
        ReleaseHugeRegionPages(ABloc, ATaille);
        VW_POISON_REGION(ABloc, ATaille);
        FBlocs.push_back({ABloc, ATaille});
        FTotal += ATaille;
        return true;
    }

private:
    struct TBloc
    {
        void* Adresse;
        size_t Taille;
    };
    std::mutex FVerrou;
    std::vector<TBloc> FBlocs;
    size_t FTotal = 0;
};

TypeBlocMemoire* AllouerBloc(size_t ATaille)
{
    void* p = nullptr;
    if (ATaille < HugePageSize) p = std::malloc(ATaille);
    else if (!(p = TGrandsBlocsGardes::Instance().Prendre(ATaille))) p = AllocateHugeRegion(ATaille);
    if (!p) Conteneurs::LeverMemoireInsuffisante();
    auto* b = static_cast<TypeBlocMemoire*>(p);
    TailleDuBloc(b) = ATaille;
    return b;
}

void LibererBloc(TypeBlocMemoire* ABloc)
{
    const size_t taille = TailleDuBloc(ABloc);
    if (taille < HugePageSize) std::free(ABloc);
    else if (!TGrandsBlocsGardes::Instance().Garder(ABloc, taille)) FreeHugeRegion(ABloc, taille);
}
} // namespace

TAllocateurParBloc::TAllocateurParBloc(int32_t ATailleElement, int32_t ANbElementsPremierBloc)
    : FTailleBloc(Arrondir8(ATailleElement < 8 ? 8 : ATailleElement)),
      FNbElementsProchaineAlloc(ANbElementsPremierBloc < 1 ? 1 : ANbElementsPremierBloc)
{
}

TAllocateurParBloc::~TAllocateurParBloc()
{
    TAllocateurParBloc::Clear();
}

void* TAllocateurParBloc::AllouerElement()
{
    void* e;
    if (FAddrRecyclage) {
        e = FAddrRecyclage;
        FAddrRecyclage = *static_cast<void**>(e);
        // the recycled elements lie in the order they were freed, anywhere: the next one is
        // asked for now, its link being what the next allocation reads first
        if (FAddrRecyclage) {
            // its other lines too, up to 1 KiB: a table's backup is written whole at once, and
            // its stores otherwise wait for each line in turn
            const uintptr_t debut = reinterpret_cast<uintptr_t>(FAddrRecyclage) & ~uintptr_t(63);
            const uintptr_t fin = std::min(reinterpret_cast<uintptr_t>(FAddrRecyclage) + uintptr_t(FTailleBloc), debut + 1024);
            for (uintptr_t l = debut; l < fin; l += 64) __builtin_prefetch(reinterpret_cast<const void*>(l), 1);
        }
    } else {
        if (FNbElemsAvantNouvelleAlloc == 0) {
            // a block rounded up to whole large pages holds as many more elements as fit
            const size_t taille = TailleBlocArrondie(DecalageElements + size_t(FNbElementsProchaineAlloc) * size_t(FTailleBloc));
            const auto n = int32_t((taille - DecalageElements) / size_t(FTailleBloc));
            TypeBlocMemoire* b = AllouerBloc(taille);
            b->Adresse = reinterpret_cast<char*>(b) + DecalageElements;
            b->NbElems = n;
            b->BlocPrecedent = FDernierBloc;
            FDernierBloc = b;
            FAddrElementLibre = static_cast<char*>(b->Adresse);
            FNbElemsAvantNouvelleAlloc = n;
            FNbElementsProchaineAlloc = n + n / 2 + 1;
        }
        e = FAddrElementLibre;
        FAddrElementLibre += FTailleBloc;
        --FNbElemsAvantNouvelleAlloc;
    }
    ++FNbElemsAlloues;
    if (FOffsetOwner > 0) SlotProprietaire(e, FOffsetOwner) = this;
    return e;
}

void TAllocateurParBloc::RecyclerElement(void* AElement)
{
    if (FOffsetOwner > 0) SlotProprietaire(AElement, FOffsetOwner) = nullptr;
    *static_cast<void**>(AElement) = FAddrRecyclage;
    FAddrRecyclage = AElement;
    --FNbElemsAlloues;
}

int32_t TAllocateurParBloc::ReserverOctets(int32_t ANbOctets)
{
    const int32_t avant = FTailleBloc;
    FTailleBloc = Arrondir8(int64_t(FTailleBloc) + ANbOctets);
    return avant;
}

void TAllocateurParBloc::ReserverSlotProprietaire()
{
    FOffsetOwner = ReserverOctets(8);
}

void TAllocateurParBloc::Clear()
{
    while (FDernierBloc) {
        TypeBlocMemoire* b = FDernierBloc;
        FDernierBloc = b->BlocPrecedent;
        FNbElementsProchaineAlloc = b->NbElems;   // ends with the first block's count
        LibererBloc(b);
    }
    FAddrRecyclage = nullptr;
    FAddrElementLibre = nullptr;
    FNbElemsAvantNouvelleAlloc = 0;
    FNbElemsAlloues = 0;   // every element went with the blocks
}

TAllocateurParBloc* TAllocateurParBloc::Proprietaire(const void* AElement, int32_t AOffsetOwner)
{
    return *reinterpret_cast<TAllocateurParBloc* const*>(static_cast<const char*>(AElement) + AOffsetOwner);
}

// --- TAlloueParBloc ------------------------------------------------------------------------

namespace {
// The owner named by instances made on the general heap; never an allocator.
char GTasGeneral;
TAllocateurParBloc* TasGeneral()
{
    return reinterpret_cast<TAllocateurParBloc*>(&GTasGeneral);
}
TAllocateurParBloc*& Slot(void* AObjet, std::size_t ATaille)
{
    return *reinterpret_cast<TAllocateurParBloc**>(static_cast<char*>(AObjet) + TAlloueParBloc::OffsetSlot(ATaille));
}
} // namespace

void* TAlloueParBloc::operator new(std::size_t ATaille)
{
    void* p = ::operator new(size_t(OffsetSlot(ATaille)) + 8);
    Slot(p, ATaille) = TasGeneral();
    return p;
}

void TAlloueParBloc::operator delete(void* AObjet, std::size_t ATaille) noexcept
{
    if (!AObjet) return;
    TAllocateurParBloc* proprietaire = Slot(AObjet, ATaille);
    if (proprietaire == TasGeneral()) ::operator delete(AObjet, size_t(OffsetSlot(ATaille)) + 8);
    else if (proprietaire) proprietaire->RecyclerElement(AObjet);
    // else: already given back, the element stays with its allocator
}

// --- TAllocateurRawObjects ----------------------------------------------------------------

TAllocateurRawObjects::TAllocateurRawObjects(TClass AClasse, int32_t ATaille, int32_t AAlignement,
                                             int32_t ANbElementsPremierBloc, bool ADestructeurNecessaire,
                                             bool ACleanupNecessaire, TConstructeur AConstruire, TDestructeur ADetruire,
                                             TVersObjet AVersObjet)
    : TAllocateurParBloc(ATaille, ANbElementsPremierBloc), FClass(AClasse),
      FDestructeurNecessaire(ADestructeurNecessaire), FCleanupNecessaire(ACleanupNecessaire),
      FConstruire(AConstruire), FDetruire(ADetruire), FVersObjet(AVersObjet)
{
    if (AAlignement > 16) Conteneurs::LeverArgumentNonValide();
    if (AAlignement > 8) FTailleBloc = (FTailleBloc + 15) / 16 * 16;
    if (FDestructeurNecessaire || FCleanupNecessaire) ReserverSlotProprietaire();
    if (AAlignement > 8) FTailleBloc = (FTailleBloc + 15) / 16 * 16;
    // TAlloueParBloc finds the slot from the instance size alone.
    if (FOffsetOwner > 0 && FOffsetOwner != TAlloueParBloc::OffsetSlot(size_t(ATaille))) Conteneurs::LeverArgumentNonValide();
}

TAllocateurRawObjects::~TAllocateurRawObjects()
{
    TAllocateurRawObjects::Clear();
}

void* TAllocateurRawObjects::AllouerObjet()
{
    void* e = AllouerElement();
    void* o;
    try {
        o = FConstruire(e);
    } catch (...) {
        RecyclerElement(e);
        throw;
    }
    if (FVersObjet) {
        try {
            FVersObjet(o)->AfterConstruction();
        } catch (...) {
            FDetruire(o);
            RecyclerElement(e);
            throw;
        }
    }
    return o;
}

bool TAllocateurRawObjects::Detruire(void* AObjet)
{
    if (FDestructeurNecessaire && FVersObjet && !FVersObjet(AObjet)->BeforeDestruction()) return false;   // refused: kept
    FDetruire(AObjet);
    return true;
}

void TAllocateurRawObjects::DetruireObjet(void* AObjet)
{
    if (!AObjet) return;
    if (FDestructeurNecessaire || FCleanupNecessaire) {
        if (Detruire(AObjet) && Proprietaire(AObjet, FOffsetOwner)) RecyclerElement(AObjet);
    } else {
        RecyclerElement(AObjet);
    }
}

void TAllocateurRawObjects::DetruireTousLesObjets()
{
    if (FOffsetOwner == 0) return;   // without a slot nothing tells handed-out elements apart
    for (TypeBlocMemoire* b = FDernierBloc; b; b = b->BlocPrecedent) {
        char* e = static_cast<char*>(b->Adresse);
        // in the current block, only the elements already handed out
        char* fin = b == FDernierBloc ? FAddrElementLibre : e + size_t(b->NbElems) * size_t(FTailleBloc);
        for (; e < fin; e += FTailleBloc) {
            if (!Proprietaire(e, FOffsetOwner)) continue;
            if (Detruire(e) && Proprietaire(e, FOffsetOwner)) RecyclerElement(e);
        }
    }
}

void TAllocateurRawObjects::Clear()
{
    if (FNbElemsAlloues > 0 && (FDestructeurNecessaire || FCleanupNecessaire)) DetruireTousLesObjets();
    TAllocateurParBloc::Clear();
}
