/*
 * Runs dry-run imports of small in-memory texts and checks the grid they leave, one row per source
 * line and one cell per column, with cell 0 standing for the line as a whole. The fixture joins a
 * table view, a simulation view, a column-to-field mapping and a byte stream; a test builds it,
 * calls Simuler, then reads rows back by position. A stub import and a stub source provoke
 * refusals and read errors on demand. Other tests feed the error handler directly, or use the
 * views without a run to check options, file filters and encrypted properties.
 */
#include "baseutilisateurs/import/ChampsImportStandard.h"
#include "baseutilisateurs/import/ViewImportSimulation.h"
#include "core/Stream.h"
#include <gtest/gtest.h>

namespace {

using S = TypeSolutionErreurImportation;

// Nom (at most 10 characters) and Age, both optional unless a test says otherwise; Prenom.
class TImportSimuEssai : public TImport
{
    VW_CLASS(TImportSimuEssai, TImport)
public:
    using inherited::inherited;
    // Nom and Age are also kept as members because ValiderTuple and the tests need them later. The
    // 10 given to Nom is the maximum length that ProblemesDesValeurs exceeds; Prenom gets no such
    // limit.
    void DeclarerChamps() override
    {
        Nom = new TChampImportString(QStringLiteral("Nom"), false, 10);
        AjouterChamp(Nom);
        AjouterChamp(new TChampImportString(QStringLiteral("Prenom"), false));
        Age = new TChampImportInteger(QStringLiteral("Age"), false);
        AjouterChamp(Age);
    }
    // Counts calls instead of storing anything, so a test can prove that a dry run stops short of
    // the transfer: LignesEnTete expects the counter to be still 0 after Simuler.
    void ValiderEtTransfererImport(const TypeHandlerImportExport&, TCorrespondanceImport*) override { ++Transferts; }
    void InitialiserImport(TCorrespondanceImport*) override {}
    // A line whose Nom is "refus" is rejected as a whole, after its values have been read. This is
    // how a test gets an error that belongs to the line and not to one column. DeclarerChamps must
    // have run first, since Nom is dereferenced without a check.
    bool ValiderTuple(int32_t, TCorrespondanceImport*, const TypeHandlerImportExport&) override
    {
        if (Nom->Val() == QStringLiteral("refus"))
            throw EExceptionImportStatut(S::SEI_PasDeSolution, Nom->Val(), QStringLiteral("Ligne refusée"));
        return true;
    }
    TChampImportString* Nom = nullptr;
    TChampImportInteger* Age = nullptr;
    int32_t Transferts = 0;
};

// Three columns ("1" Nom, "2" Prenom, "3" Age) over a text of header lines then data lines.
struct TSimulationEssai
{
    std::unique_ptr<TViewImportExportTable, FreeObjectDeleter> VueTable;
    std::unique_ptr<TViewImportSimulation, FreeObjectDeleter> Vue;
    std::unique_ptr<TCorrespondanceImport> Correspondance;
    std::unique_ptr<TBytesStream> Flux;

