/*
 * Shows the state of the controller's connection in a banner above the console, with a button that
 * mirrors the entity's connection action and a menu action for changing the password. The factory
 * at the end creates the banner, attaches the entity and then collects the menus, which need that
 * entity. From then on the entity's state-change event drives everything: the banner refreshes,
 * the entity's display is refreshed, and the plannings page comes forward or the lock is released.
 * The registration function ties this banner, the console's pages and the controller entity
 * together, so that one factory call yields an entity and its banner factory sharing the same HTTP
 * sessions.
 */
#include "console/controleur/FrameBandeauClientControleurMD.h"
#include "console/controleur/FrameASListeServeurDonnees.h"
#include "console/users/EditionMotDePasse.h"
#include "console/users/FicheMDUtilisateurs.h"
#include "console/users/FicheProfilsUtilisateurs.h"
#include "console/users/FicheListesAffectationUtilisateurs.h"
#include "console/users/import/GestionImportUtilisateurs.h"
#include "console/users/pages/InstanciateurFrameMDUtilisateurs.h"
#include "console/controleur/InstanciateurFrameParametresConnexionClientControleur.h"
#include "CommunProduits/Affichage/boutons/CustomVerrouillageAdmin.h"
#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/controles/Skinnable.h"
#include "CommunProduits/Affichage/ecransprincipaux/GestionMenuConfiguration.h"
#include "CommunProduits/Affichage/saisie/CollectionAffichage.h"
#include "application/parametres/ParametresConnexionServiceNTClient.h"
#include "application/parametres/PersistanceParametresApplicatif.h"
#include "baseutilisateurs/GestionBaseUtilisateurs.h"
#include "console/shell/FicheAProposDeMD.h"
#include "console/shell/FournisseursActionsAssistance.h"
#include "core/DictionnaireExtensions.h"
#include "sessions/login/ServicesLoginVelloria.h"
#include "sessions/sessions/GestionSessionsUtilisateurs.h"
#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// A test's own change, in place of the screens'.
TEditionMotDePasseControleur& EditionMotDePasseImposee()
{
    // A function-local static, built at first use and shared by the setter, the getter and the
    // menu action. While it is empty, the registered screens are used.
    static TEditionMotDePasseControleur e;
    return e;
}

// The user-base screens' password change; none until they are registered.
RefPtr<IEditionMotDePasse> EditionMotDePasse()
{
    // Looked up again at each call instead of being cached, so a screen registered after the
    // banner was built is still found. The pointer stays null when there is none.
    RefPtr<IEditionMotDePasse> e;
    TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(e);
    return e;
}

// clNone and system colours carry no RGB value to split, so they give the default. Otherwise red
// is the low byte: 0x00C08040 gives red 64, green 128, blue 192.
QColor CouleurQt(TColor ACouleur, const QColor& ADefaut)
{
    if (ACouleur == clNone || EstCouleurSysteme(ACouleur)) return ADefaut;
    return QColor(GetRValue(ACouleur), GetGValue(ACouleur), GetBValue(ACouleur));
}

} // namespace

void DefinirEditionMotDePasseControleur(TEditionMotDePasseControleur AEdition)
{
    // Replaces any earlier override for the whole process. Passing an empty function brings the
    // registered screens back.
    EditionMotDePasseImposee() = std::move(AEdition);
}

TEditionMotDePasseControleur EditionMotDePasseControleur()
{
    // The override wins over the registered screens. An empty result means no password change is
    // possible, which is what the menu action tests to enable itself.
    if (EditionMotDePasseImposee()) return EditionMotDePasseImposee();
    const RefPtr<IEditionMotDePasse> e = EditionMotDePasse();
    if (!e) return {};
    // The capture by value holds a reference on the service, so the function stays usable after
    // this call returns. It passes no sessions and drops the result, unlike the menu action, which
    // needs both.
    return [e](IGestionNetBaseUtilisateurs* AGestionBase) { e->EditerMotDePasse(AGestionBase, nullptr); };
}

