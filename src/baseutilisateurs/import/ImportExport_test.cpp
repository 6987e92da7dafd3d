/*
 * Runs whole import passes with a scripted source and a small import, then checks the
 * correspondence, the dependency rules, the option cipher and the splitting of delimited text. The
 * source and the import write to one journal, so its call list shows their steps interleaved in
 * real order, while the handler it makes stores the reports. In a pass, the source hands each
 * value through the correspondence to the import's fields; dependencies are checked next, and the
 * import then accepts or refuses the row. Both fixtures hold a reference to the journal, which
 * must outlive them.
 */
#include "baseutilisateurs/import/ChampsImportStandard.h"
#include "baseutilisateurs/import/ChiffreurOptionsFormat.h"
#include "baseutilisateurs/import/ImportExport.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <algorithm>
#include <numeric>

namespace {

// One handler call, flattened into values. The sender and the error are reduced to strings at the
// time of the call, so a report can be read after both are gone.
struct TRapportEssai
{
    TypeCodeValidationImportExport Code;
    QString Emetteur;   // the field's path, or the class of the sender
    int32_t Tuple;
    QStringList Champs;
    QString Message;
};

// Shared by the source and the import of a test. Calls and reports are kept in separate lists, so
// the order between a call and a report is not recorded.
struct TJournalEssai
{
    QStringList Appels;
    std::vector<TRapportEssai> Rapports;

    TypeHandlerImportExport Handler()
    {
        // The handler captures this journal by pointer and must not be used after the journal is
        // destroyed.
        return [this](TypeCodeValidationImportExport ACode, TObject* ASender, const EExceptionImportExport* AErreur,
                      int32_t ATuple, const QStringList& AChamps) {
            // A field is identified by its path, such as "Adresse~Ville", and another sender by
            // its class name. ASender is dereferenced, so each report needs a sender, while the
            // error may be null and then gives an empty message.
            const auto* champ = dynamic_cast<TChampImportExport*>(ASender);
            Rapports.push_back({ACode, champ ? champ->GetPath() : ASender->ClassName(), ATuple, AChamps,
                                AErreur ? AErreur->Message() : QString()});
        };
    }
};

// Rows of named columns; a row "!" raises an import error while it is read, "?" another error.
class TSourceEssai : public TSourceImport
{
    VW_CLASS(TSourceEssai, TSourceImport)
public:
    TSourceEssai(TJournalEssai& AJournal, QStringList AColonnes, std::vector<QStringList> ALignes)
        : inherited(&FOptions), FJournal(AJournal), FLignes(std::move(ALignes))
    {
        FChampSource = AColonnes;
    }
    void InitialiserSource() override
    {
        FJournal.Appels << QStringLiteral("InitialiserSource");
        // Back to before the first row, so the same source could be read again from its start.
        FCourant = -1;
    }
    // Only looks ahead; it is ImporterTuple that advances. Asking several times skips nothing.
    bool ProchainTupleImport() override { return FCourant + 1 < int32_t(FLignes.size()); }
    void ImporterTuple(TCorrespondanceImport* ACorrespondance) override
    {
        // The position moves before anything can throw, so an unreadable row is consumed and the
        // pass goes on with the next one instead of meeting the same row again.
        const QStringList& l = FLignes[size_t(++FCourant)];
        // value(0) gives an empty string for a row without cells, where operator[] would be out of
        // range.
        if (l.value(0) == QStringLiteral("!")) throw EExceptionImportExport(QStringLiteral("illisible"));
        if (l.value(0) == QStringLiteral("?")) throw std::runtime_error("panne");
        // The correspondence drives the loop, not the row: a column it does not list is never
        // notified.
        for (int32_t i = 0; i < ACorrespondance->NbChampsSources(); ++i) {
            const QString colonne = ACorrespondance->GetChampSource(i);
            // The cell is found by the position of the column's name. For a name the source lacks,
            // indexOf gives -1 and value(-1) an empty string; a row shorter than the columns reads
            // as empty too.
            ACorrespondance->NotifierDonneeImport(colonne, &FOptions, l.value(int32_t(FChampSource.indexOf(colonne))));
        }
    }
    void FinaliserSource() override { FJournal.Appels << QStringLiteral("FinaliserSource"); }
    void InitialiserCorrespondance(std::unique_ptr<TCorrespondanceImport>& ACorrespondance) override
    {
        // An existing correspondence is emptied and reused, so pointers to it held elsewhere stay
        // valid.
        if (ACorrespondance) ACorrespondance->Vider();
        else ACorrespondance = std::make_unique<TCorrespondanceImport>(true);
        // Lists each column with no field yet; the association is left to the caller.
        for (const QString& c : FChampSource) ACorrespondance->Associer(c, nullptr);
    }
    void GetEntreeCourante(QStringList& AListe) override { AListe = FLignes[size_t(FCourant + 1)]; }
    // Counted from 1: reading the first row takes FCourant from -1 to 0, and this then gives 1.
    // These are the row numbers expected in the reports.
    int32_t GetNumeroEntreeCourante() const override { return FCourant + 1; }

