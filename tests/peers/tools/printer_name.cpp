// Creates the print-settings panel and prints the caption and hint of its printer name label, then
// what the printer object and the printer checks answer about the system's printers, and the boxes
// they asked for.
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "CommunProduits/Affichage/skinliste/VWSkinImprimanteListeDesign.h"
#include "core/DictionnaireExtensions.h"
#include "printing/ConvertisseurUnitesImp.h"
#include "printing/Imprimante.h"
#include "printing/UtilitaireGestionImprimante.h"

#include <QApplication>
#include <cstdio>

namespace {
// Reads the name label of a print-settings panel, then queries the shared printer object and the
// printer checks, with a message service in place that writes each box to stdout instead of
// showing it. The service must be registered before the first check, so that a box raised by a
// check is printed just ahead of that check's answer. The checks act on the selection held by
// Printer(), which is first set to -1 and, when the system lists printers, later pushed past the
// end of the list.
class TMessagesImprimes : public TAvecInterfaces<TObjetInterfacable, IGestionMessageSimple>
{
    VW_CLASS(TMessagesImprimes, TObjetInterfacable)
public:
    TMessagesImprimes() : inherited(true) {}
    int32_t AfficherMessage(bool, const QString& AMessage, const QString& ATitre, uint8_t, TMsgDlgButtons, QWidget*, bool,
                            bool, uint8_t, uint8_t) override
    {
        // A box must stay on one line of output, so its line breaks become " / ". The replacement
        // is made on a copy because the text arrives as a const reference.
        std::printf("Message=%s|%s\n", qPrintable(QString(AMessage).replace(QStringLiteral("\r\n"), QStringLiteral(" / "))),
                    qPrintable(ATitre));
        return mrOk;
    }
    int32_t AfficherMessageAvecDelai(const QString& AMessage, const QString& ATitre, int32_t, uint8_t, TMsgDlgButtons, bool,
                                     uint8_t, uint8_t) override
    {
        return AfficherMessage(true, AMessage, ATitre, 0, {}, nullptr, false, false, 0, 0);
    }
    int32_t GetParametre() override { return 0; }
};
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    {
        TVWSkinImprimanteListeDesign panneau;
        // The cast gives null both when no child has that name and when the child is of another
        // type; either way the tool stops with 2.
        const auto* nom = dynamic_cast<TVWLabel*>(panneau.findChild<QWidget*>(QStringLiteral("LabelImp2")));
        if (!nom) return 2;
        std::printf("LabelImp2=%s\nHint=%s\n", qPrintable(nom->Caption()), qPrintable(nom->Hint()));
    }
    const RefPtr<IPileGestionMessageSimple> pile(NewObject<TPileGestionMessageSimple>(NewObject<TMessagesImprimes>()));
    TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Ajouter<IPileGestionMessageSimple>(pile.Get());

    TImprimante& imprimante = Printer();
    imprimante.SetPrinterIndex(-1);
    std::printf("Imprimantes=%s\n", qPrintable(imprimante.Printers().join(u',')));
    std::printf("Index=%d\n", imprimante.PrinterIndex());
    std::printf("ParDefautExiste=%d\n", int(TUtilitaireGestionImprimante::ImprimanteParDefautExiste()));
    THandleModeImprimante* h = nullptr;
    std::printf("Handle=%d\n", int(TUtilitaireGestionImprimante::GetPrinterHandle(h)));
    const TConvertisseurUnitesImp c(TypeGenreHandleConvertisseur::ghcImprimante);
    std::printf("Resolution=%dx%d\n", c.PixelsPerInchPrinter().cx, c.PixelsPerInchPrinter().cy);
    std::printf("Disponible=%d\n", int(TUtilitaireGestionImprimante::ImprimanteDisponible()));
    // a printer removed since it was selected
    const int32_t nombre = int32_t(imprimante.Printers().size());
    if (nombre > 0) {
        // Valid indexes run from 0 to nombre - 1, so nombre is the first one past the end: with
        // two printers, 2.
        imprimante.ForcerPrinterIndex(nombre);
        std::printf("PerimeHandle=%d\n", int(TUtilitaireGestionImprimante::GetPrinterHandle(h)));
        std::printf("PerimeIndex=%d\n", imprimante.PrinterIndexStocke());
        // The check above may have changed the stored index, so the stale one is put back to give
        // this check the same starting point.
        imprimante.ForcerPrinterIndex(nombre);
        std::printf("PerimeParDefautExiste=%d\n", int(TUtilitaireGestionImprimante::ImprimanteParDefautExiste()));
        std::printf("PerimeIndexApres=%d\n", imprimante.PrinterIndexStocke());
    }
    TSingletonDictionnaireExtensions::SupprimerExtension(GuidDInterface<IPileGestionMessageSimple>());
    return 0;
}
