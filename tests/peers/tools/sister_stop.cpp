// A program whose main window stops on the request of a sister copy (a copy started from the same
// path). Without argument it prints "PRET <socket> <request>" once it listens, runs until stopped,
// then prints "ARRET"; with "--diffuser" it sends the stop request and prints how many copies it
// reached.
#include "CommunProduits/Affichage/fenetres/FenetrePrincipaleCommune.h"
#include "network/MessagesInterProcessus.h"
#include "network/PointDAttacheTubesNommes.h"
#include "platform/ProcessMessages.h"
#include <QApplication>
#include <cstdio>
#include <cstring>

namespace {

class MainWindow : public TVWFenetrePrincipaleCommune
{
protected:
    void TraitementPeriodique() override {}
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "--diffuser") == 0) {
        const uint32_t message = EnregistrerMessageInterProcessus(QCoreApplication::applicationFilePath(),
                                                                  TypeOperationInterProcessus::OIP_ArretDemande);
        std::printf("%d\n", DiffuserMessageInterProcessus(message, false));
        return 0;
    }
    MainWindow window;
    if (window.MessageArretDemande() == 0)
        return 2;
    const QString name = NomSocketsMessageInterProcessus(window.MessageArretDemande());
    const QString path = DossierSocketsLocaux() + '/' + name + '-' + QString::number(CurrentProcessId());
    std::printf("PRET %s %s\n", path.toUtf8().constData(), name.toUtf8().constData());
    std::fflush(stdout);
    app.exec();
    std::printf("ARRET\n");
    return 0;
}
