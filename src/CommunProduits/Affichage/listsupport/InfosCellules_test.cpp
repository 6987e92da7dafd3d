/*
 * Checks how the grid turns a displayed cell into a descriptor: which article a row stands for,
 * what the column's closure fills in, how a span covers its neighbours, and what the export,
 * statistics and capture paths read back. No grid is shared between tests, and a row source is
 * attached with Source() before any article can be asked for. Columns answer through replaceable
 * closures, so a test changes a cell by assigning FInfos or FDessin again. Tests that depend on an
 * export mode keep a TCaptureCellules alive on the grid's drawing object for as long as that mode
 * is needed.
 */
#include "CommunProduits/Affichage/listsupport/GrilleColonnesEssai_test.h"

#include <QImage>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using namespace EssaiColonnes;

// Every cell of a column holds "<column>-<article>".
void IcTextes(TColonneEssai* AColonne)
{
    // The closure is stored in the column it points to, so the captured pointer stays valid as
    // long as the column keeps it. The name is read at each call: column C1 asked for article 3
    // answers "C1-3".
    AColonne->FInfos = [AColonne](uint32_t ANumero, TListOkTDrawState&, TypeInfosCell& AInfos) {
        AInfos = TypeInfosCell::CreateStd(QStringLiteral("%1-%2").arg(AColonne->Nom).arg(ANumero),
                                          TAlignment::taLeftJustify, QString());
        return true;
    };
}

TEST(InfosCellules, NumeroArticleDUneLigne)
{
    TGrilleEssai g;
    // A stale 9 goes in before the first two refusals because a variable already at zero would not
    // show that GetNumeroArticle resets its output.
    uint32_t article = 9;
    EXPECT_FALSE(g.FGrille.GetNumeroArticle(2, article, false)) << "no row source";
    EXPECT_EQ(article, 0u);

    TInterfaceurEssai* s = g.Source(4);
    article = 9;
    EXPECT_FALSE(g.FGrille.GetNumeroArticle(0, article, false)) << "title row";
    EXPECT_EQ(article, 0u);
    EXPECT_TRUE(g.FGrille.GetNumeroArticle(3, article, false));
    EXPECT_EQ(article, 3u);
    // Four articles sit below title row 0, so rows 1 to 4 are valid and 5 is the first past the
    // end.
    EXPECT_FALSE(g.FGrille.GetNumeroArticle(5, article, false)) << "beyond the index";
    EXPECT_FALSE(g.FGrille.GetNumeroArticle(3, article, true)) << "no tree shown";
    s->FArbre = true;
    EXPECT_TRUE(g.FGrille.GetNumeroArticle(3, article, true));
    // The tree is still on and is not asked for here, so the absent index alone explains the
    // refusal.
    s->FAvecIndex = false;
    EXPECT_FALSE(g.FGrille.GetNumeroArticle(3, article, false)) << "no sort index";
}

// The grid completes what the column answers: it sets the rectangle and position itself and turns
// the state flag into a field of the descriptor. DansGetInfosCell is true only while the column is
// being called.
TEST(InfosCellules, DescripteurDeLaColonne)
{
    TGrilleEssai g;
    g.Source(4);
    g.Colonne(1)->FInfos = [&](uint32_t, TListOkTDrawState& AState, TypeInfosCell& AInfos) {
        EXPECT_TRUE(g.FGrille.DansGetInfosCell());
        AInfos = TypeInfosCell::CreateStd(QStringLiteral("x"), TAlignment::taLeftJustify, QString());
        AInfos.FCellRect = Rect(1, 1, 2, 2);   // the grid puts the cell's own back
        AState.Inclure(TOkTDrawState::gdNotEditable);
        return true;
    };
    const TRect r = g.FGrille.CellRect(1, 2);
    TypeInfosCell infos;
    ASSERT_TRUE(g.FGrille.GetInfosCellule(1, 2, r, infos));
    EXPECT_EQ(infos.FCellRect, r);
    EXPECT_EQ(infos.FCellPos, (TPoint{1, 2}));
    EXPECT_TRUE(infos.NonEditable);
    EXPECT_FALSE(g.FGrille.DansGetInfosCell());

    // The return type is spelled out because a body that only throws would be deduced as void,
    // which does not fit a closure returning bool.
    g.Colonne(1)->FInfos = [](uint32_t, TListOkTDrawState&, TypeInfosCell&) -> bool {
        throw std::runtime_error("colonne");
    };
    EXPECT_THROW(g.FGrille.GetInfosCellule(1, 2, r, infos), std::runtime_error);
    EXPECT_FALSE(g.FGrille.DansGetInfosCell()) << "cleared even when the column raises";
    EXPECT_FALSE(g.FGrille.GetInfosCellule(9, 2, r, infos)) << "no displayed column";
}

