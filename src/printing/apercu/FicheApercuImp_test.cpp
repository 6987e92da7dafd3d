/*
 * Drives the preview form through real button clicks and mouse events, then reads back its state,
 * its bitmap and what the window painted. The fixture ties the report, its target, the printers
 * and a temporary registry together. A test first chooses a target, then says how many pages to
 * lay out, and finally opens the form, which generates the pages and shows it. Tests that reach a
 * modal window queue a timer beforehand, because the call that opens the window returns only once
 * it is closed. The registry paths, screen resolution and PDF outputs are process-wide, so the
 * fixture's destructor puts them back.
 */
#include "printing/apercu/FicheApercuImp.h"

#include "CommunProduits/Affichage/boutons/FlatBoutonImage.h"
#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/dialogues/FicheApercuImpConfiguration.h"
#include "CommunProduits/Affichage/editions/VWSpinEdit.h"
#include "CommunProduits/Affichage/forms/VWComCtrls.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "application/RegistreUtilisateur.h"
#include "core/system/Registre.h"
#include "printing/CibleRapportImprimante.h"
#include "printing/CibleRapportMailEva.h"
#include "printing/ImprimantesEssai_testsupport.h"
#include "printing/MessagesNotes_testsupport.h"
#include "printing/RapportEssai_testsupport.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The postal target with nothing to send to: only its settings matter to the preview.
class TCibleMailEvaEssai : public TCibleRapportMailEva
{
    VW_CLASS(TCibleMailEvaEssai, TCibleRapportMailEva)
public:
    using TCibleRapportMailEva::TCibleRapportMailEva;
    // Writes the inherited settings directly. Call it before the form opens, so that the first
    // page is already drawn with them.
    void Regler(bool ARectoVerso, bool APageDeGarde)
    {
        FRectoVerso = ARectoVerso;
        FAjoutPageDeGarde = APageDeGarde;
    }
    // The letter's own number serves as its identifier, which keeps two letters of one report
    // distinct without any stored reference.
    void GetIdentifiantPli(QString& A, const TypeLettre& L, const TypeDestinataireMaileva&) override { A = QString::number(L.first); }
    void SignalerRefus(const QString&, int32_t) override {}
    void EnregistrerManifestes(const QMap<QString, QByteArray>&) override {}
    bool Envoyer() override { return true; }
    int32_t GetNumeroLettre(const TypeLettre& L) override { return L.first; }
    void GetNomLettre(QString& A, const TypeLettre&) override { A.clear(); }
    bool VerifierEnvoi(QString&) override { return true; }
    void GetDestinatairesDejaEnvoyes(std::vector<TypeDestinataireImpressionCourrier>&) override {}
};

// Everything a preview needs, built in member order. The form is declared last because it keeps a
// plain pointer to the report and must go before it.
struct TApercu
{
    // With no registry folder given, the fixture uses its own temporary one and starts with no
    // stored placement. Passing a folder lets successive fixtures read what earlier ones stored.
    // The first printer of the list, if there is one, becomes the default.
    explicit TApercu(QString ARegistre = {}, QStringList AImprimantes = {})
        : imprimantes(AImprimantes, AImprimantes.isEmpty() ? QString() : AImprimantes.front())
    {
        EXPECT_TRUE(registre.isValid());
        const QString r = ARegistre.isEmpty() ? registre.path() : ARegistre;
        // The paths must be set before the user registry is initialised on the next line, so that
        // it works on the temporary files.
        DefinirCheminsRegistre(QDir(r).filePath(QStringLiteral("u.kv")), QDir(r).filePath(QStringLiteral("m.kv")));
        InitialiserRegistreUtilisateur(QStringLiteral("Console"), TypeVersion{1, 0, 0, 0});
        // A set resolution of 96 dpi keeps the expected pixel sizes independent of the screen the
        // tests run on.
        TCibleRapportImage::DefinirResolutionEcran({96, 96});
        rapport.Options().Orientation = TPrinterOrientation::poPortrait;
        for (int32_t i = 0; i < 4; ++i) rapport.Options().MargesPage.SetValeur(i, 1);
        rapport.Options().NomDuJob = QStringLiteral("Liste");
    }
    ~TApercu()
    {
        // The form goes first, while the report it points to still has its pages. The registry
        // paths are reset here in the body, before the temporary folder is removed along with the
        // members.
        fiche.reset();
        rapport.LibererPages();
        TCibleRapportPDF::DefinirSorties({});
        TCibleRapportImage::DefinirResolutionEcran({});
        DefinirCheminsRegistre({}, {});
    }

