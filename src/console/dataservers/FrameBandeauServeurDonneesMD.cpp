/*
 * Builds the band shown above a data server's pages and keeps it in step with the bound entity.
 * The factory at the end creates the frame, binds it with LierEntite, then takes its menu entries
 * and hooks the "A propos" actions, in that order. Entity events reach LierBoutonAction, which
 * picks the main button's action from the state and ends in ActualiserAffichage, where texts,
 * diode, recent bases and button places are renewed. Most user commands go through Commande, which
 * unlocks the entity, runs one operation on its TGestionASFichierBase and shows failures. The
 * updaters of the frame's actions read the same state through Etat, Eteint and BaseChargee.
 */
#include "console/dataservers/FrameBandeauServeurDonneesMD.h"

#include "CommunProduits/Affichage/boutons/FlatBoutonImage.h"
#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/controles/Skinnable.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/ecransprincipaux/GestionMenuConfiguration.h"
#include "console/controleur/FrameBandeauClientControleurMD.h"
#include "console/dataservers/AssistanceServeurDonneesMD.h"
#include "console/dataservers/CheminsServeur.h"
#include "console/dataservers/GestionASBaseUTI.h"
#include "console/dataservers/GestionASFichierBase.h"
#include "console/dataservers/GestionASPublicationServeurMD.h"
#include "console/dataservers/GestionOuvertureBasesExemples.h"
#include "console/dataservers/GestionServeurAdministreServeurMD.h"
#include "console/shell/FicheAProposDeMD.h"
#include "console/users/EditionMotDePasse.h"
#include "core/DictionnaireExtensions.h"
#include "console/shell/InstanciateursBandeau.h"
#include "CommunProduits/Affichage/ecransprincipaux/ActionAssistance.h"
#include "baseutilisateurs/GestionBaseUtilisateurs.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "core/system/InfoSysteme.h"

#include <QCursor>
#include <QDir>
#include <QDesktopServices>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPixmap>
#include <QUrl>
#include <QVBoxLayout>

VW_RESOURCESTRING(SBdOuvrirBase, "Ouvrir une base ...");
VW_RESOURCESTRING(SBdHintOuvrirBase, "Ouvrir une base");
VW_RESOURCESTRING(SBdReouvrirBase, "Rouvrir une base");
// Serves twice: under "Récupérer une archive" for reading a zip and under "Fabriquer une archive"
// for writing one, so a change of wording shows in both submenus.
VW_RESOURCESTRING(SBdRecupererCompactee, "compressée (*.zip) ...");
// The %s receives a list of file patterns: two for the recovery action, one for the archive-making
// action.
VW_RESOURCESTRING(SBdChiffree, "chiffrée (%s) ...");
VW_RESOURCESTRING(SBdDeuxExtensions, "*%s, *%s");
VW_RESOURCESTRING(SBdDechiffrerSeulement, "en la déchiffrant seulement ...");
VW_RESOURCESTRING(SBdNouvelleBase, "Nouvelle base ...");
VW_RESOURCESTRING(SBdHintNouvelleBase, "Créer une nouvelle base vide");
VW_RESOURCESTRING(SBdOuvrirBaseExemple, "Ouvrir la base exemple ...");
VW_RESOURCESTRING(SBdFermerBase, "Fermer la base");
VW_RESOURCESTRING(SBdEnregistrer, "Enregistrer");
VW_RESOURCESTRING(SBdEnregistrerSous, "Enregistrer sous ...");
VW_RESOURCESTRING(SBdCreerCopie, "Créer une copie de la base ...");
VW_RESOURCESTRING(SBdPreparerAnneeSuivante, "Préparer l'année suivante...");
VW_RESOURCESTRING(SBdConvertir, "Convertir la base...");
VW_RESOURCESTRING(SBdRechercher, "Rechercher une base ...");
VW_RESOURCESTRING(SBdModifierMotDePasse, "Modifier le mot de passe...");
VW_RESOURCESTRING(SBdAssocier, "Associer une base");
// The %s receives the name of the file to generate, which changes with the loaded base, so the
// updater formats this text again each time it runs.
VW_RESOURCESTRING(SBdHebergement, "Générer le fichier %s pour l'hébergement ...");
VW_RESOURCESTRING(SBdAProposDe, "A propos de %s");
VW_RESOURCESTRING(SBdAProposPlanning, "Planning :");
VW_RESOURCESTRING(SBdAProposServeur, "Serveur :");
VW_RESOURCESTRING(SBdAProposBase, "Base :");
VW_RESOURCESTRING(SBdRecupererArchive, "Récupérer une archive");
VW_RESOURCESTRING(SBdFabriquerArchive, "Fabriquer une archive");
VW_RESOURCESTRING(SBdUtilitaires, "Utilitaires");
VW_RESOURCESTRING(SBdMenuHebergement, "HEBERGEMENT D'MERIDAL");
VW_RESOURCESTRING(SBdFichier, "&Fichier");
VW_RESOURCESTRING(SBdPlanning, "&Planning");
VW_RESOURCESTRING(SBdServeurEnService, "Serveur en service");
VW_RESOURCESTRING(SBdEnService, "en service");
VW_RESOURCESTRING(SBdIndisponible, "indisponible");
VW_RESOURCESTRING(SBdPlanningInconnu, "Ce plannning est inconnu du contrôleur");
// Shown both in the band and in the "A propos" lines when no base is loaded.
VW_RESOURCESTRING(SBdAucuneBase, "Aucune base associée");
VW_RESOURCESTRING(SBdConnexionServiceWindows, "Connexion au service windows en cours");
VW_RESOURCESTRING(SBdServiceWindowsArrete, "Le service windows est arrêté");
VW_RESOURCESTRING(SBdAucunServiceWindows, "Aucun service windows associé");
VW_RESOURCESTRING(SBdDeconnecteControleur, "Déconnecté du contrôleur");
VW_RESOURCESTRING(SBdAMettreEnService, "À mettre en service");
VW_RESOURCESTRING(SBdClientsConnectes, "Clients connectés :");

namespace {

// clNone and the system colours hold no red, green and blue bytes to read, so the caller's default
// replaces them. For a plain colour the red is in the low byte: 0x00FF8000 gives red 0, green 128,
// blue 255.
QColor CouleurQt(TColor ACouleur, const QColor& ADefaut)
{
    if (ACouleur == clNone || EstCouleurSysteme(ACouleur)) return ADefaut;
    return QColor(GetRValue(ACouleur), GetGValue(ACouleur), GetBValue(ACouleur));
}

// Starts from the label's current font so that its family is kept; just the size and the weight
// change.
void Police(QLabel* ALabel, int32_t APoints, bool AGras)
{
    QFont f = ALabel->font();
    f.setPointSize(APoints);
    f.setBold(AGras);
    ALabel->setFont(f);
}

QIcon IconeAuthentificationRequise()
{
    return QIcon(QPixmap(QStringLiteral(":/images/png/AuthentificationRequise")));
}

// The plain band's height (the shell's, for an entity without a band of its own).
int32_t HauteurBandeauSimple()
{
    // Creates a throwaway plain band, without owner, entity or skin, purely to measure it. The
    // unique_ptr destroys it on return, and the menus and assistance it fills are dropped with the
    // locals. The labels need a text before sizeHint is read, otherwise their lines would not
    // count as they do on screen.
    QList<TypeInfosMenus> menus;
    RefPtr<IFournisseurActionsAssistance> assistance;
    const RefPtr<TInstanciateurFrameBandeauSimple> simple(NewObject<TInstanciateurFrameBandeauSimple>());
    std::unique_ptr<QWidget> bandeau(simple->CreerFrameBandeau(nullptr, nullptr, nullptr, nullptr, clNone, QString(), nullptr, menus, assistance));
    // with its two lines of text, as it shows them
    for (QLabel* l : bandeau->findChildren<QLabel*>()) l->setText(QStringLiteral("Lycée"));
    return bandeau->sizeHint().height();
}

// The items of the main menu's "Fichier", in the order they are listed here (the main window sorts
// a band's items by group first).
constexpr int32_t GroupeFichier = 1;
// the menu "Planning" of the main window's row, after the console's own menus
constexpr int32_t GroupePlanning = 40;

// The group is a running number held by the caller: it advances by one for each action marked and
// stays put for a null action, so no number is lost on a missing entry.
void Grouper(TAction* AAction, int32_t& AGroupe)
{
    if (AAction) AAction->setProperty(ProprieteGroupeMenu, AGroupe++);
}

} // namespace

