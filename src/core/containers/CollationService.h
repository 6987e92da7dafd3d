#pragma once
// Stands in for the Windows string services CompareString / CompareStringEx with the user's
// locale: one process-wide ICU collation service that every locale-aware string comparison
// calls (one process-wide service for every string comparison).
//
// The two entry points keep the Windows arguments and results (flags, two UTF-16 buffers with
// their lengths, a negative length for a zero-terminated buffer; result 1 less, 2 equal,
// 3 greater, 0 failure). Each consults the process-wide interceptor (installed by TGestionIcu)
// and, without one, compares with the system implementation: an ICU collator of the locale,
// its strength taken from the flags (none: identical, case-sensitive and linguistic;
// NORM_IGNORECASE: secondary; NORM_IGNORENONSPACE: primary).
//
// The user's default locale is taken from the environment (LC_ALL, LC_COLLATE, LANG, then the
// C library's collation locale), "fr_FR.UTF-8" giving "fr_FR"; DefinirLocaleUtilisateur
// replaces it (tests set the French locale themselves).
#include "core/Interface.h"
#include "core/containers/ComparerObjetsParRefs.h"
#include <QString>
#include <array>
#include <cstdint>

namespace WinLocale {
constexpr uint32_t LOCALE_INVARIANT = 0x007F;
constexpr uint32_t LOCALE_USER_DEFAULT = 0x0400;
constexpr uint32_t LOCALE_SYSTEM_DEFAULT = 0x0800;

constexpr uint32_t NORM_IGNORECASE = 0x00000001;
constexpr uint32_t NORM_IGNORENONSPACE = 0x00000002;
constexpr uint32_t NORM_IGNORESYMBOLS = 0x00000004;
constexpr uint32_t SORT_DIGITSASNUMBERS = 0x00000008;
constexpr uint32_t LINGUISTIC_IGNORECASE = 0x00000010;
constexpr uint32_t LINGUISTIC_IGNOREDIACRITIC = 0x00000020;
constexpr uint32_t SORT_STRINGSORT = 0x00001000;

constexpr int32_t CSTR_LESS_THAN = 1;
constexpr int32_t CSTR_EQUAL = 2;
constexpr int32_t CSTR_GREATER_THAN = 3;
} // namespace WinLocale

// The process-wide interceptor of the two comparison entry points.
struct IIntercepteurCompareString : virtual IInterface
{
    VW_INTERFACE(IIntercepteurCompareString, "{236458AE-F0C9-41F0-B0FF-8ABF9ED6B0E2}")
    virtual int32_t IntercepterCompareString(uint32_t ALocale, uint32_t AFlags, const char16_t* A, int32_t ALongueurA,
                                             const char16_t* B, int32_t ALongueurB) = 0;
    // A null name is the user's default locale, an empty one the invariant locale.
    virtual int32_t IntercepterCompareStringEx(const QString& ANomLocale, uint32_t AFlags, const char16_t* A,
                                               int32_t ALongueurA, const char16_t* B, int32_t ALongueurB) = 0;
};

// The routed entry points: the interceptor when one is installed, else the system implementation.
int32_t CompareStringW(uint32_t ALocale, uint32_t AFlags, const char16_t* A, int32_t ALongueurA, const char16_t* B,
                       int32_t ALongueurB);
int32_t CompareStringEx(const QString& ANomLocale, uint32_t AFlags, const char16_t* A, int32_t ALongueurA,
                        const char16_t* B, int32_t ALongueurB);
// The system implementation itself (what the "native" comparers call).
int32_t CompareStringExSysteme(const QString& ANomLocale, uint32_t AFlags, const char16_t* A, int32_t ALongueurA,
                               const char16_t* B, int32_t ALongueurB);

// Installs the process-wide interceptor (nil removes it). At start and end, on the main thread.
void DefinirIntercepteurCompareString(RefPtr<IIntercepteurCompareString> AIntercepteur);
RefPtr<IIntercepteurCompareString> IntercepteurCompareString();

// The sort key of a text under the user's default locale and the flags: two keys compared byte by
// byte (QByteArray's order) give CompareStringW(LOCALE_USER_DEFAULT, AFlags, ...)'s order, the
// empty text below every other. False, and nothing written, when an interceptor is installed or
// no collator is open: the caller compares the texts instead.
bool CleTriUtilisateur(uint32_t AFlags, QStringView ATexte, QByteArray& ACle);
// The same key of a Latin-1 text (the text of those code points).
bool CleTriUtilisateur(uint32_t AFlags, QLatin1StringView ATexte, QByteArray& ACle);
// How many of those keys were asked of ICU since the process started, the others being made
// from the service's own tables: for tests and measures.
uint64_t NombreClesTriParIcu();

// Changes whenever the user's default order may change (the locale or the interceptor replaced):
// keys formed under one value stay valid while it holds.
uint64_t GenerationCollationUtilisateur();

// The characters below ALimite (at most 256) that end a contraction or context of the locale's
// collation made of such characters alone: a text made of the others never meets one whole. All
// of them when the collation cannot tell.
std::array<bool, 256> CaracteresFinissantUneContraction(const QString& ANomLocale, char16_t ALimite);

// The user's default locale as an ICU identifier ("fr_FR"; empty for the root locale).
QString NomLocaleUtilisateur();
// Replaces the user's default locale ("fr_FR", "fr-FR" or "fr_FR.UTF-8"); a null text goes
// back to the environment. Not for use while other threads compare.
void DefinirLocaleUtilisateur(const QString& ANom);
// The Windows locale identifier of the user's default locale (0x040C for French).
uint32_t LCIDUtilisateur();
// The ICU identifier of a Windows locale identifier: the user's for the default identifiers,
// empty (root) for the invariant one; empty when ICU knows none.
QString LocaleIcuDeLCID(uint32_t ALocale);

// Compares two strings with the user's locale as every string list and set does: the same
// string is equal at once, otherwise CompareStringW(LOCALE_USER_DEFAULT, 0, ...) - 2.
int32_t ComparerChainesUtilisateur(const QString& A, const QString& B);
