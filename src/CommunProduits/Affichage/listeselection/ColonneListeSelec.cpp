/*
 * Paints, measures for export and edits the cells of one list column, asking the list's content
 * object for options, texts, images and glyphs. An ordinary cell goes through DessinerCellule,
 * DessinerCelluleLigne and DessinerContenuCellule; group lines join at the second step and total
 * rows at the third. A negative FColContenu marks the check column, which has no content column
 * behind it. Buttons and click zones are grid controls found by name and placed again during
 * painting, so painting also changes the grid's controls. The content is asked after the defaults
 * are set, so its answers win over them.
 */
#include "CommunProduits/Affichage/listeselection/ColonneListeSelec.h"

#include "CommunProduits/Affichage/drawing/DPI.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/listeselection/ListeSelec.h"
#include "CommunProduits/Affichage/listsupport/CanvasExportCSV.h"
#include "CommunProduits/Affichage/listsupport/GrilleListe.h"
#include "CommunProduits/Affichage/saisie/GestionSaisies.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"

#include <algorithm>

using O = TypeOptionListeSelec;
using E = TOkTDrawState;

// ---------------------------------------------------------------- display options

TypeOptionsAffichageCellule TypeOptionsAffichageCellule::Create(TVelloriaListe* AListe, int32_t ARang, bool AFixedCell)
{
    TypeOptionsAffichageCellule o;
    o.FListe = AListe;
    o.FRang = ARang;
    o.InitStandard();
    o.RowsViewAFusionner = {ARang, ARang};
    if (AFixedCell) {
        // This has to follow InitStandard, which sets FontColor to 0; before it, the fixed cell's
        // colour would be lost.
        o.FFixedCell = true;
        o.FontColor = CouleurAucune;
    }
    return o;
}

// Resets the look of the cell but not its situation: EstEditable, the selection, the fixed flag,
// the merge settings, the right margin and the buttons keep their values. A cell turned back to
// standard after InitCumul is therefore still merged over the whole line.
void TypeOptionsAffichageCellule::InitStandard()
{
    FTypeCellule = TypeAffichageCellule::caa_Standard;
    FAfficherEnHtml = false;
    FConserverFondCelluleHtml = true;
    HAlign = TAlignment::taLeftJustify;
    VAlign = TVerticalAlignment::taAlignTop;
    FontStyles = {};
    FontColor = 0;
    FontColorMemeSurSelection = false;
    BrushStyle = TBrushStyle::bsSolid;
    Indentation = 0;
    MargeGauche = 0;
    DecalageDroiteTexte = -1;
}

// Turns the cell into a group line spanning all the visible columns. AEditable can withdraw the
// right to edit but not grant it, since it is combined with the present value; a caller that wants
// an editable group sets EstEditable afterwards, as CompleterInfosCumul does.
void TypeOptionsAffichageCellule::InitCumul(int32_t ALvl, bool AEditable)
{
    FTypeCellule = TypeAffichageCellule::caa_Cumul;
    EstEditable = EstEditable && AEditable;
    HAlign = TAlignment::taLeftJustify;
    FTotalStyle = TypeTotalStyle::tsDarkTotal;
    FontStyles = {TFontStyle::fsBold};
    FontColor = 0;
    FusionLigneEntiere = true;
    // Rebuilt only when the level changes, so details already given for the same level survive.
    // Going from level 1 to level 2 creates the description with 2 and 3 and carries the expanded
    // state over.
    if (ALvl != InfosCumul.FLevel)
        InfosCumul = TypeInfoCumul::CreateLevel(InfosCumul.FEstDeploye, ALvl, ALvl + 1, TypeDessinCumul::dcLigne);
    // DessinerContenuCellule looks at the fixed flag before the cell type; left on, it would make
    // the group line look like a fixed cell.
    FFixedCell = false;
}

// Unlike InitCumul, this leaves the fixed flag alone, so a fixed cell goes on being drawn as
// fixed. Merging is not touched either: the caller or the content asks for it separately.
bool TypeOptionsAffichageCellule::InitTotal(TypeTotalStyle ATotalStyle)
{
    FTypeCellule = TypeAffichageCellule::caa_Total;
    HAlign = TAlignment::taRightJustify;
    FTotalStyle = ATotalStyle;
    FontStyles = {TFontStyle::fsBold};
    FontColor = CouleurAucune;
    return true;
}

void TypeOptionsAffichageCellule::InitCouleur(TColor AColor)
{
    FTypeCellule = TypeAffichageCellule::caa_Couleur;
    FCouleur = AColor;
}

void TypeOptionsAffichageCellule::AfficherHtml(bool AConserverFondCellule)
{
    // With the cell's ground kept, DessinerContenuCellule first draws the cell with a blank and
    // then the HTML over it, and the clear brush is passed on to the HTML drawing. With false,
    // that first drawing is skipped and BrushStyle keeps whatever value it had.
    FConserverFondCelluleHtml = AConserverFondCellule;
    FAfficherEnHtml = true;
    if (AConserverFondCellule) BrushStyle = TBrushStyle::bsClear;
}

namespace {

// The common part of the three buttons placed inside a cell. They share the GB_Autre kind, and
// DeclarerBoutonsCellule tells them apart by their flags: OrnaFont first, then Btn3Pts, and the
// image when neither is set.
TypeBoutonCellule BoutonAutre(const QString& ANom, const QString& AHint, std::function<void(TDrawControl*)> AOnClick,
                              TPicTextPosition APos)
{
    TypeBoutonCellule b;
    b.Nom = ANom;
    b.GenreBouton = TypeGenreBoutonCellule::GB_Autre;
    b.Hint = AHint;
    b.OnClick = std::move(AOnClick);
    b.Pos = APos;
    return b;
}

TypeBoutonCellule BoutonImage(const QString& ANom, const QString& AImage, const QString& AHint,
                              std::function<void(TDrawControl*)> AOnClick, TPicTextPosition APos)
{
    TypeBoutonCellule b = BoutonAutre(ANom, AHint, std::move(AOnClick), APos);
    b.Image5Etats = AImage;
    return b;
}

TypeBoutonCellule BoutonGlyphe(const QString& ANom, const TypeInfoChar& AOrnaFont, const QString& AHint,
                               std::function<void(TDrawControl*)> AOnClick, TPicTextPosition APos)
{
    TypeBoutonCellule b = BoutonAutre(ANom, AHint, std::move(AOnClick), APos);
    b.InfoChar = AOrnaFont;
    b.OrnaFont = true;
    return b;
}

TypeBoutonCellule Bouton3Pts(const QString& ANom, const QString& AHint, std::function<void(TDrawControl*)> AOnClick,
                             TPicTextPosition APos)
{
    TypeBoutonCellule b = BoutonAutre(ANom, AHint, std::move(AOnClick), APos);
    b.Btn3Pts = true;
    return b;
}

}   // namespace

void TypeOptionsAffichageCellule::AjouterBouton(const QString& ANom, const QString& AImage, const QString& AHint,
                                                std::function<void(TDrawControl*)> AOnClick, TPicTextPosition APos)
{
    FBoutonsCellule.append(BoutonImage(ANom, AImage, AHint, std::move(AOnClick), APos));
}

