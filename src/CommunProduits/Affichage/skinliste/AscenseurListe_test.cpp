/*
 * Checks how the list's scroll bars turn a scroll code into a new first row or column and a
 * corrected thumb position. The vertical bar is compared with a plain walk over the rows, and
 * further cases cover hidden rows, content that fits, the last full page, editing in place, totals
 * past 32 bits and repainting. A test builds a panel, changes its heights, size or row count, lays
 * it out again, then calls the bar's handler directly and reads back the grid and the position.
 * The top row has to be set before a request, because the answer depends on it.
 */
#include "CommunProduits/Affichage/skinliste/SkinListe.h"

#include <QImage>
#include <QPixmap>
#include <QScrollBar>
#include <random>
#include <gtest/gtest.h>

namespace {

// A panel of three 60-pixel columns and ALignes data rows of 22 under one title row.
struct AlPanneau
{
    TVWSkinListe P;
    // With no fixed column, column 0 scrolls like the others. The default columns take 180 pixels
    // plus their lines and fit in the width of 500, while 50 rows of 22 already pass the height of
    // 300. The layout runs after the resize because the tests read the bars' ranges straight after
    // construction.
    explicit AlPanneau(int32_t ALignes, int32_t ACols = 3, int32_t ALargeur = 60, int32_t W = 500, int32_t H = 300)
    {
        P.SetColCount(ACols);
        P.SetFixedCols(0);
        for (int32_t i = 0; i < ACols; ++i) P.SetColWidths(i, ALargeur);
        P.AffecterNombreLignes(ALignes, 0, 0);
        P.resize(W, H);
        P.AjusterDisposition();
        P.AjusterDisposition();
    }
    TVelloriaListe& G() { return *P.Liste(); }
    TVWAscenseurVListe& V() { return *P.AscenseurV(); }
    int32_t Defiler(TVWAscenseurListe& ABarre, TScrollCode ACode, int32_t APosition)
    {
        // The handler takes the position by reference and rewrites this local copy, so the value
        // returned is where the bar settled, not what was asked.
        ABarre.Defiler(ABarre.ScrollBar(), ACode, APosition);
        return APosition;
    }
};

// The scroll codes walked element by element: the reference for the bar's logarithmic answers.
// The line after the last element does not count when telling whether elements fit.
struct AlReponse
{
    int32_t Position = 0;
    int32_t Premier = -1;   // unchanged
};

// Reads the grid's current top row and heights without moving anything, so it must run before the
// handler it is compared with. Positions are plain pixel sums, not divided by Echelle(), which
// suits lists whose scale is 1.
AlReponse AlDefilerNaif(TVelloriaListe& G, TVWAscenseurListe& B, TScrollCode ACode, int32_t APosition)
{
    // Rows 0 to F - 1 are titles and F to N - 1 are data; L is the one-pixel line under a shown
    // row.
    const int32_t F = G.FixedRows(), N = G.RowCount(), E = G.height(), L = 1;
    int32_t T = G.TopRow();
    const auto taille = [&](int32_t i) { return i >= 0 && i < N ? G.RowHeight(i) : 0; };
    // A hidden row has height 0 and adds no line either; a shown row of 22 adds 23.
    const auto ajouter = [&](int64_t& A, int32_t i) {
        if (taille(i) != 0) A += taille(i) + L;
    };
    // cache is the height scrolled away above the top row, hence the pixel position of that row.
    // With one title row and rows of 22, top row 8 hides seven rows: 161 pixels.
    int64_t fixe = 0, cache = 0;
    for (int32_t i = 0; i < F; ++i) ajouter(fixe, i);
    for (int32_t i = F; i < T; ++i) ajouter(cache, i);
    AlReponse r;
    r.Position = APosition;
    const auto premier = [&](int32_t i) {
        // An index outside the data rows, such as the N reached when even the last row does not
        // fit, leaves the top row unchanged.
        if (i >= F && i < N) r.Premier = i;
    };
    const auto haut = [&] {
        r.Position = 0;
        premier(F);
    };
    const auto bas = [&] {
        r.Position = B.ScrollBar()->Max() - B.ScrollBar()->PageSize() + L;
        // The extra L makes up for the line after the last row. With 275 pixels free, A starts at
        // 276 and twelve rows of 23 bring it to exactly 0, so all twelve fit.
        int64_t A = E - fixe + L;
        for (int32_t i = N - 1; i >= F; --i) {
            if (taille(i) == 0) continue;
            A -= taille(i) + L;
            if (A < 0) {
                // Row i is the first that no longer fits, so the page starts just below it. When
                // the loop ends without getting here, the data rows fit together and the top row
                // stays.
                premier(i + 1);
                return;
            }
        }
    };
    const int64_t W = E - fixe;
    switch (ACode) {
    case TScrollCode::scLineUp:
        if (T > F) {
            if (taille(T - 1) > 0) {
                // One row up takes off that row and its line: from 161 with a row of 22 above, the
                // position becomes 138.
                r.Position = int32_t(cache - taille(T - 1) - L);
                premier(T - 1);
                return r;
            }
            for (int32_t i = T - 2; i >= F; --i)
                if (taille(i) > 0) {
                    r.Position = int32_t(cache - taille(i) - L);
                    premier(i);
                    return r;
                }
        }
        haut();
        return r;
    case TScrollCode::scLineDown: {
        if (T >= N) return r;
        // A hidden top row would give a step of one line pixel and nothing visible, so the step is
        // measured on the next shown row. cache stays right, since the skipped rows add nothing to
        // it.
        if (taille(T) == 0)
            for (int32_t i = T; i < N; ++i)
                if (taille(i) != 0) {
                    T = i;
                    break;
                }
        int64_t A = fixe;
        for (int32_t i = T; i < N; ++i) {
            ajouter(A, i);
            // Something still overflows below, so one row can go; if the loop ends instead, the
            // rest is visible and the answer is the last page.
            if (A - L > E) {
                r.Position = int32_t(cache + taille(T) + L);
                premier(T + 1);
                return r;
            }
        }
        bas();
        return r;
    }
    case TScrollCode::scPageUp:
        if (cache > W) {
            int64_t A = 0;
            for (int32_t i = T - 1; i >= F; --i) {
                ajouter(A, i);
                if (A > W) {
                    // Row i passed the space, so it is taken back out. With W at 277, top row 21
                    // and rows of 22, cache is 460, twelve rows make 276, and the position is 184
                    // with row 9 on top.
                    r.Position = int32_t(cache - (A - taille(i) - L));
                    if (r.Position <= 0) haut();
                    else premier(i + 1);
                    return r;
                }
            }
        }
        haut();
        return r;
    case TScrollCode::scPageDown: {
        int64_t A = 0;
        for (int32_t i = T; i < N; ++i) {
            ajouter(A, i);
            if (A > W) {
                if (cache + A >= B.GetTailleTotale() - E) bas();
                else {
                    r.Position = int32_t(cache + A);
                    // The row cut by the bottom edge becomes the top, to be shown whole. The lower
                    // bound F + 1 makes the list leave the first data row even when that row alone
                    // is taller than the space.
                    premier(std::max(F + 1, i));
                }
                return r;
            }
        }
        bas();
        return r;
    }
    case TScrollCode::scTrack: {
        int64_t A = 0, S = 0;
        for (int32_t i = F; i < N; ++i) {
            ajouter(A, i);
            // Row i spans the pixels from S up to A, so a position inside a row snaps back to its
            // start: 37 over rows of 22 falls in the second row and gives 23. Hidden rows span
            // nothing and are never picked; with the first rows hidden, position 0 therefore picks
            // the first shown row.
            if (A > APosition) {
                if (APosition >= B.ScrollBar()->Max() - B.ScrollBar()->PageSize() + 1) bas();
                else if (i == F) haut();
                else {
                    int64_t reste = 0;
                    for (int32_t j = i; j < N; ++j) ajouter(reste, j);
                    // Starting at this row would leave blank space under the last one, so the full
                    // last page is used.
                    if (reste - L <= W) bas();
                    else {
                        r.Position = int32_t(S);
                        premier(i);
                    }
                }
                return r;
            }
            S = A;
        }
        return r;
    }
    default: return r;
    }
}

} // namespace

