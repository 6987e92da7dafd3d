/*
 * Drives a viewer with simulated presses, moves, releases and keys, and checks what the program
 * hears and what is painted. Each test shows its own TVisionneuseEssai, gives it HTML, finds nodes
 * by text or by type and rank, and aims at the middle of their rectangles. Two measures serve
 * several tests: the count from MisesEnPage, read before and after an action to tell how often the
 * page was laid out, and grabbed images compared pixel for pixel. Where links are clicked, a
 * recording opener stands in for the real one.
 */
#include "CommunProduits/Affichage/visionneuse/VisionneuseEssai_test.h"

#include "network/UrlDecomposee.h"

#include <QCursor>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Three paragraphs of one line each, which the drag test uses as the first, middle and last line
// of a selection.
const QString TroisLignes = QStringLiteral("<p>alpha beta gamma delta</p><p>epsilon zeta eta theta</p>"
                                           "<p>iota kappa lambda mu</p>");

// The middle of a line of text: its node's rectangles from first to last.
TRect LigneDe(const THtmlInLine* ANoeud)
{
    const auto& r = ANoeud->Rects();
    // front and back need at least one rectangle, so the node must have been laid out. For a text
    // on one line the result spans it from its first piece to its last.
    return {r.front().Left, r.front().Top, r.back().Right, r.back().Bottom};
}

// The addresses the viewer asks to open while it lives, none opened for real; the opener goes
// back as it was on every path out of a test.
struct TOuverturesEssai
{
    QStringList Urls;
    TOuverturesEssai()
    {
        // The lambda keeps this, so the object must stay where it is until its destructor puts an
        // empty opener back. Returning true reports the address as opened.
        DefinirOuvreurUrl([this](const QUrl& AUrl) {
            Urls << AUrl.toString();
            return true;
        });
    }
    ~TOuverturesEssai() { DefinirOuvreurUrl({}); }
};

} // namespace

// Selects everything, then clicks on the second line. The release lies on the press, so the
// selection goes, and the three events come in the order click, mouse up, hit test up, as no field
// or link takes the click.
TEST(VWHTMLViewerInteraction, ClickOnTextEmptiesTheSelectionAndRaisesTheReleaseEvents)
{
    TVisionneuseEssai e;
    e.Montrer();
    e.v->SetHTML(TroisLignes);
    e.v->SelectionnerTout();
    // Without a selection to begin with, finding it empty after the click would prove nothing.
    ASSERT_FALSE(e.v->Selection().empty());
    QStringList evenements;
    e.v->OnHitTestClick = [&](TVWCustomHTMLViewer*, Qt::KeyboardModifiers, const std::vector<THtmlBlock*>&,
                              const std::vector<THtmlInLine*>& AInlines) {
        evenements << QStringLiteral("HitTestClick %1").arg(AInlines.size());
    };
    e.v->OnMouseUp = [&](TVWCustomHTMLViewer*, Qt::MouseButton, Qt::KeyboardModifiers, int32_t, int32_t) { evenements << QStringLiteral("MouseUp"); };
    e.v->OnHitTestMouseUp = [&](TVWCustomHTMLViewer*, Qt::KeyboardModifiers, const std::vector<THtmlBlock*>&, const std::vector<THtmlInLine*>&) {
        evenements << QStringLiteral("HitTestMouseUp");
    };
    const THtmlInLine* l2 = NoeudTexte(e.v->Document(), QStringLiteral("epsilon zeta eta theta"));
    ASSERT_NE(l2, nullptr);
    e.Cliquer(Milieu(LigneDe(l2)));
    EXPECT_TRUE(e.v->Selection().empty());
    ASSERT_EQ(evenements.size(), 3);
    EXPECT_TRUE(evenements[0].startsWith(QStringLiteral("HitTestClick ")));
    // The hit test has to carry at least the clicked text; a count of 0 would mean that the point
    // missed it.
    EXPECT_NE(evenements[0], QStringLiteral("HitTestClick 0"));
    EXPECT_EQ(evenements.mid(1), (QStringList{QStringLiteral("MouseUp"), QStringLiteral("HitTestMouseUp")}));
}

