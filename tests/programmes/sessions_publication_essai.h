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
// ports. The page's changes go to the data-server service (below), as a controller's would.
#include "baseutilisateurs/ServeurDonnees.h"
#include "baseutilisateurs/ServicesBaseUtilisateurs.h"
#include "sessions/types/ServeurScripteEssai_testsupport.h"
#include "sessions/types/ServicesApplicatifs.h"

#include <functional>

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

VW_SERVICE_SCRIPTE(IServiceServeurDonnees)

// The data-server service over that record (option publication): each change is journalled
// first, so that a script's refusal leaves the record as it was; otherwise the record takes it and
// is written to FichierPublication ("Champ=valeur" lines) for the scenarios to read. The base's
// command flow of the change goes to the consoles' copies before the call answers
// (serveur_administre_essai.cpp), and a console that logs in later reads the changed record.
class TServiceServeurDonneesPublicationEssai : public TServiceScripte_IServiceServeurDonnees
{
    VW_CLASS(TServiceServeurDonneesPublicationEssai, TServiceScripte_IServiceServeurDonnees)
public:
    using inherited::inherited;

    void ModifierNomPublie(uint32_t ANumeroServeurDonnees, const QString& ANomPublie) override;
    void ModifierAdresseIpEcoute(uint32_t ANumeroServeurDonnees, const QString& AAdresseIp) override;
    void ModifierPortTcpEcoute(uint32_t ANumeroServeurDonnees, uint16_t APort) override;
    void ModifierAdressesIpLocales(uint32_t ANumeroServeurDonnees, const QList<QString>& AAdressesIp) override;
    void ModifierNomMachineLocale(uint32_t ANumeroServeurDonnees, const QString& ANomMachine) override;
    void ModifierAdressePublique(uint32_t ANumeroServeurDonnees, const QString& AAdresse) override;
    void ModifierPortTcpPublic(uint32_t ANumeroServeurDonnees, uint16_t APort) override;

    static inline TBaseXiUTI* Base = nullptr;
    static inline QString FichierPublication;
    // Told after each change (the base's stream taken again for the consoles that log in later).
    static inline std::function<void()> ApresModification;
    static void EcrireFichier();

private:
    void Modifier(uint32_t ANumero, const std::function<void(TypeServeurDonnees&)>& AChangement);
};
