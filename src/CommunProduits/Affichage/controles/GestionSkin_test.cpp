/*
 * Exercises the skin manager on real objects: the two sorted lists of colour sets, the skin data
 * and its keyed sets, the window colour event and the style picked at creation. The plain cases
 * build the manager without invokers, except the event case, which watches the subscriber count
 * from outside. The style cases write to state shared by the whole process (theme options,
 * application style, sheet and palette), so they run in a fixture that saves it and puts it back.
 */
#include "CommunProduits/Affichage/controles/GestionSkin.h"
#include "CommunProduits/Affichage/controles/StyleVW.h"
#include "CommunProduits/Affichage/drawing/GestionThemes.h"
#include "communication/GestionnaireInvocateursMultiples.h"
#include "core/containers/CollationService.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>

namespace {

// The colours are written as HTML RRGGBB numbers and follow the field order of the set: the first
// is read back below as CouleurClaire, the third as CouleurFoncee.
TJeuxCouleurs JeuRgb(const char* ANom, uint32_t A, uint32_t B, uint32_t C, uint32_t D)
{
    return {HtmlColor(A), HtmlColor(B), HtmlColor(C), HtmlColor(D), QString::fromUtf8(ANom)};
}

// The theme options and the application's look, put back after each case.
class GestionSkinStyle : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DefinirLocaleUtilisateur(QStringLiteral("fr_FR"));
        FOptions = GestionThemesVCL();
        // The name is kept, not the pointer: Qt deletes the old application style when another one
        // is set, so TearDown has to create it again.
        FStyle = QApplication::style()->name();
    }
    void TearDown() override
    {
        GestionThemesVCL() = FOptions;
        // The sheet goes before the style, because Qt wraps the application style in a proxy while
        // a sheet is set. The palette comes last, since it is read from the style just restored.
        qApp->setStyleSheet(QString());
        QApplication::setStyle(QStyleFactory::create(FStyle));
        QApplication::setPalette(QApplication::style()->standardPalette());
    }

    TypeGestionThemesVCL FOptions;
    QString FStyle;
};

} // namespace

TEST(GestionSkin, ListsAreSortedAndReadByPositionAndName)
{
    // The sort follows the user's locale, so the locale is fixed before the manager is built.
    DefinirLocaleUtilisateur(QStringLiteral("fr_FR"));
    RefPtr<TGestionSkin> g(NewObject<TGestionSkin>(nullptr));
    ASSERT_EQ(g->GetNombreJeuxCouleurs(), 14);
    ASSERT_EQ(g->GetNombreJeuxCouleursSecondaires(), 6);
    const char* const premiers[] = {"Bleu", "Bleu canard", "Bleu océan", "Chocolat", "Citrouille", "Emeraude", "Feuille",
                                    "Fraise", "Framboise", "Lavande", "Mandarine", "Mûre", "Prune", "Taupe"};
    for (int32_t i = 0; i < 14; ++i) EXPECT_EQ(g->GetNomJeuCouleurs(i), QString::fromUtf8(premiers[i])) << i;
    const char* const seconds[] = {"Bleu", "Bordeaux", "Jaune", "Turquoise", "Vert", "Violet"};
    for (int32_t i = 0; i < 6; ++i) EXPECT_EQ(g->GetNomJeuCouleursSecondaire(i), QString::fromUtf8(seconds[i])) << i;

    // Positions 14 and 6 are the first past the end of lists of 14 and 6 sets. Names come back
    // empty there, while the sets fall back on a default.
    EXPECT_EQ(g->GetNomJeuCouleurs(14), QString());
    EXPECT_EQ(g->GetNomJeuCouleursSecondaire(6), QString());
    EXPECT_EQ(g->GetJeuCouleursParIndex(2), JeuRgb("Bleu océan", 0xDAE5F2, 0xAAE0F0, 0x0281A6, 0x045F79));
    EXPECT_EQ(g->GetJeuCouleursParIndex(14), JeuRgb("NEUTRE", 0xE2E2E2, 0xD9DBDC, 0x6B6E77, 0x4B4B4B));
    EXPECT_EQ(g->GetJeuCouleursSecondaireParIndex(6), JeuRgb("Bleu", 0xC7E7FC, 0x0E78D5, 0x004B7B, 0x003354));
    // a negative position is the list's error, not an empty answer
    EXPECT_THROW(g->GetNomJeuCouleurs(-1), EArgumentOutOfRangeException);
    EXPECT_THROW(g->GetJeuCouleursParIndex(-1), EArgumentOutOfRangeException);
    EXPECT_THROW(g->GetJeuCouleursSecondaireParIndex(-1), EArgumentOutOfRangeException);

    TJeuxCouleurs trouve;
    // The match ignores case on accented letters too: É finds é.
    EXPECT_TRUE(g->GetJeuCouleursParNom(QStringLiteral("BLEU OCÉAN"), trouve));
    EXPECT_EQ(trouve.CouleurFoncee, HtmlColor(0x0281A6));
    EXPECT_FALSE(g->GetJeuCouleursParNom(QStringLiteral("GRIS"), trouve));
    // trouve still held "Bleu océan" from the lookup above, so this proves that a failed search
    // overwrites its result.
    EXPECT_EQ(trouve, (TJeuxCouleurs{0, 0, 0, 0, QString()}));
    // Both lists have a "Bleu"; the light colour tells that the second list answered. "Taupe" is
    // only in the first, so its refusal shows that the search stays within one list.
    EXPECT_TRUE(g->GetJeuCouleursSecondaireParNom(QStringLiteral("bleu"), trouve));
    EXPECT_EQ(trouve.CouleurClaire, HtmlColor(0xC7E7FC));
    EXPECT_FALSE(g->GetJeuCouleursSecondaireParNom(QStringLiteral("Taupe"), trouve));
}

