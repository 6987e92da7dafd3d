/*
 * Prints a report's recorded pages on the selected printer and keeps the printer, the options and
 * the report's paper size in step. DebutGeneration saves the user's printer settings and applies
 * the report's; FinGeneration puts them back. In between, Lancer generates the pages if there are
 * none, settles the page range, asks for confirmation of large runs and sends one job or one per
 * document. Access to the settings goes through a lock that is released even on an exception.
 * Without a printer, most steps do nothing or fall back to a default, while sending a job raises
 * an interruption.
 */
#include "printing/CibleRapportImprimante.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/drawing/PainterCanvas.h"
#include "core/Exception.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "printing/ExceptionImpression.h"
#include "printing/Rapport.h"
#include "printing/UtilitaireGestionImprimante.h"

#include <QPainter>
#include <QPrinter>
#include <QTransform>
#include <algorithm>
#include <cmath>

VW_RESOURCESTRING(SGenerationEnCours, "Génération en cours...");
VW_RESOURCESTRING(SInterruptionImpression, "Interruption impression utilisateur");
VW_RESOURCESTRING(SConfirmationPages, "Vous avez lancé une impression de %d pages. Confirmez-vous cette impression ?");
VW_RESOURCESTRING(SAttention, "Attention !");
VW_RESOURCESTRING(SImpression, "Impression");
VW_RESOURCESTRING(SEnCours, "en cours...");
VW_RESOURCESTRING(SImprimanteNImprimePas, "L'imprimante n'imprime pas actuellement");

namespace {
// Runs AAction on the locked settings block of the selected printer; nothing when there is none.
// A lock that fails has told the user and raises EAbort.
template <class F>
bool AvecModeImprimante(F&& AAction)
{
    THandleModeImprimante* h = nullptr;
    if (!TUtilitaireGestionImprimante::GetPrinterHandle(h) || !h) return false;
    TypeModeImprimante* mode = nullptr;
    TUtilitaireGestionImprimante::GetDevMode(h, mode);
    try {
        AAction(*mode);
    } catch (...) {
        // Unlocks before rethrowing, so a failing action cannot leave the block locked. Fields it
        // had already changed are not rolled back.
        TUtilitaireGestionImprimante::LibererDevMode(h);
        throw;
    }
    TUtilitaireGestionImprimante::LibererDevMode(h);
    return true;
}
} // namespace

TCibleRapportImprimante::TCibleRapportImprimante(TRapport* ARapport) : TCibleRapport(ARapport) {}

void TCibleRapportImprimante::AfterConstruction()
{
    // The inherited call creates the options; before it, Options() would raise.
    inherited::AfterConstruction();
    Options().CalculerMargesNonImprimable();
}

TOptionsCibleImprimante& TCibleRapportImprimante::Options() const
{
    auto* o = dynamic_cast<TOptionsCibleImprimante*>(FOptionsCible.get());
    if (!o) throw EInvalidCast(QStringLiteral("Les options de la cible imprimante ne sont pas des options d'imprimante"));
    return *o;
}

TOptionsCible* TCibleRapportImprimante::CreerOptions()
{
    return new TOptionsCibleImprimante();
}

uint16_t TCibleRapportImprimante::CodePapier(const QPageSize& ATaille)
{
    // Zero stands for a size without a usable Windows paper number, and callers skip it. A4 gives
    // 9.
    if (!ATaille.isValid()) return 0;
    const int code = ATaille.windowsId();
    return code > 0 && code <= 0xFFFF ? uint16_t(code) : 0;
}

QPageSize TCibleRapportImprimante::TaillePapierDuCode(uint16_t ACode)
{
    // The reverse of CodePapier: zero, the custom code and unknown codes give an invalid page
    // size, which the caller must test before use.
    if (ACode == 0 || ACode == PapierPersonnalise) return {};
    const QPageSize::PageSizeId id = QPageSize::id(int(ACode));
    return id == QPageSize::Custom ? QPageSize() : QPageSize(id);
}

