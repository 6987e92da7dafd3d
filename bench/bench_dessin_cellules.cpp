// List cells painted into one picture: 10^5 text cells by the grid's DrawStdCell (without and
// with two quick-search words) beside QStyledItemDelegate::paint of the same texts in the same
// rectangles; and 10^4 HTML cells of list snippets by DrawStdHTML (parsed for each cell) and
// DrawStdHTMLCache (documents kept by the row source) beside a delegate's rich text through
// QTextDocument (set for each cell, and kept); and a full screen of HTML texts never drawn before.
#include "BancsQt.h"
#include "CommunProduits/Affichage/drawing/PainterCanvas.h"
#include "CommunProduits/Affichage/html/HtmlDocument.h"
#include "CommunProduits/Affichage/html/PoliceIcones.h"
#include "CommunProduits/Affichage/listsupport/DessinCellules.h"
#include "CommunProduits/Affichage/listsupport/GrilleListe.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStringListModel>
#include <QStyleFactory>
#include <QStyledItemDelegate>
#include <QTextDocument>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

constexpr int NombreTextes = 100000;
constexpr int NombreHtml = 10000;
// 8 x 40 cells fill one picture: 1280 x 880 pixels with text rows of 22, 1280 x 1600 with HTML
// rows of 40.
constexpr int Colonnes = 8;
constexpr int Lignes = 40;
constexpr int LargeurCellule = 160;
constexpr int HauteurCellule = 22;
constexpr int HauteurHtml = 40;

// Linear congruential step modulo 2^32, relying on unsigned wrap-around. The low 8 bits are
// dropped because they repeat with short periods, which leaves 24 bits. The caller's seed is
// updated in place, so a fixed starting seed gives the same texts in each run.
uint32_t Suivant(uint32_t& AGraine)
{
    AGraine = AGraine * 1103515245u + 12345u;
    return AGraine >> 8;
}

// Names, dates, numbers and durations as a list shows them.
const QStringList& Textes()
{
    static const QStringList t = [] {
        const char* const noms[] = {"Dupont", "Martin", "Bernard", "Lefèvre", "Moreau", "Laurent", "Garnier",
                                    "Chevalier", "Rousseau", "Fontaine"};
        const char* const prenoms[] = {"Jeanne", "Éloïse", "Hugo", "Chloé", "Théo", "Zoé", "Maël", "Inès"};
        QStringList r;
        uint32_t graine = 4242;
        for (int i = 0; i < NombreTextes; ++i) {
            const uint32_t v = Suivant(graine);
            // The position sets the kind of text, and the drawing loops rely on it: i % 4 == 2 is
            // the number, which they align right. With v = 100 the four cases give "Dupont Maël",
            // "17/04/2026", "100,00" and "4h12 Salle 100".
            switch (i % 4) {
            case 0:
                r << QStringLiteral("%1 %2").arg(QString::fromUtf8(noms[v % 10]), QString::fromUtf8(prenoms[(v >> 4) % 8]));
                break;
            // Days stop at 28 so that each month has them. The fixed year makes at least one text
            // in four match the search word 2026.
            case 1: r << QStringLiteral("%1/%2/2026").arg(1 + v % 28, 2, 10, QChar(u'0')).arg(1 + (v >> 5) % 12, 2, 10, QChar(u'0')); break;
            case 2: r << QStringLiteral("%1,%2").arg(v % 100000).arg(v % 100, 2, 10, QChar(u'0')); break;
            default: r << QStringLiteral("%1h%2 Salle %3").arg(v % 24).arg((v >> 3) % 60, 2, 10, QChar(u'0')).arg(v % 300); break;
            }
        }
        return r;
    }();
    return t;
}

