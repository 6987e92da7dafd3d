/*
 * Sets up two tables that depend on the users' table and finds identifiers through their indexes.
 * Each constructor creates two indexes from field names given as strings, and DeclarerReferences
 * ties NumeroUtilisateur to the users' table. A lookup fills a key record with the fields its
 * index compares and gets back an article number, 0 meaning no match.
 */
#include "baseutilisateurs/IdSourceIdentifiant.h"

TXiIdSourceIdentifiant_Base::TXiIdSourceIdentifiant_Base(TXiUtilisateur* AUtilisateurs) : FUtilisateurs(AUtilisateurs)
{
    // Identifiant compares as a login rather than byte by byte: a search for "JMARTIN" finds
    // "jmartin", and "jerome.martin" collides with "Jérôme.Martin".
    InstallerComparateurLogin(this, QStringLiteral("Identifiant"));
    FIndexSourceIdentifiant = CreerIndex(true, {QStringLiteral("SourceIdentifiant"), QStringLiteral("Identifiant")});
    FIndexUtilisateurSource = CreerIndex(true, {QStringLiteral("NumeroUtilisateur"), QStringLiteral("SourceIdentifiant")});
}

void TXiIdSourceIdentifiant_Base::DeclarerReferences()
{
    inherited::DeclarerReferences();
    // A creation naming user 0 or an unknown number is refused, and a user still named by an
    // article here cannot be deleted.
    DeclarerReferencesSimples({QStringLiteral("NumeroUtilisateur")}, FUtilisateurs, false);
}

uint32_t TXiIdSourceIdentifiant::TrouverParSourceEtIdentifiant(TypeSrcIdentifiant ASource, const TypeLoginChiffre& AIdentifiant)
{
    // Fields left at their defaults play no part, since the index compares SourceIdentifiant and
    // Identifiant alone.
    TypeIdSourceIdentifiant cle{};
    cle.SourceIdentifiant = ASource;
    cle.Identifiant = AIdentifiant;
    return FIndexSourceIdentifiant->Chercher(cle, 0);
}

uint32_t TXiIdSourceIdentifiant::TrouverParUtilisateurEtSource(uint32_t ANumeroUtilisateur, TypeSrcIdentifiant ASource)
{
    TypeIdSourceIdentifiant cle{};
    cle.NumeroUtilisateur = ANumeroUtilisateur;
    cle.SourceIdentifiant = ASource;
    return FIndexUtilisateurSource->Chercher(cle, 0);
}

uint32_t TXiIdSourceIdentifiant::NumeroUtilisateurDeIdentifiant(TypeSrcIdentifiant ASource, const TypeLoginChiffre& AIdentifiant)
{
    const uint32_t n = TrouverParSourceEtIdentifiant(ASource, AIdentifiant);
    // Article 0 means not found, so Valeurs is read for a real article only.
    return n ? Valeurs(n).NumeroUtilisateur : 0;
}

TXiSourceConnexionConnue_Base::TXiSourceConnexionConnue_Base(TXiUtilisateur* AUtilisateurs) : FUtilisateurs(AUtilisateurs)
{
    FIndexIdentifiantSysteme = CreerIndex(true, {QStringLiteral("NumeroUtilisateur"), QStringLiteral("Genre"),
                                                 QStringLiteral("IdentifiantSysteme")});
    // A second uniqueness rule beside the system identifier: a new identifier does not help if
    // both labels repeat for the same user and kind.
    FIndexLibelles = CreerIndex(true, {QStringLiteral("NumeroUtilisateur"), QStringLiteral("Genre"),
                                       QStringLiteral("LibelleSysteme"), QStringLiteral("LibelleSaisi")});
}

void TXiSourceConnexionConnue_Base::DeclarerReferences()
{
    inherited::DeclarerReferences();
    DeclarerReferencesSimples({QStringLiteral("NumeroUtilisateur")}, FUtilisateurs, false);
}
