#pragma once
// Tick counts (ms since system start) and the UTC time base (ms since 1601-01-01 00:00 UTC).
#include <QString>
#include <cstdint>

using TDateTime = double;   // days since 1899-12-30, fraction = time of day

struct TSystemTime
{
    uint16_t wYear = 0;
    uint16_t wMonth = 0;
    uint16_t wDayOfWeek = 0;   // 0 = Sunday
    uint16_t wDay = 0;
    uint16_t wHour = 0;
    uint16_t wMinute = 0;
    uint16_t wSecond = 0;
    uint16_t wMilliseconds = 0;
};

// From 1601-01-01 to the Unix epoch, 1970-01-01 (UTC).
constexpr int64_t Ms1601A1970 = 11644473600000LL;

constexpr uint32_t INFINITE_WAIT = 0xFFFFFFFFu;   // the system's wait without limit

uint64_t TickCourantMs();
int64_t MsDepuis1601Courant();
int64_t TickVersMs1601(uint64_t ATick);
uint64_t Ms1601VersTick(int64_t AMs);
TDateTime Ms1601VersDateHeure(int64_t AMs, bool AUtc);
// The local date and time now.
TDateTime MaintenantLocal();
int64_t DateHeureVersMs1601(TDateTime ADateHeure, bool AUtc);
TDateTime TickVersDateHeure(uint64_t ATick, bool AUtc);
uint64_t DateHeureVersTick(TDateTime ADateHeure, bool AUtc);
int64_t FileTimeVersMs1601(uint64_t AFileTime);
TSystemTime Ms1601VersSystemTime(int64_t AMs);
int64_t SystemTimeVersMs1601(const TSystemTime& ASt);
QString Ms1601VersIso8601(int64_t AMs);
int64_t Iso8601VersMs1601(const QString& ATexte);
QString TickVersIso8601(uint64_t ATick);
uint64_t Iso8601VersTick(const QString& ATexte);
// A delay above 0 gives a finite time-out (clamped below INFINITE_WAIT, so that 2^32 ms is
// neither 0 nor "no limit"); 0 and below give INFINITE_WAIT.
uint32_t DelaiAttenteWindows(int64_t ADelaiMs);
