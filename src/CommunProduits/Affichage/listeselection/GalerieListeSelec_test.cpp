// Writes the gallery page of the selection lists, light and dark, beside the test executable.
#include "CommunProduits/Affichage/listeselection/GalerieListeSelec.h"

#include "CommunProduits/Affichage/html/PoliceIcones.h"
#include "testing/PageGalerie.h"

#include <gtest/gtest.h>

TEST(GalerieListeSelec, WritesTheSelectionListsLightAndDark)
{
    ChargerPoliceIcones();
    EcrirePageGalerie(QStringLiteral("galerie_listes_selection"), {560, 790}, PageListesSelection, 20);
}
