// An archive of 200 MB made on the server's machine for this one: received from the test data
// server in its own process over the local socket, then written here through QSaveFile (a
// temporary file renamed over the old one, synced), as the console writes it; beside socat copying
// the same bytes from a file over a local socket into a file of the same disk, the file then synced.
#include "communication/Interlocuteur.h"
#include "communication/PosteCanalEssai_testsupport.h"
#include "console/dataservers/GestionASFichierBase.h"
#include "core/DictionnaireExtensions.h"
#include "network/PointDAttacheTubesNommes.h"
#include "sessions/types/ExceptionsAdministration.h"
#include "sessions/types/ServeurScripteEssai_testsupport.h"
#include "sessions/types/ServicesApplicatifs.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace {

// The size of a large school's base archive.
constexpr qint64 TailleArchive = qint64(200) * 1000 * 1000;

// The server's folder of bases, the test data server making those archives, the console's end of
// the channel; the archives written on this machine go to a folder of the same disk.
class TServeurArchives
{
public:
    TServeurArchives()
    {
        DefinirDossierSocketsLocaux(FDossier.path());
        PreparerCanalEssai();
        DeclarerServicesApplicatifs();
        DeclarerExceptionsAdministration();
        const QString bases = FDossier.filePath(QStringLiteral("bases"));
        Ici = FDossier.filePath(QStringLiteral("ici"));
        if (!QDir().mkpath(bases) || !QDir().mkpath(Ici)) return;
        Base = bases + QStringLiteral("/lycee.mrl");
        QFile base(Base);
        if (!base.open(QIODevice::WriteOnly) || base.write("base du lycée\n") < 0) return;
        base.close();
        FProcessus = std::make_unique<TProcessusEssai>(
            QString::fromLocal8Bit(SERVEUR_ADMINISTRE_ESSAI),
            QStringList{FDossier.path(), QStringLiteral("BancArchives"), QStringLiteral("journal=aucun"),
                        QStringLiteral("fichiersbase=") + bases, QStringLiteral("taillearchive=%1").arg(TailleArchive)});
        if (!FProcessus->Pret) return;
        FConsole = std::make_unique<TPosteCanalEssai>(false, QStringLiteral("BancArchives"), 1024);
        FConsole->Interlocuteur->Activer(true);
        TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Ajouter<IAttente>(FConsole->Attente.Get());
        const auto image = [&] { return TrouverInterlocuteurConnecteAvecAttributs(FConsole->Interlocuteur.Get(), 0x100); };
        if (!AttendreQue(FConsole->Attente.Get(), [&] { return bool(image()); }, 10000)) return;
        FImage = image();
        FImage->RecupererProxiesDistants(FConsole->Interlocuteur->GetGestionnaireInvocateursMultiplesCS());
        const RefPtr<IServiceEssaiCanal> essai = FImage->GetListeProxies()->GetService<IServiceEssaiCanal>();
        const QByteArray cle = QByteArrayLiteral("clé de session");
        essai->Authentifier(cle);
        DefinirCleSessionCanal(FImage.Get(), cle);
        Service = FImage->GetListeProxies()->GetService<IServiceASFichierBase>();
        Pret = bool(Service);
    }
    ~TServeurArchives()
    {
        Service = nullptr;
        if (FImage) FImage->DesabonnerProxies(FConsole->Interlocuteur->GetGestionnaireInvocateursMultiplesCS());
        FImage = nullptr;
        TSingletonDictionnaireExtensions::SupprimerExtension(GuidDInterface<IAttente>());
        FConsole.reset();
        FProcessus.reset();
    }

    bool Pret = false;
    QString Base, Ici;
    RefPtr<IServiceASFichierBase> Service;

private:
    QTemporaryDir FDossier;
    std::unique_ptr<TProcessusEssai> FProcessus;
    std::unique_ptr<TPosteCanalEssai> FConsole;
    RefPtr<IInterlocuteur> FImage;
};

std::unique_ptr<TServeurArchives>& Instance()
{
    static std::unique_ptr<TServeurArchives> s;
    return s;
}

TServeurArchives* Serveur()
{
    if (!Instance()) Instance() = std::make_unique<TServeurArchives>();
    return Instance()->Pret ? Instance().get() : nullptr;
}

