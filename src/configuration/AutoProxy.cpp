#include "configuration/AutoProxy.h"
#include "configuration/FonctionsAutoProxy.h"
#include "core/Exception.h"
#include "network/ClientHttp.h"
#include "network/UrlDecomposee.h"
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QJSEngine>
#include <QNetworkInterface>
#include <QProcess>
#include <QRegularExpression>
#include <QStringDecoder>
#include <arpa/inet.h>
#include <condition_variable>
#include <map>
#include <mutex>
#include <netdb.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr auto DureeCache = std::chrono::minutes(3);
// What a script may add to the process's memory before it is stopped.
constexpr int64_t MemoireMaxScript = 256 * 1024 * 1024;

// The standard helpers, in script; the native ones reach the engine through the closure only, so
// the script sees no object of ours.
const char* const AssistantsScript = R"JS(
(function (natifs) {
var g = this;
g.dnsResolve = function (h) { var r = natifs.resoudre(String(h)); return r === '' ? null : r; };
g.myIpAddress = function () { return natifs.adresseMachine(); };
g.isResolvable = function (h) { return g.dnsResolve(h) !== null; };
g.isPlainHostName = function (h) { return String(h).indexOf('.') == -1; };
g.dnsDomainIs = function (h, d) { h = String(h); d = String(d); return h.length >= d.length && h.substring(h.length - d.length) == d; };
g.localHostOrDomainIs = function (h, hd) { h = String(h); hd = String(hd); return h == hd || hd.lastIndexOf(h + '.', 0) == 0; };
g.dnsDomainLevels = function (h) { return String(h).split('.').length - 1; };
g.shExpMatch = function (s, e) {
  e = String(e).replace(/\./g, '\\.').replace(/\*/g, '.*').replace(/\?/g, '.');
  return new RegExp('^' + e + '$').test(String(s));
};
function adresse(t) {
  var b = String(t).split('.');
  return (((b[0] & 0xff) << 24) | ((b[1] & 0xff) << 16) | ((b[2] & 0xff) << 8) | (b[3] & 0xff)) >>> 0;
}
g.isInNet = function (ip, motif, masque) {
  var t = /^(\d{1,3})\.(\d{1,3})\.(\d{1,3})\.(\d{1,3})$/.exec(ip);
  if (t == null) { ip = g.dnsResolve(ip); if (ip == null) return false; }
  else if (t[1] > 255 || t[2] > 255 || t[3] > 255 || t[4] > 255) return false;
  var m = adresse(masque);
  return ((adresse(ip) & m) >>> 0) == ((adresse(motif) & m) >>> 0);
};
var jours = { SUN: 0, MON: 1, TUE: 2, WED: 3, THU: 4, FRI: 5, SAT: 6 };
var mois = { JAN: 0, FEB: 1, MAR: 2, APR: 3, MAY: 4, JUN: 5, JUL: 6, AUG: 7, SEP: 8, OCT: 9, NOV: 10, DEC: 11 };
g.weekdayRange = function () {
  var n = arguments.length, d = new Date(), j;
  if (n < 1) return false;
  if (arguments[n - 1] == 'GMT') { n--; j = d.getUTCDay(); } else j = d.getDay();
  var j1 = arguments[0] in jours ? jours[arguments[0]] : -1;
  var j2 = n == 2 ? (arguments[1] in jours ? jours[arguments[1]] : -1) : j1;
  if (j1 == -1 || j2 == -1) return false;
  return j1 <= j2 ? (j1 <= j && j <= j2) : (j2 >= j || j >= j1);
};
function enLocal(d) {
  return new Date(d.getUTCFullYear(), d.getUTCMonth(), d.getUTCDate(), d.getUTCHours(), d.getUTCMinutes(), d.getUTCSeconds());
}
g.dateRange = function () {
  var n = arguments.length, d = new Date();
  if (n < 1) return false;
  var gmt = arguments[n - 1] == 'GMT'; if (gmt) n--;
  if (n == 1) {
    var v = parseInt(arguments[0]);
    if (isNaN(v)) return (gmt ? d.getUTCMonth() : d.getMonth()) == (arguments[0] in mois ? mois[arguments[0]] : -1);
    if (v < 32) return (gmt ? d.getUTCDate() : d.getDate()) == v;
    return (gmt ? d.getUTCFullYear() : d.getFullYear()) == v;
  }
  var an = d.getFullYear(), d1 = new Date(an, 0, 1, 0, 0, 0), d2 = new Date(an, 11, 31, 23, 59, 59), ajuster = false;
  function poser(dt, a, premier) {
    var v = parseInt(a);
    if (isNaN(v)) dt.setMonth(a in mois ? mois[a] : 0);
    else if (v < 32) { if (premier) ajuster = n <= 2; dt.setDate(v); }
    else dt.setFullYear(v);
  }
  for (var i = 0; i < (n >> 1); i++) poser(d1, arguments[i], true);
  for (var k = n >> 1; k < n; k++) poser(d2, arguments[k], false);
  if (ajuster) { d1.setMonth(d.getMonth()); d2.setMonth(d.getMonth()); }
  if (gmt) d = enLocal(d);
  return d1 <= d2 ? (d1 <= d && d <= d2) : (d2 >= d || d >= d1);
};
g.timeRange = function () {
  var n = arguments.length, d = new Date(), gmt = false;
  if (n < 1) return false;
  if (arguments[n - 1] == 'GMT') { gmt = true; n--; }
  var h = gmt ? d.getUTCHours() : d.getHours();
  if (n == 1) return h == arguments[0];
  if (n == 2) return arguments[0] <= h && h < arguments[1];
  var d1 = new Date(), d2 = new Date(), m = n >> 1;
  if (n != 4 && n != 6) return false;
  d1.setHours(arguments[0]); d1.setMinutes(arguments[1]); d2.setHours(arguments[m]); d2.setMinutes(arguments[m + 1]);
  if (n == 6) { d1.setSeconds(arguments[2]); d2.setSeconds(arguments[5]); } else { d1.setSeconds(0); d2.setSeconds(59); }
  if (gmt) d = enLocal(d);
  return d1 <= d2 ? (d1 <= d && d <= d2) : (d2 >= d || d >= d1);
};
})
)JS";

