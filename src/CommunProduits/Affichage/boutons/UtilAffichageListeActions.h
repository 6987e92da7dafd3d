#pragma once
// Menus built from action lists.
#include "CommunProduits/Affichage/boutons/VWPopupMenu.h"

class QMenu;

class TUtilAffichageListeActions
{
public:
    // Gives the menu the picture list when it has none yet (only the skinned popup menus carry
    // one); nothing without a list.
    static void AjouterListeImage(const TListeImagesMenu* AListeImages, QMenu* AMenuPere);
};
