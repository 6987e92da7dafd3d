// What only follows the mouse or a short-lived state: the hovered row, column or cell, hot
// arrows, buttons, links and controls, the sort preview on a title, the typed search's frame and
// badge, the row marks of a cell selection, the frame of the cell edited in place, and the
// transient message. All of it is drawn on the overlay over the copy of the off-screen
// picture and wiped by clearing the overlay: no cell is painted again for it.
#include "CommunProduits/Affichage/listsupport/GrilleListe.h"

#include "CommunProduits/Affichage/controles/UtilitairesControles.h"
#include "CommunProduits/Affichage/drawing/DPI.h"
#include "CommunProduits/Affichage/drawing/Draw6Etats.h"
#include "CommunProduits/Affichage/drawing/DrawTypes.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/PrimitivesGP.h"
#include "CommunProduits/Affichage/drawing/UtilitairesCouleur.h"
#include "CommunProduits/Affichage/html/HtmlContent.h"
#include "CommunProduits/Affichage/listsupport/DrawControl.h"
#include "serialisation/options/OptionsLibrairies.h"

#include <QChildEvent>
#include <QCursor>
#include <algorithm>
#include <cmath>

namespace {

// Shared by the hover highlight, the column sizing band and the row marks, so the three tints have
// the same strength.
constexpr uint8_t OpaciteSurbrillance = 30;
constexpr TCursor CurseurMain = 25;
// Bits of FEtatSurvol, which can be combined. They outlive the drawing itself: RestaurerEcran,
// KeyUp and the next mouse move read them to know what was shown.
constexpr uint8_t SurvolControles = 1, SurvolBoutonsTitre = 2, SurvolSurbrillance = 4, SurvolLocalisateur = 8,
                  SurvolApercuTri = 16, SurvolCumul = 32;

// QRect takes a width and a height, not a right and a bottom. An inverted rectangle, say Left 10
// and Right 4, gives width 0 instead of -6.
QRect VersQRect(const TRect& R) { return QRect(R.Left, R.Top, std::max(0, R.Width()), std::max(0, R.Height())); }

// An empty rectangle is neutral here. Without the two tests, joining {} with (50, 50, 80, 60)
// would stretch the box back to the origin.
TRect Union(const TRect& A, const TRect& B)
{
    if (A.IsEmpty()) return B;
    if (B.IsEmpty()) return A;
    return Rect(std::min(A.Left, B.Left), std::min(A.Top, B.Top), std::max(A.Right, B.Right), std::max(A.Bottom, B.Bottom));
}

// The names are indexed by the enum's numeric value, so the table must stay in the order of the
// enum. A value past its end gives an empty string, which DessinerBadge treats as no method to
// show.
const char* NomMethode(TypeMethodeParseur AMethode)
{
    static const char* const noms[] = {"apValeur", "apValeurPresque", "apValeurTexte", "apValeurTextePresque",
                                       "apStartsWith", "apOrd", "apPire"};
    const size_t i = size_t(AMethode);
    return i < std::size(noms) ? noms[i] : "";
}

// For these methods the badge turns red and sits on the edge of a row instead of its middle.
bool MethodeApprochee(TypeMethodeParseur AMethode)
{
    using enum TypeMethodeParseur;
    return AMethode == apValeurPresque || AMethode == apValeurTextePresque || AMethode == apOrd || AMethode == apPire;
}

}   // namespace

// ---------------------------------------------------------------- the overlay itself

void TVelloriaListe::DefinirCurseur(TCursor ACurseur)
{
    // Mouse moves come through here constantly, so the widget is touched only when the cursor
    // really changes.
    if (FCurseur == ACurseur) return;
    FCurseur = ACurseur;
    AffecterCurseur(this, ACurseur);
}

// Costs nothing when no feedback is shown. It relies on FSurvolAffiche, so whatever draws hover
// feedback must set that flag, normally through MarquerSurcouche, or its drawing would not be
// wiped here.
void TVelloriaListe::EffacerSurcouche()
{
    if (FSurvolAffiche) RestaurerEcran();
}

// To be called after drawing. The timer started here leads to the removal of the feedback when the
// mouse has left the grid without a further move event.
void TVelloriaListe::MarquerSurcouche()
{
    FSurvolAffiche = true;
    DemarrerMinuterie(MinuterieSurvol, DelaiMinuterie(MinuterieSurvol));
}

// Forgets the hover state but wipes nothing: the pixels stay until RestaurerEcran. Emptying
// FRectSurvol also lets the same group button light up again later.
void TVelloriaListe::ReinitialiserSurvol()
{
    FEtatSurvol = 0;
    FRectSurvol = {};
    FCelluleSurvolee = {-1, -1};
    ArreterMinuterie(MinuterieSurvol);
}

// Wipes the overlay, then draws again what must survive it: the typed search's frame and, if the
// SurvolControles bit is still set, the direct controls. It also forgets the hovered control and
// link and restores the normal cursor, so callers must assign those three after the wipe, not
// before.
void TVelloriaListe::RestaurerEcran()
{
    ++FNombreRestaurations;
    FSurvolAffiche = false;
    // Only what was drawn over the picture is shown again.
    const TRect ancien = FZoneSurcouche;
    // Emptied before the typed search is drawn again, because that drawing adds its own zone. The
    // old extent stays in ancien for the repaint below.
    FZoneSurcouche = {};
    EffacerSurcoucheDessinee();
    FRectsSurbrillance.clear();
    FCadreRecherche = {};
    FRectBadge = {};
    if (FCanvasFenetre && !FEnPeinture) DessinerRechercheFrappe(*FCanvasFenetre);
    FControleSurvole = nullptr;
    FNoeudHtmlSurvole = nullptr;
    DefinirCurseur(FOwner->NormalCursor());
    for (QObject* o : children())
        if (o->isWidgetType()) static_cast<QWidget*>(o)->update();
    // FEtatSurvol is not reset by the wipe. A caller that wants the controls left alone has to
    // clear it first, as ExpirationSurvol does.
    if ((FEtatSurvol & SurvolControles) && FPositionSouris.X >= 0) RedessinerControlesDirects(FPositionSouris);
    if (FImageMontreeEnSuite) return;
    // With no recorded zone, the extent of the old drawing is unknown and the whole widget is
    // repainted.
    if (ancien.IsEmpty()) update();
    else update(VersQRect(ancien));
}

