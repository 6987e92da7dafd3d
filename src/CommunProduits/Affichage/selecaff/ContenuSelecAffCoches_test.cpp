#include "CommunProduits/Affichage/selecaff/SelecAffCochesEssai_test.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <functional>

using namespace EssaiCochesSelecAff;
using E = TypeEtatCoche;

namespace {

TypeEnsemble<uint32_t> Ens(std::initializer_list<uint32_t> A) { return TypeEnsemble<uint32_t>(A); }

std::string Texte(const TypeEnsemble<uint32_t>& A)
{
    std::string r;
    for (const uint32_t n : A.Vue()) r += std::to_string(n) + ' ';
    return r;
}

}   // namespace

// Clicking a group whose check acts on its children: the visible children are checked by the
// content, the group's own check follows them (computed) or is set with them (own check).
TEST(ContenuSelecAffCoches, ParentPropageSaCocheAuxDescendantsVisibles)
{
    TBancCoches b;
    const uint32_t g = b.Ajouter(QStringLiteral("Groupe"), 0, GroupeCalcule);
    const uint32_t a = b.Ajouter(QStringLiteral("a"), g);
    const uint32_t c = b.Ajouter(QStringLiteral("c"), g);
    const uint32_t cache = b.Ajouter(QStringLiteral("caché"), g);
    b.Changer(cache, [](TypeLigneCoches& C) { C.Masque = true; });
    const uint32_t p = b.Ajouter(QStringLiteral("Parent"), 0, ParentPropage);
    const uint32_t x = b.Ajouter(QStringLiteral("x"), p);
    const uint32_t sx = b.Ajouter(QStringLiteral("sous-x"), x);
    b.Attacher();

    b.Cliquer(g);
    EXPECT_EQ(b.Etat(a), E::cEtatCoche);
    EXPECT_EQ(b.Etat(c), E::cEtatCoche);
    EXPECT_EQ(b.EtatContenu(g), E::cEtatPseudoCoche) << "the group's check is its children's";
    EXPECT_TRUE(b.Contenu->NumerosAjoutes() == Ens({a, c})) << "neither the computed group nor the hidden child";

    // checked again: the children are unchecked
    b.Cliquer(g);
    EXPECT_EQ(b.Etat(a), E::cEtatDecoche);
    EXPECT_EQ(b.EtatContenu(g), E::cEtatDecoche);
    EXPECT_TRUE(b.Contenu->NumerosAjoutes().IsEmpty());

    // a parent with a check of its own is checked with its descendants, grandchildren included
    b.Cliquer(p);
    EXPECT_EQ(b.Etat(p), E::cEtatCoche);
    EXPECT_EQ(b.Etat(x), E::cEtatCoche);
    EXPECT_EQ(b.EtatContenu(sx), E::cEtatCoche);
    EXPECT_TRUE(b.Contenu->NumerosAjoutes() == Ens({p, x, sx}));
    EXPECT_EQ(b.Etat(a), E::cEtatDecoche);
}

// A group computed from children that were initially a mixture and that the user all unchecked:
// the first click brings the mixture back, the next one checks all.
TEST(ContenuSelecAffCoches, GroupeCalculeRetrouveSonMelangeInitial)
{
    TBancCoches b;
    const uint32_t g = b.Ajouter(QStringLiteral("Groupe"), 0, GroupeCalcule);
    const uint32_t a = b.Ajouter(QStringLiteral("a"), g, Ligne, 0, E::cEtatCoche);
    const uint32_t c = b.Ajouter(QStringLiteral("c"), g);
    b.Attacher();
    EXPECT_EQ(b.EtatContenu(g), E::cEtatPseudoMixte);
    EXPECT_EQ(b.Contenu->GetActionCocheParent(b.Liste.get(), g), 1);

    b.Cliquer(a);
    ASSERT_EQ(b.Etat(a), E::cEtatDecoche);
    EXPECT_EQ(b.EtatContenu(g), E::cEtatDecoche);
    EXPECT_EQ(b.Contenu->GetActionCocheParent(b.Liste.get(), g), 2);

    b.Cliquer(g);
    EXPECT_EQ(b.Etat(a), E::cEtatCoche);
    EXPECT_EQ(b.Etat(c), E::cEtatDecoche);
    EXPECT_EQ(b.EtatContenu(g), E::cEtatPseudoMixte);
    EXPECT_TRUE(b.Contenu->NumerosAjoutes().IsEmpty());
    EXPECT_TRUE(b.Contenu->NumerosRetires().IsEmpty()) << "back to the initial states, not a new choice";

    b.Cliquer(g);
    EXPECT_EQ(b.Etat(a), E::cEtatCoche);
    EXPECT_EQ(b.Etat(c), E::cEtatCoche);
    EXPECT_EQ(b.EtatContenu(g), E::cEtatPseudoCoche);
}

