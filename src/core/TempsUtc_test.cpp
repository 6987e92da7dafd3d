#include "core/Exception.h"
#include "core/TempsUtc.h"
#include <gtest/gtest.h>

TEST(TempsUtc, Iso8601)
{
    EXPECT_EQ(Ms1601VersIso8601(0), QStringLiteral("1601-01-01T00:00:00.000Z"));
    EXPECT_EQ(Iso8601VersMs1601(QStringLiteral("1601-01-01T00:00:00.000Z")), 0);
    const char* allerRetour[] = {"2024-10-14T08:30:00.250Z", "2000-02-29T23:59:59.999Z", "1970-01-01T00:00:00.000Z",
                                 "9999-12-31T23:59:59.999Z", "1900-03-01T12:00:00.001Z"};
    for (const char* t : allerRetour)
        EXPECT_EQ(Ms1601VersIso8601(Iso8601VersMs1601(QString::fromLatin1(t))), QString::fromLatin1(t)) << t;
    EXPECT_EQ(Iso8601VersMs1601(QStringLiteral("1970-01-01T00:00:00.000Z")), 11644473600000LL);
    EXPECT_EQ(Ms1601VersSystemTime(0).wDayOfWeek, 1);   // a Monday
    EXPECT_EQ(Ms1601VersSystemTime(Iso8601VersMs1601(QStringLiteral("2024-10-14T08:30:00.250Z"))).wDayOfWeek, 1);
}

TEST(TempsUtc, TextesRefuses)
{
    try {
        Iso8601VersMs1601(QStringLiteral("2024-10-14 08:30:00.250Z"));
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("'2024-10-14 08:30:00.250Z' ne correspond pas à une date et une heure correctes"));
    }
    const char* impossibles[] = {"2024-13-14T08:30:00.250Z", "2023-02-29T08:30:00.250Z", "2024-10-14T24:00:00.000Z",
                                 "1600-12-31T23:59:59.999Z"};
    for (const char* t : impossibles) {
        try {
            Iso8601VersMs1601(QString::fromLatin1(t));
            ADD_FAILURE() << t;
        } catch (const Exception& e) {
            EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Erreur interne (SystemTimeToFileTime, 0x00000057) : "))) << t;
        }
    }
    EXPECT_THROW(Iso8601VersMs1601(QStringLiteral("2024-1x-14T08:30:00.250Z")), EConvertError);
    EXPECT_THROW(Iso8601VersMs1601(QStringLiteral("2024-+1-14T08:30:00.250Z")), EConvertError);
    try {
        Ms1601VersSystemTime(-1);
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Erreur interne (FileTimeToSystemTime, 0x00000057)")));
    }
}

TEST(TempsUtc, DateHeureEtTicks)
{
    EXPECT_DOUBLE_EQ(Ms1601VersDateHeure(86400000, true), -109204.0);
    EXPECT_EQ(DateHeureVersMs1601(-109204.0, true), 86400000);
    EXPECT_EQ(FileTimeVersMs1601(123456789), 12345);
    // local time round trip, whatever the zone
    const int64_t ms = Iso8601VersMs1601(QStringLiteral("2024-07-01T10:00:00.000Z"));
    EXPECT_EQ(DateHeureVersMs1601(Ms1601VersDateHeure(ms, false), false), ms);

    const uint64_t t = TickCourantMs();
    const uint64_t t2 = Ms1601VersTick(TickVersMs1601(t));
    EXPECT_LE(t2 > t ? t2 - t : t - t2, 1u);
    EXPECT_GE(TickCourantMs(), t);
}

// Local times asked in a row, as the users' records ask for "now": within one second, across the
// zone's changes of offset, and after TZ changes with the instant unchanged.
TEST(TempsUtc, DateHeureLocaleAuxChangementsDeDecalage)
{
    const QByteArray ancienTz = qgetenv("TZ");
    const bool avaitTz = qEnvironmentVariableIsSet("TZ");
    struct Cas
    {
        const char* Tz;
        const char* Utc;
        const char* Locale;
    };
    const Cas cas[] = {
        {"Europe/Paris", "2026-03-29T00:59:59.000Z", "2026-03-29T01:59:59.000Z"},
        {"Europe/Paris", "2026-03-29T00:59:59.999Z", "2026-03-29T01:59:59.999Z"},
        {"Europe/Paris", "2026-03-29T01:00:00.000Z", "2026-03-29T03:00:00.000Z"},
        {"Europe/Paris", "2026-03-29T01:00:00.500Z", "2026-03-29T03:00:00.500Z"},
        {"Europe/Paris", "2026-10-25T00:59:59.999Z", "2026-10-25T02:59:59.999Z"},
        {"Europe/Paris", "2026-10-25T01:00:00.000Z", "2026-10-25T02:00:00.000Z"},
        {"UTC", "2026-10-25T01:00:00.000Z", "2026-10-25T01:00:00.000Z"},
        {"America/New_York", "2026-10-25T01:00:00.000Z", "2026-10-24T21:00:00.000Z"},
        {"Europe/Paris", "2026-10-25T01:00:00.000Z", "2026-10-25T02:00:00.000Z"},
        {"Europe/Paris", "1969-12-31T23:59:59.999Z", "1970-01-01T00:59:59.999Z"},
    };
    for (const Cas& c : cas) {
        qputenv("TZ", c.Tz);
        const TDateTime locale = Ms1601VersDateHeure(Iso8601VersMs1601(QString::fromLatin1(c.Utc)), false);
        EXPECT_EQ(Ms1601VersIso8601(DateHeureVersMs1601(locale, true)), QString::fromLatin1(c.Locale)) << c.Tz << " " << c.Utc;
    }
    if (avaitTz) qputenv("TZ", ancienTz);
    else qunsetenv("TZ");
}

TEST(TempsUtc, DelaiAttente)
{
    struct Cas { int64_t delai; uint32_t attendu; };
    const Cas cas[] = {{0, INFINITE_WAIT},        {-5, INFINITE_WAIT},         {1500, 1500},
                       {4294967294LL, 4294967294u}, {4294967295LL, 4294967294u}, {4294967296LL, 4294967294u},
                       {INT64_MAX, 4294967294u}};
    for (const Cas& c : cas) EXPECT_EQ(DelaiAttenteWindows(c.delai), c.attendu) << c.delai;
}
