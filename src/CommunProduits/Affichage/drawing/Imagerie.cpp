/*
 * Resizes pictures, reports failures with Windows Imaging Component error names, and draws a small
 * shield icon. A resize through RedimensionnerGraphic works on a copy made by encoding and
 * decoding the picture, scales that copy, then loads the result back into the original, which
 * stays untouched if scaling throws. The scaling itself is done by Qt; the error codes only serve
 * to build the exception text. The shield is painted from polygons and needs no system resource.
 */
#include "CommunProduits/Affichage/drawing/Imagerie.h"

#include "CommunProduits/Affichage/drawing/Graphic.h"
#include "CommunProduits/Affichage/drawing/PainterCanvas.h"
#include "CommunProduits/Affichage/drawing/PrimitivesGP.h"
#include "core/Exception.h"
#include "core/Format.h"
#include "core/ResourceString.h"

#include <QImage>
#include <iterator>

namespace {

VW_RESOURCESTRING(sErreurWIC, "Erreur lors de l'utilisation de windowscodecs.dll (ERR %s)");

struct NomCode
{
    // Unsigned because the failure codes have their high bit set and would not fit in an int32_t.
    uint32_t    Code;
    const char* Nom;
};

const NomCode NomsCodesWIC[] = {
    {0x898, "FACILITY_WINCODEC_ERR"},
    {0x2000, "WINCODEC_ERR_BASE"},
    {0x80004005, "WINCODEC_ERR_GENERIC_ERROR"},
    {0x80070057, "WINCODEC_ERR_INVALIDPARAMETER"},
    {0x8007000E, "WINCODEC_ERR_OUTOFMEMORY"},
    {0x80004001, "WINCODEC_ERR_NOTIMPLEMENTED"},
    {0x80004004, "WINCODEC_ERR_ABORTED"},
    {0x80070005, "WINCODEC_ERR_ACCESSDENIED"},
    {0x80070216, "WINCODEC_ERR_VALUEOVERFLOW"},
    {0x88982F04, "WINCODEC_ERR_WRONGSTATE"},
    {0x88982F05, "WINCODEC_ERR_VALUEOUTOFRANGE"},
    {0x88982F07, "WINCODEC_ERR_UNKNOWNIMAGEFORMAT"},
    {0x88982F0B, "WINCODEC_ERR_UNSUPPORTEDVERSION"},
    {0x88982F0C, "WINCODEC_ERR_NOTINITIALIZED"},
    {0x88982F0D, "WINCODEC_ERR_ALREADYLOCKED"},
    {0x88982F40, "WINCODEC_ERR_PROPERTYNOTFOUND"},
    {0x88982F41, "WINCODEC_ERR_PROPERTYNOTSUPPORTED"},
    {0x88982F42, "WINCODEC_ERR_PROPERTYSIZE"},
    {0x88982F43, "WINCODEC_ERR_CODECPRESENT"},
    {0x88982F44, "WINCODEC_ERR_CODECNOTHUMBNAIL"},
    {0x88982F45, "WINCODEC_ERR_PALETTEUNAVAILABLE"},
    {0x88982F46, "WINCODEC_ERR_CODECTOOMANYSCANLINES"},
    {0x88982F48, "WINCODEC_ERR_INTERNALERROR"},
    {0x88982F49, "WINCODEC_ERR_SOURCERECTDOESNOTMATCHDIMENSIONS"},
    {0x88982F50, "WINCODEC_ERR_COMPONENTNOTFOUND"},
    {0x88982F51, "WINCODEC_ERR_IMAGESIZEOUTOFRANGE"},
    {0x88982F52, "WINCODEC_ERR_TOOMUCHMETADATA"},
    {0x88982F60, "WINCODEC_ERR_BADIMAGE"},
    {0x88982F61, "WINCODEC_ERR_BADHEADER"},
    {0x88982F62, "WINCODEC_ERR_FRAMEMISSING"},
    {0x88982F63, "WINCODEC_ERR_BADMETADATAHEADER"},
    {0x88982F70, "WINCODEC_ERR_BADSTREAMDATA"},
    {0x88982F71, "WINCODEC_ERR_STREAMWRITE"},
    {0x88982F72, "WINCODEC_ERR_STREAMREAD"},
    {0x88982F73, "WINCODEC_ERR_STREAMNOTAVAILABLE"},
    {0x88982F80, "WINCODEC_ERR_UNSUPPORTEDPIXELFORMAT"},
    {0x88982F81, "WINCODEC_ERR_UNSUPPORTEDOPERATION"},
    {0x88982F8A, "WINCODEC_ERR_INVALIDREGISTRATION"},
    {0x88982F8B, "WINCODEC_ERR_COMPONENTINITIALIZEFAILURE"},
    {0x88982F8C, "WINCODEC_ERR_INSUFFICIENTBUFFER"},
    {0x88982F8D, "WINCODEC_ERR_DUPLICATEMETADATAPRESENT"},
    {0x88982F8E, "WINCODEC_ERR_PROPERTYUNEXPECTEDTYPE"},
    {0x88982F8F, "WINCODEC_ERR_UNEXPECTEDSIZE"},
    {0x88982F90, "WINCODEC_ERR_INVALIDQUERYREQUEST"},
    {0x88982F91, "WINCODEC_ERR_UNEXPECTEDMETADATATYPE"},
    {0x88982F92, "WINCODEC_ERR_REQUESTONLYVALIDATMETADATAROOT"},
    {0x88982F93, "WINCODEC_ERR_INVALIDQUERYCHARACTER"},
    {0x88982F94, "WINCODEC_ERR_WIN32ERROR"},
    {0x88982F95, "WINCODEC_ERR_INVALIDPROGRESSIVELEVEL"},
};

// Pictures above this size are refused before anything is allocated.
constexpr int64_t OctetsMax = 256ll * 1024 * 1024;

// Callers rely on this not returning: the checks in RedimensionnerWIC have no return of their own
// after it.
[[noreturn]] void LeverErreurWIC(int32_t ACode)
{
    throw Exception(MessageErreurWIC(ACode));
}

} // namespace