TEST(AscenseurListe, ChaqueCodeDeDefilementSelonLaMarcheElementParElement)
{
    AlPanneau s(300);
    // The fixed seed makes mt19937 give the same heights on each run, so a failure can be
    // reproduced. Two of the six choices are 0, which hides about a third of the rows.
    std::mt19937 alea(7);
    const int32_t hauteurs[] = {0, 0, 15, 22, 40, 22};
    ASSERT_TRUE(s.P.BeginUpdate());
    for (int32_t i = 1; i < s.G().RowCount(); ++i) s.P.SetRowHeights(i, hauteurs[alea() % 6]);
    // The last rows shown, the first ones hidden: both ends are reached over hidden rows.
    for (int32_t i = 1; i <= 4; ++i) s.P.SetRowHeights(i, 0);
    s.P.SetRowHeights(s.G().RowCount() - 1, 22);
    s.P.EndUpdate();
    s.V().MettreAJourAscenseur();
    ASSERT_TRUE(s.V().ScrollBar()->isEnabled());
    const int32_t N = s.G().RowCount();
    const TScrollCode codes[] = {TScrollCode::scLineUp, TScrollCode::scLineDown, TScrollCode::scPageUp,
                                 TScrollCode::scPageDown, TScrollCode::scTrack};
    int32_t comparaisons = 0;
    for (int32_t depart : {1, 2, 5, 6, 40, 150, N - 30, N - 2, N - 1}) {
        for (TScrollCode code : codes) {
            for (int32_t demande : {0, 37, 1000, 2500, s.V().ScrollBar()->Max() - s.V().ScrollBar()->PageSize() + 1}) {
                // The asked position matters just for scTrack, so the other four codes run once.
                // That makes 9 requests for each of 9 starting rows, 81 comparisons in all.
                if (code != TScrollCode::scTrack && demande != 0) continue;
                s.G().SetTopRow(depart);
                // The expected answer is worked out between SetTopRow and Defiler, while the grid
                // still stands on the starting row.
                const AlReponse attendu = AlDefilerNaif(s.G(), s.V(), code, demande);
                const int32_t position = s.Defiler(s.V(), code, demande);
                const int32_t premier = attendu.Premier < 0 ? depart : attendu.Premier;
                EXPECT_EQ(s.G().TopRow(), premier) << int(code) << " from " << depart << " asked " << demande;
                EXPECT_EQ(position, attendu.Position) << int(code) << " from " << depart << " asked " << demande;
                ++comparaisons;
            }
        }
    }
    EXPECT_GT(comparaisons, 50);
}

