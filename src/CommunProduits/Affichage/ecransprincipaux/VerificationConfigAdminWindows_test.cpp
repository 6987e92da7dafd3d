// The elevated side's checks: each refused request leaves the services, the reservations and the
// folders as they were.
#include "CommunProduits/Affichage/ecransprincipaux/VerificationConfigAdminWindows.h"
#include "CommunProduits/Affichage/ecransprincipaux/FrameConfigAdminWindows.h"

#include "application/ServiceControlManager.h"
#include "core/Exception.h"
#include "platform/ServiceManager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using A = TypeGenreActionServiceWindows;

QString MessageVerif(const std::function<void()>& AAction)
{
    try {
        AAction();
    } catch (const std::exception& e) {
        return TexteException(e);
    }
    return {};
}

uint32_t Mode(const QString& AChemin)
{
    struct stat s {};
    return ::lstat(QFile::encodeName(AChemin).constData(), &s) == 0 ? uint32_t(s.st_mode & 07777) : 0xFFFFFFFF;
}

// An installation of the tests: binaries owned by root (the tests run as root), a data root, the
// in-process service manager with one service of the family, a reservations store.
class VerificationConfigAdminWindows : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(::geteuid(), 0u) << "the checks of owners need root";
        QDir().mkpath(Chemin("install/bin"));
        QDir().mkpath(Chemin("donnees"));
        ::chmod(QFile::encodeName(FDossier.path()).constData(), 0755);
        Executable = Chemin("install/bin/serveur");
        QFile f(Executable);
        f.open(QIODevice::WriteOnly);
        f.write("#!/bin/sh\n");
        f.close();
        ::chmod(QFile::encodeName(Executable).constData(), 0755);
        for (const char* d : {"install", "install/bin", "donnees"}) ::chmod(QFile::encodeName(Chemin(d)).constData(), 0755);
        DefinirContexteVerificationConfigAdminWindows({Chemin("install"), Chemin("donnees"), QStringLiteral("velloriaworks"),
                                                       QStringLiteral("nogroup")});
        TServiceControlManager::DefinirDossierInstallation(Chemin("install"));
        auto gestionnaire = std::make_unique<InProcessServiceManager>();
        Gestionnaire = gestionnaire.get();
        ServiceDefinition d;
        d.Name = QStringLiteral("VelloriaMD20241Service1A2B");
        d.DisplayName = QStringLiteral("Velloria - Serveur MD");
        d.Executable = Executable;
        Gestionnaire->Install(d);
        ServiceDefinition autre;
        autre.Name = QStringLiteral("ssh");
        autre.DisplayName = QStringLiteral("OpenBSD Secure Shell server");
        autre.Executable = QStringLiteral("/usr/sbin/sshd");
        Gestionnaire->Install(autre);
        Gestionnaire->Calls.clear();
        SetServiceManager(std::move(gestionnaire));
    }
    void TearDown() override
    {
        SetServiceManager(nullptr);
        TServiceControlManager::DefinirDossierInstallation(QString());
        DefinirContexteVerificationConfigAdminWindows({});
        TFrameConfigAdminWindows::DefinirAdministrateur({});
    }
    QString Chemin(const char* ARelatif) const { return FDossier.filePath(QString::fromUtf8(ARelatif)); }

    // A creation request that passes every check.
    TypeParamConfigAdminWindows Creation() const
    {
        TypeParamConfigAdminWindows p;
        p.ServiceWindows.Action = A::GASW_Creation;
        p.ServiceWindows.Identifiant = QStringLiteral("VelloriaMD20241Service3C4D");
        p.ServiceWindows.Titre = QStringLiteral("Serveur MD 20241 Lycée (3C4D)");
        p.ServiceWindows.Executable = Executable;
        p.ServiceWindows.LigneDeCommande = QStringLiteral(" -Serveur \"Lycée \\\"Nord\\\"\"");
        return p;
    }

    QTemporaryDir FDossier;
    QString Executable;
    InProcessServiceManager* Gestionnaire = nullptr;
};

