#pragma once
// Text selected with the mouse in a laid-out document: the pieces of text between two points,
// in reading order, and the text they make.
#include "CommunProduits/Affichage/drawing/DrawTypes.h"

#include <QString>
#include <vector>

class THtmlDocument;

struct TRectTextInfo
{
    QString FTxtInfo;
    TRect FTxtRect{};

    friend bool operator==(const TRectTextInfo&, const TRectTextInfo&) = default;
};

// Kept sorted by the top of the rectangle, then by its left.
class TListTxtInfo : public std::vector<TRectTextInfo>
{
public:
    static TListTxtInfo CreateSort() { return {}; }
    void Trier();
    // Same count and the same rectangle at each position.
    bool MemesRectangles(const TListTxtInfo& AAutre) const;
};

// The pieces of text between A and B in a document laid out ALargeur wide. Each rectangle
// crossing the band between the two rows is decided from its edges and the two points, so a
// drag costs the rectangles it crosses, whatever the width.
void CalculerSelection(const THtmlDocument& ADocument, int32_t ALargeur, TPoint A, TPoint B, TListTxtInfo& AListe);
// The pieces joined, a CR LF before each piece that starts a new row.
QString TexteSelection(const TListTxtInfo& AListe);