    // The lines become UTF-8 with a byte order mark, separated by CRLF and with no line break
    // after the last one. ALignesEntete gives both the number of header lines and the header flag,
    // so 0 means that the first line is already data.
    TSimulationEssai(const QStringList& ALignes, int32_t ALignesEntete, bool AToutVoir = false)
        : VueTable(NewObject<TViewImportExportTable>(
              nullptr, QStringLiteral("Users"), QStringLiteral("Utilisateurs"), &CreerImportExport<TImportSimuEssai>,
              TListeViewImportExportChamps{{QStringLiteral("Nom"), QStringLiteral("Nom"), 20},
                                           {QStringLiteral("Prenom"), QStringLiteral("Prénom"), 20},
                                           {QStringLiteral("Age"), QStringLiteral("Âge"), 3}},
              std::vector<TypeViewImportExportChampCategorie>(), TypeContexteImportExport(), TImportExport::TypeServices())),
          Vue(NewObject<TViewImportSimulation>(TypeSourceImport::tsiTexteAvecSeparateur)),
          Flux(std::make_unique<TBytesStream>("\xEF\xBB\xBF" + ALignes.join(QStringLiteral("\r\n")).toUtf8()))
    {
        TProprietes general;
        general.Affecter(QStringLiteral("LIGNESENTETE"), ALignesEntete);
        general.Affecter(QStringLiteral("AVECENTETE"), ALignesEntete > 0);
        general.Affecter(QStringLiteral("TOUTVOIR"), AToutVoir);
        // The separator is stored as a character code, not as text. It has to be given:
        // LireOptions falls back to a tab when the property is absent, and the ";" lines would
        // then not split into three columns.
        general.Affecter(QStringLiteral("SEPARATEUR"), int32_t(';'));
        Vue->LireOptions(general);
        // The stream must be set before InitSourceImport, because without one Source() stays null
        // and the call on it below would dereference a null pointer.
        Vue->SetFichier(Flux.get(), QStringLiteral("essai.txt"));
        Vue->SetViewTable(VueTable.get());
        Vue->InitSourceImport(true);
        // Creates the mapping through the reference to the unique_ptr. Associer dereferences
        // Correspondance, so the three associations can only follow this call.
        Vue->ViewSource()->Source()->InitialiserCorrespondance(Correspondance);
        Associer(QStringLiteral("1"), QStringLiteral("Nom"));
        Associer(QStringLiteral("2"), QStringLiteral("Prenom"));
        Associer(QStringLiteral("3"), QStringLiteral("Age"));
    }
    // The cast holds because the table view was built with CreerImportExport<TImportSimuEssai> as
    // its factory.
    TImportSimuEssai* Import() const { return static_cast<TImportSimuEssai*>(VueTable->Table()); }
    // An empty AChamp passes a null field, which detaches the column;
    // ChampsObligatoiresSansColonne uses this to leave a mandatory field without a source.
    void Associer(const QString& AColonne, const QString& AChamp)
    {
        Correspondance->Associer(AColonne, AChamp.isEmpty() ? nullptr : Import()->GetChampParNomRef(AChamp));
    }
    int32_t Simuler() { return Vue->Simuler(Import(), Correspondance.get()); }
    // EXPECT_NE records a failure but does not stop the test, so a missing row falls back to a
    // static empty one. The returned reference stays valid, and the checks that follow fail
    // normally instead of crashing.
    const TInfosVisualisationLigne& Ligne(int32_t APosition) const
    {
        const TInfosVisualisationLigne* l = Vue->Ligne(APosition);
        EXPECT_NE(l, nullptr) << APosition;
        static const TInfosVisualisationLigne vide(1);
        return l ? *l : vide;
    }
};

// Data lines are numbered from 1 whatever the number of headers. For i = 1 the line is
// "Nom1;Prénom 1;21": arg(i) fills both %1 places, then 20 + i fills %2. The names stay well under
// the 10 characters allowed for Nom.
QStringList Fichier(int32_t AEntetes, int32_t ADonnees)
{
    QStringList r;
    for (int32_t i = 0; i < AEntetes; ++i) r << QStringLiteral("Nom;Prénom;Âge");
    for (int32_t i = 1; i <= ADonnees; ++i) r << QStringLiteral("Nom%1;Prénom %1;%2").arg(i).arg(20 + i);
    return r;
}

// A source whose lines are given, one of which cannot be read.
class TSourceIlisibleEssai : public TSourceImport
{
    VW_CLASS(TSourceIlisibleEssai, TSourceImport)
public:
    // AIlisible counts lines from 1, so 3 makes the third entry of ALignes fail.
    TSourceIlisibleEssai(const QStringList& ALignes, int32_t AIlisible)
        : inherited(nullptr), FLignes(ALignes), FIlisible(AIlisible)
    {
        // These names must match the columns associated by TSimulationEssai, since the mapping
        // made there is reused with this source.
        FChampSource = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
    }
    void InitialiserSource() override { FCourante = 0; }
    // Tests for a further line without moving to it; ImporterTuple is what advances.
    bool ProchainTupleImport() override { return FCourante < FLignes.size(); }
    void ImporterTuple(TCorrespondanceImport* ACorrespondance) override
    {
        // The position moves on before the possible throw, so a failing line is consumed and the
        // next call reads the one after it. With AIlisible = 3, index 2 is read, FCourante becomes
        // 3 and the exception leaves before any value is notified. Advancing after the throw would
        // offer the same line again and again.
        const QStringList valeurs = FLignes[FCourante++].split(u';');
        if (FCourante == FIlisible) throw EExceptionImportExport(QStringLiteral("illisible"));
        // value(i) gives an empty string past the end, so a line with too few separators yields
        // empty cells instead of an out-of-range access.
        for (int32_t i = 0; i < ACorrespondance->NbChampsSources(); ++i)
            ACorrespondance->NotifierDonneeImport(ACorrespondance->GetChampSource(i), FOptionsFormat, valeurs.value(i));
    }
    // Leaves the caller's mapping untouched.
    void InitialiserCorrespondance(std::unique_ptr<TCorrespondanceImport>&) override {}
    void GetEntreeCourante(QStringList& AListe) override { AListe.clear(); }
    int32_t GetNumeroEntreeCourante() const override { return int32_t(FCourante); }

private:
    QStringList FLignes;
    int32_t FIlisible;
    qsizetype FCourante = 0;
};

} // namespace

