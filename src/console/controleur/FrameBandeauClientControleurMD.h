#pragma once
// The band over the controller's pages: "Gestion des plannings", the connection state and the
// button of the entity's connect action; its menus under "Fichier", the about box and the
// assistance provider of the main window.
#include "CommunProduits/Affichage/boutons/Action.h"
#include "CommunProduits/Affichage/conteneurs/VWFrame.h"
#include "application/ServiceVelloriaActualisation.h"
#include "console/controleur/GestionServeurAdministreClientControleur.h"
#include "console/shell/InfosMenus.h"
#include <functional>

class QLabel;
class QFrame;
class TVWButton;
struct IGestionNetBaseUtilisateurs;

// The password change of the network user base's screens: the one a test sets, else the screens'
// IEditionMotDePasse of the extensions dictionary; empty when neither is there.
using TEditionMotDePasseControleur = std::function<void(IGestionNetBaseUtilisateurs* AGestionBase)>;
void DefinirEditionMotDePasseControleur(TEditionMotDePasseControleur AEdition);
// The one in force (the data servers' band reaches it too); empty when none.
TEditionMotDePasseControleur EditionMotDePasseControleur();

class TFrameBandeauClientControleurMD : public TAvecInterfaces<TVWSkinFrame, IActualisable>
{
    VW_CLASS(TFrameBandeauClientControleurMD, TVWSkinFrame)
public:
    static constexpr int32_t MargeBouton = 6;

    TFrameBandeauClientControleurMD(QWidget* AOwner, TVWSkinData* ASkinData, TColor ACouleurFond,
                                    ISessionsClientsHttp* ASessionsHttp, IAttente* AAttente);
    // The main window deletes its band: the subscriptions go with it.
    ~TFrameBandeauClientControleurMD() override;

    void SetEntite(TGestionServeurAdministreClientControleur* AEntite);
    TGestionServeurAdministreClientControleur* Entite() const { return FEntite; }
    void Actualiser() override;
    virtual QList<TypeInfosMenus> GetMenus();
    void SurChangementEtat();
    void AfficherAPropos();

    QWidget* PanelEtat = nullptr;
    QLabel* LabelGestionDesPlannings = nullptr;
    QLabel* LabelEtat = nullptr;
    QFrame* PanelSeparation = nullptr;
    TVWButton* BtnAction = nullptr;
    TAction* ActionModifierMotDePasse = nullptr;
    TActionList ActionListControleur;
    // Given by the main window at creation, kept for it.
    QObject* Valeur = nullptr;

protected:
    bool eventFilter(QObject* AObjet, QEvent* AEvenement) override;

private:
    void PlacerBouton();
    void CopierAction();
    void SurEvenementEntite(TGestionServeurAdministre* AServeur, TypeEvenementServeurAdministre AEvenement);
    void ActualiserActionModifierMotDePasse(QObject* ASender);
    void ExecuterActionModifierMotDePasse(QObject* ASender);

    TGestionServeurAdministreClientControleur* FEntite = nullptr;   // not owned
    RefPtr<ISessionsClientsHttp> FSessionsHttp;
    RefPtr<IAttente> FAttente;
    TColor FCouleurFond;
};

class TInstanciateurFrameBandeauClientControleurMD : public TAvecInterfaces<TObjetInterfacable, IInstanciateurFrameAdminServeur>
{
    VW_CLASS(TInstanciateurFrameBandeauClientControleurMD, TObjetInterfacable)
public:
    TInstanciateurFrameBandeauClientControleurMD(ISessionsClientsHttp* ASessionsHttp, IAttente* AAttente)
        : inherited(true), FSessionsHttp(ASessionsHttp), FAttente(AAttente) {}
    QWidget* CreerFrameBandeau(QWidget* AOwner, QMenuBar* AMenuPrincipal, TEntiteAdministrable* AEntite,
                               TVWSkinData* ASkinData, TColor ACouleurFond, const QString& ANomLogoAssistance,
                               TGestionMenuConfiguration* AGestionMenuConfiguration, QList<TypeInfosMenus>& AInfosMenus,
                               RefPtr<IFournisseurActionsAssistance>& AFournisseurAssistance) override;

private:
    RefPtr<ISessionsClientsHttp> FSessionsHttp;
    RefPtr<IAttente> FAttente;
};
