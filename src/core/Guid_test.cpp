/*
 * Checks TGUID at compile time through static_assert, then at run time for conversions, rejected
 * texts, ordering and hashing. One sample GUID serves as the reference for the round trips.
 */
#include "core/Exception.h"
#include "core/Guid.h"
#include <QSet>
#include <gtest/gtest.h>

namespace {
constexpr TGUID GuidExemple = TGUID::Parse("{9F05F894-1D75-4419-9290-49726A62FAA8}");
// Parse runs in the compiler here, so a wrong field stops the build.
static_assert(GuidExemple.D1 == 0x9F05F894 && GuidExemple.D2 == 0x1D75 && GuidExemple.D3 == 0x4419 && GuidExemple.D4[0] == 0x92);
static_assert(TGUID::Parse("00000000-0000-0000-C000-000000000046").D4[0] == 0xC0);
} // namespace

TEST(Guid, TexteEtOctets)
{
    EXPECT_EQ(GuidExemple.ToString(), QStringLiteral("{9F05F894-1D75-4419-9290-49726A62FAA8}"));
    EXPECT_EQ(TGUID::FromString(QStringLiteral("9f05f894-1d75-4419-9290-49726a62faa8")), GuidExemple);
    // Windows layout: Data1..Data3 little-endian, Data4 as is
    EXPECT_EQ(GuidExemple.ToBytes().toHex(), QByteArray("94f8059f751d19449290" "49726a62faa8"));
    const QByteArray b = GuidExemple.ToBytes();
    EXPECT_EQ(TGUID::FromBytes(reinterpret_cast<const uint8_t*>(b.constData())), GuidExemple);
    EXPECT_EQ(TGUID::FromQUuid(GuidExemple.ToQUuid()), GuidExemple);
    // QUuid writes lower-case digits, hence toUpper before comparing.
    EXPECT_EQ(GuidExemple.ToQUuid().toString(QUuid::WithBraces).toUpper(), GuidExemple.ToString());
}

TEST(Guid, TextesRefuses)
{
    // The fifth text loses a dash but gains an X, so it still has 36 characters and only the dash
    // check in Parse rejects it. The Z row likewise passes the length and brace checks and fails
    // on a digit.
    const char* mauvais[] = {"", "{9F05F894-1D75-4419-9290-49726A62FAA8", "9F05F894-1D75-4419-9290-49726A62FAA",
                             "{9F05F894-1D75-4419-9290-49726A62FAAZ}", "9F05F8941D75-4419-9290-49726A62FAA8X",
                             "{9F05F894-1D75-4419-9290-49726A62FAA8}x"};
    for (const char* m : mauvais) {
        TGUID g;
        EXPECT_FALSE(TGUID::TryParse(QString::fromLatin1(m), g)) << m;
    }
    EXPECT_THROW(TGUID::FromString(QStringLiteral("pas un guid")), EConvertError);
}

TEST(Guid, OrdreEtHachage)
{
    QSet<TGUID> s;
    for (int i = 0; i < 100; ++i) s.insert(TGUID::Creer());
    EXPECT_EQ(s.size(), 100);
    // The null GUID is all zero bytes and the sample starts with 0x94, so it sorts first.
    EXPECT_TRUE(TGUID() < GuidExemple);
    EXPECT_FALSE(GuidExemple < GuidExemple);
    EXPECT_TRUE(TGUID().EstNul());
}