void TypeOptionsAffichageCellule::AjouterBouton(const QString& ANom, const TypeInfoChar& AOrnaFont,
                                                const QString& AHint, std::function<void(TDrawControl*)> AOnClick,
                                                TPicTextPosition APos)
{
    FBoutonsCellule.append(BoutonGlyphe(ANom, AOrnaFont, AHint, std::move(AOnClick), APos));
}

void TypeOptionsAffichageCellule::AjouterBouton3Pts(const QString& ANom, const QString& AHint,
                                                    std::function<void(TDrawControl*)> AOnClick,
                                                    TPicTextPosition APos)
{
    FBoutonsCellule.append(Bouton3Pts(ANom, AHint, std::move(AOnClick), APos));
}

// Drawing uses this state and not the one the grid gave, because the content may have changed the
// options in between. A flag altered in GetOptionsAffichageCellule thus reaches the drawing
// without further work.
TListOkTDrawState TypeOptionsAffichageCellule::GetState() const
{
    TListOkTDrawState s;
    if (FEstSelectionne) s.Inclure(E::gdSelected);
    if (!EstEditable) s.Inclure(E::gdNotEditable);
    if (AlternerCouleurs && FListe) s = FListe->Dessin().AjouterEtatAlterne(FRang + 1, s);
    if (FFixedCell) s.Inclure(E::gdFixed);
    return s;
}

void TypeOptionsAffichageTitre::FusionnerCellules(const QList<int32_t>& AColonnes, TypeLigneTitre ATopRow,
                                                  TypeLigneTitre ABottomRow)
{
    // AColonnes holds content column numbers, not positions in the list. The merge takes effect
    // when at least two neighbouring visible columns are in it, this title's own among them; see
    // RectFusionne.
    FCelluleFusionnee = true;
    FColsContenuFusion = AColonnes;
    FTopRowFusion = ATopRow;
    FBottomRowFusion = ABottomRow;
}

void TypeOptionsAffichageTitre::AjouterBouton(const QString& ANom, const QString& AImage, const QString& AHint,
                                              std::function<void(TDrawControl*)> AOnClick, TPicTextPosition APos)
{
    FBoutonsCellule.append(BoutonImage(ANom, AImage, AHint, std::move(AOnClick), APos));
}

void TypeOptionsAffichageTitre::AjouterBouton(const QString& ANom, const TypeInfoChar& AOrnaFont, const QString& AHint,
                                              std::function<void(TDrawControl*)> AOnClick, TPicTextPosition APos)
{
    FBoutonsCellule.append(BoutonGlyphe(ANom, AOrnaFont, AHint, std::move(AOnClick), APos));
}

void TypeOptionsAffichageTitre::AjouterBouton3Pts(const QString& ANom, const QString& AHint,
                                                  std::function<void(TDrawControl*)> AOnClick, TPicTextPosition APos)
{
    FBoutonsCellule.append(Bouton3Pts(ANom, AHint, std::move(AOnClick), APos));
}

void TypeOptionsAffichageTitre::AjouterBoutonParametres(const QString& AHint,
                                                        std::function<void(TDrawControl*)> AOnClick)
{
    // This kind has no name: DeclarerBoutonsCellule hands it to the column's own title button and
    // does not look it up among the grid's controls.
    TypeBoutonCellule b;
    b.GenreBouton = TypeGenreBoutonCellule::GB_Parametre;
    b.Hint = AHint;
    b.OnClick = std::move(AOnClick);
    FBoutonsCellule.append(b);
}

void TypeOptionsAffichageTitre::AjouterBoutonPopup(TVWPopupMenu* APopupMenu, const QString& AHint,
                                                   std::function<void(TDrawControl*)> AOnClick)
{
    TypeBoutonCellule b;
    b.GenreBouton = TypeGenreBoutonCellule::GB_Popup;
    b.PopupMenu = APopupMenu;
    b.Hint = AHint;
    b.OnClick = std::move(AOnClick);
    FBoutonsCellule.append(b);
}

void TypeOptionsAffichageTitre::AjouterBoutonAction(const TypeInfoChar& AInfoChar, const QString& AHint,
                                                    std::function<void(TDrawControl*)> AOnClick,
                                                    const QString& ATexte)
{
    TypeBoutonCellule b;
    b.GenreBouton = TypeGenreBoutonCellule::GB_Action;
    b.InfoChar = AInfoChar;
    b.Hint = AHint;
    b.OnClick = std::move(AOnClick);
    // For an action button the name field carries the text to show, passed on by
    // DeclarerBoutonsCellule; it is not a key for finding the control.
    b.Nom = ATexte;
    FBoutonsCellule.append(b);
}

void TypeOptionsAffichageTitre::AfficherCoche(TypeCocheSelec AEtatCoche)
{
    FAfficherCoche = true;
    FEtatCocheSelec = AEtatCoche;
}

// ---------------------------------------------------------------- helpers

namespace {

// The rectangle of a merged cell on its row: the whole line, or the run of visible content
// columns holding AColonne; AColonne becomes the run's first column. True when merged.
bool RectFusionne(TListeSelec* AListe, int32_t ARow, TRect& ARect, int32_t& AColonne,
                  const TypeOptionsAffichageCellule& AOptions, bool ADecaler)
{
    // Runs are counted in positions among the visible columns, so a hidden column does not break
    // one. With visible columns 0, 2, 5, 6, a merge set of 2, 5, 9 and AColonne 5, the run starts
    // at position 2, grows back to 1 and stops before column 6: it covers columns 2 and 5, and
    // AColonne becomes 2. When the result is false, ARect and AColonne are unchanged.
    const QList<int32_t>& visibles = AListe->FInfosColonnes.RangsColonnesVisibles;
    if (visibles.isEmpty()) return false;
    TVelloriaListe* g = AListe->ListeChoix->Liste();
    const auto rect = [&](qsizetype APosition) {
        return g->CellRect(AListe->PositionEnColonneListe(int32_t(APosition)), ARow, false);
    };
    qsizetype debut = -1, fin = -1;
    if (AOptions.FusionLigneEntiere) {
        debut = 0;
        fin = visibles.size() - 1;
    } else if (AOptions.ColsContenuAFusionner.contains(AColonne)) {
        const qsizetype p = visibles.indexOf(AColonne);
        if (p < 0) return false;
        debut = fin = p;
        while (debut > 0 && AOptions.ColsContenuAFusionner.contains(visibles[debut - 1])) --debut;
        while (fin + 1 < visibles.size() && AOptions.ColsContenuAFusionner.contains(visibles[fin + 1])) ++fin;
        // A run of one column is no merge: the cell keeps the rectangle it was given.
        if (debut == fin) return false;
    } else {
        return false;
    }
    // Only the left and right edges move, so the caller's top and bottom stay valid, also for
    // total rows. ADecaler adds one pixel on the right, which the total rows ask for.
    ARect.Left = rect(debut).Left;
    ARect.Right = rect(fin).Right + (ADecaler ? 1 : 0);
    AColonne = visibles[debut];
    return true;
}

// During a capture the grid's output is collected instead of shown. The callers then create no new
// controls and, for a cell with an image, record the text alone.
bool ListeExporte(TVelloriaListe* AGrille) { return AGrille->Dessin().EstEnCapture(); }

}   // namespace

// ---------------------------------------------------------------- column

