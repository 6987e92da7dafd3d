// The statistics windows over a statistics object whose list side a test describes: the grouped
// calculations, the value distribution and the window that holds both.
#include "CommunProduits/Affichage/boutons/PanelTitre.h"
#include "CommunProduits/Affichage/boutons/VWRadioCheck.h"
#include "CommunProduits/Affichage/editions/VWComboBox.h"
#include "CommunProduits/Affichage/forms/VWComCtrls.h"
#include "CommunProduits/Affichage/graphiques/PieGraph.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"
#include "CommunProduits/Affichage/statistiques/FonctionsStats.h"
#include "CommunProduits/Affichage/statistiques/GenerationStatistiquesListe.h"
#include "CommunProduits/Affichage/statistiques/SkinListeStats.h"

#include <QApplication>
#include <QDate>
#include <gtest/gtest.h>
#include <memory>

namespace EssaiFenetresStats {

using enum TypeDrawCell;

// The list side of the statistics: columns with titles and statistics descriptors a test gives,
// level names, and the cells it was asked to frame.
class TStatsEssai : public TGenStatsObject
{
public:
    // The object owns its columns, so the pointers handed out by Colonne and GetColonnes are valid
    // only while it lives.
    ~TStatsEssai() override { qDeleteAll(FColonnes); }

    // Names are built from the current count (N0, N1, N2), so they stay unique and can serve as a
    // sort column name. The cells are set aside by column and reach the column itself only when
    // PreparerColonne is called.
    TInfoColonne* Colonne(const QString& ATitre, const QList<TypeInfosCell>& ACellules = {})
    {
        auto* c = new TInfoColonne(QStringLiteral("N%1").arg(FColonnes.size()), 60, QString());
        c->TitreLong = ATitre;
        FColonnesCellules.insert(c, ACellules);
        FColonnes.append(c);
        return c;
    }
    bool PreparerColonne(TAbstractInfoColonneBase* AColonne) override
    {
        // Columns are recognised by pointer, so one that Colonne did not create is refused. Cells
        // already present are kept, which makes repeated calls harmless.
        if (!FColonnes.contains(AColonne)) return false;
        if (AColonne->FStatInfosCell.isEmpty()) AColonne->FStatInfosCell = FColonnesCellules.value(AColonne);
        return true;
    }
    void GetColonnes(QList<TAbstractInfoColonneBase*>& AColonnes, QString& ANomTri1, QString& ANomTri2) override
    {
        AColonnes = FColonnes;
        ANomTri1 = FNomTri1;
        ANomTri2.clear();
    }
    QString GetNomCellule(TListCoord ACellule) override
    {
        // Gives a spreadsheet-like name, with a letter for X and Y as it stands: {2, 3} becomes
        // "C3". The letters hold for X from 0 to 25.
        return QString(QChar(u'A' + ACellule.X)) + QString::number(ACellule.Y);
    }
    TAbstractInfoColonne* GetColonne(int32_t AIndex) override
    {
        // An index out of range gives null. The downcast relies on Colonne filling the list with
        // TInfoColonne objects.
        return AIndex >= 0 && AIndex < FColonnes.size() ? static_cast<TAbstractInfoColonne*>(FColonnes[AIndex]) : nullptr;
    }
    QStringList GetNomsNiveaux() override { return {"N1", "N2", "N3"}; }
    void MettreEnEvidenceColonnes(TAbstractInfoColonneBase* ASource, TAbstractInfoColonneBase*) override
    {
        FSourceEnEvidence = ASource;
    }
    void MettreEnEvidenceCellules(const QList<TPoint>& ACellules) override
    {
        FCadres = ACellules;
        // The counter tells a call with an empty list apart from no call at all, which FCadres
        // alone cannot show.
        ++FAppelsCadres;
    }

