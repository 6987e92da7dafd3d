#pragma once
// Memory of the nodes of parsed pages. A long page holds hundreds of thousands of nodes: they are
// cut from regions of large pages, by size, so that a new page costs one fault per 2 MB rather
// than one per 4 KB of nodes; a region goes back to the system once its last node is freed.
#include <cstddef>

namespace DetailAllocateurNoeuds {

// Sizes above this, or past the few sizes the pool serves, go to the general heap; Liberer
// takes the same size as Allouer, so both sides choose alike.
constexpr std::size_t TailleMax = 1024;

void* Allouer(std::size_t ATaille);
void Liberer(void* AObjet, std::size_t ATaille) noexcept;
// Regions in use, for the tests.
std::size_t Regions();

} // namespace DetailAllocateurNoeuds