QPrinter* TCibleRapportImprimante::Peripherique()
{
    // A failure to get the printer becomes a null pointer, so callers have a single case to test
    // for no device.
    try {
        return Printer().Handle();
    } catch (const std::exception&) {
        return nullptr;
    }
}

TPrinterOrientation TCibleRapportImprimante::OrientationImprimante()
{
    QPrinter* p = Peripherique();
    return p && p->pageLayout().orientation() == QPageLayout::Landscape ? TPrinterOrientation::poLandscape
                                                                        : TPrinterOrientation::poPortrait;
}

void TCibleRapportImprimante::SetOrientationImprimante(TPrinterOrientation AOrientation)
{
    if (QPrinter* p = Peripherique())
        p->setPageOrientation(AOrientation == TPrinterOrientation::poLandscape ? QPageLayout::Landscape
                                                                              : QPageLayout::Portrait);
}

TSize TCibleRapportImprimante::GetTailleZoneImprimable()
{
    QPrinter* p = Peripherique();
    if (!p) return {};
    // QPrinter reports its printable area in device pixels for the current layout, so width and
    // height change places with the orientation.
    return {p->width(), p->height()};
}

void TCibleRapportImprimante::GetTaillePapier(TSize& ATaille)
{
    // The page gets the printable area, while ATaille gets the whole sheet including its margins.
    // Without a device ATaille keeps the caller's value.
    FRapport->SetTaillePage(GetTailleZoneImprimable());
    QPrinter* p = Peripherique();
    if (!p) return;
    // a custom paper is the device's own paper size too: CUPS reports it like the others
    const QRect feuille = p->paperRect(QPrinter::DevicePixel).toRect();
    ATaille = {feuille.width(), feuille.height()};
}

std::unique_ptr<TConvertisseurUnitesImp> TCibleRapportImprimante::CreerConvertisseur()
{
    return std::make_unique<TConvertisseurUnitesImp>(TypeGenreHandleConvertisseur::ghcImprimante,
                                                     TypeContexteImp(FRapport->PrinterHandle()));
}

void TCibleRapportImprimante::CreerPage(std::unique_ptr<QPicture>& APage, std::unique_ptr<TCanvas>& ACanvas)
{
    // lengths and font heights are the printer's pixels: the page replays 1:1 on its device
    APage = NouvellePageEnregistree(GetTailleZoneImprimable());
    // The canvas draws through a plain pointer, so the page is created first and must live as long
    // as the canvas.
    ACanvas = std::make_unique<TPainterCanvas>(APage.get());
    ACanvas->Font.Height = -FRapport->Convertisseur().PicasEnPixelsY(8);
}

void TCibleRapportImprimante::DebutGeneration()
{
    TOptionsCibleImprimante& o = Options();
    AvecModeImprimante([&](TypeModeImprimante& AMode) {
        // called again from the preview: the user's settings are those saved the first time
        if (FNomSauve.isEmpty()) {
            FNomSauve = Printer().NomCourant();
            FModeSauve = AMode;
            FOrientationSauvee = AMode.Orientation == 1 ? TPrinterOrientation::poLandscape : TPrinterOrientation::poPortrait;
        }
        // Zero copies or zero quality mean no choice, and the printer's value stays. Sorting and
        // colour are written in either case.
        if (o.NbCopies > 0) AMode.Copies = o.NbCopies;
        if (o.Qualite != 0) AMode.Qualite = o.Qualite;
        AMode.Assemblees = o.CopiesTriees;
        AMode.Couleur = !o.NoirEtBlanc;
        if (o.FormatPapier != 0) {
            const QPageSize taille = TaillePapierDuCode(o.FormatPapier);
            // The options hold a Windows paper number but the block holds a Qt page size id, hence
            // the conversion. An unknown number leaves the printer's paper.
            if (taille.isValid()) AMode.Papier = int32_t(taille.id());
        }
        // the block is written back at the unlock: the orientation must be the report's then
        AMode.Orientation = FRapport->Options().Orientation == TPrinterOrientation::poLandscape ? 1 : 0;
    });
    try {
        SetOrientationImprimante(FRapport->Options().Orientation);
    } catch (const std::exception&) {
    }
    ChangerOrientation(FRapport->Options().Orientation);
}

