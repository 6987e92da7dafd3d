/*
 * Drives a TVWSmartSearch edit in a real, shown window and checks the list it drops, the choice it
 * makes, the events it raises and where the list is placed. Each test builds a TEssai, which binds
 * the edit's events to methods that record what they receive, then loads the sources and types a
 * text. The event loop runs after each such step, so the expectations read a settled state. Notes
 * and Touches accumulate through a test, whereas the text, count and levels are those of the last
 * finished search; a test therefore clears Notes just before the step it wants to observe.
 */
#include "CommunProduits/Affichage/recherche/VWSmartSearch.h"

#include <QApplication>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QListWidget>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Several passes, because handling one event can post others, such as a resize or a focus change,
// which a single pass may leave in the queue.
void Traiter()
{
    for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
}

// Makes a distinct pointer out of a number to stand for the object of an item. Nothing lies at
// that address: the tests compare or print it and must never follow it.
TObject* Objet(intptr_t A)
{
    return reinterpret_cast<TObject*>(A);
}

// A shown window with the edit at (x, y); the events noted.
struct TEssai
{
    // Qt parent of the edit, which it deletes when the TEssai ends; S is therefore a plain pointer
    // that needs no delete.
    QWidget Fenetre;
    TVWSmartSearch* S;
    QStringList Notes;
    QString TexteFini;
    // -1 means that no search has reported yet, which keeps it apart from a report without
    // results, 0.
    qsizetype NombreResultats = -1;
    QList<int32_t> Niveaux;
    // Counts the keys that reached OnKeyDown. It stays still when the edit keeps a key for its
    // list.
    int32_t Touches = 0;

    explicit TEssai(int32_t AX = 10, int32_t AY = 10, int32_t ALargeur = 150)
    {
        Fenetre.resize(400, 300);
        Fenetre.move(50, 50);
        S = new TVWSmartSearch(&Fenetre);
        S->setGeometry(AX, AY, ALargeur, 20);
        // Bound before the window is shown and before any typing, so that no event goes
        // unrecorded.
        S->OnSearchDone = TSearchDoneEvent::De<&TEssai::Fini>(this);
        S->OnItemSelected = TNotifyEvent::De<&TEssai::Choisi>(this);
        S->OnDropDownChange = TDropDownChangeEvent::De<&TEssai::Vide>(this);
        S->OnKeyDown = TKeyEventSmartSearch::De<&TEssai::Touche>(this);
        Fenetre.show();
        Fenetre.activateWindow();
        (void)QTest::qWaitForWindowActive(&Fenetre, 2000);
        // Asked for after the wait for activation, because a widget holds the keyboard focus only
        // in the active window. The wait lasts two seconds at most and its result is ignored.
        S->setFocus();
        Traiter();
    }
    void Sources(const QStringList& ATextes)
    {
        S->BeginUpdate();
        S->Clear();
        // Objects are numbered from 1, since Objet(0) would be a null pointer and could not be
        // told from no object: the text at index 2 goes with Objet(3).
        for (qsizetype i = 0; i < ATextes.size(); ++i) S->AddItem(ATextes[i], Objet(i + 1));
        S->EndUpdate();
    }
    void Taper(const QString& ATexte)
    {
        // Replaces the whole text in one go, so "marne" is one change and not five successive
        // ones.
        S->setText(ATexte);
        Traiter();
    }
    QStringList Lignes() const
    {
        QStringList r;
        for (int32_t i = 0; i < S->DropDown()->NombreLignes(); ++i) r << S->DropDown()->TexteLigne(i);
        return r;
    }
    void Fini(TVWSmartSearch*, const QString& AText, const TSearchResults& AResults)
    {
        Notes << QStringLiteral("fini");
        TexteFini = AText;
        NombreResultats = AResults.size();
        // Emptied first, so the levels are those of the last search alone.
        Niveaux.clear();
        for (const TResultInfo& r : AResults) Niveaux << r.FMatchLevel;
    }
    // Reads the selection while the event is being raised; an empty choice is noted as "choisi:"
    // with nothing after it.
    void Choisi(QObject*) { Notes << QStringLiteral("choisi:") + S->SelectedText(); }
    void Vide(TVWSmartSearch*, const QString& ATexte, TObject* AObjet, QObject* APreview, int32_t& AHauteur)
    {
        // The two pointers are noted as 1 when null. An empty text with no object, no preview and
        // a height of 0 gives "vide::1:1:0". AHauteur is left as received.
        Notes << QStringLiteral("vide:%1:%2:%3:%4").arg(ATexte).arg(AObjet == nullptr).arg(APreview == nullptr).arg(AHauteur);
    }
    void Touche(QObject*, int32_t&, Qt::KeyboardModifiers) { ++Touches; }
};

