/*
 * Draws and drives two controls that divide one rectangle: a bar of coloured zones selected by
 * click or drag, and a row of buttons that can be checked. In both, drawing computes the child
 * rectangles, and the mouse, cursor and hint methods search those stored rectangles, so they
 * answer for the last layout drawn. In the bar, a press changes one zone and may save a copy of
 * them all, a range drag rebuilds from that copy, and the release reports the pressed zone. For
 * the buttons the whole change happens at the press, and the change handler can refuse it.
 */
#include "CommunProduits/Affichage/listsupport/DrawZoneRects.h"

#include "CommunProduits/Affichage/drawing/DPI.h"
#include "CommunProduits/Affichage/drawing/Draw6Etats.h"
#include "CommunProduits/Affichage/drawing/DessinGlyphe.h"
#include "CommunProduits/Affichage/drawing/DessinTexte.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/UtilitairesCouleur.h"
#include "CommunProduits/Affichage/listsupport/VWDrawControls.h"
#include "core/Format.h"

#include <algorithm>
#include <cmath>

namespace {

bool ZoneSelectionnable(const TDrawZoneRects::TZoneRect& AZone)
{
    return !AZone.FStates.Contient(TZoneState::zsDisabled) && !AZone.FStates.Contient(TZoneState::zsInvisible);
}

}   // namespace

// ---- TDrawZoneRects ----------------------------------------------------------------------------

void TDrawZoneRects::Initialiser()
{
    FZones.clear();
    FZonesSauvees.clear();
    FCentre = true;
    FLargeurAuto = true;
    FIndexSurvol = -1;
    FIndexPresse = -1;
    SetCouleurs(TCtrlColors::CreateMulti(clNone, CouleurFond(), HtmlColor(0x4B4B4B)));
}

void TDrawZoneRects::LibererImages()
{
    FZones.clear();
    FZonesSauvees.clear();
    FControleFin.reset();
}

void TDrawZoneRects::SetCouleursMode2(TColor APaire, TColor AImpaire, TColor AInactive)
{
    FCouleurPaire = APaire;
    FCouleurImpaire = AImpaire;
    FCouleurInactive = AInactive;
}

// Takes ownership: reset releases the control held before, and a null pointer leaves the bar
// without an end control.
void TDrawZoneRects::SetControleFin(TDrawControl* AControle)
{
    FControleFin.reset(AControle);
}

// The g format counts significant digits, so the length of the whole part is added to the decimals
// wanted: 12.345 with 1 decimal gives 2 + 1 = 3 digits, hence 12.3. Whole numbers, infinities and
// NaN come back without decimals.
QString TDrawZoneRects::FormatNombre(double AValeur, int32_t ADecimales)
{
    const double entier = std::trunc(AValeur);
    const QString texteEntier = QString::number(entier, 'f', 0);
    if (AValeur == entier || !std::isfinite(AValeur)) return texteEntier;
    return Format(QStringLiteral("%.*g"), {int32_t(ADecimales + texteEntier.size()), AValeur});
}

void TDrawZoneRects::RecalculerTextes()
{
    // Percentages win over numbers as soon as there is a total. FTotal adds magnitudes while
    // FValue keeps its sign: values -1 and 3 give a total of 4 and the texts -25% and 75%.
    if (FTotal > 0 || FAvecNumeros) {
        for (TZoneRect& z : FZones) {
            if (FTotal > 0) z.FNumCaption = FormatNombre(z.FValue * 100 / FTotal, 1) + QStringLiteral("%");
            else z.FNumCaption = QString::number(z.FNumeroAffiche);
        }
    }
    FRecalculerTextes = false;
}

void TDrawZoneRects::SelectionnerSeule(int32_t AIndex)
{
    for (int32_t i = 0; i < FZones.size(); ++i) {
        if (i == AIndex) FZones[i].FStates.Inclure(TZoneState::zsSelected);
        else FZones[i].FStates.Exclure(TZoneState::zsSelected);
    }
}