// List snippets of 50 to 200 characters.
const std::vector<QString>& Snippets()
{
    static const std::vector<QString> s = [] {
        const char* const morceaux[] = {
            "<span style=\"color: #1452D2\">Dupont</span> ",
            "<b>12</b> élèves ",
            "Salle 104 ",
            "<span style=\"background-color: #FFF0C8\">Lundi 08h00</span> ",
            "<b>Mme Martin</b> (absente) ",
            "<i>cours annulé</i>, remplacé par une étude ",
            "<font color=\"#C0392B\">en retard</font> ",
        };
        std::vector<QString> r;
        uint32_t graine = 777;
        for (int i = 0; i < NombreHtml; ++i) {
            const uint32_t v = Suivant(graine);
            // Target of 50 to 200 characters, tags included. Whole pieces are added until it is
            // reached, so a text can end past its target. v = 2048 gives 50 + 85 = 135 and starts
            // at k = 2, with "Salle 104 ".
            const qsizetype cible = 50 + qsizetype(v % 151);
            QString t;
            std::size_t k = v >> 10;
            while (t.size() < cible) t += QString::fromUtf8(morceaux[k++ % std::size(morceaux)]);
            r.push_back(t);
        }
        return r;
    }();
    return s;
}

// Cells run left to right, then down, and start again at the top after 320: i = 329 falls in
// column 1 of row 41 % 40 = 1, so at x = 160 and y = 22 for text. Later cells paint over earlier
// ones, which keeps the picture small however many are drawn.
TRect Place(int i, int AHauteur)
{
    return Bounds((i % Colonnes) * LargeurCellule, ((i / Colonnes) % Lignes) * AHauteur, LargeurCellule, AHauteur);
}

QImage Image(int AHauteur)
{
    QImage i(Colonnes * LargeurCellule, Lignes * AHauteur, QImage::Format_ARGB32_Premultiplied);
    i.fill(Qt::white);
    return i;
}

// Member order matters: grille gets the addresses of owner and hote, so it is declared last, built
// after them and destroyed before them.
struct Grille
{
    QWidget hote;
    TProprietaireGrilleListeParDefaut owner;
    TVelloriaListe grille{&owner, &hote};
    Grille()
    {
        grille.SetDefaultRowHeight(HauteurCellule);
        grille.ReinitialiserZoom();
    }
};

using Etat = TListOkTDrawState;

void BM_DrawStdCell(benchmark::State& st)
{
    const QStringList& textes = Textes();
    Grille g;
    // canvas draws into image, so image is declared first and outlives it.
    QImage image = Image(HauteurCellule);
    TPainterCanvas canvas(&image);
    TDessinCellules d(g.grille);
    d.SetCanvasImage(&canvas);
    d.PreparerFonteCellule();
    // The argument only switches the search on: any value above 0 passes the same two words.
    if (st.range(0) > 0) d.SetMotsRecherche({QStringLiteral("dupont"), QStringLiteral("2026")});
    TRect r;
    for (auto _ : st) {
        // One iteration paints all 100,000 texts, so each of the 320 positions is painted over
        // about 312 times. The item count turns the time into cells per second.
        for (int i = 0; i < NombreTextes; ++i)
            d.DrawStdCell(r, Place(i, HauteurCellule), textes[i], i % 2 ? Etat{TOkTDrawState::gdAlternate1} : Etat{},
                          i % 4 == 2 ? TAlignment::taRightJustify : TAlignment::taLeftJustify, {}, clNone,
                          TBrushStyle::bsSolid, TVerticalAlignment::taVerticalCenter, -1);
        benchmark::DoNotOptimize(r);
    }
    st.SetItemsProcessed(st.iterations() * NombreTextes);
}
BENCHMARK(BM_DrawStdCell)->Arg(0)->Arg(2)->ArgName("mots")->Unit(benchmark::kMillisecond);

