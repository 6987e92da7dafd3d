// Arbitrary bytes read as a server's dynamic-options text into the data server's four option
// sets and a set of every kind of option: the guarded DOM, the dispatch of groups by name and the
// sets' own reading. Whatever was read must be written and read back.
#include "serialisation/optionsets/FamillesOptions.h"
#include "servers/OptionsDynamiquesFlux.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille)
{
    const QString texte = QString::fromUtf8(reinterpret_cast<const char*>(AData), qsizetype(ATaille));
    std::unique_ptr<TOptionsWrapper, FreeObjectDeleter> jeux[] = {
        std::unique_ptr<TOptionsWrapper, FreeObjectDeleter>(NewObject<TOptionsWrapperCommunProduitsAS>()),
        std::unique_ptr<TOptionsWrapper, FreeObjectDeleter>(NewObject<TOptionsWrapperCommunProduitsFichiersInternetAS>()),
        std::unique_ptr<TOptionsWrapper, FreeObjectDeleter>(NewObject<TOptionsWrapperLibrairiesAS>()),
        std::unique_ptr<TOptionsWrapper, FreeObjectDeleter>(NewObject<TOptionsWrapperDebugAS>()),
        std::unique_ptr<TOptionsWrapper, FreeObjectDeleter>(NewObject<TOptionsWrapperTest>()),
    };
    QList<TOptionsWrapper*> liste;
    for (auto& j : jeux) {
        j->Initialiser();
        liste << j.get();
    }
    QList<TOptionsWrapper*> lus;
    try {
        lus = LireFluxXMLOptionsDynamiques(texte, liste);
    } catch (const Exception&) {
        return 0;
    }
    // what was read goes back as the console would send it, and reads again into the same sets
    try {
        const QString envoi = FluxXMLOptionsDynamiques(lus, false);
        if (LireFluxXMLOptionsDynamiques(envoi, liste) != lus) std::abort();
    } catch (const Exception&) {
        std::abort();
    }
    return 0;
}
