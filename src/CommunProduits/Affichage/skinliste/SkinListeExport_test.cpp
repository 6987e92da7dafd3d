// The copy engine seen from the panel: the lines it builds from the columns' descriptors, the
// selection and level filters, the fixed bottom rows, the clipboard and its messages, and the
// export button's menu.
#include "CommunProduits/Affichage/skinliste/SkinListe.h"

#include "CommunProduits/Affichage/listsupport/GrilleColonnesEssai_test.h"
#include "serialisation/options/OptionsLibrairies.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <gtest/gtest.h>

using namespace EssaiColonnes;

namespace {

// Stands in for the real panel so that a test can read the messages: each toast is appended to
// FMessages in the order it was raised, and its wording can then be compared.
class TPanneauExport : public TVWSkinListe
{
public:
    QStringList FMessages;
    void AfficherToastListe(const QString& ATexte) override { FMessages.append(ATexte); }
};

// Columns named by the first row of ACellules, one data row per further row; cell (c, r) gives
// its text through its descriptor.
struct TListeExport
{
    // The tests act on the panel through P and read the grid's own state through P.Liste().
    TPanneauExport P;
    // The counted reference holds the source for the fixture's whole life; FSource is the same
    // object under its test type, kept to reach members such as FCumuls.
    RefPtr<IInterfaceurListe> FSourceRef;
    TInterfaceurEssai* FSource = nullptr;
    // Row 0 holds the titles, so an article number is used directly as an index here: article 1 is
    // the first data row. The columns' lambdas read this table at each call, not a copy made when
    // the column was built.
    QList<QStringList> FCellules;
    // Same order as the titles, so a test can swap one column's callbacks or read its call
    // counters by index.
    QList<TColonneEssai*> FColonnes;

    explicit TListeExport(const QList<QStringList>& ACellules) : FCellules(ACellules)
    {
        const QStringList titres = ACellules.front();
        for (qsizetype i = 0; i < titres.size(); ++i) {
            auto* c = new TColonneEssai(QStringLiteral("N%1").arg(i), 60, QString());
            // The header line of the export shows this short title, not the name N0, N1... given
            // to the constructor: the expected first line is "Nom\tVille".
            c->TitreCourt = titres[i];
            c->Autorisee = true;
            // The capture of this ties the columns to the address of this fixture, so a
            // TListeExport must stay where it was built, as the tests' local variables do.
            c->FInfos = [this, i](uint32_t AArticle, TListOkTDrawState&, TypeInfosCell& AInfos) {
                // False means there is no such article. The test must come first, since the next
                // line indexes the table with no check of its own.
                if (AArticle >= uint32_t(FCellules.size())) return false;
                AInfos = TypeInfosCell::CreateStd(FCellules[AArticle][i], TAlignment::taLeftJustify, {});
                return true;
            };
            P.AjouterColonne(c);
            FColonnes.append(c);
        }
        // With no fixed column, grid column 0 is the first column added, and the coordinates used
        // in the tests match the indexes of FColonnes.
        P.SetFixedCols(0);
        // The title row is not data: the four rows of Trois() make a source of three lines. The
        // same count is given to the panel below.
        FSource = NewObject<TInterfaceurEssai>(int32_t(ACellules.size() - 1));
        FSourceRef = FSource;
        P.SetInterfaceurListe(FSource);
        P.AffecterNombreLignes(int32_t(ACellules.size() - 1), 0, 0);
        P.resize(500, 300);
    }
    // Returns the lines themselves, so that tests compare them without line endings. The defaults
    // ask for the whole list: tab separator, no selection filter, and a level of -1, under which
    // rows of all levels come out.
    QStringList Exporter(char ASeparateur = '\t', bool ASelection = false, int32_t ANiveau = -1)
    {
        return P.Liste()->ExporterLignes(QLatin1Char(ASeparateur), &P, {}, nullptr, ANiveau, ASelection, false);
    }
};

// Chosen for the quoting rules: "Paul Henri" holds a space and must be quoted even between tabs,
// and the quotes inside Dit "ici" must be doubled within an outer pair. "Anne" and "Lyon" need
// nothing and stay bare.
QList<QStringList> Trois()
{
    return {{"Nom", "Ville"}, {"Anne", "Lyon"}, {"Paul Henri", "Nice"}, {"Zoé", "Dit \"ici\""}};
}

}   // namespace

