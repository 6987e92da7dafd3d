// The cell painter: what a cell is (creation row, title, group row, data), the column's
// descriptor or the column's own drawing, and the dispatch of a descriptor to the drawing
// procedures; the hatched error cell when a column fails.
#include "CommunProduits/Affichage/listsupport/GrilleListe.h"

#include "CommunProduits/Affichage/drawing/DessinTexte.h"
#include "CommunProduits/Affichage/drawing/GraphicsGP.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/UtilitairesCouleur.h"
#include "CommunProduits/Affichage/html/GestionCacheImages.h"
#include "CommunProduits/Affichage/listsupport/DrawControl.h"
#include "core/Exception.h"
#include "core/ResourceString.h"
#include "network/CourrierElectronique.h"

#include <algorithm>

namespace {
VW_RESOURCESTRING(SErreurCellule, "Erreur");

constexpr int32_t HachureCroixDiagonale = 5;
constexpr uint8_t OpaciteErreur = 150;

TCouleurARGB AvecOpacite(TColor ACouleur, uint8_t AOpacite)
{
    // A TColor holds red in its lowest byte, whereas ARGB takes red before green and blue:
    // 0x0000FF gives red 255, green 0, blue 0.
    const uint32_t c = uint32_t(ColorToRGB(ACouleur));
    return ARGB(AOpacite, uint8_t(c & 0xFF), uint8_t((c >> 8) & 0xFF), uint8_t((c >> 16) & 0xFF));
}

QString NomPolice(TypeFontName ANom)
{
    switch (ANom) {
    case TypeFontName::fontSmall: return QStringLiteral("Small Fonts");
    case TypeFontName::fontChasseFixe: return QStringLiteral("Courier New");
    default: return QStringLiteral("Arial");
    }
}
}   // namespace

// Paints one cell, choosing by its row: creation row, title, group row or data. The owner's
// drawing event comes afterwards and so draws on top. Errors not already turned into a hatched
// cell arrive here; the cell is filled red and the exception goes on to the caller.
void TVelloriaListe::PeindreCellule(const TInfoDessinListe& ADrawInfo, int32_t ACol, int32_t ARow, TRect ARect,
                                    TListOkTDrawState AState, TypeInfosCell& AInfos)
{
    const bool espion = TDessinCellules::EspionStructure();
    if (espion) FDessin->DebutCelluleEspion({ACol, ARow});
    try {
        TAbstractInfoColonne* colonne = ColonneAffichee(ACol);
        if (colonne) {
            // Tested before the titles, because the creation row is itself a fixed row. With
            // FFixedRows at 2 and AvecCreation, row 1 is for creation and row 0 is a title;
            // without the option both are titles.
            if (ARow == FFixedRows - 1 && FOkTOptions.Contient(TOkTOption::AvecCreation)) {
                FDessin->PreparerFonteCellule();
                colonne->DessinerCelluleCreation(ACol, ARow, ARect, AState);
            } else if (ARow < FFixedRows) {
                FDessin->PreparerFonteTitre();
                DessinerTitreColonne(colonne, ACol, ARow, ARect, AState);
                if (ACol == ADrawInfo.DerniereColonneVisible && FOptions.Contient(TListOption::goColSizing)
                    && !colonne->Fixed() && FOwner->DoSurAutoriserChangerTailleColonne(ACol)) {
                    TCanvas& c = FDessin->GetCanvas();
                    c.Pen.Color = FDessin->FCouleurLignes;
                    // A column that runs past the drawing zone gets its line at the zone's edge:
                    // with a zone of 800 and a right edge at 850, x is 799.
                    const int32_t x = std::min(ADrawInfo.LargeurZone, ARect.Right) - 1;
                    c.MoveTo(x, ARect.Top);
                    c.LineTo(x, ARect.Bottom);
                }
            } else {
                FDessin->PreparerFonteCellule();
                TypeInfoCumul cumul;
                // This call fills the group data and may also prepare AInfos, which the drawing
                // methods below then receive.
                if (!GetInfoCumulCellule(ACol, ARow, cumul, AInfos)) {
                    // A data cell hidden by the open editor is not drawn, which would paint over
                    // the editor's area. Group cells do not go through this test.
                    if (!EstSousEditeurOuvert(ACol, ARow)) DessinerCelluleStandard(ACol, ARow, ARect, AState, AInfos);
                } else {
                    DessinerCelluleCumul(ADrawInfo, ACol, ARow, ARect, AState, AInfos, cumul);
                }
            }
        }
        FOwner->DoOnDrawCell(ACol, ARow, ARect, AState);
        // The spy mode replaces the drawing with the number of labels the cell used: green for 0
        // or 1, orange for 2 or 3, red from 4. A capture keeps the real content.
        if (espion && !FDessin->EstEnCapture()) {
            const int32_t n = int32_t(FDessin->LabelsCellule().size());
            TCanvas& c = FDessin->GetCanvas();
            c.Brush.Style = TBrushStyle::bsSolid;
            c.Brush.Color = n < 2 ? CouleurVerte(false) : n <= 3 ? CouleurOrange(false) : CouleurRouge(false);
            c.FillRect(ARect);
            // white where it reads: not on the orange, nor on the dark mode's light shades
            c.Font.Color = CouleurLisibleSur(c.Brush.Color, clWhite);
            TracerTexteDansRect(c, ARect, QStringLiteral(" %1 ").arg(n), TAlignment::taCenter, {}, clNone);
        }
    } catch (...) {
        TCanvas& c = FDessin->GetCanvas();
        c.Brush.Style = TBrushStyle::bsSolid;
        c.Brush.Color = clRed;
        c.FillRect(ARect);
        throw;
    }
}

