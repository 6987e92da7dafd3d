// The machine-wide locks over their lock folder: the folder others could write into is
// refused, names never lead out of it, a holder in another process bounds the wait.
#include "application/parametres/VerrouMachine.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

TEST(VerrouMachine, DossierDesVerrous)
{
    QTemporaryDir racine;
    const QString dossier = racine.path() + QStringLiteral("/verrous");
    SetLockFolder(dossier);
    {
        TVerrouMachine verrou(QStringLiteral("Global\\ABC"));
        struct stat st {};
        ASSERT_EQ(stat(QFile::encodeName(dossier).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 02770u);
        EXPECT_TRUE(QFileInfo::exists(dossier + QStringLiteral("/ABC.lock")));
    }
    // Names are files of the folder, whatever they hold.
    for (const QString& nom : {QStringLiteral("Global\\../../etc/x"), QStringLiteral("a/b"), QStringLiteral(".."),
                               QStringLiteral("Global\\Nom avec espaces")}) {
        const QString fichier = LockFileOf(nom);
        EXPECT_EQ(QFileInfo(fichier).path(), dossier) << nom.toStdString();
        EXPECT_TRUE(QFileInfo(fichier).fileName().startsWith(QStringLiteral("h-"))) << nom.toStdString();
    }
    EXPECT_NE(LockFileOf(QStringLiteral("a/b")), LockFileOf(QStringLiteral("a\\b")));

    // A folder others may write into, or a link, is not ours.
    ASSERT_EQ(chmod(QFile::encodeName(dossier).constData(), 0777), 0);
    EXPECT_THROW(TVerrouMachine(QStringLiteral("X")), EVerrouMachine);
    const QString lien = racine.path() + QStringLiteral("/lien");
    ASSERT_TRUE(QFile::link(racine.path() + QStringLiteral("/autre"), lien));
    QDir().mkpath(racine.path() + QStringLiteral("/autre"));
    SetLockFolder(lien);
    EXPECT_THROW(TVerrouMachine(QStringLiteral("X")), EVerrouMachine);
    SetLockFolder(QString());
}

// A child process holds the lock: the parent's bounded wait ends in the French error; once the
// child is gone (killed, not released), the lock is free.
TEST(VerrouMachine, AttenteBornee)
{
    QTemporaryDir racine;
    SetLockFolder(racine.path() + QStringLiteral("/verrous"));
    TVerrouMachine::DefinirDelaiAttente(300);
    TVerrouMachine verrou(QStringLiteral("Global\\Partage"));
    int tube[2];
    ASSERT_EQ(pipe(tube), 0);
    const pid_t enfant = fork();
    ASSERT_GE(enfant, 0);
    if (enfant == 0) {
        TVerrouMachine v(QStringLiteral("Global\\Partage"));
        v.Acquerir();
        (void)!write(tube[1], "x", 1);
        pause();
        _exit(0);
    }
    char c;
    ASSERT_EQ(read(tube[0], &c, 1), 1);
    try {
        verrou.Acquerir();
        ADD_FAILURE() << "acquis";
    } catch (const EVerrouMachine& e) {
        EXPECT_EQ(e.Message(), "Le fichier est réservé par un autre programme (verrou « Global\\Partage ») : attente "
                               "abandonnée après 1 s. Réessayez plus tard.");
    }
    kill(enfant, SIGKILL);
    waitpid(enfant, nullptr, 0);
    verrou.Acquerir();
    verrou.Acquerir();   // nested, as a mutex's owner
    verrou.Liberer();
    verrou.Liberer();
    close(tube[0]);
    close(tube[1]);
    TVerrouMachine::DefinirDelaiAttente(TVerrouMachine::DelaiAttenteParDefautMs);
    SetLockFolder(QString());
}
