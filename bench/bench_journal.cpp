// One event added to the event journal holding 999 events (append, archive check and the
// journal's atomic save), beside libxml2 saving the same document to a file. The journal is
// reset to its 999 events every 50 additions, outside the timing, so that it stays between 999
// and 1049 events; archiving is off (its thresholds out of reach) so that each addition is one
// event and one save.
#include "application/parametres/AdminServeurJournalEvenement.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/xmlsave.h>
#include <limits>

namespace {

constexpr int Evenements = 999;
constexpr int Remise = 50;

QByteArray Journal999()
{
    QByteArray x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ROOT><JOURNAUXPRECEDENTS INDICEMAX=\"0\"/><EVENTS>";
    for (int i = 0; i < Evenements; ++i)
        x += "<EVENT><CATEGORIE>BASE</CATEGORIE><STATUT>0</STATUT><MESSAGE>La base « Lycée " + QByteArray::number(i) +
             " » a été enregistrée par l'administrateur.</MESSAGE><DATE>2026-12-14T05:30:00.000+01:00</DATE></EVENT>";
    return x + "</EVENTS></ROOT>";
}

void Ecrire(const QString& AFichier, const QByteArray& AOctets)
{
    QFile f(AFichier);
    if (f.open(QIODevice::WriteOnly)) f.write(AOctets);
}

RefPtr<TAdminServeurJournalEvenement> Ouvrir(const QString& ADossier, const QByteArray& AOctets)
{
    QDir().mkpath(ADossier + QStringLiteral("/JournalOperations"));
    Ecrire(ADossier + QStringLiteral("/JournalOperations/JournalOperations.xml"), AOctets);
    return RefPtr<TAdminServeurJournalEvenement>(NewObject<TAdminServeurJournalEvenement>(
        ADossier, QString(), QStringLiteral("JournalOperations"), QStringLiteral("JournalOperations_%d.xml"),
        QStringLiteral("JournalOperations.xml"), std::numeric_limits<int32_t>::max() / 4, 50,
        std::numeric_limits<int64_t>::max()));
}

void BM_JournalAjouterEvenement(benchmark::State& AEtat)
{
    QTemporaryDir dossier;
    const QByteArray octets = Journal999();
    RefPtr<TAdminServeurJournalEvenement> journal = Ouvrir(dossier.path(), octets);
    int n = 0;
    for (auto _ : AEtat) {
        if (++n % Remise == 0) {
            AEtat.PauseTiming();
            journal = Ouvrir(dossier.path(), octets);
            AEtat.ResumeTiming();
        }
        journal->AjouterEvenement({QStringLiteral("BASE")}, 0, QStringLiteral("La base « Lycée » a été enregistrée."));
    }
}
BENCHMARK(BM_JournalAjouterEvenement)->Unit(benchmark::kMicrosecond);

void BM_Libxml2SauverDocument(benchmark::State& AEtat)
{
    QTemporaryDir dossier;
    const QByteArray octets = Journal999();
    xmlDocPtr document = xmlReadMemory(octets.constData(), int(octets.size()), nullptr, "UTF-8", XML_PARSE_NONET);
    const QByteArray fichier = QFile::encodeName(dossier.path() + QStringLiteral("/JournalOperations.xml"));
    for (auto _ : AEtat) benchmark::DoNotOptimize(xmlSaveFileEnc(fichier.constData(), document, "UTF-8"));
    xmlFreeDoc(document);
}
BENCHMARK(BM_Libxml2SauverDocument)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
