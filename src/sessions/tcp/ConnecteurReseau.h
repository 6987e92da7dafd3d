#pragma once
// The connector of an interlocutor whose messages travel in framed TCP network orders: it binds
// a client/server object and an invoker factory, and refuses to send on a closed connection.
#include "communication/InterfacesInterlocuteur.h"
#include "sessions/tcp/VwClientServeur.h"

class TConnecteurReseau : public TAvecInterfaces<TObjetInterfacable, IConnecteurInterlocuteur, IConnecteurReseau>
{
    VW_CLASS(TConnecteurReseau, TObjetInterfacable)
public:
    TConnecteurReseau(ICommuniquantReseau* ACommuniquant, IFabriqueInvocateursInterlocuteurs* AFabrique)
        : inherited(true), FCommuniquant(ACommuniquant), FFabrique(AFabrique) {}

    bool EstActif() override { return FCommuniquant->EstActif(); }
    void SetActif(bool AActif) override { FCommuniquant->SetActif(AActif); }
    RefPtr<IFabriqueInvocateursInterlocuteurs> GetFabriqueInvocateurs() override { return FFabrique; }
    RefPtr<ICommuniquantReseau> GetCommuniquant() override { return FCommuniquant; }
    TGestionnaireInvocateursMultiples* GetGestionnaireEvenements() override { return FCommuniquant->GetGestionnaireEvenements(); }
    void EnvoyerMessageIntermediaire(int32_t AIdentConnexion, const TGUID& AIdSource, const TGUID& AIdCible, int32_t AIdEchange,
                                     int32_t AAutorisations, const QByteArray& ADonnees) override;
    void FermerAvecMessage(int32_t AIdentConnexion, TypeInformationsFermetureCanal AInformationsFermeture,
                           const QString& AMessage) override
    {
        FCommuniquant->FermerAvecMessage(AIdentConnexion, AInformationsFermeture, AMessage);
    }

private:
    RefPtr<ICommuniquantReseau> FCommuniquant;
    RefPtr<IFabriqueInvocateursInterlocuteurs> FFabrique;
};
