/*
 * Runs the report engine on an image target and checks page breaks, block placement, duplex
 * padding, repeated copies, stored options and the state left by failures. Each test builds a
 * TEssai and adds printables and, where needed, sources; GenererPages then stops at the laid out
 * pages, while Lancer does the whole run. TImprimableEssai notes the page, rectangle and source of
 * each block it prints in Recus, which many of the checks read. Pages made by GenererPages are
 * freed with LibererPages.
 */
#include "printing/Rapport.h"

#include "testing/ProgressionRelevee.h"
#include "printing/ImprimantesEssai_testsupport.h"
#include "printing/RapportEssai_testsupport.h"

#include <QDate>
#include <QImage>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// A report on an image target, A4, margins of 1 cm, at 150 dots per inch (a printer of that
// resolution) or at the 600 of no printer.
struct TEssai
{
    // The report sees either one printer, which is also the default, or an empty list. The target
    // must be registered under a kind before it is chosen under that kind.
    explicit TEssai(bool AAvecImprimante = true)
        : imprimantes(AAvecImprimante ? QStringList{QStringLiteral("Essai")} : QStringList{},
                      AAvecImprimante ? QStringLiteral("Essai") : QString())
    {
        // Set before any page is generated: the pixel sizes expected by the tests depend on 150
        // dots per inch.
        imprimantes.Source().Resolution = 150;
        // A static setting, shared by all reports, so the destructor has to put it back for the
        // tests that follow.
        TCibleRapportImage::DefinirResolutionEcran({96, 96});
        cible = NewObject<TCibleImageEssai>(&rapport);
        cible->Options().RenduImage().FormatDocument = TypeFormatDocument::impA4;
        rapport.ListeCibles().AjouterCible(cible, TypeCibleRapport::impCiblePDF);
        rapport.SetCibleRapport(cible, TypeCibleRapport::impCiblePDF);
        TOptionsRapport& o = rapport.Options();
        o.Orientation = TPrinterOrientation::poPortrait;
        // One centimetre is 59 pixels at this resolution (150 / 2.54 = 59.06).
        for (int32_t i = 0; i < 4; ++i) o.MargesPage.SetValeur(i, 1);
        o.AvecNomEtab = true;
        o.EnteteGauche = QStringLiteral("Lycée Jean Moulin");
        o.NomProduit = QStringLiteral("Console");
    }
    ~TEssai() { TCibleRapportImage::DefinirResolutionEcran({}); }

    // Building the printable with the report is enough to register it; the order of creation is
    // the order of printing and of GetImprimable.
    TImprimableEssai* Imprimable(std::vector<TSize> ABlocs)
    {
        return NewObject<TImprimableEssai>(&rapport, std::move(ABlocs));
    }
    // A source, unlike a printable, has to be added explicitly. The report then owns it, so
    // callers must not delete the pointer.
    TSourceLettreEssai* Source(const QString& ANom)
    {
        auto* s = NewObject<TSourceLettreEssai>(ANom);
        rapport.AjouterSourceImprimable(s);
        return s;
    }

    // Members are built in this order and destroyed in reverse, so the printers exist before the
    // report and outlast it.
    TImprimantesEssai imprimantes;
    TRapport rapport;
    TCibleImageEssai* cible = nullptr;
};

std::vector<TSize> Blocs(int32_t ANombre, TSize ATaille)
{
    return std::vector<TSize>(size_t(ANombre), ATaille);
}

// Counts the pixels whose grey level is under 128. The right and bottom of a QRect are still
// inside it, hence <= in both loops: 110 pixels from 27 end at 136. The zone must lie within the
// image.
int32_t NombrePixelsSombres(const QImage& AImage, const QRect& AZone)
{
    int32_t n = 0;
    for (int32_t y = AZone.top(); y <= AZone.bottom(); ++y)
        for (int32_t x = AZone.left(); x <= AZone.right(); ++x)
            if (qGray(AImage.pixel(x, y)) < 128) ++n;
    return n;
}

} // namespace

