#include "CommunProduits/Affichage/editeurs/VWHTMLMemoDebug.h"

#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/forms/FormsEssai_test.h"
#include "application/FichePrincipale.h"

#include <QApplication>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <random>

namespace {

struct TFormatVu
{
    QColor Couleur;
    bool Gras;
    bool Vague;
};

TFormatVu FormatA(TVWHTMLMemoDebug& AEditeur, int32_t APosition)
{
    QTextCursor c(AEditeur.document());
    c.setPosition(APosition);
    c.setPosition(APosition + 1, QTextCursor::KeepAnchor);
    const QTextCharFormat f = c.charFormat();
    return {f.foreground().color(), f.fontWeight() >= QFont::Bold, f.underlineStyle() == QTextCharFormat::WaveUnderline};
}

// Shows the editor in a window of its own, as the source window does, with the caret on a line.
struct TEditeurVisible
{
    QWidget Fenetre;
    TVWHTMLMemoDebug* Editeur;
    TEditeurVisible()
    {
        Editeur = new TVWHTMLMemoDebug(&Fenetre);
        Editeur->resize(400, 300);
        Fenetre.resize(400, 300);
        Fenetre.show();
        QApplication::setActiveWindow(&Fenetre);
        Editeur->setFocus();
    }
};

} // namespace

TEST(VWHTMLMemoDebug, ReindentsOneTagPerLine)
{
    struct Cas { const char* Texte; QStringList Lignes; };
    const Cas cas[] = {
        {"<div><p>x</p></div>", {"<div>", "  <p>", "    x", "  </p>", "</div>"}},
        // a self-closing tag keeps the depth, an unclosed one deepens it
        {"<div><br/>a</div>", {"<div>", "  <br/>", "  a", "</div>"}},
        {"<div><br>a</div>", {"<div>", "  <br>", "    a", "  </div>"}},
        // tabs go, runs of spaces become one, empty lines vanish
        {"\t<p  class=\"a\">\r\n\r\n  x   y </p>", {"<p class=\"a\">", "  x y", "</p>"}},
        // more closings than openings: no negative margin
        {"</p></p>x", {"</p>", "</p>", "x"}},
    };
    for (const Cas& c : cas) EXPECT_EQ(IndenterTexteHTML(QString::fromUtf8(c.Texte)), c.Lignes) << c.Texte;

    TEditeurVisible v;
    v.Editeur->setPlainText(QStringLiteral("<div><p>x</p></div>"));
    v.Editeur->Reformater(true);
    EXPECT_EQ(v.Editeur->Lignes(), QStringList({"<div>", "  <p>", "    x", "  </p>", "</div>"}));
    EXPECT_EQ(v.Editeur->Texte(), QStringLiteral("<div>\r\n  <p>\r\n    x\r\n  </p>\r\n</div>"));
    EXPECT_TRUE(v.Editeur->ColorationActive());

    // The text the window is given waits for the re-indentation at show, and comes out as if
    // the editor had held it (line breaks of every kind, non-breaking spaces).
    const QString brut = QStringLiteral("<div>\r\n<p>a\u00A0b</p>\rc\u2029<span>d</span>\n</div>");
    TEditeurVisible tenu, attente;
    tenu.Editeur->setPlainText(brut);
    attente.Editeur->DefinirSource(brut);
    EXPECT_EQ(attente.Editeur->Lignes(), tenu.Editeur->Lignes());
    tenu.Editeur->Reformater(true);
    attente.Editeur->Reformater(true);
    EXPECT_EQ(attente.Editeur->Lignes(), tenu.Editeur->Lignes());
    EXPECT_EQ(attente.Editeur->Lignes().size(), 9);
    for (int32_t p = 0; p < tenu.Editeur->document()->characterCount() - 1; ++p)
        EXPECT_EQ(FormatA(*attente.Editeur, p).Couleur, FormatA(*tenu.Editeur, p).Couleur) << p;
}

