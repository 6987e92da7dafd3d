#pragma once
// Large regions of memory mapped in 2 MB pages where the system allows (in place of VirtualAlloc
// with MEM_LARGE_PAGES): a region touched for the first time then costs one fault per 2 MB
// instead of one per 4 KB.
#include <cstddef>

constexpr std::size_t HugePageSize = std::size_t(2) << 20;

// A region of ASize bytes (rounded up to a multiple of HugePageSize), aligned on HugePageSize,
// zero-filled; nullptr when the system refuses. The system may still map it in small pages.
void* AllocateHugeRegion(std::size_t ASize);
// Gives back a region of AllocateHugeRegion, with the size it was asked with.
void FreeHugeRegion(void* ARegion, std::size_t ASize);
// Tells the system it may take back the pages of a region of AllocateHugeRegion, which stays
// mapped: read again before any write it may hold its old bytes or zeros.
void ReleaseHugeRegionPages(void* ARegion, std::size_t ASize);
