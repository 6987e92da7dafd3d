// Writes the gallery page of the selection dialogs, light and dark, beside the test executable.
#include "CommunProduits/Affichage/listeselection/GalerieDialoguesSelec.h"

#include "CommunProduits/Affichage/drawing/GestionThemes.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/PainterCanvas.h"
#include "CommunProduits/Affichage/forms/FormsEssai_test.h"
#include "CommunProduits/Affichage/html/PoliceIcones.h"
#include "testing/CheminsEssai.h"

#include <QDir>
#include <QImage>
#include <QSet>
#include <gtest/gtest.h>

TEST(GalerieDialoguesSelec, WritesTheSelectionDialogsLightAndDark)
{
    ChargerPoliceIcones();
    TEnvironnementFichesEssai environnement;
    TEnvironnementFichesEssai::Ecrans() = {{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1080)}};
    for (const bool sombre : {false, true}) {
        const bool ancien = GestionThemesVCL().ModeSombre;
        GestionThemesVCL().ModeSombre = sombre;
        QImage image(1000, 640, QImage::Format_ARGB32);
        {
            TPainterCanvas c(&image);
            c.Brush.Color = CouleurFond();
            c.FillRect(c.Surface());
            InitPoliceStandard(&c.Font);
            PageDialoguesSelection(c);
        }
        GestionThemesVCL().ModeSombre = ancien;
        const QString nom = QStringLiteral("galerie_dialogues_selection_%1.png").arg(sombre ? "sombre" : "claire");
        const QString chemin = QDir(CheminEssai(".")).filePath(nom);
        ASSERT_TRUE(image.save(chemin)) << chemin.toStdString();
        QSet<QRgb> couleurs;
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2) couleurs.insert(image.pixel(x, y));
        EXPECT_GT(couleurs.size(), 20) << nom.toStdString();
    }
}
