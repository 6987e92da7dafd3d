/*
 * Answers questions about the columns of the users list from one constant table whose row number
 * is the column's ordinal. The lookups of key, width, titles and hint go through Description,
 * which gives null beyond the table, and each turns that null into its own fallback. Reading a
 * stored key goes the other way: the table is scanned for the exact text, then a former key is
 * tried, then the family prefix, whose remainder is read as a number. The table and the key
 * constants never change, so the functions may be called in any order.
 */
#include "sessions/types/ColonnesUtilisateurs.h"
#include "core/ResourceString.h"
#include <iterator>

// The table below takes the addresses of these resources, and a text is loaded only when a title
// or hint is asked for. They must stay defined ahead of the table.
VW_RESOURCESTRING(SAideColDesactive, "Permet de désactiver un utilisateur et ainsi lui interdire de se connecter");
VW_RESOURCESTRING(STitreCourtColIdentifiantConnexion, "Id. connexion");
VW_RESOURCESTRING(STitreLongColIdentifiantConnexion, "Identifiant de connexion");
VW_RESOURCESTRING(SAideColIdentifiantConnexion, "Identifiant de connexion");
VW_RESOURCESTRING(STitreCourtColNom, "Nom");
VW_RESOURCESTRING(STitreLongColNom, "Nom");
VW_RESOURCESTRING(STitreCourtColPrenom, "Prénom");
VW_RESOURCESTRING(STitreLongColPrenom, "Prénom");
VW_RESOURCESTRING(STitreCourtColCivilite, "Civ.");
VW_RESOURCESTRING(STitreLongColCivilite, "Civilité");
VW_RESOURCESTRING(SAideColCivilite, "Civilité");
VW_RESOURCESTRING(STitreCourtColStatut, "Statut");
VW_RESOURCESTRING(STitreLongColStatut, "Statut de l'utilisateur");
VW_RESOURCESTRING(SAideColStatut, "Indique si l'utilisateur peut être superadministrateur ou Administrateur de base");
VW_RESOURCESTRING(STitreCourtColMotDePasse, "MdP");
VW_RESOURCESTRING(STitreLongColMotDePasse, "Mot de passe");
VW_RESOURCESTRING(SAideColMotDePasse, "Mot de passe");
VW_RESOURCESTRING(STitreCourtColEmail, "Email");
VW_RESOURCESTRING(STitreLongColEmail, "Email");
VW_RESOURCESTRING(STitreCourtColIndicatifTelFixe, "I. Fixe");
VW_RESOURCESTRING(STitreLongColIndicatifTelFixe, "Indicatif de téléphone fixe");
VW_RESOURCESTRING(SAideColIndicatifTelFixe, "Indicatif de téléphone fixe");
VW_RESOURCESTRING(STitreCourtColTelFixe, "Tél. Fixe");
VW_RESOURCESTRING(STitreLongColTelFixe, "Téléphone fixe");
VW_RESOURCESTRING(SAideColTelFixe, "Téléphone fixe");
VW_RESOURCESTRING(STitreCourtColIndicatifTelPortable, "I. Port");
VW_RESOURCESTRING(STitreLongColIndicatifTelPortable, "Indicatif de téléphone portable");
VW_RESOURCESTRING(SAideColIndicatifTelPortable, "Indicatif de téléphone portable");
VW_RESOURCESTRING(STitreCourtColTelPortable, "Tél. port.");
VW_RESOURCESTRING(STitreLongColTelPortable, "Téléphone portable");
VW_RESOURCESTRING(SAideColTelPortable, "Téléphone portable");
VW_RESOURCESTRING(STitreCourtColIdentLDAP, "Ident. LDAP");
VW_RESOURCESTRING(STitreLongColIdentLDAP, "Identifiant LDAP");
VW_RESOURCESTRING(SAideColIdentLDAP, "Identifiant LDAP");
VW_RESOURCESTRING(STitreCourtColIdentCAS, "Ident. CAS");
VW_RESOURCESTRING(STitreLongColIdentCAS, "Identifiant CAS");
VW_RESOURCESTRING(SAideColIdentCAS, "Identifiant CAS");
VW_RESOURCESTRING(STitreCourtColIdentWsFed, "Ident. WsFed");
VW_RESOURCESTRING(STitreLongColIdentWsFed, "Identifiant Ws-Federation");
VW_RESOURCESTRING(SAideColIdentWsFed, "Identifiant Ws-Federation");
VW_RESOURCESTRING(STitreCourtColIdentSaml, "Ident. SAML");
VW_RESOURCESTRING(STitreLongColIdentSaml, "Identifiant Saml");
VW_RESOURCESTRING(SAideColIdentSaml, "Identifiant Saml");
VW_RESOURCESTRING(STitreLongColFamille, "Familles");
VW_RESOURCESTRING(STitreCourtColAdresse1, "Adr.1");
VW_RESOURCESTRING(STitreLongColAdresse1, "Adresse1");
VW_RESOURCESTRING(STitreCourtColAdresse2, "Adr.2");
VW_RESOURCESTRING(STitreLongColAdresse2, "Adresse2");
VW_RESOURCESTRING(STitreCourtColAdresse3, "Adr.3");
VW_RESOURCESTRING(STitreLongColAdresse3, "Adresse3");
VW_RESOURCESTRING(STitreCourtColAdresse4, "Adr.4");
VW_RESOURCESTRING(STitreLongColAdresse4, "Adresse4");
VW_RESOURCESTRING(STitreCourtColCodePostal, "CP");
VW_RESOURCESTRING(STitreLongColCodePostal, "Code postal");
VW_RESOURCESTRING(STitreCourtColVille, "Ville");
VW_RESOURCESTRING(STitreLongColVille, "Ville");
VW_RESOURCESTRING(STitreCourtColRegion, "Prov.");
VW_RESOURCESTRING(STitreLongColRegion, "Etat/Province/Région");
VW_RESOURCESTRING(STitreCourtColPays, "Pays");
VW_RESOURCESTRING(STitreLongColPays, "Pays");

