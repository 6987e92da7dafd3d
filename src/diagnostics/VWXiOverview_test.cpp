// The record-table overview over a small display table of three articles.
#include "diagnostics/VWXiOverview.h"

#include "CommunProduits/Affichage/listsupport/GrilleColonnesEssai_test.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"
#include "core/DictionnaireExtensions.h"
#include "testing/BoitesRelevees.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace EssaiOverview {

struct TypeArticle
{
    uint32_t FValeurTri = 0;
    int32_t Valeur = 0;
    QString Nom;
};

} // namespace EssaiOverview

VW_RECORD(EssaiOverview::TypeArticle, FValeurTri, Valeur, Nom)

namespace {

using EssaiOverview::TypeArticle;

class TTableArticles : public TTableAff<TypeArticle>
{
    VW_CLASS(TTableArticles, TTableAff_)
public:
    TTableArticles() : TTableAff<TypeArticle>("FValeurTri", {}, {}, {}, {}, {"Valeur"}) {}
    uint32_t Ajouter(int32_t AValeur, const QString& ANom)
    {
        TypeArticle a;
        a.Valeur = AValeur;
        a.Nom = ANom;
        return Xi()->CreerArticle(a);
    }
};

// Message boxes read by the test, not shown.
struct TBoites
{
    TBoites() : Boites(NewObject<TBoitesRelevees>()), Pile(NewObject<TPileGestionMessageSimple>(Boites.Get()))
    {
        TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Ajouter<IPileGestionMessageSimple>(Pile.Get());
    }
    ~TBoites() { TSingletonDictionnaireExtensions::SupprimerExtension(IPileGestionMessageSimple::IID); }
    RefPtr<TBoitesRelevees> Boites;
    RefPtr<TPileGestionMessageSimple> Pile;
};

class THandlerEssai : public TAvecInterfaces<TObjetInterfacable, IHandlerEventFicheVisuTableAff>
{
    VW_CLASS(THandlerEssai, TObjetInterfacable)
public:
    THandlerEssai() : inherited(true) {}
    bool ArticleChoisi(uint32_t ANumero) override
    {
        Choisis.append(ANumero);
        return Trouve;
    }
    QList<uint32_t> Choisis;
    bool Trouve = true;
};

struct TOverviewEssai
{
    TOverviewEssai()
    {
        Hote.setGeometry(0, 0, 300, 200);
        Hote.show();
        Table.reset(NewObject<TTableArticles>());
        Articles = {Table->Ajouter(10, "b"), Table->Ajouter(9, "A"), Table->Ajouter(9, "c")};
        Table->MajVisibilitesEtTri();
    }
    std::unique_ptr<TXiOverview> Ouvrir(QPoint APosition = {40, 40})
    {
        // owned by the list's window, as the factory does
        std::unique_ptr<TXiOverview> o(CreerFiche<TXiOverview>(&Hote, APosition, Table->Xi(), Table->GetInterfaceurListe(),
                                                                 Handler.Get(), nullptr, true));
        return o;
    }
    // The texts of one column in the overview's order.
    static QStringList Colonne(TXiOverview* AOverview, int32_t ACol)
    {
        QStringList r;
        uint32_t n = 0;
        for (int32_t l = 0; l < AOverview->TableAff()->IndexTri()->Nombre(); ++l)
            r.append(AOverview->TableAff()->GetTexteCellule(ACol, l, n));
        return r;
    }
    static void Trier(TXiOverview* AOverview, int32_t ACol, int8_t ASens)
    {
        AOverview->TableAff()->GetInterfaceurListe()->SetSensTri({ASens, 0});
        AOverview->TableAff()->SetColonneTri(ACol);
    }
    QWidget Hote;
    std::unique_ptr<TTableArticles, FreeObjectDeleter> Table;
    QList<uint32_t> Articles;
    RefPtr<THandlerEssai> Handler{NewObject<THandlerEssai>()};
};

} // namespace

