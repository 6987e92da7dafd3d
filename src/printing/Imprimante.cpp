#include "printing/Imprimante.h"
#include "core/ClasseFinalisable.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "core/containers/ContainerErrors.h"

#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>

VW_RESOURCESTRING(SImprimanteNonOuverte, "L'imprimante « %s » ne peut pas être ouverte");

QStringList TSourceImprimantesSysteme::Noms()
{
    return QPrinterInfo::availablePrinterNames();
}

QString TSourceImprimantesSysteme::NomParDefaut()
{
    return QPrinterInfo::defaultPrinterName();
}

std::unique_ptr<QPrinter> TSourceImprimantesSysteme::CreerPeripherique(const QString& ANom)
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(ANom);
    if (info.isNull()) return nullptr;
    auto p = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    if (!p->isValid()) return nullptr;
    return p;
}

QList<QPageSize> TSourceImprimantesSysteme::FormatsPapier(const QString& ANom)
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(ANom);
    return info.isNull() ? QList<QPageSize>() : info.supportedPageSizes();
}

TImprimante::TImprimante() : FSource(std::make_unique<TSourceImprimantesSysteme>()) {}

TImprimante::~TImprimante() = default;

const QStringList& TImprimante::Printers()
{
    if (!FNomsLus) {
        FNoms = FSource->Noms();
        FNomsLus = true;
    }
    return FNoms;
}

void TImprimante::Rafraichir()
{
    FNomsLus = false;
    FNoms.clear();
}

int32_t TImprimante::PrinterIndex()
{
    if (FIndex != -1) return FIndex;
    const QString defaut = FSource->NomParDefaut();
    return defaut.isEmpty() ? -1 : int32_t(Printers().indexOf(defaut));
}

void TImprimante::SetPrinterIndex(int32_t AValeur)
{
    if (AValeur < -1 || AValeur >= Printers().size()) Conteneurs::LeverErreurEtendue();
    FIndex = AValeur;
}

QString TImprimante::NomSelectionne()
{
    const int32_t i = PrinterIndex();
    const QStringList& noms = Printers();
    return i >= 0 && i < noms.size() ? noms[i] : QString();
}

THandleModeImprimante* TImprimante::Peripherique(const QString& ANom)
{
    if (ANom.isEmpty()) return nullptr;
    if (!FPeripherique || FNomPeripherique != ANom) {
        FPeripherique.reset();
        FHandle = {};
        FPeripherique = FSource->CreerPeripherique(ANom);
        FNomPeripherique = FPeripherique ? ANom : QString();
        FHandle.Peripherique = FPeripherique.get();
        if (FPeripherique) LireModeImprimante(*FPeripherique, FHandle.Mode);
    }
    return FPeripherique ? &FHandle : nullptr;
}

void TImprimante::GetPrinter(QString& ADevice, QString& ADriver, QString& APort, THandleModeImprimante*& AHandle)
{
    AHandle = nullptr;
    ADevice = NomSelectionne();
    ADriver.clear();
    APort.clear();
    if (ADevice.isEmpty()) return;
    AHandle = Peripherique(ADevice);
    if (!AHandle) throw Exception(Format(LoadResString(SImprimanteNonOuverte), ADevice));
    // CUPS names a queue, not a driver or a port: the queue stands for both
    ADriver = ADevice;
    APort = ADevice;
}

QPrinter* TImprimante::Handle()
{
    THandleModeImprimante* h = Peripherique(NomSelectionne());
    return h ? h->Peripherique : nullptr;
}

QList<QPageSize> TImprimante::FormatsPapier()
{
    const QString nom = NomSelectionne();
    return nom.isEmpty() ? QList<QPageSize>() : FSource->FormatsPapier(nom);
}

std::unique_ptr<ISourceImprimantes> TImprimante::DefinirSource(std::unique_ptr<ISourceImprimantes> ASource)
{
    std::unique_ptr<ISourceImprimantes> ancienne = std::move(FSource);
    FSource = ASource ? std::move(ASource) : std::make_unique<TSourceImprimantesSysteme>();
    FPeripherique.reset();
    FNomPeripherique.clear();
    FHandle = {};
    FIndex = -1;
    Rafraichir();
    return ancienne;
}

namespace {

class TSingletonImprimante : public TClasseFinalisable
{
    VW_CLASSE_FINALISABLE(TSingletonImprimante)
public:
    static TImprimante& Get()
    {
        if (!FInstance) {
            FInstance = new TImprimante;
            Enregistrer<TSingletonImprimante>(TypeGenreClasseFinalisable::cfFinalisationTardive);
        }
        return *FInstance;
    }
    static void Finaliser()
    {
        delete FInstance;
        FInstance = nullptr;
    }

private:
    static inline TImprimante* FInstance = nullptr;
};

} // namespace

TImprimante& Printer()
{
    return TSingletonImprimante::Get();
}

void LireModeImprimante(const QPrinter& APeripherique, TypeModeImprimante& AMode)
{
    AMode.Copies = APeripherique.copyCount();
    AMode.Assemblees = APeripherique.collateCopies();
    AMode.Couleur = APeripherique.colorMode() == QPrinter::Color;
    AMode.RectoVerso = int32_t(APeripherique.duplex());
    AMode.Papier = int32_t(APeripherique.pageLayout().pageSize().id());
    AMode.Orientation = APeripherique.pageLayout().orientation() == QPageLayout::Landscape ? 1 : 0;
    AMode.Qualite = APeripherique.resolution();
}

void EcrireModeImprimante(const TypeModeImprimante& AMode, QPrinter& APeripherique)
{
    APeripherique.setCopyCount(std::max(1, AMode.Copies));
    APeripherique.setCollateCopies(AMode.Assemblees);
    APeripherique.setColorMode(AMode.Couleur ? QPrinter::Color : QPrinter::GrayScale);
    APeripherique.setDuplex(QPrinter::DuplexMode(AMode.RectoVerso));
    if (AMode.Papier > 0 && AMode.Papier <= int32_t(QPageSize::LastPageSize))
        APeripherique.setPageSize(QPageSize(QPageSize::PageSizeId(AMode.Papier)));
    APeripherique.setPageOrientation(AMode.Orientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait);
    if (AMode.Qualite > 0) APeripherique.setResolution(AMode.Qualite);
}
