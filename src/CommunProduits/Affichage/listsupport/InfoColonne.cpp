/*
 * Measures columns, draws their titles and keeps them in lists, with the grid as the source of
 * canvas, font, resolution and buttons. A column has to be given its grid first; without one,
 * drawing and button declarations do nothing and the default width falls back to its 96 DPI value.
 * A title cell goes from DessinerCelluleTitre, which chooses between the group's title and the
 * column's own, to DessinerTitreAvecBoutons, which lays out buttons and text. Measuring borrows
 * the grid's shared canvas, so each style change is undone on leaving. The tables hold plain
 * pointers, and only an owning table frees its columns.
 */
#include "CommunProduits/Affichage/listsupport/InfoColonne.h"

#include "CommunProduits/Affichage/boutons/VWPopupMenu.h"
#include "CommunProduits/Affichage/drawing/DPI.h"
#include "CommunProduits/Affichage/drawing/DessinTexte.h"
#include "CommunProduits/Affichage/listsupport/GrilleListe.h"

#include <algorithm>

namespace {
// The style of the canvas font, put back when the measure is done.
class TStyleSauve
{
public:
    // Copies the style but refers to the canvas, so the canvas must outlive this object. Only the
    // style is kept: a change of size or colour would not be undone.
    explicit TStyleSauve(TCanvas& ACanvas) : FCanvas(ACanvas), FStyle(ACanvas.Font.Style) {}
    ~TStyleSauve() { FCanvas.Font.Style = FStyle; }
    // A copy would put the style back a second time, possibly over a newer one.
    TStyleSauve(const TStyleSauve&) = delete;
    TStyleSauve& operator=(const TStyleSauve&) = delete;

private:
    TCanvas&    FCanvas;
    TFontStyles FStyle;
};
}   // namespace

// ---------------------------------------------------------------- column

void TAbstractInfoColonne::Initialiser()
{
    TAbstractInfoColonneBase::Initialiser();
    FStatInfosCell.clear();
}

TCanvas* TAbstractInfoColonne::GetCanvasExport()
{
    // Null for a column without a grid; callers have to test it.
    return OKTStringList ? &OKTStringList->Dessin().GetCanvas() : nullptr;
}

void TAbstractInfoColonne::SetFixed(bool AValue)
{
    TAbstractInfoColonneBase::SetFixed(AValue);
    // Going back to not fixed stops here: the column is neither displayed nor authorised again by
    // this call.
    if (!AValue) return;
    if (OKTStringList) OKTStringList->SetColonneAfficheeParNumero(Numero, false);
    Autorisee = false;
}

int32_t TAbstractInfoColonne::MesureTexte(TCanvas& ACanvas, const QString& ATexte, int32_t APPI) const
{
    // Adds a margin of 4 units at 96 DPI on each side, scaled to APPI: at 96 DPI a text 60 wide
    // gives 68.
    return TailleTexteSelonDPI(&ACanvas.Font, ATexte, APPI).cx + 2 * ScaleValeurDPI(4, APPI);
}

int32_t TAbstractInfoColonne::GetLargeurDefaultAuDPI()
{
    // Without a grid there is no resolution to scale to, so the 96 DPI width is returned as it is.
    if (!OKTStringList) return LargeurDefautDPI96();
    TDessinCellules& d = OKTStringList->Dessin();
    // Must precede every measure below: the widths depend on the cell font, and the styles are
    // applied on top of it.
    d.PreparerFonteCellule();
    TCanvas& c = d.GetCanvas();
    const int32_t ppi = OKTStringList->PPI();
    // The rules apply in a fixed order: the typical cell wins over the sample text, which wins
    // over the number of characters, which wins over the plain default width.
    if (ChaineTypeCol.Initialized()) {
        TStyleSauve style(c);
        // The typical cell's style replaces the current one, whereas the sample text below only
        // adds bold to it.
        c.Font.Style = ChaineTypeCol.FFontStyle;
        return MesureTexte(c, ChaineTypeCol.ToString(TypeInfoCellExport::iceDefault), ppi);
    }
    if (ChaineLargeurInitialeUC.isEmpty()) {
        // A count of zero or less means no rule at all: the default width is scaled, with no text
        // margin added.
        if (NombreDefaultChar() <= 0) return ScaleValeurDPI(LargeurDefautDPI96(), ppi);
        // A count of 10 measures "0000000000" in the cell font, plus the margins.
        return MesureTexte(c, QString(NombreDefaultChar(), QLatin1Char('0')), ppi);
    }
    TStyleSauve style(c);
    c.Font.Style = c.Font.Style + TFontStyles{TFontStyle::fsBold};
    // Both texts are measured in bold, so the column is wide enough for its short title even when
    // the sample is shorter.
    return std::max(MesureTexte(c, TitreCourt, ppi), MesureTexte(c, ChaineLargeurInitialeUC, ppi));
}