int32_t TDrawZoneRects::ZoneEnPoint(int32_t AX, int32_t AY) const
{
    // The first match decides. Neighbours in mode 0 overlap by one column, which goes to the left
    // zone, and a zone that cannot be selected ends the search with -1.
    for (int32_t i = 0; i < FZones.size(); ++i) {
        if (FZones[i].FRect.Contains({AX, AY})) return ZoneSelectionnable(FZones[i]) ? i : -1;
    }
    return -1;
}

// Draws a highlight frame with a white one just inside it. The clear brush keeps Rectangle from
// filling over the zones. Call it after a redraw, which would otherwise cover the frame.
void TDrawZoneRects::CadreSelection(const TRect& ARect)
{
    TCanvas* c = GetCanvas();
    if (!c) return;
    c->Pen.Width = 1;
    c->Pen.Style = TPenStyle::psSolid;
    c->Brush.Style = TBrushStyle::bsClear;
    c->Pen.Color = clHighlight;
    c->Rectangle(ARect);
    c->Pen.Color = clWhite;
    c->Rectangle(Retreci(ARect, 1, 1));
    c->Brush.Style = TBrushStyle::bsSolid;
}

TRect TDrawZoneRects::UnionZones(int32_t APremier, int32_t ADernier) const
{
    const TRect& a = FZones[APremier].FRect;
    const TRect& b = FZones[ADernier].FRect;
    return Rect(std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
                std::max(a.Bottom, b.Bottom));
}