    // Creates a target owned by the report, registers it under the given type and makes it the
    // current one. The type is remembered for Ouvrir(), which hands it to the form, so this has to
    // be called before opening.
    template <class C>
    C* Cible(TypeCibleRapport AType)
    {
        auto* c = NewObject<C>(&rapport);
        // Resolved at compile time: targets that do not derive from the image target skip the
        // paper format line altogether, so they need not offer that option.
        if constexpr (std::is_base_of_v<TCibleRapportImage, C>)
            c->Options().RenduImage().FormatDocument = TypeFormatDocument::impA4;
        rapport.ListeCibles().AjouterCible(c, AType);
        rapport.SetCibleRapport(c, AType);
        type = AType;
        return c;
    }
    // APages pages per source; one document per source.
    TImprimableEssai* Pages(int32_t APages, QStringList ASources = {}, int32_t AHauteurCm = 20)
    {
        // One block makes one page: at 20 cm high, two blocks would need 40 cm and an upright A4
        // sheet has 29.7. Asking for 3 pages therefore returns 3 blocks for each source.
        auto* p = NewObject<TImprimableEssai>(&rapport);
        p->BlocsParSource = [p, APages, AHauteurCm](TSourceImprimable*) {
            // The centimetres are converted when the report asks for its blocks, not when the test
            // sets them up, so they follow the converter in force during generation.
            const TConvertisseurUnitesImp& c = p->Convertisseur();
            return std::vector<TSize>(size_t(APages), TSize{c.CentimetresEnPixelsX(15), c.CentimetresEnPixelsY(AHauteurCm)});
        };
        // Counts each block as it is laid out. Comparing the count before and after sending tells
        // whether the pages were generated again.
        p->AuBloc = [this](TImprimableEssai&, TBlocImpression&) { ++blocs; };
        for (const QString& s : ASources) rapport.AjouterSourceImprimable(NewObject<TSourceLettreEssai>(s));
        return p;
    }
    TFicheApercuImp& Ouvrir(QSize ATaille = {900, 800})
    {
        // The pages are generated before the form receives the report, so it has something to show
        // as soon as it appears.
        rapport.LancerApercu();
        fiche.reset(CreerFiche<TFicheApercuImp>(nullptr));
        fiche->SetRapport(&rapport);
        fiche->SetTypeCible(type);
        fiche->show();
        // Resizing comes after show() so that it overrides a placement restored while showing. An
        // empty size such as {0, 0} skips it and leaves the restored placement visible to the
        // test.
        if (!ATaille.isEmpty()) fiche->resize(ATaille);
        QApplication::processEvents();
        return *fiche;
    }

    TServiceMessagesNotes messages;
    QTemporaryDir registre;
    TImprimantesEssai imprimantes;
    TRapport rapport;
    TypeCibleRapport type = TypeCibleRapport::impCibleAucune;
    int32_t blocs = 0;
    std::unique_ptr<TFicheApercuImp> fiche;
};

} // namespace

