#pragma once
// The console's main window: on the left the bar of the administered servers, on the right the
// selected entity's band with its menus and buttons over the tab strip of its pages and the page
// area. An entity that cannot be reached shows its HTML message in the page area instead. The
// window follows the registry of administered servers; every change that may come while the user
// types or while a menu is open goes through the deferred-processing queue.
#include "CommunProduits/Affichage/controles/GestionSkin.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/saisie/InterfacesControles.h"
#include "application/TraitementDiffere.h"
#include "core/execution/Attente.h"
#include "servers/GestionServeursAdministres.h"
#include "CommunProduits/Affichage/fenetres/FenetrePrincipaleCommune.h"
#include "application/ApplicationGraphique.h"
#include "application/ServiceVelloriaActualisation.h"
#include "console/shell/InfosMenus.h"
#include "core/EnumSet.h"
#include <QPointer>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QScrollArea;
class QSystemTrayIcon;
class QToolButton;
class QVBoxLayout;
class TBarreServeursAdministrables;
class TBorderPanel;
class TBoutonAssistance;
class TCollectionAffichage;
class TEntiteAdministrable;
class TImageAS;
class TVWFlatBoutonImage;
class TGestionMenuConfigurationAdminServeur;
class TGestionServeurAdministreSignale;
class TGestionServeursAdministres;
class TObjetAffichage;
class TVWControleCollectionAffichageAS;
class TVWHTMLViewer;
class TVWToolBar;
struct IAttente;
struct IGestionSkin;
struct IGestionTraitementDiffere;
struct IInformationApplication;
struct IMonsieurFiche;
struct IVerrouillageAdministrationAuthentification;
struct ISessionsClientsHttp;

// The collaborators the window takes at its creation.
struct TypeParametresCreationFormePrincipale
{
    RefPtr<ISessionsClientsHttp> SessionsClientsHttp;
    RefPtr<IAttente> Attente;
    RefPtr<IGestionTraitementDiffere> GestionTraitementDiffere;
    RefPtr<IVerrouillageAdministrationAuthentification> Verrouillage;
    RefPtr<TGestionServeursAdministres> GestionServeurs;
    RefPtr<IGestionSkin> GestionSkin;
    RefPtr<IInformationApplication> Information;
    RefPtr<IMonsieurFiche> MonsieurFiche;
};

// What a link of the unreachable message opens (the direct-connection dialog of a remote server
// of the list, given its identifier); nothing until that dialog exists.
using TOuvertureConnexionDirecte = std::function<void(QWidget* AFenetre, const QString& AIdentifiantServeur)>;
void DefinirOuvertureConnexionDirecte(TOuvertureConnexionDirecte AOuverture);

class TFormePrincipaleAdminServeur : public TVWFenetrePrincipaleCommune
{
    VW_CLASS(TFormePrincipaleAdminServeur, TVWFenetrePrincipaleCommune)
public:
    static constexpr int32_t PeriodeActualisationSecondes = 10;
    static constexpr int32_t LargeurBarre = 150;   // at 96 DPI
    static inline const QString MessageAucunMessage = QStringLiteral("Aucun message n'est actuellement disponible");
    static inline const QString ExceptionTestRapport = QStringLiteral("Exception de test du rapport d'erreur (MenuVelloria)");

    // Kept for the next window created (thread-local); empty collaborators after the creation.
    static void DefinirParametresCreation(TypeParametresCreationFormePrincipale AParametres);

    TFormePrincipaleAdminServeur();
    ~TFormePrincipaleAdminServeur() override;

    void Personnaliser(bool AADistance, const QString& ANomImageProduit, const QString& ANomImageVerrouillage,
                       const QString& ALogoEnteteFicheAssistance, bool AStrechImageVerrouillage,
                       const QString& ANomImageBoutonDemarrer, const QString& AIdentifiantMFicheDemarrer,
                       const TJeuxCouleurs& AJeuxCouleurs, TColor ACouleurFond, bool AOcculterModificationLibelles,
                       IInstanciateurFrameAdminServeur* AInstanciateurBandeauServeur,
                       IInstanciateurFrameAdminServeur* AInstanciateurBandeauAccueil,
                       EnumSet<TypeAffichageConfigAdminWindows> AOptionsAdminConfigSuppl, int32_t AMinHeight,
                       int32_t AMinWidth);

