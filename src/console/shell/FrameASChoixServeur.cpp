/*
 * Lays out the page where an administrator chooses a server's address and port, and specialises it
 * for connecting to the controller. The base builds the title bar and the discovery frame, whose
 * callbacks lead to the page's own handlers. The controller page writes changes to the connection
 * object through Appeler, which turns a refusal into a message. In the other direction, Actualiser
 * reads the connection's state and updates the button, the gauge and the fields. The entity refers
 * back to the page, so registration and removal have to stay paired.
 */
#include "console/shell/FrameASChoixServeur.h"

#include "CommunProduits/Affichage/boutons/Action.h"
#include "CommunProduits/Affichage/boutons/PanelTitre.h"
#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/graphiques/GaugeInfinie.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "CommunProduits/Affichage/saisie/GestionSaisies.h"
#include "console/shell/FrameConnexionServeurAvecDecouverte.h"
#include "core/ResourceString.h"
#include "servers/EntiteAdministrable.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

// The base page uses the first three texts; the controller page replaces the title and hides the
// direct access label.
VW_RESOURCESTRING(SChoixServeurAccesDirect, "Accès direct au serveur");
VW_RESOURCESTRING(SChoixServeurTitre, "Choix du Serveur");
VW_RESOURCESTRING(SChoixServeurSeDeconnecter, "Se déconnecter");
VW_RESOURCESTRING(SChoixControleurRecherche, "Rechercher un contrôleur sur le réseau");
VW_RESOURCESTRING(SChoixControleurConsigne, "Contrôleurs du réseau accessibles de port UDP");
VW_RESOURCESTRING(SChoixControleurValeursParDefaut, "Valeurs par défaut");
VW_RESOURCESTRING(SChoixControleurAdresse, "Adresse IP ou nom de domaine");
VW_RESOURCESTRING(SChoixControleurPort, "Port TCP");
VW_RESOURCESTRING(SChoixControleurRechercheReseau, "Recherche du contrôleur sur le réseau de l'établissement");
VW_RESOURCESTRING(SChoixControleurTitre, "Connexion au contrôleur");

// ---- The base

TFrameASChoixServeur::TFrameASChoixServeur(QWidget* AOwner, TEntiteAdministrable* AEntite, uint32_t ACritere1,
                                           uint32_t ACritere2, uint32_t ACritere3, bool AAvecColonneBase,
                                           const QString& ACaptionRecherche, const QString& AConsigneRecherche)
    : inherited(AOwner), FEntite(AEntite)
{
    setObjectName(QStringLiteral("FrameASChoixServeur"));
    // Registers the page with the entity for refreshes. The destructor removes it with the same
    // arguments, and both steps are skipped when there is no entity.
    if (FEntite) FEntite->AjouterActualisable(this, false);
    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);
    PanelTitreChoixServeur = new TVWPanelTitre(this);
    PanelTitreChoixServeur->setObjectName(QStringLiteral("PanelTitreChoixServeur"));
    PanelTitreChoixServeur->SetCaption(LoadResString(SChoixServeurTitre));
    PanelTitreChoixServeur->setFixedHeight(34);
    auto* titre = new QHBoxLayout(PanelTitreChoixServeur);
    titre->setContentsMargins(8, 4, 8, 4);
    titre->setSpacing(8);
    // The stretch takes index 0 and pushes the buttons to the right. The controller page inserts
    // its own button at index 1, so an item added before the stretch would shift it.
    titre->addStretch(1);
    BtnDeconnecter = new TVWButton(PanelTitreChoixServeur);
    BtnDeconnecter->setObjectName(QStringLiteral("BtnDeconnecter"));
    BtnDeconnecter->SetCaption(LoadResString(SChoixServeurSeDeconnecter));
    BtnDeconnecter->setMinimumSize(120, 24);
    titre->addWidget(BtnDeconnecter);
    colonne->addWidget(PanelTitreChoixServeur);

    PanelParametreConnexionServeur = new QWidget(this);
    PanelParametreConnexionServeur->setObjectName(QStringLiteral("PanelParametreConnexionServeur"));
    auto* parametres = new QVBoxLayout(PanelParametreConnexionServeur);
    parametres->setContentsMargins(16, 12, 16, 12);
    parametres->setSpacing(8);
    LabelAccesDirect = new TVWLabel(PanelParametreConnexionServeur);
    LabelAccesDirect->setObjectName(QStringLiteral("LabelAccesDirect"));
    LabelAccesDirect->SetCaption(LoadResString(SChoixServeurAccesDirect));
    QFont gras = LabelAccesDirect->font();
    gras.setBold(true);
    LabelAccesDirect->setFont(gras);
    parametres->addWidget(LabelAccesDirect);
    pnlConfigurationControleur = new QWidget(PanelParametreConnexionServeur);
    pnlConfigurationControleur->setObjectName(QStringLiteral("pnlConfigurationControleur"));
    auto* configuration = new QVBoxLayout(pnlConfigurationControleur);
    configuration->setContentsMargins(0, 0, 0, 0);
    parametres->addWidget(pnlConfigurationControleur);
    parametres->addStretch(1);
    colonne->addWidget(PanelParametreConnexionServeur, 1);

    FDecouverte = new TFrame_ConnexionServeurAvecDecouverte(pnlConfigurationControleur);
    FDecouverte->ActiverRecherche(ACritere1, ACritere2, ACritere3, AAvecColonneBase, ACaptionRecherche, AConsigneRecherche);
    // These callbacks capture the page itself and are kept by the discovery frame, which is its
    // descendant in the Qt widget tree.
    FDecouverte->SurChangementAdresse = [this](const QString& ATexte) { SurChangementAdresse(ATexte); };
    FDecouverte->SurChangementPort = [this](uint16_t APort) { SurChangementPort(APort); };
    // After the port, the focus moves to the connection button. A disabled widget cannot take the
    // focus in Qt, so the page takes it instead.
    FDecouverte->SurPortSaisi = [this] {
        if (BtnDeconnecter->isEnabled()) BtnDeconnecter->setFocus();
        else setFocus();
    };
    FDecouverte->SurFinSaisie = [this] {
        if (FEntite) FEntite->ForcerActualisationPendant(4000, 400);
    };
    configuration->addWidget(FDecouverte);
}

