/*
 * Converts user articles between their stored layouts and the in-memory TypeUtilisateur.
 * Instancier picks a reader from the base's version and attaches the post-read work old bases
 * need. For each article read, default values are followed by LireArticleFichier, which adapts
 * itself at compile time to the fields its layout has; EcrireArticleFichier writes today's layout
 * only. Identifiers that old layouts kept inside the user pass through a shared action object and
 * become rows of their own table. A converter for older bases then removes users marked as deleted
 * once the table can be enumerated.
 */
#include "baseutilisateurs/NetUtilisateur.h"
#include "core/TempsUtc.h"
#include "core/containers/OctetsEnPlace.h"
#include "core/ResourceString.h"
#include "core/text/Codages.h"
#include "database/DictionnaireConvertisseurs.h"
#include "database/base/NetBase.h"
#include "serialisation/options/OptionsLibrairies.h"
#include <memory>
#include <type_traits>

VW_RESOURCESTRING(SGenreUtilisateurNonGere, "Ne gère plus ce genre d'utilisateur");
// The %s receives the user's article number as text, not a name or a login: see
// TraiterPostLecture.
VW_RESOURCESTRING(SSuppressionImpossible, "Suppression impossible de l'utilisateur %s");

namespace {

// These limits are compared with <, so each names the first version that no longer needs the older
// treatment: a base at exactly 8.0.9 gets no deletion converter, one at 8.0.8 does.
const TypeVersion V6_0_0{6, 0, 0};
const TypeVersion V8_0_9{8, 0, 9};
const TypeVersion V8_0_10{8, 0, 10};
const TypeVersion V8_0_11{8, 0, 11};
const TypeVersion V8_0_12{8, 0, 12};

// Translates the single user kind of old layouts into a set of functions. For a kind it does not
// know, AIgnore becomes true and the returned set is not meaningful: it may still hold
// FU_AdminBasePotentiel, so the caller must test AIgnore before keeping the article. AIgnore is
// written on each call, whatever it held before.
TypeFonctionsUtilisateur FonctionsDepuisGenre(uint8_t AGenre, bool AAdminPotentiel, bool& AIgnore)
{
    TypeFonctionsUtilisateur f;
    AIgnore = false;
    if (AGenre == uint8_t(TypeOldGenreUtilisateur::OGU_SuperAdministrateur))
        f = {TypeFonctionUtilisateur::FU_UtilisateurBase, TypeFonctionUtilisateur::FU_AdministrateurReseau,
             TypeFonctionUtilisateur::FU_SuperAdministrateur, TypeFonctionUtilisateur::FU_SPRHistorique};
    else if (AGenre == uint8_t(TypeOldGenreUtilisateur::OGU_Standard))
        f = {TypeFonctionUtilisateur::FU_UtilisateurBase};
    else
        AIgnore = true;
    // Added on top of the kind's own functions: a standard user with AAdminPotentiel true ends
    // with FU_UtilisateurBase and FU_AdminBasePotentiel.
    if (AAdminPotentiel) f.Inclure(TypeFonctionUtilisateur::FU_AdminBasePotentiel);
    return f;
}

// Lets the reader treat old login fields alike. A TypeValeurBrouilleeV2 needs its explicit
// constructor, while other types must convert to TypeLoginChiffre by the plain return; a layout
// with an unsuitable type then fails to compile instead of being misread.
template <typename T>
TypeLoginChiffre EnLogin(const T& AValeur)
{
    if constexpr (std::is_same_v<T, TypeValeurBrouilleeV2>) return TypeLoginChiffre(AValeur);
    else return AValeur;
}
// Same choice as EnLogin, for passwords; the reader also uses it for the certificate download
// password.
template <typename T>
TypeMotDePasseChiffre EnMotDePasse(const T& AValeur)
{
    if constexpr (std::is_same_v<T, TypeValeurBrouilleeV2>) return TypeMotDePasseChiffre(AValeur);
    else return AValeur;
}

// The conversions of stored values that are not kept as stored, out of the reader's line.
[[gnu::noinline]] void Convertir(const TypeNetChaineChiffree& AValeur, IChiffreurBase* AChiffreur, bool AChangementEnAttente,
                                 bool AVerifier, TypeChaineChiffree& ADestination)
{
    AValeur.VersChaineChiffree(AChiffreur, AChangementEnAttente, AVerifier, ADestination);
}
// AStockeeCommeNormale and AChangementEnAttente are neighbouring booleans, so swapping them would
// compile unnoticed. The reader never passes both as true: a value stored as normal data goes in
// with the pending change set to false.
[[gnu::noinline]] void Convertir(const TypeNetChaineChiffreeSensible& AValeur, IChiffreurBase* AChiffreur,
                                 bool AStockeeCommeNormale, bool AChangementEnAttente, bool AVerifier,
                                 TypeChaineChiffreeSensible& ADestination)
{
    AValeur.VersChaineChiffreeSensible(AChiffreur, AStockeeCommeNormale, AChangementEnAttente, AVerifier, ADestination);
}

// A scrambled value taken as stored, its bytes shared through APartage.
template <typename G>
[[gnu::always_inline]] inline void PartagerValeur(TPartageGroupe& APartage, TypeValeurBrouillee<G>& ADestination,
                                                  const TypeValeurBrouillee<G>& ASource)
{
    // every field: a field added to the value must be taken here too
    static_assert(sizeof(TypeValeurBrouillee<G>) == sizeof(QByteArray) + sizeof(uint64_t));
    // Only the byte array goes through the group; the comparison mode is a plain value and is
    // copied at once. Both are needed, since the bytes alone do not say how the value is to be
    // compared.
    APartage.Partager(ADestination.FValeurChiffree, ASource.FValeurChiffree);
    ADestination.FModeComparaison = ASource.FModeComparaison;
}

// A secret replaced whole, field by field, its arrays shared through APartage (the assignment's
// are calls).
[[gnu::always_inline]] inline void PartagerSecret(TPartageGroupe& APartage, TypeSecretAuthentification& ADestination,
                                                  const TypeSecretAuthentification& ASource)
{
    // every field: a field added to the secret must be taken here too
    static_assert(sizeof(TypeSecretAuthentification) == 4 * sizeof(TypeMotDePasseChiffre) + 2 * sizeof(uint64_t));
    // The size check above counts what is taken here: four scrambled values (EmpreinteNumerique_,
    // Alea_, MotDePasseInitial_, Login) and two plain fields, StatutMDP_ and DateModif_, at eight
    // bytes each. A new field breaks the build until it is added below and to the check.
    ADestination.StatutMDP_ = ASource.StatutMDP_;
    PartagerValeur(APartage, ADestination.EmpreinteNumerique_, ASource.EmpreinteNumerique_);
    PartagerValeur(APartage, ADestination.Alea_, ASource.Alea_);
    ADestination.DateModif_ = ASource.DateModif_;
    PartagerValeur(APartage, ADestination.MotDePasseInitial_, ASource.MotDePasseInitial_);
    PartagerValeur(APartage, ADestination.Login, ASource.Login);
}

// The layouts that carry every field of today's user (files from 8.0.2 on): their conversion sets
// each of them.
template <typename F>
constexpr bool ConversionComplete = requires(const F& AFichier) {
    // Only the presence of the three names is tested, at compile time. A layout lacking a single
    // one gives false and so keeps the default values step.
    AFichier.FonctionsUtilisateur;
    AFichier.CaracteristiquesUtilisateur;
    AFichier.GestionDoubleAuthentification;
};

} // namespace

