/*
 * Builds a set of linked client-server tables that a test can fill in a few calls. TBaseEssai owns
 * the cipher provider, the kind associations and four tables; its constructor links them, then has
 * each table declare its references. Groupe and Utilisateur then create records through
 * CreerAvecControle and return its result, while the provider gives access to ciphers that count
 * their decipherings. The tables without identifier and with defaults stand outside that base, so
 * a test creates them itself.
 */
#pragma once
// A small base of client-server tables for the tests: groups, users (a group, a responsible
// user of the same table), rights (a target by kind and identifier: a group or a user),
// accounts with enciphered strings, and a typed table with defaults.
#include "database/TablesXi_testsupport.h"
#include "database/Xi.h"
#include "security/FabriqueChiffreurs.h"
#include "serialisation/Resultat.h"
#include <atomic>

template <typename T>
using TTable = std::unique_ptr<T, FreeObjectDeleter>;

struct TypeGroupeEssai
{
    uint32_t Ident = 0;
    QString Nom;
};
VW_RECORD(TypeGroupeEssai, Ident, Nom)

struct TypeUtilisateurEssai
{
    uint32_t Ident = 0;
    QString Login;
    uint32_t Groupe = 0;
    uint32_t Responsable = 0;
};
VW_RECORD(TypeUtilisateurEssai, Ident, Login, Groupe, Responsable)

VW_ENUM(TypeGenreCibleEssai, uint8_t, gceGroupe, gceUtilisateur);

struct TypeDroitEssai
{
    uint32_t Ident = 0;
    TypeGenreCibleEssai Genre = TypeGenreCibleEssai::gceGroupe;
    // Read together with Genre: 3 is group 3 under gceGroupe but user 3 under gceUtilisateur.
    uint32_t Cible = 0;
};
VW_RECORD(TypeDroitEssai, Ident, Genre, Cible)

struct TypeCompteEssai
{
    uint32_t Ident = 0;
    TypeChaineChiffree Login;
    TypeChaineChiffreeSensible Secret;
};
VW_RECORD(TypeCompteEssai, Ident, Login, Secret)

// "Ident" that is not a Cardinal: no identifier.
struct TypeSansIdentEssai
{
    int32_t Ident = 0;
    QString Nom;
};
VW_RECORD(TypeSansIdentEssai, Ident, Nom)

struct TypeFicheEssai
{
    QString Nom;
    int32_t Age = 0;
};
VW_RECORD(TypeFicheEssai, Nom, Age)

class TXiGroupesEssai : public TXiClientServeur<TypeGroupeEssai>
{
    VW_CLASS(TXiGroupesEssai, TXiClientServeur_)
};

class TXiUtilisateursEssai : public TXiClientServeur<TypeUtilisateurEssai>
{
    VW_CLASS(TXiUtilisateursEssai, TXiClientServeur_)
public:
    // Not owned. It must be set before DeclarerReferences runs, which reads it at that moment;
    // TBaseEssai does so.
    TXiGroupesEssai* FGroupes = nullptr;
    void DeclarerReferences() override
    {
        DeclarerReferencesSimples({QStringLiteral("Groupe")}, FGroupes, false);
        // A user's responsible is another row of this same table, hence the table passes itself.
        DeclarerReferencesSimples({QStringLiteral("Responsable")}, this, true);
    }
};

class TXiDroitsEssai : public TXiClientServeur<TypeDroitEssai>
{
    VW_CLASS(TXiDroitsEssai, TXiClientServeur_)
public:
    void DeclarerReferences() override
    {
        // No target table is named here: the value of Genre picks it, through the associations
        // that TBaseEssai hands over with SetAssociations.
        DeclarerReferencesParGenre(TypeInfo<TypeGenreCibleEssai>(), true, {QStringLiteral("Cible")}, QStringLiteral("Genre"), true);
    }
};

class TXiComptesEssai : public TXiClientServeur<TypeCompteEssai>
{
    VW_CLASS(TXiComptesEssai, TXiClientServeur_)
};

class TXiSansIdentEssai : public TXiClientServeur<TypeSansIdentEssai>
{
    VW_CLASS(TXiSansIdentEssai, TXiClientServeur_)
};

class TXiFichesEssai : public TXi<TypeFicheEssai>
{
    VW_CLASS(TXiFichesEssai, TCustomXi)
public:
    void ValeursParDefaut(TypeFicheEssai& AValeurs) override
    {
        // Resets the whole record first, so a direct call with a filled record keeps none of its
        // old values.
        AValeurs = TypeFicheEssai();
        AValeurs.Age = 18;
    }
};