TFrameBandeauClientControleurMD::TFrameBandeauClientControleurMD(QWidget* AOwner, TVWSkinData* ASkinData, TColor ACouleurFond,
                                                                 ISessionsClientsHttp* ASessionsHttp, IAttente* AAttente)
    : inherited(AOwner, ASkinData), FSessionsHttp(ASessionsHttp), FAttente(AAttente), FCouleurFond(ACouleurFond)
{
    setObjectName(QStringLiteral("FrameBandeauClientControleurMD"));
    // The background is filled only for a real colour. With clNone or a system colour the palette
    // is left as inherited.
    if (ACouleurFond != clNone && !EstCouleurSysteme(ACouleurFond)) {
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, CouleurQt(ACouleurFond, p.color(QPalette::Window)));
        setPalette(p);
    }
    auto* disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->setSpacing(0);
    PanelEtat = new QWidget(this);
    PanelEtat->setObjectName(QStringLiteral("PanelEtat"));
    auto* textes = new QVBoxLayout(PanelEtat);
    textes->setContentsMargins(12, 6, 12, 6);
    LabelGestionDesPlannings = new QLabel(QStringLiteral("Gestion des plannings"), PanelEtat);
    LabelGestionDesPlannings->setObjectName(QStringLiteral("LabelGestionDesPlannings"));
    QFont titre = LabelGestionDesPlannings->font();
    titre.setPointSize(18);
    titre.setBold(true);
    LabelGestionDesPlannings->setFont(titre);
    LabelEtat = new QLabel(PanelEtat);
    LabelEtat->setObjectName(QStringLiteral("LabelEtat"));
    QFont etat = LabelEtat->font();
    etat.setPointSize(14);
    etat.setBold(true);
    LabelEtat->setFont(etat);
    for (QLabel* l : {LabelGestionDesPlannings, LabelEtat}) {
        // The Ignored policy takes the text's width out of the layout's minimum, so a long
        // connection state cannot force the console to be wider; the label is cut instead.
        l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        textes->addWidget(l);
    }
    // the button floats at the panel's right edge, over the texts' free room
    BtnAction = new TVWButton(PanelEtat);
    // The button is a child of the panel but is never added to its layout, so PlacerBouton alone
    // gives it its size and position.
    BtnAction->setObjectName(QStringLiteral("BtnAction"));
    // As no layout moves the button, the panel's resizes are watched here to place it again.
    PanelEtat->installEventFilter(this);
    disposition->addWidget(PanelEtat);
    PanelSeparation = new QFrame(this);
    PanelSeparation->setObjectName(QStringLiteral("PanelSeparation"));
    PanelSeparation->setFixedHeight(2);
    PanelSeparation->setAutoFillBackground(true);
    {
        QPalette p = PanelSeparation->palette();
        // Without skin data the colour is clNone, which CouleurQt turns into the palette's dark
        // shade, so the line stays visible either way.
        p.setColor(QPalette::Window, CouleurQt(ASkinData ? ASkinData->JeuCouleurs.CouleurFoncee : clNone, p.color(QPalette::Dark)));
        PanelSeparation->setPalette(p);
    }
    disposition->addWidget(PanelSeparation);

    ActionModifierMotDePasse = new TAction(this);
    ActionModifierMotDePasse->setText(QStringLiteral("Modifier le mot de passe..."));
    // Visibility and enabling are worked out when the action is updated, not here: the entity is
    // not attached yet at this point.
    ActionModifierMotDePasse->OnUpdate = TNotifyEvent::De<&TFrameBandeauClientControleurMD::ActualiserActionModifierMotDePasse>(this);
    ActionModifierMotDePasse->OnExecute = TNotifyEvent::De<&TFrameBandeauClientControleurMD::ExecuterActionModifierMotDePasse>(this);
    ActionListControleur.Ajouter(ActionModifierMotDePasse);
}

TFrameBandeauClientControleurMD::~TFrameBandeauClientControleurMD()
{
    // Detaching removes the subscriptions, so the entity no longer calls a banner that is being
    // destroyed.
    SetEntite(nullptr);
}

