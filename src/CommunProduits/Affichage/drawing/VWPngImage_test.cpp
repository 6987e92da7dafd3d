/*
 * Checks how pictures are loaded from the program's resources, scaled to a pixel density,
 * assigned, cloned and decoded within size limits. Most tests load the 16 by 16 "Information"
 * picture and compare its size, pixels, resource name and scaling count with fixed values. The
 * decoding test edits that picture's bytes so that its header announces a size its data does not
 * have. The cloning and assignment tests share a small processing object, which counts its runs
 * and leaves a blue pixel as proof.
 */
#include "CommunProduits/Affichage/drawing/GestionPngImage.h"
#include "CommunProduits/Affichage/drawing/LectureImage.h"
#include "CommunProduits/Affichage/drawing/PainterCanvas.h"
#include "CommunProduits/Affichage/drawing/VWPngImage.h"
#include "core/Stream.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// A resource that cannot be opened gives an empty array, not an error.
QByteArray OctetsRessource(const QString& AChemin)
{
    QFile f(AChemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The checksum PNG chunks carry, worked out bit by bit without a table. It starts from all ones
// and is inverted at the end, as the PNG format requires.
uint32_t Crc32(const char* AOctets, int ATaille)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (int i = 0; i < ATaille; ++i) {
        crc ^= uint8_t(AOctets[i]);
        // The low bit is turned into a mask: 0 - 1 wraps to all ones and applies the polynomial, 0
        // - 0 leaves only the shift.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Overwrites four bytes in place, most significant first, the order PNG uses. 100000 is 0x000186A0
// and is written 00 01 86 A0.
void EcrireGrandBoutiste(QByteArray& AOctets, int APosition, uint32_t AValeur)
{
    for (int i = 0; i < 4; ++i)
        AOctets[APosition + i] = char(AValeur >> (24 - 8 * i));
}

// The picture's own bytes with another size in its header, the header's checksum corrected so
// that the decoder believes it.
QByteArray PngAnnoncant(uint32_t ALargeur, uint32_t AHauteur)
{
    QByteArray png = OctetsRessource(CheminRessourcePng(QStringLiteral("Information")));
    // A PNG starts with 8 signature bytes, then the header chunk's length at 8, its type at 12,
    // the width at 16 and the height at 20.
    EcrireGrandBoutiste(png, 16, ALargeur);
    EcrireGrandBoutiste(png, 20, AHauteur);
    // Must come after both sizes are written: the checksum covers the 4 type bytes and 13 data
    // bytes from offset 12, and is stored right behind them, at 29.
    EcrireGrandBoutiste(png, 29, Crc32(png.constData() + 12, 17));
    return png;
}

// Paints the top-left pixel blue; loads "Information" whatever the picture's own resource.
class TTraitementMarque : public TAvecInterfaces<TObjetInterfacable, ITraitementImage>
{
    VW_CLASS(TTraitementMarque, TObjetInterfacable)
public:
    TTraitementMarque() : inherited(true) {}
    void Executer(const TRect& ARect, TCanvas& ACanvas) override
    {
        ++Appels;
        ACanvas.Brush.Color = HtmlColor(0x0000FF);
        // A single pixel is enough to show that the processing ran, and leaves the rest of the
        // picture as loaded.
        ACanvas.FillRect(Bounds(ARect.Left, ARect.Top, 1, 1));
    }
    QString GetNomRessource() override { return QStringLiteral("Information"); }
    int Appels = 0;
};

} // namespace

TEST(VWPngImage, LoadsResourcesAndGivesTheRedSquareForAMissingPicture)
{
    const auto info = ChargerPngRessource(QStringLiteral("Information"));
    EXPECT_EQ(info->Width(), 16);
    EXPECT_EQ(info->Height(), 16);
    EXPECT_EQ(info->NomRessource(), QStringLiteral("Information"));
    EXPECT_FALSE(info->Upscaled());
    EXPECT_EQ(info->UpscaleCnt(), 1);   // a load at 96 pixels per inch still counts

    // Only the PNG loader replaces a missing picture, here by a 20 by 20 red square; the JPEG and
    // bitmap loaders below throw.
    const auto absente = ChargerPngRessource(QStringLiteral("Inexistante"));
    ASSERT_EQ(absente->Width(), 20);
    ASSERT_EQ(absente->Height(), 20);
    for (const QPoint p : {QPoint(0, 0), QPoint(19, 19), QPoint(10, 3)})
        EXPECT_EQ(absente->Image().pixel(p), qRgb(0xFF, 0, 0));

    const auto jpeg = ChargerJpegRessource(QStringLiteral("Bandeau"));
    EXPECT_EQ(jpeg->Image().size(), QSize(24, 16));
    const auto bitmap = ChargerBitmapRessource(QStringLiteral("Triangle"));
    EXPECT_EQ(bitmap->Image().size(), QSize(16, 16));
    EXPECT_THROW(ChargerJpegRessource(QStringLiteral("Inexistante")), EResNotFound);
    // "Bandeau" exists as a JPEG, so this shows that a name is looked up within its own kind.
    EXPECT_THROW(ChargerBitmapRessource(QStringLiteral("Bandeau")), EResNotFound);
    TVWPngImage image;
    // The method itself throws; the red square comes from ChargerPngRessource alone.
    EXPECT_THROW(image.LoadFromResourceName(QStringLiteral("Inexistante")), EResNotFound);
}

TEST(VWPngImage, ScalesAboveNinetySixPixelsPerInch)
{
    struct Cas { int32_t ppi; int32_t cote; bool agrandie; };
    // The expected side is 16 * ppi / 96, so 120 gives 20 and 144 gives 24. Below 96 nothing
    // shrinks: 72 keeps 16.
    const Cas cas[] = {{96, 16, false}, {72, 16, false}, {120, 20, false}, {144, 24, true}, {192, 32, true}};
    for (const Cas& c : cas) {
        TVWPngImage image;
        image.LoadFromResourceNameNoDPI(QStringLiteral("Information"));
        image.AdapterAuPPI(c.ppi);
        EXPECT_EQ(image.Width(), c.cote) << c.ppi;
        EXPECT_EQ(image.Height(), c.cote) << c.ppi;
        EXPECT_EQ(image.Upscaled(), c.ppi > 96) << c.ppi;
        EXPECT_EQ(image.UpscaleCnt(), 1) << c.ppi;
    }
}

TEST(VWPngImage, AssignKeepsOrClearsTheResourceAndProcessing)
{
    RefPtr<TTraitementMarque> traitement(NewObject<TTraitementMarque>());
    TVWPngImage source;
    source.LoadFromResourceNameNoDPI(QStringLiteral("Information"));
    source.AdapterAuPPI(144);
    source.SetTraitement(traitement.Get());

    TVWPngImage copie;
    copie.Assign(source);
    EXPECT_EQ(copie.NomRessource(), QStringLiteral("Information"));
    EXPECT_EQ(copie.Traitement(), static_cast<ITraitementImage*>(traitement.Get()));
    EXPECT_TRUE(copie.Upscaled());
    EXPECT_EQ(copie.UpscaleCnt(), 1);
    EXPECT_EQ(copie.Width(), 24);

    // A plain graphic has no resource name, processing or scaling state, so assigning one must
    // clear what the copy took from the source.
    copie.Assign(TGraphic(QImage(3, 2, QImage::Format_ARGB32)));
    EXPECT_TRUE(copie.NomRessource().isEmpty());
    EXPECT_EQ(copie.Traitement(), nullptr);
    EXPECT_FALSE(copie.Upscaled());
    EXPECT_EQ(copie.UpscaleCnt(), 0);
    EXPECT_EQ(copie.Width(), 3);
}

TEST(VWPngImage, ClonesReloadTheProcessingsResourceAndRunItAgain)
{
    RefPtr<TTraitementMarque> traitement(NewObject<TTraitementMarque>());
    TVWPngImage image;
    // The 5 by 5 size matters: a clone 16 wide can only come from the resource named by the
    // processing, not from these pixels.
    image.Assign(TGraphic(QImage(5, 5, QImage::Format_ARGB32)));   // no resource of its own
    image.SetTraitement(traitement.Get());

    const auto sansDPI = image.CloneNoDPI();
    const auto avecDPI = image.CloneDPI();
    for (const TVWPngImage* clone : {sansDPI.get(), avecDPI.get()}) {
        EXPECT_EQ(clone->NomRessource(), QStringLiteral("Information"));
        EXPECT_EQ(clone->Traitement(), static_cast<ITraitementImage*>(traitement.Get()));
        EXPECT_EQ(clone->Width(), 16);
        EXPECT_EQ(clone->Image().pixel(0, 0), qRgb(0, 0, 0xFF));
    }
    EXPECT_EQ(avecDPI->UpscaleCnt(), 1);
    EXPECT_EQ(sansDPI->UpscaleCnt(), 0);
    // One run per clone, so SetTraitement did not run the processing by itself.
    EXPECT_EQ(traitement->Appels, 2);

    // With neither a resource name nor a processing to supply one, there is nothing to reload.
    TVWPngImage sansRessource;
    EXPECT_THROW(sansRessource.CloneNoDPI(), EResNotFound);
}

TEST(VWPngImage, TransparentBitmapMakesTheBackgroundColourTransparent)
{
    const auto info = ChargerPngRessource(QStringLiteral("Information"));
    TGraphic bitmap;
    info->InitTransparentBitmap(bitmap, HtmlColor(0xFF00FF));
    ASSERT_EQ(bitmap.Image().size(), QSize(16, 16));
    EXPECT_TRUE(bitmap.Transparent());
    EXPECT_EQ(qAlpha(bitmap.Image().pixel(0, 0)), 0);       // the disc's corner
    EXPECT_EQ(qAlpha(bitmap.Image().pixel(8, 9)), 255);     // its white bar
    EXPECT_EQ(bitmap.Image().pixel(8, 9), qRgb(0xFF, 0xFF, 0xFF));
}

TEST(LectureImage, RefusesSizesOutOfBoundsBeforeDecoding)
{
    struct Cas { uint32_t largeur; uint32_t hauteur; bool lue; };
    // The first row is the control: rewriting the header with its true size must still decode. The
    // last row has 16384 * 16384 = 268435456 pixels.
    const Cas cas[] = {
        {16, 16, true},
        {100000, 100000, false},
        {0x7FFFFFFF, 1, false},
        {CoteMaxImage + 1, 1, false},
        {16384, 16384, false},   // each side allowed, the surface not
    };
    for (const Cas& c : cas) {
        QImage image;
        const bool lue = LireImageBornee(PngAnnoncant(c.largeur, c.hauteur), QByteArrayLiteral("PNG"), image);
        EXPECT_EQ(lue, c.lue) << c.largeur << "x" << c.hauteur;
        EXPECT_EQ(image.isNull(), !c.lue) << c.largeur << "x" << c.hauteur;
    }

    // A real picture one pixel too wide, which the decoder alone would read.
    QImage large(CoteMaxImage + 1, 1, QImage::Format_RGB32);
    // QImage leaves new pixels uninitialised, so they are filled before saving.
    large.fill(Qt::white);
    const QByteArray octetsLarge = TGraphic(large).SaveToBytes();
    // Shows that the file is valid for Qt, so the refusal below can only come from the size limit.
    ASSERT_FALSE(QImage::fromData(octetsLarge, "PNG").isNull());
    QImage refusee;
    EXPECT_FALSE(LireImageBornee(octetsLarge, QByteArrayLiteral("PNG"), refusee));

    const QByteArray png = OctetsRessource(CheminRessourcePng(QStringLiteral("Information")));
    QImage image;
    // The header chunk ends at byte 33, so 40 bytes still announce a size but cut off the pixel
    // data.
    EXPECT_FALSE(LireImageBornee(png.left(40), QByteArrayLiteral("PNG"), image));
    EXPECT_FALSE(LireImageBornee(QByteArray(), QByteArrayLiteral("PNG"), image));
    EXPECT_FALSE(LireImageBornee(QByteArrayLiteral("pas une image"), QByteArray(), image));
    EXPECT_TRUE(image.isNull());

    // Pictures from outside go through the same bounds.
    TGraphic graphic;
    EXPECT_FALSE(graphic.LoadFromBytes(PngAnnoncant(100000, 100000)));
    EXPECT_TRUE(graphic.Empty());
    // The same object loads a good picture after a refusal, so a refused load leaves it usable.
    EXPECT_TRUE(graphic.LoadFromBytes(png));
}
