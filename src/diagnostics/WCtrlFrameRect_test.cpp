// The overlay's picture: what each drawing frames, where, in which colour (the offscreen platform
// has no compositor, so the picture is what is checked), and the find drawings' results.
#include "diagnostics/WCtrlFrameRect.h"

#include "CommunProduits/Affichage/controles/ComposantInterfacable.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/UtilitairesCouleur.h"
#include "CommunProduits/Affichage/skinliste/VWTreeviewListe.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

QColor Couleur(TColor ACouleur)
{
    const TColor c = ColorToRGB(ACouleur);
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// Pixels of that colour along a horizontal run of the picture.
int PixelsSurLigne(const QImage& AImage, int AY, int ADe, int AA, TColor ACouleur)
{
    int n = 0;
    for (int x = std::max(0, ADe); x < std::min(AImage.width(), AA); ++x)
        if (AImage.pixelColor(x, AY) == Couleur(ACouleur)) ++n;
    return n;
}

int PixelsDansZone(const QImage& AImage, const QRect& AZone, TColor ACouleur)
{
    int n = 0;
    const QRect z = AZone.intersected(AImage.rect());
    for (int y = z.top(); y <= z.bottom(); ++y) n += PixelsSurLigne(AImage, y, z.left(), z.right() + 1, ACouleur);
    return n;
}

// A window with its tree of nodes as the spy builds it.
struct TFenetreSurimpression
{
    QWidget Forme;
    TVWTreeviewListe Arbre;
    std::vector<std::unique_ptr<TRefControle, FreeObjectDeleter>> Refs;
    TWCtrlFrameRect Overlay;

    TFenetreSurimpression()
    {
        Forme.setGeometry(100, 100, 400, 300);
        Overlay.SetArbre(&Arbre);
    }
    void Montrer()
    {
        Forme.show();
        QApplication::processEvents();
    }
    void RemplirArbre() { Ajouter(&Forme, 0); }
    void Ajouter(QWidget* AControle, uint32_t APere)
    {
        Refs.emplace_back(NewObject<TRefControle>(AControle));
        const uint32_t n = Arbre.AjouterNoeudFils(APere, TypeTreeNode::DefaultTreeNode(AControle->objectName(), Refs.back().get()));
        for (QWidget* enfant : ControlesEnfants(AControle)) Ajouter(enfant, n);
    }
};

} // namespace

// A panel whose child sticks out to the right: the overlay grows to hold it, each child is
// outlined green when it shows and red when not, and carries its tab order at its top-right corner.
TEST(WCtrlFrameRect, LesFilsDirectsAvecLeurOrdreDeTabulation)
{
    TFenetreSurimpression f;
    auto* panel = new QWidget(&f.Forme);
    panel->setGeometry(10, 10, 200, 100);
    auto* visible = new QPushButton(panel);
    visible->setGeometry(10, 10, 50, 30);
    auto* cache = new QPushButton(panel);
    cache->setGeometry(70, 10, 50, 30);
    cache->hide();
    auto* deborde = new QPushButton(panel);
    deborde->setGeometry(180, 50, 60, 30);
    f.Montrer();

    f.Overlay.Dessiner(panel, TypeDrawingType::dtControls);
    const QImage& image = f.Overlay.Bitmap();
    EXPECT_EQ(f.Overlay.geometry(), QRect(panel->mapToGlobal(QPoint(0, 0)), QSize(240, 100))) << "grown to the right only";
    EXPECT_EQ(image.size(), QSize(240, 100));
    EXPECT_EQ(f.Overlay.CouleurFond(), clSkyBlue);
    EXPECT_GT(PixelsSurLigne(image, 10, 10, 60, clGreen), 10) << "the visible child's top edge";
    EXPECT_EQ(PixelsSurLigne(image, 10, 10, 60, CouleurRouge(false)), 0);
    EXPECT_GT(PixelsSurLigne(image, 10, 70, 120, CouleurRouge(false)), 10) << "the hidden child's top edge";
    EXPECT_GT(PixelsSurLigne(image, 79, 180, 230, clGreen), 10) << "the child that sticks out, inside the overlay";
    // the tab order, white on maroon, ends at the child's right edge
    EXPECT_GT(PixelsDansZone(image, QRect(45, 10, 15, 12), TWCtrlFrameRect::CouleurEtiquette), 5);
    EXPECT_EQ(PixelsDansZone(image, QRect(20, 20, 20, 15), TWCtrlFrameRect::CouleurEtiquette), 0);
    EXPECT_EQ(OrdreTabulation(visible), 0);
    EXPECT_EQ(OrdreTabulation(deborde), 2);
}

