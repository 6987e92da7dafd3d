// The grid fed by a display adapter: connection, notifications, selection kept across changes,
// group rows and their expansion.
#include "CommunProduits/Affichage/listsupport/GrilleColonnesEssai_test.h"
#include "CommunProduits/Affichage/sourceslignes/LignesEssai_test.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

using namespace EssaiLignes;
using namespace EssaiColonnes;

// Runs a TVelloriaListe over an in-memory grouped table and checks what the grid shows, selects
// and draws. A change in the table reaches the grid as a notification that plans a refresh,
// carried out when events are processed; tests that do not look at this path call
// RafraichirDepuisSource to read the rows at once. The owner defined here records the expansions
// it is told of and can pretend that the quick search is open. The drawing goes to a recording
// canvas, so shapes are checked without pixels.
class TProprietaireCumuls : public TProprietaireEssai
{
public:
    bool RechercheRapideOuverte() const override { return FRecherche; }
    void Deploiement(bool, uint32_t AArticle) override { FDeploiements.append(AArticle); }
    bool FRecherche = false;
    QList<uint32_t> FDeploiements;
};

// A grid of one column showing each article's name, over a grouped table.
struct TGrilleLignes
{
    // The order of these members matters. The grid receives the addresses of the owner and the
    // window, so both are built before it and destroyed after it. The table comes last and goes
    // first, while the grid is still there to be disconnected.
    QWidget FFenetre;
    TProprietaireCumuls FOwner;
    TVelloriaListe FGrille{&FOwner, &FFenetre};
    TRecordingCanvas FCanvas{Rect(0, 0, 2000, 1000)};
    TTableLignes FTable = TableGroupee();

    TGrilleLignes()
    {
        FGrille.SetDefaultRowHeight(30);
        FGrille.SetDefaultColWidth(100);
        FGrille.ChangeSize(1, 1, false);
        FGrille.SetFixedCols(0);
        FGrille.SetFixedRows(1);
        FGrille.ReinitialiserZoom();
        FGrille.resize(2000, 1000);
        FGrille.Dessin().SetCanvasImage(&FCanvas);
        FGrille.Dessin().PreparerFonteCellule();
        auto* c = new TColonneEssai(QStringLiteral("Nom"), 100, QString());
        c->SetListe(&FGrille);
        c->Numero = 1;
        c->Autorisee = true;
        FGrille.Colonnes().Add(c);
        FGrille.ToutesColonnes().Add(c);
        FGrille.ColonnesAffichees().Add(c);
        TTableLignesEssai* t = FTable.get();
        // The lambda holds a plain pointer, so it does not keep the table alive: FTable.reset()
        // can really release it. The pointer is good only as long as the table is.
        c->FInfos = [t](uint32_t N, TListOkTDrawState&, TypeInfosCell& I) {
            TypeLigneEssai l;
            // False tells the grid that there is no cell content for an article that can't be
            // read.
            if (!t->LireArticle(N, l)) return false;
            I = TypeInfosCell::CreateStd(l.Nom, TAlignment::taLeftJustify, QString());
            return true;
        };
        FTable->AvecCumuls = true;
        FGrille.SetInterfaceurListe(FTable->Interfaceur());
        FGrille.SetNombreNiveaux(3);
    }
    QStringList Lignes()
    {
        QStringList r;
        // Row 0 is the fixed header, so the data starts at 1. A row with no article gives a
        // question mark, which makes a stale row visible in a comparison.
        for (int32_t row = 1; row < FGrille.RowCount(); ++row) {
            uint32_t a = 0;
            r.append(FGrille.GetNumeroArticle(row, a, false) ? FTable->Valeurs(a).Nom : QStringLiteral("?"));
        }
        return r;
    }
    QStringList Selection()
    {
        QStringList r;
        // Selected lines are counted from 1. The number is reset to 0 on each turn, so a failed
        // reading shows as a question mark and not as the previous name.
        for (int32_t i = 1; i <= FGrille.GetNombreLignesSelectionnees(); ++i) {
            uint32_t a = 0;
            FGrille.GetNumeroArticle(int32_t(FGrille.GetLigneSelectionnee(i)), a, false);
            r.append(a ? FTable->Valeurs(a).Nom : QStringLiteral("?"));
        }
        return r;
    }
    TypeInfoCumul Cumul(int32_t ARow)
    {
        TypeInfoCumul info;
        FGrille.GetInfoCumulLigne(ARow, info);
        return info;
    }
};

