#include "CommunProduits/Affichage/controles/AlignementControle.h"
#include "CommunProduits/Affichage/controles/GridPanel.h"
#include "CommunProduits/Affichage/controles/UtilitaireCP_Affichage.h"

#include <gtest/gtest.h>

#include <QWidget>

namespace {

QWidget* ControleFixe(int32_t ALargeur, int32_t AHauteur)
{
    auto* w = new QWidget;
    w->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    w->resize(ALargeur, AHauteur);
    return w;
}

QList<TCellItem> Pourcents() { return {TCellItem{TSizeStyle::ssPercent, 50}, TCellItem{TSizeStyle::ssPercent, 50}}; }

QList<double> Valeurs(const QList<TCellItem>& AItems)
{
    QList<double> v;
    for (const TCellItem& i : AItems) v.append(i.Value);
    return v;
}

} // namespace

TEST(AjusterGridPanel, HiddenOrMissingPanelIsLeftAlone)
{
    AjusterGridPanel(nullptr);
    TVWGridPanel panneau;
    panneau.resize(200, 80);
    panneau.AddControl(ControleFixe(60, 25), 0, 0);
    panneau.hide();
    AjusterGridPanel(&panneau);
    EXPECT_EQ(panneau.RowCollection()[0].SizeStyle, TSizeStyle::ssPercent);
    EXPECT_EQ(panneau.size(), QSize(200, 80));
}

TEST(AjusterGridPanel, TopAlignedPanelKeepsItsWidthAndLastColumn)
{
    QWidget parent;
    auto* panneau = new TVWGridPanel(&parent);
    DefinirAlignement(panneau, TAlign::alTop);
    panneau->resize(300, 100);
    panneau->ColumnCollection() = Pourcents();
    panneau->RowCollection() = Pourcents();
    QWidget* large = ControleFixe(250, 20);
    panneau->AddControl(large, 0, 0);
    panneau->SetSpan(large, 2, 1);   // reaches the imposed last column: not recorded
    panneau->AddControl(ControleFixe(60, 25), 0, 1);
    panneau->AddControl(ControleFixe(40, 15), 1, 1);

    AjusterGridPanel(panneau);

    EXPECT_EQ(panneau->width(), 300);
    EXPECT_EQ(panneau->ColumnCollection()[0].SizeStyle, TSizeStyle::ssAbsolute);
    EXPECT_EQ(panneau->ColumnCollection()[0].Value, 60);
    EXPECT_EQ(panneau->ColumnCollection()[1].SizeStyle, TSizeStyle::ssPercent);
    EXPECT_EQ(panneau->ColumnCollection()[1].Value, 50);
    EXPECT_EQ(Valeurs(panneau->RowCollection()), (QList<double>{20, 25}));
    EXPECT_EQ(panneau->contentsRect().height(), 45);
}

TEST(AjusterGridPanel, RowSpansWidenTheirLastRowOnlyWhenNeeded)
{
    struct Cas { int32_t premiere, besoin; QList<double> lignes; const char* quoi; };
    const Cas cas[] = {
        {20, 50, {20, 30}, "too small together: the last row takes the rest"},
        {60, 50, {60, 10}, "the first row alone is enough: nothing changes"},
        {20, 25, {20, 10}, "the rows together are enough"},
    };
    for (const Cas& c : cas) {
        TVWGridPanel panneau;
        panneau.ColumnCollection() = Pourcents();
        panneau.RowCollection() = Pourcents();
        panneau.AddControl(ControleFixe(30, c.premiere), 0, 0);
        panneau.AddControl(ControleFixe(30, 10), 0, 1);
        QWidget* haut = ControleFixe(40, c.besoin);
        panneau.AddControl(haut, 1, 0);
        panneau.SetSpan(haut, 1, 2);

        AjusterGridPanel(&panneau);

        EXPECT_EQ(Valeurs(panneau.RowCollection()), c.lignes) << c.quoi;
        // the sum before the spans
        EXPECT_EQ(panneau.contentsRect().height(), c.premiere + 10) << c.quoi;
        EXPECT_EQ(panneau.contentsRect().width(), 70) << c.quoi;
    }
}

TEST(AjusterGridPanel, ColumnSpansAndMarginsCount)
{
    TVWGridPanel panneau;
    panneau.ColumnCollection() = Pourcents();
    panneau.RowCollection() = {TCellItem{TSizeStyle::ssAuto, 0}};
    QWidget* avecMarges = ControleFixe(30, 10);
    DefinirMarges(avecMarges, true, QMargins(2, 3, 4, 5));
    panneau.AddControl(avecMarges, 0, 0);
    AjusterGridPanel(&panneau);
    EXPECT_EQ(panneau.ColumnCollection()[0].Value, 36);
    EXPECT_EQ(panneau.RowCollection()[0].Value, 18);
    EXPECT_EQ(panneau.ColumnCollection()[1].Value, 0);

    TypeSpanAjust::Create(0, 1, 50).AjusterSur(&panneau, true);
    EXPECT_EQ(Valeurs(panneau.ColumnCollection()), (QList<double>{36, 14}));
}
