/*
 * Paints one cell of a chooser list. DessinerCellule fills the background, asks the chooser for
 * the name at the row, looks up its descriptor, then draws in a rectangle whose left edge moves on
 * after a picture or swatch. Nom decides the content: "1" stops after the short title, "2" goes on
 * to the swatch, Sigma, long title and level picture. The constructor takes the shared pictures
 * from the image cache, while level pictures are loaded when a row first needs them.
 */
#include "CommunProduits/Affichage/listsupport/InfoColChoixColonne.h"

#include "CommunProduits/Affichage/drawing/GestionPngImage.h"
#include "CommunProduits/Affichage/html/GestionCacheImages.h"
#include "CommunProduits/Affichage/listsupport/DessinCellules.h"
#include "CommunProduits/Affichage/listsupport/GrilleListe.h"

namespace {

constexpr TColor CouleurCachee = 0x808080;

}   // namespace

TInfoColonneChoixColonne::TInfoColonneChoixColonne(IFicheCPChoixColonne* AFicheCP, TypeListeSelection AZone,
                                                   const QString& ANom, const QString& ATitre, int32_t ALargeur)
    : TAbstractInfoColonne(ANom, ATitre, ATitre, ALargeur, QString(), false, nullptr),
      FZone(AZone),
      FFicheCPChoixColonne(AFicheCP),
      FImageSigma(GetImageCache(QStringLiteral("Sigma"))),
      FImageSigmaInactif(GetImageCache(QStringLiteral("SigmaInactif"))),
      FImgCouleur(GetImageCache(QStringLiteral("PaletteDesCouleurs")))
{
}

// Defined here because the header only forward-declares TVWPngImage, and destroying the unique_ptr
// array needs the complete type.
TInfoColonneChoixColonne::~TInfoColonneChoixColonne() = default;

const TVWPngImage* TInfoColonneChoixColonne::ImageNiveau(int32_t ALevel) const
{
    return ALevel >= 1 && ALevel <= NombreImagesNiveaux ? FImageDeployer[size_t(ALevel - 1)].get() : nullptr;
}

// ALevel must be within 1..10, since it indexes the array directly; DessinerCellule tests it
// before calling.
const TVWPngImage* TInfoColonneChoixColonne::ChargerImageNiveau(int32_t ALevel)
{
    std::unique_ptr<TVWPngImage>& image = FImageDeployer[size_t(ALevel - 1)];
    if (!image) {
        image = ChargerPngRessource(ALevel == NombreImagesNiveaux ? QStringLiteral("CumulSans")
                                                                  : QStringLiteral("DeployerPourListe%1").arg(ALevel));
        const QImage bande = image->Image();
        // The cut is made once, as the result is stored: a strip 96 pixels wide becomes 16. The
        // minimum of 1 keeps a strip under 6 pixels from being cut to nothing, and a null image is
        // left as it is.
        if (!bande.isNull()) image->SetImage(bande.copy(0, 0, std::max(1, bande.width() / 6), bande.height()));
    }
    return image.get();
}

