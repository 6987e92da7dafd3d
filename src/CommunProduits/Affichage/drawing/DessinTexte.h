#pragma once
// The text routines every custom-drawn text goes through (list cells, captions, chart labels,
// buttons, HTML fragments): they cut, measure, align, wrap, fit and outline a text with the
// formatting of DrawText.h, and fix the limits on text length, the ellipsis rules and the
// one-pixel halo that keeps a label readable on any background.
#include "CommunProduits/Affichage/drawing/Canvas.h"
#include "CommunProduits/Affichage/drawing/DrawTypes.h"
#include "CommunProduits/Affichage/drawing/DrawText.h"
#include "core/TypeInfo.h"

VW_ENUM(TypeOptionTexte, uint8_t, otUneLigne, otSansEllipse, otHalo);
// Bit values 1, 2 and 4.
using TypeOptionsTexte = EnumSet<TypeOptionTexte>;

// A single line is cut to this many characters, any other text to the second.
inline constexpr qsizetype LongueurMaxUneLigne = 2000;
inline constexpr qsizetype LongueurMaxTexte = 43679;

// Alignment numbers of the point-based routines: 0 the text starts at the point, 1 it ends at
// the right of the width, 2 it is centred in the width, 3 it ends at the point.
int32_t NumeroAlignement(TAlignment AAlignement);

QString TexteTronque(const QString& ATexte, TypeOptionsTexte AOptions);
uint32_t FlagsDrawText(const QString& ATexte, int32_t AAlignement, TypeOptionsTexte AOptions);
// The extent of "M": its height is the line height of the routines here.
TSize TailleM(const TCanvas& ACanvas);

// Measures only: the rectangle the text needs from (X, Y); a width of 0 takes the text's
// own width. Sets the font style.
TRect TracerTexteEnPosition(TCanvas& ACanvas, int32_t AX, int32_t AY, int32_t ALargeur, const QString& ATexte,
                            int32_t AAlignement, TFontStyles AStyle, TypeOptionsTexte AOptions);
// Draws, with an eight-way halo of the halo colour (the contrasting colour of the font's when
// clNone) under the text when otHalo is set. Returns the last rectangle drawn in.
TRect TracerTexteAvecHalo(TCanvas& ACanvas, const TRect& ARect, const QString& ATexte, uint32_t AFormat,
                          TypeOptionsTexte AOptions, TColor ACouleurHalo);
void TexteAvecContour(TCanvas& ACanvas, int32_t AX, int32_t AY, const QString& ATexte, TColor ACouleur,
                      TColor ACouleurContour);
// Draws the text relative to the point and returns the rectangle it occupies; a maximum of 0
// sets no limit.
TRect TracerTexteAligne(TCanvas& ACanvas, int32_t AX, int32_t AY, int32_t ALargeurMax, int32_t AHauteurMax,
                        const QString& ATexte, int32_t AAlignement, TFontStyles AStyle, TypeOptionsTexte AOptions,
                        TColor ACouleurHalo);
TRect TracerTexteAligneSansHauteur(TCanvas& ACanvas, int32_t AX, int32_t AY, int32_t ALargeurMax,
                                   const QString& ATexte, int32_t AAlignement, TFontStyles AStyle,
                                   TypeOptionsTexte AOptions, TColor ACouleurHalo);
TRect TracerTexteAligneDansRect(TCanvas& ACanvas, const TRect& ARect, const QString& ATexte, int32_t AAlignement,
                                TFontStyles AStyle, TypeOptionsTexte AOptions, TColor ACouleurHalo);
// Draws the text in the rectangle, centred vertically; a text wider than the rectangle
// falls back to the left.
TRect TracerTexteDansRect(TCanvas& ACanvas, const TRect& ARect, const QString& ATexte, TAlignment AAlignement,
                          TypeOptionsTexte AOptions, TColor ACouleurHalo);
// Fits the font to a width: ASize gives the width and the cell height to start from, and
// receives the text's extent. The font height never goes below 3. True when the text fits.
bool AjusterPolice(TCanvas& ACanvas, TSize& ATaille, const QString& ATexte);
// The extent the text would have with the font at that resolution; (0, 0) without a font.
TSize TailleTexteSelonDPI(const TFont* AFont, const QString& ATexte, int32_t APPI);
TSize TailleTexteDrawTextSelonDPI(const TFont* AFont, const QString& ATexte, const TRect& ARect, uint32_t AFormat,
                                  int32_t APPI);
// The ink box of the text in the canvas font: its size and its offset from the TextOut
// position. False for a text without ink (blanks), whose size is then its extent.
bool MesurerEncreTexte(const TCanvas& ACanvas, const QString& ATexte, TSize& ATaille, TPoint& AOrigine);

// Cells of lists and dialogs, which also serve the text-capturing canvas of exports, where
// only TextOut works.
bool TextOutSansContexte(TCanvas& ACanvas, int32_t AX, int32_t AY, const QString& ATexte);
void CentrerTexteVerticalement(const TCanvas& ACanvas, TRect& ARect, const QString& ATexte, uint32_t AFormat,
                               int32_t AMarge);
void TracerTexteFormate(TCanvas& ACanvas, const TRect& ARect, const QString& ATexte, uint32_t AFormat);
void TracerTexteDecale(TCanvas& ACanvas, const TRect& ARect, int32_t ADx, int32_t ADy, const QString& ATexte,
                       uint32_t AFormat);
void TracerTexteRect(TCanvas& ACanvas, const TRect& ARect, const QString& ATexte, uint32_t AFormat, int32_t ADx,
                     int32_t ADy);
