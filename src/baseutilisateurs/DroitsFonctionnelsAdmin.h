#pragma once
// The functional rights of the administration (business client kind GCM_OKT): the record of 132
// Booleans that screens and the user import read, its correspondence with the stored 256-member
// set, the five fixed sets that seed and bound a group's rights by its authorisation, and the
// manager that reads and stores a group's rights and works out a user's rights on a data server.
#include "baseutilisateurs/GestionBaseUtilisateurs.h"
#include "core/ResourceString.h"
#include "sessions/types/TypesLogin.h"
#include <array>
#include <span>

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

// GA_Modif may hold 1-87 and 150-192, the same members as the administrator's default.
const TypeEnsembleDroits& DroitsMaximumModification();

// The default set of an authorisation kind (GA_Admin, GA_Modif, any other).
TypeEnsembleDroits DroitsFonctionnelsAdminParDefaut(uint8_t AAutorisation);
// What a group of that kind may hold; reading a group keeps only these members.
const TypeEnsembleDroits& DroitsFonctionnelsAdminMaximum(uint8_t AAutorisation);
// Members that no Boolean shows are never set.
TypeEnsembleDroits DroitsFonctionnelsEnEnsemble(const TypeDroitsFonctionnelsAdmin& ADroits);
// Members that no Boolean shows are dropped.
TypeDroitsFonctionnelsAdmin EnsembleEnDroitsFonctionnels(const TypeEnsembleDroits& AEnsemble);

// AStocke with only the members of the Booleans that differ between AAvant and AApres changed:
// members no Boolean stands for, and those outside the group's kind, stay as stored.
TypeEnsembleDroits AppliquerDroitsFonctionnels(const TypeEnsembleDroits& AStocke, const TypeDroitsFonctionnelsAdmin& AAvant,
                                               const TypeDroitsFonctionnelsAdmin& AApres);

// ---- The catalogue the rights screens show: per category of profile, its sections, and per
// section its rows in order, each a heading, a right, or a sub-right under the last right above.

VW_ENUM(TypeGenreLigneDroitAdmin, uint8_t, GLDA_Titre, GLDA_Droit, GLDA_SousDroit);

struct TypeLigneDroitAdmin
{
    // Nom: the row's value name ("__": a heading, "_§_": a sub-right); Texte: its caption.
    TResourceString Libelle;
    int16_t Champ = -1;    // the Boolean it reads and writes; -1 for a heading
    int16_t Champ2 = -1;   // the second Boolean of a pair (consult and assign), -1 when none

    TypeGenreLigneDroitAdmin Genre() const;
    QString Nom() const { return QString::fromUtf8(Libelle.Nom); }
    QString Texte() const { return LoadResString(Libelle); }
    // The Boolean a shared state is read from: the second of a pair.
    int32_t ChampEtat() const { return Champ2 >= 0 ? Champ2 : Champ; }
};

struct TypeSectionDroitsAdmin
{
    TResourceString Titre;     // the tree's title
    const char* Enumeration;   // name of the rows' enumeration
    std::span<const TypeLigneDroitAdmin> Lignes;
};

// By section number (the position in the category list).
std::span<const TypeSectionDroitsAdmin> SectionsDroitsAdmin(TypeUtilisateurCategorie ACategorie);
// Nil outside the category's sections.
const TypeSectionDroitsAdmin* SectionDroitsAdmin(TypeUtilisateurCategorie ACategorie, int32_t ASection);
// The category a group of that kind is shown in.
TypeUtilisateurCategorie CategorieDeAutorisation(TypeGenreAutorisation AAutorisation);

