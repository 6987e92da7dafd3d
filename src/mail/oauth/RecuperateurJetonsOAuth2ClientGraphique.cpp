/*
 * Obtains OAuth 2 tokens through a browser gateway, a device code or a refresh token. The two
 * interactive paths fill a TypeAttenteAuthNavigateur, pass it to FAfficherAttente, which is
 * expected to return once the wait is over, and go on only for modal result 1. The gateway path
 * then checks the state and exchanges the code; the device path polls the token address itself, so
 * its last answer already is the token answer. All three paths end in InterpreterReponse, which
 * changes the caller's tokens only after reading the whole answer. Failures are thrown; a
 * cancelled wait returns with ARecuperationOk false.
 */
#include "mail/oauth/RecuperateurJetonsOAuth2ClientGraphique.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "core/TempsUtc.h"
#include "core/text/UtilitairesChaines.h"
#include "mail/oauth/FicheLancementAuthNavigateur.h"
#include "mail/oauth/OptionsOAuthSmtp.h"
#include "mail/parametres/ActualisationJetonsOAuthSmtp.h"
#include "network/UrlDecomposee.h"
#include "security/FabriqueChiffreurs.h"
#include "security/Hachage.h"
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <array>
#include <limits>

// The final colon of this message and the next introduces the server's answer, which is appended
// on a new line with its secrets masked.
VW_RESOURCESTRING(SParametreAbsentReponseJeton, "La réponse du serveur ne contient pas le paramètre \"%s\" :");
VW_RESOURCESTRING(SRejetDemandeJeton, "Rejet de la demande de jeton (code %0:s, %1:s). Message du serveur :");
VW_RESOURCESTRING(STypeMediaInattendu, "Le serveur a répondu avec le type média %0:s et non %1:s.");
VW_RESOURCESTRING(SCodeAutorisationAbsent, "Réponse incorrecte du serveur, le code d'autorisation n'est pas spécifié.");
VW_RESOURCESTRING(SEtatDemandeIncorrect, "Réponse incorrecte du serveur, l'état de la demande ne correspond pas.");
VW_RESOURCESTRING(SAdresseOAuthNonSecurisee,
                  "L'adresse %s n'est pas sécurisée : les échanges OAuth se font uniquement en https.");

