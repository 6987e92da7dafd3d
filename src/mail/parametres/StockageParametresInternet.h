#pragma once
// The one place the console keeps its e-mail sending settings: the sender accounts and the SMTP
// configuration (read and written through a strategy: the parameter file or the registry), the
// state of the OAuth 2 tokens, and the pieces that turn the settings into a send method.
#include "core/ObjetInterfacable.h"
#include "core/TypeInfo.h"
#include "core/execution/Traceur.h"
#include "mail/GestionnaireMethodeEnvoiEMail.h"
#include "network/ParametresInternet.h"
#include <QTimer>
#include <cstdint>
#include <memory>
#include <optional>

struct IDossierSpecial;
struct IListePersistanceParametresApplicatif;
struct ISessionsClientsHttp;
struct IAttente;
struct IServiceVelloriaActualisationJetonsOAuthSmtp;

VW_ENUM(TypeEtatJetonsOAuth, uint8_t, ejoEnvoiSurLeServeur, ejoParametresIncomplets, ejoSansOAuth, ejoJetonsValides,
        ejoActualisationEnCours, ejoEchecActualisation);
VW_ENUM(TypeGenreStockageParametresInternet, uint8_t, gspFichiersParametres, gspRegistre);

VW_RESOURCESTRING_EXTERNE(SJetonsOAuthAActualiser);
VW_RESOURCESTRING_EXTERNE(SEchecActualisationJetonsOAuth);

// Where a caller's settings live; nil: the machine's shared file.
struct IInfosPorteeStockageParametresMessagerie : virtual IInterface
{
    VW_INTERFACE(IInfosPorteeStockageParametresMessagerie, "{0C5E2B1F-6A43-4D7E-9B21-7F3C58E4A190}")
    virtual bool EstPartage() = 0;
};

struct IStrategieComptesExpediteur : virtual IInterface
{
    VW_INTERFACE(IStrategieComptesExpediteur, "{5B7A9C30-1E64-4F2D-A8B3-2D91E6C7F405}")
    virtual TypeComptesExpediteur Lire() = 0;
    virtual void Ecrire(const TypeComptesExpediteur& AComptes) = 0;
};

struct IStrategieConfigSmtp : virtual IInterface
{
    VW_INTERFACE(IStrategieConfigSmtp, "{A3D51E78-2C9B-4B06-8E4F-61B7D0C29A3E}")
    virtual TypeConfigSmtp Lire() = 0;
    virtual void Ecrire(const TypeConfigSmtp& AConfig) = 0;
};

// Told when the sender accounts were written through the store.
struct IAbonneChangementComptesExpediteur : virtual IInterface
{
    VW_INTERFACE(IAbonneChangementComptesExpediteur, "{E82C4A17-93B5-4D60-B1F8-3A6E9D05C7B2}")
    virtual void SurChangementComptes() = 0;
};

// The settings editor: edits AParametres and answers whether they are to be saved.
struct IEditeurParametresEMails : virtual IInterface
{
    VW_INTERFACE(IEditeurParametresEMails, "{4F1B7D92-C5A8-4E33-9D6B-0E27A4C83F51}")
    virtual bool EditerParametres(TypeParametresSmtp& AParametres, IGestionnaireMethodeEnvoiEMail* AGestionnaire,
                                  uint32_t AFlags, TCustomTraceur* ATraceur, IInterface* AComplement) = 0;
    virtual bool PeutEditer() = 0;
};

struct IStockageParametresInternet : virtual IInterface
{
    VW_INTERFACE(IStockageParametresInternet, "{7D2E9A41-B3C6-4F58-8A07-C91E5B34D6F2}")
    virtual TypeParametresEmail GetMethodeEnvoiEMail() = 0;
    virtual TypeParametresSmtp GetParametresSmtp() = 0;
    virtual void SetParametresSmtp(const TypeParametresSmtp& AParametres) = 0;
    virtual TypeInfoExpediteurSmtp GetExpediteur() = 0;
    virtual TypeComptesExpediteur GetComptesExpediteur() = 0;
    virtual void SetComptesExpediteur(const TypeComptesExpediteur& AComptes) = 0;
    virtual TypeConfigSmtp GetConfigSmtp() = 0;
    virtual void SetConfigSmtp(const TypeConfigSmtp& AConfig) = 0;
    virtual uint32_t GetRevisionConfigSmtp() = 0;
    virtual TypeEtatJetonsOAuth GetEtatJetonsOAuth() = 0;
    virtual void SetStrategieComptesExpediteur(IStrategieComptesExpediteur* AStrategie) = 0;
    virtual void SetStrategieConfigSmtp(IStrategieConfigSmtp* AStrategie) = 0;
    virtual uint8_t GetOptions() = 0;
    virtual void SetAbonneChangementComptes(IAbonneChangementComptesExpediteur* AAbonne) = 0;
    virtual RefPtr<IGestionnaireMethodeEnvoiEMail> GetGestionnaireMethodeEnvoiEMail() = 0;
    virtual void SetGestionnaireMethodeEnvoiEMail(IGestionnaireMethodeEnvoiEMail* AGestionnaire) = 0;
    virtual RefPtr<IEditeurParametresEMails> GetEditeurParametresEMails() = 0;
    virtual void SetEditeurParametresEMails(IEditeurParametresEMails* AEditeur) = 0;
    virtual RefPtr<IInterface> GetComplementEditeur() = 0;
    virtual void SetComplementEditeur(IInterface* AComplement) = 0;
    // Evaluates the token state now (may start a refresh); AAttendre waits for a running one.
    virtual TypeEtatJetonsOAuth ActualiserEtatJetonsOAuth(bool AAttendre) = 0;
};

