#include "core/containers/AdresseCode.h"
#include <QCoreApplication>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {
int Fonction() { return 1; }
} // namespace

TEST(AdresseCode, ModuleEtDecalageSinonHexa)
{
    int pile = 0;
    EXPECT_EQ(AdresseCodeEnTexte(&pile, false), QString());
    EXPECT_EQ(AdresseCodeEnTexte(&pile, true), PointeurEnHexa(&pile));
    EXPECT_EQ(PointeurEnHexa(reinterpret_cast<const void*>(uintptr_t(0xABCDEF))), QStringLiteral("0000000000ABCDEF"));
    const QString code = AdresseCodeEnTexte(reinterpret_cast<const void*>(&Fonction), false);
    const QString module = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    EXPECT_TRUE(code.startsWith(module + QLatin1Char('+'))) << code.toStdString();
    bool ok = false;
    EXPECT_GT(code.mid(module.size() + 1).toULongLong(&ok, 16), 0u);
    EXPECT_TRUE(ok) << code.toStdString();
}