// Tells whether column ACol carries the title of the group level in AInfosCumul. Level 2 of 3
// without a custom column gives column 1. A row whose level equals the maximum is a detail row and
// has no such column.
bool TAbstractInfoColonne::EstColonneNiveauCumul(int32_t ACol, const TypeInfoCumul& AInfosCumul)
{
    if (AInfosCumul.DessinCumul != TypeDessinCumul::dcCellule && AInfosCumul.DessinCumul != TypeDessinCumul::dcCustom)
        return false;
    const bool coche = OKTStringList && OKTStringList->Dessin().FAvecColonneCoche;
    // With check boxes shown, column 0 holds them and never counts as a level column.
    if (ACol == 0 && coche) return false;
    const int32_t l = AInfosCumul.FLevel, m = AInfosCumul.FLevelMax, c = AInfosCumul.CustomColIndex;
    if (c == -1 && l > 0 && l < m && ACol == l - 1) return true;
    // The check column pushes the levels one place right, so level 2 matches column 2. This rule
    // does not look at the custom column.
    return coche && l > 0 && l < m && ACol == l;
}

// Tells whether ACol lies left of the level's column. Level 3 without a custom column gives
// columns 0 and 1, and level 1 has nothing before it. Unlike EstColonneNiveauCumul, the maximum
// level plays no part, so detail rows get an answer too.
bool TAbstractInfoColonne::EstAvantNiveauCumul(int32_t ACol, const TypeInfoCumul& AInfosCumul)
{
    if (AInfosCumul.DessinCumul != TypeDessinCumul::dcCellule && AInfosCumul.DessinCumul != TypeDessinCumul::dcCustom)
        return false;
    const bool coche = OKTStringList && OKTStringList->Dessin().FAvecColonneCoche;
    if (ACol == 0 && coche) return false;
    const int32_t l = AInfosCumul.FLevel, c = AInfosCumul.CustomColIndex;
    if (c == -1 && l > 1 && ACol < l - 1) return true;
    if (coche && l > 1 && ACol <= l - 1) return true;
    // A custom column replaces the level as the limit: index 2 puts columns 0 and 1 before it.
    return c > 0 && ACol < c;
}

bool TAbstractInfoColonne::GetLargeurChaineTypeCol(int32_t& AWidth)
{
    // Set before the early returns, so a caller that ignores the result reads 0 and not an old
    // width.
    AWidth = 0;
    if (!ChaineTypeCol.Initialized()) return false;
    TCanvas* c = GetCanvasExport();
    if (!c) return false;
    TStyleSauve style(*c);
    c->Font.Style = ChaineTypeCol.FFontStyle;
    // The bare text width, without the margins that GetLargeurDefaultAuDPI adds for the same text.
    AWidth = c->TextWidth(ChaineTypeCol.ToString(TypeInfoCellExport::iceDefault));
    return true;
}

void TAbstractInfoColonne::DeclarerBtnTitreAction(const TypeInfoChar& AInfo, const QString& AHint,
                                                  std::function<void(TDrawControl*)> AOnClick, const QString& ATexte)
{
    if (!OKTStringList) return;
    // The member is handed over for the grid to fill in; the button belongs to the grid, so the
    // column must never delete it.
    OKTStringList->ObtenirBoutonGlyphe(AInfo, AHint, std::move(AOnClick), ATexte, FBtnTitleAction);
}

void TAbstractInfoColonne::DeclarerBtnTitreParametre(const QString& AHint, std::function<void(TDrawControl*)> AOnClick)
{
    if (!OKTStringList) return;
    OKTStringList->ObtenirBoutonParametres(AHint.isEmpty() ? QString() : AHint, std::move(AOnClick),
                                           FBtnTitleParametre);
}

void TAbstractInfoColonne::DeclarerBtnTitrePopup(TVWPopupMenu* APopupMenu, const QString& AHint,
                                                 std::function<void(TDrawControl*)> AOnClick)
{
    if (!OKTStringList) return;
    // The menu may be null, which still declares the button.
    OKTStringList->ObtenirBoutonOptions(APopupMenu, AHint.isEmpty() ? QString() : AHint, std::move(AOnClick),
                                        FBtnTitlePopupMenu);
}

