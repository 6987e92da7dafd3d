// The peer checks' end of the service manager over systemd.
//   units <unit folder> <executable>: installs, through the service manager's wrapper, the services
//     the product installs (plain, with dependencies, delayed, a server name with blanks, quotes, "%"
//     and accented letters) as unit files of that folder, and prints "unite <name>" for each.
//   demarrer <unit folder> <executable> <name>: installs the executable as the user's service <name>
//     of the user's manager and starts it, printing "resultat <0|1> etat <state> code <exit code>".
//   arreter <unit folder> <name>: stops it, printing the same line.
// The executable's folder's parent is taken as the installation folder.
#include "application/ParametresServicesNTMultiServeur.h"
#include "application/ServiceControlManager.h"
#include "platform/ServiceManager.h"
#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

namespace {

class TParametresServeur : public TParametresServicesNTMultiServeur
{
    VW_CLASS(TParametresServeur, TParametresServicesNTMultiServeur)
public:
    using inherited::inherited;
    QString LibelleInstance() override { return CleInstance(); }
};

bool Installer(IParametresServicesNT* AParametres, const QStringList& ADependances, bool ADiffere)
{
    const bool r = TServiceControlManager::InstallerServiceNT(AParametres->GetIdentifiant(), AParametres->GetTitre(),
                                                              AParametres->GetDescription(), AParametres->GetExecutable(),
                                                              AParametres->GetParametresLigneDeCommande(), QString(), QString(),
                                                              ADependances, true, ADiffere);
    std::printf("%s %s\n", r ? "unite" : "refus", AParametres->GetIdentifiant().toUtf8().constData());
    return r;
}

void Etat(bool AResultat, uint32_t AEtat, uint32_t ACode)
{
    std::printf("resultat %d etat %u code %u\n", AResultat ? 1 : 0, AEtat, ACode);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 4) return 2;
    const QString mode = a.at(1);
    const QString dossier = a.at(2);
    const bool utilisateur = mode != QLatin1String("units");
    SetServiceManager(std::make_unique<SystemdServiceManager>(dossier, utilisateur,
                                                              utilisateur ? QString() : QStringLiteral("velloriaworks")));
    if (mode == QLatin1String("arreter")) {
        uint32_t etat = 0, code = 0;
        const bool r = TServiceControlManager::ChangerEtatServiceNT(a.at(3), 1, nullptr, etat, code);
        Etat(r, etat, code);
        return 0;
    }
    const QString executable = QFileInfo(a.at(3)).absoluteFilePath();
    TServiceControlManager::DefinirDossierInstallation(QFileInfo(QFileInfo(executable).absolutePath()).absolutePath());
    const RefPtr<IInformationApplication> info(NewObject<TInformationApplication>(
        QStringLiteral("Serveur"), TypeProduitVelloriaWorks::PVW_MD, TypeGenreApplicationVelloria::GAV_ServeurDonnees,
        TypeVersion{2024, 1, 0, 0}, TypePlateforme{}, TypePaysDistribution::FRANCE, 0));
    const auto parametres = [&](const QString& ANom) {
        return RefPtr<IParametresServicesNT>(NewObject<TParametresServeur>(
            info.Get(), nullptr, ANom, QStringLiteral("SERVEURMD"), QStringLiteral("Serveur MD"),
            QStringLiteral("Serveur du planning."), executable));
    };
    if (mode == QLatin1String("demarrer")) {
        const RefPtr<IParametresServicesNT> p(
            NewObject<TParametresServiceNTStd>(nullptr, a.value(4), QStringLiteral("Essai"), QString(), executable));
        if (!TServiceControlManager::InstallerServiceNT(p->GetIdentifiant(), p->GetTitre(), QString(), executable, QString(),
                                                        QString(), QString(), {}, true, false)) {
            std::printf("refus %s\n", a.value(4).toUtf8().constData());
            return 1;
        }
        uint32_t etat = 0, code = 0;
        const bool r = TServiceControlManager::ChangerEtatServiceNT(a.value(4), 4, nullptr, etat, code);
        Etat(r, etat, code);
        return 0;
    }
    bool tous = true;
    tous &= Installer(parametres(QStringLiteral("Planning")).Get(), {}, false);
    tous &= Installer(parametres(QStringLiteral("Avec dépendances")).Get(), {QStringLiteral("A"), QStringLiteral("B")}, false);
    tous &= Installer(parametres(QStringLiteral("Différé")).Get(), {}, true);
    tous &= Installer(parametres(QStringLiteral("Lycée \"Jean\" 100% $HOME \\ é")).Get(), {}, true);
    return tous ? 0 : 1;
}
