/*
 * Exercises a user base, mostly through a fixture whose helpers create an article and return its
 * number, with 0 standing for no article. Accepte tells whether a creation went through and
 * Supprime whether a deletion did, so refusals can be checked as plain booleans. The tests cover
 * the fixed structure of the base, null and kind-dependent references, deletion order, and unique
 * keys. The last one sends a whole base from one instance to another and follows what happens to
 * users whose keys clash.
 */
#include "baseutilisateurs/BaseUTIEssai_testsupport.h"
#include "baseutilisateurs/NetBaseUTIEssai_testsupport.h"
#include "database/IndexXi.h"
#include <gtest/gtest.h>

namespace {

using F = TypeFonctionUtilisateur;

// Pins the index of every table, since CreerTables and NomsStockes hold the same order in two
// separate places. A table added to one of them only makes the size checks fail.
TEST(BaseXiUTI, VingtEtUneTablesDansLOrdreEtTrouveesParClasse)
{
    TBaseUTIEssai b;
    const QStringList classes{
        "TXiCompteExpediteur", "TXiFamilleBU", "TXiGroupeUtilisateurs", "TXiModeleServeurDonnees",
        "TXiNotificationApplicative", "TXiPaysBU", "TXiRegionBU", "TXiServeurDonnees", "TXiServeurSecondaire",
        "TXiSousFamilleBU", "TXiUtilisateurServeurDonnees", "TXiVilleBU", "TXiUtilisateur", "TXiAffectationUtilisateur",
        "TXiCibleNotificationApplicative", "TXiContexteNotificationApplicative", "TXiIdSourceIdentifiant",
        "TXiInformationsExpediteur", "TXiModeleAffectationUtilisateur", "TXiRelationFamilleBU", "TXiSourceConnexionConnue"};
    // Asserted and not merely expected: the loop below indexes classes by table number and would
    // run past its end if the base had more tables.
    ASSERT_EQ(b->NombreTables(), classes.size());
    ASSERT_EQ(TBaseXiUTI::NomsStockes().size(), classes.size());
    for (int32_t i = 0; i < b->NombreTables(); ++i) {
        TXiClientServeur_* t = b->GetTable(i);
        EXPECT_EQ(t->ClassName(), classes[i]) << i;
        // Looking a table up by its class must give the very object found at its index.
        EXPECT_EQ(b->GetTableParClasse(t->ClassType()), t) << i;
    }
    EXPECT_EQ(b->GetTable<TXiUtilisateur>(), b->XiUtilisateur());
    // Two spot checks on the stored names, counted from 0: Utilisateur is the thirteenth table and
    // the notification context the sixteenth.
    EXPECT_EQ(TBaseXiUTI::NomsStockes()[12], "Utilisateur");
    EXPECT_EQ(TBaseXiUTI::NomsStockes()[15], "CONTEXTENOTIFICATIONAPPLICATIVE");

    ASSERT_EQ(b->NombreRequetes(), 5);
    // Position 0 comes from CreerRequetes and positions 1 to 4 from CreerRequetesVisu, which also
    // shows the order in which the two methods run.
    EXPECT_EQ(b->GetRequetes(0), b->RequetesUtilisateur());
    EXPECT_EQ(b->GetRequetes(1), b->RequetesVisuFamilleBU());
    EXPECT_EQ(b->GetRequetes(4), b->RequetesVisuUtilisateur());
    ASSERT_EQ(b->NombreParametres(), 1);

    // every opening starts from the default password-entry parameters
    b->ParametresSaisieMotsDePasse()->SetTailleMinMotDePasse(14);
    // Called directly, with no stream to read: the reset from 14 to 10 belongs to the preparation
    // itself.
    b->PreparerChargement();
    EXPECT_EQ(b->ParametresSaisieMotsDePasse()->GetTailleMinMotDePasse(), 10);
}

// Separates the references that may be 0 from those that may not. A sender's user may be absent,
// but an assignment needs its server, user and group, and a target or context needs its user.
TEST(BaseXiUTI, ReferencesNullesEtParGenre)
{
    TBaseUTIEssai b;
    const uint32_t s = b.ServeurDonnees("S1");
    const uint32_t u = b.Utilisateur("alice");
    const uint32_t g = b.Groupe("Profs");
    const uint32_t c = b.CompteExpediteur("envoi@exemple.fr");
    const uint32_t n = b.Notification("Alerte");
    // a user with no town, region or country: the fixture's user itself
    EXPECT_EQ(b->XiUtilisateur()->Valeurs(u).NumeroVille, 0u);

    struct TCas
    {
        const char* Nom;
        // A function and not a value, so that each creation runs inside Accepte in the loop, where
        // a refusal becomes a result.
        std::function<uint32_t()> Creer;
        bool Accepte;
    };
    // The cases run in order on one base and the accepted articles stay in it. A new case must
    // therefore not repeat the keys of an accepted one, or it would be refused as a duplicate and
    // not for its reference.
    const TCas cas[] = {
        {"expéditeur 0", [&] { return b.InformationsExpediteur(c, s, 0); }, true},
        {"expéditeur utilisateur", [&] { return b.InformationsExpediteur(c, s, u); }, true},
        // the same number names a user of the user base, not a data-server user
        {"expéditeur de serveur inconnu", [&] { return b.InformationsExpediteur(c, s, u, TypeGenreUtilisateur::GU_ServeurDonnees); }, false},
        {"expéditeur de serveur 0", [&] { return b.InformationsExpediteur(c, s, 0, TypeGenreUtilisateur::GU_ServeurDonnees); }, true},
        {"compte 0", [&] { return b.InformationsExpediteur(0, s, u); }, false},
        {"affectation sans utilisateur", [&] { return b.Affectation(s, 0, g); }, false},
        {"affectation sans serveur", [&] { return b.Affectation(0, u, g); }, false},
        {"affectation sans groupe", [&] { return b.Affectation(s, u, 0); }, false},
        {"contexte 0", [&] { return b.Contexte(n, 0); }, false},
        {"contexte inconnu", [&] { return b.Contexte(n, 99); }, false},
        {"contexte utilisateur", [&] { return b.Contexte(n, u); }, true},
        // a kind that no table is associated with designates no table: nothing to check
        {"contexte d'un genre sans table", [&] { return b.Contexte(n, 99, TypeGenreContexteNotifApp(1)); }, true},
        {"cible 0", [&] { return b.Cible(n, 0); }, false},
        {"serveur secondaire sans serveur", [&] { return b.ServeurSecondaire(0, "web"); }, false},
    };
    // The case name is printed on failure, as all cases share this line.
    for (const TCas& k : cas) EXPECT_EQ(TBaseUTIEssai::Accepte(k.Creer), k.Accepte) << k.Nom;
}

// Checks that a reference blocks the deletion of the article it points to, and that removing the
// reference lifts the block.
TEST(BaseXiUTI, UnArticleReferenceNeSeSupprimeQuApresSesReferences)
{
    TBaseUTIEssai b;
    const uint32_t s = b.ServeurDonnees("S1");
    const uint32_t u = b.Utilisateur("alice");
    const uint32_t g = b.Groupe("Profs");
    const uint32_t a = b.Affectation(s, u, g);
    TXiUtilisateur* utilisateurs = b->XiUtilisateur();
    TXiAffectationUtilisateur* affectations = b->XiAffectationUtilisateur();

    EXPECT_FALSE(TBaseUTIEssai::Supprime(utilisateurs, u));
    // A refused deletion must leave both ends in place, the user and the assignment that refers to
    // it.
    EXPECT_TRUE(utilisateurs->ArticleExiste(u));
    EXPECT_TRUE(affectations->ArticleExiste(a));
    // The group is held by the same assignment as the user. It is not deleted later on, because
    // the cases below assign users to it.
    EXPECT_FALSE(TBaseUTIEssai::Supprime(b->XiGroupeUtilisateurs(), g));
    EXPECT_TRUE(TBaseUTIEssai::Supprime(affectations, a));
    EXPECT_TRUE(TBaseUTIEssai::Supprime(utilisateurs, u));

    // a data server still used by each kind of article that refers to it
    struct TCas
    {
        const char* Nom;
        std::function<std::pair<TXiClientServeur_*, uint32_t>(uint32_t)> Utiliser;
    };
    // A second user is needed because alice has just been deleted.
    const uint32_t v = b.Utilisateur("bob");
    const uint32_t c = b.CompteExpediteur("envoi@exemple.fr");
    // Each case creates one article referring to the server S and returns it with its table. The
    // casts give every pair the type that Utiliser returns, whatever the concrete table.
    const TCas cas[] = {
        {"serveur secondaire", [&](uint32_t S) { return std::pair{(TXiClientServeur_*)b->XiServeurSecondaire(), b.ServeurSecondaire(S, "web")}; }},
        {"utilisateur du serveur", [&](uint32_t S) { return std::pair{(TXiClientServeur_*)b->XiUtilisateurServeurDonnees(), b.UtilisateurServeurDonnees(S, "x")}; }},
        {"affectation", [&](uint32_t S) { return std::pair{(TXiClientServeur_*)affectations, b.Affectation(S, v, g)}; }},
        {"informations d'expéditeur", [&](uint32_t S) { return std::pair{(TXiClientServeur_*)b->XiInformationsExpediteur(), b.InformationsExpediteur(c, S, v)}; }},
    };
    for (const TCas& k : cas) {
        // A new server for each case, so the article just created is its only reference; the case
        // name keeps the system names distinct.
        const uint32_t serveur = b.ServeurDonnees(QStringLiteral("S-%1").arg(k.Nom));
        const auto [table, article] = k.Utiliser(serveur);
        ASSERT_NE(article, 0u) << k.Nom;
        // Refused, then accepted once the article is gone: with nothing else changed in between,
        // that article alone was the obstacle.
        EXPECT_FALSE(TBaseUTIEssai::Supprime(b->XiServeurDonnees(), serveur)) << k.Nom;
        EXPECT_TRUE(TBaseUTIEssai::Supprime(table, article)) << k.Nom;
        EXPECT_TRUE(TBaseUTIEssai::Supprime(b->XiServeurDonnees(), serveur)) << k.Nom;
    }
}

// Covers the unique names of data servers, where an empty published name does not count as a
// duplicate, and the secondary servers, which are unique within their own server.
TEST(ServeurDonnees, NomsUniquesEtServeursSecondairesParServeur)
{
    TBaseUTIEssai b;
    const auto serveur = [&](const char* ASysteme, const char* APublie) {
        return TBaseUTIEssai::Accepte([&] { return b.ServeurDonnees(ASysteme, APublie); });
    };
    EXPECT_TRUE(serveur("A", ""));
    EXPECT_TRUE(serveur("B", ""));          // two empty published names
    EXPECT_TRUE(serveur("C", "Lycée"));
    EXPECT_FALSE(serveur("D", "Lycée"));    // the same published name
    EXPECT_FALSE(serveur("A", "Autre"));    // the same system name
    // Five creations were tried and two refused; a refusal leaves no article behind.
    EXPECT_EQ(b->XiServeurDonnees()->NbArticles(), 3);

    // The lambda above returns only whether the creation was accepted, so the numbers are found
    // again by system name.
    const uint32_t s1 = b->XiServeurDonnees()->TrouverParNomSysteme("A");
    const uint32_t s2 = b->XiServeurDonnees()->TrouverParNomSysteme("B");
    // The name is the same in every call; only the server and the kind vary. For s1 a second HTTP
    // server is refused, while a relay on s1 or an HTTP server on s2 is accepted.
    const auto secondaire = [&](uint32_t S, TypeGenreServeurSecondaire G) {
        return TBaseUTIEssai::Accepte([&] { return b.ServeurSecondaire(S, "web", G); });
    };
    EXPECT_TRUE(secondaire(s1, TypeGenreServeurSecondaire::GSS_ServeurHttp));
    EXPECT_FALSE(secondaire(s1, TypeGenreServeurSecondaire::GSS_ServeurHttp));
    EXPECT_TRUE(secondaire(s1, TypeGenreServeurSecondaire::GSS_Relais));
    EXPECT_TRUE(secondaire(s2, TypeGenreServeurSecondaire::GSS_ServeurHttp));

    // the one-server data server is kept from changes until the table is emptied
    TXiServeurDonnees* serveurs = b->XiServeurDonnees();
    EXPECT_EQ(serveurs->TrouverParGUID(serveurs->Valeurs(s2).GUID), s2);
    EXPECT_TRUE(serveurs->PeutModifier(s1));
    // The lock applies to this one number: s2 can still be modified. Emptying the tables brings
    // the number back to 0, so it cannot designate an article of the next contents.
    serveurs->SetNumeroMonoServeur(s1);
    EXPECT_FALSE(serveurs->PeutModifier(s1));
    EXPECT_TRUE(serveurs->PeutModifier(s2));
    b->ViderTables();
    EXPECT_EQ(serveurs->GetNumeroMonoServeur(), 0u);
}

// A user has one group per data server, and the user designated by SetNumeroSPR counts as
// administrator on every server tested without holding any assignment.
TEST(AffectationUtilisateur, UneAffectationParUtilisateurEtServeurEtLeSuperviseurPartout)
{
    TBaseUTIEssai b;
    const uint32_t s1 = b.ServeurDonnees("S1");
    const uint32_t s2 = b.ServeurDonnees("S2");
    const uint32_t u = b.Utilisateur("alice");
    const uint32_t spr = b.Utilisateur("SPR");
    const uint32_t profs = b.Groupe("Profs");
    const uint32_t admin = b.Groupe("Admin", TypeGenreAutorisation::GA_Admin);
    TXiAffectationUtilisateur* a = b->XiAffectationUtilisateur();

    EXPECT_NE(b.Affectation(s1, u, profs), 0u);
    // The pair of user and server is the key: another group does not make the assignment a
    // different one. The same user can be in Profs on S1 and in Admin on S2.
    EXPECT_FALSE(TBaseUTIEssai::Accepte([&] { return b.Affectation(s1, u, admin); }));
    EXPECT_NE(b.Affectation(s2, u, admin), 0u);
    EXPECT_EQ(a->GetNumeroGroupe(u, s1), profs);
    EXPECT_FALSE(a->EstAdministrateurServeurDonnees(u, s1));
    EXPECT_TRUE(a->EstAdministrateurServeurDonnees(u, s2));
    EXPECT_EQ(a->GetUtilisateursDuGroupeSurServeur(admin, s2), std::vector<uint32_t>{u});
    EXPECT_TRUE(a->GetUtilisateursDuGroupeSurServeur(admin, s1).empty());

    // Creating the user is not enough; this call gives it its special status.
    b->XiUtilisateur()->SetNumeroSPR(spr);
    // 77 is the number of no server here: the answer for this user does not depend on the server
    // existing.
    for (uint32_t s : {s1, s2, 77u}) {
        EXPECT_EQ(a->GetNumeroGroupe(spr, s), admin) << s;
        EXPECT_TRUE(a->EstAdministrateurServeurDonnees(spr, s)) << s;
    }
    EXPECT_TRUE(a->EstAffecte(spr));
    const uint32_t v = b.Utilisateur("bob");
    // For an ordinary user without an assignment the group number is 0, and an unknown user such
    // as 999 gives false instead of an error.
    EXPECT_EQ(a->GetNumeroGroupe(v, s1), 0u);
    EXPECT_FALSE(a->EstAffecte(v));
    EXPECT_FALSE(a->EstAffecte(999));
    EXPECT_TRUE(a->EstGroupeNonAffecte(b.Groupe("Vide")));
    EXPECT_FALSE(a->EstGroupeNonAffecte(profs));

    // templates: one assignment per user and template; a group they use stays
    const uint32_t m = b.Modele("Lycée type");
    EXPECT_NE(b.AffectationModele(m, v, profs), 0u);
    EXPECT_FALSE(TBaseUTIEssai::Accepte([&] { return b.AffectationModele(m, v, admin); }));
    EXPECT_NE(b.AffectationModele(m, u, profs), 0u);
    // u comes before v although v was assigned first, so the result does not follow the order of
    // creation.
    EXPECT_EQ(b->XiModeleAffectationUtilisateur()->GetUtilisateursDuModeleDansGroupe(m, profs), (std::vector<uint32_t>{u, v}));
    // The group appears once although two assignments of the template use it.
    EXPECT_EQ(b->XiModeleAffectationUtilisateur()->GetGroupesDuModele(m), std::vector<uint32_t>{profs});
    // Clears the assignments on servers first, so that the refusal on the next line can only come
    // from the templates.
    for (uint32_t n : a->GetAffectationsDuGroupe(profs)) ASSERT_TRUE(TBaseUTIEssai::Supprime(a, n));
    EXPECT_FALSE(TBaseUTIEssai::Supprime(b->XiGroupeUtilisateurs(), profs));
}

// The account name is unique, and so is the combination of account, server and user for the sender
// information.
TEST(Expediteur, ComptesEtInformations)
{
    TBaseUTIEssai b;
    const uint32_t s1 = b.ServeurDonnees("S1");
    const uint32_t s2 = b.ServeurDonnees("S2");
    const uint32_t u = b.Utilisateur("alice");
    const uint32_t c = b.CompteExpediteur("envoi@exemple.fr");
    EXPECT_FALSE(TBaseUTIEssai::Accepte([&] { return b.CompteExpediteur("envoi@exemple.fr"); }));

    const uint32_t i = b.InformationsExpediteur(c, s1, u);
    EXPECT_TRUE(b->XiInformationsExpediteur()->Valeurs(i).TousEnCopieCachee);
    EXPECT_TRUE(b->XiInformationsExpediteur()->Valeurs(i).EnvoyerSurLeServeur);
    EXPECT_FALSE(TBaseUTIEssai::Accepte([&] { return b.InformationsExpediteur(c, s1, u); }));
    // Changing only the server makes a new combination, so it is accepted.
    EXPECT_TRUE(TBaseUTIEssai::Accepte([&] { return b.InformationsExpediteur(c, s2, u); }));
    const uint32_t us = b.UtilisateurServeurDonnees(s1, "compte du serveur");
    // With the data-server kind the number is looked up among the users of data servers, and us is
    // one of them.
    EXPECT_TRUE(TBaseUTIEssai::Accepte([&] { return b.InformationsExpediteur(c, s1, us, TypeGenreUtilisateur::GU_ServeurDonnees); }));
    // Three sender information articles use the account by now, on two servers.
    EXPECT_FALSE(TBaseUTIEssai::Supprime(b->XiCompteExpediteur(), c));
}

// Follows two notifications for one user: targets and contexts each hold both the notification and
// the user, and they have to be removed before either can go.
TEST(NotificationApplicative, CiblesEtContextes)
{
    TBaseUTIEssai b;
    const uint32_t u = b.Utilisateur("alice");
    const uint32_t n1 = b.Notification("Alerte");
    // Notifications have no unique key on kind and title, so a second one with the same values is
    // a separate article.
    const uint32_t n2 = b.Notification("Alerte");   // same kind and title
    EXPECT_NE(n2, 0u);
    const uint32_t c = b.Cible(n1, u);
    // One target per notification and user: the pair n1 and u is taken, while n2 and u is still
    // free.
    EXPECT_FALSE(TBaseUTIEssai::Accepte([&] { return b.Cible(n1, u); }));
    EXPECT_NE(b.Cible(n2, u), 0u);
    const uint32_t x = b.Contexte(n2, u);

    // n1 has a target and no context, so deleting that target is enough to free it two steps
    // later.
    EXPECT_FALSE(TBaseUTIEssai::Supprime(b->XiNotificationApplicative(), n1));   // a target
    EXPECT_FALSE(TBaseUTIEssai::Supprime(b->XiUtilisateur(), u));                // a target and a context
    EXPECT_TRUE(TBaseUTIEssai::Supprime(b->XiCibleNotificationApplicative(), c));
    EXPECT_TRUE(TBaseUTIEssai::Supprime(b->XiNotificationApplicative(), n1));
    // Only the target of n2 is left at this point. Once it is gone, the context x alone keeps n2
    // and the user from being deleted.
    for (uint32_t k : b->XiCibleNotificationApplicative()->GetNumerosArticles())
        ASSERT_TRUE(TBaseUTIEssai::Supprime(b->XiCibleNotificationApplicative(), k));
    EXPECT_FALSE(TBaseUTIEssai::Supprime(b->XiNotificationApplicative(), n2));   // a context
    EXPECT_FALSE(TBaseUTIEssai::Supprime(b->XiUtilisateur(), u));
    EXPECT_TRUE(TBaseUTIEssai::Supprime(b->XiContexteNotificationApplicative(), x));
    EXPECT_TRUE(TBaseUTIEssai::Supprime(b->XiUtilisateur(), u));
}

// A stream whose users clash on the unique keys (login without case or accents, Nom and Prénom
// without case): each clash is settled as the user is read, in the stream's order. A login met
// again refuses the user; a Nom and Prénom met again is renamed until free. Case and accent
// variants, the renamed values clashing in turn, and logins too long for a short key.
TEST(BaseXiUTI, DoublonsDesClesUniquesDansUnFlux)
{
    struct TUtilisateurFlux
    {
        QString Nom, Prenom, Login;
    };
    // Both logins have 71 characters and become equal once case and accents are ignored, with the
    // accent in the last position, far into the text.
    const QString longA = QStringLiteral("x").repeated(70) + QStringLiteral("é"), longB = QStringLiteral("X").repeated(70) + QStringLiteral("E");
    // Of these 13 users 4 are refused and 9 kept. The suffix goes on the Nom alone and is repeated
    // while the pair is taken: DURAND becomes DURAND_dupl, which clashes with durand_dupl of the
    // user before, then DURAND_dupl_dupl.
    const std::vector<TUtilisateurFlux> envoyes = {
        {"Dupont", "Jean", "jdupont"},
        {"DUPONT", "jean", "jean.dupont"},   // Nom and Prénom of the first: renamed
        {"Dupont", "Jéan", "jdupônt2"},      // an accent tells them apart
        {"Martin", "Luc", "JDupônt"},        // login of the first: refused
        {"Durand", "Anne", "anne"},
        {"Durand", "Anne", "ANNE"},          // both keys taken: refused on its login
        {"durand", "anne", "adurand"},       // renamed
        {"DURAND", "ANNE", "a.durand"},      // renamed, then its new name taken too
        {"Leblanc", "Éric", "eric"},
        {"Leblanc", "Eric", "ÉRIC"},         // refused
        {"Petit", "Zoé", longA},
        {"Petit", "Zoe", longB},             // refused
        {"Dupont_dupl", "Jean", "jd"},       // the name the second user was given
    };
    // Shared by both bases through its address, so it is declared before them and destroyed after
    // them.
    TSecretEssai secret;
    TBaseUTIPersistee<> serveur(&secret);
    TXiUtilisateur* t = serveur.T()->XiUtilisateur();
    std::vector<uint32_t> numeros;
    // The users are first created with distinct values, N0 and l0, N1 and l1 and so on, because
    // CreerAvecControle would refuse the clashing ones.
    for (size_t i = 0; i < envoyes.size(); ++i) {
        TypeUtilisateur u{};
        t->ValeursParDefaut(u);
        u.Nom = QStringLiteral("N%1").arg(i);
        u.Prenom = QStringLiteral("P");
        u.SecretAuthentification.Login.AffecterEnClair(QStringLiteral("l%1").arg(i));
        numeros.push_back(t->CreerAvecControle(u));
        ASSERT_NE(numeros.back(), 0u);
    }
    // the clashing values set behind the server's own indexes, as a faulty server would send them
    for (size_t i = 0; i < envoyes.size(); ++i) {
        // Writes straight into the stored record, which leaves the server's indexes on the old
        // values. From here on the server serves only to produce the stream and must not be
        // searched by these keys.
        auto* u = static_cast<TypeUtilisateur*>(TCustomXi::ValeursArticle(t, numeros[i]));
        u->Nom = envoyes[i].Nom;
        u->Prenom = envoyes[i].Prenom;
        u->SecretAuthentification.Login.AffecterEnClair(envoyes[i].Login);
    }
    TBaseUTIPersistee<> console(&secret);
    QString erreur;
    try {
        // A failed read can come back as a returned result or as an exception. Both are turned
        // into the same kind of text, so the check below does not depend on which one it was.
        if (const RefPtr<IResultat> r = console.Lire(serveur.Flux())) erreur = MessageCompletResultat(r.Get(), false, QStringLiteral("|"));
    } catch (const EResultat& E) {
        erreur = MessageCompletResultat(const_cast<EResultat&>(E).GetResultat().Get(), false, QStringLiteral("|"));
    }
    TXiUtilisateur* lus = console.T()->XiUtilisateur();
    // Shows the values as they stand after reading, renamed Nom included, so one string tells both
    // who was kept and under which name.
    const auto decrire = [lus](uint32_t ANumero) {
        const TypeUtilisateur u = lus->GetArticle(ANumero);
        return QStringLiteral("%1/%2/%3").arg(u.Nom, u.Prenom, u.SecretAuthentification.Login.EnClair());
    };
    QStringList gardes;
    // Listed by identifier, the users come out in the order of the stream: a refused user leaves
    // no gap in the sequence of those kept.
    for (const uint32_t n : lus->NumerosParIdent()) gardes << decrire(n);
    EXPECT_EQ(gardes.join(QLatin1Char(' ')),
              QStringLiteral("Dupont/Jean/jdupont DUPONT_dupl/jean/jean.dupont Dupont/Jéan/jdupônt2 Durand/Anne/anne "
                             "durand_dupl/anne/adurand DURAND_dupl_dupl/ANNE/a.durand Leblanc/Éric/eric Petit/Zoé/%1 "
                             "Dupont_dupl_dupl/Jean/jd")
                  .arg(longA));
    // the refused users, each reported in the stream's order
    const QString refus = QStringLiteral("LireArticle Utilisateur : Erreur de convertion|LireArticle Utilisateur : Erreur de "
                                         "création - TIndexComparaison_ [SecretAuthentification.Login]");
    // The opening lines appear once, then the same two lines for each refused user, four times for
    // positions 3, 5, 9 and 11 of the stream counted from 0. Renamed users are not reported. The
    // text is compared exactly, spacing included.
    EXPECT_EQ(erreur, QStringLiteral("Erreurs LireBaseDepuisStream|Erreur lecture base|TNetFichier.Lire : Erreur de lecture |"
                                     "Erreur de lecture donnees|Erreur de désérialisation NetDonnee Utilisateur|"
                                     "LireDonnee Utilisateur : Erreur chargement|")
                          + QStringList(4, refus).join(QLatin1Char('|')));
    // the unique indexes in their order: login, Nom and Prénom, identifier
    const QString petit = QStringLiteral("Petit/Zoé/") + longA;
    // Each order holds the same 9 users, so a refused user must be absent from every index. By
    // login, a.durand comes before adurand; by Nom and Prénom, Jean comes before Jéan, and the
    // renamed users stand under their new names.
    const QStringList attendus = {
        QStringLiteral("DURAND_dupl_dupl/ANNE/a.durand durand_dupl/anne/adurand Durand/Anne/anne Leblanc/Éric/eric "
                       "Dupont_dupl_dupl/Jean/jd Dupont/Jean/jdupont Dupont/Jéan/jdupônt2 DUPONT_dupl/jean/jean.dupont ")
            + petit,
        QStringLiteral("Dupont/Jean/jdupont Dupont/Jéan/jdupônt2 DUPONT_dupl/jean/jean.dupont Dupont_dupl_dupl/Jean/jd "
                       "Durand/Anne/anne durand_dupl/anne/adurand DURAND_dupl_dupl/ANNE/a.durand Leblanc/Éric/eric ")
            + petit,
        gardes.join(QLatin1Char(' ')),
    };
    QStringList ordres;
    // The table has other hooks as well; the cast gives null for those that are not comparison
    // indexes, and the test on i must come before the call to EstUnique.
    for (THookXi* h : lus->Hooks())
        if (auto* i = dynamic_cast<TIndexComparaison_*>(h); i && i->EstUnique()) {
            QStringList o;
            for (const uint32_t n : i->TousLesNumeros()) o << decrire(n);
            ordres << o.join(QLatin1Char(' '));
        }
    // Comparing the whole lists also checks that there are exactly three unique indexes and that
    // they come in this order.
    EXPECT_EQ(ordres, attendus);
}

} // namespace
