#include "network/ProxiesHttp.h"
#include "core/ResourceString.h"
#include "core/system/Registre.h"
#include "network/ExceptionWinhttp.h"
#include <utility>

VW_RESOURCESTRING(SEtatTestEchec, "Échec");
VW_RESOURCESTRING(SEtatTestAuthentification, "Authentification nécessaire");
VW_RESOURCESTRING(SEtatTestAvertissement, "Avertissement");
VW_RESOURCESTRING(SEtatTestSucces, "Succès");

namespace {

const QString CleProxy = QStringLiteral("SOFTWARE\\VelloriaWorks\\Reseau\\ProxyHttpParDefaut");

QString LireTexte(const KeyValueStore& AMagasin, const QString& ANom, bool& ATrouve)
{
    uint32_t type = 0;
    QByteArray donnees;
    ATrouve = AMagasin.QueryValue(CleProxy, ANom, type, donnees) == 0;
    return ATrouve ? TexteDeDonneesRegistre(donnees) : QString();
}

} // namespace

TypeInfoProxyHttp TypeInfoProxyHttp::GetConfigProxyParDefaut()
{
    const KeyValueStore magasin = MagasinRegistreMachine();
    uint32_t type = 0;
    QByteArray genre;
    if (magasin.QueryValue(CleProxy, QStringLiteral("GenreConfig"), type, genre) == 0 && genre.size() == 4) {
        TypeInfoProxyHttp info;
        info.GenreConfig = uint32_t(uint8_t(genre[0])) | uint32_t(uint8_t(genre[1])) << 8 | uint32_t(uint8_t(genre[2])) << 16
                           | uint32_t(uint8_t(genre[3])) << 24;
        bool trouve = false;
        info.ServeurProxy = LireTexte(magasin, QStringLiteral("ServeurProxy"), trouve);
        info.PasDeProxyPour = LireTexte(magasin, QStringLiteral("PasDeProxyPour"), trouve);
        return info;
    }
    // never stored: what the environment of the process says
    TypeInfoProxyHttp info;
    const QString http = qEnvironmentVariable("http_proxy", qEnvironmentVariable("HTTP_PROXY"));
    const QString https = qEnvironmentVariable("https_proxy", qEnvironmentVariable("HTTPS_PROXY"));
    info.ServeurProxy = ProxiesHttpEnTexte(CreerProxiesHttp(http.trimmed(), https.trimmed()));
    info.GenreConfig = info.ServeurProxy.isEmpty() ? AccesProxyHttp::NO_PROXY : AccesProxyHttp::NAMED_PROXY;
    QString pasDe = qEnvironmentVariable("no_proxy", qEnvironmentVariable("NO_PROXY"));
    info.PasDeProxyPour = pasDe.replace(u',', u';').simplified().remove(u' ');
    return info;
}

void TypeInfoProxyHttp::SetConfigProxyParDefaut(const TypeInfoProxyHttp& AInfoProxy)
{
    KeyValueStore magasin = MagasinRegistreMachine();
    const uint32_t g = AInfoProxy.GenreConfig;
    const char octets[4] = {char(g), char(g >> 8), char(g >> 16), char(g >> 24)};
    const QByteArray genre(octets, 4);
    uint32_t code = magasin.CreateKey(CleProxy);
    if (code == 0) code = magasin.SetValue(CleProxy, QStringLiteral("GenreConfig"), WinErr::REG_DWORD, genre);
    if (code == 0)
        code = magasin.SetValue(CleProxy, QStringLiteral("ServeurProxy"), WinErr::REG_SZ, DonneesDeTexteRegistre(AInfoProxy.ServeurProxy));
    if (code == 0)
        code = magasin.SetValue(CleProxy, QStringLiteral("PasDeProxyPour"), WinErr::REG_SZ,
                                DonneesDeTexteRegistre(AInfoProxy.PasDeProxyPour));
    if (code != 0) throw EExceptionWinhttp(code, QStringLiteral("WinHttpSetDefaultProxyConfiguration"));
}

