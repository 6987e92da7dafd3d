#pragma once
// The failures of printing and what the user sees of them, the saved font of a canvas, and the
// coloured frames of the debug traces.
#include "CommunProduits/Affichage/drawing/Canvas.h"
#include "CommunProduits/Affichage/drawing/Color.h"
#include "core/Exception.h"
#include "printing/ConvertisseurUnitesImp.h"

#include <exception>

// Printing abandoned without a message.
VW_EXCEPTION_CLASS(EAbortImpression, EAbort);
// A printing error of the engine.
VW_EXCEPTION_CLASS(EExceptionImpression, Exception);
// The user interrupted.
VW_EXCEPTION_CLASS(EExceptionImpressionInterruption, EExceptionImpression);
// An error whose message is shown to the user.
VW_EXCEPTION_CLASS(EExceptionImpressionAnnoncee, EExceptionImpression);
// Not enough room on the page; the message is an optional detail.
VW_EXCEPTION_CLASS(EExceptionImpressionImpossibleEspace, EExceptionImpressionAnnoncee);
// A printable failed on one portion; the engine skips that portion.
VW_EXCEPTION_CLASS(EExceptionImpressionErreur, EExceptionImpressionAnnoncee);

// Nothing to print.
class EExceptionImpressionAucuneDonnee : public EExceptionImpressionAnnoncee
{
public:
    EExceptionImpressionAucuneDonnee();
    const char* ClassName() const override { return "EExceptionImpressionAucuneDonnee"; }
};

class TExceptionImpression
{
public:
    // True when E was dealt with (a message shown, or nothing to show); false for any other
    // exception, a plain EExceptionImpression included: the caller raises it again or reports it.
    static bool Traiter(const std::exception& E);
};

// Keeps a copy of a font and assigns it back to that font when destroyed.
class TFontSauvegarde
{
public:
    explicit TFontSauvegarde(TFont* AFont);
    ~TFontSauvegarde();
    TFontSauvegarde(const TFontSauvegarde&) = delete;
    TFontSauvegarde& operator=(const TFontSauvegarde&) = delete;

private:
    TFont* FFontReference;
    TFont  FFontSauvegarde;
};

class TTraceDebug
{
public:
    // The rectangle in a dash-dot pen of the colour, then the text in it.
    static void TraceZone(TCanvas& ACanvas, const TRect& ARect, TColor AColor, const QString& ATexte,
                          const TConvertisseurUnitesImp* AConvertisseur = nullptr);
    // The text centred both ways in the rectangle, as large as it fits from 60 pixels down to 5.
    static void TraceTexte(TCanvas& ACanvas, const TRect& ARect, TColor AColor, const QString& ATexte,
                           const TConvertisseurUnitesImp* AConvertisseur = nullptr);
};

// A rectangle in a dash-dot pen of the colour; the pen's colour and style are put back.
void TracerRectangle(TCanvas& ACanvas, int32_t ALeft, int32_t ATop, int32_t ARight, int32_t ABottom, TColor AColor);
