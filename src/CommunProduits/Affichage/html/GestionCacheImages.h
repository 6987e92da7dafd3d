#pragma once
// The process-wide cache of the program's pictures by resource name: each picture is loaded
// once (through an optional registered processing), its HTML img tag is built for the HTML
// engine, and a short text stands for it when a list is exported as text.
#include "CommunProduits/Affichage/drawing/Geometry.h"
#include "CommunProduits/Affichage/drawing/VWPngImage.h"
#include "core/ObjetInterfacable.h"

#include <QHash>
#include <QString>
#include <map>
#include <memory>

struct IGestionCacheImages : virtual IInterface
{
    VW_INTERFACE(IGestionCacheImages, "{2B180BA7-A12A-4A87-98AE-A034E0DEF183}")
    // Owned by the cache; callers never free it.
    virtual TVWPngImage* GetImage(const QString& ANom) = 0;
    virtual QString GetBaliseImage(const QString& ANom, const TRect& AMarges, const QString& ATitre,
                                   const QString& AId) = 0;
    // A key already registered keeps its first processing.
    virtual void EnregistrerTraitement(const QString& ACle, ITraitementImage* ATraitement) = 0;
    virtual QString GetCleImage(const QString& ANom) = 0;
    // Drops the pictures that have a colour-blind variant.
    virtual void Purger() = 0;
};

struct IFournisseurTexteRemplacementImage : virtual IInterface
{
    VW_INTERFACE(IFournisseurTexteRemplacementImage, "{589A1B8B-7C91-4073-B2F1-26A4F01664AB}")
    virtual QString GetTexteRemplacement(const TGraphic* AImage) = 0;
    virtual void AjouterTexteRemplacement(const QString& ATexte, const QString& ANom) = 0;
};

class TGestionCacheImages
    : public TAvecInterfaces<TObjetInterfacable, IGestionCacheImages, IFournisseurTexteRemplacementImage>
{
    VW_CLASS(TGestionCacheImages, TObjetInterfacable)
public:
    // AModeLangue 1 keeps one picture per language; AIncorporer puts the picture itself in tags.
    TGestionCacheImages(int32_t AModeLangue, bool AIncorporer);

    TVWPngImage* GetImage(const QString& ANom) override;
    QString GetBaliseImage(const QString& ANom, const TRect& AMarges, const QString& ATitre,
                           const QString& AId) override;
    void EnregistrerTraitement(const QString& ACle, ITraitementImage* ATraitement) override;
    QString GetCleImage(const QString& ANom) override;
    void Purger() override;

    QString GetTexteRemplacement(const TGraphic* AImage) override;
    void AjouterTexteRemplacement(const QString& ATexte, const QString& ANom) override;

private:
    int32_t FModeLangue;
    bool    FIncorporer;
    std::map<QString, std::unique_ptr<TVWPngImage>> FCache;
    QHash<QString, RefPtr<ITraitementImage>>        FTraitements;
    QHash<QString, QString>                         FTextesRemplacement;
    QHash<const TGraphic*, QString>                 FClesParImage;   // only pictures with a text
};

// The registered service; raises "Extension non recensée" when none is.
RefPtr<IGestionCacheImages> GetGestionCacheImages();
TVWPngImage* GetImageCache(const QString& ANom);
QString GetBaliseImageCache(const QString& ANom, const TRect& AMarges, const QString& ATitre, const QString& AId);
