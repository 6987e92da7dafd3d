#pragma once
// The fan-out value of a cached invoker: each call made on it reaches all the subscribers of
// the manager's invoker for that type.
#include "communication/GestionnaireInvocateursMultiples.h"

// Nil when the type has no invoker.
template <typename T>
typename TraitsAbonne<T>::Diffuseur GetProxy(TGestionnaireInvocateursMultiples& AGestionnaire)
{
    const RefPtr<IInvocateurMultiple<T>> i = AGestionnaire.GetInvocateur<T>();
    return i ? i->Invoquer() : typename TraitsAbonne<T>::Diffuseur();
}