// Returns a reference to one shared function object, so assigning to the result replaces the test
// for every band. Callers write EstAdministrateur()() and do not check for an empty function, so a
// replacement has to be callable.
std::function<bool()>& TFrameBandeauServeurDonneesMD::EstAdministrateur()
{
    static std::function<bool()> f = [] { return EstMembreAdministrateurs(); };
    return f;
}

// Replaceable in the same way as EstAdministrateur, except that LabelNomBaseClicDroit tests it
// first: an empty function here simply means that nothing is opened.
std::function<void(const QUrl&)>& TFrameBandeauServeurDonneesMD::OuvrirDansExplorateur()
{
    static std::function<void(const QUrl&)> f = [](const QUrl& AUrl) { QDesktopServices::openUrl(AUrl); };
    return f;
}

// Creates an action owned by the frame and registers it in ActionListServeurDonnees, which is what
// makes MettreAJourActions reach its updater. The object name is the identifier given by the
// caller, not the visible text.
TAction* TFrameBandeauServeurDonneesMD::NouvelleAction(const char* ANom, const QString& ATexte,
                                                       void (TFrameBandeauServeurDonneesMD::*AExecuter)(), TNotifyEvent AMettreAJour)
{
    auto* a = new TAction(this);
    a->setObjectName(QLatin1String(ANom));
    a->setText(ATexte);
    // A null method leaves the action without a handler, as for ActionReouvrirBase, which carries
    // a submenu instead. The frame is the context of the connection, so the connection ends with
    // it.
    if (AExecuter) QObject::connect(a, &QAction::triggered, this, [this, AExecuter] { (this->*AExecuter)(); });
    a->OnUpdate = AMettreAJour;
    ActionListServeurDonnees.Ajouter(a);
    return a;
}

