// The line editor on a real record table, behind a small content attached to a real frame
// offscreen: creations, line edits and cell edits driven by the frame's own sequences.
#include "CommunProduits/Affichage/listeselection/ListeSelecEssai_test.h"
#include "CommunProduits/Affichage/selecaff/EditeurSelecXi.h"
#include "CommunProduits/Affichage/tablesaff/TablesAffEssai_test.h"
#include "CommunProduits/Affichage/selecaff/HookRefusEssai_test.h"
#include "core/Exception.h"

#include <gtest/gtest.h>

namespace EssaiEditeurSelecXi {

using EssaiTablesAff::TTableEssai;
using EssaiTablesAff::TypeLigneAff;
using E = TypeEtatValidation;
using M = TypeModeEditionSelec;
using O = TypeOptionListeSelec;

// The value the editor holds and answers while a record has no number yet.
constexpr uint32_t Creation = TEditeurSelecXi<TypeLigneAff>::NumeroCreation;

// Refuses the creation or the store of a record named "refusé".
class THookRefus : public THookRefusNomme<TypeLigneAff>
{
    VW_CLASS(THookRefus, THookXi)
public:
    using inherited::inherited;
};

// Column 0 is the name, column 1 the first sort value; lines follow column 1. Each input takes
// the next text of Saisies ("-" refuses it, "!" raises); the content answers the frame with the
// editor's numbers as they are.
class TContenuEditable : public TContenuSelec, public IEditableSelecXi<TypeLigneAff>
{
public:
    // Table is declared before Editeur, so it already exists when the editor receives this.
    explicit TContenuEditable(TMethodeSaisieCustom<TypeLigneAff> ASaisieCustom = {})
        : Table(EssaiTablesAff::TablePlate()), Editeur(this, std::move(ASaisieCustom))
    {
        // With the hook in place, a test provokes a refusal by the table itself just by naming a
        // record "refusé", after the input was accepted.
        Table->Xi()->AjouterHook(NewObject<THookRefus>(Table->Xi()));
        Table->SetColonnesTri({1}, false);
    }

    TTableEssai Table;
    TEditeurSelecXi<TypeLigneAff> Editeur;
    QStringList Saisies;
    QStringList Appels;   // "Saisir mode column line name", "Valider number column name", ...
    // The two flags make the content raise in the middle of a confirmation, to check that the
    // editor still returns to idle.
    bool LeverEnCreant = false;
    bool LeverEnEnregistrant = false;
    int32_t NbRemplir = 0;
    uint32_t NumeroImpose = 0;   // when set, the number every line answers

    uint32_t Ajouter(const QString& ANom, int32_t ACol1) { return Table->Ajouter(ANom, ACol1); }
    TypeLigneAff Stocke(uint32_t ANumero) const { return Table->Xi()->GetContenu(ANumero); }

    // ---- the content model

