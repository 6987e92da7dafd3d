// The token retrieval against the scripted gateway and provider: what each request carries, what
// the pull answer must hold, and which token answers count.
#include "mail/oauth/RecuperateurJetonsOAuth2ClientGraphique.h"
#include "mail/oauth/ServeurOAuthEssai_testsupport.h"
#include "mail/parametres/ParametresSmtpEssai_testsupport.h"
#include "core/TempsUtc.h"
#include "security/FabriqueChiffreurs.h"
#include "core/text/UtilitairesChaines.h"
#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/editions/VWEdit.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include <QJsonObject>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {

// The only token answer here with all three members a grant needs. Its 3600 s become the 3600000
// ms that the expiry bounds are checked with, so the two must change together.
const QString JetonsComplets =
    QStringLiteral(R"({"access_token":"acces-1","refresh_token":"actualisation-1","expires_in":3600,"token_type":"Bearer"})");

// What one call gave back. The two tokens start with recognisable old values, so a test can prove
// that a failed answer left the caller's tokens as they were.
struct TResultats
{
    bool Ok = false;
    bool AvecJetons = false;
    TypeMotDePasseChiffre Acces = TypeMotDePasseChiffre::Create(QStringLiteral("ancien-acces"));
    TypeMotDePasseChiffre Actualisation = TypeMotDePasseChiffre::Create(QStringLiteral("ancienne-actualisation"));
    int64_t Expiration = 0;
    // The text of what the call raised; empty means that it returned normally, whether or not it
    // obtained tokens.
    QString Exception;
};

// Runs one grant or refresh from end to end. A test first programs the answers by request name
// (init, pull, token, device), then builds the object with Recuperateur, runs it through
// CodeGrant, DeviceGrant or Actualisation, and last reads back the recorded requests. GoogleTest
// builds a new fixture for each test, so neither scripts nor requests pass from one test to the
// next, but they do add up within a test.
class RecuperateurJetons : public ::testing::Test
{
protected:
    // Each address given to the object is built on this port. A fatal failure in SetUp keeps the
    // test body from running against a server that is not listening.
    void SetUp() override { ASSERT_GT(E.Serveur.Port(), 0); }

    // The gateway, device and token addresses lead to the scripted server; the authorisation
    // address is only examined as text in the init request. The client id contains a space on
    // purpose, so that each body shows whether it was form-encoded ("client+console").
    std::unique_ptr<TRecuperateurJetonsOAuth2ClientGraphique> Recuperateur(TypeScenarioOAuth AScenario, const QString& ASecret,
                                                                            bool APkce, const QString& AAutorisation = {})
    {
        auto r = std::make_unique<TRecuperateurJetonsOAuth2ClientGraphique>(
            E.Attente(), E.Session(), AScenario, E.Serveur.Url(QStringLiteral("/gw/")),
            AAutorisation.isEmpty() ? QStringLiteral("https://login.exemple.fr/autoriser") : AAutorisation,
            E.Serveur.Url(QStringLiteral("/device")), E.Serveur.Url(QStringLiteral("/token")),
            TypeLoginChiffre::Create(QStringLiteral("client console")), TypeMotDePasseChiffre::Create(ASecret),
            QStringLiteral("smtp offline_access"), QStringLiteral("envoi@exemple.fr"), APkce, QStringLiteral("<p>Explications</p>"));
        // A fixed key lets a test compute the expected control itself and compare it with the one
        // sent.
        r->SetCleControle(QStringLiteral("cle-essai"));
        return r;
    }

