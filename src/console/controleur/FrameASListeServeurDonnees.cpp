/*
 * Builds the page that shows the plannings in a selection list and offers the actions that fit the
 * chosen row. Its factory, registered by page name, collects the entity's services when the page
 * is asked for. The constructor lays out the panels, registers the page with the entity and runs
 * the first Actualiser, which hands over to Remplir to check the operator's rights and fill the
 * list. List events come back through a small container object and update the button, while clicks
 * and menu entries are passed on to the content object. That content exists only once an operator
 * with rights has been seen, so handlers test FContenu first.
 */
#include "console/controleur/FrameASListeServeurDonnees.h"

#include "CommunProduits/Affichage/boutons/MenuVelloria.h"
#include "CommunProduits/Affichage/boutons/VWPopupMenu.h"
#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/conteneurs/VWSkinPanel.h"
#include "CommunProduits/Affichage/drawing/Imagerie.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/listeselection/ListeSelec.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"
#include "application/ServiceControlManager.h"
#include "baseutilisateurs/BaseXiUTI.h"
#include "baseutilisateurs/GestionBaseUtilisateurs.h"
#include "console/controleur/GestionServeurAdministreClientControleur.h"
#include "console/users/GestionASParametresAffichage.h"
#include "core/ResourceString.h"
#include "core/system/InfoSysteme.h"
#include "database/base/InterfacesSessionsBase.h"
#include "platform/ServiceManager.h"
#include "servers/GestionServeursAdministres.h"
#include "sessions/login/MachineAEtats.h"
#include "sessions/sessions/SessionUtilisateur.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QVBoxLayout>

// Carries no trailing space: Actualiser adds one between it and the operator's identity.
VW_RESOURCESTRING(SLPPlanningsDe, "Plannings de");
VW_RESOURCESTRING(SLPPlannings, "Plannings");
VW_RESOURCESTRING(SLPDroitsInsuffisants, "Vos droits d'accès sont insuffisants.");
VW_RESOURCESTRING(SLPPasAutorise, "Vous n'avez pas les autorisations pour administrer un planning");
VW_RESOURCESTRING(SLPCreerPlanning, "Créer un planning");
VW_RESOURCESTRING(SLPInstaller, "Installer");
VW_RESOURCESTRING(SLPDemarrer, "Démarrer");
VW_RESOURCESTRING(SLPAdministrer, "Administrer");
VW_RESOURCESTRING(SLPMenuAdministrer, "Administrer le planning");
VW_RESOURCESTRING(SLPMenuDupliquer, "Dupliquer");
VW_RESOURCESTRING(SLPMenuSupprimer, "Supprimer le planning sélectionné");
VW_RESOURCESTRING(SLPMenuInstaller, "Installer en tant que service windows");
VW_RESOURCESTRING(SLPMenuDemarrer, "Démarrer le service windows associé");
VW_RESOURCESTRING(SLPMenuArreter, "Arrêter le service Windows associé");
VW_RESOURCESTRING(SLPMenuSupprimerService, "Supprimer le service Windows associé");
VW_RESOURCESTRING(SLPMenuVoirGUID, "Voir le GUID");
VW_RESOURCESTRING(SLPTitreGUID, "GUID");
VW_RESOURCESTRING(SLPPersonnaliserColonnes, "Personnaliser les colonnes de la liste");

using E = TypeEtatServeurAdministre;
using L = TypeEtatLocalisationServeurDonnes;