TEST(Rapport, NothingToPrint)
{
    {
        TEssai e;
        try {
            e.rapport.Lancer();
            FAIL() << "no printable";
        } catch (const EExceptionImpressionAucuneDonnee& x) {
            EXPECT_EQ(x.Message(), QStringLiteral("Aucune donnée à imprimer !"));
        }
    }
    TEssai e;
    // Blocks are offered here, but Imprimer answers false for each, so no page keeps any content.
    // A source alone does not count as data.
    for (int32_t i = 0; i < 2; ++i) e.Imprimable(Blocs(2, {100, 100}))->RienNImprime = true;
    e.Source(QStringLiteral("Martin"));
    EXPECT_THROW(e.rapport.Lancer(), EExceptionImpressionAucuneDonnee);
    EXPECT_EQ(e.rapport.NumeroDernierePage(), 0) << "the pages are freed";
}

TEST(Rapport, ABlankPageIsDroppedAndTheCursorGoesBack)
{
    TEssai e;
    e.Imprimable(Blocs(1, {300, 200}));
    // With no source, each printable opens its own page: this one gets page 2 and leaves it blank.
    TImprimableEssai* vide = e.Imprimable(Blocs(1, {300, 200}));
    vide->RienNImprime = true;
    e.rapport.GenererPages();
    EXPECT_EQ(e.rapport.NumeroDernierePage(), 1);
    // where the cursor stood when the dropped page was opened: below the first block
    const TPoint origine = e.rapport.OriginePage();
    // Two positions come back: the next free row is 200 below the origin, under the block, while
    // the next free block is still on the first row, 300 to the right.
    EXPECT_EQ(e.rapport.PosLigneLibreY(), origine.Y + 200);
    EXPECT_EQ(e.rapport.PosBlocLibre(), (TPoint{origine.X + 300, origine.Y}));
    e.rapport.LibererPages();
}

TEST(Rapport, WhichPrintablesStartANewPage)
{
    struct Cas
    {
        const char* nom;
        int32_t sources;
        bool nouvellePage;
        bool secondPaysage;
        int32_t pages;
    };
    // Four blocks of 200 by 100 fit on one page, so a second page can come only from a forced
    // break. Two sources with two printables give those four blocks: two pages if the sources ask
    // for a new page, otherwise one.
    const Cas cas[] = {
        {"no source: every printable", 0, true, false, 2},
        {"sources: the first printable of each", 2, true, false, 2},
        {"sources not asking for it", 2, false, false, 1},
        {"a printable of the other orientation", 0, true, true, 2},
        {"the other orientation, within a source", 1, true, true, 2},
    };
    for (const Cas& k : cas) {
        TEssai e;
        TImprimableEssai* a = e.Imprimable(Blocs(1, {200, 100}));
        TImprimableEssai* b = e.Imprimable(Blocs(1, {200, 100}));
        if (k.secondPaysage) b->Orientation = TPrinterOrientation::poLandscape;
        for (int32_t s = 0; s < k.sources; ++s) e.Source(QStringLiteral("S%1").arg(s))->NouvellePage = k.nouvellePage;
        e.rapport.GenererPages();
        EXPECT_EQ(e.rapport.NumeroDernierePage(), k.pages) << k.nom;
        if (k.secondPaysage) {
            // the page is laid out again: wider than high, the block on the new page
            const QRect r = e.rapport.GetPageApercu(2)->boundingRect();
            EXPECT_GT(r.width(), r.height()) << k.nom;
            EXPECT_EQ(b->Recus.at(0).Page, 2) << k.nom;
            EXPECT_EQ(e.rapport.GetPageApercu(1)->boundingRect().height(), r.width()) << k.nom;
            EXPECT_EQ(e.rapport.Options().Orientation, TPrinterOrientation::poPortrait) << "restored: " << k.nom;
        }
        if (k.sources == 2) {
            // The second entry of the first printable is its block for the second source, exactly
            // where the break has to fall.
            EXPECT_EQ(a->Recus.at(1).Page, k.nouvellePage ? 2 : 1) << k.nom;
        }
        e.rapport.LibererPages();
    }
}

