#include "core/containers/CollationService.h"
#include "core/ClasseFinalisable.h"
#include "core/containers/OctetsEnPlace.h"
#include <QByteArray>
#include <algorithm>
#include <array>
#include <atomic>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unicode/ucol.h>
#include <unicode/uloc.h>
#include <unicode/uset.h>
#include <utility>
#include <vector>

using namespace WinLocale;

namespace {

// The few bytes of AOctets at ADestination; a key's pieces are a handful of bytes, copied inline
// by two overlapping words rather than by a call.
[[gnu::always_inline]] inline uint8_t* Ajouter(uint8_t* ADestination, const QByteArray& AOctets)
{
    const size_t n = size_t(AOctets.size());
    const char* s = AOctets.constData();
    const auto deux = [&](auto AMot) {
        constexpr size_t t = sizeof AMot;
        std::memcpy(&AMot, s, t);
        std::memcpy(ADestination, &AMot, t);
        std::memcpy(&AMot, s + n - t, t);
        std::memcpy(ADestination + n - t, &AMot, t);
    };
    if (n > 16) std::memcpy(ADestination, s, n);
    else if (n >= 8) deux(uint64_t());
    else if (n >= 4) deux(uint32_t());
    else if (n >= 2) deux(uint16_t());
    else if (n == 1) *ADestination = uint8_t(*s);
    return ADestination + n;
}

// A collator's sort keys of short texts of the first 256 code points (ASCII and Latin-1) made
// without ICU: each character's one primary byte, then the bytes that follow the primaries of
// that many characters. Every figure is read from the collator itself; a character is taken only
// when its own key and its key beside every other taken character are exactly ICU's (no
// contraction, expansion, multi-byte or compressed primary, every lower level the reference
// letter's), so a key made here is ICU's key, bytes and all, and compares with keys of other
// texts as ICU's does.
// Characters of a two-byte primary (an '@', a '-' in most locales) are taken apart, for texts
// without accents (see CleAvecPrimairesDoubles).
// At the secondary strength alone (texts without case), letters with accents are taken too: their
// secondary bytes depend only on how many letters without accents came since the last accent,
// and are read from ICU's keys for every such count.
struct TClesLatin1
{
    static constexpr int32_t LongueurMax = 64;
    const UCollator* Collationneur = nullptr;
    std::array<uint8_t, 256> Primaire{};   // 0: not taken
    std::array<QByteArray, LongueurMax + 1> Suite;
    // Letters with accents: 1 + their row in Secondaires (0: none). A row holds, for k letters
    // since the last accent (the accented one included), the secondary bytes they give.
    std::array<uint8_t, 256> Accent{};
    std::vector<std::array<QByteArray, LongueurMax + 1>> Secondaires;
    // The secondary bytes of k letters without accents at the end of a text.
    std::array<QByteArray, LongueurMax + 1> FinSecondaire;
    // The most bytes one accent's secondaries and the end's take (see Achever).
    qsizetype MaxSecondaire = 0, MaxFin = 0;
    // The same secondaries each in one word, zeros after them, when all of them fit: one store.
    struct TMorceau
    {
        uint64_t Octets = 0;
        qsizetype Taille = 0;
    };
    bool MorceauxCourts = false;
    std::vector<std::array<TMorceau, LongueurMax + 1>> MorceauxSecondaires;
    std::array<TMorceau, LongueurMax + 1> MorceauxFin{};
    // What Cle reads of a character below 256: its primary in the low byte, and the marks below.
    static constexpr uint32_t NonPris = 1u << 16, AvecAccent = 1u << 17;
    std::array<uint32_t, 256> Entree = [] {
        std::array<uint32_t, 256> e;
        e.fill(NonPris);
        return e;
    }();

    // MaxSecondaire, MaxFin and Entree, once Primaire, Accent, Secondaires and FinSecondaire are set.
    void Achever()
    {
        MaxSecondaire = MaxFin = 0;
        for (const auto& ligne : Secondaires)
            for (const QByteArray& o : ligne) MaxSecondaire = std::max(MaxSecondaire, o.size());
        for (const QByteArray& o : FinSecondaire) MaxFin = std::max(MaxFin, o.size());
        const auto morceau = [](const QByteArray& AOctets) {
            TMorceau m;
            m.Taille = AOctets.size();
            if (m.Taille) std::memcpy(&m.Octets, AOctets.constData(), size_t(m.Taille));
            return m;
        };
        MorceauxCourts = MaxSecondaire <= qsizetype(sizeof(uint64_t)) && MaxFin <= qsizetype(sizeof(uint64_t));
        MorceauxSecondaires.clear();
        if (MorceauxCourts) {
            for (const auto& ligne : Secondaires) {
                auto& m = MorceauxSecondaires.emplace_back();
                for (size_t k = 0; k <= LongueurMax; ++k) m[k] = morceau(ligne[k]);
            }
            for (size_t k = 0; k <= LongueurMax; ++k) MorceauxFin[k] = morceau(FinSecondaire[k]);
        }
        for (size_t c = 0; c < 256; ++c)
            Entree[c] = Primaire[c] ? Primaire[c] | (Accent[c] ? AvecAccent : 0) : NonPris;
        for (size_t n = 0; n <= LongueurMax; ++n) {
            SuitesCourtes[n].fill(0);
            if (Suite[n].size() <= TailleSuiteCourte) std::memcpy(SuitesCourtes[n].data(), Suite[n].constData(), size_t(Suite[n].size()));
            PlaceSansAccent[n] = qsizetype(1 + n) + std::max<qsizetype>(Suite[n].size(), TailleSuiteCourte);
        }
    }

