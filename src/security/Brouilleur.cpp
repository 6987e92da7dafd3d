#include "security/Brouilleur.h"
#include "core/Exception.h"
#include "core/ResourceString.h"
#include "core/containers/CollationService.h"
#include "core/text/UtilitairesChaines.h"
#include "security/ConstantesSecurite.h"
#include <QRandomGenerator>
#include <cstring>
#include <openssl/crypto.h>

VW_RESOURCESTRING(SErreurDechiffrement, "Erreur de déchiffrement.");
VW_RESOURCESTRING(STamponTaillePaire, "La mémoire tampon de chiffrement doit être de taille paire");

namespace {

constexpr int32_t TailleEntete = 4;
constexpr int32_t TailleBloc = 16;
constexpr int32_t TailleTable = ConstantesSecurite::BrouilleurTailleTable;
static_assert(TailleTable > 0);

// Two 16-bit generators and a shuffle table between them. The state lives in plain locals of
// one function: kept in members beside the table, every step went through memory.
struct TPasGenerateur
{
    uint16_t X, Y, N;

    uint16_t operator()()
    {
        const uint16_t t = uint16_t(X + N + Y);
        N = uint16_t(N + 1);
        X = Y;
        Y = uint16_t((t << 8) | (t >> 8));
        return Y;
    }
};

[[noreturn]] void ErreurDechiffrement()
{
    throw Exception(LoadResString(SErreurDechiffrement));
}

uint32_t ValeurEntete()
{
    return QRandomGenerator::global()->generate();
}

uint32_t DrapeauxComparaison(uint16_t AOptions)
{
    uint32_t d = 0;
    if (AOptions & OptionsComparaison::IgnorerCasse) d |= WinLocale::NORM_IGNORECASE;
    if (AOptions & OptionsComparaison::IgnorerAccents) d |= WinLocale::NORM_IGNORENONSPACE;
    return d;
}

} // namespace

void TransformerMots(const void* ASource, void* ADestination, int32_t ALongueur, const uint8_t AEntete[4])
{
    if (ALongueur % 2 != 0) throw ERangeError(LoadResString(STamponTaillePaire));
    if (ALongueur < 2) return;
    using namespace ConstantesSecurite;
    uint16_t a1 = BrouilleurDepartA1, a2 = BrouilleurDepartA2, an = BrouilleurDepartAn;
    uint16_t b1 = BrouilleurDepartB1, b2 = BrouilleurDepartB2;
    // a step updates its variables before the assignment on the left is made
    const auto pas = [&an](uint16_t& AX, uint16_t& AY) {
        TPasGenerateur p{AX, AY, an};
        const uint16_t r = p();
        AX = p.X;
        AY = p.Y;
        an = p.N;
        return r;
    };
    for (int i = 0; i < TailleEntete; ++i) {
        const uint16_t c = AEntete[i];
        a1 = uint16_t(c + pas(a1, a2));
        b1 = uint16_t(c + pas(a1, b2));
        a2 = uint16_t(c + pas(b1, a2));
        b2 = uint16_t(c + pas(b1, b2));
    }
    TPasGenerateur genA{a1, a2, an};
    TPasGenerateur genB{b1, b2, BrouilleurDepartBn};
    uint16_t table[TailleTable];
    for (uint16_t& m : table) m = genA();
    const auto* s = static_cast<const uint8_t*>(ASource);
    auto* d = static_cast<uint8_t*>(ADestination);
    for (int32_t i = 0; i < ALongueur; i += 2) {
        const int k = genB() % TailleTable;
        const uint16_t flux = table[k];
        table[k] = genA();
        const uint16_t mot = uint16_t(s[i] | (s[i + 1] << 8)) ^ flux;
        d[i] = uint8_t(mot);
        d[i + 1] = uint8_t(mot >> 8);
    }
}

namespace {

qsizetype TailleBrouillee(qsizetype ALongueur)
{
    return TailleEntete + ALongueur + (TailleBloc - ALongueur % TailleBloc);
}

// The header, then the AN bytes already written after it and their padding, transformed in place.
void BrouillerEnPlace(uint8_t* AValeur, qsizetype AN)
{
    const int32_t bourrage = TailleBloc - int32_t(AN % TailleBloc);
    const uint32_t entete = ValeurEntete();
    for (int i = 0; i < TailleEntete; ++i) AValeur[i] = uint8_t(entete >> (8 * i));
    std::memset(AValeur + TailleEntete + AN, bourrage, size_t(bourrage));
    TransformerMots(AValeur + TailleEntete, AValeur + TailleEntete, int32_t(AN + bourrage), AValeur);
}

// The clear bytes of a scrambled value into AClair (its body's size); false for a value of the
// wrong size or whose padding does not check.
bool DebrouillerVers(const QByteArray& ABrouille, uint8_t* AClair, qsizetype& ALongueur)
{
    const qsizetype corps = ABrouille.size() - TailleEntete;
    const auto* entete = reinterpret_cast<const uint8_t*>(ABrouille.constData());
    TransformerMots(entete + TailleEntete, AClair, int32_t(corps), entete);
    const uint8_t bourrage = AClair[corps - 1];
    if (bourrage == 0 || bourrage > TailleBloc || bourrage > corps) return false;
    for (qsizetype i = corps - bourrage; i < corps - 1; ++i)
        if (AClair[i] != bourrage) return false;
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

QByteArray BrouillerChaine(const QString& ATexte)
{
    // the UTF-8 is written straight into the value: no array of its own
    qsizetype n = 0;
    ParcourirUtf8(ATexte, [&n](uint8_t) { ++n; });
    QByteArray r(TailleBrouillee(n), Qt::Uninitialized);
    auto* o = reinterpret_cast<uint8_t*>(r.data());
    uint8_t* e = o + TailleEntete;
    ParcourirUtf8(ATexte, [&e](uint8_t AOctet) { *e++ = AOctet; });
    BrouillerEnPlace(o, n);
    return r;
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
    // a short value (a login) is unscrambled on the stack and wiped there
    return CleTriUtilisateur(DrapeauxComparaison(AOptions), DebrouillerChaine(A), ACle);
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