QStringList Villes(int32_t ANombre, const QString& AMot)
{
    QStringList r;
    // Appends a capital letter to the word: 3 and "Lot" give "Lot A", "Lot B", "Lot C". ANombre
    // must stay within 26 for the suffixes to remain letters.
    for (int32_t i = 0; i < ANombre; ++i) r << QStringLiteral("%1 %2").arg(AMot).arg(QChar(u'A' + i));
    return r;
}

} // namespace

TEST(VWSmartSearch, TypingSearchesShowsTheBestLinesAndReportsEveryResult)
{
    TEssai e;
    EXPECT_EQ(e.S->DropDownItemHeight(), 16);
    // 10 is below the smallest height accepted, so the 16 already in place stays.
    e.S->SetDropDownItemHeight(10);
    EXPECT_EQ(e.S->DropDownItemHeight(), 16);
    EXPECT_TRUE(e.S->BoutonVisible() == false);   // reset button only over a text
    // "Mayenne" does not match "marne", which is why 20 results are expected from 21 sources.
    e.Sources(Villes(20, QStringLiteral("Marne")) + QStringList{QStringLiteral("Mayenne")});
    e.Taper(QStringLiteral("marne"));
    EXPECT_TRUE(e.S->DroppedDown());
    // The list shows 8 lines while the event carries all 20 results: the limit is on the display,
    // not on the search.
    EXPECT_EQ(e.Lignes().size(), 8);
    EXPECT_EQ(e.NombreResultats, 20);
    // Levels must never rise from one result to the next; equal neighbours are accepted.
    EXPECT_TRUE(std::is_sorted(e.Niveaux.begin(), e.Niveaux.end(), std::greater<>()));
    EXPECT_EQ(e.TexteFini, QStringLiteral("marne"));
    EXPECT_TRUE(e.S->BoutonVisible());
    // the first line is selected without being validated: the text stays as typed
    EXPECT_EQ(e.S->DropDown()->ListBox()->currentRow(), 0);
    EXPECT_EQ(e.S->text(), QStringLiteral("marne"));
    // the list never took the focus
    EXPECT_TRUE(e.S->hasFocus());

    // Down twice then Enter validates the third line
    QTest::keyClick(e.S, Qt::Key_Down);
    Traiter();
    QTest::keyClick(e.S, Qt::Key_Down);
    Traiter();
    QTest::keyClick(e.S, Qt::Key_Return);
    Traiter();
    EXPECT_FALSE(e.S->DroppedDown());
    // Row 0 was current, so two Downs lead to row 2, "Marne C", which was added third and carries
    // Objet(3).
    EXPECT_EQ(e.S->text(), QStringLiteral("Marne C"));
    EXPECT_EQ(e.S->SelectedObject(), Objet(3));
    // Down, Down and Enter were all used by the open list, so none was passed on to OnKeyDown.
    EXPECT_EQ(e.Touches, 0);

    // Enter with the list closed: nothing, not even the key event
    e.Notes.clear();
    QTest::keyClick(e.S, Qt::Key_Return);
    Traiter();
    EXPECT_TRUE(e.Notes.isEmpty());
    EXPECT_EQ(e.Touches, 0);
    // Home is passed on, which proves that the handler is bound and that the zeros above are not
    // due to a missing connection.
    QTest::keyClick(e.S, Qt::Key_Home);
    EXPECT_EQ(e.Touches, 1);
}

