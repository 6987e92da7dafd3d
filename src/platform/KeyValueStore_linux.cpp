/*
 * Keeps the store as one text file that is read whole and rewritten whole. Reads go through Load
 * and Parse without a lock, because a rename swaps the file in one step and a reader that has it
 * open keeps the old contents. CreateKey, SetValue and DeleteValue go to Modify, which holds a
 * StoreLock from before its Load until after its rename, so that two writers cannot undo each
 * other's changes. Nothing is cached: each call reads the file again.
 */
#include "platform/KeyValueStore.h"
#include <QFile>
#include <QFileInfo>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

// File layout, UTF-8, one entry a line:
//   VWKV 1
//   K =<key path>
//   V <type> =<value name> =<hex data>
// Texts are percent-escaped (bytes outside '!'..'~', '%' and '=') after a leading '='.

namespace {

constexpr char Header[] = "VWKV 1";
// Load refuses a bigger file and Modify refuses to write one, so both must use the same limit.
constexpr qint64 MaxFileSize = 64 * 1024 * 1024;

// Makes one field without spaces or line breaks, which Parse relies on when it splits. "a b%"
// becomes "=a%20b%25", and an empty text becomes "=".
QByteArray Escape(const QString& AText)
{
    QByteArray r("=");
    for (const char c : AText.toUtf8()) {
        const auto b = uint8_t(c);
        if (b > 0x20 && b < 0x7F && c != '%' && c != '=')
            r += c;
        else
            r += '%' + QByteArray::number(b, 16).rightJustified(2, '0').toUpper();
    }
    return r;
}

bool Unescape(const QByteArray& AField, QString& AText)
{
    if (!AField.startsWith('=')) return false;
    QByteArray r;
    for (qsizetype i = 1; i < AField.size(); ++i) {
        if (AField[i] != '%') {
            r += AField[i];
            continue;
        }
        // An escape needs two more characters: "=%4" has size 3, so 1 + 2 >= 3 refuses it, while
        // "=%41" gives "A".
        if (i + 2 >= AField.size()) return false;
        bool ok = false;
        const int b = AField.mid(i + 1, 2).toInt(&ok, 16);
        // toInt also accepts a sign, so "%+5" would pass as 5 without the two digit checks.
        if (!ok || !std::isxdigit(uint8_t(AField[i + 1])) || !std::isxdigit(uint8_t(AField[i + 2]))) return false;
        r += char(b);
        i += 2;
    }
    AText = QString::fromUtf8(r);
    return true;
}

// Strips outer backslashes only, so "\A\B\" and "A\B" are the same key. The result is empty for a
// path made of backslashes alone.
QString Normalise(const QString& AKey)
{
    QString k = AKey;
    while (k.startsWith(u'\\')) k.remove(0, 1);
    while (k.endsWith(u'\\')) k.chop(1);
    return k;
}

bool SameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The pointer goes into AKeys and holds only until the list is changed; null when no path matches.
KeyValueStore::Key* Find(QList<KeyValueStore::Key>& AKeys, const QString& APath)
{
    for (auto& k : AKeys)
        if (SameName(k.Path, APath)) return &k;
    return nullptr;
}

// Holds the exclusive lock of the store's lock file while it lives.
class StoreLock
{
public:
    // Waits without limit for the lock. The lock has a file of its own because the rename in
    // Modify replaces the store's file, and a lock on that would stay with the old one. Each
    // object opens the file anew, so two threads of one process exclude each other too.
    StoreLock(const QString& AFile, mode_t AMode)
    {
        FFd = open(QFile::encodeName(AFile + QStringLiteral(".lock")).constData(), O_RDWR | O_CREAT | O_CLOEXEC, AMode);
        if (FFd < 0) {
            FError = SetLastErrorFromErrno();
            return;
        }
        while (flock(FFd, LOCK_EX) != 0) {
            if (errno == EINTR) continue;
            FError = SetLastErrorFromErrno();
            return;
        }
    }
    ~StoreLock()
    {
        if (FFd >= 0) close(FFd);   // closing releases the lock
    }
    uint32_t Error() const { return FError; }

private:
    int      FFd = -1;
    uint32_t FError = 0;
};

// Like "mkdir -p": for "/a/b" it creates "/a" and then "/a/b". Starting at 1 skips the root slash,
// and a folder that exists already is no error.
uint32_t CreateFolders(const QString& AFolder)
{
    const QByteArray path = QFile::encodeName(AFolder);
    for (qsizetype i = 1; i <= path.size(); ++i) {
        if (i < path.size() && path[i] != '/') continue;
        const QByteArray part = path.left(i);
        if (mkdir(part.constData(), 0755) != 0 && errno != EEXIST) return WindowsErrorFromErrno(errno);
    }
    return 0;
}

} // namespace

