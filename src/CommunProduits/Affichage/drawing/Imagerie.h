#pragma once
// Picture resizing with good interpolation, the readable text of an imaging failure code and
// the shield picture that marks actions needing administrator rights.
#include <QString>
#include <cstdint>
#include <memory>

class QImage;
class TGraphic;

enum class WICBitmapInterpolationMode : int32_t {
    NearestNeighbor = 0, Linear = 1, Cubic = 2, Fant = 3, HighQualityCubic = 4
};

// Failure codes of the imaging layer (the platform's values, so that messages name them).
namespace CodesWIC {
constexpr int32_t WINCODEC_ERR_GENERIC_ERROR = int32_t(0x80004005u);
constexpr int32_t WINCODEC_ERR_INVALIDPARAMETER = int32_t(0x80070057u);
constexpr int32_t WINCODEC_ERR_OUTOFMEMORY = int32_t(0x8007000Eu);
constexpr int32_t WINCODEC_ERR_NOTIMPLEMENTED = int32_t(0x80004001u);
constexpr int32_t WINCODEC_ERR_ABORTED = int32_t(0x80004004u);
constexpr int32_t WINCODEC_ERR_ACCESSDENIED = int32_t(0x80070005u);
constexpr int32_t WINCODEC_ERR_VALUEOVERFLOW = int32_t(0x80070216u);
constexpr int32_t WINCODEC_ERR_UNKNOWNIMAGEFORMAT = int32_t(0x88982F07u);
constexpr int32_t WINCODEC_ERR_BADIMAGE = int32_t(0x88982F60u);
constexpr int32_t WINCODEC_ERR_WIN32ERROR = int32_t(0x88982F94u);
constexpr int32_t WINCODEC_ERR_INVALIDPROGRESSIVELEVEL = int32_t(0x88982F95u);
} // namespace CodesWIC

// "Erreur lors de l'utilisation de windowscodecs.dll (ERR <name>)".
QString MessageErreurWIC(int32_t ACode);

// Resizes the picture in place. False when there is nothing to do (no picture, an empty
// one, or already that size); raises with MessageErreurWIC when the resize fails, the
// picture keeping its content.
bool RedimensionnerWIC(TGraphic* AImage, int32_t AWidth, int32_t AHeight, WICBitmapInterpolationMode AMode);
// A copy decoded from the graphic's own encoded bytes, only when both sizes are above 1 and
// one differs from the graphic's. False (and no copy) otherwise or when decoding fails.
bool CopieWICSiRedimension(const TGraphic& AGraphic, int32_t AWidth, int32_t AHeight, std::unique_ptr<TGraphic>& ACopie);
// The graphic takes the temporary graphic's encoded picture; the temporary one is freed.
void ReprendreGraphic(TGraphic& AGraphic, std::unique_ptr<TGraphic> ATemporaire);
void RedimensionnerGraphic(TGraphic& AGraphic, int32_t AWidth, int32_t AHeight);

// The shield in the small icon size.
bool IconeShieldWindows(QImage& AIcone);
bool ImageShieldWindows(TGraphic& ABitmap);
