#pragma once
// The service parameters of one instance of a server that runs several instances: the instance
// key and the label its descendants give the instance (the service names and command line that
// use them belong to the service manager).
#include "application/identite/InformationApplication.h"
#include "core/ObjetInterfacable.h"

class TParametresServicesNTMultiServeur : public TObjetInterfacable
{
    VW_CLASS(TParametresServicesNTMultiServeur, TObjetInterfacable)
public:
    TParametresServicesNTMultiServeur(IInformationApplication* AInformationApplication, const QString& ACleInstance)
        : inherited(true), FInformationApplication(AInformationApplication), FCleInstance(ACleInstance)
    {
    }

    // The text the display name shows for the instance.
    virtual QString LibelleInstance() = 0;

    const QString& CleInstance() const { return FCleInstance; }
    RefPtr<IInformationApplication> InformationApplication() const { return FInformationApplication; }

private:
    RefPtr<IInformationApplication> FInformationApplication;
    QString FCleInstance;
};
