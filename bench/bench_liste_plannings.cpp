// The list of plannings rebuilt as a refresh of the controller's page rebuilds it: 300 plannings of
// a base of 20,000 users, three administrators each (the "Administrateur" column), the services'
// states from one listing of the service manager (systemd's unit folder of 300 units) per rebuild.
// Anchor: the same 300 services' states asked the naive way, one "systemctl show" per planning
// (the process alone, not the rows). Counters: the service queries of one rebuild.
#include "application/parametres/InstanciateursCommuns.h"
#include "baseutilisateurs/BaseUTIEssai_testsupport.h"
#include "console/controleur/TableAffServeurDonnees.h"
#include "platform/ServiceManager.h"
#include "sessions/sessions/SessionUtilisateur.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int32_t NbPlannings = 300;
constexpr int32_t NbUtilisateurs = 20000;

// The operator the table gets through FournisseurOperateur. It answers yes to the super
// administrator question whatever the base holds, so the bench grants no rights to a real user.
class TQuiSuperBanc : public TQuiUTI
{
    VW_CLASS(TQuiSuperBanc, TQuiUTI)
public:
    explicit TQuiSuperBanc(IGestionBaseUtilisateurs* ABase) : TQuiUTI(ABase, 1) {}
    bool EstSuperAdministrateur() override { return true; }
};

// Members are initialized in declaration order, and the order matters: Gestion takes its base from
// B, Instanciateur takes Information, and Operateur takes Gestion. Moving a member above one it
// uses would hand it an unbuilt object.
struct TBancPlannings
{
    TBaseUTIEssai B;
    RefPtr<TGestionBaseUtilisateursEssai> Gestion{NewObject<TGestionBaseUtilisateursEssai>(B.Base.get())};
    RefPtr<IInformationApplication> Information{NewObject<TInformationApplication>(
        QStringLiteral("Serveur"), TypeProduitVelloriaWorks::PVW_MD, TypeGenreApplicationVelloria::GAV_ServeurDonnees,
        TypeVersion{2024, 1, 0, 0}, TypePlateforme{}, TypePaysDistribution::FRANCE, 0)};
    RefPtr<IInstanciateurParametresServiceNT> Instanciateur{NewObject<TInstanciateurParametresServiceNTServeurMD>(
        Information.Get(), nullptr, nullptr, QStringLiteral("/opt/velloria/bin/ServeurMD"))};
    std::unique_ptr<TQuiUTI, FreeObjectDeleter> Operateur{NewObject<TQuiSuperBanc>(Gestion.Get())};
    QTemporaryDir Unites;
    QStringList Identifiants;
    std::unique_ptr<TTableAffServeurDonnees, FreeObjectDeleter> Table;

