#pragma once
// The page "PARAMETRESCONNEXION" of a data server: the publication settings of the server's
// record in the controller's user base (as the entity's user-base client holds it), locked while
// the planning is in service, and refreshed with the entity.
#include "console/dataservers/FrameParametresPublicationServeurDonnees.h"
#include "console/shell/InstanciateurFrameAS.h"

class TGestionServeurAdministreServeurMD;

class TFrameMD_ParametresPublicationAS : public TFrameParametresPublicationServeurDonnees
{
    VW_CLASS(TFrameMD_ParametresPublicationAS, TFrameParametresPublicationServeurDonnees)
public:
    TFrameMD_ParametresPublicationAS(QWidget* AOwner, TGestionServeurAdministreServeurMD* AEntite);
    ~TFrameMD_ParametresPublicationAS() override;

    // The server's number and state computed again from the entity.
    void Actualiser() override;

private:
    TGestionServeurAdministreServeurMD* FEntite;   // not owned: it outlives its pages
    RefPtr<IGestionBaseUtilisateurs> FGestionBase;
};

class TInstanciateurFrameMDParametresPublication : public TInstanciateurFrameAS
{
    VW_CLASS(TInstanciateurFrameMDParametresPublication, TInstanciateurFrameAS)
public:
    using inherited::inherited;
    QWidget* CreerFrame(QWidget* AOwner) override;
};

// Registers the page "PARAMETRESCONNEXION" in the data servers' page table.
void DeclarerPageParametresPublication();
