/*
 * Drives a spell-checking edit in a real window through keys, mouse, clipboard and menu entries,
 * then compares its text, marks, menus, counter band and height with expected values. Time moves
 * by THorlogeEssai::Avancer, so a test can stop one millisecond before a timer is due and then let
 * it fire. The small helpers turn marks and menus into plain values and turn text positions into
 * screen points or selections. Some tests replace process-wide hooks or settings, such as the link
 * opener, the checker factory, the restriction flags or the registry paths, and put them back once
 * they are done with them.
 */
#include "CommunProduits/Affichage/orthographe/VWSpellRichEdit.h"

#include "CommunProduits/Affichage/boutons/FlatBoutonImage.h"
#include "CommunProduits/Affichage/boutons/VWPopupMenu.h"
#include "CommunProduits/Affichage/orthographe/OrthographeEssai_test.h"
#include "core/system/Registre.h"
#include "network/UrlDecomposee.h"
#include "platform/ApplicationInitHook.h"

#include <QClipboard>
#include <QDropEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QUrl>
#include <gtest/gtest.h>
#include <utility>

namespace {

// A copy of one mark, so it can still be compared after a later check has replaced the edit's own
// list.
struct TMarque
{
    QString Texte;
    QTextCharFormat::UnderlineStyle Style;
    QColor Couleur;
};

// The marks are read from the edit's extra selections, which lie over the document and are not
// part of it. That is how marking can leave the undo stack alone. The order of the list is kept,
// and tests index it: m[0] is the error nearest the start of the text.
std::vector<TMarque> Marques(const TVWSpellRichEdit* AEdit)
{
    std::vector<TMarque> r;
    for (const QTextEdit::ExtraSelection& s : AEdit->extraSelections())
        r.push_back({s.cursor.selectedText(), s.format.underlineStyle(), s.format.underlineColor()});
    return r;
}

// What a menu shows when it pops up: its visible entries, and where.
struct TMenuVu
{
    QStringList Entrees;
    // The subset of Entrees that is enabled, in the same order.
    QStringList Actives;
    QPoint Point;
    int Ouvertures = 0;
    // Parallel to Entrees: Actions[i] is the action whose text is Entrees[i]. The pointers are
    // borrowed from the menu, so a test triggers one before the menu is filled again.
    QList<QAction*> Actions;
};

// Puts a recorder in place of the step that shows the menu, so the test goes on at once and
// triggers entries itself. AVu is held by reference and must live as long as menus can still be
// opened on this edit.
void Observer(TVWSpellRichEdit* AEdit, TMenuVu& AVu)
{
    AEdit->ExecuterMenu = [&AVu](TVWPopupMenu* AMenu, QPoint APoint) {
        // The right side is built in full before the assignment, so the old count is read before
        // it is overwritten. Everything else starts afresh, and entries of an earlier opening do
        // not pile up.
        AVu = TMenuVu{{}, {}, APoint, AVu.Ouvertures + 1, {}};
        for (QAction* a : AMenu->actions()) {
            if (!a->isVisible() || a->isSeparator()) continue;
            AVu.Entrees << a->text();
            if (a->isEnabled()) AVu.Actives << a->text();
            AVu.Actions << a;
        }
    };
}

// The screen point inside the character at APosition.
QPoint PointSur(TVWSpellRichEdit* AEdit, int32_t APosition)
{
    QTextCursor c(AEdit->document());
    c.setPosition(APosition);
    const QRect r = AEdit->cursorRect(c);
    // cursorRect is in viewport coordinates and lies before the character, so two pixels to the
    // right falls inside it. The menu functions take screen coordinates, hence the mapping.
    return AEdit->viewport()->mapToGlobal(QPoint(r.left() + 2, r.center().y()));
}

// Selects from ADebut up to but not including AFin, with the caret left at AFin. In "Un chat
// mangee", 3 and 14 select "chat mangee".
void Selectionner(TVWSpellRichEdit* AEdit, int32_t ADebut, int32_t AFin)
{
    QTextCursor c(AEdit->document());
    c.setPosition(ADebut);
    c.setPosition(AFin, QTextCursor::KeepAnchor);
    AEdit->setTextCursor(c);
}

// Goes through the system clipboard and the edit's own paste, so the limit and the conversion to
// plain text apply. Whatever the clipboard held before is lost.
void Coller(TVWSpellRichEdit* AEdit, const QString& ATexte)
{
    QApplication::clipboard()->setText(ATexte);
    AEdit->paste();
}

class SpellRichEditTest : public ::testing::Test
{
protected:
    // Declared before the window, so it is built first and destroyed last: the dictionaries are in
    // place for the whole life of the edit. Tests count on fr-FR, the first of the list, being the
    // one in force at the start.
    TEnvironnementOrthographe FEnv{{QStringLiteral("fr-FR"), QStringLiteral("fr-BE")}};
    TFenetreOrthographe FFenetre;
};

// Adds nothing to the fixture. It gives these tests a suite name of their own, which a test filter
// can select, and so do the classes below.
class SpellRichEditLimitesTest : public SpellRichEditTest
{
};

class SpellRichEditMenuTest : public SpellRichEditTest
{
};

class SpellRichEditCadreTest : public SpellRichEditTest
{
};

class SpellRichEditDictionnaireTest : public SpellRichEditTest
{
};

// These labels are compared with the menu text and passed to EntreeMenu to find the entry, so they
// must match it letter for letter.
const QString Ajouter = QStringLiteral("Ajouter au dictionnaire");
const QString Effacer = QStringLiteral("Effacer mot dupliqué");

} // namespace