TEST(AscenseurListe, LigneMonteeAuDessusDesLignesCachees)
{
    AlPanneau s(50);
    for (int32_t i : {5, 6, 7}) s.P.SetRowHeights(i, 0);
    s.G().SetTopRow(8);
    s.Defiler(s.V(), TScrollCode::scLineUp, 0);
    EXPECT_EQ(s.G().TopRow(), 4);
    // Nothing shown above: the top.
    for (int32_t i : {1, 2, 3, 4}) s.P.SetRowHeights(i, 0);
    s.G().SetTopRow(8);
    // The 99 passed in must be replaced by 0, and row 1 becomes the top although it is hidden.
    EXPECT_EQ(s.Defiler(s.V(), TScrollCode::scLineUp, 99), 0);
    EXPECT_EQ(s.G().TopRow(), 1);
}

TEST(AscenseurListe, ColonnesQuiTiennentToutesLaPremiereNeBougePas)
{
    AlPanneau s(50, 3, 60);
    TVWAscenseurHListe& h = *s.P.AscenseurH();
    EXPECT_FALSE(h.ScrollBar()->isEnabled());
    const int32_t avant = s.G().LeftCol();
    s.Defiler(h, TScrollCode::scLineDown, 0);
    EXPECT_EQ(s.G().LeftCol(), avant);
    // Wider than the grid: a line down moves one column.
    AlPanneau large(50, 12, 100);
    TVWAscenseurHListe& h2 = *large.P.AscenseurH();
    ASSERT_TRUE(h2.ScrollBar()->isEnabled());
    // A column of 100 and its line make 101.
    EXPECT_EQ(large.Defiler(h2, TScrollCode::scLineDown, 0), 101);
    EXPECT_EQ(large.G().LeftCol(), 1);
}

