// A report of numbered pages sent to one of its outputs, for the peers that read what came out:
//   imprimer <file> <cas>    through the printer target to a CUPS queue (cas: plage, vide, rotation,
//                            ressources, ressources_sans_nom, copies)
//   pdf <dossier> <cas>      through the PDF file target (cas: simple, paysage, protege, mdp,
//                            non_imprimable, modifiable, ressources, accents)
//   maileva <fichier.xml>    the manifest of one letter prepared for the postal-mail service
// Prints Resultat=0|1, Messages=<n>, then one line per box, file or password.
#include "printing/CibleRapportImprimante.h"
#include "printing/CibleRapportMailEva.h"
#include "printing/CibleRapportPDF.h"
#include "printing/ImprimantesEssai_testsupport.h"
#include "printing/MessagesNotes_testsupport.h"
#include "printing/RapportEssai_testsupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <cstdio>

namespace {

// Builds a small report and sends it through a printer, PDF or postal-mail target, then prints
// what the target answered. Each command sets up a message service, gives a report the common
// settings with Options, adds its target to the list and selects it, and lets Pages supply the
// content. Pages are then produced either by the report's own Lancer or by GenererPages followed
// by a call on the target, in which case LibererPages comes after. Afficher prints the result and
// the noted messages, so a target's refusal shows in the output and not in the exit code of the
// printer and PDF commands.
class TSourceCourrierOutil : public TAvecInterfaces<TSourceLettreEssai, ISourceCourrier>
{
    VW_CLASS(TSourceCourrierOutil, TSourceLettreEssai)
public:
    TSourceCourrierOutil(QString ANom, QString APays) : inherited(ANom), Pays(std::move(APays)) {}
    QString Pays;
    // Only the name and the country vary, both given to the constructor; the rest of the address
    // is constant so that manifests can be compared from one run to the next.
    void RemplirDestinataire(TypeDestinataireImpressionCourrier& D) override
    {
        D.Nom = Nom;
        D.NumeroRessource = 1;
        D.ChampsMaileva.Civ = QStringLiteral("Mme");
        D.ChampsMaileva.Nom = Nom;
        D.ChampsMaileva.Prenom = QStringLiteral("Aïcha");
        D.ChampsMaileva.AdresseLigne1 = QStringLiteral("3 place Bellecour");
        D.ChampsMaileva.CodePostal = QStringLiteral("69002");
        D.ChampsMaileva.Ville = QStringLiteral("Lyon");
        D.ChampsMaileva.Pays = Pays;
    }
    IInterface* SourceApresImpression() override { return nullptr; }
};

// Answers locally what the postal-mail target asks of its surroundings: sending succeeds at once,
// no recipient counts as already served, and the manifests are kept in memory for Maileva to write
// out.
class TMailEvaOutil : public TCibleRapportMailEva
{
    VW_CLASS(TMailEvaOutil, TCibleRapportMailEva)
public:
    using TCibleRapportMailEva::TCibleRapportMailEva;
    QMap<QString, QByteArray> Manifestes;
    // The identifier depends on the letter number alone, so it is the same at each run: letter 1
    // gives "PLI-1".
    void GetIdentifiantPli(QString& A, const TypeLettre& L, const TypeDestinataireMaileva&) override { A = QStringLiteral("PLI-%1").arg(L.first); }
    void SignalerRefus(const QString&, int32_t) override {}
    void EnregistrerManifestes(const QMap<QString, QByteArray>& M) override { Manifestes = M; }
    bool Envoyer() override { return true; }
    int32_t GetNumeroLettre(const TypeLettre& L) override { return L.first; }
    void GetNomLettre(QString& A, const TypeLettre&) override { A = QStringLiteral("Code personnel"); }
    bool VerifierEnvoi(QString&) override { return true; }
    void GetDestinatairesDejaEnvoyes(std::vector<TypeDestinataireImpressionCourrier>&) override {}
};

class TRapportOutil : public TRapport
{
public:
    bool EstImpressionArchivee() override { return true; }
};

void Options(TRapport& R, const QString& AJob)
{
    TOptionsRapport& o = R.Options();
    o.Orientation = TPrinterOrientation::poPortrait;
    // The four margins, indexes 0 to 3, share one value.
    for (int32_t i = 0; i < 4; ++i) o.MargesPage.SetValeur(i, 1.5);
    o.NomDuJob = AJob;
    o.AvecDate = false;
    o.AvecPage = false;
    o.AvecNomEtab = true;
    o.EnteteGauche = QStringLiteral("Lycée Jean Moulin — Vie scolaire");
    o.Pied = QStringList{QStringLiteral("12 rue des Écoles, 69000 Lyon")};
    o.NomProduit = QStringLiteral("Console d'administration");
}

// APages pages per source, each saying its number, with its number of the run in a reserved corner,
// and a mark in the top-left corner of the page's body.
TImprimableEssai* Pages(TRapport& R, int32_t APages, TPrinterOrientation AOrientation = TPrinterOrientation::poPortrait)
{
    auto* p = NewObject<TImprimableEssai>(&R);
    p->Orientation = AOrientation;
    // Captured by value because the function is called while pages are generated, after Pages has
    // returned and its parameters are gone.
    p->BlocsParSource = [p, APages](TSourceImprimable*) {
        // more than half a body each way: one block a page in both orientations
        const TConvertisseurUnitesImp& c = p->Convertisseur();
        // On A4, two such blocks would need 30 cm, more than even the 29.7 cm side without
        // margins, so APages blocks give APages pages.
        return std::vector<TSize>(size_t(APages), TSize{c.CentimetresEnPixelsX(15), c.CentimetresEnPixelsY(15)});
    };
    p->AuBloc = [](TImprimableEssai& AImp, TBlocImpression& ABloc) {
        TRapport& r = *AImp.Rapport();
        // The number comes from the report at drawing time, so it counts across sources; it is
        // right as long as the page being drawn is the last one generated.
        const int32_t n = r.NumeroDernierePage();
        // Null when the source is not a letter; the text then stops after the number, where a
        // named source gives for instance "Contenu page 2 de Martin".
        auto* s = dynamic_cast<TSourceLettreEssai*>(AImp.Source());
        AImp.Texte = QStringLiteral("Contenu page %1%2").arg(n).arg(s ? QStringLiteral(" de ") + s->Nom : QString());
        const TRect b = ABloc.Rect();
        TCanvas& c = *ABloc.Canvas();
        c.Brush.Style = TBrushStyle::bsSolid;
        c.Brush.Color = clBlack;
        const int32_t m = AImp.Convertisseur().CentimetresEnPixelsX(1);
        // A black square of 1 cm, starting 1 cm below the top of the block and flush with its left
        // edge.
        c.FillRect(Rect(b.Left, b.Top + m, b.Left + m, b.Top + 2 * m));
        // Reserves 6 cm by 1 cm in the bottom-right corner: in a 15 cm block, from 9 to 15 cm
        // across and from 14 to 15 cm down.
        r.ReservationRectsNumeroPage().Ajouter(n, Rect(b.Right - 6 * m, b.Bottom - m, b.Right, b.Bottom));
    };
    return p;
}

void Afficher(bool AResultat, const TServiceMessagesNotes& AMessages)
{
    // Notes() is not const, hence the cast; the notes are only read here. Titles and messages are
    // parallel lists, read with the same index.
    auto& n = const_cast<TServiceMessagesNotes&>(AMessages).Notes();
    std::printf("Resultat=%d\nMessages=%d\n", AResultat ? 1 : 0, int(n.Messages.size()));
    for (qsizetype i = 0; i < n.Messages.size(); ++i)
        std::printf("Message=%s | %s\n", qPrintable(n.Titres[i]), qPrintable(n.Messages[i]));
}

int Imprimer(const QString& AFile, const QString& ACas)
{
    TServiceMessagesNotes messages;
    // Any question is answered yes, so printing goes on and the question still appears in the
    // message count.
    messages.Notes().Reponse = mrYes;
    // The queue is found by its exact name; indexOf gives -1 when the system does not list it, and
    // nothing is built or printed.
    const int32_t i = int32_t(Printer().Printers().indexOf(AFile));
    if (i < 0) {
        std::fprintf(stderr, "la file %s n'est pas listée\n", qPrintable(AFile));
        return 2;
    }
    Printer().SetPrinterIndex(i);
    TRapportOutil rapport;
    Options(rapport, QStringLiteral("Releve"));
    auto* cible = NewObject<TCibleRapportImprimante>(&rapport);
    rapport.ListeCibles().AjouterCible(cible, TypeCibleRapport::impCibleImprimante);
    rapport.SetCibleRapport(cible, TypeCibleRapport::impCibleImprimante);
    cible->Options().DeclencherAlerteCible = true;
    cible->Options().LimiteAlerteCible = 1;   // a question would be counted
    bool r = false;
    if (ACas == QLatin1String("plage") || ACas == QLatin1String("vide")) {
        Pages(rapport, 10);
        rapport.ReservationRectsNumeroPage().AvecPageTotale = true;
        // Pages are generated before the target is called because both cases print a range of an
        // existing document; they are released only after the target has finished with them.
        rapport.GenererPages();
        rapport.ValiderGenerationPage();
        if (ACas == QLatin1String("plage")) {
            // The range 3 to 5 holds three pages, equal to the limit, while ten were generated, so
            // the message count shows which number the alert looks at.
            cible->Options().LimiteAlerteCible = 3;
            rapport.SetRangePage(3, 5);
            r = cible->Lancer();
        } else {
            // a range past the pages: the target prints nothing and asks nothing
            r = cible->ImprimerDocument(cible->Documents().DocumentUnique(), 11, 12);
        }
        rapport.LibererPages();
    } else if (ACas == QLatin1String("rotation")) {
        // the printer in landscape: a portrait page, then a landscape one
        rapport.Options().Orientation = TPrinterOrientation::poLandscape;
        cible->Options().LimiteAlerteCible = 0;
        // Each call adds its own content of one page, which puts a portrait page and a landscape
        // page in the same document.
        Pages(rapport, 1, TPrinterOrientation::poPortrait);
        Pages(rapport, 1, TPrinterOrientation::poLandscape);
        rapport.GenererPages();
        // The device is turned after generation and before launching, so that the portrait page is
        // the one at odds with it. The handle can be null, hence the test.
        if (QPrinter* p = Printer().Handle()) p->setPageOrientation(QPageLayout::Landscape);
        r = cible->Lancer();
        rapport.LibererPages();
    } else if (ACas.startsWith(QLatin1String("ressources"))) {
        cible->Options().LimiteAlerteCible = 0;
        cible->Options().UnDocumentParRessource = true;
        // The job name is made of spaces only, so it is not empty yet offers nothing to name a
        // document with.
        if (ACas == QLatin1String("ressources_sans_nom")) rapport.Options().NomDuJob = QStringLiteral("  ");
        Pages(rapport, 1);
        rapport.AjouterSourceImprimable(NewObject<TSourceLettreEssai>(QStringLiteral("Élève Dupont")));
        rapport.AjouterSourceImprimable(NewObject<TSourceLettreEssai>(QStringLiteral("Martin")));
        r = rapport.Lancer();
    } else if (ACas == QLatin1String("copies")) {
        cible->Options().LimiteAlerteCible = 0;
        cible->Options().NbCopies = 2;
        cible->Options().CopiesTriees = true;
        // Two pages are the fewest for which the order of copies shows: 1 2 1 2 when sorted, 1 1 2
        // 2 otherwise.
        Pages(rapport, 2);
        r = rapport.Lancer();
    } else {
        return 2;
    }
    Afficher(r, messages);
    return 0;
}

int Pdf(const QString& ADossier, const QString& ACas)
{
    TServiceMessagesNotes messages;
    // Not used by name again, but it has to be a local variable so that it lasts until the
    // function returns.
    TImprimantesEssai aucune({}, {});
    // A fixed resolution keeps the output independent of the screen the tool runs on.
    TCibleRapportImage::DefinirResolutionEcran({96, 96});
    TRapportOutil rapport;
    // The accented job name also holds "?" and ":", which some file systems refuse in a file name;
    // the Fichier lines show what was written.
    Options(rapport, ACas == QLatin1String("accents") ? QStringLiteral("Élèves ? bilan : été") : QStringLiteral("Liste"));
    auto* cible = NewObject<TCibleRapportPDF>(&rapport);
    cible->Options().RenduImage().FormatDocument = TypeFormatDocument::impA4;
    rapport.ListeCibles().AjouterCible(cible, TypeCibleRapport::impCiblePDF);
    rapport.SetCibleRapport(cible, TypeCibleRapport::impCiblePDF);
    TOptionsCiblePDF& o = cible->OptionsPDF();
    o.ConfirmationRepertoire = false;
    o.Repertoire = ADossier;
    // The starting point is a modifiable, printable document, and each case below changes just
    // what it is about.
    o.PDFModifiable = true;
    o.AutorisePDFImprimable = true;
    rapport.ReservationRectsNumeroPage().AvecPageTotale = true;
    rapport.ReservationRectsNumeroPage().LibellePage = true;
    int32_t pages = 3;
    TPrinterOrientation orientation = TPrinterOrientation::poPortrait;
    // A case not named in this chain, "simple" included, keeps three portrait pages and the
    // settings above.
    if (ACas == QLatin1String("paysage")) orientation = TPrinterOrientation::poLandscape;
    else if (ACas == QLatin1String("protege")) o.PDFModifiable = false;
    else if (ACas == QLatin1String("mdp")) {
        o.PDFModifiable = false;
        o.PDFProtegeParMdp = true;
        // Two of these letters do not exist in Latin-1, so the password survives only an encoding
        // that covers them.
        o.PDFMotDePasse = QStringLiteral("Łódź");
    } else if (ACas == QLatin1String("non_imprimable")) o.AutorisePDFImprimable = false;
    else if (ACas == QLatin1String("modifiable")) {
        o.PDFProtegeParMdp = true;
        o.PDFMotDePasse = QStringLiteral("secret");
    } else if (ACas == QLatin1String("ressources")) {
        cible->Options().UnDocumentParRessource = true;
        pages = 1;
        // Four sources of one page each; the last two names differ only by their accents, so they
        // would collide if accents were dropped from file names.
        for (const char* n : {"Liste Dupont", "Martin", "Élève Durand", "Eleve Durand"})
            rapport.AjouterSourceImprimable(NewObject<TSourceLettreEssai>(QString::fromUtf8(n)));
    } else if (ACas == QLatin1String("un")) {
        pages = 1;
    }
    // The orientation is given both to the report and to its content, which must agree.
    rapport.Options().Orientation = orientation;
    Pages(rapport, pages, orientation);
    const bool r = rapport.Lancer();
    Afficher(r, messages);
    for (const QString& f : cible->FichiersEcrits()) std::printf("Fichier=%s\n", qPrintable(f));
    return 0;
}

int Maileva(const QString& AFichier)
{
    TServiceMessagesNotes messages;
    messages.Notes().Reponse = mrYes;
    TImprimantesEssai aucune({}, {});
    TCibleRapportImage::DefinirResolutionEcran({96, 96});
    TRapportOutil rapport;
    Options(rapport, QStringLiteral("Code personnel"));
    auto* cible = NewObject<TMailEvaOutil>(&rapport);
    cible->Options().RenduImage().FormatDocument = TypeFormatDocument::impA4;
    rapport.ListeCibles().AjouterCible(cible, TypeCibleRapport::impCibleMaileva);
    rapport.SetCibleRapport(cible, TypeCibleRapport::impCibleMaileva);
    Pages(rapport, 1);
    rapport.AjouterSourceImprimable(NewObject<TSourceCourrierOutil>(QStringLiteral("Benali"), QStringLiteral("réunion")));
    rapport.GenererPages();
    const bool r = cible->Lancer();
    // Manifests are made only after a successful launch, since they pair letter 1 with the first
    // recipient it retained; at least one must be there.
    if (r) cible->CreerManifestes(QStringLiteral("admin"), {{1, cible->DestinatairesRetenus().at(0)}});
    rapport.LibererPages();
    Afficher(r, messages);
    QFile f(AFichier);
    // The result has already been printed here, so exit code 1 tells that no manifest could be
    // written.
    if (cible->Manifestes.isEmpty() || !f.open(QIODevice::WriteOnly)) return 1;
    // The map is ordered by key, so this is the manifest with the lowest key; only one is written.
    f.write(cible->Manifestes.first());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 3) return 2;
    const QString commande = QString::fromLocal8Bit(argv[1]);
    const QString a = QString::fromLocal8Bit(argv[2]);
    // Without a third argument the case is empty: Imprimer then ends with 2, while Pdf runs as for
    // "simple".
    const QString b = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
    if (commande == QLatin1String("imprimer")) return Imprimer(a, b);
    if (commande == QLatin1String("pdf")) return Pdf(a, b);
    if (commande == QLatin1String("maileva")) return Maileva(a);
    return 2;
}
