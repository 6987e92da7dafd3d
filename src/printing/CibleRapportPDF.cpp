/*
 * Turns the recorded pages of a report into PDF files or streams. TPDFVelloria draws pages into
 * memory through QPdfWriter, then qpdf rewrites the result with its properties and protection
 * before anything reaches the file or stream. Its calls go in the order BeginDoc, AjouterPage for
 * each page, EndDoc, with Abandonner to drop a document under way. GenererPDF in the generation
 * target runs that sequence for one document, using the writer set up by PreparerExport.
 * TCibleRapportPDF::Lancer chooses folder and names, calls GenererPDF per document and opens the
 * result if asked.
 */
#include "printing/CibleRapportPDF.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "application/LancementExecutable.h"
#include "application/parametres/AdminServeurJournalEvenement.h"
#include "core/DictionnaireExtensions.h"
#include "core/ResourceString.h"
#include "core/text/UtilitairesChaines.h"
#include "printing/ExceptionImpression.h"
#include "printing/Rapport.h"
#include "security/OpenSslExcept.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <cmath>

#include "printing/EnTetesQpdf.h"

VW_RESOURCESTRING(SProducteurPDF, "Velloria-Works");
VW_RESOURCESTRING(SLancerNonGere, "TCibleRapportGenerationPDF ne gère pas Lancer");
VW_RESOURCESTRING(SGenerationEnCoursPDF, "Génération en cours...");
VW_RESOURCESTRING(SCreationFichiersPDF, "Création des fichiers PDF");
VW_RESOURCESTRING(SVerifiezOuvert, "Vérifiez qu'il n'est pas déjà ouvert par un autre programme.");
VW_RESOURCESTRING(SCreationDe, "Création de");
VW_RESOURCESTRING(SImpossible, "impossible");
VW_RESOURCESTRING(SErreurGenerationPDF, "Erreur lors de la génération PDF : ");
VW_RESOURCESTRING(SEcritureImpossible, "Le fichier « %s » ne peut pas être écrit : %s");
VW_RESOURCESTRING(SPDFIllisible, "Le document PDF n'a pas pu être terminé : %s");

namespace {
// One set of callbacks shared by all PDF targets. Those left unset make Lancer fall back to the
// current directory or the chosen folder, and to LancerExecutable for opening.
TSortiesFichierPDF& SortiesCourantes()
{
    static TSortiesFichierPDF s;
    return s;
}

QString Remplacer2(const QString& AModele, const QString& A1, const QString& A2)
{
    QString r = AModele;
    const qsizetype i = r.indexOf(QLatin1String("%s"));
    if (i >= 0) r.replace(i, 2, A1);
    // The search resumes after the inserted text, so a "%s" inside a file name isn't taken for the
    // second place. A model with a single place ignores A2.
    const qsizetype j = r.indexOf(QLatin1String("%s"), i >= 0 ? i + A1.size() : 0);
    if (j >= 0) r.replace(j, 2, A2);
    return r;
}
} // namespace

// GererErreur tests the result, so a null reference just means that nothing is logged.
RefPtr<IAdminJournalEvenement> JournalEvenementsAdmin()
{
    RefPtr<IAdminJournalEvenement> j;
    TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(j);
    return j;
}

// --- writer

TPDFVelloria::TPDFVelloria() : Producer(LoadResString(SProducteurPDF)), Author(LoadResString(SProducteurPDF)) {}

TPDFVelloria::~TPDFVelloria()
{
    Abandonner();
}

void TPDFVelloria::SetVersFichier(bool AValeur)
{
    FVersFichier = AValeur;
    if (!AValeur) Filename.clear();
}

void TPDFVelloria::SetFlux(QIODevice* AFlux)
{
    // EndDoc writes to the stream whenever one is set; the name is cleared because it plays no
    // part then.
    Filename.clear();
    FFlux = AFlux;
}

// Draws ten characters from 36, 16 random bytes at a time. Bytes 252 to 255 are skipped, so a draw
// may yield too few and the loop goes round again; 251 gives 251 % 36 = 35, the letter Z.
QString TPDFVelloria::MotDePasseProprietaire()
{
    static constexpr char16_t Alphabet[] = u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    QString r;
    while (r.size() < 10) {
        unsigned char octets[16];
        OpenSslExcept::RAND_bytes(octets, int(sizeof octets));
        for (unsigned char o : octets)
            // 252 = 7 × 36: the remainder stays uniform
            if (o < 252 && r.size() < 10) r += QChar(Alphabet[o % 36]);
    }
    return r;
}

