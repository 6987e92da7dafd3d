// The OAuth configuration dialog offscreen: which predefined application it offers for which
// server and account, what the grant's radio buttons switch, the buttons' states, and that the
// tokens it obtains leave the dialog at once.
#include "mail/oauth/FicheConfigOAuthSmtp.h"
#include "mail/oauth/OptionsOAuthSmtp.h"
#include "mail/oauth/ServeurOAuthEssai_testsupport.h"
#include "mail/parametres/ParametresSmtpEssai_testsupport.h"
#include "CommunProduits/Affichage/boutons/VWRadioCheck.h"
#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/editions/VWEdit.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "core/DictionnaireExtensions.h"
#include "core/TempsUtc.h"
#include "testing/BoitesRelevees.h"
#include <gtest/gtest.h>

namespace {

// No trailing slash here, whereas SetUp adds one to UrlPlateformeIdentite; the expected endpoints
// are built as Plateforme plus "/common/...", so they also check that the dialog joins the two
// without doubling the slash.
const QString Plateforme = QStringLiteral("https://login.fournisseur.exemple");

// The predefined applications come from the global GOptionsOAuthSmtp, so each test runs on known
// settings and gives the previous ones back. Message boxes go to a recording stack, which lets a
// test read their texts instead of blocking on them.
class ConfigOAuthSmtp : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Saved before anything is overwritten, as TearDown restores from this copy.
        FOptions = GOptionsOAuthSmtp;
        GOptionsOAuthSmtp.NomServeurSmtpFournisseur = QStringLiteral("smtp.fournisseur.exemple");
        GOptionsOAuthSmtp.UrlPlateformeIdentite = Plateforme + u'/';
        GOptionsOAuthSmtp.RessourceEnvoiSmtp = QStringLiteral("https://messagerie.fournisseur.exemple");
        GOptionsOAuthSmtp.IdClientVelloria = QStringLiteral("id-produit");
        GOptionsOAuthSmtp.IdClientMinistere = QStringLiteral("id-ministere");
        GOptionsOAuthSmtp.SecretClientMinistere = QStringLiteral("secret-ministere");
        // A list separated by semicolons, matched against the domain of the SMTP identifier:
        // "secretariat@AC-Exemple.fr" falls under "ac-exemple.fr" whatever its case.
        GOptionsOAuthSmtp.DomainesMinistere = QStringLiteral("ac-exemple.fr;education.exemple");
        // From here on, boxes raised by the dialog end up in Boites->Boites; registration must
        // precede the creation of a dialog that may show one.
        TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Ajouter<IPileGestionMessageSimple>(Pile.Get());
    }
    void TearDown() override
    {
        // The dictionary must let go of the stack here, while the fixture's members still exist.
        TSingletonDictionnaireExtensions::SupprimerExtension(IPileGestionMessageSimple::IID);
        GOptionsOAuthSmtp = FOptions;
    }

    // Starts from the complete test parameters, then replaces just what the dialog's choices
    // depend on: server, identifier and OAuth configuration.
    static TypeParametresSmtp Parametres(const QString& AServeur, const QString& AIdentifiant, const TypeConfigOAuthSmtp& AOAuth)
    {
        TypeParametresSmtp p{ComptesEssai(), ConfigOAuthEssai(QString(), 0)};
        p.ConfigSmtp.NomServeur = AServeur;
        p.ConfigSmtp.Identifiant = TypeLoginChiffre::Create(AIdentifiant);
        p.ConfigSmtp.ConfigOAuth = AOAuth.Dupliquer();
        return p;
    }
    // The state of an account where OAuth was never configured; the encrypted values are
    // initialised so that they can be read as empty.
    static TypeConfigOAuthSmtp Vide()
    {
        TypeConfigOAuthSmtp o;
        o.InitialiserValeursChiffrees();
        return o;
    }
    // The dialog is created but never executed, so the tests ask isHidden() of its widgets:
    // isVisible() would be false for all of them while the window is not shown. The gateway
    // address points to the local test server, the grant's choice is offered (true), and there is
    // no tracer.
    std::unique_ptr<TFicheConfigOAuthSmtp> Fiche(const TypeParametresSmtp& AParametres)
    {
        return std::unique_ptr<TFicheConfigOAuthSmtp>(CreerFiche<TFicheConfigOAuthSmtp>(
            nullptr, nullptr, E.Session(), E.Attente(), AParametres, E.Serveur.Url(QStringLiteral("/gw/")), true, nullptr));
    }

    TEnvironnementOAuthEssai E;
    // Declared before Pile, which is built on it; members are initialised in this order and
    // destroyed in the reverse one.
    RefPtr<TBoitesRelevees> Boites{NewObject<TBoitesRelevees>()};
    RefPtr<TPileGestionMessageSimple> Pile{NewObject<TPileGestionMessageSimple>(Boites.Get())};
    TypeOptionsOAuthSmtp FOptions;
};

