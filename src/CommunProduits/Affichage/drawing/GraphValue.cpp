/*
 * Keeps chart values in a series that owns them and reports its changes. Add, Delete and Extract
 * all change the list first and then go through Notify, which numbers a new value, drops the
 * sorted flag and calls the callback if one is set. Clear, AddValue and Assign are built on these,
 * so their changes are reported value by value. The polygon test at the end stands apart and uses
 * no shared state.
 */
#include "CommunProduits/Affichage/drawing/GraphValue.h"

#include "CommunProduits/Affichage/drawing/Graphic.h"

#include <cmath>

TGraphValue::TGraphValue() = default;

void TGraphValue::Assign(const TGraphValue& AGraphValue)
{
    // Number and series are copied as well, so a copy of a value already in a series is not
    // renumbered when added elsewhere.
    ValId = AGraphValue.ValId;
    ValSerie = AGraphValue.ValSerie;
    ValSelected = AGraphValue.ValSelected;
    ValColor = AGraphValue.ValColor;
    ValTxtColor = AGraphValue.ValTxtColor;
    ValTxtBrushColor = AGraphValue.ValTxtBrushColor;
    ValName = AGraphValue.ValName;
    ValDouble = AGraphValue.ValDouble;
    ValBrushStyle = AGraphValue.ValBrushStyle;
    ValPenStyle = AGraphValue.ValPenStyle;
    ValPenWidth = AGraphValue.ValPenWidth;
    // Only the pointer is copied: both values then refer to the same object, which neither owns.
    ValObject = AGraphValue.ValObject;
    ValTag = AGraphValue.ValTag;
    ValPieInfo = AGraphValue.ValPieInfo;
    ValHint = AGraphValue.ValHint;
    ValBrushAlpha = AGraphValue.ValBrushAlpha;
    VecCenterGraphCenterRect = AGraphValue.VecCenterGraphCenterRect;
}

void TGraphValue::AssignValuesVector(double AX, double AY)
{
    VecCenterGraphCenterRect = QPointF(AX, AY);
}

double TGraphValue::ValDoubleNoNan() const
{
    return std::isnan(ValDouble) ? 0.0 : ValDouble;
}

TSerie::TSerie() = default;

TSerie::~TSerie()
{
    // A series being destroyed tells nobody: its owner may be half destroyed already.
    FOnNotify = nullptr;
    Clear();
}

TGraphic& TSerie::Texture()
{
    // The new texture holds a null image, so HasTexture stays false until real pixels are put in
    // it.
    if (!FTexture)
        FTexture = std::make_unique<TGraphic>(QImage(), QByteArrayLiteral("BMP"));
    return *FTexture;
}

bool TSerie::HasTexture() const
{
    return FTexture && FTexture->Width() > 0 && FTexture->Height() > 0;
}

void TSerie::Notify(TGraphValue* AItem, TCollectionNotification AAction)
{
    // Only a value with neither number nor series is adopted. It is already in the list, so
    // Count() - 1 is its own position: 0 for the first. Removals renumber nothing, so an id is the
    // position at the time of adding, not the current index.
    if (AAction == TCollectionNotification::cnAdded && AItem->ValId == -1 && AItem->ValSerie == nullptr) {
        AItem->ValId = Count() - 1;
        AItem->ValSerie = this;
    }
    FSorted = false;
    if (FOnNotify)
        FOnNotify(AItem, AAction);
}

int32_t TSerie::Add(std::unique_ptr<TGraphValue> AValeur)
{
    if (!AValeur)
        return -1;
    // Taken before the move, which leaves AValeur empty.
    TGraphValue* v = AValeur.get();
    FItems.push_back(std::move(AValeur));
    Notify(v, TCollectionNotification::cnAdded);
    return Count() - 1;
}

TGraphValue* TSerie::Items(int32_t AIndex) const
{
    return AIndex >= 0 && AIndex < Count() ? FItems[size_t(AIndex)].get() : nullptr;
}

int32_t TSerie::IndexOf(const TGraphValue* AValeur) const
{
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].get() == AValeur)
            return int32_t(i);
    return -1;
}

