// Parsing 1 MB of list-cell snippets (styled spans, links, icon-font glyphs, small tables and
// lists, character references), as list controls hand them to the engine: our document's
// preparation beside libxml2's HTML parser and Qt's rich-text import, on the same text.
// libxml2 reads the UTF-8 bytes; our parser and Qt's read the UTF-16 text they are given.
// Then 10,000 short cells (50 to 200 characters: spans, bold, icon-font glyphs, resource
// pictures) parsed, measured and drawn into a picture, one document each, beside Qt's rich
// text doing the same (setHtml, then documentSize and drawContents).
// Then a 200-row table with spans and one document of 2,000 paragraphs with lists, links and
// icon-font glyphs, each laid out and painted, then painted again as it stands (our document
// keeps its layout, Qt's too); one screen of 1 MB of prose painted again, Qt given the same
// visible rectangle to paint; and the growth of
// the time of parsing and laying out with the size of prose (1 to 10 MB) and with the depth of
// nested tables; and the first screen of a text shown for the first time.
#include "CommunProduits/Affichage/drawing/MesuresPolice.h"
#include "CommunProduits/Affichage/drawing/PainterCanvas.h"
#include "CommunProduits/Affichage/html/HtmlDocument.h"

#include <memory>
#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>

#include <QGuiApplication>
#include <QTextCursor>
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

// Cells of 50 to 200 characters, as a list shows them.
const std::vector<QString>& PetitesCellules()
{
    static const std::vector<QString> cellules = [] {
        const char* const morceaux[] = {
            "<span style=\"color: #1452D2\">Dupont</span> ",
            "<b>12</b> élèves ",
            "<ornafont ornacode=\"A\" style=\"color: red\"/> ",
            "<img resourceid=\"CocheVerte\"/> ",
            "Salle 104 ",
            "<span style=\"background-color: #FFF0C8\">Lundi 08h00</span> ",
            "<b>Mme Martin</b> (absente) ",
            "cours annulé, remplacé par une étude ",
        };
        std::vector<QString> r;
        uint32_t graine = 12345;
        for (int i = 0; i < 10000; ++i) {
            graine = graine * 1103515245u + 12345u;
            const qsizetype cible = 50 + qsizetype((graine >> 8) % 151);
            QString t;
            std::size_t k = graine >> 20;
            while (t.size() < cible) t += QString::fromUtf8(morceaux[k++ % std::size(morceaux)]);
            r.push_back(t.left(std::max<qsizetype>(cible, t.lastIndexOf(u'>') + 1)));
        }
        return r;
    }();
    return cellules;
}

constexpr TRect RectCellule{0, 0, 300, 60};

} // namespace

