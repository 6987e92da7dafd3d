#pragma once
// Putting a data server into service and stopping its service, as every screen that does it
// calls them: the refusal the server raises decides whether its message is shown, whether the
// call is made again with a changed context, and which page is shown afterwards. Also the check
// that the console reaches the controller before an edit of the user base.
#include "sessions/types/ExceptionsAdministration.h"
#include <functional>

// At most this many calls of one operation; each check of the context is cleared at most once,
// so a server that keeps raising the same recoverable refusal is not called again.
inline constexpr int32_t NombreMaxAppelsMiseEnService = 3;

// Calls AAppel with every check True until it succeeds or a refusal gives up. A refusal of the
// other family or any other exception shows its message and ends. AIDAffichage: the page shown
// after success on entry ("PARAMETRESCONNEXION" for the publication), the page to show on
// return. True when the server went into service.
bool ExecuterMiseEnService(const std::function<void(const TypeContexteActivation&)>& AAppel, QString& AIDAffichage);
// The same for stopping, every call with AMotif. True when the service stopped.
bool ExecuterArretMiseEnService(const std::function<void(const TypeContexteDesactivation&)>& AAppel,
                                TypeModeDeconnexionApplicatif AMotif = TypeModeDeconnexionApplicatif::MDA_ArretFonctionServeur);

// The boxes of these refusals: information with caption and a Close button, the box that closes
// itself after its delay, the Yes/No question. Registered at start-up.
void InstallerAffichageErreursMiseEnService();

// An edit of the user base needs the controller and the console is not connected to it.
class EControleurDeconnecte : public Exception
{
public:
    using Exception::Exception;
};

// Application functions of the controller and of the relay through which it may be reached.
inline constexpr int32_t FonctionApplicationControleur = 8;
inline constexpr int32_t FonctionApplicationRelaisControleur = 4;

// Whether the console knows an interlocutor of the controller, directly or through the relay.
bool ControleurActif();
// "Le controleur est désactivé", captioned "Modification impossible !".
void AfficherMessageControleurDesactive();
// ControleurActif, else the message and False: called before every edit of the user base.
bool VerifierControleurActif();
