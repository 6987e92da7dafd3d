// Reads one case a line: the spare width, the number of columns, then for each column its
// coefficient, its maximum and 1 when the grid shows it. Each column is declared once, in order,
// on a grid where every column is 50 pixels wide. Prints the width given out, then each
// column's new width.
#include "CommunProduits/Affichage/listsupport/ElargissementColonne.h"
#include "CommunProduits/Affichage/listsupport/GrilleListe.h"
#include "CommunProduits/Affichage/listsupport/InfoColonne.h"

#include <QApplication>
#include <QWidget>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    std::string ligne;
    while (std::getline(std::cin, ligne)) {
        std::istringstream in(ligne);
        int64_t espace = 0;
        int32_t nombre = 0;
        in >> espace >> nombre;
        QWidget hote;
        TProprietaireGrilleListeParDefaut owner;
        TVelloriaListe grille(&owner, &hote);
        TTableElargissementsColonnes table;
        std::vector<QString> noms;
        for (int32_t i = 0; i < nombre; ++i) {
            int32_t coeff = 0, maximum = 0, affichee = 0;
            in >> coeff >> maximum >> affichee;
            const QString nom = QStringLiteral("c%1").arg(i);
            auto* c = new TInfoColonne(nom, 50, QString());
            c->Autorisee = true;
            grille.AjouterColonne(c);
            if (!affichee) grille.SetColonneAffichee(nom, false);
            grille.SetLargeurColonne(nom, 50);
            table.DefinirElargissement(nom, coeff, maximum);
            noms.push_back(nom);
        }
        std::cout << table.Elargir(&grille, int32_t(espace));
        for (const QString& nom : noms) std::cout << ' ' << grille.GetLargeurColonne(nom);
        std::cout << '\n';
    }
    return 0;
}
