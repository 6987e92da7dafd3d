#pragma once
// Where the console's client finds the controller: its address and TCP port, the identifiers of
// the servers concerned and an account, kept in a parameter file as the section
// "PARAMETRESSERVICENT" and saved after each change. The account is stored scrambled, never in
// clear; since every copy of the program can unscramble it, the file goes through a storage that
// keeps it readable by its owner only (TStockageDisqueProtege).
#include "application/identite/ListePersistanceParametresApplicatif.h"
#include "application/parametres/StockageFichiers.h"
#include "security/TypeLoginChiffre.h"

// The provider of the label; no implementation in this system.
struct IFournisseurLibelleParametresConnexion : virtual IInterface
{
    VW_INTERFACE(IFournisseurLibelleParametresConnexion, "{3F0B8C52-6A1D-4E97-B2C4-8D5E7F1A9C63}")
    virtual QString GetLibelle() = 0;
};

struct IParametresConnexionServiceNTClient : virtual IInterface
{
    VW_INTERFACE(IParametresConnexionServiceNTClient, "{64F55B2A-88BB-4672-A5B4-29E7EBE6E107}")
    // The account, the login method, the label and both identifiers go; the address and port stay.
    virtual void Reinitialiser() = 0;
    virtual bool EstSansIdentifiants() = 0;
    virtual bool EstComplet() = 0;
    virtual QString GetLibelleFournisseur() = 0;
    virtual QString GetAdresseIPServeur() = 0;
    virtual void SetAdresseIPServeur(const QString& AAdresse) = 0;
    virtual uint16_t GetPortTCPServeur() = 0;
    virtual void SetPortTCPServeur(uint16_t APort) = 0;
    virtual TypeLoginChiffre GetLogin() = 0;
    virtual void SetLogin(const TypeLoginChiffre& ALogin) = 0;
    virtual TypeMotDePasseChiffre GetMotDePasse() = 0;
    virtual void SetMotDePasse(const TypeMotDePasseChiffre& AMotDePasse) = 0;
    virtual uint8_t GetMethodeLogin() = 0;
    virtual void SetMethodeLogin(uint8_t AMethode) = 0;
    // The section with this object's servers, address and port and the given account, written
    // into another file, which is saved.
    virtual void EcrireDans(IPersistanceParametresApplicatif* APersistance, const TypeLoginChiffre& ALogin,
                            const TypeMotDePasseChiffre& AMotDePasse, uint8_t AMethodeLogin) = 0;
};

class TParametresConnexionServiceNTClient
    : public TAvecInterfaces<TObjetInterfacable, IParametresConnexionServiceNTClient>
{
    VW_CLASS(TParametresConnexionServiceNTClient, TObjetInterfacable)
public:
    static constexpr char NomSection[] = "PARAMETRESSERVICENT";

    // Reads the section; a file without it leaves zeros and empty values.
    TParametresConnexionServiceNTClient(IPersistanceParametresApplicatif* APersistance,
                                        IFournisseurLibelleParametresConnexion* AFournisseurLibelle = nullptr);

    void Reinitialiser() override;
    bool EstSansIdentifiants() override;
    bool EstComplet() override;
    QString GetLibelleFournisseur() override;
    QString GetAdresseIPServeur() override { return FAdresse; }
    void SetAdresseIPServeur(const QString& AAdresse) override;
    uint16_t GetPortTCPServeur() override { return FPort; }
    void SetPortTCPServeur(uint16_t APort) override;
    TypeLoginChiffre GetLogin() override { return FLogin; }
    void SetLogin(const TypeLoginChiffre& ALogin) override;
    TypeMotDePasseChiffre GetMotDePasse() override { return FMotDePasse; }
    void SetMotDePasse(const TypeMotDePasseChiffre& AMotDePasse) override;
    uint8_t GetMethodeLogin() override { return FMethodeLogin; }
    void SetMethodeLogin(uint8_t AMethode) override;
    void EcrireDans(IPersistanceParametresApplicatif* APersistance, const TypeLoginChiffre& ALogin,
                    const TypeMotDePasseChiffre& AMotDePasse, uint8_t AMethodeLogin) override;

    int32_t GetIdentServeurDonnees() const { return FIdentServeurDonnees; }
    int32_t GetIdentServeurSecondaire() const { return FIdentServeurSecondaire; }

private:
    void Lire();
    void Enregistrer();

    RefPtr<IPersistanceParametresApplicatif> FPersistance;
    QString FLibelle;
    bool FLibelleLu = false;
    int32_t FIdentServeurDonnees = 0;
    int32_t FIdentServeurSecondaire = 0;
    QString FAdresse;
    uint16_t FPort = 0;
    TypeLoginChiffre FLogin;
    TypeMotDePasseChiffre FMotDePasse;
    uint8_t FMethodeLogin = 0;
    RefPtr<IFournisseurLibelleParametresConnexion> FFournisseurLibelle;
};

// The disk, except that each file is created and replaced readable and writable by its owner
// only: for parameter files that hold a scrambled account.
class TStockageDisqueProtege : public TStockageDisque
{
    VW_CLASS(TStockageDisqueProtege, TStockageDisque)
public:
    bool Ecrire(const QString& AFichier, const QByteArray& AOctets) override;
};
