// The tree list as a control: node operations, checks from the mouse and the keyboard, creation
// and renaming through the real in-place editor, batches, expansion refused, drags, and who owns
// a node's HTML document.
#include "CommunProduits/Affichage/skinliste/VWTreeviewListe.h"

#include "CommunProduits/Affichage/html/HtmlDocument.h"
#include "CommunProduits/Affichage/listsupport/DragControlVelloria.h"
#include "CommunProduits/Affichage/listsupport/EditeursEnPlaceEssai_test.h"
#include "database/CustomXi.h"

#include <QImage>
#include <QTest>
#include <chrono>
#include <gtest/gtest.h>

using namespace EssaiEdition;

namespace {

// Drives a TVWTreeviewListe as a live control and reads the outcome back from three places: the
// stored nodes, the positions of the tree's shown lines and the selection of the inner grid. Most
// tests start from the TArbreEssai fixture, which adds nodes through this helper and turns node
// numbers into grid rows and click points. The events are lambdas that record what was asked and
// may answer through a bool reference. Keystrokes for the in-place editor are queued as a scenario
// before the action that opens it. A node has a position only while its ancestors are expanded, so
// row helpers need a visible node.
TypeTreeNode NoeudEssaiArbre(const QString& ACaption, TypeNodeCheck ACoche = TypeNodeCheck::ncNone, bool ACoche2 = false)
{
    TypeTreeNode n = TypeTreeNode::DefaultTreeNode(ACaption, nullptr);
    n.CheckType = ACoche;
    n.Checked = ACoche2;
    return n;
}

// A shown tree list of 300 x 400.
struct TArbreEssai
{
    TVWTreeviewListe A;
    // The control is sized, shown and laid out before a test runs, because CellRect and the
    // simulated clicks need real geometry. The click tolerance is set to a known value here, so
    // the mouse tests do not rest on a default.
    TArbreEssai()
    {
        A.resize(300, 400);
        A.show();
        A.AjusterDisposition();
        A.Liste()->SetToleranceClic(QSize(4, 4));
    }
    TVelloriaListe& G() { return *A.Liste(); }
    uint32_t Ajouter(uint32_t APere, const QString& ACaption, TypeNodeCheck ACoche = TypeNodeCheck::ncNone,
                     bool ACoche2 = false)
    {
        return A.AjouterNoeudFils(APere, NoeudEssaiArbre(ACaption, ACoche, ACoche2));
    }
    // Positions count the shown lines from 1. A node hidden under a collapsed ancestor gives 0,
    // which DeploiementRefuseEtNoeudMontre relies on.
    int32_t Ligne(uint32_t N) { return A.Arbre()->NumeroEnPosition(N); }
    // Turns the position counted from 1 into a grid row counted from 0, after any fixed rows. With
    // no fixed row, position 3 is row 2, and a hidden node gives -1, so the node must be shown
    // first.
    int32_t RangGrille(uint32_t N) { return Ligne(N) + A.GetFixedRows() - 1; }
    // A point in the grid's own coordinates, at half the height of the node's row: a row from 16
    // to 32 gives y = 24. X is taken as given, since it decides which part of the row is hit.
    QPoint Point(uint32_t N, int32_t X)
    {
        const TRect r = G().CellRect(0, RangGrille(N), false);
        return {X, (r.Top + r.Bottom) / 2};
    }
    // The x where the node's own content begins, after the indentation of its level. Asking the
    // grid keeps the click tests right whatever the indentation is.
    int32_t DebutContenu(uint32_t N)
    {
        TypeInfoCumul c;
        EXPECT_TRUE(A.GetInfosCumulNoeud(N, c));
        return G().GetIndentCumul(c);
    }
    // Captions in the order GetNoeudsSelectionnes returns them, so a comparison checks the order
    // of the selection as well as its members.
    QStringList Selection()
    {
        QStringList r;
        for (uint32_t n : A.GetNoeudsSelectionnes()) r << A.GetNoeud(n).Caption;
        return r;
    }
};

// The null test comes first: a scenario polls this condition before an editor exists.
bool EditeurArbreOuvert() { return Editeur() != nullptr && Editeur()->isVisible(); }

} // namespace

