#include "baseutilisateurs/PaysBU.h"

TXiPaysBU_Base::TXiPaysBU_Base()
{
    FIndexNom = CreerIndex(true, {QStringLiteral("Nom")});
    FIndexNationalite = CreerIndex(true, {QStringLiteral("Nationalite")});
}

uint32_t TXiPaysBU::ChercherPaysParNom(const QString& ANom)
{
    TypePaysBU cle{};
    cle.Nom = ANom;
    return FIndexNom->Chercher(cle, 0);
}

uint32_t TXiPaysBU::ChercherPaysParNationalite(const QString& ANationalite)
{
    TypePaysBU cle{};
    cle.Nationalite = ANationalite;
    return FIndexNationalite->Chercher(cle, 0);
}

TXiRegionBU_Base::TXiRegionBU_Base()
{
    FIndexNom = CreerIndex(true, {QStringLiteral("Nom")});
}

uint32_t TXiRegionBU::ChercherRegionParNom(const QString& ANom)
{
    TypeRegionBU cle{};
    cle.Nom = ANom;
    return FIndexNom->Chercher(cle, 0);
}

TXiVilleBU_Base::TXiVilleBU_Base()
{
    FIndexNom = CreerIndex(true, {QStringLiteral("Nom")});
}

uint32_t TXiVilleBU::ChercherVilleParNom(const QString& ANom)
{
    TypeVilleBU cle{};
    cle.Nom = ANom;
    return FIndexNom->Chercher(cle, 0);
}
