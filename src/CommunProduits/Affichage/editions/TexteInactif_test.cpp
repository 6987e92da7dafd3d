// Disabled texts of the dark look, by pixels: the console's edits, a combo box and a label drawn by
// Qt from the style's palette, and the console's own label.
#include "CommunProduits/Affichage/controles/StyleVW.h"
#include "CommunProduits/Affichage/drawing/GestionThemes.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/UtilitairesCouleur.h"
#include "CommunProduits/Affichage/editions/OutilsEditions.h"
#include "CommunProduits/Affichage/editions/VWComboBox.h"
#include "CommunProduits/Affichage/editions/VWEdit.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "testing/ModeAffichage.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QStyleFactory>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace {

// The same for all the controls, so their readings differ by control and not by glyph.
const QString TexteEssai = QStringLiteral("HHHHHH");

// The ground is the commonest colour inside the control's left half, where its text is; the
// text is the pixel farthest from that ground.
struct TTexteSurFond
{
    QRgb Fond = 0;
    QRgb Texte = 0;
};

// Sum of the three channel differences, from 0 to 765 (black against white); alpha is ignored. It
// only ranks pixels, the checks themselves use ContrastePixels.
int32_t EcartCouleurs(QRgb A, QRgb B)
{
    return std::abs(qRed(A) - qRed(B)) + std::abs(qGreen(A) - qGreen(B)) + std::abs(qBlue(A) - qBlue(B));
}

// Renders the control without showing it and counts its colours. The 3 pixel margin keeps borders
// out, and the left half keeps out a combo box's arrow. For 160 by 22 at a pixel ratio of 1, that
// reads x from 3 to 79 and y from 3 to 18.
TTexteSurFond LireTexteSurFond(QWidget& AControle)
{
    const QImage image = AControle.grab().toImage();
    std::map<QRgb, int32_t> nombres;
    for (int32_t y = 3; y < image.height() - 3; ++y)
        for (int32_t x = 3; x < image.width() / 2; ++x) ++nombres[image.pixel(x, y)];
    TTexteSurFond p;
    int32_t plus = 0;
    // The map is ordered and the comparison strict, so equal counts give the same colour on each
    // run.
    for (const auto& [couleur, n] : nombres)
        if (n > plus) {
            plus = n;
            p.Fond = couleur;
        }
    // Starts below 0 so that the ground itself, at distance 0, can be taken. A control that draws
    // no text then yields Texte equal to Fond, not the initial 0.
    int32_t loin = -1;
    for (const auto& [couleur, n] : nombres)
        if (EcartCouleurs(couleur, p.Fond) > loin) {
            loin = EcartCouleurs(couleur, p.Fond);
            p.Texte = couleur;
        }
    return p;
}

// The channels are unpacked and packed again because QRgb and the value built by RGB order them
// differently.
double ContrastePixels(QRgb A, QRgb B)
{
    return RapportContraste(RGB(uint8_t(qRed(A)), uint8_t(qGreen(A)), uint8_t(qBlue(A))),
                            RGB(uint8_t(qRed(B)), uint8_t(qGreen(B)), uint8_t(qBlue(B))));
}

// The dark look as the skin manager sets it: the console's style and its palette.
class TexteInactif : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The name is kept, not the pointer: QApplication deletes the current style when another
        // is set.
        FStyle = QApplication::style()->name();
        auto* style = new TStyleVW(true);
        QApplication::setStyle(style);
        QApplication::setPalette(style->standardPalette());
    }
    void TearDown() override
    {
        // Style and palette belong to the whole process, so tests run later would otherwise
        // inherit the dark look.
        QApplication::setStyle(QStyleFactory::create(FStyle));
        QApplication::setPalette(QApplication::style()->standardPalette());
    }

    // As a member it is built before SetUp and destroyed after TearDown, so the mode covers the
    // whole life of the style.
    const ModeAffichage FMode{true};
    QString FStyle;
};

} // namespace

TEST_F(TexteInactif, DarkDisabledTextReadsOnItsGroundAndStaysDimmerThanEnabledText)
{
    struct TCas
    {
        const char* Nom;
        // A factory, so each control is created, read and destroyed in its own turn of the loop.
        std::function<std::unique_ptr<QWidget>()> Creer;
    };
    const TCas cas[] = {
        {"edit",
         [] {
             auto e = std::make_unique<TVWEdit>(nullptr);
             e->setText(TexteEssai);
             return std::unique_ptr<QWidget>(std::move(e));
         }},
        {"read-only edit",
         [] {
             auto e = std::make_unique<TVWEdit>(nullptr);
             e->setText(TexteEssai);
             e->SetReadOnly(true);
             return std::unique_ptr<QWidget>(std::move(e));
         }},
        {"combo box",
         [] {
             auto b = std::make_unique<TVWComboBox>(nullptr);
             b->addItem(TexteEssai);
             b->setCurrentIndex(0);
             return std::unique_ptr<QWidget>(std::move(b));
         }},
        {"label on a panel",
         [] {
             auto l = std::make_unique<TVWLabel>(nullptr);
             l->SetCaption(TexteEssai);
             l->SetColor(CouleurFondPanneau());
             l->SetTransparent(false);
             return std::unique_ptr<QWidget>(std::move(l));
         }},
        {"Qt's label on a panel",
         [] {
             auto l = std::make_unique<QLabel>(TexteEssai);
             QPalette p = l->palette();
             p.setColor(QPalette::Window, VersQColor(CouleurFondPanneau()));
             l->setPalette(p);
             // A QLabel paints no ground by itself; this has Qt fill it with the Window colour set
             // above.
             l->setAutoFillBackground(true);
             return std::unique_ptr<QWidget>(std::move(l));
         }},
    };
    for (const TCas& c : cas) {
        const std::unique_ptr<QWidget> controle = c.Creer();
        controle->resize(160, 22);
        const TTexteSurFond actif = LireTexteSurFond(*controle);
        // The same control is read again at the same size, so only its enabled state differs
        // between the two readings.
        controle->setEnabled(false);
        const TTexteSurFond inactif = LireTexteSurFond(*controle);
        // The first check sets the disabled text against its own ground, the second against the
        // enabled text, where two equal colours would fail.
        EXPECT_GE(ContrastePixels(inactif.Texte, inactif.Fond), 3.0) << c.Nom;
        // still told apart from the enabled text
        EXPECT_GE(ContrastePixels(actif.Texte, inactif.Texte), 1.5) << c.Nom;
    }
}
