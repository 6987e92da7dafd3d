/*
 * Checks the spin edit from outside: clicks on its buttons, its geometry, its enabled state, and
 * the keys and events that pass through the inner edit. A subclass records the dialog-key hook,
 * and note objects record which events fired and who sent them.
 */
#include "CommunProduits/Affichage/editions/VWSpinEdit.h"

#include "CommunProduits/Affichage/drawing/DPI.h"
#include "CommunProduits/Affichage/editions/EditionsEssai_test.h"

#include <gtest/gtest.h>

namespace {
class TSpinEssai : public TVWSpinEdit
{
public:
    using TVWSpinEdit::TVWSpinEdit;
    QList<uint16_t> Touches;
    QString TexteAuMoment;
    void ToucheDialogue(uint16_t AKey) override
    {
        Touches << AKey;
        // Overwritten at each call, so it holds the text seen by the last key reported.
        TexteAuMoment = Edit()->text();
    }
};
} // namespace

TEST(VWSpinEdit, ButtonsStepAndFireUnlessCutByALimit)
{
    const TLocaleFrancaise fr;
    TSpinEssai s;
    s.resize(80, 20);
    TNotesEvenements notes;
    s.OnUpButtonClick = TNotifyEvent::De<&TNotesEvenements::Haut>(&notes);
    s.OnDownButtonClick = TNotifyEvent::De<&TNotesEvenements::Bas>(&notes);
    s.SetMaxValue(10);
    s.SetValue(10);
    // 10 + 1 is cut back to 10, so the click must stay silent.
    s.BoutonHaut()->Click();
    EXPECT_EQ(s.Edit()->text(), QStringLiteral("10"));
    EXPECT_TRUE(notes.Notes.isEmpty());
    s.BoutonBas()->Click();
    EXPECT_EQ(s.Edit()->text(), QStringLiteral("9"));
    EXPECT_EQ(notes.Notes, QStringList{QStringLiteral("bas")});
    EXPECT_EQ(notes.DernierSender, s.BoutonBas());

    // a tenth up from 0.2 is 0.3 at two decimals, whatever the binary sum
    notes.Notes.clear();
    // Lifts the maximum of 10 set above; the buttons now step without an upper bound.
    s.SetMaxValue(0);
    s.SetValueType(TypeValueType::vtFloat);
    s.SetDecimal(2);
    s.SetIncrement(0.1);
    s.SetValue(0.2);
    s.BoutonHaut()->Click();
    EXPECT_EQ(s.Edit()->text(), QStringLiteral("0,3"));
    EXPECT_EQ(notes.Notes, QStringList{QStringLiteral("haut")});
}

TEST(VWSpinEdit, LayoutHeightAndEnabledState)
{
    TVWSpinEdit s;
    // The height of 40 is not taken: the control fixes its own, 20 here.
    s.setGeometry(0, 0, 80, 40);
    s.show();   // a hidden widget receives its resize when shown
    EXPECT_EQ(s.height(), 20);
    // The buttons are 3 * 20 / 4 = 15 wide, so they start at 80 - 15 = 65.
    EXPECT_EQ(s.BoutonHaut()->geometry(), QRect(65, 0, 15, 10));
    EXPECT_EQ(s.BoutonBas()->geometry(), QRect(65, 10, 15, 10));
    EXPECT_EQ(s.Edit()->geometry(), QRect(0, 0, 65, 20));
    // at 120 pixels per inch
    const TDispositionSpin d = CalculerDispositionSpin(80, ScaleValeurDPI(20, 120));
    EXPECT_EQ(d.Haut, QRect(62, 0, 18, 12));
    EXPECT_EQ(d.Bas, QRect(62, 12, 18, 12));

    s.setEnabled(false);
    EXPECT_FALSE(s.BoutonHaut()->isEnabled());
    EXPECT_FALSE(s.BoutonBas()->isEnabled());
    EXPECT_FALSE(s.Edit()->isEnabled());
    s.setEnabled(true);
    EXPECT_TRUE(s.BoutonHaut()->isEnabled());
    EXPECT_TRUE(s.Edit()->isEnabled());
}

TEST(VWSpinEdit, DialogKeysAndEventSenders)
{
    const TLocaleFrancaise fr;
    TFenetreEssai fenetre;
    auto* s = new TSpinEssai(&fenetre);
    s->setGeometry(10, 10, 80, 20);
    auto* autre = new TVWEdit(&fenetre);
    autre->move(10, 60);
    TNotesEvenements notes;
    s->OnChange = TNotifyEvent::De<&TNotesEvenements::Change>(&notes);
    fenetre.Montrer(s->Edit());
    EXPECT_TRUE(s->Edit()->hasFocus());
    QTest::keyClick(s->Edit(), Qt::Key_5);
    // A change is forwarded with the inner edit as sender, unlike the steps at the end of this
    // test.
    EXPECT_EQ(notes.DernierSender, s->Edit());
    QTest::keyClick(s->Edit(), Qt::Key_Return);
    QTest::keyClick(s->Edit(), Qt::Key_Tab);
    EXPECT_EQ(s->Touches, (QList<uint16_t>{13, 9}));
    EXPECT_TRUE(autre->hasFocus());
    // the hook runs before the edit leaves and applies its value
    EXPECT_EQ(s->TexteAuMoment, QStringLiteral("5"));

    // the keys of the inner edit step and fire the spin edit's events, with it as sender
    TNotesEvenements pas;
    // A separate note object keeps the change events, still connected to the first one, out of
    // this check.
    s->OnUpButtonClick = TNotifyEvent::De<&TNotesEvenements::Haut>(&pas);
    // Tab moved the focus to the other edit, so it is brought back before the next key.
    s->Edit()->setFocus();
    QTest::keyClick(s->Edit(), Qt::Key_Up);
    EXPECT_EQ(pas.Notes, QStringList{QStringLiteral("haut")});
    EXPECT_EQ(pas.DernierSender, s);
}
