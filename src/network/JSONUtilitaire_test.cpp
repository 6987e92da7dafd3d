/*
 * Exercises TJSONUtilitaire on small literal documents, comparing serialized text where member
 * order matters. The tests share no state: each builds its own tree. They cover typed reads and
 * their resets, member order, path creation, numeric and length limits, and texts that must be
 * refused before or after parsing.
 */
#include "network/JSONUtilitaire.h"

#include <gtest/gtest.h>

TEST(JSONUtilitaire, ReadsNeverRaiseAndLeaveADefinedValue)
{
    EXPECT_FALSE(TJSONUtilitaire::Parse(QStringLiteral("[1, 2]")).has_value());
    EXPECT_FALSE(TJSONUtilitaire::Parse(QStringLiteral("pas du JSON")).has_value());
    ASSERT_TRUE(TJSONUtilitaire::Parse(QStringLiteral("{}")).has_value());
    // Each member serves one case below: 4294967296 is 2^32, past the 32-bit integers, and the
    // "_T" numbers are matching, mismatched or out of range.
    const TJsonValeur o = *TJSONUtilitaire::Parse(QStringLiteral(
        R"({"s": "a\nb", "n": 5, "ns": "5", "big": 4294967296, "frac": 1.5,
            "a": {"b": {"c": "profond"}},
            "v": {"_T": 18, "V": 40}, "vs": {"_T": 18, "V": "40"}, "v28": {"_T": 28, "V": "x"},
            "brute": {"_T": 23, "V": "<p>x</p>"}, "pasbrute": {"_T": 3, "V": "x"}})"));
    QString t = QStringLiteral("avant");
    int32_t i = 99;
    EXPECT_TRUE(TJSONUtilitaire::GetString(o, QStringLiteral("s"), t, 0));
    // The LF held in the tree comes back as CR LF, so these expectations rest on CR LF being the
    // default break.
    EXPECT_EQ(t, QStringLiteral("a\r\nb"));
    EXPECT_TRUE(TJSONUtilitaire::GetString(o, QStringLiteral("a.b.c"), t, 3));
    // A limit of 3 keeps the first three characters of "profond".
    EXPECT_EQ(t, QStringLiteral("pro"));
    // A number isn't converted to text by a string read, and the "pro" left from before is
    // emptied.
    EXPECT_FALSE(TJSONUtilitaire::GetString(o, QStringLiteral("n"), t, 0));
    EXPECT_TRUE(t.isEmpty());
    EXPECT_FALSE(TJSONUtilitaire::GetString(o, QStringLiteral("a.x.c"), t, 0));
    EXPECT_TRUE(TJSONUtilitaire::GetInteger(o, QStringLiteral("n"), i));
    EXPECT_EQ(i, 5);
    // Five ways to fail: a string of digits, a number out of range, a fraction, a missing member
    // and an object. The first failure must also overwrite the 5 just read.
    for (const char* c : {"ns", "big", "frac", "absent", "a"}) {
        EXPECT_FALSE(TJSONUtilitaire::GetInteger(o, QString::fromLatin1(c), i)) << c;
        EXPECT_EQ(i, 0);
    }
    // "V" as the number 40 and as the string "40" must read as the same text.
    EXPECT_TRUE(TJSONUtilitaire::GetVariable(o, QStringLiteral("v"), TypeHttpVariable::TypeHttpSetOf_MrFiche, t));
    EXPECT_EQ(t, QStringLiteral("40"));
    EXPECT_TRUE(TJSONUtilitaire::GetVariable(o, QStringLiteral("vs"), TypeHttpVariable::TypeHttpSetOf_MrFiche, t));
    EXPECT_EQ(t, QStringLiteral("40"));
    // The value is readable, but its type 18 isn't the one asked for, so the read fails.
    EXPECT_FALSE(TJSONUtilitaire::GetVariable(o, QStringLiteral("vs"), TypeHttpVariable::TypeHttpString, t));
    EXPECT_FALSE(TJSONUtilitaire::GetVariable(o, QStringLiteral("v28"), TypeHttpVariable::TypeHttpSetOf_MrFiche, t));
    // With an empty path the object passed in is itself the variable. o is const, so operator[]
    // needs a key that exists.
    EXPECT_TRUE(TJSONUtilitaire::GetVariable(o["vs"], QString(),
                                             TypeHttpVariable::TypeHttpSetOf_MrFiche, t));
    EXPECT_TRUE(TJSONUtilitaire::GetStringBrute(o, QStringLiteral("brute"), t));
    EXPECT_EQ(t, QStringLiteral("<p>x</p>"));
    // Type 3 isn't the raw-string type: the object is found, hence true, but no text is taken from
    // it. The next read fails because "s" isn't an object.
    EXPECT_TRUE(TJSONUtilitaire::GetStringBrute(o, QStringLiteral("pasbrute"), t));
    EXPECT_TRUE(t.isEmpty());
    EXPECT_FALSE(TJSONUtilitaire::GetStringBrute(o, QStringLiteral("s"), t));
}

