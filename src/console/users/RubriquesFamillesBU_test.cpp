// The family headings selection over a real user base whose relations service applies each
// change to its tables.
#include "console/users/ChoixRubriquesFamillesBU.h"
#include "console/users/FamillesBUEssai_test.h"

#include <gtest/gtest.h>

namespace {

using E = TypeEtatCoche;
constexpr TypeGenreFamilleBU U = TypeGenreFamilleBU::GFBU_Utilisateur;

struct TBancRubriques : TBancFamillesBU
{
    std::unique_ptr<TContenuSelecCP_Familles, FreeObjectDeleter> Contenu;
    std::unique_ptr<TListeSelec> Liste;
    ~TBancRubriques()
    {
        Liste.reset();
        Contenu.reset();
    }
    void Ouvrir(const QList<uint32_t>& AElements, uint32_t AFamille, bool AToutes)
    {
        Contenu.reset(NewObject<TContenuSelecCP_Familles>(Gestion.Get(), std::span<const uint32_t>(AElements.data(), AElements.size()),
                                                          U, AFamille, AToutes));
        Liste.reset(TListeSelec::CreateIntegree(nullptr, nullptr));
        Liste->resize(300, 400);
        Liste->DefinirColonnes({0}, {200}, {}, {});
        Liste->DefinirLignesTitre({0});
        Liste->show();
        using O = TypeOptionListeSelec;
        ASSERT_TRUE(Liste->SetContenu(Contenu.get(), {O::cSelecAvecCheck, O::cSelecAvecLigneNouveau, O::cSelecSansColorierSelection,
                                                      O::cSelecToujoursValidable}));
    }
    // "name: state" for each visible line, a category line as "[name]".
    QStringList Lignes()
    {
        QStringList r;
        for (int32_t l = 0; l < Contenu->GetNbLignes(Liste.get()); ++l) {
            const TypeContenuLigne c = Contenu->GetContenuLigne(l);
            const QString nom = Contenu->GetTexteChampLigne(0, c, 0);
            if (c.GenreLigne == TContenuSelecCP_Familles::GenreLigneFamille) r << QStringLiteral("[%1]").arg(nom);
            else r << QStringLiteral("%1: %2").arg(nom).arg(int(Liste->GetEtatCoche(l)));
        }
        return r;
    }
    int32_t Ligne(const QString& ANom)
    {
        for (int32_t l = 0; l < Contenu->GetNbLignes(Liste.get()); ++l)
            if (Contenu->GetTexteChampLigne(0, Contenu->GetContenuLigne(l), 0) == ANom) return l;
        return -1;
    }
    void Cocher(const QString& ANom, E AEtat) { Liste->AffecterEtatCocheLigne(Ligne(ANom), int32_t(AEtat), 0, false); }
    bool Relie(uint32_t AElement, uint32_t AFamille, uint32_t ARubrique)
    {
        return Base()->XiRelationFamilleBU()->ChercherRelation(U, AElement, AFamille, ARubrique) != 0;
    }
};

QString Etat(const char* ANom, E AEtat)
{
    return QStringLiteral("%1: %2").arg(QString::fromUtf8(ANom)).arg(int(AEtat));
}

} // namespace

// One user in A: A ticked, B not; validating unchanged deletes the relation and makes it again.
TEST(RubriquesFamillesBU, OneUserValidatedUnchangedIsRelatedAgain)
{
    TBancRubriques b;
    const uint32_t u = b.B.Utilisateur(QStringLiteral("eleve"));
    const uint32_t f = b.B.Famille(QStringLiteral("Classes"));
    const uint32_t a = b.B.Rubrique(f, QStringLiteral("A"));
    b.B.Rubrique(f, QStringLiteral("B"));
    b.B.Relier(u, a);
    b.Ouvrir({u}, f, false);
    EXPECT_EQ(b.Lignes(), (QStringList{Etat("A", E::cEtatCoche), Etat("B", E::cEtatDecoche)}));
    EXPECT_EQ(b.Contenu->Titre(), QStringLiteral("Classes"));
    EXPECT_EQ(b.Contenu->GetTexteTitre(b.Liste.get(), 0, 0), QStringLiteral("Classes"));
    b.Liste->Valider();
    EXPECT_EQ(b.Appels(), (QStringList{QStringLiteral("Relation.Supprimer %1 %2").arg(u).arg(a),
                                       QStringLiteral("Relation.Creer %1 %2").arg(u).arg(a)}));
    EXPECT_TRUE(b.Relie(u, f, a));
}

