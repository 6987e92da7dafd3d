/*
 * Hands out one shared options object by reference, so changes reach later readers.
 */
#include "CommunProduits/Affichage/drawing/GestionThemes.h"

namespace {
TypeGestionThemesVCL GOptionsThemes;
}

TypeGestionThemesVCL& GestionThemesVCL()
{
    return GOptionsThemes;
}