// The row keeps its values in one text: a value set again, shorter or longer, and values set out of
// order must leave every other cell as it was.
TEST(InfosVisualisationLigne, ValeursEtMessagesDesCellules)
{
    using S = TypeSolutionErreurImportation;
    // Four cells, so the valid positions are 0 to 3; position 4 is the first one outside.
    TInfosVisualisationLigne l(4);
    // The last cell is filled first, so the later writes to cells 1 and 2 change the text in front
    // of "Dupont". Cell 1 shrinks from 6 to 3 characters and cell 2 grows from 0 to 10; a wrong
    // shift would show up in cell 3.
    l.SetInfosAt(3, {QStringLiteral("Dupont"), S::SEI_OK, QString()});
    l.SetInfosAt(1, {QStringLiteral("Élodie"), S::SEI_Conseil, QStringLiteral("vérifier")});
    l.SetInfosAt(2, {QString(), S::SEI_OK, QString()});
    l.SetInfosAt(1, {QStringLiteral("Léa"), S::SEI_OK, QString()});                   // shorter
    l.SetInfosAt(2, {QStringLiteral("0612345678"), S::SEI_AIgnorer, QStringLiteral("x")});   // longer
    l.SetInfosAt(4, {QStringLiteral("hors"), S::SEI_OK, QStringLiteral("hors")});      // outside: ignored
    // Changes the solution and the message only; the value of cell 0 is still expected to be
    // empty.
    l.UpdateInfosAt(0, S::SEI_NonTraite, QStringLiteral("Première ligne ignorée"));
    // Positions 4 and -1 check that reading outside the row gives an empty value, SEI_OK and no
    // message.
    const struct { int32_t Position; const char* Valeur; S Solution; const char* Message; } attendus[] = {
        {0, "", S::SEI_NonTraite, "Première ligne ignorée"},
        {1, "Léa", S::SEI_OK, ""},
        {2, "0612345678", S::SEI_AIgnorer, "x"},
        {3, "Dupont", S::SEI_OK, ""},
        {4, "", S::SEI_OK, ""},
        {-1, "", S::SEI_OK, ""},
    };
    for (const auto& a : attendus) {
        EXPECT_EQ(l.GetValeurAt(a.Position), QString::fromUtf8(a.Valeur)) << a.Position;
        EXPECT_EQ(l.GetSolutionAt(a.Position), a.Solution) << a.Position;
        EXPECT_EQ(l.GetMessageAt(a.Position), QString::fromUtf8(a.Message)) << a.Position;
    }
    // Clearing one message must not disturb the others: cell 0 keeps its own.
    l.UpdateInfosAt(2, S::SEI_OK, QString());
    EXPECT_TRUE(l.GetMessageAt(2).isEmpty());
    EXPECT_EQ(l.GetMessageAt(0), QStringLiteral("Première ligne ignorée"));
}

