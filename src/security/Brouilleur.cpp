#include "security/Brouilleur.h"
#include "core/Exception.h"
#include "core/ResourceString.h"
#include "core/containers/CollationService.h"
#include "core/text/UtilitairesChaines.h"
#include "security/CleSymetrique.h"
#include "security/ConstantesSecurite.h"
#include <QRandomGenerator>
#include <bit>
#include <cstring>
#include <openssl/crypto.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

VW_RESOURCESTRING(SErreurDechiffrement, "Erreur de déchiffrement.");
VW_RESOURCESTRING(STamponTaillePaire, "La mémoire tampon de chiffrement doit être de taille paire");

namespace {

constexpr int32_t TailleEntete = 4;
constexpr int32_t TailleBloc = 16;
constexpr int32_t TailleTable = ConstantesSecurite::BrouilleurTailleTable;
static_assert(TailleTable > 0);

// Two 16-bit generators and a shuffle table between them. The state lives in plain locals of
// one function: kept in members beside the table, every step went through memory. X + N is
// formed a step ahead, so a step's chain is one addition and one rotation.
struct TPasGenerateur
{
    uint16_t Y, XN, N;   // XN: X + N

    TPasGenerateur(uint16_t AX, uint16_t AY, uint16_t AN) : Y(AY), XN(uint16_t(AX + AN)), N(AN) {}
    uint16_t operator()()
    {
        const uint16_t t = uint16_t(XN + Y);
        N = uint16_t(N + 1);
        XN = uint16_t(Y + N);
        Y = uint16_t((t << 8) | (t >> 8));
        return Y;
    }
};

// The generators' seeds once the header is read.
struct TGraines
{
    uint16_t A1 = ConstantesSecurite::BrouilleurDepartA1, A2 = ConstantesSecurite::BrouilleurDepartA2;
    uint16_t B1 = ConstantesSecurite::BrouilleurDepartB1, B2 = ConstantesSecurite::BrouilleurDepartB2;
};

// One header byte; AN: the shared counter before it (each byte takes four steps).
inline void LireOctetEntete(TGraines& AG, uint16_t AN, uint16_t AOctet)
{
    // a step updates its variables before the assignment on the left is made
    const auto pas = [](uint16_t& AX, uint16_t& AY, uint16_t AK) {
        const uint16_t t = uint16_t(AX + AK + AY);
        AX = AY;
        AY = uint16_t((t << 8) | (t >> 8));
        return AY;
    };
    AG.A1 = uint16_t(AOctet + pas(AG.A1, AG.A2, AN));
    AG.B1 = uint16_t(AOctet + pas(AG.A1, AG.B2, uint16_t(AN + 1)));
    AG.A2 = uint16_t(AOctet + pas(AG.B1, AG.A2, uint16_t(AN + 2)));
    AG.B2 = uint16_t(AOctet + pas(AG.B1, AG.B2, uint16_t(AN + 3)));
}

constexpr uint16_t CompteurApresEntete = uint16_t(ConstantesSecurite::BrouilleurDepartAn + 4 * TailleEntete);

// The table's first words: generator A's first TailleTable outputs. Unrolled, each step's counter
// is a constant, and a step is two additions, a rotation and a store (as a loop: nine instructions).
inline void RemplirTable(TPasGenerateur& AGen, uint16_t* ATable)
{
    uint16_t y = AGen.Y, xn = AGen.XN;
    const uint16_t n = AGen.N;
#pragma GCC unroll 64
    for (int k = 0; k < TailleTable; ++k) {
        const uint16_t t = uint16_t(xn + y);
        xn = uint16_t(y + n + k + 1);
        y = uint16_t((t << 8) | (t >> 8));
        ATable[k] = y;
    }
    AGen.Y = y;
    AGen.XN = xn;
    AGen.N = uint16_t(n + TailleTable);
}

// The little-endian word at AOctets, and its storing.
inline uint16_t LireMot(const uint8_t* AOctets)
{
    if constexpr (std::endian::native == std::endian::little) {
        uint16_t m;
        std::memcpy(&m, AOctets, sizeof m);
        return m;
    } else {
        return uint16_t(AOctets[0] | (AOctets[1] << 8));
    }
}

inline void EcrireMot(uint8_t* AOctets, uint16_t AMot)
{
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(AOctets, &AMot, sizeof AMot);
    } else {
        AOctets[0] = uint8_t(AMot);
        AOctets[1] = uint8_t(AMot >> 8);
    }
}