TEST(GrilleSourceLignes, ConnexionNotificationsEtLiberation)
{
    TGrilleLignes g;
    IInterfaceurListe* i = g.FTable->Interfaceur();
    EXPECT_TRUE(i->GetSurModification());
    EXPECT_TRUE(i->GetSurLiberation());
    // Connecting works both ways: the grid sets its callbacks on the adapter and also becomes its
    // draw control manager.
    EXPECT_EQ(i->GetDrawControlManager(), static_cast<IDrawControlManager*>(&g.FGrille));
    Arbre(*g.FTable);
    // The filling makes many changes but the grid only plans one reading, done by processEvents
    // below.
    EXPECT_TRUE(g.FGrille.RafraichissementPrevu()) << "the rows are read once the changes are over";
    QCoreApplication::processEvents();
    EXPECT_FALSE(g.FGrille.RafraichissementPrevu());
    EXPECT_EQ(g.Lignes(), QStringList({"A", "B", "C", "D", "E"}));

    g.FTable.reset();
    EXPECT_EQ(g.FGrille.InterfaceurListe(), nullptr) << "the going adapter disconnects the grid";
    uint32_t a = 0;
    EXPECT_FALSE(g.FGrille.GetNumeroArticle(1, a, false));
    // Lets anything still queued run after the table has gone, while the grid is alive.
    QCoreApplication::processEvents();
}

