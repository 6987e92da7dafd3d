/*
 * These tests drive the tree list through its public calls and compare what it shows with rows
 * written out by hand or computed by a small model. Node numbers returned by the insertions serve
 * as handles; 0 means the root when given as a parent and failure when returned. Most checks go
 * through Affiches, whose reads trigger the layout that insertions left waiting, so a test calls
 * Rafraichir itself only to study one refresh. Two small hooks stand between the tree and its
 * records, one refusing a write and one recording writes. The last test loads pseudo-random trees
 * and checks them against the model's own pre-order walk.
 */
#include "CommunProduits/Affichage/sourceslignes/TableAffTreeList.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

using TArbre = std::unique_ptr<TTableAffTreeList, FreeObjectDeleter>;

// The deleter releases the tree with FreeObject at the end of the scope, so a hook still attached
// at that point goes with the table.
TArbre NouvelArbre() { return TArbre(NewObject<TTableAffTreeList>()); }

// Appends as last child (genre 3). ADeploye defaults to true so that descendants added later show
// without a Deplier. The result is 0 if the tree refuses the node.
uint32_t Ajouter(TTableAffTreeList& T, uint32_t APere, const QString& ACaption, bool ADeploye = true)
{
    TypeTreeNode n = TypeTreeNode::DefaultTreeNode(ACaption, nullptr);
    n.EstDeploye = ADeploye;
    return T.AjouterNoeud(APere, 3, n);
}

// Captions of the visible nodes in display order, each prefixed by its depth.
QStringList Affiches(TTableAffTreeList& T)
{
    QStringList r;
    // Positions start at 1 and run over the shown rows, not over the stored nodes: five nodes
    // under a collapsed A and a plain D give two turns.
    for (int32_t p = 1; p <= T.NombreLignes(); ++p) {
        TypeTreeNode n;
        T.LireNoeud(T.PositionEnNumero(p), n);
        r.append(QStringLiteral("%1%2").arg(n.Level).arg(n.Caption));
    }
    return r;
}

TEST(TableAffTreeList, OrdreAffichePreordreEtProfondeurs)
{
    TArbre t = NouvelArbre();
    const uint32_t a = Ajouter(*t, 0, QStringLiteral("A"));
    const uint32_t b = Ajouter(*t, a, QStringLiteral("B"));
    Ajouter(*t, b, QStringLiteral("C"));
    Ajouter(*t, 0, QStringLiteral("D"));
    TypeTreeNode premier = TypeTreeNode::DefaultTreeNode(QStringLiteral("Z"), nullptr);
    // Genre 2 puts Z ahead of B although it is created last, so creation order and displayed order
    // differ from here on.
    t->AjouterNoeud(a, 2, premier);
    EXPECT_EQ(Affiches(*t), QStringList({"1A", "2Z", "2B", "3C", "1D"}));
    EXPECT_EQ(t->AjouterNoeud(a, 1, premier), 0u) << "a genre that links nothing stores nothing";
    EXPECT_EQ(t->AjouterNoeud(99, 3, premier), 0u) << "an absent parent";
    // Five nodes were accepted; the count shows that the two refused insertions left no record
    // behind.
    EXPECT_EQ(t->NombreNoeuds(), 5);
    // The value is one more than the node's Level: the root at level 0 gives 1, and B at level 2
    // gives 3.
    EXPECT_EQ(t->Profondeur(0), 1);
    EXPECT_EQ(t->Profondeur(b), 3);
    // The index counts from 0 among the siblings: Z is 0 and B is 1.
    EXPECT_EQ(t->IndexDansParent(b), 1);
    EXPECT_EQ(t->IndexDansParent(a), -1) << "top-level";
    EXPECT_TRUE(t->DernieresBranches().isEmpty()) << "D, the last top-level node, has no children";

    t->Replier(a, false);
    EXPECT_EQ(Affiches(*t), QStringList({"1A", "1D"}));
    // Ranks of shown rows start at 1, which leaves 0 free to say that a node has no row.
    EXPECT_EQ(t->NumeroEnPosition(b), 0) << "hidden";
    // The literal counts on a new tree numbering nodes from 1 in creation order, which makes 3 C's
    // number. A has to be expanded again for C to show; B never was collapsed.
    t->RendreVisible(3);
    EXPECT_EQ(Affiches(*t), QStringList({"1A", "2Z", "2B", "3C", "1D"}));

    TypeTreeNode f = TypeTreeNode::DefaultTreeNode(QStringLiteral("Y"), nullptr);
    // Genre 0 takes B as a sibling, not as a parent: Y lands in A's list just before B, at level
    // 2.
    EXPECT_NE(t->InsererNoeud(b, 0, f), 0u);
    EXPECT_EQ(Affiches(*t), QStringList({"1A", "2Z", "2Y", "2B", "3C", "1D"}));
    // Outside genres 0 to 3 there is no place to insert at, so the result is 0.
    EXPECT_EQ(t->InsererNoeud(b, 7, f), 0u);
}