TInfoColonneListeSelec::TInfoColonneListeSelec(TListeSelec* AListeSelec, const QString& ANom, int32_t AColContenu,
                                               int32_t ALargeur, const QString& ADefaultHintCelluleTitre,
                                               bool AEditable)
    : TAbstractInfoColonne(ANom, ALargeur, ADefaultHintCelluleTitre), FListeSelec(AListeSelec),
      FColContenu(AColContenu)
{
    TAbstractInfoColonne::Initialiser();
    SetEditable(AEditable);
}

TVelloriaListe* TInfoColonneListeSelec::Grille() const { return FListeSelec->ListeChoix->Liste(); }

void TInfoColonneListeSelec::DessinerCoche(int32_t ALigne, const TRect& ARect)
{
    DessinerCocheLigne(ALigne, ARect, false);
}

// Draws the box of a line, or the general box of the title when ATitre is set. Title lines have
// negative numbers, and ARect is a copy because the title's box may be stretched below.
void TInfoColonneListeSelec::DessinerCocheLigne(int32_t ALigne, TRect ARect, bool ATitre)
{
    TListeSelec* L = FListeSelec;
    TContenuSelec* contenu = L->GetContenu();
    if (!contenu) return;
    // 1
    if (!ATitre && L->EstLigneNouveau(ALigne)) return;
    if (ATitre && L->AvecOption(O::cSelecSansCocheGenerale)) return;
    TVelloriaListe* g = Grille();
    // 2
    const TypeEtatCoche e = L->GetEtatCoche(ALigne);
    TypeOptionsAffichageCellule options = TypeOptionsAffichageCellule::Create(g, ALigne, false);
    // The options are asked to learn whether this is a group line; the first content column
    // answers for the whole line. Title lines are negative and have no cell options to ask for.
    if (ALigne >= 0 && !L->FInfosColonnes.RangsColonnes.isEmpty())
        contenu->GetOptionsAffichageCellule(L, L->FInfosColonnes.RangsColonnes[0], ALigne, options);
    TRect inutile;
    if (ATitre && L->FInfosColonnes.TaillesLignesTitre.size() > 1) {
        // Several title rows share a single box. With two rows, line -2 leaves here and line -1
        // draws the box in a rectangle raised to the top of grid row 0.
        if (ALigne != -1) return;
        ARect.Top = g->CellRect(0, 0, false).Top;
    }
    // 3
    g->Dessin().DrawStdCoche(inutile, ARect, TypeCocheSelec::csPasDeCoche, false);
    // The cell has just been drawn without a box, so leaving here still paints its ground. That is
    // the result for a line that has no box or cannot be selected.
    if (!contenu->AvecCoche(ALigne) || !contenu->EstSelectionnable(L, ALigne, ARect, e, GetCanvasExport())) return;
    // True for an ordinary content line alone. The title fails on its negative number, and a group
    // line is recognised either by its cell type or by the content's own answer.
    const bool ligne = ALigne >= 0 && options.FTypeCellule != TypeAffichageCellule::caa_Cumul
                       && !contenu->EstLigneCumul(L, ALigne) && !contenu->SansCocheLigne(ALigne);
    const bool inactive =
        !L->isEnabled() || L->AvecOption(O::cSelecLectureSeule) || !contenu->EstCocheEditable(ALigne);
    L->DessinerCadreCellule(ARect, e, ligne, inactive, ATitre);
}

void TInfoColonneListeSelec::DessinerCellule(int32_t ACol, int32_t ARow, TRect& ARect, TListOkTDrawState AState)
{
    TListeSelec* L = FListeSelec;
    if (!L->GetContenu()) return;
    TVelloriaListe* g = Grille();
    // 1
    const int32_t l = ARow - g->FixedRows();
    TypeOptionsAffichageCellule options = TypeOptionsAffichageCellule::Create(g, l, AState.Contient(E::gdFixed));
    // Set before DessinerCelluleLigne asks the content for its options, so the content can still
    // choose another alignment for a given cell.
    if (L->AvecOption(O::cSelecCentrer)) options.HAlign = TAlignment::taCenter;
    // 2
    if (FColContenu < 0) {
        DessinerCoche(l, ARect);
        return;
    }
    // 3
    options.FEstSelectionne = AState.Contient(E::gdSelected) && !L->AvecOption(O::cSelecSansColorierSelection);
    // Without a group description the line rectangle is not read, so an empty one will do.
    DessinerCelluleLigne(ACol, ARow, ARect, AState, options, nullptr, TRect{});
}

// Gives the text of a cell for export without painting it. It answers true only when the text is
// all the cell has to show; false leaves the cell to the normal drawing. AHtml is false whenever
// the result is false, and ATexte is then unchanged.
bool TInfoColonneListeSelec::GetTexteExportCell(uint32_t ANumero, QString& ATexte, bool& AHtml)
{
    AHtml = false;
    TListeSelec* L = FListeSelec;
    TContenuSelec* contenu = L->GetContenu();
    if (!contenu || FColContenu < 0) return false;
    bool html = false;
    if (!contenu->EstTexteSeul(L, FColContenu, html)) return false;
    // a document of the content's is laid out by the drawing
    if (html && L->AvecOption(O::cSelecAvecDocumentHtml)) return false;
    // the creation and group lines are drawn as ever
    int32_t l = -1;
    // The number must lead to an existing content line. Starting from -1 makes a line that was not
    // filled in fail the same test as a negative one.
    if (!contenu->NumeroEnLigne(ANumero, l) || l < 0 || L->EstLigneNouveau(l) || contenu->EstLigneCumul(L, l))
        return false;
    const QString texte = contenu->GetTexteCellule(L, FColContenu, l);
    AHtml = html;
    // HTML is handed over whole; only plain text goes through RognerCapture.
    if (html) {
        ATexte = texte;
        return true;
    }
    ATexte = RognerCapture(texte);
    return true;
}

