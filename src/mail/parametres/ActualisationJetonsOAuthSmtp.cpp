#include "mail/parametres/ActualisationJetonsOAuthSmtp.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "core/TempsUtc.h"
#include "core/execution/Attente.h"
#include "core/text/UtilitairesChaines.h"
#include "network/ClientHttp.h"
#include "network/UrlDecomposee.h"
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <cstdio>
#include <limits>

VW_RESOURCESTRING(SEchecEcritureJetonsOAuth,
                  "Les nouveaux jetons OAuth pour l'envoi des e-mails n'ont pas pu être enregistrés ; ils sont gardés en mémoire "
                  "et leur enregistrement sera retenté : %s");

namespace {

const QString SEnteteFormulaire = QStringLiteral("Content-Type: application/x-www-form-urlencoded");

template <typename V>
QString EnClair(const V& AValeur)
{
    return AValeur.FValeurChiffree.isEmpty() ? QString() : AValeur.EnClair();
}

bool EstBoucleLocale(const QString& AHote)
{
    QString h = AHote;
    if (h.startsWith(u'[') && h.endsWith(u']')) h = h.mid(1, h.size() - 2);
    if (h.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0 || h == u"::1") return true;
    const QStringList parties = h.split(u'.');
    if (parties.size() != 4 || parties.front() != u"127") return false;
    for (const QString& p : parties) {
        bool ok = false;
        const int v = p.toInt(&ok);
        if (!ok || v < 0 || v > 255 || p.isEmpty() || p.size() > 3) return false;
    }
    return true;
}

int64_t Echeance(int64_t AMaintenant, int64_t ASecondes)
{
    // an answer's lifetime never overflows the time base
    constexpr int64_t max = std::numeric_limits<int64_t>::max() / 2;
    if (ASecondes > max / 1000) return max;
    if (ASecondes < -max / 1000) return AMaintenant - max;
    return AMaintenant + ASecondes * 1000;
}

void CopierJetons(const TypeConfigOAuthSmtp& ASource, TypeConfigOAuthSmtp& ACible)
{
    ACible.AvecJetons = ASource.AvecJetons;
    ACible.JetonAcces = ASource.JetonAcces.Dupliquer();
    ACible.JetonActualisation = ASource.JetonActualisation.Dupliquer();
    ACible.ExpirationJetonAcces = ASource.ExpirationJetonAcces;
}

} // namespace

QByteArray ConstruireRequeteActualisationJetons(const TypeConfigOAuthSmtp& AConfig)
{
    return (QStringLiteral("grant_type=refresh_token&client_id=") + EncoderUrlFormulaire(EnClair(AConfig.IdClient))
            + QStringLiteral("&client_secret=") + EncoderUrlFormulaire(EnClair(AConfig.SecretClient))
            + QStringLiteral("&refresh_token=") + EncoderUrlFormulaire(EnClair(AConfig.JetonActualisation)))
        .toUtf8();
}

TypeEmpreinteSha256 EmpreinteRequeteActualisation(const TypeConfigOAuthSmtp& AConfig)
{
    QByteArray octets = ConstruireRequeteActualisationJetons(AConfig);
    octets += '\n';
    octets += AConfig.PointTermJeton.toUtf8();
    return CalculerEmpreinteSha256Octets(octets);
}

bool PointTermJetonAdmis(const QString& AUrl)
{
    TypeUrlDecomposee url;
    if (!url.TrySetUrlComplete(AUrl) || url.NomServeur.isEmpty()) return false;
    if (url.Https) return true;
    return EstBoucleLocale(url.NomServeur);
}

bool RefusDefinitifJetons(const QString& AStatut)
{
    return AStatut == u"400" || AStatut == u"401";
}

