/*
 * Connects a server's dynamic options to the options editor: the object implementing
 * IEditeurOptionsDynamiques forwards its call unchanged to EditerOptionsServeur, and one function
 * attaches a new such object to the application under the interface's identifier.
 */
#include "diagnostics/EditeurOptionsDynamiques.h"

#include "diagnostics/FicheParametrageVelloria.h"
#include "application/ApplicationVelloria.h"

TEditeurOptionsDynamiquesVelloria::TEditeurOptionsDynamiquesVelloria()
    : TAvecInterfaces<TObjetInterfacable, IEditeurOptionsDynamiques>(true)
{
}

bool TEditeurOptionsDynamiquesVelloria::EditerOptionsDynamiques(const QList<TOptionsWrapper*>& AWrappers,
                                                                const QString& ATitre, QStringList& AOptionsASauvegarder,
                                                                QStringList& AFichiersOptionsASupprimer)
{
    return EditerOptionsServeur(AWrappers, ATitre, AOptionsASauvegarder, AFichiersOptionsASupprimer);
}

void EnregistrerEditeurOptionsDynamiques(TApplicationVelloria* AApplication)
{
    // The cast passes the address of the interface part, matching the identifier given beside it.
    AApplication->AjouterExtension(IEditeurOptionsDynamiques::IID,
                                   static_cast<IEditeurOptionsDynamiques*>(NewObject<TEditeurOptionsDynamiquesVelloria>()));
}