TEST(JSONUtilitaire, MembersAreWrittenInTheOrderTheyWereAdded)
{
    // 0 is a written value and -1 an omitted one, so "G" appears here and "P" doesn't.
    EXPECT_EQ(TJSONUtilitaire::ToStr(TJSONUtilitaire::CreerObjet(0, QStringLiteral("x"), -1)), QStringLiteral(R"({"G":0,"L":"x"})"));
    EXPECT_EQ(TJSONUtilitaire::ToStr(TJSONUtilitaire::CreerObjet(-1, QString(), -1)), QStringLiteral("{}"));
    EXPECT_EQ(TJSONUtilitaire::ToStr(TJSONUtilitaire::CreerObjet(3, QStringLiteral("l"), 9)),
              QStringLiteral(R"({"G":3,"L":"l","P":9})"));

    TJsonValeur o = TJsonValeur::object();
    // Names out of alphabetical order show that members aren't sorted; the CR LF passed in is
    // stored as LF and written as \n.
    for (const char* nom : {"Z", "A", "M"}) TJSONUtilitaire::SetString(o, QString::fromLatin1(nom), QStringLiteral("a\r\nb"));
    EXPECT_EQ(TJSONUtilitaire::ToStr(o), QStringLiteral(R"({"Z":"a\nb","A":"a\nb","M":"a\nb"})"));
    // a member added again goes last, once
    TJSONUtilitaire::SetCardinal(o, QStringLiteral("Z"), 7);
    EXPECT_EQ(TJSONUtilitaire::ToStr(o), QStringLiteral(R"({"A":"a\nb","M":"a\nb","Z":7})"));
    // a parsed text keeps its order too
    const TJsonValeur p = *TJSONUtilitaire::Parse(QStringLiteral(R"({"b":1,"a":2})"));
    EXPECT_EQ(TJSONUtilitaire::ToStr(p), QStringLiteral(R"({"b":1,"a":2})"));
    EXPECT_TRUE(TJSONUtilitaire::ToStr(TJsonValeur::array()).isEmpty());
}

TEST(JSONUtilitaire, DottedPathsAreMadeAndReplaced)
{
    TJsonValeur o = TJsonValeur::object();
    TJsonValeur* recu = TJSONUtilitaire::AddPair(o, QStringLiteral(" a.b \t"), TJsonValeur("x"));
    ASSERT_NE(recu, nullptr);
    // The answer is the object that received the member, here the newly made "a", not the root and
    // not the value.
    EXPECT_EQ(recu, &o["a"]);
    recu = TJSONUtilitaire::AddPair(o, QStringLiteral("a.b"), TJsonValeur("y"));
    EXPECT_EQ(TJSONUtilitaire::ToStr(o), QStringLiteral(R"({"a":{"b":"y"}})"));
    TJsonValeur s = *TJSONUtilitaire::Parse(QStringLiteral(R"({"a":"texte","c":1})"));
    TJSONUtilitaire::AddPair(s, QStringLiteral("a.b"), TJsonValeur(1));
    // The text in "a" can't hold a member, so it is erased and a new object is appended, which
    // puts it after "c".
    EXPECT_EQ(TJSONUtilitaire::ToStr(s), QStringLiteral(R"({"c":1,"a":{"b":1}})"));
    EXPECT_EQ(TJSONUtilitaire::AddPair(o, QStringLiteral("  "), TJsonValeur(1)), nullptr);
    TJsonValeur tableau = TJsonValeur::array();
    EXPECT_EQ(TJSONUtilitaire::AddPair(tableau, QStringLiteral("a"), TJsonValeur(1)), nullptr);
    // A value that isn't an array is dropped and the root is answered, so the pointer alone
    // doesn't show that something was added.
    EXPECT_EQ(TJSONUtilitaire::AjouterTableau(o, QStringLiteral("t"), TJsonValeur(1)), &o);
    EXPECT_FALSE(o.contains("t"));
    TJSONUtilitaire::AjouterTableau(o, QStringLiteral("t"), TJsonValeur::array({1, 2}));
    EXPECT_EQ(TJSONUtilitaire::ToStr(o), QStringLiteral(R"({"a":{"b":"y"},"t":[1,2]})"));
}

