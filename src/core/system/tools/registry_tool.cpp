// A second process for the tests of the system units and for the peer checks.
//   registre <user file> <machine file> ecrire|lire <key> <name> [value]
//   fichiers: reads "ecrire|renommer|toucher|autre <path>" lines, answers "ok" after each
//   chemins: reads tab-separated "op part..." lines (hex UTF-8), answers one hex line each
//            (ops: lecteur, make, combine, commun, contexte); "!" when it raises
#include "core/Exception.h"
#include "core/system/CheminWindows.h"
#include "core/system/ContexteExecution.h"
#include "core/system/Registre.h"
#include <QDateTime>
#include <QFile>
#include <QTextStream>
#include <cstdio>
#include <iostream>
#include <string>

namespace {

int Registre(int argc, char** argv)
{
    if (argc < 7) return 2;
    DefinirCheminsRegistre(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    ObjRegistre::TRegistre r;
    const QString cle = QString::fromLocal8Bit(argv[5]);
    const QString nom = QString::fromLocal8Bit(argv[6]);
    if (std::string(argv[4]) == "ecrire" && argc >= 8) {
        r.EcrireUserClef(cle, nom, QString::fromLocal8Bit(argv[7]));
    } else {
        const QString v = r.LireUserClef(cle, nom);
        std::cout << v.toStdString() << std::endl;
    }
    if (r.fWasError) std::cerr << r.fErrorMessage.toStdString() << std::endl;
    return r.fWasError ? 1 : 0;
}

bool EcrireFichier(const QString& AChemin, const QByteArray& AContenu)
{
    QFile f(AChemin);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(AContenu) == AContenu.size();
}

int Fichiers()
{
    std::string ligne;
    int n = 0;
    while (std::getline(std::cin, ligne)) {
        const QString l = QString::fromStdString(ligne);
        const QString op = l.section(u' ', 0, 0);
        const QString chemin = l.section(u' ', 1);
        const QByteArray contenu = "version " + QByteArray::number(++n) + '\n';
        bool ok = true;
        if (op == QLatin1String("ecrire") || op == QLatin1String("autre")) {
            ok = EcrireFichier(chemin, contenu);
        } else if (op == QLatin1String("renommer")) {
            // An atomic save: a new file renamed over the old one.
            ok = EcrireFichier(chemin + QStringLiteral(".tmp"), contenu) && std::rename(QFile::encodeName(chemin + QStringLiteral(".tmp")).constData(), QFile::encodeName(chemin).constData()) == 0;
        } else if (op == QLatin1String("toucher")) {
            QFile f(chemin);
            ok = f.open(QIODevice::ReadWrite) && f.setFileTime(QDateTime::currentDateTimeUtc().addSecs(n), QFileDevice::FileModificationTime);
        }
        std::cout << (ok ? "ok" : "echec") << std::endl;
    }
    return 0;
}

int Chemins()
{
    std::string ligne;
    while (std::getline(std::cin, ligne)) {
        QStringList parties;
        for (const QByteArray& h : QByteArray::fromStdString(ligne).split('\t')) parties.append(QString::fromUtf8(QByteArray::fromHex(h)));
        const QString op = parties.takeFirst();
        QString r;
        try {
            if (op == QLatin1String("lecteur")) r = TCheminWindows::AvecLecteur(parties.value(0)) ? QStringLiteral("1") : QStringLiteral("0");
            else if (op == QLatin1String("make")) r = TCheminWindows::Make(parties.value(0), parties.value(1));
            else if (op == QLatin1String("combine")) r = TCheminWindows::Combine(parties);
            else if (op == QLatin1String("commun")) r = TCheminWindows::RepertoireCommun(parties.value(0), parties.value(1));
            else if (op == QLatin1String("contexte")) r = ContexteExecutionDuChemin(parties.value(0));
            std::cout << r.toUtf8().toHex().toStdString() << std::endl;
        } catch (const Exception&) {
            std::cout << "!" << std::endl;
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "registre") return Registre(argc, argv);
    if (mode == "fichiers") return Fichiers();
    if (mode == "chemins") return Chemins();
    return 2;
}
