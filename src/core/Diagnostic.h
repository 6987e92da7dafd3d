#pragma once
// Internal faults that cannot be raised where they are found (destructors, frees):
// reported through a trace and a replaceable handler. The default handler asserts in
// debug builds; tests install their own to observe the report.
#include <QString>

using TGestionnaireErreurInterne = void (*)(const QString& AMessage);

void SignalerErreurInterne(const QString& AMessage);
// Returns the previous handler; nullptr restores the default one.
TGestionnaireErreurInterne DefinirGestionnaireErreurInterne(TGestionnaireErreurInterne AGestionnaire);
