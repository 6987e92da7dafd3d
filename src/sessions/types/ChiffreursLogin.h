#pragma once
// The two ciphers of the client side of the login exchange, keyed from the credentials
// themselves so that the server derives the same key. They are what the servers speak: keyed
// without salt, they protect the exchange only and are never used to store anything.
#include "security/Chiffreur.h"
#include "security/TypeLoginChiffre.h"
#include <cstdint>

// Keyed by the clear login normalised for comparison under its own mode.
RefPtr<IChiffreur> CreerChiffreurLogin(const TypeLoginChiffre& ALogin);
// Keyed by the login normalised under AOptionsNormalisation (bits of the comparison options)
// and the clear password.
RefPtr<IChiffreur> CreerChiffreurLoginMotDePasse(const TypeLoginChiffre& ALogin, uint16_t AOptionsNormalisation,
                                                 const TypeMotDePasseChiffre& AMotDePasse);
