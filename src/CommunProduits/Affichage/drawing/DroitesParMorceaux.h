#pragma once
// A piecewise-linear function given by its points in increasing X; beyond the first and last
// points the end segments are extended.
#include "core/Object.h"
#include "core/text/Geometrie2D.h"

#include <memory>
#include <vector>

class TDroitesParMorceaux : public TObject
{
    VW_CLASS(TDroitesParMorceaux, TObject)
public:
    TDroitesParMorceaux() = default;

    // A point at an X already present is ignored (the first one stays).
    void AjoutePoint(double AX, double AY);
    int32_t NombrePoints() const { return int32_t(FListePoints.size()); }
    // False with fewer than two points, or when the segment cannot give a Y.
    bool CalculeYFromX(double AX, double& AY);

private:
    std::vector<std::unique_ptr<TPoint2D>>  FListePoints;
    std::vector<std::unique_ptr<TDroite2D>> FListeEquations;   // rebuilt after a new point
};