int64_t MemoireResidente()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> champs = f.readLine(128).split(' ');
    return champs.size() > 1 ? champs[1].toLongLong() * sysconf(_SC_PAGESIZE) : 0;
}

// Interrupts the engine past the time limit or once the process grew too much.
class TChienDeGarde
{
public:
    TChienDeGarde(QJSEngine& AMoteur, std::chrono::steady_clock::time_point ALimite)
        : FMoteur(AMoteur), FLimite(ALimite), FMemoireDepart(MemoireResidente()), FFil([this] { Surveiller(); })
    {
    }
    ~TChienDeGarde()
    {
        {
            std::lock_guard v(FVerrou);
            FFin = true;
        }
        FCondition.notify_all();
        FFil.join();
    }
    QString Cause() const
    {
        std::lock_guard v(FVerrou);
        return FCause;
    }

private:
    void Surveiller()
    {
        std::unique_lock v(FVerrou);
        while (!FFin) {
            if (FCondition.wait_for(v, std::chrono::milliseconds(10), [this] { return FFin; })) return;
            QString cause;
            if (std::chrono::steady_clock::now() >= FLimite)
                cause = QStringLiteral("le script a dépassé le temps permis (%1 s)").arg(DelaiMaxAppelAutoProxyMs / 1000);
            else if (MemoireResidente() - FMemoireDepart > MemoireMaxScript)
                cause = QStringLiteral("le script a dépassé la mémoire permise (%1 Mio)").arg(MemoireMaxScript >> 20);
            if (!cause.isEmpty()) {
                FCause = cause;
                FMoteur.setInterrupted(true);
                return;
            }
        }
    }

    QJSEngine& FMoteur;
    std::chrono::steady_clock::time_point FLimite;
    int64_t FMemoireDepart;
    mutable std::mutex FVerrou;
    std::condition_variable FCondition;
    bool FFin = false;
    QString FCause;
    std::thread FFil;
};

