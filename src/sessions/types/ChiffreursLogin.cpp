#include "sessions/types/ChiffreursLogin.h"
#include "core/text/UtilitairesChaines.h"
#include "security/FabriqueChiffreurs.h"

namespace {

// Both ends of the exchange frame and join the key texts with these.
constexpr QChar DebutCle = QLatin1Char('{');
constexpr QChar SeparateurCle = QLatin1Char('|');
constexpr QChar FinCle = QLatin1Char('}');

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