// Prepares an article before LireArticleFichier fills it. Older layouts lack some fields, and
// those keep what is set here. The secret can stay out of these defaults because
// LireArticleFichier assigns it on each path that does not abandon the article. A table that is
// not a TXiUtilisateur falls back on the inherited defaults.
template <typename F>
void TNetUtilisateurLecteur<F>::ValeursParDefautArticleLu(void* AArticle)
{
    // defaults would only be overwritten, once per article
    if constexpr (ConversionComplete<F>) return;
    if (auto* table = dynamic_cast<TXiUtilisateur*>(this->Table()))
        table->ValeursParDefautHorsSecret(*static_cast<TypeUtilisateur*>(AArticle));
    else
        TNetXi::ValeursParDefautArticleLu(AArticle);
}

// Gives the same compile-time answer that ValeursParDefautArticleLu uses to skip the defaults, so
// the two cannot disagree. If this said true for a layout that leaves a field out, that field
// could keep whatever the memory held before.
template <typename F>
bool TNetUtilisateurLecteur<F>::ConversionFixeChaqueChamp() const
{
    return ConversionComplete<F>;
}

// Fills AMemoire from one stored article. The layout's own fields choose the code through requires
// tests, so one body serves all layouts and a field absent from F costs nothing at run time.
// Layouts with GenreUtilisateur have values to encrypt or rebuild; the later ones mostly carry
// values that can be shared as they are.
template <typename F>
void TNetUtilisateurLecteur<F>::LireArticleFichier(RefPtr<IErreur>& AResultat, const F& AFichier, TypeUtilisateur& AMemoire)
{
    TBaseXiUTI* b = this->BaseUTI();
    // Thrown rather than put in AResultat: without the base there is no table, no cipher provider
    // and no way to resolve towns, regions or countries, so no article could be read.
    if (!b) throw Exception(QStringLiteral("Base des utilisateurs absente"));
    TXiUtilisateur* table = b->XiUtilisateur();
    IFournisseurChiffreurs* fournisseur = table->GetFournisseurChiffreurs();
    IChiffreurBase* chiffreur = this->ChiffreurBase();

    // Set before the kind is examined, so even an abandoned article carries its Ident.
    AMemoire.Ident = AFichier.Ident;
    // This field's presence separates the two families of layouts. The branch not chosen is
    // discarded for that F, which is why each may name fields the other family does not have.
    if constexpr (requires { AFichier.GenreUtilisateur; }) {
        // ---- layouts older than 7.0.1
        bool ignore = false;
        AMemoire.FonctionsUtilisateur = FonctionsDepuisGenre(uint8_t(AFichier.GenreUtilisateur), AFichier.AdminPotentiel, ignore);
        // Must come before any other field is converted: the article is given up here, and the
        // functions just assigned do not describe a usable user. AResultat carries the reason to
        // the caller.
        if (ignore) {
            AResultat = AbandonLectureArticle(LoadResString(SGenreUtilisateurNonGere));
            return;
        }
        // Layouts with NomUtilisateur have one name field, which goes whole into Nom; Civilite and
        // Prenom then keep their default values.
        if constexpr (requires { AFichier.NomUtilisateur; }) {
            AMemoire.Nom = AFichier.NomUtilisateur;
        } else {
            AMemoire.Civilite = AFichier.Civilite;
            AMemoire.Nom = AFichier.Nom;
            AMemoire.Prenom = AFichier.Prenom;
        }
        // Some layouts of this family already hold the complete secret, which is copied as it is.
        // For the others it is rebuilt below from a separate login and password.
        if constexpr (requires { AFichier.SecretAuthentification; }) {
            AMemoire.SecretAuthentification = AFichier.SecretAuthentification;
        } else {
            TypeLoginChiffre login;
            TypeMotDePasseChiffre motDePasse;
            if constexpr (requires { AFichier.LoginUtilisateurHexa; }) {
                // fixed-size old forms: the text must hold exactly their bytes
                TypeLoginChiffreV1 l1{};
                TypeMotDePasseChiffreV1 m1{};
                // Hexadecimal text uses two digits per byte, so each text must be twice as long as
                // the array it fills. The decoded V1 forms then go through the constructors of
                // today's types.
                HexaVersOctets(AFichier.LoginUtilisateurHexa, l1.Mots, int32_t(sizeof l1.Mots));
                HexaVersOctets(AFichier.MotDePasseHexa, m1.Mots, int32_t(sizeof m1.Mots));
                login = TypeLoginChiffre(l1);
                motDePasse = TypeMotDePasseChiffre(m1);
            } else {
                login = EnLogin(AFichier.LoginUtilisateur);
                motDePasse = EnMotDePasse(AFichier.MotDePasse);
            }
            // These starting values stand in for layouts without the two fields. They give masquer
            // && !temporaire = true, the user's own password. MasquerMdP false or MDPTemporaire
            // true turns the result to false, the initial password.
            bool masquer = true;
            bool temporaire = false;
            if constexpr (requires { AFichier.MasquerMdP; }) masquer = AFichier.MasquerMdP;
            if constexpr (requires { AFichier.MDPTemporaire; }) temporaire = AFichier.MDPTemporaire;
            // a hidden password was the user's own; a temporary one is still the initial one
            if (motDePasse.FValeurChiffree.isEmpty()) {
                // no password: nothing to derive, the account has only its login
                AMemoire.SecretAuthentification.Initialiser();
                // Comes after Initialiser so that the reset cannot undo it.
                AMemoire.SecretAuthentification.Login = login;
            } else {
                // The article's Ident takes part in the conversion, so it must be the one stored
                // in the file and not a number given in memory.
                AMemoire.SecretAuthentification.Convertir(login, motDePasse, masquer && !temporaire, int32_t(AFichier.Ident));
            }
            // No modification date is taken from the file on this path, so the moment of reading
            // is used. Reading the same old file twice therefore gives two different dates.
            AMemoire.SecretAuthentification.DateModif_ = MaintenantLocal();
        }
        // In this family the email, telephones and address are encrypted while reading, by the
        // table or through its cipher provider. The later family hands over fields that already
        // have an encrypted form.
        AMemoire.Email = table->ChiffrerChaineSensible(AFichier.Email);
        // Three cases: layouts with bare numbers get an empty dialling prefix, layouts with a
        // TypeTelephone pass it whole, and layouts with neither keep the default telephones.
        if constexpr (requires { AFichier.NumTelephoneFixe; }) {
            AMemoire.TelephoneFixe =
                TypeTelephoneChiffre::CreateDepuisTypeTelephone(TypeTelephone::Create(QString(), AFichier.NumTelephoneFixe), fournisseur);
            AMemoire.TelephonePortable = TypeTelephoneChiffre::CreateDepuisTypeTelephone(
                TypeTelephone::Create(QString(), AFichier.NumTelephonePortable), fournisseur);
        } else if constexpr (requires { AFichier.TelephoneFixe; }) {
            AMemoire.TelephoneFixe = TypeTelephoneChiffre::CreateDepuisTypeTelephone(AFichier.TelephoneFixe, fournisseur);
            AMemoire.TelephonePortable = TypeTelephoneChiffre::CreateDepuisTypeTelephone(AFichier.TelephonePortable, fournisseur);
        }
        if constexpr (requires { AFichier.Adresse1; }) {
            AMemoire.Adresse1 = table->ChiffrerChaine(AFichier.Adresse1);
            AMemoire.Adresse2 = table->ChiffrerChaine(AFichier.Adresse2);
            AMemoire.Adresse3 = table->ChiffrerChaine(AFichier.Adresse3);
            AMemoire.Adresse4 = table->ChiffrerChaine(AFichier.Adresse4);
            AMemoire.CodePostal = table->ChiffrerChaine(AFichier.CodePostal);
            // The file refers to towns, regions and countries by identifier, memory by article
            // number in their tables. EcrireArticleFichier makes the opposite trip with VersIdent,
            // so both sides must use the same three tables.
            AMemoire.NumeroVille = this->VersNumero(b->XiVilleBU(), AFichier.NumeroVille, false, AResultat);
            AMemoire.NumeroRegion = this->VersNumero(b->XiRegionBU(), AFichier.NumeroRegion, false, AResultat);
            AMemoire.NumeroPays = this->VersNumero(b->XiPaysBU(), AFichier.NumeroPays, false, AResultat);
        }
        // Not read from the file: each article that is not abandoned is marked so, in both
        // families, and EcrireArticleFichier does not write this field.
        AMemoire.Synchronise = true;
        if constexpr (requires { AFichier.AutorisationAccesConsoleHebergement; }) {
            AMemoire.AutorisationAccesConsoleHebergement = AFichier.AutorisationAccesConsoleHebergement;
            AMemoire.MotDePasseTelechargementCertificat = EnMotDePasse(AFichier.MotDePasseTelechargementCertificat);
            AMemoire.DateGenerationMotDePasseTelechargementCertificat = AFichier.DateGenerationMotDePasseTelechargementCertificat;
        }
        // These identifiers have no field in TypeUtilisateur, so they are left with the action
        // that Instancier attached and become rows later, in Executer. A layout without
        // IdentifiantCAS passes an empty text, for which no row is created. Without an action they
        // are not kept.
        if constexpr (requires { AFichier.IdentifiantLDAP; }) {
            QString cas;
            if constexpr (requires { AFichier.IdentifiantCAS; }) cas = AFichier.IdentifiantCAS;
            if (ActionIdentifiants) ActionIdentifiants->SetIdentifiants(AFichier.IdentifiantLDAP, cas);
        }
    } else {
        // ---- layouts from 7.0.1 on
        // the same version (the same shared list) is not compared again
        const TypeVersion& v = this->VersionBase();
        // The shared-list test compares identity, not numbers, so it costs far less than comparing
        // versions for each article. FVersionConnue covers the first article, before any version
        // has been seen. An equal version held in another list only causes the flags to be
        // computed again.
        if (!FVersionConnue || !FVersionVue.Numeros.isSharedWith(v.Numeros)) {
            // a file of today's version is compared once
            FTelephonesNormaux = v < V8_0_12;
            FEmailNormal = FTelephonesNormaux && v < V8_0_11;
            FDoubleAuthNormale = FEmailNormal && v < V8_0_10;
            // Keeping this copy holds a share of the version's list. Its memory cannot be reused
            // for another version meanwhile, and a change made to the base's version detaches from
            // it, which is what makes the identity test reliable.
            FVersionVue = v;
            FVersionConnue = true;
        }
        const bool telephonesNormaux = FTelephonesNormaux;
        const bool emailNormal = FEmailNormal;
        const bool doubleAuthNormale = FDoubleAuthNormale;
        // the record's values lie in one block: its references taken once, after the last share
        TPartageGroupe partage;
        AMemoire.FonctionsUtilisateur = AFichier.FonctionsUtilisateur;
        if constexpr (requires { AFichier.CaracteristiquesUtilisateur; })
            AMemoire.CaracteristiquesUtilisateur = AFichier.CaracteristiquesUtilisateur;
        // From here on, values are shared through partage, whose references are counted when it
        // ends, at the close of this branch. AFichier must therefore keep its values unchanged
        // until then.
        partage.Partager(AMemoire.Civilite, AFichier.Civilite);
        partage.Partager(AMemoire.Nom, AFichier.Nom);
        partage.Partager(AMemoire.Prenom, AFichier.Prenom);
        PartagerSecret(partage, AMemoire.SecretAuthentification, AFichier.SecretAuthentification);
        // the table's cipher, kept by the item: not asked again per article; whether a change of
        // its secret is pending (a plain question), asked once per article up front rather than
        // on the first stored value that needs it: the values then test one flag (an empty value
        // needs no change, as each value's conversion would answer)
        const bool enAttente = chiffreur && chiffreur->ChangementDeSecretEnAttente();
        // Tested per value because an empty one has nothing to re-encrypt: with a change pending,
        // an empty Adresse4 is shared while a filled Adresse1 goes through Convertir.
        const auto changement = [&](const QByteArray& AValeur) __attribute__((always_inline)) {
            return enAttente && !AValeur.isEmpty();
        };
        // Read once per article, so all its values follow the same setting even if the option
        // changes during the read.
        const bool verifier = GOptionsLibrairies.netbase.VerifierDechiffrementALaLecture;
        // the usual read (no check, no change pending, nothing stored as normal data): every value
        // shared, without a question per value
        const bool tellesQuelles = !verifier && !enAttente && !telephonesNormaux && !emailNormal && !doubleAuthNormale;
        // The body is compiled twice. With true, each helper is reduced to a plain share; with
        // false, it questions each value. Both versions must assign the same fields, which a
        // single body ensures. The captures are by reference, so it may only be called while this
        // article is being read.
        const auto valeurs = [&]<bool ToutesTellesQuelles>() __attribute__((always_inline)) {
            // a value kept as stored (no check, no change pending, not stored as normal data) is shared
            // here; the others are converted as VersChaineChiffree[Sensible] say, asked the same questions
            const auto chaine = [&](TypeChaineChiffree& ADestination, const TypeNetChaineChiffree& AValeur)
                                    __attribute__((always_inline)) {
                // Ordinary strings have no 'stored as normal data' case, so only a check or a
                // pending change sends them to Convertir. With verifier true, even an empty value
                // goes there.
                if constexpr (ToutesTellesQuelles)
                    partage.Partager(ADestination.FValeurChiffree, AValeur.FValeurChiffree);
                else if (verifier || changement(AValeur.FValeurChiffree))
                    Convertir(AValeur, chiffreur, changement(AValeur.FValeurChiffree), verifier, ADestination);
                else
                    partage.Partager(ADestination.FValeurChiffree, AValeur.FValeurChiffree);
            };
            const auto sensible = [&](TypeChaineChiffreeSensible& ADestination, const TypeNetChaineChiffreeSensible& AValeur,
                                      bool AStockeeCommeNormale) __attribute__((always_inline)) {
                // A value stored as normal data must be converted whenever it is not empty,
                // whether or not a change is pending. Example at 8.0.11: a filled telephone number
                // goes to Convertir with true for AStockeeCommeNormale and false for the pending
                // change, while a filled email, no longer normal data at that version, is simply
                // shared if nothing is pending or checked.
                if constexpr (ToutesTellesQuelles)
                    partage.Partager(ADestination.FValeurChiffree, AValeur.FValeurChiffree);
                else if (verifier || (AStockeeCommeNormale ? !AValeur.FValeurChiffree.isEmpty() : changement(AValeur.FValeurChiffree)))
                    Convertir(AValeur, chiffreur, AStockeeCommeNormale, !AStockeeCommeNormale && changement(AValeur.FValeurChiffree),
                              verifier, ADestination);
                else
                    partage.Partager(ADestination.FValeurChiffree, AValeur.FValeurChiffree);
            };
            const auto telephone = [&](TypeTelephoneChiffre& ADestination, const TypeNetTelephoneChiffreSensible& AValeur)
                                       __attribute__((always_inline)) {
                // Prefix and number follow the same flag, as both changed storage at 8.0.12. They
                // are still tested separately, so an empty prefix can be shared beside a converted
                // number.
                sensible(ADestination.FIndicatif, AValeur.Indicatif, telephonesNormaux);
                sensible(ADestination.FNumero, AValeur.Numero, telephonesNormaux);
            };
            // Temporaire tells the current form of this record from the earlier one. A layout
            // without the record at all matches neither test and keeps the defaults.
            if constexpr (requires { AFichier.GestionDoubleAuthentification.Temporaire; }) {
                // what TypeNetGestionDoubleAuthentification::Deserialiser does, its two values kept as
                // the others are
                const auto& g = AFichier.GestionDoubleAuthentification;
                TypeGestionDoubleAuthentification& d = AMemoire.GestionDoubleAuthentification;
                d.Mode = g.Mode;
                d.DateModif_ = g.DateModif;
                d.Temporaire_ = g.Temporaire;
                sensible(d.Alea_, g.Alea, doubleAuthNormale);
                sensible(d.EmpreinteCodePIN, g.EmpreinteCodePIN, doubleAuthNormale);
            } else if constexpr (requires { AFichier.GestionDoubleAuthentification; }) {
                // The earlier form is converted whole by its own method, which needs the cipher;
                // the helpers above are not used for it.
                AFichier.GestionDoubleAuthentification.Deserialiser(AMemoire.GestionDoubleAuthentification, chiffreur);
            }
            chaine(AMemoire.Adresse1, AFichier.Adresse1);
            chaine(AMemoire.Adresse2, AFichier.Adresse2);
            chaine(AMemoire.Adresse3, AFichier.Adresse3);
            chaine(AMemoire.Adresse4, AFichier.Adresse4);
            chaine(AMemoire.CodePostal, AFichier.CodePostal);
            AMemoire.NumeroVille = this->VersNumero(b->XiVilleBU(), AFichier.NumeroVille, false, AResultat);
            AMemoire.NumeroRegion = this->VersNumero(b->XiRegionBU(), AFichier.NumeroRegion, false, AResultat);
            AMemoire.NumeroPays = this->VersNumero(b->XiPaysBU(), AFichier.NumeroPays, false, AResultat);
            sensible(AMemoire.Email, AFichier.Email, emailNormal);
            telephone(AMemoire.TelephoneFixe, AFichier.TelephoneFixe);
            telephone(AMemoire.TelephonePortable, AFichier.TelephonePortable);
        };
        // The choice is made once per article, at run time. The template argument belongs to the
        // call operator of the lambda, hence the explicit operator() form.
        if (tellesQuelles) valeurs.template operator()<true>();
        else valeurs.template operator()<false>();
        AMemoire.Synchronise = true;
        AMemoire.AutorisationAccesConsoleHebergement = AFichier.AutorisationAccesConsoleHebergement;
        PartagerValeur(partage, AMemoire.MotDePasseTelechargementCertificat, AFichier.MotDePasseTelechargementCertificat);
        AMemoire.DateGenerationMotDePasseTelechargementCertificat = AFichier.DateGenerationMotDePasseTelechargementCertificat;
        // In this layout alone, the historical supervisor is recognised by its login, since there
        // is no user kind to say so. Older layouts get the same function from
        // FonctionsDepuisGenre.
        if constexpr (std::is_same_v<F, TypeNetUtilisateurAvant_8_0_0>) {
            // the historical supervisor's login, exactly
            QString login;
            try {
                // If decryption throws, login stays empty, differs from the expected text, and the
                // user is read without the extra function instead of the whole article failing.
                // The comparison is case-sensitive: 'spr' does not match.
                login = AFichier.SecretAuthentification.Login.EnClair();
            } catch (const std::exception&) {
            }
            if (login == QStringLiteral("SPR")) AMemoire.FonctionsUtilisateur.Inclure(TypeFonctionUtilisateur::FU_SPRHistorique);
        }
    }
}

