#pragma once
// The program's modules as the translation layer sees them: each has a file name, its key
// table (the "DRC" text), its own French string table, and the resource instance from which
// its translated texts come (a load of the language module, or none: the module itself). The
// executable is the first and, in the console, the only one; tests add others.
#include "core/ClesRessources.h"
#include "platform/ResourceModules.h"
#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <functional>

using HModule = uintptr_t;

struct TypeModuleProgramme
{
    HModule Instance = 0;
    QString NomFichier;
    // The module's key table; empty when it has none.
    std::function<QByteArray()> Drc;
    // The module's own text of an identifier; empty when it has none.
    std::function<QString(int32_t)> Chaine;
};

HModule HInstancePrincipal();
// The executable's full path as the main module's file name (the running program's unless set).
void DefinirNomFichierModulePrincipal(const QString& ANom);

QList<HModule> ModulesProgramme();
bool TryGetModuleProgramme(HModule AInstance, TypeModuleProgramme& AModule);
void AjouterModuleProgramme(const TypeModuleProgramme& AModule);
// Frees the module's resource instance with it.
void RetirerModuleProgramme(HModule AInstance);

// 0 while no resource instance was set: the module itself serves its texts.
ResourceModuleHandle GetInstanceRessources(HModule AInstance);
bool InstanceRessourcesDeterminee(HModule AInstance);
void SetInstanceRessources(HModule AInstance, ResourceModuleHandle ARessources);
// Frees every module's resource instance and forgets them (the end of the process, tests).
void DetacherInstancesRessources();

// The generated key table as "DRC" text: a byte-order mark, "#define <key> <identifier>" lines,
// then the string table with each text written as L"..." with its escapes.
QByteArray TexteDrcDeTable(const TTableClesRessources& ATable);
