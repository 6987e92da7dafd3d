/*
 * Runs the printer target against simulated printers whose output goes to a PDF in a temporary
 * folder, so that jobs, titles and page counts can be read back from it. Each test builds its own
 * TImpression, which ties a report, its target, the printers and a recorder of user messages
 * together. The printing tests follow the target's order: generate the pages, launch, then free
 * the pages. The others call a single step directly, such as the paper check or the saving of the
 * settings, and look at the printer or the options afterwards.
 */
#include "printing/CibleRapportImprimante.h"

#include "printing/ImprimantesEssai_testsupport.h"
#include "printing/MessagesNotes_testsupport.h"
#include "printing/PdfEssai_testsupport.h"
#include "printing/RapportEssai_testsupport.h"

#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Keeps the title of each job it is asked about.
class TCibleImprimanteEssai : public TCibleRapportImprimante
{
    VW_CLASS(TCibleImprimanteEssai, TCibleRapportImprimante)
public:
    using TCibleRapportImprimante::TCibleRapportImprimante;
    QStringList Titres;
    // The title is read at the moment the target asks about the document, so the list is right
    // only if the title is set before this question. The inherited answer is kept, so recording
    // does not change what gets printed.
    bool DocumentAImprimer(TDocument& ADocument) override
    {
        Titres << TitreJob();
        return TCibleRapportImprimante::DocumentAImprimer(ADocument);
    }
};

// Members are destroyed in reverse order of declaration: the report goes first, then the printers,
// then the folder holding their output, and the message recorder last. Keep the declarations in
// that order, as the report and its target use the others.
struct TImpression
{
    explicit TImpression(QStringList ANoms = {QStringLiteral("Bureau"), QStringLiteral("Couloir")},
                         QString ADefaut = QStringLiteral("Bureau"))
        : imprimantes(std::move(ANoms), std::move(ADefaut))
    {
        imprimantes.Source().Resolution = 150;
        imprimantes.Source().FichierSortie = dossier.filePath(QStringLiteral("sortie.pdf"));
        cible = NewObject<TCibleImprimanteEssai>(&rapport);
        rapport.ListeCibles().AjouterCible(cible, TypeCibleRapport::impCibleImprimante);
        rapport.SetCibleRapport(cible, TypeCibleRapport::impCibleImprimante);
        rapport.Options().Orientation = TPrinterOrientation::poPortrait;
        // Indexes 0 to 3 give the four sides the same margin, so a page turned by a test has no
        // side that differs from the others.
        for (int32_t i = 0; i < 4; ++i) rapport.Options().MargesPage.SetValeur(i, 1);
    }

    // One page per block, one document per source name.
    TImprimableEssai* Pages(int32_t ANombreParSource, QStringList ASources = {})
    {
        auto* p = NewObject<TImprimableEssai>(&rapport);
        // The sizes are worked out when the lambda is called, not here, so they use the converter
        // the printable has at that time. A block is 15 by 20 cm: two of them would need 40 cm of
        // height and an A4 sheet has 29.7, hence one page per block.
        p->BlocsParSource = [p, ANombreParSource](TSourceImprimable*) {
            const TConvertisseurUnitesImp& c = p->Convertisseur();
            return std::vector<TSize>(size_t(ANombreParSource), TSize{c.CentimetresEnPixelsX(15), c.CentimetresEnPixelsY(20)});
        };
        // With no names, no source is added and the blocks all go to one document, the one the
        // range test reads with DocumentUnique.
        for (const QString& s : ASources) rapport.AjouterSourceImprimable(NewObject<TSourceLettreEssai>(s));
        return p;
    }
    QString Sortie() { return imprimantes.Source().FichierSortie; }

    TServiceMessagesNotes messages;
    QTemporaryDir dossier;
    TImprimantesEssai imprimantes;
    TRapport rapport;
    TCibleImprimanteEssai* cible = nullptr;
};

} // namespace