TEST(VWSmartSearch, ShortEmptyAndBlankTexts)
{
    TEssai e;
    e.Sources({QStringLiteral("Marne"), QStringLiteral("Haute Marne"), QStringLiteral("Mayenne")});
    e.Taper(QStringLiteral("ma"));
    ASSERT_TRUE(e.S->DroppedDown());
    // Kept to compare with the lines found after the list has closed.
    const QStringList lignes = e.Lignes();
    EXPECT_EQ(lignes.size(), 3);

    // one character: no search, the list closes and keeps its lines
    e.Notes.clear();
    e.Taper(QStringLiteral("m"));
    EXPECT_FALSE(e.S->DroppedDown());
    EXPECT_EQ(e.Lignes(), lignes);
    EXPECT_EQ(e.NombreResultats, 3);   // the previous results, reported with the new text
    EXPECT_EQ(e.TexteFini, QStringLiteral("m"));

    // emptied: lines emptied, the change and the empty choice reported, previous results kept
    e.Taper(QStringLiteral("ma"));
    e.Notes.clear();
    e.Taper(QString());
    EXPECT_TRUE(e.Lignes().isEmpty());
    EXPECT_FALSE(e.S->DroppedDown());
    EXPECT_TRUE(e.Notes.contains(QStringLiteral("vide::1:1:0"))) << e.Notes.join(u',').toStdString();
    EXPECT_TRUE(e.Notes.contains(QStringLiteral("choisi:")));
    EXPECT_EQ(e.S->SelectedObject(), nullptr);
    EXPECT_EQ(e.TexteFini, QString());
    // Still the 3 results of "ma": emptying the text reports the new text but does not reset the
    // results, unlike the reset button.
    EXPECT_EQ(e.NombreResultats, 3);

    // spaces typed into an empty field search nothing
    e.Notes.clear();
    e.Taper(QStringLiteral("   "));
    // Not one event: neither an end of search, nor a choice, nor a change of the list.
    EXPECT_TRUE(e.Notes.isEmpty());
}

TEST(VWSmartSearch, KeysInTheOpenList)
{
    TEssai e;
    e.Sources(Villes(20, QStringLiteral("Lot")));
    e.Taper(QStringLiteral("lot"));
    ASSERT_TRUE(e.S->DroppedDown());
    TListBoxSmartSearch* l = e.S->DropDown()->ListBox();
    QTest::keyClick(e.S, Qt::Key_PageDown);
    Traiter();
    // From row 0 a step of 8 would lead to row 8, but the 8 lines end at row 7. PageUp then goes
    // from 7 to -1, brought back to 0.
    EXPECT_EQ(l->currentRow(), 7);   // the page step is MaxResults, within the lines
    QTest::keyClick(e.S, Qt::Key_PageUp);
    Traiter();
    EXPECT_EQ(l->currentRow(), 0);
    // Cleared here so that a "choisi:Lot A" noted while moving through the list cannot be mistaken
    // for a validation by Up.
    e.Notes.clear();
    // Up on the first line closes without validating
    QTest::keyClick(e.S, Qt::Key_Up);
    Traiter();
    EXPECT_FALSE(e.S->DroppedDown());
    EXPECT_FALSE(e.Notes.contains(QStringLiteral("choisi:Lot A")));
    // Had the line been validated, the text would have become "Lot A".
    EXPECT_EQ(e.S->text(), QStringLiteral("lot"));
    // Down opens it again on its lines, Escape closes it keeping the text
    QTest::keyClick(e.S, Qt::Key_Down);
    Traiter();
    EXPECT_TRUE(e.S->DroppedDown());
    QTest::keyClick(e.S, Qt::Key_Escape);
    Traiter();
    EXPECT_FALSE(e.S->DroppedDown());
    EXPECT_EQ(e.S->text(), QStringLiteral("lot"));
    // PageDown, PageUp, Up, Down and Escape were all taken by the edit for its list, including the
    // Down that opened it from closed.
    EXPECT_EQ(e.Touches, 0);
    // without AcceptDropDown the Down key is the edit's
    e.S->SetAcceptDropDown(false);
    QTest::keyClick(e.S, Qt::Key_Down);
    Traiter();
    EXPECT_FALSE(e.S->DroppedDown());
    // The count goes from 0 to 1 with this last Down, which is now passed on like an ordinary key.
    EXPECT_EQ(e.Touches, 1);
}