QString ProxyHttpEnTexte(const TypeProxyHttp& AProxy)
{
    // an address of every scheme that holds "=" keeps the empty scheme, so that it reads back whole
    if (AProxy.Protocole.isEmpty()) return AProxy.Adresse.contains(u'=') ? u'=' + AProxy.Adresse : AProxy.Adresse;
    return AProxy.Protocole + u'=' + AProxy.Adresse;
}

TypeProxyHttp TexteEnProxyHttp(const QString& ATexte)
{
    const qsizetype egal = ATexte.indexOf(u'=');
    if (egal < 0) return {QString(), ATexte};
    return {ATexte.left(egal), ATexte.mid(egal + 1)};
}

QString ProxiesHttpEnTexte(const TypeProxiesHttp& AProxies)
{
    QStringList textes;
    for (const auto& p : AProxies) textes << ProxyHttpEnTexte(p);
    return textes.join(u';');
}

TypeProxiesHttp TexteEnProxiesHttp(const QString& ATexte)
{
    const QString texte = ATexte + u';';
    TypeProxiesHttp proxies;
    bool separateur = true;
    qsizetype debut = 0;
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const bool sep = texte[i] == u' ' || texte[i] == u';';
        if (separateur && !sep) debut = i;
        else if (!separateur && sep) {
            // "http=" names no proxy: it is no entry
            TypeProxyHttp proxy = TexteEnProxyHttp(texte.mid(debut, i - debut));
            if (!proxy.Adresse.isEmpty()) proxies.push_back(std::move(proxy));
        }
        separateur = sep;
    }
    return proxies;
}

QString GetProxyPourProtocole(const TypeProxiesHttp& AProxies, const QString& AProtocole)
{
    for (const auto& p : AProxies)
        if (p.Protocole.isEmpty() || p.Protocole.compare(AProtocole, Qt::CaseInsensitive) == 0) return p.Adresse;
    return {};
}

TypeProxiesHttp CreerProxiesHttp(const QString& AProxyHttp, const QString& AProxyHttps)
{
    if (AProxyHttp.isEmpty() && AProxyHttps.isEmpty()) return {};
    if (AProxyHttps.isEmpty()) return {{QStringLiteral("http"), AProxyHttp}};
    if (AProxyHttp.isEmpty()) return {{QStringLiteral("https"), AProxyHttps}};
    if (AProxyHttp == AProxyHttps) return {{QString(), AProxyHttp}};
    return {{QStringLiteral("http"), AProxyHttp}, {QStringLiteral("https"), AProxyHttps}};
}

bool HoteDansExceptionsProxy(const QStringList& AExceptions, const QString& ANomServeur)
{
    for (const QString& e : AExceptions) {
        if (e.compare(ANomServeur, Qt::CaseInsensitive) == 0) return true;
        if (e.compare(QLatin1String("<local>"), Qt::CaseInsensitive) == 0 && !ANomServeur.contains(u'.')) return true;
    }
    return false;
}

QStringList ExceptionsDeTexte(const QString& ABypass)
{
    QStringList r;
    QString courant;
    for (const QChar c : ABypass) {
        if (c == u';' || c.isSpace()) {
            if (!courant.isEmpty()) r.append(courant);
            courant.clear();
        } else {
            courant += c;
        }
    }
    if (!courant.isEmpty()) r.append(courant);
    return r;
}

QString ProxyEffectifDeSession(const TypeInfoProxyHttp& AInfoProxy, const QString& ANomServeur, bool AHttps)
{
    if (AInfoProxy.GenreConfig != AccesProxyHttp::NAMED_PROXY) return {};
    if (HoteDansExceptionsProxy(ExceptionsDeTexte(AInfoProxy.PasDeProxyPour), ANomServeur)) return {};
    return GetProxyPourProtocole(TexteEnProxiesHttp(AInfoProxy.ServeurProxy), AHttps ? QStringLiteral("https") : QStringLiteral("http"));
}