// What a sender does before it sends: complete settings (else EAbort "incomplets"), the tokens
// refreshed first when due (waiting for it; a failure raises SEchecActualisationJetonsOAuth),
// then the store's send method.
TypeParametresEmail PreparerEnvoiEMail(IStockageParametresInternet* AStockage);

// Option bits of the store.
constexpr uint8_t OptionStockageEditeurFlag1 = 2;
// Mail from the console never goes through the server.
constexpr uint8_t OptionStockageSansEnvoiSurLeServeur = 4;

class TStockageParametresInternet : public TAvecInterfaces<TObjetInterfacable, IStockageParametresInternet>
{
    VW_CLASS(TStockageParametresInternet, TObjetInterfacable)
public:
    TStockageParametresInternet(TypeGenreStockageParametresInternet AGenre, uint8_t AOptions, IDossierSpecial* ADossierSpecial,
                                ISessionsClientsHttp* ASessions, IAttente* AAttente,
                                IListePersistanceParametresApplicatif* AListeParametres,
                                IInfosPorteeStockageParametresMessagerie* APortee);
    ~TStockageParametresInternet() override;

    TypeParametresEmail GetMethodeEnvoiEMail() override;
    TypeParametresSmtp GetParametresSmtp() override;
    void SetParametresSmtp(const TypeParametresSmtp& AParametres) override;
    TypeInfoExpediteurSmtp GetExpediteur() override;
    TypeComptesExpediteur GetComptesExpediteur() override;
    void SetComptesExpediteur(const TypeComptesExpediteur& AComptes) override;
    TypeConfigSmtp GetConfigSmtp() override;
    void SetConfigSmtp(const TypeConfigSmtp& AConfig) override;
    uint32_t GetRevisionConfigSmtp() override { return FRevision; }
    TypeEtatJetonsOAuth GetEtatJetonsOAuth() override { return FEtatJetons; }
    void SetStrategieComptesExpediteur(IStrategieComptesExpediteur* AStrategie) override;
    void SetStrategieConfigSmtp(IStrategieConfigSmtp* AStrategie) override;
    uint8_t GetOptions() override { return FOptions; }
    void SetAbonneChangementComptes(IAbonneChangementComptesExpediteur* AAbonne) override { FAbonne = AAbonne; }
    RefPtr<IGestionnaireMethodeEnvoiEMail> GetGestionnaireMethodeEnvoiEMail() override { return FGestionnaire; }
    void SetGestionnaireMethodeEnvoiEMail(IGestionnaireMethodeEnvoiEMail* AGestionnaire) override { FGestionnaire = AGestionnaire; }
    RefPtr<IEditeurParametresEMails> GetEditeurParametresEMails() override { return FEditeur; }
    void SetEditeurParametresEMails(IEditeurParametresEMails* AEditeur) override { FEditeur = AEditeur; }
    RefPtr<IInterface> GetComplementEditeur() override { return FComplement; }
    void SetComplementEditeur(IInterface* AComplement) override { FComplement = AComplement; }
    TypeEtatJetonsOAuth ActualiserEtatJetonsOAuth(bool AAttendre) override;

    RefPtr<IStrategieComptesExpediteur> StrategieComptes() const { return FStrategieComptes; }
    RefPtr<IStrategieConfigSmtp> StrategieConfig() const { return FStrategieConfig; }
    RefPtr<IServiceVelloriaActualisationJetonsOAuthSmtp> ServiceActualisation() const;
    // Tests give a service on a clock of their own.
    void SetService(IServiceVelloriaActualisationJetonsOAuthSmtp* AService);
    // Evaluates the tokens every APeriodeMs on the main loop, so that a due refresh is sent with
    // no screen open; 0 stops.
    void SurveillerJetons(int32_t APeriodeMs);
    // Stops the refreshes; a running one ends first and its tokens are written (the running
    // request holds the store: the application calls this before letting it go).
    void Fermer();

private:
    RefPtr<IStrategieComptesExpediteur> StrategieComptesParDefaut() const;
    RefPtr<IStrategieConfigSmtp> StrategieConfigParDefaut() const;
    void AppliquerRevision(const TypeConfigSmtp& AConfig);

    TypeGenreStockageParametresInternet FGenre;
    uint8_t FOptions;
    RefPtr<IInfosPorteeStockageParametresMessagerie> FPortee;
    RefPtr<IDossierSpecial> FDossierSpecial;
    RefPtr<IListePersistanceParametresApplicatif> FListeParametres;
    RefPtr<ISessionsClientsHttp> FSessions;
    RefPtr<IAttente> FAttente;
    RefPtr<IStrategieComptesExpediteur> FStrategieComptes;
    RefPtr<IStrategieConfigSmtp> FStrategieConfig;
    RefPtr<IServiceVelloriaActualisationJetonsOAuthSmtp> FService;
    TypeEtatJetonsOAuth FEtatJetons = TypeEtatJetonsOAuth::ejoEnvoiSurLeServeur;
    uint32_t FRevision = 0;
    TypeConfigSmtp FDerniereConfig;
    RefPtr<IAbonneChangementComptesExpediteur> FAbonne;
    RefPtr<IGestionnaireMethodeEnvoiEMail> FGestionnaire;
    RefPtr<IEditeurParametresEMails> FEditeur;
    RefPtr<IInterface> FComplement;
    std::unique_ptr<QTimer> FSurveillance;
};