KeyValueStore::KeyValueStore(QString AFilePath, bool APrivate) : FFilePath(std::move(AFilePath)), FPrivate(APrivate) {}

// A value named "Max size" of type 4 with bytes 0A 00 gives "V 4 =Max%20size =0a00", under the
// line of its key.
QByteArray KeyValueStore::Serialize(const QList<Key>& AKeys)
{
    QByteArray r(Header);
    r += '\n';
    for (const Key& k : AKeys) {
        r += "K " + Escape(k.Path) + '\n';
        for (const Value& v : k.Values)
            r += "V " + QByteArray::number(v.Type) + ' ' + Escape(v.Name) + " =" + v.Data.toHex() + '\n';
    }
    return r;
}

// A value line belongs to the last key line before it, so one that comes before the first key is
// refused. After a failure AKeys may hold the entries read so far.
bool KeyValueStore::Parse(const QByteArray& AText, QList<Key>& AKeys)
{
    AKeys.clear();
    const QList<QByteArray> lines = AText.split('\n');
    if (lines.isEmpty() || lines[0] != Header) return false;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray& l = lines[i];
        // The newline that ends the last entry leaves an empty piece after the split.
        if (l.isEmpty()) continue;
        const QList<QByteArray> fields = l.split(' ');
        if (fields[0] == "K" && fields.size() == 2) {
            Key k;
            if (!Unescape(fields[1], k.Path)) return false;
            AKeys.append(k);
        } else if (fields[0] == "V" && fields.size() == 4 && !AKeys.isEmpty()) {
            Value v;
            bool ok = false;
            // Fails for a number beyond 32 bits, such as 4294967296.
            v.Type = fields[1].toUInt(&ok);
            if (!ok || !Unescape(fields[2], v.Name) || !fields[3].startsWith('=')) return false;
            const QByteArray hex = fields[3].mid(1);
            if (hex.size() % 2 != 0) return false;
            // fromHex skips characters that are not hex digits, so damage would shorten the data
            // unnoticed without this check.
            for (const char c : hex)
                if (!std::isxdigit(uint8_t(c))) return false;
            v.Data = QByteArray::fromHex(hex);
            AKeys.last().Values.append(v);
        } else {
            return false;
        }
    }
    return true;
}

uint32_t KeyValueStore::Load(QList<Key>& AKeys) const
{
    AKeys.clear();
    const int fd = open(QFile::encodeName(FFilePath).constData(), O_RDONLY | O_CLOEXEC);
    // A file that does not exist yet is an empty store, not an error.
    if (fd < 0) return errno == ENOENT ? 0 : WindowsErrorFromErrno(errno);
    QByteArray text;
    char buffer[65536];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Taken before close, which may change errno.
            const uint32_t e = WindowsErrorFromErrno(errno);
            close(fd);
            return e;
        }
        if (n == 0) break;
        if (text.size() + n > MaxFileSize) {
            close(fd);
            return WinErr::ERROR_INVALID_DATA;
        }
        text.append(buffer, n);
    }
    close(fd);
    return Parse(text, AKeys) ? 0 : WinErr::ERROR_INVALID_DATA;
}

uint32_t KeyValueStore::OpenKey(const QString& AKey) const
{
    QList<Key> keys;
    if (const uint32_t e = Load(keys)) return e;
    return Find(keys, Normalise(AKey)) ? 0 : WinErr::ERROR_FILE_NOT_FOUND;
}

// AType and AData are written only when 0 is returned.
uint32_t KeyValueStore::QueryValue(const QString& AKey, const QString& AName, uint32_t& AType, QByteArray& AData) const
{
    QList<Key> keys;
    if (const uint32_t e = Load(keys)) return e;
    const Key* k = Find(keys, Normalise(AKey));
    if (!k) return WinErr::ERROR_FILE_NOT_FOUND;
    for (const Value& v : k->Values)
        if (SameName(v.Name, AName)) {
            AType = v.Type;
            AData = v.Data;
            return 0;
        }
    return WinErr::ERROR_FILE_NOT_FOUND;
}

uint32_t KeyValueStore::CreateKey(const QString& AKey)
{
    return Modify(AKey, nullptr);
}