void TVelloriaListe::AppliquerCurseurNormal()
{
    DefinirCurseur(FOwner->NormalCursor());
}

void TVelloriaListe::DessinerRedimensionnement()
{
    // State 1 draws a horizontal line at the dragged position, state 2 a band from the start of
    // the column to that position. Nothing appears until the drag has really begun.
    if (!FCanvasFenetre || !FRedimCommence || (FEtatListe != 1 && FEtatListe != 2)) return;
    // Only the previous feedback goes: a full restore would also put the sizing cursor back.
    const TRect ancien = FZoneSurcouche;
    FZoneSurcouche = {};
    EffacerSurcoucheDessinee();
    if (!ancien.IsEmpty()) update(VersQRect(ancien));
    TInfoDessinListe info;
    CalcDrawInfo(info);
    TCanvas& c = *FCanvasFenetre;
    const TColor cadre = FDessin->GetCouleurCadre();
    if (FEtatListe == 1) {
        const int32_t epaisseur = ScaleSelonDPI(2);
        c.Pen.Color = cadre;
        c.Pen.Style = TPenStyle::psSolid;
        c.Pen.Width = epaisseur;
        c.MoveTo(0, FPosRedim);
        c.LineTo(info.FinGrilleX, FPosRedim);
        // The pen straddles the line, so the zone takes in one thickness on either side of it.
        ZoneSurcouche(Rect(0, FPosRedim - epaisseur, info.FinGrilleX, FPosRedim + epaisseur));
    } else {
        const TRect bande = Rect(DebutEcran(true, FIndexRedim), 0, FPosRedim, height());
        // Dragging to the left of the column's start leaves no band: a start at 100 and a position
        // at 90 give width -10.
        if (bande.Width() > 0) {
            RemplirRectTransparent(c, OpaciteSurbrillance, bande, clNone, cadre);
            const int32_t h = FTailleCar.cy;
            TracerTriangle(c, FPosRedim - h, info.LimiteFixeY, h, 0, cadre, clWhite);
            TracerTriangle(c, FPosRedim + h / 2, info.LimiteFixeY, h, 1, cadre, clWhite);
            if (OnDessinRedim) OnDessinRedim(c, FIndexRedim, bande);
        }
        // the owner may draw beside the band
        ZoneSurcouche(Rect(0, 0, width(), height()));
    }
    c.Pen.Width = 1;
    // The flag is set directly, without MarquerSurcouche, so the feedback can be wiped later but
    // no hover timer is started during the drag.
    FSurvolAffiche = true;
}

// Every drawing on the overlay has to be reported here. The call requests the repaint that shows
// it, and the accumulated box is what RestaurerEcran repaints once the overlay is wiped.
void TVelloriaListe::ZoneSurcouche(const TRect& ARect)
{
    FZoneSurcouche = Union(FZoneSurcouche, ARect);
    update(VersQRect(ARect));
}

void TVelloriaListe::RemplirSurbrillance(const TRect& ARect)
{
    if (!FCanvasFenetre || ARect.IsEmpty()) return;
    // With selection turned off, a neutral grey replaces the selection colour.
    const TColor couleur = FOkTOptions.Contient(TOkTOption::SansSelection) ? HtmlColor(0x6B6E77)
                                                                          : FDessin->GetCouleurSelection();
    RemplirRectTransparent(*FCanvasFenetre, OpaciteSurbrillance, ARect, clNone, couleur);
    FRectsSurbrillance.push_back(ARect);
    ZoneSurcouche(ARect);
}

// Refreshes the edcDirect controls on top of the overlay, each with its hovered state worked out
// from APoint. Both the end of a mouse move and a restore use it, the latter with the last known
// mouse position.
void TVelloriaListe::RedessinerControlesDirects(TPoint APoint)
{
    const TRect client = Rect(0, 0, width(), height());
    for (TDrawControl* c : FControlesDessines) {
        if (!c->GetEnabled() || !c->GetActif() || !c->Etats().Contient(TEtatDrawControl::edcDirect)) continue;
        // A control refuses to draw while the grid paints or captures.
        if (!client.Contains(c->GetPosition()) || !PeutPeindreControle(c)) continue;
        c->MettreAJourEtat(c->ContientPoint(APoint), FTailleCar);
        ZoneSurcouche(c->GetRect());
    }
}

bool TVelloriaListe::ListeDeroulanteVisible() const
{
    return FListeDeroulante && FListeDeroulante->DroppedDown();
}

// Keeps FAvecControlesEnfants up to date; while it is true SurvolSouris does nothing at all.
// FCreationListeDeroulante must already be set when the drop-down list is added, or the list would
// count as an ordinary child and switch hovering off.
void TVelloriaListe::childEvent(QChildEvent* AEvent)
{
    QWidget::childEvent(AEvent);
    QObject* enfant = AEvent->child();
    if (AEvent->added()) {
        if (!enfant->isWidgetType()) return;
        // The drop-down list of the in-cell combo boxes leaves hover feedback on.
        if (FCreationListeDeroulante) FEnfantsListeDeroulante.insert(enfant);
        else FAvecControlesEnfants = true;
    } else if (AEvent->removed()) {
        // A child being destroyed is no longer a widget: the remaining ones decide.
        FEnfantsListeDeroulante.remove(enfant);
        // Recounted from scratch, since removing one child says nothing about the others. The
        // departing child is excluded explicitly in case it is still listed.
        FAvecControlesEnfants = false;
        for (QObject* o : children())
            if (o != enfant && o->isWidgetType() && !FEnfantsListeDeroulante.contains(o)) FAvecControlesEnfants = true;
    }
}

