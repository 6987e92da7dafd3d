/*
 * Spare pixels are handed out in one pass over the declared columns. Each shown column takes its
 * coefficient's share of what is left, then leaves both the remainder and the coefficient sum
 * smaller for the next one. DefinirElargissement stores a cap-to-coefficient ratio with each
 * entry, and Elargir sorts on it when a shown column is capped, so that what a cap refuses goes to
 * the columns after it. That sort reorders the table itself, for later calls too.
 */
#include "CommunProduits/Affichage/listsupport/ElargissementColonne.h"

#include "CommunProduits/Affichage/listsupport/GrilleListe.h"

#include <algorithm>
#include <limits>

void TTableElargissementsColonnes::Clear()
{
    FCount = 0;
    FColonnes.clear();
    FColonnes.shrink_to_fit();
}

void TTableElargissementsColonnes::DefinirElargissement(const QString& ANomColonne, int32_t ACoefficient,
                                                        int32_t AMaximum)
{
    if (ACoefficient <= 0) return;
    // Storage grows five entries at a time, so the vector can be longer than FCount; only the
    // first FCount entries are declared.
    if (size_t(FCount) >= FColonnes.size()) FColonnes.resize(FColonnes.size() + 5);
    TypeElargissementColonne& e = FColonnes[size_t(FCount)];
    e.Nom = ANomColonne;
    e.Coeff = ACoefficient;
    e.Maximum = AMaximum;
    e.Priorite = AMaximum == 0 ? std::numeric_limits<double>::infinity() : double(AMaximum) / double(ACoefficient);
    ++FCount;
}

int32_t TTableElargissementsColonnes::Elargir(TVelloriaListe* AListe, int32_t AEspaceDisponible)
{
    if (FCount == 0 || !AListe || AEspaceDisponible <= 0) return 0;
    int64_t S = 0;
    bool plafonne = false;
    for (int32_t i = 0; i < FCount; ++i) {
        const TypeElargissementColonne& e = FColonnes[size_t(i)];
        if (!AListe->EstColonneAffichee(e.Nom)) continue;
        S += e.Coeff;
        if (e.Maximum != 0) plafonne = true;
    }
    if (S == 0) return 0;
    if (plafonne) {
        // Drops the undeclared tail first: its ratio of 0 would sort it among the declared
        // entries.
        FColonnes.resize(size_t(FCount));
        // Stable: columns of equal priority keep their declaration order.
        std::stable_sort(FColonnes.begin(), FColonnes.end(),
                  [](const TypeElargissementColonne& A, const TypeElargissementColonne& B) {
                      return A.Priorite < B.Priorite;
                  });
    }
    // The product in 64 bits: a large spare width times a large coefficient overflows 32.
    int64_t R = AEspaceDisponible;
    for (int32_t i = 0; i < FCount; ++i) {
        const TypeElargissementColonne& e = FColonnes[size_t(i)];
        if (!AListe->EstColonneAffichee(e.Nom)) continue;
        // S still includes this column's positive coefficient, so it cannot be 0. The last shown
        // column has e.Coeff equal to S and is offered the whole remainder, rounding included: 100
        // over three equal columns gives 33, 33, 34.
        int64_t a = R * e.Coeff / S;
        if (e.Maximum != 0 && e.Maximum < a) a = e.Maximum;
        const int64_t largeur = int64_t(AListe->GetLargeurColonne(e.Nom)) + a;
        AListe->SetLargeurColonne(e.Nom, int32_t(std::min<int64_t>(largeur, std::numeric_limits<int32_t>::max())));
        S -= e.Coeff;
        R -= a;
    }
    return int32_t(AEspaceDisponible - R);
}
