// The typed value entry: the editor each kind shows, what it reads back, the dialog's keys.
#include "diagnostics/FrameSaisieDiverse.h"

#include "CommunProduits/Affichage/boutons/VWRadioCheck.h"
#include "CommunProduits/Affichage/editions/VWComboBox.h"
#include "CommunProduits/Affichage/editions/VWEdit.h"
#include "CommunProduits/Affichage/forms/VWBoiteDeDialogue.h"
#include "CommunProduits/Affichage/forms/VWComCtrls.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <array>

namespace {

// Shared by the tests as the names of a value: "a", "b" and "c" stand at positions 0, 1 and 2.
const TypeListe<QString> ABC{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};

} // namespace

TEST(FrameSaisieDiverse, EntiersAvecNoms)
{
    TFrameDeSaisieDiverse f;
    // signed: the offset names the first value
    int32_t v = 7;
    // The list index is the value less the offset: 7 - 5 = 2, the third name. Reading adds the
    // offset back, so index 0 gives 0 + 5 = 5.
    f.Initialiser(GenreSaisie::Entier, &v, ABC, 5, 0);
    // isHidden rather than isVisible: the frame is not shown in this test, and a child of an
    // unshown parent does not count as visible whichever editor was chosen.
    EXPECT_FALSE(f.ComboSaisie()->isHidden());
    EXPECT_EQ(f.ComboSaisie()->currentText(), "c");
    f.ComboSaisie()->setCurrentIndex(0);
    ASSERT_TRUE(f.LireValeur(&v));
    EXPECT_EQ(v, 5);
    // unsigned: the offset is not applied
    uint32_t u = 1;
    // The same frame is initialised a second time with another kind, so nothing of the signed
    // entry may remain. Value 1 gives index 1 directly; an offset of 5 would put it outside the
    // three names.
    f.Initialiser(GenreSaisie::Cardinal, &u, ABC, 5, 0);
    EXPECT_EQ(f.ComboSaisie()->currentIndex(), 1);
    f.ComboSaisie()->setCurrentIndex(-1);
    // A value that no index of the list could give, so that a write during the refused reading
    // would show.
    u = 42;
    EXPECT_FALSE(f.LireValeur(&u)) << "nothing chosen";
    EXPECT_EQ(u, 42u);
}

TEST(FrameSaisieDiverse, Int64EtTextesDeSets)
{
    TFrameDeSaisieDiverse f;
    // Beyond 2147483647, the largest int32_t, so a 32-bit step on the way in or out would alter
    // the number.
    int64_t g = 99999999999;
    f.Initialiser(GenreSaisie::Int64, &g, {}, 0, 0);
    EXPECT_EQ(f.EditChaine()->text(), "99999999999");
    // A trailing letter, no digit at all, a number beyond int64_t (which ends near 9.2e18) and a
    // decimal. After each refusal g must still hold its first value.
    for (const char* texte : {"12a", "", "99999999999999999999", "1.5"}) {
        f.EditChaine()->setText(QString::fromUtf8(texte));
        EXPECT_FALSE(f.LireValeur(&g)) << texte;
        EXPECT_EQ(g, 99999999999) << texte;
    }
    f.EditChaine()->setText("-3");
    ASSERT_TRUE(f.LireValeur(&g));
    EXPECT_EQ(g, -3);

    // a set without names as its text, 1, 2, 3 and 7
    std::array<uint8_t, 32> s{};
    // Member n is bit n % 8 of byte n / 8, so bits 1, 2, 3 and 7 are set here; in the text the run
    // from 1 to 3 becomes a range.
    s[0] = 0b10001110;
    f.Initialiser(GenreSaisie::Set, s.data(), {}, 0, 32);
    EXPECT_EQ(f.EditChaine()->text(), "[1..3,7]");
    f.EditChaine()->setText("");
    EXPECT_FALSE(f.LireValeur(s.data()));
    EXPECT_EQ(s[0], 0b10001110);
    // Member 0 is bit 0 of byte 0, giving 1; member 9 is bit 1 of byte 1, giving 2. The former
    // members disappear: a successful reading replaces the whole set.
    f.EditChaine()->setText("[0,9]");
    ASSERT_TRUE(f.LireValeur(s.data()));
    EXPECT_EQ(s[0], 1);
    EXPECT_EQ(s[1], 2);
}

