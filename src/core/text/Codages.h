#pragma once
// Bytes as hexadecimal text and back (digests, enciphered logins and passwords, addresses),
// and text as one-line Base64 (basic authentication).
#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringView>
#include <cstdint>

// Two digits per byte, high half first; "A" to "F" when AMajuscules, else "a" to "f".
QString OctetsVersHexa(const void* AOctets, int32_t ALongueur, bool AMajuscules);
// False for anything but "0" to "9", "a" to "f", "A" to "F".
bool ValeurChiffreHexa(QChar ACaractere, uint8_t& AValeur);
// True only for exactly 2 x ALongueur valid digits; bytes are written as pairs are decoded, so
// those before a bad digit are already written.
bool TryHexaVersOctets(QStringView ATexte, void* AOctets, int32_t ALongueur);
// Raises EConvertError "Valeur héxadécimale incorrecte".
void HexaVersOctets(QStringView ATexte, void* AOctets, int32_t ALongueur);
// The bytes of any even number of digits; raises the same way otherwise.
QByteArray HexaVersTableauOctets(QStringView ATexte);

// The text in the ANSI code page, in standard Base64 with padding, on one line.
QString EncoderBase64Ansi(const QString& ATexte);
