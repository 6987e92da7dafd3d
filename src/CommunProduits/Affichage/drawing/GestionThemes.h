#pragma once
// The theme group of the libraries' options: which look the screens take. Colours read the
// dark-mode flag at each call and are never cached.
#include <QString>

struct TypeGestionThemesVCL
{
    bool    themeactif = false;
    bool    chargementdepuisfichier = false;
    QString fichier;
    bool    ModeSombre = false;
};

// The process-wide instance (GUI thread).
TypeGestionThemesVCL& GestionThemesVCL();
