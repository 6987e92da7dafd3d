#pragma once
// A stand-in for the HTTP client sessions, for the tests of the screens and application objects
// that only pass them along: every operation answers nothing.
#include "application/GestionRapportErreur.h"

class TSessionsClientsHttpEssai : public TAvecInterfaces<TObjetInterfacable, IConfigClientsHttp, ISessionsClientsHttp>
{
    VW_CLASS(TSessionsClientsHttpEssai, TObjetInterfacable)
public:
    TSessionsClientsHttpEssai() : inherited(true) {}
    bool GetUtiliserVersionsTLSDuSysteme() override { return false; }
    bool GetSansSupportTls1_3() override { return false; }
    bool GetAnciennesVersionsTLS() override { return false; }
    void SetAnciennesVersionsTLS(bool) override {}
    TypeGenreConfigProxyClientsHttp GetGenreConfigProxy() override { return {}; }
    void SetGenreConfigProxy(TypeGenreConfigProxyClientsHttp) override {}
    QString GetProxyHttpSysteme() override { return {}; }
    QString GetProxyHttpsSysteme() override { return {}; }
    QStringList GetTabExceptionsProxiesSysteme() override { return {}; }
    QString GetProxyHttpVelloria() override { return {}; }
    void SetProxyHttpVelloria(const QString&) override {}
    QString GetProxyHttpsVelloria() override { return {}; }
    void SetProxyHttpsVelloria(const QString&) override {}
    QStringList GetTabExceptionsProxiesVelloria() override { return {}; }
    void SetTabExceptionsProxiesVelloria(const QStringList&) override {}
    QString GetUrlConfigProxies() override { return {}; }
    void SetUrlConfigProxies(const QString&) override {}
    QStringList GetTabProxiesConnus() override { return {}; }
    QStringList GetTabExceptionsProxiesConnues() override { return {}; }
    QStringList GetTabUrlConfigProxiesConnues() override { return {}; }
    QStringList GetTabUrlTest() override { return {}; }
    void AjouterProxyConnu(const QString&) override {}
    void RenommerProxyConnu(const QString&, const QString&) override {}
    bool ProxyConnuModifiable(const QString&) override { return false; }
    void SupprimerTabProxiesConnus(const QStringList&) override {}
    void AjouterExceptionProxiesConnue(const QString&) override {}
    void RenommerExceptionProxiesConnue(const QString&, const QString&) override {}
    bool ExceptionProxiesConnueModifiable(const QString&) override { return false; }
    void SupprimerTabExceptionsProxiesConnues(const QStringList&) override {}
    void AjouterUrlConfigProxiesConnue(const QString&) override {}
    void RenommerUrlConfigProxiesConnue(const QString&, const QString&) override {}
    void SupprimerTabUrlConfigProxiesConnues(const QStringList&) override {}
    void AjouterUrlTest(const QString&) override {}
    void RenommerUrlTest(const QString&, const QString&) override {}
    bool UrlTestModifiable(const QString&) override { return false; }
    void SupprimerTabUrlTest(const QStringList&) override {}
    QStringList GetTabProxiesAvecInfoAuth() override { return {}; }
    void SupprimerInfoAuthDeProxies(const QStringList&) override {}
    void CopierConfigVelloriaVersConfigSysteme() override {}
    void NotifierChangementConfigSystemeWin32() override {}
    TypeTabResultatsTestsConfigClientsHttp TesterProxy(const QString&, IAttente*) override { return {}; }
    TypeTabResultatsTestsConfigClientsHttp TesterUrlConfigProxies(const QString&, IAttente*) override { return {}; }
    TypeTabResultatsTestsConfigClientsHttp TesterConfig(IAttente*) override { return {}; }
    TypeTabPropositionsModifConfigClientsHttp ChercherAutresConfigs(IAttente*) override { return {}; }
    void AppliquerPropositionModifConfig(const TypePropositionModifConfigClientsHttp&) override {}
    void VerifierChangementConfig(bool) override {}
    void AjouterAbonne(IAbonneChangementConfigClientsHttp*) override {}
    void RetirerAbonne(IAbonneChangementConfigClientsHttp*) override {}
    TSessionClientsHttp* GetSessionSansAnciennesVersionsTLS() override { return nullptr; }
    TSessionClientsHttp* GetSessionAvecAnciennesVersionsTLS() override { return nullptr; }
    TSessionClientsHttp* GetSession() override { return nullptr; }
    RefPtr<ISessionsClientsHttp> CreerSessionsSecondaires() override { return {}; }
};
