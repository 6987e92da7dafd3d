/*
 * Checks how a sorted, optionally tree-shaped table of rows is presented to a list through the
 * interface that Interfaceur() returns. A test binds fields by name, adds rows, and calls
 * MettreAJourIndex before it reads the display positions of rows it added itself. Article numbers
 * and display positions both start at 1, which leaves 0 free to mean "none". Requests that cannot
 * be met answer false, 0, null or an empty list rather than raising an error.
 */
#include "CommunProduits/Affichage/sourceslignes/LignesEssai_test.h"

#include <gtest/gtest.h>

namespace {

using namespace EssaiLignes;

using TNotifications = QList<std::pair<QList<uint32_t>, uint8_t>>;

// The callback keeps a reference to ANotes, so the list must stay alive as long as the callback
// can be called. Calls are appended in order, which lets a test check both their number and their
// content.
TNotifications* Ecouter(IInterfaceurListe* AInterfaceur, TNotifications& ANotes)
{
    AInterfaceur->SetSurModification(
        [&ANotes](const QList<uint32_t>& ANumeros, uint8_t AGenre) { ANotes.append({ANumeros, AGenre}); });
    return &ANotes;
}

TEST(InterfaceurListe, EtatInitialEtChampsLies)
{
    TTableLignes t(NewObject<TTableLignesEssai>());
    IInterfaceurListe* i = t->Interfaceur();
    EXPECT_EQ(i->GetSensTri(), (TSensTri{1, 1}));
    EXPECT_FALSE(i->GetAffichageArbre());
    EXPECT_EQ(i->GetIndexTri(), nullptr);
    EXPECT_EQ(Interroger<IInterfaceurListe>(static_cast<TCustomXi*>(t.get())).Get(), i) << "the adapter hands its source";
    RefPtr<IGetCustomXi> g = Interroger<IGetCustomXi>(i);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->GetCustomXi(), t.get());

    // Unknown or wrongly typed names bind nothing, without error.
    t->DefinirChamps(QStringLiteral("Nom"), QStringLiteral("Inconnu"), QStringLiteral("FChampTri"),
                     QStringLiteral("FChampTri"), QStringLiteral("FCle"));
    EXPECT_EQ(t->ChampParent(), nullptr) << "a string is no parent number";
    EXPECT_EQ(t->ChampDeploye(), nullptr);
    EXPECT_EQ(t->ChampVisible(), nullptr);
    ASSERT_NE(t->ChampDuTri(), nullptr) << "the sort field may be of any type";
    // The tree flag follows the name that was given, not the field that was found. It can
    // therefore be true while ChampParent() is null, and the tree calls below must cope with that
    // state.
    EXPECT_TRUE(i->GetAffichageArbre()) << "a parent name was given";
    EXPECT_EQ(t->GetIndexVisibles(), nullptr);
    const uint32_t a = t->Ajouter(QStringLiteral("A"));
    bool flag = false;
    // The list starts with a stray 7 so that the test can tell a cleared output list from an
    // untouched one when Deployer fails.
    QList<uint32_t> l{7};
    EXPECT_FALSE(i->Deployer(a, false, flag, l));
    EXPECT_TRUE(l.isEmpty());
    EXPECT_FALSE(i->EstToutDeploye());
    EXPECT_TRUE(i->GetListeFils(0, true, false).isEmpty());
    EXPECT_FALSE(i->AFilsDeNumero(a));
    EXPECT_EQ(i->GetNumeroParent(a), 0u);
}

TEST(InterfaceurListe, SansChampVisibleToutEstAffiche)
{
    TTableLignes t(NewObject<TTableLignesEssai>());
    t->DefinirChamps({}, {}, {}, QStringLiteral("FChampTri"), {});
    t->Ajouter(QStringLiteral("B"));
    t->Ajouter(QStringLiteral("C"), 1, true, false);
    t->Ajouter(QStringLiteral("A"));
    t->MettreAJourIndex(false);
    // Rows were added as B, C, A but come out in name order. C is listed although it has parent 1
    // and a false last flag, because only the sort field is bound here.
    EXPECT_EQ(t->Affiches(), QStringList({"A", "B", "C"}));
    EXPECT_EQ(t->NombreLignes(), 3);
    // Positions outside 1 to 3 answer 0. In the other direction, article 3 is A, the last row
    // added, and it sits at position 1.
    EXPECT_EQ(t->PositionEnNumero(0), 0u);
    EXPECT_EQ(t->PositionEnNumero(4), 0u);
    EXPECT_EQ(t->NumeroEnPosition(3), 1);
}

