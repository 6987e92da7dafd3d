/*
 * Builds the console's main window and keeps it in step with one displayed entity: a server bar on
 * the left, a band with menus and buttons on top, tabs and a page area below.
 * SurChangementServeurActif tears down what belonged to the old entity and builds the new one's
 * band, menus and collection; AppliquerEtatEntite then picks between tabs and the unreachable
 * message. Clicks on tabs and requests to switch pass through queued jobs that check the window
 * again before acting. DefinirParametresCreation must precede construction, and Personnaliser must
 * precede AvantAffichage, which hands the stored colours to the bar.
 */
#include "console/shell/FormePrincipaleAdminServeur.h"
#include "CommunProduits/Affichage/controles/GestionSkin.h"
#include "CommunProduits/Affichage/drawing/DPI.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/boutons/Action.h"
#include "CommunProduits/Affichage/ecransprincipaux/ActionAssistance.h"
#include "CommunProduits/Affichage/ecransprincipaux/TuningBoutonAssistance2022.h"
#include "CommunProduits/Affichage/ecransprincipaux/TuningEcranPrincipaux2022.h"
#include "CommunProduits/Affichage/boutons/MenuVelloria.h"
#include "CommunProduits/Affichage/ecransprincipaux/GestionMenuConfiguration.h"
#include "CommunProduits/Affichage/forms/VWComCtrls.h"
#include "console/shell/BarreServeursAdministrables.h"
#include "console/shell/GestionMenuConfigurationAdminServeur.h"
#include "console/shell/ImageAS.h"
#include "CommunProduits/Affichage/boutons/CustomVerrouillageAdmin.h"
#include "CommunProduits/Affichage/boutons/FlatBoutonImage.h"
#include "CommunProduits/Affichage/drawing/GestionPngImage.h"
#include "servers/LoginServeurAdministre.h"
#include "console/shell/InstanciateurFrameAS.h"
#include "console/shell/InstanciateursBandeau.h"
#include "console/shell/VWControleCollectionAffichageAS.h"
#include "CommunProduits/Affichage/saisie/CollectionAffichage.h"
#include "CommunProduits/Affichage/saisie/GestionSaisies.h"
#include "CommunProduits/Affichage/visionneuse/VWHTMLViewer.h"
#include "application/ApplicationVelloriaVcl.h"
#include "application/FichePrincipale.h"
#include "application/TraitementDiffere.h"
#include "core/execution/Attente.h"
#include "core/execution/ServicesApplication.h"
#include "servers/GestionServeursAdministres.h"
#include "servers/OptionsDynamiques.h"
#include "diagnostics/FicheParametrageVelloria.h"
#include "serialisation/optionsets/OptionsAdminServeur.h"
#include "sessions/types/ServicesApplicatifs.h"
#include "CommunProduits/Affichage/html/HtmlContent.h"
#include <QApplication>
#include <algorithm>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QSystemTrayIcon>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The constructor takes no argument and reads this in its initialiser list. Being thread_local, it
// has to be filled on the thread that builds the window; a value set on another thread would not
// be seen.
thread_local TypeParametresCreationFormePrincipale GParametresCreation;   // NOLINT: for the next window only
// Empty until DefinirOuvertureConnexionDirecte is called, so the link handler of the HTML viewer
// tests it before each call.
TOuvertureConnexionDirecte GOuvertureConnexionDirecte;                    // NOLINT: filled by the remote-servers screens

// Whatever may replace the displayed entity or its page waits while an input is validated, while
// a page is being shown, and while a blocking wait runs (its loop would let the page return into
// a freed frame).
TypeEtatTraitementDiffere EtatChangementAffichage(bool AArretApplication, TFormePrincipaleAdminServeur* AFenetre,
                                                  IAttente* AAttente)
{
    // Stopping wins over waiting: a job is given up at shutdown even when an input is open or a
    // wait is running, and SortirSiEnSaisie is not even called.
    if (AArretApplication) return TypeEtatTraitementDiffere::etdAbandonner;
    // One true condition is enough to wait, and the tests stop at the first. A null AAttente
    // counts as no wait running.
    if (TSingletonGestionSaisies::SortirSiEnSaisie(false) || AFenetre->PageEnCoursDAffichage() ||
        (AAttente && AAttente->EnAttente()))
        return TypeEtatTraitementDiffere::etdAttendre;
    return TypeEtatTraitementDiffere::etdPret;
}

// The switch to another server, put off until the display may change. It keeps the server's
// identifier and not its pointer, so the registry is asked again at run time and a server removed
// while the job waited is simply not found.
class TTraitementDiffereChangementServeurAdministre : public TTraitementDiffere
{
    VW_CLASS(TTraitementDiffereChangementServeurAdministre, TTraitementDiffere)
public:
    TTraitementDiffereChangementServeurAdministre(TFormePrincipaleAdminServeur* AFenetre, IGestionServeursAdministres* ARegistre,
                                                  QString AIdentifiant, IGestionTraitementDiffere* ATraitements,
                                                  IAttente* AAttente)
        : FFenetre(AFenetre), FRegistre(ARegistre), FIdentifiant(std::move(AIdentifiant)), FTraitements(ATraitements),
          FAttente(AAttente)
    {
    }
    // Every subscriber hears of the switch (the bar, the lock, the window), then the target's
    // unlocking waits its turn on the queue.
    bool Executer() override
    {
        if (!FFenetre || !FRegistre) return true;
        TGestionServeurAdministreSignale* cible = FRegistre->GetServeur(FIdentifiant);
        // Two quick requests for the same server queue two jobs. The first makes it the displayed
        // entity; the second stops here, so neither the switch nor the unlocking is repeated.
        if (!cible || cible == FFenetre->EntiteCourante()) return true;
        // The last argument is false because this job queues the unlocking itself just below. With
        // true, the window's own SurChangementServeurActif could queue a second unlocking for the
        // same server.
        FRegistre->GetInvocateurAbonnes()->Invoquer()->SurChangementServeurActif(FFenetre->EntiteCourante(), cible, false);
        if (FTraitements)
            FTraitements->Ajouter(
                RefPtr<ITraitementDiffere>(NewObject<TTraitementDiffereDeverrouillerGestionServeurAdministre>(cible)).Get(), true);
        return true;
    }
    TypeEtatTraitementDiffere GetEtat(bool AArretApplication) override
    {
        // The window may be destroyed while the job is queued. This test has to precede the call,
        // since EtatChangementAffichage dereferences the window as soon as the application is not
        // stopping.
        if (!FFenetre) return TypeEtatTraitementDiffere::etdAbandonner;
        return EtatChangementAffichage(AArretApplication, FFenetre.data(), FAttente.Get());
    }

private:
    // Qt sets a QPointer to null when its object is destroyed, so a job that outlives the window
    // sees null and not a stale address.
    QPointer<TFormePrincipaleAdminServeur> FFenetre;
    RefPtr<IGestionServeursAdministres> FRegistre;
    QString FIdentifiant;
    RefPtr<IGestionTraitementDiffere> FTraitements;
    RefPtr<IAttente> FAttente;
};

// The page change asked for by a tab, put off in the same way as a server switch. It remembers
// which entity was displayed when the tab was activated, and does nothing if another one is
// displayed when its turn comes.
class TTraitementDiffereChangementAffichage : public TTraitementDiffere
{
    VW_CLASS(TTraitementDiffereChangementAffichage, TTraitementDiffere)
public:
    TTraitementDiffereChangementAffichage(TFormePrincipaleAdminServeur* AFenetre, TEntiteAdministrable* AEntite,
                                          TObjetAffichage* AObjet, IAttente* AAttente)
        : FFenetre(AFenetre), FEntite(AEntite), FObjet(AObjet), FAttente(AAttente)
    {
    }
    bool Executer() override
    {
        // the entity switched meanwhile: its objects are gone
        if (!FFenetre || FFenetre->EntiteCourante() != FEntite) return true;
        // Accessibility is read now and not when the tab was clicked. If the entity became
        // unreachable in between, null is passed, and AfficherPage shows the unreachable message
        // in place of the page.
        FFenetre->AfficherPage(FEntite->EstAccessible() ? FObjet : nullptr);
        return true;
    }
    TypeEtatTraitementDiffere GetEtat(bool AArretApplication) override
    {
        if (!FFenetre) return TypeEtatTraitementDiffere::etdAbandonner;
        return EtatChangementAffichage(AArretApplication, FFenetre.data(), FAttente.Get());
    }

private:
    QPointer<TFormePrincipaleAdminServeur> FFenetre;
    // Not owned. Executer compares it with the displayed entity before dereferencing it, so after
    // a switch the old pointer is left untouched.
    TEntiteAdministrable* FEntite;
    TObjetAffichage* FObjet;
    RefPtr<IAttente> FAttente;
};

// Waits until input is left and the window's pop-ups are closed, and while a blocking wait runs.
class TTraitementDifferePassageALEtatEteint : public TTraitementDiffereApresSortieSaisieEtFermetureFiches
{
    VW_CLASS(TTraitementDifferePassageALEtatEteint, TTraitementDiffereApresSortieSaisieEtFermetureFiches)
public:
    TTraitementDifferePassageALEtatEteint(TFormePrincipaleAdminServeur* AFenetre, IAttente* AAttente)
        : inherited(AFenetre), FFenetre(AFenetre), FAttente(AAttente)
    {
    }
    bool Executer() override
    {
        // The state is worked out again from the entity rather than assumed to be off. If the
        // server came back while the job waited, AppliquerEtatEntite enables its tabs as for any
        // accessible entity.
        if (FFenetre && !TApplicationVelloriaVcl::Termine()) FFenetre->AppliquerEtatEntite();
        return true;
    }
    TypeEtatTraitementDiffere GetEtat(bool AArretApplication) override
    {
        if (!FFenetre) return TypeEtatTraitementDiffere::etdAbandonner;
        // Checked only while the application keeps running, so a blocking wait does not hold the
        // job at shutdown. The inherited test then decides about the input and the pop-ups.
        if (!AArretApplication && FAttente && FAttente->EnAttente()) return TypeEtatTraitementDiffere::etdAttendre;
        return inherited::GetEtat(AArretApplication);
    }

private:
    QPointer<TFormePrincipaleAdminServeur> FFenetre;
    RefPtr<IAttente> FAttente;
};