uint32_t KeyValueStore::SetValue(const QString& AKey, const QString& AName, uint32_t AType, const QByteArray& AData)
{
    const Value v{AName, AType, AData};
    return Modify(AKey, &v);
}

uint32_t KeyValueStore::DeleteValue(const QString& AKey, const QString& AName)
{
    // Modify uses only the name when it deletes.
    const Value v{AName, 0, {}};
    return Modify(AKey, &v, true);
}

// AValue null creates the key alone; with ADelete set, AValue must point to a value that names
// what to remove.
uint32_t KeyValueStore::Modify(const QString& AKey, const Value* AValue, bool ADelete)
{
    const QString key = Normalise(AKey);
    if (key.isEmpty()) return WinErr::ERROR_INVALID_PARAMETER;
    if (const uint32_t e = CreateFolders(QFileInfo(FFilePath).absolutePath())) return e;
    const mode_t mode = FPrivate ? 0600 : 0644;
    StoreLock lock(FFilePath, mode);
    if (lock.Error()) return lock.Error();

    QList<Key> keys;
    if (const uint32_t e = Load(keys)) {
        if (e != WinErr::ERROR_INVALID_DATA) return e;
        // Kept for whoever wants to look at it; never overwritten with less.
        const QByteArray aside = QFile::encodeName(FFilePath + QStringLiteral(".illisible"));
        if (rename(QFile::encodeName(FFilePath).constData(), aside.constData()) != 0) return WindowsErrorFromErrno(errno);
        // Parse may have filled part of the list before it failed.
        keys.clear();
    }
    if (ADelete) {
        Key* k = Find(keys, key);
        const qsizetype avant = k ? k->Values.size() : 0;
        if (k) k->Values.removeIf([&](const Value& v) { return SameName(v.Name, AValue->Name); });
        // Leaves before a new file is written when the removal changed nothing.
        if (!k || k->Values.size() == avant) return WinErr::ERROR_FILE_NOT_FOUND;
    }
    // Each parent exists as a key of its own, as in the registry.
    const QStringList parts = key.split(u'\\');
    // "A\B\C" gives "A", "A\B" and "A\B\C" in turn, and those not found are appended. A key that
    // exists keeps the spelling it was created with.
    QString path;
    for (const QString& p : parts) {
        path = path.isEmpty() ? p : path + u'\\' + p;
        if (!Find(keys, path)) keys.append(Key{path, {}});
    }
    if (AValue && !ADelete) {
        // Looked up after the appends, which may move the list's elements. It is found, since the
        // last path built above is the key itself.
        Key* k = Find(keys, key);
        bool replaced = false;
        // Goes on after a match, so that duplicates read from the file all get the new value. The
        // name takes the caller's spelling.
        for (Value& v : k->Values)
            if (SameName(v.Name, AValue->Name)) {
                v = *AValue;
                replaced = true;
            }
        if (!replaced) k->Values.append(*AValue);
    }

    const QByteArray text = Serialize(keys);
    // a file the next read would refuse: the value does not fit and the file stays as it was
    if (text.size() > MaxFileSize) return WinErr::ERROR_NOT_ENOUGH_MEMORY;
    // The temporary file lies beside the store, since rename works only within one file system.
    // mkostemp writes the name it chose into pattern, which the later steps use.
    QByteArray pattern = QFile::encodeName(FFilePath + QStringLiteral(".XXXXXX"));
    const int fd = mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) return WindowsErrorFromErrno(errno);
    // mkostemp creates the file as 0600, which would shut other users out of a store that is not
    // private.
    fchmod(fd, mode);
    qsizetype written = 0;
    // write may take only part of the text, so the loop continues from what was written.
    while (written < text.size()) {
        const ssize_t n = write(fd, text.constData() + written, size_t(text.size() - written));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const uint32_t e = WindowsErrorFromErrno(errno);
            close(fd);
            unlink(pattern.constData());
            return e;
        }
        written += n;
    }
    // The data must reach the disk before the rename, or a crash could leave the store's name on
    // an incomplete file.
    if (fsync(fd) != 0 || close(fd) != 0) {
        const uint32_t e = WindowsErrorFromErrno(errno);
        unlink(pattern.constData());
        return e;
    }
    if (rename(pattern.constData(), QFile::encodeName(FFilePath).constData()) != 0) {
        const uint32_t e = WindowsErrorFromErrno(errno);
        unlink(pattern.constData());
        return e;
    }
    return 0;
}
