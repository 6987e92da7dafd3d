/*
 * Turns the program's enumerations into the words the update service uses for them. Components and
 * platforms come from tables indexed by ordinal, products and countries from the shared code
 * functions, and the list for all platforms joins a product's identifier to each suffix.
 */
#include "application/update/ProtocoleSvcMaj.h"
#include <iterator>

namespace {

// By TypeGenreApplicationVelloria, in ordinal order.
const char* const NomsComposants[] = {"monoposte",  "client",       "serveur",        "relais",        "net",
                                      "controleur", "serviceweb",   "adminserveur",   "adminrelais",   "adminnet",
                                      "admincontroleur", "adminserviceweb", "redoduro", "", "surveillant",
                                      "admindata",  "data"};
// Catches a missing entry but not a misplaced one: a value inserted in the enumeration needs its
// name at the same position.
static_assert(std::size(NomsComposants) == TraitsEnum<TypeGenreApplicationVelloria>::Nombre);

// By TypePlateforme.
const char* const SuffixesPlateformes[] = {"", "_win64", "_osx64"};
static_assert(std::size(SuffixesPlateformes) == TraitsEnum<TypePlateforme>::Nombre);

} // namespace

namespace CodesSvcMaj {

QString IdentifiantProduit(TypeProduitVelloriaWorks AProduit)
{
    if (AProduit == TypeProduitVelloriaWorks::PVW_NONASSIGNE) return {};
    return CodeProduit(AProduit).toUpper();
}

QString SuffixePlateforme(TypePlateforme APlateforme)
{
    const auto o = size_t(APlateforme);
    // An ordinal past the table gives an empty string, the same result as win32, whose suffix is
    // empty.
    return o < std::size(SuffixesPlateformes) ? QString::fromLatin1(SuffixesPlateformes[o]) : QString();
}

QString NomComposant(TypeGenreApplicationVelloria AGenre)
{
    const auto o = size_t(AGenre);
    return o < std::size(NomsComposants) ? QString::fromLatin1(NomsComposants[o]) : QString();
}

QString CodePays(TypePaysDistribution APays)
{
    return CodePaysDistribution(APays);
}

QStringList IdentifiantsProduitToutesPlateformes(TypeProduitVelloriaWorks AProduit)
{
    QStringList ids;
    // For the unassigned product the identifier is empty, so the list still has three entries: "",
    // "_win64" and "_osx64".
    for (const char* suffixe : SuffixesPlateformes) ids.append(IdentifiantProduit(AProduit) + QString::fromLatin1(suffixe));
    return ids;
}

} // namespace CodesSvcMaj