// Lays out the widgets first, then creates the actions, then the menus that hold those actions. No
// entity is bound here: until LierEntite has run, the state-dependent texts are empty and the
// buttons have no action.
TFrameBandeauServeurDonneesMD::TFrameBandeauServeurDonneesMD(QWidget* AOwner, TVWSkinData* ASkinData, TColor ACouleurFond,
                                                             ISessionsClientsHttp* ASessionsHttp, IAttente* AAttente)
    : inherited(AOwner, ASkinData), FSessionsHttp(ASessionsHttp), FAttente(AAttente)
{
    setObjectName(QStringLiteral("FrameBandeauServeurDonneesMD"));
    // Without a colour of its own the band keeps its parent's background: filling is switched on
    // only when there is a real colour to paint.
    if (ACouleurFond != clNone && !EstCouleurSysteme(ACouleurFond)) {
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, CouleurQt(ACouleurFond, p.color(QPalette::Window)));
        setPalette(p);
    }
    // the pages under the band keep their place: the band is as high as the shell's plain band
    // (the scenarios of every page click at places measured under it)
    setFixedHeight(HauteurBandeauSimple());
    auto* disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->setSpacing(0);

    // two lines in the plain band's height: the state in its large type with the base's name and its four
    // buttons, then, under the words, the link with the controller and the connected clients in the smaller
    // types; the main buttons float at the right edge
    PanelEtat = new QWidget(this);
    PanelEtat->setObjectName(QStringLiteral("PanelEtat"));
    auto* lignes = new QVBoxLayout(PanelEtat);
    // The left margin is where the diode starts. The spacing of the first line then makes up the
    // difference: MargeDiode, plus the 24 pixels of the diode, plus GaucheTexte - MargeDiode - 24
    // comes to GaucheTexte. A change of the diode's width must be carried into that sum.
    lignes->setContentsMargins(MargeDiode, 0, 12, 0);
    lignes->setSpacing(0);
    auto* ligneEtat = new QHBoxLayout();
    // the words at GaucheTexte after the diode
    ligneEtat->setSpacing(GaucheTexte - MargeDiode - 24);
    auto* ligneBase = new QHBoxLayout();
    ligneBase->setSpacing(8);
    lignes->addLayout(ligneEtat);
    lignes->addLayout(ligneBase);
    ImageDiode = new QLabel(PanelEtat);
    ImageDiode->setObjectName(QStringLiteral("ImageDiode"));
    ImageDiode->setFixedSize(24, 24);
    LabelEtat = new QLabel(LoadResString(SBdServeurEnService), PanelEtat);
    LabelEtat->setObjectName(QStringLiteral("LabelEtat"));
    Police(LabelEtat, 18, true);
    // a narrow window shortens the words rather than push the buttons out
    LabelEtat->setMinimumWidth(120);
    ligneEtat->addWidget(ImageDiode, 0, Qt::AlignVCenter);
    ligneEtat->addWidget(LabelEtat, 0, Qt::AlignVCenter);

    PanelBase = new QWidget(PanelEtat);
    PanelBase->setObjectName(QStringLiteral("PanelBase"));
    auto* base = new QHBoxLayout(PanelBase);
    base->setContentsMargins(6, 0, 0, 0);
    base->setSpacing(8);
    LabelNomBase = new QLabel(PanelBase);
    LabelNomBase->setObjectName(QStringLiteral("LabelNomBase"));
    Police(LabelNomBase, 14, true);
    LabelNomBase->setMinimumWidth(60);
    // With the Ignored policy the length of the file name does not count in the layout: the label
    // takes the space left by its stretch of 1, and a long name cannot widen the band.
    LabelNomBase->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The label has no click signal of its own, so eventFilter watches it for the right button.
    LabelNomBase->installEventFilter(this);
    base->addWidget(LabelNomBase, 1, Qt::AlignVCenter);
    PanelBouton = new QWidget(PanelBase);
    PanelBouton->setObjectName(QStringLiteral("PanelBouton"));
    auto* boutons = new QHBoxLayout(PanelBouton);
    boutons->setContentsMargins(0, 0, 0, 0);
    boutons->setSpacing(4);
    // Each button joins the row as it is created, so the order of the calls below is the order on
    // screen, from left to right.
    const auto bouton = [this, boutons](const char* ANom, const char* AImage, const QString& AHint) {
        auto* b = new TVWFlatBoutonImage(PanelBouton);
        b->setObjectName(QLatin1String(ANom));
        b->setFixedSize(24, 24);
        b->SetNomImage(QLatin1String(AImage));
        b->setToolTip(AHint);
        boutons->addWidget(b);
        return b;
    };
    BtnOuvrirBase = bouton("BtnOuvrirBase", "ConsoleSystemeOuvrir", LoadResString(SBdHintOuvrirBase));
    BtnCreerBase = bouton("BtnCreerBase", "ConsoleSystemeNouveau", LoadResString(SBdHintNouvelleBase));
    ReouvreBtn = bouton("ReouvreBtn", "ConsoleSystemeRouvrir", LoadResString(SBdReouvrirBase));
    BtnFermerBase = bouton("BtnFermerBase", "ConsoleSystemeFermer", LoadResString(SBdFermerBase));
    base->addWidget(PanelBouton, 0, Qt::AlignVCenter);
    ligneEtat->addWidget(PanelBase, 1);
    // the room the floating buttons take, on both lines
    FReserveBoutons = new QWidget(PanelEtat);
    FReserveBoutons->setObjectName(QStringLiteral("ReserveBoutons"));
    ligneEtat->addWidget(FReserveBoutons);

    // under the words, at their left edge
    ligneBase->addSpacing(GaucheTexte - MargeDiode);
    LabelEtatConnexionControleur = new QLabel(PanelEtat);
    LabelEtatConnexionControleur->setObjectName(QStringLiteral("LabelEtatConnexionControleur"));
    Police(LabelEtatConnexionControleur, 12, true);
    // the line keeps its height without a text
    LabelEtatConnexionControleur->setMinimumHeight(LabelEtatConnexionControleur->fontMetrics().height());
    ligneBase->addWidget(LabelEtatConnexionControleur);
    PanelClients = new QWidget(PanelEtat);
    PanelClients->setObjectName(QStringLiteral("PanelClients"));
    auto* clients = new QHBoxLayout(PanelClients);
    clients->setContentsMargins(0, 0, 0, 0);
    clients->setSpacing(0);
    LabelClientsConnectes = new QLabel(LoadResString(SBdClientsConnectes) + u' ', PanelClients);
    LabelClientsConnectes->setObjectName(QStringLiteral("LabelClientsConnectes"));
    LabelClientsConnectesV = new QLabel(PanelClients);
    LabelClientsConnectesV->setObjectName(QStringLiteral("LabelClientsConnectesV"));
    Police(LabelClientsConnectes, 10, false);
    Police(LabelClientsConnectesV, 10, false);
    clients->addWidget(LabelClientsConnectes);
    clients->addWidget(LabelClientsConnectesV);
    ligneBase->addWidget(PanelClients);
    ligneBase->addStretch(1);
    FReserveBas = new QWidget(PanelEtat);
    FReserveBas->setObjectName(QStringLiteral("ReserveBas"));
    ligneBase->addWidget(FReserveBas);

    // These two buttons belong to PanelEtat but to no layout. PlacerBoutons gives them their
    // geometry and sizes the two reserve widgets so that the laid-out lines stop before them.
    BtnAction = new TVWButton(PanelEtat);
    BtnAction->setObjectName(QStringLiteral("BtnAction"));
    BtnActnServiceWindows = new TVWButton(PanelEtat);
    BtnActnServiceWindows->setObjectName(QStringLiteral("BtnActnServiceWindows"));
    // Hidden explicitly because PlacerBoutons tests isHidden: LierBoutonAction shows the button in
    // the SansSession state alone.
    BtnActnServiceWindows->hide();
    // the elevation is asked of the system by the action itself: the button says so
    if (!EstAdministrateur()()) BtnActnServiceWindows->setIcon(IconeAuthentificationRequise());
    // Installed once the buttons and the reserves exist, since a resize of the panel leads
    // straight to PlacerBoutons, which uses them all.
    PanelEtat->installEventFilter(this);
    disposition->addWidget(PanelEtat, 1);

    PanelSeparation = new QFrame(this);
    PanelSeparation->setObjectName(QStringLiteral("PanelSeparation"));
    PanelSeparation->setFixedHeight(2);
    PanelSeparation->setAutoFillBackground(true);
    {
        QPalette p = PanelSeparation->palette();
        // Without a skin CouleurQt receives clNone and falls back on the palette's Dark colour.
        p.setColor(QPalette::Window, CouleurQt(ASkinData ? ASkinData->JeuCouleurs.CouleurFoncee : clNone, p.color(QPalette::Dark)));
        PanelSeparation->setPalette(p);
    }
    disposition->addWidget(PanelSeparation);

    using T = TFrameBandeauServeurDonneesMD;
    // Two formatting steps: this one gives "*.archs, *.sauvs", and the action's text then becomes
    // "chiffrée (*.archs, *.sauvs) ...".
    const QString chiffrees = Format(LoadResString(SBdDeuxExtensions), {QStringLiteral(".archs"), QStringLiteral(".sauvs")});
    ActionOuvrirBase = NouvelleAction("ActionOuvrirBase", LoadResString(SBdOuvrirBase), &T::OuvrirBase, TNotifyEvent::De<&T::ActionGestionFichierBaseUpdate>(this));
    // Has no handler because it opens MenuReouvrir; the choice of an entry arrives in ReouvrirBase
    // through the recent-bases menu manager.
    ActionReouvrirBase = NouvelleAction("ActionReouvrirBase", LoadResString(SBdReouvrirBase), nullptr, TNotifyEvent::De<&T::ActionGestionFichierBaseUpdate>(this));
    ActionRecupererBaseCompactee = NouvelleAction("ActionRecupererBaseCompactee", LoadResString(SBdRecupererCompactee),
                                                  &T::RecupererBaseCompactee, TNotifyEvent::De<&T::ActionGestionFichierBaseUpdate>(this));
    ActionRecupererBaseChiffree = NouvelleAction("ActionRecupererBaseChiffree", Format(LoadResString(SBdChiffree), {chiffrees}),
                                                 &T::RecupererBaseChiffree, TNotifyEvent::De<&T::ActionGestionFichierBaseUpdate>(this));
    // Its updater asks only that the server be on, where the two recoveries above also need a
    // state that allows a change of base.
    ActionDechiffrerSeulement = NouvelleAction("ActionDechiffrerSeulement", LoadResString(SBdDechiffrerSeulement),
                                               &T::DechiffrerSeulement, TNotifyEvent::De<&T::SiServeurAllumeUpdate>(this));
    ActionNouvelleBase = NouvelleAction("ActionNouvelleBase", LoadResString(SBdNouvelleBase), &T::NouvelleBase,
                                        TNotifyEvent::De<&T::ActionGestionFichierBaseUpdate>(this));
    ActionOuvrirBaseExemple = NouvelleAction("ActionOuvrirBaseExemple", LoadResString(SBdOuvrirBaseExemple), &T::OuvrirBaseExemple,
                                             TNotifyEvent::De<&T::OuvrirBaseExempleUpdate>(this));
    ActionFermerBase = NouvelleAction("ActionFermerBase", LoadResString(SBdFermerBase), &T::FermerBase, TNotifyEvent::De<&T::FermerBaseUpdate>(this));
    ActionEnregistrer = NouvelleAction("ActionEnregistrer", LoadResString(SBdEnregistrer), &T::Enregistrer, TNotifyEvent::De<&T::EnregistrerUpdate>(this));
    ActionEnregistrerSous =
        NouvelleAction("ActionEnregistrerSous", LoadResString(SBdEnregistrerSous), &T::EnregistrerSous, TNotifyEvent::De<&T::EnregistrerSousUpdate>(this));
    ActionCreerUneCopieDeLaBase =
        NouvelleAction("ActionCreerUneCopieDeLaBase", LoadResString(SBdCreerCopie), &T::CreerCopie, TNotifyEvent::De<&T::CreerCopieUpdate>(this));
    ActionFabriquerArchiveBaseCompressee = NouvelleAction("ActionFabriquerArchiveBaseCompressee", LoadResString(SBdRecupererCompactee),
                                                          &T::FabriquerArchiveCompressee, TNotifyEvent::De<&T::FabriquerArchiveUpdate>(this));
    ActionFabriquerArchiveBaseChiffree =
        NouvelleAction("ActionFabriquerArchiveBaseChiffree", Format(LoadResString(SBdChiffree), {QStringLiteral("*.archs")}),
                       &T::FabriquerArchiveChiffree, TNotifyEvent::De<&T::FabriquerArchiveUpdate>(this));
    ActionPreparerAnneeSuivante = NouvelleAction("ActionPreparerAnneeSuivante", LoadResString(SBdPreparerAnneeSuivante),
                                                 &T::PreparerAnneeSuivante, TNotifyEvent::De<&T::PreparerAnneeSuivanteUpdate>(this));
    ActionConvertirUneBase =
        NouvelleAction("ActionConvertirUneBase", LoadResString(SBdConvertir), &T::ConvertirBase, TNotifyEvent::De<&T::ActionGestionFichierBaseUpdate>(this));
    ActionRechercherBase =
        NouvelleAction("ActionRechercherBase", LoadResString(SBdRechercher), &T::RechercherBase, TNotifyEvent::De<&T::RechercherBaseUpdate>(this));
    ActionModifierMotDePasse = NouvelleAction("ActionModifierMotDePasse", LoadResString(SBdModifierMotDePasse), &T::ModifierMotDePasse,
                                              TNotifyEvent::De<&T::ModifierMotDePasseUpdate>(this));
    // Needs no updater: LierBoutonAction puts it on the main button in the SansBase state only.
    ActionAssocierUneBase = NouvelleAction("ActionAssocierUneBase", LoadResString(SBdAssocier), &T::AssocierUneBase, TNotifyEvent());
    // The name is still unknown here; GenererFichiersHebergementUpdate fills it in.
    ActionGenererFichiersHebergement = NouvelleAction("ActionGenererFichiersHebergement", Format(LoadResString(SBdHebergement), {QString()}),
                                                      &T::GenererFichiersHebergement, TNotifyEvent::De<&T::GenererFichiersHebergementUpdate>(this));

    BtnOuvrirBase->OnClick = TNotifyEvent::De<&T::BtnOuvrirBaseClick>(this);
    BtnCreerBase->OnClick = TNotifyEvent::De<&T::BtnCreerBaseClick>(this);
    ReouvreBtn->OnClick = TNotifyEvent::De<&T::ReouvreBtnClick>(this);
    BtnFermerBase->OnClick = TNotifyEvent::De<&T::BtnFermerBaseClick>(this);

    // the recent bases: under "Rouvrir une base" in the main menu, in the association's pop-up
    // and in the pop-up of the reopen button
    MenuReouvrir = new QMenu(this);
    MenuReouvrir->setObjectName(QStringLiteral("MenuReouvrir"));
    // Setting the menu on the action turns it into a submenu entry wherever it is inserted, so the
    // main menu gets the recent bases along with the action.
    ActionReouvrirBase->setMenu(MenuReouvrir);
    PopupReouvrir = new QMenu(this);
    PopupReouvrir->setObjectName(QStringLiteral("PopupReouvrir"));
    PopupAssocier = new QMenu(this);
    PopupAssocier->setObjectName(QStringLiteral("PopupAssocier"));
    PopupAssocier->addAction(ActionOuvrirBase);
    // This submenu has a menuAction of its own, distinct from ActionReouvrirBase. That is why its
    // enabled state is copied by the connection at the end of the constructor.
    PopupAssocierReouvrir = PopupAssocier->addMenu(LoadResString(SBdReouvrirBase));
    PopupAssocierReouvrir->setObjectName(QStringLiteral("PopupAssocierReouvrir"));
    QMenu* recuperer = PopupAssocier->addMenu(LoadResString(SBdRecupererArchive));
    recuperer->setObjectName(QStringLiteral("PopupAssocierRecuperer"));
    recuperer->addAction(ActionRecupererBaseCompactee);
    recuperer->addAction(ActionRecupererBaseChiffree);
    PopupAssocier->addAction(ActionNouvelleBase);
    PopupAssocier->addAction(ActionOuvrirBaseExemple);
    // a pop-up brings its actions up to date as it opens
    for (QMenu* m : {PopupAssocier, PopupReouvrir, MenuReouvrir})
        connect(m, &QMenu::aboutToShow, this, [this] { ActionListServeurDonnees.MettreAJourActions(); });
    // The update of ActionReouvrirBase may change its enabled state twice in a row; copying at
    // each change leaves the pop-up's submenu with the final value.
    connect(ActionReouvrirBase, &QAction::changed, this,
            [this] { PopupAssocierReouvrir->menuAction()->setEnabled(ActionReouvrirBase->isEnabled()); });
}

