/*
 * Stands in for an administered entity in tests: a Deverrouiller call on a locked entity counts
 * one request and follows LoginAccepte, while on an unlocked one it succeeds without counting.
 */
#include "console/shell/EntitesEssai_testsupport.h"
#include "CommunProduits/Affichage/saisie/CollectionAffichage.h"

TEntiteEssai::TEntiteEssai(uint8_t AGenre, std::function<TCollectionAffichage*(TEntiteEssai*)> APages)
    : inherited(nullptr, nullptr, QStringLiteral("IconeEntite"), QStringLiteral("IconeEntite64")),
      FGenre(AGenre),
      FPages(std::move(APages))
{
}

TCollectionAffichage* TEntiteEssai::CreerCollectionAffichage()
{
    return FPages ? FPages(this) : new TCollectionAffichage();
}

bool TEntiteEssai::Deverrouiller()
{
    if (!Verrouille) return true;
    ++DemandesLogin;
    if (LoginAccepte) Verrouille = false;
    return LoginAccepte;
}
