/*
 * Exercises the typed display table from end to end: rows are added, sort columns chosen,
 * visibility and order updated, then the displayed rows are read back by name. Most tests share
 * one pattern, since changes to rows or directions show up in the order once MajTri or
 * MajVisibilitesEtTri has run. Counters and recorded notices in the test table reveal work that
 * the final order alone would not show, such as comparisons skipped or completions run. Other
 * tests cover references, group descriptors, completion on demand, failed construction, sorting by
 * byte keys and the debug traces of names that bind nothing.
 */
#include "CommunProduits/Affichage/tablesaff/TablesAffEssai_test.h"

#include <QCoreApplication>
#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>
#include <gtest/gtest.h>

namespace EssaiTablesAff {

TEST(TableAff, LignesEtNumeros)
{
    TTableEssai t = TableArbre();
    const uint32_t a = t->Ajouter(QStringLiteral("a"), 2);
    const uint32_t b = t->Ajouter(QStringLiteral("b"), 1);
    const uint32_t c = t->Ajouter(QStringLiteral("c"), 3);
    // With the smallest value, b would come first if it were visible, so its absence from the rows
    // comes from the mask and not from the sort.
    t->Changer(b, [](TypeLigneAff& l) { l.Masque = true; });
    t->SetColonnesTri({1}, false);
    t->MajVisibilitesEtTri();
    ASSERT_EQ(t->Lignes(), QStringList({"a", "c"}));

    EXPECT_EQ(t->LigneEnNumero(-1), 0u);
    EXPECT_EQ(t->LigneEnNumero(2), 0u);
    EXPECT_EQ(t->LigneEnNumero(1), c);
    EXPECT_EQ(t->NumeroEnLigne(c), 1);
    EXPECT_EQ(t->NumeroEnLigne(b), -1) << "hidden";
    EXPECT_EQ(t->NumeroEnLigne(0), -1);
    // The result follows the order of the request and drops what has no row: c is on row 1, b is
    // hidden, a is on row 0, hence 1 then 0.
    EXPECT_EQ(t->NumerosEnLignes({c, b, a}), QList<int32_t>({1, 0}));
    // In this direction a row that does not exist is kept as number 0: row 7 gives 0 and row 1
    // gives c.
    EXPECT_EQ(t->LignesEnNumeros({1, 7}), TypeEnsemble<uint32_t>({0, c}));

    t->Xi()->SupprimerArticle(a);
    EXPECT_EQ(t->NumeroEnLigne(a), -1) << "deleted";
    // Deleting a moves c up from row 1 to row 0 without a new call to update the order.
    EXPECT_EQ(t->LigneEnNumero(0), c);
}

TEST(TableAff, TablePlateOrdonneeParComparaisonPuisNumero)
{
    TTableEssai t = TablePlate();
    const uint32_t n1 = t->Ajouter(QStringLiteral("n1"), 2);
    t->Ajouter(QStringLiteral("n2"), 1);
    // The record of n3 says it is deployed, but this table binds no deployment field, so
    // EstDeploye must answer False below.
    const uint32_t n3 = t->Ajouter(QStringLiteral("n3"), 2, 0, 0, true, true);
    t->Ajouter(QStringLiteral("n4"), 1);
    t->SetColonnesTri({1}, true);
    EXPECT_EQ(t->Lignes(), QStringList({"n2", "n4", "n1", "n3"})) << "equal columns: the smaller number first";
    EXPECT_EQ(t->GetInterfaceurListe()->GetAffichageArbre(), false);
    EXPECT_FALSE(t->EstDeploye(n3)) << "no deployment field";
    for (int32_t l = 0; l < 4; ++l) {
        TypeInfoCumul infos;
        EXPECT_FALSE(t->GetInfosCumul(t->LigneEnNumero(l), infos)) << l;
    }
    // Sorted again when the list's direction changes: descending, ties still by number.
    t->Sens(-1, 1);
    t->MajTri();
    EXPECT_EQ(t->Lignes(), QStringList({"n1", "n3", "n2", "n4"}));
    EXPECT_TRUE(t->CalculerVisibilite(n1)) << "no visibility field";
}

// A table whose order its signature sums up is not checked again while its rows, its sort
// columns, their directions and its signature stay; any of them changed, it is sorted again.
TEST(TableAff, UnOrdreResumeNEstVerifieQuApresUnChangement)
{
    struct TCas
    {
        const char* Nom;
        std::function<void(TTableAffEssai&, uint32_t)> Changement;
        // Whether MajTri must compare rows again. The order alone cannot tell, because several
        // changes leave it as it was.
        bool Verifie;
        QStringList Ordre;
    };
    // The rows start as a (9, 2), b (1, 3) and c (4, 1). Setting a to 0 puts it first, and d with
    // 5 falls between c and a. Sorting on column 2 gives c, a, b. A new signature, no signature or
    // a started transaction level moves nothing, yet each must cause a new check.
    const std::vector<TCas> cas = {
        {"nothing", [](TTableAffEssai&, uint32_t) {}, false, {"b", "c", "a"}},
        {"a row", [](TTableAffEssai& T, uint32_t A) { T.Changer(A, [](TypeLigneAff& l) { l.Col1 = 0; }); }, true, {"a", "b", "c"}},
        {"a row added", [](TTableAffEssai& T, uint32_t) { T.Ajouter(QStringLiteral("d"), 5, 0); }, true, {"b", "c", "d", "a"}},
        {"a row deleted", [](TTableAffEssai& T, uint32_t A) { T.Xi()->SupprimerArticle(A); }, true, {"b", "c"}},
        {"the direction", [](TTableAffEssai& T, uint32_t) { T.Sens(-1, 1); }, true, {"a", "c", "b"}},
        {"the columns", [](TTableAffEssai& T, uint32_t) { T.SetColonnesTri({2}, false); }, true, {"c", "a", "b"}},
        {"the signature", [](TTableAffEssai& T, uint32_t) { T.Signature = 8; }, true, {"b", "c", "a"}},
        {"no signature", [](TTableAffEssai& T, uint32_t) { T.Signature.reset(); }, true, {"b", "c", "a"}},
        {"a level started", [](TTableAffEssai& T, uint32_t) { T.Xi()->DebuterTransaction(); }, true, {"b", "c", "a"}},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        TTableEssai t = TablePlate();
        // Set before the first sort, so that the order reached there is the one this signature
        // sums up.
        t->Signature = 7;
        const uint32_t a = t->Ajouter(QStringLiteral("a"), 9, 2);
        t->Ajouter(QStringLiteral("b"), 1, 3);
        t->Ajouter(QStringLiteral("c"), 4, 1);
        t->SetColonnesTri({1}, true);
        t->MajTri();
        ASSERT_EQ(t->Lignes(), QStringList({"b", "c", "a"}));
        c.Changement(*t, a);
        // Reset after the change and just before MajTri, so that only the comparisons of this
        // second sort are counted.
        t->NbComparaisons = 0;
        t->MajTri();
        EXPECT_EQ(t->NbComparaisons > 0, c.Verifie);
        EXPECT_EQ(t->Lignes(), c.Ordre);
        // The last case leaves its transaction level open; it is rolled back before the table is
        // destroyed at the end of the turn.
        if (t->Xi()->EnTransaction()) t->Xi()->Rollback();
    }
}

// A hook that asks to hear each article: the ranks then go one by one.
class THookArticleParArticle : public THookXi
{
    VW_CLASS(THookArticleParArticle, THookXi)
public:
    using inherited::inherited;
    // The hook keeps no state of its own, so there is nothing to copy for a transaction and
    // nothing to do in Rollback or Commit.
    TObject* Cloner() override { return nullptr; }
    void Rollback(TObject*) override {}
    void Commit(TObject*) override {}
};

// The ranks rewritten in place over most rows, the hooks told once, leave every index and the
// list's notices as the rewrite one row at a time does: random rows, some hidden, a few or most
// of them moved, sorted up and down.
TEST(TableAff, LesRangsEcritsEnMasseSuiventLeMemeChemin)
{
    // One of the two tables compared, with the change notices it sent and the indexes found on it.
    // Both receive the same rows and the same changes.
    struct TCote
    {
        TTableEssai Table = TableArbre();
        QList<uint32_t> Notifies;
        std::vector<TIndexComparaison_*> Indexes;
    };
    for (const int32_t changes : {5, 150, 400}) {
        SCOPED_TRACE(changes);
        std::array<TCote, 2> cotes;   // [0] in bulk, [1] one by one
        // This hook is the only difference between the two sides. It must be in place before the
        // rows are added and sorted, so that the second table writes its ranks one by one.
        cotes[1].Table->Xi()->AjouterHook(NewObject<THookArticleParArticle>(cotes[1].Table->Xi()));
        // A fixed seed makes each run draw the same data. The unsigned arithmetic wraps without
        // undefined behaviour, and the shift drops the low bits, which repeat quickly in a
        // generator of this kind.
        uint32_t graine = 12345;
        const auto hasard = [&graine](uint32_t AMax) {
            graine = graine * 1103515245u + 12345u;
            return (graine >> 8) % AMax;
        };
        std::vector<std::pair<int32_t, bool>> lignes;
        for (int32_t i = 0; i < 400; ++i) lignes.emplace_back(int32_t(hasard(1000)), hasard(5) == 0);
        std::vector<std::pair<uint32_t, int32_t>> modifications;
        // Numbers are drawn from 1 to 400, the ones the 400 rows of a new table receive. The same
        // number can come up more than once; the changes are applied in order, so the last value
        // drawn for it stays.
        for (int32_t i = 0; i < changes; ++i) modifications.emplace_back(1 + hasard(400), int32_t(hasard(1000)));
        for (TCote& c : cotes) {
            c.Table->GetInterfaceurListe()->SetSurModification([&c](const QList<uint32_t>& ANumeros, uint8_t AGenre) {
                if (AGenre == 1) c.Notifies += ANumeros;
            });
            for (const auto& [valeur, masque] : lignes) {
                const uint32_t n = c.Table->Ajouter(QStringLiteral("l%1").arg(valeur), valeur);
                if (masque) c.Table->Changer(n, [](TypeLigneAff& l) { l.Masque = true; });
            }
            // This index contains the rank itself, so a rank written without moving its entry
            // would leave the index out of order and show up in the comparison below.
            c.Table->Xi()->CreerIndex(false, {QStringLiteral("Col1"), QStringLiteral("FValeurTri")});
            c.Table->SetColonnesTri({1}, false);
            c.Table->MajVisibilitesEtTri();
            for (const auto& [n, valeur] : modifications) c.Table->Changer(n, [v = valeur](TypeLigneAff& l) { l.Col1 = v; });
            // Drops the notices from adding, masking and changing rows; what is compared
            // afterwards comes from the two rank rewrites only.
            c.Notifies.clear();
            c.Table->MajTri();
            c.Table->Sens(-1, 1);
            c.Table->MajTri();
            for (THookXi* h : c.Table->Xi()->Hooks())
                if (auto* i = dynamic_cast<TIndexComparaison_*>(h)) c.Indexes.push_back(i);
        }
        EXPECT_EQ(cotes[0].Table->Lignes(), cotes[1].Table->Lignes());
        EXPECT_EQ(cotes[0].Notifies, cotes[1].Notifies);
        // Without this, two empty lists would pass the comparison above and prove nothing.
        EXPECT_FALSE(cotes[1].Notifies.isEmpty());
        ASSERT_EQ(cotes[0].Indexes.size(), cotes[1].Indexes.size());
        for (size_t k = 0; k < cotes[0].Indexes.size(); ++k) {
            const TArray<uint32_t> a = cotes[0].Indexes[k]->TousLesNumeros(), b = cotes[1].Indexes[k]->TousLesNumeros();
            EXPECT_EQ(std::vector<uint32_t>(a.begin(), a.end()), std::vector<uint32_t>(b.begin(), b.end())) << k;
        }
        // the ranks the rows hold are the sort index's positions
        TTableAffEssai& t = *cotes[0].Table;
        for (int32_t p = 1; p <= t.IndexTriSansVisibilite()->Nombre(); ++p)
            EXPECT_EQ(t.Xi()->GetContenu(t.IndexTriSansVisibilite()->NumeroAPosition(p)).FValeurTri, uint32_t(p));
    }
}

TEST(TableAff, References)
{
    // Two reference fields form a compound reference: rows share it only when both NumeroRef and
    // Genre are equal.
    TTableEssai t(NewObject<TTableAffEssai>(QStringLiteral("FValeurTri"), QString(), QString(), QString(), QString(),
                                            QStringList{QStringLiteral("NumeroRef"), QStringLiteral("Genre")}));
    auto ajouter = [&t](uint32_t ARef, int32_t AGenre) {
        TypeLigneAff l;
        l.NumeroRef = ARef;
        l.Genre = AGenre;
        return t->Xi()->CreerArticle(l);
    };
    const uint32_t a = ajouter(5, 1);
    ajouter(5, 2);
    const uint32_t c = ajouter(5, 1);
    const uint32_t d = ajouter(6, 1);
    TypeLigneAff l = t->Xi()->GetContenu(a);
    EXPECT_EQ(t->GetNumeroArticleRef(l), 0u) << "several reference fields: no single one";
    // With two fields no single one can receive the number, so 9 is not written and the record
    // keeps 5.
    t->RemplirContenuRef(l, 9);
    EXPECT_EQ(l.NumeroRef, 5u);
    // The second row has the same NumeroRef but Genre 2, so it stays out. The unknown number 99
    // adds nothing.
    EXPECT_EQ(t->NumerosDeMemeRef({a, 99}), QList<uint32_t>({a, c}));
    // The result comes in increasing number order, not in the order asked: c brings a and itself,
    // d has only itself.
    EXPECT_EQ(t->NumerosDeMemeRef({d, c}), QList<uint32_t>({a, c, d}));

    TTableEssai u = TablePlate();
    TypeLigneAff m;
    m.NumeroRef = 7;
    const uint32_t x = u->Xi()->CreerArticle(m);
    m.NumeroRef = 3;
    const uint32_t y = u->Xi()->CreerArticle(m);
    EXPECT_EQ(u->NumeroEnNumeroVrai(x), 7u);
    // Asked for x twice, y and an unknown number, the set keeps 7 once, 3, and 0 for the unknown
    // 42.
    EXPECT_EQ(u->NumerosEnNumerosVrai({x, y, x, 42}), QList<uint32_t>({0, 3, 7}));
    u->RemplirContenuRef(m, 11);
    EXPECT_EQ(u->GetNumeroArticleRef(m), 11u);
}

TEST(TableAff, ColonnesDeTriCompleteesAvantLeTri)
{
    TTableEssai t = TablePlate();
    const uint32_t a = t->Ajouter(QStringLiteral("a"), 3);
    t->Ajouter(QStringLiteral("b"), 2);
    t->Ajouter(QStringLiteral("c"), 1);
    // The negative column is dropped from the sort. Column 3 is empty until completed, so the rows
    // must be completed before they are compared.
    t->SetColonnesTri({-1, 3}, true);
    EXPECT_EQ(t->GetColonnesTri(), QList<int32_t>({3}));
    for (uint32_t n : t->Xi()->GetNumerosArticles()) EXPECT_TRUE(t->Xi()->GetContenu(n).Complete3) << n;
    EXPECT_EQ(t->Lignes(), QStringList({"c", "b", "a"})) << "sorted on the completed values";
    // In the test table, completing column 3 stores ten times column 1: 3 gives 30 here, and 4
    // gives 40 further down.
    EXPECT_EQ(t->Xi()->GetContenu(a).Col3, 30);

    const int32_t avant = t->NbCompletions;
    TypeLigneAff l;
    l.Col1 = 4;
    // Negative columns stand for no column: nothing is completed and the answer is False.
    EXPECT_FALSE(t->CompleterPourTri(-1, -1, l));
    EXPECT_EQ(t->NbCompletions, avant);
    EXPECT_TRUE(t->CompleterPourTri(1, 3, l)) << "both columns run";
    // The counter rises by two because the result for one column does not keep the other from
    // being run.
    EXPECT_EQ(t->NbCompletions, avant + 2);
    EXPECT_EQ(l.Col3, 40);
}

TEST(TableAff, DeuxNiveauxEtDepartage)
{
    struct Cas
    {
        int8_t      sens1, sens2;
        bool        parNom;
        const char* attendu;
    };
    // Rows: name, column 1, column 2.
    const Cas cas[] = {
        {1, 1, false, "d,c,a,b,e"},     // equal on both levels: by number
        {1, -1, false, "b,c,a,d,e"},    // second level reversed inside equal first levels
        {-1, 1, false, "e,d,c,a,b"},
        {1, -1, true, "b,a,c,d,e"},     // equal on both levels: the final tie-break
        {1, 0, true, "a,b,c,d,e"},      // a level without direction counts as equal
        {-1, -1, true, "e,b,a,c,d"},    // the tie-break is not scaled by the directions
    };
    for (const Cas& c : cas) {
        TTableEssai t = TablePlate();
        // Rows c and a have the same two values, and c is created first. Number order therefore
        // gives c, a and name order gives a, c, which shows which tie-break was used.
        t->Ajouter(QStringLiteral("c"), 1, 2);
        t->Ajouter(QStringLiteral("b"), 1, 3);
        t->Ajouter(QStringLiteral("a"), 1, 2);
        t->Ajouter(QStringLiteral("d"), 1, 1);
        t->Ajouter(QStringLiteral("e"), 2, 0);
        t->DepartageParNom = c.parNom;
        t->Sens(c.sens1, c.sens2);
        // Passing True sorts at once, so the directions and the tie-break have to be set before
        // this call.
        t->SetColonnesTri({1, 2}, true);
        EXPECT_EQ(t->Lignes().join(','), QLatin1String(c.attendu)) << int(c.sens1) << ' ' << int(c.sens2) << ' ' << c.parNom;
    }
}

TEST(TableAff, VisibiliteSelonLesAncetres)
{
    TTableEssai t = TableArbre();
    EXPECT_TRUE(t->GetInterfaceurListe()->GetAffichageArbre());
    const uint32_t p1 = t->Ajouter(QStringLiteral("p1"), 1, 0, 0, true, false);
    t->Ajouter(QStringLiteral("c1"), 1, 0, p1);
    const uint32_t p2 = t->Ajouter(QStringLiteral("p2"), 2, 0, 0, true, true);
    const uint32_t c2 = t->Ajouter(QStringLiteral("c2"), 1, 0, p2);
    t->Ajouter(QStringLiteral("d2"), 1, 0, c2);
    const uint32_t p3 = t->Ajouter(QStringLiteral("p3"), 3, 0, 0, true, true);
    t->Ajouter(QStringLiteral("c3"), 1, 0, p3);
    // p2 stays deployed but is itself hidden, so c2 and the grandchild d2 must disappear through
    // their ancestor although their own records are not masked.
    t->Changer(p2, [](TypeLigneAff& l) { l.Masque = true; });
    t->SetColonnesTri({1}, false);
    t->MajVisibilitesEtTri();
    EXPECT_EQ(t->Lignes(), QStringList({"p1", "p3", "c3"})) << "c1 under a collapsed parent, c2 under a hidden one";
    EXPECT_TRUE(t->EstDeploye(p3));
    EXPECT_FALSE(t->EstToutDeploye());

    EXPECT_TRUE(t->ToutDeployer(true));
    // p2 and p3 were already deployed, so the table is told about p1 only.
    EXPECT_EQ(t->Deploiements, QStringList({QStringLiteral("%1+").arg(p1)})) << "only the row that changed";
    EXPECT_TRUE(t->EstToutDeploye());
    t->MajTri();
    EXPECT_EQ(t->Lignes(), QStringList({"p1", "c1", "p3", "c3"}));
    // Without the restriction to direct children the list goes down the whole branch: c2 and d2
    // are both counted, although neither is displayed.
    EXPECT_EQ(t->GetListeFils(p2, false).size(), 2);
    EXPECT_EQ(t->GetNumeroParent(c2), p2);
    ASSERT_NE(t->GetIndexParente(), nullptr);
}

TEST(TableAff, EditionFigeOrdreEtVisibilite)
{
    TTableEssai t = TableArbre();
    const uint32_t a = t->Ajouter(QStringLiteral("a"), 1);
    const uint32_t b = t->Ajouter(QStringLiteral("b"), 2);
    t->SetColonnesTri({1}, false);
    t->MajVisibilitesEtTri();
    ASSERT_EQ(t->Lignes(), QStringList({"a", "b"}));
    t->SetEnEdition(true);
    // Col1 at 5 would move a after b, and the mask below would hide b. Both changes are stored in
    // the rows, but the update during editing must leave the display as it was.
    t->Changer(a, [](TypeLigneAff& l) { l.Col1 = 5; });
    t->Changer(b, [](TypeLigneAff& l) { l.Masque = true; });
    t->MajVisibilitesEtTri();
    EXPECT_EQ(t->Lignes(), QStringList({"a", "b"}));
    t->SetEnEdition(false);
    // The first update after editing applies the changes held back: b disappears and a remains
    // with its new value 5.
    t->MajVisibilitesEtTri();
    EXPECT_EQ(t->Lignes(), QStringList({"a"}));
    const uint32_t c = t->Ajouter(QStringLiteral("c"), 9);
    t->MajVisibilitesEtTri();
    // c has 9 against 5 for a, so it takes row 1, which confirms that sorting works normally
    // again.
    EXPECT_EQ(t->Lignes(), QStringList({"a", "c"}));
    EXPECT_EQ(t->NumeroEnLigne(c), 1);
}

TEST(TableAff, DescripteurDeCumul)
{
    // The last argument decides which rows can be selected, here those with Col2 at 0: seul
    // qualifies, the other two have 1.
    TTableEssai t(NewObject<TTableAffEssai>(
        QStringLiteral("FValeurTri"), QStringLiteral("FVisible"), QStringLiteral("FParente"), QStringLiteral("FDeployable"),
        QStringLiteral("FDeploye"), QStringList{QStringLiteral("NumeroRef")},
        [](const TypeLigneAff& l) { return l.Col2 == 0; }));
    const uint32_t seul = t->Ajouter(QStringLiteral("seul"), 1, 0, 0, true, true);
    const uint32_t pere = t->Ajouter(QStringLiteral("père"), 2, 1, 0, true, true);
    const uint32_t fils = t->Ajouter(QStringLiteral("fils"), 1, 1, pere);
    struct Cas
    {
        uint32_t numero;
        bool     cumul, deploye, deployable, selectionnable;
    };
    const Cas cas[] = {
        {seul, true, false, false, true},   // no child: collapsed and not expandable, whatever its field says
        {pere, true, true, true, false},
        {fils, false, false, false, false},
    };
    for (const Cas& c : cas) {
        TypeInfoCumul infos;
        // Old text is put in first to prove that the descriptor is reset, even for fils, which is
        // not a group and gets False.
        infos.Texte = QStringLiteral("ancien");
        EXPECT_EQ(t->GetInfosCumul(c.numero, infos), c.cumul) << c.numero;
        EXPECT_EQ(infos.FEstDeploye, c.deploye) << c.numero;
        EXPECT_EQ(infos.OptionsCumul.Contient(TypeOptionCumul::ocDeployable), c.deployable) << c.numero;
        EXPECT_EQ(infos.OptionsCumul.Contient(TypeOptionCumul::ocSelectionnable), c.selectionnable) << c.numero;
        EXPECT_TRUE(infos.Texte.isEmpty());
        if (c.cumul) {
            EXPECT_EQ(infos.FLevel, 1);
            EXPECT_EQ(infos.FLevelMax, 2);
            EXPECT_EQ(infos.CustomColIndex, -1);
            EXPECT_TRUE(infos.AvecCouleurs);
        }
    }
    // The selection rule applies to plain rows too: fils is listed although it has no group
    // descriptor.
    EXPECT_EQ(t->ArticlesNonSelectionnables(), TypeEnsemble<uint32_t>({pere, fils}));

    t->Xi()->SupprimerArticle(seul);
    // The descriptor starts with levels and the deployed state filled in, so the checks below fail
    // if a deleted number leaves the old contents in place.
    TypeInfoCumul infos = TypeInfoCumul::CreateLevel(true, 2, 3, TypeDessinCumul::dcTitre);
    EXPECT_FALSE(t->GetInfosCumul(seul, infos));
    EXPECT_FALSE(infos.FEstDeploye);
    EXPECT_EQ(infos.FLevelMax, 0) << "a cleared descriptor";
    EXPECT_TRUE(infos.OptionsCumul.EstVide());
}

TEST(TableAff, CompletionALaDemande)
{
    TTableEssai t = TableArbre();
    const uint32_t a = t->Ajouter(QStringLiteral("a"), 2);
    const uint32_t b = t->Ajouter(QStringLiteral("b"), 1);
    EXPECT_EQ(t->IndexTri()->Nombre(), 0) << "visibility not computed yet";

    // An empty column list asks for nothing, so a cleared record comes back even though row a
    // exists. An unknown number gives the same result below.
    TypeLigneAff c = t->DoCompleter(a, {});
    EXPECT_TRUE(c.Nom.isEmpty()) << "a cleared record";
    EXPECT_EQ(t->NbCompletions, 0) << "nothing read";
    EXPECT_TRUE(t->DoCompleter(99, {3}).Nom.isEmpty());

    // Passing False leaves the sort undone; the row read below has to bring visibility and order
    // up to date by itself.
    t->SetColonnesTri({1}, false);
    const int32_t avant = t->NbCompletions;
    c = t->GetContenuDeLigne(0, {3, 2});
    EXPECT_EQ(c.Nom, QStringLiteral("b")) << "visibility and order computed first";
    EXPECT_EQ(c.Col3, 10);
    // The baseline was taken after the sort column was set, so the two completions are those of
    // columns 3 and 2 for this one row.
    EXPECT_EQ(t->NbCompletions, avant + 2) << "every column asked for";
    // Only rows 0 and 1 exist. Row 2 gives an empty record instead of raising.
    EXPECT_EQ(t->GetContenuDeLigne(2, {3}).Nom, QString());
    TypeLigneAff l;
    l.Nom = QStringLiteral("reste");
    // On failure the output record is cleared as well, so a caller that ignores the answer does
    // not go on with the contents of an earlier row.
    EXPECT_FALSE(t->TryGetContenuDeLigne(5, {}, l));
    EXPECT_TRUE(l.Nom.isEmpty());
    ASSERT_TRUE(t->TryGetContenuDeLigne(1, {3}, l));
    EXPECT_EQ(l.Nom, QStringLiteral("a"));
    EXPECT_EQ(l.Col3, 20);
    EXPECT_TRUE(t->Xi()->GetContenu(a).Complete3) << "written back";
    EXPECT_EQ(t->NumeroEnLigne(b), 0);
}

TEST(TableAff, NotificationDesCompletionsApresLaPeinture)
{
    TTableEssai t = TablePlate();
    const uint32_t a = t->Ajouter(QStringLiteral("a"), 2);
    const uint32_t b = t->Ajouter(QStringLiteral("b"), 1);
    QList<std::pair<QList<uint32_t>, uint8_t>> notes;
    t->GetInterfaceurListe()->SetSurModification(
        [&notes](const QList<uint32_t>& ANumeros, uint8_t AGenre) { notes.append({ANumeros, AGenre}); });
    t->DoCompleter(b, {3});
    t->DoCompleter(a, {3});
    t->DoCompleter(a, {3});   // nothing changes: not written again
    EXPECT_TRUE(notes.isEmpty()) << "nothing told while the list reads its rows";
    EXPECT_TRUE(t->Xi()->GetContenu(a).Complete3);
    // Stands in for the event loop: it delivers the queued notice now, within the test.
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(notes.size(), 1);
    // One notice carries both numbers in the order they were written. The third call changed
    // nothing, so a appears once.
    EXPECT_EQ(notes[0].first, QList<uint32_t>({b, a}));
    EXPECT_EQ(notes[0].second, 1);
    t->Changer(a, [](TypeLigneAff& l) { l.Col2 = 3; });
    EXPECT_EQ(notes.size(), 2) << "other changes are told at once";

    // A table freed before the event loop runs leaves nothing behind.
    t->Changer(b, [](TypeLigneAff& l) { l.Complete3 = false; });
    // The change above cleared the completion mark, so this call writes b again and queues a new
    // notice, which is still waiting when the table is freed.
    t->DoCompleter(b, {3});
    t.reset();
    QCoreApplication::sendPostedEvents();
    // The third notice is the direct one from the change to b. The queued one goes away with the
    // table instead of reaching a freed object.
    EXPECT_EQ(notes.size(), 3);
}

// Sees its adapter go while its own constructor raises.
class TTableQuiEchoue : public TTableAffEssai
{
    VW_CLASS(TTableQuiEchoue, TTableAffEssai)
public:
    explicit TTableQuiEchoue(bool* AAdaptateurLibere)
        : inherited(QStringLiteral("FValeurTri"), QString(), QString(), QString(), QString(), QStringList())
    {
        // Registered before the throw, so that the adapter's release can be seen from outside
        // through a flag that outlives the table.
        GetInterfaceurListe()->SetSurLiberation([AAdaptateurLibere](TObject*) { *AAdaptateurLibere = true; });
        // When a constructor body throws, C++ runs the destructors of the bases already built but
        // not the one of this class. Freeing the adapter therefore falls to the base.
        throw Exception(QStringLiteral("échec"));
    }
};

TEST(TableAff, ConstructionQuiEchoue)
{
    bool libere = false;
    EXPECT_THROW(NewObject<TTableQuiEchoue>(&libere), Exception);
    EXPECT_TRUE(libere);

    struct Cas
    {
        const char* tri;
        QStringList refs;
    };
    // A sort field that is missing, unknown or not a Cardinal raises, and so does an unknown
    // reference name even when the sort field is right.
    const Cas cas[] = {
        {"", {}},               // a display table always has a sort value
        {"Inconnu", {}},
        {"Col1", {}},           // the rank is a Cardinal
        {"FValeurTri", {"Inconnu"}},
    };
    for (const Cas& c : cas)
        EXPECT_THROW(NewObject<TTableAffEssai>(QLatin1String(c.tri), QString(), QString(), QString(), QString(), c.refs),
                     EExceptionErreurCreationIndex)
            << c.tri;
}

// Column 1 by keys: a row's key is its name's bytes, compared byte by byte then by length.
class TTableAffCles : public TTableAffEssai
{
    VW_CLASS(TTableAffCles, TTableAffEssai)
public:
    using TTableAffEssai::TTableAffEssai;

