// The tree list's drawing through the recording canvas: the dotted lines and their phase, the
// counts after a caption, the path title, an HTML caption's place, and renaming.
#include "CommunProduits/Affichage/skinliste/VWTreeviewListe.h"

#include "CommunProduits/Affichage/drawing/RecordingCanvas.h"
#include "CommunProduits/Affichage/html/HtmlDocument.h"
#include "CommunProduits/Affichage/listsupport/EditeursEnPlaceEssai_test.h"

#include <QSet>
#include <QTest>
#include <gtest/gtest.h>

using namespace EssaiEdition;

namespace {

using GP = TRecordedPrimitive::Genre;

// Joins a real tree list to a recording canvas of the same size, with helpers that paint one part
// of it and read back what was drawn.
struct TPeintureArbre
{
    TVWTreeviewListe A;
    TRecordingCanvas C{Rect(0, 0, 300, 400)};
    TPeintureArbre()
    {
        A.resize(300, 400);
        A.show();
        A.AjusterDisposition();
    }
    // C is declared after A and so is destroyed before it; the list must let go of the canvas
    // first, while both still exist.
    ~TPeintureArbre() { A.Liste()->Dessin().SetCanvasPeinture(nullptr); }
    TVelloriaListe& Gr() { return *A.Liste(); }
    uint32_t Ajouter(uint32_t APere, const QString& ACaption, TypeNodeCheck ACoche = TypeNodeCheck::ncNone)
    {
        TypeTreeNode n = TypeTreeNode::DefaultTreeNode(ACaption, nullptr);
        n.CheckType = ACoche;
        return A.AjouterNoeudFils(APere, n);
    }
    // The reverse of the row-to-position step in the drawing code: with one fixed row, position 1
    // is grid row 1.
    int32_t RangGrille(uint32_t N) { return A.Arbre()->NumeroEnPosition(N) + A.GetFixedRows() - 1; }
    // Rounds as TracerLigneNiveau does, since the tests compare exact pixels.
    int32_t Milieu(int32_t ARow)
    {
        const TRect r = Gr().CellRect(0, ARow, false);
        return r.Top + r.Height() / 2;
    }
    // The grid painted once (sizes measured), then the hook alone on the recording canvas.
    void PeindreLignes()
    {
        Gr().PeindreGrille();
        // Cleared after the grid's painting, so whatever that pass may have recorded doesn't mix
        // with the dots.
        C.Vider();
        Gr().Dessin().SetCanvasPeinture(&C);
        bool defaut = true;
        A.DoPaint(&Gr(), 2, defaut);
        EXPECT_TRUE(defaut);
    }
    // One node row painted by the column on the recording canvas.
    void PeindreNoeud(uint32_t N)
    {
        Gr().PeindreGrille();
        C.Vider();
        Gr().Dessin().SetCanvasPeinture(&C);
        // The column is called directly, outside the grid's own painting, so the cell font has to
        // be set here.
        Gr().Dessin().PreparerFonteCellule();
        TypeInfoCumul cumul;
        // A failure here leaves this helper only; the test that called it goes on.
        ASSERT_TRUE(A.GetInfosCumulNoeud(N, cumul));
        const TRect cellule = Gr().CellRect(0, RangGrille(N), false);
        const TRect r = Rect(Gr().GetIndentCumul(cumul), cellule.Top, cellule.Right, cellule.Bottom);
        A.Colonne()->DessinerCumulPersonnalise(N, r, cellule, {}, cumul);
    }
    // Texts come in drawing order, whichever of the two text calls drew them.
    QStringList Textes() const
    {
        QStringList r;
        for (const TRecordedPrimitive& p : C.Primitives())
            if (p.Type == GP::TextOut || p.Type == GP::TextRect) r << p.Texte;
        return r;
    }
    // The y of every dot drawn at X.
    QList<int32_t> Points(int32_t X) const
    {
        // Keeps two-point segments that stay on the same X, in drawing order: a tree may have
        // several lines at one level, so the result isn't sorted.
        QList<int32_t> r;
        for (const TRecordedPrimitive& p : C.DuGenre(GP::Line))
            if (p.Points.size() == 2 && p.Points[0].X == X && p.Points[1].X == X) r << p.Points[0].Y;
        return r;
    }
    // Repeats the formula of the drawing code and must change along with it, or Points would look
    // in the wrong column.
    int32_t XNiveau(int32_t L)
    {
        const int32_t b = TVelloriaListe::TailleFleche(Gr().TailleCar().cy, false) - 1;
        return Gr().Dessin().GetCellPadding() + 2 * Gr().TailleCar().cx * (L - 1) + b / 2;
    }
};

bool EditeurPeintureOuvert() { return Editeur() != nullptr && Editeur()->isVisible(); }

} // namespace

