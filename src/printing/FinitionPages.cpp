// Finishing the report's pages: header, footer lines, the maker's line, the custom footer, the
// n-up copies, the page numbers once every page exists, and the archives of what was printed.
#include "CommunProduits/Affichage/drawing/PainterCanvas.h"
#include "core/ResourceString.h"
#include "printing/DessinImp.h"
#include "printing/Rapport.h"
#include "printing/CibleRapportPDF.h"

#include <QBuffer>
#include <QDateTime>
#include <QPainter>
#include <QPdfWriter>

VW_RESOURCESTRING(SCopyright, "© %1 %2");

namespace {
// Puts the canvas's font back at the end of the scope, also when an exception passes. It keeps a
// reference, so the canvas must outlive it.
class TPoliceRestauree
{
public:
    explicit TPoliceRestauree(TCanvas& ACanvas) : FCanvas(ACanvas), FPolice(ACanvas.Font) {}
    ~TPoliceRestauree() { FCanvas.Font = FPolice; }
    TPoliceRestauree(const TPoliceRestauree&) = delete;
    TPoliceRestauree& operator=(const TPoliceRestauree&) = delete;

private:
    TCanvas& FCanvas;
    TFont    FPolice;
};
} // namespace

QString TRapport::LigneCopyright() const
{
    // Trimmed so that an empty product name leaves no space after the year.
    return LoadResString(SCopyright).arg(QDate::currentDate().year()).arg(FOptions->NomProduit).trimmed();
}

// The parts that are switched on, joined by " - "; a part that is off or empty leaves no
// separator. With the page and the base but no date, this gives "Page 1 - Lycée 2027".
QString TRapport::TexteEnteteDroite() const
{
    const TOptionsRapport& o = *FOptions;
    QStringList droite;
    if (o.AvecDate) droite << QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm"));
    if (o.AvecPage && FCibleCourante) {
        const TListeDocuments& d = FCibleCourante->Documents();
        // The number is the count of pages at the time of the call, in the current document when
        // each resource has its own, else in the single document. It is therefore right only while
        // the page being finished is the last one.
        const int32_t n = FCibleCourante->OptionsCible().UnDocumentParRessource ? d.NombrePagesDocumentCourant()
                                                                               : d.DocumentUnique().Pages().Count();
        droite << TReservationRectsNumeroPage::StrPage() + QStringLiteral(" %1").arg(n);
    }
    if (o.AvecBase && !o.NomBase.isEmpty()) droite << o.NomBase;
    return droite.join(QStringLiteral(" - "));
}

QString TRapport::TexteNumeroPage(int32_t ANumero, int32_t ANombre) const
{
    const TReservationRectsNumeroPage& res = FReservationRectsNumeroPage;
    // For page 2 of 3 this gives "2/3", or "2" without the total; the label then makes it "Page
    // 2/3".
    QString texte = res.AvecPageTotale ? QStringLiteral("%1/%2").arg(ANumero).arg(ANombre) : QString::number(ANumero);
    if (res.LibellePage) texte = TReservationRectsNumeroPage::StrPage() + QLatin1Char(' ') + texte;
    return texte;
}

void TRapport::TerminerPage()
{
    // Registered before the header is drawn, because the header reads its page number from the
    // document's page count.
    FCibleCourante->EnregistrerPage(NumeroDernierePage());
    TCanvas* canvas = CanevasCourant();
    if (!canvas) return;
    struct TTamponLibere
    {
        TRapport& R;
        ~TTamponLibere()
        {
            // The canvas goes before the metafile, since it is still recording into it.
            R.FCanvasTampon.reset();
            R.FMetafileTampon.reset();
        }
    };
    {
        // the buffer of an n-up page goes even when a drawing call raises
        TTamponLibere tampon{*this};
        {
            // The inner scope ends before RecopierMassicotage, which destroys the buffer canvas:
            // the font must be put back while the canvas drawn on still exists.
            const TPoliceRestauree police(*canvas);
            DessinerEntete(*canvas);
            DessinerPied(*canvas);
        }
        RecopierMassicotage();
    }
}