// Unchecking one child of a checked parent whose own check propagates unchecks the parent first:
// the parent no longer claims all its children.
TEST(ContenuSelecAffCoches, DecocherUnEnfantDecocheDAbordLeParent)
{
    TBancCoches b;
    const uint32_t p = b.Ajouter(QStringLiteral("Parent"), 0, ParentPropage);
    const uint32_t x = b.Ajouter(QStringLiteral("x"), p);
    const uint32_t y = b.Ajouter(QStringLiteral("y"), p);
    b.Attacher();
    b.Cliquer(p);
    ASSERT_EQ(b.Etat(p), E::cEtatCoche);
    ASSERT_EQ(b.Etat(x), E::cEtatCoche);

    b.Cliquer(x);
    EXPECT_EQ(b.Etat(p), E::cEtatDecoche);
    EXPECT_EQ(b.Etat(x), E::cEtatDecoche);
    EXPECT_EQ(b.Etat(y), E::cEtatCoche);
    EXPECT_TRUE(b.Contenu->NumerosAjoutes() == Ens({y}));
}

// Checking an article checks every article of its reference that may be checked (here, a user
// shown under three headings, one of which the selectable filter refuses) and unchecks the
// lines declared incompatible with it, initially checked ones included.
TEST(ContenuSelecAffCoches, CocherUnArticleCocheSaReferenceEtDecocheLesIncompatibles)
{
    TBancCoches b;
    // headings of different initials: compatible with one another when the list shows them checked
    const uint32_t h1 = b.Ajouter(QStringLiteral("1 Heading"), 0, GroupeCalcule, 1);
    const uint32_t h2 = b.Ajouter(QStringLiteral("2 Heading"), 0, GroupeCalcule, 2);
    const uint32_t h3 = b.Ajouter(QStringLiteral("3 Heading"), 0, GroupeCalcule, 3);
    const uint32_t a1 = b.Ajouter(QStringLiteral("Alice"), h1, Ligne, 50);
    const uint32_t a2 = b.Ajouter(QStringLiteral("Alice"), h2, Ligne, 50);
    const uint32_t a3 = b.Ajouter(QStringLiteral("Alice"), h3, Ligne, 50);
    b.Changer(a3, [](TypeLigneCoches& C) { C.Refuse = true; });
    const uint32_t anne = b.Ajouter(QStringLiteral("Anne"), h2, Ligne, 0, E::cEtatCoche);
    const uint32_t bob = b.Ajouter(QStringLiteral("Bob"), h2);
    b.Attacher();
    b.Contenu->IncompatiblesParInitiale();
    b.Cliquer(bob);
    ASSERT_EQ(b.Etat(anne), E::cEtatCoche);

    // through the propagation of the first heading to Alice
    b.Cliquer(h1);
    EXPECT_EQ(b.Etat(a1), E::cEtatCoche);
    EXPECT_EQ(b.Etat(a2), E::cEtatCoche) << "the same reference under another heading";
    EXPECT_EQ(b.Etat(a3), E::cEtatDecoche) << "refused by the selectable filter";
    EXPECT_EQ(b.Etat(anne), E::cEtatDecoche);
    EXPECT_EQ(b.Etat(bob), E::cEtatCoche);
    // (the data side adds whole references when the list hands its lines back: a3 may be there)
    EXPECT_TRUE(Ens({a1, a2, bob}) <= b.Contenu->NumerosAjoutes()) << Texte(b.Contenu->NumerosAjoutes());
    EXPECT_TRUE(b.Contenu->NumerosRetires() == Ens({anne})) << Texte(b.Contenu->NumerosRetires());

    // Anne checked again, directly: both Alices go
    b.Contenu->AppliquerEtatCoche(b.Liste.get(), anne, 1, 0);
    EXPECT_EQ(b.Etat(anne), E::cEtatCoche);
    EXPECT_EQ(b.Etat(a1), E::cEtatDecoche);
    EXPECT_EQ(b.Etat(a2), E::cEtatDecoche);
    EXPECT_FALSE(b.Contenu->NumerosAjoutes().Contains(a1));
    EXPECT_FALSE(b.Contenu->NumerosAjoutes().Contains(a2));
    EXPECT_TRUE(b.Contenu->NumerosAjoutes().Contains(bob));
    EXPECT_TRUE(b.Contenu->NumerosRetires().IsEmpty()) << "Anne is back to her initial state";
}