    QList<TAbstractInfoColonneBase*> FColonnes;
    QHash<TAbstractInfoColonneBase*, QList<TypeInfosCell>> FColonnesCellules;
    QString FNomTri1;
    TAbstractInfoColonneBase* FSourceEnEvidence = nullptr;
    QList<TPoint> FCadres;
    int32_t FAppelsCadres = 0;
};

// The cell is taken by value, so a freshly made one can be placed and returned without touching
// the caller's. Position and level are set last and replace whatever the factory put there.
TypeInfosCell En(TypeInfosCell AInfos, int32_t AX, int32_t AY, int32_t ANiveau = 0)
{
    AInfos.FCellPos = TPoint{AX, AY};
    AInfos.Level = ANiveau;
    return AInfos;
}

TypeInfosCell Nombre(double V, int32_t AX, int32_t AY, int32_t ANiveau = 0)
{
    return En(TypeInfosCell::CreateNombre(V, 0), AX, AY, ANiveau);
}

TypeInfosCell Texte(const QString& T, int32_t AX, int32_t AY)
{
    return En(TypeInfosCell::CreateStd(T, TAlignment::taLeftJustify, {}), AX, AY);
}

double JourEssai(int32_t A, int32_t M, int32_t J)
{
    // Dates are whole days counted from 30 December 1899, the day zero of TDateTime. 1 January
    // 1900 gives 2, and 1 March 2024 gives 45352.
    return double(QDate(1899, 12, 30).daysTo(QDate(A, M, J)));
}

// Holds one statistics object and one window built on it. S is declared first, so it is destroyed
// last and the window never outlives the object it was given. A test describes its columns, calls
// Creer, then Remettre; calling Remettre first would go through a null Fiche.
template <typename F>
struct TFiche
{
    RefPtr<TStatsEssai> S{NewObject<TStatsEssai>()};
    std::unique_ptr<F> Fiche;
    void Creer() { Fiche.reset(CreerFiche<F>(nullptr, S.Get())); }
    void Remettre(const QList<TypeInfosCell>& ACellules)
    {
        S->DefinirCellules(-1, &ACellules);
        Fiche->Actualiser();
    }
};

// The titles of the results list's displayed columns.
QStringList Titres(TFormFonctionsStats& F)
{
    QStringList r;
    for (TAbstractInfoColonne* c : F.ListeFunc()->Liste()->ColonnesAffichees().Liste()) r.append(c->TitreLong);
    return r;
}

// The texts of the results list's data rows, column by column.
QStringList Ligne(TFormFonctionsStats& F, int32_t ARow)
{
    QStringList r;
    uint32_t article = 0;
    TVelloriaListe* g = F.ListeFunc()->Liste();
    // ARow counts from the first row under the fixed ones. Row 0 is a group row and the functions
    // follow from row 1, even when the group row has no height. A row without an article gives an
    // empty list.
    if (!g->GetNumeroArticle(g->FixedRows() + ARow, article, false)) return r;
    for (TAbstractInfoColonne* c : g->ColonnesAffichees().Liste()) {
        TListOkTDrawState etat;
        TypeInfosCell i;
        c->GetInfosCell(article, etat, i);
        // Cells drawn as dwTotal are read from their stored text; the others go through the
        // statistics export format, so the expected strings include its decimals.
        r.append(i.FDrawCell == dwTotal ? i.FTexte : i.ToString(TypeInfoCellExport::iceStat));
    }
    return r;
}

}   // namespace EssaiFenetresStats

using namespace EssaiFenetresStats;

TEST(FonctionsStats, SansCelluleNumerique)
{
    TFiche<TFormFonctionsStats> f;
    f.Creer();
    f.Remettre({Texte("a", 1, 1), Texte("b", 1, 2)});
    EXPECT_EQ(Titres(*f.Fiche), QStringList{"Fonctions"});
    EXPECT_EQ(f.Fiche->Lignes()->NbArticles(), 0);
    EXPECT_TRUE(f.Fiche->ListeFunc()->isHidden());
    EXPECT_FALSE(f.Fiche->AvecDonnees());
}

