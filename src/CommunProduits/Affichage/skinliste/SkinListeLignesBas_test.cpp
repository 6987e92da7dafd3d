// The fixed bottom rows of the panel: their number and cells, their picture, their height and
// scaling, the hit test, and where they sit in the layout.
#include "CommunProduits/Affichage/skinliste/SkinListe.h"

#include "CommunProduits/Affichage/listsupport/DrawZoneRects.h"
#include "CommunProduits/Affichage/listsupport/GrilleColonnesEssai_test.h"
#include "CommunProduits/Affichage/skinliste/SkinListeBullesEssai_test.h"

#include <QApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

using namespace EssaiColonnes;

namespace {

// Columns A..E of 60 pixels, 5 data rows.
struct TListeBas
{
    TVWSkinListe P;
    QList<TColonneEssai*> FColonnes;

    TListeBas()
    {
        for (const char* n : {"A", "B", "C", "D", "E"}) {
            auto* c = new TColonneEssai(QString::fromLatin1(n), 60, QString());
            c->Autorisee = true;
            c->FFixedBas = [](int32_t ACol, int32_t ARow, bool ATitre) {
                return ATitre ? QStringLiteral("T%1").arg(ARow) : QStringLiteral("%1/%2").arg(ACol).arg(ARow);
            };
            P.AjouterColonne(c);
            FColonnes.append(c);
        }
        P.SetFixedCols(0);
        P.AffecterNombreLignes(5, 0, 0);
        P.resize(600, 300);
        P.AjusterDisposition();
    }
};

}   // namespace

TEST(LignesFixesBas, NombreCellulesEtImage)
{
    TListeBas t;
    const int32_t hauteurSans = t.P.Liste()->height();
    t.P.SetNombreFixedBottomRows(3);
    ASSERT_EQ(t.P.GetNombreFixedBottomRows(), 3);
    for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(t.P.FixedBottomRow(i)->Cells.size(), 5u);
    const int32_t h = t.P.GetHauteurFixedBottomRows();
    EXPECT_EQ(h, 3 * t.P.GetDefaultRowHeight());
    EXPECT_EQ(t.P.Liste()->height(), hauteurSans - h) << "the grid gives the rows its height";
    t.P.RendreFixedBottomRows();
    EXPECT_EQ(t.P.ImageFixedBottomRows().height(), h);
    EXPECT_GT(t.P.ImageFixedBottomRows().width(), 0);

    // The cells follow the column count both ways.
    t.P.SetColCount(7);
    for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(t.P.FixedBottomRow(i)->Cells.size(), 7u);
    t.P.SetColCount(2);
    for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(t.P.FixedBottomRow(i)->Cells.size(), 2u);
    t.P.SetColCount(5);

    t.P.SetNombreFixedBottomRows(0);
    EXPECT_EQ(t.P.GetNombreFixedBottomRows(), 0);
    t.P.RendreFixedBottomRows();
    EXPECT_TRUE(t.P.ImageFixedBottomRows().isNull()) << "a 0 x 0 picture";
    EXPECT_EQ(t.P.Liste()->height(), hauteurSans) << "the freed height goes back to the grid";
}

TEST(LignesFixesBas, HauteurEtEchelle)
{
    TListeBas t;
    t.P.SetNombreFixedBottomRows(1);
    TVWCustomSkinListe::TypeFixedBottomRow* r = t.P.FixedBottomRow(0);
    EXPECT_TRUE(r->DefaultRowHeight());
    r->SetRowHeight(30);
    EXPECT_FALSE(r->DefaultRowHeight());
    EXPECT_EQ(r->RowHeight(), 30);
    t.P.ChangeScale(144, 96);
    EXPECT_EQ(t.P.Liste()->NiveauZoom() <= 1, true);
    EXPECT_EQ(r->RowHeight(), 45) << "30 at 96 DPI is 45 at 144 DPI";
    t.P.SuivreHauteurParDefaut();
    EXPECT_EQ(r->RowHeight(), 45) << "a row of its own height keeps it";
}

