/*
 * Opens paths one component at a time, relative to the descriptor of the folder before, and reads
 * or changes owners and modes on descriptors only. SecureHandle owns each descriptor and closes it
 * when it is replaced or destroyed, so an early return leaks nothing. The int functions return 0
 * or an errno, and the two opening functions empty their output handle first.
 * CheckRootOwnedExecutable resolves the links of a path, then walks the result from / and judges
 * each step.
 */
#include "platform/SecureFolder.h"

#include <QFile>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

SecureHandle& SecureHandle::operator=(SecureHandle&& AAutre) noexcept
{
    // Without this test a self-assignment would close the descriptor and then keep its number.
    if (this != &AAutre) {
        if (FFd >= 0) ::close(FFd);
        FFd = AAutre.FFd;
        AAutre.FFd = -1;
    }
    return *this;
}

SecureHandle::~SecureHandle()
{
    if (FFd >= 0) ::close(FFd);
}

namespace {

// One component must be one step down: a slash would cross several levels in a single openat,
// where O_NOFOLLOW covers only the last, and a null would cut the name short in the C call.
bool ComposantValide(const QString& AComposant)
{
    return !AComposant.isEmpty() && AComposant != QLatin1String(".") && AComposant != QLatin1String("..") &&
           !AComposant.contains(u'/') && !AComposant.contains(QChar(0));
}

// Writable by someone other than root, unless root's sticky folder keeps its entries.
bool EcrivableParAutrui(const struct stat& AInfos, bool ADossier)
{
    // An owner can give himself write permission at any moment, so an owner other than root counts
    // as a writer whatever the mode is.
    if (AInfos.st_uid != 0) return true;
    if ((AInfos.st_mode & (S_IWGRP | S_IWOTH)) == 0) return false;
    // A root folder with mode 1777 passes and one with 0777 does not; on a file the sticky bit
    // excuses nothing.
    return !(ADossier && (AInfos.st_mode & S_ISVTX) != 0);
}

} // namespace

int OpenFolderBeneath(const QString& ARoot, const QStringList& AComponents, bool ACreate, SecureHandle& AFolder)
{
    AFolder = SecureHandle();
    // Checked as a whole before anything is opened, so that a refused last component leaves no
    // folders made for the first ones.
    for (const QString& c : AComponents)
        if (!ComposantValide(c)) return EINVAL;
    // The root is opened without O_NOFOLLOW: links in it are followed, so the caller must choose a
    // root he trusts.
    SecureHandle courant(::open(QFile::encodeName(ARoot).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!courant.Valid()) return errno;
    for (const QString& c : AComponents) {
        const QByteArray nom = QFile::encodeName(c);
        int fd = ::openat(courant.Fd(), nom.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0 && errno == ENOENT && ACreate) {
            // EEXIST is accepted because another process may have made the entry since the first
            // openat; the second openat still refuses it if it is a link or not a folder.
            if (::mkdirat(courant.Fd(), nom.constData(), 0700) != 0 && errno != EEXIST) return errno;
            fd = ::openat(courant.Fd(), nom.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        }
        if (fd < 0) return errno;
        // The move closes the parent, which is no longer needed once its child is open.
        courant = SecureHandle(fd);
    }
    AFolder = std::move(courant);
    return 0;
}

int OpenFileBeneath(const SecureHandle& AFolder, const QString& AName, SecureHandle& AFile)
{
    AFile = SecureHandle();
    if (!ComposantValide(AName)) return EINVAL;
    const int fd = ::openat(AFolder.Fd(), QFile::encodeName(AName).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return errno;
    SecureHandle f(fd);
    struct stat s {};
    // The type is read from the descriptor, not from the name, so the file checked is the file
    // handed over.
    if (::fstat(f.Fd(), &s) != 0) return errno;
    if (!S_ISREG(s.st_mode)) return EINVAL;
    AFile = std::move(f);
    return 0;
}

int SetOwnerAndMode(const SecureHandle& AHandle, uint32_t AUser, uint32_t AGroup, uint32_t AMode)
{
    const uid_t u = AUser == UINT32_MAX ? uid_t(-1) : uid_t(AUser);
    const gid_t g = AGroup == UINT32_MAX ? gid_t(-1) : gid_t(AGroup);
    // The owner is changed before the mode because a chown may clear the setuid and setgid bits;
    // in the other order a mode holding them could be lost.
    if (::fchown(AHandle.Fd(), u, g) != 0) return errno;
    if (::fchmod(AHandle.Fd(), mode_t(AMode)) != 0) return errno;
    return 0;
}

int StatHandle(const SecureHandle& AHandle, uint32_t& AUser, uint32_t& AGroup, uint32_t& AMode)
{
    struct stat s {};
    if (::fstat(AHandle.Fd(), &s) != 0) return errno;
    AUser = s.st_uid;
    AGroup = s.st_gid;
    AMode = s.st_mode & 07777;
    return 0;
}

bool FindGroupId(const QString& AName, uint32_t& AGroup)
{
    std::vector<char> tampon(16384);
    struct group g {};
    struct group* r = nullptr;
    // getgrnam_r returns 0 with a null result when the group is unknown, so both have to be
    // tested.
    if (::getgrnam_r(QFile::encodeName(AName).constData(), &g, tampon.data(), tampon.size(), &r) != 0 || !r) return false;
    AGroup = r->gr_gid;
    return true;
}

int CheckRootOwnedExecutable(const QString& APath, QString& AOffending)
{
    AOffending = APath;
    char reel[PATH_MAX];
    if (!::realpath(QFile::encodeName(APath).constData(), reel)) return errno;
    // the real path is walked again without following anything: a link put in place since is refused
    const QStringList composants = QFile::decodeName(reel).split(u'/', Qt::SkipEmptyParts);
    // Only / itself gives no component, and it is no executable.
    if (composants.isEmpty()) return EINVAL;
    SecureHandle courant(::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!courant.Valid()) return errno;
    QString chemin = QStringLiteral("/");
    struct stat s {};
    if (::fstat(courant.Fd(), &s) != 0) return errno;
    AOffending = chemin;
    // The loop judges the entries below /, so / has to be judged here.
    if (EcrivableParAutrui(s, true)) return EPERM;
    for (qsizetype i = 0; i < composants.size(); ++i) {
        const bool dernier = i + 1 == composants.size();
        const QByteArray nom = QFile::encodeName(composants[i]);
        chemin += (chemin.endsWith(u'/') ? QString() : QStringLiteral("/")) + composants[i];
        AOffending = chemin;
        const int fd = ::openat(courant.Fd(), nom.constData(),
                                (dernier ? O_RDONLY | O_NOCTTY : O_RDONLY | O_DIRECTORY) | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) return errno;
        SecureHandle suivant(fd);
        if (::fstat(suivant.Fd(), &s) != 0) return errno;
        // For /usr/bin/x the folder rule applies to usr and bin, and the file rule, without the
        // sticky exception, to x.
        if (EcrivableParAutrui(s, !dernier)) return EPERM;
        if (dernier && (!S_ISREG(s.st_mode) || (s.st_mode & S_IXUSR) == 0)) return EACCES;
        courant = std::move(suivant);
    }
    AOffending.clear();
    return 0;
}
