#pragma once
// The functional rights of the administration (business client kind GCM_OKT): the record of 132
// Booleans that screens and the user import read, its correspondence with the stored 256-member
// set, the five fixed sets that seed and bound a group's rights by its authorisation, and the
// manager that reads and stores a group's rights and works out a user's rights on a data server.
#include "baseutilisateurs/GestionBaseUtilisateurs.h"
#include <array>

struct TypeDroitsFonctionnelsAdmin
{
    static constexpr int32_t Nombre = 132;
    std::array<bool, Nombre> Droits{};

    bool& operator[](int32_t ANumero) { return Droits[size_t(ANumero)]; }
    bool operator[](int32_t ANumero) const { return Droits[size_t(ANumero)]; }
    friend bool operator==(const TypeDroitsFonctionnelsAdmin&, const TypeDroitsFonctionnelsAdmin&) = default;
};

// The member a Boolean stands for; -1 for the Booleans without one (122 and 123).
int32_t MembreDuDroit(int32_t ANumero);

const TypeEnsembleDroits& DroitsParDefautAdministrateur();
const TypeEnsembleDroits& DroitsMaximumAdministrateur();
const TypeEnsembleDroits& DroitsParDefautModification();
const TypeEnsembleDroits& DroitsParDefautConsultation();
const TypeEnsembleDroits& DroitsMaximumConsultation();

// The default set of an authorisation kind (GA_Admin, GA_Modif, any other).
TypeEnsembleDroits DroitsFonctionnelsAdminParDefaut(uint8_t AAutorisation);
// Members that no Boolean shows are never set.
TypeEnsembleDroits DroitsFonctionnelsEnEnsemble(const TypeDroitsFonctionnelsAdmin& ADroits);
// Members that no Boolean shows are dropped.
TypeDroitsFonctionnelsAdmin EnsembleEnDroitsFonctionnels(const TypeEnsembleDroits& AEnsemble);

struct IGestionDroitsFonctionnelsAdmin : virtual IInterface
{
    VW_INTERFACE(IGestionDroitsFonctionnelsAdmin, "{2E8A41F7-5C93-4D06-B1E8-9F3C7A20D45B}")
    // Raises the table's error for a group it does not hold.
    virtual TypeDroitsFonctionnelsAdmin GetDroitsFonctionnelsGroupe(uint32_t ANumeroGroupe) = 0;
    virtual bool SetDroitsFonctionnelsGroupe(uint32_t ANumeroGroupe, const TypeDroitsFonctionnelsAdmin& ADroits) = 0;
    virtual TypeDroitsFonctionnelsAdmin GetDroitsFonctionnelsUtilisateur(uint32_t ANumeroUtilisateur, uint32_t ANumeroServeurDonnees) = 0;
    virtual bool GestionDroitsGroupePossible() = 0;
    virtual bool ModificationDroitsGroupePossible() = 0;
    virtual bool GestionDroitsUtilisateurPossible() = 0;
    virtual bool GestionDroitsFonctionnelsActive() = 0;
};

class TGestionDroitsFonctionnelsAdmin : public TAvecInterfaces<TObjetInterfacable, IGestionDroitsFonctionnelsAdmin>
{
    VW_CLASS(TGestionDroitsFonctionnelsAdmin, TObjetInterfacable)
public:
    explicit TGestionDroitsFonctionnelsAdmin(IGestionBaseUtilisateurs* AGestionBase) : inherited(true), FGestionBase(AGestionBase) {}

    TypeDroitsFonctionnelsAdmin GetDroitsFonctionnelsGroupe(uint32_t ANumeroGroupe) override { return DroitsFonctionnelsGroupe(ANumeroGroupe); }
    // Bounds apply when reading, not here. False when the group service refuses.
    bool SetDroitsFonctionnelsGroupe(uint32_t ANumeroGroupe, const TypeDroitsFonctionnelsAdmin& ADroits) override;
    // A user without a group on the data server, or a base without groups, has no right, unless
    // the user is the supervisor or a super-administrator.
    TypeDroitsFonctionnelsAdmin GetDroitsFonctionnelsUtilisateur(uint32_t ANumeroUtilisateur, uint32_t ANumeroServeurDonnees) override;
    bool GestionDroitsGroupePossible() override { return CapaciteGroupe(); }
    bool ModificationDroitsGroupePossible() override { return CapaciteModification(); }
    bool GestionDroitsUtilisateurPossible() override { return CapaciteUtilisateur(); }
    bool GestionDroitsFonctionnelsActive() override { return CapaciteActive(); }

    virtual TypeDroitsFonctionnelsAdmin DroitsFonctionnelsGroupe(uint32_t ANumeroGroupe);
    virtual bool CapaciteActive() { return true; }
    virtual bool CapaciteGroupe() { return true; }
    virtual bool CapaciteModification() { return true; }
    virtual bool CapaciteUtilisateur() { return true; }

private:
    RefPtr<IGestionBaseUtilisateurs> FGestionBase;
};
