// One right changed on 200 selected profiles from the rights tree: each profile's rights read,
// the bits of the row changed over the 32 stored bytes, written through the groups' service (in
// this process: no round trip), then the tree filled again from the base; beside Python's
// integers making the same bit change on the same 200 32-byte sets (read the bytes, set or clear
// the bit, write the bytes back), timed by timeit in a child interpreter and reported as manual
// time. Run in Release (scripts/build.sh bench); the ratio of the pair is the measure.
#include "CommunProduits/Affichage/listeselection/ListeSelec.h"
#include "baseutilisateurs/ServiceGroupeUtilisateursEssai_testsupport.h"
#include "console/users/ContenuAutorisationUtilisateur.h"

#include <QApplication>
#include <QProcess>
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int32_t NombreProfils = 200;

// 200 modifier profiles, each with random members over the modifier's default.
struct TBancDroits
{
    TBaseUTIAvecServiceGroupes B;
    RefPtr<TGestionBaseUtilisateursEssai> Gestion{NewObject<TGestionBaseUtilisateursEssai>(B.Base.get())};
    RefPtr<IGestionDroitsFonctionnelsAdmin> Droits{NewObject<TGestionDroitsFonctionnelsAdmin>(Gestion.Get())};
    std::vector<uint32_t> Profils;
    QStringList Octets;

    TBancDroits()
    {
        std::mt19937 alea(184);
        for (int32_t i = 0; i < NombreProfils; ++i) {
            TypeEnsembleDroits e = DroitsParDefautModification();
            for (int32_t m = 0; m < 256; ++m)
                if (alea() % 4 == 0) e.Inclure(m);
            TypeGroupeUtilisateurs g{};
            B->XiGroupeUtilisateurs()->ValeursParDefaut(g);
            g.Nom = QStringLiteral("Profil %1").arg(i, 3, 10, QChar(u'0'));
            g.Autorisations = TypeGenreAutorisation::GA_Modif;
            g.Droits[size_t(TypeGenreClientMetier::GCM_OKT)] = DroitsEnOctets(e);
            Profils.push_back(B->XiGroupeUtilisateurs()->CreerAvecControle(g));
            Octets << QString::fromLatin1(DroitsEnOctets(e).toHex());
        }
    }
};

TBancDroits& Banc()
{
    static TBancDroits b;
    return b;
}

void BM_ArbreDroits200Profils(benchmark::State& AEtat)
{
    TBancDroits& b = Banc();
    std::unique_ptr<TContenuAutorisationUtilisateur, FreeObjectDeleter> contenu(NewObject<TContenuAutorisationUtilisateur>(nullptr, true));
    contenu->DefinirProfils(b.Gestion.Get(), b.Droits.Get(), b.Profils, true);
    contenu->AfficherCategorieModif(3);   // "Matières": "Créer des matières" is the first row
    std::unique_ptr<TListeSelec> liste(TListeSelec::CreateIntegree(nullptr, nullptr));
    liste->resize(400, 300);
    liste->DefinirColonnes({0}, {300}, {}, {});
    liste->DefinirLignesTitre({0});
    using O = TypeOptionListeSelec;
    liste->SetContenu(contenu.get(), {O::cSelecAvecMultiSelection, O::cSelecAvecCheck});
    bool valeur = contenu->EtatDroit(0) != TypeEtatCoche::cEtatCoche;
    for (auto _ : AEtat) {
        liste->AffecterEtatCocheLigne(0, valeur ? 1 : 0, 0, false);
        valeur = !valeur;
        // the test service's call journal, 200 names a click, is no part of the work measured
        AEtat.PauseTiming();
        b.B.Journal.Appels.clear();
        AEtat.ResumeTiming();
    }
    if (contenu->EtatDroit(0) != (valeur ? TypeEtatCoche::cEtatDecoche : TypeEtatCoche::cEtatCoche)) AEtat.SkipWithError("droit non écrit");
    AEtat.counters["profils"] = NombreProfils;
    liste.reset();
}

double SecondesPython()
{
    const QString script = QStringLiteral(
        "import sys, timeit\n"
        "stockes = [bytes.fromhex(l) for l in sys.stdin.read().split()]\n"
        "bit = 6\n"
        "def changer(valeur):\n"
        "    global stockes\n"
        "    r = []\n"
        "    for o in stockes:\n"
        "        v = int.from_bytes(o, 'little')\n"
        "        v = v | (1 << bit) if valeur else v & ~(1 << bit)\n"
        "        r.append(v.to_bytes(32, 'little'))\n"
        "    stockes = r\n"
        "def aller_retour():\n"
        "    changer(True)\n"
        "    changer(False)\n"
        "n = 2000\n"
        "print(min(timeit.repeat(aller_retour, number=n, repeat=5)) / (2 * n))\n");
    QProcess python;
    python.start(QStringLiteral("python3"), {QStringLiteral("-c"), script});
    python.write(Banc().Octets.join(u'\n').toLatin1());
    python.closeWriteChannel();
    python.waitForFinished(600000);
    return python.readAllStandardOutput().trimmed().toDouble();
}

void BM_PythonEntiers200Profils(benchmark::State& AEtat)
{
    static const double s = SecondesPython();
    if (s <= 0) {
        AEtat.SkipWithError("python3 indisponible");
        return;
    }
    for (auto _ : AEtat) AEtat.SetIterationTime(s);
    AEtat.counters["profils"] = NombreProfils;
}

} // namespace

BENCHMARK(BM_ArbreDroits200Profils)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_PythonEntiers200Profils)->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    DefinirLocaleUtilisateur(QStringLiteral("fr_FR"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