namespace {

// The columns' keys in the settings' file and their widths at 96 dpi, in the columns' order.
struct TypeColonnePersistee
{
    // Read through QLatin1String, so a key must stay within Latin-1.
    const char* Cle;
    int32_t Largeur;
};
// The constructor uses the index in this table as the column number, so the entries must follow
// the order of ColonnesPlannings. An entry too many does not compile, but a missing one would
// compile and leave a null key with width 0.
constexpr TypeColonnePersistee ColonnesListePlannings[ColonnesPlannings::Nombre] = {
    {"Nom", 200}, {"NomPublie", 150}, {"Base", 250}, {"Localisation", 150}, {"Administrateur", 150}};

// The list's container: forwards to the page while it lives.
class TContainerListePlannings : public TAvecInterfaces<TObjetInterfacable, IContainerListeSelec>
{
    VW_CLASS(TContainerListePlannings, TObjetInterfacable)
public:
    explicit TContainerListePlannings(TFrameASListeServeurDonneesModeLanceur* APage) : inherited(true), FPage(APage) {}
    // The empty overrides are list events this page has no reaction to; only selection and edit
    // state are passed on.
    void SurResultatRemplissage(TListeSelec*, int32_t) override {}
    void SurChangementSelection(TListeSelec* AListe) override
    {
        if (FPage) FPage->SurChangementSelection(AListe);
    }
    void SurRedimensionnementListe(TListeSelec*, int32_t, int32_t) override {}
    void SurEtatEdition(TListeSelec* AListe, bool AEdition) override
    {
        if (FPage) FPage->SurEtatEdition(AListe, AEdition);
    }
    void SurModificationContenu(TListeSelec*, int32_t, int32_t) override {}

private:
    // Goes null when the page's QWidget part is destroyed, so a later list event is dropped. It is
    // still set while the page's own destructor body runs, so events raised there do reach the
    // page.
    QPointer<TFrameASListeServeurDonneesModeLanceur> FPage;
};

// The elevation shield of the actions the system asks an administrator's password for (none when it cannot be drawn).
QIcon IconeBouclier(bool AAvecBouclier)
{
    // The flag is tested first, so no image is drawn when no shield is wanted. The null icon
    // returned then also clears a shield left on the button by the previous selection.
    QImage image;
    if (!AAvecBouclier || !IconeShieldWindows(image)) return {};
    return QIcon(QPixmap::fromImage(image));
}

// Follows user base, session service, current session and its identity, and gives null as soon as
// one link is absent or the identity is not a TQuiUTI. An exception while reaching the session
// counts as no operator, which Remplir shows as a page without list or message.
TQuiUTI* OperateurDe(IGestionBaseUtilisateurs* AGestion)
{
    TBaseXiUTI* base = AGestion ? AGestion->GetBaseXi() : nullptr;
    if (!base) return nullptr;
    try {
        if (const auto sessions = Interroger<IGestionSessionsUtilisateurs>(base->FournisseurSession()))
            if (const auto accesseur = sessions->GetAccesseurSessionCourante())
                if (const auto session = accesseur->GetSessionCourante()) return dynamic_cast<TQuiUTI*>(session->GetQui());
    } catch (const std::exception&) {
    }
    return nullptr;
}

} // namespace