TEST(GestionSkin, SkinDataKeysAndCurrentSet)
{
    RefPtr<TGestionSkin> g(NewObject<TGestionSkin>(nullptr));
    EXPECT_EQ(g->GetJeuCouleursSkin(0).Nom, QStringLiteral("Citrouille"));
    EXPECT_EQ(g->GetJeuCouleursSkin(1).Nom, QStringLiteral("NEUTRE"));
    EXPECT_EQ(g->GetJeuCouleurs(1).Nom, QStringLiteral("NEUTRE"));
    // The current set starts at zero with no name; it is not taken from either skin data.
    EXPECT_EQ(g->GetJeuCouleursCourant(), (TJeuxCouleurs{0, 0, 0, 0, QString()}));

    const TJeuxCouleurs x = JeuRgb("X", 0x010203, 0x040506, 0x070809, 0x0A0B0C);
    // One call writes to two places, the set kept under the key and the skin data of that number,
    // so both are read back.
    g->SetJeuCouleurs(0, x);
    EXPECT_EQ(g->GetJeuCouleurs(0), x);
    EXPECT_EQ(g->GetJeuCouleursSkin(0), x);
    EXPECT_EQ(g->GetSkinData(0)->JeuCouleurs, x);
    EXPECT_THROW(g->GetJeuCouleurs(5), EListError);
    // the current set is apart from the skin data
    g->SetJeuCouleursCourant(x);
    EXPECT_EQ(g->GetJeuCouleursCourant(), x);
    EXPECT_EQ(g->GetJeuCouleursSkin(1).Nom, QStringLiteral("NEUTRE"));
}

TEST(GestionSkin, WindowColourEventReachesTheWindowSkinOnly)
{
    // Declared before the manager, which keeps a plain pointer to it and must be destroyed first.
    TGestionnaireInvocateursMultiples invocateurs(TypeGestionExceptionInvocationMultiple::geiAbandonner);
    auto invocateur = invocateurs.GetInvocateur<TJeuCouleursFenetreChangeEvent>();
    {
        RefPtr<TGestionSkin> g(NewObject<TGestionSkin>(&invocateurs));
        EXPECT_EQ(invocateur->NombreAbonnes(), 1);
        const TJeuxCouleurs violet = SecondaryColourSets().back();
        invocateur->Invoquer()(violet);
        EXPECT_EQ(g->GetJeuCouleursSkin(1), violet);
        // The event changes skin data 1 but not the set stored under key 1: from here the two
        // differ, unlike after SetJeuCouleurs.
        EXPECT_EQ(g->GetJeuCouleurs(1).Nom, QStringLiteral("NEUTRE"));
        EXPECT_EQ(g->GetJeuCouleursSkin(0).Nom, QStringLiteral("Citrouille"));
    }
    // Leaving the block released the last reference. A subscription left behind would let the
    // invoker call a destroyed manager.
    EXPECT_EQ(invocateur->NombreAbonnes(), 0);
    // without a manager of invokers there is nothing to subscribe to
    RefPtr<TGestionSkin> seul(NewObject<TGestionSkin>(nullptr));
    EXPECT_EQ(invocateur->NombreAbonnes(), 0);
}

TEST_F(GestionSkinStyle, ThemeOptionsChooseTheStyle)
{
    QTemporaryDir dossier;
    const QString fichier = dossier.filePath(QStringLiteral("perso.qss"));
    {
        // The inner block closes the file, so its text is on disk before a manager reads it.
        QFile f(fichier);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("QToolTip { color: #123456; }\n");
    }
    struct Cas { bool Actif, Fichier, Sombre; QString Attendu; bool StyleVW; };
    // In the first row the dark mode is asked for but the theme is off, and no style is loaded.
    const Cas cas[] = {
        {false, false, true, QString(), false},
        {true, false, false, QStringLiteral("THEME_VW"), true},
        {true, false, true, QStringLiteral("THEME_VWSOMBRE"), true},
        {true, true, true, fichier, true},   // the file wins over the dark mode
    };
    for (const Cas& c : cas) {
        // Each row starts from the saved look, or the sheet of the row before would remain. This
        // also resets the theme options, so it must come before they are assigned.
        TearDown();
        GestionThemesVCL() = TypeGestionThemesVCL{c.Actif, c.Fichier, fichier, c.Sombre};
        RefPtr<TGestionSkin> g(NewObject<TGestionSkin>(nullptr));
        EXPECT_EQ(g->StyleCharge(), c.Attendu) << c.Attendu.toStdString();
        EXPECT_EQ(!qApp->styleSheet().isEmpty(), c.StyleVW);
        if (c.StyleVW) {
            EXPECT_EQ(QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent), 17);
            // The palette follows the dark option even when the sheet comes from the file: the
            // last row expects black.
            EXPECT_EQ(QApplication::palette().color(QPalette::Window),
                      c.Sombre ? QColor(Qt::black) : QColor(0xF8, 0xF8, 0xF8));
        }
    }
    // The last row's manager is gone, but the sheet belongs to the application and stays set.
    EXPECT_TRUE(qApp->styleSheet().contains(QStringLiteral("#123456")));
}

TEST_F(GestionSkinStyle, AStyleThatCannotBeReadStopsTheCreation)
{
    GestionThemesVCL() = TypeGestionThemesVCL{true, true, QStringLiteral("/nonexistent/style.qss"), false};
    EXPECT_THROW(NewObject<TGestionSkin>(nullptr), EReadError);
}
