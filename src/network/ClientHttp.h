#pragma once
// The one HTTP client of the system: a session (user agent, proxies, TLS versions), a client
// bound to one server and port, and a request that sends one method and path and collects the
// status, headers and body. A caller whose wait is a plain blocking one runs the exchange itself
// on its thread's libcurl multi handle; any other waits through its wait service on the process's
// transfer thread (one multi handle for those requests), so that it can be interrupted and gives
// way when the application stops. Proxy choices and credentials are asked of the session's
// virtual operations.
#include "core/EnumSet.h"
#include "core/execution/Attente.h"
#include "network/ProxiesHttp.h"
#include "security/Certificat.h"
#include "security/TypeLoginChiffre.h"
#include <QByteArray>
#include <QString>
#include <QVarLengthArray>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace SchemasAuthHttp {
inline constexpr uint32_t BASIC = 1, NTLM = 2, PASSPORT = 4, DIGEST = 8, NEGOTIATE = 16;
}

// Query codes of the response headers.
namespace EntetesHttp {
inline constexpr uint32_t CONTENT_TYPE = 1, VERSION = 18, STATUS_CODE = 19, STATUS_TEXT = 20, RAW_HEADERS_CRLF = 22,
                          CONTENT_ENCODING = 29, LOCATION = 33, SET_COOKIE = 43, CONTENT_RANGE = 53, RANGE = 62;
}

inline constexpr int32_t TransfertsBornesMax = 8;

struct TypeInfoAuthHttp
{
    uint32_t Schema = 0;
    TypeLoginChiffre Identifiant;
    TypeMotDePasseChiffre MotDePasse;

    TypeInfoAuthHttp Dupliquer() const { return {Schema, Identifiant.Dupliquer(), MotDePasse.Dupliquer()}; }
};
using TypeTabInfoAuthHttp = std::vector<TypeInfoAuthHttp>;

struct TypeInfoCreationSessionClientsHttp
{
    QString UserAgent;
    TypeInfoProxyHttp InfoProxy;
    bool UtiliserVersionsTLSDuSysteme = false;
    bool SansSupportTls1_3 = false;
    bool AnciennesVersionsTLS = false;
    // A response body longer than this ends the request: a server cannot fill our memory.
    qsizetype TailleMaxReponse = qsizetype(256) * 1024 * 1024;

    TypeInfoCreationSessionClientsHttp Dupliquer() const { return *this; }
};

VW_ENUM(TypeFonctionHttpDesactivable, uint8_t, fhdCookies, fhdRedirects, fhdAuthentication, fhdKeepAlive);
using TypeFonctionsHttpDesactivable = EnumSet<TypeFonctionHttpDesactivable>;

// Given the body bytes written so far, the next block to write.
using TGetDonneesAEnvoyer = std::function<QByteArray(uint32_t AEcrits)>;

class TSessionClientsHttp
{
public:
    explicit TSessionClientsHttp(const TypeInfoCreationSessionClientsHttp& AInfoCreation);
    virtual ~TSessionClientsHttp();

    // Requests already open keep what they had.
    void Reconfigurer(const TypeInfoProxyHttp& AInfoProxy, bool AAnciennesVersionsTLS);
    const TypeInfoCreationSessionClientsHttp& InfoCreation() const { return FInfoCreation; }
    // the user agent as every request sends it
    const QByteArray& UserAgentUtf8() const { return FUserAgent; }
    // That user agent as a ready header line for the requests' header lists; nil without one.
    struct LigneUserAgent;
    const std::shared_ptr<const LigneUserAgent>& EnteteUserAgent() const { return FEnteteUserAgent; }
    // How many times the settings were applied (creation included): a reconfiguration with
    // the same values applies nothing.
    int32_t NombreApplications() const { return FApplications; }
    // The proxy the settings give a request to this host, empty for direct: a named proxy and its
    // exceptions are read from their texts once per configuration, the system's default each time.
    QString ProxyDeSession(const QString& ANomServeur, bool AHttps) const;

    virtual void DebutRequete() {}
    virtual void FinRequete() {}
    // A proxy for one request, overriding the session's.
    virtual bool TryGetProxy(const QString& ANomServeur, uint16_t APortTcp, bool AHttps, IAttente* AAttente, QString& AProxy);
    // Credentials for a proxy; ASchemas the schemes it offers, APremierSchema the one it prefers.
    virtual bool TryGetInfoAuthProxy(const QString& AProxy, uint32_t ASchemas, uint32_t APremierSchema, TypeInfoAuthHttp& AInfoAuth);
    // True: the session's transfers are among those of which at most TransfertsBornesMax run at
    // once in the process (many fetches started together), the others waiting their turn.
    virtual bool TransfertsBornes() const { return false; }

    // The connections kept alive between the session's requests. For an https request, the
    // trusted authorities are looked at first: when they changed, the connections verified
    // against the old ones are left to close.
    struct PartageConnexions;
    std::shared_ptr<PartageConnexions> Connexions(bool AHttps);
    // The records of the sockets of the session's handles: one per handle kept or busy, and one
    // per freed handle whose connections are still open.
    size_t NombreRelevesSockets();

private:
    void LireProxyNomme();

    TypeInfoCreationSessionClientsHttp FInfoCreation;
    QByteArray FUserAgent;
    std::shared_ptr<const LigneUserAgent> FEnteteUserAgent;
    int32_t FApplications = 0;
    QString FProxiesNommes[2];   // http, https
    QStringList FExceptionsProxy;
    std::mutex FVerrouConnexions;
    std::shared_ptr<PartageConnexions> FConnexions;
};

class TClientHttp
{
public:
    TClientHttp(TSessionClientsHttp* ASession, const QString& ANomServeur, uint16_t APortTcp);