TEST_F(SpellRichEditTest, ChecksHalfASecondAfterTheLastKeyAndMarksTheErrors)
{
    TVWSpellRichEdit* e = FFenetre.Montrer();
    ASSERT_TRUE(e->AvecCorrecteur());
    THorlogeEssai::Avancer(1000);
    QTest::keyClicks(e, QStringLiteral("Le chat"));
    // The first keys are 400 ms old when typing resumes. Had the timer not been restarted, it
    // would fire 100 ms into the next wait of 499 ms, and marks would already be there.
    THorlogeEssai::Avancer(400);
    QTest::keyClicks(e, QStringLiteral(" dort dans la maisonn et et le jardin."));
    THorlogeEssai::Avancer(499);
    // each key pushed the check back
    EXPECT_TRUE(Marques(e).empty());
    ASSERT_TRUE(e->Minuterie(100)->Active());
    EXPECT_EQ(e->Minuterie(100)->Intervalle(), 500);
    // Taken after the typing and before the check, so any step the marking added would show as a
    // difference.
    const int pas = e->document()->availableUndoSteps();
    int32_t changements = 0;
    // The callback is a plain function with a data pointer, so the lambda captures nothing and
    // reaches the counter through AData.
    e->OnChange = TNotifyEvent([](void* AData, QObject*) { ++*static_cast<int32_t*>(AData); }, &changements);
    THorlogeEssai::Avancer(1);
    const std::vector<TMarque> m = Marques(e);
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].Texte, QStringLiteral("maisonn"));
    EXPECT_EQ(m[0].Style, QTextCharFormat::WaveUnderline);
    EXPECT_EQ(m[0].Couleur, QColor(255, 0, 0));
    EXPECT_EQ(m[1].Texte, QStringLiteral(" et"));   // the repeated word with the blank before it
    EXPECT_EQ(m[1].Style, QTextCharFormat::DotLine);
    EXPECT_EQ(m[1].Couleur, QColor(255, 0, 255));
    ASSERT_EQ(e->Erreurs().size(), 2u);
    // Action 1 comes with the misspelled word, action 3 with the repeated one. The context menu
    // differs in the same way: suggestions for the first, a deletion entry for the second.
    EXPECT_EQ(e->Erreurs()[0].CorrectiveAction, 1);
    EXPECT_EQ(e->Erreurs()[1].CorrectiveAction, 3);
    // the marks are no change of the text and no undo step
    EXPECT_FALSE(e->Minuterie(100)->Active());
    EXPECT_EQ(e->document()->availableUndoSteps(), pas);
    EXPECT_EQ(changements, 0);
    // The edit belongs to the fixture and outlives the local counter, so the callback is removed
    // before the text changes again.
    e->OnChange = {};

    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    // Emptying the text is an edit like any other, and the old marks and errors are gone once the
    // delay has passed.
    THorlogeEssai::Avancer(500);
    EXPECT_TRUE(e->toPlainText().isEmpty());
    EXPECT_TRUE(Marques(e).empty());
    EXPECT_TRUE(e->Erreurs().empty());
}

TEST_F(SpellRichEditTest, MarksSitOnTheWordsAfterLeadingBlankLines)
{
    TVWSpellRichEdit* e = FFenetre.Montrer();
    // Two line breaks and three blanks put five characters before "Il". Error positions found in a
    // trimmed text would be five too small, and the mark would sit on the wrong letters.
    QTest::keyClick(e, Qt::Key_Return);
    QTest::keyClick(e, Qt::Key_Return);
    QTest::keyClicks(e, QStringLiteral("   Il fait beaux tems"));
    THorlogeEssai::Avancer(500);
    const std::vector<TMarque> m = Marques(e);
    // "beaux" is an existing word and gets no mark although the sentence is wrong: spelling is
    // checked, not agreement.
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].Texte, QStringLiteral("tems"));
    // the text read by the program is trimmed, the text held is not
    EXPECT_EQ(e->GetTexte(), QStringLiteral("Il fait beaux tems"));
    int32_t action = 0;
    Selectionner(e, int32_t(e->toPlainText().indexOf(QStringLiteral("tems"))), int32_t(e->toPlainText().size()));
    EXPECT_FALSE(e->SuggestionsSelection(action).isEmpty());
    EXPECT_EQ(action, 1);
    // The replacement covers the selected word alone; the leading lines and blanks must come
    // through untouched.
    ASSERT_TRUE(e->RemplacerSelection(QStringLiteral("temps"), false));
    EXPECT_EQ(e->toPlainText(), QStringLiteral("\n\n   Il fait beaux temps"));
}

