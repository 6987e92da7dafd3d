/*
 * Checks the cutting, reuse and scaling of state pictures, the replacement strip, and the
 * detection of a PNG's colour type. The strips are built in memory with their coordinates written
 * into the colour channels, so reading one pixel of a result tells which column and row of the
 * strip it came from. No resource is loaded by name here.
 */
#include "CommunProduits/Affichage/drawing/GestionPngImage.h"

#include <gtest/gtest.h>

namespace {

// A strip whose every pixel tells where it comes from: red the column, green the row, alpha
// from the column too.
std::unique_ptr<TVWPngImage> Bande(int32_t ALargeur, int32_t AHauteur, TypeCouleurPng AType)
{
    QImage image(ALargeur, AHauteur, QImage::Format_ARGB32);
    // Channels must stay within 0..255 for this coding to work: the widest strip used, 100
    // columns, reaches red 99 and alpha 199, and 16 rows reach green 150.
    for (int y = 0; y < AHauteur; ++y)
        for (int x = 0; x < ALargeur; ++x)
            image.setPixel(x, y, qRgba(x, y * 10, 77, 100 + x));
    auto bande = std::make_unique<TVWPngImage>();
    bande->SetImage(image);
    // The pixels are ARGB32 for every type; only the declared type differs. The cases thus check
    // that the cut obeys the declared type.
    bande->SetTypeCouleurPng(AType);
    bande->SetNomRessource(QStringLiteral("BoutonFermer"));
    return bande;
}

} // namespace

TEST(GestionPngImage, CutsTheStateOutOfTheStrip)
{
    struct Cas
    {
        int32_t          Largeur;
        int32_t          Nombre;
        EnumFBITypeImage Etat;
        TypeCouleurPng   Type;
        int32_t          Premiere;   // first column of the strip taken; -1 when nothing is cut
        int32_t          LargeurEtat;
    };
    using T = TypeCouleurPng;
    // FBITI_MouseOn is number 4, so in a strip of 96 / 6 = 16 columns a picture it starts at 4 ×
    // 16 = 64. With only 4 pictures the same number is out of range, and 5 / 6 gives a width of 0.
    const Cas cas[] = {
        {96, 6, EnumFBITypeImage::FBITI_MouseOn, T::tcpRVBA, 64, 16},
        {96, 6, EnumFBITypeImage::FBITI_MouseOn, T::tcpRVB, 64, 16},
        {96, 6, EnumFBITypeImage::FBITI_Normal, T::tcpRVBA, 0, 16},
        // 100 = 6 × 16 + 4: the last picture ends at 95, the 4 columns after it are lost.
        {100, 6, EnumFBITypeImage::FBITI_DownMouseOn, T::tcpRVBA, 80, 16},
        {96, 1, EnumFBITypeImage::FBITI_Normal, T::tcpRVBA, 0, 96},
        {96, 6, EnumFBITypeImage::FBITI_MouseOn, T::tcpPalette, -1, 0},
        {96, 6, EnumFBITypeImage::FBITI_MouseOn, T::tcpGris, -1, 0},
        {96, 6, EnumFBITypeImage::FBITI_MouseOn, T::tcpGrisAlpha, -1, 0},
        {5, 6, EnumFBITypeImage::FBITI_Normal, T::tcpRVBA, -1, 0},
        // Numbers outside the strip read nothing.
        {96, 4, EnumFBITypeImage::FBITI_MouseOn, T::tcpRVBA, -1, 0},
        {96, 0, EnumFBITypeImage::FBITI_Normal, T::tcpRVBA, -1, 0},
        {96, -2, EnumFBITypeImage::FBITI_Normal, T::tcpRVBA, -1, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.Largeur << " / " << c.Nombre << ", state " << int(c.Etat) << ", type "
                                        << int(c.Type));
        const auto bande = Bande(c.Largeur, 16, c.Type);
        // A new picture for each case, so that Empty() below proves the refused cut wrote nothing.
        TVWPngImage etat;
        TGestionPngImage::CopierGraphicEtatDepuisGraphicComplet(etat, *bande, int32_t(c.Etat), c.Nombre);
        if (c.Premiere < 0) {
            EXPECT_TRUE(etat.Empty());
            continue;
        }
        // Fatal checks, because the loops below read pixels up to these sizes.
        ASSERT_EQ(etat.Width(), c.LargeurEtat);
        ASSERT_EQ(etat.Height(), 16);
        const bool alpha = c.Type == T::tcpRVBA;
        EXPECT_EQ(etat.Image().hasAlphaChannel(), alpha);
        // The resource name goes along only with a strip that has alpha.
        EXPECT_EQ(etat.NomRessource(), alpha ? QStringLiteral("BoutonFermer") : QString());
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < c.LargeurEtat; ++x) {
                const QRgb p = etat.Image().pixel(x, y);
                ASSERT_EQ(qRed(p), c.Premiere + x) << x << "," << y;
                ASSERT_EQ(qGreen(p), y * 10);
                // The RVB strip has varying alpha in its source pixels too; reading 255 shows that
                // the cut dropped it.
                ASSERT_EQ(qAlpha(p), alpha ? 100 + c.Premiere + x : 255);
            }
    }
}