// The display settings are the ones given, else the entity's, else null; with null the columns
// keep their default widths and nothing is saved.
TFrameASListeServeurDonneesModeLanceur::TFrameASListeServeurDonneesModeLanceur(
    QWidget* AOwner, TEntiteAdministrable* AEntite, const TypeParametresFrameASListeServeurDonneesMD& AParametres)
    : inherited(AOwner), FEntite(AEntite), FGestionBaseUtilisateurs(AParametres.GestionBaseUtilisateurs),
      FParametresConnexion(AParametres.StockageParametresConnexionClient),
      FInstanciateurParametresServiceNT(AParametres.InstanciateurParametresServiceNT),
      FInformationsMachineAEtats(AParametres.InformationsMachineAEtats),
      FCheminExecutableServeur(AParametres.CheminCompletExecutableServeur),
      FNotificationDemandeAction(AParametres.NotificationDemandeAction), FRegistre(AParametres.Registre),
      FOperateur(AParametres.Operateur), FNomMachineLocale(AParametres.NomMachineLocale),
      FParametresAffichage(AParametres.ParametresAffichage ? AParametres.ParametresAffichage
                           : AEntite                       ? AEntite->GetObjet<TGestionASParametresAffichage>()
                                                           : nullptr)
{
    setObjectName(QStringLiteral("TFrameASListeServeurDonneesModeLanceur"));
    // A replaceable function rather than a stored answer: it is called again at each single
    // selection and each menu opening, so a substitute set after construction takes effect from
    // the next one.
    EstAdministrateurSysteme = &EstMembreAdministrateurs;
    auto* colonne = new QVBoxLayout(Contenu());
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);
    PanelTitreListe = new TVWSkinPanel(Contenu());
    PanelTitreListe->setObjectName(QStringLiteral("PanelTitreListe"));
    PanelTitreListe->SetShowCaption(true);
    PanelTitreListe->setFixedHeight(26);
    PanelTitreListe->SetCaption(QString());
    colonne->addWidget(PanelTitreListe);
    PanelPrincipal = new TVWSkinPanel(Contenu());
    PanelPrincipal->setObjectName(QStringLiteral("PanelPrincipal"));
    PanelPrincipal->SetShowCaption(true);
    colonne->addWidget(PanelPrincipal, 1);
    auto* principal = new QVBoxLayout(PanelPrincipal);
    principal->setContentsMargins(3, 3, 3, 3);
    principal->setSpacing(3);
    PanelBouton = new TVWSkinPanel(PanelPrincipal);
    PanelBouton->setObjectName(QStringLiteral("PanelBouton"));
    PanelBouton->setFixedHeight(34);
    auto* ligneBouton = new QHBoxLayout(PanelBouton);
    ligneBouton->setContentsMargins(3, 3, 3, 3);
    BtnInstallerService = new TVWButton(PanelBouton);
    BtnInstallerService->setObjectName(QStringLiteral("BtnInstallerService"));
    BtnInstallerService->setText(LoadResString(SLPInstaller));
    // Hidden until SurChangementSelection finds exactly one readable planning selected.
    BtnInstallerService->setVisible(false);
    connect(BtnInstallerService, &QPushButton::clicked, this, [this] { BtnInstallerServiceClick(); });
    ligneBouton->addWidget(BtnInstallerService);
    ligneBouton->addStretch(1);
    principal->addWidget(PanelBouton);
    PanelListe = new TVWSkinPanel(PanelPrincipal);
    PanelListe->setObjectName(QStringLiteral("PanelListe"));
    principal->addWidget(PanelListe, 1);

    // The list receives only the bare pointer, so this member keeps the container alive for it;
    // the destructor deletes the list before letting the container go.
    FContainer = RefPtr<IContainerListeSelec>(NewObject<TContainerListePlannings>(this));
    FListe = TListeSelec::CreateIntegree(PanelListe, FContainer.Get());
    FListe->setObjectName(QStringLiteral("ListePlannings"));
    FListe->SetAlign(TAlign::alClient);
    auto* dansListe = new QVBoxLayout(PanelListe);
    dansListe->setContentsMargins(0, 0, 0, 0);
    dansListe->addWidget(FListe);
    QList<int32_t> colonnes, largeurs;
    QStringList cles;
    // Numbers, widths and keys are built in one pass so that position c means the same column in
    // the three lists.
    for (int32_t c = 0; c < ColonnesPlannings::Nombre; ++c) {
        colonnes << c;
        largeurs << ColonnesListePlannings[c].Largeur;
        cles << QLatin1String(ColonnesListePlannings[c].Cle);
    }
    FListe->DefinirColonnes(colonnes, largeurs, {}, cles);
    // the columns as this user left them
    if (FParametresAffichage) {
        // Declared with the same keys and default widths as the list itself, before the settings
        // are loaded.
        FParametresAffichage->DeclarerListe(QLatin1String(ElementListePlannings), QLatin1String(CleListePlannings), ColonnesPersistees());
        try {
            FParametresAffichage->ChargerSiNecessaire();
        } catch (const std::exception&) {
            // an unreadable file: the default layout
        }
        // Outside the try, so the list is tied to the settings even after a failed load and the
        // layout can still be saved when the page closes.
        FListe->SetPersistanceColonnes(FParametresAffichage->PersistanceListe(QLatin1String(CleListePlannings)), true,
                                       LoadResString(SLPPersonnaliserColonnes), 0);
    }
    FListe->DefinirLignesTitre({0});
    FListe->DefinirColonnesEditables({0, 1, 2, 3, 4}, {0});
    FListe->SetLibellesCreation(LoadResString(SLPCreerPlanning), LoadResString(SLPCreerPlanning));
    // The list's callbacks hold the page weakly and do nothing once it is gone.
    const QPointer<TFrameASListeServeurDonneesModeLanceur> moi(this);
    FListe->SetProcPopupMenu([moi](TVWPopupMenu* AMenu, TListeSelec* AListe, const TypeLignesSelec& ALignes) {
        if (moi) moi->InitialiserPopupMenuListePlannings(AMenu, AListe, ALignes);
    });
    FListe->ListeChoix->OnMouseMove = [moi](QObject*, Qt::KeyboardModifiers, int32_t X, int32_t Y) {
        if (moi) moi->SuivreSouris(X, Y);
    };
    // Done once the widgets and the list exist, since a refresh from the entity uses them. Without
    // an entity the page is refreshed only by direct calls to Actualiser.
    if (FEntite) FEntite->AjouterActualisable(this, false);
    Actualiser();
}