TEST_F(VerificationConfigAdminWindows, EachRefusedFieldIsNamedAndNothingIsDone)
{
    const QString lien = Chemin("donnees/lien");
    ASSERT_EQ(::symlink("/etc", QFile::encodeName(lien).constData()), 0);
    const QString executableGroupe = Chemin("install/bin/groupe");
    QFile::copy(Executable, executableGroupe);
    ::chmod(QFile::encodeName(executableGroupe).constData(), 0775);
    const QString executableDehors = Chemin("serveur");
    QFile::copy(Executable, executableDehors);
    ::chmod(QFile::encodeName(executableDehors).constData(), 0755);
    const QString lienExecutable = Chemin("install/bin/sh");
    ASSERT_EQ(::symlink("/bin/sh", QFile::encodeName(lienExecutable).constData()), 0);
    struct TCas
    {
        const char* Nom;
        std::function<void(TypeParamConfigAdminWindows&)> Changer;
        const char* Champ;
    };
    const TCas cas[] = {
        {"executable outside the installation", [&](auto& p) { p.ServiceWindows.Executable = executableDehors; }, "(Executable)"},
        {"a system program", [&](auto& p) { p.ServiceWindows.Executable = QStringLiteral("/bin/sh"); }, "(Executable)"},
        {"a link out of the installation", [&](auto& p) { p.ServiceWindows.Executable = lienExecutable; }, "(Executable)"},
        {"executable writable by its group", [&](auto& p) { p.ServiceWindows.Executable = executableGroupe; }, "(Executable)"},
        {"relative executable", [&](auto& p) { p.ServiceWindows.Executable = QStringLiteral("install/bin/serveur"); }, "(Executable)"},
        {"identifier of another family", [&](auto& p) { p.ServiceWindows.Identifiant = QStringLiteral("ssh"); }, "(Identifiant)"},
        {"identifier with a path", [&](auto& p) { p.ServiceWindows.Identifiant = QStringLiteral("../VelloriaMD20241Service1"); }, "(Identifiant)"},
        {"extra parameters", [&](auto& p) { p.ServiceWindows.LigneDeCommande += QStringLiteral(" --user root"); }, "(LigneDeCommande)"},
        {"another parameter", [&](auto& p) { p.ServiceWindows.LigneDeCommande = QStringLiteral(" -Config \"/etc/shadow\""); }, "(LigneDeCommande)"},
        {"an unescaped quote in the name", [&](auto& p) { p.ServiceWindows.LigneDeCommande = QStringLiteral(" -Serveur \"a\" \"b\""); }, "(LigneDeCommande)"},
        {"a line break in the title", [&](auto& p) { p.ServiceWindows.Titre = QStringLiteral("a\nExecStart=/bin/sh"); }, "(Titre du service)"},
        {"a dependency that is a path", [&](auto& p) { p.ServiceWindows.Dependances = {QStringLiteral("../x")}; }, "(Dependances)"},
        {"folder outside the data root", [&](auto& p) { p.DossierConfig = QStringLiteral("/etc"); }, "(DossierConfig)"},
        {"folder climbing out", [&](auto& p) { p.DossierConfig = Chemin("donnees/../install"); }, "(DossierConfig)"},
        {"a sibling of the data root", [&](auto& p) { p.DossierConfig = Chemin("donnees2"); }, "(DossierConfig)"},
        {"prefix the splitter cannot read", [&](auto& p) { p.UrlAReserver = QStringLiteral("ftp://+:21/"); }, "(UrlAReserver)"},
        {"prefix without host", [&](auto& p) { p.UrlAReserver = QStringLiteral("http:///x/"); }, "(UrlAReserver)"},
        {"port 0", [&](auto& p) { p.UrlAReserver = QStringLiteral("http://+:0/"); }, "(UrlAReserver)"},
        {"port 65536", [&](auto& p) { p.UrlAReserver = QStringLiteral("https://+:65536/"); }, "(UrlAReserver)"},
        {"host that is no host name", [&](auto& p) { p.HotePourLiaisonSni = QStringLiteral("a b;c"); }, "(HotePourLiaisonSni)"},
    };
    for (const TCas& c : cas) {
        TypeParamConfigAdminWindows p = Creation();
        c.Changer(p);
        const QString texte = ParamConfigAdminWindowsVersChaine(p);
        const QString m = MessageVerif([&] { LireRequeteConfigAdminWindows(texte); });
        EXPECT_TRUE(m.startsWith(QStringLiteral("La requête de configuration est refusée ") + QString::fromUtf8(c.Champ)))
            << c.Nom << ": " << m.toStdString();
    }
    // the requests that act on an installed service: only the family's
    for (const A action : {A::GASW_Suppression, A::GASW_Demarrage, A::GASW_Arret}) {
        TypeParamConfigAdminWindows p;
        p.ServiceWindows.Action = action;
        p.ServiceWindows.Identifiant = QStringLiteral("ssh");
        EXPECT_TRUE(MessageVerif([&] { VerifierParamConfigAdminWindows(p); }).contains(QStringLiteral("(Identifiant)")));
        p.ServiceWindows.Identifiant = QStringLiteral("VelloriaMD20241Service1A2B");
        EXPECT_EQ(MessageVerif([&] { VerifierParamConfigAdminWindows(p); }), QString());
    }
    EXPECT_EQ(MessageVerif([&] { VerifierCompteService(QStringLiteral("root")); }),
              QStringLiteral("La requête de configuration est refusée (Compte) : le compte \"root\" n'est pas le compte des "
                             "services du produit \"velloriaworks\"."));
    EXPECT_EQ(MessageVerif([&] { VerifierCompteService(QString()); }), QString());
    EXPECT_EQ(MessageVerif([&] { VerifierCompteService(QStringLiteral("velloriaworks")); }), QString());
    // what passes: the same request as built by a server's service parameters
    EXPECT_EQ(MessageVerif([&] { LireRequeteConfigAdminWindows(ParamConfigAdminWindowsVersChaine(Creation())); }), QString());
    EXPECT_TRUE(Gestionnaire->Calls.isEmpty());
    EXPECT_EQ(Gestionnaire->Services.size(), 2u);
    EXPECT_FALSE(QFileInfo::exists(Chemin("donnees2")));
}

