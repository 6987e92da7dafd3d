// Reads one case a line: the printed zone in millimetres (decimal text), the layout box's width
// in pixels, a column's printed width in tenths of a millimetre and a width in pixels the user
// drags that column to. Prints the zone's pixels, the column's whole millimetres, its pixels,
// the pixels of the millimetres left in the zone, its hint, and its tenths after the drag.
#include "CommunProduits/Affichage/listsupport/InfoColonne.h"
#include "CommunProduits/Affichage/skinliste/VWSkinListeParametrable.h"

#include <QApplication>
#include <iostream>
#include <sstream>
#include <string>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    std::string ligne;
    while (std::getline(std::cin, ligne)) {
        std::istringstream in(ligne);
        std::string zone;
        int32_t largeurBoite = 0, dixiemes = 0, tiree = 0;
        in >> zone >> largeurBoite >> dixiemes >> tiree;
        TVWSkinListeParametrable boite;
        auto* c = new TInfoColonne(QStringLiteral("C"), 50, QString());
        c->Autorisee = true;
        c->LargeurMM = dixiemes;
        boite.Liste()->AjouterColonne(c);
        boite.SetLargeurZoneMM(QString::fromStdString(zone).toDouble());
        boite.resize(largeurBoite, 200);
        boite.CalculerLargeurZonePX();
        const int32_t mm = boite.GetLargeurMMColonne(1);
        int32_t sup = 0;
        QString bulle;
        boite.Liste()->DoSurAccederHint(1, 1, QString(), sup, bulle);
        std::cout << boite.LargeurZonePX() << ' ' << mm << ' ' << boite.MMVersPixels(mm) << ' '
                  << boite.MMVersPixels(boite.LargeurZoneMM() - mm) << " [" << bulle.toStdString() << "] ";
        // through another width first: the grid reports only a width that changed
        boite.Liste()->Liste()->SetColWidths(0, tiree + 1);
        boite.Liste()->Liste()->SetColWidths(0, tiree);
        std::cout << c->LargeurMM << '\n';
    }
    return 0;
}