TEST(CibleRapportImprimante, ARangePrintsItsPagesInOneJobAndNothingAfter)
{
    TImpression f;
    f.Pages(10);
    f.rapport.Options().NomDuJob = QStringLiteral("Liste");
    f.rapport.GenererPages();
    ASSERT_EQ(f.rapport.NumeroDernierePage(), 10);
    // Both ends are included: 3, 4 and 5 make the three pages expected below.
    f.rapport.SetRangePage(3, 5);
    EXPECT_TRUE(f.cible->Lancer());
    const TInfosPdfEssai pdf = LireInfosPdfEssai(f.Sortie());
    EXPECT_EQ(pdf.Pages, 3) << "pages 3 to 5 and no sheet after page 5";
    EXPECT_EQ(pdf.Titre, QStringLiteral("Liste"));
    EXPECT_TRUE(f.messages.Notes().Messages.isEmpty());
    // The file of the first job has to go, otherwise the check that nothing was written by the
    // next two calls would find it.
    QFile::remove(f.Sortie());
    // a range outside the document's pages prints nothing and asks nothing
    EXPECT_FALSE(f.cible->ImprimerDocument(f.cible->Documents().DocumentUnique(), 11, 12));
    // An inverted range, 6 to 5, holds no page even though both numbers exist in the document.
    EXPECT_FALSE(f.cible->ImprimerDocument(f.cible->Documents().DocumentUnique(), 6, 5));
    EXPECT_FALSE(QFile::exists(f.Sortie()));
    f.rapport.LibererPages();
}

TEST(CibleRapportImprimante, OneJobPerDocumentTitledByTheJobAndTheName)
{
    // The second name is made of blanks: it has to count as no job name at all.
    for (const char* job : {"Lettres", "  "}) {
        TImpression f;
        f.Pages(2, {QStringLiteral("Élève Dupont"), QStringLiteral("Martin")});
        f.cible->Options().UnDocumentParRessource = true;
        f.rapport.Options().NomDuJob = QString::fromUtf8(job);
        f.rapport.GenererPages();
        EXPECT_TRUE(f.cible->Lancer());
        // The title is the job name, an underscore and the document's name with its accents
        // dropped, "Élève" giving "Eleve". A blank job name leaves out the underscore too.
        const QStringList attendus = QString::fromUtf8(job).trimmed().isEmpty()
                                         ? QStringList{QStringLiteral("Eleve Dupont"), QStringLiteral("Martin")}
                                         : QStringList{QStringLiteral("Lettres_Eleve Dupont"), QStringLiteral("Lettres_Martin")};
        EXPECT_EQ(f.cible->Titres, attendus) << job;
        // the last job written is the second document's two pages
        EXPECT_EQ(LireInfosPdfEssai(f.Sortie()).Pages, 2);
        f.rapport.LibererPages();
    }
}

TEST(CibleRapportImprimante, TheConfirmationAboveTheLimit)
{
    struct Cas
    {
        bool alerte;
        int32_t limite, pages;
        bool question;
    };
    // The limit itself is still allowed: 50 pages ask nothing and 51 do. A limit of 0 asks
    // nothing, even with the alert switched on.
    const Cas cas[] = {{true, 50, 50, false}, {true, 50, 51, true}, {false, 50, 51, false}, {true, 0, 51, false}};
    for (const Cas& k : cas) {
        TImpression f;
        // The answer is yes in all the rows, so the return value is the same whether or not the
        // question was put; the number of messages tells the two apart.
        f.messages.Notes().Reponse = mrYes;
        f.cible->Options().DeclencherAlerteCible = k.alerte;
        f.cible->Options().LimiteAlerteCible = k.limite;
        EXPECT_FALSE(f.cible->ImpressionRefusee(k.pages));
        // An assertion rather than an expectation, because the next lines read the first message
        // and must not run on an empty list.
        ASSERT_EQ(f.messages.Notes().Messages.size(), k.question ? 1 : 0) << k.limite << ' ' << k.pages;
        if (k.question) {
            EXPECT_EQ(f.messages.Notes().Messages[0],
                      QStringLiteral("Vous avez lancé une impression de 51 pages. Confirmez-vous cette impression ?"));
            EXPECT_EQ(f.messages.Notes().Titres[0], QStringLiteral("Attention !"));
        }
    }
    // refused: the run stops and nothing is printed
    TImpression f;
    f.messages.Notes().Reponse = mrNo;
    f.Pages(3);
    f.cible->Options().DeclencherAlerteCible = true;
    // Three pages against a limit of 2 bring up the question, and the refusal leaves Lancer as an
    // exception, not as a false result.
    f.cible->Options().LimiteAlerteCible = 2;
    f.rapport.GenererPages();
    try {
        f.cible->Lancer();
        ADD_FAILURE() << "no interruption";
    } catch (const EExceptionImpressionInterruption& E) {
        EXPECT_EQ(E.Message(), QStringLiteral("Interruption impression utilisateur"));
    }
    EXPECT_FALSE(QFile::exists(f.Sortie()));
    f.rapport.LibererPages();
}

