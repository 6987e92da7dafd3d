// The quick search of the panel: rows hidden by height 0 and given back, tree parents kept,
// the selection and the creation row restored, the relaunch button, the bar's buttons, and the
// hidden rows that follow their articles through a re-sort.
#include "CommunProduits/Affichage/skinliste/SkinListe.h"

#include "CommunProduits/Affichage/boutons/FlatBoutonImage.h"
#include "CommunProduits/Affichage/listsupport/GrilleColonnesEssai_test.h"
#include "CommunProduits/Affichage/listsupport/LigneCSV.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>

using namespace EssaiColonnes;

namespace {

// One column "Nom" whose article n shows FTextes[n - 1].
struct TListeRecherche
{
    TVWSkinListe P;
    // FSourceRef holds a counted reference to the source; FSource is the same object under its
    // concrete type, through which the tests reach FArbre, FParents and FOrdre.
    RefPtr<IInterfaceurListe> FSourceRef;
    TSourceTriee* FSource = nullptr;
    QStringList FTextes;

    // AHtml: the texts are HTML cells.
    explicit TListeRecherche(const QStringList& ATextes, bool AHtml = false) : FTextes(ATextes)
    {
        auto* c = new TColonneEssai(QStringLiteral("Nom"), 120, QString());
        c->TitreCourt = QStringLiteral("Nom");
        c->Autorisee = true;
        // The callback captures this and reads FTextes at each call, so a test that changes a text
        // changes what the cell gives from then on. Articles count from 1: article 1 reads
        // FTextes[0], while 0 or a number above the size returns false and leaves AInfos
        // untouched.
        c->FInfos = [this, AHtml](uint32_t A, TListOkTDrawState&, TypeInfosCell& AInfos) {
            if (A < 1 || A > uint32_t(FTextes.size())) return false;
            const QString& texte = FTextes[int32_t(A) - 1];
            AInfos = AHtml ? TypeInfosCell::CreateHtmlStd(texte) : TypeInfosCell::CreateStd(texte, TAlignment::taLeftJustify, {});
            return true;
        };
        P.AjouterColonne(c);
        P.SetFixedCols(0);
        FSource = NewObject<TSourceTriee>(int32_t(ATextes.size()));
        FSourceRef = FSource;
        P.SetInterfaceurListe(FSource);
        P.SetAvecBouton(TypeBoutonInterne::bRecherche, true);
        P.AffecterNombreLignes(int32_t(ATextes.size()), 0, 0);
        P.resize(500, 400);
        P.show();
    }
    // Sets the text of the search edit, then runs the event loop twice. The tests read the row
    // heights as soon as this returns, so the filtering has to be finished within these two
    // passes.
    void Taper(const QString& ATexte)
    {
        P.Recherche()->setText(ATexte);
        QApplication::processEvents();
        QApplication::processEvents();
    }
    // Heights of the data rows only: the fixed rows are skipped, so h[i] belongs to grid row i +
    // GetFixedRows(). With one title row, h[2] is row 3.
    std::vector<int32_t> Hauteurs()
    {
        std::vector<int32_t> h;
        for (int32_t r = P.GetFixedRows(); r < P.GetRowCount(); ++r) h.push_back(P.GetRowHeights(r));
        return h;
    }
};

// "pomme" matches the first and last texts, "poire" and "banane" one text each, so each search
// leaves a different pattern of hidden rows.
QStringList Fruits() { return {"pomme rouge", "poire", "banane", "pomme verte"}; }

}   // namespace

TEST(RechercheRapide, MasqueEtRendLesLignes)
{
    TListeRecherche t(Fruits());
    // Row 3 is "banane", index 2 in Hauteurs(). Its own height lets the comparisons with avant
    // check that a row gets back what it had, not a height common to the rows.
    t.P.SetRowHeights(3, 40);
    const std::vector<int32_t> avant = t.Hauteurs();
    t.P.AfficherRecherche();
    ASSERT_TRUE(t.P.RechercheVisible());
    EXPECT_EQ(t.P.Recherche()->TexteIndicatif(), QStringLiteral("Rechercher dans les lignes affichées (Ctrl + F)"));
    // From here all four rows are at 0, so their former heights can no longer be read from the
    // grid: they must come from what was kept before the first search.
    t.Taper(QStringLiteral("xyzw"));
    EXPECT_EQ(t.Hauteurs(), (std::vector<int32_t>{0, 0, 0, 0})) << "nothing matches: every data row hidden";
    t.Taper(QStringLiteral("pomme"));
    const std::vector<int32_t> h = t.Hauteurs();
    EXPECT_GT(h[0], 0);
    EXPECT_EQ(h[1], 0);
    EXPECT_EQ(h[2], 0);
    EXPECT_GT(h[3], 0);
    t.Taper(QStringLiteral("banane"));
    EXPECT_EQ(t.Hauteurs(), (std::vector<int32_t>{0, 0, avant[2], 0})) << "a hidden row comes back at its own height";
    t.Taper(QString());
    EXPECT_EQ(t.Hauteurs(), avant) << "an empty text shows every row at its former height";

    // A result whose object is not a row index changes nothing but its own removal.
    TResultInfo faux;
    // A result carries its grid row number in the object field, written as a pointer. This value
    // must be compared as a number and never dereferenced; no row has it, so the result list keeps
    // no row visible.
    faux.FObject = reinterpret_cast<TObject*>(intptr_t(999999));
    t.P.ResultatsRecherche(QStringLiteral("x"), {faux});
    EXPECT_EQ(t.Hauteurs(), (std::vector<int32_t>{0, 0, 0, 0}));
    t.P.FermerRecherche(false);
    EXPECT_EQ(t.Hauteurs(), avant);
}

