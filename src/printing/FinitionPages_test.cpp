/*
 * Checks the finishing of pages on a test target: header text, footer stack, page numbers and
 * archive batches. TFinition sets up a report on A4 with margins of 1 cm, and each test generates
 * pages, then compares positions or counts dark pixels in the replayed page. Pages are freed with
 * LibererPages before the report goes.
 */
#include "printing/Rapport.h"

#include "printing/ImprimantesEssai_testsupport.h"
#include "printing/RapportEssai_testsupport.h"

#include <QDate>
#include <QImage>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// The printers are declared before the report, so they are built first and destroyed last. The
// screen resolution is a static setting shared by the tests, hence its reset in the destructor.
struct TFinition
{
    explicit TFinition(bool AAvecImprimante = true, int32_t AResolution = 150)
        : imprimantes(AAvecImprimante ? QStringList{QStringLiteral("Essai")} : QStringList{},
                      AAvecImprimante ? QStringLiteral("Essai") : QString())
    {
        imprimantes.Source().Resolution = AResolution;
        TCibleRapportImage::DefinirResolutionEcran({96, 96});
        cible = NewObject<TCibleImageEssai>(&rapport);
        cible->Options().RenduImage().FormatDocument = TypeFormatDocument::impA4;
        rapport.ListeCibles().AjouterCible(cible, TypeCibleRapport::impCiblePDF);
        rapport.SetCibleRapport(cible, TypeCibleRapport::impCiblePDF);
        TOptionsRapport& o = rapport.Options();
        o.Orientation = TPrinterOrientation::poPortrait;
        for (int32_t i = 0; i < 4; ++i) o.MargesPage.SetValeur(i, 1);
        o.NomProduit = QStringLiteral("Console d'administration");
    }
    ~TFinition() { TCibleRapportImage::DefinirResolutionEcran({}); }

    TImprimableEssai* Imprimable(std::vector<TSize> ABlocs) { return NewObject<TImprimableEssai>(&rapport, std::move(ABlocs)); }

    TImprimantesEssai imprimantes;
    TRapport rapport;
    TCibleImageEssai* cible = nullptr;
};

// Counts the pixels darker than mid-grey, to tell whether something was drawn in a zone. The zone
// is first cut to the image, because reading a pixel outside it is invalid; bottom() and right()
// of a QRect are inclusive.
int32_t Sombres(const QImage& AImage, const QRect& AZone)
{
    int32_t n = 0;
    const QRect z = AZone.intersected(AImage.rect());
    for (int32_t y = z.top(); y <= z.bottom(); ++y)
        for (int32_t x = z.left(); x <= z.right(); ++x)
            if (qGray(AImage.pixel(x, y)) < 128) ++n;
    return n;
}

// A custom footer of fixed height that notes the rectangles it receives. It spoils the font before
// it may raise, so that the restoring of the font has something to undo.
class TModelePiedEssai : public TAvecInterfaces<TObjetInterfacable, IModeleEntetePied>
{
    VW_CLASS(TModelePiedEssai, TObjetInterfacable)
public:
    TModelePiedEssai() : inherited(true) {}
    int32_t Hauteur(TCanvas&, int32_t) override { return 40; }
    void Dessiner(TCanvas& ACanvas, const TRect& ARect) override
    {
        Rects.push_back(ARect);
        ACanvas.Font.Height = -3;   // a drawing that changes the page's font
        ACanvas.Font.Name = QStringLiteral("Courier New");
        if (Echouer) throw std::runtime_error("modèle");
    }
    void PrendreContexte(IInterface*) override {}
    uint32_t Identifiant() override { return 7; }
    std::vector<TRect> Rects;
    bool Echouer = false;
};

} // namespace

TEST(FinitionPages, HeaderPresenceAndText)
{
    {
        TFinition f;
        TOptionsRapport& o = f.rapport.Options();
        // With these four options off no header is due, so the body must start exactly at the
        // margin of 1 cm.
        o.AvecDate = o.AvecPage = o.AvecBase = o.AvecNomEtab = false;
        ASSERT_FALSE(o.EnTetePagePresente());
        f.Imprimable({{100, 100}});
        f.rapport.GenererPages();
        EXPECT_EQ(f.rapport.OriginePage().Y, f.rapport.Convertisseur().CentimetresEnPixelsY(1)) << "the body at the top margin";
        f.rapport.LibererPages();
    }
    TFinition f;
    TOptionsRapport& o = f.rapport.Options();
    o.AvecDate = true;
    o.AvecBase = true;
    o.AvecPage = false;
    o.NomBase = QStringLiteral("Lycée 2027");
    // The date is matched by its shape, as its value changes from one run to the next.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d - Lycée 2027$"))
                    .match(f.rapport.TexteEnteteDroite())
                    .hasMatch())
        << f.rapport.TexteEnteteDroite().toStdString();
    o.AvecDate = false;
    o.AvecPage = true;
    f.Imprimable({{100, 100}});
    // The page number needs a generated page: it is read from the target's document, which then
    // holds one page.
    f.rapport.GenererPages();
    EXPECT_EQ(f.rapport.TexteEnteteDroite(), QStringLiteral("Page 1 - Lycée 2027"));
    EXPECT_GT(f.rapport.OriginePage().Y, f.rapport.Convertisseur().CentimetresEnPixelsY(1)) << "below the header";
    f.rapport.LibererPages();
}

