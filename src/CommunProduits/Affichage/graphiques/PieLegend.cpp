/*
 * Draws the legend of a pie chart and finds which value lies under the mouse. Repaint first runs
 * Dessiner on a recording canvas with FMesure set, which fills FSizes, then resizes the widget and
 * hands over to the base class for the real painting. Dessiner works out the column widths and
 * calls TracerLigne row by row; each call moves the y cursor down and, when really drawing, stores
 * the row's rectangle in the value itself. ValeurEnPoint reads those rectangles back for the mouse
 * and tooltip handlers, so hits follow the last drawing.
 */
#include "CommunProduits/Affichage/graphiques/PieLegend.h"

#include "CommunProduits/Affichage/drawing/GraphValue.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/RecordingCanvas.h"
#include "CommunProduits/Affichage/graphiques/Bulle.h"
#include "CommunProduits/Affichage/graphiques/PieGraph.h"
#include "core/Format.h"
#include "core/ResourceString.h"

#include <QMouseEvent>
#include <cmath>

VW_RESOURCESTRING(SLegendeTotal, "Total");
VW_RESOURCESTRING(SLegendeValeursNulles, "Valeurs nulles");

namespace {

// NaN counts as null too: ValDoubleNoNan reads it as 0, so an unknown value is listed with the
// null ones.
bool EstNulle(const TGraphValue& AValeur)
{
    return AValeur.ValDoubleNoNan() == 0;
}

} // namespace

// Worked out once per Dessiner and handed to each TracerLigne, so that the columns line up from
// row to row.
struct TVWPieLegend::TMesures
{
    int32_t Marge = 0;        // m
    int32_t Ecart = 0;        // g, between columns
    int32_t Boite = 0;        // side of the colour box
    int32_t HauteurLigne = 0; // e
    int32_t LargeurNoms = 0;
    int32_t LargeurNombres = 0;
    int32_t LargeurPourcentages = 0;
};

TVWPieLegend::TVWPieLegend(QWidget* AOwner) : TVWDoubleBufferedCtrl(AOwner)
{
    Color = HtmlColor(0xF8F8F8);
    // Without tracking, Qt sends mouse moves only while a button is held, and hovering would
    // highlight nothing.
    setMouseTracking(true);
}

TVWPieLegend::~TVWPieLegend()
{
    // Assign copies FChart without registering the copy with the chart, and the chart may have
    // taken another legend since, so its pointer is cleared only when it still designates this
    // object.
    if (FChart != nullptr && FChart->FLegend == this)
        FChart->FLegend = nullptr;
}

void TVWPieLegend::Assign(const TVWPieLegend& ASource)
{
    AssignerApparence(ASource);
    Caption = ASource.Caption;
    FEdges = ASource.FEdges;
    FEdgeClr = ASource.FEdgeClr;
    FChart = ASource.FChart;
    FColumns = ASource.FColumns;
    // The copied settings make the old measure void; the next measuring pass fills it again.
    FSizes = {0, 0};
}

void TVWPieLegend::SetEdges(TBevelEdges AValeur)
{
    FEdges = AValeur;
    Repaint();
}

void TVWPieLegend::SetEdgeClr(TColor AValeur)
{
    FEdgeClr = AValeur;
    Repaint();
}

void TVWPieLegend::SetColumns(TColumns AValeur)
{
    FColumns = AValeur;
    Repaint();
}

QString TVWPieLegend::TexteNombre(double ANombre)
{
    const double entier = std::trunc(ANombre);
    // A positive fraction gets two decimals, a whole number none: 2.5 is written with two
    // decimals, 3 as "3". NaN and infinities fail this test and the next one, and end in the last
    // format, which never converts to an integer.
    if (ANombre - entier > 0)
        return Format(QStringLiteral("%.2f"), ANombre);
    // Beyond 64 bits the integer text is that of the double itself.
    if (std::abs(entier) < 9.0e18)
        return Format(QStringLiteral("%d"), int64_t(entier));
    return Format(QStringLiteral("%.0f"), entier);
}

QString TVWPieLegend::TextePourcentage(double APourcentage)
{
    const double entier = std::trunc(APourcentage);
    // Values that cannot be converted to int64_t take the decimal format even when whole: 25 gives
    // "25%", but 1e20 keeps its two decimals.
    if (APourcentage - entier > 0 || !std::isfinite(APourcentage) || std::abs(entier) >= 9.0e18)
        return Format(QStringLiteral("%.2f%%"), APourcentage);
    return Format(QStringLiteral("%d%%"), int64_t(entier));
}

QString TVWPieLegend::NomFormate(TGraphValue* AValeur) const
{
    QString texte = AValeur->ValName;
    // The handler works on texte after it has been filled, so it can keep the default name or
    // replace it.
    if (FChart != nullptr && FChart->OnValueDrawTxtEvent)
        FChart->OnValueDrawTxtEvent(FChart, AValeur, texte);
    return texte;
}

