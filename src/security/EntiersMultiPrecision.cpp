/*
 * Schoolbook arithmetic on arrays of 32-bit limbs, with 64-bit intermediates that pass the carry
 * from limb to limb. A modular power is a chain of modular products, each made of a double-width
 * product followed by a long division that keeps only the remainder. The internal forms work in
 * scratch space given by their caller, so a whole power needs a single allocation.
 */
#include "security/EntiersMultiPrecision.h"
#include "security/ErreursChiffrement.h"
#include <algorithm>
#include <bit>
#include <vector>

namespace EntiersMultiPrecision {

namespace {

constexpr uint64_t Base = uint64_t(1) << 32;

// Scratch: 2k limbs.
void ProduitTravail(TMot* R, const TMot* A, const TMot* B, int32_t K, TMot* T)
{
    std::fill(R, R + 2 * K, 0);
    // Row j writes T only up to limb j + K; the limbs above must read as zero, because the
    // addition runs to the end of R to carry through.
    std::fill(T, T + 2 * K, 0);
    for (int32_t j = 0; j < K; ++j) {
        if (B[j] == 0) continue;
        MultiplierParMot(T, A, K, B[j], j);
        AjouterAvecRetenue(R + j, R + j, T + j, 2 * K - j, 0);
    }
}

// Long division with the quotient digit estimated from the top two limbs (normalised so that
// the estimate is off by at most two). Scratch: AN + 1 + K limbs.
void ResteTravail(TMot* R, const TMot* A, int32_t AN, const TMot* M, int32_t K, TMot* W)
{
    TMot sommet = 0;
    const int32_t n = LongueurSignificative(M, K, &sommet);
    if (n == 0) throw ExceptionEchecChiffrement();   // no modulus
    const int32_t la = LongueurSignificative(A, AN);
    // R is cleared before the limbs of A and M are copied, so it must overlap neither.
    std::fill(R, R + K, 0);
    if (la < n) {
        std::copy(A, A + la, R);
        return;
    }
    // The general division reads v[n - 2] and so needs two limbs. Here the running remainder stays
    // below 2^32, so shifting it by 32 fits in 64 bits.
    if (n == 1) {
        uint64_t reste = 0;
        for (int32_t i = la - 1; i >= 0; --i) reste = ((reste << 32) | A[i]) % sommet;
        R[0] = TMot(reste);
        return;
    }
    // The shift brings the divisor's top bit to bit 31: a top limb of 0x00010000 gives s = 15.
    // When s is 0, a shift by 32 - s would be undefined, hence the separate case in haut.
    const int s = std::countl_zero(sommet);
    auto haut = [s](TMot a, TMot b) { return s ? TMot((a << s) | (b >> (32 - s))) : a; };
    TMot* u = W;               // la + 1 limbs
    TMot* v = W + la + 1;      // n limbs
    for (int32_t i = n - 1; i > 0; --i) v[i] = haut(M[i], M[i - 1]);
    v[0] = TMot(M[0] << s);
    u[la] = s ? TMot(A[la - 1] >> (32 - s)) : 0;
    for (int32_t i = la - 1; i > 0; --i) u[i] = haut(A[i], A[i - 1]);
    u[0] = TMot(A[0] << s);

    for (int32_t j = la - n; j >= 0; --j) {
        const uint64_t numerateur = (uint64_t(u[j + n]) << 32) | u[j + n - 1];
        uint64_t q = numerateur / v[n - 1];
        uint64_t r = numerateur % v[n - 1];
        // The estimate can reach Base when u[j + n] equals v[n - 1]. Once r passes 32 bits the
        // test can no longer hold, and r << 32 would overflow, so the loop stops.
        while (q >= Base || q * v[n - 2] > ((r << 32) | u[j + n - 2])) {
            --q;
            r += v[n - 1];
            if (r >= Base) break;
        }
        // u[j .. j+n] -= q x v
        uint64_t retenue = 0;
        int64_t emprunt = 0;
        for (int32_t i = 0; i < n; ++i) {
            const uint64_t p = q * v[i] + retenue;
            retenue = p >> 32;
            // A negative t is stored modulo 2^32: 0 - 1 leaves 0xFFFFFFFF and borrows 1 from the
            // next limb.
            const int64_t t = int64_t(u[i + j]) - emprunt - int64_t(p & 0xFFFFFFFFu);
            u[i + j] = TMot(t);
            emprunt = t < 0 ? 1 : 0;
        }
        const int64_t t = int64_t(u[j + n]) - emprunt - int64_t(retenue);
        u[j + n] = TMot(t);
        if (t < 0) {   // one too many: add the divisor back
            uint64_t c = 0;
            for (int32_t i = 0; i < n; ++i) {
                const uint64_t somme = uint64_t(u[i + j]) + v[i] + c;
                u[i + j] = TMot(somme);
                c = somme >> 32;
            }
            // The carry of the addition cancels the borrow, bringing this limb from 0xFFFFFFFF
            // back to 0.
            u[j + n] = TMot(u[j + n] + c);
        }
    }
    // Undoes the shift; u[n] is 0 by now, so the top limb takes in nothing foreign.
    for (int32_t i = 0; i < n; ++i) R[i] = s ? TMot((u[i] >> s) | (u[i + 1] << (32 - s))) : u[i];
}

// Scratch: 7k + 1 limbs. R may be A or B.
void ProduitModulaireTravail(TMot* R, const TMot* A, const TMot* B, const TMot* M, int32_t K, TMot* W)
{
    // The product takes 2K limbs, its scratch 2K and the division 3K + 1. R is written only after
    // the product is complete, which is why it may be A or B.
    ProduitTravail(W, A, B, K, W + 2 * K);
    ResteTravail(R, W, 2 * K, M, K, W + 4 * K);
}

} // namespace

TMot AjouterAvecRetenue(TMot* R, const TMot* A, const TMot* B, int32_t AN, TMot ARetenue)
{
    uint64_t c = ARetenue;
    for (int32_t i = 0; i < AN; ++i) {
        const uint64_t s = uint64_t(A[i]) + B[i] + c;
        R[i] = TMot(s);
        c = s >> 32;
    }
    return TMot(c);
}

TMot SoustraireAvecEmprunt(TMot* R, const TMot* A, const TMot* B, int32_t AN, TMot AEmprunt)
{
    uint64_t e = AEmprunt;
    for (int32_t i = 0; i < AN; ++i) {
        const uint64_t d = uint64_t(A[i]) - B[i] - e;
        R[i] = TMot(d);
        // A negative difference wraps in 64 bits and sets bit 32, which is the borrow.
        e = (d >> 32) & 1;
    }
    return TMot(e);
}

void MultiplierParMot(TMot* D, const TMot* S, int32_t AN, TMot AMultiplicateur, int32_t ADecalage)
{
    std::fill(D, D + ADecalage, 0);
    uint64_t c = 0;
    for (int32_t i = 0; i < AN; ++i) {
        // The largest case, (2^32 - 1)^2 + 2^32 - 1 = 2^64 - 2^32, still fits.
        const uint64_t p = uint64_t(S[i]) * AMultiplicateur + c;
        D[ADecalage + i] = TMot(p);
        c = p >> 32;
    }
    D[ADecalage + AN] = TMot(c);
}

int32_t LongueurSignificative(const TMot* A, int32_t AN, TMot* ASommet)
{
    int32_t n = AN;
    while (n > 0 && A[n - 1] == 0) --n;
    if (ASommet) *ASommet = n > 0 ? A[n - 1] : 0;
    return n;
}

void InverserOctets(TMot* A, int32_t AN)
{
    std::reverse(A, A + AN);
    for (int32_t i = 0; i < AN; ++i) A[i] = __builtin_bswap32(A[i]);
}

void Produit(TMot* R, const TMot* A, const TMot* B, int32_t K)
{
    std::vector<TMot> t(size_t(2 * K));
    ProduitTravail(R, A, B, K, t.data());
}

void Reste(TMot* R, const TMot* A, int32_t AN, const TMot* M, int32_t K)
{
    std::vector<TMot> w(size_t(AN + 1 + K));
    ResteTravail(R, A, AN, M, K, w.data());
}

void ProduitModulaire(TMot* R, const TMot* A, const TMot* B, const TMot* M, int32_t K)
{
    std::vector<TMot> w(size_t(7 * K + 1));
    ProduitModulaireTravail(R, A, B, M, K, w.data());
}

void PuissanceModulaire(TMot* R, const TMot* AB, const TMot* AE, const TMot* M, int32_t K)
{
    std::vector<TMot> w(size_t(12 * K + 4));
    TMot* resultat = w.data();
    TMot* base = resultat + K;
    TMot* travail = base + K;   // 7k + 1 limbs
    // The vector starts zero-filled, so this one limb makes the number 1.
    resultat[0] = 1;
    std::copy(AB, AB + K, base);
    TMot sommet = 0;
    const int32_t ne = LongueurSignificative(AE, K, &sommet);
    for (int32_t i = 0; i < ne; ++i) {
        for (int bit = 0; bit < 32; ++bit) {
            // Ends at the exponent's highest set bit. For 5 (binary 101) the result takes base at
            // bit 0 and base^4 at bit 2, and bit 3 stops the loop.
            if (i == ne - 1 && (sommet >> bit) == 0) break;
            if ((AE[i] >> bit) & 1) ProduitModulaireTravail(resultat, resultat, base, M, K, travail);
            ProduitModulaireTravail(base, base, base, M, K, travail);
        }
    }
    // R is written last, so it may be one of the operands.
    std::copy(resultat, resultat + K, R);
}

} // namespace EntiersMultiPrecision
