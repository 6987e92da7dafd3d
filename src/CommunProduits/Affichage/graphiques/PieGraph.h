#pragma once
// The pie chart of one series: a pie with labels and leader lines around it, or a donut with
// the hovered or selected value written in its hole; small values grouped into "Autres";
// hover, click, double click, wheel rotation, arrow-key selection and a hint per value.
#include "CommunProduits/Affichage/drawing/GraphValue.h"
#include "CommunProduits/Affichage/graphiques/DoubleBufferedCtrl.h"

#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class TVWPieLegend;

class TVWPieGraph : public TVWDoubleBufferedCtrl
{
public:
    enum class TOrientation : uint8_t { CounterClockWise, ClockWise };
    enum class TTextStyle : uint8_t { tsNormal, tsAngular };
    using TPerCent = uint8_t;   // 0..100

    using TValueClickEvent = std::function<void(TVWPieGraph* ASender, TGraphValue* AValue, int32_t AX, int32_t AY)>;
    using TValueHintEvent = std::function<void(TVWPieGraph* ASender, TGraphValue* AValue, bool& AShow, QString& AHint)>;
    using TValueDrawTxtEvent = std::function<void(TVWPieGraph* ASender, TGraphValue* AValue, QString& AText)>;
    using TValueDonutEvent =
        std::function<bool(TVWPieGraph* ASender, TGraphValue* AValue, QString& AValText, QString& AValDesc)>;

    explicit TVWPieGraph(QWidget* AOwner = nullptr);
    ~TVWPieGraph() override;

    void Assign(const TVWPieGraph& ASource);

    TSerie& Valeurs() const { return *FValeurs; }
    TVWPieLegend* Legend() const { return FLegend; }
    void SetLegend(TVWPieLegend* ALegend);
    // Also true when neither labels nor values are drawn.
    bool DonutMode() const { return FDonut || (!DrawLabels && !DrawValues); }
    void SetDonutMode(bool AValeur);
    double StartAtAngle() const { return FStartAtAngle; }
    // Clamped to -360..360, a negative angle taken modulo one turn.
    void SetStartAtAngle(double AValeur);
    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& ACaption);

    TOrientation Orientation = TOrientation::CounterClockWise;
    bool         DrawLabels = true;
    bool         DrawLines = true;
    bool         DrawValues = true;
    bool         ContrastedText = false;
    TTextStyle   TextStyle = TTextStyle::tsNormal;
    TPerCent     ValuesSpacePerCent = 10;
    double       RegroupAngleLessThan = 0;
    int32_t      TitleFontSize = 8;

    TValueClickEvent   OnValueClick;
    TValueClickEvent   OnValueDblClick;
    TValueHintEvent    OnValueHint;
    TValueDrawTxtEvent OnValueDrawTxtEvent;
    TValueDrawTxtEvent OnFormatColValEvent;
    TValueDonutEvent   OnValueDonut;

    TColor FCouleurContour = HtmlColor(0x808080);   // clNone: the control colour
    TColor FCouleurAutres = HtmlColor(0x808080);
    TColor FCouleurSelection = clHighlight;
    TColor FCouleurFondTitre;                        // the control colour
    TColor FCouleurTexteTitre;

    // Layout of the last drawing.
    double Total() const { return FTotal; }
    TPoint Centre() const { return FCentre; }
    int32_t Diametre() const { return FDiametre; }
    int32_t Rayon() const { return FRayon; }
    const TRect& RectPie() const { return FRectPie; }
    const TRect& RectTrou() const { return FRectTrou; }
    const TRect& BoutonPie() const { return FBoutonPie; }
    const TRect& BoutonDonut() const { return FBoutonDonut; }
    int32_t HauteurTexte() const { return FHauteurTexte; }
    TGraphValue& Autres() const { return *FAutres; }
    TGraphValue* ValeurSurvolee() const { return FValeurSurvolee; }
    TGraphValue* ValeurCourante() const { return FValeurCourante; }

    // Totals and percentages of the series; runs on every change of the series.
    void CalculerPourcentages();
    // The point at the cumulated value c, at f times the radius.
    TPoint PointAuCumul(double AC, double AF) const;
    void PreparerCanvasValeur(TCanvas& ACanvas, const TGraphValue& AValeur) const;
    // The label text: name, percentage or both, through OnValueDrawTxtEvent.
    QString TexteEtiquette(TGraphValue* AValeur);

    TGraphValue* ValeurAAngle(double AAngle) const;
    TGraphValue* ValeurEnPoint(int32_t AX, int32_t AY) const;
    void SetValeurSurvolee(TGraphValue* AValeur);
    void SelectionnerValeur(TGraphValue* AValeur, bool ANotifier);
    void DeselectionnerTout();
    void SelectionnerSuivante();
    void SelectionnerPrecedente();
    QString TexteBulle(TGraphValue* AValeur);
    // The hint at a point of the control: a mode button's, a value's, or empty.
    QString TexteBulleEnPoint(int32_t AX, int32_t AY);

    void Dessiner(int32_t AWidth, int32_t AHeight) override;