// Four words of a value at once (little-endian only): a reader of the result by whole words (the
// padding's check) finds them in one store.
[[gnu::always_inline]] inline void AppliquerQuatreMots(TPasGenerateur& AGenA, TPasGenerateur& AGenB, uint16_t* ATable,
                                                       const uint8_t* ASource, uint8_t* ADestination)
{
    uint64_t flux = 0;
#pragma GCC unroll 4
    for (int j = 0; j < 4; ++j) {
        const int k = AGenB() % TailleTable;
        flux |= uint64_t(ATable[k]) << (16 * j);
        ATable[k] = AGenA();
    }
    uint64_t mot;
    std::memcpy(&mot, ASource, sizeof mot);
    mot ^= flux;
    std::memcpy(ADestination, &mot, sizeof mot);
}

// The words of a value, each xored with the table's word that generator B picks, which generator
// A then replaces.
inline void AppliquerFlux(TPasGenerateur& AGenA, TPasGenerateur& AGenB, uint16_t* ATable, const uint8_t* ASource,
                          uint8_t* ADestination, int32_t ALongueur)
{
    int32_t i = 0;
    if constexpr (std::endian::native == std::endian::little) {
        if (ALongueur == TailleBloc) {
            // one block (most logins): unrolled whole, every step's counter is a constant
            AppliquerQuatreMots(AGenA, AGenB, ATable, ASource, ADestination);
            AppliquerQuatreMots(AGenA, AGenB, ATable, ASource + 8, ADestination + 8);
            return;
        }
        for (; i + 8 <= ALongueur; i += 8) AppliquerQuatreMots(AGenA, AGenB, ATable, ASource + i, ADestination + i);
    }
    for (; i < ALongueur; i += 2) {
        const int k = AGenB() % TailleTable;
        const uint16_t flux = ATable[k];
        ATable[k] = AGenA();
        EcrireMot(ADestination + i, LireMot(ASource + i) ^ flux);
    }
}

[[noreturn]] void ErreurDechiffrement()
{
    throw Exception(LoadResString(SErreurDechiffrement));
}

// Headers are drawn from the process's generator a batch at a time: one call, and its lock, for
// many values.
uint32_t ValeurEntete()
{
    thread_local struct
    {
        uint32_t Valeurs[64];
        int32_t Reste = 0;
    } tirage;
    if (tirage.Reste == 0) {
        QRandomGenerator::global()->fillRange(tirage.Valeurs);
        tirage.Reste = int32_t(std::size(tirage.Valeurs));
    }
    return tirage.Valeurs[--tirage.Reste];
}

uint32_t DrapeauxComparaison(uint16_t AOptions)
{
    uint32_t d = 0;
    if (AOptions & OptionsComparaison::IgnorerCasse) d |= WinLocale::NORM_IGNORECASE;
    if (AOptions & OptionsComparaison::IgnorerAccents) d |= WinLocale::NORM_IGNORENONSPACE;
    return d;
}

// TransformerMots of a length known even and at least 2, inline: the unscrambling of a value
// whose size is checked (a login's, for its key) takes no call.
[[gnu::always_inline]] inline void Transformer(const uint8_t* ASource, uint8_t* ADestination, int32_t ALongueur,
                                               const uint8_t AEntete[4])
{
    TGraines g;
    for (int i = 0; i < TailleEntete; ++i)
        LireOctetEntete(g, uint16_t(ConstantesSecurite::BrouilleurDepartAn + 4 * i), AEntete[i]);
    TPasGenerateur genA(g.A1, g.A2, CompteurApresEntete);
    TPasGenerateur genB(g.B1, g.B2, ConstantesSecurite::BrouilleurDepartBn);
    uint16_t table[TailleTable];
    RemplirTable(genA, table);
    AppliquerFlux(genA, genB, table, ASource, ADestination, ALongueur);
}

} // namespace

void TransformerMots(const void* ASource, void* ADestination, int32_t ALongueur, const uint8_t AEntete[4])
{
    if (ALongueur % 2 != 0) throw ERangeError(LoadResString(STamponTaillePaire));
    if (ALongueur < 2) return;
    Transformer(static_cast<const uint8_t*>(ASource), static_cast<uint8_t*>(ADestination), ALongueur, AEntete);
}

