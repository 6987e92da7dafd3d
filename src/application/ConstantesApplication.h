#pragma once
// Values of the application framework that the product's processes share.
#include <cstdint>

// Why a service of the product stopped. Exit statuses are 8 bits here, so the service-specific
// codes 1000 to 1002 travel as the statuses 150 to 152 (the range left to applications; systemd
// keeps 200 to 243 for its own failures).
namespace StatutsSortieServices {
inline constexpr uint32_t PremierCodeSpecifique = 1000;   // RA_MiseAJour
inline constexpr uint32_t PremierStatut = 150;
inline constexpr uint32_t DernierStatut = 152;

// The status a service ends with for a service-specific code (0 for none or an unknown one).
constexpr uint32_t StatutDeCodeSpecifique(uint32_t ACode)
{
    return ACode >= PremierCodeSpecifique && ACode <= PremierCodeSpecifique + (DernierStatut - PremierStatut)
               ? PremierStatut + (ACode - PremierCodeSpecifique)
               : 0;
}

// The service-specific code of a service's last end: only an exit (AGenreFin 1) with one of the
// statuses above gives one; a process ended by a signal gives 0.
constexpr uint32_t CodeSpecifiqueDeFin(uint32_t AGenreFin, uint32_t AStatut)
{
    return AGenreFin == 1 && AStatut >= PremierStatut && AStatut <= DernierStatut
               ? PremierCodeSpecifique + (AStatut - PremierStatut)
               : 0;
}
} // namespace StatutsSortieServices