// From the middle of the first line to the middle of the third, and back; within one line in
// both directions. Moving and selecting never lay the document out again.
TEST(VWHTMLViewerInteraction, DragSelectsWholeMiddleLinesWithoutLayingOut)
{
    TVisionneuseEssai e;
    e.Montrer();
    e.v->SetHTML(TroisLignes + QStringLiteral("<p><a href=\"https://exemple.fr\">un lien</a></p>"));
    // Lets pending work finish, so that the count read below starts from a page at rest.
    QApplication::processEvents();
    const THtmlDocument& d = e.v->Document();
    const TRect l1 = LigneDe(NoeudTexte(d, QStringLiteral("alpha beta gamma delta")));
    const TRect l3 = LigneDe(NoeudTexte(d, QStringLiteral("iota kappa lambda mu")));
    const int64_t avant = e.MisesEnPage();
    int mouvements = 0;
    e.v->OnMouseMove = [&mouvements](TVWCustomHTMLViewer*, Qt::KeyboardModifiers, int32_t, int32_t) { ++mouvements; };
    for (const bool inverse : {false, true}) {
        const TPoint debut = inverse ? Milieu(l3) : Milieu(l1);
        const TPoint fin = inverse ? Milieu(l1) : Milieu(l3);
        e.Appuyer(debut);
        // Ten equal steps, the tenth exactly on fin. From a height of 20 to one of 80 the pointer
        // passes 26, 32 and so on up to 80.
        for (int32_t k = 1; k <= 10; ++k)
            e.Glisser({debut.X + (fin.X - debut.X) * k / 10, debut.Y + (fin.Y - debut.Y) * k / 10});
        e.Relacher(fin);
        QApplication::processEvents();
        // The copied text has one line per paragraph, joined by CR LF. The drag starts and ends in
        // mid-line, so the first piece is the tail of its line, the last the head of its own, and
        // only the middle one is whole, whichever way the drag went.
        const QStringList lignes = e.v->GetTexteSelection().split(QStringLiteral("\r\n"));
        ASSERT_EQ(lignes.size(), 3) << e.v->GetTexteSelection().toStdString();
        EXPECT_TRUE(QStringLiteral("alpha beta gamma delta").endsWith(lignes[0])) << lignes[0].toStdString();
        EXPECT_NE(lignes[0].trimmed(), QStringLiteral("alpha beta gamma delta"));
        EXPECT_EQ(lignes[1].trimmed(), QStringLiteral("epsilon zeta eta theta"));
        EXPECT_TRUE(QStringLiteral("iota kappa lambda mu").startsWith(lignes[2])) << lignes[2].toStdString();
        EXPECT_FALSE(lignes[2].isEmpty());
    }
    // Within one line: the same pieces whichever way.
    QString sens[2];
    for (const bool inverse : {false, true}) {
        // A quarter and three quarters along the line: for a line from 8 to 168 that is 48 and
        // 128.
        const TPoint a{l1.Left + (l1.Right - l1.Left) / 4, Milieu(l1).Y};
        const TPoint b{l1.Left + 3 * (l1.Right - l1.Left) / 4, Milieu(l1).Y};
        e.Appuyer(inverse ? b : a);
        e.Glisser(inverse ? a : b);
        e.Relacher(inverse ? a : b);
        // false and true index the array as 0 and 1, so the left-to-right selection comes first.
        sens[inverse] = e.v->GetTexteSelection();
    }
    EXPECT_FALSE(sens[0].isEmpty());
    EXPECT_EQ(sens[0], sens[1]);
    // Hovering text and the link, then scrolling away: still no layout.
    const THtmlInLine* lien = NoeudTexte(d, QStringLiteral("un lien"));
    // Sweeps from the top of the page to 40 pixels below the third line in steps of 3, so the
    // pointer crosses the texts and the space between them.
    for (int32_t y = 0; y < l3.Bottom + 40; y += 3) e.Survoler({l1.Left + 5, y});
    e.Survoler(Milieu(lien->Rects().front()));
    EXPECT_EQ(e.v->Zone()->cursor().shape(), Qt::PointingHandCursor);
    e.Survoler(Milieu(l1));
    EXPECT_EQ(e.v->Zone()->cursor().shape(), Qt::IBeamCursor);
    QApplication::processEvents();
    // The drags call Glisser 22 times, so more than 30 moves shows that the hovering reached the
    // viewer as well.
    EXPECT_GT(mouvements, 30);
    EXPECT_EQ(e.MisesEnPage(), avant);
}

// Four inputs in document order: two radios of group g, one of group h and a check box. Clicking
// the second radio must clear the first and leave h alone, as a group is made by the shared name.
TEST(VWHTMLViewerInteraction, RadioUnchecksItsGroupAndCanCheckMayRefuse)
{
    TVisionneuseEssai e;
    e.Montrer();
    e.v->SetHTML(QStringLiteral("<p><input type=\"radio\" name=\"g\" checked> un <input type=\"radio\" name=\"g\"> deux "
                                "<input type=\"radio\" name=\"h\" checked> autre <input type=\"checkbox\"> case</p>"));
    THtmlInLine* r1 = NoeudDuType(e.v->Document(), TypeHtmlInLine::hiInput, 0);
    THtmlInLine* r2 = NoeudDuType(e.v->Document(), TypeHtmlInLine::hiInput, 1);
    THtmlInLine* h = NoeudDuType(e.v->Document(), TypeHtmlInLine::hiInput, 2);
    THtmlInLine* caseACocher = NoeudDuType(e.v->Document(), TypeHtmlInLine::hiInput, 3);
    int changes = 0, relaches = 0;
    e.v->OnInlineChanged = [&changes](TVWCustomHTMLViewer*, THtmlInLine*) { ++changes; };
    e.v->OnMouseUp = [&relaches](TVWCustomHTMLViewer*, Qt::MouseButton, Qt::KeyboardModifiers, int32_t, int32_t) { ++relaches; };
    e.Cliquer(Milieu(r2->Rects().front()));
    EXPECT_FALSE(r1->Checked());
    EXPECT_TRUE(r2->Checked());
    EXPECT_TRUE(h->Checked());
    EXPECT_EQ(changes, 1);
    // An accepted check ends the click there, so OnMouseUp is not raised. The refused one below
    // goes on as an ordinary release and raises it once.
    EXPECT_EQ(relaches, 0);
    bool demande = true;
    e.v->OnCanCheck = [&demande](TVWCustomHTMLViewer*, THtmlInLine*, bool& AAccept, bool AChecked) {
        demande = AChecked;
        AAccept = false;
    };
    e.Cliquer(Milieu(caseACocher->Rects().front()));
    EXPECT_TRUE(demande);
    EXPECT_FALSE(caseACocher->Checked());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(relaches, 1);
}

