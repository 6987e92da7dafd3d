#pragma once
// A security descriptor read from its text form (SDDL), held as what the system here has: an
// owner, a group and permission bits, for the socket files of the pipe end points and the check
// of their peers.
#include "core/ObjetInterfacable.h"
#include <QString>
#include <cstdint>

// The descriptor. The group stands for the product's users; others get nothing, whatever the
// text grants "everyone": local objects serve the product's own processes only.
struct TypeDescripteurSecurite
{
    uint32_t Proprietaire = 0;         // user id
    uint32_t Groupe = 0;               // group id
    uint32_t Mode = 0;                 // permission bits of the owner and the group (0660...)
    bool SansControleAcces = false;    // "D:NO_ACCESS_CONTROL": no access list at all
};

struct TypeAttributsSecurite
{
    uint32_t Longueur = sizeof(TypeAttributsSecurite);
    TypeDescripteurSecurite* Descripteur = nullptr;
    bool HeritageHandle = false;
};

struct IDroitsWindows : virtual IInterface
{
    VW_INTERFACE(IDroitsWindows, "{1E3B6F7A-52C4-4E0B-9C8D-7A2F41D6B935}")
    virtual TypeAttributsSecurite* GetAttributsSecurite() = 0;
    virtual TypeDescripteurSecurite* GetDescripteur() = 0;
    virtual uint32_t GetTailleDescripteur() = 0;
};

class TDroitsWindows : public TAvecInterfaces<TObjetInterfacable, IDroitsWindows>
{
    VW_CLASS(TDroitsWindows, TObjetInterfacable)
public:
    TDroitsWindows(const TypeDescripteurSecurite& ADescripteur, bool AHeritable);

    TypeAttributsSecurite* GetAttributsSecurite() override { return &FAttributsSecurite; }
    TypeDescripteurSecurite* GetDescripteur() override { return &FDescripteur; }
    uint32_t GetTailleDescripteur() override { return sizeof FDescripteur; }

private:
    TypeAttributsSecurite FAttributsSecurite;
    TypeDescripteurSecurite FDescripteur;
};

// The descriptor of the text, owned by this process's user and group. Raises "Le descripteur de
// sécurité n'a pas pu être créé [0x%0:.8x] : %1:s" for a text it cannot read.
RefPtr<IDroitsWindows> CreerDroitsWindows(const QString& ASddl, bool AHeritable);

// The descriptor the product's local objects get when nobody gives one: read and write for the
// owner and the group.
TypeDescripteurSecurite DescripteurUtilisateursProduit();

// True when a process of that user and group may read and write the object.
bool AccesLectureEcriture(const TypeDescripteurSecurite& ADescripteur, uint32_t AUtilisateur, uint32_t AGroupe);