void TPDFVelloria::BeginDoc()
{
    // Lets the same object produce several documents in a row: whatever an earlier one left in the
    // buffer is dropped.
    Abandonner();
    if (!Filename.isEmpty()) {
        const QFileInfo i(Filename);
        // Only the last part of the path is folded to ASCII; the folder must stay as it exists on
        // disk.
        const QString dossier = Filename.contains(u'/') ? i.path() + u'/' : QString();
        Filename = dossier + NomFichierAscii(i.fileName());
    }
    // An empty owner password goes with a document left unprotected. Otherwise a new one is drawn
    // for each document and isn't shown to the user here.
    FOwnerPassword = Modifiable ? QString() : MotDePasseProprietaire();
    FNombrePages = 0;
    FOctets.clear();
    auto tampon = std::make_unique<QBuffer>(&FOctets);
    tampon->open(QIODevice::WriteOnly);
    // The buffer writes into FOctets and the writer into the buffer, so they must be released in
    // the opposite order, as EndDoc and Abandonner do.
    FTampon = std::move(tampon);
    FEcrivain = std::make_unique<QPdfWriter>(FTampon.get());
    FEcrivain->setResolution(ResolutionRendu);
    FEcrivain->setCreator(Producer);
    FEcrivain->setPageMargins(QMarginsF());
}

void TPDFVelloria::AjouterPage(const QPicture& APage, QSizeF APoints, TSize AResolution)
{
    if (!FEcrivain) throw EExceptionPDF(Remplacer2(LoadResString(SPDFIllisible), QStringLiteral("BeginDoc"), QString()));
    // The size must be set before the painter begins or newPage is called, since it applies to the
    // page started next. This is what allows pages of different sizes in one document.
    FEcrivain->setPageSize(QPageSize(APoints, QPageSize::Point));
    FEcrivain->setPageMargins(QMarginsF());
    if (!FPainter) {
        FPainter = std::make_unique<QPainter>();
        if (!FPainter->begin(FEcrivain.get()))
            throw EExceptionPDF(Remplacer2(LoadResString(SPDFIllisible), QStringLiteral("QPdfWriter"), QString()));
    } else {
        FEcrivain->newPage();
    }
    // The scale below is set for one page and undone by restore; otherwise it would multiply from
    // page to page. A length of AResolution.cx recorded pixels is one inch and becomes
    // ResolutionRendu units, again one inch.
    FPainter->save();
    // the recorded lengths are pixels of the generation's device
    if (AResolution.cx > 0 && AResolution.cy > 0)
        FPainter->scale(double(ResolutionRendu) / AResolution.cx, double(ResolutionRendu) / AResolution.cy);
    RejouerPageEnregistree(*FPainter, APage);
    FPainter->restore();
    ++FNombrePages;
}

// Rereads the finished PDF to set its properties and, if asked, encrypt it. Failures come out as
// EExceptionPDF, the type GererErreur knows how to report.
QByteArray TPDFVelloria::Finaliser(const QByteArray& APdf, const QString& AProducer, const QString& AAuthor,
                                   bool AProteger, bool AImprimable, const QString& AUserPassword,
                                   const QString& AOwnerPassword)
{
    try {
        QPDF q;
        q.setSuppressWarnings(true);
        // qpdf reads from this memory without copying it, so APdf must outlive q, as it does here.
        q.processMemoryFile("rapport", APdf.constData(), size_t(APdf.size()));
        QPDFObjectHandle trailer = q.getTrailer();
        QPDFObjectHandle info = trailer.getKey("/Info");
        // A document without an information dictionary gets one, so that the two keys below have a
        // place to go.
        if (!info.isDictionary()) {
            info = q.makeIndirectObject(QPDFObjectHandle::newDictionary());
            trailer.replaceKey("/Info", info);
        }
        info.replaceKey("/Producer", QPDFObjectHandle::newUnicodeString(AProducer.toStdString()));
        info.replaceKey("/Author", QPDFObjectHandle::newUnicodeString(AAuthor.toStdString()));
        QPDFWriter w(q);
        w.setOutputMemory();
        if (AProteger) {
            const QByteArray utilisateur = AUserPassword.toUtf8();
            const QByteArray proprietaire = AOwnerPassword.toUtf8();
            // Accessibility stays allowed; extraction, assembly, annotation, form filling and
            // other changes are refused. Printing is full or none according to AImprimable, and
            // the metadata is encrypted too.
            w.setR6EncryptionParameters(utilisateur.constData(), proprietaire.constData(), true, false, false, false,
                                        false, false, AImprimable ? qpdf_r3p_full : qpdf_r3p_none, true);
        }
        w.write();
        const std::shared_ptr<Buffer> b = w.getBufferSharedPointer();
        return QByteArray(reinterpret_cast<const char*>(b->getBuffer()), qsizetype(b->getSize()));
    } catch (const std::exception& E) {
        throw EExceptionPDF(Remplacer2(LoadResString(SPDFIllisible), QString::fromUtf8(E.what()), QString()));
    }
}

