/*
 * Runs the start-up checks and registers the services the programs share: the interlocutors'
 * manager, the operations journal and the system's event journal. Initialiser checks first and
 * registers afterwards, so a failed check raises before any of the three is in the dictionary.
 * Finaliser removes them in reverse order, then lets the inherited services go. The ICU check
 * stands apart, for a program to call once the services are up.
 */
#include "application/ApplicationCommuneVelloria.h"
#include "application/JournalEvenementsWindows.h"
#include "application/parametres/AdminServeurJournalEvenement.h"
#include "communication/GestionnaireInterlocuteurs.h"
#include "core/ResourceString.h"

VW_RESOURCESTRING(SIcuNonChargee, "La bibliothèque ICU (International Components for Unicode) n'est pas chargée.");
VW_RESOURCESTRING(SInstallationIncorrecte, "Installation incorrecte.");

TApplicationCommuneVelloria::TApplicationCommuneVelloria(IInformationApplication* AInformation,
                                                         IContexteExecution* AContexteExecution,
                                                         bool AOrdreStrictSuppressions)
    : inherited(AInformation, AContexteExecution, AOrdreStrictSuppressions)
{
}

void TApplicationCommuneVelloria::Initialiser()
{
    inherited::Initialiser();
    // Fetched before anything is registered here; the operations journal is created from this
    // folder and the event journal from the application information.
    const RefPtr<IDossierSpecial> dossier = GetDossierSpecial();   // both raise when missing
    const RefPtr<IInformationApplication> information = GetInformationApplication();
    // the Windows version and the system's XML component are no concern here
    VerifierInstallation(information.Get());
    const RefPtr<IGestionnaireInterlocuteurs> interlocuteurs(NewObject<TGestionnaireInterlocuteurs>());
    AjouterExtension(IGestionnaireInterlocuteurs::IID, interlocuteurs.Get());
    // the operations journal in the data folder, then the system's event journal
    const RefPtr<IAdminJournalEvenement> operations = TAdminServeurJournalEvenement::Create(dossier.Get());
    AjouterExtension(IAdminJournalEvenement::IID, operations.Get());
    const RefPtr<IJournalEvenements> journal(NewObject<TJournalEvenementsWindows>(information.Get()));
    AjouterExtension(IJournalEvenements::IID, journal.Get());
}

void TApplicationCommuneVelloria::Finaliser()
{
    // Last registered, first removed; the inherited services, registered before these three, go
    // last.
    SupprimerExtension(IJournalEvenements::IID);
    SupprimerExtension(IAdminJournalEvenement::IID);
    SupprimerExtension(IGestionnaireInterlocuteurs::IID);
    inherited::Finaliser();
}

void TApplicationCommuneVelloria::VerifierInstallation(IInformationApplication* AInformation)
{
    if (AInformation->GetInstallationIncorrecte())
        throw Exception(LoadResString(SInstallationIncorrecte));
}

void TApplicationCommuneVelloria::VerifierIcu()
{
    // Initialiser does not call this, so a failure here comes with the three services already
    // registered.
    if (!GetGestionIcu()->EstChargee()) throw Exception(LoadResString(SIcuNonChargee));
}
