#pragma once
// The console's one list of the servers it administers, made at start-up and registered in the
// extensions dictionary. Here it takes the direct remote target of the command line
// ("-AdminDistance -AdresseServeur <hôte> -PortServeur <port>"); the list of local servers and
// the remote-administration list come with the console's shell.
#include "network/AdressesIp.h"
#include "servers/GestionServeurAdministreSignale.h"
#include <QMap>

struct TypeInfosAdministrationADistance
{
    bool Active_MonoServeur = false;
    QString AdresseServeur;
    uint16_t PortServeur = 0;
};

// Read from the command line: active only with the three switches. A port that is not a number of
// 1 to 65535, or one of APortsInterdits, raises EConvertError with the port entry's message.
TypeInfosAdministrationADistance LireAdministrationADistance(const std::vector<uint16_t>& APortsInterdits = PortsInterditsConsole);

struct IGestionServeursAdministres : virtual IInterface
{
    VW_INTERFACE(IGestionServeursAdministres, "{7E3A1C58-2B9D-4F06-A8E4-6D0F5B92C1A3}")
    virtual QList<TGestionServeurAdministreSignale*> GetServeurs() = 0;
    virtual bool ContientServeur(const QString& AIdentifiant) = 0;
    virtual TGestionServeurAdministreSignale* GetServeur(const QString& AIdentifiant) = 0;
    // ESA_EteintSansService for an unknown identifier.
    virtual TypeEtatServeurAdministre GetEtatServeur(const QString& AIdentifiant) = 0;
};

// Makes the model of one server from its end point.
using TInstanciateurGestionServeurAdministre =
    std::function<TGestionServeurAdministreSignale*(IInstanciateurPointDAttache* AInstanciateur)>;

class TGestionServeursAdministres : public TAvecInterfaces<TObjetInterfacable, IGestionServeursAdministres>
{
    VW_CLASS(TGestionServeursAdministres, TObjetInterfacable)
public:
    TGestionServeursAdministres(TInstanciateurGestionServeurAdministre AInstanciateur,
                                const TypeInfosAdministrationADistance& ACibleDirecte);
    ~TGestionServeursAdministres() override;

    QList<TGestionServeurAdministreSignale*> GetServeurs() override { return FServeurs.values(); }
    bool ContientServeur(const QString& AIdentifiant) override { return FServeurs.contains(AIdentifiant); }
    TGestionServeurAdministreSignale* GetServeur(const QString& AIdentifiant) override { return FServeurs.value(AIdentifiant); }
    TypeEtatServeurAdministre GetEtatServeur(const QString& AIdentifiant) override;

    // Brings in the first servers; false when the direct target cannot be resolved.
    bool InitialiserServeurs();
    // Frees every server model.
    void LibererServeurs();
    // A remote server by host and port; the error text of a failed resolution (the model is
    // still registered, it stays unreachable).
    bool AjouterServeurADistance(const QString& AHote, uint16_t APort, const QString& AIdentifiant, QString& AErreur);

private:
    TInstanciateurGestionServeurAdministre FInstanciateur;
    TypeInfosAdministrationADistance FCibleDirecte;
    QMap<QString, TGestionServeurAdministreSignale*> FServeurs;   // owned
};

// The console's data-server model until its screens come: no pages, unlocked by nothing.
class TGestionServeurAdministreConsole : public TGestionServeurAdministreSignale
{
    VW_CLASS(TGestionServeurAdministreConsole, TGestionServeurAdministreSignale)
public:
    using inherited::inherited;
    TCollectionAffichage* CreerCollectionAffichage() override;
    bool Deverrouiller() override { return !Verrouille; }
};

// Start-up of the console: the registry over the command line's target, registered in the
// extensions dictionary; its first connection attempts are made at once. Nil after Arreter.
void DemarrerServeursAdministres(IInformationApplication* AInformationConsole);
void ArreterServeursAdministres();
