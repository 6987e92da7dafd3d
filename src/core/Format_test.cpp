/*
 * Checks Format row by row against expected text, first with the French settings, then with the
 * invariant ones. One table holds accepted directives, another holds malformed or mismatched ones
 * that must raise EConvertError. Rows are independent, and the format string is streamed into a
 * failure so that the row at fault can be found.
 */
#include "core/Exception.h"
#include "core/Format.h"
#include <gtest/gtest.h>
#include <limits>

// Pins rules that are easy to break. Hex width follows the argument's type, so -1 gives eight F as
// int32_t and sixteen as int64_t. Halves round away from zero (2.5 gives 3, -2.5 gives -3), and a
// negative that rounds to zero loses its sign. For %e the precision counts significant digits:
// %.3e of -1234.5 gives -1,23E+003.
TEST(Format, Directives)
{
    struct Cas
    {
        const char* format;
        std::vector<FormatArg> args;
        const char* attendu;
    };
    // A QString here, while other rows pass plain literals, so %s is tried with both kinds of
    // argument.
    const QString s = QStringLiteral("abc");
    const std::vector<Cas> cas = {
        {"%d", {42}, "42"},
        {"%d", {-42}, "-42"},
        {"%.2d", {7}, "07"},
        {"%.4d", {-7}, "-0007"},
        {"%.3d", {12345}, "12345"},
        {"%5d", {42}, "   42"},
        {"%-5d|", {42}, "42   |"},
        {"%d", {int64_t(-9000000000LL)}, "-9000000000"},
        {"%d", {uint64_t(18446744073709551615ull)}, "18446744073709551615"},
        {"%u", {-1}, "4294967295"},
        {"%x", {255}, "FF"},
        {"%X", {255}, "FF"},
        {"%.8x", {0x1A}, "0000001A"},
        {"%.4x", {0xBEEF}, "BEEF"},
        {"%.2x", {5}, "05"},
        {"%0:.8x", {-1}, "FFFFFFFF"},
        {"%0:.8x", {int32_t(0x80004002u)}, "80004002"},
        {"%x", {int64_t(-1)}, "FFFFFFFFFFFFFFFF"},
        {"%x", {uint32_t(0xFFFFFFFFu)}, "FFFFFFFF"},
        {"%0:8x", {0xAB}, "      AB"},
        {"%s", {s}, "abc"},
        {"%.2s", {s}, "ab"},
        {"%13s", {s}, "          abc"},
        {"%-5s|", {s}, "abc  |"},
        {"%1:s-%0:s", {"a", "b"}, "b-a"},
        {"%2:s, %0:d, %1:s", {5, "texte", "ctx"}, "ctx, 5, texte"},
        {"%1:d %d", {1, 2, 3}, "2 3"},   // after an index, arguments go on from there
        {"%0:s %s", {"a", "b"}, "a b"},
        {"%9:s", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}, "9"},
        {"%10:s", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}, "10"},
        {"%3:.4d/%4:.2d", {0, 0, 0, 2024, 5}, "2024/05"},
        {"%*d", {4, 7}, "   7"},
        {"%.*f", {1, 2.25}, "2,3"},
        {"%.*f%s", {2, 1.5, "Ko"}, "1,50Ko"},
        {"100%%", {}, "100%"},
        {"(%.2f%%)", {12.345}, "(12,35%)"},
        {"%.2f", {0.125}, "0,13"},
        {"%.2f", {-0.001}, "0,00"},
        {"%.1f", {2.25}, "2,3"},
        {"%.0f", {2.5}, "3"},
        {"%.0f", {-2.5}, "-3"},
        {"%f", {1.0}, "1,00"},
        {"%.2f", {1234567.891}, "1234567,89"},
        {"%.2f", {0.0}, "0,00"},
        {"%.3f", {99.9996}, "100,000"},
        {"%n", {1234567.891}, "1\u202F234\u202F567,89"},
        {"%.0n", {999.5}, "1\u202F000"},
        {"%n", {-1234.5}, "-1\u202F234,50"},
        {"%e", {1.5}, "1,50000000000000E+000"},
        {"%.3e", {-1234.5}, "-1,23E+003"},
        {"%.3e", {0.000123}, "1,23E-004"},
        {"%g", {0.5}, "0,5"},
        {"%g", {1e20}, "1E20"},
        {"%g", {123456.0}, "123456"},
        {"%g", {1e-7}, "1E-7"},
        {"%s : %d", {"x", 3}, "x : 3"},
        {"X %d", {2}, "X 2"},
    };
    // Both texts are read as UTF-8 because the %n rows expect U+202F between groups, which Latin-1
    // cannot hold.
    for (const Cas& c : cas)
        EXPECT_EQ(Format(QString::fromUtf8(c.format), std::span<const FormatArg>(c.args), TFormatSettings::Francais()),
                  QString::fromUtf8(c.attendu))
            << c.format;
}

TEST(Format, PointeurEtReglagesInvariants)
{
    // Never dereferenced, only printed: six hex digits are padded with zeros to sixteen.
    const void* p = reinterpret_cast<const void*>(uintptr_t(0xABCDEF));
    EXPECT_EQ(Format("%p", p), QStringLiteral("0000000000ABCDEF"));
    EXPECT_EQ(Format("%.2f", {3.14159}, TFormatSettings::Invariant()), QStringLiteral("3.14"));
    EXPECT_EQ(Format("%n", {1234.5}, TFormatSettings::Invariant()), QStringLiteral("1,234.50"));
}

TEST(Format, ErreursDeFormat)
{
    // No expected text per row: the error message is built from the format itself.
    struct Cas
    {
        const char* format;
        std::vector<FormatArg> args;
    };
    const std::vector<Cas> cas = {
        {"%d %d", {1}},     // short of arguments
        {"%s", {1}},        // wrong kind
        {"%d", {"a"}},
        {"%x", {1.5}},
        {"%f", {1}},
        {"%p", {1}},
        {"%", {}},          // truncated
        {"%5", {1}},
        {"%q", {1}},        // unknown type
        {"%1:s", {"a"}},    // index past the end
        {"%*d", {"a", 1}},  // width that is not an integer
    };
    for (const Cas& c : cas) {
        // A try block rather than EXPECT_THROW, since the message is compared as well as the type.
        try {
            Format(QString::fromUtf8(c.format), std::span<const FormatArg>(c.args), TFormatSettings::Francais());
            // Reached only when Format did not throw; it records the failure and lets the
            // remaining rows run.
            ADD_FAILURE() << c.format;
        } catch (const EConvertError& e) {
            // The message quotes the whole format. A single arg call does not rescan what it
            // inserts, so a row such as "%1:s" appears unchanged.
            EXPECT_EQ(e.Message(), QStringLiteral("Le format '%1' est incorrect ou incompatible avec l'argument")
                                       .arg(QString::fromUtf8(c.format)));
        }
    }
}

TEST(Format, ValeursSpeciales)
{
    EXPECT_EQ(Format("%.2f", std::numeric_limits<double>::quiet_NaN()), QStringLiteral("NAN"));
    EXPECT_EQ(Format("%.2f", -std::numeric_limits<double>::infinity()), QStringLiteral("-INF"));
    // The lowest integers have no positive counterpart in their own type, so negating them before
    // printing the digits would overflow.
    EXPECT_EQ(Format("%d", std::numeric_limits<int32_t>::min()), QStringLiteral("-2147483648"));
    EXPECT_EQ(Format("%d", std::numeric_limits<int64_t>::min()), QStringLiteral("-9223372036854775808"));
}