TEST(FonctionsStats, UneColonneDeNombres)
{
    TFiche<TFormFonctionsStats> f;
    // This column only fills index 0: the cells below have X = 1 and must therefore fall under
    // "Prix".
    f.S->Colonne("Zéro");
    f.S->Colonne("Prix");
    f.Creer();
    f.Remettre({Nombre(4, 1, 1), Nombre(2, 1, 2), Nombre(9, 1, 3)});
    EXPECT_EQ(Titres(*f.Fiche), (QStringList{"Fonctions", "Prix"}));
    EXPECT_FALSE(f.Fiche->ListeFunc()->Liste()->AGroupesColonnes());
    EXPECT_EQ(f.Fiche->ListeFunc()->GetFixedRows(), 1);
    EXPECT_TRUE(f.Fiche->AvecDonnees());
    TVelloriaListe* g = f.Fiche->ListeFunc()->Liste();
    // One fixed row, one group row and five functions. For 4, 2 and 9 the sum is 15, the mean 5
    // and the count 3.
    ASSERT_EQ(g->RowCount(), 1 + 6);
    EXPECT_EQ(g->RowHeight(1), 0) << "the single group row is hidden";
    EXPECT_EQ(Ligne(*f.Fiche, 1), (QStringList{"Min", "2"}));
    EXPECT_EQ(Ligne(*f.Fiche, 2), (QStringList{"Max", "9"}));
    EXPECT_EQ(Ligne(*f.Fiche, 3), (QStringList{"Somme", "15,00"}));
    EXPECT_EQ(Ligne(*f.Fiche, 4), (QStringList{"Moyenne", "5,00"}));
    EXPECT_EQ(Ligne(*f.Fiche, 5), (QStringList{"Occurence", "3"}));
}

TEST(FonctionsStats, DeuxColonnesDeDatesEtCadres)
{
    TFiche<TFormFonctionsStats> f;
    f.S->Colonne("A");
    f.S->Colonne("Début");
    f.S->Colonne("Fin");
    f.Creer();
    f.Remettre({En(TypeInfosCell::CreateDate(JourEssai(2024, 3, 1), {}), 1, 1), En(TypeInfosCell::CreateDate(JourEssai(2024, 2, 1), {}), 2, 1),
                En(TypeInfosCell::CreateDate(JourEssai(2024, 3, 9), {}), 1, 2), En(TypeInfosCell::CreateDate(JourEssai(2024, 4, 1), {}), 2, 2)});
    // Two columns of the same kind bring in the extra column that calculates over both. It joins
    // them in the "Date" group, hence three names in that group and a second fixed row for its
    // title.
    EXPECT_EQ(Titres(*f.Fiche), (QStringList{"Fonctions", "Début", "Fin", "Calculs groupés"}));
    TVelloriaListe* g = f.Fiche->ListeFunc()->Liste();
    ASSERT_EQ(g->GroupesColonnes().size(), 1);
    EXPECT_EQ(g->GroupesColonnes()[0].Titre, QStringLiteral("Date"));
    EXPECT_EQ(g->GroupesColonnes()[0].NomsColonnes.Count(), 3);
    EXPECT_EQ(f.Fiche->ListeFunc()->GetFixedRows(), 2);

    // "Min" of "Calculs groupés" frames the smallest cell of both columns; "Somme" nothing.
    const int32_t premiere = g->FixedRows() + 1;   // under the hidden group row
    // Over both columns the earliest date is 1 February, in cell {2, 1}, and the latest is 1
    // April, in cell {2, 2}. Selecting a single cell in column 3 must frame just that one.
    g->SelectionnerBloc({3, premiere}, {3, premiere});
    EXPECT_EQ(f.S->FCadres, (QList<TPoint>{{2, 1}}));
    g->SelectionnerBloc({3, premiere + 1}, {3, premiere + 1});
    EXPECT_EQ(f.S->FCadres, (QList<TPoint>{{2, 2}})) << "Max";
    g->SelectionnerBloc({1, premiere}, {2, premiere + 1});
    EXPECT_EQ(f.S->FCadres.size(), 4) << "min and max of each column";
    // Four frames are left from the previous selection, so an empty list afterwards proves that
    // they were cleared, and the counter proves that it took a single call.
    const int32_t appels = f.S->FAppelsCadres;
    g->SelectionnerBloc({1, premiere + 2}, {3, premiere + 4});
    EXPECT_EQ(f.S->FAppelsCadres, appels + 1);
    EXPECT_TRUE(f.S->FCadres.isEmpty()) << "Somme, Moyenne and Occurence frame nothing";
}

