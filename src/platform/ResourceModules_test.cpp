// Language modules as data files: what is written reads back, a damaged file is refused whole,
// and the languages and version are found by name.
#include "platform/ResourceModules.h"
#include "platform/WindowsErrors.h"
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Writes a module to a temporary file, then goes through its whole life: version by path, load,
// lookups, free, and a path that does not exist.
TEST(ResourceModules, WrittenThenLoaded)
{
    // Two entries share type and name and differ in language, one with empty data, which must
    // still be listed. The last has another name, so its language 1033 must not appear under
    // CHAINES.
    const QList<ResourceEntry> entries = {VersionResource(2, 1, 0, 7),
                                          {"RCDATA", "CHAINES", 9, "<chaine cle=\"a\">x</chaine>"},
                                          {"RCDATA", "CHAINES", 1036, QByteArray()},
                                          {"RCDATA", "AUTRE", 1033, "y"}};
    QTemporaryDir dir;
    const QString path = dir.filePath("m.langues");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(SerializeResourceModule(entries));
    f.close();

    QList<uint32_t> version;
    EXPECT_EQ(ReadResourceModuleVersion(path, version), 0u);
    EXPECT_EQ(version, (QList<uint32_t>{2, 1, 0, 7}));
    uint32_t error = 0;
    const ResourceModuleHandle h = LoadResourceModule(path, error);
    ASSERT_NE(h, 0u);
    QList<uint16_t> languages;
    // Lower case on purpose: type and name are matched without regard to case.
    EXPECT_EQ(EnumResourceLanguages(h, "rcdata", "chaines", languages), 0u);
    EXPECT_EQ(languages, (QList<uint16_t>{9, 1036}));
    EXPECT_EQ(EnumResourceLanguages(h, "RCDATA", "DRC", languages), WinErr::ERROR_RESOURCE_NAME_NOT_FOUND);
    EXPECT_EQ(EnumResourceLanguages(h, "ICON", "CHAINES", languages), WinErr::ERROR_RESOURCE_TYPE_NOT_FOUND);
    QByteArray data;
    EXPECT_TRUE(FindResource(h, "RCDATA", "CHAINES", 9, data));
    EXPECT_EQ(data, entries[1].Data);
    // 1033 exists in the module, but under AUTRE.
    EXPECT_FALSE(FindResource(h, "RCDATA", "CHAINES", 1033, data));
    FreeResourceModule(h);
    EXPECT_EQ(EnumResourceLanguages(h, "RCDATA", "CHAINES", languages), WinErr::ERROR_INVALID_HANDLE);

    EXPECT_EQ(LoadResourceModule(dir.filePath("absent"), error), 0u);
    EXPECT_EQ(error, WinErr::ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(ReadResourceModuleVersion(dir.filePath("absent"), version), WinErr::ERROR_FILE_NOT_FOUND);
}

// Starts from a valid module of 62 bytes (a 10-byte header and two resources of 26) and damages
// one thing at a time from a fresh copy.
TEST(ResourceModules, DamagedFilesRefused)
{
    const QByteArray good = SerializeResourceModule({VersionResource(1, 0, 0, 0), {"RCDATA", "CHAINES", 9, "abc"}});
    QList<ResourceEntry> entries;
    ASSERT_TRUE(ParseResourceModule(good, entries));
    // every cut short, a wrong marker or format, a count or a length beyond the bytes, bytes after the end
    for (qsizetype n = 0; n < good.size(); ++n) EXPECT_FALSE(ParseResourceModule(good.left(n), entries)) << n;
    QByteArray b = good;
    b[0] = 'X';
    EXPECT_FALSE(ParseResourceModule(b, entries));
    b = good;
    // Offset 4 is the low byte of the format, which now reads 2.
    b[4] = 2;
    EXPECT_FALSE(ParseResourceModule(b, entries));
    b = good;
    // The count, at offsets 6 to 9, becomes 0x7FFFFFFF, while the 52 bytes left could hold 5
    // resources at most.
    b[6] = char(0xFF), b[7] = char(0xFF), b[8] = char(0xFF), b[9] = char(0x7F);
    EXPECT_FALSE(ParseResourceModule(b, entries));
    b = good;
    b[b.size() - 4] = char(0xFF);   // last data length (3 bytes of data follow it)
    // The length now reads 0xFF000003, with four bytes behind it.
    EXPECT_FALSE(ParseResourceModule(b.left(b.size() - 3) + QByteArray("\xFF\xFF\xFF\x0F", 4), entries));
    EXPECT_FALSE(ParseResourceModule(good + "x", entries));
    // The list was filled by the valid parse above, so this also shows that a failed parse clears
    // it.
    EXPECT_TRUE(entries.isEmpty());
}

} // namespace
