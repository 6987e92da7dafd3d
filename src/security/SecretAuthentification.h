#pragma once
// How the user base keeps a user's proof of identity: the login, and either the initial password
// (readable, so that the administrator can hand it out) or, once personalised, only a salted
// digest. The digest stays one SHA-256 of salt and password because the login exchange computes
// the same value on the other side; the salt is random so that it tells nothing of the password.
#include "core/TempsUtc.h"
#include "core/TypeInfo.h"
#include "security/TypeLoginChiffre.h"
#include <QString>
#include <cstdint>

VW_ENUM(TypeStatutMotDePasse, uint8_t, SMDP_Initial, SMDP_Personnalise, SMDP_ForcerModif, SMDP_PersonnaliseProjete);

struct TypeSecretAuthentification
{
    TypeStatutMotDePasse  StatutMDP_ = TypeStatutMotDePasse::SMDP_Initial;
    TypeMotDePasseChiffre EmpreinteNumerique_;
    TypeMotDePasseChiffre Alea_;
    TDateTime             DateModif_ = 0;   // local time
    TypeMotDePasseChiffre MotDePasseInitial_;
    TypeLoginChiffre      Login;

    void Initialiser();
    void AffecterMotDePasseInitial(const TypeMotDePasseChiffre& AMotDePasse);
    void AffecterMotDePassePersonnalise(const TypeMotDePasseChiffre& AMotDePasse);
    // From an older stored login and password. ANumeroUtilisateur no longer enters the salt: a
    // converted secret draws a random one like a fresh secret.
    void Convertir(const TypeLoginChiffre& ALogin, const TypeMotDePasseChiffre& AMotDePasse, bool APersonnalise,
                   int32_t ANumeroUtilisateur);

    // A secret whose password is empty verifies nothing.
    bool VerifierMotDePasse(const TypeMotDePasseChiffre& AMotDePasse) const;
    bool VerifierAvecEmpreinte(const TypeMotDePasseChiffre& AEmpreinte) const;
    TypeMotDePasseChiffre GetEmpreinteNumerique() const { return EmpreinteNumerique_; }

    bool EstUnMotDePasseInitial() const;
    bool EstUnMotDePassePersonnalise() const;
    bool EstUnMotDePasseTemporaire() const;
    bool EstUnMotDePasseNonVide() const;
    bool EstUnMotDePasseVide() const { return !EstUnMotDePasseNonVide(); }

    QString StrMotDePasseVisu(bool AMasquer) const;
    QString StrMotDePasseEdition(bool AMasquer) const;
    QString StrHintMotDePasse(bool AMasquer) const;
    // The same at a given local date-time (the clock of the one above).
    QString StrHintMotDePasse(bool AMasquer, TDateTime AMaintenant) const;
    bool ControlerNouveauLogin(const TypeLoginChiffre& ANouveauLogin, QString& AMessage, bool ARefuserIdentique) const;
};

// The digest of a password under a salt: 64 upper-case hexadecimal digits of the SHA-256 of the
// UTF-8 text salt + password, the password first normalised when case is ignored.
TypeMotDePasseChiffre CalculerEmpreinteSecret(const QString& AAlea, const QString& AMotDePasse, bool AIgnorerCasse);
// A fresh salt: the text form of a GUID of 16 random bytes.
QString NouvelAleaSecret();