bool AdresseProxyValide(const QString& A)
{
    static const QRegularExpression motif(QStringLiteral(R"(^(?:[A-Za-z0-9_](?:[A-Za-z0-9_.-]{0,252})|\[[0-9A-Fa-f:.]{2,45}\]):([0-9]{1,5})$)"));
    const QRegularExpressionMatch m = motif.match(A);
    if (!m.hasMatch()) return false;
    const int port = m.captured(1).toInt();
    return port >= 1 && port <= 65535;
}

struct TypeEntreeCache
{
    std::chrono::steady_clock::time_point Date;
    QByteArray Script;
    QStringList Proxies;
};
std::mutex GVerrouCaches;
std::map<QString, TypeEntreeCache> GScripts;
std::map<QString, TypeEntreeCache> GReponses;

QString Cle(const QString& A, const QString& B)
{
    return A.toLower() + QChar(u'\n') + B.toLower();
}

} // namespace

QString TFonctionsNativesAutoProxy::resoudre(const QString& ANom)
{
    if (ANom.isEmpty() || ANom.size() > 253 || ++FResolutions > ResolutionsMax || std::chrono::steady_clock::now() >= FLimite)
        return {};
    QHostAddress adresse;
    if (adresse.setAddress(ANom) && adresse.protocol() == QAbstractSocket::IPv4Protocol) return adresse.toString();
    addrinfo indices{};
    indices.ai_family = AF_INET;
    indices.ai_socktype = SOCK_STREAM;
    addrinfo* resultat = nullptr;
    if (getaddrinfo(ANom.toUtf8().constData(), nullptr, &indices, &resultat) != 0 || !resultat) return {};
    char texte[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(resultat->ai_addr)->sin_addr, texte, sizeof texte);
    freeaddrinfo(resultat);
    return QString::fromLatin1(texte);
}

QString TFonctionsNativesAutoProxy::adresseMachine()
{
    for (const QHostAddress& a : QNetworkInterface::allAddresses())
        if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback()) return a.toString();
    return QStringLiteral("127.0.0.1");
}

bool TryAnalyserReponseAutoProxy(const QString& AReponse, QStringList& AProxies)
{
    AProxies.clear();
    if (AReponse.size() > 64 * 1024) return false;
    bool utilisable = false;
    for (const QString& element : AReponse.split(u';')) {
        const QStringList mots = element.simplified().split(u' ', Qt::SkipEmptyParts);
        if (mots.size() == 1 && mots[0] == u"DIRECT") return true;
        if (mots.size() == 2 && mots[0] == u"PROXY" && AdresseProxyValide(mots[1])) {
            AProxies.append(mots[1]);
            utilisable = true;
        }
    }
    return utilisable;
}

