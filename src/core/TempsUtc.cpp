/*
 * Converts between milliseconds since 1601-01-01 UTC, ticks counted from boot, day-based date
 * values, calendar fields and ISO 8601 text. The 1601 milliseconds are the common form the other
 * conversions pass through. Tick conversions read both system clocks at the moment of the call, so
 * the same tick maps to another time once the real-time clock has been set. Local time enters only
 * through the date values, by way of the zone's offset.
 */
#include "core/TempsUtc.h"
#include "core/ErreursWindows.h"
#include "core/Format.h"
#include "platform/WindowsErrors.h"
#include <QDateTime>
#include <QTimeZone>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>

VW_RESOURCESTRING(SDateHeureIncorrecte, "'%s' ne correspond pas à une date et une heure correctes");

namespace {
constexpr int64_t MsParJour = 86400000;
// Day 0 of a date value is 1899-12-30, 25569 days before 1970-01-01, so 1601-01-01 falls on 25569
// - 134774 = -109205.
constexpr double Jour1601 = -109205.0;

// Days since 1601-01-01 of a civil date (proleptic Gregorian).
int64_t JoursDepuis1601(int64_t y, unsigned m, unsigned d)
{
    // January and February count with the year before, so the leap day comes last and one formula
    // gives the days before each month.
    y -= m <= 2;
    // Division truncates toward zero; the -399 makes it round down for negative years, so yoe
    // stays within 0..399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    // Months run from March as 0: for April, (153 * 1 + 2) / 5 = 31 days come before it.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const int64_t depuis1970 = era * 146097 + int64_t(doe) - 719468;
    return depuis1970 + 134774;   // 1601-01-01 is 134774 days before 1970-01-01
}

void CivilDepuisJours(int64_t j1601, int64_t& y, unsigned& m, unsigned& d)
{
    const int64_t z = j1601 - 134774 + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    // The corrections take out the leap days before dividing. For the last day of an era, 146096,
    // they leave 145999 and so year 399, where a plain division by 365 would give 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = int64_t(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y += m <= 2;
}

int64_t ArrondiPair(double v)
{
    return int64_t(std::nearbyint(v));   // default rounding mode: half to even
}

QDateTime VersQDateTime(int64_t AMs1601) { return QDateTime::fromMSecsSinceEpoch(AMs1601 - Ms1601A1970, Qt::UTC); }

// The local zone's offset from UTC at an instant, in seconds. Asking the system costs a re-read of
// the zone (a stat of /etc/localtime when TZ is unset), and "now" is asked for each user record
// made or read: the answer is kept for the whole second asked last, since zone changes fall on
// whole seconds, and asked again as soon as TZ changes.
int32_t DecalageLocal(int64_t AMs1601)
{
    struct TDernier
    {
        int64_t Seconde = INT64_MIN;
        int32_t Decalage = 0;
        bool AvecTz = false;
        std::string Tz;
    };
    // One cache per thread, so it needs no lock.
    thread_local TDernier dernier;
    // Rounds down for instants before 1601 too: -1500 ms gives -1 - 1 = -2.
    const int64_t seconde = AMs1601 / 1000 - (AMs1601 % 1000 < 0 ? 1 : 0);
    const char* tz = std::getenv("TZ");
    // An unset TZ and an empty one both leave Tz empty, so AvecTz tells them apart.
    if (seconde == dernier.Seconde && (tz != nullptr) == dernier.AvecTz && (!tz || dernier.Tz == tz)) return dernier.Decalage;
    dernier.Decalage = VersQDateTime(AMs1601).toLocalTime().offsetFromUtc();
    dernier.Seconde = seconde;
    dernier.AvecTz = tz != nullptr;
    dernier.Tz = tz ? tz : "";
    return dernier.Decalage;
}
} // namespace

uint64_t TickCourantMs()
{
    timespec ts;
    // This clock goes on counting while the machine is suspended and does not jump when the date
    // is set.
    clock_gettime(CLOCK_BOOTTIME, &ts);
    return uint64_t(ts.tv_sec) * 1000u + uint64_t(ts.tv_nsec) / 1000000u;
}