// Detaches from the former entity before attaching to the new one, so the banner never listens to
// two. Null only detaches, and giving the same entity again simply subscribes afresh.
void TFrameBandeauClientControleurMD::SetEntite(TGestionServeurAdministreClientControleur* AEntite)
{
    // Built once for both uses: unsubscribing must name the same method and object as the
    // subscription did.
    const TEvenementServeurAdministre abonne = TEvenementServeurAdministre::De<&TFrameBandeauClientControleurMD::SurEvenementEntite>(this);
    if (FEntite) {
        FEntite->RetirerActualisable(this, false);
        FEntite->GetInvocateurAbonnes()->Desabonner(abonne);
        // Cuts the connections from the former action to this banner, including the lambda below,
        // which has this banner as its context object.
        if (FEntite->ActionConnexion) QObject::disconnect(FEntite->ActionConnexion, nullptr, this, nullptr);
        BtnAction->SetAction(nullptr);
    }
    FEntite = AEntite;
    if (!FEntite) return;
    FEntite->GetInvocateurAbonnes()->Abonner(abonne, false);
    FEntite->AjouterActualisable(this, false);
    BtnAction->SetAction(FEntite->ActionConnexion);
    connect(FEntite->ActionConnexion, &QAction::changed, this, [this] { CopierAction(); });
    // Events only report later changes, so the current state is read once now.
    Actualiser();
}

// Caption, enabling and visibility are copied by hand from the action to the button. The placing
// comes last because a new caption changes the button's width, and its left edge depends on that
// width.
void TFrameBandeauClientControleurMD::CopierAction()
{
    QAction* a = FEntite ? FEntite->ActionConnexion : nullptr;
    if (!a) return;
    BtnAction->SetCaption(a->text());
    BtnAction->setEnabled(a->isEnabled());
    BtnAction->setVisible(a->isVisible());
    PlacerBouton();
}

void TFrameBandeauClientControleurMD::Actualiser()
{
    if (!FEntite) return;
    LabelEtat->setText(FEntite->GetLibelleEtatConnexion());
    // The actions are updated before the copy, so that the button takes their fresh state. The
    // explicit copy also covers an update that changes nothing and so emits no signal.
    if (FEntite->ActionConnexion) FEntite->ActionConnexion->Update();
    ActionModifierMotDePasse->Update();
    CopierAction();
}

void TFrameBandeauClientControleurMD::SurEvenementEntite(TGestionServeurAdministre*, TypeEvenementServeurAdministre AEvenement)
{
    if (AEvenement == TypeEvenementServeurAdministre::ESAd_SurChangementEtat) SurChangementEtat();
}

void TFrameBandeauClientControleurMD::SurChangementEtat()
{
    // The banner is refreshed first, then the entity's display, and only then is the state acted
    // on, so that the page is chosen on a refreshed display.
    if (!FEntite) return;
    Actualiser();
    FEntite->ForcerActualisation(true, 0, 0);
    switch (FEntite->GetEtatConnexionControleur()) {
    case 4: {
        // logged in: the plannings come forward
        TObjetAffichage* page =
            FEntite->CollectionAffichage ? FEntite->CollectionAffichage->GetItemFromID(QString::fromLatin1(PageListePlannings)) : nullptr;
        // The collection may be absent or may lack the plannings page; the current page then
        // stays.
        if (!page) break;
        // When the console is locked, or has no display control, the page object is activated
        // directly as a programmed activation. Otherwise the display control selects it by its
        // identifier.
        if (FEntite->Verrouille || !FEntite->ControleAffichage) ActiverObjetAffichage(page, false, ActivationProgramme);
        else FEntite->ControleAffichage->SelectionnerPage(page->Identifiant());
        break;
    }
    // This state neither changes the page nor touches the lock, unlike the default case, which
    // releases it.
    case 3:
        break;
    default:
        // a controller that is not connected shows no administration page: the console's lock goes
        if (FEntite->Verrouillage) FEntite->Verrouillage->SetVerrouille(false);
        break;
    }
}