    // Every 10 seconds from the refresh service: the error label, then each server's entry of the bar.
    void Actualiser();
    // Queue the switch to the server of that identifier (compared without case); nothing for an
    // unknown one.
    void BasculerVers(const QString& AIdentifiantUnique);
    // That server's entry of the bar shows it again (the deferred refresh queued by Actualiser).
    void ActualiserBarre(const QString& AIdentifiant);
    // The registry's subscriber calls: the displayed entity changes only through the first.
    void SurChangementServeurActif(TEntiteAdministrable* AAncienne, TEntiteAdministrable* ANouvelle, bool ADeverrouiller);
    void SurAjoutServeur(TGestionServeurAdministreSignale* AGestion);
    void SurSuppressionServeur(TGestionServeurAdministreSignale* AGestion);
    // The displayed entity's state applied to the window (tab strip, lock button and picture,
    // message).
    void AppliquerEtatEntite();
    // The console lock changed; applied at once, or once input is left and the menus are closed.
    void SurChangementVerrouillage(bool AVerrouillage);
    // The lock button: unlocks the displayed entity when the console is locked (its login), else
    // locks it.
    void BtnVerrouClick(QObject* ASender = nullptr);
    // A band's menus: under each chain of parent items (found by caption, or created), its actions,
    // every created item sorted by group index, then separators, empty items and captions.
    void AjouterMenusBandeau(const QList<TypeInfosMenus>& AInfosMenus);
    // The page of a display object (none: the message of an unreachable entity).
    void AfficherPage(TObjetAffichage* AObjet);

    TEntiteAdministrable* EntiteCourante() const { return FEntiteCourante; }
    bool PageEnCoursDAffichage() const { return FAffichageEnCours; }

    // What the tests and the gallery look at.
    QWidget* BarreServeurs() const { return FPanelListeServeurs; }
    TBarreServeursAdministrables* Barre() const { return FBarre; }
    TVWFlatBoutonImage* BoutonVerrou() const { return FBtnVerrou; }
    TImageAS* ImageVerrouillage() const { return FImageVerrouillage; }
    TImageAS* ImageDrapeau() const { return FImageDrapeau; }
    QWidget* Bandeau() const { return FBandeau.data(); }
    TVWControleCollectionAffichageAS* Onglets() const { return FOnglets; }
    TVWHTMLViewer* VisionneuseMessage() const { return FVisionneuse; }
    QLabel* LabelErreur() const { return FLabelErreur; }
    QMenu* MenuConfiguration() const { return FCmdConfiguration; }
    // The Configuration menu's module of the displayed entity.
    TGestionMenuConfigurationAdminServeur* GestionMenuConfiguration() const { return FGestionMenuConfiguration.get(); }
    QMenu* MenuVelloria() const { return FMenuVelloria; }
    QMenuBar* MenuPrincipal() const { return FMainMenu; }
    QWidget* PanelPilotage() const;
    QWidget* PageCourante() const { return FPage.data(); }
    int32_t LargeurCadre() const;
    // The hint of the unreachable message over a block of that id and title.
    QString BulleMessage(const QString& AIdBloc, const QString& ATitreBloc) const;
    QAction* ActionDeclencherException() const { return FCmdDeclencherException; }
    QAction* ActionQuitter() const { return FActionQuitter; }
    QSystemTrayIcon* IconeNotification() const { return FTrayIcon; }
    QAction* ActionOuvrir() const { return FCmdOuvrir; }

    // The tray icon's restore: the icon hidden, the window restored at its minimum size, in front.
    void TrayIconDblClick();

protected:
    void TraitementPeriodique() override;
    bool CloseQuery() override;
    void AvantAffichage() override;
    bool eventFilter(QObject* AObjet, QEvent* AEvenement) override;
    void changeEvent(QEvent* AEvenement) override;
    // From the tray icon when it shows, else as any main window.
    void AmenerAuPremierPlan() override;

private:
    class TPanelPilotage;