TEST(FonctionsStats, DetailParNiveau)
{
    TFiche<TFormFonctionsStats> f;
    f.S->Colonne("A");
    f.S->Colonne("X");
    f.S->Colonne("Y");
    f.Creer();
    // Column Y has no cell at level 2.
    const QList<TypeInfosCell> cellules{Nombre(1, 1, 1, 0), Nombre(2, 1, 2, 1), Nombre(3, 1, 3, 2), Nombre(5, 2, 4, 1),
                                        Nombre(6, 2, 5, 0)};
    f.Remettre(cellules);
    EXPECT_FALSE(f.Fiche->PanelTitre()->isHidden());
    EXPECT_TRUE(f.Fiche->CBSepLvl()->isEnabled());
    // The five functions plus their group row, although the cells span three levels.
    EXPECT_EQ(f.Fiche->Lignes()->NbArticles(), 6) << "one group while not detailed";
    f.Fiche->CBSepLvl()->SetChecked(true);
    f.Fiche->Actualiser();
    // Three levels of six rows each. Group g, counted from 0, starts at data row 6 * g and its
    // functions sit at offsets 1 to 5, which is how the Ligne calls below find their rows.
    ASSERT_EQ(f.Fiche->Lignes()->NbArticles(), 18);
    // Groups in the order of levels 1, 2, 0, named after the first three level names.
    QStringList groupes;
    QList<int32_t> rangs;
    TVelloriaListe* g = f.Fiche->ListeFunc()->Liste();
    // The rows are walked in display order, since the order of the groups is what is being
    // checked. Rows with FCumul set are the group rows; the others are skipped.
    for (int32_t row = g->FixedRows(); row < g->RowCount(); ++row) {
        uint32_t a = 0;
        ASSERT_TRUE(g->GetNumeroArticle(row, a, false));
        const TLigneAffichage& l = f.Fiche->Lignes()->Valeurs(a);
        if (l.FCumul) groupes.append(l.FLevelString);
    }
    EXPECT_EQ(groupes, (QStringList{"N1", "N2", "N3"}));
    EXPECT_GT(g->RowHeight(g->FixedRows()), 0) << "the group rows show when detailed";
    // Level 2 (second group): X has 3, Y has nothing; the grouped column spans both.
    EXPECT_EQ(Ligne(*f.Fiche, 6 + 1), (QStringList{"Min", "3", "", "3"}));
    // Level 0 (last group): X 1, Y 6.
    EXPECT_EQ(Ligne(*f.Fiche, 12 + 5), (QStringList{"Occurence", "1", "1", "2"}));
}