// Draws an ordinary cell from a descriptor if there is one, otherwise through the column's own
// procedure. The column is not tested for null: PeindreCellule gets here only with a column.
void TVelloriaListe::DessinerCelluleStandard(int32_t ACol, int32_t ARow, TRect ARect, TListOkTDrawState AState,
                                             TypeInfosCell& AInfos)
{
    TAbstractInfoColonne* colonne = ColonneAffichee(ACol);
    AInfos.DefaultsProps(ARect, TPoint{ACol, ARow});
    uint32_t article = 0;
    // The column is asked only if the caller did not bring a ready descriptor and the row has an
    // article.
    if (!AInfos.Initialized() && GetNumeroArticle(ARow, article, false)) {
        // A column that answers true but leaves the descriptor uninitialised gets an empty cell:
        // background only, and DessinerCellule is not called.
        if (colonne->GetInfosCell(article, AState, AInfos) && !AInfos.Initialized()) {
            AppliquerEtatInfosCell(AInfos, AState);
            FDessin->FillStdCell(ARect, AState);
            return;
        }
    }
    if (AInfos.Initialized()) {
        // Applied again because GetInfosCell may have rewritten the descriptor since the first
        // call.
        AInfos.DefaultsProps(ARect, TPoint{ACol, ARow});
        DessinerInfosCell(ARect, AInfos, AState, false);
        return;
    }
    // Only std::exception becomes a hatched cell. Anything else, and whatever GetInfosCell throws
    // above, goes up to PeindreCellule.
    try {
        colonne->DessinerCellule(ACol, ARow, ARect, AState);
    } catch (const std::exception& e) {
        DessinerCelluleErreur(ARect, QString::fromUtf8(e.what()));
    }
}

void TVelloriaListe::DessinerTitreColonne(TAbstractInfoColonne* AColonne, int32_t ACol, int32_t ARow, TRect ARect,
                                          TListOkTDrawState AState)
{
    // A failing title is confined to its own cell, so the other columns are still painted.
    try {
        AColonne->DessinerCelluleTitre(ACol, ARow, ARect, AState);
    } catch (const std::exception& e) {
        DessinerCelluleErreur(ARect, QString::fromUtf8(e.what()));
    }
}

void TVelloriaListe::DessinerCelluleErreur(const TRect& ARect, const QString&)
{
    TCanvas& c = FDessin->GetCanvas();
    TGraphicsGP g(c);
    TCheminGP chemin;
    // One pixel less each way keeps the outline inside the cell.
    chemin.AddRectangle(TRectGP{ARect.Left, ARect.Top, ARect.Width() - 1, ARect.Height() - 1});
    TBrosseGP brosse;
    brosse.Couleur = AvecOpacite(FDessin->FCouleurFond, OpaciteErreur);
    brosse.Hachure = HachureCroixDiagonale;
    brosse.CouleurHachure = AvecOpacite(clRed, OpaciteErreur);
    g.FillPath(brosse, chemin);
    TPlumeGP plume;
    plume.Couleur = AvecOpacite(clRed, 255);
    g.DrawPath(plume, chemin);
    // The message itself stays out of the cell: it is the column's, not the user's.
    QString texte = QStringLiteral(" %1 ").arg(LoadResString(SErreurCellule));
    // A column too narrow for the word gets a single X.
    if (c.TextWidth(texte) > ARect.Width()) texte = QStringLiteral(" X ");
    // pure red reads at 3.86 on the hatched light ground: darkened (or lightened) just enough
    c.Font.Color = CouleurRapprocheeLisible(FDessin->FCouleurFond, clRed);
    // A clear brush leaves the hatching visible behind the text.
    c.Brush.Style = TBrushStyle::bsClear;
    TracerTexteDansRect(c, ARect, texte, TAlignment::taCenter, {}, clNone);
}