TypePropositionModifConfigClientsHttp TypePropositionModifConfigClientsHttp::Dupliquer() const
{
    TypePropositionModifConfigClientsHttp r;
    r.GenreConfigProxy = GenreConfigProxy;
    r.ProxyHttpVelloria = QString(ProxyHttpVelloria.constData(), ProxyHttpVelloria.size());
    r.ProxyHttpsVelloria = QString(ProxyHttpsVelloria.constData(), ProxyHttpsVelloria.size());
    for (const QString& e : TabExceptionsProxiesVelloria) r.TabExceptionsProxiesVelloria.append(QString(e.constData(), e.size()));
    r.UrlConfigProxies = QString(UrlConfigProxies.constData(), UrlConfigProxies.size());
    return r;
}

TypeTabPropositionsModifConfigClientsHttp DupliquerPropositionsModifConfigClientsHttp(
    const TypeTabPropositionsModifConfigClientsHttp& APropositions)
{
    TypeTabPropositionsModifConfigClientsHttp r;
    r.reserve(APropositions.size());
    for (const auto& p : APropositions) r.push_back(p.Dupliquer());
    return r;
}

TypeTabDemandesAuthProxy DupliquerDemandesAuthProxy(const TypeTabDemandesAuthProxy& ADemandes)
{
    return ADemandes;
}

void FusionnerDemandesAuthProxy(TypeTabDemandesAuthProxy& ADemandes, const TypeTabDemandesAuthProxy& AAjout)
{
    if (ADemandes.empty()) {
        ADemandes = AAjout;
        return;
    }
    const size_t avant = ADemandes.size();
    for (const auto& a : AAjout) {
        bool deja = false;
        for (size_t i = 0; i < avant && !deja; ++i) deja = ADemandes[i].Proxy.compare(a.Proxy, Qt::CaseInsensitive) == 0;
        if (!deja) ADemandes.push_back(a);
    }
}

TypeTabResultatsTestsConfigClientsHttp DupliquerResultatsTestsConfigClientsHttp(const TypeTabResultatsTestsConfigClientsHttp& A)
{
    return A;
}

TypeTabStrEtatsTestsConfigClientsHttp GetTextesEtatsTestsConfigClientsHttp()
{
    return {LoadResString(SEtatTestEchec), LoadResString(SEtatTestAuthentification), LoadResString(SEtatTestAvertissement),
            LoadResString(SEtatTestSucces)};
}

bool TryGetResultatTestConfigClientsHttp(const TypeTabResultatsTestsConfigClientsHttp& AResultats, const QString& AUrl,
                                         TypeResultatTestConfigClientsHttp& AResultat)
{
    for (const auto& r : AResultats)
        if (r.UrlTest.compare(AUrl, Qt::CaseInsensitive) == 0) {
            AResultat = r;
            return true;
        }
    AResultat = {};
    return false;
}

bool ContientTestConfigClientsHttpEnEchec(const TypeTabResultatsTestsConfigClientsHttp& AResultats)
{
    for (const auto& r : AResultats)
        if (r.Etat == TypeEtatTestConfigClientsHttp::etcErreurComm || r.Etat == TypeEtatTestConfigClientsHttp::etcAuthProxyNecessaire)
            return true;
    return false;
}

bool TestsConfigClientsHttpReussis(const TypeTabResultatsTestsConfigClientsHttp& AResultats, bool AHttp, bool AHttps)
{
    bool http = !AHttp, https = !AHttps;
    for (const auto& r : AResultats) {
        if (r.Etat != TypeEtatTestConfigClientsHttp::etcErreurServeur && r.Etat != TypeEtatTestConfigClientsHttp::etcSucces) continue;
        // each result counts for one scheme, https first
        if (!https && r.UrlTest.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive)) https = true;
        else if (!http && r.UrlTest.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive)) http = true;
    }
    return http && https;
}
