// Writes the gallery page of the selection dialogs, light and dark, beside the test executable.
#include "CommunProduits/Affichage/listeselection/GalerieDialoguesSelec.h"

#include "CommunProduits/Affichage/forms/FormsEssai_test.h"
#include "CommunProduits/Affichage/html/PoliceIcones.h"
#include "testing/PageGalerie.h"

#include <gtest/gtest.h>

TEST(GalerieDialoguesSelec, WritesTheSelectionDialogsLightAndDark)
{
    ChargerPoliceIcones();
    TEnvironnementFichesEssai environnement;
    TEnvironnementFichesEssai::Ecrans() = {{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1080)}};
    EcrirePageGalerie(QStringLiteral("galerie_dialogues_selection"), {1000, 640}, PageDialoguesSelection, 20);
}