// Unbinding here withdraws the subscription and the refresh registration, so the entity does not
// call a band that no longer exists.
TFrameBandeauServeurDonneesMD::~TFrameBandeauServeurDonneesMD()
{
    LierEntite(nullptr);
}

// Moves the band from its present entity, if it has one, to AEntite. Everything tied to the old
// entity is released before FEntite changes, because the release goes through the old pointer. A
// null AEntite stops after that first half and leaves the band unbound, which is how the
// destructor uses it.
void TFrameBandeauServeurDonneesMD::LierEntite(TGestionServeurAdministreServeurMD* AEntite)
{
    // Built from the same object and method at each call, so the value passed to Desabonner stands
    // for the same subscriber as the one passed to Abonner earlier.
    const TEvenementServeurAdministre abonne = TEvenementServeurAdministre::De<&TFrameBandeauServeurDonneesMD::SurEvenementEntite>(this);
    if (FEntite) {
        FEntite->RetirerActualisable(this, false);
        FEntite->GetInvocateurAbonnes()->Desabonner(abonne);
        // The menu manager was given the old entity's file object and a check that captures the
        // old entity, so it must go before either is replaced.
        FMenuDernieresBases.reset();
        // The buttons may show actions that belong to the old entity. Passing null drops both the
        // action and the connection to its changes.
        CopierBoutonAction(BtnAction, nullptr, false);
        CopierBoutonAction(BtnActnServiceWindows, nullptr, false);
    }
    FEntite = AEntite;
    if (!FEntite) return;
    FEntite->GetInvocateurAbonnes()->Abonner(abonne, false);
    FEntite->AjouterActualisable(this, false);
    if (TGestionASFichierBase* fichiers = Fichiers()) {
        TypeOptionsMenuDernieresBasesOuvertes options;
        // a remote server's bases lie on its machine: this one cannot say they exist
        if (!FEntite->EstLocal) options.Inclure(TypeOptionMenuDernieresBasesOuvertes::ODB_SansVerifierExistanceFichier);
        // The check captures the entity itself rather than the band's field, so it stays tied to
        // the entity whose menus it serves. For a remote server it returns false with a date of 0
        // and does not look at the local disk.
        TGestionServeurAdministreServeurMD* entite = FEntite;
        TVerificationFichierBase verification = [entite](const QString& AChemin, TDateTime& ADate) {
            ADate = 0;
            return entite->EstLocal && VerifierFichierBaseLocal(AChemin, ADate);
        };
        // A computed signature has at least one element, the maximum count, so it can never equal
        // an empty list. Clearing it makes the next refresh fill the new menus even if both
        // servers list the same bases.
        FSignatureDernieresBases.clear();
        FMenuDernieresBases = std::make_unique<TGestionMenuDernieresBasesOuvertes>(
            fichiers, QList<QMenu*>{MenuReouvrir, PopupAssocierReouvrir}, QList<QMenu*>{PopupReouvrir}, options,
            [this](QAction* AEntree) { ReouvrirBase(AEntree); }, verification);
    }
    // Comes last: it ends in ActualiserAffichage, which needs the entity, the subscription and the
    // new menu manager in place.
    LierBoutonAction();
}

// Null without an entity, and null again when the entity has no such object, so callers test the
// result rather than FEntite.
TGestionASFichierBase* TFrameBandeauServeurDonneesMD::Fichiers() const
{
    return FEntite ? FEntite->GetObjet<TGestionASFichierBase>() : nullptr;
}

// An unbound band answers SansSession, which lets the updaters run without testing the entity
// first.
uint8_t TFrameBandeauServeurDonneesMD::Etat() const
{
    return FEntite ? FEntite->EtatPlanning : EtatsPlanning::SansSession;
}

// An unbound band counts as switched off, so the actions that need a running server are disabled
// or hidden.
bool TFrameBandeauServeurDonneesMD::Eteint() const
{
    return !FEntite || FEntite->EstEteint();
}

bool TFrameBandeauServeurDonneesMD::BaseChargee() const
{
    TGestionASFichierBase* f = Fichiers();
    return f && f->FInfosBaseChargee.BaseChargee;
}

// A change of labels alone is left to the next refresh, as it cannot alter which action the button
// carries. Any other event chooses the button's action again. After a change of state, the
// connection settings page is opened only if the entity shows no page at all, so a page the user
// has chosen is not replaced.
void TFrameBandeauServeurDonneesMD::SurEvenementEntite(TGestionServeurAdministre*, TypeEvenementServeurAdministre AEvenement)
{
    if (AEvenement == TypeEvenementServeurAdministre::ESAd_SurModificationLibelles) return;
    LierBoutonAction();
    if (AEvenement != TypeEvenementServeurAdministre::ESAd_SurChangementEtat || !FEntite || !FEntite->CollectionAffichage) return;
    // the entity's default page, when none is shown yet
    TCollectionAffichage* pages = FEntite->CollectionAffichage;
    if (pages->ObjetAffichageCourant()) return;
    if (TObjetAffichage* page = pages->GetItemFromID(QString::fromLatin1(PageParametresConnexion)))
        ActiverObjetAffichage(page, false, ActivationProgramme);
}

// Makes a button mirror an action: caption, enabled state and later changes. Each of the two
// buttons has its own pair of fields, the action followed and the connection to it, and the
// references below select the pair. The followed action is held by a QPointer, which becomes null
// if the action is deleted.
void TFrameBandeauServeurDonneesMD::CopierBoutonAction(TVWButton* ABouton, QAction* AAction, bool AElevation)
{
    QPointer<QAction>& actuelle = ABouton == BtnAction ? FActionBouton : FActionServiceWindows;
    QMetaObject::Connection& connexion = ABouton == BtnAction ? FConnexionBouton : FConnexionServiceWindows;
    // Reconnecting only when the action differs keeps a single connection per button, although
    // this method runs at nearly every entity event. Without the test each call would add one more
    // handler.
    if (actuelle != AAction) {
        QObject::disconnect(connexion);
        actuelle = AAction;
        ABouton->SetAction(AAction);
        if (AAction)
            connexion = connect(AAction, &QAction::changed, ABouton, [this, ABouton] {
                // The action is read back from the button rather than captured, so the handler
                // works on what the button shows at that moment. The buttons are placed again
                // because a new caption changes the width.
                QAction* a = ABouton->Action();
                if (!a) return;
                ABouton->SetCaption(a->text());
                ABouton->setEnabled(a->isEnabled());
                PlacerBoutons();
            });
    }
    // The icon can change with the action for BtnAction alone; the service button received its own
    // in the constructor.
    if (ABouton == BtnAction) ABouton->setIcon(AElevation ? IconeAuthentificationRequise() : QIcon());
    if (!AAction) return;
    // Runs the action's updater before its text and enabled state are copied, otherwise the button
    // could show those of the previous state.
    if (auto* t = dynamic_cast<TAction*>(AAction)) t->Update();
    ABouton->SetCaption(AAction->text());
    ABouton->setEnabled(AAction->isEnabled());
}

