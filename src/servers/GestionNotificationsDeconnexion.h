#pragma once
// Routes a server's disconnection notices to a receiver: the receiver is subscribed to the
// notices of exactly the peers connected to the interlocutor whose attributes meet the mask, and
// to none once the manager is gone.
#include "communication/InterfacesInterlocuteur.h"
#include "servers/GestionDeconnexionApplicatif.h"

class TGestionNotificationsDeconnexion
{
public:
    TGestionNotificationsDeconnexion(IInterlocuteur* AInterlocuteur, INotifCSDeconnexion* ANotifCSDeconnexion,
                                     int32_t AFonctionServeur);
    ~TGestionNotificationsDeconnexion();
    TGestionNotificationsDeconnexion(const TGestionNotificationsDeconnexion&) = delete;
    TGestionNotificationsDeconnexion& operator=(const TGestionNotificationsDeconnexion&) = delete;

    class TAbonneInterlocuteur : public TAvecInterfaces<TObjetInterfacable, IAbonneInterlocuteur>
    {
        VW_CLASS(TAbonneInterlocuteur, TObjetInterfacable)
    public:
        TAbonneInterlocuteur(IInterlocuteur* AInterlocuteur, INotifCSDeconnexion* ANotif, int32_t AFonctionServeur);
        // Lets go of the peers, the receiver and the interlocutor, before its owner frees it.
        void Desinscrire();

        void SurConnexion(RefPtr<IInterlocuteur> AInterlocuteur) override;
        void SurDeconnexion(RefPtr<IInterlocuteur> AInterlocuteur) override;
        void SurVerificationContraintesApplicatives(const TGUID&) override {}
        void SurAjoutIdentifiantImage(const TGUID&) override {}
        void SurSuppressionIdentifiantImage(const TGUID&) override {}
        void SurTrace(const QString&) override {}
        void SurErreur(RefPtr<IInterlocuteur>, const QString&) override {}
        void SurEnvoiNotification(RefPtr<IInterlocuteur>, const TGUID&, int32_t, bool&) override {}

    private:
        RefPtr<IInterlocuteur> FInterlocuteur;
        RefPtr<INotifCSDeconnexion> FNotif;
        int32_t FFonctionServeur;
    };

private:
    std::unique_ptr<TAbonneInterlocuteur, FreeObjectDeleter> FAbonne;
};
