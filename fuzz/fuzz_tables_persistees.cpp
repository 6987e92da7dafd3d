// Arbitrary bytes as what a persisted table reads: its DATA block in clear or enciphered, a
// command flow of "MA" and "SB" commands replayed on a copy, a serialised result of an operation
// on an array of articles, and a serialised exception. The first byte chooses. Nothing may
// crash, hang or leak; a bad input ends in an exception.
#include "OptionsFuzzer.h"
#include "database/base/NetXiEssai_testsupport.h"
#include "database/base/ResultatsBase.h"
#include <cstddef>
#include <cstdint>

namespace {

void Peupler(TMondeNetEssai& AMonde)
{
    for (int i = 0; i < 4; ++i) AMonde.Creer(QStringLiteral("Article %1").arg(i), i, i * 0.5);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // the entropic schedule's bookkeeping of each edge weighs more than these inputs' own work (a
    // grown corpus ran 1.3 to 7 times as many inputs without it): the plain one, unless asked
    AjouterOptionParDefaut(argc, argv, "-entropic=0");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille)
{
    if (ATaille < 1) return 0;
    const QByteArray octets(reinterpret_cast<const char*>(AData) + 1, qsizetype(ATaille - 1));
    try {
        switch (AData[0] % 5) {
        case 0:
        case 1: {
            TMondeNetEssai m(AData[0] % 5 == 1);
            m.Lire(octets);
            break;
        }
        case 2: {
            TMondeNetEssai m(AData[0] & 0x80);
            Peupler(m);
            m.Rejouer(octets);
            break;
        }
        case 3: {
            TMondeNetEssai m(false);
            Peupler(m);
            TBytesStream flux(octets);
            TBinaryFormatter f(QStringConverter::Utf8, &flux, false);
            f.SetContexteSerialisation(m.Contexte.Get());
            const RefPtr<IResultat> r = f.DeserialiserInterfaceDe<IResultat>(TFSTout::Classe());
            if (r) MessageCompletResultat(r.Get(), false, QStringLiteral("|"));
            break;
        }
        default: {
            const std::unique_ptr<EExceptionSerialisable> e = DecodeException(octets);
            if (e) (void)e->Message();
        }
        }
    } catch (const std::exception&) {
    }
    return 0;
}