// Stands between the refresh service and the window. The service holds this small object and not
// the window, and a call that arrives after the window has gone does nothing.
class TActualisableFenetre : public TAvecInterfaces<TObjetInterfacable, IActualisable>
{
    VW_CLASS(TActualisableFenetre, TObjetInterfacable)
public:
    explicit TActualisableFenetre(TFormePrincipaleAdminServeur* AFenetre) : inherited(true), FFenetre(AFenetre) {}
    void Actualiser() override
    {
        if (FFenetre) FFenetre->Actualiser();
    }

private:
    QPointer<TFormePrincipaleAdminServeur> FFenetre;
};

// One value for the class, not one per server: Actualiser passes it to Contient to learn whether a
// job of this kind is still queued. The server concerned is kept apart, in FIdentifiantServeur.
const QString IdTraitementActualisationBarre = QStringLiteral("IdTraitementDiffActualisationBarre");

// One server's entry of the bar refreshed; one such job queued at a time.
class TTraitementDiffereActualisationBarre : public TTraitementDiffere
{
    VW_CLASS(TTraitementDiffereActualisationBarre, TTraitementDiffere)
public:
    TTraitementDiffereActualisationBarre(TFormePrincipaleAdminServeur* AFenetre, QString AIdentifiantServeur)
        : FFenetre(AFenetre), FIdentifiantServeur(std::move(AIdentifiantServeur))
    {
        FIdentifiant = IdTraitementActualisationBarre;
    }
    bool Executer() override
    {
        if (FFenetre) FFenetre->ActualiserBarre(FIdentifiantServeur);
        return true;
    }

private:
    QPointer<TFormePrincipaleAdminServeur> FFenetre;
    QString FIdentifiantServeur;
};

// The window as the registry's subscriber.
class TAbonneRegistreFenetre : public TAvecInterfaces<TObjetInterfacable, IAbonneGestionServeursAdministres>
{
    VW_CLASS(TAbonneRegistreFenetre, TObjetInterfacable)
public:
    explicit TAbonneRegistreFenetre(TFormePrincipaleAdminServeur* AFenetre) : inherited(true), FFenetre(AFenetre) {}
    void SurAjoutServeur(TGestionServeurAdministreSignale* AGestion) override
    {
        if (FFenetre) FFenetre->SurAjoutServeur(AGestion);
    }
    void SurSuppressionServeur(TGestionServeurAdministreSignale* AGestion) override
    {
        if (FFenetre) FFenetre->SurSuppressionServeur(AGestion);
    }
    void SurChangementServeurActif(TEntiteAdministrable* AAncienne, TEntiteAdministrable* ANouvelle, bool ADeverrouiller) override
    {
        if (FFenetre) FFenetre->SurChangementServeurActif(AAncienne, ANouvelle, ADeverrouiller);
    }

private:
    // Notifications are passed on unchanged while the window exists and dropped once it is
    // destroyed, because the QPointer is then null.
    QPointer<TFormePrincipaleAdminServeur> FFenetre;
};

// ColorToRGB first turns a system colour into real components. A TColor keeps red in its lowest
// byte, the reverse of the usual RRGGBB notation: 0x0000FF gives QColor(255, 0, 0), which is red.
QColor EnQColor(TColor ACouleur)
{
    const TColor c = ColorToRGB(ACouleur);
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

} // namespace

// The new handler replaces the previous one for the whole program. Passing an empty one turns the
// viewer's links off, since the handler is tested before it is called.
void DefinirOuvertureConnexionDirecte(TOuvertureConnexionDirecte AOuverture)
{
    GOuvertureConnexionDirecte = std::move(AOuverture);
}

// ---- The page area's frame -------------------------------------------------------------------

class TFormePrincipaleAdminServeur::TPanelPilotage : public QWidget
{
public:
    // Takes the address of the window's pointer because the tab strip is created after this panel.
    // The pointer is read at paint time, when it has its final value; while it is null the frame
    // starts at the left edge.
    TPanelPilotage(QWidget* AParent, QWidget** ABarreNavigation) : QWidget(AParent), FBarreNavigation(ABarreNavigation) {}
    TColor CouleurCadre = clGray;

protected:
    // nested one-pixel rectangles around the area right of the navigation bar
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // The tabs' geometry is relative to their own parent, but that parent sits at x = 0 of
        // this panel, so the two coordinates agree. At 100% scale the tabs start at 12 and are 180
        // wide: right() is 191, and the frame starts at 192.
        const int32_t gauche = *FBarreNavigation ? (*FBarreNavigation)->geometry().right() + 1 : 0;
        QRect r(gauche, 0, width() - gauche, height());
        p.setPen(EnQColor(CouleurCadre));
        // Has to stay equal to LargeurCadre, which reserves the layout margins this frame is
        // painted in. At 100% scale that is 2 + 1 = 3 rectangles. The size tests end the loop
        // early on a panel too small to hold them all.
        const int32_t n = ScaleSelonDPI(2) + 1;
        for (int32_t i = 0; i < n && r.width() > 1 && r.height() > 1; ++i) {
            // With a one-pixel pen, drawRect covers one pixel more than the rectangle's width and
            // height. For an area 100 pixels wide the adjusted width is 99, which paints columns 0
            // to 99 and keeps the right and bottom edges inside the panel.
            p.drawRect(r.adjusted(0, 0, -1, -1));
            r.adjust(1, 1, -1, -1);
        }
    }

private:
    QWidget** FBarreNavigation;
};

// ---- The window -------------------------------------------------------------------------------

void TFormePrincipaleAdminServeur::DefinirParametresCreation(TypeParametresCreationFormePrincipale AParametres)
{
    GParametresCreation = std::move(AParametres);
}

