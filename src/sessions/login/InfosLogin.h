#pragma once
// What a login to a server needs, filled by the caller and read and updated by the login
// client: the service, the base, the login mode and method, the status and token asked for, the
// token of the last login; for the challenge login, the scrambled credentials and the user the
// server authenticated. While it lives, such an object follows the user base, so that a later
// re-login uses the user's current login and digest.
#include "baseutilisateurs/EvenementsBaseUtilisateurs.h"
#include "baseutilisateurs/Utilisateur.h"
#include "security/TypeLoginChiffre.h"
#include "sessions/types/TypesLogin.h"
#include <memory>

struct IInfosLogin : virtual IInterface
{
    VW_INTERFACE(IInfosLogin, "{D2CD6021-4FB4-44A4-9115-36FE270D6D7D}")
    virtual QString GetGUIDService() = 0;
    virtual void SetGUIDService(const QString& AValeur) = 0;
    virtual TypeGenreBaseDemandee GetGenreBaseDemandee() = 0;
    virtual void SetGenreBaseDemandee(TypeGenreBaseDemandee AValeur) = 0;
    virtual QString GetIdentifiantBase() = 0;
    virtual void SetIdentifiantBase(const QString& AValeur) = 0;
    virtual TypeModeDeLogin GetModeLogin() = 0;
    virtual void SetModeLogin(TypeModeDeLogin AValeur) = 0;
    virtual TypeMethodeDeLogin GetMethodeLogin() = 0;
    virtual void SetMethodeLogin(TypeMethodeDeLogin AValeur) = 0;
    virtual TypeStatutConnexion GetStatutDemande() = 0;
    virtual void SetStatutDemande(TypeStatutConnexion AValeur) = 0;
    virtual TypeDemandeJeton GetDemandeJeton() = 0;
    virtual void SetDemandeJeton(TypeDemandeJeton AValeur) = 0;
    virtual TypeJetonLogin GetJetonRelogin() = 0;
    virtual void SetJetonRelogin(const TypeJetonLogin& AValeur) = 0;
};

struct IInfosLoginVelloria : virtual IInfosLogin
{
    VW_INTERFACE(IInfosLoginVelloria, "{9BF929FC-D9EC-48C1-8530-E370E162E9E9}")
    virtual TypeLoginChiffre GetLogin() = 0;
    virtual void SetLogin(const TypeLoginChiffre& AValeur) = 0;
    virtual TypeMotDePasseChiffre GetMotDePasse() = 0;
    virtual void SetMotDePasse(const TypeMotDePasseChiffre& AValeur) = 0;
    virtual TypeMotDePasseChiffre GetEmpreinteNumerique() = 0;
    // Stores the digest and empties the password: the two are never both in use.
    virtual void SetEmpreinteNumerique(const TypeMotDePasseChiffre& AValeur) = 0;
    virtual bool GetIndicateurReserve() = 0;
    virtual uint8_t GetGenreUtilisateur() = 0;
    virtual uint32_t GetIdentUtilisateur() = 0;
    virtual void SetUtilisateurAuthentifie(uint8_t AGenreUtilisateur, uint32_t AIdentUtilisateur) = 0;
};

class TInfosLogin : public TAvecInterfaces<TObjetInterfacable, IInfosLogin>
{
    VW_CLASS(TInfosLogin, TObjetInterfacable)
public:
    TInfosLogin(const QString& AGUIDService, TypeGenreBaseDemandee AGenreBaseDemandee, const QString& AIdentifiantBase,
                TypeModeDeLogin AModeLogin, TypeMethodeDeLogin AMethodeLogin, TypeStatutConnexion AStatutDemande,
                TypeDemandeJeton ADemandeJeton);

    QString GetGUIDService() override { return FGUIDService; }
    void SetGUIDService(const QString& AValeur) override { FGUIDService = AValeur; }
    TypeGenreBaseDemandee GetGenreBaseDemandee() override { return FGenreBaseDemandee; }
    void SetGenreBaseDemandee(TypeGenreBaseDemandee AValeur) override { FGenreBaseDemandee = AValeur; }
    QString GetIdentifiantBase() override { return FIdentifiantBase; }
    void SetIdentifiantBase(const QString& AValeur) override { FIdentifiantBase = AValeur; }
    TypeModeDeLogin GetModeLogin() override { return FModeLogin; }
    void SetModeLogin(TypeModeDeLogin AValeur) override { FModeLogin = AValeur; }
    TypeMethodeDeLogin GetMethodeLogin() override { return FMethodeLogin; }
    void SetMethodeLogin(TypeMethodeDeLogin AValeur) override { FMethodeLogin = AValeur; }
    TypeStatutConnexion GetStatutDemande() override { return FStatutDemande; }
    void SetStatutDemande(TypeStatutConnexion AValeur) override { FStatutDemande = AValeur; }
    TypeDemandeJeton GetDemandeJeton() override { return FDemandeJeton; }
    void SetDemandeJeton(TypeDemandeJeton AValeur) override { FDemandeJeton = AValeur; }
    TypeJetonLogin GetJetonRelogin() override { return FJetonRelogin; }
    void SetJetonRelogin(const TypeJetonLogin& AValeur) override { FJetonRelogin = AValeur; }

private:
    QString FGUIDService;
    TypeGenreBaseDemandee FGenreBaseDemandee;
    QString FIdentifiantBase;
    TypeModeDeLogin FModeLogin;
    TypeMethodeDeLogin FMethodeLogin;
    TypeStatutConnexion FStatutDemande;
    TypeDemandeJeton FDemandeJeton;
    TypeJetonLogin FJetonRelogin;
};