// Margins and padding: without margins the overlay has the control's size; a container with
// padding gets the green padding box, one without gets none.
TEST(WCtrlFrameRect, MargesEtPadding)
{
    TFenetreSurimpression f;
    auto* avecPadding = new QWidget(&f.Forme);
    avecPadding->setGeometry(20, 20, 120, 80);
    avecPadding->setContentsMargins(8, 6, 8, 6);
    auto* sansPadding = new QWidget(&f.Forme);
    sansPadding->setGeometry(200, 20, 120, 80);
    f.Montrer();

    f.Overlay.Dessiner(avecPadding, TypeDrawingType::dtMargins);
    QImage image = f.Overlay.Bitmap();
    EXPECT_EQ(image.size(), QSize(120, 80));
    EXPECT_GT(PixelsSurLigne(image, 0, 0, 120, clBlack), 100) << "the control box";
    EXPECT_GT(PixelsSurLigne(image, 6, 8, 112, clGreen), 30) << "the padding box";
    EXPECT_EQ(PixelsDansZone(image, image.rect(), CouleurRouge(false)), 0) << "no margin box";

    f.Overlay.Dessiner(sansPadding, TypeDrawingType::dtMargins);
    image = f.Overlay.Bitmap();
    EXPECT_EQ(image.size(), QSize(120, 80));
    EXPECT_EQ(PixelsDansZone(image, image.rect(), clGreen), 0);
}

// The find drawings: three buttons of a form framed and counted; a class found once frames the
// control itself; a container with no descendant of its class frames the whole picture; a
// control that is not in the tree leaves the previous picture.
TEST(WCtrlFrameRect, RechercheDesControlesDeMemeClasse)
{
    TFenetreSurimpression f;
    QList<QPushButton*> boutons;
    for (int i = 0; i < 3; ++i) {
        boutons.append(new QPushButton(&f.Forme));
        boutons.last()->setGeometry(20 + 110 * i, 200, 90, 30);
    }
    auto* libelle = new QLabel(QStringLiteral("seul"), &f.Forme);
    libelle->setGeometry(20, 20, 100, 20);
    f.Montrer();
    f.RemplirArbre();

    f.Overlay.Dessiner(boutons[1], TypeDrawingType::dtFindFormControls);
    EXPECT_EQ(f.Overlay.geometry(), f.Forme.geometry()) << "over the whole form";
    EXPECT_EQ(f.Overlay.TexteRecherche(), QStringLiteral("3 QPushButton trouvé(s)"));
    ASSERT_EQ(f.Overlay.RectanglesTrouves().size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(f.Overlay.RectanglesTrouves()[i], Bounds(20 + 110 * i, 200, 90, 30)) << i;
        EXPECT_EQ(f.Overlay.Bitmap().pixelColor(20 + 110 * i + 5, 200), QColor(Qt::black)) << "framed " << i;
        EXPECT_EQ(f.Overlay.Bitmap().pixelColor(20 + 110 * i + 5, 201), QColor(Qt::white)) << "then white inside " << i;
    }
    EXPECT_GT(PixelsDansZone(f.Overlay.Bitmap(), QRect(0, 0, 60, 14), TWCtrlFrameRect::CouleurEtiquette), 10) << "the count at the top left";
    EXPECT_EQ(f.Overlay.CouleurFond(), clSkyBlue);

    f.Overlay.Dessiner(libelle, TypeDrawingType::dtFindTVControls);
    EXPECT_EQ(f.Overlay.TexteRecherche(), QStringLiteral("1 QLabel trouvé(s)"));
    EXPECT_EQ(f.Overlay.RectanglesTrouves(), QList<TRect>{Bounds(20, 20, 100, 20)});

    f.Overlay.Dessiner(&f.Forme, TypeDrawingType::dtFindFormControls);
    EXPECT_EQ(f.Overlay.TexteRecherche(), QStringLiteral("1 QWidget trouvé(s)"));
    EXPECT_EQ(f.Overlay.RectanglesTrouves(), QList<TRect>{Bounds(0, 0, 400, 300)});

    const qint64 avant = f.Overlay.Bitmap().cacheKey();
    const QRect place = f.Overlay.geometry();
    QPushButton horsArbre(&f.Forme);
    horsArbre.show();
    f.Overlay.Dessiner(&horsArbre, TypeDrawingType::dtFindFormControls);
    EXPECT_EQ(f.Overlay.Bitmap().cacheKey(), avant) << "the previous picture stays";
    EXPECT_EQ(f.Overlay.geometry(), place);
}

