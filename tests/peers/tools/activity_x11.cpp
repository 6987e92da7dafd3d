// The user-activity controller on a real X server: a window of 300 x 200 at (50, 50) watched by
// the controller with a delay of 3 seconds, each second lasting 400 ms here. Prints "pret" with
// the window's centre once shown, then "inactif" each time the delay elapses without input, and
// arms the controller again.
#include "application/ControleurActiviteUtilisateur.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace {

class TControleurX : public TControleurActiviteUtilisateur
{
    VW_CLASS(TControleurX, TControleurActiviteUtilisateur)
public:
    using inherited::inherited;

protected:
    void SurInactivite() override
    {
        std::printf("inactif\n");
        std::fflush(stdout);
        QTimer::singleShot(0, [this] { Activer(nullptr); });
    }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget fenetre;
    fenetre.setGeometry(50, 50, 300, 200);
    fenetre.show();
    fenetre.activateWindow();
    const RefPtr<TControleurX> controleur(NewObject<TControleurX>(nullptr, 3));
    controleur->SetMsParSeconde(400);
    QTimer::singleShot(500, [&] {
        controleur->Activer(nullptr);
        const QPoint centre = fenetre.mapToGlobal(fenetre.rect().center());
        std::printf("pret %d %d\n", centre.x(), centre.y());
        std::fflush(stdout);
    });
    return app.exec();
}
