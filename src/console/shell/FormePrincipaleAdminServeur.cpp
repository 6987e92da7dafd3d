#include "console/shell/FormePrincipaleAdminServeur.h"
#include "CommunProduits/Affichage/controles/GestionSkin.h"
#include "CommunProduits/Affichage/drawing/DPI.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/boutons/Action.h"
#include "CommunProduits/Affichage/ecransprincipaux/ActionAssistance.h"
#include "CommunProduits/Affichage/boutons/MenuVelloria.h"
#include "CommunProduits/Affichage/ecransprincipaux/GestionMenuConfiguration.h"
#include "console/shell/GestionMenuConfigurationAdminServeur.h"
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
#include <QToolButton>
#include <QVBoxLayout>

namespace {

thread_local TypeParametresCreationFormePrincipale GParametresCreation;   // NOLINT: for the next window only
TOuvertureConnexionDirecte GOuvertureConnexionDirecte;                    // NOLINT: filled by the remote-servers screens

// Whatever may replace the displayed entity or its page waits while an input is validated, while
// a page is being shown, and while a blocking wait runs (its loop would let the page return into
// a freed frame).
TypeEtatTraitementDiffere EtatChangementAffichage(bool AArretApplication, TFormePrincipaleAdminServeur* AFenetre,
                                                  IAttente* AAttente)
{
    if (AArretApplication) return TypeEtatTraitementDiffere::etdAbandonner;
    if (TSingletonGestionSaisies::SortirSiEnSaisie(false) || AFenetre->PageEnCoursDAffichage() ||
        (AAttente && AAttente->EnAttente()))
        return TypeEtatTraitementDiffere::etdAttendre;
    return TypeEtatTraitementDiffere::etdPret;
}

class TTraitementDiffereChangementServeurAdministre : public TTraitementDiffere
{
    VW_CLASS(TTraitementDiffereChangementServeurAdministre, TTraitementDiffere)
public:
    TTraitementDiffereChangementServeurAdministre(TFormePrincipaleAdminServeur* AFenetre, QString AIdentifiant,
                                                  IAttente* AAttente)
        : FFenetre(AFenetre), FIdentifiant(std::move(AIdentifiant)), FAttente(AAttente)
    {
    }
    bool Executer() override
    {
        if (!FFenetre) return true;
        const RefPtr<IGestionServeursAdministres> registre = TApplicationGestionServeurs();
        TEntiteAdministrable* cible = registre ? registre->GetServeur(FIdentifiant) : nullptr;
        if (cible && cible != FFenetre->EntiteCourante()) FFenetre->SurChangementServeurActif(FFenetre->EntiteCourante(), cible, true);
        return true;
    }
    TypeEtatTraitementDiffere GetEtat(bool AArretApplication) override
    {
        if (!FFenetre) return TypeEtatTraitementDiffere::etdAbandonner;
        return EtatChangementAffichage(AArretApplication, FFenetre.data(), FAttente.Get());
    }

private:
    static RefPtr<IGestionServeursAdministres> TApplicationGestionServeurs()
    {
        RefPtr<IGestionServeursAdministres> r;
        TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(r);
        return r;
    }
    QPointer<TFormePrincipaleAdminServeur> FFenetre;
    QString FIdentifiant;
    RefPtr<IAttente> FAttente;
};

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
        if (FFenetre && !TApplicationVelloriaVcl::Termine()) FFenetre->AppliquerEtatEntite();
        return true;
    }
    TypeEtatTraitementDiffere GetEtat(bool AArretApplication) override
    {
        if (!FFenetre) return TypeEtatTraitementDiffere::etdAbandonner;
        if (!AArretApplication && FAttente && FAttente->EnAttente()) return TypeEtatTraitementDiffere::etdAttendre;
        return inherited::GetEtat(AArretApplication);
    }

private:
    QPointer<TFormePrincipaleAdminServeur> FFenetre;
    RefPtr<IAttente> FAttente;
};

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

QColor EnQColor(TColor ACouleur)
{
    const TColor c = ColorToRGB(ACouleur);
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

} // namespace

void DefinirOuvertureConnexionDirecte(TOuvertureConnexionDirecte AOuverture)
{
    GOuvertureConnexionDirecte = std::move(AOuverture);
}

