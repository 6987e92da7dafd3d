// Parsing 1 MB of list-cell snippets (styled spans, links, icon-font glyphs, small tables and
// lists, character references), as list controls hand them to the engine: our document's
// preparation beside libxml2's HTML parser and Qt's rich-text import, on the same text.
// libxml2 reads the UTF-8 bytes; our parser and Qt's read the UTF-16 text they are given.
#include "CommunProduits/Affichage/html/HtmlDocument.h"

#include <QGuiApplication>
#include <QTextDocument>
#include <benchmark/benchmark.h>
#include <libxml/HTMLparser.h>

namespace {

QString Cellules()
{
    const char* const morceaux[] = {
        "<span style=\"color: #1452D2; font-weight: bold\">Dupont &amp; Fils</span>&nbsp;<i>Seconde B</i><br />",
        "<b>12</b> élèves <span style=\"background-color: rgb(255, 240, 200); padding: 0px 2px\">Salle 104</span>",
        "<ornafont ornacode=\"A\" ornasup=\"fsLock\" style=\"font-size: 9pt;color: red; \"/> Verrouillé",
        "<div style=\"text-align: right; margin: 1px 4px 1px 4px\">Lundi 08h00 &ndash; 09h00</div>",
        "<a href=\"fiche:1234\" title=\"Ouvrir la fiche\">Mme Martin</a> <span style=\"color: gray\">(absente)</span>",
        "<table><tr><td style=\"border: 1px solid #C0C0C0\">1</td><td>2</td></tr></table>",
        "<ul><li>Mathématiques</li><li>Physique &amp; chimie</li></ul>",
        "<span style=\"font-size: 8pt; text-decoration: underline\">Cours annulé</span> &#8211; <em>remplacé</em>",
    };
    QString t;
    std::size_t i = 0;
    while (t.size() < 1024 * 1024) {
        t += QStringLiteral("<p>");
        t += QString::fromUtf8(morceaux[i++ % std::size(morceaux)]);
        t += QStringLiteral("</p>\n");
    }
    return t;
}

const QString& Texte()
{
    static const QString t = Cellules();
    return t;
}

} // namespace

static void BM_THtmlDocument_PrepareDocument(benchmark::State& st)
{
    const QString& texte = Texte();
    std::size_t noeuds = 0;
    for (auto _ : st) {
        THtmlDocument d;
        d.SetHTMLString(texte);
        d.PrepareDocument();
        noeuds = d.FlatChildNodes().size();
        benchmark::DoNotOptimize(noeuds);
    }
    st.counters["noeuds"] = double(noeuds);
    st.SetBytesProcessed(int64_t(st.iterations()) * texte.size() * 2);
}
BENCHMARK(BM_THtmlDocument_PrepareDocument)->Unit(benchmark::kMillisecond);

static void BM_Libxml2_htmlReadMemory(benchmark::State& st)
{
    const QByteArray octets = Texte().toUtf8();
    for (auto _ : st) {
        htmlDocPtr doc = htmlReadMemory(octets.constData(), int(octets.size()), nullptr, "UTF-8",
                                        HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
        benchmark::DoNotOptimize(doc);
        xmlFreeDoc(doc);
    }
    st.SetBytesProcessed(int64_t(st.iterations()) * octets.size());
}
BENCHMARK(BM_Libxml2_htmlReadMemory)->Unit(benchmark::kMillisecond);

static void BM_QTextDocument_setHtml(benchmark::State& st)
{
    const QString& texte = Texte();
    for (auto _ : st) {
        QTextDocument d;
        d.setHtml(texte);
        benchmark::DoNotOptimize(d.blockCount());
    }
    st.SetBytesProcessed(int64_t(st.iterations()) * texte.size() * 2);
}
BENCHMARK(BM_QTextDocument_setHtml)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
