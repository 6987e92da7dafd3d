// Entities on 100 KB of French text holding 1000 distinct characters outside Latin-1: our
// replacement of what ISO 8859-1 cannot carry (one pass per distinct character) and our
// decoding of the entities back, beside ICU's single-pass escape callback on the same text.
#include "core/text/Encoding.h"
#include "core/text/EntitesSgml.h"
#include <benchmark/benchmark.h>
#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>
#include <memory>

namespace {

QString Texte()
{
    const QString phrase = QStringLiteral("L'élève révise la leçon de géométrie à côté du préau. ");
    QString t;
    int32_t suivant = 0;
    while (t.size() < 50 * 1024) {   // 100 KB of UTF-16
        t += phrase;
        t += QChar(char16_t(0x4E00 + suivant));         // CJK ideographs
        t += QChar(char16_t(0x0100 + suivant % 200));   // Latin Extended
        suivant = (suivant + 1) % 800;
    }
    return t;
}

const QString& TexteCommun()
{
    static const QString t = Texte();
    return t;
}

} // namespace

static void BM_EncoderEntitesHorsEncodage(benchmark::State& st)
{
    const QString& texte = TexteCommun();
    const auto latin1 = TEncoding::GetEncoding(PagesDeCode::Latin1);
    const TEntitesHtml html;
    for (auto _ : st) benchmark::DoNotOptimize(EncoderEntitesHorsEncodage(texte, latin1.get(), html));
    st.SetBytesProcessed(int64_t(st.iterations()) * texte.size() * 2);
}
BENCHMARK(BM_EncoderEntitesHorsEncodage)->Unit(benchmark::kMillisecond);

static void BM_DecoderEntitesNommees(benchmark::State& st)
{
    const TEntitesHtml html;
    const auto latin1 = TEncoding::GetEncoding(PagesDeCode::Latin1);
    const QString encode = EncoderEntitesHorsEncodage(TexteCommun(), latin1.get(), html);
    for (auto _ : st) benchmark::DoNotOptimize(DecoderEntitesNommees(encode, html, false));
    st.SetBytesProcessed(int64_t(st.iterations()) * TexteCommun().size() * 2);
}
BENCHMARK(BM_DecoderEntitesNommees)->Unit(benchmark::kMillisecond);

// The anchor: ICU converts to ISO 8859-1 in one pass, its callback writing "&#NNN;" for every
// character the code page lacks; the bytes are read back as text, as ours returns text.
static void BM_IcuRappelEchappementXml(benchmark::State& st)
{
    const QString& texte = TexteCommun();
    for (auto _ : st) {
        UErrorCode e = U_ZERO_ERROR;
        std::unique_ptr<UConverter, void (*)(UConverter*)> c(ucnv_open("ISO-8859-1", &e), ucnv_close);
        ucnv_setFromUCallBack(c.get(), UCNV_FROM_U_CALLBACK_ESCAPE, UCNV_ESCAPE_XML_DEC, nullptr, nullptr, &e);
        QByteArray octets(texte.size() * 10, Qt::Uninitialized);
        const int32_t n = ucnv_fromUChars(c.get(), octets.data(), int32_t(octets.size()), reinterpret_cast<const UChar*>(texte.utf16()),
                                          int32_t(texte.size()), &e);
        octets.truncate(n);
        benchmark::DoNotOptimize(QString::fromLatin1(octets));
        if (U_FAILURE(e)) st.SkipWithError("ICU");
    }
    st.SetBytesProcessed(int64_t(st.iterations()) * texte.size() * 2);
}
BENCHMARK(BM_IcuRappelEchappementXml)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
