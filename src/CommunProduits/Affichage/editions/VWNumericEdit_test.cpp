/*
 * Drives the numeric edit with Qt key, wheel and focus events, or with its setters alone, and
 * compares the text shown, the value read and the tip's message. Tests that depend on focus build
 * a window through TEditFocalise; the others act on an edit that is never shown. The French locale
 * object is created before the edit, and expected texts use the decimal comma. Tests of exit give
 * the focus to a second edit and process events before they read the result. The last part sends
 * random keys from fixed seeds, so that a failing sequence can be run again.
 */
#include "CommunProduits/Affichage/editions/VWNumericEdit.h"

#include "CommunProduits/Affichage/editions/EditionsEssai_test.h"
#include "CommunProduits/Affichage/bulles/VWHint.h"

#include <QWheelEvent>
#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

const QString Plage110 = QStringLiteral("Les valeurs saisies doivent être comprises entre 1 et 10");

// A numeric edit in a shown window, focused.
struct TEditFocalise
{
    // Members are built in this order and destroyed in reverse, so the locale object exists before
    // the edit and outlives the window that deletes it.
    TLocaleFrancaise Fr;
    TFenetreEssai Fenetre;
    // Owned by Fenetre as its Qt parent, hence no delete here.
    TVWNumericEdit* Edit = new TVWNumericEdit(&Fenetre);

    TEditFocalise() { Edit->move(10, 10); }
    void Montrer() { Fenetre.Montrer(Edit); }
    // Empties the field with a key instead of setText, so the edit's own key handling runs as it
    // does for a user.
    void Vider()
    {
        Edit->selectAll();
        QTest::keyClick(Edit, Qt::Key_Backspace);
    }
};

// Sends one wheel event at a point inside the widget. Qt counts the angle in eighths of a degree,
// so 120 is one notch of a usual wheel (15 degrees), positive for up. The pixel delta stays null,
// which leaves the angle as the only movement given.
void Molette(QWidget* AWidget, int ADelta)
{
    QWheelEvent e(QPointF(5, 5), QPointF(AWidget->mapToGlobal(QPoint(5, 5))), QPoint(), QPoint(0, ADelta), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    // sendEvent delivers at once and does not take ownership, so the event can live on the stack
    // and the caller can read the result straight away.
    QApplication::sendEvent(AWidget, &e);
}

} // namespace

TEST(VWNumericEdit, LimitsApplyOnExitNotWhileTyping)
{
    TEditFocalise t;
    t.Edit->SetMinValue(1);
    t.Edit->SetMaxValue(10);
    auto* autre = new TVWEdit(&t.Fenetre);
    autre->move(10, 60);
    t.Montrer();
    t.Vider();
    QTest::keyClicks(t.Edit, QStringLiteral("15"));
    EXPECT_EQ(t.Edit->text(), QStringLiteral("15"));
    EXPECT_EQ(t.Edit->TexteInfo(), Plage110);
    EXPECT_EQ(t.Edit->GetValue(), 10);   // read through the limits
    // Losing the focus is what writes the limit into the text: 15 becomes 10, and the range
    // message goes since the new text is valid.
    autre->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(t.Edit->text(), QStringLiteral("10"));
    EXPECT_EQ(t.Edit->TexteInfo(), QString());

    // an empty integer field reads its minimum
    t.Edit->setText(QString());
    // No value is stored as NaN, which equals nothing, itself included, hence isnan. GetValue
    // still returns a number, here the minimum.
    EXPECT_TRUE(std::isnan(t.Edit->ValeurStockee()));
    EXPECT_EQ(t.Edit->GetValue(), 1);
}

