/*
 * Holds the two replaceable handlers in atomic function pointers: a report loads the current one
 * and calls it, an installation swaps it and returns the previous one. Neither pointer is ever
 * null, because null installs the default, so the reports call without a check.
 */
#include "core/Diagnostic.h"
#include "core/Assertions.h"
#include <QtGlobal>
#include <atomic>

namespace {
void GestionnaireParDefaut(const QString& AMessage)
{
    // Traced before the assertion, whose default handler ends the process. The "%s" keeps percent
    // signs in the message from being read as formats.
    qCritical("%s", qUtf8Printable(AMessage));
#ifndef QT_NO_DEBUG
    EchecAssertionA(AMessage, __FILE__, __LINE__, quintptr(__builtin_return_address(0)));
#endif
}
std::atomic<TGestionnaireErreurInterne> GGestionnaire{&GestionnaireParDefaut};

void ExceptionIgnoreeParDefaut(const QString& AContexte, const QString& AMessage)
{
    qWarning("%s : %s", qUtf8Printable(AContexte), qUtf8Printable(AMessage));
}
std::atomic<TGestionnaireExceptionIgnoree> GGestionnaireExceptionIgnoree{&ExceptionIgnoreeParDefaut};
} // namespace

void SignalerErreurInterne(const QString& AMessage)
{
    GGestionnaire.load()(AMessage);
}

TGestionnaireErreurInterne DefinirGestionnaireErreurInterne(TGestionnaireErreurInterne AGestionnaire)
{
    return GGestionnaire.exchange(AGestionnaire ? AGestionnaire : &GestionnaireParDefaut);
}

void SignalerExceptionIgnoree(const QString& AContexte, const QString& AMessage)
{
    GGestionnaireExceptionIgnoree.load()(AContexte, AMessage);
}

TGestionnaireExceptionIgnoree DefinirGestionnaireExceptionIgnoree(TGestionnaireExceptionIgnoree AGestionnaire)
{
    return GGestionnaireExceptionIgnoree.exchange(AGestionnaire ? AGestionnaire : &ExceptionIgnoreeParDefaut);
}