// ---- The page area's frame -------------------------------------------------------------------

class TFormePrincipaleAdminServeur::TPanelPilotage : public QWidget
{
public:
    TPanelPilotage(QWidget* AParent, QWidget** ABarreNavigation) : QWidget(AParent), FBarreNavigation(ABarreNavigation) {}
    TColor CouleurCadre = clGray;

protected:
    // nested one-pixel rectangles around the area right of the navigation bar
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const int32_t gauche = *FBarreNavigation ? (*FBarreNavigation)->geometry().right() + 1 : 0;
        QRect r(gauche, 0, width() - gauche, height());
        p.setPen(EnQColor(CouleurCadre));
        const int32_t n = ScaleSelonDPI(2) + 1;
        for (int32_t i = 0; i < n && r.width() > 1 && r.height() > 1; ++i) {
            p.drawRect(r.adjusted(0, 0, -1, -1));
            r.adjust(1, 1, -1, -1);
        }
    }

private:
    QWidget** FBarreNavigation;
};

// ---- The bar of servers, until the skinned one comes ------------------------------------------

class TFormePrincipaleAdminServeur::TBarreServeursSimple : public QWidget
{
public:
    explicit TBarreServeursSimple(TFormePrincipaleAdminServeur* AFenetre) : QWidget(AFenetre), FFenetre(AFenetre)
    {
        setObjectName(QStringLiteral("BarreServeurs"));
        FDisposition = new QVBoxLayout(this);
        FDisposition->setContentsMargins(4, 8, 4, 8);
        FDisposition->setSpacing(4);
        FDisposition->addStretch(1);
        setFixedWidth(ScaleSelonDPI(190));
    }

    // One row per server, in the registry's order.
    void Reconstruire(const QList<TGestionServeurAdministreSignale*>& AServeurs)
    {
        for (QToolButton* b : std::as_const(FBoutons)) delete b;
        FBoutons.clear();
        int32_t i = 0;
        for (TGestionServeurAdministreSignale* s : AServeurs) {
            auto* b = new QToolButton(this);
            b->setObjectName(QStringLiteral("Serveur_") + s->IdentifiantUnique);
            b->setToolButtonStyle(Qt::ToolButtonTextOnly);
            b->setAutoRaise(true);
            b->setCheckable(true);
            b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            b->setMinimumHeight(ScaleSelonDPI(48));
            const QString id = s->IdentifiantUnique;
            connect(b, &QToolButton::clicked, this, [this, id] { FFenetre->BasculerVers(id); });
            FDisposition->insertWidget(i++, b);
            FBoutons.append(b);
            Actualiser(s);
        }
    }

    void Actualiser(TGestionServeurAdministreSignale* AServeur)
    {
        for (QToolButton* b : std::as_const(FBoutons))
            if (b->objectName() == QStringLiteral("Serveur_") + AServeur->IdentifiantUnique) {
                // the address the server was given by, else its title; its state below
                b->setText((AServeur->AdresseAffichee.isEmpty() ? AServeur->GetTitre() : AServeur->AdresseAffichee) +
                           QLatin1Char('\n') + TexteEtatEntite(AServeur));
                b->setChecked(AServeur == FFenetre->EntiteCourante());
            }
    }

private:
    TFormePrincipaleAdminServeur* FFenetre;
    QVBoxLayout* FDisposition;
    QList<QToolButton*> FBoutons;
};

// ---- The window -------------------------------------------------------------------------------

