#pragma once
// The UDP port and multicast group by which the console looks for the controller and the servers
// of the local network, kept in the application's parameter file.
#include "application/identite/ListePersistanceParametresApplicatif.h"
#include "network/UtilitairesWinsock.h"

struct TypeParametresRechercheUDP
{
    uint16_t PortUDPServeur = 0;                 // 0: not set
    TypeAdresseWinsock AdresseGroupeMulticastV4{};
};

struct IParametresRechercheUDP : virtual IInterface
{
    VW_INTERFACE(IParametresRechercheUDP, "{EAD68932-789D-43BB-A37E-738A186B4675}")
    // Each saves when the value changes.
    virtual void SetPortUDPServeur(uint16_t APort) = 0;
    virtual void SetAdresseGroupeMulticastV4(const TypeAdresseWinsock& AAdresse) = 0;
    virtual TypeParametresRechercheUDP GetParametres() = 0;
    virtual TypeParametresRechercheUDP GetParametresParDefaut() = 0;
};

class TParametresRechercheUDP : public TAvecInterfaces<TObjetInterfacable, IParametresRechercheUDP>
{
    VW_CLASS(TParametresRechercheUDP, TObjetInterfacable)
public:
    static constexpr char NomNoeud[] = "PARAMETRESCONNEXIONSCLIENT";
    static constexpr uint16_t PortParDefaut = 21200;
    static constexpr char GroupeParDefaut[] = "239.192.0.48";
    static TypeParametresRechercheUDP ParametresParDefaut();

    // Loaded once constructed: whatever cannot be read gives the defaults, written back.
    TParametresRechercheUDP(IPersistanceParametresApplicatif* APersistance, const TypeParametresRechercheUDP& ADefauts);
    void AfterConstruction() override;

    void SetPortUDPServeur(uint16_t APort) override;
    void SetAdresseGroupeMulticastV4(const TypeAdresseWinsock& AAdresse) override;
    TypeParametresRechercheUDP GetParametres() override { return FParametres; }
    TypeParametresRechercheUDP GetParametresParDefaut() override { return FDefauts; }

private:
    void Charger();
    void Enregistrer();

    RefPtr<IPersistanceParametresApplicatif> FPersistance;
    TypeParametresRechercheUDP FParametres;
    TypeParametresRechercheUDP FDefauts;
};

// The search parameters over the application-level parameter file of the registered list; nil
// when there is no such file.
RefPtr<IParametresRechercheUDP> CreerParametresRechercheUDP();
