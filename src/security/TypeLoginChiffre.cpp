/*
 * Holds a login or password as scrambled bytes with a comparison mode, and converts it to and from
 * clear text, hexadecimal and two older forms. One template serves both kinds; Genre decides the
 * default mode and which comparison runs. Clear text is trimmed before scrambling, and reading or
 * comparing goes back through the Brouilleur functions.
 */
#include "security/TypeLoginChiffre.h"
#include "core/Exception.h"
#include "core/text/Codages.h"
#include "core/text/UtilitairesChaines.h"
#include "security/Brouilleur.h"

namespace {

constexpr int32_t ChiffresCode = 8;   // the storage code: 4 bytes, little-endian

template <typename Genre>
constexpr uint16_t ModeParDefaut()
{
    return Genre::EstLogin ? OptionsComparaison::IgnorerCasse : 0;
}

} // namespace

// The old buffer carries no mode, so both kinds get the one that ignores case, even a password,
// whose default for new values is 0.
template <typename Genre>
TypeValeurBrouillee<Genre>::TypeValeurBrouillee(const typename Genre::TypeV1& AV1)
    : FValeurChiffree(BrouillerChaine(RognerChaine(DechiffrerTamponEnChaine(AV1.Mots, int32_t(sizeof AV1.Mots))))),
      FModeComparaison(OptionsComparaison::IgnorerCasse)
{
}

// The bytes are taken as they are and the stored mode is kept; the kind's default is not applied.
template <typename Genre>
TypeValeurBrouillee<Genre>::TypeValeurBrouillee(const TypeValeurBrouilleeV2& AV2)
    : FValeurChiffree(AV2.FValeurChiffree), FModeComparaison(CodeVersModeComparaison(AV2.FModeComparaison))
{
}

template <typename Genre>
TypeValeurBrouillee<Genre> TypeValeurBrouillee<Genre>::Create(const QString& AValeur)
{
    TypeValeurBrouillee v;
    v.AffecterEnClair(AValeur);
    return v;
}

// Replaces the mode as well as the value, so a mode set beforehand is lost.
template <typename Genre>
void TypeValeurBrouillee<Genre>::AffecterEnClair(const QString& ATexte)
{
    FValeurChiffree = BrouillerChaine(RognerChaine(ATexte));
    FModeComparaison = ModeParDefaut<Genre>();
}

template <typename Genre>
TypeValeurBrouillee<Genre> TypeValeurBrouillee<Genre>::CreateHexa(const QString& AValeurHexa)
{
    TypeValeurBrouillee v;
    v.AffecterHexa(AValeurHexa);
    return v;
}

template <typename Genre>
void TypeValeurBrouillee<Genre>::AffecterHexa(const QString& ATexte)
{
    // a text shorter than the code does not decode as its 4 bytes
    uint8_t code[4];
    HexaVersOctets(QStringView(ATexte).right(ChiffresCode), code, 4);
    // What precedes the last 8 digits is the value. "0011223301000000" gives the bytes 00 11 22 33
    // and code 1; 8 digits alone give an empty value. The code is decoded first, so a text too
    // short has raised before this length could be negative.
    FValeurChiffree = HexaVersTableauOctets(QStringView(ATexte).left(ATexte.size() - ChiffresCode));
    FModeComparaison = CodeVersModeComparaison(uint32_t(code[0]) | uint32_t(code[1]) << 8 | uint32_t(code[2]) << 16
                                               | uint32_t(code[3]) << 24);
}

template <typename Genre>
QString TypeValeurBrouillee<Genre>::EnClair() const
{
    return DebrouillerChaine(FValeurChiffree);
}

template <typename Genre>
QString TypeValeurBrouillee<Genre>::EnHexa() const
{
    const uint32_t c = ModeComparaisonVersCode(FModeComparaison);
    // Low byte first: code 1 is written "01000000".
    const uint8_t code[4] = {uint8_t(c), uint8_t(c >> 8), uint8_t(c >> 16), uint8_t(c >> 24)};
    return OctetsVersHexa(FValeurChiffree.constData(), int32_t(FValeurChiffree.size()), true)
           + OctetsVersHexa(code, 4, true);
}

template <typename Genre>
int32_t TypeValeurBrouillee<Genre>::Comparer(const TypeValeurBrouillee& AAutre) const
{
    // An option set on either side applies to both, which keeps the result independent of which
    // value is asked.
    const uint16_t mode = FModeComparaison | AAutre.FModeComparaison;
    if constexpr (Genre::EstLogin) return ComparerValeursBrouillees(FValeurChiffree, AAutre.FValeurChiffree, mode);
    else return ComparerValeursBrouilleesExactement(FValeurChiffree, AAutre.FValeurChiffree, mode);
}

template <typename Genre>
TypeValeurBrouillee<Genre> TypeValeurBrouillee<Genre>::Dupliquer() const
{
    TypeValeurBrouillee v;
    // Built from pointer and size to copy the bytes; assigning the array would share them.
    v.FValeurChiffree = QByteArray(FValeurChiffree.constData(), FValeurChiffree.size());
    v.FModeComparaison = FModeComparaison;
    return v;
}

// The order depends on AOptions alone, not on the modes stored with the values, so one index keeps
// one order.
template <typename Genre>
int32_t TypeValeurBrouillee<Genre>::ComparerPourIndex(const QByteArray& A, const QByteArray& B, uint16_t AOptions)
    requires Genre::EstLogin
{
    return ComparerValeursBrouillees(A, B, AOptions);
}

// The member definitions live in this source file, so a new kind needs its instantiation here and
// its extern declaration in the header.
template struct TypeValeurBrouillee<GenreLogin>;
template struct TypeValeurBrouillee<GenreMotDePasse>;