    // False when a character is not taken or the text is too long: ACle is then untouched when
    // too long, else holds a part of a key (the caller makes the whole key another way). ATexte:
    // UTF-16 or Latin-1 code units.
    // AAgrandir: ACle's room grows when it must; without it, -1 when the room is short (ACle may
    // then hold a part of a key too), 0 as false, 1 as true.
    template <bool AAgrandir = true, typename Car>
    int32_t Cle(const Car* ATexte, qsizetype n, QByteArray& ACle) const
    {
        if (n > LongueurMax) return false;
        // The primaries written in one pass, what the characters are gathered and tested once
        // after it: the size without accents is known beforehand, and a key with accents starts
        // with the same bytes. The room takes a whole short suite copied at once.
        uint8_t* d = Place<AAgrandir>(ACle, PlaceSansAccent[size_t(n)]);
        if constexpr (!AAgrandir) {
            if (!d) return -1;
        }
        *d++ = 1;
        uint32_t vus = 0;
        if constexpr (sizeof(Car) == 1) {
#pragma GCC unroll 4
            for (qsizetype i = 0; i < n; ++i) {
                const uint32_t e = Entree[ATexte[i]];
                d[i] = uint8_t(e);
                vus |= e;
            }
        } else {
            // a character beyond Latin-1 first, four units a word (the last word may overlap the
            // one before): the pass below then reads their low bytes alone, as the Latin-1 one
            if (HorsLatin1Utf16(ATexte, n)) return false;
#pragma GCC unroll 4
            for (qsizetype i = 0; i < n; ++i) {
                const uint32_t e = Entree[uint8_t(ATexte[i])];
                d[i] = uint8_t(e);
                vus |= e;
            }
        }
        if (vus & NonPris) return false;
        if (vus & AvecAccent) return CleAvecAccents<AAgrandir>(ATexte, n, ACle);
        const QByteArray& suite = Suite[n];
        if (suite.size() <= TailleSuiteCourte) {
            // the room is there: every byte of the padded suite at once, the size then cut
            std::memcpy(d + n, SuitesCourtes[size_t(n)].data(), TailleSuiteCourte);
            FixerTaille(ACle, 1 + n + suite.size());
        } else {
            Ajouter(d + n, suite);
        }
        return true;
    }

    // Beside the characters of Primaire, those of a two-byte primary (0: none), high byte first.
    std::array<uint16_t, 256> PrimaireDouble{};
    bool AvecPrimairesDoubles = false;
    // The key of a text of taken characters without accents, some of them of a two-byte primary
    // (an address's '@'): each character's primary bytes, then the suite of the text's length.
    // False otherwise, ACle then holding a part of a key.
    template <typename Car>
    bool CleAvecPrimairesDoubles(const Car* ATexte, qsizetype n, QByteArray& ACle) const
    {
        if (!AvecPrimairesDoubles || n > LongueurMax) return false;
        const QByteArray& suite = Suite[size_t(n)];
        uint8_t* const debut = PoserTaille(ACle, 1 + 2 * n + suite.size());
        uint8_t* d = debut;
        *d++ = 1;
        for (qsizetype i = 0; i < n; ++i) {
            const auto c = uint32_t(ATexte[i]);
            if (c >= 256) return false;
            if (const uint16_t p = PrimaireDouble[c]) {
                *d++ = uint8_t(p >> 8);
                *d++ = uint8_t(p);
            } else if (Primaire[c] && !Accent[c]) {
                *d++ = Primaire[c];
            } else {
                return false;
            }
        }
        d = Ajouter(d, suite);
        FixerTaille(ACle, d - debut);
        return true;
    }

    // Suite, each one that fits padded with zeros to TailleSuiteCourte bytes (set by Achever).
    static constexpr qsizetype TailleSuiteCourte = 16;
    std::array<std::array<uint8_t, TailleSuiteCourte>, LongueurMax + 1> SuitesCourtes{};
    // The room Cle takes for n characters: set by Achever; before, room for the primaries a
    // table that takes no character writes before it answers false.
    std::array<qsizetype, LongueurMax + 1> PlaceSansAccent = [] {
        std::array<qsizetype, LongueurMax + 1> p;
        for (size_t n = 0; n <= LongueurMax; ++n) p[n] = qsizetype(1 + n) + TailleSuiteCourte;
        return p;
    }();

private:
    // Whether one of the n units is beyond Latin-1.
    [[gnu::always_inline]] static bool HorsLatin1Utf16(const char16_t* ATexte, qsizetype n)
    {
        constexpr uint64_t octetsHauts = 0xFF00FF00FF00FF00u;
        const auto mot = [ATexte](qsizetype AI) {
            uint64_t m;
            std::memcpy(&m, ATexte + AI, sizeof m);
            return m;
        };
        uint64_t ou = 0;
        if (n >= 4) {
            // most names: two words
            ou = mot(0) | mot(n - 4);
            for (qsizetype i = 4; i < n - 4; i += 4) ou |= mot(i);
        } else {
            for (qsizetype i = 0; i < n; ++i) ou |= ATexte[i];
        }
        return ou & octetsHauts;
    }

    // ACle's bytes, its size set to ALongueur: PoserTaille's when growing is allowed, otherwise
    // only in the room ACle holds as its own (nil when short: no call on the way).
    template <bool AAgrandir>
    [[gnu::always_inline]] static uint8_t* Place(QByteArray& ACle, qsizetype ALongueur)
    {
        if constexpr (AAgrandir) {
            return PoserTaille(ACle, ALongueur);
        } else {
            auto& p = ACle.data_ptr();
            if (!ACle.isDetached() || ALongueur > p.size + p.freeSpaceAtEnd()) return nullptr;
            // an array of its own holds its data: the caller's test of nil goes
            if (!p.ptr) __builtin_unreachable();
            p.size = ALongueur;
            p.ptr[ALongueur] = '\0';
            return reinterpret_cast<uint8_t*>(p.ptr);
        }
    }

    // The size of an array whose room holds it already (PoserTaille gave that room).
    [[gnu::always_inline]] static void FixerTaille(QByteArray& AOctets, qsizetype ALongueur)
    {
        auto& p = AOctets.data_ptr();
        p.size = ALongueur;
        p.data()[ALongueur] = '\0';
    }