void TFormePrincipaleAdminServeur::DefinirParametresCreation(TypeParametresCreationFormePrincipale AParametres)
{
    GParametresCreation = std::move(AParametres);
}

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
    FBarre = new TBarreServeursSimple(this);
    FBarre->setParent(FPanelListeServeurs);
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
    FDispositionBandeau = new QVBoxLayout(FPanelBandeauServeur);
    FDispositionBandeau->setContentsMargins(0, 0, 0, 0);
    FDispositionBandeau->setSpacing(0);
    auto* barreOutils = new QWidget(FPanelBandeauServeur);
    barreOutils->setObjectName(QStringLiteral("MainToolBar"));
    auto* dispositionOutils = new QHBoxLayout(barreOutils);
    dispositionOutils->setContentsMargins(0, 0, 0, 0);
    FMainMenu = new QMenuBar(barreOutils);
    FMainMenu->setObjectName(QStringLiteral("MainMenu"));
    FMainMenu->setNativeMenuBar(false);
    dispositionOutils->addWidget(FMainMenu, 1);
    FPanelBoutons = new QWidget(barreOutils);
    FPanelBoutons->setObjectName(QStringLiteral("PanelBoutons"));
    new QHBoxLayout(FPanelBoutons);
    dispositionOutils->addWidget(FPanelBoutons);
    FDispositionBandeau->addWidget(barreOutils);
    lignes->addWidget(FPanelBandeauServeur);

    // the tab strip and the page area, framed
    FPanelPilotageServeur = new TPanelPilotage(panelServeurActif, reinterpret_cast<QWidget**>(&FOnglets));
    FPanelPilotageServeur->setObjectName(QStringLiteral("PanelPilotageServeur"));
    FPanelPilotageServeur->setAutoFillBackground(true);
    auto* pilotage = new QHBoxLayout(FPanelPilotageServeur);
    const int32_t cadre = LargeurCadre();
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
    FScrollBoxContainer->setWidgetResizable(true);
    FSkinPanelArrondi = new QWidget;
    FSkinPanelArrondi->setObjectName(QStringLiteral("SkinPanelArrondi"));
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
    FVisionneuse->OnBeforeBrowse = [this](TVWCustomHTMLViewer*, THtmlContent* AContenu, bool& AExecuter) {
        AExecuter = false;
        if (GOuvertureConnexionDirecte && AContenu) GOuvertureConnexionDirecte(this, AContenu->URL());
    };
    FVisionneuse->OnHint = [this](TVWCustomHTMLViewer*, const std::vector<THtmlContent*>& AContenus, QString& ABulle) {
        for (THtmlContent* c : AContenus)
            if (c && c->Id() == QStringLiteral("IDErreurConnexion")) {
                const QString bulle = BulleMessage(QStringLiteral("IDErreurConnexion"), c->Title());
                if (!bulle.isNull()) ABulle = bulle;
                return;
            }
    };
    FVisionneuse->hide();
    arrondi->addWidget(FVisionneuse, 0, Qt::AlignCenter);
    FScrollBoxContainer->setWidget(FSkinPanelArrondi);
    pilotage->addWidget(FScrollBoxContainer, 1);
    lignes->addWidget(FPanelPilotageServeur, 1);
    setCentralWidget(centre);

    CreerMenus();
    DefinirFichePrincipale(this);
    TServicesApplication::Ajouter(this, TypeDeclenchementServiceVelloria::dsvIdle, TypePrioriteServiceVelloria::psvIndifferent,
                                  false);
    FActualisable = RefPtr<IActualisable>(NewObject<TActualisableFenetre>(this));
    FActualisation = NewObject<TServiceVelloriaActualisation>(PeriodeActualisationSecondes);
    FActualisation->SetActif(true);
    FActualisation->AjouterActualisable(FActualisable.Get(), true);
    qApp->installEventFilter(this);
    resize(ScaleSelonDPI(1110), ScaleSelonDPI(800));
}

TFormePrincipaleAdminServeur::~TFormePrincipaleAdminServeur()
{
    qApp->removeEventFilter(this);
    if (FActualisation) {
        FActualisation->RetirerActualisable(FActualisable.Get(), true);
        FActualisation->Liberer();
        FActualisation = nullptr;
    }
    SurChangementServeurActif(FEntiteCourante, nullptr, false);
    RetirerMenusBandeau();
    TServicesApplication::Enlever(this);
    if (FichePrincipale() == this) DefinirFichePrincipale(nullptr);
    FGestionMenuConfiguration.reset();
}

QWidget* TFormePrincipaleAdminServeur::PanelPilotage() const
{
    return FPanelPilotageServeur;
}

