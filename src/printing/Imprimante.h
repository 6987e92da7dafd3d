#pragma once
// The process-wide printer object: the installed printers (CUPS queues, through Qt's printer
// information), the number of the selected one (-1: the system's default printer) and the device
// of the selected printer with its settings block (copies, collation, colour, duplex, paper,
// orientation and quality, the QPrinter's). The printers' list comes through a source that tests
// replace.
#include <QList>
#include <QPageSize>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

class QPrinter;

// Where the printers come from.
class ISourceImprimantes
{
public:
    virtual ~ISourceImprimantes() = default;
    // The installed printers, in the system's order.
    virtual QStringList Noms() = 0;
    // The system's default printer; empty when there is none.
    virtual QString NomParDefaut() = 0;
    // A device for that printer; null when it cannot be opened.
    virtual std::unique_ptr<QPrinter> CreerPeripherique(const QString& ANom) = 0;
    // The paper formats the printer offers; empty when it names none.
    virtual QList<QPageSize> FormatsPapier(const QString& ANom) { (void)ANom; return {}; }
};

// The source of the platform: Qt's printer information over CUPS.
class TSourceImprimantesSysteme : public ISourceImprimantes
{
public:
    QStringList Noms() override;
    QString NomParDefaut() override;
    std::unique_ptr<QPrinter> CreerPeripherique(const QString& ANom) override;
    QList<QPageSize> FormatsPapier(const QString& ANom) override;
};

// The settings block of a printer's device, as the QPrinter holds them.
struct TypeModeImprimante
{
    int32_t Copies = 1;
    bool    Assemblees = false;     // collated copies
    bool    Couleur = true;         // false: grey levels
    int32_t RectoVerso = 0;         // QPrinter::DuplexMode
    int32_t Papier = 0;             // QPageSize::PageSizeId
    int32_t Orientation = 0;        // 0 portrait, 1 landscape
    int32_t Qualite = 0;            // dots per inch

    friend bool operator==(const TypeModeImprimante&, const TypeModeImprimante&) = default;
};

// The handle of a device's settings block: the device and the block, which is read from the
// device when locked and written back to it when unlocked.
struct THandleModeImprimante
{
    QPrinter*          Peripherique = nullptr;
    TypeModeImprimante Mode;
    int32_t            Verrous = 0;
};

class TImprimante
{
public:
    TImprimante();
    ~TImprimante();
    TImprimante(const TImprimante&) = delete;
    TImprimante& operator=(const TImprimante&) = delete;

    // The installed printers, read from the source once and kept until Rafraichir.
    const QStringList& Printers();
    void Rafraichir();
    // The selected printer's number in the list; -1 selects the default printer and reads as the
    // default's number, or -1 when there is none.
    int32_t PrinterIndex();
    // -1 or a number of the list; ERangeError otherwise.
    void SetPrinterIndex(int32_t AValeur);
    // The number as stored, without resolving -1.
    int32_t PrinterIndexStocke() const { return FIndex; }
    // Stores the number without checking it (a printer removed since it was selected).
    void ForcerPrinterIndex(int32_t AValeur) { FIndex = AValeur; }

    // The selected printer's name, driver, port and the handle of its device's settings; an
    // empty name and a null handle when the selection names no printer. Raises when the device
    // cannot be opened.
    void GetPrinter(QString& ADevice, QString& ADriver, QString& APort, THandleModeImprimante*& AHandle);
    // The device of the selected printer; null when none is selected or it cannot be opened.
    QPrinter* Handle();
    // The selected printer's name; empty when none is selected.
    QString NomCourant() { return NomSelectionne(); }
    // The paper formats of the selected printer.
    QList<QPageSize> FormatsPapier();

    // Replaces the source (tests); the printers are read again. Returns the previous one.
    std::unique_ptr<ISourceImprimantes> DefinirSource(std::unique_ptr<ISourceImprimantes> ASource);

private:
    QString NomSelectionne();
    THandleModeImprimante* Peripherique(const QString& ANom);

    std::unique_ptr<ISourceImprimantes> FSource;
    QStringList FNoms;
    bool        FNomsLus = false;
    int32_t     FIndex = -1;
    QString     FNomPeripherique;
    std::unique_ptr<QPrinter> FPeripherique;
    THandleModeImprimante     FHandle;
};

// The printer object of the process (made at the first call, on the application's thread).
TImprimante& Printer();

// Reads the settings block from the device, or writes it to the device.
void LireModeImprimante(const QPrinter& APeripherique, TypeModeImprimante& AMode);
void EcrireModeImprimante(const TypeModeImprimante& AMode, QPrinter& APeripherique);