// Nodes added one by one outside a bracket leave the layout for later: whatever reads it first,
// straight after the insertions, sees it done, and it is done once.
TEST(TableAffTreeList, LectureJusteApresDesInsertionsHorsCrochet)
{
    struct TScene
    {
        TArbre t = NouvelArbre();
        uint32_t a = 0, b = 0, c = 0, d = 0, e = 0, z = 0;
        int32_t rafraichissements = 0, differes = 0;
        TScene()
        {
            // The lambdas hold the scene's address, so it must stay where it was built: each case
            // makes it in place and passes it by reference. They are set before the first
            // insertion so that the counters miss nothing.
            t->SurRafraichir = [this] { ++rafraichissements; };
            t->SurRafraichissementDiffere = [this] { ++differes; };
            a = Ajouter(*t, 0, QStringLiteral("A"));
            b = Ajouter(*t, a, QStringLiteral("B"));
            c = Ajouter(*t, b, QStringLiteral("C"));
            d = Ajouter(*t, 0, QStringLiteral("D"));
            e = Ajouter(*t, d, QStringLiteral("E"));
            // Z is the sixth node created but the second row. A reader that returned creation
            // order instead of the finished layout would therefore fail on the ranks below.
            z = t->AjouterNoeud(a, 2, TypeTreeNode::DefaultTreeNode(QStringLiteral("Z"), nullptr));
        }
        TypeTreeNode Lu(uint32_t N)
        {
            TypeTreeNode n;
            t->LireNoeud(N, n);
            return n;
        }
    };
    // Shown: A, Z, B, C, D, E.
    struct Cas
    {
        const char* nom;
        // Has to call the reader under test before any other getter, since the first read does the
        // pending layout and would hide a reader that forgets to.
        std::function<bool(TScene&)> lire;
    };
    const Cas cas[] = {
        {"rang d'un numéro", [](TScene& s) { return s.t->NumeroEnPosition(s.z) == 2 && s.t->NumeroEnPosition(s.e) == 6; }},
        {"numéro d'un rang", [](TScene& s) { return s.t->PositionEnNumero(3) == s.b; }},
        {"nombre de lignes", [](TScene& s) { return s.t->NombreLignes() == 6; }},
        {"noeud lu", [](TScene& s) {
             const TypeTreeNode n = s.Lu(s.c);
             // C is the fourth row after A, Z and B, at depth 3, and visible because both A and B
             // are expanded.
             return n.ChampTri == 4 && n.Level == 3 && n.Visible;
         }},
        {"noeud entier", [](TScene& s) { return s.t->GetArticle(s.e).ChampTri == 6; }},
        {"index d'affichage de la liste",
         [](TScene& s) { return s.t->Interfaceur()->GetIndexTri()->NumeroAPosition(2) == s.z; }},
        {"dernières branches", [](TScene& s) { return s.t->DernieresBranches() == QList<uint32_t>{s.d}; }},
        {"profondeur maximale", [](TScene& s) { return s.t->ProfondeurMax() == 3; }},
        {"dernier noeud", [](TScene& s) { return s.t->DernierNoeud() == s.e; }},
        {"visibilité", [](TScene& s) { return s.t->CalculerVisibilite(s.c); }},
        {"repli puis dépli", [](TScene& s) {
             s.t->Replier(s.a, false);
             // With A collapsed, the rows left are A, D and E, and C loses its rank; expanding A
             // gives C back rank 4.
             const bool replie = s.t->NombreLignes() == 3 && s.t->NumeroEnPosition(s.c) == 0;
             s.t->Deplier(s.a, false);
             return replie && s.t->NumeroEnPosition(s.c) == 4;
         }},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        // A new scene for each case: once one reader has done the layout, the tree has nothing
        // pending to test the next one with.
        TScene s;
        EXPECT_EQ(s.rafraichissements, 0) << "nothing laid out by the insertions";
        // Six insertions give a single notice: the owner hears that work is waiting, not how many
        // nodes caused it.
        EXPECT_EQ(s.differes, 1) << "the owner told once";
        EXPECT_TRUE(k.lire(s));
        // At least one rather than exactly one, because the case that collapses and expands A
        // raises further refresh events of its own.
        EXPECT_GE(s.rafraichissements, 1);
        const int32_t apres = s.rafraichissements;
        // E closes the list, so its rank equals the row count, 6 for both. Neither read may start
        // another refresh.
        EXPECT_EQ(s.t->NumeroEnPosition(s.e), s.t->NombreLignes());
        EXPECT_EQ(s.rafraichissements, apres) << "laid out once";
        EXPECT_EQ(Affiches(*s.t), QStringList({"1A", "2Z", "2B", "3C", "1D", "2E"}));
    }

    // A check rule waits with the layout, and a reader sees it applied.
    TArbre t = NouvelArbre();
    const uint32_t p = Ajouter(*t, 0, QStringLiteral("P"));
    QList<uint32_t> radios;
    for (int32_t i = 0; i < 3; ++i) {
        TypeTreeNode n = TypeTreeNode::DefaultTreeNode(QStringLiteral("R%1").arg(i), nullptr);
        n.CheckType = TypeNodeCheck::ncRadio;
        // All three radios arrive checked, a state the radio rule forbids; it can exist for a
        // while because the rule waits with the layout.
        n.Checked = true;
        radios.append(t->AjouterNoeud(p, 3, n));
    }
    int32_t coches = 0;
    for (uint32_t r : radios) {
        TypeTreeNode n;
        t->LireNoeud(r, n);
        coches += n.Checked;
    }
    EXPECT_EQ(coches, 1) << "one checked radio among its siblings";
}