TEST(VWXiOverview, LignesColonnesEtTri)
{
    TOverviewEssai e;
    auto o = e.Ouvrir();
    TTableAffDebug* t = o->TableAff();
    EXPECT_EQ(o->windowTitle(), "Contenu de la table xi");
    EXPECT_EQ(t->NomsColonnes(), (QStringList{"_Numero", "FValeurTri", "Valeur", "Nom"}));
    EXPECT_EQ(t->HintsColonnes()[2], "Valeur est de type tkInteger");
    EXPECT_EQ(t->HintsColonnes()[3], "Nom est de type tkUString");
    EXPECT_EQ(t->IndexTri()->Nombre(), 3);
    const QStringList numeros{QString::number(e.Articles[0]), QString::number(e.Articles[1]), QString::number(e.Articles[2])};
    EXPECT_EQ(TOverviewEssai::Colonne(o.get(), 0), numeros) << "article order before any sort";

    // numbers as numbers, equal values in article order both ways
    TOverviewEssai::Trier(o.get(), 2, 1);
    EXPECT_EQ(TOverviewEssai::Colonne(o.get(), 0), (QStringList{numeros[1], numeros[2], numeros[0]}));
    TOverviewEssai::Trier(o.get(), 2, -1);
    EXPECT_EQ(TOverviewEssai::Colonne(o.get(), 0), (QStringList{numeros[0], numeros[1], numeros[2]}));
    // texts without case
    TOverviewEssai::Trier(o.get(), 3, 1);
    EXPECT_EQ(TOverviewEssai::Colonne(o.get(), 3), (QStringList{"A", "b", "c"}));
    // the quick search lands on the first row not before the text
    EXPECT_EQ(t->Rechercher("B"), 1);
    EXPECT_EQ(t->Rechercher("zz"), 2);
}

TEST(VWXiOverview, PlaceTailleEtListeAppelante)
{
    TBoites boites;
    TXiOverview::PositionMemorisee() = {-65535, -65535};
    TOverviewEssai e;
    {
        auto o = e.Ouvrir({50, 60});
        o->show();
        QApplication::processEvents();
        EXPECT_EQ(TXiOverview::PositionMemorisee(), QPoint(50, 60)) << "the first opens at the list's point";
        EXPECT_LE(o->ClientHeight(), 700);
        EXPECT_LE(o->ClientWidth(), 900);
        // the list has a display index: no explanation; a row selected in the list selects its article
        EXPECT_TRUE(o->LBlPasDIndex()->isHidden());
        o->SelectionCourante(e.Articles[1]);
        ASSERT_EQ(o->ListeValeurs()->GetNombreLignesSelectionnees(), 1);
        o->PreparerMenu();
        EXPECT_EQ(o->NumeroPopup(), e.Articles[1]);
        EXPECT_TRUE(o->MenuListeOrigine()->isVisible());
        o->TrouverDansListe();
        EXPECT_EQ(e.Handler->Choisis, QList<uint32_t>{e.Articles[1]});
        e.Handler->Trouve = false;
        o->TrouverDansListe();
        EXPECT_EQ(boites.Boites->Boites, QStringList{"L'article n'est pas visible dans la liste"});
        // an article the overview does not hold changes nothing
        o->SelectionCourante(999);
        EXPECT_EQ(o->ListeValeurs()->GetNombreLignesSelectionnees(), 1);
        o->move(300, 200);
        QApplication::processEvents();
    }
    const QPoint laissee = TXiOverview::PositionMemorisee();
    EXPECT_NE(laissee, QPoint(50, 60));
    auto suivante = e.Ouvrir({50, 60});
    suivante->show();
    QApplication::processEvents();
    EXPECT_EQ(TXiOverview::PositionMemorisee(), laissee) << "the next opens where the last was, not at the list's point";
}

TEST(VWXiOverview, RefusDeLaFabrique)
{
    TBoites boites;
    const RefPtr<IInstanciateurVisuTableAff> fabrique(NewObject<TInstanciateurVisualisateurTableAffXi>());
    EXPECT_FALSE(fabrique->CreerFicheVisuTableAff(nullptr, {}, nullptr, nullptr, nullptr, true));
    const RefPtr<EssaiColonnes::TInterfaceurEssai> sansTable(NewObject<EssaiColonnes::TInterfaceurEssai>(3));
    EXPECT_FALSE(fabrique->CreerFicheVisuTableAff(nullptr, {}, sansTable.Get(), nullptr, nullptr, true));
    const RefPtr<TInterfaceurListe> sansXi(NewObject<TInterfaceurListe>(nullptr));
    EXPECT_FALSE(fabrique->CreerFicheVisuTableAff(nullptr, {}, sansXi.Get(), nullptr, nullptr, true));
    EXPECT_EQ(boites.Boites->Boites, (QStringList{"La table d'affichage de cette liste n'implémente pas IInterfaceurListe",
                                                  "La table d'affichage de cette liste n'implemente pas IGetCustomXi",
                                                  "Attention ! FXi de l'interfaceur n'est pas assigné !"}));
    for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_EQ(dynamic_cast<TXiOverview*>(w), nullptr);
}
