#include "CommunProduits/Affichage/drawing/HatchPatterns.h"

#include <cstdlib>

namespace {

// Ordered-dither thresholds: the first n cells in this order make a pattern of n/64 ink.
constexpr uint8_t Bayer[8][8] = {
    {0, 32, 8, 40, 2, 34, 10, 42},   {48, 16, 56, 24, 50, 18, 58, 26},
    {12, 44, 4, 36, 14, 46, 6, 38},  {60, 28, 52, 20, 62, 30, 54, 22},
    {3, 35, 11, 43, 1, 33, 9, 41},   {51, 19, 59, 27, 49, 17, 57, 25},
    {15, 47, 7, 39, 13, 45, 5, 37},  {63, 31, 55, 23, 61, 29, 53, 21},
};

constexpr int Percents[12] = {5, 10, 20, 25, 30, 40, 50, 60, 70, 75, 80, 90};

// Decorative styles drawn by hand, row by row.
constexpr THatchPattern Weave = {0x88, 0x54, 0x22, 0x45, 0x88, 0x14, 0x22, 0x51};
constexpr THatchPattern Plaid = {0xAA, 0x55, 0xAA, 0x55, 0xF0, 0xF0, 0xF0, 0xF0};
constexpr THatchPattern Divot = {0x00, 0x10, 0x08, 0x10, 0x00, 0x01, 0x80, 0x01};
constexpr THatchPattern Shingle = {0x03, 0x84, 0x48, 0x30, 0x0C, 0x02, 0x01, 0x01};
constexpr THatchPattern Trellis = {0xFF, 0x66, 0xFF, 0x99, 0xFF, 0x66, 0xFF, 0x99};
constexpr THatchPattern Sphere = {0xEE, 0x91, 0xF1, 0xF1, 0xEE, 0x19, 0x1F, 0x1F};
constexpr THatchPattern SmallConfetti = {0x80, 0x08, 0x40, 0x02, 0x10, 0x01, 0x20, 0x04};
constexpr THatchPattern LargeConfetti = {0xC0, 0xC6, 0x06, 0x00, 0x30, 0x33, 0x03, 0x00};

bool Pixel(int32_t s, int x, int y)
{
    const int d = (x - y) & 7;
    const int u = (x + y) & 7;
    switch (s) {
    case 0: return y == 0;                                   // horizontal
    case 1: return x == 0;                                   // vertical
    case 2: return d == 0;                                   // forward diagonal
    case 3: return u == 7;                                   // backward diagonal
    case 4: return x == 0 || y == 0;                         // cross
    case 5: return d == 0 || u == 7;                         // diagonal cross
    case 18: return (d & 3) == 0;                            // light downward diagonal
    case 19: return (u & 3) == 3;                            // light upward diagonal
    case 20: return (d & 3) < 2;                             // dark downward diagonal
    case 21: return (u & 3) < 2;                             // dark upward diagonal
    case 22: return d < 3;                                   // wide downward diagonal
    case 23: return u < 3;                                   // wide upward diagonal
    case 24: return (x & 3) == 0;                            // light vertical
    case 25: return (y & 3) == 0;                            // light horizontal
    case 26: return (x & 1) == 0;                            // narrow vertical
    case 27: return (y & 1) == 0;                            // narrow horizontal
    case 28: return (x & 3) < 2;                             // dark vertical
    case 29: return (y & 3) < 2;                             // dark horizontal
    case 30: return (y & 7) < 4 && (d & 3) == 0;             // dashed downward diagonal
    case 31: return (y & 7) < 4 && (u & 3) == 3;             // dashed upward diagonal
    case 32: return (y & 3) == 0 && ((x + (y & 4)) & 7) < 4;  // dashed horizontal
    case 33: return (x & 3) == 0 && ((y + (x & 4)) & 7) < 4;  // dashed vertical
    case 36: return (y & 3) == (x < 4 ? x : 7 - x);          // zigzag
    case 37: {                                               // wave
        constexpr int crete[8] = {1, 0, 0, 1, 2, 3, 3, 2};
        return (y & 3) == crete[x];
    }
    case 38: return u == 7 || (y < 4 && d == 4);             // diagonal brick
    case 39: return y == 0 || y == 4 || (y < 4 ? x == 0 : x == 4);  // horizontal brick
    case 43: return (y == 0 && (x & 1) == 0) || (x == 0 && (y & 1) == 0);  // dotted grid
    case 44: return (x & 1) == 0 && (y & 1) == 0 && (d == 0 || u == 0);   // dotted diamond
    case 48: return (x & 3) == 0 || (y & 3) == 0;            // small grid
    case 49: return ((x ^ y) & 1) == 0;                      // small checker board
    case 50: return (((x >> 2) ^ (y >> 2)) & 1) == 0;        // large checker board
    case 51: return u == 4 || d == 4;                        // outlined diamond
    case 52: return std::abs(2 * x - 7) + std::abs(2 * y - 7) <= 7;  // solid diamond
    default: return false;
    }
}

} // namespace

THatchPattern HatchPattern(int32_t AStyle)
{
    switch (AStyle) {
    case 34: return SmallConfetti;
    case 35: return LargeConfetti;
    case 40: return Weave;
    case 41: return Plaid;
    case 42: return Divot;
    case 45: return Shingle;
    case 46: return Trellis;
    case 47: return Sphere;
    default: break;
    }
    THatchPattern motif{};
    if (AStyle < 0 || AStyle > 52)
        return motif;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            bool encre;
            if (AStyle >= 6 && AStyle <= 17)
                encre = Bayer[y][x] < (Percents[AStyle - 6] * 64 + 50) / 100;
            else
                encre = Pixel(AStyle, x, y);
            if (encre)
                motif[size_t(y)] |= uint8_t(0x80 >> x);
        }
    return motif;
}
