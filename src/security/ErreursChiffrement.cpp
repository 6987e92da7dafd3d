/*
 * Builds the plain cipher exception, its text loaded from the resource string at each
 * construction.
 */
#include "security/ErreursChiffrement.h"

VW_RESOURCESTRING(SEchecOperationChiffrement, "Échec de l'opération de chiffrement");

EExceptionChiffrement::EExceptionChiffrement() : Exception(LoadResString(SEchecOperationChiffrement)) {}

EExceptionChiffrement ExceptionEchecChiffrement()
{
    return EExceptionChiffrement();
}