void TSerie::Delete(int32_t AIndex)
{
    if (AIndex < 0 || AIndex >= Count())
        return;
    // Moved out before the erase so that the callback still receives a live object, although
    // Count() no longer includes it. The value is freed when this method returns.
    std::unique_ptr<TGraphValue> v = std::move(FItems[size_t(AIndex)]);
    FItems.erase(FItems.begin() + AIndex);
    Notify(v.get(), TCollectionNotification::cnRemoved);
}

std::unique_ptr<TGraphValue> TSerie::Extract(TGraphValue* AValeur)
{
    // Null or a value from another series is not found and gives null, with no notification.
    const int32_t i = IndexOf(AValeur);
    if (i < 0)
        return nullptr;
    std::unique_ptr<TGraphValue> v = std::move(FItems[size_t(i)]);
    FItems.erase(FItems.begin() + i);
    // The value leaves with its ValId and ValSerie unchanged.
    Notify(v.get(), TCollectionNotification::cnExtracted);
    return v;
}

void TSerie::Clear()
{
    // Going from the last to the first avoids shifting the remaining values, and each one is
    // reported as cnRemoved.
    while (!FItems.empty())
        Delete(Count() - 1);
}

TGraphValue* TSerie::AddValue(const QString& AName, double AValue, TColor AColor, TBrushStyle AStyle)
{
    auto v = std::make_unique<TGraphValue>();
    v->ValName = AName;
    v->ValDouble = AValue;
    v->ValColor = AColor;
    v->ValBrushStyle = AStyle;
    v->ValTag = 0;
    v->ValObject = nullptr;
    // The series keeps ownership; the pointer returned is good only while the value exists.
    TGraphValue* p = v.get();
    Add(std::move(v));
    return p;
}

void TSerie::Assign(const TSerie& ASerie)
{
    // Without this test, Clear below would empty the source before it is copied.
    if (&ASerie == this)
        return;
    FSerieId = ASerie.FSerieId;
    SerieName = ASerie.SerieName;
    SerieColor = ASerie.SerieColor;
    SerieStyle = ASerie.SerieStyle;
    SerieBrush = ASerie.SerieBrush;
    SeriePenWidth = ASerie.SeriePenWidth;
    ShowMedian = ASerie.ShowMedian;
    SerieObject = ASerie.SerieObject;
    SerieTag = ASerie.SerieTag;
    HideLegendPic = ASerie.HideLegendPic;
    SerieHint = ASerie.SerieHint;
    SerieMedian = ASerie.SerieMedian;
    SerieDotStyle = ASerie.SerieDotStyle;
    SerieDotSurface = ASerie.SerieDotSurface;
    if (HasTexture() && ASerie.FTexture)
        FTexture->SetImage(ASerie.FTexture->Image());
    // The callback is not copied from the source: the one set on this series hears the old values
    // go, then the copies arrive.
    Clear();
    for (const auto& source : ASerie.FItems) {
        auto copie = std::make_unique<TGraphValue>();
        copie->Assign(*source);
        // The copy belongs to this series: it must not point at a series that may be freed
        // before it.
        if (copie->ValSerie)
            copie->ValSerie = this;
        Add(std::move(copie));
    }
}

bool PointDansPolygone(int32_t AX, int32_t AY, const TPointArr& APoints)
{
    const size_t n = APoints.size();
    int32_t croisements = 0;
    for (size_t i = 0; i < n; ++i) {
        const TPoint& a = APoints[i];
        // The modulo joins the last point to the first, so the list need not repeat it. An empty
        // list skips the loop and gives false.
        const TPoint& b = APoints[(i + 1) % n];
        if (a.Y == b.Y)
            continue;   // horizontal edge
        if (AY < std::min(a.Y, b.Y) || AY > std::max(a.Y, b.Y))
            continue;
        // Horizontal edges are already skipped, so the divisor is never 0. For the edge (10,
        // 0)-(20, 10) and AY = 5, x = 10 + 5 × 10 / 10 = 15: it counts for AX = 14 but not for AX
        // = 15, the comparison being strict.
        const double x = a.X + double(AY - a.Y) * (b.X - a.X) / (b.Y - a.Y);
        if (x > AX)
            ++croisements;
    }
    return croisements % 2 == 1;
}
