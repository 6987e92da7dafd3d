/*
 * Turns printing failures into what the user sees, and draws the debug frames. Traiter walks the
 * exception types from the particular to the general and tells the caller whether anything is left
 * to do. The drawing helpers change the canvas's pen, brush and font and put them back, also when
 * a drawing call raises.
 */
#include "printing/ExceptionImpression.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "core/ResourceString.h"
#include "printing/DessinImp.h"

VW_RESOURCESTRING(SAucuneDonneeAImprimer, "Aucune donnée à imprimer !");
VW_RESOURCESTRING(SEspaceTropRestreint, "Espace trop restreint sur la page.");
VW_RESOURCESTRING(SImpressionImpossible, "Impression impossible !");

EExceptionImpressionAucuneDonnee::EExceptionImpressionAucuneDonnee()
    : EExceptionImpressionAnnoncee(LoadResString(SAucuneDonneeAImprimer))
{
}

// The order of the tests matters, since several of these types derive from
// EExceptionImpressionAnnoncee and would be caught by its test. EAbortImpression derives from
// EAbort and matches none of them, so it gives false.
bool TExceptionImpression::Traiter(const std::exception& E)
{
    if (dynamic_cast<const EExceptionImpressionInterruption*>(&E)) return true;
    if (const auto* e = dynamic_cast<const EExceptionImpressionAucuneDonnee*>(&E)) {
        MessageInformationSansTitre(e->Message());
        return true;
    }
    if (const auto* e = dynamic_cast<const EExceptionImpressionImpossibleEspace*>(&E)) {
        QString texte = LoadResString(SEspaceTropRestreint);
        // The detail goes on a second line; an empty one adds no line break.
        if (!e->Message().isEmpty()) texte += QStringLiteral("\r\n") + e->Message();
        MessageInformation(texte, LoadResString(SImpressionImpossible));
        return true;
    }
    // Must come before the test for its base class, which would show the message of a portion that
    // is meant to be skipped in silence.
    if (dynamic_cast<const EExceptionImpressionErreur*>(&E)) return true;
    if (const auto* e = dynamic_cast<const EExceptionImpressionAnnoncee*>(&E)) {
        MessageInformationSansTitre(e->Message());
        return true;
    }
    return false;
}

TFontSauvegarde::TFontSauvegarde(TFont* AFont) : FFontReference(AFont)
{
    // With a null font the copy stays a default one and the destructor assigns nothing.
    if (AFont) FFontSauvegarde = *AFont;
}

TFontSauvegarde::~TFontSauvegarde()
{
    // The font must still exist here, so the guard has to be destroyed before the canvas that owns
    // the font.
    if (FFontReference) *FFontReference = FFontSauvegarde;
}

void TracerRectangle(TCanvas& ACanvas, int32_t ALeft, int32_t ATop, int32_t ARight, int32_t ABottom, TColor AColor)
{
    const TPenStyle style = ACanvas.Pen.Style;
    const TColor couleur = ACanvas.Pen.Color;
    const TBrushStyle fond = ACanvas.Brush.Style;
    ACanvas.Pen.Style = TPenStyle::psDashDot;
    ACanvas.Pen.Color = AColor;
    // the frame only: what the zone holds stays visible
    ACanvas.Brush.Style = TBrushStyle::bsClear;
    // The three settings are restored on both paths, and the exception goes on to the caller.
    try {
        ACanvas.Rectangle(ALeft, ATop, ARight, ABottom);
    } catch (...) {
        ACanvas.Pen.Style = style;
        ACanvas.Pen.Color = couleur;
        ACanvas.Brush.Style = fond;
        throw;
    }
    ACanvas.Pen.Style = style;
    ACanvas.Pen.Color = couleur;
    ACanvas.Brush.Style = fond;
}

void TTraceDebug::TraceZone(TCanvas& ACanvas, const TRect& ARect, TColor AColor, const QString& ATexte,
                            const TConvertisseurUnitesImp* AConvertisseur)
{
    TracerRectangle(ACanvas, ARect.Left, ARect.Top, ARect.Right, ARect.Bottom, AColor);
    if (!ATexte.isEmpty()) TraceTexte(ACanvas, ARect, AColor, ATexte, AConvertisseur);
}

void TTraceDebug::TraceTexte(TCanvas& ACanvas, const TRect& ARect, TColor AColor, const QString& ATexte,
                             const TConvertisseurUnitesImp* AConvertisseur)
{
    // Covers the colour and the height set below, and whatever the fitting of the text does to the
    // font.
    const TFontSauvegarde sauvegarde(&ACanvas.Font);
    ACanvas.Font.Color = AColor;
    // 60 points of the page being generated, of the screen outside a generation
    if (AConvertisseur) ACanvas.Font.Height = -AConvertisseur->PicasEnPixelsY(60);
    else ACanvas.Font.SetSize(60);
    TDessinImp::EcrireTexteAjuste(ACanvas, ARect, ATexte, 5, AlignHorizCentre, AlignVertCentre, true, QStringLiteral("."));
}