void TCibleRapportImprimante::FinGeneration()
{
    // Makes a second call, or a call without a preceding DebutGeneration, harmless to the
    // printer's settings.
    if (FNomSauve.isEmpty()) return;
    bool memeImprimante = false;
    AvecModeImprimante([&](TypeModeImprimante& AMode) {
        // another printer chosen meanwhile gets nothing of the first one's settings
        if (Printer().NomCourant() != FNomSauve) return;
        memeImprimante = true;
        AMode = FModeSauve;
    });
    // Cleared even when another printer is selected now, so the next generation saves that
    // printer's settings afresh.
    FNomSauve.clear();
    // The orientation is set on the device after the unlock, and just for the printer it was read
    // from.
    if (memeImprimante) SetOrientationImprimante(FOrientationSauvee);
}

void TCibleRapportImprimante::ChangerOrientation(TPrinterOrientation AOrientation)
{
    const bool imprimante = TUtilitaireGestionImprimante::ImprimanteParDefautExiste();
    if (imprimante && AOrientation != OrientationImprimante()) {
        SetOrientationImprimante(AOrientation);
        // The report receives the handle again after the turn, before the converter below is built
        // from it.
        FRapport->SetPrinterHandle(Peripherique());
    }
    // A4 in tenths of a millimetre, kept when there is no printer or its sheet has no size.
    TSize taille{2100, 2970};
    if (imprimante) {
        const TConvertisseurUnitesImp conv(TypeGenreHandleConvertisseur::ghcImprimante,
                                           TypeContexteImp(FRapport->PrinterHandle()));
        TSize feuille;
        // This call also updates the report's page size, so the orientation must already be set on
        // the device.
        GetTaillePapier(feuille);
        if (feuille.cx > 0 && feuille.cy > 0)
            taille = {int32_t(std::floor(conv.PixelsEnMillimetresX(feuille.cx))),
                      int32_t(std::floor(conv.PixelsEnMillimetresY(feuille.cy)))};
    }
    FRapport->SetTaillePapier(taille);
    Options().CalculerMargesNonImprimable();
}

void TCibleRapportImprimante::RelireParametres(bool& AFormatPapierChange)
{
    TOptionsCibleImprimante& o = Options();
    AvecModeImprimante([&](TypeModeImprimante& AMode) {
        // The clamp keeps the number within Qt's page size ids before the cast.
        const QPageSize taille(QPageSize::PageSizeId(std::clamp(AMode.Papier, 0, int32_t(QPageSize::LastPageSize))));
        const QSizeF mm = taille.size(QPageSize::Millimeter);
        // Millimetres become tenths: a width of 210 is passed as 2100.
        FRapport->SetTaillePapier({qRound(mm.width() * 10), qRound(mm.height() * 10)});
        o.NbCopies = AMode.Copies;
        o.Qualite = uint16_t(std::clamp(AMode.Qualite, 0, 0xFFFF));
        o.CopiesTriees = AMode.Assemblees;
        const uint16_t code = CodePapier(taille);
        // Compared before the next line overwrites the old code. Without a printer the action does
        // not run, and the caller's flag keeps its value.
        AFormatPapierChange = code != o.FormatPapier;
        o.FormatPapier = code;
    });
    // The list is refreshed first, because the check that follows looks the paper up in it.
    ListerFormatsPapier(o.FormatPapierDisponible());
    VerifierFormatPapier();
    // When there is a device, its own sheet size replaces the nominal size set from the block
    // above.
    if (QPrinter* p = Peripherique()) {
        const TConvertisseurUnitesImp conv(TypeGenreHandleConvertisseur::ghcImprimante, TypeContexteImp(p));
        const QRect feuille = p->paperRect(QPrinter::DevicePixel).toRect();
        FRapport->SetTaillePapier({qRound(conv.PixelsEnMillimetresX(feuille.width())),
                                   qRound(conv.PixelsEnMillimetresY(feuille.height()))});
    }
}

