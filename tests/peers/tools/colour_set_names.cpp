// Prints the skin manager's two lists of colour-set names in its order, one list after the
// other, each name on a line after the list's number.
#include "CommunProduits/Affichage/controles/GestionSkin.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    RefPtr<TGestionSkin> gestion(NewObject<TGestionSkin>(nullptr));
    for (int32_t i = 0; i < gestion->GetNombreJeuxCouleurs(); ++i)
        std::printf("1\t%s\n", gestion->GetNomJeuCouleurs(i).toUtf8().constData());
    for (int32_t i = 0; i < gestion->GetNombreJeuxCouleursSecondaires(); ++i)
        std::printf("2\t%s\n", gestion->GetNomJeuCouleursSecondaire(i).toUtf8().constData());
    return 0;
}
