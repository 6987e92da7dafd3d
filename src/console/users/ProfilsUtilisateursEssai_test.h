/*
 * Builds one test bench out of members that depend on each other, then offers helpers that write
 * and read profile rights. Rights travel as a set of members in memory and as bytes in the GCM_OKT
 * slot of the group's record. Profil and FixerDroits write that slot through ModifierAvecControle,
 * Stockes decodes it straight from the record, and Droit asks the rights manager instead.
 */
#pragma once
// What the tests of the profiles screen and its rights tree share: a user base whose groups'
// service runs over its own tables, the rights manager over it, the message boxes read instead
// of shown, and helpers that make profiles with chosen rights.
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/listeselection/ListeSelec.h"
#include "application/identite/InformationApplication.h"
#include "baseutilisateurs/DroitsFonctionnelsAdmin.h"
#include "baseutilisateurs/ServiceGroupeUtilisateursEssai_testsupport.h"
#include "servers/ServeursEssai_testsupport.h"
#include "testing/BoitesRelevees.h"

#include <initializer_list>

// Members are initialised in declaration order and destroyed in reverse, so the order here
// matters: Gestion needs B, Droits needs Gestion, Pile needs Boites, and ExtensionBoites needs
// Pile.
struct TBancProfils
{
    TBaseUTIAvecServiceGroupes B;
    RefPtr<TGestionBaseUtilisateursEssai> Gestion{NewObject<TGestionBaseUtilisateursEssai>(B.Base.get())};
    RefPtr<IGestionDroitsFonctionnelsAdmin> Droits{NewObject<TGestionDroitsFonctionnelsAdmin>(Gestion.Get())};
    RefPtr<TBoitesRelevees> Boites{NouvellesBoitesRelevees(&TBoitesRelevees::TitreSiPresentEtMessage, mrYes)};
    RefPtr<TPileGestionMessageSimple> Pile{NewObject<TPileGestionMessageSimple>(Boites.Get())};
    TExtensionEssai<IPileGestionMessageSimple> ExtensionBoites{Pile.Get()};
    uint32_t Serveur = B.ServeurDonnees(QStringLiteral("Lyon"));

    static RefPtr<IInformationApplication> Information(TypePaysDistribution APays = TypePaysDistribution::FRANCE,
                                                       TypeGenreApplicationVelloria AGenre = TypeGenreApplicationVelloria::GAV_AdminServeurDonnees)
    {
        return RefPtr<IInformationApplication>(NewObject<TInformationApplication>(
            QStringLiteral("Console"), TypeProduitVelloriaWorks::PVW_MD, AGenre, TypeVersion{9, 0, 0, 5}, TypePlateforme::win64, APays,
            uint8_t(0)));
    }
    // A profile holding AStockes (the default of its kind when empty).
    uint32_t Profil(const QString& ANom, TypeGenreAutorisation AGenre, std::optional<TypeEnsembleDroits> AStockes = std::nullopt)
    {
        const uint32_t g = B.Groupe(ANom, AGenre);
        TypeGroupeUtilisateurs v = B->XiGroupeUtilisateurs()->GetArticle(g);
        // Only nullopt takes the default of the kind; a set passed explicitly is stored as it is,
        // even with no member in it.
        v.Droits[size_t(TypeGenreClientMetier::GCM_OKT)] = DroitsEnOctets(AStockes.value_or(DroitsFonctionnelsAdminParDefaut(uint8_t(AGenre))));
        B->XiGroupeUtilisateurs()->ModifierAvecControle(g, v);
        return g;
    }
    // A user assigned to the profile on the test planning.
    void Affecter(uint32_t AProfil)
    {
        // The counter goes up before use, so successive calls make u1, u2 and so on, a new user
        // each time even for the same profile.
        const uint32_t u = B.Utilisateur(QStringLiteral("u%1").arg(++FUtilisateurs));
        B.Affectation(Serveur, u, AProfil);
    }
    TypeEnsembleDroits Stockes(uint32_t AProfil) const
    {
        TypeEnsembleDroits e;
        OctetsEnDroits(B->XiGroupeUtilisateurs()->GetArticle(AProfil).Droits[size_t(TypeGenreClientMetier::GCM_OKT)], e);
        return e;
    }
    bool Droit(uint32_t AProfil, int32_t AChamp) { return Droits->GetDroitsFonctionnelsGroupe(AProfil)[AChamp]; }
    void FixerDroits(uint32_t AProfil, std::initializer_list<std::pair<int32_t, bool>> AChamps)
    {
        TypeEnsembleDroits e = Stockes(AProfil);
        // Fields not listed keep their stored state. Pairs apply in order, so {5, true} then {5,
        // false} leaves field 5 excluded.
        for (const auto& [champ, valeur] : AChamps) {
            if (valeur) e.Inclure(MembreDuDroit(champ));
            else e.Exclure(MembreDuDroit(champ));
        }
        // The whole record is read again and only this slot replaced, so the other slots are saved
        // back as they were.
        TypeGroupeUtilisateurs v = B->XiGroupeUtilisateurs()->GetArticle(AProfil);
        v.Droits[size_t(TypeGenreClientMetier::GCM_OKT)] = DroitsEnOctets(e);
        B->XiGroupeUtilisateurs()->ModifierAvecControle(AProfil, v);
    }
    // Returned by value, so a list taken earlier survives OublierAppels.
    QStringList Appels() const { return B.Journal.Appels; }
    void OublierAppels() { B.Journal.Appels.clear(); }

private:
    int32_t FUtilisateurs = 0;
};
