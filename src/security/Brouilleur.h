#pragma once
// The program's own keyless scrambling of short values (logins, passwords, a few stored values):
// a reversible transformation driven by a small 16-bit generator seeded from a random 4-byte
// header carried in front of the data. It keeps values from being read at a glance; it is no
// cipher, so whatever stores scrambled values must protect them like clear text.
//
// Scrambled value: the header, then the data padded to whole 16-byte blocks (1 to 16 bytes each
// equal to the padding's length), transformed: n bytes become 4 + 16 x (n div 16 + 1).
#include <QByteArray>
#include <QString>
#include <cstdint>

QByteArray BrouillerOctets(const QByteArray& ADonnees);
// False, with empty data, for a value of the wrong size or whose padding does not check.
bool TryDebrouillerOctets(const QByteArray& ABrouille, QByteArray& ADonnees);
// Raises "Erreur de déchiffrement." where the Try form answers false.
QByteArray DebrouillerOctets(const QByteArray& ABrouille);

// The UTF-8 bytes of the text, scrambled.
QByteArray BrouillerChaine(const QString& ATexte);
// Two texts scrambled at once, each as BrouillerChaine scrambles it with a header of its own (the
// two values' generators are stepped side by side).
void BrouillerDeuxChaines(const QString& A, const QString& B, QByteArray& AValeurA, QByteArray& AValeurB);
bool TryDebrouillerChaine(const QByteArray& ABrouille, QString& ATexte);
QString DebrouillerChaine(const QByteArray& ABrouille);

// The older fixed-buffer form: a 4-byte header then (ATaille - 4) / 2 transformed UTF-16
// characters, the text ending at the first zero character. A buffer shorter than its header
// raises "Erreur de déchiffrement.".
QString DechiffrerTamponEnChaine(const void* ATampon, int32_t ATaille);

// The keystream transformation, its own inverse; source and destination may be the same buffer.
// An odd length raises ERangeError "La mémoire tampon de chiffrement doit être de taille paire";
// below 2 nothing is done.
void TransformerMots(const void* ASource, void* ADestination, int32_t ALongueur, const uint8_t AEntete[4]);

// Comparison options (the platform's string-comparison option set) and their 32-bit storage
// code: bit 0 ignore case, bit 1 ignore non-spacing marks; other options are not stored.
uint32_t ModeComparaisonVersCode(uint16_t AOptions);
uint16_t CodeVersModeComparaison(uint32_t ACode);

// Signed order of two scrambled texts: 0 at once for the same array or equal bytes, otherwise
// both are unscrambled (raising on a damaged value) and compared in the user's locale under
// the options.
int32_t ComparerValeursBrouillees(const QByteArray& A, const QByteArray& B, uint16_t AOptions);
// The key that orders a scrambled text as ComparerValeursBrouillees does under the options (keys
// compared byte by byte); false when the collation service gives no keys (an interceptor is
// installed). Raises on a damaged value.
bool CleTriValeurBrouillee(const QByteArray& A, uint16_t AOptions, QByteArray& ACle);
// For secrets: both are unscrambled and normalised (case and diacritics as the options say,
// then Unicode composition), and 0 only for exactly the same text, found in constant time;
// otherwise the order of the normalised texts.
int32_t ComparerValeursBrouilleesExactement(const QByteArray& A, const QByteArray& B, uint16_t AOptions);
