/*
 * Handles the data and rules around account security: the identifiers of a connection source, the
 * second-factor settings, and the constraints on passwords. Second-factor settings pass between a
 * working form and a transfer form through a pair of conversions, and an alternative transfer form
 * without the temporary flag is read by way of the main one. Password options are first turned
 * into required character classes, which feed a generic string check; forbidden strings and reuse
 * of the same password are then judged on top of it.
 */
#include "sessions/types/SecuriteMotDePasse.h"
#include "core/ResourceString.h"
#include "sessions/types/CasseLocale.h"
#include <span>
#include <vector>

VW_RESOURCESTRING(SMGDA_PasEncoreChoisi, "L'utilisateur n'a pas encore choisi sa stratégie de sécurisation de compte.");
VW_RESOURCESTRING(SMGDA_Inactive, "L'utilisateur a choisi de n'appliquer aucune sécurité supplémentaire.");
VW_RESOURCESTRING(SMGDA_NotificationSeulement,
                  "L'utilisateur a choisi de sécuriser son compte via l'envoi de notifications.");
VW_RESOURCESTRING(SMGDA_SaisieCodePIN, "L'utilisateur a choisi de sécuriser son compte via la saisie d'un code PIN.");

namespace {

// Marks the absence of a reconnection token, both when identifiers are created and when the token
// is removed.
TypeMotDePasseChiffre ValeurVide()
{
    return TypeMotDePasseChiffre::Create(QString());
}

} // namespace

// Sets the source kind and its two system values together, so that they keep describing the same
// source.
void TypeInfosSecurisationCompte::AffecterValeursSystemes(TypeGenreSourceConnexion AGenre,
                                                          const TypeMotDePasseChiffre& AIdentifiantSysteme,
                                                          const TypeMotDePasseChiffre& ALibelleSysteme)
{
    FGenreSourceConnexion = AGenre;
    FIdentifiantSysteme = AIdentifiantSysteme;
    FLibelleSysteme = ALibelleSysteme;
}

// Takes no reconnection token as a parameter: fresh identifiers start without one, whatever their
// source.
TypeIdentifiantsSourceConnexion TypeIdentifiantsSourceConnexion::Create(
    TypeGenreSourceConnexion AGenre, const TypeMotDePasseChiffre& AIdentifiantSysteme,
    const QList<TypeMotDePasseChiffre>& AAnciensIdentifiantsSysteme, const TypeMotDePasseChiffre& ALibelleSysteme)
{
    TypeIdentifiantsSourceConnexion r;
    r.FGenreSourceConnexion = AGenre;
    r.FIdentifiantSysteme = AIdentifiantSysteme;
    r.FAnciensIdentifiantsSysteme = AAnciensIdentifiantsSysteme;
    r.FLibelleSysteme = ALibelleSysteme;
    r.FJetonReconnexionDoubleAuth = ValeurVide();
    return r;
}

// Clears the token alone; the source, its present and former identifiers and its label remain.
void TypeIdentifiantsSourceConnexion::SupprimerJetonReconnexionDoubleAuth()
{
    FJetonReconnexionDoubleAuth = ValeurVide();
}

// Assigning a default-constructed value resets every field, so a field added later is covered
// without changing this method.
void TypeGestionDoubleAuthentification::Initialiser()
{
    *this = TypeGestionDoubleAuthentification();
}

// Overwrites five fields of AValeur. Depuis copies the same five the other way, so a new field has
// to be added to both or it is lost on a round trip.
void TypeNetGestionDoubleAuthentification::Deserialiser(TypeGestionDoubleAuthentification& AValeur,
                                                        IChiffreurBase* AChiffreurBase,
                                                        TypeSensibiliteDonnees ASensibilite) const
{
    // Only SD_Normale gives true; any other sensitivity gives false, and the same answer serves
    // both encrypted strings.
    const bool normale = ASensibilite == TypeSensibiliteDonnees::SD_Normale;
    AValeur.Mode = Mode;
    AValeur.DateModif_ = DateModif;
    AValeur.Temporaire_ = Temporaire;
    AValeur.Alea_ = Alea.EnChaineChiffreeSensible(AChiffreurBase, normale);
    AValeur.EmpreinteCodePIN = EmpreinteCodePIN.EnChaineChiffreeSensible(AChiffreurBase, normale);
}

// Needs no cipher, unlike the reverse conversion: the strings are already encrypted in AValeur and
// are only put into their transfer form.
TypeNetGestionDoubleAuthentification TypeNetGestionDoubleAuthentification::Depuis(
    const TypeGestionDoubleAuthentification& AValeur)
{
    TypeNetGestionDoubleAuthentification r;
    r.Mode = AValeur.Mode;
    r.Alea = TypeNetChaineChiffreeSensible::DepuisChaineChiffree(AValeur.Alea_);
    r.EmpreinteCodePIN = TypeNetChaineChiffreeSensible::DepuisChaineChiffree(AValeur.EmpreinteCodePIN);
    r.DateModif = AValeur.DateModif_;
    r.Temporaire = AValeur.Temporaire_;
    return r;
}