    bool MemoriserSelection(TListeSelec*, const TypeLignesSelec&, const TypeLignesSelec&) override { return true; }
    bool Remplir(TListeSelec*, TypeLignesSelec&, TypeLignesSelec&, int32_t& ANbLignes, bool) override
    {
        ++NbRemplir;
        // Visibility and sort are brought up to date before counting, so records created since the
        // last fill get their line.
        Table->MajVisibilitesEtTri();
        ANbLignes = Table->IndexTri()->Nombre();
        return false;
    }
    int32_t GetNbLignes(TListeSelec*) override { return Table->IndexTri()->Nombre(); }
    bool LigneEnNumero(int32_t ALigne, uint32_t& ANumero) override
    {
        // Number 0 means no article on this line, which is what a line outside the table gives. An
        // imposed number makes the lookup succeed for a record that may not exist.
        ANumero = NumeroImpose != 0 ? NumeroImpose : Table->LigneEnNumero(ALigne);
        return ANumero != 0;
    }
    bool Editer(TListeSelec* AListe, TypeModeEditionSelec AMode, int32_t AColonne, int32_t& ALigne) override
    {
        TypeLigneAff contenu;
        // The raw answer is kept because the frame only sees a bool: a creation's marker and a
        // stored record's number would both read as true.
        DernierEdite = Editeur.OnEdit(AListe, AMode, AColonne, ALigne, contenu);
        DernierContenu = contenu;
        return DernierEdite != 0;
    }
    bool EditerPlusieurs(TListeSelec* AListe, int32_t AEtat, int32_t& ALigne) override
    {
        return Editeur.OnMultiEdit(AListe, TypeEtatValidation(AEtat), ALigne) != 0;
    }
    bool Creer(TListeSelec* AListe, int32_t AEtat) override
    {
        // Logged before the editor is called, so the state comes ahead of the calls it causes, as
        // in "Creer 0" then "Initialiser ".
        Appels.append(QStringLiteral("Creer %1").arg(AEtat));
        DernierCree = Editeur.OnNouveau(AListe, TypeEtatValidation(AEtat));
        return DernierCree != 0;
    }
    QString GetTexteCellule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne) override
    {
        QString texte;
        // The editor is asked first; its false sends the line back to the stored record. An edited
        // line thus shows its unsaved copy and the others their table values.
        if (!Editeur.GetTexteStd(AListe, AColonne, ALigne, texte))
            GetTexteChampStd(texte, Table->LigneEnNumero(ALigne), Stocke(Table->LigneEnNumero(ALigne)), AColonne);
        // Line -1 is the creation line. Keeping its texts lets a test prove that painting really
        // went through the editor.
        if (ALigne == -1) TextesCreation.append(texte);
        return texte;
    }
    bool EstLectureSeule(TListeSelec* AListe, int32_t AColonne, int32_t ALigne) override
    {
        return !Editeur.EstEditable(AListe, AColonne, ALigne);
    }

    // ---- what the editor asks

    TCustomXi* GetXi() override { return Table->Xi(); }
    void InitialiserNouvelArticle(TypeLigneAff& AContenu) override
    {
        Appels.append(QStringLiteral("Initialiser %1").arg(AContenu.Nom));
        // No input writes Col2, so finding 7 in the stored record shows that the initialisation
        // survived until the creation.
        AContenu.Col2 = 7;
    }
    void CreerArticle(const TypeLigneAff& AContenu, uint32_t& ANumero) override
    {
        // Logged before the raise, so an attempt that fails still leaves its trace.
        Appels.append(QStringLiteral("CreerArticle %1").arg(AContenu.Nom));
        if (LeverEnCreant) throw Exception(QStringLiteral("création"));
        // A creation refused by the hook gives 0, which the editor passes on as "nothing created".
        ANumero = Table->Xi()->CreerArticle(AContenu);
    }
    bool EnregistrerArticle(const TypeLigneAff& AContenu, uint32_t ANumero, int32_t ALigne) override
    {
        Appels.append(QStringLiteral("Enregistrer %1 %2 %3").arg(ANumero).arg(ALigne).arg(AContenu.Nom));
        if (LeverEnEnregistrant) throw Exception(QStringLiteral("enregistrement"));
        // The table's refusal is returned, so the editor can answer 0 instead of the record's
        // number.
        return Table->Xi()->ModifierArticle(ANumero, AContenu);
    }
    void ValiderSaisieCellule(uint32_t ANumero, const TypeLigneAff& AContenu, int32_t AColonne) override
    {
        Appels.append(QStringLiteral("Valider %1 %2 %3").arg(ANumero).arg(AColonne).arg(AContenu.Nom));
        Table->Xi()->ModifierArticle(ANumero, AContenu);
    }
    void GetTexteChampStd(QString& ATexte, uint32_t, const TypeLigneAff& AContenu, int32_t AColonne) override
    {
        // The text comes from the record passed in and the number is ignored, so a test can tell
        // whether the editor handed over its edited copy or the stored one.
        ATexte = AColonne == 0 ? AContenu.Nom : QString::number(AContenu.Col1);
    }
    void DessinerCelluleArticle(TListeSelec*, uint32_t ANumero, const TypeLigneAff& AContenu, int32_t AColonne,
                                int32_t ALigne, const TypeOptionsAffichageCellule&, TCanvas*, const TRect&) override
    {
        // The drawing is only written down, never painted, which is why the tests can pass a null
        // canvas.
        Dessins.append(QStringLiteral("%1 %2 %3 %4").arg(ANumero).arg(AColonne).arg(ALigne).arg(AContenu.Nom));
    }
    bool SaisirArticle(TListeSelec*, TypeModeEditionSelec AMode, int32_t AColonne, int32_t& ALigne,
                       TypeLigneAff& AContenu) override
    {
        // The name is logged as it was before this input: "Saisir 2 1 -1 d" means mode 2, column
        // 1, line -1, on a record already named "d".
        Appels.append(QStringLiteral("Saisir %1 %2 %3 %4").arg(int32_t(AMode)).arg(AColonne).arg(ALigne).arg(AContenu.Nom));
        // An exhausted queue counts as a refusal, so an input the test did not plan stops the
        // edit.
        const QString saisie = Saisies.isEmpty() ? QStringLiteral("-") : Saisies.takeFirst();
        if (saisie == QStringLiteral("!")) throw Exception(QStringLiteral("saisie"));
        // Both the raise and the refusal leave before AContenu is touched; the editor relies on
        // this to keep the values accepted earlier.
        if (saisie == QStringLiteral("-")) return false;
        if (AColonne == 0) AContenu.Nom = saisie;
        else AContenu.Col1 = saisie.toInt();
        return true;
    }

