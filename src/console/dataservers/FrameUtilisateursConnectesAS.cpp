/*
 * Shows a captioned list of connected users as one page of a data server and keeps it in step with
 * that server's entity. DeclarerPageUtilisateursConnectes stores a lambda under the page's key;
 * given an entity, the lambda builds an instantiator, whose CreerFrame then builds the frame. The
 * constructor assembles the panel and the list, then adds the frame to the entity's refresh list,
 * and the destructor takes it off again. In between, Actualiser passes each refresh on to the
 * list.
 */
#include "console/dataservers/FrameUtilisateursConnectesAS.h"

#include "CommunProduits/Affichage/conteneurs/VWSkinPanel.h"
#include "console/dataservers/FrameUtilisateurConnecte.h"
#include "console/dataservers/GestionServeurAdministreServeurMD.h"
#include "core/ResourceString.h"

#include <QVBoxLayout>

VW_RESOURCESTRING(SUCTitreListe, "Liste des utilisateurs connectés");

TFrameUtilisateursConnectesAS::TFrameUtilisateursConnectesAS(QWidget* AOwner, TGestionServeurAdministreServeurMD* AEntite,
                                                             IGestionColonneApplication* AGestionColonne)
    : inherited(AOwner), FEntite(AEntite)
{
    setObjectName(QStringLiteral("TFrameUtilisateursConnectesAS"));
    auto* colonne = new QVBoxLayout(Contenu());
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);
    PanelTitreConnections = new TVWSkinPanel(Contenu());
    PanelTitreConnections->setObjectName(QStringLiteral("PanelTitreConnections"));
    PanelTitreConnections->SetShowCaption(true);
    PanelTitreConnections->setFixedHeight(26);
    colonne->addWidget(PanelTitreConnections);
    // without a channel to the server the list has no service and stays empty
    const RefPtr<IServiceInfosServeur> service = GetServiceInfosServeur(AEntite);
    FrameUtilisateurConnecte = new TFrameUtilisateurConnecte(Contenu(), service.Get());
    colonne->addWidget(FrameUtilisateurConnecte, 1);
    FrameUtilisateurConnecte->SetAction(RefPtr<IActionAffichageUtilisateurConnecte>(NewObject<TActionUtilisateursConnectesAS>(AEntite)).Get());
    FrameUtilisateurConnecte->SetGestionColonneApplication(AGestionColonne);
    PanelTitreConnections->SetCaption(LoadResString(SUCTitreListe));
    // Comes last, when the list already has its action and columns, so a refresh from the entity
    // finds a complete page. A null entity gives a page that must be refreshed by hand.
    if (FEntite) FEntite->AjouterActualisable(this, false);
}

TFrameUtilisateursConnectesAS::~TFrameUtilisateursConnectesAS()
{
    // Leaves the refresh list before the user list is deleted. The entity is not owned, so it must
    // still be alive here.
    if (FEntite) FEntite->RetirerActualisable(this, false);
    // Qt would delete this child with its parent; deleting it first is allowed, since a dying
    // widget removes itself from its parent. The null that follows turns a late Actualiser into a
    // no-op.
    delete FrameUtilisateurConnecte;
    FrameUtilisateurConnecte = nullptr;
}

void TFrameUtilisateursConnectesAS::Actualiser()
{
    if (FrameUtilisateurConnecte) FrameUtilisateurConnecte->Actualiser();
}

QWidget* TInstanciateurUtilisateurConnectesAS::CreerFrame(QWidget* AOwner)
{
    // The cast is unchecked. It holds because the lambda registered below only passes in a
    // TGestionServeurAdministreServeurMD.
    return new TFrameUtilisateursConnectesAS(AOwner, static_cast<TGestionServeurAdministreServeurMD*>(FEntite), FGestionColonne.Get());
}

void DeclarerPageUtilisateursConnectes()
{
    // Every call of the lambda makes a new column manager, so two pages do not share one.
    EnregistrerInstanciateurPageServeurMD(QStringLiteral("UTILISATEURSCONNECTES"), [](TGestionServeurAdministreServeurMD* AEntite) {
        return RefPtr<IInstanciateurFrameAS>(NewObject<TInstanciateurUtilisateurConnectesAS>(
            AEntite, RefPtr<IGestionColonneApplication>(NewObject<TGestionColonneApplicationMD>()).Get()));
    });
}
