// The HTML source window at show: 100 KB of HTML re-indented and coloured in the editor, beside a
// QSyntaxHighlighter that gives the same colours by the same rules to the same re-indented text
// in a QTextDocument.
#include "BancsQt.h"
#include "CommunProduits/Affichage/editeurs/VWHTMLMemoDebug.h"

#include <QSet>
#include <QSyntaxHighlighter>
#include <QTextDocument>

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

QTextCharFormat FormatBanc(TypeFormatSource AFormat)
{
    QTextCharFormat f;
    const QColor couleurs[] = {QColor(0, 0, 0), QColor(0, 0, 255), QColor(255, 0, 0), QColor(128, 0, 128), QColor(255, 0, 0)};
    f.setForeground(couleurs[size_t(AFormat)]);
    if (AFormat != TypeFormatSource::Normal) f.setFontWeight(QFont::Bold);
    if (AFormat == TypeFormatSource::Inconnu) f.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    return f;
}

class TColorationHTML : public QSyntaxHighlighter
{
public:
    explicit TColorationHTML(QTextDocument* ADocument) : QSyntaxHighlighter(ADocument)
    {
        for (const QString& m : VocabulaireHTML()) FConnus.insert(m.toLower());
        for (int i = 0; i < 5; ++i) FFormats[size_t(i)] = FormatBanc(TypeFormatSource(i));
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

void BM_SourceHTML_Reformater(benchmark::State& AEtat)
{
    for (auto _ : AEtat) {
        TVWHTMLMemoDebug editeur;
        editeur.DefinirSource(Html100Ko());
        editeur.Reformater(true);
        benchmark::DoNotOptimize(editeur.document()->characterCount());
    }
    AEtat.SetBytesProcessed(int64_t(AEtat.iterations()) * Html100Ko().size() * 2);
}
BENCHMARK(BM_SourceHTML_Reformater)->Unit(benchmark::kMillisecond);

// The same with the text first put in the editor as it is: one unindented line laid out before
// the re-indentation.
void BM_SourceHTML_ReformaterTexteDansLEditeur(benchmark::State& AEtat)
{
    for (auto _ : AEtat) {
        TVWHTMLMemoDebug editeur;
        editeur.setPlainText(Html100Ko());
        editeur.Reformater(true);
        benchmark::DoNotOptimize(editeur.document()->characterCount());
    }
    AEtat.SetBytesProcessed(int64_t(AEtat.iterations()) * Html100Ko().size() * 2);
}
BENCHMARK(BM_SourceHTML_ReformaterTexteDansLEditeur)->Unit(benchmark::kMillisecond);

void BM_QSyntaxHighlighter_MemesRegles(benchmark::State& AEtat)
{
    for (auto _ : AEtat) {
        QTextDocument document;
        TColorationHTML coloration(&document);
        document.setPlainText(IndenterTexteHTML(Html100Ko()).join(u'\n'));
        benchmark::DoNotOptimize(document.characterCount());
    }
    AEtat.SetBytesProcessed(int64_t(AEtat.iterations()) * Html100Ko().size() * 2);
}
BENCHMARK(BM_QSyntaxHighlighter_MemesRegles)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return ExecuterBancsQt(argc, argv);
}