// Draws a cell from its descriptor: the small elements first, then the main content according to
// FDrawCell. ASurLigneCumul says that the group row's background is already painted; it must then
// be left alone, so the text goes on with a clear brush and in bold.
void TVelloriaListe::DessinerInfosCell(TRect ARect, TypeInfosCell& AInfos, TListOkTDrawState AState,
                                       bool ASurLigneCumul)
{
    TCanvas& c = FDessin->GetCanvas();
    TFontStyles style = AInfos.FFontStyle;
    TColor base;
    if (ASurLigneCumul) {
        style = style + TFontStyles{TFontStyle::fsBold};
        // Read before anything else is drawn, while the brush still holds the colour of the
        // group's background. Embedded controls receive it as their own background.
        base = c.Brush.Color;
    } else {
        base = FDessin->CouleurFondCellule(AState);
    }
    // In a CSV export the column's special text replaces the whole content, elements included.
    if (FDessin->EstEnCapture() && FDessin->CanvasCapture()
        && FDessin->CanvasCapture()->ModeExport() == TModeExport::meCSV && !AInfos.CustomExportCSV.isEmpty()) {
        FDessin->CapturerTexteEnPosition(ARect.Left, ARect.Top, AInfos.CustomExportCSV, style, AInfos.FFontColor,
                                         clNone);
        return;
    }
    AppliquerEtatInfosCell(AInfos, AState);
    const TBrushStyle brosse = ASurLigneCumul ? TBrushStyle::bsClear : TBrushStyle::bsSolid;
    const int32_t n = int32_t(AInfos.FLeftElementInfos.size() + AInfos.FRightElementInfos.size()
                              + AInfos.FCenterElementInfos.size());
    if (n > 0) {
        const int32_t gap = FDessin->GetPicturePadding();
        const int32_t boite = FDessin->GetRectElement(ARect, 1).Width();
        // Shares the width between all the elements, with a gap around each: 200 pixels, 3
        // elements and gaps of 4 give (200 - 16) / 3 = 61.
        const int32_t slot = (ARect.Width() - (n + 1) * gap) / n;
        if (!ASurLigneCumul) FDessin->FillStdCell(ARect, AState);
        int32_t bord = ARect.Left + gap;
        DessinerElements(AInfos.FLeftElementInfos, 0, bord, slot, ARect, AState, base);
        bord = ARect.Right - gap;
        // Laid out from the right edge inwards, so the first of the list ends up furthest to the
        // right.
        DessinerElements(AInfos.FRightElementInfos, 1, bord, slot, ARect, AState, base);
        const int32_t m = int32_t(AInfos.FCenterElementInfos.size());
        if (m > 0) {
            // With 3 boxes of 16 and gaps of 4 in a width of 100, the group takes 56 pixels and
            // starts 22 from the left edge.
            bord = ARect.Left + (ARect.Width() - m * boite - (m - 1) * gap) / 2;
            DessinerElements(AInfos.FCenterElementInfos, 0, bord, boite, ARect, AState, base);
            // Centred elements are the whole content: neither the main text nor the cell's hint
            // follows.
            return;
        }
    }
    c.Font.Name = NomPolice(AInfos.FontName);
    // The check box and the control receive neither state nor brush when drawn, so the background
    // has to be filled beforehand.
    if (!ASurLigneCumul && (AInfos.FDrawCell == TypeDrawCell::dwCoche || AInfos.FDrawCell == TypeDrawCell::dwDrawCtrl))
        FDessin->FillStdCell(ARect, AState);
    TRect r;
    TypeResultatImageTexte res;
    switch (AInfos.FDrawCell) {
    case TypeDrawCell::dwDefault:
        // This early return must restore the font itself, since it skips the common ending.
        c.Font.Name = NomPolice(TypeFontName::fontDefault);
        return;
    case TypeDrawCell::dwTexte:
    case TypeDrawCell::dwNombre:
    case TypeDrawCell::dwDate:
    case TypeDrawCell::dwTime:
    case TypeDrawCell::dwDuree:
    case TypeDrawCell::dwValTexte:
    case TypeDrawCell::dwLink:
    case TypeDrawCell::dwMail: {
        TColor police = AInfos.FFontColor;
        // A badly formed address is shown in red, in a shade that depends on the selection.
        if (AInfos.FDrawCell == TypeDrawCell::dwMail && !TOutilsAdresseMail::SontCorrectementFormees(AInfos.FTexte))
            police = CouleurRouge(AState.Contient(TOkTDrawState::gdSelected));
        FDessin->DrawStdCell(r, ARect, AInfos.ToString(TypeInfoCellExport::iceDefault), AState, AInfos.FTxtHAlign,
                             style, police, brosse, AInfos.FVAlign, -1);
        break;
    }
    case TypeDrawCell::dwTel: {
        // Server and user data: encoded before it becomes HTML.
        const QString numero = AInfos.FTexte.toHtmlEscaped();
        // A prefix of 33 with the number 1234 gives (33) in italics, a non-breaking space, then
        // 1234. The two-argument arg() replaces both markers in one pass, so a %2 inside the
        // prefix stays plain text.
        const QString html = AInfos.FPrefix.isEmpty()
                                 ? numero
                                 : QStringLiteral("<i>(%1)</i>&nbsp;%2").arg(AInfos.FPrefix.toHtmlEscaped(), numero);
        FDessin->DrawStdHTML(r, ARect, html, AState, ASurLigneCumul);
        break;
    }
    case TypeDrawCell::dwHtml:
        // A document already built is reused through the cache version; otherwise the HTML is
        // taken from the text.
        if (AInfos.FHtmlDoc) FDessin->DrawStdHTMLCache(r, ARect, AInfos.FHtmlDoc, AState, nullptr, ASurLigneCumul);
        else FDessin->DrawStdHTML(r, ARect, AInfos.FTexte, AState, ASurLigneCumul);
        break;
    case TypeDrawCell::dwTotal:
        FDessin->DrawTotalCell(r, ARect, AInfos.FTexte, AState, AInfos.FTxtHAlign, AInfos.FTotalStyle, style,
                               AInfos.FFontColor);
        break;
    case TypeDrawCell::dwImage:
        FDessin->DrawPicCell(res, ARect, GetImageCache(AInfos.FNomRes), AState, AInfos.FSinglePicHAlign,
                             AInfos.FSingleElementInfo.FVAlign, AInfos.FTexte, AInfos.FTxtHAlign, style,
                             AInfos.FFontColor, brosse);
        // This hint covers only the picture, while the one added at the end covers the whole cell.
        if (!AInfos.FSingleElementInfo.FHint.isEmpty())
            FDessin->AjouterHintDessin(AInfos.FSingleElementInfo.FHint, res.FRectImage, true);
        break;
    case TypeDrawCell::dwOrnaFont:
        FDessin->DrawOrnaFontCell(res, ARect, AInfos.FSingleElementInfo.FInfoChar, AState, AInfos.FSinglePicHAlign,
                                  AInfos.FSingleElementInfo.FVAlign, AInfos.FTexte, AInfos.FTxtHAlign, style,
                                  AInfos.FFontColor, brosse);
        break;
    case TypeDrawCell::dwShapeTxt:
        FDessin->DrawShapeCell(res, ARect, AInfos.FSingleElementInfo.FInfoShape, AState, AInfos.FSinglePicHAlign,
                               AInfos.FSingleElementInfo.FVAlign, AInfos.FTexte, AInfos.FTxtHAlign, style,
                               AInfos.FFontColor, brosse);
        break;
    case TypeDrawCell::dwCoche:
        FDessin->DrawStdCoche(r, ARect, AInfos.FTypeCoche, AInfos.FCocheFille);
        break;
    case TypeDrawCell::dwDrawCtrl: {
        int32_t bord = ARect.Left;
        // The single control gets the full width of the cell as its slot and is centred in it.
        DessinerElements(TElementInfos{AInfos.FSingleElementInfo}, 2, bord, ARect.Width(), ARect, AState, base);
        break;
    }
    case TypeDrawCell::dwCustom: break;
    }
    // The canvas is shared by the cells, so the default font is put back for the next drawing.
    c.Font.Name = NomPolice(TypeFontName::fontDefault);
    if (!AInfos.FHint.isEmpty()) FDessin->AjouterHintDessin(AInfos.FHint, ARect, false);
}

