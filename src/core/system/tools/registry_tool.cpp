// A second process on the registry store, for the tests that share one store file between
// processes:
//   registry_tool <user file> <machine file> write <key> <name> <value>
//   registry_tool <user file> <machine file> read <key> <name>      (the value on stdout)
// and for the end-to-end scenarios that give their copy of a program its own common data folder
// (an empty file path is the store's usual one):
//   registry_tool <user file> <machine file> machine-write <key> <name> <value>
//   registry_tool <user file> <machine file> machine-delete <key> <name>
// Exit code 0, or 1 with the store's error text on stderr; 2 for a bad command line.
#include "core/system/Registre.h"
#include "platform/KeyValueStore.h"
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    const std::string op = argc > 4 ? argv[3] : "";
    const bool lecture = (op == "read" || op == "machine-delete") && argc == 6;
    const bool ecriture = (op == "write" || op == "machine-write") && argc == 7;
    if (!lecture && !ecriture) return 2;
    DefinirCheminsRegistre(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    const QString key = QString::fromLocal8Bit(argv[4]);
    const QString name = QString::fromLocal8Bit(argv[5]);
    if (op.rfind("machine-", 0) == 0) {
        KeyValueStore magasin = MagasinRegistreMachine();
        uint32_t e = 0;
        if (op == "machine-write") {
            e = magasin.CreateKey(key);
            if (e == 0) e = magasin.SetValue(key, name, WinErr::REG_SZ, DonneesDeTexteRegistre(QString::fromLocal8Bit(argv[6])));
        } else {
            e = magasin.DeleteValue(key, name);
            if (e == WinErr::ERROR_FILE_NOT_FOUND) e = 0;   // already gone
        }
        if (e != 0) std::cerr << "code " << e << " : " << magasin.FilePath().toStdString() << std::endl;
        return e == 0 ? 0 : 1;
    }
    ObjRegistre::TRegistre registry;
    if (op == "write")
        registry.EcrireUserClef(key, name, QString::fromLocal8Bit(argv[6]));
    else
        std::cout << registry.LireUserClef(key, name).toStdString() << std::endl;
    if (registry.fWasError) std::cerr << registry.fErrorMessage.toStdString() << std::endl;
    return registry.fWasError ? 1 : 0;
}
