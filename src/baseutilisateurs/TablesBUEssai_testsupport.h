/*
 * Builds the tables of a user base without the base itself and offers short helpers to fill them.
 * The constructor gives every table its cipher provider and associations before any of them
 * declares its references. The helpers start from empty or default values, set the given fields
 * and create the article through the table's checks, returning its number for use in the next
 * helper. A relation, for instance, takes the numbers returned for its element, its family and its
 * subfamily.
 */
#pragma once
// The user base's tables as the base sets them up: each with the tables it receives, a cipher
// provider, the kind associations, then every table's references.
#include "baseutilisateurs/FamilleBU.h"
#include "baseutilisateurs/GroupeUtilisateurs.h"
#include "baseutilisateurs/IdSourceIdentifiant.h"
#include "baseutilisateurs/PaysBU.h"
#include "core/containers/CollationService.h"
#include "database/TablesClientServeur_testsupport.h"

// The order of the members is the order of construction: a table that receives others must come
// after them, as the users do after countries, regions and cities.
struct TTablesBUEssai
{
    RefPtr<TFournisseurEssai> Fournisseur{NewObject<TFournisseurEssai>()};
    // The tables keep its address, so it is declared before them, and thus destroyed after them,
    // and this object must not be moved.
    TAssocParGenreValeurEtTable Associations;
    TTable<TXiFamilleBU> Familles{NewObject<TXiFamilleBU>()};
    TTable<TXiGroupeUtilisateurs> Groupes;
    TTable<TXiPaysBU> Pays{NewObject<TXiPaysBU>()};
    TTable<TXiRegionBU> Regions{NewObject<TXiRegionBU>()};
    TTable<TXiSousFamilleBU> SousFamilles{NewObject<TXiSousFamilleBU>(Familles.get())};
    TTable<TXiVilleBU> Villes{NewObject<TXiVilleBU>()};
    TTable<TXiUtilisateur> Utilisateurs{NewObject<TXiUtilisateur>(Pays.get(), Regions.get(), Villes.get())};
    TTable<TXiIdSourceIdentifiant> IdsSources{NewObject<TXiIdSourceIdentifiant>(Utilisateurs.get())};
    TTable<TXiRelationFamilleBU> Relations;
    TTable<TXiSourceConnexionConnue> SourcesConnexion{NewObject<TXiSourceConnexionConnue>(Utilisateurs.get())};

    // AOptions concerns the groups' table only.
    explicit TTablesBUEssai(uint8_t AOptions = 0)
        : Groupes(NewObject<TXiGroupeUtilisateurs>(AOptions)),
          Relations(NewObject<TXiRelationFamilleBU>(Familles.get(), Groupes.get(), SousFamilles.get(), Utilisateurs.get()))
    {
        // A fixed locale keeps text order from depending on the machine that runs the tests.
        DefinirLocaleUtilisateur(QStringLiteral("fr_FR"));
        Associations.Associer(TypeInfo<TypeGenreFamilleBU>(), {Utilisateurs.get(), Groupes.get()});
        for (TXiClientServeur_* t : Tables()) {
            t->SetFournisseurChiffreurs(Fournisseur.Get());
            t->SetAssociations(&Associations);
        }
        // A second loop, because references link tables to one another: each table is fully set up
        // before the first one declares any.
        for (TXiClientServeur_* t : Tables()) t->DeclarerReferences();
    }
    // A table added to the structure must be listed here too, or it gets neither provider,
    // associations nor references.
    std::vector<TXiClientServeur_*> Tables() const
    {
        return {Familles.get(), Groupes.get(), Pays.get(), Regions.get(), SousFamilles.get(), Villes.get(),
                Utilisateurs.get(), IdsSources.get(), Relations.get(), SourcesConnexion.get()};
    }

    // The new GUID tells apart two families created with the same name.
    uint32_t Famille(const QString& ANom, TypeGenresFamillesBU AGenres)
    {
        TypeFamilleBU f{};
        f.GUID = TGUID::Creer();
        f.Nom = ANom;
        f.GenresFamilles = AGenres;
        return Familles->CreerAvecControle(f);
    }
    uint32_t SousFamille(uint32_t AFamille, const QString& ANom)
    {
        TypeSousFamilleBU s{};
        s.GUID = TGUID::Creer();
        s.Nom = ANom;
        s.NumeroFamille = AFamille;
        return SousFamilles->CreerAvecControle(s);
    }
    // AElement is a user's or a group's number according to AGenre, which must therefore match it.
    uint32_t Relation(TypeGenreFamilleBU AGenre, uint32_t AElement, uint32_t AFamille, uint32_t ASousFamille)
    {
        TypeRelationFamilleBU r{};
        r.GenreElement = AGenre;
        r.NumeroElement = AElement;
        r.NumeroFamille = AFamille;
        r.NumeroSousFamille = ASousFamille;
        return Relations->CreerAvecControle(r);
    }
    // ANom empty: the login is the name.
    uint32_t Utilisateur(const QString& ALogin, QString ANom = {}, const QString& APrenom = {})
    {
        TypeUtilisateur u{};
        // Defaults first: they initialise the secret and so must not come after the login is set.
        Utilisateurs->ValeursParDefaut(u);
        u.SecretAuthentification.Login = TypeLoginChiffre::Create(ALogin);
        u.Nom = ANom.isNull() ? ALogin : ANom;
        u.Prenom = APrenom;
        return Utilisateurs->CreerAvecControle(u);
    }
    uint32_t Groupe(const QString& ANom, TypeGenreAutorisation AAutorisations = TypeGenreAutorisation::GA_Modif,
                    TypeOrigineCreationGroupeUtilisateur AOrigine = TypeOrigineCreationGroupeUtilisateur::OCGU_Utilisateur)
    {
        TypeGroupeUtilisateurs g{};
        // The defaults come first so that the rights and the origin given by the caller prevail.
        Groupes->ValeursParDefaut(g);
        g.Nom = ANom;
        g.Autorisations = AAutorisations;
        g.OrigineCreation = AOrigine;
        return Groupes->CreerAvecControle(g);
    }
};