void TPDFVelloria::EndDoc()
{
    // Without a BeginDoc, or after Abandonner, there is nothing to write and the call does
    // nothing.
    if (!FEcrivain) return;
    // Ending the painter completes the PDF in the buffer. Taking FOctets earlier would give a
    // truncated document.
    if (FPainter) FPainter->end();
    FPainter.reset();
    FEcrivain.reset();
    FTampon.reset();
    const QByteArray brut = std::exchange(FOctets, {});
    const QByteArray fini = Finaliser(brut, Producer, Author, !Modifiable, Imprimable, UserPassword, FOwnerPassword);
    if (FFlux) {
        if (FFlux->write(fini) != fini.size())
            throw EExceptionPDF(Remplacer2(LoadResString(SEcritureImpossible), QString(), FFlux->errorString()));
        return;
    }
    // a reader never sees half a file, and a failure leaves the earlier file as it was
    QSaveFile f(Filename);
    if (!f.open(QIODevice::WriteOnly) || f.write(fini) != fini.size() || !f.commit())
        throw EExceptionPDF(Remplacer2(LoadResString(SEcritureImpossible), Filename, f.errorString()));
}

// Can be called at any time, even twice, as the destructor, BeginDoc and the error path do.
// Filename is kept, because the error message still needs it.
void TPDFVelloria::Abandonner()
{
    if (FPainter && FPainter->isActive()) FPainter->end();
    FPainter.reset();
    FEcrivain.reset();
    FTampon.reset();
    FOctets.clear();
}

// --- generation

TCibleRapportGenerationPDF::TCibleRapportGenerationPDF(TRapport* ARapport) : TCibleRapportImage(ARapport) {}

TCibleRapportGenerationPDF::~TCibleRapportGenerationPDF() = default;

TOptionsCible* TCibleRapportGenerationPDF::CreerOptions()
{
    return new TOptionsCiblePDF();
}

// This level only offers GenererPDF; a descendant must supply its own Lancer.
bool TCibleRapportGenerationPDF::Lancer()
{
    throw EExceptionImpression(LoadResString(SLancerNonGere));
}

// Virtual, so a target that keeps its PDF options elsewhere can return those instead of
// FOptionsCible.
TOptionsCiblePDF& TCibleRapportGenerationPDF::OptionsPDF() const
{
    auto* o = dynamic_cast<TOptionsCiblePDF*>(FOptionsCible.get());
    if (!o) throw EInvalidCast(QStringLiteral("Les options de la cible PDF ne sont pas des options PDF"));
    return *o;
}

void TCibleRapportGenerationPDF::PreparerExport(bool AVersFichier)
{
    (void)AVersFichier;
    const TOptionsCiblePDF& o = OptionsPDF();
    FPDF = std::make_unique<TPDFVelloria>();
    FPDF->SetVersFichier(false);
    // not printable unless allowed: then always protected
    FPDF->Imprimable = o.PDFImprimable && o.AutorisePDFImprimable;
    // With AutorisePDFImprimable false, both flags are false, so EndDoc encrypts the document and
    // forbids printing.
    FPDF->Modifiable = o.PDFModifiable && o.AutorisePDFImprimable;
    // A password has an effect only in an encrypted document, so it is dropped for a modifiable
    // one.
    FPDF->UserPassword = !FPDF->Modifiable && o.PDFProtegeParMdp ? o.PDFMotDePasse : QString();
}