    uint32_t DernierEdite = 0;   // the editor's answers, as they are
    uint32_t DernierCree = 0;
    TypeLigneAff DernierContenu;
    QStringList TextesCreation;   // each text the creation line was given
    QStringList Dessins;          // "number column line name"
};

// A frame offscreen over a content holding "b" (10), "a" (20), "c" (30).
struct TBancEditeur
{
    // Members are destroyed in reverse order, so the frame goes first and the content it displays
    // outlives it.
    EssaiListeSelec::TPropre<TContenuEditable> Contenu;
    RefPtr<EssaiListeSelec::TContainerEssai>   Container{NewObject<EssaiListeSelec::TContainerEssai>()};
    std::unique_ptr<TListeSelec>               Liste;
    uint32_t A = 0, B = 0, C = 0;

    explicit TBancEditeur(TypeOptionsListeSelec AOptions, TMethodeSaisieCustom<TypeLigneAff> ASaisieCustom = {})
        : Contenu(NewObject<TContenuEditable>(std::move(ASaisieCustom)))
    {
        A = Contenu->Ajouter(QStringLiteral("a"), 20);
        B = Contenu->Ajouter(QStringLiteral("b"), 10);
        C = Contenu->Ajouter(QStringLiteral("c"), 30);
        Liste = EssaiListeSelec::NouvelleListe(false, Container.Get());
        Liste->DefinirColonnes({0, 1}, {80, 80}, {}, {});
        Liste->DefinirColonnesEditables({0, 1}, {0, 1});
        EXPECT_TRUE(Liste->SetContenu(Contenu.get(), AOptions));
        // Setup leaves its own entries in both logs; they are cleared because the tests compare
        // Appels as a whole list and count entries in Journal.
        Container->Journal.clear();
        Contenu->Appels.clear();
    }
    TListeSelec& L() { return *Liste; }
    QString Texte(int32_t AColonne, int32_t ALigne)
    {
        QString t;
        // Only for cells the editor claims, even with blank text. Cells it leaves to the content
        // are checked with GetTexteStd directly.
        EXPECT_TRUE(Contenu->Editeur.GetTexteStd(Liste.get(), AColonne, ALigne, t));
        return t;
    }
    // Draws the cell through the editor; the drawings the content made, then forgets them.
    QStringList Dessin(int32_t AColonne, int32_t ALigne, bool APrisEnCharge)
    {
        // APrisEnCharge is the expected claim, separate from the drawings: the idle creation line
        // is claimed (true) yet draws nothing.
        EXPECT_EQ(Contenu->Editeur.DessinerCellule(Liste.get(), AColonne, ALigne, {}, nullptr, {}), APrisEnCharge)
            << "line " << ALigne;
        const QStringList d = Contenu->Dessins;
        Contenu->Dessins.clear();
        return d;
    }
};

