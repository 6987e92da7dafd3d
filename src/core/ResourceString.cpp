/*
 * Looks up French program texts at the moment of use, passing them through an installed translator
 * when there is one and decoding the UTF-8 text otherwise.
 */
#include "core/ResourceString.h"
#include "core/ClesRessources.h"
#include <atomic>

namespace {
std::atomic<TTraducteurRessources> GTraducteur{nullptr};
}

QString LoadResString(const TResourceString& ARes)
{
    if (auto t = GTraducteur.load(std::memory_order_acquire)) return t(ARes);
    return QString::fromUtf8(ARes.Texte);
}

void DefinirTraducteurRessources(TTraducteurRessources ATraducteur)
{
    GTraducteur.store(ATraducteur, std::memory_order_release);
}

const char* TexteRessourceDeId(int32_t AId)
{
    const TTableClesRessources t = TableClesRessources();
    // Widened before the subtraction, so an AId far below PremierId gives a negative index and not
    // an overflow.
    const int64_t i = int64_t(AId) - t.PremierId;
    return i >= 0 && i < t.Nombre ? t.Entrees[i].Texte : nullptr;
}
