/*
 * Builds a line from a vector and a point or from two points, derives its equation from them, and
 * solves that equation for one coordinate.
 */
#include "core/text/Geometrie2D.h"

std::unique_ptr<TPoint2D> TPoint2D::Moins(const TPoint2D& APoint) const
{
    return std::make_unique<TPoint2D>(FCoord[0] - APoint.FCoord[0], FCoord[1] - APoint.FCoord[1]);
}

TDroite2D::TDroite2D(const TPoint2D& AVecteur, const TPoint2D& APoint, bool AEstVecteur)
{
    if (AEstVecteur) {
        FVecteur.Assign(AVecteur);
        FPoint.Assign(APoint);
    } else {
        ConstructFrom2Point(AVecteur, APoint);
    }
}

void TDroite2D::ConstructFrom2Point(const TPoint2D& A, const TPoint2D& B)
{
    FVecteur.Assign(*B.Moins(A));
    FPoint.Assign(A);
}

bool TDroite2D::GetEquationForme(double& a, double& b, double& c) const
{
    if (FVecteur.EstVecteurNul()) {
        a = b = c = 0.0;
        return false;
    }
    // The points (1, 2) and (3, 6) give the vector (2, 4), hence a = 4, b = -2, c = 2 x 2 - 1 x 4
    // = 0.
    a = FVecteur.Y();
    b = -FVecteur.X();
    c = FVecteur.X() * FPoint.Y() - FPoint.X() * FVecteur.Y();
    return true;
}

bool TDroite2D::CalcXFromY(double AY, double& AX) const
{
    double a, b, c;
    // On failure AX keeps its former value.
    if (!GetEquationForme(a, b, c) || a == 0.0) return false;
    AX = -(b * AY + c) / a;
    return true;
}

bool TDroite2D::CalcYFromX(double AX, double& AY) const
{
    double a, b, c;
    if (!GetEquationForme(a, b, c) || b == 0.0) return false;
    // With that same line, AX = 3 gives -(4 x 3 + 0) / -2 = 6.
    AY = -(a * AX + c) / b;
    return true;
}