TFrameASChoixServeur::~TFrameASChoixServeur()
{
    // Without this removal the entity would keep a pointer to a destroyed page. It also means that
    // the entity has to be still alive at this point.
    if (FEntite) FEntite->RetirerActualisable(this, false);
}

// The order matters: the labels step writes a port text, then the refresh replaces it with the
// connection's port. It is run from the end of the controller page's constructor, when the gauge
// and both buttons exist.
void TFrameASChoixServeur::PanelParametreConnexionServeurPostInitSkinData()
{
    AppliquerLibelles();
    Actualiser();
}

// ---- The controller's page

TFrameASChoixControleur::TFrameASChoixControleur(QWidget* AOwner, TEntiteAdministrable* AEntite, QAction* AActionConnexion,
                                                 IGestionConnexionControleur* AConnexion, uint32_t ACritere1,
                                                 uint32_t ACritere2, uint32_t ACritere3)
    : inherited(AOwner, AEntite, ACritere1, ACritere2, ACritere3, false, LoadResString(SChoixControleurRecherche),
                LoadResString(SChoixControleurConsigne)),
      FConnexion(AConnexion), FActionConnexion(AActionConnexion)
{
    // Replaces the object name given by the base constructor, which has already run.
    setObjectName(QStringLiteral("FrameASChoixControleur"));
    // The gauge is a child of the panel but is not added to its layout, so nothing places it
    // except CentrerJauge.
    JaugeConnexion = new TVWGaugeInfinie(PanelParametreConnexionServeur);
    JaugeConnexion->setObjectName(QStringLiteral("JaugeConnexion"));
    JaugeConnexion->setFixedSize(LargeurJauge, HauteurJauge);
    // The animation is started once here, and Actualiser only shows or hides the gauge afterwards.
    JaugeConnexion->Demarrer();
    BtnValeursParDefaut = new TVWButton(PanelTitreChoixServeur);
    BtnValeursParDefaut->setObjectName(QStringLiteral("BtnValeursParDefaut"));
    BtnValeursParDefaut->SetCaption(LoadResString(SChoixControleurValeursParDefaut));
    BtnValeursParDefaut->setMinimumSize(120, 24);
    // aligned right in the title panel, left of the connect button
    static_cast<QHBoxLayout*>(PanelTitreChoixServeur->layout())->insertWidget(1, BtnValeursParDefaut);
    // The refresh follows even a refused reset, so the fields show what the connection really
    // holds.
    QObject::connect(BtnValeursParDefaut, &QPushButton::clicked, this, [this] {
        Appeler([this] { FConnexion->InitialiserParametres(); });
        Actualiser();
    });
    QObject::connect(BtnDeconnecter, &QPushButton::clicked, this, [this] {
        // The application's own action type goes through Execute, and a plain Qt action through
        // trigger. With a null action neither branch runs and only the refresh remains.
        if (auto* a = dynamic_cast<TAction*>(FActionConnexion)) a->Execute();
        else if (FActionConnexion) FActionConnexion->trigger();
        Actualiser();
    });
    // a mouse-down on either button ends an in-place entry first, keeping its value
    BtnValeursParDefaut->installEventFilter(this);
    BtnDeconnecter->installEventFilter(this);
    // The panel can be resized by its layout, so its own resize events are watched to keep the
    // gauge centred.
    PanelParametreConnexionServeur->installEventFilter(this);
    // The button follows each change of the action without waiting for a refresh. Using the page
    // as context makes Qt drop the connection when the page is destroyed.
    if (FActionConnexion) QObject::connect(FActionConnexion, &QAction::changed, this, [this] { CopierAction(); });
    // Kept last, because the refresh uses the gauge and the buttons created above.
    PanelParametreConnexionServeurPostInitSkinData();
}