// The rows are the results: the edit shows no list of its own, and one letter already filters.
TEST(RechercheRapide, UneLettreFiltreSansListeDeroulante)
{
    TListeRecherche t(Fruits());
    t.P.AfficherRecherche();
    // Only "banane" contains a "b", so index 2 is the one row left.
    t.Taper(QStringLiteral("b"));
    const std::vector<int32_t> h = t.Hauteurs();
    EXPECT_EQ(h[0], 0);
    EXPECT_EQ(h[1], 0);
    EXPECT_GT(h[2], 0);
    EXPECT_EQ(h[3], 0);
    t.Taper(QStringLiteral("pomme"));
    EXPECT_FALSE(t.P.Recherche()->DroppedDown());
    EXPECT_EQ(t.P.Recherche()->DropDown()->NombreLignes(), 0) << "no line is made for a list never shown";
    EXPECT_GT(t.Hauteurs()[0], 0);
    t.P.FermerRecherche(false);
    EXPECT_EQ(t.P.Recherche()->GetItems().Count(), 0) << "a closed search keeps no copy of the rows";
    EXPECT_TRUE(t.P.Recherche()->DropDown()->Results().isEmpty());
    t.P.AfficherRecherche();
    t.Taper(QStringLiteral("poire"));
    // The second expected value is read from the grid itself, so this line checks only the three
    // zeros; the next one checks that the matching row is really visible.
    EXPECT_EQ(t.Hauteurs(), (std::vector<int32_t>{0, t.Hauteurs()[1], 0, 0}));
    EXPECT_GT(t.Hauteurs()[1], 0) << "opened again, the rows are searched again";
}

TEST(RechercheRapide, ParentsDansUnArbre)
{
    TListeRecherche t({"Europe", "France", "Lyon", "Asie", "Japon"});
    t.FSource->FArbre = true;
    // Each pair is an article and its parent: 3 (Lyon) hangs under 2 (France), itself under 1
    // (Europe), and 5 (Japon) under 4 (Asie).
    t.FSource->FParents = {{2, 1}, {3, 2}, {5, 4}};
    t.P.AfficherRecherche();
    // The lower-case text must find "Lyon": the search ignores case. Article 3 then keeps 2 and,
    // through it, 1, so the parents are followed up to the root.
    t.Taper(QStringLiteral("lyon"));
    const std::vector<int32_t> h = t.Hauteurs();
    EXPECT_GT(h[0], 0) << "grandparent";
    EXPECT_GT(h[1], 0) << "parent";
    EXPECT_GT(h[2], 0) << "the match";
    EXPECT_EQ(h[3], 0);
    EXPECT_EQ(h[4], 0);
}

