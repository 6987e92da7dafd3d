// The console's column descriptor base: its ways of being made, what each leaves in the grid's
// tables, and the shared objects and interfaces it reads.
#include "CommunProduits/Affichage/skinliste/VWInfoColonneClientGraphique.h"

#include "CommunProduits/Affichage/skinliste/SkinListe.h"
#include "core/ObjetInterfacable.h"

#include <gtest/gtest.h>

namespace {

// A utility with fixed answers that can be recognised in the column: width 57, initial width text
// XXXX, and an empty short title that brings out the fallback on the long one. It answers true for
// always visible and false for editable, so the two cannot be mistaken for each other.
class TUtilitaireColonneClient : public TAvecInterfaces<TObjetInterfacable, IUtilitaireAffichageColonneStr>
{
    VW_CLASS(TUtilitaireColonneClient, TObjetInterfacable)
public:
    TUtilitaireColonneClient() : inherited(true) {}
    QString GetLibelleLong(const QString& ANom) override { return QStringLiteral("Long ") + ANom; }
    QString GetLibelleCourt(const QString&) override { return {}; }
    TGraphic* GetImage(const QString&) override { return nullptr; }
    int32_t GetLargeur(const QString&) override { return 57; }
    QString GetChaineLargeurInitiale(const QString&) override { return QStringLiteral("XXXX"); }
    QString GetHint(const QString&) override { return QStringLiteral("Aide"); }
    bool EstToujoursVisible(const QString&) override { return true; }
    bool EstEditable(const QString&) override { return false; }
};

bool ColonneDansLesTables(TVelloriaListe* G, TAbstractInfoColonne* C)
{
    // One of the three tables is enough for the column to count as present, so a false result
    // means that it is in none of them.
    return G->Colonnes().IndexOf(C) >= 0 || G->ToutesColonnes().IndexOf(C) >= 0
        || G->ColonnesAffichees().IndexOf(C) >= 0;
}

} // namespace

TEST(InfoColonneClientGraphique, CreateIOSansOuAvecUtilitaire)
{
    const TObjetsColonne objets;
    TInterfacesColonne interfaces;
    // The empty map drives the name-only branch. No grid takes this column, so the unique_ptr is
    // its owner.
    std::unique_ptr<TVWInfoColonneClientGraphique> nu(
        TVWInfoColonneClientGraphique::CreateIO(QStringLiteral("Salle"), objets, interfaces));
    EXPECT_EQ(nu->Nom, QStringLiteral("Salle"));
    EXPECT_TRUE(nu->TitreCourt.isEmpty());
    EXPECT_TRUE(nu->TitreLong.isEmpty());
    EXPECT_EQ(nu->Largeur, 0);
    EXPECT_EQ(nu->LargeurDefautDPI96(), 0);
    EXPECT_FALSE(nu->Autorisee);
    EXPECT_EQ(nu->UtilColStr(), nullptr);
    EXPECT_EQ(nu->Liste(), nullptr);

    // Under the utility's identifier: the empty short title takes the long one's text.
    RefPtr<IUtilitaireAffichageColonneStr> u(NewObject<TUtilitaireColonneClient>());
    // The map holds the same object as u, seen as an IInterface, which is why UtilColStr() can be
    // compared with u.Get() below.
    interfaces.AddOrSetValue(GuidDInterface<IUtilitaireAffichageColonneStr>(), RefPtr<IInterface>(u.Get()));
    std::unique_ptr<TVWInfoColonneClientGraphique> decrit(
        TVWInfoColonneClientGraphique::CreateIO(QStringLiteral("Salle"), objets, interfaces));
    EXPECT_EQ(decrit->UtilColStr(), u.Get());
    EXPECT_EQ(decrit->TitreLong, QStringLiteral("Long Salle"));
    EXPECT_EQ(decrit->TitreCourt, QStringLiteral("Long Salle"));
    EXPECT_EQ(decrit->Largeur, 57);
    EXPECT_EQ(decrit->LargeurDefautDPI96(), 57);
    EXPECT_EQ(decrit->HintCelluleTitre(), QStringLiteral("Aide"));
    EXPECT_EQ(decrit->ChaineLargeurInitialeUC, QStringLiteral("XXXX"));
    // Autorisee comes from the mere presence of the utility, Editable from its answer, which is
    // false here.
    EXPECT_TRUE(decrit->Autorisee);
    EXPECT_TRUE(decrit->ToujoursVisible);
    EXPECT_FALSE(decrit->Editable());
}

