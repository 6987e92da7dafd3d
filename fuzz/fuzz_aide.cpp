// Arbitrary bytes read as a help page's description: the description is read, its viewer and
// its dialog built offscreen and laid out, never shown. Nothing may crash, leak or hang.
#include "OptionsFuzzer.h"
#include "CommunProduits/Affichage/dialogues/VWTraductionEditeur.h"

#include <QApplication>
#include <cstddef>
#include <cstdint>

// Measuring text needs the fonts of an application.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // the entropic schedule's bookkeeping of each edge weighs more than these inputs' own work (a
    // grown corpus ran 1.3 to 7 times as many inputs without it): the plain one, unless asked
    AjouterOptionParDefaut(argc, argv, "-entropic=0");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: Qt's own globals go first at exit.
    static QApplication* application = new QApplication(*argc, *argv);
    (void)application;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille)
{
    if (ATaille > 256 * 1024) return 0;
    const QByteArray octets(reinterpret_cast<const char*>(AData), qsizetype(ATaille));
    TVWTraductionEditeur editeur;
    editeur.ChargerFlux(octets);
    if (TVWCustomBoiteDeDialogue* d = editeur.Dialogue()) {
        // laid out once more at its size, as showing it would
        d->CalculerTaille(false);
        (void)d->GetModalResultBouton(d->ModalResultBouton());
    }
    (void)TDescriptionAide::Lire(QString::fromUtf8(octets)).Titre.size();
    return 0;
}
