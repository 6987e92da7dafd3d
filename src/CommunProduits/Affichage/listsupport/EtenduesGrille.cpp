#include "CommunProduits/Affichage/listsupport/EtenduesGrille.h"

#include "CommunProduits/Affichage/listsupport/TypesListeVelloria.h"

#include <algorithm>
#include <bit>

namespace
{
// A negative size would make entries overlap: it is a hidden entry.
int32_t TailleValide(int32_t AValeur) { return AValeur < 0 ? 0 : AValeur; }

int64_t Cout(int32_t ATaille, int32_t ALigne) { return ATaille > 0 ? int64_t(ATaille) + ALigne : 0; }
}

void TEtenduesGrille::Liberer()
{
    FExiste = false;
    FTailles.clear();
    FTailles.shrink_to_fit();
    FArbre.clear();
    FArbre.shrink_to_fit();
    FMasque = 0;
}

void TEtenduesGrille::Creer(int32_t ACompte, int32_t ADefaut)
{
    FExiste = true;
    FTailles.assign(static_cast<size_t>(std::max(ACompte, 0)), TailleValide(ADefaut));
    Reconstruire();
}

int32_t TEtenduesGrille::Element(int32_t I) const
{
    if (I == 0) return Compte();
    if (I < 1 || I > Compte()) return 0;
    return FTailles[static_cast<size_t>(I - 1)];
}

void TEtenduesGrille::SetTaille(int32_t I, int32_t AValeur)
{
    const int32_t v = TailleValide(AValeur);
    const int32_t avant = FTailles[static_cast<size_t>(I)];
    if (v == avant) return;
    FTailles[static_cast<size_t>(I)] = v;
    Ajouter(I, int64_t(v) - avant, (v > 0 ? 1 : 0) - (avant > 0 ? 1 : 0));
}

void TEtenduesGrille::ModifierTailles(int32_t AIndex, int32_t AAmount, int32_t ADefaut)
{
    if (AAmount == 0) return;
    const int32_t ancien = Compte();
    if (AIndex < 0 || AIndex > ancien) throw EInvalidListOperation(QStringLiteral("Index de grille hors limites"));
    const int64_t nouveau = int64_t(ancien) + AAmount;
    if (nouveau < 0) throw EInvalidListOperation(QStringLiteral("Trop de lignes ou colonnes supprimées"));
    if (nouveau > CompteMaximum) throw EInvalidListOperation(QStringLiteral("Grille trop grande pour l'opération"));
    // The entries up to AIndex stay; every later one takes the default.
    FTailles.resize(static_cast<size_t>(nouveau));
    for (int64_t i = AIndex; i < nouveau; ++i) FTailles[static_cast<size_t>(i)] = TailleValide(ADefaut);
    if (nouveau == 0) FTailles.shrink_to_fit();
    FExiste = true;
    Reconstruire();
}

void TEtenduesGrille::AjusterTailles(int32_t ANewCount, int32_t ADefaut)
{
    ModifierTailles(Compte(), int32_t(std::clamp<int64_t>(int64_t(ANewCount) - Compte(), INT32_MIN, INT32_MAX)), ADefaut);
}

void TEtenduesGrille::DeplacerTaille(int32_t AFrom, int32_t ATo)
{
    if (AFrom == ATo || AFrom < 0 || ATo < 0 || AFrom >= Compte() || ATo >= Compte()) return;
    auto debut = FTailles.begin();
    if (AFrom < ATo) std::rotate(debut + AFrom, debut + AFrom + 1, debut + ATo + 1);
    else std::rotate(debut + ATo, debut + AFrom, debut + AFrom + 1);
    Reconstruire();
}

void TEtenduesGrille::Reconstruire()
{
    const size_t n = FTailles.size();
    FArbre.assign(n + 1, TNoeud{});
    for (size_t i = 1; i <= n; ++i)
    {
        const int32_t t = FTailles[i - 1];
        FArbre[i].Somme += t;
        FArbre[i].Nombre += t > 0 ? 1 : 0;
        const size_t parent = i + (i & (~i + 1));
        if (parent <= n)
        {
            FArbre[parent].Somme += FArbre[i].Somme;
            FArbre[parent].Nombre += FArbre[i].Nombre;
        }
    }
    FMasque = n == 0 ? 0 : int32_t(std::bit_floor(n));
}

void TEtenduesGrille::Ajouter(int32_t I, int64_t ASomme, int32_t ANombre)
{
    const size_t n = FTailles.size();
    for (size_t i = size_t(I) + 1; i <= n; i += i & (~i + 1))
    {
        FArbre[i].Somme += ASomme;
        FArbre[i].Nombre += ANombre;
    }
}

