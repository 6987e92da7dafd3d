#pragma once
// Fixed-width unsigned integers of 32-bit limbs, least significant limb first, for the
// program's own RSA. All operands of one computation have the same limb count k; nothing here
// allocates except Reste, ProduitModulaire and PuissanceModulaire (one scratch area per call).
#include <cstdint>

namespace EntiersMultiPrecision {

using TMot = uint32_t;

// R = A + B + ARetenue over AN limbs; the carry out (0 or 1). R may be A or B.
TMot AjouterAvecRetenue(TMot* R, const TMot* A, const TMot* B, int32_t AN, TMot ARetenue);
// R = A - B - AEmprunt over AN limbs; the borrow out (0 or 1). R may be A or B.
TMot SoustraireAvecEmprunt(TMot* R, const TMot* A, const TMot* B, int32_t AN, TMot AEmprunt);
// D = ADecalage zero limbs, then S x AMultiplicateur over AN limbs, then the final carry as one
// more limb: ADecalage + AN + 1 limbs written.
void MultiplierParMot(TMot* D, const TMot* S, int32_t AN, TMot AMultiplicateur, int32_t ADecalage);
// The number of limbs once the most significant zero limbs are dropped, and the top non-zero
// limb (0 for zero).
int32_t LongueurSignificative(const TMot* A, int32_t AN, TMot* ASommet = nullptr);
// Reverses the 4 x AN bytes of A in place: a big-endian byte string becomes a number and back.
void InverserOctets(TMot* A, int32_t AN);
// R (2k limbs) = A x B (k limbs each). R must not overlap A or B.
void Produit(TMot* R, const TMot* A, const TMot* B, int32_t K);
// R (k limbs) = A (AN limbs) mod M (k limbs, not zero).
void Reste(TMot* R, const TMot* A, int32_t AN, const TMot* M, int32_t K);
// R = (A x B) mod M, all of k limbs.
void ProduitModulaire(TMot* R, const TMot* A, const TMot* B, const TMot* M, int32_t K);
// R = AB ^ AE mod M, all of k limbs (right-to-left binary method); an exponent of zero gives 1.
void PuissanceModulaire(TMot* R, const TMot* AB, const TMot* AE, const TMot* M, int32_t K);

} // namespace EntiersMultiPrecision
