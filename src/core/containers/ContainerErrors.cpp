#include "core/containers/ContainerErrors.h"
#include "core/ResourceString.h"

VW_RESOURCESTRING(SRangeError, "Erreur de vérification d'étendue");
VW_RESOURCESTRING(SArgumentInvalid, "Argument non valide");
VW_RESOURCESTRING(SArgumentOutOfRange, "Argument hors limites");
VW_RESOURCESTRING(SGenericDuplicateItem, "Doublons non autorisés");
VW_RESOURCESTRING(SInitialisationManquante, "Initialisation manquante");
VW_RESOURCESTRING(SReaffectationDouble, "Réaffectation double non autorisée");
VW_RESOURCESTRING(SOutOfMemory, "Mémoire insuffisante");

namespace Conteneurs {

void LeverErreurEtendue()
{
    throw ERangeError(LoadResString(SRangeError));
}

void LeverArgumentNonValide()
{
    throw EArgumentException(LoadResString(SArgumentInvalid));
}

void LeverArgumentHorsLimites()
{
    throw EArgumentOutOfRangeException(LoadResString(SArgumentOutOfRange));
}

void LeverDoublon()
{
    throw EListError(LoadResString(SGenericDuplicateItem));
}

void LeverInitialisationManquante()
{
    throw EListError(LoadResString(SInitialisationManquante));
}

void LeverReaffectationDouble()
{
    throw ENotSupportedException(LoadResString(SReaffectationDouble));
}

void LeverMemoireInsuffisante()
{
    throw EOutOfMemory(LoadResString(SOutOfMemory));
}

} // namespace Conteneurs