    TOptionsFormatImportExport FOptions;

private:
    TJournalEssai& FJournal;
    std::vector<QStringList> FLignes;
    int32_t FCourant = -1;
};

// Fields: Nom (mandatory), Age (0..150), Adresse (any-one group: Rue, Ville), Identite (an
// all-mandatory group: Login mandatory, Code). A tuple whose name is "refus" is refused.
class TImportEssai : public TImport
{
    VW_CLASS(TImportEssai, TImport)
public:
    TImportEssai(TJournalEssai& AJournal) : inherited(nullptr, TypeContexteImportExport()), FJournal(AJournal) {}
    void DeclarerChamps() override
    {
        // The pointer is kept because ValiderTuple reads the name straight from the field.
        Nom = new TChampImportString(QStringLiteral("Nom"), true);
        AjouterChamp(Nom);
        AjouterChamp(new TChampImportInteger(QStringLiteral("Age"), false, 0, 150, 0));
        // This call and the one for Identite differ only in their names and in the flags of the
        // sub-fields. With no mandatory sub-field, the required group is met by either one;
        // Identite contains a mandatory Login and asks for that one.
        AjouterChamp(TChampImportExport::CreateComposite<TChampImportExport>(
            QStringLiteral("Adresse"), true,
            {new TChampImportString(QStringLiteral("Rue"), false), new TChampImportString(QStringLiteral("Ville"), false)}));
        AjouterChamp(TChampImportExport::CreateComposite<TChampImportExport>(
            QStringLiteral("Identite"), true,
            {new TChampImportString(QStringLiteral("Login"), true), new TChampImportString(QStringLiteral("Code"), false)}));
    }
    void InitialiserImport(TCorrespondanceImport*) override { FJournal.Appels << QStringLiteral("InitialiserImport"); }
    void FinaliserImport() override { FJournal.Appels << QStringLiteral("FinaliserImport"); }
    void ValiderEtTransfererImport(const TypeHandlerImportExport&, TCorrespondanceImport*) override
    {
        FJournal.Appels << QStringLiteral("ValiderEtTransfererImport");
    }
    bool ValiderTuple(int32_t ANumero, TCorrespondanceImport*, const TypeHandlerImportExport&) override
    {
        // Logged before the decision, so a refused row appears in the journal as well. A row
        // missing from it was rejected earlier.
        FJournal.Appels << QStringLiteral("ValiderTuple %1").arg(ANumero);
        return Nom->Val() != QStringLiteral("refus");
    }

    // Null until DeclarerChamps has run.
    TChampImportString* Nom = nullptr;

private:
    TJournalEssai& FJournal;
};

using TImportPossede = std::unique_ptr<TImportEssai, FreeObjectDeleter>;

// Same order as the cells of the rows in the tests: TSourceEssai finds a cell by the position of
// its column here.
const QStringList Colonnes = {QStringLiteral("nom"), QStringLiteral("age"), QStringLiteral("ville"), QStringLiteral("login")};

// Associates just enough for the correspondence to be accepted: Ville alone stands for the
// address, and the optional Code has no column.
std::unique_ptr<TCorrespondanceImport> CorrespondanceComplete(TImportEssai& AImport)
{
    auto c = std::make_unique<TCorrespondanceImport>(false);
    c->Associer(QStringLiteral("nom"), AImport.GetChampParNomRef(QStringLiteral("Nom")));
    c->Associer(QStringLiteral("age"), AImport.GetChampParNomRef(QStringLiteral("Age")));
    c->Associer(QStringLiteral("ville"), AImport.GetChampParNomRef(QStringLiteral("Ville")));
    c->Associer(QStringLiteral("login"), AImport.GetChampParNomRef(QStringLiteral("Login")));
    return c;
}

} // namespace

// With no row, the transfer step still runs, between the initialisations and the finalisations.
// The import opens before the source and closes after it.
TEST(ImportExport, UneSourceSansTupleFaitToutesLesEtapes)
{
    TJournalEssai j;
    TImportPossede import(NewObject<TImportEssai>(j));
    TSourceEssai source(j, Colonnes, {});
    auto c = CorrespondanceComplete(*import);
    EXPECT_EQ(import->LancerImport(&source, c.get(), j.Handler()), 0);
    EXPECT_EQ(j.Appels, QStringList({"InitialiserImport", "InitialiserSource", "ValiderEtTransfererImport",
                                     "FinaliserSource", "FinaliserImport"}));
    EXPECT_TRUE(j.Rapports.empty());
}

