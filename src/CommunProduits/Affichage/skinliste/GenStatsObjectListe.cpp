/*
 * Answers the statistics windows from a live grid and shows their highlights on it. Questions
 * about columns and cells go to the grid, while sort names and level hints come from the panel
 * when there is one. Column highlights are flags on the displayed columns, followed by a repaint
 * request; cell highlights are frames drawn straight on the grid's canvas after a synchronous
 * repaint. The grid and the panel are borrowed and must outlive this object.
 */
#include "CommunProduits/Affichage/skinliste/GenStatsObjectListe.h"

#include "CommunProduits/Affichage/listsupport/DessinCellules.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"
#include "core/Format.h"

// Two bands are framed first, one from the top edge and one from the left edge down to the cell,
// then the cell's own rings over their crossing. Going outwards these rings are white, colour,
// colour, white. The caller's brush is put back at the end.
void DessinerCadreCroix(TCanvas& ACanvas, const TRect& ARect, TColor ACouleur)
{
    const TBrush brosse = ACanvas.Brush;
    const auto cadre = [&ACanvas](TRect R, TColor C) {
        ACanvas.Brush.Color = C;
        ACanvas.Brush.Style = TBrushStyle::bsSolid;
        ACanvas.FrameRect(R);
    };
    TRect r = ARect;
    r.Inflate(1, 1);
    TRect t = Rect(r.Left, 0, r.Right, r.Bottom);
    TRect c = Rect(0, r.Top, r.Right, r.Bottom);
    cadre(t, ACouleur);
    cadre(c, ACouleur);
    t.Inflate(1, 1);
    c.Inflate(1, 1);
    cadre(t, clWhite);
    cadre(c, clWhite);
    cadre(r, clWhite);
    r.Inflate(1, 1);
    cadre(r, ACouleur);
    r.Inflate(1, 1);
    cadre(r, ACouleur);
    r.Inflate(1, 1);
    cadre(r, clWhite);
    ACanvas.Brush = brosse;
}

TGenStatsObjectListe::TGenStatsObjectListe(TVelloriaListe* AListe, TVWCustomSkinListe* APanneau)
    : FListe(AListe), FPanneau(APanneau)
{
}

bool TGenStatsObjectListe::PreparerColonne(TAbstractInfoColonneBase* AColonne)
{
    return FListe->PreparerInfosCellStat(AColonne);
}

void TGenStatsObjectListe::GetColonnes(QList<TAbstractInfoColonneBase*>& AColonnes, QString& ANomTri1, QString& ANomTri2)
{
    ANomTri1 = FPanneau ? FPanneau->GetNomColonneTri(1) : QString();
    ANomTri2 = FPanneau ? FPanneau->GetNomColonneTri(2) : QString();
    AColonnes.clear();
    for (TAbstractInfoColonne* c : FListe->ColonnesAffichees().Liste()) AColonnes.append(c);
}

QString TGenStatsObjectListe::GetNomCellule(TListCoord ACellule)
{
    return FListe->GetNomCellule(ACellule);
}

TAbstractInfoColonne* TGenStatsObjectListe::GetColonne(int32_t AIndex)
{
    return FListe->ColonneAffichee(AIndex);
}

// Starts from nine default names and replaces those for which a level button exists, so the result
// has nine entries whatever the panel offers.
QStringList TGenStatsObjectListe::GetNomsNiveaux()
{
    QStringList noms;
    for (int32_t n = 1; n <= 9; ++n) noms.append(Format(QStringLiteral("Niveau %d"), n));
    if (!FPanneau || !FPanneau->AscenseurV()) return noms;
    for (int32_t i = 0; i < TVWAscenseurVListe::NombreBoutonsNiveaux; ++i) {
        if (i == TVWAscenseurVListe::IndexSansCumul) continue;
        const TVWSkinListeBoutonImage* b = FPanneau->AscenseurV()->BoutonNiveau(i);
        if (!b) continue;
        // A button's tag counts down from the number of levels: with 4 levels, tag 1 names level
        // 3. Results outside 1 to 9 are dropped.
        const int32_t niveau = FPanneau->GetNombreNiveaux() - b->Tag;
        if (niveau >= 1 && niveau <= noms.size()) noms[niveau - 1] = b->Hint();
    }
    return noms;
}

void TGenStatsObjectListe::MettreEnEvidenceColonnes(TAbstractInfoColonneBase* ASource,
                                                    TAbstractInfoColonneBase* AMiseEnEvidence)
{
    for (TAbstractInfoColonne* c : FListe->ColonnesAffichees().Liste()) c->Highlighted = false;
    if (AMiseEnEvidence) AMiseEnEvidence->Highlighted = true;
    if (ASource && !ASource->Selected) {
        // The list is searched by pointer, so a source that is not displayed gives -1 and selects
        // nothing.
        const int32_t rang = FListe->ColonnesAffichees().Liste().indexOf(static_cast<TAbstractInfoColonne*>(ASource));
        if (rang >= 0) FListe->SelectionnerColonne(rang);
    }
    FListe->InvaliderListe();
}

void TGenStatsObjectListe::MettreEnEvidenceCellules(const QList<TPoint>& ACellules)
{
    FCellulesEnEvidence = ACellules;
    // The repaint comes first, or it would cover the new frames. The scroll to the first cell
    // comes before CellRect is asked, since it can move the cells.
    FListe->RepeindreSynchrone();
    if (!ACellules.isEmpty()) FListe->ClampInView({ACellules.front().X, ACellules.front().Y});
    TCanvas& canvas = FListe->Dessin().GetCanvas();
    for (const TPoint& p : ACellules)
        DessinerCadreCroix(canvas, FListe->CellRect(p.X, p.Y, true), FListe->Dessin().GetCouleurSelection());
    FListe->RestaurerEcran();
}
