/*
 * Loads pictures from the program's resources, scales them to the screen and runs an optional
 * processing on their pixels. A load records the name, decodes the bytes, then scales. Copies do
 * not take over pixels: they reload from the resource and run the processing after scaling, so it
 * works on the final size. Assign, by contrast, takes the source as it stands. The colour-blind
 * variants at the end are program-wide settings.
 */
#include "CommunProduits/Affichage/drawing/VWPngImage.h"
#include "serialisation/options/DebuggerListeImage.h"

#include "CommunProduits/Affichage/drawing/DPI.h"
#include "CommunProduits/Affichage/drawing/Imagerie.h"
#include "CommunProduits/Affichage/drawing/LectureImage.h"
#include "CommunProduits/Affichage/drawing/PainterCanvas.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "core/Stream.h"

#include <QFileInfo>

VW_RESOURCESTRING(SImageRessourceIllisible, "L'image de la ressource %s est illisible");
VW_RESOURCESTRING(SImageRessourceIntrouvable, "Ressource %s introuvable");

QString CheminRessourcePng(const QString& ANom)
{
    return QStringLiteral(":/images/png/") + ANom;
}

QString CheminRessourceJpeg(const QString& ANom)
{
    return QStringLiteral(":/images/jpeg/") + ANom;
}

QString CheminRessourceBitmap(const QString& ANom)
{
    return QStringLiteral(":/images/bitmap/") + ANom;
}

// Two failures are kept apart: no such resource, reported with the path, and bytes that cannot be
// decoded within bounds, reported with the name. An empty name is refused first, as its path would
// be the folder itself.
QImage ChargerImageRessource(const QString& AChemin, const QString& ANom, const QByteArray& AFormat)
{
    // A folder of the resources opens as an empty file: it is no picture either.
    if (ANom.isEmpty() || QFileInfo(AChemin).isDir())
        throw EResNotFound(::Format(LoadResString(SImageRessourceIntrouvable), {AChemin}));
    const TResourceStream flux(AChemin);
    QImage image;
    if (!LireImageBornee(flux.Bytes(), AFormat, image))
        throw EImageIllisible(::Format(LoadResString(SImageRessourceIllisible), {ANom}));
    return image;
}

TVWPngImage::TVWPngImage() = default;
TVWPngImage::~TVWPngImage() = default;

void TVWPngImage::LoadFromResourceNameNoDPI(const QString& ANom)
{
    FNomRessource = ANom;
    const QString chemin = CheminRessourcePng(ANom);
    SetImage(ChargerImageRessource(chemin, ANom, QByteArrayLiteral("PNG")));
    SetFormat(QByteArrayLiteral("PNG"));
    // The decoded pixels do not tell a grey picture with alpha from a true-colour one.
    TypeCouleurPng type;
    // The stream is opened again because the loader above hands back only decoded pixels. When no
    // type can be read, none is set.
    if (LireTypeCouleurPng(TResourceStream(chemin).Bytes(), type))
        SetTypeCouleurPng(type);
}

void TVWPngImage::LoadFromResourceName(const QString& ANom)
{
    LoadFromResourceNameNoDPI(ANom);
    AdapterAuDPI();
}

void TVWPngImage::AdapterAuDPI()
{
    AdapterAuPPI(GetPPICourant());
}

void TVWPngImage::AdapterAuPPI(int32_t APPI)
{
    // Counts calls, not enlargements, so it rises even when the resolution needs no scaling.
    // Scaling starts from the current size: a second call above the design resolution enlarges the
    // picture again.
    ++FUpscaleCnt;
    if (APPI <= PixelsParPouceConception)
        return;
    FUpscaled = true;
    RedimensionnerGraphic(*this, ScaleValeurDPI(Width(), APPI), ScaleValeurDPI(Height(), APPI));
}

