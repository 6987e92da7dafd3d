// Draws every shape, check box, radio button and switch, the text cases and every glyph of
// the icon font in light and dark mode into PNG pictures beside the test executable, for a
// person to look at.
#include "CommunProduits/Affichage/boutons/GalerieBoutons.h"
#include "CommunProduits/Affichage/bulles/GalerieBulles.h"
#include "CommunProduits/Affichage/conteneurs/GalerieConteneurs.h"
#include "CommunProduits/Affichage/controles/GaleriePanneaux.h"
#include "CommunProduits/Affichage/dialogues/GalerieCasesEtMessages.h"
#include "CommunProduits/Affichage/dialogues/GalerieChoixColonnes.h"
#include "CommunProduits/Affichage/dialogues/GaleriePatienceEtListes.h"
#include "CommunProduits/Affichage/ecransprincipaux/GalerieEcransPrincipaux.h"
#include "CommunProduits/Affichage/editeurs/GalerieSourceEtDialogues.h"
#include "CommunProduits/Affichage/onglets/GalerieOnglets.h"
#include "CommunProduits/Affichage/forms/GalerieDialogues.h"
#include "CommunProduits/Affichage/editions/GalerieEditions.h"
#include "CommunProduits/Affichage/orthographe/GalerieOrthographe.h"
#include "CommunProduits/Affichage/orthographe/GalerieCorrecteurEtMemo.h"
#include "CommunProduits/Affichage/forms/GalerieFiches.h"
#include "CommunProduits/Affichage/drawing/BitmapChangeColor.h"
#include "CommunProduits/Affichage/drawing/DessinGlyphe.h"
#include "CommunProduits/Affichage/drawing/DessinTexte.h"
#include "CommunProduits/Affichage/drawing/Draw6Etats.h"
#include "CommunProduits/Affichage/drawing/OrnaFontCodes.h"
#include "CommunProduits/Affichage/drawing/DrawTypes.h"
#include "CommunProduits/Affichage/drawing/GestionPngImage.h"
#include "CommunProduits/Affichage/drawing/GestionThemes.h"
#include "CommunProduits/Affichage/drawing/Graphic.h"
#include "CommunProduits/Affichage/drawing/Imagerie.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/Marques.h"
#include "CommunProduits/Affichage/drawing/PainterCanvas.h"
#include "CommunProduits/Affichage/drawing/PrimitivesGP.h"
#include "CommunProduits/Affichage/graphiques/GaleriePage.h"
#include "CommunProduits/Affichage/html/GalerieHtml.h"
#include "CommunProduits/Affichage/html/GalerieTables.h"
#include "CommunProduits/Affichage/html/PoliceIcones.h"
#include "CommunProduits/Affichage/libelles/GalerieLibelles.h"
#include "CommunProduits/Affichage/listsupport/GalerieControlesDessines.h"
#include "CommunProduits/Affichage/listsupport/GalerieDessinCellules.h"
#include "CommunProduits/Affichage/listsupport/GalerieGlisser.h"
#include "CommunProduits/Affichage/visionneuse/GalerieVisionneuse.h"
#include "CommunProduits/Affichage/listsupport/GalerieGrilles.h"
#include "CommunProduits/Affichage/skinliste/GalerieLignesBasRecherche.h"
#include "CommunProduits/Affichage/skinliste/GalerieSkinListe.h"
#include "CommunProduits/Affichage/skinliste/GalerieBullesListe.h"
#include "CommunProduits/Affichage/skinliste/GalerieSurvolListe.h"
#include "CommunProduits/Affichage/skinliste/GalerieTransfert.h"
#include "CommunProduits/Affichage/skinliste/GalerieArbre.h"
#include "CommunProduits/Affichage/skinliste/GalerieMiseEnPageImpression.h"
#include "CommunProduits/Affichage/skinliste/GalerieImprimanteListeDesign.h"
#include "CommunProduits/Affichage/statistiques/GalerieStatistiques.h"
#include "CommunProduits/Affichage/forms/VWToastForm.h"
#include "core/DictionnaireExtensions.h"

#include "testing/CheminsEssai.h"
#include "testing/ModeAffichage.h"
#include "testing/PageGalerie.h"
#include <QDir>
#include <QImage>
#include <gtest/gtest.h>