TEST(ImportSimulation, LignesEnTete)
{
    struct Cas
    {
        int32_t entetes;
        bool toutVoir;
        int32_t lignes;
        const char* message;
    };
    // There are 20 data lines in each case. One header plus 10 data lines makes 11 rows; with two
    // headers the total is still 11, so 9 data lines remain, Nom1 at row 2 to Nom9 at row 10. With
    // toutVoir the limit goes and 1 + 20 gives 21.
    const Cas cas[] = {
        {1, false, 11, "Première ligne ignorée"},
        {2, false, 11, "2 premières lignes ignorées"},   // the source delivers 11 lines in all
        {1, true, 21, "Première ligne ignorée"},
    };
    for (const Cas& c : cas) {
        TSimulationEssai s(Fichier(c.entetes, 20), c.entetes, c.toutVoir);
        s.Simuler();
        ASSERT_EQ(s.Vue->GetNbLignes(), c.lignes) << c.entetes;
        for (int32_t r = 0; r < c.entetes; ++r) {
            EXPECT_EQ(s.Ligne(r).GetSolutionAt(0), S::SEI_NonTraite) << r;
            EXPECT_EQ(s.Ligne(r).GetMessageAt(0), QString::fromUtf8(c.message)) << r;
            // a header row is not tried on the fields: its "Âge" is no error
            EXPECT_EQ(s.Ligne(r).GetSolutionAt(3), S::SEI_OK) << r;
        }
        for (int32_t r = c.entetes; r < c.lignes; ++r) {
            EXPECT_EQ(s.Ligne(r).GetSolutionAt(0), S::SEI_OK) << r;
            EXPECT_EQ(s.Ligne(r).GetValeurAt(1), QStringLiteral("Nom%1").arg(r - c.entetes + 1)) << r;
        }
        // The run must leave no trace on the import: nothing transferred, and the simulation flag
        // lowered again once Simuler has returned.
        EXPECT_EQ(s.Import()->Transferts, 0);
        EXPECT_FALSE(s.Import()->EnSimulation());
    }
}

TEST(ImportSimulation, ChampsObligatoiresSansColonne)
{
    struct Cas
    {
        const char* nom;
        QStringList obligatoires;
        const char* message;
    };
    // Two missing fields switch the message to the plural, and it quotes the displayed title
    // "Âge", not the reference name "Age".
    const Cas cas[] = {
        {"un", {QStringLiteral("Nom")}, "Le champ obligatoire \"Nom\" n'est pas spécifié"},
        {"deux", {QStringLiteral("Nom"), QStringLiteral("Age")}, "Les champs obligatoires \"Nom\", \"Âge\" ne sont pas spécifiés"},
    };
    for (const Cas& c : cas) {
        TSimulationEssai s(Fichier(1, 5), 1);
        for (const QString& o : c.obligatoires) {
            s.Import()->GetChampParNomRef(o)->SetEstObligatoire(true);
            // Making the field mandatory is not enough, as the fixture has already given it a
            // column; that link must be removed as well.
            s.Associer(o == QStringLiteral("Nom") ? QStringLiteral("1") : QStringLiteral("3"), QString());
        }
        s.Simuler();
        ASSERT_EQ(s.Vue->GetNbLignes(), 6) << c.nom;
        // The header row keeps its own status; the missing field marks the five data rows.
        EXPECT_EQ(s.Ligne(0).GetSolutionAt(0), S::SEI_NonTraite) << c.nom;
        for (int32_t r = 1; r < 6; ++r) {
            EXPECT_EQ(s.Ligne(r).GetSolutionAt(0), S::SEI_ImportImpossible) << c.nom << r;
            EXPECT_EQ(s.Ligne(r).GetMessageAt(0), QString::fromUtf8(c.message)) << c.nom << r;
        }
        // the whole line's problem hides the cell's
        QString valeur, message;
        S solution;
        // GetInfosChamp counts rows from 1 here, unlike Ligne: its row 2 is Ligne(1), the first
        // data line, hence "Prénom 1". The value is still the cell's own, while the solution comes
        // from the line.
        s.Vue->GetInfosChamp(QStringLiteral("2"), 2, valeur, solution, message);
        EXPECT_EQ(solution, S::SEI_ImportImpossible) << c.nom;
        EXPECT_EQ(valeur, QStringLiteral("Prénom 1")) << c.nom;
    }
}