TEST(VWSmartSearch, AutoCompleteMovesTheChoiceNotTheText)
{
    TEssai e;
    e.S->SetAutoComplete(true);
    e.Sources({QStringLiteral("Marne"), QStringLiteral("Haute Marne")});
    e.Taper(QStringLiteral("marne"));
    ASSERT_TRUE(e.S->DroppedDown());
    // No line is current at first in this mode, whereas without AutoComplete the first one is. The
    // first Down thus reaches row 0, and the second row 1.
    EXPECT_EQ(e.S->DropDown()->ListBox()->currentRow(), -1);
    QTest::keyClick(e.S, Qt::Key_Down);
    Traiter();
    EXPECT_EQ(e.S->SelectedObject(), Objet(1));
    QTest::keyClick(e.S, Qt::Key_Down);
    Traiter();
    EXPECT_EQ(e.S->SelectedObject(), Objet(2));
    // Moving changes the selected object at once but leaves the typed text alone; without
    // AutoComplete, it is Enter that replaces the text.
    EXPECT_EQ(e.S->text(), QStringLiteral("marne"));
    // Enter appends a space, which searches again
    e.Notes.clear();
    QTest::keyClick(e.S, Qt::Key_Return);
    Traiter();
    EXPECT_EQ(e.S->text(), QStringLiteral("marne "));
    EXPECT_EQ(e.TexteFini, QStringLiteral("marne "));
    EXPECT_TRUE(e.Notes.contains(QStringLiteral("fini")));
}

TEST(VWSmartSearch, CustomDepthShowsEverySourceAndFillingCanBeTurnedOff)
{
    TEssai e;
    e.S->SetSearchDepth(TypeSearchDepth::sdCustom);
    e.Sources(Villes(26, QStringLiteral("Ville")) + Villes(4, QStringLiteral("Bourg")));
    // No source contains "zz", so the 30 lines that follow cannot come from a match. They also
    // exceed the 8 lines shown by default in the other mode.
    e.Taper(QStringLiteral("zz"));
    ASSERT_TRUE(e.S->DroppedDown());
    EXPECT_EQ(e.Lignes().size(), 30);
    const int32_t barre = e.S->DropDown()->ListBox()->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr,
                                                                            e.S->DropDown()->ListBox());
    // These lines are narrower than the edit, so the list takes the edit's width plus room for the
    // vertical scroll bar.
    EXPECT_EQ(e.S->DropDown()->width(), e.S->width() + barre);
    // lines that are not results: the words of the text are highlighted where they occur
    e.Taper(QStringLiteral("ille"));
    // A range gives the first and the last position, both included, counted from 0: in "Ville A",
    // "ille" runs from 1 to 4.
    EXPECT_EQ(e.S->DropDown()->PlagesSurlignees(0), (QList<QPair<int32_t, int32_t>>{{1, 4}}));

    e.S->SetSearchDepth(TypeSearchDepth::sdPosIndependant);
    // The search still runs and reports its 4 results, but the list keeps the 30 lines it had.
    e.S->FillDropDownList = false;
    e.Taper(QStringLiteral("bourg"));
    EXPECT_EQ(e.Lignes().size(), 30);
    EXPECT_EQ(e.NombreResultats, 4);
}

