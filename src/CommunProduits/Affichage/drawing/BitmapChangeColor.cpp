/*
 * Recolours an image from pairs of source and target colours. A colour that has a pair is replaced
 * exactly; others get one common hue, and their saturation and value go through two curves built
 * from the pairs. The pairs must be given before the first ChangeImage, which builds the curves
 * once. Colours computed on the way are stored as new pairs, so the object keeps what it learned
 * from one image to the next.
 */
#include "CommunProduits/Affichage/drawing/BitmapChangeColor.h"

namespace {

constexpr uint32_t Blanc = 0xFFFFFF;
constexpr uint32_t Noir = 0x000000;

} // namespace

TColor TBitmapChangeColor::TransparentColor() const
{
    return TUtilitairesCouleur::SetRGB(FColorTransparent);
}

void TBitmapChangeColor::SetTransparentColor(TColor ACouleur)
{
    FColorTransparent = TUtilitairesCouleur::GetRGB(ACouleur);
}

void TBitmapChangeColor::Associer(uint32_t ASource, uint32_t ACible)
{
    // The order of first arrival is kept apart because it decides the hue in ConstruireCourbes.
    // Giving a source again changes its target but not its place.
    if (!FAssociationCouleurs.contains(ASource))
        FOrdreAssociations.append(ASource);
    FAssociationCouleurs.insert(ASource, ACible);
}

void TBitmapChangeColor::AjouterCouleursEnCorrespondance(TColor ASource, TColor ACible)
{
    Associer(uint32_t(ASource), uint32_t(ACible));
}

// A pair whose value goes from 50 to 80 gives the value curve the points (50, 80), (0, 0) and
// (100, 100).
void TBitmapChangeColor::ConstruireCourbes()
{
    for (const uint32_t source : std::as_const(FOrdreAssociations)) {
        float teinteSource, saturationSource, valeurSource;
        float teinteCible, saturationCible, valeurCible;
        TUtilitairesCouleur::RGBtoHSV(TColor(source), teinteSource, saturationSource, valeurSource);
        TUtilitairesCouleur::RGBtoHSV(TColor(FAssociationCouleurs.value(source)), teinteCible, saturationCible, valeurCible);
        FCourbeValeur.AjoutePoint(valeurSource, valeurCible);
        FCourbeSaturation.AjoutePoint(saturationSource, saturationCible);
        // The first target hue other than 0 wins: with targets of hue 0, 210 and 30, the common
        // hue is 210.
        if (FTeinte == 0)
            FTeinte = teinteCible;
    }
    // Added last: an association at value 0 or 100 wins over these ends.
    for (TDroitesParMorceaux* courbe : {&FCourbeValeur, &FCourbeSaturation}) {
        courbe->AjoutePoint(0, 0);
        courbe->AjoutePoint(100, 100);
    }
}

// False means the pixel stays as it is, and ANouvelle is then not filled in.
bool TBitmapChangeColor::ChangerCouleurPixel(const TypeCouleurRGB& APixel, TypeCouleurRGB& ANouvelle)
{
    if (FTransparent && TUtilitairesCouleur::CouleursIdentique(APixel, FColorTransparent))
        return false;
    if (FIgnoreGris && TUtilitairesCouleur::EstUnNiveauDeGris(APixel))
        return false;
    const uint32_t couleur = uint32_t(TUtilitairesCouleur::SetRGB(APixel));
    const auto association = FAssociationCouleurs.constFind(couleur);
    if (FChangeSeulementCouleursDuJeuDeCouleur && association == FAssociationCouleurs.cend())
        return false;
    // Tested before the pair is used, so black and white stay even when a pair names them.
    if (couleur == Blanc || couleur == Noir)
        return false;
    if (association != FAssociationCouleurs.cend()) {
        ANouvelle = TUtilitairesCouleur::GetRGB(TColor(*association));
        return true;
    }
    float teinte, saturation, valeur;
    TUtilitairesCouleur::RGBtoHSV(TColor(couleur), teinte, saturation, valeur);
    double nouvelleValeur = 0;
    double nouvelleSaturation = 0;
    if (!FCourbeValeur.CalculeYFromX(valeur, nouvelleValeur) ||
        !FCourbeSaturation.CalculeYFromX(saturation, nouvelleSaturation))
        return false;
    // The pixel's own hue is dropped; only its saturation and value shape the new colour.
    const TColor nouvelle = TUtilitairesCouleur::HSVtoRGB(float(FTeinte), float(nouvelleSaturation), float(nouvelleValeur));
    // The next pixel of this colour finds the pair and skips the computation. The curves are
    // already built, so the new pair does not bend them.
    Associer(couleur, uint32_t(nouvelle));
    ANouvelle = TUtilitairesCouleur::GetRGB(nouvelle);
    return true;
}

bool TBitmapChangeColor::ChangeImage(QImage& ABitmap)
{
    if (ABitmap.width() <= 0 || ABitmap.height() <= 0)
        return false;
    // Straight (not premultiplied) channels, so that the colours compared are the real ones.
    if (ABitmap.format() != QImage::Format_ARGB32 && ABitmap.format() != QImage::Format_RGB32)
        ABitmap = ABitmap.convertToFormat(QImage::Format_ARGB32);
    // A conversion that fails gives a null image.
    if (ABitmap.isNull())
        return false;
    if (FCourbeValeur.NombrePoints() == 0)
        ConstruireCourbes();
    for (int y = 0; y < ABitmap.height(); ++y) {
        auto* ligne = reinterpret_cast<QRgb*>(ABitmap.scanLine(y));
        for (int x = 0; x < ABitmap.width(); ++x) {
            const QRgb p = ligne[x];
            // The fields are filled blue first, the reverse of the order qRgba takes below.
            const TypeCouleurRGB pixel{uint8_t(qBlue(p)), uint8_t(qGreen(p)), uint8_t(qRed(p)), 0};
            TypeCouleurRGB nouvelle;
            // The alpha comes from the old pixel, so soft edges keep their transparency.
            if (ChangerCouleurPixel(pixel, nouvelle))
                ligne[x] = qRgba(nouvelle.Rouge, nouvelle.Vert, nouvelle.Bleu, qAlpha(p));
        }
    }
    // True means that the image was gone through, even if no pixel changed.
    return true;
}
