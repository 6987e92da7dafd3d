#pragma once
// The questions the user screens ask about users: who may be assigned to a group on a data
// server, and the texts that describe a user as the addressee of a document or a message.
#include "baseutilisateurs/AffectationUtilisateur.h"
#include "baseutilisateurs/IdSourceIdentifiant.h"
#include "baseutilisateurs/PaysBU.h"
#include "database/base/BaseXi.h"
#include <vector>

// Each operation takes an article number and gives empty text when it designates nothing.
struct IRequetesVisuDestinataire : virtual IInterface
{
    VW_INTERFACE(IRequetesVisuDestinataire, "{614F5A15-4A17-4711-B894-5D03648AACA4}")
    virtual QString GetAdresse1(uint32_t ANumero) = 0;
    virtual QString GetAdresse2(uint32_t ANumero) = 0;
    virtual QString GetAdresse3(uint32_t ANumero) = 0;
    virtual QString GetAdresse4(uint32_t ANumero) = 0;
    virtual QString GetCodePostal(uint32_t ANumero) = 0;
    virtual QString GetVille(uint32_t ANumero) = 0;
    virtual QString GetChampAdresseVide1(uint32_t ANumero) = 0;
    virtual QString GetChampAdresseVide2(uint32_t ANumero) = 0;
    virtual QString GetRegion(uint32_t ANumero) = 0;
    virtual QString GetPays(uint32_t ANumero) = 0;
};

struct IRequetesVisuIndividu : virtual IRequetesVisuDestinataire
{
    VW_INTERFACE(IRequetesVisuIndividu, "{9DEDFAE7-75A6-41E8-8CAD-9B07F67580FF}")
    virtual QString GetCivilite(uint32_t ANumero) = 0;
    virtual QString GetIdentite(uint32_t ANumero, uint8_t AFormat) = 0;
};

class TRequetesUtilisateur : public TRequetesXi
{
    VW_CLASS(TRequetesUtilisateur, TRequetesXi)
public:
    TRequetesUtilisateur(TXiUtilisateur* AUtilisateurs, TXiGroupeUtilisateurs* AGroupes,
                         TXiAffectationUtilisateur* AAffectations, TXiServeurDonnees* AServeursDonnees)
        : FUtilisateurs(AUtilisateurs), FGroupes(AGroupes), FAffectations(AAffectations), FServeursDonnees(AServeursDonnees)
    {
    }

    // Ascending. An administrator group offers only potential administrators, any other group
    // everybody but super-administrators; never the initial supervisor, nor a user assigned to
    // another group on that data server. An absent group raises the groups' error.
    std::vector<uint32_t> UtilisateursAffectablesAuGroupe(uint32_t ANumeroServeurDonnees, uint32_t ANumeroGroupe);

    TXiUtilisateur* FUtilisateurs;
    TXiGroupeUtilisateurs* FGroupes;
    TXiAffectationUtilisateur* FAffectations;
    TXiServeurDonnees* FServeursDonnees;
};

class TRequetesVisuUtilisateur : public TAvecInterfaces<TRequetesXi, IRequetesVisuDestinataire, IRequetesVisuIndividu>
{
    VW_CLASS(TRequetesVisuUtilisateur, TRequetesXi)
public:
    TRequetesVisuUtilisateur(TXiUtilisateur* AUtilisateurs, TXiVilleBU* AVilles, TXiRegionBU* ARegions, TXiPaysBU* APays,
                             TXiIdSourceIdentifiant* AIdsSources)
        : FUtilisateurs(AUtilisateurs), FVilles(AVilles), FRegions(ARegions), FPays(APays), FIdsSources(AIdsSources)
    {
    }

    QString GetAdresse1(uint32_t ANumero) override;
    QString GetAdresse2(uint32_t ANumero) override;
    QString GetAdresse3(uint32_t ANumero) override;
    QString GetAdresse4(uint32_t ANumero) override;
    QString GetCodePostal(uint32_t ANumero) override;
    QString GetVille(uint32_t ANumero) override;
    QString GetChampAdresseVide1(uint32_t) override { return {}; }
    QString GetChampAdresseVide2(uint32_t) override { return {}; }
    QString GetRegion(uint32_t ANumero) override;
    QString GetPays(uint32_t ANumero) override;
    QString GetCivilite(uint32_t ANumero) override;
    // No login in place of an empty name.
    QString GetIdentite(uint32_t ANumero, uint8_t AFormat) override;

    TXiUtilisateur* FUtilisateurs;
    TXiVilleBU* FVilles;
    TXiRegionBU* FRegions;
    TXiPaysBU* FPays;
    TXiIdSourceIdentifiant* FIdsSources;

private:
    const TypeUtilisateur* Utilisateur(uint32_t ANumero) const;
    QString EnClair(uint32_t ANumero, TypeChaineChiffree TypeUtilisateur::*AChamp) const;
};