    TSessionClientsHttp* Session() const { return FSession; }
    const QString& NomServeur() const { return FNomServeur; }
    uint16_t PortTcp() const { return FPortTcp; }
    // "http://server:port" or "https://server:port", made once for every request
    const QByteArray& RacineUrl(bool AHttps) const { return FRacinesUrl[AHttps ? 1 : 0]; }

private:
    TSessionClientsHttp* FSession;
    QString FNomServeur;
    uint16_t FPortTcp;
    QByteArray FRacinesUrl[2];
};

class TRequeteHttp
{
public:
    TRequeteHttp(TClientHttp* AClient, IAttente* AAttente, const QString& AMethode, const QString& AParamUrl, bool AHttps,
                 bool APragmaNoCache, const QString& AVersionHttp);
    ~TRequeteHttp();
    TRequeteHttp(const TRequeteHttp&) = delete;
    TRequeteHttp& operator=(const TRequeteHttp&) = delete;

    // Milliseconds; 0 means no limit.
    void AffecterTimeOuts(int32_t AnResolveTimeout, int32_t AnConnectTimeout, int32_t AnSendTimeout, int32_t AnReceiveTimeout);
    void DesactiverFonctionsHttp(TypeFonctionsHttpDesactivable AFonctions);
    void DesactiverCookies() { DesactiverFonctionsHttp(TypeFonctionsHttpDesactivable{TypeFonctionHttpDesactivable::fhdCookies}); }
    void AjouterCertificatClient(ICertificat* ACertificat);
    void SetInfoAuthProxy(const TypeInfoAuthHttp& AInfoAuthProxy);
    void SetInfoAuthServeur(const TypeInfoAuthHttp& AInfoAuthServeur);

    // Sends and waits for the whole response. ATailleTotale: the body's length, 0 for that of
    // ADonnees; the supplier gives what follows. A request whose transfer ran on the calling
    // thread gave its handle back at the end: it is not sent again (an exception says so).
    void Executer(const QByteArray& ADonnees, const QString& AEntetesSupplementaires = {}, bool AVerifierVersionHttp = false,
                  uint32_t ATailleTotale = 0, const TGetDonneesAEnvoyer& ADonneesAEnvoyerCallback = {});
    // From any thread: Executer ends with EAbort "La requête HTTP a été interrompue.".
    void Interrompre();

    // Without waiting, for a caller that is woken by its wait object's Reveiller when the
    // transfer ends (no body supplier). Conclure, once Terminee, raises what Executer would; it
    // answers false when a proxy's credentials given by the session sent the request again.
    void Lancer(const QByteArray& ADonnees, const QString& AEntetesSupplementaires = {});
    bool Terminee() const;
    bool Conclure(bool AVerifierVersionHttp = false);

    // A response header by its query code; empty when absent.
    QString GetEntete(uint32_t ACode) const;
    QString VersionReponse() const { return GetEntete(EntetesHttp::VERSION); }
    QString StatutReponse() const { return GetEntete(EntetesHttp::STATUS_CODE); }
    QString StrStatutReponse() const { return GetEntete(EntetesHttp::STATUS_TEXT); }
    QString TypeMimeReponse() const { return GetEntete(EntetesHttp::CONTENT_TYPE); }
    QString TousLesEntetesReponse() const { return GetEntete(EntetesHttp::RAW_HEADERS_CRLF); }
    QString EncodageContenu() const { return GetEntete(EntetesHttp::CONTENT_ENCODING); }
    QString SetCookie() const { return GetEntete(EntetesHttp::SET_COOKIE); }
    QString ContentRange() const { return GetEntete(EntetesHttp::CONTENT_RANGE); }
    QString Range() const { return GetEntete(EntetesHttp::RANGE); }
    QString Location() const { return GetEntete(EntetesHttp::LOCATION); }
    const QByteArray& Reponse() const;

    struct Etat;   // shared with the transfer thread

private:
    TClientHttp* FClient;
    RefPtr<IAttente> FAttente;
    QString FProxy;
    TypeInfoAuthHttp FInfoAuthProxy;   // the credentials set on the request
    QString FVersionHttpAttendue;
    std::shared_ptr<Etat> FEtat;
    QByteArray FDonneesLancees;
    QString FEntetesLances;
    bool FRelancee = false;
    bool FMethodeGet = false;

    // Where a transfer runs: handed to the transfer engine; on the calling thread's own multi
    // handle (a body supplier's blocks are asked between its steps); or by the handle itself on
    // the calling thread, its connections kept in the handle.
    enum class ModeTransfert : uint8_t { Moteur, MultiDuFil, Handle };
    ModeTransfert FModeDernierTransfert = ModeTransfert::Moteur;
    // Answers the mode the transfer was started in: MultiDuFil falls back to the engine when the
    // thread has no multi handle.
    ModeTransfert Demarrer(const QByteArray& ADonnees, const QString& AEntetes, uint32_t ATotale, bool AAvecFournisseur,
                           ModeTransfert AMode);
    bool SurPlacePossible() const;
    void EnvoyerSurPlace(const TGetDonneesAEnvoyer& AFournisseur);
    void FinSurPlace(int ACode, bool AAjoutee);
    void Envoyer(const QByteArray& ADonnees, const QString& AEntetes, uint32_t ATotale, const TGetDonneesAEnvoyer& AFournisseur);
    void VerifierFin();
    bool AuthProxyDonnee();
    void VerifierVersionHttp() const;
};

// The received headers as the header callback keeps them (each line as received; a status line
// starts over), and one header read from them by its query code.
void AjouterLigneEnteteRecue(QVarLengthArray<char, 1024>& AEntetes, QByteArrayView ALigne);
QString EnteteDepuisEntetesRecus(const QByteArray& AEntetes, uint32_t ACode);
