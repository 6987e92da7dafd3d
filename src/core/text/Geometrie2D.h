#pragma once
// Points and straight lines of the plane (drawing code). A point also serves as a vector.
#include "core/Object.h"
#include <cstdint>
#include <memory>

class TPoint2D : public TObject
{
    VW_CLASS(TPoint2D, TObject)
public:
    TPoint2D() = default;   // the null point
    explicit TPoint2D(const TPoint2D* APoint) { if (APoint) Assign(*APoint); }
    TPoint2D(double AX, double AY) : FCoord{AX, AY} {}

    void Assign(const TPoint2D& APoint) { FCoord[0] = APoint.FCoord[0]; FCoord[1] = APoint.FCoord[1]; }
    // 0 is X, 1 is Y.
    double GetCoord(int32_t AIndice) const { return FCoord[AIndice & 1]; }
    void SetCoord(int32_t AIndice, double AValeur) { FCoord[AIndice & 1] = AValeur; }
    double X() const { return FCoord[0]; }
    double Y() const { return FCoord[1]; }
    // A new point, this minus APoint, owned by the caller.
    std::unique_ptr<TPoint2D> Moins(const TPoint2D& APoint) const;
    void SetNull() { FCoord[0] = FCoord[1] = 0.0; }
    // Both coordinates 0 (a NaN coordinate makes it false).
    bool EstVecteurNul() const { return FCoord[0] == 0.0 && FCoord[1] == 0.0; }

private:
    double FCoord[2] = {0.0, 0.0};
};

// The line {FPoint + t x FVecteur}; it owns its vector and its point.
class TDroite2D : public TObject
{
    VW_CLASS(TDroite2D, TObject)
public:
    TDroite2D() = default;   // null vector and point
    // With AEstVecteur, the direction AVecteur through APoint; otherwise the line through the
    // two points AVecteur (first) and APoint (second).
    TDroite2D(const TPoint2D& AVecteur, const TPoint2D& APoint, bool AEstVecteur);

    // Vector B - A, point A.
    void ConstructFrom2Point(const TPoint2D& A, const TPoint2D& B);
    // a.x + b.y + c = 0 with a = vector.Y, b = -vector.X, c = vector.X x point.Y - point.X x
    // vector.Y; false (and 0, 0, 0) for a null vector.
    bool GetEquationForme(double& a, double& b, double& c) const;
    // False without an equation, or for a horizontal line.
    bool CalcXFromY(double AY, double& AX) const;
    // False without an equation, or for a vertical line.
    bool CalcYFromX(double AX, double& AY) const;

    // Copies of the given point; nil is ignored.
    void SetVecteur(const TPoint2D* AVecteur) { if (AVecteur) FVecteur.Assign(*AVecteur); }
    void SetPoint(const TPoint2D* APoint) { if (APoint) FPoint.Assign(*APoint); }
    const TPoint2D& Vecteur() const { return FVecteur; }
    const TPoint2D& Point() const { return FPoint; }

private:
    TPoint2D FVecteur;
    TPoint2D FPoint;
};