TEST(InterfaceurListe, RepliEtDepliSelonLesAncetres)
{
    TTableLignes t = TableGroupee();
    // The tree has A (1) and E (5) at the root, B (2) and D (4) under A, and C (3) under B.
    Arbre(*t);
    EXPECT_EQ(t->Affiches(), QStringList({"A", "B", "C", "D", "E"}));
    IInterfaceurListe* i = t->Interfaceur();
    bool flag = false;
    QList<uint32_t> l;
    // B collapsed, then A collapsed: every descendant of A goes.
    ASSERT_TRUE(i->Deployer(2, false, flag, l));
    EXPECT_EQ(t->Affiches(), QStringList({"A", "B", "D", "E"}));
    ASSERT_TRUE(i->Deployer(1, false, flag, l));
    EXPECT_EQ(t->Affiches(), QStringList({"A", "E"}));
    // A again: C stays hidden under the collapsed B.
    ASSERT_TRUE(i->Deployer(1, true, flag, l));
    EXPECT_EQ(t->Affiches(), QStringList({"A", "B", "D", "E"}));
    EXPECT_FALSE(i->Deployer(1, true, flag, l)) << "already expanded";

    // Children: direct, all, and sorted (hidden ones dropped).
    EXPECT_EQ(i->GetListeFils(1, true, false), QList<uint32_t>({2, 4}));
    EXPECT_EQ(i->GetListeFils(1, false, false), QList<uint32_t>({2, 3, 4}));
    EXPECT_EQ(i->GetListeFils(1, false, true), QList<uint32_t>({2, 4}));
    EXPECT_EQ(i->GetListeFils(0, true, true), QList<uint32_t>({1, 5}));
    EXPECT_TRUE(i->AFilsDeNumero(2));
    EXPECT_FALSE(i->AFilsDeNumero(3));
    EXPECT_EQ(i->GetNumeroParent(3), 2u);
    // An unknown article answers 0, the same number that stands for the root level in
    // GetListeFils, so 0 does not prove that the article exists.
    EXPECT_EQ(i->GetNumeroParent(99), 0u);
    EXPECT_FALSE(i->EstToutDeploye());
    ASSERT_TRUE(i->ToutDeployer(true, flag, l));
    EXPECT_TRUE(i->EstToutDeploye());
    EXPECT_EQ(t->Affiches(), QStringList({"A", "B", "C", "D", "E"}));
}

TEST(InterfaceurListe, DeploiementDUnArticleNonDeployable)
{
    TTableLignes t = TableGroupee();
    const uint32_t a = t->Ajouter(QStringLiteral("A"), 0, false, false);
    t->MettreAJourIndex(true);
    IInterfaceurListe* i = t->Interfaceur();
    bool flag = false;
    QList<uint32_t> l;
    EXPECT_FALSE(i->Deployer(a, true, flag, l));
    // The table records the article number followed by "+" for an expansion. The false result only
    // says that no state changed. The batch call below differs: it records nothing for the same
    // article.
    EXPECT_EQ(t->Deploiements, QStringList({"1+"})) << "told even when nothing changed";
    t->Deploiements.clear();
    EXPECT_FALSE(i->DeployerNumeros({a, 42}, true, flag, l));
    EXPECT_TRUE(t->Deploiements.isEmpty());
    EXPECT_FALSE(i->Deployer(42, true, flag, l));
    EXPECT_TRUE(t->Deploiements.isEmpty()) << "an absent article";
    EXPECT_TRUE(i->EstToutDeploye()) << "no article is deployable";

    TTableLignes vide = TableGroupee();
    // An empty table answers false, whereas the table above, with a row but nothing deployable,
    // answers true.
    EXPECT_FALSE(vide->Interfaceur()->EstToutDeploye());
}

TEST(InterfaceurListe, NotificationsDeLaTable)
{
    TTableLignes t = TableGroupee();
    TNotifications notes;
    Ecouter(t->Interfaceur(), notes);
    const uint32_t a = t->Ajouter(QStringLiteral("A"));
    t->Ajouter(QStringLiteral("B"));
    t->Ajouter(QStringLiteral("C"));
    t->Ajouter(QStringLiteral("D"));
    // Each Ajouter sends its own notification, with no grouping. The second member of the pair
    // gives the kind: 0 for an addition, 1 for a change, 2 for a removal and 3 for a clear.
    ASSERT_EQ(notes.size(), 4);
    EXPECT_EQ(notes[0], std::make_pair(QList<uint32_t>{a}, uint8_t(0)));
    notes.clear();
    // This is a local copy, so the new name reaches the table, and the listener, only through
    // Modifier.
    TypeLigneEssai l = t->GetArticle(a);
    l.Nom = QStringLiteral("Z");
    t->Modifier(a, l);
    ASSERT_EQ(notes.size(), 1);
    EXPECT_EQ(notes[0], std::make_pair(QList<uint32_t>{a}, uint8_t(1)));
    notes.clear();
    const uint32_t trois[] = {1, 2, 3};
    // Three rows removed in one call give one notification carrying all three numbers. Row 4
    // remains, so Vider still has something to clear.
    t->Supprimer(trois);
    ASSERT_EQ(notes.size(), 1);
    EXPECT_EQ(notes[0], std::make_pair(QList<uint32_t>{1, 2, 3}, uint8_t(2)));
    notes.clear();
    t->Vider();
    ASSERT_EQ(notes.size(), 1);
    // A clear carries no article numbers, so a listener has to recognise it by its kind and treat
    // the whole table as changed.
    EXPECT_TRUE(notes[0].first.isEmpty());
    EXPECT_EQ(notes[0].second, 3);
    EXPECT_EQ(t->NombreLignes(), 0);
}

