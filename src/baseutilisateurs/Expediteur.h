/*
 * Declares the records and tables for sender accounts and for their use per user and data server.
 * Each table comes as a _Base class, which holds the indexes and references, and a derived class,
 * which is the one other tables take pointers to. TXiInformationsExpediteur records point to an
 * account, a data server and a user, so those tables must exist before it is constructed.
 */
#pragma once
// E-mail sender accounts, and how each user (of the user base or of one data server) sends
// through them on each data server.
#include "baseutilisateurs/ServeurDonnees.h"
#include "baseutilisateurs/Utilisateur.h"

struct TypeCompteExpediteur
{
    uint32_t Ident = 0;
    TypeLoginChiffre Nom;
    TypeChaineChiffree Adresse;
    TypeChaineChiffree CleRecuperation;
    bool EstPartage = false;
};
// Indexes and references name these fields by string, as with "Adresse", so renaming a field means
// changing those strings too.
VW_RECORD(TypeCompteExpediteur, Ident, Nom, Adresse, CleRecuperation, EstPartage)

struct TypeInformationsExpediteur
{
    uint32_t Ident = 0;
    uint32_t NumeroUtilisateur = 0;   // by GenreUtilisateur; 0 for none
    TypeChaineChiffree AdresseReponse;
    uint32_t NumeroCompteExpediteur = 0;
    // A plain record starts with this and the next flag false, while ValeursParDefaut turns both
    // on. Code that fills a record by hand doesn't get the table's defaults.
    bool TousEnCopieCachee = false;
    bool EnvoyerSurLeServeur = false;
    bool Utilise = false;
    bool AUneQuestionSecrete = false;
    uint32_t NumeroServeurDonnees = 0;
    // Read together with NumeroUtilisateur: it selects the table in which that number is looked
    // up.
    TypeGenreUtilisateur GenreUtilisateur = TypeGenreUtilisateur::GU_BaseUti;
};
VW_RECORD(TypeInformationsExpediteur, Ident, NumeroUtilisateur, AdresseReponse, NumeroCompteExpediteur, TousEnCopieCachee,
          EnvoyerSurLeServeur, Utilise, AUneQuestionSecrete, NumeroServeurDonnees, GenreUtilisateur)

class TXiCompteExpediteur_Base : public TXiClientServeur<TypeCompteExpediteur>
{
    VW_CLASS(TXiCompteExpediteur_Base, TXiClientServeur_)
public:
    TXiCompteExpediteur_Base();

protected:
    // Unique, so two accounts can't share an address.
    TIndexComparaison<TypeCompteExpediteur>* FIndexAdresse;
};

class TXiCompteExpediteur : public TXiCompteExpediteur_Base
{
    VW_CLASS(TXiCompteExpediteur, TXiCompteExpediteur_Base)
};

class TXiInformationsExpediteur_Base : public TXiClientServeur<TypeInformationsExpediteur>
{
    VW_CLASS(TXiInformationsExpediteur_Base, TXiClientServeur_)
public:
    // The sender's tables are reached by kind through the base's associations.
    TXiInformationsExpediteur_Base(TXiCompteExpediteur* AComptes, TXiServeurDonnees* AServeursDonnees,
                                   TXiUtilisateur* AUtilisateurs, TXiUtilisateurServeurDonnees* AUtilisateursServeurDonnees);
    void DeclarerReferences() override;

protected:
    // The table pointers come from the constructor's caller and are used when references are
    // declared.
    TXiCompteExpediteur* FComptes;
    TXiServeurDonnees* FServeursDonnees;
    TXiUtilisateur* FUtilisateurs;
    TXiUtilisateurServeurDonnees* FUtilisateursServeurDonnees;
    TIndexComparaison<TypeInformationsExpediteur>* FIndexCompteExpediteurServeur;
    // Not unique: the same account and user may appear once for each data server.
    TIndexComparaison<TypeInformationsExpediteur>* FIndexCompteExpediteur;
    TIndexComparaison<TypeInformationsExpediteur>* FIndexExpediteur;
    TIndexComparaison<TypeInformationsExpediteur>* FIndexServeurDonnees;
};

class TXiInformationsExpediteur : public TXiInformationsExpediteur_Base
{
    VW_CLASS(TXiInformationsExpediteur, TXiInformationsExpediteur_Base)
public:
    using TXiInformationsExpediteur_Base::TXiInformationsExpediteur_Base;
    void ValeursParDefaut(TypeInformationsExpediteur& AValeurs) override;
};
