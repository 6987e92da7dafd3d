/*
 * Runs tables of cases through two functions of the domain types: the captions of an import
 * source, and whether a postal letter exceeds five sheets. A failing row prints its own inputs and
 * the remaining rows still run.
 */
#include "sessions/types/TypesDomaine.h"
#include <gtest/gtest.h>

TEST(TypesDomaine, ImportSourceCaptions)
{
    using S = TypeSourceImport;
    const struct { S Source; const char* Court; const char* Long; } cas[] = {
        {S::tsiTexteAvecSeparateur, "ASCII", "Import ASCII"},
        {S::tsiClipboard, "ASCII", "Import ASCII"},
        {S::tsiLDAP, "LDAP", "Import LDAP"},
        {S::tsiSQL, "SQL", "Import SQL"},
        {S::tsiBaseVelloria, "", ""},
        {S::tsiStandard, "Partenaire", "Import Partenaire"},
        {S::tsiLettreType, "Modèles de documents", "Import des modèles de documents"},
    };
    for (const auto& c : cas) {
        // True asks for the short caption, false for the long one. The expected texts hold
        // accents, hence fromUtf8.
        EXPECT_EQ(TexteSourceImport(c.Source, true), QString::fromUtf8(c.Court)) << Ordinal(c.Source);
        EXPECT_EQ(TexteSourceImport(c.Source, false), QString::fromUtf8(c.Long)) << Ordinal(c.Source);
    }
}

// Sheets: N, or N halved and rounded up on both sides; one more beyond five or with the extra one.
TEST(TypesDomaine, PostalLetterOverFiveSheets)
{
    // The rows straddle the limit: 9 pages printed on both sides take 5 sheets and the extra one
    // makes 6, so true; 7 pages take 4, then 5, so false.
    const struct { int32_t Pages; bool RectoVerso; bool Supplement; bool Attendu; } cas[] = {
        {5, false, false, false}, {6, false, false, true}, {5, false, true, true}, {4, false, true, false},
        {10, true, false, false}, {11, true, false, true}, {10, true, true, true}, {9, true, true, true}, {7, true, true, false},
        {0, false, false, false},
    };
    for (const auto& c : cas)
        EXPECT_EQ(MailevaDepasseCinqFeuilles(c.Pages, c.RectoVerso, c.Supplement), c.Attendu)
            << c.Pages << " " << c.RectoVerso << " " << c.Supplement;
}