TEST(VWHTMLViewerInteraction, FieldEditorsTakeTheFieldsLimitsAndEscapeKeepsTheText)
{
    TVisionneuseEssai e;
    // The window is made active because the editors depend on the focus: once tmFocusEditeur runs,
    // an editor without it would be closed and its text stored.
    e.MontrerActive(QStringLiteral("<p><input type=\"text\" value=\"abc\" maxlength=\"5\"></p>"
                                "<p><textarea maxlength=\"0\">lecture seule</textarea></p>"));
    THtmlInLine* saisie = NoeudDuType(e.v->Document(), TypeHtmlInLine::hiInput);
    THtmlInLine* zone = NoeudDuType(e.v->Document(), TypeHtmlInLine::hiTextArea);
    int changes = 0;
    e.v->OnInlineChanged = [&changes](TVWCustomHTMLViewer*, THtmlInLine*) { ++changes; };
    e.Cliquer(Milieu(saisie->ZoneRect()));
    ASSERT_EQ(e.v->EditeurActif(), e.v->EditeurLigne());
    QLineEdit* ligne = e.v->EditeurLigne();
    EXPECT_EQ(ligne->maxLength(), 5);
    EXPECT_EQ(ligne->text(), QStringLiteral("abc"));
    EXPECT_TRUE(e.v->Timer(TVWCustomHTMLViewer::tmFocusEditeur)->isActive());
    // Five letters typed after abc with a limit of 5: d and e fit, the other three do not.
    QTest::keyClicks(ligne, QStringLiteral("defgh"));
    EXPECT_EQ(ligne->text(), QStringLiteral("abcde"));
    QTest::keyClick(ligne, Qt::Key_Escape);
    EXPECT_FALSE(ligne->isVisible());
    // Escape closes through FermerEditeur, which stores the text, so the typed value is kept and
    // the change is reported.
    EXPECT_EQ(saisie->Value(), QStringLiteral("abcde"));
    EXPECT_EQ(changes, 1);
    e.Cliquer(Milieu(zone->ZoneRect()));
    ASSERT_EQ(e.v->EditeurActif(), e.v->EditeurMemo());
    // On a text area a maxlength of 0 gives a read-only editor, so the field can be opened and
    // read but not changed.
    EXPECT_TRUE(e.v->EditeurMemo()->isReadOnly());
    // A refused edit leaves the field as it was.
    e.v->OnCanEdit = [](TVWCustomHTMLViewer*, THtmlInLine*, bool& AAccept, const QString&) { AAccept = false; };
    // The memo's text is unchanged, so OnCanEdit is not asked here; the refusal counts for the
    // line edited next.
    e.v->FermerEditeur();
    e.Cliquer(Milieu(saisie->ZoneRect()));
    ASSERT_EQ(e.v->EditeurActif(), ligne);
    ligne->setText(QStringLiteral("zz"));
    e.v->FermerEditeur();
    EXPECT_EQ(saisie->Value(), QStringLiteral("abcde"));
}

