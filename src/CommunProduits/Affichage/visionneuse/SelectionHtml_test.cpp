/*
 * Checks the mouse selection against a slow reference that tries every column of the band, then
 * checks how selected pieces are joined into text. The first test lays out one small page, feeds
 * 400 pairs of pseudo-random points to both computations and wants equal lists. The second fills a
 * list by hand, sorts it and joins it, with no document involved. The reference shares the
 * document, the list type and its sort with the tested code, but not the arithmetic on edges.
 */
#include "CommunProduits/Affichage/visionneuse/SelectionHtml.h"

#include "CommunProduits/Affichage/drawing/RecordingCanvas.h"
#include "CommunProduits/Affichage/html/HtmlDocument.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

// The rule as first written: every column of the band is tried against each rectangle.
void SelectionParColonnes(const THtmlDocument& ADocument, int32_t ALargeur, TPoint A, TPoint B, TListTxtInfo& L)
{
    L.clear();
    const TPoint F = B.Y <= A.Y ? B : A;
    const TPoint G = B.Y <= A.Y ? A : B;
    // One row is added below the lower point, so the band still holds a row when both points share
    // the same Y.
    const TRect bande{0, F.Y, ALargeur, G.Y + 1};
    // Left and Top belong to the rectangle, Right and Bottom do not: {0, 0, 20, 15} holds x = 19
    // but not x = 20.
    auto dans = [](const TRect& R, int32_t x, int32_t y) { return R.Left <= x && x < R.Right && R.Top <= y && y < R.Bottom; };
    bool I = false;
    for (const THtmlContent* n : ADocument.FlatChildNodes()) {
        if (!THtmlDocument::TestInLineType(n, {TypeHtmlInLine::hiText})) continue;
        const auto* t = static_cast<const THtmlInLine*>(n);
        if (t->TextAngle() != 0) continue;
        bool plein = false;
        for (const QChar c : t->ClearText()) plein = plein || c > u' ';
        if (!plein) continue;
        for (std::size_t i = 0; i < t->Rects().size(); ++i) {
            const TRect& R = t->Rects()[i];
            if (!(R.Left < bande.Right && bande.Left < R.Right && R.Top < bande.Bottom && bande.Top < R.Bottom)) continue;
            bool hitF = false, startF = false, hitG = false, endG = false;
            // bande.Right is included, so column ALargeur is tried too; the tested code must stop
            // at the same last column.
            for (int32_t x = bande.Left; x <= bande.Right; ++x) {
                if (dans(R, x, F.Y)) {
                    hitF = true;
                    startF = startF || x >= F.X;
                }
                if (dans(R, x, G.Y)) {
                    hitG = true;
                    endG = endG || x <= G.X;
                }
            }
            const bool spans = R.Top > bande.Top && R.Bottom < bande.Bottom;
            const bool avant = I;
            // Once true it stays true for the nodes that follow, so the result depends on the
            // order of FlatChildNodes.
            I = I || spans || (hitF && !hitG) || (hitG && !hitF);
            // Pieces taken under the single-row rule are dropped as soon as the selection proves
            // to span rows.
            if (I != avant) L.clear();
            bool ajout = I ? (startF || endG || spans)
                           : (F.X <= G.X ? R.Right >= F.X && R.Left <= G.X : R.Right >= G.X && R.Left <= F.X);
            if (!ajout) continue;
            bool deja = false;
            // The first piece found for a rectangle wins; the tested code reaches the same result
            // by removing doubles after the sort.
            for (const auto& p : L) deja = deja || p.FTxtRect == R;
            if (!deja) L.push_back({i < t->TextArray().size() ? t->TextArray()[i] : QString(), R});
        }
    }
    L.Trier();
}

} // namespace

// The edge-based computation gives what the per-column scan gives, for points inside, between
// and outside the rows, on both sides of the page and in both directions.
TEST(SelectionHtml, SameAnswerAsTheColumnScan)
{
    THtmlDocument d;
    d.SetHTMLString(QStringLiteral("<p>Le conseil de classe se réunit <b>mardi</b> à 17 h en salle 12.</p>"
                                   "<p>Les parents délégués sont invités ; l'ordre du jour suit.</p>"
                                   "<ul><li>bilan du trimestre</li><li>orientation</li></ul>"
                                   "<p style=\"text-align:right\">Le secrétariat</p><p>   </p><p>fin</p>"));
    d.SetDefaultFont(QStringLiteral("Arial"), 10, {});
    d.SetPPICanvas(96);
    ASSERT_TRUE(d.PrepareDocument());
    constexpr int32_t largeur = 220;
    TRecordingCanvas c(TRect{0, 0, largeur, 2000});
    THtmlDocument::TypeDrawErrors erreurs;
    const TRect r = d.Draw(c, TRect{0, 0, largeur, 2000}, {THtmlDocument::TypeDrawOption::doViewerMode}, erreurs);
    // A fixed seed gives the same pairs at each run, so a failure can be reproduced.
    QRandomGenerator alea(42);
    int32_t nonVides = 0;
    for (int32_t essai = 0; essai < 400; ++essai) {
        const TPoint A{int32_t(alea.bounded(-20, largeur + 20)), int32_t(alea.bounded(-5, r.Bottom + 5))};
        const TPoint B{int32_t(alea.bounded(-20, largeur + 20)), int32_t(alea.bounded(-5, r.Bottom + 5))};
        TListTxtInfo rapide, oracle;
        CalculerSelection(d, largeur, A, B, rapide);
        SelectionParColonnes(d, largeur, A, B, oracle);
        ASSERT_EQ(rapide, oracle) << "(" << A.X << "," << A.Y << ") -> (" << B.X << "," << B.Y << ")";
        nonVides += rapide.empty() ? 0 : 1;
        for (const TRectTextInfo& p : rapide) ASSERT_FALSE(p.FTxtInfo.isEmpty());
    }
    // Equal lists prove nothing when both are empty: more than half of the pairs must select
    // something.
    EXPECT_GT(nonVides, 200);
}

TEST(SelectionHtml, TextJoinsRowsWithCrLf)
{
    TListTxtInfo l;
    // Pushed out of reading order: the sort gives "un ", "mots", "deux", the empty piece, then
    // "trois". The empty piece adds neither text nor a line break.
    l.push_back({QStringLiteral("deux"), {0, 20, 30, 35}});
    l.push_back({QStringLiteral("un "), {0, 0, 20, 15}});
    l.push_back({QString(), {40, 20, 50, 35}});
    l.push_back({QStringLiteral("mots"), {20, 0, 40, 15}});
    l.push_back({QStringLiteral("trois"), {0, 40, 30, 55}});
    l.Trier();
    EXPECT_EQ(TexteSelection(l), QStringLiteral("un mots\r\ndeux\r\ntrois"));
    EXPECT_EQ(TexteSelection({}), QString());
}
