// A second process on the registry store, for the tests that share one store file between
// processes:
//   registry_tool <user file> <machine file> write <key> <name> <value>
//   registry_tool <user file> <machine file> read <key> <name>      (the value on stdout)
// Exit code 0, or 1 with the store's error text on stderr; 2 for a bad command line.
#include "core/system/Registre.h"
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    const std::string op = argc > 4 ? argv[3] : "";
    if (!(op == "read" && argc == 6) && !(op == "write" && argc == 7)) return 2;
    DefinirCheminsRegistre(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    ObjRegistre::TRegistre registry;
    const QString key = QString::fromLocal8Bit(argv[4]);
    const QString name = QString::fromLocal8Bit(argv[5]);
    if (op == "write")
        registry.EcrireUserClef(key, name, QString::fromLocal8Bit(argv[6]));
    else
        std::cout << registry.LireUserClef(key, name).toStdString() << std::endl;
    if (registry.fWasError) std::cerr << registry.fErrorMessage.toStdString() << std::endl;
    return registry.fWasError ? 1 : 0;
}
