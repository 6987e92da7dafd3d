/*
 * Checks the conversion at three levels: the converted mask as a string, the mask typed into a
 * real QLineEdit, and TVWEditMask, which writes, reads and validates texts. The two tables pass
 * their separators explicitly, so their results do not depend on the locale, while the tests on
 * TVWEditMask set the French one through a local object that puts the former one back at the end.
 */
#include "CommunProduits/Affichage/editions/ConversionMasque.h"

#include "CommunProduits/Affichage/editions/EditionsEssai_test.h"
#include "CommunProduits/Affichage/editions/VWEditMask.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace {
struct CasMasque
{
    const char* masque;
    const char* qt;
    bool sauver;
    QChar blanc;
    const char* frappe;     // typed into Qt's edit
    const char* affiche;    // what Qt shows then
    const char* texte;      // the text by the mask's rules
};

// Typing fills from the left even under "!", so the ten digits leave the blanks at the end here,
// and TexteDepuisAffichage drops literals and blanks. In the date rows the second field is 1, so
// the slashes remain in the text; "90" comes out as "09" because the two digit codes are swapped.
const CasMasque Masques[] = {
    {"!99 99 99 99 99 99;0;–", "00 00 00 00 00 00;–", false, QChar(0x2013), "0123456789", "01 23 45 67 89 ––",
     "0123456789"},
    {"!\\+\\ 999;0; ", "+ 000; ", false, QLatin1Char(' '), "33", "+ 33 ", "33"},
    {"!0000\\/90\\/90;1;0", "9999/09/09;0", true, QLatin1Char('0'), "20241231", "2024/12/31", "2024/12/31"},
    {"!90\\/90\\/0000;1;0", "09/09/9999;0", true, QLatin1Char('0'), "31122024", "31/12/2024", "31/12/2024"},
};
} // namespace

// The masks of the console, converted, accepted by Qt's edit, typed and read back.
TEST(ConversionMasque, ConsoleMasksThroughQtEdit)
{
    for (const CasMasque& c : Masques) {
        const TMasqueSaisie m = ConvertirMasque(QString::fromUtf8(c.masque), QLatin1Char('/'), QLatin1Char(':'));
        EXPECT_EQ(m.MasqueQt, QString::fromUtf8(c.qt)) << c.masque;
        EXPECT_EQ(m.SauverLitteraux, c.sauver) << c.masque;
        EXPECT_EQ(m.Blanc, c.blanc) << c.masque;
        EXPECT_TRUE(m.BlancsEnTete) << c.masque;
        QLineEdit edit;
        edit.setInputMask(m.MasqueQt);
        // Qt gives the mask back without its blank when that is a space
        EXPECT_TRUE(m.MasqueQt.startsWith(edit.inputMask())) << c.masque;
        EXPECT_FALSE(edit.inputMask().isEmpty()) << c.masque;
        edit.setCursorPosition(0);
        QTest::keyClicks(&edit, QString::fromUtf8(c.frappe));
        EXPECT_EQ(edit.displayText(), QString::fromUtf8(c.affiche)) << c.masque;
        EXPECT_EQ(m.TexteDepuisAffichage(edit.displayText()), QString::fromUtf8(c.texte)) << c.masque;
    }
}

TEST(ConversionMasque, OtherMaskCharactersAndSeparators)
{
    struct Cas
    {
        const char* masque;
        const char* qt;
    };
    // The separators passed below are "." and "h": the h is also a Qt command and comes out
    // escaped, the dot is not and does not. The last row has a mask field but no position, so the
    // whole result is empty.
    const Cas cas[] = {
        {"LlAaCc#", "AaNnXx#;_"},
        {">LL<ll<>L", ">AA<aa!A;_"},
        {"00:00", "99\\h99;_"},
        {"00/00", "99.99;_"},
        {"0_0", "9 9;_"},
        {"\\A\\9XN", "\\A\\9\\X\\N;_"},
        {"0;1;*", "9;*"},
        {"", ""},
        {"!;0;_", ""},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(ConvertirMasque(QString::fromUtf8(c.masque), QLatin1Char('.'), QLatin1Char('h')).MasqueQt,
                  QString::fromUtf8(c.qt))
            << c.masque;
    // no save field: literals kept
    EXPECT_TRUE(ConvertirMasque(QStringLiteral("00-00"), QLatin1Char('/'), QLatin1Char(':')).SauverLitteraux);
}

// A text shorter than the field is written from the right under "!", and read back as it was.
TEST(ConversionMasque, MaskEditTextFromTheRight)
{
    const TLocaleFrancaise fr;
    TVWEditMask e;
    e.SetEditMask(QStringLiteral("!99 99 99 99 99 99;0;–"));
    e.SetTexte(QStringLiteral("0123456789"));
    EXPECT_EQ(e.EditText(), QStringLiteral("–– 01 23 45 67 89"));
    EXPECT_EQ(e.Texte(), QStringLiteral("0123456789"));
    e.SetEditMask(QStringLiteral("!\\+\\ 999;0; "));
    e.SetTexte(QStringLiteral("33"));
    // Three optional places, two digits: the empty place comes before them and after the literal
    // "+ ", hence two spaces.
    EXPECT_EQ(e.EditText(), QStringLiteral("+  33"));
    EXPECT_EQ(e.Texte(), QStringLiteral("33"));
    EXPECT_EQ(e.height(), 20);
}

TEST(ConversionMasque, ValidationByEventOrRequiredCharacters)
{
    const TLocaleFrancaise fr;
    TVWEditMask e;
    e.SetEditMask(QStringLiteral("000;1;_"));
    e.SetTexte(QStringLiteral("12"));
    EXPECT_FALSE(e.ValidateEdit());
    e.SetTexte(QStringLiteral("123"));
    EXPECT_TRUE(e.ValidateEdit());
    e.SetTexte(QStringLiteral("12"));
    struct TValideur
    {
        bool Reponse = true;
        int32_t Appels = 0;
        void Valider(QObject*, bool& AAccepte)
        {
            ++Appels;
            EXPECT_FALSE(AAccepte);
            AAccepte = Reponse;
        }
    } v;
    // The text "12" is still one digit short, so acceptance here can come only from the handler,
    // which finds the answer false on entry.
    e.OnValiderSaisie = TValiderSaisieProc::De<&TValideur::Valider>(&v);
    EXPECT_TRUE(e.ValidateEdit());
    v.Reponse = false;
    EXPECT_FALSE(e.ValidateEdit());
    EXPECT_EQ(v.Appels, 2);
}
