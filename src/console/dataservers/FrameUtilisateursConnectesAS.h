#pragma once
// The page "UTILISATEURSCONNECTES" of a data server: the connected-users list under its title,
// reaching the server through the entity's channel and refreshed with the entity.
#include "CommunProduits/Affichage/conteneurs/VWFrame.h"
#include "application/AuxiliairesApplication.h"
#include "application/ServiceVelloriaActualisation.h"
#include "console/shell/InstanciateurFrameAS.h"

class TFrameUtilisateurConnecte;
class TGestionServeurAdministreServeurMD;
class TVWSkinPanel;

class TFrameUtilisateursConnectesAS : public TAvecInterfaces<TVWSkinFrame, IActualisable>
{
    VW_CLASS(TFrameUtilisateursConnectesAS, TVWSkinFrame)
public:
    TFrameUtilisateursConnectesAS(QWidget* AOwner, TGestionServeurAdministreServeurMD* AEntite,
                                  IGestionColonneApplication* AGestionColonne);
    ~TFrameUtilisateursConnectesAS() override;

    void Actualiser() override;

    TVWSkinPanel* PanelTitreConnections = nullptr;
    TFrameUtilisateurConnecte* FrameUtilisateurConnecte = nullptr;   // child

private:
    TGestionServeurAdministreServeurMD* FEntite;   // not owned
};

class TInstanciateurUtilisateurConnectesAS : public TInstanciateurFrameAS
{
    VW_CLASS(TInstanciateurUtilisateurConnectesAS, TInstanciateurFrameAS)
public:
    TInstanciateurUtilisateurConnectesAS(TEntiteAdministrable* AEntite, IGestionColonneApplication* AGestionColonne)
        : inherited(AEntite), FGestionColonne(AGestionColonne)
    {
    }
    QWidget* CreerFrame(QWidget* AOwner) override;

private:
    RefPtr<IGestionColonneApplication> FGestionColonne;
};

// Registers the page "UTILISATEURSCONNECTES" in the data servers' page table, with the product's
// application column.
void DeclarerPageUtilisateursConnectes();