int64_t MsDepuis1601Courant()
{
    timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    return int64_t(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000 + Ms1601A1970;
}

int64_t TickVersMs1601(uint64_t ATick)
{
    // The tick's distance from the current tick is applied to the current time: tick 5000 seen at
    // tick 8000 is 3 seconds ago.
    return int64_t(ATick) + MsDepuis1601Courant() - int64_t(TickCourantMs());
}

uint64_t Ms1601VersTick(int64_t AMs)
{
    // A time before boot wraps around in the unsigned result; the int64_t cast in TickVersMs1601
    // turns it back into a negative tick.
    return uint64_t(AMs + int64_t(TickCourantMs()) - MsDepuis1601Courant());
}

TDateTime MaintenantLocal() { return Ms1601VersDateHeure(MsDepuis1601Courant(), false); }

TDateTime Ms1601VersDateHeure(int64_t AMs, bool AUtc)
{
    const TDateTime utc = double(AMs) / double(MsParJour) + Jour1601;
    if (AUtc) return utc;
    // shift by the local zone's offset at that instant
    return utc + double(DecalageLocal(AMs)) / 86400.0;
}

int64_t DateHeureVersMs1601(TDateTime ADateHeure, bool AUtc)
{
    // A day fraction held in a double seldom gives a whole number of milliseconds; truncating
    // could lose one on the way back.
    int64_t ms = ArrondiPair((ADateHeure - Jour1601) * double(MsParJour));
    if (!AUtc) {
        // the value is a local wall-clock time: read it as such
        const QDateTime utcAsIf = VersQDateTime(ms);
        const QDateTime local(utcAsIf.date(), utcAsIf.time(), Qt::LocalTime);
        // At UTC+2, 14:00 local loses 7200 s and becomes 12:00 UTC.
        ms -= int64_t(local.offsetFromUtc()) * 1000;
    }
    return ms;
}

TDateTime TickVersDateHeure(uint64_t ATick, bool AUtc) { return Ms1601VersDateHeure(TickVersMs1601(ATick), AUtc); }
uint64_t DateHeureVersTick(TDateTime ADateHeure, bool AUtc) { return Ms1601VersTick(DateHeureVersMs1601(ADateHeure, AUtc)); }
// File times count steps of 100 ns, 10000 to the millisecond; the remainder is dropped, and the
// quotient always fits an int64_t.
int64_t FileTimeVersMs1601(uint64_t AFileTime) { return int64_t(AFileTime / 10000u); }

TSystemTime Ms1601VersSystemTime(int64_t AMs)
{
    // the system refuses file times with the top bit set
    if (AMs < 0 || AMs > INT64_MAX / 10000)
        throw ExceptionErreurWindows(SErreurWindowsGenerique, int32_t(WinErr::ERROR_INVALID_PARAMETER),
                                     QStringLiteral("FileTimeToSystemTime"));
    // AMs is known not to be negative here, so plain division and remainder split it correctly.
    const int64_t jours = AMs / MsParJour;
    int64_t reste = AMs % MsParJour;
    int64_t y;
    unsigned m, d;
    CivilDepuisJours(jours, y, m, d);
    TSystemTime st;
    // The first bound still lets through part of year 30828, which is refused here.
    if (y > 30827)
        throw ExceptionErreurWindows(SErreurWindowsGenerique, int32_t(WinErr::ERROR_INVALID_PARAMETER),
                                     QStringLiteral("FileTimeToSystemTime"));
    st.wYear = uint16_t(y);
    st.wMonth = uint16_t(m);
    st.wDay = uint16_t(d);
    // Sunday is 0: day 0 gives 1, and day 6 gives 7 % 7 = 0.
    st.wDayOfWeek = uint16_t((jours + 1) % 7);   // 1601-01-01 was a Monday
    st.wHour = uint16_t(reste / 3600000);
    reste %= 3600000;
    st.wMinute = uint16_t(reste / 60000);
    reste %= 60000;
    st.wSecond = uint16_t(reste / 1000);
    st.wMilliseconds = uint16_t(reste % 1000);
    return st;
}

int64_t SystemTimeVersMs1601(const TSystemTime& st)
{
    static constexpr unsigned joursMois[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool bissextile = (st.wYear % 4 == 0 && st.wYear % 100 != 0) || st.wYear % 400 == 0;
    // The month must be tested before it indexes joursMois. wDayOfWeek is not looked at.
    const bool ok = st.wYear >= 1601 && st.wYear <= 30827 && st.wMonth >= 1 && st.wMonth <= 12 && st.wDay >= 1
                    && st.wDay <= joursMois[st.wMonth - 1] + ((st.wMonth == 2 && bissextile) ? 1u : 0u)
                    && st.wHour < 24 && st.wMinute < 60 && st.wSecond < 60 && st.wMilliseconds < 1000;
    if (!ok)
        throw ExceptionErreurWindows(SErreurWindowsGenerique, int32_t(WinErr::ERROR_INVALID_PARAMETER),
                                     QStringLiteral("SystemTimeToFileTime"));
    return JoursDepuis1601(st.wYear, st.wMonth, st.wDay) * MsParJour + int64_t(st.wHour) * 3600000
           + int64_t(st.wMinute) * 60000 + int64_t(st.wSecond) * 1000 + st.wMilliseconds;
}

QString Ms1601VersIso8601(int64_t AMs)
{
    const TSystemTime st = Ms1601VersSystemTime(AMs);
    // A year above 9999 takes five digits, and the resulting 25 characters are not accepted by
    // Iso8601VersMs1601.
    return Format(QStringLiteral("%.4d-%.2d-%.2dT%.2d:%.2d:%.2d.%.3dZ"),
                  {st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, st.wMilliseconds});
}

int64_t Iso8601VersMs1601(const QString& ATexte)
{
    const QString& t = ATexte;
    // The length is tested first, which makes the fixed indexes valid.
    if (t.size() != 24 || t[4] != QLatin1Char('-') || t[7] != QLatin1Char('-') || t[10] != QLatin1Char('T')
        || t[13] != QLatin1Char(':') || t[16] != QLatin1Char(':') || t[19] != QLatin1Char('.')
        || t[23] != QLatin1Char('Z'))
        throw Exception(Format(LoadResString(SDateHeureIncorrecte), ATexte));
    auto champ = [&](int pos, int n) -> uint16_t {
        bool ok = false;
        const QString s = t.mid(pos, n);
        const int v = s.toInt(&ok);
        // toInt accepts a sign, so "+5" has to be refused separately.
        if (!ok || s.startsWith(QLatin1Char('+')) || s.startsWith(QLatin1Char('-')) || v < 0)
            throw EConvertError(Format(QStringLiteral("'%s' n'est pas une valeur entière correcte"), s));
        return uint16_t(v);
    };
    TSystemTime st;
    st.wYear = champ(0, 4);
    st.wMonth = champ(5, 2);
    st.wDay = champ(8, 2);
    st.wHour = champ(11, 2);
    st.wMinute = champ(14, 2);
    st.wSecond = champ(17, 2);
    st.wMilliseconds = champ(20, 3);
    // Ranges are checked only here: 2023-02-30 passes the field parsing and raises in this call.
    return SystemTimeVersMs1601(st);
}

QString TickVersIso8601(uint64_t ATick) { return Ms1601VersIso8601(TickVersMs1601(ATick)); }
uint64_t Iso8601VersTick(const QString& ATexte) { return Ms1601VersTick(Iso8601VersMs1601(ATexte)); }

uint32_t DelaiAttenteWindows(int64_t ADelaiMs)
{
    // Zero or less means waiting without limit. INFINITE_WAIT is reserved for that, so a very long
    // finite delay is capped one below it.
    if (ADelaiMs <= 0) return INFINITE_WAIT;
    if (ADelaiMs >= int64_t(INFINITE_WAIT)) return INFINITE_WAIT - 1;
    return uint32_t(ADelaiMs);
}
