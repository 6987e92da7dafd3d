// Peer-check tool for the refresh of the language module: one refresh per run.
//   module_langue <base URL> <local module> [--ca <pem>] [--limite <bytes>]
// --limite caps the size of any file the process writes from then on (a write cut short).
// Prints "resultat vrai|faux" or "erreur <class>: <message>", then "version <a.b.c.d>" or
// "version illisible" for the local module afterwards.
#include "application/ChangementDeLangue.h"
#include "core/Exception.h"
#include "core/system/Registre.h"
#include "security/Certificat.h"
#include "platform/ResourceModules.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include "testing/TailleFichiersLimitee.h"
#include <iostream>
#include <optional>

int main(int argc, char** argv)
{
    QStringList a;
    for (int i = 1; i < argc; ++i) a << QString::fromLocal8Bit(argv[i]);
    auto option = [&](const char* ANom) {
        const qsizetype i = a.indexOf(QString::fromLatin1(ANom));
        return i >= 0 && i + 1 < a.size() ? a[i + 1] : QString();
    };
    QTemporaryDir dossier;
    DefinirCheminsRegistre(dossier.filePath(QStringLiteral("u.kv")), dossier.filePath(QStringLiteral("m.kv")));
    QDir().mkpath(dossier.path() + QStringLiteral("/u/ROOT"));
    QDir().mkpath(dossier.path() + QStringLiteral("/m"));
    DefinirDossiersMagasinsCertificats(dossier.path() + QStringLiteral("/u"), dossier.path() + QStringLiteral("/m"));
    try {
        if (!option("--ca").isEmpty()) {
            QFile ca(option("--ca"));
            ca.open(QIODevice::ReadOnly);
            OuvrirMagasinCertificats(QStringLiteral("ROOT"), false)->AjouterCertificat(ChargerCertificat(ca.readAll()).Get(), {});
        }
        std::optional<TTailleFichiersLimitee> limite;
        if (!option("--limite").isEmpty()) limite.emplace(rlim_t(option("--limite").toLongLong()));
        TModuleDeRessources module(a.value(1));
        const bool resultat = module.MettreAJour(a.value(0));
        std::cout << "resultat " << (resultat ? "vrai" : "faux") << '\n';
    } catch (const Exception& E) {
        std::cout << "erreur " << E.ClassName() << ": " << E.Message().toStdString() << '\n';
    }
    QList<uint32_t> version;
    if (ReadResourceModuleVersion(a.value(1), version) == 0 && version.size() == 4)
        std::cout << "version " << version[0] << '.' << version[1] << '.' << version[2] << '.' << version[3] << '\n';
    else
        std::cout << "version illisible\n";
    return 0;
}
