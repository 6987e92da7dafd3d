/*
 * Draws a fixed set of HTML tables, one per row, each at two widths so that the same markup is
 * seen with room to spare and squeezed. Cells go through DessinerExtraitHtml, as on the other
 * gallery pages, and the bottoms it returns space the rows.
 */
#include "CommunProduits/Affichage/html/GalerieTables.h"

#include "CommunProduits/Affichage/html/GalerieHtml.h"
#include "CommunProduits/Affichage/html/HtmlDocument.h"

#include <algorithm>

namespace {

// Cells covered by a span are left out of the later rows. In the last table the second row holds a
// single cell: columns 1 and 2 are taken by the 2 × 2 cell, so it lands in column 3 and runs down
// to row 4.
const char* const Tables[] = {
    "<table border=\"1\" cellpadding=\"3\"><caption>Emploi du temps</caption>"
    "<tr><th>Heure</th><th>Lundi</th><th>Mardi</th><th>Mercredi</th></tr>"
    "<tr><td>8 h</td><td rowspan=\"2\" style=\"background-color:#C8E6FF\">Mathématiques (2 h)</td><td>Français</td>"
    "<td>Histoire</td></tr>"
    "<tr><td>9 h</td><td colspan=\"2\" style=\"background-color:#FFF0C8\">Sortie au musée, toute la matinée</td></tr>"
    "<tr><td>10 h</td><td>Anglais</td><td>Physique</td><td>Sport</td></tr></table>",
    "<table border=\"2\" style=\"width:100%\"><tr><td style=\"width:30%\">30 %</td><td style=\"width:70%\">70 %</td></tr>"
    "<tr><td style=\"width:100px\">100 pixels</td><td>le reste de la largeur</td></tr></table>",
    "<table border=\"1\"><tr style=\"height:60px\"><td>Centré par défaut</td><td style=\"vertical-align: top\">En haut</td>"
    "<td style=\"vertical-align: bottom\">En bas</td><td style=\"text-align:right\">À droite<br>ligne par ligne</td></tr></table>",
    "<table border=\"1\" cellpadding=\"2\"><tr><td>Étroite</td><td>Une colonne large qui partage la place avec sa voisine "
    "quand la table est plus étroite que son contenu</td><td>Une autre colonne large, rétrécie dans la même proportion</td>"
    "</tr></table>",
    "<table border=\"1\"><tr><td rowspan=\"2\" colspan=\"2\" style=\"background-color:#E0FFE0\">2 × 2</td><td>c</td></tr>"
    "<tr><td rowspan=\"3\">3 lignes</td></tr><tr><td>a</td><td>b</td></tr><tr><td colspan=\"2\">a + b</td></tr></table>",
};

} // namespace

std::span<const char* const> TablesHtml() { return Tables; }

void PageTablesHtml(TCanvas& ACanvas)
{
    int32_t y = 10;
    for (const char* table : Tables) {
        // Both widths start from the same y; bas keeps the lower bottom of the two.
        int32_t bas = y, x = 10;
        for (const int32_t largeur : {440, 220}) {
            bas = std::max(bas, DessinerExtraitHtml(ACanvas, table, x, y, largeur, 1.0f));
            // The narrow copy starts at 10 + 440 + 20 = 470.
            x += largeur + 20;
        }
        y = bas + 10;
    }
}
