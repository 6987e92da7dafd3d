/*
 * Checks that a printer is usable and gives counted access to its settings block.
 * ImprimanteDisponible chains the checks from the printer list to the selection and then the
 * device, and stops at the first that fails. The functions share the selection held by Printer()
 * and may correct it. Each GetDevMode that succeeds needs one LibererDevMode, or the changes never
 * reach the device.
 */
#include "printing/UtilitaireGestionImprimante.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "core/Exception.h"
#include "core/ResourceString.h"

#include <QPrinter>

VW_RESOURCESTRING(SAucuneImprimanteDisponible, "Aucune imprimante n'est disponible");
VW_RESOURCESTRING(SAucuneImprimanteParDefaut, "Aucune imprimante par défaut");
VW_RESOURCESTRING(SErreurDriverImprimante, "Erreur à la récupération du driver d'imprimante");
VW_RESOURCESTRING(SImpressionImpossibleTitre, "Impression impossible !");
VW_RESOURCESTRING(SAucunPeripheriqueImprimante, "Le périphérique de l'imprimante n'est pas ouvert.");

namespace {
void Informer(const QString& AMessage)
{
    MessageInformation(AMessage, LoadResString(SImpressionImpossibleTitre));
}

QString AvecCause(const QString& ACause)
{
    return LoadResString(SErreurDriverImprimante) + QStringLiteral(":\r\n") + ACause;
}
} // namespace

bool TUtilitaireGestionImprimante::ImprimanteParDefautExiste()
{
    try {
        TImprimante& p = Printer();
        const int32_t nombre = int32_t(p.Printers().size());
        const bool r = nombre > 0 && p.PrinterIndex() >= 0;
        // With two printers, a stored number of 2 is stale and goes back to -1, which stands for
        // the default.
        if (r && p.PrinterIndex() >= nombre) p.ForcerPrinterIndex(-1);
        return r;
    } catch (...) {
        // A failure counts as no printer and shows no message here; ImprimanteDisponible does the
        // telling.
        return false;
    }
}

bool TUtilitaireGestionImprimante::GetPrinterHandle(THandleModeImprimante*& AHandle)
{
    AHandle = nullptr;
    try {
        TImprimante& p = Printer();
        const int32_t nombre = int32_t(p.Printers().size());
        if (p.PrinterIndex() < nombre) {
            QString device, driver, port;
            p.GetPrinter(device, driver, port, AHandle);
            return AHandle != nullptr;
        }
        // No message and a null handle this time, but the next call will open the first printer.
        if (nombre > 0) p.ForcerPrinterIndex(0);
        return false;
    } catch (const std::exception& E) {
        // GetPrinter may have filled the handle before raising.
        AHandle = nullptr;
        Informer(AvecCause(TexteException(E)));
        return false;
    }
}

bool TUtilitaireGestionImprimante::GetDevMode(THandleModeImprimante* AHandle, TypeModeImprimante*& ADevMode)
{
    ADevMode = nullptr;
    if (!AHandle || !AHandle->Peripherique) {
        Informer(AvecCause(LoadResString(SAucunPeripheriqueImprimante)));
        throw EAbort(LoadResString(SImpressionImpossibleTitre));
    }
    // Only the first lock reads the device; a later one must not overwrite changes already made in
    // the block.
    if (AHandle->Verrous++ == 0) LireModeImprimante(*AHandle->Peripherique, AHandle->Mode);
    ADevMode = &AHandle->Mode;
    return true;
}

void TUtilitaireGestionImprimante::LibererDevMode(THandleModeImprimante* AHandle)
{
    if (!AHandle || AHandle->Verrous <= 0) return;
    // With two locks the first release takes the count from 2 to 1 and writes nothing.
    if (--AHandle->Verrous == 0 && AHandle->Peripherique) EcrireModeImprimante(AHandle->Mode, *AHandle->Peripherique);
}

bool TUtilitaireGestionImprimante::ImprimanteDisponible()
{
    if (Printer().Printers().isEmpty()) {
        Informer(LoadResString(SAucuneImprimanteDisponible));
        return false;
    }
    if (!ImprimanteParDefautExiste()) {
        Informer(LoadResString(SAucuneImprimanteParDefaut));
        return false;
    }
    THandleModeImprimante* h = nullptr;
    // When opening raises, GetPrinterHandle has already shown the cause, so the user gets this
    // general message as a second box.
    if (!GetPrinterHandle(h)) {
        Informer(LoadResString(SErreurDriverImprimante));
        return false;
    }
    return true;
}
