// Peer-check tool: reads lines "ms <value>" or "iso <text>" on stdin, answers the conversion
// (or "erreur <message>") on stdout, one line per request.
#include "core/Exception.h"
#include "core/TempsUtc.h"
#include <iostream>
#include <string>

int main()
{
    std::string ligne;
    while (std::getline(std::cin, ligne)) {
        try {
            if (ligne.rfind("ms ", 0) == 0)
                std::cout << Ms1601VersIso8601(std::stoll(ligne.substr(3))).toStdString() << '\n';
            else if (ligne.rfind("iso ", 0) == 0)
                std::cout << Iso8601VersMs1601(QString::fromStdString(ligne.substr(4))) << '\n';
            else
                std::cout << "erreur requete\n";
        } catch (const Exception& e) {
            std::cout << "erreur " << e.Message().toStdString() << '\n';
        }
    }
    return 0;
}