TEST(VWSmartSearch, ListPlacedAboveNearTheBottomAndShiftedLeftNearTheRight)
{
    const QRect ecran = QGuiApplication::primaryScreen()->geometry();
    TEssai e;
    // With the edit at (250, 10) in this window, about 50 pixels remain to its right and about 30
    // below it, frame aside: too few for the long line and for two lines of 16 pixels. The list
    // must therefore go above and shift left.
    e.Fenetre.move(ecran.right() - 300, ecran.bottom() - 60);
    Traiter();
    e.S->move(250, 10);
    e.Sources({QStringLiteral("Une ville au nom vraiment très long pour la liste"), QStringLiteral("Ville")});
    e.Taper(QStringLiteral("ville"));
    ASSERT_TRUE(e.S->DroppedDown());
    const QPoint o = e.S->mapToGlobal(QPoint(0, 0));
    const QRect g = e.S->DropDown()->geometry();
    // QRect::bottom() is the last row inside the rectangle, hence the 1 added: the list ends
    // exactly where the edit begins.
    EXPECT_EQ(g.bottom() + 1, o.y());
    // Written with x and width, because QRect::right() is one less than the true edge.
    EXPECT_EQ(g.x() + g.width(), ecran.x() + ecran.width());
    EXPECT_GT(g.width(), e.S->width());

    // one long line: the line itself, no horizontal bar over it
    e.Taper(QStringLiteral("vraiment"));
    ASSERT_TRUE(e.S->DroppedDown());
    ASSERT_EQ(e.S->DropDown()->NombreLignes(), 1);
    // Fetched as a QListWidget by its object name, which gives access to the scroll bar and the
    // viewport.
    const auto* liste = e.S->DropDown()->findChild<QListWidget*>(QStringLiteral("ListBox"));
    ASSERT_NE(liste, nullptr);
    EXPECT_FALSE(liste->horizontalScrollBar()->isVisible());
    // A horizontal bar would take its height from the viewport and cover the only line, so the
    // viewport must hold at least one full row.
    EXPECT_GE(liste->viewport()->height(), liste->sizeHintForRow(0));
}

TEST(VWSmartSearch, ResetButtonEmptiesTheSearch)
{
    TEssai e;
    e.Sources({QStringLiteral("Marne")});
    e.Taper(QStringLiteral("marne"));
    e.S->DoButtonDown();
    Traiter();
    EXPECT_EQ(e.S->text(), QString());
    // The search had reported 1 result, so this 0 comes from a new report made by the button.
    EXPECT_EQ(e.NombreResultats, 0);
    EXPECT_TRUE(e.Lignes().isEmpty());
    // the glyph follows the two switches
    e.S->SetAlwaysShowButton(true);
    EXPECT_TRUE(e.S->BoutonVisible());
    e.S->SetAlwaysShowButton(false);
    EXPECT_TRUE(e.S->GlypheBouton().isEmpty());
}

TEST(VWSmartSearch, LeavingTheFieldClosesTheListAndLeavesTheFocusWhereItWent)
{
    TEssai e;
    auto* autre = new QLineEdit(&e.Fenetre);
    autre->setGeometry(10, 200, 100, 20);
    // Needed because the window is already shown: Qt does not show a child added afterwards by
    // itself.
    autre->show();
    e.Sources({QStringLiteral("Marne"), QStringLiteral("Haute Marne")});
    e.Taper(QStringLiteral("marne"));
    ASSERT_TRUE(e.S->DroppedDown());
    autre->setFocus();
    Traiter();
    EXPECT_FALSE(e.S->DroppedDown());
    // Closing the list must not bring the focus back to the edit.
    EXPECT_TRUE(autre->hasFocus());
    // the lines survive the closing
    EXPECT_EQ(e.Lignes().size(), 2);
}

