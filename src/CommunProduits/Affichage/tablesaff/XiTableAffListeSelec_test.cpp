/*
 * Exercises the row adapter on its own, without a display table: reading, filtered indexes, number
 * reuse, record copying, hooks and default values. Most tests start from NouveauXi, create
 * articles from a row record and keep the returned numbers to read or change them later. Article
 * numbers are non-zero, since 0 is what a refused creation returns. Index positions start at 1,
 * and 0 there means the article is not in the index.
 */
#include "CommunProduits/Affichage/tablesaff/TablesAffEssai_test.h"

#include <gtest/gtest.h>
#include <cstring>

namespace EssaiTablesAff {

// A record with no string or other managed member, the counterpart of TypeLigneAff in the copy
// test.
struct TypeLignePlate
{
    uint32_t FValeurTri;
    uint8_t  Octet;    // padding follows: a byte copy carries it too
    double   Valeur;
};

}   // namespace EssaiTablesAff

VW_RECORD(EssaiTablesAff::TypeLignePlate, FValeurTri, Octet, Valeur)

namespace EssaiTablesAff {

using TXiEssai = std::unique_ptr<TXiTableAffListeSelec<TypeLigneAff>, FreeObjectDeleter>;

TXiEssai NouveauXi()
{
    TXiEssai xi(NewObject<TXiTableAffListeSelec<TypeLigneAff>>());
    xi->DefinirChamps(QString(), QString(), QString(), QStringLiteral("FValeurTri"), QString());
    return xi;
}

TEST(XiTableAffListeSelec, LectureDUnArticleAbsent)
{
    TXiEssai xi = NouveauXi();
    TypeLigneAff l;
    l.Nom = QStringLiteral("a");
    l.Col1 = 4;
    const uint32_t n = xi->CreerArticle(l);
    TypeLigneAff lu;
    ASSERT_TRUE(xi->LireArticle(n, lu));
    EXPECT_EQ(lu.Nom, QStringLiteral("a"));

    // Puts stale values in lu first, so the test can tell a failed read that resets the record
    // from one that leaves it alone.
    lu.Nom = QStringLiteral("reste");
    lu.Col2 = 9;
    EXPECT_FALSE(xi->LireArticle(n + 1, lu));
    EXPECT_TRUE(lu.Nom.isEmpty()) << "the empty template's values";
    EXPECT_EQ(lu.Col2, 0);
    EXPECT_FALSE(xi->LireArticle(0, lu));

    try {
        xi->GetContenu(n + 1);
        FAIL() << "no exception";
    } catch (const EExceptionArticleInexistant& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Article inexistant"));
        EXPECT_EQ(e.Numero(), n + 1);
        EXPECT_EQ(e.Table(), xi.get());
    }
    TArticle<TypeLigneAff>* a = nullptr;
    EXPECT_FALSE(xi->TryGetArticleXi(n + 1, a));
    EXPECT_EQ(a, nullptr);
    ASSERT_TRUE(xi->TryGetArticleXi(n, a));
    EXPECT_EQ(a->Valeurs().Col1, 4);
}

TEST(XiTableAffListeSelec, IndexFiltreParUnBooleenInverse)
{
    TXiEssai xi = NouveauXi();
    // The leading "!" inverts the filter, so the index holds the rows whose Masque is false,
    // sorted by Col1. It starts as c (2), a (3); unmasking b (1) gives b, c, a; masking a leaves
    // b, c.
    TIndexComparaison<TypeLigneAff>* index = xi->CreerIndex(false, {QStringLiteral("Col1")}, QStringLiteral("!Masque"));
    TypeLigneAff l;
    l.Col1 = 3;
    const uint32_t a = xi->CreerArticle(l);
    l.Col1 = 1;
    l.Masque = true;
    const uint32_t b = xi->CreerArticle(l);
    l.Col1 = 2;
    l.Masque = false;
    const uint32_t c = xi->CreerArticle(l);
    EXPECT_EQ(index->TousLesNumeros().Vue().size(), 2u);
    EXPECT_EQ(index->NumeroAPosition(1), c);
    EXPECT_EQ(index->NumeroAPosition(2), a);

    l = xi->GetContenu(b);
    l.Masque = false;
    ASSERT_TRUE(xi->ModifierArticle(b, l));
    EXPECT_EQ(index->NumeroAPosition(1), b) << "enters when its field becomes False";
    l = xi->GetContenu(a);
    l.Masque = true;
    ASSERT_TRUE(xi->ModifierArticle(a, l));
    EXPECT_EQ(index->Nombre(), 2);
    EXPECT_EQ(index->PositionDeNumero(a), 0) << "leaves when it becomes True";
}

TEST(XiTableAffListeSelec, NumerosLibresReprisEnPremier)
{
    TXiEssai xi = NouveauXi();
    const uint32_t a = xi->CreerArticle({});
    const uint32_t b = xi->CreerArticle({});
    const uint32_t c = xi->CreerArticle({});
    EXPECT_EQ(b, a + 1);
    EXPECT_EQ(c, a + 2);
    // Leaves a hole between a and c. The next creation fills it, and only the one after that goes
    // past c.
    xi->SupprimerArticle(b);
    EXPECT_EQ(xi->CreerArticle({}), b);
    EXPECT_EQ(xi->CreerArticle({}), c + 1);
}

TEST(XiTableAffListeSelec, CopieParOctetsOuPartageDesChaines)
{
    const TDescriptionArticleXi& plate = TArticle<TypeLignePlate>::Description();
    EXPECT_FALSE(plate.AvecPartiesGerees);
    TypeLignePlate source;
    // Gives the padding bytes a known non-zero value. The destination starts at zero, so a copy
    // made member by member could leave its padding different and fail the comparison.
    std::memset(&source, 0xA5, sizeof source);
    source.FValeurTri = 7;
    source.Octet = 1;
    source.Valeur = 2.5;
    TypeLignePlate copie;
    std::memset(&copie, 0, sizeof copie);
    plate.Copier(&source, &copie);
    EXPECT_EQ(std::memcmp(&source, &copie, sizeof source), 0) << "padding included: a byte copy";
    plate.Finaliser(&copie);
    const TypeLignePlate zero{};
    EXPECT_EQ(std::memcmp(&copie, &zero, sizeof zero), 0);

    EXPECT_TRUE(TArticle<TypeLigneAff>::Description().AvecPartiesGerees);
    TXiEssai xi = NouveauXi();
    TypeLigneAff l;
    // repeated builds the string at run time, so sharing is checked on an allocated buffer and not
    // on literal data.
    l.Nom = QString(QStringLiteral("partagée")).repeated(3);
    const uint32_t n = xi->CreerArticle(l);
    TypeLigneAff lu;
    ASSERT_TRUE(xi->LireArticle(n, lu));
    EXPECT_TRUE(lu.Nom.isSharedWith(l.Nom)) << "strings are shared, not copied";
    EXPECT_TRUE(xi->Valeurs(n).Nom.isSharedWith(l.Nom));
    // Clearing one holder of a shared string must detach only that one; l keeps its text.
    xi->ViderValeurs(lu);
    EXPECT_TRUE(lu.Nom.isEmpty());
    EXPECT_FALSE(l.Nom.isEmpty());
}

// Refuses every creation and every change.
class THookRefus : public THookXi
{
    VW_CLASS(THookRefus, THookXi)
public:
    using inherited::inherited;
    // Returning false is what vetoes the operation; the adapter then reports 0 for a creation and
    // false for a change.
    bool AvantCreation(uint32_t, const void*) override { return false; }
    bool AvantModification(uint32_t, const void*, const void*) override { return false; }
    TObject* Cloner() override { return nullptr; }
    void Rollback(TObject*) override {}
    void Commit(TObject*) override {}
};

TEST(XiTableAffListeSelec, CreationEtModificationRefuseesParUnCrochet)
{
    TXiEssai xi = NouveauXi();
    TypeLigneAff l;
    l.Col1 = 1;
    const uint32_t n = xi->CreerArticle(l);
    // Added after the first creation, so that article n exists and a refused change can be checked
    // against its old value.
    xi->AjouterHook(NewObject<THookRefus>(xi.get()));
    l.Col1 = 2;
    EXPECT_EQ(xi->CreerArticle(l), 0u);
    EXPECT_EQ(xi->NbArticles(), 1);
    EXPECT_FALSE(xi->ModifierArticle(n, l));
    EXPECT_EQ(xi->GetContenu(n).Col1, 1);
    EXPECT_FALSE(xi->ModifierArticle(n + 5, l)) << "no such article";
}

// New articles take the adapter's default values.
class TXiAvecDefauts : public TXiTableAffListeSelec<TypeLigneAff>
{
    VW_CLASS(TXiAvecDefauts, TXiTableAffListeSelec_)
public:
    TypeLigneAff GetValeursParDefaut() override
    {
        TypeLigneAff v;
        v.Nom = QStringLiteral("nouveau");
        v.Col2 = 5;
        return v;
    }
};

TEST(XiTableAffListeSelec, ValeursParDefaut)
{
    std::unique_ptr<TXiAvecDefauts, FreeObjectDeleter> xi(NewObject<TXiAvecDefauts>());
    TypeLigneAff v;
    v.Col1 = 8;
    // Called through the base type, it still reaches the override above. The whole record is
    // replaced, not merged: Col1 goes from 8 back to 0.
    static_cast<TCustomXi*>(xi.get())->ValeursParDefaut(&v);
    EXPECT_EQ(v.Nom, QStringLiteral("nouveau"));
    EXPECT_EQ(v.Col2, 5);
    EXPECT_EQ(v.Col1, 0);
}

}   // namespace EssaiTablesAff