TEST(JSONUtilitaire, TypedReadsAtTheirLimits)
{
    // 12000 characters with the CR LF, 11999 once stored with LF. The cut at 10000 keeps 6000 x,
    // one LF and 3999 y, and the text comes back with 10001 characters.
    const QString long12000 = QString(6000, u'x') + QStringLiteral("\r\n") + QString(5998, u'y');
    TJsonValeur o = TJsonValeur::object();
    TJSONUtilitaire::SetString(o, QStringLiteral("long"), long12000);
    QString t;
    ASSERT_TRUE(TJSONUtilitaire::GetString(o, QStringLiteral("long"), t, -1));
    // LF counts as one character before the cut, then becomes CR LF
    EXPECT_EQ(t, QString(6000, u'x') + QStringLiteral("\r\n") + QString(3999, u'y'));
    ASSERT_TRUE(TJSONUtilitaire::GetString(o, QStringLiteral("long"), t, 0));
    EXPECT_EQ(t, long12000);

    const TJsonValeur n = *TJSONUtilitaire::Parse(QStringLiteral(
        R"({"m1": -1, "p32": 4294967296, "max": 4294967295, "f": 12.0, "grand": 18446744073709551615,
            "t28": {"_T": 28, "V": "x"}, "t23": {"_T": 23, "V": "x"}, "t2_32": {"_T": 4294967319, "V": "x"}})"));
    struct Cas { const char* nom; bool attendu; uint32_t valeur; };
    // 4294967295 is the last value admitted and 2^32 the first refused. 12.0 counts as whole, and
    // 18446744073709551615 exceeds even int64_t.
    for (const Cas& c : {Cas{"m1", false, 0}, Cas{"p32", false, 0}, Cas{"max", true, 4294967295u}, Cas{"f", true, 12},
                         Cas{"grand", false, 0}, Cas{"absent", false, 0}}) {
        // Starting at 99 makes a refused read prove that it reset the value to 0.
        uint32_t v = 99;
        EXPECT_EQ(TJSONUtilitaire::GetCardinal(n, QString::fromLatin1(c.nom), v), c.attendu) << c.nom;
        EXPECT_EQ(v, c.valeur) << c.nom;
    }
    TypeHttpVariable type{};
    EXPECT_FALSE(TJSONUtilitaire::GetTypeVariable(n["t28"], type));
    // 2^32 + 23 used to read as its low bits, type 23
    EXPECT_FALSE(TJSONUtilitaire::GetTypeVariable(n["t2_32"], type));
    ASSERT_TRUE(TJSONUtilitaire::GetTypeVariable(n["t23"], type));
    EXPECT_EQ(type, TypeHttpVariable::TypeHttpChaineBrute);
    EXPECT_NE(TJSONUtilitaire::GetValueVariable(n["t23"]), nullptr);
    // "m1" holds a number, so there is no "V" to look for and the answer is nullptr.
    EXPECT_EQ(TJSONUtilitaire::GetValueVariable(n["m1"]), nullptr);
    EXPECT_NE(TJSONUtilitaire::GetObjet(n, QStringLiteral("t23")), nullptr);
    EXPECT_EQ(TJSONUtilitaire::GetObjet(n, QStringLiteral("m1")), nullptr);
}

TEST(JSONUtilitaire, MalformedAndHugeTextsGiveNothing)
{
    // Broken syntax and bad UTF-8 fail in the parser, and the 100000 brackets are stopped by the
    // depth count before it. null and "x" are valid JSON but not objects.
    for (const QByteArray& texte : {QByteArray("{"), QByteArray("{\"a\":}"), QByteArray("\xff\xfe"), QByteArray("{\"a\":\"\xc3\"}"),
                                    QByteArray(100000, '[') + QByteArray(100000, ']'), QByteArray("{\"a\":") + QByteArray(100000, '{'),
                                    QByteArray(), QByteArray("null"), QByteArray("\"x\"")})
        EXPECT_FALSE(TJSONUtilitaire::Parse(texte).has_value()) << texte.left(20).toStdString();
    // deep but admitted nesting is read back whole
    const QByteArray profond = QByteArray("{\"a\":") + QByteArray(500, '[') + QByteArray(500, ']') + "}";
    const auto p = TJSONUtilitaire::Parse(profond);
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(TJSONUtilitaire::ToStr(*p).toUtf8(), QByteArray("{\"a\":") + QByteArray(500, '[') + QByteArray(500, ']') + "}");
}
