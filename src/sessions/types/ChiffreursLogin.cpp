#include "sessions/types/ChiffreursLogin.h"
#include "core/text/UtilitairesChaines.h"
#include "security/FabriqueChiffreurs.h"
#include "sessions/types/ConstantesSessions.h"

namespace {

// Both ends of the exchange frame and join the key texts with the servers' characters.
constexpr QChar DebutCle(ConstantesSessions::DelimiteurCleLogin);
constexpr QChar SeparateurCle(ConstantesSessions::SeparateurCleLogin);
constexpr QChar FinCle = DebutCle;

QString LoginNormalise(const TypeLoginChiffre& ALogin, uint16_t AOptions)
{
    return NormaliserChainePourComparaison(ALogin.EnClair(), AOptions, true);
}

} // namespace

RefPtr<IChiffreur> CreerChiffreurLogin(const TypeLoginChiffre& ALogin)
{
    return CreerChiffreurAESDepuisChaine(DebutCle + LoginNormalise(ALogin, ALogin.FModeComparaison) + FinCle);
}

RefPtr<IChiffreur> CreerChiffreurLoginMotDePasse(const TypeLoginChiffre& ALogin, uint16_t AOptionsNormalisation,
                                                 const TypeMotDePasseChiffre& AMotDePasse)
{
    return CreerChiffreurAESDepuisChaine(DebutCle + LoginNormalise(ALogin, AOptionsNormalisation) + SeparateurCle
                                         + AMotDePasse.EnClair() + FinCle);
}