namespace {

// One row of the table. The three text pointers may be null, which means the column has no such
// text; Texte turns that into an empty string. Cle is set in every row, because the key lookups
// read it without a null test.
struct TypeDescriptionColonne
{
    // Stored in users' display settings, so changing a key makes settings already saved under the
    // old text unreadable unless ColonneUtilisateursDepuisCle also accepts the old one, as it does
    // for the town.
    const char* Cle;
    const TResourceString* TitreCourt;
    const TResourceString* TitreLong;
    const TResourceString* Aide;
    int32_t Largeur;
};

// Rows stand in the order of TypeColonneUtilisateurs, since a row is reached by ordinal alone: row
// 0 is ColUtilisateurDesactive, row 24 ColUtilisateurPays. A new column needs its row at the same
// position as its enumerator.
const TypeDescriptionColonne Colonnes[] = {
    {"ColUtilisateurDesactive", nullptr, nullptr, &SAideColDesactive, 25},
    {"ColUtilisateurIdentifiantConnexion", &STitreCourtColIdentifiantConnexion, &STitreLongColIdentifiantConnexion, &SAideColIdentifiantConnexion, 102},
    {"ColUtilisateurNom", &STitreCourtColNom, &STitreLongColNom, nullptr, 100},
    {"ColUtilisateurPrenom", &STitreCourtColPrenom, &STitreLongColPrenom, nullptr, 80},
    {"ColUtilisateurCivilite", &STitreCourtColCivilite, &STitreLongColCivilite, &SAideColCivilite, 30},
    {"ColUtilisateurStatut", &STitreCourtColStatut, &STitreLongColStatut, &SAideColStatut, 35},
    {"ColUtilisateurMotDePasse", &STitreCourtColMotDePasse, &STitreLongColMotDePasse, &SAideColMotDePasse, 85},
    {"ColUtilisateurEmail", &STitreCourtColEmail, &STitreLongColEmail, nullptr, 100},
    {"ColUtilisateurIndicatifTelFixe", &STitreCourtColIndicatifTelFixe, &STitreLongColIndicatifTelFixe, &SAideColIndicatifTelFixe, 30},
    {"ColUtilisateurTelFixe", &STitreCourtColTelFixe, &STitreLongColTelFixe, &SAideColTelFixe, 80},
    {"ColUtilisateurIndicatifTelPortable", &STitreCourtColIndicatifTelPortable, &STitreLongColIndicatifTelPortable, &SAideColIndicatifTelPortable, 30},
    {"ColUtilisateurTelPortable", &STitreCourtColTelPortable, &STitreLongColTelPortable, &SAideColTelPortable, 80},
    {"ColUtilisateurIdentLDAP", &STitreCourtColIdentLDAP, &STitreLongColIdentLDAP, &SAideColIdentLDAP, 90},
    {"ColUtilisateurIdentCAS", &STitreCourtColIdentCAS, &STitreLongColIdentCAS, &SAideColIdentCAS, 90},
    {"ColUtilisateurIdentWsFed", &STitreCourtColIdentWsFed, &STitreLongColIdentWsFed, &SAideColIdentWsFed, 90},
    {"ColUtilisateurIdentSaml", &STitreCourtColIdentSaml, &STitreLongColIdentSaml, &SAideColIdentSaml, 90},
    {"ColUtilisateurFamille", nullptr, &STitreLongColFamille, nullptr, 175},
    {"ColUtilisateurAdresse1", &STitreCourtColAdresse1, &STitreLongColAdresse1, nullptr, 250},
    {"ColUtilisateurAdresse2", &STitreCourtColAdresse2, &STitreLongColAdresse2, nullptr, 250},
    {"ColUtilisateurAdresse3", &STitreCourtColAdresse3, &STitreLongColAdresse3, nullptr, 250},
    {"ColUtilisateurAdresse4", &STitreCourtColAdresse4, &STitreLongColAdresse4, nullptr, 250},
    {"ColUtilisateurCodePostal", &STitreCourtColCodePostal, &STitreLongColCodePostal, nullptr, 40},
    {"ColUtilisateurVilleAdresse", &STitreCourtColVille, &STitreLongColVille, nullptr, 175},
    {"ColUtilisateurRegion", &STitreCourtColRegion, &STitreLongColRegion, nullptr, 175},
    {"ColUtilisateurPays", &STitreCourtColPays, &STitreLongColPays, nullptr, 175},
};
// Stops the build when a row or an enumerator is added without the other. It compares counts, not
// order, so keeping the rows in sequence remains the editor's task.
static_assert(std::size(Colonnes) == TraitsEnum<TypeColonneUtilisateurs>::Nombre);

// Same text as the key in the ColUtilisateurFamille row; the two must change together, or the
// general column and the columns of single families would no longer share their prefix.
const QString PrefixeFamille = QStringLiteral("ColUtilisateurFamille");
// The key the town column had before it took its present one.
const QString AncienneCleVille = QStringLiteral("ColUtilisateurVille");

// The returned pointer refers to the static table, so it stays valid and the caller does not free
// it.
const TypeDescriptionColonne* Description(TypeColonneUtilisateurs AColonne)
{
    const int32_t o = Ordinal(AColonne);
    // Only the upper bound needs a test, as the enumeration is declared on an unsigned type.
    // Ordinal 24 gives the last row; 25, which IndiceVersColonneUtilisateurs can produce from an
    // index, gives null.
    return o < int32_t(std::size(Colonnes)) ? &Colonnes[o] : nullptr;
}

QString Texte(const TResourceString* ARes)
{
    return ARes ? LoadResString(*ARes) : QString();
}

// Reads a whole decimal number. On failure, which includes empty text, stray characters and a
// value too large for int, AValeur keeps what it held; the key reader relies on this to keep its
// 0.
bool LireEntier(const QString& ATexte, int32_t& AValeur)
{
    bool ok = false;
    const int32_t v = ATexte.toInt(&ok, 10);
    if (ok) AValeur = v;
    return ok;
}

} // namespace

