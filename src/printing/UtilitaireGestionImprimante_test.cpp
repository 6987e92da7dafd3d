/*
 * Checks printer selection, the opening of a device, the messages shown to the user and the
 * locking of the settings block, against a made-up list of printers. TImprimantesEssai supplies
 * the names, the default and a source that can refuse to open a device, and TServiceMessagesNotes
 * keeps the messages instead of showing them. Both are created anew for each test that needs them,
 * or for each case of a table, so that no selection or message carries over.
 */
#include "printing/UtilitaireGestionImprimante.h"

#include "core/Exception.h"
#include "printing/ConvertisseurUnitesImp.h"
#include "printing/ImprimantesEssai_testsupport.h"
#include "printing/MessagesNotes_testsupport.h"
#include "printing/OptionsImpression.h"

#include <QPrinter>
#include <gtest/gtest.h>

using U = TUtilitaireGestionImprimante;

namespace {
const QString Salle = QStringLiteral("Salle_B12");
const QString Vie = QStringLiteral("Vie_scolaire");
const QString Cdi = QStringLiteral("CDI");
} // namespace

TEST(UtilitaireGestionImprimante, SelectedPrinter)
{
    // index is the number stored beforehand and indexApres the one expected afterwards. The check
    // may reset a stale number but must leave a valid one, or -1, as it was.
    struct Cas { const char* nom; QStringList noms; QString defaut; int32_t index; bool existe; int32_t indexApres; };
    const Cas cas[] = {
        {"no printer", {}, {}, -1, false, -1},
        {"printers, none selected and no default", {Salle, Vie}, {}, -1, false, -1},
        {"the default printer", {Salle, Vie}, Vie, -1, true, -1},
        {"a selected printer", {Salle, Vie}, {}, 0, true, 0},
        {"the last printer was removed", {Salle, Vie}, Vie, 2, true, -1},
    };
    for (const Cas& k : cas) {
        TImprimantesEssai essai(k.noms, k.defaut);
        // ForcerPrinterIndex takes a number beyond the list, which SetPrinterIndex refuses with
        // ERangeError; only so can a removed printer be imitated.
        Printer().ForcerPrinterIndex(k.index);
        EXPECT_EQ(U::ImprimanteParDefautExiste(), k.existe) << k.nom;
        // Reads the stored number, since PrinterIndex() would turn -1 into the position of the
        // default printer.
        EXPECT_EQ(Printer().PrinterIndexStocke(), k.indexApres) << k.nom;
    }
    TImprimantesEssai essai({Salle, Vie}, Vie);
    EXPECT_EQ(Printer().PrinterIndex(), 1) << "-1 reads as the default's number";
    EXPECT_THROW(Printer().SetPrinterIndex(2), ERangeError);
    EXPECT_THROW(Printer().SetPrinterIndex(-2), ERangeError);
}

TEST(UtilitaireGestionImprimante, PrinterHandle)
{
    TServiceMessagesNotes messages;
    TImprimantesEssai essai({Salle, Vie, Cdi}, Cdi);
    THandleModeImprimante* h = nullptr;
    ASSERT_TRUE(U::GetPrinterHandle(h));
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->Peripherique->docName(), Cdi) << "the default printer's device";
    // The converter works on the same device as the handle, not on one of its own.
    EXPECT_EQ(TConvertisseurUnitesImp::GetPrinterHandle(), h->Peripherique);

    // a stale number: the first printer is selected and the answer is false
    Printer().ForcerPrinterIndex(3);
    EXPECT_FALSE(U::GetPrinterHandle(h));
    EXPECT_EQ(h, nullptr);
    EXPECT_EQ(Printer().PrinterIndexStocke(), 0);
    ASSERT_TRUE(U::GetPrinterHandle(h));
    EXPECT_EQ(h->Peripherique->docName(), Salle);
    // Correcting the selection is silent; only a failure to open is told to the user.
    EXPECT_TRUE(messages.Notes().Messages.isEmpty());

    // a device that cannot be opened: said, and false
    essai.Source().Refuser = true;
    // Choosing another printer means its device has to be opened, which the source now refuses.
    Printer().SetPrinterIndex(1);
    EXPECT_FALSE(U::GetPrinterHandle(h));
    ASSERT_EQ(messages.Notes().Messages.size(), 1);
    EXPECT_TRUE(messages.Notes().Messages[0].startsWith(QStringLiteral("Erreur à la récupération du driver d'imprimante:\r\n")));
    EXPECT_EQ(messages.Notes().Titres[0], QStringLiteral("Impression impossible !"));
    // the converter's own device falls back to the default printer, and to nothing
    EXPECT_EQ(TConvertisseurUnitesImp::GetPrinterHandle(), nullptr);
    // It is the converter's call just above that moved the selection from 1 to the default, so the
    // order of these checks matters.
    EXPECT_EQ(Printer().PrinterIndexStocke(), -1);
    // Without a device the converter counts 600 dots per inch.
    EXPECT_EQ(TConvertisseurUnitesImp(TypeGenreHandleConvertisseur::ghcImprimante).PixelsPerInchPrinter(), (TSize{600, 600}));
}

