#pragma once
// The legend of a pie chart: one row per value (colour box, name, number, percentage), the
// "Autres" block with its grouped values, the null values, and a total row, under an optional
// caption. It can size itself to its content; hovering a row highlights the chart's sector.
#include "CommunProduits/Affichage/drawing/DrawTypes.h"   // TAlign: the legend sizes itself along the free direction
#include "CommunProduits/Affichage/graphiques/DoubleBufferedCtrl.h"
#include "core/EnumSet.h"
#include "core/TypeInfo.h"

#include <QPointer>
#include <QString>

class TGraphValue;
class TVWPieGraph;

VW_ENUM(TBevelEdge, uint8_t, beLeft, beTop, beRight, beBottom);
using TBevelEdges = EnumSet<TBevelEdge>;
// The legend's number and percentage columns.
VW_ENUM(TPieLegendColumn, uint8_t, colVal, colPercent);

class TVWPieLegend : public TVWDoubleBufferedCtrl
{
public:
    using TColumn = TPieLegendColumn;
    using TColumns = EnumSet<TColumn>;

    explicit TVWPieLegend(QWidget* AOwner = nullptr);
    ~TVWPieLegend() override;

    void Assign(const TVWPieLegend& ASource);

    TVWPieGraph* Chart() const { return FChart; }
    TSize Sizes() const { return FSizes; }
    TBevelEdges Edges() const { return FEdges; }
    void SetEdges(TBevelEdges AValeur);
    TColor EdgeClr() const { return FEdgeClr; }
    void SetEdgeClr(TColor AValeur);
    TColumns Columns() const { return FColumns; }
    void SetColumns(TColumns AValeur);

    bool    AutoSize = true;
    bool    DrawNullValues = true;
    TAlign  Align = TAlign::alNone;
    QString Caption;

    // The first value of the chart's series whose row holds the point.
    TGraphValue* ValeurEnPoint(int32_t AX, int32_t AY) const;
    // With AutoSize, measures the content first and takes its size.
    void Repaint() override;
    void Dessiner(int32_t AWidth, int32_t AHeight) override;

    // The number and percentage as the legend writes them.
    static QString TexteNombre(double ANombre);
    static QString TextePourcentage(double APourcentage);

protected:
    void mouseMoveEvent(QMouseEvent* AEvent) override;
    void leaveEvent(QEvent* AEvent) override;
    bool event(QEvent* AEvent) override;

private:
    friend class TVWPieGraph;

    struct TMesures;
    void TracerLigne(TGraphValue& AValeur, int32_t& AY, const TMesures& AMesures, bool AAvecBoite, bool AAvecColonnes,
                     bool AGras, bool ANomBrut);
    QString NomFormate(TGraphValue* AValeur) const;
    QString NombreFormate(TGraphValue* AValeur, double ANombre) const;

    QPointer<TVWPieGraph> FChart;
    TSize       FSizes{0, 0};
    TBevelEdges FEdges;
    TColor      FEdgeClr = clBlack;
    TColumns    FColumns{TColumn::colVal, TColumn::colPercent};
    bool        FMesure = false;
};
