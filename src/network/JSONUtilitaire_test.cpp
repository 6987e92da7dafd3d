#include "network/JSONUtilitaire.h"

#include <gtest/gtest.h>

TEST(JSONUtilitaire, ReadsNeverRaiseAndLeaveADefinedValue)
{
    EXPECT_FALSE(TJSONUtilitaire::Parse(QStringLiteral("[1, 2]")).has_value());
    EXPECT_FALSE(TJSONUtilitaire::Parse(QStringLiteral("pas du JSON")).has_value());
    ASSERT_TRUE(TJSONUtilitaire::Parse(QStringLiteral("{}")).has_value());
    const QJsonObject o = *TJSONUtilitaire::Parse(QStringLiteral(
        R"({"s": "a\nb", "n": 5, "ns": "5", "big": 4294967296, "frac": 1.5,
            "a": {"b": {"c": "profond"}},
            "v": {"_T": 18, "V": 40}, "vs": {"_T": 18, "V": "40"}, "v28": {"_T": 28, "V": "x"},
            "brute": {"_T": 23, "V": "<p>x</p>"}, "pasbrute": {"_T": 3, "V": "x"}})"));
    QString t = QStringLiteral("avant");
    int32_t i = 99;
    EXPECT_TRUE(TJSONUtilitaire::GetString(o, QStringLiteral("s"), t, 0));
    EXPECT_EQ(t, QStringLiteral("a\r\nb"));
    EXPECT_TRUE(TJSONUtilitaire::GetString(o, QStringLiteral("a.b.c"), t, 3));
    EXPECT_EQ(t, QStringLiteral("pro"));
    EXPECT_FALSE(TJSONUtilitaire::GetString(o, QStringLiteral("n"), t, 0));
    EXPECT_TRUE(t.isEmpty());
    EXPECT_FALSE(TJSONUtilitaire::GetString(o, QStringLiteral("a.x.c"), t, 0));
    EXPECT_TRUE(TJSONUtilitaire::GetInteger(o, QStringLiteral("n"), i));
    EXPECT_EQ(i, 5);
    for (const char* c : {"ns", "big", "frac", "absent", "a"}) {
        EXPECT_FALSE(TJSONUtilitaire::GetInteger(o, QString::fromLatin1(c), i)) << c;
        EXPECT_EQ(i, 0);
    }
    EXPECT_TRUE(TJSONUtilitaire::GetVariable(o, QStringLiteral("v"), TypeHttpVariable::TypeHttpSetOf_MrFiche, t));
    EXPECT_EQ(t, QStringLiteral("40"));
    EXPECT_TRUE(TJSONUtilitaire::GetVariable(o, QStringLiteral("vs"), TypeHttpVariable::TypeHttpSetOf_MrFiche, t));
    EXPECT_EQ(t, QStringLiteral("40"));
    EXPECT_FALSE(TJSONUtilitaire::GetVariable(o, QStringLiteral("vs"), TypeHttpVariable::TypeHttpString, t));
    EXPECT_FALSE(TJSONUtilitaire::GetVariable(o, QStringLiteral("v28"), TypeHttpVariable::TypeHttpSetOf_MrFiche, t));
    EXPECT_TRUE(TJSONUtilitaire::GetVariable(o.value(QStringLiteral("vs")).toObject(), QString(),
                                             TypeHttpVariable::TypeHttpSetOf_MrFiche, t));
    EXPECT_TRUE(TJSONUtilitaire::GetStringBrute(o, QStringLiteral("brute"), t));
    EXPECT_EQ(t, QStringLiteral("<p>x</p>"));
    EXPECT_TRUE(TJSONUtilitaire::GetStringBrute(o, QStringLiteral("pasbrute"), t));
    EXPECT_TRUE(t.isEmpty());
    EXPECT_FALSE(TJSONUtilitaire::GetStringBrute(o, QStringLiteral("s"), t));
}