TFrameASListeServeurDonneesModeLanceur::~TFrameASListeServeurDonneesModeLanceur()
{
    // First of all, so that the entity cannot ask for a refresh of a page whose list and content
    // are being taken down.
    if (FEntite) FEntite->RetirerActualisable(this, false);
    // the list gives its column layout to the settings as it goes (a list never shown has none of its own)
    if (FListe && FContenu && FParametresAffichage) {
        FListe->SauverColonnes();
        try {
            FParametresAffichage->Enregistrer();
        } catch (const std::exception&) {
            // a settings file that cannot be written loses this layout, not the page
        }
    }
    // the list first: it lets go of the content it shows
    if (FListe) {
        // Detached from PanelListe and deleted by hand: left to Qt's parent-child cleanup, the
        // list would go only after this body, when the content it shows is already freed.
        FListe->setParent(nullptr);
        delete FListe;
        FListe = nullptr;
    }
    if (FContenu) {
        FreeObject(FContenu);
        FContenu = nullptr;
    }
    FContainer = nullptr;
}

// Static, so the list's layout can be declared to the settings without making a page.
QList<QPair<QString, int32_t>> TFrameASListeServeurDonneesModeLanceur::ColonnesPersistees()
{
    QList<QPair<QString, int32_t>> r;
    for (const TypeColonnePersistee& c : ColonnesListePlannings) r.append({QLatin1String(c.Cle), c.Largeur});
    return r;
}

TQuiUTI* TFrameASListeServeurDonneesModeLanceur::Operateur() const
{
    // A supplied function replaces the session entirely: if it returns null there is no operator,
    // and the session is not tried.
    return FOperateur ? FOperateur() : OperateurDe(FGestionBaseUtilisateurs.Get());
}

// The title is set before Remplir because Remplir overwrites it when the list is refused: a known
// user without rights ends with "Plannings", an unknown one with an empty title. In the other
// order the operator's name would come back on the refused page.
void TFrameASListeServeurDonneesModeLanceur::Actualiser()
{
    TQuiUTI* qui = Operateur();
    if (qui) PanelTitreListe->SetCaption(LoadResString(SLPPlanningsDe) + QStringLiteral(" ") + qui->GetIdentite(5));
    Remplir();
}

