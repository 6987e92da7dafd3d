#pragma once
// Families of the user base: named groupings of users and of user groups, their sub-families,
// and the relations that put one element into a family and one of its sub-families; with the
// display queries that name them in the lists.
#include "core/EnumSet.h"
#include "core/Guid.h"
#include "database/Xi.h"
#include "database/base/BaseXi.h"
#include <QString>
#include <QStringList>
#include <vector>

VW_ENUM(TypeGenreFamilleBU, uint8_t, GFBU_Utilisateur, GFBU_GroupeUtilisateurs);
using TypeGenresFamillesBU = EnumSet<TypeGenreFamilleBU>;
static_assert(sizeof(TypeGenresFamillesBU) == 1);

// "Utilisateurs", "Profils d'utilisation"; empty for any other value.
QString TexteGenreFamilleBU(TypeGenreFamilleBU AGenre);
// The texts of the members, sorted, joined by ", ".
QString TexteGenresFamillesBU(TypeGenresFamillesBU AGenres);

struct TypeFamilleBU
{
    uint32_t Ident = 0;
    TGUID GUID;
    QString Nom;
    TypeGenresFamillesBU GenresFamilles;
};
VW_RECORD(TypeFamilleBU, Ident, GUID, Nom, GenresFamilles)

struct TypeSousFamilleBU
{
    uint32_t Ident = 0;
    TGUID GUID;
    QString Nom;
    uint32_t NumeroFamille = 0;
};
VW_RECORD(TypeSousFamilleBU, Ident, GUID, Nom, NumeroFamille)

struct TypeRelationFamilleBU
{
    uint32_t Ident = 0;
    TypeGenreFamilleBU GenreElement = TypeGenreFamilleBU::GFBU_Utilisateur;
    uint32_t NumeroElement = 0;
    uint32_t NumeroFamille = 0;
    uint32_t NumeroSousFamille = 0;
};
VW_RECORD(TypeRelationFamilleBU, Ident, GenreElement, NumeroElement, NumeroFamille, NumeroSousFamille)

class TXiFamilleBU_Base : public TXiClientServeur<TypeFamilleBU>
{
    VW_CLASS(TXiFamilleBU_Base, TXiClientServeur_)
public:
    TXiFamilleBU_Base();

protected:
    TIndexComparaison<TypeFamilleBU>* FIndexGUID;
    TIndexComparaison<TypeFamilleBU>* FIndexNom;
};

class TXiFamilleBU : public TXiFamilleBU_Base
{
    VW_CLASS(TXiFamilleBU, TXiFamilleBU_Base)
public:
    // In the order of the names; empty for a kind that no set can hold.
    std::vector<uint32_t> GetFamillesDuGenre(TypeGenreFamilleBU AGenre);
    TIndexComparaison<TypeFamilleBU>* IndexNom() const { return FIndexNom; }
};

class TXiSousFamilleBU_Base : public TXiClientServeur<TypeSousFamilleBU>
{
    VW_CLASS(TXiSousFamilleBU_Base, TXiClientServeur_)
public:
    explicit TXiSousFamilleBU_Base(TXiFamilleBU* AFamilles);
    void DeclarerReferences() override;

protected:
    TXiFamilleBU* FFamilles;
    TIndexComparaison<TypeSousFamilleBU>* FIndexFamilleNom;
    TIndexComparaison<TypeSousFamilleBU>* FIndexGUID;
};

class TXiSousFamilleBU : public TXiSousFamilleBU_Base
{
    VW_CLASS(TXiSousFamilleBU, TXiSousFamilleBU_Base)
public:
    using TXiSousFamilleBU_Base::TXiSousFamilleBU_Base;
    // By name.
    std::vector<uint32_t> GetSousFamillesDeFamille(uint32_t ANumeroFamille);
    TIndexComparaison<TypeSousFamilleBU>* IndexFamilleNom() const { return FIndexFamilleNom; }
};

class TXiRelationFamilleBU_Base : public TXiClientServeur<TypeRelationFamilleBU>
{
    VW_CLASS(TXiRelationFamilleBU_Base, TXiClientServeur_)
public:
    // The element's tables are reached by kind through the base's associations.
    TXiRelationFamilleBU_Base(TXiFamilleBU* AFamilles, TXiClientServeur_* AGroupesUtilisateurs, TXiSousFamilleBU* ASousFamilles,
                              TXiClientServeur_* AUtilisateurs);
    void DeclarerReferences() override;

protected:
    TXiFamilleBU* FFamilles;
    TXiClientServeur_* FGroupesUtilisateurs;
    TXiSousFamilleBU* FSousFamilles;
    TXiClientServeur_* FUtilisateurs;
    TIndexComparaison<TypeRelationFamilleBU>* FIndexPrincipal;
    TIndexComparaison<TypeRelationFamilleBU>* FIndexFamilleGenre;
    TIndexComparaison<TypeRelationFamilleBU>* FIndexSousFamille;
};

class TXiRelationFamilleBU : public TXiRelationFamilleBU_Base
{
    VW_CLASS(TXiRelationFamilleBU, TXiRelationFamilleBU_Base)
public:
    using TXiRelationFamilleBU_Base::TXiRelationFamilleBU_Base;

    // 0 when none.
    uint32_t ChercherRelation(TypeGenreFamilleBU AGenre, uint32_t ANumeroElement, uint32_t ANumeroFamille,
                              uint32_t ANumeroSousFamille);
    std::vector<uint32_t> GetRelationsDeFamille(uint32_t ANumeroFamille);
    std::vector<uint32_t> GetRelationsDeSousFamille(uint32_t ANumeroSousFamille);
    std::vector<uint32_t> GetRelationsDeLElementDansFamille(uint32_t ANumeroFamille, uint32_t ANumeroElement,
                                                            TypeGenreFamilleBU AGenre);
    // Every family's, in the order of the families' numbers then the sub-families'.
    std::vector<uint32_t> GetRelationsDeLElement(uint32_t ANumeroElement, TypeGenreFamilleBU AGenre);
    // Each sub-family once, ascending.
    std::vector<uint32_t> GetSousFamillesDeLElement(uint32_t ANumeroFamille, uint32_t ANumeroElement,
                                                    TypeGenreFamilleBU AGenre);
};

class TRequetesVisuFamilleBU : public TRequetesXi
{
    VW_CLASS(TRequetesVisuFamilleBU, TRequetesXi)
public:
    TRequetesVisuFamilleBU(TXiFamilleBU* AFamilles, TXiSousFamilleBU* ASousFamilles, TXiRelationFamilleBU* ARelations)
        : FFamilles(AFamilles), FSousFamilles(ASousFamilles), FRelations(ARelations)
    {
    }

    // Empty when there is no such article.
    QString NomFamille(uint32_t ANumero) const;
    QString NomSousFamille(uint32_t ANumero) const;
    // In the order of the sub-families' (family, name) index, duplicates kept, joined by ", ".
    QString NomsSousFamilles(const std::vector<uint32_t>& ANumeros) const;

    TXiFamilleBU* FFamilles;
    TXiSousFamilleBU* FSousFamilles;
    TXiRelationFamilleBU* FRelations;
};