QString MessageErreurWIC(int32_t ACode)
{
    // Kept when the table has no entry for the code, so the message always has a name to show.
    const char* nom = "Unknown WinCodec Error";
    for (const NomCode& n : NomsCodesWIC)
        if (n.Code == uint32_t(ACode)) {
            nom = n.Nom;
            break;
        }
    return Format(LoadResString(sErreurWIC), nom);
}

bool RedimensionnerWIC(TGraphic* AImage, int32_t AWidth, int32_t AHeight, WICBitmapInterpolationMode AMode)
{
    // Tested before the size is validated, so a null or empty picture gives false even with a zero
    // or negative size, where a real picture would throw.
    if (!AImage || AImage->Empty() || (AImage->Width() == AWidth && AImage->Height() == AHeight))
        return false;
    if (AWidth <= 0 || AHeight <= 0)
        LeverErreurWIC(CodesWIC::WINCODEC_ERR_INVALIDPARAMETER);
    // Counts 4 bytes a pixel. 8192 × 8192 comes to exactly 256 MiB and passes; one more column is
    // refused.
    if (int64_t(AWidth) * AHeight * 4 > OctetsMax)
        LeverErreurWIC(CodesWIC::WINCODEC_ERR_OUTOFMEMORY);
    // Only NearestNeighbor selects the fast transformation; every other mode, Cubic included, gets
    // Qt's smooth one. Proportions are not kept: the result has exactly the size asked for.
    const QImage resultat = AImage->Image().scaled(
        AWidth, AHeight, Qt::IgnoreAspectRatio,
        AMode == WICBitmapInterpolationMode::NearestNeighbor ? Qt::FastTransformation : Qt::SmoothTransformation);
    if (resultat.isNull())
        LeverErreurWIC(CodesWIC::WINCODEC_ERR_OUTOFMEMORY);
    // Also recomputes the PNG colour type, since scaling may change the pixel format.
    AImage->SetImage(resultat);
    return true;
}