    // ACle starts with the primaries of every character (Cle put them there). One pass: the
    // room for the most secondaries the text may take, the key's size once written.
    template <bool AAgrandir, typename Car>
    int32_t CleAvecAccents(const Car* ATexte, qsizetype n, QByteArray& ACle) const
    {
        // room for a whole word after the last secondaries
        uint8_t* const debut = Place<AAgrandir>(ACle, 1 + n + 2 + n * MaxSecondaire + MaxFin + qsizetype(sizeof(uint64_t)));
        if constexpr (!AAgrandir) {
            if (!debut) return -1;
        }
        uint8_t* d = debut + 1 + n;
        *d++ = 1;
        // the letters since the last accent, that one included, counted from its place
        qsizetype dernier = -1;
        if (MorceauxCourts) {
            const auto poser = [&d](const TMorceau& AMorceau) {
                std::memcpy(d, &AMorceau.Octets, sizeof AMorceau.Octets);
                d += AMorceau.Taille;
            };
            for (qsizetype i = 0; i < n; ++i) {
                if (const uint8_t a = Accent[uint8_t(ATexte[i])]) {
                    poser(MorceauxSecondaires[a - 1][size_t(i - dernier)]);
                    dernier = i;
                }
            }
            poser(MorceauxFin[size_t(n - 1 - dernier)]);
        } else {
            for (qsizetype i = 0; i < n; ++i) {
                if (const uint8_t a = Accent[uint8_t(ATexte[i])]) {
                    d = Ajouter(d, Secondaires[a - 1][size_t(i - dernier)]);
                    dernier = i;
                }
            }
            d = Ajouter(d, FinSecondaire[size_t(n - 1 - dernier)]);
        }
        *d++ = 0;
        FixerTaille(ACle, d - debut);
        return true;
    }
};

// Process-wide state of the collation service: the collators opened so far, by locale and
// flags, and the user's locale with its collator of the list and set order.
struct TEtatCollation
{
    std::mutex Section;
    std::map<std::pair<QByteArray, uint32_t>, UCollator*> Collationneurs;
    QString LocaleUtilisateur;
    bool LocaleUtilisateurForcee = false;
    // The user's locale's collators at hand, by flags (those of FlagsRetenus, all in the low
    // six bits): no lock and no lookup for the comparisons made all day long.
    std::array<std::atomic<UCollator*>, 64> CollationneursUtilisateur{};
    // Beside them, their keys of short Latin-1 texts (see TClesLatin1), made once per collator.
    std::array<std::atomic<const struct TClesLatin1*>, 64> ClesLatin1Utilisateur{};
    std::map<const UCollator*, std::unique_ptr<TClesLatin1>> ClesLatin1;

    ~TEtatCollation()
    {
        for (auto& [cle, c] : Collationneurs) ucol_close(c);
    }
};

constinit std::mutex GCreation;
constinit std::atomic<TEtatCollation*> GEtat{nullptr};
constinit std::atomic<IIntercepteurCompareString*> GIntercepteur{nullptr};
RefPtr<IIntercepteurCompareString> GIntercepteurDetenu;   // keeps GIntercepteur alive
constinit std::atomic<uint64_t> GGenerationCollation{0};

// "fr_FR.UTF-8@euro" -> "fr_FR"; "C" and "POSIX" -> "" (root).
QString LocaleIcuDeNomPosix(const QByteArray& ANom)
{
    QByteArray n = ANom;
    const int p = n.indexOf('.');
    if (p >= 0) n.truncate(p);
    const int a = n.indexOf('@');
    if (a >= 0) n.truncate(a);
    if (n == "C" || n == "POSIX") return QString();
    return QString::fromLatin1(n).replace(QLatin1Char('-'), QLatin1Char('_'));
}

QString LocaleDeLEnvironnement()
{
    for (const char* v : {"LC_ALL", "LC_COLLATE", "LANG"}) {
        const char* s = std::getenv(v);
        if (s && *s) return LocaleIcuDeNomPosix(s);
    }
    if (const char* s = std::setlocale(LC_COLLATE, nullptr)) return LocaleIcuDeNomPosix(s);
    return QString();
}

} // namespace

// The singleton of the collation service: released with the late finalisations.
class TServiceCollation : public TClasseFinalisable
{
    VW_CLASS(TServiceCollation, TClasseFinalisable)
    VW_CLASSE_FINALISABLE(TServiceCollation)
public:
    static TEtatCollation& Etat()
    {
        if (TEtatCollation* e = GEtat.load(std::memory_order_acquire)) return *e;
        std::lock_guard verrou(GCreation);
        if (TEtatCollation* e = GEtat.load(std::memory_order_acquire)) return *e;
        auto* e = new TEtatCollation;
        e->LocaleUtilisateur = LocaleDeLEnvironnement();
        GEtat.store(e, std::memory_order_release);
        Enregistrer<TServiceCollation>(TypeGenreClasseFinalisable::cfFinalisationTardive);
        return *e;
    }
    static void Finaliser()
    {
        std::lock_guard verrou(GCreation);
        delete GEtat.exchange(nullptr);
    }
};

