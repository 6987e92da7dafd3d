// Group rows of the grid: where their indentation, arrow, buttons and text lie, how the arrow
// and the buttons are drawn, and expanding and collapsing groups while keeping the selection.
#include "CommunProduits/Affichage/drawing/Draw6Etats.h"
#include "CommunProduits/Affichage/drawing/DessinTexte.h"
#include "CommunProduits/Affichage/drawing/OrnaFontCodes.h"
#include "CommunProduits/Affichage/drawing/UtilitairesCouleur.h"
#include "CommunProduits/Affichage/listsupport/GrilleListe.h"
#include "database/IndexXi.h"
#include "serialisation/options/DebuggerListeImage.h"

#include <algorithm>

namespace {

// Gives the icon font character of a group button. A kind without a case gives an empty string, so
// nothing is traced for it.
QString GlypheBouton(TypeBoutonCumul AButton)
{
    switch (AButton) {
    case TypeBoutonCumul::bcPlus: return QString(QChar(C_icon_plus));
    }
    return {};
}

}   // namespace

// Fills AInfo for a row and tells whether it is a group that can be expanded. AInfo is reset
// first, so nothing from an earlier row remains in it.
bool TVelloriaListe::InfoCumulDeployable(uint32_t AArticle, TypeInfoCumul& AInfo)
{
    AInfo = TypeInfoCumul{};
    if (!FInterfaceurListe || !FInterfaceurListe->GetInfosCumul(AArticle, AInfo) || !AInfo.EstDeployable()) return false;
    TypeInfosCell inutile;
    // Displayed columns may complete the information. The first that does so ends the search, and
    // the group is tested again because the column may have changed whether it can be expanded.
    for (TAbstractInfoColonne* c : FColonnesAffichees.Liste())
        if (c->CompleterInfosCumul(AArticle, AInfo, inutile)) return AInfo.EstDeployable();
    return true;
}

bool TVelloriaListe::AvecFils(uint32_t AArticle)
{
    // Only the tree display asks whether the article has children. In the other displays a group
    // is taken to have some.
    if (FInterfaceurListe && FInterfaceurListe->GetAffichageArbre()) return FInterfaceurListe->AFilsDeNumero(AArticle);
    return true;
}

// Computes where a group's content starts, from its level and drawing mode. The widths of the
// preceding columns come through a callback, so the calculation itself doesn't depend on a grid's
// state.
int32_t TVelloriaListe::DecalageNiveauDe(const TypeInfoCumul& AInfo, bool AAvecMarges, int32_t AMarge,
                                         int32_t ALargeurZero,
                                         const std::function<int32_t(int32_t AColFin)>& ALargeurColonnesAvant)
{
    int32_t x = AAvecMarges ? AMarge : 0;
    // A group tied to a column starts at that column, plus two zero-widths per level beyond the
    // first, reduced by CustomIndentNegatif. The max keeps the indentation from going negative.
    if (AInfo.CustomColIndex >= 0) {
        if (AAvecMarges) x += 2 * ALargeurZero * std::max(AInfo.FLevel - AInfo.CustomIndentNegatif - 1, 0);
        return x + ALargeurColonnesAvant(AInfo.CustomColIndex);
    }
    const bool parCellule = AInfo.DessinCumul == TypeDessinCumul::dcCellule || AInfo.DessinCumul == TypeDessinCumul::dcCustom;
    // Indentation by level, without columns: with a margin of 4 and a zero 7 wide, level 1 starts
    // at 4 and level 3 at 4 + 2 * 7 * 2 = 32.
    if (!parCellule) return AAvecMarges ? x + 2 * ALargeurZero * std::max(AInfo.FLevel - 1, 0) : x;
    // In the per-cell modes each level has its own column, so level 3 starts after columns 0 and
    // 1.
    return x + ALargeurColonnesAvant(AInfo.FLevel - 1);
}

