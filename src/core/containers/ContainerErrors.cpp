/*
 * Raises the errors of the generic containers: each helper loads its message when it throws, so
 * nothing is loaded on the normal path. The header declares the helpers noreturn, so each body
 * must end in a throw; templates put no return after the call.
 */
#include "core/containers/ContainerErrors.h"
#include "core/Format.h"
#include "core/ResourceString.h"

VW_RESOURCESTRING(SRangeError, "Erreur de vérification d'étendue");
VW_RESOURCESTRING(SArgumentInvalid, "Argument non valide");
VW_RESOURCESTRING(SArgumentOutOfRange, "Argument hors limites");
VW_RESOURCESTRING(SGenericDuplicateItem, "Doublons non autorisés");
VW_RESOURCESTRING(SDuplicateString, "La liste de chaînes n'autorise pas les doublons");
VW_RESOURCESTRING(SInitialisationManquante, "Initialisation manquante");
VW_RESOURCESTRING(SReaffectationDouble, "Réaffectation double non autorisée");
VW_RESOURCESTRING(SOutOfMemory, "Mémoire insuffisante");
VW_RESOURCESTRING(SAucuneTransaction, "Erreur interne : aucune transaction ouverte.");
// The position comes first, then the count, matching the argument order in
// LeverPositionHorsCollection.
VW_RESOURCESTRING(SPositionHorsCollection, "Erreur interne : position %d hors de la collection de %d éléments.");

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

void LeverDoublonListeChaines()
{
    // Same exception type as LeverDoublon, so a handler can tell the two apart only by the
    // message.
    throw EListError(LoadResString(SDuplicateString));
}

void LeverInitialisationManquante()
{
    throw EListError(LoadResString(SInitialisationManquante));
}

void LeverReaffectationDouble()
{
    // TComparateurDeClasse::Reassigner comes here on a second replacement, and on the first one
    // when a start-up comparer was already set.
    throw ENotSupportedException(LoadResString(SReaffectationDouble));
}

void LeverMemoireInsuffisante()
{
    throw EOutOfMemory(LoadResString(SOutOfMemory));
}

void LeverAucuneTransaction()
{
    throw Exception(LoadResString(SAucuneTransaction));
}

void LeverPositionHorsCollection(int32_t APos, int32_t ACount)
{
    // Inserting at 4 in a collection of 3 gives "position 4 hors de la collection de 3 éléments".
    throw Exception(Format(LoadResString(SPositionHorsCollection), APos, ACount));
}

} // namespace Conteneurs
