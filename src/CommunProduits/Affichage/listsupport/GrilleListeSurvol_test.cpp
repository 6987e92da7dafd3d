#include "CommunProduits/Affichage/listsupport/GrilleColonnesEssai_test.h"

#include "CommunProduits/Affichage/html/HtmlDocument.h"
#include "CommunProduits/Affichage/listsupport/VWDrawControls.h"

#include <QLineEdit>
#include <QPaintEvent>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace EssaiColonnes;

namespace {

class GvProprietaire : public TProprietaireEssai
{
public:
    TypeCellSelectKind DoOnSelectKind(TListCoord, TypeCellSelectKind ADefaut) override
    {
        return FGenre ? *FGenre : ADefaut;
    }
    int32_t NombreTris() const override { return FNomTri.isEmpty() ? 0 : 1; }
    QString NomColonneTri(int32_t ANiveau) const override { return ANiveau == 1 ? FNomTri : QString(); }
    void AfficherToastListe(const QString& ATexte) override
    {
        FToasts.append(ATexte);
        FToastVisible = true;
    }
    bool ToastListeVisible() const override { return FToastVisible; }
    void FermerToastListe() override
    {
        FToastVisible = false;
        ++FFermetures;
    }

    std::optional<TypeCellSelectKind> FGenre;
    QString     FNomTri;
    QStringList FToasts;
    bool        FToastVisible = false;
    int32_t     FFermetures = 0;
};

// A row source whose articles have children when a test says so.
class GvInterfaceur : public TInterfaceurEssai
{
    VW_CLASS(GvInterfaceur, TInterfaceurEssai)
public:
    using TInterfaceurEssai::TInterfaceurEssai;
    bool AFilsDeNumero(uint32_t ANumero) override { return FAvecFils.contains(ANumero); }
    QSet<uint32_t> FAvecFils;
};

// Four columns of 100, rows of 30, lines of 1; the overlay drawn on a recording canvas.
struct GvGrille
{
    GvProprietaire FOwner;
    QWidget        FFenetre;
    TVelloriaListe FGrille{&FOwner, &FFenetre};
    TRecordingCanvas FCanvasFenetre{Rect(0, 0, 800, 600)};
    RefPtr<IInterfaceurListe> FSource;
    GvInterfaceur* FInterfaceur = nullptr;
    QList<TColonneEssai*> FColonnes;

