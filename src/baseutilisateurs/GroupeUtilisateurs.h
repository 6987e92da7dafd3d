#pragma once
// User groups (profiles): an authorisation level, the business clients the members may connect
// with and their rights in each, an automatic disconnection delay, and who made the group.
// Names are unique, and so is each creation origin other than an administrator's own groups.
#include "core/containers/TypeEnsemble.h"
#include "database/Xi.h"
#include "sessions/types/TypesDomaine.h"
#include "sessions/types/TypesLogin.h"
#include <QString>
#include <vector>

struct TypeGroupeUtilisateurs
{
    uint32_t Ident = 0;
    QString Nom;
    TypeGenreAutorisation Autorisations = TypeGenreAutorisation::GA_Admin;
    TypeConnexionAutoriseeGenreClientMetier ConnexionAutorisee{};
    TypeDroitsGenreClientMetier Droits;
    bool DeconnexionAuto = false;
    uint32_t DelaiDeconnexion = 0;   // seconds
    bool Synchronise = false;
    TypeOrigineCreationGroupeUtilisateur OrigineCreation = TypeOrigineCreationGroupeUtilisateur::OCGU_Utilisateur;
};
VW_RECORD(TypeGroupeUtilisateurs, Ident, Nom, Autorisations, ConnexionAutorisee, Droits, DeconnexionAuto, DelaiDeconnexion,
          Synchronise, OrigineCreation)

class TXiGroupeUtilisateurs_Base : public TXiClientServeur<TypeGroupeUtilisateurs>
{
    VW_CLASS(TXiGroupeUtilisateurs_Base, TXiClientServeur_)
public:
    TXiGroupeUtilisateurs_Base();

    // Whether the origin index holds the group, and under a unique key.
    virtual TypeModeIndexation ModeIndexOrigineCreation(const TypeGroupeUtilisateurs& AGroupe) = 0;

protected:
    TIndexComparaison<TypeGroupeUtilisateurs>* FIndexNom;
    TIndexComparaison<TypeGroupeUtilisateurs>* FIndexAutorisationsNom;
    TIndexComparaison<TypeGroupeUtilisateurs>* FIndexOrigineCreation;
};

class TXiGroupeUtilisateurs : public TXiGroupeUtilisateurs_Base
{
    VW_CLASS(TXiGroupeUtilisateurs, TXiGroupeUtilisateurs_Base)
public:
    // Bit 0 of the base's options: one administrator group, recorded by the initial articles.
    explicit TXiGroupeUtilisateurs(uint8_t AOptions) : FOptions(AOptions) {}

    void ValeursParDefaut(TypeGroupeUtilisateurs& AValeurs) override;
    bool PeutCreer(const void* AValeurs) override;
    bool PeutModifier(uint32_t ANumero) override;
    std::unique_ptr<TEtatXi> NouvelEtat() const override;
    void CopierEtatVers(TEtatXi& AEtat) const override;
    void CopierEtatDepuis(const TEtatXi& AEtat) override;
    void Vider() override;
    TypeModeIndexation ModeIndexOrigineCreation(const TypeGroupeUtilisateurs& AGroupe) override;

    // 0 when none.
    uint32_t TrouverParNom(const QString& ANom);
    uint32_t TrouverParOrigineCreation(TypeOrigineCreationGroupeUtilisateur AOrigine);
    // By name.
    std::vector<uint32_t> GetGroupesParAutorisation(TypeGenreAutorisation AAutorisation);
    // Raises the table's error for an absent article.
    bool EstGroupeAdministrateur(uint32_t ANumero) const;
    uint32_t GetNumeroGroupeAdministrateur();
    // Only in single-administrator-group mode.
    void SetNumeroGroupeAdministrateur(uint32_t ANumero);
    void ProtegerArticle(uint32_t ANumero) { FProteges.Add(ANumero); }

    bool ModeGroupeAdministrateurUnique() const { return (FOptions & 1) != 0; }

private:
    uint8_t FOptions;
    TypeEnsemble<uint32_t> FProteges;
    uint32_t FNumeroGroupeAdministrateur = 0;
};
