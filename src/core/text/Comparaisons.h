#pragma once
// The comparison helpers with the one calling convention that every sorted list and record
// comparer uses: the two operands and an output AResultat (negative: A first, 0: equal,
// positive: A after); the Boolean is true when they differ. Callers chain keys and compare
// the next one only while the previous function returned false.
#include "core/TempsUtc.h"
#include "core/containers/Array.h"
#include <QString>
#include <cstdint>

bool ComparerEntiers(int32_t A, int32_t B, int32_t& AResultat);
bool ComparerCardinaux(uint32_t A, uint32_t B, int32_t& AResultat);
bool ComparerInt64(int64_t A, int64_t B, int32_t& AResultat);
// A - B, not brought to -1 or 1.
bool ComparerOctets(uint8_t A, uint8_t B, int32_t& AResultat);
bool ComparerOctetsOrdonnes(uint8_t A, uint8_t B, int32_t& AResultat);
// 0 when equal, else -1 when A < B and 1 otherwise: a pair with a NaN counts as different (1).
bool ComparerReels(double A, double B, int32_t& AResultat);
// The total order of the bit patterns (NaNs and infinities included).
bool ComparerReelsOrdreTotal(double A, double B, int32_t& AResultat);
// By the whole-day part only.
bool ComparerDates(TDateTime A, TDateTime B, int32_t& AResultat);
// By the time of day in whole milliseconds only.
bool ComparerHeures(TDateTime A, TDateTime B, int32_t& AResultat);
// The user's locale, ignoring case / case-sensitive.
bool ComparerChainesSansCasse(const QString& A, const QString& B, int32_t& AResultat);
bool ComparerChainesAvecCasse(const QString& A, const QString& B, int32_t& AResultat);
// Byte-wise unsigned: -1 or 1 at the first differing byte; 0 for a length <= 0.
bool ComparerTampons(const void* A, const void* B, int32_t ALongueur, int32_t& AResultat);
// Length A - length B when they differ, else the byte-wise comparison (not the convention).
int32_t DifferenceTableauxOctets(const TArray<uint8_t>& A, const TArray<uint8_t>& B);
bool ComparerTableauxOctets(const TArray<uint8_t>& A, const TArray<uint8_t>& B, int32_t& AResultat);
// An ordering function (no Boolean): the user's locale ignoring case and diacritics.
int32_t ComparerChainesSansCasseNiAccents(const QString& A, const QString& B);