TEST(ExportListe, LignesDesColonnes)
{
    TListeExport t(Trois());
    EXPECT_EQ(t.Exporter(), (QStringList{"Nom\tVille", "Anne\tLyon", "\"Paul Henri\"\tNice", "Zoé\t\"Dit \"\"ici\"\"\""}));
    // Only the separator changes. The quotes around "Paul Henri" now matter to the reader of the
    // line, which would otherwise split the name into two fields.
    EXPECT_EQ(t.Exporter(' '), (QStringList{"Nom Ville", "Anne Lyon", "\"Paul Henri\" Nice", "Zoé \"Dit \"\"ici\"\"\""}));

    // A hidden row is never exported, selected or not.
    t.P.SetRowHeights(2, 0);
    // Row 2 is "Paul Henri", whose height was just set to 0. Being selected does not bring it back
    // into the export.
    t.P.SelectionnerLigne(2);
    EXPECT_EQ(t.Exporter(), (QStringList{"Nom\tVille", "Anne\tLyon", "Zoé\t\"Dit \"\"ici\"\"\""}));
    t.P.SelectionnerLigne(1);
    // The header line stays in an export of the selection: one selected row gives two lines.
    EXPECT_EQ(t.Exporter('\t', true), (QStringList{"Nom\tVille", "Anne\tLyon"}));
}

TEST(ExportListe, UneColonneVideEtLigneDeCreation)
{
    TListeExport t({{"Seule"}, {""}, {"x"}});
    t.P.SetOkTOptions(t.P.GetOkTOptions().Inclure(TOkTOption::AvecCreation));
    t.P.SetFixedRows(2);
    t.P.AffecterNombreLignes(2, 0, 0);
    // Two fixed rows, the last being the creation row: one header line only.
    const QStringList l = t.Exporter();
    // Three lines are the header, the empty row and "x"; a creation row written as a second header
    // or as data would make four. The assertion stops the test before the indexes below could run
    // past the end.
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l[0], QStringLiteral("Seule"));
    // In a list of one column, an empty text is written as a pair of quotes, so that the row does
    // not become a blank line. With several columns the separators already mark the row, and empty
    // fields stay bare.
    EXPECT_EQ(l[1], QStringLiteral("\"\""));
    EXPECT_EQ(l[2], QStringLiteral("x"));
}

TEST(ExportListe, SelectionDeCellules)
{
    QList<QStringList> cellules{{"A", "B", "C", "D", "E"}};
    for (int32_t r = 1; r <= 8; ++r) {
        QStringList ligne;
        // Each text names its own place: c = 2 and r = 5 give "c5", so a field exported from the
        // wrong row or column shows at once in the expected lines.
        for (int32_t c = 0; c < 5; ++c) ligne.append(QStringLiteral("%1%2").arg(QChar(u'a' + c)).arg(r));
        cellules.append(ligne);
    }
    TListeExport t(cellules);
    // Inclure adds cell selection to the options the grid already has; the test then selects cells
    // rather than entire rows.
    t.P.SetOptions(t.P.GetOptions().Inclure(TListOption::goCellSelect));
    // Grid cells (2,5) and (4,7): data rows 4 and 6.
    t.P.Liste()->SelectionnerCellule({2, 5});
    // The Control modifier adds the second cell to the selection instead of replacing the first,
    // which the count of 2 confirms.
    t.P.Liste()->SelectionnerSurClic({4, 7}, Qt::ControlModifier);
    ASSERT_EQ(t.P.Liste()->CellulesSelectionnees().Count(), 2);
    // Each line keeps its four tabs, so "c5" is still the third field, under title C, whatever was
    // selected around it.
    EXPECT_EQ(t.Exporter('\t', true), (QStringList{"A\tB\tC\tD\tE", "\t\tc5\t\t", "\t\t\t\te7"}))
        << "rows 5 to 7 only, two empty fields first, unselected cells empty, row 6 left out";
}