// The widgets are built first, and the window then registers with the services, the registry and
// the lock, whose callbacks use those widgets. No entity is displayed at the end: the bar is
// filled only in AvantAffichage, and its first selection brings one.
TFormePrincipaleAdminServeur::TFormePrincipaleAdminServeur() : FCollaborateurs(GParametresCreation)
{
    setObjectName(QStringLiteral("FormePrincipaleAdminServeur"));
    MettreAJourCaption();

    auto* centre = new QWidget(this);
    auto* colonnes = new QHBoxLayout(centre);
    colonnes->setContentsMargins(0, 0, 0, 0);
    colonnes->setSpacing(0);
    FPanelListeServeurs = new QWidget(centre);
    FPanelListeServeurs->setObjectName(QStringLiteral("PanelListeServeurs"));
    FPanelListeServeurs->setAutoFillBackground(true);
    {
        QPalette p = FPanelListeServeurs->palette();
        p.setColor(QPalette::Window, EnQColor(CouleurGrise()));
        FPanelListeServeurs->setPalette(p);
    }
    auto* dispositionListe = new QVBoxLayout(FPanelListeServeurs);
    dispositionListe->setContentsMargins(0, 0, 0, 0);
    FPanelListeServeurs->setFixedWidth(ScaleSelonDPI(LargeurBarre));
    FBarre = new TBarreServeursAdministrables(FPanelListeServeurs);
    FBarre->setObjectName(QStringLiteral("BarreServeurs"));
    dispositionListe->addWidget(FBarre);
    colonnes->addWidget(FPanelListeServeurs);

    auto* panelServeurActif = new QWidget(centre);
    panelServeurActif->setObjectName(QStringLiteral("PanelServeurActif"));
    auto* lignes = new QVBoxLayout(panelServeurActif);
    lignes->setContentsMargins(0, 0, 0, 0);
    lignes->setSpacing(0);
    colonnes->addWidget(panelServeurActif, 1);

    // the band: the main menu and the buttons on top, the entity's band frame below
    FPanelBandeauServeur = new QWidget(panelServeurActif);
    FPanelBandeauServeur->setObjectName(QStringLiteral("PanelBandeauServeur"));
    FPanelBandeauServeur->setAutoFillBackground(true);
    // Kept as a member because SurChangementServeurActif adds each new entity's band frame to it,
    // below the tool bar that stays in place.
    FDispositionBandeau = new QVBoxLayout(FPanelBandeauServeur);
    FDispositionBandeau->setContentsMargins(0, 0, 0, 0);
    FDispositionBandeau->setSpacing(0);
    // the drag band: the tool bar with the main menu on its left, the buttons on its right
    FBordure = new TBorderPanel(this);
    FBordure->setObjectName(QStringLiteral("BorderPanel"));
    auto* dispositionOutils = new QHBoxLayout(FBordure);
    dispositionOutils->setContentsMargins(0, 0, 0, 0);
    dispositionOutils->setSpacing(0);
    FMainToolBar = new TVWToolBar(FBordure);
    FMainToolBar->setObjectName(QStringLiteral("MainToolBar"));
    FMainToolBar->setContentsMargins(0, 0, 0, 0);
    FMainMenu = new QMenuBar(FMainToolBar);
    FMainMenu->setObjectName(QStringLiteral("MainMenu"));
    // On a platform with a global menu bar, Qt would otherwise move the menu out of the window,
    // and the tool bar that hosts it would be left empty.
    FMainMenu->setNativeMenuBar(false);
    FMainMenu->setAutoFillBackground(true);
    FMainToolBar->addWidget(FMainMenu);
    dispositionOutils->addWidget(FMainToolBar);
    dispositionOutils->addStretch(1);
    FPanelBoutons = new QWidget(FBordure);
    FPanelBoutons->setObjectName(QStringLiteral("PanelBoutons"));
    FPanelBoutons->setAutoFillBackground(true);
    auto* boutons = new QHBoxLayout(FPanelBoutons);
    boutons->setContentsMargins(0, 0, ScaleSelonDPI(5), 0);
    boutons->setSpacing(ScaleSelonDPI(5));
    FBtnAssistance = new TBoutonAssistance(nullptr, FCollaborateurs.GestionSkin.Get(), nullptr);
    FBtnAssistance->setFixedSize(ScaleSelonDPI(110), ScaleSelonDPI(26));
    boutons->addWidget(FBtnAssistance);
    // SurChangementServeurActif shows it only when the entity's band comes with an assistance
    // provider.
    FBtnAssistance->hide();
    FBtnVerrou = new TVWFlatBoutonImage(FPanelBoutons);
    FBtnVerrou->setObjectName(QStringLiteral("BtnVerrou"));
    FBtnVerrou->resize(ScaleSelonDPI(28), ScaleSelonDPI(28));
    FBtnVerrou->setFixedSize(ScaleSelonDPI(28), ScaleSelonDPI(28));
    FBtnVerrou->OnClick = TNotifyEvent::De<&TFormePrincipaleAdminServeur::BtnVerrouClick>(this);
    boutons->addWidget(FBtnVerrou);
    // the distribution country's flag, outside France; a picture that does not load hides it
    FImageDrapeau = new TImageAS(FPanelBoutons);
    FImageDrapeau->setObjectName(QStringLiteral("ImageDrapeau"));
    FImageDrapeau->AutoSize = true;
    FImageDrapeau->Center = true;
    FImageDrapeau->hide();
    if (FCollaborateurs.Information && FCollaborateurs.Information->GetPaysDistribution() != TypePaysDistribution::FRANCE) {
        try {
            auto drapeau = std::make_unique<TVWPngImage>();
            drapeau->LoadFromResourceName(QStringLiteral("flag") + CodePaysDistribution(FCollaborateurs.Information->GetPaysDistribution()));
            FImageDrapeau->SetGraphic(std::move(drapeau));
            FImageDrapeau->show();
        } catch (const std::exception&) {
            // show() comes after the load and SetGraphic, so an exception from either leaves the
            // picture hidden as it was; only the graphic has to be cleared here.
            FImageDrapeau->SetGraphic(nullptr);
        }
    }
    boutons->addWidget(FImageDrapeau);
    dispositionOutils->addWidget(FPanelBoutons);
    // the band's own height, or the buttons' when they are taller (the lock is 28 pixels)
    FBordure->setFixedHeight(std::max({FBordure->height(), FPanelBoutons->sizeHint().height(), FMainMenu->sizeHint().height()}));
    FDispositionBandeau->addWidget(FBordure);
    // The window is not active yet, so it starts with the inactive colours. The call has to come
    // after the tool bar, its menu and the buttons' panel are made, because it recolours all of
    // them.
    AppliquerCouleursActivation(false);
    lignes->addWidget(FPanelBandeauServeur);

    // the tab strip and the page area, framed
    FPanelPilotageServeur = new TPanelPilotage(panelServeurActif, reinterpret_cast<QWidget**>(&FOnglets));
    FPanelPilotageServeur->setObjectName(QStringLiteral("PanelPilotageServeur"));
    FPanelPilotageServeur->setAutoFillBackground(true);
    auto* pilotage = new QHBoxLayout(FPanelPilotageServeur);
    const int32_t cadre = LargeurCadre();
    // The top, right and bottom margins leave room for the frame TPanelPilotage paints. There is
    // none on the left because the navigation bar touches that edge and the frame begins to the
    // right of the tabs.
    pilotage->setContentsMargins(0, cadre, cadre, cadre);
    pilotage->setSpacing(0);
    auto* barreNavigation = new QWidget(FPanelPilotageServeur);
    barreNavigation->setObjectName(QStringLiteral("PanelBarreNavigation"));
    auto* navigation = new QVBoxLayout(barreNavigation);
    navigation->setContentsMargins(12, 0, 0, 0);
    FImageProduit = new QLabel(barreNavigation);
    FImageProduit->setObjectName(QStringLiteral("ImageProduit"));
    navigation->addWidget(FImageProduit);
    FOnglets = new TVWControleCollectionAffichageAS(barreNavigation);
    FOnglets->setObjectName(QStringLiteral("Onglets"));
    FOnglets->SetOrientation(TOrientationGraphicTab::OGT_Vertical);
    FOnglets->setFixedWidth(ScaleSelonDPI(180));
    // The callback is a plain function with a context pointer, so the lambda captures nothing and
    // gets the window back through its first argument. It leads to SurActivationPage, which queues
    // the page change instead of making it inside the tab's own event.
    FOnglets->OnActivationPageAS = TNotifyActionObjetAffichage(
        [](void* AFenetre, TVWControleCollectionAffichage*, TObjetAffichage* AObjet) {
            static_cast<TFormePrincipaleAdminServeur*>(AFenetre)->SurActivationPage(AObjet);
        },
        this);
    navigation->addWidget(FOnglets, 1);
    pilotage->addWidget(barreNavigation);
    FScrollBoxContainer = new QScrollArea(FPanelPilotageServeur);
    FScrollBoxContainer->setObjectName(QStringLiteral("ScrollBoxContainer"));
    FScrollBoxContainer->setFrameShape(QFrame::NoFrame);
    // The inner panel follows the size of the visible area, so the centred message and the lock
    // picture stay in its middle. Scroll bars appear only when the content's minimum size is
    // larger than that area.
    FScrollBoxContainer->setWidgetResizable(true);
    // the page area shows the window's background colour (the panel's), as the tab strip does
    FScrollBoxContainer->setAutoFillBackground(false);
    FScrollBoxContainer->viewport()->setAutoFillBackground(false);
    // Created without a parent; setWidget below hands it to the scroll area, which then owns it.
    FSkinPanelArrondi = new QWidget;
    FSkinPanelArrondi->setObjectName(QStringLiteral("SkinPanelArrondi"));
    FSkinPanelArrondi->setAutoFillBackground(false);
    auto* arrondi = new QVBoxLayout(FSkinPanelArrondi);
    arrondi->setContentsMargins(0, 0, 0, 0);
    FLabelErreur = new QLabel(FSkinPanelArrondi);
    FLabelErreur->setObjectName(QStringLiteral("LabelErreur"));
    QFont gras = FLabelErreur->font();
    gras.setBold(true);
    FLabelErreur->setFont(gras);
    FLabelErreur->setAlignment(Qt::AlignCenter);
    FLabelErreur->setWordWrap(true);
    FLabelErreur->setText(QStringLiteral("Un problème est survenu lors de l'installation.\r\n Veuillez arrêter tous les services "
                                         "windows %1 avant de relancer l'installation.")
                              .arg(FCollaborateurs.Information ? FCollaborateurs.Information->GetNomProduit() : QString()));
    FLabelErreur->hide();
    arrondi->addWidget(FLabelErreur);
    FVisionneuse = new TVWHTMLViewer(FSkinPanelArrondi);
    FVisionneuse->setObjectName(QStringLiteral("VWHtmlViewer"));
    // No link is followed inside the viewer: AExecuter is cleared on each call, and the address
    // goes to the installed handler, if there is one, to open the connection.
    FVisionneuse->OnBeforeBrowse = [this](TVWCustomHTMLViewer*, THtmlContent* AContenu, bool& AExecuter) {
        AExecuter = false;
        if (GOuvertureConnexionDirecte && AContenu) GOuvertureConnexionDirecte(this, AContenu->URL());
    };
    FVisionneuse->OnHint = [this](TVWCustomHTMLViewer*, const std::vector<THtmlContent*>& AContenus, QString& ABulle) {
        // The first block with this identifier settles the hint. Its title carries the identifier
        // of the server whose last error is wanted, and BulleMessage looks it up in the registry.
        for (THtmlContent* c : AContenus)
            if (c && c->Id() == QStringLiteral("IDErreurConnexion")) {
                const QString bulle = BulleMessage(QStringLiteral("IDErreurConnexion"), c->Title());
                // A null string means that no server was found and leaves the viewer's own hint
                // alone. A known server without an error still gives a text, because BulleMessage
                // then returns MessageAucunMessage.
                if (!bulle.isNull()) ABulle = bulle;
                return;
            }
    };
    FVisionneuse->hide();
    arrondi->addWidget(FVisionneuse, 0, Qt::AlignCenter);
    // the lock picture covers the page area while the console is locked
    FImageVerrouillage = new TImageAS(FSkinPanelArrondi);
    FImageVerrouillage->setObjectName(QStringLiteral("ImageVerrouillage"));
    FImageVerrouillage->Center = true;
    FImageVerrouillage->hide();
    arrondi->addWidget(FImageVerrouillage, 1);
    FScrollBoxContainer->setWidget(FSkinPanelArrondi);
    pilotage->addWidget(FScrollBoxContainer, 1);
    lignes->addWidget(FPanelPilotageServeur, 1);
    setCentralWidget(centre);

    CreerMenus();
    // hidden: nothing in the console shows it; its double click and "Ouvrir ..." restore the window
    FTrayIcon = new QSystemTrayIcon(this);
    FTrayIcon->setObjectName(QStringLiteral("TrayIcon"));
    FTrayIcon->setIcon(QIcon(QStringLiteral(":/images/png/IconeServeur")));
    FTrayIcon->setToolTip(windowTitle());
    FPopupMenuTrayIcon = new QMenu(this);
    FPopupMenuTrayIcon->setObjectName(QStringLiteral("PopupMenuTrayIcon"));
    FCmdOuvrir = FPopupMenuTrayIcon->addAction(QStringLiteral("Ouvrir ..."));
    FCmdOuvrir->setObjectName(QStringLiteral("CmdOuvrir"));
    connect(FCmdOuvrir, &QAction::triggered, this, [this] { TrayIconDblClick(); });
    FTrayIcon->setContextMenu(FPopupMenuTrayIcon);
    connect(FTrayIcon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason ARaison) {
        if (ARaison == QSystemTrayIcon::DoubleClick) TrayIconDblClick();
    });
    FTrayIcon->hide();
    DefinirFichePrincipale(this);
    TServicesApplication::Ajouter(this, TypeDeclenchementServiceVelloria::dsvIdle, TypePrioriteServiceVelloria::psvIndifferent,
                                  false);
    FActualisable = RefPtr<IActualisable>(NewObject<TActualisableFenetre>(this));
    // This timer belongs to the window and leads to Actualiser through the adapter above. It is
    // separate from the actualisation an entity may carry, which SurChangementServeurActif starts
    // and stops with the display.
    FActualisation = NewObject<TServiceVelloriaActualisation>(PeriodeActualisationSecondes);
    FActualisation->SetActif(true);
    FActualisation->AjouterActualisable(FActualisable.Get(), true);
    if (FCollaborateurs.GestionServeurs) {
        // The reference is kept because the destructor has to hand the same object to Desabonner.
        FAbonneRegistre = RefPtr<IAbonneGestionServeursAdministres>(NewObject<TAbonneRegistreFenetre>(this));
        FCollaborateurs.GestionServeurs->GetInvocateurAbonnes()->Abonner(FAbonneRegistre.Get(), false);
    }
    if (FCollaborateurs.Verrouillage) {
        // The destructor builds the same pair of method and object again to unsubscribe, so a
        // change here has to be made there too.
        FCollaborateurs.Verrouillage->GetInvocateurNotification()->Abonner(
            TEvenementNotificationChangementVerrouillageIU::De<&TFormePrincipaleAdminServeur::SurChangementVerrouillage>(this),
            false);
        FCollaborateurs.Verrouillage->InitialiserBouton(FBtnVerrou);
    }
    // shown while the displayed entity is available
    FBtnVerrou->hide();
    // A filter on the application object sees the events of the program's other objects as well as
    // this window's, so it has to be removed before the window goes. The handling itself is left
    // to the base class.
    qApp->installEventFilter(this);
    resize(ScaleSelonDPI(1110), ScaleSelonDPI(800));
}