int32_t TFormePrincipaleAdminServeur::LargeurCadre() const
{
    return ScaleSelonDPI(2) + 1;
}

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
    connect(FActionQuitter, &QAction::triggered, this, [this] { close(); });

    FCmdConfiguration = FMainMenu->addMenu(QStringLiteral("Configuration"));
    FCmdConfiguration->setObjectName(QStringLiteral("CmdConfiguration"));
    CreerGestionMenuConfiguration();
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
    connect(FMenuVelloria, &QMenu::aboutToShow, this,
            [this] { FCmdDeclenchementExceptionServeur->setEnabled(FEntiteCourante != nullptr); });
    FMenuVelloria->menuAction()->setVisible(TMenuVelloria::Configurer(FMenuVelloria, FCollaborateurs.Information.Get(), {}));
}

// The Configuration menu of the displayed entity (or of none).
void TFormePrincipaleAdminServeur::CreerGestionMenuConfiguration()
{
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
        if (!Menu || Menu->actions().isEmpty()) return true;
        bool visible = false;
        for (QAction* a : Menu->actions()) {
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

constexpr char ProprieteGroupe[] = "vwGroupIndex";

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
    return QString::localeAwareCompare(A->text().remove(u'&').toLower(), B->text().remove(u'&').toLower()) < 0;
}

// AItem goes before the first child that sorts after it, else last.
void InsererTrie(QWidget* AParent, QAction* AItem)
{
    for (QAction* a : AParent->actions())
        if (a != AItem && AvantDans(AItem, a)) {
            AParent->insertAction(a, AItem);
            return;
        }
    AParent->addAction(AItem);
}

} // namespace

void TFormePrincipaleAdminServeur::AjouterMenusBandeau(const QList<TypeInfosMenus>& AInfosMenus)
{
    const auto separateur = [this](QWidget* AParent, int32_t AGroupe) {
        auto* s = new QAction(AParent);
        s->setSeparator(true);
        s->setProperty(ProprieteGroupe, AGroupe);
        InsererTrie(AParent, s);
        FMenusBandeau.append(s);
    };
    for (const TypeInfosMenus& infos : AInfosMenus) {
        QWidget* parent = FMainMenu;
        int32_t groupe = 0;
        for (const TypeInfosMenuPere& pere : infos.MenusPeres) {
            QMenu* trouve = nullptr;
            for (QAction* a : parent->actions())
                if (a->menu() && a->text() == pere.Caption) trouve = a->menu();
            groupe = pere.GroupIndex;
            if (!trouve) {
                if (pere.Break) separateur(parent, groupe);
                trouve = new QMenu(pere.Caption, parent);
                auto* action = new TActionVerifierFilsVisible(pere.Caption, trouve);
                action->Menu = trouve;
                connect(trouve, &QMenu::aboutToShow, action, [action] { action->Update(); });
                QAction* item = trouve->menuAction();
                item->setProperty(ProprieteGroupe, groupe);
                InsererTrie(parent, item);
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
            delete m;
        } else if (a->isSeparator()) {
            delete a;
        } else {
            for (QObject* o : a->associatedObjects())
                if (auto* w = qobject_cast<QWidget*>(o)) w->removeAction(a);
        }
    }
    FMenusBandeau.clear();
}

void TFormePrincipaleAdminServeur::CmdOptionsDebug()
{
    if (!GetEditeurOptionsDynamiques()) MessageInformationSansTitre(QStringLiteral("L'éditeur des options n'est pas disponible."));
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
        auto* serveur = dynamic_cast<TGestionServeurAdministre*>(FEntiteCourante);
        RefPtr<IInterface> proxy;
        if (serveur) serveur->TryGetService(IServiceAdministrationApplicatifServeur::IID, proxy);
        if (const RefPtr<IServiceAdministrationApplicatifServeur> service = Interroger<IServiceAdministrationApplicatifServeur>(proxy))
            service->GenererException();
    } catch (const std::exception&) {
    }
}