bool LireReponseJetonsOAuth(const QByteArray& AReponse, const QString& AStatut, const QString& ATypeContenu,
                            TypeConfigOAuthSmtp& AConfig, int64_t AMaintenant)
{
    if (AStatut != u"200" || !ATypeContenu.startsWith(QStringLiteral("application/json"))) return false;
    QJsonParseError erreur{};
    const QJsonDocument document = QJsonDocument::fromJson(AReponse, &erreur);
    if (erreur.error != QJsonParseError::NoError || !document.isObject()) return false;
    const QJsonObject objet = document.object();
    const QJsonValue acces = objet.value(QStringLiteral("access_token"));
    if (!acces.isString()) return false;
    AConfig.JetonAcces = TypeMotDePasseChiffre::Create(acces.toString());
    const QJsonValue duree = objet.value(QStringLiteral("expires_in"));
    int64_t secondes = 0;
    if (duree.isDouble()) {
        const double d = duree.toDouble();
        if (d != d) return false;
        secondes = d >= 9.2e18 ? std::numeric_limits<int64_t>::max() : d <= -9.2e18 ? std::numeric_limits<int64_t>::min() : int64_t(d);
    } else if (duree.isString()) {
        bool ok = false;
        secondes = duree.toString().toLongLong(&ok);
        if (!ok) return false;
    } else {
        return false;
    }
    const QJsonValue actualisation = objet.value(QStringLiteral("refresh_token"));
    if (actualisation.isString()) AConfig.JetonActualisation = TypeMotDePasseChiffre::Create(actualisation.toString());
    else if (!actualisation.isUndefined() && !actualisation.isNull()) return false;
    AConfig.ExpirationJetonAcces = Echeance(AMaintenant, secondes);
    return true;
}

bool ActualiserJetonsOAuth(ISessionsClientsHttp* ASessions, IAttente* AAttente, TypeConfigOAuthSmtp& AConfig, int64_t AMaintenant)
{
    try {
        if (!ASessions || !PointTermJetonAdmis(AConfig.PointTermJeton)) return false;
        const QByteArray corps = ConstruireRequeteActualisationJetons(AConfig);
        const TypeUrlDecomposee url = TypeUrlDecomposee::Create(AConfig.PointTermJeton);
        TClientHttp client(ASessions->GetSession(), url.NomServeur, url.PortTcp);
        TRequeteHttp requete(&client, AAttente, QStringLiteral("POST"), url.ParamUrl + url.ExtraInfo, url.Https, false,
                             QStringLiteral("HTTP/1.1"));
        requete.Executer(corps, SEnteteFormulaire, true);
        return LireReponseJetonsOAuth(requete.Reponse(), requete.StatutReponse(), requete.TypeMimeReponse(), AConfig, AMaintenant);
    } catch (const std::exception&) {
        return false;
    }
}

// --- the service

TServiceVelloriaActualisationJetonsOAuthSmtp::TServiceVelloriaActualisationJetonsOAuthSmtp(THorlogeJetons AHorloge)
    : inherited(true), FHorloge(AHorloge ? std::move(AHorloge) : THorlogeJetons(&MsDepuis1601Courant))
{
}

void TServiceVelloriaActualisationJetonsOAuthSmtp::AppliquerJetonsEnAttente(TypeConfigSmtp& AConfig)
{
    if (!FEnAttente) return;
    // still the replaced tokens on disk: the new ones stand in for them; anything else (the new
    // tokens written, or another configuration) makes them moot
    if (EmpreinteRequeteActualisation(AConfig.ConfigOAuth) == FEmpreinteRemplacee
        && !AConfig.ConfigOAuth.MemeValeurQue(FEnAttente->ConfigOAuth))
        CopierJetons(FEnAttente->ConfigOAuth, AConfig.ConfigOAuth);
    else
        FEnAttente.reset();
}

bool TServiceVelloriaActualisationJetonsOAuthSmtp::EcrireJetons(IStockageParametresInternet* AStockage, const TypeConfigSmtp& AConfig)
{
    try {
        AStockage->SetConfigSmtp(AConfig);
        FEnAttente.reset();
        FEchecEcriture.clear();
        return true;
    } catch (const std::exception& e) {
        FEnAttente = AConfig.Dupliquer();
        const QString message = Format(LoadResString(SEchecEcritureJetonsOAuth), {TexteException(e)});
        // said once per failure, on standard error as the console's other errors; no secret in it
        if (message != FEchecEcriture) std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
        FEchecEcriture = message;
        return false;
    }
}