// Steps 4 to 9 of painting a cell: options and merging, image, texts, buttons, then the drawing
// and the content's own additions. ACumul is null for an ordinary cell; when it is given,
// ALineRect must be the rectangle of the whole group line. ARect is a copy, so widening it for a
// merge or narrowing it for buttons does not reach the caller.
void TInfoColonneListeSelec::DessinerCelluleLigne(int32_t ACol, int32_t ARow, TRect ARect, TListOkTDrawState AState,
                                                  TypeOptionsAffichageCellule& AOptions, const TypeInfoCumul* ACumul,
                                                  const TRect& ALineRect)
{
    TListeSelec* L = FListeSelec;
    TContenuSelec* contenu = L->GetContenu();
    TVelloriaListe* g = Grille();
    const int32_t l = ARow - g->FixedRows();
    int32_t c = FColContenu;
    bool dessine = true;
    TypeOptionsAffichageImageCellule optionsImage = TypeOptionsAffichageImageCellule::Create();
    TypeOptionsAffichageImageCellule optionsGlyphe = TypeOptionsAffichageImageCellule::Create();
    // 4
    if (!L->EstLigneNouveau(l)) {
        // Both the grid's state and the list must allow the edit. This is set before the content
        // sees the options, so the content can still change it.
        AOptions.EstEditable = !AState.Contient(E::gdNotEditable) && L->EstCelluleEditable(c, l);
        // A false answer skips the texts and the drawing unless the cell has an image. The buttons
        // and the content's own DessinerCellule still run.
        dessine = contenu->GetOptionsAffichageCellule(L, c, l, AOptions);
        // For a merged cell, c becomes the first column of the run. Each cell of the run then
        // fetches that column's text and draws the same wide rectangle, so the result does not
        // depend on which of them is painted last.
        const bool fusionnee = RectFusionne(L, ARow, ARect, c, AOptions, false);
        if (ACumul) {
            const QList<int32_t>& visibles = L->FInfosColonnes.RangsColonnesVisibles;
            // A group's cell starts at the left edge of the line when its merge begins at the
            // first visible column, when the whole line is custom, when no custom column is given
            // and this is the first one, or when this is the custom column. In a check list
            // CompleterInfosCumul sets that index to 1, so list column 1 takes the line from its
            // start.
            const bool premiere = !visibles.isEmpty() && FColContenu == visibles[0];
            const bool fusionPremiere = fusionnee && !visibles.isEmpty() && c == visibles[0];
            if (fusionPremiere || ACumul->DessinCumul == TypeDessinCumul::dcLigneCustom
                || (ACumul->CustomColIndex == -1 && premiere) || ACol == ACumul->CustomColIndex)
                ARect.Left = ALineRect.Left;
            ARect.Right -= AOptions.MargeDroite;
        }
    }
    // 5
    TGraphic* image = contenu->GetImageCellule(L, c, l, optionsImage);
    // 6
    QString texte;
    THtmlDocument* document = nullptr;
    TypeInfoChar glyphe;
    if (dessine || image) {
        // optionsImage was filled by GetImageCellule just above, so the image has to be asked for
        // before the text. A text meant for export only is left empty on screen and fetched during
        // a capture.
        if (!optionsImage.TextePourExportCSVUniquement || ListeExporte(g)) texte = contenu->GetTexteCellule(L, c, l);
        if (AOptions.FAfficherEnHtml && L->AvecOption(O::cSelecAvecDocumentHtml))
            document = contenu->GetDocumentHtmlCellule(L, c, l);
        glyphe = contenu->GetCaractereCellule(L, c, l, optionsGlyphe);
    }
    // 7
    if (!AOptions.FBoutonsCellule.isEmpty()) {
        // The ground is painted over the full cell first, because DeclarerBoutonsCellule then
        // narrows ARect. T is copied after that, so text and image keep clear of the buttons.
        g->Dessin().FillStdCell(ARect, AOptions.GetState());
        DeclarerBoutonsCellule(AOptions.FBoutonsCellule, ARect);
    }
    // 8
    TRect T = ARect;
    if (dessine || image) {
        if (AOptions.Indentation > 0 || AOptions.MargeGauche > 0 || AOptions.MargeDroite > 0) {
            // The indent is the one the grid would give a group of that level, so an ordinary
            // line's text can align with the group lines above it. An indentation of 0 adds
            // nothing, even when only a margin brought us here.
            const int32_t i = AOptions.Indentation > 0
                                  ? g->GetIndentCumul(TypeInfoCumul::CreateLevel(AOptions.InfosCumul.FEstDeploye,
                                                                                 AOptions.Indentation,
                                                                                 AOptions.Indentation + 1,
                                                                                 TypeDessinCumul::dcLigne))
                                  : 0;
            T.Left = ARect.Left + i + AOptions.MargeGauche;
            T.Right = ARect.Right - AOptions.MargeDroite;
            // An empty drawing over the whole of ARect paints the strips that the indent and
            // margins leave out; without it the narrower T would leave them unpainted.
            DessinerContenuCellule(ACol, ARow, QString(), nullptr, {}, nullptr, ARect, AOptions, optionsImage,
                                   optionsGlyphe);
        }
        if (image && optionsImage.HAlign == TAlignment::taLeftJustify) {
            // A left-aligned image gets a small gap before it. The strip is drawn as an empty cell
            // so that it has the same ground, then T starts after it.
            const int32_t bande = ScaleValeurDPI(2, g->PPI());
            DessinerContenuCellule(ACol, ARow, QString(), nullptr, {}, nullptr,
                                   Rect(T.Left, T.Top, T.Left + bande, T.Bottom), AOptions, optionsImage,
                                   optionsGlyphe);
            T.Left += bande;
        }
        if (image) FMargeLargeurMaxCol = image->Width() + ScaleValeurDPI(8, g->PPI());
        DessinerContenuCellule(ACol, ARow, texte, image, glyphe, document, T, AOptions, optionsImage, optionsGlyphe);
    }
    // 9
    contenu->DessinerCellule(L, c, l, AOptions, GetCanvasExport(), T);
}