// The general check box: unchecking all when every visible article is initially checked and the
// box shows a mixture, checking all when all are initially unchecked and it shows none,
// otherwise back to the initial states.
TEST(ContenuSelecAffCoches, CocheGeneraleTroisCas)
{
    struct Cas
    {
        const char*   Nom;
        E             Initial[3];
        uint32_t      Decocher;   // index of the line the user unchecks first, or 3
        E             Avant;      // the box before its click
        E             Apres[3];
    };
    const Cas cas[] = {
        {"tous cochés au départ", {E::cEtatCoche, E::cEtatCoche, E::cEtatCoche}, 0, E::cEtatMixte,
         {E::cEtatDecoche, E::cEtatDecoche, E::cEtatDecoche}},
        {"tous décochés au départ", {E::cEtatDecoche, E::cEtatDecoche, E::cEtatDecoche}, 3, E::cEtatDecoche,
         {E::cEtatCoche, E::cEtatCoche, E::cEtatCoche}},
        {"mélange au départ", {E::cEtatCoche, E::cEtatDecoche, E::cEtatCoche}, 0, E::cEtatMixte,
         {E::cEtatCoche, E::cEtatCoche, E::cEtatCoche}},
        {"mélange tout décoché", {E::cEtatCoche, E::cEtatDecoche, E::cEtatDecoche}, 0, E::cEtatDecoche,
         {E::cEtatCoche, E::cEtatDecoche, E::cEtatDecoche}},
    };
    for (const Cas& k : cas) {
        TBancCoches b;
        uint32_t n[3];
        for (int32_t i = 0; i < 3; ++i) n[i] = b.Ajouter(QString::number(i), 0, Ligne, 0, k.Initial[i]);
        b.Attacher();
        if (k.Decocher < 3) b.Cliquer(n[k.Decocher]);
        EXPECT_EQ(b.Liste->GetEtatCoche(-1), k.Avant) << k.Nom;
        b.Cliquer(0);
        for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(b.Etat(n[i]), k.Apres[i]) << k.Nom << " line " << i;
    }
}

// The box is asked at every paint of the title row: it walks the articles again only when the
// choice, a record or the expansion changed.
TEST(ContenuSelecAffCoches, CocheGeneraleGardeeParGenerationDuChoix)
{
    TBancCoches b;
    const uint32_t g = b.Ajouter(QStringLiteral("Groupe"), 0, GroupeCalcule);
    const uint32_t a = b.Ajouter(QStringLiteral("a"), g, Ligne, 0, E::cEtatCoche);
    const uint32_t c = b.Ajouter(QStringLiteral("c"), g);
    b.Attacher();
    TListeSelec* L = b.Liste.get();
    EXPECT_EQ(b.Contenu->GetEtatCocheGenerale(L), E::cEtatMixte);
    const auto walks = [&](const std::function<void()>& AAction) {
        AAction();
        const int32_t avant = b.Contenu->NbEtatsLus;
        const E e = b.Contenu->GetEtatCocheGenerale(L);
        const bool recalcule = b.Contenu->NbEtatsLus != avant;
        EXPECT_EQ(b.Contenu->GetEtatCocheGenerale(L), e);
        return recalcule;
    };
    EXPECT_FALSE(walks([] {})) << "nothing changed";
    EXPECT_FALSE(walks([&] { b.Liste->Redessiner(); }));
    EXPECT_TRUE(walks([&] { b.Cliquer(c); })) << "a check";
    EXPECT_EQ(b.Contenu->GetEtatCocheGenerale(L), E::cEtatCoche);
    EXPECT_TRUE(walks([&] { b.Changer(a, [](TypeLigneCoches& C) { C.Masque = true; }); })) << "a record";
    EXPECT_TRUE(walks([&] { b.Changer(g, [](TypeLigneCoches& C) { C.FDeploye = false; }); })) << "the expansion";
    EXPECT_TRUE(walks([&] { b.Liste->Actualiser(true); })) << "a refill";
    EXPECT_FALSE(walks([] {}));
}