// Six columns; the cell of column ADebut in every row declares ASpan columns.
struct IcFusions
{
    TGrilleEssai g{6};
    IcFusions()
    {
        g.Source(4);
        for (int32_t c = 0; c < 6; ++c) IcTextes(g.Colonne(c));
    }
    void Declarer(int32_t ADebut, int32_t ASpan)
    {
        // Reinstalling the plain text closure first keeps a second call on the same column from
        // wrapping the first.
        IcTextes(g.Colonne(ADebut));
        // This must be a copy. If the new closure read FInfos from the column instead, it would
        // find itself there and recurse without end.
        auto texte = g.Colonne(ADebut)->FInfos;
        g.Colonne(ADebut)->FInfos = [texte, ASpan](uint32_t n, TListOkTDrawState& s, TypeInfosCell& i) {
            texte(n, s, i);
            // Set after the text, since that closure assigns a whole new descriptor and would wipe
            // an earlier span.
            i.ColSpan = ASpan;
            return true;
        };
    }
};

TEST(InfosCellules, CellulesFusionnees)
{
    IcFusions t;
    t.Declarer(2, 3);
    // A span of 3 from column 2 covers columns 2, 3 and 4, so 3 and 4 lead back to 2 while 1 and 5
    // stay their own start.
    EXPECT_EQ(t.g.FGrille.DebutFusion({4, 2}), (TListCoord{2, 2}));
    EXPECT_EQ(t.g.FGrille.DebutFusion({3, 2}), (TListCoord{2, 2}));
    EXPECT_EQ(t.g.FGrille.DebutFusion({5, 2}), (TListCoord{5, 2}));
    EXPECT_EQ(t.g.FGrille.DebutFusion({1, 2}), (TListCoord{1, 2}));

    TypeFusionCellule f;
    // With false as last argument a covered cell is refused, and the result then describes that
    // cell alone, one column wide. With true, as further down, the search goes back to the start
    // of the span.
    EXPECT_FALSE(t.g.FGrille.GetFusionCellule({4, 2}, f, false)) << "only a span starting at the cell";
    EXPECT_EQ(f.ColDebut, 4);
    EXPECT_EQ(f.ColSpan, 1);
    ASSERT_TRUE(t.g.FGrille.GetFusionCellule({2, 2}, f, false));
    EXPECT_EQ(f.ColDebut, 2);
    EXPECT_EQ(f.ColFin, 4);
    EXPECT_EQ(f.ColSpan, 3);
    EXPECT_FALSE(f.Tronquee);
    // The merged rectangle takes its left edge from the first column and its right edge from the
    // last one, within a single row.
    EXPECT_EQ(f.Rect, Rect(t.g.FGrille.CellRect(2, 2, false).Left, t.g.FGrille.CellRect(2, 2, false).Top,
                           t.g.FGrille.CellRect(4, 2, false).Right, t.g.FGrille.CellRect(2, 2, false).Bottom));

    // Measuring sizes: no span at all.
    {
        // The inner scope ends the capture before the same question is asked again, which shows
        // that the mode alone suppressed the span.
        TCaptureCellules capture(t.g.FGrille.Dessin(), TModeExport::meCalcSize);
        EXPECT_FALSE(t.g.FGrille.GetFusionCellule({3, 2}, f, true));
    }
    EXPECT_TRUE(t.g.FGrille.GetFusionCellule({3, 2}, f, true));
}