// Two users, one in A: A is mixed; mixed keeps both as they were, ticked relates both, unticked
// removes the one relation.
TEST(RubriquesFamillesBU, AMixedHeadingKeepsEachUserAsHeWas)
{
    for (const E fin : {E::cEtatMixte, E::cEtatCoche, E::cEtatDecoche}) {
        TBancRubriques b;
        const uint32_t u1 = b.B.Utilisateur(QStringLiteral("un"));
        const uint32_t u2 = b.B.Utilisateur(QStringLiteral("deux"));
        const uint32_t f = b.B.Famille(QStringLiteral("Classes"));
        const uint32_t a = b.B.Rubrique(f, QStringLiteral("A"));
        b.B.Relier(u1, a);
        b.Ouvrir({u2, u1}, f, false);
        ASSERT_EQ(b.Lignes(), QStringList{Etat("A", E::cEtatMixte)});
        if (fin != E::cEtatMixte) b.Cocher(QStringLiteral("A"), fin);
        b.Liste->Valider();
        const bool tous = fin == E::cEtatCoche;
        EXPECT_EQ(b.Relie(u1, f, a), fin != E::cEtatDecoche) << int(fin);
        EXPECT_EQ(b.Relie(u2, f, a), tous) << int(fin);
        if (fin == E::cEtatMixte) {
            EXPECT_TRUE(b.Appels().isEmpty());
        }
    }
}

// All families: each family of the kind is a category line with its headings indented, only the
// dialog's family expanded; a family without headings still has its line. Without all families,
// only the dialog's family and nothing for one without headings.
TEST(RubriquesFamillesBU, AllFamiliesShowsEachFamilyAsACategory)
{
    TBancRubriques b;
    const uint32_t u = b.B.Utilisateur(QStringLiteral("eleve"));
    const uint32_t options = b.B.Famille(QStringLiteral("Options"));
    const uint32_t classes = b.B.Famille(QStringLiteral("Classes"));
    const uint32_t vide = b.B.Famille(QStringLiteral("Vide"));
    b.B.Famille(QStringLiteral("Profils"), TypeGenresFamillesBU{TypeGenreFamilleBU::GFBU_GroupeUtilisateurs});
    b.B.Rubrique(classes, QStringLiteral("6e A"));
    b.B.Rubrique(options, QStringLiteral("Latin"));
    b.Ouvrir({u}, classes, true);
    EXPECT_EQ(b.Contenu->Titre(), QStringLiteral("Familles d'utilisateurs"));
    EXPECT_EQ(b.Contenu->GetTexteTitre(b.Liste.get(), 0, 0), QStringLiteral("Familles"));
    QStringList categories;
    for (uint32_t n : b.Contenu->GetXiAff()->GetNumerosArticles()) {
        const TypeContenuLigne l = b.Contenu->GetXiAff()->GetContenu(n);
        const QString nom = b.Contenu->GetTexteChampLigne(n, l, 0);
        if (l.GenreLigne == TContenuSelecCP_Familles::GenreLigneFamille) {
            categories << nom;
            EXPECT_TRUE(l.Cliquabilite.Contient(TypeCliquabilite::cCategorie));
            EXPECT_EQ(l.Cliquabilite.Contient(TypeCliquabilite::cDeployee), l.NumeroRef == classes) << nom.toStdString();
        } else {
            EXPECT_EQ(l.Indentation, 1) << nom.toStdString();
        }
    }
    EXPECT_EQ(categories, (QStringList{QStringLiteral("Classes"), QStringLiteral("Options"), QStringLiteral("Vide")}));

    // the dialog's family alone: one without headings shows nothing
    b.Liste.reset();
    b.Contenu.reset();
    b.Ouvrir({}, vide, false);
    EXPECT_TRUE(b.Lignes().isEmpty());
    EXPECT_EQ(b.Contenu->Titre(), QStringLiteral("Familles")) << "no element";
}

// The creation line opens the families editor; what it made is listed when it closes.
TEST(RubriquesFamillesBU, TheCreationLineOpensTheFamiliesEditor)
{
    TBancRubriques b;
    const uint32_t u = b.B.Utilisateur(QStringLiteral("eleve"));
    b.Ouvrir({u}, 0, true);
    EXPECT_TRUE(b.Lignes().isEmpty());
    int32_t ouvertures = 0;
    TContenuSelecCP_Familles::EditeurFamilles = [&](IGestionBaseUtilisateurs* AGestion) {
        ++ouvertures;
        EXPECT_EQ(AGestion, static_cast<IGestionBaseUtilisateurs*>(b.Gestion.Get()));
        b.B.Rubrique(b.B.Famille(QStringLiteral("Classes")), QStringLiteral("6e A"));
    };
    b.Contenu->Creer(b.Liste.get(), int32_t(TypeEtatValidation::cValidationDebut));
    TContenuSelecCP_Familles::EditeurFamilles = {};
    EXPECT_EQ(ouvertures, 1);
    // listed under its category, collapsed (only the dialog's family opens expanded)
    EXPECT_EQ(b.Lignes(), QStringList{QStringLiteral("[Classes]")});
    EXPECT_EQ(b.Contenu->GetXiAff()->NbArticles(), 2);
}