// The member templates are defined in this source file, so other files can only link to the
// layouts instantiated here. A new layout type needs its line in this list.
template class TNetUtilisateurLecteur<TypeNetUtilisateurAvant_3_0_1>;
template class TNetUtilisateurLecteur<TypeNetUtilisateurAvant_3_0_2>;
template class TNetUtilisateurLecteur<TypeNetUtilisateurAvant_3_0_3>;
template class TNetUtilisateurLecteur<TypeNetUtilisateurAvant_4_0_1>;
template class TNetUtilisateurLecteur<TypeNetUtilisateurAvant_4_0_2>;
template class TNetUtilisateurLecteur<TypeNetUtilisateurAvant_4_0_3>;
template class TNetUtilisateurLecteur<TypeNetUtilisateurAvant_6_0_0>;
template class TNetUtilisateurLecteur<TypeNetUtilisateurAvant_6_0_1>;
template class TNetUtilisateurLecteur<TypeNetUtilisateurAvant_7_0_1>;
template class TNetUtilisateurLecteur<TypeNetUtilisateurAvant_8_0_0>;
template class TNetUtilisateurLecteur<TypeNetUtilisateurAvant_8_0_2>;
template class TNetUtilisateurLecteur<TypeNetUtilisateurAvant_8_0_4>;
template class TNetUtilisateurLecteur<TypeNetUtilisateurAvant_8_0_5>;
template class TNetUtilisateurLecteur<TypeNetUtilisateur>;

