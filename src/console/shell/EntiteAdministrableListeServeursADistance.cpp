/*
 * Gives the console its home page when it manages servers from a distance: an entity with a single
 * tab, plus the title band shown for it. The entity keeps the server list, the default port and
 * the captions, and CreerCollectionAffichage hands the port and two captions to a page factory
 * that builds the list page on demand. The band factory accepts this kind of entity alone; it
 * builds the band, completes the configuration menu and returns the assistance provider through a
 * reference parameter. Unlocking goes through the shared lock object and asks for no credentials.
 */
#include "console/shell/EntiteAdministrableListeServeursADistance.h"
#include "CommunProduits/Affichage/conteneurs/VWSkinPanel.h"
#include "CommunProduits/Affichage/ecransprincipaux/GestionMenuConfiguration.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "CommunProduits/Affichage/saisie/CollectionAffichage.h"
#include "application/ListeServeursAdministresADistance.h"
#include "console/shell/FournisseursActionsAssistance.h"
#include "console/shell/FrameASListeServeursADistance.h"
#include "console/shell/InstanciateurFrameAS.h"
#include "core/Format.h"
#include <QMenuBar>
#include <QVBoxLayout>

VW_RESOURCESTRING(SLibelleOngletListeServeurs, "Liste des serveurs");
VW_RESOURCESTRING(STitreAdministrationADistance, "Administration à distance");
VW_RESOURCESTRING(STitreBandeauListeServeurs, "Gestion des serveurs administrés à distance");
VW_RESOURCESTRING(STranstypageEntiteListeServeurs, "Transtypage de classe incorrect");

TEntiteAdministrableListeServeursADistance::TEntiteAdministrableListeServeursADistance(
    IVerrouillageAdministrationAuthentification* AVerrouillage, IGestionTraitementDiffere* AGestionTraitementDiffere,
    const QString& ANom, const QString& ALibelleOnglet, const QString& ANomIcone, const QString& ANomIcone64,
    IListeServeursAdministresADistance* AListeServeurs, uint16_t APortParDefaut, const QString& ATitreListe,
    const QString& ALibelleCreation)
    : inherited(AVerrouillage, AGestionTraitementDiffere, ANomIcone, ANomIcone64),
      FListeServeurs(AListeServeurs),
      FPortParDefaut(APortParDefaut),
      FLibelleOnglet(ALibelleOnglet),
      FTitreListe(ATitreListe),
      FLibelleCreation(ALibelleCreation)
{
    // The base constructor receives the lock, the deferred-work object and the two icon names but
    // not the name, so the name is assigned here.
    Nom = ANom;
    InformationApplication = ExtensionProcessus<IInformationApplication>();
    DossierSpecial = ExtensionProcessus<IDossierSpecial>();
    EstLocal = true;
}

TEntiteAdministrableListeServeursADistance::~TEntiteAdministrableListeServeursADistance() = default;

TCollectionAffichage* TEntiteAdministrableListeServeursADistance::CreerCollectionAffichage()
{
    auto* collection = new TCollectionAffichage();
    // The key becomes the tab's identifier, so changing CleOnglet changes how the tab is looked
    // up.
    auto* onglet = NewObject<TOngletAS>(collection, QLatin1String(CleOnglet), this);
    onglet->SetLibelle(FLibelleOnglet.isEmpty() ? LoadResString(SLibelleOngletListeServeurs) : FLibelleOnglet);
    onglet->SetImage(QStringLiteral("ConsoleListeServeur"));
    // The list title and creation caption are passed on as they are, even when empty; unlike the
    // tab caption, their defaults are chosen further down, by the page.
    onglet->Instanciateur = RefPtr<IInstanciateurFrameAS>(
        NewObject<TInstanciateurFrameASListeServeursADistance>(this, FPortParDefaut, FTitreListe, FLibelleCreation));
    return collection;
}

QString TEntiteAdministrableListeServeursADistance::GetTitre()
{
    // The base title comes first: a base title "X 1.0" gives "X 1.0 - Administration à distance".
    return Format(QStringLiteral("%s - %s"), {inherited::GetTitre(), LoadResString(STitreAdministrationADistance)});
}

bool TEntiteAdministrableListeServeursADistance::Deverrouiller()
{
    // Without a lock object there is nothing to release, and the call still reports success.
    if (Verrouillage) Verrouillage->SetVerrouille(false);
    return true;
}

// ---- The band