namespace {

UCollator* OuvrirCollationneur(const QByteArray& ALocale, uint32_t AFlags)
{
    UErrorCode st = U_ZERO_ERROR;
    UCollator* c = ucol_open(ALocale.constData(), &st);
    if (U_FAILURE(st)) return nullptr;
    const bool sansCasse = AFlags & (NORM_IGNORECASE | LINGUISTIC_IGNORECASE);
    const bool sansAccents = AFlags & (NORM_IGNORENONSPACE | LINGUISTIC_IGNOREDIACRITIC);
    UColAttributeValue force = UCOL_IDENTICAL;
    if (sansAccents) {
        force = UCOL_PRIMARY;
        if (!sansCasse) ucol_setAttribute(c, UCOL_CASE_LEVEL, UCOL_ON, &st);
    } else if (sansCasse) {
        force = UCOL_SECONDARY;
    } else if (AFlags & NORM_IGNORESYMBOLS) {
        force = UCOL_TERTIARY;
    }
    ucol_setAttribute(c, UCOL_STRENGTH, force, &st);
    if (AFlags & NORM_IGNORESYMBOLS) ucol_setAttribute(c, UCOL_ALTERNATE_HANDLING, UCOL_SHIFTED, &st);
    if (AFlags & SORT_DIGITSASNUMBERS) ucol_setAttribute(c, UCOL_NUMERIC_COLLATION, UCOL_ON, &st);
    if (U_FAILURE(st)) {
        ucol_close(c);
        return nullptr;
    }
    return c;
}

constexpr uint32_t FlagsRetenus = NORM_IGNORECASE | NORM_IGNORENONSPACE | NORM_IGNORESYMBOLS | SORT_DIGITSASNUMBERS |
                                  LINGUISTIC_IGNORECASE | LINGUISTIC_IGNOREDIACRITIC;
static_assert(FlagsRetenus < std::tuple_size_v<decltype(TEtatCollation::CollationneursUtilisateur)>);

// The collator of a locale and flags, opened once; nil when ICU cannot open one.
UCollator* Collationneur(TEtatCollation& AEtat, const QString& ALocale, uint32_t AFlags)
{
    AFlags &= FlagsRetenus;
    std::lock_guard verrou(AEtat.Section);
    const auto cle = std::make_pair(ALocale.toUtf8(), AFlags);
    auto it = AEtat.Collationneurs.find(cle);
    if (it != AEtat.Collationneurs.end()) return it->second;
    UCollator* c = OuvrirCollationneur(cle.first, AFlags);
    if (c) AEtat.Collationneurs.emplace(cle, c);
    return c;
}

QByteArray CleIcu(const UCollator* AC, std::u16string_view ATexte)
{
    uint8_t tampon[512];
    const int32_t n = ucol_getSortKey(AC, reinterpret_cast<const UChar*>(ATexte.data()), int32_t(ATexte.size()), tampon,
                                      int32_t(sizeof tampon));
    return n > 0 && n <= int32_t(sizeof tampon) ? QByteArray(reinterpret_cast<const char*>(tampon), n) : QByteArray();
}

// Whether AVerifier holds for each of a few texts of at most TClesLatin1::LongueurMax characters
// that together hold every ordered pair of ACaracteres as neighbours (the pairs' sequence of
// order 2, cut with one character of overlap): a few hundred keys made instead of one per pair.
template <typename F>
bool ToutesLesPairesEnTextes(const std::vector<char16_t>& ACaracteres, F&& AVerifier)
{
    const size_t k = ACaracteres.size();
    if (k == 0) return true;
    // i, then i j for every j above i, for each i in turn, and the first again: every pair once
    std::u16string suite;
    suite.reserve(k * k + 1);
    for (size_t i = 0; i < k; ++i) {
        suite.push_back(ACaracteres[i]);
        for (size_t j = i + 1; j < k; ++j) {
            suite.push_back(ACaracteres[i]);
            suite.push_back(ACaracteres[j]);
        }
    }
    suite.push_back(ACaracteres[0]);
    constexpr size_t L = TClesLatin1::LongueurMax;
    for (size_t debut = 0; debut + 1 < suite.size(); debut += L - 1)
        if (!AVerifier(std::u16string_view(suite).substr(debut, L))) return false;
    return true;
}

// Letters with accents for a collator of the secondary strength alone (see TClesLatin1): a letter
// is taken when its keys after 0 to 63 reference letters, and before 1 to 63 of them, are the
// figures read; then every pair of taken characters must give ICU's key, or no accent is taken.
void PrendreAccents(const UCollator* AC, TClesLatin1& AT, const std::array<bool, 256>& AExclus)
{
    UErrorCode st = U_ZERO_ERROR;
    if (ucol_getAttribute(AC, UCOL_STRENGTH, &st) != UCOL_SECONDARY || ucol_getAttribute(AC, UCOL_CASE_LEVEL, &st) != UCOL_OFF
        || ucol_getAttribute(AC, UCOL_FRENCH_COLLATION, &st) != UCOL_OFF
        || ucol_getAttribute(AC, UCOL_ALTERNATE_HANDLING, &st) != UCOL_NON_IGNORABLE || U_FAILURE(st))
        return;
    const char16_t reference = u'a';
    const auto primaireRef = char(AT.Primaire[reference]);
    if (!primaireRef) return;
    // the reference letters' keys: primaries, 1, their secondary bytes, 0
    std::array<QByteArray, TClesLatin1::LongueurMax + 1> fin;
    for (int32_t k = 0; k <= TClesLatin1::LongueurMax; ++k) {
        const QByteArray& s = AT.Suite[size_t(k)];
        if (s.size() < 2 || s.front() != 1 || s.back() != 0) return;
        fin[size_t(k)] = s.mid(1, s.size() - 2);
        if (fin[size_t(k)].contains('\1') || fin[size_t(k)].contains('\0')) return;
    }
    std::vector<std::array<QByteArray, TClesLatin1::LongueurMax + 1>> secondaires;
    std::array<uint8_t, 256> accent{}, primaire = AT.Primaire;
    std::u16string texte;
    for (char16_t c = 0x20; c < 0x100; ++c) {
        if (AExclus[c] || (c >= 0x7F && c < 0xA0) || primaire[c] || secondaires.size() >= 255) continue;
        const QByteArray un = CleIcu(AC, std::u16string_view(&c, 1));
        if (un.size() < 4 || uint8_t(un[0]) < 3 || un[1] != 1) continue;
        const char p = un[0];
        std::array<QByteArray, TClesLatin1::LongueurMax + 1> ligne;
        bool pris = true;
        for (int32_t k = 1; pris && k <= TClesLatin1::LongueurMax; ++k) {
            texte.assign(size_t(k - 1), reference);
            texte.push_back(c);
            const QByteArray cle = CleIcu(AC, texte);
            const QByteArray tete = QByteArray(k - 1, primaireRef) + p + '\1';
            pris = cle.size() > tete.size() + 1 && cle.startsWith(tete) && cle.back() == 0;
            if (pris) ligne[size_t(k)] = cle.mid(tete.size(), cle.size() - tete.size() - 1);
            pris = pris && !ligne[size_t(k)].contains('\1') && !ligne[size_t(k)].contains('\0');
        }
        for (int32_t m = 1; pris && m < TClesLatin1::LongueurMax; ++m) {
            texte.assign(1, c);
            texte.append(size_t(m), reference);
            pris = CleIcu(AC, texte) == p + QByteArray(m, primaireRef) + '\1' + ligne[1] + fin[size_t(m)] + '\0';
        }
        if (!pris) continue;
        secondaires.push_back(std::move(ligne));
        accent[c] = uint8_t(secondaires.size());
        primaire[c] = uint8_t(p);
    }
    if (secondaires.empty()) return;
    TClesLatin1 essai;
    essai.Primaire = primaire;
    essai.Suite = AT.Suite;
    essai.Accent = accent;
    essai.Secondaires = secondaires;
    essai.FinSecondaire = fin;
    essai.Achever();
    QByteArray faite;
    std::vector<char16_t> pris;
    for (char16_t a = 0x20; a < 0x100; ++a)
        if (primaire[a]) pris.push_back(a);
    // texts holding every pair of taken characters first; each pair alone when one is not ICU's
    const bool textes = ToutesLesPairesEnTextes(pris, [&](std::u16string_view ATexte) {
        return essai.Cle(ATexte.data(), qsizetype(ATexte.size()), faite) && faite.mid(1) == CleIcu(AC, ATexte);
    });
    char16_t paire[2];
    for (char16_t a = 0x20; !textes && a < 0x100; ++a) {
        if (!primaire[a]) continue;
        for (char16_t b = 0x20; b < 0x100; ++b) {
            if (!primaire[b] || (!accent[a] && !accent[b])) continue;
            paire[0] = a;
            paire[1] = b;
            if (!essai.Cle(paire, 2, faite) || faite.mid(1) != CleIcu(AC, std::u16string_view(paire, 2))) return;
        }
    }
    AT.Primaire = primaire;
    AT.Accent = accent;
    AT.Secondaires = std::move(secondaires);
    AT.FinSecondaire = std::move(fin);
    AT.Achever();
}

// The characters of a two-byte primary and no lower level but the reference letter's, for texts
// without accents: each one taken when it gives ICU's key beside every character so keyed, those
// of one byte and the others taken.
void PrendrePrimairesDoubles(const UCollator* AC, TClesLatin1& AT, const std::array<bool, 256>& AExclus)
{
    TClesLatin1 essai;
    essai.Primaire = AT.Primaire;
    essai.Accent = AT.Accent;
    essai.Suite = AT.Suite;
    essai.AvecPrimairesDoubles = true;
    bool un = false;
    for (char16_t c = 0x20; c < 0x100; ++c) {
        if (AExclus[c] || (c >= 0x7F && c < 0xA0) || AT.Primaire[c]) continue;
        const QByteArray k = CleIcu(AC, std::u16string_view(&c, 1));
        if (k.size() != 2 + AT.Suite[1].size() || uint8_t(k[0]) < 3 || uint8_t(k[1]) < 3 || k.mid(2) != AT.Suite[1]) continue;
        essai.PrimaireDouble[c] = uint16_t(uint8_t(k[0]) << 8 | uint8_t(k[1]));
        un = true;
    }
    if (!un) return;
    QByteArray faite;
    const auto commeIcu = [&](std::u16string_view ATexte) {
        return essai.CleAvecPrimairesDoubles(ATexte.data(), qsizetype(ATexte.size()), faite) && faite.mid(1) == CleIcu(AC, ATexte);
    };
    const auto pris = [&] {
        std::vector<char16_t> r;
        for (char16_t c = 0x20; c < 0x100; ++c)
            if (essai.PrimaireDouble[c] || (AT.Primaire[c] && !AT.Accent[c])) r.push_back(c);
        return r;
    };
    // texts holding every pair first; when one is not ICU's, each character of two bytes beside
    // those of one byte, then beside the others left, in both orders: one that fails is left to ICU
    if (!ToutesLesPairesEnTextes(pris(), commeIcu)) {
        const auto bonnePaire = [&](char16_t A, char16_t B) {
            const char16_t ab[2] = {A, B}, ba[2] = {B, A};
            return commeIcu(std::u16string_view(ab, 2)) && commeIcu(std::u16string_view(ba, 2));
        };
        for (const bool entreDoubles : {false, true}) {
            const std::vector<char16_t> tous = pris();
            for (const char16_t a : tous) {
                if (!essai.PrimaireDouble[a]) continue;
                for (const char16_t b : tous) {
                    const bool prise = essai.PrimaireDouble[b] ? entreDoubles : !entreDoubles;
                    if (prise && !bonnePaire(a, b)) {
                        essai.PrimaireDouble[a] = 0;
                        break;
                    }
                }
            }
        }
        if (!ToutesLesPairesEnTextes(pris(), commeIcu)) return;
    }
    AT.PrimaireDouble = essai.PrimaireDouble;
    AT.AvecPrimairesDoubles = std::any_of(AT.PrimaireDouble.begin(), AT.PrimaireDouble.end(), [](uint16_t p) { return p != 0; });
}

// The characters below ALimite that end a contraction or context made of such characters alone
// (a range of them: each one); all of them when an item cannot be read. ALue false when the
// collation's contractions cannot be had at all.
std::array<bool, 256> FinsDeContractions(const UCollator* AC, char16_t ALimite, bool& ALue)
{
    std::array<bool, 256> fins{};
    UErrorCode st = U_ZERO_ERROR;
    USet* contractions = uset_openEmpty();
    ucol_getContractionsAndExpansions(AC, contractions, nullptr, true, &st);
    ALue = U_SUCCESS(st);
    for (int32_t i = 0, n = ALue ? uset_getItemCount(contractions) : 0; i < n; ++i) {
        UChar32 debut, fin;
        UChar chaine[64];
        UErrorCode e = U_ZERO_ERROR;
        const int32_t l = uset_getItem(contractions, i, &debut, &fin, chaine, 64, &e);
        if (U_FAILURE(e) || l > 64) fins.fill(true);
        else if (l == 0)
            for (UChar32 c = debut; c <= fin && c < ALimite; ++c) fins[size_t(c)] = true;
        else if (std::all_of(chaine, chaine + l, [ALimite](UChar AU) { return AU < ALimite; }))
            fins[chaine[l - 1]] = true;   // one with another character is never met whole
    }
    uset_close(contractions);
    return fins;
}

std::unique_ptr<TClesLatin1> FaireClesLatin1(const UCollator* AC)
{
    auto t = std::make_unique<TClesLatin1>();
    t->Collationneur = AC;
    // the reference letter's keys give what follows the primaries of n characters
    const char16_t reference = u'a';
    const QByteArray un = CleIcu(AC, std::u16string_view(&reference, 1));
    if (un.size() < 2 || uint8_t(un[0]) < 3) return t;
    const auto primaireRef = uint8_t(un[0]);
    std::u16string texte;
    for (int32_t n = 0; n <= TClesLatin1::LongueurMax; ++n) {
        texte.assign(size_t(n), reference);
        const QByteArray k = CleIcu(AC, texte);
        if (k.size() <= n) return t;
        for (int32_t i = 0; i < n; ++i)
            if (uint8_t(k[i]) != primaireRef) return t;
        t->Suite[n] = k.mid(n);
    }
    // no contraction or context may be met whole in a text made of taken characters: one of
    // its characters is never taken (unless one is beyond Latin-1 already)
    bool lue = false;
    const std::array<bool, 256> exclus = FinsDeContractions(AC, 256, lue);
    if (!lue) return t;
    std::array<uint8_t, 256> primaire{};
    for (char16_t c = 0x20; c < 0x100; ++c) {
        if (exclus[c] || (c >= 0x7F && c < 0xA0)) continue;   // no control character
        const QByteArray k = CleIcu(AC, std::u16string_view(&c, 1));
        if (k.size() == 1 + t->Suite[1].size() && uint8_t(k[0]) >= 3 && k.mid(1) == t->Suite[1]) primaire[c] = uint8_t(k[0]);
    }
    // every two taken characters must give the two primaries and the suite of two: texts holding
    // every pair first (each character's primary, then the suite of the text's length); each
    // pair alone when one of them is not so
    std::vector<char16_t> pris;
    for (char16_t c = 0x20; c < 0x100; ++c)
        if (primaire[c]) pris.push_back(c);
    const bool textes = ToutesLesPairesEnTextes(pris, [&](std::u16string_view ATexte) {
        const QByteArray k = CleIcu(AC, ATexte);
        const size_t n = ATexte.size();
        const QByteArray& suite = t->Suite[n];
        if (size_t(k.size()) != n + size_t(suite.size())) return false;
        for (size_t i = 0; i < n; ++i)
            if (uint8_t(k[qsizetype(i)]) != primaire[ATexte[i]]) return false;
        return std::memcmp(k.constData() + n, suite.constData(), size_t(suite.size())) == 0;
    });
    char16_t paire[2];
    for (char16_t a = 0x20; !textes && a < 0x100; ++a) {
        if (!primaire[a]) continue;
        for (char16_t b = 0x20; b < 0x100; ++b) {
            if (!primaire[b]) continue;
            paire[0] = a;
            paire[1] = b;
            const QByteArray k = CleIcu(AC, std::u16string_view(paire, 2));
            if (k.size() != 2 + t->Suite[2].size() || uint8_t(k[0]) != primaire[a] || uint8_t(k[1]) != primaire[b]
                || k.mid(2) != t->Suite[2])
                return t;   // none taken
        }
    }
    t->Primaire = primaire;
    t->Achever();
    PrendreAccents(AC, *t, exclus);
    PrendrePrimairesDoubles(AC, *t, exclus);
    return t;
}

// The Latin-1 keys of a collator, made once (under the state's lock).
const TClesLatin1* ClesLatin1De(TEtatCollation& AEtat, const UCollator* AC)
{
    std::lock_guard verrou(AEtat.Section);
    std::unique_ptr<TClesLatin1>& t = AEtat.ClesLatin1[AC];
    if (!t) t = FaireClesLatin1(AC);
    return t.get();
}

int32_t Longueur(const char16_t* p, int32_t l)
{
    if (l >= 0 || !p) return l < 0 ? 0 : l;
    int32_t n = 0;
    while (p[n]) ++n;
    return n;
}

int32_t SigneEnResultat(int64_t d)
{
    return d < 0 ? CSTR_LESS_THAN : (d > 0 ? CSTR_GREATER_THAN : CSTR_EQUAL);
}

int32_t ComparerAvec(UCollator* c, const char16_t* A, int32_t LA, const char16_t* B, int32_t LB)
{
    if (LA == 0 || LB == 0 || A == B) return SigneEnResultat(int64_t(LA) - LB);
    if (!c) {
        // No collator at all: code units, so that the order stays total.
        const int r = QStringView(A, LA).compare(QStringView(B, LB), Qt::CaseSensitive);
        return SigneEnResultat(r);
    }
    return int32_t(ucol_strcoll(c, reinterpret_cast<const UChar*>(A), LA, reinterpret_cast<const UChar*>(B), LB)) + 2;
}

QString LocaleDeNom(const QString& ANomLocale)
{
    if (ANomLocale.isNull()) return NomLocaleUtilisateur();
    if (ANomLocale == QLatin1String("!x-sys-default-locale")) return NomLocaleUtilisateur();
    return QString(ANomLocale).replace(QLatin1Char('-'), QLatin1Char('_'));
}

} // namespace

