// Deleting folder entries by pattern, never through a symbolic link.
#include "platform/FolderEntries.h"
#include "platform/WindowsErrors.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Creates an empty file, or empties one that exists. A failed ASSERT leaves only this helper, not
// the test that called it.
void Touch(const QString& APath)
{
    QFile f(APath);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}
} // namespace

// Two trees side by side: "f" is emptied, while "outside" is reached from it only through a link
// and has to survive.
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
    // Its name matches "*.log", but it lies one level down, where the first call does not look.
    ASSERT_TRUE(QFile::link(r + "/outside", r + "/f/sub/link.log"));

    // The pattern is tried on the top level alone: b.log goes, while "sub" does not match and so
    // keeps a.log and link.log.
    EXPECT_EQ(DeleteFolderEntries(r + "/f", "*.log"), WinErr::ERROR_SUCCESS);
    EXPECT_EQ(QDir(r + "/f").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{".hidden", "noext", "sub"}));

    // Here "*.*" has to take .hidden, noext and sub, two of them without a dot; sub goes with its
    // whole content, the link included.
    EXPECT_EQ(DeleteFolderEntries(r + "/f", "*.*"), WinErr::ERROR_SUCCESS);
    EXPECT_TRUE(QDir(r + "/f").isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    EXPECT_TRUE(QFile::exists(r + "/outside/kept/file"));

    // A link given as the folder is not entered, nor are the links inside its target.
    ASSERT_TRUE(QDir().mkpath(r + "/outside/sub"));
    Touch(r + "/outside/sub/inner");
    ASSERT_TRUE(QFile::link(r + "/outside", r + "/folder_link"));
    ASSERT_TRUE(QFile::link(r + "/outside/sub", r + "/outside/sub_link"));
    EXPECT_EQ(DeleteFolderEntries(r + "/folder_link", "*.*"), WinErr::ERROR_ACCESS_DENIED);
    EXPECT_EQ(GetLastError(), WinErr::ERROR_ACCESS_DENIED);
    EXPECT_TRUE(QFile::exists(r + "/outside/kept/file"));
    EXPECT_TRUE(QFile::exists(r + "/outside/sub/inner"));
    // Still there, which shows that the refused call removed no entry of the target.
    EXPECT_TRUE(QFileInfo(r + "/outside/sub_link").isSymLink());
    // Emptying the real folder removes the inner link, never what it points to.
    EXPECT_EQ(DeleteFolderEntries(r + "/outside", "*_link"), WinErr::ERROR_SUCCESS);
    // isSymLink looks at the link itself, so false means that it is gone.
    EXPECT_FALSE(QFileInfo(r + "/outside/sub_link").isSymLink());
    EXPECT_TRUE(QFile::exists(r + "/outside/sub/inner"));

    // A missing folder keeps its own error code, apart from the refusal of a link.
    EXPECT_EQ(DeleteFolderEntries(r + "/absent", "*.*"), WinErr::ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(GetLastError(), WinErr::ERROR_FILE_NOT_FOUND);
}
