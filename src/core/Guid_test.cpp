#include "core/Exception.h"
#include "core/Guid.h"
#include <QSet>
#include <gtest/gtest.h>

namespace {
constexpr TGUID KGuid = TGUID::Parse("{9F05F894-1D75-4419-9290-49726A62FAA8}");
static_assert(KGuid.D1 == 0x9F05F894 && KGuid.D2 == 0x1D75 && KGuid.D3 == 0x4419 && KGuid.D4[0] == 0x92);
static_assert(TGUID::Parse("00000000-0000-0000-C000-000000000046").D4[0] == 0xC0);
} // namespace

TEST(Guid, TexteEtOctets)
{
    EXPECT_EQ(KGuid.ToString(), QStringLiteral("{9F05F894-1D75-4419-9290-49726A62FAA8}"));
    EXPECT_EQ(TGUID::FromString(QStringLiteral("9f05f894-1d75-4419-9290-49726a62faa8")), KGuid);
    // Windows layout: Data1..Data3 little-endian, Data4 as is
    EXPECT_EQ(KGuid.ToBytes().toHex(), QByteArray("94f8059f751d19449290" "49726a62faa8"));
    const QByteArray b = KGuid.ToBytes();
    EXPECT_EQ(TGUID::FromBytes(reinterpret_cast<const uint8_t*>(b.constData())), KGuid);
    EXPECT_EQ(TGUID::FromQUuid(KGuid.ToQUuid()), KGuid);
    EXPECT_EQ(KGuid.ToQUuid().toString(QUuid::WithBraces).toUpper(), KGuid.ToString());
}

TEST(Guid, TextesRefuses)
{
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
    EXPECT_TRUE(TGUID() < KGuid);
    EXPECT_FALSE(KGuid < KGuid);
    EXPECT_TRUE(TGUID().EstNul());
}