// Places a list of elements side by side. AAlignement is 0 for left, 1 for right, 2 for centre.
// ABord is the edge where the next element goes and is moved past each one drawn, so the caller
// must set it first.
void TVelloriaListe::DessinerElements(const TElementInfos& AElements, int32_t AAlignement, int32_t& ABord,
                                      int32_t ALargeurSlot, const TRect& ACellRect, TListOkTDrawState AState,
                                      TColor ACouleurBase)
{
    const TAlignment h = AAlignement == 1 ? TAlignment::taRightJustify
                         : AAlignement == 2 ? TAlignment::taCenter
                                            : TAlignment::taLeftJustify;
    for (const TElementInfo& e : AElements) {
        // On the right ABord is the far edge of the slot, on the other sides its near edge.
        const TRect slot = AAlignement == 1 ? Rect(ABord - ALargeurSlot, ACellRect.Top, ABord, ACellRect.Bottom)
                                            : Rect(ABord, ACellRect.Top, ABord + ALargeurSlot, ACellRect.Bottom);
        TRect r;
        switch (e.FKind) {
        case TElementInfoKind::pkOrna:
            FDessin->DrawOrnaFontType(r, slot, e.FInfoChar, AState, h, e.FVAlign, clNone);
            break;
        case TElementInfoKind::pkShapeEF:
            FDessin->DrawShapeOrnaFont(r, slot, e.FInfoChar, AState, e.FInfoShape.FShape, e.FInfoShape.FColors,
                                       e.FInfoShape.FSurface, e.FInfoShape.FPerimetre, h, e.FVAlign);
            break;
        case TElementInfoKind::pkShapeTxt:
            FDessin->DrawShapeText(r, slot, e.FInfoShape.FText, AState, e.FInfoShape.FShape, e.FInfoShape.FColors,
                                   e.FInfoShape.FSurface, e.FInfoShape.FPerimetre, h, e.FVAlign);
            break;
        case TElementInfoKind::pkPng: {
            TypeResultatImageTexte res;
            // For a picture, FText holds the name to look up in the image cache, not a text to
            // show; hence the empty string passed as text.
            FDessin->DessinerImageEtTexte(res, slot, GetImageCache(e.FText), TypeInfoChar{}, TShapeInfos{}, h, e.FVAlign,
                                          AState, QString(), TAlignment::taLeftJustify, {}, clNone,
                                          TBrushStyle::bsClear, false);
            r = res.FRectImage;
            break;
        }
        case TElementInfoKind::pkDrawCtrl:
            if (TDrawControl* ctrl = e.FDrawCtrl) {
                // Starts from the base width and not the current one, so a control squeezed by a
                // narrow column widens again with it: a base of 120 in a slot of 61 gives 61, and
                // 120 once the slot allows it.
                if (ctrl->LargeurAuto() && !ctrl->Centre()) ctrl->SetLargeur(std::min(ctrl->LargeurBase(), slot.Width()));
                const int32_t v = e.FVAlign == TVerticalAlignment::taAlignTop      ? 0
                                  : e.FVAlign == TVerticalAlignment::taAlignBottom ? 1
                                                                                   : 2;
                PlacerControle(r, ctrl, slot, AAlignement == 1 ? 1 : AAlignement == 2 ? 2 : 0, false, v);
                ctrl->SetBounds(r);
                ctrl->SetEnabled(true);
                // The colours are read, changed in one field and written back, so the control
                // keeps its others.
                TCtrlColors couleurs = ctrl->GetCouleurs();
                couleurs.FClientColor = ACouleurBase;
                ctrl->SetCouleurs(couleurs);
            }
            break;
        // Draws nothing but keeps the place of one box, which holds the other elements in line.
        case TElementInfoKind::pkEmpty: {
            const int32_t boite = FDessin->GetRectElement(ACellRect, 1).Width();
            r = AAlignement == 1 ? Rect(ABord - boite, slot.Top, ABord, slot.Bottom)
                                 : Rect(ABord, slot.Top, ABord + boite, slot.Bottom);
            break;
        }
        }
        if (e.FKind != TElementInfoKind::pkEmpty && !e.FHint.isEmpty()) FDessin->AjouterHintDessin(e.FHint, r, true);
        // A glyph takes its whole box, whatever the ink of its character, so that elements
        // line up and a centred group is centred.
        int32_t largeur = r.Width();
        if (e.FKind == TElementInfoKind::pkOrna)
            largeur = FDessin->GetRectElement(ACellRect, int32_t(e.FInfoChar.FRatio)).Width();
        else if (e.FKind == TElementInfoKind::pkShapeEF)
            largeur = FDessin->GetTailleCoche();
        const int32_t gap = FDessin->GetPicturePadding();
        // Alignment 2 does not move the edge, so it suits only a list of one element; a centred
        // group is passed with alignment 0 from a computed start.
        if (AAlignement == 1) ABord -= largeur + gap;
        else if (AAlignement == 0) ABord += largeur + gap;
    }
}

