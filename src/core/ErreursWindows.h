#pragma once
// Messages and exceptions of failing system calls: Format(format, [code, system text, context]).
// None of these raises: the caller raises the returned exception where the call failed.
#include "core/Exception.h"
#include "core/ResourceString.h"
#include <cstdint>

// "Erreur interne (%2:s, 0x%0:.8x) : %1:s"
extern const TResourceString& SErreurWindowsGenerique;

QString FormaterErreurWindows(const QString& AFormat, int32_t ACode, const QString& AContexte);
QString FormaterErreurWindows(const TResourceString& AFormat, int32_t ACode, const QString& AContexte);
Exception ExceptionErreurWindows(const QString& AFormat, int32_t ACode, const QString& AContexte);
Exception ExceptionErreurWindows(const TResourceString& AFormat, int32_t ACode, const QString& AContexte);

int32_t DerniereErreurWindows();
// 0 when the call succeeded, else the last error.
int32_t CodeErreurWindows(bool AResultat);

QString FormaterDerniereErreurWindows(const QString& AFormat, const QString& AContexte);
QString FormaterDerniereErreurWindows(const TResourceString& AFormat, const QString& AContexte);
Exception ExceptionDerniereErreurWindows(const QString& AFormat, const QString& AContexte);
Exception ExceptionDerniereErreurWindows(const TResourceString& AFormat, const QString& AContexte);

// The system's text of a code without its final blanks and full stops.
QString MessageSystemeErreurWindows(int32_t ACode);
