#include "platform/HugePages.h"
#include "platform/Sanitizers.h"

#include <sys/mman.h>

#include <cstdint>

namespace {

std::size_t Arrondi(std::size_t ASize) { return (ASize + HugePageSize - 1) / HugePageSize * HugePageSize; }

} // namespace

void* AllocateHugeRegion(std::size_t ASize)
{
    if (ASize == 0 || ASize > (std::size_t(1) << 46)) return nullptr;
    const std::size_t taille = Arrondi(ASize);
    // Mapped larger, then cut to the alignment the system needs for its large pages.
    const std::size_t large = taille + HugePageSize;
    void* brut = mmap(nullptr, large, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (brut == MAP_FAILED) return nullptr;
    const auto debut = reinterpret_cast<std::uintptr_t>(brut);
    const std::uintptr_t aligne = (debut + HugePageSize - 1) & ~(std::uintptr_t(HugePageSize) - 1);
    if (aligne > debut) munmap(brut, aligne - debut);
    const std::uintptr_t fin = debut + large;
    if (fin > aligne + taille) munmap(reinterpret_cast<void*>(aligne + taille), fin - (aligne + taille));
    void* region = reinterpret_cast<void*>(aligne);
    madvise(region, taille, MADV_HUGEPAGE);   // a hint: refused, the region works in small pages
#if defined(VW_ASAN)
    // What the region holds may be the only pointer to a heap block: the leak checker reads it.
    __lsan_register_root_region(region, taille);
#endif
    return region;
}

void FreeHugeRegion(void* ARegion, std::size_t ASize)
{
    if (!ARegion) return;
#if defined(VW_ASAN)
    __lsan_unregister_root_region(ARegion, Arrondi(ASize));
#endif
    munmap(ARegion, Arrondi(ASize));
}

void ReleaseHugeRegionPages(void* ARegion, std::size_t ASize)
{
    if (ARegion) madvise(ARegion, Arrondi(ASize), MADV_FREE);
}
