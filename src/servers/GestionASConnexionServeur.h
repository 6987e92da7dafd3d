#pragma once
// A data server's own connection to the controller, as the console sees and drives it: the state
// the server reports (read at each refresh of the entity) and the connect or disconnect command.
// The entity's planning state reads its five flags.
#include "core/ObjetInterfacable.h"
#include "application/ServiceVelloriaActualisation.h"
#include "sessions/types/ServicesApplicatifs.h"

class TGestionServeurAdministre;

struct IGestionConnexionServeur : virtual IInterface
{
    VW_INTERFACE(IGestionConnexionServeur, "{6B927A2F-FD1C-46A9-906A-621795739739}")
    // 0 not connected, 1 connecting or searching, 2 connected.
    virtual uint8_t GetEtatConnexion() = 0;
    virtual uint16_t GetPortTCP() = 0;
    virtual void SetPortTCP(uint16_t APort) = 0;
    virtual QString GetAdresseIP() = 0;
    virtual void SetAdresseIP(const QString& AAdresse) = 0;
    virtual void InitialiserParametres() = 0;
    virtual void ConnecterOuDeconnecter() = 0;
};

struct IGestionConnexionControleur : virtual IGestionConnexionServeur
{
    VW_INTERFACE(IGestionConnexionControleur, "{5AF23EB3-7F78-48F6-8E22-7310911A694D}")
    virtual bool EstActif() = 0;
};

class TGestionASConnexionServeur
    : public TAvecInterfaces<TObjetInterfacable, IGestionConnexionServeur, IGestionConnexionControleur, IActualisable>
{
    VW_CLASS(TGestionASConnexionServeur, TObjetInterfacable)
public:
    // Registers itself in the entity's dictionary (owned, refreshed with the periodic list).
    explicit TGestionASConnexionServeur(TGestionServeurAdministre* AEntite);

    // False when the server does not offer it.
    virtual bool GetService(RefPtr<IServiceASConnexionServeurLicences>& AService) = 0;
    // Reads the state and the parameters; keeps the last ones without the service.
    void Actualiser() override;

    uint8_t GetEtatConnexion() override;
    uint16_t GetPortTCP() override { return FParametres.PortTcp; }
    void SetPortTCP(uint16_t APort) override;
    QString GetAdresseIP() override { return FParametres.AdresseIp; }
    void SetAdresseIP(const QString& AAdresse) override;
    void InitialiserParametres() override;
    void ConnecterOuDeconnecter() override;
    bool EstActif() override { return FInfosEtat.Actif; }

    // The identification dialog, then the connection with the typed credentials.
    void SeConnecterAvecLogin(const TypeConfirmationSurConnexion& AConfirmations);
    void SeDeconnecterServeur();

    const TypeInfosEtatInformationsConnexion& InfosEtat() const { return FInfosEtat; }
    // What the tests and the first read set.
    void SetInfosEtat(const TypeInfosEtatInformationsConnexion& A) { FInfosEtat = A; }

protected:
    // The entity is refreshed for 4 s, every 400 ms, after each command.
    void ActualiserApresCommande();
    TGestionServeurAdministre* FEntite;   // not owned: it owns this object
    TypeInfosEtatInformationsConnexion FInfosEtat;
    TypeParametresConnexion FParametres;
};

// The data-server entity's variant: the service through its extended interface.
class TGestionASConnexionServeurLicences : public TGestionASConnexionServeur
{
    VW_CLASS(TGestionASConnexionServeurLicences, TGestionASConnexionServeur)
public:
    explicit TGestionASConnexionServeurLicences(TGestionServeurAdministre* AEntite);
    bool GetService(RefPtr<IServiceASConnexionServeurLicences>& AService) override;
};