TEST(VWNumericEdit, DigitsCutAndFloatTyping)
{
    TEditFocalise t;
    t.Edit->SetMaxValue(255);
    t.Montrer();
    t.Vider();
    // The number of digits is limited during typing, not the value: 255 has three digits, so the
    // fourth key is refused. In the test above, 15 could stand against a maximum of 10 because
    // both have two.
    QTest::keyClicks(t.Edit, QStringLiteral("2555"));
    EXPECT_EQ(t.Edit->text(), QStringLiteral("255"));
    EXPECT_EQ(t.Edit->TexteInfo(), QStringLiteral("Les valeurs saisies doivent être comprises entre 0 et 255"));

    // A maximum of 0 lifts the bound of 255, so only the number of decimals restricts what
    // follows.
    t.Edit->SetMaxValue(0);
    t.Edit->SetValueType(TypeValueType::vtFloat);
    t.Vider();
    // The typed period comes out as the French comma, and the keys 1, 5 and 9 are refused once two
    // decimals are there.
    QTest::keyClicks(t.Edit, QStringLiteral("3.14159"));
    EXPECT_EQ(t.Edit->text(), QStringLiteral("3,14"));
    EXPECT_EQ(t.Edit->TexteInfo(), QStringLiteral("La partie fractionnaire est limitée à 2 chiffres"));
    EXPECT_DOUBLE_EQ(t.Edit->GetValue(), 3.14);
    // a key without message ends the tip; the next refused key shows it again
    t.Edit->setCursorPosition(0);
    // A separator typed in front of the existing one adds nothing: the cursor jumps from 0 to 2,
    // just behind the comma of 3,14.
    QTest::keyClick(t.Edit, Qt::Key_Comma);
    EXPECT_EQ(t.Edit->cursorPosition(), 2);
    EXPECT_EQ(t.Edit->TexteInfo(), QString());
    EXPECT_EQ(t.Edit->FenetreInfo(), nullptr);
    t.Edit->end(false);
    QTest::keyClick(t.Edit, Qt::Key_7);
    EXPECT_EQ(t.Edit->text(), QStringLiteral("3,14"));
    // The tip window was null a moment ago, so this must stop the test before the next line
    // dereferences it.
    ASSERT_NE(t.Edit->FenetreInfo(), nullptr);
    EXPECT_TRUE(t.Edit->FenetreInfo()->isVisible());

    t.Vider();
    // A comma in an empty field must still leave a readable number, so a 0 is put on each side.
    // The second one, at index 2, is selected.
    QTest::keyClick(t.Edit, Qt::Key_Comma);
    EXPECT_EQ(t.Edit->text(), QStringLiteral("0,0"));
    EXPECT_EQ(t.Edit->selectionStart(), 2);
    EXPECT_EQ(t.Edit->selectedText(), QStringLiteral("0"));
    // the selected 0 is typed over, and the digits that follow stay in order
    QTest::keyClicks(t.Edit, QStringLiteral("53"));
    EXPECT_EQ(t.Edit->text(), QStringLiteral("0,53"));

    // a letter is refused with its message
    QTest::keyClick(t.Edit, Qt::Key_X);
    EXPECT_EQ(t.Edit->text(), QStringLiteral("0,53"));
    EXPECT_EQ(t.Edit->TexteInfo(), QStringLiteral("Seuls les chiffres et les caractères \", ; . -\" sont autorisés"));
}

TEST(VWNumericEdit, FloatTextsWithAndWithoutDigits)
{
    const TLocaleFrancaise fr;
    TVWNumericEdit e;
    e.SetValueType(TypeValueType::vtFloat);
    e.SetValue(2);
    EXPECT_EQ(e.text(), QStringLiteral("2"));
    e.SetValue(2.5);
    EXPECT_EQ(e.text(), QStringLiteral("2,5"));
    // Changing the setting rewrites the current text at once, without a new SetValue: 2,5 is
    // padded to two decimals.
    e.SetShowDigits(true);
    EXPECT_EQ(e.text(), QStringLiteral("2,50"));
}

TEST(VWNumericEdit, TimeTypedDigitByDigit)
{
    TEditFocalise t;
    t.Edit->SetValueType(TypeValueType::vtTime);
    auto* autre = new TVWEdit(&t.Fenetre);
    autre->move(10, 60);
    t.Montrer();
    EXPECT_EQ(t.Edit->text(), QStringLiteral("00:00"));
    // The selection makes the first digit replace the whole of 00:00 instead of being inserted
    // into it.
    t.Edit->selectAll();
    QTest::keyClicks(t.Edit, QStringLiteral("246"));
    EXPECT_EQ(t.Edit->text(), QStringLiteral("24:6"));
    // 24:60 breaks two rules together, the latest time and the number of minutes, so the tip has
    // two lines in that order. The text stays as typed until the field is left.
    QTest::keyClick(t.Edit, Qt::Key_0);
    EXPECT_EQ(t.Edit->text(), QStringLiteral("24:60"));
    EXPECT_EQ(t.Edit->TexteInfo(), QStringLiteral("Les valeurs saisies ne doivent pas dépasser 23:59\r\n"
                                                  "Le nombre de minutes est limité à 59"));
    autre->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(t.Edit->text(), QStringLiteral("23:59"));
}