// The text given to the window as the editor holds it: the same characters a text document
// gives back after holding it.
TEST(VWHTMLMemoDebug, PendingTextReadsAsTheDocumentWouldGiveItBack)
{
    const auto parDocument = [](const QString& ATexte) {
        QTextDocument d;
        d.setPlainText(ATexte);
        return d.toPlainText();
    };
    const char16_t speciaux[] = {u'\r', u'\n', 0x2028, 0x2029, 0xFDD0, 0xFDD1, 0x00A0, u'\t', u'\v', u'\f', 0x0085,
                                 0x200B, 0xFEFF, 0xFFFC, 0xD800, 0xDC00, u'<', u'a', u' '};
    for (const char16_t c : speciaux)
        for (const char16_t d : speciaux) {
            const QString t = QStringLiteral("x") + QChar(c) + QChar(d) + QStringLiteral("y") + QChar(c);
            EXPECT_EQ(TexteCommeDocument(t), parDocument(t)) << int(c) << " " << int(d);
        }
    std::mt19937 alea(79);
    for (int32_t essai = 0; essai < 200; ++essai) {
        QString t;
        for (int32_t k = int32_t(alea() % 40); k > 0; --k) t += QChar(speciaux[alea() % std::size(speciaux)]);
        EXPECT_EQ(TexteCommeDocument(t), parDocument(t)) << essai;
    }
}

// What the window shows at show is what colouring the re-indented text in the editor gives:
// the same text and, character by character, line breaks included, the same format, for texts
// without tags, with more marked runs than plain ones, as many of each, and empty.
TEST(VWHTMLMemoDebug, ColouringAtShowMatchesColouringTheHeldText)
{
    const QString grande = QStringLiteral(
        "<html><HEAD><title>T</title></HEAD>\r\n<body bgcolor=\"#fff\" onload=\"f(a > b)\">\n"
        "\t<div  class=\"a2\"  id=x><p>un\u00A0deux <b>gras</b> trois</p><br/><br>\n"
        "<spam a=\"1\">inconnu</spam><Table border=\"1\"><tr><td colspan=\"2\">c</td></tr></Table>\n"
        "\n\n<!-- commentaire --><img src=\"a.png\"/><input type=\"text\" value=\"a = b\">"
        "<a href='x'>lien</a>< p>texte seul\u2029<ul\n><li>1</ul></div></body></html><inachevé attr=\"v");
    const QString sources[] = {
        grande,
        QStringLiteral("un\r\ndeux\n\ntrois"),                      // no tag: plain text only
        QStringLiteral("<p a=\"1\" b=\"2\" c=\"3\">"),                // one line, more marked runs than plain
        QStringLiteral("x<spam>y</spam>z<p>t</p><br/>u"),           // as many plain runs as tag runs
        QStringLiteral("<img a=\"1\"/>\n<img a=\"1\"/>\n<img a=\"1\"/>"),
        QString(),
    };
    for (const QString& source : sources) {
        const std::string nom = source.left(40).toStdString();
        TVWHTMLMemoDebug tenu;
        tenu.setPlainText(IndenterTexteHTML(TexteCommeDocument(source)).join(u'\n'));
        tenu.ColorerTout();
        for (int32_t fois = 0; fois < 2; ++fois) {   // a second showing replaces the first
            TVWHTMLMemoDebug montre;
            montre.DefinirSource(fois == 0 ? source : QString());
            montre.Reformater(true);
            if (fois == 1) {
                montre.DefinirSource(source);
                montre.Reformater(true);
            }
            QTextDocument* a = tenu.document();
            QTextDocument* b = montre.document();
            ASSERT_EQ(b->toPlainText(), a->toPlainText()) << nom;
            if (source == grande) {
                ASSERT_GT(b->blockCount(), 30);
            }
            EXPECT_TRUE(montre.ColorationActive());
            EXPECT_EQ(b->defaultFont(), a->defaultFont());
            EXPECT_EQ(b->isUndoRedoEnabled(), a->isUndoRedoEnabled());
            for (int32_t p = 0; p < a->characterCount() - 1; ++p) {
                QTextCursor ca(a), cb(b);
                ca.setPosition(p);
                ca.setPosition(p + 1, QTextCursor::KeepAnchor);
                cb.setPosition(p);
                cb.setPosition(p + 1, QTextCursor::KeepAnchor);
                EXPECT_EQ(cb.charFormat(), ca.charFormat()) << nom << " " << p << " " << int(a->characterAt(p).unicode());
            }
            for (QTextBlock x = a->begin(), y = b->begin(); x.isValid() && y.isValid(); x = x.next(), y = y.next()) {
                EXPECT_EQ(y.charFormat(), x.charFormat()) << nom << " " << x.blockNumber();
                EXPECT_EQ(y.blockFormat(), x.blockFormat()) << nom << " " << x.blockNumber();
            }
        }
    }
}