    // The grant blocks in a modal dialog, so the pilot must be started before the call. An
    // exception is turned into text instead of leaving the function, so the pilot is stopped on
    // both paths.
    TResultats CodeGrant(TRecuperateurJetonsOAuth2ClientGraphique& R)
    {
        TResultats s;
        E.Piloter();
        try {
            R.DemanderJetonsCodeGrant(nullptr, nullptr, s.Ok, s.AvecJetons, s.Acces, s.Actualisation, s.Expiration);
        } catch (const std::exception& e) {
            s.Exception = TexteException(e);
        }
        E.ArreterPilote();
        return s;
    }
    TResultats DeviceGrant(TRecuperateurJetonsOAuth2ClientGraphique& R)
    {
        TResultats s;
        E.Piloter();
        try {
            R.DemanderJetonsDeviceGrant(nullptr, nullptr, s.Ok, s.AvecJetons, s.Acces, s.Actualisation, s.Expiration);
        } catch (const std::exception& e) {
            s.Exception = TexteException(e);
        }
        E.ArreterPilote();
        return s;
    }
    // No pilot here, as a refresh shows no dialog. The refresh token is both input and output: the
    // value set here is the one sent, and the one still found afterwards when the answer brings no
    // new one.
    TResultats Actualisation(TRecuperateurJetonsOAuth2ClientGraphique& R)
    {
        TResultats s;
        s.Actualisation = TypeMotDePasseChiffre::Create(QStringLiteral("actualisation-0"));
        try {
            R.ActualiserJetons(s.Ok, s.AvecJetons, s.Acces, s.Actualisation, s.Expiration);
        } catch (const std::exception& e) {
            s.Exception = TexteException(e);
        }
        return s;
    }
    void ProgrammerDevice(const QString& AReponse)
    {
        E.Serveur.Programmer(QStringLiteral("device"), {{200, QStringLiteral("application/json"), AReponse}});
    }
    // The authorisation address as the gateway received it, taken from the first init request of
    // the test. Without such a request it is empty, so the caller's comparison fails instead of an
    // index going out of range.
    QString UrlRedirection()
    {
        const auto init = E.Serveur.Requetes(QStringLiteral("init"));
        if (init.isEmpty()) return {};
        return QJsonDocument::fromJson(init[0].Corps).object().value(QStringLiteral("urlredirect")).toString();
    }

    TEnvironnementOAuthEssai E;
};

} // namespace

