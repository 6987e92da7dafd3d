#pragma once
// Values of the core subsystem that the product's other programs and services share.

// Where the installation keeps the stored form of the control digest's salt (machine root of
// the registry store): 20 characters, each of which gets its 1-based position modulo 5 added
// at run time. The value is the redirect service's and is never built into the program.
inline constexpr char CleSelEmpreinteControle[] = "SOFTWARE\\Velloria Works\\EmpreinteControle";
inline constexpr char NomValeurSelEmpreinteControle[] = "SelStocke";
inline constexpr int LongueurSelEmpreinteControle = 20;
