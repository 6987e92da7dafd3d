#pragma once
// The printer target: a report's pages sent to the selected printer (a CUPS queue), one print
// job per document. The report's copies, quality, collation, colour and paper are written into the
// printer's settings for the run and the user's settings are put back when the pages are freed.
#include "printing/CibleRapport.h"
#include "printing/Imprimante.h"

class QPainter;
class QPrinter;

class TCibleRapportImprimante : public TCibleRapport
{
    VW_CLASS(TCibleRapportImprimante, TCibleRapport)
public:
    // Paper codes of the options (the platform's paper numbers).
    static constexpr uint16_t PapierPersonnalise = 256;
    static constexpr uint16_t PapierA4 = 9;

    explicit TCibleRapportImprimante(TRapport* ARapport);
    void AfterConstruction() override;

    // Raises EInvalidCast when the options are of another class.
    TOptionsCibleImprimante& Options() const;

    TOptionsCible* CreerOptions() override;
    void GetTaillePapier(TSize& ATaille) override;
    void FinGeneration() override;
    TSize GetTailleZoneImprimable() override;
    std::unique_ptr<TConvertisseurUnitesImp> CreerConvertisseur() override;
    void CreerPage(std::unique_ptr<QPicture>& APage, std::unique_ptr<TCanvas>& ACanvas) override;
    void RelireParametres(bool& AFormatPapierChange) override;
    void DebutGeneration() override;
    void ChangerOrientation(TPrinterOrientation AOrientation) override;
    bool Lancer() override;
    bool EstNoirEtBlanc() override;
    bool AvecLisibiliteNoirEtBlanc() override;
    virtual bool DocumentAImprimer(TDocument& ADocument) { (void)ADocument; return true; }

    // True when the user refuses a run of that many pages.
    bool ImpressionRefusee(int32_t ANbPages);
    // One print job of the document's pages in the range; false when none of them is in it.
    bool ImprimerDocument(TDocument& ADocument, int32_t APremierePage, int32_t ADernierePage);
    // A quarter turn (90, -90) that keeps the turned page on a printable zone of that size; 0 the
    // identity.
    static void AppliquerRotation(QPainter& APainter, double AAngle, TSize AZone);
    // Makes the options' paper one the printer offers: kept, else A4, else the first by name.
    void VerifierFormatPapier();
    // The selected printer's paper formats by name with their codes; left alone when it names none.
    static void ListerFormatsPapier(std::vector<std::pair<QString, uint16_t>>& AListe);
    void AppliquerCopiesTriees(bool ACopiesTriees);

    // The settings saved for putting back (tests).
    bool ModeSauve() const { return !FNomSauve.isEmpty(); }
    // The title given to the last job.
    const QString& TitreJob() const { return FTitreJob; }

    // The platform's paper code of a page size, and back (0 when none).
    static uint16_t CodePapier(const QPageSize& ATaille);
    static QPageSize TaillePapierDuCode(uint16_t ACode);

private:
    static QPrinter* Peripherique();
    static TPrinterOrientation OrientationImprimante();
    static void SetOrientationImprimante(TPrinterOrientation AOrientation);

    QString FNomSauve;   // empty: nothing saved
    TypeModeImprimante FModeSauve;
    TPrinterOrientation FOrientationSauvee = TPrinterOrientation::poPortrait;
    QString FTitreJob;
};