TEST(TreeviewListePeinture, ArbreVideSansLigneNiBouton)
{
    TPeintureArbre t;
    t.PeindreLignes();
    EXPECT_TRUE(t.C.Primitives().empty());
    // Lines off: nothing either, even with nodes.
    t.Ajouter(t.Ajouter(0, QStringLiteral("P")), QStringLiteral("F"));
    t.A.SetShowLines(false);
    t.PeindreLignes();
    EXPECT_TRUE(t.C.Primitives().empty());
    t.A.SetShowLines(true);
    t.PeindreLignes();
    EXPECT_FALSE(t.C.DuGenre(GP::Line).empty());
    // The dots are recorded with the grey set for the lines, not with the pen the canvas had
    // before.
    EXPECT_EQ(t.C.DuGenre(GP::Line).front().Pen.Color, TColor(0x808080));
}

TEST(TreeviewListePeinture, DefileeLesLignesDesAncetresPartentDuHaut)
{
    TPeintureArbre t;
    const uint32_t p = t.Ajouter(0, QStringLiteral("P"));
    // Enough children to fill the view several times over, so that the parent is far above it once
    // row 20 is on top.
    for (int32_t i = 0; i < 60; ++i) t.Ajouter(p, QStringLiteral("F%1").arg(i));
    t.A.DeployerNoeud(p, false);
    t.Gr().SetTopRow(20);
    t.PeindreLignes();
    const QList<int32_t> niveau2 = t.Points(t.XNiveau(2));
    ASSERT_FALSE(niveau2.isEmpty());
    // There is no title row, so the top row starts at 0; keeping the phase may put the first dot
    // at -1, hence "at most 0".
    EXPECT_LE(*std::min_element(niveau2.begin(), niveau2.end()), 0);
    // Past the last full row, the line runs off the bottom.
    EXPECT_GE(*std::max_element(niveau2.begin(), niveau2.end()), t.Gr().height() - 2);
}

TEST(TreeviewListePeinture, LaPhaseDesPointsSeGarde)
{
    TPeintureArbre t;
    // An odd height makes the parity depend on the number of children. From the top of the first
    // child to the middle of the last, adjoining rows give 2 * 17 + 8 = 42 for three children and
    // 17 + 8 = 25 for two.
    t.A.SetDefaultRowHeight(17);
    // Two parents whose children's lines are of odd and even lengths.
    QList<uint32_t> derniers;
    for (int32_t enfants : {3, 2}) {
        const uint32_t p = t.Ajouter(0, QStringLiteral("P"));
        uint32_t f = 0;
        for (int32_t i = 0; i < enfants; ++i) f = t.Ajouter(p, QStringLiteral("F"));
        // After the inner loop, f is the last child added, the one whose row ends the line.
        derniers << f;
        t.A.DeployerNoeud(p, false);
    }
    t.PeindreLignes();
    const QList<int32_t> points = t.Points(t.XNiveau(2));
    // Each line ends on the middle of its last child's row, odd length or not.
    for (uint32_t f : derniers) EXPECT_TRUE(points.contains(t.Milieu(t.RangGrille(f)))) << f;
}

