/*
 * Checks toasts obtained through the instantiator interface: their placement, the look of each
 * kind, the refusal of unknown kinds, the cutting of long text and the reuse by a form. Expected
 * positions and colours are written as plain numbers, so a change in the window's constants or
 * table shows up here. Appearance is read from pixels of a grabbed image, not just from the
 * properties.
 */
#include "CommunProduits/Affichage/forms/FormsEssai_test.h"
#include "CommunProduits/Affichage/forms/VWToastForm.h"

#include "CommunProduits/Affichage/drawing/OrnaFontCodes.h"
#include "CommunProduits/Affichage/graphiques/OrnaFontImage.h"
#include "core/DictionnaireExtensions.h"

#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

QStringList GAvertissements;

// Qt takes a plain function as message handler, with no room for a context, so the warnings are
// gathered in a global list.
void NoterAvertissement(QtMsgType AType, const QMessageLogContext&, const QString& AMessage)
{
    if (AType == QtWarningMsg) GAvertissements << AMessage;
}

// A control with its client area at (AX, AY), AW × AH.
std::unique_ptr<QWidget> Controle(int32_t AX, int32_t AY, int32_t AW, int32_t AH)
{
    auto w = std::make_unique<QWidget>();
    w->setGeometry(AX, AY, AW, AH);
    return w;
}

// The instantiator is released on return, so the toast has to live without it.
RefPtr<IToast> Toast(QWidget* AControle)
{
    const RefPtr<IInstanciateurToast> instanciateur(NewObject<TInstanciateurToast>());
    return instanciateur->CreerToast(AControle);
}

TVWToastForm* Forme(const RefPtr<IToast>& AToast)
{
    return dynamic_cast<TVWToastForm*>(AToast.Get());
}

} // namespace

