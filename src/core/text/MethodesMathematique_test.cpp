/*
 * Pins the checksums, bit counting, rounding and byte search to known results, then exercises the
 * lines and points of Geometrie2D. The checksums are compared first with fixed values, then with
 * zlib itself over many lengths, offsets and starting values. The rounding cases run one table
 * through two functions, so the effect of the tolerance shows as a difference between two columns.
 * The tests share no state and can run in any order.
 */
#include "core/text/Geometrie2D.h"
#include "core/text/MethodesMathematique.h"
#include <gtest/gtest.h>
#include <zlib.h>
#include <cmath>
#include <limits>
#include <vector>

TEST(MethodesMathematique, SommesDeControle)
{
    const QByteArray texte("123456789");
    EXPECT_EQ(TMethodesMathematique::Crc16(texte.constData(), 9), 0xBB3D);
    EXPECT_EQ(TMethodesMathematique::Crc32(texte.constData(), 9, 0), 0xCBF43926u);
    EXPECT_EQ(TMethodesMathematique::Crc32_Old(QStringLiteral("123456789")), 0xC58B273Au);
    // Continued in two pieces as zlib continues a running CRC.
    const uint32_t debut = TMethodesMathematique::Crc32(texte.constData(), 4, 0);
    EXPECT_EQ(TMethodesMathematique::Crc32(texte.constData() + 4, 5, debut), 0xCBF43926u);
    EXPECT_EQ(TMethodesMathematique::Crc32(TArray<uint8_t>{'1', '2', '3', '4', '5', '6', '7', '8', '9'}, 0), 0xCBF43926u);
    // An empty buffer hands the running value back unchanged, so an empty piece may stand anywhere
    // in a sequence.
    EXPECT_EQ(TMethodesMathematique::Crc32(TArray<uint8_t>(), 0x1234), 0x1234u);
    EXPECT_EQ(TMethodesMathematique::Crc16(nullptr, 0), 0);

    const uint8_t ensemble[] = {0xFF, 0x01};
    // 0xFF holds 8 set bits and 0x01 one more: 9.
    EXPECT_EQ(TMethodesMathematique::CompterElements(ensemble, 2), 9);
}

// Every length and alignment around the block sizes of the fast path, from any running value:
// zlib's own walk gives the same CRC.
TEST(MethodesMathematique, Crc32CommeZlibAToutesLesTaillesEtPlaces)
{
    // The 64 spare bytes leave room for the largest offset, 33, in front of the largest length, 1
    // << 20; a greater offset below may need more.
    std::vector<uint8_t> octets((1 << 20) + 64);
    uint32_t x = 12345;
    // A fixed seed gives the same bytes on each run. They come from bits 23 to 30, as the low bits
    // of such a generator repeat after short periods.
    for (uint8_t& o : octets) o = uint8_t((x = x * 1103515245u + 12345u) >> 23);
    std::vector<int32_t> tailles;
    for (int32_t n = 0; n <= 600; ++n) tailles.push_back(n);
    for (int32_t n : {1023, 1024, 1025, 4096 + 15, 65536 + 48, 1 << 20}) tailles.push_back(n);
    for (const uint32_t depart : {0u, 0xFFFFFFFFu, 0xCBF43926u}) {
        for (const int32_t n : tailles) {
            for (const int32_t decalage : {0, 1, 7, 8, 15, 16, 33}) {
                const uint8_t* p = octets.data() + decalage;
                const auto attendu = uint32_t(crc32(uLong(depart), p, uInt(n)));
                // ASSERT leaves the test at the first mismatch, and the message gives the length,
                // the offset and the starting value that reproduce it.
                ASSERT_EQ(TMethodesMathematique::Crc32(p, n, depart), attendu) << n << " " << decalage << " " << depart;
            }
        }
    }
    // in two pieces, cut anywhere
    const uint8_t* p = octets.data() + 3;
    const auto entier = uint32_t(crc32(0, p, 5000));
    for (const int32_t coupe : {1, 64, 255, 256, 1000, 4999})
        EXPECT_EQ(TMethodesMathematique::Crc32(p + coupe, 5000 - coupe, TMethodesMathematique::Crc32(p, coupe, 0)), entier) << coupe;
}