QString CleColonneUtilisateurs(TypeColonneUtilisateurs AColonne)
{
    const TypeDescriptionColonne* d = Description(AColonne);
    return d ? QString::fromLatin1(d->Cle) : QString();
}

// Writes the form with a slash: family 4012 gives "ColUtilisateurFamille/4012", which
// ColonneUtilisateursDepuisCle reads back as 4012.
QString CleColonneFamille(int32_t AIdentFamille)
{
    return PrefixeFamille + u'/' + QString::number(AIdentFamille);
}

bool ColonneUtilisateursDepuisCle(const QString& ACle, TypeColonneUtilisateurs& AColonne, int32_t& AIdentFamille)
{
    // Cleared before any test, so that every path out, including an unknown key, leaves a defined
    // identifier instead of the caller's earlier value.
    AIdentFamille = 0;
    // Exact, case-sensitive comparison. The bare "ColUtilisateurFamille" is found here, with
    // identifier 0, before the prefix test is reached.
    for (int32_t o = 0; o < int32_t(std::size(Colonnes)); ++o)
        if (ACle == QLatin1String(Colonnes[o].Cle)) {
            AColonne = static_cast<TypeColonneUtilisateurs>(o);
            return true;
        }
    // The former key is accepted on reading only: CleColonneUtilisateurs gives
    // "ColUtilisateurVilleAdresse" for this column. The enumerator still bears the former name.
    if (ACle == AncienneCleVille) {
        AColonne = TypeColonneUtilisateurs::ColUtilisateurVille;
        return true;
    }
    // Any remainder after the prefix selects the family column, even one that holds no number.
    if (ACle.startsWith(PrefixeFamille)) {
        AColonne = TypeColonneUtilisateurs::ColUtilisateurFamille;
        // Two spellings are accepted. "ColUtilisateurFamille12" leaves "12" and is read at once;
        // "ColUtilisateurFamille/12" leaves "/12", which is no number, so the second attempt
        // removes the slash as well and reads 12. With "ColUtilisateurFamille/x" both attempts
        // fail and the identifier stays 0. The copy is needed because remove changes the string it
        // is called on.
        if (!LireEntier(QString(ACle).remove(PrefixeFamille), AIdentFamille))
            LireEntier(QString(ACle).remove(PrefixeFamille + u'/'), AIdentFamille);
    }
    return true;
}

