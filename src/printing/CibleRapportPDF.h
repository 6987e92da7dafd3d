#pragma once
// Reports as PDF documents: the writer that replays recorded pages at 600 dpi and finishes the
// file (producer, author, protection) with libqpdf, the target that hands one document's pages to
// it (in a stream or a file), and the PDF file target: the save dialog, one file per document, the
// file or its folder opened afterwards, and a message when a file cannot be written.
#include "core/Exception.h"
#include "printing/CibleRapport.h"

#include <QSet>
#include <functional>

class QIODevice;
class QPainter;
class QPdfWriter;
struct IAdminJournalEvenement;

// A PDF that cannot be made or written.
VW_EXCEPTION_CLASS(EExceptionPDF, Exception);

class TPDFVelloria
{
public:
    static constexpr int32_t ResolutionRendu = 600;
    TPDFVelloria();
    ~TPDFVelloria();
    TPDFVelloria(const TPDFVelloria&) = delete;
    TPDFVelloria& operator=(const TPDFVelloria&) = delete;

    QString Filename;
    QString Producer;
    QString Author;
    QString UserPassword;   // UTF-8 in the file (AES-256)
    bool Imprimable = true;
    bool Modifiable = false;

    bool VersFichier() const { return FVersFichier; }
    void SetVersFichier(bool AValeur);
    // The document goes into AFlux (not owned) instead of a file.
    void SetFlux(QIODevice* AFlux);

    // Folds the file name to ASCII, draws a new owner password for a protected document.
    void BeginDoc();
    // A recorded page of APoints (points), its lengths pixels at AResolution.
    void AjouterPage(const QPicture& APage, QSizeF APoints, TSize AResolution);
    // Finishes the document and writes it (a file through a temporary file and a rename).
    // Raises EExceptionPDF.
    void EndDoc();
    // Drops a document begun.
    void Abandonner();
    int32_t NombrePages() const { return FNombrePages; }
    const QString& OwnerPassword() const { return FOwnerPassword; }

    // Ten digits and capitals drawn from the system's random source.
    static QString MotDePasseProprietaire();
    // The finished bytes of a PDF written by the platform's writer.
    static QByteArray Finaliser(const QByteArray& APdf, const QString& AProducer, const QString& AAuthor,
                                bool AProteger, bool AImprimable, const QString& AUserPassword,
                                const QString& AOwnerPassword);

private:
    bool FVersFichier = true;
    QIODevice* FFlux = nullptr;
    QString FOwnerPassword;
    int32_t FNombrePages = 0;
    QByteArray FOctets;
    std::unique_ptr<QIODevice> FTampon;
    std::unique_ptr<QPdfWriter> FEcrivain;
    std::unique_ptr<QPainter> FPainter;
};

class TCibleRapportGenerationPDF : public TCibleRapportImage
{
    VW_CLASS(TCibleRapportGenerationPDF, TCibleRapportImage)
public:
    explicit TCibleRapportGenerationPDF(TRapport* ARapport);
    ~TCibleRapportGenerationPDF() override;

    bool PourMail = false;

    TOptionsCible* CreerOptions() override;
    // Not meant to be called: raises.
    bool Lancer() override;

    virtual void AvantGeneration() {}
    // True when the error was dealt with (the document is then not written).
    virtual bool GererErreur(const std::exception& E) { (void)E; return false; }
    virtual void PreparerExport(bool AVersFichier);
    virtual TOptionsCiblePDF& OptionsPDF() const;

    // The document's pages as one PDF, into AFlux or the file of the writer's Filename (".pdf"
    // added); false when the document has no page or the error was dealt with.
    bool GenererPDF(const TDocument* ADocument, QIODevice* AFlux, bool AEncodageHexa);
    void LibererExport();
    TPDFVelloria* PDF() const { return FPDF.get(); }

protected:
    std::unique_ptr<TPDFVelloria> FPDF;
};

// How the PDF file target asks for a place and shows what it wrote; the windows layer gives the
// save dialog, the rest has defaults.
struct TSortiesFichierPDF
{
    // Folder and name proposed; on success the chosen folder and the chosen path without extension.
    std::function<bool(QString& ARepertoire, QString& ANom, bool AConfirmationEcrasement, const QString& ATypeFichier,
                       const QString& AExtension)>
        EnregistrerSous;
    std::function<void(const QString& AFichier)> OuvrirFichier;
    std::function<void(const QString& ARepertoire)> OuvrirDossier;
};

class TCibleRapportPDF : public TCibleRapportGenerationPDF
{
    VW_CLASS(TCibleRapportPDF, TCibleRapportGenerationPDF)
public:
    using TCibleRapportGenerationPDF::TCibleRapportGenerationPDF;

    bool Lancer() override;
    void AvantGeneration() override {}
    bool GererErreur(const std::exception& E) override;
    void PreparerExport(bool AVersFichier) override;

    // The files written by the last run, in order.
    const QStringList& FichiersEcrits() const { return FFichiersEcrits; }

    static void DefinirSorties(TSortiesFichierPDF ASorties);
    static const TSortiesFichierPDF& Sorties();

private:
    // The writer's name for this document, made unique among the names of this run.
    QString NomUnique(const QString& ANom);

    QSet<QString> FNomsPris;
    QStringList FFichiersEcrits;
};

// The administration event journal registered in the process, or null.
RefPtr<IAdminJournalEvenement> JournalEvenementsAdmin();