TEST(ImportSimulation, ProblemesDesValeurs)
{
    // Entry 0 is the header, so lignes[n] ends up in Ligne(n). Entry 4 is left as generated, to
    // show that a good line after three bad ones is unaffected.
    QStringList lignes = Fichier(1, 4);
    lignes[1] = QStringLiteral("Untrèslongnom;Jean;30");   // 13 characters for 10
    lignes[2] = QStringLiteral("Marc;Paul;trente");
    lignes[3] = QStringLiteral("refus;Luc;40");
    TSimulationEssai s(lignes, 1);
    // The result includes the header row: 1 + 4 = 5.
    EXPECT_EQ(s.Simuler(), 5);

    // A problem with one value stays in its column's cell, and the line's cell remains SEI_OK.
    EXPECT_EQ(s.Ligne(1).GetSolutionAt(0), S::SEI_OK);
    EXPECT_EQ(s.Ligne(1).GetSolutionAt(1), S::SEI_Modification);
    EXPECT_EQ(s.Ligne(1).GetMessageAt(1),
              QStringLiteral("La valeur \"Untrèslongnom\" est trop longue (13 caractères pour 10 caractères maximum)"));

    EXPECT_EQ(s.Ligne(2).GetSolutionAt(3), S::SEI_ValeurDefaut);
    EXPECT_EQ(s.Ligne(2).GetMessageAt(3), QStringLiteral("La valeur \"trente\" n'est pas un nombre entier valide."));

    // the import refused the line: the line's cell, with its message
    EXPECT_EQ(s.Ligne(3).GetSolutionAt(0), S::SEI_PasDeSolution);
    EXPECT_EQ(s.Ligne(3).GetMessageAt(0), QStringLiteral("Ligne refusée"));
    EXPECT_EQ(s.Ligne(4).GetSolutionAt(0), S::SEI_OK);

    // a dry run again starts from an empty grid
    s.Vue->InitSourceImport(true);
    s.Simuler();
    // Rows added to those of the first run would give 10.
    EXPECT_EQ(s.Vue->GetNbLignes(), 5);
}

TEST(ImportSimulation, LigneIllisible)
{
    TSimulationEssai s(Fichier(0, 1), 0);
    s.Vue->ViewSource()->SetAvecEntete(false);
    // Replaces the text source made by the fixture but keeps its mapping, so columns "1" to "3"
    // still lead to the same fields.
    s.Vue->ViewSource()->SetSource(std::make_unique<TSourceIlisibleEssai>(
        QStringList{QStringLiteral("a;b;1"), QStringLiteral("c;d;2"), QStringLiteral("e;f;3"), QStringLiteral("g;h;4")}, 3));
    s.Simuler();
    // The unreadable line takes up a row of its own, which keeps later rows aligned with their
    // source lines: "g" is at row 3. Its text "illisible" is not carried into the grid, where the
    // message is empty.
    ASSERT_EQ(s.Vue->GetNbLignes(), 4);
    EXPECT_EQ(s.Ligne(1).GetSolutionAt(0), S::SEI_OK);
    EXPECT_EQ(s.Ligne(2).GetSolutionAt(0), S::SEI_PasDeSolution);
    EXPECT_EQ(s.Ligne(2).GetMessageAt(0), QString());
    EXPECT_EQ(s.Ligne(3).GetSolutionAt(0), S::SEI_OK);
    EXPECT_EQ(s.Ligne(3).GetValeurAt(1), QStringLiteral("g"));
}

