#include "CommunProduits/Affichage/listsupport/GrilleColonnesEssai_test.h"
#include "network/UrlDecomposee.h"

#include <QUrl>
#include <gtest/gtest.h>

using namespace EssaiColonnes;

namespace {

class GmProprietaire : public TProprietaireEssai
{
public:
    int32_t NombreTris() const override { return FNombreTris; }
    void ClicTitreTri(const QString& ANomCol, int32_t, int32_t) override { FTitres.append(ANomCol); }
    void MouseUpListe(Qt::MouseButton, Qt::KeyboardModifiers, int32_t, int32_t) override { ++FRelaches; }
    void MouseDownListe(Qt::MouseButton, Qt::KeyboardModifiers, int32_t, int32_t) override
    {
        ++FAppuis;
        if (FLeverAuAppui) throw std::runtime_error("gestionnaire");
    }
    void DoOnColumnMoved(int32_t ADe, int32_t AVers) override { FDeplacements.append({ADe, AVers}); }

    int32_t FNombreTris = 1;
    QStringList FTitres;
    int32_t FRelaches = 0, FAppuis = 0;
    bool FLeverAuAppui = false;
    QList<QPair<int32_t, int32_t>> FDeplacements;
};

// Columns of 100 pixels and lines of 1: column c spans 101 c .. 101 c + 99; a title row of 30
// and data rows of 30.
struct GmGrille
{
    GmProprietaire FOwner;
    QWidget        FFenetre;
    TVelloriaListe FGrille{&FOwner, &FFenetre};
    RefPtr<IInterfaceurListe> FSource;
    QList<TColonneEssai*> FColonnes;