namespace {

// TransformerMots on two values at once: each generator is a chain of dependent steps, two
// chains side by side keep the processor busy.
void TransformerDeux(uint8_t* AValeur1, int32_t ALongueur1, uint8_t* AValeur2, int32_t ALongueur2,
                     const uint8_t AEntete1[4], const uint8_t AEntete2[4])
{
    TGraines g1, g2;
    for (int i = 0; i < TailleEntete; ++i) {
        const auto n = uint16_t(ConstantesSecurite::BrouilleurDepartAn + 4 * i);
        LireOctetEntete(g1, n, AEntete1[i]);
        LireOctetEntete(g2, n, AEntete2[i]);
    }
    TPasGenerateur genA1(g1.A1, g1.A2, CompteurApresEntete), genB1(g1.B1, g1.B2, ConstantesSecurite::BrouilleurDepartBn);
    TPasGenerateur genA2(g2.A1, g2.A2, CompteurApresEntete), genB2(g2.B1, g2.B2, ConstantesSecurite::BrouilleurDepartBn);
    uint16_t table1[TailleTable], table2[TailleTable];
    for (int k = 0; k < TailleTable; ++k) {
        table1[k] = genA1();
        table2[k] = genA2();
    }
    AppliquerFlux(genA1, genB1, table1, AValeur1, AValeur1, ALongueur1);
    AppliquerFlux(genA2, genB2, table2, AValeur2, AValeur2, ALongueur2);
}

qsizetype TailleBrouillee(qsizetype ALongueur)
{
    return TailleEntete + ALongueur + (TailleBloc - ALongueur % TailleBloc);
}

// The header and the padding after the AN bytes already written behind it; the length to transform.
int32_t PoserEnteteEtBourrage(uint8_t* AValeur, qsizetype AN, uint32_t AEntete)
{
    const int32_t bourrage = TailleBloc - int32_t(AN % TailleBloc);
    for (int i = 0; i < TailleEntete; ++i) AValeur[i] = uint8_t(AEntete >> (8 * i));
    std::memset(AValeur + TailleEntete + AN, bourrage, size_t(bourrage));
    return int32_t(AN + bourrage);
}

// The header, then the AN bytes already written after it and their padding, transformed in place.
void BrouillerEnPlace(uint8_t* AValeur, qsizetype AN)
{
    const int32_t n = PoserEnteteEtBourrage(AValeur, AN, ValeurEntete());
    TransformerMots(AValeur + TailleEntete, AValeur + TailleEntete, n, AValeur);
}

// The clear bytes of a scrambled value of a checked size (TailleBrouilleeValide) into AClair (its
// body's size); false when its padding does not check.
[[gnu::always_inline]] inline bool DebrouillerVers(const QByteArray& ABrouille, uint8_t* AClair, qsizetype& ALongueur)
{
    const qsizetype corps = ABrouille.size() - TailleEntete;
    const auto* entete = reinterpret_cast<const uint8_t*>(ABrouille.constData());
    Transformer(entete + TailleEntete, AClair, int32_t(corps), entete);
    const uint8_t bourrage = AClair[corps - 1];
    if (bourrage == 0 || bourrage > TailleBloc || bourrage > corps) return false;
    if (!BourragePkcs7Valide(AClair + corps - TailleBloc, TailleBloc, bourrage)) return false;
    ALongueur = corps - bourrage;
    return true;
}

bool TailleBrouilleeValide(const QByteArray& ABrouille)
{
    const qsizetype corps = ABrouille.size() - TailleEntete;
    return corps > 0 && corps % TailleBloc == 0;
}

// UTF-8 as QString::toUtf8 writes it: a surrogate outside a high-low pair becomes '?' (the
// stored bytes depend on it; QStringEncoder would write U+FFFD there).
template <typename Ecrire>
void ParcourirUtf8(QStringView ATexte, Ecrire&& AEcrire)
{
    const qsizetype n = ATexte.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = ATexte[i].unicode();
        if (u < 0x80) {
            AEcrire(uint8_t(u));
        } else if (u < 0x800) {
            AEcrire(uint8_t(0xC0 | (u >> 6)));
            AEcrire(uint8_t(0x80 | (u & 0x3F)));
        } else if (!QChar::isSurrogate(u)) {
            AEcrire(uint8_t(0xE0 | (u >> 12)));
            AEcrire(uint8_t(0x80 | ((u >> 6) & 0x3F)));
            AEcrire(uint8_t(0x80 | (u & 0x3F)));
        } else if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(ATexte[i + 1].unicode())) {
            const char32_t c = QChar::surrogateToUcs4(u, ATexte[++i].unicode());
            AEcrire(uint8_t(0xF0 | (c >> 18)));
            AEcrire(uint8_t(0x80 | ((c >> 12) & 0x3F)));
            AEcrire(uint8_t(0x80 | ((c >> 6) & 0x3F)));
            AEcrire(uint8_t(0x80 | (c & 0x3F)));
        } else {
            AEcrire(uint8_t('?'));
        }
    }
}