// The list is empty without an entity, so SetEntite must come before this call.
QList<TypeInfosMenus> TFrameBandeauClientControleurMD::GetMenus()
{
    QList<TypeInfosMenus> menus;
    if (!FEntite) return menus;
    TypeInfosMenus fichier;
    // the main window's own "Fichier" takes them
    ConstruireInfosMenus(fichier, {QStringLiteral("&Fichier")}, {false}, {0}, {FEntite->ActionConnexion}, {{}});
    TypeInfosMenus utilitaires;
    // The lists run in parallel, one item per menu level: two captions here, hence two flags and
    // two positions, against one of each for the connection action above.
    ConstruireInfosMenus(utilitaires, {QStringLiteral("&Fichier"), QStringLiteral("Utilitaires")}, {false, false}, {0, 0},
                         {ActionModifierMotDePasse}, {{}});
    menus << fichier << utilitaires;
    return menus;
}

void TFrameBandeauClientControleurMD::ActualiserActionModifierMotDePasse(QObject*)
{
    // Having no entity counts as state 0, which hides the action. In state 3 or 4 it shows, but
    // greyed when neither an override nor a registered screen can change the password.
    const uint8_t e = FEntite ? FEntite->GetEtatConnexionControleur() : 0;
    ActionModifierMotDePasse->setVisible(e == 3 || e == 4);
    ActionModifierMotDePasse->setEnabled(bool(EditionMotDePasseControleur()));
}

void TFrameBandeauClientControleurMD::ExecuterActionModifierMotDePasse(QObject*)
{
    // Unlocking comes before any change; if it is refused, nothing is opened.
    if (!FEntite || !FEntite->Deverrouiller()) return;
    // An override replaces the whole procedure, including the locking that follows a successful
    // change.
    if (EditionMotDePasseImposee()) {
        EditionMotDePasseImposee()(FEntite->GestionBase());
        return;
    }
    const RefPtr<IEditionMotDePasse> edition = EditionMotDePasse();
    // The sessions are passed along here, and only a true result goes on to lock the console. If
    // the change is not made, the console stays as it was.
    if (!edition || !edition->EditerMotDePasse(FEntite->GestionBase(), FEntite->GetGestionSessions())) return;
    // the session was opened with the former password: the console locks, the next login takes the new one
    if (FEntite->Verrouillage) FEntite->Verrouillage->SetVerrouille(true);
}

void TFrameBandeauClientControleurMD::AfficherAPropos()
{
    RefPtr<IInformationApplication> information;
    TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(information);
    AfficherAProposMD(information.Get());
}

bool TFrameBandeauClientControleurMD::eventFilter(QObject* AObjet, QEvent* AEvenement)
{
    // The event is only observed: it is still passed on, so the panel and its layout handle the
    // resize as usual.
    if (AObjet == PanelEtat && AEvenement->type() == QEvent::Resize) PlacerBouton();
    return inherited::eventFilter(AObjet, AEvenement);
}

void TFrameBandeauClientControleurMD::PlacerBouton()
{
    BtnAction->AjusterTaille();
    const QSize t = BtnAction->sizeHint();
    // Right-aligned and centred in height. In a panel 600 by 70 with a button of 120 by 30, the
    // left edge is at 480 less MargeBouton and the top at 20.
    BtnAction->setGeometry(PanelEtat->width() - MargeBouton - t.width(), (PanelEtat->height() - t.height()) / 2, t.width(),
                           t.height());
    // The labels stretch across the panel's width, so the button has to be kept above them to be
    // seen and clicked.
    BtnAction->raise();
}

// --- the factory

namespace {

void AfficherAProposBandeau(void* ABandeau, QObject*)
{
    // A cast from void* adjusts nothing, so the pointer stored in the event must have been exactly
    // a TFrameBandeauClientControleurMD*, not one of its bases.
    static_cast<TFrameBandeauClientControleurMD*>(ABandeau)->AfficherAPropos();
}

} // namespace

