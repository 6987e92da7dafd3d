#pragma once
// The search for other configurations: every known proxy (and the direct connection) and every
// known automatic-configuration address (and WPAD) tried at once on every test address; from what
// reached what, the changes to propose: the system settings, the product's own proxies with the
// exceptions they need, an automatic-configuration address, WPAD.
#include "configuration/TestConfigClientsHttp.h"
#include "configuration/TraitementConfigClientsHttp.h"
#include <functional>
#include <memory>
#include <vector>

// The automatic-proxy treatments of one configuration address (empty: discovery), one per test
// address.
class TTraitementsAutoProxyUrlConfigClientsHttp
{
public:
    TTraitementsAutoProxyUrlConfigClientsHttp(TThreadConfigClientsHttp* AThreadConfig, void* AHandleSession, const QString& AUrlConfig);

    // On the configuration thread; true once every treatment made so far has ended.
    bool EffectuerTraitements(TypeConfigClientsHttp& AConfig, const QStringList& ATabUrlTest);
    // The first proxy found for each test address in order; empty as soon as one has no
    // treatment or its evaluation failed.
    QStringList GetProxiesTrouves(const QStringList& ATabUrlTest) const;
    const QString& UrlConfig() const { return FUrlConfig; }

private:
    TThreadConfigClientsHttp* FThreadConfig;
    void* FHandleSession;
    QString FUrlConfig;
    std::vector<RefPtr<TTraitementAutoProxy>> FTraitements;
};

class TTraitementsAutoProxyTabUrlConfigClientsHttp
{
public:
    TTraitementsAutoProxyTabUrlConfigClientsHttp(TThreadConfigClientsHttp* AThreadConfig, void* AHandleSession);

    bool EffectuerTraitements(const QStringList& ATabUrlConfig, const QStringList& ATabUrlTest, TypeConfigClientsHttp& AConfig);
    QStringList GetProxiesTrouves(const QString& AUrlConfig, const QStringList& ATabUrlTest) const;

private:
    TThreadConfigClientsHttp* FThreadConfig;
    void* FHandleSession;
    std::vector<std::unique_ptr<TTraitementsAutoProxyUrlConfigClientsHttp>> FTraitements;
};

// What the final step reads of the tests and of the scripts.
struct TypeResultatsRechercheConfigsClientsHttp
{
    QStringList TabUrlTest;      // T, built-in address first
    QStringList TabProxies;      // P: the direct connection (empty) first
    QStringList TabUrlConfig;    // C: the known script addresses, then WPAD (empty)
    std::function<TypeTabResultatsTestsConfigClientsHttp(const QString& AProxy)> ResultatsDeProxy;
    // the first proxy found by a script (empty: WPAD) for each of the test addresses given
    std::function<QStringList(const QString& AUrlConfig, const QStringList& ATabUrlTest)> ProxiesTrouves;
};

// The proposals, in order: system settings, own proxies, script addresses and WPAD. A test
// address that cannot be split is left out and named in ATraces.
TypeTabPropositionsModifConfigClientsHttp PropositionsAutresConfigsClientsHttp(const TypeConfigClientsHttp& AMaitre,
                                                                              const TypeResultatsRechercheConfigsClientsHttp& AResultats,
                                                                              QStringList& ATraces);

struct ITraitementRechercheAutresConfigClientsHttp : virtual ITraitementConfigClientsHttp
{
    VW_INTERFACE(ITraitementRechercheAutresConfigClientsHttp, "{6E2A9C41-3B7F-4D85-A0E6-5F19C8D2B734}")
    virtual TypeTabPropositionsModifConfigClientsHttp GetTabPropositions() = 0;
    virtual TypeTabDemandesAuthProxy GetTabDemandesAuthProxy() = 0;
};

class TTraitementRechercheAutresConfigClientsHttp
    : public TAvecInterfaces<TTraitementConfigClientsHttp, ITraitementRechercheAutresConfigClientsHttp>
{
    VW_CLASS(TTraitementRechercheAutresConfigClientsHttp, TTraitementConfigClientsHttp)
public:
    // AConfigInit: the settings of the tests (the sessions service's copy, without credentials).
    TTraitementRechercheAutresConfigClientsHttp(IReveilThread* AReveilThread, TThreadConfigClientsHttp* AThreadConfig,
                                                void* AHandleSession, const TypeConfigClientsHttp& AConfigInit);

    void Effectuer(TypeConfigClientsHttp& AConfig) override;
    bool EstAcheve() override { return TTraitementConfigClientsHttp::EstAcheve(); }
    TypeTabPropositionsModifConfigClientsHttp GetTabPropositions() override;
    TypeTabDemandesAuthProxy GetTabDemandesAuthProxy() override;

private:
    TThreadConfigClientsHttp* FThreadConfig;
    TTraitementsAutoProxyTabUrlConfigClientsHttp FTraitementsAutoProxy;
    TTraitementsTestTabProxiesClientsHttp FTraitementsTest;
    TypeTabPropositionsModifConfigClientsHttp FTabPropositions;
    TypeTabDemandesAuthProxy FTabDemandesAuthProxy;
};
