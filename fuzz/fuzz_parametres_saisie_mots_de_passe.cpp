// Arbitrary bytes as the "PSM" block of the user base's password-entry parameters, read under
// every layout a file may hold: the tagged current form, then the data after the tag as files of
// each base version and of an older and a newer writer hold it. Nothing may crash, hang or leak;
// a bad input ends in an exception, and what was read leaves a minimum length of at least 8.
#include "core/Exception.h"
#include "core/Stream.h"
#include "serialisation/BinaryFormatter.h"
#include "sessions/types/ParametresSaisieMotsDePasse.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

using TGroupe = std::unique_ptr<TParametresSaisieMotsDePasse, FreeObjectDeleter>;

void Lire(const QByteArray& AOctets, const TypeVersion& ABase, const TypeVersion& AEcrivain)
{
    TGroupe g(NewObject<TParametresSaisieMotsDePasse>());
    try {
        TBytesStream flux(AOctets);
        TBinaryFormatter f(QStringConverter::Utf8, &flux, false);
        if (ABase.EstVide()) {
            std::unique_ptr<TNetParametresSaisieMotsDePasse, FreeObjectDeleter> net(
                NewObject<TNetParametresSaisieMotsDePasse>(nullptr, g.get()));
            net->Deserialiser(&f);
        } else {
            TNetParametresSaisieMotsDePasse::LireDonnees(&f, g.get(), ABase, AEcrivain);
        }
    } catch (const Exception&) {
        return;
    }
    if (g->GetTailleMinMotDePasse() < 8) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille)
{
    const QByteArray octets(reinterpret_cast<const char*>(AData), qsizetype(ATaille));
    Lire(octets, {}, {});
    for (const TypeVersion& base : {TypeVersion{6, 0, 0}, TypeVersion{7, 5, 2}, TypeVersion{8, 0, 0}, TypeVersion{8, 0, 5},
                                    TypeVersion{8, 0, 7}, TypeVersion{9, 1, 0, 3}})
        for (const TypeVersion& ecrivain : {TypeVersion{5, 0, 1}, TypeVersion{9, 0, 0}}) Lire(octets, base, ecrivain);
    return 0;
}
