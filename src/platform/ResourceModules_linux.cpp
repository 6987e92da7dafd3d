/*
 * Reads and writes the module container and keeps loaded modules in a table keyed by handle. File
 * reading goes through ReadModuleFile and then ParseResourceModule, whether the entries are kept
 * by LoadResourceModule or dropped after a version lookup. Lookups fetch the shared entry list
 * through Module and scan it without holding the lock. GMutex guards the table and the handle
 * counter.
 */
#include "platform/ResourceModules.h"
#include "platform/WindowsErrors.h"
#include <QFile>
#include <QHash>
#include <QtEndian>
#include <cstring>
#include <memory>
#include <mutex>

namespace {

constexpr char Magic[4] = {'V', 'W', 'R', 'M'};
constexpr uint16_t Format = 1;
// Far above any language module; a larger file is not one.
constexpr qint64 MaxModuleSize = 256 * 1024 * 1024;

// A cursor over bytes it does not own: the array must outlive the reader. Reads go through Take,
// which checks the length first, so a failed read never goes past the end. Pos may already have
// moved past a text's length when its bytes turn out to be missing, so parsing stops at the first
// false.
struct Reader
{
    const QByteArray& Bytes;
    qsizetype Pos = 0;

    bool Take(qsizetype ACount, const char*& AData)
    {
        // Comparing with what is left, rather than adding ACount to Pos, avoids an overflow on a
        // huge length.
        if (ACount < 0 || Bytes.size() - Pos < ACount) return false;
        AData = Bytes.constData() + Pos;
        Pos += ACount;
        return true;
    }
    template <typename T> bool Number(T& AValue)
    {
        const char* p = nullptr;
        if (!Take(sizeof(T), p)) return false;
        AValue = qFromLittleEndian<T>(p);
        return true;
    }
    bool Text(QString& AText)
    {
        uint16_t n = 0;
        const char* p = nullptr;
        if (!Number(n) || !Take(n, p)) return false;
        AText = QString::fromUtf8(p, n);
        return true;
    }
};

template <typename T> void Append(QByteArray& AOut, T AValue)
{
    char b[sizeof(T)];
    qToLittleEndian<T>(AValue, b);
    AOut.append(b, sizeof(T));
}

void AppendText(QByteArray& AOut, const QString& AText)
{
    // The length is stored in 16 bits, so the text is limited to 65535 UTF-8 bytes to keep the
    // length and the bytes written in agreement.
    const QByteArray u = AText.toUtf8().left(0xFFFF);
    Append<uint16_t>(AOut, uint16_t(u.size()));
    AOut += u;
}

std::mutex GMutex;
// Shared ownership lets a lookup finish on its list even when another thread frees the handle
// meanwhile; the list is const, so concurrent readers need no lock.
QHash<ResourceModuleHandle, std::shared_ptr<const QList<ResourceEntry>>> GModules;
// Starts above 0, which means no module, and is only incremented, so a freed handle is not soon
// given to another module.
ResourceModuleHandle GNext = 0x1000;

std::shared_ptr<const QList<ResourceEntry>> Module(ResourceModuleHandle AModule)
{
    const std::lock_guard<std::mutex> verrou(GMutex);
    // An unknown or freed handle gives a null pointer, which the callers test.
    return GModules.value(AModule);
}

uint32_t ReadModuleFile(const QString& APath, QList<ResourceEntry>& AEntries)
{
    QFile f(APath);
    if (!f.exists()) return WinErr::ERROR_FILE_NOT_FOUND;
    if (!f.open(QIODevice::ReadOnly)) return WinErr::ERROR_ACCESS_DENIED;
    // Checked before readAll, so an oversized file is not brought into memory.
    if (f.size() > MaxModuleSize) return WinErr::ERROR_BAD_EXE_FORMAT;
    if (!ParseResourceModule(f.readAll(), AEntries)) return WinErr::ERROR_BAD_EXE_FORMAT;
    return 0;
}

} // namespace

bool ParseResourceModule(const QByteArray& ABytes, QList<ResourceEntry>& AEntries)
{
    AEntries.clear();
    Reader r{ABytes};
    const char* magic = nullptr;
    uint16_t format = 0;
    uint32_t count = 0;
    if (!r.Take(4, magic) || memcmp(magic, Magic, 4) != 0 || !r.Number(format) || format != Format || !r.Number(count))
        return false;
    // each resource takes at least 10 bytes: a count that the bytes cannot hold is refused first
    if (count > uint64_t(ABytes.size() - r.Pos) / 10) return false;
    QList<ResourceEntry> entries;
    // The count has been bounded by now, so a damaged one cannot cause a huge reservation. The 10
    // bytes are two text lengths (2 + 2), a language (2) and a data length (4): with 50 bytes
    // left, a count of 5 passes and 6 is refused.
    entries.reserve(qsizetype(count));
    for (uint32_t i = 0; i < count; ++i) {
        ResourceEntry e;
        uint32_t size = 0;
        const char* data = nullptr;
        if (!r.Text(e.Type) || !r.Text(e.Name) || !r.Number(e.Language) || !r.Number(size)
            || size > uint64_t(ABytes.size() - r.Pos) || !r.Take(qsizetype(size), data))
            return false;
        // This constructor copies the bytes, so the entry does not depend on ABytes afterwards.
        e.Data = QByteArray(data, qsizetype(size));
        entries.append(std::move(e));
    }
    // Bytes left over after the last resource make the whole module invalid.
    if (r.Pos != ABytes.size()) return false;
    // Entries reach the caller only here; on failure the list stays empty, as cleared at the
    // start.
    AEntries = std::move(entries);
    return true;
}