TFrameBandeauListeServeursADistance::TFrameBandeauListeServeursADistance(QWidget* AOwner, TVWSkinData* ASkinData,
                                                                         TColor ACouleur, const QString& ATitre)
    : TVWSkinFrame(AOwner, ASkinData)
{
    setObjectName(QStringLiteral("FrameBandeauListeServeursADistance"));
    // The handler dereferences LabelGestionDesPlannings, which is null until created below, so
    // OnCreate must not fire before this constructor has finished.
    OnCreate = TFrameEvent::De<&TFrameBandeauListeServeursADistance::VWSkinFrameCreate>(this);
    SetColor(ACouleur);
    // The band may grow from 80 to 240 pixels while the title panel stays at 70; the stretch added
    // last absorbs the difference and keeps the panel at the top.
    setMinimumHeight(80);
    setMaximumHeight(240);
    auto* disposition = new QVBoxLayout(Contenu());
    disposition->setContentsMargins(0, 0, 0, 0);
    PanelEtat = new TVWSkinPanel(Contenu());
    PanelEtat->setObjectName(QStringLiteral("PanelEtat"));
    PanelEtat->setFixedHeight(70);
    auto* dansEtat = new QVBoxLayout(PanelEtat);
    dansEtat->setContentsMargins(12, 6, 12, 6);
    LabelGestionDesPlannings = new TVWLabel(PanelEtat);
    LabelGestionDesPlannings->setObjectName(QStringLiteral("LabelGestionDesPlannings"));
    LabelGestionDesPlannings->SetCaption(ATitre.isEmpty() ? LoadResString(STitreBandeauListeServeurs) : ATitre);
    dansEtat->addWidget(LabelGestionDesPlannings);
    disposition->addWidget(PanelEtat);
    disposition->addStretch(1);
}

void TFrameBandeauListeServeursADistance::VWSkinFrameCreate()
{
    // Works on a copy of the label's font and sets it back, so the family and the other style
    // flags are kept while size and bold change.
    TFont police = LabelGestionDesPlannings->Font();
    police.SetSize(18);
    police.Style.Inclure(TFontStyle::fsBold);
    LabelGestionDesPlannings->SetFont(police);
}

QWidget* TInstanciateurFrameBandeauListeServeursADistance::CreerFrameBandeau(
    QWidget* AOwner, QMenuBar* AMenuPrincipal, TEntiteAdministrable* AEntite, TVWSkinData* ASkinData, TColor ACouleurFond,
    const QString& ANomLogoAssistance, TGestionMenuConfiguration* AGestionMenuConfiguration,
    QList<TypeInfosMenus>& AInfosMenus, RefPtr<IFournisseurActionsAssistance>& AFournisseurAssistance)
{
    // Checked before anything is created or written, so a refused entity leaves the two output
    // parameters untouched. A null entity is refused too, since the cast then yields null.
    auto* entite = dynamic_cast<TEntiteAdministrableListeServeursADistance*>(AEntite);
    if (!entite) throw EInvalidCast(LoadResString(STranstypageEntiteListeServeurs));
    auto* bandeau = NewObject<TFrameBandeauListeServeursADistance>(AOwner, ASkinData, ACouleurFond, FTitreBandeau);
    bandeau->Entite = entite;
    bandeau->MenuPrincipal = AMenuPrincipal;
    // This band brings no menus of its own, so whatever the caller's list held is dropped.
    AInfosMenus.clear();
    if (AGestionMenuConfiguration) {
        // the console's menu may have placed it already (an update client is registered)
        bool dejaLa = false;
        // A QPointer whose action has been destroyed yields null, the cast yields null as well,
        // and the entry is skipped.
        for (const QPointer<TAction>& a : AGestionMenuConfiguration->ActionsMenuConfiguration().Actions())
            if (dynamic_cast<TAction_MiseAJour*>(a.data())) dejaLa = true;
        // Without this test the update action would appear twice in the menu.
        if (!dejaLa)
            AGestionMenuConfiguration->AjouterActionMiseAJour(TGestionMenuConfiguration::SecteurAPropos,
                                                              new TAction_MiseAJour(bandeau),
                                                              TypePositionDansSecteur::aLaSuite);
        // The handler is bound to this factory and not to the band, so the factory has to live as
        // long as the about action can be triggered.
        AGestionMenuConfiguration->Action_APropos->OnExecute =
            TNotifyEvent::De<&TInstanciateurFrameBandeauListeServeursADistance::ExecuterAPropos>(this);
    }
    // Set on both paths, with or without a configuration menu.
    AFournisseurAssistance = RefPtr<IFournisseurActionsAssistance>(
        NewObject<TFournisseurActionsAssistanceListeServeursADistance>(entite, ANomLogoAssistance));
    return bandeau;
}

void TInstanciateurFrameBandeauListeServeursADistance::ExecuterAPropos(QObject*)
{
    // A factory built with an empty method is allowed; the about action then does nothing.
    if (FAfficherAPropos) FAfficherAPropos();
}