QString NomLocaleUtilisateur()
{
    TEtatCollation& e = TServiceCollation::Etat();
    std::lock_guard verrou(e.Section);
    return e.LocaleUtilisateur;
}

void DefinirLocaleUtilisateur(const QString& ANom)
{
    TEtatCollation& e = TServiceCollation::Etat();
    std::lock_guard verrou(e.Section);
    e.LocaleUtilisateurForcee = !ANom.isNull();
    e.LocaleUtilisateur = ANom.isNull() ? LocaleDeLEnvironnement() : LocaleIcuDeNomPosix(ANom.toLatin1());
    for (auto& c : e.CollationneursUtilisateur) c.store(nullptr, std::memory_order_release);   // the old ones stay in the cache
    for (auto& c : e.ClesLatin1Utilisateur) c.store(nullptr, std::memory_order_release);
    GGenerationCollation.fetch_add(1, std::memory_order_acq_rel);
}

uint64_t GenerationCollationUtilisateur()
{
    return GGenerationCollation.load(std::memory_order_acquire);
}

uint32_t LCIDUtilisateur()
{
    const QByteArray n = NomLocaleUtilisateur().toLatin1();
    const uint32_t lcid = uloc_getLCID(n.constData());
    return lcid ? lcid : LOCALE_INVARIANT;
}

