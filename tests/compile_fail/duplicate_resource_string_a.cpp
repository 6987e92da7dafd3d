// Two files define a text under one name: the program would show one file's text in both.
#include "core/ResourceString.h"

VW_RESOURCESTRING(SMessageEnDouble, "Le texte du premier fichier");

QString TexteDuPremierFichier()
{
    return LoadResString(SMessageEnDouble);
}