TEST(VWNumericEdit, HoursWithoutMaximumAndEmptyHours)
{
    const TLocaleFrancaise fr;
    TVWNumericEdit e;
    e.SetValueType(TypeValueType::vtHours);
    // The type sets no maximum of its own, and 0 means none, which is why 125 hours pass below.
    EXPECT_EQ(e.MaxValue(), 0);
    // The two decimals of the value are minutes, not a fraction of an hour: 125.45 is 125 h 45
    // min.
    e.SetValue(125.45);
    EXPECT_EQ(e.text(), QStringLiteral("125:45"));
    EXPECT_EQ(e.Hours(), 125);
    EXPECT_EQ(e.Minutes(), 45);
    // Unlike an integer field, which can be empty, a duration goes back to 0:00 as soon as its
    // text is cleared.
    e.setText(QString());
    EXPECT_EQ(e.text(), QStringLiteral("0:00"));
    EXPECT_EQ(e.GetValue(), 0);
    // 1.59 is 59 minutes even if its binary value is a hair above
    e.SetValue(1.59);
    EXPECT_EQ(e.text(), QStringLiteral("1:59"));
    EXPECT_DOUBLE_EQ(e.GetValue(), 1.59);
}

TEST(VWNumericEdit, DurationFromTheProgramIsClampedToTheFieldsRange)
{
    const TLocaleFrancaise fr;
    struct Cas
    {
        TypeValueType Type;
        double Max;   // 0: the type's own
        double Valeur;
        const char* Texte;
    };
    // Read the decimals as minutes to follow the rows: 24.5 is 24 h 50, past the last time of day;
    // 7.3 is 7 h 30; 8.45 is 8 h 45, above a maximum of 8.30, while 8.15 is below it. In the last
    // row, 1.75 asks for 75 minutes and gets 59, with no carry into the hours.
    const Cas cas[] = {
        {TypeValueType::vtTime, 0, 30, "23:59"},
        {TypeValueType::vtTime, 0, 24.5, "23:59"},
        {TypeValueType::vtTime, 0, 125.45, "23:59"},
        {TypeValueType::vtTime, 0, -2, "00:00"},
        {TypeValueType::vtTime, 0, 7.3, "07:30"},
        {TypeValueType::vtHours, 8.30, 9.45, "8:30"},
        {TypeValueType::vtHours, 8.30, 8.45, "8:30"},
        {TypeValueType::vtHours, 8.30, 8.15, "8:15"},
        {TypeValueType::vtHours, 0, 125.45, "125:45"},
        // more than 59 minutes: 59
        {TypeValueType::vtHours, 0, 1.75, "1:59"},
    };
    for (const Cas& c : cas) {
        // A new edit for each row keeps the type and maximum of one case out of the next.
        TVWNumericEdit e;
        e.SetValueType(c.Type);
        if (c.Max != 0) e.SetMaxValue(c.Max);
        // Comes after the type and the maximum, because the setter applies the limits in force at
        // the time of the call.
        e.SetValue(c.Valeur);
        EXPECT_EQ(e.text(), QString::fromUtf8(c.Texte)) << int(c.Type) << " " << c.Valeur;
        // the value is what the field shows
        EXPECT_EQ(e.Hours() * 100 + e.Minutes(), e.text().remove(u':').toInt()) << int(c.Type) << " " << c.Valeur;
    }
}

TEST(VWNumericEdit, MinutesAboveFiftyNineRefusedWhenLeavingTheField)
{
    TEditFocalise t;
    t.Edit->SetValueType(TypeValueType::vtHours);
    auto* autre = new TVWEdit(&t.Fenetre);
    autre->move(10, 60);
    struct TNotes
    {
        QStringList Messages;
        // Trimmed so that blanks or line breaks around the message do not count in the comparison.
        void Noter(TVWNumericEdit*, TInputErrors, QString& ATexte) { Messages << ATexte.trimmed(); }
    } notes;
    t.Edit->OnInputErrors = TInputErrorsProc::De<&TNotes::Noter>(&notes);
    t.Montrer();
    t.Edit->selectAll();
    QTest::keyClicks(t.Edit, QStringLiteral("2:75"));
    EXPECT_EQ(t.Edit->text(), QStringLiteral("2:75"));
    // Typing may already have reported the 75 minutes. Clearing the list here makes the last check
    // cover the exit alone, which must report exactly once.
    notes.Messages.clear();
    autre->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    // The minutes are cut to 59, not carried over: 2:75 does not become 3:15.
    EXPECT_EQ(t.Edit->text(), QStringLiteral("2:59"));
    EXPECT_EQ(notes.Messages, QStringList{QStringLiteral("Le nombre de minutes est limité à 59")});
}