TEST(InfosCellules, FusionsCoupees)
{
    struct Cas { const char* nom; int32_t fixes, debut, span, cellule, fin; };
    // In the first case columns 0 and 1 are fixed, so a span over 1 to 3 stops at 1. In the second
    // the last of six columns is 5, so a span over 4 to 6 stops there.
    const Cas cas[] = {
        {"last fixed column", 2, 1, 3, 1, 1},
        {"right edge", 0, 4, 3, 5, 5},
    };
    for (const Cas& c : cas) {
        IcFusions t;
        t.g.FGrille.SetFixedCols(c.fixes);
        t.Declarer(c.debut, c.span);
        TypeFusionCellule f;
        ASSERT_TRUE(t.g.FGrille.GetFusionCellule({c.cellule, 2}, f, true)) << c.nom;
        EXPECT_EQ(f.ColDebut, c.debut) << c.nom;
        EXPECT_EQ(f.ColFin, c.fin) << c.nom;
        // ColSpan keeps the declared 3 even when cut, so it must not be used to find the last
        // column. In the first case ColFin - ColDebut + 1 is 1.
        EXPECT_EQ(f.ColSpan, c.span) << c.nom;
        EXPECT_TRUE(f.Tronquee) << c.nom;
    }
    // A span never reaches back from the scrolling columns into the fixed ones.
    IcFusions t;
    t.g.FGrille.SetFixedCols(2);
    t.Declarer(1, 3);
    // Uncut, the span from column 1 would cover 2 and 3, but column 2 is the first scrolling one
    // and remains its own start.
    EXPECT_EQ(t.g.FGrille.DebutFusion({2, 2}), (TListCoord{2, 2}));
}

TEST(InfosCellules, DescripteursDExport)
{
    IcFusions t;
    t.Declarer(2, 3);
    const TInfoDessinListe info = t.g.Info();
    TCaptureCellules capture(t.g.FGrille.Dessin(), TModeExport::meCalcInfoCell);

    TypeInfosCell infos;
    t.g.FGrille.GetInfosCellExport(infos, info, {2, 3}, TypeInfoCellExport::iceDefault);
    EXPECT_EQ(infos.FTexte, QStringLiteral("C2-3"));
    // Covered by the span on its left: empty but for its place.
    infos = {};
    // A ColSpan of 0 marks a covered cell, as opposed to 1 for a cell standing alone. The place is
    // still filled in, so an export can keep its columns aligned.
    t.g.FGrille.GetInfosCellExport(infos, info, {3, 3}, TypeInfoCellExport::iceDefault);
    EXPECT_FALSE(infos.Initialized());
    EXPECT_TRUE(infos.FTexte.isEmpty());
    EXPECT_EQ(infos.ColSpan, 0);
    EXPECT_EQ(infos.FCellRect, t.g.FGrille.CellRect(3, 3));
    EXPECT_EQ(infos.FCellPos, (TPoint{3, 3}));

    // Typed search: lower case without accents.
    t.g.Colonne(0)->FInfos = [](uint32_t, TListOkTDrawState&, TypeInfosCell& i) {
        i = TypeInfosCell::CreateStd(QStringLiteral("Élève ÉTÉ"), TAlignment::taLeftJustify, QString());
        return true;
    };
    infos = {};
    t.g.FGrille.GetInfosCellExport(infos, info, {0, 1}, TypeInfoCellExport::iceParseur);
    EXPECT_EQ(infos.FTexte, QStringLiteral("eleve ete"));
}

TEST(InfosCellules, CelluleImageSansTexte)
{
    TGrilleEssai g(2);
    g.Source(3);
    const TGraphic image(QImage(10, 10, QImage::Format_ARGB32));
    // This column only draws and gives no descriptor, so whatever the export learns must come from
    // the drawing made during the capture.
    g.Colonne(1)->FDessin = [&](int32_t, int32_t, TRect& ARect, TListOkTDrawState) {
        g.FGrille.Dessin().GetCanvas().Draw(ARect.Left, ARect.Top, image);
    };
    const TInfoDessinListe info = g.Info();
    TCaptureCellules capture(g.FGrille.Dessin(), TModeExport::meCalcInfoCell);
    TypeInfosCell infos;
    g.FGrille.GetInfosCellExport(infos, info, {1, 1}, TypeInfoCellExport::iceDefault);
    EXPECT_FALSE(infos.Initialized());
    EXPECT_TRUE(infos.FTexte.isEmpty());

    // The panel names the picture.
    g.FOwner.FTexteHint = QStringLiteral("Photo");
    infos = {};
    g.FGrille.GetInfosCellExport(infos, info, {1, 1}, TypeInfoCellExport::iceDefault);
    EXPECT_EQ(infos.FTexte, QStringLiteral("Photo"));
}