struct IGestionDroitsFonctionnelsAdmin : virtual IInterface
{
    VW_INTERFACE(IGestionDroitsFonctionnelsAdmin, "{2E8A41F7-5C93-4D06-B1E8-9F3C7A20D45B}")
    // Raises the table's error for a group it does not hold.
    virtual TypeDroitsFonctionnelsAdmin GetDroitsFonctionnelsGroupe(uint32_t ANumeroGroupe) = 0;
    virtual bool SetDroitsFonctionnelsGroupe(uint32_t ANumeroGroupe, const TypeDroitsFonctionnelsAdmin& ADroits) = 0;
    // The same two over the members of the Booleans, without the record: what
    // DroitsFonctionnelsEnEnsemble gives of the group's rights, and the write of the Booleans a
    // set of those members stands for (its other members are not looked at).
    virtual TypeEnsembleDroits GetEnsembleDroitsGroupe(uint32_t ANumeroGroupe)
    {
        return DroitsFonctionnelsEnEnsemble(GetDroitsFonctionnelsGroupe(ANumeroGroupe));
    }
    virtual bool SetEnsembleDroitsGroupe(uint32_t ANumeroGroupe, const TypeEnsembleDroits& ADroits)
    {
        return SetDroitsFonctionnelsGroupe(ANumeroGroupe, EnsembleEnDroitsFonctionnels(ADroits));
    }
    virtual TypeDroitsFonctionnelsAdmin GetDroitsFonctionnelsUtilisateur(uint32_t ANumeroUtilisateur, uint32_t ANumeroServeurDonnees) = 0;
    // Between RetenirServices(true) and RetenirServices(false) (nested pairs count), the writes of
    // one action over several groups may look their service up once.
    virtual void RetenirServices(bool) {}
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
    // Only the members of the Booleans that differ from what the group holds now are changed in
    // the stored set; the others, within or outside the record and the kind, are sent as stored.
    // False when the group service refuses or the group is gone.
    bool SetDroitsFonctionnelsGroupe(uint32_t ANumeroGroupe, const TypeDroitsFonctionnelsAdmin& ADroits) override;
    // Read and written straight from and to the stored words: no record decoded or encoded.
    TypeEnsembleDroits GetEnsembleDroitsGroupe(uint32_t ANumeroGroupe) override;
    bool SetEnsembleDroitsGroupe(uint32_t ANumeroGroupe, const TypeEnsembleDroits& ADroits) override;
    // A user without a group on the data server, or a base without groups, has no right, unless
    // the user is the supervisor or a super-administrator.
    TypeDroitsFonctionnelsAdmin GetDroitsFonctionnelsUtilisateur(uint32_t ANumeroUtilisateur, uint32_t ANumeroServeurDonnees) override;
    void RetenirServices(bool ARetenir) override;
    bool GestionDroitsGroupePossible() override { return CapaciteGroupe(); }
    bool ModificationDroitsGroupePossible() override { return CapaciteModification(); }
    bool GestionDroitsUtilisateurPossible() override { return CapaciteUtilisateur(); }
    bool GestionDroitsFonctionnelsActive() override { return CapaciteActive(); }

    virtual TypeDroitsFonctionnelsAdmin DroitsFonctionnelsGroupe(uint32_t ANumeroGroupe);
    // The group's stored members within its kind, only those a Boolean stands for.
    TypeEnsembleDroits EnsembleLuGroupe(uint32_t ANumeroGroupe);
    virtual bool CapaciteActive() { return true; }
    virtual bool CapaciteGroupe() { return true; }
    virtual bool CapaciteModification() { return true; }
    virtual bool CapaciteUtilisateur() { return true; }

private:
    // ADroits: the members of the Booleans as words, as the record encodes them.
    bool EcrireMotsGroupe(uint32_t ANumeroGroupe, const uint64_t (&ADroits)[4]);

    RefPtr<IGestionBaseUtilisateurs> FGestionBase;
    // the groups' service kept while writes are retained, for the base it was found in
    int32_t FRetenues = 0;
    RefPtr<IServiceGroupeUtilisateurs> FServiceRetenu;
    TBaseXiUTI* FBaseServiceRetenu = nullptr;
};