// The colour of the picture, the red arrow head and parent frame of a control whose left is
// negative, and the one-pixel overlay of a control without size.
TEST(WCtrlFrameRect, CouleursFlechesEtTailleNulle)
{
    TFenetreSurimpression f;
    auto* panel = new QWidget(&f.Forme);
    panel->setGeometry(10, 10, 200, 100);
    auto* gauche = new QWidget(panel);
    gauche->setGeometry(-20, 30, 60, 40);
    auto* cache = new QWidget(&f.Forme);
    cache->setGeometry(250, 10, 50, 50);
    cache->hide();
    auto* vide = new QWidget(&f.Forme);
    vide->setGeometry(250, 100, 0, 0);
    f.Montrer();
    f.RemplirArbre();

    f.Overlay.Dessiner(cache, TypeDrawingType::dtControl);
    EXPECT_EQ(f.Overlay.CouleurFond(), TWCtrlFrameRect::CouleurInvisible) << "not on screen: orange";
    EXPECT_EQ(f.Overlay.Bitmap().pixelColor(25, 25), Couleur(TWCtrlFrameRect::CouleurInvisible));
    f.Overlay.Dessiner(cache, TypeDrawingType::dtFindFormControls);
    EXPECT_EQ(f.Overlay.CouleurFond(), clSkyBlue) << "a find drawing is sky blue";

    f.Overlay.Dessiner(gauche, TypeDrawingType::dtControl);
    const QImage& image = f.Overlay.Bitmap();
    ASSERT_EQ(image.size(), QSize(60, 40));
    EXPECT_EQ(image.pixelColor(0, 20), Couleur(CouleurRouge(false))) << "the parent's client rectangle framed in red";
    // the arrow head pointing left, half-way down what shows of the parent
    EXPECT_GT(PixelsDansZone(image, QRect(1, 8, 10, 24), CouleurRouge(false)), 15);
    EXPECT_EQ(PixelsDansZone(image, QRect(40, 8, 18, 24), CouleurRouge(false)), 0) << "no arrow on the right";

    f.Overlay.Dessiner(vide, TypeDrawingType::dtControls);
    EXPECT_EQ(f.Overlay.Bitmap().size(), QSize(1, 1));
    EXPECT_EQ(f.Overlay.geometry().size(), QSize(1, 1));
}

TEST(WCtrlFrameRect, LesEtiquettesSeLisentUneFoisLaFenetreMelangee)
{
    // the overlay window is blended over whatever is under it: the lightest grounds are the worst for white
    for (const QColor dessous : {QColor(Qt::white), QColor(0xF8, 0xF8, 0xF8)}) {
        QImage image(2, 1, QImage::Format_ARGB32);
        image.fill(dessous);
        {
            QPainter p(&image);
            p.setOpacity(TWCtrlFrameRect::Opacite);
            p.fillRect(QRect(0, 0, 1, 1), QColor(Qt::white));
            p.fillRect(QRect(1, 0, 1, 1), QColor(GetRValue(TWCtrlFrameRect::CouleurEtiquette),
                                                 GetGValue(TWCtrlFrameRect::CouleurEtiquette),
                                                 GetBValue(TWCtrlFrameRect::CouleurEtiquette)));
        }
        const QColor texte = image.pixelColor(0, 0), bande = image.pixelColor(1, 0);
        EXPECT_GE(RapportContraste(RGB(texte.red(), texte.green(), texte.blue()), RGB(bande.red(), bande.green(), bande.blue())), 4.5)
            << dessous.name().toStdString();
        // still a maroon
        EXPECT_EQ(GetGValue(TWCtrlFrameRect::CouleurEtiquette), GetBValue(TWCtrlFrameRect::CouleurEtiquette));
        EXPECT_GT(GetRValue(TWCtrlFrameRect::CouleurEtiquette), 0x40);
    }
}