bool CopieWICSiRedimension(const TGraphic& AGraphic, int32_t AWidth, int32_t AHeight, std::unique_ptr<TGraphic>& ACopie)
{
    // Cleared first, so that ACopie is null whenever the result is false.
    ACopie.reset();
    // A width or height of 1 or less means no resize here, so RedimensionnerGraphic ignores such
    // sizes without raising an error.
    if (AWidth <= 1 || AHeight <= 1 || (AWidth == AGraphic.Width() && AHeight == AGraphic.Height()))
        return false;
    auto copie = std::make_unique<TGraphic>();
    // Must come before LoadFromBytes, which decodes according to the format held by the copy.
    copie->SetFormat(AGraphic.Format());
    copie->SetTransparent(AGraphic.Transparent());
    if (!copie->LoadFromBytes(AGraphic.SaveToBytes()))
        return false;
    ACopie = std::move(copie);
    return true;
}

void ReprendreGraphic(TGraphic& AGraphic, std::unique_ptr<TGraphic> ATemporaire)
{
    // A null temporary means there is nothing to take back. Otherwise the pixels pass through the
    // encoded format again, and AGraphic keeps its own format and transparency flag.
    if (ATemporaire)
        AGraphic.LoadFromBytes(ATemporaire->SaveToBytes());
}

void RedimensionnerGraphic(TGraphic& AGraphic, int32_t AWidth, int32_t AHeight)
{
    std::unique_ptr<TGraphic> copie;
    if (!CopieWICSiRedimension(AGraphic, AWidth, AHeight, copie))
        return;
    // The copy differs in size and both dimensions are at least 2 here, so what can still throw is
    // the size limit or a failed scaling; AGraphic has not been modified at that point.
    RedimensionnerWIC(copie.get(), AWidth, AHeight, WICBitmapInterpolationMode::Cubic);
    ReprendreGraphic(AGraphic, std::move(copie));
}

bool IconeShieldWindows(QImage& AIcone)
{
    constexpr int32_t taille = 16;
    QImage image = ImageTransparente(taille, taille);
    {
        // The inner scope destroys the graphics object, then the canvas, before the image is
        // handed out, so painting is over by then.
        TPainterCanvas canvas(&image);
        auto g = CreerGraphicsGDIPlus(canvas);
        const TPointArr bouclier = {{2, 1}, {14, 1}, {14, 8}, {8, 15}, {2, 8}};
        // The right half of the shield, from x = 8 to 14. It is filled second and covers that part
        // of the first colour.
        const TPointArr moitie = {{8, 1}, {14, 1}, {14, 8}, {8, 15}};
        canvas.Brush.Color = HtmlColor(0x1F5FBF);
        // The count argument is the size less one, the index of the last point: 4 for these five
        // corners.
        RemplirPolygoneGP(*g, canvas, bouclier, int32_t(bouclier.size()) - 1, 0, HatchStyleTotal);
        canvas.Brush.Color = HtmlColor(0xF2B233);
        RemplirPolygoneGP(*g, canvas, moitie, int32_t(moitie.size()) - 1, 0, HatchStyleTotal);
        canvas.Pen = {HtmlColor(0x123E80), 1, TPenStyle::psSolid};
        TPointArr contour = bouclier;
        // The outline is drawn as an open polyline, so the first corner is repeated to draw the
        // last side, from (2, 8) back to (2, 1).
        contour.push_back(bouclier.front());
        TracerPolyligneGP(*g, canvas, contour, int32_t(contour.size()) - 1);
    }
    AIcone = image;
    return true;
}

bool ImageShieldWindows(TGraphic& ABitmap)
{
    QImage icone;
    if (!IconeShieldWindows(icone))
        return false;
    ABitmap.SetImage(icone);
    // SetImage leaves this flag alone, so it has to be set separately for the empty area around
    // the shield.
    ABitmap.SetTransparent(true);
    return true;
}
