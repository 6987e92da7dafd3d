// Arbitrary bytes read as the intermediary message of a network order: a message that reads
// writes back to the same bytes; anything else is "Format de flux incorrect".
#include "sessions/tcp/TramesTcp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille)
{
    const QByteArray octets(reinterpret_cast<const char*>(AData), qsizetype(ATaille));
    try {
        const TramesTcp::TypeMessageIntermediaire m = TramesTcp::LireMessageIntermediaire(octets);
        if (TramesTcp::EncoderMessageIntermediaire(m) != octets) __builtin_trap();
    } catch (const Exception& E) {
        if (E.Message() != QStringLiteral("Format de flux incorrect")) __builtin_trap();
    }
    return 0;
}
