// Writes a remote-administration section into a new parameter file, for the peer check against
// Python's ElementTree and ipaddress.
//   <file> <name> <description> <tcp: 0|1> <address> <port> [<first>-<last>]...
// A range whose bounds hold ':' is IPv6. "deux" as the last argument writes the section twice.
#include "application/StockageInfosAdministrationADistance.h"
#include "application/parametres/PersistanceParametresApplicatif.h"
#include <QStringList>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 7) {
        std::fprintf(stderr, "usage : fichier nom description tcp adresse port [plage]...\n");
        return 2;
    }
    QStringList a;
    for (int i = 1; i < argc; ++i) a << QString::fromLocal8Bit(argv[i]);
    bool deux = false;
    if (a.last() == QLatin1String("deux")) {
        deux = true;
        a.removeLast();
    }
    TypePlagesIp plages;
    for (qsizetype i = 6; i < a.size(); ++i) {
        const QStringList bornes = a.at(i).split(u'-');
        if (bornes.size() != 2) return 2;
        if (a.at(i).contains(u':')) {
            TypePlageIpv6 p;
            if (!TryChaineEnAdresseIpv6(bornes[0], p.Debut) || !TryChaineEnAdresseIpv6(bornes[1], p.Fin)) return 2;
            AjouterPlageIpv6(plages.PlagesIpv6, p);
        } else {
            TypePlageIpv4 p;
            if (!TryChaineEnAdresseIpv4(bornes[0], p.Debut) || !TryChaineEnAdresseIpv4(bornes[1], p.Fin)) return 2;
            AjouterPlageIpv4(plages.PlagesIpv4, p);
        }
    }
    try {
        const RefPtr<TPersistanceParametresApplicatif> fichier =
            TPersistanceParametresApplicatif::CreateSurFichierVersion(a[0], nullptr, QStringLiteral("24.0.3"));
        for (int fois = deux ? 2 : 1; fois > 0; --fois)
            TStockageInfosAdministrationADistance::Ecrire(fichier.Get(), a[1], a[2], a[3] == QLatin1String("1"), a[4],
                                                          uint16_t(a[5].toUInt()), plages);
        fichier->Enregistrer();
    } catch (const std::exception& E) {
        std::fprintf(stderr, "%s\n", E.what());
        return 1;
    }
    return 0;
}