void TDrawZoneRects::Dessiner()
{
    TCanvas* c = GetCanvas();
    if (!c) return;
    const int32_t n = int32_t(FZones.size());
    FTotal = 0;
    // Magnitudes are added, so negative values take room in the bar too. The total comes before
    // the texts because the percentages divide by it; GetHintComplet reads it later as well.
    for (const TZoneRect& z : FZones) FTotal += std::fabs(z.FValue);
    if (FRecalculerTextes) RecalculerTextes();
    PreparerPolice();
    if (FMode == 1) FLargeurZone = FTexteLargeur.isEmpty() ? FTailleZero.cx : c->TextWidth(FTexteLargeur);
    TRect r = GetRect();
    r.Top += 1;
    r.Bottom -= 1;
    c->Brush.Style = TBrushStyle::bsSolid;
    c->Brush.Color = FCouleurs.FClientColor;
    int32_t x = r.Left;
    if (r.Width() <= 0) return;
    // Equal widths share the bar among the zones: without zones there is nothing to lay out.
    if (FMode == 2 && n == 0) return;

    if (FMode == 1 || FMode == 2) {
        int32_t w = FLargeurZone;
        if (FMode == 2) {
            if (FControleFin) {
                FControleFin->SetLargeur(r.Height());
                FControleFin->SetHauteur(r.Height());
                // The end control is a square of the bar's height and the zones share the rest:
                // 300 wide, 20 high and 7 zones give 280 / 7 = 40 each, with the square starting
                // 281 pixels from the left.
                w = std::max(2, (r.Width() - r.Height()) / n);
                FControleFin->SetEnabled(true);
                FControleFin->DessinerA({n * w + r.Left + 1, r.Top});
                FControleFin->MettreAJourEtat(false, FTailleZero);
            } else {
                w = std::max(2, r.Width() / n);
            }
        }
        for (TZoneRect& z : FZones) {
            z.FRect = Rect(x, r.Top, x + w, r.Bottom);
            x = z.FRect.Right + (FMode == 1 ? 1 : 0);
        }
    } else if (FTotal > 0) {
        for (int32_t i = 0; i < n; ++i) {
            TZoneRect& z = FZones[i];
            // Widths follow the share of the total, with at least 2 pixels so that a tiny value
            // still shows: in a bar of 200, values 1 and 3 get 50 and 150.
            const int32_t w = std::max(2, int32_t(std::trunc(r.Width() * std::fabs(z.FValue) / FTotal)));
            z.FRect = Rect(x, r.Top, x + w, r.Bottom);
            // x is taken before the widening, so the next zone starts on the last column of this
            // one: 0 to 51, then 50 to 200.
            x = z.FRect.Right;
            // Neighbours share their border line.
            if (i < n - 1) z.FRect.Right += 1;
        }
    }

    if (n > 0) r.Right = FZones.last().FRect.Right;
    c->FillRect(r);
    c->Pen.Color = FCouleurs.FBorderColor;
    c->Pen.Width = 1;
    c->Pen.Style = TPenStyle::psSolid;
    c->Font.Style = {};
    const int32_t droite = GetRect().Right;
    for (int32_t i = 0; i < n; ++i) {
        const TZoneRect& z = FZones[i];
        // Minimum and fixed widths can push zones past the control's edge. Zones run from left to
        // right, so the first one that sticks out ends the drawing.
        if (droite < z.FRect.Right) break;
        if (z.FStates.Contient(TZoneState::zsInvisible)) continue;
        const bool selectionnee = z.FStates.Contient(TZoneState::zsSelected);
        TColor fond = z.FColor;
        if (FMode == 2) {
            if (z.FStates.Contient(TZoneState::zsDisabled) || z.FStates.Contient(TZoneState::zsFerie)) {
                fond = FCouleurInactive;
            } else if (FCouleurPaire == FCouleurImpaire) {
                // Equal even and odd colours mean no alternation: an unselected zone gets a fixed
                // colour, a selected one its own, or the shared one when its own is 0.
                fond = !selectionnee ? HtmlColor(0x6B6E77) : (z.FColor != 0 ? z.FColor : FCouleurPaire);
            } else {
                fond = i % 2 != 0 ? FCouleurImpaire : FCouleurPaire;
                if (!selectionnee) fond = CouleurAjustee(true, fond, 41, 83);
            }
        }
        c->Pen.Color = FCouleurs.FBorderColor;
        c->Brush.Style = TBrushStyle::bsSolid;
        c->Brush.Color = fond;
        c->Rectangle(z.FRect);

        // A zone no wider than one "0" gets no text. In a wider one the caption comes first, then
        // the glyph, then the computed text.
        if (z.FRect.Width() <= FTailleZero.cx) continue;
        // the contrasting colour's rule picks white on some mid greens and reds where it does not read
        c->Font.Color = CouleurLisibleSur(fond, CouleurContrastee(fond));
        c->Brush.Style = TBrushStyle::bsClear;
        if (!z.FCaption.isEmpty()) {
            TracerTexteDansRect(*c, z.FRect, z.FCaption, TAlignment::taCenter, {TypeOptionTexte::otUneLigne}, clNone);
        } else if (z.FOrnaFont.Initialized()) {
            TracerInfoCharCouleurs(*c, Retreci(z.FRect, 1, 1), z.FOrnaFont, TAlignment::taCenter,
                                   TVerticalAlignment::taVerticalCenter, clNone);
        } else if (FAvecNumeros && !z.FNumCaption.isEmpty()) {
            if (FMode == 0) {
                if (z.FRect.Width() >= 4 * FTailleZero.cx)
                    TracerTexteDansRect(*c, z.FRect, z.FNumCaption, TAlignment::taCenter,
                                        {TypeOptionTexte::otUneLigne}, clNone);
            } else if (FMode == 2) {
                QString texte = z.FNumCaption;
                if (z.FStates.Contient(TZoneState::zsFerie)) {
                    texte = QStringLiteral("F");
                    c->Font.Style = {TFontStyle::fsBold};
                    // maroon, made lighter on the dark mode's inactive grey
                    c->Font.Color = CouleurRapprocheeLisible(fond, clMaroon);
                } else if (z.FRect.Width() < 2 * FTailleZero.cx) {
                    // Below two digit widths only the last character is kept: with digits 7 wide,
                    // a zone of 12 shows 17 as 7.
                    texte = texte.right(1);
                }
                TracerTexteDansRect(*c, z.FRect, texte, TAlignment::taCenter, {TypeOptionTexte::otUneLigne}, clNone);
                c->Font.Style = {};
            }
        }
        c->Brush.Style = TBrushStyle::bsSolid;
    }
}

