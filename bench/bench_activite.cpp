// The cost of the activity controller's application-wide event filter: mouse moves (a new
// position each time) and key presses sent to a widget through the application, without the
// controller and with it watching (active, so that each event restarts its period). The anchor
// is the same loop without the filter; the goal is under 10 % more. A filter that does nothing
// shows what Qt's delivery through any application-wide filter costs by itself.
#include "BancsQt.h"
#include "application/ControleurActiviteUtilisateur.h"
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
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

void Envoyer(benchmark::State& AEtat, Filtre AFiltre)
{
    QWidget cible;
    cible.resize(200, 200);
    RefPtr<TControleurBanc> controleur;
    TFiltreVide vide;
    if (AFiltre == Filtre::Vide) QCoreApplication::instance()->installEventFilter(&vide);
    if (AFiltre == Filtre::Activite) {
        controleur = RefPtr<TControleurBanc>(NewObject<TControleurBanc>(nullptr, 3600));
        controleur->SetApplicationActive([] { return true; });
        controleur->Activer(nullptr);
    }
    int32_t n = 0;
    for (auto _ : AEtat) {
        // 10^6 events per iteration: half moves, half keys
        for (int32_t i = 0; i < 500000; ++i) {
            ++n;
            const QPointF p(double(n % 150), double(n % 97));
            QMouseEvent deplacement(QEvent::MouseMove, p, p, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(&cible, &deplacement);
            QKeyEvent touche(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
            QCoreApplication::sendEvent(&cible, &touche);
        }
    }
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
BENCHMARK(BM_EvenementsSansFiltre)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_EvenementsAvecFiltreVide)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_EvenementsAvecFiltreActivite)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv)
{
    return ExecuterBancsQt(argc, argv);
}