void TFormePrincipaleAdminServeur::Personnaliser(bool AADistance, const QString& ANomImageProduit, const QString&,
                                                 const QString&, bool, const QString&, const QString&,
                                                 const TJeuxCouleurs& AJeuxCouleurs, TColor ACouleurFond,
                                                 bool AOcculterModificationLibelles,
                                                 IInstanciateurFrameAdminServeur* AInstanciateurBandeauServeur,
                                                 IInstanciateurFrameAdminServeur* AInstanciateurBandeauAccueil,
                                                 EnumSet<TypeAffichageConfigAdminWindows> AOptionsAdminConfigSuppl,
                                                 int32_t AMinHeight, int32_t AMinWidth)
{
    FADistance = AADistance;
    FJeuxCouleurs = AJeuxCouleurs;
    FCouleurFond = ACouleurFond;
    FOcculterModificationLibelles = AOcculterModificationLibelles;
    FInstanciateurBandeauServeur = RefPtr<IInstanciateurFrameAdminServeur>(AInstanciateurBandeauServeur);
    FInstanciateurBandeauAccueil = RefPtr<IInstanciateurFrameAdminServeur>(AInstanciateurBandeauAccueil);
    FOnglets->JeuCouleurs = AJeuxCouleurs;
    FOptionsConfiguration = AADistance ? EnumSet<TypeAffichageConfigAdminWindows>{}
                                       : AOptionsAdminConfigSuppl + EnumSet<TypeAffichageConfigAdminWindows>{TypeAffichageConfigAdminWindows::cawServices};
    FCmdOptionsDebugServeur->setVisible(!AADistance);
    FExplorerOptionsDebugServeur->setVisible(!AADistance);
    QPalette p = FPanelPilotageServeur->palette();
    p.setColor(QPalette::Window, EnQColor(ACouleurFond));
    FPanelPilotageServeur->setPalette(p);
    FPanelPilotageServeur->CouleurCadre = AJeuxCouleurs.CouleurFoncee == clNone ? clGray : AJeuxCouleurs.CouleurFoncee;
    FImageProduit->setObjectName(ANomImageProduit.isEmpty() ? QStringLiteral("ImageProduit") : ANomImageProduit);
    FMinHeight = AMinHeight;
    FMinWidth = AMinWidth;
    if (FMinHeight > 0) setMinimumHeight(std::min(FMinHeight, screen() ? screen()->availableGeometry().height() : FMinHeight));
    if (FMinWidth > 0) setMinimumWidth(std::min(FMinWidth, screen() ? screen()->availableGeometry().width() : FMinWidth));
    CreerGestionMenuConfiguration();
    SynchroniserServeurs();
}

void TFormePrincipaleAdminServeur::MettreAJourCaption()
{
    if (FCollaborateurs.Information) setWindowTitle(FCollaborateurs.Information->GetNomAvecVersion(4, 2));
}

void TFormePrincipaleAdminServeur::MettreAJourVisibiliteBarre(int32_t AServeursEnMoins)
{
    const int32_t n = FCollaborateurs.GestionServeurs
                          ? int32_t(FCollaborateurs.GestionServeurs->GetServeurs().size()) - AServeursEnMoins
                          : 0;
    const bool visible = n > 1;
    if (visible == FPanelListeServeurs->isVisibleTo(this)) return;
    const int32_t largeur = FBarre->width();
    FPanelListeServeurs->setVisible(visible);
    if (FMinWidth <= 0) resize(width() + (visible ? largeur : -largeur), height());
}

void TFormePrincipaleAdminServeur::SynchroniserServeurs()
{
    if (!FCollaborateurs.GestionServeurs) return;
    const QList<TGestionServeurAdministreSignale*> serveurs = FCollaborateurs.GestionServeurs->GetServeurs();
    QStringList ids;
    for (TGestionServeurAdministreSignale* s : serveurs) ids.append(s->IdentifiantUnique);
    if (ids != FServeursConnus) {
        // the displayed server left the registry, which may have freed it already: it is not touched
        const bool present = std::any_of(serveurs.begin(), serveurs.end(), [this](TGestionServeurAdministreSignale* AServeur) {
            return static_cast<TEntiteAdministrable*>(AServeur) == FEntiteCourante;
        });
        if (FEntiteCourante && !present) SurChangementServeurActif(nullptr, nullptr, false);
        FServeursConnus = ids;
        FBarre->Reconstruire(serveurs);
        MettreAJourCaption();
        MettreAJourVisibiliteBarre(0);
        if (!FEntiteCourante && !serveurs.isEmpty()) SurChangementServeurActif(nullptr, serveurs.first(), false);
    }
    FLabelErreur->setVisible(serveurs.isEmpty() && !FEntiteCourante);
}

void TFormePrincipaleAdminServeur::SurAjoutServeur(TGestionServeurAdministreSignale*)
{
    SynchroniserServeurs();
}

