/*
 * Checks the report's targets without a real printer: who frees them, how they set margins and
 * page sizes, and how recorded pages reach the documents. The larger part turns letters into
 * pictures: PagesDeLettres lays out a report with three recipients, records its pages and replays
 * them into grey images. One test compares these with kept pictures at 150 dpi, another compares
 * the place of the text at 150 and 600 dpi. Test printers are set up before each report, and the
 * static screen resolution is held by a guard object for the length of a test.
 */
#include "printing/CibleRapport.h"

#include "printing/ImprimantesEssai_testsupport.h"
#include "printing/Rapport.h"
#include "printing/RapportEssai_testsupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

namespace {
// Fixes the screen resolution for a scope. The value is static, so the destructor resets it for
// the tests that follow; declared before the report, the guard outlives it.
struct TEcran96
{
    TEcran96() { TCibleRapportImage::DefinirResolutionEcran({96, 96}); }
    ~TEcran96() { TCibleRapportImage::DefinirResolutionEcran({}); }
};
} // namespace

TEST(CibleRapport, TheTableOfTargets)
{
    TImprimantesEssai imprimantes({}, {});
    TRapport rapport;
    bool premiere = false, seconde = false, aucune = false;
    auto* a = NewObject<TCibleImageEssai>(&rapport);
    // The target sets the flag when it is destroyed, which is how the test sees who frees it and
    // when.
    a->Detruite = &premiere;
    auto* b = NewObject<TCibleImageEssai>(&rapport);
    b->Detruite = &seconde;
    auto* z = NewObject<TCibleImageEssai>(&rapport);
    z->Detruite = &aucune;
    TListeCibleRapport& t = rapport.ListeCibles();
    // The table takes ownership even under impCibleAucune: the lookup answers null, yet Vider
    // frees this target with the others.
    t.AjouterCible(z, TypeCibleRapport::impCibleAucune);
    EXPECT_EQ(t.GetCibleRapport(TypeCibleRapport::impCibleAucune), nullptr) << "even when one was stored under 0";
    t.AjouterCible(a, TypeCibleRapport::impCiblePDF);
    EXPECT_EQ(t.GetCibleRapport(TypeCibleRapport::impCiblePDF), a);
    EXPECT_EQ(t.GetCibleRapport(TypeCibleRapport::impCibleMaileva), nullptr);
    t.AjouterCible(b, TypeCibleRapport::impCiblePDF);
    EXPECT_TRUE(premiere) << "a second target of the kind frees the first";
    EXPECT_EQ(t.GetCibleRapport(TypeCibleRapport::impCiblePDF), b);
    // The flags are declared after the report and so end before it. Emptying the table here
    // destroys the targets while their flags still exist.
    t.Vider();
    EXPECT_TRUE(seconde);
    EXPECT_TRUE(aucune);
}

