/*
 * Converts bytes to hexadecimal digits and back, and text to Base64. The decoders are layered:
 * HexaVersTableauOctets sizes the buffer, HexaVersOctets turns a refusal into an exception, and
 * TryHexaVersOctets does the work digit by digit through ValeurChiffreHexa.
 */
#include "core/text/Codages.h"
#include "core/Exception.h"
#include "core/ResourceString.h"
#include "core/text/Encoding.h"

VW_RESOURCESTRING(SValeurHexaIncorrecte, "Valeur héxadécimale incorrecte");

QString OctetsVersHexa(const void* AOctets, int32_t ALongueur, bool AMajuscules)
{
    const char* chiffres = AMajuscules ? "0123456789ABCDEF" : "0123456789abcdef";
    const auto* o = static_cast<const uint8_t*>(AOctets);
    // A zero or negative length gives an empty text; otherwise the loop fills each position left
    // uninitialized here.
    QString r(std::max<int32_t>(ALongueur, 0) * 2, Qt::Uninitialized);
    for (int32_t i = 0; i < ALongueur; ++i) {
        r[2 * i] = QLatin1Char(chiffres[o[i] >> 4]);
        r[2 * i + 1] = QLatin1Char(chiffres[o[i] & 15]);
    }
    return r;
}

// AValeur is left untouched when the character is refused.
bool ValeurChiffreHexa(QChar ACaractere, uint8_t& AValeur)
{
    const char16_t c = ACaractere.unicode();
    if (c >= u'0' && c <= u'9') AValeur = uint8_t(c - u'0');
    else if (c >= u'a' && c <= u'f') AValeur = uint8_t(c - u'a' + 10);
    else if (c >= u'A' && c <= u'F') AValeur = uint8_t(c - u'A' + 10);
    else return false;
    return true;
}

bool TryHexaVersOctets(QStringView ATexte, void* AOctets, int32_t ALongueur)
{
    // The length is widened before doubling, so that a large one does not overflow 32 bits.
    if (ALongueur < 0 || ATexte.size() != qsizetype(ALongueur) * 2) return false;
    auto* o = static_cast<uint8_t*>(AOctets);
    for (int32_t i = 0; i < ALongueur; ++i) {
        uint8_t haut, bas;
        if (!ValeurChiffreHexa(ATexte[2 * i], haut) || !ValeurChiffreHexa(ATexte[2 * i + 1], bas)) return false;
        // "A0" gives 10 and 0, hence 10 << 4 | 0 = 160.
        o[i] = uint8_t(haut << 4 | bas);
    }
    return true;
}

void HexaVersOctets(QStringView ATexte, void* AOctets, int32_t ALongueur)
{
    if (!TryHexaVersOctets(ATexte, AOctets, ALongueur)) throw EConvertError(LoadResString(SValeurHexaIncorrecte));
}

QByteArray HexaVersTableauOctets(QStringView ATexte)
{
    // "0fa" gets one byte, which calls for two digits, so the three present raise the error.
    QByteArray o(ATexte.size() / 2, Qt::Uninitialized);
    HexaVersOctets(ATexte, o.data(), int32_t(o.size()));   // an odd count does not match
    return o;
}

QString EncoderBase64Ansi(const QString& ATexte)
{
    // Base64 is plain ASCII, so reading it as Latin-1 loses nothing.
    return QString::fromLatin1(TEncoding::ANSI()->GetBytes(ATexte).toBase64());
}
