// Arbitrary bytes as the language block of an incoming call (a count, then LANGIDs): read, then
// the call's languages are taken and given back. A count the bytes cannot hold is refused before
// anything is allocated; the thread's own list is the same afterwards.
#include "serialisation/BinaryFormatter.h"
#include "sessions/login/PreferencesLinguistiques.h"
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille)
{
    const QByteArray octets(reinterpret_cast<const char*>(AData), qsizetype(ATaille));
    const QList<TLangId> avant = GetLanguesPropresThread();
    const RefPtr<TGestionDonneesAnnexesPreferencesLinguistiques> g(NewObject<TGestionDonneesAnnexesPreferencesLinguistiques>());
    try {
        TBytesStream flux(octets);
        TBinaryFormatter f(QStringConverter::Utf8, &flux, false);
        if (const RefPtr<ITransactionBackendServices> t = g->LireDonneesAnnexes(&f, 0)) {
            try {
                t->Debuter(nullptr);
            } catch (const std::exception&) {
            }
            t->Terminer(true);
        }
    } catch (const std::exception&) {
    }
    if (GetLanguesPropresThread() != avant) __builtin_trap();
    return 0;
}