TEST(TableAffTreeList, NoeudAvecFilsNonCharges)
{
    TArbre t = NouvelArbre();
    TypeTreeNode n = TypeTreeNode::DefaultTreeNode(QStringLiteral("A"), nullptr);
    // Declares children that the tree does not hold yet; they are to be supplied when the node is
    // expanded.
    n.HasChildren = true;
    const uint32_t a = t->AjouterNoeud(0, 3, n);
    IInterfaceurListe* i = t->Interfaceur();
    // The single 0 is a placeholder, not a node number. It keeps the list non-empty, which is what
    // AFilsDeNumero tests to say that the node can be expanded. Code walking this list must not
    // read 0 as a child.
    EXPECT_EQ(i->GetListeFils(a, true, false), QList<uint32_t>({0}));
    EXPECT_TRUE(i->AFilsDeNumero(a));
    bool flag = false;
    QList<uint32_t> l;
    int32_t questions = 0;
    t->SurDemandeDeploiement = [&](TObject*, uint32_t, const TypeTreeNode&, bool&) { ++questions; };
    // The handler left the acceptance alone and added nothing, so there is no child to show and
    // the expansion fails even though HasChildren is set.
    EXPECT_FALSE(i->Deployer(a, true, flag, l)) << "the question loaded nothing";
    EXPECT_EQ(questions, 1);
    t->SurDemandeDeploiement = [&](TObject*, uint32_t N, const TypeTreeNode&, bool&) {
        // The child is inserted while Deployer is still running, so Deployer has to look at the
        // child list after the question returns; a copy taken before would still be empty.
        Ajouter(*t, N, QStringLiteral("charge"));
    };
    EXPECT_TRUE(i->Deployer(a, true, flag, l));
    EXPECT_EQ(Affiches(*t), QStringList({"1A", "2charge"}));
    TypeInfoCumul info;
    ASSERT_TRUE(i->GetInfosCumul(a, info));
    EXPECT_TRUE(info.FEstDeploye);
    EXPECT_EQ(info.DessinCumul, TypeDessinCumul::dcLigneCustom);
    EXPECT_FALSE(info.AvecCouleurs);
}

TEST(TableAffTreeList, SuppressionDuSeulFilsReplieLeParent)
{
    for (const bool accepte : {true, false}) {
        TArbre t = NouvelArbre();
        const uint32_t a = Ajouter(*t, 0, QStringLiteral("A"));
        const uint32_t b = Ajouter(*t, a, QStringLiteral("B"));
        Ajouter(*t, b, QStringLiteral("C"));
        // Answers whether A, left without children, is to be collapsed.
        t->SurDemandeRepliSansFils = [accepte](TObject*, uint32_t, const TypeTreeNode&, bool& A) { A = accepte; };
        QList<uint32_t> demandes;
        // The acceptance flag is left as received and the deletion goes through: a handler has to
        // set it to false to refuse.
        t->SurDemandeSuppression = [&](TObject*, const QList<uint32_t>& N, bool&) { demandes = N; };
        // Naming B is enough: C goes with it, so the question lists two numbers and one node of
        // three remains.
        t->SupprimerNoeuds({b});
        EXPECT_EQ(demandes.size(), 2) << "the node and its descendants";
        TypeTreeNode n;
        ASSERT_TRUE(t->LireNoeud(a, n));
        EXPECT_TRUE(n.NumerosFils.isEmpty());
        // Accepting collapses A; refusing leaves it expanded with an empty child list.
        EXPECT_EQ(n.EstDeploye, !accepte);
        EXPECT_EQ(t->NombreNoeuds(), 1);
    }
    TArbre t = NouvelArbre();
    const uint32_t a = Ajouter(*t, 0, QStringLiteral("A"));
    t->SurDemandeSuppression = [](TObject*, const QList<uint32_t>&, bool& A) { A = false; };
    t->SupprimerNoeuds({a});
    EXPECT_EQ(t->NombreNoeuds(), 1) << "a refused deletion changes nothing";
}

