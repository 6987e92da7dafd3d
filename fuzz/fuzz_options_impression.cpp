// Arbitrary bytes read as the user's print options file, then as the options of a report, of a
// printable and of the image, PDF and postal targets: whatever the tree holds, reading never
// fails, and what is read writes a tree that reads back to itself (the PDF password compared in
// clear). Seeds: fuzz/seeds/options_impression.
#include "OptionsFuzzer.h"
#include "printing/OptionsImpression.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <type_traits>

namespace {
template <typename O>
void Relire(const TProprietes& AArbre)
{
    O o;
    o.LireProps(AArbre);
    TProprietes ecrit;
    o.EcrireProps(ecrit);
    O relu;
    relu.LireProps(ecrit);
    TProprietes reecrit;
    relu.EcrireProps(reecrit);
    // an enciphered password differs at each writing (its IV): compared in clear instead
    if constexpr (std::is_base_of_v<TOptionsCibleAvecProtectionPDF, O>) {
        if (relu.PDFMotDePasse != o.PDFMotDePasse) std::abort();
        ecrit.Supprimer(QStringLiteral("PDFMdPChiffre"), false);
        reecrit.Supprimer(QStringLiteral("PDFMdPChiffre"), false);
    }
    if (!(reecrit == ecrit)) std::abort();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // the entropic schedule's bookkeeping of each edge weighs more than these inputs' own work (a
    // grown corpus ran 1.3 to 7 times as many inputs without it): the plain one, unless asked
    AjouterOptionParDefaut(argc, argv, "-entropic=0");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille)
{
    static QTemporaryDir dossier;
    // the user's own key of protected values is made here, not in the user's settings
    static const bool configuration = [] {
        qputenv("XDG_CONFIG_HOME", dossier.path().toLocal8Bit());
        return true;
    }();
    (void)configuration;
    static const QString chemin = dossier.filePath(QStringLiteral("OptionsImpression.tlv"));
    {
        QFile f(chemin);
        if (!f.open(QIODevice::WriteOnly)) return 0;
        f.write(reinterpret_cast<const char*>(AData), qint64(ATaille));
    }
    const TProprietes arbre = LireFichierOptionsImpression(chemin);
    for (const QString& nom : {QString(), QStringLiteral("OptionsRapport"), QStringLiteral("OptionsImprimable")}) {
        TProprietes sous = arbre;
        if (!nom.isEmpty()) {
            if (!arbre.ProprieteExiste(nom)) continue;
            try {
                const TProprietes::TypeValeurProp v = arbre.GetAvecException(nom);
                if (v.TypeProp != TProprietes::TypeTypeProp::tvProprietes) continue;
                sous = v.VProprietes;
            } catch (const std::exception&) {
                continue;
            }
        }
        Relire<TOptionsRapport>(sous);
        Relire<TOptionsImprimable>(sous);
        Relire<TOptionsCibleImage>(sous);
        Relire<TOptionsCiblePDF>(sous);
        Relire<TOptionsCibleMaileva>(sous);
    }
    QFile::remove(chemin + QStringLiteral(".illisible"));
    return 0;
}