// The reverse of the recent branch of LireArticleFichier, always towards today's layout. No cipher
// is involved: encrypted values leave memory as they are and are only shared. AMemoire must keep
// its values until the group g ends with the function.
void TNetUtilisateur::EcrireArticleFichier(RefPtr<IErreur>& AResultat, const TypeUtilisateur& AMemoire, TypeNetUtilisateur& AFichier)
{
    TBaseXiUTI* b = BaseUTI();
    if (!b) throw Exception(QStringLiteral("Base des utilisateurs absente"));
    // every field of this record is taken below: one added to it must be taken too
    static_assert(sizeof(TypeNetGestionDoubleAuthentification) == 2 * sizeof(QByteArray) + 3 * sizeof(uint64_t));
    // a user's values most often lie in one block (the record it was read from): shared with one
    // locked add for them all when the group ends, not one each (a journal converts every user
    // it writes)
    TPartageGroupe g;
    AFichier.Ident = AMemoire.Ident;
    AFichier.FonctionsUtilisateur = AMemoire.FonctionsUtilisateur;
    AFichier.CaracteristiquesUtilisateur = AMemoire.CaracteristiquesUtilisateur;
    g.Partager(AFichier.Civilite, AMemoire.Civilite);
    g.Partager(AFichier.Nom, AMemoire.Nom);
    g.Partager(AFichier.Prenom, AMemoire.Prenom);
    PartagerSecret(g, AFichier.SecretAuthentification, AMemoire.SecretAuthentification);
    // as TypeNetGestionDoubleAuthentification::Depuis gives it
    const TypeGestionDoubleAuthentification& double_ = AMemoire.GestionDoubleAuthentification;
    // The size check above matches this record: two byte arrays (Alea, EmpreinteCodePIN) and three
    // plain fields (Mode, DateModif, Temporaire), each occupying eight bytes with its padding.
    AFichier.GestionDoubleAuthentification.Mode = double_.Mode;
    g.Partager(AFichier.GestionDoubleAuthentification.Alea.FValeurChiffree, double_.Alea_.FValeurChiffree);
    g.Partager(AFichier.GestionDoubleAuthentification.EmpreinteCodePIN.FValeurChiffree, double_.EmpreinteCodePIN.FValeurChiffree);
    AFichier.GestionDoubleAuthentification.DateModif = double_.DateModif_;
    AFichier.GestionDoubleAuthentification.Temporaire = double_.Temporaire_;
    g.Partager(AFichier.Adresse1.FValeurChiffree, AMemoire.Adresse1.FValeurChiffree);
    g.Partager(AFichier.Adresse2.FValeurChiffree, AMemoire.Adresse2.FValeurChiffree);
    g.Partager(AFichier.Adresse3.FValeurChiffree, AMemoire.Adresse3.FValeurChiffree);
    g.Partager(AFichier.Adresse4.FValeurChiffree, AMemoire.Adresse4.FValeurChiffree);
    g.Partager(AFichier.CodePostal.FValeurChiffree, AMemoire.CodePostal.FValeurChiffree);
    // Article numbers have meaning only in memory, so the file gets the identifiers instead.
    // AResultat is passed along by reference and may be changed by these calls.
    AFichier.NumeroVille = VersIdent(b->XiVilleBU(), AMemoire.NumeroVille, false, AResultat);
    AFichier.NumeroRegion = VersIdent(b->XiRegionBU(), AMemoire.NumeroRegion, false, AResultat);
    AFichier.NumeroPays = VersIdent(b->XiPaysBU(), AMemoire.NumeroPays, false, AResultat);
    g.Partager(AFichier.Email.FValeurChiffree, AMemoire.Email.FValeurChiffree);
    g.Partager(AFichier.TelephoneFixe.Indicatif.FValeurChiffree, AMemoire.TelephoneFixe.FIndicatif.FValeurChiffree);
    g.Partager(AFichier.TelephoneFixe.Numero.FValeurChiffree, AMemoire.TelephoneFixe.FNumero.FValeurChiffree);
    g.Partager(AFichier.TelephonePortable.Indicatif.FValeurChiffree, AMemoire.TelephonePortable.FIndicatif.FValeurChiffree);
    g.Partager(AFichier.TelephonePortable.Numero.FValeurChiffree, AMemoire.TelephonePortable.FNumero.FValeurChiffree);
    AFichier.AutorisationAccesConsoleHebergement = AMemoire.AutorisationAccesConsoleHebergement;
    PartagerValeur(g, AFichier.MotDePasseTelechargementCertificat, AMemoire.MotDePasseTelechargementCertificat);
    AFichier.DateGenerationMotDePasseTelechargementCertificat = AMemoire.DateGenerationMotDePasseTelechargementCertificat;
}

