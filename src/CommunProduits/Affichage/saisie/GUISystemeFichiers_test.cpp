/*
 * Checks how lists of file types become dialog filters: the platform's text, where captions and
 * patterns alternate between bars, and the list that Qt expects. A table of cases goes through
 * both forms and then into a real QFileDialog, to see which patterns each entry ends up applying.
 * The remaining tests take the conversion of hand-written texts, the entry for all types and the
 * reordering by extension one at a time.
 */
#include "core/system/GUISystemeFichiers.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <gtest/gtest.h>

namespace {

using Def = TypeDefinitionFiltre;

// The definitions and avecTous are the input, the other lists the expected results. filtresQt and
// motifs run in parallel: entry i of one goes with entry i of the other.
struct CasFiltre
{
    const char* nom;
    QList<TypeDefinitionFiltre> definitions;
    // A request only: the first case sets it and still gets no such entry, having a single type.
    bool avecTous;
    QString chaine;                 // the platform's form
    QStringList filtresQt;          // what Qt's dialogs are given
    QList<QStringList> motifs;      // what Qt's dialog filters the folder with, per entry
};

// A group's entry comes just before its first type and gathers the patterns of all its types, even
// later ones: with A in G1, B in G2 and C in G1, G1 (*.a;*.c) precedes A, and C adds no second G1.
// Each type then keeps an entry of its own, even when it is alone in its group.
QList<CasFiltre> Cas()
{
    const QString tous = QStringLiteral("Tous les fichiers");
    return {
        {"un seul type: pas d'entrée pour tous",
         {Def::Create("Texte", ".txt")}, true,
         "Texte (*.txt)|*.txt", {"Texte (*.txt)"}, {{"*.txt"}}},
        {"tous, un type seul, un groupe",
         {Def::Create("CSV", ".csv"), Def::Create("Texte", ".txt", "Textes")}, true,
         tous + " (*.csv;*.txt)|*.csv;*.txt|CSV (*.csv)|*.csv|Textes (*.txt)|*.txt|Texte (*.txt)|*.txt",
         {tous + " (*.csv *.txt)", "CSV (*.csv)", "Textes (*.txt)", "Texte (*.txt)"},
         {{"*.csv", "*.txt"}, {"*.csv"}, {"*.txt"}, {"*.txt"}}},
        {"un groupe dispersé, annoncé à son premier type",
         {Def::Create("XML", ".xml", "Données"), Def::Create("CSV", ".csv"), Def::Create("JSON", ".json", "Données")},
         false,
         "Données (*.xml;*.json)|*.xml;*.json|XML (*.xml)|*.xml|CSV (*.csv)|*.csv|JSON (*.json)|*.json",
         {"Données (*.xml *.json)", "XML (*.xml)", "CSV (*.csv)", "JSON (*.json)"},
         {{"*.xml", "*.json"}, {"*.xml"}, {"*.csv"}, {"*.json"}}},
        {"deux groupes, sans entrée pour tous",
         {Def::Create("A", ".a", "G1"), Def::Create("B", ".b", "G2"), Def::Create("C", ".c", "G1")}, false,
         "G1 (*.a;*.c)|*.a;*.c|A (*.a)|*.a|G2 (*.b)|*.b|B (*.b)|*.b|C (*.c)|*.c",
         {"G1 (*.a *.c)", "A (*.a)", "G2 (*.b)", "B (*.b)", "C (*.c)"},
         {{"*.a", "*.c"}, {"*.a"}, {"*.b"}, {"*.b"}, {"*.c"}}},
        {"aucun type", {}, true, "", {}, {}},
    };
}

} // namespace

// One table: the platform's text, its Qt form, and what a real Qt dialog filters with each entry.
TEST(TypeDefinitionsFiltre, FilterTextAndQtFiltersKeepTheSameEntries)
{
    for (const CasFiltre& c : Cas()) {
        SCOPED_TRACE(c.nom);
        const TypeDefinitionsFiltre d = TypeDefinitionsFiltre::Create(c.definitions, c.avecTous);
        EXPECT_EQ(d.ConstruireChaineFiltre(), c.chaine);
        const QStringList filtres = d.ConstruireFiltresQt();
        EXPECT_EQ(filtres, c.filtresQt);
        // Each entry is a caption and its patterns, so four entries give eight pieces. The empty
        // text is set apart because split would still return one empty piece.
        EXPECT_EQ(filtres.size() * 2, c.chaine.isEmpty() ? 0 : c.chaine.split('|').size());

        QFileDialog dialogue;
        // Qt's own dialog is needed: it holds the QFileSystemModel looked up below, which a native
        // dialog would not offer.
        dialogue.setOption(QFileDialog::DontUseNativeDialog);
        if (filtres.isEmpty()) continue;
        dialogue.setNameFilters(filtres);
        EXPECT_EQ(dialogue.nameFilters(), filtres);
        auto* modele = dialogue.findChild<QFileSystemModel*>();
        // A failed ASSERT leaves the whole test, so the cases after this one would not run.
        ASSERT_NE(modele, nullptr);
        for (qsizetype i = 0; i < filtres.size(); ++i) {
            dialogue.selectNameFilter(filtres[i]);
            EXPECT_EQ(dialogue.selectedNameFilter(), filtres[i]);
            // Selecting an entry makes the dialog hand its patterns to the model, so this shows
            // what Qt really read out of the brackets.
            EXPECT_EQ(modele->nameFilters(), c.motifs[i]) << filtres[i].toStdString();
        }
    }
}