TEST(Rapport, BlockPlacement)
{
    // body of an A4 page at 150 dpi with 1 cm margins: 1122 wide
    TEssai e;
    // With a body 1122 wide, 500 + 500 fits on the first row; the third block does not and goes
    // down by the row's greatest height, 150. It leaves 622, too little for 1000, so the fourth
    // starts at 150 + 100 = 250 and ends at 550. The fifth, 1300 high, does not fit below that and
    // opens page 2. The last is wider than the body and is cut to it.
    TImprimableEssai* p = e.Imprimable({{500, 100}, {500, 150}, {500, 100}, {1000, 300}, {800, 1300}, {5000, 300}});
    e.rapport.GenererPages();
    const TPoint o = e.rapport.OriginePage();
    const TSize corps = e.rapport.TaillePage();
    // The placements below hold only in this range: two blocks of 500 must fit side by side and
    // three must not.
    ASSERT_GT(corps.cx, 1000);
    ASSERT_LT(corps.cx, 1500);
    ASSERT_EQ(p->Recus.size(), 6u);
    const auto& r = p->Recus;
    EXPECT_EQ(r[0].Rect, Rect(o.X, o.Y, o.X + 500, o.Y + 100));
    EXPECT_EQ(r[1].Rect, Rect(o.X + 500, o.Y, o.X + 1000, o.Y + 150)) << "on the same row";
    EXPECT_EQ(r[2].Rect, Rect(o.X, o.Y + 150, o.X + 500, o.Y + 250)) << "a new row at the left margin, below the tallest";
    EXPECT_EQ(r[3].Page, 1);
    EXPECT_EQ(r[3].Rect, Rect(o.X, o.Y + 250, o.X + 1000, o.Y + 550)) << "wider than the rest of the row: below it";
    EXPECT_EQ(r[4].Page, 2) << "taller than the rest of the page: a new page";
    EXPECT_EQ(r[4].Rect, Rect(o.X, o.Y, o.X + 800, o.Y + 1300));
    EXPECT_EQ(r[5].Page, 3) << "larger than a page: a page of its own";
    EXPECT_EQ(r[5].Rect, Rect(o.X, o.Y, o.X + corps.cx, o.Y + corps.cy)) << "the whole body";
    e.rapport.LibererPages();
}

TEST(Rapport, GuttersAndRegularCuts)
{
    TEssai e;
    TImprimableEssai* p = e.Imprimable(Blocs(3, {300, 100}));
    // Value 0 is the gap between columns, value 1 the gap between rows, in the pixels
    // TImprimableEssai chose as unit.
    p->Options().GouttieresBlocs.SetValeur(0, 10);
    p->Options().GouttieresBlocs.SetValeur(1, 20);
    // Three blocks of 300 would fit on one row; obForcerAGauche gives each its own, so the second
    // starts at 100 + 20 = 120.
    p->OptionsBloc = obForcerAGauche | obBlocFixe;
    e.rapport.GenererPages();
    const TPoint o = e.rapport.OriginePage();
    EXPECT_EQ(p->Recus[0].Rect.Top, o.Y) << "no gutter at the top of the body";
    EXPECT_EQ(p->Recus[1].Rect.Top, o.Y + 120) << "forced to the left, below a vertical gutter";
    EXPECT_EQ(p->Recus[1].Rect.Left, o.X);
    TGouttieres g;
    g.SetUnite(TypeUniteImp::impPixel);
    g.SetValeur(0, 10);
    g.SetValeur(1, 20);
    const TSize t = e.rapport.TaillePage();
    // Gutters lie only between parts: three columns have two of 10 and two rows have one of 20, so
    // 20 comes off in both directions before the division.
    EXPECT_EQ(e.rapport.DecoupageRegulierDeLaPage(3, 2, g), (TSize{(t.cx - 20) / 3, (t.cy - 20) / 2}));
    e.rapport.LibererPages();
}

