/*
 * Keeps the one process-wide function that shows the e-mail profiles window, so that the menu can
 * open it without depending on the layer that installs it.
 */
#include "CommunProduits/Affichage/ecransprincipaux/ServicesConfiguration.h"

#include "core/Exception.h"
#include "core/ResourceString.h"

VW_RESOURCESTRING(SFenetreProfilsMessagerieAbsente, "La gestion des profils de messagerie n'est pas disponible.");

namespace {

TAfficheurProfilsMessagerie& AfficheurProfils()
{
    // Created on first use, so it is ready however early a layer installs its window.
    static TAfficheurProfilsMessagerie a;
    return a;
}

} // namespace

void DefinirAfficheurProfilsMessagerie(TAfficheurProfilsMessagerie AAfficheur)
{
    // Replaces the previous function; an empty one makes later calls raise.
    AfficheurProfils() = std::move(AAfficheur);
}

void AfficherProfilsMessagerie(IParametresMessagerie* AParametres, ISessionsClientsHttp* ASessions, IAttente* AAttente,
                               IServiceProfilsMessagerie* AService)
{
    // a copy: the window may install another one while it is open
    const TAfficheurProfilsMessagerie afficheur = AfficheurProfils();
    if (!afficheur) throw Exception(LoadResString(SFenetreProfilsMessagerieAbsente));
    afficheur(AParametres, ASessions, AAttente, AService);
}
