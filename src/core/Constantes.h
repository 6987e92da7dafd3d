#pragma once
// Values of the core subsystem that the product's other programs and services share.

// Stored form of the salt of the control digest; each character gets its 1-based position
// modulo 5 added at run time. Must match what the redirect service expects.
inline constexpr char16_t SelEmpreinteControleStocke[] = u"VelloriaWorksRedir24";