TEST(FinitionPages, FooterLinesCustomFooterAndTheMakersLine)
{
    TFinition f;
    TOptionsRapport& o = f.rapport.Options();
    o.Pied = QStringList{QStringLiteral("Première ligne"), QStringLiteral("Deuxième ligne"), QStringLiteral("Troisième ligne")};
    TImprimableEssai* p = f.Imprimable({{100, 100}});
    const RefPtr<TModelePiedEssai> modele(NewObject<TModelePiedEssai>());
    p->ModelePied = modele.Get();
    // The same number as the model's Identifiant.
    p->Options().IdentModelePied = 7;
    f.rapport.GenererPages();
    ASSERT_FALSE(modele->Rects.empty());
    const TConvertisseurUnitesImp& c = f.rapport.Convertisseur();
    // The lower edge of the printable zone less the bottom margin; the footer is measured upwards
    // from here.
    const int32_t basPage = f.cible->GetTailleZoneImprimable().cy - c.CentimetresEnPixelsY(1);
    const int32_t h = o.PolicePied.TailleSouhaiteeEnPixels(c);
    const int32_t copyright = o.PolicePied.TailleMinEnPixels(c);
    const TRect r = modele->Rects.back();
    // From the bottom up come the maker's line in the small size, three lines in the wanted size,
    // then the 40 pixels of the model. The last rectangle noted belongs to the page just finished.
    EXPECT_EQ(r.Bottom, basPage - copyright - 3 * h) << "right above the three lines, above the maker's line";
    EXPECT_EQ(r.Height(), 40);
    EXPECT_TRUE(f.rapport.LigneCopyright().contains(QString::number(QDate::currentDate().year())));
    EXPECT_TRUE(f.rapport.LigneCopyright().contains(o.NomProduit));

    // a drawing call that raises: the page's font is put back
    TCanvas* canvas = f.rapport.GetCanvasApercu(1);
    ASSERT_NE(canvas, nullptr);
    const TFont avant = canvas->Font;
    modele->Echouer = true;
    // The page is finished a second time by a direct call. The model raises after changing the
    // font, so the font has to be put back while the exception passes through.
    EXPECT_THROW(f.rapport.TerminerPage(), std::runtime_error);
    EXPECT_EQ(canvas->Font, avant);
    modele->Echouer = false;

    // Back to normal before the pages are validated and replayed as images.
    f.rapport.ValiderGenerationPage();
    const QImage page = RejouerPage(*f.rapport.GetPageApercu(1), 150);
    page.save(QStringLiteral("rapport_pied_de_page.png"));
    const int32_t largeur = page.width();
    EXPECT_GT(Sombres(page, QRect(0, basPage - copyright, largeur, copyright)), 20) << "the maker's line is drawn";
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_GT(Sombres(page, QRect(0, basPage - copyright - (3 - i) * h, largeur, h)), 20) << "footer line " << i;
    f.rapport.LibererPages();
}