TFrameASChoixControleur::~TFrameASChoixControleur()
{
    // Deleting a child widget detaches it from its Qt parent, so the panel does not delete it a
    // second time. The null pointer then makes CentrerJauge and Actualiser return at once.
    delete JaugeConnexion;
    JaugeConnexion = nullptr;
}

bool TFrameASChoixControleur::eventFilter(QObject* AObjet, QEvent* AEvenement)
{
    if ((AObjet == BtnValeursParDefaut || AObjet == BtnDeconnecter) && AEvenement->type() == QEvent::MouseButtonPress)
        TSingletonGestionSaisies::SortirSiEnSaisie(false);
    else if (AObjet == PanelParametreConnexionServeur && AEvenement->type() == QEvent::Resize)
        CentrerJauge();
    // The event is passed on, not consumed, so the mouse press still reaches the button and the
    // click follows the end of the entry.
    return inherited::eventFilter(AObjet, AEvenement);
}

void TFrameASChoixControleur::AppliquerLibelles()
{
    FDecouverte->LabelAdresseIP->SetCaption(LoadResString(SChoixControleurAdresse));
    FDecouverte->LabelPortTCP->SetCaption(LoadResString(SChoixControleurPort));
    FDecouverte->LabelRechercheUDP->SetCaption(LoadResString(SChoixControleurRechercheReseau));
    // This text lasts only until the next refresh supplies the connection's port. Without a
    // connection, Actualiser returns early and 21200 stays displayed.
    FDecouverte->EditPortTCP->SetCaption(QStringLiteral("21200"));
    PanelTitreChoixServeur->SetCaption(QStringLiteral(" ") + LoadResString(SChoixControleurTitre));
    LabelAccesDirect->hide();
}

void TFrameASChoixControleur::Appeler(const std::function<void()>& AAppel)
{
    // The lambdas given to this method dereference FConnexion without a test, so this check is
    // what covers them all. Without a connection, changes are dropped silently.
    if (!FConnexion) return;
    // a connection that refuses the change says why; the page stays as it was
    try {
        AAppel();
    } catch (const std::exception& E) {
        MessageInformation(TexteException(E), QString());
    }
}

void TFrameASChoixControleur::SurChangementAdresse(const QString& ATexte)
{
    // Capturing by reference works because Appeler runs the lambda before it returns; it must not
    // store it for later.
    Appeler([&] { FConnexion->SetAdresseIP(ATexte); });
}

void TFrameASChoixControleur::SurChangementPort(uint16_t APort)
{
    Appeler([&] { FConnexion->SetPortTCP(APort); });
}

void TFrameASChoixControleur::CopierAction()
{
    // Without an action the button keeps the caption and state it was created with.
    if (!FActionConnexion) return;
    BtnDeconnecter->SetCaption(FActionConnexion->text());
    // Actualiser reads this enabled state back from the button when it decides whether to show the
    // gauge.
    BtnDeconnecter->setEnabled(FActionConnexion->isEnabled());
    BtnDeconnecter->setVisible(FActionConnexion->isVisible());
}

void TFrameASChoixControleur::CentrerJauge()
{
    if (!JaugeConnexion) return;
    const QWidget* p = PanelParametreConnexionServeur;
    // Centred across the width, with the top edge on the panel's middle line. In a panel of 400 by
    // 200, a gauge 100 wide goes to x = 150, y = 100.
    JaugeConnexion->move((p->width() - JaugeConnexion->width()) / 2, p->height() / 2);
}

void TFrameASChoixControleur::resizeEvent(QResizeEvent* AEvent)
{
    inherited::resizeEvent(AEvent);
    CentrerJauge();
}

void TFrameASChoixControleur::Actualiser()
{
    // Covers a page without a connection as well as one whose gauge has already been deleted.
    if (!JaugeConnexion || !FConnexion) return;
    // The action updates itself before it is copied; in the other order the button would show its
    // previous state.
    if (auto* a = dynamic_cast<TAction*>(FActionConnexion)) a->Update();
    CopierAction();
    // Read once, so that the gauge, the fields and the defaults button all follow the same state
    // during one refresh.
    const uint8_t etat = FConnexion->GetEtatConnexion();
    // State 1 shows the gauge, provided the button is enabled. State 0 hides it and enables the
    // defaults button; with other values the gauge is hidden and that button disabled.
    JaugeConnexion->setVisible(BtnDeconnecter->isEnabled() && etat == 1);
    CentrerJauge();
    FDecouverte->Initialiser(FConnexion->GetAdresseIP(), FConnexion->GetPortTCP(), etat == 0);
    BtnValeursParDefaut->setEnabled(etat == 0);
}
