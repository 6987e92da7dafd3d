/*
 * Declares three record types and the tables over them. A table comes in two layers: a _Base class
 * that builds the indexes and, where rows point to other tables, declares those references, and a
 * class under it that carries the queries, if there are any. Assignment tables receive the tables
 * they refer to in their constructor, so groups, servers or templates, and users have to be built
 * first and stay alive as long as queries are made.
 */
#pragma once
// Assignments: a user's group on one data server (one group per user and data server), and the
// data-server templates that hold named sets of such assignments.
#include "baseutilisateurs/GroupeUtilisateurs.h"
#include "baseutilisateurs/ServeurDonnees.h"
#include "baseutilisateurs/Utilisateur.h"
#include <vector>

// The three Numero fields hold row numbers of other tables, with 0 as the initial value for none.
// The server and user together identify a row; the group is what the row gives them.
struct TypeAffectationUtilisateur
{
    uint32_t Ident = 0;
    uint32_t NumeroServeurDonnees = 0;
    uint32_t NumeroGroupeUtilisateurs = 0;
    uint32_t NumeroUtilisateur = 0;
    // False is just the starting value of a bare record; ValeursParDefaut of the table turns it to
    // true.
    bool Synchronise = false;
};
// Repeats the struct's fields in their order, so a field added above has to be added to this list
// as well.
VW_RECORD(TypeAffectationUtilisateur, Ident, NumeroServeurDonnees, NumeroGroupeUtilisateurs, NumeroUtilisateur, Synchronise)

struct TypeModeleServeurDonnees
{
    uint32_t Ident = 0;
    QString NomModeleServeurDonnees;
};
VW_RECORD(TypeModeleServeurDonnees, Ident, NomModeleServeurDonnees)

struct TypeModeleAffectationUtilisateur
{
    uint32_t Ident = 0;
    uint32_t NumeroModeleServeurDonnees = 0;
    uint32_t NumeroGroupeUtilisateurs = 0;
    uint32_t NumeroUtilisateur = 0;
    // The template table has no ValeursParDefaut of its own here, unlike the assignment table,
    // which sets this field to true.
    bool Synchronise = false;
};
VW_RECORD(TypeModeleAffectationUtilisateur, Ident, NumeroModeleServeurDonnees, NumeroGroupeUtilisateurs, NumeroUtilisateur,
          Synchronise)

class TXiAffectationUtilisateur_Base : public TXiClientServeur<TypeAffectationUtilisateur>
{
    VW_CLASS(TXiAffectationUtilisateur_Base, TXiClientServeur_)
public:
    TXiAffectationUtilisateur_Base(TXiGroupeUtilisateurs* AGroupes, TXiServeurDonnees* AServeursDonnees,
                                   TXiUtilisateur* AUtilisateurs);
    void DeclarerReferences() override;

protected:
    // Plain pointers that this class does not release.
    TXiGroupeUtilisateurs* FGroupes;
    TXiServeurDonnees* FServeursDonnees;
    TXiUtilisateur* FUtilisateurs;
    // Keyed by server then user; it answers the search for one exact assignment.
    TIndexComparaison<TypeAffectationUtilisateur>* FIndexServeurUtilisateur;
    TIndexComparaison<TypeAffectationUtilisateur>* FIndexGroupe;
    TIndexComparaison<TypeAffectationUtilisateur>* FIndexUtilisateur;
};

class TXiAffectationUtilisateur : public TXiAffectationUtilisateur_Base
{
    VW_CLASS(TXiAffectationUtilisateur, TXiAffectationUtilisateur_Base)
public:
    using TXiAffectationUtilisateur_Base::TXiAffectationUtilisateur_Base;
    // Has to run on a new record before the caller's own values are set, or it may overwrite them.
    void ValeursParDefaut(TypeAffectationUtilisateur& AValeurs) override;

    // 0 when none. The supervisor is the initial supervisor account of the users table.
    uint32_t TrouverAffectation(uint32_t ANumeroServeurDonnees, uint32_t ANumeroUtilisateur);
    // Returns false and leaves AAffectation alone when the user has no assignment on that server.
    // The supervisor gets no special treatment here, unlike in the three methods that follow.
    bool TryGetAffectation(uint32_t ANumeroUtilisateur, uint32_t ANumeroServeurDonnees, TypeAffectationUtilisateur& AAffectation);
    uint32_t GetNumeroGroupe(uint32_t ANumeroUtilisateur, uint32_t ANumeroServeurDonnees);
    bool EstAdministrateurServeurDonnees(uint32_t ANumeroUtilisateur, uint32_t ANumeroServeurDonnees);
    bool EstAffecte(uint32_t ANumeroUtilisateur);
    // Looks at assignments on data servers, not at those held by templates.
    bool EstGroupeNonAffecte(uint32_t ANumeroGroupe);
    std::vector<uint32_t> GetAffectationsDuGroupe(uint32_t ANumeroGroupe);
    // The users come in the order of the group index, not sorted by number.
    std::vector<uint32_t> GetUtilisateursDuGroupeSurServeur(uint32_t ANumeroGroupe, uint32_t ANumeroServeurDonnees);
};

class TXiModeleServeurDonnees_Base : public TXiClientServeur<TypeModeleServeurDonnees>
{
    VW_CLASS(TXiModeleServeurDonnees_Base, TXiClientServeur_)
public:
    TXiModeleServeurDonnees_Base();

protected:
    TIndexComparaison<TypeModeleServeurDonnees>* FIndexNom;
};

// Adds no query of its own; template assignments refer to their template through this type.
class TXiModeleServeurDonnees : public TXiModeleServeurDonnees_Base
{
    VW_CLASS(TXiModeleServeurDonnees, TXiModeleServeurDonnees_Base)
};

// Mirrors the assignment table, with FModeles where the other has FServeursDonnees, so a change to
// one structure usually concerns both.
class TXiModeleAffectationUtilisateur_Base : public TXiClientServeur<TypeModeleAffectationUtilisateur>
{
    VW_CLASS(TXiModeleAffectationUtilisateur_Base, TXiClientServeur_)
public:
    TXiModeleAffectationUtilisateur_Base(TXiGroupeUtilisateurs* AGroupes, TXiModeleServeurDonnees* AModeles,
                                         TXiUtilisateur* AUtilisateurs);
    void DeclarerReferences() override;

protected:
    TXiGroupeUtilisateurs* FGroupes;
    TXiModeleServeurDonnees* FModeles;
    TXiUtilisateur* FUtilisateurs;
    TIndexComparaison<TypeModeleAffectationUtilisateur>* FIndexModeleUtilisateur;
    TIndexComparaison<TypeModeleAffectationUtilisateur>* FIndexGroupe;
    TIndexComparaison<TypeModeleAffectationUtilisateur>* FIndexUtilisateur;
};

class TXiModeleAffectationUtilisateur : public TXiModeleAffectationUtilisateur_Base
{
    VW_CLASS(TXiModeleAffectationUtilisateur, TXiModeleAffectationUtilisateur_Base)
public:
    using TXiModeleAffectationUtilisateur_Base::TXiModeleAffectationUtilisateur_Base;

    std::vector<uint32_t> GetAffectationsDuModele(uint32_t ANumeroModele);
    // Ascending, without duplicates.
    std::vector<uint32_t> GetGroupesDuModele(uint32_t ANumeroModele);
    // Also ascending and without duplicates; empty when the template has no user in that group.
    std::vector<uint32_t> GetUtilisateursDuModeleDansGroupe(uint32_t ANumeroModele, uint32_t ANumeroGroupe);
};
