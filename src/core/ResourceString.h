#pragma once
// The program's French string table: each text is declared once where it is used and loaded
// at the moment of use, so that a translation layer installed later applies.
#include <QString>

struct TResourceString
{
    const char* Nom;
    const char* Texte;   // UTF-8, French
};

#define VW_RESOURCESTRING(Name, Text) inline constexpr TResourceString Name{#Name, Text}

using TTraducteurRessources = QString (*)(const TResourceString& ARes);

QString LoadResString(const TResourceString& ARes);
// Installs the translation of resource strings; nullptr gives back the French texts.
void DefinirTraducteurRessources(TTraducteurRessources ATraducteur);