TEST(VWToastForm, PlacedAtTheBottomRightOrCentredOnItsControl)
{
    TEnvironnementFichesEssai environnement;
    const auto basDroite = Controle(600, 500, 400, 200);   // client area ends at (1000, 700)
    const RefPtr<IToast> t = Toast(basDroite.get());
    ASSERT_TRUE(t);
    TVWToastForm* f = Forme(t);
    EXPECT_EQ(f->size(), QSize(240, 50));
    EXPECT_EQ(f->parentWidget(), basDroite.get());
    t->Afficher(3, QStringLiteral("Attention"), true);
    EXPECT_TRUE(t->EstVisible());
    // 1000 - 240 - 34 = 726 and 700 - 50 - 34 = 616, where 34 is twice the scroll bar width.
    EXPECT_EQ(f->geometry().topLeft(), QPoint(726, 616));
    EXPECT_TRUE(f->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_TRUE(f->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(f->windowType(), Qt::Tool);
    const auto centre = Controle(100, 100, 400, 300);
    const RefPtr<IToast> c = Toast(centre.get());
    c->Afficher(1, QStringLiteral("En cours de sélection"), false);
    // Centred on the control: 100 + 200 - 120 = 180 and 100 + 150 - 25 = 225.
    EXPECT_EQ(Forme(c)->geometry().topLeft(), QPoint(180, 225));
    // a control inside a form: the form owns the toast
    QWidget enfant(centre.get());
    enfant.setGeometry(10, 10, 100, 50);
    EXPECT_EQ(Forme(Toast(&enfant))->parentWidget(), centre.get());
    EXPECT_FALSE(Toast(nullptr));
}

TEST(VWToastForm, KindsGlyphsColoursAndAnUnknownKind)
{
    TEnvironnementFichesEssai environnement;
    const auto controle = Controle(0, 0, 800, 600);
    const RefPtr<IToast> t = Toast(controle.get());
    TVWToastForm* f = Forme(t);
    struct Cas { uint8_t Type; TypeCodeChar Glyphe; TColor Couleur; };
    const Cas cas[] = {
        {0, 0xF00C, RGB(0, 87, 52)},
        {1, 0xE931, RGB(0, 89, 168)},
        {2, 0xF12A, RGB(145, 0, 180)},
        {3, 0xF071, RGB(181, 0, 0)},
    };
    for (const Cas& c : cas) {
        t->Afficher(c.Type, QStringLiteral("Copié"), true);
        EXPECT_EQ(f->OrnaFontImage()->InfoChar().FCodeChar, c.Glyphe) << int(c.Type);
        EXPECT_EQ(f->OrnaFontImage()->InfoChar().FontColor, clWhite);
        EXPECT_EQ(f->Couleur(), c.Couleur);
        const QImage image = f->grab().toImage();
        // (2, 2) lies in the padding, clear of the glyph and the text, so it shows the plain
        // background.
        EXPECT_EQ(image.pixelColor(2, 2), QColor(GetRValue(c.Couleur), GetGValue(c.Couleur), GetBValue(c.Couleur)));
    }
    EXPECT_EQ(f->ShowCaption(), QStringLiteral("Copié"));
    // a kind past the table shows nothing and says so
    t->Fermer();
    GAvertissements.clear();
    // The handler is global to the process, so the previous one is kept and put back before the
    // checks.
    const QtMessageHandler avant = qInstallMessageHandler(&NoterAvertissement);
    t->Afficher(4, QStringLiteral("Inconnu"), true);
    t->Afficher(255, QStringLiteral("Inconnu"), false);
    qInstallMessageHandler(avant);
    EXPECT_FALSE(t->EstVisible());
    EXPECT_EQ(GAvertissements.size(), 2);
    // The refusal comes before anything is stored, so the text of the last valid call remains.
    EXPECT_EQ(f->ShowCaption(), QStringLiteral("Copié"));
}

TEST(VWToastForm, LongTextIsCutOnOneLineAndAClickHidesIt)
{
    TEnvironnementFichesEssai environnement;
    const auto controle = Controle(0, 0, 800, 600);
    const RefPtr<IToast> t = Toast(controle.get());
    TVWToastForm* f = Forme(t);
    t->Afficher(0, QStringLiteral("Un texte beaucoup trop long pour tenir dans la notification"), true);
    const TRect zone = f->RectTexte();
    // Left is the padding of 8, the image's 20 and another 8; right is 240 - 8, bottom 50 - 5.
    EXPECT_EQ(zone, (TRect{36, 5, 232, 45}));
    const QImage image = f->grab().toImage();
    const QColor fond(0, 87, 52);
    // Opposite extremes, so the first inked pixel sets both. With no ink at all basEncre stays at
    // -1, which the assertion after the loop catches; the height check alone would pass.
    int32_t hautEncre = image.height(), basEncre = -1;
    for (int32_t y = 0; y < image.height(); ++y) {
        // Goes on to the edge of the image, beyond the text area, so that text spilling into the
        // right padding is found.
        for (int32_t x = zone.Left; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == fond) continue;
            // nothing past the area, on one line only
            EXPECT_LT(x, zone.Right) << x << "," << y;
            hautEncre = std::min(hautEncre, y);
            basEncre = std::max(basEncre, y);
        }
    }
    ASSERT_GE(basEncre, 0);
    // The area is 40 rows high, so ink spread over fewer than 20 points to a single line.
    EXPECT_LT(basEncre - hautEncre, 20);
    // a click hides it; the next one shows it again, in the same window
    QTest::mouseClick(f, Qt::LeftButton, {}, QPoint(100, 20));
    EXPECT_FALSE(t->EstVisible());
    t->Afficher(2, QStringLiteral("Encore"), false);
    EXPECT_TRUE(t->EstVisible());
    t->Fermer();
    EXPECT_FALSE(f->isVisible());
}

TEST(VWToastForm, AFormReusesItsToast)
{
    TEnvironnementFichesEssai environnement;
    const RefPtr<IInstanciateurToast> instanciateur(NewObject<TInstanciateurToast>());
    TDictionnaireExtensions* dictionnaire = TSingletonDictionnaireExtensions::GetDictionnaireExtensions();
    // Registered before the form asks for its first toast, since the form reaches the instantiator
    // through this dictionary.
    dictionnaire->Ajouter<IInstanciateurToast>(instanciateur.Get());
    {
        std::unique_ptr<TVWSkinForm> fiche(CreerFiche<TVWSkinForm>(nullptr));
        fiche->resize(500, 400);
        fiche->AfficherToast(0, QStringLiteral("Copié"), true);
        fiche->AfficherToast(3, QStringLiteral("Erreur"), false);
        const QList<TVWToastForm*> toasts = fiche->findChildren<TVWToastForm*>();
        // The toast is a child of the form. Two showings must leave one child, carrying the text
        // and colour of the second.
        ASSERT_EQ(toasts.size(), 1);
        EXPECT_EQ(toasts[0]->ShowCaption(), QStringLiteral("Erreur"));
        EXPECT_EQ(toasts[0]->Couleur(), RGB(181, 0, 0));
        fiche->MasquerToast();
        EXPECT_FALSE(toasts[0]->isVisible());
    }
    // The dictionary is shared by the whole process, so the entry is taken out once the form and
    // its toast are gone.
    dictionnaire->SupprimerExtension(IInstanciateurToast::IID);
}
