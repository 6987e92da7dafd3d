#include "testing/PageGalerie.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/PainterCanvas.h"
#include "testing/CheminsEssai.h"
#include "testing/ModeAffichage.h"

#include <QDir>
#include <QImage>
#include <QSet>
#include <gtest/gtest.h>

void EcrirePageGalerie(const QString& ANom, QSize ATaille, const std::function<void(TCanvas&)>& APage,
                       int AMinCouleurs)
{
    for (const bool sombre : {false, true}) {
        QImage image(ATaille, QImage::Format_ARGB32);
        {
            const ModeAffichage mode(sombre);
            TPainterCanvas c(&image);
            c.Brush.Color = CouleurFond();
            c.FillRect(c.Surface());
            InitPoliceStandard(&c.Font);
            APage(c);
        }
        const QString nom = QStringLiteral("%1_%2.png").arg(ANom, sombre ? "sombre" : "claire");
        const QString chemin = QDir(CheminEssai(".")).filePath(nom);
        ASSERT_TRUE(image.save(chemin)) << chemin.toStdString();
        QSet<QRgb> couleurs;
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2) couleurs.insert(image.pixel(x, y));
        EXPECT_GT(couleurs.size(), AMinCouleurs) << nom.toStdString();
    }
}