int32_t TVelloriaListe::DecalageNiveau(const TypeInfoCumul& AInfo, bool AAvecMarges) const
{
    // The columns before AColFin that are shown: fixed ones, and the others from the left column on.
    const auto avant = [this](int32_t AColFin) {
        int32_t l = 0;
        // Columns scrolled out of view count for nothing: with one fixed column and column 3 on
        // the left, the width before column 5 is that of columns 0, 3 and 4. The end is capped at
        // the column count.
        for (int32_t c = 0; c < std::min(AColFin, FColCount); ++c)
            if (c < FFixedCols || c >= FTopLeft.X) l += GetColWidths(c) + FListLineWidth;
        return l;
    };
    return DecalageNiveauDe(AInfo, AAvecMarges, FDessin->GetCellPadding(), FTailleCar.cx, avant);
}

int32_t TVelloriaListe::GetIndentCumul(const TypeInfoCumul& AInfo)
{
    if (AInfo.DessinCumul == TypeDessinCumul::dcTitre) return DecalageNiveau(AInfo, true);
    // The collapsed arrow's size is used whatever the state, so buttons and text don't move when
    // the group is expanded. A title has no arrow and therefore no space for one.
    return DecalageNiveau(AInfo, true) + GetTailleFleche(false) + FDessin->GetCellPadding();
}

bool TVelloriaListe::SurZoneFleche(const TypeInfoCumul& AInfo, int32_t X)
{
    // The zone runs from the indentation to the first button or text, wider than the arrow by the
    // padding, with both ends included.
    return X >= DecalageNiveau(AInfo, true) && X <= GetIndentCumul(AInfo);
}

int32_t TVelloriaListe::LargeurBoutonCumul() const
{
    const int32_t cote = FDessin->GetTailleCoche();
    return FDessin->GetRectElement(Rect(0, 0, cote, cote), 2).Width();
}

int32_t TVelloriaListe::XBoutonCumul(const TypeInfoCumul& AInfo, int32_t AButton)
{
    // Buttons follow each other at a fixed step. With an indent of 40, a width of 16 and a padding
    // of 3, button 2 starts at 40 + 2 * 19 = 78.
    return GetIndentCumul(AInfo) + AButton * (LargeurBoutonCumul() + FDessin->GetTitlePicturePadding());
}

int32_t TVelloriaListe::GetDebutTexteCumul(const TypeInfoCumul& AInfo)
{
    // The text follows the last button, or takes the place of the first one when the group has
    // none.
    if (AInfo.BoutonsCumul.isEmpty()) return GetIndentCumul(AInfo);
    return XFinBoutonCumul(AInfo, int32_t(AInfo.BoutonsCumul.size()) - 1);
}

// Returns the index of the button under X, or -1, in which case AButton is left untouched. Drawing
// and hit testing both rely on XBoutonCumul, so they must keep sharing it.
int32_t TVelloriaListe::BoutonCumulSous(const TypeInfoCumul& AInfo, int32_t X, TypeBoutonCumul& AButton)
{
    for (int32_t i = 0; i < AInfo.BoutonsCumul.size(); ++i)
        if (X >= XBoutonCumul(AInfo, i) && X <= XFinBoutonCumul(AInfo, i)) {
            AButton = AInfo.BoutonsCumul[i];
            return i;
        }
    return -1;
}

// Decides whether the arrow is absent, greyed or active. A group without children can still show
// one, depending on GestionFlecheSansFils, but not at the deepest level.
TVelloriaListe::TypeFlecheCumul TVelloriaListe::FlecheCumul(const TypeInfoCumul& AInfo)
{
    if (AInfo.DessinCumul == TypeDessinCumul::dcTitre) return TypeFlecheCumul::fcAucune;
    if (AvecFils(AInfo.NumeroArticle)) return TypeFlecheCumul::fcActive;
    if (AInfo.GestionFlecheSansFils == TypeGestionFlecheSansFils::gfssInvisible || AInfo.FLevel >= AInfo.FLevelMax)
        return TypeFlecheCumul::fcAucune;
    return AInfo.GestionFlecheSansFils == TypeGestionFlecheSansFils::gfssGrisee ? TypeFlecheCumul::fcGrisee
                                                                               : TypeFlecheCumul::fcActive;
}