TEST(VWNumericEdit, StepsByKeysAndWheel)
{
    TEditFocalise t;
    TNotesEvenements notes;
    t.Edit->OnValueUp = TNotifyEvent::De<&TNotesEvenements::Haut>(&notes);
    t.Montrer();
    t.Edit->SetValue(5);
    // Page Up adds LargeIncrement (5 + 10 = 15), and Down then takes off Increment (14). Only the
    // upward event is connected, so a single note is expected.
    QTest::keyClick(t.Edit, Qt::Key_PageUp);
    EXPECT_EQ(t.Edit->text(), QStringLiteral("15"));
    QTest::keyClick(t.Edit, Qt::Key_Down);
    EXPECT_EQ(t.Edit->text(), QStringLiteral("14"));
    EXPECT_EQ(notes.Notes, QStringList{QStringLiteral("haut")});

    // the carry rule: a hundredth up from 1,99 is 2
    t.Edit->SetValueType(TypeValueType::vtFloat);
    t.Edit->SetValue(1.99);
    // Position 3 lies between the two 9s of 1,99. With the cursor there the step is not Increment,
    // which would give 2,99.
    t.Edit->setCursorPosition(3);
    QTest::keyClick(t.Edit, Qt::Key_Up);
    EXPECT_EQ(t.Edit->text(), QStringLiteral("2"));

    // read-only: the wheel steps, the arrows do not
    t.Edit->SetValue(3);
    t.Edit->SetReadOnly(true);
    QTest::keyClick(t.Edit, Qt::Key_Up);
    EXPECT_EQ(t.Edit->text(), QStringLiteral("3"));
    // The value is whole again, so one notch moves it by Increment, 1.
    Molette(t.Edit, 120);
    EXPECT_EQ(t.Edit->text(), QStringLiteral("4"));
    Molette(t.Edit, -120);
    EXPECT_EQ(t.Edit->text(), QStringLiteral("3"));
}

TEST(VWNumericEdit, MinusKey)
{
    TEditFocalise t;
    t.Edit->SetMaxValue(10);
    t.Montrer();
    t.Edit->SetValue(5);
    // With a minimum of 0 and a maximum of 10 no negative number can be valid, so the sign is
    // refused and the range is given as the reason.
    QTest::keyClick(t.Edit, Qt::Key_Minus);
    EXPECT_EQ(t.Edit->text(), QStringLiteral("5"));
    EXPECT_EQ(t.Edit->TexteInfo(), QStringLiteral("Les valeurs saisies doivent être comprises entre 0 et 10"));

    // negatives allowed: the sign comes and goes in front
    t.Edit->SetMaxValue(0);
    t.Edit->SetValue(5);
    // The cursor is put at the end to show that the sign goes in front wherever the cursor stands.
    t.Edit->end(false);
    QTest::keyClick(t.Edit, Qt::Key_Minus);
    EXPECT_EQ(t.Edit->text(), QStringLiteral("-5"));
    EXPECT_EQ(t.Edit->GetValue(), -5);
    QTest::keyClick(t.Edit, Qt::Key_Minus);
    EXPECT_EQ(t.Edit->text(), QStringLiteral("5"));
    t.Edit->SetReadOnly(true);
    QTest::keyClick(t.Edit, Qt::Key_Minus);
    EXPECT_EQ(t.Edit->text(), QStringLiteral("5"));
}

TEST(VWNumericEdit, ZeroMaximumIsNoUpperBound)
{
    TEditFocalise t;
    TNotesEvenements notes;
    t.Edit->OnValueUp = TNotifyEvent::De<&TNotesEvenements::Haut>(&notes);
    // Only the minimum is in force here: the 0 left as maximum must not cut 10, nor stop the step
    // to 11, while a value of 0 is still raised to 1.
    t.Edit->SetMinValue(1);
    t.Montrer();
    t.Edit->SetValue(10);
    EXPECT_EQ(t.Edit->GetValue(), 10);
    QTest::keyClick(t.Edit, Qt::Key_Up);
    EXPECT_EQ(t.Edit->GetValue(), 11);
    EXPECT_EQ(notes.Notes, QStringList{QStringLiteral("haut")});
    t.Edit->SetValue(0);
    EXPECT_EQ(t.Edit->GetValue(), 1);
}

