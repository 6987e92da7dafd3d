#pragma once
// The data behind the charts: one named number with its colours and the geometry the pie
// chart computes for it, and a series that owns its values.
#include "CommunProduits/Affichage/drawing/Canvas.h"
#include "CommunProduits/Affichage/drawing/Color.h"
#include "CommunProduits/Affichage/drawing/Geometry.h"
#include "core/Object.h"

#include <QPointF>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class TGraphic;
class TSerie;

// What an owning list tells about an item it adds or drops.
enum class TCollectionNotification : uint8_t { cnAdding, cnAdded, cnExtracting, cnExtracted, cnDeleting, cnRemoved };

class TGraphValue : public TObject
{
    VW_CLASS(TGraphValue, TObject)
public:
    // A horizontal range carried for axis charts.
    struct TDomain
    {
        int32_t X1 = 0;
        int32_t X2 = 0;
    };

    // Filled by the pie chart at each drawing.
    struct TPieValueRec
    {
        bool   ValGrouped = false;   // drawn inside the "Autres" sector
        TRect  ValLgdRect;           // the value's row in the legend
        TPoint ValM1;                // on the circle, middle of the sector
        TPoint ValM2;                // label anchor, outside the circle
        float  ValStartAngle = 0;    // degrees
        float  ValSweepAngle = 0;    // degrees, negative counter-clockwise
        float  ValMedianAngle = 0;   // cumulative value at the middle of the sector
        TPoint ValANG1;              // on the circle where the sector starts
        TPoint ValANG2;              // on the circle where the sector ends
    };

    TGraphValue();

    int32_t Id() const { return ValId; }
    TSerie* Serie() const { return ValSerie; }
    const QPointF& VecCenter() const { return VecCenterGraphCenterRect; }

    // Copies everything but the domain, the backup number, the percentage and the label
    // rectangle.
    void Assign(const TGraphValue& AGraphValue);
    void AssignValuesVector(double AX, double AY);
    // The number, 0 when it is NaN: every chart computation reads it through this.
    double ValDoubleNoNan() const;

    TDomain      ValDomain;
    TPieValueRec ValPieInfo;
    bool         ValSelected = false;
    TColor       ValColor = clNone;
    TColor       ValTxtColor = clNone;
    TColor       ValTxtBrushColor = clNone;
    QString      ValName;
    QString      ValHint;
    double       ValDouble = 0;
    double       ValDoubleBackup = 0;
    uint8_t      ValBrushAlpha = 0;
    TBrushStyle  ValBrushStyle = TBrushStyle::bsSolid;
    TPenStyle    ValPenStyle = TPenStyle::psSolid;
    int32_t      ValPenWidth = 0;
    double       ValPerCent = 0;
    TRect        ValRect;
    TObject*     ValObject = nullptr;   // not owned
    int32_t      ValTag = 0;

private:
    friend class TSerie;
    int32_t ValId = -1;
    TSerie* ValSerie = nullptr;
    QPointF VecCenterGraphCenterRect;
};

class TSerie : public TObject
{
    VW_CLASS(TSerie, TObject)
public:
    enum class TSerieStyle : uint8_t { ssDot, ssBar, ssBkg };
    enum class TDotStyle : uint8_t { dsRect, dsEllipse, dsTriangle };
    using TSerieNotifyProc = std::function<void(TGraphValue* AItem, TCollectionNotification AAction)>;

    TSerie();
    ~TSerie() override;

    int32_t Id() const { return FSerieId; }
    void SetId(int32_t AId) { FSerieId = AId; }
    const TSerieNotifyProc& OnNotify() const { return FOnNotify; }
    void SetOnNotify(TSerieNotifyProc AProc) { FOnNotify = std::move(AProc); }
    // Created empty on first use.
    TGraphic& Texture();
    bool HasTexture() const;

    // The owning list.
    int32_t Add(std::unique_ptr<TGraphValue> AValeur);
    int32_t Count() const { return int32_t(FItems.size()); }
    TGraphValue* Items(int32_t AIndex) const;
    int32_t IndexOf(const TGraphValue* AValeur) const;
    bool Contains(const TGraphValue* AValeur) const { return IndexOf(AValeur) >= 0; }
    void Delete(int32_t AIndex);
    // Takes a value out of the list without freeing it.
    std::unique_ptr<TGraphValue> Extract(TGraphValue* AValeur);
    void Clear();
    bool Sorted() const { return FSorted; }

    TGraphValue* AddValue(const QString& AName, double AValue, TColor AColor, TBrushStyle AStyle = TBrushStyle::bsSolid);
    void Assign(const TSerie& ASerie);

    QString     SerieName;
    QString     SerieHint;
    TColor      SerieColor = clNone;
    double      SerieMedian = 0;
    int32_t     SeriePenWidth = 0;
    TSerieStyle SerieStyle = TSerieStyle::ssDot;
    TDotStyle   SerieDotStyle = TDotStyle::dsRect;
    bool        SerieDotSurface = false;
    TBrushStyle SerieBrush = TBrushStyle::bsSolid;
    TRect       SerieLegendCapRect;
    bool        ShowMedian = false;
    TObject*    SerieObject = nullptr;   // not owned
    int32_t     SerieTag = 0;
    bool        HideLegendPic = false;

private:
    void Notify(TGraphValue* AItem, TCollectionNotification AAction);

    int32_t FSerieId = 0;
    std::unique_ptr<TGraphic> FTexture;
    TSerieNotifyProc FOnNotify;
    std::vector<std::unique_ptr<TGraphValue>> FItems;
    bool FSorted = false;
};

// Ray casting to the right of (x, y): an edge counts when y lies between its ends (both
// included) and it crosses that horizontal line right of x; inside when the count is odd.
bool PointDansPolygone(int32_t AX, int32_t AY, const TPointArr& APoints);