TEST(Rapport, NUpPagesCarryTheCopies)
{
    TEssai e;
    e.rapport.Options().NbRepetitionsPourMassicotage = 4;
    // The page's own texts are turned off, and the block's text is emptied below, so that the dark
    // pixels counted come from the frames alone.
    e.rapport.Options().AvecCopyright = false;
    e.rapport.Options().AvecPied = false;
    e.rapport.Options().AvecDate = false;
    e.rapport.Options().AvecPage = false;
    e.rapport.Options().AvecNomEtab = false;
    TImprimableEssai* p = e.Imprimable(Blocs(1, {100, 100}));
    p->Texte.clear();
    e.rapport.GenererPages();
    const TSize papier = e.cible->GetTailleZoneImprimable();
    // the body of one quarter, its margins halved
    const int32_t marge = e.rapport.Convertisseur().CentimetresEnPixelsX(1);
    // Each margin is halved with integer division before it is doubled: 59 / 2 = 29, so 58 pixels
    // come off, not 59.
    EXPECT_EQ(p->Recus.at(0).Corps.cx, papier.cx / 2 - 2 * (marge / 2));
    ASSERT_EQ(e.rapport.NumeroDernierePage(), 1);
    // Frees the canvases that draw on the pages, so it comes before the replay.
    e.rapport.ValiderGenerationPage();
    const QImage page = RejouerPage(*e.rapport.GetPageApercu(1), 150);
    // a framed square at the body's corner of each quarter
    const QRect quartiers[] = {{0, 0, papier.cx / 2, papier.cy / 2},
                               {papier.cx / 2, 0, papier.cx / 2, papier.cy / 2},
                               {0, papier.cy / 2, papier.cx / 2, papier.cy / 2},
                               {papier.cx / 2, papier.cy / 2, papier.cx / 2, papier.cy / 2}};
    // The window starts 2 pixels before the body's corner and is 110 wide, enough for the whole
    // 100 by 100 frame. An outline one pixel thick has 396 pixels, so a count over 300 shows the
    // square while tolerating a few lost ones.
    for (const QRect& q : quartiers)
        EXPECT_GT(NombrePixelsSombres(page, q.adjusted(marge / 2 - 2, marge / 2 - 2, 0, 0).intersected(
                                                QRect(q.left() + marge / 2 - 2, q.top() + marge / 2 - 2, 110, 110))),
                  300)
            << q.left() << "," << q.top();
    page.save(QStringLiteral("rapport_massicotage_4.png"));
    e.rapport.LibererPages();
}

TEST(Rapport, DuplexInsertsABlankPageBeforeTheNextSource)
{
    // A fills pages 1 to 3, page 4 stays blank and B starts on 5; 6 is blank, C takes 7 and 8
    // completes the sheet. With one document per source there is no padding and the five blocks
    // take pages 1 to 5.
    for (const bool unParRessource : {false, true}) {
        TEssai e;
        e.rapport.Options().GestionRectoVerso = true;
        e.cible->OptionsCible().UnDocumentParRessource = unParRessource;
        TImprimableEssai* p = e.Imprimable({});
        const int32_t hauteur = 1500;   // more than half a body: one block per page
        // Preparer calls this again for each source and replaces the empty list given at creation.
        // The cast relies on this test adding only TSourceLettreEssai sources.
        p->BlocsParSource = [&](TSourceImprimable* s) {
            return Blocs(static_cast<TSourceLettreEssai*>(s)->Nom == QStringLiteral("A") ? 3 : 1, {1000, hauteur});
        };
        for (const char* n : {"A", "B", "C"}) e.Source(QString::fromLatin1(n));
        e.rapport.GenererPages();
        ASSERT_EQ(p->Recus.size(), 5u);
        EXPECT_EQ(p->Recus[2].Page, 3);
        if (!unParRessource) {
            EXPECT_EQ(p->Recus[3].Page, 5) << "B starts on a front side";
            EXPECT_EQ(p->Recus[4].Page, 7);
            EXPECT_EQ(e.rapport.NumeroDernierePage(), 8);
        } else {
            EXPECT_EQ(p->Recus[3].Page, 4) << "one document per recipient: no blank page";
            EXPECT_EQ(e.rapport.NumeroDernierePage(), 5);
        }
        e.rapport.LibererPages();
    }
}

TEST(Rapport, PagesCountFromOnePrintablesFromZero)
{
    TEssai e;
    TImprimableEssai* a = e.Imprimable(Blocs(1, {100, 100}));
    TImprimableEssai* b = e.Imprimable(Blocs(1, {100, 100}));
    e.rapport.GenererPages();
    ASSERT_EQ(e.rapport.NombrePagesApercu(), 2);
    // A number outside the range gives null, not an exception, for pages, canvases and printables
    // alike.
    EXPECT_EQ(e.rapport.GetPageApercu(0), nullptr);
    EXPECT_NE(e.rapport.GetPageApercu(1), nullptr);
    EXPECT_NE(e.rapport.GetPageApercu(2), e.rapport.GetPageApercu(1));
    EXPECT_EQ(e.rapport.GetPageApercu(3), nullptr);
    EXPECT_NE(e.rapport.GetCanvasApercu(2), nullptr);
    EXPECT_EQ(e.rapport.GetCanvasApercu(3), nullptr);
    EXPECT_EQ(e.rapport.GetImprimable(0), a);
    EXPECT_EQ(e.rapport.GetImprimable(1), b);
    EXPECT_EQ(e.rapport.GetImprimable(2), nullptr);
    e.rapport.ValiderGenerationPage();
    EXPECT_EQ(e.rapport.GetCanvasApercu(1), nullptr) << "validated: the canvases are freed, the pages kept";
    EXPECT_NE(e.rapport.GetPageApercu(2), nullptr);
    e.rapport.LibererPages();
    EXPECT_EQ(e.rapport.GetPageApercu(1), nullptr);
}