void TFrameASListeServeurDonneesModeLanceur::Remplir()
{
    // The selection is remembered by the servers' own numbers, since rows can move during the
    // refill. A row that gives number 0 has no planning behind it and is left out.
    QList<uint32_t> choisis;
    if (FContenu)
        for (int32_t l : FListe->GetLignesSelectionnees())
            if (const uint32_t n = FContenu->Table()->LigneEnNumero(l)) choisis << FContenu->Table()->NumeroEnNumeroVrai(n);
    // an edit in progress keeps its list and editor
    if (FEnEdition) return;
    TQuiUTI* qui = Operateur();
    // Either right is enough to see the list; a null operator falls through to the refusal below.
    if (qui && (qui->EstSuperAdministrateur() || qui->EstAdminBasePotentiel())) {
        PanelPrincipal->SetCaption(QString());
        PanelListe->setVisible(true);
        PanelBouton->setVisible(true);
        // Made once and then kept, even if the list is hidden later. The initial sort by name is
        // set only here, so a refresh does not undo the column the user has since sorted on.
        if (!FContenu) {
            auto* table = NewObject<TTableAffServeurDonnees>(FGestionBaseUtilisateurs.Get(), FInstanciateurParametresServiceNT.Get(),
                                                             FRegistre.Get(), FNomMachineLocale);
            // Set before the table's first Configurer below, so that the first read already uses
            // the supplied operator.
            if (FOperateur) table->FournisseurOperateur = FOperateur;
            FContenu = NewObject<TContenuServeurDonnees>(table, FEntite, FGestionBaseUtilisateurs.Get(), FParametresConnexion.Get(),
                                                         FInstanciateurParametresServiceNT.Get(), FCheminExecutableServeur,
                                                         FNotificationDemandeAction.Get());
            // Called before the list receives the content, so the hook can adjust it before
            // anything is shown.
            if (SurCreationContenu) SurCreationContenu(FContenu);
            using O = TypeOptionListeSelec;
            FListe->SetContenu(FContenu, {O::cSelecAvecLigneNouveau, O::cSelecEditableDoubleClic, O::cSelecSupprAvecInfoFantome,
                                          O::cSelecAvecColonnesManuelles});
            // sorted by name; a title click sorts on its column
            FListe->DefinirTri(ColonnesPlannings::Nom, 1, -1, 0);
        }
        // The table is read again before the list is redrawn from it; the reverse order would draw
        // the former rows.
        FContenu->Table()->Configurer();
        FListe->Actualiser(false);
        // the same plannings chosen again, wherever their rows went
        TypeLignesSelec lignes;
        // Turns each remembered server number into its article and then into its present row. A
        // planning chosen at row 4 that now sits at row 2 is selected at 2; one that no longer has
        // a row gives a negative value and is dropped.
        for (uint32_t s : choisis)
            if (const int32_t l = FContenu->Table()->NumeroEnLigne(FContenu->Table()->ArticleDeServeurDonnees(s)); l >= 0) lignes << l;
        if (!lignes.isEmpty()) FListe->SelectionnerLignesGrille(lignes);
        // Called directly because a planning's state may have changed while the same row stays
        // selected, and the button's caption depends on that state.
        SurChangementSelection(FListe);
        FListe->show();
        return;
    }
    PanelListe->setVisible(false);
    PanelBouton->setVisible(false);
    // Only an operator with a non-zero user number is told that rights are missing. With no
    // operator, or number 0, both captions are emptied and the page stays blank.
    const bool connu = qui && qui->GetNumeroUtilisateur() != 0;
    PanelPrincipal->SetCaption(connu ? LoadResString(SLPDroitsInsuffisants) + QStringLiteral(" ") + LoadResString(SLPPasAutorise)
                                     : QString());
    PanelTitreListe->SetCaption(connu ? LoadResString(SLPPlannings) : QString());
}

void TFrameASListeServeurDonneesModeLanceur::SurEtatEdition(TListeSelec*, bool AEdition)
{
    // Remplir reads this flag and leaves the rows alone while it is true. Clearing it does not
    // itself start a refill.
    FEnEdition = AEdition;
}

void TFrameASListeServeurDonneesModeLanceur::SurChangementSelection(TListeSelec* AListe)
{
    // Hidden first, so that each early return (no content, none or several rows, a row that cannot
    // be read) leaves no button for a planning that is not selected.
    BtnInstallerService->setVisible(false);
    if (!FContenu || !AListe) return;
    const TypeLignesSelec lignes = AListe->GetLignesSelectionnees();
    TypeAffServeurDonnees c;
    if (lignes.size() != 1 || !FContenu->Table()->LireLigneServeur(FContenu->Table()->LigneEnNumero(lignes.first()), c)) return;
    // No service installed gives "Installer"; a service installed with the planning in state
    // ESA_EteintAvecService gives "Démarrer"; any other state with a service gives "Administrer".
    // The first two exclude each other through ServiceNTInstalle.
    const bool installer = !c.ServiceNTInstalle;
    const bool demarrer = c.ServiceNTInstalle && c.Etat == E::ESA_EteintAvecService;
    BtnInstallerService->setText(LoadResString(installer ? SLPInstaller : demarrer ? SLPDemarrer : SLPAdministrer));
    // Hides the button only for a planning on other machines that is not in state
    // ESA_EteintSansService. So a remote one in ESA_EteintAvecService has no button, a remote one
    // in ESA_EteintSansService keeps it, and a local one has it in any state.
    const bool visible = !(c.EtatLocalisation == L::SurAutresPostes && c.Etat != E::ESA_EteintSansService);
    // the system asks for an administrator's password for these two
    const bool bouclier = (installer || demarrer) && !(EstAdministrateurSysteme && EstAdministrateurSysteme());
    // The property records that a shield is wanted even when the icon could not be drawn.
    BtnInstallerService->setProperty("bouclier", bouclier);
    BtnInstallerService->setIcon(IconeBouclier(bouclier));
    BtnInstallerService->setVisible(visible);
}