void TVelloriaListe::DessinerGlypheBoutonCumul(TCanvas& ACanvas, const TRect& ARect, const TypeInfoCumul& AInfo,
                                               TListOkTDrawState AState, TypeBoutonCumul AButton, bool ASurvole)
{
    // Buttons are interactive, so they are left out of a capture.
    if (FDessin->EstEnCapture()) return;
    const QString glyphe = GlypheBouton(AButton);
    TDebuggerListeImage::TraceOrnaFontChar(glyphe);
    // The canvas belongs to the grid and is used for the cells drawn next, so these settings are
    // kept to be put back after the glyph.
    const TColor couleur = ACanvas.Font.Color;
    const int32_t hauteur = ACanvas.Font.Height;
    const TFontStyles style = ACanvas.Font.Style;
    ACanvas.Font.Name = QStringLiteral("Orna-Font");
    // The button is square, so its width serves as the font height.
    ACanvas.Font.Height = ARect.Width();
    ACanvas.Font.Style = {};
    // hovered, the set's dark shade moved just enough to stand out on the group's band
    ACanvas.Font.Color = ASurvole ? CouleurRapprocheeLisible(FDessin->CouleurFondCumul(AState, AInfo.FLevel, AInfo.FLevelMax),
                                                             FDessin->JeuCouleurs().CouleurFoncee, 3.0)
                                  : HtmlColor(0x4B4B4B);
    TypeOptionsTexte options;
    // The halo sets the glyph apart from the band behind it when the button is hovered or the row
    // is selected.
    if (ASurvole || AState.Contient(TOkTDrawState::gdSelected)) options.Inclure(TypeOptionTexte::otHalo);
    TracerTexteDansRect(ACanvas, ARect, glyphe, TAlignment::taCenter, options, clWhite);
    ACanvas.Font.Name = QStringLiteral("Arial");
    ACanvas.Font.Color = couleur;
    ACanvas.Font.Height = hauteur;
    ACanvas.Font.Style = style;
}

TRect TVelloriaListe::DessinerGlyphesBoutonsCumul(const TRect& ACellRect, const TypeInfoCumul& AInfo,
                                                  TListOkTDrawState AState)
{
    // Without buttons the result is an empty rectangle at the cell's left edge, with the cell's
    // height.
    if (AInfo.BoutonsCumul.isEmpty()) return Rect(ACellRect.Left, ACellRect.Top, ACellRect.Left, ACellRect.Bottom);
    const int32_t largeur = LargeurBoutonCumul();
    // Centres the square in the row: a row of 30 with a button of 16 leaves 7 above it.
    const int32_t haut = ACellRect.Top + (ACellRect.Height() - largeur) / 2;
    TRect r = Rect(XBoutonCumul(AInfo, 0), ACellRect.Top, XBoutonCumul(AInfo, 0), ACellRect.Bottom);
    for (int32_t i = 0; i < AInfo.BoutonsCumul.size(); ++i) {
        const int32_t x = XBoutonCumul(AInfo, i);
        DessinerGlypheBoutonCumul(FDessin->GetCanvas(), Rect(x, haut, x + largeur, haut + largeur), AInfo, AState,
                                  AInfo.BoutonsCumul[i], false);
        // The right edge follows the last button, so the result covers the whole series over the
        // cell's full height, even in a capture where the glyphs are skipped.
        r.Right = x + largeur;
    }
    return r;
}

