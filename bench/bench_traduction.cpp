// 10^6 reads of the program's resource strings through the translation dictionary, with two
// preferred languages (German, then English) and one string in three without its German text:
// beside a std::unordered_map from the identifier to the text already chosen (the floor), and
// Qt's QTranslator (one per language, German asked first) on the same keys and texts.
#include "application/Traduction.h"
#include "core/ResourceString.h"
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTranslator>
#include <benchmark/benchmark.h>
#include <unordered_map>
#include <vector>

namespace {

// Keys are numbered 0 to 3399, and that number is the index into Noms, Textes and Ressources; the
// resource identifier is PremierId plus it, so 10000 to 13399.
constexpr int32_t NombreCles = 3400;
constexpr int32_t PremierId = 10000;
constexpr int32_t NombreLectures = 1000000;

QString Cle(int32_t i) { return QStringLiteral("SCleEssai%1").arg(i); }
QString Anglais(int32_t i) { return QStringLiteral("English text number %1 of the program").arg(i); }
QString Allemand(int32_t i) { return QStringLiteral("Deutscher Text Nummer %1 des Programms").arg(i); }
// True for 0, 3, 6 up to 3399, so 1134 of the 3400 keys have only an English text.
bool SansAllemand(int32_t i) { return i % 3 == 0; }

// The order of the reads: spread over the whole table.
std::vector<int32_t> Ordre()
{
    std::vector<int32_t> r(NombreLectures);
    uint32_t x = 12345;
    for (int32_t& v : r) {
        // The unsigned product wraps modulo 2^32, which is well defined, and the fixed seed gives
        // the same reads on every run. The first step gives x = 3554416254, then 13884438 after
        // the shift and key 2238, a multiple of 3 and so one without German. The shift drops the
        // low bits, which repeat with short periods in such a generator.
        x = x * 1103515245u + 12345u;
        v = int32_t((x >> 8) % NombreCles);
    }
    return r;
}

struct TDonnees
{
    RefPtr<TDictionnaireTraductions> Dictionnaire;
    std::vector<QByteArray> Noms, Textes;
    // Complete before the first read: entries are bound by their address, so this vector must not
    // grow or be reallocated afterwards.
    std::vector<TResourceString> Ressources;
    std::unordered_map<int32_t, QString> Plancher;
    QTranslator TraducteurAllemand, TraducteurAnglais;
    std::vector<QString> Sources;
    // The :: is needed because the member hides the function of the same name inside the struct.
    std::vector<int32_t> Ordre = ::Ordre();
    bool TraducteursCharges = false;

    TDonnees()
    {
        QString anglais = QStringLiteral("<chaines>\n"), allemand = QStringLiteral("<chaines>\n"), drc, table;
        for (int32_t i = 0; i < NombreCles; ++i) {
            // The number is replaced first, then key and text in a single pass, so a percent sign
            // in a text could not be taken for a marker. Key 1 gives numero 1 and cle SCleEssai1.
            anglais += QStringLiteral("<chaine numero=\"%1\" cle=\"%2\">%3</chaine>\n").arg(i).arg(Cle(i), Anglais(i));
            if (!SansAllemand(i))
                allemand += QStringLiteral("<chaine numero=\"%1\" cle=\"%2\">%3</chaine>\n").arg(i).arg(Cle(i), Allemand(i));
            drc += QStringLiteral("#define %1 %2\r\n").arg(Cle(i)).arg(PremierId + i);
            table += QStringLiteral("\t%1,\tL\"Texte français numéro %2\"\r\n").arg(Cle(i)).arg(i);
        }
        // The second argument of LireChaines below is a position in this list: 0 for the English
        // texts, 1 for the German ones.
        Dictionnaire = RefPtr<TDictionnaireTraductions>(NewObject<TDictionnaireTraductions>(QList<TLangId>{1033, 1031}));
        Dictionnaire->LireChaines(anglais, 0);
        Dictionnaire->LireChaines(allemand, 1);
        // The UTF-8 byte order mark goes in front of a text that holds accented letters. The
        // module given here is the one BM_DictionnaireParModuleEtId asks for.
        Dictionnaire->LierDrc("\xEF\xBB\xBF" + (drc + QStringLiteral("\r\nSTRINGTABLE\r\nBEGIN\r\n") + table).toUtf8(), HInstancePrincipal());
        DefinirLanguesInterfaceThread({1031, 1033});
        for (int32_t i = 0; i < NombreCles; ++i) {
            Noms.push_back(Cle(i).toLatin1());
            Textes.push_back(QStringLiteral("Texte français numéro %1").arg(i).toUtf8());
            // The language choice is made here, once: 10000 maps to an English text, 10001 to a
            // German one.
            Plancher.emplace(PremierId + i, SansAllemand(i) ? Anglais(i) : Allemand(i));
            Sources.push_back(Cle(i));
        }
        // A loop of its own, because the entries are built from pointers into Noms and Textes,
        // which must be filled first and left unchanged afterwards.
        for (int32_t i = 0; i < NombreCles; ++i) Ressources.push_back(TResourceString{Noms[i].constData(), Textes[i].constData()});
        TraducteursCharges = ChargerTraducteurs();
    }

