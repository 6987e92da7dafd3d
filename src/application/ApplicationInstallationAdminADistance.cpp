#include "application/ApplicationInstallationAdminADistance.h"
#include "application/ListeServeursAdministresADistance.h"
#include "application/parametres/PersistanceParametresApplicatif.h"

TApplicationInstallationAdminADistance::TApplicationInstallationAdminADistance(IInformationApplication* AInformationApplication)
    : inherited(AInformationApplication, nullptr)
{
}

int TApplicationInstallationAdminADistance::Lancer(IInformationApplication* AInformationApplication)
{
    std::unique_ptr<TApplicationInstallationAdminADistance, FreeObjectDeleter> mode(
        NewObject<TApplicationInstallationAdminADistance>(AInformationApplication));
    mode->Execute();
    return mode->CodeSortie();
}

void TApplicationInstallationAdminADistance::AvantBouclePrincipale()
{
    inherited::AvantBouclePrincipale();
    // an installer must know that the switch did not happen: the message is shown by the caller
    FCodeSortie = 1;
    const RefPtr<TPersistanceParametresApplicatif> fichier =
        TPersistanceParametresApplicatif::CreatePourApplication(GetDossierSpecial().Get(), nullptr);
    const RefPtr<IListeServeursAdministresADistance> liste(
        NewObject<TListeServeursAdministresADistance>(fichier.Get(), nullptr, QList<uint16_t>{}));
    liste->SetModeDistant(true);
    FCodeSortie = 0;
    Terminer();
}

void TApplicationInstallationAdminADistance::SurErreurInitialisation(const QString& AClasse, const QString& AMessage)
{
    FCodeSortie = 1;
    inherited::SurErreurInitialisation(AClasse, AMessage);
}