bool TryEvaluerScriptAutoProxy(const QByteArray& AScript, const QString& AUrl, QString& AReponse, QString& AErreur)
{
    AReponse.clear();
    if (AScript.size() > TailleMaxScriptAutoProxy) {
        AErreur = QStringLiteral("Le script de configuration automatique dépasse la taille permise (%1 octets, au plus %2).")
                      .arg(AScript.size())
                      .arg(TailleMaxScriptAutoProxy);
        return false;
    }
    const QUrl url(AUrl);
    const QString hote = url.host();
    const auto limite = std::chrono::steady_clock::now() + std::chrono::milliseconds(DelaiMaxAppelAutoProxyMs);
    // no extension: neither console, translation nor timer objects exist in the engine
    TFonctionsNativesAutoProxy natifs(limite);
    QJSEngine::setObjectOwnership(&natifs, QJSEngine::CppOwnership);
    QJSEngine moteur;
    QJSValue resultat;
    QString cause;
    {
        TChienDeGarde garde(moteur, limite);
        QJSValue installer = moteur.evaluate(QString::fromLatin1(AssistantsScript));
        if (!installer.isError()) installer.callWithInstance(moteur.globalObject(), {moteur.newQObject(&natifs)});
        const QJSValue chargement = moteur.evaluate(QString::fromUtf8(AScript), QStringLiteral("script"));
        QJSValue fonction = moteur.globalObject().property(QStringLiteral("FindProxyForURL"));
        if (chargement.isError()) resultat = chargement;
        else if (!fonction.isCallable()) resultat = QJSValue(QStringLiteral("\x01"));
        else {
            // through a guard in script: a thrown value of any kind is a failure, only a text an answer
            QJSValue appel = moteur.evaluate(QStringLiteral(
                "(function (f, u, h) { try { var r = f(u, h); return typeof r === 'string' ? [1, r] : [2, '']; }"
                " catch (e) { var t = ''; try { t = String(e); } catch (x) {} return [0, t]; } })"));
            const QJSValue issue = appel.call({fonction, AUrl, hote});
            const int genre = issue.property(0).toInt();
            if (issue.isError() || !issue.isArray()) resultat = issue;
            else if (genre == 1) resultat = issue.property(1);
            else if (genre == 2) resultat = QJSValue(42);
            else resultat = moteur.newErrorObject(QJSValue::GenericError, issue.property(1).toString());
        }
        cause = garde.Cause();
    }
    moteur.setInterrupted(false);
    if (!cause.isEmpty()) {
        AErreur = QStringLiteral("Évaluation du script de configuration automatique interrompue : %1.").arg(cause);
        return false;
    }
    if (resultat.isError()) {
        AErreur = QStringLiteral("Erreur du script de configuration automatique : %1").arg(resultat.toString().left(512));
        return false;
    }
    if (resultat.isString() && resultat.toString() == u"\x01") {
        AErreur = QStringLiteral("Le script de configuration automatique ne définit pas la fonction FindProxyForURL.");
        return false;
    }
    if (!resultat.isString()) {
        AErreur = QStringLiteral("Le script de configuration automatique n'a pas rendu un texte.");
        return false;
    }
    AReponse = resultat.toString();
    return true;
}

bool TryGetScriptAutoProxy(const QString& AUrlConfig, QByteArray& AScript, QString& AErreur)
{
    const auto maintenant = std::chrono::steady_clock::now();
    {
        std::lock_guard v(GVerrouCaches);
        auto it = GScripts.find(AUrlConfig.toLower());
        if (it != GScripts.end() && maintenant - it->second.Date < DureeCache) {
            AScript = it->second.Script;
            return true;
        }
    }
    TypeUrlDecomposee u;
    if (!u.TrySetUrlComplete(AUrlConfig)) {
        AErreur = QStringLiteral("Adresse de configuration automatique incorrecte (seuls http et https sont permis) : %1").arg(AUrlConfig);
        return false;
    }
    try {
        TypeInfoCreationSessionClientsHttp info;
        info.UserAgent = QStringLiteral("AutoProxy");
        info.UtiliserVersionsTLSDuSysteme = true;
        // a body past the limit ends the transfer at once, before it is all in memory
        info.TailleMaxReponse = TailleMaxScriptAutoProxy + 1;
        TSessionClientsHttp session(info);
        TClientHttp client(&session, u.NomServeur, u.PortTcp);
        TRequeteHttp requete(&client, nullptr, QStringLiteral("GET"), u.ParamUrl + u.ExtraInfo, u.Https, true, QStringLiteral("HTTP/1.1"));
        requete.AffecterTimeOuts(5000, 5000, 5000, 10000);
        requete.Executer({});
        if (requete.StatutReponse() != u"200") {
            AErreur = QStringLiteral("Le serveur du script de configuration automatique a répondu %1 %2")
                          .arg(requete.StatutReponse(), requete.StrStatutReponse());
            return false;
        }
        if (requete.Reponse().size() > TailleMaxScriptAutoProxy) {
            AErreur = QStringLiteral("Le script de configuration automatique dépasse la taille permise (%1 octets, au plus %2).")
                          .arg(requete.Reponse().size())
                          .arg(TailleMaxScriptAutoProxy);
            return false;
        }
        AScript = requete.Reponse();
    } catch (const std::exception& e) {
        AErreur = QStringLiteral("Téléchargement du script de configuration automatique impossible : %1").arg(TexteException(e));
        return false;
    }
    std::lock_guard v(GVerrouCaches);
    GScripts[AUrlConfig.toLower()] = {maintenant, AScript, {}};
    return true;
}