// ---------------------------------------------------------------- the typed search's frame

void TVelloriaListe::DessinerRechercheFrappe(TCanvas& ACanvas)
{
    // Three cases draw nothing: no typed text, mode 0, or a searched column that is not among the
    // displayed ones.
    if (FTexteFrappe.isEmpty() || FModeRechercheFrappe == 0) return;
    TAbstractInfoColonne* col = GetColonneRechercheFrappe();
    const int32_t c = col ? FColonnesAffichees.IndexOf(col) : -1;
    if (c < 0) return;
    TInfoDessinListe info;
    CalcDrawInfo(info);
    // Only the horizontal extent matters here, so the row asked for is simply the first data row
    // on screen.
    const TRect colonne = CellRect(c, std::max(FTopLeft.Y, FFixedRows), false);
    if (colonne.IsEmpty() || colonne.Right <= 0 || colonne.Left >= width()) return;

    // Font, pen and brush are all changed below. There must be no return between this save and the
    // matching RestoreDC.
    const int32_t sauve = ACanvas.SaveDC();
    // The cells' font, two sizes larger and bold. The height measured from it also sizes the
    // triangles and the margin of the zone reported at the end.
    ACanvas.Font = FDessin->GetCanvas().Font;
    ACanvas.Font.SetSize(ACanvas.Font.Size() + 2);
    ACanvas.Font.Style.Inclure(TFontStyle::fsBold);
    const int32_t hauteurTexte = std::max(1, ACanvas.TextHeight(QStringLiteral("0")));

    // The last row at least partly shown.
    const TListCoord basCoin = CalcCoordFromPoint(colonne.Left, std::max(0, std::min(height(), info.HauteurZone) - 1), info);
    // A point below the last row hits no cell and gives a negative row: the last row of the grid
    // is then the last visible one.
    const int32_t derniereVisible = basCoin.Y >= 0 ? basCoin.Y : FRowCount - 1;
    // When the search covers the whole list, the frame starts at 0 and takes in the title as well.
    const bool tout = FPremiereLigneRecherche <= 1 && FDerniereLigneRecherche == FRowCount - 1;
    TRect cadre = colonne;
    cadre.Top = tout ? 0 : CellRect(c, std::max(FPremiereLigneRecherche, FTopLeft.Y), false).Top;
    // A range running past the last visible row is cut at the bottom of the zone, since its real
    // last row has no place on screen.
    cadre.Bottom = FDerniereLigneRecherche > derniereVisible ? std::min(height(), info.HauteurZone)
                                                           : CellRect(c, FDerniereLigneRecherche, false).Bottom;
    const TColor selection = FDessin->GetCouleurSelection();
    ACanvas.Pen.Color = selection;
    ACanvas.Pen.Width = 2;
    ACanvas.Brush.Style = TBrushStyle::bsClear;
    ACanvas.Rectangle(cadre);
    ACanvas.Pen.Width = 1;
    // A thin outline in a contrasting colour, just outside the thick one, keeps the frame readable
    // on a background close to the selection colour.
    ACanvas.Pen.Color = CouleurContrastee(selection);
    ACanvas.Rectangle(cadre.Left - 2, cadre.Top - 2, cadre.Right + 1, cadre.Bottom + 1);
    const int32_t xTriangle = cadre.Left + (cadre.Width() - hauteurTexte) / 2;
    // The upper triangle marks a start that is not scrolled out of view. With the top row at 10, a
    // range starting at 12 has it and one starting at 5 does not; a range starting at row 1 or
    // before has it in any case.
    if (FPremiereLigneRecherche <= 1 || FPremiereLigneRecherche > FTopLeft.Y)
        TracerTriangle(ACanvas, xTriangle, std::max(0, cadre.Top - hauteurTexte / 2), hauteurTexte, 3, selection, selection);
    // The lower triangle marks a range that stops before the end of the list but reaches the
    // bottom of the view. With 40 as the last visible row and 100 rows, a range ending at 60 has
    // it and one ending at 99 does not.
    if (FDerniereLigneRecherche >= derniereVisible && FDerniereLigneRecherche != FRowCount - 1)
        TracerTriangle(ACanvas, xTriangle, cadre.Bottom, hauteurTexte, 2, selection, selection);
    FCadreRecherche = cadre;

    // The badge, at the row found (or in the middle of the rows shown).
    int32_t ligne = -1;
    // The row found is read from the selection: the first selected cell, or else the first
    // selected row, converted from its number starting at 1.
    if (FCellulesSelectionnees.Count() > 0) ligne = FCellulesSelectionnees[0].Y;
    else if (FLignesSelectionnees.Count() > 0) ligne = int32_t(FLignesSelectionnees[0]) + FFixedRows - 1;
    // A row outside the view would put the badge off screen. With rows 10 to 30 shown, it goes to
    // row 20.
    if (ligne < FTopLeft.Y || ligne > derniereVisible) ligne = (FTopLeft.Y + derniereVisible) / 2;
    const TRect rLigne = CellRect(c, ligne, false);
    const bool approche = FModeRechercheFrappe == 1 && MethodeApprochee(FEtatParseur.Methode);
    int32_t y = (rLigne.Top + rLigne.Bottom) / 2;
    // An approximate match falls between two rows, so the badge moves to the upper or lower edge
    // of the row according to the direction in FEtatParseur.Avant.
    if (approche) y = FEtatParseur.Avant != TriDecroissant() ? rLigne.Top : rLigne.Bottom;
    DessinerBadge(ACanvas, cadre, y, approche);
    ACanvas.RestoreDC(sauve);
    // The triangles stick out above and below the frame by up to one text height and the badge
    // lies beside it. Anything left out of this zone might not be repainted after a wipe.
    ZoneSurcouche(Union(Rect(cadre.Left - 2, cadre.Top - hauteurTexte, cadre.Right + 1, cadre.Bottom + hauteurTexte),
                        FRectBadge));
}

