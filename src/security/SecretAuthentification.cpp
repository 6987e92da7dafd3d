/*
 * Keeps a user's login and password secret, checks passwords against it and words what the screens
 * show about it. A secret has one of two forms. An initial password stays readable in
 * MotDePasseInitial_ and is compared by value; a personalised one survives just as a salted
 * SHA-256 digest, with a placeholder in MotDePasseInitial_. StatutMDP_ tells which form holds, so
 * it must change together with the salt, the digest and the initial password.
 */
#include "security/SecretAuthentification.h"
#include "core/Format.h"
#include "core/Guid.h"
#include "core/text/Codages.h"
#include "core/text/Comparaisons.h"
#include "core/text/UtilitairesChaines.h"
#include "security/Brouilleur.h"
#include "security/FabriqueChiffreurs.h"
#include "security/Hachage.h"
#include <cmath>

namespace {

// Five characters whatever the real length, so the display does not give the length away. The two
// texts differ, to tell a personalised password from an initial one.
const QString PlaceholderPersonnalise = QStringLiteral("◌◌◌◌◌");
const QString PlaceholderInitial = QStringLiteral("●●●●●");
constexpr int32_t JoursAvantRappel = 270;
// Used in the message alone; the test in ControlerNouveauLogin is written as size() <= 1 and must
// change with it.
constexpr int32_t LongueurMinimaleLogin = 2;

TypeMotDePasseChiffre SansMode(const QString& ATexte)
{
    TypeMotDePasseChiffre v = TypeMotDePasseChiffre::Create(ATexte);
    // Replaces the mode that Create set: a salt or a digest is compared exactly, not by the looser
    // rules of a login or a password.
    v.FModeComparaison = 0;
    return v;
}

} // namespace

QString NouvelAleaSecret()
{
    uint8_t octets[16];
    RemplirOctetsAleatoires(octets, 16);
    return TGUID::FromBytes(octets).ToString();
}

TypeMotDePasseChiffre CalculerEmpreinteSecret(const QString& AAlea, const QString& AMotDePasse, bool AIgnorerCasse)
{
    // Normalising before hashing is what lets a digest ignore case and accents. The flag must be
    // the same when the digest is made and when it is checked, or the right password no longer
    // matches.
    const QString mdp = AIgnorerCasse
                            ? NormaliserChainePourComparaison(
                                  AMotDePasse, OptionsComparaison::IgnorerCasse | OptionsComparaison::IgnorerAccents, true)
                            : AMotDePasse;
    // The salt comes first and its text is hashed as it is stored. Changing the order or the text
    // form would make the existing digests useless.
    const TypeEmpreinteSha256 e = CalculerEmpreinteSha256(AAlea + mdp);
    return SansMode(e.EnHexa());
}

void TypeSecretAuthentification::Initialiser()
{
    StatutMDP_ = TypeStatutMotDePasse::SMDP_Initial;
    // the four empty values scrambled two at a time (every user made comes through here)
    BrouillerDeuxChaines(QString(), QString(), Login.FValeurChiffree, EmpreinteNumerique_.FValeurChiffree);
    BrouillerDeuxChaines(QString(), QString(), Alea_.FValeurChiffree, MotDePasseInitial_.FValeurChiffree);
    // The scrambling above writes the values directly, without Create, so the modes have to be set
    // by hand.
    Login.FModeComparaison = OptionsComparaison::IgnorerCasse;   // a login's default, as Create gives it
    EmpreinteNumerique_.FModeComparaison = Alea_.FModeComparaison = MotDePasseInitial_.FModeComparaison = 0;
    DateModif_ = MaintenantLocal();
}

void TypeSecretAuthentification::AffecterMotDePasseInitial(const TypeMotDePasseChiffre& AMotDePasse)
{
    // A new salt at each change gives the same password another digest each time.
    const QString alea = NouvelAleaSecret();
    Alea_ = SansMode(alea);
    EmpreinteNumerique_ = CalculerEmpreinteSecret(alea, AMotDePasse.EnClair(), false);
    StatutMDP_ = TypeStatutMotDePasse::SMDP_Initial;
    MotDePasseInitial_ = AMotDePasse.Dupliquer();
    DateModif_ = MaintenantLocal();
}

