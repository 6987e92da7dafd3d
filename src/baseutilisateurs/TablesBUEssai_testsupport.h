#pragma once
// The user base's tables as the base sets them up: each with the tables it receives, a cipher
// provider, the kind associations, then every table's references.
#include "baseutilisateurs/FamilleBU.h"
#include "baseutilisateurs/GroupeUtilisateurs.h"
#include "baseutilisateurs/PaysBU.h"
#include "core/containers/CollationService.h"
#include "database/TablesClientServeur_testsupport.h"

struct TTablesBUEssai
{
    RefPtr<TFournisseurEssai> Fournisseur{NewObject<TFournisseurEssai>()};
    TAssocParGenreValeurEtTable Associations;
    TTable<TXiFamilleBU> Familles{NewObject<TXiFamilleBU>()};
    TTable<TXiGroupeUtilisateurs> Groupes;
    TTable<TXiPaysBU> Pays{NewObject<TXiPaysBU>()};
    TTable<TXiRegionBU> Regions{NewObject<TXiRegionBU>()};
    TTable<TXiSousFamilleBU> SousFamilles{NewObject<TXiSousFamilleBU>(Familles.get())};
    TTable<TXiVilleBU> Villes{NewObject<TXiVilleBU>()};
    TTable<TXiRelationFamilleBU> Relations;

    explicit TTablesBUEssai(uint8_t AOptions = 0)
        : Groupes(NewObject<TXiGroupeUtilisateurs>(AOptions)),
          Relations(NewObject<TXiRelationFamilleBU>(Familles.get(), Groupes.get(), SousFamilles.get(), nullptr))
    {
        DefinirLocaleUtilisateur(QStringLiteral("fr_FR"));
        Associations.Associer(TypeInfo<TypeGenreFamilleBU>(), {nullptr, Groupes.get()});
        for (TXiClientServeur_* t : Tables()) {
            t->SetFournisseurChiffreurs(Fournisseur.Get());
            t->SetAssociations(&Associations);
        }
        for (TXiClientServeur_* t : Tables()) t->DeclarerReferences();
    }
    std::vector<TXiClientServeur_*> Tables() const
    {
        return {Familles.get(), Groupes.get(), Pays.get(), Regions.get(), SousFamilles.get(), Villes.get(),
                Relations.get()};
    }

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
    uint32_t Relation(TypeGenreFamilleBU AGenre, uint32_t AElement, uint32_t AFamille, uint32_t ASousFamille)
    {
        TypeRelationFamilleBU r{};
        r.GenreElement = AGenre;
        r.NumeroElement = AElement;
        r.NumeroFamille = AFamille;
        r.NumeroSousFamille = ASousFamille;
        return Relations->CreerAvecControle(r);
    }
    uint32_t Groupe(const QString& ANom, TypeGenreAutorisation AAutorisations = TypeGenreAutorisation::GA_Modif,
                    TypeOrigineCreationGroupeUtilisateur AOrigine = TypeOrigineCreationGroupeUtilisateur::OCGU_Utilisateur)
    {
        TypeGroupeUtilisateurs g{};
        Groupes->ValeursParDefaut(g);
        g.Nom = ANom;
        g.Autorisations = AAutorisations;
        g.OrigineCreation = AOrigine;
        return Groupes->CreerAvecControle(g);
    }
};