TEST(ImportSimulation, CodesDuGestionnaire)
{
    TSimulationEssai s(Fichier(0, 2), 0);
    // The run creates rows 0 and 1, which the handler calls below need as targets.
    s.Simuler();
    TChampImportExport* nom = s.Import()->GetChampParNomRef(QStringLiteral("Nom"));
    TChampImportExport* age = s.Import()->GetChampParNomRef(QStringLiteral("Age"));
    struct Cas
    {
        const char* nom;
        TypeCodeValidationImportExport code;
        TObject* emetteur;
        QStringList liste;
        int32_t cellule;
        S solution;
        const char* message;
    };
    // The cell depends on the code as well as on the emitter: code 1 marks the line even when nom
    // is the emitter, while codes 2, 3, 33, 37 and 38 mark the emitter's column, 1 for Nom and 3
    // for Age.
    const Cas cas[] = {
        {"1 un champ", 1, nom, {}, 0, S::SEI_PasDeSolution, "Le champ obligatoire \"Nom\" est vide"},
        {"1 plusieurs", 1, nullptr, {QStringLiteral("Nom"), QStringLiteral("Age")}, 0, S::SEI_PasDeSolution,
         "Au moins un des champs \"Nom, Âge\" ne doit pas être vide"},
        {"2", 2, age, {QStringLiteral("Nom")}, 3, S::SEI_AIgnorer, "Champ(s) complémentaire(s) \"Nom\" manquant(s) ou vide(s)"},
        {"3", 3, nom, {}, 1, S::SEI_AIgnorer, "Le champ obligatoire \"Nom\" est vide"},
        {"33", 33, nom, {QStringLiteral("a"), QStringLiteral("b")}, 1, S::SEI_AIgnorer, "a\r\nb"},
        {"35", 35, nullptr, {QStringLiteral("x")}, 0, S::SEI_PasDeSolution, "x"},
        {"37", 37, age, {QStringLiteral("conseil")}, 3, S::SEI_Conseil, "conseil"},
        {"38", 38, nom, {}, 1, S::SEI_AIgnorer, "Une classe est nécessaire pour importer les groupes"},
    };
    for (const Cas& c : cas) {
        // Resets the cells the cases look at, so that a status left by the previous case cannot
        // satisfy the next one.
        s.Vue->SetInfosChamp(QString(), 1, S::SEI_OK, QString());
        for (const QString& colonne : {QStringLiteral("1"), QStringLiteral("3")}) s.Vue->SetInfosChamp(colonne, 1, S::SEI_OK, QString());
        s.Vue->HandlerErreurImportSimulation(c.code, c.emetteur, nullptr, 1, c.liste);
        EXPECT_EQ(s.Ligne(1).GetSolutionAt(c.cellule), c.solution) << c.nom;
        EXPECT_EQ(s.Ligne(1).GetMessageAt(c.cellule), QString::fromUtf8(c.message)) << c.nom;
    }
    // 35 without texts changes nothing; a row outside the grid is ignored
    s.Vue->SetInfosChamp(QString(), 1, S::SEI_OK, QString());
    s.Vue->HandlerErreurImportSimulation(35, nullptr, nullptr, 1, {});
    s.Vue->HandlerErreurImportSimulation(3, nom, nullptr, 99, {});
    EXPECT_EQ(s.Ligne(1).GetSolutionAt(0), S::SEI_OK);

    // 5 adds to the missing fields; 11 and unlisted codes end the run
    s.Vue->HandlerErreurImportSimulation(5, nullptr, nullptr, 0, {QStringLiteral("Nom"), QStringLiteral("Age")});
    EXPECT_EQ(s.Vue->NbChampsObligatoiresManquants(), 1);
    EXPECT_EQ(s.Vue->MsgErreurCorrespondance(), QStringLiteral("\"Nom ou Âge\""));
    for (int32_t code : {11, 99}) {
        try {
            s.Vue->HandlerErreurImportSimulation(code, nullptr, nullptr, 0, {});
            // Reached only when the handler returns normally, so a code that fails to throw cannot
            // pass unnoticed.
            ADD_FAILURE() << code;
        } catch (const EExceptionImportExport& e) {
            EXPECT_EQ(e.Message(), code == 11 ? QStringLiteral("Problème de correspondance")
                                              : QStringLiteral("Erreur non répertoriée. La ligne sera ignorée"));
        }
    }
}

