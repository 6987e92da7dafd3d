#pragma once
// Expected bytes of the binary formats, written out by tests: little-endian integers and
// length-prefixed UTF-8 strings.
#include <QByteArray>
#include <cstdint>

// The 4 bytes of AValeur, least significant first.
QByteArray Le32(int32_t AValeur);
QByteArray Octet(uint8_t AValeur);
// A string as the binary formatter writes it in UTF-8: its length in bytes (Le32), then the bytes.
QByteArray ChaineUtf8(const char* AUtf8);