TEST(UtilitaireGestionImprimante, PrinterAvailability)
{
    struct Cas { const char* nom; QStringList noms; QString defaut; bool refuser; bool disponible; const char* message; };
    const Cas cas[] = {
        {"no printer", {}, {}, false, false, "Aucune imprimante n'est disponible"},
        {"no default", {Salle}, {}, false, false, "Aucune imprimante par défaut"},
        {"an unusable device", {Salle}, Salle, true, false, "Erreur à la récupération du driver d'imprimante"},
        {"a printer", {Salle}, Salle, false, true, nullptr},
    };
    for (const Cas& k : cas) {
        // Declared inside the loop, so each case starts with no messages.
        TServiceMessagesNotes messages;
        TImprimantesEssai essai(k.noms, k.defaut);
        essai.Source().Refuser = k.refuser;
        EXPECT_EQ(U::ImprimanteDisponible(), k.disponible) << k.nom;
        if (!k.message) {
            EXPECT_TRUE(messages.Notes().Messages.isEmpty()) << k.nom;
            continue;
        }
        ASSERT_FALSE(messages.Notes().Messages.isEmpty()) << k.nom;
        // Only the last message is compared: an unusable device first gives its cause, then this
        // general text. That is also why the count of one is not required for that case.
        EXPECT_EQ(messages.Notes().Messages.last(), QString::fromUtf8(k.message)) << k.nom;
        for (const QString& t : messages.Notes().Titres) EXPECT_EQ(t, QStringLiteral("Impression impossible !")) << k.nom;
        if (!k.refuser) {
            EXPECT_EQ(messages.Notes().Messages.size(), 1) << k.nom << ": exactly one message";
        }
    }
}

TEST(UtilitaireGestionImprimante, DeviceModeLockedAndWrittenBack)
{
    TServiceMessagesNotes messages;
    TImprimantesEssai essai({Salle}, Salle);
    // Has to precede the opening of the device, whose resolution then shows up as Qualite.
    essai.Source().Resolution = 300;
    THandleModeImprimante* h = nullptr;
    ASSERT_TRUE(U::GetPrinterHandle(h));
    TypeModeImprimante* mode = nullptr;
    ASSERT_TRUE(U::GetDevMode(h, mode));
    EXPECT_EQ(mode->Qualite, 300);
    EXPECT_EQ(mode->Copies, 1);
    mode->Copies = 3;
    mode->Assemblees = true;
    mode->Couleur = false;
    mode->Orientation = 1;
    mode->RectoVerso = int32_t(QPrinter::DuplexLongSide);
    mode->Papier = int32_t(QPageSize::A5);
    TypeModeImprimante* encore = nullptr;
    // The lock count is now 2. Had this call read the device again, Copies would be back at 1.
    U::GetDevMode(h, encore);
    EXPECT_EQ(encore->Copies, 3) << "a second lock sees the block being changed";
    U::LibererDevMode(h);
    // One lock remains, so the device still has its former number of copies; the next release
    // brings the count to 0 and writes all the changes at once.
    EXPECT_EQ(h->Peripherique->copyCount(), 1) << "written back at the last unlock only";
    U::LibererDevMode(h);
    EXPECT_EQ(h->Peripherique->copyCount(), 3);
    EXPECT_TRUE(h->Peripherique->collateCopies());
    EXPECT_EQ(h->Peripherique->colorMode(), QPrinter::GrayScale);
    EXPECT_EQ(h->Peripherique->pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(h->Peripherique->pageLayout().pageSize().id(), QPageSize::A5);
    // The converter reads the same 300 dots per inch from this device, in place of the 600 used
    // without one.
    EXPECT_EQ(TConvertisseurUnitesImp(TypeGenreHandleConvertisseur::ghcImprimante).PixelsPerInchPrinter(), (TSize{300, 300}));

    // The null handle is refused before any lock is taken, and the user is told once.
    EXPECT_THROW(U::GetDevMode(nullptr, mode), EAbort);
    ASSERT_EQ(messages.Notes().Messages.size(), 1);
    EXPECT_TRUE(messages.Notes().Messages[0].startsWith(QStringLiteral("Erreur à la récupération du driver d'imprimante:\r\n")));
}

TEST(UtilitaireGestionImprimante, NonPrintableMarginsWithoutPrinter)
{
    TImprimantesEssai essai({}, {});
    const TOptionsCibleImprimante o;
    for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(o.MargesNonImprimable().Valeur(i), 0) << i;
    // With no printer the margins come out as 0 without a single attempt to open a device.
    EXPECT_EQ(essai.Source().Ouvertures, 0);
}