// Outside callers are cut off first: the event filter, the refresh service and the lock. The
// displayed entity is then released while the registry is still reachable. Child widgets not
// deleted here are destroyed by Qt after this body, so the code below can still use them.
TFormePrincipaleAdminServeur::~TFormePrincipaleAdminServeur()
{
    qApp->removeEventFilter(this);
    if (FActualisation) {
        FActualisation->RetirerActualisable(FActualisable.Get(), true);
        FActualisation->Liberer();
        FActualisation = nullptr;
    }
    if (FCollaborateurs.Verrouillage)
        FCollaborateurs.Verrouillage->GetInvocateurNotification()->Desabonner(
            TEvenementNotificationChangementVerrouillageIU::De<&TFormePrincipaleAdminServeur::SurChangementVerrouillage>(this));
    // Leaving goes through the same path as an ordinary switch, with null as the new entity. It
    // frees the page, the collection and the band, and unsubscribes from the entity. It also runs
    // when nothing is displayed.
    SurChangementServeurActif(FEntiteCourante, nullptr, false);
    // The subscriber exists only if the constructor found a registry, so testing it is enough
    // before dereferencing GestionServeurs.
    if (FAbonneRegistre) FCollaborateurs.GestionServeurs->GetInvocateurAbonnes()->Desabonner(FAbonneRegistre.Get());
    // its entries let their servers go before the registry frees them
    delete FBarre;
    FBarre = nullptr;
    RetirerMenusBandeau();
    TServicesApplication::Enlever(this);
    // Another form may have been declared as the main one since; it must not be cleared by this
    // window's end.
    if (FichePrincipale() == this) DefinirFichePrincipale(nullptr);
    FGestionMenuConfiguration.reset();
}

QWidget* TFormePrincipaleAdminServeur::PanelPilotage() const
{
    return FPanelPilotageServeur;
}

// Same formula as the number of rectangles painted by TPanelPilotage. If one changes without the
// other, the frame either runs under the page or leaves a gap. At 200% scale it gives 4 + 1 = 5
// pixels.
int32_t TFormePrincipaleAdminServeur::LargeurCadre() const
{
    return ScaleSelonDPI(2) + 1;
}

// Builds the menus that last as long as the window. Items from an entity's band are slipped in
// among them later, in an order set by the ProprieteGroupeMenu property; the first items of the
// File menu carry none and so count as group 0.
void TFormePrincipaleAdminServeur::CreerMenus()
{
    FCmdFichier = FMainMenu->addMenu(QStringLiteral("&Fichier"));
    FCmdFichier->setObjectName(QStringLiteral("CmdFichier"));
    QAction* n3 = FCmdFichier->addSeparator();
    FActionAjoutServeur = FCmdFichier->addAction(QStringLiteral("Ajouter un serveur ..."));
    // this console installs no local server: the command stays hidden
    FActionAjoutServeur->setVisible(false);
    n3->setVisible(false);
    FCmdFichier->addSeparator()->setVisible(false);
    FActionQuitter = FCmdFichier->addAction(QStringLiteral("Quitter"));
    FActionQuitter->setObjectName(QStringLiteral("CmdQuitter"));
    // the bands' items go above it
    FActionQuitter->setProperty(ProprieteGroupeMenu, 1000);
    // The menu holds four actions here: a separator, the add command, another separator and
    // Quitter. Index 4 - 2 = 2 is the separator just before Quitter, and it gets the same group so
    // that band items are placed above both.
    FCmdFichier->actions().at(FCmdFichier->actions().size() - 2)->setProperty(ProprieteGroupeMenu, 1000);
    connect(FActionQuitter, &QAction::triggered, this, [this] { close(); });

    FCmdConfiguration = FMainMenu->addMenu(QStringLiteral("Configuration"));
    FCmdConfiguration->setObjectName(QStringLiteral("CmdConfiguration"));
    CreerGestionMenuConfiguration();
    // The manager is looked up through the member at each opening, because
    // CreerGestionMenuConfiguration replaces the object each time the entity changes. A pointer
    // captured here would soon be stale.
    connect(FCmdConfiguration, &QMenu::aboutToShow, this, [this] {
        if (FGestionMenuConfiguration) FGestionMenuConfiguration->MettreAJourActions();
    });

    FMenuVelloria = FMainMenu->addMenu(QStringLiteral("MenuVelloria"));
    FMenuVelloria->setObjectName(QStringLiteral("MenuVelloria1"));
    connect(FMenuVelloria->addAction(QStringLiteral("Options debug AdminServeur")), &QAction::triggered, this,
            [this] { CmdOptionsDebug(); });
    FCmdOptionsDebugServeur = FMenuVelloria->addAction(QStringLiteral("Options debug Serveur"));
    connect(FCmdOptionsDebugServeur, &QAction::triggered, this, [this] { CmdOptionsDebugServeur(); });
    FExplorerOptionsDebugServeur = FMenuVelloria->addAction(QStringLiteral("Explorer Options debug Serveur"));
    FExplorerOptionsDebugServeur->setEnabled(false);
    FMenuVelloria->addSeparator();
    FCmdDeclencherException = FMenuVelloria->addAction(QStringLiteral("Déclencher une exception"));
    connect(FCmdDeclencherException, &QAction::triggered, this, [] { throw Exception(ExceptionTestRapport); });
    FCmdDeclenchementExceptionServeur = FMenuVelloria->addAction(QStringLiteral("Déclencher une exception sur le service"));
    connect(FCmdDeclenchementExceptionServeur, &QAction::triggered, this, [this] { CmdDeclencherExceptionServeur(); });
    // Worked out at each opening, since the displayed entity can change or disappear between two
    // uses of the menu.
    connect(FMenuVelloria, &QMenu::aboutToShow, this,
            [this] { FCmdDeclenchementExceptionServeur->setEnabled(FEntiteCourante != nullptr); });
    // Configurer decides whether the menu shows. The visibility is set on the menu's own action,
    // because that is the item the menu bar draws.
    FMenuVelloria->menuAction()->setVisible(TMenuVelloria::Configurer(FMenuVelloria, FCollaborateurs.Information.Get(), {}));
}

// The Configuration menu of the displayed entity (or of none).
void TFormePrincipaleAdminServeur::CreerGestionMenuConfiguration()
{
    // A manager is tied to the entity given to its constructor, so it is replaced and not updated.
    // The old one goes before the menu it was attached to is emptied, and the new one fills the
    // menu again.
    FGestionMenuConfiguration.reset();
    FCmdConfiguration->clear();
    FGestionMenuConfiguration = std::make_unique<TGestionMenuConfigurationAdminServeur>(
        this, FEntiteCourante, FCollaborateurs.SessionsClientsHttp.Get(), FCollaborateurs.Attente.Get());
    FGestionMenuConfiguration->SetAffichagesConfigAdminWindows(FOptionsConfiguration);
    FGestionMenuConfiguration->AttacherAuMenu(FCmdConfiguration);
    FGestionMenuConfiguration->MettreAJourMenuConfiguration();
    FGestionMenuConfiguration->MettreAJourVisibilites();
}