// Draws the expand arrow and returns the space reserved for it. This space is returned even when
// no arrow is drawn, so the text stays aligned between groups.
TRect TVelloriaListe::DessinerFlecheCumul(const TRect& ACellRect, const TypeInfoCumul& AInfo, TListOkTDrawState AState)
{
    const int32_t debut = DecalageNiveau(AInfo, true);
    if (AInfo.DessinCumul == TypeDessinCumul::dcTitre) return Rect(debut, ACellRect.Top, debut, ACellRect.Bottom);
    const TRect r = Rect(ACellRect.Left, ACellRect.Top, GetIndentCumul(AInfo), ACellRect.Bottom);
    const TypeFlecheCumul fleche = FlecheCumul(AInfo);
    if (fleche == TypeFlecheCumul::fcAucune || FDessin->EstEnCapture()) return r;
    const std::array<TColor, 10>& c = FDessin->CouleursBoutonsCumul();
    const bool selectionne = AState.Contient(TOkTDrawState::gdSelected);
    // A greyed arrow is treated as collapsed whatever FEstDeploye says, so it points right.
    const bool deploye = fleche == TypeFlecheCumul::fcActive && AInfo.FEstDeploye;
    TColor crayon, pinceau;
    if (fleche == TypeFlecheCumul::fcGrisee) {
        crayon = c[9];
        pinceau = c[8];
    } else if (deploye) {
        // An expanded arrow changes only its outline with the selection, whereas a collapsed one
        // changes its fill too.
        crayon = selectionne ? c[0] : c[1];
        pinceau = c[2];
    } else {
        crayon = selectionne ? c[7] : c[3];
        pinceau = selectionne ? c[4] : c[5];
    }
    const int32_t taille = GetTailleFleche(deploye);
    const int32_t bande = std::min(ACellRect.Height(), FDessin->GetTailleCoche());
    // The arrow is centred in a band no higher than the row. With a row of 30, a band of 16 and an
    // arrow of 8, it starts 7 + 4 = 11 below the top.
    const int32_t y = ACellRect.Top + (ACellRect.Height() - bande) / 2 + (bande - taille) / 2;
    TCanvas& canvas = FDessin->GetCanvas();
    const int32_t largeurCrayon = canvas.Pen.Width;
    canvas.Pen.Width = 1;
    // Pointing down when expanded, right when collapsed.
    TracerTriangle(canvas, debut, y, taille, deploye ? 3 : 0, crayon, pinceau);
    canvas.Pen.Width = largeurCrayon;
    return r;
}

// Returns true only if the group really changed state. Clicks beside the arrow, or on a greyed or
// absent one, give false.
bool TVelloriaListe::ClicFlecheCumul(const TypeInfoCumul& AInfo, int32_t X)
{
    if (!SurZoneFleche(AInfo, X) || FlecheCumul(AInfo) != TypeFlecheCumul::fcActive) return false;
    return BasculerCumul(AInfo, !AInfo.FEstDeploye);
}

// Must run before the expansion, which changes the row numbers. Articles identify the selection
// independently of its rows, and AValide starts false until the data interface provides new rows.
void TVelloriaListe::CaptureSelectionDeploiement(QList<uint32_t>& AArticles, bool& AValide, QList<uint32_t>& ANumeros)
{
    AArticles = MemoriserSelection();
    AValide = false;
    ANumeros.clear();
    for (int32_t i = 0; i < FLignesSelectionnees.Count(); ++i) ANumeros.append(FLignesSelectionnees[i]);
}

void TVelloriaListe::AppliquerDeploiement(bool ADeployer, uint32_t AArticle, const QList<uint32_t>& AArticles,
                                          bool AValide, const QList<uint32_t>& ANumeros)
{
    TIndexXi* index = FInterfaceurListe ? FInterfaceurListe->GetIndexTri() : nullptr;
    // The row count is updated before the selection is restored, since the selected rows must
    // exist in the resized grid. With 120 indexed rows and 1 fixed row the grid gets 121; without
    // an index only the fixed rows remain.
    ChangeSize(FColCount, (index ? index->Nombre() : 0) + FFixedRows, false);
    FOwner->MettreAJourBoutonsFleches();
    // When the interface has supplied the new row numbers they are applied directly. Otherwise the
    // selection is found again from the articles.
    if (AValide) {
        TypeEnsemble<uint32_t> lignes;
        lignes.Add(std::span<const uint32_t>(ANumeros.constData(), size_t(ANumeros.size())));
        AffecterLignesSelectionnees(lignes);
    } else {
        RestaurerSelectionApresChangement(AArticles);
    }
    // The owner is notified last, when size and selection already match the new state.
    FOwner->Deploiement(ADeployer, AArticle);
}