// Clear values up to this size are unscrambled on the stack, without an array of their own.
constexpr qsizetype CorpsSurPile = 512;

// The UTF-16 of well-formed UTF-8 into AUtf16 (room for AN units): the code points
// QString::fromUtf8 gives. False for anything else (a malformed sequence, a leading byte-order
// mark, which fromUtf8 drops): the caller goes through fromUtf8 then.
bool Utf8BienFormeVersUtf16(const uint8_t* AUtf8, qsizetype AN, char16_t* AUtf16, qsizetype& ALongueur)
{
    if (AN >= 3 && AUtf8[0] == 0xEF && AUtf8[1] == 0xBB && AUtf8[2] == 0xBF) return false;
    char16_t* d = AUtf16;
    const auto suite = [](uint8_t AOctet) { return (AOctet & 0xC0) == 0x80; };
    for (qsizetype i = 0; i < AN;) {
#if defined(__SSE2__)
        // eight ASCII bytes at once (logins mostly are)
        if (i + 8 <= AN) {
            uint64_t mot;
            std::memcpy(&mot, AUtf8 + i, 8);
            if (!(mot & 0x8080808080808080u)) {
                const __m128i v = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(AUtf8 + i));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_unpacklo_epi8(v, _mm_setzero_si128()));
                d += 8;
                i += 8;
                continue;
            }
        }
#endif
        const uint8_t o = AUtf8[i];
        if (o < 0x80) {
            *d++ = o;
            ++i;
        } else if (o >= 0xC2 && o <= 0xDF) {
            if (i + 1 >= AN || !suite(AUtf8[i + 1])) return false;
            *d++ = char16_t((o & 0x1F) << 6 | (AUtf8[i + 1] & 0x3F));
            i += 2;
        } else if (o >= 0xE0 && o <= 0xEF) {
            if (i + 2 >= AN || !suite(AUtf8[i + 1]) || !suite(AUtf8[i + 2])) return false;
            const char32_t c = char32_t(o & 0x0F) << 12 | char32_t(AUtf8[i + 1] & 0x3F) << 6 | (AUtf8[i + 2] & 0x3F);
            if (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF)) return false;   // overlong, or a surrogate
            *d++ = char16_t(c);
            i += 3;
        } else if (o >= 0xF0 && o <= 0xF4) {
            if (i + 3 >= AN || !suite(AUtf8[i + 1]) || !suite(AUtf8[i + 2]) || !suite(AUtf8[i + 3])) return false;
            const char32_t c = char32_t(o & 0x07) << 18 | char32_t(AUtf8[i + 1] & 0x3F) << 12
                               | char32_t(AUtf8[i + 2] & 0x3F) << 6 | (AUtf8[i + 3] & 0x3F);
            if (c < 0x10000 || c > 0x10FFFF) return false;
            *d++ = QChar::highSurrogate(c);
            *d++ = QChar::lowSurrogate(c);
            i += 4;
        } else {
            return false;
        }
    }
    ALongueur = d - AUtf16;
    return true;
}

// Clear bytes on the stack wiped by whole 16-byte blocks (the buffers hold them), inline: the
// barrier keeps the stores, as explicit_bzero's would be kept.
inline void EffacerBlocs(void* AOctets, size_t ALongueur)
{
    auto* o = static_cast<uint8_t*>(AOctets);
    const uint64_t zero[2] = {0, 0};
    for (size_t i = 0; i < ALongueur; i += sizeof zero) std::memcpy(o + i, zero, sizeof zero);
    asm volatile("" : : "r"(o) : "memory");
}

