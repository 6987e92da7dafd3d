// The cost of the activity controller's application-wide event filter: mouse moves (a new
// position each time) and key presses sent to a widget through the application, without the
// controller and with it watching (active, so that each event restarts its period). The anchor
// is the same loop without the filter; the goal is under 10 % more. A filter that does nothing
// shows what Qt's delivery through any application-wide filter costs by itself. The paired run
// alternates blocks without and with the controller within each iteration, so that a change of
// the machine's load reaches both sides alike: its counter "rapport" is the ratio of their sums.
#include "BancsQt.h"
#include "application/ControleurActiviteUtilisateur.h"
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <chrono>
#include <memory>

namespace {

class TControleurBanc : public TControleurActiviteUtilisateur
{
    VW_CLASS(TControleurBanc, TControleurActiviteUtilisateur)
public:
    using inherited::inherited;

protected:
    void SurInactivite() override {}
};

// An application-wide filter that does nothing: what any such filter costs in Qt's delivery.
class TFiltreVide : public QObject
{
public:
    bool eventFilter(QObject*, QEvent*) override { return false; }
};

enum class Filtre { Aucun, Vide, Activite };

// APaires mouse moves (a new position each time) and key presses, one after the other.
void EnvoyerPaires(QWidget& ACible, int32_t& AN, int32_t APaires)
{
    for (int32_t i = 0; i < APaires; ++i) {
        ++AN;
        const QPointF p(double(AN % 150), double(AN % 97));
        QMouseEvent deplacement(QEvent::MouseMove, p, p, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&ACible, &deplacement);
        QKeyEvent touche(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QCoreApplication::sendEvent(&ACible, &touche);
    }
}

RefPtr<TControleurBanc> ControleurActif()
{
    RefPtr<TControleurBanc> c(NewObject<TControleurBanc>(nullptr, 3600));
    c->SetApplicationActive([] { return true; });
    c->Activer(nullptr);
    return c;
}

void Envoyer(benchmark::State& AEtat, Filtre AFiltre)
{
    QWidget cible;
    cible.resize(200, 200);
    RefPtr<TControleurBanc> controleur;
    TFiltreVide vide;
    if (AFiltre == Filtre::Vide) QCoreApplication::instance()->installEventFilter(&vide);
    if (AFiltre == Filtre::Activite) controleur = ControleurActif();
    int32_t n = 0;
    // 10^6 events per iteration: half moves, half keys
    for (auto _ : AEtat) EnvoyerPaires(cible, n, 500000);
    AEtat.SetItemsProcessed(int64_t(AEtat.iterations()) * 1000000);
}

void BM_EvenementsSansFiltre(benchmark::State& AEtat)
{
    Envoyer(AEtat, Filtre::Aucun);
}
void BM_EvenementsAvecFiltreVide(benchmark::State& AEtat)
{
    Envoyer(AEtat, Filtre::Vide);
}
void BM_EvenementsAvecFiltreActivite(benchmark::State& AEtat)
{
    Envoyer(AEtat, Filtre::Activite);
}
// Each iteration: 10^5 events without any filter and 10^5 with one (made and dropped outside the
// timed blocks), in alternating order. Argument 1: the activity controller; 0: the empty filter,
// what Qt's delivery through an application-wide filter costs before the filter does anything.
void BM_EvenementsApparies(benchmark::State& AEtat)
{
    QWidget cible;
    cible.resize(200, 200);
    int32_t n = 0;
    std::chrono::steady_clock::duration sans{}, avec{};
    const auto bloc = [&](bool AAvecFiltre) {
        RefPtr<TControleurBanc> controleur;
        TFiltreVide vide;
        if (AAvecFiltre && AEtat.range(0) == 1) controleur = ControleurActif();
        if (AAvecFiltre && AEtat.range(0) == 0) QCoreApplication::instance()->installEventFilter(&vide);
        const auto debut = std::chrono::steady_clock::now();
        EnvoyerPaires(cible, n, 50000);
        (AAvecFiltre ? avec : sans) += std::chrono::steady_clock::now() - debut;
        QCoreApplication::instance()->removeEventFilter(&vide);
    };
    int64_t i = 0;
    for (auto _ : AEtat) {
        const bool avecDAbord = i++ % 2;
        bloc(avecDAbord);
        bloc(!avecDAbord);
    }
    AEtat.counters["sans_ms"] = std::chrono::duration<double, std::milli>(sans).count();
    AEtat.counters["avec_ms"] = std::chrono::duration<double, std::milli>(avec).count();
    AEtat.counters["rapport"] = double(avec.count()) / double(sans.count());
    AEtat.SetItemsProcessed(int64_t(AEtat.iterations()) * 200000);
}

BENCHMARK(BM_EvenementsSansFiltre)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_EvenementsAvecFiltreVide)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_EvenementsAvecFiltreActivite)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_EvenementsApparies)->ArgName("activite")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(4.0);

} // namespace

int main(int argc, char** argv)
{
    return ExecuterBancsQt(argc, argv);
}
