/*
 * Gives the base about box its two picture names and runs it modally. The base form asks for them
 * through IAProposDe during PreparerAvecServeur, before exec. The overload without server lines
 * passes an empty list, which leaves the server block hidden.
 */
#include "console/shell/FicheAProposDeMD.h"
#include <memory>

QString TFicheAProposDeMD::GetNomImageProgramme()
{
    return QStringLiteral("APropos_MD");
}

QString TFicheAProposDeMD::GetNomImageIdentification(IInformationApplication* AInformation)
{
    using G = TypeGenreApplicationVelloria;
    // An administration program shares the picture of the program it administers, so a new pair
    // needs both labels on one return.
    switch (AInformation->GetGenre()) {
    case G::GAV_Monoposte: return QStringLiteral("IdentificationApplicationMonoposteMD");
    case G::GAV_Client: return QStringLiteral("IdentificationApplicationClientMD");
    case G::GAV_ServeurDonnees:
    case G::GAV_AdminServeurDonnees: return QStringLiteral("IdentificationApplicationServeurMD");
    case G::GAV_ServeurHttp:
    case G::GAV_AdminServeurHttp: return QStringLiteral("IdentificationApplicationServeurHttpMD");
    case G::GAV_Controleur:
    case G::GAV_AdminControleur: return QStringLiteral("IdentificationApplicationControleurMD");
    case G::GAV_ServiceWeb:
    case G::GAV_AdminServiceWeb: return QStringLiteral("IdentificationApplicationServiceWebMD");
    case G::GAV_AdminClientEchangeData:
    case G::GAV_ClientEchangeData: return QStringLiteral("IdentificationApplicationClientEchangeDataMD");
    // An empty name makes the base form hide the identification icon.
    default: return {};
    }
}

void AfficherAProposMD(IInformationApplication* AInformation)
{
    AfficherAProposMD(AInformation, {});
}

void AfficherAProposMD(IInformationApplication* AInformation, const TypeLignesAProposServeur& AServeur)
{
    // Has no owner, so the pointer frees the form once exec returns.
    std::unique_ptr<TFicheAProposDeMD> fiche(CreerFiche<TFicheAProposDeMD>(nullptr));
    fiche->PreparerAvecServeur(AInformation, AServeur);
    fiche->exec();
}