int32_t TDrawZoneRects::GetHauteur()
{
    PreparerPolice();
    return 2 * ScaleSelonPolice(Echelle(2)) + FTailleZero.cy;
}

int32_t TDrawZoneRects::GetLargeurContenu()
{
    // A width already set wins. Otherwise modes 0 and 2 reserve room for at least three zones:
    // with a text height of 16, two zones in mode 0 ask for 3 * 16 * 5 = 240. Mode 1 relies on
    // FLargeurZone, which Dessiner updates.
    if (FLargeur != 0) return FLargeur;
    const int32_t n = int32_t(FZones.size());
    switch (FMode) {
    case 0: return std::max(3, n) * FTailleZero.cy * 5;
    case 1: return FLargeurZone * n;
    default: return std::max(3, n) * FTailleZero.cy * 2;
    }
}

void TDrawZoneRects::MouseDown(TShiftState AShift, int32_t AX, int32_t AY)
{
    inherited::MouseDown(AShift, AX, AY);
    FIndexPresse = -1;
    if (FActif && FModeSelection != 0) {
        FIndexPresse = ZoneEnPoint(AX, AY);
        if (FIndexPresse >= 0) {
            const int32_t i = FIndexPresse;
            switch (FModeSelection) {
            case 1: SelectionnerSeule(i); break;
            case 2:
                SelectionnerSeule(i);
                // The copy is taken after the pressed zone changed, so a drag reads from it which
                // state to spread over the range.
                FZonesSauvees = FZones;
                break;
            default:
                if (FZones[i].FStates.Contient(TZoneState::zsSelected)) FZones[i].FStates.Exclure(TZoneState::zsSelected);
                else FZones[i].FStates.Inclure(TZoneState::zsSelected);
                FZonesSauvees = FZones;
                break;
            }
            if (FOnSelection) FOnSelection(this, i, i, true);
            MettreAJourEtat(false, FTailleZero);
        }
    }
    if (FControleFin && FControleFin->ContientPoint({AX, AY})) FControleFin->MouseDown(AShift, AX, AY);
}

void TDrawZoneRects::MouseMove(TShiftState AShift, int32_t AX, int32_t AY)
{
    inherited::MouseMove(AShift, AX, AY);
    if (!FActif || FModeSelection == 0) return;
    const int32_t i = ZoneEnPoint(AX, AY);
    // The end control lies beside the zones, where i is -1, so its hover is followed before the
    // early return. Comparing with its present state limits the redraws to entering and leaving.
    if (FControleFin) {
        const bool dedans = FControleFin->ContientPoint({AX, AY});
        const bool survole = FControleFin->Etats().Contient(TEtatDrawControl::edcSurvol);
        if (dedans && !survole) FControleFin->MettreAJourEtat(true, FTailleZero);
        else if (!dedans && survole) FControleFin->MettreAJourEtat(false, FTailleZero);
    }
    if (i < 0 || i == FIndexSurvol) return;
    TCanvas* c = GetCanvas();
    if (FIndexPresse >= 0 && FIndexPresse != i && AShift.Contient(TShiftStateElement::ssLeft)) {
        FIndexSurvol = i;
        const int32_t lo = std::min(i, FIndexPresse);
        const int32_t hi = std::max(i, FIndexPresse);
        if (FModeSelection == 1) {
            SelectionnerSeule(i);
            if (FOnSelection) FOnSelection(this, i, i, true);
        } else {
            // Each step starts again from the copy made at the press. Press 2, drag to 5, then to
            // 4: zones 2 to 4 take the state of zone 2, and zone 5 gets its earlier state back.
            FZones = FZonesSauvees;
            const bool s = FZones[FIndexPresse].FStates.Contient(TZoneState::zsSelected);
            // Disabled and invisible zones inside the range keep their state.
            for (int32_t k = lo; k <= hi; ++k) {
                if (!ZoneSelectionnable(FZones[k])) continue;
                if (s) FZones[k].FStates.Inclure(TZoneState::zsSelected);
                else FZones[k].FStates.Exclure(TZoneState::zsSelected);
            }
            if (FOnSelection) FOnSelection(this, lo, hi, s);
        }
        MettreAJourEtat(true, FTailleZero);
        CadreSelection(FModeSelection == 1 ? FZones[i].FRect : UnionZones(lo, hi));
    } else if (c) {
        // The old frame is drawn over in the border colour.
        c->Brush.Style = TBrushStyle::bsSolid;
        if (FIndexSurvol >= 0 && FIndexSurvol < FZones.size()) {
            c->Brush.Color = FCouleurs.FBorderColor;
            c->FrameRect(FZones[FIndexSurvol].FRect);
        }
        FIndexSurvol = i;
        c->Brush.Color = CouleurContrastee(FCouleurs.FBorderColor);
        c->FrameRect(FZones[i].FRect);
    }
}