// After the show the editor edits and undoes the shown text, not the text it was given.
TEST(VWHTMLMemoDebug, TheShownTextIsTheOneEdited)
{
    TEditeurVisible v;
    v.Editeur->DefinirSource(QStringLiteral("<p>x</p>"));
    v.Editeur->Reformater(true);
    ASSERT_EQ(v.Editeur->Lignes(), QStringList({"<p>", "  x", "</p>"}));
    v.Editeur->PlacerCurseur(1, 3);
    QTest::keyClicks(v.Editeur, QStringLiteral("yz"));
    EXPECT_EQ(v.Editeur->Lignes().value(1), QStringLiteral("  xyz"));
    EXPECT_EQ(FormatA(*v.Editeur, v.Editeur->DebutLigneCourante() + 3).Couleur, QColor(0, 0, 0));
    v.Editeur->undo();
    EXPECT_EQ(v.Editeur->Lignes(), QStringList({"<p>", "  x", "</p>"}));
    v.Editeur->undo();   // the re-indentation itself is not undone
    EXPECT_EQ(v.Editeur->Lignes(), QStringList({"<p>", "  x", "</p>"}));
}

TEST(VWHTMLMemoDebug, ColoursTagsAttributesValuesAndUnknownNames)
{
    EXPECT_EQ(VocabulaireHTML().size(), 197);
    TVWHTMLMemoDebug e;
    const QString ligne = QStringLiteral("<span class=\"a2\">x</span><spam>");
    e.setPlainText(ligne);
    e.ColorerTout();
    ASSERT_EQ(e.ListeMots().size(), 197);
    const QColor bleu(0, 0, 255), rouge(255, 0, 0), violet(128, 0, 128), noir(0, 0, 0);
    // position in the line, colour, bold, wave-underlined
    struct Cas { int32_t Position; QColor Couleur; bool Gras; bool Vague; };
    const Cas cas[] = {
        {0, bleu, true, false},      // "<span " blue with its space
        {4, bleu, true, false},
        {5, bleu, true, false},
        {6, rouge, true, false},     // "class="
        {11, rouge, true, false},
        {12, violet, true, false},   // "\"a2\""
        {15, violet, true, false},
        {16, bleu, true, false},     // ">"
        {17, noir, false, false},    // x
        {18, bleu, true, false},     // "</span>" never marked
        {20, bleu, true, false},
        {24, bleu, true, false},
        {25, bleu, true, false},     // "<" of <spam>
        {26, rouge, true, true},     // "spam" unknown
        {29, rouge, true, true},
        {30, bleu, true, false},
    };
    for (const Cas& c : cas) {
        const TFormatVu f = FormatA(e, c.Position);
        EXPECT_EQ(f.Couleur, c.Couleur) << c.Position << " " << ligne[c.Position].toLatin1();
        EXPECT_EQ(f.Gras, c.Gras) << c.Position;
        EXPECT_EQ(f.Vague, c.Vague) << c.Position;
    }
    // a known name in capitals is known; a line without tags stays black
    const auto connu = [&e](QStringView m) { return e.ListeMots().contains(m.toString(), Qt::CaseInsensitive); };
    const auto formats = FormatsLigneHTML(u"<DIV>a = \"b\"", connu);
    EXPECT_EQ(formats[1], TypeFormatSource::Balise);
    EXPECT_EQ(formats[7], TypeFormatSource::Normal);
}

TEST(VWHTMLMemoDebug, LiveColouringOnlyOfTheTypedLineAfterTheDelay)
{
    TEditeurVisible v;
    v.Editeur->setPlainText(QStringLiteral("<p>\nabc"));
    v.Editeur->Reformater(true);
    ASSERT_EQ(v.Editeur->Lignes(), QStringList({"<p>", "  abc"}));
    v.Editeur->PlacerCurseur(1, 5);
    QTest::keyClicks(v.Editeur, QStringLiteral(" <b>"));
    EXPECT_TRUE(v.Editeur->Minuterie()->isActive());
    EXPECT_EQ(v.Editeur->Minuterie()->interval(), 200);
    const int32_t debut = v.Editeur->document()->findBlockByNumber(1).position();
    EXPECT_EQ(FormatA(*v.Editeur, debut + 6).Couleur, QColor(0, 0, 0));   // not yet
    QTRY_VERIFY_WITH_TIMEOUT(!v.Editeur->Minuterie()->isActive(), 2000);
    EXPECT_EQ(FormatA(*v.Editeur, debut + 6).Couleur, QColor(0, 0, 255));
    EXPECT_EQ(FormatA(*v.Editeur, debut + 7).Couleur, QColor(0, 0, 255));
    // the character before the caret at the line's end is back to the default
    EXPECT_EQ(FormatA(*v.Editeur, debut + 8).Couleur, QColor(0, 0, 0));
    EXPECT_EQ(FormatA(*v.Editeur, 0).Couleur, QColor(0, 0, 255));   // the other line as it was
    // an arrow key types nothing and does not start the timer
    QTest::keyClick(v.Editeur, Qt::Key_Left);
    EXPECT_FALSE(v.Editeur->Minuterie()->isActive());
}

