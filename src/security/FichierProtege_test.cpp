#include "core/Exception.h"
#include "security/FichierProtege.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

mode_t Mode(const QString& AChemin)
{
    struct stat s {};
    EXPECT_EQ(stat(QFile::encodeName(AChemin).constData(), &s), 0);
    return s.st_mode & 0777;
}

struct UmaskOuvert
{
    mode_t Ancien = umask(0);
    ~UmaskOuvert() { umask(Ancien); }
};

} // namespace

TEST(FichierProtege, OwnerOnlyFromTheStartAndReplacedWhole)
{
    UmaskOuvert umaskOuvert;   // even where new files would be readable by all
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("parametres.xcfg"));
    EcrireFichierProtege(chemin, "premier");
    EXPECT_EQ(Mode(chemin), 0600u);

    QFile::setPermissions(chemin, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    EcrireFichierProtege(chemin, "second");
    EXPECT_EQ(Mode(chemin), 0600u) << "un fichier trop ouvert est refermé";
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("second"));
    EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files), QStringList{QStringLiteral("parametres.xcfg")})
        << "aucun fichier temporaire ne reste";
}

TEST(FichierProtege, FailureLeavesNothingBehind)
{
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("absent/parametres.xcfg"));
    try {
        EcrireFichierProtege(chemin, "contenu");
        FAIL();
    } catch (const EWriteError& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Impossible d'écrire le fichier ") + chemin + " : "))
            << e.what();
    }
    EXPECT_FALSE(QFile::exists(chemin));
}
