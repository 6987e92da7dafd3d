#include "core/ResourceString.h"
#include <atomic>

namespace {
std::atomic<TTraducteurRessources> GTraducteur{nullptr};
}

QString LoadResString(const TResourceString& ARes)
{
    if (auto t = GTraducteur.load()) return t(ARes);
    return QString::fromUtf8(ARes.Texte);
}

void DefinirTraducteurRessources(TTraducteurRessources ATraducteur)
{
    GTraducteur.store(ATraducteur);
}
