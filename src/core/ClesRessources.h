#pragma once
// The key table of the program's resource strings, generated at build time from every
// VW_RESOURCESTRING of the sources: each key (the string's name) with its numeric identifier
// and the text written in the code.
#include <cstdint>

struct TEntreeCleRessource
{
    const char* Cle;
    int32_t Id;
    const char* Texte;   // UTF-8, French
};

struct TTableClesRessources
{
    const TEntreeCleRessource* Entrees;
    int32_t Nombre;
    int32_t PremierId;   // the entries follow each other from this identifier
};

TTableClesRessources TableClesRessources();
// The French text of an identifier of the table; nullptr when none has it.
const char* TexteRessourceDeId(int32_t AId);