TEST(TableAffTreeList, BoutonsRadioEtGroupesDeCoches)
{
    TArbre t = NouvelArbre();
    const uint32_t p = Ajouter(*t, 0, QStringLiteral("P"));
    QList<uint32_t> radios;
    for (int32_t i = 0; i < 3; ++i) {
        TypeTreeNode n = TypeTreeNode::DefaultTreeNode(QStringLiteral("R%1").arg(i), nullptr);
        n.CheckType = TypeNodeCheck::ncRadio;
        radios.append(t->AjouterNoeud(p, 3, n));
    }
    const auto coche = [&](uint32_t N) {
        TypeTreeNode n;
        t->LireNoeud(N, n);
        return n.Checked;
    };
    t->CocherNoeud(radios[1], true, TypeCheckContext::ccUserAction);
    // Unchecking a radio directly is refused while it is the checked one; the way to clear it is
    // to check a sibling, as the next call does.
    t->CocherNoeud(radios[1], false, TypeCheckContext::ccUserAction);
    EXPECT_TRUE(coche(radios[1])) << "the only checked radio stays checked";
    t->CocherNoeud(radios[2], true, TypeCheckContext::ccUserAction);
    EXPECT_FALSE(coche(radios[1]));
    EXPECT_TRUE(coche(radios[2]));

    QList<uint32_t> groupe;
    for (int32_t i = 0; i < 3; ++i) {
        TypeTreeNode n = TypeTreeNode::DefaultTreeNode(QStringLiteral("G%1").arg(i), nullptr);
        n.CheckType = TypeNodeCheck::ncCheck;
        // A non-zero GroupIndex shared by siblings makes them a check group, where at least one
        // member stays checked. The radios under the same parent follow their own rule.
        n.GroupIndex = 2;
        groupe.append(t->AjouterNoeud(p, 3, n));
    }
    // The read inside coche runs the pending refresh. It finds all three members unchecked and
    // checks the first.
    EXPECT_TRUE(coche(groupe[0])) << "the refresh applies the group's rule";
    int32_t evenements = 0;
    // Set after the read above, so that the events of that refresh are not counted.
    t->SurChangementCoche = [&](TObject*, uint32_t, const TypeTreeNode&, TypeCheckContext) { ++evenements; };
    t->CocherNoeud(groupe[2], true, TypeCheckContext::ccUserAction);
    t->CocherNoeud(groupe[0], false, TypeCheckContext::ccUserAction);
    EXPECT_FALSE(coche(groupe[0])) << "G2 is still checked";
    t->CocherNoeud(groupe[2], false, TypeCheckContext::ccUserAction);
    EXPECT_TRUE(coche(groupe[0])) << "the last checked member unchecked: the first is checked again";
    EXPECT_FALSE(coche(groupe[2]));
    // Checking G2 gives one event, unchecking G0 one more, and unchecking G2 two: its own and that
    // of G0 being checked again.
    EXPECT_EQ(evenements, 4);
}

TEST(TableAffTreeList, CocheDuParentSuitSesFils)
{
    TArbre t = NouvelArbre();
    TypeTreeNode pn = TypeTreeNode::DefaultTreeNode(QStringLiteral("P"), nullptr);
    pn.CheckType = TypeNodeCheck::ncCheck;
    // The two options are separate: the link makes checks travel between parent and children, the
    // cascade disables the children while the parent is unchecked.
    pn.CheckCtrls = TypeChildCheckCtrls{TypeChildCheckCtrl::ccCheckedLink, TypeChildCheckCtrl::ccDisableCascade};
    const uint32_t p = t->AjouterNoeud(0, 3, pn);
    TypeTreeNode fn = TypeTreeNode::DefaultTreeNode(QStringLiteral("F"), nullptr);
    fn.CheckType = TypeNodeCheck::ncCheck;
    const uint32_t f1 = t->AjouterNoeud(p, 3, fn);
    const uint32_t f2 = t->AjouterNoeud(p, 3, fn);
    TypeTreeNode n;
    t->LireNoeud(f1, n);
    EXPECT_FALSE(n.Enabled) << "under an unchecked parent that disables its children";
    t->CocherNoeud(p, true, TypeCheckContext::ccUserAction);
    t->LireNoeud(f2, n);
    EXPECT_TRUE(n.Checked && n.Enabled) << "linked children follow the user's check";
    // Upwards, the link unchecks the parent when its last checked child goes: F1 alone changes
    // nothing because F2 is still checked.
    t->CocherNoeud(f1, false, TypeCheckContext::ccUserAction);
    t->LireNoeud(p, n);
    EXPECT_TRUE(n.Checked) << "one child is still checked";
    t->CocherNoeud(f2, false, TypeCheckContext::ccUserAction);
    t->LireNoeud(p, n);
    EXPECT_FALSE(n.Checked);
}

