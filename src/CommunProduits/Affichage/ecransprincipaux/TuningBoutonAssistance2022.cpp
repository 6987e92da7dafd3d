#include "CommunProduits/Affichage/ecransprincipaux/TuningBoutonAssistance2022.h"

#include "CommunProduits/Affichage/boutons/PanelTitre.h"
#include "CommunProduits/Affichage/ecransprincipaux/FicheCPAssistance.h"
#include "application/FichePrincipale.h"
#include "core/ResourceString.h"

#include <memory>

VW_RESOURCESTRING(SBoutonAssistance, "Assistance");

namespace {

TJeuxCouleurs JeuCourant(IGestionSkin* AGestionSkin)
{
    return AGestionSkin ? AGestionSkin->GetJeuCouleursCourant() : TJeuxCouleurs{};
}

} // namespace

TBoutonAssistance::TBoutonAssistance(TVWPanelTitre* AOwner, IGestionSkin* AGestionSkin,
                                     IFournisseurActionsAssistance* AFournisseur)
    : inherited(AOwner, LoadResString(SBoutonAssistance), JeuCourant(AGestionSkin).CouleurSombre,
                JeuCourant(AGestionSkin).CouleurMoyen, JeuCourant(AGestionSkin).CouleurSombre),
      GestionSkin(AGestionSkin), FournisseurActions(AFournisseur)
{
    setObjectName(QStringLiteral("BtnAssistanceAdminConnexionSrvEcranPri"));
    if (AOwner) AOwner->AjouterControle(this, 1, 5);
}

void TBoutonAssistance::SurNouveauParent()
{
    inherited::SurNouveauParent();
    resize(width(), std::max(0, parentWidget()->height() - 4));
}

void TBoutonAssistance::Click()
{
    if (!FournisseurActions) return;
    std::unique_ptr<TFicheAssistance> fiche(
        CreerFiche<TFicheAssistance>(FichePrincipale(), GestionSkin.Get(), FournisseurActions.Get()));
    fiche->exec();
}
