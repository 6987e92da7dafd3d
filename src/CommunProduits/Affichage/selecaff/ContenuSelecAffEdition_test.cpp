// Editing and creating lines of a selection content over a display table, driven by a real frame
// offscreen through its own edit sequences, on the three-level tree of the selection fixture.
#include "CommunProduits/Affichage/selecaff/SelecAffEssai_test.h"
#include "CommunProduits/Affichage/selecaff/HookRefusEssai_test.h"
#include "core/Exception.h"

#include <gtest/gtest.h>

namespace EssaiContenuSelecAffEdition {

using EssaiSelecAff::TLigne;
using E = TypeEtatValidation;
using M = TypeModeEditionSelec;
using O = TypeOptionListeSelec;

// Number under which the editor reports a record that is not created yet. Editer treats 0 as a
// refusal, so this marker has to differ from 0, and ArticleExiste must fail on it so that it does
// not enter the chosen numbers.
constexpr uint32_t Creation = TEditeurSelecXi<TLigne>::NumeroCreation;

// Refuses the creation or the store of a record named "refusé".
class THookRefusEdition : public THookRefusNomme<TLigne>
{
    VW_CLASS(THookRefusEdition, THookXi)
public:
    using inherited::inherited;
};

// A screen's content: column 0 is the name, column 1 the value. Each input takes the next text of
// Saisies ("-" refuses it, "!" raises); a cell input tells the frame the line its record goes to
// when NouvelleLigne is set, as an in-place editor does. New persons go under Alpha.1.
class TContenuEdition : public EssaiSelecAff::TContenuSelecAffEssai
{
public:
    using EssaiSelecAff::TContenuSelecAffEssai::TContenuSelecAffEssai;

    // Taken from the front, one text for each input. Once it is empty further inputs are refused,
    // so a test must supply as many texts as the inputs it expects to succeed.
    QStringList Saisies;
    // Stays set from one edit to the next: a test that wants a later edit to keep its line puts it
    // back to -1.
    int32_t NouvelleLigne = -1;
    uint32_t Parent = 0;
    QStringList Modifications;   // "number name" of each ApresModificationArticle

    // Reads back from the record table, so a test compares what was really stored and not the
    // record the editor is working on.
    TLigne Stocke(uint32_t ANumero) const { return GetXiAff()->GetContenu(ANumero); }

    // Fills what neither column can give: the two inputs bring Nom and Valeur, while the reference
    // and the parent heading have to be there before the record is created.
    void InitialiserNouvelArticle(TLigne& AContenu) override
    {
        AContenu.NumeroRef = 9;
        AContenu.FParente = Parent;
    }
    bool SaisirArticle(TListeSelec*, TypeModeEditionSelec AMode, int32_t AColonne, int32_t& ALigne,
                       TLigne& AContenu) override
    {
        // An empty list counts as "-", so an unplanned input ends as a refusal and not as a
        // failure on takeFirst.
        const QString saisie = Saisies.isEmpty() ? QStringLiteral("-") : Saisies.takeFirst();
        // Leaves through the catch block of Editer, which takes the table out of edition before
        // raising again.
        if (saisie == QStringLiteral("!")) throw Exception(QStringLiteral("saisie"));
        if (saisie == QStringLiteral("-")) return false;
        // Column 1 goes through toInt, which gives 0 for a text that is not a number.
        if (AColonne == 0) AContenu.Nom = saisie;
        else AContenu.Valeur = saisie.toInt();
        // Editer compares this line with the one it was given: 3 in place of 2 means the record
        // moved, which keeps the table in edition when a frame is there. The other modes leave the
        // line alone.
        if (AMode == TypeModeEditionSelec::cEditSelecCellule && NouvelleLigne >= 0) ALigne = NouvelleLigne;
        return true;
    }
    void ValiderSaisieCellule(uint32_t ANumero, const TLigne& AContenu, int32_t) override
    {
        GetXiAff()->ModifierArticle(ANumero, AContenu);
    }
    void ApresModificationArticle(uint32_t ANumero, const TLigne& AContenu) override
    {
        // The fixture's version runs first so that its own handling is kept. The name noted next
        // comes from the record passed in, which during a creation is in no table yet.
        EssaiSelecAff::TContenuSelecAffEssai::ApresModificationArticle(ANumero, AContenu);
        Modifications.append(QStringLiteral("%1 %2").arg(ANumero).arg(AContenu.Nom));
    }
};

// Completing the value 99 for sorting renames the record "refusé", which the record table refuses.
class TTableCompletionRefusee : public EssaiSelecAff::TTableSelecAffEssai
{
    VW_CLASS(TTableCompletionRefusee, EssaiSelecAff::TTableSelecAffEssai)
public:
    using inherited::inherited;
    // The rename makes THookRefusEdition refuse the store that follows the completion. This
    // reaches the branch of Editer where the input was accepted but CompleterPourTriEtStocker
    // answers false.
    bool Completer(TLigne& AContenu, int32_t ACol) override
    {
        if (ACol != 1 || AContenu.Valeur != 99) return false;
        AContenu.Nom = QStringLiteral("refusé");
        return true;
    }
};

// The tree in a frame offscreen sorted on the value (column 1), both columns editable and
// creatable.
struct TBancEdition
{
    RefPtr<EssaiListeSelec::TContainerEssai>             Container{NewObject<EssaiListeSelec::TContainerEssai>()};
    EssaiSelecAff::TTableSelecAffEssai*                  Table = nullptr;   // owned by the content
    std::unique_ptr<TContenuEdition, FreeObjectDeleter>  Contenu;
    std::unique_ptr<TListeSelec>                         Liste;
    EssaiSelecAff::TypeArbre                             A;