TEST(ImportSimulation, ExceptionsDesChamps)
{
    TSimulationEssai s(Fichier(0, 2), 0);
    s.Simuler();
    TChampImportExport* nom = s.Import()->GetChampParNomRef(QStringLiteral("Nom"));
    struct Cas
    {
        const char* nom;
        std::function<void()> lever;
        TObject* emetteur;
        int32_t cellule;
        S solution;
        const char* message;
    };
    // With code 4 the type of the exception decides the message, and the solution it carries helps
    // decide the cell. A correctable problem goes to the emitter's column, but SEI_PasDeSolution
    // or a plain import error goes to cell 0 even with nom as emitter, as does a status without an
    // emitter.
    const Cas cas[] = {
        {"trop courte", [] { throw EExceptionImportExportChaineTropCourte(S::SEI_AIgnorer, 5, QStringLiteral("ab")); }, nom, 1,
         S::SEI_AIgnorer, "La valeur \"ab\" n'est pas assez longue (2 caractères pour 5 caractères minimum)"},
        {"vide", [] { throw EExceptionImportExportChaineVide(S::SEI_ValeurDefaut, QStringLiteral("Nom")); }, nom, 1,
         S::SEI_ValeurDefaut, "Le champ est vide et sera remplacé par la valeur par défaut"},
        {"espaces", [] { throw EExceptionImportExportTrim(S::SEI_Modification, QStringLiteral(" a ")); }, nom, 1,
         S::SEI_Modification, "Les espaces présents au début ou à la fin seront supprimés.\r\n\" a \" devient \"a\""},
        {"énuméré", [] { throw EExceptionImportExportEnumere(S::SEI_ValeurDefaut, QStringLiteral("M, F"), QStringLiteral("x")); },
         nom, 1, S::SEI_ValeurDefaut, "La valeur doit appartenir à la liste de valeurs suivantes :\r\nM, F"},
        {"statut sans émetteur", [] { throw EExceptionImportStatut(S::SEI_Modification, QString(), QStringLiteral("m")); },
         nullptr, 0, S::SEI_Modification, "m"},
        {"statut sans solution", [] { throw EExceptionImportStatut(S::SEI_PasDeSolution, QString(), QStringLiteral("n")); }, nom, 0,
         S::SEI_PasDeSolution, "n"},
        {"erreur d'import", [] { throw EExceptionImportExport(QStringLiteral("o")); }, nom, 0, S::SEI_PasDeSolution, "o"},
    };
    for (const Cas& c : cas) {
        // An empty column name designates the line's cell, so i = 0 resets cell 0 and 1 to 3 reset
        // the columns.
        for (int32_t i = 0; i < 4; ++i) s.Vue->SetInfosChamp(i ? QString::number(i) : QString(), 0, S::SEI_OK, QString());
        try {
            c.lever();
        } catch (const EExceptionImportExport& e) {
            // The handler takes the address of the caught exception, so it has to be called inside
            // the catch block, while the object still exists.
            s.Vue->HandlerErreurImportSimulation(4, c.emetteur, &e, 0, {});
        }
        EXPECT_EQ(s.Ligne(0).GetSolutionAt(c.cellule), c.solution) << c.nom;
        EXPECT_EQ(s.Ligne(0).GetMessageAt(c.cellule), QString::fromUtf8(c.message)) << c.nom;
    }
}

TEST(ViewImportSimulation, ReglagesEtSeparateurParDefaut)
{
    std::unique_ptr<TViewImportSimulation, FreeObjectDeleter> vue(NewObject<TViewImportSimulation>(TypeSourceImport::tsiTexteAvecSeparateur));
    // a new view separates by ";", a format without "SEPARATEUR" by a tab
    EXPECT_EQ(vue->ViewSourceTxt()->SeparateurChamps(), QChar(u';'));
    TProprietes vide;
    vue->LireOptions(vide);
    EXPECT_EQ(vue->ViewSourceTxt()->SeparateurChamps(), QChar(u'\t'));
    EXPECT_TRUE(vue->ViewSource()->AvecEntete());
    EXPECT_EQ(vue->ViewSource()->NePasImporterXPremieresLignes(), 1);
    EXPECT_EQ(vue->ViewSource()->NombreLignesASimuler(), 10);
    EXPECT_FALSE(vue->ViewSource()->MasquerChampsIgnores());

    // Both properties exist before writing: TYPEFORMAT must survive, whereas the unusable
    // SEPARATEUR must be replaced by the code of ",". An empty set receives "Texte" as its format
    // further down.
    TProprietes general;
    general.Affecter(QStringLiteral("TYPEFORMAT"), QStringLiteral("Autre"));
    general.Affecter(QStringLiteral("SEPARATEUR"), QStringLiteral("pas un nombre"));
    // -1 stands for no limit; it is written as TOUTVOIR = true and comes back as -1 when read.
    vue->ViewSource()->SetNombreLignesASimuler(-1);
    vue->ViewSource()->SetMasquerChampsIgnores(true);
    vue->ViewSourceTxt()->SetSeparateurChamps(u',');
    vue->EcrireOptions(general);
    EXPECT_EQ(general.Get(QStringLiteral("TYPEFORMAT"), QString()), QStringLiteral("Autre"));
    EXPECT_EQ(general.Get(QStringLiteral("SEPARATEUR"), 0), int32_t(','));
    EXPECT_TRUE(general.Get(QStringLiteral("TOUTVOIR"), false));
    TProprietes neufs;
    vue->EcrireOptions(neufs);
    EXPECT_EQ(neufs.Get(QStringLiteral("TYPEFORMAT"), QString()), QStringLiteral("Texte"));

    // Reads the settings into a clipboard view, which shows that it shares the text options of a
    // file view.
    std::unique_ptr<TViewImportSimulation, FreeObjectDeleter> relue(NewObject<TViewImportSimulation>(TypeSourceImport::tsiClipboard));
    relue->LireOptions(general);
    EXPECT_EQ(relue->ViewSourceTxt()->SeparateurChamps(), QChar(u','));
    EXPECT_EQ(relue->ViewSource()->NombreLignesASimuler(), -1);
    EXPECT_TRUE(relue->ViewSource()->MasquerChampsIgnores());

    // without a stream there is nothing to simulate; other kinds of source have no settings here
    vue->InitSourceImport(true);
    EXPECT_EQ(vue->ViewSource()->Source(), nullptr);
    // This kind has no source view, so reading options and initialising must cope with a null
    // ViewSource.
    std::unique_ptr<TViewImportSimulation, FreeObjectDeleter> ldap(NewObject<TViewImportSimulation>(TypeSourceImport::tsiLDAP));
    EXPECT_EQ(ldap->ViewSource(), nullptr);
    ldap->LireOptions(general);
    ldap->InitSourceImport(true);
    EXPECT_EQ(ldap->GetExtensionSource(), QString());
    EXPECT_EQ(ldap->GetFiltreSource().NombreFiltres(), 0);
}