TEST(InfosCellules, LargeurDesElements)
{
    TGrilleEssai g(1);
    TDessinCellules& d = g.FGrille.Dessin();
    TypeInfosCell infos = TypeInfosCell::DefaultInfoCell(Rect(0, 0, 100, 30), {});
    // With no element the width is 0: paddings count only once there is something to surround.
    EXPECT_EQ(g.FGrille.LargeurElementsCellule(infos), 0);
    const TypeInfoChar glyphe =
        TypeInfoChar::CreateBasic(0xF007, clBlack, TypeOrnaFontState::efsNormal, TypeOrnaFontRatio::rNormal);
    infos.AddElementsToCell({TElementInfo::CreateOrnaFont(glyphe, TVerticalAlignment::taVerticalCenter)},
                            TAlignment::taLeftJustify);
    // The expected width is the glyph's box, a picture padding on both sides of it and a single
    // cell padding.
    const int32_t boite = d.GetRectElement(infos.FCellRect, int32_t(TypeOrnaFontRatio::rNormal)).Width();
    EXPECT_EQ(g.FGrille.LargeurElementsCellule(infos),
              boite + 2 * d.GetTitlePicturePadding() + d.GetCellPadding());
}

TEST(InfosCellules, DescripteursStatistiquesUneFois)
{
    TGrilleEssai g(2, 6);
    g.Source(5);
    IcTextes(g.Colonne(1));
    auto* autre = new TColonneEssai(QStringLiteral("Cachée"), 50, QString());
    g.FGrille.Colonnes().Add(autre);
    // Belonging to the grid's column collection is not enough to be analysed: a column that is not
    // displayed is refused.
    EXPECT_FALSE(g.FGrille.PreparerInfosCellStat(autre));

    ASSERT_TRUE(g.FGrille.PreparerInfosCellStat(g.Colonne(1)));
    // The count is kept to detect a second analysis. It must be above zero, or the equality
    // checked at the end would prove nothing.
    const int32_t appels = g.Colonne(1)->FAppelsInfos;
    EXPECT_GT(appels, 0);
    ASSERT_EQ(g.Colonne(1)->FStatInfosCell.size(), 6) << "one per row, title row included";
    // The list is indexed by grid row, with the title at 0, so entry 3 is article 3 and no offset
    // is needed.
    EXPECT_EQ(g.Colonne(1)->FStatInfosCell[3].FTexte, QStringLiteral("C1-3"));
    EXPECT_EQ(g.Colonne(1)->FStatTypeCell, TypeDrawCell::dwTexte);
    ASSERT_TRUE(g.FGrille.PreparerInfosCellStat(g.Colonne(1)));
    EXPECT_EQ(g.Colonne(1)->FAppelsInfos, appels) << "a filled list is never analysed again";
}

TEST(InfosCellules, LigneDEnteteDeGroupeCalculeeCommeLesAutres)
{
    TGrilleEssai g(2, 6);
    TInterfaceurEssai* s = g.Source(5);
    IcTextes(g.Colonne(1));
    // Article 3 becomes a group row. Its entry must hold its own text, where a skipped calculation
    // could leave "C1-2" from the row above.
    s->FCumuls[3] = TypeInfoCumul::CreateLevel(true, 0, 1, TypeDessinCumul::dcLigne);
    g.FGrille.AnalyserColonne(1, TypeInfoCellExport::iceStat);
    ASSERT_EQ(g.FGrille.InfosAnalyse().size(), 6);
    EXPECT_EQ(g.FGrille.InfosAnalyse()[3].FTexte, QStringLiteral("C1-3")) << "not the row before it";
    EXPECT_EQ(g.FGrille.InfosAnalyse()[2].FTexte, QStringLiteral("C1-2"));
}

TEST(InfosCellules, TexteParCapture)
{
    TGrilleEssai g(3);
    g.Source(3);
    IcTextes(g.Colonne(1));
    int32_t largeur = 0;
    EXPECT_EQ(g.FGrille.TexteCelluleCapture({1, 2}, largeur), QStringLiteral("C1-2"));
    EXPECT_GT(largeur, 0);
    // One capture logs S then R. After the failing call below the log reads "SRSR", so the second
    // R was written although the column raised.
    EXPECT_EQ(g.FOwner.FPointeurs, QStringLiteral("SR"));
    EXPECT_FALSE(g.FGrille.Dessin().EstEnCapture());

    // A column that raises: the pointers are given back and the capture closed all the same.
    g.Colonne(1)->FInfos = [](uint32_t, TListOkTDrawState&, TypeInfosCell&) -> bool {
        throw std::runtime_error("colonne");
    };
    EXPECT_THROW(g.FGrille.TexteCelluleCapture({1, 2}, largeur), std::runtime_error);
    EXPECT_EQ(g.FOwner.FPointeurs, QStringLiteral("SRSR"));
    EXPECT_FALSE(g.FGrille.Dessin().EstEnCapture());
}

}   // namespace