TEST(FinitionPages, PageNumbers)
{
    struct Cas
    {
        const char* nom;
        int32_t pages;
        bool unique;
        bool dessine;
    };
    // One page stays without a number unless AvecPageDeDocumentUnique asks for it; three pages are
    // numbered in any case.
    const Cas cas[] = {{"three pages", 3, false, true}, {"a single page", 1, false, false}, {"a single page, asked for", 1, true, true}};
    for (const Cas& k : cas) {
        TFinition f;
        // At 150 dots per inch an A4 page is about 1240 by 1754 pixels, so two blocks 1300 high
        // cannot share one and each block makes a page.
        TImprimableEssai* p = f.Imprimable(std::vector<TSize>(size_t(k.pages), TSize{1000, 1300}));
        std::vector<TRect> reserves;
        // Reserves 290 by 50 pixels in the lower right corner of each block, under the number of
        // the page being generated. The same rectangles are kept, in page order, to look for the
        // drawing later.
        p->AuBloc = [&](TImprimableEssai& AImp, TBlocImpression& ABloc) {
            const TRect b = ABloc.Rect();
            const TRect r = Rect(b.Right - 300, b.Bottom - 60, b.Right - 10, b.Bottom - 10);
            AImp.Rapport()->ReservationRectsNumeroPage().Ajouter(AImp.Rapport()->NumeroDernierePage(), r);
            reserves.push_back(r);
        };
        f.rapport.ReservationRectsNumeroPage().AvecPageDeDocumentUnique = k.unique;
        f.rapport.GenererPages();
        ASSERT_EQ(f.rapport.NumeroDernierePage(), k.pages) << k.nom;
        // The numbers are looked for only after this call, when the total is known.
        f.rapport.ValiderGenerationPage();
        for (int32_t i = 1; i <= k.pages; ++i) {
            const QImage page = RejouerPage(*f.rapport.GetPageApercu(i), 150);
            const TRect r = reserves[size_t(i - 1)];
            const int32_t n = Sombres(page, QRect(r.Left, r.Top, r.Width(), r.Height()));
            // The reserved zone must hold text in one case and stay entirely blank in the other.
            if (k.dessine) {
                EXPECT_GT(n, 50) << k.nom << " page " << i;
            }
            else EXPECT_EQ(n, 0) << k.nom;
            if (k.pages == 3 && i == 3) page.save(QStringLiteral("rapport_numero_page_3.png"));
        }
        f.rapport.LibererPages();
    }
    TFinition f;
    // The label and the total are on by default; they are switched off one after the other to see
    // each form.
    EXPECT_EQ(f.rapport.TexteNumeroPage(2, 3), QStringLiteral("Page 2/3"));
    f.rapport.ReservationRectsNumeroPage().LibellePage = false;
    EXPECT_EQ(f.rapport.TexteNumeroPage(3, 3), QStringLiteral("3/3"));
    f.rapport.ReservationRectsNumeroPage().AvecPageTotale = false;
    EXPECT_EQ(f.rapport.TexteNumeroPage(3, 3), QStringLiteral("3"));
}

namespace {
// A stream that says it holds 30,000,000 bytes without holding them.
class TFluxEssai : public QIODevice
{
public:
    TFluxEssai() { open(QIODevice::ReadOnly); }
    qint64 size() const override { return 30'000'000; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64) override { return -1; }
};

class TRapportArchive : public TRapport
{
public:
    std::vector<size_t> Lots;
    bool EstImpressionArchivee() override { return true; }
    void ArchiverDocuments(TypeArchivesDocuments& ADocuments) override { Lots.push_back(ADocuments.size()); }
    std::unique_ptr<QIODevice> GenererStreamPDFDocument(const TDocument& ADocument, bool APourArchivage) override
    {
        if (Reels) return TRapport::GenererStreamPDFDocument(ADocument, APourArchivage);
        return std::make_unique<TFluxEssai>();
    }
    bool Reels = false;
};
} // namespace

TEST(FinitionPages, ArchivesInBatches)
{
    TImprimantesEssai imprimantes({}, {});
    TCibleRapportImage::DefinirResolutionEcran({96, 96});
    TRapportArchive rapport;
    auto* cible = NewObject<TCibleImageEssai>(&rapport);
    rapport.ListeCibles().AjouterCible(cible, TypeCibleRapport::impCiblePDF);
    rapport.SetCibleRapport(cible, TypeCibleRapport::impCiblePDF);
    NewObject<TImprimableEssai>(&rapport, std::vector<TSize>{{100, 100}});
    // Five letters of 30,000,000 bytes: the total goes through 30, 60 and 90 million and passes
    // the limit at 120, which sends four documents. The fifth goes alone, as the last one.
    for (int32_t i = 0; i < 5; ++i) rapport.AjouterSourceImprimable(NewObject<TSourceLettreEssai>(QStringLiteral("Élève %1").arg(i)));
    EXPECT_TRUE(rapport.Lancer());
    EXPECT_EQ(rapport.Lots, (std::vector<size_t>{4, 1})) << "the first total above 100,000,000 bytes, then the rest";
    EXPECT_EQ(rapport.NumeroDernierePage(), 0) << "the pages are freed after the run";

    // the engine's own PDF of a document
    rapport.Reels = true;
    // The run has freed its pages, so they are generated again to have a document to export.
    rapport.GenererPages();
    const TDocument* d = cible->Documents().Items(0);
    ASSERT_NE(d, nullptr);
    const std::unique_ptr<QIODevice> flux = rapport.GenererStreamPDFDocument(*d, true);
    // Reading from the current position finds the PDF signature, so the stream is handed over
    // rewound to its start.
    EXPECT_TRUE(flux->readAll().startsWith("%PDF"));
    rapport.LibererPages();
    TCibleRapportImage::DefinirResolutionEcran({});
}
