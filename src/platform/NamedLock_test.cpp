// Machine-wide locks shared by two accounts of the product's group (the test switches user ids
// in children, so it needs root, as in CI).
#include "platform/NamedLock.h"
#include "platform/WindowsErrors.h"
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <functional>

namespace {

constexpr gid_t GroupeProduit = 54320;

struct Compte
{
    uid_t uid;
    gid_t gid;                  // primary group
    bool dansGroupeProduit;     // the product's group as a supplementary one too
};

// Runs AAction as the account in a child with the usual umask; its result is the child's
// status (0..255).
int EnTantQue(const Compte& ACompte, const std::function<int()>& AAction)
{
    const pid_t pid = fork();
    if (pid == 0) {
        const gid_t groupes[] = {GroupeProduit};
        umask(022);
        if (setgroups(ACompte.dansGroupeProduit ? 1 : 0, groupes) != 0) _exit(200);
        if (setresgid(ACompte.gid, ACompte.gid, ACompte.gid) != 0) _exit(201);
        if (setresuid(ACompte.uid, ACompte.uid, ACompte.uid) != 0) _exit(202);
        _exit(AAction());
    }
    int statut = 0;
    if (pid < 0 || waitpid(pid, &statut, 0) != pid) return -1;
    return WIFEXITED(statut) ? WEXITSTATUS(statut) : -2;
}

} // namespace

TEST(NamedLock, SharedByTheAccountsOfTheProductGroup)
{
    if (geteuid() != 0) GTEST_SKIP() << "switching user ids needs root";
    QTemporaryDir racine;
    ASSERT_TRUE(racine.isValid());
    ASSERT_EQ(chmod(QFile::encodeName(racine.path()).constData(), 01777), 0);   // as /run/lock
    const QString dossier = racine.path() + "/locks";
    SetLockFolder(dossier);
    const Compte premier{54301, GroupeProduit, false}, second{54302, 54302, true}, etranger{54303, 54303, false};

    // the first account creates the folder and the file; the second holds the lock after it
    EXPECT_EQ(EnTantQue(premier, [] {
                  NamedLock l;
                  if (l.Open("Global\\Essai") != 0) return 1;
                  return l.Acquire(0) == 0 ? 0 : 2;
              }),
              0);
    struct stat st {};
    ASSERT_EQ(stat(QFile::encodeName(LockFileOf("Global\\Essai")).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0660u);
    ASSERT_EQ(stat(QFile::encodeName(dossier).constData(), &st), 0);
    EXPECT_EQ(st.st_uid, 54301u);
    EXPECT_EQ(st.st_gid, GroupeProduit);
    EXPECT_EQ(st.st_mode & 07777, 02770u);

    EXPECT_EQ(EnTantQue(second, [] {
                  NamedLock l;
                  const uint32_t ouverture = l.Open("Global\\Essai");
                  if (ouverture != 0) return 10 + int(ouverture);
                  if (l.Acquire(0) != 0) return 3;
                  // a name of its own: created 0660 too
                  NamedLock autre;
                  return autre.Open("Autre") == 0 ? 0 : 4;
              }),
              0);
    ASSERT_EQ(stat(QFile::encodeName(LockFileOf("Autre")).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0660u);

    // an account outside the group is refused by the folder's group
    EXPECT_EQ(EnTantQue(etranger, [] {
                  NamedLock l;
                  return int(l.Open("Global\\Essai"));
              }),
              int(WinErr::ERROR_ACCESS_DENIED));
    // a folder others may write into is refused to all
    ASSERT_EQ(chmod(QFile::encodeName(dossier).constData(), 02777), 0);
    EXPECT_EQ(EnTantQue(second, [] {
                  NamedLock l;
                  return int(l.Open("Global\\Essai"));
              }),
              int(WinErr::ERROR_ACCESS_DENIED));
    SetLockFolder({});
}