// A real cipher that counts what it deciphers.
class TChiffreurCompteur : public TChiffreur
{
    VW_CLASS(TChiffreurCompteur, TChiffreur)
public:
    explicit TChiffreurCompteur(const QString& ASecret) : FReel(CreerChiffreurAESDepuisChaine(ASecret)) {}
    QByteArray ChiffrerTampon(const void* ASource, int32_t ALongueur) override { return FReel->ChiffrerTampon(ASource, ALongueur); }
    bool PeutDechiffrer() override { return true; }
    bool TryDechiffrerTampon(const void* ASource, int32_t ALongueur, QByteArray& ASortie) override
    {
        // Counted before the attempt, so a failed deciphering counts too; enciphering is not
        // counted.
        ++Dechiffrements;
        return FReel->TryDechiffrerTampon(ASource, ALongueur, ASortie);
    }
    std::atomic<int32_t> Dechiffrements{0};

private:
    RefPtr<IChiffreur> FReel;
};

class TFournisseurEssai : public TAvecInterfaces<TObjetInterfacable, IFournisseurChiffreurs>
{
    VW_CLASS(TFournisseurEssai, TObjetInterfacable)
public:
    TFournisseurEssai()
        : inherited(true), Normal(NewObject<TChiffreurCompteur>(QStringLiteral("clé normale"))),
          Sensible(NewObject<TChiffreurCompteur>(QStringLiteral("clé sensible")))
    {
    }
    // The argument is ignored and the same object is returned until ChangerSecret, so its counter
    // adds up over the calls.
    RefPtr<IChiffreur> GetChiffreurNormal(bool) override { return RefPtr<IChiffreur>(Normal.Get()); }
    RefPtr<IChiffreur> GetChiffreurSensible(bool) override { return RefPtr<IChiffreur>(Sensible.Get()); }
    // Puts a new cipher, its counter at zero, in place of the normal one. Whoever still holds a
    // reference to the former keeps using it; Sensible does not change.
    void ChangerSecret(const QString& ASecret) { Normal = NewObject<TChiffreurCompteur>(ASecret); }

    RefPtr<TChiffreurCompteur> Normal;
    RefPtr<TChiffreurCompteur> Sensible;
};

// What a base does for its tables: ciphers, kinds, then the references of every table.
struct TBaseEssai
{
    // Declared before the tables, and so destroyed after them: the tables receive pointers to the
    // provider and to Associations.
    RefPtr<TFournisseurEssai> Fournisseur{NewObject<TFournisseurEssai>()};
    TAssocParGenreValeurEtTable Associations;
    TTable<TXiGroupesEssai> Groupes{NewObject<TXiGroupesEssai>()};
    TTable<TXiUtilisateursEssai> Utilisateurs{NewObject<TXiUtilisateursEssai>()};
    TTable<TXiDroitsEssai> Droits{NewObject<TXiDroitsEssai>()};
    TTable<TXiComptesEssai> Comptes{NewObject<TXiComptesEssai>()};

    TBaseEssai()
    {
        // The tables follow the order of the enumeration: gceGroupe, then gceUtilisateur.
        Associations.Associer(TypeInfo<TypeGenreCibleEssai>(), {Groupes.get(), Utilisateurs.get()});
        Utilisateurs->FGroupes = Groupes.get();
        for (TXiClientServeur_* t : Tables()) {
            t->SetFournisseurChiffreurs(Fournisseur.Get());
            t->SetAssociations(&Associations);
        }
        // A second loop, so that all four tables have their provider and associations before the
        // first declaration.
        for (TXiClientServeur_* t : Tables()) t->DeclarerReferences();
    }
    std::vector<TXiClientServeur_*> Tables() const { return {Groupes.get(), Utilisateurs.get(), Droits.get(), Comptes.get()}; }

    uint32_t Groupe(const QString& ANom)
    {
        // A named variable is needed, as CreerAvecControle takes a non-const reference.
        TypeGroupeEssai g{0, ANom};
        return Groupes->CreerAvecControle(g);
    }
    uint32_t Utilisateur(const QString& ALogin, uint32_t AGroupe, uint32_t AResponsable = 0)
    {
        TypeUtilisateurEssai u{0, ALogin, AGroupe, AResponsable};
        return Utilisateurs->CreerAvecControle(u);
    }
};

// The message of a result, then those of its descendants in pre-order.
inline QStringList MessagesResultat(IResultat* AResultat)
{
    QStringList r;
    // A null result gives an empty list, so a test can compare without checking first.
    if (!AResultat) return r;
    r << AResultat->GetMessage();
    for (const RefPtr<IResultat>& s : AResultat->GetTousSousResultats()) r << s->GetMessage();
    return r;
}