static void BM_Cellules_THtmlDocument_Analyse(benchmark::State& st)
{
    const auto& cellules = PetitesCellules();
    for (auto _ : st) {
        for (const QString& c : cellules) {
            THtmlDocument d;
            d.SetHTMLString(c);
            d.PrepareDocument();
            benchmark::DoNotOptimize(d.FlatChildNodes().size());
        }
    }
    st.counters["us_par_cellule"] = benchmark::Counter(double(cellules.size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Cellules_THtmlDocument_Analyse)->Unit(benchmark::kMillisecond);

static void BM_Cellules_THtmlDocument_MesureEtDessin(benchmark::State& st)
{
    const auto& cellules = PetitesCellules();
    std::vector<std::unique_ptr<THtmlDocument>> docs;
    for (const QString& c : cellules) {
        docs.push_back(std::make_unique<THtmlDocument>());
        docs.back()->SetHTMLString(c);
        docs.back()->PrepareDocument();
    }
    QImage image(RectCellule.Right, RectCellule.Bottom, QImage::Format_ARGB32_Premultiplied);
    TPainterCanvas canvas(&image);
    THtmlDocument::TypeDrawErrors erreurs;
    for (auto _ : st) {
        for (auto& d : docs) {
            // A new layout each time, as Qt's beside it: what a document keeps is for redraws.
            d->InvaliderMiseEnPage();
            const TRect r = d->Draw(canvas, RectCellule, {THtmlDocument::TypeDrawOption::doCalcSize}, erreurs);
            benchmark::DoNotOptimize(r);
            d->Draw(canvas, RectCellule, {}, erreurs);
        }
    }
    st.counters["us_par_cellule"] = benchmark::Counter(double(cellules.size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Cellules_THtmlDocument_MesureEtDessin)->Unit(benchmark::kMillisecond);

static void BM_Cellules_QTextDocument_Analyse(benchmark::State& st)
{
    const auto& cellules = PetitesCellules();
    for (auto _ : st) {
        for (const QString& c : cellules) {
            QTextDocument d;
            d.setHtml(c);
            benchmark::DoNotOptimize(d.blockCount());
        }
    }
    st.counters["us_par_cellule"] = benchmark::Counter(double(cellules.size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Cellules_QTextDocument_Analyse)->Unit(benchmark::kMillisecond);

static void BM_Cellules_QTextDocument_MesureEtDessin(benchmark::State& st)
{
    const auto& cellules = PetitesCellules();
    std::vector<std::unique_ptr<QTextDocument>> docs;
    for (const QString& c : cellules) {
        docs.push_back(std::make_unique<QTextDocument>());
        docs.back()->setTextWidth(RectCellule.Right);
        docs.back()->setHtml(c);
    }
    QImage image(RectCellule.Right, RectCellule.Bottom, QImage::Format_ARGB32_Premultiplied);
    QPainter peintre(&image);
    for (auto _ : st) {
        for (auto& d : docs) {
            // A new layout each time, as the engine measures each time.
            d->markContentsDirty(0, d->characterCount());
            benchmark::DoNotOptimize(d->documentLayout()->documentSize());
            d->drawContents(&peintre, QRectF(0, 0, RectCellule.Right, RectCellule.Bottom));
        }
    }
    st.counters["us_par_cellule"] = benchmark::Counter(double(cellules.size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Cellules_QTextDocument_MesureEtDessin)->Unit(benchmark::kMillisecond);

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

// ---- A 200 × 6 table with spans: laid out and drawn, then redrawn at the same width ----

namespace {

QString Table200()
{
    QString t = QStringLiteral("<table border=\"1\" cellpadding=\"2\">");
    for (int r = 0; r < 200; ++r) {
        t += QStringLiteral("<tr>");
        for (int c = 0; c < 6; ++c) {
            // A row span every 7 rows in column 0, a column span every 5 rows over columns 2-3.
            if (c == 0 && r % 7 == 1) continue;
            if (c == 3 && r % 5 == 0) continue;
            QString attributs;
            if (c == 0 && r % 7 == 0) attributs = QStringLiteral(" rowspan=\"2\"");
            if (c == 2 && r % 5 == 0) attributs = QStringLiteral(" colspan=\"2\"");
            t += QStringLiteral("<td%1>Élève %2 — cours %3</td>").arg(attributs).arg(r).arg(c);
        }
        t += QStringLiteral("</tr>");
    }
    return t + QStringLiteral("</table>");
}

constexpr TRect RectTable{0, 0, 800, 12000};

} // namespace

static void BM_Table200_THtmlDocument_MiseEnPageEtDessin(benchmark::State& st)
{
    const QString html = Table200();
    QImage image(RectTable.Right, 2000, QImage::Format_ARGB32_Premultiplied);
    TPainterCanvas canvas(&image);
    for (auto _ : st) {
        THtmlDocument d;
        d.SetHTMLString(html);
        d.SetDefaultFont(QStringLiteral("Arial"), 9, {});
        THtmlDocument::TypeDrawErrors erreurs;
        benchmark::DoNotOptimize(d.Draw(canvas, RectTable, {}, erreurs));
    }
}
BENCHMARK(BM_Table200_THtmlDocument_MiseEnPageEtDessin)->Unit(benchmark::kMillisecond);

static void BM_Table200_QTextDocument_MiseEnPageEtDessin(benchmark::State& st)
{
    const QString html = Table200();
    QImage image(RectTable.Right, 2000, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : st) {
        QTextDocument d;
        d.setDefaultFont(QFont(QStringLiteral("Arial"), 9));
        d.setHtml(html);
        d.setTextWidth(RectTable.Right);
        QPainter peintre(&image);
        d.drawContents(&peintre, QRectF(0, 0, RectTable.Right, RectTable.Bottom));
    }
}
BENCHMARK(BM_Table200_QTextDocument_MiseEnPageEtDessin)->Unit(benchmark::kMillisecond);

static void BM_Table200_THtmlDocument_Redessin(benchmark::State& st)
{
    QImage image(RectTable.Right, 2000, QImage::Format_ARGB32_Premultiplied);
    TPainterCanvas canvas(&image);
    THtmlDocument d;
    d.SetHTMLString(Table200());
    d.SetDefaultFont(QStringLiteral("Arial"), 9, {});
    THtmlDocument::TypeDrawErrors erreurs;
    d.Draw(canvas, RectTable, {}, erreurs);
    for (auto _ : st) benchmark::DoNotOptimize(d.Draw(canvas, RectTable, {}, erreurs));
}
BENCHMARK(BM_Table200_THtmlDocument_Redessin)->Unit(benchmark::kMillisecond);

static void BM_Table200_QTextDocument_Redessin(benchmark::State& st)
{
    QImage image(RectTable.Right, 2000, QImage::Format_ARGB32_Premultiplied);
    QTextDocument d;
    d.setDefaultFont(QFont(QStringLiteral("Arial"), 9));
    d.setHtml(Table200());
    d.setTextWidth(RectTable.Right);
    benchmark::DoNotOptimize(d.documentLayout()->documentSize());
    for (auto _ : st) {
        QPainter peintre(&image);
        d.drawContents(&peintre, QRectF(0, 0, RectTable.Right, RectTable.Bottom));
    }
}
BENCHMARK(BM_Table200_QTextDocument_Redessin)->Unit(benchmark::kMillisecond);

// ---- One long document: laid out and painted, then painted again ----

namespace {

const QString& LongDocument()
{
    static const QString t = [] {
        QString r;
        for (int i = 0; i < 2000; ++i) {
            r += QStringLiteral("<p>Paragraphe %1 avec un <a href=\"fiche:%1\">lien vers la fiche</a>, un glyphe "
                                "<ornafont ornacode=\"A\" style=\"color: red\"/> et du texte courant, assez long pour "
                                "occuper plus d'une ligne à cette largeur : <b>cours</b> de <i>mathématiques</i>.</p>")
                     .arg(i);
            if (i % 10 == 0) r += QStringLiteral("<ul><li>Premier point</li><li>Second point <b>gras</b></li></ul>");
            if (i % 20 == 5) r += QStringLiteral("<ol type=\"I\"><li>un</li><li>deux</li><li>trois</li></ol>");
        }
        return r;
    }();
    return t;
}

constexpr int32_t LargeurLongue = 600;
// The whole document is painted; the picture keeps its first screen.
constexpr TRect RectLong{0, 0, LargeurLongue, 1 << 28};

} // namespace

static void BM_Long_THtmlDocument(benchmark::State& st, bool ARedessin)
{
    THtmlDocument d;
    d.SetHTMLString(LongDocument());
    d.PrepareDocument();
    QImage image(LargeurLongue, 800, QImage::Format_ARGB32_Premultiplied);
    TPainterCanvas canvas(&image);
    THtmlDocument::TypeDrawErrors erreurs;
    if (ARedessin) d.Draw(canvas, RectLong, {}, erreurs);
    for (auto _ : st) {
        if (!ARedessin) {
            // Laid out again, as Qt's beside it (markContentsDirty).
            d.InvaliderMiseEnPage();
            benchmark::DoNotOptimize(d.Draw(canvas, RectLong, {THtmlDocument::TypeDrawOption::doCalcSize}, erreurs));
        }
        benchmark::DoNotOptimize(d.Draw(canvas, RectLong, {}, erreurs));
    }
}
BENCHMARK_CAPTURE(BM_Long_THtmlDocument, MiseEnPageEtDessin, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Long_THtmlDocument, Redessin, true)->Unit(benchmark::kMillisecond);

static void BM_Long_QTextDocument(benchmark::State& st, bool ARedessin)
{
    QTextDocument d;
    d.setTextWidth(LargeurLongue);
    d.setHtml(LongDocument());
    QImage image(LargeurLongue, 800, QImage::Format_ARGB32_Premultiplied);
    QPainter peintre(&image);
    const auto taille = [&d] { return d.documentLayout()->documentSize(); };
    // The same clip as ours: the picture's screen, which is all our canvas paints.
    const QRectF visible(0, 0, LargeurLongue, 800);
    if (ARedessin) d.drawContents(&peintre, visible);
    for (auto _ : st) {
        if (!ARedessin) d.markContentsDirty(0, d.characterCount());
        const QSizeF s = taille();
        d.drawContents(&peintre, visible);
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK_CAPTURE(BM_Long_QTextDocument, MiseEnPageEtDessin, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Long_QTextDocument, Redessin, true)->Unit(benchmark::kMillisecond);

namespace {

// A class list: names full of accents, as a school's are.
const QString& ListeDeNoms()
{
    static const QString t = [] {
        const char* const prenoms[] = {"Éloïse", "Bérénice", "Gaëlle", "Noël", "Chloé", "Zoé", "Anaïs", "Jérôme",
                                       "François", "Hélène", "Léa", "Maël"};
        const char* const noms[] = {"Lefèvre", "Bézier", "Dupré", "Guérin", "Müller", "Fançon", "Bellœil", "Pétré"};
        QString r = QStringLiteral("<table>");
        for (int i = 0; i < 3000; ++i)
            r += QStringLiteral("<tr><td>%1 %2</td><td>élève de %3e</td></tr>")
                     .arg(QString::fromUtf8(prenoms[i % 12]), QString::fromUtf8(noms[(i / 12) % 8]))
                     .arg(3 + i % 4);
        return r + QStringLiteral("</table>");
    }();
    return t;
}

} // namespace

// A search of three words, whatever their case and accents, each found word marked, the text
// parsed first (our search parses the text again before it marks it): in the long text and in a
// class list. Qt's beside it: the same text parsed, each word found ignoring case (it cannot
// ignore accents) and marked with a background.
static void BM_Recherche_THtmlDocument(benchmark::State& st, bool ANoms)
{
    const std::vector<QString> mots = ANoms
        ? std::vector<QString>{QStringLiteral("helene"), QStringLiteral("GUERIN"), QStringLiteral("eleve")}
        : std::vector<QString>{QStringLiteral("mathematiques"), QStringLiteral("FICHE"), QStringLiteral("cours")};
    std::size_t trouves = 0;
    for (auto _ : st) {
        // a new document each time, as Qt's side makes one
        THtmlDocument d;
        d.SetHTMLString(ANoms ? ListeDeNoms() : LongDocument());
        trouves = d.SearchWords(mots, {}).size();
    }
    st.counters["trouves"] = double(trouves);
}
BENCHMARK_CAPTURE(BM_Recherche_THtmlDocument, Long, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Recherche_THtmlDocument, Noms, true)->Unit(benchmark::kMillisecond);

static void BM_Recherche_QTextDocument(benchmark::State& st, bool ANoms)
{
    const QStringList mots = ANoms ? QStringList{QStringLiteral("hélène"), QStringLiteral("GUÉRIN"), QStringLiteral("élève")}
                                   : QStringList{QStringLiteral("mathématiques"), QStringLiteral("FICHE"), QStringLiteral("cours")};
    QTextCharFormat marque;
    marque.setBackground(Qt::yellow);
    std::size_t trouves = 0;
    for (auto _ : st) {
        QTextDocument d;
        d.setHtml(ANoms ? ListeDeNoms() : LongDocument());
        trouves = 0;
        for (const QString& mot : mots)
            for (QTextCursor c = d.find(mot); !c.isNull(); c = d.find(mot, c)) {
                c.mergeCharFormat(marque);
                ++trouves;
            }
    }
    st.counters["trouves"] = double(trouves);
}
BENCHMARK_CAPTURE(BM_Recherche_QTextDocument, Long, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Recherche_QTextDocument, Noms, true)->Unit(benchmark::kMillisecond);

// ---- Growth: prose of 1 to 10 MB (parsed and laid out) and 5 to 40 nested tables ----
// Each prose size is run once before it is timed, on both sides: a large size otherwise times
// only its first run (fresh memory, nothing measured yet) against many runs of a small one.

namespace {

QString Prose(qsizetype ATaille)
{
    QString r;
    for (int i = 0; r.size() < ATaille; ++i)
        r += QStringLiteral("<p>Le conseil de classe du trimestre %1 aura lieu jeudi en salle B104 ; les <b>délégués</b> "
                            "y présenteront le bilan de la classe, et chacun pourra <i>intervenir</i> sur les points "
                            "inscrits à l'ordre du jour, dans le temps qui lui est donné.</p>")
                 .arg(i);
    return r;
}

QString TablesImbriquees(int ANiveaux)
{
    return QStringLiteral("<table border=\"1\"><tr><td>a</td><td>").repeated(ANiveaux) + QStringLiteral("fond")
        + QStringLiteral("</td></tr></table>").repeated(ANiveaux);
}

} // namespace

// The whole text is read: the bounds on outside text are raised past it.
static void SansBornes(THtmlDocument& ADoc)
{
    THtmlDocument::TypeLimites l;
    l.NoeudsMax = 100'000'000;
    l.LongueurMax = 1'000'000'000;
    ADoc.SetLimites(l);
}

static void BM_Croissance_Prose_THtmlDocument(benchmark::State& st)
{
    const QString html = Prose(qsizetype(st.range(0)) * 1024 * 1024);
    QImage image(LargeurLongue, 800, QImage::Format_ARGB32_Premultiplied);
    TPainterCanvas canvas(&image);
    for (auto _ : st) {
        // Each round is a first reading: the measures kept from the previous round would hide
        // the cost of the texts a larger page no longer keeps.
        st.PauseTiming();
        THtmlDocument::InvaliderToutesLesMisesEnPage();
        st.ResumeTiming();
        THtmlDocument d;
        SansBornes(d);
        d.SetHTMLString(html);
        d.PrepareDocument();
        if (d.Tronque()) st.SkipWithError("texte coupé");
        THtmlDocument::TypeDrawErrors erreurs;
        benchmark::DoNotOptimize(d.Draw(canvas, RectLong, {THtmlDocument::TypeDrawOption::doCalcSize}, erreurs));
    }
    st.SetBytesProcessed(int64_t(st.iterations()) * html.size());
}
BENCHMARK(BM_Croissance_Prose_THtmlDocument)
    ->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Arg(10)->MinWarmUpTime(0.1)->Unit(benchmark::kMillisecond);

// The same growth split in three: reading, layout and freeing, each timed alone.
static void BM_Croissance_Prose_THtmlDocument_Etapes(benchmark::State& st)
{
    const QString html = Prose(qsizetype(st.range(0)) * 1024 * 1024);
    QImage image(LargeurLongue, 800, QImage::Format_ARGB32_Premultiplied);
    TPainterCanvas canvas(&image);
    const int etape = int(st.range(1));
    for (auto _ : st) {
        st.PauseTiming();
        THtmlDocument::InvaliderToutesLesMisesEnPage();
        if (etape == 0) st.ResumeTiming();
        auto d = std::make_unique<THtmlDocument>();
        SansBornes(*d);
        d->SetHTMLString(html);
        d->PrepareDocument();
        if (etape == 0) st.PauseTiming(); else if (etape == 1) st.ResumeTiming();
        THtmlDocument::TypeDrawErrors erreurs;
        benchmark::DoNotOptimize(d->Draw(canvas, RectLong, {THtmlDocument::TypeDrawOption::doCalcSize}, erreurs));
        if (etape == 1) st.PauseTiming(); else if (etape == 2) st.ResumeTiming();
        d.reset();
        if (etape != 2) st.ResumeTiming();
    }
}
BENCHMARK(BM_Croissance_Prose_THtmlDocument_Etapes)
    ->ArgsProduct({{1, 2, 4, 8}, {0, 1, 2}})->ArgNames({"Mo", "etape"})->Unit(benchmark::kMillisecond);

static void BM_Croissance_Prose_QTextDocument(benchmark::State& st)
{
    const QString html = Prose(qsizetype(st.range(0)) * 1024 * 1024);
    for (auto _ : st) {
        QTextDocument d;
        d.setTextWidth(LargeurLongue);
        d.setHtml(html);
        benchmark::DoNotOptimize(d.documentLayout()->documentSize());
    }
    st.SetBytesProcessed(int64_t(st.iterations()) * html.size());
}
BENCHMARK(BM_Croissance_Prose_QTextDocument)
    ->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Arg(10)->MinWarmUpTime(0.1)->Unit(benchmark::kMillisecond);

// One screen of a 1 MB document painted again, the same clip on both sides.
static void BM_Ecran1Mo_THtmlDocument_Redessin(benchmark::State& st)
{
    QImage image(LargeurLongue, 800, QImage::Format_ARGB32_Premultiplied);
    TPainterCanvas canvas(&image);
    THtmlDocument d;
    SansBornes(d);
    d.SetHTMLString(Prose(1024 * 1024));
    d.PrepareDocument();
    THtmlDocument::TypeDrawErrors erreurs;
    d.Draw(canvas, RectLong, {}, erreurs);
    for (auto _ : st) benchmark::DoNotOptimize(d.Draw(canvas, RectLong, {}, erreurs));
}
BENCHMARK(BM_Ecran1Mo_THtmlDocument_Redessin)->Unit(benchmark::kMillisecond);

static void BM_Ecran1Mo_QTextDocument_Redessin(benchmark::State& st)
{
    QImage image(LargeurLongue, 800, QImage::Format_ARGB32_Premultiplied);
    QPainter peintre(&image);
    QTextDocument d;
    d.setTextWidth(LargeurLongue);
    d.setHtml(Prose(1024 * 1024));
    const QRectF visible(0, 0, LargeurLongue, 800);
    d.drawContents(&peintre, visible);
    for (auto _ : st) d.drawContents(&peintre, visible);
}
BENCHMARK(BM_Ecran1Mo_QTextDocument_Redessin)->Unit(benchmark::kMillisecond);

// A text shown for the first time, as a viewer shows one text after another in its document:
// laid out whole without painting, then its first screen painted. Each run forgets what the
// process kept of the fonts and layouts (a new text brings words not measured yet); Qt's
// document beside it is made, laid out and painted anew each time on the same text.
static void BM_PremierEcran_THtmlDocument(benchmark::State& st)
{
    QImage image(LargeurLongue, 800, QImage::Format_ARGB32_Premultiplied);
    const QString texte = Prose(16 * 1024);
    THtmlDocument d;
    d.SetDessinComplet(true);
    for (auto _ : st) {
        OublierMesuresPolices();
        THtmlDocument::InvaliderToutesLesMisesEnPage();
        d.SetHTMLString(texte);
        THtmlDocument::TypeDrawErrors erreurs;
        {
            QPainter peintre(&image);
            TPainterCanvas mesure(peintre, RectLong);
            mesure.SelectClipRect(TRect{-2, -2, -1, -1});
            d.Draw(mesure, RectLong, {}, erreurs);
        }
        QPainter peintre(&image);
        TPainterCanvas ecran(peintre, RectLong);
        ecran.SelectClipRect(TRect{0, 0, LargeurLongue, 800});
        benchmark::DoNotOptimize(d.Draw(ecran, RectLong, {}, erreurs));
    }
}
BENCHMARK(BM_PremierEcran_THtmlDocument)->Unit(benchmark::kMillisecond);

static void BM_PremierEcran_QTextDocument(benchmark::State& st)
{
    QImage image(LargeurLongue, 800, QImage::Format_ARGB32_Premultiplied);
    const QString texte = Prose(16 * 1024);
    const QRectF visible(0, 0, LargeurLongue, 800);
    for (auto _ : st) {
        QTextDocument d;
        d.setTextWidth(LargeurLongue);
        d.setHtml(texte);
        QPainter peintre(&image);
        d.drawContents(&peintre, visible);
    }
}
BENCHMARK(BM_PremierEcran_QTextDocument)->Unit(benchmark::kMillisecond);

static void BM_Croissance_TablesImbriquees_THtmlDocument(benchmark::State& st)
{
    const QString html = TablesImbriquees(int(st.range(0)));
    QImage image(4000, 800, QImage::Format_ARGB32_Premultiplied);
    TPainterCanvas canvas(&image);
    for (auto _ : st) {
        THtmlDocument d;
        d.SetHTMLString(html);
        THtmlDocument::TypeDrawErrors erreurs;
        benchmark::DoNotOptimize(d.Draw(canvas, {0, 0, 4000, 1 << 28}, {THtmlDocument::TypeDrawOption::doCalcSize}, erreurs));
    }
}
// The reader keeps 64 levels of nodes: from about 21 tables on, the deeper ones are dropped
// and only the reading grows.
BENCHMARK(BM_Croissance_TablesImbriquees_THtmlDocument)
    ->Arg(5)->Arg(10)->Arg(20)->Arg(40)->Arg(80)->Arg(160)->Unit(benchmark::kMillisecond);

static void BM_Croissance_TablesImbriquees_QTextDocument(benchmark::State& st)
{
    const QString html = TablesImbriquees(int(st.range(0)));
    for (auto _ : st) {
        QTextDocument d;
        d.setTextWidth(4000);
        d.setHtml(html);
        benchmark::DoNotOptimize(d.documentLayout()->documentSize());
    }
}
// Qt's time grows by a factor of about 2 per level (20 levels: 50 s): it is timed up to 15.
BENCHMARK(BM_Croissance_TablesImbriquees_QTextDocument)->Arg(5)->Arg(10)->Arg(15)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