    explicit TBancEdition(TypeOptionsListeSelec AOptions, bool ACompletionRefusee = false)
    {
        Table = ACompletionRefusee ? NewObject<TTableCompletionRefusee>() : NewObject<EssaiSelecAff::TTableSelecAffEssai>();
        // The hook works at the level of the record table, so it refuses a store whichever path
        // leads to it: creation, line edit or completed cell.
        Table->Xi()->AjouterHook(NewObject<THookRefusEdition>(Table->Xi()));
        A = EssaiSelecAff::RemplirArbre(*Table);
        Contenu.reset(NewObject<TContenuEdition>(Table));
        // Possible only once the tree is filled, as the number of Alpha.1 is known from then on.
        Contenu->Parent = A.Alpha1;
        Liste = EssaiListeSelec::NouvelleListe(false, Container.Get());
        Liste->resize(400, 500);
        Liste->DefinirColonnes({0, 1}, {120, 60}, {}, {});
        Liste->DefinirColonnesEditables({0, 1}, {0, 1});
        // EXPECT and not ASSERT: the fatal form returns from the function and cannot be used in a
        // constructor.
        EXPECT_TRUE(Liste->SetContenu(Contenu.get(), AOptions));
        Liste->DefinirTri(1, 1, -1, 0);
        EXPECT_EQ(Noms().mid(0, 4), (QStringList{"Alpha", "Alpha.1", "Martin", "Dupont"}));
        // Drops what the set-up itself reported, so the counts in a test start from zero.
        Container->Journal.clear();
    }
    // The list holds a bare pointer to the content, so it goes first; the content then frees the
    // table it owns.
    ~TBancEdition()
    {
        Liste.reset();
        Contenu.reset();
    }
    TBancEdition(const TBancEdition&) = delete;
    TBancEdition& operator=(const TBancEdition&) = delete;

