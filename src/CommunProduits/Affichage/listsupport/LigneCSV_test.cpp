// The line format of every text that leaves a list.
#include "CommunProduits/Affichage/listsupport/LigneCSV.h"

#include <gtest/gtest.h>

TEST(LigneCSV, ChampsEtGuillemets)
{
    // Joined from single characters because a QString made from a plain char literal would end at
    // the NUL.
    const QString nulTab = QString(QChar(u'a')) + QChar(0) + QChar(u'\t') + QChar(u'b');
    struct TCas
    {
        QStringList Champs;
        char Separateur;
        QString Attendu;
        // Printed when the case fails, to tell which rule of the format broke.
        const char* Pourquoi;
    };
    const TCas cas[] = {
        {{"deux mots", "x"}, '\t', "\"deux mots\"\tx", "a space is quoted even with the tab"},
        {{"dit \"oui\""}, '\t', "\"dit \"\"oui\"\"\"", "quotes doubled inside quotes"},
        {{""}, '\t', "\"\"", "one empty field is two quotes"},
        {{"", "x", ""}, '\t', "\tx\t", "empty fields among others are nothing"},
        {{"a b", "c"}, ' ', "\"a b\" c", "every multi-word text quoted with the space"},
        {{"a\tb"}, ' ', "\"a\tb\"", "a tab is a control character"},
        {{"l1\r\nl2"}, '\t', "\"l1\r\nl2\"", "line breaks quoted"},
        {{nulTab, "y"}, '\t', "\"" + nulTab + "\"\ty", "a NUL does not end the scan"},
        {{QString::fromUtf8("été\u2003x")}, '\t', QString::fromUtf8("été\u2003x"), "characters above 255 never count"},
        {{"a;b"}, ';', "\"a;b\"", "the separator itself"},
        {{QString(QChar(u'a')) + QChar(0) + QChar(u'b'), "!~"}, '\t', QString(QChar(u'a')) + QChar(0) + QChar(u'b') + "\t!~",
         "a NUL alone and the characters above the space need no quotes"},
        {{"\"", "x y\"z"}, ';', "\"\"\"\";\"x y\"\"z\"", "a quote alone, and one after a space"},
    };
    // Each case goes through LigneCSV, so the quoting, the doubling and the separators are checked
    // together on the finished line.
    for (const TCas& c : cas) EXPECT_EQ(LigneCSV(c.Champs, QLatin1Char(c.Separateur)), c.Attendu) << c.Pourquoi;
}

TEST(LigneCSV, TexteFiniParCRLF)
{
    // The lines arrive already formatted: the pair of quotes and the inner tab must come out
    // untouched, with only CR LF added.
    EXPECT_EQ(TexteLignesCSV({"a", "\"\"", "b\tc"}), QStringLiteral("a\r\n\"\"\r\nb\tc\r\n"));
    EXPECT_TRUE(TexteLignesCSV({}).isEmpty());
    TLigneCSV l(QLatin1Char('\t'));
    l.Ajouter(u"x");
    l.Vider();
    // The field count must restart too: were it still 1 after Vider, this empty field would get a
    // separator in front and the text would be a lone tab.
    l.Ajouter(u"");
    EXPECT_EQ(l.Texte(), QStringLiteral("\"\"")) << "a cleared builder starts a new line";
    EXPECT_EQ(l.Nombre(), 1);

    // The buffer is reused: a line taken before stays as it was, a shorter one after holds
    // nothing of it.
    l.Vider();
    l.Ajouter(u"une longue ligne");
    l.Ajouter(u"b");
    const QString premiere = l.Texte();
    l.Vider();
    // The buffer still holds the 20 characters of the former line here; only the length kept by
    // the builder limits the text to "c".
    l.Ajouter(u"c");
    EXPECT_EQ(premiere, QStringLiteral("\"une longue ligne\"\tb"));
    EXPECT_EQ(l.Texte(), QStringLiteral("c"));
}