void TypeSecretAuthentification::AffecterMotDePassePersonnalise(const TypeMotDePasseChiffre& AMotDePasse)
{
    const QString alea = NouvelAleaSecret();
    Alea_ = SansMode(alea);
    EmpreinteNumerique_ = CalculerEmpreinteSecret(alea, AMotDePasse.EnClair(), false);
    StatutMDP_ = TypeStatutMotDePasse::SMDP_Personnalise;
    // The password itself is not kept; from here on, just the digest can confirm it.
    MotDePasseInitial_ = TypeMotDePasseChiffre::Create(PlaceholderPersonnalise);
    DateModif_ = MaintenantLocal();
}

void TypeSecretAuthentification::Convertir(const TypeLoginChiffre& ALogin, const TypeMotDePasseChiffre& AMotDePasse,
                                           bool APersonnalise, int32_t ANumeroUtilisateur)
{
    (void)ANumeroUtilisateur;
    // Comes first because it resets the fields, the login included, and sets the modification
    // date.
    Initialiser();
    Login = ALogin.Dupliquer();
    const QString alea = NouvelAleaSecret();
    Alea_ = SansMode(alea);
    const QString mdp = AMotDePasse.EnClair();
    // A mode other than 0 means that the source compared passwords loosely, so the digest is made
    // from the normalised text.
    const bool sansCasse = AMotDePasse.FModeComparaison != 0;
    // An empty password is filed as initial even when APersonnalise is true. It then counts as
    // empty, and VerifierMotDePasse refuses it.
    if (APersonnalise && !mdp.isEmpty()) {
        // The status records how the digest was made: VerifierMotDePasse normalises the entry for
        // SMDP_PersonnaliseProjete and takes it as typed for SMDP_Personnalise.
        StatutMDP_ = sansCasse ? TypeStatutMotDePasse::SMDP_PersonnaliseProjete : TypeStatutMotDePasse::SMDP_Personnalise;
        EmpreinteNumerique_ = CalculerEmpreinteSecret(alea, mdp, sansCasse);
        MotDePasseInitial_ = TypeMotDePasseChiffre::Create(PlaceholderPersonnalise);
    } else {
        StatutMDP_ = TypeStatutMotDePasse::SMDP_Initial;
        MotDePasseInitial_ = AMotDePasse.Dupliquer();
        EmpreinteNumerique_ = CalculerEmpreinteSecret(alea, mdp, sansCasse);
    }
}

bool TypeSecretAuthentification::VerifierMotDePasse(const TypeMotDePasseChiffre& AMotDePasse) const
{
    // Must come first: otherwise an empty entry would equal an empty initial password and be
    // accepted.
    if (EstUnMotDePasseVide()) return false;
    if (EstUnMotDePassePersonnalise()) {
        const bool sansCasse = StatutMDP_ == TypeStatutMotDePasse::SMDP_PersonnaliseProjete;
        return VerifierAvecEmpreinte(CalculerEmpreinteSecret(Alea_.EnClair(), AMotDePasse.EnClair(), sansCasse));
    }
    return AMotDePasse.MemeValeurQue(MotDePasseInitial_);
}

bool TypeSecretAuthentification::VerifierAvecEmpreinte(const TypeMotDePasseChiffre& AEmpreinte) const
{
    return EmpreinteNumerique_.MemeValeurQue(AEmpreinte);
}

bool TypeSecretAuthentification::EstUnMotDePasseInitial() const { return StatutMDP_ == TypeStatutMotDePasse::SMDP_Initial; }

bool TypeSecretAuthentification::EstUnMotDePassePersonnalise() const { return !EstUnMotDePasseInitial(); }

