#pragma once
// Folders: creation, emptying, removal and existence. Never raises: the Boolean tells.
#include "core/ClasseFinalisable.h"
#include <QString>

class TDirectory : public TClasseNonInstanciable
{
    VW_CLASS(TDirectory, TClasseNonInstanciable)
public:
    // Creates the folder and every missing parent; true when something exists there after.
    static bool CreateDirectory(const QString& APath);
    // Deletes the entries that match the filter ("*.*" for all), sub-folders with their content;
    // true when nothing matches. A symbolic link is removed itself: no folder is ever entered
    // through one. A folder without write permission is opened up first.
    static bool DeleteContent(const QString& APath, const QString& AFiltre);
    // A symbolic link is removed itself, the folder it points to is left alone.
    static bool Delete(const QString& APath, bool ARecursif);
    static bool Exists(const QString& APath);
};