TEST(AscenseurListe, PlusRienADefilerPlusDePouce)
{
    // once the panel is wide (or tall) enough, the range of the narrower panel leaves no thumb
    AlPanneau s(50, 12, 100);
    for (TVWAscenseurListe* barre : {static_cast<TVWAscenseurListe*>(s.P.AscenseurH()), static_cast<TVWAscenseurListe*>(&s.V())})
        ASSERT_TRUE(barre->ScrollBar()->isEnabled());
    // Twelve columns of 100 and 51 rows of 22, lines included, come to about 1212 by 1173, so 1400
    // holds both ways.
    s.P.resize(1400, 1400);
    s.P.AjusterDisposition();
    s.P.AjusterDisposition();
    for (TVWAscenseurListe* barre : {static_cast<TVWAscenseurListe*>(s.P.AscenseurH()), static_cast<TVWAscenseurListe*>(&s.V())}) {
        EXPECT_FALSE(barre->ScrollBar()->isEnabled()) << barre->objectName().toStdString();
        EXPECT_EQ(barre->ScrollBar()->maximum(), barre->ScrollBar()->minimum()) << barre->objectName().toStdString();
    }
    // narrower again: the range comes back
    s.P.resize(500, 300);
    s.P.AjusterDisposition();
    s.P.AjusterDisposition();
    EXPECT_TRUE(s.P.AscenseurH()->ScrollBar()->isEnabled());
    EXPECT_GT(s.P.AscenseurH()->ScrollBar()->maximum(), 0);
}

TEST(AscenseurListe, PouceAuBoutMontreLaDernierePagePleine)
{
    AlPanneau s(1000);
    TVWScrollBar& b = *s.V().ScrollBar();
    // The exact end of the thumb's travel, the range's maximum and a point a little past the end
    // must give the same page.
    for (int32_t demande : {b.Max() - b.PageSize() + 1, b.Max(), b.Max() - b.PageSize() + 5}) {
        s.G().SetTopRow(1);
        s.Defiler(s.V(), TScrollCode::scTrack, demande);
        TInfoDessinListe info;
        s.G().CalcDrawInfo(info);
        EXPECT_EQ(info.DerniereLigneComplete, s.G().RowCount() - 1) << demande;
        // One more row above would not fit: the grid is full.
        const int64_t depuisPrecedente = s.G().DecalageLigne(s.G().TopRow() - 1, s.G().RowCount(), 1);
        EXPECT_GT(depuisPrecedente + info.LimiteFixeY, s.G().height()) << demande;
    }
}

TEST(AscenseurListe, AucunDefilementPendantUneEditionEnPlace)
{
    AlPanneau s(200);
    s.G().SetTopRow(20);
    s.V().SynchroniserPosition();
    const int32_t valeur = s.V().ScrollBar()->value();
    s.G().SetEditionRectEnCours(true);
    for (TScrollCode code : {TScrollCode::scPageDown, TScrollCode::scLineUp, TScrollCode::scTop, TScrollCode::scTrack}) {
        EXPECT_EQ(s.Defiler(s.V(), code, 3), valeur);
        EXPECT_EQ(s.G().TopRow(), 20);
    }
    // Starts true so that the handler has to refuse the change itself.
    bool accepte = true;
    s.V().ScrollBar()->OnBeforeChange(s.V().ScrollBar(), accepte);
    EXPECT_FALSE(accepte);
    s.G().SetEditionRectEnCours(false);
    s.Defiler(s.V(), TScrollCode::scTop, 3);
    EXPECT_EQ(s.G().TopRow(), 1);
}

