#pragma once
// Exceptions and messages of the generic containers, and the raising
// helpers that the templates call so that the messages are built once, out of line.
#include "core/Exception.h"
#include <cstdint>

namespace Conteneurs {
// ERangeError "Erreur de vérification d'étendue": a position outside what the operation accepts.
[[noreturn]] void LeverErreurEtendue();
// EArgumentException "Argument non valide".
[[noreturn]] void LeverArgumentNonValide();
// EArgumentOutOfRangeException "Argument hors limites".
[[noreturn]] void LeverArgumentHorsLimites();
// EListError "Doublons non autorisés".
[[noreturn]] void LeverDoublon();
// EListError "La liste de chaînes n'autorise pas les doublons": a sorted string list that refuses
// duplicates.
[[noreturn]] void LeverDoublonListeChaines();
// EListError "Initialisation manquante": a count without storage (an uninitialised record).
[[noreturn]] void LeverInitialisationManquante();
// ENotSupportedException "Réaffectation double non autorisée".
[[noreturn]] void LeverReaffectationDouble();
// EOutOfMemory: a capacity that cannot be represented.
[[noreturn]] void LeverMemoireInsuffisante();
// Exception "Erreur interne : aucune transaction ouverte.": a commit or a rollback without a level.
[[noreturn]] void LeverAucuneTransaction();
// Exception "Erreur interne : position %d hors de la collection de %d éléments.".
[[noreturn]] void LeverPositionHorsCollection(int32_t APos, int32_t ACount);
} // namespace Conteneurs
