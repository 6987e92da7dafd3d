#pragma once
// The program's French string table: each text is declared once where it is used and loaded
// at the moment of use, so that a translation layer installed later applies.
#include <QString>

struct TResourceString
{
    const char* Nom;
    const char* Texte;   // UTF-8, French
};

// One definition per name in the whole program: the marker makes a second definition of the
// same name fail to link ("multiple definition of `VwRessourceUnique_<name>'"), where an
// inline variable would have kept one of the two texts for both. Written in a .cpp; a header
// that shares a text declares it with VW_RESOURCESTRING_EXTERNE and one .cpp defines it.
// Nothing reads the marker: retained, the linker's removal of unused sections keeps it until it
// has seen both definitions (clang's sanitizer build lets it drop unused globals).
#define VW_RESOURCESTRING(Name, Text)                                                      \
    extern "C" {                                                                           \
    extern const char VwRessourceUnique_##Name;                                            \
    [[gnu::used, gnu::retain]] const char VwRessourceUnique_##Name = 0;                    \
    }                                                                                      \
    constexpr TResourceString Name { #Name, Text }

#define VW_RESOURCESTRING_EXTERNE(Name) extern const TResourceString Name

using TTraducteurRessources = QString (*)(const TResourceString& ARes);

QString LoadResString(const TResourceString& ARes);
// Installs the translation of resource strings; nullptr gives back the French texts.
void DefinirTraducteurRessources(TTraducteurRessources ATraducteur);