TEST(AscenseurListe, CentMillionsDeLignesSommeesSurSoixanteQuatreBits)
{
    // 10^8 rows of 22 and a line: 2.3 * 10^9 pixels, past a 32-bit sum.
    AlPanneau s(100000000);
    const int64_t total = s.V().GetTailleTotale();
    // 2299999999 is above 2147483647; wrapped to 32 bits it would turn negative, which the checks
    // for values above 0 below would catch.
    EXPECT_EQ(total, int64_t(100000000) * 23 - 1);
    TVWScrollBar& b = *s.V().ScrollBar();
    EXPECT_TRUE(b.isEnabled());
    EXPECT_GT(s.V().Echelle(), 1);
    EXPECT_GT(b.Max(), 0);
    EXPECT_GT(b.PageSize(), 0);
    EXPECT_EQ(b.Max(), int32_t(total / s.V().Echelle()));
    EXPECT_GT(s.P.GetHauteurIdeale(), 0);
    EXPECT_GT(s.P.GetHauteurMinimale(), 0);

    // The last page is reached by the thumb and by the end key.
    for (TScrollCode code : {TScrollCode::scTrack, TScrollCode::scBottom}) {
        s.G().SetTopRow(1);
        s.Defiler(s.V(), code, b.Max() - b.PageSize() + 1);
        TInfoDessinListe info;
        s.G().CalcDrawInfo(info);
        EXPECT_EQ(info.DerniereLigneComplete, s.G().RowCount() - 1);
    }
    // The middle of the thumb shows the middle row, a whole row.
    s.G().SetTopRow(1);
    const int32_t position = s.Defiler(s.V(), TScrollCode::scTrack, b.Max() / 2);
    // One step of the thumb covers several pixels and the divisions round down, hence the
    // tolerance of ten rows.
    EXPECT_NEAR(double(s.G().TopRow()), 50000000.0, 10.0);
    EXPECT_EQ(position, int32_t(s.G().DecalageLigne(1, s.G().TopRow(), 1) / s.V().Echelle()));
    const int32_t milieu = s.G().TopRow();
    s.Defiler(s.V(), TScrollCode::scPageDown, 0);
    EXPECT_GT(s.G().TopRow(), milieu);
    s.V().SynchroniserPosition();
    EXPECT_GT(b.value(), b.Max() / 2 - 1);
}

TEST(AscenseurListe, UneBarreRepeinteSeMontreCommeLeStyleLaDessine)
{
    // the list's bar keeps the picture of each state it was drawn in: drawn again, and after each
    // change of position, range, size or colours, it shows what the style draws for a plain bar
    AlPanneau s(200);
    TVWScrollBar& b = *s.V().ScrollBar();
    const auto reference = [&b] {
        QScrollBar r(b.orientation());
        r.setAutoFillBackground(b.autoFillBackground());
        r.setPalette(b.palette());
        // The range goes in before the value, because QScrollBar clamps a value to its current
        // range, 0 to 99 by default.
        r.setRange(b.minimum(), b.maximum());
        r.setPageStep(b.pageStep());
        r.setValue(b.value());
        r.setEnabled(b.isEnabled());
        r.resize(b.size());
        return r.grab().toImage();
    };
    const auto verifier = [&](const char* ACas) {
        // the first grab lays the panel out: the plain bar copies the state it leaves
        const QImage premiere = b.grab().toImage();
        const QImage attendue = reference();
        EXPECT_EQ(premiere, attendue) << ACas;
        EXPECT_EQ(b.grab().toImage(), attendue) << ACas << ", drawn again";
    };
    verifier("haut");
    b.setValue(b.maximum() / 2);
    verifier("milieu");
    b.setValue(b.maximum());
    verifier("bas");
    // The changes add up: the later cases keep the shorter list and the value the bar was left
    // with.
    s.G().AffecterNombreLignes(40, 0, 0);
    s.P.AjusterDisposition();
    s.P.AjusterDisposition();
    verifier("moins de lignes");
    s.P.resize(500, 420);
    s.P.AjusterDisposition();
    s.P.AjusterDisposition();
    verifier("plus haute");
    QPalette p = b.palette();
    p.setColor(QPalette::Button, QColor(0x4B, 0x4B, 0x4B));
    p.setColor(QPalette::Window, QColor(0, 0, 0));
    b.setPalette(p);
    verifier("autres couleurs");
}