TEST(ImportExport, RejetsDUnePasse)
{
    TJournalEssai j;
    TImportPossede import(NewObject<TImportEssai>(j));
    TSourceEssai source(j, Colonnes,
                        {{"Dupont", "30", "Lyon", "dupont"},
                         {"!"},                                  // unreadable: 21, neither checked nor validated
                         {"Durand", "12a", "Paris", "durand"},   // a field refuses its value: 21
                         {"Martin", "40", "", "martin"},         // the any-one address is empty: 1 then 31
                         {"refus", "1", "Nice", "r"},            // the import refuses it: 32
                         {"Petit", "", "Metz", "petit"}});
    auto c = CorrespondanceComplete(*import);
    // Of six rows, the first and the last are accepted. The last one has an empty age, which is
    // allowed because Age is optional.
    EXPECT_EQ(import->LancerImport(&source, c.get(), j.Handler()), 2);
    // Not the number of rejected rows: four are rejected here and only one is counted.
    EXPECT_EQ(import->NbLignesEnEchec(), 1);
    // Each entry is code, sender and row number. Unreadable rows are reported by the import,
    // refused ones by the source. The dependency report on the address carries 0 instead of a row
    // number, and the 31 that follows it gives the row.
    std::vector<std::tuple<int32_t, QString, int32_t>> attendus = {
        {21, "TImportEssai", 2}, {21, "TImportEssai", 3}, {1, "Adresse", 0}, {31, "TSourceEssai", 4}, {32, "TSourceEssai", 5}};
    // Has to stop the test on a mismatch, since the loop indexes the reports by the expected
    // count.
    ASSERT_EQ(j.Rapports.size(), attendus.size());
    for (size_t i = 0; i < attendus.size(); ++i) {
        EXPECT_EQ(j.Rapports[i].Code, std::get<0>(attendus[i])) << i;
        EXPECT_EQ(j.Rapports[i].Emetteur, std::get<1>(attendus[i])) << i;
        EXPECT_EQ(j.Rapports[i].Tuple, std::get<2>(attendus[i])) << i;
    }
    EXPECT_EQ(j.Rapports[0].Message, QStringLiteral("illisible"));
    // The field's own conversion message reaches the handler unchanged, with the refused text in
    // it.
    EXPECT_EQ(j.Rapports[1].Message, QStringLiteral("La valeur \"12a\" n'est pas un nombre entier valide."));
    EXPECT_FALSE(j.Appels.contains(QStringLiteral("ValiderTuple 2")));
    EXPECT_FALSE(j.Appels.contains(QStringLiteral("ValiderTuple 4")));
    // The rejections before it do not end the pass: row 6 still gets as far as validation.
    EXPECT_TRUE(j.Appels.contains(QStringLiteral("ValiderTuple 6")));
}

// Only import errors are turned into reports. Another exception leaves LancerImport, but both
// finalisations run first. The transfer step is skipped, and the second row, though valid, is
// never validated.
TEST(ImportExport, UneAutreExceptionArreteLaPasseApresLesFinalisations)
{
    TJournalEssai j;
    TImportPossede import(NewObject<TImportEssai>(j));
    TSourceEssai source(j, Colonnes, {{"?"}, {"Dupont", "30", "Lyon", "dupont"}});
    auto c = CorrespondanceComplete(*import);
    EXPECT_THROW(import->LancerImport(&source, c.get(), j.Handler()), std::runtime_error);
    EXPECT_EQ(j.Appels, QStringList({"InitialiserImport", "InitialiserSource", "FinaliserSource", "FinaliserImport"}));
}

