#include "sessions/types/IPPosteConnecte.h"
#include "core/containers/CollationService.h"
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>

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

namespace {

// The first-level weights of the printable ASCII characters in the user's order, read from the
// collation service's own keys once per order (a locale or an interceptor replaced). A character
// is taken when no contraction or context of the locale ends with it, its first level is one to
// four bytes, and the key of every two taken characters is their weights one after the other
// (no bytes shared between characters): the first level of a text of taken characters is then
// their weights end to end, exactly.
struct TPoidsPremierNiveau
{
    bool Lu = false;
    bool Valide = false;   // some character taken (none under an interceptor)
    uint64_t Generation = 0;
    std::array<uint8_t, 128> Longueur{};   // 0: not taken
    std::array<std::array<uint8_t, 4>, 128> Octets{};
    std::array<uint32_t, 128> Mot{};   // the same bytes from the high end, zeros after them

    void Lire()
    {
        LireTous();
        for (size_t x = 0; x < 128; ++x) {
            Mot[x] = 0;
            for (size_t k = 0; k < Longueur[x]; ++k) Mot[x] |= uint32_t(Octets[x][k]) << (24 - 8 * k);
        }
        Valide = std::any_of(Longueur.begin(), Longueur.end(), [](uint8_t n) { return n != 0; });
    }

    void LireTous()
    {
        Longueur.fill(0);
        constexpr uint32_t premierNiveau = WinLocale::NORM_IGNORECASE | WinLocale::NORM_IGNORENONSPACE;
        const std::array<bool, 256> exclus = CaracteresFinissantUneContraction(NomLocaleUtilisateur(), 128);
        QByteArray cle;
        for (char16_t x = 0x20; x < 0x7F; ++x) {
            // the service's key: 1, the first level, 0
            if (exclus[x] || !CleTriUtilisateur(premierNiveau, QStringView(&x, 1), cle)) continue;
            const qsizetype n = cle.size() - 2;
            if (n < 1 || n > 4 || cle[0] != 1 || cle.back() != 0) continue;
            Longueur[x] = uint8_t(n);
            std::memcpy(Octets[x].data(), cle.constData() + 1, size_t(n));
        }
        QByteArray attendue;
        for (char16_t x = 0x20; x < 0x7F; ++x)
            for (char16_t y = 0x20; x < 0x7F && Longueur[x] && y < 0x7F; ++y) {
                if (!Longueur[y]) continue;
                const char16_t paire[2] = {x, y};
                attendue = '\1' + QByteArray(reinterpret_cast<const char*>(Octets[x].data()), Longueur[x])
                           + QByteArray(reinterpret_cast<const char*>(Octets[y].data()), Longueur[y]) + '\0';
                if (!CleTriUtilisateur(premierNiveau, QStringView(paire, 2), cle) || cle != attendue) {
                    Longueur.fill(0);   // none taken
                    return;
                }
            }
    }

    // Where the first level tells two texts of taken characters apart: -1 or 1; 0 when it does
    // not (equal there, a character not taken).
    int32_t Comparer(QStringView A, QStringView B) const
    {
        const char16_t* a = A.utf16();
        const char16_t* b = B.utf16();
        const qsizetype na = A.size(), nb = B.size(), n = std::min(na, nb);
        const auto pris = [this](const char16_t* T, qsizetype ADe, qsizetype AA) {
            for (qsizetype i = ADe; i < AA; ++i)
                if (T[i] >= 128 || !Longueur[T[i]]) return false;
            return true;
        };
        // character by character while the weights have one length: the first that differ
        // within it decide, once every character of both texts is known to be taken
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t x = a[i], y = b[i];
            if (x == y) {
                if (x >= 128 || !Longueur[x]) return 0;
                continue;
            }
            if (x >= 128 || y >= 128 || !Longueur[x] || !Longueur[y]) return 0;
            const uint32_t d = Mot[x] ^ Mot[y];
            if (!d) continue;   // one weight (a letter and its capital)
            if (uint32_t(__builtin_clz(d) / 8) >= std::min(Longueur[x], Longueur[y]))
                return ParOctets(A.sliced(i), B.sliced(i));   // one weight starts the other
            if (!pris(a, i + 1, na) || !pris(b, i + 1, nb)) return 0;
            return Mot[x] < Mot[y] ? -1 : 1;
        }
        // one text's weights start the other's: the shorter first
        if (na == nb || !pris(a, n, na) || !pris(b, n, nb)) return 0;
        return na < nb ? -1 : 1;
    }

private:
    // Comparer by the texts' weights end to end.
    int32_t ParOctets(QStringView A, QStringView B) const
    {
        constexpr qsizetype Max = 64;
        if (A.size() > Max || B.size() > Max) return 0;
        uint8_t a[4 * Max], b[4 * Max];
        const auto poser = [this](QStringView T, uint8_t* D) -> qsizetype {
            qsizetype n = 0;
            for (const QChar q : T) {
                const char16_t x = q.unicode();
                if (x >= 128 || !Longueur[x]) return -1;
                std::memcpy(D + n, Octets[x].data(), 4);   // room for four: the next overwrites
                n += Longueur[x];
            }
            return n;
        };
        const qsizetype na = poser(A, a);
        if (na < 0) return 0;
        const qsizetype nb = poser(B, b);
        if (nb < 0) return 0;
        if (const int c = std::memcmp(a, b, size_t(std::min(na, nb)))) return c < 0 ? -1 : 1;
        return na == nb ? 0 : (na < nb ? -1 : 1);
    }
};

const TPoidsPremierNiveau& PoidsPremierNiveau()
{
    thread_local TPoidsPremierNiveau p;
    const uint64_t g = GenerationCollationUtilisateur();
    if (!p.Lu || p.Generation != g) {
        p.Lire();
        p.Lu = true;
        p.Generation = g;
    }
    return p;
}

} // namespace

int32_t TXiIPPosteConnecte::ComparerPremierNiveau(const QString& A, const QString& B)
{
    const TPoidsPremierNiveau& p = PoidsPremierNiveau();
    if (!p.Valide) return 0;
    // the service puts the empty text below every other
    if (A.isEmpty() || B.isEmpty()) return A.isEmpty() == B.isEmpty() ? 0 : (A.isEmpty() ? -1 : 1);
    return p.Comparer(A, B);
}

int32_t TXiIPPosteConnecte::ComparerIdentifiantMachine(const QString& A, const QString& B)
{
    // the first level decides wherever it differs, at every strength: most names are told apart
    // there without the collator (and are not the same text)
    if (const int32_t r = ComparerPremierNiveau(A, B)) return r;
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