// Follows one creation from blank line to stored record and back to blank, then a second one that
// is aborted.
TEST(EditeurSelecXi, ACreationShowsTheRecordBeingCreatedOnlyWhileItRuns)
{
    TBancEditeur b({O::cSelecAvecLigneNouveau});
    TEditeurSelecXi<TypeLigneAff>& e = b.Contenu->Editeur;
    // before the creation the line is the editor's, blank
    EXPECT_EQ(b.Texte(0, -1), QString());
    EXPECT_TRUE(b.Dessin(0, -1, true).isEmpty());

    // One text per call below: "d" for column 0 through the frame, "-" for the direct call to
    // Editer, "40" for column 1 through the frame.
    b.Contenu->Saisies = {QStringLiteral("d"), QStringLiteral("-"), QStringLiteral("40")};
    ASSERT_TRUE(b.L().CreerDepuisLigneNouveau(0, {}, false));
    EXPECT_EQ(b.Contenu->DernierEdite, Creation) << "an accepted value answers the creation marker, not 0";
    EXPECT_EQ(b.Contenu->DernierContenu.Nom, QStringLiteral("d")) << "the caller gets a copy of the record";
    EXPECT_EQ(e.NumeroArticleEnEdition(), Creation);
    EXPECT_EQ(e.ContenuEdition().Col2, 7) << "initialised by the content";
    EXPECT_EQ(b.Texte(0, -1), QStringLiteral("d"));
    EXPECT_EQ(b.Dessin(1, -1, true), QStringList{QStringLiteral("0 1 -1 d")}) << "drawn as number 0";
    // Grabbing the widget forces a paint offscreen, which makes the frame ask for the creation
    // line's text.
    b.L().grab();
    EXPECT_TRUE(b.Contenu->TextesCreation.contains(QStringLiteral("d"))) << "the frame paints it";
    EXPECT_EQ(b.Contenu->Table->Xi()->NbArticles(), 3) << "nothing stored yet";

    // a refused value leaves the record, and the frame ends this attempt without creating
    int32_t ligne = -1;
    // Called on the content directly, so the frame does not see this refusal and its creation can
    // go on with the next column.
    EXPECT_FALSE(b.Contenu->Editer(&b.L(), M::cEditSelecNouveau, 1, ligne));
    EXPECT_EQ(e.ContenuEdition().Nom, QStringLiteral("d"));

    ASSERT_TRUE(b.L().CreerDepuisLigneNouveau(1, {}, false));
    EXPECT_EQ(e.NumeroArticleEnEdition(), 0u);
    const uint32_t d = b.Contenu->DernierCree;
    ASSERT_NE(d, 0u);
    EXPECT_EQ(b.Contenu->Stocke(d).Nom, QStringLiteral("d"));
    EXPECT_EQ(b.Contenu->Stocke(d).Col1, 40);
    EXPECT_EQ(b.Contenu->Stocke(d).Col2, 7);
    // States read 0 for the start, 1 for waiting between columns and 3 for the confirmation. The
    // first "Saisir 2 1 -1 d" is the direct refused call, the second the accepted "40";
    // CreerArticle comes only after state 3.
    EXPECT_EQ(b.Contenu->Appels,
              (QStringList{"Creer 0", "Initialiser ", "Saisir 2 0 -1 ", "Creer 1", "Saisir 2 1 -1 d", "Creer 1",
                           "Saisir 2 1 -1 d", "Creer 3", "CreerArticle d"}));
    EXPECT_TRUE(b.Container->Journal.contains(QStringLiteral("modification 0 -1")));
    EXPECT_EQ(b.Texte(0, -1), QString()) << "blank again after the creation";
    EXPECT_TRUE(b.Dessin(0, -1, true).isEmpty());

    // an aborted creation stores nothing and blanks the line as well
    b.Contenu->Saisies = {QStringLiteral("e"), QStringLiteral("-")};
    ASSERT_TRUE(b.L().CreerDepuisLigneNouveau(0, {}, false));
    EXPECT_FALSE(b.L().CreerDepuisLigneNouveau(1, {}, false));
    EXPECT_EQ(b.L().EtatCreation(), 2);
    EXPECT_EQ(e.NumeroArticleEnEdition(), 0u);
    EXPECT_EQ(b.Contenu->Table->Xi()->NbArticles(), 4);
    EXPECT_EQ(b.Texte(0, -1), QString());
}