// AValeur is null for the total row, so a handler of OnFormatColValEvent must accept a null value.
QString TVWPieLegend::NombreFormate(TGraphValue* AValeur, double ANombre) const
{
    QString texte = TexteNombre(ANombre);
    if (FChart != nullptr && FChart->OnFormatColValEvent)
        FChart->OnFormatColValEvent(FChart, AValeur, texte);
    return texte;
}

TGraphValue* TVWPieLegend::ValeurEnPoint(int32_t AX, int32_t AY) const
{
    if (FChart == nullptr)
        return nullptr;
    const TSerie& serie = FChart->Valeurs();
    // Only the series is searched: the "Autres" row and the heading of the null values are not
    // part of it and give nullptr.
    for (int32_t i = 0; i < serie.Count(); ++i)
        if (serie.Items(i)->ValPieInfo.ValLgdRect.Contains({AX, AY}))
            return serie.Items(i);
    return nullptr;
}

void TVWPieLegend::Repaint()
{
    // A legend aligned to the client area keeps the size its parent gives it, so there is nothing
    // to measure.
    if (AutoSize && Align != TAlign::alClient) {
        FMesure = true;
        TRecordingCanvas mesure(Rect(0, 0, width(), height()));
        TracerSur(mesure, width(), height());
        FMesure = false;
        // Dessiner changes the canvas font while it measures; the legend's own font is put back
        // before the height of a digit is taken.
        mesure.Font = Font;
        const int32_t e = mesure.TextHeight(QStringLiteral("0"));
        // The side stretched by the alignment keeps its current size and the other one follows the
        // content, plus one text height of room. With alTop the width stays and only the height
        // changes.
        const int32_t largeur = Align == TAlign::alTop || Align == TAlign::alBottom ? width() : e + FSizes.cx;
        const int32_t hauteur = Align == TAlign::alLeft || Align == TAlign::alRight ? height() : e + FSizes.cy;
        if (largeur != width() || hauteur != height())
            resize(largeur, hauteur);
    }
    TVWDoubleBufferedCtrl::Repaint();
}