void TRapport::DessinerEntete(TCanvas& ACanvas)
{
    // The body may have moved the origin and the size while blocks were placed; the header needs
    // those of the whole page.
    FOriginePage = FOriginePourNouvellePage;
    FTaillePage = FTaillePourNouvellePage;
    const TOptionsRapport& o = *FOptions;
    if (!o.EnTetePagePresente()) return;
    const TConvertisseurUnitesImp& c = Convertisseur();
    if (!o.PoliceEntete.Nom.isEmpty()) ACanvas.Font.Name = o.PoliceEntete.Nom;
    const int32_t hauteur = o.PoliceEntete.TailleSouhaiteeEnPixels(c);
    // The height is negative, which in a TFont means the character height without the internal
    // leading. Without a wanted size the canvas keeps its own.
    if (o.PoliceEntete.TailleSouhaitee > 0) ACanvas.Font.Height = -hauteur;
    const QString droite = TexteEnteteDroite();
    const QString gauche = o.AvecNomEtab ? o.EnteteGauche : QString();
    // The band lies just above the body and is as high as the wanted font: with an origin at 100
    // and a height of 30, it runs from 70 to 100.
    const TRect r = Rect(FOriginePage.X, FOriginePage.Y - hauteur, FOriginePage.X + FTaillePage.cx, FOriginePage.Y);
    if (o.DebugTrace) TTraceDebug::TraceZone(ACanvas, r, clBlue, QStringLiteral("debug entete"), &c);
    TDessinImp::EcrireTextesDroiteEtGaucheAjustes(ACanvas, r, droite, gauche,
                                                  o.PoliceEntete.TailleMinEnPixels(c), AlignVertHaut);
}

// Stacks the footer upwards from the bottom of the page: the maker's line, then the footer lines,
// then the custom footer. The variable bas is the lower edge of what comes next, so the order of
// the blocks is the layout itself.
void TRapport::DessinerPied(TCanvas& ACanvas)
{
    FOriginePage = FOriginePourNouvellePage;
    FTaillePage = FTaillePourNouvellePage;
    const TOptionsRapport& o = *FOptions;
    const TConvertisseurUnitesImp& c = Convertisseur();
    const int32_t gauche = FOriginePage.X, droite = FOriginePage.X + FTaillePage.cx;
    // The footer's height is not part of FTaillePage, so it is added: an origin at 100, a body of
    // 1400 and a footer of 120 put the bottom at 1620.
    int32_t bas = FOriginePage.Y + FTaillePage.cy + FHauteurReelPiedPage;
    TDessinImp::FixerPolice(ACanvas.Font, o.PolicePied.Nom, std::max(1, o.PolicePied.TailleMin), c);
    ACanvas.Font.Color = clBlack;
    ACanvas.Font.Style = {};
    if (o.AvecCopyright) {
        // the maker's line, at the very bottom
        const int32_t h = HauteurLigneCopyright();
        TDessinImp::EcrireTexte(ACanvas, Rect(gauche, bas - h, droite, bas), LigneCopyright(), AlignHorizCentre,
                                AlignVertCentre, true, QStringLiteral("."));
        bas -= h;
    }
    // The first option forces the lines whatever the others say. Otherwise AvecPied must be on and
    // the current printable, if there is one, must accept a footer.
    const bool lignesDues = o.VersionTemporaireOrigineClientServeur
                            || ((!FImprimableCourant || FImprimableCourant->AvecPiedDePage()) && o.AvecPied);
    const int32_t n = int32_t(o.Pied.size());
    const int32_t h = o.PolicePied.TailleSouhaiteeEnPixels(c);
    if (lignesDues && n > 0) {
        ACanvas.Font.Height = -h;
        for (int32_t i = 0; i < n; ++i)
            TDessinImp::EcrireTexte(ACanvas, Rect(gauche, bas - (n - i) * h, droite, bas - (n - i - 1) * h),
                                    o.Pied[i], AlignHorizGauche, AlignVertCentre, true, QStringLiteral("."));
    }
    if (FHauteurPiedDePagePersonnalise > 0 && FImprimableCourant) {
        // The custom footer goes up only by the lines really drawn: in the same example, one of 40
        // runs from 1600 to 1640.
        if (lignesDues) bas -= n * h;
        FImprimableCourant->DessinerPiedPersonnalise(ACanvas, Rect(gauche, bas - FHauteurPiedDePagePersonnalise, droite, bas));
    }
}

// Repeats the recorded piece over the real page. Without a buffer the page was drawn directly and
// nothing is left to do.
void TRapport::RecopierMassicotage()
{
    if (!FMetafileTampon) return;
    FTaillePage = FCibleCourante->GetTailleZoneImprimable();
    const TypeGrilleBlocs grille = TRepartiteurBloc::RepartirBlocs(
        FOptions->NbRepetitionsPourMassicotage, FOptions->Orientation == TPrinterOrientation::poLandscape);
    // Integer division, so a remainder stays unused at the right and the bottom. A zone of 1200 by
    // 1600 in 2 columns and 2 lines gives pieces of 600 by 800.
    const TSize piece{FTaillePage.cx / grille.Colonnes, FTaillePage.cy / grille.Lignes};
    FOriginePage = {0, 0};
    // The positions used by the body must be forgotten, so that the copies are laid out from the
    // top left corner of the whole zone.
    ReinitialiserPositions();
    FCanvasTampon.reset();   // closes the buffer's recording
    // Asked for after the reset, so that the copies do not go into the buffer they come from. If
    // the canvas is not a TPainterCanvas, the blocks are still taken and released, but nothing is
    // replayed.
    auto* page = dynamic_cast<TPainterCanvas*>(CanevasCourant());
    while (TBlocImpression* bloc = GetBloc(nullptr, piece, false)) {
        if (page) RejouerPageEnregistree(page->Painter(), *FMetafileTampon, QPoint(bloc->Rect().Left, bloc->Rect().Top));
        ReleaseBloc(bloc, false);
    }
    FMetafileTampon.reset();
    if (FOptions->DebugRectCanvas && page) {
        TCanvasStateGuard etat(*page);
        page->Pen.Color = clRed;
        page->Pen.Width = 5;
        page->Brush.Style = TBrushStyle::bsClear;
        page->Rectangle(page->ClipRect());
    }
}