TEST(VWSmartSearch, LinesDrawnByTheOwnerWhenItSaysSo)
{
    // The handler lives in a local structure, as it is needed by this test alone.
    TEssai e;
    struct TDessin
    {
        QStringList Lignes;
        void Dessiner(TVWSmartSearch*, TCanvas&, int32_t AIndex, const QString& ATexte, TObject* AObjet, const TRect&,
                      TOwnerDrawState AEtat, TGraphic&, TypeInfoChar&, bool& AParDefaut)
        {
            // Notes index, text, object number and selected state: the first line, current and
            // carrying Objet(1), gives "0 Marne 1 1".
            Lignes << QStringLiteral("%1 %2 %3 %4").arg(AIndex).arg(ATexte).arg(quintptr(AObjet))
                          .arg(AEtat.Contient(TOwnerDrawStateElement::odSelected));
            // Tells the edit that the line has been drawn here and needs no default drawing.
            AParDefaut = false;
        }
    } dessin;
    e.S->OnDropDownDrawItem = TDropDownDrawItemEvent::De<&TDessin::Dessiner>(&dessin);
    e.Sources({QStringLiteral("Marne"), QStringLiteral("Haute Marne")});
    e.Taper(QStringLiteral("marne"));
    ASSERT_TRUE(e.S->DroppedDown());
    (void)e.S->DropDown()->grab();
    // The grab just above renders the list at once, so the handler has run without waiting for a
    // paint event.
    EXPECT_TRUE(dessin.Lignes.contains(QStringLiteral("0 Marne 1 1"))) << dessin.Lignes.join(u',').toStdString();
    EXPECT_TRUE(dessin.Lignes.contains(QStringLiteral("1 Haute Marne 2 0")));
}

TEST(VWSmartSearch, HighlightOfTheListIsOnTheLettersAsWritten)
{
    using P = QList<QPair<int32_t, int32_t>>;
    TEssai e;
    // "ß" is two letters once normalised, "É" written decomposed one letter and an accent
    e.Sources({QStringLiteral("Straße Marne"), QString::fromUtf16(u"E\u0301cole de Marne")});
    // Both modes are tried because their highlights have different sources: in the first the lines
    // are search results, in the second they are all the sources.
    for (const TypeSearchDepth profondeur : {TypeSearchDepth::sdPosIndependant, TypeSearchDepth::sdCustom}) {
        e.S->SetSearchDepth(profondeur);
        e.Taper(QStringLiteral("marne"));
        ASSERT_EQ(e.Lignes().size(), 2) << int(profondeur);
        for (int32_t i = 0; i < 2; ++i) {
            // Chosen by the first letter, so the order of the lines does not matter. Positions
            // count QString units: "ß" counts for one, which puts "Marne" at 7 to 11, and the
            // separate accent counts too, which puts it at 10 to 14.
            const P attendu = e.Lignes()[i].startsWith(u'S') ? P{{7, 11}} : P{{10, 14}};
            EXPECT_EQ(e.S->DropDown()->PlagesSurlignees(i), attendu) << int(profondeur) << " " << i;
        }
    }
    e.S->SetSearchDepth(TypeSearchDepth::sdPosIndependant);
    e.Taper(QStringLiteral("école"));
    ASSERT_EQ(e.Lignes().size(), 1);
    // "école" covers six units, 0 to 5, since the accent after the "E" is one of them.
    EXPECT_EQ(e.S->DropDown()->PlagesSurlignees(0), (P{{0, 5}}));
}

TEST(VWSmartSearch, ListAsWideAsItsWidestLineAmongThousands)
{
    // Narrow and wide letters at every length: the widest line is not the longest, and one
    // line holds letters outside Latin.
    struct Cas
    {
        const char* nom;
        int32_t     lignes;
    };
    for (const Cas& c : {Cas{"peu de lignes", 20}, Cas{"beaucoup de lignes", 3000}}) {
        SCOPED_TRACE(c.nom);
        // An edit of only 40 pixels, so that the lines and not the edit decide the width of the
        // list.
        TEssai e(10, 10, 40);
        QStringList textes;
        for (int32_t i = 0; i < c.lignes; ++i)
            textes << QStringLiteral("ville ") + QString(i % 37, i % 5 == 0 ? QLatin1Char('i') : QLatin1Char('l'));
        // With 3000 lines, narrow letters go up to 36 in a row, yet these 22 wide ones can take
        // more room. They sit in the middle, away from both ends.
        textes[c.lignes / 2] = QStringLiteral("ville ") + QString(22, QLatin1Char('W'));
        textes[c.lignes / 3] = QStringLiteral("ville ") + QString(20, QChar(0x4E2D));
        // Raised to the number of lines, otherwise the list would show only part of them and could
        // miss the widest.
        e.S->SetMaxResults(c.lignes);
        e.Sources(textes);
        e.Taper(QStringLiteral("ville"));
        ASSERT_TRUE(e.S->DroppedDown());
        const QFontMetrics fm(e.S->DropDown()->font());
        int32_t attendue = 0;
        for (int32_t i = 0; i < e.S->DropDown()->NombreLignes(); ++i)
            attendue = std::max(attendue, fm.horizontalAdvance(e.S->DropDown()->TexteLigne(i)));
        ASSERT_EQ(e.S->DropDown()->NombreLignes(), c.lignes);
        const int32_t barre = e.S->DropDown()->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        const int32_t largeur = e.S->DropDown()->geometry().width();
        EXPECT_GE(largeur, attendue);
        // The upper bound leaves room for the scroll bar and 16 pixels of margins; a list sized
        // from a rough estimate of the letters would go past it.
        EXPECT_LE(largeur, attendue + barre + 16);
    }
}