// Works on a rectangle that shrinks as buttons claim room: the settings button from the right, the
// other two from the left. The title is then drawn in what remains, and only afterwards are the
// pop-up and action buttons placed against the spot where it really landed. AGroupe leaves out the
// column's picture and glyph, which do not belong to a group title.
void TAbstractInfoColonne::DessinerTitreAvecBoutons(const TRect& ARect, const QString& ATitreLong,
                                                    const QString& ATitreCourt, TDrawButton* APopup,
                                                    TDrawButton* AAction, TDrawButton* AParametre, bool AGroupe)
{
    if (!OKTStringList) return;
    TDessinCellules& d = OKTStringList->Dessin();
    const int32_t p = d.GetCellPadding();
    TRect a = ARect;
    TPicTextPosition position = TitrePicTxtPosition();
    TRect inutile;
    if (APopup || AAction || AParametre) {
        // A centred text would part from a picture held at the cell's edge, leaving no single
        // place for the buttons; both are brought together instead.
        if (position == TPicTextPosition::ptpLeftPicCenterTxt) position = TPicTextPosition::ptpCenterPicRightTxt;
        else if (position == TPicTextPosition::ptpRightPicCenterTxt) position = TPicTextPosition::ptpCenterPicLeftTxt;
        // An empty title over the whole cell comes first, because the real one is drawn only in
        // the narrowed rectangle.
        d.DrawTitle(inutile, ARect, QString(), QString());
    }
    const auto carre = [&]() {
        // The buttons are square, as high as a character but never higher than the cell: 16 in a
        // cell 30 high with characters of 16, but 12 in a cell 12 high.
        const int32_t cote = std::min(a.Height(), OKTStringList->TailleCar().cy);
        return cote;
    };
    // The pop-up and action buttons are drawn once their place beside the title is known.
    bool popupActif = false, actionActif = false;
    int32_t yPopup = 0, yAction = 0;
    if (AParametre) {
        a.Right -= d.GetTitlePicturePadding();
        const int32_t cote = carre();
        const TRect r = RectAligne(cote, cote, a, TAlignment::taRightJustify, TVerticalAlignment::taVerticalCenter);
        // The test is strict: a square as wide as the remaining room is not placed, and the title
        // keeps that room.
        if (r.Width() < a.Width()) {
            AParametre->SetEnabled(true);
            AParametre->SetBounds(r);
            a.Right -= cote;
        }
    }
    if (APopup) {
        const int32_t cote = carre();
        const TRect r = RectAligne(cote, cote, a, TAlignment::taCenter, TVerticalAlignment::taVerticalCenter);
        if (APopup->GetLargeur() < a.Width()) {
            APopup->SetEnabled(true);
            // Only the size and the vertical position are settled here; the horizontal one waits
            // for the title. Room is reserved on the left all the same, so that a long title does
            // not cover the button.
            APopup->SetLargeur(r.Width());
            APopup->SetHauteur(r.Height());
            yPopup = r.Top;
            popupActif = true;
            a.Left += cote;
        }
    }
    if (AAction) {
        const int32_t cote = carre();
        const TRect r = RectAligne(cote, cote, a, TAlignment::taCenter, TVerticalAlignment::taVerticalCenter);
        if (r.Width() < a.Width()) {
            AAction->SetEnabled(true);
            AAction->SetLargeur(r.Width());
            AAction->SetHauteur(r.Height());
            yAction = r.Top;
            actionActif = true;
            a.Left += cote;
        }
    }
    // Where the picture and the text were drawn.
    TRect rectImage, rectTexte;
    TypeResultatImageTexte res;
    if (!AGroupe && Image()) {
        d.DrawPicTitle(res, a, Image(), position, ATitreLong, ATitreCourt);
        rectImage = res.FRectImage;
        rectTexte = res.FRectTexte;
    } else if (!AGroupe && OrnaFont().Initialized()) {
        d.DrawOrnaFontTitle(res, a, OrnaFont(), position, ATitreLong, ATitreCourt);
        rectImage = res.FRectImage;
        rectTexte = res.FRectTexte;
    } else if (!ATitreLong.isEmpty() || !ATitreCourt.isEmpty()) {
        d.DrawTitle(rectTexte, a, ATitreLong, ATitreCourt);
        // Plain text has no picture, so both rectangles are made equal for the placing below.
        rectImage = rectTexte;
    }
    if (popupActif) {
        const int32_t gauche = std::min(rectImage.Left, rectTexte.Left);
        // With the title starting at 100, a button 16 wide and a padding of 2, the pop-up goes to
        // 82. The cell's left edge is the limit when there is less room.
        const int32_t x = std::max(ARect.Left, gauche - APopup->GetLargeur() - p);
        APopup->DessinerA({x, yPopup});
    }
    if (actionActif) {
        int32_t reference;
        // A rectangle that does not start right of the cell's edge is not used as the reference
        // while the other one does.
        if (rectImage.Left > ARect.Left && rectTexte.Left > ARect.Left)
            reference = std::min(rectImage.Left, rectTexte.Left);
        else if (rectImage.Left > ARect.Left) reference = rectImage.Left;
        else reference = rectTexte.Left;
        int32_t x = std::max(ARect.Left, reference - AAction->GetLargeur() - p);
        // Steps over the pop-up when it is drawn too: with the same numbers the action button
        // moves from 82 to 64.
        if (popupActif) x = std::max(ARect.Left, x - APopup->GetLargeur() - p);
        AAction->DessinerA({x, yAction});
    }
}