namespace {

// The action of a parent item made from a band's description: visible while one of its children is.
class TActionVerifierFilsVisible : public TAction
{
public:
    TActionVerifierFilsVisible(const QString& ACaption, QObject* AOwner) : TAction(AOwner), FCaption(ACaption)
    {
        setText(ACaption);
    }
    QMenu* Menu = nullptr;
    bool Update() override
    {
        setText(FCaption);
        // A parent without a menu or without children keeps its current visibility.
        if (!Menu || Menu->actions().isEmpty()) return true;
        bool visible = false;
        for (QAction* a : Menu->actions()) {
            // The child has to be updated before its visibility is read, or the answer would rest
            // on an old state. The loop stops at the first visible child that is not a separator,
            // so the children after it are not updated by this pass.
            if (auto* t = dynamic_cast<TAction*>(a)) t->Update();
            if (a->isVisible() && !a->isSeparator()) {
                visible = true;
                break;
            }
        }
        if (visible != isVisible()) setVisible(visible);
        return true;
    }

private:
    QString FCaption;
};

constexpr const char* ProprieteGroupe = ProprieteGroupeMenu;

// An action without the property gives an invalid variant, which converts to 0, so unmarked items
// sort with group 0.
int32_t GroupeDe(const QAction* AAction)
{
    return AAction->property(ProprieteGroupe).toInt();
}

// Lower group first; at equal group separators, then items without action nor children, then by
// caption in the locale without case.
bool AvantDans(const QAction* A, const QAction* B)
{
    if (GroupeDe(A) != GroupeDe(B)) return GroupeDe(A) < GroupeDe(B);
    const auto rang = [](const QAction* X) {
        if (X->isSeparator()) return 0;
        if (!X->menu() && !dynamic_cast<const TAction*>(X)) return 1;
        return 2;
    };
    if (rang(A) != rang(B)) return rang(A) < rang(B);
    // The mnemonic sign is removed so that "&Fichier" sorts as "fichier"; text() returns a copy,
    // so the caption itself is unchanged. Equal captions give false, which makes InsererTrie put a
    // newcomer after the items already there.
    return QString::localeAwareCompare(A->text().remove(u'&').toLower(), B->text().remove(u'&').toLower()) < 0;
}

// AItem goes before the first child that sorts after it, else last.
void InsererTrie(QWidget* AParent, QAction* AItem)
{
    // Assumes the children are already in order, since the search stops at the first one that
    // sorts after. In the File menu an item of group 5 passes the two leading entries of group 0
    // and lands before the separator of group 1000. The item itself is skipped, in case it is
    // already in this menu.
    for (QAction* a : AParent->actions())
        if (a != AItem && AvantDans(AItem, a)) {
            AParent->insertAction(a, AItem);
            return;
        }
    AParent->addAction(AItem);
}

} // namespace

// Each description gives a path of parent menus and the actions to put at its end. The path is
// followed from the menu bar, reusing menus whose caption matches and making the others. What is
// added is recorded in FMenusBandeau in order of creation, so that RetirerMenusBandeau can undo it
// at the next switch.
void TFormePrincipaleAdminServeur::AjouterMenusBandeau(const QList<TypeInfosMenus>& AInfosMenus)
{
    // The separator carries the group it introduces. As separators sort first within a group, it
    // lands above the items of equal group and below those of lower groups.
    const auto separateur = [this](QWidget* AParent, int32_t AGroupe) {
        auto* s = new QAction(AParent);
        s->setSeparator(true);
        s->setProperty(ProprieteGroupe, AGroupe);
        InsererTrie(AParent, s);
        FMenusBandeau.append(s);
    };
    for (const TypeInfosMenus& infos : AInfosMenus) {
        QWidget* parent = FMainMenu;
        // A description without parents puts its actions straight on the menu bar, in group 0
        // unless an action brings its own.
        int32_t groupe = 0;
        for (const TypeInfosMenuPere& pere : infos.MenusPeres) {
            QMenu* trouve = nullptr;
            // The whole caption is compared, mnemonic included: a description has to say
            // "&Fichier" to reach the File menu, while "Fichier" would make a second menu beside
            // it.
            for (QAction* a : parent->actions())
                if (a->menu() && a->text() == pere.Caption) trouve = a->menu();
            groupe = pere.GroupIndex;
            if (!trouve) {
                if (pere.Break) separateur(parent, groupe);
                trouve = new QMenu(pere.Caption, parent);
                // Owned by the menu it watches, so deleting that menu in RetirerMenusBandeau also
                // removes this action and its connection.
                auto* action = new TActionVerifierFilsVisible(pere.Caption, trouve);
                action->Menu = trouve;
                connect(trouve, &QMenu::aboutToShow, action, [action] { action->Update(); });
                QAction* item = trouve->menuAction();
                item->setProperty(ProprieteGroupe, groupe);
                InsererTrie(parent, item);
                // What is recorded is the menu's own action. RetirerMenusBandeau gets back to the
                // menu through menu(), and that is how it tells a parent made here from a plain
                // action.
                FMenusBandeau.append(item);
            }
            parent = trouve;
        }
        for (const TypeAction& a : infos.Actions) {
            if (!a.Action) continue;
            // the action's own group, else its parent's; its separator takes the same
            if (!a.Action->property(ProprieteGroupe).isValid()) a.Action->setProperty(ProprieteGroupe, groupe);
            // the shield of an elevated action does not exist on this platform
            if (a.Options.Contient(TypeOptionFabricationMenus::OFM_Break)) separateur(parent, GroupeDe(a.Action));
            InsererTrie(parent, a.Action);
            FMenusBandeau.append(a.Action);
        }
    }
    // Brings the first level of each top menu up to date at once, without waiting for a menu to be
    // opened. Only TAction children have an Update; plain actions are passed over.
    for (QAction* haut : FMainMenu->actions())
        if (QMenu* m = haut->menu())
            for (QAction* enfant : m->actions())
                if (auto* t = dynamic_cast<TAction*>(enfant)) t->Update();
}

void TFormePrincipaleAdminServeur::RetirerMenusBandeau()
{
    // last first: a parent made for the band goes after its children
    for (qsizetype i = FMenusBandeau.size() - 1; i >= 0; --i) {
        QAction* a = FMenusBandeau.at(i);
        if (!a) continue;
        if (QMenu* m = a->menu()) {
            // A QMenu owns its menuAction, so deleting the menu also takes its entry out of the
            // parent.
            delete m;
        } else if (a->isSeparator()) {
            delete a;
        } else {
            // These actions came with the band's descriptions and were not made here, so they are
            // only detached from the widgets that show them. Deleting them would free objects this
            // window does not own.
            for (QObject* o : a->associatedObjects())
                if (auto* w = qobject_cast<QWidget*>(o)) w->removeAction(a);
        }
    }
    FMenusBandeau.clear();
}

void TFormePrincipaleAdminServeur::CmdOptionsDebug()
{
    // modeless: the editor owns the three sets and applies each change at once
    AfficherOptionsDynamiques(CreerOptionsLocales(), QStringLiteral("Options dynamiques"), nullptr, true);
}

void TFormePrincipaleAdminServeur::CmdOptionsDebugServeur()
{
    ExecuterOptionsDebugServeur(FEntiteCourante);
}

void TFormePrincipaleAdminServeur::CmdDeclencherExceptionServeur()
{
    if (!FEntiteCourante) return;
    // the server's answer does not matter: its error report is the test
    try {
        FEntiteCourante->Deverrouiller();
        // Only a TGestionServeurAdministre can be asked for a service. For an entity of another
        // class the cast gives null and no service is requested.
        auto* serveur = dynamic_cast<TGestionServeurAdministre*>(FEntiteCourante);
        RefPtr<IInterface> proxy;
        if (serveur) serveur->TryGetService(IServiceAdministrationApplicatifServeur::IID, proxy);
        if (const RefPtr<IServiceAdministrationApplicatifServeur> service = Interroger<IServiceAdministrationApplicatifServeur>(proxy))
            service->GenererException();
    } catch (const std::exception&) {
    }
}

// Applies the product's look and stores what later steps need. The band factories, the background
// colour and the logo are read only when an entity is displayed, so this has to run before the
// first one is shown; a band already on screen would not change. The unnamed parameters are
// ignored.
void TFormePrincipaleAdminServeur::Personnaliser(bool AADistance, const QString& ANomImageProduit,
                                                 const QString& ANomImageVerrouillage, const QString& ALogoEnteteFicheAssistance, bool,
                                                 const QString&, const QString&, const TJeuxCouleurs& AJeuxCouleurs,
                                                 TColor ACouleurFond, bool AOcculterModificationLibelles,
                                                 IInstanciateurFrameAdminServeur* AInstanciateurBandeauServeur,
                                                 IInstanciateurFrameAdminServeur* AInstanciateurBandeauAccueil,
                                                 EnumSet<TypeAffichageConfigAdminWindows> AOptionsAdminConfigSuppl,
                                                 int32_t AMinHeight, int32_t AMinWidth)
{
    FADistance = AADistance;
    FLogoEnteteFicheAssistance = ALogoEnteteFicheAssistance;
    FJeuxCouleurs = AJeuxCouleurs;
    FCouleurFond = ACouleurFond;
    FOcculterModificationLibelles = AOcculterModificationLibelles;
    FInstanciateurBandeauServeur = RefPtr<IInstanciateurFrameAdminServeur>(AInstanciateurBandeauServeur);
    FInstanciateurBandeauAccueil = RefPtr<IInstanciateurFrameAdminServeur>(AInstanciateurBandeauAccueil);
    FOnglets->JeuCouleurs = AJeuxCouleurs;
    // A remote console gets no extra configuration entries, whatever the caller passes. A local
    // one gets the caller's set plus cawServices.
    FOptionsConfiguration = AADistance ? EnumSet<TypeAffichageConfigAdminWindows>{}
                                       : AOptionsAdminConfigSuppl + EnumSet<TypeAffichageConfigAdminWindows>{TypeAffichageConfigAdminWindows::cawServices};
    FCmdOptionsDebugServeur->setVisible(!AADistance);
    FExplorerOptionsDebugServeur->setVisible(!AADistance);
    QPalette p = FPanelPilotageServeur->palette();
    p.setColor(QPalette::Window, EnQColor(ACouleurFond));
    FPanelPilotageServeur->setPalette(p);
    // clNone stands for a colour set that gives no dark colour; the frame is then grey, as it is
    // before this method has run.
    FPanelPilotageServeur->CouleurCadre = AJeuxCouleurs.CouleurFoncee == clNone ? clGray : AJeuxCouleurs.CouleurFoncee;
    // the product's picture over the tabs, at its own height; none when the resource is missing
    FImageProduit->clear();
    FImageProduit->hide();
    if (!ANomImageProduit.isEmpty()) {
        try {
            auto image = std::make_unique<TVWPngImage>();
            image->LoadFromResourceName(ANomImageProduit);
            FImageProduit->setPixmap(QPixmap::fromImage(image->Image()));
            FImageProduit->setFixedHeight(image->Height());
            FImageProduit->show();
        } catch (const std::exception&) {
        }
    }
    // Cleared before the load, so that a missing resource leaves no picture from an earlier call.
    FImageVerrouillage->SetGraphic(nullptr);
    if (!ANomImageVerrouillage.isEmpty()) {
        try {
            FImageVerrouillage->SetGraphic(ChargerJpegRessource(ANomImageVerrouillage));
        } catch (const std::exception&) {
        }
    }
    FMinHeight = AMinHeight;
    FMinWidth = AMinWidth;
    // The minimum is capped at the usable height of the screen, or the window could not fit on it:
    // 900 asked on a screen with 800 available gives 800. Zero or a negative value means no
    // minimum, and the same holds for the width.
    if (FMinHeight > 0) setMinimumHeight(std::min(FMinHeight, screen() ? screen()->availableGeometry().height() : FMinHeight));
    if (FMinWidth > 0) setMinimumWidth(std::min(FMinWidth, screen() ? screen()->availableGeometry().width() : FMinWidth));
    // The manager received the previous FOptionsConfiguration, so it is made again with the new
    // set.
    CreerGestionMenuConfiguration();
}

