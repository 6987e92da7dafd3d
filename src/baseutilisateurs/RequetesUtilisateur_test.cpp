#include "baseutilisateurs/BaseUTIEssai_testsupport.h"
#include "sessions/types/FormatIdentite.h"
#include <gtest/gtest.h>

namespace {

using F = TypeFonctionUtilisateur;

TEST(RequetesUtilisateur, UtilisateursAffectablesAuGroupe)
{
    TBaseUTIEssai b;
    const uint32_t s1 = b.ServeurDonnees("S1");
    const uint32_t s2 = b.ServeurDonnees("S2");
    const uint32_t admin = b.Groupe("Administration", TypeGenreAutorisation::GA_Admin);
    const uint32_t profs = b.Groupe("Profs");
    const uint32_t vie = b.Groupe("Vie scolaire");
    const TypeFonctionsUtilisateur base{F::FU_UtilisateurBase};
    const TypeFonctionsUtilisateur potentiel{F::FU_UtilisateurBase, F::FU_AdminBasePotentiel};
    const TypeFonctionsUtilisateur super{F::FU_UtilisateurBase, F::FU_AdminBasePotentiel, F::FU_SuperAdministrateur};

    const uint32_t simple = b.Utilisateur("simple", base);
    const uint32_t candidat = b.Utilisateur("candidat", potentiel);
    const uint32_t superAdmin = b.Utilisateur("super", super);
    const uint32_t dansProfs = b.Utilisateur("dansProfs", base);
    const uint32_t dansVie = b.Utilisateur("dansVie", potentiel);
    const uint32_t ailleurs = b.Utilisateur("ailleurs", base);
    const uint32_t spr = b.Utilisateur("SPR", potentiel);
    b.Affectation(s1, dansProfs, profs);
    b.Affectation(s1, dansVie, vie);
    b.Affectation(s2, ailleurs, vie);
    b->XiUtilisateur()->SetNumeroSPR(spr);

    TRequetesUtilisateur* r = b->RequetesUtilisateur();
    // administrator group: potential administrators only, super-administrators included
    EXPECT_EQ(r->UtilisateursAffectablesAuGroupe(s1, admin), (std::vector<uint32_t>{candidat, superAdmin}));
    // any other group: no super-administrator; assigned to it here: kept, to another group: not
    EXPECT_EQ(r->UtilisateursAffectablesAuGroupe(s1, profs), (std::vector<uint32_t>{simple, candidat, dansProfs, ailleurs}));
    EXPECT_EQ(r->UtilisateursAffectablesAuGroupe(s2, profs),
              (std::vector<uint32_t>{simple, candidat, dansProfs, dansVie}));
    EXPECT_THROW(r->UtilisateursAffectablesAuGroupe(s1, 999), std::exception);
}

TEST(RequetesUtilisateur, TextesDuDestinataire)
{
    TBaseUTIEssai b;
    TypeVilleBU ville{};
    ville.Nom = "Lyon";
    const uint32_t lyon = b->XiVilleBU()->CreerAvecControle(ville);
    TypeUtilisateur u{};
    b->XiUtilisateur()->ValeursParDefaut(u);
    u.SecretAuthentification.Login = TypeLoginChiffre::Create("jdupont");
    u.Civilite = "M.";
    u.Adresse1 = b.Chiffrer("1 rue des Lilas");
    u.NumeroVille = lyon;
    const uint32_t avecVille = b->XiUtilisateur()->CreerAvecControle(u);
    u.SecretAuthentification.Login = TypeLoginChiffre::Create("sansnom");
    u.NumeroVille = 0;
    u.Nom.clear();
    u.Prenom = "Zoé";
    const uint32_t sansNom = b->XiUtilisateur()->CreerAvecControle(u);

    RefPtr<IRequetesVisuIndividu> r = Interroger<IRequetesVisuIndividu>(static_cast<IInterface*>(
        static_cast<IRequetesVisuIndividu*>(b->RequetesVisuUtilisateur())));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->GetAdresse1(avecVille), "1 rue des Lilas");
    EXPECT_EQ(r->GetVille(avecVille), "Lyon");
    EXPECT_EQ(r->GetVille(sansNom), "");
    EXPECT_EQ(r->GetRegion(avecVille), "");
    EXPECT_EQ(r->GetCivilite(avecVille), "M.");
    // no login in place of the empty name, unlike the users table's own identity
    EXPECT_EQ(b->XiUtilisateur()->GetIdentite(sansNom, 0), "sansnom");
    EXPECT_EQ(r->GetIdentite(sansNom, 1), FormaterIdentite(QString(), {"Zoé"}, "Zoé", "M.", 1));
    EXPECT_FALSE(r->GetIdentite(sansNom, 1).contains("sansnom"));
    for (uint32_t absent : {0u, 999u}) {
        EXPECT_EQ(r->GetAdresse1(absent), "");
        EXPECT_EQ(r->GetIdentite(absent, 1), "");
        EXPECT_EQ(r->GetPays(absent), "");
    }
}

} // namespace