void TCibleRapportImprimante::ListerFormatsPapier(std::vector<std::pair<QString, uint16_t>>& AListe)
{
    QList<QPageSize> formats;
    try {
        formats = Printer().FormatsPapier();
    } catch (const std::exception&) {
        return;
    }
    // Built aside and moved in at the end, so a failed query or an empty result leaves the
    // caller's previous list intact.
    std::vector<std::pair<QString, uint16_t>> liste;
    for (const QPageSize& f : formats)
        if (const uint16_t code = CodePapier(f)) liste.emplace_back(f.name().left(64), code);
    if (liste.empty()) return;
    // A stable sort keeps formats of the same name in the printer's order.
    std::stable_sort(liste.begin(), liste.end(), [](const auto& A, const auto& B) {
        return QString::localeAwareCompare(A.first, B.first) < 0;
    });
    AListe = std::move(liste);
}

void TCibleRapportImprimante::VerifierFormatPapier()
{
    TOptionsCibleImprimante& o = Options();
    const auto& liste = o.FormatPapierDisponible();
    if (liste.empty()) return;
    const auto a = [&](uint16_t ACode) {
        return std::any_of(liste.begin(), liste.end(), [&](const auto& E) { return E.second == ACode; });
    };
    if (a(o.FormatPapier)) return;
    // A paper the printer lacks is replaced by A4 if listed, otherwise by the first name in the
    // sorted list. With an empty list the code stays as it is.
    o.FormatPapier = a(PapierA4) ? PapierA4 : liste.front().second;
}

void TCibleRapportImprimante::AppliquerCopiesTriees(bool ACopiesTriees)
{
    // Changes the printer's block but not the options, whose own value is written to the same
    // field by DebutGeneration.
    AvecModeImprimante([&](TypeModeImprimante& AMode) { AMode.Assemblees = ACopiesTriees; });
}

bool TCibleRapportImprimante::EstNoirEtBlanc()
{
    return Options().NoirEtBlanc;
}

bool TCibleRapportImprimante::AvecLisibiliteNoirEtBlanc()
{
    return Options().LisibiliteNoirEtBlanc;
}

bool TCibleRapportImprimante::ImpressionRefusee(int32_t ANbPages)
{
    const TOptionsCibleImprimante& o = Options();
    // The limit itself passes: with 50, a run of 50 pages starts at once and 51 asks. A limit of
    // zero or less never asks.
    if (!o.DeclencherAlerteCible || o.LimiteAlerteCible <= 0 || ANbPages <= o.LimiteAlerteCible) return false;
    return MessageConfirmation(Format(LoadResString(SConfirmationPages), ANbPages), LoadResString(SAttention)) != mrYes;
}

void TCibleRapportImprimante::AppliquerRotation(QPainter& APainter, double AAngle, TSize AZone)
{
    if (AAngle == 0) {
        APainter.setWorldTransform(QTransform());
        return;
    }
    const double r = AAngle * M_PI / 180.0;
    // For quarter turns, rounding removes the tiny remainders of cos and sin, leaving exactly 0, 1
    // or -1.
    const double c = std::round(std::cos(r)), s = std::round(std::sin(r));
    const double dx = AAngle > 0 ? AZone.cx : 0, dy = AAngle > 0 ? 0 : AZone.cy;
    // Replaces the transform instead of adding to it. At 90 degrees (x, y) goes to (cx - y, x): in
    // a zone of 6000 by 4000, the corner (4000, 6000) of a portrait page lands on (0, 4000). At
    // -90 it goes to (y, cy - x). The offsets bring the turned page back into the zone.
    APainter.setWorldTransform(QTransform(c, s, -s, c, dx, dy));
}