TypeEtatJetonsOAuth TServiceVelloriaActualisationJetonsOAuthSmtp::EvaluerEtatJetons(IStockageParametresInternet* AStockage,
                                                                                    ISessionsClientsHttp* ASessions)
{
    using E = TypeEtatJetonsOAuth;
    if (AStockage->GetComptesExpediteur().EnvoyerSurLeServeur) return E::ejoEnvoiSurLeServeur;
    const TypeConfigSmtp config = AStockage->GetConfigSmtp();
    if (FEnAttente) EcrireJetons(AStockage, config);
    if (config.ParametresIncomplets()) return E::ejoParametresIncomplets;
    if (!config.AvecAuthentification || config.GenreAuthentification != TypeGenreAuthentificationSmtp::gasOAuth) return E::ejoSansOAuth;
    const TypeConfigOAuthSmtp& oauth = config.ConfigOAuth;
    const int64_t maintenant = FHorloge();
    const int64_t expiration = oauth.ExpirationJetonAcces;
    if (maintenant < expiration - MargeExpirationMs) return E::ejoJetonsValides;

    E etat;
    if (RequeteEnCours()) {
        etat = E::ejoActualisationEnCours;
    } else if (FArret || !ASessions || !PointTermJetonAdmis(oauth.PointTermJeton)) {
        // a plain-http endpoint elsewhere would carry the secret and the refresh token in clear
        etat = E::ejoEchecActualisation;
    } else {
        const QByteArray corps = ConstruireRequeteActualisationJetons(oauth);
        const TypeEmpreinteSha256 empreinte = EmpreinteRequeteActualisation(oauth);
        if (maintenant < FNouvelEssai && oauth.PointTermJeton == FUrl && empreinte == FEmpreinte) {
            etat = E::ejoEchecActualisation;
        } else {
            etat = E::ejoActualisationEnCours;
            FStockageRequete = AStockage;
            FSessionsRequete = ASessions;
            FUrl = oauth.PointTermJeton;
            FEmpreinte = empreinte;
            LancerRequete(NewObject<TThreadRequeteHttp>(ASessions, FUrl, QStringLiteral("POST"), SEnteteFormulaire, corps, 0, 60000,
                                                        30000, 30000));
        }
    }
    if (maintenant < expiration) return E::ejoJetonsValides;
    return etat;
}

void TServiceVelloriaActualisationJetonsOAuthSmtp::TraiterReponse(const QByteArray& AReponse, const QString& AStatut,
                                                                  const QString&, const QString& ATypeMime,
                                                                  std::exception_ptr& AException)
{
    const std::exception_ptr exception = std::exchange(AException, nullptr);
    if (!FStockageRequete) return;
    TypeConfigSmtp config = FStockageRequete->GetConfigSmtp();
    // the configuration changed meanwhile: the answer is not for it
    if (config.ConfigOAuth.PointTermJeton != FUrl || EmpreinteRequeteActualisation(config.ConfigOAuth) != FEmpreinte) return;
    const int64_t maintenant = FHorloge();
    if (exception) {
        FNouvelEssai = maintenant + DelaiNouvelEssaiMs;
        return;
    }
    if (LireReponseJetonsOAuth(AReponse, AStatut, ATypeMime, config.ConfigOAuth, maintenant)) {
        FNouvelEssai = 0;
        // with tokens still pending, the file holds the older ones the chain started from
        if (!FEnAttente) FEmpreinteRemplacee = FEmpreinte;
        EcrireJetons(FStockageRequete.Get(), config);
    } else if (RefusDefinitifJetons(AStatut)) {
        // the endpoint refused these very values: only another configuration may try again
        FNouvelEssai = std::numeric_limits<int64_t>::max();
    } else {
        // an outage, a throttling (429) or a garbled answer passes
        FNouvelEssai = maintenant + DelaiNouvelEssaiMs;
    }
}

void TServiceVelloriaActualisationJetonsOAuthSmtp::ApresFinThread()
{
    RefPtr<IStockageParametresInternet> stockage = std::move(FStockageRequete);
    RefPtr<ISessionsClientsHttp> sessions = std::move(FSessionsRequete);
    if (FArret || !stockage) return;
    try {
        EvaluerEtatJetons(stockage.Get(), sessions.Get());
    } catch (const std::exception&) {
        // read again at the next evaluation
    }
}

bool TConditionFinDAttenteMajJetonsOAuthSmtp::EstAtteinte(bool AArretEnCours, bool)
{
    if (AArretEnCours && FArreter) {
        FService->Arreter();
        FArreter = false;
    }
    return !FService->GetActif();
}