TEST(GestionPngImage, StatePictureIsCutOnceAtAResolution)
{
    const auto bandeRVBA = Bande(96, 16, TypeCouleurPng::tcpRVBA);
    const TVWPngImage* bande = bandeRVBA.get();
    TGraphicsEtats etats;
    TGestionPngImage::AddOrUpdateState(etats, bande, EnumFBITypeImage::FBITI_MouseOn, 6);
    // Only the requested state is created; the other five elements remain null.
    for (size_t i = 0; i < etats.size(); ++i)
        EXPECT_EQ(bool(etats[i]), i == size_t(EnumFBITypeImage::FBITI_MouseOn)) << i;
    // This reference stays good through the later calls, which refill the existing object instead
    // of replacing it.
    TVWPngImage& etat = *etats[size_t(EnumFBITypeImage::FBITI_MouseOn)];
    ASSERT_EQ(etat.Width(), 16);
    ASSERT_EQ(etat.Height(), 16);
    EXPECT_EQ(qRed(etat.Image().pixel(0, 0)), 64);

    // Marked, to see whether a call cuts it again.
    QImage marque = etat.Image();
    // Filling keeps the size, so the height is still 16 and the next call must leave the blue
    // pixels alone.
    marque.fill(Qt::blue);
    etat.SetImage(marque);
    TGestionPngImage::AddOrUpdateState(etats, bande, EnumFBITypeImage::FBITI_MouseOn, 6);
    EXPECT_EQ(etat.Image().pixel(5, 5), QColor(Qt::blue).rgb()) << "current at 96 pixels per inch";

    // 144 / 96 = 1.5, so the expected height becomes 24, no longer matches 16, and the state is
    // cut again.
    TGestionPngImage::AddOrUpdateStateAuPPI(etats, bande, EnumFBITypeImage::FBITI_MouseOn, 6, 144);
    ASSERT_EQ(etat.Width(), 24);
    ASSERT_EQ(etat.Height(), 24);
    EXPECT_NE(etat.Image().pixel(12, 12), QColor(Qt::blue).rgb()) << "cut and scaled again";
    // The middle of the scaled picture, 12 / 1.5 = 8, falls on strip column 64 + 8 = 72. The
    // margin of 2 allows for blending between neighbouring columns.
    EXPECT_NEAR(qRed(etat.Image().pixel(12, 12)), 72, 2);
    EXPECT_TRUE(etat.Image().hasAlphaChannel());

    // No strip, or an empty one: nothing created.
    TGraphicsEtats vides;
    const TVWPngImage vide;
    TGestionPngImage::AddOrUpdateState(vides, nullptr, EnumFBITypeImage::FBITI_Normal, 6);
    TGestionPngImage::AddOrUpdateState(vides, &vide, EnumFBITypeImage::FBITI_Normal, 6);
    EXPECT_FALSE(vides[0]);
    // A palette strip: the element exists but stays empty.
    const auto palette = Bande(96, 16, TypeCouleurPng::tcpPalette);
    // The element is created before the cut is tried, and the cut refuses the palette type, hence
    // a picture that exists but holds nothing.
    TGestionPngImage::AddOrUpdateState(vides, palette.get(), EnumFBITypeImage::FBITI_Down, 6);
    ASSERT_TRUE(vides[size_t(EnumFBITypeImage::FBITI_Down)]);
    EXPECT_TRUE(vides[size_t(EnumFBITypeImage::FBITI_Down)]->Empty());
}