TEST(LignesFixesBas, TitreEtPointage)
{
    TListeBas t;
    t.P.SetNombreFixedBottomRows(2);
    t.P.SetColonneTitreFixedBottomRows(2);
    t.P.RendreFixedBottomRows();
    const TVWCustomSkinListe::TypeFixedBottomRow* r0 = t.P.FixedBottomRow(0);
    const TRect titre = r0->Cells[2]->TitleRect;
    ASSERT_FALSE(titre.IsEmpty());
    EXPECT_TRUE(r0->Cells[0]->Rect.IsEmpty()) << "no data cell left of the title column";
    TListCoord coord;
    TAbstractInfoColonne* c = t.P.FixedBottomRowEnPoint({titre.Left + 2, titre.Top + 2}, coord);
    EXPECT_EQ(c, t.P.Liste()->ColonneAffichee(1));
    EXPECT_EQ(coord, (TListCoord{1, 0})) << "the title reports column FColonneTitre - 1";
    const TRect donnee = t.P.FixedBottomRow(1)->Cells[3]->Rect;
    c = t.P.FixedBottomRowEnPoint({donnee.Left + 2, donnee.Top + 2}, coord);
    EXPECT_EQ(c, t.P.Liste()->ColonneAffichee(3));
    EXPECT_EQ(coord, (TListCoord{1, 1})) << "a data cell reports a column relative to the title column";
    EXPECT_EQ(t.FColonnes[3]->FBasDessines.count(TListCoord{1, 1}), 1);
    c = t.P.FixedBottomRowEnPoint({-50, -50}, coord);
    EXPECT_EQ(c, nullptr);
    EXPECT_EQ(coord, (TListCoord{-1, -1}));

    // The title column out of view: each row is one title cell over the visible width.
    t.P.SetColonneTitreFixedBottomRows(5);
    t.P.resize(150, 300);
    t.P.AjusterDisposition();
    t.P.RendreFixedBottomRows();
    for (int32_t i = 0; i < 2; ++i) {
        const auto& cells = t.P.FixedBottomRow(i)->Cells;
        int32_t titres = 0;
        for (const auto& cel : cells) {
            if (!cel->TitleRect.IsEmpty()) {
                ++titres;
                EXPECT_GE(cel->TitleRect.Width(), t.P.ImageFixedBottomRows().width() - 4);
            }
            EXPECT_TRUE(cel->Rect.IsEmpty() || cel->Rect.Width() == 0);
        }
        EXPECT_EQ(titres, 1);
    }
}

TEST(LignesFixesBas, Disposition)
{
    TListeBas t;
    t.P.SetZoneLibre(true, QStringLiteral("Zone libre"));
    t.P.SetNombreFixedBottomRows(2);
    t.P.AjusterDisposition();
    const int32_t basGrille = t.P.Liste()->y() + t.P.Liste()->height();
    const int32_t h = t.P.GetHauteurFixedBottomRows();
    ASSERT_TRUE(t.P.AscenseurHVisible());
    EXPECT_EQ(t.P.GetOrigineFixedBottomRows().Y, t.P.Liste()->height() + 1);
    EXPECT_EQ(t.P.AscenseurH()->y(), basGrille + h) << "the horizontal bar under the bottom rows";
    EXPECT_GE(t.P.height(), t.P.AscenseurH()->y() + t.P.GetHauteurAscenseurH() + t.P.HauteurZoneLibre())
        << "the free zone under the bar";
}

TEST(LignesFixesBas, LargeurAutomatique)
{
    TListeBas t;
    const int32_t sans = t.P.Liste()->CalculerLargeurAuto(1, false);
    t.P.SetNombreFixedBottomRows(1);
    t.FColonnes[1]->FFixedBas = [](int32_t, int32_t, bool) {
        return QStringLiteral("un total bien plus large que les cellules de la colonne");
    };
    EXPECT_GT(t.P.Liste()->CalculerLargeurAuto(1, false), std::max(sans, 120)) << "the totals widen their column";
}

namespace {

// One bottom row holding, in column B, a group of three buttons and, in column C, a button.
struct TListeBasControles : TListeBas
{
    TCellGroupedButton* FGroupe = nullptr;
    TCellButton* FBouton = nullptr;
    QList<int32_t> FChangements;
    int32_t FClics = 0;
    QStringList FEvenements;