TEST(FicheApercuImp, ZoomStepsAndTheirLimits)
{
    TApercu a;
    a.Cible<TCibleImageEssai>(TypeCibleRapport::impCiblePDF);
    a.Pages(3);
    TFicheApercuImp& f = a.Ouvrir();
    EXPECT_EQ(f.Zoom(), 100) << "the options' zoom";
    struct Cas
    {
        int32_t depart;
        bool plus;
        int32_t attendu;
    };
    // A step is 20, cut at the limits: 30 - 20 would be 10 and becomes 20, 230 + 20 would be 250
    // and becomes 240. The loop below finds the button disabled at such zooms, so Click() is
    // expected to act even on a disabled button.
    for (const Cas& k : {Cas{30, false, 20}, Cas{60, false, 40}, Cas{230, true, 240}, Cas{200, true, 220}}) {
        f.SetZoom(k.depart);
        k.plus ? f.BoutonZoomPlus()->Click() : f.BoutonZoomMoins()->Click();
        EXPECT_EQ(f.Zoom(), k.attendu) << k.depart;
        EXPECT_EQ(int32_t(f.EditZoom()->GetValue()), k.attendu);
    }
    // A button is enabled only while a whole step fits: 220 + 20 reaches 240 exactly, 221 + 20
    // passes it. Likewise 40 - 20 reaches 20, and 39 - 20 falls below.
    for (const auto& [zoom, plus, moins] : {std::tuple{221, false, true}, std::tuple{220, true, true},
                                            std::tuple{40, true, true}, std::tuple{39, true, false}}) {
        f.SetZoom(zoom);
        EXPECT_EQ(f.BoutonZoomPlus()->isEnabled(), plus) << zoom;
        EXPECT_EQ(f.BoutonZoomMoins()->isEnabled(), moins) << zoom;
    }
    f.SetZoom(100);
    const QSize a100 = f.Bitmap().size();
    f.SetZoom(200);
    // The bitmap is wider than the page by a 20 pixel border, which is taken off before doubling.
    // The tolerance of 4 absorbs the rounding of both sizes.
    EXPECT_NEAR(f.RectPage().width(), 2 * (a100.width() - 20) , 4) << "the page drawn at twice the size";
    EXPECT_EQ(f.LibelleZoom()->Caption(), QStringLiteral("200%"));
}

TEST(FicheApercuImp, FitPageOnLargeAndTinyBoxes)
{
    TApercu a;
    a.Cible<TCibleImageEssai>(TypeCibleRapport::impCiblePDF);
    a.Pages(2);
    TFicheApercuImp& f = a.Ouvrir();
    // An A4 page at 96 dpi is about 1123 pixels high, so fitting it into 4200 would take some 370
    // % and is held at 240. The 60 by 40 box below would take under 4 % and is held at 20.
    f.SBApercu()->resize(4200, 4200);
    f.BoutonZoomAjuste()->Click();
    EXPECT_EQ(f.Zoom(), 240);
    EXPECT_TRUE(f.BoutonZoomAjuste()->Down());
    f.SBApercu()->resize(60, 40);
    f.BoutonZoomAjuste()->Click();
    EXPECT_EQ(f.Zoom(), 20);
    f.BoutonZoom100()->Click();
    EXPECT_EQ(f.Zoom(), 100);
    EXPECT_FALSE(f.BoutonZoomAjuste()->Down());
    EXPECT_TRUE(f.BoutonZoom100()->Down());
}