TEST(ImportExport, ValidationDeLaCorrespondance)
{
    TJournalEssai j;
    TImportPossede import(NewObject<TImportEssai>(j));
    TCorrespondanceImport c(false);
    // Age is optional, so this leaves the three required items without a column: Nom, the address
    // and the login.
    c.Associer(QStringLiteral("age"), import->GetChampParNomRef(QStringLiteral("Age")));
    // with a handler: every failing field, then 11; the all-mandatory group reports its mandatory
    // sub-field, the any-one group itself
    EXPECT_FALSE(import->ValiderCorrespondance(&c, j.Handler()));
    // Three failing fields plus the closing report. The group Identite does not add one of its
    // own.
    ASSERT_EQ(j.Rapports.size(), 4u);
    EXPECT_EQ(j.Rapports[0].Emetteur, QStringLiteral("Nom"));
    EXPECT_EQ(j.Rapports[1].Emetteur, QStringLiteral("Adresse"));
    EXPECT_EQ(j.Rapports[2].Emetteur, QStringLiteral("Identite~Login"));
    EXPECT_EQ(j.Rapports[3].Code, 11);
    EXPECT_EQ(j.Rapports[3].Emetteur, QStringLiteral("TCorrespondanceImport"));
    // without one: the same answer, nothing reported
    EXPECT_FALSE(import->ValiderCorrespondance(&c, {}));
    // complete: accepted, Rue or Ville suffices for the address
    auto complete = CorrespondanceComplete(*import);
    // The journal still holds the four reports of the first validation.
    j.Rapports.clear();
    EXPECT_TRUE(import->ValiderCorrespondance(complete.get(), j.Handler()));
    EXPECT_TRUE(j.Rapports.empty());
}

TEST(ImportExport, AssociationsEtRecherches)
{
    TJournalEssai j;
    TImportPossede import(NewObject<TImportEssai>(j));
    // Field names are found whatever their case: "nom" gives Nom, and "VILLE" below gives Ville.
    TChampImportExport* nom = import->GetChampParNomRef(QStringLiteral("nom"));
    TChampImportExport* ville = import->GetChampParNomRef(QStringLiteral("VILLE"));   // a sub-field by its own name
    ASSERT_TRUE(nom && ville);
    // A path joins the names from the group down with "~".
    EXPECT_EQ(ville->GetPath(), QStringLiteral("Adresse~Ville"));
    EXPECT_EQ(import->GetChampParPath(QStringLiteral("Adresse~Ville")), ville);
    // Unlike GetChampParNomRef, a path lookup does not search inside the groups.
    EXPECT_EQ(import->GetChampParPath(QStringLiteral("Ville")), nullptr);            // not top level
    EXPECT_EQ(import->GetChampParPath(QStringLiteral("Identite~Ville")), nullptr);   // B under A only
    EXPECT_EQ(import->GetPathChampParNomRef(QStringLiteral("login")), QStringLiteral("Identite~Login"));
    EXPECT_EQ(import->GetNomRefChampParPath(QString()), QString());

    TCorrespondanceImport c(true);
    c.Associer(QStringLiteral("A"), nom);
    c.Associer(QStringLiteral("B"), nom);   // a single-column field moves to the second column
    // Column A loses its field but stays in the list, hence two columns and one association just
    // below.
    EXPECT_EQ(c.GetAssocie(QStringLiteral("a")), nullptr);
    EXPECT_EQ(c.GetAssocie(QStringLiteral("b")), nom);
    EXPECT_EQ(c.NbChampsSources(), 2);
    EXPECT_EQ(c.NbChampsAssocies(), 1);
    // An index outside the list gives an empty name or a null field instead of failing.
    EXPECT_EQ(c.GetChampSource(5), QString());
    EXPECT_EQ(c.GetAssocie(-1), nullptr);
    // a field that allows several columns keeps them all
    TChampImportFamille* familles = nullptr;
    // A local subclass with an empty override, as only the associations matter here and no family
    // has to be created.
    struct TFamillesEssai : TChampImportFamille
    {
        using TChampImportFamille::TChampImportFamille;
        void CreerEtAssocierUneFamille(const QString&, int32_t) override {}
    } f(QStringLiteral("Familles"), false, 10, 10);
    familles = &f;
    c.Associer(QStringLiteral("F1"), familles);
    c.Associer(QStringLiteral("F2"), familles);
    EXPECT_EQ(c.ChampsSourceOf(familles), QStringList({"F1", "F2"}));
    // a field named by an integer is its own column
    TChampImportString numero(QStringLiteral(" 7 "), false);
    // This field was never associated with a column. Its name comes back as it stands, spaces
    // included, although it is recognised as the integer 7.
    EXPECT_EQ(c.ChampSourceOf(&numero), QStringLiteral(" 7 "));
    EXPECT_EQ(c.ChampsSourceOf(&numero), QStringList({" 7 "}));
    EXPECT_EQ(c.ChampSourceOf(nom), QStringLiteral("B"));
}