TEST(VWHTMLViewerInteraction, LinksOpenOnlyWebAddressesAndMayBeRefused)
{
    // Declared before the viewer, so it is destroyed after it and the recording opener stays in
    // place for the viewer's whole life.
    TOuverturesEssai ouvertures;
    const QStringList& ouvertes = ouvertures.Urls;
    TVisionneuseEssai e;
    e.Montrer();
    // Four targets: a web address, a bare path, a file address and a name without a scheme. Only
    // the first may reach the opener.
    e.v->SetHTML(QStringLiteral("<p><a href=\"https://exemple.fr/aide\">aide</a></p><p><a href=\"/usr/bin/xterm\">terminal</a></p>"
                                "<p><a href=\"file:///etc/passwd\">fichier</a></p><p><a href=\"www.exemple.fr\">sans schéma</a></p>"));
    int relaches = 0;
    e.v->OnMouseUp = [&relaches](TVWCustomHTMLViewer*, Qt::MouseButton, Qt::KeyboardModifiers, int32_t, int32_t) { ++relaches; };
    for (const char* texte : {"aide", "terminal", "fichier", "sans schéma"})
        e.Cliquer(Milieu(NoeudTexte(e.v->Document(), QString::fromUtf8(texte))->Rects().front()));
    EXPECT_EQ(ouvertes, QStringList{QStringLiteral("https://exemple.fr/aide")});
    THtmlContent* vu = nullptr;
    e.v->OnBeforeBrowse = [&vu](TVWCustomHTMLViewer*, THtmlContent* AHC, bool& AExecute) {
        vu = AHC;
        AExecute = false;
    };
    e.Cliquer(Milieu(NoeudTexte(e.v->Document(), QStringLiteral("aide"))->Rects().front()));
    EXPECT_EQ(ouvertes.size(), 1);
    ASSERT_NE(vu, nullptr);
    EXPECT_EQ(vu->URL(), QStringLiteral("https://exemple.fr/aide"));
    // Five clicks on links, whether opened, ignored or refused, and no OnMouseUp: a click on a
    // link ends the release early.
    EXPECT_EQ(relaches, 0);
}

// The click lands on a text inside b inside span. Only the span has a script, so the search climbs
// two parents and the handler gets the span, not the text.
TEST(VWHTMLViewerInteraction, ParentsOnClickIsRaisedWithTheParent)
{
    TVisionneuseEssai e;
    e.Montrer();
    e.v->SetHTML(QStringLiteral("<p><span onclick=\"Ouvrir(12)\">voir <b>la fiche</b></span></p>"));
    THtmlContent* noeud = nullptr;
    QString proc;
    e.v->NodeOnMouseClick = [&](TVWCustomHTMLViewer*, Qt::KeyboardModifiers, const QString& AProcId, THtmlContent* AHC) {
        proc = AProcId;
        noeud = AHC;
    };
    e.Cliquer(Milieu(NoeudTexte(e.v->Document(), QStringLiteral("la fiche"))->Rects().front()));
    EXPECT_EQ(proc, QStringLiteral("Ouvrir(12)"));
    ASSERT_NE(noeud, nullptr);
    EXPECT_EQ(noeud->OnClick(), QStringLiteral("Ouvrir(12)"));
    EXPECT_FALSE(THtmlDocument::TestInLineType(noeud, {TypeHtmlInLine::hiText}));
}

// The hover effect tints and frames the node's zone grown by 3 up and left, 2 right and down,
// and goes when the mouse has left the viewer.
TEST(VWHTMLViewerInteraction, HoverEffectIsFramedAndGoesWhenTheMouseLeaves)
{
    TVisionneuseEssai e;
    e.Montrer();
    e.v->SetHTML(QStringLiteral("<p>avant</p><div style=\"margin-left:40px;width:120px\" onmouseover=\"Survol\" "
                                "onmouseout=\"Sortie\">bloc survolé</div><p>après</p>"));
    int sorties = 0;
    e.v->NodeOnMouseOver = [](TVWCustomHTMLViewer*, Qt::KeyboardModifiers, const QString&, THtmlContent*, TypeNodeOverEffect& AEffet) {
        AEffet = {TypeNodeOverEffectItem::noeSelection, TypeNodeOverEffectItem::noeEncadre};
    };
    e.v->NodeOnMouseOut = [&sorties](TVWCustomHTMLViewer*, Qt::KeyboardModifiers, const QString& AProc, THtmlContent*) {
        EXPECT_EQ(AProc, QStringLiteral("Sortie"));
        ++sorties;
    };
    const THtmlInLine* texte = NoeudTexte(e.v->Document(), QStringLiteral("bloc survolé"));
    const TRect zone = texte->Parent()->ZoneRect();
    // The real pointer is put in the viewer as well: SurveillerSurvol reads the global position,
    // and with the pointer elsewhere the timer could clear the effect before the picture is taken.
    QCursor::setPos(e.v->mapToGlobal(QPoint(Milieu(zone).X, Milieu(zone).Y)));
    e.Survoler(Milieu(texte->Rects().front()));
    QApplication::processEvents();
    const QImage avec = e.v->viewport()->grab().toImage();
    const int32_t x = zone.Right - 5;
    // With the top of the zone at 40, the frame is read at 37, the untouched page at 34, and the
    // tint between frame and zone at 39.
    const QColor cadre = avec.pixelColor(e.Ecran({x, zone.Top - 3}));
    const QColor dehors = avec.pixelColor(e.Ecran({x, zone.Top - 6}));
    const QColor teinte = avec.pixelColor(e.Ecran({x, zone.Top - 1}));
    EXPECT_NE(cadre, dehors);
    EXPECT_EQ(dehors, QColor(Qt::white));
    EXPECT_NE(teinte, QColor(Qt::white));
    EXPECT_NE(teinte, cadre);
    EXPECT_TRUE(e.v->Timer(TVWCustomHTMLViewer::tmSurvol)->isActive());
    // The mouse goes away: within 200 ms the tint is gone.
    QCursor::setPos(e.v->mapToGlobal(QPoint(-50, -50)));
    // Waits up to a second for a timer of 200 ms, which leaves room for a slow machine. The out
    // event is what shows that the timer saw the pointer outside.
    EXPECT_TRUE(QTest::qWaitFor([&] { return sorties == 1; }, 1000));
    QApplication::processEvents();
    const QImage sans = e.v->viewport()->grab().toImage();
    EXPECT_EQ(sans.pixelColor(e.Ecran({x, zone.Top - 3})), QColor(Qt::white));
    EXPECT_EQ(sans.pixelColor(e.Ecran({x, zone.Top - 1})), QColor(Qt::white));
}

