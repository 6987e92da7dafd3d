// Arbitrary bytes as a server's refusal to extract a hosted archive, rebuilt by class name from
// the binary stream: its message, its sub-results, and written back then read again to the same
// message. Nothing may crash, leak or hang.
#include "sessions/types/ErreursExtracteurArchive.h"
#include "serialisation/BinaryFormatter.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

RefPtr<IInterface> Lire(const QByteArray& AOctets)
{
    TBytesStream flux(AOctets);
    TBinaryFormatter f(QStringConverter::Utf8, &flux);
    return f.DeserialiserInterface(TFSTout::Classe());
}

QString Textes(IResultat* AResultat)
{
    QString r = AResultat->GetMessage();
    for (const auto& s : AResultat->GetTousSousResultats()) r += u'\n' + s->GetMessage();
    return r;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille)
{
    static const bool declare = (DeclarerErreursExtracteurArchive(), true);
    (void)declare;
    if (ATaille > 256 * 1024) return 0;
    RefPtr<IResultat> lu;
    try {
        lu = Interroger<IResultat>(Lire(QByteArray(reinterpret_cast<const char*>(AData), qsizetype(ATaille))));
    } catch (const std::exception&) {
        return 0;   // refused: what a damaged or hostile stream must give
    }
    if (!lu) return 0;
    const QString texte = Textes(lu.Get());
    (void)lu->EstErreur();
    TBytesStream sortie;
    {
        TBinaryFormatter f(QStringConverter::Utf8, &sortie);
        f.SerialiserInterface(lu.Get(), TFSTout::Classe());
    }
    const RefPtr<IResultat> relu = Interroger<IResultat>(Lire(sortie.Bytes()));
    if (!relu || Textes(relu.Get()) != texte) std::abort();
    return 0;
}
