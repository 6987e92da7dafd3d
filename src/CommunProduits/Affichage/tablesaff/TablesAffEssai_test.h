/*
 * Gives the table tests a row type and a concrete table that records what the base class asks of
 * it. Comparisons and completions are counted and each expansion is logged, so a test can check
 * how much work a refresh took as well as the order shown. Rows are created and changed through
 * the adapter returned by Xi(), then read back through the sort index. Two factories build the
 * table, and differ in which row fields they bind to the display roles.
 */
#pragma once
// A display table over a small row record: three integer columns (column 3 filled only by
// completion), a name as the final tie-break when asked, every display role bound.
#include "CommunProduits/Affichage/tablesaff/TableAff.h"

#include <QStringList>
#include <memory>
#include <optional>

namespace EssaiTablesAff {

// The fields bound by TableArbre and TablePlate are named there as strings, so renaming one means
// changing those strings and the VW_RECORD list too.
struct TypeLigneAff
{
    uint32_t FValeurTri = 0;
    bool     FVisible = false;
    uint32_t FParente = 0;
    bool     FDeployable = false;
    bool     FDeploye = false;
    uint32_t NumeroRef = 0;
    int32_t  Genre = 0;
    int32_t  Col1 = 0;
    int32_t  Col2 = 0;
    int32_t  Col3 = 0;
    bool     Complete3 = false;
    bool     Masque = false;
    QString  Nom;
};

}   // namespace EssaiTablesAff

VW_RECORD(EssaiTablesAff::TypeLigneAff, FValeurTri, FVisible, FParente, FDeployable, FDeploye, NumeroRef, Genre, Col1,
          Col2, Col3, Complete3, Masque, Nom)

namespace EssaiTablesAff {

// Compares instead of subtracting, so values far apart can't overflow: Signe(2, 5) is 0 - 1 = -1.
inline int32_t Signe(int32_t A, int32_t B) { return (A > B) - (A < B); }

class TTableAffEssai : public TTableAff<TypeLigneAff>
{
    VW_CLASS(TTableAffEssai, TTableAff_)
public:
    using inherited::inherited;

    // Column -1 is the last tie-break; rows it leaves at 0 count as equal. Calls for unknown
    // columns are counted too.
    int32_t ComparerArticles(const TypeLigneAff& A, const TypeLigneAff& B, int32_t ACol) override
    {
        ++NbComparaisons;
        switch (ACol) {
        case 1: return Signe(A.Col1, B.Col1);
        case 2: return Signe(A.Col2, B.Col2);
        case 3: return Signe(A.Col3, B.Col3);
        case -1: return DepartageParNom ? QString::compare(A.Nom, B.Nom) : 0;
        default: return 0;
        }
    }
    // Column 3 is ten times column 1, computed once.
    bool Completer(TypeLigneAff& AContenu, int32_t ACol) override
    {
        ++NbCompletions;
        // Complete3 marks the work as done: Col1 = 4 gives Col3 = 40, and later calls return false
        // even if Col1 has changed. Refused calls have already been counted.
        if (ACol != 3 || AContenu.Complete3) return false;
        AContenu.Col3 = AContenu.Col1 * 10;
        AContenu.Complete3 = true;
        return true;
    }
    bool CalculerVisibiliteArticle(const TypeLigneAff& AContenu) override { return !AContenu.Masque; }
    bool SignatureTri(uint64_t& ASignature) override
    {
        // Without a signature ASignature is left untouched.
        if (!Signature) return false;
        ASignature = *Signature;
        return true;
    }
    void SurDeploiementArticle(uint32_t ANumero, const TypeLigneAff&, bool ADeployer) override
    {
        // Expanding row 12 logs "12+", collapsing it "12-".
        Deploiements.append(QStringLiteral("%1%2").arg(ANumero).arg(ADeployer ? '+' : '-'));
    }

    uint32_t Ajouter(const QString& ANom, int32_t ACol1 = 0, int32_t ACol2 = 0, uint32_t APere = 0,
                     bool ADeployable = false, bool ADeploye = false)
    {
        TypeLigneAff l;
        l.Nom = ANom;
        l.Col1 = ACol1;
        l.Col2 = ACol2;
        l.FParente = APere;
        l.FDeployable = ADeployable;
        l.FDeploye = ADeploye;
        return Xi()->CreerArticle(l);
    }
    // Edits a copy and hands it back through ModifierArticle, so the change takes the adapter's
    // normal path instead of altering the stored row directly.
    void Changer(uint32_t ANumero, const std::function<void(TypeLigneAff&)>& AChangement)
    {
        TypeLigneAff l = Xi()->GetContenu(ANumero);
        AChangement(l);
        Xi()->ModifierArticle(ANumero, l);
    }
    // The names of the rows shown, in order.
    QStringList Lignes() const
    {
        QStringList r;
        for (int32_t i = 0; i < IndexTri()->Nombre(); ++i) r.append(Xi()->GetContenu(LigneEnNumero(i)).Nom);
        return r;
    }
    void Sens(int8_t A, int8_t B) { GetInterfaceurListe()->SetSensTri({A, B}); }

    bool DepartageParNom = false;
    std::optional<uint64_t> Signature;   // none: every MajTri checks the order
    int32_t NbCompletions = 0;
    int32_t NbComparaisons = 0;
    QStringList Deploiements;
};

using TTableEssai = std::unique_ptr<TTableAffEssai, FreeObjectDeleter>;

// Every role bound, shown as a tree.
inline TTableEssai TableArbre()
{
    return TTableEssai(NewObject<TTableAffEssai>(QStringLiteral("FValeurTri"), QStringLiteral("FVisible"),
                                                 QStringLiteral("FParente"), QStringLiteral("FDeployable"),
                                                 QStringLiteral("FDeploye"), QStringList{QStringLiteral("NumeroRef")}));
}

// Only the sort value and one reference.
inline TTableEssai TablePlate()
{
    // The names are positional, in the same order as in TableArbre; an empty one leaves its role
    // unbound.
    return TTableEssai(NewObject<TTableAffEssai>(QStringLiteral("FValeurTri"), QString(), QString(), QString(), QString(),
                                                 QStringList{QStringLiteral("NumeroRef")}));
}

}   // namespace EssaiTablesAff
