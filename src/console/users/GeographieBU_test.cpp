// The country, region and city choosers over a real user base whose places services apply each
// change to its tables (a place still referenced by a user is refused, as on the server).
#include "CommunProduits/Affichage/listeselection/VWSelec.h"
#include "console/users/ChoixGeographieBU.h"
#include "console/users/FamillesBUEssai_test.h"

#include <QTimer>
#include <gtest/gtest.h>

namespace {

template <typename C>
struct TBancLieu : TBancFamillesBU
{
    std::unique_ptr<C, FreeObjectDeleter> Contenu;
    std::unique_ptr<TListeSelec> Liste;
    ~TBancLieu()
    {
        Liste.reset();
        Contenu.reset();
    }
    void Ouvrir(uint32_t AInitial = 0)
    {
        Contenu.reset(NewObject<C>(Base(), AInitial));
        Liste.reset(TListeSelec::CreateIntegree(nullptr, nullptr));
        Liste->resize(400, 400);
        PreparerListeLieuBU(Liste.get(), Contenu.get(), Contenu->Description());
        Liste->show();
        ASSERT_TRUE(Liste->SetContenu(Contenu.get(), OptionsListeLieuBU()));
    }
    QStringList Colonne(int32_t AColonne)
    {
        QStringList r;
        for (int32_t l = 0; l < Contenu->GetNbLignes(Liste.get()); ++l) r << Contenu->GetTexteCellule(Liste.get(), AColonne, l);
        return r;
    }
    int32_t Ligne(const QString& ANom, int32_t AColonne = 0)
    {
        return int32_t(Colonne(AColonne).indexOf(ANom));
    }
};

} // namespace

// The first line stands for no value and cannot be deleted; Valider needs exactly one line.
TEST(GeographieBU, TheFirstLineIsNoValueAndValiderNeedsOneLine)
{
    TBancLieu<TContenuSelecPays> b;
    b.B.Pays(QStringLiteral("FR"), QStringLiteral("France"), QStringLiteral("Française"));
    b.B.Pays(QStringLiteral("BE"), QStringLiteral("Belgique"), QStringLiteral("Belge"));
    b.Ouvrir();
    EXPECT_EQ(b.Colonne(1), (QStringList{QStringLiteral("Aucun"), QStringLiteral("Belgique"), QStringLiteral("France")}));
    EXPECT_EQ(b.Contenu->GetTexteTitre(b.Liste.get(), 2, 0), QStringLiteral("Nationalité"));
    QList<uint32_t> choisis;
    b.Contenu->GetNumerosChoisis(choisis);
    EXPECT_TRUE(choisis.isEmpty()) << "a user without country: nothing chosen";
    QString texte;
    EXPECT_FALSE(b.Contenu->AutoriserSuppression(b.Liste.get(), {0}, texte));
    EXPECT_TRUE(b.Contenu->AutoriserSuppression(b.Liste.get(), {1}, texte));
    EXPECT_EQ(texte, QStringLiteral("Belgique"));
    for (const TypeLignesSelec& lignes : {TypeLignesSelec{}, TypeLignesSelec{1, 2}, TypeLignesSelec{0}}) {
        b.Liste->SelectionnerLignesGrille(lignes);
        EXPECT_EQ(b.Contenu->EstValidable(b.Liste.get(), {}, {}), lignes.size() == 1) << lignes.size();
    }
}