TEST(FicheApercuImp, NavigationAndThumbnails)
{
    {
        // The inner block destroys this fixture before the next one is built. Otherwise its
        // destructor would reset the shared registry paths and resolution under the second one.
        TApercu a;
        a.Cible<TCibleImageEssai>(TypeCibleRapport::impCiblePDF);
        a.Pages(1);
        TFicheApercuImp& f = a.Ouvrir();
        for (TVWFlatBoutonImage* b : {f.BoutonPremierePage(), f.BoutonPagePrec(), f.BoutonPageSuiv(), f.BoutonDernierePage()})
            EXPECT_FALSE(b->isEnabled());
    }
    TApercu a;
    a.Cible<TCibleImageEssai>(TypeCibleRapport::impCiblePDF);
    a.Pages(12);
    TFicheApercuImp& f = a.Ouvrir();
    ASSERT_EQ(f.PageCourante(), 1);
    EXPECT_FALSE(f.BoutonPagePrec()->isEnabled());
    EXPECT_TRUE(f.BoutonDernierePage()->isEnabled());
    EXPECT_EQ(f.LibellePosition()->Caption(), QStringLiteral("Page 1 sur 12"));
    // repaint() draws at once, unlike update(), so the count read on the next line already
    // includes the rows in view.
    f.ListeMiniatures()->repaint();
    const int32_t rendus = f.ListeMiniatures()->NombreRendus();
    EXPECT_GT(rendus, 0);
    EXPECT_LT(rendus, 12) << "only the rows in view are drawn";
    f.BoutonPageSuiv()->Click();
    f.ListeMiniatures()->repaint();
    EXPECT_EQ(f.PageCourante(), 2);
    // Rows count from 0 and pages from 1, so page 2 is row 1.
    EXPECT_EQ(f.ListeMiniatures()->Row(), 1);
    EXPECT_EQ(f.ListeMiniatures()->NombreRendus(), rendus) << "a page change draws no thumbnail again";
    f.BoutonDernierePage()->Click();
    EXPECT_EQ(f.PageCourante(), 12);
    EXPECT_FALSE(f.BoutonPageSuiv()->isEnabled());
    EXPECT_TRUE(f.BoutonPremierePage()->isEnabled());
    // a page outside the report draws nothing
    const QImage avant = f.Bitmap();
    // The valid range is 1 to 12, so these are the values just outside both ends, plus a negative
    // one. Each must leave the page number and the bitmap as they were.
    for (int32_t n : {0, 13, -1}) f.AfficherPage(n, true);
    EXPECT_EQ(f.PageCourante(), 12);
    EXPECT_EQ(f.Bitmap(), avant);
}

TEST(FicheApercuImp, WhatAPageChangeLeavesOnTheScreenIsThePreviewDrawnAfresh)
{
    // the window as the screen holds it after the changes' partial repaints (the thumbnails' rows
    // moved, the page drawn over the box's background) against the whole window drawn again
    TApercu a;
    a.Cible<TCibleImageEssai>(TypeCibleRapport::impCiblePDF);
    // Each page gets its own text, so a page or thumbnail left over from the previous position
    // differs from the fresh drawing. This replaces the block counter set by Pages(), and blocs
    // stays at 0 here.
    a.Pages(40)->AuBloc = [](TImprimableEssai& AImp, TBlocImpression&) {
        AImp.Texte = QStringLiteral("Lettre n° %1").arg(AImp.Rapport()->NumeroDernierePage());
    };
    TFicheApercuImp& f = a.Ouvrir();
    ASSERT_TRUE(f.windowHandle());
    const auto comparer = [&](const char* AEtape) {
        // Pending repaints have to reach the screen before it is grabbed, or the picture would
        // show the state before the last click.
        QApplication::processEvents();
        const QImage ecran = f.screen()->grabWindow(f.winId()).toImage().convertToFormat(QImage::Format_RGB32);
        // over a colour no part of the window has: a part left unpainted shows it
        QImage afresh(f.size(), QImage::Format_RGB32);
        afresh.fill(Qt::magenta);
        f.render(&afresh);
        // A failed ASSERT leaves only this lambda, so the test goes on to its next step.
        ASSERT_EQ(ecran.size(), afresh.size()) << AEtape;
        EXPECT_TRUE(ecran == afresh) << AEtape << ", page " << f.PageCourante() << ", zoom " << f.Zoom();
    };
    comparer("shown");
    // 40 then 20: the page shrinks inside a picture that stays as large as the box
    for (int32_t zoom : {100, 40, 20}) {
        f.SetZoom(zoom);
        comparer("zoomed");
        // Twelve steps lead from page 1 to 13, then come 30, 29 and back to 1. The thumbnails thus
        // move by single rows as well as by long jumps, and the next zoom starts from page 1
        // again.
        for (int32_t i = 0; i < 12; ++i) {
            f.BoutonPageSuiv()->Click();
            comparer("next page");
        }
        f.AfficherPage(30, true);
        comparer("a page far on");
        f.BoutonPagePrec()->Click();
        comparer("previous page");
        f.BoutonPremierePage()->Click();
        comparer("first page");
    }
}

