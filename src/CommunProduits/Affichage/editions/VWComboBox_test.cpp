/*
 * Exercises the drop-down box through its public methods: the width of its list, the default text,
 * the tooltip and the owner-drawn closed box. Expected widths come either from a measuring event
 * that counts 10 pixels per character or from measuring the same texts again on an image; 27 is
 * then added, 17 for the scroll bar under the style used here and 10 more. Tests that depend on
 * painting call grab(), which renders the box at once without showing a window.
 */
#include "CommunProduits/Affichage/editions/VWComboBox.h"

#include "CommunProduits/Affichage/controles/StyleVW.h"
#include "CommunProduits/Affichage/drawing/PainterCanvas.h"
#include "CommunProduits/Affichage/editions/EditionsEssai_test.h"
#include "CommunProduits/Affichage/editions/OutilsEditions.h"

#include <QAbstractItemView>
#include <QImage>
#include <gtest/gtest.h>

namespace {
// Items measure their text length times 10 pixels.
struct TMesure
{
    // Counts the items measured, which tells a kept width from a new measure.
    int32_t Appels = 0;
    void Calculer(QWidget* ABoite, TCanvas&, int32_t AIndex, int32_t& ALargeur)
    {
        ++Appels;
        ALargeur = int32_t(static_cast<QComboBox*>(ABoite)->itemText(AIndex).size()) * 10;
    }
};
} // namespace

TEST(VWComboBox, ListWidenedToItsWidestItemOncePerChange)
{
    // Declared before the window and its boxes so that it is destroyed after them: setStyle does
    // not take ownership of the style.
    TStyleVW style(false);
    TFenetreEssai fenetre;
    auto* b = new TVWComboBox(&fenetre);
    b->setStyle(&style);
    b->setGeometry(10, 10, 80, 40);
    // 40 was asked for just above; the box keeps its own height.
    EXPECT_EQ(b->height(), 20);
    TMesure mesure;
    b->OnCalcItemWidth = TVWCalcItemWidth::De<&TMesure::Calculer>(&mesure);
    // Texts of 5, 20 and 5 characters measure 50, 200 and 50, so the list needs 200 + 27 = 227
    // pixels, far more than the 80 of the box.
    b->addItems({QStringLiteral("court"), QString(20, QLatin1Char('x')), QStringLiteral("moyen")});
    fenetre.Montrer();
    b->showPopup();
    EXPECT_EQ(b->LargeurListe(), 200 + 17 + 10);
    EXPECT_GE(b->view()->width(), 200 + 17 + 10);
    EXPECT_EQ(mesure.Appels, 3);
    b->hidePopup();
    b->showPopup();
    b->hidePopup();
    EXPECT_EQ(mesure.Appels, 3);   // not measured again without a change

    b->addItem(QString(30, QLatin1Char('y')));
    EXPECT_EQ(b->LargeurListe(), 227);   // not before the next opening
    b->showPopup();
    EXPECT_EQ(b->LargeurListe(), 300 + 17 + 10);
    b->hidePopup();

    // never narrower than the box
    TVWComboBox c;
    c.setStyle(&style);
    c.resize(300, 20);
    c.addItem(QStringLiteral("a"));
    EXPECT_EQ(std::max(c.width(), c.GetLargeurIdeale()), 300);
    // no items and no text: the scroll bar and 10
    TVWComboBox vide;
    vide.setStyle(&style);
    EXPECT_EQ(vide.GetLargeurIdeale(), 17 + 10);
}