// The processing's resource takes precedence over this picture's own name. Loading replaces the
// pixels, so the processing has to run after it. A picture with neither processing nor name, as
// after Assign from a plain graphic, raises EResNotFound here.
void TVWPngImage::ChargerCopie(TVWPngImage& ACopie, bool AAvecDPI) const
{
    ACopie.FTraitement = FTraitement;
    const QString nom = FTraitement ? FTraitement->GetNomRessource() : FNomRessource;
    if (AAvecDPI) {
        ACopie.LoadFromResourceName(nom);
        ACopie.ExecuterTraitement();
    } else {
        ACopie.LoadFromResourceNameNoDPI(nom);
        ACopie.ExecuterTraitementNoDPI();
    }
}

std::unique_ptr<TVWPngImage> TVWPngImage::CloneNoDPI() const
{
    auto copie = std::make_unique<TVWPngImage>();
    ChargerCopie(*copie, false);
    return copie;
}

std::unique_ptr<TVWPngImage> TVWPngImage::CloneDPI() const
{
    auto copie = std::make_unique<TVWPngImage>();
    ChargerCopie(*copie, true);
    return copie;
}

void TVWPngImage::ExecuterTraitement()
{
    if (!FTraitement || Empty())
        return;
    // Painting needs a 32-bit surface; resources may be stored with a palette.
    QImage image = Image().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    {
        // The inner block ends the canvas, and with it the painting, before the image is converted
        // and stored.
        TPainterCanvas canvas(&image);
        FTraitement->Executer(Bounds(0, 0, Width(), Height()), canvas);
    }
    // The result replaces the picture, so a second call would process pixels already processed.
    SetImage(image.convertToFormat(QImage::Format_ARGB32));
}

void TVWPngImage::ExecuterTraitementNoDPI()
{
    ExecuterTraitement();
}

void TVWPngImage::Assign(const TVWPngImage& ASource)
{
    // Pixels are taken as they are, already scaled or processed, with the flags that describe
    // them.
    if (&ASource == this)
        return;
    FUpscaled = ASource.FUpscaled;
    FUpscaleCnt = ASource.FUpscaleCnt;
    FNomRessource = ASource.FNomRessource;
    FTraitement = ASource.FTraitement;
    TGraphic::operator=(ASource);
}

void TVWPngImage::Assign(const TGraphic& ASource)
{
    FUpscaled = false;
    FUpscaleCnt = 0;
    FNomRessource.clear();
    FTraitement = nullptr;
    TGraphic::operator=(ASource);
}

void TVWPngImage::Draw(TCanvas& ACanvas, const TRect& ARect) const
{
    ACanvas.StretchDraw(ARect, *this);
    TDebuggerListeImage::TraceImgRessource(FNomRessource);
}

// The colour is resolved once so that the fill and the later replacement use the same channels.
// Where the picture is fully transparent the fill shows through, and that is what becomes
// transparent.
void TVWPngImage::InitTransparentBitmap(TGraphic& ABitmap, TColor ACouleurTransparente) const
{
    const TColor couleur = ColorToRGB(ACouleurTransparente);
    QImage image(Width(), Height(), QImage::Format_ARGB32);
    image.fill(QColor(GetRValue(couleur), GetGValue(couleur), GetBValue(couleur)));
    {
        TPainterCanvas canvas(&image);
        // A scaled picture is drawn from a fresh scaled load, so that its processing runs on
        // the scaled pixels.
        if (FUpscaled)
            canvas.Draw(0, 0, *CloneDPI());
        else
            canvas.Draw(0, 0, *this);
    }
    RendreCouleurTransparente(image, qRgb(GetRValue(couleur), GetGValue(couleur), GetBValue(couleur)));
    ABitmap.SetImage(image);
    ABitmap.SetFormat(QByteArrayLiteral("BMP"));
    ABitmap.SetTransparent(true);
}

bool& TVariantesDaltonien::ModeActif()
{
    // Created on first use and returned by reference, so callers read and set the same single
    // flag.
    static bool actif = false;
    return actif;
}

QSet<QString>& TVariantesDaltonien::Cles()
{
    static QSet<QString> cles;
    return cles;
}

QString TVariantesDaltonien::CleImage(const QString& ANomClasse, const QString& ANomRessource)
{
    // For example, class TVWPngImage and resource Ouvrir give TVWPngImage-#Ouvrir.
    return ANomClasse + QStringLiteral("-#") + ANomRessource;
}
