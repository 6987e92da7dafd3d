#pragma once
// The service parameters of a data server: the label of the instance is the data server's
// system name in the user base, else the label given, else its GUID.
#include "application/ParametresServicesNTMultiServeur.h"
#include "baseutilisateurs/GestionBaseUtilisateurs.h"

class TParametresServicesNTMultiServeurBU : public TParametresServicesNTMultiServeur
{
    VW_CLASS(TParametresServicesNTMultiServeurBU, TParametresServicesNTMultiServeur)
public:
    // AGestionBase may be nil, ALibelle empty.
    TParametresServicesNTMultiServeurBU(IGestionBaseUtilisateurs* AGestionBase, const QString& ALibelle,
                                        IInformationApplication* AInformationApplication, const QString& ACleInstance)
        : inherited(AInformationApplication, ACleInstance), FGestionBase(AGestionBase), FLibelle(ALibelle)
    {
    }

protected:
    RefPtr<IGestionBaseUtilisateurs> FGestionBase;
    QString FLibelle;
};

class TParametresServicesNTServeurDonnees : public TParametresServicesNTMultiServeurBU
{
    VW_CLASS(TParametresServicesNTServeurDonnees, TParametresServicesNTMultiServeurBU)
public:
    TParametresServicesNTServeurDonnees(IGestionBaseUtilisateurs* AGestionBase, const QString& ALibelle,
                                        IInformationApplication* AInformationApplication, const QString& AGUIDServeurDonnees)
        : inherited(AGestionBase, ALibelle, AInformationApplication, AGUIDServeurDonnees)
    {
    }
    QString LibelleInstance() override;
};