// Draws one piece of a cell: its ground, glyph, image and text, and then its HTML. With an empty
// text, no image and no glyph it serves to paint the ground alone, as DessinerCelluleLigne does
// for the margins.
void TInfoColonneListeSelec::DessinerContenuCellule(int32_t ACol, int32_t ARow, const QString& ATexte,
                                                    TGraphic* AImage, const TypeInfoChar& AGlyphe,
                                                    THtmlDocument* ADocument, TRect ARect,
                                                    const TypeOptionsAffichageCellule& AOptions,
                                                    const TypeOptionsAffichageImageCellule& AOptionsImage,
                                                    const TypeOptionsAffichageImageCellule& AOptionsGlyphe)
{
    TVelloriaListe* g = Grille();
    TDessinCellules& d = g->Dessin();
    TListOkTDrawState s = AOptions.GetState();
    TBrushStyle b = AOptions.BrushStyle;
    TRect r;
    TypeResultatImageTexte res;
    // 1
    if (AImage && ListeExporte(g)) {
        // In a capture a cell with an image gives its text alone, at the rectangle's top left
        // corner; the glyph, the HTML and the click zone are not reached.
        d.CapturerTexteEnPosition(ARect.Left, ARect.Top, ATexte, AOptions.FontStyles, AOptions.FontColor, clWhite);
        return;
    }
    // 2
    const bool html = AOptions.FAfficherEnHtml;
    if (!html || AOptions.FConserverFondCelluleHtml) {
        // The HTML itself is drawn in step 3; here a blank stands for it, so that the cell gets
        // its ground without its source text showing.
        const QString texte = html ? QStringLiteral(" ") : ATexte;
        // To keep the font colour on a selected cell, the selected ground is painted first. The
        // selected state is then removed and the brush made clear, so the text is drawn over that
        // ground as on an unselected cell.
        if (AOptions.FontColorMemeSurSelection && s.Contient(E::gdSelected)) {
            d.FillStdCell(ARect, s);
            b = TBrushStyle::bsClear;
            s.Exclure(E::gdSelected);
        }
        if (AGlyphe.Initialized()) {
            // a group line's glyph sits on the group's band, not on a plain cell's ground
            if (AOptions.FTypeCellule == TypeAffichageCellule::caa_Cumul && !AOptions.FFixedCell) {
                TRect fond;
                d.DrawStdCumul(fond, ARect, QString(), s, AOptions.InfosCumul.FLevel, AOptions.InfosCumul.FLevelMax, AOptions.HAlign,
                               AOptions.FontStyles, clBlack);
            } else {
                d.FillStdCell(ARect, s);
            }
            d.DrawOrnaFontType(r, Retreci(ARect, 1, 1), AGlyphe, s, AOptionsGlyphe.HAlign, AOptionsGlyphe.VAlign,
                               CouleurAucune);
            // r is the rectangle the glyph was drawn in, so the click zone covers the glyph and
            // not the whole cell.
            PlacerZoneClic(ACol, ARow, AOptionsGlyphe.Hint, r);
            // The text gets what the glyph leaves. In a cell from 100 to 200 with a left glyph
            // ending at 118, it runs from 118 to 200; max and min stop the text area from growing
            // past the cell.
            if (AOptionsGlyphe.HAlign == TAlignment::taLeftJustify) ARect.Left = std::max(ARect.Left, r.Right);
            else if (AOptionsGlyphe.HAlign == TAlignment::taRightJustify) ARect.Right = std::min(ARect.Right, r.Left);
            else return;   // a centred glyph leaves no room for a text
        }
        // The fixed look comes before the cell type: on a fixed cell the group, total or colour
        // type is not considered.
        if (AOptions.FFixedCell) {
            d.DrawFixedCell(r, ARect, texte, s, AOptions.HAlign, AOptions.FontStyles, AOptions.FontColor, b);
        } else {
            switch (AOptions.FTypeCellule) {
            case TypeAffichageCellule::caa_Standard:
                if (AImage) {
                    d.DrawPicCell(res, ARect, AImage, s, AOptionsImage.HAlign, AOptionsImage.VAlign, texte,
                                  AOptions.HAlign, AOptions.FontStyles, AOptions.FontColor, b);
                    PlacerZoneClic(ACol, ARow, AOptionsImage.Hint, res.FRectImage);
                } else {
                    d.DrawStdCell(r, ARect, texte, s, AOptions.HAlign, AOptions.FontStyles, AOptions.FontColor, b,
                                  AOptions.VAlign, AOptions.DecalageDroiteTexte);
                }
                break;
            case TypeAffichageCellule::caa_Shade:
                if (AImage)
                    d.DrawPicShadeCell(res, ARect, AImage, AOptionsImage.HAlign, AOptionsImage.VAlign, s, texte,
                                       AOptions.HAlign, AOptions.FontStyles, -1);
                else
                    d.DrawShadeCell(r, ARect, texte, s, AOptions.HAlign, AOptions.FontStyles, -1);
                break;
            case TypeAffichageCellule::caa_Total:
                if (AImage) break;
                if (AOptions.EstEditable)
                    d.DrawEditableTotalCell(r, ARect, texte, s, AOptions.HAlign, AOptions.FTotalStyle,
                                            AOptions.FontStyles, AOptions.FontColor);
                else
                    d.DrawTotalCell(r, ARect, texte, s, AOptions.HAlign, AOptions.FTotalStyle, AOptions.FontStyles,
                                    AOptions.FontColor);
                break;
            case TypeAffichageCellule::caa_Deactivated: d.DrawDeactivatedCell(ARect); break;
            case TypeAffichageCellule::caa_Couleur: {
                // The standard ground is painted first because the block is inset and leaves a
                // border showing. The text is not drawn in this case.
                d.FillStdCell(ARect, s);
                TCanvas& canvas = d.GetCanvas();
                canvas.Brush.Style = TBrushStyle::bsSolid;
                canvas.Brush.Color = AOptions.FCouleur;
                canvas.Pen.Color = clBlack;
                const int32_t m = ScaleValeurDPI(2, g->PPI());
                canvas.Rectangle(Retreci(ARect, m, m));
                break;
            }
            default: {
                // Group lines come here, with one call for each pairing of image and editable. The
                // level and its maximum are passed on in all four, but the font styles are not
                // used for an image on a line that cannot be edited.
                const int32_t niveau = AOptions.InfosCumul.FLevel, max = AOptions.InfosCumul.FLevelMax;
                if (AImage && AOptions.EstEditable)
                    d.DrawPicEditableCumul(res, ARect, AImage, AOptionsImage.HAlign, AOptionsImage.VAlign, s, texte,
                                           niveau, max, AOptions.HAlign, AOptions.FontStyles);
                else if (AImage)
                    d.DrawPicCumul(res, ARect, AImage, AOptionsImage.HAlign, AOptionsImage.VAlign, s, texte, niveau,
                                   max, AOptions.HAlign);
                else if (AOptions.EstEditable)
                    d.DrawEditableCumul(r, ARect, texte, s, AOptions.HAlign, niveau, max, AOptions.FontStyles);
                else
                    d.DrawStdCumul(r, ARect, texte, s, niveau, max, AOptions.HAlign, AOptions.FontStyles, clBlack);
                break;
            }
            }
        }
    }
    // 3
    if (html) {
        // A document supplied by the content is used in place of the text. In both calls the last
        // argument tells whether the brush is clear, which is also the case after the selected
        // ground was painted above.
        if (ADocument) d.DrawStdHTMLCache(r, ARect, ADocument, s, nullptr, b == TBrushStyle::bsClear);
        else d.DrawStdHTML(r, ARect, ATexte, s, b == TBrushStyle::bsClear);
    }
}

void TInfoColonneListeSelec::PlacerZoneClic(int32_t ACol, int32_t ARow, const QString& AHint, const TRect& ARect)
{
    if (AHint.isEmpty()) return;
    TVelloriaListe* g = Grille();
    // The key is the column and row: column 3 of row 12 gives "3 12". The space is needed, since 1
    // and 12 would otherwise read the same as 11 and 2. A cell has one zone, so when both a glyph
    // and an image have hints, the one placed last keeps it.
    const QString nom = QString::number(ACol) + u' ' + QString::number(ARow);
    auto* zone = static_cast<TTransparentZoneClick*>(g->ControleParNom(nom, TTransparentZoneClick::StaticClass()));
    if (!zone) {
        // A capture creates no zones, but one that already exists is still updated and placed.
        if (ListeExporte(g)) return;
        zone = g->CreerZoneClic(nom, AHint, {}, TypeDrawCtrlKind::dckInnerCells);
        if (!zone) return;
    } else if (zone->GetHint() != AHint) {
        zone->SetHint(AHint);
    }
    zone->SetEnabled(true);
    zone->SetActif(true);
    zone->PlacerSurRect(ARect);
}

