// The hints of the list: the hint of a grid cell (a title's, a cut text's, a link's) and the
// hints of the panel's own area, where the fixed bottom rows and their in-cell controls are
// drawn. Texts from the data are encoded before they enter a hint's HTML.
#include "CommunProduits/Affichage/skinliste/SkinListe.h"

#include "CommunProduits/Affichage/drawing/DessinTexte.h"
#include "core/ResourceString.h"

#include <QHelpEvent>
#include <QToolTip>

// Works out the hint for a mouse position, for a grid cell in CalculerHintCellule and for the
// panel's own area in HintPanneau. For a data cell, the text comes from the first source that
// gives one: the SurAccederHint handler, the cumul or cell descriptor, then the captured cell
// text. It is kept if a handler forces it or if it does not fit the visible cell, except that a
// link or mail hint skips that test. HintPanneau asks the control under the point first, then the
// drawn elements, then the column's bottom row.
VW_RESOURCESTRING(SDoubleCliquerLargeurAuto, "Double-cliquer pour redimensionner automatiquement la colonne");

namespace {

TColorsArray AucuneCouleur()
{
    TColorsArray c;
    c.Init();
    return c;
}

}   // namespace

// AHint left empty means that no hint is to be shown. The width, style and text collected in the
// first half feed the fit test at the end, so a new text source must also keep largeur and style
// in step with what is drawn.
void TVWCustomSkinListe::CalculerHintCellule(TPoint APoint, QString& AHint)
{
    AHint.clear();
    TVelloriaListe& g = *FListe;
    TDessinCellules& d = g.Dessin();
    int32_t largeurSup = 0;
    const TListCoord cellule = g.MouseCoord(APoint.X, APoint.Y);
    if (cellule.X < 0 || cellule.Y < 0) return;
    int32_t c = cellule.X;
    const int32_t r = cellule.Y;
    // Data rows count from 1: with two fixed rows, grid row 2 gives 1. The creation row gives 0,
    // so it passes the title block and stops at the test on numero below.
    const int32_t numero = r - g.FixedRows() + 1;
    d.PreparerFonteCellule();
    const TColorsArray aucune = AucuneCouleur();

    // The creation row, the last fixed row, is not a title.
    const int32_t lignesTitre = g.FixedRows() - (g.OkTOptions().Contient(TOkTOption::AvecCreation) ? 1 : 0);
    if (g.FixedRows() > 0 && r < lignesTitre) {
        // The resize hint comes before the FShowHintTitre test, so it appears even when title
        // hints are turned off.
        if (g.Options().Contient(TListOption::goColSizing) && g.Curseur() == crHSplit) {
            AHint = g.HintHtml(LoadResString(SDoubleCliquerLargeurAuto), aucune, {});
            return;
        }
        if (!FShowHintTitre) return;
        if (OnHintTitre) {
            const QString t = OnHintTitre(this, c, r);
            if (!t.isEmpty()) AHint = g.HintHtml(t, aucune, {});
        }
        if (AHint.isEmpty() && c < g.ColonnesAffichees().Count())
            AHint = g.HintHtml(g.ColonneAffichee(c)->HintCelluleTitre(), aucune, {});
        return;
    }
    if (numero <= 0) return;

    // Read before a merge moves c, so nom stays that of the column under the mouse.
    const QString nom = c < g.ColonnesAffichees().Count() ? g.ColonneAffichee(c)->Nom : g.GetNomColonneAffichee(c + 1);
    TFontStyles style;
    TRect rc = g.CellRect(c, r, true);
    TypeFusionCellule fusion;
    if (g.GetFusionCellule({c, r}, fusion, true)) {
        c = fusion.ColDebut;
        rc.Left = fusion.Rect.Left;
        rc.Right = fusion.Rect.Right;
    }
    TInfoDessinListe info;
    g.CalcDrawInfo(info);
    // A cell running past the visible zone counts as cut. With Left 300, Right 500, a zone of 420
    // and a margin of 4, largeur is 116, not 196.
    rc.Right = std::min(rc.Right, info.LargeurZone);
    const int32_t marge = d.GetCellPadding();
    int32_t largeur = rc.Width() - marge;

    if (SurAccederHint) AHint = SurAccederHint(this, c + 1, numero, nom, largeurSup);
    if (AHint.isEmpty() && g.InterfaceurListe() && g.InterfaceurListe()->GetIndexTri()) {
        TypeInfoCumul cumul;
        TypeInfosCell infosCumul;
        // A cumul whose level equals FLevelMax takes the else branch and is treated as an ordinary
        // cell.
        if (g.GetInfoCumulCellule(c, r, cumul, infosCumul) && cumul.FLevel != cumul.FLevelMax) {
            AHint = infosCumul.Initialized() ? infosCumul.ToHint() : cumul.Texte;
            const int32_t indent = g.GetIndentCumul(cumul);
            // A line or title cumul is measured across the zone rather than its cell: zone 420,
            // indent 30 and margin 4 leave 386. For other kinds, the indent shortens the width
            // only if it falls inside this cell.
            if (cumul.DessinCumul == TypeDessinCumul::dcLigne || cumul.DessinCumul == TypeDessinCumul::dcTitre)
                largeur = info.LargeurZone - indent - marge;
            else if (indent >= rc.Left && indent <= rc.Right)
                largeur = rc.Right - indent - marge;
            style = TFontStyles{TFontStyle::fsBold};
        } else {
            TypeInfosCell infos;
            if (g.GetInfosCellule(c, r, rc, infos)) {
                AHint = infos.ToHint();
                if (!AHint.isEmpty()) {
                    if (infos.FDrawCell == TypeDrawCell::dwMail || infos.FDrawCell == TypeDrawCell::dwLink) {
                        // Always shown: the address itself tells where the link leads.
                        TColorsArray couleurs = aucune;
                        couleurs.InitCouleur(infos.FFontColor, TypeFontColorStyle::fcsFont);
                        // The text is encoded before the style is applied; the other way round,
                        // the style's own tags would be encoded too.
                        AHint = MarquerChaineHTML(TexteAvecStyle(TexteVersHTML(AHint), infos.FFontStyle, couleurs)
                                                      + QStringLiteral("<br />")
                                                      + TexteAvecStylePolice(TexteVersHTML(PhraseNavigationCtrl()),
                                                                             TFontStyles{TFontStyle::fsItalic}),
                                                  0);
                        return;
                    }
                    largeurSup = g.LargeurElementsCellule(infos);
                }
            }
        }
    }

    bool force = SurForcerHint ? SurForcerHint(this, numero, nom) : false;
    if (AHint.isEmpty()) {
        int32_t besoin = 0;
        AHint = g.TexteCelluleCapture({c, r}, besoin);
        force = force || largeur < besoin;
    }
    // Blank text gives no hint, even when one is forced.
    if (AHint.trimmed().isEmpty()) {
        AHint.clear();
        return;
    }
    if (EstChaineHTML(AHint)) {
        QString contenu = AHint;
        int32_t m = 0;
        LireMarqueChaineHTML(contenu, m, 0);
        if (!force) {
            // A positive m wider than the cell settles the matter without a layout. Otherwise the
            // content is laid out at the cell's width and its height compared with the row's; a
            // failed measure shows the hint.
            if (m > 0 && largeur < m) {
                force = true;
            } else {
                int32_t hauteur = 0;
                force = d.MesurerHauteurHTML(largeur, contenu, hauteur) ? rc.Height() < hauteur : true;
            }
        }
        if (force) AHint = g.HintHtmlBrut(contenu, aucune, style, m);
    } else {
        if (!force) {
            TCanvas& canvas = d.GetCanvas();
            const TRect mesure = TracerTexteEnPosition(canvas, 0, 0, largeur, AHint, 0, style,
                                                       TypeOptionsTexte{TypeOptionTexte::otSansEllipse});
            // The cell's other elements share the width with the text: text of 50 plus 16 of
            // elements does not fit in 60, so the hint is shown.
            force = largeur < mesure.Width() + largeurSup;
            // The row height is tested only for text taller than one line, so a low row alone does
            // not bring up a hint for a single line.
            if (!force && mesure.Height() > canvas.TextHeight(QStringLiteral("0")))
                force = rc.Height() < d.AjouterMargesHauteur(mesure.Height());
        }
        if (force) AHint = g.HintHtmlBrut(TexteVersHTMLAvecSauts(AHint), aucune, style, 0);
    }
    if (!force) AHint.clear();
}