class TInfosLoginVelloria : public TAvecInterfaces<TInfosLogin, IInfosLoginVelloria>
{
    VW_CLASS(TInfosLoginVelloria, TInfosLogin)
public:
    // With a user-base manager and the standard method, the object follows the users table.
    TInfosLoginVelloria(const QString& AGUIDService, TypeGenreBaseDemandee AGenreBaseDemandee,
                        const QString& AIdentifiantBase, const TypeLoginChiffre& ALogin,
                        const TypeMotDePasseChiffre& AMotDePasse, TypeModeDeLogin AModeLogin,
                        TypeMethodeDeLogin AMethodeLogin, TypeStatutConnexion AStatutDemande,
                        TypeDemandeJeton ADemandeJeton, IGestionNetBaseUtilisateurs* AGestion);
    // A re-login's copy: every value of the source, its token included, and its own subscription.
    static RefPtr<TInfosLoginVelloria> CreateCopie(IInfosLoginVelloria* ASource, IGestionNetBaseUtilisateurs* AGestion);
    ~TInfosLoginVelloria() override;

    TypeLoginChiffre GetLogin() override { return FLogin.Dupliquer(); }
    void SetLogin(const TypeLoginChiffre& AValeur) override { FLogin = AValeur.Dupliquer(); }
    TypeMotDePasseChiffre GetMotDePasse() override { return FMotDePasse.Dupliquer(); }
    void SetMotDePasse(const TypeMotDePasseChiffre& AValeur) override { FMotDePasse = AValeur.Dupliquer(); }
    TypeMotDePasseChiffre GetEmpreinteNumerique() override { return FEmpreinte.Dupliquer(); }
    void SetEmpreinteNumerique(const TypeMotDePasseChiffre& AValeur) override;
    bool GetIndicateurReserve() override { return FIndicateurReserve; }
    uint8_t GetGenreUtilisateur() override { return FGenreUtilisateur; }
    uint32_t GetIdentUtilisateur() override { return FIdentUtilisateur; }
    void SetUtilisateurAuthentifie(uint8_t AGenreUtilisateur, uint32_t AIdentUtilisateur) override;

    // The users table's direct update: login and digest, the password left as it is.
    void MettreAJourDepuisUtilisateur(const TypeUtilisateur& AUtilisateur);

private:
    TypeLoginChiffre FLogin;
    TypeMotDePasseChiffre FMotDePasse;
    TypeMotDePasseChiffre FEmpreinte;
    bool FIndicateurReserve = false;
    uint8_t FGenreUtilisateur = 0;
    uint32_t FIdentUtilisateur = 0;
    std::unique_ptr<TGestionEvenementsBaseUtilisateurs> FAbonnement;
};

// Follows the users table of one base for one login information; belongs to the base.
class TAbonneModificationDeLogin : public TCustomAbonneEvenementsBaseUtilisateurs
{
    VW_CLASS(TAbonneModificationDeLogin, TCustomAbonneEvenementsBaseUtilisateurs)
public:
    TAbonneModificationDeLogin(TBaseXiUTI* ABaseXiUTI, TNetBaseUTI* ANetBaseUTI, TInfosLoginVelloria* AInfos)
        : inherited(ABaseXiUTI, ANetBaseUTI), FInfos(AInfos) {}
    // Also without a persisted base, whose end would otherwise switch the subscription off.
    bool BeforeDestruction() override;
    void Abonner(bool AActiver) override;

private:
    void SurOperation(const TypeOperationXi& AOperation);

    TInfosLoginVelloria* FInfos;   // not counted: the object owns the dispatcher that owns us
    bool FAbonne = false;
};

class TInstanciateurAbonneModificationDeLogin : public TCustomInstanciateurAbonneEvenementsBaseUtilisateurs
{
    VW_CLASS(TInstanciateurAbonneModificationDeLogin, TCustomInstanciateurAbonneEvenementsBaseUtilisateurs)
public:
    explicit TInstanciateurAbonneModificationDeLogin(TInfosLoginVelloria* AInfos) : FInfos(AInfos) {}

protected:
    // Replaces the base's former subscriber of this class: never two on one base.
    TObject* CreerAbonne(TBaseXiUTI* ABaseXiUTI, TNetBaseUTI* ANetBaseUTI) override;

private:
    TInfosLoginVelloria* FInfos;
};