// ---- post-read objects

void TActionPLACreationIdSourceIdentifiantAvant6_0_0::Init()
{
    // Executer uses whatever the two texts hold, so they are emptied here to keep one user's
    // identifiers from being given to another.
    TActionPostLectureArticle::Init();
    FIdLdap.clear();
    FIdCas.clear();
}

// Called by the reader while the user is being converted. Activer comes last, once both texts are
// in place; it is called even if both are empty, and Executer then creates nothing.
void TActionPLACreationIdSourceIdentifiantAvant6_0_0::SetIdentifiants(const QString& AIdLdap, const QString& AIdCas)
{
    FIdLdap = AIdLdap;
    FIdCas = AIdCas;
    Activer();
}

// Second half of the transfer: SetIdentifiants received the texts, and the user's article number
// arrives only here. Up to two rows are created, one per identifier that is not empty. A base that
// is not a TBaseXiUTI has no table for them and is left alone.
RefPtr<IErreur> TActionPLACreationIdSourceIdentifiantAvant6_0_0::Executer(uint32_t ANumeroArticle)
{
    auto* base = dynamic_cast<TBaseXiUTI*>(FBaseXi);
    if (!base) return {};
    TXiIdSourceIdentifiant* table = base->XiIdSourceIdentifiant();
    const auto creer = [&](TypeSrcIdentifiant ASource, const QString& AIdentifiant) {
        // With an LDAP identifier 'u42' and no CAS identifier, only the SI_LDap row is created.
        if (AIdentifiant.isEmpty()) return;
        TypeIdSourceIdentifiant r{};
        // Defaults must come before the three assignments, or they could overwrite them.
        table->ValeursParDefaut(r);
        r.NumeroUtilisateur = ANumeroArticle;
        r.SourceIdentifiant = ASource;
        r.Identifiant.AffecterEnClair(AIdentifiant);
        table->CreerAvecControle(r);
    };
    creer(TypeSrcIdentifiant::SI_Cas, FIdCas);
    creer(TypeSrcIdentifiant::SI_LDap, FIdLdap);
    return {};
}

