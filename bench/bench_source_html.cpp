// The HTML source window at show: 100 KB of HTML re-indented and coloured in the editor, beside a
// QSyntaxHighlighter that gives the same colours by the same rules to the same re-indented text
// in a QTextDocument. Like for like: each pair ends in the same state, the text held by a text
// edit with its layout as the edit leaves it after the change, or one frame of 800 × 600 drawn.
// The counter "blocs_mis_en_page" tells how many blocks each side has laid out, "blocs_colores"
// how many hold a marked character, in character formats or in the highlighter's. Before the
// runs, the editor and the highlighter are checked to end with the same text and the same format
// on every character.
#include "BancsQt.h"
#include "CommunProduits/Affichage/editeurs/VWHTMLMemoDebug.h"

#include <QSet>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <cstdio>

namespace {

// About 100 KB of nested markup with attributes, quoted values, text and an unknown tag.
const QString& Html100Ko()
{
    static const QString texte = [] {
        QString t;
        int32_t i = 0;
        while (t.size() < 100 * 1024) {
            t += QStringLiteral("<div class=\"bloc%1\" style=\"color: red\"><p id=\"p%1\">Paragraphe %1 <b>gras</b>"
                                "<span title=\"t\">texte</span><br/><spam>x</spam></p><table border=\"1\"><tr>"
                                "<td colspan=\"2\">cellule</td></tr></table></div>")
                     .arg(i++);
        }
        return t;
    }();
    return texte;
}

class TColorationHTML : public QSyntaxHighlighter
{
public:
    explicit TColorationHTML(QTextDocument* ADocument) : QSyntaxHighlighter(ADocument)
    {
        for (const QString& m : VocabulaireHTML()) FConnus.insert(m.toLower());
        for (int i = 0; i < 5; ++i) FFormats[size_t(i)] = FormatSource(TypeFormatSource(i));
    }

protected:
    void highlightBlock(const QString& ATexte) override
    {
        const auto formats = FormatsLigneHTML(ATexte, [this](QStringView m) { return FConnus.contains(m.toString().toLower()); });
        size_t i = 0;
        while (i < formats.size()) {
            size_t j = i + 1;
            while (j < formats.size() && formats[j] == formats[i]) ++j;
            if (formats[i] != TypeFormatSource::Normal) setFormat(int(i), int(j - i), FFormats[size_t(formats[i])]);
            i = j;
        }
    }

private:
    QSet<QString> FConnus;
    std::array<QTextCharFormat, 5> FFormats;
};

// The editor's page: no wrapping, its font.
void PreparerVue(QTextEdit& AVue)
{
    AVue.setLineWrapMode(QTextEdit::NoWrap);
    QFont police(QStringLiteral("Courier New"));
    police.setPointSize(9);
    AVue.document()->setDefaultFont(police);
    AVue.setFont(police);
}

int64_t BlocsMisEnPage(const QTextDocument& ADocument)
{
    int64_t n = 0;
    for (QTextBlock b = ADocument.begin(); b.isValid(); b = b.next())
        if (b.layout() && b.layout()->lineCount() > 0) ++n;
    return n;
}

// The previous round's text edit goes outside the measure: the last one is counted.
template <typename T>
void Liberer(benchmark::State& AEtat, std::unique_ptr<T>& AObjet)
{
    AEtat.PauseTiming();
    AObjet.reset();
    AEtat.ResumeTiming();
}

int64_t BlocsColores(const QTextDocument& ADocument)
{
    const QTextCharFormat& normal = FormatSource(TypeFormatSource::Normal);
    int64_t n = 0;
    for (QTextBlock b = ADocument.begin(); b.isValid(); b = b.next()) {
        bool colore = b.layout() && !b.layout()->formats().isEmpty();
        for (QTextBlock::iterator it = b.begin(); !colore && !it.atEnd(); ++it)
            colore = it.fragment().charFormat() != normal && it.fragment().charFormat() != QTextCharFormat();
        if (colore) ++n;
    }
    return n;
}

void Terminer(benchmark::State& AEtat, const QTextDocument& ADocument)
{
    AEtat.SetBytesProcessed(int64_t(AEtat.iterations()) * Html100Ko().size() * 2);
    AEtat.counters["blocs"] = double(ADocument.blockCount());
    AEtat.counters["blocs_mis_en_page"] = double(BlocsMisEnPage(ADocument));
    AEtat.counters["blocs_colores"] = double(BlocsColores(ADocument));
}

void BM_SourceHTML_Reformater(benchmark::State& AEtat)
{
    std::unique_ptr<TVWHTMLMemoDebug> editeur;
    for (auto _ : AEtat) {
        Liberer(AEtat, editeur);
        editeur = std::make_unique<TVWHTMLMemoDebug>();
        editeur->DefinirSource(Html100Ko());
        editeur->Reformater(true);
        benchmark::DoNotOptimize(editeur->document()->characterCount());
    }
    Terminer(AEtat, *editeur->document());
}
BENCHMARK(BM_SourceHTML_Reformater)->Unit(benchmark::kMillisecond);

// The same with the text first put in the editor as it is: one unindented line laid out before
// the re-indentation.
void BM_SourceHTML_ReformaterTexteDansLEditeur(benchmark::State& AEtat)
{
    std::unique_ptr<TVWHTMLMemoDebug> editeur;
    for (auto _ : AEtat) {
        Liberer(AEtat, editeur);
        editeur = std::make_unique<TVWHTMLMemoDebug>();
        editeur->setPlainText(Html100Ko());
        editeur->Reformater(true);
        benchmark::DoNotOptimize(editeur->document()->characterCount());
    }
    Terminer(AEtat, *editeur->document());
}
BENCHMARK(BM_SourceHTML_ReformaterTexteDansLEditeur)->Unit(benchmark::kMillisecond);

// The anchor of the editor: the highlighter over the document of a text edit, so that the text
// edit's layout follows the change as it does in the editor.
void BM_QSyntaxHighlighter_MemesRegles(benchmark::State& AEtat)
{
    std::unique_ptr<QTextEdit> vue;
    for (auto _ : AEtat) {
        Liberer(AEtat, vue);
        vue = std::make_unique<QTextEdit>();
        PreparerVue(*vue);
        TColorationHTML* coloration = new TColorationHTML(vue->document());
        vue->setPlainText(IndenterTexteHTML(Html100Ko()).join(u'\n'));
        benchmark::DoNotOptimize(coloration);
        benchmark::DoNotOptimize(vue->document()->characterCount());
    }
    Terminer(AEtat, *vue->document());
}
BENCHMARK(BM_QSyntaxHighlighter_MemesRegles)->Unit(benchmark::kMillisecond);

// The document of a highlighter hears of changes only once it has a layout. Here it has one,
// with no page, which lays out nothing: the highlighter colours every block, and no view lays
// them out.
void PreparerDocumentColore(QTextDocument& ADocument)
{
    ADocument.setPageSize(QSizeF(0, 0));
    ADocument.documentLayout();
}

// The highlighter over a bare document (freed with it), with a layout or without.
void SurlignerDocument(benchmark::State& AEtat, bool AAvecMiseEnPage)
{
    std::unique_ptr<QTextDocument> document;
    for (auto _ : AEtat) {
        Liberer(AEtat, document);
        document = std::make_unique<QTextDocument>();
        if (AAvecMiseEnPage) PreparerDocumentColore(*document);
        new TColorationHTML(document.get());
        document->setPlainText(IndenterTexteHTML(Html100Ko()).join(u'\n'));
        benchmark::DoNotOptimize(document->characterCount());
    }
    Terminer(AEtat, *document);
}

// Without a layout the highlighter is never told of the text and colours nothing
// ("blocs_colores" 0): the re-indentation and the plain text alone, a floor below the
// like-for-like anchor that follows.
void BM_QSyntaxHighlighter_DocumentSeul(benchmark::State& AEtat)
{
    SurlignerDocument(AEtat, false);
}
BENCHMARK(BM_QSyntaxHighlighter_DocumentSeul)->Unit(benchmark::kMillisecond);

void BM_QSyntaxHighlighter_DocumentColore(benchmark::State& AEtat)
{
    SurlignerDocument(AEtat, true);
}
BENCHMARK(BM_QSyntaxHighlighter_DocumentColore)->Unit(benchmark::kMillisecond);

// Up to the first frame of 800 × 600 drawn.
void BM_SourceHTML_PremiereImage(benchmark::State& AEtat)
{
    std::unique_ptr<TVWHTMLMemoDebug> editeur;
    for (auto _ : AEtat) {
        Liberer(AEtat, editeur);
        editeur = std::make_unique<TVWHTMLMemoDebug>();
        editeur->resize(800, 600);
        editeur->DefinirSource(Html100Ko());
        editeur->Reformater(true);
        benchmark::DoNotOptimize(editeur->viewport()->grab());
    }
    Terminer(AEtat, *editeur->document());
}
BENCHMARK(BM_SourceHTML_PremiereImage)->Unit(benchmark::kMillisecond);

void BM_QSyntaxHighlighter_PremiereImage(benchmark::State& AEtat)
{
    std::unique_ptr<QTextEdit> vue;
    for (auto _ : AEtat) {
        Liberer(AEtat, vue);
        vue = std::make_unique<QTextEdit>();
        PreparerVue(*vue);
        vue->resize(800, 600);
        new TColorationHTML(vue->document());
        vue->setPlainText(IndenterTexteHTML(Html100Ko()).join(u'\n'));
        benchmark::DoNotOptimize(vue->viewport()->grab());
    }
    Terminer(AEtat, *vue->document());
}
BENCHMARK(BM_QSyntaxHighlighter_PremiereImage)->Unit(benchmark::kMillisecond);

// Like for like: the editor's document and the highlighter's hold the same text, and every
// character has the same format on both sides (the highlighter's, or the plain one where it sets
// none). Answers the first difference, or nothing.
QString DifferenceEntreLesDeuxCotes()
{
    TVWHTMLMemoDebug editeur;
    editeur.DefinirSource(Html100Ko());
    editeur.Reformater(true);
    QTextDocument ancre;
    PreparerDocumentColore(ancre);
    new TColorationHTML(&ancre);   // freed with the document
    ancre.setPlainText(IndenterTexteHTML(Html100Ko()).join(u'\n'));
    const QTextDocument& montre = *editeur.document();
    if (montre.toPlainText() != ancre.toPlainText()) return QStringLiteral("texte");
    if (BlocsColores(ancre) == 0) return QStringLiteral("aucun bloc coloré par le surligneur");
    const QTextCharFormat& normal = FormatSource(TypeFormatSource::Normal);
    for (QTextBlock a = ancre.begin(), e = montre.begin(); a.isValid() && e.isValid(); a = a.next(), e = e.next()) {
        std::vector<QTextCharFormat> attendus(size_t(a.length() - 1), normal);
        for (const QTextLayout::FormatRange& r : a.layout()->formats())
            for (int32_t k = r.start; k < r.start + r.length && k < int32_t(attendus.size()); ++k) attendus[size_t(k)] = r.format;
        for (QTextBlock::iterator it = e.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            for (int32_t k = f.position() - e.position(); k < f.position() - e.position() + f.length(); ++k)
                if (f.charFormat() != attendus[size_t(k)])
                    return QStringLiteral("format, ligne %1, colonne %2").arg(a.blockNumber() + 1).arg(k + 1);
        }
    }
    return {};
}

} // namespace

int main(int argc, char** argv)
{
    bool differents = false;
    const int r = ExecuterBancsQt(argc, argv, [&differents] {
        const QString difference = DifferenceEntreLesDeuxCotes();
        if (difference.isEmpty()) return;
        std::fprintf(stderr, "Les deux côtés diffèrent : %s\n", qUtf8Printable(difference));
        differents = true;
    });
    return differents ? 1 : r;
}