// Checking all skips the articles the general box does not concern or the filter refuses, and
// never puts a parent whose check propagates into the added set (its children are there).
TEST(ContenuSelecAffCoches, ToutCocherSauteLesRefusesEtJamaisUnParent)
{
    TBancCoches b;
    const uint32_t a = b.Ajouter(QStringLiteral("a"));
    const uint32_t hors = b.Ajouter(QStringLiteral("hors"));
    b.Changer(hors, [](TypeLigneCoches& C) { C.HorsCocheGenerale = true; });
    const uint32_t refuse = b.Ajouter(QStringLiteral("refusé"));
    b.Changer(refuse, [](TypeLigneCoches& C) { C.Refuse = true; });
    const uint32_t p = b.Ajouter(QStringLiteral("Parent"), 0, ParentPropage);
    const uint32_t x = b.Ajouter(QStringLiteral("x"), p);
    const uint32_t g = b.Ajouter(QStringLiteral("Groupe"), 0, GroupeCalcule);
    const uint32_t z = b.Ajouter(QStringLiteral("z"), g);
    b.Attacher();

    QList<uint32_t> numeros{a, hors, refuse, p, g};
    EXPECT_TRUE(b.Contenu->CocherArticles(b.Liste.get(), 1, numeros));
    EXPECT_TRUE(b.Contenu->NumerosAjoutes() == Ens({a, x, z}));
    EXPECT_FALSE(numeros.contains(hors));
    EXPECT_FALSE(numeros.contains(refuse));
    EXPECT_FALSE(numeros.contains(g)) << "a computed group is never a line to check";

    // the same through the general box, on a fresh list
    TBancCoches c;
    const uint32_t ca = c.Ajouter(QStringLiteral("a"));
    const uint32_t chors = c.Ajouter(QStringLiteral("hors"));
    c.Changer(chors, [](TypeLigneCoches& C) { C.HorsCocheGenerale = true; });
    const uint32_t crefuse = c.Ajouter(QStringLiteral("refusé"));
    c.Changer(crefuse, [](TypeLigneCoches& C) { C.Refuse = true; });
    const uint32_t cg = c.Ajouter(QStringLiteral("Groupe"), 0, GroupeCalcule);
    const uint32_t cz = c.Ajouter(QStringLiteral("z"), cg);
    c.Attacher();
    c.Cliquer(0);
    EXPECT_EQ(c.Etat(ca), E::cEtatCoche);
    EXPECT_EQ(c.Etat(cz), E::cEtatCoche);
    EXPECT_EQ(c.EtatContenu(cg), E::cEtatPseudoCoche);
    EXPECT_EQ(c.Etat(chors), E::cEtatDecoche);
    EXPECT_EQ(c.Etat(crefuse), E::cEtatDecoche);
    EXPECT_EQ(c.Liste->GetEtatCoche(-1), E::cEtatCoche) << "nothing left that the box may check";
}

