/*
 * Adds the console's own services to the common application object: the deferred-processing queue,
 * the UDP search parameters when there are any, and the opener of addresses. Initialiser registers
 * them on top of the inherited services and Finaliser takes them out before the inherited ones go.
 * Around the main loop, the two hooks start and stop what the upper layers have plugged in.
 */
#include "application/ApplicationAdminServeur.h"
#include "application/ParametresRechercheUDP.h"
#include "application/TraitementDiffere.h"
#include "network/UrlDecomposee.h"
#include <QDesktopServices>

TApplicationAdminServeur::TApplicationAdminServeur(IInformationApplication* AInformation,
                                                   IContexteExecution* AContexteExecution)
    : inherited(AInformation, AContexteExecution, false)
{
}

void TApplicationAdminServeur::Initialiser()
{
    inherited::Initialiser();
    const RefPtr<IGestionTraitementDiffere> traitements(NewObject<TGestionTraitementDiffere>());
    AjouterExtension(IGestionTraitementDiffere::IID, traitements.Get());
    // the search of the controller and the servers reads its port and group from the parameter file
    if (const RefPtr<IParametresRechercheUDP> udp = CreerParametresRechercheUDP())
        AjouterExtension(IParametresRechercheUDP::IID, udp.Get());
    // web and mail addresses go to the desktop's handlers
    DefinirOuvreurUrl([](const QUrl& AUrl) { return QDesktopServices::openUrl(AUrl); });
}

void TApplicationAdminServeur::Finaliser()
{
    DefinirOuvreurUrl({});
    // Initialiser registers these parameters only when CreerParametresRechercheUDP returns an
    // object, so their presence is checked before the removal.
    if (TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Connait(IParametresRechercheUDP::IID))
        SupprimerExtension(IParametresRechercheUDP::IID);
    SupprimerExtension(IGestionTraitementDiffere::IID);
    inherited::Finaliser();
}

void TApplicationAdminServeur::AvantBouclePrincipale()
{
    inherited::AvantBouclePrincipale();
    if (DemarrageConsole) DemarrageConsole();
}

void TApplicationAdminServeur::ApresBouclePrincipale()
{
    // The console stops before the queue is emptied, so a job that ArretConsole queues is released
    // with the others.
    if (ArretConsole) ArretConsole();
    RefPtr<IGestionTraitementDiffere> traitements;
    if (TryGetGestionTraitementDiffere(traitements)) traitements->Vider();
    inherited::ApresBouclePrincipale();
}
