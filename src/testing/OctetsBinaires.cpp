/*
 * Builds expected bytes; a string is its Le32 byte count then its bytes, so "ab" gives 02 00 00 00
 * 61 62.
 */
#include "testing/OctetsBinaires.h"
#include <QtEndian>

QByteArray Le32(int32_t AValeur)
{
    const int32_t le = qToLittleEndian(AValeur);
    return QByteArray(reinterpret_cast<const char*>(&le), 4);
}

QByteArray Octet(uint8_t AValeur)
{
    return QByteArray(1, char(AValeur));
}

QByteArray ChaineUtf8(const char* AUtf8)
{
    const QByteArray b(AUtf8);
    return Le32(int32_t(b.size())) + b;
}