void TFormePrincipaleAdminServeur::MettreAJourCaption()
{
    // the displayed entity's title, else the application's name with its version
    QString titre = FEntiteCourante ? FEntiteCourante->GetTitre() : QString();
    if (titre.isEmpty() && FCollaborateurs.Information) titre = FCollaborateurs.Information->GetNomAvecVersion(4, 2);
    // With neither a title nor an application name the current window title stays, rather than
    // being blanked.
    if (!titre.isEmpty()) setWindowTitle(titre);
    // The constructor's first call comes before the tray icon is made, hence the test; the
    // constructor then copies the title to the icon itself.
    if (FTrayIcon) FTrayIcon->setToolTip(windowTitle());
}

// AServeursEnMoins counts servers that are leaving but still listed by the registry. With one
// server listed and 1 passed, 1 <= 1 makes the console empty; with two listed, 2 <= 1 is false. A
// home entity is enough to keep the label hidden, and a missing registry counts as empty.
void TFormePrincipaleAdminServeur::MettreAJourLabelErreur(int32_t AServeursEnMoins)
{
    IGestionServeursAdministres* registre = FCollaborateurs.GestionServeurs.Get();
    const bool vide = !registre || (registre->GetServeurs().size() <= AServeursEnMoins && !registre->GetEntiteAccueil());
    // The lock picture uses the same area and takes precedence over the label.
    FLabelErreur->setVisible(vide && !FImageVerrouillageVisible);
}

void TFormePrincipaleAdminServeur::MettreAJourVisibiliteBarre(int32_t AServeursEnMoins)
{
    IGestionServeursAdministres* registre = FCollaborateurs.GestionServeurs.Get();
    const int32_t n = registre ? int32_t(registre->GetServeurs().size()) - AServeursEnMoins : 0;
    // One server alone needs no bar. With two servers of which one is leaving, n is 2 - 1 = 1 and
    // the bar is hidden, unless the option forces it or a home entity exists to switch to.
    const bool visible = GOptionsAdminServeur.ForcerVisibiliteBarre || (registre && registre->GetEntiteAccueil()) || n > 1;
    // isVisibleTo gives the panel's own state even while the window is hidden. AvantAffichage
    // calls this method before the window appears; isVisible would answer false there, and the
    // width would be added to a window that already counts it.
    if (visible == FPanelListeServeurs->isVisibleTo(this)) return;
    const int32_t largeur = FPanelListeServeurs->width();
    FPanelListeServeurs->setVisible(visible);
    // The window grows or shrinks by the bar's width, so the page area keeps its size. When a
    // minimum width was asked for, the window is left as it is and the page area gives or takes
    // the space.
    if (FMinWidth <= 0) resize(width() + (visible ? largeur : -largeur), height());
}

void TFormePrincipaleAdminServeur::SurAjoutServeur(TGestionServeurAdministreSignale*)
{
    MettreAJourVisibiliteBarre(0);
    MettreAJourLabelErreur();
}

void TFormePrincipaleAdminServeur::SurSuppressionServeur(TGestionServeurAdministreSignale* AGestion)
{
    if (FCollaborateurs.Information) setWindowTitle(FCollaborateurs.Information->GetNomAvecVersion(4, 2));
    MettreAJourVisibiliteBarre(1);
    // not told to the others: the bar and the lock let the server go on their own
    if (AGestion == FEntiteCourante) SurChangementServeurActif(AGestion, nullptr, false);
    // Has to come last: SurChangementServeurActif updates the label without the correction, and
    // would still count the server that is leaving.
    MettreAJourLabelErreur(1);
}

void TFormePrincipaleAdminServeur::Actualiser()
{
    MettreAJourLabelErreur();
    if (!FCollaborateurs.GestionServeurs || !FCollaborateurs.GestionTraitementDiffere) return;
    for (TGestionServeurAdministreSignale* s : FCollaborateurs.GestionServeurs->GetServeurs()) {
        if (FCollaborateurs.GestionTraitementDiffere->Contient(IdTraitementActualisationBarre)) break;
        FCollaborateurs.GestionTraitementDiffere->Ajouter(
            RefPtr<ITraitementDiffere>(NewObject<TTraitementDiffereActualisationBarre>(this, s->IdentifiantUnique)).Get(),
            true);
    }
}

void TFormePrincipaleAdminServeur::ActualiserBarre(const QString& AIdentifiant)
{
    // The destructor deletes the bar and sets this pointer to null, which the test covers.
    if (FBarre) FBarre->ActualiserServeur(AIdentifiant);
}

// Nothing switches during this call; the request only joins the queue. The search ignores case,
// but the job receives the registry's own spelling, which it uses later to find the server again.
// An unknown identifier is ignored.
void TFormePrincipaleAdminServeur::BasculerVers(const QString& AIdentifiantUnique)
{
    if (!FCollaborateurs.GestionServeurs || !FCollaborateurs.GestionTraitementDiffere) return;
    for (TGestionServeurAdministreSignale* s : FCollaborateurs.GestionServeurs->GetServeurs())
        if (s->IdentifiantUnique.compare(AIdentifiantUnique, Qt::CaseInsensitive) == 0) {
            FCollaborateurs.GestionTraitementDiffere->Ajouter(
                RefPtr<ITraitementDiffere>(NewObject<TTraitementDiffereChangementServeurAdministre>(
                                               this, FCollaborateurs.GestionServeurs.Get(), s->IdentifiantUnique,
                                               FCollaborateurs.GestionTraitementDiffere.Get(), FCollaborateurs.Attente.Get()))
                    .Get(),
                true);
            return;
        }
}

// Runs inside the tab strip's own event, where destroying the current page could pull widgets from
// under the caller. The entity displayed now goes with the request, so the job can tell whether it
// still applies.
void TFormePrincipaleAdminServeur::SurActivationPage(TObjetAffichage* AObjet)
{
    if (!FEntiteCourante || !FCollaborateurs.GestionTraitementDiffere) return;
    FCollaborateurs.GestionTraitementDiffere->Ajouter(
        RefPtr<ITraitementDiffere>(
            NewObject<TTraitementDiffereChangementAffichage>(this, FEntiteCourante, AObjet, FCollaborateurs.Attente.Get()))
            .Get(),
        true);
}

void TFormePrincipaleAdminServeur::DetruirePage()
{
    // The pointer reads null when the page was already destroyed with its parent, and deleting
    // null does nothing, so this can be called at any time.
    delete FPage.data();
    FPage = nullptr;
}

void TFormePrincipaleAdminServeur::SurEvenementServeur(TGestionServeurAdministre* AServeur,
                                                       TypeEvenementServeurAdministre AEvenement)
{
    if (AServeur != FEntiteCourante) return;
    // the server's information may have come with it
    MettreAJourCaption();
    switch (AEvenement) {
    case TypeEvenementServeurAdministre::ESAd_SurSignalement: break;
    case TypeEvenementServeurAdministre::ESAd_SurModificationLibelles:
        FPanelBandeauServeur->setToolTip(FEntiteCourante->GetLibelleComplet());
        MettreAJourBandeauSimple(FBandeau, FEntiteCourante);
        break;
    case TypeEvenementServeurAdministre::ESAd_SurChangementEtat:
        MettreAJourBandeauSimple(FBandeau, FEntiteCourante);
        // going off waits until input is left and the window's pop-ups are closed
        if (AServeur->EstEteint()) {
            // Only the page and the tabs wait; the band was updated just above and already shows
            // the new state. Applying it at once would destroy a page in which the user may still
            // be typing.
            if (FCollaborateurs.GestionTraitementDiffere)
                FCollaborateurs.GestionTraitementDiffere->Ajouter(
                    RefPtr<ITraitementDiffere>(NewObject<TTraitementDifferePassageALEtatEteint>(this, FCollaborateurs.Attente.Get()))
                        .Get(),
                    false);
        } else {
            AppliquerEtatEntite();
        }
        break;
    }
}

