#pragma once
// The HTTP client configuration shared by every program of the product on the machine: the
// proxy mode, the system's and the product's own proxies and their exceptions, the automatic
// configuration address, the lists of everything ever seen ("known"), the test addresses, the
// TLS switches and the proxies' credentials; how a session's proxy settings and the proxy of one
// request follow from it; its XML form in "ConfigClientsHttp.xcfg". A plain value: each holder
// keeps its own copy, and copies are compared by their revision.
#include "network/ClientHttp.h"
#include "network/ProxiesHttp.h"
#include "serialisation/xml/DOM.h"
#include <QString>
#include <QStringList>
#include <cstdint>

struct TypeConfigClientsHttp
{
    // Our maker's page that every test of a configuration asks first.
    static inline const QString UrlTestIntegree = QStringLiteral("https://www.velloria-works.fr/");
    // The test addresses a new record starts with.
    static inline const QStringList UrlsTestParDefaut = {QStringLiteral("https://www.wikipedia.org/"),
                                                         QStringLiteral("https://www.debian.org/")};
    // The exceptions a new record knows.
    static inline const QStringList ExceptionsParDefaut = {QStringLiteral("127.0.0.1"), QStringLiteral("localhost"),
                                                           QStringLiteral("<local>")};

    int32_t FRevision = 0;
    QString FUserAgent;
    bool FUtiliserVersionsTLSDuSysteme = false;
    bool FSansSupportTls1_3 = false;
    bool FAnciennesVersionsTLS = false;
    TypeGenreConfigProxyClientsHttp FGenreConfigProxy = TypeGenreConfigProxyClientsHttp::gcpConfigSysteme;
    QString FProxyHttpSysteme;
    QString FProxyHttpsSysteme;
    QStringList FTabExceptionsProxiesSysteme;
    QString FProxyHttpVelloria;
    QString FProxyHttpsVelloria;
    QStringList FTabExceptionsProxiesVelloria;
    QString FUrlConfigProxies;
    QStringList FTabProxiesConnus;
    QStringList FTabExceptionsProxiesConnues;
    QStringList FTabUrlConfigProxiesConnues;
    QStringList FTabUrlTest;
    QStringList FTabProxiesAvecInfoAuth;
    TypeTabInfoAuthHttp FTabInfoAuth;   // element i is the credentials of FTabProxiesAvecInfoAuth[i]

    // Setters: the revision advances only when the value really changes. Texts are trimmed and
    // compared with case; a proxy or address set joins its known list.
    void SetUserAgent(const QString& AValeur);
    void SetUtiliserVersionsTLSDuSysteme(bool AValeur);
    void SetSansSupportTls1_3(bool AValeur);
    void SetAnciennesVersionsTLS(bool AValeur);
    void SetGenreConfigProxy(TypeGenreConfigProxyClientsHttp AValeur);
    void SetProxyHttpSysteme(const QString& AValeur);
    void SetProxyHttpsSysteme(const QString& AValeur);
    void SetProxyHttpVelloria(const QString& AValeur);
    void SetProxyHttpsVelloria(const QString& AValeur);
    void SetUrlConfigProxies(const QString& AValeur);
    // The list the field already holds changes nothing; any other one, even of equal content,
    // empties the field and adds each entry (sorted, without case duplicates, trimmed).
    void SetTabExceptionsProxiesSysteme(const QStringList& AValeur);
    void SetTabExceptionsProxiesVelloria(const QStringList& AValeur);
    void SetTabProxiesConnus(const QStringList& AValeur);
    void SetTabExceptionsProxiesConnues(const QStringList& AValeur);
    void SetTabUrlConfigProxiesConnues(const QStringList& AValeur);
    void SetTabUrlTest(const QStringList& AValeur);

    void AjouterProxyConnu(const QString& AProxy);
    // False for an empty name and for the system's proxies.
    bool ProxyConnuModifiable(const QString& AProxy) const;
    // Also clears the own proxies naming it and forgets its credentials.
    void SupprimerProxyConnu(const QString& AProxy);
    void AjouterExceptionProxiesConnue(const QString& AException);
    bool ExceptionProxiesConnueModifiable(const QString& AException) const;
    void SupprimerExceptionProxiesConnue(const QString& AException);
    void AjouterUrlConfigProxiesConnue(const QString& AUrl);
    void SupprimerUrlConfigProxiesConnue(const QString& AUrl);
    void AjouterUrlTest(const QString& AUrl);
    bool UrlTestModifiable(const QString& AUrl) const;
    void SupprimerUrlTest(const QString& AUrl);

    // Only Basic and Digest credentials are kept and served.
    bool TryGetInfoAuthProxy(const QString& AProxy, uint32_t ASchemas, uint32_t APremierSchema, uint32_t& ASchemaRetenu,
                             TypeInfoAuthHttp& AInfoAuth);
    void SetInfoAuthProxy(const QString& AProxy, const TypeInfoAuthHttp& AInfoAuth);
    const QStringList& GetTabProxiesAvecInfoAuth() const { return FTabProxiesAvecInfoAuth; }
    void SupprimerInfoAuthDeProxy(const QString& AProxy);
    // At its sorted place when absent; neither trimmed nor counted.
    static void InsererDansTabExceptions(const QString& AException, QStringList& ATab);
    void IncRevision() { ++FRevision; }

    // A deep copy without the credentials (they never leave the master copy that way).
    TypeConfigClientsHttp Dupliquer() const;
    TypeInfoProxyHttp ConstruireInfoProxyDeGenre(TypeGenreConfigProxyClientsHttp AGenre) const;
    TypeInfoProxyHttp ConstruireInfoProxy() const { return ConstruireInfoProxyDeGenre(FGenreConfigProxy); }
    TypeInfoCreationSessionClientsHttp ConstruireInfoCreation(bool AAnciennesVersionsTLS) const;
    // The machine's default settings into the system fields.
    void AffecterInfoProxySysteme(const TypeInfoProxyHttp& AInfoProxy);
    void AppliquerPropositionModif(const TypePropositionModifConfigClientsHttp& AProposition);
    // False: the proxy is to be found by the automatic-proxy treatment (AUrlAutoProxy the script,
    // empty for discovery).
    bool TryGetProxyEffectif(const QString& ANomServeur, bool AHttps, QString& AProxy, QString& AUrlAutoProxy) const;
    QString GetProxyEffectifConfigSysteme(const QString& ANomServeur, bool AHttps) const;
    QStringList GetTabUrlTestPlusBuiltIn() const;

    // From / under the file's root element. LireXml raises EConvertError on a bad Boolean or
    // scheme and the enciphered values' errors; what was read before stays.
    void LireXml(const TNoeudDOM& ARacine);
    void EcrireXml(TNoeudDOM ARacine) const;

    // Same stored settings (what the file holds), revision aside.
    bool MemesParametresStockes(const TypeConfigClientsHttp& AAutre) const;
};

// Gives ADestination every stored setting that AModifie changed from ABase, the others staying
// as ADestination has them: lists keep the entries ADestination has, plus those AModifie added,
// less those it removed. Answers whether ADestination changed.
bool FusionnerModificationsConfigClientsHttp(const TypeConfigClientsHttp& ABase, const TypeConfigClientsHttp& AModifie,
                                             TypeConfigClientsHttp& ADestination);
