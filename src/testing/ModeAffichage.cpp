/*
 * Saves the theme manager's shared dark flag, sets it, and restores it on destruction, so nested
 * objects must end in reverse order.
 */
#include "testing/ModeAffichage.h"
#include "CommunProduits/Affichage/drawing/GestionThemes.h"

ModeAffichage::ModeAffichage(bool ASombre) : FAncien(GestionThemesVCL().ModeSombre)
{
    GestionThemesVCL().ModeSombre = ASombre;
}

ModeAffichage::~ModeAffichage()
{
    GestionThemesVCL().ModeSombre = FAncien;
}
