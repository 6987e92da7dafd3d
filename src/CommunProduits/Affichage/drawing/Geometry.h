#pragma once
// Points, sizes and rectangles in the form the drawing code is written for: a rectangle is
// (left, top, right, bottom) with right and bottom exclusive. Converted to Qt's types only
// inside the painter backend.
#include <cstdint>
#include <vector>

struct TPoint
{
    int32_t X = 0;
    int32_t Y = 0;

    friend constexpr bool operator==(const TPoint&, const TPoint&) = default;
};

struct TSize
{
    int32_t cx = 0;
    int32_t cy = 0;

    friend constexpr bool operator==(const TSize&, const TSize&) = default;
};

struct TRect
{
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;

    constexpr int32_t Width() const { return Right - Left; }
    constexpr int32_t Height() const { return Bottom - Top; }
    constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    constexpr TPoint TopLeft() const { return {Left, Top}; }
    constexpr TPoint BottomRight() const { return {Right, Bottom}; }
    constexpr bool Contains(TPoint P) const { return P.X >= Left && P.X < Right && P.Y >= Top && P.Y < Bottom; }

    // Positive amounts grow the rectangle on every side, negative ones shrink it.
    constexpr void Inflate(int32_t DX, int32_t DY) { Left -= DX; Top -= DY; Right += DX; Bottom += DY; }
    constexpr void Offset(int32_t DX, int32_t DY) { Left += DX; Top += DY; Right += DX; Bottom += DY; }

    friend constexpr bool operator==(const TRect&, const TRect&) = default;
};

using TPointArr = std::vector<TPoint>;

constexpr TPoint Point(int32_t AX, int32_t AY) { return {AX, AY}; }
constexpr TRect Rect(int32_t ALeft, int32_t ATop, int32_t ARight, int32_t ABottom) { return {ALeft, ATop, ARight, ABottom}; }
constexpr TRect Bounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight)
{
    return {ALeft, ATop, ALeft + AWidth, ATop + AHeight};
}
// The rectangle shrunk (positive) or grown (negative) by the amounts on each side.
constexpr TRect Retreci(TRect R, int32_t DX, int32_t DY) { R.Inflate(-DX, -DY); return R; }