TEST(VWHTMLMemoDebug, SuggestsTagNamesAndInsertsTheChosenPair)
{
    TEditeurVisible v;
    v.Editeur->setPlainText(QStringLiteral("<p>\n"));
    v.Editeur->PlacerCurseur(1, 0);
    QTest::keyClicks(v.Editeur, QStringLiteral("<di"));
    TSuggestListBoxHTMLMemoDebug* liste = v.Editeur->Suggestions();
    ASSERT_TRUE(liste->isVisible());
    ASSERT_EQ(liste->count(), 3);
    EXPECT_EQ(liste->item(0)->text(), QStringLiteral("div"));
    EXPECT_EQ(liste->item(1)->text(), QStringLiteral("disabled"));
    EXPECT_EQ(liste->item(2)->text(), QStringLiteral("disc"));
    EXPECT_EQ(liste->currentRow(), 0);
    EXPECT_EQ(QApplication::focusWidget(), v.Editeur);
    // Down then Up keep to the list
    QTest::keyClick(v.Editeur, Qt::Key_Down);
    EXPECT_EQ(liste->currentRow(), 1);
    QTest::keyClick(v.Editeur, Qt::Key_Up);
    QTest::keyClick(v.Editeur, Qt::Key_Up);
    EXPECT_EQ(liste->currentRow(), 0);
    QTest::keyClick(v.Editeur, Qt::Key_Return);
    EXPECT_FALSE(liste->isVisible());
    EXPECT_EQ(v.Editeur->Lignes().value(1), QStringLiteral("<div></div>"));
    EXPECT_EQ(v.Editeur->ColonneCourante(), 4);
    EXPECT_EQ(v.Editeur->NumeroLigneCourante(), 1);

    // an attribute value: the word alone is replaced; outside a tag nothing is suggested
    v.Editeur->setPlainText(QStringLiteral("<p class=\"x\">te"));
    v.Editeur->PlacerCurseur(0, 15);
    QTest::keyClick(v.Editeur, Qt::Key_X);
    EXPECT_FALSE(liste->isVisible());
    v.Editeur->setPlainText(QStringLiteral("<input ty"));
    v.Editeur->PlacerCurseur(0, 9);
    QTest::keyClick(v.Editeur, Qt::Key_P);
    ASSERT_TRUE(liste->isVisible());
    EXPECT_EQ(liste->item(0)->text(), QStringLiteral("type"));
    liste->Valider();
    EXPECT_EQ(v.Editeur->Lignes().value(0), QStringLiteral("<input type"));
    // Escape with the list open only hides it
    QTest::keyClicks(v.Editeur, QStringLiteral(" va"));
    ASSERT_TRUE(liste->isVisible());
    QTest::keyClick(v.Editeur, Qt::Key_Escape);
    EXPECT_FALSE(liste->isVisible());
    EXPECT_EQ(v.Editeur->Lignes().value(0), QStringLiteral("<input type va"));
}

TEST(VWHTMLMemoDebug, SmartBackspaceHomeAndAutoIndent)
{
    TEditeurVisible v;
    TVWHTMLMemoDebug* e = v.Editeur;
    struct Cas { const char* Texte; int32_t Colonne; const char* Apres; int32_t ColonneApres; };
    const Cas cas[] = {
        {"    a\n        ", 8, "    ", 4},          // under an indentation of 4: 4 left
        {"          a\n        ", 8, "", 0},       // under 10: none left
        {"        ", 8, "", 0},                     // no line above: all go
        {"  x    y", 7, "  x y", 4},                // after text: one space kept
        {"  x y", 4, "  xy", 3},                    // one space: the ordinary key
    };
    for (const Cas& c : cas) {
        e->setPlainText(QString::fromUtf8(c.Texte));
        const int32_t ligne = int32_t(e->document()->blockCount()) - 1;
        e->PlacerCurseur(ligne, c.Colonne);
        QTest::keyClick(e, Qt::Key_Backspace);
        EXPECT_EQ(e->Lignes().value(ligne), QString::fromUtf8(c.Apres)) << c.Texte;
        EXPECT_EQ(e->ColonneCourante(), c.ColonneApres) << c.Texte;
    }

    e->setPlainText(QStringLiteral("    abc"));
    e->PlacerCurseur(0, 6);
    QTest::keyClick(e, Qt::Key_Home);
    EXPECT_EQ(e->ColonneCourante(), 4);
    QTest::keyClick(e, Qt::Key_Home);
    EXPECT_EQ(e->ColonneCourante(), 0);

    e->setPlainText(QStringLiteral("    <p>"));
    e->PlacerCurseur(0, 7);
    QTest::keyClick(e, Qt::Key_Return);
    EXPECT_EQ(e->Lignes(), QStringList({"    <p>", "    "}));
    EXPECT_EQ(e->ColonneCourante(), 4);
}