// ---------------------------------------------------------------- group rows

void TVelloriaListe::DessinerCelluleCumul(const TInfoDessinListe& ADrawInfo, int32_t ACol, int32_t ARow, TRect ARect,
                                          TListOkTDrawState AState, TypeInfosCell& AInfos, TypeInfoCumul& AInfoCumul)
{
    // Below the deepest level the row is a header; at the deepest level it is a detail row, whose
    // cells mostly follow the ordinary drawing.
    const bool entete = AInfoCumul.FLevel < AInfoCumul.FLevelMax;
    const bool coche = FDessin->FAvecColonneCoche;
    TAbstractInfoColonne* colonne = ColonneAffichee(ACol);
    if (entete) {
        // A header takes the first alternate colour whatever its position, and FEtatAlterne is set
        // to match.
        FEtatAlterne = TOkTDrawState::gdAlternate1;
        AState.Exclure(TOkTDrawState::gdAlternate2);
        AState.Inclure(TOkTDrawState::gdAlternate1);
        if (AInfoCumul.OptionsCumul.Contient(TypeOptionCumul::ocEditable)) AState.Exclure(TOkTDrawState::gdNotEditable);
        else AState.Inclure(TOkTDrawState::gdNotEditable);
    } else if (AInfos.NonEditable) {
        AState.Inclure(TOkTDrawState::gdNotEditable);
    }
    // The check box in the first column is drawn the same way in all the layouts, so it is settled
    // before they are told apart.
    if (coche && ACol == 0 && AInfos.FDrawCell == TypeDrawCell::dwCoche) {
        DessinerTexteCumul(ARect, AInfos, AInfoCumul, AState);
        return;
    }
    const TypeDessinCumul dessin = AInfoCumul.DessinCumul;
    // Fills a background without text: the group's colours if it has them, otherwise the ordinary
    // cell background.
    const auto fondCumul = [&](const TRect& R) {
        if (AInfoCumul.AvecCouleurs) {
            TRect r;
            // The fill leaves the canvas with the group's text colour: 0 asks for it (automatic).
            FDessin->DrawStdCumul(r, R, QString(), AState, AInfoCumul.FLevel, AInfoCumul.FLevelMax,
                                  TAlignment::taLeftJustify, TFontStyles{TFontStyle::fsBold}, 0);
        } else {
            FDessin->FillStdCell(R, AState);
        }
    };
    if (dessin == TypeDessinCumul::dcLigne || dessin == TypeDessinCumul::dcLigneCustom
        || dessin == TypeDessinCumul::dcTitre) {
        if (!entete) {
            // Without a chosen column, the detail cells are pushed right to the group's indent; a
            // cell already beyond it does not move.
            if (dessin == TypeDessinCumul::dcLigneCustom && AInfoCumul.CustomColIndex < 0)
                ARect.Left = std::max(ARect.Left, GetIndentCumul(AInfoCumul));
            DessinerCelluleStandard(ACol, ARow, ARect, AState, AInfos);
            return;
        }
        // The band begins after the check box column and its line: a right edge at 24 and a line
        // of 1 give 25. Without that column it begins at 0.
        const int32_t debutBande = coche ? CellRect(0, ARow, false).Right + ADrawInfo.LargeurLigneV : 0;
        TRect bande = Rect(debutBande, ARect.Top, ADrawInfo.LargeurZone, ARect.Bottom);
        if (dessin != TypeDessinCumul::dcLigneCustom) {
            if (FDessin->EstEnCapture()) {
                // A capture records the text once, from the first column, instead of once per
                // column.
                if (ACol == 0) DessinerTexteCumul(Rect(0, bande.Top, bande.Right, bande.Bottom), AInfos, AInfoCumul, AState);
                return;
            }
            // The band crosses the whole row and is painted a single time, with the last visible
            // column; the others draw nothing.
            if (ACol != ADrawInfo.DerniereColonneVisible) return;
            // One selected cell is enough to show the band as selected, since it stands for all
            // the cells of the row.
            if (FOwner->ModeTableur() && FCellulesSelectionnees.ContainsY(ARow)) AState.Inclure(TOkTDrawState::gdSelected);
            fondCumul(bande);
            // The text begins where the arrow and buttons end, so they have to be drawn first.
            bande.Left = DessinerBoutonsCumul(bande, AInfos, AInfoCumul, AState);
            if (dessin == TypeDessinCumul::dcTitre) AInfos.FTxtHAlign = TAlignment::taCenter;
            DessinerTexteCumul(bande, AInfos, AInfoCumul, AState);
            return;
        }
        if (coche && ACol == 0) return;
        fondCumul(ARect);
        const int32_t colTexte = AInfoCumul.CustomColIndex >= 0 ? AInfoCumul.CustomColIndex : 0;
        // The buttons are drawn in one column only, the chosen one or else the first; the other
        // columns just compute where the text starts.
        const int32_t debut = ACol == colTexte ? DessinerBoutonsCumul(ARect, AInfos, AInfoCumul, AState)
                                               : GetDebutTexteCumul(AInfoCumul);
        // A start beyond the right edge is ignored, since it would leave the cell with a negative
        // width.
        if (debut < ARect.Right) ARect.Left = std::max(ARect.Left, debut);
        DessinerTexteCumul(ARect, AInfos, AInfoCumul, AState);
        if (colonne) colonne->DessinerCumulPersonnalise(AInfoCumul.NumeroArticle, ARect, bande, AState, AInfoCumul);
        return;
    }
    // Drawn cell by cell.
    const TRect recu = ARect;
    const bool avant = PreparerCelluleCumul(ACol, ARect, AInfos, AInfoCumul, AState);
    const TRect zoneTexte = Rect(GetDebutTexteCumul(AInfoCumul), recu.Top, ADrawInfo.LargeurZone, recu.Bottom);
    if (!entete) {
        // At or after the group's level, a detail row shows its ordinary data.
        if (!avant) {
            DessinerCelluleStandard(ACol, ARow, ARect, AState, AInfos);
            return;
        }
        if (AInfos.Initialized()) {
            if (FOptions.Contient(TListOption::goCellSelect) && AState.Contient(TOkTDrawState::gdSelected)) {
                // The selected background is painted here and the state then removed, so the text
                // drawing that follows works without it.
                FDessin->FillStdCell(ARect, AState);
                AState.Exclure(TOkTDrawState::gdSelected);
            }
            DessinerTexteCumul(ARect, AInfos, AInfoCumul, AState);
        } else if (AInfoCumul.OptionsCumul.Contient(TypeOptionCumul::ocEditable)) {
            TRect r;
            FDessin->DrawStdCell(r, ARect, AInfoCumul.Texte, AState, TAlignment::taLeftJustify, {}, 0,
                                 TBrushStyle::bsSolid, TVerticalAlignment::taVerticalCenter, 0);
        } else {
            TRect r;
            FDessin->DrawShadeCell(r, ARect, AInfoCumul.Texte, AState, TAlignment::taLeftJustify,
                                   TFontStyles{TFontStyle::fsBold}, 0);
        }
        if (dessin == TypeDessinCumul::dcCustom && colonne)
            colonne->DessinerCumulPersonnalise(AInfoCumul.NumeroArticle, recu, zoneTexte, AState, AInfoCumul);
        return;
    }
    // Cells before the group's level were already handled by PreparerCelluleCumul; filling them
    // here would cover its shading.
    if (!avant) fondCumul(ARect);
    int32_t colDebut = AInfoCumul.CustomColIndex >= 0 ? AInfoCumul.CustomColIndex : AInfoCumul.FLevel - 1;
    // Without a chosen column, level 3 aims at column 2. With one fixed column and the grid
    // scrolled to column 4, column 2 is hidden, so it becomes 2 + 4 - 1 = 5, which keeps its rank
    // among the scrolled columns and puts the buttons back in view.
    if (AInfoCumul.CustomColIndex < 0 && colDebut >= FFixedCols && colDebut < FTopLeft.X)
        colDebut += FTopLeft.X - FFixedCols;
    if (ACol == colDebut) ARect.Left = std::max(ARect.Left, DessinerBoutonsCumul(ARect, AInfos, AInfoCumul, AState));
    DessinerTexteCumul(ARect, AInfos, AInfoCumul, AState);
    if (dessin == TypeDessinCumul::dcCustom && colonne)
        colonne->DessinerCumulPersonnalise(AInfoCumul.NumeroArticle, recu, zoneTexte, AState, AInfoCumul);
}

