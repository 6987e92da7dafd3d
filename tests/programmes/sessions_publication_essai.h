#pragma once
// The test data server's sessions and publication settings.
//
// Its sessions (option sessions): seven sessions of a planning (rich clients, one waiting for its
// grant, a relay with two clients behind it, a web service), answered in a new order at each
// question as a server's own list changes; a disconnection removes the session (the journal has
// the call). Without the option the service is only scripted.
//
// Its publication settings (option publication): its user base holds the record of its own data
// server (the identifier its publication state announces) with a published name, addresses and
// ports. The changes go to the controller's data-server service, which this server does not offer.
#include "sessions/types/ServeurScripteEssai_testsupport.h"
#include "sessions/types/ServicesApplicatifs.h"

class TBaseXiUTI;

VW_SERVICE_SCRIPTE(IServiceInfosServeur)

class TServiceInfosServeurEssai : public TServiceScripte_IServiceInfosServeur
{
    VW_CLASS(TServiceInfosServeurEssai, TServiceScripte_IServiceInfosServeur)
public:
    using inherited::inherited;

    void GetInfosClientsConnectes(TypeFiltresAffSession AFiltres, TSortie<bool> AServeurModeExclusif,
                                  TSortie<TAffUtilisateurConnecteDynArray> ATableau) override;
    void DeconnecterClientConnecte(const TypeIdSession& AIdSession, TypeModeDeconnexionApplicatif AMode) override;

    // "sessions" or "publication": true when it is one of them.
    static bool LireOption(const QString& AOption);
    static inline bool AvecSessions = false;
    // With its sessions, its interlocutor is also the one a console asks its sessions of (attribute 2).
    static int32_t AttributsInterlocuteur() { return AvecSessions ? 2 : 0; }
    static inline bool AvecPublication = false;
};

// The record of the server's own data server in its user base, with option publication.
void PreparerPublicationEssai(TBaseXiUTI* ABase, uint32_t AIdentServeurDonnees);
