/*
 * Checks FormaterIdentite against literal results, first for a complete name across the kinds of
 * form, then with the surname, first names or civility left out.
 */
#include "sessions/types/FormatIdentite.h"
#include <gtest/gtest.h>

TEST(FormatIdentite, FormsOfOneName)
{
    // surname, two first names, no usual first name, a civility
    const QStringList prenoms{QStringLiteral("Émile"), QStringLiteral("Jean")};
    struct Cas
    {
        uint8_t Forme;
        const char16_t* Attendu;
    };
    // Form 9 shows the whole path: with no usual name the first one serves, "Émile" becomes "É.",
    // the surname goes before it, then the civility. Form 22 asks for a third first name the list
    // lacks; 30 and 255 are no forms at all.
    for (const Cas& c : {Cas{0, u"Martin"}, Cas{1, u"M. Martin"}, Cas{2, u"Martin Émile"}, Cas{5, u"M. Martin Émile"},
                         Cas{9, u"M. Martin É."}, Cas{12, u"É. Martin"}, Cas{16, u"Émile Martin"}, Cas{21, u"Jean"},
                         Cas{22, u""}, Cas{24, u"Émile Jean"}, Cas{25, u"Martin Émile Jean"},
                         Cas{26, u"M. Martin Émile Jean"}, Cas{30, u""}, Cas{255, u""}})
        EXPECT_EQ(FormaterIdentite(QStringLiteral("Martin"), prenoms, QString(), QStringLiteral("M."), c.Forme),
                  QString::fromUtf16(c.Attendu))
            << int(c.Forme);

    // a usual first name replaces the first one where the form asks for it
    EXPECT_EQ(FormaterIdentite(QStringLiteral("Martin"), prenoms, QStringLiteral("milou"), QString(), 7),
              QStringLiteral("Martin M."));
    EXPECT_EQ(FormaterIdentite(QStringLiteral("Martin"), prenoms, QStringLiteral("Milou"), QString(), 17),
              QStringLiteral("Milou Martin"));
    // With no usual first name, form 11 falls back to the initial of the first one.
    EXPECT_EQ(FormaterIdentite(QStringLiteral("Martin"), prenoms, QString(), QString(), 11), QStringLiteral("É."));
}

TEST(FormatIdentite, MissingParts)
{
    const QStringList personne{QStringLiteral("Anne")};
    EXPECT_EQ(FormaterIdentite(QString(), personne, QString(), QString(), 2), QStringLiteral("Anne"));
    EXPECT_EQ(FormaterIdentite(QStringLiteral(" Durand "), personne, QString(), QString(), 2), QStringLiteral("Durand Anne"));
    // Without first names these forms shrink to the bare surname, with no stray space or lone full
    // stop.
    for (uint8_t forme : {2, 3, 6, 16, 25})
        EXPECT_EQ(FormaterIdentite(QStringLiteral("Durand"), {}, QString(), QString(), forme), QStringLiteral("Durand"))
            << int(forme);
    // These forms never use the surname, so nothing remains to show.
    for (uint8_t forme : {10, 11, 20, 23, 24})
        EXPECT_EQ(FormaterIdentite(QStringLiteral("Durand"), {}, QString(), QString(), forme), QString()) << int(forme);
    // no civility: the form without it
    EXPECT_EQ(FormaterIdentite(QStringLiteral("Durand"), personne, QString(), QString(), 18), QStringLiteral("Anne Durand"));
    EXPECT_EQ(Initiale(QString()), QString());
    EXPECT_EQ(Initiale(QStringLiteral("élise")), QStringLiteral("É."));
}