bool Synchroniser(const QString& AChemin)
{
    const int fd = ::open(QFile::encodeName(AChemin).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fdatasync(fd) == 0;
    ::close(fd);
    return ok;
}

// The archive asked with an empty name (made for this machine), its bytes written over the last one.
void BM_Archive_RecueEtQSaveFile(benchmark::State& AEtat)
{
    TServeurArchives* s = Serveur();
    if (!s) return AEtat.SkipWithError("serveur de données d'essai indisponible");
    const QString archive = s->Ici + QStringLiteral("/lycee.zip");
    qint64 taille = 0;
    // where the time goes: the call (the server's making and sending, our reading) and the write
    double appel = 0, ecriture = 0;
    for (auto _ : AEtat) {
        try {
            QElapsedTimer t;
            t.start();
            const QByteArray octets =
                s->Service->FabriquerArchiveBase(s->Base, TypeFormatFichierArchive::FA_ArchiveCompressee, QString(), {}, 0);
            appel += double(t.nsecsElapsed()) / 1e6;
            taille = octets.size();
            t.restart();
            TGestionASFichierBase::EcrireFichierLocal(archive, octets);
            ecriture += double(t.nsecsElapsed()) / 1e6;
        } catch (const std::exception& e) {
            return AEtat.SkipWithError(e.what());
        }
    }
    AEtat.counters["appel_ms"] = benchmark::Counter(appel / double(AEtat.iterations()));
    AEtat.counters["ecriture_ms"] = benchmark::Counter(ecriture / double(AEtat.iterations()));
    if (taille != TailleArchive || QFileInfo(archive).size() != TailleArchive) return AEtat.SkipWithError("archive incomplète");
    AEtat.SetBytesProcessed(int64_t(AEtat.iterations()) * TailleArchive);
}
BENCHMARK(BM_Archive_RecueEtQSaveFile)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5.0);

// The anchor: one socat listening on a local socket writes what it receives into the file, another
// sends the same bytes from a file in the page cache; then the file is synced, as QSaveFile does.
void BM_Archive_Socat(benchmark::State& AEtat)
{
    TServeurArchives* s = Serveur();
    const QString socat = QStandardPaths::findExecutable(QStringLiteral("socat"));
    if (!s || socat.isEmpty()) return AEtat.SkipWithError("socat ou le dossier indisponible");
    const QString source = s->Ici + QStringLiteral("/source.bin"), cible = s->Ici + QStringLiteral("/copie.zip"),
                  prise = s->Ici + QStringLiteral("/copie.sock");
    {
        QFile f(source);
        if (!f.open(QIODevice::WriteOnly)) return AEtat.SkipWithError("source non écrite");
        QByteArray morceau(1 << 20, '\0');
        for (int i = 0; i < morceau.size(); ++i) morceau[i] = char('a' + i % 26);
        for (qint64 n = 0; n < TailleArchive; n += morceau.size()) f.write(morceau.constData(), qMin<qint64>(morceau.size(), TailleArchive - n));
    }
    for (auto _ : AEtat) {
        QFile::remove(prise);
        QProcess recepteur, emetteur;
        recepteur.start(socat, {QStringLiteral("-u"), QStringLiteral("UNIX-LISTEN:") + prise,
                                QStringLiteral("OPEN:") + cible + QStringLiteral(",creat,trunc,wronly")});
        if (!recepteur.waitForStarted()) return AEtat.SkipWithError("socat ne démarre pas");
        // the listener's socket, before the sender connects (a loaded machine starts socat slowly)
        for (int i = 0; i < 20000 && !QFile::exists(prise); ++i) ::usleep(500);
        emetteur.start(socat, {QStringLiteral("-u"), QStringLiteral("OPEN:") + source + QStringLiteral(",rdonly"),
                               QStringLiteral("UNIX-CONNECT:") + prise});
        if (!emetteur.waitForFinished(60000) || !recepteur.waitForFinished(60000) || emetteur.exitCode() != 0 ||
            recepteur.exitCode() != 0)
            return AEtat.SkipWithError("socat a échoué");
        if (!Synchroniser(cible)) return AEtat.SkipWithError("copie non synchronisée");
    }
    if (QFileInfo(cible).size() != TailleArchive) return AEtat.SkipWithError("copie incomplète");
    AEtat.SetBytesProcessed(int64_t(AEtat.iterations()) * TailleArchive);
}
BENCHMARK(BM_Archive_Socat)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5.0);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Instance().reset();
    return 0;
}
