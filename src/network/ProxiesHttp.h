#pragma once
// How the HTTP client reaches the outside: the proxy record of a session and the system's
// default one (a machine-level record of the key/value store, seeded from http_proxy,
// https_proxy and no_proxy), lists of proxies in their text syntax, the credential requests
// met while testing, the results of testing URLs, and what a server session knows of the HTTP
// client that opened it.
#include "core/ObjetInterfacable.h"
#include "core/TypeInfo.h"
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace AccesProxyHttp {
inline constexpr uint32_t DEFAULT_PROXY = 0, NO_PROXY = 1, NAMED_PROXY = 3, AUTOMATIC_PROXY = 4;
}

struct TypeInfoProxyHttp
{
    uint32_t GenreConfig = AccesProxyHttp::NO_PROXY;
    QString ServeurProxy;
    QString PasDeProxyPour;

    // The system's default: the stored record, or, when none was stored, the environment's.
    static TypeInfoProxyHttp GetConfigProxyParDefaut();
    // Stores it for the machine; raises EExceptionWinhttp "WinHttpSetDefaultProxyConfiguration".
    static void SetConfigProxyParDefaut(const TypeInfoProxyHttp& AInfoProxy);
    // Texts compared with case.
    bool operator==(const TypeInfoProxyHttp&) const = default;
};

VW_ENUM(TypeGenreConfigProxyClientsHttp, uint8_t, gcpConfigSysteme, gcpConfigVelloria, gcpUrlConfig, gcpWpad);

struct TypeProxyHttp
{
    QString Protocole;   // "http", "https", or empty for every scheme
    QString Adresse;

    static TypeProxyHttp Create(const QString& AProtocole, const QString& AAdresse) { return {AProtocole, AAdresse}; }
    bool operator==(const TypeProxyHttp&) const = default;
};
using TypeProxiesHttp = std::vector<TypeProxyHttp>;

QString ProxyHttpEnTexte(const TypeProxyHttp& AProxy);
TypeProxyHttp TexteEnProxyHttp(const QString& ATexte);
QString ProxiesHttpEnTexte(const TypeProxiesHttp& AProxies);
TypeProxiesHttp TexteEnProxiesHttp(const QString& ATexte);
QString GetProxyPourProtocole(const TypeProxiesHttp& AProxies, const QString& AProtocole);
TypeProxiesHttp CreerProxiesHttp(const QString& AProxyHttp, const QString& AProxyHttps);

// Exceptions are whole host names compared without case, and "<local>" stands for every host
// whose name holds no dot: no wildcard, no domain suffix.
bool HoteDansExceptionsProxy(const QStringList& AExceptions, const QString& ANomServeur);
// A bypass text split at ";" and blanks.
QStringList ExceptionsDeTexte(const QString& ABypass);
// The proxy a session's settings give one request: the named proxy of the scheme, empty for
// every other access type and for a host the bypass text names.
QString ProxyEffectifDeSession(const TypeInfoProxyHttp& AInfoProxy, const QString& ANomServeur, bool AHttps);

// A proposed change of the proxy settings: only the fields the mode uses mean something (the
// three own settings for gcpConfigVelloria, UrlConfigProxies for gcpUrlConfig).
struct TypePropositionModifConfigClientsHttp
{
    TypeGenreConfigProxyClientsHttp GenreConfigProxy = TypeGenreConfigProxyClientsHttp::gcpConfigSysteme;
    QString ProxyHttpVelloria;
    QString ProxyHttpsVelloria;
    QStringList TabExceptionsProxiesVelloria;
    QString UrlConfigProxies;

    // Its own strings (the shared texts are detached).
    TypePropositionModifConfigClientsHttp Dupliquer() const;
};
using TypeTabPropositionsModifConfigClientsHttp = std::vector<TypePropositionModifConfigClientsHttp>;
TypeTabPropositionsModifConfigClientsHttp DupliquerPropositionsModifConfigClientsHttp(
    const TypeTabPropositionsModifConfigClientsHttp& APropositions);

struct TypeDemandeAuthProxy
{
    QString Proxy;
    uint32_t SchemaRetenu = 0;

    static TypeDemandeAuthProxy Create(const QString& AProxy, uint32_t ASchemaRetenu) { return {AProxy, ASchemaRetenu}; }
    TypeDemandeAuthProxy Dupliquer() const { return *this; }
};
using TypeTabDemandesAuthProxy = std::vector<TypeDemandeAuthProxy>;
TypeTabDemandesAuthProxy DupliquerDemandesAuthProxy(const TypeTabDemandesAuthProxy& ADemandes);
// Appends the added requests whose proxy (case ignored) the array did not hold before.
void FusionnerDemandesAuthProxy(TypeTabDemandesAuthProxy& ADemandes, const TypeTabDemandesAuthProxy& AAjout);

VW_ENUM(TypeEtatTestConfigClientsHttp, uint8_t, etcErreurComm, etcAuthProxyNecessaire, etcErreurServeur, etcSucces);
using TypeTabStrEtatsTestsConfigClientsHttp = QStringList;

struct TypeResultatTestConfigClientsHttp
{
    QString UrlTest;
    TypeEtatTestConfigClientsHttp Etat = TypeEtatTestConfigClientsHttp::etcErreurComm;
    QString InfoCompl;
    QString Proxy;
    QString TracesAutoProxy;

    TypeResultatTestConfigClientsHttp Dupliquer() const { return *this; }
};
using TypeTabResultatsTestsConfigClientsHttp = std::vector<TypeResultatTestConfigClientsHttp>;
TypeTabResultatsTestsConfigClientsHttp DupliquerResultatsTestsConfigClientsHttp(const TypeTabResultatsTestsConfigClientsHttp& A);
TypeTabStrEtatsTestsConfigClientsHttp GetTextesEtatsTestsConfigClientsHttp();
bool TryGetResultatTestConfigClientsHttp(const TypeTabResultatsTestsConfigClientsHttp& AResultats, const QString& AUrl,
                                         TypeResultatTestConfigClientsHttp& AResultat);
bool ContientTestConfigClientsHttpEnEchec(const TypeTabResultatsTestsConfigClientsHttp& AResultats);
bool TestsConfigClientsHttpReussis(const TypeTabResultatsTestsConfigClientsHttp& AResultats, bool AHttp, bool AHttps);

VW_ENUM(TypeEtatTestAccesInternet, uint8_t, ETAI_AucunTest, ETAI_InternetOK, ETAI_InternetKO);

struct IInformationsSessionClientHttp : virtual IInterface
{
    VW_INTERFACE(IInformationsSessionClientHttp, "{99B1762A-5A9B-4344-A220-A40164787372}")
    virtual QString GetDescription() = 0;
};

class TInformationsSessionClientHttp : public TAvecInterfaces<TObjetInterfacable, IInformationsSessionClientHttp>
{
    VW_CLASS(TInformationsSessionClientHttp, TObjetInterfacable)
public:
    explicit TInformationsSessionClientHttp(const QString& ADescription) : inherited(true), FDescription(ADescription) {}
    QString GetDescription() override { return FDescription; }

private:
    QString FDescription;
};