// Several lines from the frame (a shift-click range): a collapsed parent passes its check to its
// hidden children, an expanded one is left to its own lines, a plain line is checked.
TEST(ContenuSelecAffCoches, CocherLignesPropageAuxParentsReplies)
{
    TBancCoches b;
    const uint32_t replie = b.Ajouter(QStringLiteral("Replié"), 0, ParentPropage);
    const uint32_t x = b.Ajouter(QStringLiteral("x"), replie);
    b.Changer(replie, [](TypeLigneCoches& C) { C.FDeploye = false; });
    const uint32_t deploye = b.Ajouter(QStringLiteral("Déployé"), 0, ParentPropage);
    const uint32_t y = b.Ajouter(QStringLiteral("y"), deploye);
    const uint32_t a = b.Ajouter(QStringLiteral("a"));
    b.Attacher();
    ASSERT_LT(b.LigneDe(x), 0) << "hidden in its collapsed parent";

    b.Contenu->CocherLignes(b.Liste.get(), 1, {b.LigneDe(replie), b.LigneDe(deploye), b.LigneDe(a)});
    EXPECT_EQ(b.EtatContenu(replie), E::cEtatCoche);
    EXPECT_EQ(b.EtatContenu(x), E::cEtatCoche);
    EXPECT_EQ(b.Etat(deploye), E::cEtatDecoche);
    EXPECT_EQ(b.Etat(y), E::cEtatDecoche);
    EXPECT_EQ(b.Etat(a), E::cEtatCoche);
    EXPECT_GE(b.Contenu->NbChangementsCoche, 3);

    // unchecking a line unchecks its descendants; a line without article names no tree
    b.Contenu->SurDecocherLigne(b.Liste.get(), -1);
    EXPECT_EQ(b.EtatContenu(x), E::cEtatCoche);
    b.Contenu->SurDecocherLigne(b.Liste.get(), b.LigneDe(replie));
    EXPECT_EQ(b.EtatContenu(x), E::cEtatDecoche);
}

// What the list shows for a computed group follows its lines as they change, and after the
// lines moved (a group collapsed, the list refilled) each line shows its own initial state, not
// the one of the line that stood there before.
TEST(ContenuSelecAffCoches, LaListeMontreLEtatCourantDesGroupesCalcules)
{
    TBancCoches b;
    const uint32_t g = b.Ajouter(QStringLiteral("Groupe"), 0, GroupeCalcule);
    const uint32_t a = b.Ajouter(QStringLiteral("a"), g, Ligne, 0, E::cEtatCoche);
    const uint32_t c = b.Ajouter(QStringLiteral("c"), g);
    const uint32_t z = b.Ajouter(QStringLiteral("z"));
    b.Attacher();
    ASSERT_EQ(b.Etat(g), E::cEtatPseudoMixte);

    b.Cliquer(c);
    EXPECT_EQ(b.Etat(g), E::cEtatPseudoCoche) << "both lines checked now";
    b.Cliquer(a);
    b.Cliquer(c);
    EXPECT_EQ(b.Etat(g), E::cEtatDecoche) << "both lines unchecked now";
    EXPECT_EQ(b.Liste->GetLignesDEtatsCoches({E::cEtatPseudoCoche, E::cEtatPseudoMixte}), TypeLignesSelec{});
    b.Cliquer(g);
    EXPECT_EQ(b.Etat(g), E::cEtatPseudoMixte) << "the group's first click brings its initial mixture back";

    // collapsed: z takes the line where a, initially checked, stood
    b.Changer(g, [](TypeLigneCoches& C) { C.FDeploye = false; });
    b.Liste->Actualiser(true);
    ASSERT_EQ(b.LigneDe(z), 1);
    EXPECT_EQ(b.Etat(z), E::cEtatDecoche);
    EXPECT_EQ(b.Etat(g), E::cEtatPseudoMixte);
    b.Cliquer(z);
    EXPECT_EQ(b.Etat(z), E::cEtatCoche);
    EXPECT_TRUE(b.Contenu->NumerosAjoutes().Contains(z));
}

