/*
 * Turns a map of password rules into a small HTML document, a title and a table with one row per
 * entry, and loads it in a read-only viewer. AfficherContraintes calls HtmlContraintes, which
 * takes each row's words from TexteLigne and its markup from LigneContrainteMDP. The static
 * methods need no widget, so other code can use the texts or the document alone. LignesDePolitique
 * builds such a map straight from a policy's options.
 */
#include "console/users/ViewerContraintesMDP.h"

#include "core/Format.h"
#include "core/ResourceString.h"

VW_RESOURCESTRING(SMdpDoit, "Le mot de passe doit :");
VW_RESOURCESTRING(SMdpTaille, "contenir au moins %d caractères");
VW_RESOURCESTRING(SMdpChiffre, "contenir au moins un caractère numérique");
VW_RESOURCESTRING(SMdpLettre, "contenir au moins une lettre");
// The line break is kept as plain text here and becomes markup in LigneContrainteMDP; direct
// callers of TexteLigne receive it as it stands.
VW_RESOURCESTRING(SMdpSpecial, "contenir au moins un caractère spécial \r\n(ni lettre, ni chiffre)");
VW_RESOURCESTRING(SMdpMajMin, "mélanger des minuscules et des majuscules");
VW_RESOURCESTRING(SMdpLogin, "être différent du nom et de l'identifiant");
VW_RESOURCESTRING(SMdpNouveau, "être différent du mot de passe actuel");

namespace {

// Large enough for every row: the viewer never scrolls, it takes the text's height.
constexpr int32_t HauteurMaxViewerContraintes = 4000;

// ATexte goes into the document unescaped, so a rule's text must not hold characters that HTML
// reads as markup. ARespectee is read only when AAvecCoches is true.
QString LigneContrainteMDP(const QString& ATexte, bool ARespectee, bool AAvecCoches)
{
    // the texts' own line breaks are the document's
    QString texte = ATexte;
    // Done before the two kinds of row part, so the break shows in both.
    texte.replace(QStringLiteral("\r\n"), QStringLiteral("<br/>"));
    // The empty cell keeps the table at two columns and indents the text where a mark would stand.
    if (!AAvecCoches) return QStringLiteral("<tr><td style=\"width: 22px;\"></td><td>") + texte + QStringLiteral("</td></tr>");
    return QStringLiteral("<tr><td style=\"vertical-align: top;\">") +
           Format(QStringLiteral("<img style=\"margin-left: 3px; margin-right: 3px;\" resourceid=\"%s\"/>"),
                  ARespectee ? QStringLiteral("CocheVerte") : QStringLiteral("CocheCroixRouge")) +
           QStringLiteral("</td><td>") + texte + QStringLiteral("</td></tr>");
}

} // namespace

TViewerContraintesMDP::TViewerContraintesMDP(QWidget* AOwner) : inherited(AOwner)
{
    setObjectName(QStringLiteral("TViewerContraintesMDP"));
    SetEditable(false);
    SetSelectText(false);
    // This is the default size, at the viewer's own width; a caller that knows the width sets it
    // again before loading the rows.
    SetTailleAuto(0, HauteurMaxViewerContraintes);
}

QString TViewerContraintesMDP::TexteLigne(TLigneAAfficher ALigne, int32_t ATailleMin)
{
    // There is no default case, so a compiler that warns about unhandled enumerators can point
    // here when a row is added; a value outside the enumeration gets an empty text.
    switch (ALigne) {
    case TLigneAAfficher::Taille: return Format(LoadResString(SMdpTaille), ATailleMin);
    case TLigneAAfficher::Chiffre: return LoadResString(SMdpChiffre);
    case TLigneAAfficher::Lettre: return LoadResString(SMdpLettre);
    case TLigneAAfficher::Special: return LoadResString(SMdpSpecial);
    case TLigneAAfficher::MajMin: return LoadResString(SMdpMajMin);
    case TLigneAAfficher::Login: return LoadResString(SMdpLogin);
    case TLigneAAfficher::NouveauMDP: return LoadResString(SMdpNouveau);
    }
    return {};
}

QString TViewerContraintesMDP::HtmlContraintes(int32_t ATailleMin, const TypeLignesContraintesMDP& ALignes, bool AAvecCoches)
{
    QString html = Format(QStringLiteral("<div>%s</div>"), LoadResString(SMdpDoit)) + QStringLiteral("<table>");
    // the map is ordered as the enumeration
    for (const auto& [ligne, respectee] : ALignes) html += LigneContrainteMDP(TexteLigne(ligne, ATailleMin), respectee, AAvecCoches);
    return html + QStringLiteral("</table>");
}

// The length row is there whatever the options, since no minimum is passed in. With just the digit
// option and ANouveauMDP true, the map holds Taille, Chiffre and NouveauMDP, all false.
TypeLignesContraintesMDP TViewerContraintesMDP::LignesDePolitique(const TypeOptionsGenerationMotDePasse& AOptions, bool ANouveauMDP)
{
    using O = TypeOptionGenerationMotDePasse;
    TypeLignesContraintesMDP lignes{{TLigneAAfficher::Taille, false}};
    if (AOptions.Contient(O::OGMDP_AvecAuMoinsUnChiffre)) lignes[TLigneAAfficher::Chiffre] = false;
    if (AOptions.Contient(O::OGMDP_AvecAuMoinsUneLettre)) lignes[TLigneAAfficher::Lettre] = false;
    if (AOptions.Contient(O::OGMDP_AvecAuMoinsUnCaractereSpecial)) lignes[TLigneAAfficher::Special] = false;
    if (AOptions.Contient(O::OGMDP_AvecMelangeMinusculeMajuscule)) lignes[TLigneAAfficher::MajMin] = false;
    if (AOptions.Contient(O::OGMDP_AvecControleIdentifiantDifferent)) lignes[TLigneAAfficher::Login] = false;
    if (ANouveauMDP) lignes[TLigneAAfficher::NouveauMDP] = false;
    return lignes;
}

void TViewerContraintesMDP::AfficherContraintes(int32_t ATailleMin, const TypeLignesContraintesMDP& ALignes, bool AAvecCoches)
{
    SetHTML(HtmlContraintes(ATailleMin, ALignes, AAvecCoches));
}
