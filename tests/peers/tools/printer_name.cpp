// Creates the print-settings panel and prints the caption and hint of its printer name label.
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "CommunProduits/Affichage/skinliste/VWSkinImprimanteListeDesign.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TVWSkinImprimanteListeDesign panneau;
    const auto* nom = dynamic_cast<TVWLabel*>(panneau.findChild<QWidget*>(QStringLiteral("LabelImp2")));
    if (!nom) return 2;
    std::printf("LabelImp2=%s\nHint=%s\n", qPrintable(nom->Caption()), qPrintable(nom->Hint()));
    return 0;
}