// Reached through the registry's notification, from SurSuppressionServeur, and from the destructor
// with null. Everything tied to the old entity is undone before FEntiteCourante changes, then the
// new one is built up in dependency order. AAncienne is not used: FEntiteCourante is what the
// window really shows.
void TFormePrincipaleAdminServeur::SurChangementServeurActif(TEntiteAdministrable* AAncienne, TEntiteAdministrable* ANouvelle,
                                                             bool ADeverrouiller)
{
    // Selecting the displayed entity again changes nothing. Null is let through even when nothing
    // is displayed, so the buttons, the caption and the label are still reset.
    if (ANouvelle == FEntiteCourante && ANouvelle) return;
    // the entity shown until now (the registry's, still alive here)
    if (TEntiteAdministrable* ancienne = FEntiteCourante) {
        // The old entity's refresh stops first, before the tabs, the collection and the band it
        // feeds are taken apart.
        if (ancienne->GetActualisation()) ancienne->GetActualisation()->SetActif(false);
        ancienne->ControleAffichage = nullptr;
        ancienne->GetInvocateurDemandesAction()->Desabonner(
            TEvenementDemandeActionEntite::De<&TFormePrincipaleAdminServeur::SurDemandeActionEntite>(this));
    }
    (void)AAncienne;
    // Only entities that are a TGestionServeurAdministre send state events, so the subscription
    // has its own pointer, which stays null for the others.
    if (FServeurSuivi) {
        FServeurSuivi->GetInvocateurAbonnes()->Desabonner(
            TEvenementServeurAdministre::De<&TFormePrincipaleAdminServeur::SurEvenementServeur>(this));
        FServeurSuivi = nullptr;
    }
    FPanelBandeauServeur->setToolTip(QString());
    DetruirePage();
    // The tabs let go of the collection before it is deleted; otherwise they would still point to
    // freed pages at their next repaint.
    FOnglets->AffecterCollection(nullptr);
    delete FCollection;
    FCollection = nullptr;
    // Comes before the band frame is deleted, while the actions its descriptions supplied can
    // still be detached from the menus.
    RetirerMenusBandeau();
    delete FBandeau.data();
    FBandeau = nullptr;
    // Set before the configuration menu is made, since its manager is built for FEntiteCourante.
    // The manager in turn has to exist before the band, because CreerFrameBandeau receives a
    // pointer to it.
    FEntiteCourante = ANouvelle;
    CreerGestionMenuConfiguration();
    FVisionneuse->hide();
    if (ANouvelle) {
        RefPtr<IInstanciateurFrameAdminServeur> fabrique = FInstanciateurBandeauServeur;
        if (FCollaborateurs.GestionServeurs && ANouvelle == FCollaborateurs.GestionServeurs->GetEntiteAccueil())
            fabrique = FInstanciateurBandeauAccueil;
        // Without a factory from Personnaliser, the entity still gets a simple band.
        if (!fabrique) fabrique = RefPtr<IInstanciateurFrameAdminServeur>(NewObject<TInstanciateurFrameBandeauSimple>());
        QList<TypeInfosMenus> menus;
        RefPtr<IFournisseurActionsAssistance> assistance;
        FBandeau = fabrique->CreerFrameBandeau(FPanelBandeauServeur, FMainMenu, ANouvelle, nullptr, FCouleurFond,
                                               FLogoEnteteFicheAssistance, FGestionMenuConfiguration.get(), menus, assistance);
        AjouterMenusBandeau(menus);
        // CreerFrameBandeau fills the provider along with the menus. When the band has none, the
        // reference stays null and the button is hidden.
        FBtnAssistance->FournisseurActions = assistance;
        FBtnAssistance->setVisible(bool(assistance));
        // An entity of another class is displayed in the same way but sends no state events; it is
        // followed only through its action requests.
        if (auto* serveur = dynamic_cast<TGestionServeurAdministre*>(ANouvelle)) {
            FServeurSuivi = serveur;
            serveur->GetInvocateurAbonnes()->Abonner(
                TEvenementServeurAdministre::De<&TFormePrincipaleAdminServeur::SurEvenementServeur>(this), false);
        }
        ANouvelle->ControleAffichage = RefPtr<IControleAffichageEntite>(static_cast<IControleAffichageEntite*>(FOnglets));
        ANouvelle->GetInvocateurDemandesAction()->Abonner(
            TEvenementDemandeActionEntite::De<&TFormePrincipaleAdminServeur::SurDemandeActionEntite>(this), false);
        if (FBandeau) FDispositionBandeau->addWidget(FBandeau);
        FPanelBandeauServeur->setToolTip(ANouvelle->GetLibelleComplet());
        ANouvelle->Actualiser();
        FCollection = ANouvelle->CreerCollectionAffichage();
        AppliquerEtatEntite();
        // Started last, once the band, the collection and the tabs that a refresh may touch are in
        // place.
        if (ANouvelle->GetActualisation()) ANouvelle->GetActualisation()->SetActif(true);
        // a locked entity asks its login once the loop is free (not inside the click that chose it)
        if (ADeverrouiller && ANouvelle->EstAccessible() && ANouvelle->Verrouille && FCollaborateurs.GestionTraitementDiffere)
            if (auto* serveur = dynamic_cast<TGestionServeurAdministreSignale*>(ANouvelle))
                FCollaborateurs.GestionTraitementDiffere->Ajouter(
                    RefPtr<ITraitementDiffere>(NewObject<TTraitementDiffereDeverrouillerGestionServeurAdministre>(serveur)).Get(),
                    true);
    } else {
        FBtnVerrou->hide();
        FBtnAssistance->FournisseurActions = nullptr;
        FBtnAssistance->hide();
        // The picture is hidden whatever the lock's state, since without an entity the lock button
        // is hidden too and could not be used to unlock.
        MettreAJourImageVerrouillage(true);
    }
    ActualiserBoutonVerrou();
    MettreAJourCaption();
    MettreAJourLabelErreur();
}

void TFormePrincipaleAdminServeur::SurDemandeActionEntite(TypeDemandeActionEntite ADemande, const QString& AIdentifiantUnique)
{
    // Any request other than a switch only refreshes that server's entry in the bar.
    if (ADemande == TypeDemandeActionEntite::DAE_BasculerVers) BasculerVers(AIdentifiantUnique);
    else ActualiserBarre(AIdentifiantUnique);
}

// Derives the tabs, the button, the lock picture and the page from the entity's present state,
// without relying on the previous one. That is why it can follow a switch, a state event or the
// delayed job alike.
void TFormePrincipaleAdminServeur::AppliquerEtatEntite()
{
    if (!FEntiteCourante) return;
    const bool accessible = FEntiteCourante->EstAccessible();
    FOnglets->setEnabled(accessible);
    FBtnVerrou->setVisible(FEntiteCourante->EstDisponible() && FCollaborateurs.Verrouillage);
    // The lock picture is masked when the button is hidden, so the user does not face a locked
    // page with no way to unlock it. isHidden reads the button's own setting and so is right even
    // before the window is shown.
    MettreAJourImageVerrouillage(FBtnVerrou->isHidden());
    MettreAJourBandeauSimple(FBandeau, FEntiteCourante);
    if (!accessible) {
        // Passing null does not leave the area blank here: AfficherPage sees that the entity is
        // not accessible and shows its message, unless the lock picture covers the area.
        AfficherPage(nullptr);
    } else {
        if (FOnglets->Collection() != FCollection) FOnglets->AffecterCollection(FCollection);
        if (FCollection && !FCollection->ObjetAffichageCourant()) FOnglets->AffecterCollection(FCollection);
        // Without tabs no activation will come to replace the old content, so the area is emptied
        // here. Otherwise the page arrives later, through SurActivationPage and its job.
        if (!FCollection || FCollection->Nombre() == 0) AfficherPage(nullptr);
    }
    ActualiserBoutonVerrou();
}

void TFormePrincipaleAdminServeur::MettreAJourImageVerrouillage(bool AMasquer)
{
    const bool verrouille = FCollaborateurs.Verrouillage && FCollaborateurs.Verrouillage->EstVerrouille();
    const bool visible = verrouille && !AMasquer;
    // AppliquerEtatEntite comes here on each state event. Without this exit, a repeated event
    // would destroy the current page again or redraw the message for nothing.
    if (visible == FImageVerrouillageVisible) return;
    FImageVerrouillageVisible = visible;
    if (visible) {
        // The page, the message and the label share the area with the picture, so they give way to
        // it. The page is destroyed and not just hidden, and has to be created again after
        // unlocking.
        DetruirePage();
        FVisionneuse->hide();
        FLabelErreur->hide();
    }
    FImageVerrouillage->setVisible(visible);
    // The unreachable message was hidden when the picture appeared, and no tab activation would
    // bring it back, so it is shown again here. For an accessible entity, AppliquerVerrouillage
    // updates the tabs instead.
    if (!visible && FEntiteCourante && !FEntiteCourante->EstAccessible()) AfficherPage(nullptr);
}

void TFormePrincipaleAdminServeur::ActualiserBoutonVerrou()
{
    if (FCollaborateurs.Verrouillage) FCollaborateurs.Verrouillage->ActualiserBouton(FBtnVerrou);
}

void TFormePrincipaleAdminServeur::SurChangementVerrouillage(bool AVerrouillage)
{
    // unlocking shows at once; locking waits for the input being edited and the open menus
    if (!AVerrouillage || !(TSingletonGestionSaisies::SortirSiEnSaisie(false) || QApplication::activePopupWidget())) {
        AppliquerVerrouillage();
        return;
    }
    // The callback carries no lock state. AppliquerVerrouillage reads it when it runs, so a
    // console unlocked again in the meantime does not lose its page to an outdated request.
    if (FCollaborateurs.GestionTraitementDiffere)
        FCollaborateurs.GestionTraitementDiffere->AjouterCallback(
            TMethode<void()>::De<&TFormePrincipaleAdminServeur::AppliquerVerrouillage>(this), false);
}