// Works in two passes, first collecting the numbers and then deleting, so that the table is not
// changed while it is being enumerated. Returns an empty error when each deletion succeeded.
RefPtr<IErreur> TConvertisseurUtilisateurAvant8_0_9_0::TraiterPostLecture()
{
    TXiUtilisateur* table = FBase->XiUtilisateur();
    QList<uint32_t> numeros;
    for (const uint32_t n : table->GetNumerosArticles()) {
        TypeUtilisateur u;
        // A number whose article cannot be obtained is passed over, as its functions are unknown.
        if (!table->TryGetArticle(n, u)) continue;
        // Users marked FU_Supprime are always collected. Those with FU_SPRHistorique are collected
        // only when FSupprimerSPR is set, so elsewhere the historical supervisor remains.
        if (u.FonctionsUtilisateur.Contient(TypeFonctionUtilisateur::FU_Supprime)
            || (FSupprimerSPR && u.FonctionsUtilisateur.Contient(TypeFonctionUtilisateur::FU_SPRHistorique)))
            numeros.append(n);
    }
    RefPtr<IInterface> s;
    // The service is optional: when the base provides none, the loop deletes directly through the
    // table.
    FBase->TryGetServiceInvocable(IServiceUtilisateur::IID, s);
    const RefPtr<IServiceUtilisateur> service = Interroger<IServiceUtilisateur>(s);
    RefPtr<IErreur> erreur;
    for (const uint32_t n : numeros) {
        // The try lies inside the loop so that one refused deletion does not stop the others. If
        // users 3 and 12 fail, erreur gathers one child for each, with messages naming 3 and 12,
        // and the remaining users are still deleted.
        try {
            if (service) service->Supprimer(n);
            else table->SupprimerAvecControle(std::span<const uint32_t>(&n, 1));
        } catch (const std::exception& E) {
            AjouterErreurFille(RefPtr<IErreur>(NewObject<TErreur>(TexteException(E))).Get(), erreur,
                               Format(LoadResString(SSuppressionImpossible), {QString::number(n)}));
        }
    }
    return erreur;
}

