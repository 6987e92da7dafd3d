// The end-to-end scenario's side (tests/e2e/apercu_impression.py runs it): a printout of twelve
// pages previewed as a printout previews it, on a real display; while the preview shows, the places
// of its buttons and its state are written to a file for the scenario's clicks, and what the
// sending answered when it closes. Disabled: it waits for the scenario.
//   VW_E2E_APERCU_SORTIE   the file of places and results
//   VW_E2E_APERCU_CIBLE    "pdf" (files in VW_E2E_APERCU_DOSSIER) or "imprimante" (the CUPS queue
//                          VW_E2E_APERCU_FILE)
#include "printing/apercu/FicheApercuImp.h"

#include "CommunProduits/Affichage/boutons/FlatBoutonImage.h"
#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/dialogues/FicheApercuImpConfiguration.h"
#include "CommunProduits/Affichage/html/PoliceIcones.h"
#include "printing/CibleRapportImprimante.h"
#include "printing/CibleRapportPDF.h"
#include "printing/MessagesNotes_testsupport.h"
#include "printing/RapportEssai_testsupport.h"

#include <QApplication>
#include <QFile>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// An unset variable gives an empty string, the same as one set to nothing, so the test's first
// assertion stops on either for the output file and the target kind.
QString Env(const char* ANom)
{
    return QString::fromLocal8Bit(qgetenv(ANom));
}

// The text is written beside the target and then renamed, so a polling reader never gets half a
// file. QFile::rename does not replace an existing file, hence the removal just before it; for
// that instant the reader may find no file. If the temporary file cannot be opened, the previous
// content stays.
void Ecrire(const QString& AFichier, const QString& ATexte)
{
    QFile f(AFichier + QStringLiteral(".tmp"));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    f.write(ATexte.toUtf8());
    f.close();
    QFile::remove(AFichier);
    QFile::rename(AFichier + QStringLiteral(".tmp"), AFichier);
}

// Gives one line of name, centre in screen coordinates and enabled flag. A 26 by 26 button whose
// corner is at (100, 50) has its centre at (12, 12) and yields "112 62 1" after its name. A hidden
// or null widget yields no line at all.
QString Place(const char* ANom, QWidget* AWidget)
{
    if (!AWidget || !AWidget->isVisible()) return {};
    const QPoint p = AWidget->mapToGlobal(AWidget->rect().center());
    return QStringLiteral("%1 %2 %3 %4\n").arg(QLatin1String(ANom)).arg(p.x()).arg(p.y()).arg(AWidget->isEnabled() ? 1 : 0);
}

} // namespace