// Without a measure of the screen's, the widest item as a painter on an image measures it in
// the edits' font, whatever the texts.
TEST(VWComboBox, IdealWidthIsTheWidestTextAsAPainterMeasuresIt)
{
    TStyleVW style(false);
    const QStringList cas[] = {{QStringLiteral("a")},
                               {QStringLiteral("Élève"), QStringLiteral("WWWW"), QStringLiteral("iiii")},
                               {QStringLiteral("Gérer les calendriers et périodes d'évaluation"), QStringLiteral("Salles")},
                               {QString()}};
    for (const QStringList& textes : cas) {
        TVWComboBox b;
        b.setStyle(&style);
        b.addItems(textes);
        QImage image(4, 4, QImage::Format_ARGB32);
        TPainterCanvas peintre(&image);
        peintre.Font = PoliceTFontSaisie();
        int32_t attendu = 0;
        // The maximum starts from 0, so the case with a single null text expects 27 in all.
        for (const QString& t : textes) attendu = std::max(attendu, peintre.TextWidth(t));
        EXPECT_EQ(b.GetLargeurIdeale(), attendu + 17 + 10) << qPrintable(textes.join(u','));
    }
}

TEST(VWComboBox, DefaultTextWhileNothingIsChosen)
{
    TVWComboBox b;
    b.resize(150, 20);
    b.addItems({QStringLiteral("Lundi"), QStringLiteral("Mardi")});
    b.setCurrentIndex(-1);
    EXPECT_FALSE(b.AfficherTexteDefaut());   // no default text
    const QImage sans = b.grab().toImage();
    b.SetDefaultText(QStringLiteral("Choisir un jour"));
    EXPECT_TRUE(b.AfficherTexteDefaut());
    // Nothing but the default text changed between the two images, so a difference proves that it
    // is painted.
    EXPECT_NE(b.grab().toImage(), sans);
    b.setCurrentIndex(1);
    EXPECT_FALSE(b.AfficherTexteDefaut());
    b.setCurrentIndex(-1);
    b.SetStyle(TComboBoxStyle::csDropDown);
    // Nothing is chosen and a default text is set, yet the csDropDown style alone rules it out.
    EXPECT_FALSE(b.AfficherTexteDefaut());

    EXPECT_EQ(b.SelectionnerTexte(QStringLiteral("Mardi")), 1);
    EXPECT_EQ(b.currentIndex(), 1);
    // A failed search leaves the earlier choice in place: index 1 is still current afterwards.
    EXPECT_EQ(b.SelectionnerTexte(QStringLiteral("Jeudi")), -1);
    EXPECT_EQ(b.currentIndex(), 1);
}

TEST(VWComboBox, TruncatedEntryInFullAboveTheHint)
{
    TVWComboBox b;
    b.resize(60, 20);
    b.addItems({QStringLiteral("Un"), QStringLiteral("Une entrée bien trop longue pour la boîte")});
    b.SetHint(QStringLiteral("Choix de l'entrée"));
    b.setCurrentIndex(0);
    (void)b.grab();
    // "Un" fits in 60 pixels, so the hint stands alone.
    EXPECT_EQ(b.TexteBulle(), QStringLiteral("Choix de l'entrée"));
    b.setCurrentIndex(1);
    (void)b.grab();
    EXPECT_EQ(b.TexteBulle(), QStringLiteral("Une entrée bien trop longue pour la boîte\r\nChoix de l'entrée"));
    b.SetHint(QString());
    // Without a hint the entry comes without a trailing line break.
    EXPECT_EQ(b.TexteBulle(), QStringLiteral("Une entrée bien trop longue pour la boîte"));
}

TEST(VWComboBox, OwnerDrawnClosedBox)
{
    struct TDessin
    {
        QList<int32_t> Index;
        void Dessiner(QWidget*, TCanvas&, int32_t AIndex, int32_t, int32_t, const TRect&, TComboDrawState AEtat)
        {
            Index << AIndex;
            EXPECT_TRUE(AEtat.Contient(TComboDrawStateElement::odSelected));
        }
    } d;
    TVWComboBox b;
    b.resize(120, 20);
    b.addItems({QStringLiteral("a"), QStringLiteral("b")});
    b.OnClosedBoxDrawItem = TVWDrawItem::De<&TDessin::Dessiner>(&d);
    b.setCurrentIndex(1);
    (void)b.grab();
    // One paint gives exactly one call, with the current index.
    EXPECT_EQ(d.Index, QList<int32_t>{1});
}
