/*
 * Scales lengths by two per-axis resolutions that the constructor sets, one for the output device
 * and one for the screen. Conversions to pixels end in ArrondiImp, which clamps to the int32_t
 * range, while divisions by a resolution go through Diviser, so a zero resolution yields 0. After
 * construction only a ghcManuel converter can change its output resolution, and no conversion
 * alters any state.
 */
#include "printing/ConvertisseurUnitesImp.h"
#include "CommunProduits/Affichage/drawing/DPI.h"
#include "printing/Imprimante.h"

#include <QPaintDevice>
#include <QPrinter>
#include <cmath>

namespace {
// The factor 1/72 as the double nearest to it.
constexpr double UnSurSoixanteDouze = 1.0 / 72.0;

double Diviser(double ANumerateur, double ADenominateur)
{
    return ADenominateur == 0 ? 0.0 : ANumerateur / ADenominateur;
}
} // namespace

int32_t ArrondiImp(double AValeur)
{
    // the default rounding mode takes halves to the even neighbour
    const double r = std::nearbyint(AValeur);
    // Written as a negated comparison so that NaN, which compares false with everything, also ends
    // here instead of reaching the cast, where an out-of-range value would be undefined behaviour.
    if (!(r > -2147483648.0)) return INT32_MIN;
    if (!(r < 2147483647.0)) return INT32_MAX;
    return int32_t(r);
}

TConvertisseurUnitesImp::TConvertisseurUnitesImp(TypeGenreHandleConvertisseur AGenreHandle, TypeContexteImp AContexte)
    : FGenreHandle(AGenreHandle), FPixelsPerInchScreen(PixelsPerInchScreen())
{
    switch (AGenreHandle) {
    case TypeGenreHandleConvertisseur::ghcImprimante:
        // An empty optional asks for the current printer; an optional holding null does not, and
        // its (0, 0) resolution is replaced by the default below.
        FPixelsPerInchPrinter = GetResolution(AContexte ? *AContexte : GetPrinterHandle());
        if (FPixelsPerInchPrinter.cx <= 0 || FPixelsPerInchPrinter.cy <= 0)
            FPixelsPerInchPrinter = {ResolutionParDefaut, ResolutionParDefaut};
        break;
    case TypeGenreHandleConvertisseur::ghcEcran:
        // No fallback here: a null device given explicitly leaves (0, 0), whereas no device at all
        // means the screen's own resolution.
        FPixelsPerInchPrinter = AContexte ? GetResolution(*AContexte) : FPixelsPerInchScreen;
        break;
    case TypeGenreHandleConvertisseur::ghcSpecifique:
        FPixelsPerInchPrinter = GetResolution(AContexte ? *AContexte : nullptr);
        break;
    case TypeGenreHandleConvertisseur::ghcManuel:
        FPixelsPerInchPrinter = {ResolutionParDefaut, ResolutionParDefaut};
        break;
    }
}

QPaintDevice* TConvertisseurUnitesImp::GetPrinterHandle()
{
    TImprimante& imprimante = Printer();
    try {
        if (QPrinter* p = imprimante.Handle()) return p;
    } catch (const std::exception&) {
    }
    // Reached when the first attempt threw and also when it returned null. The selection made here
    // stays in force on the shared printer object.
    try {
        imprimante.SetPrinterIndex(-1);
        return imprimante.Handle();
    } catch (const std::exception&) {
        return nullptr;
    }
}

TSize TConvertisseurUnitesImp::GetResolution(const QPaintDevice* AContexte)
{
    if (!AContexte) return {};
    return {AContexte->logicalDpiX(), AContexte->logicalDpiY()};
}

TSize TConvertisseurUnitesImp::PixelsPerInchScreen()
{
    const int32_t ppi = GetPPICourant();
    return {ppi, ppi};
}

void TConvertisseurUnitesImp::SetPixelsPerInchPrinter(TSize AValeur)
{
    // For the other kinds the value is silently ignored, so their resolution stays the one read at
    // construction.
    if (FGenreHandle == TypeGenreHandleConvertisseur::ghcManuel) FPixelsPerInchPrinter = AValeur;
}

int32_t TConvertisseurUnitesImp::InchesEnPixelsX(double x) const
{
    return ArrondiImp(x * FPixelsPerInchPrinter.cx);
}

int32_t TConvertisseurUnitesImp::InchesEnPixelsY(double x) const
{
    return ArrondiImp(x * FPixelsPerInchPrinter.cy);
}

int32_t TConvertisseurUnitesImp::CentimetresEnPixelsX(double x) const
{
    return ArrondiImp(x * FPixelsPerInchPrinter.cx * k);
}

int32_t TConvertisseurUnitesImp::CentimetresEnPixelsY(double x) const
{
    return ArrondiImp(x * FPixelsPerInchPrinter.cy * k);
}

int32_t TConvertisseurUnitesImp::Convert10eMillimetresEnPixelsX(double x) const
{
    // Dividing by 100 turns tenths of a millimetre into centimetres: 2100 is 21 cm, which at 600
    // pixels per inch gives 4960.6, hence 4961.
    return ArrondiImp(x / 100 * FPixelsPerInchPrinter.cx * k);
}

int32_t TConvertisseurUnitesImp::Convert10eMillimetresEnPixelsY(double x) const
{
    return ArrondiImp(x / 100 * FPixelsPerInchPrinter.cy * k);
}

int32_t TConvertisseurUnitesImp::PicasEnPixelsY(double x) const
{
    return ArrondiImp(x * UnSurSoixanteDouze * FPixelsPerInchPrinter.cy);
}

double TConvertisseurUnitesImp::PixelsEnMillimetresX(double n) const
{
    // An inch holds 254 tenths of a millimetre, so the result is in tenths despite the name: 600
    // pixels at 600 per inch give 254.
    return Diviser(n * 254, FPixelsPerInchPrinter.cx);
}

double TConvertisseurUnitesImp::PixelsEnMillimetresY(double n) const
{
    return Diviser(n * 254, FPixelsPerInchPrinter.cy);
}

int32_t TConvertisseurUnitesImp::MillimetresEnPixelsEcranX(double x) const
{
    return ArrondiImp(x * 0.1 * FPixelsPerInchScreen.cx * k);
}

int32_t TConvertisseurUnitesImp::MillimetresEnPixelsEcranY(double x) const
{
    return ArrondiImp(x * 0.1 * FPixelsPerInchScreen.cy * k);
}

double TConvertisseurUnitesImp::PixelsEcranXEnMillimetres(double n) const
{
    // 10 / k is 25.4, the millimetres in an inch, so here the result is in whole millimetres,
    // unlike PixelsEnMillimetresX.
    return Diviser(n * 10 / k, FPixelsPerInchScreen.cx);
}

double TConvertisseurUnitesImp::PixelsEcranYEnMillimetres(double n) const
{
    return Diviser(n * 10 / k, FPixelsPerInchScreen.cy);
}

int32_t TConvertisseurUnitesImp::PixelsEnPixelsEcranX(double n) const
{
    // Keeps the physical size: 600 pixels at 600 per inch become 96 on a screen at 96.
    return ArrondiImp(Diviser(n * FPixelsPerInchScreen.cx, FPixelsPerInchPrinter.cx));
}

int32_t TConvertisseurUnitesImp::PixelsEnPixelsEcranY(double n) const
{
    return ArrondiImp(Diviser(n * FPixelsPerInchScreen.cy, FPixelsPerInchPrinter.cy));
}