TEST(TreeviewListe, ConstructionEtHauteurDeLigne)
{
    // A bare control instead of the fixture, so that the values read are those left by the
    // constructor alone.
    TVWTreeviewListe a;
    EXPECT_EQ(a.GetFixedRows(), 0);
    EXPECT_EQ(a.GetFixedCols(), 0);
    EXPECT_EQ(a.GetNombreColonnes(), 1);
    EXPECT_EQ(a.GetInfoColonneParNumero(1), a.Colonne());
    EXPECT_EQ(a.GetInterfaceurListe(), a.Arbre()->Interfaceur());
    EXPECT_TRUE(a.ShowLines());
    EXPECT_TRUE(a.GetAvecBouton(TypeBoutonInterne::bDeploiement));
    EXPECT_FALSE(a.GetLibelleExtraction()->Visible());
    EXPECT_EQ(a.GetScrollBars(), TScrollStyle::ssVertical);
    // Compared with the function and not with 16, because the font ratio depends on the machine
    // that runs the test.
    EXPECT_EQ(a.GetDefaultRowHeight(), TVWTreeviewListe::HauteurLigneArbre(a.RatioPolice()));
    // Rounded to the nearest, halves to the even neighbour; exactly 16 at 1.
    const QList<QPair<double, int32_t>> cas = {{1.0, 16}, {1.25, 20}, {1.1, 18}, {1.03125, 16}, {1.09375, 18}, {0.75, 12}};
    // The halves are the cases that matter: 1.03125 x 16 = 16.5 goes down to 16, while 1.09375 x
    // 16 = 17.5 goes up to 18. Plain rounding of halves upwards would give 17 for the first.
    for (const auto& [ratio, hauteur] : cas) EXPECT_EQ(TVWTreeviewListe::HauteurLigneArbre(ratio), hauteur) << ratio;
}

TEST(TreeviewListe, LectureDesNoeuds)
{
    TArbreEssai t;
    TVWTreeviewListe& a = t.A;
    const uint32_t ens = t.Ajouter(0, QStringLiteral("Enseignement"));
    const uint32_t sci = t.Ajouter(ens, QStringLiteral("Sciences"));
    const uint32_t lettres = t.Ajouter(ens, QStringLiteral("Lettres"));
    const uint32_t phy = t.Ajouter(sci, QStringLiteral("Physique"));
    EXPECT_EQ(a.GetNombreNoeuds(), 4);
    EXPECT_EQ(a.GetPremierNoeud(), ens);
    EXPECT_EQ(a.GetNumeroPere(phy), sci);
    EXPECT_EQ(a.GetNumeroPere(ens), 0u);
    EXPECT_EQ(a.GetNoeudSuivant(sci), lettres);
    EXPECT_EQ(a.GetNoeudPrecedent(lettres), sci);
    EXPECT_EQ(a.GetNoeudPrecedent(sci), 0u);
    EXPECT_EQ(a.GetNombreFils(ens), 2);
    // Enseignement is level 1, Sciences 2 and Physique 3. The depth counts collapsed branches too,
    // as nothing has been expanded here.
    EXPECT_EQ(a.GetNiveauMax(), 3);
    EXPECT_TRUE(a.EstAncetre(phy, ens));
    EXPECT_FALSE(a.EstAncetre(ens, phy));
    // Direct children only, whatever the name suggests: Physique, a child of Sciences, is not in
    // the list.
    EXPECT_EQ(a.GetNoeudsDescendants(ens), (QList<uint32_t>{sci, lettres}));

    // An unknown number: an exception from GetNoeud, False from LireNoeud, 0 elsewhere.
    TypeTreeNode n;
    EXPECT_FALSE(a.LireNoeud(999, n));
    EXPECT_THROW(a.GetNoeud(999), EExceptionArticleInexistant);
    EXPECT_EQ(a.GetNumeroPere(999), 0u);
    EXPECT_EQ(a.GetNombreFils(999), 0);
    EXPECT_EQ(a.GetNoeudSuivant(999), 0u);
}