    // Qt's compiled translations, made by lrelease from the same texts.
    bool ChargerTraducteurs()
    {
        // The directory and its files are deleted on return, so each .qm must be loaded before
        // that.
        QTemporaryDir dossier;
        for (const bool enAllemand : {true, false}) {
            QString ts = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n<TS version=\"2.1\" language=\"%1\">\n"
                                        "<context><name>Traduction</name>\n")
                             .arg(enAllemand ? QStringLiteral("de_DE") : QStringLiteral("en_US"));
            for (int32_t i = 0; i < NombreCles; ++i) {
                // A key left out of the German file makes translate() return a null string, which
                // sends BM_QTranslator to the English translator.
                if (enAllemand && SansAllemand(i)) continue;
                ts += QStringLiteral("<message><source>%1</source><translation>%2</translation></message>\n")
                          .arg(Cle(i), enAllemand ? Allemand(i) : Anglais(i));
            }
            ts += QStringLiteral("</context>\n</TS>\n");
            const QString nom = dossier.filePath(enAllemand ? QStringLiteral("de") : QStringLiteral("en"));
            QFile f(nom + QStringLiteral(".ts"));
            if (!f.open(QIODevice::WriteOnly)) return false;
            f.write(ts.toUtf8());
            f.close();
            // Waits for the process to end. A program that is absent or crashes gives a negative
            // result, so the test against 0 covers those cases as well as an error from lrelease.
            if (QProcess::execute(QStringLiteral("/usr/lib/qt6/bin/lrelease"),
                                  {QStringLiteral("-silent"), nom + QStringLiteral(".ts"), QStringLiteral("-qm"), nom + QStringLiteral(".qm")}) != 0)
                return false;
            if (!(enAllemand ? TraducteurAllemand : TraducteurAnglais).load(nom + QStringLiteral(".qm"))) return false;
        }
        return true;
    }
};

TDonnees& Donnees()
{
    // Built on the first call and then shared by the benchmarks. They call this before their timed
    // loop, so the preparation is not measured.
    static TDonnees d;
    return d;
}

} // namespace

// The program's path: a resource string by its declaration (bound by address after the first read).
static void BM_DictionnaireParRessource(benchmark::State& st)
{
    // One iteration is the whole million reads, so a result of 1 ms means 1 ns per read.
    TDonnees& d = Donnees();
    for (auto _ : st)
        for (const int32_t i : d.Ordre) benchmark::DoNotOptimize(d.Dictionnaire->GetTraductionDeRessource(d.Ressources[i]));
}
BENCHMARK(BM_DictionnaireParRessource)->Unit(benchmark::kMillisecond);

// The interface's path: by module and identifier.
static void BM_DictionnaireParModuleEtId(benchmark::State& st)
{
    TDonnees& d = Donnees();
    IDictionnaireTraductions* i = d.Dictionnaire.Get();
    for (auto _ : st)
        for (const int32_t k : d.Ordre) benchmark::DoNotOptimize(i->GetTraductionParModuleEtId(HInstancePrincipal(), PremierId + k));
}
BENCHMARK(BM_DictionnaireParModuleEtId)->Unit(benchmark::kMillisecond);

static void BM_PlancherUnorderedMap(benchmark::State& st)
{
    TDonnees& d = Donnees();
    // The iterator is used without a test because Plancher has an entry for each key that Ordre
    // can give. The QString copy shares the text and only touches its reference count.
    for (auto _ : st)
        for (const int32_t k : d.Ordre) benchmark::DoNotOptimize(QString(d.Plancher.find(PremierId + k)->second));
}
BENCHMARK(BM_PlancherUnorderedMap)->Unit(benchmark::kMillisecond);

static void BM_QTranslator(benchmark::State& st)
{
    TDonnees& d = Donnees();
    if (!d.TraducteursCharges) {
        st.SkipWithError("lrelease (qt6-l10n-tools) manque");
        return;
    }
    for (auto _ : st)
        for (const int32_t k : d.Ordre) {
            // The context must be the name written in the .ts files. One key in three needs the
            // second lookup.
            QString t = d.TraducteurAllemand.translate("Traduction", d.Noms[k].constData());
            if (t.isNull()) t = d.TraducteurAnglais.translate("Traduction", d.Noms[k].constData());
            benchmark::DoNotOptimize(t);
        }
}
BENCHMARK(BM_QTranslator)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