bool TDrawZoneRects::MouseUp(TShiftState AShift, int32_t AX, int32_t AY)
{
    inherited::MouseUp(AShift, AX, AY);
    const int32_t presse = FIndexPresse;
    // The zone reported is the one pressed, even if the button came up over another. The redraw
    // also takes away the selection frame.
    if (presse >= 0) {
        MettreAJourEtat(false, FTailleZero);
        if (FOnZoneClick) FOnZoneClick(this, presse);
    }
    if (FControleFin && FControleFin->ContientPoint({AX, AY})) FControleFin->MouseUp(AShift, AX, AY);
    FIndexPresse = -1;
    FIndexSurvol = -1;
    return presse >= 0;
}

void TDrawZoneRects::SurEntreeSouris()
{
    FIndexPresse = -1;
    FIndexSurvol = -1;
}

void TDrawZoneRects::SurSortieSouris()
{
    // Without a pressed zone a drag does not go on after the pointer has left, and MouseMove is
    // back to hover frames.
    FIndexPresse = -1;
    FIndexSurvol = -1;
}

void TDrawZoneRects::Click(int32_t AX, int32_t AY)
{
    // Zones are handled by the press and the release, so a click concerns the end control only.
    // The point where the button went down decides, not where it came up.
    if (FControleFin && FControleFin->ContientPoint(FPointPresse)) FControleFin->Click(AX, AY);
}

TCursor TDrawZoneRects::GetCurseurEnPoint(int32_t AX, int32_t AY)
{
    if (FModeSelection != 0 && ZoneEnPoint(AX, AY) >= 0) return crHandPoint;
    return crDefault;
}

bool TDrawZoneRects::ContientPointXY(int32_t& AX, int32_t& AY)
{
    // A control out of the current paint is found by no hit, nor is a bar without zones.
    if (!GetEnabled() || FZones.isEmpty()) return false;
    const TRect& premier = FZones.first().FRect;
    const TRect& dernier = FZones.last().FRect;
    // The point is pulled into the bar, so a drag that leaves it acts on the nearest zone: with
    // zones from 10 to 110, x = 150 becomes 109. Past the check above, the answer is true wherever
    // the point was.
    AX = std::max(premier.Left + 1, std::min(AX, dernier.Right - 1));
    AY = std::max(premier.Top + 1, std::min(AY, premier.Bottom - 1));
    return true;
}