    explicit GvGrille(int32_t AFixedCols = 0)
    {
        FGrille.SetDefaultRowHeight(30);
        FGrille.SetDefaultColWidth(100);
        FGrille.ChangeSize(4, 7, false);
        FGrille.SetFixedCols(AFixedCols);
        FGrille.SetFixedRows(1);
        FGrille.resize(4 * 101, 7 * 31);
        FGrille.SetCanvasFenetre(&FCanvasFenetre);
        for (int32_t i = 0; i < 4; ++i) {
            auto* c = new TColonneEssai(QStringLiteral("C%1").arg(i), 100, QString());
            c->SetListe(&FGrille);
            c->Numero = i + 1;
            c->Autorisee = true;
            c->FInfos = [](uint32_t ANumero, TListOkTDrawState&, TypeInfosCell& AInfos) {
                AInfos = TypeInfosCell::CreateStd(QString::number(ANumero), TAlignment::taLeftJustify, {});
                return true;
            };
            FGrille.Colonnes().Add(c);
            FGrille.ToutesColonnes().Add(c);
            FGrille.ColonnesAffichees().Add(c);
            FColonnes.append(c);
        }
        // Shown: a click gives the grid the focus, or does nothing.
        FFenetre.show();
    }
    void Source()
    {
        FInterfaceur = NewObject<GvInterfaceur>(6);
        FSource = FInterfaceur;
        FGrille.SetInterfaceurListe(FInterfaceur);
    }
    void Survoler(int32_t X, int32_t Y, Qt::KeyboardModifiers AShift = {}) { FGrille.MouseMove({}, AShift, X, Y); }
    int32_t AppelsColonnes() const
    {
        int32_t n = 0;
        for (const TColonneEssai* c : FColonnes) n += c->FAppelsInfos;
        return n;
    }
};

TEST(SurvolGrille, DansUneMemeCelluleRienNEstRedessine)
{
    GvGrille g;
    g.Survoler(150, 50);
    ASSERT_EQ(g.FGrille.RectsSurbrillance().size(), 1u);
    EXPECT_TRUE(g.FGrille.SurvolAffiche());
    EXPECT_TRUE(g.FGrille.MinuterieActive(TVelloriaListe::MinuterieSurvol));
    const int64_t restaurations = g.FGrille.NombreRestaurations();
    const size_t primitives = g.FCanvasFenetre.Primitives().size();
    for (const auto& [x, y] : {std::pair{160, 52}, {199, 60}, {101, 31}}) {
        g.Survoler(x, y);
        EXPECT_EQ(g.FGrille.NombreRestaurations(), restaurations) << x << "," << y;
        EXPECT_EQ(g.FCanvasFenetre.Primitives().size(), primitives) << x << "," << y;
    }
    // Another cell: the overlay is cleared once and drawn again.
    g.Survoler(250, 50);
    EXPECT_EQ(g.FGrille.NombreRestaurations(), restaurations + 1);
    EXPECT_EQ(g.FGrille.CelluleSurvolee(), (TListCoord{2, 1}));
}

TEST(SurvolGrille, GenreDeSelectionDuProprietaire)
{
    struct Cas
    {
        std::optional<TypeCellSelectKind> genre;
        int32_t fixes;
        std::vector<TRect> rects;
    };
    const int32_t finY = 7 * 31;
    const Cas cas[] = {
        // A row: from x = 0 across the drawn width.
        {std::nullopt, 0, {Rect(0, 31, 4 * 101, 61)}},
        // A column: the whole column from y = 0, and no left zone.
        {TypeCellSelectKind::ctkCol, 1, {Rect(202, 0, 302, finY)}},
        // A cell: the cell with its lines, then the row's left zone.
        {TypeCellSelectKind::ctkCell, 1, {Rect(201, 30, 303, 62), Rect(0, 30, 100, 62)}},
    };
    for (const Cas& k : cas) {
        GvGrille g(k.fixes);
        g.FOwner.FGenre = k.genre;
        g.Survoler(250, 50);
        ASSERT_EQ(g.FGrille.RectsSurbrillance().size(), k.rects.size());
        for (size_t i = 0; i < k.rects.size(); ++i) {
            const TRect r = g.FGrille.RectsSurbrillance()[i];
            EXPECT_EQ(r, k.rects[i]) << i << ": " << r.Left << "," << r.Top << "," << r.Right << "," << r.Bottom;
        }
    }
}

TEST(SurvolGrille, LignesDeGroupe)
{
    GvGrille g;
    g.Source();
    g.FInterfaceur->FArbre = true;
    // Article 1 a group header with children, article 2 a group header without.
    g.FInterfaceur->FCumuls[1] = TypeInfoCumul::CreateLevel(true, 1, 3, TypeDessinCumul::dcLigne);
    g.FInterfaceur->FCumuls[2] = TypeInfoCumul::CreateLevel(true, 1, 3, TypeDessinCumul::dcLigne);
    g.FInterfaceur->FAvecFils = {1};
    TypeInfoCumul info;
    ASSERT_TRUE(g.FGrille.GetInfoCumulLigne(1, info));
    const int32_t xFleche = (g.FGrille.DecalageNiveau(info, true) + g.FGrille.GetIndentCumul(info)) / 2;

    // Away from the arrow: a header row gets no highlight.
    g.Survoler(350, 45);
    EXPECT_TRUE(g.FGrille.RectsSurbrillance().empty());
    // Over the arrow of a group with children: the hand.
    g.Survoler(xFleche, 45);
    EXPECT_EQ(g.FGrille.Curseur(), 25);
    EXPECT_TRUE(g.FGrille.EtatSurvol() & 32);
    // Over the arrow of a group without children: no hand.
    g.Survoler(xFleche, 75);
    EXPECT_NE(g.FGrille.Curseur(), 25);
    EXPECT_FALSE(g.FGrille.EtatSurvol() & 32);
    // Unless its arrow rule computes them.
    g.FInterfaceur->FCumuls[2].GestionFlecheSansFils = TypeGestionFlecheSansFils::gfssACalculer;
    g.Survoler(xFleche, 76);
    EXPECT_EQ(g.FGrille.Curseur(), 25);
}

TEST(SurvolGrille, ApercuDuTriSurLesTitres)
{
    GvGrille g;
    g.FOwner.FNomTri = QStringLiteral("C1");
    // The sorted column with one level and no row source: a click would do nothing.
    g.Survoler(150, 10);
    EXPECT_FALSE(g.FGrille.EtatSurvol() & 16);
    EXPECT_TRUE(g.FGrille.RectsSurbrillance().empty());
    // Another column offers the sort.
    g.Survoler(250, 10);
    EXPECT_TRUE(g.FGrille.EtatSurvol() & 16);
    EXPECT_EQ(g.FGrille.RectsSurbrillance().size(), 1u);
    // With a row source, the sorted column offers the other direction.
    g.Source();
    g.Survoler(150, 12);
    EXPECT_TRUE(g.FGrille.EtatSurvol() & 16);
}

TEST(SurvolGrille, UneFenetreEnfantCoupeLeSurvol)
{
    GvGrille g;
    auto* editeur = new QLineEdit(&g.FGrille);
    EXPECT_TRUE(g.FGrille.AvecControlesEnfants());
    g.Survoler(150, 50);
    EXPECT_TRUE(g.FGrille.RectsSurbrillance().empty());
    EXPECT_FALSE(g.FGrille.SurvolAffiche());
    delete editeur;
    EXPECT_FALSE(g.FGrille.AvecControlesEnfants());
    g.Survoler(150, 50);
    EXPECT_EQ(g.FGrille.RectsSurbrillance().size(), 1u);
}

TEST(SurvolGrille, LeSurvolNAppelleJamaisLePeintreDeCellules)
{
    GvGrille g;
    g.Source();
    const int32_t avant = g.AppelsColonnes();
    const qsizetype dessinees = g.FOwner.FCellulesDessinees.size();
    for (int32_t y = 5; y < 200; y += 13)
        for (int32_t x = 5; x < 400; x += 37) g.Survoler(x, y);
    EXPECT_EQ(g.FOwner.FCellulesDessinees.size(), dessinees);
    EXPECT_EQ(g.AppelsColonnes(), avant);
}

TEST(SurvolGrille, PendantUnePeintureAucunControleNEstDessine)
{
    // An in-cell control of the overlay zone over the cell (1, 1).
    GvGrille g;
    TDrawCheckbox* calque = g.FGrille.CreerCheckbox(QStringLiteral("c"), QStringLiteral("Calque"), QString(), {},
                                                    TypeDrawCtrlKind::dckInnerCellsOverlay);
    calque->SetEnabled(true);
    calque->SetBounds(Rect(110, 35, 190, 55));
    g.FCanvasFenetre.Vider();
    g.FGrille.SetEnPeinture(true);
    g.Survoler(150, 45);
    g.Survoler(250, 45);
    g.Survoler(150, 45);
    const auto legendes = [&g] {
        int32_t n = 0;
        for (const TRecordedPrimitive& p : g.FCanvasFenetre.Primitives()) n += p.Texte.contains(QStringLiteral("Calque"));
        return n;
    };
    EXPECT_EQ(legendes(), 0);
    // Once the paint is over, the same hover draws it.
    g.FGrille.SetEnPeinture(false);
    g.Survoler(250, 45);
    g.Survoler(150, 45);
    EXPECT_GT(legendes(), 0);
}

TEST(SurvolGrille, UnControleSurvoleRetireNEstPlusTouche)
{
    GvGrille g;
    TDrawCheckbox* c = g.FGrille.CreerCheckbox(QStringLiteral("c"), QStringLiteral("Case"), QString(), {},
                                               TypeDrawCtrlKind::dckInnerCells);
    c->SetEnabled(true);
    c->SetBounds(Rect(110, 35, 190, 55));
    g.Survoler(150, 45);
    EXPECT_TRUE(c->Etats().Contient(TEtatDrawControl::edcSurvol));
    g.FGrille.RetirerControle(c);
    // Leaving the place it had: the removed control is not told (it is gone).
    g.Survoler(250, 100);
    EXPECT_EQ(g.FGrille.CelluleSurvolee(), (TListCoord{2, 3}));
}

TEST(SurvolGrille, MessageTransitoireProlongeParUneSecondeCopie)
{
    GvGrille g;
    g.FGrille.AfficherMessageTransitoire(QStringLiteral("1 ligne copiée"));
    QTest::qWait(1500);
    g.FGrille.AfficherMessageTransitoire(QStringLiteral("2 lignes copiées"));
    // 3 s after the first copy, 1.5 s after the second: still shown.
    QTest::qWait(1500);
    EXPECT_TRUE(g.FOwner.FToastVisible);
    EXPECT_EQ(g.FOwner.FFermetures, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !g.FOwner.FToastVisible; }, 3000));
    EXPECT_EQ(g.FOwner.FFermetures, 1);
    EXPECT_FALSE(g.FGrille.MinuterieActive(TVelloriaListe::MinuterieMessage));
    EXPECT_EQ(g.FOwner.FToasts.size(), 2);
    // A click closes a message still shown.
    g.FGrille.AfficherMessageTransitoire(QStringLiteral("3"));
    g.FGrille.MouseDown(Qt::LeftButton, {}, 150, 50);
    EXPECT_FALSE(g.FOwner.FToastVisible);
}