void TVelloriaListe::DessinerTexteCumul(TRect ARect, TypeInfosCell& AInfos, const TypeInfoCumul& AInfoCumul,
                                        TListOkTDrawState AState)
{
    if (AInfoCumul.OptionsCumul.Contient(TypeOptionCumul::ocEditable) && AInfoCumul.AvecCouleurs
        && AInfoCumul.FCelluleCumul != TypeCelluleCumul::ccRepetition) {
        TRect r;
        // The text is left empty when a descriptor is ready, as DessinerInfosCell draws the
        // content just after and it would otherwise appear twice.
        FDessin->DrawEditableCumul(r, ARect, AInfos.Initialized() ? QString() : AInfoCumul.Texte, AState,
                                   AInfos.FTxtHAlign, AInfoCumul.FLevel, AInfoCumul.FLevelMax,
                                   TFontStyles{TFontStyle::fsBold});
        if (AInfos.Initialized()) DessinerInfosCell(ARect, AInfos, AState, true);
        return;
    }
    if (AInfos.Initialized()) {
        DessinerInfosCell(ARect, AInfos, AState, true);
        return;
    }
    if (FDessin->EstEnCapture()) {
        // A capture records the bare text at the cell's corner instead of drawing it.
        FDessin->CapturerTexteEnPosition(ARect.Left, ARect.Top, AInfoCumul.Texte, FDessin->GetCanvas().Font.Style,
                                         clNone, clNone);
        return;
    }
    TRect r;
    // The style is the one the background fill left on the canvas, so this must follow the fill.
    FDessin->DessinerTexteCellule(r, ARect, AInfoCumul.Texte, AState, 0, AInfos.FTxtHAlign,
                                  TVerticalAlignment::taVerticalCenter, FDessin->GetCanvas().Font.Style, 1);
}

