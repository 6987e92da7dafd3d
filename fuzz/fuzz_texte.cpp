// Arbitrary bytes given to the readers of outside text: the entity decoder, whole text contents
// with their byte-order marks and the line reader, set texts and escaped records. The first
// byte picks the reader and its options.
#include "core/Exception.h"
#include "core/text/Encoding.h"
#include "core/text/EncodageSetOf.h"
#include "core/text/EntitesSgml.h"
#include "core/text/FichierTexte.h"
#include "core/text/TextStreamReader.h"
#include "core/text/UtilitairesChaines.h"
#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

// The returned pointer is for use, not for deletion. Only the last choice creates an object, which
// APossede then owns, so the caller must keep APossede alive as long as it uses the encoding.
TEncoding* EncodageParDefaut(uint8_t AChoix, std::unique_ptr<TEncoding>& APossede)
{
    switch (AChoix % 6) {
    case 0: return TEncoding::ANSI();
    case 1: return TEncoding::UTF8();
    case 2: return TEncoding::Unicode();
    case 3: return TEncoding::BigEndianUnicode();
    case 4: return TEncoding::ASCII();
    default: APossede = TEncoding::GetEncoding(932); return APossede.get();   // a multi-byte code page
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille)
{
    if (ATaille < 1) return 0;
    const uint8_t choix = AData[0];
    const QByteArray octets(reinterpret_cast<const char*>(AData + 1), qsizetype(ATaille - 1));
    // The outer catch takes EEncodingError alone. Another exception leaving a reader without its
    // own try goes out of the function, and the fuzzer reports it.
    try {
        switch (choix & 3) {
        case 0: {
            const QString texte = QString::fromUtf8(octets);
            static const TEntitesHtml html;
            static const TEntitesXml xml;
            // The cast gives both branches the common base type; the two derived types could not
            // otherwise meet in one conditional expression.
            const TEntitesSgml& table = (choix & 4) ? static_cast<const TEntitesSgml&>(xml) : html;
            // Separate try blocks let the encoder and the XML unescaping run even when the decoder
            // refuses the text.
            try {
                DecoderEntitesNommees(texte, table, (choix & 8) != 0);
            } catch (const Exception&) {
            }
            try {
                // Longer texts skip this step, which uses the HTML table whatever bit 2 chose for
                // the decoder.
                if (texte.size() <= 512) EncoderEntitesHorsEncodage(texte, TEncoding::ASCII(), html);
            } catch (const Exception&) {
            }
            DesechapperXml(texte, (choix & 16) != 0);
            break;
        }
        case 1: {
            // Declared before the stream and the reader so that it is destroyed after them, since
            // the reader is given the encoding as a bare pointer.
            std::unique_ptr<TEncoding> possede;
            TEncoding* defaut = EncodageParDefaut(choix >> 2, possede);
            TFluxMemoireTexte flux(octets);
            QString contenu;
            flux.LireContenu(contenu, defaut);
            TTextStreamReader lecteur(&flux, defaut);
            while (!lecteur.Eof()) lecteur.ReadLine();
            ConvertirParEncodage(contenu, defaut);
            break;
        }
        case 2: {
            TypeSetOf ensemble;
            TEncodageSetOf::DecoderChaineEnSetOf(QString::fromUtf8(octets), ensemble);
            break;
        }
        default: {
            const QString texte = QString::fromUtf8(octets);
            try {
                DecouperAvecEchappement(texte, u';', u'\\');
            } catch (const Exception&) {
            }
            // The limit runs from -1 to 3, and the width given to CouperLignes from 0 to 7, so
            // zero and negative arguments are tried too. The options share bits: choix 0x43 shifts
            // to 16, giving a limit of 16 % 5 - 1 = 0, a true flag and a width of 0.
            DecouperChaine(texte, u";", (choix >> 2) % 5 - 1, (choix & 64) != 0);
            CouperLignes(texte, u"\r\n", (choix >> 2) % 8);
            break;
        }
        }
    } catch (const EEncodingError&) {
    }
    return 0;
}
