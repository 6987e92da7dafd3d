#pragma once
// What the client side of the challenge login computes from the credentials: the password digest
// and, through the login ciphers' unit, the comparison form of a login or a password and the two
// key texts with their ciphers. The servers compute the same values: the scheme is theirs and kept as it is
// (the identification key depends on the login alone, and the digest is one SHA-256 of a random
// text and the password). None of these values may reach a trace.
#include "security/Chiffreur.h"
#include "security/TypeLoginChiffre.h"
#include "sessions/types/ChiffreursLogin.h"
#include "sessions/types/TypesLogin.h"
#include <QString>
#include <cstdint>

// Bits of the comparison options (an ordinal n is bit n) as a login's mode keeps them.
uint16_t BitsOptionsComparaison(const TypeOptionsComparaison& AOptions);

// 64 upper-case hexadecimal digits of SHA-256 over the UTF-8 bytes of the random text followed
// by the password, the password prepared with AModeMotDePasse when that mode is not empty.
QString CalculerEmpreinteMotDePasse(const QString& AAlea, const QString& AMotDePasse, uint16_t AModeMotDePasse);
// The computations of one exchange, over the scrambled credentials: the clear texts it needs
// live only inside its calls or in its own fields, which it wipes when it goes.
class TCalculsLoginVelloria
{
public:
    TCalculsLoginVelloria(const TypeLoginChiffre& ALogin, const TypeMotDePasseChiffre& AMotDePasse,
                          const TypeMotDePasseChiffre& AEmpreinte);
    ~TCalculsLoginVelloria();
    TCalculsLoginVelloria(const TCalculsLoginVelloria&) = delete;
    TCalculsLoginVelloria& operator=(const TCalculsLoginVelloria&) = delete;

    // Step one: keyed from the login alone.
    RefPtr<IChiffreur> ChiffreurIdentification() const;
    // Once the server answered the identification: the digest (the stored one, or computed from
    // the random and the password), then the authentication cipher keyed from it.
    RefPtr<IChiffreur> ChiffreurAuthentification(const TypeReponseIdentificationUtilisateur& AReponse);
    // The digest of this exchange, scrambled, for a later login without the password (empty
    // before ChiffreurAuthentification).
    TypeMotDePasseChiffre EmpreinteUtilisee() const;

private:
    TypeLoginChiffre FLogin;
    TypeMotDePasseChiffre FMotDePasse;
    TypeMotDePasseChiffre FEmpreinte;
    QString FEmpreinteCalculee;   // this exchange's digest, never stored
};
