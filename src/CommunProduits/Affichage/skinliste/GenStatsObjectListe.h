#pragma once
// The statistics object bound to one grid: the windows' questions about columns, level names and
// cell names go to the grid and its panel, and their highlights are drawn on the grid.
#include "CommunProduits/Affichage/skinliste/StatistiquesListe.h"

class TVelloriaListe;
class TVWCustomSkinListe;
class TCanvas;

class TGenStatsObjectListe : public TGenStatsObject
{
    VW_CLASS(TGenStatsObjectListe, TGenStatsObject)
public:
    // APanneau the grid's owner panel (its sort columns and level buttons), or nil.
    TGenStatsObjectListe(TVelloriaListe* AListe, TVWCustomSkinListe* APanneau);

    bool PreparerColonne(TAbstractInfoColonneBase* AColonne) override;
    void GetColonnes(QList<TAbstractInfoColonneBase*>& AColonnes, QString& ANomTri1, QString& ANomTri2) override;
    QString GetNomCellule(TListCoord ACellule) override;
    TAbstractInfoColonne* GetColonne(int32_t AIndex) override;
    QStringList GetNomsNiveaux() override;
    void MettreEnEvidenceColonnes(TAbstractInfoColonneBase* ASource, TAbstractInfoColonneBase* AMiseEnEvidence) override;
    void MettreEnEvidenceCellules(const QList<TPoint>& ACellules) override;

    // The cells framed by the last MettreEnEvidenceCellules.
    const QList<TPoint>& CellulesEnEvidence() const { return FCellulesEnEvidence; }

private:
    TVelloriaListe*     FListe;     // not owned
    TVWCustomSkinListe* FPanneau;   // not owned
    QList<TPoint>       FCellulesEnEvidence;
};

// The cell locator's frame: the cell framed with its column band from the top and its row band
// from the left.
void DessinerCadreCroix(TCanvas& ACanvas, const TRect& ARect, TColor ACouleur);