// Prepares a cell placed before the group's own level. On false nothing has changed; on true the
// rectangle's left edge, the descriptor and the group data may have been altered for the caller,
// since they are passed by reference.
bool TVelloriaListe::PreparerCelluleCumul(int32_t ACol, TRect& ARect, TypeInfosCell& AInfos, TypeInfoCumul& AInfoCumul,
                                          TListOkTDrawState AState)
{
    TAbstractInfoColonne* colonne = ColonneAffichee(ACol);
    if (!colonne || !colonne->EstAvantNiveauCumul(ACol, AInfoCumul)) return false;
    if (!AInfoCumul.OptionsCumul.Contient(TypeOptionCumul::ocEditable)) {
        // A cell that cannot be edited also stops being selectable, in the caller's group data.
        AInfoCumul.OptionsCumul.Exclure(TypeOptionCumul::ocSelectionnable);
        TRect r;
        FDessin->DrawShadeCell(r, ARect, QString(), AState, TAlignment::taLeftJustify, TFontStyles{TFontStyle::fsBold},
                               FDessin->GetCellPadding());
    }
    // Only plain black is replaced by the colour for non-editable cells; a colour chosen by the
    // column is kept.
    if (AInfos.Initialized() && AInfos.FFontColor == clBlack) AInfos.FFontColor = FDessin->CouleurPoliceCellule(
        TListOkTDrawState{TOkTDrawState::gdNotEditable}, clBlack);
    // A copy, so that the indent is computed as if the group were at this column's level (column 0
    // gives level 1) without changing the caller's level.
    TypeInfoCumul niveau = AInfoCumul;
    niveau.FLevel = ACol + 1;
    niveau.DessinCumul = TypeDessinCumul::dcCellule;
    ARect.Left = std::max(ARect.Left, GetIndentCumul(niveau));
    // Each step is two thirds of the character height less one: with a height of 18 and an offset
    // of 2, the shift is 2 * 11 pixels plus the padding.
    if (AInfoCumul.CustomRepetitionOffset > 0)
        ARect.Left += AInfoCumul.CustomRepetitionOffset * (TailleCar().cy * 2 / 3 - 1) + FDessin->GetCellPadding();
    if (AInfos.Initialized()) ARect.Left -= FDessin->GetCellPadding();
    return true;
}

int32_t TVelloriaListe::DessinerBoutonsCumul(const TRect& ARect, const TypeInfosCell& AInfos,
                                             const TypeInfoCumul& AInfoCumul, TListOkTDrawState AState)
{
    TRect r = DessinerFlecheCumul(ARect, AInfoCumul, AState);
    // The rectangle of the buttons replaces that of the arrow, so the returned position is the
    // right edge of the buttons when there are any.
    if (!AInfoCumul.BoutonsCumul.isEmpty()) r = DessinerGlyphesBoutonsCumul(ARect, AInfoCumul, AState);
    // A ready descriptor starts one padding earlier, just as in PreparerCelluleCumul.
    return r.Right - (AInfos.Initialized() ? FDessin->GetCellPadding() : 0);
}