namespace {

// Complete header lines, name included, as the requests take them; STypeJson below is the bare
// type that answers are compared with.
const QString SEnteteJson = QStringLiteral("Content-Type: application/json; charset=utf-8");
const QString SEnteteFormulaire = QStringLiteral("Content-Type: application/x-www-form-urlencoded");
const QString STypeJson = QStringLiteral("application/json");

// An empty encrypted value is not decrypted and gives an empty text. ParametreFormulaireOptionnel
// then drops the parameter, so an unset client secret is not sent at all.
template <typename V>
QString EnClair(const V& AValeur)
{
    return AValeur.FValeurChiffree.isEmpty() ? QString() : AValeur.EnClair();
}

QString SansBarreFinale(const QString& AUrl)
{
    QString u = AUrl;
    while (u.endsWith(u'/')) u.chop(1);
    return u;
}

QString TexteReponse(const QByteArray& AReponse)
{
    return QString::fromUtf8(AReponse);
}

// Never returns, so callers go on below it knowing that the status was 200. The answer goes
// through MasquerSecretsTrace because the message may be displayed or logged.
[[noreturn]] void RejeterDemande(const QString& AStatut, const QString& AStrStatut, const QByteArray& AReponse)
{
    throw Exception(Format(LoadResString(SRejetDemandeJeton), {AStatut, AStrStatut}) + QStringLiteral("\r\n")
                    + MasquerSecretsTrace(TexteReponse(AReponse)));
}

void VerifierTypeJson(const QString& ATypeContenu)
{
    // Compares the beginning only, since servers often add a parameter, as in "application/json;
    // charset=utf-8".
    if (!ATypeContenu.startsWith(STypeJson)) throw Exception(Format(LoadResString(STypeMediaInattendu), {ATypeContenu, STypeJson}));
}

TJsonValeur LireObjetJson(const QByteArray& AReponse)
{
    std::optional<TJsonValeur> objet = TJSONUtilitaire::Parse(AReponse);
    // not an object: every required member is missing
    return objet ? std::move(*objet) : TJsonValeur::object();
}

const TJsonValeur* Membre(const TJsonValeur& AObjet, const QString& ANom)
{
    // A valid JSON text may also be an array or a plain value; it is then treated as having no
    // members.
    if (!AObjet.is_object() || ANom.isEmpty()) return nullptr;
    const auto it = AObjet.find(ANom.toStdString());
    return it == AObjet.end() ? nullptr : &*it;
}

// Gives a member as text whatever its JSON type, so expires_in reads the same as 3600 or "3600". A
// null counts as absent, which lets callers try the alternative name; an empty string counts as
// present. ATexte is left alone when the result is false.
bool TexteMembre(const TJsonValeur& AObjet, const QString& ANom, QString& ATexte)
{
    const TJsonValeur* v = Membre(AObjet, ANom);
    if (!v || v->is_null()) return false;
    if (v->is_string()) ATexte = QString::fromStdString(v->get_ref<const std::string&>());
    else if (v->is_number_integer()) ATexte = QString::number(v->get<int64_t>());
    else if (v->is_number_unsigned()) ATexte = QString::number(v->get<uint64_t>());
    else ATexte = QString::fromStdString(v->dump());
    return true;
}

// Turns a duration in seconds into a deadline in milliseconds. From 1000000, 3600 seconds give
// 1000000 + 3600000 = 4600000.
int64_t Echeance(int64_t AMaintenant, int64_t ASecondes)
{
    // Half the range of the type: durations are compared with max / 1000 before the
    // multiplication, which therefore cannot overflow, and the other half leaves room for the
    // current time.
    constexpr int64_t max = std::numeric_limits<int64_t>::max() / 2;
    if (ASecondes > max / 1000) return max;
    if (ASecondes < -max / 1000) return AMaintenant - max;
    return AMaintenant + ASecondes * 1000;
}

bool EstNomSecret(QStringView ANom)
{
    // Whole names are compared, so "code" does not match "user_code" or "error_code", which stay
    // readable in traces.
    static const std::array<QStringView, 5> noms{u"access_token", u"refresh_token", u"id_token", u"device_code", u"code"};
    for (QStringView n : noms)
        if (ANom == n) return true;
    return false;
}

// "name": "value" of the secret members, escapes included.
QString MasquerJson(const QString& ATexte)
{
    QString r;
    r.reserve(ATexte.size());
    qsizetype i = 0;
    const qsizetype n = ATexte.size();
    while (i < n) {
        if (ATexte[i] != u'"') {
            r += ATexte[i++];
            continue;
        }
        // An escaped character is skipped with its backslash, so that \" does not end the string.
        // A backslash at the very end takes j beyond n, which the test below covers.
        qsizetype j = i + 1;
        while (j < n && ATexte[j] != u'"') j += ATexte[j] == u'\\' ? 2 : 1;
        // An unterminated string: the rest is copied as it stands and the scan ends.
        if (j >= n) {
            r += ATexte.mid(i);
            break;
        }
        const QStringView nom = QStringView(ATexte).mid(i + 1, j - i - 1);
        r += QStringView(ATexte).mid(i, j - i + 1);
        i = j + 1;
        // The name is already copied and i stands after its closing quote, so each continue from
        // here on resumes the plain copy there without losing text.
        if (!EstNomSecret(nom)) continue;
        qsizetype k = i;
        while (k < n && ATexte[k].isSpace()) ++k;
        // A string with no colon after it is a value, not a name: in {"error":"code"} the word
        // code is kept.
        if (k >= n || ATexte[k] != u':') continue;
        ++k;
        while (k < n && ATexte[k].isSpace()) ++k;
        if (k >= n || ATexte[k] != u'"') continue;
        qsizetype f = k + 1;
        while (f < n && ATexte[f] != u'"') f += ATexte[f] == u'\\' ? 2 : 1;
        // Copies the colon, the spaces and the opening quote as they were; {"code" : "a\"b"}
        // becomes {"code" : "***"}.
        r += QStringView(ATexte).mid(i, k - i + 1);
        r += QStringLiteral("***");
        // A value cut short has no closing quote, and none is added; i then lies beyond n and the
        // loop ends.
        if (f < n) r += u'"';
        i = f + 1;
    }
    return r;
}

// name=value items of a query or form text.
QString MasquerFormulaire(const QString& ATexte)
{
    QStringList items = ATexte.split(u'&');
    bool change = false;
    for (QString& item : items) {
        const qsizetype egal = item.indexOf(u'=');
        // Skips items with no equals sign or with nothing before it.
        if (egal <= 0) continue;
        QString nom = item.left(egal).trimmed();
        // Accepts a query given with its question mark: "?code=x&state=y" becomes
        // "?code=***&state=y".
        if (nom.startsWith(u'?')) nom.remove(0, 1);
        if (!EstNomSecret(nom)) continue;
        item = item.left(egal + 1) + QStringLiteral("***");
        change = true;
    }
    // Text in which nothing was masked comes back exactly as received.
    return change ? items.join(u'&') : ATexte;
}

} // namespace

