// Editing and creating lines of a selection content over a display table, driven by a real frame
// offscreen through its own edit sequences.
#include "CommunProduits/Affichage/listeselection/ListeSelecEssai_test.h"
#include "CommunProduits/Affichage/selecaff/ContenuSelecAff.h"
#include "CommunProduits/Affichage/tablesaff/TablesAffEssai_test.h"
#include "core/Exception.h"

#include <gtest/gtest.h>

namespace EssaiContenuSelecAffEdition {

using EssaiTablesAff::TTableAffEssai;
using EssaiTablesAff::TypeLigneAff;
using E = TypeEtatValidation;
using M = TypeModeEditionSelec;
using O = TypeOptionListeSelec;

constexpr uint32_t Creation = TEditeurSelecXi<TypeLigneAff>::NumeroCreation;

// Refuses the creation or the store of a record named "refusé".
class THookRefusEdition : public THookXi
{
    VW_CLASS(THookRefusEdition, THookXi)
public:
    using inherited::inherited;
    bool AvantCreation(uint32_t, const void* AValeurs) override { return Accepte(AValeurs); }
    bool AvantModification(uint32_t, const void*, const void* ANouvelles) override { return Accepte(ANouvelles); }
    TObject* Cloner() override { return nullptr; }
    void Rollback(TObject*) override {}
    void Commit(TObject*) override {}

private:
    static bool Accepte(const void* AValeurs)
    {
        return static_cast<const TypeLigneAff*>(AValeurs)->Nom != QStringLiteral("refusé");
    }
};

// A screen's content: column 0 is the name, column 1 the sort value. Each input takes the next
// text of Saisies ("-" refuses it, "!" raises); a cell input of column 1 moves the record and
// tells the frame its new line, as an in-place editor does.
class TContenuEdition : public TContenuSelecAff<TypeLigneAff>
{
public:
    using TContenuSelecAff<TypeLigneAff>::TContenuSelecAff;

    QStringList Saisies;
    QStringList Modifications;   // "number name" of each ApresModificationArticle

    TTableAffEssai* Table() const { return static_cast<TTableAffEssai*>(GetTableAff()); }
    TypeLigneAff Stocke(uint32_t ANumero) const { return GetXiAff()->GetContenu(ANumero); }

    bool SaisirArticle(TListeSelec*, TypeModeEditionSelec AMode, int32_t AColonne, int32_t& ALigne,
                       TypeLigneAff& AContenu) override
    {
        const QString saisie = Saisies.isEmpty() ? QStringLiteral("-") : Saisies.takeFirst();
        if (saisie == QStringLiteral("!")) throw Exception(QStringLiteral("saisie"));
        if (saisie == QStringLiteral("-")) return false;
        if (AColonne == 0) {
            AContenu.Nom = saisie;
            return true;
        }
        AContenu.Col1 = saisie.toInt();
        if (AMode == TypeModeEditionSelec::cEditSelecCellule) {
            // where the record goes once sorted: after every other line of a smaller value
            int32_t ligne = 0;
            for (int32_t l = 0; l < GetTableAff()->IndexTri()->Nombre(); ++l) {
                const uint32_t n = GetTableAff()->LigneEnNumero(l);
                if (n != GetTableAff()->LigneEnNumero(ALigne) && Stocke(n).Col1 < AContenu.Col1) ++ligne;
            }
            ALigne = ligne;
        }
        return true;
    }
    void ValiderSaisieCellule(uint32_t ANumero, const TypeLigneAff& AContenu, int32_t) override
    {
        GetXiAff()->ModifierArticle(ANumero, AContenu);
    }
    void ApresModificationArticle(uint32_t ANumero, const TypeLigneAff& AContenu) override
    {
        Modifications.append(QStringLiteral("%1 %2").arg(ANumero).arg(AContenu.Nom));
    }
};

// A frame offscreen sorted on column 1 over "b" (10), "a" (20), "c" (30), "d" (40).
struct TBancEdition
{
    EssaiListeSelec::TPropre<TContenuEdition> Contenu;
    RefPtr<EssaiListeSelec::TContainerEssai>  Container{NewObject<EssaiListeSelec::TContainerEssai>()};
    std::unique_ptr<TListeSelec>              Liste;
    uint32_t A = 0, B = 0, C = 0, D = 0;

