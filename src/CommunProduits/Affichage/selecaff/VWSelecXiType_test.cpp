// The typed and editable record-number contents on a real record table of towns, in a real frame
// offscreen: the typed order without an index, the typed cell operations, and records entered on
// the creation line.
#include "CommunProduits/Affichage/selecaff/SelecXiEssai_test.h"
#include "CommunProduits/Affichage/selecaff/VWSelecXiType.h"
#include "core/Exception.h"
#include "database/IndexXi.h"

#include <gtest/gtest.h>

namespace EssaiContenuSelecXiType {

using namespace EssaiSelecXi;
using M = TypeModeEditionSelec;

// Names in column 0; by rank when ParRang; each input takes the next text of Saisies ("-" refuses
// it, "!" raises); a creation stores the record unless SansCreation.
class TContenuVillesEditable : public TContenuSelecXiEditable<TypeVilleSelecXi>
{
    VW_CLASS(TContenuVillesEditable, TContenuSelecXi)
public:
    using inherited::inherited;

    // Subtracting the two tests gives -1, 0 or 1: ranks 1 and 3 give 0 - 1 = -1. Without ParRang
    // any two records compare equal, which leaves their order to the record numbers. The counter
    // goes up before the choice, so a call is counted in both modes.
    int32_t ComparerArticles(const TypeVilleSelecXi& A, const TypeVilleSelecXi& B) override
    {
        ++NbComparaisons;
        return ParRang ? (A.Rang > B.Rang) - (A.Rang < B.Rang) : 0;
    }
    void GetTexteChampStd(QString& ATexte, uint32_t, const TypeVilleSelecXi& AContenu, int32_t) override
    {
        ATexte = AContenu.Nom;
    }
    // The log keeps the number beside the record handed in, which tells a text line (number 0)
    // from a vanished record (its own number with an empty record). The indentation of 4 is a mark
    // by which a test sees that this override ran.
    bool GetOptionsAffichageCelluleArticle(TListeSelec*, uint32_t ANumero, const TypeVilleSelecXi& AContenu,
                                           int32_t, TypeOptionsAffichageCellule& AOptions) override
    {
        Options.append(QStringLiteral("%1 '%2' %3").arg(ANumero).arg(AContenu.Nom).arg(AContenu.Rang));
        AOptions.Indentation = 4;
        return true;
    }
    // The canvas is never touched, so the tests can pass a null one; the log alone shows which
    // cells got as far as the typed drawing.
    void DessinerCelluleArticle(TListeSelec*, uint32_t ANumero, const TypeVilleSelecXi& AContenu, int32_t,
                                int32_t ALigne, const TypeOptionsAffichageCellule&, TCanvas*, const TRect&) override
    {
        Dessins.append(QStringLiteral("%1 %2 %3").arg(ANumero).arg(ALigne).arg(AContenu.Nom));
    }
    // ANumero is how the caller learns the number of the new record. With SansCreation the base
    // version runs instead, and the tests then expect neither a stored record nor a listed number.
    void CreerArticle(const TypeVilleSelecXi& AContenu, uint32_t& ANumero) override
    {
        if (SansCreation) inherited::CreerArticle(AContenu, ANumero);
        else ANumero = static_cast<TXiVilles*>(FXi)->Creer(AContenu);
    }
    // Writes the whole record back to the table under its number; the cell edit test reads the
    // result from the table, not from the list.
    void ValiderSaisieCellule(uint32_t ANumero, const TypeVilleSelecXi& AContenu, int32_t) override
    {
        static_cast<TXiVilles*>(FXi)->Modifier(ANumero, AContenu);
    }
    // The text leaves the queue before it is examined, so a refusal or an exception uses up its
    // entry and the next call sees the following one. An empty queue counts as a refusal. AContenu
    // is changed only by an accepted text.
    bool SaisirArticle(TListeSelec*, TypeModeEditionSelec, int32_t, int32_t&, TypeVilleSelecXi& AContenu) override
    {
        const QString saisie = Saisies.isEmpty() ? QStringLiteral("-") : Saisies.takeFirst();
        if (saisie == QStringLiteral("!")) throw Exception(QStringLiteral("saisie"));
        if (saisie == QStringLiteral("-")) return false;
        AContenu.Nom = saisie;
        return true;
    }