// One action of the user ends in one hand-back of the choice to the content (with its labels,
// buttons and repaint request), however many lines it checked: the general box both ways, a
// group's propagation, a shift-click range.
TEST(ContenuSelecAffCoches, UneActionUnSeulSuiviDeLaListe)
{
    TBancCoches b;
    QList<uint32_t> groupes, lignes;
    for (int32_t i = 0; i < 4; ++i) {
        const uint32_t g = b.Ajouter(QStringLiteral("G%1").arg(i), 0, GroupeCalcule);
        groupes.append(g);
        for (int32_t j = 0; j < 3; ++j) lignes.append(b.Ajouter(QStringLiteral("l%1%2").arg(i).arg(j), g));
    }
    b.Attacher();
    const auto suivis = [&](const std::function<void()>& AAction) {
        const int32_t avant = b.Contenu->NbMisesAJourLignes;
        AAction();
        return b.Contenu->NbMisesAJourLignes - avant;
    };

    EXPECT_EQ(suivis([&] { b.Cliquer(0); }), 1) << "check all";
    for (const uint32_t n : lignes) EXPECT_EQ(b.Etat(n), E::cEtatCoche);
    for (const uint32_t g : groupes) EXPECT_EQ(b.Etat(g), E::cEtatPseudoCoche);
    EXPECT_EQ(suivis([&] { b.Liste->BasculerCocheGenerale(); }), 1) << "uncheck all";
    for (const uint32_t n : lignes) EXPECT_EQ(b.Etat(n), E::cEtatDecoche);
    EXPECT_TRUE(b.Contenu->NumerosAjoutes().IsEmpty());

    EXPECT_EQ(suivis([&] { b.Cliquer(groupes[1]); }), 1) << "a group's propagation";
    EXPECT_EQ(b.Etat(groupes[1]), E::cEtatPseudoCoche);
    EXPECT_TRUE(b.Contenu->NumerosAjoutes() == TypeEnsemble<uint32_t>({lignes[3], lignes[4], lignes[5]}));

    const TypeLignesSelec plage{b.LigneDe(groupes[2]), b.LigneDe(lignes[6]), b.LigneDe(lignes[9])};
    EXPECT_EQ(suivis([&] { b.Contenu->CocherLignes(b.Liste.get(), 1, plage); }), 1) << "a range";
    EXPECT_EQ(b.Etat(lignes[6]), E::cEtatCoche);
    EXPECT_EQ(b.Etat(lignes[9]), E::cEtatCoche);

    // the same through the mouse: a click sets the anchor, a shift-click checks up to its line
    b.Cliquer(lignes[0]);
    EXPECT_EQ(suivis([&] {
                  QTest::mouseClick(b.Liste->ListeChoix->Liste(), Qt::LeftButton, Qt::ShiftModifier,
                                    b.Centre(b.LigneDe(lignes[2])));
              }),
              1)
        << "a shift-click range";
    EXPECT_EQ(b.Etat(lignes[1]), E::cEtatCoche);
    EXPECT_EQ(b.Etat(lignes[2]), E::cEtatCoche);
}

// A check change or its follow-up that raises leaves no run of changes open: the list's next
// change is followed up at once, and once. A list gone inside a run is not touched when it ends.
TEST(ContenuSelecAffCoches, UneExceptionNeLaissePasDeLotOuvert)
{
    TBancCoches b;
    const uint32_t g = b.Ajouter(QStringLiteral("G"), 0, GroupeCalcule);
    const uint32_t l1 = b.Ajouter(QStringLiteral("l1"), g);
    const uint32_t l2 = b.Ajouter(QStringLiteral("l2"), g);
    const uint32_t l3 = b.Ajouter(QStringLiteral("l3"), g);
    b.Attacher();
    const TypeLignesSelec lignes{b.LigneDe(l1), b.LigneDe(l2)};
    struct Cas
    {
        const char* nom;
        bool auChangement, aLaMiseAJour;
    };
    const Cas cas[] = {{"a change raises", true, false}, {"the follow-up raises", false, true}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        b.Contenu->LeverAuChangement = c.auChangement;
        b.Contenu->LeverALaMiseAJour = c.aLaMiseAJour;
        EXPECT_THROW(b.Contenu->CocherLignes(b.Liste.get(), 1, lignes), Exception);
        b.Contenu->LeverAuChangement = b.Contenu->LeverALaMiseAJour = false;
        EXPECT_FALSE(b.Liste->EnLotCoches());
        for (const E attendu : {E::cEtatCoche, E::cEtatDecoche}) {
            const int32_t avant = b.Contenu->NbMisesAJourLignes;
            b.Liste->BasculerCoche(b.LigneDe(l3), 0);
            EXPECT_EQ(b.Contenu->NbMisesAJourLignes - avant, 1);
            EXPECT_EQ(b.Etat(l3), attendu);
        }
    }

    auto liste = std::unique_ptr<TListeSelec>(TListeSelec::CreateIntegree(nullptr, nullptr));
    {
        TListeSelec::TLotCoches lot(liste.get());
        ASSERT_TRUE(liste->EnLotCoches());
        liste.reset();
    }
}