// An identifier never set has no encrypted value, and is read as an empty string without
// attempting to decrypt it.
QString ClairLogin(const TypeLoginChiffre& A)
{
    return A.FValeurChiffree.isEmpty() ? QString() : A.EnClair();
}

} // namespace

// An account moved away from the provider's server can still hold the product's client identifier.
// The dialog must drop it together with its secret, yet keep the settings that do not depend on
// it.
TEST_F(ConfigOAuthSmtp, AnotherServerOffersNoPredefinedApplicationAndDropsItsIdentifier)
{
    TypeConfigOAuthSmtp o = ConfigOAuthEssai(QStringLiteral("https://autre.exemple/token"), 0).ConfigOAuth;
    // Equal to IdClientVelloria in SetUp, which is what makes it a leftover; "mon-application"
    // further down equals no predefined identifier and is kept with its secret.
    o.IdClient = TypeLoginChiffre::Create(QStringLiteral("id-produit"));
    o.SecretClient = TypeMotDePasseChiffre::Create(QStringLiteral("ancien"));
    auto f = Fiche(Parametres(QStringLiteral("smtp.autre.exemple"), QStringLiteral("envoi@exemple.fr"), o));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Configuration OAuth"));
    EXPECT_FALSE(f->AppPredefinie(TypeScenarioOAuth::soaCodeGrant).Presente);
    EXPECT_FALSE(f->AppPredefinie(TypeScenarioOAuth::soaDeviceGrant).Presente);
    EXPECT_FALSE(f->AppPredefinieUtilisee());
    EXPECT_FALSE(f->gbAppPerso()->isHidden());
    EXPECT_TRUE(f->gbAppVelloria()->isHidden());
    EXPECT_TRUE(f->btnVersAppVelloria()->isHidden());
    EXPECT_EQ(f->edIdClient()->text(), QString());
    EXPECT_EQ(f->edSecretClient()->text(), QString());
    EXPECT_EQ(f->edPointTermJeton()->text(), QStringLiteral("https://autre.exemple/token")) << "the rest is kept";
    // The edits being empty is not enough: the configuration handed back must not carry the old
    // values either.
    const TypeConfigOAuthSmtp lue = f->GetConfigOAuth();
    EXPECT_EQ(ClairLogin(lue.IdClient), QString());
    EXPECT_EQ(EnClairEssai(lue.SecretClient), QString());

    // an own identifier stays
    o.IdClient = TypeLoginChiffre::Create(QStringLiteral("mon-application"));
    auto g = Fiche(Parametres(QStringLiteral("smtp.autre.exemple"), QStringLiteral("envoi@exemple.fr"), o));
    EXPECT_EQ(g->edIdClient()->text(), QStringLiteral("mon-application"));
    EXPECT_EQ(g->edSecretClient()->text(), QStringLiteral("ancien"));
}

