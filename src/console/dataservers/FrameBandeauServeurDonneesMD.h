#pragma once
// The band over a data server's pages: the server's state in words and as a diode, its link with
// the controller, the base file's name, the one main button whose action follows the planning
// state, the base buttons, the connected clients, and the base-file actions that it adds to the
// main window's menus, each enabled by the state so that a base in service cannot be closed nor
// another one opened over it. Every command first unlocks the entity; a refused unlock ends it.
#include "CommunProduits/Affichage/boutons/Action.h"
#include "CommunProduits/Affichage/conteneurs/VWFrame.h"
#include "application/ServiceVelloriaActualisation.h"
#include "console/shell/FicheAProposDe.h"
#include "console/shell/InfosMenus.h"
#include "servers/EntiteAdministrable.h"
#include <QPointer>
#include <functional>
#include <memory>

class QLabel;
class QFrame;
class QMenu;
class QUrl;
class TVWButton;
class TVWFlatBoutonImage;
class TGestionASFichierBase;
class TGestionMenuDernieresBasesOuvertes;
class TGestionServeurAdministreServeurMD;
struct IAttente;
struct ISessionsClientsHttp;

class TFrameBandeauServeurDonneesMD : public TAvecInterfaces<TVWSkinFrame, IActualisable>
{
    VW_CLASS(TFrameBandeauServeurDonneesMD, TVWSkinFrame)
public:
    static constexpr int32_t MargeBouton = 6;
    // the diode's left edge, and the words' (the controller's link under them)
    static constexpr int32_t MargeDiode = 10;
    static constexpr int32_t GaucheTexte = 40;

    TFrameBandeauServeurDonneesMD(QWidget* AOwner, TVWSkinData* ASkinData, TColor ACouleurFond, ISessionsClientsHttp* ASessionsHttp,
                                  IAttente* AAttente);
    // The main window deletes its band: the subscriptions go with it.
    ~TFrameBandeauServeurDonneesMD() override;

    void LierEntite(TGestionServeurAdministreServeurMD* AEntite);
    TGestionServeurAdministreServeurMD* Entite() const { return FEntite; }
    void Actualiser() override { ActualiserAffichage(); }
    void LierBoutonAction();
    void ActualiserAffichage();
    virtual QList<TypeInfosMenus> GetInfosMenus();
    // The shell's two about actions: the console's box and the one of the base.
    virtual void LierActionsAPropos(TAction* AAProposDe, TAction* AAProposDeLaBase);
    // The about box's block on the connected server: the planning, the server's program and
    // version, the base and, in service, the connected clients; none below state 4.
    TypeLignesAProposServeur LignesAProposServeur();

    // The console runs with the system's administrator rights (effective user 0); otherwise the
    // actions on the system service show that they ask for authentication.
    static std::function<bool()>& EstAdministrateur();
    // Opens a folder of this machine in the file manager; replaceable by tests.
    static std::function<void(const QUrl&)>& OuvrirDansExplorateur();

    QWidget* PanelEtat = nullptr;
    QLabel* LabelEtat = nullptr;
    QLabel* ImageDiode = nullptr;
    // The diode's picture name ("DiodeRouge24"...); empty while it has none.
    QString NomImageDiode;
    QLabel* LabelEtatConnexionControleur = nullptr;
    TVWButton* BtnAction = nullptr;
    QWidget* PanelBase = nullptr;
    QLabel* LabelNomBase = nullptr;
    QWidget* PanelBouton = nullptr;
    TVWFlatBoutonImage* BtnOuvrirBase = nullptr;
    TVWFlatBoutonImage* BtnCreerBase = nullptr;
    TVWFlatBoutonImage* ReouvreBtn = nullptr;
    TVWFlatBoutonImage* BtnFermerBase = nullptr;
    TVWButton* BtnActnServiceWindows = nullptr;
    QWidget* PanelClients = nullptr;
    QLabel* LabelClientsConnectes = nullptr;
    QLabel* LabelClientsConnectesV = nullptr;
    QFrame* PanelSeparation = nullptr;

