// The spell-checking input: a whole check with its marks on French texts of 2,000, 20,000 and
// 100,000 characters with 1 % of the words misspelled, side by side with `hunspell -d fr_FR -l`
// on the same texts (the command reads them and lists the rejected words); and the time of a
// keystroke, painted, while a check is pending.
#include "BancsSousSkin.h"
#include "CommunProduits/Affichage/orthographe/VWSpellRichEdit.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// A text of correct French words, one word in a hundred misspelled.
QString Texte(int ALongueur)
{
    // Split once and shared by the calls. Each literal but the last ends with a space, which keeps
    // the words apart where the pieces join, and the last has none, so the split yields no empty
    // word.
    static const QStringList mots = QStringLiteral(
        "le professeur principal réunit les élèves de la classe dans la salle du premier étage pour "
        "préparer le conseil et vérifier les emplois du temps de chaque groupe avant les vacances "
        "une réunion des parents aura lieu jeudi soir après les cours au réfectoire l'équipe "
        "pédagogique présentera les résultats du trimestre ainsi que les projets de sortie")
        .split(u' ');
    static const QStringList fautes = {QStringLiteral("profeseur"), QStringLiteral("réunnion"), QStringLiteral("clase"),
                                       QStringLiteral("vacanses"), QStringLiteral("résultas")};
    QString t;
    // The loop stops only once the length is reached, so it can overshoot by a word and its
    // separator; the extra 32 characters absorb that without a reallocation.
    t.reserve(ALongueur + 32);
    int i = 0;
    while (t.size() < ALongueur) {
        // Word 99 is fautes[0], word 199 fautes[1], and word 599 comes back to fautes[0] since 5 %
        // 5 = 0. The text depends on the length alone, so both checkers get identical input.
        t += (i % 100 == 99) ? fautes[(i / 100) % fautes.size()] : mots[i % mots.size()];
        ++i;
        // i has already advanced here, so the line break follows words 40, 80 and so on: the
        // editor gets paragraphs of 40 words and not a single block.
        t += (i % 40 == 0) ? QStringLiteral(".\n") : QStringLiteral(" ");
    }
    // The cut may fall inside a word, and that fragment can add one rejected word to the count.
    return t.left(ALongueur);
}

struct TBanc
{
    QTemporaryDir Dossier;
    QWidget Fenetre;
    TVWSpellRichEdit* Edit = nullptr;
    TBanc()
    {
        // Set before the dictionary folder is asked for and before the editor exists, so that
        // whatever resolves the XDG data folder from here on finds the temporary one.
        qputenv("XDG_DATA_HOME", Dossier.path().toUtf8());
        QDir().mkpath(GetDossierDictionnairesUtilisateur() + QStringLiteral("fr-FR"));
        GLangueCorrecteur = QStringLiteral("fr-FR");
        Fenetre.resize(700, 500);
        Edit = new TVWSpellRichEdit(&Fenetre);
        Edit->setGeometry(0, 0, 700, 500);
        Fenetre.show();
        QCoreApplication::processEvents();
    }
};

TBanc& Banc()
{
    // Built at the first call because a QWidget needs an existing QApplication, and never deleted,
    // so that no widget is destroyed during static destruction, after the application object.
    static TBanc* banc = new TBanc;
    return *banc;
}

void BM_VerifierEtMarquer(benchmark::State& AEtat)
{
    TVWSpellRichEdit* e = Banc().Edit;
    if (!e->AvecCorrecteur()) {
        AEtat.SkipWithError("no French dictionary");
        return;
    }
    // Outside the timed loop: loading the text into the editor is not part of the figure.
    e->SetTexte(Texte(int(AEtat.range(0))));
    size_t erreurs = 0;
    for (auto _ : AEtat) {
        e->VerifierOrthographe();
        erreurs = e->Erreurs().size();
    }
    AEtat.counters["erreurs"] = double(erreurs);
    // An item is a character, here and in the hunspell row, so the two rates compare directly.
    AEtat.SetItemsProcessed(AEtat.iterations() * AEtat.range(0));
}

void BM_HunspellL(benchmark::State& AEtat)
{
    const QByteArray texte = Texte(int(AEtat.range(0))).toUtf8();
    qsizetype lignes = 0;
    for (auto _ : AEtat) {
        // A new process per iteration: starting the command and loading its dictionary count in
        // the time.
        QProcess p;
        p.start(QStringLiteral("hunspell"), {QStringLiteral("-d"), QStringLiteral("fr_FR"), QStringLiteral("-l")});
        if (!p.waitForStarted()) {
            AEtat.SkipWithError("hunspell not found");
            return;
        }
        p.write(texte);
        // Closing the channel gives hunspell its end of input. Without it the command would keep
        // waiting for text, and the wait below, which has no time limit, would not return.
        p.closeWriteChannel();
        p.waitForFinished(-1);
        // One rejected word per line, repeats included, so the line breaks give the number of
        // errors.
        lignes = p.readAllStandardOutput().count('\n');
    }
    AEtat.counters["erreurs"] = double(lignes);
    AEtat.SetItemsProcessed(AEtat.iterations() * AEtat.range(0));
}

void BM_ToucheCorrectionEnAttente(benchmark::State& AEtat)
{
    TVWSpellRichEdit* e = Banc().Edit;
    e->SetTexte(Texte(int(AEtat.range(0))));
    e->setFocus();
    QTextCursor c = e->textCursor();
    c.setPosition(e->LongueurTexte() / 2);
    e->setTextCursor(c);
    // Lets the focus change and the first paint happen before the timing starts.
    QCoreApplication::processEvents();
    for (auto _ : AEtat) {
        QTest::keyClick(e, Qt::Key_A);
        // Delivers the repaint caused by the key, which puts the painting inside the measured
        // time. The text grows by one character per iteration.
        QCoreApplication::processEvents();
    }
    // Checked after the last key: if the timer is no longer active, the loop did not measure
    // typing with a check pending, and the row is reported as an error.
    if (!e->Minuterie(100)->Active()) AEtat.SkipWithError("no check pending");
}

// Anchor of the keystroke: Qt's own plain-text edit with the same text, nothing pending.
void BM_ToucheQTextEdit(benchmark::State& AEtat)
{
    QWidget fenetre;
    fenetre.resize(700, 500);
    auto* e = new QTextEdit(&fenetre);
    e->setAcceptRichText(false);
    e->setGeometry(0, 0, 700, 500);
    fenetre.show();
    e->setPlainText(Texte(int(AEtat.range(0))));
    e->setFocus();
    QTextCursor c = e->textCursor();
    // Texte returns exactly the requested length and a line break takes one position, so the
    // middle is always a valid position.
    c.setPosition(int(AEtat.range(0)) / 2);
    e->setTextCursor(c);
    QCoreApplication::processEvents();
    for (auto _ : AEtat) {
        QTest::keyClick(e, Qt::Key_A);
        QCoreApplication::processEvents();
    }
}

} // namespace

BENCHMARK(BM_VerifierEtMarquer)->Arg(2000)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HunspellL)->Arg(2000)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ToucheCorrectionEnAttente)->Arg(2000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ToucheQTextEdit)->Arg(2000)->Arg(100000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return ExecuterBancsSousSkin(argc, argv); }