    bool ParRang = false;
    bool SansCreation = false;
    int32_t NbComparaisons = 0;
    QStringList Saisies;
    QStringList Options;   // "number 'name' rank" of each call
    QStringList Dessins;   // "number line name"
};

using TBanc = TBancSelecXi<TContenuVillesEditable>;

// Copied into a QList so that it compares directly with the expected numbers.
QList<uint32_t> Liste(const TArray<uint32_t>& ANumeros) { return QList<uint32_t>(ANumeros.begin(), ANumeros.end()); }

TEST(ContenuSelecXiType, WithoutIndexTheGivenNumbersAreSortedStablyByRecordThenNumber)
{
    // towns 1 to 7 of ranks 3, 1, 3, 2, 1, 2, 3
    TTableVilles t = NouvelleTable();
    // The cases name the records by the literal numbers 1 to 7, so they rely on the table
    // numbering from 1 in creation order. Changing these ranks means reworking the expected lists
    // of the cases with ParRang.
    const int32_t rangs[] = {3, 1, 3, 2, 1, 2, 3};
    for (const int32_t r : rangs) Ajouter(t.get(), QStringLiteral("v%1").arg(r), r);
    struct Cas
    {
        QList<uint32_t> Donnes;
        bool            ParRang;
        int8_t          Sens;
        QList<uint32_t> Attendus;
    };
    // The numbers 7, 1, 2, 5, 4, 4 have the ranks 3, 3, 1, 1, 2, 2. Ascending, that gives 2, 5,
    // then 4, 4, then 1, 7. Descending is the exact reverse, so equal ranks then run from the
    // higher number to the lower, as 7, 1 shows.
    const Cas cas[] = {
        {{7, 3, 5}, false, 1, {3, 5, 7}},
        {{5, 3, 5}, false, 1, {3, 5, 5}},                      // a number given twice, side by side
        {{6, 99, 2, 0}, false, 1, {2, 6}},                     // numbers without record dropped
        {{7, 1, 2, 5, 4, 4}, true, 1, {2, 5, 4, 4, 1, 7}},     // equal ranks by number
        {{7, 1, 2, 5, 4, 4}, true, -1, {7, 1, 4, 4, 5, 2}},    // a descending cursor reverses
        {{}, true, 1, {}},
    };
    for (const Cas& c : cas) {
        // c refers to the array element itself, so the pointer difference is the index of the
        // case; with a copy it would mean nothing.
        SCOPED_TRACE(testing::Message() << "case " << (&c - cas));
        TBanc b(NewObject<TContenuVillesEditable>(t.get(), nullptr, c.Donnes, QList<uint32_t>{}));
        // Set before attaching, because the ascending cases are read without a further refill.
        b.Contenu->ParRang = c.ParRang;
        ASSERT_TRUE(b.Attacher({}));
        if (c.Sens < 0) {
            b.L().DefinirTri(0, 1, -1, 0);
            b.Sens(-1);
        }
        EXPECT_EQ(Liste(b.Contenu->NumerosLignes()), c.Attendus);
        // There are no text lines here, so the list has exactly one line for each number kept.
        EXPECT_EQ(b.L().NbLignes(), int32_t(c.Attendus.size()));
    }
}

TEST(ContenuSelecXiType, WithAnIndexTheTypedComparisonIsNeverAsked)
{
    TTableVilles t = NouvelleTable();
    TIndexComparaison_* parNom = t->CreerIndex(false, {QStringLiteral("Nom")});
    const uint32_t z = Ajouter(t.get(), QStringLiteral("z"), 1);
    const uint32_t y = Ajouter(t.get(), QStringLiteral("y"), 2);
    // The ranks run against the names on purpose: sorting by rank would give z, y, x, while the
    // index by name gives x, y, z, so the two orders cannot be confused.
    const uint32_t x = Ajouter(t.get(), QStringLiteral("x"), 3);
    TBanc b(NewObject<TContenuVillesEditable>(parNom, QList<uint32_t>{z, y, x}, QList<uint32_t>{}));
    b.Contenu->ParRang = true;
    ASSERT_TRUE(b.Attacher({}));
    // A second fill, so that the count of zero comparisons covers a refresh as well as the
    // attachment.
    ASSERT_TRUE(b.L().Actualiser(true));
    EXPECT_EQ(b.Textes(), (QStringList{"x", "y", "z"}));
    EXPECT_EQ(b.Contenu->NbComparaisons, 0);
}

TEST(ContenuSelecXiType, TextLinesAndVanishedRecordsGetAnAllZeroRecord)
{
    TTableVilles t = NouvelleTable();
    const uint32_t a = Ajouter(t.get(), QStringLiteral("a"), 5);
    const uint32_t b2 = Ajouter(t.get(), QStringLiteral("b"), 6);
    TBanc b(NewObject<TContenuVillesEditable>(t.get(), nullptr, QList<uint32_t>{a, b2}, QList<uint32_t>{}));
    b.Contenu->DefinirLignesTexte({QStringLiteral("(aucune)")}, {}, false);
    ASSERT_TRUE(b.Attacher({}));
    ASSERT_EQ(b.Textes(), (QStringList{"(aucune)", "a", "b"}));

    TypeOptionsAffichageCellule o;
    EXPECT_TRUE(b.Contenu->GetOptionsAffichageCellule(&b.L(), 3, 0, o));
    EXPECT_TRUE(o.FusionLigneEntiere) << "the text spans the whole line";
    EXPECT_EQ(o.Indentation, 4) << "the typed options were asked";
    EXPECT_EQ(b.Contenu->GetTexteCellule(&b.L(), 3, 0), QStringLiteral("(aucune)")) << "whatever the column";
    // Cleared so that the merge flag set for the text line cannot pass for an answer about the
    // record line.
    o = {};
    b.Contenu->GetOptionsAffichageCellule(&b.L(), 0, 1, o);
    EXPECT_FALSE(o.FusionLigneEntiere);
    b.Contenu->DessinerCellule(&b.L(), 0, 1, o, nullptr, {});
    b.Contenu->DessinerCellule(&b.L(), 0, 0, o, nullptr, {});

    // a record deleted after the fill: its line shows nothing of it until the next fill
    ASSERT_TRUE(t->SupprimerArticle(b2));
    EXPECT_EQ(b.Contenu->GetTexteCellule(&b.L(), 0, 2), QString());
    b.Contenu->GetOptionsAffichageCellule(&b.L(), 0, 2, o);
    TypeOptionsAffichageImageCellule io;
    EXPECT_EQ(b.Contenu->GetImageCellule(&b.L(), 0, 2, io), nullptr);
    EXPECT_EQ(b.Contenu->GetCaractereCellule(&b.L(), 0, 2, io).FCodeChar, TypeCodeChar(0));
    b.Contenu->DessinerCellule(&b.L(), 0, 2, o, nullptr, {});
    // One entry for each options call, in order: text line, living record, deleted record. The
    // last keeps its number, but the name and rank come from an empty record.
    EXPECT_EQ(b.Contenu->Options,
              (QStringList{"0 '' 0", QStringLiteral("%1 'a' 5").arg(a), QStringLiteral("%1 '' 0").arg(b2)}));
    EXPECT_EQ(b.Contenu->Dessins, QStringList{QStringLiteral("%1 1 a").arg(a)}) << "only the living record is drawn";
    ASSERT_TRUE(b.L().Actualiser(true));
    EXPECT_EQ(b.Textes(), (QStringList{"(aucune)", "a"}));
}

TEST(ContenuSelecXiType, OnlyRecordLinesAndTheCreationLineAreEditable)
{
    TTableVilles t = NouvelleTable();
    const uint32_t a = Ajouter(t.get(), QStringLiteral("a"));
    for (const bool avecLigneNouveau : {false, true}) {
        SCOPED_TRACE(avecLigneNouveau ? "with the creation line" : "without");
        TBanc b(NewObject<TContenuVillesEditable>(t.get(), nullptr, QList<uint32_t>{a}, QList<uint32_t>{}));
        b.Contenu->DefinirLignesTexte({QStringLiteral("(aucune)")}, {}, false);
        ASSERT_TRUE(b.Attacher(avecLigneNouveau ? TypeOptionsListeSelec{O::cSelecAvecLigneNouveau}
                                                : TypeOptionsListeSelec{}));
        // Line -1 is the creation line; it is read-only when the list was attached without that
        // option.
        EXPECT_EQ(b.Contenu->EstLectureSeule(&b.L(), 0, -1), !avecLigneNouveau);
        EXPECT_TRUE(b.Contenu->EstLectureSeule(&b.L(), 0, 0)) << "a text line";
        EXPECT_FALSE(b.Contenu->EstLectureSeule(&b.L(), 0, 1)) << "a record line";
        EXPECT_EQ(b.Contenu->GetEditeur()->NumeroArticleEnEdition(), 0u);
    }
}

TEST(ContenuSelecXiType, ACellEditGoesThroughTheEditorToTheRecord)
{
    TTableVilles t = NouvelleTable();
    const uint32_t a = Ajouter(t.get(), QStringLiteral("a"));
    TBanc b(NewObject<TContenuVillesEditable>(t.get(), nullptr, QList<uint32_t>{a}, QList<uint32_t>{}));
    ASSERT_TRUE(b.Attacher({}));
    // One entry for each Editer call below: a refusal, an accepted text, an exception.
    b.Contenu->Saisies = {QStringLiteral("-"), QStringLiteral("A"), QStringLiteral("!")};
    int32_t ligne = 0;
    EXPECT_FALSE(b.Contenu->Editer(&b.L(), M::cEditSelecCellule, 0, ligne)) << "a refused input edits nothing";
    EXPECT_TRUE(b.Contenu->Editer(&b.L(), M::cEditSelecCellule, 0, ligne));
    // Read from the table, which proves that the accepted text went through ValiderSaisieCellule
    // and did not stay in the editor.
    EXPECT_EQ(t->GetArticle(a).Nom, QStringLiteral("A"));
    EXPECT_THROW(b.Contenu->Editer(&b.L(), M::cEditSelecCellule, 0, ligne), Exception) << "goes up to the list";
}

TEST(ContenuSelecXiType, ARecordEnteredOnTheCreationLineIsListedAndChosen)
{
    TTableVilles t = NouvelleTable();
    const uint32_t a = Ajouter(t.get(), QStringLiteral("a"));
    const uint32_t c = Ajouter(t.get(), QStringLiteral("c"));
    Ajouter(t.get(), QStringLiteral("b"));   // never listed
    // Both passes share the table, so the bb created by the first is still stored during the
    // second. It stays out of the second list because that content is built from c and a alone.
    for (const bool coches : {false, true}) {
        SCOPED_TRACE(coches ? "check mode" : "selection mode");
        TypeOptionsListeSelec options{O::cSelecAvecLigneNouveau};
        if (coches) options.Inclure(O::cSelecAvecCheck);
        TBanc b(NewObject<TContenuVillesEditable>(t.get(), nullptr, QList<uint32_t>{c, a}, QList<uint32_t>{a}));
        b.L().DefinirColonnesEditables({0}, {0});
        ASSERT_TRUE(b.Attacher(options));
        ASSERT_EQ(b.Textes(), (QStringList{"a", "c"})) << "only the given numbers";
        // Checks c beside a, which is in the initial choice, so that the creation has earlier
        // checks to preserve.
        if (coches) b.L().BasculerCoche(1, 0);
        b.Contenu->Saisies = {QStringLiteral("bb")};
        ASSERT_TRUE(b.L().CreerDepuisLigneNouveau(0, {}, true));
        EXPECT_EQ(b.Contenu->GetTexteCellule(&b.L(), 0, -1), QString()) << "the creation line is blank again";
        // Read after the creation, since the chosen line indexes below refer to the refilled list.
        const QStringList textes = b.Textes();
        EXPECT_EQ(textes, (QStringList{"a", "c", "bb"}));
        // The new number is appended to the given numbers. The records compare equal without
        // ParRang, so bb, with the highest number, is also the last line.
        const uint32_t nouveau = b.Contenu->Numeros().Vue().back();
        EXPECT_EQ(t->GetArticle(nouveau).Nom, QStringLiteral("bb"));
        QStringList choisis;
        for (const int32_t l : b.L().GetLignesChoisies()) choisis.append(textes[l]);
        // In check mode the new record joins the checks already there; in selection mode it
        // replaces the selection, so a is no longer chosen.
        EXPECT_EQ(choisis, coches ? (QStringList{"a", "c", "bb"}) : QStringList{"bb"});
    }
}

TEST(ContenuSelecXiType, ACreationThatCreatesNothingChangesNeitherTheNumbersNorTheList)
{
    TTableVilles t = NouvelleTable();
    const uint32_t a = Ajouter(t.get(), QStringLiteral("a"));
    TBanc b(NewObject<TContenuVillesEditable>(t.get(), nullptr, QList<uint32_t>{a}, QList<uint32_t>{a}));
    b.Contenu->SansCreation = true;
    b.L().DefinirColonnesEditables({0}, {0});
    ASSERT_TRUE(b.Attacher({O::cSelecAvecLigneNouveau}));
    b.Contenu->Saisies = {QStringLiteral("bb")};
    // The input itself is accepted here; it is the creation that yields no record. The numbers,
    // the lines, the selection and the table must all be as before.
    EXPECT_FALSE(b.L().CreerDepuisLigneNouveau(0, {}, true));
    EXPECT_EQ(b.Contenu->Numeros().Count(), 1);
    EXPECT_EQ(b.Textes(), QStringList{"a"});
    EXPECT_EQ(b.L().GetLignesAjoutees(), TypeLignesSelec{0});
    EXPECT_EQ(t->NbArticles(), 1);
    // a cancelled entry creates nothing either
    b.Contenu->SansCreation = false;
    // Creation would work again from here, so the refused input is the one thing that stops it.
    b.Contenu->Saisies = {QStringLiteral("-")};
    EXPECT_FALSE(b.L().CreerDepuisLigneNouveau(0, {}, true));
    EXPECT_EQ(b.Contenu->Numeros().Count(), 1);
    EXPECT_EQ(t->NbArticles(), 1);
}

}   // namespace EssaiContenuSelecXiType