// Draws the tag holding the typed text, red for an approximate match and green otherwise, with its
// point at height AY. The rectangle is left in FRectBadge, which the caller needs for the overlay
// zone.
void TVelloriaListe::DessinerBadge(TCanvas& ACanvas, const TRect& ACadre, int32_t AY, bool AApproche)
{
    QString methode;
    // The method's name is added only when this option is on; otherwise the badge holds the typed
    // text alone.
    if (GOptionsLibrairies.EspionStructureVelloria)
        methode = FModeRechercheFrappe == 2 ? QStringLiteral("Code externe produit")
                                            : QString::fromLatin1(NomMethode(FEtatParseur.Methode));
    const TColor fond = AApproche ? CouleurRouge(false) : CouleurVerte(false);
    if (AApproche) {
        // The match lies between two rows: a bar across the frame says where.
        ACanvas.Pen.Color = CouleurContrastee(fond);
        ACanvas.Brush.Style = TBrushStyle::bsSolid;
        ACanvas.Brush.Color = fond;
        ACanvas.Rectangle(ACadre.Left, AY - 2, ACadre.Right, AY + 1);
    }
    const QString droite = methode.isEmpty() ? FTexteFrappe : FTexteFrappe + QLatin1Char(' ') + methode;
    const int32_t hauteur = ACanvas.TextHeight(QStringLiteral("0")) + 4;
    const int32_t pointe = hauteur / 2;
    // Four pixels of margin on each side of the text, plus the point. A height of 20 gives a point
    // of 10, so a text 60 wide makes a badge 78 wide.
    const int32_t largeur = ACanvas.TextWidth(droite) + 8 + pointe;
    // The badge goes to the left only if it overflows on the right and fits on the left. In a
    // width of 800, a frame from 600 to 760 and a badge of 90 give 850 and 510, so it goes left. A
    // frame filling the window keeps it on the right.
    const bool aGauche = ACadre.Right + largeur > width() && ACadre.Left - largeur >= 0;
    // The order is mirrored on the left so that the typed text stays next to the frame.
    const QString texte = aGauche && !methode.isEmpty() ? methode + QLatin1Char(' ') + FTexteFrappe : droite;
    const int32_t haut = AY - hauteur / 2;
    TRect r = aGauche ? Rect(ACadre.Left - largeur, haut, ACadre.Left, haut + hauteur)
                      : Rect(ACadre.Right, haut, ACadre.Right + largeur, haut + hauteur);
    // A tag: its point on the frame's side.
    TPointArr points;
    if (aGauche)
        points = {{r.Left, r.Top}, {r.Right - pointe, r.Top}, {r.Right, AY}, {r.Right - pointe, r.Bottom}, {r.Left, r.Bottom}};
    else
        points = {{r.Left, AY}, {r.Left + pointe, r.Top}, {r.Right, r.Top}, {r.Right, r.Bottom}, {r.Left + pointe, r.Bottom}};
    {
        // This object lives only for the block: it is released before the text is drawn through
        // the canvas itself.
        auto g = CreerGraphicsGDIPlus(ACanvas);
        ACanvas.Pen.Color = CouleurContrastee(fond);
        ACanvas.Pen.Width = 1;
        ACanvas.Brush.Style = TBrushStyle::bsSolid;
        ACanvas.Brush.Color = fond;
        // Both calls take the index of the last point, not the count. The outline repeats its
        // first point to close the shape.
        RemplirPolygoneGP(*g, ACanvas, points, int32_t(points.size()) - 1, 0, HatchStyleTotal);
        TPointArr contour = points;
        contour.push_back(points.front());
        TracerPolyligneGP(*g, ACanvas, contour, int32_t(contour.size()) - 1);
    }
    ACanvas.Brush.Style = TBrushStyle::bsClear;
    ACanvas.Font.Color = CouleurContrastee(fond);
    ACanvas.TextOut(aGauche ? r.Left + 4 : r.Left + pointe + 4, r.Top + 2, texte);
    FRectBadge = r;
}

// ---------------------------------------------------------------- hover decision

bool TVelloriaListe::SurvolTitre(int32_t X, int32_t Y, TListCoord ACell)
{
    TAbstractInfoColonne* col = ACell.X >= 0 ? ColonneAffichee(ACell.X) : nullptr;
    // The test on col comes last but matters most: when tri is true, col is known to be set and
    // its name can be read below.
    bool tri = FOwner->NombreTris() > 0 && !(AvecColonneCoche && ACell.X == 0) && col;
    // The owner is asked about moving the column onto itself, which amounts to asking whether it
    // may move at all.
    const bool deplacement = FOptions.Contient(TListOption::goColMoving) && ACell.X >= FFixedCols
                             && FOwner->DoSurAutoriserDeplacementColonne(ACell.X, ACell.X);
    int32_t niveau = 0;
    if (tri) {
        tri = FOwner->DoSurAutoriserTri(X, Y, col->Nom);
        // Only the first two sort levels are looked at; niveau stays 0 for a column that takes
        // part in neither.
        for (int32_t n = 1; n <= std::min(2, FOwner->NombreTris()); ++n)
            if (FOwner->NomColonneTri(n) == col->Nom) niveau = n;
        // A click there would do nothing.
        if (tri && !FInterfaceurListe && FOwner->NombreTris() == 1 && niveau == 1) tri = false;
    }
    if (!tri && !deplacement) {
        EffacerSurcouche();
        FCelluleSurvolee = {-1, -1};
        return false;
    }
    EffacerSurcouche();
    TInfoDessinListe info;
    CalcDrawInfo(info);
    const TRect cellule = CellRect(ACell.X, 0, true);
    // The highlight spans the whole fixed height, not just row 0, and stops short of the line that
    // closes it.
    const TRect r = Rect(cellule.Left, 0, cellule.Right, std::max(0, info.LimiteFixeY - info.LargeurLigneH));
    if (!tri && !deplacement) return false;
    RemplirSurbrillance(r);
    uint8_t etat = 0;
    if (tri && FCanvasFenetre) {
        int32_t y = 0;
        const int32_t s = TailleFlecheTri(r, y);
        // A column outside the sort previews orientation 2, the one used for direction 1. A sorted
        // column shows the orientation of its present direction, with the same mapping as
        // DessinerFlecheTri.
        const int32_t orientation = niveau == 0 || FOwner->SensTri(niveau) == 1 ? 2 : 3;
        TracerTriangle(*FCanvasFenetre, r.Left + (r.Width() - s) / 2, y, s, orientation, FDessin->GetCouleurCadre(),
                       clWhite);
        etat = SurvolApercuTri;
    }
    // A title that can be moved but not sorted leaves the state at 0. MarquerSurcouche is still
    // called, so its highlight gets wiped like the others.
    FEtatSurvol = etat;
    MarquerSurcouche();
    return true;
}

