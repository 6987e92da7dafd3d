#pragma once
// What the Configuration menu and the Windows-configuration mode take from the layers above
// them: the HTTP client sessions with their configuration window, the Windows-configuration
// request's reader and window, the e-mail profiles window and the update-service client. They
// are declared once, here; those layers implement them and install their pieces at start-up.
#include "application/ApplicationGraphique.h"
#include "application/GestionRapportErreur.h"
#include "application/identite/InformationApplication.h"
#include "application/parametres/PersistanceParametresApplicatif.h"
#include "application/update/ClientSvcMaj.h"
#include "core/execution/Attente.h"
#include "core/system/DossiersDuSysteme.h"
#include "network/ParametresInternet.h"
#include "sessions/types/ServicesApplicatifs.h"

#include <QString>
#include <functional>
#include <memory>

class QWidget;

// The HTTP client sessions of a program with windows.
struct ISessionsClientsHttpAppGraphique : virtual ISessionsClientsHttp
{
    VW_INTERFACE(ISessionsClientsHttpAppGraphique, "{112C7F90-F6DB-4A5B-B7B4-E38926F86DEF}")
    // Shows "Configuration HTTP" modally; returns once it has closed.
    virtual void AfficherConfiguration(QWidget* AOwner, IAttente* AAttente, int32_t AOption) = 0;
};

// The e-mail sending settings a server's profiles are edited with.
struct IParametresMessagerie : virtual IInterface
{
    VW_INTERFACE(IParametresMessagerie, "{3B1FC785-B143-4973-8E0F-0A20896622F9}")
    // The workstation's sender accounts and SMTP configuration (new profiles take its account).
    virtual TypeParametresSmtp GetParametresSmtp() = 0;
};

// The update-service client (IClientSvcMaj) is the update library's.

// The window "Gestion des profils de messagerie" on a server's profiles service: shown modally,
// the changed profiles stored when it is validated.
using TAfficheurProfilsMessagerie = std::function<void(IParametresMessagerie* AParametres, ISessionsClientsHttp* ASessions,
                                                       IAttente* AAttente, IServiceProfilsMessagerie* AService)>;
void DefinirAfficheurProfilsMessagerie(TAfficheurProfilsMessagerie AAfficheur);
// Raises when the e-mail layer installed no window.
void AfficherProfilsMessagerie(IParametresMessagerie* AParametres, ISessionsClientsHttp* ASessions, IAttente* AAttente,
                               IServiceProfilsMessagerie* AService);

// The Windows-configuration window, main form of that mode.
class IFicheConfigAdminWindows
{
public:
    virtual ~IFicheConfigAdminWindows() = default;
    virtual QWidget* Fenetre() = 0;
    // Takes the request's title as caption and prepares its page; false when there is nothing
    // to show. Closing the window terminates the application.
    virtual bool Preparer(const TypeParamConfigAdminWindows& AParam, ISessionsClientsHttp* ASessions, IAttente* AAttente) = 0;
};

// What the layers above give the Windows-configuration mode.
struct TPiecesConfigAdminWindows
{
    // The request's reader: accepts only what its allow-list permits, raises "Paramètre
    // incorrect" otherwise. Without a reader every request text is refused.
    std::function<TypeParamConfigAdminWindows(const QString& ATexte)> LireRequete;
    std::function<RefPtr<ISessionsClientsHttp>(IInformationApplication* AInformation, IDossierSpecial* ADossiers,
                                               bool APosteInterne)>
        CreerSessionsClientsHttp;
    // The graphical low-level client wrapped in the client with message boxes.
    std::function<RefPtr<IClientSvcMaj>(IInformationApplication* AInformation, IAttente* AAttente,
                                        TPersistanceParametresApplicatif* AParametres, ISessionsClientsHttp* ASessions,
                                        const QString& AVersion)>
        CreerClientSvcMaj;
    std::function<std::unique_ptr<IFicheConfigAdminWindows>()> CreerFiche;
    // Whether the workstation is one of the maker's own (the sessions' internal use).
    bool PosteInterne = false;
};
