/*
 * Finds the help service in the shared extensions dictionary; a null entry counts as none.
 */
#include "CommunProduits/Affichage/saisie/InterfacesControles.h"

#include "core/DictionnaireExtensions.h"

bool TryGetMonsieurFiche(RefPtr<IMonsieurFiche>& AService)
{
    return TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(AService) && AService;
}