TEST(InfoColonneClientGraphique, CreateNomAjouteCreateUtilNon)
{
    TVWSkinListe liste;
    TVelloriaListe* grille = liste.Liste();
    const TObjetsColonne objets;
    // A raw pointer on purpose of ownership: CreateNom has already added the column to the grid,
    // which owns it, and a unique_ptr here would delete it a second time.
    auto* c = TVWInfoColonneClientGraphique::CreateNom(&liste, objets, QStringLiteral("Nom"), 80, QString());
    EXPECT_EQ(c->Liste(), grille);
    EXPECT_TRUE(ColonneDansLesTables(grille, c));
    EXPECT_EQ(c->Numero, 1);

    RefPtr<IUtilitaireAffichageColonneStr> u(NewObject<TUtilitaireColonneClient>());
    // CreateUtil binds without adding, so the column still belongs to the test until release()
    // below.
    std::unique_ptr<TVWInfoColonneClientGraphique> util(
        TVWInfoColonneClientGraphique::CreateUtil(grille, QStringLiteral("Date"), u.Get(), objets));
    EXPECT_EQ(util->Liste(), grille);
    EXPECT_FALSE(ColonneDansLesTables(grille, util.get()));
    EXPECT_EQ(util->TitreLong, QStringLiteral("Long Date"));
    EXPECT_EQ(util->Largeur, 57);
    EXPECT_EQ(util->ChaineLargeurInitialeUC, QStringLiteral("XXXX"));
    // Its creator adds it: from then the grid owns it.
    grille->AjouterColonne(util.release());
    // The two are the column made by CreateNom and the one just released to the grid.
    EXPECT_EQ(grille->GetNombreColonnes(), 2);
}

TEST(InfoColonneClientGraphique, GrilleDesObjetsPartages)
{
    // Both lists are declared before the columns, so they are destroyed after the unique_ptrs
    // whose columns refer to their grids.
    TVWSkinListe liste, autre;
    TObjetsColonne objets;
    objets.AddOrSetValue(TVWSkinListe::StaticClass(), &liste);
    const TInterfacesColonne aucune;
    std::unique_ptr<TVWInfoColonneClientGraphique> sansGrille(
        TVWInfoColonneClientGraphique::CreateIO(QStringLiteral("A"), objets, aucune));
    // The list is known only through the shared objects: its grid is bound, yet the column is not
    // added to it.
    EXPECT_EQ(sansGrille->Liste(), liste.Liste());
    EXPECT_FALSE(ColonneDansLesTables(liste.Liste(), sansGrille.get()));

    std::unique_ptr<TVWInfoColonneClientGraphique> avecGrille(
        TVWInfoColonneClientGraphique::CreateUtil(autre.Liste(), QStringLiteral("B"), nullptr, objets));
    // The grid passed to CreateUtil wins over the one of the shared list; the null utility changes
    // nothing in that.
    EXPECT_EQ(avecGrille->Liste(), autre.Liste());
    auto* ajoutee = TVWInfoColonneClientGraphique::CreateNom(&autre, objets, QStringLiteral("C"), 40, QString());
    // Ajouter bound this grid before the shared objects were read, so liste did not take its
    // place.
    EXPECT_EQ(ajoutee->Liste(), autre.Liste());
}

TEST(InfoColonneClientGraphique, CreateIOEntreeVideSousLIdentifiant)
{
    // An entry without an object under the utility's identifier: the column is named only.
    const TObjetsColonne objets;
    TInterfacesColonne interfaces;
    // The key exists but its RefPtr is null: TryGetValue succeeds, and it is the second test in
    // UtilitaireDe that has to answer null.
    interfaces.AddOrSetValue(GuidDInterface<IUtilitaireAffichageColonneStr>(), RefPtr<IInterface>());
    std::unique_ptr<TVWInfoColonneClientGraphique> c(
        TVWInfoColonneClientGraphique::CreateIO(QStringLiteral("Salle"), objets, interfaces));
    EXPECT_EQ(c->Nom, QStringLiteral("Salle"));
    EXPECT_EQ(c->UtilColStr(), nullptr);
    EXPECT_TRUE(c->TitreLong.isEmpty());
    EXPECT_EQ(c->Largeur, 0);
    EXPECT_FALSE(c->Autorisee);
    EXPECT_FALSE(c->Editable());
}
