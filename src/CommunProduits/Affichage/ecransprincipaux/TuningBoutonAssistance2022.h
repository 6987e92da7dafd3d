#pragma once
// The "Assistance" button of the console's title panel: it opens the support window on the
// actions of its provider. The owner stores the provider of the selected entity at any time and
// shows the button only when there is one; without a provider a click does nothing.
#include "CommunProduits/Affichage/controles/GestionSkin.h"
#include "CommunProduits/Affichage/ecransprincipaux/ActionAssistance.h"
#include "CommunProduits/Affichage/ecransprincipaux/TuningEcranPrincipaux2022.h"

class TVWPanelTitre;

class TBoutonAssistance : public TBoutonSansImageEcranPrincipaux
{
    VW_CLASS(TBoutonAssistance, TBoutonSansImageEcranPrincipaux)
public:
    TBoutonAssistance(TVWPanelTitre* AOwner, IGestionSkin* AGestionSkin, IFournisseurActionsAssistance* AFournisseur);

    // Shows the support window modally and frees it; the inherited click (OnClick) is not run.
    void Click() override;

    RefPtr<IGestionSkin> GestionSkin;
    RefPtr<IFournisseurActionsAssistance> FournisseurActions;

protected:
    void SurNouveauParent() override;
};