TEST(Rapport, OptionsReadBackInRegistrationOrder)
{
    TProprietes arbre;
    {
        TEssai e;
        e.rapport.Options().AvecBase = true;
        e.rapport.Options().SetZoomApercu(TPrinterOrientation::poPortrait, 150);
        e.Imprimable({})->Options().Police.Nom = QStringLiteral("Premier");
        e.Imprimable({})->Options().Police.Nom = QStringLiteral("Second");
        ASSERT_TRUE(e.rapport.EcrireOptions(arbre));
    }
    TEssai e;
    // Options are matched by position and not by a name, so printables must be created in the
    // order in which they were written.
    TImprimableEssai* a = e.Imprimable({});
    TImprimableEssai* b = e.Imprimable({});
    ASSERT_TRUE(e.rapport.LireOptions(arbre));
    EXPECT_TRUE(e.rapport.Options().AvecBase);
    EXPECT_EQ(e.rapport.Options().GetZoomApercu(TPrinterOrientation::poPortrait), 150);
    EXPECT_EQ(a->Options().Police.Nom, QStringLiteral("Premier"));
    EXPECT_EQ(b->Options().Police.Nom, QStringLiteral("Second"));
    // a third printable finds no options of its own
    e.Imprimable({});
    EXPECT_ANY_THROW(e.rapport.LireOptions(arbre));
}

using TProgressionEssai = TProgressionRelevee;

TEST(Rapport, FailuresDuringTheGeneration)
{
    {
        TEssai e;
        // Asks for another block while the current one is still being printed. The exception
        // leaves through Lancer, which has freed the pages by then.
        e.Imprimable(Blocs(1, {100, 100}))->AuBloc = [&](TImprimableEssai& AImp, TBlocImpression&) {
            AImp.Rapport()->GetBloc(nullptr, {10, 10}, false);
        };
        try {
            e.rapport.Lancer();
            FAIL();
        } catch (const EExceptionImpression& x) {
            EXPECT_EQ(x.Message(), QStringLiteral("Bloc verrouillé demandé pour impression"));
        }
        EXPECT_EQ(e.rapport.NumeroDernierePage(), 0);
    }
    {
        TEssai e;
        const RefPtr<TProgressionEssai> progression(NewObject<TProgressionEssai>());
        e.rapport.Progression = progression.Get();
        // The first step is counted before the flag is set, so the interruption leaves the value
        // at 1 although three blocks were due.
        e.Imprimable(Blocs(3, {100, 100}))->AuBloc = [&](TImprimableEssai& AImp, TBlocImpression&) {
            AImp.Rapport()->Progresser(1);
            progression->Interrompre = true;
        };
        try {
            e.rapport.Lancer();
            FAIL();
        } catch (const EExceptionImpressionInterruption& x) {
            EXPECT_EQ(x.Message(), QStringLiteral("Interruption impression utilisateur"));
        }
        EXPECT_EQ(progression->Valeur, 1);
    }
    {
        // one source abandoned, the others printed
        TEssai e;
        TImprimableEssai* p = e.Imprimable(Blocs(2, {100, 100}));
        // The hook runs before the block is noted, so B leaves no entry: Recus holds two for A
        // followed directly by two for C.
        p->AuBloc = [](TImprimableEssai& AImp, TBlocImpression&) {
            if (static_cast<TSourceLettreEssai*>(AImp.Source())->Nom == QStringLiteral("B"))
                throw EAbortImpressionSource(QStringLiteral("B"));
        };
        for (const char* n : {"A", "B", "C"}) e.Source(QString::fromLatin1(n));
        e.rapport.GenererPages();
        ASSERT_EQ(p->Recus.size(), 4u);
        EXPECT_EQ(p->Recus[1].Source, QStringLiteral("A"));
        EXPECT_EQ(p->Recus[2].Source, QStringLiteral("C"));
        e.rapport.LibererPages();
    }
    {
        // anything else: pages freed, orientation and paper back
        TEssai e;
        TImprimableEssai* p = e.Imprimable(Blocs(1, {100, 100}));
        TImprimableEssai* q = e.Imprimable(Blocs(1, {100, 100}));
        // The page has already been turned to landscape when this printable raises, so there is an
        // orientation to restore.
        q->Orientation = TPrinterOrientation::poLandscape;
        q->AuBloc = [](TImprimableEssai&, TBlocImpression&) { throw std::runtime_error("panne"); };
        (void)p;
        EXPECT_THROW(e.rapport.Lancer(), std::runtime_error);
        EXPECT_EQ(e.rapport.NumeroDernierePage(), 0);
        EXPECT_EQ(e.rapport.Options().Orientation, TPrinterOrientation::poPortrait);
        EXPECT_EQ(e.rapport.TaillePapier(), (TSize{2100, 2970})) << "A4 portrait, as the generation began";
        EXPECT_FALSE(e.rapport.Contexte().EnCours()) << "the converter goes with the pages";
    }
}