void TFormePrincipaleAdminServeur::SurSuppressionServeur(TGestionServeurAdministreSignale* AGestion)
{
    MettreAJourCaption();
    MettreAJourVisibiliteBarre(1);
    if (AGestion == FEntiteCourante) SurChangementServeurActif(AGestion, nullptr, false);
}

void TFormePrincipaleAdminServeur::Actualiser()
{
    SynchroniserServeurs();
    if (!FCollaborateurs.GestionServeurs) return;
    for (TGestionServeurAdministreSignale* s : FCollaborateurs.GestionServeurs->GetServeurs()) FBarre->Actualiser(s);
}

void TFormePrincipaleAdminServeur::BasculerVers(const QString& AIdentifiantUnique)
{
    if (!FCollaborateurs.GestionServeurs || !FCollaborateurs.GestionTraitementDiffere) return;
    for (TGestionServeurAdministreSignale* s : FCollaborateurs.GestionServeurs->GetServeurs())
        if (s->IdentifiantUnique.compare(AIdentifiantUnique, Qt::CaseInsensitive) == 0) {
            FCollaborateurs.GestionTraitementDiffere->Ajouter(
                RefPtr<ITraitementDiffere>(NewObject<TTraitementDiffereChangementServeurAdministre>(
                                               this, s->IdentifiantUnique, FCollaborateurs.Attente.Get()))
                    .Get(),
                true);
            return;
        }
}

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
    delete FPage.data();
    FPage = nullptr;
}

void TFormePrincipaleAdminServeur::SurChangementServeurActif(TEntiteAdministrable* AAncienne, TEntiteAdministrable* ANouvelle,
                                                             bool ADeverrouiller)
{
    if (AAncienne && AAncienne->GetActualisation()) AAncienne->GetActualisation()->SetActif(false);
    DetruirePage();
    FOnglets->AffecterCollection(nullptr);
    delete FCollection;
    FCollection = nullptr;
    RetirerMenusBandeau();
    delete FBandeau.data();
    FBandeau = nullptr;
    FEntiteCourante = ANouvelle;
    CreerGestionMenuConfiguration();
    FVisionneuse->hide();
    if (ANouvelle) {
        RefPtr<IInstanciateurFrameAdminServeur> fabrique = FInstanciateurBandeauServeur;
        if (FCollaborateurs.GestionServeurs && !dynamic_cast<TGestionServeurAdministreSignale*>(ANouvelle))
            fabrique = FInstanciateurBandeauAccueil;
        if (!fabrique) fabrique = RefPtr<IInstanciateurFrameAdminServeur>(NewObject<TInstanciateurFrameBandeauSimple>());
        QList<TypeInfosMenus> menus;
        RefPtr<IFournisseurActionsAssistance> assistance;
        FBandeau = fabrique->CreerFrameBandeau(FPanelBandeauServeur, FMainMenu, ANouvelle, nullptr, FCouleurFond, QString(),
                                               FGestionMenuConfiguration.get(), menus, assistance);
        AjouterMenusBandeau(menus);
        if (FBandeau) FDispositionBandeau->addWidget(FBandeau);
        FPanelBandeauServeur->setToolTip(ANouvelle->GetLibelleComplet());
        ANouvelle->Actualiser();
        FCollection = ANouvelle->CreerCollectionAffichage();
        AppliquerEtatEntite();
        if (ANouvelle->GetActualisation()) ANouvelle->GetActualisation()->SetActif(true);
        if (ADeverrouiller && ANouvelle->EstAccessible()) ANouvelle->Deverrouiller();
    }
    if (FCollaborateurs.GestionServeurs)
        for (TGestionServeurAdministreSignale* s : FCollaborateurs.GestionServeurs->GetServeurs()) FBarre->Actualiser(s);
    MettreAJourCaption();
}

void TFormePrincipaleAdminServeur::AppliquerEtatEntite()
{
    if (!FEntiteCourante) return;
    const bool accessible = FEntiteCourante->EstAccessible();
    FOnglets->setEnabled(accessible);
    MettreAJourBandeauSimple(FBandeau, FEntiteCourante);
    if (!accessible) {
        AfficherPage(nullptr);
    } else {
        if (FOnglets->Collection() != FCollection) FOnglets->AffecterCollection(FCollection);
        if (FCollection && !FCollection->ObjetAffichageCourant()) FOnglets->AffecterCollection(FCollection);
        if (!FCollection || FCollection->Nombre() == 0) AfficherPage(nullptr);
    }
}

