#pragma once
// Recolours a picture toward a target colour while keeping its shading: every coloured pixel
// takes the target hue, and its value and saturation go through curves that send the source
// colours' to the target colours'.
#include "CommunProduits/Affichage/drawing/Color.h"
#include "CommunProduits/Affichage/drawing/DroitesParMorceaux.h"
#include "CommunProduits/Affichage/drawing/UtilitairesCouleur.h"
#include "core/Object.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <cstdint>

class TBitmapChangeColor : public TObject
{
    VW_CLASS(TBitmapChangeColor, TObject)
public:
    TBitmapChangeColor() = default;

    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool AValeur) { FTransparent = AValeur; }
    TColor TransparentColor() const;
    void SetTransparentColor(TColor ACouleur);
    bool IgnoreNiveauxGris() const { return FIgnoreGris; }
    void SetIgnoreNiveauxGris(bool AValeur) { FIgnoreGris = AValeur; }
    bool ChangeSeulementCouleursDuJeuDeCouleur() const { return FChangeSeulementCouleursDuJeuDeCouleur; }
    void SetChangeSeulementCouleursDuJeuDeCouleur(bool AValeur) { FChangeSeulementCouleursDuJeuDeCouleur = AValeur; }

    // A later call for the same source replaces the target.
    void AjouterCouleursEnCorrespondance(TColor ASource, TColor ACible);
    // False for an empty picture, or when a pixel could not be handled. The picture becomes
    // 32-bit; each pixel keeps its alpha.
    bool ChangeImage(QImage& ABitmap);

private:
    void ConstruireCourbes();
    // False when the pixel stays as it is.
    bool ChangerCouleurPixel(const TypeCouleurRGB& APixel, TypeCouleurRGB& ANouvelle);
    void Associer(uint32_t ASource, uint32_t ACible);

    bool                FTransparent = true;
    TypeCouleurRGB      FColorTransparent{0xFF, 0x00, 0xFF, 0};
    bool                FIgnoreGris = true;
    bool                FChangeSeulementCouleursDuJeuDeCouleur = false;
    double              FTeinte = 0;
    TDroitesParMorceaux FCourbeValeur;
    TDroitesParMorceaux FCourbeSaturation;
    // Source colour -> target colour (TColor values), in the order of their first recording;
    // computed colours are added as they are met.
    QHash<uint32_t, uint32_t> FAssociationCouleurs;
    QList<uint32_t>           FOrdreAssociations;
};
