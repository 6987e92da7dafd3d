/*
 * Sorts part of an array in place with a three-way comparison. SortRange checks the bounds and
 * builds a TTri, whose Trier walks the range once: it finds or makes a sorted run, pushes it on
 * the run stack, and merges neighbours until the stacked lengths are balanced again. FusionnerA
 * trims both runs by galloping, then copies the shorter remainder to the temporary area and merges
 * from that end. Stability rests on merging only adjacent runs and on letting the element that
 * came first win ties.
 */
#pragma once
// TMergeSort: the stable sort of the record tables (a TimSort). Ranges below 32 elements are
// sorted by binary insertion; longer ones are cut into natural runs (a strictly descending run
// is reversed), short runs extended by binary insertion to the minimum run length, and runs
// merged with galloping (threshold 7, adapted as merging goes), with a temporary area of 256
// elements before heap memory is used.
#include "core/containers/Orderings.h"
#include <cstdint>
#include <cstring>
#include <type_traits>

template <typename T>
class TMergeSort
{
    // Elements are moved with memmove and kept as raw copies in the temporary area, which only
    // trivially copyable types allow.
    static_assert(std::is_trivially_copyable_v<T>);

public:
    // Sorts [ADebut, AFin) of ATableau; AComparer(a, b) is negative, zero or positive.
    template <typename C>
    static void SortRange(T* ATableau, int32_t ALongueur, int32_t ADebut, int32_t AFin, C&& AComparer)
    {
        VerifierIntervalle(ALongueur, ADebut, AFin);
        TTri<C> tri(ATableau, AComparer);
        tri.Trier(ADebut, AFin);
    }
    template <typename C>
    static void Sort(T* ATableau, int32_t ALongueur, C&& AComparer)
    {
        SortRange(ATableau, ALongueur, 0, ALongueur, AComparer);
    }

private:
    static constexpr int32_t MinMerge = 32;
    static constexpr int32_t MinGallop = 7;

    template <typename C>
    struct TTri
    {
        TTri(T* ATableau, C& AComparer) : a(ATableau), c(AComparer) {}

        T* a;
        C& c;
        TEtatTriFusion etat;
        int32_t minGallop = MinGallop;

        void Trier(int32_t lo, int32_t hi)
        {
            int32_t reste = hi - lo;
            if (reste < 2) return;
            if (reste < MinMerge) {
                const int32_t run = RunAscendant(lo, hi);
                InsertionBinaire(lo, hi, lo + run);
                return;
            }
            const int32_t minRun = LongueurMinRun(reste);
            do {
                int32_t run = RunAscendant(lo, hi);
                if (run < minRun) {
                    const int32_t force = reste <= minRun ? reste : minRun;
                    InsertionBinaire(lo, lo + force, lo + run);
                    run = force;
                }
                etat.EmpilerRun(lo, run);
                Fusionner();
                lo += run;
                reste -= run;
            } while (reste != 0);
            FusionnerTout();
        }

        // [lo, debut) is already sorted; each further element is placed by binary search. With 1 3
        // 5 2 and debut at index 3, the search ends at g = 1, 3 and 5 shift right, and 2 lands at
        // index 1.
        void InsertionBinaire(int32_t lo, int32_t hi, int32_t debut)
        {
            if (debut == lo) ++debut;
            for (; debut < hi; ++debut) {
                const T pivot = a[debut];
                int32_t g = lo, d = debut;
                while (g < d) {
                    const int32_t m = int32_t(uint32_t(g + d) >> 1);
                    // On a tie the search goes right, so the new element lands after its equals
                    // and keeps its order.
                    if (c(pivot, a[m]) < 0) d = m;
                    else g = m + 1;
                }
                std::memmove(a + g + 1, a + g, size_t(debut - g) * sizeof(T));
                a[g] = pivot;
            }
        }

        int32_t RunAscendant(int32_t lo, int32_t hi)
        {
            int32_t h = lo + 1;
            if (h == hi) return 1;
            // Only a strict descent is taken for reversal, since reversing equal elements would
            // swap them. 5 3 3 gives a run of two, turned into 3 5; the last 3 is left for later.
            if (c(a[h++], a[lo]) < 0) {
                while (h < hi && c(a[h], a[h - 1]) < 0) ++h;
                for (int32_t i = lo, j = h - 1; i < j; ++i, --j) std::swap(a[i], a[j]);
            } else {
                while (h < hi && c(a[h], a[h - 1]) >= 0) ++h;
            }
            return h - lo;
        }

        int32_t Len(int32_t i) { return etat.Run(i).Longueur; }

        // Stops once the top lengths shrink fast enough: each one above the sum of the next two,
        // and the last but one above the last. Lengths 30 20 25 break this as 30 <= 45, so 20 and
        // 25 merge into 45, then 30 and 45 into 75.
        void Fusionner()
        {
            while (etat.NbRuns() > 1) {
                int32_t n = etat.NbRuns() - 2;
                if ((n > 0 && Len(n - 1) <= Len(n) + Len(n + 1)) || (n > 1 && Len(n - 2) <= Len(n) + Len(n - 1))) {
                    // The middle run joins its shorter neighbour, which keeps merges even: 10 20
                    // 25 merges 10 with 20 first.
                    if (Len(n - 1) < Len(n + 1)) --n;
                } else if (Len(n) > Len(n + 1)) {
                    break;
                }
                FusionnerA(n);
            }
        }