TEST_F(SpellRichEditMenuTest, ContextMenuLooksUpTheWordUnderTheCaret)
{
    TVWSpellRichEdit* e = FFenetre.Montrer();
    const QString texte = QStringLiteral("Un chat mangee a sa pâtée , le le soir.");
    e->SetTexte(texte);
    ASSERT_TRUE(e->VerifierOrthographe());
    // With text on the clipboard, Coller is enabled, which the list of active entries below relies
    // on.
    QApplication::clipboard()->setText(QStringLiteral("presse"));
    TMenuVu vu;
    Observer(e, vu);
    const QStringList edition{QStringLiteral("Annuler"), QStringLiteral("Couper"), QStringLiteral("Copier"),
                              QStringLiteral("Coller"), QStringLiteral("Supprimer"), QStringLiteral("Sélectionner tout")};

    // a one-letter word, punctuation: only the edit entries
    for (const QString& cible : {QStringLiteral(" a "), QStringLiteral(" , ")}) {
        // The blank in front of the target is skipped: " a " starts at 14, so the point falls on
        // the letter at 15.
        e->MontrerMenuContextuel(PointSur(e, int32_t(texte.indexOf(cible)) + 1));
        EXPECT_EQ(vu.Entrees, edition) << cible.toStdString();
        // Nothing is selected, so Couper, Copier and Supprimer are greyed. Annuler is greyed too,
        // as a text set by the program leaves nothing to undo here.
        EXPECT_EQ(vu.Actives, (QStringList{QStringLiteral("Coller"), QStringLiteral("Sélectionner tout")}));
        EXPECT_TRUE(e->MotCurseur().isEmpty());
    }
    // a misspelled word: its suggestions and the dictionary entry, the word selected
    e->MontrerMenuContextuel(PointSur(e, int32_t(texte.indexOf(QStringLiteral("mangee"))) + 2));
    EXPECT_EQ(e->MotCurseur(), QStringLiteral("mangee"));
    EXPECT_EQ(e->textCursor().selectedText(), QStringLiteral("mangee"));
    QStringList suggestions;
    ASSERT_TRUE(e->Suggestions(QStringLiteral("mangee"), suggestions));
    // The order matters to what follows: the dictionary entry first, the edit entries next, the
    // suggestions last. The last action is therefore a suggestion.
    EXPECT_EQ(vu.Entrees, QStringList{Ajouter} + edition + suggestions);
    EXPECT_TRUE(vu.Actives.contains(QStringLiteral("Couper")));
    // choosing a suggestion replaces the word and leaves the caret after it
    vu.Actions.back()->trigger();
    EXPECT_EQ(e->toPlainText(), QString(texte).replace(QStringLiteral("mangee"), suggestions.back()));
    // The word starts at 8, so the caret must stand at 8 plus the length of the suggestion,
    // whatever that length is.
    EXPECT_EQ(e->textCursor().position(), texte.indexOf(QStringLiteral("mangee")) + suggestions.back().size());

    // a correct word: whatever the checker suggests for it, no dictionary entry
    e->SetTexte(texte);
    // The text was just replaced, so it is checked again at once, without waiting for the timer,
    // before the menu is asked about it.
    e->VerifierOrthographe();
    e->MontrerMenuContextuel(PointSur(e, int32_t(texte.indexOf(QStringLiteral("soir"))) + 1));
    e->Suggestions(QStringLiteral("soir"), suggestions);
    EXPECT_EQ(vu.Entrees, edition + suggestions);

    // inside a two-word selection: kept, no lookup
    Selectionner(e, 3, 14);
    // Position 5 lies within the selection 3 to 14. A right click there must not move the caret or
    // drop what the user selected.
    e->MontrerMenuContextuel(PointSur(e, 5));
    EXPECT_EQ(e->textCursor().selectedText(), QStringLiteral("chat mangee"));
    EXPECT_TRUE(e->MotCurseur().isEmpty());
    // a double-clicked word with its trailing space counts as one word
    Selectionner(e, 8, 15);
    // The selection 8 to 15 is "mangee" and one blank. The blank is left out of the word that is
    // looked up.
    e->MontrerMenuContextuel(PointSur(e, 9));
    EXPECT_EQ(e->MotCurseur(), QStringLiteral("mangee"));
    EXPECT_TRUE(vu.Entrees.contains(Ajouter));

    // from the keyboard with a selection on one line: back to its start, the menu at the caret
    Selectionner(e, 3, 7);
    QPoint attendu;
    // This hook takes the place of the recorder because the expected point has to be measured at
    // the moment the menu opens. Measured earlier, the caret would still be at 7, the end of the
    // selection, and not at its start, 3.
    e->ExecuterMenu = [&](TVWPopupMenu*, QPoint APoint) {
        vu.Point = APoint;
        attendu = e->viewport()->mapToGlobal(e->cursorRect().bottomLeft());
    };
    // An event with the keyboard as its reason carries a point that says nothing about the caret.
    // The menu must open under the caret and not at the (0, 0) given here.
    QContextMenuEvent clavier(QContextMenuEvent::Keyboard, QPoint(0, 0), e->mapToGlobal(QPoint(0, 0)));
    QApplication::sendEvent(e, &clavier);
    EXPECT_EQ(e->MotCurseur(), QStringLiteral("chat"));
    EXPECT_EQ(e->textCursor().selectionStart(), 3);
    EXPECT_EQ(vu.Point, attendu);
}

TEST_F(SpellRichEditMenuTest, RepeatedWordIsDeletedWithItsBlank)
{
    TVWSpellRichEdit* e = FFenetre.Montrer();
    e->SetTexte(QStringLiteral("Il a vu le le chat."));
    e->VerifierOrthographe();
    TMenuVu vu;
    Observer(e, vu);
    // Position 12 is the "e" of the second "le", the occurrence that is in error. Deleting it
    // takes characters 10 to 12, the blank included, so one blank remains between "le" and "chat".
    e->MontrerMenuContextuel(PointSur(e, 12));
    ASSERT_TRUE(vu.Entrees.contains(Effacer));
    // The repeated word is spelled correctly, so there is nothing to add to a dictionary.
    EXPECT_FALSE(vu.Entrees.contains(Ajouter));
    e->EntreeMenu(Effacer)->trigger();
    EXPECT_EQ(e->toPlainText(), QStringLiteral("Il a vu le chat."));
}