void TVelloriaListe::SurvolSouris(Qt::MouseButtons AButtons, Qt::KeyboardModifiers AShift, int32_t X, int32_t Y)
{
    // The targets are tried from the most specific to the least: in-cell control, HTML link, group
    // arrow or button, then title or cell. The first hit ends the move. Editing in place or having
    // child widgets turns the whole thing off.
    if (FEditionEnCours || FAvecControlesEnfants) return;
    FPositionSouris = {X, Y};
    const bool bouton = AButtons & (Qt::LeftButton | Qt::RightButton | Qt::MiddleButton);
    const bool redimOuDeplacement = FEtatListe >= 1 && FEtatListe <= 4;
    // With a button held nothing new lights up, and the feedback of a resize or a column move is
    // left in place.
    if (bouton) {
        if (!redimOuDeplacement) EffacerSurcouche();
        return;
    }
    // The list is in a resize or move state but the drag has not begun: no highlight may compete
    // with it.
    if (redimOuDeplacement && !FRedimCommence && !FDeplacementCommence) {
        EffacerSurcouche();
        return;
    }
    const TShiftState shift = [&] {
        TShiftState s;
        if (AShift.testFlag(Qt::ShiftModifier)) s.Inclure(TShiftStateElement::ssShift);
        if (AShift.testFlag(Qt::ControlModifier)) s.Inclure(TShiftStateElement::ssCtrl);
        if (AShift.testFlag(Qt::AltModifier)) s.Inclure(TShiftStateElement::ssAlt);
        return s;
    }();

    // In-cell controls.
    if (TDrawControl* c = ControleEnPoint(X, Y, TZonesControle{TypeDrawCtrlKind::dckInnerCells}, false)) {
        // The order counts: the old control is told first, then the wipe clears FControleSurvole,
        // and only then is the new one recorded. Resetting the hovered cell makes the return to
        // that cell count as a new entry.
        if (c != FControleSurvole) {
            if (FControleSurvole) FControleSurvole->SurSortieSouris();
            EffacerSurcouche();
            FControleSurvole = c;
            c->SurEntreeSouris();
            if (PeutPeindreControle(c)) c->MettreAJourEtat(true, FTailleCar);
            ZoneSurcouche(c->GetRect());
            MarquerSurcouche();
            FCelluleSurvolee = {-1, -1};
        }
        // Sent on each move, even within the same control, since its cursor can vary from one
        // point to another.
        c->MouseMove(shift, X, Y);
        DefinirCurseur(c->GetCurseurEnPoint(X, Y));
        return;
    }
    if (FControleSurvole) {
        FControleSurvole->SurSortieSouris();
        if (PeutPeindreControle(FControleSurvole)) FControleSurvole->MettreAJourEtat(false, FTailleCar);
        EffacerSurcouche();
        // Cleared explicitly, because EffacerSurcouche leaves it alone when nothing was shown. The
        // move then goes on to what lies under the mouse.
        FControleSurvole = nullptr;
    }

    // A link of an HTML cell: its zone lit while the mouse stays on it.
    if (THtmlContent* lien = LienHtmlSous(X, Y)) {
        // Assigned after the wipe, which would otherwise reset it. While the mouse stays on the
        // same link nothing is drawn again.
        if (lien != FNoeudHtmlSurvole) {
            EffacerSurcouche();
            FNoeudHtmlSurvole = lien;
            RemplirSurbrillance(lien->GetZoneRect());
            MarquerSurcouche();
            FCelluleSurvolee = {-1, -1};
            // Only Ctrl+click follows it: the hand says so only then.
            DefinirCurseur(AShift.testFlag(Qt::ControlModifier) ? crHandPoint : FOwner->NormalCursor());
        }
        return;
    }
    if (FNoeudHtmlSurvole) {
        EffacerSurcouche();
        FNoeudHtmlSurvole = nullptr;
        DefinirCurseur(FOwner->NormalCursor());
    }

    TInfoDessinListe info;
    CalcDrawInfo(info);
    const TListCoord cell = CalcCoordFromPoint(X, Y, info);

    // Group rows: the arrow and the buttons of a group above the deepest level.
    TypeInfoCumul cumul;
    // With FLevelMax at 3, groups of levels 1 and 2 come in here; a row of level 3 is handled
    // further down as a data row.
    if (cell.X >= 0 && cell.Y >= FFixedRows && GetInfoCumulLigne(cell.Y, cumul) && cumul.FLevel < cumul.FLevelMax) {
        const TRect cellule = CellRect(cell.X, cell.Y, true);
        TypeBoutonCumul bouton{};
        TRect r{};
        bool fleche = false;
        // The arrow reacts only if it can do something: the group can be expanded, and it has
        // children or its children are still to be computed.
        if (SurZoneFleche(cumul, X) && cumul.EstDeployable()
            && (AvecFils(cumul.NumeroArticle) || cumul.GestionFlecheSansFils == TypeGestionFlecheSansFils::gfssACalculer)) {
            r = Rect(DecalageNiveau(cumul, true), cellule.Top, GetIndentCumul(cumul), cellule.Bottom);
            fleche = true;
        } else if (const int32_t place = BoutonCumulSous(cumul, X, bouton); place >= 0) {
            const int32_t x = XBoutonCumul(cumul, place);
            r = Rect(x, cellule.Top, x + LargeurBoutonCumul(), cellule.Bottom);
        }
        if (!r.IsEmpty()) {
            // Compared with the last rectangle lit, so moving within the same arrow or button does
            // not redraw it.
            if (!(r == FRectSurvol)) {
                EffacerSurcouche();
                FRectSurvol = r;
                if (fleche) {
                    RemplirSurbrillance(r);
                    if (FCanvasFenetre) {
                        FCanvasFenetre->Brush.Style = TBrushStyle::bsClear;
                        FCanvasFenetre->Pen.Width = 1;
                        FCanvasFenetre->Pen.Color = FDessin->GetCouleurSelection();
                        FCanvasFenetre->Rectangle(r);
                    }
                } else if (FCanvasFenetre) {
                    DessinerGlypheBoutonCumul(*FCanvasFenetre, r, cumul, TListOkTDrawState{}, bouton, true);
                    ZoneSurcouche(r);
                }
                // Set after the wipe, which puts the normal cursor back.
                DefinirCurseur(CurseurMain);
                FEtatSurvol |= SurvolCumul;
                MarquerSurcouche();
            }
            return;
        }
    }
    // The mouse has just left an arrow or a button. The state is cleared first so that the restore
    // does not redraw the controls; the cell underneath is lit at the next move.
    if (FEtatSurvol & SurvolCumul) {
        ReinitialiserSurvol();
        DefinirCurseur(FOwner->NormalCursor());
        RestaurerEcran();
        return;
    }

    // Within the same cell there is nothing to redo, unless an overlay control is under the mouse
    // or one still in its hovered state has just been left. In those cases the move continues and
    // everything is drawn again.
    if (cell == FCelluleSurvolee) {
        bool agir = false;
        if (TDrawControl* c = ControleEnPoint(X, Y, TZonesControle{TypeDrawCtrlKind::dckInnerCellsOverlay}, false)) {
            c->MouseMove(shift, X, Y);
            DefinirCurseur(c->GetCurseurEnPoint(X, Y));
            agir = true;
        } else {
            for (TDrawControl* c : FControlesDessines)
                if (ZoneControle(c) == TypeDrawCtrlKind::dckInnerCellsOverlay && c->GetEnabled()
                    && c->Etats().Contient(TEtatDrawControl::edcSurvol)) {
                    DefinirCurseur(FOwner->NormalCursor());
                    agir = true;
                    break;
                }
        }
        if (!agir) return;
    } else {
        FCelluleSurvolee = cell;
    }

    // With Ctrl held, the locator frame takes the place of the usual highlight.
    if (AShift.testFlag(Qt::ControlModifier)) {
        if (!redimOuDeplacement) AfficherLocalisateur();
        return;
    }
    // The state is forgotten without a wipe, so the feedback of the drag in progress stays on
    // screen.
    if (redimOuDeplacement || FRedimCommence || FDeplacementCommence) {
        ReinitialiserSurvol();
        return;
    }
    if (cell.X < 0 || cell.Y < 0) {
        EffacerSurcouche();
        FEtatSurvol = 0;
        return;
    }
    // The creation row is the last of the fixed rows: with FFixedRows at 2 it is row 1, and row 0
    // remains a title.
    const bool creation = FOkTOptions.Contient(TOkTOption::AvecCreation) && cell.Y == FFixedRows - 1;
    if (cell.Y < FFixedRows && !creation) {
        SurvolTitre(X, Y, cell);
        return;
    }

    // Data rows and the creation row.
    TypeCellSelectKind genre = FOptions.Contient(TListOption::goCellSelect) ? TypeCellSelectKind::ctkCell
                                                                            : TypeCellSelectKind::ctkRow;
    // The options give only a default; the owner has the last word for this cell.
    genre = FOwner->DoOnSelectKind(cell, genre);
    const bool voulue = LigneSelectionnable(cell, false) || genre != TypeCellSelectKind::ctkNoSelection;
    uint8_t etat = 0;
    for (TDrawControl* c : FControlesDessines)
        if (ZoneControle(c) == TypeDrawCtrlKind::dckInnerCellsOverlay && c->GetActif() && c->ContientPoint({X, Y}))
            etat |= SurvolControles;
    if (voulue) etat |= SurvolSurbrillance;
    const bool modification = creation && FOkTOptions.Contient(TOkTOption::AvecModification);
    if (etat == 0 && !modification) {
        EffacerSurcouche();
        FEtatSurvol = 0;
        return;
    }
    EffacerSurcouche();
    if (etat & SurvolSurbrillance) {
        const int32_t finX = std::min(FinColonnes(info), info.LargeurZone);
        const int32_t finY = std::min(info.FinGrilleY, info.HauteurZone);
        // Enlarged by the thickness of the grid lines so that they are tinted too, then cut to the
        // columns and rows that exist and are visible.
        TRect cellule = CellRect(cell.X, cell.Y, true);
        cellule.Inflate(info.LargeurLigneV, info.LargeurLigneH);
        cellule = Rect(std::max(0, cellule.Left), std::max(0, cellule.Top), std::min(finX, cellule.Right),
                       std::min(finY, cellule.Bottom));
        const TRect rLigne = CellRect(cell.X, cell.Y, true);
        TRect r;
        if (creation || genre == TypeCellSelectKind::ctkRow) r = Rect(0, rLigne.Top, finX, rLigne.Bottom);
        else if (genre == TypeCellSelectKind::ctkCol) r = Rect(rLigne.Left, 0, rLigne.Right, finY);
        else r = cellule;
        bool feuille = false, enTete = false;
        TypeInfoCumul groupe;
        if (!creation && GetInfoCumulLigne(cell.Y, groupe)) {
            // A group row is treated as a leaf at the deepest level or when it is marked
            // selectable. Its highlight may then start at its indent: a row lit from 0 with an
            // indent of 40 is lit from 40.
            feuille = groupe.FLevel >= groupe.FLevelMax || groupe.OptionsCumul.Contient(TypeOptionCumul::ocSelectionnable);
            if (feuille && (groupe.DessinCumul == TypeDessinCumul::dcCellule
                            || groupe.DessinCumul == TypeDessinCumul::dcCustom))
                r.Left = std::max(r.Left, GetIndentCumul(groupe));
            else if (!feuille) enTete = true;
        }
        // The header of a group that cannot be selected is not lit, although its cell passed the
        // earlier tests.
        if (enTete) {
            etat &= uint8_t(~SurvolSurbrillance);
        } else {
            RemplirSurbrillance(r);
            // When a single cell is lit, the left end of its row is lit as well, so the row can be
            // found at a glance. A highlight already starting at 0 needs no such addition.
            if (r.Left != 0 && genre != TypeCellSelectKind::ctkCol && !feuille) {
                TRect z = RectZoneGaucheLigne(cell.Y);
                z.Top = r.Top;
                z.Bottom = r.Bottom;
                RemplirSurbrillance(z);
            }
        }
    }
    if (modification && FCanvasFenetre) {
        const TRect rLigne = CellRect(cell.X, cell.Y, true);
        const TRect r = Rect(0, rLigne.Top, std::min(FinColonnes(info), info.LargeurZone), rLigne.Bottom);
        FCanvasFenetre->Brush.Style = TBrushStyle::bsClear;
        FCanvasFenetre->Pen.Width = 1;
        FCanvasFenetre->Pen.Color = FCouleurLigneCreation;
        FCanvasFenetre->Rectangle(r);
        ZoneSurcouche(r);
        // The bit stands for the frame too. With etat left at 0, MarquerSurcouche would not be
        // called and the frame would remain after the mouse had gone.
        etat |= SurvolSurbrillance;
    }
    // Comes after the highlight so that the controls are drawn over it rather than tinted by it.
    if (etat & SurvolControles) RedessinerControlesDirects({X, Y});
    FEtatSurvol = etat;
    if (etat != 0) MarquerSurcouche();
}