// Runs once the pages exist, because the total is unknown before. It writes into the rectangles
// reserved during the generation; without any, it returns at once.
void TRapport::NumeroterPages()
{
    TReservationRectsNumeroPage& res = FReservationRectsNumeroPage;
    if (res.Count() == 0) return;
    const TConvertisseurUnitesImp& c = Convertisseur();
    const TListeDocuments& liste = FCibleCourante->Documents();
    std::vector<const TDocument*> documents;
    if (FCibleCourante->OptionsCible().UnDocumentParRessource)
        for (int32_t k = 0; k < liste.Count(); ++k) documents.push_back(liste.Items(k));
    else
        documents.push_back(&liste.DocumentUnique());
    for (const TDocument* d : documents) {
        const int32_t n = d->Pages().Count();
        int32_t i = 0;
        for (const TPage& p : d->Pages()) {
            // Counted before the skip below, so a page without a number still counts. The number
            // printed is the rank in the document, while FNumeroPage finds the canvas and the
            // rectangle: pages 4 and 5 forming one document show 1/2 and 2/2.
            ++i;
            const TRect r = res.GetRectPageNumero(p.FNumeroPage);
            TCanvas* canvas = GetCanvasApercu(p.FNumeroPage);
            // A document of one page is numbered only on request.
            if (!(res.AvecPageDeDocumentUnique || n > 1) || !canvas || r.IsEmpty()) continue;
            const TFontSauvegarde sauvegarde(&canvas->Font);
            canvas->Font.Name = res.Police().Nom;
            canvas->Font.Height = -res.Police().TailleSouhaiteeEnPixels(c);
            canvas->Font.Style = res.Style();
            if (FOptions->DebugTrace) TTraceDebug::TraceZone(*canvas, r, clGreen, QStringLiteral("debug no page"), &c);
            TDessinImp::EcrireTexteAjuste(*canvas, r, TexteNumeroPage(i, n), 1, res.Alignment(), AlignVertCentre, false, QString());
        }
    }
}

void TRapport::CreerArchives()
{
    TypeArchivesDocuments lot;
    if (!FCibleCourante) return;
    // A run that has registered no document yet gets its pages generated here, except for the two
    // target types that are excluded.
    if (FCibleCourante->Documents().Count() == 0 && FTypeCibleCourante != TypeCibleRapport::impCibleICAL
        && FTypeCibleCourante != TypeCibleRapport::impCiblePublication) {
        GenererPages();
        ValiderGenerationPage();
    }
    const TListeDocuments& liste = FCibleCourante->Documents();
    InitProgression(liste.Count());
    qint64 total = 0;
    for (int32_t k = 0; k < liste.Count(); ++k) {
        const TDocument& d = *liste.Items(k);
        std::unique_ptr<QIODevice> flux = GenererStreamPDFDocument(d, true);
        // A null stream counts for zero bytes but still goes into the batch with its recipients.
        total += flux ? flux->size() : 0;
        lot.emplace_back(std::move(flux), d.Destinataires);
        Progresser(1);
        // Tested after the document is added, so a batch can pass the limit by its last document,
        // and a document larger than the limit still goes out. The last document sends the rest,
        // so no batch is ever empty.
        if (total > TailleLotArchives || k == liste.Count() - 1) {
            ArchiverDocuments(lot);
            lot.clear();
            total = 0;
        }
    }
}

std::unique_ptr<QIODevice> TRapport::GenererStreamPDFDocument(const TDocument& ADocument, bool APourArchivage)
{
    (void)APourArchivage;
    // the document's pages through a passing PDF generation: the same writer and protection as files
    auto flux = std::make_unique<QBuffer>();
    flux->open(QIODevice::ReadWrite);
    TCibleRapportGenerationPDF* generation = NewObject<TCibleRapportGenerationPDF>(this);
    // The generation object is freed on both paths; the buffer belongs to its unique_ptr.
    try {
        generation->PreparerExport(false);
        generation->GenererPDF(&ADocument, flux.get(), false);
    } catch (...) {
        FreeObject(generation);
        throw;
    }
    FreeObject(generation);
    // Writing left the position at the end, and a reader would find nothing there.
    flux->seek(0);
    return flux;
}