// Places the buttons in list order, each taking its room from ARect, so two on the same side line
// up inwards and the caller's text starts after them. A control is found again by its name, which
// must therefore differ from cell to cell. For a control found again only the hint is renewed: the
// callback given at its creation stays, so it should not depend on values that change between two
// paints.
void TInfoColonneListeSelec::DeclarerBoutonsCellule(const QList<TypeBoutonCellule>& ABoutons, TRect& ARect)
{
    TVelloriaListe* g = Grille();
    const int32_t marge = ScaleValeurDPI(2, g->PPI());
    for (const TypeBoutonCellule& b : ABoutons) {
        switch (b.GenreBouton) {
        // The title kinds are placed by the column's own methods and take no room from ARect here.
        case TypeGenreBoutonCellule::GB_Action: DeclarerBtnTitreAction(b.InfoChar, b.Hint, b.OnClick, b.Nom); continue;
        case TypeGenreBoutonCellule::GB_Parametre: DeclarerBtnTitreParametre(b.Hint, b.OnClick); continue;
        case TypeGenreBoutonCellule::GB_Popup: DeclarerBtnTitrePopup(b.PopupMenu, b.Hint, b.OnClick); continue;
        case TypeGenreBoutonCellule::GB_Autre: break;
        }
        TDrawControl* controle = g->ControleParNom(b.Nom, TCellButton::StaticClass());
        if (controle) {
            if (controle->GetHint() != b.Hint) controle->SetHint(b.Hint);
        } else if (!ListeExporte(g)) {
            const auto zone = TypeDrawCtrlKind::dckInnerCells;
            if (b.OrnaFont) controle = g->CreerBoutonInfoChar(b.Nom, b.InfoChar, b.Hint, b.OnClick, 0, 0, zone);
            else if (b.Btn3Pts) controle = g->CreerBoutonTroisPoints(b.Nom, b.Hint, b.OnClick, zone);
            else controle = g->CreerBoutonCellule(b.Nom, b.Image5Etats, b.Hint, b.OnClick, zone);
        }
        // No control exists when a capture found none to reuse; the cell is then drawn as if it
        // had no such button.
        if (!controle) continue;
        const int32_t w = controle->GetLargeur(), h = controle->GetHauteur();
        // A button as wide as the remaining room, or wider, is skipped and not enabled again, and
        // ARect is left to the text.
        if (w >= ARect.Width()) continue;
        // Centres the button in the height: with a top of 40, a height of 24 and a button 16 high,
        // y is 44.
        const int32_t y = ARect.Top + (ARect.Height() - h) / 2;
        int32_t x = 0;
        // In a cell from 100 to 200, with a button 16 wide and a margin of 2, a left button stands
        // at 102 and the text starts at 118; a right button stands at 182, where the text ends. A
        // centred one stands at 142, and the text keeps either the part up to 142 or the part from
        // 158.
        switch (b.Pos) {
        case TPicTextPosition::ptpLeftPicCenterTxt:
            x = ARect.Left + marge;
            ARect.Left = x + w;
            break;
        case TPicTextPosition::ptpRightPicCenterTxt:
            x = ARect.Right - w - marge;
            ARect.Right = x;
            break;
        case TPicTextPosition::ptpCenterPicLeftTxt:
            x = ARect.Left + (ARect.Width() - w) / 2;
            ARect.Right = x;
            break;
        case TPicTextPosition::ptpCenterPicRightTxt:
            x = ARect.Left + (ARect.Width() - w) / 2;
            ARect.Left = x + w;
            break;
        }
        controle->SetBounds(Bounds(x, y, w, h));
        // the paint disables the cell controls; the ones placed again are painted
        controle->SetEnabled(true);
        controle->SetActif(true);
    }
}

void TInfoColonneListeSelec::DessinerCelluleTitre(int32_t ACol, int32_t ARow, TRect& ARect, TListOkTDrawState AState)
{
    TListeSelec* L = FListeSelec;
    TContenuSelec* contenu = L->GetContenu();
    // 1
    if (!contenu) return;
    TVelloriaListe* g = Grille();
    TDessinCellules& d = g->Dessin();
    // 2
    const bool creation = L->AvecOption(O::cSelecAvecLigneNouveau);
    // Title lines count up to -1, the lowest. The creation line is one of the fixed rows, so one
    // is added to leave it out: two title rows give -2 and -1 both with 2 fixed rows and with 3 of
    // which the last is the creation line.
    const int32_t t = creation ? ARow + 1 - g->FixedRows() : ARow - g->FixedRows();
    if (FColContenu < 0) {
        DessinerCocheLigne(t, ARect, true);
        L->DessinerTitre(t, FColContenu, GetCanvasExport(), ARect);
        return;
    }
    TypeOptionsAffichageTitre options = TypeOptionsAffichageTitre::Create();
    TPicTextPosition position = TPicTextPosition::ptpCenterPicRightTxt;
    // Asked before the options because an image is enough to have the title drawn, even when the
    // content answers false for the options.
    TGraphic* image = contenu->GetImageTitre(L, FColContenu, t, position);
    // 3
    if (contenu->GetOptionsAffichageTitre(L, t, FColContenu, options) || image) {
        const QString texte = contenu->GetTexteTitre(L, FColContenu, t);
        const QString sousTitre = contenu->GetSousTitre(L, FColContenu, t);
        const TypeInfoChar glyphe = contenu->GetCaractereTitre(L, FColContenu, t);
        if (options.FCelluleFusionnee) {
            // A temporary set of options carries the merged columns to RectFusionne. The column it
            // returns is dropped: the texts already read belong to this column, so merged titles
            // should give the same text for each column of the run.
            TypeOptionsAffichageCellule fusion;
            fusion.ColsContenuAFusionner = options.FColsContenuFusion;
            int32_t c = FColContenu;
            RectFusionne(L, ARow, ARect, c, fusion, false);
        }
        if (!options.FBoutonsCellule.isEmpty()) {
            TRect r;
            // An empty title is drawn first to give the full width its ground, since the buttons
            // then narrow ARect for the text.
            d.DrawTitleExt(r, ARect, QString(), clNone, TAlignment::taLeftJustify, TVerticalAlignment::taVerticalCenter);
            DeclarerBoutonsCellule(options.FBoutonsCellule, ARect);
        }
        TypeResultatImageTexte res;
        // One drawing is chosen, in this order: glyph, image, check box, plain text. A title with
        // a glyph therefore shows no text.
        if (glyphe.Initialized()) {
            d.DrawOrnaFontTitle(res, ARect, glyphe, TPicTextPosition::ptpCenterPicRightTxt, QString(), QString());
        } else if (image) {
            // The full text is used when it fits beside the image: in a cell 120 wide with an
            // image of 20, it may take up to 100. Otherwise the subtitle replaces it, even when
            // that is empty.
            const bool tient = ARect.Width() - image->Width() >= d.GetCanvas().TextWidth(texte);
            const QString t2 = tient ? texte : sousTitre;
            d.DrawPicTitle(res, ARect, image, position, t2, t2);
        } else if (options.FAfficherCoche) {
            TRect r;
            d.DrawStdCocheTitle(r, ARect, options.FEtatCocheSelec);
        } else {
            // The base class draws from these two fields, so they are set just before the call.
            // Without a subtitle the full text serves for both, so a narrow column still has
            // something to show.
            TitreLong = texte;
            TitreCourt = sousTitre.isEmpty() ? texte : sousTitre;
            TAbstractInfoColonne::DessinerCelluleTitre(ACol, ARow, ARect, AState);
        }
    }
    // 4
    L->DessinerTitre(t, FColContenu, GetCanvasExport(), ARect);
}

void TInfoColonneListeSelec::DessinerCelluleCreation(int32_t, int32_t, TRect& ARect, TListOkTDrawState)
{
    TContenuSelec* contenu = FListeSelec->GetContenu();
    // the check column shows no box on the creation line
    if (!contenu || FColContenu < 0) return;
    TRect r;
    // The creation line is line -1 for the content. The state is empty, so it is drawn as neither
    // selected nor fixed, whatever the grid says.
    Grille()->Dessin().DrawStdCell(r, ARect, contenu->GetTexteCellule(FListeSelec, FColContenu, -1), {},
                                   TAlignment::taLeftJustify, {}, 0, TBrushStyle::bsSolid,
                                   TVerticalAlignment::taVerticalCenter, -1);
}

void TInfoColonneListeSelec::DessinerCelluleOverlay(int32_t, int32_t ARow, const TRect& ARect, TCanvas* ACanvasOverlay,
                                                    bool ASurLigneCreation, bool& ARefresh)
{
    // Cleared first, so that no refresh is asked for when there is no content to decide on it.
    ARefresh = false;
    TContenuSelec* contenu = FListeSelec->GetContenu();
    if (!contenu) return;
    contenu->DessinerCelluleOverlay(FListeSelec, FColContenu, ARow - Grille()->FixedRows(), ARect, ACanvasOverlay,
                                    ASurLigneCreation, ARefresh);
}

