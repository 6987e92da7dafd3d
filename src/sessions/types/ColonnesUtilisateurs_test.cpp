/*
 * Checks the users list's columns in both directions, from stored key to column and from column to
 * key, texts, width and group. Cases are compared with literal values, so a moved table row or
 * enumerator shows up as a failure. The tests share no state.
 */
#include "sessions/types/ColonnesUtilisateurs.h"
#include <gtest/gtest.h>

// Covers the exact, former, family and unknown keys, then the round trip from column to key and
// back.
TEST(ColonnesUtilisateurs, ColumnsFromStoredKeys)
{
    using C = TypeColonneUtilisateurs;
    struct Cas
    {
        const char* Cle;
        C Colonne;
        int32_t Famille;
    };
    const Cas cas[] = {
        {"ColUtilisateurFamille12", C::ColUtilisateurFamille, 12},
        {"ColUtilisateurFamille/12", C::ColUtilisateurFamille, 12},
        {"ColUtilisateurFamille/x", C::ColUtilisateurFamille, 0},
        {"ColUtilisateurFamille", C::ColUtilisateurFamille, 0},
        {"ColUtilisateurVilleAdresse", C::ColUtilisateurVille, 0},
        {"ColUtilisateurVille", C::ColUtilisateurVille, 0},
        {"ColUtilisateurPays", C::ColUtilisateurPays, 0},
        {"colutilisateurpays", C::ColUtilisateurIdentifiantConnexion, 0},   // case counts: the default stays
        {"ColonneInconnue", C::ColUtilisateurIdentifiantConnexion, 0},
        {"", C::ColUtilisateurIdentifiantConnexion, 0},
    };
    for (const Cas& c : cas) {
        // Preset to a column that no key in the cases names, so finding it afterwards proves that
        // the key was not recognised.
        C colonne = C::ColUtilisateurIdentifiantConnexion;
        // A value no case expects: it shows that the identifier is reset to 0 even for an unknown
        // key.
        int32_t famille = 99;
        EXPECT_TRUE(ColonneUtilisateursDepuisCle(QString::fromLatin1(c.Cle), colonne, famille));
        EXPECT_EQ(colonne, c.Colonne) << c.Cle;
        EXPECT_EQ(famille, c.Famille) << c.Cle;
    }
    // every key reads back as its column
    for (int32_t o = 0; o < TraitsEnum<C>::Nombre; ++o) {
        // Starts at ordinal 0, so an unrecognised key would fail the comparison for every later
        // ordinal.
        C colonne = C::ColUtilisateurDesactive;
        int32_t famille = 0;
        ColonneUtilisateursDepuisCle(CleColonneUtilisateurs(static_cast<C>(o)), colonne, famille);
        EXPECT_EQ(Ordinal(colonne), o);
    }
    C colonne = C::ColUtilisateurNom;
    int32_t famille = 0;
    ColonneUtilisateursDepuisCle(CleColonneFamille(4012), colonne, famille);
    EXPECT_EQ(famille, 4012);
}

TEST(ColonnesUtilisateurs, TitlesWidthsAndGroups)
{
    using C = TypeColonneUtilisateurs;
    EXPECT_EQ(TitreCourtColonneUtilisateurs(C::ColUtilisateurFamille), QString());
    EXPECT_EQ(TitreLongColonneUtilisateurs(C::ColUtilisateurFamille), QStringLiteral("Familles"));
    EXPECT_EQ(CleColonneUtilisateurs(C::ColUtilisateurVille), QStringLiteral("ColUtilisateurVilleAdresse"));
    EXPECT_EQ(TitreLongColonneUtilisateurs(C::ColUtilisateurRegion), QStringLiteral("Etat/Province/Région"));
    EXPECT_EQ(AideColonneUtilisateurs(C::ColUtilisateurDesactive),
              QStringLiteral("Permet de désactiver un utilisateur et ainsi lui interdire de se connecter"));
    EXPECT_EQ(TitreCourtColonneUtilisateurs(C::ColUtilisateurTelPortable), QStringLiteral("Tél. port."));
    EXPECT_EQ(LargeurDefautColonneUtilisateurs(C::ColUtilisateurIdentifiantConnexion), 102);
    EXPECT_EQ(LargeurDefautColonneUtilisateurs(C::ColUtilisateurPays), 175);
    // The first ordinal past the 25 declared columns, where the fallbacks begin.
    const C horsListe = static_cast<C>(25);
    EXPECT_EQ(LargeurDefautColonneUtilisateurs(horsListe), 50);
    EXPECT_EQ(CleColonneUtilisateurs(horsListe), QString());
    EXPECT_EQ(TitreLongColonneUtilisateurs(horsListe), QString());

    QList<int32_t> secondaires;
    // Runs two ordinals past the last column, 24, to show that the second range ends there.
    for (int32_t o = 0; o <= 26; ++o)
        if (EstColonneUtilisateursSecondaire(static_cast<C>(o))) secondaires << o;
    // The gap from 12 to 16 holds the four external identifiers and the family column.
    EXPECT_EQ(secondaires, (QList<int32_t>{8, 9, 10, 11, 17, 18, 19, 20, 21, 22, 23, 24}));
    EXPECT_EQ(ColonneUtilisateursVersIndice(IndiceVersColonneUtilisateurs(13)), 13);
}