void TVWPieLegend::Dessiner(int32_t AWidth, int32_t AHeight)
{
    // Reset before the chart is tested, so that a legend without chart measures as empty and
    // shrinks to a single text height.
    if (FMesure)
        FSizes = {0, 0};
    TVWDoubleBufferedCtrl::Dessiner(AWidth, AHeight);
    if (FChart == nullptr)
        return;
    TCanvas& c = CanvasDessin();
    TSerie& serie = FChart->Valeurs();
    TGraphValue& autres = FChart->Autres();

    TMesures m;
    m.Marge = Echelle(2);
    m.Ecart = Echelle(14);
    const int32_t demi = m.Ecart / 2;
    const TSize zero = c.TextExtent(QStringLiteral("0"));
    m.HauteurLigne = zero.cy;
    m.Boite = zero.cy;
    const QString total = LoadResString(SLegendeTotal);
    c.Font.Style = {};
    m.LargeurNoms = c.TextWidth(total);
    m.LargeurNombres = zero.cx;
    m.LargeurPourcentages = zero.cx;
    // Every value of the series is measured, grouped and null ones included, with the text the
    // handlers return. Numbers are measured in bold because TracerLigne writes them in bold.
    for (int32_t i = 0; i < serie.Count(); ++i) {
        TGraphValue* v = serie.Items(i);
        c.Font.Style = {};
        m.LargeurNoms = std::max(m.LargeurNoms, c.TextWidth(NomFormate(v)));
        m.LargeurPourcentages = std::max(m.LargeurPourcentages, c.TextWidth(TextePourcentage(v->ValPerCent)));
        c.Font.Style = {TFontStyle::fsBold};
        m.LargeurNombres = std::max(m.LargeurNombres, c.TextWidth(NombreFormate(v, v->ValDoubleNoNan())));
    }

    int32_t y = m.Marge;
    int32_t largeurTitre = 0;
    if (!Caption.isEmpty()) {
        c.Font.Style = {TFontStyle::fsBold};
        // The title band is one column gap wider than its text on either side.
        largeurTitre = 2 * m.Ecart + c.TextWidth(Caption);
        if (!FMesure) {
            const int32_t x = (AWidth - largeurTitre) / 2;
            c.Brush = {FChart->FCouleurFondTitre, TBrushStyle::bsSolid};
            c.Pen = {FChart->FCouleurFondTitre, 1, TPenStyle::psSolid};
            c.Rectangle(x, m.Marge, x + largeurTitre, m.HauteurLigne + m.Marge);
            c.Font.Color = FChart->FCouleurTexteTitre;
            c.Brush.Style = TBrushStyle::bsClear;
            c.TextOut(x + m.Ecart, m.Marge, Caption);
        }
        // The rows start two line heights down, clear of the band that ends at m.HauteurLigne +
        // m.Marge: with 13-pixel lines and a margin of 2, the band ends at 15 and the rows begin
        // at 26.
        y = 2 * m.HauteurLigne;
    }
    c.Font.Style = {};

    const bool avecValeurs = FColumns.Contient(TColumn::colVal);
    const bool avecPourcents = FColumns.Contient(TColumn::colPercent);
    if (FMesure) {
        const int32_t colonnes = m.Boite + m.LargeurNoms + m.LargeurNombres + 2 * m.Ecart;
        // The margins cover the two left of the names and leave spare room on the right. With a
        // box of 13, names 48, numbers 24, percentages 36, gaps of 14 and margins of 2: 13 + 48 +
        // 24 + 28 + 36 + 10 = 159.
        FSizes.cx = avecPourcents ? std::max(largeurTitre, colonnes + m.LargeurPourcentages + 5 * m.Marge)
                                  : std::max(largeurTitre, colonnes + 4 * m.Marge);
    }

    const int32_t hautLignes = y;
    for (int32_t i = 0; i < serie.Count(); ++i) {
        TGraphValue* v = serie.Items(i);
        if (!v->ValPieInfo.ValGrouped && !EstNulle(*v))
            TracerLigne(*v, y, m, true, true, false, false);
    }
    // The grouped values follow their sum, without a colour box since they share the one of
    // "Autres".
    if (autres.ValDoubleNoNan() != 0) {
        y += demi;
        TracerLigne(autres, y, m, true, true, true, false);
        for (int32_t i = 0; i < serie.Count(); ++i) {
            TGraphValue* v = serie.Items(i);
            if (v->ValPieInfo.ValGrouped && !EstNulle(*v))
                TracerLigne(*v, y, m, false, true, false, false);
        }
    }
    bool avecNulles = false;
    for (int32_t i = 0; i < serie.Count() && !avecNulles; ++i)
        avecNulles = EstNulle(*serie.Items(i));
    // The heading appears only when at least one null value exists.
    if (DrawNullValues && avecNulles) {
        y += demi;
        // A temporary value serves as heading. Its name is drawn raw, so the name handler never
        // receives a pointer to it, and its rectangle vanishes with it. clNone gives it the
        // crossed box.
        TGraphValue entete;
        entete.ValName = LoadResString(SLegendeValeursNulles);
        entete.ValColor = clNone;
        TracerLigne(entete, y, m, true, false, true, true);
        for (int32_t i = 0; i < serie.Count(); ++i) {
            TGraphValue* v = serie.Items(i);
            if (EstNulle(*v))
                TracerLigne(*v, y, m, true, false, false, false);
        }
    }

    if (avecValeurs) {
        y += demi;
        if (!FMesure) {
            // Right edge of the names column, from which the separators and the total are placed.
            const int32_t x0 = m.Boite + 2 * m.Marge + m.LargeurNoms;
            if (FChart->Total() > 0) {
                c.Pen = {clSilver, 1, TPenStyle::psSolid};
                c.MoveTo(x0 + demi, hautLignes);
                c.LineTo(x0 + demi, y);
                if (avecPourcents) {
                    // Half a gap beyond the numbers, so each separator stands in the middle of the
                    // space between two columns.
                    const int32_t x1 = x0 + m.Ecart + m.LargeurNombres + demi;
                    c.MoveTo(x1, hautLignes);
                    c.LineTo(x1, y);
                }
            }
            c.Font.Color = EstModeSombre() ? CouleurTexte(true) : clBlack;
            c.Font.Style = {TFontStyle::fsBold};
            c.Brush = {Color, TBrushStyle::bsSolid};
            c.TextOut(x0 - c.TextWidth(total), y, total);
            const QString texteTotal = NombreFormate(nullptr, FChart->Total());
            // Centred between the two separators, which are m.LargeurNombres + m.Ecart apart.
            c.TextOut(x0 + demi + (m.LargeurNombres + m.Ecart - c.TextWidth(texteTotal)) / 2, y, texteTotal);
        } else
            FSizes.cy = y + m.HauteurLigne + m.Marge;
    }

    // The edges follow the size found by the last measuring pass, not AWidth and AHeight.
    c.Pen = {FEdgeClr, 1, TPenStyle::psSolid};
    auto ligne = [&c](int32_t AX1, int32_t AY1, int32_t AX2, int32_t AY2) {
        c.MoveTo(AX1, AY1);
        c.LineTo(AX2, AY2);
    };
    if (FEdges.Contient(TBevelEdge::beLeft))
        ligne(0, 0, 0, FSizes.cy);
    if (FEdges.Contient(TBevelEdge::beTop))
        ligne(0, 0, FSizes.cx, 0);
    if (FEdges.Contient(TBevelEdge::beRight))
        ligne(FSizes.cx - 1, 0, FSizes.cx - 1, FSizes.cy);
    if (FEdges.Contient(TBevelEdge::beBottom))
        ligne(0, FSizes.cy - 1, FSizes.cx, FSizes.cy - 1);
}