bool TryGetReponseAutoProxyEnCache(const QString& AUrlConfig, const QString& AUrl, QStringList& AProxies)
{
    std::lock_guard v(GVerrouCaches);
    auto it = GReponses.find(Cle(AUrlConfig, AUrl));
    if (it == GReponses.end() || std::chrono::steady_clock::now() - it->second.Date >= DureeCache) return false;
    AProxies = it->second.Proxies;
    return true;
}

void MettreReponseAutoProxyEnCache(const QString& AUrlConfig, const QString& AUrl, const QStringList& AProxies)
{
    std::lock_guard v(GVerrouCaches);
    // a bound on what many distinct hosts can make it hold
    if (GReponses.size() > 4096) GReponses.clear();
    GReponses[Cle(AUrlConfig, AUrl)] = {std::chrono::steady_clock::now(), {}, AProxies};
}

void ViderCachesAutoProxy()
{
    std::lock_guard v(GVerrouCaches);
    GScripts.clear();
    GReponses.clear();
}

QStringList NomsWpadDeDomaine(const QString& ADomaine)
{
    QStringList etiquettes = ADomaine.trimmed().toLower().split(u'.', Qt::SkipEmptyParts);
    QStringList noms;
    while (etiquettes.size() >= 2) {
        noms.append(QStringLiteral("wpad.") + etiquettes.join(u'.'));
        etiquettes.removeFirst();
    }
    return noms;
}

QString TrouverUrlWpad(uint32_t ACible, const QString& ADomaine)
{
    if (ACible != 2) return {};   // no DHCP source for the script's address on this system
    QString domaine = ADomaine;
    if (domaine.isEmpty()) {
        QString hote;
        GetNomEtDomaineMachine(hote, domaine);
    }
    for (const QString& nom : NomsWpadDeDomaine(domaine)) {
        addrinfo indices{};
        indices.ai_socktype = SOCK_STREAM;
        addrinfo* resultat = nullptr;
        if (getaddrinfo(nom.toUtf8().constData(), nullptr, &indices, &resultat) == 0 && resultat) {
            freeaddrinfo(resultat);
            return QStringLiteral("http://%1/wpad.dat").arg(nom);
        }
    }
    return {};
}

