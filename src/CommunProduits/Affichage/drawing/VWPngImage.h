#pragma once
// The PNG pictures of the program's resources: each remembers its resource, is scaled to the
// screen's resolution when loaded, and can carry a processing (a recolouring, for instance)
// that is run again on every copy.
#include "CommunProduits/Affichage/drawing/Color.h"
#include "CommunProduits/Affichage/drawing/Geometry.h"
#include "CommunProduits/Affichage/drawing/Graphic.h"
#include "core/Exception.h"
#include "core/ObjetInterfacable.h"

#include <QSet>
#include <QString>
#include <memory>

class TCanvas;

// A picture resource whose bytes are not a readable picture of bounded size.
VW_EXCEPTION_CLASS(EImageIllisible, Exception);

struct ITraitementImage : virtual IInterface
{
    VW_INTERFACE(ITraitementImage, "{DDCC204B-EAEB-4B31-B1EA-AE3A24EA86B2}")
    // Works on the picture through its canvas, over (0, 0, width, height).
    virtual void Executer(const TRect& ARect, TCanvas& ACanvas) = 0;
    // The resource to load for a picture that carries this processing.
    virtual QString GetNomRessource() = 0;
};

// The resource path of a picture of each kind, from its name.
QString CheminRessourcePng(const QString& ANom);
QString CheminRessourceJpeg(const QString& ANom);
QString CheminRessourceBitmap(const QString& ANom);

// The picture of a resource path. Raises EResNotFound for a missing resource, EImageIllisible for
// bytes that are not a picture of bounded size.
QImage ChargerImageRessource(const QString& AChemin, const QString& ANom, const QByteArray& AFormat);

class TVWPngImage : public TGraphic
{
public:
    TVWPngImage();
    ~TVWPngImage();
    TVWPngImage(const TVWPngImage&) = delete;
    TVWPngImage& operator=(const TVWPngImage&) = delete;

    // At its stored size. Raises EResNotFound for a missing resource, EImageIllisible for
    // bytes that are not a picture of bounded size.
    void LoadFromResourceNameNoDPI(const QString& ANom);
    // Then scaled to the current resolution.
    void LoadFromResourceName(const QString& ANom);
    void AdapterAuDPI();
    // Counts the load; above 96 pixels per inch the picture is resized (cubic) to the scaled
    // width and height.
    void AdapterAuPPI(int32_t APPI);

    // New pictures owned by the caller, carrying the same processing, reloaded from the
    // processing's resource (or this picture's) and processed again.
    std::unique_ptr<TVWPngImage> CloneNoDPI() const;
    std::unique_ptr<TVWPngImage> CloneDPI() const;
    void ExecuterTraitement();
    // The processing measured at 96 pixels per inch; Qt's design pixels already are.
    void ExecuterTraitementNoDPI();

    // From another picture of this class the four fields come along (the processing shared);
    // from a plain graphic they are cleared.
    void Assign(const TVWPngImage& ASource);
    void Assign(const TGraphic& ASource);

    void Draw(TCanvas& ACanvas, const TRect& ARect) const;
    // ABitmap takes the picture's size, filled with the colour, the picture drawn over it, and
    // that colour made transparent.
    void InitTransparentBitmap(TGraphic& ABitmap, TColor ACouleurTransparente) const;

    ITraitementImage* Traitement() const { return FTraitement.Get(); }
    void SetTraitement(ITraitementImage* ATraitement) { FTraitement = RefPtr<ITraitementImage>(ATraitement); }
    const QString& NomRessource() const { return FNomRessource; }
    void SetNomRessource(const QString& ANom) { FNomRessource = ANom; }
    bool Upscaled() const { return FUpscaled; }
    int32_t UpscaleCnt() const { return FUpscaleCnt; }

private:
    void ChargerCopie(TVWPngImage& ACopie, bool AAvecDPI) const;

    RefPtr<ITraitementImage> FTraitement;
    QString                  FNomRessource;
    bool                     FUpscaled = false;
    int32_t                  FUpscaleCnt = 0;
};

// The pictures that have a colour-blind variant, by picture key ("%s-#%s" of the class name and
// the resource name, the key of the named-image cache). Off and empty until set.
struct TVariantesDaltonien
{
    static bool& ModeActif();
    static QSet<QString>& Cles();
    static QString CleImage(const QString& ANomClasse, const QString& ANomRessource);
};
