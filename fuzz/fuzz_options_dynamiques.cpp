// Arbitrary bytes read as a server's dynamic-options text into the data server's four option
// sets and a set of every kind of option: the guarded DOM, the dispatch of groups by name and the
// sets' own reading. Whatever was read must be written and read back.
#include "OptionsFuzzer.h"
#include "serialisation/optionsets/FamillesOptions.h"
#include "servers/OptionsDynamiquesFlux.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

// The five sets, bound once for the process (binding every option was most of the cost of an
// input), and their values as bound, put back before each input. A set that reads takes the
// values read whole and validates them into its record; a read that fails leaves the record as
// it was, and nothing here looks at it then.
struct TJeux
{
    std::unique_ptr<TOptionsWrapper, FreeObjectDeleter> Jeux[5] = {
        std::unique_ptr<TOptionsWrapper, FreeObjectDeleter>(NewObject<TOptionsWrapperCommunProduitsAS>()),
        std::unique_ptr<TOptionsWrapper, FreeObjectDeleter>(NewObject<TOptionsWrapperCommunProduitsFichiersInternetAS>()),
        std::unique_ptr<TOptionsWrapper, FreeObjectDeleter>(NewObject<TOptionsWrapperLibrairiesAS>()),
        std::unique_ptr<TOptionsWrapper, FreeObjectDeleter>(NewObject<TOptionsWrapperDebugAS>()),
        std::unique_ptr<TOptionsWrapper, FreeObjectDeleter>(NewObject<TOptionsWrapperTest>()),
    };
    TProprietes Initiales[5];
    QList<TOptionsWrapper*> Liste;
    TJeux()
    {
        for (int i = 0; i < 5; ++i) {
            Jeux[i]->Initialiser();
            Initiales[i] = Jeux[i]->FValeurOptions;
            Liste << Jeux[i].get();
        }
    }
    void Remettre()
    {
        for (int i = 0; i < 5; ++i) Jeux[i]->FValeurOptions = Initiales[i];
    }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // the entropic schedule's bookkeeping of each feature cost a fifth of an input: the plain one,
    // unless asked
    AjouterOptionParDefaut(argc, argv, "-entropic=0");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille)
{
    const QString texte = QString::fromUtf8(reinterpret_cast<const char*>(AData), qsizetype(ATaille));
    static TJeux* const jeux = new TJeux;   // never freed: the option sets outlive the input loop
    jeux->Remettre();
    const QList<TOptionsWrapper*>& liste = jeux->Liste;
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