// Lookups remember where the last one landed: whatever the order of the questions and the
// changes between them, each answer is the column's own field, case ignored.
TEST(ImportExport, RecherchesDansToutOrdre)
{
    // Owns the fields the correspondence points to. It holds pointers, so growth does not move the
    // fields, and it is declared before the correspondence, so it is destroyed after it.
    std::vector<std::unique_ptr<TChampImportString>> champs;
    TCorrespondanceImport c(true);
    // Column and field get the same name, so a lookup that lands on a neighbour is visible from
    // the field's name alone.
    const auto ajouter = [&](int32_t i) {
        champs.push_back(std::make_unique<TChampImportString>(QString::number(i), false));
        c.Associer(QString::number(i), champs.back().get());
    };
    for (int32_t i = 1; i <= 12; ++i) ajouter(i);
    const auto verifier = [&](const std::vector<int32_t>& AOrdre) {
        for (int32_t i : AOrdre) {
            const TChampImportExport* champ = c.GetAssocie(QString::number(i));
            // Inside a lambda, a failed assertion leaves only the lambda; the test itself goes on.
            ASSERT_TRUE(champ) << i;
            EXPECT_EQ(champ->Nom(), QString::number(i));
        }
    };
    std::vector<int32_t> ordre(12);
    std::iota(ordre.begin(), ordre.end(), 1);
    verifier(ordre);
    // The columns are sorted as text: 1, 10, 11, 12, 2 and so on. Each step makes two lookups, by
    // name and by index, which must agree.
    for (int32_t k = 0; k < c.NbChampsSources(); ++k)   // list order ("10" before "2"), twice
        EXPECT_EQ(c.GetAssocie(c.GetChampSource(k)), c.GetAssocie(k));
    std::reverse(ordre.begin(), ordre.end());
    verifier(ordre);
    // "0" sorts before "1" and so enters at the front, moving the other columns up by one. "15"
    // then enters between "12" and "2", moving only those after it.
    ajouter(0);   // shifts every position under the remembered one
    ajouter(15);
    // Jumps between both ends and the new columns, and asks for 0 twice, so the answer cannot
    // depend on the previous question.
    verifier({0, 1, 15, 2, 12, 3, 0});
    // A miss must give null, not the field of the nearest column.
    EXPECT_EQ(c.GetAssocie(QStringLiteral("99")), nullptr);
    TChampImportString nom(QStringLiteral("Nom"), false);
    c.Associer(QStringLiteral("Nom"), &nom);
    EXPECT_EQ(c.GetAssocie(QStringLiteral("NOM")), &nom);
    EXPECT_EQ(c.GetAssocie(QStringLiteral("Nom")), &nom);
}

TEST(ImportExport, ChampsRequisEtManquants)
{
    TJournalEssai j;
    TImportPossede import(NewObject<TImportEssai>(j));
    const auto champ = [&](const char* APath) { return import->GetChampParPath(QString::fromUtf8(APath)); };
    TCorrespondanceImport c(true);
    // Only the optional Code has a column. It does not stand in for Login, which stays required
    // and missing in the same group.
    c.Associer(QStringLiteral("x"), champ("Identite~Code"));
    // requis says whether the field needs a column at all, manquant whether it still lacks one.
    struct Cas { const char* path; bool requis; bool manquant; };
    const Cas cas[] = {
        {"Nom", true, true},
        {"Age", false, false},
        {"Adresse~Rue", true, true},       // a required any-one group not yet concerned
        {"Identite~Login", true, true},
        {"Identite~Code", false, false},   // optional inside an all-mandatory group
    };
    for (const Cas& k : cas) {
        EXPECT_EQ(c.RequiertChamp(champ(k.path)), k.requis) << k.path;
        EXPECT_EQ(c.ChampEstManquant(champ(k.path)), k.manquant) << k.path;
    }
    // Ville meets the any-one group, so Rue is no longer missing although it has no column itself.
    c.Associer(QStringLiteral("y"), champ("Adresse~Ville"));
    EXPECT_FALSE(c.ChampEstManquant(champ("Adresse~Rue"))) << "the group is concerned";
}