bool TCibleRapportImprimante::ImprimerDocument(TDocument& ADocument, int32_t APremierePage, int32_t ADernierePage)
{
    std::vector<TPage> pages;
    for (const TPage& p : ADocument.Pages())
        if (p.FNumeroPage >= APremierePage && p.FNumeroPage <= ADernierePage) pages.push_back(p);
    // Returns before the printer is touched, so a document with no page in the range starts no
    // job.
    if (pages.empty()) return false;
    QPrinter* imprimante = Peripherique();
    if (!imprimante) throw EExceptionImpressionInterruption(LoadResString(SImprimanteNImprimePas));
    // The name must be set before begin, which starts the job.
    imprimante->setDocName(FTitreJob);
    QPainter painter;
    // the device takes the settings block as DebutGeneration left it when the job begins
    if (!painter.begin(imprimante)) {
        FRapport->LibererPages();
        throw EExceptionImpressionInterruption(LoadResString(SImprimanteNImprimePas));
    }
    try {
        const TPrinterOrientation orientation = OrientationImprimante();
        const TSize zone = GetTailleZoneImprimable();
        for (size_t i = 0; i < pages.size(); ++i) {
            const QPicture* page = FRapport->GetPageApercu(pages[i].FNumeroPage);
            // The device keeps one orientation for the whole job; a page recorded in the other one
            // is turned instead.
            const bool tournee = pages[i].FOrientation != orientation;
            if (tournee)
                AppliquerRotation(painter, orientation == TPrinterOrientation::poLandscape ? 90 : -90, zone);
            FRapport->TitreInfoProgression(LoadResString(SImpression) + u' ' + LoadResString(SEnCours));
            if (page) RejouerPageEnregistree(painter, *page);
            // The painter serves the whole job, so the turn is undone before the next page.
            if (tournee) AppliquerRotation(painter, 0, zone);
            // no sheet after the last page of the job
            if (i + 1 < pages.size()) imprimante->newPage();
            FRapport->Progresser(1);
        }
    } catch (...) {
        // Aborting comes before the painter ends, since end would otherwise complete the partial
        // job.
        if (imprimante->printerState() == QPrinter::Active) imprimante->abort();
        if (painter.isActive()) painter.end();
        throw;
    }
    painter.end();
    return true;
}

bool TCibleRapportImprimante::Lancer()
{
    // A job still active on the device is dropped before a new one begins.
    if (QPrinter* p = Peripherique(); p && p->printerState() == QPrinter::Active) p->abort();
    if (FRapport->NumeroDernierePage() == 0) {
        FRapport->TitreInfoProgression(LoadResString(SGenerationEnCours));
        FRapport->GenererPages();
    }
    FRapport->ValiderGenerationPage();
    int32_t premiere = FDocuments->NumeroPremierePage();
    int32_t derniere = FDocuments->NumeroDernierePage();
    if (Options().UnDocumentParRessource) {
        // Widened to the full page count, because ImprimerDocument filters by this range and would
        // skip documents outside it.
        premiere = 1;
        derniere = FDocuments->NombrePagesTotal();
    }
    bool resultat = false;
    if (derniere > 0 && premiere > 0 && derniere >= premiere) {
        // Asked once for the whole range, before any job starts, even when each document gets its
        // own.
        if (ImpressionRefusee(derniere - premiere + 1))
            throw EExceptionImpressionInterruption(LoadResString(SInterruptionImpression));
        FRapport->InitProgression(derniere - premiere + 1);
        const QString job = FRapport->Options().NomDuJob;
        FTitreJob = job;
        if (Options().UnDocumentParRessource) {
            for (int32_t i = 0; i < FDocuments->Count(); ++i) {
                TDocument* d = FDocuments->Items(i);
                if (!d) continue;
                // Each document names its own job: a job "Report" and a document "A" give
                // "Report_A", and a blank job name leaves "A".
                FTitreJob = job.trimmed().isEmpty() ? d->NomEnAscii() : job + u'_' + d->NomEnAscii();
                // The call stands left of the ||, so a document is still printed after an earlier
                // one succeeded. The result is true once at least one was printed.
                if (DocumentAImprimer(*d)) resultat = ImprimerDocument(*d, premiere, derniere) || resultat;
            }
        } else {
            resultat = ImprimerDocument(FDocuments->DocumentUnique(), premiere, derniere);
        }
    }
    return resultat;
}