    TActionList ActionListServeurDonnees;
    TAction* ActionOuvrirBase = nullptr;
    TAction* ActionReouvrirBase = nullptr;
    TAction* ActionRecupererBaseCompactee = nullptr;
    TAction* ActionRecupererBaseChiffree = nullptr;
    TAction* ActionDechiffrerSeulement = nullptr;
    TAction* ActionNouvelleBase = nullptr;
    TAction* ActionOuvrirBaseExemple = nullptr;
    TAction* ActionFermerBase = nullptr;
    TAction* ActionEnregistrer = nullptr;
    TAction* ActionEnregistrerSous = nullptr;
    TAction* ActionCreerUneCopieDeLaBase = nullptr;
    TAction* ActionFabriquerArchiveBaseCompressee = nullptr;
    TAction* ActionFabriquerArchiveBaseChiffree = nullptr;
    TAction* ActionPreparerAnneeSuivante = nullptr;
    TAction* ActionConvertirUneBase = nullptr;
    TAction* ActionRechercherBase = nullptr;
    TAction* ActionModifierMotDePasse = nullptr;
    TAction* ActionAssocierUneBase = nullptr;
    TAction* ActionGenererFichiersHebergement = nullptr;
    // The submenu of the recent bases under "Rouvrir une base" in the main menu.
    QMenu* MenuReouvrir = nullptr;
    QMenu* PopupAssocier = nullptr;
    QMenu* PopupAssocierReouvrir = nullptr;
    QMenu* PopupReouvrir = nullptr;
    QPointer<TAction> AProposDeLaBase;
    // Given by the main window at creation, kept for it.
    QWidget* FenetrePrincipale = nullptr;

protected:
    bool eventFilter(QObject* AObjet, QEvent* AEvenement) override;

private:
    TAction* NouvelleAction(const char* ANom, const QString& ATexte, void (TFrameBandeauServeurDonneesMD::*AExecuter)(),
                            TNotifyEvent AMettreAJour);
    TGestionASFichierBase* Fichiers() const;
    uint8_t Etat() const;
    bool Eteint() const;
    bool BaseChargee() const;
    // Unlocks the entity, then runs the base-file operation and, when asked, refreshes.
    void Commande(const std::function<void(TGestionASFichierBase*)>& AOperation, bool AActualiser);
    void CopierBoutonAction(TVWButton* ABouton, QAction* AAction, bool AElevation);
    void PlacerBoutons();
    void ActualiserMenusDernieresBases(bool AForcer = false);
    void SurEvenementEntite(TGestionServeurAdministre* AServeur, TypeEvenementServeurAdministre AEvenement);
    void ReouvrirBase(QAction* AEntree);

    // the handlers of the actions
    void OuvrirBase();
    void RecupererBaseCompactee();
    void RecupererBaseChiffree();
    void DechiffrerSeulement();
    void NouvelleBase();
    void OuvrirBaseExemple();
    void FermerBase();
    void Enregistrer();
    void EnregistrerSous();
    void CreerCopie();
    void FabriquerArchiveCompressee();
    void FabriquerArchiveChiffree();
    void PreparerAnneeSuivante();
    void ConvertirBase();
    void RechercherBase();
    void ModifierMotDePasse();
    void AssocierUneBase();
    void GenererFichiersHebergement();
    void BtnOuvrirBaseClick(QObject* ASender);
    void BtnCreerBaseClick(QObject* ASender);
    void ReouvreBtnClick(QObject* ASender);
    void BtnFermerBaseClick(QObject* ASender);
    void AProposDeLaBaseExecute(QObject* ASender);
    void AProposDeExecute(QObject* ASender);
    void LabelNomBaseClicDroit();

    void ActionGestionFichierBaseUpdate(QObject* ASender);
    void SiServeurAllumeUpdate(QObject* ASender);
    void FermerBaseUpdate(QObject* ASender);
    void EnregistrerUpdate(QObject* ASender);
    void EnregistrerSousUpdate(QObject* ASender);
    void CreerCopieUpdate(QObject* ASender);
    void FabriquerArchiveUpdate(QObject* ASender);
    void PreparerAnneeSuivanteUpdate(QObject* ASender);
    void OuvrirBaseExempleUpdate(QObject* ASender);
    void RechercherBaseUpdate(QObject* ASender);
    void ModifierMotDePasseUpdate(QObject* ASender);
    void GenererFichiersHebergementUpdate(QObject* ASender);
    void AProposDeLaBaseUpdate(QObject* ASender);

    TGestionServeurAdministreServeurMD* FEntite = nullptr;   // not owned
    RefPtr<ISessionsClientsHttp> FSessionsHttp;
    RefPtr<IAttente> FAttente;
    std::unique_ptr<TGestionMenuDernieresBasesOuvertes> FMenuDernieresBases;
    QWidget* FReserveBoutons = nullptr;
    QWidget* FReserveBas = nullptr;
    QStringList FSignatureDernieresBases;
    QPointer<QAction> FActionBouton;
    QPointer<QAction> FActionServiceWindows;
    QMetaObject::Connection FConnexionBouton;
    QMetaObject::Connection FConnexionServiceWindows;
};

// The band factory of the data servers, registered with their entity factory.
class TInstanciateurFrameBandeauServeurMD : public TAvecInterfaces<TObjetInterfacable, IInstanciateurFrameAdminServeur>
{
    VW_CLASS(TInstanciateurFrameBandeauServeurMD, TObjetInterfacable)
public:
    TInstanciateurFrameBandeauServeurMD(ISessionsClientsHttp* ASessionsHttp, IAttente* AAttente);
    QWidget* CreerFrameBandeau(QWidget* AOwner, QMenuBar* AMenuPrincipal, TEntiteAdministrable* AEntite,
                               TVWSkinData* ASkinData, TColor ACouleurFond, const QString& ANomLogoAssistance,
                               TGestionMenuConfiguration* AGestionMenuConfiguration, QList<TypeInfosMenus>& AInfosMenus,
                               RefPtr<IFournisseurActionsAssistance>& AFournisseurAssistance) override;

private:
    RefPtr<ISessionsClientsHttp> FSessionsHttp;
    RefPtr<IAttente> FAttente;
};
