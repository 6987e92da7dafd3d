#pragma once
// Shares spare width among some columns of a list in proportion to per-column coefficients,
// each column capped by an optional maximum. A screen declares once which columns may grow,
// then hands the spare width after each resize; only columns the grid shows take part.
#include <QString>
#include <cstdint>
#include <vector>

class TVelloriaListe;

class TTableElargissementsColonnes
{
public:
    struct TypeElargissementColonne
    {
        QString Nom;
        int32_t Coeff = 0;     // above 0
        int32_t Maximum = 0;   // 0: no cap
        double  Priorite = 0;  // Maximum / Coeff, +infinity without a cap
    };

    TTableElargissementsColonnes() { Clear(); }

    void Clear();
    // A coefficient of 0 or below is refused: a negative one could bring the running sum of
    // coefficients to 0 before the last column.
    void DefinirElargissement(const QString& ANomColonne, int32_t ACoefficient, int32_t AMaximum);
    // Widens the shown columns; the number of pixels given out. Nothing for no spare width.
    int32_t Elargir(TVelloriaListe* AListe, int32_t AEspaceDisponible);

    int32_t Count() const { return FCount; }
    const std::vector<TypeElargissementColonne>& Colonnes() const { return FColonnes; }

private:
    int32_t FCount = 0;
    std::vector<TypeElargissementColonne> FColonnes;
};