void TVelloriaListe::AfficherLocalisateur()
{
    // Nothing without a hovered cell, nor on a title row.
    if (FCelluleSurvolee.X < 0 || FCelluleSurvolee.Y < FFixedRows || !FCanvasFenetre) return;
    EffacerSurcouche();
    const TRect r = CellRect(FCelluleSurvolee.X, FCelluleSurvolee.Y, true);
    FCanvasFenetre->Brush.Style = TBrushStyle::bsClear;
    FCanvasFenetre->Pen.Width = 2;
    FCanvasFenetre->Pen.Color = FDessin->GetCouleurSelection();
    FCanvasFenetre->Rectangle(r);
    FCanvasFenetre->Pen.Width = 1;
    ZoneSurcouche(Rect(r.Left - 1, r.Top - 1, r.Right + 1, r.Bottom + 1));
    // Replaces the other bits instead of joining them: the wipe has removed what they stood for.
    // KeyUp looks for this bit to take the frame away.
    FEtatSurvol = SurvolLocalisateur;
    MarquerSurcouche();
}

// Shows the locator without waiting for a mouse move, from the cursor's actual position. True
// means that the mouse was over a cell, not that a frame was drawn: a title row gives true and no
// frame.
bool TVelloriaListe::AfficherLocalisateurSouris()
{
    if (FEtatSurvol & SurvolLocalisateur) return false;
    const QPoint p = mapFromGlobal(QCursor::pos());
    const TListCoord cell = MouseCoord(p.x(), p.y());
    if (cell.X < 0 || cell.Y < 0 || !rect().contains(p)) return false;
    FCelluleSurvolee = cell;
    AfficherLocalisateur();
    return true;
}

