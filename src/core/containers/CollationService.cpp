#include "core/containers/CollationService.h"
#include "core/ClasseFinalisable.h"
#include <QByteArray>
#include <algorithm>
#include <array>
#include <atomic>
#include <clocale>
#include <cstdlib>
#include <map>
#include <mutex>
#include <unicode/ucol.h>
#include <unicode/uloc.h>
#include <utility>

using namespace WinLocale;

namespace {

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

    ~TEtatCollation()
    {
        for (auto& [cle, c] : Collationneurs) ucol_close(c);
    }
};

constinit std::mutex GCreation;
constinit std::atomic<TEtatCollation*> GEtat{nullptr};
constinit std::atomic<IIntercepteurCompareString*> GIntercepteur{nullptr};
RefPtr<IIntercepteurCompareString> GIntercepteurDetenu;   // keeps GIntercepteur alive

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

bool CleTriUtilisateur(uint32_t AFlags, QStringView ATexte, QByteArray& ACle)
{
    if (GIntercepteur.load(std::memory_order_acquire)) return false;
    TEtatCollation& e = TServiceCollation::Etat();
    const uint32_t flags = AFlags & FlagsRetenus;
    std::atomic<UCollator*>& aLaMain = e.CollationneursUtilisateur[flags];
    UCollator* c = aLaMain.load(std::memory_order_acquire);
    if (!c) {
        c = Collationneur(e, NomLocaleUtilisateur(), flags);
        aLaMain.store(c, std::memory_order_release);
    }
    if (!c) return false;
    // ACle's room is kept: callers that form many keys reuse one array
    ACle.truncate(0);
    if (ATexte.isEmpty()) return true;   // an empty text compares below any other, as above
    const auto* t = reinterpret_cast<const UChar*>(ATexte.utf16());
    const auto l = int32_t(ATexte.size());
    // 1 before the key: every non-empty text is above the empty key
    ACle.resize(std::max<qsizetype>(ACle.capacity(), 64));
    int32_t n = ucol_getSortKey(c, t, l, reinterpret_cast<uint8_t*>(ACle.data()) + 1, int32_t(ACle.size()) - 1);
    if (n > int32_t(ACle.size()) - 1) {
        ACle.resize(n + 1);
        n = ucol_getSortKey(c, t, l, reinterpret_cast<uint8_t*>(ACle.data()) + 1, n);
    }
    ACle[0] = 1;
    ACle.resize(n + 1);
    return true;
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
