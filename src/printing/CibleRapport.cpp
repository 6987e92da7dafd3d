/*
 * Gives report targets their common behaviour and implements the target whose pages follow a
 * document format. Pages are recorded into pictures in device pixels and replayed later at the
 * same pixel size. The image target derives its page size from the options, the screen resolution
 * and its own resolution, and passes paper and page sizes on to the report. Options are created
 * after construction, so a target cannot be used fully before AfterConstruction has run.
 */
#include "printing/CibleRapport.h"
#include "CommunProduits/Affichage/drawing/PainterCanvas.h"
#include "printing/DessinImp.h"
#include "printing/Rapport.h"

#include <QPaintDevice>
#include <QPainter>
#include <cmath>
#include <optional>

namespace {
// Shared by all image targets; while it is empty, the platform's screen resolution applies.
std::optional<TSize> GResolutionEcran;

// Multiplies in 64 bits before dividing, and rounds halves away from zero for a positive divisor:
// 794 * 600 / 96 is 4962.5 and gives 4963. A zero divisor gives 0.
int32_t MulDivArrondi(int64_t A, int64_t B, int64_t C)
{
    if (C == 0) return 0;
    const int64_t p = A * B;
    return int32_t((p >= 0 ? p + C / 2 : p - C / 2) / C);
}
} // namespace

std::unique_ptr<QPicture> NouvellePageEnregistree(TSize ATaille)
{
    auto page = std::make_unique<QPicture>();
    page->setBoundingRect(QRect(0, 0, ATaille.cx, ATaille.cy));
    return page;
}

void RejouerPageEnregistree(QPainter& APainter, const QPicture& APage, QPoint AOrigine)
{
    const QPaintDevice* d = APainter.device();
    APainter.save();
    APainter.translate(AOrigine);
    if (d && d->logicalDpiX() > 0 && d->logicalDpiY() > 0)
        APainter.scale(double(APage.logicalDpiX()) / d->logicalDpiX(), double(APage.logicalDpiY()) / d->logicalDpiY());
    APainter.drawPicture(0, 0, APage);
    APainter.restore();
}

// --- base

TCibleRapport::TCibleRapport(TRapport* ARapport)
    : TObjetInterfacable(false), FRapport(ARapport), FDocuments(std::make_unique<TListeDocuments>())
{
}

TCibleRapport::~TCibleRapport() = default;

void TCibleRapport::AfterConstruction()
{
    // Set before the inherited call; a derived class must call this method before it reads its
    // options.
    FOptionsCible.reset(CreerOptions());
    inherited::AfterConstruction();
}

void TCibleRapport::GetTaillePapier(TSize& ATaille)
{
    (void)ATaille;
}

void TCibleRapport::EnregistrerPage(int32_t ANumeroPage)
{
    QString nom;
    TypeListeDestinatairesImpressionCourrier destinataires;
    bool cadre = false;
    // Without a current printable the page is still registered, with an empty name, no recipients
    // and no address frame.
    if (TImprimable* imprimable = FRapport->ImprimableCourant()) {
        imprimable->GetNomDocument(ANumeroPage, nom);
        destinataires = DestinatairesDeSource(imprimable->Source());
        cadre = imprimable->AvecCadreAdresse();
    }
    FDocuments->AjouterPage(nom, ANumeroPage, FRapport->Options().Orientation, cadre, destinataires);
}

std::unique_ptr<TConvertisseurUnitesImp> TCibleRapport::CreerConvertisseur()
{
    // A typed null, because make_unique would forward a bare nullptr as nullptr_t and not as a
    // paint device pointer.
    const QPaintDevice* aucun = nullptr;
    return std::make_unique<TConvertisseurUnitesImp>(TypeGenreHandleConvertisseur::ghcEcran, aucun);
}

void TCibleRapport::CreerPage(std::unique_ptr<QPicture>& APage, std::unique_ptr<TCanvas>& ACanvas)
{
    APage.reset();
    ACanvas.reset();
}

void TCibleRapport::GenererApercu()
{
    FRapport->GenererPages();
}

void TCibleRapport::LibererApercu()
{
    FRapport->LibererPages();
}

void TCibleRapport::SetAvecMargesMaileva(bool AValeur)
{
    FAvecMargesMaileva = AValeur;
    // Asks the virtual getter rather than the field, so a derived target can decide otherwise.
    // Switching the margins off does not bring back the earlier ones.
    if (GetAvecMargesMaileva()) AppliquerMargesMaileva();
}

void TCibleRapport::AppliquerMargesMaileva()
{
    if (!FOptionsCible) return;
    TMarges& m = FOptionsCible->MargesNonImprimable();
    m.SetUnite(TypeUniteImp::impCentimetre);
    const double marge = FRapport->GetMargeMailevaEnCm();
    m.SetHaut(marge);
    m.SetBas(marge);
    m.SetGauche(marge);
    m.SetDroite(marge);
}

// --- table

void TListeCibleRapport::AjouterCible(TCibleRapport* ACible, TypeCibleRapport ATypeCible)
{
    TCibleRapport*& place = FListe[size_t(ATypeCible)];
    // Adding the target already in place must do nothing, or it would be freed while still listed.
    if (place == ACible) return;
    // The place receives its new owner before the old target is freed, so the table never points
    // to a destroyed object.
    FreeObject(std::exchange(place, ACible));
}