// Renaming: a country's name another country has is refused before anything is sent; a region
// renamed to its own name still sends the call; two countries may share a code; entries are cut
// to their column's length.
TEST(GeographieBU, RenamingRefusesTheNamesOfOthersButNotSharedCodes)
{
    {
        TBancLieu<TContenuSelecPays> b;
        const uint32_t fr = b.B.Pays(QStringLiteral("FR"), QStringLiteral("France"), QStringLiteral("Française"));
        const uint32_t be = b.B.Pays(QStringLiteral("BE"), QStringLiteral("Belgique"), QStringLiteral("Belge"));
        b.Ouvrir();
        TypePaysBU p{};
        b.Base()->XiPaysBU()->TryGetArticle(be, p);
        p.Nom = QStringLiteral("France");
        b.Contenu->ValiderSaisieCellule(be, p, 1);
        EXPECT_EQ(b.Boites->Boites, QStringList{QStringLiteral("Modification impossible ! | Ce pays est déjà dans la liste")});
        EXPECT_TRUE(b.Appels().isEmpty());
        p.Nom = QStringLiteral("Belgique");
        p.Code = QStringLiteral("FR");
        b.Contenu->ValiderSaisieCellule(be, p, 0);
        EXPECT_EQ(b.Appels(), QStringList{QStringLiteral("Pays.ModifierCode")});
        TypePaysBU relu{};
        b.Base()->XiPaysBU()->TryGetArticle(be, relu);
        EXPECT_EQ(relu.Code, QStringLiteral("FR"));
        (void)fr;
        // typed in place: the code is cut to 3 characters, the name to 30
        b.OublierAppels();
        int32_t ligne = b.Ligne(QStringLiteral("France"), 1);
        TListeSelec* l = b.Liste.get();
        EXPECT_TRUE(TaperDansEditeurs({QStringLiteral("FRAN")}, [&] { l->EditerCellule(ligne, 0, {}, true); }));
        EXPECT_TRUE(TaperDansEditeurs({QString(40, u'x')}, [&] { l->EditerCellule(ligne, 1, {}, true); }));
        b.Base()->XiPaysBU()->TryGetArticle(fr, relu);
        EXPECT_EQ(relu.Code, QStringLiteral("FRA"));
        EXPECT_EQ(relu.Nom, QString(30, u'x'));
    }
    TBancLieu<TContenuSelecRegionBU> r;
    const uint32_t bretagne = r.B.Region(QStringLiteral("Bretagne"));
    r.Ouvrir();
    TypeRegionBU region{};
    r.Base()->XiRegionBU()->TryGetArticle(bretagne, region);
    r.Contenu->ValiderSaisieCellule(bretagne, region, 0);
    EXPECT_EQ(r.Appels(), QStringList{QStringLiteral("Region.ModifierNom")});
    EXPECT_TRUE(r.Boites->Boites.isEmpty());
}

// A city still used by a user survives its deletion and is reported; the unused one goes.
TEST(GeographieBU, AUsedCityStaysAndIsReported)
{
    TBancLieu<TContenuVilleBU> b;
    const uint32_t brest = b.B.Ville(QStringLiteral("Brest"));
    b.B.Ville(QStringLiteral("Quimper"));
    b.B.HabitantDe(QStringLiteral("yann"), brest);
    b.Ouvrir();
    EXPECT_TRUE(b.Contenu->Supprimer(b.Liste.get(), {1, 2}));
    EXPECT_EQ(b.Boites->Boites,
              (QStringList{QStringLiteral("Confirmez-vous cette suppression ?"),
                           QStringLiteral("Suppression impossible ! | 1/2 villes n'ont pas pu être supprimées car elles sont utilisées.")}));
    EXPECT_EQ(TBancFamillesBU::Noms(b.Base()->XiVilleBU()), QStringList{QStringLiteral("Brest")});

    // the first line with a city: only the city is a candidate; alone, the first line is refused
    b.Boites->Boites.clear();
    EXPECT_FALSE(b.Contenu->Supprimer(b.Liste.get(), {0}));
    EXPECT_EQ(b.Boites->Boites, QStringList{QStringLiteral("Suppression impossible ! | Les villes sélectionnées (1) sont utilisées.")});
    b.Boites->Boites.clear();
    b.Liste->Actualiser(false);
    b.Contenu->Supprimer(b.Liste.get(), {0, 1});
    EXPECT_EQ(b.Boites->Boites.value(0),
              QStringLiteral("Seules les villes inutilisées (1) seront supprimées.\r\nConfirmez-vous la suppression ?"));
    EXPECT_EQ(b.Boites->Boites.value(1), QStringLiteral("Suppression impossible ! | La ville n'a pas pu être supprimée car elle est utilisée."));
}

// The dialog run as the users list runs it: "Aucun" validated gives 0.
TEST(GeographieBU, AucunValidatedGivesZero)
{
    TBancFamillesBU b;
    const uint32_t fr = b.B.Pays(QStringLiteral("FR"), QStringLiteral("France"), QStringLiteral("Française"));
    uint32_t numero = fr;
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = dynamic_cast<TVWSelec*>(w); d && d->isVisible()) {
                EXPECT_EQ(d->windowTitle(), QStringLiteral("Pays"));
                d->Liste()->SelectionnerLignesGrille({0});
                d->Liste()->SetLignesAjouteesEtRetirees({0}, {1});
                d->BoutonValiderClick();
            }
    });
    EXPECT_TRUE(ChoisirPaysBU(b.Base(), numero));
    EXPECT_EQ(numero, 0u);
}
