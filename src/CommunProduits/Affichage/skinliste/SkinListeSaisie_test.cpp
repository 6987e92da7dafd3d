/*
 * Sends Qt mouse and key events to the grid inside the panel and checks what the panel makes of
 * them. Each test builds its own SsPanneau, aims at cells through Centre and then reads the
 * callbacks' records, the selection or the sort cursor. The panel has to be shown and laid out
 * before any click, since the points come from the cell rectangles. One test fixes the exact order
 * of callbacks for a click on a row, another tells a title click from a drag, and the last follows
 * arrow keys and typed text.
 */
#include "CommunProduits/Affichage/skinliste/SkinListe.h"

#include "CommunProduits/Affichage/listsupport/GrilleColonnesEssai_test.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace EssaiColonnes;

namespace {

// A panel of three columns C1..C3 of 80 pixels, a title row and ten data rows; the grid's
// click tolerance 4 x 4.
struct SsPanneau
{
    TVWSkinListe P;
    SsPanneau()
    {
        for (int32_t i = 1; i <= 3; ++i) {
            auto* c = new TColonneEssai(QStringLiteral("C%1").arg(i), 80, QString());
            c->Autorisee = true;
            P.AjouterColonne(c);
        }
        P.SetFixedCols(0);
        P.AffecterNombreLignes(10, 0, 0);
        for (int32_t i = 0; i < P.GetColCount(); ++i) P.SetColWidths(i, 80);
        P.resize(400, 300);
        P.show();
        // Lays the panel out after the size and widths are set, so that CellRect gives the
        // rectangles Centre relies on.
        P.AjusterDisposition();
        G().SetToleranceClic(QSize(4, 4));
    }
    TVelloriaListe& G() { return *P.Liste(); }
    // The middle of a cell in the grid's own coordinates, which is why the events are sent to G()
    // and not to the panel.
    QPoint Centre(int32_t ACol, int32_t ARow)
    {
        const TRect r = G().CellRect(ACol, ARow);
        return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    }
};

TEST(SkinListeSaisie, OrdreDesEvenementsDUnClicSurUneLigne)
{
    SsPanneau s;
    TVWCustomSkinListe& p = s.P;
    QStringList journal;
    p.OnSelectKind = [&](QObject*, int32_t, int32_t, TypeCellSelectKind&) { journal << QStringLiteral("OnSelectKind"); };
    p.OnBeforeMouseDown = [&](QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int32_t, int32_t) {
        journal << QStringLiteral("OnBeforeMouseDown");
    };
    p.OnSelectCell = [&](QObject*, int32_t, int32_t, bool&) { journal << QStringLiteral("OnSelectCell"); };
    p.SurAfficherInfos = [&](QObject*) { journal << QStringLiteral("SurAfficherInfos"); };
    p.SurSelection = [&](QObject*) { journal << QStringLiteral("SurSelection"); };
    p.OnMouseDown = [&](QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int32_t, int32_t) {
        journal << QStringLiteral("OnMouseDown");
    };
    p.OnMouseUp = [&](QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int32_t, int32_t) {
        journal << QStringLiteral("OnMouseUp");
    };
    // Sorting is switched on so that a click on a data row could betray itself: "Tri" would enter
    // the journal, and the expected list has none.
    p.SetNombreTris(1);
    p.SurAutoriserTri = [&](QObject*, int32_t, int32_t, const QString&, bool&) { journal << QStringLiteral("Tri"); };
    const QPoint c = s.Centre(1, 3);
    QTest::mouseClick(&s.G(), Qt::LeftButton, {}, c);
    // OnSelectCell comes twice, before the information and selection callbacks and again after
    // them, so a handler must bear being called twice for one click.
    EXPECT_EQ(journal, (QStringList{QStringLiteral("OnSelectKind"), QStringLiteral("OnBeforeMouseDown"),
                                    QStringLiteral("OnSelectCell"), QStringLiteral("SurAfficherInfos"),
                                    QStringLiteral("SurSelection"), QStringLiteral("OnSelectCell"),
                                    QStringLiteral("OnMouseDown"), QStringLiteral("OnMouseUp")}));
    EXPECT_TRUE(s.G().EstLigneSelectionnee(3));
}

TEST(SkinListeSaisie, UnClicDeTitreDonneLaColonneAuCurseurDeTri)
{
    SsPanneau s;
    TVWCustomSkinListe& p = s.P;
    p.SetNombreTris(1);
    // The cursor starts on C1 so that each later change of name is visible. There are no fixed
    // columns, so column index 2 is C3.
    p.CurseurTri(1)->SetNomColonne(QStringLiteral("C1"));
    QTest::mouseClick(&s.G(), Qt::LeftButton, {}, s.Centre(2, 0));
    EXPECT_EQ(p.CurseurTri(1)->GetNomColonne(), QStringLiteral("C3"));
    // Three pixels away is still a click; four is not.
    QTest::mousePress(&s.G(), Qt::LeftButton, {}, s.Centre(1, 0));
    QTest::mouseRelease(&s.G(), Qt::LeftButton, {}, s.Centre(1, 0) + QPoint(4, 0));
    EXPECT_EQ(p.CurseurTri(1)->GetNomColonne(), QStringLiteral("C3"));
    // The same press with a shorter move now changes the cursor to C2, which shows that the
    // release four pixels away was refused for its distance, not its place.
    QTest::mousePress(&s.G(), Qt::LeftButton, {}, s.Centre(1, 0));
    QTest::mouseRelease(&s.G(), Qt::LeftButton, {}, s.Centre(1, 0) + QPoint(3, 0));
    EXPECT_EQ(p.CurseurTri(1)->GetNomColonne(), QStringLiteral("C2"));
}

TEST(SkinListeSaisie, ClavierParLesEvenementsDeQt)
{
    SsPanneau s;
    TVWCustomSkinListe& p = s.P;
    QList<int32_t> touches;
    p.OnKeyDown = [&](QObject*, int32_t& AKey, Qt::KeyboardModifiers) { touches << AKey; };
    s.G().setFocus();
    s.G().SelectionnerLigneSeule({0, 1});
    QTest::keyClick(&s.G(), Qt::Key_Down);
    // The arrow of the numeric keypad must reach OnKeyDown with the same code as the ordinary one.
    // Two steps from row 1 end on row 3.
    QTest::keyClick(&s.G(), Qt::Key_Down, Qt::KeypadModifier);
    EXPECT_TRUE(s.G().EstLigneSelectionnee(3));
    EXPECT_EQ(touches, (QList<int32_t>{TVelloriaListe::vkBas, TVelloriaListe::vkBas}));

    // The owner's parser is asked with the characters typed.
    QStringList textes;
    // Receives the whole text typed so far, not the last character, and its answer becomes the
    // selected row, here 5.
    p.SurParseur = [&](QObject*, const QString& ATexte) {
        textes << ATexte;
        return 5;
    };
    QTest::keyClicks(&s.G(), QStringLiteral("ab"));
    EXPECT_EQ(textes, (QStringList{QStringLiteral("a"), QStringLiteral("ab")}));
    EXPECT_TRUE(s.G().EstLigneSelectionnee(5));
    QTest::keyClick(&s.G(), Qt::Key_Escape);
    EXPECT_TRUE(s.G().TexteFrappe().isEmpty());
}

} // namespace