TCibleRapport* TListeCibleRapport::GetCibleRapport(TypeCibleRapport ATypeCible) const
{
    if (ATypeCible == TypeCibleRapport::impCibleAucune) return nullptr;
    return FListe[size_t(ATypeCible)];
}

void TListeCibleRapport::Vider()
{
    for (TCibleRapport*& c : FListe) FreeObject(std::exchange(c, nullptr));
}

// --- image target

TCibleRapportImage::TCibleRapportImage(TRapport* ARapport)
    : TCibleRapport(ARapport), FAvecImprimante(ARapport->PrinterHandle() != nullptr)
{
}

void TCibleRapportImage::DefinirResolutionEcran(TSize AResolution)
{
    if (AResolution.cx > 0 && AResolution.cy > 0) GResolutionEcran = AResolution;
    else GResolutionEcran.reset();
}

TSize TCibleRapportImage::ResolutionEcran()
{
    return GResolutionEcran ? *GResolutionEcran : TConvertisseurUnitesImp::PixelsPerInchScreen();
}

TOptionsCibleImage& TCibleRapportImage::Options() const
{
    // Options of another type, or none yet, give a null cast and raise here.
    auto* o = dynamic_cast<TOptionsCibleImage*>(FOptionsCible.get());
    if (!o) throw EInvalidCast(QStringLiteral("Les options de la cible image ne sont pas des options d'image"));
    return *o;
}

TSize TCibleRapportImage::Resolution() const
{
    // Whether there is a printer was settled at construction, but its handle is read from the
    // report at each call.
    if (FAvecImprimante) return TConvertisseurUnitesImp::GetResolution(FRapport->PrinterHandle());
    return {TConvertisseurUnitesImp::ResolutionParDefaut, TConvertisseurUnitesImp::ResolutionParDefaut};
}

TOptionsCible* TCibleRapportImage::CreerOptions()
{
    return new TOptionsCibleImage();
}

void TCibleRapportImage::GetTaillePapier(TSize& ATaille)
{
    ATaille = GetTailleZoneImprimable();
    FRapport->SetTaillePage(ATaille);
}

// A width of 2540 tenths of a millimetre is 10 inches: 960 pixels on a 96 dpi screen, then 6000 at
// a target resolution of 600.
TSize TCibleRapportImage::GetTailleZoneImprimable()
{
    const TRenduImage& rendu = Options().RenduImage();
    const TSize ecran = ResolutionEcran();
    TSize t = rendu.TailleDocumentPersonnalise();
    if (rendu.FormatDocument != TypeFormatDocument::impPersonnalise) {
        // the standard size in pixels of the screen the sizes are given for
        const TSize mm = rendu.TailleDocumentMM();
        t = {ArrondiImp(mm.cx / 254.0 * ecran.cx), ArrondiImp(mm.cy / 254.0 * ecran.cy)};
    }
    // Landscape turns standard formats; a custom size is taken as entered.
    if (rendu.FormatDocument != TypeFormatDocument::impPersonnalise
        && FRapport->Options().Orientation == TPrinterOrientation::poLandscape)
        std::swap(t.cx, t.cy);
    const TSize r = Resolution();
    return {MulDivArrondi(t.cx, r.cx, ecran.cx), MulDivArrondi(t.cy, r.cy, ecran.cy)};
}

std::unique_ptr<TConvertisseurUnitesImp> TCibleRapportImage::CreerConvertisseur()
{
    if (FAvecImprimante)
        return std::make_unique<TConvertisseurUnitesImp>(TypeGenreHandleConvertisseur::ghcImprimante,
                                                         TypeContexteImp(FRapport->PrinterHandle()));
    // no printer: the fixed resolution of the pages, whatever the default printer says
    auto c = std::make_unique<TConvertisseurUnitesImp>(TypeGenreHandleConvertisseur::ghcManuel);
    c->SetPixelsPerInchPrinter(Resolution());
    return c;
}

void TCibleRapportImage::CreerPage(std::unique_ptr<QPicture>& APage, std::unique_ptr<TCanvas>& ACanvas)
{
    // The page is recorded in device pixels at the target's resolution, fonts in pixels: the
    // same on every device it is replayed into.
    APage = NouvellePageEnregistree(GetTailleZoneImprimable());
    // The canvas holds a plain pointer to the page, so the page must be created first and outlive
    // it.
    ACanvas = std::make_unique<TPainterCanvas>(APage.get());
    ACanvas->Font.Height = -FRapport->Convertisseur().PicasEnPixelsY(8);
}

void TCibleRapportImage::RelireParametres(bool& AFormatPapierChange)
{
    AFormatPapierChange = false;
    DebutGeneration();
}

void TCibleRapportImage::DebutGeneration()
{
    FRapport->SetTaillePapier(Options().RenduImage().TailleDocumentMM());
}

void TCibleRapportImage::ChangerOrientation(TPrinterOrientation AOrientation)
{
    TSize t = Options().RenduImage().TailleDocumentMM();
    // The swap starts from the size in the options each time, so asking for landscape twice does
    // not turn the paper back.
    if (AOrientation == TPrinterOrientation::poLandscape) std::swap(t.cx, t.cy);
    FRapport->SetTaillePapier(t);
}