TEST(TreeviewListePeinture, Comptes)
{
    TPeintureArbre t;
    const uint32_t p = t.Ajouter(0, QStringLiteral("Bases"));
    const uint32_t f = t.Ajouter(p, QStringLiteral("Production"));
    t.Ajouter(f, QStringLiteral("Archive"));
    t.Ajouter(p, QStringLiteral("Essai"));
    t.Ajouter(p, QStringLiteral("Copie"));
    t.A.DeployerNoeud(p, false);

    t.A.SetShowCheckCount(true);
    t.PeindreNoeud(p);
    // A parent shows its count even when none of its descendants has a mark.
    EXPECT_TRUE(t.Textes().contains(QStringLiteral("(0/0)"))) << t.Textes().join(QLatin1Char('|')).toStdString();
    t.PeindreNoeud(t.A.GetNoeudSuivant(f));
    // Essai is a leaf, so its caption is the only text on the row.
    EXPECT_EQ(t.Textes(), QStringList{QStringLiteral("Essai")});

    // Checked descendants at every level count; the counts follow a change.
    TypeTreeNode a = t.A.GetNoeud(t.A.GetNoeudsDescendants(f).first());
    a.CheckType = TypeNodeCheck::ncCheck;
    a.Checked = true;
    t.A.ModifierNoeud(t.A.GetNoeudsDescendants(f).first(), std::move(a));
    TypeTreeNode e = t.A.GetNoeud(t.A.GetNoeudSuivant(f));
    // The switch stays off, so it adds to the total only. With Archive checked two levels down,
    // the count becomes 1 out of 2.
    e.CheckType = TypeNodeCheck::ncToggle;
    t.A.ModifierNoeud(t.A.GetNoeudSuivant(f), std::move(e));
    t.PeindreNoeud(p);
    EXPECT_TRUE(t.Textes().contains(QStringLiteral("(1/2)")));

    t.A.SetShowCheckCount(false);
    t.A.SetShowChildCount(true);
    t.PeindreNoeud(p);
    // Direct children only: Production, Essai and Copie count, Archive doesn't.
    EXPECT_TRUE(t.Textes().contains(QStringLiteral("(3)")));
    t.PeindreNoeud(t.A.GetNoeudSuivant(f));
    EXPECT_FALSE(t.Textes().join(QString()).contains(QLatin1Char('(')));
    // The host's cell, for every node, leaves included.
    t.A.OnNodeCountInfos = [](QObject*, uint32_t, const TypeTreeNode& N) {
        // Aligned right, so the branch that measures the text and places it from the row's right
        // edge is run too.
        return TypeInfosCell::CreateStd(QStringLiteral("[%1]").arg(N.Caption), TAlignment::taRightJustify, QString());
    };
    t.PeindreNoeud(t.A.GetNoeudSuivant(f));
    EXPECT_TRUE(t.Textes().contains(QStringLiteral("[Essai]")));
}

TEST(TreeviewListePeinture, TexteDuChemin)
{
    const QStringList textes = {QStringLiteral("Enseignement"), QStringLiteral("Sciences expérimentales"),
                                QStringLiteral("Physique")};
    // Seven units a character, so no font is involved. The full path has 47 characters with its
    // prefix, or 329 units: it fits in 1000 but not in 200.
    const auto mesure = [](const QString& S) { return int32_t(S.size()) * 7; };
    EXPECT_EQ(TInfoColonneTreeList::TexteChemin(textes, mesure, 1000),
              QStringLiteral(" \\Enseignement\\Sciences expérimentales\\Physique"));
    // The shortened path has 36 characters, or 252 units, and is returned although it is still
    // over 200. "Enseignement", at 12 characters, sits exactly on the limit and isn't cut.
    EXPECT_EQ(TInfoColonneTreeList::TexteChemin(textes, mesure, 200),
              QStringLiteral(" \\Enseignement\\Sciences ...\\Physique"));
    // The selected node is never cut.
    EXPECT_EQ(TInfoColonneTreeList::TexteChemin({QStringLiteral("Sciences expérimentales")}, mesure, 10),
              QStringLiteral(" \\Sciences expérimentales"));

    TypeTreeNode n = TypeTreeNode::DefaultTreeNode(QStringLiteral("Physique\r\nchimie"), nullptr);
    EXPECT_EQ(TInfoColonneTreeList::TexteNoeudChemin(n), QStringLiteral("Physique"));
    // Tags are dropped, entities decoded, and the spaces at both ends removed.
    TypeTreeNode h = TypeTreeNode::DefaultHtmlTreeNode(QStringLiteral("  <b>Arts</b> &amp; m&eacute;tiers "), nullptr);
    EXPECT_EQ(TInfoColonneTreeList::TexteNoeudChemin(h), QStringLiteral("Arts & métiers"));
    // This node was never added to a list, so the test frees its document itself.
    delete h.HtmlDocument;
}