TEST(VWHTMLViewerInteraction, SelectListHangsBelowTheFieldAsSeenAndChoosingWritesTheText)
{
    TVisionneuseEssai e({400, 200});
    e.Montrer();
    QString h;
    for (int32_t i = 0; i < 30; ++i) h += QStringLiteral("<p>ligne %1</p>").arg(i);
    // Thirty lines on both sides of the field, in a viewer 200 pixels high, let the page scroll
    // until the field is near the top.
    e.v->SetHTML(h + QStringLiteral("<p><select><option>lundi</option><option>mardi</option></select></p>") + h);
    THtmlInLine* liste = NoeudDuType(e.v->Document(), TypeHtmlInLine::hiSelect);
    ASSERT_NE(liste, nullptr);
    const TRect r = liste->Rects().front();
    e.v->verticalScrollBar()->setValue(r.Top - 50);
    QApplication::processEvents();
    // Read back from the bar, which clamps the value it is given. An offset of 0 would not tell
    // document from viewport coordinates.
    const int32_t defile = e.v->verticalScrollBar()->value();
    ASSERT_GT(defile, 0);
    int evenements = 0;
    e.v->OnInlineChanged = [&evenements](TVWCustomHTMLViewer*, THtmlInLine*) { ++evenements; };
    e.Cliquer(Milieu(r));
    QListWidget* l = e.v->EditeurListe();
    ASSERT_EQ(e.v->EditeurActif(), l);
    // The field's rectangle is in document coordinates and the list in the viewport's: a bottom at
    // 1020 on a page scrolled by 950 puts the list at 70.
    EXPECT_EQ(l->geometry().top(), r.Bottom - defile);
    EXPECT_EQ(l->geometry().left(), r.Left);
    ASSERT_EQ(l->count(), 2);
    l->setCurrentRow(1);
    // Called directly, in place of the item click that is connected to it. Choosing writes the
    // text and hides the list without raising OnInlineChanged.
    e.v->ChoisirOption();
    EXPECT_EQ(liste->ClearText(), QStringLiteral("mardi"));
    EXPECT_FALSE(l->isVisible());
    EXPECT_EQ(evenements, 0);
}

// A viewer shows one text after another. Whatever the last text had pressed, hovered, selected
// or open for editing goes with its nodes, and once the zoom and size the user changed are
// given back (the timers they started stopped), the next text paints as in a new viewer.
// A press on the last text and a release on the new one, at the same place: no click on the new
// text's link; a click of its own still opens it.
TEST(VWHTMLViewerInteraction, APressOnTheLastTextIsNoClickOnTheNewOne)
{
    TOuverturesEssai ouvertures;
    const QStringList& ouvertes = ouvertures.Urls;
    TVisionneuseEssai e;
    e.Montrer();
    e.v->SetHTML(QStringLiteral("<p>aide</p>"));
    const TPoint p = Milieu(NoeudTexte(e.v->Document(), QStringLiteral("aide"))->Rects().front());
    e.Appuyer(p);
    e.v->SetHTML(QStringLiteral("<p><a href=\"https://exemple.fr/aide\">aide</a></p>"));
    // The point must hit the link in the new text as it hit the word in the old one; otherwise a
    // release that opens nothing would prove nothing.
    ASSERT_EQ(Milieu(NoeudTexte(e.v->Document(), QStringLiteral("aide"))->Rects().front()), p);
    e.Relacher(p);
    EXPECT_TRUE(ouvertes.empty());
    e.Cliquer(p);
    EXPECT_EQ(ouvertes, QStringList{QStringLiteral("https://exemple.fr/aide")});
}