TEST(TypeDefinitionsFiltre, ConvertsCaptionsWithoutOrWithOtherBrackets)
{
    // Brackets in a caption are kept unless they already repeat the patterns: "Journal (ancien)"
    // gets a second pair, while "Texte (*.txt)" further down does not.
    EXPECT_EQ(ConvertirFiltreQt("Images|*.png;*.jpg"), QStringList{"Images (*.png *.jpg)"});
    EXPECT_EQ(ConvertirFiltreQt("Journal (ancien)|*.log"), QStringList{"Journal (ancien) (*.log)"});
    EXPECT_EQ(ConvertirFiltreQt("|*.bin"), QStringList{"(*.bin)"});
    // a caption left without patterns gives no entry
    EXPECT_EQ(ConvertirFiltreQt("Texte (*.txt)|*.txt|Orphelin"), QStringList{"Texte (*.txt)"});
    EXPECT_TRUE(ConvertirFiltreQt("").isEmpty());
}

TEST(TypeDefinitionsFiltre, EntryForAllTypesOnlyWithTwoTypes)
{
    // Starts filled in, so that the checks after the refusal show that the value is emptied and
    // not left as it was.
    TypeDefinitionFiltre tous = Def::Create("x", ".x", "g");
    EXPECT_FALSE(TypeDefinitionsFiltre::Create({Def::Create("Texte", ".txt")}, true).TryContruireFiltreTous(tous));
    EXPECT_EQ(tous.Titre, QString());
    EXPECT_EQ(tous.Extension, QString());
    const QList<Def> deux{Def::Create("CSV", ".csv"), Def::Create("Texte", ".txt")};
    EXPECT_FALSE(TypeDefinitionsFiltre::Create(deux, false).TryContruireFiltreTous(tous));
    ASSERT_TRUE(TypeDefinitionsFiltre::Create(deux, true).TryContruireFiltreTous(tous));
    EXPECT_EQ(tous.Titre, QStringLiteral("Tous les fichiers (*.csv;*.txt)"));
    // Here Extension holds finished patterns with their stars, whereas a single type holds a bare
    // ".csv".
    EXPECT_EQ(tous.Extension, QStringLiteral("*.csv;*.txt"));
    EXPECT_TRUE(tous.TitreRegroupement.isEmpty());
}

TEST(TypeDefinitionsFiltre, MovesTheExtensionToTheFront)
{
    auto ordre = [](const TypeDefinitionsFiltre& d) {
        QStringList e;
        for (int32_t i = 0; i < d.NombreFiltres(); ++i) e << d.Get(i).Extension;
        return e.join(',');
    };
    TypeDefinitionsFiltre d = TypeDefinitionsFiltre::Create(
        {Def::Create("CSV", ".csv"), Def::Create("XML", ".xml"), Def::Create("Texte", ".txt"), Def::Create("T2", ".txt")},
        false);
    // Case is ignored and the others keep their order: Texte moves ahead of CSV and XML, where a
    // swap would have given .txt,.xml,.csv,.txt.
    d.MettreEnPremierLExtension(".TXT");
    EXPECT_EQ(ordre(d), ".txt,.csv,.xml,.txt");
    EXPECT_EQ(d.Get(0).Titre, QStringLiteral("Texte"));   // the first of the two
    // An extension that no type has changes nothing.
    d.MettreEnPremierLExtension(".pdf");
    EXPECT_EQ(ordre(d), ".txt,.csv,.xml,.txt");
    // The match is already in front, so T2, which has the same extension, does not overtake it.
    d.MettreEnPremierLExtension(".txt");
    EXPECT_EQ(d.Get(0).Titre, QStringLiteral("Texte"));
    // An index past the end answers an empty definition.
    EXPECT_EQ(d.Get(9).Extension, QString());
}
