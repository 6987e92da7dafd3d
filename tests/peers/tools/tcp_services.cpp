// Reads one typed port text per line on standard input, as the port entry's text mode reads it
// (blanks dropped, a number or a TCP service name), and answers "<accepted 0|1> <port>" per line.
#include "console/shell/SaisiePortTCP.h"
#include <QTextStream>
#include <cstdio>

int main()
{
    QTextStream entree(stdin);
    QTextStream sortie(stdout);
    QString ligne;
    while (entree.readLineInto(&ligne)) {
        uint16_t port = 0;
        QString message;
        const bool accepte = LirePortTcpSaisi(ligne, true, {}, port, message);
        sortie << (accepte ? 1 : 0) << ' ' << port << '\n';
    }
    sortie.flush();
    return 0;
}
