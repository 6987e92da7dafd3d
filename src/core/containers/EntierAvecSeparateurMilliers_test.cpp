/*
 * Checks the grouping at its edges: 999 takes no separator, 1000 takes the first one, a sign stays
 * outside the groups, and INT64_MIN keeps all its digits.
 */
#include "core/containers/EntierAvecSeparateurMilliers.h"
#include "core/Format.h"
#include <gtest/gtest.h>

TEST(EntierAvecSeparateurMilliers, GroupesDeTrois)
{
    // Read from the same settings as the function, so the expected texts hold whatever separator
    // is configured.
    const QString sep(FormatSettings().ThousandSeparator);
    struct Cas { int64_t v; QString attendu; };
    const Cas cas[] = {
        {0, QStringLiteral("0")},
        {999, QStringLiteral("999")},
        {1000, QStringLiteral("1") + sep + QStringLiteral("000")},
        {-1000, QStringLiteral("-1") + sep + QStringLiteral("000")},
        {1234567, QStringLiteral("1") + sep + QStringLiteral("234") + sep + QStringLiteral("567")},
        {INT64_MIN, QStringLiteral("-9") + sep + QStringLiteral("223") + sep + QStringLiteral("372") + sep +
                        QStringLiteral("036") + sep + QStringLiteral("854") + sep + QStringLiteral("775") + sep +
                        QStringLiteral("808")},
    };
    for (const Cas& c : cas) EXPECT_EQ(EntierAvecSeparateurMilliers(c.v), c.attendu) << c.v;
}
