#pragma once
// A display adapter over a small row record: a name, a parent, the expansion flags, a visible
// flag and a sort rank; rows sorted by name.
#include "CommunProduits/Affichage/sourceslignes/XiTableAffListe.h"

#include <QStringList>
#include <memory>

namespace EssaiLignes {

struct TypeLigneEssai
{
    QString  Nom;
    uint32_t FNumeroPere = 0;
    bool     FEstDeployable = false;
    bool     FEstDeploye = false;
    bool     FVisible = false;
    uint32_t FChampTri = 0;
    uint32_t FCle = 0;
};

}   // namespace EssaiLignes

VW_RECORD(EssaiLignes::TypeLigneEssai, Nom, FNumeroPere, FEstDeployable, FEstDeploye, FVisible, FChampTri, FCle)

namespace EssaiLignes {

class TTableLignesEssai : public TXiTableAffListe<TypeLigneEssai>
{
public:
    int32_t ComparerPourTri(const TypeLigneEssai& A, const TypeLigneEssai& B) override { return QString::compare(A.Nom, B.Nom); }
    void SurDeploiementArticle(uint32_t ANumero, const TypeLigneEssai&, bool ADeploye) override
    {
        Deploiements.append(QStringLiteral("%1%2").arg(ANumero).arg(ADeploye ? '+' : '-'));
    }
    // A group row for every article that has children.
    bool GetInfosCumul(uint32_t ANumero, TypeInfoCumul& AInfos) override
    {
        TypeLigneEssai l;
        if (!AvecCumuls || !LireArticle(ANumero, l)) return false;
        int32_t niveau = 1;
        for (uint32_t p = l.FNumeroPere; p != 0 && niveau < 10; p = GetNumeroParent(p)) ++niveau;
        AInfos = TypeInfoCumul::CreateLevel(l.FEstDeploye, niveau, 4, TypeDessinCumul::dcLigne);
        AInfos.OptionsCumul.Inclure(TypeOptionCumul::ocDeployable);
        return true;
    }
    void Cles(const QStringList& ANoms) { DefinirCles(ANoms); }

    uint32_t Ajouter(const QString& ANom, uint32_t APere = 0, bool ADeployable = true, bool ADeploye = true,
                     uint32_t ACle = 0)
    {
        TypeLigneEssai l;
        l.Nom = ANom;
        l.FNumeroPere = APere;
        l.FEstDeployable = ADeployable;
        l.FEstDeploye = ADeploye;
        l.FCle = ACle;
        return Creer(l);
    }
    // The names in display order.
    QStringList Affiches()
    {
        QStringList r;
        for (int32_t p = 1; p <= NombreLignes(); ++p) r.append(Valeurs(PositionEnNumero(p)).Nom);
        return r;
    }

    QStringList Deploiements;
    bool AvecCumuls = false;
};

using TTableLignes = std::unique_ptr<TTableLignesEssai, FreeObjectDeleter>;

// A grouped list: parent, deployable, deployed, sort and visible fields bound.
inline TTableLignes TableGroupee()
{
    TTableLignes t(NewObject<TTableLignesEssai>());
    t->DefinirChamps(QStringLiteral("FNumeroPere"), QStringLiteral("FEstDeployable"), QStringLiteral("FEstDeploye"),
                     QStringLiteral("FChampTri"), QStringLiteral("FVisible"));
    return t;
}

// The tree A(B(C), D), E; every node expanded. Numbers 1..5 in that order.
inline void Arbre(TTableLignesEssai& T)
{
    const uint32_t a = T.Ajouter(QStringLiteral("A"));
    const uint32_t b = T.Ajouter(QStringLiteral("B"), a);
    T.Ajouter(QStringLiteral("C"), b);
    T.Ajouter(QStringLiteral("D"), a);
    T.Ajouter(QStringLiteral("E"));
    T.MettreAJourIndex(true);
}

}   // namespace EssaiLignes
