#pragma once
// Tests of a configuration: each test URL fetched with a session made for the tested settings
// alone, all fetches on the HTTP client's one transfer thread, at most 8 at once. A proxy asking
// for credentials that are not saved becomes a demand (the user is never asked from a test);
// failures are results, never errors.
#include "configuration/TraitementConfigClientsHttp.h"
#include "network/ClientHttp.h"
#include <memory>
#include <vector>

struct ITraitementTestElemConfigClientsHttp : virtual ITraitementConfigClientsHttp
{
    VW_INTERFACE(ITraitementTestElemConfigClientsHttp, "{6C2F8A41-3B7E-4D95-A1C6-82E5F0B94D17}")
    virtual QString GetUrlTest() = 0;
    virtual TypeResultatTestConfigClientsHttp GetResultat() = 0;
    virtual TypeTabDemandesAuthProxy GetTabDemandesAuthProxy() = 0;
};

struct ITraitementTestConfigClientsHttp : virtual ITraitementConfigClientsHttp
{
    VW_INTERFACE(ITraitementTestConfigClientsHttp, "{A47D13E9-5C28-4B6F-9E07-D3B81C5A2F64}")
    virtual TypeTabResultatsTestsConfigClientsHttp GetTabResultats() = 0;
    virtual TypeTabDemandesAuthProxy GetTabDemandesAuthProxy() = 0;
};

class TTraitementTestElemConfigClientsHttp;

// The session of one fetch: the test's proxy and credential rules are its treatment's.
class TSessionClientsHttpTest : public TSessionClientsHttp
{
public:
    TSessionClientsHttpTest(const TypeInfoCreationSessionClientsHttp& AInfoCreation, TTraitementTestElemConfigClientsHttp* ATraitementTest)
        : TSessionClientsHttp(AInfoCreation), FTraitementTest(ATraitementTest)
    {
    }
    bool TryGetProxy(const QString& ANomServeur, uint16_t APortTcp, bool AHttps, IAttente* AAttente, QString& AProxy) override;
    bool TryGetInfoAuthProxy(const QString& AProxy, uint32_t ASchemas, uint32_t APremierSchema, TypeInfoAuthHttp& AInfoAuth) override;
    // a search starts (proxies + 1) x test addresses fetches together
    bool TransfertsBornes() const override { return true; }

private:
    TTraitementTestElemConfigClientsHttp* FTraitementTest;
};

// One fetch, without a thread of its own: each pass of the configuration thread moves it on
// (the script's proxy when the settings need one, the transfer on the client's transfer thread,
// whose end wakes the configuration thread, a second send with credentials), then it ends.
class TTraitementTestElemConfigClientsHttp : public TAvecInterfaces<TTraitementConfigClientsHttp, ITraitementTestElemConfigClientsHttp>
{
    VW_CLASS(TTraitementTestElemConfigClientsHttp, TTraitementConfigClientsHttp)
public:
    TTraitementTestElemConfigClientsHttp(IReveilThread* AReveilThread, TThreadConfigClientsHttp* AThreadConfig,
                                         const TypeConfigClientsHttp& AConfig, const QString& AUrlTest);
    ~TTraitementTestElemConfigClientsHttp() override;

    void Effectuer(TypeConfigClientsHttp& AConfig) override;
    bool EstAcheve() override { return TTraitementConfigClientsHttp::EstAcheve(); }
    QString GetUrlTest() override { return FUrlTest; }
    TypeResultatTestConfigClientsHttp GetResultat() override { return FResultat.Dupliquer(); }
    TypeTabDemandesAuthProxy GetTabDemandesAuthProxy() override { return DupliquerDemandesAuthProxy(FTabDemandesAuthProxy); }