    TListeSelec& L() { return *Liste; }
    // Follows the table's sort index, not the frame's lines, so it shows the order at once, even
    // before the frame is refilled.
    QStringList Noms() const
    {
        QStringList r;
        for (int32_t l = 0; l < Table->IndexTri()->Nombre(); ++l) r.append(Contenu->Stocke(Table->LigneEnNumero(l)).Nom);
        return r;
    }
    int32_t Ligne(uint32_t ANumero) const { return Table->NumeroEnLigne(ANumero); }
    QList<uint32_t> Ajoutes() const
    {
        const auto v = Contenu->NumerosAjoutes().Vue();
        return QList<uint32_t>(v.begin(), v.end());
    }
    // The names on the frame's chosen lines.
    QStringList NomsChoisis()
    {
        // Goes from the frame's lines to articles through the table's present order. A frame left
        // on old lines would therefore show the wrong names here.
        QStringList r;
        for (const int32_t l : Liste->GetLignesChoisies()) r.append(Contenu->Stocke(Table->LigneEnNumero(l)).Nom);
        return r;
    }
    // A creation is logged with 0 and line -1, whereas an edit is logged as "modification 1"
    // followed by its line.
    int32_t NbCreationsSignalees() const { return int32_t(Container->Journal.count(QStringLiteral("modification 0 -1"))); }
};

TEST(ContenuSelecAffEdition, EachAcceptedCreationInputAnswersTheMarkerAndTheCreationChoosesTheNewLine)
{
    TBancEdition b({O::cSelecAvecLigneNouveau});
    b.L().SetChoix({b.Ligne(b.A.Martin)}, {});
    b.Contenu->Saisies = {QStringLiteral("Leroy"), QStringLiteral("25")};
    ASSERT_TRUE(b.L().CreerDepuisLigneNouveau(0, {}, true));
    EXPECT_EQ(b.Contenu->Modifications, QStringList{QString("%1 Leroy").arg(Creation)})
        << "the record being created, under the editor's marker";
    EXPECT_TRUE(b.Contenu->GetTableAff()->NumerosSouhaitesVisibles().Contains(Creation));
    EXPECT_TRUE(b.Ajoutes().isEmpty()) << "no article has the marker: the selection is emptied";

    // Calls the content directly, without the frame's sequence: 26 reaches the record being
    // created but nothing is stored, and the 25 entered below replaces it.
    int32_t ligne = -1;
    b.Contenu->Saisies = {QStringLiteral("26")};
    EXPECT_TRUE(b.Contenu->Editer(&b.L(), M::cEditSelecNouveau, 1, ligne)) << "accepted: True, as the marker is not 0";
    EXPECT_EQ(b.Contenu->GetEditeur()->ContenuEdition().Valeur, 26);

    b.Contenu->Modifications.clear();
    b.Contenu->Saisies = {QStringLiteral("25")};
    ASSERT_TRUE(b.L().CreerDepuisLigneNouveau(1, {}, true));
    EXPECT_EQ(b.Noms().mid(0, 5), (QStringList{"Alpha", "Alpha.1", "Martin", "Leroy", "Dupont"}));
    const uint32_t leroy = b.Table->LigneEnNumero(3);
    // The first entry comes from Editer for the accepted value, under the marker. The second comes
    // from Creer, once the record has its real number.
    EXPECT_EQ(b.Contenu->Modifications, (QStringList{QString("%1 Leroy").arg(Creation), QString("%1 Leroy").arg(leroy)}));
    EXPECT_EQ(b.Ajoutes(), QList<uint32_t>{leroy});
    EXPECT_EQ(b.NomsChoisis(), QStringList{"Leroy"});
    EXPECT_EQ(b.NbCreationsSignalees(), 1);
    EXPECT_TRUE(b.Contenu->GetTableAff()->NumerosSouhaitesVisibles().IsEmpty()) << "emptied by the refill";
}

TEST(ContenuSelecAffEdition, WhatACreationChoosesFollowsTheListsOptions)
{
    struct
    {
        TypeOptionsListeSelec Options;
        bool ChoisitLaNouvelle;
        bool GardeLAncien;
        const char* Cas;
    } const cas[] = {
        {{O::cSelecAvecLigneNouveau}, true, false, "selection: the new line alone"},
        {{O::cSelecAvecLigneNouveau, O::cSelecItererCreation}, false, false, "iterated creation: nothing"},
        {{O::cSelecAvecLigneNouveau, O::cSelecAvecCheck}, false, true, "check mode: the checks stay"},
    };
    // A new bench for each case, as the options are given when the content is attached. In check
    // mode neither Editer nor Creer touches the chosen numbers; with iterated creation Creer
    // empties them and adds nothing.
    for (const auto& c : cas) {
        TBancEdition b(c.Options);
        b.L().SetChoix({b.Ligne(b.A.Martin)}, {});
        ASSERT_EQ(b.Ajoutes(), QList<uint32_t>{b.A.Martin}) << c.Cas;
        b.Contenu->Saisies = {QStringLiteral("Leroy"), QStringLiteral("5"), QStringLiteral("5")};
        ASSERT_TRUE(b.L().CreerDepuisLigneNouveau(0, {}, true)) << c.Cas;
        ASSERT_TRUE(b.L().CreerDepuisLigneNouveau(1, {}, true)) << c.Cas;
        const uint32_t leroy = b.Table->LigneEnNumero(2);
        ASSERT_EQ(b.Contenu->Stocke(leroy).Nom, QStringLiteral("Leroy")) << c.Cas;
        EXPECT_EQ(b.Ajoutes().contains(leroy), c.ChoisitLaNouvelle) << c.Cas;
        EXPECT_EQ(b.Ajoutes().contains(b.A.Martin), c.GardeLAncien) << c.Cas;
    }
}

TEST(ContenuSelecAffEdition, ARefusedCreationOrStoreAnswersFalseAndIsNotReported)
{
    // creation: the record table refuses the name
    TBancEdition b({O::cSelecAvecLigneNouveau, O::cSelecEditableCrayon});
    b.Contenu->Saisies = {QStringLiteral("refusé"), QStringLiteral("5")};
    // The name is accepted as an input, since the hook acts when the record is created and not
    // while it is typed.
    ASSERT_TRUE(b.L().CreerDepuisLigneNouveau(0, {}, true));
    b.Contenu->Modifications.clear();
    EXPECT_FALSE(b.L().CreerDepuisLigneNouveau(1, {}, true));
    EXPECT_EQ(b.L().EtatCreation(), 2);
    EXPECT_EQ(b.NbCreationsSignalees(), 0);
    EXPECT_EQ(b.Contenu->Modifications, QStringList{QString("%1 refusé").arg(Creation)}) << "the input only";
    EXPECT_EQ(b.Contenu->GetXiAff()->NbArticles(), 12);
    EXPECT_FALSE(b.Contenu->Creer(&b.L(), int32_t(E::cValidationOk))) << "nothing created: False";

    // the store of a line edit: the frame reports each column entered, then the store when made
    struct
    {
        QStringList Saisies;
        bool Stocke;
        // Each accepted column calls ApresModificationArticle through Editer, which gives two
        // calls. EditerPlusieurs adds the third only when OnMultiEdit answers a number other than
        // 0.
        QString Nom;
    } const cas[] = {{{"refusé", "10"}, false, "Martin"}, {{"Martinez", "10"}, true, "Martinez"}};
    // Can be computed once for both cases: the value entered is 10, the one Martin already has, so
    // his line does not change.
    const int32_t martin = b.Ligne(b.A.Martin);
    const QString signalement = QStringLiteral("modification 1 %1").arg(martin);
    for (const auto& c : cas) {
        b.Container->Journal.clear();
        b.Contenu->Modifications.clear();
        b.Contenu->Saisies = c.Saisies;
        int32_t ligne = martin;
        EXPECT_EQ(b.L().EditerLigne(ligne), c.Stocke) << qPrintable(c.Nom);
        EXPECT_EQ(b.Contenu->Stocke(b.A.Martin).Nom, c.Nom);
        EXPECT_EQ(b.Contenu->Modifications.size(), c.Stocke ? 3 : 2) << qPrintable(c.Nom);
        EXPECT_EQ(b.Container->Journal.count(signalement), c.Stocke ? 3 : 2) << qPrintable(c.Nom);
    }
    EXPECT_TRUE(b.Contenu->GetTableAff()->NumerosSouhaitesVisibles().Contains(b.A.Martin));

    // a cell edit whose record the table refuses once completed for sorting
    TBancEdition r({O::cSelecEditableDoubleClic}, true);
    // 99 makes the completion rename the record "refusé". Editer then returns before
    // ApresModificationArticle, which is why Modifications must stay empty.
    r.Contenu->Saisies = {QStringLiteral("99")};
    int32_t ligne = r.Ligne(r.A.Martin);
    EXPECT_FALSE(r.L().EditerCellule(ligne, 1, {}, true));
    EXPECT_EQ(r.Contenu->Stocke(r.A.Martin).Nom, QStringLiteral("Martin"));
    EXPECT_TRUE(r.Contenu->Modifications.isEmpty());
    EXPECT_FALSE(r.Container->Journal.contains(QStringLiteral("modification 1 %1").arg(r.Ligne(r.A.Martin))));
    EXPECT_FALSE(r.Contenu->GetTableAff()->EnEdition());
}

TEST(ContenuSelecAffEdition, AnEditThatMovedItsRecordIsSortedWhenTheFramesSequenceEnds)
{
    TBancEdition b({O::cSelecEditableDoubleClic});
    b.L().SetChoix({b.Ligne(b.A.Martin)}, {});
    // Martin (10) goes after Dupont (40) under Alpha.1
    b.Contenu->Saisies = {QStringLiteral("50")};
    b.Contenu->NouvelleLigne = 3;
    int32_t ligne = 2;
    ASSERT_TRUE(b.L().EditerCellule(ligne, 1, {}, false)) << "the frame does not end the sequence yet";
    EXPECT_EQ(ligne, 3);
    EXPECT_TRUE(b.Contenu->GetTableAff()->EnEdition()) << "kept in edition while the frame holds its lines";
    EXPECT_EQ(b.Noms().mid(2, 2), (QStringList{"Martin", "Dupont"}));
    EXPECT_EQ(b.Ajoutes(), QList<uint32_t>{b.A.Martin});

    // Ends the sequence held open above. The table leaves edition, sorts Martin (now 50) after
    // Dupont (40), and the frame is refilled so that its chosen line follows.
    b.L().NotifierEtatEdition(false);
    EXPECT_FALSE(b.Contenu->GetTableAff()->EnEdition());
    EXPECT_EQ(b.Noms().mid(2, 2), (QStringList{"Dupont", "Martin"}));
    EXPECT_EQ(b.NomsChoisis(), QStringList{"Martin"}) << "the chosen line follows its article";
    EXPECT_EQ(b.Container->Journal.last(), QStringLiteral("edition 0"));

    // a whole sequence through the frame ends sorted, and later changes sort again
    b.Contenu->Saisies = {QStringLiteral("50")};
    b.Contenu->NouvelleLigne = 11;
    ligne = b.Ligne(b.A.Petit);
    ASSERT_EQ(ligne, 10);
    ASSERT_TRUE(b.L().EditerCellule(ligne, 1, {}, true));
    EXPECT_FALSE(b.Contenu->GetTableAff()->EnEdition());
    EXPECT_EQ(b.Noms().mid(9, 3), (QStringList{"Gamma.1", "Dupont", "Petit"}));
    EXPECT_EQ(b.NomsChoisis(), QStringList{"Petit"});
    // Changed straight in the table, without an edit: were the table still in edition, the refill
    // below would leave Durand before Dupont.
    b.Table->Changer(b.A.Durand, [](TLigne& l) { l.Valeur = 50; });
    b.L().Actualiser(true);
    EXPECT_EQ(b.Noms().mid(5, 3), (QStringList{"Beta.1", "Dupont", "Durand"}));

    // an edit that keeps its place leaves nothing in edition
    b.Contenu->Saisies = {QStringLiteral("Dupond")};
    // With the line unchanged Editer finds no move and takes the table out of edition itself, even
    // though the frame does not end its sequence here.
    b.Contenu->NouvelleLigne = -1;
    ligne = b.Ligne(b.A.DupontA);
    ASSERT_TRUE(b.L().EditerCellule(ligne, 0, {}, false));
    EXPECT_FALSE(b.Contenu->GetTableAff()->EnEdition());
    EXPECT_EQ(b.Contenu->Stocke(b.A.DupontA).Nom, QStringLiteral("Dupond"));
}

TEST(ContenuSelecAffEdition, AnEditWithoutFrameThatMovedItsRecordLeavesNothingInEdition)
{
    TBancEdition b({O::cSelecEditableDoubleClic});
    // Martin (10) goes after Dupont (40) under Alpha.1, but no frame runs a sequence to end
    b.Contenu->Saisies = {QStringLiteral("50")};
    b.Contenu->NouvelleLigne = 3;
    int32_t ligne = b.Ligne(b.A.Martin);
    ASSERT_TRUE(b.Contenu->Editer(nullptr, M::cEditSelecCellule, 1, ligne));
    EXPECT_EQ(ligne, 3);
    EXPECT_FALSE(b.Contenu->GetTableAff()->EnEdition());
    b.L().Actualiser(true);
    EXPECT_EQ(b.Noms().mid(2, 2), (QStringList{"Dupont", "Martin"})) << "the next refill sorts";
}

TEST(ContenuSelecAffEdition, AnExceptionDuringAnEditEndsTheTablesEdition)
{
    TBancEdition b({O::cSelecEditableDoubleClic});
    b.Contenu->Saisies = {QStringLiteral("!")};
    int32_t ligne = b.Ligne(b.A.Martin);
    EXPECT_THROW(b.L().EditerCellule(ligne, 1, {}, false), Exception);
    EXPECT_FALSE(b.Contenu->GetTableAff()->EnEdition());
    // 45 puts Martin after Dupont (40). The new order shows that the exception did not leave the
    // table blocked in edition.
    b.Table->Changer(b.A.Martin, [](TLigne& l) { l.Valeur = 45; });
    b.L().Actualiser(true);
    EXPECT_EQ(b.Noms().mid(2, 2), (QStringList{"Dupont", "Martin"})) << "the table sorts again";

    // a refused input sorts what changed meanwhile and answers False
    b.Table->Changer(b.A.Martin, [](TLigne& l) { l.Valeur = 5; });
    b.Contenu->Saisies = {QStringLiteral("-")};
    ligne = 2;
    EXPECT_FALSE(b.Contenu->Editer(&b.L(), M::cEditSelecCellule, 1, ligne));
    EXPECT_EQ(b.Noms().mid(2, 2), (QStringList{"Martin", "Dupont"}));
}

}   // namespace EssaiContenuSelecAffEdition