// Both inputs are accepted here; the refusal comes from the hook at confirmation, once the record
// is complete.
TEST(EditeurSelecXi, ACreationTheRecordTableRefusesGivesNoNumberAndReturnsToIdle)
{
    TBancEditeur b({O::cSelecAvecLigneNouveau});
    b.Contenu->Saisies = {QStringLiteral("refusé"), QStringLiteral("5")};
    ASSERT_TRUE(b.L().CreerDepuisLigneNouveau(0, {}, false));
    // Cleared after the first column, so the final check covers the confirming call alone.
    b.Container->Journal.clear();
    EXPECT_FALSE(b.L().CreerDepuisLigneNouveau(1, {}, false));
    EXPECT_EQ(b.Contenu->DernierCree, 0u);
    EXPECT_EQ(b.Contenu->Editeur.NumeroArticleEnEdition(), 0u);
    EXPECT_EQ(b.Contenu->Table->Xi()->NbArticles(), 3);
    EXPECT_FALSE(b.Container->Journal.contains(QStringLiteral("modification 0 -1")));
}

// First complete edits driven by the frame, then the same sequence called by hand to look at the
// state between two steps.
TEST(EditeurSelecXi, ALineEditShowsTheEditedRecordAndStoresItOnlyAtConfirmation)
{
    struct
    {
        QStringList Saisies;
        QString Stocke;
        // For "bb" and "15" that is 2 columns + 1 store = 3; with the second column refused, 1;
        // with the store refused, 2 columns and no store, so 2.
        int32_t NbModifications;   // one per accepted column, one for the store
        const char* Cas;
    } const cas[] = {
        {{"bb", "15"}, "bb", 3, "both columns accepted"},
        {{"bb", "-"}, "b", 1, "the second column refused: aborted"},
        {{"refusé", "15"}, "b", 2, "the store refused by the record table"},
    };
    for (const auto& c : cas) {
        // A new bench for each case, since a successful store renames the record and the journal
        // would carry over.
        TBancEditeur b({O::cSelecEditableCrayon});
        TContenuEditable& contenu = *b.Contenu;
        // the frame reports nothing the editor did not store
        contenu.Saisies = c.Saisies;
        int32_t ligne = 0;
        b.L().EditerLigne(ligne);
        EXPECT_EQ(contenu.Stocke(b.B).Nom, c.Stocke) << c.Cas;
        EXPECT_EQ(b.Container->Journal.count(QStringLiteral("modification 1 0")), c.NbModifications) << c.Cas;
        EXPECT_EQ(contenu.Editeur.NumeroArticleEnEdition(), 0u) << c.Cas;
    }

    // step by step: the line shows the edited copy, the others and the table keep the stored one
    TBancEditeur b({O::cSelecEditableCrayon});
    TEditeurSelecXi<TypeLigneAff>& e = b.Contenu->Editeur;
    EXPECT_EQ(e.OnMultiEdit(&b.L(), E::cValidationDebut, 1), b.A);
    EXPECT_EQ(e.NumeroArticleEnEdition(), b.A);
    b.Contenu->Saisies = {QStringLiteral("aa")};
    TypeLigneAff copie;
    int32_t ligne = 1;
    EXPECT_EQ(e.OnEdit(&b.L(), M::cEditSelecLigne, 0, ligne, copie), b.A);
    EXPECT_EQ(copie.Nom, QStringLiteral("aa"));
    EXPECT_EQ(b.Texte(0, 1), QStringLiteral("aa"));
    EXPECT_EQ(b.Dessin(0, 1, true), QStringList{QString("%1 0 1 aa").arg(b.A)});
    QString autre;
    EXPECT_FALSE(e.GetTexteStd(&b.L(), 0, 0, autre)) << "another line";
    EXPECT_TRUE(b.Dessin(0, 0, false).isEmpty());
    EXPECT_EQ(b.Contenu->Stocke(b.A).Nom, QStringLiteral("a"));
    // The 0 here is not a failure: the waiting state has nothing to report and leaves the edit
    // running.
    EXPECT_EQ(e.OnMultiEdit(&b.L(), E::cValidationEnAttente, 1), 0u);
    EXPECT_EQ(e.NumeroArticleEnEdition(), b.A) << "waiting changes nothing";
    EXPECT_EQ(e.OnMultiEdit(&b.L(), E::cValidationOk, 1), b.A);
    EXPECT_EQ(b.Contenu->Stocke(b.A).Nom, QStringLiteral("aa"));
    QString t;
    EXPECT_FALSE(e.GetTexteStd(&b.L(), 0, 1, t)) << "idle: the line is the content's again";
    // The text is cleared before the line is checked, so a declined call leaves it empty rather
    // than unchanged.
    EXPECT_EQ(t, QString());
}