TEST(ImportExport, DependancesDansLesGroupes)
{
    TJournalEssai j;
    TImportPossede import(NewObject<TImportEssai>(j));
    TOptionsFormatImportExport options;
    import->InitialiserChamps();
    QString code = QStringLiteral("c1");
    import->GetChampParPath(QStringLiteral("Identite~Code"))->SetFrom(code, &options, true);
    // Code filled, Login empty in the all-mandatory group: 2 with the missing path, then 1
    EXPECT_FALSE(import->GetChampParPath(QStringLiteral("Identite~Code"))->VerificationDependances(j.Handler(), 4));
    // One report names the missing partner, the other states the failure for the row. Only the
    // first lists paths in Champs.
    ASSERT_EQ(j.Rapports.size(), 2u);
    EXPECT_EQ(j.Rapports[0].Code, 2);
    EXPECT_EQ(j.Rapports[0].Champs, QStringList({"Identite~Login"}));
    EXPECT_EQ(j.Rapports[1].Code, 1);
    // The row number given to the call comes back in the report.
    EXPECT_EQ(j.Rapports[1].Tuple, 4);
    // Rue empty while Ville is empty too in the mandatory any-one group: 3
    j.Rapports.clear();
    EXPECT_FALSE(import->GetChampParPath(QStringLiteral("Adresse~Rue"))->VerificationDependances(j.Handler(), 5));
    // Only the first report is checked here; how many follow is left open.
    ASSERT_FALSE(j.Rapports.empty());
    EXPECT_EQ(j.Rapports[0].Code, 3);
    QString ville = QStringLiteral("Lyon");
    import->GetChampParPath(QStringLiteral("Adresse~Ville"))->SetFrom(ville, &options, true);
    j.Rapports.clear();
    // Rue is still empty: filling its sibling is enough to make it acceptable.
    EXPECT_TRUE(import->GetChampParPath(QStringLiteral("Adresse~Rue"))->VerificationDependances(j.Handler(), 5));
    EXPECT_TRUE(j.Rapports.empty());
}

TEST(ImportExport, CorrespondanceSauveeEtRelue)
{
    TJournalEssai j;
    TImportPossede import(NewObject<TImportEssai>(j));
    TCorrespondanceImport c(true);
    // column names as a spreadsheet's header gives them, dots and percent signs included
    const QStringList colonnes = {"Nom.complet", "Age", "a.b.c", "100%", "%2E", "Ville"};
    // Matched to the column names by index. The empty entry leaves the column Ville without a
    // field, and it must come back listed but unassociated.
    const QStringList champs = {"Nom", "Age", "Login", "Code", "Rue", ""};
    for (qsizetype i = 0; i < colonnes.size(); ++i)
        c.Associer(colonnes[i], champs[i].isEmpty() ? nullptr : import->GetChampParNomRef(champs[i]));
    TProprietes p;
    // A dot nests a key in the tree, so "a.b.c" saved as it stands would become three levels.
    // "%2E" is the percent encoding of a dot, and must come back as those three characters, not as
    // ".".
    c.Sauvegarder(p);
    p.Ajouter(QStringLiteral("Fichier.Nom"), QStringLiteral("/tmp/x.txt"));   // a nested set: skipped
    TCorrespondanceImport relue(true);
    import->ChargerCorrespondance(&relue, p);
    // The count also shows that the nested set added no column of its own.
    EXPECT_EQ(relue.NbChampsSources(), colonnes.size());
    for (qsizetype i = 0; i < colonnes.size(); ++i) {
        const TChampImportExport* f = relue.GetAssocie(colonnes[i]);
        EXPECT_EQ(f ? f->Nom() : QString(), champs[i]) << colonnes[i].toStdString();
    }
    EXPECT_EQ(relue.GetAssocie(QStringLiteral("Fichier")), nullptr);
}