// The preview is modal, so the test blocks in LancerApercuRapport; the two timers, served by the
// dialog's own event loop, do the reporting and the rescue meanwhile.
TEST(ApercuEnCours, DISABLED_ThePreviewOfAPrintout)
{
    const QString sortie = Env("VW_E2E_APERCU_SORTIE"), genre = Env("VW_E2E_APERCU_CIBLE");
    ASSERT_FALSE(sortie.isEmpty() || genre.isEmpty());
    // the tool bar's glyphs are the program's icon font, which the console loads at start
    ASSERT_TRUE(ChargerPoliceIcones());
    TServiceMessagesNotes messages;
    messages.Notes().Reponse = mrYes;
    TRapport rapport;
    TOptionsRapport& o = rapport.Options();
    o.Orientation = TPrinterOrientation::poPortrait;
    for (int32_t i = 0; i < 4; ++i) o.MargesPage.SetValeur(i, 1.5);
    o.NomDuJob = QStringLiteral("Codes personnels");
    o.AvecDate = false;
    o.EnteteGauche = QStringLiteral("Lycée Jean Moulin — Vie scolaire");
    o.Pied = QStringList{QStringLiteral("12 rue des Écoles, 69000 Lyon")};
    o.NomProduit = QStringLiteral("Console d'administration");
    rapport.ReservationRectsNumeroPage().AvecPageTotale = true;
    rapport.ReservationRectsNumeroPage().LibellePage = true;
    TCibleRapport* cible = nullptr;
    TypeCibleRapport type;
    if (genre == QLatin1String("pdf")) {
        // This setting is static and would outlive the test, which is why the last line calls it
        // again with an empty value.
        TCibleRapportImage::DefinirResolutionEcran({96, 96});
        auto* pdf = NewObject<TCibleRapportPDF>(&rapport);
        pdf->Options().RenduImage().FormatDocument = TypeFormatDocument::impA4;
        pdf->OptionsPDF().ConfirmationRepertoire = false;
        pdf->OptionsPDF().Repertoire = Env("VW_E2E_APERCU_DOSSIER");
        cible = pdf;
        type = TypeCibleRapport::impCiblePDF;
    } else {
        // indexOf answers -1 for an unlisted queue; the assertion stops the test before that
        // reaches SetPrinterIndex.
        const int32_t i = int32_t(Printer().Printers().indexOf(Env("VW_E2E_APERCU_FILE")));
        ASSERT_GE(i, 0) << "la file n'est pas listée";
        Printer().SetPrinterIndex(i);
        cible = NewObject<TCibleRapportImprimante>(&rapport);
        type = TypeCibleRapport::impCibleImprimante;
    }
    rapport.ListeCibles().AjouterCible(cible, type);
    rapport.SetCibleRapport(cible, type);
    auto* lettres = NewObject<TImprimableEssai>(&rapport);
    lettres->BlocsParSource = [lettres](TSourceImprimable*) {
        const TConvertisseurUnitesImp& c = lettres->Convertisseur();
        // On portrait A4, 29.7 cm high, two blocks of 15 cm would need 30 cm, so each block takes
        // its own page and twelve blocks make twelve pages.
        return std::vector<TSize>(12, TSize{c.CentimetresEnPixelsX(16), c.CentimetresEnPixelsY(15)});
    };
    lettres->AuBloc = [](TImprimableEssai& AImp, TBlocImpression& ABloc) {
        TRapport& r = *AImp.Rapport();
        const int32_t n = r.NumeroDernierePage();
        AImp.Texte = QStringLiteral("Madame, Monsieur,\nvotre code personnel n° %1 vous attend au secrétariat.").arg(n);
        const TRect b = ABloc.Rect();
        const int32_t m = AImp.Convertisseur().CentimetresEnPixelsX(1);
        // The page number's place is the block's bottom right corner, 5 cm wide and 1 cm high, m
        // being one centimetre in pixels.
        r.ReservationRectsNumeroPage().Ajouter(n, Rect(b.Right - 5 * m, b.Bottom - m, b.Right, b.Bottom));
    };

    QTimer garde;   // the scenario has 150 s
    garde.setSingleShot(true);
    // Rejecting the dialog in front lets LancerApercuRapport return when the clicks never come.
    // The cast relies on that modal widget being a QDialog.
    QObject::connect(&garde, &QTimer::timeout, [] {
        if (QWidget* m = QApplication::activeModalWidget()) static_cast<QDialog*>(m)->reject();
    });
    garde.start(150000);
    QTimer places;
    QObject::connect(&places, &QTimer::timeout, [&] {
        QWidget* m = QApplication::activeModalWidget();
        // The configuration dialog opens over the preview and is then the active modal widget. The
        // file holds its line alone, which tells the scenario which dialog its clicks will reach.
        if (auto* c = dynamic_cast<TFicheApercuImpConfiguration*>(m)) {
            Ecrire(sortie, QStringLiteral("configuration %1\n").arg(c->windowTitle()) + Place("imprimer_config", c->BoutonImprimer()));
            return;
        }
        auto* f = dynamic_cast<TFicheApercuImp*>(m);
        if (!f) return;
        QString t = QStringLiteral("titre %1\npage %2\nzoom %3\n").arg(f->windowTitle()).arg(f->PageCourante()).arg(f->Zoom());
        t += Place("premiere", f->BoutonPremierePage()) + Place("precedente", f->BoutonPagePrec())
             + Place("suivante", f->BoutonPageSuiv()) + Place("derniere", f->BoutonDernierePage())
             + Place("zoom_plus", f->BoutonZoomPlus()) + Place("zoom_moins", f->BoutonZoomMoins())
             + Place("ajuster", f->BoutonZoomAjuste()) + Place("outil", f->BoutonOutilImpression())
             + Place("imprimer", f->BoutonImprimer()) + Place("fermer", f->BoutonFermer());
        Ecrire(sortie, t);
    });
    places.start(200);
    const bool envoye = LancerApercuRapport(rapport, nullptr);
    // Stopped before the result is written, so no later tick can put button places over the "fin"
    // line.
    places.stop();
    Ecrire(sortie, QStringLiteral("fin %1 %2\n").arg(envoye ? 1 : 0).arg(messages.Notes().Messages.join(QStringLiteral(" | "))));
    TCibleRapportImage::DefinirResolutionEcran({});
}