    TListeBasControles()
    {
        P.SetNombreFixedBottomRows(1);
        TVelloriaListe& g = *P.Liste();
        FGroupe = g.CreerBoutonsGroupes(QStringLiteral("g"), [this](TDrawControl*, int32_t i, bool&) { FChangements.append(i); },
                                        TypeDrawCtrlKind::dckFixedBottomCells);
        FBouton = g.CreerBoutonGlyphe(QStringLiteral("b"), 0xF007, QStringLiteral("Ouvrir <b>le</b> détail"),
                                      [this](TDrawControl*) { ++FClics; }, 0, 0, TypeDrawCtrlKind::dckFixedBottomCells);
        if (!FGroupe || !FBouton) return;
        for (const char* c : {"1", "2", "3"}) {
            TDrawGroupButtons::TGroupButton b;
            b.FCaption = QString::fromLatin1(c);
            b.FHint = QStringLiteral("Semaine ") + b.FCaption;
            b.FEnabled = true;
            FGroupe->Boutons().append(b);
        }
        // Each column places its control in its cell, as a column object does while drawn.
        const auto placer = [this](TDrawControl* AControle) {
            return [this, AControle](int32_t, int32_t, const TRect& ACellule, TListOkTDrawState) {
                TRect r;
                P.Liste()->PlacerControle(r, AControle, ACellule, 0, false, 2);
                AControle->SetBounds(r);
                AControle->SetEnabled(true);
            };
        };
        FColonnes[1]->FControleBas = placer(FGroupe);
        FColonnes[2]->FControleBas = placer(FBouton);
        P.OnMouseDown = [this](QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int32_t, int32_t) { FEvenements << "down"; };
        P.OnMouseUp = [this](QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int32_t, int32_t) { FEvenements << "up"; };
        P.OnMouseMove = [this](QObject*, Qt::KeyboardModifiers, int32_t, int32_t) { FEvenements << "move"; };
        P.show();
        P.RendreFixedBottomRows();
    }

