/*
 * Sets up the two sender tables: their indexes, their references to other tables and the defaults
 * of a new record. Constructors create the indexes from field names, DeclarerReferences then ties
 * the number fields to the tables handed to the constructor, and ValeursParDefaut completes what
 * the base class fills in.
 */
#include "baseutilisateurs/Expediteur.h"

TXiCompteExpediteur_Base::TXiCompteExpediteur_Base()
{
    FIndexAdresse = CreerIndex(true, {QStringLiteral("Adresse")});
}

TXiInformationsExpediteur_Base::TXiInformationsExpediteur_Base(TXiCompteExpediteur* AComptes,
                                                               TXiServeurDonnees* AServeursDonnees,
                                                               TXiUtilisateur* AUtilisateurs,
                                                               TXiUtilisateurServeurDonnees* AUtilisateursServeurDonnees)
    : FComptes(AComptes), FServeursDonnees(AServeursDonnees), FUtilisateurs(AUtilisateurs),
      FUtilisateursServeurDonnees(AUtilisateursServeurDonnees)
{
    const QString compte = QStringLiteral("NumeroCompteExpediteur");
    const QString utilisateur = QStringLiteral("NumeroUtilisateur");
    const QString genre = QStringLiteral("GenreUtilisateur");
    const QString serveur = QStringLiteral("NumeroServeurDonnees");
    // User numbers come from the table that GenreUtilisateur selects, so one number can mean two
    // users. That is why the kind follows the number in every key that holds it; the unique key
    // allows one record per account, user and server.
    FIndexCompteExpediteurServeur = CreerIndex(true, {compte, utilisateur, genre, serveur});
    FIndexCompteExpediteur = CreerIndex(false, {compte, utilisateur, genre});
    FIndexExpediteur = CreerIndex(false, {utilisateur, genre});
    FIndexServeurDonnees = CreerIndex(false, {serveur});
}

void TXiInformationsExpediteur_Base::DeclarerReferences()
{
    inherited::DeclarerReferences();
    DeclarerReferencesSimples({QStringLiteral("NumeroCompteExpediteur")}, FComptes, false);
    DeclarerReferencesSimples({QStringLiteral("NumeroServeurDonnees")}, FServeursDonnees, false);
    // The final true accepts user number 0, meaning none; the account and server references above
    // take false and need an existing record.
    DeclarerReferencesParGenre(TypeInfo<TypeGenreUtilisateur>(), false, {QStringLiteral("NumeroUtilisateur")},
                               QStringLiteral("GenreUtilisateur"), true);
}

void TXiInformationsExpediteur::ValeursParDefaut(TypeInformationsExpediteur& AValeurs)
{
    inherited::ValeursParDefaut(AValeurs);
    AValeurs.TousEnCopieCachee = true;
    AValeurs.EnvoyerSurLeServeur = true;
}