TEST(TableAffTreeList, DeplacementsEtRenumerotation)
{
    TArbre t = NouvelArbre();
    const uint32_t a = Ajouter(*t, 0, QStringLiteral("A"));
    const uint32_t b = Ajouter(*t, a, QStringLiteral("B"));
    const uint32_t c = Ajouter(*t, b, QStringLiteral("C"));
    const uint32_t d = Ajouter(*t, 0, QStringLiteral("D"));
    // Onto itself or into its own subtree: refused, nothing changed.
    for (const TypeDropKind genre : {TypeDropKind::dkInside, TypeDropKind::dkUp, TypeDropKind::dkBottom}) {
        EXPECT_FALSE(t->DeplacerNoeud(a, c, genre));
        EXPECT_FALSE(t->DeplacerNoeud(a, a, genre));
    }
    EXPECT_FALSE(t->DeplacerNoeud(a, 99, TypeDropKind::dkInside));
    EXPECT_EQ(Affiches(*t), QStringList({"1A", "2B", "3C", "1D"}));

    // B takes its subtree along: C stays at level 3 under it, now below D.
    ASSERT_TRUE(t->DeplacerNoeud(b, d, TypeDropKind::dkInside));
    EXPECT_EQ(Affiches(*t), QStringList({"1A", "1D", "2B", "3C"}));
    // As a drop above, D becomes A's sibling and moves ahead of it with B and C.
    ASSERT_TRUE(t->DeplacerNoeud(d, a, TypeDropKind::dkUp));
    EXPECT_EQ(Affiches(*t), QStringList({"1D", "2B", "3C", "1A"}));
    // As a drop below, C leaves B's child list and joins the top level after A, so its level falls
    // from 3 to 1.
    ASSERT_TRUE(t->DeplacerNoeud(c, a, TypeDropKind::dkBottom));
    EXPECT_EQ(Affiches(*t), QStringList({"1D", "2B", "1A", "1C"}));
    TypeTreeNode n;
    t->LireNoeud(b, n);
    EXPECT_TRUE(n.NumerosFils.isEmpty());
    // Ranks consecutive from 1 in pre-order over all nodes.
    for (int32_t p = 1; p <= t->NombreNoeuds(); ++p) {
        // IndexTous covers all nodes, hidden ones included, so its positions must match ChampTri.
        // PositionEnNumero would skip nodes without a row.
        t->LireNoeud(t->IndexTous()->NumeroAPosition(p), n);
        EXPECT_EQ(n.ChampTri, p);
    }
    EXPECT_TRUE(t->DeplacerParmiFreres(c, -1));
    EXPECT_EQ(Affiches(*t), QStringList({"1D", "2B", "1C", "1A"}));
    // D already is the first top-level node; with no place above it, the move reports false.
    EXPECT_FALSE(t->DeplacerParmiFreres(d, -1));
    bool bas = false, haut = false;
    // The downward answer comes first, then the upward one. The top level is D, C, A, so A can
    // move up but not down.
    t->PeutDeplacerParmiFreres(a, bas, haut);
    EXPECT_FALSE(bas);
    EXPECT_TRUE(haut);
}

TEST(TableAffTreeList, CrochetDeMiseAJour)
{
    TArbre t = NouvelArbre();
    int32_t rafraichissements = 0;
    t->SurRafraichir = [&] { ++rafraichissements; };
    EXPECT_TRUE(t->DebuterMiseAJour());
    // Brackets do not nest: a second opening reports false and adds no depth, so the one closing
    // below ends the update and a further closing reports false.
    EXPECT_FALSE(t->DebuterMiseAJour());
    uint32_t pere = 0;
    // Even turns add a top-level node and odd turns a child of the node just added, giving five
    // pairs and, all being expanded, ten rows.
    for (int32_t i = 0; i < 10; ++i) pere = Ajouter(*t, i % 2 ? pere : 0, QStringLiteral("N%1").arg(i));
    EXPECT_EQ(rafraichissements, 0);
    EXPECT_TRUE(t->TerminerMiseAJour());
    EXPECT_EQ(rafraichissements, 1);
    EXPECT_FALSE(t->TerminerMiseAJour());
    EXPECT_EQ(t->NombreLignes(), 10);
    EXPECT_TRUE(t->EstToutDeploye());

    // A check group loaded in a bracket below plain nodes gets its rule at the bracket's end.
    t->DebuterMiseAJour();
    const uint32_t haut = Ajouter(*t, 0, QStringLiteral("H"));
    const uint32_t milieu = Ajouter(*t, haut, QStringLiteral("M"));
    QList<uint32_t> groupe;
    for (int32_t i = 0; i < 3; ++i) {
        TypeTreeNode n = TypeTreeNode::DefaultTreeNode(QStringLiteral("G%1").arg(i), nullptr);
        n.CheckType = TypeNodeCheck::ncCheck;
        n.GroupIndex = 2;
        groupe.append(t->AjouterNoeud(milieu, 3, n));
    }
    TypeTreeNode n;
    // Reads inside the bracket do not trigger the refresh, so G0 comes back as it was stored.
    t->LireNoeud(groupe[0], n);
    EXPECT_FALSE(n.Checked) << "no rule inside the bracket";
    t->TerminerMiseAJour();
    t->LireNoeud(groupe[0], n);
    EXPECT_TRUE(n.Checked);
    EXPECT_EQ(n.Level, 3);
}

}   // namespace