// Chooses the main button's action from the planning state. In the SansBase state, for example,
// the button offers ActionAssocierUneBase, the service button is hidden and the four file buttons
// are shown.
void TFrameBandeauServeurDonneesMD::LierBoutonAction()
{
    if (!FEntite) return;
    const uint8_t e = Etat();
    const bool administrateur = EstAdministrateur()();
    QAction* action = nullptr;
    bool elevation = false;
    // The tests compare states as numbers, and the first match wins, so they depend on the order
    // of the EtatsPlanning values. A state added to that list falls into one of these ranges
    // without any change here. Removal needs elevation only when a Windows service is installed
    // and the user is not an administrator.
    if (e <= EtatsPlanning::PlanningInconnu) {
        action = FEntite->ActionSupprimerServeur;
        elevation = FEntite->ServiceWindowsInstalle() && !administrateur;
    } else if (e <= EtatsPlanning::RechercheControleur) {
        action = FEntite->ActionConnexion;
    } else if (e == EtatsPlanning::SansBase) {
        action = ActionAssocierUneBase;
    } else {
        action = FEntite->ActionMiseEnService;
    }
    CopierBoutonAction(BtnAction, action, elevation);
    const bool service = e == EtatsPlanning::SansSession;
    // Visibility is settled before the refresh below, because PlacerBoutons leaves room only for
    // buttons that are not hidden.
    BtnActnServiceWindows->setVisible(service);
    if (service) CopierBoutonAction(BtnActnServiceWindows, FEntite->ActionServiceWindows, !administrateur);
    PanelBouton->setVisible(e >= EtatsPlanning::SansBase);
    ActualiserAffichage();
}

// Returns without effect while no entity is bound or the entity has no file object. AForcer skips
// the comparison of signatures, not these two conditions.
void TFrameBandeauServeurDonneesMD::ActualiserMenusDernieresBases(bool AForcer)
{
    TGestionASFichierBase* f = Fichiers();
    if (!FMenuDernieresBases || !f) return;
    // rebuilt only when the server's list changed: an open menu is not emptied under the mouse at
    // each refresh
    QStringList signature{QString::number(f->GetMaxBasesOuvertesVisibles())};
    // The signature is the maximum count followed by the paths in order: a maximum of 5 with bases
    // A and B gives "5", A, B. Raising the maximum to 10 or swapping A and B is therefore enough
    // to rebuild the menus.
    for (int32_t i = 0; i < f->GetNombreBases(); ++i) signature << f->GetCheminBase(i);
    if (!AForcer && signature == FSignatureDernieresBases) return;
    FSignatureDernieresBases = signature;
    FMenuDernieresBases->ActualiserMenus();
}