TEST(TreeviewListe, ArbreVideEtBoutonPlus)
{
    TArbreEssai t;
    TVWTreeviewListe& a = t.A;
    a.SetActiverCreation(true);
    EXPECT_EQ(a.GetNumeroNoeudSelectionne(), 0u);
    TScenario scenario;
    // Queued before the click, since the keys have to be played while OnBoutonPlusClick is
    // running: the scenario is expected to be finished as soon as that call returns.
    scenario.Puis([] {
        QTest::keyClicks(Editeur(), QStringLiteral("Premier"));
        QTest::keyClick(Editeur(), Qt::Key_Return);
    }, &EditeurArbreOuvert);
    a.OnBoutonPlusClick(&a);
    EXPECT_TRUE(scenario.Fini());
    // An ASSERT, because the next line reads the first node and GetNoeud throws for a number it
    // does not know.
    ASSERT_EQ(a.GetNombreNoeuds(), 1);
    EXPECT_EQ(a.GetNoeud(a.GetPremierNoeud()).Caption, QStringLiteral("Premier"));
    // The created node becomes the selected one, which the second half of the test needs: the
    // pad's plus key takes it as the parent.
    EXPECT_EQ(t.Selection(), QStringList{QStringLiteral("Premier")});

    // The pad's plus key creates under the selected node; an edit left by Escape takes the new
    // node away again.
    TScenario abandon;
    abandon.Puis([] { QTest::keyClick(Editeur(), Qt::Key_Escape); }, &EditeurArbreOuvert);
    QTest::keyClick(&t.G(), Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_TRUE(abandon.Fini());
    EXPECT_EQ(a.GetNombreNoeuds(), 1);
    // The total alone would not tell where a leftover node sits; this also shows that the parent
    // has no child left from the abandoned creation.
    EXPECT_EQ(a.GetNombreFils(a.GetPremierNoeud()), 0);
}

TEST(TreeviewListe, CocheDemandeeAuClicEtALEspace)
{
    TArbreEssai t;
    TVWTreeviewListe& a = t.A;
    const uint32_t n = t.Ajouter(0, QStringLiteral("Salles"), TypeNodeCheck::ncCheck);
    t.Ajouter(0, QStringLiteral("Cours"));
    int32_t questions = 0;
    bool accepter = false;
    // The answer goes back through the last parameter. The lambda captures accepter by reference,
    // so the test can change the host's mind later without installing another handler.
    a.OnNodeChecking = [&](TObject*, uint32_t N, const TypeTreeNode&, bool& A) {
        EXPECT_EQ(N, n);
        ++questions;
        A = accepter;
    };
    const int32_t x0 = t.DebutContenu(n);
    // Three pixels past the start of the content falls on the check mark, not on the caption.
    QTest::mouseClick(&t.G(), Qt::LeftButton, {}, t.Point(n, x0 + 3));
    EXPECT_EQ(questions, 1);
    EXPECT_FALSE(a.GetNoeud(n).Checked);

    // Space asks the same question: a refusing host keeps the mark.
    a.SelectionnerNoeud(n);
    QTest::keyClick(&t.G(), Qt::Key_Space);
    EXPECT_EQ(questions, 2);
    EXPECT_FALSE(a.GetNoeud(n).Checked);
    // From here the host agrees, so the mark follows the action: Space sets it, then the click
    // clears it. Clearing asks the question as well, hence the fourth one.
    accepter = true;
    QTest::keyClick(&t.G(), Qt::Key_Space);
    EXPECT_EQ(questions, 3);
    EXPECT_TRUE(a.GetNoeud(n).Checked);
    QTest::mouseClick(&t.G(), Qt::LeftButton, {}, t.Point(n, x0 + 3));
    EXPECT_EQ(questions, 4);
    EXPECT_FALSE(a.GetNoeud(n).Checked);
}

TEST(TreeviewListe, LeDernierRadioCocheLeReste)
{
    TArbreEssai t;
    TVWTreeviewListe& a = t.A;
    const uint32_t p = t.Ajouter(0, QStringLiteral("Base"));
    const uint32_t r1 = t.Ajouter(p, QStringLiteral("Production"), TypeNodeCheck::ncRadio, true);
    const uint32_t r2 = t.Ajouter(p, QStringLiteral("Essai"), TypeNodeCheck::ncRadio);
    // Toggling the radio that is already checked leaves it checked, so the group does not end up
    // with no choice.
    a.InverserCoche(r1);
    EXPECT_TRUE(a.GetNoeud(r1).Checked);
    EXPECT_FALSE(a.GetNoeud(r2).Checked);
    // Checking another radio moves the mark: r1 is cleared by the same call, without a toggle of
    // its own.
    a.InverserCoche(r2);
    EXPECT_FALSE(a.GetNoeud(r1).Checked);
    EXPECT_TRUE(a.GetNoeud(r2).Checked);
}

TEST(TreeviewListe, SelectionDePlusieursNoeudsEtLotDeChangements)
{
    TArbreEssai t;
    TVWTreeviewListe& a = t.A;
    a.SetActiverMultiSelection(true);
    const uint32_t p = t.Ajouter(0, QStringLiteral("P"));
    const uint32_t f1 = t.Ajouter(p, QStringLiteral("F1"));
    const uint32_t f2 = t.Ajouter(p, QStringLiteral("F2"));
    const uint32_t q = t.Ajouter(0, QStringLiteral("Q"));
    // Revealing the children expands their parent.
    a.SelectionnerNoeuds({f1, f2, q});
    EXPECT_EQ(a.GetNombreLignesSelectionnees(), 3);
    EXPECT_EQ(t.Selection(), (QStringList{QStringLiteral("F1"), QStringLiteral("F2"), QStringLiteral("Q")}));

    // A batch selects the saved nodes again; a node no longer shown is skipped.
    EXPECT_TRUE(a.BeginUpdate());
    // The call that opens the batch returns True, a nested one False. The nested call needs no
    // EndUpdate of its own: the single one below closes the batch.
    EXPECT_FALSE(a.BeginUpdate());
    // Collapsing P inside the batch hides F1 and F2, so of the three saved nodes Q alone can be
    // selected again at the end.
    a.Arbre()->Replier(p, false);
    a.AjouterNoeudFils(0, NoeudEssaiArbre(QStringLiteral("R")));
    a.EndUpdate();
    EXPECT_EQ(a.GetNombreNoeuds(), 5);
    EXPECT_EQ(t.Selection(), QStringList{QStringLiteral("Q")});
}

TEST(TreeviewListe, DeploiementRefuseEtNoeudMontre)
{
    TArbreEssai t;
    TVWTreeviewListe& a = t.A;
    const uint32_t p = t.Ajouter(0, QStringLiteral("P"));
    const uint32_t f = t.Ajouter(p, QStringLiteral("F"));
    const uint32_t g = t.Ajouter(f, QStringLiteral("G"));
    QList<uint32_t> questions;
    // Agrees for every node but P, so the refusal comes from the topmost ancestor after F has been
    // accepted.
    a.OnNodeExpanding = [&](TObject*, uint32_t N, const TypeTreeNode&, bool& A) {
        questions << N;
        A = N != p;
    };
    a.MontrerNoeud(g);
    EXPECT_FALSE(a.GetNoeud(p).EstDeploye);
    // G stays hidden behind the collapsed P and has no position, so there is no row to select
    // either.
    EXPECT_EQ(t.Ligne(g), 0);
    EXPECT_EQ(a.GetNombreLignesSelectionnees(), 0);
    // The ancestors are asked from the nearest one up: F first, then P.
    EXPECT_EQ(questions, (QList<uint32_t>{f, p}));

    // An expanded node is left so without a question, and the walk goes on into its children.
    questions.clear();
    // This handler leaves the answer untouched, which lets the expansion go ahead.
    a.OnNodeExpanding = [&](TObject*, uint32_t N, const TypeTreeNode&, bool&) { questions << N; };
    // Refuses and records any collapse, so an unwanted collapse during the walk would show up in
    // questions.
    a.OnNodeCollapsing = [&](TObject*, uint32_t N, const TypeTreeNode&, bool& A) {
        questions << N;
        A = false;
    };
    a.DeployerNoeud(p, true);
    // F was already expanded by the earlier MontrerNoeud, in spite of P's refusal, so P is the one
    // node asked about.
    EXPECT_EQ(questions, (QList<uint32_t>{p}));
    EXPECT_TRUE(a.GetNoeud(f).EstDeploye);
    // P, F and G now take positions 1, 2 and 3.
    EXPECT_EQ(t.Ligne(g), 3);
}

// A chain of nested nodes as deep as it is long: expanding it whole walks it without
// recursing, and showing its deepest node expands the ancestors with one refresh.
TEST(TreeviewListe, ChaineProfonde)
{
    constexpr int32_t N = 10000;
    TVWTreeviewListe a;
    // Empties the tree, then makes each new node the parent of the next. The batch is closed only
    // if this call opened it, and the returned numbers replace those of the previous chain, which
    // Vider made stale.
    const auto construire = [&](int32_t ANombre) {
        a.Vider();
        const bool ouvert = a.BeginUpdate();
        std::vector<uint32_t> r;
        uint32_t pere = 0;
        for (int32_t i = 0; i < ANombre; ++i) r.push_back(pere = a.AjouterNoeudFils(pere, NoeudEssaiArbre(QString::number(i))));
        if (ouvert) a.EndUpdate();
        return r;
    };
    std::vector<uint32_t> chaine = construire(N);
    a.DeployerNoeud(chaine.front(), true);
    // Index N - 2 is the last node that has a child. The deepest one, at N - 1, has nothing to
    // expand and stands at position N.
    EXPECT_TRUE(a.GetNoeud(chaine[N - 2]).EstDeploye);
    EXPECT_EQ(a.Arbre()->NumeroEnPosition(chaine.back()), N);

    chaine = construire(3000);
    const auto debut = std::chrono::steady_clock::now();
    a.MontrerNoeud(chaine.back());
    // A generous bound that still tells the two costs apart: one refresh per ancestor would make
    // the work grow with the square of the depth. The steady clock is not moved by changes of the
    // system time.
    EXPECT_LT(std::chrono::steady_clock::now() - debut, std::chrono::seconds(2));
    EXPECT_EQ(a.Arbre()->NumeroEnPosition(chaine.back()), 3000);
    EXPECT_EQ(a.Arbre()->NumeroEnPosition(chaine[1500]), 1501);
    // Showing a node also selects it once its ancestors are expanded.
    EXPECT_EQ(a.GetNumeroNoeudSelectionne(), chaine.back());
}

// Nodes added one by one outside a batch: laid out once, before the next paint, and read right
// after their insertion as if each had been laid out at once.
TEST(TreeviewListe, InsertionsHorsLotLuesAussitotEtPeintes)
{
    TArbreEssai t;
    // The nodes are added already expanded, so their children get a row without a separate
    // expansion. AGenre tells where the node goes among its siblings; 2 is used below for the one
    // placed first.
    const auto ajouter = [&t](uint32_t APere, const QString& ACaption, int32_t AGenre = 3) {
        TypeTreeNode n = NoeudEssaiArbre(ACaption);
        n.EstDeploye = true;
        return t.A.AjouterNoeud(APere, AGenre, n);
    };
    const uint32_t ens = ajouter(0, QStringLiteral("Enseignement"));
    const uint32_t sci = ajouter(ens, QStringLiteral("Sciences"));
    const uint32_t phy = ajouter(sci, QStringLiteral("Physique"));
    // Read with no return to the event loop, so the pending layout has to be done by the reading
    // itself.
    EXPECT_EQ(t.Ligne(phy), 3);
    t.A.SelectionnerNoeud(phy);
    EXPECT_EQ(t.Selection(), QStringList{QStringLiteral("Physique")});
    EXPECT_EQ(t.G().RowCount(), 3);
    // A node put first moves the others down; the selection keeps its row, as it always has.
    const uint32_t lettres = ajouter(ens, QStringLiteral("Lettres"), 2);
    // The rows are now Enseignement, Lettres, Sciences, Physique. Row 3 was selected and held
    // Physique; it now holds Sciences.
    EXPECT_EQ(t.A.GetNumeroNoeudSelectionne(), sci);
    EXPECT_EQ(t.A.GetInfoNoeudLigne(t.RangGrille(lettres)).Numero, lettres);
    EXPECT_EQ(t.A.GetNiveauMax(), 3);

    // Left to the event loop, or to the paint, the rows come to the grid.
    ajouter(0, QStringLiteral("Vie scolaire"));
    QCoreApplication::processEvents();
    EXPECT_EQ(t.G().RowCount(), 5);
    const uint32_t dernier = ajouter(0, QStringLiteral("Administration"));
    QImage image(t.A.size(), QImage::Format_ARGB32_Premultiplied);
    // No event is processed between the insertion and this call, so the sixth row can come only
    // from the painting.
    t.A.render(&image);
    EXPECT_EQ(t.G().RowCount(), 6);
    EXPECT_EQ(t.A.GetInfoNoeudLigne(t.RangGrille(dernier)).Node.Caption, QStringLiteral("Administration"));

    // Thousands of nodes one by one cost what a batch costs, not one layout of the tree each.
    TVWTreeviewListe a;
    const auto debut = std::chrono::steady_clock::now();
    uint32_t pere = 0;
    for (int32_t i = 0; i < 6000; ++i) {
        // Every tenth node is a root and the nine after it are its children: 6000 nodes give 600
        // roots, and the 5400 others stay hidden in collapsed parents.
        const uint32_t n = a.AjouterNoeudFils(i % 10 == 0 ? 0 : pere, NoeudEssaiArbre(QString::number(i)));
        if (i % 10 == 0) pere = n;
    }
    EXPECT_LT(std::chrono::steady_clock::now() - debut, std::chrono::seconds(2));
    EXPECT_EQ(a.Arbre()->NombreLignes(), 600) << "the children of collapsed nodes are hidden";
}

TEST(TreeviewListe, GlisserDansUnDescendantOuDansSonPere)
{
    TArbreEssai t;
    TVWTreeviewListe& a = t.A;
    a.SetActiverDragDrop(true);
    const uint32_t p = t.Ajouter(0, QStringLiteral("P"));
    TypeTreeNode dedans = NoeudEssaiArbre(QStringLiteral("F"));
    const uint32_t f = a.AjouterNoeudFils(p, dedans);
    const uint32_t g = t.Ajouter(f, QStringLiteral("G"));
    const uint32_t q = t.Ajouter(0, QStringLiteral("Q"));
    a.DeployerNoeud(p, true);
    TypeTreeNode np = a.GetNoeud(p);
    // A node's settings are changed on a copy that is handed back through ModifierNoeud; the copy
    // alone has no effect on the tree.
    np.ActionDrop = TypeActionDrop{TypeActionDropElement::adDropIn};
    a.ModifierNoeud(p, std::move(np));

    TDragControlVelloria d(&t.G(), TDragAction::dlaAucun);
    // Acceptance and hint are cleared before the call, so what is read afterwards comes from this
    // move and not from the one before.
    const auto infos = [&](uint32_t AO, uint32_t AD) {
        d.SetAcceptDrag(false);
        d.Hint.clear();
        a.DragInfos(&d, TDragState::dsDragMove, {0, t.RangGrille(AO)}, {0, t.RangGrille(AD)});
    };
    // P into G would put a node inside its own descendant and cut the branch off from the root.
    infos(p, g);
    EXPECT_FALSE(d.AcceptDrag());
    EXPECT_EQ(d.Hint, QStringLiteral("Cette action n'est pas possible"));
    // F already has P as its parent, so dropping it there would change nothing and is refused with
    // the same hint.
    infos(f, p);
    EXPECT_FALSE(d.AcceptDrag());
    EXPECT_EQ(d.Hint, QStringLiteral("Cette action n'est pas possible"));
    infos(q, p);
    EXPECT_TRUE(d.AcceptDrag());
    EXPECT_EQ(d.LookDragAction(), TDragAction::dlaInsererDedans);
    EXPECT_TRUE(d.Hint.isEmpty());

    // The drop moves Q into P, which takes it as its last child.
    a.DropInfos(&d, TDropTargetInfo::dtiExchangePos, {0, t.RangGrille(q)}, {0, t.RangGrille(p)});
    EXPECT_EQ(a.GetNumeroPere(q), p);
    EXPECT_EQ(a.GetNoeudsDescendants(p), (QList<uint32_t>{f, q}));
    EXPECT_EQ(t.Selection(), QStringList{QStringLiteral("Q")});
}

TEST(TreeviewListe, GlisserSurUnNoeudDansEtAPosition)
{
    TArbreEssai t;
    TVWTreeviewListe& a = t.A;
    const uint32_t haut = t.Ajouter(0, QStringLiteral("Haut"));
    const uint32_t cible = t.Ajouter(0, QStringLiteral("Cible"));
    const uint32_t bas = t.Ajouter(0, QStringLiteral("Bas"));
    TypeTreeNode c = a.GetNoeud(cible);
    // Both actions are allowed on the target, so the half of the row under the pointer has to
    // choose between them.
    c.ActionDrop = TypeActionDrop{TypeActionDropElement::adDropIn, TypeActionDropElement::adMovePos};
    a.ModifierNoeud(cible, std::move(c));
    TDragControlVelloria d(&t.G(), TDragAction::dlaAucun);
    const TRect r = t.G().CellRect(0, t.RangGrille(cible), false);
    struct TCas
    {
        uint32_t Origine;
        int32_t  Y;
        TDragAction Action;
        TDragControlVelloria::TDropLinePosition Ligne;
    };
    using P = TDragControlVelloria::TDropLinePosition;
    // Moving down: the upper half means into, the lower half after; moving up, the reverse.
    const QList<TCas> cas = {
        {haut, r.Top + 2, TDragAction::dlaInsererDedans, P::dlpInside},
        {haut, r.Bottom - 2, TDragAction::dlaChangerPosition, P::dlpBottom},
        {bas, r.Bottom - 2, TDragAction::dlaInsererDedans, P::dlpInside},
        {bas, r.Top + 2, TDragAction::dlaChangerPosition, P::dlpTop},
    };
    for (const TCas& k : cas) {
        // The pointer is given in screen coordinates, as in a real drag. For a target row from 16
        // to 32, Haut at y = 18 means into and at y = 30 means after.
        d.DragPos = t.G().mapToGlobal(QPoint(20, k.Y));
        d.SetAcceptDrag(false);
        // Cleared for each case, so the check at the end proves that this very call set it again.
        t.G().FForcerRetourDrag = false;
        a.DragInfos(&d, TDragState::dsDragMove, {0, t.RangGrille(k.Origine)}, {0, t.RangGrille(cible)});
        EXPECT_TRUE(d.AcceptDrag());
        EXPECT_EQ(d.LookDragAction(), k.Action) << k.Y;
        EXPECT_EQ(d.OverlayLine, k.Ligne) << k.Y;
        EXPECT_TRUE(t.G().FForcerRetourDrag);
    }
}

TEST(TreeviewListe, DocumentHtmlDUnSeulProprietaire)
{
    TArbreEssai t;
    TVWTreeviewListe& a = t.A;
    const uint32_t n = a.AjouterNoeudFils(0, TypeTreeNode::DefaultHtmlTreeNode(QStringLiteral("<b>Un</b>"), nullptr));
    const uint32_t m = t.Ajouter(0, QStringLiteral("Deux"));

    // A new document: the node takes it, the caller's record no longer holds it, the old one goes.
    TypeTreeNode r = a.GetNoeud(n);
    // The copy's pointer still designates the node's current document, which the node owns.
    // Overwriting it here therefore loses nothing.
    r.HtmlDocument = new THtmlDocument();
    r.HtmlDocument->SetHTMLString(QStringLiteral("<i>Autre</i>"));
    // Kept apart because ModifierNoeud empties the field of the record it is given.
    THtmlDocument* nouveau = r.HtmlDocument;
    a.ModifierNoeud(n, std::move(r));
    EXPECT_EQ(r.HtmlDocument, nullptr);
    EXPECT_EQ(a.GetNoeud(n).HtmlDocument, nouveau);

    // The node's own document given back: kept.
    TypeTreeNode meme = a.GetNoeud(n);
    meme.Caption = QStringLiteral("x");
    a.ModifierNoeud(n, std::move(meme));
    EXPECT_EQ(a.GetNoeud(n).HtmlDocument, nouveau);

    // No document: the node's goes (the sanitizer reports a leak otherwise).
    TypeTreeNode sans = a.GetNoeud(n);
    sans.HtmlDocument = nullptr;
    a.ModifierNoeud(n, std::move(sans));
    EXPECT_EQ(a.GetNoeud(n).HtmlDocument, nullptr);

    // An unknown number leaves the document with its caller.
    TypeTreeNode perdu = a.GetNoeud(m);
    perdu.HtmlDocument = new THtmlDocument();
    a.ModifierNoeud(999, std::move(perdu));
    // Checked before the delete: the change did not take place, so the caller still owns the
    // document and has to release it.
    ASSERT_NE(perdu.HtmlDocument, nullptr);
    delete perdu.HtmlDocument;

    // A changed check goes through the check rules with the constraints context.
    QList<TypeCheckContext> contextes;
    a.OnNodeChecked = [&](TObject*, uint32_t, const TypeTreeNode&, TypeCheckContext C) { contextes << C; };
    TypeTreeNode coche = a.GetNoeud(m);
    coche.CheckType = TypeNodeCheck::ncCheck;
    coche.Checked = true;
    a.ModifierNoeud(m, std::move(coche));
    EXPECT_TRUE(a.GetNoeud(m).Checked);
    // One notification for one change, and the context tells it apart from a check made by the
    // user.
    EXPECT_EQ(contextes, QList<TypeCheckContext>{TypeCheckContext::ccConstraints});
}

TEST(TreeviewListe, FlechesDeplacentParmiLesFreres)
{
    TArbreEssai t;
    TVWTreeviewListe& a = t.A;
    a.SetAvecBouton(TypeBoutonInterne::bFlecheHaut, true);
    a.SetAvecBouton(TypeBoutonInterne::bFlecheBas, true);
    const uint32_t x = t.Ajouter(0, QStringLiteral("X"));
    const uint32_t y = t.Ajouter(0, QStringLiteral("Y"));
    a.SelectionnerNoeud(x);
    // Both start with the opposite of the expected result, so the call has to write them. X is
    // first among its siblings: it can go down but not up.
    bool bas = false, hautEnabled = true;
    EXPECT_TRUE(a.DoUpdateEtatBoutonsFleches(bas, hautEnabled));
    EXPECT_TRUE(bas);
    EXPECT_FALSE(hautEnabled);
    QList<QPair<uint32_t, uint32_t>> demandes;
    a.OnNodeUpDown = [&](QObject*, const TypeNodeInfo& O, const TypeNodeInfo& D, bool&) { demandes.append({O.Numero, D.Numero}); };
    // The argument 1 moves the selected node down by one sibling. The event gets the moved node
    // first, then the sibling whose place it takes.
    a.BoutonFlecheClick(1);
    EXPECT_EQ(demandes, (QList<QPair<uint32_t, uint32_t>>{{x, y}}));
    EXPECT_EQ(a.Arbre()->GetRacine().NumerosFils, (QList<uint32_t>{y, x}));
    // The selection follows the moved node to its new row, unlike an insertion, after which it
    // keeps its row.
    EXPECT_EQ(t.Selection(), QStringList{QStringLiteral("X")});
}