    // Must give the same order as the keys of CleTri. Comparing std::string takes bytes as
    // unsigned, then the shorter string first, so 0xFF sorts above the letters.
    int32_t ComparerArticles(const TypeLigneAff& A, const TypeLigneAff& B, int32_t ACol) override
    {
        if (ACol != 1) return 0;
        const std::string a = A.Nom.toLatin1().toStdString(), b = B.Nom.toLatin1().toStdString();
        return a < b ? -1 : (b < a ? 1 : 0);
    }
    bool CleTri(uint32_t, const TypeLigneAff& AContenu, int32_t ACol, QByteArray& ACle) override
    {
        // False means that this column has no key to offer.
        if (ACol != 1) return false;
        // Latin-1 gives one byte per character up to 0xFF, and QByteArray carries its length, so
        // zero bytes inside a name stay part of the key.
        ACle = AContenu.Nom.toLatin1();
        return true;
    }
};

TEST(TableAff, UnTriParClesSuitLOrdreDesOctetsPuisDeLaLongueur)
{
    // keys alike in their first 8 bytes or shorter than 8, with zero and 0xFF bytes
    const std::vector<std::string> cles = {
        "", std::string(1, '\0'), std::string(2, '\0'), "a", std::string("a\0", 2), "ab", "abcdefgh",
        std::string("abcdefgh\0", 9), "abcdefghi", "abcdefghij", "abcdefgi", "abcdefg", std::string("abcdefg\xff", 8),
        "\xff", "\xff\xff\xff\xff\xff\xff\xff\xff", "\xff\xff\xff\xff\xff\xff\xff\xff\x01", "b"};
    for (const int8_t sens : {int8_t(1), int8_t(-1)}) {
        TTableEssai t(NewObject<TTableAffCles>(QStringLiteral("FValeurTri"), QString(), QString(), QString(), QString(),
                                               QStringList{QStringLiteral("NumeroRef")}));
        // made in an order that is neither the keys' nor its reverse
        for (size_t i = 0; i < cles.size(); ++i) {
            // Steps of 7 through 17 keys visit each key once, starting 0, 7, 14, 4, because 7 and
            // 17 have no common factor. If the number of keys became a multiple of 7, some would
            // be added several times and others not at all.
            const std::string& c = cles[(i * 7) % cles.size()];
            // The length is passed explicitly, since reading up to the first zero byte would cut
            // several of these keys short.
            t->Ajouter(QString::fromLatin1(c.data(), qsizetype(c.size())));
        }
        t->Sens(sens, 1);
        t->SetColonnesTri({1}, true);
        std::vector<std::string> attendu = cles;
        std::sort(attendu.begin(), attendu.end());
        // The keys are all different, so the descending order is exactly the ascending one
        // reversed, with no ties to settle by number.
        if (sens < 0) std::reverse(attendu.begin(), attendu.end());
        std::vector<std::string> obtenu;
        for (const QString& n : t->Lignes()) obtenu.push_back(n.toLatin1().toStdString());
        EXPECT_EQ(obtenu, attendu) << int(sens);
    }
}

#ifndef NDEBUG
// The Qt message handler is a plain function pointer, so its lambda can capture nothing and
// reaches the test's list through this global.
QStringList* GTraces = nullptr;

TEST(TableAff, LiaisonManqueeTraceeEnDebug)
{
    QStringList traces;
    GTraces = &traces;
    const QtMessageHandler precedent = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& AMessage) { GTraces->append(AMessage); });
    // FParent matches no field of the record, whose parent field is FParente. Nom does exist, but
    // as a text it cannot serve as the deployment field, which must be a Boolean.
    TTableEssai t(NewObject<TTableAffEssai>(QStringLiteral("FValeurTri"), QStringLiteral("FVisible"),
                                            QStringLiteral("FParent"), QString(), QStringLiteral("Nom"),
                                            QStringList{QStringLiteral("NumeroRef")}));
    // The previous handler comes back before the checks, so their messages do not end up in the
    // list.
    qInstallMessageHandler(precedent);
    GTraces = nullptr;
    EXPECT_EQ(t->ChampParent(), nullptr);
    EXPECT_TRUE(t->GetInterfaceurListe()->GetAffichageArbre()) << "a parent name was given";
    // Two traces for two wrong names: the deployable name left empty is not reported.
    ASSERT_EQ(traces.size(), 2) << traces.join('\n').toStdString();
    EXPECT_TRUE(traces[0].contains(QStringLiteral("« FParent »")));
    EXPECT_TRUE(traces[1].contains(QStringLiteral("« Nom »")));
}
#endif

}   // namespace EssaiTablesAff