void TInfoColonneChoixColonne::DessinerCellule(int32_t /*ACol*/, int32_t ARow, TRect& ARect, TListOkTDrawState AState)
{
    TVelloriaListe* liste = Liste();
    if (!liste || !FFicheCPChoixColonne) return;
    TDessinCellules& d = liste->Dessin();
    TCanvas& canvas = d.GetCanvas();
    AState.Inclure(TOkTDrawState::gdNotEditable);
    // The background comes before the lookup, so a row whose name has no descriptor still gets an
    // empty cell.
    d.FillStdCell(ARect, AState);

    const QString N = FFicheCPChoixColonne->GetNomColonne(FZone, ARow);
    const QHash<QString, TypeDescriptifColonne>& descriptifs = FFicheCPChoixColonne->GetDescriptifs();
    const auto it = descriptifs.constFind(N);
    if (it == descriptifs.constEnd()) return;
    const TypeDescriptifColonne& D = it.value();
    const int32_t m = d.GetCellPadding();
    // The title gets what remains here, while ARect keeps the bounds that the level picture needs
    // at the end.
    TRect reste = ARect;

    const bool avecImage = D.Image != nullptr;
    const bool avecGlyphe = !avecImage && D.InfoOrnaFont.Initialized();
    if (avecImage || avecGlyphe) {
        TypeResultatImageTexte r;
        if (avecImage)
            d.DrawPicCell(r, reste, D.Image, AState, TAlignment::taLeftJustify, TVerticalAlignment::taVerticalCenter,
                          QString(), TAlignment::taLeftJustify, {}, canvas.Font.Color, TBrushStyle::bsClear);
        else
            d.DrawOrnaFontCell(r, reste, D.InfoOrnaFont, AState, TAlignment::taLeftJustify,
                               TVerticalAlignment::taVerticalCenter, QString(), TAlignment::taLeftJustify, {},
                               canvas.Font.Color, TBrushStyle::bsClear);
        // Taking the larger value keeps the edge from moving back to the left.
        reste.Left = std::max(reste.Left, r.FRectImage.Right);
    }

    const QStringList cumulees = FFicheCPChoixColonne->GetColonnesCumulees();
    TRect resultat;
    if (Nom == QStringLiteral("1")) {
        // Total columns use the total style whatever their other flags; a column with the palette
        // picture gets no short title.
        if (D.FixedRight) {
            d.DrawTotalCell(resultat, reste, D.LibelleCourt, AState, TAlignment::taLeftJustify, TypeTotalStyle{}, {},
                            clBlack);
        } else if (!D.AvecImgPaletteCouleur) {
            const TFontStyles style = cumulees.contains(N) ? TFontStyles{TFontStyle::fsBold} : TFontStyles{};
            const TColor couleur = D.Cachee ? CouleurCachee : (D.ToujoursVisible ? clRed : clBlack);
            d.DrawStdCell(resultat, reste, D.LibelleCourt, AState, TAlignment::taLeftJustify, style, couleur,
                          TBrushStyle::bsClear, TVerticalAlignment::taVerticalCenter, m);
        }
        return;
    }
    if (Nom != QStringLiteral("2")) return;

    // 0 means no level. With free grouping the level is the name's place in the list: the second
    // name gives 2, on any row. Otherwise it is the row number, limited by the chosen count: with
    // 2 levels chosen, row 3 stays at 0.
    int32_t niveau = 0;
    if (!cumulees.isEmpty() && cumulees.contains(N)) {
        if (FFicheCPChoixColonne->GetCumulLibre())
            niveau = int32_t(cumulees.indexOf(N)) + 1;
        else if (ARow <= FFicheCPChoixColonne->GetNombreCumuls() && ARow <= cumulees.size())
            niveau = ARow;
    }
    const bool groupable = FFicheCPChoixColonne->GetNombreCumulsMax() > 0;
    const TGraphic* sigma = groupable ? (niveau > 0 ? FImageSigma : FImageSigmaInactif) : nullptr;
    // Always visible wins over hidden here, so a column with both flags is red; in column "1" the
    // same flags give grey.
    const TColor couleur = D.ToujoursVisible ? clRed : (D.Cachee ? CouleurCachee : clBlack);

    if (!avecImage && !avecGlyphe) {
        if (D.AvecImgPaletteCouleur) {
            TypeResultatImageTexte r;
            d.DrawPicCell(r, reste, FImgCouleur, AState, TAlignment::taLeftJustify, TVerticalAlignment::taVerticalCenter,
                          QString(), TAlignment::taLeftJustify, {}, couleur, TBrushStyle::bsClear);
            reste.Left = std::max(reste.Left, r.FRectImage.Right);
        } else if (D.Couleur != clNone) {
            // The swatch sits 2 pixels inside a band as wide as the default row height: for 20 and
            // a left edge of 0, the band is 0 to 20 and the swatch 2 to 18.
            const TRect bande{reste.Left, reste.Top, reste.Left + liste->DefaultRowHeight(), reste.Bottom};
            const TRect pastille{bande.Left + 2, bande.Top + 2, bande.Right - 2, bande.Bottom - 2};
            TCanvasStateGuard garde(canvas);
            canvas.Brush.Style = TBrushStyle::bsSolid;
            canvas.Brush.Color = D.Couleur;
            canvas.Pen.Style = TPenStyle::psSolid;
            canvas.Pen.Color = clBlack;
            canvas.Pen.Width = 1;
            canvas.Rectangle(pastille);
            reste.Left = bande.Right + m;
        }
    }

    if (D.FixedRight) {
        d.DrawTotalCell(resultat, reste, D.LibelleLong, AState, TAlignment::taLeftJustify, TypeTotalStyle{}, {}, clBlack);
    } else if (D.Cumulable) {
        TypeResultatImageTexte r;
        d.DrawPicCell(r, reste, sigma, AState, TAlignment::taLeftJustify, TVerticalAlignment::taVerticalCenter,
                      D.LibelleLong, TAlignment::taLeftJustify,
                      niveau > 0 ? TFontStyles{TFontStyle::fsBold} : TFontStyles{}, couleur, TBrushStyle::bsClear);
    } else {
        TRect texte = reste;
        // Columns that cannot be grouped leave the width of the Sigma picture empty, so their
        // titles line up with those drawn beside one.
        if (groupable && FImageSigma) texte.Left += FImageSigma->Width();
        d.DrawStdCell(resultat, texte, D.LibelleLong, AState, TAlignment::taLeftJustify, {}, couleur,
                      TBrushStyle::bsClear, TVerticalAlignment::taVerticalCenter, m);
    }

    // A level above 10 gets no picture, though its title is still bold. The picture is drawn last,
    // over the title's right end, in a square as wide as the cell is high: a cell 200 by 20 from
    // the origin uses 180 to 200.
    if (niveau >= 1 && niveau <= NombreImagesNiveaux) {
        const TVWPngImage* image = ChargerImageNiveau(niveau);
        const int32_t cote = ARect.Bottom - ARect.Top;
        const TRect carre{ARect.Right - cote, ARect.Top, ARect.Right, ARect.Bottom};
        TypeResultatImageTexte r;
        d.DrawPicCell(r, carre, image, AState, TAlignment::taCenter, TVerticalAlignment::taVerticalCenter, QString(),
                      TAlignment::taLeftJustify, {}, couleur, TBrushStyle::bsClear);
    }
}