QString LocaleIcuDeLCID(uint32_t ALocale)
{
    if (ALocale == LOCALE_USER_DEFAULT || ALocale == LOCALE_SYSTEM_DEFAULT || ALocale == 0) return NomLocaleUtilisateur();
    if (ALocale == LOCALE_INVARIANT) return QStringLiteral("");
    char tampon[ULOC_FULLNAME_CAPACITY];
    UErrorCode st = U_ZERO_ERROR;
    const int32_t n = uloc_getLocaleForLCID(ALocale, tampon, int32_t(sizeof tampon), &st);
    if (U_FAILURE(st) || n <= 0) return QString();
    return QString::fromLatin1(tampon, n);
}

int32_t CompareStringExSysteme(const QString& ANomLocale, uint32_t AFlags, const char16_t* A, int32_t ALongueurA,
                               const char16_t* B, int32_t ALongueurB)
{
    ALongueurA = Longueur(A, ALongueurA);
    ALongueurB = Longueur(B, ALongueurB);
    TEtatCollation& e = TServiceCollation::Etat();
    UCollator* c;
    if (ANomLocale.isNull()) {
        const uint32_t flags = AFlags & FlagsRetenus;
        std::atomic<UCollator*>& aLaMain = e.CollationneursUtilisateur[flags];
        c = aLaMain.load(std::memory_order_acquire);
        if (!c) {
            c = Collationneur(e, NomLocaleUtilisateur(), flags);
            aLaMain.store(c, std::memory_order_release);
        }
    } else {
        c = Collationneur(e, LocaleDeNom(ANomLocale), AFlags);
    }
    return ComparerAvec(c, A, ALongueurA, B, ALongueurB);
}