TEtenduesGrille::TNoeud TEtenduesGrille::Prefixe(int32_t AFin) const
{
    TNoeud r;
    for (size_t i = size_t(std::clamp(AFin, 0, Compte())); i > 0; i -= i & (~i + 1))
    {
        r.Somme += FArbre[i].Somme;
        r.Nombre += FArbre[i].Nombre;
    }
    return r;
}

int32_t TEtenduesGrille::RechercheDescendante(int64_t ACible, int32_t ALigne) const
{
    int32_t pos = 0;
    int64_t reste = ACible;
    for (int32_t pas = FMasque; pas > 0; pas >>= 1)
    {
        const int32_t suivant = pos + pas;
        if (suivant > Compte()) continue;
        const TNoeud& noeud = FArbre[static_cast<size_t>(suivant)];
        const int64_t cout = noeud.Somme + int64_t(ALigne) * noeud.Nombre;
        if (cout <= reste)
        {
            pos = suivant;
            reste -= cout;
        }
    }
    return pos;
}

int64_t TEtenduesGrille::Somme(int32_t ADebut, int32_t AFin, int32_t ALigne, int32_t ADefaut) const
{
    ADebut = std::max(ADebut, 0);
    if (AFin <= ADebut) return 0;
    const int32_t stockees = FExiste ? Compte() : 0;
    int64_t r = 0;
    if (ADebut < stockees)
    {
        const int32_t fin = std::min(AFin, stockees);
        const TNoeud a = Prefixe(ADebut), b = Prefixe(fin);
        r += (b.Somme - a.Somme) + int64_t(ALigne) * (b.Nombre - a.Nombre);
    }
    const int32_t debutDefaut = std::max(ADebut, stockees);
    if (AFin > debutDefaut) r += int64_t(AFin - debutDefaut) * Cout(TailleValide(ADefaut), ALigne);
    return r;
}

int32_t TEtenduesGrille::IndexAuDecalage(int32_t ADebut, int32_t AFin, int64_t ADecalage, int32_t ALigne,
                                         int32_t ADefaut) const
{
    ADebut = std::max(ADebut, 0);
    if (ADecalage < 0 || AFin <= ADebut) return -1;
    const int32_t stockees = FExiste ? Compte() : 0;
    if (ADebut < stockees)
    {
        const TNoeud a = Prefixe(ADebut);
        const int64_t base = a.Somme + int64_t(ALigne) * a.Nombre;
        // Entries [0, p) cost at most base + ADecalage: entry p is the one under the offset.
        const int32_t p = RechercheDescendante(base + ADecalage, ALigne);
        if (p < stockees) return p < AFin ? p : -1;
        ADecalage -= Somme(ADebut, stockees, ALigne, ADefaut);
        ADebut = stockees;
    }
    const int64_t cout = Cout(TailleValide(ADefaut), ALigne);
    if (cout == 0) return -1;
    const int64_t i = ADebut + ADecalage / cout;
    return i < AFin ? int32_t(i) : -1;
}

int32_t TEtenduesGrille::NombreNonNulles(int32_t ADebut, int32_t AFin, int32_t ADefaut) const
{
    ADebut = std::max(ADebut, 0);
    if (AFin <= ADebut) return 0;
    const int32_t stockees = FExiste ? Compte() : 0;
    int32_t r = 0;
    if (ADebut < stockees) r += Prefixe(std::min(AFin, stockees)).Nombre - Prefixe(ADebut).Nombre;
    const int32_t debutDefaut = std::max(ADebut, stockees);
    if (AFin > debutDefaut && TailleValide(ADefaut) > 0) r += AFin - debutDefaut;
    return r;
}

int32_t TEtenduesGrille::SuivanteNonNulle(int32_t ADebut, int32_t AFin, int32_t ADefaut) const
{
    // The entry under offset 0 of a cost that counts one per non-zero entry.
    ADebut = std::max(ADebut, 0);
    if (AFin <= ADebut) return -1;
    const int32_t stockees = FExiste ? Compte() : 0;
    if (ADebut < stockees)
    {
        const int32_t avant = Prefixe(ADebut).Nombre;
        if (Prefixe(stockees).Nombre > avant)
        {
            // Descent on the counts alone: the first position whose count passes avant.
            int32_t pos = 0;
            int32_t reste = avant;
            for (int32_t pas = FMasque; pas > 0; pas >>= 1)
            {
                const int32_t suivant = pos + pas;
                if (suivant > Compte()) continue;
                if (FArbre[static_cast<size_t>(suivant)].Nombre <= reste)
                {
                    pos = suivant;
                    reste -= FArbre[static_cast<size_t>(suivant)].Nombre;
                }
            }
            return pos < AFin ? pos : -1;
        }
        ADebut = stockees;
    }
    return TailleValide(ADefaut) > 0 && ADebut < AFin ? ADebut : -1;
}
