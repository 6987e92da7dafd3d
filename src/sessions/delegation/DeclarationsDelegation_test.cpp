#include "testing/CheminsEssai.h"
#include <QProcess>
#include <gtest/gtest.h>

// A process that has declared the delegation classes ends with its own exit code, whichever
// module's statics go first.
TEST(DeclarationsDelegation, UnProcessusQuiLesDeclareSeTermineProprement)
{
    QProcess p;
    p.start(CheminEssai(DECLARATIONS_DELEGATION_ESSAI), {});
    ASSERT_TRUE(p.waitForFinished(120000));
    const std::string erreurs = p.readAllStandardError().toStdString();
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << erreurs;
    EXPECT_EQ(p.exitCode(), 0) << erreurs;
}