// No byte of the whole 16-byte blocks at AOctets has its high bit set.
inline bool BlocsAscii(const uint8_t* AOctets, size_t ALongueur)
{
    uint64_t ou = 0;
    for (size_t i = 0; i < ALongueur; i += 8) {
        uint64_t m;
        std::memcpy(&m, AOctets + i, sizeof m);
        ou |= m;
    }
    return !(ou & 0x8080808080808080u);
}

} // namespace

QByteArray BrouillerOctets(const QByteArray& ADonnees)
{
    const qsizetype n = ADonnees.size();
    QByteArray r(TailleBrouillee(n), Qt::Uninitialized);
    auto* o = reinterpret_cast<uint8_t*>(r.data());
    if (n) std::memcpy(o + TailleEntete, ADonnees.constData(), size_t(n));
    BrouillerEnPlace(o, n);
    return r;
}

bool TryDebrouillerOctets(const QByteArray& ABrouille, QByteArray& ADonnees)
{
    ADonnees.clear();
    if (!TailleBrouilleeValide(ABrouille)) return false;
    QByteArray clair(ABrouille.size() - TailleEntete, Qt::Uninitialized);
    qsizetype n;
    if (!DebrouillerVers(ABrouille, reinterpret_cast<uint8_t*>(clair.data()), n)) return false;
    clair.truncate(n);
    ADonnees = clair;
    return true;
}

QByteArray DebrouillerOctets(const QByteArray& ABrouille)
{
    QByteArray d;
    if (!TryDebrouillerOctets(ABrouille, d)) ErreurDechiffrement();
    return d;
}

namespace {

// A value's room for the text's UTF-8 and its padding, the UTF-8 written after the header's place;
// its length.
qsizetype EcrireUtf8(const QString& ATexte, QByteArray& AValeur)
{
    // the UTF-8 is written straight into the value: no array of its own
    qsizetype n = 0;
    ParcourirUtf8(ATexte, [&n](uint8_t) { ++n; });
    AValeur = QByteArray(TailleBrouillee(n), Qt::Uninitialized);
    uint8_t* e = reinterpret_cast<uint8_t*>(AValeur.data()) + TailleEntete;
    ParcourirUtf8(ATexte, [&e](uint8_t AOctet) { *e++ = AOctet; });
    return n;
}

} // namespace

QByteArray BrouillerChaine(const QString& ATexte)
{
    QByteArray r;
    const qsizetype n = EcrireUtf8(ATexte, r);
    BrouillerEnPlace(reinterpret_cast<uint8_t*>(r.data()), n);
    return r;
}

void BrouillerDeuxChaines(const QString& A, const QString& B, QByteArray& AValeurA, QByteArray& AValeurB)
{
    QByteArray a, b;
    const qsizetype na = EcrireUtf8(A, a);
    const qsizetype nb = EcrireUtf8(B, b);
    const uint32_t enteteA = ValeurEntete(), enteteB = ValeurEntete();
    auto* oa = reinterpret_cast<uint8_t*>(a.data());
    auto* ob = reinterpret_cast<uint8_t*>(b.data());
    const int32_t la = PoserEnteteEtBourrage(oa, na, enteteA);
    const int32_t lb = PoserEnteteEtBourrage(ob, nb, enteteB);
    TransformerDeux(oa + TailleEntete, la, ob + TailleEntete, lb, oa, ob);
    AValeurA = std::move(a);
    AValeurB = std::move(b);
}

bool TryDebrouillerChaine(const QByteArray& ABrouille, QString& ATexte)
{
    ATexte.clear();
    if (!TailleBrouilleeValide(ABrouille)) return false;
    if (ABrouille.size() - TailleEntete > CorpsSurPile) {
        QByteArray d;
        if (!TryDebrouillerOctets(ABrouille, d)) return false;
        ATexte = QString::fromUtf8(d);
        return true;
    }
    // the clear bytes (a login, a password) are wiped from the stack once read
    uint8_t clair[CorpsSurPile];
    qsizetype n = 0;
    const bool lu = DebrouillerVers(ABrouille, clair, n);
    if (lu) ATexte = QString::fromUtf8(reinterpret_cast<const char*>(clair), n);
    OPENSSL_cleanse(clair, size_t(ABrouille.size() - TailleEntete));
    return lu;
}

QString DebrouillerChaine(const QByteArray& ABrouille)
{
    QString t;
    if (!TryDebrouillerChaine(ABrouille, t)) ErreurDechiffrement();
    return t;
}

