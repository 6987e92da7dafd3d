// Sorting of the panel: the number of levels, the sort menu and its exchanges of levels, the
// title clicks of one level, and the heights and selection that follow their articles when the
// screen re-sorts its rows.
#include "CommunProduits/Affichage/skinliste/SkinListe.h"

#include "CommunProduits/Affichage/listsupport/GrilleColonnesEssai_test.h"

#include <QAction>
#include <gtest/gtest.h>

using namespace EssaiColonnes;

namespace {

// The panel, its menu answered by the test instead of popping up.
class TPanneauTri : public TVWSkinListe
{
public:
    std::function<void(TVWPopupMenu*)> FChoix;
    int32_t FOuvertures = 0;

protected:
    void OuvrirMenuTri(const QPoint&) override
    {
        ++FOuvertures;
        if (FChoix) FChoix(MenuTri());
    }
};

// Columns A, B, C, D of 60 pixels, one title row, ALignes data rows.
struct TListeTri
{
    TPanneauTri P;
    RefPtr<IInterfaceurListe> FSourceRef;
    TSourceTriee* FSource = nullptr;
    QList<QList<int32_t>> FNiveaux;   // each SurTrierColonnes

    explicit TListeTri(int32_t ALignes = 0)
    {
        for (const char* n : {"A", "B", "C", "D"}) {
            auto* c = new TColonneEssai(QString::fromLatin1(n), 60, QString());
            c->Autorisee = true;
            P.AjouterColonne(c);
        }
        P.SetFixedCols(0);
        if (ALignes > 0) {
            FSource = NewObject<TSourceTriee>(ALignes);
            FSourceRef = FSource;
            P.SetInterfaceurListe(FSource);
        }
        P.AffecterNombreLignes(ALignes, 0, 0);
        P.resize(400, 300);
        P.SurTrierColonnes = [this](QObject*, const QList<int32_t>& ANiveaux) { FNiveaux.append(ANiveaux); };
    }
    int32_t Num(const char* ANom) { return P.GetNumeroColonne(QString::fromLatin1(ANom)); }
    static QAction* Item(TVWPopupMenu* AMenu, int32_t ATag)
    {
        for (QAction* a : AMenu->actions())
            if (TagItem(a) == ATag) return a;
        return nullptr;
    }
};

TEST(TriListe, NombreDeNiveauxEtCurseurs)
{
    TListeTri t;
    TVWCustomSkinListe& p = t.P;
    p.SetNombreTris(5);
    EXPECT_EQ(p.GetNombreTris(), 2);
    ASSERT_TRUE(p.CurseurTri(1) && p.CurseurTri(2));
    p.SetNombreTris(-1);
    EXPECT_EQ(p.GetNombreTris(), 0);
    EXPECT_TRUE(p.CurseurTri(1)) << "lowering the number keeps the cursors";
    EXPECT_TRUE(p.GetNomColonneTri(3).isEmpty());
    EXPECT_TRUE(p.GetNomColonneTri(0).isEmpty());

    // No level: the cursor only stores, nothing is fired.
    p.AppliquerTri(p.CurseurTri(1), t.Num("C"), -1);
    EXPECT_EQ(p.CurseurTri(1)->NumeroColonne(), t.Num("C"));
    EXPECT_EQ(p.CurseurTri(1)->SensTri(), -1);
    EXPECT_EQ(p.GetNomColonneTri(1), QStringLiteral("C"));
    EXPECT_TRUE(t.FNiveaux.isEmpty());

    // A fresh panel: one level makes one cursor; ActiverTri the other; a name places it.
    TListeTri u;
    u.P.SetNombreTris(1);
    EXPECT_TRUE(u.P.CurseurTri(1));
    EXPECT_FALSE(u.P.CurseurTri(2));
    u.P.ActiverTri(3);
    EXPECT_FALSE(u.P.CurseurTri(2));
    SetNomColonneTri(&u.P, 2, QStringLiteral("D"));
    ASSERT_TRUE(u.P.CurseurTri(2));
    EXPECT_EQ(u.P.GetNomColonneTri(2), QStringLiteral("D"));
}

TEST(TriListe, MenuDeDeuxNiveaux)
{
    // Without a row source: "Tri 1" and "Tri 2", tags 1 and 2.
    TListeTri sans;
    sans.P.SetNombreTris(1);
    EXPECT_FALSE(sans.P.MenuTri()) << "no menu for one level";
    sans.P.SetNombreTris(2);
    ASSERT_TRUE(sans.P.MenuTri());
    QStringList textes;
    QList<int32_t> tags;
    for (QAction* a : sans.P.MenuTri()->actions()) {
        textes << a->text();
        tags << TagItem(a);
        EXPECT_FALSE(a->icon().isNull());
    }
    EXPECT_EQ(textes, (QStringList{QStringLiteral("Tri 1"), QStringLiteral("Tri 2")}));
    EXPECT_EQ(tags, (QList<int32_t>{1, 2}));

    // With one: both directions of both levels, descending tags negative.
    TListeTri avec(4);
    avec.P.SetNombreTris(2);
    textes.clear();
    tags.clear();
    for (QAction* a : avec.P.MenuTri()->actions()) {
        textes << a->text();
        tags << TagItem(a);
    }
    EXPECT_EQ(textes, (QStringList{QStringLiteral("Tri 1 croissant"), QStringLiteral("Tri 1 décroissant"),
                                   QStringLiteral("Tri 2 croissant"), QStringLiteral("Tri 2 décroissant")}));
    EXPECT_EQ(tags, (QList<int32_t>{1, -1, 2, -2}));
    // The icon is a square as tall as the menu's check mark.
    const QList<QSize> tailles = avec.P.MenuTri()->actions().first()->icon().availableSizes();
    ASSERT_FALSE(tailles.isEmpty());
    EXPECT_EQ(tailles.first().width(), tailles.first().height());
}

TEST(TriListe, MenuEchangeLesNiveaux)
{
    TListeTri t(4);
    TPanneauTri& p = t.P;
    p.SetNombreTris(2);
    p.CurseurTri(2)->SetNumeroColonne(t.Num("B"));
    p.CurseurTri(1)->SetNumeroColonne(t.Num("A"));
    t.FNiveaux.clear();

    // Level 1 ascending on B's title: B on level 1, A on level 2, both reported.
    p.FChoix = [](TVWPopupMenu* M) { TListeTri::Item(M, 1)->trigger(); };
    p.CurseurTri(1)->FInversionPopup = true;   // cleared by the click before the menu
    p.ClicTitreTri(QStringLiteral("B"), 10, 5);
    EXPECT_EQ(p.FOuvertures, 1);
    EXPECT_EQ(p.GetNomColonneTri(1), QStringLiteral("B"));
    EXPECT_EQ(p.GetNomColonneTri(2), QStringLiteral("A"));
    EXPECT_EQ(t.FNiveaux, (QList<QList<int32_t>>{{1, 2}}));

    // The item matching level 1's column and direction changes nothing.
    t.FNiveaux.clear();
    p.ClicTitreTri(QStringLiteral("B"), 10, 5);
    EXPECT_TRUE(t.FNiveaux.isEmpty());
    EXPECT_EQ(p.GetNomColonneTri(1), QStringLiteral("B"));

    // Level 1 descending on C (no exchange): level 1 alone, its direction in the row source.
    p.FChoix = [](TVWPopupMenu* M) { TListeTri::Item(M, -1)->trigger(); };
    p.ClicTitreTri(QStringLiteral("C"), 10, 5);
    EXPECT_EQ(t.FNiveaux, (QList<QList<int32_t>>{{1}}));
    EXPECT_EQ(p.GetNomColonneTri(1), QStringLiteral("C"));
    EXPECT_EQ(p.CurseurTri(1)->SensTri(), -1);
    EXPECT_EQ(t.FSource->FSens, (TSensTri{-1, 1}));

    // Level 2 ascending on C, level 1's column: the levels exchange again.
    t.FNiveaux.clear();
    p.FChoix = [](TVWPopupMenu* M) { TListeTri::Item(M, 2)->trigger(); };
    p.ClicTitreTri(QStringLiteral("C"), 10, 5);
    EXPECT_EQ(p.GetNomColonneTri(1), QStringLiteral("A"));
    EXPECT_EQ(p.GetNomColonneTri(2), QStringLiteral("C"));
    EXPECT_EQ(t.FNiveaux, (QList<QList<int32_t>>{{1, 2}}));

    // A refused title opens nothing.
    p.SurAutoriserTri = [](QObject*, int32_t, int32_t, const QString&, bool& A) { A = false; };
    p.ClicTitreTri(QStringLiteral("D"), 10, 5);
    EXPECT_EQ(p.FOuvertures, 4);
}

TEST(TriListe, UnNiveauDeuxClicsInversent)
{
    TListeTri t(3);
    TVWCustomSkinListe& p = t.P;
    p.SetNombreTris(1);
    p.ClicTitreTri(QStringLiteral("B"), 1, 1);
    EXPECT_EQ(p.GetNomColonneTri(1), QStringLiteral("B"));
    EXPECT_EQ(p.CurseurTri(1)->SensTri(), 1);
    p.ClicTitreTri(QStringLiteral("B"), 1, 1);
    EXPECT_EQ(p.CurseurTri(1)->SensTri(), -1);
    EXPECT_EQ(t.FSource->FSens[0], -1);
    p.ClicTitreTri(QStringLiteral("B"), 1, 1);
    EXPECT_EQ(p.CurseurTri(1)->SensTri(), 1);
    EXPECT_EQ(t.FNiveaux, (QList<QList<int32_t>>{{1}, {1}, {1}}));

    // Without a row source a click on the sorted column does nothing.
    TListeTri u;
    u.P.SetNombreTris(1);
    u.P.ClicTitreTri(QStringLiteral("B"), 1, 1);
    u.P.ClicTitreTri(QStringLiteral("B"), 1, 1);
    EXPECT_EQ(u.P.CurseurTri(1)->SensTri(), 1);
    EXPECT_EQ(u.FNiveaux.size(), 1);
}

TEST(TriListe, HauteursEtSelectionSuiventLeursArticles)
{
    TListeTri t(5);
    TVWCustomSkinListe& p = t.P;
    p.SetNombreTris(1);
    const int32_t fixes = p.GetFixedRows();
    const int32_t defaut = p.GetDefaultRowHeight();
    // Article 2 tall, article 4 hidden (as a quick search hides it), article 3 selected.
    p.SetRowHeights(fixes + 1, 40);
    p.SetRowHeights(fixes + 3, 0);
    p.SelectionnerLigne(3);
    ASSERT_EQ(p.GetLigneSelectionnee(1), 3u);
    // The screen re-sorts: descending order of articles.
    p.SurTrierColonnes = [&t](QObject*, const QList<int32_t>&) { t.FSource->FOrdre->FOrdre = {5, 4, 3, 2, 1}; };
    p.ClicTitreTri(QStringLiteral("A"), 1, 1);
    std::vector<int32_t> hauteurs;
    for (int32_t i = 0; i < 5; ++i) hauteurs.push_back(p.GetRowHeights(fixes + i));
    EXPECT_EQ(hauteurs, (std::vector<int32_t>{defaut, 0, defaut, 40, defaut}));
    ASSERT_EQ(p.GetNombreLignesSelectionnees(), 1);
    EXPECT_EQ(p.GetLigneSelectionnee(1), 3u);

    // Articles 5 and 1 selected; a rotation moves them.
    p.ViderSelection();
    p.SelectionnerLigne(1);
    p.SelectionnerLigne(5);
    p.SurTrierColonnes = [&t](QObject*, const QList<int32_t>&) { t.FSource->FOrdre->FOrdre = {2, 3, 5, 1, 4}; };
    p.ClicTitreTri(QStringLiteral("B"), 1, 1);
    hauteurs.clear();
    for (int32_t i = 0; i < 5; ++i) hauteurs.push_back(p.GetRowHeights(fixes + i));
    EXPECT_EQ(hauteurs, (std::vector<int32_t>{40, defaut, defaut, defaut, 0}));
    QList<uint32_t> choisies;
    for (int32_t i = 1; i <= p.GetNombreLignesSelectionnees(); ++i) choisies << p.GetLigneSelectionnee(i);
    std::sort(choisies.begin(), choisies.end());
    EXPECT_EQ(choisies, (QList<uint32_t>{3, 4}));

    // The screen drops a row while sorting: no height is carried over to a shifted list.
    p.SurTrierColonnes = [&t](QObject*, const QList<int32_t>&) { t.FSource->FOrdre->FOrdre = {1, 2, 3, 4}; };
    p.ClicTitreTri(QStringLiteral("C"), 1, 1);
    EXPECT_EQ(p.GetRowHeights(fixes), 40) << "the row keeps its height, not article 1's";
}

// The typed search after the screen re-sorts the same rows: the texts described before serve in
// the new order (no cell asked again), and a text changed since is found, never the former one.
TEST(TriListe, LaRechercheAuClavierSuitLeTriSansTexteAncien)
{
    TListeTri t(6);
    TVWCustomSkinListe& p = t.P;
    auto noms = std::make_shared<QStringList>(QStringList{QStringLiteral("delta"), QStringLiteral("alpha"),
                                                          QStringLiteral("fox"), QStringLiteral("charlie"),
                                                          QStringLiteral("echo"), QStringLiteral("bravo")});
    auto* colonne = dynamic_cast<TColonneEssai*>(p.Liste()->GetInfoColonneOrdonneeParNom(QStringLiteral("A")));
    ASSERT_TRUE(colonne);
    colonne->FInfos = [noms](uint32_t ANumero, TListOkTDrawState&, TypeInfosCell& AInfos) {
        AInfos = TypeInfosCell::CreateStd(noms->value(int32_t(ANumero) - 1), TAlignment::taLeftJustify, {});
        return true;
    };
    const auto notifier = [&t](QList<uint32_t> ANumeros) {
        if (const auto n = t.FSource->GetSurModification()) n(ANumeros, 1);
    };
    // The screen sorts the articles on their name, in the direction of level 1, and writes each
    // article's rank, which the source tells as a change of each.
    p.SurTrierColonnes = [&t, noms, notifier](QObject*, const QList<int32_t>&) {
        std::vector<uint32_t>& ordre = t.FSource->FOrdre->FOrdre;
        std::sort(ordre.begin(), ordre.end(), [&](uint32_t A, uint32_t B) {
            const QString& a = (*noms)[int32_t(A) - 1];
            const QString& b = (*noms)[int32_t(B) - 1];
            return t.FSource->FSens[0] < 0 ? b < a : a < b;
        });
        for (const uint32_t a : ordre) notifier({a});
    };
    p.SetNombreTris(1);
    TVelloriaListe& g = *p.Liste();
    const int32_t fixes = g.FixedRows();
    // From the first row: the article the search selects (-1 for none), and how many cells the
    // column was asked for meanwhile.
    const auto chercher = [&](const QString& ATexte) {
        g.ReinitialiserRechercheFrappe();
        g.SelectionnerLigneSeule({0, fixes});
        const int32_t avant = colonne->FAppelsInfos;
        for (QChar c : ATexte) g.KeyPress(c);
        const uint32_t article = g.GetNombreLignesSelectionnees() == 1
                                     ? t.FSource->FOrdre->NumeroAPosition(int32_t(g.GetLigneSelectionnee(1)))
                                     : 0;
        return std::pair{article > 0 ? int32_t(article) : -1, colonne->FAppelsInfos - avant};
    };
    p.ClicTitreTri(QStringLiteral("A"), 1, 1);
    ASSERT_EQ(p.CurseurTri(1)->SensTri(), 1);
    ASSERT_EQ(chercher(QStringLiteral("d")).first, 1);
    // What a search asks the column besides its cells (the row it selects is shown).
    const int32_t horsCellules = chercher(QStringLiteral("d")).second;

    struct Cas
    {
        const char* nom;
        std::function<void()> avant;
        QString frappe;
        int32_t article;
        bool redecrites;
    };
    const Cas cas[] = {
        {"descending", [&] { p.ClicTitreTri(QStringLiteral("A"), 1, 1); }, QStringLiteral("d"), 1, false},
        {"descending, another row", [] {}, QStringLiteral("ch"), 4, false},
        {"ascending again", [&] { p.ClicTitreTri(QStringLiteral("A"), 1, 1); }, QStringLiteral("e"), 5, false},
        {"two sorts before a search",
         [&] {
             p.ClicTitreTri(QStringLiteral("A"), 1, 1);
             p.ClicTitreTri(QStringLiteral("A"), 1, 1);
         },
         QStringLiteral("b"), 6, false},
        // Renamed after the sort, the source says so, and the screen sorts again.
        {"renamed after the sort",
         [&] {
             p.ClicTitreTri(QStringLiteral("A"), 1, 1);
             (*noms)[0] = QStringLiteral("zulu");
             notifier({1});
             p.ClicTitreTri(QStringLiteral("A"), 1, 1);
         },
         QStringLiteral("z"), 1, true},
        {"the former text is gone", [] {}, QStringLiteral("delta"), -2, false},
        // Renamed between a sort and the search.
        {"renamed before the search",
         [&] {
             p.ClicTitreTri(QStringLiteral("A"), 1, 1);
             (*noms)[4] = QStringLiteral("able");
             notifier({5});
         },
         QStringLiteral("ab"), 5, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        c.avant();
        const auto [article, appels] = chercher(c.frappe);
        if (c.article == -2) EXPECT_NE(article, 1) << "the row of the former text";
        else EXPECT_EQ(article, c.article);
        if (c.redecrites) EXPECT_GT(appels, horsCellules);
        else EXPECT_EQ(appels, horsCellules);
    }
}

} // namespace