TEST(Rapport, EachReportHasItsOwnConverter)
{
    // a report generating while another one is released keeps converting
    TEssai a, b;
    a.Imprimable(Blocs(1, {100, 100}));
    b.Imprimable(Blocs(1, {100, 100}));
    a.rapport.GenererPages();
    b.rapport.GenererPages();
    b.rapport.LibererPages();
    ASSERT_TRUE(a.rapport.Contexte().EnCours());
    // 2.54 cm is one inch, so the result equals the resolution.
    EXPECT_EQ(a.rapport.Convertisseur().CentimetresEnPixelsX(2.54), 150);
    EXPECT_THROW(b.rapport.Convertisseur(), EExceptionImpression);
    a.rapport.LibererPages();
}

namespace {
// A letter source that puts itself back into the report after a run.
class TSourceCourrierEssai : public TAvecInterfaces<TSourceImprimable, ISourceCourrier>
{
    VW_CLASS(TSourceCourrierEssai, TSourceImprimable)
public:
    QString Nom;
    bool* Detruite = nullptr;
    ~TSourceCourrierEssai() override
    {
        if (Detruite) *Detruite = true;
    }
    void RemplirDestinataire(TypeDestinataireImpressionCourrier& ADestinataire) override { ADestinataire.Nom = Nom; }
    // The report asks for this after the run and puts the answer back in its list. Returning
    // itself keeps the source alive, which the test observes through Detruite.
    IInterface* SourceApresImpression() override { return static_cast<ISourceCourrier*>(this); }
};
} // namespace

TEST(Rapport, APreviewThenARunAndTheSourcesPutBack)
{
    bool detruite = false, autreDetruite = false;   // before the report, whose end frees the sources that set them
    TEssai e;
    TImprimableEssai* p = e.Imprimable(Blocs(1, {100, 100}));
    auto* garde = NewObject<TSourceCourrierEssai>();
    garde->Nom = QStringLiteral("Durand");
    garde->Detruite = &detruite;
    e.rapport.AjouterSourceImprimable(garde);
    auto* autre = NewObject<TSourceCourrierEssai>();
    autre->Nom = QStringLiteral("Petit");
    e.Source(QStringLiteral("sans courrier"));
    e.rapport.AjouterSourceImprimable(autre);
    autre->Detruite = &autreDetruite;

    e.rapport.LancerApercu();
    EXPECT_TRUE(e.rapport.EstApercu);
    ASSERT_EQ(e.rapport.NombrePagesApercu(), 3);
    EXPECT_EQ(e.cible->Documents().DocumentUnique().Pages().Count(), 3);
    // Recus grows with each printed block, so an unchanged size proves that Lancer reused the
    // pages.
    const size_t recus = p->Recus.size();
    // the run finds the previewed pages and does not lay them out again
    EXPECT_TRUE(e.rapport.Lancer());
    EXPECT_EQ(p->Recus.size(), recus);
    EXPECT_EQ(e.rapport.NombrePagesApercu(), 0);
    // the letter sources are put back as they asked, the source without letters is freed
    EXPECT_FALSE(detruite);
    EXPECT_FALSE(autreDetruite);
    ASSERT_EQ(e.rapport.SourcesImprimable().size(), 2u);
    EXPECT_EQ(e.rapport.SourcesImprimable()[0], garde);
    EXPECT_EQ(e.rapport.SourcesImprimable()[1], autre);
    e.rapport.LibererApercu();
    EXPECT_FALSE(e.rapport.EstApercu);
}
