#pragma once
// The statistics object with a list side that answers nothing: the data side alone, for the
// tests, the peer tool and the benchmark.
#include "CommunProduits/Affichage/skinliste/StatistiquesListe.h"

class TStatsSansListe : public TGenStatsObject
{
public:
    bool PreparerColonne(TAbstractInfoColonneBase*) override { return false; }
    void GetColonnes(QList<TAbstractInfoColonneBase*>&, QString&, QString&) override {}
    QString GetNomCellule(TListCoord) override { return {}; }
    TAbstractInfoColonne* GetColonne(int32_t) override { return nullptr; }
    QStringList GetNomsNiveaux() override { return {}; }
    void MettreEnEvidenceColonnes(TAbstractInfoColonneBase*, TAbstractInfoColonneBase*) override {}
    void MettreEnEvidenceCellules(const QList<TPoint>&) override {}
};