QString TDrawZoneRects::GetHintComplet(int32_t AX, int32_t AY)
{
    const int32_t i = ZoneEnPoint(AX, AY);
    if (i < 0) {
        if (FControleFin && FControleFin->ContientPoint({AX, AY})) return FControleFin->GetHintComplet(AX, AY);
        return {};
    }
    const TZoneRect& z = FZones[i];
    QString r = z.FHint;
    if (FTotal > 0) {
        if (!r.isEmpty()) r += QStringLiteral("\r\n");
        // A value of 1 in a total of 3 adds " 33.333 (1/3)": share, value and total, on a new line
        // when the zone has its own hint.
        r += Format(QStringLiteral(" %s (%s/%s)"), {FormatNombre(z.FValue * 100 / FTotal, 3), FormatNombre(z.FValue, 3),
                                                     FormatNombre(FTotal, 3)});
    }
    return r;
}

// ---- TDrawGroupButtons -------------------------------------------------------------------------

TColor TDrawGroupButtons::CouleurBouton(int32_t AIndex) const
{
    if (AIndex < 0 || AIndex >= FBoutons.size()) return clNone;
    switch (FBoutons[AIndex].FActiveClr) {
    case TGroupButtonColor::clrRed: return HtmlColor(0xEF494F);
    case TGroupButtonColor::clrLightRed: return HtmlColor(0xFAABBB);
    case TGroupButtonColor::clrOrange: return HtmlColor(0xE6A446);
    case TGroupButtonColor::clrLightOrange: return HtmlColor(0xF2D0A2);
    case TGroupButtonColor::clrGreen: return HtmlColor(0x208C47);
    case TGroupButtonColor::clrLightGreen: return HtmlColor(0xC3DDCC);
    case TGroupButtonColor::clrBlue: return HtmlColor(0x6699FF);
    case TGroupButtonColor::clrLightBlue: return HtmlColor(0xB7CEFD);
    case TGroupButtonColor::clrGray: return HtmlColor(0xBDBDBD);
    }
    return clNone;
}

int32_t TDrawGroupButtons::Ecart() const
{
    return ScaleSelonDPI(2);
}

// Runs from DessinerFond, so hits and hints use the rectangles of the last background drawn. The
// division drops fractions, and the last button ends at the control's right edge whatever the
// rounding.
void TDrawGroupButtons::CalculerRects()
{
    const int32_t n = NombreBoutons();
    // The width is shared among the buttons: a group without buttons lays out nothing.
    if (n == 0) return;
    const TRect r = GetRect();
    const int32_t e = Ecart();
    const int32_t bw = int32_t(std::trunc(double(r.Width() - (n - 1) * e) / n));
    int32_t x = r.Left;
    for (int32_t i = 0; i < n; ++i) {
        FBoutons[i].FRect = Rect(x, r.Top, i == n - 1 ? r.Right : x + bw, r.Bottom);
        x += bw + 2 * e;
    }
}

bool TDrawGroupButtons::EstCoche(int32_t AIndex) const
{
    return AIndex >= 0 && AIndex < FBoutons.size() && FBoutons[AIndex].FChecked;
}

void TDrawGroupButtons::Cocher(int32_t AIndex, bool AValeur)
{
    // An unknown index or an unchanged value returns without a repaint. Mode 2 leaves the other
    // buttons alone, while the other modes clear them all first. Mode 1 then forces true, so
    // unchecking the checked button leaves it checked.
    if (AIndex < 0 || AIndex >= FBoutons.size() || FBoutons[AIndex].FChecked == AValeur) return;
    if (FModeSelection != 2) {
        for (TGroupButton& b : FBoutons) b.FChecked = false;
        if (FModeSelection == 1) AValeur = true;
    }
    FBoutons[AIndex].FChecked = AValeur;
    Repeindre();
}

QString TDrawGroupButtons::TexteBouton(int32_t AIndex) const
{
    if (AIndex < 0 || AIndex >= FBoutons.size()) return {};
    return FBoutons[AIndex].FCaption;
}

int32_t TDrawGroupButtons::BoutonEnPoint(int32_t AX, int32_t AY) const
{
    for (int32_t i = 0; i < FBoutons.size(); ++i)
        if (FBoutons[i].FRect.Contains({AX, AY})) return i;
    return -1;
}