// ---------------------------------------------------------------- group lines

void TInfoColonneListeSelec::DessinerCumulPersonnalise(uint32_t ANumero, const TRect& ACellRect,
                                                       const TRect& ALineRect, TListOkTDrawState AState,
                                                       const TypeInfoCumul& AInfosCumul)
{
    TListeSelec* L = FListeSelec;
    TContenuSelec* contenu = L->GetContenu();
    if (!contenu) return;
    int32_t l = 0;
    contenu->NumeroEnLigne(ANumero, l);
    if (FColContenu < 0) {
        DessinerCoche(l, ACellRect);
        return;
    }
    TVelloriaListe* g = Grille();
    // The grid gives a record number here, not a row, so the row is worked out from the content
    // line; DessinerCelluleLigne needs it to find merged rectangles.
    const int32_t row = L->LigneContenuEnLigneListe(l);
    TypeOptionsAffichageCellule options = TypeOptionsAffichageCellule::Create(g, l, false);
    // A group of level 0 takes the look of level 1. Without colours InitCumul is not called, so
    // the cell keeps its standard look and is not merged by default.
    if (AInfosCumul.AvecCouleurs) options.InitCumul(AInfosCumul.FLevel == 0 ? 1 : AInfosCumul.FLevel, false);
    // Placed after InitCumul, which may have rebuilt the description: the one from the grid must
    // reach the content and the drawing unchanged.
    options.InfosCumul = AInfosCumul;
    options.FEstSelectionne = AState.Contient(E::gdSelected) && !L->AvecOption(O::cSelecSansColorierSelection);
    // Also after InitCumul, which aligns to the left and would undo the centring.
    if (L->AvecOption(O::cSelecCentrer)) options.HAlign = TAlignment::taCenter;
    DessinerCelluleLigne(g->ColonnesAffichees().IndexOf(this), row, ACellRect, AState, options, &AInfosCumul,
                         ALineRect);
}

// Completes the grid's description of a group line before it is painted. The grid's proposal is
// put into the options, the content changes what it wants, and the result is copied back into the
// two reference parameters. The answer is true on every path, also when there is no content and
// nothing was changed.
bool TInfoColonneListeSelec::CompleterInfosCumul(uint32_t ANumero, TypeInfoCumul& AInfosCumul,
                                                 TypeInfosCell& ASpecialiserCell)
{
    TListeSelec* L = FListeSelec;
    TContenuSelec* contenu = L->GetContenu();
    if (!contenu) return true;
    TVelloriaListe* g = Grille();
    int32_t l = 0;
    contenu->NumeroEnLigne(ANumero, l);
    // In a check list the label goes after the check column.
    if (L->EstListeAvecCoche()) {
        // Both drawing modes become their custom form, which is painted cell by cell, and index 1
        // is the list column that follows the box.
        if (AInfosCumul.DessinCumul == TypeDessinCumul::dcLigne) AInfosCumul.DessinCumul = TypeDessinCumul::dcLigneCustom;
        else if (AInfosCumul.DessinCumul == TypeDessinCumul::dcCellule) AInfosCumul.DessinCumul = TypeDessinCumul::dcCustom;
        AInfosCumul.CustomColIndex = 1;
    }
    if (FColContenu < 0) {
        AInfosCumul.OptionsCumul.Inclure(TypeOptionCumul::ocEditable);
        return true;
    }
    TypeOptionsAffichageCellule options = TypeOptionsAffichageCellule::Create(g, l, false);
    if (AInfosCumul.FLevel > 0) options.InitCumul(AInfosCumul.FLevel, false);
    options.InfosCumul = AInfosCumul;
    options.SpecialiserCell = ASpecialiserCell;
    if (L->AvecOption(O::cSelecCentrer)) options.HAlign = TAlignment::taCenter;
    // InitCumul has just cleared this flag by its false argument, so the list's answer must be
    // stored after it and before the content is asked.
    options.EstEditable = L->EstCelluleEditable(FColContenu, l);
    contenu->GetOptionsAffichageCellule(L, FColContenu, l, options);
    AInfosCumul = options.InfosCumul;
    // A number of 0 means that neither the grid nor the content chose one; the line's own number
    // is then used.
    if (AInfosCumul.NumeroArticle == 0) AInfosCumul.NumeroArticle = ANumero;
    if (options.EstEditable) AInfosCumul.OptionsCumul.Inclure(TypeOptionCumul::ocEditable);
    // InitCumul asks for a merge over the whole line. When the content has withdrawn it, the line
    // can no longer be drawn as one piece and goes to the cell-by-cell form.
    if (AInfosCumul.DessinCumul == TypeDessinCumul::dcLigne && !options.FusionLigneEntiere)
        AInfosCumul.DessinCumul = TypeDessinCumul::dcLigneCustom;
    ASpecialiserCell = options.SpecialiserCell;
    // a custom group line is painted cell by cell: it needs no text here
    if (AInfosCumul.DessinCumul == TypeDessinCumul::dcLigneCustom || AInfosCumul.DessinCumul == TypeDessinCumul::dcCustom)
        return true;
    TypeOptionsAffichageImageCellule optionsImage = TypeOptionsAffichageImageCellule::Create();
    const QString texte = contenu->GetTexteCellule(L, FColContenu, l);
    THtmlDocument* document = options.FAfficherEnHtml && L->AvecOption(O::cSelecAvecDocumentHtml)
                                  ? contenu->GetDocumentHtmlCellule(L, FColContenu, l)
                                  : nullptr;
    const TypeInfoChar glyphe = contenu->GetCaractereCellule(L, FColContenu, l, optionsImage);
    // The text is stored in all the remaining cases. The special cell below is set only for a
    // glyph, for HTML with its own ground, or for an alignment other than left without a right
    // margin; otherwise the one chosen by the content stays.
    AInfosCumul.Texte = texte;
    if (glyphe.Initialized()) {
        ASpecialiserCell = TypeInfosCell::CreateOrnaFontInfos(glyphe, optionsImage.HAlign, optionsImage.VAlign, texte,
                                                              options.HAlign);
    } else if (options.FAfficherEnHtml && !options.FConserverFondCelluleHtml) {
        ASpecialiserCell = L->AvecOption(O::cSelecAvecDocumentHtml) && document ? TypeInfosCell::CreateHtmlCache(document)
                                                                                  : TypeInfosCell::CreateHtmlStd(texte);
    } else if (options.HAlign != TAlignment::taLeftJustify && options.MargeDroite == 0) {
        ASpecialiserCell = TypeInfosCell::CreateStd(texte, options.HAlign, QString());
    }
    // Comes last because each Create call above replaces the whole description, styles included.
    ASpecialiserCell.SetFontStyle(options.FontStyles);
    return true;
}

// ---------------------------------------------------------------- total rows

