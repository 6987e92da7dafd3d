// The user base a data server sends a console at each login: 20,000 users and 50,000 assignments
// fetched from the test data server in its own process, over the channel, and read into a
// console's base (the time to a usable base), beside its two halves (the fetch alone, the read
// alone from memory), the same records written by QDataStream read back from memory, and zlib's
// inflate of the stream compressed. The bytes per second are the stream's.
#include "baseutilisateurs/NetBaseUTIEssai_testsupport.h"
#include "communication/PosteCanalEssai_testsupport.h"
#include "database/base/NetXi.h"
#include "network/PointDAttacheTubesNommes.h"
#include "security/ChiffreurAESSerialisable.h"
#include "sessions/types/ServeurScripteEssai_testsupport.h"
#include "sessions/types/ServicesApplicatifs.h"
#include <QDataStream>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <limits>
#include <memory>
#include <string>
#include <vector>
#include <zlib.h>

namespace {

constexpr int32_t Utilisateurs = 20000;
constexpr int32_t Affectations = 50000;

TSecretEssai& Secret()
{
    static TSecretEssai* s = new TSecretEssai();
    return *s;
}

// The test data server serving that base, and its user-base proxy under the session key.
class TServeurBase
{
public:
    TServeurBase()
    {
        DefinirDossierSocketsLocaux(FDossier.path());
        PreparerCanalEssai();
        // as the console: the stream's ciphers are read by their class names
        DeclarerClassesSecurite();
        DeclarerServicesApplicatifs();
        FProcessus = std::make_unique<TProcessusEssai>(
            QString::fromLocal8Bit(SERVEUR_ADMINISTRE_ESSAI),
            QStringList{FDossier.path(), QStringLiteral("BancBase"), QStringLiteral("journal=aucun"), QStringLiteral("baseutilisateurs"),
                        QStringLiteral("utilisateurs=%1").arg(Utilisateurs), QStringLiteral("affectations=%1").arg(Affectations)});
        if (!FProcessus->Pret) return;
        FConsole = std::make_unique<TPosteCanalEssai>(false, QStringLiteral("BancBase"), 1024);
        FConsole->Interlocuteur->Activer(true);
        FImage = ImageServeurAdministreEssai(*FConsole);
        if (!FImage) return;
        const RefPtr<IServiceEssaiCanal> essai = FImage->GetListeProxies()->GetService<IServiceEssaiCanal>();
        const QByteArray cle = QByteArrayLiteral("clé de session");
        essai->Authentifier(cle);
        DefinirCleSessionCanal(FImage.Get(), cle);
        Recuperation = FImage->GetListeProxies()->GetService<IServiceRecupBaseUtilisateurs>();
    }
    ~TServeurBase()
    {
        Recuperation = nullptr;
        if (FImage) FImage->DesabonnerProxies(nullptr);
        FImage = nullptr;
        FConsole.reset();
        FProcessus.reset();
    }
    QByteArray Flux() { return Recuperation->RecupererBaseUtilisateurs(TGUID::Creer(), {}); }

