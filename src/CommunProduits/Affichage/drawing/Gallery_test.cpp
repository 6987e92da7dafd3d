// Draws every shape, check box, radio button and switch in light and dark mode into PNG
// pictures beside the test executable, for a person to look at.
#include "CommunProduits/Affichage/drawing/Draw6Etats.h"
#include "CommunProduits/Affichage/drawing/DrawTypes.h"
#include "CommunProduits/Affichage/drawing/GestionThemes.h"
#include "CommunProduits/Affichage/drawing/Graphic.h"
#include "CommunProduits/Affichage/drawing/Imagerie.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/Marques.h"
#include "CommunProduits/Affichage/drawing/PainterCanvas.h"
#include "CommunProduits/Affichage/drawing/PrimitivesGP.h"

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

#ifndef DRAWING_GALLERY_DIR
#define DRAWING_GALLERY_DIR "."
#endif

namespace {

struct EtatNomme
{
    const char*    Nom;
    TypeEtatMarque Etat;
};

const EtatNomme Etats[] = {
    {"non coché", {false, false, true, false, false}},
    {"coché", {true, false, true, false, false}},
    {"indéterminé", {true, true, true, false, false}},
    {"accentué", {true, false, true, true, false}},
    {"inactif", {false, false, false, false, false}},
    {"inactif coché", {true, false, false, false, false}},
};

constexpr int Col0 = 130;   // first column of drawings, after the row titles
constexpr int Pas = 95;     // column width

void Titre(TCanvas& C, int x, int y, const QString& ATexte, bool AGras = false)
{
    C.Font.Color = CouleurTexte(true);
    C.Font.Style = AGras ? TFontStyles{TFontStyle::fsBold} : TFontStyles{};
    C.SetBkMode(TBkMode::TRANSPARENT);
    C.TextOut(x, y, ATexte);
}

void Marques(TCanvas& C, int& y)
{
    Titre(C, 8, y, QStringLiteral("Marques"), true);
    for (int i = 0; i < 6; ++i)
        Titre(C, Col0 + i * Pas, y, QString::fromUtf8(Etats[i].Nom));
    y += 22;
    auto g = CreerGraphicsGDIPlus(C);
    const char* lignes[] = {"Case à cocher", "Bouton radio", "Interrupteur", "Case (sans lissage)", "Radio (sans lissage)"};
    for (int l = 0; l < 5; ++l) {
        Titre(C, 8, y + 2, QString::fromUtf8(lignes[l]));
        for (int i = 0; i < 6; ++i) {
            const int x = Col0 + i * Pas;
            C.Pen = {clBlack, 1, TPenStyle::psSolid};
            switch (l) {
            case 0: TracerCaseACocher(*g, C, Bounds(x, y, 16, 16), Etats[i].Etat); break;
            case 1: TracerBoutonRadio(*g, C, Bounds(x, y, 16, 16), Etats[i].Etat); break;
            case 2: TracerInterrupteur(*g, C, Bounds(x, y, 36, 18), Etats[i].Etat, 1); break;
            case 3: TracerCaseACocherGDI(C, x, y, 13, Etats[i].Etat); break;
            default: TracerBoutonRadioGDI(C, x, y, 13, Etats[i].Etat); break;
            }
        }
        y += 28;
    }
    Titre(C, 8, y + 2, QStringLiteral("Grandes marques"));
    for (int i = 0; i < 6; ++i) {
        const int x = Col0 + i * Pas;
        C.Pen = {clBlack, 1, TPenStyle::psSolid};
        TracerCaseACocher(*g, C, Bounds(x, y, 24, 24), Etats[i].Etat);
        TracerBoutonRadio(*g, C, Bounds(x + 30, y, 24, 24), Etats[i].Etat);
    }
    y += 36;
}

void FondsEtats(TCanvas& C, int& y)
{
    Titre(C, 8, y, QStringLiteral("Fonds à six états"), true);
    y += 22;
    const char* noms[] = {"Normal", "Inactif", "Clic", "Enfoncé", "Survolé", "Enf. survolé"};
    // First row: the defaults (clNone colours); second: framed, on the panel colour.
    for (int cadre = 0; cadre < 2; ++cadre) {
        Titre(C, 8, y + 6, cadre ? QStringLiteral("avec cadre") : QStringLiteral("sans cadre, défauts"));
        for (int i = 0; i < 6; ++i) {
            const TRect r = Bounds(Col0 + i * Pas, y, 85, 28);
            C.Pen = {clBlack, 1, TPenStyle::psSolid};
            C.Brush = {clWhite, TBrushStyle::bsSolid};
            TracerFondEtat(C, r, EnumFBITypeImage(i), cadre == 1, cadre ? CouleurFondPanneau() : clNone,
                           cadre ? CouleurTexte(true) : clNone, clNone);
            C.SetBkMode(TBkMode::TRANSPARENT);
            C.Font.Style = {};
            C.TextOut(r.Left + 6, r.Top + 7, QString::fromUtf8(noms[i]));
        }
        y += 36;
    }
}

void Formes(TCanvas& C, int& y)
{
    Titre(C, 8, y, QStringLiteral("Formes"), true);
    y += 22;
    const TColor bleu = HtmlColor(0x3273B5), clair = HtmlColor(0xB5D6F9);
    Titre(C, 8, y, QStringLiteral("Triangles 0 à 4"));
    for (int o = 0; o < 5; ++o)
        TracerTriangle(C, Col0 + o * 40, y, 12, o, bleu, clair);
    Titre(C, Col0 + 220, y, QStringLiteral("Flèches 0 à 3"));
    for (int o = 0; o < 4; ++o)
        TracerFleche(C, Col0 + 320 + o * 36, y, 15, o, bleu, clair);
    y += 30;
    Titre(C, 8, y, QStringLiteral("Symboles 0 à 4"));
    for (int k = 0; k < 5; ++k)
        TracerSymbole(C, Col0 + k * 40, y + 2, 12, k, bleu, clair);
    Titre(C, Col0 + 220, y, QStringLiteral("Voiles"));
    C.Brush.Color = CouleurTexte(true);
    C.FillRect(Bounds(Col0 + 290, y, 60, 20));
    VoilerRectRougeVert(C, Bounds(Col0 + 300, y - 4, 40, 28), 0);
    C.FillRect(Bounds(Col0 + 370, y, 60, 20));
    VoilerRectRougeVert(C, Bounds(Col0 + 380, y - 4, 40, 28), 1);
    RemplirRectTransparent(C, 128, Bounds(Col0 + 450, y - 4, 60, 28), CouleurBordure(), HtmlColor(0x0E78D5));
    y += 36;
}

void PrimitivesLissees(TCanvas& C, int& y)
{
    Titre(C, 8, y, QStringLiteral("Tracés lissés"), true);
    y += 22;
    auto g = CreerGraphicsGDIPlus(C);
    const TColor bordure = HtmlColor(0x114B88), fond = HtmlColor(0xB5D6F9);
    const int x = Col0;

    Titre(C, 8, y + 12, QStringLiteral("Ellipses, secteurs"));
    C.Pen = {bordure, 1, TPenStyle::psSolid};
    C.Brush = {fond, TBrushStyle::bsSolid};
    RemplirEllipseGP(*g, C, Bounds(x, y, 40, 40), 0, HatchStyleTotal);
    TracerEllipseGP(*g, C, Bounds(x, y, 40, 40));
    C.Pen.Width = 3;
    RemplirEllipseGP(*g, C, Bounds(x + 50, y, 40, 40), 0, HatchStyleTotal);
    TracerEllipseGP(*g, C, Bounds(x + 50, y, 40, 40));
    C.Pen.Width = 1;
    RemplirSecteurGP(*g, C, Bounds(x + 100, y, 40, 40), -90, 120, 0, HatchStyleTotal);
    TracerSecteurGP(*g, C, Bounds(x + 100, y, 40, 40), -90, 120);
    C.Brush.Color = HtmlColor(0xDC001E);
    RemplirSecteurGP(*g, C, Bounds(x + 100, y, 40, 40), 30, 240, 160, HatchStyleTotal);
    C.Pen = {HtmlColor(0x0A9B6A), 3, TPenStyle::psSolid};
    TracerArcGP(*g, C, Bounds(x + 150, y, 40, 40), 180, 180);
    C.Pen = {bordure, 2, TPenStyle::psDash};
    TracerEllipseGP(*g, C, Bounds(x + 200, y, 40, 40));
    C.Pen = {bordure, 2, TPenStyle::psSolid};
    TracerPolyligneGP(*g, C, {{x + 250, y + 38}, {x + 265, y + 4}, {x + 280, y + 30}, {x + 295, y + 10}}, 3);
    C.Pen = {bordure, 1, TPenStyle::psSolid};
    TracerLigneGP(*g, C, {x + 310, y + 20}, {x + 360, y + 20});
    TracerLigneGP(*g, C, {x + 310, y + 24}, {x + 360, y + 36});
    C.Brush.Color = fond;
    RemplirPolygoneGP(*g, C, {{x + 380, y + 40}, {x + 400, y}, {x + 420, y + 40}}, 2, 0, 21);
    y += 52;

    Titre(C, 8, y + 8, QStringLiteral("Gélules, arrondis"));
    C.Pen = {bordure, 1, TPenStyle::psSolid};
    C.Brush = {fond, TBrushStyle::bsSolid};
    TracerGelule(C, Bounds(x, y, 70, 26), 0);
    C.Pen.Style = TPenStyle::psClear;
    TracerGelule(C, Bounds(x + 80, y, 70, 26), 0);
    C.Pen = {bordure, 1, TPenStyle::psSolid};
    for (int cote = 0; cote < 4; ++cote)
        RemplirRectangleDemiArrondi(C, Bounds(x + 160 + cote * 50, y, 40, 26), cote, 10, 0);
    TracerFormeGDIPlus(C, Bounds(x + 370, y, 60, 28), 0, 8);
    C.Pen.Width = 3;
    TracerFormeGDIPlus(C, Bounds(x + 440, y, 60, 28), 0, 8);
    C.Pen.Width = 1;
    y += 40;

    Titre(C, 8, y + 4, QStringLiteral("Rectangles, symboles"));
    C.Pen = {bordure, 1, TPenStyle::psSolid};
    C.Brush = {fond, TBrushStyle::bsSolid};
    TracerRectangleGP(*g, C, Bounds(x, y, 40, 24), 0, HatchStyleTotal);
    C.Pen.Width = 3;
    TracerRectangleGP(*g, C, Bounds(x + 50, y, 40, 24), 0, HatchStyleTotal);
    C.Pen = {bordure, 1, TPenStyle::psSolid};
    TracerRectangleGP(*g, C, Bounds(x + 100, y, 40, 24), 0, HatchStyleDarkUpwardDiagonal);
    TracerRectangleGP(*g, C, Bounds(x + 150, y, 40, 24), 128, 5);
    TracerSignePlus(*g, C, CouleurGlyphe(true), Bounds(x + 200, y, 20, 20));
    TracerSignePlus(*g, C, HtmlColor(0x0E78D5), Bounds(x + 230, y, 14, 14));
    TracerTroisPoints(C, Bounds(x + 260, y, 40, 24), 4, clNone);
    TracerTroisPoints(C, Bounds(x + 300, y, 40, 24), 6, HtmlColor(0xDC001E));
    QImage bouclier;
    IconeShieldWindows(bouclier);
    C.Draw(x + 350, y + 4, TGraphic(bouclier));
    const TGraphic grand(bouclier.scaled(48, 48));
    TracerGraphicAjuste(C, Bounds(x + 380, y, 60, 24), &grand, TAlignment::taCenter, TVerticalAlignment::taVerticalCenter);
    y += 36;
}

void Nuancier(TCanvas& C, int& y)
{
    Titre(C, 8, y, QStringLiteral("Jeux de couleurs"), true);
    y += 22;
    const TVWJeuxCouleursArr jeux = JeuxCouleursDisponibles();
    for (size_t i = 0; i < jeux.size(); ++i) {
        const int x = 8 + int(i % 9) * 78;
        const int yy = y + int(i / 9) * 34;
        const TColor teintes[] = {jeux[i].CouleurClaire, jeux[i].CouleurMoyen, jeux[i].CouleurFoncee, jeux[i].CouleurSombre};
        for (int t = 0; t < 4; ++t) {
            C.Brush.Color = teintes[t];
            C.FillRect(Bounds(x + t * 17, yy, 17, 14));
        }
        C.Font.Height = -9;
        Titre(C, x, yy + 15, jeux[i].Nom);
        C.Font.Height = -11;
    }
    y += 72;
    Titre(C, 8, y, QStringLiteral("Gris 0 à 9"));
    for (int i = 0; i < 10; ++i) {
        C.Brush.Color = NuancesGris[size_t(i)];
        C.FillRect(Bounds(Col0 + i * 30, y, 28, 14));
        C.Brush.Color = CouleurBordure();
        C.FrameRect(Bounds(Col0 + i * 30, y, 28, 14));
    }
    y += 24;
}

QImage Galerie(bool ASombre)
{
    const bool ancien = GestionThemesVCL().ModeSombre;
    GestionThemesVCL().ModeSombre = ASombre;
    QImage image(720, 670, QImage::Format_ARGB32);
    {
        TPainterCanvas c(&image);
        c.Brush.Color = CouleurFond();
        c.FillRect(c.Surface());
        InitPoliceStandard(&c.Font);
        int y = 8;
        Marques(c, y);
        FondsEtats(c, y);
        Formes(c, y);
        PrimitivesLissees(c, y);
        Nuancier(c, y);
    }
    GestionThemesVCL().ModeSombre = ancien;
    return image;
}

} // namespace

TEST(Gallery, WritesEveryShapeLightAndDark)
{
    for (bool sombre : {false, true}) {
        const QImage image = Galerie(sombre);
        const QString chemin = QDir(QStringLiteral(DRAWING_GALLERY_DIR))
                                   .filePath(sombre ? QStringLiteral("galerie_sombre.png") : QStringLiteral("galerie_claire.png"));
        ASSERT_TRUE(image.save(chemin)) << chemin.toStdString();
        const QImage relue(chemin);
        EXPECT_EQ(relue.size(), image.size());
        // Background in the corner; the drawings leave many other colours.
        const TColor fond = sombre ? clBlack : HtmlColor(0xF8F8F8);
        EXPECT_EQ(image.pixelColor(image.width() - 1, image.height() - 1),
                  QColor(GetRValue(fond), GetGValue(fond), GetBValue(fond)));
        QSet<QRgb> couleurs;
        for (int y = 0; y < image.height(); y += 3)
            for (int x = 0; x < image.width(); x += 3)
                couleurs.insert(image.pixel(x, y));
        EXPECT_GT(couleurs.size(), 100);
    }
}
