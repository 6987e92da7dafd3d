// Peer-check tool for the proxy scripts: evaluates the script of the file given for each address,
// as the automatic-proxy treatment does.
//   scripts_proxy <script file> <url>...
// Prints one line per address: "reponse <answer>" or "erreur <message>".
#include "configuration/AutoProxy.h"
#include <QCoreApplication>
#include <QFile>
#include <iostream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) return 2;
    QFile f(QString::fromLocal8Bit(argv[1]));
    if (!f.open(QIODevice::ReadOnly)) return 2;
    const QByteArray script = f.readAll();
    for (int i = 2; i < argc; ++i) {
        QString reponse, erreur;
        if (TryEvaluerScriptAutoProxy(script, QString::fromLocal8Bit(argv[i]), reponse, erreur))
            std::cout << "reponse " << reponse.toStdString() << '\n';
        else
            std::cout << "erreur " << erreur.simplified().toStdString() << '\n';
    }
    return 0;
}
