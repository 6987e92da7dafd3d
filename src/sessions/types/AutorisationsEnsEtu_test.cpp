#include "sessions/types/AutorisationsEnsEtu.h"
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

TEST(AutorisationsEnsEtu, FinancingPairAndHeadings)
{
    TypeAutorisationsEnsEtu a;
    EcrireAutorisation(TypeUA_Admin_Etu::TUAAEtu_Fin_Editer, a, true);
    EXPECT_TRUE(a.FinEditer);
    EXPECT_TRUE(a.FinConsulter);
    EcrireAutorisation(TypeUA_Modif_Etu::TUAMEtu_Fin_Editer, a, false);
    EXPECT_FALSE(a.FinEditer);
    EXPECT_TRUE(a.FinConsulter);

    bool valeur = true;
    LireAutorisation(TypeUA_Modif_Ens::TUAMEns__Ens_Personnel, valeur, TypeAutorisationsEnsEtu());
    EXPECT_TRUE(valeur);
    const TypeAutorisationsEnsEtu avant = a;
    EcrireAutorisation(TypeUA_Modif_Etu::TUAMEtu__Par, a, true);
    EXPECT_EQ(std::memcmp(&avant, &a, sizeof a), 0);
}

TEST(AutorisationsEnsEtu, EachLeafItemOwnsOneFlag)
{
    // writing an item sets its flag alone, and reading gives it back (administrator items through
    // the modification item they stand for)
    struct Cas
    {
        std::function<void(TypeAutorisationsEnsEtu&)> Ecrire;
        std::function<bool(const TypeAutorisationsEnsEtu&)> Lire;
        bool TypeAutorisationsEnsEtu::*Drapeau;
    };
    const Cas cas[] = {
        {[](auto& r) { EcrireAutorisation(TypeUA_Modif_Ens::TUAMEns_Ens_Suppr, r, true); },
         [](const auto& r) { bool v = false; LireAutorisation(TypeUA_Modif_Ens::TUAMEns_Ens_Suppr, v, r); return v; },
         &TypeAutorisationsEnsEtu::EnsSupprimer},
        {[](auto& r) { EcrireAutorisation(TypeUA_Admin_Ens::TUAAEns_Ens_ApportDepassable, r, true); },
         [](const auto& r) { bool v = false; LireAutorisation(TypeUA_Admin_Ens::TUAAEns_Ens_ApportDepassable, v, r); return v; },
         &TypeAutorisationsEnsEtu::EnsApportDepassable},
        {[](auto& r) { EcrireAutorisation(TypeUA_Admin_Ens::TUAAEns_Ens_VoirGererPersonnel, r, true); },
         [](const auto& r) { bool v = false; LireAutorisation(TypeUA_Modif_Ens::TUAMEns_Ens_VoirGererPersonnel, v, r); return v; },
         &TypeAutorisationsEnsEtu::EnsVoirGererPersonnel},
        {[](auto& r) { EcrireAutorisation(TypeUA_Modif_Etu::TUAMEtu_Etu_Raz_mdp, r, true); },
         [](const auto& r) { bool v = false; LireAutorisation(TypeUA_Modif_Etu::TUAMEtu_Etu_Raz_mdp, v, r); return v; },
         &TypeAutorisationsEnsEtu::EtuRazMotDePasse},
        {[](auto& r) { EcrireAutorisation(TypeUA_Admin_Etu::TUAAEtu_Par_Suppr, r, true); },
         [](const auto& r) { bool v = false; LireAutorisation(TypeUA_Admin_Etu::TUAAEtu_Par_Suppr, v, r); return v; },
         &TypeAutorisationsEnsEtu::ParSupprimer},
        {[](auto& r) { EcrireAutorisation(TypeUA_Modif_Etu::TUAMEtu_Par_Raz_mdp, r, true); },
         [](const auto& r) { bool v = false; LireAutorisation(TypeUA_Modif_Etu::TUAMEtu_Par_Raz_mdp, v, r); return v; },
         &TypeAutorisationsEnsEtu::ParRazMotDePasse},
    };
    for (const Cas& c : cas) {
        TypeAutorisationsEnsEtu r;
        c.Ecrire(r);
        EXPECT_TRUE(r.*c.Drapeau);
        EXPECT_TRUE(c.Lire(r));
        r.*c.Drapeau = false;
        const TypeAutorisationsEnsEtu vide;
        EXPECT_EQ(std::memcmp(&r, &vide, sizeof r), 0) << "un seul drapeau";
    }
}

TEST(AutorisationsEnsEtu, Labels)
{
    EXPECT_EQ(Libelle(TypeUA_Admin_Ens::TUAAEns_Ens_ApportDepassable),
              QStringLiteral("Autoriser le dépassement de l'apport d'un professeur"));
    EXPECT_EQ(Libelle(TypeUA_Admin_Etu::TUAAEtu__Org), QStringLiteral("Organismes et financements"));
    EXPECT_EQ(Libelle(TypeUA_Modif_Etu::TUAMEtu__Etu), QStringLiteral("Étudiants"));
    EXPECT_EQ(Libelle(TypeUA_Admin_Etu::TUAAEtu_Par_Creer), QStringLiteral("Créer des parents"));
    EXPECT_EQ(Libelle(static_cast<TypeUA_Modif_Ens>(40)), QString());
}