namespace {
// The text between AOuverture and the next AFermeture from APosition; APosition moves past it.
bool ChercherEntre(const QString& ATexte, const QString& AOuverture, const QString& AFermeture, qsizetype& APosition, QString& AValeur)
{
    const qsizetype debut = ATexte.indexOf(AOuverture, APosition);
    if (debut < 0) return false;
    const qsizetype fin = ATexte.indexOf(AFermeture, debut + AOuverture.size());
    if (fin < 0) return false;
    AValeur = ATexte.mid(debut + AOuverture.size(), fin - debut - AOuverture.size());
    APosition = fin + AFermeture.size();
    return true;
}

void ChercherProxy(const QString& ATexte, const QString& ACle, qsizetype& APosition, TypeConfigClientsHttp& AConfig)
{
    QString hote;
    if (!ChercherEntre(ATexte, QStringLiteral("user_pref(\"%1\", \"").arg(ACle), QStringLiteral("\""), APosition, hote) || hote.isEmpty())
        return;
    QString port;
    if (ChercherEntre(ATexte, QStringLiteral("user_pref(\"%1_port\", ").arg(ACle), QStringLiteral(")"), APosition, port) && !port.isEmpty())
        AConfig.AjouterProxyConnu(hote + u':' + port);
}

void AjouterProxyDUrl(const QString& AValeur, TypeConfigClientsHttp& AConfig)
{
    const QString v = AValeur.trimmed();
    if (v.isEmpty() || v.size() > 2048) return;
    const QUrl u = QUrl::fromUserInput(v);
    if (!u.isValid() || u.host().isEmpty()) return;
    const int port = u.port(u.scheme() == u"https" ? 443 : 80);
    AConfig.AjouterProxyConnu(u.host() + u':' + QString::number(port));
}

QString GsettingsSchema(const QString& ASchema, const QString& ACle)
{
    QProcess p;
    p.start(QStringLiteral("gsettings"), {QStringLiteral("get"), ASchema, ACle});
    if (!p.waitForFinished(2000)) {
        p.kill();
        p.waitForFinished(500);
        return {};
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return {};
    QString v = QString::fromUtf8(p.readAllStandardOutput().left(64 * 1024)).trimmed();
    if (v.size() >= 2 && v.startsWith(u'\'') && v.endsWith(u'\'')) v = v.mid(1, v.size() - 2);
    return v;
}
} // namespace

void LireParamProxyFirefox(const QString& ATexte, TypeConfigClientsHttp& AConfig)
{
    qsizetype position = 0;
    QString valeur;
    if (ChercherEntre(ATexte, QStringLiteral("user_pref(\"network.proxy.autoconfig_url\", \""), QStringLiteral("\""), position, valeur)
        && !valeur.isEmpty())
        AConfig.AjouterUrlConfigProxiesConnue(valeur);
    ChercherProxy(ATexte, QStringLiteral("network.proxy.http"), position, AConfig);
    if (ChercherEntre(ATexte, QStringLiteral("user_pref(\"network.proxy.no_proxies_on\", \""), QStringLiteral("\""), position, valeur))
        for (const QString& e : valeur.split(u',')) AConfig.AjouterExceptionProxiesConnue(e);
    ChercherProxy(ATexte, QStringLiteral("network.proxy.ssl"), position, AConfig);
}

void LireParamProxyBureau(TypeConfigClientsHttp& AConfig)
{
    const QString schema = QStringLiteral("org.gnome.system.proxy");
    const QString mode = GsettingsSchema(schema, QStringLiteral("mode"));
    if (mode == u"auto") {
        const QString url = GsettingsSchema(schema, QStringLiteral("autoconfig-url"));
        if (!url.isEmpty()) AConfig.AjouterUrlConfigProxiesConnue(url);
    } else if (mode == u"manual") {
        for (const QString& genre : {QStringLiteral("http"), QStringLiteral("https")}) {
            const QString hote = GsettingsSchema(schema + u'.' + genre, QStringLiteral("host"));
            const QString port = GsettingsSchema(schema + u'.' + genre, QStringLiteral("port"));
            if (!hote.isEmpty() && !port.isEmpty() && port != u"0") AConfig.AjouterProxyConnu(hote + u':' + port);
        }
        static const QRegularExpression element(QStringLiteral("'([^']*)'"));
        auto it = element.globalMatch(GsettingsSchema(schema, QStringLiteral("ignore-hosts")));
        while (it.hasNext()) AConfig.AjouterExceptionProxiesConnue(it.next().captured(1));
    }
    for (const char* nom : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY"})
        AjouterProxyDUrl(qEnvironmentVariable(nom), AConfig);
    for (const char* nom : {"no_proxy", "NO_PROXY"})
        for (const QString& e : qEnvironmentVariable(nom).split(u',')) AConfig.AjouterExceptionProxiesConnue(e);
}

void LireParamProxyProfilsFirefox(TypeConfigClientsHttp& AConfig, const QString& AHome)
{
    const QString home = AHome.isEmpty() ? QDir::homePath() : AHome;
    const QDir profils(home + QStringLiteral("/.mozilla/firefox"));
    for (const QString& profil : profils.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile f(profils.filePath(profil) + QStringLiteral("/prefs.js"));
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QByteArray octets = f.read(16 * 1024 * 1024);
        auto encodage = QStringConverter::encodingForData(octets);
        QStringDecoder decodeur(encodage.value_or(QStringConverter::Utf8));
        LireParamProxyFirefox(decodeur(octets), AConfig);
    }
}
