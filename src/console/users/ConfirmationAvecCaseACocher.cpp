/*
 * Shows a message that may carry one check box and returns its modal result. Without the box it
 * goes straight to MessageSimple; with it, a TConfirmation panel is built and run inside the
 * message. The box's state travels through slot 1 of the panel-message state, written before the
 * run and read back after the panel has been deleted.
 */
#include "console/users/ConfirmationAvecCaseACocher.h"

#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "application/FichePrincipale.h"
#include "console/users/PanelOKTMessage.h"

#include <QPointer>

int32_t ConfirmationAvecCaseACocher(bool AModal, const QString& ATexte, const QString& ALibelleCase, bool AAvecCase,
                                    bool AAvecEtat, bool& AEtat, const QString& ATitre, bool AInformation,
                                    bool ATransmettreToujours)
{
    // 1
    const uint8_t genre = AInformation ? GenreMessageInformationTitree : GenreMessageConfirmation;
    const TMsgDlgButtons boutons = AInformation ? TMsgDlgButtons{TMsgDlgBtn::mbCancel}
                                                : TMsgDlgButtons{TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo};
    // 2: a message that is not modal returns at once, the box staying on screen
    if (!AAvecCase) {
        const bool modal = AAvecEtat || AModal;
        return MessageSimple(true, ATexte, ATitre, genre, boutons, nullptr, false, modal, 0, 0);
    }
    // 3.1, 3.2
    QPointer<TConfirmation> panneau(NewObject<TConfirmation>(FichePrincipale()));
    const bool depart = AAvecEtat && AEtat;
    TypeListeTexteEventCheckedPourCheckBox choix;
    choix[0] = {ALibelleCase, EvenementClicCasePanelMessage(), depart};
    // Must come before the run: the final state is read from this slot, not from the panel.
    SetEtatCasePanelMessage(1, depart);
    int32_t reponse = mrNone;
    try {
        // 3.3
        panneau->CreerPanelOKTMessageAvecCheckBox(ATitre, ATexte, false, 418, 50, 418, false, false, 1, choix);
        // 3.4
        reponse = MessageSimple(true, QString(), QString(), genre, boutons, panneau.data(), false, true, 0, 0);
    } catch (...) {
        // If the panel has already been destroyed, the QPointer holds null and this delete does
        // nothing.
        delete panneau.data();
        throw;
    }
    // 3.5
    delete panneau.data();
    // 3.6
    if ((AAvecEtat && (reponse == mrYes || (AInformation && reponse == mrOk))) || ATransmettreToujours)
        AEtat = GetEtatCasePanelMessage(1);
    return reponse;
}