TEST(TreeviewListePeinture, TitreDuCheminDansLaListe)
{
    TPeintureArbre t;
    t.A.SetShowNodePath(true);
    // The path takes a fixed row of its own, so cell (0, 0) is the title from here on.
    EXPECT_EQ(t.A.GetFixedRows(), 1);
    const uint32_t e = t.Ajouter(0, QStringLiteral("Enseignement"));
    const uint32_t s = t.Ajouter(e, QStringLiteral("Sciences expérimentales"));
    const uint32_t p = t.Ajouter(s, QStringLiteral("Physique"));
    t.Gr().PeindreGrille();
    t.Gr().Dessin().SetCanvasPeinture(&t.C);
    TRect titre = t.Gr().CellRect(0, 0, false);
    t.A.Colonne()->DessinerCelluleTitre(0, 0, titre, {});
    // With no node selected, the title cell returns before drawing anything.
    EXPECT_TRUE(t.C.Primitives().empty());
    t.A.SelectionnerNoeud(p);
    EXPECT_EQ(t.A.GetNumeroNoeudSelectionne(), p);
    t.Gr().PeindreGrille();
    t.C.Vider();
    t.Gr().Dessin().SetCanvasPeinture(&t.C);
    titre = t.Gr().CellRect(0, 0, false);
    t.A.Colonne()->DessinerCelluleTitre(0, 0, titre, {});
    // The path is expected whole, so the cell must be wide enough for it. The texts are joined
    // because the title may be recorded in several pieces.
    EXPECT_TRUE(t.Textes().join(QString()).contains(QStringLiteral("\\Enseignement\\Sciences expérimentales\\Physique")))
        << t.Textes().join(QLatin1Char('|')).toStdString();
}

TEST(TreeviewListePeinture, LegendeHtmlSurDeuxLignes)
{
    TPeintureArbre t;
    // Where the caption's text lands, from its row's top-left corner.
    const auto place = [&t](TypeTreeNode N, const QString& ATexte) {
        // Each call adds one more node and leaves the earlier ones in place, so positions are
        // taken from the node's own row to stay comparable.
        const uint32_t numero = t.A.AjouterNoeudFils(0, N);
        t.PeindreNoeud(numero);
        const TRect ligne = t.Gr().CellRect(0, t.RangGrille(numero), false);
        for (const TRecordedPrimitive& p : t.C.Primitives())
            if ((p.Type == GP::TextOut || p.Type == GP::TextRect) && p.Texte.contains(ATexte))
                return std::make_pair(p.Rect.Left - ligne.Left, p.Rect.Top - ligne.Top);
        ADD_FAILURE() << "texte absent";
        return std::make_pair(0, 0);
    };
    const auto html = [](int32_t ALignes) {
        TypeTreeNode n = TypeTreeNode::DefaultHtmlTreeNode(QStringLiteral("Salle"), nullptr);
        n.NombreLignes = ALignes;
        return n;
    };
    const auto texte = place(TypeTreeNode::DefaultTreeNode(QStringLiteral("Salle"), nullptr), QStringLiteral("Salle"));
    const auto un = place(html(1), QStringLiteral("Salle"));
    const auto deux = place(html(2), QStringLiteral("Salle"));
    // One margin to the left makes up for the HTML cell's own margin: both captions line up.
    EXPECT_EQ(un.first, texte.first);
    EXPECT_EQ(deux.first, un.first);
    // The caption of two lines starts higher, as its zone is raised by one padding.
    EXPECT_LT(deux.second, un.second) << deux.second << " " << un.second;
}