TEST(VWHTMLViewerInteraction, ANewTextPaintsAsInANewViewerWhateverTheLastOneWasDoing)
{
    // Among the inputs, rank 0 is the button and rank 1 the text field; the actions below address
    // them that way.
    const QString premier = QStringLiteral("<p><input type=\"button\" value=\"Valider\"> <input type=\"text\" value=\"nom\"> "
                                           "<a href=\"https://exemple.fr\">un lien</a></p>")
        + TroisLignes;
    const QString second = QStringLiteral("<p><input type=\"button\" value=\"Autre\"> <b>gras</b> <input type=\"checkbox\"> "
                                          "<input type=\"text\" value=\"vide\"></p>")
        + TroisLignes;
    const auto noeud = [](TVisionneuseEssai& e, int32_t ARang) {
        return Milieu(NoeudDuType(e.v->Document(), TypeHtmlInLine::hiInput, ARang)->ZoneRect());
    };
    struct Cas
    {
        const char* Nom;
        // An ASSERT that fails inside an action leaves only that action; the loop still runs the
        // checks of the case.
        std::function<void(TVisionneuseEssai&)> Faire;
    };
    const Cas cas[] = {
        {"bouton tenu",
         [&](TVisionneuseEssai& e) {
             e.Appuyer(noeud(e, 0));
             ASSERT_TRUE(NoeudDuType(e.v->Document(), TypeHtmlInLine::hiInput, 0)->Down());
         }},
        {"champ en cours d'édition",
         [&](TVisionneuseEssai& e) {
             e.Cliquer(noeud(e, 1));
             ASSERT_EQ(e.v->EditeurActif(), e.v->EditeurLigne());
             e.v->EditeurLigne()->setText(QStringLiteral("tapé"));
         }},
        {"champ survolé", [&](TVisionneuseEssai& e) { e.Survoler(noeud(e, 1)); }},
        {"lien survolé",
         [](TVisionneuseEssai& e) { e.Survoler(Milieu(NoeudTexte(e.v->Document(), QStringLiteral("un lien"))->Rects().front())); }},
        {"tout sélectionné", [](TVisionneuseEssai& e) { e.v->SelectionnerTout(); }},
        {"zoomé et agrandi",
         [](TVisionneuseEssai& e) {
             e.Molette(120, Qt::ControlModifier);
             // Does the zoom timer's work at once instead of waiting for it, so the zoom is in
             // force before the size changes.
             e.v->TraiterMinuterie(TVWCustomHTMLViewer::tmZoom);
             ASSERT_EQ(e.v->Document().ZoomFactor(), 2.0f);
             e.v->setGeometry(0, 0, 300, 200);
         }},
    };
    TVisionneuseEssai neuve;
    neuve.Montrer();
    neuve.v->SetHTML(second);
    // The reference picture: the second text in a viewer that showed nothing before it.
    const QImage attendu = neuve.v->grab().toImage();
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        TVisionneuseEssai e;
        e.MontrerActive(premier);
        const TPoint bouton = noeud(e, 0);
        c.Faire(e);
        // Walks the timer values from tmRedimension to tmDefilement, so a timer numbered outside
        // that range is not stopped here. One left running could fire between the new text and the
        // picture.
        for (int32_t t = TVWCustomHTMLViewer::tmRedimension; t <= TVWCustomHTMLViewer::tmDefilement; ++t)
            e.v->Timer(TVWCustomHTMLViewer::Minuterie(t))->stop();
        e.v->Document().SetZoomFactor(1.0f);
        // The pictures can only match at the same zoom and size, which the last case changes.
        e.v->setGeometry(0, 0, 400, 300);
        e.v->SetHTML(QString());
        // The button pressed on the last text is released once it has gone.
        e.Relacher(bouton);
        e.v->SetHTML(second);
        EXPECT_EQ(e.v->EditeurActif(), nullptr);
        EXPECT_TRUE(e.v->Selection().empty());
        EXPECT_EQ(e.v->grab().toImage(), attendu);
    }
}

// A new text is laid out once, whatever the user was doing on the last one: the last text is
// not laid out or painted again just before it goes, and the program still hears of the edit.
TEST(VWHTMLViewerInteraction, ANewTextIsLaidOutOnceWhateverTheLastOneWasDoing)
{
    const QString premier = QStringLiteral("<p><input type=\"text\" value=\"nom\"> <input type=\"checkbox\"></p>") + TroisLignes;
    const QString second = QStringLiteral("<p>autre texte</p>") + TroisLignes;
    const auto champ = [](TVisionneuseEssai& e) {
        return Milieu(NoeudDuType(e.v->Document(), TypeHtmlInLine::hiInput)->ZoneRect());
    };
    struct Cas
    {
        const char* Nom;
        std::function<void(TVisionneuseEssai&)> Faire;
        int32_t Modifications;   // edits the program hears of
    };
    // the field opened for editing and its text typed
    const auto editer = [&](QString ATexte) {
        // The editor is left open with its text typed, so it is SetHTML that has to close it and
        // store the edit. ATexte is copied because the inner lambda outlives this call.
        return [&champ, ATexte](TVisionneuseEssai& e) {
            e.Cliquer(champ(e));
            ASSERT_EQ(e.v->EditeurActif(), e.v->EditeurLigne());
            e.v->EditeurLigne()->setText(ATexte);
        };
    };
    const Cas cas[] = {
        {"rien", [](TVisionneuseEssai&) {}, 0},
        {"champ survolé", [&](TVisionneuseEssai& e) { e.Survoler(champ(e)); }, 0},
        {"champ en cours d'édition, même largeur", editer(QStringLiteral("non")), 1},
        {"champ en cours d'édition, texte plus long", editer(QStringLiteral("un nom bien plus long que le champ")), 1},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        TVisionneuseEssai e;
        e.MontrerActive(premier);
        QApplication::processEvents();
        c.Faire(e);
        QApplication::processEvents();
        QStringList modifies;
        // Set after the action, so only the edits stored while SetHTML replaces the text are
        // counted.
        e.v->OnInlineChanged = [&modifies](TVWCustomHTMLViewer*, THtmlInLine* ANoeud) { modifies << ANoeud->Value(); };
        const int64_t avant = e.MisesEnPage();
        e.v->SetHTML(second);
        QApplication::processEvents();
        // One layout, that of the new text. The longer value widens its field, which would reload
        // the old page if FermerEditeur did not hold back while the text is being replaced.
        EXPECT_EQ(e.MisesEnPage() - avant, 1);
        EXPECT_EQ(modifies.size(), c.Modifications);
        EXPECT_EQ(e.v->EditeurActif(), nullptr);
    }
}