TEST(CibleRapportImprimante, APageOfTheOtherOrientationIsTurnedOntoTheSheet)
{
    // a portrait page with a mark in its top-left corner, drawn on a landscape sheet and back
    const TSize portrait{100, 200};
    QPicture page;
    page.setBoundingRect(QRect(0, 0, portrait.cx, portrait.cy));
    {
        QPainter p(&page);
        p.fillRect(QRect(0, 0, portrait.cx, portrait.cy), Qt::gray);
        // The mark sits in one corner and is wider than high, so a turn the wrong way or a missing
        // shift puts it somewhere else.
        p.fillRect(QRect(0, 0, 20, 10), Qt::black);
    }
    struct Cas
    {
        double angle;
        TSize feuille;
        QPoint marque;   // where the mark's centre lands
    };
    // The mark's centre is (10, 5) on the page. At 90 a point (x, y) lands on (200 - y, x), which
    // gives (195, 10); at -90 it lands on (y, 100 - x), which gives (5, 90); at 0 it stays.
    const Cas cas[] = {{90, {200, 100}, {195, 10}}, {-90, {200, 100}, {5, 90}}, {0, {100, 200}, {10, 5}}};
    for (const Cas& k : cas) {
        QImage feuille(k.feuille.cx, k.feuille.cy, QImage::Format_RGB32);
        feuille.fill(Qt::white);
        QPainter p(&feuille);
        TCibleRapportImprimante::AppliquerRotation(p, k.angle, k.feuille);
        p.drawPicture(0, 0, page);
        TCibleRapportImprimante::AppliquerRotation(p, 0, k.feuille);
        p.end();
        // The page is grey or black all over, so one white pixel left means the turned page was
        // shifted off the sheet or did not fill it.
        int32_t blancs = 0;
        for (int32_t y = 0; y < feuille.height(); ++y)
            for (int32_t x = 0; x < feuille.width(); ++x) blancs += feuille.pixel(x, y) == qRgb(255, 255, 255);
        EXPECT_EQ(blancs, 0) << "the whole sheet covered by the turned page, " << k.angle;
        EXPECT_EQ(qGray(feuille.pixel(k.marque)), 0) << k.angle;
    }
}

TEST(CibleRapportImprimante, PaperFormatsOfferedByThePrinter)
{
    const QPageSize a4(QPageSize::A4), a3(QPageSize::A3), lettre(QPageSize::Letter), legal(QPageSize::Legal);
    struct Cas
    {
        const char* nom;
        QList<QPageSize> formats;
        uint16_t choisi, retenu;
    };
    // The last two columns are the paper chosen before the check and the one expected after it. In
    // the second row neither A5 nor A4 is offered, and A3 comes before the Legal and Letter names.
    const Cas cas[] = {
        {"chosen paper missing: A4", {a3, lettre, a4}, TCibleRapportImprimante::CodePapier(legal), 9},
        {"no A4 either: the first by name", {lettre, a3, legal}, 11 /* A5 */, TCibleRapportImprimante::CodePapier(a3)},
        {"offered: kept", {a4, legal, lettre}, TCibleRapportImprimante::CodePapier(lettre), TCibleRapportImprimante::CodePapier(lettre)},
        {"offered and first by name: kept", {lettre, a3}, TCibleRapportImprimante::CodePapier(a3), TCibleRapportImprimante::CodePapier(a3)},
    };
    for (const Cas& k : cas) {
        TImpression f;
        f.imprimantes.Source().Formats = k.formats;
        f.cible->Options().FormatPapier = k.choisi;
        TCibleRapportImprimante::ListerFormatsPapier(f.cible->Options().FormatPapierDisponible());
        ASSERT_EQ(f.cible->Options().FormatPapierDisponible().size(), size_t(k.formats.size())) << k.nom;
        const auto& liste = f.cible->Options().FormatPapierDisponible();
        EXPECT_TRUE(std::is_sorted(liste.begin(), liste.end(), [](const auto& A, const auto& B) {
            return QString::localeAwareCompare(A.first, B.first) < 0;
        })) << k.nom << ": sorted by name";
        f.cible->VerifierFormatPapier();
        EXPECT_EQ(f.cible->Options().FormatPapier, k.retenu) << k.nom;
    }
    // a printer naming no format leaves the list as it was
    TImpression f;
    // The list starts with one entry so that clearing it or adding to it would both show.
    f.cible->Options().FormatPapierDisponible() = {{QStringLiteral("A4"), 9}};
    TCibleRapportImprimante::ListerFormatsPapier(f.cible->Options().FormatPapierDisponible());
    ASSERT_EQ(f.cible->Options().FormatPapierDisponible().size(), 1u);
    EXPECT_EQ(f.cible->Options().FormatPapierDisponible().front().second, 9);
}