QWidget* TInstanciateurFrameBandeauClientControleurMD::CreerFrameBandeau(
    QWidget* AOwner, QMenuBar*, TEntiteAdministrable* AEntite, TVWSkinData* ASkinData, TColor ACouleurFond,
    const QString& ANomLogoAssistance, TGestionMenuConfiguration* AGestionMenuConfiguration, QList<TypeInfosMenus>& AInfosMenus,
    RefPtr<IFournisseurActionsAssistance>& AFournisseurAssistance)
{
    auto* bandeau =
        NewObject<TFrameBandeauClientControleurMD>(AOwner, ASkinData, ACouleurFond, FSessionsHttp.Get(), FAttente.Get());
    // An entity of another kind gives null here: the banner is still created, but stays unattached
    // and brings no menus.
    bandeau->SetEntite(dynamic_cast<TGestionServeurAdministreClientControleur*>(AEntite));
    AInfosMenus = bandeau->GetMenus();
    if (AGestionMenuConfiguration) AGestionMenuConfiguration->Action_APropos->OnExecute = TNotifyEvent(&AfficherAProposBandeau, bandeau);
    // Depends on the entity received, not on the cast above, so any non-null entity gets its
    // assistance actions.
    AFournisseurAssistance =
        AEntite ? RefPtr<IFournisseurActionsAssistance>(NewObject<TFournisseurActionsAssistanceAdminServeurMD>(AEntite, ANomLogoAssistance))
                : nullptr;
    return bandeau;
}

// --- the registration

void DeclarerControleur()
{
    DeclarerServicesLoginVelloria();
    DeclarerFicheProfilsUtilisateurs();
    DeclarerFicheListesAffectationUtilisateurs();
    // The function runs later with the entity whose page is wanted, so the user base and the
    // rights are that entity's own. The tabs are flags combined into one value.
    EnregistrerInstanciateurPageControleur(PageUtilisateursReseau, [](TGestionServeurAdministreClientControleurServeurMD* AEntite) {
        return RefPtr<IInstanciateurFrameAS>(NewObject<TInstanciateurFrameMDUtilisateurs>(
            AEntite, AEntite->GestionBase(), AEntite->Droits(), OngletListeUtilisateurs | OngletProfilsUtilisateurs | OngletAffectationsUtilisateurs,
            nullptr, NewObject<TGestionImportUtilisateursAS>(AEntite->GestionBase(), AEntite, AEntite->Droits(), nullptr), nullptr));
    });
    DeclarerPageConnexionControleur();
    DeclarerPageListePlannings();
    DefinirFabriqueEntiteControleur([](const TypeContexteInstanciationServeursDonnees& AContexte) {
        TypePersonnalisationInstanciateurServeurs r;
        RefPtr<IVerrouillageAdministrationAuthentification> verrouillage;
        // Looked up each time an entity is made, so the lock may be registered after this
        // declaration. It stays null when there is none.
        TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(verrouillage);
        const RefPtr<IStockageFichiers> stockage(NewObject<TStockageDisqueProtege>());
        // Held in a local reference so that the settings stay alive while the entity is being
        // constructed from the raw pointer.
        const RefPtr<IPersistanceParametresApplicatif> parametres(
            TPersistanceParametresApplicatif::CreateSurFichier(FichierParametresControleur(), nullptr, stockage.Get()).Get());
        // The running program's own path goes in as the server executable, which the plannings
        // page later receives in its parameters.
        r.EntiteInstanciateurServeurs = NewObject<TGestionServeurAdministreClientControleurServeurMD>(
            parametres.Get(), verrouillage.Get(), AContexte.GestionTraitementDiffere, AContexte.InformationApplication,
            QCoreApplication::applicationFilePath(), AContexte.SessionsHttp, AContexte.Attente);
        // The banner factory gets the same sessions and waiting object as the entity, and passes
        // them to the banners it creates.
        r.InstanciateurFrameBandeau = RefPtr<IInstanciateurFrameAdminServeur>(
            NewObject<TInstanciateurFrameBandeauClientControleurMD>(AContexte.SessionsHttp, AContexte.Attente));
        return r;
    });
}
