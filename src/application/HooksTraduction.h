#pragma once
// The resource loaders of the program, routed through the translation dictionary: every
// resource string read goes through LoadResStringModifiee once InstallerTraduction ran; the
// start-up check then makes sure the dictionary exists and is loaded.
#include "application/ModulesProgramme.h"
#include "core/Format.h"
#include "core/ResourceString.h"

QString LoadResStringModifiee(const TResourceString& ARes);
// Loads and attaches the language module (its errors ignored), then the resource instance of
// the registered module of that exact file name; 0 when none matches.
ResourceModuleHandle LoadResourceModuleModifiee(const QString& ANomFichierModule);
// The first non-empty text of that identifier in a module's own table.
QString LoadStrModifiee(int32_t AIdRessource);
QString FmtLoadStrModifiee(int32_t AIdRessource, std::initializer_list<FormatArg> AArgs);

// Routes the program's resource strings through the dictionary and chains the start-up check
// into the application's initialisation hook: it raises "Installation incorrecte : impossible
// de charger le module de ressources." when the dictionary cannot be made or holds nothing.
void InstallerTraduction();
// Undoes it (tests; the hook must be the last chained).
void DesinstallerTraduction();
void VerifierDictionnaireTraductions();
