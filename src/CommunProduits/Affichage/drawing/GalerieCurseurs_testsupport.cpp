// The gallery's page of cursors: each of the application's cursors at its size and doubled,
// its hot spot marked in red on the doubled one, with its number and resource name.
#include "CommunProduits/Affichage/drawing/CurseursApplication.h"
#include "CommunProduits/Affichage/drawing/Graphic.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"

#include <QPixmap>

void PageCurseurs(TCanvas& C)
{
    ChargerCurseurs(ModuleCurseurs());
    C.SetBkMode(TBkMode::TRANSPARENT);
    C.Font.Color = CouleurTexte(true);
    C.Font.Style = TFontStyles{TFontStyle::fsBold};
    C.TextOut(8, 8, QStringLiteral("Curseurs de l'application"));
    C.Font.Style = TFontStyles{};
    constexpr int colonnes = 5;
    constexpr int largeur = 218;
    constexpr int hauteur = 84;
    for (int i = 1; i <= 42; ++i) {
        const int x = 8 + ((i - 1) % colonnes) * largeur;
        const int y = 32 + ((i - 1) / colonnes) * hauteur;
        const QCursor curseur = CurseurEcran(i);
        const QImage image = curseur.pixmap().toImage();
        QString nom;
        for (const TypeCurseurApplication& c : CurseursDeLApplication)
            if (c.Numero == i) nom = QString::fromLatin1(c.Ressource).mid(7);   // without "Curseur"
        C.TextOut(x, y, QStringLiteral("%1 %2").arg(i).arg(nom));
        C.Draw(x, y + 18, TGraphic(image));
        QImage double_ = image.scaled(image.size() * 2);
        const QPoint p = curseur.hotSpot() * 2;
        for (int dy = -1; dy < 3; ++dy)
            for (int dx = -1; dx < 3; ++dx)
                if (double_.rect().contains(p + QPoint(dx, dy))) double_.setPixel(p + QPoint(dx, dy), qRgb(255, 0, 0));
        C.Draw(x + 44, y + 18, TGraphic(double_));
    }
}
