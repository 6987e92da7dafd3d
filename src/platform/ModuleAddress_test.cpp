// The module of a code address: the program itself, a shared library, and addresses outside any.
#include "platform/ModuleAddress.h"
#include <QCoreApplication>
#include <QFileInfo>
#include <QtGlobal>
#include <gtest/gtest.h>

namespace {
int Function() { return 1; }
} // namespace

TEST(ModuleAddress, ProgramAndLibrary)
{
    ModuleOfAddress m;
    // Function has internal linkage, yet dladdr can still tell the module from the address alone.
    const auto code = reinterpret_cast<const void*>(&Function);
    ASSERT_TRUE(FindModuleOfAddress(code, m));
    // Only the file names are compared, since the loader may know the program by a relative path.
    EXPECT_EQ(QFileInfo(m.FileName).fileName(), QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    EXPECT_GT(reinterpret_cast<uintptr_t>(code), m.Base);

    ModuleOfAddress qt;
    // qVersion is exported by Qt Core, so its address must lead to that library.
    ASSERT_TRUE(FindModuleOfAddress(reinterpret_cast<const void*>(&qVersion), qt));
    EXPECT_TRUE(QFileInfo(qt.FileName).fileName().startsWith(QStringLiteral("libQt6Core"))) << qt.FileName.toStdString();
    EXPECT_NE(qt.Base, m.Base);
}

TEST(ModuleAddress, OutsideAnyModule)
{
    int onStack = 0;
    const auto onHeap = std::make_unique<int>(0);
    ModuleOfAddress m;
    // A marker that shows whether a failed lookup touches the result.
    m.FileName = QStringLiteral("unchanged");
    EXPECT_FALSE(FindModuleOfAddress(&onStack, m));
    EXPECT_FALSE(FindModuleOfAddress(onHeap.get(), m));
    EXPECT_FALSE(FindModuleOfAddress(nullptr, m));
    EXPECT_EQ(m.FileName, QStringLiteral("unchanged"));
}