TEST(GenerationStatistiques, ChoixDesColonnes)
{
    TFiche<TFormGenerationStatistiquesListe> vide;
    vide.Creer();
    EXPECT_TRUE(vide.Fiche->PieGraph()->isHidden());
    EXPECT_FALSE(vide.Fiche->CBColonnes()->isEnabled());

    TFiche<TFormGenerationStatistiquesListe> f;
    TInfoColonne* a = f.S->Colonne("Nom");
    f.S->Colonne("Ville");
    TInfoColonne* c = f.S->Colonne(QString());
    // Sorting is declared by internal name, here "N2", so the choice works even for a column
    // without a title.
    f.S->FNomTri1 = c->Nom;
    f.Creer();
    ASSERT_EQ(f.Fiche->CBColonnes()->count(), 3);
    // The replacement title is the column's rank counted from 1, so index 2 shows "3".
    EXPECT_EQ(f.Fiche->CBColonnes()->itemText(2), QStringLiteral("3")) << "a column without TitreLong";
    EXPECT_EQ(f.Fiche->CBColonnes()->currentIndex(), 2) << "the sort column";
    EXPECT_EQ(f.Fiche->CBCaptions()->itemText(0), QStringLiteral("<Données sources>"));
    // The source data entry comes first, then the three columns. In this list column k is
    // therefore at index k + 1, one further than in CBColonnes.
    EXPECT_EQ(f.Fiche->CBCaptions()->count(), 4);

    // Two selected columns: none is chosen, the pie is the custom selection's.
    a->Selected = true;
    c->Selected = true;
    // One cell lies in each selected column, and their two different texts make the two slices.
    f.Remettre({Texte("x", 0, 1), Texte("y", 2, 1)});
    EXPECT_EQ(f.Fiche->CBColonnes()->currentIndex(), -1);
    EXPECT_EQ(f.Fiche->ColonneSource(), nullptr);
    EXPECT_EQ(f.Fiche->PieGraph()->Caption(), QStringLiteral("Sélection personnalisée"));
    EXPECT_EQ(f.Fiche->PieGraph()->Valeurs().Count(), 2);
    EXPECT_TRUE(f.Fiche->AvecDonnees());
    // One selected column: it is the analysed one.
    c->Selected = false;
    // Changing Selected alone does nothing visible here; the new choice is picked up by this
    // refresh.
    f.Fiche->Actualiser();
    EXPECT_EQ(f.Fiche->CBColonnes()->currentIndex(), 0);
    EXPECT_EQ(f.Fiche->PieGraph()->Caption(), QStringLiteral("Nom"));
    EXPECT_EQ(f.S->FSourceEnEvidence, a);
}

TEST(GenerationStatistiques, ValeursDuSecteurClique)
{
    TFiche<TFormGenerationStatistiquesListe> f;
    f.S->Colonne("Lettre", {Texte("a", 0, 1), Texte("B", 0, 2), Texte("a", 0, 3), Texte("B", 0, 4), Texte("c", 0, 5)});
    f.S->Colonne("Ville", {Texte("Lyon", 1, 1), Texte("Nice", 1, 2), Texte("Nice", 1, 3), Texte("Lyon", 1, 4), Texte("", 1, 5)});
    f.Creer();
    // The same five cells as column "Lettre". "a" is in rows 1 and 3, "B" in rows 2 and 4, "c" in
    // row 5, which gives three slices.
    f.Remettre({Texte("a", 0, 1), Texte("B", 0, 2), Texte("a", 0, 3), Texte("B", 0, 4), Texte("c", 0, 5)});
    TSerie& serie = f.Fiche->PieGraph()->Valeurs();
    ASSERT_EQ(serie.Count(), 3);
    // A slice's own texts with "<Données sources>".
    TGraphValue* b = serie.Items(0)->ValName == QStringLiteral("B") ? serie.Items(0) : serie.Items(1);
    // "a" and "B" both count 2, so "B" may be in either of the first two places. This check stops
    // the test if it is in neither.
    ASSERT_EQ(b->ValName, QStringLiteral("B"));
    f.Fiche->PieGraphValueClick(f.Fiche->PieGraph(), b, 0, 0);
    EXPECT_EQ(f.Fiche->Valeurs(), (QList<QPair<QString, int32_t>>{{"B", 2}}));
    EXPECT_EQ(f.Fiche->LblValues()->Caption(), QStringLiteral("Valeurs de B"));

    // Labelled by the second column: equal counts ordered by text.
    f.Fiche->CBCaptions()->setCurrentIndex(2);
    // The slice "B" covers rows 2 and 4, whose towns are Nice and Lyon, each once. The list is
    // rebuilt when the label column changes, without another click.
    EXPECT_EQ(f.Fiche->Valeurs(), (QList<QPair<QString, int32_t>>{{"Lyon", 1}, {"Nice", 1}}));

    // The analysed column changed, then a slice clicked: that column's values.
    f.Fiche->CBCaptions()->setCurrentIndex(0);
    f.Fiche->CBColonnes()->setCurrentIndex(1);
    EXPECT_EQ(f.Fiche->PieGraph()->Caption(), QStringLiteral("Ville"));
    // The towns are Lyon twice, Nice twice and one empty text, which counts as a slice of its own.
    // serie still refers to the pie's series, now filled from the new column, so the slice is
    // looked up afresh instead of reusing b.
    ASSERT_EQ(serie.Count(), 3);
    TGraphValue* nice = nullptr;
    for (int32_t i = 0; i < serie.Count(); ++i)
        if (serie.Items(i)->ValName == QStringLiteral("Nice")) nice = serie.Items(i);
    // The search is by name because the order of equal counts is not relied on. The assertion
    // guards the click below against a null slice.
    ASSERT_NE(nice, nullptr);
    f.Fiche->PieGraphValueClick(f.Fiche->PieGraph(), nice, 0, 0);
    EXPECT_EQ(f.Fiche->Valeurs(), (QList<QPair<QString, int32_t>>{{"Nice", 2}}));
}

