#include "application/ApplicationCommuneVelloria.h"
#include "application/JournalEvenementsWindows.h"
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
    GetDossierSpecial();   // both raise when missing
    const RefPtr<IInformationApplication> information = GetInformationApplication();
    // the Windows version and the system's XML component are no concern here
    VerifierInstallation(information.Get());
    // the event journal comes last of the services registered here
    const RefPtr<IJournalEvenements> journal(NewObject<TJournalEvenementsWindows>(information.Get()));
    AjouterExtension(IJournalEvenements::IID, journal.Get());
}

void TApplicationCommuneVelloria::Finaliser()
{
    SupprimerExtension(IJournalEvenements::IID);
    inherited::Finaliser();
}

void TApplicationCommuneVelloria::VerifierInstallation(IInformationApplication* AInformation)
{
    if (AInformation->GetInstallationIncorrecte())
        throw Exception(LoadResString(SInstallationIncorrecte));
}

void TApplicationCommuneVelloria::VerifierIcu()
{
    if (!GetGestionIcu()->EstChargee()) throw Exception(LoadResString(SIcuNonChargee));
}
