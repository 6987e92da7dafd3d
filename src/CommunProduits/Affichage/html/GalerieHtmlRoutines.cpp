// The gallery page of the block and inline routines: what lists, headings, quotes, field sets,
// rules, glyphs, pictures and form fields look like.
#include "CommunProduits/Affichage/html/GalerieHtml.h"

namespace {

// The nested list goes five levels deep because DessinerMarqueur cycles through five bullets by
// depth; each item's text names the bullet expected beside it. The two ordered lists in one
// snippet show that numbering restarts, and the legend comes first in its field set because
// DrawFieldSet looks for it there alone.
const char* const Extraits[] = {
    "<h2>Titre de section</h2><p>Premier paragraphe, séparé du second par une ligne.</p><p>Second paragraphe.</p>"
    "<blockquote>Une citation en retrait de trois lignes.</blockquote>",
    "<ul><li>Disque<ul><li>Carré<ul><li>Cercle<ul><li>Tiret<ul><li>Flèche</li></ul></li></ul></li></ul></li></ul></li></ul>",
    "<ol type=\"I\"><li>Premier</li><li>Deuxième</li><li>Troisième</li><li>Quatrième</li></ol>"
    "<ol type=\"a\"><li>alpha</li><li>bêta</li></ol>",
    "<fieldset style=\"border:1px solid #808080\"><legend>Réglages</legend>Contenu du groupe, sous sa légende.</fieldset>",
    "Avant la règle<hr>Après la règle<br><br>après deux sauts de ligne",
    "<input type=\"checkbox\" checked> Coché <input type=\"checkbox\"> Non coché <input type=\"radio\" checked> Choix "
    "<input type=\"toggleswitch\" checked><br><input type=\"text\" value=\"Saisie\" size=\"10\"> "
    "<input type=\"button\" value=\"Valider\"> <input type=\"chips\" value=\"Étiquette\"> "
    "<select><option>Lundi</option><option>Mardi</option></select>",
    "Glyphes <ornafont ornacode=\"A\" style=\"color: red\"/> <ornafont ornacode=\"B\"/> "
    "<img src=\"data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAQAAAACCAIAAADwyuo0AAAAFUlEQVR4nGMQCboERP8PMAARAzIHAJT2C92E9xYeAAAAAElFTkSuQmCC\" style=\"width:24px\"> image",
};

} // namespace

// This array and the one in GalerieHtml.cpp share a name without clashing, since each sits in its
// own unnamed namespace.
std::span<const char* const> ExtraitsHtmlRoutines() { return Extraits; }

// Layout, zooms and spacing come from PageExtraitsHtml, so a change there moves both pages.
void PageHtmlRoutines(TCanvas& ACanvas) { PageExtraitsHtml(ACanvas, Extraits); }