TEST(GrilleSourceLignes, SelectionParClesApresVidageEtRemplissage)
{
    TGrilleLignes g;
    // The key field identifies a record across a refill, where article numbers and rows both
    // change.
    g.FTable->Cles({QStringLiteral("FCle")});
    using TListe = std::initializer_list<std::pair<QString, uint32_t>>;
    for (const auto& [nom, cle] : TListe{{"A", 1}, {"B", 2}, {"C", 3}, {"D", 4}}) g.FTable->Ajouter(nom, 0, true, true, cle);
    g.FTable->MettreAJourIndex(true);
    g.FGrille.RafraichirDepuisSource();
    // The set holds grid rows, not article numbers: rows 2 and 4 are B and D.
    g.FGrille.AffecterLignesSelectionnees(TypeEnsemble<uint32_t>{2, 4});
    EXPECT_EQ(g.Selection(), QStringList({"B", "D"}));

    // Refilled in another order: "Z" and "Y" come first.
    g.FTable->Vider();
    for (const auto& [nom, cle] : TListe{{"Z", 9}, {"D", 4}, {"Y", 8}, {"B", 2}}) g.FTable->Ajouter(nom, 0, true, true, cle);
    g.FTable->MettreAJourIndex(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(g.Lignes(), QStringList({"B", "D", "Y", "Z"}));
    // B and D are now rows 1 and 2. Keeping the old rows 2 and 4 would have selected D and Z.
    EXPECT_EQ(g.Selection(), QStringList({"B", "D"}));
    // The remembered keys are dropped once the selection is restored, so they can't act on a later
    // refresh.
    EXPECT_TRUE(g.FGrille.ClesMemorisees().isEmpty());
}

TEST(GrilleSourceLignes, DescripteurDExportDUneLigneDeGroupe)
{
    TGrilleLignes g;
    const uint32_t a = g.FTable->Ajouter(QStringLiteral("A"));
    g.FTable->Ajouter(QStringLiteral("B"), a);
    g.FTable->Ajouter(QStringLiteral("C"));
    // The parent is given by its number: 3 is C, the third article added.
    g.FTable->Ajouter(QStringLiteral("D"), 3);
    g.FTable->MettreAJourIndex(true);
    g.FGrille.RafraichirDepuisSource();
    ASSERT_EQ(g.Lignes(), QStringList({"A", "B", "C", "D"}));
    // A level below the maximum marks a group row. The case needs one between two data rows, where
    // a descriptor left over from B would be noticed.
    ASSERT_LT(g.Cumul(3).FLevel, g.Cumul(3).FLevelMax) << "C heads a group, between the data rows B and D";
    g.FGrille.AnalyserColonne(0, TypeInfoCellExport::iceDefault);
    const QList<TypeInfosCell>& infos = g.FGrille.InfosAnalyse();
    // One descriptor per grid row, header included: 1 + 4 = 5. The index is thus the grid row, and
    // C is at 3.
    ASSERT_EQ(infos.size(), 5);
    EXPECT_EQ(infos[2].FTexte, QStringLiteral("B"));
    EXPECT_EQ(infos[3].FTexte, QStringLiteral("C")) << "its own descriptor, not the previous row's";
    EXPECT_EQ(infos[3].Level, 1);
}

TEST(GrilleSourceLignes, GeometrieDesLignesDeGroupe)
{
    TypeInfoCumul niveau3 = TypeInfoCumul::CreateLevel(false, 3, 4, TypeDessinCumul::dcLigne);
    const auto aucuneColonne = [](int32_t) { return 0; };
    const auto colonnesDe50 = [](int32_t AFin) { return 50 * AFin; };
    // Level 3 is two steps in from level 1: 4 + 2 x 14 = 32, a step being twice the 7 passed in.
    EXPECT_EQ(TVelloriaListe::DecalageNiveauDe(niveau3, true, 4, 7, aucuneColonne), 32);
    // With the flag off the offset is 0, whatever the level.
    EXPECT_EQ(TVelloriaListe::DecalageNiveauDe(niveau3, false, 4, 7, aucuneColonne), 0);
    niveau3.CustomColIndex = 0;
    EXPECT_EQ(TVelloriaListe::DecalageNiveauDe(niveau3, true, 4, 7, aucuneColonne), 32);
    niveau3.CustomColIndex = 2;
    niveau3.CustomIndentNegatif = 1;
    // The negative indent takes one step away, leaving 4 + 14, and the two columns of 50 before
    // index 2 add 100: 118 in all.
    EXPECT_EQ(TVelloriaListe::DecalageNiveauDe(niveau3, true, 4, 7, colonnesDe50), 4 + 14 + 100);
    TypeInfoCumul parCellule = TypeInfoCumul::CreateLevel(false, 3, 4, TypeDessinCumul::dcCellule);
    // Drawn by cell, the row gets no step for its level: the base 4 and the 100 of the columns
    // remain.
    EXPECT_EQ(TVelloriaListe::DecalageNiveauDe(parCellule, true, 4, 7, colonnesDe50), 4 + 100);
    EXPECT_EQ(TVelloriaListe::TailleFleche(16, false), 10);
    EXPECT_EQ(TVelloriaListe::TailleFleche(16, true), 9);

    // Zones of a row: arrow, then buttons, then the text.
    TGrilleLignes g;
    TypeInfoCumul info = TypeInfoCumul::CreateLevel(false, 1, 3, TypeDessinCumul::dcLigne);
    info.BoutonsCumul = {TypeBoutonCumul::bcPlus};
    const int32_t debut = g.FGrille.DecalageNiveau(info, true);
    EXPECT_TRUE(g.FGrille.SurZoneFleche(info, debut));
    // The arrow zone includes both of its ends; one pixel further is outside it.
    EXPECT_TRUE(g.FGrille.SurZoneFleche(info, g.FGrille.GetIndentCumul(info)));
    EXPECT_FALSE(g.FGrille.SurZoneFleche(info, g.FGrille.GetIndentCumul(info) + 1));
    TypeBoutonCumul bouton{};
    EXPECT_EQ(g.FGrille.BoutonCumulSous(info, g.FGrille.XBoutonCumul(info, 0) + 1, bouton), 0);
    // Over the text there is no button, which is reported as -1, since 0 is the index of the first
    // button.
    EXPECT_EQ(g.FGrille.BoutonCumulSous(info, g.FGrille.GetDebutTexteCumul(info) + 1, bouton), -1);
    EXPECT_EQ(g.FGrille.GetDebutTexteCumul(info), g.FGrille.XFinBoutonCumul(info, 0));
}

TEST(GrilleSourceLignes, FlecheDUnGroupeSansFils)
{
    TGrilleLignes g;
    const uint32_t a = g.FTable->Ajouter(QStringLiteral("A"), 0, true, false);
    g.FTable->MettreAJourIndex(true);
    g.FGrille.RafraichirDepuisSource();
    TypeInfoCumul info = g.Cumul(1);
    ASSERT_EQ(info.NumeroArticle, a);
    info.GestionFlecheSansFils = TypeGestionFlecheSansFils::gfssInvisible;
    EXPECT_EQ(g.FGrille.FlecheCumul(info), TVelloriaListe::TypeFlecheCumul::fcAucune);
    // Emptied so that the polygons counted next come from this drawing alone.
    g.FCanvas.Vider();
    g.FGrille.DessinerFlecheCumul(g.FGrille.CellRect(0, 1), info, {});
    EXPECT_TRUE(g.FCanvas.DuGenre(TRecordedPrimitive::Genre::Polygon).empty());

    info.GestionFlecheSansFils = TypeGestionFlecheSansFils::gfssGrisee;
    EXPECT_EQ(g.FGrille.FlecheCumul(info), TVelloriaListe::TypeFlecheCumul::fcGrisee);
    g.FGrille.DessinerFlecheCumul(g.FGrille.CellRect(0, 1), info, {});
    // The invisible arrow recorded nothing, so the single triangle found here is the greyed one.
    const auto triangles = g.FCanvas.DuGenre(TRecordedPrimitive::Genre::Polygon);
    ASSERT_EQ(triangles.size(), 1u);
    EXPECT_EQ(triangles[0].Brush.Color, HtmlColor(0xD9DBDC));
    EXPECT_FALSE(g.FGrille.ClicFlecheCumul(info, g.FGrille.DecalageNiveau(info, true) + 1));
    EXPECT_FALSE(g.FTable->Valeurs(a).FEstDeploye) << "a greyed arrow does not toggle";

    info.GestionFlecheSansFils = TypeGestionFlecheSansFils::gfssACalculer;
    // The same click as above now toggles: when the children are still to be computed, a group
    // without any can be expanded.
    EXPECT_TRUE(g.FGrille.ClicFlecheCumul(info, g.FGrille.DecalageNiveau(info, true) + 1));
    EXPECT_TRUE(g.FTable->Valeurs(a).FEstDeploye);
    QCoreApplication::processEvents();
}

TEST(GrilleSourceLignes, DeploiementGardeLaSelection)
{
    TGrilleLignes g;
    Arbre(*g.FTable);
    g.FGrille.RafraichirDepuisSource();
    ASSERT_TRUE(g.FGrille.BasculerCumul(g.Cumul(1), false));
    EXPECT_EQ(g.Lignes(), QStringList({"A", "E"}));
    // Rows 1 and 2, that is A and E while A is collapsed.
    g.FGrille.AffecterLignesSelectionnees(TypeEnsemble<uint32_t>{1, 2});

    EXPECT_FALSE(g.FGrille.BasculerCumul(g.Cumul(1), false)) << "already collapsed";
    g.FOwner.FRecherche = true;
    EXPECT_FALSE(g.FGrille.BasculerCumul(g.Cumul(1), true)) << "not while the quick search is open";
    g.FOwner.FRecherche = false;
    EXPECT_EQ(g.Lignes(), QStringList({"A", "E"}));

    ASSERT_TRUE(g.FGrille.BasculerCumul(g.Cumul(1), true));
    EXPECT_EQ(g.Lignes(), QStringList({"A", "B", "C", "D", "E"}));
    EXPECT_EQ(g.Selection(), QStringList({"A", "E"}));
    // E has moved from row 2 to row 5, so the selection was carried over by article and not by
    // row.
    EXPECT_TRUE(g.FGrille.EstLigneSelectionnee(5));
    // Article 1 appears twice, for the collapse and the later expansion. The two refused toggles
    // told the owner nothing.
    EXPECT_EQ(g.FOwner.FDeploiements, QList<uint32_t>({1, 1}));
    QCoreApplication::processEvents();
    // Checked again after the events, since the planned refresh reads the rows anew and must keep
    // the selection too.
    EXPECT_EQ(g.Selection(), QStringList({"A", "E"}));
}

TEST(GrilleSourceLignes, DeploiementJusquAUnNiveau)
{
    TGrilleLignes g;
    Arbre(*g.FTable);
    g.FGrille.RafraichirDepuisSource();
    // Rows down to the given level stay visible: level 1 leaves A and E, level 2 adds B and D, and
    // level 3 adds C, the child of B.
    g.FGrille.DeployerJusquAuNiveau(1);
    EXPECT_EQ(g.Lignes(), QStringList({"A", "E"}));
    g.FGrille.DeployerJusquAuNiveau(2);
    EXPECT_EQ(g.Lignes(), QStringList({"A", "B", "D", "E"}));
    EXPECT_TRUE(g.FGrille.DeployerJusquAuNiveau(3));
    EXPECT_EQ(g.Lignes(), QStringList({"A", "B", "C", "D", "E"}));
    EXPECT_TRUE(g.FTable->Interfaceur()->EstToutDeploye());
    // Going back to a lower level collapses what the previous calls expanded.
    g.FGrille.DeployerJusquAuNiveau(1);
    EXPECT_EQ(g.Lignes(), QStringList({"A", "E"}));
    QCoreApplication::processEvents();
}

}   // namespace