// APrefixe carries the separator and the name, such as "&scope=", and is used as is. The value is
// encoded here, so callers must pass it unencoded or it would be encoded twice.
QString ParametreFormulaireOptionnel(const QString& APrefixe, const QString& AValeur)
{
    return AValeur.isEmpty() ? QString() : APrefixe + EncoderUrlFormulaire(AValeur);
}

// An absent member and an empty one both give an empty text; callers that must tell them apart use
// LireValeurJsonObligatoire.
QString LireValeurJson(const TJsonValeur& AObjet, const QString& ANom, const QString& ANomAlternatif)
{
    QString texte;
    if (TexteMembre(AObjet, ANom, texte)) return texte;
    if (!ANomAlternatif.isEmpty() && TexteMembre(AObjet, ANomAlternatif, texte)) return texte;
    return {};
}

// Throws when neither name has a value other than null; the message quotes the main name only,
// followed by the masked answer.
QString LireValeurJsonObligatoire(const TJsonValeur& AObjet, const QString& ANom, const QByteArray& AReponse,
                                  const QString& ANomAlternatif)
{
    QString texte;
    if (TexteMembre(AObjet, ANom, texte)) return texte;
    if (!ANomAlternatif.isEmpty() && TexteMembre(AObjet, ANomAlternatif, texte)) return texte;
    throw Exception(Format(LoadResString(SParametreAbsentReponseJeton), {ANom}) + QStringLiteral("\r\n")
                    + MasquerSecretsTrace(TexteReponse(AReponse)));
}