    void CreerMenus();
    void MettreAJourVisibiliteBarre(int32_t AServeursEnMoins);
    void MettreAJourCaption();
    // Shown with no server (counting AServeursEnMoins less) and no home entity.
    void MettreAJourLabelErreur(int32_t AServeursEnMoins = 0);
    void DetruirePage();
    void SurEvenementServeur(TGestionServeurAdministre* AServeur, TypeEvenementServeurAdministre AEvenement);
    // What the displayed entity asks of the window (the list of remote servers' "Administrer").
    void SurDemandeActionEntite(TypeDemandeActionEntite ADemande, const QString& AIdentifiantUnique);
    void AppliquerVerrouillage();
    // The lock picture shown while the console is locked, unless AMasquer.
    void MettreAJourImageVerrouillage(bool AMasquer);
    void ActualiserBoutonVerrou();
    void AppliquerCouleursActivation(bool AActive);
    void AppliquerTailleMinimale();
    void CmdDeclencherExceptionServeur();
    void CmdOptionsDebugServeur();
    void CmdOptionsDebug();
    void SurActivationPage(TObjetAffichage* AObjet);
    void CreerGestionMenuConfiguration();
    void RetirerMenusBandeau();

    TypeParametresCreationFormePrincipale FCollaborateurs;
    TEntiteAdministrable* FEntiteCourante = nullptr;   // owned by the registry
    TCollectionAffichage* FCollection = nullptr;       // the entity's, owned
    std::unique_ptr<TGestionMenuConfigurationAdminServeur> FGestionMenuConfiguration;
    QList<QPointer<QAction>> FMenusBandeau;   // items added for the band, in their order of creation
    RefPtr<TServiceVelloriaActualisation> FActualisation;
    RefPtr<IActualisable> FActualisable;   // forwards to Actualiser
    bool FADistance = false;
    bool FAffichageEnCours = false;
    bool FOcculterModificationLibelles = false;
    TJeuxCouleurs FJeuxCouleurs;
    TColor FCouleurFond = 0;
    RefPtr<IInstanciateurFrameAdminServeur> FInstanciateurBandeauServeur;
    RefPtr<IInstanciateurFrameAdminServeur> FInstanciateurBandeauAccueil;
    EnumSet<TypeAffichageConfigAdminWindows> FOptionsConfiguration;
    int32_t FMinHeight = 0;
    int32_t FMinWidth = 0;
    RefPtr<IAbonneGestionServeursAdministres> FAbonneRegistre;   // forwards to this window
    TGestionServeurAdministre* FServeurSuivi = nullptr;          // whose notifications the window hears
    bool FImageVerrouillageVisible = false;

    QWidget* FPanelListeServeurs = nullptr;
    TBarreServeursAdministrables* FBarre = nullptr;
    QWidget* FPanelBandeauServeur = nullptr;
    QVBoxLayout* FDispositionBandeau = nullptr;
    QPointer<QWidget> FBandeau;
    TBorderPanel* FBordure = nullptr;
    TVWToolBar* FMainToolBar = nullptr;
    QMenuBar* FMainMenu = nullptr;
    QMenu* FCmdFichier = nullptr;
    QMenu* FCmdConfiguration = nullptr;
    QMenu* FMenuVelloria = nullptr;
    QAction* FActionQuitter = nullptr;
    QAction* FActionAjoutServeur = nullptr;
    QAction* FCmdOptionsDebugServeur = nullptr;
    QAction* FExplorerOptionsDebugServeur = nullptr;
    QAction* FCmdDeclencherException = nullptr;
    QAction* FCmdDeclenchementExceptionServeur = nullptr;
    QSystemTrayIcon* FTrayIcon = nullptr;
    QMenu* FPopupMenuTrayIcon = nullptr;
    QAction* FCmdOuvrir = nullptr;
    QWidget* FPanelBoutons = nullptr;
    TVWFlatBoutonImage* FBtnVerrou = nullptr;
    // shown while the displayed entity's band hands a support provider
    TBoutonAssistance* FBtnAssistance = nullptr;
    QString FLogoEnteteFicheAssistance;
    TImageAS* FImageVerrouillage = nullptr;
    TImageAS* FImageDrapeau = nullptr;
    QLabel* FImageProduit = nullptr;
    TPanelPilotage* FPanelPilotageServeur = nullptr;
    TVWControleCollectionAffichageAS* FOnglets = nullptr;
    QScrollArea* FScrollBoxContainer = nullptr;
    QWidget* FSkinPanelArrondi = nullptr;
    QLabel* FLabelErreur = nullptr;
    TVWHTMLViewer* FVisionneuse = nullptr;
    QPointer<QWidget> FPage;
};
