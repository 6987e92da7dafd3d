/*
 * Builds a flat image button that gives the focus back to the list's grid after a click and swaps
 * its hint to match its state.
 */
#include "CommunProduits/Affichage/listsupport/SkinListeBoutonImage.h"

#include "CommunProduits/Affichage/controles/UtilitairesControles.h"
#include "CommunProduits/Affichage/listsupport/GrilleListe.h"

TVWSkinListeBoutonImage::TVWSkinListeBoutonImage(QWidget* AOwner, TVelloriaListe* AGrille, bool ARendreFocus)
    : TVWFlatBoutonImage(AOwner), FSkinListe(AOwner), FGrille(AGrille), FRendreFocus(ARendreFocus)
{
    SetDrawButtonFace(false);
    SetAutosize(false);
}

void TVWSkinListeBoutonImage::Click()
{
    inherited::Click();
    SuivreHint();
    // FGrille is a QPointer, so it reads null once the grid is destroyed.
    if (FRendreFocus && FGrille) SetFocusSiPossible(FGrille);
}

void TVWSkinListeBoutonImage::SuivreHint()
{
    if (HintBas.isEmpty()) return;
    SetHint(Down() ? HintBas : HintHaut);
}