TEST_F(ConfigOAuthSmtp, TheProvidersServerOpensOnTheProductsApplications)
{
    // The case differs from the settings on purpose: server names are compared without regard to
    // it.
    auto f = Fiche(Parametres(QStringLiteral("SMTP.Fournisseur.exemple"), QStringLiteral("envoi@exemple.fr"), Vide()));
    EXPECT_TRUE(f->AppPredefinieUtilisee());
    EXPECT_TRUE(f->rbCodeGrant()->Checked());
    EXPECT_TRUE(f->gbAppPerso()->isHidden());
    EXPECT_FALSE(f->gbAppVelloria()->isHidden());
    EXPECT_EQ(f->lbAppVelloria()->Caption(), QStringLiteral("- Application prédéfinie enregistrée par Velloria Works -"));
    // An identifier outside the ministry's domains gets the "common" endpoints; the ministry's
    // test expects "organizations".
    EXPECT_EQ(f->edPointTermAutorisation()->text(), Plateforme + QStringLiteral("/common/oauth2/v2.0/authorize"));
    EXPECT_EQ(f->edPointTermJeton()->text(), Plateforme + QStringLiteral("/common/oauth2/v2.0/token"));
    EXPECT_EQ(f->edEtendue()->text(), QStringLiteral("https://messagerie.fournisseur.exemple/SMTP.Send offline_access"));
    EXPECT_TRUE(f->cbPkce()->Checked());
    EXPECT_FALSE(f->pnPointTermAutorisation()->isHidden());
    EXPECT_TRUE(f->pnPointTermPeripherique()->isHidden());
    // The identifier is delivered although the group of the own application, which holds its edit,
    // is hidden.
    EXPECT_EQ(ClairLogin(f->GetConfigOAuth().IdClient), QStringLiteral("id-produit"));

    // Checking the button is enough to switch the grant; no handler is called by hand.
    f->rbDeviceGrant()->SetChecked(true);
    EXPECT_EQ(f->Scenario(), TypeScenarioOAuth::soaDeviceGrant);
    EXPECT_TRUE(f->AppPredefinieUtilisee());
    EXPECT_EQ(f->edPointTermPeripherique()->text(), Plateforme + QStringLiteral("/common/oauth2/v2.0/devicecode"));
    EXPECT_FALSE(f->pnPointTermPeripherique()->isHidden());
    EXPECT_TRUE(f->pnPointTermAutorisation()->isHidden());
    // PKCE protects the exchange of an authorization code, and the device grant has none.
    EXPECT_TRUE(f->cbPkce()->isHidden());
    const TypeConfigOAuthSmtp lue = f->GetConfigOAuth();
    EXPECT_EQ(lue.Scenario, TypeScenarioOAuth::soaDeviceGrant);
    EXPECT_EQ(ClairLogin(lue.IdClient), QStringLiteral("id-produit"));
    // SetUp defines a secret for the ministry's application alone, so the product's must come out
    // without one.
    EXPECT_EQ(EnClairEssai(lue.SecretClient), QString());

    // own application and back
    f->btnVersAppPerso()->click();
    EXPECT_FALSE(f->gbAppPerso()->isHidden());
    // The way back is offered because a predefined application exists for the current grant.
    EXPECT_FALSE(f->btnVersAppVelloria()->isHidden());
    f->btnVersAppVelloria()->click();
    EXPECT_TRUE(f->AppPredefinieUtilisee());
}

// The predefined application depends on the grant as well as on the account: with none for the new
// grant, the dialog must fall back to the own application.
TEST_F(ConfigOAuthSmtp, TheMinistrysApplicationHasNoDeviceGrant)
{
    auto f = Fiche(Parametres(QStringLiteral("smtp.fournisseur.exemple"), QStringLiteral("secretariat@AC-Exemple.fr"), Vide()));
    EXPECT_TRUE(f->AppPredefinieUtilisee());
    EXPECT_EQ(f->lbAppVelloria()->Caption(),
              QStringLiteral("- Application prédéfinie enregistrée par le ministère de l'Éducation nationale -"));
    EXPECT_EQ(f->edPointTermAutorisation()->text(), Plateforme + QStringLiteral("/organizations/oauth2/v2.0/authorize"));
    EXPECT_EQ(EnClairEssai(f->GetConfigOAuth().SecretClient), QStringLiteral("secret-ministere"));
    f->rbDeviceGrant()->SetChecked(true);
    EXPECT_FALSE(f->AppPredefinieUtilisee());
    EXPECT_FALSE(f->gbAppPerso()->isHidden());
    // With nothing predefined for this grant, there is nothing to go back to.
    EXPECT_TRUE(f->btnVersAppVelloria()->isHidden());
}

TEST_F(ConfigOAuthSmtp, WithoutSettingsNothingIsPredefinedAndPkceIsOn)
{
    // Default options name no provider's server, so even the address that matched in the other
    // tests gets no application; TearDown puts the saved options back.
    GOptionsOAuthSmtp = TypeOptionsOAuthSmtp{};
    auto f = Fiche(Parametres(QStringLiteral("smtp.fournisseur.exemple"), QStringLiteral("envoi@exemple.fr"), Vide()));
    EXPECT_FALSE(f->AppPredefinie(TypeScenarioOAuth::soaCodeGrant).Presente);
    EXPECT_FALSE(f->AppPredefinieUtilisee());
    EXPECT_TRUE(f->cbPkce()->Checked());
    EXPECT_EQ(f->edPointTermJeton()->text(), QString());
}

