/*
 * Sets a known last error or passes a code, then checks the resulting messages and exceptions.
 * System wording depends on the machine, so expectations that involve it take the text from
 * MessageSystemeErreurWindows or look only at the start or end of the message.
 */
#include "core/ErreursWindows.h"
#include "platform/WindowsErrors.h"
#include <cerrno>
#include <gtest/gtest.h>

TEST(ErreursWindows, MessageGenerique)
{
    SetLastError(WinErr::ERROR_ACCESS_DENIED);
    const Exception e = ExceptionDerniereErreurWindows(SErreurWindowsGenerique, QStringLiteral("CheckTokenMembership"));
    const QString texte = MessageSystemeErreurWindows(5);
    // An empty text would let the two checks below pass without proving anything, so the test
    // stops here.
    ASSERT_FALSE(texte.isEmpty());
    EXPECT_FALSE(texte.endsWith(QLatin1Char('.')));
    EXPECT_EQ(e.Message(), QStringLiteral("Erreur interne (CheckTokenMembership, 0x00000005) : ") + texte);
}

TEST(ErreursWindows, CodesEtFormats)
{
    struct Cas { const char* format; int32_t code; const char* contexte; const char* debut; };
    // -2146893802 is 0x80090016 read as a signed 32-bit number, so the first and third cases show
    // one code in two forms. The second format has no indexes and takes its arguments in order:
    // the code, then the system text.
    const Cas cas[] = {
        {"Erreur interne (%2:s, 0x%0:.8x) : %1:s", int32_t(0x80090016u), "NCryptOpenKey", "Erreur interne (NCryptOpenKey, 0x80090016) : "},
        {"(0x%.8x) : %s", -1, "", "(0xFFFFFFFF) : "},
        {"code %0:d", -2146893802, "", "code -2146893802"},
        {"%2:s", 0, "seul", "seul"},
    };
    for (const Cas& c : cas) {
        const QString m = FormaterErreurWindows(QString::fromUtf8(c.format), c.code, QString::fromUtf8(c.contexte));
        EXPECT_TRUE(m.startsWith(QString::fromUtf8(c.debut))) << c.format << " -> " << m.toStdString();
        EXPECT_FALSE(m.contains(QStringLiteral("-0x"))) << "never a minus sign on hexadecimal";
    }
    // a code without a system text: the generic format ends with ") : "
    EXPECT_TRUE(FormaterErreurWindows(SErreurWindowsGenerique, int32_t(0x80090016u), QStringLiteral("X")).endsWith(QStringLiteral(") : ")));
}

TEST(ErreursWindows, DerniereErreur)
{
    SetLastError(WinErr::ERROR_BROKEN_PIPE);
    // Success reports 0 although 109 is still the thread's last error.
    EXPECT_EQ(CodeErreurWindows(true), 0);
    EXPECT_EQ(CodeErreurWindows(false), 109);
    errno = ECONNRESET;
    EXPECT_EQ(SetLastErrorFromErrno(), WinErr::WSAECONNRESET);
    EXPECT_EQ(DerniereErreurWindows(), 10054);
    // the last error is per thread and read before anything else
    const QString m = FormaterDerniereErreurWindows(QStringLiteral("%0:d"), QString());
    EXPECT_EQ(m, QStringLiteral("10054"));
}
