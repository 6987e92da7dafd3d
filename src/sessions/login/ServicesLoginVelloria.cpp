/*
 * Hands the registration of both login service declarations to a static object built at start-up.
 */
#include "sessions/login/ServicesLoginVelloria.h"
#include "core/MetaInfo.h"

namespace {
const TDeclarationsDemarrage GDeclarationsServicesLogin(&DeclarerServicesLoginVelloria);
} // namespace

void DeclarerServicesLoginVelloria()
{
    (void)DeclarationDe<IServiceLogin>();
    (void)DeclarationDe<IServiceLoginVelloria>();
}
