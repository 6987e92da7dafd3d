#pragma once
// Internal faults that cannot be raised where they are found (destructors, frees):
// reported through a trace and a replaceable handler. The default handler asserts in
// debug builds; tests install their own to observe the report.
#include <QString>

using TGestionnaireErreurInterne = void (*)(const QString& AMessage);

void SignalerErreurInterne(const QString& AMessage);
// Returns the previous handler; nullptr restores the default one.
TGestionnaireErreurInterne DefinirGestionnaireErreurInterne(TGestionnaireErreurInterne AGestionnaire);

// Exceptions caught and dropped so that the caller goes on (finalisers, application services):
// reported through a replaceable handler; the default one writes a Qt warning.
using TGestionnaireExceptionIgnoree = void (*)(const QString& AContexte, const QString& AMessage);

void SignalerExceptionIgnoree(const QString& AContexte, const QString& AMessage);
// Returns the previous handler; nullptr restores the default one.
TGestionnaireExceptionIgnoree DefinirGestionnaireExceptionIgnoree(TGestionnaireExceptionIgnoree AGestionnaire);
