#include "security/Brouilleur.h"
#include "core/Exception.h"
#include "core/ResourceString.h"
#include "core/containers/CollationService.h"
#include "core/text/UtilitairesChaines.h"
#include "security/ConstantesSecurite.h"
#include <QRandomGenerator>
#include <array>
#include <cstring>
#include <openssl/crypto.h>

VW_RESOURCESTRING(SErreurDechiffrement, "Erreur de déchiffrement.");
VW_RESOURCESTRING(STamponTaillePaire, "La mémoire tampon de chiffrement doit être de taille paire");

namespace {

constexpr int32_t TailleEntete = 4;
constexpr int32_t TailleBloc = 16;
constexpr int32_t TailleTable = ConstantesSecurite::BrouilleurTailleTable;
static_assert(TailleTable > 0);

// Two 16-bit generators and a shuffle table between them.
class TGenerateurBrouillage
{
public:
    explicit TGenerateurBrouillage(const uint8_t AEntete[4])
    {
        using namespace ConstantesSecurite;
        FA1 = BrouilleurDepartA1;
        FA2 = BrouilleurDepartA2;
        FB1 = BrouilleurDepartB1;
        FB2 = BrouilleurDepartB2;
        FAn = BrouilleurDepartAn;
        FBn = BrouilleurDepartBn;
        // each step updates its variables before the assignment on the left is made
        for (int i = 0; i < TailleEntete; ++i) {
            const uint16_t c = AEntete[i];
            FA1 = uint16_t(c + Pas(FA1, FA2, FAn));
            FB1 = uint16_t(c + Pas(FA1, FB2, FAn));
            FA2 = uint16_t(c + Pas(FB1, FA2, FAn));
            FB2 = uint16_t(c + Pas(FB1, FB2, FAn));
        }
        for (uint16_t& m : FTable) m = Pas(FA1, FA2, FAn);
    }

    uint16_t MotSuivant()
    {
        const int i = Pas(FB1, FB2, FBn) % TailleTable;
        const uint16_t m = FTable[size_t(i)];
        FTable[size_t(i)] = Pas(FA1, FA2, FAn);
        return m;
    }

private:
    static uint16_t Pas(uint16_t& AX, uint16_t& AY, uint16_t& AN)
    {
        const uint16_t t = uint16_t(AX + AY + AN);
        AN = uint16_t(AN + 1);
        AX = AY;
        AY = uint16_t((t << 8) | (t >> 8));
        return AY;
    }

    uint16_t FA1, FA2, FAn, FB1, FB2, FBn;
    std::array<uint16_t, size_t(TailleTable)> FTable;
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
    TGenerateurBrouillage g(AEntete);
    const auto* s = static_cast<const uint8_t*>(ASource);
    auto* d = static_cast<uint8_t*>(ADestination);
    for (int32_t i = 0; i < ALongueur; i += 2) {
        const uint16_t mot = uint16_t(s[i] | (s[i + 1] << 8)) ^ g.MotSuivant();
        d[i] = uint8_t(mot);
        d[i + 1] = uint8_t(mot >> 8);
    }
}

QByteArray BrouillerOctets(const QByteArray& ADonnees)
{
    const int32_t n = int32_t(ADonnees.size());
    const int32_t bourrage = TailleBloc - n % TailleBloc;
    QByteArray r(TailleEntete + n + bourrage, Qt::Uninitialized);
    auto* o = reinterpret_cast<uint8_t*>(r.data());
    const uint32_t entete = ValeurEntete();
    for (int i = 0; i < TailleEntete; ++i) o[i] = uint8_t(entete >> (8 * i));
    if (n) std::memcpy(o + TailleEntete, ADonnees.constData(), size_t(n));
    std::memset(o + TailleEntete + n, bourrage, size_t(bourrage));
    TransformerMots(o + TailleEntete, o + TailleEntete, n + bourrage, o);
    return r;
}

namespace {
// Unscrambles the body of ABrouille into AClair (room for its whole body); the clear length,
// -1 when the value is not a scrambled one.
qsizetype DebrouillerDans(const QByteArray& ABrouille, uint8_t* AClair)
{
    const qsizetype corps = ABrouille.size() - TailleEntete;
    const auto* entete = reinterpret_cast<const uint8_t*>(ABrouille.constData());
    TransformerMots(entete + TailleEntete, AClair, int32_t(corps), entete);
    const uint8_t bourrage = AClair[corps - 1];
    if (bourrage == 0 || bourrage > TailleBloc || bourrage > corps) return -1;
    for (qsizetype i = corps - bourrage; i < corps - 1; ++i)
        if (AClair[i] != bourrage) return -1;
    return corps - bourrage;
}
} // namespace

bool TryDebrouillerOctets(const QByteArray& ABrouille, QByteArray& ADonnees)
{
    ADonnees.clear();
    const qsizetype corps = ABrouille.size() - TailleEntete;
    if (corps <= 0 || corps % TailleBloc != 0) return false;
    QByteArray clair(corps, Qt::Uninitialized);
    const qsizetype n = DebrouillerDans(ABrouille, reinterpret_cast<uint8_t*>(clair.data()));
    if (n < 0) return false;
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
    return BrouillerOctets(ATexte.toUtf8());
}

bool TryDebrouillerChaine(const QByteArray& ABrouille, QString& ATexte)
{
    ATexte.clear();
    QByteArray d;
    if (!TryDebrouillerOctets(ABrouille, d)) return false;
    ATexte = QString::fromUtf8(d);
    return true;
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
    // a short value (a login) is unscrambled on the stack, and wiped there
    constexpr qsizetype TailleCourte = 256;
    const qsizetype corps = A.size() - TailleEntete;
    if (corps <= 0 || corps % TailleBloc != 0 || corps > TailleCourte)
        return CleTriUtilisateur(DrapeauxComparaison(AOptions), DebrouillerChaine(A), ACle);
    std::array<uint8_t, size_t(TailleCourte)> clair;
    const qsizetype n = DebrouillerDans(A, clair.data());
    const QString texte = n < 0 ? QString() : QString::fromUtf8(reinterpret_cast<const char*>(clair.data()), n);
    OPENSSL_cleanse(clair.data(), size_t(corps));
    if (n < 0) ErreurDechiffrement();
    return CleTriUtilisateur(DrapeauxComparaison(AOptions), texte, ACle);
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
