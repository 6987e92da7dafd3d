// Writes the gallery page of adapted row heights, light and dark, beside the test executable.
#include "CommunProduits/Affichage/listeselection/GalerieHauteursLignes.h"

#include "CommunProduits/Affichage/html/PoliceIcones.h"
#include "testing/PageGalerie.h"

#include <gtest/gtest.h>

TEST(GalerieHauteursLignes, WritesTheAdaptedRowHeightsLightAndDark)
{
    ChargerPoliceIcones();
    EcrirePageGalerie(QStringLiteral("galerie_hauteurs_lignes"), {560, 360}, PageHauteursLignesAdaptees, 10);
}