void BM_QStyledItemDelegate_Texte(benchmark::State& st)
{
    QStringListModel modele(Textes());
    QStyledItemDelegate delegue;
    QImage image = Image(HauteurCellule);
    QPainter p(&image);
    QStyleOptionViewItem opt;
    // Without State_Enabled the style would paint the texts in the disabled colours. No widget is
    // set in opt, so the delegate falls back on the application's style, chosen in main.
    opt.state = QStyle::State_Enabled;
    opt.font = QApplication::font();
    opt.fontMetrics = QFontMetrics(opt.font);
    for (auto _ : st) {
        for (int i = 0; i < NombreTextes; ++i) {
            const TRect r = Place(i, HauteurCellule);
            opt.rect = QRect(r.Left, r.Top, r.Width(), r.Height());
            opt.features = i % 2 ? QStyleOptionViewItem::Alternate : QStyleOptionViewItem::None;
            // Same rule as for DrawStdCell: numbers right, the rest left. The text itself comes
            // from the model, through the index.
            opt.displayAlignment = (i % 4 == 2 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
            delegue.paint(&p, opt, modele.index(i));
        }
    }
    st.SetItemsProcessed(st.iterations() * NombreTextes);
}
BENCHMARK(BM_QStyledItemDelegate_Texte)->Unit(benchmark::kMillisecond);

void BM_DrawStdHTML(benchmark::State& st)
{
    const auto& snippets = Snippets();
    Grille g;
    QImage image = Image(HauteurHtml);
    TPainterCanvas canvas(&image);
    TDessinCellules d(g.grille);
    d.SetCanvasImage(&canvas);
    d.PreparerFonteCellule();
    TRect r;
    for (auto _ : st) {
        for (int i = 0; i < NombreHtml; ++i)
            d.DrawStdHTML(r, Place(i, HauteurHtml), snippets[size_t(i)], {}, false);
        benchmark::DoNotOptimize(r);
    }
    st.SetItemsProcessed(st.iterations() * NombreHtml);
}
BENCHMARK(BM_DrawStdHTML)->Unit(benchmark::kMillisecond);

// A rich-text delegate: the snippet set into a document, drawn clipped to the cell.
void PeindreDocument(QPainter& p, QTextDocument& doc, const TRect& r)
{
    // save and restore keep one cell's offset and clip from adding to the next. After the
    // translation the clip is in document coordinates: a 160 x 40 cell gives 156 x 38, the width
    // the callers pass to setTextWidth. ctx.clip lets the layout skip what lies outside, and the
    // painter's clip cuts glyphs that cross the edge.
    p.save();
    p.translate(r.Left + 4, r.Top + 2);
    QAbstractTextDocumentLayout::PaintContext ctx;
    ctx.clip = QRectF(0, 0, r.Width() - 4, r.Height() - 2);
    p.setClipRect(ctx.clip);
    doc.documentLayout()->draw(&p, ctx);
    p.restore();
}

void BM_QTextDocument_Delegue(benchmark::State& st)
{
    const auto& snippets = Snippets();
    QImage image = Image(HauteurHtml);
    QPainter p(&image);
    for (auto _ : st) {
        for (int i = 0; i < NombreHtml; ++i) {
            // A new document for each cell puts parsing, layout and destruction all in the
            // measure. The margin is set to 0 because Qt's default of 4 would add to the offset
            // PeindreDocument applies.
            QTextDocument doc;
            doc.setDocumentMargin(0);
            doc.setHtml(snippets[size_t(i)]);
            doc.setTextWidth(LargeurCellule - 4);
            PeindreDocument(p, doc, Place(i, HauteurHtml));
        }
    }
    st.SetItemsProcessed(st.iterations() * NombreHtml);
}
BENCHMARK(BM_QTextDocument_Delegue)->Unit(benchmark::kMillisecond);

// A full screen (40 rows x 8 columns) of HTML texts never drawn before: each page's texts carry
// the page's number, so no cache of earlier pages serves them. Both sides draw the same texts.
QString TexteInedit(int APage, int ACellule)
{
    const auto& snippets = Snippets();
    // Page 31 starts at snippet 31 * 320 = 9920 and wraps to snippet 0 at its cell 80. The suffix
    // p31 still sets these texts apart from those of page 0.
    return snippets[size_t((APage * Colonnes * Lignes + ACellule) % NombreHtml)] + QStringLiteral("<b>p%1</b>").arg(APage);
}

void BM_DrawStdHTML_PageInedite(benchmark::State& st)
{
    Grille g;
    QImage image = Image(HauteurHtml);
    TPainterCanvas canvas(&image);
    TDessinCellules d(g.grille);
    d.SetCanvasImage(&canvas);
    d.PreparerFonteCellule();
    TRect r;
    int page = 0;
    for (auto _ : st) {
        // Building the strings is kept out of the timing, which leaves the drawing of one page. No
        // item count is set, so the result reads as time per screen.
        st.PauseTiming();
        std::vector<QString> textes;
        for (int i = 0; i < Colonnes * Lignes; ++i) textes.push_back(TexteInedit(page, i));
        ++page;
        st.ResumeTiming();
        // Called once per page, before its first cell.
        d.DebutPeinture();
        for (int i = 0; i < Colonnes * Lignes; ++i) d.DrawStdHTML(r, Place(i, HauteurHtml), textes[size_t(i)], {}, false);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_DrawStdHTML_PageInedite)->Unit(benchmark::kMillisecond);

void BM_QTextDocument_PageInedite(benchmark::State& st)
{
    QImage image = Image(HauteurHtml);
    QPainter p(&image);
    int page = 0;
    for (auto _ : st) {
        st.PauseTiming();
        std::vector<QString> textes;
        for (int i = 0; i < Colonnes * Lignes; ++i) textes.push_back(TexteInedit(page, i));
        ++page;
        // From here on each cell pays for its own document, from creation to destruction, while
        // the strings are already made.
        st.ResumeTiming();
        for (int i = 0; i < Colonnes * Lignes; ++i) {
            QTextDocument doc;
            doc.setDocumentMargin(0);
            doc.setHtml(textes[size_t(i)]);
            doc.setTextWidth(LargeurCellule - 4);
            PeindreDocument(p, doc, Place(i, HauteurHtml));
        }
    }
}
BENCHMARK(BM_QTextDocument_PageInedite)->Unit(benchmark::kMillisecond);

void BM_DrawStdHTMLCache(benchmark::State& st)
{
    const auto& snippets = Snippets();
    Grille g;
    QImage image = Image(HauteurHtml);
    TPainterCanvas canvas(&image);
    TDessinCellules d(g.grille);
    d.SetCanvasImage(&canvas);
    d.PreparerFonteCellule();
    // docs owns the documents for the whole run and DrawStdHTMLCache gets a raw pointer; entry i
    // holds snippet i.
    std::vector<std::unique_ptr<THtmlDocument>> docs;
    for (const QString& s : snippets) {
        docs.push_back(std::make_unique<THtmlDocument>());
        docs.back()->SetHTMLString(s);
    }
    TRect r;
    // Kept documents: parsed and laid out once before, as the row source keeps them.
    for (int i = 0; i < NombreHtml; ++i) d.DrawStdHTMLCache(r, Place(i, HauteurHtml), docs[size_t(i)].get(), {}, nullptr, false);
    for (auto _ : st) {
        d.DebutPeinture();
        for (int i = 0; i < NombreHtml; ++i) d.DrawStdHTMLCache(r, Place(i, HauteurHtml), docs[size_t(i)].get(), {}, nullptr, false);
        benchmark::DoNotOptimize(r);
    }
    st.SetItemsProcessed(st.iterations() * NombreHtml);
}
BENCHMARK(BM_DrawStdHTMLCache)->Unit(benchmark::kMillisecond);

void BM_QTextDocument_Garde(benchmark::State& st)
{
    const auto& snippets = Snippets();
    QImage image = Image(HauteurHtml);
    QPainter p(&image);
    std::vector<std::unique_ptr<QTextDocument>> docs;
    for (const QString& s : snippets) {
        docs.push_back(std::make_unique<QTextDocument>());
        docs.back()->setDocumentMargin(0);
        docs.back()->setHtml(s);
        docs.back()->setTextWidth(LargeurCellule - 4);
    }
    // An untimed first pass, since Qt may put off layout work until a document is drawn. The timed
    // loop then repeats the drawing of kept documents, as in BM_DrawStdHTMLCache.
    for (int i = 0; i < NombreHtml; ++i) PeindreDocument(p, *docs[size_t(i)], Place(i, HauteurHtml));
    for (auto _ : st)
        for (int i = 0; i < NombreHtml; ++i) PeindreDocument(p, *docs[size_t(i)], Place(i, HauteurHtml));
    st.SetItemsProcessed(st.iterations() * NombreHtml);
}
BENCHMARK(BM_QTextDocument_Garde)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return ExecuterBancsQt(argc, argv, [] {
        // A fixed style keeps the delegate's figures independent of the desktop theme. setStyle
        // takes ownership of the created style.
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        ChargerPoliceIcones();
    });
}