// The box kept for one list and its options is computed again when another list asks, when the
// list's options change or when the list that asked is gone.
TEST(ContenuSelecAffCoches, CocheGeneraleRecalculeePourUneAutreListeOuDAutresOptions)
{
    TBancCoches b;
    b.Ajouter(QStringLiteral("a"), 0, Ligne, 0, E::cEtatCoche);
    b.Ajouter(QStringLiteral("c"));
    b.Attacher();
    const auto parcourt = [&](TListeSelec* AListe) {
        const int32_t avant = b.Contenu->NbEtatsLus;
        b.Contenu->GetEtatCocheGenerale(AListe);
        return b.Contenu->NbEtatsLus != avant;
    };
    TListeSelec* L = b.Liste.get();
    parcourt(L);
    ASSERT_FALSE(parcourt(L));

    auto autre = std::unique_ptr<TListeSelec>(TListeSelec::CreateIntegree(nullptr, nullptr));
    EXPECT_TRUE(parcourt(autre.get())) << "another list";
    EXPECT_TRUE(parcourt(L)) << "back to the first one";
    EXPECT_FALSE(parcourt(L));

    L->SetOptions({TypeOptionListeSelec::cSelecAvecCheck, TypeOptionListeSelec::cSelecEditableCrayon});
    EXPECT_TRUE(parcourt(L)) << "checks with a selection now";
    EXPECT_FALSE(parcourt(L));
    L->SetOptions({TypeOptionListeSelec::cSelecAvecCheck});
    EXPECT_TRUE(parcourt(L)) << "the options changed back";

    parcourt(autre.get());
    autre.reset();
    auto troisieme = std::unique_ptr<TListeSelec>(TListeSelec::CreateIntegree(nullptr, nullptr));
    EXPECT_TRUE(parcourt(troisieme.get())) << "the list that asked is gone";
    EXPECT_EQ(b.Contenu->GetEtatCocheGenerale(L), E::cEtatMixte);
}