TEST(VWNumericEdit, MessagesGoThroughTheEvent)
{
    TEditFocalise t;
    struct TReecriture
    {
        TInputErrors Vu;
        void Reecrire(TVWNumericEdit*, TInputErrors AErreurs, QString& ATexte)
        {
            Vu = AErreurs;
            // The text comes by reference, and what the handler leaves in it is what the tip
            // shows.
            ATexte = QStringLiteral("Autre message");
        }
    } r;
    t.Edit->OnInputErrors = TInputErrorsProc::De<&TReecriture::Reecrire>(&r);
    t.Montrer();
    QTest::keyClick(t.Edit, Qt::Key_A);
    EXPECT_EQ(r.Vu, TInputErrors{TInputError::ieBadChar});
    EXPECT_EQ(t.Edit->TexteInfo(), QStringLiteral("Autre message"));
}

// Random keys into each type: the text always reads as a number or is the type's no-value text.
// 10,000 sequences per type in two suites of 5,000 from different seeds, each in its own process
// within the time of a suite.
namespace {
void TaperAuHasard(TypeValueType AType, uint32_t AGraine)
{
    const TLocaleFrancaise fr;
    // Gives each pair of seed and type its own start, as long as the type's number is below 16:
    // seed 1 starts from 16, seed 2 from 32. The standard fixes the output of mt19937, so a run
    // can be repeated exactly.
    std::mt19937 alea(AGraine * 16 + uint32_t(AType));
    const Qt::Key touches[] = {Qt::Key_0, Qt::Key_1, Qt::Key_5, Qt::Key_9, Qt::Key_Comma, Qt::Key_Period,
                               Qt::Key_Colon, Qt::Key_Semicolon, Qt::Key_Minus, Qt::Key_A, Qt::Key_Space,
                               Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Left, Qt::Key_Right, Qt::Key_Home,
                               Qt::Key_End, Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp};
    TVWNumericEdit e;
    e.SetValueType(AType);
    // Bounds on both sides of zero let the float run meet the minus sign as well as the limits.
    if (AType == TypeValueType::vtFloat) {
        e.SetMinValue(-50);
        e.SetMaxValue(500);
    }
    for (int32_t sequence = 0; sequence < 5000; ++sequence) {
        // In between, the text is carried from one sequence to the next, so keys also land in
        // fields that are already filled.
        if (sequence % 50 == 0) e.setText(QString());
        const int32_t n = 1 + int32_t(alea() % 3);
        for (int32_t k = 0; k < n; ++k) {
            const Qt::Key touche = touches[alea() % std::size(touches)];
            // Keys such as the arrows have no character and give 0; their event then carries an
            // empty text.
            const char ascii = QTest::keyToAscii(touche);
            QKeyEvent appui(QEvent::KeyPress, touche, Qt::NoModifier, ascii ? QString(QChar(ascii)) : QString());
            // Sent straight to the widget, so neither a window nor the focus is needed.
            QApplication::sendEvent(&e, &appui);
        }
        double v = 0;
        const QString texte = e.text();
        // Checked after each sequence of one to three keys. A text that does not read as a number
        // is accepted only if it is the one the type shows for no value.
        ASSERT_TRUE(e.EssayerTexteVersValeur(texte, v) || texte == e.Regles().TexteSansValeur())
            << int(AType) << " " << texte.toStdString();
        // Holds for an empty field too, since reading through the limits turns NaN into a number.
        ASSERT_FALSE(std::isnan(e.GetValue()));
    }
}
} // namespace

TEST(SaisieAleatoireEntierA, RandomKeySequencesLeaveANumber) { TaperAuHasard(TypeValueType::vtInteger, 1); }
TEST(SaisieAleatoireEntierB, RandomKeySequencesLeaveANumber) { TaperAuHasard(TypeValueType::vtInteger, 2); }
TEST(SaisieAleatoireReelA, RandomKeySequencesLeaveANumber) { TaperAuHasard(TypeValueType::vtFloat, 1); }
TEST(SaisieAleatoireReelB, RandomKeySequencesLeaveANumber) { TaperAuHasard(TypeValueType::vtFloat, 2); }
TEST(SaisieAleatoireDureeA, RandomKeySequencesLeaveANumber) { TaperAuHasard(TypeValueType::vtHours, 1); }
TEST(SaisieAleatoireDureeB, RandomKeySequencesLeaveANumber) { TaperAuHasard(TypeValueType::vtHours, 2); }
TEST(SaisieAleatoireHeureA, RandomKeySequencesLeaveANumber) { TaperAuHasard(TypeValueType::vtTime, 1); }
TEST(SaisieAleatoireHeureB, RandomKeySequencesLeaveANumber) { TaperAuHasard(TypeValueType::vtTime, 2); }