TEST(TextesOAuth, QueryAndStateHelpers)
{
    // An address that already has a query is continued with "&", another one gets "?". The extra
    // parameters are appended as they are, so they must bring their own leading "&".
    EXPECT_EQ(ConstruireUrlAutorisation(QStringLiteral("https://a.fr/auth?tenant=x"), QStringLiteral("&scope=s")),
              QStringLiteral("https://a.fr/auth?tenant=x&response_type=code&scope=s"));
    EXPECT_EQ(ConstruireUrlAutorisation(QStringLiteral("https://a.fr/auth"), QStringLiteral("&scope=s")),
              QStringLiteral("https://a.fr/auth?response_type=code&scope=s"));
    // An empty value drops the name as well, so a public client sends no "client_secret=" at all.
    // In the next case the "&" of the value must become %26, or it would start another item.
    EXPECT_EQ(ParametreFormulaireOptionnel(QStringLiteral("&client_secret="), QString()), QString());
    EXPECT_EQ(ParametreFormulaireOptionnel(QStringLiteral("&x="), QStringLiteral("a b&c")), QStringLiteral("&x=a+b%26c"));

    // An empty state must not match an empty expected one, otherwise a request that had no state
    // would accept any callback. The longer and shorter values check that a common prefix is not
    // enough.
    struct Cas
    {
        const char* Reponse;
        const char* Envoye;
        bool Conforme;
    } cas[] = {
        {"state=abcdefghijklmn&code=xyz", "abcdefghijklmn", true},
        {"code=xyz&state=abcdefghijklmn", "abcdefghijklmn", true},
        {"state=abcdefghijklmX&code=xyz", "abcdefghijklmn", false},   // last character
        {"state=abcdefghijklm&code=xyz", "abcdefghijklmn", false},    // another length
        {"state=abcdefghijklmno&code=xyz", "abcdefghijklmn", false},
        {"code=xyz", "abcdefghijklmn", false},                        // missing
        {"state=&code=xyz", "", false},
        // the first state item counts
        {"state=faux&state=abcdefghijklmn&code=xyz", "abcdefghijklmn", false},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(EtatCallbackConforme(QString::fromLatin1(c.Reponse), QString::fromLatin1(c.Envoye)), c.Conforme) << c.Reponse;
    // The item comes back with its name and still encoded, ready to be put in the token request
    // without a second encoding. The "=" belongs to what is searched for, so "codex=b" is not
    // taken for a code.
    EXPECT_EQ(ItemCodeCallback(QStringLiteral("state=a&code=b%2Fc&code=d")), QStringLiteral("code=b%2Fc"));
    EXPECT_EQ(ItemCodeCallback(QStringLiteral("state=a&codex=b")), QString());

    // RFC 7636, appendix B
    EXPECT_EQ(DefiPkce(QStringLiteral("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk")),
              QStringLiteral("E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM"));
    // Unpadded base64 takes one character per 6 bits, rounded up: 10 bytes are 80 bits, hence 14
    // characters, and 32 bytes are 256 bits, hence 43. These are the lengths of the state and of
    // the verifier.
    EXPECT_EQ(Base64Url(OctetsAleatoires(10)).size(), 14);
    EXPECT_EQ(Base64Url(OctetsAleatoires(32)).size(), 43);
}

// The names are matched whole: "user_code", which the user has to read anyway, stays visible
// although it ends in "code". Spaces around the colon are kept, an escaped quote does not end a
// value, and a value cut off before its closing quote is masked up to the end of the text.
TEST(TextesOAuth, SecretsAreMaskedInTraces)
{
    struct Cas
    {
        const char* Texte;
        const char* Masque;
    } cas[] = {
        {R"({"access_token":"AT","refresh_token" : "RT","expires_in":3600})", R"({"access_token":"***","refresh_token" : "***","expires_in":3600})"},
        {R"({"id_token":"a\"b","device_code":"DC","user_code":"UC"})", R"({"id_token":"***","device_code":"***","user_code":"UC"})"},
        {"state=abc&code=secret", "state=abc&code=***"},
        {"grant_type=x&device_code=DC&client_id=c", "grant_type=x&device_code=***&client_id=c"},
        {R"({"error":"authorization_pending"})", R"({"error":"authorization_pending"})"},
        {R"({"code":"C","control":"K"})", R"({"code":"***","control":"K"})"},
        {R"({"access_token":"tronqué)", R"({"access_token":"***)"},
    };
    // The texts are read as UTF-8 because one of them holds an accented letter, which a Latin-1
    // reading would split in two.
    for (const Cas& c : cas) EXPECT_EQ(MasquerSecretsTrace(QString::fromUtf8(c.Texte)), QString::fromUtf8(c.Masque)) << c.Texte;
}

TEST(TextesOAuth, PlainHttpOnlyToThisMachine)
{
    EXPECT_TRUE(AdresseOAuthAdmise(QStringLiteral("https://login.exemple.fr/token")));
    EXPECT_TRUE(AdresseOAuthAdmise(QStringLiteral("http://127.0.0.1:8080/token")));
    EXPECT_TRUE(AdresseOAuthAdmise(QStringLiteral("http://localhost/token")));
    EXPECT_FALSE(AdresseOAuthAdmise(QStringLiteral("http://login.exemple.fr/token")));
    EXPECT_FALSE(AdresseOAuthAdmise(QStringLiteral("ftp://login.exemple.fr/token")));

    // Only the device address is plain http here, the token address being https, so the refusal
    // can come from nothing but the device address. No pilot is running: the refusal has to come
    // before a dialog opens.
    TEnvironnementOAuthEssai e;
    TRecuperateurJetonsOAuth2ClientGraphique r(e.Attente(), e.Session(), TypeScenarioOAuth::soaDeviceGrant, QString(), QString(),
                                               QStringLiteral("http://login.exemple.fr/device"), QStringLiteral("https://login.exemple.fr/token"),
                                               TypeLoginChiffre::Create(QStringLiteral("c")), TypeMotDePasseChiffre::Create(QString()),
                                               QStringLiteral("s"), QString(), false, QString());
    // Starts true so that the last check proves the method sets it to false itself, even when it
    // leaves by an exception.
    bool ok = true, avec = false;
    TypeMotDePasseChiffre a, b;
    int64_t x = 0;
    try {
        r.DemanderJetonsDeviceGrant(nullptr, nullptr, ok, avec, a, b, x);
        ADD_FAILURE() << "http accepted";
    } catch (const Exception& ex) {
        EXPECT_TRUE(ex.Message().contains(QStringLiteral("http://login.exemple.fr/device"))) << qUtf8Printable(ex.Message());
    }
    EXPECT_FALSE(ok);
}

TEST_F(RecuperateurJetons, CodeGrantWithPkceExchangesTheCodeOfTheRightState)
{
    // The 428 means that the user has not finished and keeps the dialog polling; the 200 ends it.
    // "{state}" stands for the state that was sent. The code holds an encoded slash to show that
    // it is passed on untouched, and "x=y" that other items are ignored.
    E.Serveur.Programmer(QStringLiteral("pull"), {{428, QStringLiteral("text/plain"), QStringLiteral("en attente")},
                                                  {200, QStringLiteral("text/plain"), QStringLiteral("state={state}&code=C0de%2F1&x=y")}});
    // The charset after the media type must not make the answer count as another type.
    E.Serveur.Programmer(QStringLiteral("token"), {{200, QStringLiteral("application/json; charset=utf-8"), JetonsComplets}});
    auto r = Recuperateur(TypeScenarioOAuth::soaCodeGrant, QString(), true, QStringLiteral("https://login.exemple.fr/autoriser?tenant=t"));
    // The expiry is the current time plus 3600 s, and that time is read somewhere inside the call.
    // Reading the clock before and after gives exact bounds without a tolerance.
    const int64_t avant = MsDepuis1601Courant();
    const TResultats s = CodeGrant(*r);
    ASSERT_TRUE(s.Exception.isEmpty()) << qUtf8Printable(s.Exception);
    EXPECT_TRUE(s.Ok);
    EXPECT_TRUE(s.AvecJetons);
    EXPECT_EQ(EnClairEssai(s.Acces), QStringLiteral("acces-1"));
    EXPECT_EQ(EnClairEssai(s.Actualisation), QStringLiteral("actualisation-1"));
    EXPECT_GE(s.Expiration, avant + 3600000);
    EXPECT_LE(s.Expiration, MsDepuis1601Courant() + 3600000);

    EXPECT_EQ(r->DernierEtat().size(), 14);
    EXPECT_EQ(r->DernierVerificateur().size(), 43);
    const QString url = UrlRedirection();
    // The address already had "?tenant=t", so response_type follows with "&".
    EXPECT_TRUE(url.startsWith(QStringLiteral("https://login.exemple.fr/autoriser?tenant=t&response_type=code&client_id=client+console"))) << qUtf8Printable(url);
    // The provider redirects to the gateway's callback, not to the console. The token request
    // below must repeat the same redirect_uri, as OAuth 2 requires.
    EXPECT_TRUE(url.contains(QStringLiteral("&redirect_uri=") + EncoderUrlFormulaire(E.Serveur.Url(QStringLiteral("/gw/callback")))));
    EXPECT_TRUE(url.contains(QStringLiteral("&state=") + r->DernierEtat()));
    EXPECT_TRUE(url.endsWith(QStringLiteral("&code_challenge_method=S256&code_challenge=") + DefiPkce(r->DernierVerificateur())));
    // The hint given to the constructor is left out of this address, while the device request does
    // carry it.
    EXPECT_FALSE(url.contains(QStringLiteral("login_hint")));

    const auto init = E.Serveur.Requetes(QStringLiteral("init"));
    ASSERT_EQ(init.size(), 1);
    const QJsonObject o = QJsonDocument::fromJson(init[0].Corps).object();
    EXPECT_EQ(o.value(QStringLiteral("paramcallback")).toString(), QStringLiteral("state=") + r->DernierEtat());
    // The control covers the exact text of the address and of the callback parameter. A change in
    // the order or encoding of the parameters after it is computed would make it wrong.
    EXPECT_EQ(o.value(QStringLiteral("control")).toString(),
              CalculerControlePasserelle(url, QStringLiteral("state=") + r->DernierEtat(), QStringLiteral("cle-essai")));
    const auto pulls = E.Serveur.Requetes(QStringLiteral("pull"));
    ASSERT_EQ(pulls.size(), 2);
    // Polling repeats the control of the init request together with the gateway's code, so the
    // control has to be kept for as long as the dialog runs.
    EXPECT_EQ(pulls[0].Corps, QByteArray(R"({"code":"GW-1","control":")") + o.value(QStringLiteral("control")).toString().toUtf8() + "\"}");
    const auto jeton = E.Serveur.Requetes(QStringLiteral("token"));
    ASSERT_EQ(jeton.size(), 1);
    // The whole body is compared, which also proves that an empty secret adds nothing. The code
    // must still read C0de%2F1; encoded again it would be C0de%252F1 and the provider would not
    // know it.
    EXPECT_EQ(QString::fromUtf8(jeton[0].Corps),
              QStringLiteral("grant_type=authorization_code&client_id=client+console&redirect_uri=")
                  + EncoderUrlFormulaire(E.Serveur.Url(QStringLiteral("/gw/callback"))) + QStringLiteral("&code=C0de%2F1&code_verifier=")
                  + r->DernierVerificateur());
    // Cancel is for abandoned requests; one that was completed must not send it.
    EXPECT_TRUE(E.Serveur.Requetes(QStringLiteral("cancel")).isEmpty());
}

TEST_F(RecuperateurJetons, CodeGrantWithoutPkceAndWithASecret)
{
    E.Serveur.Programmer(QStringLiteral("pull"), {{200, QStringLiteral("text/plain"), QStringLiteral("state={state}&code=abc")}});
    E.Serveur.Programmer(QStringLiteral("token"), {{200, QStringLiteral("application/json"), JetonsComplets}});
    auto r = Recuperateur(TypeScenarioOAuth::soaCodeGrant, QStringLiteral("s3cr&t"), false);
    const TResultats s = CodeGrant(*r);
    ASSERT_TRUE(s.Ok) << qUtf8Printable(s.Exception);
    EXPECT_TRUE(r->DernierVerificateur().isEmpty());
    EXPECT_TRUE(UrlRedirection().startsWith(QStringLiteral("https://login.exemple.fr/autoriser?response_type=code&")));
    EXPECT_FALSE(UrlRedirection().contains(QStringLiteral("code_challenge")));
    // value(0) gives an empty request when none was sent, so the test fails on the last check
    // instead of stopping on a bad index.
    const QByteArray corps = E.Serveur.Requetes(QStringLiteral("token")).value(0).Corps;
    EXPECT_FALSE(corps.contains("code_verifier"));
    // The "&" on both sides shows that the secret is a single item and that its own ampersand was
    // encoded.
    EXPECT_TRUE(corps.contains("&client_secret=s3cr%26t&"));
}

TEST_F(RecuperateurJetons, AWrongOrMissingStateIsRefusedWithoutTokenRequest)
{
    // In order: the right state with one character too many, a wrong state of the right length, no
    // state, and the right state without a code. The first three must fail on the state, the last
    // one on the code.
    const char* pulls[] = {"state={state}X&code=abc", "state=AAAAAAAAAAAAAA&code=abc", "code=abc", "state={state}"};
    for (const char* pull : pulls) {
        E.Serveur.Programmer(QStringLiteral("pull"), {{200, QStringLiteral("text/plain"), QString::fromLatin1(pull)}});
        // A good token answer is ready on purpose: if the code were exchanged in spite of the
        // refusal, the call would succeed and the checks below would show it.
        E.Serveur.Programmer(QStringLiteral("token"), {{200, QStringLiteral("application/json"), JetonsComplets}});
        // The recorded requests add up over the turns of the loop, so the cancel is checked as one
        // more than before.
        const qsizetype annulations = E.Serveur.Requetes(QStringLiteral("cancel")).size();
        auto r = Recuperateur(TypeScenarioOAuth::soaCodeGrant, QString(), true);
        const TResultats s = CodeGrant(*r);
        EXPECT_FALSE(s.Ok) << pull;
        const QString attendu = QString::fromLatin1(pull) == u"state={state}"
                                    ? QStringLiteral("Réponse incorrecte du serveur, le code d'autorisation n'est pas spécifié.")
                                    : QStringLiteral("Réponse incorrecte du serveur, l'état de la demande ne correspond pas.");
        EXPECT_EQ(s.Exception, attendu) << pull;
        EXPECT_EQ(EnClairEssai(s.Acces), QStringLiteral("ancien-acces"));
        EXPECT_TRUE(E.Serveur.Requetes(QStringLiteral("token")).isEmpty()) << pull;
        if (attendu.contains(QStringLiteral("état"))) {
            EXPECT_EQ(E.Serveur.Requetes(QStringLiteral("cancel")).size(), annulations + 1) << pull;
        }
    }
}

TEST_F(RecuperateurJetons, ACancelledCodeGrantSendsCancelAndReturnsFalse)
{
    // The pull stays pending, so only the click on the cancel button can end the dialog.
    E.Serveur.Programmer(QStringLiteral("pull"), {{428, QStringLiteral("text/plain"), QString()}});
    auto r = Recuperateur(TypeScenarioOAuth::soaCodeGrant, QString(), true);
    TResultats s;
    E.Piloter([](TFicheLancementAuthNavigateur* F) { F->btnAnnuler()->click(); });
    // Called directly because CodeGrant would start its own pilot. Giving up is not an error: the
    // method returns normally with Ok false, and the caller has no message to show.
    EXPECT_NO_THROW(r->DemanderJetonsCodeGrant(nullptr, nullptr, s.Ok, s.AvecJetons, s.Acces, s.Actualisation, s.Expiration));
    E.ArreterPilote();
    EXPECT_TRUE(E.Vue);
    EXPECT_FALSE(s.Ok);
    const auto annulation = E.Serveur.Requetes(QStringLiteral("cancel"));
    ASSERT_EQ(annulation.size(), 1);
    EXPECT_TRUE(annulation[0].Corps.startsWith(R"({"code":"GW-1","control":")"));
    EXPECT_TRUE(E.Serveur.Requetes(QStringLiteral("token")).isEmpty());
}

TEST_F(RecuperateurJetons, ARefusedInitRaisesTheRejection)
{
    // The refusal comes before there is anything to wait for, so no dialog may appear. The
    // server's own text must follow the status in the message, as it tells the administrator the
    // reason.
    E.Serveur.Programmer(QStringLiteral("init"), {{403, QStringLiteral("text/plain"), QStringLiteral("contrôle refusé")}});
    auto r = Recuperateur(TypeScenarioOAuth::soaCodeGrant, QString(), true);
    const TResultats s = CodeGrant(*r);
    EXPECT_TRUE(s.Exception.startsWith(QStringLiteral("Rejet de la demande de jeton (code 403, "))) << qUtf8Printable(s.Exception);
    EXPECT_TRUE(s.Exception.endsWith(QStringLiteral("\r\ncontrôle refusé")));
    EXPECT_FALSE(E.Vue);
}

TEST_F(RecuperateurJetons, DeviceGrantPollsTheTokenEndpointWithTheDeviceCode)
{
    // Two spellings met in practice are covered here: verification_url in place of
    // verification_uri, and an expiry written as a string.
    ProgrammerDevice(QStringLiteral(R"({"device_code":"DC/1","user_code":"WDJB-MJHT","verification_url":"https://exemple.fr/device",)"
                                    R"("expires_in":"900","interval":1})"));
    // In the device grant a 400 with authorization_pending means "ask again", so it must not end
    // the wait as a rejection.
    E.Serveur.Programmer(QStringLiteral("token"), {{400, QStringLiteral("application/json"), QStringLiteral(R"({"error":"authorization_pending"})")},
                                                   {200, QStringLiteral("application/json"), JetonsComplets}});
    auto r = Recuperateur(TypeScenarioOAuth::soaDeviceGrant, QString(), false);
    QString code, adresse, qr;
    int32_t intervalle = 0;
    // Calling the timer's handler directly spares the test the one-second interval. A hidden code
    // label gives an empty text, so the check on the code also proves that the label is shown.
    E.Piloter([&](TFicheLancementAuthNavigateur* F) {
        code = F->LabelCodeUtilisateur()->isVisibleTo(F) ? F->LabelCodeUtilisateur()->Caption() : QString();
        adresse = F->edUrl()->text();
        intervalle = F->Intervalle();
        F->tmPullTimer();
    });
    TResultats s;
    try {
        r->DemanderJetonsDeviceGrant(nullptr, nullptr, s.Ok, s.AvecJetons, s.Acces, s.Actualisation, s.Expiration);
    } catch (const std::exception& e) {
        s.Exception = TexteException(e);
    }
    E.ArreterPilote();
    ASSERT_TRUE(s.Ok) << qUtf8Printable(s.Exception);
    EXPECT_EQ(EnClairEssai(s.Actualisation), QStringLiteral("actualisation-1"));
    EXPECT_TRUE(code.contains(QStringLiteral("WDJB-MJHT"))) << qUtf8Printable(code);
    EXPECT_EQ(adresse, QStringLiteral("https://exemple.fr/device"));
    // The answer gives the interval in seconds, the dialog takes milliseconds: 1 becomes 1000, and
    // not the default of 5000.
    EXPECT_EQ(intervalle, 1000);
    const auto device = E.Serveur.Requetes(QStringLiteral("device"));
    ASSERT_EQ(device.size(), 1);
    EXPECT_EQ(device[0].Corps, QByteArray("client_id=client+console&scope=smtp+offline_access&login_hint=envoi%40exemple.fr"));
    const auto jetons = E.Serveur.Requetes(QStringLiteral("token"));
    ASSERT_EQ(jetons.size(), 2);
    // The device code comes raw from JSON, so here it must be encoded ("DC/1" becomes DC%2F1),
    // unlike the code of a callback, which arrives encoded.
    EXPECT_EQ(jetons[0].Corps, QByteArray("client_id=client+console&device_code=DC%2F1&grant_type=urn%3Aietf%3Aparams%3Aoauth%3Agrant-type%3Adevice_code"));
    EXPECT_EQ(jetons[0].Corps, jetons[1].Corps);
}

TEST_F(RecuperateurJetons, TokenAnswersWithoutRefreshTokenFailTheGrantsButNotTheRefresh)
{
    // The same answer is given to both grants and to the refresh. After a grant there is no
    // earlier refresh token to fall back on, so its absence is an error; a refresh may keep the
    // one it has.
    const QString sansActualisation = QStringLiteral(R"({"access_token":"acces-2","expires_in":60})");
    ProgrammerDevice(QStringLiteral(R"({"device_code":"DC","user_code":"U","verification_uri":"https://exemple.fr/d","expires_in":900})"));
    E.Serveur.Programmer(QStringLiteral("pull"), {{200, QStringLiteral("text/plain"), QStringLiteral("state={state}&code=abc")}});
    E.Serveur.Programmer(QStringLiteral("token"), {{200, QStringLiteral("application/json"), sansActualisation}});
    const QString manque = QStringLiteral("La réponse du serveur ne contient pas le paramètre \"refresh_token\" :\r\n");

    auto code = Recuperateur(TypeScenarioOAuth::soaCodeGrant, QStringLiteral("secret"), true);
    const TResultats c = CodeGrant(*code);
    EXPECT_FALSE(c.Ok);
    EXPECT_TRUE(c.Exception.startsWith(manque)) << qUtf8Printable(c.Exception);
    EXPECT_FALSE(c.Exception.contains(QStringLiteral("acces-2"))) << "the answer shown masked";
    EXPECT_EQ(EnClairEssai(c.Acces), QStringLiteral("ancien-acces")) << "nothing changed by a failed answer";

    auto device = Recuperateur(TypeScenarioOAuth::soaDeviceGrant, QString(), false);
    const TResultats d = DeviceGrant(*device);
    EXPECT_FALSE(d.Ok);
    EXPECT_TRUE(d.Exception.startsWith(manque)) << qUtf8Printable(d.Exception);

    auto actualisation = Recuperateur(TypeScenarioOAuth::soaCodeGrant, QString(), true);
    const TResultats a = Actualisation(*actualisation);
    EXPECT_TRUE(a.Ok) << qUtf8Printable(a.Exception);
    // Ok without AvecJetons: the access token is new, the refresh token is still the caller's.
    EXPECT_FALSE(a.AvecJetons) << "a refresh leaves it";
    EXPECT_EQ(EnClairEssai(a.Acces), QStringLiteral("acces-2"));
    EXPECT_EQ(EnClairEssai(a.Actualisation), QStringLiteral("actualisation-0"));
    const QByteArray corps = E.Serveur.Requetes(QStringLiteral("token")).last().Corps;
    EXPECT_EQ(corps, QByteArray("grant_type=refresh_token&client_id=client+console&refresh_token=actualisation-0"));
    // Looks through the requests of all three runs, of which the device grant and the refresh had
    // no secret.
    for (const auto& q : E.Serveur.Requetes()) EXPECT_FALSE(q.Corps.contains("client_secret=&")) << qUtf8Printable(q.Chemin);
}

TEST_F(RecuperateurJetons, InterpretationOfTokenAnswers)
{
    auto r = Recuperateur(TypeScenarioOAuth::soaCodeGrant, QString(), true);
    // Debut is how the error message must begin. A body that is not JSON is reported as a missing
    // access_token, the first member looked for, and an expiry may be a number or a string of
    // digits.
    struct Cas
    {
        const char* Statut;
        const char* Type;
        const char* Corps;
        bool Ok;
        const char* Debut;
    } cas[] = {
        {"200", "application/json; charset=utf-8", R"({"access_token":"a","refresh_token":"r","expires_in":"120"})", true, ""},
        {"400", "application/json", R"({"error":"invalid_grant"})", false, "Rejet de la demande de jeton (code 400, Bad Request)."},
        {"200", "text/html", "<html/>", false, "Le serveur a répondu avec le type média text/html et non application/json."},
        {"200", "application/json", "pas du json", false, "La réponse du serveur ne contient pas le paramètre \"access_token\""},
        {"200", "application/json", R"({"access_token":"a","refresh_token":"r"})", false, "La réponse du serveur ne contient pas le paramètre \"expires_in\""},
        {"200", "application/json", R"({"access_token":"a","refresh_token":"r","expires_in":"bientôt"})", false, "'bientôt' n'est pas"},
        {"200", "application/json", R"({"access_token":"a","refresh_token":"r","expires_in":99999999999999999})", true, ""},
    };
    for (const Cas& c : cas) {
        TResultats s;
        try {
            // The refresh token is required here, as for a grant. The status text is the same for
            // each row, but only the row with status 400 shows it.
            r->InterpreterReponse(QString::fromLatin1(c.Statut), QStringLiteral("Bad Request"), QString::fromLatin1(c.Type),
                                  QByteArray(c.Corps), true, s.Ok, s.AvecJetons, s.Acces, s.Actualisation, s.Expiration);
        } catch (const std::exception& e) {
            s.Exception = TexteException(e);
        }
        EXPECT_EQ(s.Ok, c.Ok) << c.Corps;
        EXPECT_TRUE(c.Ok ? s.Exception.isEmpty() : s.Exception.startsWith(QString::fromUtf8(c.Debut)))
            << c.Corps << " -> " << qUtf8Printable(s.Exception);
        if (c.Ok) {
            // Guards the last row above all: 99999999999999999 s times 1000 is about 1e20, beyond
            // the 9.2e18 of an int64_t. The expiry must stay in the future instead of wrapping
            // round to a past date.
            EXPECT_GT(s.Expiration, MsDepuis1601Courant());
        }
    }
}
