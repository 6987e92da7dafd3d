#include "CommunProduits/Affichage/html/AllocateurNoeuds.h"

#include "platform/HugePages.h"
#include "platform/Sanitizers.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <mutex>
#include <new>
#include <vector>

namespace DetailAllocateurNoeuds {

namespace {

constexpr std::size_t Alignement = 16;
constexpr std::size_t TailleRegion = HugePageSize;

// At the start of each region; the region's address is any of its nodes' with the low bits cleared.
struct TRegion
{
    std::size_t Taille = 0;      // of one slot
    std::size_t Vivants = 0;
    char* Libre = nullptr;       // next slot never used
    char* Fin = nullptr;
    void* Recycles = nullptr;    // freed slots, linked through their first bytes
    bool AvecPlace = false;      // in its size's list of regions with room
};

// Emptied regions kept mapped for the next page (64 MB at most).
constexpr std::size_t LibresMax = 32;

constexpr std::size_t TailleEntete = (sizeof(TRegion) + 63) / 64 * 64;

struct TTaille
{
    std::size_t Taille = 0;
    TRegion* Courante = nullptr;
    std::vector<TRegion*> AvecPlace;   // regions, other than the current one, with freed slots
};

struct TReserve
{
    std::mutex Verrou;
    std::array<TTaille, 4> Tailles{};
    std::size_t Regions = 0;
    std::vector<TRegion*> Libres;   // emptied regions kept for the next page
};

TReserve& Reserve()
{
    // Never destroyed: nodes of static documents may be freed after the end of main.
    static auto* r = new TReserve;
    return *r;
}

std::size_t Arrondi(std::size_t ATaille) { return (ATaille + Alignement - 1) / Alignement * Alignement; }

TRegion* RegionDe(void* AObjet)
{
    return reinterpret_cast<TRegion*>(reinterpret_cast<std::uintptr_t>(AObjet) & ~(std::uintptr_t(TailleRegion) - 1));
}

// The pool's entry for a size: the first sizes asked each get one, for the life of the process.
TTaille* TailleDe(TReserve& R, std::size_t ATaille, bool ACreer)
{
    if (ATaille == 0 || ATaille > TailleMax) return nullptr;
    const std::size_t t = Arrondi(ATaille);
    for (TTaille& e : R.Tailles) {
        if (e.Taille == t) return &e;
        if (e.Taille == 0) {
            if (!ACreer) return nullptr;
            e.Taille = t;
            return &e;
        }
    }
    return nullptr;
}

bool APlace(const TRegion* R) { return R->Recycles || R->Libre + R->Taille <= R->Fin; }

TRegion* NouvelleRegion(TReserve& AR, std::size_t ATaille)
{
    void* m = nullptr;
    if (!AR.Libres.empty()) {
        m = AR.Libres.back();
        AR.Libres.pop_back();
        VW_UNPOISON_REGION(m, TailleEntete);
    } else {
        m = AllocateHugeRegion(TailleRegion);
    }
    if (!m) throw std::bad_alloc();
    auto* r = new (m) TRegion;
    r->Taille = ATaille;
    r->Libre = static_cast<char*>(m) + TailleEntete;
    r->Fin = static_cast<char*>(m) + TailleRegion;
    VW_POISON_REGION(r->Libre, std::size_t(r->Fin - r->Libre));
    ++AR.Regions;
    return r;
}

void RendreRegion(TReserve& AR, TRegion* ARegion)
{
    VW_UNPOISON_REGION(ARegion, TailleRegion);
    ARegion->~TRegion();
    --AR.Regions;
    if (AR.Libres.size() < LibresMax) {
        // Kept mapped for the next page, which then faults nothing in: the system may still take
        // the memory back under pressure.
        ReleaseHugeRegionPages(ARegion, TailleRegion);
        VW_POISON_REGION(ARegion, TailleRegion);
        AR.Libres.push_back(ARegion);
        return;
    }
    FreeHugeRegion(ARegion, TailleRegion);
}

} // namespace

void* Allouer(std::size_t ATaille)
{
    TReserve& R = Reserve();
    std::unique_lock verrou(R.Verrou);
    TTaille* e = TailleDe(R, ATaille, true);
    if (!e) {
        verrou.unlock();
        return ::operator new(ATaille);
    }
    while (!e->Courante || !APlace(e->Courante)) {
        if (!e->AvecPlace.empty()) {
            e->Courante = e->AvecPlace.back();
            e->AvecPlace.pop_back();
            e->Courante->AvecPlace = false;
        } else {
            e->Courante = NouvelleRegion(R, e->Taille);
        }
    }
    TRegion* r = e->Courante;
    void* p;
    if (r->Recycles) {
        p = r->Recycles;
        VW_UNPOISON_REGION(p, r->Taille);
        r->Recycles = *static_cast<void**>(p);
    } else {
        p = r->Libre;
        r->Libre += r->Taille;
        VW_UNPOISON_REGION(p, r->Taille);
    }
    ++r->Vivants;
    return p;
}

void Liberer(void* AObjet, std::size_t ATaille) noexcept
{
    if (!AObjet) return;
    TReserve& R = Reserve();
    std::unique_lock verrou(R.Verrou);
    TTaille* e = TailleDe(R, ATaille, false);
    if (!e) {
        verrou.unlock();
        ::operator delete(AObjet);
        return;
    }
    TRegion* r = RegionDe(AObjet);
    *static_cast<void**>(AObjet) = r->Recycles;
    r->Recycles = AObjet;
    VW_POISON_REGION(AObjet, r->Taille);
    --r->Vivants;
    if (r == e->Courante) {
        if (r->Vivants == 0) {
            // Emptied: its slots are cut again from the start, in order.
            r->Recycles = nullptr;
            r->Libre = reinterpret_cast<char*>(r) + TailleEntete;
        }
        return;
    }
    if (r->Vivants == 0) {
        if (r->AvecPlace) e->AvecPlace.erase(std::find(e->AvecPlace.begin(), e->AvecPlace.end(), r));
        RendreRegion(R, r);
    } else if (!r->AvecPlace) {
        r->AvecPlace = true;
        e->AvecPlace.push_back(r);
    }
}

std::size_t Regions()
{
    TReserve& R = Reserve();
    std::lock_guard verrou(R.Verrou);
    return R.Regions;
}

} // namespace DetailAllocateurNoeuds