void TCibleRapportGenerationPDF::LibererExport()
{
    FPDF.reset();
}

bool TCibleRapportGenerationPDF::GenererPDF(const TDocument* ADocument, QIODevice* AFlux, bool AEncodageHexa)
{
    (void)AEncodageHexa;   // the streams are compressed; the letters' service reads them as they are
    // An empty document isn't an error: the answer is false, without a message or a file.
    if (!ADocument || ADocument->Pages().Count() == 0) return false;
    if (!FPDF) PreparerExport(false);
    // The extension is added here, after NomUnique has chosen the name, so callers must give a
    // name without it.
    if (!AFlux) FPDF->Filename += QStringLiteral(".pdf");
    AvantGeneration();
    try {
        if (AFlux) FPDF->SetFlux(AFlux);
        FPDF->BeginDoc();
        // Must be the resolution at which the pages were recorded, as it sets both the page size
        // and the drawing scale.
        const TSize resolution = FRapport->Contexte().EnCours() ? FRapport->Convertisseur().PixelsPerInchPrinter()
                                                                : Resolution();
        for (const TPage& p : ADocument->Pages()) {
            const QPicture* page = FRapport->GetPageApercu(p.FNumeroPage);
            if (!page) continue;
            const QRect r = page->boundingRect();
            // Pixels to points, 72 to the inch, rounded down: at 96 pixels per inch, 794 by 1123
            // pixels give 595.5 by 842.25, hence 595 by 842 points.
            const QSizeF points(std::floor(r.width() * 72.0 / resolution.cx), std::floor(r.height() * 72.0 / resolution.cy));
            FPDF->AjouterPage(*page, points, resolution);
            FRapport->Progresser(1);
        }
        FPDF->EndDoc();
        return true;
    } catch (const std::exception& E) {
        // The half-made document is dropped first. An error that GererErreur has reported becomes
        // a false result; any other goes on to the caller.
        FPDF->Abandonner();
        if (GererErreur(E)) return false;
        throw;
    }
}

// --- PDF files

void TCibleRapportPDF::DefinirSorties(TSortiesFichierPDF ASorties)
{
    SortiesCourantes() = std::move(ASorties);
}

const TSortiesFichierPDF& TCibleRapportPDF::Sorties()
{
    return SortiesCourantes();
}

void TCibleRapportPDF::PreparerExport(bool AVersFichier)
{
    inherited::PreparerExport(AVersFichier);
    // Must follow the inherited call, which creates a new writer and switches it out of file mode.
    FPDF->SetVersFichier(AVersFichier);
}

bool TCibleRapportPDF::GererErreur(const std::exception& E)
{
    // Only PDF errors are shown and logged here; the rest are left for GenererPDF to throw again.
    const auto* e = dynamic_cast<const EExceptionPDF*>(&E);
    if (!e) return false;
    const QString fichier = FPDF ? QFileInfo(FPDF->Filename).fileName() : QString();
    MessageInformationAvecTitre(LoadResString(SVerifiezOuvert), LoadResString(SCreationDe) + QStringLiteral(" \"") + fichier
                                                                    + QStringLiteral("\" ") + LoadResString(SImpossible)
                                                                    + QStringLiteral(" !"));
    if (const RefPtr<IAdminJournalEvenement> j = JournalEvenementsAdmin())
        j->AjouterEvenement({QStringLiteral("TRACE")}, 2, LoadResString(SErreurGenerationPDF) + e->Message());
    return true;
}

// Compares names without regard to case, since some file systems don't tell them apart: after
// "Martin", "MARTIN" becomes "MARTIN (2)". Only names given in the current run count, so a file
// from an earlier run is replaced.
QString TCibleRapportPDF::NomUnique(const QString& ANom)
{
    // names are folded to ASCII: two documents may fold to one name, and none may replace another
    const QFileInfo i(ANom);
    const QString dossier = ANom.contains(u'/') ? i.path() + u'/' : QString();
    const QString base = dossier + NomFichierAscii(i.fileName());
    QString nom = base;
    for (int32_t n = 2; FNomsPris.contains(nom.toCaseFolded()); ++n) nom = base + QStringLiteral(" (%1)").arg(n);
    FNomsPris.insert(nom.toCaseFolded());
    return nom;
}

