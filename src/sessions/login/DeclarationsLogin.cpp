/*
 * Declares the class information of two side-data handlers, through a static object that receives
 * DeclarerClassesLogin's address during static initialisation.
 */
#include "sessions/login/DeclarationsLogin.h"
#include "sessions/login/JetonsLogin.h"
#include "sessions/login/PreferencesLinguistiques.h"

namespace {
const TDeclarationsDemarrage GDeclarationsLogin(&DeclarerClassesLogin);
} // namespace

void DeclarerClassesLogin()
{
    TGestionDonneesAnnexesJetonsLogin::DeclarerMetaInfoClasse();
    TGestionDonneesAnnexesPreferencesLinguistiques::DeclarerMetaInfoClasse();
}