namespace {

// Pairs a mark state with the caption drawn above its column. Nom points to a UTF-8 literal and
// must go through QString::fromUtf8, since the accented captions would be garbled if read as
// Latin-1.
struct EtatNomme
{
    const char*    Nom;
    TypeEtatMarque Etat;
};

// The column order of every row in Marques. The loops there count to a fixed 6, so removing an
// entry makes them read past the end, and an added one is not drawn until those bounds follow. The
// captions tell the flags apart: the first is set when checked, the second joins it for the
// indeterminate state, the third is false for the two inactive states and the fourth marks the
// accent.
const EtatNomme Etats[] = {
    {"non coché", {false, false, true, false, false}},
    {"coché", {true, false, true, false, false}},
    {"indéterminé", {true, true, true, false, false}},
    {"accentué", {true, false, true, true, false}},
    {"inactif", {false, false, false, false, false}},
    {"inactif coché", {true, false, false, false, false}},
};

// Six columns have to fit in the 720 pixels of the picture: the last one starts at 130 + 5 * 95 =
// 605, and the widest cell drawn there, 85 pixels in FondsEtats, ends at 690.
constexpr int Col0 = 130;   // first column of drawings, after the row titles
constexpr int Pas = 95;     // column width

// Leaves the font colour, the font style and the transparent background mode set on the canvas
// after it returns. A caller that wants another colour or style must therefore set it after the
// title, not before. The font height is left alone, so a title comes out in whatever size is
// current.
void Titre(TCanvas& C, int x, int y, const QString& ATexte, bool AGras = false)
{
    C.Font.Color = CouleurTexte(true);
    C.Font.Style = AGras ? TFontStyles{TFontStyle::fsBold} : TFontStyles{};
    C.SetBkMode(TBkMode::TRANSPARENT);
    C.TextOut(x, y, ATexte);
}

// Each section takes y by reference, draws from it downwards and leaves it where the next section
// may start. This one uses 22 for the heading, 5 * 28 for the rows and 36 for the large marks, 198
// pixels in all.
void Marques(TCanvas& C, int& y)
{
    Titre(C, 8, y, QStringLiteral("Marques"), true);
    for (int i = 0; i < 6; ++i)
        Titre(C, Col0 + i * Pas, y, QString::fromUtf8(Etats[i].Nom));
    y += 22;
    // One graphics object built on the canvas serves the whole section. The smoothed routines
    // receive both it and the canvas, while the two GDI variants receive only the canvas, so a
    // pair of rows shows the same states with and without smoothing.
    auto g = CreerGraphicsGDIPlus(C);
    const char* lignes[] = {"Case à cocher", "Bouton radio", "Interrupteur", "Case (sans lissage)", "Radio (sans lissage)"};
    for (int l = 0; l < 5; ++l) {
        Titre(C, 8, y + 2, QString::fromUtf8(lignes[l]));
        for (int i = 0; i < 6; ++i) {
            const int x = Col0 + i * Pas;
            // The pen is set again for each cell so that no mark depends on the pen the preceding
            // drawing left behind.
            C.Pen = {clBlack, 1, TPenStyle::psSolid};
            // The case numbers follow the order of the captions in lignes. Swapping two captions
            // without swapping the cases would label a row with the wrong control; the default
            // branch is row 4, the unsmoothed radio button.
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
    // The same states at 24 pixels instead of 16, two marks to a column. The second starts 30
    // pixels further and ends at x + 54, well inside the 95 pixel step.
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
    // The captions stand in the order of the EnumFBITypeImage values 0 to 5, because the loop
    // below casts its index straight to that type. A change in the order of the enumeration has to
    // be repeated here.
    const char* noms[] = {"Normal", "Inactif", "Clic", "Enfoncé", "Survolé", "Enf. survolé"};
    // First row: the defaults (clNone colours); second: framed, on the panel colour.
    for (int cadre = 0; cadre < 2; ++cadre) {
        Titre(C, 8, y + 6, cadre ? QStringLiteral("avec cadre") : QStringLiteral("sans cadre, défauts"));
        for (int i = 0; i < 6; ++i) {
            const TRect r = Bounds(Col0 + i * Pas, y, 85, 28);
            C.Pen = {clBlack, 1, TPenStyle::psSolid};
            C.Brush = {clWhite, TBrushStyle::bsSolid};
            // For the unframed row the three colours are clNone, which leaves the choice to the
            // routine. Pen and brush are given known values first, so what the previous cell left
            // cannot influence this one.
            TracerFondEtat(C, r, EnumFBITypeImage(i), cadre == 1, cadre ? CouleurFondPanneau() : clNone,
                           cadre ? CouleurTexte(true) : clNone, clNone);
            C.SetBkMode(TBkMode::TRANSPARENT);
            C.Font.Style = {};
            // No font colour is set between the background and this caption, so the text takes the
            // colour the canvas holds once TracerFondEtat has returned. Setting a colour here
            // would hide whether the one that goes with the state can be read.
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
    // This brush has to last for both bars, as it is not set again before the second one. Each
    // veil is 20 pixels narrower than its bar and sticks out 4 pixels above and below, so the
    // picture shows the bar bare at its ends, the bar under the veil and the veil over the plain
    // background.
    C.Brush.Color = CouleurTexte(true);
    C.FillRect(Bounds(Col0 + 290, y, 60, 20));
    VoilerRectRougeVert(C, Bounds(Col0 + 300, y - 4, 40, 28), 0);
    C.FillRect(Bounds(Col0 + 370, y, 60, 20));
    VoilerRectRougeVert(C, Bounds(Col0 + 380, y - 4, 40, 28), 1);
    RemplirRectTransparent(C, 128, Bounds(Col0 + 450, y - 4, 60, 28), CouleurBordure(), HtmlColor(0x0E78D5));
    y += 36;
}

// The shapes take their outline and fill from the canvas: each change of C.Pen or C.Brush applies
// to all later calls until it is changed back. That is why widths go from 3 back to 1 and whole
// pens are reassigned between groups; moving a call to another place can change how it looks.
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
    // The fill comes before the outline, otherwise it would cover the inner half of the line,
    // which is most visible with the 3 pixel pen next to it. HatchStyleTotal is the GDI+ count of
    // hatch styles and not a pattern; a real pattern is passed further down with
    // HatchStyleDarkUpwardDiagonal.
    RemplirEllipseGP(*g, C, Bounds(x, y, 40, 40), 0, HatchStyleTotal);
    TracerEllipseGP(*g, C, Bounds(x, y, 40, 40));
    C.Pen.Width = 3;
    RemplirEllipseGP(*g, C, Bounds(x + 50, y, 40, 40), 0, HatchStyleTotal);
    TracerEllipseGP(*g, C, Bounds(x + 50, y, 40, 40));
    C.Pen.Width = 1;
    // The two sectors share one square and close the circle. The first starts at -90 and sweeps
    // 120 degrees, ending at 30; the second starts at 30 and sweeps 240, ending at 270, which is
    // -90 again. A gap or an overlap between them in the picture points to an angle error.
    RemplirSecteurGP(*g, C, Bounds(x + 100, y, 40, 40), -90, 120, 0, HatchStyleTotal);
    TracerSecteurGP(*g, C, Bounds(x + 100, y, 40, 40), -90, 120);
    C.Brush.Color = HtmlColor(0xDC001E);
    RemplirSecteurGP(*g, C, Bounds(x + 100, y, 40, 40), 30, 240, 160, HatchStyleTotal);
    C.Pen = {HtmlColor(0x0A9B6A), 3, TPenStyle::psSolid};
    TracerArcGP(*g, C, Bounds(x + 150, y, 40, 40), 180, 180);
    // The dash style lasts for this one ellipse; the next assignment replaces the whole pen, so
    // the polyline after it is solid again.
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
    // A clear pen gives the capsule without an outline. The full pen is assigned again straight
    // after, since the half-rounded rectangles would otherwise lose their border too.
    C.Pen.Style = TPenStyle::psClear;
    TracerGelule(C, Bounds(x + 80, y, 70, 26), 0);
    C.Pen = {bordure, 1, TPenStyle::psSolid};
    // One rectangle for each side number from 0 to 3. The last starts at x + 310 and ends at x +
    // 350, which leaves 20 pixels before the next shape at x + 370.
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
    // The shield is enlarged to 48 by 48 so that it is taller than the 24 pixel box it is drawn
    // into next. This exercises the case where the picture does not fit, which the icon at its own
    // size, drawn just before, might not do.
    const TGraphic grand(bouclier.scaled(48, 48));
    TracerGraphicAjuste(C, Bounds(x + 380, y, 60, 24), &grand, TAlignment::taCenter, TVerticalAlignment::taVerticalCenter);
    y += 36;
}

void Nuancier(TCanvas& C, int& y)
{
    Titre(C, 8, y, QStringLiteral("Jeux de couleurs"), true);
    y += 22;
    const TVWJeuxCouleursArr jeux = JeuxCouleursDisponibles();
    // Nine colour sets to a row: four swatches of 17 pixels take 68 of the 78 pixel step. Set 10
    // has index 9, so it falls in column 0 of the second row, 34 pixels lower.
    for (size_t i = 0; i < jeux.size(); ++i) {
        const int x = 8 + int(i % 9) * 78;
        const int yy = y + int(i / 9) * 34;
        const TColor teintes[] = {jeux[i].CouleurClaire, jeux[i].CouleurMoyen, jeux[i].CouleurFoncee, jeux[i].CouleurSombre};
        for (int t = 0; t < 4; ++t) {
            C.Brush.Color = teintes[t];
            C.FillRect(Bounds(x + t * 17, yy, 17, 14));
        }
        // Names are written smaller to stay within the step. Titre does not touch the height, so
        // it is put back right after each name; without that the grey caption below would come out
        // small as well. A negative height means the character height, without the internal
        // leading.
        C.Font.Height = -9;
        Titre(C, x, yy + 15, jeux[i].Nom);
        C.Font.Height = -11;
    }
    // The step is fixed and leaves room for two rows (2 * 34 = 68), that is 18 colour sets. A
    // nineteenth would start a third row and run into the greys.
    y += 72;
    Titre(C, 8, y, QStringLiteral("Gris 0 à 9"));
    for (int i = 0; i < 10; ++i) {
        // The index runs from 0 to 9, so NuancesGris needs at least ten entries.
        C.Brush.Color = NuancesGris[size_t(i)];
        C.FillRect(Bounds(Col0 + i * 30, y, 28, 14));
        // FrameRect draws with the brush and not with the pen, hence the second brush colour
        // between filling the swatch and framing it.
        C.Brush.Color = CouleurBordure();
        C.FrameRect(Bounds(Col0 + i * 30, y, 28, 14));
    }
    y += 24;
}

// Draws the shapes picture for one mode. It does not go through Page, so no contrast is measured
// for it and GDefautsPage stays untouched. The mode object must live until the drawing is done,
// because the colour functions called by the sections answer according to the mode.
QImage Galerie(bool ASombre)
{
    const ModeAffichage mode(ASombre);
    // The sections take 198, 94, 88, 150 and 118 pixels and start at 8, so the drawing ends at 656
    // and leaves a free strip at the bottom. The test reads its background colour in that strip; a
    // taller section needs a taller picture.
    QImage image(720, 670, QImage::Format_ARGB32);
    {
        // The canvas lives in its own block so that painting has ended before the image is
        // returned.
        TPainterCanvas c(&image);
        c.Brush.Color = CouleurFond();
        // A new QImage has undefined contents, so the whole surface is painted before anything
        // else.
        c.FillRect(c.Surface());
        InitPoliceStandard(&c.Font);
        int y = 8;
        Marques(c, y);
        FondsEtats(c, y);
        Formes(c, y);
        PrimitivesLissees(c, y);
        Nuancier(c, y);
    }
    return image;
}

// A frame around a rectangle, to see where a text was asked to go.
void Cadre(TCanvas& C, const TRect& R)
{
    // The brush keeps the border colour when this returns. Code that needs another background has
    // to set it after the frame, as the overlay examples at the end of PageTextes do.
    C.Brush = {CouleurBordure(), TBrushStyle::bsSolid};
    C.FrameRect(R);
}

// Marks the horizontal position a text was aligned on: one pixel wide, starting 2 pixels above the
// text line and ending 2 pixels below the height given.
void Guide(TCanvas& C, int x, int y, int h)
{
    C.Brush = {HtmlColor(0xDC001E), TBrushStyle::bsSolid};
    C.FillRect(Bounds(x, y - 2, 1, h + 4));
}

void PageTextes(TCanvas& C)
{
    using O = TypeOptionTexte;
    int y = 8;
    const TypeOptionsTexte une{O::otUneLigne};
    Titre(C, 8, y, QStringLiteral("Textes alignés sur un point (trait rouge) : 0, 1 (largeur 110), 2, 3"), true);
    y += 22;
    // Widths that go with alignments 0 to 3. Only alignment 1 receives one, as the title says.
    const int32_t largeurs[] = {0, 110, 0, 0};
    for (int a = 0; a < 4; ++a) {
        const int x = 60 + a * 170;
        Guide(C, x, y, 14);
        C.Font.Color = CouleurTexte(true);
        // The loop index is also the alignment number. The frame drawn next uses the rectangle
        // this call returns, so the picture shows the area the routine reports, against the red
        // line it was asked to align on.
        const TRect r = TracerTexteAligne(C, x, y, largeurs[a], 0, QStringLiteral("Planning %1").arg(a), a, {}, une, clNone);
        Cadre(C, r);
    }
    y += 30;

    Titre(C, 8, y, QStringLiteral("Une ligne trop longue : ellipse, sans ellipse, gras, italique"), true);
    y += 22;
    const QString long_ = QStringLiteral("Sauvegarde quotidienne de la base « Lycée Jean-Moulin 2026 »");
    // This array and the styles below it are read with the same index, and both follow the order
    // in the title: plain with ellipsis, without ellipsis, bold, italic.
    const TypeOptionsTexte optionsLigne[] = {une, {O::otUneLigne, O::otSansEllipse}, une, une};
    const TFontStyles styles[] = {{}, {}, {TFontStyle::fsBold}, {TFontStyle::fsItalic}};
    for (int i = 0; i < 4; ++i) {
        const TRect r = Bounds(8 + i * 176, y, 168, 16);
        Cadre(C, r);
        C.Font.Color = CouleurTexte(true);
        TracerTexteAligneDansRect(C, r, long_, 0, styles[i], optionsLigne[i], clNone);
    }
    y += 28;

    Titre(C, 8, y, QStringLiteral("Coupure entre les mots et lignes entières (hauteurs 20, 35, 60, libre)"), true);
    y += 22;
    const QString paragraphe = QStringLiteral(
        "Le serveur de données « Planning 2026 » a été arrêté par l'administrateur ; les utilisateurs connectés "
        "ont été prévenus et leurs modifications enregistrées.");
    const int32_t hauteurs[] = {20, 35, 60, 0};
    for (int i = 0; i < 4; ++i) {
        const int x = 8 + i * 176;
        C.Font.Color = CouleurTexte(true);
        const TRect r = TracerTexteAligne(C, x, y, 168, hauteurs[i], paragraphe, 0, {}, {}, clNone);
        // Three columns have a fixed height and are framed at that height, which shows whether a
        // line that does not fit whole is left out. With height 0 there is no limit, so the frame
        // takes the height of the returned rectangle.
        Cadre(C, Bounds(x, y, 168, hauteurs[i] ? hauteurs[i] : r.Height()));
    }
    // This step is fixed and not computed from the free column, so a longer paragraph could run
    // into the next section.
    y += 110;

    Titre(C, 8, y, QStringLiteral("Dans un rectangle : gauche, centre, droite, trop large (centré)"), true);
    y += 22;
    const TAlignment alignements[] = {TAlignment::taLeftJustify, TAlignment::taCenter, TAlignment::taRightJustify,
                                      TAlignment::taCenter};
    for (int i = 0; i < 4; ++i) {
        const TRect r = Bounds(8 + i * 176, y, 168, 30);
        Cadre(C, r);
        C.Font.Color = CouleurTexte(true);
        C.Font.Style = {};
        // The first three columns show the short word at the left, centre and right. The fourth
        // uses the long sentence, to show what centring does when the text is wider than its 168
        // pixel box.
        TracerTexteDansRect(C, r, i < 3 ? QStringLiteral("Contrôleur") : long_, alignements[i], une, clNone);
    }
    y += 42;

    Titre(C, 8, y, QStringLiteral("Halo et contour sur des fonds variés"), true);
    y += 22;
    const TColor fonds[] = {HtmlColor(0x0E78D5), HtmlColor(0xFFA500), HtmlColor(0x4B4B4B), HtmlColor(0xF8F8F8)};
    for (int i = 0; i < 4; ++i) {
        const TRect r = Bounds(8 + i * 176, y, 168, 26);
        C.Brush = {fonds[i], TBrushStyle::bsSolid};
        C.FillRect(r);
        // The parity of the index picks the colour that stands out: white on the blue and on the
        // dark grey (0 and 2), black on the orange and on the near white (1 and 3). The order of
        // fonds has to keep that alternation.
        C.Font.Color = i % 2 ? clBlack : clWhite;
        TracerTexteAvecHalo(C, Bounds(r.Left + 6, r.Top + 6, 80, 16), QStringLiteral("Halo"), DT_NOPREFIX,
                            {O::otUneLigne, O::otHalo}, clNone);
        TexteAvecContour(C, r.Left + 90, r.Top + 6, QStringLiteral("Contour"), clWhite, clBlack);
    }
    C.Brush.Style = TBrushStyle::bsSolid;
    y += 38;

    Titre(C, 8, y, QStringLiteral("Police ajustée aux largeurs 200, 120, 60, 20 (plancher 3)"), true);
    y += 22;
    const int32_t cibles[] = {200, 120, 60, 20};
    for (int i = 0; i < 4; ++i) {
        const int x = 8 + i * 176;
        // AjusterPolice changes the font of the canvas. The guard ends with each turn of the loop
        // and restores the state, so every width starts from the same font; without it the 120
        // column would start from what the 200 column left.
        const TCanvasStateGuard garde(C);
        TSize s{cibles[i], 24};
        AjusterPolice(C, s, QStringLiteral("Utilisateurs"));
        // The frame uses the requested width and not s, which is handed over as a modifiable
        // variable. A text wider than its frame, as can happen at 20 pixels once the size floor is
        // reached, is thus plain to see.
        Cadre(C, Bounds(x, y, cibles[i], 24));
        C.Font.Color = CouleurTexte(true);
        C.SetBkMode(TBkMode::TRANSPARENT);
        C.TextOut(x, y, QStringLiteral("Utilisateurs"));
    }
    y += 36;

    Titre(C, 8, y, QStringLiteral("Cellules : centrée verticalement, décalée, coupée au centre"), true);
    y += 22;
    C.Font.Color = CouleurTexte(true);
    C.Font.Style = {};
    C.Brush = {CouleurFondSaisie(false), TBrushStyle::bsSolid};
    // The last two arguments shift the text right and down: the second cell passes 10 and 6 and
    // says so in its caption. The third cell is only 60 pixels wide, to show how a centred text
    // that is too long gets cut.
    TracerTexteRect(C, Bounds(8, y, 168, 28), QStringLiteral("Centrée"), DT_LEFT | DT_VCENTER, 4, 0);
    TracerTexteRect(C, Bounds(184, y, 168, 28), QStringLiteral("Décalée de 10, 6"), DT_LEFT, 10, 6);
    TracerTexteRect(C, Bounds(360, y, 60, 28), QStringLiteral("Une cellule étroite"), DT_CENTER | DT_VCENTER, 0, 0);
    TracerTexteRect(C, Bounds(440, y, 120, 40), QStringLiteral("Deux lignes\r\nde cellule"), DT_CENTER | DT_WORDBREAK, 0, 2);
    y += 52;

    Titre(C, 8, y, QStringLiteral("Glyphes avec superpositions : fond rectangle, ellipse, halo ; texte ; états"), true);
    y += 22;
    using S = TypeOrnaFontSuperposition;
    using K = TypeOrnaFontColor;
    using E = TypeOrnaFontState;
    const TypeInfoChar exemples[] = {
        TypeInfoChar::CreateFull(C_icon_user, S::fsLock, TVerticalAlignment::taAlignBottom, K::fcNone, E::efsNormal),
        TypeInfoChar::CreateFull(C_icon_folder_close, S::fsDelete, TVerticalAlignment::taAlignTop, K::fcNone, E::efsNormal),
        TypeInfoChar::CreateFull(C_icon_envelope, S::fsCheckAll, TVerticalAlignment::taAlignBottom, K::fcBlue, E::efsNormal),
        TypeInfoChar::CreateFull(C_icon_calendar, S::fsQuestion, TVerticalAlignment::taAlignTop, K::fcOrange, E::efsNormal),
        TypeInfoChar::CreateFullSupText(C_icon_bell, QStringLiteral("12"), TVerticalAlignment::taAlignTop, K::fcRed, E::efsNormal),
        TypeInfoChar::CreateFull(C_icon_user, S::fsLock, TVerticalAlignment::taAlignBottom, K::fcNone, E::efsDisabled),
        TypeInfoChar::CreateFull(C_icon_user, S::fsAjouter, TVerticalAlignment::taAlignBottom, K::fcGreen, E::efsDown),
        TypeInfoChar::CreateBaseString(QStringLiteral("AB"), clNone, E::efsNormal),
    };
    // The loop follows the size of the array, but the page does not: the eighth example starts at
    // 8 + 7 * 88 = 624 and ends at 664, while a ninth would start at 712 and be cut by the 720
    // pixel edge.
    for (size_t i = 0; i < std::size(exemples); ++i) {
        const TRect r = Bounds(8 + int(i) * 88, y, 40, 40);
        Cadre(C, r);
        C.Font.Color = CouleurGlyphe(true);
        // Cadre has just left the border colour in the brush, so the page background is put back
        // before the glyph and its overlay are drawn.
        C.Brush.Color = CouleurFond();
        TracerInfoCharCouleurs(C, r, exemples[i], TAlignment::taCenter, TVerticalAlignment::taVerticalCenter, clNone);
    }
}

void PageGlyphes(TCanvas& C)
{
    // 28 columns of 40 pixels with a margin of 8 on each side make 1136, the width the test passes
    // for this page. Changing one of these values means changing that width too.
    constexpr int colonnes = 28, largeur = 40, hauteur = 44;
    const TListeGlyphesOrnaFont liste = ListeGlyphesOrnaFont();
    for (size_t i = 0; i < liste.size(); ++i) {
        const int x = 8 + int(i % colonnes) * largeur;
        const int y = 8 + int(i / colonnes) * hauteur;
        // Only the colour is set before each glyph, although the label of the previous cell left
        // the font at a small Arial. Choosing the icon font and its size is left to TracerGlyphe.
        C.Font.Color = CouleurGlyphe(true);
        TracerGlyphe(C, Bounds(x + 8, y, 24, 24), QString(QChar(liste[i].Code)), TAlignment::taCenter,
                     TVerticalAlignment::taVerticalCenter, 0, QString(), clNone, TypeFondSuperposition::fdsHalo,
                     TVerticalAlignment::taAlignTop, clNone, clNone, false);
        C.Font.Name = QStringLiteral("Arial");
        C.Font.Height = -9;
        C.Font.Color = CouleurTexteSecondaire();
        // Writes the code in upper case hexadecimal under the glyph, so that 61447 reads F007. The
        // point x + 20 is the middle of both the 40 pixel cell and the 24 pixel glyph box above
        // it.
        TracerTexteAligne(C, x + 20, y + 27, 0, 0, QString::number(liste[i].Code, 16).toUpper(), 2, {},
                          {TypeOptionTexte::otUneLigne}, clNone);
    }
    // Every overlay on one glyph.
    const int y0 = 8 + (int(liste.size()) + colonnes - 1) / colonnes * hauteur + 8;
    // Goes through overlay values 1 to 55 by number; 0 is left out. The layout uses s - 1 so that
    // value 1 lands in column 0, and value 29 opens the second row. An overlay numbered 56 or more
    // appears only if the bound is raised.
    for (int s = 1; s < 56; ++s) {
        const int x = 8 + (s - 1) % colonnes * largeur;
        const int y = y0 + (s - 1) / colonnes * hauteur;
        C.Font.Color = CouleurGlyphe(true);
        C.Brush.Color = CouleurFond();
        TracerInfoCharCouleurs(C, Bounds(x + 4, y, 32, 32),
                               TypeInfoChar::CreateFull(C_icon_folder_close, TypeOrnaFontSuperposition(s),
                                                        TVerticalAlignment::taAlignBottom, TypeOrnaFontColor::fcNone,
                                                        TypeOrnaFontState::efsNormal),
                               TAlignment::taCenter, TVerticalAlignment::taVerticalCenter, clNone);
    }
}

// The resource pictures at three resolutions, the missing picture, the other kinds, a
// transparent bitmap, and the picture recoloured toward several colours.
void PageImages(TCanvas& C)
{
    Titre(C, 8, 8, QStringLiteral("Images des ressources"), true);
    int x = 8;
    for (const int32_t ppi : {96, 144, 192}) {
        // Loaded afresh for each resolution, because AdapterAuPPI works on the object itself;
        // reusing one picture would make the 144 and 192 cases depend on the adaptation before
        // them. The drawing then uses the width and height the picture reports, so a difference in
        // size shows.
        auto image = ChargerPngRessource(QStringLiteral("Information"));
        image->AdapterAuPPI(ppi);
        Titre(C, x, 30, QStringLiteral("%1 ppp").arg(ppi));
        image->Draw(C, Bounds(x, 50, image->Width(), image->Height()));
        x += 70;
    }
    Titre(C, x, 30, QStringLiteral("Absente"));
    // The result is dereferenced at once, so the page relies on the loader handing back a usable
    // picture even for a name that does not exist.
    C.Draw(x, 50, *ChargerPngRessource(QStringLiteral("Inexistante")));
    x += 70;
    Titre(C, x, 30, QStringLiteral("JPEG"));
    C.Draw(x, 50, *ChargerJpegRessource(QStringLiteral("Bandeau")));
    x += 70;
    const auto triangle = ChargerBitmapRessource(QStringLiteral("Triangle"));
    Titre(C, x, 30, QStringLiteral("Bitmap"));
    C.Draw(x, 50, *triangle);
    x += 70;
    // Works on a copy: QImage shares its pixels until one side is written to, so making magenta
    // transparent here leaves the bitmap drawn just before as it was.
    QImage transparent = triangle->Image();
    RendreCouleurTransparente(transparent, qRgb(0xFF, 0x00, 0xFF));
    Titre(C, x, 30, QStringLiteral("Transparent"));
    C.Draw(x, 50, TGraphic(transparent));

    Titre(C, 8, 110, QStringLiteral("Recoloriées"), true);
    const TColor cibles[] = {HtmlColor(0xC0392B), HtmlColor(0x27AE60), HtmlColor(0x8E44AD), HtmlColor(0xF39C12),
                             HtmlColor(0x7F8C8D)};
    x = 8;
    for (const TColor cible : cibles) {
        for (const QString& nom : {QStringLiteral("Information"), QStringLiteral("Triangle")}) {
            QImage image = nom == QStringLiteral("Triangle") ? ChargerBitmapRessource(nom)->Image()
                                                             : ChargerPngRessource(nom)->Image();
            // A new object for each picture, so that the colour pairs added for one do not act on
            // the next.
            TBitmapChangeColor changeur;
            // The source colour of the pair is the dominant one of a small patch inside the
            // picture, 8 by 8 from (4, 6) for the triangle and 4 by 4 from (2, 2) for the other,
            // and not of the whole picture, where a background could win. If a resource is
            // redrawn, the patch must still lie on the colour to be replaced.
            changeur.AjouterCouleursEnCorrespondance(TUtilitairesCouleur::CouleurDominante(
                                                         nom == QStringLiteral("Triangle") ? image.copy(4, 6, 8, 8) : image.copy(2, 2, 4, 4)),
                                                     cible);
            changeur.ChangeImage(image);
            // Enlarged before magenta is made transparent. By default scaled copies the nearest
            // pixels without blending, so the magenta stays exactly FF00FF and can still be
            // matched; smooth scaling would leave a pinkish edge around the triangle.
            QImage grande = image.scaled(image.size() * 2);
            if (nom == QStringLiteral("Triangle"))
                RendreCouleurTransparente(grande, qRgb(0xFF, 0x00, 0xFF));
            C.Draw(x, 135, TGraphic(grande));
            x += 44;
        }
        x += 16;
    }
}

// The texts and glyphs of the last page drawn that read less than they must.
QList<TDefautContraste> GDefautsPage;

// The page in the program's look of the mode; its contrast measured on the way.
QImage Page(bool ASombre, int ALargeur, int AHauteur, void (*ADessin)(TCanvas&))
{
    // The skin must outlive the measurement below, since that step can draw the page again and has
    // to do so in the same colours.
    const TSkinGalerie skin(ASombre);
    // Handed to MesurerContrastes with the finished image, so a page function may run more than
    // once for one picture. It should therefore draw the same thing on every call and not rely on
    // state left by an earlier one.
    const auto dessiner = [&] { return DessinerPage(QSize(ALargeur, AHauteur), ADessin); };
    const QImage image = dessiner();
    // Replaces the previous list instead of adding to it. Page is called as an argument of Ecrire,
    // so it finishes before Ecrire starts and the list belongs to the picture being written. Two
    // calls to Page with no Ecrire between them would lose the first result.
    GDefautsPage = MesurerContrastes(image, dessiner);
    return image;
}

// Writes the picture and checks that it is more than its background and that it reads.
void Ecrire(const QImage& AImage, const QString& ANom, int AMinCouleurs)
{
    const QString chemin = QDir(CheminEssai(".")).filePath(ANom);
    // A failed assertion in this helper leaves only the helper, not the test, so the remaining
    // pictures are still attempted. The contrast list is then not cleared, which does no harm
    // because the next Page replaces it.
    ASSERT_TRUE(AImage.save(chemin)) << chemin.toStdString();
    // Reads the file back from disk. A file that cannot be decoded gives a null image of size 0 by
    // 0, so the comparison fails for it too.
    EXPECT_EQ(QImage(chemin).size(), AImage.size());
    // Looks at every second pixel in both directions, a quarter of the picture: 360 * 320 = 115200
    // samples for a page of 720 by 640. Thin details may be missed, which matters little for a
    // simple count of colours.
    QSet<QRgb> couleurs;
    for (int y = 0; y < AImage.height(); y += 2)
        for (int x = 0; x < AImage.width(); x += 2)
            couleurs.insert(AImage.pixel(x, y));
    // The comparison is strict: with a minimum of 60, the picture needs at least 61 different
    // colours among the samples. A page that came out blank or nearly so fails here. Each test
    // gives its own minimum, from 12 to 60.
    EXPECT_GT(couleurs.size(), AMinCouleurs) << ANom.toStdString();
    VerifierContrastes(ANom, GDefautsPage);
    GDefautsPage.clear();
}

} // namespace

// Declared outside the unnamed namespace on purpose of linkage: inside it, the name would be local
// to this source and would not link to the definition kept elsewhere.
void PageCurseurs(TCanvas& C);   // GalerieCurseurs_testsupport.cpp

TEST(Gallery, WritesTextCasesAndGlyphs)
{
    // The glyph page is meaningless without the icon font, so a failed load stops the test before
    // any picture is written.
    ASSERT_TRUE(ChargerPoliceIcones());
    for (bool sombre : {false, true}) {
        // The mode is part of the file name, otherwise the dark picture would overwrite the light
        // one.
        const QString mode = sombre ? QStringLiteral("sombre") : QStringLiteral("claire");
        Ecrire(Page(sombre, 720, 640, PageTextes), QStringLiteral("galerie_textes_%1.png").arg(mode), 60);
        Ecrire(Page(sombre, 1136, 1000, PageGlyphes), QStringLiteral("galerie_glyphes_%1.png").arg(mode), 60);
        Ecrire(Page(sombre, 560, 190, PageImages), QStringLiteral("galerie_images_%1.png").arg(mode), 20);
        Ecrire(Page(sombre, 1100, 800, PageCurseurs), QStringLiteral("galerie_curseurs_%1.png").arg(mode), 20);
    }
}

TEST(Gallery, WritesChartsAndGauge)
{
    for (bool sombre : {false, true})
        Ecrire(Page(sombre, 940, 850, PageGraphiques),
               QStringLiteral("galerie_graphiques_%1.png").arg(sombre ? QStringLiteral("sombre") : QStringLiteral("claire")), 60);
}

TEST(Gallery, WritesHtmlSnippets)
{
    for (bool sombre : {false, true})
        Ecrire(Page(sombre, 830, 900, PageHtml),
               QStringLiteral("galerie_html_%1.png").arg(sombre ? QStringLiteral("sombre") : QStringLiteral("claire")), 20);
}

TEST(Gallery, WritesHtmlRoutines)
{
    for (bool sombre : {false, true})
        Ecrire(Page(sombre, 830, 1500, PageHtmlRoutines),
               QStringLiteral("galerie_html_routines_%1.png").arg(sombre ? QStringLiteral("sombre") : QStringLiteral("claire")), 20);
}

TEST(Gallery, WritesFlowAndGridPanels)
{
    for (bool sombre : {false, true})
        Ecrire(Page(sombre, 1040, 560, PagePanneaux),
               QStringLiteral("galerie_panneaux_%1.png").arg(sombre ? QStringLiteral("sombre") : QStringLiteral("claire")), 20);
}

// Does by hand what Page and Ecrire do for the other pages, apart from the contrast check, because
// Galerie sets up its own mode and canvas.
TEST(Gallery, WritesEveryShapeLightAndDark)
{
    for (bool sombre : {false, true}) {
        const QImage image = Galerie(sombre);
        const QString chemin = QDir(CheminEssai("."))
                                   .filePath(sombre ? QStringLiteral("galerie_sombre.png") : QStringLiteral("galerie_claire.png"));
        ASSERT_TRUE(image.save(chemin)) << chemin.toStdString();
        const QImage relue(chemin);
        EXPECT_EQ(relue.size(), image.size());
        // Background in the corner; the drawings leave many other colours.
        const TColor fond = sombre ? clBlack : HtmlColor(0xF8F8F8);
        // The corner pixel is (719, 669), below the last section and right of the last column, so
        // it can only hold the background painted at the start. The colour is taken apart with the
        // GetRValue family because a TColor keeps red in its low byte, whereas QColor expects red,
        // green and blue separately.
        EXPECT_EQ(image.pixelColor(image.width() - 1, image.height() - 1),
                  QColor(GetRValue(fond), GetGValue(fond), GetBValue(fond)));
        // One pixel in three each way, or 240 * 224 = 53760 samples. Smoothed edges add many
        // intermediate shades to the flat colours, and at least 101 distinct values are required.
        QSet<QRgb> couleurs;
        for (int y = 0; y < image.height(); y += 3)
            for (int x = 0; x < image.width(); x += 3)
                couleurs.insert(image.pixel(x, y));
        EXPECT_GT(couleurs.size(), 100);
    }
}

// External linkage is needed here for the same reason as for PageCurseurs.
void PageFormes(TCanvas& C);   // GalerieFormes_testsupport.cpp

TEST(Gallery, WritesTagsCapsulesFramedShapesAndStateStrip)
{
    ASSERT_TRUE(ChargerPoliceIcones());
    for (bool sombre : {false, true})
        Ecrire(Page(sombre, 900, 600, PageFormes),
               QStringLiteral("galerie_formes_%1.png").arg(sombre ? QStringLiteral("sombre") : QStringLiteral("claire")), 40);
}

TEST(Gallery, WritesLabelsSplittersAndSeparators)
{
    for (bool sombre : {false, true})
        Ecrire(Page(sombre, 660, 620, PageLibelles),
               QStringLiteral("galerie_libelles_%1.png").arg(sombre ? QStringLiteral("sombre") : QStringLiteral("claire")), 12);
}

TEST(Gallery, WritesHintsAndCaptions)
{
    for (bool sombre : {false, true})
        Ecrire(Page(sombre, 800, 560, PageBulles),
               QStringLiteral("galerie_bulles_%1.png").arg(sombre ? QStringLiteral("sombre") : QStringLiteral("claire")), 12);
}

TEST(Gallery, WritesFramesAndPanels)
{
    for (bool sombre : {false, true})
        Ecrire(Page(sombre, 960, 520, PageConteneurs),
               QStringLiteral("galerie_conteneurs_%1.png").arg(sombre ? QStringLiteral("sombre") : QStringLiteral("claire")), 12);
}

TEST(Gallery, WritesControlsDrawnInCells)
{
    ASSERT_TRUE(ChargerPoliceIcones());
    for (bool sombre : {false, true})
        Ecrire(Page(sombre, 900, 900, PageControlesDessines),
               QStringLiteral("galerie_controles_dessines_%1.png").arg(sombre ? QStringLiteral("sombre") : QStringLiteral("claire")), 20);
}

TEST(Gallery, WritesHtmlTables)
{
    for (bool sombre : {false, true})
        Ecrire(Page(sombre, 720, 760, PageTablesHtml),
               QStringLiteral("galerie_tables_%1.png").arg(sombre ? QStringLiteral("sombre") : QStringLiteral("claire")), 20);
}

TEST(Gallery, WritesFlatButtonsTitlePanelsAndContextMenu)
{
    // The result is not checked here, unlike in the tests that assert it: a font that fails to
    // load does not by itself stop this test, and the page is drawn with whatever font is then
    // available.
    ChargerPoliceIcones();
    for (const bool sombre : {false, true})
        Ecrire(Page(sombre, 1100, 900, PageBoutons),
               QStringLiteral("galerie_boutons_%1.png").arg(sombre ? QStringLiteral("sombre") : QStringLiteral("claire")), 20);
}

namespace {
// Page takes a plain function pointer, which cannot carry a zoom factor, and a lambda that
// captures one does not convert to it. These small functions fix the zoom instead.
void PageCellulesZoom1(TCanvas& C) { PageDessinCellules(C, 1); }
void PageCellulesZoom3(TCanvas& C) { PageDessinCellules(C, 3); }
} // namespace

TEST(Gallery, WritesListCellDrawingProcedures)
{
    ChargerPoliceIcones();
    for (const bool sombre : {false, true}) {
        const QString mode = sombre ? QStringLiteral("sombre") : QStringLiteral("claire");
        // The zoom is part of the file name as well, so the two zooms and two modes give four
        // separate files. The page for zoom 3 is larger but not three times as large, so its size
        // has to be set by hand if the cells change.
        Ecrire(Page(sombre, 620, 1330, PageCellulesZoom1), QStringLiteral("galerie_cellules_z1_%1.png").arg(mode), 20);
        Ecrire(Page(sombre, 800, 1750, PageCellulesZoom3), QStringLiteral("galerie_cellules_z3_%1.png").arg(mode), 20);
    }
}

namespace {
// Fixes the zoom of the grid page in the same way, so that it fits the function pointer Page
// expects.
void PageGrillesZoom1(TCanvas& C) { PageGrilles(C, 1); }
void PageGrillesZoom3(TCanvas& C) { PageGrilles(C, 3); }
} // namespace

TEST(Gallery, WritesWholeListGrids)
{
    ChargerPoliceIcones();
    for (const bool sombre : {false, true}) {
        const QString mode = sombre ? QStringLiteral("sombre") : QStringLiteral("claire");
        Ecrire(Page(sombre, 600, 1100, PageGrillesZoom1), QStringLiteral("galerie_grilles_z1_%1.png").arg(mode), 20);
        Ecrire(Page(sombre, 1100, 1900, PageGrillesZoom3), QStringLiteral("galerie_grilles_z3_%1.png").arg(mode), 20);
    }
}

TEST(Gallery, WritesFormsPagesScrollBoxAndToolBar)
{
    for (const bool sombre : {false, true})
        Ecrire(Page(sombre, 920, 720, PageFiches),
               QStringLiteral("galerie_fiches_%1.png").arg(sombre ? QStringLiteral("sombre") : QStringLiteral("claire")), 20);
}

TEST(Gallery, WritesButtonsStandardControlsDialogsMessagesAndToasts)
{
    ChargerPoliceIcones();
    for (const bool sombre : {false, true})
        Ecrire(Page(sombre, 1200, 1000, PageDialogues),
               QStringLiteral("galerie_dialogues_%1.png").arg(sombre ? QStringLiteral("sombre") : QStringLiteral("claire")), 20);
}

TEST(Gallery, WritesEditsNumericEditsComboBoxesAndSpinEdits)
{
    ChargerPoliceIcones();
    for (const bool sombre : {false, true})
        Ecrire(Page(sombre, 1020, 340, PageEditions),
               QStringLiteral("galerie_editions_%1.png").arg(sombre ? QStringLiteral("sombre") : QStringLiteral("claire")), 20);
}

TEST(Gallery, WritesHtmlViewerStates)
{
    for (const bool sombre : {false, true})
        Ecrire(Page(sombre, 1460, 470, PageVisionneuse),
               QStringLiteral("galerie_visionneuse_%1.png").arg(sombre ? QStringLiteral("sombre") : QStringLiteral("claire")), 20);
}

TEST(Gallery, WritesCheckBoxesRadioButtonsMessageBoxesAndHelpDialogs)
{
    ChargerPoliceIcones();
    for (const bool sombre : {false, true})
        Ecrire(Page(sombre, 1400, 1150, PageCasesEtMessages),
               QStringLiteral("galerie_cases_messages_%1.png").arg(sombre ? QStringLiteral("sombre") : QStringLiteral("claire")), 20);
}

TEST(Gallery, WritesListPanelWithBarsButtonsLabelsAndFreeZone)
{
    ChargerPoliceIcones();
    for (const bool sombre : {false, true})
        Ecrire(Page(sombre, 600, 760, PageSkinListe),
               QStringLiteral("galerie_panneau_liste_%1.png").arg(sombre ? QStringLiteral("sombre") : QStringLiteral("claire")), 20);
}

TEST(Gallery, WritesListSpreadsheetModeAndStatisticsWindow)
{
    ChargerPoliceIcones();
    for (const bool sombre : {false, true})
        Ecrire(Page(sombre, 1060, 830, PageStatistiques),
               QStringLiteral("galerie_tableur_statistiques_%1.png").arg(sombre ? QStringLiteral("sombre") : QStringLiteral("claire")), 20);
}

TEST(Gallery, WritesListBottomRowsAndQuickSearch)
{
    ChargerPoliceIcones();
    for (const bool sombre : {false, true})
        Ecrire(Page(sombre, 460, 740, PageLignesBasEtRecherche),
               QStringLiteral("galerie_liste_totaux_recherche_%1.png").arg(sombre ? QStringLiteral("sombre") : QStringLiteral("claire")), 20);
}

TEST(Gallery, WritesTwoListTransferControl)
{
    ChargerPoliceIcones();
    for (const bool sombre : {false, true})
        Ecrire(Page(sombre, 480, 590, PageTransfert),
               QStringLiteral("galerie_transfert_%1.png").arg(sombre ? QStringLiteral("sombre") : QStringLiteral("claire")), 20);
}

TEST(Gallery, WritesTreeLists)
{
    ChargerPoliceIcones();
    for (const bool sombre : {false, true})
        Ecrire(Page(sombre, 650, 450, PageArbre),
               QStringLiteral("galerie_arbre_%1.png").arg(sombre ? QStringLiteral("sombre") : QStringLiteral("claire")), 20);
}

TEST(Gallery, WritesPrintLayoutBoxZoneSeparatorHatchingAndSizing)
{
    ChargerPoliceIcones();
    for (const bool sombre : {false, true})
        Ecrire(Page(sombre, 740, 700, PageMiseEnPageImpression),
               QStringLiteral("galerie_mise_en_page_impression_%1.png").arg(sombre ? QStringLiteral("sombre") : QStringLiteral("claire")), 20);
}

TEST(Gallery, WritesListPrintSettingsPanelTabs)
{
    ChargerPoliceIcones();
    for (const bool sombre : {false, true})
        Ecrire(Page(sombre, 780, 1120, PageImprimanteListeDesign),
               QStringLiteral("galerie_parametres_impression_%1.png").arg(sombre ? QStringLiteral("sombre") : QStringLiteral("claire")), 20);
}

TEST(Gallery, WritesWaitWindowsGroupBoxesDropDownListAndSizedGrid)
{
    ChargerPoliceIcones();
    for (const bool sombre : {false, true})
        Ecrire(Page(sombre, 960, 720, PagePatienceEtListes),
               QStringLiteral("galerie_patience_listes_%1.png").arg(sombre ? QStringLiteral("sombre") : QStringLiteral("claire")), 20);
}

TEST(Gallery, WritesHtmlSourceColourPickerPhonesPagesLanguageAndLegalNotice)
{
    ChargerPoliceIcones();
    for (const bool sombre : {false, true})
        Ecrire(Page(sombre, 1100, 1380, PageSourceEtDialogues),
               QStringLiteral("galerie_source_dialogues_%1.png").arg(sombre ? QStringLiteral("sombre") : QStringLiteral("claire")), 20);
}

TEST(Gallery, WritesListOverlaysHoverTypedSearchEditFrameAndMessage)
{
    ChargerPoliceIcones();
    // The toast factory has to be registered before the page is drawn if the drawing is to find it
    // under its IID. This reference keeps the object alive until the end of the test, whatever the
    // dictionary does with its own entry.
    const RefPtr<IInstanciateurToast> toasts(NewObject<TInstanciateurToast>());
    TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->AjouterExtension(IInstanciateurToast::IID, toasts.Get());
    for (const bool sombre : {false, true})
        Ecrire(Page(sombre, 1190, 800, PageSurvolListe),
               QStringLiteral("galerie_survol_liste_%1.png").arg(sombre ? QStringLiteral("sombre") : QStringLiteral("claire")), 20);
    // The dictionary is a singleton shared by the whole test executable, so the entry is taken out
    // again to keep later tests from finding this factory. Failed assertions in Ecrire return only
    // from Ecrire, so they do not skip this step.
    TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->SupprimerExtension(IInstanciateurToast::IID);
}

TEST(Gallery, WritesListHintsSpyListAndDebugTable)
{
    ChargerPoliceIcones();
    for (const bool sombre : {false, true})
        Ecrire(Page(sombre, 1110, 900, PageBullesListe),
               QStringLiteral("galerie_bulles_liste_%1.png").arg(sombre ? QStringLiteral("sombre") : QStringLiteral("claire")), 20);
}

TEST(Gallery, WritesSpellCheckingInputMenusAndDictionaryEditor)
{
    ChargerPoliceIcones();
    for (const bool sombre : {false, true})
        Ecrire(Page(sombre, 1160, 640, PageOrthographe),
               QStringLiteral("galerie_orthographe_%1.png").arg(sombre ? QStringLiteral("sombre") : QStringLiteral("claire")), 20);
}

TEST(Gallery, WritesTabStripCaptionsHoverDisabledGlyphsAndHoverMenu)
{
    ChargerPoliceIcones();
    for (const bool sombre : {false, true})
        Ecrire(Page(sombre, 980, 560, PageOnglets),
               QStringLiteral("galerie_onglets_%1.png").arg(sombre ? QStringLiteral("sombre") : QStringLiteral("claire")), 12);
}

TEST(Gallery, WritesSpellingDialogMemoFormHtmlFrameAndReportBox)
{
    ChargerPoliceIcones();
    for (const bool sombre : {false, true})
        Ecrire(Page(sombre, 1280, 1000, PageCorrecteurEtMemo),
               QStringLiteral("galerie_correcteur_memo_%1.png").arg(sombre ? QStringLiteral("sombre") : QStringLiteral("claire")), 20);
}

TEST(Gallery, WritesConfigurationMenuSupportWindowAndMainScreenButtons)
{
    ChargerPoliceIcones();
    for (const bool sombre : {false, true})
        Ecrire(Page(sombre, 960, 1020, PageEcransPrincipaux),
               QStringLiteral("galerie_ecrans_principaux_%1.png").arg(sombre ? QStringLiteral("sombre") : QStringLiteral("claire")), 20);
}

TEST(Gallery, WritesRowDragPictures)
{
    ASSERT_TRUE(ChargerPoliceIcones());
    for (const bool sombre : {false, true})
        Ecrire(Page(sombre, 920, 620, PageGlisser),
               QStringLiteral("galerie_glisser_%1.png").arg(sombre ? QStringLiteral("sombre") : QStringLiteral("claire")), 20);
}

TEST(Gallery, WritesColumnChooserWithCumulationBoxDecoratorAndDynamicRows)
{
    ChargerPoliceIcones();
    for (const bool sombre : {false, true})
        Ecrire(Page(sombre, 1130, 480, PageChoixColonnes),
               QStringLiteral("galerie_choix_colonnes_%1.png").arg(sombre ? QStringLiteral("sombre") : QStringLiteral("claire")), 20);
}

namespace {

// A flat button at rest as TracerFondEtat paints it, with a caption and a glyph in the state's
// colour; AAncien paints the pair the dark mode had: white on #F8F8F8.
void PageBoutonAuRepos(TCanvas& C, bool AAncien)
{
    // Three buttons at 10, 120 and 230, each 100 by 28, so the last ends at 330 inside the 350
    // pixel page. The contrast test repeats these numbers to find each button again, so both
    // places must change together.
    for (int32_t i = 0; i < 3; ++i) {
        const TRect r = Bounds(10 + i * 110, 10, 100, 28);
        if (AAncien) {
            C.Brush = {HtmlColor(0xF8F8F8), TBrushStyle::bsSolid};
            C.FillRect(r);
            C.Font.Color = clWhite;
        } else {
            // The font colour is not set in this branch: caption and glyph use the one the canvas
            // holds after the call. That is what the test is about, so forcing a colour here would
            // make the check worthless.
            TracerFondEtat(C, r, EnumFBITypeImage::FBITI_Normal, true, clNone, clNone, clNone);
        }
        C.SetBkMode(TBkMode::TRANSPARENT);
        // The font is chosen for each button, because the glyph of the previous one left the icon
        // font selected and the next caption would be written with it.
        C.Font.Name = QStringLiteral("Arial");
        C.TextOut(r.Left + 6, r.Top + 8, QStringLiteral("Modifier"));
        // The glyph is drawn as ordinary text by font name, so the icon font must have been loaded
        // beforehand, as the test does first.
        C.Font.Name = QStringLiteral("Orna-Font");
        C.TextOut(r.Left + 70, r.Top + 6, QString(QChar(C_icon_cog)));
    }
}

} // namespace

// Tests the contrast check itself: it must stay silent on the buttons as TracerFondEtat paints
// them and report each of them when they are painted white on near white. Without the second half,
// a check that never reports anything would go unnoticed.
TEST(Gallery, ContrastCheckFailsButtonsSetBackToWhiteOnNearWhite)
{
    ChargerPoliceIcones();
    const TSkinGalerie skin(true);
    for (const bool ancien : {false, true}) {
        // Calls DessinerPage directly, since Page accepts only a function without captures.
        // Passing through Ecrire would also turn the defects expected here into failures. The flag
        // is captured by value at both levels, so each drawing keeps its own setting.
        const auto dessiner = [ancien] { return DessinerPage(QSize(350, 50), [ancien](TCanvas& C) { PageBoutonAuRepos(C, ancien); }); };
        const QList<TDefautContraste> defauts = MesurerContrastes(dessiner(), dessiner);
        // The current look must give an empty list; if not, the message describes what was found.
        // The rest of the loop applies only to the old pair of colours.
        if (!ancien) {
            EXPECT_TRUE(defauts.isEmpty()) << DecrireDefauts(defauts).toStdString();
            continue;
        }
        // the caption and the glyph of each button, at 1.06:1
        for (int32_t i = 0; i < 3; ++i) {
            const QRect bouton(10 + i * 110, 10, 100, 28);
            bool texte = false, glyphe = false;
            for (const TDefautContraste& d : defauts) {
                // White has luminance 1 and #F8F8F8 about 0.939, so the usual formula gives 1.05 /
                // 0.989, or about 1.06. The bound of 1.1 lets that through and rejects a report
                // that measured some other pair of colours.
                EXPECT_LT(d.Rapport, 1.1);
                // The conditional picks one of the two variables and sets it to true. A defect
                // counts for a button only if its zone lies entirely inside the button, so one
                // that straddles two buttons counts for neither.
                if (bouton.contains(d.Zone)) (d.Glyphe ? glyphe : texte) = true;
            }
            // Both kinds have to be reported for each button; finding only captions or only glyphs
            // fails, and the message gives the number of the button.
            EXPECT_TRUE(texte && glyphe) << i;
        }
    }
}
