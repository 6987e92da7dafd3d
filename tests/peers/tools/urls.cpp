// Peer-check tool for URLs: one URL per line on stdin (hexadecimal UTF-8); one line each:
// "ok" then the scheme, host, port, user, password, path and extra part and the URL built back,
// each in hexadecimal, separated by blanks; or "refus".
#include "network/UrlDecomposee.h"
#include <iostream>
#include <string>

int main()
{
    std::string ligne;
    auto hexa = [](const QString& T) { return T.isEmpty() ? std::string("-") : T.toUtf8().toHex().toStdString(); };
    while (std::getline(std::cin, ligne)) {
        TypeUrlDecomposee u;
        if (!u.TrySetUrlComplete(QString::fromUtf8(QByteArray::fromHex(QByteArray::fromStdString(ligne))))) {
            std::cout << "refus\n";
            continue;
        }
        QString refaite;
        u.TryGetUrlComplete(refaite);
        std::cout << "ok " << hexa(u.Protocole) << ' ' << hexa(u.NomServeur) << ' ' << u.PortTcp << ' ' << hexa(u.Identifiant) << ' '
                  << hexa(u.MotDePasse) << ' ' << hexa(u.ParamUrl) << ' ' << hexa(u.ExtraInfo) << ' ' << hexa(refaite) << '\n';
    }
    return 0;
}
