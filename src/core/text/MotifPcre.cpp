// Compiles a PCRE2 pattern once, tests texts against it and frees it on destruction; the width
// macro must precede pcre2.h, which maps its generic names to the 16-bit functions by it.
#define PCRE2_CODE_UNIT_WIDTH 16
#include "core/text/MotifPcre.h"

#include <pcre2.h>

TMotifPcre::TMotifPcre(const char16_t* AMotif, uint32_t AOptions, bool AJit)
{
    int erreur = 0;
    PCRE2_SIZE position = 0;
    FCode = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(AMotif), PCRE2_ZERO_TERMINATED, AOptions, &erreur, &position,
                          nullptr);
    if (FCode && AJit) pcre2_jit_compile(FCode, PCRE2_JIT_COMPLETE);
}

TMotifPcre::~TMotifPcre() { pcre2_code_free(FCode); }

bool TMotifPcre::Correspond(const QString& ATexte) const
{
    if (!FCode) return false;
    pcre2_match_data* donnees = pcre2_match_data_create_from_pattern(FCode, nullptr);
    const int rc = pcre2_match(FCode, reinterpret_cast<PCRE2_SPTR>(ATexte.utf16()), PCRE2_SIZE(ATexte.size()), 0, 0,
                               donnees, nullptr);
    pcre2_match_data_free(donnees);
    // Negative codes cover both "no match" and matching errors, so either one gives false.
    return rc >= 0;
}
