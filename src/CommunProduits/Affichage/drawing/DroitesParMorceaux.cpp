/*
 * Keeps points sorted by X and evaluates the broken line through them. Adding a point drops the
 * line equations, and the next evaluation rebuilds them, equation i joining points i and i + 1.
 * Evaluation therefore modifies the object.
 */
#include "CommunProduits/Affichage/drawing/DroitesParMorceaux.h"

void TDroitesParMorceaux::AjoutePoint(double AX, double AY)
{
    auto position = FListePoints.begin();
    // Stops at the first larger X and inserts before it, which keeps the order the segment search
    // relies on. X values are compared exactly, so no segment built from two stored points is
    // vertical.
    for (; position != FListePoints.end(); ++position) {
        if ((*position)->X() == AX)
            return;
        if ((*position)->X() > AX)
            break;
    }
    FListePoints.insert(position, std::make_unique<TPoint2D>(AX, AY));
    FListeEquations.clear();
}

bool TDroitesParMorceaux::CalculeYFromX(double AX, double& AY)
{
    if (FListeEquations.empty()) {
        if (FListePoints.size() < 2)
            return false;
        for (size_t i = 0; i + 1 < FListePoints.size(); ++i)
            FListeEquations.push_back(std::make_unique<TDroite2D>(*FListePoints[i], *FListePoints[i + 1], false));
    }
    // Starts from the last segment, which also serves values past the end. With points at 0, 10
    // and 20, X = -5 takes segment 0, X = 10 takes segment 1 because the test is strict, and X =
    // 25 keeps segment 1.
    size_t segment = FListeEquations.size() - 1;
    for (size_t i = 0; i < FListeEquations.size(); ++i)
        if (FListePoints[i + 1]->X() > AX) {
            segment = i;
            break;
        }
    return FListeEquations[segment]->CalcYFromX(AX, AY);
}