TEST_F(ConfigOAuthSmtp, ButtonsFollowTheAccountAndTheTokens)
{
    TypeConfigOAuthSmtp sans = ConfigOAuthEssai(QStringLiteral("https://autre.exemple/token"), 0).ConfigOAuth;
    // The rest of the configuration stays complete, so the refresh button is disabled by the
    // absence of tokens alone.
    sans.AvecJetons = false;
    auto f = Fiche(Parametres(QStringLiteral("smtp.autre.exemple"), QString(), sans));
    EXPECT_TRUE(f->btnTestEMail()->isHidden()) << "no SMTP identifier";
    EXPECT_FALSE(f->btnActualiserJetons()->isEnabled());
    EXPECT_EQ(f->lbInfoJetons()->Caption(), QStringLiteral("Il n'y a pas de jeton OAuth pour l'instant"));

    // Expiry is in milliseconds, so 3600000 places it one hour ahead of now.
    TypeConfigOAuthSmtp avec = ConfigOAuthEssai(QStringLiteral("https://autre.exemple/token"), MsDepuis1601Courant() + 3600000).ConfigOAuth;
    auto g = Fiche(Parametres(QStringLiteral("smtp.autre.exemple"), QStringLiteral("envoi@exemple.fr"), avec));
    EXPECT_FALSE(g->btnTestEMail()->isHidden());
    EXPECT_TRUE(g->btnTestEMail()->isEnabled());
    EXPECT_TRUE(g->btnActualiserJetons()->isEnabled());
    // Compared by its beginning, since the expiry that follows changes with every run.
    EXPECT_TRUE(g->lbInfoJetons()->Caption().startsWith(
        QStringLiteral("Il y a un jeton d'accès et un jeton d'actualisation OAuth. Expiration du jeton d'accès : ")));

    // The refresh reads the edits rather than the configuration received at creation: emptying the
    // endpoint is enough to stop it before a request leaves.
    g->edPointTermJeton()->setText(QString());
    g->btnActualiserJetonsClick();
    EXPECT_EQ(Boites->Boites, QStringList{QStringLiteral("La configuration OAuth est incomplète.")});
    EXPECT_TRUE(E.Serveur.Requetes().isEmpty());
}

TEST_F(ConfigOAuthSmtp, RefreshedTokensLeaveTheDialogAtOnceWhateverItsOutcome)
{
    // The access token still has a minute to live; a refresh asked for by the user is made all the
    // same.
    TypeConfigOAuthSmtp o = ConfigOAuthEssai(E.Serveur.Url(QStringLiteral("/token")), MsDepuis1601Courant() + 60000).ConfigOAuth;
    // The answer brings a new refresh token too, as a provider that rotates them does; this is the
    // case where losing it would cut the account off.
    E.Serveur.Programmer(QStringLiteral("token"),
                         {{200, QStringLiteral("application/json"), QStringLiteral(R"({"access_token":"acces-2","refresh_token":"actualisation-2","expires_in":3600})")}});
    auto f = Fiche(Parametres(QStringLiteral("smtp.autre.exemple"), QStringLiteral("envoi@exemple.fr"), o));
    QList<TypeConfigOAuthSmtp> recus;
    f->OnJetonsObtenus = [&](const TypeConfigOAuthSmtp& A) { recus << A.Dupliquer(); };
    // The call returns once the exchange is over, so its effects can be checked straight away; the
    // dialog has been neither validated nor cancelled.
    f->btnActualiserJetonsClick();
    EXPECT_EQ(Boites->Boites, QStringList{QStringLiteral("Les jetons OAuth ont été actualisés avec succès.")});
    ASSERT_EQ(recus.size(), 1);
    EXPECT_EQ(EnClairEssai(recus[0].JetonActualisation), QStringLiteral("actualisation-2"));
    EXPECT_EQ(EnClairEssai(recus[0].JetonAcces), QStringLiteral("acces-2"));
    EXPECT_EQ(recus[0].PointTermJeton, E.Serveur.Url(QStringLiteral("/token")));
    // The body is form-encoded: the space of "client console" becomes "+", and in the secret "&"
    // becomes %26, "=" becomes %3D and "é" its two UTF-8 bytes %C3%A9. The refresh token sent is
    // still the old one.
    EXPECT_EQ(E.Serveur.Requetes(QStringLiteral("token")).value(0).Corps,
              QByteArray("grant_type=refresh_token&client_id=client+console&client_secret=s3cr%26t%3D%C3%A9&refresh_token=actualisation-1"));

    // a grant that fails hands nothing over and keeps the tokens
    Boites->Boites.clear();
    E.Serveur.Programmer(QStringLiteral("token"), {{400, QStringLiteral("application/json"), QStringLiteral(R"({"error":"invalid_grant"})")}});
    f->btnActualiserJetonsClick();
    // Still the single delivery of the successful refresh.
    EXPECT_EQ(recus.size(), 1);
    ASSERT_EQ(Boites->Boites.size(), 1);
    EXPECT_TRUE(Boites->Boites[0].startsWith(QStringLiteral("Rejet de la demande de jeton (code 400"))) << qUtf8Printable(Boites->Boites[0]);
    // The token kept is the one from the first refresh, not the one the dialog was opened with.
    EXPECT_EQ(EnClairEssai(f->GetConfigOAuth().JetonActualisation), QStringLiteral("actualisation-2"));
}
