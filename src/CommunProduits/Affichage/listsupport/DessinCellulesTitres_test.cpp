#include "CommunProduits/Affichage/listsupport/DessinCellulesEssai_test.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

using G = TRecordedPrimitive::Genre;
using TP = TPicTextPosition;

QString DctTexteDessine(const DcGrille& g)
{
    QString t;
    for (const auto& p : g.Textes()) t += p.Texte;
    return t;
}

TEST(DessinCellulesTitres, TitreLongOuCourt)
{
    DcGrille g;
    g.FDessin.PreparerFonteTitre();
    const QString long_ = QStringLiteral("Date de naissance");
    const int32_t l = g.FCanvas.TextWidth(long_);
    TRect r;
    struct Cas { const char* nom; int32_t largeur; const char* attendu; };
    const Cas cas[] = {
        {"juste la place", l, "Date de naissance"},
        {"un pixel de trop", l - 1, "Né"},
    };
    for (const Cas& c : cas) {
        g.FCanvas.Vider();
        g.FDessin.DrawTitle(r, Rect(0, 0, c.largeur, 40), long_, QStringLiteral("Né"));
        EXPECT_EQ(DctTexteDessine(g), QString::fromUtf8(c.attendu)) << c.nom;
    }
    // Too high for the cell (two explicit lines in one).
    g.FCanvas.Vider();
    g.FDessin.DrawTitle(r, Rect(0, 0, 400, g.HauteurLigne() + 3), QStringLiteral("Date\nde naissance"),
                        QStringLiteral("Né"));
    EXPECT_EQ(DctTexteDessine(g), QStringLiteral("Né"));

    // Automatic widths measure the short title when the user may size columns, the long one otherwise.
    for (bool tailleColonnes : {true, false}) {
        TListOptions o = g.FGrille.Options();
        if (tailleColonnes) o.Inclure(TListOption::goColSizing);
        else o.Exclure(TListOption::goColSizing);
        g.FGrille.SetOptions(o);
        TCaptureCellules capture(g.FDessin, TModeExport::meCalcSize);
        g.FDessin.PreparerCelluleCapture(Rect(0, 0, 1000, 40));
        g.FDessin.DrawTitle(r, Rect(0, 0, 1000, 40), long_, QStringLiteral("Né"));
        const QString mesure = tailleColonnes ? QStringLiteral("Né") : long_;
        EXPECT_EQ(g.FDessin.GetLargeurCapture(), 4 + g.FCanvas.TextWidth(mesure)) << tailleColonnes;
    }
}

TEST(DessinCellulesTitres, CadreEtFond)
{
    DcGrille g;
    const TRect cellule = Rect(10, 10, 110, 40);
    TRect r;
    g.FDessin.DrawTitleExt(r, cellule, QStringLiteral("Nom"), clRed, TAlignment::taCenter,
                           TVerticalAlignment::taVerticalCenter);
    const auto cadres = g.Du(G::Rectangle);
    ASSERT_EQ(cadres.size(), 1u);
    EXPECT_EQ(cadres[0].Rect, cellule);
    EXPECT_EQ(cadres[0].Pen.Color, clRed);
    const auto fonds = g.Remplissages();
    ASSERT_EQ(fonds.size(), 2u);
    EXPECT_EQ(fonds[0].Rect, Rect(11, 11, 109, 39));
    EXPECT_EQ(fonds[0].Brush.Color, g.FDessin.FCouleurLignesFixes);
    EXPECT_EQ(fonds[1].Rect, Rect(12, 12, 108, 38));
    EXPECT_EQ(fonds[1].Brush.Color, g.FDessin.CouleurFondTitre());
    ASSERT_EQ(g.Textes().size(), 1u);
    EXPECT_EQ(g.Textes()[0].Font.Color, g.FDessin.GetCouleurPoliceTitre());
    EXPECT_TRUE(g.Textes()[0].Font.Style.Contient(TFontStyle::fsBold));

    // No frame: only the background. No title: the empty rectangle at the left edge.
    g.FCanvas.Vider();
    g.FDessin.DrawTitle(r, cellule, QString(), QString());
    EXPECT_TRUE(g.Du(G::Rectangle).empty());
    ASSERT_EQ(g.Remplissages().size(), 1u);
    EXPECT_EQ(g.Remplissages()[0].Rect, cellule);
    EXPECT_TRUE(g.Textes().empty());
    EXPECT_TRUE(r.IsEmpty());
    EXPECT_EQ(r.Left, cellule.Left);
}

TEST(DessinCellulesTitres, ImageEtTitre)
{
    DcGrille g;
    QImage i(12, 12, QImage::Format_ARGB32);
    i.fill(Qt::green);
    const TGraphic image(i);
    g.FDessin.PreparerFonteTitre();
    const QString titre = QStringLiteral("Classe");
    const int32_t lt = g.FCanvas.TextWidth(titre);
    TypeResultatImageTexte r;

    // Picture first, title after it, the pair centred.
    g.FDessin.DrawPicTitle(r, Rect(0, 0, 200, 30), &image, TP::ptpCenterPicRightTxt, titre, QString());
    EXPECT_EQ(r.FRectImage.Left, (200 - lt - 3 - 12) / 2);
    ASSERT_EQ(g.Textes().size(), 1u);
    EXPECT_GE(g.Textes()[0].Rect.Left, r.FRectImage.Right + 3);

    // Too narrow for the centred pair: the picture at the left, the title centred in the rest.
    const int32_t largeur = lt + 12 + 3 - 2;
    g.FCanvas.Vider();
    g.FDessin.DrawPicTitle(r, Rect(0, 0, largeur, 30), &image, TP::ptpCenterPicRightTxt, titre, QString());
    EXPECT_EQ(r.FRectImage.Left, 3);
    EXPECT_TRUE(r.FTexteTropLarge);

    // Less than two text heights left beside the picture: the picture alone, centred.
    g.FCanvas.Vider();
    const int32_t etroite = 12 + 3 + 2 * g.FDessin.TailleCar().cy - 1;
    g.FDessin.DrawPicTitle(r, Rect(0, 0, etroite, 30), &image, TP::ptpLeftPicCenterTxt, titre, QString());
    EXPECT_TRUE(g.Textes().empty());
    EXPECT_EQ(r.FRectImage.Left + r.FRectImage.Width() / 2, etroite / 2);

    // The short title replaces a long one that does not fit beside the picture.
    g.FCanvas.Vider();
    g.FDessin.DrawPicTitle(r, Rect(0, 0, lt + 20, 30), &image, TP::ptpLeftPicCenterTxt,
                           QStringLiteral("Classe de rattachement"), titre);
    EXPECT_TRUE(r.FTexteTropLarge);
    EXPECT_FALSE(r.FToujoursTropLarge);
    EXPECT_EQ(DctTexteDessine(g), titre);
}

} // namespace