// ---- instantiator

TNetXi* TInstanciateurUtilisateur::Instancier(TNetBase* ANetBase, int32_t ATailleMoyenne, bool ACacheServeurOptimise)
{
    const TypeVersion v = ANetBase->GetVersionBase();
    // The limits are listed in ascending order, with today's reader as the last argument. A new
    // layout needs its pair here as well as its instantiation above. Versions 8.0.10, 8.0.11 and
    // 8.0.12 have no layout of their own among those instantiations: their differences are the
    // flags computed in LireArticleFichier.
    const TClasseNetXi classe = ChoisirLecteur<TClasseNetXi>(v,
                                                             {
                                                                 {{3, 0, 1}, &CreerNetXiDe<TNetUtilisateurAvant_3_0_1>},
                                                                 {{3, 0, 2}, &CreerNetXiDe<TNetUtilisateurAvant_3_0_2>},
                                                                 {{3, 0, 3}, &CreerNetXiDe<TNetUtilisateurAvant_3_0_3>},
                                                                 {{4, 0, 1}, &CreerNetXiDe<TNetUtilisateurAvant_4_0_1>},
                                                                 {{4, 0, 2}, &CreerNetXiDe<TNetUtilisateurAvant_4_0_2>},
                                                                 {{4, 0, 3}, &CreerNetXiDe<TNetUtilisateurAvant_4_0_3>},
                                                                 {{6, 0, 0}, &CreerNetXiDe<TNetUtilisateurAvant_6_0_0>},
                                                                 {{6, 0, 1}, &CreerNetXiDe<TNetUtilisateurAvant_6_0_1>},
                                                                 {{7, 0, 1}, &CreerNetXiDe<TNetUtilisateurAvant_7_0_1>},
                                                                 {{8, 0, 0}, &CreerNetXiDe<TNetUtilisateurAvant_8_0_0>},
                                                                 {{8, 0, 2}, &CreerNetXiDe<TNetUtilisateurAvant_8_0_2>},
                                                                 {{8, 0, 4}, &CreerNetXiDe<TNetUtilisateurAvant_8_0_4>},
                                                                 {{8, 0, 5}, &CreerNetXiDe<TNetUtilisateurAvant_8_0_5>},
                                                                 {{8, 0, 10}, &CreerNetXiDe<TNetUtilisateurAvant_8_0_10>},
                                                                 {{8, 0, 11}, &CreerNetXiDe<TNetUtilisateurAvant_8_0_11>},
                                                                 {{8, 0, 12}, &CreerNetXiDe<TNetUtilisateurAvant_8_0_12>},
                                                             },
                                                             &CreerNetXiDe<TNetUtilisateur>);
    TNetXi* item = ANetBase->CreerNetXi(classe, TXiUtilisateur::StaticClass(), QStringLiteral("Utilisateur"), {}, ATailleMoyenne,
                                        ACacheServeurOptimise, !(v < V8_0_10), TypeSensibiliteDonnees::SD_Sensible);
    TDictionnaireConvertisseurs* d = ANetBase->Convertisseurs();
    auto* base = dynamic_cast<TBaseXiUTI*>(ANetBase->BaseXi());
    // The item is still returned when something is missing, but without post-read action or
    // converter: both need the user base, and the converter needs the dictionary.
    if (!item || !d || !base) return item;
    if (v < V6_0_0) {
        // The same action object is given to the item, which runs it, and to the reader, which
        // fills it; with only one of the two links no identifier row would be created. Each layout
        // makes a distinct reader class, hence one cast per layout: a further layout below 6.0.0
        // needs its own branch. The reader only borrows the pointer, so the action must live as
        // long as the reading.
        auto* action = new TActionPLACreationIdSourceIdentifiantAvant6_0_0(base);
        item->AjouterActionPostLecture(action);
        // every reader below 6.0.0 hands its identifiers to it
        if (auto* l = dynamic_cast<TNetUtilisateurLecteur<TypeNetUtilisateurAvant_3_0_1>*>(item)) l->ActionIdentifiants = action;
        else if (auto* l2 = dynamic_cast<TNetUtilisateurLecteur<TypeNetUtilisateurAvant_3_0_2>*>(item)) l2->ActionIdentifiants = action;
        else if (auto* l3 = dynamic_cast<TNetUtilisateurLecteur<TypeNetUtilisateurAvant_3_0_3>*>(item)) l3->ActionIdentifiants = action;
        else if (auto* l4 = dynamic_cast<TNetUtilisateurLecteur<TypeNetUtilisateurAvant_4_0_1>*>(item)) l4->ActionIdentifiants = action;
        else if (auto* l5 = dynamic_cast<TNetUtilisateurLecteur<TypeNetUtilisateurAvant_4_0_2>*>(item)) l5->ActionIdentifiants = action;
        else if (auto* l6 = dynamic_cast<TNetUtilisateurLecteur<TypeNetUtilisateurAvant_4_0_3>*>(item)) l6->ActionIdentifiants = action;
        else if (auto* l7 = dynamic_cast<TNetUtilisateurLecteur<TypeNetUtilisateurAvant_6_0_0>*>(item)) l7->ActionIdentifiants = action;
    }
    // Independent of the previous test: a 5.0.0 base gets both the action and the converter, a
    // 7.0.1 base only the converter, an 8.0.9 base neither.
    if (v < V8_0_9) {
        const RefPtr<IInformationApplication> info = ANetBase->GetInformationApplication();
        // Without application information this is false, so the historical supervisor is kept by
        // default.
        const bool spr = info && info->GetProduit() == TypeProduitVelloriaWorks::PVW_SCRIVOPRIM;
        d->AjouterConvertisseur(QStringLiteral("TConvertisseurUtilisateurAvant8_0_9_0"),
                                NewObject<TConvertisseurUtilisateurAvant8_0_9_0>(base, spr));
    }
    return item;
}