void TFrameASListeServeurDonneesModeLanceur::SuivreSouris(int32_t X, int32_t Y)
{
    int32_t colonne = -1, ligne = 0, niveau = 0;
    // The tests run in order: the cell is looked up only with a content, and EstCelluleLien is
    // asked only for a found cell with a row of 0 or more.
    const bool lien = FContenu && FListe->CelluleSousSouris(X, Y, colonne, ligne, niveau) && ligne >= 0 &&
                      FContenu->EstCelluleLien(ligne, colonne);
    const TCursor curseur = lien ? crHandPoint : crDefault;
    // This runs at each mouse move, so the cursor is set only when it really changes.
    if (FListe->ListeChoix->GetCursor() != curseur) FListe->ListeChoix->SetCursor(curseur);
}

void TFrameASListeServeurDonneesModeLanceur::BtnInstallerServiceClick()
{
    // The same call whichever caption the button shows. The menu's administer, install and start
    // entries also pass true; only its entry that removes the service passes false.
    if (FContenu) FContenu->InstallerOuSupprimerService(FListe, true);
}

void TFrameASListeServeurDonneesModeLanceur::InitialiserPopupMenuListePlannings(TVWPopupMenu* AMenu, TListeSelec* AListe,
                                                                                const TypeLignesSelec& ALignes)
{
    if (!AMenu) return;
    // Emptied before the checks, so that a selection other than one readable planning gives an
    // empty menu instead of the previous one's entries.
    AMenu->clear();
    TypeAffServeurDonnees c;
    if (!FContenu || ALignes.size() != 1 || !FContenu->Table()->LireLigneServeur(FContenu->Table()->LigneEnNumero(ALignes.first()), c))
        return;
    const QPointer<TFrameASListeServeurDonneesModeLanceur> moi(this);
    const QPointer<TListeSelec> liste(AListe);
    // This helper captures by reference and may only be used during this call. The slot it
    // connects outlives the call, so it copies the operation and the guarded pointers, and checks
    // page, list and content again when the entry is chosen.
    const auto action = [&](const QString& ATexte, std::function<void(TContenuServeurDonnees*, TListeSelec*)> AOperation) {
        return AMenu->addAction(ATexte, this, [moi, liste, AOperation] {
            if (moi && liste && moi->FContenu) AOperation(moi->FContenu, liste);
        });
    };
    // The service manager is asked only when a service is installed. Otherwise 0 is a filler
    // without effect, as the entries that depend on the service's state are hidden then.
    const uint32_t etatService = c.ServiceNTInstalle ? TServiceControlManager::EtatDuServiceNT(c.IdentifiantServiceWindows) : 0;
    const bool arrete = etatService == ServiceState::Stopped;
    const bool enMarche = etatService == ServiceState::Running;
    const bool local = c.EtatLocalisation != L::SurAutresPostes;
    const bool eteint = c.Etat == E::ESA_EteintSansService || c.Etat == E::ESA_EteintAvecService;
    const bool bouclier = !(EstAdministrateurSysteme && EstAdministrateurSysteme());

    // Any state but stopped qualifies. For a local service that is neither stopped nor running,
    // this entry is visible while start, stop and remove are all greyed.
    action(LoadResString(SLPMenuAdministrer), [](TContenuServeurDonnees* C, TListeSelec* L) { C->InstallerOuSupprimerService(L, true); })
        ->setVisible(c.ServiceNTInstalle && !arrete && local);
    action(LoadResString(SLPMenuDupliquer), [](TContenuServeurDonnees* C, TListeSelec* L) { C->Dupliquer(L); })->setEnabled(local);
    // Copied because the slot runs after ALignes, a reference to the caller's list, may have gone.
    const TypeLignesSelec lignes = ALignes;
    QAction* supprimer = action(LoadResString(SLPMenuSupprimer), [lignes](TContenuServeurDonnees* C, TListeSelec* L) {
        C->Supprimer(L, lignes);
        L->Actualiser(true);
    });
    // Offered only for a planning that is off; one that is off but on another machine shows the
    // entry greyed.
    supprimer->setVisible(eteint);
    supprimer->setEnabled(eteint && local);
    AMenu->addSeparator()->setVisible(c.Etat == E::ESA_EteintSansService);
    QList<QAction*> services;
    services << action(LoadResString(SLPMenuInstaller), [](TContenuServeurDonnees* C, TListeSelec* L) { C->InstallerOuSupprimerService(L, true); });
    services.last()->setVisible(!c.ServiceNTInstalle);
    // The same condition that hides the button in SurChangementSelection; here the entry stays
    // visible and is only greyed.
    services.last()->setEnabled(!(!local && c.Etat != E::ESA_EteintSansService));
    services << action(LoadResString(SLPMenuDemarrer), [](TContenuServeurDonnees* C, TListeSelec* L) { C->InstallerOuSupprimerService(L, true); });
    services.last()->setVisible(c.ServiceNTInstalle);
    services.last()->setEnabled(local && arrete);
    services << action(LoadResString(SLPMenuArreter), [](TContenuServeurDonnees* C, TListeSelec* L) { C->ArreterService(L); });
    services.last()->setVisible(c.ServiceNTInstalle);
    services.last()->setEnabled(local && enMarche);
    services << action(LoadResString(SLPMenuSupprimerService),
                       [](TContenuServeurDonnees* C, TListeSelec* L) { C->InstallerOuSupprimerService(L, false); });
    services.last()->setVisible(c.ServiceNTInstalle);
    // A service can be removed only once stopped, and from its own machine; a running one must
    // first go through the stop entry.
    services.last()->setEnabled(local && arrete);
    const QIcon icone = IconeBouclier(bouclier);
    // The four service entries share one shield decision, unlike the button, which shows none when
    // its action is to administer.
    for (QAction* a : services) {
        a->setProperty("bouclier", bouclier);
        a->setIcon(icone);
    }
    if (TMenuVelloria::EstVisible()) {
        AMenu->addSeparator();
        // Copied out of the row, which is a local variable gone by the time the entry is chosen.
        const QString guid = c.GUID;
        AMenu->addAction(LoadResString(SLPMenuVoirGUID), this, [guid] { MessageInformation(guid, LoadResString(SLPTitreGUID)); });
    }
}

