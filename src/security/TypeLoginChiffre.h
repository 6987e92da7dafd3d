#pragma once
// Logins and passwords as the whole system keeps, stores and sends them: scrambled (Brouilleur.h,
// no key: any process reads them back), with the comparison mode under which two values count
// as equal. Stored in settings in their hexadecimal form; older stored forms are read through
// the explicit conversions.
#include "serialisation/invocation/DeclarationService.h"
#include <QByteArray>
#include <QString>
#include <cstdint>

// Older forms, read only. V1: a scrambled fixed buffer of a 4-byte header and 32 (login) or 12
// (password) UTF-16 characters. V2: today's bytes and the comparison mode's storage code.
struct TypeLoginChiffreV1
{
    uint32_t Mots[17];
};
struct TypeMotDePasseChiffreV1
{
    uint32_t Mots[7];
};
struct TypeValeurBrouilleeV2
{
    QByteArray FValeurChiffree;
    uint32_t   FModeComparaison = 0;
};
using TypeLoginChiffreV2 = TypeValeurBrouilleeV2;
using TypeMotDePasseChiffreV2 = TypeValeurBrouilleeV2;

struct GenreLogin;
struct GenreMotDePasse;

template <typename Genre>
struct TypeValeurBrouillee
{
    QByteArray FValeurChiffree;        // the scrambled UTF-8 text
    uint16_t   FModeComparaison = 0;   // string-comparison options

    TypeValeurBrouillee() = default;
    // Unscrambles the old fixed buffer, trims it and scrambles it again; ignoring case.
    explicit TypeValeurBrouillee(const typename Genre::TypeV1& AV1);
    explicit TypeValeurBrouillee(const TypeValeurBrouilleeV2& AV2);

    // The trimmed text, scrambled, with the kind's default mode (a login ignores case, a
    // password does not).
    static TypeValeurBrouillee Create(const QString& AValeur);
    void AffecterEnClair(const QString& ATexte);
    // The inverse of EnHexa; a text that is not that form raises EConvertError "Valeur
    // héxadécimale incorrecte".
    static TypeValeurBrouillee CreateHexa(const QString& AValeurHexa);
    void AffecterHexa(const QString& ATexte);

    // Raises "Erreur de déchiffrement." on a damaged value.
    QString EnClair() const;
    // Upper-case hexadecimal of the bytes, then 8 digits of the mode's storage code, little-endian.
    QString EnHexa() const;
    // Under the union of both modes. Logins compare in the user's locale; passwords are equal
    // only for exactly the same normalised text, found in constant time.
    int32_t Comparer(const TypeValeurBrouillee& AAutre) const;
    bool MemeValeurQue(const TypeValeurBrouillee& AAutre) const { return Comparer(AAutre) == 0; }
    // Its own copy of the bytes.
    TypeValeurBrouillee Dupliquer() const;

    // The index order of logins (used with ignore case and ignore non-spacing marks).
    static int32_t ComparerPourIndex(const QByteArray& A, const QByteArray& B, uint16_t AOptions)
        requires Genre::EstLogin;
};

struct GenreLogin
{
    using TypeV1 = TypeLoginChiffreV1;
    static constexpr bool EstLogin = true;
};
struct GenreMotDePasse
{
    using TypeV1 = TypeMotDePasseChiffreV1;
    static constexpr bool EstLogin = false;
};

using TypeLoginChiffre = TypeValeurBrouillee<GenreLogin>;
using TypeMotDePasseChiffre = TypeValeurBrouillee<GenreMotDePasse>;

extern template struct TypeValeurBrouillee<GenreLogin>;
extern template struct TypeValeurBrouillee<GenreMotDePasse>;

// Parameters of remote calls, still scrambled.
VW_RECORD_INVOCABLE(TypeLoginChiffre, FValeurChiffree, FModeComparaison)
VW_RECORD_INVOCABLE(TypeMotDePasseChiffre, FValeurChiffree, FModeComparaison)
