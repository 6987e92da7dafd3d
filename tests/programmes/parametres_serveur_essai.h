#pragma once
// The test data server's journal, update settings and e-mail sending settings. The journal (option journaux=<folder>)
// gives "<folder>/journal_<i>.xml" as page i, an empty last page past the files; the option
// journalsansfin answers empty pages that always say another follows; without either, three
// events. The update and e-mail settings are kept between calls. The e-mail test sends a real mail
// with the settings held, from and to the address given, and calls back with its result (journaled as
// "ICallbackEMail.SurFinEnvoi"); with the option emailhebergement it offers the maker's hosted sending. Each call is journaled and may be scripted first (ServeurScripteEssai.h).
#include "sessions/types/ServeurScripteEssai_testsupport.h"
#include "sessions/types/ServicesApplicatifs.h"

VW_SERVICE_SCRIPTE(IServiceFournisseurJournalEvenements)
VW_SERVICE_SCRIPTE(IServiceASConfigMaj)
VW_SERVICE_SCRIPTE(IServiceConfigurationSMTPServeur)

class TServiceJournalEssai : public TServiceScripte_IServiceFournisseurJournalEvenements
{
    VW_CLASS(TServiceJournalEssai, TServiceScripte_IServiceFournisseurJournalEvenements)
public:
    using inherited::inherited;
    QString GetJournal(const TTableauOuvert<QString>& ACategories, int32_t AIndiceJournal) override;

    // "journaux=<folder>" or "journalsansfin": true when it is one of them.
    static bool LireOption(const QString& AOption);
    static inline QString Dossier;
    static inline bool SansFin = false;
};

class TServiceConfigMajEssai : public TServiceScripte_IServiceASConfigMaj
{
    VW_CLASS(TServiceConfigMajEssai, TServiceScripte_IServiceASConfigMaj)
public:
    explicit TServiceConfigMajEssai(TListeProxiesServicesInvocables* AListe);
    void GetInformations(TSortie<TypeParamClientSvcMaj> AParam, TSortie<bool> AConnecte, TSortie<TypeVersion> AMeilleureVersion) override;
    void SetParam(const TypeParamClientSvcMaj& AParam) override;
    void SetMeilleureVersion(const TypeVersion& AVersion) override;
    bool ServiceTelechargementAccessible() override;

private:
    TypeParamClientSvcMaj FParam;
    TypeVersion FMeilleureVersion;
};

class TServiceConfigSmtpServeurEssai : public TServiceScripte_IServiceConfigurationSMTPServeur
{
    VW_CLASS(TServiceConfigSmtpServeurEssai, TServiceScripte_IServiceConfigurationSMTPServeur)
public:
    using inherited::inherited;
    void SetConfiguration(const TypeConfigSmtp& AConfig) override;
    TypeConfigSmtp GetConfiguration() override;
    void SetEnvoiServeurPossible(bool APossible) override;
    bool GetEnvoiServeurPossible() override;
    void SetEnvoiServeurParApi(bool AValeur) override;
    bool GetActivationEnvoiNotifications() override;
    void SetActivationEnvoiNotifications(bool AValeur) override;
    // a script's value comes first
    TypeInfosEnvoiMailServeur GetInfosEnvoiMailServeur() override;
    void SetNomExpediteurEnvoiMailServeur(const QString& ANom) override;
    void SetAdresseExpediteurApiEnvoiMailServeur(const QString& AAdresse) override;
    void SetAdresseExpediteurSmtpEnvoiMailServeur(const QString& AAdresse) override;
    void SetListeDomainesAutorises(const QString& AListe) override;
    void SetDesactivationProtectionDomainesNonAutorises(bool ADesactiver) override;
    // Returns at once; the mail goes out and the call back follows from the event loop.
    void Tester(const QString& AAdresseExpediteur, RefPtr<ICallbackEMail> ACallback) override;
    // "emailhebergement": the server offers the maker's hosted sending, chosen, with sending
    // delegated to it; true when it is that option.
    static bool LireOption(const QString& AOption);
    static inline bool Hebergement = false;

private:
    TypeConfigSmtp FConfig;
    bool FPossible = Hebergement;
    bool FNotifications = false;
    TypeInfosEnvoiMailServeur FInfos = [] {
        TypeInfosEnvoiMailServeur i;
        i.EnvoiMailParApiPossible = i.EnvoiMailParApi = Hebergement;
        return i;
    }();
};
