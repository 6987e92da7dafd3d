/*
 * Turns system error codes into messages and exceptions by way of Format. Functions without a code
 * argument save the last error in a local and pass it to those that take one. Resource formats are
 * loaded into a QString and then follow the same path as plain ones.
 */
#include "core/ErreursWindows.h"
#include "core/Format.h"
#include "platform/WindowsErrors.h"

VW_RESOURCESTRING(SErreurWindowsGeneriqueTexte, "Erreur interne (%2:s, 0x%0:.8x) : %1:s");
const TResourceString& SErreurWindowsGenerique = SErreurWindowsGeneriqueTexte;

QString MessageSystemeErreurWindows(int32_t ACode)
{
    QString t = SystemErrorText(uint32_t(ACode));
    // Scanning back drops any mix of final full stops, spaces and control characters such as line
    // breaks; a text made of nothing else becomes empty.
    int n = t.size();
    while (n > 0 && (t[n - 1].unicode() <= 32 || t[n - 1] == QLatin1Char('.'))) --n;
    t.truncate(n);
    return t;
}

QString FormaterErreurWindows(const QString& AFormat, int32_t ACode, const QString& AContexte)
{
    // Passed as int32_t, a negative code prints as eight hexadecimal digits under %x and with its
    // minus sign under %d.
    return Format(AFormat, {ACode, MessageSystemeErreurWindows(ACode), AContexte});
}

QString FormaterErreurWindows(const TResourceString& AFormat, int32_t ACode, const QString& AContexte)
{
    return FormaterErreurWindows(LoadResString(AFormat), ACode, AContexte);
}

Exception ExceptionErreurWindows(const QString& AFormat, int32_t ACode, const QString& AContexte)
{
    return Exception(FormaterErreurWindows(AFormat, ACode, AContexte));
}

Exception ExceptionErreurWindows(const TResourceString& AFormat, int32_t ACode, const QString& AContexte)
{
    return Exception(FormaterErreurWindows(AFormat, ACode, AContexte));
}

int32_t DerniereErreurWindows()
{
    return int32_t(GetLastError());
}

int32_t CodeErreurWindows(bool AResultat)
{
    // A successful call may leave an older error in place, so the last error is read only on
    // failure.
    return AResultat ? 0 : DerniereErreurWindows();
}

// The last error is read first, before anything can overwrite it.
QString FormaterDerniereErreurWindows(const QString& AFormat, const QString& AContexte)
{
    const int32_t code = DerniereErreurWindows();
    return FormaterErreurWindows(AFormat, code, AContexte);
}

QString FormaterDerniereErreurWindows(const TResourceString& AFormat, const QString& AContexte)
{
    // Read before LoadResString runs, since loading the text may itself change the last error.
    const int32_t code = DerniereErreurWindows();
    return FormaterErreurWindows(AFormat, code, AContexte);
}

Exception ExceptionDerniereErreurWindows(const QString& AFormat, const QString& AContexte)
{
    const int32_t code = DerniereErreurWindows();
    return ExceptionErreurWindows(AFormat, code, AContexte);
}

Exception ExceptionDerniereErreurWindows(const TResourceString& AFormat, const QString& AContexte)
{
    const int32_t code = DerniereErreurWindows();
    return ExceptionErreurWindows(AFormat, code, AContexte);
}
