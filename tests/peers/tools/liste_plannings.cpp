// The peer checks' end of the list of plannings.
//   unites <unit folder> <executable>: the services of plannings (names with blanks, quotes, "%",
//     "$", a backslash and accented letters) made from the list's own service parameters and
//     installed through the service manager as unit files of that folder, "unite <name>" printed
//     for each; a planning whose GUID or name the list refuses prints "refus <GUID>".
//   poste: "nom <this machine's fully qualified name>" and one "ipv4 <address>" per address, as the
//     list reads them.
//   ordre: the planning names read on standard input, one a line, printed in the list's order.
#include "application/ParametresServiceNT.h"
#include "application/ServiceControlManager.h"
#include "application/parametres/InstanciateursCommuns.h"
#include "console/controleur/ContenuServeurDonnees.h"
#include "core/containers/CollationService.h"
#include "platform/InternetSockets.h"
#include "platform/ServiceManager.h"
#include "sessions/types/EnvoiHost.h"
#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 2) return 2;
    const QString mode = a.at(1);
    if (mode == QLatin1String("poste")) {
        std::printf("nom %s\n", NomHoteComplet().toUtf8().constData());
        std::vector<std::array<uint8_t, 4>> adresses;
        InterfaceIpv4Addresses(adresses);
        for (const auto& v : adresses) std::printf("ipv4 %u.%u.%u.%u\n", v[0], v[1], v[2], v[3]);
        return 0;
    }
    if (mode == QLatin1String("ordre")) {
        DefinirLocaleUtilisateur(QStringLiteral("fr_FR"));
        auto* table = NewObject<TTableAffServeurDonnees>(nullptr, nullptr, nullptr, QStringLiteral("poste"));
        std::vector<TypeAffServeurDonnees> lignes;
        std::string l;
        uint32_t n = 0;
        while (std::getline(std::cin, l)) {
            if (l.empty()) continue;
            TypeAffServeurDonnees c{};
            c.FNiveau = TypeLigneServeurDonnees::LigneServeur;
            c.NumeroServeurDonnees = ++n;
            c.Nom = QString::fromStdString(l);
            lignes.push_back(c);
        }
        std::stable_sort(lignes.begin(), lignes.end(), [&](const auto& x, const auto& y) { return table->ComparerArticles(x, y, -1) < 0; });
        for (const auto& c : lignes) std::printf("%s\n", c.Nom.toUtf8().constData());
        FreeObject(table);
        return 0;
    }
    if (mode != QLatin1String("unites") || a.size() < 4) return 2;
    SetServiceManager(std::make_unique<SystemdServiceManager>(a.at(2), false, QStringLiteral("velloriaworks")));
    const QString executable = QFileInfo(a.at(3)).absoluteFilePath();
    TServiceControlManager::DefinirDossierInstallation(QFileInfo(QFileInfo(executable).absolutePath()).absolutePath());
    const RefPtr<IInformationApplication> info(NewObject<TInformationApplication>(
        QStringLiteral("Serveur"), TypeProduitVelloriaWorks::PVW_MD, TypeGenreApplicationVelloria::GAV_ServeurDonnees,
        TypeVersion{2024, 1, 0, 0}, TypePlateforme{}, TypePaysDistribution::FRANCE, 0));
    TypeContexteServicesPlannings contexte;
    contexte.Instanciateur = RefPtr<IInstanciateurParametresServiceNT>(
        NewObject<TInstanciateurParametresServiceNTServeurMD>(info.Get(), nullptr, nullptr, executable));
    contexte.CheminExecutable = executable;
    contexte.InformationServeur = info;
    const QList<TypePlanningService> plannings{
        {TGUID::Creer().ToString(), QStringLiteral("Lycée Hugo"), QStringLiteral("Lycée Victor Hugo")},
        {TGUID::Creer().ToString(), QStringLiteral("Collège \"Jean\" 100% $HOME \\ é"), QString()},
        {TGUID::Creer().ToString().toLower(), QStringLiteral("minuscules"), QString()},
        {QStringLiteral("../../etc/passwd"), QStringLiteral("chemin"), QString()},
        {TGUID::Creer().ToString(), QStringLiteral("ligne\nExecStartPre=/bin/sh"), QString()},
    };
    for (const TypePlanningService& p : plannings) {
        try {
            const RefPtr<IParametresServicesNT> s = ServicesPlannings::Parametres(contexte, p);
            const bool r = TServiceControlManager::InstallerServiceNT(
                s->GetIdentifiant(), ServicesPlannings::NomAffichage(contexte, p), s->GetDescription(), s->GetExecutable(),
                s->GetParametresLigneDeCommande(), QString(), QString(), {}, true, false);
            std::printf("%s %s\n", r ? "unite" : "echec", s->GetIdentifiant().toUtf8().constData());
        } catch (const std::exception&) {
            std::printf("refus %s\n", p.GUID.toUtf8().constData());
        }
    }
    return 0;
}