TEST_F(VerificationConfigAdminWindows, ARequestOver64KiBIsRefusedBeforeItIsRead)
{
    TypeParamConfigAdminWindows p;
    p.Titre = QString(65 * 1024, u'x');
    EXPECT_EQ(MessageVerif([&] { LireRequeteConfigAdminWindows(ParamConfigAdminWindowsVersChaine(p)); }),
              QStringLiteral("La requête de configuration est refusée : elle dépasse 64 Kio."));
    p.Titre = QString(60 * 1024, u'x');
    EXPECT_EQ(LireRequeteConfigAdminWindows(ParamConfigAdminWindowsVersChaine(p)).Titre.size(), 60 * 1024);
}

TEST_F(VerificationConfigAdminWindows, AFolderIsGivenToTheGroupOnlyAndNeverThroughALink)
{
    const QString etc = QStringLiteral("/etc");
    const uint32_t modeEtc = Mode(etc);
    struct stat avant {};
    ::stat("/etc", &avant);
    ASSERT_EQ(::symlink("/etc", QFile::encodeName(Chemin("donnees/lien")).constData()), 0);
    QDir().mkpath(Chemin("donnees/a"));
    ASSERT_EQ(::symlink("/etc", QFile::encodeName(Chemin("donnees/a/b")).constData()), 0);
    for (const char* d : {"donnees/lien", "donnees/lien/ssh", "donnees/a/b/x"}) {
        const QString m = MessageVerif([&] { OuvrirDossierConfigAuGroupe(Chemin(d)); });
        EXPECT_TRUE(m.startsWith(QStringLiteral("Échec de la modification des droits sur le dossier"))) << d << m.toStdString();
    }
    struct stat apres {};
    ::stat("/etc", &apres);
    EXPECT_EQ(Mode(etc), modeEtc);
    EXPECT_EQ(apres.st_gid, avant.st_gid);
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/etc/x")));

    // the folder and the missing ones above it: the service group, 0770, never every user
    OuvrirDossierConfigAuGroupe(Chemin("donnees/MERIDAL/Lycée"));
    for (const char* d : {"donnees/MERIDAL", "donnees/MERIDAL/Lycée"}) {
        struct stat s {};
        ASSERT_EQ(::stat(QFile::encodeName(Chemin(d)).constData(), &s), 0);
        EXPECT_EQ(s.st_mode & 07777, 0770u) << d;
        EXPECT_EQ(s.st_gid, 65534u) << d;
    }
    EXPECT_EQ(Mode(Chemin("donnees")), 0755u);
}

TEST_F(VerificationConfigAdminWindows, AKeyIsGivenToTheGroupForReadingOnly)
{
    QDir().mkpath(Chemin("magasin"));
    QFile f(Chemin("magasin/AB.key"));
    f.open(QIODevice::WriteOnly);
    f.write("cle");
    f.close();
    ::chmod(QFile::encodeName(f.fileName()).constData(), 0600);
    OuvrirCleAuGroupe(Chemin("magasin"), QStringLiteral("AB.key"));
    EXPECT_EQ(Mode(f.fileName()), 0640u);
    // a link in the key's place leads nowhere
    ASSERT_EQ(::symlink("/etc/passwd", QFile::encodeName(Chemin("magasin/CD.key")).constData()), 0);
    const uint32_t modePasswd = Mode(QStringLiteral("/etc/passwd"));
    EXPECT_FALSE(MessageVerif([&] { OuvrirCleAuGroupe(Chemin("magasin"), QStringLiteral("CD.key")); }).isEmpty());
    EXPECT_EQ(Mode(QStringLiteral("/etc/passwd")), modePasswd);
}

} // namespace
