// A page of the event-journal viewer, from the journal text a data server sends to the first
// painted page (parse with the viewer's limits, page assembly, rows, one paint of the list), the
// same in a shown window, the same on a form in front, the same with the frame's creation counted,
// a load's wait window alone, the page alone without its frame (from the text, and from documents
// read whole), a later paint of the loaded frame alone, for journals of 100, 1,000 and 10,000
// events written by the scenarios' generator, and a page turned or refreshed on a shown frame (two
// journals of 300 or 500 events); beside
// `xmllint --stream --noout` on the same file (the whole process, wall time) and Python's
// xml.etree.ElementTree.parse alone (best of three, inside the interpreter).
#include "console/dataservers/FrameJournalDesEvenements.h"

#include "BancsSousSkin.h"
#include "CommunProduits/Affichage/forms/VWFichePatience.h"
#include "CommunProduits/Affichage/forms/VWSkinForm.h"
#include "application/FichePrincipale.h"
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPixmap>
#include <QProcess>
#include <QTemporaryDir>
#include <map>
#include <memory>

namespace {

QTemporaryDir& Dossier()
{
    static QTemporaryDir d;
    return d;
}

// The generator's journal of AEvenements events, written once.
QString Fichier(int64_t AEvenements)
{
    const QString dossier = Dossier().filePath(QString::number(AEvenements));
    const QString chemin = dossier + QStringLiteral("/journal_0.xml");
    if (!QFile::exists(chemin))
        QProcess::execute(QStringLiteral("python3"), {QStringLiteral(VW_DOSSIER_PROGRAMMES "/generer_journaux.py"), dossier,
                                                      QString::number(AEvenements)});
    return chemin;
}

// A server's journal service: the text it sends, handed as it is (as the data server's page reads
// it) or read into a document by the viewer's reader (as the other sources give theirs).
class TSourceDocument : public TAvecInterfaces<TObjetInterfacable, ISourceJournalEvenements>
{
    VW_CLASS(TSourceDocument, TObjetInterfacable)
public:
    explicit TSourceDocument(QString ATexte) : inherited(true), FTexte(std::move(ATexte)) {}
    TDocumentDOM GetJournal(const QStringList&, int32_t AIndice) override
    {
        return AIndice == 0 ? LireDocumentJournal(FTexte) : TDocumentDOM{};
    }
    TDocumentDOM GetExtractionJournal() override { return {}; }

protected:
    QString FTexte;
};

class TSourceTexte : public TAvecInterfaces<TSourceDocument, ISourceTexteJournalEvenements>
{
    VW_CLASS(TSourceTexte, TSourceDocument)
public:
    using TAvecInterfaces::TAvecInterfaces;
    bool GetTexteJournal(const QStringList&, int32_t AIndice, QString& ATexte) override
    {
        if (AIndice != 0) return false;
        ATexte = FTexte;
        return true;
    }
};

// A page loaded into a new frame and painted; with ACreationComptee the frame's making counts too,
// what a page opened for the first time costs in all.
void PageJournalPeinte(benchmark::State& AEtat, bool ACreationComptee)
{
    QFile f(Fichier(AEtat.range(0)));
    if (!f.open(QIODevice::ReadOnly)) {
        AEtat.SkipWithError("générateur indisponible");
        return;
    }
    const RefPtr<TSourceTexte> source(NewObject<TSourceTexte>(QString::fromUtf8(f.readAll())));
    for (auto _ : AEtat) {
        if (!ACreationComptee) AEtat.PauseTiming();
        auto frame = std::make_unique<TFrameJournalDesEvenements>(nullptr);
        frame->resize(1000, 600);
        if (!ACreationComptee) AEtat.ResumeTiming();
        frame->Initialiser(source.Get(), {QStringLiteral("HIST")}, nullptr, nullptr, nullptr);
        const QPixmap image = frame->grab();
        benchmark::DoNotOptimize(image.cacheKey());
        AEtat.PauseTiming();
        if (frame->PageCourante().Nombre() != AEtat.range(0)) AEtat.SkipWithError("page incomplète");
        frame.reset();
        AEtat.ResumeTiming();
    }
    AEtat.SetItemsProcessed(int64_t(AEtat.iterations()) * AEtat.range(0));
}

// The same page as the console shows it, in a window on the screen: the frame made in the shown
// window (not counted), then its load, its show and the window's first paint of it. A frame never
// shown is painted whole, each of its grounds under its children too: Qt leaves out only what
// shown opaque children cover.
// The load of a new frame made on AHote (not counted), its show and the window's first paint of it.
void PageJournalPeinteSur(benchmark::State& AEtat, QWidget& AHote, const RefPtr<TSourceTexte>& ASource)
{
    for (auto _ : AEtat) {
        AEtat.PauseTiming();
        auto frame = std::make_unique<TFrameJournalDesEvenements>(&AHote);
        frame->setGeometry(0, 0, 1000, 600);
        AEtat.ResumeTiming();
        frame->Initialiser(ASource.Get(), {QStringLiteral("HIST")}, nullptr, nullptr, nullptr);
        frame->show();
        frame->repaint();
        AEtat.PauseTiming();
        if (frame->PageCourante().Nombre() != AEtat.range(0)) AEtat.SkipWithError("page incomplète");
        frame.reset();
        QCoreApplication::processEvents();
        AEtat.ResumeTiming();
    }
    AEtat.SetItemsProcessed(int64_t(AEtat.iterations()) * AEtat.range(0));
}

RefPtr<TSourceTexte> SourceDuFichier(benchmark::State& AEtat)
{
    QFile f(Fichier(AEtat.range(0)));
    if (!f.open(QIODevice::ReadOnly)) {
        AEtat.SkipWithError("générateur indisponible");
        return {};
    }
    return RefPtr<TSourceTexte>(NewObject<TSourceTexte>(QString::fromUtf8(f.readAll())));
}

void BM_PageJournalPeinteDansFenetre(benchmark::State& AEtat)
{
    const RefPtr<TSourceTexte> source = SourceDuFichier(AEtat);
    if (!source) return;
    QWidget fenetre;
    fenetre.resize(1000, 600);
    fenetre.show();
    QCoreApplication::processEvents();
    PageJournalPeinteSur(AEtat, fenetre, source);
}

// The same as the console shows it, on its form in front.
void BM_PageJournalPeinteSousFiche(benchmark::State& AEtat)
{
    const RefPtr<TSourceTexte> source = SourceDuFichier(AEtat);
    if (!source) return;
    TVWSkinForm fiche(nullptr, 1);
    fiche.resize(1000, 600);
    fiche.show();
    DefinirFichePrincipale(&fiche);
    QCoreApplication::processEvents();
    PageJournalPeinteSur(AEtat, fiche, source);
    DefinirFichePrincipale(nullptr);
}

void BM_PageJournalPeinte(benchmark::State& AEtat)
{
    PageJournalPeinte(AEtat, false);
}

void BM_FrameEtPageJournalPeinte(benchmark::State& AEtat)
{
    PageJournalPeinte(AEtat, true);
}

// The wait window of one load alone: made, shown, hidden and freed.
void BM_AttenteChargement(benchmark::State& AEtat)
{
    for (auto _ : AEtat) {
        RefPtr<IProgression> indicateur = CreerProgression(TVWPatienceOptions{TVWPatienceOption::VWPOInfinie}, QString());
        indicateur->Afficher();
        indicateur->Masquer();
        indicateur = nullptr;
    }
}

// One paint of the shown page alone, the frame built and its page loaded: what of the first
// painted page is the list's drawing.
void BM_PeintureJournal(benchmark::State& AEtat)
{
    QFile f(Fichier(AEtat.range(0)));
    if (!f.open(QIODevice::ReadOnly)) {
        AEtat.SkipWithError("générateur indisponible");
        return;
    }
    const RefPtr<TSourceTexte> source(NewObject<TSourceTexte>(QString::fromUtf8(f.readAll())));
    auto frame = std::make_unique<TFrameJournalDesEvenements>(nullptr);
    frame->resize(1000, 600);
    frame->Initialiser(source.Get(), {QStringLiteral("HIST")}, nullptr, nullptr, nullptr);
    QPixmap image(frame->size());
    for (auto _ : AEtat) {
        frame->render(&image);
        benchmark::DoNotOptimize(image.cacheKey());
    }
}

// The journals of a server that sends two of AEvenements events each, written once by the generator:
// two pages, the first journal's events on the first.
class TSourceJournaux : public TAvecInterfaces<TObjetInterfacable, ISourceJournalEvenements, ISourceTexteJournalEvenements>
{
    VW_CLASS(TSourceJournaux, TObjetInterfacable)
public:
    explicit TSourceJournaux(QStringList ATextes) : inherited(true), FTextes(std::move(ATextes)) {}
    TDocumentDOM GetJournal(const QStringList&, int32_t AIndice) override
    {
        return AIndice >= 0 && AIndice < FTextes.size() ? LireDocumentJournal(FTextes[AIndice]) : TDocumentDOM{};
    }
    TDocumentDOM GetExtractionJournal() override { return {}; }
    bool GetTexteJournal(const QStringList&, int32_t AIndice, QString& ATexte) override
    {
        if (AIndice < 0 || AIndice >= FTextes.size()) return false;
        ATexte = FTextes[AIndice];
        return true;
    }

private:
    QStringList FTextes;
};

RefPtr<TSourceJournaux> SourceDeDeuxJournaux(benchmark::State& AEtat)
{
    const QString dossier = Dossier().filePath(QStringLiteral("deux_%1").arg(AEtat.range(0)));
    if (!QFile::exists(dossier + QStringLiteral("/journal_1.xml")))
        QProcess::execute(QStringLiteral("python3"), {QStringLiteral(VW_DOSSIER_PROGRAMMES "/generer_journaux.py"), dossier,
                                                      QString::number(AEtat.range(0)), QString::number(AEtat.range(0))});
    QStringList textes;
    for (int i = 0; i < 2; ++i) {
        QFile f(dossier + QStringLiteral("/journal_%1.xml").arg(i));
        if (!f.open(QIODevice::ReadOnly)) {
            AEtat.SkipWithError("générateur indisponible");
            return {};
        }
        textes << QString::fromUtf8(f.readAll());
    }
    return RefPtr<TSourceJournaux>(NewObject<TSourceJournaux>(textes));
}

// A page turned on a frame shown in its window, as the administrator pages through a server's
// journals: the click on the next (then the previous) page's button, the load, and the paint of
// what the new page changed (the posted events: the offscreen platform's expose of the whole
// window after the wait window, which no desktop sends, is left out). With ARafraichir, the
// refresh button instead, back to the first page.
void PageJournalTournee(benchmark::State& AEtat, bool ARafraichir)
{
    const RefPtr<TSourceJournaux> source = SourceDeDeuxJournaux(AEtat);
    if (!source) return;
    QWidget fenetre;
    fenetre.resize(1000, 600);
    fenetre.show();
    TFrameJournalDesEvenements frame(&fenetre);
    frame.setGeometry(0, 0, 1000, 600);
    frame.Initialiser(source.Get(), {QStringLiteral("HIST")}, nullptr, nullptr, nullptr);
    frame.show();
    QCoreApplication::processEvents();
    if (!frame.PageCourante().SuivanteConnue()) {
        AEtat.SkipWithError("une seule page");
        return;
    }
    for (auto _ : AEtat) {
        if (ARafraichir) frame.BtnRafraichirClick();
        else if (frame.PageCourante().Page() == 0) frame.BtnSuivantClick();
        else frame.BtnPrecedentClick();
        QCoreApplication::sendPostedEvents();
        AEtat.PauseTiming();
        if (frame.PageCourante().Nombre() != AEtat.range(0)) AEtat.SkipWithError("page incomplète");
        QCoreApplication::processEvents();
        AEtat.ResumeTiming();
    }
    AEtat.SetItemsProcessed(int64_t(AEtat.iterations()) * AEtat.range(0));
}

void BM_PageJournalTournee(benchmark::State& AEtat)
{
    PageJournalTournee(AEtat, false);
}

void BM_PageJournalRafraichie(benchmark::State& AEtat)
{
    PageJournalTournee(AEtat, true);
}

// The page alone, parsed and assembled without a frame: what of the first paint is the journal's;
// from the text (the data server's page) and from documents read whole (the other sources).
template <class TSource>
void PageJournalAssemblee(benchmark::State& AEtat)
{
    QFile f(Fichier(AEtat.range(0)));
    if (!f.open(QIODevice::ReadOnly)) {
        AEtat.SkipWithError("générateur indisponible");
        return;
    }
    const RefPtr<TSource> source(NewObject<TSource>(QString::fromUtf8(f.readAll())));
    for (auto _ : AEtat) {
        TPageJournalEvenements page;
        if (!page.Charger(source.Get(), {QStringLiteral("HIST")}) || page.Nombre() != AEtat.range(0)) {
            AEtat.SkipWithError("page incomplète");
            return;
        }
        benchmark::DoNotOptimize(page.Evenement(0));
    }
    AEtat.SetItemsProcessed(int64_t(AEtat.iterations()) * AEtat.range(0));
}

void BM_PageJournalAssemblee(benchmark::State& AEtat)
{
    PageJournalAssemblee<TSourceTexte>(AEtat);
}

void BM_PageJournalAssembleeArbre(benchmark::State& AEtat)
{
    PageJournalAssemblee<TSourceDocument>(AEtat);
}

void BM_XmllintStream(benchmark::State& AEtat)
{
    const QString chemin = Fichier(AEtat.range(0));
    for (auto _ : AEtat) {
        QElapsedTimer t;
        t.start();
        QProcess x;
        x.start(QStringLiteral("xmllint"), {QStringLiteral("--stream"), QStringLiteral("--noout"), chemin});
        x.waitForFinished(120000);
        const double s = double(t.nsecsElapsed()) / 1e9;
        if (x.exitStatus() != QProcess::NormalExit || x.exitCode() != 0) {
            AEtat.SkipWithError("xmllint indisponible");
            return;
        }
        AEtat.SetIterationTime(s);
    }
    AEtat.SetItemsProcessed(int64_t(AEtat.iterations()) * AEtat.range(0));
}

double SecondesElementTree(int64_t AEvenements)
{
    static std::map<int64_t, double> mesures;
    if (auto it = mesures.find(AEvenements); it != mesures.end()) return it->second;
    const QString script = QStringLiteral(
        "import sys, time, xml.etree.ElementTree as ET\n"
        "meilleur = None\n"
        "for _ in range(3):\n"
        "    t = time.perf_counter()\n"
        "    ET.parse(sys.argv[1])\n"
        "    d = time.perf_counter() - t\n"
        "    meilleur = d if meilleur is None else min(meilleur, d)\n"
        "print(meilleur)\n");
    QProcess python;
    python.start(QStringLiteral("python3"), {QStringLiteral("-c"), script, Fichier(AEvenements)});
    python.waitForFinished(120000);
    return mesures[AEvenements] = python.readAllStandardOutput().trimmed().toDouble();
}

void BM_PythonElementTreeParse(benchmark::State& AEtat)
{
    const double s = SecondesElementTree(AEtat.range(0));
    if (s <= 0) {
        AEtat.SkipWithError("python3 indisponible");
        return;
    }
    for (auto _ : AEtat) AEtat.SetIterationTime(s);
    AEtat.SetItemsProcessed(int64_t(AEtat.iterations()) * AEtat.range(0));
}

BENCHMARK(BM_PageJournalPeinte)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PageJournalPeinteDansFenetre)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PageJournalPeinteSousFiche)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FrameEtPageJournalPeinte)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AttenteChargement)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PeintureJournal)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PageJournalAssemblee)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PageJournalAssembleeArbre)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PageJournalTournee)->Arg(300)->Arg(500)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PageJournalRafraichie)->Arg(300)->Arg(500)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_XmllintStream)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);
BENCHMARK(BM_PythonElementTreeParse)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// The offscreen platform writes a notice to the terminal for every raise() of a window (the wait
// window's, once per load): a write no display platform makes, left out of the figures.
QtMessageHandler GMessagesSuivants = nullptr;

void FiltrerMessages(QtMsgType AType, const QMessageLogContext& AContexte, const QString& AMessage)
{
    if (AType == QtWarningMsg && AMessage == QLatin1String("This plugin does not support raise()")) return;
    if (GMessagesSuivants) GMessagesSuivants(AType, AContexte, AMessage);
}

} // namespace

int main(int argc, char** argv)
{
    GMessagesSuivants = qInstallMessageHandler(FiltrerMessages);
    return ExecuterBancsSousSkin(argc, argv);
}