TEST(MethodesMathematique, Arrondis)
{
    using M = TRoundingMode;
    // The third value is what Arrondir must give, the fourth what ArrondirSelonMode must give.
    // 2.9999999999999 lies 1e-13 below 3, inside the 1e-12 tolerance, so Arrondir gives 3 even in
    // rmDown while ArrondirSelonMode gives 2.
    struct Cas { double valeur; M mode; int64_t arrondir, selonMode; };
    const std::vector<Cas> cas = {
        {0.4999, M::rmNearest, 0, 0},
        {0.49999999999999, M::rmNearest, 1, 0},
        {2.5, M::rmNearest, 3, 2},
        {-2.5, M::rmNearest, -2, -2},
        {3.5, M::rmNearest, 4, 4},
        {2.9999999999999, M::rmDown, 3, 2},
        {-1.5, M::rmDown, -2, -2},
        {1.0000000000001, M::rmUp, 1, 2},
        {-2.7, M::rmTruncate, -2, -2},
        {-2.9999999999999, M::rmTruncate, -3, -2},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(Arrondir(c.valeur, c.mode), c.arrondir) << c.valeur << " mode " << int(c.mode);
        EXPECT_EQ(ArrondirSelonMode(c.valeur, c.mode), c.selonMode) << c.valeur << " mode " << int(c.mode);
    }
    EXPECT_EQ(ArrondirSelonMode(std::numeric_limits<double>::quiet_NaN(), M::rmNearest), INT64_MIN);
    EXPECT_EQ(ArrondirSelonMode(1e300, M::rmDown), INT64_MIN);
}

TEST(MethodesMathematique, ChercherOctets)
{
    // The 2, 3 at index 1 is a false start for 2, 3, 4: the search has to go on after it and match
    // at 3.
    const uint8_t tampon[] = {1, 2, 3, 2, 3, 4};
    const uint8_t motif[] = {2, 3, 4};
    EXPECT_EQ(ChercherOctets(motif, 3, tampon, 6), 3);
    EXPECT_EQ(ChercherOctets(motif, 2, tampon, 6), 1);
    EXPECT_EQ(ChercherOctets(motif, 3, tampon, 2), -1);
    EXPECT_EQ(ChercherOctets(motif, 0, tampon, 6), 0);
    // The match at 3 needs index 5, just past the given length: the 4 lying there in memory must
    // not count.
    EXPECT_EQ(ChercherOctets(motif, 3, tampon, 5), -1);
}

TEST(Geometrie2D, Droites)
{
    // a, b and c start without a value, so the check of a requires GetEquationForme to write it
    // even when it returns false.
    double x = 0, y = 0, a, b, c;
    const TDroite2D nulle;
    EXPECT_FALSE(nulle.GetEquationForme(a, b, c));
    EXPECT_EQ(a, 0.0);
    EXPECT_FALSE(nulle.CalcXFromY(1, x));
    EXPECT_FALSE(nulle.CalcYFromX(1, y));

    // With false the arguments are two points, here giving y = x / 2; with true, as for the
    // horizontal line below, they are a direction and then a point.
    const TDroite2D d(TPoint2D(0, 0), TPoint2D(2, 1), false);
    EXPECT_TRUE(d.CalcYFromX(4, y));
    EXPECT_DOUBLE_EQ(y, 2);
    EXPECT_TRUE(d.CalcXFromY(1, x));
    EXPECT_DOUBLE_EQ(x, 2);

    const TDroite2D horizontale(TPoint2D(1, 0), TPoint2D(0, 5), true);
    EXPECT_TRUE(horizontale.CalcYFromX(7, y));
    EXPECT_DOUBLE_EQ(y, 5);
    EXPECT_FALSE(horizontale.CalcXFromY(5, x));
    const TDroite2D verticale(TPoint2D(3, 0), TPoint2D(3, 8), false);
    EXPECT_FALSE(verticale.CalcYFromX(3, y));
    EXPECT_TRUE(verticale.CalcXFromY(6, x));
    EXPECT_DOUBLE_EQ(x, 3);

    TPoint2D p(1, std::numeric_limits<double>::quiet_NaN());
    p.SetCoord(0, 0);
    EXPECT_FALSE(p.EstVecteurNul());
    p.SetNull();
    EXPECT_TRUE(p.EstVecteurNul());
    EXPECT_EQ(TPoint2D(5, 7).Moins(TPoint2D(1, 2))->Y(), 5);
    TDroite2D e;
    e.SetVecteur(nullptr);
    e.SetPoint(&p);
    EXPECT_TRUE(e.Vecteur().EstVecteurNul());
}