namespace {

// The user's locale's collator under the flags and its Latin-1 keys, opened and put at hand when
// missing; false without a collator.
[[gnu::noinline]] bool OutilsUtilisateur(TEtatCollation& AEtat, uint32_t AFlags, UCollator*& AC,
                                         const TClesLatin1*& ALatin1)
{
    std::atomic<UCollator*>& aLaMain = AEtat.CollationneursUtilisateur[AFlags];
    AC = aLaMain.load(std::memory_order_acquire);
    if (!AC) {
        AC = Collationneur(AEtat, NomLocaleUtilisateur(), AFlags);
        aLaMain.store(AC, std::memory_order_release);
    }
    if (!AC) return false;
    std::atomic<const TClesLatin1*>& latin1ALaMain = AEtat.ClesLatin1Utilisateur[AFlags];
    ALatin1 = latin1ALaMain.load(std::memory_order_acquire);
    if (!ALatin1 || ALatin1->Collationneur != AC) {
        ALatin1 = ClesLatin1De(AEtat, AC);
        latin1ALaMain.store(ALatin1, std::memory_order_release);
    }
    return true;
}

std::atomic<uint64_t> GClesParIcu{0};

// ICU's key of a non-empty text, after 1: every non-empty text is above the empty key.
[[gnu::noinline]] void CleParIcu(const UCollator* AC, QStringView ATexte, QByteArray& ACle)
{
    GClesParIcu.fetch_add(1, std::memory_order_relaxed);
    const auto* t = reinterpret_cast<const UChar*>(ATexte.utf16());
    const auto l = int32_t(ATexte.size());
    ACle.resize(std::max<qsizetype>(ACle.capacity(), 64));
    int32_t n = ucol_getSortKey(AC, t, l, reinterpret_cast<uint8_t*>(ACle.data()) + 1, int32_t(ACle.size()) - 1);
    if (n > int32_t(ACle.size()) - 1) {
        ACle.resize(n + 1);
        n = ucol_getSortKey(AC, t, l, reinterpret_cast<uint8_t*>(ACle.data()) + 1, n);
    }
    ACle[0] = 1;
    ACle.resize(n + 1);
}

// The key of UTF-16 or Latin-1 code units, every way.
template <typename Car>
[[gnu::noinline]] bool CleTriComplete(uint32_t AFlags, const Car* ATexte, qsizetype ALongueur, QByteArray& ACle)
{
    if (GIntercepteur.load(std::memory_order_acquire)) return false;
    TEtatCollation& e = TServiceCollation::Etat();
    const uint32_t flags = AFlags & FlagsRetenus;
    UCollator* c = e.CollationneursUtilisateur[flags].load(std::memory_order_acquire);
    const TClesLatin1* latin1 = e.ClesLatin1Utilisateur[flags].load(std::memory_order_acquire);
    if (!c || !latin1 || latin1->Collationneur != c) [[unlikely]] {
        if (!OutilsUtilisateur(e, flags, c, latin1)) return false;
    }
    // ACle's room is kept: callers that form many keys reuse one array (each way below sets its
    // size itself, no emptying first)
    if (ALongueur == 0) {
        ACle.truncate(0);
        return true;   // an empty text compares below any other, as above
    }
    if (latin1->Cle(ATexte, ALongueur, ACle)) return true;
    if (latin1->CleAvecPrimairesDoubles(ATexte, ALongueur, ACle)) return true;
    if constexpr (sizeof(Car) == 1)
        CleParIcu(c, QString::fromLatin1(reinterpret_cast<const char*>(ATexte), ALongueur), ACle);
    else
        CleParIcu(c, QStringView(ATexte, ALongueur), ACle);
    return true;
}

// The usual key first: the service, its collator and Latin-1 keys at hand, a short Latin-1 text
// and room in ACle; without a call on the way (nothing to save). Anything else goes the whole way.
template <typename Car>
[[gnu::always_inline]] inline bool CleTri(uint32_t AFlags, const Car* ATexte, qsizetype ALongueur, QByteArray& ACle)
{
    if (!GIntercepteur.load(std::memory_order_acquire) && ALongueur > 0) {
        if (const TEtatCollation* e = GEtat.load(std::memory_order_acquire)) {
            const uint32_t flags = AFlags & FlagsRetenus;
            const UCollator* c = e->CollationneursUtilisateur[flags].load(std::memory_order_acquire);
            const TClesLatin1* latin1 = e->ClesLatin1Utilisateur[flags].load(std::memory_order_acquire);
            // a table's collator is never nil: the same one is there
            if (latin1 && latin1->Collationneur == c && latin1->Cle<false>(ATexte, ALongueur, ACle) > 0) return true;
        }
    }
    return CleTriComplete(AFlags, ATexte, ALongueur, ACle);
}

} // namespace