TEST(CibleRapport, PostalMarginsAndPagesRegisteredOnce)
{
    TImprimantesEssai imprimantes({QStringLiteral("Essai")}, QStringLiteral("Essai"));
    imprimantes.Source().Resolution = 150;
    const TEcran96 ecran;
    TRapport rapport;
    auto* cible = NewObject<TCibleImageEssai>(&rapport);
    rapport.ListeCibles().AjouterCible(cible, TypeCibleRapport::impCibleMaileva);
    rapport.SetCibleRapport(cible, TypeCibleRapport::impCibleMaileva);
    // Starts from another unit and an odd value on one side, to show that SetAvecMargesMaileva
    // replaces both the unit and all four values.
    cible->OptionsCible().MargesNonImprimable().SetUnite(TypeUniteImp::impPixel);
    cible->OptionsCible().MargesNonImprimable().SetValeur(0, 5);
    cible->SetAvecMargesMaileva(true);
    const TMarges& np = cible->OptionsCible().MargesNonImprimable();
    EXPECT_EQ(np.Unite(), TypeUniteImp::impCentimetre);
    for (int32_t i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(np.Valeur(i), 1.3) << i;

    TOptionsRapport& o = rapport.Options();
    o.Orientation = TPrinterOrientation::poPortrait;
    o.AvecDate = o.AvecPage = o.AvecBase = o.AvecNomEtab = false;
    o.MargesPage.SetGauche(1);
    o.MargesPage.SetHaut(2);
    NewObject<TImprimableEssai>(&rapport, std::vector<TSize>{{100, 100}});
    rapport.GenererPages();
    const TConvertisseurUnitesImp& c = rapport.Convertisseur();
    // Across, max(1, 1.3) = 1.3 cm; down, max(2, 1.3) = 2 cm. The margins were chosen so that each
    // side of the comparison wins once.
    EXPECT_EQ(rapport.OriginePage(), (TPoint{c.CentimetresEnPixelsX(1.3), c.CentimetresEnPixelsY(2)}))
        << "the larger of each margin and 1.3 cm";

    // The second call for the same page must add nothing, neither to the single document nor to
    // the list of documents.
    cible->EnregistrerPage(1);
    cible->EnregistrerPage(1);
    EXPECT_EQ(cible->Documents().DocumentUnique().Pages().Count(), 1);
    ASSERT_EQ(cible->Documents().Count(), 1);
    EXPECT_EQ(cible->Documents().Items(0)->Pages().Count(), 1);
    rapport.LibererPages();
    EXPECT_EQ(cible->Documents().Count(), 0) << "released with the pages";
}

TEST(CibleRapportImage, PageSizes)
{
    TImprimantesEssai imprimantes({}, {});
    const TEcran96 ecran;
    TRapport rapport;
    auto* cible = NewObject<TCibleRapportImage>(&rapport);
    rapport.ListeCibles().AjouterCible(cible, TypeCibleRapport::impCiblePDF);
    ASSERT_FALSE(cible->AvecImprimante());
    EXPECT_EQ(cible->Resolution(), (TSize{600, 600}));
    TRenduImage& rendu = cible->Options().RenduImage();
    EXPECT_EQ(rendu.FormatDocument, TypeFormatDocument::impPersonnalise);
    struct Cas
    {
        const char* nom;
        TypeFormatDocument format;
        TPrinterOrientation orientation;
        TSize attendue;
    };
    // The A4 figures are those of the report's own conversion, a few pixels above the plain 21 /
    // 2.54 x 600 = 4960.6. The custom size follows the screen: 600 / 96 = 6.25, so 6400 x 4800
    // matches 1024 x 768 screen pixels, whatever the orientation.
    const Cas cas[] = {
        {"A4 portrait", TypeFormatDocument::impA4, TPrinterOrientation::poPortrait, {4963, 7019}},
        {"A4 landscape", TypeFormatDocument::impA4, TPrinterOrientation::poLandscape, {7019, 4963}},
        {"A5 portrait", TypeFormatDocument::impA5, TPrinterOrientation::poPortrait, {3494, 4963}},
        {"custom, portrait", TypeFormatDocument::impPersonnalise, TPrinterOrientation::poPortrait, {6400, 4800}},
        {"custom, landscape: never swapped", TypeFormatDocument::impPersonnalise, TPrinterOrientation::poLandscape, {6400, 4800}},
    };
    // The same target serves all cases, so the size must be worked out from the current options at
    // each call and not kept from an earlier one.
    for (const Cas& k : cas) {
        rendu.FormatDocument = k.format;
        rapport.Options().Orientation = k.orientation;
        EXPECT_EQ(cible->GetTailleZoneImprimable(), k.attendue) << k.nom;
    }
    // Starts as true, so that the check proves RelireParametres writes false and does not merely
    // leave the variable alone.
    bool change = true;
    cible->RelireParametres(change);
    EXPECT_FALSE(change);
    rendu.FormatDocument = TypeFormatDocument::impA4;
    cible->ChangerOrientation(TPrinterOrientation::poLandscape);
    // In tenths of a millimetre: 297.0 x 210.0 mm, the longer side first once the page is turned.
    EXPECT_EQ(rapport.TaillePapier(), (TSize{2970, 2100}));
    EXPECT_FALSE(cible->Lancer());
    EXPECT_EQ(rapport.NumeroDernierePage(), 0) << "nothing produced";
}

namespace {
// A letter: the address block, then paragraphs, for each of its sources.
std::vector<QImage> PagesDeLettres(int32_t AResolution, std::vector<QRect>* ATextes = nullptr)
{
    // The test printer carries the resolution, so the whole layout is done at AResolution and the
    // images below are its pixels, not a scaled copy.
    TImprimantesEssai imprimantes({QStringLiteral("Essai")}, QStringLiteral("Essai"));
    imprimantes.Source().Resolution = AResolution;
    const TEcran96 ecran;
    TRapport rapport;
    auto* cible = NewObject<TCibleImageEssai>(&rapport);
    cible->Options().RenduImage().FormatDocument = TypeFormatDocument::impA4;
    rapport.ListeCibles().AjouterCible(cible, TypeCibleRapport::impCiblePDF);
    rapport.SetCibleRapport(cible, TypeCibleRapport::impCiblePDF);
    TOptionsRapport& o = rapport.Options();
    o.Orientation = TPrinterOrientation::poPortrait;
    for (int32_t i = 0; i < 4; ++i) o.MargesPage.SetValeur(i, 1.5);
    o.AvecDate = false;   // the pages do not move with the clock
    o.AvecPage = true;
    o.AvecNomEtab = true;
    o.EnteteGauche = QStringLiteral("Lycée Jean Moulin — Vie scolaire");
    o.Pied = QStringList{QStringLiteral("12 rue des Écoles, 69000 Lyon"), QStringLiteral("Téléphone 04 00 00 00 00"),
                         QStringLiteral("Courrier confidentiel")};
    o.NomProduit = QStringLiteral("Console d'administration");
    auto* lettre = NewObject<TImprimableEssai>(&rapport);
    // sizes in centimetres, as a real printable measures them
    lettre->BlocsParSource = [lettre](TSourceImprimable*) {
        const TConvertisseurUnitesImp& c = lettre->Convertisseur();
        return std::vector<TSize>{{c.CentimetresEnPixelsX(15), c.CentimetresEnPixelsY(3)},
                                  {c.CentimetresEnPixelsX(15), c.CentimetresEnPixelsY(12)}};
    };
    lettre->AuBloc = [](TImprimableEssai& AImp, TBlocImpression& ABloc) {
        // The cast holds because the sources added to this report are all TSourceLettreEssai.
        auto* s = static_cast<TSourceLettreEssai*>(AImp.Source());
        // The height tells the two blocks apart: the address has 3 cm, the paragraph 12 cm, and
        // the limit is 5 cm. A change of block sizes that crosses the limit would swap their
        // texts.
        AImp.Texte = ABloc.Rect().Height() < AImp.Convertisseur().CentimetresEnPixelsY(5) ? s->Nom + QStringLiteral("\n3 place Bellecour\n69002 Lyon")
                                                  : QStringLiteral("Madame, Monsieur, votre code personnel vous attend au secrétariat.");
    };
    for (const char* n : {"Mme Durand", "M. Petit", "Mme Lefèvre"}) rapport.AjouterSourceImprimable(NewObject<TSourceLettreEssai>(QString::fromUtf8(n)));
    rapport.GenererPages();
    rapport.ValiderGenerationPage();
    std::vector<QImage> pages;
    // Pages are numbered from 1, and the last number is 0 when there is none.
    for (int32_t i = 1; i <= rapport.NumeroDernierePage(); ++i) {
        const QPicture& p = *rapport.GetPageApercu(i);
        QImage image(p.boundingRect().size(), QImage::Format_Grayscale8);
        // Qt wants dots per metre: 150 / 0.0254 = 5905.5, rounded to 5906. With the density of the
        // recording, sizes given in points replay at the size they were laid out for.
        image.setDotsPerMeterX(qRound(AResolution / 0.0254));
        image.setDotsPerMeterY(qRound(AResolution / 0.0254));
        // A new QImage has undefined contents, so the paper must be painted before the text.
        image.fill(Qt::white);
        QPainter painter(&image);
        RejouerPageEnregistree(painter, p);
        // The painter has to let go of the image before it is copied into the list.
        painter.end();
        pages.push_back(image);
    }
    (void)ATextes;
    // The images hold their own pixels, so the recorded pages can go.
    rapport.LibererPages();
    return pages;
}

QRect BoiteSombre(const QImage& AImage, const QRect& AZone)
{
    QRect b;
    // Smallest rectangle around the pixels darker than mid-grey in the zone, or a null one if
    // there are none. The clipping keeps the row reads inside the image, which must have one byte
    // per pixel. Uniting with a null rectangle gives the other one, so the first dark pixel starts
    // the box.
    const QRect z = AZone.intersected(AImage.rect());
    for (int32_t y = z.top(); y <= z.bottom(); ++y) {
        const uchar* ligne = AImage.constScanLine(y);
        for (int32_t x = z.left(); x <= z.right(); ++x)
            if (ligne[x] < 128) b = b.united(QRect(x, y, 1, 1));
    }
    return b;
}
} // namespace

namespace {
// The kept reference pages, found above the test executable in the source tree.
QString DossierReferences()
{
    QDir d(QCoreApplication::applicationDirPath());
    // Looks in the executable's folder and up to five levels above it; an empty answer means not
    // found, which the caller must check.
    for (int32_t i = 0; i < 6; ++i) {
        if (d.exists(QStringLiteral("tests/fixtures/impression"))) return d.filePath(QStringLiteral("tests/fixtures/impression"));
        if (!d.cdUp()) break;
    }
    return {};
}
} // namespace

// The letters as a person looked at them: each page within a small tolerance of its kept
// reference, but for the maker's line, whose year moves.
TEST(CibleRapportImage, LetterPagesMatchTheirReferences)
{
    const QString dossier = DossierReferences();
    ASSERT_FALSE(dossier.isEmpty()) << "tests/fixtures/impression not found";
    const std::vector<QImage> pages = PagesDeLettres(150);
    ASSERT_EQ(pages.size(), 3u);
    // A converter of its own, set to the resolution of the images, to find the maker's line in
    // pixels once the report is gone.
    TConvertisseurUnitesImp c150(TypeGenreHandleConvertisseur::ghcManuel);
    c150.SetPixelsPerInchPrinter({150, 150});
    // the share of pixels that differ, the maker's line (right above the 1.5 cm bottom margin) aside
    const auto ecart = [&](const QImage& APage, const QImage& AReference) {
        // Pages and references must have the same size and one byte per pixel, since rows are read
        // side by side. The band left out ends 1.5 cm above the bottom edge, about 89 pixels at
        // 150 dpi, and skipped rows count in neither total.
        const int32_t basMarque = APage.height() - c150.CentimetresEnPixelsY(1.5);
        const int32_t hautMarque = basMarque - c150.PicasEnPixelsY(5) - 2;
        int64_t differents = 0, compares = 0;
        for (int32_t y = 0; y < AReference.height(); ++y) {
            if (y >= hautMarque && y <= basMarque) continue;
            const uchar* a = AReference.constScanLine(y);
            const uchar* b = APage.constScanLine(y);
            // Only a gap of more than 64 grey levels out of 255 counts, so slight differences in
            // the smoothing of letters do not.
            for (int32_t x = 0; x < AReference.width(); ++x, ++compares)
                if (std::abs(int32_t(a[x]) - int32_t(b[x])) > 64) ++differents;
        }
        return double(differents) / double(compares);
    };
    std::vector<QImage> references;
    for (size_t i = 0; i < pages.size(); ++i) {
        const QString nom = QStringLiteral("lettre_150_p%1.png").arg(i + 1);
        // With this variable set, the references are overwritten before they are read, so each
        // page is compared with itself. The new pictures need a look by eye and a further run
        // without the variable.
        if (qEnvironmentVariableIsSet("VW_REFERENCES_IMPRESSION")) pages[i].save(QDir(dossier).filePath(nom));
        references.push_back(QImage(QDir(dossier).filePath(nom)).convertToFormat(QImage::Format_Grayscale8));
        ASSERT_EQ(references.back().size(), pages[i].size()) << nom.toStdString();
        // On a full A4 page at 150 dpi, about 1240 x 1754 pixels, this allows some 430 pixels to
        // differ.
        EXPECT_LT(ecart(pages[i], references.back()), 0.0002) << nom.toStdString();
    }
    // the tolerance still sees another recipient's name
    EXPECT_GT(ecart(pages[0], references[1]), 0.0002);
}

TEST(CibleRapportImage, LetterPagesHoldTheirTextAtAnyResolution)
{
    const std::vector<QImage> a150 = PagesDeLettres(150);
    const std::vector<QImage> a600 = PagesDeLettres(600);
    ASSERT_EQ(a150.size(), 3u) << "one page per letter";
    ASSERT_EQ(a600.size(), 3u);
    // Left in the working folder for a person to look at; the test does not read them back.
    for (size_t i = 0; i < a150.size(); ++i) a150[i].save(QStringLiteral("rapport_lettre_150_p%1.png").arg(i + 1));
    // header, address, paragraph and footer bands, as fractions of the page
    const double bandes[][4] = {{0, 0, 1, 0.06}, {0, 0.06, 1, 0.2}, {0, 0.2, 1, 0.8}, {0, 0.85, 1, 1}};
    // Each band is left, top, right, bottom. Only the first letter is measured, and a band without
    // dark pixels fails the test, so every part of the page must hold some text.
    for (const auto& z : bandes) {
        const auto zone = [&](const QImage& AImage) {
            return QRect(int(z[0] * AImage.width()), int(z[1] * AImage.height()), int((z[2] - z[0]) * AImage.width()),
                         int((z[3] - z[1]) * AImage.height()));
        };
        const QRect b150 = BoiteSombre(a150[0], zone(a150[0]));
        const QRect b600 = BoiteSombre(a600[0], zone(a600[0]));
        ASSERT_FALSE(b150.isNull()) << z[1];
        ASSERT_FALSE(b600.isNull()) << z[1];
        // the same place relative to the page, within a pixel at 150 dpi
        const double ex = 1.5 / a150[0].width(), ey = 1.5 / a150[0].height();
        EXPECT_NEAR(double(b150.left()) / a150[0].width(), double(b600.left()) / a600[0].width(), ex) << z[1];
        EXPECT_NEAR(double(b150.top()) / a150[0].height(), double(b600.top()) / a600[0].height(), ey) << z[1];
        // The right and bottom edges get more room than the left and top ones: rounding in the
        // width of letters can add up along a line, and the right edge has four times the
        // tolerance, or 6 pixels at 150 dpi.
        EXPECT_NEAR(double(b150.right()) / a150[0].width(), double(b600.right()) / a600[0].width(), 4 * ex) << z[1];
        EXPECT_NEAR(double(b150.bottom()) / a150[0].height(), double(b600.bottom()) / a600[0].height(), 2 * ey) << z[1];
    }
}
