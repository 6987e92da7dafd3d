// The gallery page of the smart search, light and dark, written as PNG beside the tests: the
// matched characters highlighted in the lines of its list, the chosen line, the reset button.
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/PainterCanvas.h"
#include "CommunProduits/Affichage/drawing/TitreGalerie.h"
#include "CommunProduits/Affichage/editions/OutilsEditions.h"
#include "CommunProduits/Affichage/html/PoliceIcones.h"
#include "CommunProduits/Affichage/recherche/VWSmartSearch.h"
#include "testing/CheminsEssai.h"
#include "testing/ModeAffichage.h"

#include <QDir>
#include <QSet>
#include <QTest>
#include <gtest/gtest.h>

namespace {

void TraiterGalerie()
{
    // Several passes, because handling one event may post others that the drawing depends on.
    for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
}

// One edit searching ATexte over the towns, drawn with its open list at (x, y).
void Recherche(TCanvas& C, int32_t AX, int32_t AY, const QString& ATitre, const QString& ATexte, int32_t ADescentes,
               TypeSearchDepth AProfondeur)
{
    // Owns the edit and dies at the end of the function, so both pictures must be taken before
    // then.
    QWidget f;
    f.resize(230, 30);
    auto* s = new TVWSmartSearch(&f);
    s->setGeometry(0, 0, 220, 20);
    s->SetSearchDepth(AProfondeur);
    // The accents and the ß bring in names that plain ASCII capitals would not match.
    for (const char* nom : {"Marne", "Haute-Marne", "Marnes-la-Coquette", "Saint-Étienne", "Étienne-en-Marne",
                            "Mayenne", "Marseille", "Charleville-Mézières", "Reims", "Épernay", "Straße-de-Marne"})
        s->AddItem(QString::fromUtf8(nom), nullptr);
    f.show();
    f.activateWindow();
    (void)QTest::qWaitForWindowActive(&f, 2000);
    // The key presses below are meant for an edit that has the focus in an active window.
    s->setFocus();
    s->setText(ATexte);
    TraiterGalerie();
    for (int32_t i = 0; i < ADescentes; ++i) {
        QTest::keyClick(s, Qt::Key_Down);
        TraiterGalerie();
    }
    TitreGalerie(C, AX, AY, ATitre);
    C.Draw(AX, AY + 22, TGraphic(f.grab().toImage()));
    // The edit is 20 high and drawn at AY + 22, so the list starts on its last row: with AY at 8,
    // the edit covers rows 30 to 49 and the list begins at 49.
    if (s->DroppedDown()) C.Draw(AX - 2, AY + 22 + 19, TGraphic(s->DropDown()->grab().toImage()));
}

QImage PageRecherche(bool ASombre)
{
    // Comes first, since the colours read below depend on the mode.
    ModeAffichage mode(ASombre);
    QImage page(780, 230, QImage::Format_ARGB32);
    page.fill(VersQColor(CouleurFond()));
    TPainterCanvas c(&page);
    InitPoliceStandard(&c.Font);
    Recherche(c, 10, 8, QStringLiteral("« marne », 2e ligne choisie"), QStringLiteral("marne"), 1,
              TypeSearchDepth::sdPosIndependant);
    // In ChercherResultats, "Étienne-en-Marne" has MARNE at 12 and no ETIENNE after it; the search
    // restarts from the beginning, finds it at 1 and scores -13 - 50 = -63.
    Recherche(c, 270, 8, QStringLiteral("« marne etienne », mots dans le désordre"), QStringLiteral("marne etienne"), 0,
              TypeSearchDepth::sdPosIndependant);
    Recherche(c, 530, 8, QStringLiteral("Toutes les lignes, « ma »"), QStringLiteral("ma"), 0, TypeSearchDepth::sdCustom);
    return page;
}

} // namespace

TEST(Gallery, WritesSmartSearchWithHighlightedMatches)
{
    ChargerPoliceIcones();
    for (const bool sombre : {false, true}) {
        const QImage image = PageRecherche(sombre);
        const QString nom = QStringLiteral("galerie_recherche_%1.png").arg(sombre ? QStringLiteral("sombre") : QStringLiteral("claire"));
        const QString chemin = QDir(CheminEssai(".")).filePath(nom);
        ASSERT_TRUE(image.save(chemin)) << chemin.toStdString();
        QSet<QRgb> couleurs;
        // One pixel in four is enough: 390 by 115 samples for each page.
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2) couleurs.insert(image.pixel(x, y));
        // Rules out a page left blank or nearly so.
        EXPECT_GT(couleurs.size(), 20);
        // the blue behind the matched characters is there, dark under white text
        EXPECT_TRUE(couleurs.contains(sombre ? qRgb(0x1F, 0x5F, 0x8B) : qRgb(0xAD, 0xD8, 0xE6)));
    }
}