    // The test's rules, asked by its session.
    bool GetProxyRequete(QString& AProxy) const;
    bool GetInfoAuthProxy(const QString& AProxy, uint32_t ASchemas, uint32_t APremierSchema, TypeInfoAuthHttp& AInfoAuth);

private:
    TThreadConfigClientsHttp* FThreadConfig;
    TypeConfigClientsHttp FConfig;   // the tested settings, without credentials
    QString FUrlTest;
    TypeResultatTestConfigClientsHttp FResultat;
    TypeTabDemandesAuthProxy FTabDemandesAuthProxy;
    bool FCommence = false;
    RefPtr<TTraitementAutoProxy> FAutoProxy;   // the script's answer, when the settings need one
    bool FProxyConnu = false;
    QString FProxy;
    RefPtr<IAttente> FReveil;   // wakes the configuration thread when the transfer ends
    // freed in this order: the request, its client, its session
    std::unique_ptr<TSessionClientsHttpTest> FSession;
    std::unique_ptr<TClientHttp> FClient;
    std::unique_ptr<TRequeteHttp> FRequete;

    bool Avancer(TypeConfigClientsHttp& AConfig);
    void Liberer();
};

class TTraitementsTestsElemConfigClientsHttp
{
public:
    TTraitementsTestsElemConfigClientsHttp(TThreadConfigClientsHttp* AThreadConfig, const TypeConfigClientsHttp& AConfig);
    virtual ~TTraitementsTestsElemConfigClientsHttp() = default;

    // On the configuration thread; true once every test made so far has ended.
    bool EffectuerTraitements(TypeConfigClientsHttp& AConfig, const QStringList& ATabUrlTest);
    TypeTabResultatsTestsConfigClientsHttp GetTabResultats() const;
    TypeTabDemandesAuthProxy GetTabDemandesAuthProxy() const;

protected:
    TThreadConfigClientsHttp* FThreadConfig;
    TypeConfigClientsHttp FConfig;
    std::vector<RefPtr<TTraitementTestElemConfigClientsHttp>> FTraitements;
};

// The tests of one proxy (empty: direct) for HTTP and HTTPS, in own mode, the exceptions kept.
class TTraitementsTestProxyClientsHttp : public TTraitementsTestsElemConfigClientsHttp
{
public:
    TTraitementsTestProxyClientsHttp(TThreadConfigClientsHttp* AThreadConfig, const TypeConfigClientsHttp& AConfigInit, const QString& AProxy);
    const QString& Proxy() const { return FProxy; }

private:
    QString FProxy;
};

class TTraitementsTestTabProxiesClientsHttp
{
public:
    TTraitementsTestTabProxiesClientsHttp(TThreadConfigClientsHttp* AThreadConfig, const TypeConfigClientsHttp& AConfigInit);

    bool EffectuerTraitements(const QStringList& ATabProxies, const QStringList& ATabUrlTest, TypeConfigClientsHttp& AConfig);
    TypeTabResultatsTestsConfigClientsHttp GetTabResultatsDeProxy(const QString& AProxy) const;
    TypeTabDemandesAuthProxy GetTabDemandesAuthProxy() const;

private:
    TThreadConfigClientsHttp* FThreadConfig;
    TypeConfigClientsHttp FConfigInit;
    std::vector<std::unique_ptr<TTraitementsTestProxyClientsHttp>> FTraitements;
};

// The test of a whole configuration on the master copy's test URLs, the built-in one first.
class TTraitementTestConfigClientsHttp : public TAvecInterfaces<TTraitementConfigClientsHttp, ITraitementTestConfigClientsHttp>
{
    VW_CLASS(TTraitementTestConfigClientsHttp, TTraitementConfigClientsHttp)
public:
    TTraitementTestConfigClientsHttp(IReveilThread* AReveilThread, TThreadConfigClientsHttp* AThreadConfig, const TypeConfigClientsHttp& AConfig);

    void Effectuer(TypeConfigClientsHttp& AConfig) override;
    bool EstAcheve() override { return TTraitementConfigClientsHttp::EstAcheve(); }
    TypeTabResultatsTestsConfigClientsHttp GetTabResultats() override { return DupliquerResultatsTestsConfigClientsHttp(FTabResultats); }
    TypeTabDemandesAuthProxy GetTabDemandesAuthProxy() override { return DupliquerDemandesAuthProxy(FTabDemandesAuthProxy); }

private:
    TTraitementsTestsElemConfigClientsHttp FTraitements;
    TypeTabResultatsTestsConfigClientsHttp FTabResultats;
    TypeTabDemandesAuthProxy FTabDemandesAuthProxy;
};
