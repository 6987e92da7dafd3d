#pragma once
// The columns of the users list, in their default order: the key under which the list's
// display settings store each one, its default width, titles and hint. Family columns follow
// the fixed ones, one per family of users, keyed "ColUtilisateurFamille/" and the family's
// identifier.
#include "core/EnumSet.h"
#include <QString>
#include <cstdint>

VW_ENUM(TypeColonneUtilisateurs, uint8_t, ColUtilisateurDesactive, ColUtilisateurIdentifiantConnexion,
        ColUtilisateurNom, ColUtilisateurPrenom, ColUtilisateurCivilite, ColUtilisateurStatut, ColUtilisateurMotDePasse,
        ColUtilisateurEmail, ColUtilisateurIndicatifTelFixe, ColUtilisateurTelFixe, ColUtilisateurIndicatifTelPortable,
        ColUtilisateurTelPortable, ColUtilisateurIdentLDAP, ColUtilisateurIdentCAS, ColUtilisateurIdentWsFed,
        ColUtilisateurIdentSaml, ColUtilisateurFamille, ColUtilisateurAdresse1, ColUtilisateurAdresse2,
        ColUtilisateurAdresse3, ColUtilisateurAdresse4, ColUtilisateurCodePostal, ColUtilisateurVille,
        ColUtilisateurRegion, ColUtilisateurPays);

// The width of a family column and of a column beyond the declared ones.
inline constexpr int32_t LargeurColonneFamille = 200;
inline constexpr int32_t LargeurColonneInconnue = 50;

// Empty beyond the declared columns.
QString CleColonneUtilisateurs(TypeColonneUtilisateurs AColonne);
// The key of the column of one family.
QString CleColonneFamille(int32_t AIdentFamille);
// Always true. A known key sets AColonne; a family key sets ColUtilisateurFamille and the
// family's identifier (0 when none can be read); any other key leaves AColonne as the caller
// set it.
bool ColonneUtilisateursDepuisCle(const QString& ACle, TypeColonneUtilisateurs& AColonne, int32_t& AIdentFamille);
int32_t LargeurDefautColonneUtilisateurs(TypeColonneUtilisateurs AColonne);
QString TitreCourtColonneUtilisateurs(TypeColonneUtilisateurs AColonne);
QString TitreLongColonneUtilisateurs(TypeColonneUtilisateurs AColonne);
QString AideColonneUtilisateurs(TypeColonneUtilisateurs AColonne);
// The telephone and address columns.
bool EstColonneUtilisateursSecondaire(TypeColonneUtilisateurs AColonne);
// A column and its position in the list are the same number.
inline TypeColonneUtilisateurs IndiceVersColonneUtilisateurs(int32_t AIndice)
{
    return static_cast<TypeColonneUtilisateurs>(AIndice);
}
inline int32_t ColonneUtilisateursVersIndice(TypeColonneUtilisateurs AColonne)
{
    return Ordinal(AColonne);
}
