#include "diagnostics/EditeurOptionsDynamiques.h"

#include "diagnostics/FicheParametrageVelloria.h"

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
