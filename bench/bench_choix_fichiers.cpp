// A server's folder of 10,000 files opened in the remote explorer: listed by the test data server
// in its own process, over the local socket, and filled into the explorer's file list until the
// list is laid out and painted; beside QFileSystemModel filling a QListView from the same folder
// on this disk (its directoryLoaded and all the rows, then the same layout and paint).
#include "communication/Interlocuteur.h"
#include "communication/PosteCanalEssai_testsupport.h"
#include "console/files/ExplorateurADistance.h"
#include "core/DictionnaireExtensions.h"
#include "network/PointDAttacheTubesNommes.h"
#include "sessions/types/ExceptionsAdministration.h"
#include "sessions/types/ServeurScripteEssai_testsupport.h"
#include "sessions/types/ServicesApplicatifs.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileSystemModel>
#include <QListView>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int32_t NombreFichiers = 10000;

// A few kinds, so that the list looks up names and icons of more than one.
QString NomFichier(int32_t AIndice)
{
    static const char* const extensions[] = {".xml", ".txt", ".pdf", ".csv", ".zip"};
    return QStringLiteral("emploi_du_temps_%1%2").arg(AIndice, 5, 10, QLatin1Char('0')).arg(QLatin1String(extensions[AIndice % 5]));
}

// The folder on disk, the test data server serving it, and the console's end of the channel.
class TServeurFichiers
{
public:
    TServeurFichiers()
    {
        DefinirDossierSocketsLocaux(FDossier.path());
        PreparerCanalEssai();
        DeclarerServicesApplicatifs();
        DeclarerExceptionsAdministration();
        DefinirLecteursReseauConsole([] { return QList<TypeLecteurReseau>(); });
        Racine = QDir(FDossier.filePath(QStringLiteral("disque"))).absolutePath();
        Grand = Racine + QStringLiteral("/Grand");
        if (!QDir().mkpath(Grand)) return;
        for (int32_t i = 0; i < NombreFichiers; ++i) {
            QFile f(Grand + u'/' + NomFichier(i));
            if (!f.open(QIODevice::WriteOnly)) return;
            f.write("planning");
        }
        FProcessus = std::make_unique<TProcessusEssai>(
            QString::fromLocal8Bit(SERVEUR_ADMINISTRE_ESSAI),
            QStringList{FDossier.path(), QStringLiteral("BancFichiers"), QStringLiteral("journal=aucun"),
                        QStringLiteral("fichiers=") + Racine});
        if (!FProcessus->Pret) return;
        FConsole = std::make_unique<TPosteCanalEssai>(false, QStringLiteral("BancFichiers"), 1024);
        FConsole->Interlocuteur->Activer(true);
        // the explorer's waits run the communication as the console's loop does
        TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Ajouter<IAttente>(FConsole->Attente.Get());
        const auto image = [&] { return TrouverInterlocuteurConnecteAvecAttributs(FConsole->Interlocuteur.Get(), 0x100); };
        if (!AttendreQue(FConsole->Attente.Get(), [&] { return bool(image()); }, 10000)) return;
        FImage = image();
        // the answers come back as notifications: the console's invokers hear them, as an entity's do
        TGestionnaireInvocateursMultiplesCS* g = FConsole->Interlocuteur->GetGestionnaireInvocateursMultiplesCS();
        FImage->RecupererProxiesDistants(g);
        const RefPtr<IServiceEssaiCanal> essai = FImage->GetListeProxies()->GetService<IServiceEssaiCanal>();
        const QByteArray cle = QByteArrayLiteral("clé de session");
        essai->Authentifier(cle);
        DefinirCleSessionCanal(FImage.Get(), cle);
        const RefPtr<IServiceNotifSystemeFichierADistance> service =
            FImage->GetListeProxies()->GetService<IServiceNotifSystemeFichierADistance>();
        const RefPtr<TAbonnementsSystemeFichiers> abonnements = g->GetInvocateur<IServiceNotifSystemeFichierADistance>();
        Requetes = TRequetesSystemeFichierADistance(service.Get(), abonnements.Get(), QString());
        Pret = bool(service);
    }
    ~TServeurFichiers()
    {
        Requetes = TRequetesSystemeFichierADistance();
        if (FImage) FImage->DesabonnerProxies(FConsole->Interlocuteur->GetGestionnaireInvocateursMultiplesCS());
        FImage = nullptr;
        TSingletonDictionnaireExtensions::SupprimerExtension(GuidDInterface<IAttente>());
        FConsole.reset();
        FProcessus.reset();
        DefinirLecteursReseauConsole({});
    }