// Must write the fields in the order ParseResourceModule reads them; a change to one needs the
// same change in the other.
QByteArray SerializeResourceModule(const QList<ResourceEntry>& AEntries)
{
    QByteArray out(Magic, 4);
    Append<uint16_t>(out, Format);
    Append<uint32_t>(out, uint32_t(AEntries.size()));
    for (const ResourceEntry& e : AEntries) {
        AppendText(out, e.Type);
        AppendText(out, e.Name);
        Append<uint16_t>(out, e.Language);
        Append<uint32_t>(out, uint32_t(e.Data.size()));
        out += e.Data;
    }
    return out;
}

ResourceEntry VersionResource(uint16_t AMajor, uint16_t AMinor, uint16_t ARelease, uint16_t ABuild)
{
    ResourceEntry e{QStringLiteral("VERSION"), QStringLiteral("1"), 0, {}};
    for (uint16_t n : {AMajor, AMinor, ARelease, ABuild}) Append<uint16_t>(e.Data, n);
    return e;
}

ResourceModuleHandle LoadResourceModule(const QString& APath, uint32_t& AError)
{
    auto entries = std::make_shared<QList<ResourceEntry>>();
    // The file is read and parsed before the lock is taken, so a slow disk does not hold up
    // lookups on other modules.
    AError = ReadModuleFile(APath, *entries);
    if (AError != 0) return 0;
    const std::lock_guard<std::mutex> verrou(GMutex);
    const ResourceModuleHandle h = GNext++;
    GModules.insert(h, std::move(entries));
    return h;
}

void FreeResourceModule(ResourceModuleHandle AModule)
{
    const std::lock_guard<std::mutex> verrou(GMutex);
    GModules.remove(AModule);
}

uint32_t EnumResourceLanguages(ResourceModuleHandle AModule, const QString& AType, const QString& AName,
                               QList<uint16_t>& ALanguages)
{
    ALanguages.clear();
    const auto entries = Module(AModule);
    if (!entries) return WinErr::ERROR_INVALID_HANDLE;
    bool type = false;
    for (const ResourceEntry& e : *entries) {
        if (e.Type.compare(AType, Qt::CaseInsensitive) != 0) continue;
        // Remembers that the type exists, to tell a missing name from a missing type at the end.
        type = true;
        if (e.Name.compare(AName, Qt::CaseInsensitive) == 0 && !ALanguages.contains(e.Language)) ALanguages.append(e.Language);
    }
    if (!ALanguages.isEmpty()) return 0;
    return type ? WinErr::ERROR_RESOURCE_NAME_NOT_FOUND : WinErr::ERROR_RESOURCE_TYPE_NOT_FOUND;
}

// The language must match exactly, with no fallback to a related or neutral one. AData is left as
// it was when nothing matches.
bool FindResource(ResourceModuleHandle AModule, const QString& AType, const QString& AName, uint16_t ALanguage,
                  QByteArray& AData)
{
    const auto entries = Module(AModule);
    if (!entries) return false;
    for (const ResourceEntry& e : *entries)
        if (e.Language == ALanguage && e.Type.compare(AType, Qt::CaseInsensitive) == 0
            && e.Name.compare(AName, Qt::CaseInsensitive) == 0) {
            AData = e.Data;
            return true;
        }
    return false;
}

uint32_t ReadResourceModuleVersion(const QString& APath, QList<uint32_t>& AVersion)
{
    AVersion.clear();
    QList<ResourceEntry> entries;
    if (const uint32_t e = ReadModuleFile(APath, entries)) return e;
    for (const ResourceEntry& e : entries)
        if (e.Type == u"VERSION" && e.Name == u"1" && e.Data.size() == 8) {
            // The four numbers sit at offsets 0, 2, 4 and 6: the bytes 02 00 01 00 00 00 07 00
            // give 2, 1, 0, 7.
            for (int i = 0; i < 4; ++i) AVersion.append(qFromLittleEndian<uint16_t>(e.Data.constData() + 2 * i));
            return 0;
        }
    return WinErr::ERROR_RESOURCE_TYPE_NOT_FOUND;
}