void TVWPieLegend::TracerLigne(TGraphValue& AValeur, int32_t& AY, const TMesures& AMesures, bool AAvecBoite,
                               bool AAvecColonnes, bool AGras, bool ANomBrut)
{
    // When measuring, only AY moves: the rectangles of the last real drawing stay valid for the
    // mouse.
    if (!FMesure) {
        TCanvas& c = CanvasDessin();
        const int32_t y = AY, boite = AMesures.Boite, e = AMesures.HauteurLigne;
        int32_t x = AMesures.Marge;
        // Set before the chart prepares the canvas, so that whatever it sets for this value
        // prevails.
        c.Font.Color = Font.Color;
        FChart->PreparerCanvasValeur(c, AValeur);
        if (AAvecBoite) {
            // A value without colour gets an outline crossed by both diagonals instead of a filled
            // square.
            const bool creuse = AValeur.ValColor == clNone;
            c.Brush = {AValeur.ValColor, creuse ? TBrushStyle::bsClear : TBrushStyle::bsSolid};
            c.Rectangle(x, y, x + boite, y + boite);
            if (creuse) {
                c.MoveTo(x, y);
                c.LineTo(x + boite, y + boite);
                c.MoveTo(x + boite - 1, y);
                c.LineTo(x, y + boite - 1);
            }
        }
        // The room of the box is skipped even when none is drawn, which keeps all the names
        // aligned.
        x += boite + AMesures.Marge;
        c.Font.Style = AGras ? TFontStyles{TFontStyle::fsBold} : TFontStyles{};
        c.Brush.Style = TBrushStyle::bsClear;
        const QString nom = ANomBrut ? AValeur.ValName : NomFormate(&AValeur);
        c.TextOut(x, y, nom);
        // The rectangle starts with no height and gains one only when a column is written. A row
        // without columns, such as a null value, therefore never answers the mouse. It starts at 0
        // so that the colour box belongs to the row.
        TRect rangee = Rect(0, y, x + c.TextWidth(nom), y);
        if (AAvecColonnes) {
            x += AMesures.LargeurNoms + AMesures.Ecart;
            if (FColumns.Contient(TColumn::colVal)) {
                c.Font.Style = {TFontStyle::fsBold};
                const QString nombre = NombreFormate(&AValeur, AValeur.ValDoubleNoNan());
                // Numbers are aligned on the right of their column, as are the percentages below.
                c.TextOut(x + AMesures.LargeurNombres - c.TextWidth(nombre), y, nombre);
                x += AMesures.LargeurNombres;
                rangee.Right = x;
                rangee.Bottom = y + e;
                x += AMesures.Ecart;
            }
            if (FColumns.Contient(TColumn::colPercent)) {
                c.Font.Style = {};
                const QString pourcentage = TextePourcentage(AValeur.ValPerCent);
                c.TextOut(x + AMesures.LargeurPourcentages - c.TextWidth(pourcentage), y, pourcentage);
                rangee.Right = x + AMesures.LargeurPourcentages;
                rangee.Bottom = y + e;
            }
        }
        AValeur.ValPieInfo.ValLgdRect = rangee;
    }
    AY += AMesures.HauteurLigne + AMesures.Marge;
}

void TVWPieLegend::mouseMoveEvent(QMouseEvent* AEvent)
{
    TVWDoubleBufferedCtrl::mouseMoveEvent(AEvent);
    if (FChart != nullptr) {
        const QPoint p = AEvent->position().toPoint();
        // Outside the rows the value is nullptr, which clears the highlight left by the previous
        // row.
        FChart->SetValeurSurvolee(ValeurEnPoint(p.x(), p.y()));
    }
}

void TVWPieLegend::leaveEvent(QEvent* AEvent)
{
    TVWDoubleBufferedCtrl::leaveEvent(AEvent);
    if (FChart != nullptr)
        FChart->SetValeurSurvolee(nullptr);
}

bool TVWPieLegend::event(QEvent* AEvent)
{
    // The base class handles the event when there is no chart or when TraiterBulle declines it.
    // The text is looked up from the point by the same search as the highlight.
    return (FChart != nullptr
            && TraiterBulle(this, AEvent, 1000,
                            [this](int32_t AX, int32_t AY) { return FChart->TexteBulle(ValeurEnPoint(AX, AY)); }))
        || TVWDoubleBufferedCtrl::event(AEvent);
}