TEST_F(SpellRichEditTest, PasteIsPlainTextWithinTheLimitAndDropsInsertNothing)
{
    TVWSpellRichEdit* e = FFenetre.Montrer();
    Coller(e, QStringLiteral("un\r\ndeux\r\n\r\ntrois"));
    // Each CR LF pair becomes one break in the document and turns back into CR LF in GetTexte.
    // Held text and returned text therefore differ in length: 14 characters against 17 here.
    EXPECT_EQ(e->toPlainText(), QStringLiteral("un\ndeux\n\ntrois"));
    EXPECT_EQ(e->document()->blockCount(), 4);
    EXPECT_EQ(e->GetTexte(), QStringLiteral("un\r\ndeux\r\n\r\ntrois"));

    // SetTexte returns the edit, so calls can be chained. Eight characters under a limit of ten
    // leave room for two, and a longer paste is cut instead of refused.
    e->SetTexte(QStringLiteral("12345678"))->SetMaxLength(10);
    e->moveCursor(QTextCursor::End);
    Coller(e, QStringLiteral("abcdef"));
    EXPECT_EQ(e->toPlainText(), QStringLiteral("12345678ab"));
    EXPECT_EQ(e->TexteInfoBulle(), QStringLiteral("Le nombre de caractères est limité à 10"));
    e->SetTexte(QStringLiteral("12345678"));
    // The selected characters count as free room: 10 - 8 + 3 = 5, so five of the six pasted
    // characters go in at position 2.
    Selectionner(e, 2, 5);
    Coller(e, QStringLiteral("abcdef"));
    EXPECT_EQ(e->toPlainText(), QStringLiteral("12abcde678"));
    // full: nothing
    Coller(e, QStringLiteral("z"));
    EXPECT_EQ(e->toPlainText(), QStringLiteral("12abcde678"));

    e->SetReadOnly(true);
    e->selectAll();
    Coller(e, QStringLiteral("x"));
    EXPECT_EQ(e->toPlainText(), QStringLiteral("12abcde678"));
    e->SetReadOnly(false);

    QMimeData donnees;
    donnees.setText(QStringLiteral("glissé"));
    const QPoint p = e->viewport()->rect().center();
    QDragEnterEvent entree(p, Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
    // Drag events of a scrolling widget are delivered to its viewport, and a drop comes after an
    // enter, so both are sent there in that order. The data object stays owned by the test.
    QApplication::sendEvent(e->viewport(), &entree);
    QDropEvent depot(p, Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(e->viewport(), &depot);
    EXPECT_EQ(e->toPlainText(), QStringLiteral("12abcde678"));
}

TEST_F(SpellRichEditTest, WordsIgnoredBeforeTheCheckerExistsAreIgnoredOnceItDoes)
{
    // The edit is taken from the window before it is shown, because the checker does not exist
    // until Montrer. The ignored words have to be kept until then and handed over.
    TVWSpellRichEdit* e = FFenetre.Edit;
    ASSERT_FALSE(e->AvecCorrecteur());
    e->IgnorerMots({QStringLiteral("maisonn")});
    FFenetre.Montrer();
    ASSERT_TRUE(e->AvecCorrecteur());
    e->SetTexte(QStringLiteral("la maisonn et la jardinn"));
    ASSERT_TRUE(e->VerifierOrthographe());
    ASSERT_EQ(e->Erreurs().size(), 1u);
    // "maisonn" is missing from the errors although it is no more a word than "jardinn", so the
    // list given early did reach the checker.
    EXPECT_EQ(e->Erreurs()[0].Word, QStringLiteral("jardinn"));
}

TEST_F(SpellRichEditDictionnaireTest, AnotherDictionaryRechecksAndIsTakenByLaterEdits)
{
    // each language has words of its own: the marks tell which dictionary checked
    for (const auto& [tag, mot] : {std::pair{"fr-FR", "blorpette"}, std::pair{"fr-BE", "zorglubé"}}) {
        // Each language has a folder of its own with one word per line in default.dic. The files
        // are written before the window is shown, and the QFile going out of scope closes and
        // flushes each one.
        QFile f(FEnv.Spelling() + QString::fromLatin1(tag) + QStringLiteral("/default.dic"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(mot) + '\n');
    }
    TVWSpellRichEdit* e = FFenetre.Montrer();
    EXPECT_EQ(e->NomDictionnaireCourant(), QStringLiteral("Français (fr-FR)"));
    e->SetTexte(QStringLiteral("Un zorglubé et une blorpette."));
    ASSERT_TRUE(e->VerifierOrthographe());
    auto textes = [e] {
        QStringList r;
        for (const TMarque& m : Marques(e)) r << m.Texte;
        return r;
    };
    // "blorpette" is in the fr-FR list and "zorglubé" is not, so this one mark shows which
    // dictionary did the check. After the switch the mark moves to the other word.
    EXPECT_EQ(textes(), QStringList{QStringLiteral("zorglubé")});
    QAction* actif = nullptr;
    // The active dictionary is the entry that has a submenu; the label is then checked separately.
    for (QAction* a : e->MenuDictionnaires()->actions())
        if (a->menu()) actif = a;
    ASSERT_NE(actif, nullptr);
    EXPECT_EQ(actif->text(), QStringLiteral("Dictionnaire actif"));
    QAction* belge = nullptr;
    QAction* france = nullptr;
    for (QAction* a : actif->menu()->actions()) {
        if (a->text().contains(QStringLiteral("fr-BE"))) belge = a;
        if (a->text().contains(QStringLiteral("fr-FR"))) france = a;
    }
    EXPECT_EQ(actif->menu()->actions().size(), 2);
    ASSERT_NE(france, nullptr);
    EXPECT_TRUE(france->isChecked());
    // The active entry is compared by its beginning only, the other by its whole text.
    EXPECT_TRUE(france->text().startsWith(QStringLiteral("Français (fr-FR)")));
    ASSERT_NE(belge, nullptr);
    EXPECT_EQ(belge->text(), QStringLiteral("Français (fr-BE)"));
    EXPECT_FALSE(belge->isChecked());
    THorlogeEssai::Avancer(1000);
    // The name and the global language change at once, but the new check waits for the same 500 ms
    // timer as typing. Until it fires, the marks of the former dictionary stay on screen.
    belge->trigger();
    EXPECT_TRUE(belge->isChecked());
    EXPECT_EQ(e->NomDictionnaireCourant(), QStringLiteral("Français (fr-BE)"));
    EXPECT_EQ(GLangueCorrecteur, QStringLiteral("fr-BE"));
    ASSERT_TRUE(e->Minuterie(100)->Active());
    EXPECT_EQ(e->Minuterie(100)->Intervalle(), 500);
    THorlogeEssai::Avancer(499);
    EXPECT_EQ(textes(), QStringList{QStringLiteral("zorglubé")});
    THorlogeEssai::Avancer(1);
    EXPECT_EQ(textes(), QStringList{QStringLiteral("blorpette")});
    ASSERT_EQ(e->Erreurs().size(), 1u);
    EXPECT_EQ(e->Erreurs()[0].Word, QStringLiteral("blorpette"));
    EXPECT_FALSE(e->Minuterie(100)->Active());

    // A window built after the switch starts with fr-BE although nobody chose it there: the choice
    // belongs to the process, not to one edit.
    TFenetreOrthographe autre;
    EXPECT_EQ(autre.Montrer()->NomDictionnaireCourant(), QStringLiteral("Français (fr-BE)"));
}

TEST_F(SpellRichEditDictionnaireTest, DictionaryEntriesGoToTheContextMenuWithoutTheCounter)
{
    // The address is needed while the edit is being shown and is cleared right after, so it does
    // not reach other tests. The entry that depends on it must still be there later.
    DefinirAdresseParametresLangues(QStringLiteral("https://exemple.fr/langues"));
    TVWSpellRichEdit* e = FFenetre.Montrer();
    DefinirAdresseParametresLangues(QString());
    auto textes = [](const QList<QAction*>& AActions) {
        QStringList r;
        for (QAction* a : AActions)
            if (a->isVisible()) r << a->text();
        return r;
    };
    const QStringList entrees{QStringLiteral("Dictionnaires personnalisés"), QStringLiteral("Paramètres de Langues"),
                              QStringLiteral("Dictionnaire actif")};
    TMenuVu vu;
    Observer(e, vu);
    e->OuvrirMenuDictionnaires();
    EXPECT_EQ(vu.Entrees, entrees);
    // Without the counter there is no picture to open the dictionary menu from, so its entries
    // move into a submenu of the context menu. They are moved and not copied: the edit's own menu
    // ends up empty.
    e->SetShowCharCount(false);
    EXPECT_FALSE(e->Picto()->isVisible());
    e->MontrerMenuContextuel(QPoint(-1, -1));
    // The pointer is kept and used again at the end of the test, once the counter is back. The
    // entry is then hidden, not destroyed.
    QAction* parametres = e->EntreeMenu(QStringLiteral("Paramètres des dictionnaires"));
    ASSERT_TRUE(parametres->isVisible());
    EXPECT_EQ(textes(parametres->menu()->actions()), entrees);
    EXPECT_TRUE(e->MenuDictionnaires()->actions().isEmpty());
    e->SetShowCharCount(true);
    EXPECT_TRUE(e->Picto()->isVisible());
    e->OuvrirMenuDictionnaires();
    EXPECT_EQ(vu.Entrees, entrees);
    e->MontrerMenuContextuel(QPoint(-1, -1));
    EXPECT_FALSE(parametres->isVisible());
}

TEST_F(SpellRichEditDictionnaireTest, WordsAddedFromTheMenuOrTheEditorAreAcceptedAtTheNextCheck)
{
    TVWSpellRichEdit* e = FFenetre.Montrer();
    e->SetTexte(QStringLiteral("Un zorglubé et un mangeoirre."));
    ASSERT_TRUE(e->VerifierOrthographe());
    ASSERT_EQ(e->Erreurs().size(), 2u);
    TMenuVu vu;
    Observer(e, vu);
    e->MontrerMenuContextuel(PointSur(e, 5));
    ASSERT_EQ(e->MotCurseur(), QStringLiteral("zorglubé"));
    e->EntreeMenu(Ajouter)->trigger();
    // Adding a word starts the usual delay, and the word's mark goes with the check that follows.
    THorlogeEssai::Avancer(500);
    ASSERT_EQ(e->Erreurs().size(), 1u);
    EXPECT_EQ(e->Erreurs()[0].Word, QStringLiteral("mangeoirre"));
    // The word must land in the file of the language in force, as UTF-8, on a line of its own.
    QFile fichier(FEnv.Spelling() + QStringLiteral("fr-FR/default.dic"));
    ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(fichier.readAll()).split(u'\n').contains(QStringLiteral("zorglubé")));
    // The same QFile is opened again by the hook below, and opening a file that is already open
    // fails.
    fichier.close();

    // the editor writes the file; the edit checks again once it is closed
    bool ouvert = false;
    // Stands for the dictionary editor: it adds a line to the file and returns, as if the user had
    // closed the editor. It captures locals, so it is removed as soon as it has run.
    TVWSpellRichEdit::DefinirOuvreurEditeurDictionnaires([&](QWidget*) {
        ouvert = true;
        ASSERT_TRUE(fichier.open(QIODevice::Append));
        fichier.write("mangeoirre\n");
        fichier.close();
    });
    e->OuvrirMenuDictionnaires();
    ASSERT_FALSE(vu.Actions.isEmpty());
    // The first visible entry is "Dictionnaires personnalisés", the one that opens the editor.
    vu.Actions.front()->trigger();
    TVWSpellRichEdit::DefinirOuvreurEditeurDictionnaires({});
    EXPECT_TRUE(ouvert);
    // The clock has not moved since the editor returned, so this check ran directly and not
    // through the timer.
    EXPECT_TRUE(e->Erreurs().empty());
    EXPECT_TRUE(e->extraSelections().isEmpty());
}

TEST_F(SpellRichEditTest, TrimmedTextIsNotAnEditAndLeavingEndsTheEditOnce)
{
    TVWSpellRichEdit* e = FFenetre.Montrer();
    int32_t fins = 0;
    e->OnEndEdit = TNotifyEvent([](void* AData, QObject*) { ++*static_cast<int32_t*>(AData); }, &fins);
    // The text loses its outer blanks as it is set. The difference between what was given and what
    // is held must not count as a change by the user.
    e->SetTexte(QStringLiteral("  a  "));
    EXPECT_EQ(e->toPlainText(), QStringLiteral("a"));
    EXPECT_FALSE(e->EstModifie());
    FFenetre.Autre->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(fins, 0);
    e->setFocus(Qt::OtherFocusReason);
    e->moveCursor(QTextCursor::End);
    QTest::keyClicks(e, QStringLiteral("b"));
    EXPECT_TRUE(e->EstModifie());
    FFenetre.Autre->setFocus(Qt::OtherFocusReason);
    // Coming back and leaving again without typing must not report the end of the edit a second
    // time, so the count stays at one.
    e->setFocus(Qt::OtherFocusReason);
    FFenetre.Autre->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(fins, 1);
    EXPECT_EQ(e->GetTexte(), QStringLiteral("ab"));
}

TEST_F(SpellRichEditTest, LinksOpenOnlyWebAndMailAddresses)
{
    QStringList ouvertes;
    // Records the address in place of opening it. The hook holds a reference to a local list and
    // is removed before the test ends.
    DefinirOuvreurUrl([&ouvertes](const QUrl& AUrl) {
        ouvertes << AUrl.toString();
        return true;
    });
    TVWSpellRichEdit* e = FFenetre.Montrer();
    const QString texte = QStringLiteral("voir https://exemple.fr/a. ou file:///etc/passwd ou mailto:x@exemple.fr");
    e->SetTexte(texte);
    // Each target is a piece of text inside one candidate: a web address, a file address, a mail
    // address and an ordinary word. The click falls after the first character of the piece.
    for (const QString& cible : {QStringLiteral("exemple.fr/a"), QStringLiteral("etc/passwd"), QStringLiteral("x@"), QStringLiteral("voir")}) {
        QTextCursor c(e->document());
        c.setPosition(int(texte.indexOf(cible)) + 1);
        const QPoint p = e->cursorRect(c).center();
        QTest::mouseClick(e->viewport(), Qt::LeftButton, Qt::NoModifier, p);
    }
    DefinirOuvreurUrl({});
    // The file address and the plain word open nothing, and the full stop that ends the sentence
    // is not taken as part of the web address.
    EXPECT_EQ(ouvertes, (QStringList{QStringLiteral("https://exemple.fr/a"), QStringLiteral("mailto:x@exemple.fr")}));
}

TEST_F(SpellRichEditMenuTest, WithoutAUsableCheckerNothingIsCheckedAndTheEditEntriesStay)
{
    // The flag is read while the window is being shown, so it is set just before and cleared just
    // after. The edit stays without a checker even though the flag is false again.
    RestrictionsApiWindows.SpellCheckerFactoryNonRecense = true;
    TVWSpellRichEdit* e = FFenetre.Montrer();
    RestrictionsApiWindows.SpellCheckerFactoryNonRecense = false;
    EXPECT_FALSE(e->AvecCorrecteur());
    EXPECT_TRUE(e->MenuDictionnaires()->actions().isEmpty());
    e->SetTexte(QStringLiteral("maisonn"));
    EXPECT_FALSE(e->VerifierOrthographe());
    EXPECT_FALSE(e->Minuterie(100)->Active());
    TMenuVu vu;
    Observer(e, vu);
    e->MontrerMenuContextuel(PointSur(e, 2));
    EXPECT_TRUE(vu.Entrees.contains(QStringLiteral("Copier")));
    EXPECT_FALSE(vu.Entrees.contains(Ajouter));
}

// Limits, counter and frame

TEST_F(SpellRichEditLimitesTest, MaxLengthRefusesTypingButNeverDeletingOrShortcuts)
{
    TVWSpellRichEdit* e = FFenetre.Montrer();
    e->SetMaxLength(5);
    QTest::keyClicks(e, QStringLiteral("abcde"));
    THorlogeEssai::Avancer(1000);
    QTest::keyClicks(e, QStringLiteral("f"));
    EXPECT_EQ(e->toPlainText(), QStringLiteral("abcde"));
    EXPECT_EQ(e->TexteInfoBulle(), QStringLiteral("Le nombre de caractères est limité à 5"));
    EXPECT_EQ(e->CompteurCaracteres().FCaption, QStringLiteral("5/5"));
    EXPECT_EQ(e->CompteurCaracteres().FCaptionClr, TypeMemoFontColor::mfcRed);
    // The message stays for three seconds after the refused key: still there at 2900 ms, gone at
    // 3000.
    THorlogeEssai::Avancer(2900);
    EXPECT_FALSE(e->TexteInfoBulle().isEmpty());
    THorlogeEssai::Avancer(100);
    EXPECT_TRUE(e->TexteInfoBulle().isEmpty());

    // a selected character is replaced by typing
    QTest::keyClick(e, Qt::Key_Left, Qt::ShiftModifier);
    // The selected character goes away before the new one is counted, so the length stays at five
    // and the key is accepted.
    QTest::keyClicks(e, QStringLiteral("z"));
    EXPECT_EQ(e->toPlainText(), QStringLiteral("abcdz"));
    // Backspace and Ctrl+Backspace at the limit
    QTest::keyClick(e, Qt::Key_Backspace);
    EXPECT_EQ(e->toPlainText(), QStringLiteral("abcd"));
    e->SetTexte(QStringLiteral("ab cd"));
    e->moveCursor(QTextCursor::End);
    QTest::keyClick(e, Qt::Key_Backspace, Qt::ControlModifier);
    EXPECT_EQ(e->toPlainText(), QStringLiteral("ab "));
    // Keys are judged one at a time: "ab " has room for two, so "c" and "d" go in and "f" is
    // refused.
    QTest::keyClicks(e, QStringLiteral("cdf"));
    EXPECT_EQ(e->toPlainText(), QStringLiteral("ab cd"));
    // Ctrl+A, C, X, V and Z
    QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(e, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(e, Qt::Key_X, Qt::ControlModifier);
    EXPECT_TRUE(e->toPlainText().isEmpty());
    QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(e->toPlainText(), QStringLiteral("ab cd"));
    // One undo takes back the whole paste, so the text is empty again as it was after the cut.
    QTest::keyClick(e, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(e->toPlainText().isEmpty());
    // Enter counts as a character too
    e->SetTexte(QStringLiteral("abcde"));
    e->moveCursor(QTextCursor::End);
    QTest::keyClick(e, Qt::Key_Return);
    EXPECT_EQ(e->toPlainText(), QStringLiteral("abcde"));
}

TEST_F(SpellRichEditLimitesTest, CounterTurnsRedAboveNinetyPercentAndShowsThePosition)
{
    TVWSpellRichEdit* e = FFenetre.Montrer();
    struct TCas
    {
        // Max is the limit that typing cannot pass, Soft one that is only shown. A zero means that
        // the limit is not set.
        int32_t Max, Soft, Longueur, Curseur;
        QString Compteur;
        TypeMemoFontColor Couleur;
        QString Position;
        bool SurRouge;
    };
    // Red starts strictly above 90 percent, so 91 of 100 is red and 90 is not. The position is
    // shown when there is a limit and the caret is past the start. It stands on red when the caret
    // lies beyond the soft limit: 12 against 10 does, 9 does not.
    const TCas cas[] = {
        {100, 0, 91, 5, QStringLiteral("91/100"), TypeMemoFontColor::mfcRed, QStringLiteral("5 -"), false},
        {100, 0, 90, 5, QStringLiteral("90/100"), TypeMemoFontColor::mfcGrayed, QStringLiteral("5 -"), false},
        {0, 0, 7, 5, QStringLiteral("7"), TypeMemoFontColor::mfcGrayed, QString(), false},
        {100, 0, 90, 0, QStringLiteral("90/100"), TypeMemoFontColor::mfcGrayed, QString(), false},
        {0, 10, 15, 12, QStringLiteral("15/10"), TypeMemoFontColor::mfcRed, QStringLiteral("12 -"), true},
        {0, 10, 15, 9, QStringLiteral("15/10"), TypeMemoFontColor::mfcRed, QStringLiteral("9 -"), false},
    };
    for (const TCas& c : cas) {
        // Both limits are set for each row, so a row never inherits one from the row before. The
        // caret is placed last, since setting the text replaces what it stood in.
        e->SetMaxLength(c.Max);
        e->SetSoftMaxLength(c.Soft);
        e->SetTexte(QString(c.Longueur, u'x'));
        QTextCursor k = e->textCursor();
        k.setPosition(c.Curseur);
        e->setTextCursor(k);
        const TVWSpellRichEdit::TEtatBande b = e->EtatBande();
        EXPECT_TRUE(b.Bande);
        EXPECT_EQ(b.Compteur, c.Compteur);
        EXPECT_EQ(e->CompteurCaracteres().FCaptionClr, c.Couleur) << c.Compteur.toStdString();
        EXPECT_EQ(b.Position, c.Position) << c.Compteur.toStdString();
        EXPECT_EQ(b.PositionSurRouge, c.SurRouge);
    }
    // The soft limit is still 10 from the last row. A line break counts as one character although
    // it is returned as two: with a limit of 12, ten letters, the break and "k" are kept.
    e->SetTexte(QStringLiteral("abcdefghij\r\nklmno"));
    EXPECT_EQ(e->GetTexteTronque(), QStringLiteral("abcdefghij"));
    e->SetSoftMaxLength(12);
    EXPECT_EQ(e->GetTexteTronque(), QStringLiteral("abcdefghij\r\nk"));
    EXPECT_TRUE(e->TexteTropLong());
}

TEST_F(SpellRichEditLimitesTest, TextGivenByTheProgramStaysWholeBeyondTheLimit)
{
    TVWSpellRichEdit* e = FFenetre.Montrer();
    e->SetMaxLength(100);
    const QString long120(120, u'a');
    e->SetTexte(long120);
    EXPECT_EQ(e->GetTexte(), long120);
    EXPECT_EQ(e->CompteurCaracteres().FCaption, QStringLiteral("120/100"));
    EXPECT_EQ(e->TexteInfoBulle(), QStringLiteral("Le nombre de caractères est limité à 100"));
    e->moveCursor(QTextCursor::End);
    // At 120 characters the edit is already over its limit, so neither a key nor a paste adds
    // anything, but nothing already held is cut.
    QTest::keyClicks(e, QStringLiteral("b"));
    Coller(e, QStringLiteral("c"));
    EXPECT_EQ(e->toPlainText(), long120);
    // replacing one character keeps it over: refused; back within the limit, typing goes on
    Selectionner(e, 0, 1);
    // The length would be 120 - 1 + 1 = 120, still above 100. The refusal must also leave the
    // selected character in place.
    QTest::keyClicks(e, QStringLiteral("b"));
    EXPECT_EQ(e->toPlainText(), long120);
    Selectionner(e, 0, 21);
    // Here 120 - 21 + 1 = 100, exactly the limit, so the key is accepted.
    QTest::keyClicks(e, QStringLiteral("b"));
    EXPECT_EQ(e->toPlainText(), u'b' + QString(99, u'a'));
}

TEST_F(SpellRichEditCadreTest, OverwriteAtTheLimitReplacesInsideALineOnly)
{
    TVWSpellRichEdit* e = FFenetre.Montrer();
    e->SetMaxLength(5);
    // Two letters, the break and two letters make five, so the edit is full and a plain insertion
    // would be refused.
    e->SetTexte(QStringLiteral("ab\ncd"));
    QTest::keyClick(e, Qt::Key_Insert);
    EXPECT_TRUE(e->ModeRemplacement());
    EXPECT_EQ(e->EtatBande().Remplacement, QStringLiteral("Remplacement"));
    QTextCursor c = e->textCursor();
    c.setPosition(1);
    e->setTextCursor(c);
    // The caret is between "a" and "b", so "x" takes the place of "b" and the length does not
    // change.
    QTest::keyClicks(e, QStringLiteral("x"));
    EXPECT_EQ(e->toPlainText(), QStringLiteral("ax\ncd"));
    QTest::keyClicks(e, QStringLiteral("y"));   // at the end of the first line
    // At the end of a line there is no character to replace, and the break must not be swallowed
    // to make room. The key would be an insertion, which the limit refuses.
    EXPECT_EQ(e->toPlainText(), QStringLiteral("ax\ncd"));
    QTest::keyClick(e, Qt::Key_Insert);
    EXPECT_FALSE(e->ModeRemplacement());
    EXPECT_TRUE(e->EtatBande().Remplacement.isEmpty());
}

TEST_F(SpellRichEditCadreTest, WithoutWantReturnsOnlyShiftEnterBreaksTheLine)
{
    TVWSpellRichEdit* e = FFenetre.Montrer();
    e->SetWantReturns(false);
    QTest::keyClicks(e, QStringLiteral("un"));
    QTest::keyClick(e, Qt::Key_Return);
    EXPECT_EQ(e->toPlainText(), QStringLiteral("un"));
    QTest::keyClick(e, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(e, QStringLiteral("deux"));
    EXPECT_EQ(e->toPlainText(), QStringLiteral("un\ndeux"));
    // A soft line separator also reads as a line feed in toPlainText, so the number of blocks is
    // what shows that a real paragraph was made.
    EXPECT_EQ(e->document()->blockCount(), 2);
    EXPECT_EQ(e->EtatBande().SautDeLigne, QStringLiteral("Saut de ligne : Maj+Entrée"));
    // The hint is dropped when the edit is too narrow for it; the key itself is not affected.
    e->resize(90, e->height());
    EXPECT_TRUE(e->EtatBande().SautDeLigne.isEmpty());
}

TEST_F(SpellRichEditCadreTest, BandsAndAutomaticHeight)
{
    TVWSpellRichEdit* e = FFenetre.Montrer();
    const int32_t l = e->HauteurLigne(), b = e->HauteurBande();
    // no counter band in an edit of three lines or less
    e->resize(200, 3 * l);
    EXPECT_FALSE(e->EtatBande().Bande);
    EXPECT_FALSE(e->Picto()->isVisible());
    // Counts the pixel rows under the viewport: one for the frame alone, and the height of the
    // band more once the counter is shown. The band appears at one pixel above three lines.
    EXPECT_EQ(e->height() - 1 - e->viewport()->geometry().bottom(), 1);
    e->resize(200, 3 * l + 1);
    EXPECT_TRUE(e->EtatBande().Bande);
    EXPECT_TRUE(e->Picto()->isVisible());
    EXPECT_EQ(e->height() - 1 - e->viewport()->geometry().bottom(), b + 1);
    e->SetShowCaption(true);
    EXPECT_EQ(e->viewport()->geometry().top(), b + 1);
    e->SetShowCaption(false);

    e->SetAutoSize(true);
    // An empty text still gets the height of three lines, plus the band and four pixels.
    EXPECT_EQ(e->height(), 4 + 3 * l + b);
    QTest::keyClicks(e, QStringLiteral("1"));
    for (int i = 2; i <= 4; ++i) {
        QTest::keyClick(e, Qt::Key_Return);
        QTest::keyClicks(e, QString::number(i));
    }
    // Enter counts its line at once
    EXPECT_EQ(e->height(), 4 + 4 * l + b);
    Coller(e, QStringLiteral("\n5"));
    // A paste does not resize at once, unlike Enter. Timer 101 does it 50 ms later, so the height
    // is still that of four lines here.
    EXPECT_EQ(e->height(), 4 + 4 * l + b);
    ASSERT_TRUE(e->Minuterie(101)->Active());
    EXPECT_EQ(e->Minuterie(101)->Intervalle(), 50);
    THorlogeEssai::Avancer(50);
    EXPECT_EQ(e->height(), 4 + 5 * l + b);
    // The text grows to seven lines, but the height stops at five. Emptying it brings the height
    // back to the minimum of three.
    e->SetMaxVisibleLines(5);
    Coller(e, QStringLiteral("\n6\n7"));
    THorlogeEssai::Avancer(50);
    EXPECT_EQ(e->height(), 4 + 5 * l + b);
    e->SetTexte(QString());
    THorlogeEssai::Avancer(50);
    EXPECT_EQ(e->height(), 4 + 3 * l + b);
}

TEST(SondeCorrecteur, MarksTheCheckerUnusableOnlyWhenNoDictionaryCanBeLoaded)
{
    // The flags are shared by the whole process, so they are saved here and put back at the end.
    const TypeRestrictionsApiWindows avant = RestrictionsApiWindows;
    RestrictionsApiWindows.SpellCheckerFactoryNonRecense = false;
    RestrictionsApiWindows.SpellCheckerFactoryErreurCOM = false;
    // With the ordinary factory a dictionary can be loaded, so the probe leaves both flags down.
    SonderCorrecteurOrthographique();
    EXPECT_FALSE(RestrictionsApiWindows.SpellCheckerFactoryNonRecense);
    EXPECT_FALSE(RestrictionsApiWindows.SpellCheckerFactoryErreurCOM);

    // no dictionary installed: found while the application initialises, through its hook
    DefinirFabriqueCorrecteur([] {
        SpellChecking::FactorySettings reglages;
        reglages.DictionaryFolders = {QStringLiteral("/nonexistent/hunspell")};
        return SpellChecking::CreateSpellCheckerFactory(reglages);
    });
    // Allowing spell checking only prepares the probe. The flag is still down on the next lines
    // and goes up when the initialisation hook runs.
    AutoriserCorrectionOrthographique();
    EXPECT_TRUE(GSpellCheckingVelloriaAutorise);
    EXPECT_FALSE(RestrictionsApiWindows.SpellCheckerFactoryNonRecense);
    RunApplicationInitHook();
    EXPECT_TRUE(RestrictionsApiWindows.SpellCheckerFactoryNonRecense);
    EXPECT_TRUE(RestrictionsApiWindows.SpellCheckerFactoryErreurCOM);
    // once known, never asked again
    int32_t appels = 0;
    // The flag raised above must stop the probe before it reaches the factory, so the counter
    // stays at zero and the null pointer is never handed out.
    DefinirFabriqueCorrecteur([&appels] {
        ++appels;
        return std::unique_ptr<SpellChecking::SpellCheckerFactory>();
    });
    SonderCorrecteurOrthographique();
    EXPECT_EQ(appels, 0);
    DefinirFabriqueCorrecteur({});
    RestrictionsApiWindows = avant;
}

// The language settings' address is a setting read while the application initialises: the
// user's value first, then the machine's; none leaves it empty.
TEST(SondeCorrecteur, LanguageSettingsAddressIsReadAtStartUp)
{
    const TypeRestrictionsApiWindows avant = RestrictionsApiWindows;
    RestrictionsApiWindows.SpellCheckerFactoryNonRecense = true;   // no probe of the dictionaries
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const QString cle = QStringLiteral("Software\\Velloria Works\\Orthographe");
    const QString nom = QStringLiteral("AdresseParametresLangues");
    // A null pointer means that no value is written in that store at all.
    struct Cas
    {
        const char* utilisateur;
        const char* machine;
        const char* attendue;
    };
    // The user's value wins when both stores have one, and blanks around an address are removed.
    const Cas cas[] = {
        {nullptr, nullptr, ""},
        {nullptr, "https://machine.exemple/langues", "https://machine.exemple/langues"},
        {"https://moi.exemple/langues", "https://machine.exemple/langues", "https://moi.exemple/langues"},
        {"  https://moi.exemple/langues ", nullptr, "https://moi.exemple/langues"},
        {"", "https://machine.exemple/langues", "https://machine.exemple/langues"},
    };
    // Called once before the loop: the hook then runs again for each row.
    AutoriserCorrectionOrthographique();
    int32_t n = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(n);
        // Each row gets two fresh files, u0.kv and m0.kv for the first, so a value written for one
        // row cannot be read by the next.
        DefinirCheminsRegistre(dossier.filePath(QStringLiteral("u%1.kv").arg(n)), dossier.filePath(QStringLiteral("m%1.kv").arg(n)));
        ++n;
        // An ASSERT leaves only the function it stands in, and that function must return void, so
        // a failed write ends this lambda and not the test. A result of zero means success.
        auto ecrire = [&](KeyValueStore AMagasin, const char* AValeur) {
            if (!AValeur) return;
            ASSERT_EQ(AMagasin.CreateKey(cle), 0u);
            ASSERT_EQ(AMagasin.SetValue(cle, nom, WinErr::REG_SZ, DonneesDeTexteRegistre(QString::fromUtf8(AValeur))), 0u);
        };
        ecrire(MagasinRegistreUtilisateur(), c.utilisateur);
        ecrire(MagasinRegistreMachine(), c.machine);
        // A leftover value is put in first, so a row that finds nothing must replace it and not
        // merely leave it alone.
        DefinirAdresseParametresLangues(QStringLiteral("ancienne"));
        RunApplicationInitHook();
        EXPECT_EQ(AdresseParametresLangues(), QString::fromUtf8(c.attendue));
    }
    // The ordinary paths come back while the temporary folder still exists; the folder is deleted
    // when the test returns.
    DefinirCheminsRegistre({}, {});
    DefinirAdresseParametresLangues(QString());
    RestrictionsApiWindows = avant;
}