    bool Pret = false;
    QString Racine, Grand;
    TRequetesSystemeFichierADistance Requetes;

private:
    QTemporaryDir FDossier;
    std::unique_ptr<TProcessusEssai> FProcessus;
    std::unique_ptr<TPosteCanalEssai> FConsole;
    RefPtr<IInterlocuteur> FImage;
};

std::unique_ptr<TServeurFichiers>& Instance()
{
    static std::unique_ptr<TServeurFichiers> s;
    return s;
}

TServeurFichiers* Serveur()
{
    if (!Instance()) Instance() = std::make_unique<TServeurFichiers>();
    return Instance()->Pret ? Instance().get() : nullptr;
}

// What both lists do once their rows are in: lay the items out and paint the visible ones.
void Montrer(QListView& AVue)
{
    AVue.doItemsLayout();
    AVue.viewport()->repaint();
}

// A click on the folder in the explorer's tree: the request, the wait for the answer, the rows
// with their kinds and icons, the sort, then the list shown.
void BM_ChoixFichiers_ExplorateurADistance(benchmark::State& AEtat)
{
    TServeurFichiers* s = Serveur();
    if (!s) return AEtat.SkipWithError("serveur de données d'essai indisponible");
    TFrameExplorateurADistance x;
    x.resize(900, 500);
    x.show();
    x.SetContexte(s->Requetes);
    x.Initialiser(s->Grand + u'/', OptionsExplorateur::ModeFichier, {}, [](const QString&, bool) {});
    const uint32_t noeud = x.NoeudDeChemin(s->Grand);
    if (!noeud) return AEtat.SkipWithError("dossier absent de l'arbre");
    for (auto _ : AEtat) {
        // freeing the last rows is not part of the listing, as the anchor's model is freed untimed
        AEtat.PauseTiming();
        x.Modele()->Vider();
        AEtat.ResumeTiming();
        x.ChangerNoeud(noeud);
        Montrer(*x.Liste());
    }
    if (x.Modele()->Nombre() != NombreFichiers) return AEtat.SkipWithError("la liste n'a pas tous les fichiers");
    AEtat.counters["fichiers"] = x.Modele()->Nombre();
}
BENCHMARK(BM_ChoixFichiers_ExplorateurADistance)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// The anchor: a new model each time (its cache would answer at once), its gatherer thread read
// through the event loop until the folder is loaded and every row is there.
void BM_ChoixFichiers_QFileSystemModel(benchmark::State& AEtat)
{
    TServeurFichiers* s = Serveur();
    if (!s) return AEtat.SkipWithError("serveur de données d'essai indisponible");
    QListView vue;
    vue.resize(600, 460);
    vue.show();
    int32_t lignes = 0;
    for (auto _ : AEtat) {
        auto m = std::make_unique<QFileSystemModel>();
        QFileSystemModel& modele = *m;
        QEventLoop boucle;
        bool charge = false;
        QModelIndex racine;
        const auto verifier = [&] {
            if (charge && racine.isValid() && modele.rowCount(racine) >= NombreFichiers) boucle.quit();
        };
        QObject::connect(&modele, &QFileSystemModel::directoryLoaded, &boucle, [&](const QString& AChemin) {
            if (AChemin == s->Grand) charge = true;
            verifier();
        });
        QObject::connect(&modele, &QAbstractItemModel::rowsInserted, &boucle, verifier);
        QTimer delai;
        delai.setSingleShot(true);
        QObject::connect(&delai, &QTimer::timeout, &boucle, &QEventLoop::quit);
        delai.start(30000);
        vue.setModel(&modele);
        racine = modele.setRootPath(s->Grand);
        vue.setRootIndex(racine);
        verifier();
        if (!(charge && modele.rowCount(racine) >= NombreFichiers)) boucle.exec();
        lignes = modele.rowCount(racine);
        Montrer(vue);
        AEtat.PauseTiming();
        vue.setModel(nullptr);
        m.reset();
        AEtat.ResumeTiming();
    }
    if (lignes != NombreFichiers) return AEtat.SkipWithError("le modèle n'a pas tous les fichiers");
    AEtat.counters["fichiers"] = lignes;
}
BENCHMARK(BM_ChoixFichiers_QFileSystemModel)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // ends the server and removes the 10,000 files while the application still runs
    Instance().reset();
    return 0;
}