// Renews everything the band shows from the entity's present state. It can be called at any time
// and as often as needed, since each text is recomputed in full, while the costlier parts, the
// recent-bases menus and the diode's picture, are skipped when unchanged.
void TFrameBandeauServeurDonneesMD::ActualiserAffichage()
{
    if (!FEntite) return;
    const uint8_t e = FEntite->GetEtatPlanning();
    ActualiserMenusDernieresBases();
    ActionOuvrirBaseExemple->setVisible(FEntite->EstLocal);
    // The label is filled in layers: first the name of the loaded file, then a message that
    // replaces it in the states where the name says nothing useful.
    LabelNomBase->clear();
    if (TGestionASFichierBase* f = Fichiers()) {
        LabelNomBase->setText(NomSansDossierServeur(f->FInfosBaseChargee.NomFichier));
        // The same rule as in ActionGestionFichierBaseUpdate: a base can be opened or created with
        // none associated or with one ready, and closed only when one is ready. The two places
        // must stay in agreement, as both set the same buttons.
        const bool fichiers = e == EtatsPlanning::SansBase || e == EtatsPlanning::Pret;
        BtnCreerBase->setEnabled(fichiers);
        BtnOuvrirBase->setEnabled(fichiers);
        ReouvreBtn->setEnabled(fichiers);
        BtnFermerBase->setEnabled(e == EtatsPlanning::Pret);
    }
    // An unknown planning and a missing session replace the file name, whereas SansBase writes its
    // message only if the name is empty.
    if (e == EtatsPlanning::PlanningInconnu) {
        LabelNomBase->setText(LoadResString(SBdPlanningInconnu));
    } else if (e == EtatsPlanning::SansBase) {
        if (LabelNomBase->text().isEmpty()) LabelNomBase->setText(LoadResString(SBdAucuneBase));
    } else if (e == EtatsPlanning::SansSession) {
        if (FEntite->ServiceWindowsInstalle())
            LabelNomBase->setText(LoadResString(FEntite->EstConnecte() ? SBdConnexionServiceWindows : SBdServiceWindowsArrete));
        else
            LabelNomBase->setText(LoadResString(SBdAucunServiceWindows));
    }
    // The hand appears under the same two conditions that LabelNomBaseClicDroit checks first: a
    // local server and a loaded base.
    LabelNomBase->setCursor(FEntite->EstLocal && BaseChargee() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // the server's label as the bar shows it
    LabelEtat->setText((FEntite->Nom.isEmpty() ? FEntite->AdresseAffichee : FEntite->Nom) + u' ' +
                       LoadResString(FEntite->GetEtat() == TypeEtatServeurAdministre::ESA_EnService ? SBdEnService : SBdIndisponible));

    // Hiding the diode does not stop its picture from being chosen below, so the right one is
    // ready when it shows again.
    ImageDiode->setVisible(e >= EtatsPlanning::PlanningInconnu);
    QString diode;
    // Green covers both in-service states, with or without the controller. SansSession and
    // NonConnecteControleur depend on the connection: red if connected, grey if not connected but
    // a Windows service is installed, and no new picture otherwise. The remaining states are red.
    if (e == EtatsPlanning::EnService || e == EtatsPlanning::EnServiceSansControleur)
        diode = QStringLiteral("DiodeVerte24");
    else if (e != EtatsPlanning::SansSession && e != EtatsPlanning::NonConnecteControleur)
        diode = QStringLiteral("DiodeRouge24");
    else if (FEntite->EstConnecte())
        diode = QStringLiteral("DiodeRouge24");
    else if (FEntite->ServiceWindowsInstalle())
        diode = QStringLiteral("DiodeGris24");
    // without a picture the last one stays
    if (!diode.isEmpty() && diode != NomImageDiode) {
        // The name is remembered so that the picture is loaded again only when it differs from the
        // one on screen.
        NomImageDiode = diode;
        ImageDiode->setPixmap(QPixmap(QStringLiteral(":/images/png/") + diode));
    }

    QString controleur;
    // EnServiceSansControleur gives a green diode together with this message: the planning is in
    // service although the link with the controller is down. The states not named here leave the
    // line empty.
    if (e == EtatsPlanning::NonConnecteControleur || e == EtatsPlanning::RechercheControleur || e == EtatsPlanning::EnServiceSansControleur)
        controleur = LoadResString(SBdDeconnecteControleur);
    else if (e == EtatsPlanning::Pret)
        controleur = LoadResString(SBdAMettreEnService);
    LabelEtatConnexionControleur->setText(controleur);

    // Stays empty outside the three states below or when the entity has no publication object, and
    // the caption is then hidden with it. LignesAProposServeur reads this label again, so its text
    // is more than decoration.
    QString clients;
    if (e == EtatsPlanning::SansBase || e == EtatsPlanning::Pret || e == EtatsPlanning::EnService)
        if (auto* publication = FEntite->GetObjet<TGestionASPublicationServeurMD>()) clients = publication->GetTexteClientsConnectes();
    LabelClientsConnectesV->setText(clients);
    LabelClientsConnectes->setVisible(!clients.isEmpty());

    // The updaters run after the state has been read and the recent-bases menus filled, because
    // the one for ActionReouvrirBase counts the entries of its menu.
    ActionListServeurDonnees.MettreAJourActions();
    if (AProposDeLaBase) AProposDeLaBase->Update();
    // Actions that belong to the entity are not in ActionListServeurDonnees, so those on the two
    // buttons are updated separately. A button without an action gives a null cast and is skipped.
    for (TVWButton* b : {BtnAction, BtnActnServiceWindows})
        if (auto* a = dynamic_cast<TAction*>(b->Action())) a->Update();
    PlacerBoutons();
}

// --- the menus

QList<TypeInfosMenus> TFrameBandeauServeurDonneesMD::GetInfosMenus()
{
    QList<TypeInfosMenus> menus;
    // The last entries use the entity's own actions, so LierEntite must come first; an unbound
    // band offers no menus.
    if (!FEntite) return menus;
    using O = TypeOptionFabricationMenus;
    const QString fichier = LoadResString(SBdFichier);
    int32_t groupe = GroupeFichier;
    // Adds one block of the "Fichier" menu, under a submenu if a title is given. The group counter
    // is shared by all the calls, and a submenu takes a number before its own actions. The nine
    // actions of the first call get 1 to 9, the submenu "Récupérer une archive" gets 10 and its
    // three actions 11 to 13.
    const auto entree = [&menus, &groupe, &fichier](const QString& ASousMenu, const QList<TAction*>& AActions,
                                                    const QList<TypeOptionsFabricationMenus>& AOptions) {
        TypeInfosMenus m;
        m.MenusPeres << TypeInfosMenuPere{fichier, false, 0};
        if (!ASousMenu.isEmpty()) m.MenusPeres << TypeInfosMenuPere{ASousMenu, false, groupe++};
        // The options list may be shorter than the actions: value(i) gives a default-constructed
        // set of options past its end.
        for (qsizetype i = 0; i < AActions.size(); ++i) {
            Grouper(AActions[i], groupe);
            m.Actions << TypeAction{AActions[i], AOptions.value(i)};
        }
        menus << m;
    };
    // The fifth set of options falls on ActionEnregistrer, the fifth action. Inserting an action
    // before it means adding an empty set here, or the break moves to its neighbour.
    entree({}, {ActionOuvrirBase, ActionReouvrirBase, ActionNouvelleBase, ActionFermerBase, ActionEnregistrer, ActionEnregistrerSous,
                ActionCreerUneCopieDeLaBase, ActionPreparerAnneeSuivante, ActionOuvrirBaseExemple},
           {{}, {}, {}, {}, {O::OFM_Break}});
    entree(LoadResString(SBdRecupererArchive), {ActionRecupererBaseChiffree, ActionRecupererBaseCompactee, ActionDechiffrerSeulement}, {});
    entree(LoadResString(SBdFabriquerArchive), {ActionFabriquerArchiveBaseCompressee, ActionFabriquerArchiveBaseChiffree}, {});
    // These actions belong to the entity, and the group number is written on them as a property,
    // so numbering them again after another binding simply overwrites it.
    entree({}, {FEntite->ActionArretApplication, FEntite->ActionServiceWindows}, {{O::OFM_Break}, {O::OFM_Elevation}});
    entree(LoadResString(SBdUtilitaires), {ActionConvertirUneBase, ActionRechercherBase, ActionModifierMotDePasse}, {});
    menus << TypeInfosMenus{} << TypeInfosMenus{};
    entree(LoadResString(SBdMenuHebergement), {ActionGenererFichiersHebergement}, {});
    menus << TypeInfosMenus{};
    // the planning's own commands, also under the main button
    TypeInfosMenus planning;
    planning.MenusPeres << TypeInfosMenuPere{LoadResString(SBdPlanning), false, GroupePlanning};
    planning.Actions << TypeAction{FEntite->ActionMiseEnService, {}} << TypeAction{FEntite->ActionConnexion, {}}
                     << TypeAction{FEntite->ActionSupprimerServeur, {O::OFM_Break}};
    menus << planning;
    return menus;
}

// Takes over two actions that the configuration menu already owns: the band replaces their
// handlers but does not create or own them. Either may be null.
void TFrameBandeauServeurDonneesMD::LierActionsAPropos(TAction* AAProposDe, TAction* AAProposDeLaBase)
{
    // Kept because this action is not in ActionListServeurDonnees: ActualiserAffichage has to
    // update it by hand.
    AProposDeLaBase = AAProposDeLaBase;
    using T = TFrameBandeauServeurDonneesMD;
    if (AAProposDeLaBase) {
        AAProposDeLaBase->setVisible(true);
        AAProposDeLaBase->OnUpdate = TNotifyEvent::De<&T::AProposDeLaBaseUpdate>(this);
        AAProposDeLaBase->OnExecute = TNotifyEvent::De<&T::AProposDeLaBaseExecute>(this);
    }
    if (AAProposDe) AAProposDe->OnExecute = TNotifyEvent::De<&T::AProposDeExecute>(this);
}

void TFrameBandeauServeurDonneesMD::AProposDeLaBaseExecute(QObject*)
{
    // the entity unlocks first
    if (FEntite) FEntite->AfficherAProposDeLaBase();
}

TypeLignesAProposServeur TFrameBandeauServeurDonneesMD::LignesAProposServeur()
{
    // with a base associated or possible (states 4 to 7): what the connected server is and serves
    TypeLignesAProposServeur lignes;
    // An empty list tells AProposDeExecute's dialog that there is nothing to add about a server.
    if (!FEntite || Etat() < EtatsPlanning::SansBase) return lignes;
    lignes.append(qMakePair(LoadResString(SBdAProposPlanning), FEntite->GetLibelleComplet()));
    if (FEntite->InformationApplication)
        lignes.append(qMakePair(LoadResString(SBdAProposServeur), FEntite->InformationApplication->GetNomAvecVersion(4, 0)));
    const TGestionASFichierBase* f = Fichiers();
    lignes.append(qMakePair(LoadResString(SBdAProposBase), f && f->FInfosBaseChargee.BaseChargee
                                                                ? NomSansDossierServeur(f->FInfosBaseChargee.NomFichier)
                                                                : LoadResString(SBdAucuneBase)));
    // Taken from the band's label rather than computed again, so it shows what the last
    // ActualiserAffichage wrote.
    if (Etat() >= EtatsPlanning::EnService) lignes.append(qMakePair(LoadResString(SBdClientsConnectes), LabelClientsConnectesV->text()));
    return lignes;
}

void TFrameBandeauServeurDonneesMD::AProposDeExecute(QObject*)
{
    AfficherAProposMD(FEntite && FEntite->InformationApplication ? FEntite->InformationApplication.Get() : nullptr,
                      LignesAProposServeur());
}

// --- the handlers

void TFrameBandeauServeurDonneesMD::Commande(const std::function<void(TGestionASFichierBase*)>& AOperation, bool AActualiser)
{
    // Common path of the file commands. Nothing runs if the user does not unlock the entity, and
    // the operation receives a file object that is never null. The two catch blocks below sort the
    // outcomes: EAbort ends the command silently, any other standard exception becomes a message.
    if (!FEntite || !FEntite->Deverrouiller()) return;
    TGestionASFichierBase* f = Fichiers();
    if (!f) return;
    try {
        AOperation(f);
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        // the operations leave a missing service to their caller; they show every other failure
        MessageInformationSansTitre(TexteException(e));
    }
    // Reached after a failure too, so the band shows the state the operation really left. FEntite
    // is tested again because the binding may have changed while the operation ran.
    if (AActualiser && FEntite) FEntite->ForcerActualisation(true, 0, 0);
}

void TFrameBandeauServeurDonneesMD::OuvrirBase()
{
    Commande([](TGestionASFichierBase* F) { F->OuvrirBase(); }, true);
}

// The path is read before the command starts and captured by value, because the menus holding
// AEntree can be rebuilt in the meantime. An entry that stands for no base gives an empty path and
// is ignored.
void TFrameBandeauServeurDonneesMD::ReouvrirBase(QAction* AEntree)
{
    const QString chemin = FMenuDernieresBases ? FMenuDernieresBases->GetBaseDuMenuReouvrir(AEntree) : QString();
    if (chemin.isEmpty()) return;
    Commande([chemin](TGestionASFichierBase* F) { F->OuvrirFichierBase(chemin); }, true);
}

void TFrameBandeauServeurDonneesMD::RecupererBaseCompactee()
{
    Commande([](TGestionASFichierBase* F) { F->RecupererBaseCompactee(QString()); }, false);
}

void TFrameBandeauServeurDonneesMD::RecupererBaseChiffree()
{
    Commande([](TGestionASFichierBase* F) { F->OuvrirSauvegardeOuArchive(); }, false);
}

void TFrameBandeauServeurDonneesMD::DechiffrerSeulement()
{
    Commande([](TGestionASFichierBase* F) { F->DechiffrerArchive(); }, false);
}

void TFrameBandeauServeurDonneesMD::NouvelleBase()
{
    Commande([](TGestionASFichierBase* F) { F->CreerBase(); }, true);
}

// Handed to the entity directly: neither the unlocking nor the error message of Commande applies
// on this path.
void TFrameBandeauServeurDonneesMD::OuvrirBaseExemple()
{
    if (FEntite) FEntite->OuvrirBaseExemple();
}

void TFrameBandeauServeurDonneesMD::FermerBase()
{
    Commande([](TGestionASFichierBase* F) { F->FermerBase(); }, false);
}

// Goes through the action so that the button and the menu entry share one path, including the
// forced refresh.
void TFrameBandeauServeurDonneesMD::BtnOuvrirBaseClick(QObject*)
{
    ActionOuvrirBase->trigger();
}

void TFrameBandeauServeurDonneesMD::BtnCreerBaseClick(QObject*)
{
    ActionNouvelleBase->trigger();
}

// Calls the operation itself instead of triggering ActionFermerBase, and so asks for a forced
// refresh, which the menu entry's handler does not.
void TFrameBandeauServeurDonneesMD::BtnFermerBaseClick(QObject*)
{
    Commande([](TGestionASFichierBase* F) { F->FermerBase(); }, true);
}

void TFrameBandeauServeurDonneesMD::Enregistrer()
{
    Commande([](TGestionASFichierBase* F) { F->EnregistrerBase(); }, false);
}

void TFrameBandeauServeurDonneesMD::EnregistrerSous()
{
    Commande([](TGestionASFichierBase* F) { F->EnregistrerBaseSous(); }, false);
}

void TFrameBandeauServeurDonneesMD::CreerCopie()
{
    Commande([](TGestionASFichierBase* F) { F->CreerCopieBase(); }, false);
}

// The flag passed to FabriquerArchive is the one difference from FabriquerArchiveChiffree: true
// makes the compressed archive, false the encrypted one.
void TFrameBandeauServeurDonneesMD::FabriquerArchiveCompressee()
{
    Commande([](TGestionASFichierBase* F) { F->FabriquerArchive(true); }, false);
}

void TFrameBandeauServeurDonneesMD::FabriquerArchiveChiffree()
{
    Commande([](TGestionASFichierBase* F) { F->FabriquerArchive(false); }, false);
}

void TFrameBandeauServeurDonneesMD::PreparerAnneeSuivante()
{
    Commande([](TGestionASFichierBase* F) { F->PreparerAnneeSuivante(); }, false);
}

void TFrameBandeauServeurDonneesMD::ConvertirBase()
{
    Commande([](TGestionASFichierBase* F) { F->ConvertirBase(); }, false);
}

void TFrameBandeauServeurDonneesMD::RechercherBase()
{
    // the entity unlocks, and searches only a local server's machine
    if (FEntite) FEntite->RechercherUneBase();
}

// Stands outside Commande because it works on the user base, not on the file object, so it repeats
// the unlocking test itself.
void TFrameBandeauServeurDonneesMD::ModifierMotDePasse()
{
    if (!FEntite || !FEntite->Deverrouiller()) return;
    auto* base = FEntite->GetObjet<TGestionASBaseUTI>();
    if (!base || !base->GetGestionBase()) return;
    // the operator is the user of the console's session on this server
    RefPtr<IEditionMotDePasse> edition;
    TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(edition);
    // A registered extension comes first and also receives the sessions; the function set by
    // EditionMotDePasseControleur is the fallback. With neither, nothing happens, and
    // ModifierMotDePasseUpdate disables the action in that case.
    if (edition) {
        edition->EditerMotDePasse(base->GetGestionBase(), FEntite->GetGestionSessions());
    } else if (const TEditionMotDePasseControleur f = EditionMotDePasseControleur()) {
        f(base->GetGestionBase());
    }
}

// Handler of the main button in the SansBase state: it offers the ways to obtain a base in a
// pop-up instead of starting one of them.
void TFrameBandeauServeurDonneesMD::AssocierUneBase()
{
    // where the click was, before a login box moves the mouse
    const QPoint point = QCursor::pos();
    if (!FEntite || !FEntite->Deverrouiller()) return;
    ActionListServeurDonnees.MettreAJourActions();
    PopupAssocier->popup(point);
}

void TFrameBandeauServeurDonneesMD::ReouvreBtnClick(QObject*)
{
    // The lower left corner of BtnCreerBase, the left neighbour of the clicked button: for a
    // button 24 pixels high, the point (0, 24) inside it turned into screen coordinates.
    const QPoint point = BtnCreerBase->mapToGlobal(QPoint(0, BtnCreerBase->height()));
    if (!FEntite || !FEntite->Deverrouiller()) return;
    // Forced because the signature holds only the maximum count and the paths: a file that
    // appeared or vanished on disk since the last refresh would not change it.
    ActualiserMenusDernieresBases(true);
    PopupReouvrir->popup(point);
}

void TFrameBandeauServeurDonneesMD::GenererFichiersHebergement()
{
    if (FEntite) FEntite->GenererFichiersHebergementBase();
}

// Opens the folder of the loaded base after a right click on its name. For a base at
// /bases/lycee/essai, the folder opened is /bases/lycee.
void TFrameBandeauServeurDonneesMD::LabelNomBaseClicDroit()
{
    // the server names its file: only a local server's folder is this machine's, and only the
    // folder is opened, never the file itself
    if (!FEntite || !FEntite->EstLocal || !BaseChargee()) return;
    const QFileInfo base(Fichiers()->FInfosBaseChargee.NomFichier);
    const QDir dossier = base.absoluteDir();
    // A relative name would be resolved against this program's current directory and lead to an
    // unrelated folder, so it is refused, as is a folder that does not exist.
    if (!base.isAbsolute() || !dossier.exists()) return;
    if (OuvrirDansExplorateur()) OuvrirDansExplorateur()(QUrl::fromLocalFile(dossier.absolutePath()));
}

// --- the updates

void TFrameBandeauServeurDonneesMD::ActionGestionFichierBaseUpdate(QObject* ASender)
{
    // Shared by several actions: the sender is enabled when the state allows a change of base. As
    // a side effect the four buttons of the band are set too, so any of these updates brings them
    // into line.
    const uint8_t e = Etat();
    const bool fichiers = e == EtatsPlanning::SansBase || e == EtatsPlanning::Pret;
    if (auto* a = qobject_cast<QAction*>(ASender)) a->setEnabled(fichiers);
    BtnCreerBase->setEnabled(fichiers);
    ReouvreBtn->setEnabled(fichiers);
    BtnOuvrirBase->setEnabled(fichiers);
    BtnFermerBase->setEnabled(e == EtatsPlanning::Pret);
    // Reopening also needs something to reopen. The entry named ParametrageDernieresBases is
    // always left out of the count, along with separators and hidden entries, so a menu holding
    // nothing else disables the action.
    if (ASender == ActionReouvrirBase) {
        bool entree = false;
        for (QAction* a : MenuReouvrir->actions())
            if (!a->isSeparator() && a->isVisible() && a->objectName() != QLatin1String("ParametrageDernieresBases")) entree = true;
        ActionReouvrirBase->setEnabled(fichiers && entree);
    }
}

// Weaker than ActionGestionFichierBaseUpdate: the state of the base plays no part, only whether
// the server is on.
void TFrameBandeauServeurDonneesMD::SiServeurAllumeUpdate(QObject* ASender)
{
    if (auto* a = qobject_cast<QAction*>(ASender)) a->setEnabled(!Eteint());
}

void TFrameBandeauServeurDonneesMD::FermerBaseUpdate(QObject*)
{
    ActionFermerBase->setEnabled(Etat() == EtatsPlanning::Pret);
}

// Needs unsaved changes as well as the Pret state; EnregistrerSousUpdate asks for the state alone,
// as saving under another name makes sense without changes.
void TFrameBandeauServeurDonneesMD::EnregistrerUpdate(QObject*)
{
    TGestionASFichierBase* f = Fichiers();
    ActionEnregistrer->setEnabled(Etat() == EtatsPlanning::Pret && f && f->FInfosBaseChargee.SessionModifiee);
}

void TFrameBandeauServeurDonneesMD::EnregistrerSousUpdate(QObject*)
{
    ActionEnregistrerSous->setEnabled(Etat() == EtatsPlanning::Pret);
}

// Accepts the states from Pret upward, so unlike saving it is not limited to Pret itself. The test
// on the loaded base is still needed, since the state alone does not prove one.
void TFrameBandeauServeurDonneesMD::CreerCopieUpdate(QObject*)
{
    const uint8_t e = Etat();
    ActionCreerUneCopieDeLaBase->setEnabled(BaseChargee() && !Eteint() && e >= EtatsPlanning::Pret);
}

// Hides the entry instead of greying it. Both archive actions share this updater and are told
// apart by the sender.
void TFrameBandeauServeurDonneesMD::FabriquerArchiveUpdate(QObject* ASender)
{
    if (auto* a = qobject_cast<QAction*>(ASender)) a->setVisible(!Eteint() && BaseChargee());
}

void TFrameBandeauServeurDonneesMD::PreparerAnneeSuivanteUpdate(QObject*)
{
    ActionPreparerAnneeSuivante->setVisible(!Eteint());
}

// Visibility depends on the server being local, the enabled state on the common rule. The sender
// is passed on because that rule enables whichever action it receives. RechercherBaseUpdate
// follows the same pattern.
void TFrameBandeauServeurDonneesMD::OuvrirBaseExempleUpdate(QObject* ASender)
{
    ActionOuvrirBaseExemple->setVisible(FEntite && FEntite->EstLocal);
    ActionGestionFichierBaseUpdate(ASender);
}

void TFrameBandeauServeurDonneesMD::RechercherBaseUpdate(QObject* ASender)
{
    ActionRechercherBase->setVisible(FEntite && FEntite->EstLocal);
    ActionGestionFichierBaseUpdate(ASender);
}

// Tests only that some editor exists, by the same two routes as ModifierMotDePasse. The unlocking
// and the presence of a user base are checked at the click.
void TFrameBandeauServeurDonneesMD::ModifierMotDePasseUpdate(QObject*)
{
    ActionModifierMotDePasse->setVisible(true);
    RefPtr<IEditionMotDePasse> edition;
    TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(edition);
    ActionModifierMotDePasse->setEnabled(edition || EditionMotDePasseControleur());
}

// The text follows the loaded base: a file whose name without extension is Essai gives Essai.HMRL.
// With no name the placeholder is filled with nothing, and the entry is hidden anyway if no base
// is loaded.
void TFrameBandeauServeurDonneesMD::GenererFichiersHebergementUpdate(QObject*)
{
    TGestionASFichierBase* f = Fichiers();
    const QString nom = f ? NomSansDossierServeur(f->FInfosBaseChargee.NomFichier) : QString();
    ActionGenererFichiersHebergement->setText(
        Format(LoadResString(SBdHebergement), {nom.isEmpty() ? QString() : SansExtensionServeur(nom) + QStringLiteral(".HMRL")}));
    ActionGenererFichiersHebergement->setVisible(!Eteint() && BaseChargee());
}

void TFrameBandeauServeurDonneesMD::AProposDeLaBaseUpdate(QObject*)
{
    // The action arrives through LierActionsAPropos, which may be given null or not be called at
    // all.
    if (!AProposDeLaBase) return;
    TGestionASFichierBase* f = Fichiers();
    AProposDeLaBase->setText(Format(LoadResString(SBdAProposDe), {f ? NomSansDossierServeur(f->FInfosBaseChargee.NomFichier) : QString()}));
    AProposDeLaBase->setVisible(!Eteint() && BaseChargee());
}

// --- placing

bool TFrameBandeauServeurDonneesMD::eventFilter(QObject* AObjet, QEvent* AEvenement)
{
    // The resize is observed and then passed on, so the panel still handles it normally.
    if (AObjet == PanelEtat && AEvenement->type() == QEvent::Resize) PlacerBoutons();
    // Only the right button is taken: returning true stops the event there, while the other
    // buttons go on to the label.
    if (AObjet == LabelNomBase && AEvenement->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(AEvenement)->button() == Qt::RightButton) {
        LabelNomBaseClicDroit();
        return true;
    }
    return inherited::eventFilter(AObjet, AEvenement);
}

// Places the visible buttons from the right edge leftwards, BtnAction first. Taking a margin of 10
// and a panel 1000 wide, a button of 100 sits at 890 and leaves droite at 880; a second one of 80
// sits at 800 and leaves 790. The reserve is then 210, the width both lines keep free.
void TFrameBandeauServeurDonneesMD::PlacerBoutons()
{
    int32_t droite = PanelEtat->width() - MargeBouton;
    for (TVWButton* b : {BtnAction, BtnActnServiceWindows}) {
        // Tests the explicit hidden flag, not isVisible, which would be false for both buttons
        // while the window itself is not shown yet.
        if (b->isHidden()) continue;
        b->AjusterTaille();
        const QSize t = b->sizeHint();
        // Centred on the height of the whole panel, not on one of its lines, which is why room is
        // reserved on both lines.
        b->setGeometry(droite - t.width(), (PanelEtat->height() - t.height()) / 2, t.width(), t.height());
        b->raise();
        droite -= t.width() + MargeBouton;
    }
    const int32_t reserve = PanelEtat->width() - droite;
    // setFixedWidth also sets the minimum width, so this comparison recognises a reserve already
    // in place and spares the layout a new pass at each refresh.
    for (QWidget* w : {FReserveBoutons, FReserveBas})
        if (w->minimumWidth() != reserve) w->setFixedWidth(reserve);
}

// --- the factory

TInstanciateurFrameBandeauServeurMD::TInstanciateurFrameBandeauServeurMD(ISessionsClientsHttp* ASessionsHttp, IAttente* AAttente)
    : inherited(true), FSessionsHttp(ASessionsHttp), FAttente(AAttente)
{
}

// Creates a band and fills the two output parameters with what the main window needs around it.
// The band becomes a child of AOwner and is returned as a plain pointer; without an owner the
// caller has to delete it.
QWidget* TInstanciateurFrameBandeauServeurMD::CreerFrameBandeau(QWidget* AOwner, QMenuBar* AMenuPrincipal, TEntiteAdministrable* AEntite,
                                                                TVWSkinData* ASkinData, TColor ACouleurFond,
                                                                const QString& ANomLogoAssistance,
                                                                TGestionMenuConfiguration* AGestionMenuConfiguration,
                                                                QList<TypeInfosMenus>& AInfosMenus,
                                                                RefPtr<IFournisseurActionsAssistance>& AFournisseurAssistance)
{
    // Both outputs are reset first, so nothing from a previous band remains when the entity is
    // null.
    AInfosMenus.clear();
    AFournisseurAssistance = nullptr;
    auto* bandeau = NewObject<TFrameBandeauServeurDonneesMD>(AOwner, ASkinData, ACouleurFond, FSessionsHttp.Get(), FAttente.Get());
    // The window that holds the main menu is preferred; the owner's window serves when there is no
    // menu, and with neither the field is null.
    bandeau->FenetrePrincipale = AMenuPrincipal ? AMenuPrincipal->window() : (AOwner ? AOwner->window() : nullptr);
    auto* serveur = dynamic_cast<TGestionServeurAdministreServeurMD*>(AEntite);
    // The cast above gives null for an entity of another type. The band is then created unbound
    // and its menu list is empty.
    bandeau->LierEntite(serveur);
    AInfosMenus = bandeau->GetInfosMenus();
    if (AGestionMenuConfiguration)
        bandeau->LierActionsAPropos(AGestionMenuConfiguration->Action_APropos, AGestionMenuConfiguration->Action_AProposDeLaBase);
    // Depends on AEntite, not on the result of the cast, so an entity of another type still gets
    // its assistance actions.
    if (AEntite)
        AFournisseurAssistance = RefPtr<IFournisseurActionsAssistance>(
            NewObject<TFournisseurActionsAssistanceAdminServeurMDAvecBase>(AEntite, ANomLogoAssistance));
    return bandeau;
}
