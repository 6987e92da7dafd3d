/*
 * Builds the frame of the controller's connection page and ties its maker to the page's key.
 * Registration stores a factory only: the instanciator is made for the entity it is given, and the
 * frame waits for CreerFrame, which takes the connection and its action from that entity.
 */
#include "console/controleur/InstanciateurFrameParametresConnexionClientControleur.h"

#include "console/controleur/GestionServeurAdministreClientControleur.h"
#include "console/shell/FrameASChoixServeur.h"
#include "servers/ClientControleurMD.h"

QWidget* TInstanciateurFrameParametresConnexionClientControleur::CreerFrame(QWidget* AOwner)
{
    // Unchecked cast: FEntite must be the leaf class, which the factory's parameter type ensures.
    auto* entite = static_cast<TGestionServeurAdministreClientControleurServeurMD*>(FEntite);
    // Without an entity or its connection object the result is nullptr, so callers must test it.
    if (!entite || !entite->Connexion()) return nullptr;
    return new TFrameASChoixControleur(AOwner, entite, entite->ActionConnexion, entite->Connexion(), CritereNombreNumeros,
                                       CritereProduits, CritereGenres);
}

void DeclarerPageConnexionControleur()
{
    EnregistrerInstanciateurPageControleur(QStringLiteral("CONNEXIONCONTROLEUR"),
                                           [](TGestionServeurAdministreClientControleurServeurMD* AEntite) {
                                               return RefPtr<IInstanciateurFrameAS>(
                                                   NewObject<TInstanciateurFrameParametresConnexionClientControleur>(AEntite));
                                           });
}