    explicit TBancEdition(TypeOptionsListeSelec AOptions)
    {
        EssaiTablesAff::TTableEssai table = EssaiTablesAff::TablePlate();
        table->Xi()->AjouterHook(NewObject<THookRefusEdition>(table->Xi()));
        // each record its own reference
        const auto ajouter = [&table](const QString& ANom, int32_t ACol1) {
            const uint32_t n = table->Ajouter(ANom, ACol1);
            table->Changer(n, [n](TypeLigneAff& l) { l.NumeroRef = 100 + n; });
            return n;
        };
        A = ajouter(QStringLiteral("a"), 20);
        B = ajouter(QStringLiteral("b"), 10);
        C = ajouter(QStringLiteral("c"), 30);
        D = ajouter(QStringLiteral("d"), 40);
        Contenu.reset(NewObject<TContenuEdition>(table.release()));
        Liste = EssaiListeSelec::NouvelleListe(false, Container.Get());
        Liste->DefinirColonnes({0, 1}, {80, 80}, {}, {});
        Liste->DefinirColonnesEditables({0, 1}, {0, 1});
        EXPECT_TRUE(Liste->SetContenu(Contenu.get(), AOptions));
        Liste->DefinirTri(1, 1, -1, 0);
        EXPECT_EQ(Lignes(), (QStringList{"b", "a", "c", "d"}));
        Container->Journal.clear();
    }
    TListeSelec& L() { return *Liste; }
    QStringList Lignes() const { return Contenu->Table()->Lignes(); }
    QList<uint32_t> Ajoutes() const
    {
        const auto v = Contenu->NumerosAjoutes().Vue();
        return QList<uint32_t>(v.begin(), v.end());
    }
    // The names on the frame's chosen lines.
    QStringList NomsChoisis()
    {
        QStringList r;
        for (const int32_t l : Liste->GetLignesAjoutees())
            r.append(Contenu->Stocke(Contenu->GetTableAff()->LigneEnNumero(l)).Nom);
        return r;
    }
    int32_t NbCreationsSignalees() const { return int32_t(Container->Journal.count(QStringLiteral("modification 0 -1"))); }
};

TEST(ContenuSelecAffEdition, EachAcceptedCreationInputAnswersTheMarkerAndTheCreationChoosesTheNewLine)
{
    TBancEdition b({O::cSelecAvecLigneNouveau});
    b.L().SetChoix({2}, {});
    b.Contenu->Saisies = {QStringLiteral("e"), QStringLiteral("25")};
    ASSERT_TRUE(b.L().CreerDepuisLigneNouveau(0, {}, true));
    EXPECT_EQ(b.Contenu->Modifications, QStringList{QString("%1 e").arg(Creation)})
        << "the record being created, under the editor's marker";
    EXPECT_TRUE(b.Contenu->GetTableAff()->NumerosSouhaitesVisibles().Contains(Creation));
    EXPECT_TRUE(b.Ajoutes().isEmpty()) << "no article has the marker: the selection is emptied";

    int32_t ligne = -1;
    b.Contenu->Saisies = {QStringLiteral("26")};
    EXPECT_TRUE(b.Contenu->Editer(&b.L(), M::cEditSelecNouveau, 1, ligne)) << "accepted: True, not the marker's 0";
    EXPECT_EQ(b.Contenu->GetEditeur()->ContenuEdition().Col1, 26);

    b.Contenu->Modifications.clear();
    b.Contenu->Saisies = {QStringLiteral("25")};
    ASSERT_TRUE(b.L().CreerDepuisLigneNouveau(1, {}, true));
    EXPECT_EQ(b.Lignes(), (QStringList{"b", "a", "e", "c", "d"}));
    const uint32_t e = b.Contenu->Table()->LigneEnNumero(2);
    EXPECT_EQ(b.Contenu->Modifications, (QStringList{QString("%1 e").arg(Creation), QString("%1 e").arg(e)}));
    EXPECT_EQ(b.Ajoutes(), QList<uint32_t>{e});
    EXPECT_EQ(b.NomsChoisis(), QStringList{"e"});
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
    for (const auto& c : cas) {
        TBancEdition b(c.Options);
        b.L().SetChoix({1}, {});
        ASSERT_EQ(b.Ajoutes(), QList<uint32_t>{b.A}) << c.Cas;
        b.Contenu->Saisies = {QStringLiteral("e"), QStringLiteral("5")};
        ASSERT_TRUE(b.L().CreerDepuisLigneNouveau(0, {}, true)) << c.Cas;
        b.Contenu->Saisies = {QStringLiteral("5")};
        ASSERT_TRUE(b.L().CreerDepuisLigneNouveau(1, {}, true)) << c.Cas;
        const uint32_t e = b.Contenu->Table()->LigneEnNumero(0);
        ASSERT_EQ(b.Contenu->Stocke(e).Nom, QStringLiteral("e")) << c.Cas;
        EXPECT_EQ(b.Ajoutes().contains(e), c.ChoisitLaNouvelle) << c.Cas;
        EXPECT_EQ(b.Ajoutes().contains(b.A), c.GardeLAncien) << c.Cas;
    }
}

TEST(ContenuSelecAffEdition, ARefusedCreationOrStoreAnswersFalseAndIsNotReported)
{
    // creation: the record table refuses the name
    TBancEdition b({O::cSelecAvecLigneNouveau, O::cSelecEditableCrayon, O::cSelecEditableDoubleClic});
    b.L().SetChoix({1}, {});
    b.Contenu->Saisies = {QStringLiteral("refusé"), QStringLiteral("5")};
    ASSERT_TRUE(b.L().CreerDepuisLigneNouveau(0, {}, true));
    b.Contenu->Modifications.clear();
    EXPECT_FALSE(b.L().CreerDepuisLigneNouveau(1, {}, true));
    EXPECT_EQ(b.L().EtatCreation(), 2);
    EXPECT_EQ(b.NbCreationsSignalees(), 0);
    EXPECT_EQ(b.Contenu->Modifications, QStringList{QString("%1 refusé").arg(Creation)}) << "the input only";
    EXPECT_EQ(b.Contenu->GetXiAff()->NbArticles(), 4);
    EXPECT_FALSE(b.Contenu->Creer(&b.L(), int32_t(E::cValidationOk))) << "nothing created: False";

    // the store of a line edit: the frame reports each column entered, then the store when made
    struct
    {
        QStringList Saisies;
        bool Stocke;
        QString Nom;
    } const cas[] = {{{"refusé", "20"}, false, "a"}, {{"aa", "20"}, true, "aa"}};
    for (const auto& c : cas) {
        b.Container->Journal.clear();
        b.Contenu->Modifications.clear();
        b.Contenu->Saisies = c.Saisies;
        int32_t ligne = 1;
        EXPECT_EQ(b.L().EditerLigne(ligne), c.Stocke) << qPrintable(c.Nom);
        EXPECT_EQ(b.Contenu->Stocke(b.A).Nom, c.Nom);
        EXPECT_EQ(b.Contenu->Modifications.size(), c.Stocke ? 3 : 2) << qPrintable(c.Nom);
        EXPECT_EQ(b.Container->Journal.count(QStringLiteral("modification 1 1")), c.Stocke ? 3 : 2) << qPrintable(c.Nom);
    }
    EXPECT_TRUE(b.Contenu->GetTableAff()->NumerosSouhaitesVisibles().Contains(b.A));
}

TEST(ContenuSelecAffEdition, AnEditThatMovedItsRecordIsSortedWhenTheFramesSequenceEnds)
{
    TBancEdition b({O::cSelecEditableDoubleClic});
    b.L().SetChoix({0}, {});
    // "b" (line 0) goes after "c"
    b.Contenu->Saisies = {QStringLiteral("35")};
    int32_t ligne = 0;
    ASSERT_TRUE(b.L().EditerCellule(ligne, 1, {}, false)) << "the frame does not end the sequence yet";
    EXPECT_EQ(ligne, 2);
    EXPECT_TRUE(b.Contenu->GetTableAff()->EnEdition()) << "kept in edition while the frame holds its lines";
    EXPECT_EQ(b.Lignes(), (QStringList{"b", "a", "c", "d"}));
    EXPECT_EQ(b.Ajoutes(), QList<uint32_t>{b.B});

    b.L().NotifierEtatEdition(false);
    EXPECT_FALSE(b.Contenu->GetTableAff()->EnEdition());
    EXPECT_EQ(b.Lignes(), (QStringList{"a", "c", "b", "d"}));
    EXPECT_EQ(b.NomsChoisis(), QStringList{"b"}) << "the chosen line follows its article";
    EXPECT_EQ(b.Container->Journal.last(), QStringLiteral("edition 0"));

    // a whole sequence through the frame ends sorted, and later changes sort again
    b.Contenu->Saisies = {QStringLiteral("5")};
    ligne = 3;
    ASSERT_TRUE(b.L().EditerCellule(ligne, 1, {}, true));
    EXPECT_FALSE(b.Contenu->GetTableAff()->EnEdition());
    EXPECT_EQ(b.Lignes(), (QStringList{"d", "a", "c", "b"}));
    EXPECT_EQ(b.NomsChoisis(), QStringList{"d"});
    b.Contenu->Table()->Changer(b.A, [](TypeLigneAff& l) { l.Col1 = 50; });
    b.L().Actualiser(true);
    EXPECT_EQ(b.Lignes(), (QStringList{"d", "c", "b", "a"}));

    // an edit that keeps its place leaves nothing in edition
    b.Contenu->Saisies = {QStringLiteral("dd")};
    ligne = 0;
    ASSERT_TRUE(b.L().EditerCellule(ligne, 0, {}, false));
    EXPECT_FALSE(b.Contenu->GetTableAff()->EnEdition());
    EXPECT_EQ(b.Contenu->Stocke(b.D).Nom, QStringLiteral("dd"));
}

TEST(ContenuSelecAffEdition, AnExceptionDuringAnEditEndsTheTablesEdition)
{
    TBancEdition b({O::cSelecEditableDoubleClic});
    b.Contenu->Saisies = {QStringLiteral("!")};
    int32_t ligne = 1;
    EXPECT_THROW(b.L().EditerCellule(ligne, 1, {}, false), Exception);
    EXPECT_FALSE(b.Contenu->GetTableAff()->EnEdition());
    b.Contenu->Table()->Changer(b.A, [](TypeLigneAff& l) { l.Col1 = 5; });
    b.L().Actualiser(true);
    EXPECT_EQ(b.Lignes(), (QStringList{"a", "b", "c", "d"})) << "the table sorts again";

    // a refused input sorts what changed meanwhile and answers False
    b.Contenu->Table()->Changer(b.A, [](TypeLigneAff& l) { l.Col1 = 45; });
    b.Contenu->Saisies = {QStringLiteral("-")};
    ligne = 0;
    EXPECT_FALSE(b.Contenu->Editer(&b.L(), M::cEditSelecCellule, 1, ligne));
    EXPECT_EQ(b.Lignes(), (QStringList{"b", "c", "d", "a"}));
}

}   // namespace EssaiContenuSelecAffEdition