        void FusionnerTout()
        {
            while (etat.NbRuns() > 1) {
                int32_t n = etat.NbRuns() - 2;
                if (n > 0 && Len(n - 1) < Len(n + 1)) --n;
                FusionnerA(n);
            }
        }

        void FusionnerA(int32_t i)
        {
            int32_t base1 = etat.Run(i).Debut, len1 = etat.Run(i).Longueur;
            const int32_t base2 = etat.Run(i + 1).Debut;
            int32_t len2 = etat.Run(i + 1).Longueur;
            etat.Run(i).Longueur = len1 + len2;
            // When the third run from the top is merged with the second, the top one slides down
            // into the freed place.
            if (i == etat.NbRuns() - 3) etat.Run(i + 1) = etat.Run(i + 2);
            etat.DepilerRuns(1);
            // Elements of run 1 not above the first of run 2 are already in place, like those of
            // run 2 not below the last of run 1. For 1 2 5 7 and 3 4 9, only 5 7 and 3 4 are left
            // to merge.
            const int32_t k = GalopDroite(a[base2], a, base1, len1, 0);
            base1 += k;
            len1 -= k;
            if (len1 == 0) return;
            len2 = GalopGauche(a[base1 + len1 - 1], a, base2, len2, len2 - 1);
            if (len2 == 0) return;
            // The shorter side goes to the temporary area, which so needs room for at most half of
            // the elements to merge.
            if (len1 <= len2) FusionBas(base1, len1, base2, len2);
            else FusionHaut(base1, len1, base2, len2);
        }

        // The place of the key in the sorted range, found by galloping from the hint: before the
        // elements equal to it (GalopGauche) or after them (GalopDroite).
        int32_t GalopGauche(const T& cle, const T* t, int32_t base, int32_t len, int32_t hint)
        {
            return Galop(t, base, len, hint, [&](const T& x) { return c(cle, x) > 0; });
        }
        int32_t GalopDroite(const T& cle, const T* t, int32_t base, int32_t len, int32_t hint)
        {
            return Galop(t, base, len, hint, [&](const T& x) { return c(cle, x) >= 0; });
        }

        // AApres(x): the key goes after x.
        template <typename P>
        static int32_t Galop(const T* t, int32_t base, int32_t len, int32_t hint, P&& AApres)
        {
            // dernier and ofs bracket the answer while the step grows 1, 3, 7 and so on; a binary
            // search then closes the gap. In 1 to 10 with the hint at 0, GalopDroite for 6 tests
            // 1, 2, 4 and 8, then searches indexes 4 to 6 and returns 6.
            int32_t dernier = 0, ofs = 1;
            if (AApres(t[base + hint])) {
                const int32_t maxOfs = len - hint;
                while (ofs < maxOfs && AApres(t[base + hint + ofs])) {
                    dernier = ofs;
                    ofs = (ofs << 1) + 1;
                    if (ofs <= 0) ofs = maxOfs;
                }
                if (ofs > maxOfs) ofs = maxOfs;
                dernier += hint;
                ofs += hint;
            } else {
                const int32_t maxOfs = hint + 1;
                while (ofs < maxOfs && !AApres(t[base + hint - ofs])) {
                    dernier = ofs;
                    ofs = (ofs << 1) + 1;
                    if (ofs <= 0) ofs = maxOfs;
                }
                if (ofs > maxOfs) ofs = maxOfs;
                const int32_t tmp = dernier;
                dernier = hint - ofs;
                ofs = hint - tmp;
            }
            ++dernier;
            while (dernier < ofs) {
                const int32_t m = dernier + ((ofs - dernier) >> 1);
                if (AApres(t[base + m])) dernier = m + 1;
                else ofs = m;
            }
            return ofs;
        }

        T* Tampon(int32_t n)
        {
            etat.AssurerCapaciteTampon(n, int32_t(sizeof(T)));
            return static_cast<T*>(etat.Tampon());
        }

        static void Copier(T* dst, const T* src, int32_t n) { std::memmove(dst, src, size_t(n) * sizeof(T)); }