// An expansion rewrites only its subtree's flags: they must still equal a whole recompute, with a
// collapsed node inside the subtree keeping its children hidden.
TEST(TableAffTreeList, DeploiementDansUnSousArbre)
{
    TArbre t = NouvelArbre();
    const uint32_t a = Ajouter(*t, 0, QStringLiteral("A"));
    // B starts collapsed, which hides C in any later expansion of A until B itself is expanded.
    const uint32_t b = Ajouter(*t, a, QStringLiteral("B"), false);
    Ajouter(*t, b, QStringLiteral("C"));
    const uint32_t d = Ajouter(*t, a, QStringLiteral("D"));
    Ajouter(*t, d, QStringLiteral("E"));
    Ajouter(*t, 0, QStringLiteral("F"));
    const auto visibles = [&] {
        QList<bool> r;
        // Goes through all the nodes rather than the shown rows, so that a wrong flag on a hidden
        // node is caught as well.
        for (uint32_t n : t->GetNumerosNoeuds()) {
            TypeTreeNode x;
            t->LireNoeud(n, x);
            r.append(x.Visible);
        }
        return r;
    };
    const auto commeUnRecalculComplet = [&] {
        // The flags must be copied before the refresh, which rewrites them; afterwards there would
        // be nothing left of the partial update to compare.
        const QList<bool> avant = visibles();
        t->Rafraichir(TTableAffTreeList::RafVisibilite);
        return visibles() == avant;
    };
    EXPECT_EQ(Affiches(*t), QStringList({"1A", "2B", "2D", "3E", "1F"}));
    t->Replier(a, false);
    EXPECT_EQ(Affiches(*t), QStringList({"1A", "1F"}));
    EXPECT_TRUE(commeUnRecalculComplet());
    t->Deplier(a, false);
    EXPECT_EQ(Affiches(*t), QStringList({"1A", "2B", "2D", "3E", "1F"})) << "C stays under its collapsed parent";
    EXPECT_TRUE(commeUnRecalculComplet());
    t->Replier(a, false);
    // B is expanded while its own parent is collapsed: C must stay hidden now and appear once A is
    // expanded.
    t->Deplier(b, false);
    EXPECT_EQ(Affiches(*t), QStringList({"1A", "1F"})) << "B expanded under a collapsed A";
    t->Deplier(a, false);
    EXPECT_EQ(Affiches(*t), QStringList({"1A", "2B", "3C", "2D", "3E", "1F"}));
    EXPECT_TRUE(commeUnRecalculComplet());
}

// Inside a transaction an insertion's change to its parent's child list is rolled back with it.
TEST(TableAffTreeList, InsertionAnnuleeParTransaction)
{
    TArbre t = NouvelArbre();
    const uint32_t a = Ajouter(*t, 0, QStringLiteral("A"));
    Ajouter(*t, a, QStringLiteral("B"));
    // Opening the transaction first finishes the layout of A and B, so the rollback undoes just
    // what follows it.
    t->DebuterTransaction();
    const uint32_t c = Ajouter(*t, a, QStringLiteral("C"));
    EXPECT_EQ(t->NombreFils(a), 2);
    t->Rollback();
    EXPECT_FALSE(t->ArticleExiste(c));
    EXPECT_EQ(t->NombreFils(a), 1) << "the parent's list as it was";
    // A further insertion shows that A's list can still be used and that nothing of C reappears in
    // the next layout.
    Ajouter(*t, a, QStringLiteral("D"));
    EXPECT_EQ(Affiches(*t), QStringList({"1A", "2B", "2D"}));
}

namespace {

class THookRefusantModification : public THookXi
{
    VW_CLASS(THookRefusantModification, THookXi)
public:
    using THookXi::THookXi;
    // No node has number 0, so the hook refuses nothing until a test sets this.
    uint32_t Refuse = 0;
    // Returning false stops the write before it happens, and the stored record keeps its former
    // value.
    bool AvantModification(uint32_t ANumero, const void*, const void*) override { return ANumero != Refuse; }
    TObject* Cloner() override { return nullptr; }
    void Rollback(TObject*) override {}
    void Commit(TObject*) override {}
};

}   // namespace

