#pragma once
// The two ciphers of the client side of the login exchange, keyed from the credentials
// themselves so that the server derives the same key. They are what the servers speak: keyed
// without salt, they protect the exchange only and are never used to store anything.
#include "security/Chiffreur.h"
#include "security/TypeLoginChiffre.h"
#include <QString>
#include <cstdint>

// Through ICU: the dotless and dotted I of Turkish become i and I, then the canonical
// decomposition; without the non-spacing marks under coIgnoreNonSpace, case-folded under
// coIgnoreCase; composed again at the end. No other option changes the text.
QString PreparerPourComparaison(const QString& ATexte, uint16_t AOptions);
// Case and non-spacing marks ignored: what the identification key text uses.
constexpr uint16_t OptionsComparaisonCleIdentification = (1u << 2) | (1u << 4);

// Delimiter, the login prepared for identification, delimiter.
QString TexteCleIdentification(const QString& ALogin);
// Delimiter, the login prepared with AModeLogin, separator, the digest, delimiter.
QString TexteCleAuthentification(const QString& ALogin, uint16_t AModeLogin, const QString& AEmpreinte);

// Overwrites the text's characters before letting it go.
void EffacerTexte(QString& ATexte);
// The clear text of a scrambled credential; a value never set (no bytes) is the empty text, only
// a damaged value raises.
template <typename V>
QString ClairOuVide(const V& AValeur)
{
    return AValeur.FValeurChiffree.isEmpty() ? QString() : AValeur.EnClair();
}

// Keyed by the identification key text of the clear login.
RefPtr<IChiffreur> CreerChiffreurLogin(const TypeLoginChiffre& ALogin);
// Keyed by the authentication key text: the login prepared under AOptionsNormalisation (bits of
// the comparison options) and the clear password (the digest the exchange computed).
RefPtr<IChiffreur> CreerChiffreurLoginMotDePasse(const TypeLoginChiffre& ALogin, uint16_t AOptionsNormalisation,
                                                 const TypeMotDePasseChiffre& AMotDePasse);