TEST(TreeviewListePeinture, Renommage)
{
    TEnregistrementMessages messages;
    TPeintureArbre t;
    TVWTreeviewListe& a = t.A;
    const uint32_t actif = t.Ajouter(0, QStringLiteral("Salle"));
    TypeTreeNode inactif = TypeTreeNode::DefaultTreeNode(QStringLiteral("Inactif"), nullptr);
    inactif.Enabled = false;
    const uint32_t n2 = a.AjouterNoeudFils(0, inactif);
    TypeTreeNode verrou = TypeTreeNode::DefaultTreeNode(QStringLiteral("Verrou"), nullptr);
    verrou.LockEnableCheck = true;
    const uint32_t n3 = a.AjouterNoeudFils(0, verrou);
    int32_t questions = 0;
    QList<uint32_t> renommes;
    // Counts how often an edit gets as far as the handler, and replaces the starting text; the
    // trailing space later shows that the editor really received it.
    a.OnNodeEditing = [&](QObject*, uint32_t, const TypeTreeNode&, QString& AText, bool&) {
        ++questions;
        AText = QStringLiteral("Salle ");
    };
    a.OnNodeEdited = [&](TObject*, uint32_t N, const TypeTreeNode&) { renommes << N; };

    // Neither a disabled node nor a locked one opens the editor.
    for (uint32_t n : {n2, n3}) {
        a.SelectionnerNoeud(n);
        EXPECT_FALSE(a.EditerNoeudSelectionne());
    }
    // Both nodes were turned down before the handler was asked.
    EXPECT_EQ(questions, 0);

    a.SelectionnerNoeud(actif);
    TScenario annule;
    // Set up beforehand, because EditerNoeudSelectionne returns only once the editor has closed.
    annule.Puis([] { QTest::keyClick(Editeur(), Qt::Key_Escape); }, &EditeurPeintureOuvert);
    EXPECT_FALSE(a.EditerNoeudSelectionne());
    EXPECT_TRUE(annule.Fini());
    // The handler's text was only a proposal: after Escape, neither the caption nor OnNodeEdited
    // shows any trace of it.
    EXPECT_EQ(a.GetNoeud(actif).Caption, QStringLiteral("Salle"));
    EXPECT_TRUE(renommes.isEmpty());

    // The editor starts from the host's text and stops at 255 characters.
    QString initial;
    TScenario saisi;
    saisi.Puis(
        [&] {
            initial = Editeur()->text();
            EXPECT_EQ(Editeur()->maxLength(), 255);
            // Moves to the end first, so the typing adds to the starting text whatever the editor
            // had selected.
            QTest::keyClick(Editeur(), Qt::Key_End);
            QTest::keyClicks(Editeur(), QStringLiteral("B12"));
            QTest::keyClick(Editeur(), Qt::Key_Return);
        },
        &EditeurPeintureOuvert);
    // F2 renames once the list allows edits.
    QTest::keyClick(&t.Gr(), Qt::Key_F2);
    // Still the one question from the cancelled edit: this F2 never reached the handler.
    EXPECT_EQ(questions, 1);
    a.SetActiverEdition(true);
    QTest::keyClick(&t.Gr(), Qt::Key_F2);
    EXPECT_TRUE(saisi.Fini());
    EXPECT_EQ(initial, QStringLiteral("Salle "));
    EXPECT_EQ(a.GetNoeud(actif).Caption, QStringLiteral("Salle B12"));
    // One event for the accepted edit and none for the cancelled or refused ones.
    EXPECT_EQ(renommes, QList<uint32_t>{actif});
}