// The URL alphabet without padding: the result contains no character that a query or a form would
// need to escape, so callers append it directly. 10 bytes give 14 characters and 32 give 43.
QString Base64Url(const QByteArray& AOctets)
{
    return QString::fromLatin1(AOctets.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

// The S256 method of PKCE hashes the characters of the verifier, not the random bytes it was made
// from.
QString DefiPkce(const QString& AVerificateur)
{
    const TypeEmpreinteSha256 e = CalculerEmpreinteSha256Octets(AVerificateur.toUtf8());
    return Base64Url(QByteArray(reinterpret_cast<const char*>(e.Valeur.data()), qsizetype(e.Valeur.size())));
}

// HMAC-SHA256 of the authorisation address, a line feed and the callback parameter, in that order:
// 32 bytes, so 43 characters. Any change to the separator, the order or either text gives another
// value.
QString CalculerControlePasserelle(const QString& AUrlAutorisation, const QString& AParamCallback, const QString& ACle)
{
    const QByteArray cle = ACle.toUtf8();
    const QByteArray message = AUrlAutorisation.toUtf8() + '\n' + AParamCallback.toUtf8();
    std::array<unsigned char, EVP_MAX_MD_SIZE> sortie{};
    unsigned int taille = 0;
    if (!HMAC(EVP_sha256(), cle.constData(), int(cle.size()), reinterpret_cast<const unsigned char*>(message.constData()),
              size_t(message.size()), sortie.data(), &taille))
        throw Exception(QStringLiteral("Le contrôle de la demande n'a pas pu être calculé."));
    return Base64Url(QByteArray(reinterpret_cast<const char*>(sortie.data()), qsizetype(taille)));
}

// The first "state=" item decides; a later one is not looked at, and an answer without any is
// refused. The value is compared as received, without decoding, which suits a state made by
// Base64Url.
bool EtatCallbackConforme(const QString& AReponse, const QString& AEtatEnvoye)
{
    const QString prefixe = QStringLiteral("state=");
    for (const QString& item : AReponse.split(u'&')) {
        if (!item.startsWith(prefixe)) continue;
        const QByteArray recu = item.mid(prefixe.size()).toUtf8();
        const QByteArray envoye = AEtatEnvoye.toUtf8();
        // the lengths are not secret; the contents are compared without an early exit
        return !envoye.isEmpty() && recu.size() == envoye.size() && CRYPTO_memcmp(recu.constData(), envoye.constData(), size_t(recu.size())) == 0;
    }
    return false;
}

// Returns the whole item, name included: "state=a&code=b" gives "code=b". Its value keeps the
// encoding it arrived with, so it can go into a form body without being encoded again.
QString ItemCodeCallback(const QString& AReponse)
{
    for (const QString& item : AReponse.split(u'&'))
        if (item.startsWith(QStringLiteral("code="))) return item;
    return {};
}

// JSON first, then form items, because a server may answer in either shape and the caller does not
// know which.
QString MasquerSecretsTrace(const QString& ATexte)
{
    return MasquerFormulaire(MasquerJson(ATexte));
}

bool AdresseOAuthAdmise(const QString& AUrl)
{
    return PointTermJetonAdmis(AUrl);
}

QString ConstruireUrlAutorisation(const QString& APointTermAutorisation, const QString& AParametres)
{
    return APointTermAutorisation + (APointTermAutorisation.contains(u'?') ? u'&' : u'?') + QStringLiteral("response_type=code")
        + AParametres;
}

// device_code, user_code, the address and expires_in are required and throw when missing; the
// complete address and the interval are optional. The second names passed for the addresses accept
// servers that write url instead of uri.
TypeReponsePeripherique LireReponsePeripherique(const QByteArray& AReponse)
{
    const TJsonValeur objet = LireObjetJson(AReponse);
    TypeReponsePeripherique r;
    r.CodePeripherique = LireValeurJsonObligatoire(objet, QStringLiteral("device_code"), AReponse);
    r.CodeUtilisateur = LireValeurJsonObligatoire(objet, QStringLiteral("user_code"), AReponse);
    r.Adresse = LireValeurJsonObligatoire(objet, QStringLiteral("verification_uri"), AReponse, QStringLiteral("verification_url"));
    const QString expiration = LireValeurJsonObligatoire(objet, QStringLiteral("expires_in"), AReponse);
    r.AdresseComplete = LireValeurJson(objet, QStringLiteral("verification_uri_complete"), QStringLiteral("verification_url_complete"));
    bool ok = false;
    const int64_t intervalle = LireValeurJson(objet, QStringLiteral("interval")).toLongLong(&ok);
    // An interval of 5 gives 5000 ms. One that is absent, unreadable, zero, negative or an hour
    // and more leaves the default of the structure; the upper bound also keeps the product within
    // 32 bits.
    if (ok && intervalle > 0 && intervalle < 3600) r.IntervalleMs = int32_t(intervalle * 1000);
    const int64_t secondes = expiration.toLongLong(&ok);
    // a day at most: a wait is never left running for ever
    if (ok && secondes > 0) r.ExpirationMs = std::min<int64_t>(secondes, 86400) * 1000;
    return r;
}

// --- the retriever

TRecuperateurJetonsOAuth2ClientGraphique::TRecuperateurJetonsOAuth2ClientGraphique(
    IAttente* AAttente, TSessionClientsHttp* ASessionHttp, TypeScenarioOAuth AScenario, const QString& AUrlPasserelle,
    const QString& APointTermAutorisation, const QString& APointTermPeripherique, const QString& APointTermJeton,
    const TypeLoginChiffre& AIdClient, const TypeMotDePasseChiffre& ASecretClient, const QString& AEtendue,
    const QString& ALoginHint, bool AAvecPkce, const QString& AHtmlExplications)
    : FAttente(AAttente), FSessionHttp(ASessionHttp), FScenario(AScenario), FUrlPasserelle(AUrlPasserelle),
      FPointTermAutorisation(APointTermAutorisation), FPointTermPeripherique(APointTermPeripherique),
      FPointTermJeton(APointTermJeton), FIdClient(AIdClient.Dupliquer()), FSecretClient(ASecretClient.Dupliquer()),
      FEtendue(AEtendue), FLoginHint(ALoginHint), FAvecPKCE(AAvecPkce), FHtmlExplications(AHtmlExplications),
      FCleControle(GOptionsOAuthSmtp.CleControlePasserelle),
      FAfficherAttente([](QWidget* AOwner, TypeAttenteAuthNavigateur& A) { AfficherLancementAuthNavigateur(AOwner, A); })
{
}

// Called for each address before the first request of a path, so that a refused one stops
// everything before anything is sent.
void TRecuperateurJetonsOAuth2ClientGraphique::VerifierAdresse(const QString& AUrl) const
{
    // codes, secrets and tokens never travel in clear
    if (!AdresseOAuthAdmise(AUrl)) throw Exception(Format(LoadResString(SAdresseOAuthNonSecurisee), {AUrl}));
}

void TRecuperateurJetonsOAuth2ClientGraphique::Tracer(TCustomTraceur* ATraceur, const QString& ATitre, const QString& ATexte) const
{
    // Tracing is optional. When it is on, the text is masked here, so callers pass the raw answer.
    if (!ATraceur) return;
    ATraceur->TracerChaine(ATitre);
    ATraceur->TracerChaine(MasquerSecretsTrace(ATexte));
}

// Sends one request and hands back the status without judging it: the initial requests and the
// token exchange reject anything but 200, whereas the cancellation ignores it.
TRecuperateurJetonsOAuth2ClientGraphique::TReponse TRecuperateurJetonsOAuth2ClientGraphique::Poster(
    TClientHttp& AClient, const TypeUrlDecomposee& AUrl, const QString& AChemin, const QString& AEntete, const QByteArray& ACorps)
{
    TRequeteHttp requete(&AClient, FAttente.Get(), QStringLiteral("POST"), AChemin, AUrl.Https, false, QStringLiteral("HTTP/1.1"));
    requete.Executer(ACorps, AEntete, true);
    return {requete.StatutReponse(), requete.StrStatutReponse(), requete.TypeMimeReponse(), requete.Reponse()};
}

// Runs the authorisation code grant through the gateway: init registers the authorisation address
// and returns a code, the dialog pulls until the browser's callback arrives, then the code in that
// callback is exchanged at the token address. The token parameters are written only by the last
// step, so a cancellation or an exception leaves them unchanged.
void TRecuperateurJetonsOAuth2ClientGraphique::DemanderJetonsCodeGrant(QWidget* AOwnerForm, TCustomTraceur* ATraceur,
                                                                       bool& ARecuperationOk, bool& AAvecJetons,
                                                                       TypeMotDePasseChiffre& AJetonAcces,
                                                                       TypeMotDePasseChiffre& AJetonActualisation,
                                                                       int64_t& AExpirationJetonAcces)
{
    // Set before anything can throw, so the caller never reads an old success.
    ARecuperationOk = false;
    VerifierAdresse(FUrlPasserelle);
    VerifierAdresse(FPointTermAutorisation);
    VerifierAdresse(FPointTermJeton);
    const QString basePasserelle = SansBarreFinale(FUrlPasserelle);
    const TypeUrlDecomposee urlPasserelle = TypeUrlDecomposee::Create(basePasserelle);
    const TypeUrlDecomposee urlJeton = TypeUrlDecomposee::Create(FPointTermJeton);

    // These parts start with "&" because each follows a first parameter, response_type in the
    // address and grant_type in the token request.
    const QString idClient = ParametreFormulaireOptionnel(QStringLiteral("&client_id="), EnClair(FIdClient));
    const QString secretClient = ParametreFormulaireOptionnel(QStringLiteral("&client_secret="), EnClair(FSecretClient));
    // The same text serves the authorisation address and the token request: OAuth 2 requires both
    // redirect_uri values to be identical.
    const QString redirection = ParametreFormulaireOptionnel(QStringLiteral("&redirect_uri="), basePasserelle + QStringLiteral("/callback"));
    const QString etendue = ParametreFormulaireOptionnel(QStringLiteral("&scope="), FEtendue);

    // Drawn anew for each request; the callback must bring it back, which ties the answer to this
    // very request.
    FEtat = Base64Url(OctetsAleatoires(10));
    const QString paramCallback = QStringLiteral("state=") + FEtat;
    QString partieDefi;
    QString partieVerificateur;
    FVerificateur.clear();
    // The challenge goes out with the authorisation address and the verifier only with the token
    // request. Without PKCE both parts stay empty and add nothing.
    if (FAvecPKCE) {
        // RFC 7636: 43 to 128 characters, hence 32 bytes
        FVerificateur = Base64Url(OctetsAleatoires(32));
        partieDefi = QStringLiteral("&code_challenge_method=S256&code_challenge=") + DefiPkce(FVerificateur);
        partieVerificateur = QStringLiteral("&code_verifier=") + FVerificateur;
    }
    const QString urlAutorisation =
        ConstruireUrlAutorisation(FPointTermAutorisation, idClient + redirection + etendue + u'&' + paramCallback + partieDefi);
    // Computed from the finished address, so nothing may be added to urlAutorisation afterwards.
    // The same value accompanies the init, pull and cancel requests.
    const QString controle = CalculerControlePasserelle(urlAutorisation, paramCallback, FCleControle);

    TClientHttp clientPasserelle(FSessionHttp, urlPasserelle.NomServeur, urlPasserelle.PortTcp);
    TJsonValeur init = TJsonValeur::object();
    TJSONUtilitaire::SetString(init, QStringLiteral("urlredirect"), urlAutorisation);
    TJSONUtilitaire::SetString(init, QStringLiteral("paramcallback"), paramCallback);
    TJSONUtilitaire::SetString(init, QStringLiteral("control"), controle);
    const TReponse reponseInit =
        Poster(clientPasserelle, urlPasserelle, urlPasserelle.ParamUrl + QStringLiteral("/init"), SEnteteJson, TJSONUtilitaire::ToStr(init).toUtf8());
    if (reponseInit.Statut != u"200") RejeterDemande(reponseInit.Statut, reponseInit.StrStatut, reponseInit.Corps);
    // The body of the init answer is the code itself, as plain text and not JSON.
    const QString codePasserelle = TexteReponse(reponseInit.Corps);

    TJsonValeur pull = TJsonValeur::object();
    TJSONUtilitaire::SetString(pull, QStringLiteral("code"), codePasserelle);
    TJSONUtilitaire::SetString(pull, QStringLiteral("control"), controle);
    const QByteArray corpsPull = TJSONUtilitaire::ToStr(pull).toUtf8();
    // Sends the body of the pull to /cancel. It swallows errors because it runs when the outcome
    // is already settled, and a failure here must not replace the cancellation or the exception
    // that follows.
    const auto annuler = [&] {
        try {
            Poster(clientPasserelle, urlPasserelle, urlPasserelle.ParamUrl + QStringLiteral("/cancel"), SEnteteJson, corpsPull);
        } catch (const std::exception&) {
            // the gateway forgets unfinished requests on its own
        }
    };

    TypeAttenteAuthNavigateur attente;
    attente.Code = codePasserelle;
    attente.Adresse = FUrlPasserelle + QStringLiteral("?code=") + EncoderUrlFormulaire(codePasserelle);
    // The wait only borrows the client, which therefore has to live until FAfficherAttente
    // returns.
    attente.Client = &clientPasserelle;
    attente.Attente = FAttente.Get();
    attente.CheminPull = urlPasserelle.ParamUrl + QStringLiteral("/pull");
    attente.Https = urlPasserelle.Https;
    attente.Entete = SEnteteJson;
    attente.Corps = corpsPull;
    attente.IntervalleMs = 5000;
    attente.Traceur = ATraceur;
    attente.Explications = FHtmlExplications;
    FAfficherAttente(AOwnerForm, attente);
    // The user gave up: the gateway is told, and the method returns without an exception,
    // ARecuperationOk still false.
    if (attente.ModalResult != 1) {
        annuler();
        return;
    }
    // A final answer may also be a refusal, since the dialog ends on any answer that is no longer
    // pending.
    if (attente.StatutReponse != u"200") RejeterDemande(attente.StatutReponse, attente.StrStatutReponse, attente.Reponse);
    const QString callback = TexteReponse(attente.Reponse);
    // a code that another request put through the gateway is never exchanged
    if (!EtatCallbackConforme(callback, FEtat)) {
        annuler();
        throw Exception(LoadResString(SEtatDemandeIncorrect));
    }
    const QString itemCode = ItemCodeCallback(callback);
    if (itemCode.isEmpty()) throw Exception(LoadResString(SCodeAutorisationAbsent));

    // The code is inserted as the callback gave it, still encoded. The client secret, when there
    // is one, appears here and not in the address opened by the browser.
    const QByteArray corpsJeton =
        (QStringLiteral("grant_type=authorization_code") + idClient + secretClient + redirection + u'&' + itemCode + partieVerificateur)
            .toUtf8();
    TClientHttp clientJeton(FSessionHttp, urlJeton.NomServeur, urlJeton.PortTcp);
    const TReponse r = Poster(clientJeton, urlJeton, urlJeton.ParamUrl + urlJeton.ExtraInfo, SEnteteFormulaire, corpsJeton);
    // The first grant must bring a refresh token, hence true; without one the answer is rejected.
    InterpreterReponse(r.Statut, r.StrStatut, r.TypeContenu, r.Corps, true, ARecuperationOk, AAvecJetons, AJetonAcces,
                       AJetonActualisation, AExpirationJetonAcces);
}

// Runs the device grant: a first request obtains the codes, then the dialog repeats the token
// request until it is accepted, refused, expired or cancelled. No exchange follows, as the final
// pull is itself the token request.
void TRecuperateurJetonsOAuth2ClientGraphique::DemanderJetonsDeviceGrant(QWidget* AOwnerForm, TCustomTraceur* ATraceur,
                                                                         bool& ARecuperationOk, bool& AAvecJetons,
                                                                         TypeMotDePasseChiffre& AJetonAcces,
                                                                         TypeMotDePasseChiffre& AJetonActualisation,
                                                                         int64_t& AExpirationJetonAcces)
{
    ARecuperationOk = false;
    VerifierAdresse(FPointTermPeripherique);
    VerifierAdresse(FPointTermJeton);
    const TypeUrlDecomposee urlPeripherique = TypeUrlDecomposee::Create(FPointTermPeripherique);
    const TypeUrlDecomposee urlJeton = TypeUrlDecomposee::Create(FPointTermJeton);
    // No leading "&" here, unlike in the other grants: this parameter opens the body.
    const QString idClient = ParametreFormulaireOptionnel(QStringLiteral("client_id="), EnClair(FIdClient));
    const QString secretClient = ParametreFormulaireOptionnel(QStringLiteral("&client_secret="), EnClair(FSecretClient));
    const QString etendue = ParametreFormulaireOptionnel(QStringLiteral("&scope="), FEtendue);
    const QString loginHint = ParametreFormulaireOptionnel(QStringLiteral("&login_hint="), FLoginHint);

    TClientHttp clientPeripherique(FSessionHttp, urlPeripherique.NomServeur, urlPeripherique.PortTcp);
    const TReponse r = Poster(clientPeripherique, urlPeripherique, urlPeripherique.ParamUrl + urlPeripherique.ExtraInfo,
                              SEnteteFormulaire, (idClient + etendue + loginHint).toUtf8());
    if (r.Statut != u"200") RejeterDemande(r.Statut, r.StrStatut, r.Corps);
    VerifierTypeJson(r.TypeContenu);
    // Traced before it is interpreted, so an answer that lacks a member can still be found in the
    // trace, with its device code masked.
    Tracer(ATraceur, QStringLiteral("[TRecuperateurJetonsOAuth2ClientGraphique.DemanderJetonsDeviceGrant]"), TexteReponse(r.Corps));
    const TypeReponsePeripherique peripherique = LireReponsePeripherique(r.Corps);
    // Built once and sent unchanged at each pull. The client secret is part of it, though the
    // first request did not carry it.
    const QByteArray corpsJeton = (idClient + secretClient + QStringLiteral("&device_code=") + EncoderUrlFormulaire(peripherique.CodePeripherique)
                                   + QStringLiteral("&grant_type=") + EncoderUrlFormulaire(QStringLiteral("urn:ietf:params:oauth:grant-type:device_code")))
                                      .toUtf8();
    std::unique_ptr<TClientHttp> autreClient;
    TClientHttp* clientJeton = &clientPeripherique;
    // One client serves both addresses when server and port agree, upper and lower case being
    // equal in a server name. Otherwise a second one is created, and autreClient keeps it alive
    // during the wait.
    if (urlJeton.NomServeur.compare(urlPeripherique.NomServeur, Qt::CaseInsensitive) != 0 || urlJeton.PortTcp != urlPeripherique.PortTcp) {
        autreClient = std::make_unique<TClientHttp>(FSessionHttp, urlJeton.NomServeur, urlJeton.PortTcp);
        clientJeton = autreClient.get();
    }

    TypeAttenteAuthNavigateur attente;
    attente.Code = peripherique.CodeUtilisateur;
    attente.CodeUtilisateur = peripherique.CodeUtilisateur;
    // the address to type is always given; the complete one, when sent, spares typing the code
    attente.Adresse = peripherique.Adresse;
    attente.AdresseQRCode = peripherique.AdresseComplete.isEmpty() ? peripherique.Adresse : peripherique.AdresseComplete;
    attente.Client = clientJeton;
    attente.Attente = FAttente.Get();
    attente.CheminPull = urlJeton.ParamUrl + urlJeton.ExtraInfo;
    attente.Https = urlJeton.Https;
    attente.Entete = SEnteteFormulaire;
    attente.Corps = corpsJeton;
    attente.IntervalleMs = peripherique.IntervalleMs;
    // Taken from the server's answer; the code grant leaves this value at its default.
    attente.ExpirationMs = peripherique.ExpirationMs;
    attente.Traceur = ATraceur;
    attente.Explications = FHtmlExplications;
    FAfficherAttente(AOwnerForm, attente);
    // Nothing is sent to the server on cancellation; the method just returns with ARecuperationOk
    // false.
    if (attente.ModalResult != 1) return;
    InterpreterReponse(attente.StatutReponse, attente.StrStatutReponse, attente.TypeContenu, attente.Reponse, true, ARecuperationOk,
                       AAvecJetons, AJetonAcces, AJetonActualisation, AExpirationJetonAcces);
}

// Renews the tokens without any dialog. AJetonActualisation is both input and output: the current
// refresh token is sent, then replaced only if the server returns a new one.
void TRecuperateurJetonsOAuth2ClientGraphique::ActualiserJetons(bool& ARecuperationOk, bool& AAvecJetons,
                                                                TypeMotDePasseChiffre& AJetonAcces,
                                                                TypeMotDePasseChiffre& AJetonActualisation,
                                                                int64_t& AExpirationJetonAcces)
{
    ARecuperationOk = false;
    VerifierAdresse(FPointTermJeton);
    const TypeUrlDecomposee urlJeton = TypeUrlDecomposee::Create(FPointTermJeton);
    const QByteArray corps = (QStringLiteral("grant_type=refresh_token")
                              + ParametreFormulaireOptionnel(QStringLiteral("&client_id="), EnClair(FIdClient))
                              + ParametreFormulaireOptionnel(QStringLiteral("&client_secret="), EnClair(FSecretClient))
                              + ParametreFormulaireOptionnel(QStringLiteral("&refresh_token="), EnClair(AJetonActualisation)))
                                 .toUtf8();
    TClientHttp client(FSessionHttp, urlJeton.NomServeur, urlJeton.PortTcp);
    const TReponse r = Poster(client, urlJeton, urlJeton.ParamUrl + urlJeton.ExtraInfo, SEnteteFormulaire, corps);
    // A refresh answer may leave out the refresh token, hence false: the present one then stays in
    // use.
    InterpreterReponse(r.Statut, r.StrStatut, r.TypeContenu, r.Corps, false, ARecuperationOk, AAvecJetons, AJetonAcces,
                       AJetonActualisation, AExpirationJetonAcces);
}

// Common end of the three paths. It throws on a status other than 200, a type other than JSON, a
// missing member or an unreadable duration.
void TRecuperateurJetonsOAuth2ClientGraphique::InterpreterReponse(const QString& AStatut, const QString& AStrStatut,
                                                                  const QString& ATypeContenu, const QByteArray& AReponse,
                                                                  bool AJetonActualisationObligatoire, bool& ARecuperationOk,
                                                                  bool& AAvecJetons, TypeMotDePasseChiffre& AJetonAcces,
                                                                  TypeMotDePasseChiffre& AJetonActualisation,
                                                                  int64_t& AExpirationJetonAcces)
{
    ARecuperationOk = false;
    if (AStatut != u"200") RejeterDemande(AStatut, AStrStatut, AReponse);
    VerifierTypeJson(ATypeContenu);
    Tracer(FTraceur, QStringLiteral("[TRecuperateurJetonsOAuth2ClientGraphique.InterpreterReponse]"), TexteReponse(AReponse));
    const TJsonValeur objet = LireObjetJson(AReponse);
    const QString acces = LireValeurJsonObligatoire(objet, QStringLiteral("access_token"), AReponse);
    const QString duree = LireValeurJsonObligatoire(objet, QStringLiteral("expires_in"), AReponse);
    bool ok = false;
    const int64_t secondes = duree.toLongLong(&ok);
    // Text such as "3600.5" or "abc" is rejected. A negative number is accepted and gives an
    // expiry already past.
    if (!ok) throw EConvertError(Format(QStringLiteral("'%s' n'est pas une valeur entière correcte"), {duree}));
    QString actualisation;
    if (AJetonActualisationObligatoire) actualisation = LireValeurJsonObligatoire(objet, QStringLiteral("refresh_token"), AReponse);
    else actualisation = LireValeurJson(objet, QStringLiteral("refresh_token"));
    // every value read before any result changes: a failed answer leaves the tokens as they were
    AJetonAcces = TypeMotDePasseChiffre::Create(acces);
    // Counted from the moment the answer is read, in milliseconds since 1601: a duration of 3600
    // adds 3600000.
    AExpirationJetonAcces = Echeance(MsDepuis1601Courant(), secondes);
    if (AJetonActualisationObligatoire) {
        AJetonActualisation = TypeMotDePasseChiffre::Create(actualisation);
        // Set on a first grant only; a refresh leaves AAvecJetons as the caller had it.
        AAvecJetons = true;
    } else if (!actualisation.isEmpty()) {
        AJetonActualisation = TypeMotDePasseChiffre::Create(actualisation);
    }
    // Last of all, so that true means every token value has been stored.
    ARecuperationOk = true;
}