void TFormePrincipaleAdminServeur::AfficherPage(TObjetAffichage* AObjet)
{
    FAffichageEnCours = true;
    DetruirePage();
    if (FEntiteCourante && !FEntiteCourante->EstAccessible()) {
        // the unreachable message, centred in the page area
        FVisionneuse->SetTailleAuto(ScaleSelonDPI(520), ScaleSelonDPI(2000));
        FVisionneuse->SetHTML(FEntiteCourante->GetMessageInaccessible());
        FVisionneuse->show();
    } else {
        FVisionneuse->hide();
        if (AObjet) {
            auto* page = new QLabel(AObjet->Libelle(), FSkinPanelArrondi);
            page->setAlignment(Qt::AlignCenter);
            FSkinPanelArrondi->layout()->addWidget(page);
            FPage = page;
        }
    }
    FAffichageEnCours = false;
}

QString TFormePrincipaleAdminServeur::BulleMessage(const QString& AIdBloc, const QString& ATitreBloc) const
{
    if (AIdBloc != QStringLiteral("IDErreurConnexion") || !FCollaborateurs.GestionServeurs) return {};
    TGestionServeurAdministreSignale* s = FCollaborateurs.GestionServeurs->GetServeur(ATitreBloc);
    if (!s) return {};
    const QString message = s->DerniereErreur;
    return message.isEmpty() ? MessageAucunMessage : message;
}

void TFormePrincipaleAdminServeur::TraitementPeriodique()
{
    SynchroniserServeurs();
    if (FEntiteCourante) {
        // a change of state shows at once, except the going off, which waits until input is left
        const bool accessible = FEntiteCourante->EstAccessible();
        if (accessible != FOnglets->isEnabled()) {
            if (!accessible && FCollaborateurs.GestionTraitementDiffere)
                FCollaborateurs.GestionTraitementDiffere->Ajouter(
                    RefPtr<ITraitementDiffere>(NewObject<TTraitementDifferePassageALEtatEteint>(this, FCollaborateurs.Attente.Get()))
                        .Get(),
                    false);
            else
                AppliquerEtatEntite();
        }
        MettreAJourBandeauSimple(FBandeau, FEntiteCourante);
        if (auto* s = dynamic_cast<TGestionServeurAdministreSignale*>(FEntiteCourante)) FBarre->Actualiser(s);
    }
    if (FCollection && FOnglets->Collection() == FCollection) {
        TypeChangementsUpdateCollectionAffichage changements;
        FCollection->Update(nullptr, changements);
        if (!changements.EstVide()) FOnglets->MettreAJourOnglets(false);
    }
}

bool TFormePrincipaleAdminServeur::CloseQuery()
{
    // the input in progress is validated first, and this close is refused
    return !TSingletonGestionSaisies::SortirSiEnSaisie(false);
}

void TFormePrincipaleAdminServeur::AvantAffichage()
{
    SynchroniserServeurs();
    if (FMinHeight > 0 || FMinWidth > 0) resize(std::max(width(), minimumWidth()), std::max(height(), minimumHeight()));
    if (const QScreen* ecran = screen()) move(ecran->availableGeometry().center() - rect().center());
}

bool TFormePrincipaleAdminServeur::eventFilter(QObject* AObjet, QEvent* AEvenement)
{
    return TVWFenetrePrincipaleCommune::eventFilter(AObjet, AEvenement);
}

void TFormePrincipaleAdminServeur::changeEvent(QEvent* AEvenement)
{
    if (AEvenement->type() == QEvent::ActivationChange) AppliquerCouleursActivation(isActiveWindow());
    TVWFenetrePrincipaleCommune::changeEvent(AEvenement);
}

void TFormePrincipaleAdminServeur::AppliquerCouleursActivation(bool AActive)
{
    QPalette p = FPanelBandeauServeur->palette();
    p.setColor(QPalette::Window, EnQColor(AActive ? CouleurFondPanneau() : CouleurGrise()));
    FPanelBandeauServeur->setPalette(p);
}