// Some selection contents plug only the group information: the grid may still ask for the
// rest, which must answer neutral values and call nothing.
TEST(InterfaceurListe, ProceduresNonBrancheesRepondentNeutre)
{
    RefPtr<IInterfaceurListe> i(NewObject<TInterfaceurListe>(nullptr));
    // The procedures are members of the concrete class, not of the interface, hence the cast
    // before one is plugged in.
    auto* o = dynamic_cast<TInterfaceurListe*>(i.Get());
    ASSERT_NE(o, nullptr);
    o->ProcInfosCumul = [](uint32_t, TypeInfoCumul& A) {
        A = TypeInfoCumul::CreateLevel(false, 1, 3, TypeDessinCumul::dcLigne);
        A.OptionsCumul.Inclure(TypeOptionCumul::ocDeployable);
        return true;
    };
    TypeInfoCumul info;
    EXPECT_TRUE(i->GetInfosCumul(1, info));
    bool flag = false;
    QList<uint32_t> l{5};
    EXPECT_FALSE(i->Deployer(1, true, flag, l));
    EXPECT_TRUE(l.isEmpty());
    EXPECT_FALSE(i->DeployerNumeros({1}, true, flag, l));
    EXPECT_FALSE(i->ToutDeployer(true, flag, l));
    EXPECT_FALSE(i->EstToutDeploye());
    EXPECT_TRUE(i->GetListeFils(0, true, true).isEmpty());
    EXPECT_EQ(i->GetNumeroParent(1), 0u);
    EXPECT_FALSE(i->AFilsDeNumero(1));
    EXPECT_FALSE(i->ArticleExiste(1));
    EXPECT_FALSE(i->AvecCles());
    EXPECT_EQ(i->PositionDeCle(1), 0);
    EXPECT_TRUE(i->PositionsDeCles({1}).isEmpty());
    EXPECT_EQ(i->CleDePosition(1), 0u);
    EXPECT_TRUE(i->ClesComposeesDePositions({1}).isEmpty());
}

TEST(InterfaceurListe, CleEtPositions)
{
    TTableLignes t = TableGroupee();
    IInterfaceurListe* i = t->Interfaceur();
    EXPECT_FALSE(i->AvecCles());
    t->Cles({QStringLiteral("FCle"), QStringLiteral("Nom")});
    EXPECT_TRUE(i->AvecCles()) << "only the Cardinal field is kept";
    t->Ajouter(QStringLiteral("B"), 0, true, true, 20);
    t->Ajouter(QStringLiteral("A"), 0, true, true, 10);
    t->Ajouter(QStringLiteral("C"), 0, true, true, 30);
    t->MettreAJourIndex(true);
    EXPECT_EQ(i->PositionDeCle(30), 3);
    EXPECT_EQ(i->PositionDeCle(31), 0);
    // Unknown keys are dropped, so the result can be shorter than the request and does not line up
    // with it: 30, 99, 10 gives 3, 1.
    EXPECT_EQ(i->PositionsDeCles({30, 99, 10}), QList<int32_t>({3, 1}));
    EXPECT_EQ(i->CleDePosition(2), 20u);
    // The reverse lookup keeps one entry per position asked for and puts 0 where there is no row,
    // as for position 9.
    EXPECT_EQ(i->ClesDePositions({1, 9}), QList<uint32_t>({10, 0}));
    EXPECT_EQ(i->CleComposeeDePosition(1), QList<uint32_t>({10}));
    EXPECT_EQ(i->PositionDeCleComposee({20}), 2);
    EXPECT_EQ(i->PositionDeCleComposee({20, 1}), 0) << "more values than key fields";
    // One composite key of the wrong length empties the whole answer, even though {20} alone is
    // found at position 2.
    EXPECT_TRUE(i->PositionsDeClesComposees({{20}, {20, 1}}).isEmpty());
}

TEST(InterfaceurListe, AdaptateurDetruitLibereLaGrille)
{
    TTableLignes t = TableGroupee();
    // Holding a reference here is what lets the interface be questioned after the table is gone.
    RefPtr<IInterfaceurListe> i(t->Interfaceur());
    TObject* libere = nullptr;
    i->SetSurLiberation([&libere](TObject* S) { libere = S; });
    t->Ajouter(QStringLiteral("A"));
    t.reset();
    // The pointer is only compared with null, never followed, since the object it names is being
    // destroyed when the callback runs.
    EXPECT_NE(libere, nullptr);
    // Whoever still holds the source finds it empty, not dangling.
    EXPECT_FALSE(i->ArticleExiste(1));
    EXPECT_EQ(i->GetIndexTri(), nullptr);
    bool flag = false;
    QList<uint32_t> l;
    EXPECT_FALSE(i->Deployer(1, true, flag, l));
}

}   // namespace
