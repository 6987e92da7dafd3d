#pragma once
// The questions a data server asks the console about its own connection to the controller (it
// now runs on another machine, or cannot listen on its former address), sent when the script
// says, for instance at the n-th read of the connection's state:
//   notification IServiceASConnexionServeurLicences.GetInfosEtatConnexion 1
//       INotificationCSConfirmationConnexionPosteDifferent.SurDemandeConfirmationPosteOuAdressesIP
//       AChangementAdressesIP=True AListeAnciennesAdressesIP=10.0.0.1 AListeNouvellesAdressesIP=10.0.0.2
// The connection's service itself (state, parameters, connect and disconnect) is
// TServiceConnexionControleurEssai of the main file.
#include "sessions/types/ServeurScripteEssai_testsupport.h"
#include "sessions/types/ServicesApplicatifs.h"

VW_NOTIFICATION_SCRIPTEE(INotificationCSConfirmationConnexionPosteDifferent)

inline void DeclarerNotificationsConnexionControleur(IInterlocuteur* AServeur)
{
    VW_DECLARER_NOTIFICATION_SCRIPTEE(AServeur, INotificationCSConfirmationConnexionPosteDifferent);
}