TEST(VWHTMLMemoDebug, ConvertsTheLinesIntoALiteral)
{
    EXPECT_EQ(LignesVersLitteral({"a", "b"}), QStringLiteral("  'a'\r\n+ 'b';"));
    EXPECT_EQ(LignesVersLitteral({" a ", "it's"}), QStringLiteral("  ' a '\r\n+ 'it's';"));

    auto* fiche = CreerFiche<TShowSourceForm>(nullptr);
    auto* editeur = new TVWHTMLMemoDebug(fiche->Contenu());
    fiche->SetEditeur(editeur);
    editeur->setPlainText(QStringLiteral("a\nb"));
    QString recu;
    bool applique = false;
    fiche->BtnApply()->click();   // without an apply procedure: nothing
    fiche->Apply = [&](const QString& t) {
        recu = t;
        applique = true;
    };
    fiche->BtnVersLitteral()->click();
    EXPECT_EQ(editeur->Lignes(), QStringList({"  'a'", "+ 'b';"}));
    fiche->BtnApply()->click();
    EXPECT_TRUE(applique);
    EXPECT_EQ(recu, QStringLiteral("  'a'\r\n+ 'b';"));
    delete fiche;
}

TEST(VWHTMLMemoDebug, BoundsSavedOrCentredOnTheMainForm)
{
    TEnvironnementFichesEssai env;
    QWidget principale;
    principale.setGeometry(100, 50, 900, 700);
    principale.show();
    DefinirFichePrincipale(&principale);
    {
        std::unique_ptr<TShowSourceForm> f(CreerFiche<TShowSourceForm>(nullptr));
        AppliquerBornesFiche(TRect{}, f.get());
        EXPECT_EQ(f->Position(), TPosition::poMainFormCenter);
        f->setModal(true);   // shown modally, as the source window is
        f->show();
        QTRY_VERIFY(f->PositionAppliquee());
        EXPECT_EQ(f->size(), QSize(800, 600));
        EXPECT_EQ(f->geometry().center(), principale.geometry().center());
    }
    {
        std::unique_ptr<TShowSourceForm> f(CreerFiche<TShowSourceForm>(nullptr));
        AppliquerBornesFiche(Rect(30, 40, 530, 440), f.get());
        f->show();
        QTRY_VERIFY(f->PositionAppliquee());
        EXPECT_EQ(f->geometry(), QRect(30, 40, 500, 400));
    }
}

TEST(VWHTMLMemoDebug, TheFactorysWindowAnswersFalseOnEscapeAndKeepsItsBounds)
{
    TEnvironnementFichesEssai env;
    TInstanciateurMemoDebugger instanciateur;
    QWidget proprietaire;
    QPointer<QWidget> editeurFabrique;
    RefPtr<IHTMLMemoDebug> memo = instanciateur.CreerMemoDebugger(&proprietaire);
    editeurFabrique = dynamic_cast<QWidget*>(memo.Get());
    ASSERT_TRUE(editeurFabrique);
    EXPECT_FALSE(editeurFabrique->isVisible());
    TRect bornes{};
    QStringList vues;
    QTimer::singleShot(50, [&] {
        auto* fiche = dynamic_cast<TShowSourceForm*>(QApplication::activeModalWidget());
        if (!fiche) return;
        vues = fiche->Editeur()->Lignes();
        fiche->Editeur()->setFocus();
        QTest::keyClick(fiche->Editeur(), Qt::Key_Escape);
    });
    EXPECT_FALSE(memo->AfficherSource(QStringLiteral("<div><p>x</p></div>"), bornes, nullptr));
    EXPECT_EQ(vues, QStringList({"<div>", "  <p>", "    x", "  </p>", "</div>"}));
    EXPECT_EQ(bornes.Width(), 800);
    EXPECT_EQ(bornes.Height(), 600);
    memo = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(editeurFabrique);   // made for one showing
}
