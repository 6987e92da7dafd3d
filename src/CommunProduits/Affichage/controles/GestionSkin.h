#pragma once
// The skin manager: it owns the skin data of the program (numbers 0 and 1, each made with the
// set "NEUTRE") and gives them to the skinned screens. Registered in the extensions dictionary
// under IGestionSkin by the graphical application object.
#include "CommunProduits/Affichage/controles/Skinnable.h"
#include "core/ObjetInterfacable.h"

#include <array>
#include <memory>

struct IGestionSkin : virtual IInterface
{
    VW_INTERFACE(IGestionSkin, "{5B0C7E1D-3F2A-4C8B-9E61-7A4D2B9C0F35}")
    // Gives the skinnable object the skin data of that number.
    virtual void AppliquerSkin(ISkinnable* ASkinnable, int32_t ANumero) = 0;
    // Nil for a number that the manager does not hold.
    virtual TVWSkinData* GetSkinData(int32_t ANumero) = 0;
    // Stores the set and gives it to the skin data of that number.
    virtual void SetJeuCouleurs(int32_t ANumero, const TJeuxCouleurs& AJeuCouleurs) = 0;
};

class TGestionSkin : public TAvecInterfaces<TObjetInterfacable, IGestionSkin>
{
    VW_CLASS(TGestionSkin, TObjetInterfacable)
public:
    static constexpr int32_t NombreSkinData = 2;

    TGestionSkin();

    void AppliquerSkin(ISkinnable* ASkinnable, int32_t ANumero) override;
    TVWSkinData* GetSkinData(int32_t ANumero) override;
    void SetJeuCouleurs(int32_t ANumero, const TJeuxCouleurs& AJeuCouleurs) override;

private:
    std::array<std::unique_ptr<TVWSkinData>, NombreSkinData> FSkinData;
};