        void FusionBas(int32_t base1, int32_t len1, int32_t base2, int32_t len2)
        {
            T* tmp = Tampon(len1);
            Copier(tmp, a + base1, len1);
            // Run 1 sits in tmp, and c2 stays ahead of dest by exactly the len1 elements still
            // there, so writing forward cannot overwrite unread elements of run 2.
            int32_t c1 = 0, c2 = base2, dest = base1;
            // The trimming in FusionnerA ensures that run 2 starts with the smallest element and
            // that run 1 ends with the largest.
            a[dest++] = a[c2++];
            if (--len2 == 0) {
                Copier(a + dest, tmp + c1, len1);
                return;
            }
            if (len1 == 1) {
                Copier(a + dest, a + c2, len2);
                a[dest + len2] = tmp[c1];
                return;
            }
            int32_t mg = minGallop;
            for (;;) {
                int32_t n1 = 0, n2 = 0;
                // One of n1 and n2 is zero, so their OR is the length of the current winning
                // streak; at mg wins in a row, galloping takes over.
                do {
                    // Strict, so a tie takes run 1's element first.
                    if (c(a[c2], tmp[c1]) < 0) {
                        a[dest++] = a[c2++];
                        ++n2;
                        n1 = 0;
                        if (--len2 == 0) goto fin;
                    } else {
                        a[dest++] = tmp[c1++];
                        ++n1;
                        n2 = 0;
                        if (--len1 == 1) goto fin;
                    }
                } while ((n1 | n2) < mg);
                do {
                    n1 = GalopDroite(a[c2], tmp, c1, len1, 0);
                    if (n1 != 0) {
                        Copier(a + dest, tmp + c1, n1);
                        dest += n1;
                        c1 += n1;
                        len1 -= n1;
                        if (len1 <= 1) goto fin;
                    }
                    a[dest++] = a[c2++];
                    if (--len2 == 0) goto fin;
                    n2 = GalopGauche(tmp[c1], a, c2, len2, 0);
                    if (n2 != 0) {
                        Copier(a + dest, a + c2, n2);
                        dest += n2;
                        c2 += n2;
                        len2 -= n2;
                        if (len2 == 0) goto fin;
                    }
                    a[dest++] = tmp[c1++];
                    if (--len1 == 1) goto fin;
                    // Each completed round lowers the threshold by one, while leaving the
                    // galloping loop adds two.
                    --mg;
                } while ((n1 >= MinGallop) | (n2 >= MinGallop));
                if (mg < 0) mg = 0;
                mg += 2;
            }
        fin:
            minGallop = mg < 1 ? 1 : mg;
            if (len1 == 1) {
                Copier(a + dest, a + c2, len2);
                a[dest + len2] = tmp[c1];
            } else if (len1 == 0) {
                // With a consistent comparison the largest element stays in tmp to the end; an
                // empty tmp means that the comparer contradicted itself.
                EchecContratComparaison();
            } else {
                Copier(a + dest, tmp + c1, len1);
            }
        }

        // Mirror of FusionBas for a shorter run 2: that run is copied and the merge fills the
        // range from its top down, dest staying len2 places above c1.
        void FusionHaut(int32_t base1, int32_t len1, int32_t base2, int32_t len2)
        {
            T* tmp = Tampon(len2);
            Copier(tmp, a + base2, len2);
            int32_t c1 = base1 + len1 - 1, c2 = len2 - 1, dest = base2 + len2 - 1;
            a[dest--] = a[c1--];
            if (--len1 == 0) {
                Copier(a + dest - (len2 - 1), tmp, len2);
                return;
            }
            if (len2 == 1) {
                dest -= len1;
                c1 -= len1;
                Copier(a + dest + 1, a + c1 + 1, len1);
                a[dest] = tmp[c2];
                return;
            }
            int32_t mg = minGallop;
            for (;;) {
                int32_t n1 = 0, n2 = 0;
                do {
                    // Going down, a tie places run 2's element first, hence higher, which keeps
                    // the order of equals.
                    if (c(tmp[c2], a[c1]) < 0) {
                        a[dest--] = a[c1--];
                        ++n1;
                        n2 = 0;
                        if (--len1 == 0) goto fin;
                    } else {
                        a[dest--] = tmp[c2--];
                        ++n2;
                        n1 = 0;
                        if (--len2 == 1) goto fin;
                    }
                } while ((n1 | n2) < mg);
                do {
                    n1 = len1 - GalopDroite(tmp[c2], a, base1, len1, len1 - 1);
                    if (n1 != 0) {
                        dest -= n1;
                        c1 -= n1;
                        len1 -= n1;
                        Copier(a + dest + 1, a + c1 + 1, n1);
                        if (len1 == 0) goto fin;
                    }
                    a[dest--] = tmp[c2--];
                    if (--len2 == 1) goto fin;
                    n2 = len2 - GalopGauche(a[c1], tmp, 0, len2, len2 - 1);
                    if (n2 != 0) {
                        dest -= n2;
                        c2 -= n2;
                        len2 -= n2;
                        Copier(a + dest + 1, tmp + c2 + 1, n2);
                        if (len2 <= 1) goto fin;
                    }
                    a[dest--] = a[c1--];
                    if (--len1 == 0) goto fin;
                    --mg;
                } while ((n1 >= MinGallop) | (n2 >= MinGallop));
                if (mg < 0) mg = 0;
                mg += 2;
            }
        fin:
            minGallop = mg < 1 ? 1 : mg;
            if (len2 == 1) {
                dest -= len1;
                c1 -= len1;
                Copier(a + dest + 1, a + c1 + 1, len1);
                a[dest] = tmp[c2];
            } else if (len2 == 0) {
                EchecContratComparaison();
            } else {
                // The len2 elements left in tmp fill the bottom of the range, the last of them at
                // dest.
                Copier(a + dest - (len2 - 1), tmp, len2);
            }
        }
    };
};