bool TypeSecretAuthentification::EstUnMotDePasseTemporaire() const
{
    // SMDP_PersonnaliseProjete is both personalised and temporary: it is checked by digest, yet
    // the user is still told to choose a new password.
    return StatutMDP_ != TypeStatutMotDePasse::SMDP_Personnalise;
}

bool TypeSecretAuthentification::EstUnMotDePasseNonVide() const
{
    // A personalised password counts as present by its status alone, since its text is not there
    // to be looked at.
    return EstUnMotDePassePersonnalise() || !MotDePasseInitial_.EnClair().isEmpty();
}

QString TypeSecretAuthentification::StrMotDePasseVisu(bool AMasquer) const
{
    if (EstUnMotDePasseVide()) return QString();
    if (EstUnMotDePasseInitial()) return PlaceholderInitial;
    return AMasquer ? QString() : PlaceholderPersonnalise;
}

QString TypeSecretAuthentification::StrMotDePasseEdition(bool AMasquer) const
{
    if (EstUnMotDePasseVide()) return QString();
    if (EstUnMotDePassePersonnalise()) return PlaceholderPersonnalise;
    // An editor gets the real initial password unless it is masked; a personalised one has no text
    // to give, hence the placeholder above.
    return AMasquer ? PlaceholderInitial : MotDePasseInitial_.EnClair();
}

QString TypeSecretAuthentification::StrHintMotDePasse(bool AMasquer) const
{
    return StrHintMotDePasse(AMasquer, MaintenantLocal());
}

QString TypeSecretAuthentification::StrHintMotDePasse(bool AMasquer, TDateTime AMaintenant) const
{
    if (EstUnMotDePasseVide()) return QString();
    QString r;
    if (EstUnMotDePassePersonnalise()) {
        r = QStringLiteral("L'utilisateur a personnalisé son mot de passe");
        if (DateModif_ != 0) {
            // Dates count in days: a gap of 269.5 gives 269 and no reminder, 270 gives the
            // reminder. A change dated in the future counts as 0 days.
            const double ecart = AMaintenant - DateModif_;
            // whole days, with the margin of a millisecond against rounding of the stored value
            const int32_t jours = ecart > 0 ? int32_t(std::floor(ecart + 1.0 / 86400000.0)) : 0;
            if (jours >= JoursAvantRappel)
                r += QStringLiteral("\r\n") + Format(QStringLiteral("Le mot de passe n'a pas été modifié depuis %d jours."), jours);
        }
    } else if (!AMasquer) {
        r = Format(QStringLiteral("Mot de passe : %s"), MotDePasseInitial_.EnClair());
    }
    if (EstUnMotDePasseTemporaire()) {
        // The text is still empty for a masked initial password, and must not start with a line
        // break.
        if (!r.isEmpty()) r += QStringLiteral("\r\n");
        r += QStringLiteral("L'utilisateur devra impérativement personnaliser son mot de passe à la prochaine connexion");
    }
    return r;
}

bool TypeSecretAuthentification::ControlerNouveauLogin(const TypeLoginChiffre& ANouveauLogin, QString& AMessage,
                                                       bool ARefuserIdentique) const
{
    AMessage.clear();
    if (ARefuserIdentique && ANouveauLogin.MemeValeurQue(Login)) {
        AMessage = QStringLiteral("Vous avez spécifié le même identifiant !");
        return false;
    }
    const QString nouveau = ANouveauLogin.EnClair();
    if (nouveau.size() <= 1) {
        AMessage = Format(QStringLiteral("Le nouvel identifiant doit avoir au minimum %d caractères."), LongueurMinimaleLogin);
        return false;
    }
    // Just an initial password can be compared with the login; a personalised one is no longer
    // readable.
    if (!EstUnMotDePasseInitial()) return true;
    int32_t r = 0;
    if (!ComparerChainesSansCasse(nouveau, MotDePasseInitial_.EnClair(), r)) {
        AMessage = QStringLiteral("Le nouvel identifiant doit être différent du mot de passe.");
        return false;
    }
    return true;
}