// Returns the first match in the list's order. Disabled controls are always passed over, inactive
// ones unless AInclureInactifs is set.
TDrawControl* TVWCustomSkinListe::DrawControlEnPoint(int32_t X, int32_t Y, bool AInclureInactifs) const
{
    const TPoint o = GetOrigineFixedBottomRows();
    // Controls are tested relative to the origin of the bottom rows: X 130 with an origin of 100
    // becomes 30.
    const TPoint pb{X - o.X, Y - o.Y};
    for (TDrawControl* c : FListe->ControlesDessines()) {
        if (!c->GetEnabled() || (!c->GetActif() && !AInclureInactifs)) continue;
        if (FListe->ZoneControle(c) == TypeDrawCtrlKind::dckFixedBottomCells && c->ContientPoint(pb)) return c;
    }
    return nullptr;
}

QString TVWCustomSkinListe::HintPanneau(TPoint APoint, int32_t& AReshow)
{
    const TColorsArray aucune = AucuneCouleur();
    // Inactive controls are included so that they can still explain themselves. This path returns
    // without touching AReshow, and a control found here hides the other hints even if its own
    // text is empty.
    if (TDrawControl* c = DrawControlEnPoint(APoint.X, APoint.Y, true)) {
        // The control measures the point where it is drawn.
        const TPoint pb = PointFixedBottomRows(APoint.X, APoint.Y);
        return FListe->HintHtml(c->GetHintComplet(pb.X, pb.Y), aucune, {});
    }
    QString hint = FListe->TexteHintDessin(APoint);
    if (hint.isEmpty()) {
        FListe->Dessin().PreparerFonteCellule();
        TListCoord coord;
        if (TAbstractInfoColonne* colonne = FixedBottomRowEnPoint(APoint, coord))
            hint = FListe->HintHtml(colonne->HintFixedBottomRow(coord.Y), aucune, TFontStyles{TFontStyle::fsBold});
    }
    AReshow = hint.isEmpty() ? 0 : TVelloriaListe::DelaiReaffichageHint;
    return hint;
}
