// A list report paginated into recorded pages: rows of 6 columns, 40 rows a page, 1,000 pages
// (40,000 rows) on an A4 image target at 600 dpi, header, footer and the maker's line on each
// page; beside QTextDocument laying the same rows out as an HTML table and counting its pages at
// the same page size and font. Reported: pages per second and the peak resident memory of the
// run (VmHWM, reset before it); 250 and 500 pages show how memory grows with the pages. The
// table's rows are lower than the report's (the report gives each row a fortieth of the body),
// so rows per second compare like for like.
#include "BancsQt.h"
#include "printing/DessinImp.h"
#include "printing/ImprimantesEssai_testsupport.h"
#include "printing/Rapport.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QTextDocument>
#include <benchmark/benchmark.h>

namespace {

constexpr int32_t LignesParPage = 40;
constexpr int32_t Colonnes = 6;

QString Cellule(int32_t ALigne, int32_t AColonne)
{
    static const char* const valeurs[] = {"Élève", "2nde B", "Salle B12", "Mathématiques", "Lundi 8h30", "Présent"};
    return QString::fromUtf8(valeurs[AColonne]) + QLatin1Char(' ') + QString::number(ALigne);
}

void RemettrePic()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly)) f.write("5");
}

double PicMo()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith("VmHWM:")) return l.mid(6).trimmed().split(' ').front().toDouble() / 1024.0;
    return 0;
}

// One row a block, across the body, each cell cut to its column.
class TImprimableListe : public TImprimable
{
public:
    TImprimableListe(TRapport* ARapport, int32_t ALignes) : TImprimable(ARapport), FLignes(ALignes)
    {
        FOptions = std::make_unique<TOptionsImprimable>();
        FOptions->GouttieresBlocs.SetUnite(TypeUniteImp::impPixel);
        FOptions->GouttieresBlocs.SetValeur(0, 0);
        FOptions->GouttieresBlocs.SetValeur(1, 0);
        FOptions->MargesTexte.SetUnite(TypeUniteImp::impPixel);
        for (int32_t i = 0; i < 4; ++i) FOptions->MargesTexte.SetValeur(i, 0);
    }
    void Preparer() override
    {
        FLigne = 0;
        TImprimable::Preparer();
    }
    bool EstTermine() override { return FLigne >= FLignes; }
    TSize GetTailleBloc(bool, bool, TypeOptionsBloc& AOptions) override
    {
        AOptions = obBlocFixe;
        const TSize corps = FRapport->TaillePage();
        return {corps.cx, corps.cy / LignesParPage};
    }
    bool Imprimer(TBlocImpression& ABloc, bool) override
    {
        TCanvas& c = *ABloc.Canvas();
        c.Font.Height = -HauteurPolice;
        c.Font.Color = clBlack;
        const TRect r = ABloc.Rect();
        const int32_t l = r.Width() / Colonnes;
        for (int32_t k = 0; k < Colonnes; ++k)
            TDessinImp::EcrireTexte(c, Rect(r.Left + k * l, r.Top, r.Left + (k + 1) * l, r.Bottom), Cellule(FLigne, k),
                                    AlignHorizGauche, AlignVertCentre, true, QStringLiteral("."));
        c.MoveTo(r.Left, r.Bottom - 1);
        c.LineTo(r.Right, r.Bottom - 1);
        return true;
    }
    void PasserALaSuite() override { ++FLigne; }
    TPrinterOrientation GetOrientation() override { return TPrinterOrientation::poPortrait; }

    static inline int32_t HauteurPolice = 0;

private:
    int32_t FLignes;
    int32_t FLigne = 0;
};

class TCibleListe : public TCibleRapportImage
{
public:
    using TCibleRapportImage::TCibleRapportImage;
    bool Lancer() override { return true; }
};

int32_t Paginer(int32_t APages)
{
    TRapport rapport;
    auto* cible = NewObject<TCibleListe>(&rapport);
    cible->Options().RenduImage().FormatDocument = TypeFormatDocument::impA4;
    rapport.ListeCibles().AjouterCible(cible, TypeCibleRapport::impCiblePDF);
    rapport.SetCibleRapport(cible, TypeCibleRapport::impCiblePDF);
    rapport.Options().Orientation = TPrinterOrientation::poPortrait;
    for (int32_t i = 0; i < 4; ++i) rapport.Options().MargesPage.SetValeur(i, 1);
    rapport.Options().Pied = QStringList{QStringLiteral("Liste des présences")};
    NewObject<TImprimableListe>(&rapport, APages * LignesParPage);
    rapport.GenererPages();
    rapport.ValiderGenerationPage();
    const int32_t pages = rapport.NumeroDernierePage();
    rapport.LibererPages();
    return pages;
}

void BM_Rapport(benchmark::State& AState)
{
    TImprimantesEssai aucune({}, {});
    TImprimableListe::HauteurPolice = TConvertisseurUnitesImp(TypeGenreHandleConvertisseur::ghcManuel).PicasEnPixelsY(9);
    const int32_t pages = int32_t(AState.range(0));
    double pic = 0;
    int32_t obtenues = 0;
    for (auto _ : AState) {
        RemettrePic();
        obtenues = Paginer(pages);
        pic = std::max(pic, PicMo());
    }
    AState.counters["pages"] = obtenues;
    AState.counters["pages_par_s"] = benchmark::Counter(double(obtenues) * AState.iterations(), benchmark::Counter::kIsRate);
    AState.counters["lignes_par_s"] = benchmark::Counter(double(pages) * LignesParPage * AState.iterations(), benchmark::Counter::kIsRate);
    AState.counters["pic_Mo"] = pic;
}

// The same rows as an HTML table, paged by the document's layout at the body's size.
void BM_QTextDocument(benchmark::State& AState)
{
    const int32_t pages = int32_t(AState.range(0));
    const TConvertisseurUnitesImp c(TypeGenreHandleConvertisseur::ghcManuel);
    const int32_t largeur = 4963 - 2 * c.CentimetresEnPixelsX(1);
    const int32_t hauteur = 7019 - 2 * c.CentimetresEnPixelsY(1) - 3 * c.PicasEnPixelsY(8);
    QString html = QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\">");
    for (int32_t l = 0; l < pages * LignesParPage; ++l) {
        html += QStringLiteral("<tr>");
        for (int32_t k = 0; k < Colonnes; ++k) html += QStringLiteral("<td>") + Cellule(l, k) + QStringLiteral("</td>");
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table>");
    double pic = 0;
    int32_t obtenues = 0;
    for (auto _ : AState) {
        RemettrePic();
        QTextDocument d;
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(c.PicasEnPixelsY(9));
        d.setDefaultFont(f);
        d.setDocumentMargin(0);
        d.setPageSize(QSizeF(largeur, hauteur));
        d.setHtml(html);
        obtenues = d.pageCount();
        pic = std::max(pic, PicMo());
    }
    AState.counters["pages"] = obtenues;
    AState.counters["pages_par_s"] = benchmark::Counter(double(obtenues) * AState.iterations(), benchmark::Counter::kIsRate);
    AState.counters["lignes_par_s"] = benchmark::Counter(double(pages) * LignesParPage * AState.iterations(), benchmark::Counter::kIsRate);
    AState.counters["pic_Mo"] = pic;
}

} // namespace

BENCHMARK(BM_Rapport)->Arg(250)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_QTextDocument)->Arg(250)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

int main(int argc, char** argv)
{
    return ExecuterBancsQt(argc, argv);
}
