#pragma once
// Countries (with their nationality), regions and towns of the user base: three small lists that
// users refer to, looked up by name.
#include "database/Xi.h"
#include <QString>

struct TypePaysBU
{
    uint32_t Ident = 0;
    QString Code;
    QString Nom;
    QString Nationalite;
};
VW_RECORD(TypePaysBU, Ident, Code, Nom, Nationalite)

struct TypeRegionBU
{
    uint32_t Ident = 0;
    QString Nom;
};
VW_RECORD(TypeRegionBU, Ident, Nom)

struct TypeVilleBU
{
    uint32_t Ident = 0;
    QString Nom;
};
VW_RECORD(TypeVilleBU, Ident, Nom)

class TXiPaysBU_Base : public TXiClientServeur<TypePaysBU>
{
    VW_CLASS(TXiPaysBU_Base, TXiClientServeur_)
public:
    TXiPaysBU_Base();

protected:
    TIndexComparaison<TypePaysBU>* FIndexNom;
    TIndexComparaison<TypePaysBU>* FIndexNationalite;
};

class TXiPaysBU : public TXiPaysBU_Base
{
    VW_CLASS(TXiPaysBU, TXiPaysBU_Base)
public:
    // 0 when none.
    uint32_t ChercherPaysParNom(const QString& ANom);
    uint32_t ChercherPaysParNationalite(const QString& ANationalite);
    TIndexComparaison<TypePaysBU>* IndexNom() const { return FIndexNom; }
};

class TXiRegionBU_Base : public TXiClientServeur<TypeRegionBU>
{
    VW_CLASS(TXiRegionBU_Base, TXiClientServeur_)
public:
    TXiRegionBU_Base();

protected:
    TIndexComparaison<TypeRegionBU>* FIndexNom;
};

class TXiRegionBU : public TXiRegionBU_Base
{
    VW_CLASS(TXiRegionBU, TXiRegionBU_Base)
public:
    uint32_t ChercherRegionParNom(const QString& ANom);
    TIndexComparaison<TypeRegionBU>* IndexNom() const { return FIndexNom; }
};

class TXiVilleBU_Base : public TXiClientServeur<TypeVilleBU>
{
    VW_CLASS(TXiVilleBU_Base, TXiClientServeur_)
public:
    TXiVilleBU_Base();

protected:
    TIndexComparaison<TypeVilleBU>* FIndexNom;
};

class TXiVilleBU : public TXiVilleBU_Base
{
    VW_CLASS(TXiVilleBU, TXiVilleBU_Base)
public:
    uint32_t ChercherVilleParNom(const QString& ANom);
    TIndexComparaison<TypeVilleBU>* IndexNom() const { return FIndexNom; }
};
