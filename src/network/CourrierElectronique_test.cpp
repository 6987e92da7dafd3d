/*
 * Checks the mail types and the Internet sending settings against exact results, mostly through
 * tables of cases. The mail tests cover names, address forms, recipient lists, result messages and
 * franking. The settings tests start from ConfigComplete and OAuthComplet, which give settings
 * accepted as complete, then change one thing and look at completeness, equality or token expiry.
 * French messages are compared as written, so a change of wording in the code has to be repeated
 * here.
 */
#include "core/TempsUtc.h"
#include "network/CourrierElectronique.h"
#include "network/ParametresInternet.h"
#include "testing/MessageException.h"
#include <gtest/gtest.h>

namespace {

TEST(CourrierElectronique, NomsEtAdresses)
{
    const auto n = TypeNomEtAdresseEMail::Create(QStringLiteral("Jean \"Le Chef\" <direction>"), QStringLiteral("jean@exemple.fr"));
    // Each refused character gives one "_": two quotes and two angle brackets, four in all.
    EXPECT_EQ(n.Nom, QStringLiteral("Jean _Le Chef_ _direction_"));
    EXPECT_EQ(n.ToString(), QStringLiteral("\"Jean _Le Chef_ _direction_\" <jean@exemple.fr>"));
    EXPECT_EQ(TypeNomEtAdresseEMail::Create({}, QStringLiteral("a@b.fr")).ToString(), QStringLiteral("a@b.fr"));
    TypeDestinatairesEMail d;
    // Filled in the order blind copy, direct, copy, so that the expected order can come only from
    // the enumeration and not from the order of filling.
    d[size_t(TypeGenreDestinataireEMail::gdeEnCopieCachee)] = {TypeNomEtAdresseEMail::Create({}, QStringLiteral("c@x.fr"))};
    d[size_t(TypeGenreDestinataireEMail::gdeDirect)] = {TypeNomEtAdresseEMail::Create(QStringLiteral("A"), QStringLiteral("a@x.fr"))};
    d[size_t(TypeGenreDestinataireEMail::gdeEnCopie)] = {TypeNomEtAdresseEMail::Create({}, QStringLiteral("b@x.fr"))};
    EXPECT_EQ(DestinatairesEnTextes(d), (QStringList{QStringLiteral("\"A\" <a@x.fr>"), QStringLiteral("b@x.fr"), QStringLiteral("c@x.fr")}));
}

TEST(CourrierElectronique, AdressesBienFormees)
{
    struct Cas
    {
        const char* Texte;
        // The expected answers of the three checks: one address, a list, and a usable address.
        bool Une, Plusieurs, Utilisable;
    };
    // A list is not one address because of its second "@" and its blank, and a last ";" spoils the
    // list by leaving an empty element. Dots at either end, or two together, leave an empty label,
    // and "a@b" has only one label after the "@". Accented letters are accepted.
    const Cas cas[] = {
        {"jean.dupont@ecole.exemple.fr", true, true, true},
        {"a@b.fr; c@d.org", false, true, false},
        {"a@b.fr; c@d.org;", false, false, false},
        {"", false, false, false},
        {"a@b", false, false, false},
        {"a@@b.fr", false, false, false},
        {"a b@c.fr", false, false, false},
        {".a@b.fr", false, false, false},
        {"a..b@c.fr", false, false, false},
        {"a@b.fr.", false, false, false},
        {"a@b.fr\n", false, true, false},   // trimmed in a list, never whole alone
        {"élève@école.fr", true, true, true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Texte);
        // The accented case is written in UTF-8, so the conversion has to be explicit.
        const QString t = QString::fromUtf8(c.Texte);
        EXPECT_EQ(TOutilsAdresseMail::EstCorrectementFormee(t), c.Une);
        EXPECT_EQ(TOutilsAdresseMail::SontCorrectementFormees(t), c.Plusieurs);
        EXPECT_EQ(TOutilsAdresseMail::EstUtilisable(t), c.Utilisable);
    }
    // a long near-miss is answered at once
    EXPECT_FALSE(TOutilsAdresseMail::EstCorrectementFormee(QString(100000, u'a') + QStringLiteral("@b")));
}

TEST(CourrierElectronique, DestinatairesDeRcptTo)
{
    TypeDestinatairesEMail d;
    d[0] = {TypeNomEtAdresseEMail::Create({}, QStringLiteral("b@x.fr")), TypeNomEtAdresseEMail::Create({}, QStringLiteral("B@x.fr"))};
    d[1] = {TypeNomEtAdresseEMail::Create(QStringLiteral("copie"), QStringLiteral("b@x.fr")),
            TypeNomEtAdresseEMail::Create({}, QString())};
    d[2] = {TypeNomEtAdresseEMail::Create({}, QStringLiteral("a@x.fr"))};
    const auto courrier = TypeCourrierSmtp::Create(QStringLiteral("1"), {}, d, QStringLiteral("o"), false, {}, {});
    EXPECT_EQ(courrier.AdressesDestinataires(), (QStringList{QStringLiteral("B@x.fr"), QStringLiteral("a@x.fr"), QStringLiteral("b@x.fr")}));
    // No recipient of any kind: the list is refused rather than returned empty.
    const auto vide = TypeCourrierSmtp::Create(QStringLiteral("2"), {}, {}, {}, false, {}, {});
    EXPECT_EQ(MessageDe([&] { vide.AdressesDestinataires(); }),
              "Exception: Impossible d'envoyer un courrier électronique sans destinataire.");
}

TEST(CourrierElectronique, MessageDuResultatDEnvoi)
{
    struct Cas
    {
        int Succes;
        // One address for each failed mail, so the size is also the expected number of failures.
        QStringList Echecs;
        bool Copies;
        QString Attendu;
    };
    const QString ok = QStringLiteral("\r\n\r\nL'envoi s'est bien déroulé.");
    // With copies, 3 mails give 3 / 2 = 1 and the singular, 4 give 2 and the plural, and 1 gives 0
    // and no mention. The last case adds "b" before "a" but expects "a" first: the addresses come
    // out sorted, not in order of failure.
    const Cas cas[] = {
        {3, {}, true, QStringLiteral("Envoi d'e-mails : 3 (dont 1 copie pour conservation)") + ok},
        {4, {}, true, QStringLiteral("Envoi d'e-mails : 4 (dont 2 copies pour conservation)") + ok},
        {1, {}, true, QStringLiteral("Envoi d'e-mails : 1") + ok},
        {2, {}, false, QStringLiteral("Envoi d'e-mails : 2") + ok},
        {1, {QStringLiteral("x@y.fr")}, false,
         QStringLiteral("Envoi d'e-mails : 2\r\n\r\nDes e-mails n'ont pas pu être envoyés : 1/2\r\nLe destinataire concerné est x@y.fr.")},
        {0, {QStringLiteral("b@y.fr"), QStringLiteral("a@y.fr")}, false,
         QStringLiteral("Envoi d'e-mails : 2\r\n\r\nDes e-mails n'ont pas pu être envoyés : 2/2\r\n"
                        "Les destinataires concernés sont :\r\n\ta@y.fr\r\n\tb@y.fr")},
    };
    for (const auto& c : cas) {
        RefPtr<TResultatEnvoiCourriersHtml> r(NewObject<TResultatEnvoiCourriersHtml>());
        for (int i = 0; i < c.Succes; ++i) r->AjouterSucces();
        for (const QString& a : c.Echecs) r->AjouterEchec(a == u"a@y.fr" ? QString() : QStringLiteral("refusé"), {a});
        r->SetCopiesPourConservation(c.Copies);
        EXPECT_EQ(r->GetMessage(), c.Attendu);
        EXPECT_EQ(r->EstErreur(), !c.Echecs.isEmpty());
        EXPECT_EQ(r->GetNbEchecs(), c.Echecs.size());
    }
    RefPtr<TResultatEnvoiCourriersHtml> r(NewObject<TResultatEnvoiCourriersHtml>());
    // One mail fails for two recipients, then another fails without a text for one of them. That
    // leaves a single child error, and two addresses rather than three.
    r->AjouterEchec(QStringLiteral("Boîte pleine"), {QStringLiteral("a@y.fr"), QStringLiteral("b@y.fr")});
    r->AjouterEchec({}, {QStringLiteral("a@y.fr")});
    EXPECT_EQ(r->GetNbSousResultats(), 1);
    EXPECT_EQ(r->GetSousResultats()[0]->GetMessage(), QStringLiteral("Boîte pleine"));
    EXPECT_EQ(r->GetDestinatairesEnEchec(), (QStringList{QStringLiteral("a@y.fr"), QStringLiteral("b@y.fr")}));
}

// Settings that pass every completeness check, used as the starting point of the tests below. The
// port is left at its default, 587.
TypeConfigSmtp ConfigComplete()
{
    TypeConfigSmtp c = ParametresSmtpParDefaut().ConfigSmtp;
    c.NomServeur = QStringLiteral("smtp.exemple.fr");
    c.AvecAuthentification = true;
    c.Identifiant = TypeLoginChiffre::Create(QStringLiteral("compte"));
    c.MotDePasse = TypeMotDePasseChiffre::Create(QStringLiteral("secret"));
    // Needed as well as the values: settings not confirmed count as incomplete.
    c.Confirmes = true;
    c.InitialiserValeursChiffrees();
    return c;
}

// Fills the addresses of every scenario, so the same settings serve for the code grant and the
// device grant. A test then removes the one its scenario needs.
TypeConfigOAuthSmtp OAuthComplet(TypeScenarioOAuth AScenario)
{
    TypeConfigOAuthSmtp o;
    o.Scenario = AScenario;
    o.IdClient = TypeLoginChiffre::Create(QStringLiteral("client"));
    o.PointTermJeton = QStringLiteral("https://auth.exemple.fr/token");
    o.PointTermAutorisation = QStringLiteral("https://auth.exemple.fr/authorize");
    o.PointTermPeripherique = QStringLiteral("https://auth.exemple.fr/device");
    o.Etendue = QStringLiteral("smtp");
    // Without this flag the settings are incomplete and the token is ignored when two settings are
    // compared.
    o.AvecJetons = true;
    o.JetonAcces = TypeMotDePasseChiffre::Create(QStringLiteral("jeton"));
    o.InitialiserValeursChiffrees();
    return o;
}

TEST(ParametresInternet, CompletudeDesReglages)
{
    EXPECT_FALSE(ConfigComplete().ParametresIncomplets());
    // Server name and port joined by ":".
    EXPECT_EQ(ConfigComplete().Adresse(), QStringLiteral("smtp.exemple.fr:587"));
    struct Cas
    {
        const char* Nom;
        // Applied to a new complete configuration for each case, so a result comes from that
        // change alone.
        std::function<void(TypeConfigSmtp&)> Changer;
        bool Incomplet;
    };
    // A password that is empty and one never given are both refused. Without authentication the
    // login is no longer needed. With OAuth, the tokens are needed, and the device scenario also
    // needs its own address.
    const Cas cas[] = {
        {"non confirmés", [](TypeConfigSmtp& C) { C.Confirmes = false; }, true},
        {"port 0", [](TypeConfigSmtp& C) { C.PortTcpServeur = 0; }, true},
        {"mot de passe vide", [](TypeConfigSmtp& C) { C.MotDePasse = TypeMotDePasseChiffre::Create({}); }, true},
        {"mot de passe jamais donné", [](TypeConfigSmtp& C) { C.MotDePasse = {}; }, true},
        {"sans authentification", [](TypeConfigSmtp& C) { C.AvecAuthentification = false, C.Identifiant = {}; }, false},
        {"OAuth complet", [](TypeConfigSmtp& C) {
             // The OAuth settings count only once the kind of authentication is switched, so both
             // are set together.
             C.GenreAuthentification = TypeGenreAuthentificationSmtp::gasOAuth, C.ConfigOAuth = OAuthComplet(TypeScenarioOAuth::soaCodeGrant);
         }, false},
        {"OAuth sans jetons", [](TypeConfigSmtp& C) {
             C.GenreAuthentification = TypeGenreAuthentificationSmtp::gasOAuth, C.ConfigOAuth = OAuthComplet(TypeScenarioOAuth::soaCodeGrant);
             C.ConfigOAuth.AvecJetons = false;
         }, true},
        {"appareil sans point de terminaison", [](TypeConfigSmtp& C) {
             C.GenreAuthentification = TypeGenreAuthentificationSmtp::gasOAuth, C.ConfigOAuth = OAuthComplet(TypeScenarioOAuth::soaDeviceGrant);
             C.ConfigOAuth.PointTermPeripherique.clear();
         }, true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        TypeConfigSmtp config = ConfigComplete();
        c.Changer(config);
        EXPECT_EQ(config.ParametresIncomplets(), c.Incomplet);
        // Verifier must raise exactly when ParametresIncomplets answers true. Comparing the two in
        // each case keeps them from drifting apart.
        EXPECT_EQ(MessageDe([&] { config.Verifier(); }) == "(rien)", !c.Incomplet);
    }
    EXPECT_EQ(MessageDe([] { TypeConfigSmtp().Verifier(); }), "Exception: Les paramètres d'envoi des e-mails sont incomplets.");
    EXPECT_TRUE(TypeConfigOAuthSmtp().EstVide());
    EXPECT_FALSE(OAuthComplet(TypeScenarioOAuth::soaDeviceGrant).ParametresIncomplets(true));
}

TEST(ParametresInternet, ComptesEtParametresSmtp)
{
    TypeParametresSmtp p = ParametresSmtpParDefaut();
    // The two defaults differ on purpose of use: sender accounts taken alone send through the
    // server, while those inside the default SMTP settings do not.
    EXPECT_FALSE(p.ComptesExpediteur.EnvoyerSurLeServeur);
    EXPECT_EQ(p.ConfigSmtp.TimeOut, 10000);
    EXPECT_TRUE(ComptesExpediteurParDefaut().EnvoyerSurLeServeur);
    EXPECT_TRUE(p.ParametresIncomplets());
    TypeInfoExpediteurSmtp info = InfoExpediteurParDefaut();
    EXPECT_TRUE(info.TousEnCopieCachee && info.EnvoyerSurLeServeur && info.UtiliserIdentiteConnecte && !info.EstPartage);
    info.NomEtAdresse = TypeNomEtAdresseEMail::Create(QStringLiteral("Vie scolaire"), QStringLiteral("vs@ecole.fr"));
    info.Confirmes = true;
    // Asking for a copy makes AdresseDesCopies necessary, and it is still empty at the first
    // addition.
    info.ConserverUneCopie = true;
    p.ComptesExpediteur.AjouterInfoExpediteur(info);
    EXPECT_TRUE(p.ComptesExpediteur.ParametresIncomplets());   // a copy without its address
    info.AdresseDesCopies = QStringLiteral("archives@ecole.fr");
    p.ComptesExpediteur.AjouterInfoExpediteur(info);
    // The second addition has the same sender address and replaces the first entry, which is how
    // the corrected copy address takes effect.
    EXPECT_EQ(p.ComptesExpediteur.InfoExpediteurs.size(), 1u);
    EXPECT_FALSE(p.ComptesExpediteur.ParametresIncomplets());
    EXPECT_TRUE(p.ParametresIncomplets());   // sent from here with incomplete SMTP settings
    // Sending through the server makes the local SMTP settings unnecessary: they are still
    // incomplete, yet the whole is now accepted.
    p.ComptesExpediteur.EnvoyerSurLeServeur = true;
    EXPECT_FALSE(p.ParametresIncomplets());
    p.ComptesExpediteur.CompteUtilise = QStringLiteral("VS@ecole.fr");   // with case
    EXPECT_TRUE(p.ComptesExpediteur.ParametresIncomplets());
    // For an account without an entry, the sender is still given, with the address asked for and
    // no name.
    EXPECT_EQ(p.GetInfoExpediteur().NomEtAdresse.Adresse, QStringLiteral("VS@ecole.fr"));
    EXPECT_TRUE(p.GetInfoExpediteur().NomEtAdresse.Nom.isEmpty());
}

TEST(ParametresInternet, EgaliteDesReglages)
{
    const TypeConfigSmtp a = ConfigComplete();
    TypeConfigSmtp b = a.Dupliquer();
    // The confirmation is not part of the comparison: two settings with the same values are equal
    // whether confirmed or not.
    b.Confirmes = false;
    EXPECT_TRUE(a.Equals(b));
    // Here the server name is compared with its case, unlike the login below.
    b.NomServeur = QStringLiteral("SMTP.exemple.fr");
    EXPECT_FALSE(a.Equals(b));
    // Starts again from the reference, otherwise the changed server name would decide the next
    // comparisons.
    b = a.Dupliquer();
    b.Identifiant = TypeLoginChiffre::Create(QStringLiteral("COMPTE"));   // logins ignore case
    EXPECT_TRUE(a.Equals(b));
    // Only the first letter differs from "secret": passwords are compared with their case.
    b.MotDePasse = TypeMotDePasseChiffre::Create(QStringLiteral("Secret"));
    EXPECT_FALSE(a.Equals(b));
    // tokens count only with AvecJetons
    TypeConfigOAuthSmtp o1 = OAuthComplet(TypeScenarioOAuth::soaCodeGrant), o2 = o1.Dupliquer();
    o2.JetonAcces = TypeMotDePasseChiffre::Create(QStringLiteral("autre"));
    EXPECT_FALSE(o1.MemeValeurQue(o2));
    // Switched off on both sides, so the flag itself stays equal and only the differing token is
    // left to be ignored.
    o1.AvecJetons = o2.AvecJetons = false;
    EXPECT_TRUE(o1.MemeValeurQue(o2));
    // a deep copy: the copy's scrambled bytes are its own
    TypeConfigSmtp c = a.Dupliquer();
    // Compares the addresses of the buffers, not their contents. Qt byte arrays share their buffer
    // on a plain copy, so Dupliquer has to make a separate one.
    EXPECT_NE(c.MotDePasse.FValeurChiffree.constData(), a.MotDePasse.FValeurChiffree.constData());
    TypeInfosEnvoiMailServeur s1, s2;
    s2.ListeDomainesAutorises = QStringLiteral("ecole.fr");
    EXPECT_FALSE(s1.Equals(s2));
    s1.ListeDomainesAutorises = QStringLiteral("ecole.fr");
    EXPECT_TRUE(s1.Equals(s2));
}

TEST(ParametresInternet, ExpirationDesJetonsEnTempsUniversel)
{
    TypeConfigOAuthSmtp o = OAuthComplet(TypeScenarioOAuth::soaCodeGrant);
    // Time in milliseconds on a universal clock, not counted from the start of the machine, so a
    // saved expiry keeps its meaning in a later session. An hour is 3600 * 1000 = 3600000.
    const int64_t maintenant = MsDepuis1601Courant();
    // an expiry saved an hour ahead stays valid whatever the time since start-up
    o.ExpirationJetonAcces = maintenant + 3600 * 1000;
    EXPECT_FALSE(o.JetonsOAuthAMettreAJour());
    // one saved from an earlier session, an hour ago, needs a refresh even just after start-up
    o.ExpirationJetonAcces = maintenant - 3600 * 1000;
    EXPECT_TRUE(o.JetonsOAuthAMettreAJour());
    // Given a moment to compare with, the limit is strict: the token is still good at the very
    // millisecond of its expiry and due for renewal one millisecond later.
    EXPECT_TRUE(o.JetonsOAuthAMettreAJour(o.ExpirationJetonAcces + 1));
    EXPECT_FALSE(o.JetonsOAuthAMettreAJour(o.ExpirationJetonAcces));
    TypeConfigSmtp c = ConfigComplete();
    // Carries the expired token, so the next answer depends only on the kind of authentication.
    c.ConfigOAuth = o;
    EXPECT_FALSE(c.JetonsOAuthAMettreAJour());   // password authentication
    c.GenreAuthentification = TypeGenreAuthentificationSmtp::gasOAuth;
    EXPECT_TRUE(c.JetonsOAuthAMettreAJour());
}

TEST(ParametresInternet, DomaineExpediteurAutorise)
{
    // An address, the SMTP host, the ";"-separated list of allowed domains, and the expected
    // answer.
    struct Cas
    {
        const char* Adresse;
        const char* Hote;
        const char* Liste;
        bool Autorise;
    };
    // The sender's domain passes when the host lies under it or the list names it, without regard
    // to case. "mauvaisecole.fr" ends with "ecole.fr" but has no dot before it, so it is refused.
    // An address without "@" or with nothing after it has no domain, and must not match the empty
    // element that a ";" leaves in the list.
    const Cas cas[] = {
        {"vs@ecole.fr", "smtp.ecole.fr", "", true},
        {"vs@ecole.fr", "SMTP.ECOLE.FR", "", true},   // host names ignore case
        {"vs@ecole.fr", "smtp.autre.fr", "lycee.fr;ECOLE.fr", true},
        {"vs@ecole.fr", "smtp.autre.fr", "lycee.fr", false},
        {"vs@ecole.fr", "mauvaisecole.fr", "", false},
        {"sans-arobase", "smtp.ecole.fr", "ecole.fr;", false},
        {"vs@", "smtp.ecole.fr", ";", false},
    };
    for (const auto& c : cas) {
        // The address alone would not tell the cases apart, since several share it, so the host is
        // added to the trace.
        SCOPED_TRACE(c.Adresse + std::string(" ") + c.Hote);
        EXPECT_EQ(DomaineExpediteurAutorise(QString::fromUtf8(c.Adresse), QString::fromUtf8(c.Hote), QString::fromUtf8(c.Liste)),
                  c.Autorise);
    }
}

TEST(CourrierElectronique, Affranchissements)
{
    EXPECT_EQ(TexteAffranchissement(TypeAffranchissementMailevaVelloriaWorks::AMVW_ECOPLI_GRAND_COMPTE), QStringLiteral("Envoi Economique J+4"));
    // Two different values share one text, so the text cannot be turned back into the value.
    EXPECT_EQ(TexteAffranchissement(TypeAffranchissementMailevaVelloriaWorks::AMVW_STD_LETTRE_PRIORITAIRE),
              TexteAffranchissement(TypeAffranchissementMailevaVelloriaWorks::AMVW_LETTRE_VERTE));
    // The fifth value declared, counted from 0. This fails if a value is inserted before it.
    EXPECT_EQ(ValeurAffranchissement(TypeAffranchissementMailevaVelloriaWorks::AMVW_STD_LETTRE_PRIORITAIRE), 4);
}

} // namespace