void TVelloriaListe::KeyUp(uint16_t& AKey, Qt::KeyboardModifiers AShift)
{
    FOwner->TraiterRaccourcis(AKey, AShift);
    if (FEtatSurvol & SurvolLocalisateur) {
        // The release of any key ends the locator, not just that of Ctrl. Its bit is removed
        // before the restore reads the state.
        FEtatSurvol &= uint8_t(~SurvolLocalisateur);
        RestaurerEcran();
    }
    // A Shift-extension ends with its key; the statistics follow once it is over.
    if (FOwner->ModeTableur() && FEtatListe != 5) EnvoyerSelectionStats();
    FEtatListe = 0;
    (void)AKey;
}

// ---------------------------------------------------------------- small drawings

TRect TVelloriaListe::RectZoneGaucheLigne(int32_t ARow)
{
    // The zone ends with the last fixed column or, without fixed columns, with the first scrolled
    // one. It follows a merged cell if there is one, and starts at 0 to cover whatever lies before
    // it.
    const int32_t col = FFixedCols > 0 ? FFixedCols - 1 : FTopLeft.X;
    TRect r = CellRect(col, ARow, true);
    TypeFusionCellule fusion;
    if (GetFusionCellule({col, ARow}, fusion, true)) r = fusion.Rect;
    r.Left = 0;
    return r;
}

int32_t TVelloriaListe::TailleFlecheTri(const TRect& ARect, int32_t& AY) const
{
    // Three quarters of the character height, made odd so that the tip falls on a single pixel. A
    // character height of 16 gives 12 before that adjustment.
    const int32_t s = RendreImpair(int32_t(std::lround(FTailleCar.cy * 3.0 / 4.0)), true);
    // With a bottom of 40 and a size of 13, the integer division gives 9 and the arrow starts at
    // 32. The preview and the permanent arrow share this, so they overlap exactly at the first
    // level.
    AY = ARect.Bottom - s * 3 / 4 + 1;
    return s;
}