// A parent whose modification a hook refuses keeps its record whole: its child list after an
// insertion under it, every field after a rank rewrite that the refresh could not store.
TEST(TableAffTreeList, ModificationRefuseeLaisseLeNoeudEntier)
{
    TArbre t = NouvelArbre();
    const uint32_t a = Ajouter(*t, 0, QStringLiteral("A"));
    const uint32_t b = Ajouter(*t, a, QStringLiteral("B"));
    auto* hook = NewObject<THookRefusantModification>(t.get());
    hook->Refuse = a;
    // Attaching the hook finishes the pending layout first, so A already has rank 1 when its
    // writes start being refused.
    t->AjouterHook(hook);
    const int32_t avant = t->GetNumerosArticles().Length();
    EXPECT_EQ(Ajouter(*t, a, QStringLiteral("C")), 0u) << "a child its parent refused is not created";
    EXPECT_EQ(t->GetNumerosArticles().Length(), avant) << "nor left in no parent's list";
    TypeTreeNode n;
    ASSERT_TRUE(t->LireNoeud(a, n));
    EXPECT_EQ(n.NumerosFils, QList<uint32_t>({b})) << "the refused insertion left the list as it was";
    // A node before A moves A's rank: the rewrite is refused, the record stays as stored.
    EXPECT_NE(t->InsererNoeud(a, 0, TypeTreeNode::DefaultTreeNode(QStringLiteral("Z"), nullptr)), 0u);
    ASSERT_TRUE(t->LireNoeud(a, n));
    EXPECT_EQ(n.Caption, QStringLiteral("A"));
    EXPECT_EQ(n.NumerosFils, QList<uint32_t>({b}));
    // Z now precedes A, so the refresh run by the read above wanted rank 2 for A; the refused
    // write leaves 1. The other fields must not be lost with it.
    EXPECT_EQ(n.ChampTri, 1);
    EXPECT_TRUE(n.EstDeploye);
    // Detached before being freed: the table frees the hooks it still holds and would otherwise
    // free this one a second time.
    t->RetirerHook(hook);
    FreeObject(hook);
}

namespace {

class THookComptantModifications : public THookXi
{
    VW_CLASS(THookComptantModifications, THookXi)
public:
    using THookXi::THookXi;
    QList<uint32_t> Modifies;
    bool AvantModification(uint32_t ANumero, const void*, const void*) override
    {
        // Notes every write offered, so a node written twice appears twice.
        Modifies.append(ANumero);
        return true;
    }
    TObject* Cloner() override { return nullptr; }
    void Rollback(TObject*) override {}
    void Commit(TObject*) override {}
};

}   // namespace

// The refresh's pass over the checks stores only the checks it changes; every check it passes
// is still heard, changed or not.
TEST(TableAffTreeList, LeRafraichissementNeStockeQueLesCochesQuIlChange)
{
    TArbre t = NouvelArbre();
    const uint32_t p = Ajouter(*t, 0, QStringLiteral("P"));
    QList<uint32_t> coches;
    for (int32_t i = 0; i < 4; ++i) {
        TypeTreeNode n = TypeTreeNode::DefaultTreeNode(QStringLiteral("C%1").arg(i), nullptr);
        n.CheckType = TypeNodeCheck::ncCheck;
        // C0 and C2 start checked, C1 and C3 not. GroupIndex stays at 0, so no group rule touches
        // them and the pattern must survive to the end.
        n.Checked = i % 2 == 0;
        coches.append(t->AjouterNoeud(p, 3, n));
    }
    // Clears the pending work before the hook and the event are set, so what they record comes
    // from the refreshes under test.
    t->Rafraichir(TTableAffTreeList::RafTout);
    auto* hook = NewObject<THookComptantModifications>(t.get());
    t->AjouterHook(hook);
    int32_t entendues = 0;
    t->SurChangementCoche = [&](TObject*, uint32_t, const TypeTreeNode&, TypeCheckContext) { ++entendues; };

    t->Rafraichir(TTableAffTreeList::RafCoches);
    EXPECT_TRUE(hook->Modifies.isEmpty()) << "no check changed: no record stored";
    EXPECT_EQ(entendues, 4);

    // A group whose every member is unchecked: the rule checks its first, which is stored.
    t->DebuterMiseAJour();
    QList<uint32_t> groupe;
    for (int32_t i = 0; i < 2; ++i) {
        TypeTreeNode n = TypeTreeNode::DefaultTreeNode(QStringLiteral("G%1").arg(i), nullptr);
        n.CheckType = TypeNodeCheck::ncCheck;
        n.GroupIndex = 1;
        groupe.append(t->AjouterNoeud(p, 3, n));
    }
    // The insertions also wrote P's child list. Clearing just before the bracket ends leaves the
    // writes of the final refresh.
    hook->Modifies.clear();
    t->TerminerMiseAJour();
    // The new nodes' rank or visibility may be written in the same refresh, so this alone does not
    // prove the check was stored; the read below does.
    EXPECT_TRUE(hook->Modifies.contains(groupe[0]));
    TypeTreeNode n;
    ASSERT_TRUE(t->LireNoeud(groupe[0], n));
    EXPECT_TRUE(n.Checked);
    for (const uint32_t c : coches) {
        ASSERT_TRUE(t->LireNoeud(c, n));
        EXPECT_EQ(n.Checked, coches.indexOf(c) % 2 == 0);
    }
    t->RetirerHook(hook);
    FreeObject(hook);
}


