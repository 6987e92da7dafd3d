// The report outputs, in one run beside their anchors:
// - a report of 200 pages (a framed letter of three lines, header, footer and page number on each)
//   written by the PDF target as one encrypted file (600 dpi pages, AES-256 through libqpdf), beside
//   cairo's PDF surface drawing the same pages (the same texts, frame and rules at the same places)
//   followed by `qpdf --encrypt` with AES-256 on the command line: seconds per page;
// - moving through a preview of 500 pages (each page change drawn: the page and the thumbnails in
//   view), beside QPrintPreviewWidget showing the same recorded pages: milliseconds per page change,
//   with the whole window repainted at each change, and with only what the change invalidated painted.
#include "BancsQt.h"
#include "printing/CibleRapportPDF.h"
#include "printing/ImprimantesEssai_testsupport.h"
#include "printing/MessagesNotes_testsupport.h"
#include "printing/RapportEssai_testsupport.h"
#include "printing/apercu/FicheApercuImp.h"
#include "platform/FreedMemory.h"

#include <QApplication>
#include <QDir>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <sys/resource.h>

namespace {

void Options(TRapport& R)
{
    TOptionsRapport& o = R.Options();
    o.Orientation = TPrinterOrientation::poPortrait;
    for (int32_t i = 0; i < 4; ++i) o.MargesPage.SetValeur(i, 1.5);
    o.NomDuJob = QStringLiteral("Codes");
    o.AvecDate = false;
    o.EnteteGauche = QStringLiteral("Lycée Jean Moulin — Vie scolaire");
    o.Pied = QStringList{QStringLiteral("12 rue des Écoles, 69000 Lyon")};
    o.NomProduit = QStringLiteral("Console d'administration");
    R.ReservationRectsNumeroPage().AvecPageTotale = true;
}

void Lettres(TRapport& R, int32_t APages)
{
    auto* p = NewObject<TImprimableEssai>(&R);
    p->BlocsParSource = [p, APages](TSourceImprimable*) {
        const TConvertisseurUnitesImp& c = p->Convertisseur();
        return std::vector<TSize>(size_t(APages), TSize{c.CentimetresEnPixelsX(16), c.CentimetresEnPixelsY(15)});
    };
    p->AuBloc = [](TImprimableEssai& AImp, TBlocImpression& ABloc) {
        TRapport& r = *AImp.Rapport();
        const int32_t n = r.NumeroDernierePage();
        AImp.Texte = QStringLiteral("Famille Durand\nMadame, Monsieur,\nvotre code personnel n° %1 vous attend au secrétariat.").arg(n);
        const TRect b = ABloc.Rect();
        const int32_t m = AImp.Convertisseur().CentimetresEnPixelsX(1);
        r.ReservationRectsNumeroPage().Ajouter(n, Rect(b.Right - 5 * m, b.Bottom - m, b.Right, b.Bottom));
    };
}

// Processor seconds used so far by this process and by the children it waited for (qpdf's command line).
double Processeur()
{
    double s = 0;
    for (const int qui : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
        rusage u{};
        getrusage(qui, &u);
        s += double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
    }
    return s;
}

// Processor time per page, both processes counted: steady under a loaded machine, where wall time is not.
void CompterProcesseur(benchmark::State& AEtat, double ADebut, int32_t APages)
{
    AEtat.counters["s_processeur_par_page"] = (Processeur() - ADebut) / (double(AEtat.iterations()) * APages);
}

constexpr int32_t PagesPdf = 200;
constexpr int32_t PagesApercu = 500;

void BM_RapportPdfChiffre(benchmark::State& AEtat)
{
    TServiceMessagesNotes messages;
    TImprimantesEssai aucune({}, {});
    TCibleRapportImage::DefinirResolutionEcran({96, 96});
    QTemporaryDir dossier;
    const double debut = Processeur();
    for (auto _ : AEtat) {
        TRapport rapport;
        Options(rapport);
        auto* cible = NewObject<TCibleRapportPDF>(&rapport);
        cible->Options().RenduImage().FormatDocument = TypeFormatDocument::impA4;
        cible->OptionsPDF().ConfirmationRepertoire = false;
        cible->OptionsPDF().Repertoire = dossier.path();
        cible->OptionsPDF().PDFModifiable = false;   // protected: AES-256
        rapport.ListeCibles().AjouterCible(cible, TypeCibleRapport::impCiblePDF);
        rapport.SetCibleRapport(cible, TypeCibleRapport::impCiblePDF);
        Lettres(rapport, PagesPdf);
        if (!rapport.Lancer()) AEtat.SkipWithError("PDF non écrit");
    }
    CompterProcesseur(AEtat, debut, PagesPdf);
    AEtat.counters["s_par_page"] = benchmark::Counter(double(AEtat.iterations()) * PagesPdf,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    TCibleRapportImage::DefinirResolutionEcran({});
}

// The same pages through cairo's PDF surface (points, A4), then encrypted by qpdf's command line.
void BM_CairoPuisQpdf(benchmark::State& AEtat)
{
    QTemporaryDir dossier;
    const QByteArray brut = QDir(dossier.path()).filePath(QStringLiteral("cairo.pdf")).toLocal8Bit();
    const QString chiffre = QDir(dossier.path()).filePath(QStringLiteral("chiffre.pdf"));
    const double cm = 72 / 2.54;
    const double debut = Processeur();
    for (auto _ : AEtat) {
        cairo_surface_t* s = cairo_pdf_surface_create(brut.constData(), 595, 842);
        cairo_t* c = cairo_create(s);
        for (int32_t n = 1; n <= PagesPdf; ++n) {
            cairo_set_source_rgb(c, 0, 0, 0);
            cairo_select_font_face(c, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
            cairo_set_font_size(c, 8);
            cairo_move_to(c, 1.5 * cm, 1.5 * cm + 8);
            cairo_show_text(c, "Lycée Jean Moulin — Vie scolaire");
            cairo_set_line_width(c, 0.5);
            cairo_move_to(c, 1.5 * cm, 2.0 * cm);
            cairo_line_to(c, 19.5 * cm, 2.0 * cm);
            cairo_stroke(c);
            cairo_rectangle(c, 1.5 * cm, 2.1 * cm, 16 * cm, 15 * cm);
            cairo_stroke(c);
            cairo_set_font_size(c, 11);
            const QByteArray ligne3 = QStringLiteral("votre code personnel n° %1 vous attend au secrétariat.").arg(n).toUtf8();
            const char* lignes[] = {"Famille Durand", "Madame, Monsieur,", ligne3.constData()};
            for (int32_t i = 0; i < 3; ++i) {
                cairo_move_to(c, 1.6 * cm, 2.1 * cm + 13 * (i + 1));
                cairo_show_text(c, lignes[i]);
            }
            const QByteArray numero = QStringLiteral("%1/%2").arg(n).arg(PagesPdf).toUtf8();
            cairo_move_to(c, 16.5 * cm, 16.9 * cm);
            cairo_show_text(c, numero.constData());
            cairo_set_font_size(c, 8);
            cairo_move_to(c, 1.5 * cm, 27.5 * cm);
            cairo_show_text(c, "12 rue des Écoles, 69000 Lyon");
            cairo_move_to(c, 8.5 * cm, 28.0 * cm);
            cairo_show_text(c, "© 2026 Console d'administration");
            cairo_show_page(c);
        }
        cairo_destroy(c);
        cairo_surface_destroy(s);
        const int r = QProcess::execute(QStringLiteral("qpdf"), {QStringLiteral("--encrypt"), QString(), QStringLiteral("X7K2Q9M4B1"),
                                                                 QStringLiteral("256"), QStringLiteral("--print=full"),
                                                                 QStringLiteral("--modify=none"), QStringLiteral("--extract=n"),
                                                                 QStringLiteral("--"), QString::fromLocal8Bit(brut), chiffre});
        if (r != 0) AEtat.SkipWithError("qpdf --encrypt a échoué");
    }
    CompterProcesseur(AEtat, debut, PagesPdf);
    AEtat.counters["s_par_page"] = benchmark::Counter(double(AEtat.iterations()) * PagesPdf,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

struct TRapportApercu
{
    TRapportApercu()
    {
        TCibleRapportImage::DefinirResolutionEcran({96, 96});
        Options(rapport);
        auto* cible = NewObject<TCibleImageEssai>(&rapport);
        cible->Options().RenduImage().FormatDocument = TypeFormatDocument::impA4;
        rapport.ListeCibles().AjouterCible(cible, TypeCibleRapport::impCiblePDF);
        rapport.SetCibleRapport(cible, TypeCibleRapport::impCiblePDF);
        Lettres(rapport, PagesApercu);
        rapport.LancerApercu();
    }
    ~TRapportApercu()
    {
        rapport.LibererApercu();
        TCibleRapportImage::DefinirResolutionEcran({});
    }
    TServiceMessagesNotes messages;
    TImprimantesEssai aucune{{}, {}};
    TRapport rapport;
};

// APeindreTout: the whole window repainted at each change; otherwise each side paints what its page
// change invalidated, as the event loop does on screen.
void ApercuChangementPage(benchmark::State& AEtat, bool APeindreTout)
{
    TRapportApercu r;
    std::unique_ptr<TFicheApercuImp> f(CreerFiche<TFicheApercuImp>(nullptr));
    f->SetRapport(&r.rapport);
    f->SetTypeCible(TypeCibleRapport::impCiblePDF);
    f->show();
    QApplication::processEvents();
    f->resize(900, 800);
    QApplication::processEvents();
    int32_t page = 1;
    for (auto _ : AEtat) {
        page = page % PagesApercu + 1;
        f->AfficherPage(page, true);
        if (APeindreTout) f->repaint();
        QApplication::processEvents();
    }
    AEtat.counters["ms_par_page"] = benchmark::Counter(double(AEtat.iterations()) / 1000.0,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_ApercuChangementPage(benchmark::State& AEtat) { ApercuChangementPage(AEtat, true); }
void BM_ApercuChangementPagePeint(benchmark::State& AEtat) { ApercuChangementPage(AEtat, false); }

void QPrintPreviewWidgetChangementPage(benchmark::State& AEtat, bool APeindreTout)
{
    TRapportApercu r;
    QPrinter imprimante(QPrinter::HighResolution);
    imprimante.setOutputFormat(QPrinter::PdfFormat);
    imprimante.setResolution(600);
    imprimante.setFullPage(true);
    QPrintPreviewWidget apercu(&imprimante);
    QObject::connect(&apercu, &QPrintPreviewWidget::paintRequested, [&](QPrinter* AImprimante) {
        QPainter p(AImprimante);
        for (int32_t n = 1; n <= PagesApercu; ++n) {
            if (n > 1) AImprimante->newPage();
            RejouerPageEnregistree(p, *r.rapport.GetPageApercu(n));
        }
    });
    apercu.resize(900, 800);
    apercu.show();
    apercu.updatePreview();
    // the page at its real size, as the preview's 100 % shows it
    apercu.setZoomMode(QPrintPreviewWidget::CustomZoom);
    apercu.setZoomFactor(1.0);
    QApplication::processEvents();
    int32_t page = 1;
    for (auto _ : AEtat) {
        page = page % PagesApercu + 1;
        apercu.setCurrentPage(page);
        if (APeindreTout) apercu.repaint();
        QApplication::processEvents();
    }
    AEtat.counters["ms_par_page"] = benchmark::Counter(double(AEtat.iterations()) / 1000.0,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_QPrintPreviewWidget(benchmark::State& AEtat) { QPrintPreviewWidgetChangementPage(AEtat, true); }
void BM_QPrintPreviewWidgetPeint(benchmark::State& AEtat) { QPrintPreviewWidgetChangementPage(AEtat, false); }

} // namespace

// wall time: qpdf's command line runs in a process of its own, outside this one's processor time
BENCHMARK(BM_RapportPdfChiffre)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_CairoPuisQpdf)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_ApercuChangementPage)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_QPrintPreviewWidget)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ApercuChangementPagePeint)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_QPrintPreviewWidgetPeint)->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char** argv)
{
    // as the console's start-up: freed memory kept for the next page rather than faulted in again
    if (!KeepFreedMemory(ConsoleFreedMemoryKept)) return 1;
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
