// Deleting folder entries by pattern, never through a symbolic link.
#include "platform/FolderEntries.h"
#include "platform/WindowsErrors.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
void Touch(const QString& APath)
{
    QFile f(APath);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}
} // namespace

TEST(FolderEntries, PatternsAndLinks)
{
    QTemporaryDir root;
    const QString r = root.path();
    ASSERT_TRUE(QDir().mkpath(r + "/outside/kept"));
    Touch(r + "/outside/kept/file");
    ASSERT_TRUE(QDir().mkpath(r + "/f/sub/deeper"));
    Touch(r + "/f/sub/deeper/a.log");
    Touch(r + "/f/b.log");
    Touch(r + "/f/.hidden");
    Touch(r + "/f/noext");
    ASSERT_TRUE(QFile::link(r + "/outside", r + "/f/sub/link.log"));

    EXPECT_EQ(DeleteFolderEntries(r + "/f", "*.log"), WinErr::ERROR_SUCCESS);
    EXPECT_EQ(QDir(r + "/f").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{".hidden", "noext", "sub"}));

    EXPECT_EQ(DeleteFolderEntries(r + "/f", "*.*"), WinErr::ERROR_SUCCESS);
    EXPECT_TRUE(QDir(r + "/f").isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    EXPECT_TRUE(QFile::exists(r + "/outside/kept/file"));

    EXPECT_EQ(DeleteFolderEntries(r + "/absent", "*.*"), WinErr::ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(GetLastError(), WinErr::ERROR_FILE_NOT_FOUND);
}