namespace {

// A random tree loaded into the adapter, and the rows it must show: the pre-order of the
// expanded parts, "depth caption" as Affiches writes them.
struct TArbreAleatoire
{
    struct TypeNoeudModele
    {
        // Index in Noeuds, or -1 at the top level. It is smaller than the node's own index, so a
        // parent comes before its children.
        int32_t Pere;
        bool Premier;   // put first among its parent's children, else last
        bool Deploye;
        std::vector<int32_t> Fils;
    };
    std::vector<TypeNoeudModele> Noeuds;
    std::vector<int32_t> Racines;
    // The tree's number for each model index, filled by Charger.
    std::vector<uint32_t> Numeros;

    TArbreAleatoire(int32_t ANombre, uint32_t AGraine)
    {
        uint32_t x = AGraine;
        // Unsigned overflow wraps, so a seed gives the same tree on each run and a failure can be
        // repeated. Results lie between 0 and 32767; seed 1 first yields 16838.
        const auto suivant = [&x] { return ((x = x * 1103515245u + 12345u) >> 16) & 0x7FFFu; };
        for (int32_t i = 0; i < ANombre; ++i) {
            // The test on i comes first: it makes node 0 top-level and avoids a remainder by zero.
            // For others the remainder picks an earlier node.
            const int32_t pere = (i == 0 || suivant() % 6 == 0) ? -1 : int32_t(suivant() % uint32_t(i));
            const bool premier = suivant() % 4 == 0;
            Noeuds.push_back({pere, premier, suivant() % 5 != 0, {}});
            // Taken after push_back, which may move the whole vector and leave an earlier
            // reference to a child list dangling.
            std::vector<int32_t>& liste = pere < 0 ? Racines : Noeuds[size_t(pere)].Fils;
            liste.insert(premier ? liste.begin() : liste.end(), i);
        }
    }

    void Charger(TTableAffTreeList& T, bool ACrochet)
    {
        if (ACrochet) T.DebuterMiseAJour();
        Numeros.assign(Noeuds.size(), 0);
        // Ascending order matters: the parent's number must already be known, as the 0 still in
        // its slot would attach the node to the root.
        for (size_t i = 0; i < Noeuds.size(); ++i) {
            TypeTreeNode n = TypeTreeNode::DefaultTreeNode(QString::number(i), nullptr);
            n.EstDeploye = Noeuds[i].Deploye;
            const int32_t pere = Noeuds[i].Pere;
            Numeros[i] = T.AjouterNoeud(pere < 0 ? 0 : Numeros[size_t(pere)], Noeuds[i].Premier ? 2 : 3, n);
        }
        if (ACrochet) T.TerminerMiseAJour();
    }

    QStringList Attendus() const
    {
        QStringList r;
        // A std::function, because the walk calls itself by name, which a plain auto lambda cannot
        // do.
        const std::function<void(int32_t, int32_t)> montrer = [&](int32_t ANoeud, int32_t ANiveau) {
            r.append(QStringLiteral("%1%2").arg(ANiveau).arg(ANoeud));
            // A collapsed node is listed itself, but nothing below it is, whatever the state of
            // its descendants.
            if (Noeuds[size_t(ANoeud)].Deploye)
                for (int32_t f : Noeuds[size_t(ANoeud)].Fils) montrer(f, ANiveau + 1);
        };
        for (int32_t n : Racines) montrer(n, 1);
        return r;
    }
};

}   // namespace

// Loads large enough for the refresh to rewrite the ranks in bulk: inside the bracket and node by
// node, the rows shown are the model's, before and after a top node's expansion changes.
TEST(TableAffTreeList, GrosChargementMontreLePreordre)
{
    for (const uint32_t graine : {1u, 2u, 3u}) {
        for (const bool crochet : {true, false}) {
            TArbreAleatoire modele(crochet ? 600 : 150, graine);
            TArbre t = NouvelArbre();
            modele.Charger(*t, crochet);
            EXPECT_EQ(Affiches(*t), modele.Attendus()) << graine << crochet;
            EXPECT_EQ(t->PremierNoeud(), modele.Numeros[size_t(modele.Racines.front())]) << graine << crochet;
            const auto parent = std::find_if(modele.Racines.begin(), modele.Racines.end(),
                                             [&](int32_t N) { return !modele.Noeuds[size_t(N)].Fils.empty(); });
            // Stops the test before the iterator is dereferenced if no top-level node has
            // children.
            ASSERT_NE(parent, modele.Racines.end());
            // A reference into the model: flipping it changes what Attendus returns, and the tree
            // is then given the same change.
            bool& deploye = modele.Noeuds[size_t(*parent)].Deploye;
            deploye = !deploye;
            if (deploye) t->Deplier(modele.Numeros[size_t(*parent)], false);
            else t->Replier(modele.Numeros[size_t(*parent)], false);
            EXPECT_EQ(Affiches(*t), modele.Attendus()) << graine << crochet;
        }
    }
}