QString DechiffrerTamponEnChaine(const void* ATampon, int32_t ATaille)
{
    if (ATaille < TailleEntete) ErreurDechiffrement();
    const auto* entete = static_cast<const uint8_t*>(ATampon);
    const int32_t corps = ATaille - TailleEntete;
    QByteArray clair(corps, Qt::Uninitialized);
    TransformerMots(entete + TailleEntete, clair.data(), corps, entete);
    QString texte(corps / 2, Qt::Uninitialized);
    const auto* o = reinterpret_cast<const uint8_t*>(clair.constData());
    for (int32_t i = 0; i < corps / 2; ++i) texte[i] = QChar(uint16_t(o[2 * i] | (o[2 * i + 1] << 8)));
    const qsizetype fin = texte.indexOf(QChar(0));
    if (fin >= 0) texte.truncate(fin);
    return texte;
}

uint32_t ModeComparaisonVersCode(uint16_t AOptions)
{
    uint32_t code = 0;
    if (AOptions & OptionsComparaison::IgnorerCasse) code |= 1;
    if (AOptions & OptionsComparaison::IgnorerAccents) code |= 2;
    return code;
}

uint16_t CodeVersModeComparaison(uint32_t ACode)
{
    uint16_t options = 0;
    if (ACode & 1) options |= OptionsComparaison::IgnorerCasse;
    if (ACode & 2) options |= OptionsComparaison::IgnorerAccents;
    return options;
}

int32_t ComparerValeursBrouillees(const QByteArray& A, const QByteArray& B, uint16_t AOptions)
{
    if (A == B) return 0;   // also the same array
    const QString a = DebrouillerChaine(A);
    const QString b = DebrouillerChaine(B);
    return CompareStringW(WinLocale::LOCALE_USER_DEFAULT, DrapeauxComparaison(AOptions),
                          reinterpret_cast<const char16_t*>(a.utf16()), int32_t(a.size()),
                          reinterpret_cast<const char16_t*>(b.utf16()), int32_t(b.size()))
           - 2;
}

bool CleTriValeurBrouillee(const QByteArray& A, uint16_t AOptions, QByteArray& ACle)
{
    const uint32_t drapeaux = DrapeauxComparaison(AOptions);
    if (!TailleBrouilleeValide(A) || A.size() - TailleEntete > CorpsSurPile)
        return CleTriUtilisateur(drapeaux, DebrouillerChaine(A), ACle);
    // a short value (a login) is unscrambled on the stack and wiped there
    const auto corps = size_t(A.size() - TailleEntete);
    alignas(16) uint8_t clair[CorpsSurPile];
    qsizetype n = 0;
    if (!DebrouillerVers(A, clair, n)) {
        EffacerBlocs(clair, corps);
        ErreurDechiffrement();
    }
    bool cle;
    if (BlocsAscii(clair, corps)) {
        // ASCII is its own Latin-1: keyed from the clear bytes themselves
        cle = CleTriUtilisateur(drapeaux, QLatin1StringView(reinterpret_cast<const char*>(clair), n), ACle);
    } else {
        // otherwise read as UTF-16 on the stack, wiped there too
        alignas(16) char16_t texte[CorpsSurPile];
        qsizetype l = 0;
        if (Utf8BienFormeVersUtf16(clair, n, texte, l))
            cle = CleTriUtilisateur(drapeaux, QStringView(texte, l), ACle);
        else
            cle = CleTriUtilisateur(drapeaux, QString::fromUtf8(reinterpret_cast<const char*>(clair), n), ACle);
        EffacerBlocs(texte, sizeof(char16_t) * size_t(n));   // a malformed text stopped part way
    }
    EffacerBlocs(clair, corps);
    return cle;
}

int32_t ComparerValeursBrouilleesExactement(const QByteArray& A, const QByteArray& B, uint16_t AOptions)
{
    auto normaliser = [AOptions](const QByteArray& V) {
        return NormaliserChainePourComparaison(DebrouillerChaine(V), AOptions, false)
            .normalized(QString::NormalizationForm_C);
    };
    const QString a = normaliser(A);
    const QString b = normaliser(B);
    if (a.size() == b.size() && CRYPTO_memcmp(a.utf16(), b.utf16(), size_t(a.size()) * sizeof(char16_t)) == 0) return 0;
    return QString::compare(a, b, Qt::CaseSensitive) < 0 ? -1 : 1;
}