// A column beyond the table still gets a usable width, 50, rather than 0.
int32_t LargeurDefautColonneUtilisateurs(TypeColonneUtilisateurs AColonne)
{
    const TypeDescriptionColonne* d = Description(AColonne);
    return d ? d->Largeur : LargeurColonneInconnue;
}

// Empty for ColUtilisateurDesactive and ColUtilisateurFamille, whose rows have no short title, as
// well as beyond the table; the result alone does not tell these cases apart.
QString TitreCourtColonneUtilisateurs(TypeColonneUtilisateurs AColonne)
{
    const TypeDescriptionColonne* d = Description(AColonne);
    return d ? Texte(d->TitreCourt) : QString();
}

// Within the table only ColUtilisateurDesactive has no long title; the family column has one
// although its short title is empty.
QString TitreLongColonneUtilisateurs(TypeColonneUtilisateurs AColonne)
{
    const TypeDescriptionColonne* d = Description(AColonne);
    return d ? Texte(d->TitreLong) : QString();
}

// Several declared columns have no hint, among them the name, first name, e-mail, family and
// address columns, so an empty result is ordinary.
QString AideColonneUtilisateurs(TypeColonneUtilisateurs AColonne)
{
    const TypeDescriptionColonne* d = Description(AColonne);
    return d ? Texte(d->Aide) : QString();
}

// Tests two inclusive ranges of ordinals, 8 to 11 and 17 to 24, so the answer depends on the order
// of the enumeration. A column inserted between the bounds becomes secondary without a change
// here. The family column, 16, lies just before the second range, and ordinals from 25 up give
// false.
bool EstColonneUtilisateursSecondaire(TypeColonneUtilisateurs AColonne)
{
    const int32_t o = Ordinal(AColonne);
    return (o >= Ordinal(TypeColonneUtilisateurs::ColUtilisateurIndicatifTelFixe) &&
            o <= Ordinal(TypeColonneUtilisateurs::ColUtilisateurTelPortable)) ||
           (o >= Ordinal(TypeColonneUtilisateurs::ColUtilisateurAdresse1) &&
            o <= Ordinal(TypeColonneUtilisateurs::ColUtilisateurPays));
}