// A line edit is left open with "aa" in the editor's copy while a cell edit changes the same
// record in the table.
TEST(EditeurSelecXi, ACellEditWorksOnTheStoredRecordEvenDuringALineEdit)
{
    TBancEditeur b({O::cSelecEditableDoubleClic});
    TEditeurSelecXi<TypeLigneAff>& e = b.Contenu->Editeur;
    ASSERT_EQ(e.OnMultiEdit(&b.L(), E::cValidationDebut, 1), b.A);
    b.Contenu->Saisies = {QStringLiteral("aa"), QStringLiteral("ax")};
    TypeLigneAff copie;
    int32_t ligne = 1;
    ASSERT_EQ(e.OnEdit(&b.L(), M::cEditSelecLigne, 0, ligne, copie), b.A);
    b.Contenu->Appels.clear();

    TypeLigneAff cellule;
    // The input starts from the stored "a" and writes "ax" straight to the table. The open line
    // edit keeps "aa", so the two copies differ from here on.
    EXPECT_EQ(e.OnEdit(&b.L(), M::cEditSelecCellule, 0, ligne, cellule), b.A);
    EXPECT_EQ(b.Contenu->Appels, (QStringList{"Saisir 0 0 1 a", QString("Valider %1 0 ax").arg(b.A)}))
        << "the stored record, not the edited copy";
    EXPECT_EQ(b.Contenu->Stocke(b.A).Nom, QStringLiteral("ax"));
    EXPECT_EQ(e.NumeroArticleEnEdition(), b.A) << "the line edit goes on";
    EXPECT_EQ(e.ContenuEdition().Nom, QStringLiteral("aa"));

    // a refused cell input or a line without article validates nothing
    b.Contenu->Appels.clear();
    b.Contenu->Saisies = {QStringLiteral("-")};
    EXPECT_EQ(e.OnEdit(&b.L(), M::cEditSelecCellule, 0, ligne, cellule), 0u);
    // Line -1 has no article as this list has no creation line, and 3 is past the last line (2).
    // Both stop at the number lookup, before any input is asked for.
    for (int32_t sans : {-1, 3}) {
        int32_t l = sans;
        EXPECT_EQ(e.OnEdit(&b.L(), M::cEditSelecCellule, 0, l, cellule), 0u) << sans;
    }
    // One call in all: the refused input. Its name is "ax" because the earlier cell edit was
    // stored, and no "Valider" follows.
    EXPECT_EQ(b.Contenu->Appels, QStringList{"Saisir 0 0 1 ax"});

    // through the frame
    b.Contenu->Saisies = {QStringLiteral("bz")};
    // The abort drops "aa" without a store, leaving the editor idle before the frame starts its
    // own cell edit.
    ASSERT_EQ(e.OnMultiEdit(&b.L(), E::cValidationAbort, 1), 0u);
    int32_t l0 = 0;
    EXPECT_TRUE(b.L().EditerCellule(l0, 0, {}, true));
    EXPECT_EQ(b.Contenu->Stocke(b.B).Nom, QStringLiteral("bz"));
}