// A text appended to the last text is shown at its end a moment later; a new text given in
// that moment starts at its top and is not laid out again.
TEST(VWHTMLViewerInteraction, ANewTextIsNotScrolledToTheEndOfAnAppendedOne)
{
    QString long_;
    for (int i = 0; i < 40; ++i) long_ += QStringLiteral("<p>ligne %1</p>").arg(i);
    // Small enough for forty lines to overflow, so that there is a distance to scroll.
    TVisionneuseEssai e({300, 120});
    e.Montrer();
    e.v->SetHTML(long_);
    e.v->AjouterHTML(QStringLiteral("<p>ajout</p>"));
    // The scroll to the end is still pending here; after the next SetHTML it must not happen, or
    // the page would show its end once the wait is over.
    ASSERT_TRUE(e.v->Timer(TVWCustomHTMLViewer::tmAjout)->isActive());
    e.v->SetHTML(long_);
    const int64_t avant = e.MisesEnPage();
    QTest::qWait(150);
    // With nothing to scroll, a value of 0 would hold whatever the viewer did.
    EXPECT_GT(e.v->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(e.v->verticalScrollBar()->value(), 0);
    EXPECT_EQ(e.MisesEnPage(), avant);
    // An append of its own still shows its end.
    e.v->AjouterHTML(QStringLiteral("<p>ajout</p>"));
    QTest::qWait(150);
    EXPECT_EQ(e.v->verticalScrollBar()->value(), e.v->verticalScrollBar()->maximum());
}

// A field hovered, pressed, checked or given a value keeps its box: only its own drawing is made
// again, the page is not laid out, and what is shown is what a whole new layout shows. A value
// that widens the field lays the page out again.
TEST(VWHTMLViewerInteraction, AFieldThatKeepsItsBoxIsDrawnAgainAloneAsAWholeLayoutDrawsIt)
{
    // The cases address the inputs by rank: 0 the name, 1 the check box, 2 and 3 the two radios, 4
    // the centred field, 5 the one in the cell, 6 the one on the coloured ground, 7 the submit
    // button. An input added in the middle shifts those after it.
    const QString formulaire = QStringLiteral(
        "<p>Nom <input type=\"text\" value=\"nom\"> <select><option>un</option><option>deux</option></select> suite</p>"
        "<p><input type=\"checkbox\"> case <input type=\"radio\" name=\"g\" checked> a <input type=\"radio\" name=\"g\"> b</p>"
        "<p align=\"center\">centré <input type=\"text\" value=\"milieu\"> fin</p>"
        "<table border=\"1\"><tr><td>cellule <input type=\"text\" value=\"dans\"></td><td>autre</td></tr></table>"
        "<div style=\"background-color:#FFEECC\"><input type=\"text\" value=\"fond\"> sur fond <input type=\"submit\" value=\"Envoyer\"></div>"
        "<textarea rows=\"2\" cols=\"20\">texte libre</textarea><p>après</p>");
    using I = TypeHtmlInLine;
    const auto champ = [](TVisionneuseEssai& e, I AType, int32_t ARang) {
        // EXPECT with a fallback point, as ASSERT cannot be used in a lambda that returns a value.
        THtmlInLine* n = NoeudDuType(e.v->Document(), AType, ARang);
        EXPECT_NE(n, nullptr);
        return n ? Milieu(n->Rects().front()) : TPoint{};
    };
    struct Cas
    {
        const char* Nom;
        std::function<void(TVisionneuseEssai&)> Faire;
        std::function<bool(const THtmlDocument&)> Fait;   // the state the action gave
        bool MiseEnPage;                                   // the page is laid out again
        bool Change = true;                                // the picture is not the one before
    };
    const auto survole = [](I AType, int32_t ARang) {
        return [AType, ARang](const THtmlDocument& D) { return NoeudDuType(D, AType, ARang)->Over(); };
    };
    const auto survoler = [&](I AType, int32_t ARang) {
        return [&champ, AType, ARang](TVisionneuseEssai& e) { e.Survoler(champ(e, AType, ARang)); };
    };
    // Goes through the real editor and closes it, so the value is stored by FermerEditeur, which
    // decides between drawing the overlay and a new layout.
    const auto editer = [&](QString ATexte) {
        return [&champ, ATexte](TVisionneuseEssai& e) {
            e.Cliquer(champ(e, I::hiInput, 0));
            ASSERT_EQ(e.v->EditeurActif(), e.v->EditeurLigne());
            e.v->EditeurLigne()->setText(ATexte);
            e.v->FermerEditeur();
        };
    };
    const auto valeur = [](QString ATexte) {
        return [ATexte](const THtmlDocument& D) { return NoeudDuType(D, I::hiInput, 0)->Value() == ATexte; };
    };
    // In order: name, action, state to find, whether the page is laid out again, and whether the
    // picture changes, which is true when left out. The box hovered and then left ends as it
    // began, so its picture is the one from before.
    const Cas cas[] = {
        {"champ texte survolé", survoler(I::hiInput, 0), survole(I::hiInput, 0), false},
        {"liste survolée", survoler(I::hiSelect, 0), survole(I::hiSelect, 0), false},
        {"zone de texte survolée", survoler(I::hiTextArea, 0), survole(I::hiTextArea, 0), false},
        {"champ d'un paragraphe centré survolé", survoler(I::hiInput, 4), survole(I::hiInput, 4), false},
        {"champ d'une cellule survolé", survoler(I::hiInput, 5), survole(I::hiInput, 5), false},
        {"case survolée puis quittée",
         [&](TVisionneuseEssai& e) {
             e.Survoler(champ(e, I::hiInput, 1));
             ASSERT_TRUE(NoeudDuType(e.v->Document(), I::hiInput, 1)->Over());
             e.Survoler(Milieu(NoeudTexte(e.v->Document(), QStringLiteral("après"))->Rects().front()));
         },
         [](const THtmlDocument& D) { return !NoeudDuType(D, I::hiInput, 1)->Over(); }, false, false},
        {"champ sur fond survolé", survoler(I::hiInput, 6), survole(I::hiInput, 6), false},
        // (a button looks alike in every state without the skin's pictures: only its sameness
        // with a new layout tells)
        {"bouton enfoncé", [&](TVisionneuseEssai& e) { e.Appuyer(champ(e, I::hiInput, 7)); },
         [](const THtmlDocument& D) { return NoeudDuType(D, I::hiInput, 7)->Down(); }, false, false},
        {"case cochée", [&](TVisionneuseEssai& e) { e.Cliquer(champ(e, I::hiInput, 1)); },
         [](const THtmlDocument& D) { return NoeudDuType(D, I::hiInput, 1)->Checked(); }, false},
        {"autre bouton du groupe", [&](TVisionneuseEssai& e) { e.Cliquer(champ(e, I::hiInput, 3)); },
         [](const THtmlDocument& D) { return NoeudDuType(D, I::hiInput, 3)->Checked() && !NoeudDuType(D, I::hiInput, 2)->Checked(); },
         false},
        {"valeur de même largeur", editer(QStringLiteral("non")), valeur(QStringLiteral("non")), false},
        {"valeur plus longue", editer(QStringLiteral("un nom bien plus long que le champ")),
         valeur(QStringLiteral("un nom bien plus long que le champ")), true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        TVisionneuseEssai e;
        e.MontrerActive(formulaire);
        QApplication::processEvents();
        const QImage avant = e.v->Zone()->grab().toImage();
        // Read after the first picture, so a layout caused by taking it is not charged to the
        // action.
        const int64_t misesEnPage = e.MisesEnPage();
        c.Faire(e);
        QApplication::processEvents();
        ASSERT_TRUE(c.Fait(e.v->Document()));
        const QImage apres = e.v->Zone()->grab().toImage();
        // Compared as a yes or no: a wider value may cost more than one layout, the other cases
        // must cost none.
        EXPECT_EQ(e.MisesEnPage() > misesEnPage, c.MiseEnPage);
        EXPECT_EQ(apres != avant, c.Change);
        // the same page laid out anew in the state the action left
        e.v->Document().InvaliderMiseEnPage();
        // Sets the colour the viewer already has, which changes nothing in its look but makes it
        // take the invalidated layout into account.
        e.v->SetColor(e.v->Color());
        const int64_t avantRefaite = e.MisesEnPage();
        const QImage refaite = e.v->Zone()->grab().toImage();
        // Shows that refaite comes from a real new layout; without it the last check could compare
        // a picture with its own repeat.
        ASSERT_EQ(e.MisesEnPage(), avantRefaite + 1);
        EXPECT_EQ(apres, refaite);
    }
}
