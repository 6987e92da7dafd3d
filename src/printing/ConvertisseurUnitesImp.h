#pragma once
// Lengths of a printout and the device pixels of its page: a converter reads the resolution of
// one device (a printer, a PDF page, a picture, the screen) and turns inches, centimetres, tenths
// of a millimetre and points into that device's pixels and back. Rounding is to the nearest
// integer, halves to even.
#include "CommunProduits/Affichage/drawing/Geometry.h"
#include "core/EnumSet.h"

#include <cstdint>
#include <optional>

class QPaintDevice;

// A font size in points (1/72 inch).
using TypePica = int32_t;
using TypeMillimetres = double;

enum class TypeUniteImp : uint8_t { impCentimetre, impPixel, impInch };
enum class TypeUniteConversion : uint8_t { MillimetreEnPixel, PixelEnMillimetre };
enum class TypeAxeImp : uint8_t { impAbscisse, impOrdonnee };
VW_ENUM(TypeTraitCellule, uint8_t, impTraitHaut, impTraitBas, impTraitGauche, impTraitDroite, impTraitCadre);
using TypeTraitsCellule = EnumSet<TypeTraitCellule>;
// The orientation of a page: 0 portrait, 1 landscape, as stored.
enum class TPrinterOrientation : uint8_t { poPortrait, poLandscape };
// Where the device resolution comes from.
enum class TypeGenreHandleConvertisseur : uint8_t { ghcImprimante, ghcEcran, ghcSpecifique, ghcManuel };

// A device given to a converter: none given (std::nullopt), or a device, null for one that
// gives nothing.
using TypeContexteImp = std::optional<const QPaintDevice*>;

class TConvertisseurUnitesImp
{
public:
    // Inches per centimetre.
    static constexpr double k = 0.3937007874015748;
    static constexpr int32_t ResolutionParDefaut = 600;

    explicit TConvertisseurUnitesImp(TypeGenreHandleConvertisseur AGenreHandle, TypeContexteImp AContexte = std::nullopt);

    // The device of the current printer; when it cannot be had, the default printer is selected
    // and its device taken; null when both fail.
    static QPaintDevice* GetPrinterHandle();
    // The device's logical pixels per inch, horizontally and vertically; (0, 0) for null.
    static TSize GetResolution(const QPaintDevice* AContexte);
    static TSize PixelsPerInchScreen();

    TypeGenreHandleConvertisseur GenreHandle() const { return FGenreHandle; }
    TSize PixelsPerInchPrinter() const { return FPixelsPerInchPrinter; }
    // Only a converter set by hand takes it.
    void SetPixelsPerInchPrinter(TSize AValeur);
    TSize PixelsPerInchEcran() const { return FPixelsPerInchScreen; }

    int32_t InchesEnPixelsX(double x) const;
    int32_t InchesEnPixelsY(double x) const;
    int32_t CentimetresEnPixelsX(double x) const;
    int32_t CentimetresEnPixelsY(double x) const;
    // Tenths of a millimetre.
    int32_t Convert10eMillimetresEnPixelsX(double x) const;
    int32_t Convert10eMillimetresEnPixelsY(double x) const;
    int32_t PicasEnPixelsY(double x) const;
    // Tenths of a millimetre.
    double PixelsEnMillimetresX(double n) const;
    double PixelsEnMillimetresY(double n) const;
    // Millimetres to and from screen pixels.
    int32_t MillimetresEnPixelsEcranX(double x) const;
    int32_t MillimetresEnPixelsEcranY(double x) const;
    double PixelsEcranXEnMillimetres(double n) const;
    double PixelsEcranYEnMillimetres(double n) const;
    int32_t PixelsEnPixelsEcranX(double n) const;
    int32_t PixelsEnPixelsEcranY(double n) const;

private:
    TypeGenreHandleConvertisseur FGenreHandle;
    TSize FPixelsPerInchPrinter;
    TSize FPixelsPerInchScreen;
};

// Nearest integer, halves to even.
int32_t ArrondiImp(double AValeur);


