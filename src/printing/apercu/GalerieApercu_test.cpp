// The gallery pages of the print preview, light and dark, written as PNG: the preview of a report
// at three zooms with its thumbnails; a letter prepared for the postal-mail service with its
// envelope window, beside the first page of the PDF the PDF target writes, rasterised by pdftoppm.
#include "printing/apercu/FicheApercuImp.h"

#include "CommunProduits/Affichage/drawing/TitreGalerie.h"
#include "CommunProduits/Affichage/forms/GalerieFiches.h"
#include "printing/CibleRapportMailEva.h"
#include "printing/ImprimantesEssai_testsupport.h"
#include "printing/MessagesNotes_testsupport.h"
#include "printing/RapportEssai_testsupport.h"
#include "testing/PageGalerie.h"
#include "testing/ProgrammeRequis.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Builds sample reports of letters and draws them on gallery canvases. Each test hands
// EcrirePageGalerie a drawing function that sets up a TRapport in a fixed order: Options, a target
// from Cible, letters from Lettres, then LancerApercu. Only after that does Apercu open a form on
// the report, which PoserFiche places at fixed coordinates. The PDF half runs Lancer instead and
// shows the file's rasterised page. The class here overrides the postal target's hooks with inert
// answers, so its letters can be previewed with nothing sent.
class TMailEvaGalerie : public TCibleRapportMailEva
{
    VW_CLASS(TMailEvaGalerie, TCibleRapportMailEva)
public:
    using TCibleRapportMailEva::TCibleRapportMailEva;
    void GetIdentifiantPli(QString&, const TypeLettre&, const TypeDestinataireMaileva&) override {}
    void SignalerRefus(const QString&, int32_t) override {}
    void EnregistrerManifestes(const QMap<QString, QByteArray>&) override {}
    bool Envoyer() override { return false; }
    int32_t GetNumeroLettre(const TypeLettre&) override { return 0; }
    void GetNomLettre(QString&, const TypeLettre&) override {}
    // Accepts the letters and leaves the message string as the caller passed it.
    bool VerifierEnvoi(QString&) override { return true; }
    void GetDestinatairesDejaEnvoyes(std::vector<TypeDestinataireImpressionCourrier>&) override {}
};

void Options(TRapport& R)
{
    TOptionsRapport& o = R.Options();
    o.Orientation = TPrinterOrientation::poPortrait;
    for (int32_t i = 0; i < 4; ++i) o.MargesPage.SetValeur(i, 1.5);
    // PageCourrierEtPdf opens "Codes personnels.pdf" by this same text: change both together.
    o.NomDuJob = QStringLiteral("Codes personnels");
    o.AvecDate = false;
    o.EnteteGauche = QStringLiteral("Lycée Jean Moulin — Vie scolaire");
    o.Pied = QStringList{QStringLiteral("12 rue des Écoles, 69000 Lyon")};
    o.NomProduit = QStringLiteral("Console d'administration");
    R.ReservationRectsNumeroPage().AvecPageTotale = true;
    R.ReservationRectsNumeroPage().LibellePage = true;
}

void Lettres(TRapport& R, int32_t APages, QStringList ASources = {})
{
    auto* p = NewObject<TImprimableEssai>(&R);
    // Runs after Lettres has returned, hence the captures by value; p is held raw, but by a
    // callback stored in p itself. Each block is 15 cm high and two would need 30 cm, more than
    // the 29.7 of an A4 page, so APages blocks per source need as many pages.
    p->BlocsParSource = [p, APages](TSourceImprimable*) {
        const TConvertisseurUnitesImp& c = p->Convertisseur();
        return std::vector<TSize>(size_t(APages), TSize{c.CentimetresEnPixelsX(16), c.CentimetresEnPixelsY(15)});
    };
    p->AuBloc = [](TImprimableEssai& AImp, TBlocImpression& ABloc) {
        TRapport& r = *AImp.Rapport();
        const int32_t n = r.NumeroDernierePage();
        // Null when the report has no source, as the cast of a null pointer is null: the text then
        // takes the fixed family name.
        auto* s = dynamic_cast<TSourceLettreEssai*>(AImp.Source());
        AImp.Texte = QStringLiteral("%1\nMadame, Monsieur,\nvotre code personnel n° %2 vous attend au secrétariat.")
                         .arg(s ? s->Nom : QStringLiteral("Famille Durand"))
                         .arg(n);
        const TRect b = ABloc.Rect();
        const int32_t m = AImp.Convertisseur().CentimetresEnPixelsX(1);
        // The page number's place is 5m wide and m high, in the block's bottom right corner, filed
        // under the same page n that the text quotes.
        r.ReservationRectsNumeroPage().Ajouter(n, Rect(b.Right - 5 * m, b.Bottom - m, b.Right, b.Bottom));
    };
    for (const QString& s : ASources) R.AjouterSourceImprimable(NewObject<TSourceLettreEssai>(s));
}

// AType both files the target in the list and selects it; Apercu must be given the same value. The
// pointer returned lets the caller set options particular to C.
template <class C>
C* Cible(TRapport& R, TypeCibleRapport AType)
{
    auto* c = NewObject<C>(&R);
    c->Options().RenduImage().FormatDocument = TypeFormatDocument::impA4;
    R.ListeCibles().AjouterCible(c, AType);
    R.SetCibleRapport(c, AType);
    return c;
}