TEST(GestionPngImage, ReplacementStripOfSixCrossedSquares)
{
    TVWPngImage image;
    TGestionPngImage::GenericPngLoadFromRessError(&image, 16);
    ASSERT_EQ(image.Width(), 96);
    ASSERT_EQ(image.Height(), 16);
    // In state order and without alpha, which is added when the expected pixel is built.
    const QRgb couleurs[6] = {0xC0DCC0, 0xC0C0C0, 0xA6CAF0, 0x8B0000, 0xADFF2F, 0xFA8072};
    for (int i = 0; i < 6; ++i)
        for (int y = 0; y < 16; ++y)
            for (int dx = 0; dx < 16; ++dx) {
                // The second diagonal meets column + row = 16, not 15: (1, 15) is black while the
                // corner (0, 15) keeps the square's colour.
                const bool diagonale = dx == y || dx + y == 16;
                const QRgb attendu = diagonale ? 0xFF000000 : (0xFF000000 | couleurs[i]);
                ASSERT_EQ(image.Image().pixel(i * 16 + dx, y), attendu) << "square " << i << " at " << dx << "," << y;
            }
    // And it can be cut as any true-colour strip.
    TGraphicsEtats etats;
    // At 96 pixels per inch a height of 16 needs no scaling, so exact colours can be compared.
    TGestionPngImage::AddOrUpdateState(etats, &image, EnumFBITypeImage::FBITI_Down, 6);
    ASSERT_TRUE(etats[3]);
    // Pixel (3, 1) is on neither diagonal, so it shows the fill of square 3.
    EXPECT_EQ(etats[3]->Image().pixel(3, 1), 0xFF8B0000);

    TGestionPngImage::GenericPngLoadFromRessError(nullptr, 16);
    TVWPngImage intacte;
    // A height of zero or less must leave the picture as it was.
    TGestionPngImage::GenericPngLoadFromRessError(&intacte, 0);
    TGestionPngImage::GenericPngLoadFromRessError(&intacte, -3);
    EXPECT_TRUE(intacte.Empty());
}

TEST(GestionPngImage, ColourTypeComesFromThePngHeader)
{
    struct Cas
    {
        QImage::Format Format;
        TypeCouleurPng Attendu;
    };
    const Cas cas[] = {
        {QImage::Format_ARGB32, TypeCouleurPng::tcpRVBA},
        {QImage::Format_RGB32, TypeCouleurPng::tcpRVB},
        {QImage::Format_Indexed8, TypeCouleurPng::tcpPalette},
        {QImage::Format_Grayscale8, TypeCouleurPng::tcpGris},
    };
    for (const Cas& c : cas) {
        QImage image(4, 4, c.Format);
        // An indexed image needs a colour table: the fill with 0 below refers to its only entry.
        if (c.Format == QImage::Format_Indexed8)
            image.setColorTable({qRgb(1, 2, 3)});
        image.fill(0);
        const TGraphic source(image);
        TGraphic relue;
        // Saved and read back, so the type is checked both for an image in memory and for one
        // decoded from bytes.
        ASSERT_TRUE(relue.LoadFromBytes(source.SaveToBytes()));
        EXPECT_EQ(source.GetTypeCouleurPng(), c.Attendu) << int(c.Format);
        EXPECT_EQ(relue.GetTypeCouleurPng(), c.Attendu) << int(c.Format);
    }
    TypeCouleurPng type = TypeCouleurPng::tcpRVB;
    // The bare signature is too short to hold a colour type; the 40 bytes after it are long enough
    // but lack the signature.
    EXPECT_FALSE(LireTypeCouleurPng(QByteArrayLiteral("\x89PNG\r\n\x1a\n"), type));
    EXPECT_FALSE(LireTypeCouleurPng(QByteArray(40, 'x'), type));
    QByteArray octets = TGraphic(QImage(2, 2, QImage::Format_ARGB32)).SaveToBytes();
    ASSERT_TRUE(LireTypeCouleurPng(octets, type));
    EXPECT_EQ(type, TypeCouleurPng::tcpRVBA);
    // The colour type is at offset 25: 8 bytes of signature, 8 of chunk length and name, 8 of
    // width and height, 1 of bit depth. PNG defines only 0, 2, 3, 4 and 6 there.
    octets[25] = 9;
    EXPECT_FALSE(LireTypeCouleurPng(octets, type)) << "no such colour type";
}