TEST(FrameSaisieDiverse, SetAvecNomsEtHauteur)
{
    TFrameDeSaisieDiverse f;
    // offset 2: the first box stands for member 2
    std::array<uint8_t, 4> s{0b00000100, 0, 0, 0};
    f.Initialiser(GenreSaisie::Set, s.data(), ABC, 2, 4);
    ASSERT_EQ(f.CasesACocher().size(), 3);
    EXPECT_TRUE(f.CasesACocher()[0]->Checked());
    EXPECT_FALSE(f.CasesACocher()[1]->Checked());
    f.CasesACocher()[0]->SetChecked(false);
    // The third box has index 2, so it stands for member 2 + 2 = 4: bit 4 alone remains once the
    // first box is unticked.
    f.CasesACocher()[2]->SetChecked(true);
    ASSERT_TRUE(f.LireValeur(s.data()));
    EXPECT_EQ(s[0], 0b00010000);
    f.CasesACocher()[2]->SetChecked(false);
    ASSERT_TRUE(f.LireValeur(s.data()));
    EXPECT_EQ(s, (std::array<uint8_t, 4>{})) << "every box unticked: the empty set";

    // many names: the frame stays within 800 pixels and its box scrolls
    TypeListe<QString> noms;
    for (int32_t i = 0; i < 200; ++i) noms.Append(QStringLiteral("valeur %1").arg(i));
    f.Initialiser(GenreSaisie::Set, s.data(), noms, 0, 4);
    EXPECT_EQ(f.CasesACocher().size(), 200) << "the earlier boxes are gone";
    EXPECT_EQ(f.height(), TFrameDeSaisieDiverse::HauteurMax);
    f.show();
    // The scroll bar gets its range from the layout of the shown frame, so the pending events must
    // run before its maximum is read.
    QApplication::processEvents();
    EXPECT_GT(f.ScrollBoxSaisie()->verticalScrollBar()->maximum(), 0);
}

TEST(FrameSaisieDiverse, ProprietesEtDialogue)
{
    // a Boolean opens nothing
    TProprietes::TypeValeurProp b(true);
    bool dialogue = false;
    // Had a dialog opened, this timer would fire inside its event loop and see it. Otherwise
    // processEvents below fires it, while the captured flag is still in scope.
    QTimer::singleShot(0, [&] { dialogue = QApplication::activeModalWidget() != nullptr; });
    EXPECT_FALSE(SaisirValeurPropriete(b, "t", nullptr, {}, 0));
    QApplication::processEvents();
    EXPECT_FALSE(dialogue);

    // Enter in the text leads to OK without confirming; OK confirms
    TProprietes::TypeValeurProp texte(QStringLiteral("avant"));
    QStringList vu;
    // The call below blocks until the dialog closes, so the user's actions are scheduled
    // beforehand. What they observe goes into vu and is compared after the call returns.
    QTimer::singleShot(100, [&] {
        auto* d = dynamic_cast<TVWCustomBoiteDeDialogue*>(QApplication::activeModalWidget());
        if (!d) return;
        auto* edit = d->findChild<TVWEdit*>("EditChaine");
        edit->setFocus();
        edit->setText("après");
        QTest::keyClick(edit, Qt::Key_Return);
        vu.append(QStringLiteral("ouvert %1, focus %2").arg(d->isVisible()).arg(QApplication::focusWidget() == d->Bouton(TVWBDBouton::VWBOK)));
        d->Bouton(TVWBDBouton::VWBOK)->click();
    });
    EXPECT_TRUE(SaisirValeurPropriete(texte, "Modification", nullptr, {}, 0));
    EXPECT_EQ(vu, QStringList{"ouvert 1, focus 1"});
    EXPECT_EQ(texte.TypeProp, TProprietes::TypeTypeProp::tvString);
    EXPECT_EQ(texte.VersString(), "après");

    // cancel leaves the value
    TProprietes::TypeValeurProp entier(int32_t(3));
    QTimer::singleShot(100, [] {
        if (auto* d = dynamic_cast<TVWCustomBoiteDeDialogue*>(QApplication::activeModalWidget())) d->Bouton(TVWBDBouton::VWBCancel)->click();
    });
    EXPECT_FALSE(SaisirValeurPropriete(entier, "x", nullptr, {}, 0));
    EXPECT_EQ(entier.VersInteger(), 3);
}
