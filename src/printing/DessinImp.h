#pragma once
// The drawing operations of page canvases: texts written in a rectangle with alignment and
// cutting, fonts fitted to a rectangle, a left and a right text on one line, texts wrapped over
// several lines, framed cells, turned fonts and pictures. Lengths are the page's device pixels.
// Cut and break points are found by halving over the widths of the text's prefixes, each
// candidate then checked with the canvas's own measure, so that what is drawn is what fitted.
#include "CommunProduits/Affichage/drawing/Canvas.h"
#include "CommunProduits/Affichage/drawing/Color.h"
#include "printing/ConvertisseurUnitesImp.h"

#include <QString>
#include <QStringList>

class TGraphic;

// Alignments as the page code numbers them: horizontal 0 left, 1 right, 2 centre; vertical
// 0 top, 1 bottom, 2 centre.
constexpr int32_t AlignHorizGauche = 0;
constexpr int32_t AlignHorizDroite = 1;
constexpr int32_t AlignHorizCentre = 2;
constexpr int32_t AlignVertHaut = 0;
constexpr int32_t AlignVertBas = 1;
constexpr int32_t AlignVertCentre = 2;

class TDessinImp
{
public:
    // Keeps the size in points and moves the font to another resolution (its pixel height follows);
    // false when the font is already at that resolution.
    static bool AdapterResolutionFont(int32_t APixelsPerInch, TFont& AFont, int32_t& APixelsPerInchFont);
    // The name, and the height in points on the device of the generation's converter.
    static void FixerPolice(TFont& APolice, const QString& ANomPolice, TypePica AHauteur,
                            const TConvertisseurUnitesImp& AConvertisseur);

    static void TracerTrait(TCanvas& ACanvas, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2);
    static void EncadrerRect(TCanvas& ACanvas, const TRect& ARect, TypeTraitsCellule ATraits);
    static TRect RetrecirRect(const TRect& ARect, double ATaux);

    // The text, or its longest start followed by the cut mark that fits, or the mark alone.
    static QString CouperTexte(const TCanvas& ACanvas, int32_t ALargeur, const QString& ATexte,
                               const QString& ATexteCoupure);
    static void EcrireTexte(TCanvas& ACanvas, const TRect& ARect, const QString& ATexte, int32_t AAlignHoriz,
                            int32_t AAlignVert, bool ACouperSiDepasse, const QString& ATexteCoupure);
    // The pixel height at which the text fits the rectangle; the canvas font is left as it was.
    static int32_t CalculerTaillePolice(TCanvas& ACanvas, const TRect& ARect, const QString& ATexte);
    static void EcrireTexteAjuste(TCanvas& ACanvas, const TRect& ARect, const QString& ATexte, int32_t ATailleMin,
                                  int32_t AAlignHoriz, int32_t AAlignVert, bool ACouperSiDepasse,
                                  const QString& ATexteCoupure);
    // Shrinks the canvas font (kept shrunk) when the two texts do not hold on the line.
    static void EcrireTextesDroiteEtGaucheAjustes(TCanvas& ACanvas, const TRect& ARect, const QString& ATexteDroite,
                                                  const QString& ATexteGauche, int32_t ATailleMin, int32_t AAlignVert);

    // Lines of at most ALargeurMax pixels, broken after any character of ASeparateur; a word wider
    // than the line is broken into pieces (ACouperChaineSansSeparateur) or kept cut, one character
    // too wide so that it is drawn with the cut mark. The paragraphs are the "\r\n"-separated parts.
    static bool DecomposerTexteAvecRetourChariot(const TCanvas& ACanvas, const QString& AChaineADecouper,
                                                 int32_t ALargeurMax, const QString& ASeparateur,
                                                 QStringList* ATableauChaine, bool ACouperChaineSansSeparateur);
    static bool DecomposerTexte(const TCanvas& ACanvas, const QString& AChaineADecouper, int32_t ALargeurMax,
                                const QString& ASeparateur, QStringList* ATableauChaine,
                                bool ACouperChaineSansSeparateur);
    // False, and nothing written, when not one line fits the rectangle's height.
    static bool EcrireTexteMultiligne(TCanvas& ACanvas, const TRect& ARect, const QString& ATexte, int32_t AAlignHoriz,
                                      int32_t AAlignVert, int32_t AMargeVertical, const QString& ASeparateur,
                                      const QString& ATexteCoupure, bool ACouperChaineSansSeparateur);

    // A copy of the model turned by AAngle tenths of a degree, counter-clockwise.
    static TFont CreerPoliceInclinee(const TFont& AModele, int32_t AAngle);
    // The picture over its background colour (the canvas brush's when AColorFondImage is clNone),
    // in grey levels when asked, stretched into the rectangle.
    static void DessinerImageSurCanvas(TCanvas& Canvas, const TRect& ARect, const TGraphic* AImage, bool ANiveauDeGris,
                                       TColor AColorFondImage);
};
