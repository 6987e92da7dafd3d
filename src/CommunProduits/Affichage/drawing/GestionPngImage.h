#pragma once
// Loading the program's pictures by resource name. Each loader returns a new object owned by
// the caller.
#include "CommunProduits/Affichage/drawing/Draw6Etats.h"
#include "CommunProduits/Affichage/drawing/Graphic.h"
#include "CommunProduits/Affichage/drawing/VWPngImage.h"

#include <QString>
#include <array>
#include <memory>

// Never fails: a missing or unreadable picture becomes a red 20 × 20 square. With the
// colour-blind mode on, a picture that has a variant loads "Daltonien" + name instead.
std::unique_ptr<TVWPngImage> ChargerPngRessource(const QString& ANom);
// Raise EResNotFound for a missing resource, EImageIllisible for an unreadable one.
std::unique_ptr<TGraphic> ChargerJpegRessource(const QString& ANom);
std::unique_ptr<TGraphic> ChargerBitmapRessource(const QString& ANom);

// The pictures of a button's six states, by EnumFBITypeImage; empty until a state is needed.
using TGraphicsEtats = std::array<std::unique_ptr<TVWPngImage>, 6>;

// The pictures of a state button come from one strip of N pictures of equal width side by
// side, the k-th from the left for state number k.
class TGestionPngImage
{
public:
    TGestionPngImage() = delete;

    // The picture number k of the strip, cut at the strip's size. Only true-colour strips are
    // cut (grey and palette ones leave the picture as it was), a strip narrower than N pictures
    // or a number outside 0..N-1 too; columns beyond N whole pictures are lost.
    static void CopierGraphicEtatDepuisGraphicComplet(TVWPngImage& AEtat, const TVWPngImage& ABande,
                                                      int32_t ANumero, int32_t ANombre);
    // The state's picture at the current resolution, cut again only when its height is not the
    // strip's scaled height.
    static void AddOrUpdateState(TGraphicsEtats& AEtats, const TVWPngImage* ABande, EnumFBITypeImage AEtat,
                                 int32_t ANombre);
    static void AddOrUpdateStateAuPPI(TGraphicsEtats& AEtats, const TVWPngImage* ABande, EnumFBITypeImage AEtat,
                                      int32_t ANombre, int32_t APPI);
    // The strip shown for a missing resource: six crossed squares of that height, one colour
    // a state.
    static void GenericPngLoadFromRessError(TVWPngImage* AImage, int32_t AHauteur);
};