TEST(ViewImportSimulation, FiltresDuFichier)
{
    std::unique_ptr<TViewImportSimulation, FreeObjectDeleter> vue(NewObject<TViewImportSimulation>(TypeSourceImport::tsiTexteAvecSeparateur));
    EXPECT_EQ(vue->GetExtensionSource(), QStringLiteral("txt"));
    const TypeDefinitionsFiltre sans = vue->GetFiltreSource();
    ASSERT_EQ(sans.NombreFiltres(), 3);
    EXPECT_FALSE(sans.FAvecFiltreTous);
    EXPECT_EQ(sans.Get(0).TitreRegroupement, QStringLiteral("Fichier texte ou CSV"));
    EXPECT_EQ(sans.Get(1).TitreRegroupement, QStringLiteral("Fichier texte ou CSV"));
    EXPECT_EQ(sans.Get(2).Titre, QStringLiteral("Autre format texte"));
    EXPECT_EQ(sans.Get(2).TitreRegroupement, QString());

    // The extension is passed without a dot but appears with one in the filters. Asking for "csv"
    // moves it ahead of ".txt" and removes the grouping title from the first filter.
    const TypeDefinitionsFiltre avec = vue->GetFiltreSource(QStringLiteral("csv"));
    ASSERT_EQ(avec.NombreFiltres(), 3);
    EXPECT_EQ(avec.Get(0).Extension, QStringLiteral(".csv"));
    EXPECT_EQ(avec.Get(1).Extension, QStringLiteral(".txt"));
    EXPECT_EQ(avec.Get(0).TitreRegroupement, QString());
}

TEST(ViewImportSimulation, ProprietesChiffrees)
{
    std::unique_ptr<TViewImportSimulation, FreeObjectDeleter> vue(NewObject<TViewImportSimulation>(TypeSourceImport::tsiLDAP));
    TProprietes p;
    vue->EcrireProprieteChiffree(p, QStringLiteral("PWD"), QStringLiteral("sécret"));
    // Looks for the ASCII tail because its bytes are the same in UTF-8 and Latin-1, whereas "é"
    // differs between them.
    EXPECT_FALSE(p.GetBlob(QStringLiteral("PWD")).contains("cret"));
    EXPECT_EQ(vue->LireProprieteChiffree(p, QStringLiteral("PWD")), QStringLiteral("sécret"));
    // Writing an empty value removes the property instead of storing an encrypted empty text;
    // reading it afterwards gives an empty string.
    vue->EcrireProprieteChiffree(p, QStringLiteral("PWD"), QString());
    EXPECT_FALSE(p.ProprieteExiste(QStringLiteral("PWD")));
    EXPECT_EQ(vue->LireProprieteChiffree(p, QStringLiteral("PWD")), QString());
    // A blob that was not produced by EcrireProprieteChiffree must read as an empty string,
    // without an exception.
    const QByteArray abime("pas chiffré du tout");
    p.AjouterBlob(QStringLiteral("PWD"), abime.constData(), int32_t(abime.size()));
    EXPECT_EQ(vue->LireProprieteChiffree(p, QStringLiteral("PWD")), QString());
}