    TBancPlannings()
    {
        QList<uint32_t> utilisateurs;
        for (int32_t i = 0; i < NbUtilisateurs; ++i) utilisateurs << B.Utilisateur(QStringLiteral("eleve%1").arg(i, 5, 10, QChar(u'0')));
        const uint32_t admin = B.Groupe(QStringLiteral("Administration"), TypeGenreAutorisation::GA_Admin);
        const uint32_t saisie = B.Groupe(QStringLiteral("Saisie"));
        for (int32_t p = 0; p < NbPlannings; ++p) {
            TypeServeurDonnees s{};
            B->XiServeurDonnees()->ValeursParDefaut(s);
            s.GUID = TGUID::Creer().ToString();
            s.NomSysteme = QStringLiteral("Planning %1").arg(p);
            // Every third planning has an empty machine name, the others one of seven: p = 1, 8
            // and 22 give "poste-1.lycee.fr", the name also passed to the table below, while p =
            // 15 gives the empty string.
            s.ParametresPublication.NomMachineLocal = p % 3 ? QStringLiteral("poste-%1.lycee.fr").arg(p % 7) : QString();
            s.FichierBase = QStringLiteral("/srv/plannings/planning%1.vwb").arg(p);
            const uint32_t n = B->XiServeurDonnees()->CreerAvecControle(s);
            // The multipliers spread the users over the plannings: p = 1 takes users 37, 138 and
            // 239 as administrators. The highest index here is 299 * 37 + 202 = 11265, so the
            // modulo only matters if the constants change.
            for (int32_t k = 0; k < 3; ++k) B.Affectation(n, utilisateurs[(p * 37 + k * 101) % NbUtilisateurs], admin);
            // For p = 1 this takes users 60, 271, 482 and so on. With these steps no user is in
            // both groups of the same planning, and the highest index is 19863.
            for (int32_t k = 0; k < 20; ++k) B.Affectation(n, utilisateurs[(p * 53 + k * 211 + 7) % NbUtilisateurs], saisie);
            // half of them installed here
            const QString id = Instanciateur->Instancier(s.GUID).NomService();
            // Kept for all 300 plannings, with or without a unit file, because the systemctl bench
            // asks about each of them.
            Identifiants << id;
            // Odd p only, which makes 150 unit files.
            if (p % 2) {
                QFile f(QDir(Unites.path()).filePath(id + QStringLiteral(".service")));
                if (f.open(QIODevice::WriteOnly))
                    f.write("[Unit]\nDescription=Planning\n[Service]\nExecStart=/opt/velloria/bin/ServeurMD -svc\n");
            }
        }
        // Replaces the process-wide service manager with one over the temporary folder, once the
        // unit files are written and before the table is created.
        SetServiceManager(std::make_unique<SystemdServiceManager>(Unites.path(), true));
        Table.reset(NewObject<TTableAffServeurDonnees>(Gestion.Get(), Instanciateur.Get(), nullptr, QStringLiteral("poste-1.lycee.fr")));
        // The lambda captures this and returns a pointer that Operateur still owns, so the fixture
        // must stay at one address for as long as the table can call it.
        Table->FournisseurOperateur = [this] { return Operateur.get(); };
    }
};

TBancPlannings& Banc()
{
    // Built on the first call. Both benchmarks call Banc before their timed loop, so creating the
    // users and plannings is never measured.
    static TBancPlannings* banc = new TBancPlannings();   // left to the end of the process
    return *banc;
}

void BM_ReconstruireListePlannings(benchmark::State& state)
{
    TBancPlannings& b = Banc();
    int64_t requetes = 0;
    for (auto _ : state) {
        // The counter runs on over the table's life, so the difference gives the queries of a
        // single rebuild; the last iteration's figure is the one reported.
        const int64_t avant = b.Table->NombreRequetesServices();
        b.Table->Configurer();
        b.Table->MajVisibilitesEtTri();
        requetes = b.Table->NombreRequetesServices() - avant;
        benchmark::DoNotOptimize(b.Table->Xi()->NbArticles());
    }
    state.counters["requetes_services"] = double(requetes);
    state.counters["lignes"] = double(b.Table->Xi()->NbArticles());
}
BENCHMARK(BM_ReconstruireListePlannings)->Unit(benchmark::kMillisecond);

void BM_SystemctlShowParPlanning(benchmark::State& state)
{
    TBancPlannings& b = Banc();
    const QString systemctl = QStandardPaths::findExecutable(QStringLiteral("systemctl"));
    // Without the executable there is nothing to compare, so the benchmark is marked as skipped
    // and returns before its loop.
    if (systemctl.isEmpty()) {
        state.SkipWithError("systemctl absent");
        return;
    }
    for (auto _ : state) {
        int32_t lus = 0;
        for (const QString& id : std::as_const(b.Identifiants)) {
            QProcess p;
            p.start(systemctl, {QStringLiteral("show"), QStringLiteral("--property=LoadState,ActiveState,SubState"), id});
            // The processes run one after another, each waited for up to five seconds, so the time
            // measured is the sum of 300 starts and exits.
            p.waitForFinished(5000);
            lus += p.readAllStandardOutput().isEmpty() ? 0 : 1;
        }
        benchmark::DoNotOptimize(lus);
    }
    state.counters["requetes_services"] = double(b.Identifiants.size());
}
// The iteration count is fixed because one pass already starts 300 processes; three passes make
// 900.
BENCHMARK(BM_SystemctlShowParPlanning)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    // The application object and the locale are in place before the benchmarks run, hence before
    // Banc builds its fixture.
    QCoreApplication app(argc, argv);
    DefinirLocaleUtilisateur(QStringLiteral("fr_FR"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