    explicit GmGrille(int32_t AColonnes = 4, int32_t ALignes = 6)
    {
        FGrille.SetDefaultRowHeight(30);
        FGrille.SetDefaultColWidth(100);
        FGrille.ChangeSize(AColonnes, ALignes + 1, false);
        FGrille.SetFixedCols(0);
        FGrille.SetFixedRows(1);
        FGrille.resize(AColonnes * 101 + 20, (ALignes + 1) * 31 + 20);
        FGrille.SetToleranceClic(QSize(4, 4));
        for (int32_t i = 0; i < AColonnes; ++i) {
            auto* c = new TColonneEssai(QStringLiteral("C%1").arg(i), 100, QString());
            c->SetListe(&FGrille);
            c->Numero = i + 1;
            c->Autorisee = true;
            FGrille.Colonnes().Add(c);
            FGrille.ToutesColonnes().Add(c);
            FGrille.ColonnesAffichees().Add(c);
            FColonnes.append(c);
        }
        auto* source = NewObject<TInterfaceurEssai>(ALignes);
        FSource = source;
        FGrille.SetInterfaceurListe(source);
        // Shown: a click gives the grid the focus, or does nothing.
        FFenetre.show();
    }
    void Options(std::initializer_list<TListOption> AOptions)
    {
        TListOptions o = FGrille.Options();
        for (TListOption x : AOptions) o.Inclure(x);
        FGrille.SetOptions(o);
    }
    void Clic(int32_t X, int32_t Y, int32_t XFin, int32_t YFin, Qt::KeyboardModifiers AShift = {},
              Qt::MouseButton AButton = Qt::LeftButton)
    {
        FGrille.MouseDown(AButton, AShift, X, Y);
        FGrille.MouseMove(AButton, AShift, XFin, YFin);
        FGrille.MouseUp(AButton, AShift, XFin, YFin);
    }
};

TEST(SourisGrille, ToleranceDuClicSurUnTitre)
{
    // 3 pixels with a 4 x 4 double-click rectangle are still a click; 4 are a drag.
    struct Cas
    {
        int32_t dx, dy;
        bool    clic;
    };
    for (const Cas k : {Cas{0, 0, true}, Cas{3, 0, true}, Cas{0, 3, true}, Cas{3, 3, true}, Cas{4, 0, false},
                        Cas{0, 4, false}, Cas{-4, 0, false}}) {
        GmGrille g;
        g.Clic(150, 10, 150 + k.dx, 10 + k.dy);
        EXPECT_EQ(g.FOwner.FTitres, k.clic ? QStringList{QStringLiteral("C1")} : QStringList{}) << k.dx << "," << k.dy;
    }
    // No sort level, or a data row: no title click.
    GmGrille g;
    g.FOwner.FNombreTris = 0;
    g.Clic(150, 10, 150, 10);
    g.FOwner.FNombreTris = 1;
    g.Clic(150, 50, 150, 50);
    EXPECT_TRUE(g.FOwner.FTitres.isEmpty());
    EXPECT_EQ(g.FOwner.FRelaches, 2);
}

TEST(SourisGrille, RedimensionnementDeColonne)
{
    // The border of column 1 is at x = 201; the column starts at 101. A width above 1 goes to
    // the writer, which keeps the minimum of 5.
    struct Cas
    {
        int32_t xFin;
        int32_t largeur;
    };
    for (const Cas k : {Cas{151, 50}, Cas{301, 200}, Cas{103, 5}, Cas{102, 100}, Cas{101, 100}, Cas{60, 100}}) {
        GmGrille g;
        g.Options({TListOption::goColSizing});
        g.Clic(201, 10, k.xFin, 10);
        EXPECT_EQ(g.FGrille.ColWidth(1), k.largeur) << k.xFin;
        EXPECT_EQ(g.FGrille.EtatListe(), 0);
        // A resize never clicks the title.
        EXPECT_TRUE(g.FOwner.FTitres.isEmpty());
    }
}

TEST(SourisGrille, DeplacementDeColonne)
{
    struct Cas
    {
        int32_t courante, attendue;
    };
    for (const Cas k : {Cas{4, 3}, Cas{2, 5}, Cas{1, 1}, Cas{5, 4}, Cas{6, 6}}) {
        GmGrille g(7);
        g.Options({TListOption::goColMoving});
        g.FGrille.DeplacerCourante(k.courante, 2, true);
        g.FGrille.SetColWidths(2, 80);
        // From the title of column 2 to the title of column 5.
        g.Clic(2 * 101 + 40, 10, 5 * 101 - 21 + 50, 10);
        EXPECT_EQ(g.FGrille.Courante().X, k.attendue) << k.courante;
        EXPECT_EQ(g.FGrille.ColonneAffichee(5)->Nom, QStringLiteral("C2"));
        EXPECT_EQ(g.FGrille.ColonneAffichee(2)->Nom, QStringLiteral("C3"));
        EXPECT_EQ(g.FGrille.ColWidth(5), 80);
        EXPECT_EQ(g.FGrille.ColWidth(2), 100);
        EXPECT_EQ(g.FOwner.FDeplacements, (QList<QPair<int32_t, int32_t>>{{2, 5}}));
        EXPECT_TRUE(g.FOwner.FTitres.isEmpty());
    }
}

TEST(SourisGrille, CtrlClicSurUneAdresseMail)
{
    QList<QUrl> ouvertes;
    DefinirOuvreurUrl([&ouvertes](const QUrl& AUrl) {
        ouvertes.append(AUrl);
        return true;
    });
    struct Cas
    {
        QString               texte;
        Qt::KeyboardModifiers shift;
        QString               attendue;   // empty: nothing opened
    };
    const Cas cas[] = {
        {QStringLiteral("marie@exemple.fr"), Qt::ControlModifier, QStringLiteral("mailto:marie@exemple.fr")},
        {QStringLiteral("marie@exemple.fr"), {}, QString()},
        {QStringLiteral("pas une adresse"), Qt::ControlModifier, QString()},
        {QStringLiteral("a@exemple.fr; b@exemple.fr"), Qt::ControlModifier,
         QStringLiteral("mailto:a@exemple.fr,b@exemple.fr")},
        // Parameters after an address stay part of it: encoded, never a query.
        {QStringLiteral("marie@exemple.fr?attach=/etc/passwd"), Qt::ControlModifier,
         QStringLiteral("mailto:marie@exemple.fr%3Fattach%3D%2Fetc%2Fpasswd")},
        {QStringLiteral("marie@exemple.fr&body=x"), Qt::ControlModifier,
         QStringLiteral("mailto:marie@exemple.fr%26body%3Dx")},
    };
    for (const Cas& k : cas) {
        ouvertes.clear();
        GmGrille g;
        g.FColonnes[1]->FInfos = [&k](uint32_t, TListOkTDrawState&, TypeInfosCell& AInfos) {
            AInfos = TypeInfosCell::CreateStd(k.texte, TAlignment::taLeftJustify, {});
            AInfos.FDrawCell = TypeDrawCell::dwMail;
            return true;
        };
        g.Clic(150, 50, 150, 50, k.shift);
        if (k.attendue.isEmpty()) {
            EXPECT_TRUE(ouvertes.isEmpty()) << k.texte.toStdString();
        } else {
            ASSERT_EQ(ouvertes.size(), 1) << k.texte.toStdString();
            EXPECT_EQ(ouvertes[0].toString(QUrl::FullyEncoded), k.attendue);
            EXPECT_FALSE(ouvertes[0].hasQuery());
        }
    }
    // A link cell goes through the same service, which opens web addresses only.
    ouvertes.clear();
    GmGrille g;
    g.FColonnes[0]->FInfos = [](uint32_t ANumero, TListOkTDrawState&, TypeInfosCell& AInfos) {
        AInfos = TypeInfosCell::CreateStd(ANumero == 1 ? QStringLiteral("https://exemple.fr/a")
                                                       : QStringLiteral("file:///etc/passwd"),
                                          TAlignment::taLeftJustify, {});
        AInfos.FDrawCell = TypeDrawCell::dwLink;
        return true;
    };
    g.Clic(50, 50, 50, 50, Qt::ControlModifier);
    g.Clic(50, 80, 50, 80, Qt::ControlModifier);
    ASSERT_EQ(ouvertes.size(), 1);
    EXPECT_EQ(ouvertes[0].toString(), QStringLiteral("https://exemple.fr/a"));
    DefinirOuvreurUrl({});
}

TEST(SourisGrille, ClicDroitSurUneLigneChoisieGardeLaSelection)
{
    GmGrille g;
    g.FGrille.AffecterLignesSelectionnees(TypeEnsemble<uint32_t>({2, 3, 4}));
    g.Clic(150, 3 * 31 + 10, 150, 3 * 31 + 10, {}, Qt::RightButton);
    EXPECT_EQ(g.FGrille.GetNombreLignesSelectionnees(), 3);
    // An unselected row is selected alone.
    g.Clic(150, 6 * 31 + 10, 150, 6 * 31 + 10, {}, Qt::RightButton);
    EXPECT_EQ(g.FGrille.GetNombreLignesSelectionnees(), 1);
    EXPECT_TRUE(g.FGrille.EstLigneSelectionnee(6));
    // Without the option the right click selects nothing.
    g.FGrille.FSelectionClicDroit = false;
    g.Clic(150, 2 * 31 + 10, 150, 2 * 31 + 10, {}, Qt::RightButton);
    EXPECT_TRUE(g.FGrille.EstLigneSelectionnee(6));
    EXPECT_FALSE(g.FGrille.EstLigneSelectionnee(2));
}

TEST(SourisGrille, ExceptionDuGestionnaireAvaleeEtSelectionParGlissement)
{
    GmGrille g;
    g.FOwner.FLeverAuAppui = true;
    EXPECT_NO_THROW(g.Clic(150, 50, 150, 50));
    EXPECT_EQ(g.FOwner.FAppuis, 1);
    EXPECT_TRUE(g.FGrille.EstLigneSelectionnee(1));

    // Dragging over rows extends the selection once outside the tolerance.
    g.FOwner.FLeverAuAppui = false;
    g.Options({TListOption::goRangeSelect});
    g.FGrille.MouseDown(Qt::LeftButton, {}, 150, 40);
    g.FGrille.MouseMove(Qt::LeftButton, {}, 150, 42);
    EXPECT_EQ(g.FGrille.GetNombreLignesSelectionnees(), 1);
    g.FGrille.MouseMove(Qt::LeftButton, {}, 150, 4 * 31 + 5);
    EXPECT_EQ(g.FGrille.GetNombreLignesSelectionnees(), 4);
    g.FGrille.MouseUp(Qt::LeftButton, {}, 150, 4 * 31 + 5);
    EXPECT_EQ(g.FGrille.EtatListe(), 0);
    EXPECT_EQ(g.FGrille.PointAppui(), (TPoint{-1, -1}));
}

}   // namespace