TEST(FicheApercuImp, DraggingMovesTheViewWithinTheBars)
{
    TApercu a;
    a.Cible<TCibleImageEssai>(TypeCibleRapport::impCiblePDF);
    a.Pages(1);
    TFicheApercuImp& f = a.Ouvrir({700, 600});
    f.SetZoom(240);
    // Lets the box take in the enlarged page before the bar's range is read.
    QApplication::processEvents();
    QScrollBar* v = f.SBApercu()->verticalScrollBar();
    ASSERT_GT(v->maximum(), 100);
    v->setValue(20);
    QWidget* image = f.Image1();
    QTest::mousePress(image, Qt::LeftButton, {}, QPoint(100, 100));
    // Built by hand to look as Qt reports a drag: no button causes the event, but the left one is
    // held. The screen position matters too, since a drag is followed in screen coordinates.
    QMouseEvent deplacement(QEvent::MouseMove, QPointF(100, 130), image->mapToGlobal(QPointF(100, 130)), Qt::NoButton,
                            Qt::LeftButton, {});
    QApplication::sendEvent(image, &deplacement);
    // The bar follows the pointer: 20 at the start plus the 30 pixels moved from 100 to 130.
    EXPECT_EQ(v->value(), 50) << "30 pixels down";
    QMouseEvent loin(QEvent::MouseMove, QPointF(100, 9000), image->mapToGlobal(QPointF(100, 9000)), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(image, &loin);
    EXPECT_EQ(v->value(), v->maximum()) << "kept within the bar's range";
    QTest::mouseRelease(image, Qt::LeftButton, {}, QPoint(100, 100));
}

TEST(FicheApercuImp, TheEnvelopeWindowOnEachLettersFirstPage)
{
    struct Cas
    {
        const char* nom;
        TPrinterOrientation orientation;
        int32_t pages;
        bool rectoVerso, pageDeGarde;
        std::vector<int32_t> cadres;   // per page
    };
    // Two sources make two letters, so the frame list restarts halfway. A fold is large beyond
    // five sheets: six single-sided pages take six sheets and lose the window, six pages on both
    // sides take three and keep it.
    const Cas cas[] = {
        {"one-page letters", TPrinterOrientation::poPortrait, 1, false, false, {1, 1}},
        {"two-page letters: the first page only", TPrinterOrientation::poPortrait, 2, false, false, {1, 0, 1, 0}},
        {"a cover page is added", TPrinterOrientation::poPortrait, 1, false, true, {0, 0}},
        {"landscape letters", TPrinterOrientation::poLandscape, 1, false, false, {0, 0}},
        {"large folds", TPrinterOrientation::poPortrait, 6, false, false, std::vector<int32_t>(12, 0)},
        {"six pages on both sides fit", TPrinterOrientation::poPortrait, 6, true, false, {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0}},
    };
    for (const Cas& k : cas) {
        TApercu a;
        auto* c = a.Cible<TCibleMailEvaEssai>(TypeCibleRapport::impCibleMaileva);
        c->Regler(k.rectoVerso, k.pageDeGarde);
        a.rapport.Options().Orientation = k.orientation;
        a.Pages(k.pages, {QStringLiteral("Dupont"), QStringLiteral("Martin")})->Orientation = k.orientation;
        TFicheApercuImp& f = a.Ouvrir();
        // Stops before the loop if the page count differs, because showing a page outside the
        // report would leave the previous page's frame count in place.
        ASSERT_EQ(a.rapport.NombrePagesApercu(), int32_t(k.cadres.size())) << k.nom;
        for (int32_t p = 1; p <= int32_t(k.cadres.size()); ++p) {
            f.AfficherPage(p, false);
            EXPECT_EQ(f.CadresMaileva(), k.cadres[size_t(p - 1)]) << k.nom << " page " << p;
        }
    }
    // The cover page counts as a sheet: 5 + 1 makes 6, a large fold, while 5 alone is not. Ten
    // pages on both sides also come to 5 sheets.
    EXPECT_TRUE(EstGrandPliMaileva(5, false, true));
    EXPECT_FALSE(EstGrandPliMaileva(5, false, false));
    EXPECT_FALSE(EstGrandPliMaileva(10, true, false));
}

TEST(FicheApercuImp, SendingToPDFUsesThePagesShownAndByEMailMakesThemAgain)
{
    QTemporaryDir dossier;
    TSortiesFichierPDF s;
    // Answers the save request without a dialog: it returns the folder and turns the proposed name
    // into a full path inside it. The job name "Liste" gives the Liste.pdf looked for below.
    s.EnregistrerSous = [&](QString& R, QString& N, bool, const QString&, const QString&) {
        R = dossier.path();
        N = QDir(R).filePath(N);
        return true;
    };
    {
        TApercu a;
        // Set after the fixture is built; its destructor clears it at the end of the block, so the
        // e-mail part below runs without it.
        TCibleRapportPDF::DefinirSorties(s);
        a.Cible<TCibleRapportPDF>(TypeCibleRapport::impCiblePDF);
        a.Pages(3);
        TFicheApercuImp& f = a.Ouvrir();
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Aperçu avant génération"));
        EXPECT_EQ(f.BoutonImprimer()->Caption(), QStringLiteral("Générer"));
        // Taken once the preview is open, so the blocks of the first generation are already
        // counted and only later ones can change the number.
        const int32_t blocs = a.blocs;
        f.BoutonImprimer()->click();
        EXPECT_EQ(a.blocs, blocs) << "no page generated again";
        EXPECT_EQ(f.result(), mrOk);
        EXPECT_TRUE(QFile::exists(QDir(dossier.path()).filePath(QStringLiteral("Liste.pdf"))));
    }
    TApercu a;
    a.Cible<TCibleImageEssai>(TypeCibleRapport::impCibleMail);
    a.Pages(3);
    TFicheApercuImp& f = a.Ouvrir();
    EXPECT_EQ(f.BoutonImprimer()->Caption(), QStringLiteral("Imprimer/Mailer"));
    const int32_t blocs = a.blocs;
    f.BoutonImprimer()->click();
    EXPECT_GT(a.blocs, blocs) << "the e-mail generates its pages again";
    EXPECT_TRUE(f.PagesLiberees());
}

TEST(FicheApercuImp, WithoutReportNothingIsShown)
{
    TServiceMessagesNotes messages;
    TRapport vide;
    std::unique_ptr<TFicheApercuImp> f(CreerFiche<TFicheApercuImp>(nullptr));
    // The report exists but no page was generated for it, and the preview must refuse it as it
    // would no report at all. Afficher() has to return without opening its modal window, as
    // nothing here would close it.
    f->SetRapport(&vide);
    EXPECT_FALSE(f->Afficher());
    ASSERT_EQ(messages.Notes().Messages.size(), 1);
    EXPECT_EQ(messages.Notes().Messages[0], QStringLiteral("Impossible d'afficher l'aperçu, une erreur s'est produite."));
    EXPECT_EQ(messages.Notes().Titres[0], QStringLiteral("Aperçu impossible"));
}

TEST(FicheApercuImp, PlacementKeptPerOrientation)
{
    QTemporaryDir registre;
    QRect portrait;
    TypeZoom zoomPortrait = 0;
    // Round 0 stores a portrait placement and zoom, round 1 expects them back, and round 2 opens
    // in landscape and must not receive the portrait size. The registry folder is shared by the
    // three fixtures, while each has a new report.
    for (int32_t tour = 0; tour < 3; ++tour) {
        TApercu a(registre.path());
        // the zoom lives in the report's options, which a real report reads back from its file
        if (zoomPortrait) a.rapport.Options().SetZoomApercu(TPrinterOrientation::poPortrait, zoomPortrait);
        a.Cible<TCibleImageEssai>(TypeCibleRapport::impCiblePDF);
        a.rapport.Options().Orientation = tour == 2 ? TPrinterOrientation::poLandscape : TPrinterOrientation::poPortrait;
        a.Pages(1)->Orientation = a.rapport.Options().Orientation;
        TFicheApercuImp& f = a.Ouvrir({0, 0});
        if (tour == 0) {
            f.setGeometry(40, 50, 700, 640);
            QApplication::processEvents();
            // Read back rather than assumed, since the window system may adjust the geometry that
            // was asked for.
            portrait = f.geometry();
            f.SetZoom(60);
        } else if (tour == 1) {
            EXPECT_EQ(f.size(), portrait.size()) << "the portrait placement back";
            TypePlacementFiche lu;
            ASSERT_TRUE(LirePlacementFiche(&f, {QStringLiteral("Print"), QStringLiteral("poPortrait")}, QString(), lu));
            EXPECT_EQ(lu.Rect.size(), portrait.size());
            EXPECT_EQ(f.Zoom(), 60) << "the portrait zoom back";
        } else {
            EXPECT_NE(f.size(), portrait.size()) << "landscape has its own placement";
        }
        // Closing is what stores the zoom in the report's options, so they are read only
        // afterwards, while the fixture is still alive.
        f.BoutonFermer()->click();
        if (tour == 0) {
            zoomPortrait = a.rapport.Options().GetZoomApercu(TPrinterOrientation::poPortrait);
            EXPECT_EQ(zoomPortrait, 60) << "the zoom kept at closing";
        }
    }
}

TEST(FicheApercuImp, ThePrinterButtonOpensThePageRangeDialog)
{
    TApercu a({}, {QStringLiteral("Bureau")});
    TSourceImprimantesEssai* source = &a.imprimantes.Source();
    source->Resolution = 150;
    QTemporaryDir dossier;
    source->FichierSortie = dossier.filePath(QStringLiteral("sortie.pdf"));
    auto* cible = a.Cible<TCibleRapportImprimante>(TypeCibleRapport::impCibleImprimante);
    cible->Options().NbCopies = 2;
    a.Pages(5);
    TFicheApercuImp& f = a.Ouvrir();
    EXPECT_TRUE(f.BoutonOutilImpression()->isVisible());
    EXPECT_EQ(f.BoutonImprimer()->Caption(), QStringLiteral("Imprimer"));
    // Moves to page 2 so that the current page handed to the dialog can be told from the default
    // first page.
    f.BoutonPageSuiv()->Click();
    TDocumentImprime vu;
    bool ouvert = false;
    // Queued before the click, because Click() blocks in the dialog's event loop. The timer fires
    // inside that loop, where the dialog is the active modal window.
    QTimer::singleShot(0, [&] {
        auto* d = dynamic_cast<TFicheApercuImpConfiguration*>(QApplication::activeModalWidget());
        ouvert = d != nullptr;
        if (!d) return;
        // A copy taken before the edits below keeps what the dialog was given, to be checked once
        // it has closed.
        vu = *d->Document();
        d->Document()->FPremierePage = 2;
        d->Document()->FDernierePage = 4;
        d->Document()->FNombreCopie = 3;
        d->BoutonImprimer()->click();
    });
    f.BoutonOutilImpression()->Click();
    ASSERT_TRUE(ouvert) << "the page range dialog is open";
    EXPECT_EQ(vu.FNombrePage, 5);
    EXPECT_EQ(vu.FPageCourante, 2);
    EXPECT_EQ(vu.FNombreCopie, 2);
    // The edited range comes back to the form, while the number of copies goes to the target's
    // options.
    EXPECT_EQ(f.PremierePage(), 2);
    EXPECT_EQ(f.DernierePage(), 4);
    EXPECT_EQ(cible->Options().NbCopies, 3);
    EXPECT_EQ(f.result(), mrOk) << "printed from the dialog";
    const QByteArray pdf = [&] {
        QFile fi(source->FichierSortie);
        return fi.open(QIODevice::ReadOnly) ? fi.readAll() : QByteArray();
    }();
    EXPECT_TRUE(pdf.startsWith("%PDF"));
}

TEST(FicheApercuImp, APrintoutsPreviewInItsCallingOrder)
{
    TApercu a;
    a.Cible<TCibleImageEssai>(TypeCibleRapport::impCiblePDF);
    a.Pages(4);
    int32_t pages = 0;
    QString titre;
    // The preview is created inside the call under test and can only be reached while it is shown,
    // so its page count and title are noted here before it is closed.
    QTimer::singleShot(0, [&] {
        auto* f = dynamic_cast<TFicheApercuImp*>(QApplication::activeModalWidget());
        if (!f) return;
        pages = f->Rapport()->NombrePagesApercu();
        titre = f->windowTitle();
        f->BoutonFermer()->click();
    });
    EXPECT_FALSE(LancerApercuRapport(a.rapport, nullptr)) << "closed without sending";
    EXPECT_EQ(pages, 4) << "the pages generated before the preview showed";
    EXPECT_EQ(titre, QStringLiteral("Aperçu avant génération"));
    EXPECT_EQ(a.rapport.NombrePagesApercu(), 0) << "the preview's pages freed";
    EXPECT_FALSE(a.rapport.EstApercu);
}

TEST(FicheApercuImp, APagesHairlinesShowOnTheScreen)
{
    // a frame of one printer pixel at 600 dpi, a sixth of a screen pixel once shown at 100 %
    QPicture page;
    // Sets the frame that is stretched to the target. Without it the picture's bounds would be
    // those of the lines alone, and they would not land where the checks look.
    page.setBoundingRect(QRect(0, 0, 4800, 6000));
    {
        // The recording is complete only when the painter ends, hence the block around it.
        QPainter p(&page);
        p.fillRect(QRect(600, 600, 3600, 1), Qt::black);        // an edge filled one pixel high
        p.setPen(QPen(Qt::black, 1));
        p.drawLine(600, 3000, 4200, 3000);                       // a one-pixel pen
    }
    QImage ecran(800, 1000, QImage::Format_RGB32);
    ecran.fill(Qt::white);
    {
        QPainter p(&ecran);
        TFicheApercuImp::DessinerPage(p, page, ecran.rect());
    }
    // Counts the dark pixels over a few whole rows, so a line may land a row or two off through
    // rounding.
    const auto sombres = [&](int32_t y0, int32_t y1) {
        int32_t n = 0;
        for (int32_t y = y0; y <= y1; ++y)
            for (int32_t x = 0; x < ecran.width(); ++x) n += qGray(ecran.pixel(x, y)) < 128;
        return n;
    };
    // At a sixth of the size, y 600 falls on row 100 and the 3600 wide edge covers about 600
    // pixels. A line faded by scaling would stay lighter than 128 and not be counted.
    EXPECT_GT(sombres(98, 102), 500) << "the filled edge";
    EXPECT_GT(sombres(498, 502), 500) << "the pen's line";
}
