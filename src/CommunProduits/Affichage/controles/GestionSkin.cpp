#include "CommunProduits/Affichage/controles/GestionSkin.h"

TGestionSkin::TGestionSkin() : inherited(true)
{
    for (auto& s : FSkinData)
        s = std::make_unique<TVWSkinData>();
}

void TGestionSkin::AppliquerSkin(ISkinnable* ASkinnable, int32_t ANumero)
{
    if (ASkinnable) ASkinnable->SetVWSkinData(GetSkinData(ANumero));
}

TVWSkinData* TGestionSkin::GetSkinData(int32_t ANumero)
{
    return ANumero >= 0 && ANumero < NombreSkinData ? FSkinData[size_t(ANumero)].get() : nullptr;
}

void TGestionSkin::SetJeuCouleurs(int32_t ANumero, const TJeuxCouleurs& AJeuCouleurs)
{
    if (TVWSkinData* s = GetSkinData(ANumero)) s->AffecterJeuCouleurs(AJeuCouleurs);
}