// ---------------------------------------------------------------- in-place editor

void TVelloriaListe::SetCelluleEditee(bool AEnCours, TListCoord ACellule)
{
    FEditionEnCours = AEnCours;
    FCelluleEditee = ACellule;
    // The end of editing also lifts the mask on the cell. Starting does not set it:
    // RectTexteSousPoint does, when the editor's rectangle is asked for.
    if (!AEnCours) FEditionRectEnCours = false;
}

bool TVelloriaListe::EstCelluleEditee(int32_t ACol, int32_t ARow) const
{
    return FEditionEnCours && ARow == FCelluleEditee.Y && ACol == FCelluleEditee.X;
}

bool TVelloriaListe::EstSousEditeurOuvert(int32_t ACol, int32_t ARow) const
{
    // Editing alone does not hide the cell; its rectangle must have been asked for too. Until then
    // it is painted as usual.
    return FEditionRectEnCours && EstCelluleEditee(ACol, ARow);
}

bool TVelloriaListe::EstColonneVisible(const TInfoDessinListe& ADrawInfo, int32_t ACol) const
{
    // A scrolled-out column lies between the fixed ones and the first shown: with one fixed column
    // and FTopLeft.X at 4, columns 1 to 3 are hidden and column 0 is not.
    if (ACol >= FFixedCols && ACol < FTopLeft.X) return false;
    return ACol <= ADrawInfo.DerniereColonneVisible;
}

// Gives the place of the text in a cell, for a merged cell or a group header as well. With AClear
// it also paints that area white, so it is not a pure computation.
TRect TVelloriaListe::RectTexteCellule(int32_t ACol, int32_t ARow, int32_t AMarge, bool AClear)
{
    TRect r = CellRect(ACol, ARow, true);
    TypeFusionCellule fusion;
    if (GetFusionCellule({ACol, ARow}, fusion, true)) r = fusion.Rect;
    TypeInfoCumul cumul;
    TypeInfosCell cellule;
    // Only a header moves the text; detail rows and the check box column keep the cell's
    // rectangle.
    if (GetInfoCumulCellule(ACol, ARow, cumul, cellule) && cumul.FLevel < cumul.FLevelMax
        && !(FDessin->FAvecColonneCoche && ACol == 0)) {
        TInfoDessinListe info;
        CalcDrawInfo(info);
        if (cumul.DessinCumul == TypeDessinCumul::dcLigne || cumul.DessinCumul == TypeDessinCumul::dcTitre) {
            r.Left = GetDebutTexteCumul(cumul);
            r.Right = info.LargeurZone;
        } else {
            int32_t candidat = -1;
            if (cumul.DessinCumul == TypeDessinCumul::dcLigneCustom) candidat = GetDebutTexteCumul(cumul);
            else {
                int32_t colNiveau = cumul.FLevel - 1;
                // Same shift as in DessinerCelluleCumul, so that the text area follows the column
                // where the drawing puts it.
                if (colNiveau >= FFixedCols && colNiveau < FTopLeft.X) colNiveau += FTopLeft.X - FFixedCols;
                if (ACol == colNiveau) candidat = GetDebutTexteCumul(cumul);
            }
            // A start outside the cell is dropped, and the rectangle keeps its full width.
            if (candidat >= r.Left && candidat < r.Right) r.Left = candidat;
        }
    }
    // Done before the margins are taken off, so that the white covers the whole area and not just
    // the line of text.
    if (AClear) {
        TCanvas& c = FDessin->GetCanvas();
        c.Brush.Style = TBrushStyle::bsSolid;
        c.Brush.Color = clWhite;
        c.FillRect(r);
    }
    if (AMarge > 0) {
        const int32_t h = TailleCar().cy;
        // With characters of 16 and a margin of 3, a row of 24 puts the text 3 pixels down. A row
        // of 20 cannot hold 22, so the text is centred, 2 pixels down. The height returned is one
        // character line in both cases.
        if (h + 2 * AMarge <= r.Height()) r.Top += AMarge;
        else r.Top += (r.Height() - h) / 2;
        r.Left += AMarge;
        r.Right -= AMarge;
        r.Bottom = r.Top + h;
    }
    return r;
}

TRect TVelloriaListe::RectTexteSousPoint(const TRect& ARect)
{
    // The cell is found from the middle of the rectangle, so an edge shared with a neighbour does
    // not matter.
    const TListCoord cellule =
        MouseCoord((ARect.Left + ARect.Right) / 2, (ARect.Top + ARect.Bottom) / 2);
    if (cellule.X < 0 || cellule.Y < 0) return ARect;
    // Set only once a cell is found. While that cell is being edited, PeindreCellule then stops
    // drawing its data.
    FEditionRectEnCours = true;
    return RectTexteCellule(cellule.X, cellule.Y, FDessin->GetCellPadding(), true);
}