// Returns true only if at least one file was written and none failed. Progress is hidden while the
// folder dialog may be open, then shown again.
bool TCibleRapportPDF::Lancer()
{
    FRapport->MasquerProgression();
    TOptionsCiblePDF& o = OptionsPDF();
    QString dossier = o.Repertoire;
    QString nom = FRapport->Options().NomDuJob;
    const TSortiesFichierPDF& sorties = Sorties();
    if (o.ConfirmationRepertoire && sorties.EnregistrerSous) {
        if (!sorties.EnregistrerSous(dossier, nom, !o.UnDocumentParRessource, QStringLiteral("pdf"), QStringLiteral(".pdf"))) {
            // The user gave up: the pages are freed, and false is returned with no message.
            FRapport->LibererPages();
            return false;
        }
    } else {
        if (dossier.isEmpty()) dossier = QDir::currentPath();
        nom = QDir(dossier).filePath(NomFichierAscii(nom));
    }
    FRapport->AfficherProgression();
    o.Repertoire = dossier;
    // Pages already generated, for a preview for instance, are used as they are.
    if (FRapport->NumeroDernierePage() == 0) {
        FRapport->TitreInfoProgression(LoadResString(SGenerationEnCoursPDF));
        FRapport->GenererPages();
    }
    FRapport->ValiderGenerationPage();
    FNomsPris.clear();
    FFichiersEcrits.clear();
    bool echec = false;
    PreparerExport(true);
    try {
        FRapport->InitProgression(FDocuments->NombrePagesTotal());
        FRapport->TitreInfoProgression(LoadResString(SCreationFichiersPDF) + QStringLiteral(" ..."));
        const auto ecrire = [&](const TDocument* ADocument, const QString& ANom) {
            if (!ADocument || ADocument->Pages().Count() == 0) return;
            // The writer is shared by all documents, so its name is set anew for each. It is read
            // again after GenererPDF, which has added the extension and folded the name.
            FPDF->Filename = NomUnique(ANom);
            if (GenererPDF(ADocument, nullptr, false)) FFichiersEcrits << FPDF->Filename;
            else echec = true;
        };
        if (o.UnDocumentParRessource) {
            const QString job = NomFichierAscii(FRapport->Options().NomDuJob);
            for (int32_t i = 0; i < FDocuments->Count(); ++i) {
                const TDocument* d = FDocuments->Items(i);
                if (!d) continue;
                QString ascii = d->NomEnAscii();
                // Avoids repeating the job name, already at the end of nom. With job "Courrier",
                // the documents "Courrier_Martin" and "Martin" both give "Courrier_Martin". An
                // empty job is excluded because it would match at position 0.
                const qsizetype k = job.isEmpty() ? -1 : ascii.indexOf(job, 0, Qt::CaseInsensitive);
                if (k >= 0) ecrire(d, nom + ascii.remove(k, job.size()).trimmed());
                else ecrire(d, nom + u'_' + ascii);
            }
        } else {
            ecrire(&FDocuments->DocumentUnique(), nom);
            if (o.OuvertureFichier && !FFichiersEcrits.isEmpty()) {
                if (sorties.OuvrirFichier) sorties.OuvrirFichier(FFichiersEcrits.front());
                else LancerExecutable(FFichiersEcrits.front(), {}, QString(), QStringLiteral("open"), false, 0, false, nullptr);
            }
        }
    } catch (...) {
        // The writer must not survive a failed run, since GenererPDF reuses FPDF when it exists.
        LibererExport();
        throw;
    }
    LibererExport();
    // The folder is opened even if some documents failed, provided at least one was written.
    if (o.OuvertureDossier && !FFichiersEcrits.isEmpty()) {
        if (sorties.OuvrirDossier) sorties.OuvrirDossier(dossier);
        else LancerExecutable(dossier, {}, QString(), QStringLiteral("open"), false, 0, false, nullptr);
    }
    return !echec && !FFichiersEcrits.isEmpty();
}