// A line is editable if it has an article or is the creation line, so -1 depends on the list's
// option while 3 and -2 are refused either way.
TEST(EditeurSelecXi, ALineWithoutArticleIsNeitherEditableNorEdited)
{
    struct
    {
        TypeOptionsListeSelec Options;
        int32_t Ligne;
        bool Editable;
    } const cas[] = {
        {{O::cSelecAvecLigneNouveau}, -1, true},
        {{}, -1, false},
        {{O::cSelecAvecLigneNouveau}, 0, true},
        {{}, 2, true},
        {{O::cSelecAvecLigneNouveau}, 3, false},
        {{}, -2, false},
    };
    for (const auto& c : cas) {
        TBancEditeur b(c.Options);
        EXPECT_EQ(b.Contenu->Editeur.EstEditable(&b.L(), 0, c.Ligne), c.Editable) << "line " << c.Ligne;
    }

    TBancEditeur b({});
    TEditeurSelecXi<TypeLigneAff>& e = b.Contenu->Editeur;
    ASSERT_EQ(e.OnMultiEdit(&b.L(), E::cValidationDebut, 0), b.B);
    EXPECT_EQ(e.OnMultiEdit(&b.L(), E::cValidationDebut, -1), 0u);
    EXPECT_EQ(e.NumeroArticleEnEdition(), 0u) << "a start on no article leaves the editor idle";
    QString t;
    EXPECT_FALSE(e.GetTexteStd(&b.L(), 0, -1, t)) << "no creation line in this list";
    EXPECT_FALSE(e.DessinerCellule(&b.L(), 0, -1, {}, nullptr, {}));
}

TEST(EditeurSelecXi, ALineEditStartedOnANumberTheTableDoesNotHoldLeavesTheEditorIdle)
{
    TBancEditeur b({O::cSelecEditableCrayon});
    TEditeurSelecXi<TypeLigneAff>& e = b.Contenu->Editeur;
    // The line now answers 4242, so the number lookup succeeds and it is reading the record that
    // fails, the second condition in OnMultiEdit.
    b.Contenu->NumeroImpose = 4242;
    EXPECT_EQ(e.OnMultiEdit(&b.L(), E::cValidationDebut, 0), 0u);
    EXPECT_EQ(e.NumeroArticleEnEdition(), 0u);
    QString t;
    // The line still answers 4242 but the editor holds 0, so they do not match and the content
    // keeps the line.
    EXPECT_FALSE(e.GetTexteStd(&b.L(), 0, 0, t)) << "the line is the content's";
    EXPECT_FALSE(e.DessinerCellule(&b.L(), 0, 0, {}, nullptr, {}));
}

