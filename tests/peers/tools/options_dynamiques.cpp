// Writes and reads a server's dynamic-options text the way the console does, for a peer to check.
// Usage:
//   peer_tool_options_dynamiques initial   the text of the data server's four option sets, from
//                                          their defaults, on stdout
//   peer_tool_options_dynamiques echange   reads a server's text on stdin into those sets and
//                                          writes on stdout the text the console sends back; a
//                                          refused text: its message on stderr, exit code 3
#include "serialisation/optionsets/FamillesOptions.h"
#include "servers/OptionsDynamiquesFlux.h"
#include <QCoreApplication>
#include <QFile>
#include <cstdio>
#include <memory>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (argc < 2) return 2;
    const QByteArray mode(argv[1]);
    std::unique_ptr<TOptionsWrapper, FreeObjectDeleter> jeux[] = {
        std::unique_ptr<TOptionsWrapper, FreeObjectDeleter>(NewObject<TOptionsWrapperCommunProduitsAS>()),
        std::unique_ptr<TOptionsWrapper, FreeObjectDeleter>(NewObject<TOptionsWrapperCommunProduitsFichiersInternetAS>()),
        std::unique_ptr<TOptionsWrapper, FreeObjectDeleter>(NewObject<TOptionsWrapperLibrairiesAS>()),
        std::unique_ptr<TOptionsWrapper, FreeObjectDeleter>(NewObject<TOptionsWrapperDebugAS>()),
    };
    QList<TOptionsWrapper*> liste;
    for (auto& j : jeux) liste << j.get();
    QString sortie;
    if (mode == "initial") {
        sortie = FluxXMLOptionsDynamiques(liste, true);
    } else if (mode == "echange") {
        QFile entree;
        if (!entree.open(stdin, QIODevice::ReadOnly)) return 2;
        for (TOptionsWrapper* j : liste) j->Initialiser();
        try {
            const QList<TOptionsWrapper*> lus = LireFluxXMLOptionsDynamiques(QString::fromUtf8(entree.readAll()), liste);
            sortie = FluxXMLOptionsDynamiques(lus, false);
        } catch (const Exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
            return 3;
        }
    } else {
        return 2;
    }
    const QByteArray octets = sortie.toUtf8();
    std::fwrite(octets.constData(), 1, size_t(octets.size()), stdout);
    return 0;
}