    // A point of the rows' picture on the panel.
    QPoint SurPanneau(TPoint APoint) const
    {
        const TPoint o = P.GetOrigineFixedBottomRows();
        return {APoint.X + o.X, APoint.Y + o.Y};
    }
    QPoint CentreBouton(int32_t I) const
    {
        const TRect r = FGroupe->Boutons()[I].FRect;
        return SurPanneau({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
    }
    QPoint CentreControle(TDrawControl* C) const
    {
        const TRect r = C->GetRect();
        return SurPanneau({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
    }
};

bool ImageVide(const QImage& AImage)
{
    for (int32_t y = 0; y < AImage.height(); ++y)
        for (int32_t x = 0; x < AImage.width(); ++x)
            if (qAlpha(AImage.pixel(x, y)) != 0) return false;
    return true;
}

}   // namespace

TEST(LignesFixesBas, ControlesPlacesDansLeursCellules)
{
    TListeBasControles t;
    ASSERT_NE(t.FGroupe, nullptr) << "the panel gives the zone its canvases";
    ASSERT_NE(t.FBouton, nullptr);
    TVelloriaListe& g = *t.P.Liste();
    EXPECT_EQ(g.ZoneControle(t.FGroupe), TypeDrawCtrlKind::dckFixedBottomCells);
    EXPECT_TRUE(t.FGroupe->GetEnabled());
    // Each control lies in its cell, in the picture's coordinates.
    const TPoint o = t.P.GetOrigineFixedBottomRows();
    for (const auto& [controle, colonne] : {std::pair<TDrawControl*, int32_t>{t.FGroupe, 1}, {t.FBouton, 2}}) {
        TRect cellule = t.P.FixedBottomRow(0)->Cells[size_t(colonne)]->Rect;
        cellule.Offset(-o.X, -o.Y);
        const TRect r = controle->GetRect();
        EXPECT_TRUE(r.Left >= cellule.Left && r.Right <= cellule.Right && r.Top >= cellule.Top && r.Bottom <= cellule.Bottom)
            << colonne;
        EXPECT_EQ(t.P.DrawControlEnPoint(t.CentreControle(controle).x(), t.CentreControle(controle).y(), false), controle);
    }
    // A copy draws the rows into cells of its own: the controls keep their place.
    const TRect avant = t.FBouton->GetRect();
    t.P.CopierCSV(false);
    EXPECT_EQ(t.FBouton->GetRect(), avant);
    EXPECT_EQ(t.P.DrawControlEnPoint(t.CentreControle(t.FBouton).x(), t.CentreControle(t.FBouton).y(), false), t.FBouton);

    // Drawn on the rows' picture: the button's pixels differ from a row without it.
    const QImage avec = t.P.ImageFixedBottomRows().copy();
    t.FColonnes[2]->FControleBas = {};
    t.P.RendreFixedBottomRows();
    EXPECT_FALSE(t.FBouton->GetEnabled()) << "reset before the rows are drawn, not placed again";
    EXPECT_NE(avec, t.P.ImageFixedBottomRows());
    EXPECT_EQ(t.P.DrawControlEnPoint(t.CentreControle(t.FBouton).x(), t.CentreControle(t.FBouton).y(), true), nullptr);

    // Fewer columns: the button's column and the button go; the title column out of view leaves
    // no data cell, so no control at all.
    t.FColonnes[2]->FControleBas = [&](int32_t, int32_t, const TRect& ACellule, TListOkTDrawState) {
        TRect r;
        t.P.Liste()->PlacerControle(r, t.FBouton, ACellule, 0, false, 2);
        t.FBouton->SetBounds(r);
        t.FBouton->SetEnabled(true);
    };
    t.P.SetColCount(2);
    t.P.RendreFixedBottomRows();
    EXPECT_TRUE(t.FGroupe->GetEnabled());
    EXPECT_FALSE(t.FBouton->GetEnabled());
    t.P.SetColCount(5);
    t.P.RendreFixedBottomRows();
    EXPECT_TRUE(t.FBouton->GetEnabled());
    t.P.SetColonneTitreFixedBottomRows(5);
    t.P.resize(150, 300);
    t.P.AjusterDisposition();
    t.P.RendreFixedBottomRows();
    EXPECT_FALSE(t.FGroupe->GetEnabled());
    EXPECT_FALSE(t.FBouton->GetEnabled());
    t.P.SetColonneTitreFixedBottomRows(0);
    t.P.resize(600, 300);
    t.P.AjusterDisposition();

    // Without rows the controls go out of every hit test; the picture is 0 x 0.
    t.P.SetNombreFixedBottomRows(0);
    t.P.RendreFixedBottomRows();
    EXPECT_TRUE(t.P.ImageFixedBottomRows().isNull());
    EXPECT_FALSE(t.FGroupe->GetEnabled());
    // Rows again: a new picture, and the controls draw on it.
    t.P.SetNombreFixedBottomRows(1);
    t.P.RendreFixedBottomRows();
    EXPECT_TRUE(t.FGroupe->GetEnabled());
    EXPECT_FALSE(t.P.ImageFixedBottomRows().isNull());
}

TEST(LignesFixesBas, SourisSurLesControles)
{
    TListeBasControles t;
    ASSERT_NE(t.FGroupe, nullptr);
    TVelloriaListe& g = *t.P.Liste();

    // A click on the second button of the group: the group reads the point where it is drawn.
    QTest::mouseClick(&t.P, Qt::LeftButton, {}, t.CentreBouton(1));
    EXPECT_EQ(t.FChangements, QList<int32_t>{1});
    EXPECT_EQ(t.FEvenements, (QStringList{"down", "up"}));

    // The button clicks once, on the release over it.
    t.FEvenements.clear();
    QTest::mouseClick(&t.P, Qt::LeftButton, {}, t.CentreControle(t.FBouton));
    EXPECT_EQ(t.FClics, 1);
    // Pressed on the button, released elsewhere: no click.
    QTest::mousePress(&t.P, Qt::LeftButton, {}, t.CentreControle(t.FBouton));
    QTest::mouseRelease(&t.P, Qt::LeftButton, {}, t.CentreBouton(0));
    EXPECT_EQ(t.FClics, 1);
    EXPECT_FALSE(t.FBouton->Presse()) << "every control released";
    // The right button does not press a control.
    QTest::mouseClick(&t.P, Qt::RightButton, {}, t.CentreControle(t.FBouton));
    EXPECT_EQ(t.FClics, 1);

    // The grid's own point at the same coordinates as the button in the picture presses nothing.
    const TRect r = t.FBouton->GetRect();
    QTest::mouseClick(&g, Qt::LeftButton, {}, QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
    EXPECT_EQ(t.FClics, 1);

    // A disabled panel makes its controls inactive: a click does nothing.
    t.P.setEnabled(false);
    t.P.RendreFixedBottomRows();
    EXPECT_FALSE(t.FBouton->GetActif());
    t.P.setEnabled(true);
    const QPoint b = t.CentreControle(t.FBouton);
    QMouseEvent appui(QEvent::MouseButtonPress, b, t.P.mapToGlobal(b), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(&t.P, &appui);
    QMouseEvent relache(QEvent::MouseButtonRelease, b, t.P.mapToGlobal(b), Qt::LeftButton, Qt::NoButton, {});
    QApplication::sendEvent(&t.P, &relache);
    EXPECT_EQ(t.FClics, 1);
}

TEST(LignesFixesBas, SurvolDesControles)
{
    TListeBasControles t;
    ASSERT_NE(t.FGroupe, nullptr);
    ASSERT_TRUE(ImageVide(t.P.ImageSurcoucheFixedBottomRows()));
    const auto bouger = [&](QPoint APoint) {
        QMouseEvent e(QEvent::MouseMove, APoint, t.P.mapToGlobal(APoint), Qt::NoButton, Qt::NoButton, {});
        QApplication::sendEvent(&t.P, &e);
    };

    // Over the group: drawn hot on the layer over the picture, its hovered button followed,
    // its cursor taken, and no move event fired.
    bouger(t.CentreBouton(2));
    EXPECT_EQ(t.P.ControleBasSurvole(), t.FGroupe);
    EXPECT_FALSE(ImageVide(t.P.ImageSurcoucheFixedBottomRows()));
    EXPECT_EQ(t.FGroupe->IndexSurvol(), 2);
    EXPECT_EQ(t.P.cursor().shape(), CurseurEcran(CurseurDrawControl).shape());
    EXPECT_TRUE(t.FEvenements.isEmpty());

    // Onto the other control: the layer is cleared of the group, the button drawn hot.
    bouger(t.CentreControle(t.FBouton));
    EXPECT_EQ(t.P.ControleBasSurvole(), t.FBouton);
    EXPECT_FALSE(t.FGroupe->Etats().Contient(TEtatDrawControl::edcSurvol));
    EXPECT_FALSE(ImageVide(t.P.ImageSurcoucheFixedBottomRows()));

    // Clicked while hot: its new state goes on the picture, the hover drawing over it goes.
    const QPoint b = t.CentreControle(t.FBouton);
    QMouseEvent appui(QEvent::MouseButtonPress, b, t.P.mapToGlobal(b), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(&t.P, &appui);
    EXPECT_TRUE(t.FBouton->Presse());
    QMouseEvent relache(QEvent::MouseButtonRelease, b, t.P.mapToGlobal(b), Qt::LeftButton, Qt::NoButton, {});
    QApplication::sendEvent(&t.P, &relache);
    EXPECT_EQ(t.FClics, 1);
    EXPECT_EQ(t.P.ControleBasSurvole(), nullptr);
    EXPECT_TRUE(ImageVide(t.P.ImageSurcoucheFixedBottomRows()));
    t.FEvenements.clear();

    // Onto a cell without control: the layer is empty again and the move event fires.
    const TRect e = t.P.FixedBottomRow(0)->Cells[4]->Rect;
    bouger(QPoint(e.Left + 3, (e.Top + e.Bottom) / 2));
    EXPECT_EQ(t.P.ControleBasSurvole(), nullptr);
    EXPECT_TRUE(ImageVide(t.P.ImageSurcoucheFixedBottomRows()));
    EXPECT_EQ(t.FEvenements, QStringList{"move"});

    // Leaving the panel over a control clears its hover too.
    bouger(t.CentreControle(t.FBouton));
    ASSERT_EQ(t.P.ControleBasSurvole(), t.FBouton);
    QEvent sortie(QEvent::Leave);
    QApplication::sendEvent(&t.P, &sortie);
    EXPECT_EQ(t.P.ControleBasSurvole(), nullptr);
    EXPECT_TRUE(ImageVide(t.P.ImageSurcoucheFixedBottomRows()));

    // A control removed while hovered is forgotten without being touched (ASan).
    bouger(t.CentreBouton(0));
    ASSERT_EQ(t.P.ControleBasSurvole(), t.FGroupe);
    t.P.Liste()->RetirerControle(t.FGroupe);
    t.FGroupe = nullptr;
    t.FColonnes[1]->FControleBas = {};
    bouger(QPoint(e.Left + 3, (e.Top + e.Bottom) / 2));
    EXPECT_EQ(t.P.ControleBasSurvole(), nullptr);
}

TEST(LignesFixesBas, BullesDesControles)
{
    TListeBasControles t;
    ASSERT_NE(t.FGroupe, nullptr);
    int32_t delai = -1;
    // The control's own hint, encoded; the renewal delay left as it was.
    const QString bouton = t.P.HintPanneau({t.CentreControle(t.FBouton).x(), t.CentreControle(t.FBouton).y()}, delai);
    EXPECT_TRUE(bouton.contains(QStringLiteral("Ouvrir &lt;b&gt;le&lt;/b&gt; détail"))) << bouton.toStdString();
    EXPECT_FALSE(bouton.contains(QStringLiteral("font-weight:bold;")));
    EXPECT_EQ(delai, -1);
    EssaiBulles::TListeBulles::Garder(bouton);
    // A group tells which of its buttons is under the point.
    for (int32_t i = 0; i < 3; ++i) {
        const QString h = t.P.HintPanneau({t.CentreBouton(i).x(), t.CentreBouton(i).y()}, delai);
        EXPECT_TRUE(h.contains(QStringLiteral("Semaine %1").arg(i + 1))) << i << h.toStdString();
    }
    // The hint event shows it and keeps it from the panel's parent.
    QHelpEvent aide(QEvent::ToolTip, t.CentreControle(t.FBouton), t.P.mapToGlobal(t.CentreControle(t.FBouton)));
    EXPECT_TRUE(QApplication::sendEvent(&t.P, &aide));
}