// The regions the grid is asked to repaint.
class GvPeintures : public QObject
{
public:
    bool eventFilter(QObject*, QEvent* AEvent) override
    {
        if (AEvent->type() == QEvent::Paint) FRegions.append(static_cast<QPaintEvent*>(AEvent)->region());
        return false;
    }
    QList<QRegion> FRegions;
};

TEST(SurvolGrille, LienDUneCelluleHtml)
{
    // Cell (1, 1), painted by the grid itself, shows a link.
    GvGrille g;
    g.Source();
    auto document = std::make_unique<THtmlDocument>();
    document->SetHTMLString(QStringLiteral("<a href=\"https://exemple.fr/\">lien</a> fin"));
    g.FColonnes[1]->FInfos = [&document](uint32_t ANumero, TListOkTDrawState&, TypeInfosCell& AInfos) {
        AInfos = TypeInfosCell::CreateHtmlStd(QString());
        if (ANumero == 1) AInfos.FHtmlDoc = document.get();
        return ANumero == 1;
    };
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g.FFenetre));
    ASSERT_TRUE(QTest::qWaitFor([&] { return g.FGrille.ImageAJour(); }));
    QTest::qWait(50);   // what the first paint itself asked for
    THtmlContent* lien = nullptr;
    for (THtmlContent* n : document->FlatChildNodes())
        if (THtmlDocument::TestInLineType(n, {TypeHtmlInLine::hiA})) lien = n;
    ASSERT_TRUE(lien);
    const TRect zone = lien->GetZoneRect();
    const TPoint p{(zone.Left + zone.Right) / 2, (zone.Top + zone.Bottom) / 2};
    ASSERT_EQ(g.FGrille.MouseCoord(p.X, p.Y), (TListCoord{1, 1}));
    GvPeintures peintures;
    g.FGrille.installEventFilter(&peintures);
    const int32_t appels = g.AppelsColonnes();

    // On the link: its zone lit, the cell forgotten, no hand without Ctrl. (The hover timer
    // would wipe it at once: the test's pointer is not over the grid.)
    g.Survoler(p.X, p.Y);
    g.FGrille.ArreterMinuterie(TVelloriaListe::MinuterieSurvol);
    EXPECT_EQ(g.FGrille.NoeudHtmlSurvole(), lien);
    EXPECT_EQ(g.FGrille.RectsSurbrillance(), std::vector<TRect>{zone});
    EXPECT_EQ(g.FGrille.ZoneSurcoucheCourante(), zone);
    EXPECT_TRUE(g.FGrille.SurvolAffiche());
    EXPECT_EQ(g.FGrille.CelluleSurvolee(), (TListCoord{-1, -1}));
    EXPECT_NE(g.FGrille.Curseur(), crHandPoint);
    QCoreApplication::processEvents();
    ASSERT_FALSE(peintures.FRegions.isEmpty());
    EXPECT_EQ(peintures.FRegions.back(), QRegion(zone.Left, zone.Top, zone.Width(), zone.Height()));

    // Moving on it redraws nothing; with Ctrl the hand.
    const int64_t restaurations = g.FGrille.NombreRestaurations();
    g.Survoler(p.X + 1, p.Y);
    g.Survoler(p.X, p.Y, Qt::ControlModifier);
    EXPECT_EQ(g.FGrille.NombreRestaurations(), restaurations);
    EXPECT_EQ(g.FGrille.Curseur(), crHandPoint);

    // Leaving it for a title that offers nothing: the restore repaints the link's zone only.
    peintures.FRegions.clear();
    g.Survoler(150, 10);
    EXPECT_EQ(g.FGrille.NombreRestaurations(), restaurations + 1);
    EXPECT_EQ(g.FGrille.NoeudHtmlSurvole(), nullptr);
    EXPECT_TRUE(g.FGrille.RectsSurbrillance().empty());
    EXPECT_FALSE(g.FGrille.SurvolAffiche());
    EXPECT_EQ(g.FGrille.Curseur(), g.FOwner.NormalCursor());
    QCoreApplication::processEvents();
    ASSERT_EQ(peintures.FRegions.size(), 1);
    EXPECT_EQ(peintures.FRegions[0], QRegion(zone.Left, zone.Top, zone.Width(), zone.Height()));
    // No cell was painted for any of it.
    EXPECT_EQ(g.AppelsColonnes(), appels);
    g.FGrille.removeEventFilter(&peintures);
}

}   // namespace