TEST(CibleRapportImprimante, TheUsersSettingsComeBackAfterTheRun)
{
    TImpression f;
    QPrinter* bureau = Printer().Handle();
    ASSERT_NE(bureau, nullptr);
    // Copies and collation are read before the run and compared after it, so the test does not
    // depend on the values a printer starts with.
    const int32_t copies = bureau->copyCount();
    const bool assemblees = bureau->collateCopies();
    TOptionsCibleImprimante& o = f.cible->Options();
    o.NbCopies = 2;
    o.CopiesTriees = true;
    o.NoirEtBlanc = true;
    o.FormatPapier = TCibleRapportImprimante::CodePapier(QPageSize(QPageSize::A3));
    f.rapport.Options().Orientation = TPrinterOrientation::poLandscape;
    f.cible->DebutGeneration();
    EXPECT_TRUE(f.cible->ModeSauve());
    EXPECT_EQ(bureau->copyCount(), 2);
    EXPECT_TRUE(bureau->collateCopies());
    EXPECT_EQ(bureau->colorMode(), QPrinter::GrayScale);
    EXPECT_EQ(bureau->pageLayout().pageSize().id(), QPageSize::A3);
    EXPECT_EQ(bureau->pageLayout().orientation(), QPageLayout::Landscape);
    f.cible->FinGeneration();
    EXPECT_FALSE(f.cible->ModeSauve());
    EXPECT_EQ(bureau->copyCount(), copies);
    EXPECT_EQ(bureau->collateCopies(), assemblees);
    EXPECT_EQ(bureau->colorMode(), QPrinter::Color);
    EXPECT_EQ(bureau->pageLayout().pageSize().id(), QPageSize::A4);
    EXPECT_EQ(bureau->pageLayout().orientation(), QPageLayout::Portrait);

    // the user switched printers meanwhile: the other printer keeps its own settings
    f.cible->DebutGeneration();
    // Index 1 is "Couloir", the fixture's second name, while the settings were saved from
    // "Bureau".
    Printer().SetPrinterIndex(1);
    QPrinter* couloir = Printer().Handle();
    ASSERT_NE(couloir, nullptr);
    // Five differs from the two copies of the options, so either a restore or a leftover of the
    // run on this printer would be seen.
    couloir->setCopyCount(5);
    f.cible->FinGeneration();
    EXPECT_FALSE(f.cible->ModeSauve());
    EXPECT_EQ(couloir->copyCount(), 5);
    EXPECT_EQ(couloir->pageLayout().orientation(), QPageLayout::Portrait);
}

TEST(CibleRapportImprimante, PaperSizeWithAndWithoutPrinter)
{
    {
        TImpression f({}, {});
        // A size that no paper has, so the A4 found below must come from the call.
        f.rapport.SetTaillePapier({1, 1});
        f.cible->ChangerOrientation(TPrinterOrientation::poLandscape);
        // Sizes are in tenths of a millimetre: A4 is 210 by 297 mm. Without a printer the
        // landscape request does not swap the two sides.
        EXPECT_EQ(f.rapport.TaillePapier(), (TSize{2100, 2970}));
        EXPECT_EQ(f.cible->GetTailleZoneImprimable(), (TSize{0, 0}));
    }
    TImpression f;
    f.cible->ChangerOrientation(TPrinterOrientation::poLandscape);
    const TSize t = f.rapport.TaillePapier();
    // With a printer the sides are swapped; the margin of 2 allows two tenths of a millimetre for
    // rounding between units.
    EXPECT_NEAR(t.cx, 2970, 2);
    EXPECT_NEAR(t.cy, 2100, 2);
    const TSize zone = f.cible->GetTailleZoneImprimable();
    EXPECT_GT(zone.cx, zone.cy) << "the printable zone turned with the paper";
}