bool TVelloriaListe::BasculerCumul(const TypeInfoCumul& AInfo, bool ADeployer)
{
    // Nothing is done if the group is already in the requested state, can't be expanded, or if the
    // quick search is open.
    if (ADeployer == AInfo.FEstDeploye || !AInfo.EstDeployable() || FOwner->RechercheRapideOuverte() ||
        !FInterfaceurListe)
        return false;
    QList<uint32_t> articles, numeros, nouveaux;
    bool valide = false;
    CaptureSelectionDeploiement(articles, valide, numeros);
    // The interface fills valide and nouveaux, which then choose how the selection is restored. If
    // it refuses, the grid is left as it was.
    const bool fait = FInterfaceurListe->Deployer(AInfo.NumeroArticle, ADeployer, valide, nouveaux);
    if (fait) AppliquerDeploiement(ADeployer, AInfo.NumeroArticle, articles, valide, nouveaux);
    return fait;
}

void TVelloriaListe::DeployerTout(bool ADeployer)
{
    if (!FInterfaceurListe || !FInterfaceurListe->GetIndexTri() || FOwner->RechercheRapideOuverte()) return;
    QList<uint32_t> articles, numeros, nouveaux;
    bool valide = false;
    CaptureSelectionDeploiement(articles, valide, numeros);
    if (FInterfaceurListe->ToutDeployer(ADeployer, valide, nouveaux))
        AppliquerDeploiement(ADeployer, 0, articles, valide, nouveaux);
}

bool TVelloriaListe::DeployerJusquAuNiveau(int32_t ANiveau)
{
    // The last level amounts to expanding everything, so there is no need to gather the articles.
    if (ANiveau == FNombreNiveaux) {
        DeployerTout(true);
        return true;
    }
    // Everything is collapsed first, so that groups open below the requested level don't stay
    // open. For level 1 this is the whole job, and the result is false.
    DeployerTout(false);
    bool reponse = false;
    if (ANiveau > 1 && FInterfaceurListe && FInterfaceurListe->GetIndexTri() && !FOwner->RechercheRapideOuverte()) {
        QList<uint32_t> aDeployer;
        // Depth first: each gathered article's children follow it, while their level is below ANiveau.
        const std::function<void(uint32_t, int32_t)> ajouter = [&](uint32_t AArticle, int32_t ANiveauArticle) {
            aDeployer.append(AArticle);
            // An article's children are gathered only if their level is below ANiveau. For level
            // 3, roots (1) and their children (2) are expanded, which makes level 3 visible
            // without opening it.
            if (ANiveauArticle + 1 >= ANiveau) return;
            for (uint32_t f : FInterfaceurListe->GetListeFils(AArticle, true, false)) ajouter(f, ANiveauArticle + 1);
        };
        // The children of article 0 are the roots, and they count as level 1.
        for (uint32_t r : FInterfaceurListe->GetListeFils(0, true, true)) ajouter(r, 1);
        bool flag = false;
        QList<uint32_t> selection;
        reponse = FInterfaceurListe->DeployerNumeros(aDeployer, true, flag, selection);
    }
    if (FInterfaceurListe) {
        // The count is read from the index after the expansion, as the number of visible rows has
        // changed. It is also applied when nothing was expanded.
        TIndexXi* index = FInterfaceurListe->GetIndexTri();
        AffecterNombreLignes(index ? index->Nombre() : 0, 1, 0);
    }
    return reponse;
}