// The report's preview must already be launched, and the report must outlive the form, which keeps
// working on it. AZoom is a percentage.
std::unique_ptr<TFicheApercuImp> Apercu(TRapport& R, TypeCibleRapport AType, int32_t AZoom, int32_t APage)
{
    std::unique_ptr<TFicheApercuImp> f(CreerFiche<TFicheApercuImp>(nullptr));
    f->SetRapport(&R);
    f->SetTypeCible(AType);
    f->show();
    QApplication::processEvents();
    // after the placement the form takes when shown
    f->resize(540, 620);
    // Delivers the resize first, so that the zoom and the page are set on a form of its final
    // size.
    QApplication::processEvents();
    f->SetZoom(AZoom);
    f->AfficherPage(APage, true);
    QApplication::processEvents();
    return f;
}

void PageZooms(TCanvas& C)
{
    // Neither this object nor the next is named again: their lifetime is what counts. Declared
    // before the report, they are destroyed after it.
    TServiceMessagesNotes messages;
    TImprimantesEssai aucune({}, {});
    TCibleRapportImage::DefinirResolutionEcran({96, 96});
    TRapport rapport;
    Options(rapport);
    Cible<TCibleImageEssai>(rapport, TypeCibleRapport::impCiblePDF);
    Lettres(rapport, 8);
    rapport.LancerApercu();
    int32_t x = 10;
    // One launched preview serves the three forms, each destroyed at the end of its turn, before
    // LibererApercu. They stand at x = 10, 570 and 1130.
    for (const auto& [zoom, page] : {std::pair{40, 1}, std::pair{100, 3}, std::pair{200, 8}}) {
        auto f = Apercu(rapport, TypeCibleRapport::impCiblePDF, zoom, page);
        TitreGalerie(C, x, 10, QStringLiteral("Zoom %1 %, page %2").arg(zoom).arg(page));
        PoserFiche(C, *f, x, 30);
        f->hide();
        x += 560;
    }
    rapport.LibererApercu();
    TCibleRapportImage::DefinirResolutionEcran({});
}

void PageCourrierEtPdf(TCanvas& C)
{
    TServiceMessagesNotes messages;
    TImprimantesEssai aucune({}, {});
    TCibleRapportImage::DefinirResolutionEcran({96, 96});
    {
        TRapport rapport;
        Options(rapport);
        Cible<TMailEvaGalerie>(rapport, TypeCibleRapport::impCibleMaileva);
        Lettres(rapport, 1, {QStringLiteral("Mme Aïcha Benali"), QStringLiteral("M. Jean Martin")});
        rapport.LancerApercu();
        auto f = Apercu(rapport, TypeCibleRapport::impCibleMaileva, 60, 1);
        TitreGalerie(C, 10, 10, QStringLiteral("Courrier : la fenêtre de l'enveloppe"));
        PoserFiche(C, *f, 10, 30);
        f->hide();
        rapport.LibererApercu();
    }
    // the first page of a generated PDF, as poppler draws it
    const QString pdftoppm = ProgrammeRequis("pdftoppm", "poppler-utils");
    // Removed with its files when the function ends, so the picture has to be loaded before then.
    QTemporaryDir dossier;
    TRapport rapport;
    Options(rapport);
    auto* pdf = Cible<TCibleRapportPDF>(rapport, TypeCibleRapport::impCiblePDF);
    pdf->OptionsPDF().ConfirmationRepertoire = false;
    pdf->OptionsPDF().Repertoire = dossier.path();
    Lettres(rapport, 2);
    TitreGalerie(C, 580, 10, QStringLiteral("Première page du PDF généré (pdftoppm)"));
    // Lancer stands first, so the PDF is generated even where pdftoppm is absent; only the picture
    // is then left out.
    if (!rapport.Lancer() || pdftoppm.isEmpty()) return;
    // Blocks until the program ends. At 60 dots per inch an A4 page is about 496 by 702 pixels, of
    // which the copy below keeps the full width and the top 660 rows.
    QProcess::execute(pdftoppm, {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-png"), QStringLiteral("-f"),
                                 QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                                 QDir(dossier.path()).filePath(QStringLiteral("Codes personnels.pdf")),
                                 QDir(dossier.path()).filePath(QStringLiteral("page"))});
    // The pattern is needed because pdftoppm appends the page number, padded according to the
    // document's page count. An empty list also covers a failed run, whose exit code is not read.
    const QStringList pngs = QDir(dossier.path()).entryList({QStringLiteral("page*.png")});
    if (pngs.isEmpty()) return;
    QLabel image;
    // the top of the page: its footer's small print, a few pixels high at this resolution, is left out
    const QPixmap page = QPixmap(QDir(dossier.path()).filePath(pngs.front())).copy(0, 0, 496, 660);
    image.setPixmap(page);
    image.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    image.resize(page.size());
    PoserFiche(C, image, 580, 30);
    TCibleRapportImage::DefinirResolutionEcran({});
}

} // namespace

TEST(GalerieApercu, WritesThePreviewAtThreeZooms)
{
    // The last form ends at 1130 + 540 = 1670 across and 30 + 620 = 650 down, 20 pixels inside the
    // canvas: a larger form or another zoom needs a larger page.
    EcrirePageGalerie(QStringLiteral("galerie_apercu_zooms"), {1690, 670}, PageZooms, 20);
}

TEST(GalerieApercu, WritesALetterWithItsEnvelopeWindowAndAGeneratedPdf)
{
    // The PDF picture ends at 580 + 496 = 1076 across and 30 + 660 = 690 down.
    EcrirePageGalerie(QStringLiteral("galerie_apercu_courrier"), {1110, 700}, PageCourrierEtPdf, 20);
}