void TInfoColonneListeSelec::DessinerFixedBottomRow(int32_t ACol, int32_t ARow, const TRect& ACellRect,
                                                    TListOkTDrawState)
{
    TListeSelec* L = FListeSelec;
    TContenuSelec* contenu = L->GetContenu();
    if (!contenu) return;
    TVelloriaListe* g = Grille();
    const int32_t a = L->ListeChoix->GetColonneTitreFixedBottomRows();
    // Cells after the row's title are numbered from 0, so the title's columns are added back: with
    // a title over 2 columns, cell 0 is list column 2.
    int32_t c = L->ColonneListeEnColonneContenu(ACol + a);
    TypeOptionsAffichageCellule options = TypeOptionsAffichageCellule::Create(g, ARow, false);
    options.InitTotal(TypeTotalStyle::tsDarkTotal);
    TypeOptionsAffichageImageCellule optionsImage = TypeOptionsAffichageImageCellule::Create();
    TGraphic* image = contenu->GetImageFixedBottomRow(L, c, ARow, optionsImage);
    // options is passed along with the request for the text, so this comes before RectFusionne,
    // which reads the merge from it. The total look is only the starting point.
    const QString texte = contenu->GetTexteFixedBottomRow(L, c, ARow, options);
    TRect R = ACellRect;
    RectFusionne(L, ARow, R, c, options, true);
    DessinerContenuCellule(ACol, ARow, texte, image, {}, nullptr, R, options, optionsImage,
                           TypeOptionsAffichageImageCellule::Create());
    contenu->DessinerFixedBottomRow(L, c, ARow, options, GetCanvasExport(), R);
}

void TInfoColonneListeSelec::DessinerFixedBottomRowTitre(int32_t ACol, int32_t ARow, const TRect& ATitleRect,
                                                         TListOkTDrawState)
{
    TListeSelec* L = FListeSelec;
    TContenuSelec* contenu = L->GetContenu();
    if (!contenu) return;
    TVelloriaListe* g = Grille();
    const bool coche = L->EstListeAvecCoche();
    const int32_t a = L->ListeChoix->GetColonneTitreFixedBottomRows();
    // Gives -1 for the first cell when there is a check column and the title covers one column: 1
    // + 0 - 1 - 1. With a title over 2 columns the result is 0 and no strip is drawn.
    const int32_t position = a + ACol - (coche ? 1 : 0) - (ACol == 0 ? 1 : 0);
    TRect R = ATitleRect;
    if (coche && position == -1) {
        TCanvas& canvas = g->Dessin().GetCanvas();
        // The part under the check column is painted as plain ground and closed by a border line.
        // With a left edge of 0 and a first column 24 wide, the ground covers 0 to 24, the line
        // stands at 24 and the title starts at 25.
        const int32_t x = R.Left + g->ColWidth(0);
        canvas.Brush.Style = TBrushStyle::bsSolid;
        canvas.Brush.Color = CouleurFond();
        canvas.FillRect(Rect(R.Left, R.Top, x, R.Bottom));
        canvas.Pen.Color = CouleurBordure();
        canvas.MoveTo(x, R.Top);
        canvas.LineTo(x, R.Bottom);
        R.Left = x + 1;
        // No room is left beside the strip, so the title's text and the content's own drawing are
        // both skipped.
        if (R.Left >= R.Right) return;
    }
    // The content is asked for the last column the title covers: with 3 title columns, that is
    // list column 2.
    const int32_t c = L->ColonneListeEnColonneContenu(a - 1);
    TypeOptionsAffichageCellule options = TypeOptionsAffichageCellule::Create(g, ARow, false);
    options.HAlign = TAlignment::taRightJustify;
    TypeOptionsAffichageImageCellule optionsImage = TypeOptionsAffichageImageCellule::Create();
    TGraphic* image = contenu->GetImageFixedBottomRow(L, c, ARow, optionsImage);
    const QString texte = contenu->GetTexteFixedBottomRow(L, c, ARow, options);
    DessinerContenuCellule(ACol, ARow, texte, image, {}, nullptr, R, options, optionsImage,
                           TypeOptionsAffichageImageCellule::Create());
    contenu->DessinerFixedBottomRow(L, c, ARow, options, GetCanvasExport(), R);
}

void TInfoColonneListeSelec::DoubleClickFixedBottomRow(int32_t, int32_t ARow)
{
    if (TContenuSelec* contenu = FListeSelec->GetContenu())
        contenu->DoubleClickFixedBottomRow(FListeSelec, FColContenu, ARow);
}

QString TInfoColonneListeSelec::HintFixedBottomRow(int32_t ARow)
{
    TContenuSelec* contenu = FListeSelec->GetContenu();
    return contenu ? contenu->GetHintFixedBottomRow(FListeSelec, FColContenu, ARow) : QString();
}

// ---------------------------------------------------------------- in-place edit

void TInfoColonneListeSelec::AppliquerProcedureEdition(int32_t ACol, int32_t ARow, TypeToucheDeValidation& AToucheFinale,
                                                       bool& AContinuerEdition)
{
    using T = TypeToucheDeValidation;
    // Runs the edit of one cell and tells the grid whether to go on and with which key. The
    // content may move the record while it is edited, so the existing-line branch works with line
    // numbers that can change under it.
    TListeSelec* L = FListeSelec;
    // 1
    AToucheFinale = T::tvAucune;
    // Both results start as a stop, so leaving early because there is no content ends the edit.
    AContinuerEdition = false;
    if (!L->GetContenu()) return;
    TVelloriaListe* g = Grille();
    TRect R;
    L->GetRectCelluleEdition(R, ACol, ARow);
    int32_t l = ARow - g->FixedRows();
    // Read once, before the edit: fin uses it afterwards to choose between the next column and the
    // next line.
    const bool creation = L->EstLigneNouveau(l);
    // The final key goes on with the edit: the next column of the creation line, or the line below.
    const auto fin = [&] { AToucheFinale = AContinuerEdition ? (creation ? T::tvTabulationAvant : T::tvFlecheBas) : T::tvAucune; };
    try {
        if (creation) {
            // 2
            const bool ok = L->CreerDepuisLigneNouveau(FColContenu, R, false);
            const QList<int32_t>& colonnes = L->ColonnesEditablesNouveau();
            // After a successful creation step the edit goes on while this is not the last
            // editable column. The option to repeat creations keeps it going past that one too,
            // and an empty list of columns does the same.
            AContinuerEdition =
                ok && (L->AvecOption(O::cSelecItererCreation) || colonnes.isEmpty() || colonnes.last() != FColContenu);
        } else {
            // 3: the content may move the record; the edit follows it
            int32_t l0 = l;
            do {
                if (l0 > l) l = l0;
                l0 = l;
                const bool res = L->EditerCellule(l, FColContenu, R, false);
                AContinuerEdition = res && l == l0 + 1;
                if (l > l0 + 1) {
                    // The line is reported as added and the list refreshed before the next pass,
                    // which will edit at this new place.
                    L->SetLignesAjouteesEtRetirees({l}, {});
                    L->ApresModificationSelection(true, true);
                    L->Actualiser(true);
                }
            } while (!(l0 >= l - 1 && l >= l0));
        }
    } catch (...) {
        // The final key is set on an exception too, from the last known decision, and the
        // exception then goes on to the caller.
        fin();
        throw;
    }
    // 5
    if ((g->EtatSaisie() & 0x10) != 0)
        L->FDoubleClicValide = !AContinuerEdition && !L->AvecOption(O::cSelecSansColorierSelection);
    // 6
    L->ApresModificationSelection(true, true);
    // Called once the edit has decided whether to go on, since the key is derived from
    // AContinuerEdition.
    fin();
}