// What the content keeps of the table's parent and reference indexes between two checks follows
// every change of the records made after it was asked: a child added, moved or deleted (its
// number taken again by a new line), a line that gets a child, a reference that changes once
// many lines were asked.
TEST(ContenuSelecAffCoches, CeQuiEstGardeDeLaTableSuitSesChangements)
{
    struct Groupes
    {
        uint32_t G, B, H, Seul;   // B: G's unchecked child
    };
    struct Cas
    {
        const char* Nom;
        std::function<void(TBancCoches&, const Groupes&)> Changer;
        E EtatG, EtatH;
        bool SeulPropage;   // a click on Seul then checks the line added under it
    };
    const Cas cas[] = {
        {"an unchecked child added", [](TBancCoches& B, const Groupes& G) { B.Ajouter(QStringLiteral("y"), G.H); },
         E::cEtatPseudoMixte, E::cEtatPseudoMixte, false},
        {"the unchecked child moved out",
         [](TBancCoches& B, const Groupes& G) { B.Changer(G.B, [](TypeLigneCoches& C) { C.FParente = 0; }); },
         E::cEtatPseudoCoche, E::cEtatPseudoCoche, false},
        {"the unchecked child moved to the other group",
         [](TBancCoches& B, const Groupes& G) {
             B.Changer(G.B, [h = G.H](TypeLigneCoches& C) { C.FParente = h; });
         },
         E::cEtatPseudoCoche, E::cEtatPseudoMixte, false},
        {"the unchecked child deleted, its number taken by a new line",
         [](TBancCoches& B, const Groupes& G) {
             B.Table->Xi()->SupprimerArticle(G.B);
             ASSERT_EQ(B.Ajouter(QStringLiteral("z")), G.B);
         },
         E::cEtatPseudoCoche, E::cEtatPseudoCoche, false},
        {"a child under the lone parent",
         [](TBancCoches& B, const Groupes& G) { B.Ajouter(QStringLiteral("s1"), G.Seul); }, E::cEtatPseudoMixte,
         E::cEtatPseudoCoche, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        TBancCoches b;
        Groupes g;
        g.G = b.Ajouter(QStringLiteral("G"), 0, GroupeCalcule);
        b.Ajouter(QStringLiteral("a"), g.G, Ligne, 0, E::cEtatCoche);
        g.B = b.Ajouter(QStringLiteral("b"), g.G);
        g.H = b.Ajouter(QStringLiteral("H"), 0, GroupeCalcule);
        b.Ajouter(QStringLiteral("x"), g.H, Ligne, 0, E::cEtatCoche);
        g.Seul = b.Ajouter(QStringLiteral("Seul"), 0, ParentPropage);
        b.Attacher();
        // every line's answers asked once, the general box's too
        ASSERT_EQ(b.EtatContenu(g.G), E::cEtatPseudoMixte);
        ASSERT_EQ(b.EtatContenu(g.H), E::cEtatPseudoCoche);
        b.Liste->GetLignesChoisies();
        b.Contenu->GetEtatCocheGenerale(b.Liste.get());
        b.Cliquer(g.Seul);
        b.Cliquer(g.Seul);
        ASSERT_EQ(b.Etat(g.Seul), E::cEtatDecoche);

        c.Changer(b, g);
        b.Liste->Actualiser(true);
        EXPECT_EQ(b.EtatContenu(g.G), c.EtatG);
        EXPECT_EQ(b.EtatContenu(g.H), c.EtatH);
        if (!c.SeulPropage) continue;
        const int32_t s1 = b.LigneDe(g.Seul) + 1;
        ASSERT_EQ(b.Table->Xi()->GetContenu(b.Table->LigneEnNumero(s1)).Nom, QStringLiteral("s1"));
        b.Cliquer(g.Seul);
        EXPECT_EQ(b.Liste->GetEtatCoche(s1), E::cEtatCoche) << "the click propagates to the new child";
    }

    // A reference group read for many lines at once, then a line moved to another reference.
    TBancCoches b;
    QList<uint32_t> n;
    for (int32_t i = 0; i < 80; ++i)
        n.append(b.Ajouter(QStringLiteral("l%1").arg(i), 0, Ligne, uint32_t(1 + i / 2)));
    b.Attacher();
    for (int32_t tour = 0; tour < 2; ++tour)
        for (int32_t l = 0; l < b.Liste->NbLignes(); ++l) b.Contenu->GetLignesDeMemeReference(l);
    const auto lignes = [&b](std::initializer_list<uint32_t> ANumeros) {
        TypeLignesSelec r;
        for (const uint32_t x : ANumeros) r.append(b.LigneDe(x));
        std::sort(r.begin(), r.end());
        return r;
    };
    ASSERT_EQ(b.Contenu->GetLignesDeMemeReference(b.LigneDe(n[10])), lignes({n[10], n[11]}));
    b.Changer(n[10], [](TypeLigneCoches& C) { C.NumeroRef = 40; });
    b.Liste->Actualiser(true);
    EXPECT_EQ(b.Contenu->GetLignesDeMemeReference(b.LigneDe(n[10])), lignes({n[10], n[78], n[79]}));
    EXPECT_EQ(b.Contenu->GetLignesDeMemeReference(b.LigneDe(n[11])), lignes({n[11]}));
    const uint32_t nouveau = b.Ajouter(QStringLiteral("l80"), 0, Ligne, 1);
    b.Liste->Actualiser(true);
    EXPECT_EQ(b.Contenu->GetLignesDeMemeReference(b.LigneDe(n[0])), lignes({n[0], n[1], nouveau}));
}
