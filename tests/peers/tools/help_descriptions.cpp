// Reads each help description named on the command line (a file of the folder given first) as
// the help service does and writes one line per identifier:
// "identifier<TAB>type<TAB>width<TAB>height<TAB>button bits<TAB>title length<TAB>dialog class"
// ("-" without a dialog, "absente" without a description).
#include "CommunProduits/Affichage/dialogues/VWTraductionEditeur.h"
#include "CommunProduits/Affichage/forms/VWMessages.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2) return 2;
    DefinirDossierAide(QString::fromLocal8Bit(argv[1]));
    for (int i = 2; i < argc; ++i) {
        const QString id = QString::fromLocal8Bit(argv[i]);
        QByteArray octets;
        try {
            octets = LireDescriptionAide(id);
        } catch (const std::exception&) {
            std::printf("%s\tabsente\n", argv[i]);
            continue;
        }
        TVWTraductionEditeur editeur;
        editeur.ChargerFlux(octets);
        const TDescriptionAide& d = editeur.Description();
        TVWCustomBoiteDeDialogue* b = editeur.Dialogue();
        const char* classe = !b                                   ? "-"
                             : dynamic_cast<TVWInformation*>(b)   ? "information"
                             : dynamic_cast<TVWConfirmation*>(b)  ? "confirmation"
                             : dynamic_cast<TVWMrFiche*>(b)       ? "fiche"
                                                                  : "dialogue";
        std::printf("%s\t%d\t%d\t%d\t%u\t%lld\t%s\n", argv[i], d.Type, d.Largeur, d.Hauteur, BitsBoutons(d.Boutons),
                    (long long)d.Titre.size(), classe);
    }
    return 0;
}
