/*
 * Sets the enabled flag of a container's descendants from the top down, leaving the container's
 * own flag alone. Ignored controls and those that pass their state on themselves end the walk on
 * their branch.
 */
#include "CommunProduits/Affichage/controles/TransmetteurActivation.h"

#include "CommunProduits/Affichage/controles/ComposantInterfacable.h"

#include <QWidget>

void TVWTransmetteurActivation::MAJActivationDesDescandants(bool AActivation)
{
    TransmettreActivation(FParent, AActivation);
    // Fired after the walk, so the handler finds the descendants already enabled.
    if (AActivation && FSurActivation)
        FSurActivation(FParent);
}

void TVWTransmetteurActivation::TransmettreActivation(QWidget* AControl, bool AActivation,
                                                      const QList<QWidget*>& AControlsAIgnorer)
{
    for (QWidget* enfant : ControlesEnfants(AControl)) {
        const bool ignore = AControlsAIgnorer.contains(enfant);
        if (!ignore)
            enfant->setEnabled(AActivation);
        if (!ignore && !InterfaceDe<ITransmetteurActivable>(enfant))
            TransmettreActivation(enfant, AActivation, AControlsAIgnorer);
    }
}