void TypeNetGestionDoubleAuthentificationAvantPINTemporaire::Deserialiser(TypeGestionDoubleAuthentification& AValeur,
                                                                          IChiffreurBase* AChiffreurBase) const
{
    // The values are matched by position with the fields of the main form, so reordering those
    // fields would break this line. The final false stands for the temporary flag, which this form
    // does not carry; the rest of the conversion is then shared.
    const TypeNetGestionDoubleAuthentification courant{Mode, Alea, EmpreinteCodePIN, DateModif, false};
    courant.Deserialiser(AValeur, AChiffreurBase, TypeSensibiliteDonnees::SD_Normale);
}

void TexteModeGestionDoubleAuthentification(TypeModeGestionDoubleAuthentification AMode, QString& ATexte)
{
    // There is no default branch: a mode outside these four leaves ATexte as the caller passed it.
    switch (AMode) {
    case TypeModeGestionDoubleAuthentification::MGDA_PasEncoreChoisi: ATexte = LoadResString(SMGDA_PasEncoreChoisi); break;
    case TypeModeGestionDoubleAuthentification::MGDA_Inactive: ATexte = LoadResString(SMGDA_Inactive); break;
    case TypeModeGestionDoubleAuthentification::MGDA_NotificationSeulement:
        ATexte = LoadResString(SMGDA_NotificationSeulement);
        break;
    case TypeModeGestionDoubleAuthentification::MGDA_SaisieCodePIN: ATexte = LoadResString(SMGDA_SaisieCodePIN); break;
    }
}

// Judges the policy, not a given password, and needs both conditions: length 10 with three options
// qualifies, length 8 with four does not, nor does length 12 with two.
bool PolitiqueMotDePasseRenforcee(int32_t ATailleMin, const TypeOptionsGenerationMotDePasse& AOptions)
{
    return ATailleMin >= 10 && AOptions.Nombre() >= 3;
}

// In ascending order. The first choice, 8, is below the threshold of 10 in
// PolitiqueMotDePasseRenforcee, so it can never give a reinforced policy.
QList<int32_t> TUtilitaireMotDePasse::TaillesPossiblesMinMotDePasse()
{
    return {8, 10, 12, 14, 16, 18, 20};
}

// Options and classes do not match one to one: the mixed-case option requires two classes. A digit
// option together with mixed case gives digits, lower case and upper case. With none of the four
// options the set is empty.
TypeClassesCaracteres TUtilitaireMotDePasse::ClassesObligatoires(const TypeOptionsGenerationMotDePasse& AOptions)
{
    using O = TypeOptionGenerationMotDePasse;
    using C = TypeClasseCaracteres;
    TypeClassesCaracteres r;
    if (AOptions.Contient(O::OGMDP_AvecAuMoinsUneLettre)) r.Inclure(C::ccLettres);
    if (AOptions.Contient(O::OGMDP_AvecAuMoinsUnChiffre)) r.Inclure(C::ccChiffres);
    if (AOptions.Contient(O::OGMDP_AvecAuMoinsUnCaractereSpecial)) r.Inclure(C::ccSpeciaux);
    if (AOptions.Contient(O::OGMDP_AvecMelangeMinusculeMajuscule)) r.Inclure(C::ccMinuscules).Inclure(C::ccMajuscules);
    return r;
}

bool TUtilitaireMotDePasse::VerifContrainte(int32_t ATailleMinMotDePasse,
                                            const TypeOptionsGenerationMotDePasse& AOptionsGenerationMotDePasse,
                                            const QString& AMotDePasse, const QStringList& AChainesInterdites,
                                            bool AInterdireMDPIdentique, bool AMotDePasseIdentique,
                                            TypeClassesCaracteres& AErrTypesManquants, bool& AErrTropCourt,
                                            bool& AErrRepetitions, bool& AErrChaines)
{
    // The forbidden strings are compared here, lower-cased in the user's locale, rather than by
    // the generic check's own case-insensitive comparison.
    bool ok = TCustomCodage::VerifierString(AMotDePasse, ATailleMinMotDePasse, false,
                                            ClassesObligatoires(AOptionsGenerationMotDePasse), std::span<const QString>(),
                                            OccurencesSansLimite, AErrTypesManquants, AErrTropCourt, AErrRepetitions,
                                            AErrChaines);
    // Works on a copy, since removeDuplicates changes the list in place. It compares exactly, so
    // "Lycee" and "lycee" both remain, which only costs one more comparison.
    QStringList interdites = AChainesInterdites;
    interdites.removeDuplicates();
    if (!interdites.isEmpty()) {
        // The password is lower-cased once, outside the loop. The comparison is on the whole
        // string: forbidding "Lycee" refuses "lycee" but accepts "lycee1".
        const QString mdp = MinusculesLocaleUtilisateur(AMotDePasse);
        for (const QString& interdite : interdites)
            if (MinusculesLocaleUtilisateur(interdite) == mdp) {
                AErrChaines = true;
                // The result can only go from true to false here, so a refusal by the generic
                // check is never undone.
                ok = false;
                break;
            }
    }
    // The caller has already compared the passwords and passes the answer. This refusal sets none
    // of the four error outputs, so a false result with no error reported means that the password
    // is the same as before.
    if (AInterdireMDPIdentique && AMotDePasseIdentique) ok = false;
    return ok;
}