bool TDrawGroupButtons::BoutonActif(int32_t AIndex) const
{
    return AIndex >= 0 && AIndex < FBoutons.size() && FBoutons[AIndex].FEnabled && FActif;
}

void TDrawGroupButtons::DessinerFond()
{
    TCanvas* c = GetCanvas();
    if (!c) return;
    c->Brush.Style = TBrushStyle::bsSolid;
    c->Brush.Color = FCouleurs.FClientColor != clNone ? FCouleurs.FClientColor : CouleurFond();
    CalculerRects();
    for (const TGroupButton& b : FBoutons) c->FillRect(b.FRect);
}

void TDrawGroupButtons::Dessiner()
{
    TCanvas* c = GetCanvas();
    if (!c) return;
    PreparerPolice();
    if (!EstSurvole()) FIndexSurvol = -1;
    // This also lays out the buttons, so it has to come before the loop reads their rectangles.
    DessinerFond();
    const int32_t e = Ecart();
    for (int32_t i = 0; i < NombreBoutons(); ++i) {
        TGroupButton& bouton = FBoutons[i];
        c->Font.Style = {};
        c->Pen.Width = 1;
        c->Pen.Style = TPenStyle::psSolid;
        c->Brush.Style = TBrushStyle::bsSolid;
        const bool survole = i == FIndexSurvol && bouton.FEnabled && FActif;
        if (bouton.FChecked) {
            if (bouton.FCompteurMulti <= 0) {
                c->Pen.Color = CouleurBouton(i);
                c->Brush.Color = CouleurBouton(i);
            } else {
                // A checked button with a counter has a light fill and a frame 2 pixels thick,
                // which is why its rectangle starts one pixel further in.
                c->Pen.Width = 2;
                c->Brush.Color = CouleurEclaircie(CouleurBouton(i));
            }
            c->Font.Style = {TFontStyle::fsBold};
        }
        TRect b = bouton.FRect;
        b.Left += c->Pen.Width - 1;
        b.Top += c->Pen.Width - 1;
        if (bouton.FChecked) {
            c->Pen.Color = survole ? CouleurContrastee(c->Brush.Color) : HtmlColor(0xC5C5C5);
            c->Font.Color = CouleurLisibleSur(c->Brush.Color, CouleurContrastee(c->Brush.Color));
            c->Rectangle(b);
        } else {
            // The hot state belongs to the whole control, so a copy of it is narrowed to the
            // button under the pointer.
            TEtatsDrawControl etats = FEtats;
            if (survole) etats.Inclure(TEtatDrawControl::edcSurvol);
            else etats.Exclure(TEtatDrawControl::edcSurvol);
            TracerFondEtat(*c, b, EtatBouton(bouton.FEnabled, FPresse, false, etats), true,
                           FCouleurs.FClientColor != clNone ? FCouleurs.FClientColor : CouleurFond(), clNone, clNone);
        }
        b.Left += e;
        b.Right -= e;
        c->Brush.Style = TBrushStyle::bsClear;
        // Stored before room for the counter is cut off, because GetHintComplet tests caption and
        // counter together against this rectangle.
        bouton.FDrawTextRect = b;
        if (bouton.FCompteurMulti > 0) {
            const QString compteur = Format(QStringLiteral(" x%d"), {bouton.FCompteurMulti});
            TracerTexteDansRect(*c, b, compteur, TAlignment::taRightJustify, {TypeOptionTexte::otUneLigne}, clNone);
            b.Right -= c->TextWidth(compteur);
        }
        TracerTexteDansRect(*c, b, bouton.FCaption, TAlignment::taCenter, {TypeOptionTexte::otUneLigne}, clNone);
        c->Brush.Style = TBrushStyle::bsSolid;
    }
    c->Pen.Width = 1;
}