    RefPtr<IServiceRecupBaseUtilisateurs> Recuperation;

private:
    QTemporaryDir FDossier;
    std::unique_ptr<TProcessusEssai> FProcessus;
    std::unique_ptr<TPosteCanalEssai> FConsole;
    RefPtr<IInterlocuteur> FImage;
};

TServeurBase* Serveur()
{
    static TServeurBase* s = new TServeurBase();
    return s->Recuperation ? s : nullptr;
}

// The stream once, as the server sends it.
const QByteArray& FluxServeur()
{
    static const QByteArray flux = Serveur() ? Serveur()->Flux() : QByteArray();
    return flux;
}

void Compteurs(benchmark::State& AEtat, int64_t AOctets)
{
    AEtat.SetBytesProcessed(int64_t(AEtat.iterations()) * AOctets);
    AEtat.counters["Mo"] = double(AOctets) / 1e6;
}

// Fetch and read, as at a login: the usable base from nothing.
void BM_BaseServeur_ChargementAuLogin(benchmark::State& AEtat)
{
    if (!Serveur()) return AEtat.SkipWithError("serveur de données d'essai indisponible");
    int32_t lus = 0, affectations = 0;
    for (auto _ : AEtat) {
        auto base = std::make_unique<TBaseUTIPersistee<TNetBaseUTI>>(&Secret());
        const RefPtr<IResultat> r = ChargerBaseUtilisateursServeur(base->Base.get(), Serveur()->Recuperation.Get(), TGUID::Creer(), nullptr);
        if (r && r->EstErreur()) {
            static std::string message;
            message = r->GetMessage().toStdString();
            return AEtat.SkipWithError(message.c_str());
        }
        lus = base->T()->XiUtilisateur()->NbArticles();
        affectations = base->T()->XiAffectationUtilisateur()->NbArticles();
        // freeing the base is not part of its loading
        AEtat.PauseTiming();
        base.reset();
        AEtat.ResumeTiming();
    }
    AEtat.counters["utilisateurs"] = lus;
    AEtat.counters["affectations"] = affectations;
    Compteurs(AEtat, FluxServeur().size());
}
BENCHMARK(BM_BaseServeur_ChargementAuLogin)->Unit(benchmark::kMillisecond)->UseRealTime();

// The fetch alone: the call and the stream's bytes over the channel.
void BM_BaseServeur_Recuperation(benchmark::State& AEtat)
{
    if (!Serveur()) return AEtat.SkipWithError("serveur de données d'essai indisponible");
    for (auto _ : AEtat) benchmark::DoNotOptimize(Serveur()->Flux());
    Compteurs(AEtat, FluxServeur().size());
}
BENCHMARK(BM_BaseServeur_Recuperation)->Unit(benchmark::kMillisecond)->UseRealTime();

// The read alone, from the bytes in memory (the reader clears them: a copy each time, untimed).
void BM_BaseServeur_LectureMemoire(benchmark::State& AEtat)
{
    const QByteArray& flux = FluxServeur();
    if (flux.isEmpty()) return AEtat.SkipWithError("serveur de données d'essai indisponible");
    for (auto _ : AEtat) {
        AEtat.PauseTiming();
        const QByteArray copie(flux.constData(), flux.size());
        auto base = std::make_unique<TBaseUTIPersistee<TNetBaseUTI>>(&Secret());
        AEtat.ResumeTiming();
        benchmark::DoNotOptimize(base->Lire(copie));
        AEtat.PauseTiming();
        base.reset();
        AEtat.ResumeTiming();
    }
    Compteurs(AEtat, flux.size());
}
BENCHMARK(BM_BaseServeur_LectureMemoire)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same read on the reading thread alone (no record read ahead): the whole of its work.
void BM_BaseServeur_LectureMemoireUnFil(benchmark::State& AEtat)
{
    const int32_t seuil = TCustomNetTable::DefinirSeuilLectureAnticipee(std::numeric_limits<int32_t>::max());
    BM_BaseServeur_LectureMemoire(AEtat);
    TCustomNetTable::DefinirSeuilLectureAnticipee(seuil);
}
BENCHMARK(BM_BaseServeur_LectureMemoireUnFil)->Unit(benchmark::kMillisecond)->UseRealTime();

// The anchor: the same records (a user's names, login, functions; an assignment's three numbers)
// written by QDataStream, read back from memory into plain records.
struct TUtilisateurFlux
{
    uint32_t Ident;
    QString Nom, Prenom, Login;
    uint32_t Fonctions;
};
struct TAffectationFlux
{
    uint32_t Serveur, Utilisateur, Groupe;
};

const QByteArray& FluxQDataStream()
{
    static const QByteArray flux = [] {
        QByteArray octets;
        QDataStream d(&octets, QIODevice::WriteOnly);
        d << quint32(Utilisateurs);
        for (int32_t i = 0; i < Utilisateurs; ++i)
            d << quint32(i + 1) << QStringLiteral("Utilisateur%1").arg(i, 5, 10, QLatin1Char('0')) << QStringLiteral("Prénom%1").arg(i)
              << QStringLiteral("u%1").arg(i) << quint32(1);
        d << quint32(Affectations);
        for (int32_t i = 0; i < Affectations; ++i) d << quint32(i / Utilisateurs % 5 + 1) << quint32(i % Utilisateurs + 1) << quint32(i % 4 + 1);
        return octets;
    }();
    return flux;
}

void BM_BaseServeur_QDataStream(benchmark::State& AEtat)
{
    const QByteArray& flux = FluxQDataStream();
    for (auto _ : AEtat) {
        QDataStream d(flux);
        quint32 n = 0;
        d >> n;
        std::vector<TUtilisateurFlux> utilisateurs(n);
        for (TUtilisateurFlux& u : utilisateurs) d >> u.Ident >> u.Nom >> u.Prenom >> u.Login >> u.Fonctions;
        d >> n;
        std::vector<TAffectationFlux> affectations(n);
        for (TAffectationFlux& a : affectations) d >> a.Serveur >> a.Utilisateur >> a.Groupe;
        benchmark::DoNotOptimize(utilisateurs.data());
        benchmark::DoNotOptimize(affectations.data());
    }
    Compteurs(AEtat, flux.size());
}
BENCHMARK(BM_BaseServeur_QDataStream)->Unit(benchmark::kMillisecond)->UseRealTime();

// zlib's inflate of the server's stream compressed (level 6): what a compressed transfer would add
// to the read. Its articles are enciphered: the ratio says how little it would save.
void BM_BaseServeur_InflateZlib(benchmark::State& AEtat)
{
    const QByteArray& flux = FluxServeur();
    if (flux.isEmpty()) return AEtat.SkipWithError("serveur de données d'essai indisponible");
    uLongf taille = compressBound(uLong(flux.size()));
    std::vector<Bytef> comprime(taille);
    if (compress2(comprime.data(), &taille, reinterpret_cast<const Bytef*>(flux.constData()), uLong(flux.size()), 6) != Z_OK)
        return AEtat.SkipWithError("compression impossible");
    std::vector<Bytef> sortie(size_t(flux.size()));
    for (auto _ : AEtat) {
        uLongf n = uLongf(sortie.size());
        if (uncompress(sortie.data(), &n, comprime.data(), taille) != Z_OK) return AEtat.SkipWithError("décompression impossible");
        benchmark::DoNotOptimize(sortie.data());
    }
    AEtat.counters["taux_compression"] = double(taille) / double(flux.size());
    Compteurs(AEtat, flux.size());
}
BENCHMARK(BM_BaseServeur_InflateZlib)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
