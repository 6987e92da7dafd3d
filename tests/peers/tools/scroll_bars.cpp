// For a 200 × 200 box and a table of content sizes, prints whether the scroll box shows each
// bar and whether Qt's QScrollArea, with its bars as needed, shows them: "w h ourH ourV qtH qtV".
#include "CommunProduits/Affichage/controles/StyleVW.h"
#include "CommunProduits/Affichage/forms/VWComCtrls.h"

#include <QApplication>
#include <QScrollBar>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // the console's look: bars 17 pixels wide in both
    QApplication::setStyle(new TStyleVW(false));
    const int tailles[] = {100, 150, 182, 183, 184, 190, 199, 200, 201, 220, 400};
    for (int w : tailles)
        for (int h : tailles) {
            TVWScrollBox boite;
            auto* contenu = new QWidget;
            contenu->resize(w, h);
            boite.setWidget(contenu);
            boite.resize(200, 200);
            boite.show();
            boite.MettreAJourBarres();
            QScrollArea zone;
            zone.setFrameShape(QFrame::NoFrame);
            zone.setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
            zone.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
            auto* contenuQt = new QWidget;
            contenuQt->resize(w, h);
            zone.setWidget(contenuQt);
            zone.resize(200, 200);
            zone.show();
            QCoreApplication::processEvents();
            std::printf("%d %d %d %d %d %d\n", w, h, boite.horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn,
                        boite.verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn, zone.horizontalScrollBar()->isVisible(),
                        zone.verticalScrollBar()->isVisible());
        }
    return 0;
}