QWidget* TInstanciateurFrameASListeServeurDonneesMD::CreerFrame(QWidget* AOwner)
{
    // Each call passes the same stored parameters, so pages made by one factory share their
    // services.
    return new TFrameASListeServeurDonneesModeLanceur(AOwner, FEntite, FParametres);
}

void DeclarerPageListePlannings()
{
    EnregistrerInstanciateurPageControleur(PageListePlannings, [](TGestionServeurAdministreClientControleurServeurMD* AEntite) {
        // Fields not set here keep their defaults: the operator then comes from the user base's
        // session and the display settings from the entity.
        TypeParametresFrameASListeServeurDonneesMD p;
        p.GestionBaseUtilisateurs = AEntite->GestionBase();
        p.InstanciateurParametresServiceNT = AEntite->InstanciateurParametresServiceNT();
        p.StockageParametresConnexionClient = AEntite->Parametres();
        p.InformationsMachineAEtats = AEntite->Informations();
        RefPtr<IGestionServeursAdministres> registre;
        // Without a registered service the pointer stays null and the path is left empty, which
        // leads to the entity's own server path below. A registry that returns an empty path ends
        // there too.
        TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(registre);
        p.CheminCompletExecutableServeur = registre ? registre->GetCheminExecutableServeur() : QString();
        if (p.CheminCompletExecutableServeur.isEmpty()) p.CheminCompletExecutableServeur = AEntite->CheminServeur();
        p.NotificationDemandeAction = AEntite->GetInvocateurDemandesAction();
        return RefPtr<IInstanciateurFrameAS>(NewObject<TInstanciateurFrameASListeServeurDonneesMD>(AEntite, p));
    });
}
