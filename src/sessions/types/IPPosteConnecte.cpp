#include "sessions/types/IPPosteConnecte.h"
#include "core/containers/CollationService.h"
#include <cstddef>

namespace {

using T = TypeIPPosteConnecte;

template <typename V>
int32_t Signe(const V& A, const V& B)
{
    return (B < A) - (A < B);
}

// One key then the address and the station: ANiveau 1 stops after the key, 2 after the next.
template <typename Cle>
TComparateurContenu_ ComparaisonAvecCle(Cle ACle)
{
    return [ACle](const void* APtrA, const void* APtrB, int32_t ANiveau) -> int32_t {
        const T& a = *static_cast<const T*>(APtrA);
        const T& b = *static_cast<const T*>(APtrB);
        int32_t r = ACle(a, b);
        if (r || ANiveau == 1) return r;
        r = TXiIPPosteConnecte::ComparerIP(a.IP, b.IP);
        if (r || ANiveau == 2) return r;
        return TXiIPPosteConnecte::ComparerIdentifiantMachine(a.IdentifiantMachine, b.IdentifiantMachine);
    };
}

int32_t ComparaisonPrincipale(const void* APtrA, const void* APtrB, int32_t ANiveau)
{
    const T& a = *static_cast<const T*>(APtrA);
    const T& b = *static_cast<const T*>(APtrB);
    const int32_t r = TXiIPPosteConnecte::ComparerIP(a.IP, b.IP);
    if (r || ANiveau == 1) return r;
    return TXiIPPosteConnecte::ComparerIdentifiantMachine(a.IdentifiantMachine, b.IdentifiantMachine);
}

} // namespace

TXiIPPosteConnecte::TXiIPPosteConnecte()
{
    const auto creer = [this](bool AUnique, TComparateurContenu_ AComparaison) {
        return NewObject<TIndexComparaison<T>>(this, std::move(AComparaison), QList<TInfoChamp*>(), ModeIndexation(AUnique),
                                               std::unique_ptr<TObject>(), std::unique_ptr<TComparateurChamps>());
    };
    FOrdres[OrdreIPPosteConnecte::Principal - 1] = creer(true, &ComparaisonPrincipale);
    FOrdres[OrdreIPPosteConnecte::Tickcount - 1] =
        creer(false, ComparaisonAvecCle([](const T& a, const T& b) { return Signe(a.TickcountDernierEvenement, b.TickcountDernierEvenement); }));
    FOrdres[OrdreIPPosteConnecte::BlackListe - 1] =
        creer(false, ComparaisonAvecCle([](const T& a, const T& b) { return Signe(a.EnBlackListe, b.EnBlackListe); }));
    FOrdres[OrdreIPPosteConnecte::NombreSuspension - 1] =
        creer(false, ComparaisonAvecCle([](const T& a, const T& b) { return Signe(a.NombreSuspension, b.NombreSuspension); }));
    // their first keys, so that a refill sorts each order on its integers rather than its rows
    using K = TypeCleEntiereTete::TType;
    FOrdres[OrdreIPPosteConnecte::Tickcount - 1]->DeclarerCleEntiereTete({int32_t(offsetof(T, TickcountDernierEvenement)), K::Entier64});
    FOrdres[OrdreIPPosteConnecte::BlackListe - 1]->DeclarerCleEntiereTete({int32_t(offsetof(T, EnBlackListe)), K::Naturel8});
    FOrdres[OrdreIPPosteConnecte::NombreSuspension - 1]->DeclarerCleEntiereTete({int32_t(offsetof(T, NombreSuspension)), K::Naturel32});
}

TIndexComparaison<TypeIPPosteConnecte>* TXiIPPosteConnecte::GetOrdre(int32_t AGenre) const
{
    if (AGenre < 1 || AGenre > 4) return nullptr;
    return FOrdres[AGenre - 1];
}

int32_t TXiIPPosteConnecte::ComparerIP(const QByteArray& A, const QByteArray& B)
{
    const qsizetype n = A.size();
    if (n != B.size()) return n < B.size() ? -1 : 1;
    // byte by byte in place: an address is 4 or 16 bytes, and every order of the table compares
    // them (a call to memcmp cost more than the comparison)
    const auto* a = reinterpret_cast<const uint8_t*>(A.constData());
    const auto* b = reinterpret_cast<const uint8_t*>(B.constData());
    for (qsizetype i = 0; i < n; ++i)
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    return 0;
}

int32_t TXiIPPosteConnecte::ComparerIdentifiantMachine(const QString& A, const QString& B)
{
    if (A == B) return 0;
    const int32_t r = CompareStringW(WinLocale::LOCALE_SYSTEM_DEFAULT, 0, reinterpret_cast<const char16_t*>(A.utf16()),
                                     int32_t(A.size()), reinterpret_cast<const char16_t*>(B.utf16()), int32_t(B.size()));
    return r == 0 ? 0 : r - 2;
}

uint32_t TypeParametreInterdictionApplication::Bit(TypeParametreSecuriteClientServeur A,
                                                   TypeParametreSecuriteClientServeur B)
{
    using P = TypeParametreSecuriteClientServeur;
    const auto serveur = [](P X) { return X <= P::ParametreSecurite_AdresseServeur ? P::ParametreSecurite_AdresseServeur : X; };
    A = serveur(A);
    B = serveur(B);
    struct Paire { P A; P B; uint32_t Bit; };
    static constexpr Paire paires[] = {
        {P::ParametreSecurite_AdresseServeurHttp, P::ParametreSecurite_AdresseServeur, 1},
        {P::ParametreSecurite_AdresseRelais, P::ParametreSecurite_AdresseServeur, 2},
        {P::ParametreSecurite_AdresseServiceWeb, P::ParametreSecurite_AdresseServeur, 4},
        {P::ParametreSecurite_AdresseClient, P::ParametreSecurite_AdresseServeur, 8},
        {P::ParametreSecurite_AdresseClient, P::ParametreSecurite_AdresseServeurHttp, 16},
        {P::ParametreSecurite_AdresseClient, P::ParametreSecurite_AdresseRelais, 32},
        {P::ParametreSecurite_AdresseClient, P::ParametreSecurite_AdresseServiceWeb, 64},
        {P::ParametreSecurite_AdresseClientEchangeData, P::ParametreSecurite_AdresseServeur, 128},
        {P::ParametreSecurite_AdresseClient, P::ParametreSecurite_AdresseClientEchangeData, 256},
    };
    for (const Paire& p : paires)
        if (p.A == A && p.B == B) return p.Bit;
    return 0;
}

bool TypeParametreInterdictionApplication::EstInterdit(TypeParametreSecuriteClientServeur A,
                                                       TypeParametreSecuriteClientServeur B) const
{
    const uint32_t bit = Bit(A, B);
    return bit && (FValeur & bit);
}

void TypeParametreInterdictionApplication::SetInterdit(TypeParametreSecuriteClientServeur A,
                                                       TypeParametreSecuriteClientServeur B, bool AValeur)
{
    const uint32_t bit = Bit(A, B);
    if (AValeur)
        FValeur |= bit;
    else
        FValeur &= ~bit;
}
