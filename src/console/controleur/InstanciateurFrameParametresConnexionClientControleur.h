#pragma once
// The controller's page "Connexion au contrôleur": where the console's own controller client
// connects, its progress and its connect action.
#include "console/shell/InstanciateurFrameAS.h"

class TInstanciateurFrameParametresConnexionClientControleur : public TInstanciateurFrameAS
{
    VW_CLASS(TInstanciateurFrameParametresConnexionClientControleur, TInstanciateurFrameAS)
public:
    // The search accepts controllers (kind 5) of the console's product (4) whose first three
    // version numbers are the console's.
    static constexpr uint32_t CritereNombreNumeros = 3;
    static constexpr uint32_t CritereProduits = 16;
    static constexpr uint32_t CritereGenres = 32;

    using inherited::inherited;
    QWidget* CreerFrame(QWidget* AOwner) override;
};

// Registers the page for the controller entity; called once at start-up.
void DeclarerPageConnexionControleur();
