/*
 * Loads pictures by resource name and turns a strip of state pictures into separate pictures at a
 * given resolution. AddOrUpdateState supplies the current resolution to AddOrUpdateStateAuPPI,
 * which keeps a picture whose height already fits and otherwise cuts it from the strip and
 * rescales it. The array of states belongs to the caller and serves as the cache. The replacement
 * strip has the same side-by-side layout, so it goes through the same cutting.
 */
#include "CommunProduits/Affichage/drawing/GestionPngImage.h"
#include "serialisation/options/DebuggerListeImage.h"

#include "CommunProduits/Affichage/drawing/DPI.h"
#include "CommunProduits/Affichage/drawing/Imagerie.h"
#include "CommunProduits/Affichage/drawing/LectureImage.h"
#include "CommunProduits/Affichage/drawing/PainterCanvas.h"

namespace {

constexpr int32_t CoteImageAbsente = 20;

std::unique_ptr<TGraphic> ChargerGraphicRessource(const QString& ANom, const QString& AChemin, const QByteArray& AFormat)
{
    // ChargerImageRessource takes the path before the name. Nothing is caught here, so a loading
    // failure reaches the caller, unlike in ChargerPngRessource.
    return std::make_unique<TGraphic>(ChargerImageRessource(AChemin, ANom, AFormat), AFormat);
}

} // namespace

std::unique_ptr<TVWPngImage> ChargerPngRessource(const QString& ANom)
{
    QString nom = ANom;
    // The variant is looked up under the plain name; the prefix is added only once the key is
    // found, so a picture without a variant keeps its ordinary version.
    if (TVariantesDaltonien::ModeActif() &&
        TVariantesDaltonien::Cles().contains(TVariantesDaltonien::CleImage(QStringLiteral("TVWPngImage"), ANom)))
        nom = QStringLiteral("Daltonien") + ANom;
    auto image = std::make_unique<TVWPngImage>();
    try {
        image->LoadFromResourceName(nom);
    } catch (const Exception&) {
        QImage carre(CoteImageAbsente, CoteImageAbsente, QImage::Format_ARGB32);
        carre.fill(qRgb(0xFF, 0x00, 0x00));
        image->SetImage(carre);
    }
    // Traced under the name asked for, even when the variant or the red square was used.
    TDebuggerListeImage::TraceImgRessource(ANom);
    return image;
}

std::unique_ptr<TGraphic> ChargerJpegRessource(const QString& ANom)
{
    return ChargerGraphicRessource(ANom, CheminRessourceJpeg(ANom), QByteArrayLiteral("JPEG"));
}

std::unique_ptr<TGraphic> ChargerBitmapRessource(const QString& ANom)
{
    return ChargerGraphicRessource(ANom, CheminRessourceBitmap(ANom), QByteArrayLiteral("BMP"));
}

void TGestionPngImage::CopierGraphicEtatDepuisGraphicComplet(TVWPngImage& AEtat, const TVWPngImage& ABande,
                                                             int32_t ANumero, int32_t ANombre)
{
    const TypeCouleurPng type = ABande.GetTypeCouleurPng();
    if (type != TypeCouleurPng::tcpRVB && type != TypeCouleurPng::tcpRVBA)
        return;
    // Tested before the range check: a strip of one picture is copied whole, at its full width,
    // whatever ANumero is.
    if (ANombre == 1) {
        AEtat.Assign(ABande);
        return;
    }
    // A number outside the strip would read beyond its pixels.
    if (ANombre <= 0 || ANumero < 0 || ANumero >= ANombre)
        return;
    // Whole division: 100 columns for 6 pictures give w = 16, and picture 5 starts at column 80.
    const int32_t w = ABande.Width() / ANombre, h = ABande.Height();
    if (w == 0)
        return;
    const bool alpha = type == TypeCouleurPng::tcpRVBA;
    // The target format settles the transparency of the result: RGB32 makes each pixel opaque,
    // ARGB32 keeps the strip's alpha.
    const QImage source = ABande.Image().convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    AEtat.SetImage(source.copy(ANumero * w, 0, w, h));
    AEtat.SetFormat(QByteArrayLiteral("PNG"));
    if (alpha)
        AEtat.SetNomRessource(ABande.NomRessource());
}

void TGestionPngImage::AddOrUpdateState(TGraphicsEtats& AEtats, const TVWPngImage* ABande, EnumFBITypeImage AEtat,
                                        int32_t ANombre)
{
    AddOrUpdateStateAuPPI(AEtats, ABande, AEtat, ANombre, GetPPICourant());
}

void TGestionPngImage::AddOrUpdateStateAuPPI(TGraphicsEtats& AEtats, const TVWPngImage* ABande,
                                             EnumFBITypeImage AEtat, int32_t ANombre, int32_t APPI)
{
    if (!ABande || ABande->Width() == 0 || size_t(AEtat) >= AEtats.size())
        return;
    std::unique_ptr<TVWPngImage>& image = AEtats[size_t(AEtat)];
    if (!image)
        image = std::make_unique<TVWPngImage>();
    // A strip 16 high gives 24 at 144 pixels per inch. Height alone decides whether the picture is
    // current, so the strip's content and ANombre are not compared.
    const int32_t h = ScaleValeurDPI(ABande->Height(), APPI);
    if (image->Height() == h)
        return;
    // Cutting again first brings back the strip's own pixels and width, so a change of resolution
    // never scales an already scaled picture. The width must be read after the cut: 16 becomes 24
    // at 144.
    CopierGraphicEtatDepuisGraphicComplet(*image, *ABande, int32_t(AEtat), ANombre);
    RedimensionnerGraphic(*image, ScaleValeurDPI(image->Width(), APPI), h);
}

void TGestionPngImage::GenericPngLoadFromRessError(TVWPngImage* AImage, int32_t AHauteur)
{
    // The width is computed in 64 bits because 6 × AHauteur could overflow 32 bits before the size
    // check sees it.
    if (!AImage || AHauteur <= 0 || !TailleImageAcceptable(6 * int64_t(AHauteur), AHauteur))
        return;
    static constexpr TColor couleurs[6] = {
        HtmlColor(0xC0DCC0), HtmlColor(0xC0C0C0), HtmlColor(0xA6CAF0),
        HtmlColor(0x8B0000), HtmlColor(0xADFF2F), HtmlColor(0xFA8072),
    };
    const int32_t h = AHauteur;
    QImage bande(6 * h, h, QImage::Format_RGB32);
    if (bande.isNull())
        return;
    {
        // The canvas lives only in this block, so it is destroyed before the image is handed over.
        TPainterCanvas canvas(&bande);
        canvas.Pen = {clBlack, 1, TPenStyle::psSolid};
        for (int32_t i = 0; i < 6; ++i) {
            const TRect carre = Bounds(i * h, 0, h, h);
            canvas.Brush = {couleurs[i], TBrushStyle::bsSolid};
            canvas.FillRect(carre);
            canvas.MoveTo(carre.Left, carre.Top);
            canvas.LineTo(carre.Right, carre.Bottom);
            // This diagonal starts on row h, just below the strip, so the visible part has column
            // + row = h: for h = 16, from (1, 15) to (15, 1). Its far end touches the next square,
            // whose fill then covers it.
            canvas.MoveTo(carre.Left, carre.Bottom);
            canvas.LineTo(carre.Right, carre.Top);
        }
    }
    AImage->SetImage(bande);
    AImage->SetFormat(QByteArrayLiteral("PNG"));
}
