// Arbitrary text given to the header encoder, with and without paired quotes: it must end in
// bounded time, keep every encoded word within 75 characters and decode back to the text. The
// same text goes to the address-list check.
#include "core/Exception.h"
#include "network/CourrierElectronique.h"
#include "network/ObjetMime.h"
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

bool EstBlanc(char C)
{
    return C == ' ' || C == '\t';
}

// RFC 2047 reading of what the encoder writes: unfolded, encoded words decoded, blanks between
// two encoded words dropped.
QByteArray Decoder(QByteArray AEntete)
{
    AEntete.replace("\r\n", "");
    QByteArray sortie, blancs;
    bool apresMot = false;
    for (qsizetype i = 0; i < AEntete.size();) {
        if (AEntete.mid(i, 10) == "=?utf-8?Q?") {
            const qsizetype fin = AEntete.indexOf("?=", i + 10);
            if (fin < 0) std::abort();
            if (fin + 2 - i > 75) std::abort();
            if (!apresMot) sortie += blancs;
            blancs.clear();
            for (qsizetype k = i + 10; k < fin; ++k)
                if (AEntete[k] == '=') sortie += char(AEntete.mid(k + 1, 2).toInt(nullptr, 16)), k += 2;
                else sortie += AEntete[k];
            apresMot = true;
            i = fin + 2;
        } else if (EstBlanc(AEntete[i])) {
            blancs += AEntete[i++];
        } else {
            sortie += blancs;
            blancs.clear();
            sortie += AEntete[i++];
            apresMot = false;
        }
    }
    return sortie + blancs;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize)
{
    const QString texte = QString::fromUtf8(reinterpret_cast<const char*>(AData), qsizetype(ASize));
    if (!texte.contains(u';')
        && TOutilsAdresseMail::SontCorrectementFormees(texte) != TOutilsAdresseMail::EstCorrectementFormee(texte.trimmed()))
        std::abort();
    for (const bool apparies : {false, true}) {
        QString encode;
        try {
            encode = TEncodageEnteteMime::EncoderEntete(texte, apparies);
        } catch (const Exception&) {
            if (!texte.contains(u'\r') && !texte.contains(u'\n')) std::abort();
            return 0;
        }
        if (texte.contains(QLatin1String("=?"))) continue;   // the text itself may look like a word
        if (Decoder(encode.toUtf8()) != texte.toUtf8()) std::abort();
    }
    return 0;
}
