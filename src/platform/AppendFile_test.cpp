// Appending to shared files: creation, order, a missing folder, a failure's code, and whole
// records from several writers at once.
#include "platform/AppendFile.h"
#include "platform/WindowsErrors.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {
// A file that cannot be opened reads as empty, the same as an empty one.
QByteArray ReadAll(const QString& AFileName)
{
    QFile f(AFileName);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

TEST(AppendFile, CreatesThenAppends)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString name = dir.filePath(QStringLiteral("trace é.log"));
    // Plants a known last error so that the final check can detect a call that changes it.
    SetLastError(WinErr::ERROR_MORE_DATA);
    ASSERT_EQ(AppendToFile(name, "one\r\n"), WinErr::ERROR_SUCCESS);
    // Appending nothing must succeed and leave no trace between the two records.
    ASSERT_EQ(AppendToFile(name, QByteArray()), WinErr::ERROR_SUCCESS);
    ASSERT_EQ(AppendToFile(name, "two\r\n"), WinErr::ERROR_SUCCESS);
    EXPECT_EQ(ReadAll(name), QByteArray("one\r\ntwo\r\n"));
    EXPECT_EQ(GetLastError(), WinErr::ERROR_MORE_DATA);   // left as it was
}

TEST(AppendFile, MissingFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString missing = dir.filePath(QStringLiteral("missing/sub/trace.log"));
    EXPECT_EQ(AppendToFile(missing, "x"), WinErr::ERROR_PATH_NOT_FOUND);
    // Only the file itself may be created by an append, never its folders.
    EXPECT_FALSE(QFile::exists(missing));
    // An empty name is refused before any open.
    EXPECT_EQ(AppendToFile(QString(), "x"), WinErr::ERROR_PATH_NOT_FOUND);
    // a file where the path wants a folder
    const QString file = dir.filePath(QStringLiteral("file"));
    ASSERT_EQ(AppendToFile(file, "x"), WinErr::ERROR_SUCCESS);
    EXPECT_EQ(AppendToFile(file + QStringLiteral("/trace.log"), "x"), WinErr::ERROR_PATH_NOT_FOUND);
}

TEST(AppendFile, FolderWithoutWriteRight)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("ro")));
    const QString ro = dir.filePath(QStringLiteral("ro"));
    ASSERT_TRUE(QFile::setPermissions(ro, QFile::ReadOwner | QFile::ExeOwner));
    // Some accounts, such as root, can write despite the mode bits; the probe detects this, since
    // the refusal below would then not occur.
    if (QFile(ro + QStringLiteral("/probe")).open(QIODevice::WriteOnly))
        GTEST_SKIP() << "running with rights that ignore permissions";
    EXPECT_EQ(AppendToFile(ro + QStringLiteral("/trace.log"), "x"), WinErr::ERROR_ACCESS_DENIED);
    // Restores the owner's write right before the temporary folder is removed.
    QFile::setPermissions(ro, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Writers in parallel, each through its own open: every record arrives whole.
TEST(AppendFile, RecordsOfSeveralWritersStayWhole)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString name = dir.filePath(QStringLiteral("shared.log"));
    constexpr int Writers = 4, Records = 200;
    std::vector<std::thread> writers;
    for (int w = 0; w < Writers; ++w)
        writers.emplace_back([&, w] {
            // One letter per writer, so a line holding two letters reveals mixed records. Each is
            // 301 bytes with its newline.
            const QByteArray record = QByteArray(300, char('a' + w)) + "\n";
            for (int i = 0; i < Records; ++i) AppendToFile(name, record);
        });
    for (std::thread& t : writers) t.join();
    // 4 * 200 = 800 records, each ended by a newline; splitting gives 801 pieces.
    const QList<QByteArray> lines = ReadAll(name).split('\n');
    ASSERT_EQ(lines.size(), Writers * Records + 1);   // the last one is empty
    // The length catches torn or merged records, the count catches another writer's letter inside
    // one; the empty last piece is skipped.
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        ASSERT_EQ(lines[i].size(), 300) << i;
        ASSERT_EQ(lines[i].count(lines[i][0]), 300) << i;
    }
}
