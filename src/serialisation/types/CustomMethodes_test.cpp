/*
 * Exercises the type method tables through their static functions, with no table instance. The
 * first test declares the tables listed in its case array and checks their descriptions by GUID,
 * by name and by alias. The others write and read a value through binary formatters, and check
 * comparison, null testing and emptying. Descriptions live in a shared registry, so the order of
 * declarations matters to the lookups by name.
 */
#include "serialisation/types/CustomMethodes.h"
#include "core/containers/CollationService.h"
#include "serialisation/BinaryFormatter.h"
#include <gtest/gtest.h>

namespace {

// One row per table. The tables have no common virtual interface, so a plain function pointer lets
// one loop declare them all; alias holds the names other than nom.
struct CasTable
{
    RefPtr<IMetaInfo> (*Declarer)();
    const char* guid;
    const char* nom;
    QStringList alias;
};

} // namespace

TEST(CustomMethodes, GuidsNomsEtAlias)
{
    const CasTable cas[] = {
        {&TMethodesBooleen::DeclarerMetaInfo, "{D5381AE6-CC50-4DE4-A078-91796D74706F}", "BOOLEAN", {}},
        {&TMethodesByte::DeclarerMetaInfo, "{40AAC242-CA51-4E20-A92A-2B46AC8CCF5E}", "INTEGER", {"LONGINT"}},
        {&TMethodesBytes::DeclarerMetaInfo, "{CF6E2D22-3BF4-4CC6-8AF9-BBE5E0682370}", "TBYTES", {"TBYTEDYNARRAY"}},
        {&TMethodesCardinal::DeclarerMetaInfo, "{D4B4E294-DF27-413D-9616-D75D69765B60}", "CARDINAL",
         {"LONGWORD", "LONGCARD", "UINT32"}},
        {&TMethodesDateTime::DeclarerMetaInfo, "{C975B4F3-007D-4FC7-BC86-0EF14028FD5D}", "TDateTime", {}},
        {&TMethodesDouble::DeclarerMetaInfo, "{D7216D02-09B3-4B38-9C83-F7435A77B025}", "DOUBLE", {"REAL"}},
        {&TMethodesInt64::DeclarerMetaInfo, "{D15B85B0-D6DE-4430-BC7C-300B6B69116C}", "INT64", {}},
        {&TMethodesInteger::DeclarerMetaInfo, "{E1964C5D-A1DE-4C43-B074-B4E5071FCDA2}", "INTEGER", {"LONGINT"}},
        {&TMethodesIntegerDynArray::DeclarerMetaInfo, "{E60715E5-D9CB-49C8-804A-4D3EEBEE38BE}", "TINTEGERDYNARRAY", {}},
        {&TMethodesString::DeclarerMetaInfo, "{D1A6AC12-502B-45F7-ACB9-66CBE41680B7}", "STRING", {}},
    };
    for (const CasTable& c : cas) c.Declarer();   // both "INTEGER" tables first: the name is then ambiguous
    for (const CasTable& c : cas) {
        SCOPED_TRACE(c.nom);
        const RefPtr<IMetaInfo> m = c.Declarer();
        // An assertion rather than an expectation, because the next lines dereference m.
        ASSERT_TRUE(m);
        EXPECT_EQ(Interroger<ICacheGuid>(m)->GetGuid(), TGUID::Parse(c.guid));
        EXPECT_EQ(m->GetNom(), QString::fromLatin1(c.nom));
        EXPECT_EQ(c.Declarer().Get(), m.Get()) << "a second declaration gives the same description";
        // Asking again with the GUID and name but no aliases must find the same object; pointers
        // are compared, not contents.
        EXPECT_EQ(TSingletonMetaInfo::GetMetaInfo(TGUID::Parse(c.guid), QString::fromLatin1(c.nom)).Get(), m.Get());
        // The flag is computed from nom yet also covers the aliases: the two INTEGER tables share
        // LONGINT too, so a lookup by either name must give null.
        const bool ambigu = QString::fromLatin1(c.nom) == QStringLiteral("INTEGER");
        const QStringList noms = QStringList(c.alias) << QString::fromLatin1(c.nom);
        for (const QString& n : noms)
            EXPECT_EQ(TSingletonMetaInfo::GetMetaInfoParNom(n).Get(), ambigu ? nullptr : m.Get()) << n.toStdString();
    }
}

TEST(CustomMethodes, OctetVoyageCommeEntier)
{
    TBinaryFormatter octet, entier;
    TMethodesByte::Serialiser(200, &octet, nullptr);
    TMethodesInteger::Serialiser(200, &entier, nullptr);
    const QByteArray ecrits = static_cast<TMemoryStream*>(octet.GetFlux())->Bytes();
    EXPECT_EQ(ecrits, static_cast<TMemoryStream*>(entier.GetFlux())->Bytes());
    // Each reader gets its own stream over the same bytes, so the first read cannot move the
    // position of the second.
    TBytesStream f1(ecrits), f2(ecrits);
    TBinaryFormatter r1(QStringConverter::Utf8, &f1), r2(QStringConverter::Utf8, &f2);
    // 200 does not fit a signed byte, where it would come back as -56.
    EXPECT_EQ(TMethodesByte::Deserialiser(&r1, nullptr), 200);
    EXPECT_EQ(TMethodesInteger::Deserialiser(&r2, nullptr), 200);
}

TEST(CustomMethodes, ChainesSansCasseEtValeursNulles)
{
    DefinirLocaleUtilisateur(QStringLiteral("fr_FR"));
    EXPECT_EQ(TMethodesString::Comparer(QStringLiteral("abc"), QStringLiteral("ABC"), 0), 0);
    EXPECT_EQ(TMethodesString::Comparer(QStringLiteral("a"), QStringLiteral("b"), 0), -1);
    EXPECT_EQ(TMethodesString::Comparer(QStringLiteral("a"), QStringLiteral("b"), 1), 1);
    // By code units é (0x00E9) comes after f (0x0066) and the result would be 1.
    EXPECT_EQ(TMethodesString::Comparer(QStringLiteral("é"), QStringLiteral("f"), 0), -1) << "collation, not code units";
    EXPECT_TRUE(TMethodesString::EstValeurNulle(QString()));
    EXPECT_FALSE(TMethodesString::EstValeurNulle(QStringLiteral(" ")));
    EXPECT_EQ(TMethodesInteger::Comparer(-1, 1, 0), -1);
    // Read as signed, 0xFFFFFFFF would be -1 and sort below 1.
    EXPECT_EQ(TMethodesCardinal::Comparer(0xFFFFFFFFu, 1u, 0), 1);
    QString s = QStringLiteral("x");
    TMethodesString::Vider(s, true);
    EXPECT_TRUE(s.isEmpty());
    DefinirLocaleUtilisateur(QString());
}