void TVelloriaListe::DessinerFlecheTri(int32_t ANiveau, const TRect& ARect)
{
    // Drawn with the cells' canvas, unlike the preview of SurvolTitre, which goes on the overlay.
    TCanvas& c = FDessin->GetCanvas();
    TSensTri sens{1, 1};
    if (FInterfaceurListe) sens = FInterfaceurListe->GetSensTri();
    // The level is clamped to 1 or 2, so another value cannot read outside the two directions.
    const int32_t orientation = sens[size_t(std::clamp(ANiveau, 1, 2) - 1)] == 1 ? 2 : 3;
    int32_t y = 0;
    const int32_t s = TailleFlecheTri(ARect, y);
    const TColor cadre = FDessin->GetCouleurCadre();
    // The second level is two pixels smaller with its colours swapped. The +2 keeps it centred: in
    // a width of 100 with a size of 13, the first covers 43 to 56 and the second 44 to 55.
    if (ANiveau == 2)
        TracerTriangle(c, ARect.Left + (ARect.Width() - s + 2) / 2, y, s - 2, orientation, cadre, clWhite);
    else
        TracerTriangle(c, ARect.Left + (ARect.Width() - s) / 2, y, s, orientation, clWhite, cadre);
}

void TVelloriaListe::TracerLigneSeparation(TCanvas& ACanvas, int32_t AX1, int32_t AX2, int32_t AY)
{
    ACanvas.Brush.Style = TBrushStyle::bsSolid;
    ACanvas.Brush.Color = HtmlColor(0xC5C5C5);
    // A filled rectangle rather than a pen line, so the thickness follows the DPI and AY is its
    // exact top.
    ACanvas.FillRect(Rect(AX1, AY, AX2, AY + ScaleSelonDPI(1)));
}

void TVelloriaListe::DessinerMarquesSelection()
{
    if (FOkTOptions.Contient(TOkTOption::SansSelection) || FOwner->ModeTableur()) return;
    if (FCellulesSelectionnees.Count() == 0) return;
    // Several cells can share a row, and a translucent fill laid twice would come out darker.
    // Cells on rows 5, 5 and 2 are therefore reduced to rows 2 and 5.
    std::vector<int32_t> lignes;
    lignes.reserve(size_t(FCellulesSelectionnees.Count()));
    for (const TListCoord& c : FCellulesSelectionnees.Items()) lignes.push_back(c.Y);
    std::sort(lignes.begin(), lignes.end());
    lignes.erase(std::unique(lignes.begin(), lignes.end()), lignes.end());
    TCanvas& canvas = FDessin->GetCanvas();
    const TColor selection = FDessin->GetCouleurSelection();
    for (const int32_t ligne : lignes) {
        const TRect z = RectZoneGaucheLigne(ligne);
        if (z.IsEmpty()) break;
        RemplirRectTransparent(canvas, OpaciteSurbrillance, z, clNone, selection);
        canvas.Pen.Color = selection;
        canvas.Pen.Width = 2;
        canvas.MoveTo(z.Right - 1, z.Top);
        canvas.LineTo(z.Right - 1, z.Bottom);
    }
    canvas.Pen.Width = 1;
}

void TVelloriaListe::DessinerCadreFocus()
{
    if (!FEditionEnCours || FCelluleEditee.X < 0 || FCelluleEditee.Y < 0) return;
    const int32_t n = ScaleSelonDPI(2);
    TRect r = FRectEdition;
    // The frame grows outwards from the editor, leaving the editor's own area uncovered. A
    // thickness of 2 draws one rectangle two pixels out, then one a single pixel out.
    r.Inflate(n, n);
    // On the first data row or the creation row the frame would cover the titles' line.
    if (FEtatSaisie == 4 || FCelluleEditee.Y <= FFixedRows) r.Top = CellRect(FCelluleEditee.X, FCelluleEditee.Y, true).Top;
    r.Left = std::max(0, r.Left);
    r.Right = std::min(width(), r.Right);
    // An editor placed on its cell leaves that cell unpainted: its background is laid here.
    if (FEditionRectEnCours) FDessin->FillStdCell(r, {});
    TCanvas& c = FDessin->GetCanvas();
    c.Brush.Style = TBrushStyle::bsClear;
    c.Pen.Width = 1;
    c.Pen.Color = FDessin->GetCouleurCadre();
    for (int32_t i = 0; i < n; ++i) {
        c.Rectangle(r);
        r.Inflate(-1, -1);
    }
}

// ---------------------------------------------------------------- transient message

void TVelloriaListe::AfficherMessageTransitoire(const QString& AMessage)
{
    FOwner->AfficherToastListe(AMessage);
    DemarrerMinuterie(MinuterieMessage, DelaiMinuterie(MinuterieMessage));
}

void TVelloriaListe::FermerMessageTransitoire()
{
    // The message is already gone, so only the timer is stopped: the focus is not taken from
    // wherever it is now.
    if (!FOwner->ToastListeVisible()) {
        ArreterMinuterie(MinuterieMessage);
        return;
    }
    FOwner->FermerToastListe();
    // The message is closed even during destruction, but the grid must not be repainted or given
    // the focus at that point.
    if (FEnDestruction) return;
    ArreterMinuterie(MinuterieMessage);
    RestaurerEcran();
    SetFocusSiPossible(this);
}

void TVelloriaListe::ExpirationSurvol()
{
    // The overlay goes once the mouse has left the grid.
    if (rect().contains(mapFromGlobal(QCursor::pos())) && underMouse()) return;
    ArreterMinuterie(MinuterieSurvol);
    // Comes before the restore, which would otherwise draw the direct controls again from the old
    // state.
    ReinitialiserSurvol();
    RestaurerEcran();
}