void TFormePrincipaleAdminServeur::AppliquerVerrouillage()
{
    // The call may come from the queue, after the application has begun to end.
    if (TApplicationVelloriaVcl::Termine()) return;
    MettreAJourImageVerrouillage(FBtnVerrou->isHidden());
    const bool verrouille = FCollaborateurs.Verrouillage && FCollaborateurs.Verrouillage->EstVerrouille();
    // The page goes whenever the console is locked, even if the picture stayed masked because the
    // button is hidden. On unlocking, the tabs are updated, provided they have a collection.
    if (verrouille) DetruirePage();
    else if (FOnglets->Collection()) FOnglets->MettreAJourOnglets(false);
    ActualiserBoutonVerrou();
    MettreAJourLabelErreur();
}

void TFormePrincipaleAdminServeur::BtnVerrouClick(QObject*)
{
    const RefPtr<IVerrouillageAdministrationAuthentification> verrou = FCollaborateurs.Verrouillage;
    if (!verrou) return;
    if (verrou->EstVerrouille()) {
        // Unlocking is asked of the entity and not set on the lock directly; with no entity
        // displayed, the click unlocks nothing. The button is then redrawn from the lock's real
        // state, whatever came of the request.
        if (FEntiteCourante) FEntiteCourante->Deverrouiller();
        ActualiserBoutonVerrou();
    } else {
        verrou->SetVerrouille(true);
    }
}

// Replaces the content of the page area. The lock comes first and leaves it without a page, then
// an unreachable entity gets its message, and only then is AObjet considered. Null with an
// accessible entity leaves the area empty.
void TFormePrincipaleAdminServeur::AfficherPage(TObjetAffichage* AObjet)
{
    // Raised while the old page is destroyed and the new one is built, so that a queued change
    // which comes up during that time waits instead of replacing a half-made page.
    FAffichageEnCours = true;
    DetruirePage();
    if (FImageVerrouillageVisible) {
        // no page while the console is locked
    } else if (FEntiteCourante && !FEntiteCourante->EstAccessible()) {
        // the unreachable message, centred in the page area
        FVisionneuse->SetTailleAuto(ScaleSelonDPI(520), ScaleSelonDPI(2000));
        FVisionneuse->SetHTML(FEntiteCourante->GetMessageInaccessible());
        FVisionneuse->show();
    } else {
        FVisionneuse->hide();
        if (AObjet) {
            // the page's own frame when its instanciator makes one, else its caption
            QWidget* page = nullptr;
            // The test inside the condition covers pages that are not a TAffichageAS as well as
            // those without an instanciator. Both fall through to the caption label, as does a
            // CreerFrame that returns null.
            if (auto* affichage = dynamic_cast<TAffichageAS*>(AObjet); affichage && affichage->Instanciateur)
                page = affichage->Instanciateur->CreerFrame(FSkinPanelArrondi);
            if (!page) {
                auto* libelle = new QLabel(AObjet->Libelle(), FSkinPanelArrondi);
                libelle->setAlignment(Qt::AlignCenter);
                page = libelle;
            }
            FSkinPanelArrondi->layout()->addWidget(page);
            // Remembered so that the next DetruirePage can remove it; the widget itself belongs to
            // FSkinPanelArrondi.
            FPage = page;
        }
    }
    FAffichageEnCours = false;
}

QString TFormePrincipaleAdminServeur::BulleMessage(const QString& AIdBloc, const QString& ATitreBloc) const
{
    // The empty braces give a null QString, which the hint handler takes as no answer. An unknown
    // server gives the same result.
    if (AIdBloc != QStringLiteral("IDErreurConnexion") || !FCollaborateurs.GestionServeurs) return {};
    TGestionServeurAdministreSignale* s = FCollaborateurs.GestionServeurs->GetServeur(ATitreBloc);
    if (!s) return {};
    const QString message = s->DerniereErreur;
    return message.isEmpty() ? MessageAucunMessage : message;
}

void TFormePrincipaleAdminServeur::TraitementPeriodique()
{
    // Skipped until the tabs show this very collection. An entity that was unreachable from the
    // start has a collection that AppliquerEtatEntite has not attached yet.
    if (FCollection && FOnglets->Collection() == FCollection) {
        TypeChangementsUpdateCollectionAffichage changements;
        FCollection->Update(nullptr, changements);
        // The tabs are rebuilt only when the update reports a change, which avoids needless
        // redrawing at each period.
        if (!changements.EstVide()) FOnglets->MettreAJourOnglets(false);
    }
}

bool TFormePrincipaleAdminServeur::CloseQuery()
{
    // the input in progress is validated first, and this close is refused
    return !TSingletonGestionSaisies::SortirSiEnSaisie(false);
}

// Last step before the window appears. Personnaliser has to have run, since the bar receives the
// colours and the label option it stored, and selecting the first entry already builds a band with
// them.
void TFormePrincipaleAdminServeur::AvantAffichage()
{
    // the bar under the tool bar's height; its first selection shows the entity
    FBarre->Initialiser(FJeuxCouleurs, FCouleurFond, FCollaborateurs.GestionServeurs.Get(),
                        FCollaborateurs.GestionTraitementDiffere.Get(), FOcculterModificationLibelles,
                        FMainMenu->sizeHint().height());
    MettreAJourVisibiliteBarre(0);
    MettreAJourLabelErreur();
    if (FMinHeight > 0 || FMinWidth > 0) resize(std::max(width(), minimumWidth()), std::max(height(), minimumHeight()));
    // Has to follow the resizing above, or the centre would be that of the old size. With 1920 x
    // 1040 available from (0, 0) and a window of 1110 x 800, the centres are (959, 519) and (554,
    // 399), so the window goes to (405, 120).
    if (const QScreen* ecran = screen()) move(ecran->availableGeometry().center() - rect().center());
}

bool TFormePrincipaleAdminServeur::eventFilter(QObject* AObjet, QEvent* AEvenement)
{
    return TVWFenetrePrincipaleCommune::eventFilter(AObjet, AEvenement);
}

void TFormePrincipaleAdminServeur::changeEvent(QEvent* AEvenement)
{
    // The event does not say which way the activation went, so the new state is read from the
    // window. The base class receives the event in either case.
    if (AEvenement->type() == QEvent::ActivationChange) AppliquerCouleursActivation(isActiveWindow());
    TVWFenetrePrincipaleCommune::changeEvent(AEvenement);
}

void TFormePrincipaleAdminServeur::AppliquerCouleursActivation(bool AActive)
{
    QPalette p = FPanelBandeauServeur->palette();
    p.setColor(QPalette::Window, EnQColor(AActive ? CouleurFondPanneau() : CouleurGrise()));
    FPanelBandeauServeur->setPalette(p);

    // the tool bar's colours, then the band, the buttons' panel and the menu take them
    AppliquerCouleursBarreOutils(FMainToolBar, AActive);
    // Read only after AppliquerCouleursBarreOutils has set them for this state; taken earlier,
    // they would be the colours of the previous one.
    const TColor fond = FMainToolBar->CouleurFondBarre;
    const TColor texte = FMainToolBar->CouleurTexteBarre;
    FMainToolBar->SetCouleur(fond);
    FBordure->CouleurBande = fond;
    FBordure->update();
    QPalette boutons = FPanelBoutons->palette();
    boutons.setColor(QPalette::Window, EnQColor(fond));
    FPanelBoutons->setPalette(boutons);
    // (no meta-object of their own: findChildren would take any widget for one)
    for (QObject* enfant : FPanelBoutons->children())
        if (auto* bouton = dynamic_cast<TVWFlatBoutonImage*>(enfant)) bouton->SetFaceColor(fond);
    QPalette menu = FMainMenu->palette();
    // Styles differ in the role they paint a menu bar with, so the background goes to all three
    // roles, and the text colour to its three counterparts below.
    for (const QPalette::ColorRole r : {QPalette::Window, QPalette::Button, QPalette::Base})
        menu.setColor(r, EnQColor(fond));
    for (const QPalette::ColorRole r : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        menu.setColor(r, EnQColor(texte));
    // an item under the mouse or open: the tool bar's hot colours
    menu.setColor(QPalette::Highlight, EnQColor(FMainToolBar->JeuCouleurs.CouleurFoncee));
    menu.setColor(QPalette::HighlightedText, EnQColor(texte));
    FMainMenu->setPalette(menu);
}

void TFormePrincipaleAdminServeur::AppliquerTailleMinimale()
{
    // Without a screen the rectangle is not valid, and the requested minimum is used without a
    // cap.
    const QRect ecran = screen() ? screen()->availableGeometry() : QRect();
    if (FMinHeight > 0) {
        const int32_t h = ecran.isValid() ? std::min(FMinHeight, ecran.height()) : FMinHeight;
        // The old minimum is lifted first because resize does not go below it: with 900 in force,
        // a request for 800 would stay at 900. The minimum is set again once the size is reached,
        // and the width is treated the same way.
        setMinimumHeight(0);
        resize(width(), h);
        setMinimumHeight(h);
    }
    if (FMinWidth > 0) {
        const int32_t l = ecran.isValid() ? std::min(FMinWidth, ecran.width()) : FMinWidth;
        setMinimumWidth(0);
        resize(l, height());
        setMinimumWidth(l);
    }
}

void TFormePrincipaleAdminServeur::TrayIconDblClick()
{
    FTrayIcon->hide();
    if (isMinimized()) showNormal();
    // Comes after showNormal, so that the size applies to the restored window and not to the
    // minimised one.
    AppliquerTailleMinimale();
    show();
    // raise puts the window above the others but does not give it the keyboard; activateWindow
    // asks for that.
    raise();
    activateWindow();
}

void TFormePrincipaleAdminServeur::AmenerAuPremierPlan()
{
    // A visible tray icon means the window was put away there and has to be restored in full.
    // Otherwise the base class brings it forward.
    if (FTrayIcon->isVisible()) TrayIconDblClick();
    else TVWFenetrePrincipaleCommune::AmenerAuPremierPlan();
}
