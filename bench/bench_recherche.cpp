// One search per keystroke of the smart search over 10^4 and 10^5 lines of about 40 characters
// (one to three words), while "marne haute" is typed, side by side with a QSortFilterProxyModel
// filtering the same lines with a case-insensitive QRegularExpression, and with `fzf --filter`
// (a process per keystroke, reading the lines from a file). Each iteration is one keystroke.
#include "BancsQt.h"
#include "CommunProduits/Affichage/recherche/VWSmartSearch.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QStandardPaths>
#include <QStringListModel>
#include <QTemporaryFile>
#include <QTextStream>
#include <chrono>
#include <map>
#include <memory>

namespace {

const QString Frappe = QStringLiteral("marne haute");

// The prefixes the search runs on: from two characters on.
const QStringList& Prefixes()
{
    // Built once on first use. The typed text has 11 characters, so the list holds 10 prefixes,
    // from "ma" to "marne haute"; the fifth, "marne ", ends with a space.
    static const QStringList p = [] {
        QStringList r;
        for (qsizetype n = 2; n <= Frappe.size(); ++n) r << Frappe.left(n);
        return r;
    }();
    return p;
}

// Returns the same lines to each benchmark that asks for the same count, so the three searches
// compare like for like. References stay valid when another size is added later, because std::map
// never moves its elements.
const QStringList& Lignes(int64_t ANombre)
{
    static std::map<int64_t, QStringList> cache;
    auto it = cache.find(ANombre);
    if (it != cache.end()) return it->second;
    // The fixed seed makes the lines identical from one run to the next.
    QRandomGenerator g(76);
    const QString lettres = QStringLiteral("abcdefghijklmnopqrstuvwxyzéèêàçôîûëï");
    QStringList vocabulaire;
    for (int i = 0; i < 3000; ++i) {
        QString mot;
        // Random words have 6 to 15 letters.
        const int n = 6 + g.bounded(10);
        for (int k = 0; k < n; ++k) mot += lettres[g.bounded(lettres.size())];
        mot[0] = mot[0].toUpper();
        vocabulaire << mot;
    }
    // a few real words so that the typing finds something at every step
    for (const char* m : {"Marne", "Haute", "Marnes", "Marnay", "Hautvillers", "Mareuil"})
        for (int i = 0; i < 10; ++i) vocabulaire << QString::fromUtf8(m);
    // The vocabulary now holds 3,060 words, 60 of them real, so about one word drawn in fifty can
    // match the typing.
    QStringList r;
    r.reserve(ANombre);
    for (int64_t i = 0; i < ANombre; ++i) {
        QString l;
        const int mots = 1 + g.bounded(3);
        for (int k = 0; k < mots; ++k) {
            if (k) l += g.bounded(2) ? u' ' : u'-';
            l += vocabulaire[g.bounded(vocabulaire.size())];
        }
        while (l.size() < 34) l += QStringLiteral(" ") + vocabulaire[g.bounded(vocabulaire.size())].left(40 - l.size());
        // Shorter lines were padded to at least 34 characters. Three words of 15 letters with two
        // separators make 47 and are cut here, so lengths run from 34 to 44.
        r << l.left(44);
    }
    return cache.emplace(ANombre, std::move(r)).first->second;
}

void BM_SmartSearch(benchmark::State& state)
{
    const QStringList& lignes = Lignes(state.range(0));
    TVWSmartSearch s;
    s.SetAcceptDropDown(false);
    s.BeginUpdate();
    for (const QString& l : lignes) s.AddItem(l, nullptr);
    s.EndUpdate();
    // "zz" is not one of the prefixes, so the first timed keystroke still brings a new text.
    s.SetTextSansRecherche(QStringLiteral("zz"));
    s.RechercheDifferee();   // the normalised copy is made once, before the typing
    qsizetype i = 0, resultats = 0;
    for (auto _ : state) {
        // The typing starts again after its last prefix: iteration 0 searches "ma", iteration 9
        // "marne haute", iteration 10 "ma" again.
        s.SetTextSansRecherche(Prefixes()[i++ % Prefixes().size()]);
        s.RechercheDifferee();
        resultats += s.DropDown()->Results().size();
    }
    // An average over the keystrokes run, to check that the engines find comparable amounts.
    state.counters["resultats/frappe"] = double(resultats) / double(state.iterations());
}

void BM_ProxyRegex(benchmark::State& state)
{
    const QStringList& lignes = Lignes(state.range(0));
    QStringListModel modele(lignes);
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&modele);
    qsizetype i = 0, resultats = 0;
    for (auto _ : state) {
        const QString t = Prefixes()[i++ % Prefixes().size()];
        // The typed text is escaped so that it is matched literally, as a substring.
        proxy.setFilterRegularExpression(
            QRegularExpression(QRegularExpression::escape(t), QRegularExpression::CaseInsensitiveOption));
        // The proxy builds its row mapping lazily, so asking for the count inside the loop makes
        // sure the filtering is part of the measure.
        resultats += proxy.rowCount();
    }
    state.counters["resultats/frappe"] = double(resultats) / double(state.iterations());
}

void BM_FzfFilter(benchmark::State& state)
{
    const QString fzf = QStandardPaths::findExecutable(QStringLiteral("fzf"));
    if (fzf.isEmpty()) {
        state.SkipWithError("fzf absent: scripts/install-deps.sh installs it");
        return;
    }
    QTemporaryFile fichier;
    if (!fichier.open()) {
        state.SkipWithError("temporary file");
        return;
    }
    {
        // The inner scope destroys the stream, which flushes its buffer into the file before the
        // file is closed.
        QTextStream f(&fichier);
        f.setEncoding(QStringConverter::Utf8);
        for (const QString& l : Lignes(state.range(0))) f << l << '\n';
    }
    // Closing keeps the file on disk; it is removed when fichier goes out of scope, after the last
    // process has read it.
    fichier.close();
    qsizetype i = 0, resultats = 0;
    for (auto _ : state) {
        // The time covers starting the process, its reading of the lines, the search and the
        // collection of its output.
        const auto debut = std::chrono::steady_clock::now();
        QProcess p;
        p.setStandardInputFile(fichier.fileName());
        p.start(fzf, {QStringLiteral("--filter=") + Prefixes()[i++ % Prefixes().size()]});
        p.waitForFinished(-1);
        // fzf prints one matching line per row, so the newlines count the results.
        resultats += p.readAllStandardOutput().count('\n');
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count());
    }
    state.counters["resultats/frappe"] = double(resultats) / double(state.iterations());
}

} // namespace

BENCHMARK(BM_SmartSearch)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProxyRegex)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
// Manual time makes the report use the durations given to SetIterationTime, since the work is done
// in another process.
BENCHMARK(BM_FzfFilter)->Arg(10'000)->Arg(100'000)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return ExecuterBancsQt(argc, argv);
}