protected:
    void mouseMoveEvent(QMouseEvent* AEvent) override;
    void mousePressEvent(QMouseEvent* AEvent) override;
    void mouseReleaseEvent(QMouseEvent* AEvent) override;
    void wheelEvent(QWheelEvent* AEvent) override;
    void leaveEvent(QEvent* AEvent) override;
    void keyPressEvent(QKeyEvent* AEvent) override;
    bool event(QEvent* AEvent) override;

private:
    friend class TVWPieLegend;

    // A series can be drawn when its total is positive and finite and no number is negative
    // or infinite; anything else (counts from a server gone wrong) draws an empty chart.
    bool SerieTracable() const { return FTracable; }
    // Degrees for a cumulated value; divides before multiplying so that huge totals stay finite.
    double AngleDuCumul(double AC) const;
    void TracerGraphe(int32_t AW, int32_t AH, int32_t ALeft, int32_t ATop);
    void GeometrieSecteur(TGraphValue& AValeur, double& AC, TPoint& APrecedent);
    void TracerSecteur(TGraphValue& AValeur);
    void TracerSurvolEtCentre();
    // The mode buttons' places, at the top right of the control.
    void PlacerBoutonsMode(int32_t AW);
    void TracerBoutonsMode(int32_t AW);
    // The labels, largest value first: a label that cannot be placed inside the zone, clear of
    // the buttons, the caption and the labels before it is dropped (the legend still lists it).
    void TracerEtiquettes();
    void TracerEtiquette(TGraphValue& AValeur);
    // A label's text shortened with an ellipsis to the width, or empty when not even one
    // character and the ellipsis fit.
    QString TexteAjuste(const QString& ATexte, int32_t ALargeur) const;
    // The rectangle inside the zone, clear of every rectangle already taken, its anchor outside
    // the disc.
    bool PlaceLibre(const TRect& ARect) const;
    // The next (1) or previous (-1) value after the current one, round the series.
    void SelectionnerVoisine(int32_t ASens);
    void TracerTexteValeur(int32_t AX, int32_t AY, const QString& ATexte, bool AEnSurbrillance);
    void PlacerEtiquetteHorizontale(TGraphValue& AValeur, TSize ATaille);
    TColor CouleurContourEffective() const;
    void SerieNotifiee(TGraphValue* AItem, TCollectionNotification AAction);

    TVWPieLegend* FLegend = nullptr;
    TRect   FBoutonPie;
    TRect   FBoutonDonut;
    TRect   FZoneEtiquettes;                 // where labels may be written
    std::vector<TRect> FRectsOccupes;        // buttons, caption and labels placed so far
    std::vector<std::array<TPoint, 4>> FEtiquettesTournees;   // corners of the rotated labels placed
    bool    FDonut = false;
    int32_t FHauteurTexte = 0;
    std::unique_ptr<TGraphValue> FAutres;
    TGraphValue* FValeurSurvolee = nullptr;
    TGraphValue* FValeurCourante = nullptr;
    TPoint  FCentre;
    int32_t FDiametre = 0;
    int32_t FRayon = 0;
    TRect   FRectPie;
    TRect   FRectTrou;
    double  FTotal = 0;
    bool    FTracable = false;
    TPoint  FPointSourisBas;
    uint64_t FDernierClic = 0;
    std::unique_ptr<TSerie> FValeurs;
    double  FStartAtAngle = 0;
    QString FCaption;
};

namespace DetailPieGraph {
// The label's rectangle at an anchor: the text's extent and one pixel around it.
TRect RectEtiquette(TPoint AAncre, TSize ATaille);
// How many one-pixel steps along (dx, dy) a label anchored at the point must take before it
// overlaps none of the rectangles and its anchor lies beyond the radius from the centre.
int64_t PremierPasLibre(TPoint AAncre, TSize ATaille, int32_t ADx, int32_t ADy, const std::vector<TRect>& AAutres,
                        TPoint ACentre, int32_t ARayon);
// Whether two convex quadrilaterals (corners in order) overlap by more than their edges.
bool QuadrilateresSeCoupent(const std::array<TPoint, 4>& A, const std::array<TPoint, 4>& B);
// Whether the segment crosses the rectangle.
bool SegmentCoupeRect(TPoint A, TPoint B, const TRect& R);
} // namespace DetailPieGraph