TEST(ImportExport, ChiffreurDesOptions)
{
    QTemporaryDir dossier;
    const QString cle = dossier.filePath(QStringLiteral("cle"));
    // The key file does not exist yet; the path lies in a temporary directory that is removed with
    // the test.
    RefPtr<IChiffreur> c(NewObject<TChiffreurOptionsFormat>(cle));
    const QByteArray clair("mot de passe");
    // The same text is encrypted twice with one key, so equal results would mean that nothing
    // random goes in.
    const QByteArray a = c->Chiffrer(clair), b = c->Chiffrer(clair);
    EXPECT_NE(a, b) << "a random IV per value";
    EXPECT_EQ(c->Dechiffrer(a), clair);
    // the key file: the owner's only
    EXPECT_EQ(QFile(cle).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // another instance of the same user reads it; another user's key does not
    RefPtr<IChiffreur> meme(NewObject<TChiffreurOptionsFormat>(cle));
    EXPECT_EQ(meme->Dechiffrer(b), clair);
    // A different path in the same directory plays the part of another user's key.
    RefPtr<IChiffreur> autre(NewObject<TChiffreurOptionsFormat>(dossier.filePath(QStringLiteral("autre"))));
    QByteArray sortie;
    // A false return is not demanded. What is excluded is a success that also gives the original
    // text.
    EXPECT_FALSE(autre->TryDechiffrer(a, sortie) && sortie == clair);
    // older files still read; their form is never written again
    const QByteArray ancien = TChiffreurOptionsFormat::ChiffrerAncienFormat(clair);
    EXPECT_EQ(ancien.size() % 16, 0);
    EXPECT_EQ(c->Dechiffrer(ancien), clair);
    // The two forms differ in length: the older one is a multiple of 16 and the current one is
    // not, while one instance reads both.
    EXPECT_NE(a.size() % 16, 0);
    // a damaged key file is set aside, not overwritten
    QFile f(cle);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Opening with WriteOnly has emptied the file, so these five bytes are all that is left of the
    // key.
    f.write("court");
    // Closed before the next instance is used, so that the bytes are on disk and not in a buffer.
    f.close();
    RefPtr<IChiffreur> neuf(NewObject<TChiffreurOptionsFormat>(cle));
    // The damaged file is dealt with by the time this returns, and its content is then found next
    // to the key under the added suffix.
    neuf->Chiffrer(clair);
    QFile aCote(cle + QStringLiteral(".illisible"));
    ASSERT_TRUE(aCote.open(QIODevice::ReadOnly));
    EXPECT_EQ(aCote.readAll(), QByteArray("court"));
}

TEST(ImportExport, TexteDelimite)
{
    struct Cas { const char* texte; QStringList attendu; };
    // Empty text gives no value at all, but a separator at the end gives a last empty one. A quote
    // opens a quoted value only at its start; inside, a doubled quote stands for one, and text
    // after the closing quote is appended, so "ab"cd reads as abcd. An unclosed quote runs to the
    // end of the text, separators included.
    const Cas cas[] = {
        {"", {}},
        {"a", {"a"}},
        {"a;b", {"a", "b"}},
        {"a;", {"a", ""}},
        {";", {"", ""}},
        {"a;;b", {"a", "", "b"}},
        {" a ; b ", {" a ", " b "}},
        {"\"a;b\";c", {"a;b", "c"}},
        {"\"a\"\"b\"", {"a\"b"}},
        {"\"\"", {""}},
        {"\"ab\"cd;e", {"abcd", "e"}},
        {"\"non fermé;x", {"non fermé;x"}},
        {"a\"b;c", {"a\"b", "c"}},
    };
    for (const Cas& k : cas) {
        QStringList v;
        DecouperTexteDelimite(QString::fromUtf8(k.texte), u';', v);
        EXPECT_EQ(v, k.attendu) << k.texte;
    }
    // The values of a line share their storage: each must outlive the text, the list and its
    // siblings, end where it ends for C callers, and change alone when written to.
    QString premier, dernier;
    {
        QStringList v;
        // The first value needs its doubled quote reduced, so it cannot be a plain slice of the
        // source text.
        QString texte = QStringLiteral("\"x\"\"y\";milieu;fin");
        DecouperTexteDelimite(texte, u';', v);
        // Overwrites the source text, which would show in the values if they still pointed into
        // it.
        texte.fill(u'#');
        ASSERT_EQ(v.size(), 3);
        premier = v[0];
        dernier = v[2];
        // Growing the middle value must not run over "fin", which comes from the same line.
        v[1].append(QStringLiteral("-étendu"));
        EXPECT_EQ(v[1], QStringLiteral("milieu-étendu"));
        EXPECT_EQ(v[2], QStringLiteral("fin"));
        // The list is reused for another line while premier and dernier still hold values of the
        // previous one.
        DecouperTexteDelimite(QStringLiteral("autre;ligne"), u';', v);
    }
    EXPECT_EQ(premier, QStringLiteral("x\"y"));
    // Measures up to the terminating zero, which must come right after the three characters x,
    // quote and y, not at the end of the shared storage.
    EXPECT_EQ(std::char_traits<char16_t>::length(reinterpret_cast<const char16_t*>(premier.utf16())), 3u);
    premier.append(QStringLiteral("zzzzzzzz"));   // alone on the storage now: written in place
    EXPECT_EQ(premier, QStringLiteral("x\"yzzzzzzzz"));
    EXPECT_EQ(dernier, QStringLiteral("fin"));
    // Growth at the front is the other direction in which a write could touch a neighbour.
    dernier.prepend(u'>');
    EXPECT_EQ(dernier, QStringLiteral(">fin"));
    EXPECT_TRUE(premier.isDetached() || dernier.isDetached());
    // A block kept between lines is reused only once no value of the last line holds it.
    QString bloc;
    QStringList v;
    DecouperTexteDelimite(u"gardé;court", u';', v, bloc);
    // This copy still holds the block, so the next call may not write over it.
    const QString garde = v[0];
    DecouperTexteDelimite(u"écrasé;xx", u';', v, bloc);
    EXPECT_EQ(garde, QStringLiteral("gardé"));
    EXPECT_EQ(v, QStringList({"écrasé", "xx"}));
    // Lets go of the list's values. The next line is longer than the earlier ones, so a kept block
    // has to be able to grow.
    v.clear();
    DecouperTexteDelimite(u"\"a\"\"b\";;une valeur plus longue que le bloc", u';', v, bloc);
    EXPECT_EQ(v, QStringList({"a\"b", "", "une valeur plus longue que le bloc"}));
    DecouperTexteDelimite(u"c", u';', v, bloc);
    EXPECT_EQ(v, QStringList({"c"}));
    // Only values containing the separator or a quote are quoted, with inner quotes doubled; a
    // plain value is written as it is.
    EXPECT_EQ(JoindreTexteDelimite({"a;b", "c\"d", "e"}, u';'), QStringLiteral("\"a;b\";\"c\"\"d\";e"));
}

// Long values are split by wide steps: separators and quotes at every place of a step, values
// ending at the very end of the text, a reused block, all as a value-by-value reading gives.
TEST(ImportExport, TexteDelimiteValeursLongues)
{
    // the reference: the rule above read one character at a time
    const auto attendu = [](const QString& ATexte) {
        QStringList r;
        if (ATexte.isEmpty()) return r;
        qsizetype i = 0;
        const qsizetype n = ATexte.size();
        for (;;) {
            QString v;
            // Looked at only at the start of a value; a quote met later falls to the plain loop
            // below and is kept as a character.
            if (i < n && ATexte[i] == u'"') {
                ++i;
                while (i < n) {
                    if (ATexte[i] != u'"') v += ATexte[i++];
                    else if (i + 1 < n && ATexte[i + 1] == u'"') { v += u'"'; i += 2; }
                    else { ++i; break; }
                }
            }
            while (i < n && ATexte[i] != u';') v += ATexte[i++];
            r.append(v);
            // The text ended without a separator, so the value just added was the last.
            if (i >= n) return r;
            // A separator as the very last character still announces a value: "a;" gives "a" and
            // then an empty one.
            if (++i == n) { r.append(QString()); return r; }
        }
    };
    QString bloc;
    QStringList v;
    // Growing the word by one character at a time moves each separator and quote through
    // successive positions. Length 0 also covers empty values.
    for (int longueur = 0; longueur < 26; ++longueur) {
        const QString mot = QString::fromUtf8("Élève-0123456789-abcdefghijklmnop").left(longueur);
        // Five shapes: plain values; a quoted one holding a separator and a doubled quote; text
        // after a closing quote with a separator at the end; a quote in mid-value followed by an
        // unclosed one; and leading empty values.
        const QStringList lignes = {
            mot + u';' + mot + u';' + mot,
            u'"' + mot + QStringLiteral(";\"\"") + mot + QStringLiteral("\";") + mot,
            u'"' + mot + u'"' + mot + u';',
            mot + u'"' + mot + u';' + u'"' + mot,
            QStringLiteral(";;") + mot,
        };
        for (const QString& ligne : lignes) {
            // The list and the block are carried over from line to line, so each split also runs
            // over the remains of a different one.
            DecouperTexteDelimite(ligne, u';', v, bloc);
            EXPECT_EQ(v, attendu(ligne)) << ligne.toStdString();
        }
    }
    // The list's own values are pointed at the next line in place, never a value kept elsewhere:
    // a copy of the list, or one value of it, keeps what it held.
    DecouperTexteDelimite(u"un;deux;trois;quatre", u';', v, bloc);
    // Shares the list's data until one of them changes, so the next split has to leave this copy
    // alone.
    const QStringList copie = v;
    // Fewer values than before: the list must shrink from four to two.
    DecouperTexteDelimite(u"cinq;six", u';', v, bloc);
    EXPECT_EQ(copie, QStringList({"un", "deux", "trois", "quatre"}));
    EXPECT_EQ(v, QStringList({"cinq", "six"}));
    const QString garde = v[1];
    // More values than before, with an empty one written both bare and as a pair of quotes; the
    // two read the same.
    DecouperTexteDelimite(u"sept;;\"\";huit;neuf", u';', v, bloc);
    EXPECT_EQ(garde, QStringLiteral("six"));
    EXPECT_EQ(v, QStringList({"sept", "", "", "huit", "neuf"}));
    DecouperTexteDelimite(u"dix", u';', v, bloc);
    EXPECT_EQ(v, QStringList({"dix"}));
    // A short value after longer lines: the terminator must follow its third character, with
    // nothing of the earlier text showing behind it.
    EXPECT_EQ(std::char_traits<char16_t>::length(reinterpret_cast<const char16_t*>(v[0].utf16())), 3u);
    // Empty text must clear the list, not leave the values of the previous line in it.
    DecouperTexteDelimite(u"", u';', v, bloc);
    EXPECT_TRUE(v.isEmpty());
}
