#pragma once
// The C++ interface of an invocable service, from the one list of its methods. A unit below the
// invocation layer (progress reporting, for one) declares its interface here; the invocation
// layer adds the description and the dynamic implementation from the same list
// (VW_DECLARATION_SERVICE, serialisation/invocation/DeclarationService.h), and
// VW_SERVICE_INVOCABLE does both at once.
//
//     #define VW_SERVICE_IExemple(METHODE)                                                  (backslash)
//         METHODE(void, Ajouter, (int32_t, AValeur), (const QString&, ATexte))
//     VW_INTERFACE_SERVICE(IExemple, "{8A1C0E44-5E2B-4C35-9D7B-0E4C2A1F3B61}", VW_SERVICE_IExemple)
//
// Each parameter is (type, name), optionally followed by options that only the invocation
// layer reads (see docs/declarer-services.md).
#include "core/Interface.h"
#include "core/MacrosListes.h"

// A parameter (type, name, options...) as it is written in a signature.
#define VW_SI_PARAM(T, N, ...) T N
#define VW_SI_VIRTUELLE(R, NomM, ...) virtual R NomM(VW_PP_POUR_CHAQUE(VW_SI_PARAM, __VA_ARGS__)) = 0;

#define VW_INTERFACE_SERVICE(Nom, GuidTexte, Liste)                                                        \
    struct Nom : virtual IInterface                                                                       \
    {                                                                                                     \
        VW_INTERFACE(Nom, GuidTexte)                                                                      \
        Liste(VW_SI_VIRTUELLE)                                                                            \
    }