TEST(RechercheRapide, EchapRendSelectionEtLigneDeCreation)
{
    TListeRecherche t(Fruits());
    t.P.SetOkTOptions(t.P.GetOkTOptions().Inclure(TOkTOption::AvecCreation));
    // With two fixed rows, row 0 is the title and row 1 the creation row; the four articles then
    // occupy rows 2 to 5.
    t.P.SetFixedRows(2);
    t.P.AffecterNombreLignes(4, 0, 0);
    const int32_t creation = t.P.GetRowHeights(1);
    ASSERT_GT(creation, 0);
    // The second call adds to the first: both rows are selected when the search opens, and the
    // close is checked against this pair.
    t.P.SelectionnerLigne(2);
    t.P.SelectionnerLigne(3);
    int32_t requetes = 0;
    // Always accepts, so a refusal from DoSurRequeteCreation can only come from the panel, and
    // requetes tells whether the handler was consulted.
    t.P.SurRequeteCreation = [&](QObject*, TListCoord) {
        ++requetes;
        return true;
    };
    t.P.AfficherRecherche();
    EXPECT_EQ(t.P.GetRowHeights(1), 0) << "the creation row hides while the search is open";
    EXPECT_FALSE(t.P.DoSurRequeteCreation({0, 1}));
    EXPECT_EQ(requetes, 0) << "refused without asking the screen";
    t.Taper(QStringLiteral("poire"));
    EXPECT_EQ(t.P.GetNombreLignesSelectionnees(), 0) << "a search empties the selection";
    // The first Escape closes the edit's list of matches when it shows.
    if (t.P.Recherche()->DroppedDown()) QTest::keyClick(t.P.Recherche(), Qt::Key_Escape);
    QTest::keyClick(t.P.Recherche(), Qt::Key_Escape);
    EXPECT_FALSE(t.P.RechercheVisible());
    EXPECT_EQ(t.P.GetRowHeights(1), creation);
    ASSERT_EQ(t.P.GetNombreLignesSelectionnees(), 2) << "the rows selected at opening come back";
    // Selected rows are numbered from 1 here, and the values are grid rows, fixed rows included.
    EXPECT_EQ(t.P.GetLigneSelectionnee(1), 2u);
    EXPECT_EQ(t.P.GetLigneSelectionnee(2), 3u);
    EXPECT_TRUE(t.P.DoSurRequeteCreation({0, 1}));
}

TEST(RechercheRapide, RelancerEtReutiliser)
{
    TListeRecherche t(Fruits());
    t.P.AfficherRecherche();
    TVWSkinPanel* panneau = t.P.PanneauRecherche();
    auto* edit = t.P.Recherche();
    TVWFlatBoutonImage* relancer = t.P.BoutonRelancer();
    EXPECT_EQ(relancer->Hint(), QStringLiteral("Relancer la recherche"));
    t.Taper(QStringLiteral("pomme"));
    // The results have just been computed, so there is nothing to relaunch yet.
    EXPECT_FALSE(relancer->isEnabled());
    // The rows change underneath: the relaunch button is offered.
    t.FTextes[1] = QStringLiteral("pomme jaune");
    // Article 2 has changed from "poire" to "pomme jaune". Assigning the row count again, even to
    // the same 4, is what marks the current results as out of date.
    t.P.AffecterNombreLignes(4, 0, 0);
    EXPECT_TRUE(relancer->isEnabled());
    // Stops the test if no handler is set, because the next line calls it directly instead of
    // sending a mouse click.
    ASSERT_TRUE(relancer->OnClick);
    relancer->OnClick(relancer);
    EXPECT_EQ(edit->text(), QStringLiteral("pomme")) << "the text is kept";
    EXPECT_FALSE(relancer->isEnabled());
    const std::vector<int32_t> h = t.Hauteurs();
    EXPECT_GT(h[1], 0) << "the rebuilt lines are searched";
    EXPECT_EQ(h[2], 0);
    EXPECT_FALSE(t.P.EnMiseAJour()) << "the update bracket is closed";

    // With an empty text the edit does not search again: the bracket closes all the same.
    t.Taper(QString());
    t.P.ReconstruireRecherche();
    EXPECT_FALSE(t.P.EnMiseAJour());

    t.P.FermerRecherche(true);
    t.P.AfficherRecherche();
    // Closing and opening again must reuse the same widgets. The pointers are compared, so those
    // taken at the first opening remain the current ones.
    EXPECT_EQ(t.P.PanneauRecherche(), panneau);
    EXPECT_EQ(t.P.Recherche(), edit);
    EXPECT_EQ(t.P.BoutonRelancer(), relancer);
}

TEST(RechercheRapide, BoutonsDeLaBarre)
{
    TListeRecherche t(Fruits());
    using B = TypeBoutonInterne;
    const QList<B> desactives{B::bRecherche, B::bCle, B::bPlus, B::bDeploiement, B::bStat, B::bCumulEnListe,
                              B::bFlecheHaut, B::bFlecheBas};
    for (B b : desactives) t.P.SetAvecBouton(b, true);
    // The button becomes one that stays down and can be released again, since its group index is
    // not zero and all up is allowed. Its down state is then a second thing to restore, besides
    // enabled or not.
    t.P.GetBouton(B::bStat)->SetAllowAllUp(true);
    t.P.GetBouton(B::bStat)->SetGroupIndex(50);
    t.P.GetBouton(B::bStat)->SetDown(true);
    // One button is disabled before the search opens: the close has to give back each former
    // state, and simply enabling the whole list would fail on this one.
    t.P.GetBouton(B::bCle)->SetEnabled(false);
    // The arrows follow the selection: refreshed before, as the close refreshes them after.
    t.P.MettreAJourBoutonsFleches();
    QHash<int32_t, bool> avant;
    for (B b : desactives) avant.insert(int32_t(b), t.P.GetBouton(b)->isEnabled());
    t.P.AfficherRecherche();
    for (B b : desactives) EXPECT_FALSE(t.P.GetBouton(b)->isEnabled()) << NomValeur(b).toStdString();
    // Export is not in the list above and stays usable while the search is open.
    EXPECT_TRUE(t.P.GetBouton(B::bExport)->isEnabled());
    // Released during the search, so that finding it down after the close proves a restored state
    // rather than an untouched one.
    t.P.GetBouton(B::bStat)->SetDown(false);

    // A click on the grid with an empty text closes the search.
    QTest::mouseClick(t.P.Liste(), Qt::LeftButton, {}, QPoint(20, 50));
    EXPECT_FALSE(t.P.RechercheVisible());
    for (B b : desactives) EXPECT_EQ(t.P.GetBouton(b)->isEnabled(), avant.value(int32_t(b))) << NomValeur(b).toStdString();
    EXPECT_TRUE(t.P.GetBouton(B::bStat)->Down()) << "the down state comes back";
}

