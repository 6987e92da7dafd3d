/*
 * Runs the managers of initial articles on a test base whose services are fakes, then checks the
 * tables and the journal of service calls. The cases cover an empty base, one that already has its
 * articles, verification without creation, refused creations, and the administrator group in both
 * of its modes. The journal matters as much as the rows: failed creations are swallowed by the
 * managers, so the list of calls is what tells a creation that was refused from one that was never
 * asked for.
 */
#include "baseutilisateurs/BaseUTIEssai_testsupport.h"
#include <gtest/gtest.h>

namespace {

using F = TypeFonctionUtilisateur;

TEST(ArticlesInitiauxUTI, UneNouvelleBaseRecoitSesTroisArticles)
{
    TBaseUTIAvecServicesFactices b;
    // False allows creation, true would only verify.
    b.ArticlesInitiaux(false);
    // the administrators' group, then the product's two initial groups of an empty table
    EXPECT_EQ(b.Journal.Appels, QStringList({"ServeurDonnees.Creer", "Utilisateur.Creer", "GroupeUtilisateurs.Creer",
                                             "GroupeUtilisateurs.Creer", "GroupeUtilisateurs.Creer"}));

    TXiServeurDonnees* serveurs = b->XiServeurDonnees();
    const uint32_t mono = serveurs->GetNumeroMonoServeur();
    ASSERT_NE(mono, 0u);
    EXPECT_EQ(serveurs->Valeurs(mono).NomSysteme, "MonoServeur");
    // Recording the number also locks the row, so the base's own server can no longer be modified.
    EXPECT_FALSE(serveurs->PeutModifier(mono));

    TXiUtilisateur* utilisateurs = b->XiUtilisateur();
    const uint32_t spr = utilisateurs->TrouverParLoginEnClair("SPR");
    ASSERT_NE(spr, 0u);
    EXPECT_TRUE(utilisateurs->EstSPR(spr));
    EXPECT_FALSE(utilisateurs->PeutModifier(spr));
    const TypeUtilisateur& u = utilisateurs->Valeurs(spr);
    EXPECT_EQ(u.Nom, "Superviseur");
    // 199 is 128 + 64 + 4 + 2 + 1: five bits for the five functions that FonctionsSPR lists.
    EXPECT_EQ(u.FonctionsUtilisateur.Octets()[0], 199);

    const uint32_t admin = b->XiGroupeUtilisateurs()->TrouverParNom("Administration");
    ASSERT_NE(admin, 0u);
    EXPECT_EQ(b->XiGroupeUtilisateurs()->Valeurs(admin).Autorisations, TypeGenreAutorisation::GA_Admin);
    EXPECT_EQ(b->XiGroupeUtilisateurs()->Valeurs(admin).ConnexionAutorisee, (TypeConnexionAutoriseeGenreClientMetier{true, true}));
    // No assignment has been created; the answer comes from the supervisor branch of
    // GetNumeroGroupe.
    EXPECT_EQ(b->XiAffectationUtilisateur()->GetNumeroGroupe(spr, mono), admin);
}

TEST(ArticlesInitiauxUTI, LeSuperviseurCreeSansMotDePasseNeSOuvreAvecAucun)
{
    TBaseUTIAvecServicesFactices b;
    b.ArticlesInitiaux(false);
    const uint32_t spr = b->XiUtilisateur()->TrouverParLoginEnClair("SPR");
    ASSERT_NE(spr, 0u);
    // A copy, so the password given below does not reach the row in the table.
    TypeSecretAuthentification secret = b->XiUtilisateur()->Valeurs(spr).SecretAuthentification;
    // The empty text, the login and the name are the values that an account without a password
    // might wrongly accept.
    for (const char* essai : {"", "SPR", "Superviseur"})
        EXPECT_FALSE(secret.VerifierMotDePasse(TypeMotDePasseChiffre::Create(QString::fromUtf8(essai)))) << essai;
    // Shows that the refusals above come from the missing password and not from a secret that
    // refuses everything.
    secret.AffecterMotDePasseInitial(TypeMotDePasseChiffre::Create("K7#pleine-lune"));
    EXPECT_TRUE(secret.VerifierMotDePasse(TypeMotDePasseChiffre::Create("K7#pleine-lune")));
    EXPECT_FALSE(secret.VerifierMotDePasse(TypeMotDePasseChiffre::Create("")));
}

TEST(ArticlesInitiauxUTI, UneBaseQuiLesTientNeCreeRien)
{
    TBaseUTIAvecServicesFactices b;
    const uint32_t mono = b.ServeurDonnees("MonoServeur");
    // a supervisor whose login and name were changed is still found by its marking function
    const uint32_t autre = b.Utilisateur("alice");
    // Created after alice, so a search that just took the first user would pick the wrong one.
    const uint32_t spr = b.Utilisateur("chef", TypeFonctionsUtilisateur{F::FU_UtilisateurBase, F::FU_SPRHistorique});
    const uint32_t admin = b.Groupe("Direction", TypeGenreAutorisation::GA_Admin);
    // Both modes run on the same base and must give the same result, the second after the first
    // has recorded its numbers.
    for (bool verification : {true, false}) {
        b.ArticlesInitiaux(verification);
        EXPECT_TRUE(b.Journal.Appels.isEmpty()) << verification;
        EXPECT_EQ(b->XiServeurDonnees()->GetNumeroMonoServeur(), mono);
        EXPECT_TRUE(b->XiUtilisateur()->EstSPR(spr));
        EXPECT_FALSE(b->XiUtilisateur()->EstSPR(autre));
        EXPECT_EQ(b->XiGroupeUtilisateurs()->NbArticles(), 1);   // no "Administration" beside "Direction"
        // The administrator group is found by its authorisation, although its name is not the
        // default one.
        EXPECT_EQ(b->XiGroupeUtilisateurs()->GetNumeroGroupeAdministrateur(), admin);
    }
}

TEST(ArticlesInitiauxUTI, VerificationSeuleOuCreationRefusee)
{
    // The first pass verifies without creating; the second allows creation while the fakes refuse
    // it.
    for (bool echec : {false, true}) {
        TBaseUTIAvecServicesFactices b;
        b.Journal.Echec = echec;
        // verification only never asks; a refused creation leaves the article missing, no error
        b.ArticlesInitiaux(!echec);
        // Five calls are one server, one user and three groups. They are logged before the
        // refusal, and each manager goes on after the failure of the one before.
        EXPECT_EQ(b.Journal.Appels.size(), echec ? 5 : 0) << echec;
        EXPECT_EQ(b->XiUtilisateur()->NbArticles(), 0);
        EXPECT_EQ(b->XiServeurDonnees()->GetNumeroMonoServeur(), 0u);
        EXPECT_EQ(b->XiGroupeUtilisateurs()->NbArticles(), 0);
        // 0 is the number recorded for a missing supervisor and must not make user 0 the
        // supervisor; 1 and 2 are numbers a first row could have had.
        for (uint32_t n : {0u, 1u, 2u}) EXPECT_FALSE(b->XiUtilisateur()->EstSPR(n)) << n;
    }
}

TEST(ArticlesInitiauxUTI, GroupeAdministration)
{
    // not single-administrator mode: a non-administrator group of that name is taken as it is
    {
        TBaseUTIAvecServicesFactices b;
        const uint32_t g = b.Groupe("Administration", TypeGenreAutorisation::GA_Consult);
        b.ArticlesInitiaux(false);
        // The table was not empty, so the two other initial groups are not requested either.
        EXPECT_FALSE(b.Journal.Appels.contains("GroupeUtilisateurs.Creer"));
        EXPECT_EQ(b->XiGroupeUtilisateurs()->NbArticles(), 1);
        EXPECT_EQ(b->XiGroupeUtilisateurs()->Valeurs(g).Autorisations, TypeGenreAutorisation::GA_Consult);
    }
    // single-administrator mode: the group of that name gets the administrators' origin and is recorded
    {
        TBaseUTIAvecServicesFactices b(OptionBaseUTIGroupeAdministrateurUnique);
        const uint32_t g = b.Groupe("Administration", TypeGenreAutorisation::GA_Consult);
        b.ArticlesInitiaux(false);
        EXPECT_EQ(b->XiGroupeUtilisateurs()->NbArticles(), 1);
        // The origin is added to the row in place, which is why the number of groups stays at 1.
        EXPECT_EQ(b->XiGroupeUtilisateurs()->Valeurs(g).OrigineCreation, TypeOrigineCreationGroupeUtilisateur::OCGU_Admin);
        EXPECT_EQ(b->XiGroupeUtilisateurs()->GetNumeroGroupeAdministrateur(), g);
        EXPECT_FALSE(b->XiGroupeUtilisateurs()->PeutModifier(g));
    }
    // single-administrator mode in a new base: created with the origin
    {
        TBaseUTIAvecServicesFactices b(OptionBaseUTIGroupeAdministrateurUnique);
        b.ArticlesInitiaux(false);
        // The search goes by origin, since finding the name alone would not show that the origin
        // was stored.
        const uint32_t g = b->XiGroupeUtilisateurs()->TrouverParOrigineCreation(TypeOrigineCreationGroupeUtilisateur::OCGU_Admin);
        ASSERT_NE(g, 0u);
        EXPECT_EQ(b->XiGroupeUtilisateurs()->Valeurs(g).Nom, "Administration");
        EXPECT_EQ(b->XiGroupeUtilisateurs()->GetNumeroGroupeAdministrateur(), g);
    }
}

} // namespace