bool CleTriUtilisateur(uint32_t AFlags, QStringView ATexte, QByteArray& ACle)
{
    return CleTri(AFlags, ATexte.utf16(), ATexte.size(), ACle);
}

bool CleTriUtilisateur(uint32_t AFlags, QLatin1StringView ATexte, QByteArray& ACle)
{
    return CleTri(AFlags, reinterpret_cast<const uint8_t*>(ATexte.data()), ATexte.size(), ACle);
}

uint64_t NombreClesTriParIcu()
{
    return GClesParIcu.load(std::memory_order_relaxed);
}

int32_t CompareStringW(uint32_t ALocale, uint32_t AFlags, const char16_t* A, int32_t ALongueurA, const char16_t* B,
                       int32_t ALongueurB)
{
    if (IIntercepteurCompareString* i = GIntercepteur.load(std::memory_order_acquire))
        return i->IntercepterCompareString(ALocale, AFlags, A, ALongueurA, B, ALongueurB);
    const bool parDefaut = ALocale == LOCALE_USER_DEFAULT || ALocale == LOCALE_SYSTEM_DEFAULT || ALocale == 0;
    return CompareStringExSysteme(parDefaut ? QString() : LocaleIcuDeLCID(ALocale), AFlags, A, ALongueurA, B,
                                  ALongueurB);
}

int32_t CompareStringEx(const QString& ANomLocale, uint32_t AFlags, const char16_t* A, int32_t ALongueurA,
                        const char16_t* B, int32_t ALongueurB)
{
    if (IIntercepteurCompareString* i = GIntercepteur.load(std::memory_order_acquire))
        return i->IntercepterCompareStringEx(ANomLocale, AFlags, A, ALongueurA, B, ALongueurB);
    return CompareStringExSysteme(ANomLocale, AFlags, A, ALongueurA, B, ALongueurB);
}

void DefinirIntercepteurCompareString(RefPtr<IIntercepteurCompareString> AIntercepteur)
{
    GIntercepteur.store(AIntercepteur.Get(), std::memory_order_release);
    GIntercepteurDetenu = std::move(AIntercepteur);
    GGenerationCollation.fetch_add(1, std::memory_order_acq_rel);
}

RefPtr<IIntercepteurCompareString> IntercepteurCompareString()
{
    return GIntercepteurDetenu;
}

int32_t ComparerChainesUtilisateur(const QString& A, const QString& B)
{
    if (A.constData() == B.constData() && A.size() == B.size()) return 0;   // the same string
    const int32_t r = CompareStringW(LOCALE_USER_DEFAULT, 0, reinterpret_cast<const char16_t*>(A.constData()),
                                     int32_t(A.size()), reinterpret_cast<const char16_t*>(B.constData()),
                                     int32_t(B.size()));
    return r - 2;
}

std::shared_ptr<const IComparer<QString>> TComparateurDeDemarrage<QString>::Get()
{
    struct TComparateurChainesUtilisateur final : IComparer<QString>
    {
        int32_t Compare(const QString& A, const QString& B) const override { return ComparerChainesUtilisateur(A, B); }
    };
    return std::make_shared<const TComparateurChainesUtilisateur>();
}

std::array<bool, 256> CaracteresFinissantUneContraction(const QString& ANomLocale, char16_t ALimite)
{
    UErrorCode st = U_ZERO_ERROR;
    UCollator* c = ucol_open(ANomLocale.toUtf8().constData(), &st);
    bool lue = false;
    std::array<bool, 256> fins{};
    if (U_SUCCESS(st)) fins = FinsDeContractions(c, std::min<char16_t>(ALimite, 256), lue);
    if (c) ucol_close(c);
    if (!lue) fins.fill(true);
    return fins;
}
