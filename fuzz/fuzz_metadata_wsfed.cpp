// Arbitrary bytes read as a WS-Federation token service's metadata: never a crash nor an
// exception; claims come out sorted by description.
#include "sessions/delegation/InterpreteurMetadataWsFed.h"
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille)
{
    const auto r = TInterpreteurMetadataWsFed::InterpreterContenu(
        QByteArray(reinterpret_cast<const char*>(AData), qsizetype(ATaille)));
    if (r.ServeurWsFedContacte != TypeStatutContactServeur::scs_Contacte &&
        r.ServeurWsFedContacte != TypeStatutContactServeur::scs_Erreur)
        __builtin_trap();
    for (qsizetype i = 1; i < r.Claims.size(); ++i)
        if (QString::compare(r.Claims[i - 1].Description, r.Claims[i].Description, Qt::CaseSensitive) > 0) __builtin_trap();
    for (const auto& c : r.CertificatsSignature)
        if (!c) __builtin_trap();
    return 0;
}
