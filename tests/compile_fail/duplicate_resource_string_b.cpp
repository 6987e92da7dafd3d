/*
 * Defines SMessageEnDouble again, in an unnamed namespace, and compares it with the first file's
 * text.
 */
#include "core/ResourceString.h"

namespace {
VW_RESOURCESTRING(SMessageEnDouble, "Le texte du second fichier");
}

QString TexteDuPremierFichier();

int main()
{
    return TexteDuPremierFichier() == LoadResString(SMessageEnDouble) ? 1 : 0;
}
