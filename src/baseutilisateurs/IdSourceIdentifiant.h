/*
 * Each table is a record, a _Base class holding the users' table and the indexes, and a derived
 * class that callers use. The _Base constructor creates the indexes that the derived lookups
 * search, so those lookups depend on its choice of fields. NumeroUtilisateur links both records to
 * a user.
 */
#pragma once
// Two small tables under the users: the identifier under which an outside identity source
// knows a user (one per user and source, unique per source with case and accents ignored), and
// the devices and browsers a user has connected from.
#include "baseutilisateurs/Utilisateur.h"

struct TypeIdSourceIdentifiant
{
    // Left at 0 for a creation, which returns the new article's number.
    uint32_t Ident = 0;
    uint32_t NumeroUtilisateur = 0;
    TypeSrcIdentifiant SourceIdentifiant = TypeSrcIdentifiant::SI_WsFed;
    TypeLoginChiffre Identifiant;
};
// The constructor names these fields again as strings for its indexes and references, so renaming
// one means changing the struct, this list and those strings together.
VW_RECORD(TypeIdSourceIdentifiant, Ident, NumeroUtilisateur, SourceIdentifiant, Identifiant)

struct TypeSourceConnexionConnue
{
    uint32_t Ident = 0;
    uint32_t NumeroUtilisateur = 0;
    TypeGenreSourceConnexion Genre = TypeGenreSourceConnexion::GSC_ClientLourd;
    // The three texts are held encrypted, yet uniqueness follows the clear text: encrypting "id-1"
    // twice for the same user and kind still gives a duplicate.
    TypeChaineChiffree IdentifiantSysteme;
    TypeChaineChiffree LibelleSysteme;
    TypeChaineChiffree LibelleSaisi;
    // Both dates stay at 0 unless the code that fills the record sets them.
    TDateTime DatePremiereConnexion = 0;
    TDateTime DateDerniereConnexion = 0;
};
VW_RECORD(TypeSourceConnexionConnue, Ident, NumeroUtilisateur, Genre, IdentifiantSysteme, LibelleSysteme, LibelleSaisi,
          DatePremiereConnexion, DateDerniereConnexion)

class TXiIdSourceIdentifiant_Base : public TXiClientServeur<TypeIdSourceIdentifiant>
{
    VW_CLASS(TXiIdSourceIdentifiant_Base, TXiClientServeur_)
public:
    explicit TXiIdSourceIdentifiant_Base(TXiUtilisateur* AUtilisateurs);
    void DeclarerReferences() override;

protected:
    // Kept from construction because DeclarerReferences needs it later as the target of
    // NumeroUtilisateur.
    TXiUtilisateur* FUtilisateurs;
    // Compares source then identifier, and refuses a second user under the same identifier of one
    // source.
    TIndexComparaison<TypeIdSourceIdentifiant>* FIndexSourceIdentifiant;
    // Compares user then source, and refuses a second identifier for one user in the same source.
    TIndexComparaison<TypeIdSourceIdentifiant>* FIndexUtilisateurSource;
};

class TXiIdSourceIdentifiant : public TXiIdSourceIdentifiant_Base
{
    VW_CLASS(TXiIdSourceIdentifiant, TXiIdSourceIdentifiant_Base)
public:
    using TXiIdSourceIdentifiant_Base::TXiIdSourceIdentifiant_Base;

    // 0 when none.
    uint32_t TrouverParSourceEtIdentifiant(TypeSrcIdentifiant ASource, const TypeLoginChiffre& AIdentifiant);
    // Returns the number of the identifier's article, not the identifier itself; read the article
    // to get it.
    uint32_t TrouverParUtilisateurEtSource(uint32_t ANumeroUtilisateur, TypeSrcIdentifiant ASource);
    // Goes one step further than TrouverParSourceEtIdentifiant: it reads the article found and
    // returns its user, or 0 when there is no article.
    uint32_t NumeroUtilisateurDeIdentifiant(TypeSrcIdentifiant ASource, const TypeLoginChiffre& AIdentifiant);
};

class TXiSourceConnexionConnue_Base : public TXiClientServeur<TypeSourceConnexionConnue>
{
    VW_CLASS(TXiSourceConnexionConnue_Base, TXiClientServeur_)
public:
    explicit TXiSourceConnexionConnue_Base(TXiUtilisateur* AUtilisateurs);
    void DeclarerReferences() override;

protected:
    TXiUtilisateur* FUtilisateurs;
    // Unique over user, kind and system identifier, so the same device identifier may recur under
    // another kind.
    TIndexComparaison<TypeSourceConnexionConnue>* FIndexIdentifiantSysteme;
    // Unique over user, kind and both labels, the system's and the typed one.
    TIndexComparaison<TypeSourceConnexionConnue>* FIndexLibelles;
};

class TXiSourceConnexionConnue : public TXiSourceConnexionConnue_Base
{
    VW_CLASS(TXiSourceConnexionConnue, TXiSourceConnexionConnue_Base)
public:
    using TXiSourceConnexionConnue_Base::TXiSourceConnexionConnue_Base;
};
