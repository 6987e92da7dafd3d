#include "CommunProduits/Affichage/saisie/VWEditEntier.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct Bornes
{
    bool negatif;
    int32_t min;
    int32_t max;
};

} // namespace

// Keys typed one by one into an empty edit, and what is left.
TEST(VWEditEntier, KeyTable)
{
    struct Cas { Bornes bornes; const char* frappe; const char* attendu; };
    const Cas cas[] = {
        {{false, 0, 99}, "123", "12"},        // no third digit
        {{true, 0, 99}, "-5", "5"},           // a minimum of 0 forbids the sign
        {{true, -50, 20}, "-50", "-50"},
        {{true, -50, 20}, "-500", "-50"},
        {{true, -50, 20}, "20", "20"},
        {{true, -50, 20}, "200", "20"},
        {{true, -50, 20}, "-99", "-99"},      // as long as -50: the bounds are checked by their owner
        {{true, 0, 0}, "--5", "-5"},          // no bounds: one sign, first
        {{true, 0, 0}, "5-", "5"},
        {{true, 0, 0}, "12a 3.4", "1234"},
        {{false, 0, 0}, "-7", "7"},
        {{true, -5, -1}, "-12", "-1"},        // the limit is the minimum's length
    };
    for (const Cas& c : cas) {
        TVWEditEntier edit;
        edit.SetBornes(c.bornes.negatif, c.bornes.min, c.bornes.max);
        QTest::keyClicks(&edit, c.frappe);
        EXPECT_EQ(edit.text(), QString(c.attendu)) << c.frappe << " dans [" << c.bornes.min << ", " << c.bornes.max << "]";
    }
}

TEST(VWEditEntier, TypedCharacterReplacesTheSelection)
{
    TVWEditEntier edit;
    edit.SetBornes(true, -50, 20);
    edit.SetValeur(-45);
    edit.selectAll();
    QTest::keyClicks(&edit, "-");   // the selected sign goes: one sign again
    EXPECT_EQ(edit.text(), "-");
    QTest::keyClicks(&edit, "12");
    EXPECT_EQ(edit.text(), "-12");
    EXPECT_EQ(edit.Valeur(), -12);
    edit.setSelection(1, 2);        // "12" selected: a digit replaces it, "-" would be a second sign
    QTest::keyClicks(&edit, "-");
    EXPECT_EQ(edit.text(), "-12");
    QTest::keyClicks(&edit, "7");
    EXPECT_EQ(edit.text(), "-7");
    EXPECT_EQ(edit.Valeur(), -7);
    // Backspace and the cursor keys are editing, not characters
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), "-");
    EXPECT_EQ(edit.Valeur(), -7);
}

TEST(VWEditEntier, BoundsAndSpecialText)
{
    TVWEditEntier edit;
    EXPECT_EQ(edit.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_FALSE(edit.AvecBornes());
    edit.SetValeur(-1000);
    EXPECT_TRUE(edit.ValeurDansBornes());
    edit.SetBornes(true, 1, 10);
    EXPECT_FALSE(edit.NegatifAutorise());
    EXPECT_FALSE(edit.ValeurDansBornes());
    edit.SetValeur(10);
    EXPECT_TRUE(edit.ValeurDansBornes());
    edit.SetBornes(true, 5, 5);   // equal bounds: none, and negatives stay allowed
    EXPECT_TRUE(edit.NegatifAutorise());
    EXPECT_FALSE(edit.AvecBornes());

    edit.AfficherTexteSpecial();
    EXPECT_EQ(edit.text(), "XXX");
    EXPECT_TRUE(edit.EstTexteSpecial());
    EXPECT_EQ(edit.Valeur(), 0);
    edit.AfficherTexteSpecial("Auto");
    EXPECT_EQ(edit.text(), "Auto");
    QFocusEvent sortie(QEvent::FocusOut);
    QApplication::sendEvent(&edit, &sortie);
    EXPECT_EQ(edit.text(), "Auto");   // the special text survives the loss of focus
    edit.setText("");
    edit.AfficherTexteSpecial();
    EXPECT_EQ(edit.text(), "Auto");   // the last special text is kept
}

// What a change of the text (a paste, a program) does to the value.
TEST(VWEditEntier, ChangeOfTextAndLossOfFocus)
{
    TVWEditEntier edit;
    edit.SetBornes(true, -50, 20);
    edit.SetValeur(12);
    edit.setText("1a");
    EXPECT_EQ(edit.text(), "12");   // not a number: the value comes back
    edit.setText("7");
    EXPECT_EQ(edit.Valeur(), 7);
    edit.setText("300");
    EXPECT_EQ(edit.text(), "7");    // too long
    edit.setText("-");
    EXPECT_EQ(edit.text(), "-");    // a number being typed
    EXPECT_EQ(edit.Valeur(), 7);
    edit.setText("");
    EXPECT_EQ(edit.Valeur(), 7);
    edit.SetZeroSiVide(true);
    edit.setText("5");
    edit.setText("");
    EXPECT_EQ(edit.Valeur(), 0);
    EXPECT_TRUE(edit.EstVide());

    TVWEditEntier libre;
    libre.SetValeur(5);
    libre.setText("99999999999");   // beyond an Integer: the value stays and shows
    EXPECT_EQ(libre.text(), "5");
    EXPECT_EQ(libre.Valeur(), 5);

    QFocusEvent sortie(QEvent::FocusOut);
    libre.setText("007");
    EXPECT_EQ(libre.Valeur(), 7);
    QApplication::sendEvent(&libre, &sortie);
    EXPECT_EQ(libre.text(), "7");
    libre.setText("-");
    QApplication::sendEvent(&libre, &sortie);
    EXPECT_EQ(libre.text(), "7");
    libre.SetValeur(0);
    libre.setText("-");
    QApplication::sendEvent(&libre, &sortie);
    EXPECT_EQ(libre.text(), "0");
}

TEST(VWEditEntier, KeepsTabReturnEscapeAndArrows)
{
    QWidget fiche;
    auto* couche = new QHBoxLayout(&fiche);
    auto* edit = new TVWEditEntier;
    auto* autre = new TVWEditEntier;
    couche->addWidget(edit);
    couche->addWidget(autre);
    fiche.show();
    fiche.activateWindow();
    edit->setFocus();
    QApplication::processEvents();
    if (QApplication::focusWidget() != edit) GTEST_SKIP() << "pas de focus clavier sur cette plateforme";
    for (Qt::Key touche : {Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Return, Qt::Key_Escape, Qt::Key_Down}) {
        QKeyEvent e(QEvent::KeyPress, touche, Qt::NoModifier);
        e.ignore();
        QApplication::sendEvent(edit, &e);
        EXPECT_TRUE(e.isAccepted()) << touche;   // not passed on to the form
    }
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), edit);
    for (Qt::Key touche : {Qt::Key_Return, Qt::Key_Escape, Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right}) {
        QKeyEvent e(QEvent::ShortcutOverride, touche, Qt::NoModifier);
        e.ignore();
        QApplication::sendEvent(edit, &e);
        EXPECT_TRUE(e.isAccepted()) << touche;
    }
    QKeyEvent f1(QEvent::ShortcutOverride, Qt::Key_F1, Qt::NoModifier);
    f1.ignore();
    QApplication::sendEvent(edit, &f1);
    EXPECT_FALSE(f1.isAccepted());
}
