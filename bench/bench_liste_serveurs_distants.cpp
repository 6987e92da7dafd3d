// The list of remote servers filled from the parameter file (read, rows, sort by name, first
// paint offscreen) beside a QTableView over a QStandardItemModel sorted by name with QCollator,
// from the same file read the same way.
#include "BancsQt.h"
#include "application/ListeServeursAdministresADistance.h"
#include "application/parametres/PersistanceParametresApplicatif.h"
#include "console/shell/EntiteAdministrableListeServeursADistance.h"
#include "console/shell/FrameASListeServeursADistance.h"
#include "platform/NamedLock.h"
#include <QCollator>
#include <QFile>
#include <QImage>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Created on first use and shared by the parameter files and the lock folder; the directory is
// removed when the static is destroyed at exit.
QTemporaryDir& Dossier()
{
    static QTemporaryDir d;
    return d;
}

// A parameter file of N remote servers in mixed case and order.
QString Fichier(int64_t N)
{
    // The path depends only on N, so both benchmarks, and repeated calls of one of them, read the
    // same file and it is written once.
    const QString chemin = Dossier().filePath(QStringLiteral("console%1.xcfg").arg(N));
    if (QFile::exists(chemin)) return chemin;
    QByteArray corps;
    for (int64_t i = 0; i < N; ++i) {
        // 7919 shares no factor with 100, 1000 or 10000, so the numbers are a permutation of 0 to
        // N - 1 and no name repeats. With N = 100 the first names are "collège 0", "Lycée 19",
        // "Lycée 38", "collège 57".
        const QByteArray nom = (i % 3 ? "Lycée " : "collège ") + QByteArray::number((i * 7919) % N);
        corps += "<SERVEUR><NOMDOMAINE>serveur" + QByteArray::number(i) + ".lycee.fr</NOMDOMAINE><PORTTCP>" +
                 QByteArray::number(8291 + i % 100) + "</PORTTCP><NOM>" + nom + "</NOM><DESCRIPTION>Salle " +
                 QByteArray::number(i % 40) + "</DESCRIPTION><FAMILLEADRESSERETENUE>0</FAMILLEADRESSERETENUE>"
                 "<ADRESSERETENUE></ADRESSERETENUE></SERVEUR>";
    }
    // The local QFile is flushed and closed on return, so the file is complete before Lire opens
    // it.
    QFile f(chemin);
    f.open(QIODevice::WriteOnly);
    f.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ROOT VERSION=\"24.0.3\"><LISTESERVEURSADMINADISTANCE VERSION=\"1\">"
            "<ACTIVE>true</ACTIVE><SERVEURS>" + corps + "</SERVEURS></LISTESERVEURSADMINADISTANCE></ROOT>");
    return chemin;
}

// Reads the file anew at each call. Both benchmarks call it inside the timed loop, so the cost of
// reading weighs equally on the two sides. The version given here is the one Fichier writes in the
// ROOT element.
RefPtr<IListeServeursAdministresADistance> Lire(const QString& AFichier)
{
    const RefPtr<IPersistanceParametresApplicatif> p(
        TPersistanceParametresApplicatif::CreateSurFichierVersion(AFichier, nullptr, QStringLiteral("24.0.3")).Get());
    return RefPtr<IListeServeursAdministresADistance>(NewObject<TListeServeursAdministresADistance>(p.Get(), nullptr, QList<uint16_t>{}));
}

void BM_ListeServeursADistance(benchmark::State& AEtat)
{
    const QString fichier = Fichier(AEtat.range(0));
    for (auto _ : AEtat) {
        const RefPtr<IListeServeursAdministresADistance> liste = Lire(fichier);
        // Declared before the factory and the page, which are built from it, so that it is
        // destroyed after them at the end of each iteration.
        std::unique_ptr<TEntiteAdministrableListeServeursADistance, FreeObjectDeleter> entite(
            NewObject<TEntiteAdministrableListeServeursADistance>(nullptr, nullptr, QStringLiteral("Gestion des serveurs distants"),
                                                                  QString(), QString(), QString(), liste.Get(), 8291, QString(),
                                                                  QString()));
        const RefPtr<IInstanciateurFrameAS> instanciateur(
            NewObject<TInstanciateurFrameASListeServeursADistance>(entite.get(), 8291, QString(), QString()));
        // Created without a parent, so the unique_ptr is the page's only owner and its destruction
        // is timed too.
        std::unique_ptr<QWidget> page(instanciateur->CreerFrame(nullptr));
        page->resize(900, 600);
        // grab renders the widget into a pixmap without showing a window, which forces the layout
        // and the first paint.
        benchmark::DoNotOptimize(page->grab());
    }
}

void BM_QTableViewQCollator(benchmark::State& AEtat)
{
    const QString fichier = Fichier(AEtat.range(0));
    for (auto _ : AEtat) {
        const RefPtr<IListeServeursAdministresADistance> liste = Lire(fichier);
        // A local list, so the sort leaves the one held by liste as it was read.
        QList<TypeServeurAdministreADistance> serveurs = liste->GetServeurs();
        QCollator collateur;
        // Ignoring case puts "collège" before "Lycée", where a plain comparison of character codes
        // would put the capital L first. Numeric mode stays off, so digits compare as text and
        // "collège 57" comes before "collège 6".
        collateur.setCaseSensitivity(Qt::CaseInsensitive);
        std::stable_sort(serveurs.begin(), serveurs.end(),
                         [&](const auto& A, const auto& B) { return collateur.compare(A.Nom, B.Nom) < 0; });
        // Sized at once, so setItem fills existing rows instead of growing the model. The model
        // takes ownership of the items.
        QStandardItemModel modele(int(serveurs.size()), 4);
        modele.setHorizontalHeaderLabels({QStringLiteral("Nom"), QStringLiteral("Nom domaine"), QStringLiteral("Port"),
                                          QStringLiteral("Description")});
        for (int i = 0; i < serveurs.size(); ++i) {
            modele.setItem(i, 0, new QStandardItem(serveurs[i].Nom));
            modele.setItem(i, 1, new QStandardItem(serveurs[i].AdresseServeur));
            modele.setItem(i, 2, new QStandardItem(QString::number(serveurs[i].PortServeur)));
            modele.setItem(i, 3, new QStandardItem(serveurs[i].Description));
        }
        // Declared after the model, so the view goes first and never points to a destroyed model.
        QTableView vue;
        vue.setModel(&modele);
        vue.resize(900, 600);
        benchmark::DoNotOptimize(vue.grab());
    }
}

} // namespace

// Both benchmarks take the same three sizes, so their results can be compared line by line.
BENCHMARK(BM_ListeServeursADistance)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QTableViewQCollator)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Puts the named locks in the temporary directory, so they disappear with the parameter files.
    return ExecuterBancsQt(argc, argv, [] { SetLockFolder(Dossier().filePath(QStringLiteral("verrous"))); });
}