TEST(GenerationStatistiques, ComparateurDesValeurs)
{
    const QHash<QString, int32_t> dico{{"a", 2}, {"B", 2}, {"c", 3}, {"Z", 1}};
    QStringList textes{"a", "Z", "B", "c"};
    std::sort(textes.begin(), textes.end(), TValueListComparer::CreateDico(dico));
    // Higher counts come first. "a" and "B" tie at 2 and "B" wins, so the text comparison takes
    // case into account, with capitals before small letters.
    EXPECT_EQ(textes, (QStringList{"c", "B", "a", "Z"}));
}

TEST(SkinListeStats, TitreEtPages)
{
    TFiche<TFormSkinListeStats> f;
    f.S->Colonne("A");
    f.S->Colonne("B");
    f.S->Colonne("C");
    f.Creer();
    EXPECT_EQ(f.Fiche->PanelTitre()->Caption(), QStringLiteral("Sélectionner des cellules"));
    ASSERT_NE(f.Fiche->FicheFonctions(), nullptr);
    EXPECT_EQ(f.Fiche->PageCtrlStats()->tabText(0), QStringLiteral("Statistiques numériques"));
    EXPECT_EQ(f.Fiche->PageCtrlStats()->tabText(1), QStringLiteral("Statistiques graphe"));

    // Only cell (0, 0): no qualifying cell, the title stays.
    f.Remettre({Texte("x", 0, 0)});
    EXPECT_EQ(f.Fiche->PanelTitre()->Caption(), QStringLiteral("Sélectionner des cellules"));

    // Text cells only: the graph page.
    f.Remettre({Texte("x", 2, 3), Texte("y", 1, 1)});
    // No cell holds a number, so the window opens the page that can still show something. The next
    // case has two numbers beside a text, and that is enough for the functions page.
    EXPECT_EQ(f.Fiche->PageCtrlStats()->currentWidget(), f.Fiche->TSGraph());
    // Selected from the bottom right: the first selected cell is named first.
    EXPECT_EQ(f.Fiche->PanelTitre()->Caption(), QStringLiteral("Plage de sélection de C3 à B1"));

    f.Remettre({Texte("x", 0, 0), Nombre(3, 1, 2), Nombre(4, 2, 5)});
    EXPECT_EQ(f.Fiche->PageCtrlStats()->currentWidget(), f.Fiche->TSFunc());
    // Cell {0, 0} is left out of the range as well, although it is first in the list. The title
    // therefore runs from {1, 2}, named B2, to {2, 5}, named C5.
    EXPECT_EQ(f.Fiche->PanelTitre()->Caption(), QStringLiteral("Plage de sélection de B2 à C5"));
    EXPECT_TRUE(f.Fiche->AvecDonnees());

    f.Fiche->SignalerSelectionEnCours();
    EXPECT_EQ(f.Fiche->TexteNotice(), QStringLiteral("En cours de sélection"));
    f.Fiche->Vider();
    EXPECT_EQ(f.Fiche->PanelTitre()->Caption(), QStringLiteral("Sélectionner des cellules"));
    // Vider also empties the cells held by the statistics object, not just the window's own
    // display.
    EXPECT_TRUE(f.S->GetCellules()->isEmpty());
}
