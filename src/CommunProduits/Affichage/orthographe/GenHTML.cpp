/*
 * Builds the HTML message shown when a language has no usable spell checker, joining translatable
 * sentences with line breaks and ending with a link to the settings when an address is known.
 */
#include "CommunProduits/Affichage/orthographe/GenHTML.h"

#include "core/Format.h"
#include "core/ResourceString.h"

VW_RESOURCESTRING(SGenHtmlChargementCorrecteurEchoue, "Le chargement du correcteur pour la langue « %s » a échoué.");
VW_RESOURCESTRING(SGenHtmlLangueSansCorrecteur,
                  "Soit la langue a été installée sans son module de correcteur orthographique soit des mises à jour sont en attente.");
VW_RESOURCESTRING(SGenHtmlRendezVousParametres,
                  "Rendez-vous dans les <a href=\"%s\">Paramètres des langues</a> du système pour régler le problème.");

QString TGenHTML::SpellCheckerNotSupported(const QString& ALangue, const QString& AParametreWnd)
{
    // With an address the result is three sentences parted by two breaks; with an empty one it
    // stops after the second.
    QString r = Format(LoadResString(SGenHtmlChargementCorrecteurEchoue), {ALangue}) + QStringLiteral("<br />")
              + LoadResString(SGenHtmlLangueSansCorrecteur);
    // Without a settings page on this system there is nowhere to send the user.
    if (!AParametreWnd.isEmpty()) r += QStringLiteral("<br />") + Format(LoadResString(SGenHtmlRendezVousParametres), {AParametreWnd});
    return r;
}