TEST(ExportListe, PresseEtMessages)
{
    TListeExport t(Trois());
    QClipboard* presse = QGuiApplication::clipboard();
    ASSERT_NE(presse, nullptr);
    // Nothing is selected yet, so a copy of the selection falls back to the whole list. The same
    // call, made again once row 3 is selected, copies that row alone under the header, and the
    // message differs accordingly.
    t.P.CopierCSV(true);
    // On the clipboard every line ends with CR LF, the last one included, unlike the bare strings
    // Exporter returns.
    EXPECT_EQ(presse->text(), QStringLiteral("Nom\tVille\r\nAnne\tLyon\r\n\"Paul Henri\"\tNice\r\nZoé\t\"Dit \"\"ici\"\"\"\r\n"));
    t.P.SelectionnerLigne(3);
    t.P.CopierCSV(true);
    EXPECT_EQ(presse->text(), QStringLiteral("Nom\tVille\r\nZoé\t\"Dit \"\"ici\"\"\"\r\n"));
    t.P.CopierLignesNiveau(nullptr, 2);
    // The assertion makes sure the three messages exist; only those first three are compared, one
    // for each of the copies above, in call order.
    ASSERT_GE(t.P.FMessages.size(), 3);
    EXPECT_EQ(t.P.FMessages.mid(0, 3), (QStringList{"La liste a été copiée dans le presse-papiers",
                                                    "La sélection a été copiée dans le presse-papiers",
                                                    "Les lignes ont été copiées dans le presse-papiers"}));

    // Ctrl+C in the grid copies the selection, Ctrl+Shift+C the whole list.
    QTest::keyClick(t.P.Liste(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    // Row 3 is still selected, so finding Anne's row here shows that this shortcut ignores the
    // selection. The whole list is copied first and the selection second: each key press must
    // change the clipboard for its check to pass.
    EXPECT_TRUE(presse->text().startsWith(QStringLiteral("Nom\tVille\r\nAnne\tLyon\r\n")));
    QTest::keyClick(t.P.Liste(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(presse->text(), QStringLiteral("Nom\tVille\r\nZoé\t\"Dit \"\"ici\"\"\"\r\n"));

    // Nothing to copy: the clipboard keeps its text and no message shows.
    presse->setText(QStringLiteral("avant"));
    // A panel with no column, no header row and no data row, so that not even a title line can be
    // exported.
    TPanneauExport vide;
    vide.SetFixedRows(0);
    vide.AffecterNombreLignes(0, 0, 0);
    vide.Liste()->ExporterLignes(QLatin1Char('\t'), &vide, {}, nullptr, -1, false, true);
    EXPECT_EQ(presse->text(), QStringLiteral("avant"));
    EXPECT_TRUE(vide.FMessages.isEmpty());
}

// Covers two ways in which a line departs from one field per column: a cell that spans its
// neighbours, and the owner's callback that replaces a row or a cell.
TEST(ExportListe, DescripteursEtIndexation)
{
    TListeExport t({{"A", "B", "C", "D"}, {"a1", "b1", "c1", "d1"}, {"a2", "b2", "c2", "d2"}});
    // Column B spans three columns on row 1: C and D are not asked.
    t.FColonnes[1]->FInfos = [](uint32_t AArticle, TListOkTDrawState&, TypeInfosCell& AInfos) {
        AInfos = TypeInfosCell::CreateStd(QStringLiteral("b%1").arg(AArticle), TAlignment::taLeftJustify, {});
        // The span covers B, C and D on article 1 only. The covered columns still give their
        // separators, hence "a1\tb1\t\t": four fields, the last two empty, so that later rows stay
        // aligned.
        if (AArticle == 1) AInfos.ColSpan = 3;
        return true;
    };
    // Setting up the list may already have asked this column for descriptors; the counter restarts
    // here so that it measures the export alone.
    t.FColonnes[2]->FAppelsInfos = 0;
    const QStringList l = t.Exporter();
    EXPECT_EQ(l[1], QStringLiteral("a1\tb1\t\t"));
    EXPECT_EQ(l[2], QStringLiteral("a2\tb2\tc2\td2"));
    EXPECT_EQ(t.FColonnes[2]->FAppelsInfos, 1) << "only row 2 asked column C";

    // The owner's indexing replaces the row, or a cell.
    t.P.OnIndexationLigne = [](QObject*, int32_t ACol, int32_t ARow, TypeIndexation& AType, QString& ATexte) {
        // ARow counts data rows from 0, whereas AArticle counts them from 1: this is the row of
        // "a1", which the span above knew as article 1.
        if (ARow == 0 && ACol == 0) {
            AType = TypeIndexation::idxRemplacerLigne;
            ATexte = QStringLiteral("ligne entière");
        } else if (ARow == 1 && ACol == 2) {
            // ATexte is not touched. The expected line "a2\tb2\td2" has three fields: the cell of
            // column C goes together with its separator, rather than leaving an empty field.
            AType = TypeIndexation::idxRemplacerCellule;
        }
    };
    // The replaced row becomes a single field, quoted for the space it holds and with no
    // separators for the other columns.
    EXPECT_EQ(t.Exporter().mid(1), (QStringList{"\"ligne entière\"", "a2\tb2\td2"}));
}

TEST(ExportListe, LigneDeGroupe)
{
    TListeExport t({{"A", "B"}, {"x", "y"}, {"a2", "b2"}});
    TypeInfoCumul cumul = TypeInfoCumul::CreateLevel(true, 1, 1, TypeDessinCumul::dcTitre);
    cumul.Texte = QStringLiteral("Groupe un");
    // The key 1 designates the first data row: its own cells "x" and "y" do not appear in the
    // export, the group's text takes their place.
    t.FSource->FCumuls.insert(1, cumul);
    for (TColonneEssai* c : t.FColonnes) c->FCompleterCumul = false;
    EXPECT_EQ(t.Exporter().mid(1), (QStringList{"\"Groupe un\"", "a2\tb2"})) << "a titled group row is one field";
}

// Columns that give their plain texts alone export what their descriptors would, and no
// descriptor is made for them; group rows, spans and cell selections stay as they were.
TEST(ExportListe, TextesDonnesSeulsCommeLeursDescripteurs)
{
    // One scenario, exported twice: once from descriptors and once from texts. The name only
    // labels failures.
    struct Cas
    {
        const char* nom;
        QList<QStringList> cellules;
        // Runs after the texts have been installed on the columns, so a case can take back or
        // replace what it needs on one of them.
        std::function<void(TListeExport&)> preparer;
        bool selection;
    };
    // Holds a space, inner quotes and an empty cell, so that both routes must agree on the quoting
    // as well as on the words.
    const QList<QStringList> quatre{
        {"A", "B", "C", "D"}, {"a1", "b 1", "c1", "d1"}, {"a2", "b2", "c\"2\"", "d2"}, {"", "b3", "c3", "d3"}};
    const Cas cas[] = {
        {"the whole list", quatre, [](TListeExport&) {}, false},
        {"a span from the left",
         quatre,
         [](TListeExport& T) {
             T.FColonnes[1]->FInfos = [](uint32_t AArticle, TListOkTDrawState&, TypeInfosCell& AInfos) {
                 AInfos = TypeInfosCell::CreateStd(QStringLiteral("b%1").arg(AArticle), TAlignment::taLeftJustify, {});
                 // On article 2 the span covers B and C but stops before D. Column D is the one
                 // whose calls are counted, so it has to be left out of the span.
                 if (AArticle == 2) AInfos.ColSpan = 2;
                 return true;
             };
             // A plain text cannot carry a ColSpan, so this column must be described for its span
             // to be known. The other columns keep their texts.
             T.FColonnes[1]->FTexte = nullptr;
         },
         false},
        {"a group row",
         quatre,
         [](TListeExport& T) {
             TypeInfoCumul cumul = TypeInfoCumul::CreateLevel(true, 1, 1, TypeDessinCumul::dcTitre);
             cumul.Texte = QStringLiteral("Groupe un");
             T.FSource->FCumuls.insert(2, cumul);
             for (TColonneEssai* c : T.FColonnes) c->FCompleterCumul = false;
         },
         false},
        {"selected cells",
         quatre,
         [](TListeExport& T) {
             T.P.SetOptions(T.P.GetOptions().Inclure(TListOption::goCellSelect));
             T.P.Liste()->SelectionnerCellule({1, 1});
             // Cell (3,3) lies in column D on purpose: with no selected cell in that column, the
             // check that its descriptors are used in the first run could not hold.
             T.P.Liste()->SelectionnerSurClic({3, 3}, Qt::ControlModifier);
         },
         true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Builds a new list at each call, so the two runs share no counter, selection or cached
        // value. The number of descriptors asked of column D comes back through the reference.
        const auto exporter = [&c](bool ATextesSeuls, int32_t& ADescripteurs) {
            TListeExport t(c.cellules);
            if (ATextesSeuls)
                for (qsizetype i = 0; i < t.FColonnes.size(); ++i)
                    t.FColonnes[i]->FTexte = [&t, i](uint32_t AArticle, QString& ATexte) {
                        if (AArticle >= uint32_t(t.FCellules.size())) return false;
                        ATexte = t.FCellules[AArticle][i];
                        return true;
                    };
            c.preparer(t);
            // Only what the export asks.
            t.FColonnes[3]->FAppelsInfos = 0;
            const QStringList lignes = t.Exporter('\t', c.selection);
            ADescripteurs = t.FColonnes[3]->FAppelsInfos;
            return lignes;
        };
        int32_t decrites = 0, sansTexte = 0;
        // The run from descriptors gives the reference that the run from texts must match line for
        // line.
        const QStringList attendues = exporter(false, sansTexte);
        EXPECT_EQ(exporter(true, decrites), attendues);
        // Shows that the counter does move when descriptors are used; without this, the zero
        // checked next would prove nothing.
        EXPECT_GT(sansTexte, 0);
        EXPECT_EQ(decrites, 0) << "column D was described";
    }
}

// Texts read where they lie export as their descriptors do, quoted alike, and nothing else is
// asked of the columns.
TEST(ExportListe, VuesDesTextesCommeLeursDescripteurs)
{
    // "d\t2" holds the separator itself and must be quoted, or it would read as two fields. The
    // empty cells check that a view of no characters is still a valid answer.
    const QList<QStringList> cellules{
        {"A", "B", "C", "D"}, {"a1", "b 1", "c1", ""}, {"a2", "b2", "c\"2\"", "d\t2"}, {"", "b3", "c3", "d3"}};
    for (const bool selection : {false, true}) {
        SCOPED_TRACE(selection);
        const auto exporter = [&](bool AVues, int32_t& AAppels) {
            TListeExport t(cellules);
            if (AVues)
                for (qsizetype i = 0; i < t.FColonnes.size(); ++i)
                    t.FColonnes[i]->FVue = [&t, i](uint32_t AArticle, QStringView& ATexte) {
                        if (AArticle >= uint32_t(t.FCellules.size())) return false;
                        // The view points at the string held by t.FCellules and copies nothing. It
                        // is good only while that table is neither changed nor destroyed, so a
                        // temporary string must not be assigned here.
                        ATexte = t.FCellules[AArticle][i];
                        return true;
                    };
            if (selection) {
                t.P.SetOptions(t.P.GetOptions().Inclure(TListOption::goCellSelect));
                t.P.Liste()->SelectionnerCellule({1, 1});
                t.P.Liste()->SelectionnerSurClic({3, 3}, Qt::ControlModifier);
            }
            // Zeroed once the selection is made and just before the export, so that what selecting
            // asked of the columns is not counted.
            for (TColonneEssai* c : t.FColonnes) c->FAppelsInfos = c->FAppelsTexte = 0;
            const QStringList lignes = t.Exporter('\t', selection);
            // Adds up descriptors and texts over all the columns. The total is added to the
            // caller's variable, which must therefore start at 0.
            for (TColonneEssai* c : t.FColonnes) AAppels += c->FAppelsInfos + c->FAppelsTexte;
            return lignes;
        };
        int32_t appels = 0, appelsVues = 0;
        const QStringList attendues = exporter(false, appels);
        EXPECT_EQ(exporter(true, appelsVues), attendues);
        EXPECT_GT(appels, 0);
        EXPECT_EQ(appelsVues, 0);
    }
}

// A check box and an HTML cell given without their descriptors export what the descriptors
// would: the check box nothing, the HTML its words (each distinct text laid out once).
TEST(ExportListe, CochesEtHtmlDonnesSeulsCommeLeursDescripteurs)
{
    // Articles 1 and 3 share the same HTML, so a result kept for one must also be right for the
    // other. The remaining rows bring an entity, an empty cell, and a line break with quotes.
    const QList<QStringList> cellules{{"Nom", "Coche", "Cours"},
                                      {"a1", "1", "<b>Maths</b> cours"},
                                      {"a2", "0", "a &amp; b"},
                                      {"a3", "1", "<b>Maths</b> cours"},
                                      {"a4", "0", ""},
                                      {"a5", "1", "<i>deux</i><br>lignes \"citées\""}};
    for (const bool selection : {false, true}) {
        SCOPED_TRACE(selection ? "selected rows" : "the whole list");
        const auto exporter = [&](bool ATextesSeuls, int32_t& ADescripteurs) {
            TListeExport t(cellules);
            t.FColonnes[1]->FInfos = [&t](uint32_t AArticle, TListOkTDrawState&, TypeInfosCell& AInfos) {
                if (AArticle >= uint32_t(t.FCellules.size())) return false;
                // The cell has no text: its state lives in FTypeCoche alone, which is why a check
                // box contributes an empty field.
                AInfos = TypeInfosCell::CreateStd(QString(), TAlignment::taCenter, QString());
                AInfos.FDrawCell = TypeDrawCell::dwCoche;
                AInfos.FTypeCoche = t.FCellules[AArticle][1] == u"1" ? TypeCocheSelec::csCocheVerteAvecCadre
                                                                    : TypeCocheSelec::csCocheVideAvecCadre;
                return true;
            };
            t.FColonnes[2]->FInfos = [&t](uint32_t AArticle, TListOkTDrawState&, TypeInfosCell& AInfos) {
                if (AArticle >= uint32_t(t.FCellules.size())) return false;
                AInfos = TypeInfosCell::CreateHtmlStd(t.FCellules[AArticle][2]);
                return true;
            };
            if (ATextesSeuls)
                for (const int32_t i : {1, 2})
                    t.FColonnes[i]->FTexteExport = [&t, i](uint32_t AArticle, QString& ATexte, bool& AHtml) {
                        if (AArticle >= uint32_t(t.FCellules.size())) return false;
                        // The flag tells the export that the text is markup to be reduced to its
                        // words. For the check box it is false and the text is empty, yet
                        // returning true still counts as an answer: no descriptor may be asked for
                        // afterwards.
                        AHtml = i == 2;
                        ATexte = AHtml ? t.FCellules[AArticle][2] : QString();
                        return true;
                    };
            if (selection) {
                // Rows 2 and 5 carry the entity and the line break, so the filtered export also
                // has HTML to reduce.
                t.P.Liste()->SelectionnerLigneSeule({0, 2});
                t.P.Liste()->SelectionnerSurClic({0, 5}, Qt::ControlModifier);
            }
            t.FColonnes[1]->FAppelsInfos = t.FColonnes[2]->FAppelsInfos = 0;
            const QStringList lignes = t.Exporter('\t', selection);
            ADescripteurs = t.FColonnes[1]->FAppelsInfos + t.FColonnes[2]->FAppelsInfos;
            return lignes;
        };
        int32_t decrites = 0, sansTexte = 0;
        const QStringList attendues = exporter(false, sansTexte);
        EXPECT_EQ(exporter(true, decrites), attendues);
        EXPECT_GT(sansTexte, 0);
        EXPECT_EQ(decrites, 0);
        // Requires at least one data row; with the header alone, the search for a tag below would
        // pass for nothing.
        ASSERT_GE(attendues.size(), 2);
        // Comparing the two runs is not enough, since both could export the raw markup and still
        // be equal.
        EXPECT_FALSE(attendues.join(u'\n').contains(u'<')) << "the HTML is exported as its words";
    }
}

TEST(ExportListe, LignesFixesDuBas)
{
    TListeExport t(Trois());
    t.P.SetNombreFixedBottomRows(2);
    t.P.SetColonneTitreFixedBottomRows(1);
    // The same callback serves titles and values; ARow counts from 0 among the bottom rows, so row
    // 0 is "Total" and row 1 "Moyenne".
    for (TColonneEssai* c : t.FColonnes) c->FFixedBas = [](int32_t ACol, int32_t ARow, bool ATitre) {
        if (ATitre) return ARow == 0 ? QStringLiteral("Total") : QStringLiteral("Moyenne");
        return ARow == 0 ? QStringLiteral("12\t3") : QStringLiteral("v%1").arg(ACol);
    };
    // Under the space separator too, the bottom rows are tab-joined; a tab in a total is quoted.
    for (const char s : {'\t', ' '}) {
        const QStringList l = t.Exporter(s);
        // One header, three data rows and two bottom rows; the bottom rows come last, at indexes 4
        // and 5.
        ASSERT_EQ(l.size(), 6);
        EXPECT_EQ(l[4], QStringLiteral("Total\t\"12\t3\""));
        // "v0" shows that the value beside the title is asked for with ACol 0.
        EXPECT_EQ(l[5], QStringLiteral("Moyenne\tv0"));
    }
    t.P.SetNombreFixedBottomRows(0);
    EXPECT_EQ(t.Exporter().size(), 4);
}

TEST(ExportListe, MenuDuBoutonExport)
{
    TListeExport t(Trois());
    TVWPopupMenu* menu = t.P.MenuExport();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(t.P.GetBouton(TypeBoutonInterne::bExport)->PopupMenu(), menu);
    QStringList textes;
    for (QAction* a : menu->actions()) textes.append(a->text());
    EXPECT_EQ(textes, (QStringList{"Copier dans le presse-papier (format CSV)",
                                   "Copier la sélection dans le presse-papier (format CSV)"}));
    // The state of the entries is brought up to date by this call, so the test repeats it after
    // each change of selection or levels before reading the menu.
    t.P.RafraichirMenuExport();
    EXPECT_FALSE(menu->actions()[1]->isEnabled()) << "nothing selected";
    EXPECT_TRUE(SousItems(menu->actions()[0]).isEmpty()) << "no level entries without the spy option";
    t.P.SelectionnerLigne(1);
    t.P.RafraichirMenuExport();
    EXPECT_TRUE(menu->actions()[1]->isEnabled());

    // With the spy option and levels, the whole-list item opens the level entries.
    const bool espion = GOptionsLibrairies.EspionStructureVelloria;
    GOptionsLibrairies.EspionStructureVelloria = true;
    t.P.SetNombreNiveaux(2);
    t.FColonnes[0]->FStatInfosCell.clear();
    for (int32_t r = 0; r < t.P.GetRowCount(); ++r) {
        TypeInfosCell i;
        // Rows 1, 2 and 3 get levels 2, 1 and 2, and the header level 0. Level 2 is therefore
        // "Anne" and "Zoé", the two rows expected from the level entry below.
        i.Level = r == 0 ? 0 : (r % 2) + 1;
        t.FColonnes[0]->FStatInfosCell.append(i);
    }
    t.P.RafraichirMenuExport();
    GOptionsLibrairies.EspionStructureVelloria = espion;
    const QList<QAction*> sous = SousItems(menu->actions()[0]);
    QStringList libelles;
    for (QAction* a : sous) libelles.append(a->isSeparator() ? QStringLiteral("-") : a->text());
    ASSERT_FALSE(libelles.isEmpty());
    EXPECT_EQ(libelles.front(), QStringLiteral("Copier toutes les lignes avec les groupements"));
    EXPECT_EQ(libelles[1], QStringLiteral("-"));
    EXPECT_TRUE(libelles[2].startsWith(QStringLiteral("Copier les lignes affichées de niveau \"")));
    EXPECT_EQ(libelles.back(), QStringLiteral("Copier les lignes sans les groupements"));

    // A level entry copies the rows of its level only.
    QAction* niveau2 = nullptr;
    // The entry is found by its tag, which carries the level, rather than by its position or
    // wording. Separators are left out because they may carry a tag as well.
    for (QAction* a : sous)
        if (TagItem(a) == 2 && !a->isSeparator()) niveau2 = a;
    ASSERT_NE(niveau2, nullptr);
    niveau2->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Nom\tVille\r\nAnne\tLyon\r\nZoé\t\"Dit \"\"ici\"\"\"\r\n"));
    EXPECT_EQ(t.P.FMessages.back(), QStringLiteral("Les lignes ont été copiées dans le presse-papiers"));
}

namespace {

// Answers with a fixed text that no list in these tests contains, so its presence on the clipboard
// proves that the multi-list route was taken.
class TMultiListesEssai : public TAvecInterfaces<TObjetInterfacable, IGestionExportCSVMultiListes>
{
    VW_CLASS(TMultiListesEssai, TObjetInterfacable)
public:
    TMultiListesEssai() : inherited(true) {}
    QString TexteMultiListes(QChar ASeparateur) override { return QStringLiteral("l1") + ASeparateur + QStringLiteral("l2"); }
};

}   // namespace

TEST(ExportListe, RaccourcisSansBoutonExport)
{
    TListeExport t(Trois());
    QClipboard* presse = QGuiApplication::clipboard();
    TVelloriaListe* g = t.P.Liste();
    t.P.SelectionnerLigne(2);
    // Puts a marker on the clipboard before each shortcut, so that "avant" in the result means the
    // shortcut did nothing. The first string is from Ctrl+C, the second from Ctrl+Shift+C.
    const auto copier = [&] {
        presse->setText(QStringLiteral("avant"));
        QTest::keyClick(g, Qt::Key_C, Qt::ControlModifier);
        const QString selection = presse->text();
        presse->setText(QStringLiteral("avant"));
        QTest::keyClick(g, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        return QStringList{selection, presse->text()};
    };
    EXPECT_EQ(copier(), (QStringList{QStringLiteral("Nom\tVille\r\n\"Paul Henri\"\tNice\r\n"),
                                     QStringLiteral("Nom\tVille\r\nAnne\tLyon\r\n\"Paul Henri\"\tNice\r\nZoé\t\"Dit \"\"ici\"\"\"\r\n")}));

    // Ctrl let go before the letter, as people and xdotool do: still a copy (the press's modifiers).
    presse->setText(QStringLiteral("avant"));
    QTest::keyPress(g, Qt::Key_Control, Qt::ControlModifier);
    QTest::keyPress(g, Qt::Key_C, Qt::ControlModifier);
    QTest::keyRelease(g, Qt::Key_Control, Qt::NoModifier);
    QTest::keyRelease(g, Qt::Key_C, Qt::NoModifier);
    EXPECT_EQ(presse->text(), QStringLiteral("Nom\tVille\r\n\"Paul Henri\"\tNice\r\n"));
    // ... and a plain C after it is no copy.
    presse->setText(QStringLiteral("avant"));
    QTest::keyClick(g, Qt::Key_C);
    EXPECT_EQ(presse->text(), QStringLiteral("avant"));

    // A held key acts once, on its real release.
    presse->setText(QStringLiteral("avant"));
    // The last argument marks the release as an auto-repeat, the kind sent while a key is held
    // down. The event is delivered synchronously, so the clipboard can be read at once.
    QKeyEvent repetee(QEvent::KeyRelease, Qt::Key_C, Qt::ControlModifier, QStringLiteral("c"), true);
    QCoreApplication::sendEvent(g, &repetee);
    EXPECT_EQ(presse->text(), QStringLiteral("avant"));

    // Neither shortcut does anything with the export button hidden or disabled...
    t.P.GetBouton(TypeBoutonInterne::bExport)->setEnabled(false);
    EXPECT_EQ(copier(), (QStringList{QStringLiteral("avant"), QStringLiteral("avant")}));
    // Enabled again before being hidden, so that the second check depends on the hidden button
    // alone.
    t.P.GetBouton(TypeBoutonInterne::bExport)->setEnabled(true);
    t.P.SetAvecBouton(TypeBoutonInterne::bExport, false);
    EXPECT_EQ(copier(), (QStringList{QStringLiteral("avant"), QStringLiteral("avant")}));

    // ... unless several lists are copied as one.
    const qsizetype messages = t.P.FMessages.size();
    // The button is still hidden at this point. Both shortcuts now copy the joined text as it is,
    // with no header or line ending, and row 2 being selected makes no difference.
    t.P.GestionExportCSVMultiListes = NewObject<TMultiListesEssai>();
    EXPECT_EQ(copier(), (QStringList{QStringLiteral("l1\tl2"), QStringLiteral("l1\tl2")}));
    // One message for each of the two copies made by copier().
    ASSERT_EQ(t.P.FMessages.size(), messages + 2);
    EXPECT_EQ(t.P.FMessages.back(), QStringLiteral("La liste a été copiée dans le presse-papiers"));
    presse->setText(QStringLiteral("avant"));
    t.P.CopierLignesNiveau(nullptr, 1);
    EXPECT_EQ(presse->text(), QStringLiteral("l1\tl2")) << "whatever the level";
}

TEST(ExportListe, RaccourcisSelectionRechercheZoom)
{
    TListeExport t(Trois());
    TVelloriaListe* g = t.P.Liste();
    // Ctrl+A selects only in spreadsheet mode.
    QTest::keyClick(g, Qt::Key_A, Qt::ControlModifier);
    // Both counts are checked, since a selection could be held as cells or as rows.
    EXPECT_EQ(g->CellulesSelectionnees().Count(), 0);
    EXPECT_EQ(g->GetNombreLignesSelectionnees(), 0);

    // Ctrl+F opens the quick search once, and not with its button hidden or disabled.
    t.P.SetAvecBouton(TypeBoutonInterne::bRecherche, false);
    QTest::keyClick(g, Qt::Key_F, Qt::ControlModifier);
    EXPECT_FALSE(t.P.RechercheVisible());
    t.P.SetAvecBouton(TypeBoutonInterne::bRecherche, true);
    // The button is shown but disabled, which tests this condition apart from the hidden one
    // above.
    t.P.GetBouton(TypeBoutonInterne::bRecherche)->setEnabled(false);
    QTest::keyClick(g, Qt::Key_F, Qt::ControlModifier);
    EXPECT_FALSE(t.P.RechercheVisible());
    t.P.GetBouton(TypeBoutonInterne::bRecherche)->setEnabled(true);
    QTest::keyClick(g, Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(t.P.RechercheVisible());
    TVWSkinPanel* panneau = t.P.PanneauRecherche();
    QTest::keyClick(g, Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(t.P.RechercheVisible());
    // The same panel must still be there: a second Ctrl+F neither closes the search nor builds
    // another one.
    EXPECT_EQ(t.P.PanneauRecherche(), panneau);
    t.P.FermerRecherche(false);

    // The zoom keys, each once per release, and none during an edit in place.
    struct Cas { Qt::Key touche; Qt::KeyboardModifiers mods; int32_t avant; int32_t apres; };
    // Each case starts at the level "avant" and ends at "apres". The order matters, because the
    // loop can only raise the zoom to the starting level: a case must not begin below the level
    // where the previous one ended.
    const Cas cas[] = {
        {Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, 1, 2},
        {Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, 2, 3},
        {Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier, 3, 2},
        {Qt::Key_0, Qt::ControlModifier, 2, 1},
        {Qt::Key_0, Qt::ControlModifier | Qt::KeypadModifier, 3, 1},
    };
    g->ReinitialiserZoom();
    for (const Cas& c : cas) {
        while (g->NiveauZoom() < c.avant) g->Zoomer(1);
        ASSERT_EQ(g->NiveauZoom(), c.avant);
        // The same key is sent twice, first with the edit flag set and then without it, so the
        // flag alone accounts for the difference.
        g->SetEditionRectEnCours(true);
        QTest::keyClick(g, c.touche, c.mods);
        EXPECT_EQ(g->NiveauZoom(), c.avant) << "no zoom while editing";
        g->SetEditionRectEnCours(false);
        QTest::keyClick(g, c.touche, c.mods);
        // Plus and minus move by exactly one level per click; 0 returns to level 1 from any level
        // tried, as the last case shows by going from 3 to 1.
        EXPECT_EQ(g->NiveauZoom(), c.apres) << int(c.touche);
    }
}
