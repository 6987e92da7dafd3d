#include "CommunProduits/Affichage/boutons/UtilAffichageListeActions.h"

void TUtilAffichageListeActions::AjouterListeImage(const TListeImagesMenu* AListeImages, QMenu* AMenuPere)
{
    if (!AListeImages) return;
    if (auto* menu = dynamic_cast<TVWPopupMenu*>(AMenuPere); menu && !menu->Images()) menu->SetImages(AListeImages);
}