TEST(EditeurSelecXi, ACustomInputCreatesEveryRecordAtOnceAndTheFrameAbortsTheLine)
{
    TRect rectangle{};
    QList<TypeLigneAff> rendus;
    // The lambda captures both variables by reference: they are declared before the bench, and the
    // records to return can be chosen after it is built.
    TBancEditeur b({O::cSelecAvecLigneNouveau}, [&](TListeSelec*, const TRect& ARect) {
        rectangle = ARect;
        return rendus;
    });
    TypeLigneAff x, y;
    x.Nom = QStringLiteral("x");
    x.Col1 = 5;
    y.Nom = QStringLiteral("y");
    y.Col1 = 25;
    rendus = {x, y};
    const int32_t remplissages = b.Contenu->NbRemplir;
    // False although two records are created: the editor answers 0 after a custom input, so the
    // frame has no line of its own to confirm.
    EXPECT_FALSE(b.L().CreerDepuisLigneNouveau(1, {}, true));
    // No "Saisir" appears, since the custom input replaces the column input, and state 2 closes
    // the creation line with an abort.
    EXPECT_EQ(b.Contenu->Appels, (QStringList{"Creer 0", "Initialiser ", "CreerArticle x", "CreerArticle y", "Creer 2"}));
    EXPECT_EQ(b.L().EtatCreation(), 2);
    EXPECT_EQ(b.Contenu->Editeur.NumeroArticleEnEdition(), 0u);
    // Sorted on column 1: x 5, b 10, a 20, y 25, c 30. The new records take their sorted place,
    // not the end of the list.
    EXPECT_EQ(b.Contenu->Table->Lignes(), (QStringList{"x", "b", "a", "y", "c"}));
    EXPECT_GT(b.Contenu->NbRemplir, remplissages) << "refilled";
    EXPECT_EQ(b.L().NbLignes(), 5);
    EXPECT_FALSE(b.Container->Journal.contains(QStringLiteral("modification 0 -1")));
    TRect attendu{};
    // The expected rectangle goes through the same conversions as the editor, from content column
    // 1 and line -1 to the list's own coordinates.
    b.L().GetRectCelluleEdition(attendu, b.L().ColonneContenuEnColonneListe(1), b.L().LigneContenuEnLigneListe(-1));
    EXPECT_EQ(rectangle, attendu);
    EXPECT_FALSE(rectangle.IsEmpty());

    // nothing returned: nothing created, refilled all the same
    rendus.clear();
    const int32_t avant = b.Contenu->NbRemplir;
    EXPECT_FALSE(b.L().CreerDepuisLigneNouveau(1, {}, true));
    // Still 5, the three initial records plus x and y.
    EXPECT_EQ(b.Contenu->Table->Xi()->NbArticles(), 5);
    EXPECT_GT(b.Contenu->NbRemplir, avant);
}

// A raise must reach the caller, yet not leave the editor claiming a line for an edit that is
// over.
TEST(EditeurSelecXi, ACreationOrStoreThatRaisesReturnsTheEditorToIdle)
{
    TBancEditeur b({O::cSelecAvecLigneNouveau});
    TEditeurSelecXi<TypeLigneAff>& e = b.Contenu->Editeur;
    b.Contenu->LeverEnCreant = true;
    // The editor is called directly, without the frame, so the exception and the state after it
    // are the editor's alone.
    e.OnNouveau(&b.L(), E::cValidationDebut);
    EXPECT_THROW(e.OnNouveau(&b.L(), E::cValidationOk), Exception);
    EXPECT_EQ(e.NumeroArticleEnEdition(), 0u);

    b.Contenu->LeverEnEnregistrant = true;
    ASSERT_EQ(e.OnMultiEdit(&b.L(), E::cValidationDebut, 2), b.C);
    EXPECT_THROW(e.OnMultiEdit(&b.L(), E::cValidationOk, 2), Exception);
    EXPECT_EQ(e.NumeroArticleEnEdition(), 0u);

    // an input that raises during a creation reaches the frame; the next creation starts afresh
    b.Contenu->LeverEnCreant = false;
    b.Contenu->Saisies = {QStringLiteral("!")};
    // The raise comes from the input, not from a confirmation. The next start empties the record
    // and sets the marker again, so nothing of this attempt carries over.
    EXPECT_THROW(b.L().CreerDepuisLigneNouveau(0, {}, true), Exception);
    b.Contenu->Saisies = {QStringLiteral("f"), QStringLiteral("1")};
    ASSERT_TRUE(b.L().CreerDepuisLigneNouveau(0, {}, true));
    ASSERT_TRUE(b.L().CreerDepuisLigneNouveau(1, {}, true));
    // With 1 in column 1, "f" sorts before b (10), so being first shows that both inputs were
    // stored.
    EXPECT_EQ(b.Contenu->Table->Lignes().first(), QStringLiteral("f"));
}

}   // namespace EssaiEditeurSelecXi