void TAbstractInfoColonne::DessinerCelluleTitre(int32_t ACol, int32_t ARow, TRect& ARect, TListOkTDrawState)
{
    if (!OKTStringList) return;
    if (OKTStringList->AGroupesColonnes()) {
        TGroupeColonne groupe;
        if (OKTStringList->CalculerRectGroupe(Nom, ACol + 1, ARect, ARow) != 0
            && OKTStringList->GetGroupeDeColonne(Nom, groupe, ARow)) {
            groupe.PeintureOk = true;
            // groupe is a local copy, so the painted mark reaches the grid only through this call.
            OKTStringList->SetGroupe(groupe);
            DessinerTitreAvecBoutons(ARect, groupe.Titre, groupe.Titre, groupe.BtnPopup, groupe.BtnAction,
                                     groupe.BtnParametres, true);
            return;
        }
    }
    DessinerTitreAvecBoutons(ARect, TitreLong, TitreCourt, FBtnTitlePopupMenu, FBtnTitleAction, FBtnTitleParametre,
                             false);
}

// Never looks for a group: a title in the fixed right part is the column's own.
void TAbstractInfoColonne::DessinerFixedRightColTitre(int32_t, int32_t, const TRect& ATitleRect, TListOkTDrawState)
{
    DessinerTitreAvecBoutons(ATitleRect, TitreLong, TitreCourt, FBtnTitlePopupMenu, FBtnTitleAction,
                             FBtnTitleParametre, false);
}

TInfoColonne::TInfoColonne(const QString& ANom, int32_t ALargeur, const QString& ADefaultHintCelluleTitre)
    : TAbstractInfoColonne(ANom, ALargeur, ADefaultHintCelluleTitre)
{
    // The base constructor reached only its own version.
    TAbstractInfoColonne::Initialiser();
}

// ---------------------------------------------------------------- tables

int32_t TTableInfoColonne::Add(TAbstractInfoColonne* AColonne)
{
    // No check for duplicates: adding a column twice to an owning table would make Clear delete it
    // twice.
    FItems.append(AColonne);
    return Count() - 1;
}

int32_t TTableInfoColonne::Extract(TAbstractInfoColonne* AColonne)
{
    // Even an owning table gives the column up here, so from then on the caller has to free it.
    const int32_t i = IndexOf(AColonne);
    if (i >= 0) FItems.removeAt(i);
    return i;
}

int32_t TTableInfoColonne::IndexOf(const TAbstractInfoColonne* AColonne) const
{
    for (int32_t i = 0; i < Count(); ++i)
        if (FItems[i] == AColonne) return i;
    return -1;
}

void TTableInfoColonne::Clear()
{
    // A column may sit in several tables, but only one of them may own it. The destructor comes
    // through here as well.
    if (FOwnsObjects)
        for (TAbstractInfoColonne* c : FItems) delete c;
    FItems.clear();
}

TAbstractInfoColonne* TTableInfoColonne::GetByNom(const QString& ANom) const
{
    for (TAbstractInfoColonne* c : FItems)
        if (c->Nom == ANom) return c;
    return nullptr;
}

TAbstractInfoColonne* TTableInfoColonneOrdonnee::GetByNumero(int32_t ANumero) const
{
    // The list follows the display order, so the number is searched for and cannot serve as an
    // index.
    for (TAbstractInfoColonne* c : Liste())
        if (c->Numero == ANumero) return c;
    return nullptr;
}

// ---------------------------------------------------------------- cell controls

void TCellButton::AfficherPopup(int32_t AX, int32_t AY)
{
    // The cast gives null for a missing menu or one of another class, and the click then opens
    // nothing.
    if (auto* menu = dynamic_cast<TVWPopupMenu*>(FMenu)) menu->Popup(AX, AY);
}
