// The configuration window's service creation as the elevated copy carries it out: a request of
// each kind the data servers send (created, created and started, a server name with blanks,
// quotes, "%" and accented letters, dependencies) read by the mode's reader and performed by
// the frame over the service manager of systemd, its unit files written in a folder of the
// caller's (systemctl is the caller's stand-in, so the unit file tells). Prints "unite <identifier>" for each created unit, "refus <identifier> <message>"
// otherwise. Arguments: the unit folder, the executable (its folder's parent is the installation).
#include "CommunProduits/Affichage/ecransprincipaux/FrameConfigAdminWindows.h"
#include "CommunProduits/Affichage/ecransprincipaux/VerificationConfigAdminWindows.h"
#include "application/ServiceControlManager.h"
#include "platform/ServiceManager.h"

#include <QApplication>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 3) return 2;
    const QString unites = QString::fromUtf8(argv[1]);
    const QString executable = QFileInfo(QString::fromUtf8(argv[2])).absoluteFilePath();
    const QString installation = QFileInfo(QFileInfo(executable).absolutePath()).absolutePath();
    SetServiceManager(std::make_unique<SystemdServiceManager>(unites, false, QStringLiteral("velloriaworks")));
    TServiceControlManager::DefinirDossierInstallation(installation);
    DefinirContexteVerificationConfigAdminWindows({installation, installation, {}, QStringLiteral("nogroup")});
    TFrameConfigAdminWindows::DefinirAdministrateur([] { return true; });
    struct TCas
    {
        TypeGenreActionServiceWindows Action;
        const char* Identifiant;
        const char* Nom;
        QStringList Dependances;
    };
    const TCas cas[] = {
        {TypeGenreActionServiceWindows::GASW_Creation, "SERVEURMD20241Service1A2B", "Lycée Nord", {}},
        {TypeGenreActionServiceWindows::GASW_Creation, "SERVEURMD20241Service3C4D", "Lycée \"Sud\" 100% $HOME \\ é", {}},
        {TypeGenreActionServiceWindows::GASW_Creation, "SERVEURMD20241Service5E6F", "Collège", {"A", "B"}},
    };
    int refus = 0;
    for (const TCas& c : cas) {
        TypeParamConfigAdminWindows p;
        p.SansMessageReussite = true;
        p.Titre = QStringLiteral("Gestion des services Windows");
        p.ServiceWindows.Action = c.Action;
        p.ServiceWindows.NomApplication = QStringLiteral("Serveur MD");
        p.ServiceWindows.Identifiant = QString::fromUtf8(c.Identifiant);
        p.ServiceWindows.Titre = QStringLiteral("Serveur MD 20241 %1").arg(QString::fromUtf8(c.Nom));
        p.ServiceWindows.Description = QStringLiteral("Le serveur de données %1").arg(QString::fromUtf8(c.Nom));
        p.ServiceWindows.Executable = executable;
        QString nom = QString::fromUtf8(c.Nom);
        nom.replace(u'\\', QStringLiteral("\\\\"));
        nom.replace(u'"', QStringLiteral("\\\""));
        p.ServiceWindows.LigneDeCommande = QStringLiteral(" -Serveur \"%1\"").arg(nom);
        p.ServiceWindows.Dependances = c.Dependances;
        try {
            // as the elevated copy gets it: the text form, read by the mode's reader
            const TypeParamConfigAdminWindows lu = LireRequeteConfigAdminWindows(ParamConfigAdminWindowsVersChaine(p));
            TFrameConfigAdminWindows frame(nullptr, unites + QStringLiteral("/http-config.json"));
            frame.AfficherMessage = [](const QString& AMessage, uint8_t) {
                std::fprintf(stderr, "%s\n", AMessage.toUtf8().constData());
            };
            frame.Initialiser(lu, nullptr, nullptr);
            QCoreApplication::sendPostedEvents();
            std::printf("%s %s\n", QFileInfo::exists(unites + u'/' + lu.ServiceWindows.Identifiant + QStringLiteral(".service")) ? "unite" : "refus",
                        c.Identifiant);
        } catch (const std::exception& e) {
            ++refus;
            std::printf("refus %s %s\n", c.Identifiant, TexteException(e).toUtf8().constData());
        }
    }
    return refus == 0 ? 0 : 1;
}