TEST(VWSmartSearch, WidestLineFoundWithoutShapingEveryLine)
{
    // Thousands of lines of nearly one width: the widest may hide behind kerned pairs, a narrow
    // letter, a letter outside Latin or the last place; the answer is the widest line as shaped.
    const auto repete = [](const char* AMotif, int32_t AFois) { return QString::fromUtf8(AMotif).repeated(AFois); };
    struct Cas
    {
        const char* nom;
        // Each lambda has its own type; std::function lets them share one array. It receives the
        // index of the line and returns its text.
        std::function<QString(int32_t)> ligne;
    };
    // Each case but the last two places one special line at a known index among lines of nearly
    // its width: 4000, the last place 4999, 3 or 2500. The last two mix ligatures with empty
    // lines, and lines that all differ.
    const Cas cas[] = {
        {"paires crénées contre paires droites", [&](int32_t I) { return I == 4000 ? repete("AB", 12) : repete("AV", 12); }},
        {"mêmes lettres, la plus large au bout", [&](int32_t I) { return QStringLiteral("Michel %1").arg(I, 6, 10, QLatin1Char('0')) + (I == 4999 ? QStringLiteral("W") : QString()); }},
        {"la plus large parmi les premières", [&](int32_t I) { return I == 3 ? repete("m", 30) : repete("n", 29); }},
        {"une ligne hors du latin", [&](int32_t I) { return I == 2500 ? QStringLiteral("ville ") + QString(24, QChar(0x0416)) : QStringLiteral("ville ") + repete("é", 20); }},
        {"ligatures et lignes vides", [&](int32_t I) { return I % 7 == 0 ? QString() : I % 2 ? repete("fi", 10 + I % 3) : repete("ff", 10 + I % 3); }},
        {"toutes différentes", [&](int32_t I) { return QStringLiteral("%1 %2").arg(QString::number(qHash(I), 36), QString(I % 13, QLatin1Char('l'))); }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        TEssai e;
        // The list is filled directly, without a search, so the measure is tested on exactly these
        // 5000 lines.
        TVWListBoxForm* f = e.S->DropDown();
        f->ViderLignes();
        for (int32_t i = 0; i < 5000; ++i) f->AjouterLigne(c.ligne(i), nullptr);
        // The same lines are measured with two fonts in a row, so a width kept from the first must
        // not be returned for the second. If the second family is not installed Qt substitutes
        // another, and the expected width follows since it uses the same font.
        for (const QFont& police : {f->font(), QFont(QStringLiteral("DejaVu Serif"), 13)}) {
            const QFontMetrics fm(police);
            int32_t attendue = 0;
            for (int32_t i = 0; i < f->NombreLignes(); ++i) attendue = std::max(attendue, fm.horizontalAdvance(f->TexteLigne(i)));
            // Exact equality, against a plain measure of every line: an estimate, even a close
            // one, is not enough.
            EXPECT_EQ(f->LargeurLignePlusLongue(police), attendue) << police.family().toStdString();
        }
    }
}