TEST(RechercheRapide, TriGardeLesMemesArticlesMasques)
{
    TListeRecherche t(Fruits());
    t.P.SetNombreTris(1);
    t.P.ActiverTri(1);
    // Stands for the owner's sort: it reverses the source's order in place, so article 4 takes the
    // first data row and article 1 the last.
    t.P.SurTrierColonnes = [&](QObject*, const QList<int32_t>&) {
        std::reverse(t.FSource->FOrdre->FOrdre.begin(), t.FSource->FOrdre->FOrdre.end());
    };
    t.P.AfficherRecherche();
    t.Taper(QStringLiteral("pomme"));
    // The two visible heights are read back from the grid, so this checks that rows 2 and 3 are
    // hidden before the sort.
    ASSERT_EQ(t.Hauteurs(), (std::vector<int32_t>{t.P.GetRowHeights(1), 0, 0, t.P.GetRowHeights(4)}));
    t.P.AppliquerTri(t.P.CurseurTri(1), 1, -1);
    // Order 4 3 2 1: articles 2 and 3 stay the hidden ones.
    const std::vector<int32_t> h = t.Hauteurs();
    EXPECT_GT(h[0], 0);
    EXPECT_EQ(h[1], 0);
    EXPECT_EQ(h[2], 0);
    EXPECT_GT(h[3], 0);
    t.P.FermerRecherche(false);
    for (int32_t x : t.Hauteurs()) EXPECT_GT(x, 0) << "the saved heights followed the articles";
}

// HTML cells are searched by their words, each row by its own: the texts repeat and there are more
// distinct ones than the export keeps laid out at once.
TEST(RechercheRapide, CellulesHtml)
{
    // Every third row repeats one text and the others carry their own number: over rows 0 to 5999
    // that makes 2000 repeats of one text and 4000 unique ones, 4001 distinct texts.
    const auto html = [](int32_t R) {
        return R % 3 == 0 ? QStringLiteral("<b>commun</b> texte") : QStringLiteral("<b>%1</b> cours").arg(R);
    };
    constexpr int32_t lignes = 6000;
    QStringList textes;
    for (int32_t r = 0; r < lignes; ++r) textes.append(html(r));
    TListeRecherche t(textes, true);
    QApplication::processEvents();
    t.P.AfficherRecherche();
    TListeSources sources = t.P.Recherche()->GetItems();
    ASSERT_EQ(sources.Count(), lignes);
    // What one cell alone gives, laid out each time.
    const auto seule = [&](int32_t R) { return t.P.Liste()->TexteHTMLCellule(TypeInfosCell::CreateHtmlStd(html(R))); };
    EXPECT_TRUE(seule(5999).contains(QStringLiteral("5999")));
    for (int32_t r = 0; r < lignes; ++r) {
        // Laying out a cell alone is repeated for each row compared, so the texts are checked on a
        // sample: the first six rows, the last six and every 97th. The row numbers are checked on
        // all of them.
        if (r < 6 || r % 97 == 0 || r >= lignes - 6) {
            ASSERT_EQ(sources.Texte(r), LigneCSV({seule(r)}, QLatin1Char(' '))) << "row " << r;
        }
        // The object of an item is the grid row, not the index in the list: with one fixed row,
        // item 0 carries 1.
        ASSERT_EQ(intptr_t(sources.Objet(r)), intptr_t(r + t.P.GetFixedRows())) << "row " << r;
    }
    // 5999 is not a multiple of 3, so its text holds the number, and no other row below 6000
    // contains these four digits: exactly one row may remain.
    t.Taper(QStringLiteral("5999"));
    const std::vector<int32_t> h = t.Hauteurs();
    EXPECT_EQ(std::count_if(h.begin(), h.end(), [](int32_t x) { return x > 0; }), 1);
    EXPECT_GT(h[5999], 0);
}
