/*
 * Makes 35 remote interfaces known by GUID in one call: the thirty declared in its header, plus
 * five that arrive through other includes, such as ICallbackEMail and IServiceSecuriteServeurTCP.
 */
#include "sessions/types/ServicesApplicatifs.h"
#include "sessions/types/IPPosteConnecte.h"

namespace {

// The fold over the comma operator evaluates the declarations from left to right. The void cast
// drops each result and also rules out an overloaded comma.
template <typename... I>
void Declarer()
{
    // each declaration registers itself by its GUID once its unit is in the program
    (void(DeclarationDe<I>()), ...);
}

} // namespace

void DeclarerServicesApplicatifs()
{
    // Leaving an interface out still compiles, so nothing warns about it: add the name here
    // whenever the header gains a declaration.
    Declarer<IServiceASAuthentification, IServiceASAuthentificationAsync, INotifInfosClients,
             INotifieurCSAdministrationApplicatifServeur, INotifieurASEvenementBase,
             IServiceAdministrationApplicatifServeur, ICallbackRaisonDeconnexion,
             IServiceLoginClientsServeursSecondaires, IServiceSignalementCallbackRaisonDeconnexion,
             IServiceModeleServeurDonnees, IServiceServeurSecondaire, IServiceSignalementNetBaseDistante,
             INotificationCSConfirmationConnexionPosteDifferent, IServiceASPublicationServeurMD,
             IServiceRecupBaseUtilisateurs, INotifieurCSBesoinSynchroUTIBaseProduit, INotifieurCSGestionJetonsUTI,
             INotifieurCSModificationDonneesRAMUTI, INotifieurCSChangementEtatServeursUTI,
             IServiceASArchivageEtSauvegarde, IServiceASAdministrationDistance, IServiceConfigurationSMTPServeur,
             IServiceProfilsMessagerie, IServiceEnvoiMailServeur, IServiceInfosServeur, IServiceSecuriteServeurTCP,
             ICallbackFinFabricationFlux, ICallbackEMail, IServiceASConfigMaj, IServiceASFichierBase,
             IServiceASGestionHebergement, IServiceASRapportImport, IServiceFournisseurJournalEvenements,
             IServiceNotifSystemeFichierADistance, IServiceASConnexionServeurLicences>();
}