int32_t TDrawGroupButtons::GetHauteur()
{
    PreparerPolice();
    return 2 * ScaleSelonPolice(Echelle(2)) + FTailleZero.cy;
}

int32_t TDrawGroupButtons::GetLargeurContenu()
{
    const int32_t n = NombreBoutons();
    if (n == 0) return 0;
    PreparerPolice();
    TCanvas* c = GetCanvas();
    if (!c) return 0;
    // Checked buttons are bold, so the bold width is measured. The widest caption sets the width
    // for all: 36 pixels give 50, and three buttons with an Ecart of 2 need 150 + 4 * 2 = 158.
    c->Font.Style = {TFontStyle::fsBold};
    int32_t m = 0;
    for (const TGroupButton& b : FBoutons) m = std::max(m, int32_t(std::trunc(c->TextWidth(b.FCaption) * 1.4)));
    return m * n + (2 * n - 2) * Ecart();
}

void TDrawGroupButtons::MouseDown(TShiftState, int32_t AX, int32_t AY)
{
    // The base press state is not taken: the buttons change at the press.
    if (!FActif) return;
    const int32_t i = BoutonEnPoint(AX, AY);
    if (i < 0 || !FBoutons[i].FEnabled) return;
    // The checks of all buttons are saved, since Cocher can clear others as well and a refusal has
    // to bring them back.
    QList<bool> sauves;
    sauves.reserve(FBoutons.size());
    for (const TGroupButton& b : FBoutons) sauves.append(b.FChecked);
    if (FModeSelection == 1) Cocher(i, true);
    else Cocher(i, !EstCoche(i));
    bool accepte = true;
    // The handler finds the new state already in place. In mode 1 it is called even when the
    // button was checked before.
    if (FOnChange) FOnChange(this, i, accepte);
    if (!accepte) {
        // Bounded by both lists, as the handler may have changed the number of buttons.
        for (int32_t k = 0; k < FBoutons.size() && k < sauves.size(); ++k) FBoutons[k].FChecked = sauves[k];
        Repeindre();
    }
}

void TDrawGroupButtons::MouseMove(TShiftState AShift, int32_t AX, int32_t AY)
{
    inherited::MouseMove(AShift, AX, AY);
    const int32_t i = BoutonEnPoint(AX, AY);
    if (i != FIndexSurvol) {
        FIndexSurvol = i;
        // The hot state has to be set, or Dessiner would reset the index. Moving onto a gap gives
        // -1, which redraws with no button lit.
        MettreAJourEtat(true, FTailleZero);
    }
}

TCursor TDrawGroupButtons::GetCurseurEnPoint(int32_t AX, int32_t AY)
{
    return BoutonActif(BoutonEnPoint(AX, AY)) ? FIdentifiantActif : crDefault;
}

QString TDrawGroupButtons::GetHintComplet(int32_t AX, int32_t AY)
{
    const int32_t i = BoutonEnPoint(AX, AY);
    if (!BoutonActif(i)) return {};
    const TGroupButton& b = FBoutons[i];
    const QString t = b.FCompteurMulti > 0 ? Format(QStringLiteral("%s x%d"), {b.FCaption, b.FCompteurMulti})
                                           : b.FCaption;
    // The font has to match the drawing, bold for a checked button, since the hint depends on
    // whether the text was cut.
    if (TCanvas* c = GetCanvas())
        c->Font.Style = b.FChecked ? TFontStyles{TFontStyle::fsBold} : TFontStyles{};
    return TexteHint(b.FHint, t, b.FDrawTextRect);
}

TEtatStatDrawControl TDrawGroupButtons::EtatStatistiques() const
{
    // Captions are listed in button order, and the list stays empty when nothing is checked.
    TEtatStatDrawControl r{TEtatStatDrawControl::Genre::GroupeBoutons, false, {}};
    for (const TGroupButton& b : FBoutons)
        if (b.FChecked) r.FTextes.append(b.FCaption);
    return r;
}
