/*
 * Lets the administrator turn a server's remote administration on or off, choose its TCP port and
 * maintain the blocks of IP addresses allowed to connect. Values come from FGestion, the entity's
 * object for this subject, and Actualiser copies them into the controls; changes go out through
 * IServiceASAdministrationDistance. After sending parameters, the handlers refresh FGestion first
 * and the page next, so that the controls show the state read back and not the one asked for. The
 * blocks are edited in FEditionBlocsIp, which the list's column draws from, and are sent as a
 * whole set.
 */
#include "console/dataservers/FrameAdministrationADistance.h"
#include "CommunProduits/Affichage/boutons/PanelTitre.h"
#include "CommunProduits/Affichage/boutons/VWRadioCheck.h"
#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/conteneurs/VWSkinPanel.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "CommunProduits/Affichage/saisie/GestionSaisies.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"
#include "console/dataservers/GestionASAdministrationADistance.h"
#include "console/dataservers/GestionServeurAdministreServeurMD.h"
#include "console/shell/SaisiePortTCP.h"
#include "core/Exception.h"
#include "sessions/types/ServicesApplicatifs.h"
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

VW_RESOURCESTRING(SAutoriserAdministrationADistance, "Autoriser l'administration à distance");
VW_RESOURCESTRING(SPortAdministrationTCP, "Port d'administration TCP");
VW_RESOURCESTRING(SParametresSecuriteAdministration, "Paramètres de sécurité");
VW_RESOURCESTRING(SValeursParDefautAdministration, "Valeurs par défaut");
VW_RESOURCESTRING(SInfoSecuriteAdministration,
                  "Définissez les blocs d'adresses IP autorisées à se connecter au serveur à distance :");
VW_RESOURCESTRING(SHintConfigurerAdministration,
                  "Pour modifier cette valeur, veuillez cocher l'option \"Configurer l'administration\"");
VW_RESOURCESTRING(SAucuneAdresseDefinieAdministration,
                  "Vous n'avez défini aucun bloc d'adresses IP : personne n'est autorisé à se connecter au serveur à distance");
VW_RESOURCESTRING(SAjouterBlocAdressesIp, "Ajouter un bloc d'adresses IP");
VW_RESOURCESTRING(SBlocAdressesIp, "Bloc d'adresses IP");
VW_RESOURCESTRING(SImpossibleActiverAdministration, "Impossible d'activer l'administration à distance");
VW_RESOURCESTRING(SImpossibleDesactiverAdministration, "Impossible de désactiver l'administration à distance");
VW_RESOURCESTRING(STranstypagePageAdministrationADistance, "Transtypage de classe incorrect");

namespace {

// The page's place on the entity's refresh service, while the page lives.
class TActualisablePageAdministration : public TAvecInterfaces<TObjetInterfacable, IActualisable>
{
    VW_CLASS(TActualisablePageAdministration, TObjetInterfacable)
public:
    explicit TActualisablePageAdministration(TFrameAdministrationADistance* APage) : inherited(true), FPage(APage) {}
    void Actualiser() override
    {
        if (FPage) FPage->Actualiser();
    }

private:
    // Becomes null when the page is destroyed, so a refresh that reaches this object afterwards
    // does nothing.
    QPointer<TFrameAdministrationADistance> FPage;
};

constexpr TColor Rouge = clRed;

// Only the colour changes: the label keeps the rest of its current font.
void Rougir(TVWLabel* ALabel)
{
    TFont f = ALabel->Font();
    f.Color = Rouge;
    ALabel->SetFont(f);
}

} // namespace

// ---- The column

TInfoColonneVWSkinListe1::TInfoColonneVWSkinListe1(TFrameAdministrationADistance* AFiche, TVWSkinListe* AListe,
                                                   int32_t ALargeur, const QString& ADefaultHintCelluleTitre)
    : TVWInfoColonneClientGraphique(ParNom{}, AListe, {}, QStringLiteral("BlocIp"), ALargeur, ADefaultHintCelluleTitre),
      FFiche(AFiche)
{
    SetEditable(true);
    Autorisee = true;
}

void TInfoColonneVWSkinListe1::DessinerCellule(int32_t, int32_t ARow, TRect& ARect, TListOkTDrawState AState)
{
    if (!Liste() || !FFiche) return;
    // Grid rows include the fixed ones: with two of them, row 2 shows block 0 and row 3 block 1.
    const int32_t bloc = ARow - FFiche->NombreLignesFixes();
    // Rows outside the blocks, such as the fixed ones, get nothing from this method.
    if (bloc < 0 || bloc >= FFiche->FEditionBlocsIp.NombreBlocsIp) return;
    TRect r;
    Liste()->Dessin().DrawStdCell(r, ARect, FFiche->FEditionBlocsIp.NomsBlocsIp.value(bloc), AState, TAlignment::taLeftJustify, {},
                                  clNone, TBrushStyle::bsSolid, TVerticalAlignment::taVerticalCenter, -1);
}

void TInfoColonneVWSkinListe1::DessinerCelluleTitre(int32_t, int32_t, TRect& ARect, TListOkTDrawState)
{
    if (!Liste()) return;
    TRect r;
    Liste()->Dessin().DrawTitle(r, ARect, LoadResString(SBlocAdressesIp), QString());
}

// The block is edited in a dialog of its own, not inside the cell. The two results therefore tell
// the list that no key ended an edit and that none is to go on.
void TInfoColonneVWSkinListe1::AppliquerProcedureEdition(int32_t, int32_t ARow, TypeToucheDeValidation& AToucheFinale,
                                                         bool& AContinuerEdition)
{
    AToucheFinale = TypeToucheDeValidation::tvAucune;
    AContinuerEdition = false;
    if (FFiche) FFiche->EditerBloc(ARow);
}

// ---- The page

TFrameAdministrationADistance::TFrameAdministrationADistance(QWidget* AOwner, TGestionServeurAdministre* AEntite)
    : TVWSkinFrame(AOwner), FEntite(AEntite)
{
    setObjectName(QStringLiteral("FrameAdministrationADistance"));
    // The constructor only builds and places the controls; most captions, the list's column and
    // the first reading of the server wait for this event.
    OnCreate = TFrameEvent::De<&TFrameAdministrationADistance::VWSkinFrameCreate>(this);
    // Null without an entity; Actualiser and the handlers of the box and the port then return at
    // once.
    FGestion = AEntite ? AEntite->GetObjet<TGestionASAdministrationADistance>() : nullptr;
    // The entity is given this small object instead of the page itself. The reference is kept
    // because the destructor must withdraw the very same pointer.
    FActualisable = RefPtr<IActualisable>(NewObject<TActualisablePageAdministration>(this));
    if (FEntite) FEntite->AjouterActualisable(FActualisable.Get(), false);

    auto* disposition = new QVBoxLayout(Contenu());
    disposition->setContentsMargins(0, 0, 0, 0);
    VWPanelTitre = new TVWPanelTitre(Contenu());
    VWPanelTitre->setObjectName(QStringLiteral("VWPanelTitre"));
    VWPanelTitre->SetCaption(QStringLiteral("Administration à distance"));
    auto* dansTitre = new QHBoxLayout(VWPanelTitre);
    dansTitre->setContentsMargins(8, 2, 8, 2);
    chkAutoriser = new TVWCheckBox(VWPanelTitre);
    chkAutoriser->setObjectName(QStringLiteral("chkAutoriser"));
    chkAutoriser->OnClick = TNotifyEvent::De<&TFrameAdministrationADistance::chkActiverClick>(this);
    dansTitre->addWidget(chkAutoriser);
    dansTitre->addStretch(1);
    disposition->addWidget(VWPanelTitre);

    PanelPrincipal = new TVWSkinPanel(Contenu());
    PanelPrincipal->setObjectName(QStringLiteral("PanelPrincipal"));
    disposition->addWidget(PanelPrincipal, 1);
    auto* grille = new QGridLayout(PanelPrincipal);
    grille->setContentsMargins(12, 10, 12, 10);
    lblPort = new TVWLabel(PanelPrincipal);
    VWPanelEditPort = new TVWPanelEdit(PanelPrincipal);
    VWPanelEditPort->setObjectName(QStringLiteral("VWPanelEditPort"));
    VWPanelEditPort->setFixedSize(90, 22);
    // The panel's mouse events are caught by eventFilter, which opens the port's edit on a click.
    VWPanelEditPort->installEventFilter(this);
    btnDefaut = new TVWButton(PanelPrincipal);
    btnDefaut->setObjectName(QStringLiteral("btnDefaut"));
    btnDefaut->OnClick = TNotifyEvent::De<&TFrameAdministrationADistance::btnDefautClick>(this);
    LabelErreurActivation = new TVWLabel(PanelPrincipal);
    LabelErreurActivation->setObjectName(QStringLiteral("LabelErreurActivation"));
    LabelErreurActivation->SetWordWrap(true);
    lblPolitique = new TVWLabel(PanelPrincipal);
    lblInfoSecurite = new TVWLabel(PanelPrincipal);
    VWSkinListe1 = new TVWSkinListe(PanelPrincipal);
    VWSkinListe1->setObjectName(QStringLiteral("VWSkinListe1"));
    VWSkinListe1->setMinimumSize(300, 160);
    LabelAucuneAdresseDefinie = new TVWLabel(PanelPrincipal);
    LabelAucuneAdresseDefinie->setObjectName(QStringLiteral("LabelAucuneAdresseDefinie"));
    LabelAucuneAdresseDefinie->SetWordWrap(true);
    LabelExplication = new TVWLabel(PanelPrincipal);
    LabelExplication->SetWordWrap(true);
    // Ignoring the width hint keeps these long wrapped texts from widening their columns, which
    // share the width by the stretches set below.
    for (TVWLabel* l : {LabelErreurActivation, LabelAucuneAdresseDefinie, LabelExplication})
        l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* lignePort = new QHBoxLayout();
    lignePort->addWidget(lblPort);
    lignePort->addWidget(VWPanelEditPort);
    lignePort->addSpacing(12);
    lignePort->addWidget(btnDefaut);
    lignePort->addStretch(1);
    grille->addLayout(lignePort, 0, 0);
    // Spans rows 0 and 1, beside the port and the security heading, so a message of several lines
    // has room without pushing the list down.
    grille->addWidget(LabelErreurActivation, 0, 1, 2, 1, Qt::AlignTop);
    grille->addWidget(lblPolitique, 1, 0);
    grille->addWidget(lblInfoSecurite, 2, 0, 1, 2);
    grille->addWidget(VWSkinListe1, 3, 0);
    grille->addWidget(LabelAucuneAdresseDefinie, 3, 1, Qt::AlignTop);
    grille->addWidget(LabelExplication, 4, 0, 1, 2);
    grille->setColumnStretch(0, 1);
    grille->setColumnStretch(1, 1);
    grille->setRowStretch(3, 1);

    LabelErreurActivation->SetCaption(QString());
    Rougir(LabelErreurActivation);
    LabelExplication->SetCaption(QString());
}

TFrameAdministrationADistance::~TFrameAdministrationADistance()
{
    // The entity is borrowed, so it must still exist when the page is destroyed.
    if (FEntite) FEntite->RetirerActualisable(FActualisable.Get(), false);
}

void TFrameAdministrationADistance::VWSkinFrameCreate()
{
    chkAutoriser->SetCaption(LoadResString(SAutoriserAdministrationADistance));
    TFont f = chkAutoriser->Font();
    // Only the style is taken from the title panel; the box keeps its own font otherwise.
    f.Style = VWPanelTitre->Font().Style;
    chkAutoriser->SetFont(f);
    VWPanelTitre->SetCaption(QString());
    lblPort->SetCaption(LoadResString(SPortAdministrationTCP));
    lblPolitique->SetCaption(LoadResString(SParametresSecuriteAdministration));
    btnDefaut->setText(LoadResString(SValeursParDefautAdministration));
    btnDefaut->setMinimumWidth(btnDefaut->fontMetrics().horizontalAdvance(btnDefaut->text()) + 24);
    lblInfoSecurite->SetCaption(LoadResString(SInfoSecuriteAdministration));
    VWPanelEditPort->setToolTip(LoadResString(SHintConfigurerAdministration));
    VWSkinListe1->setToolTip(LoadResString(SHintConfigurerAdministration));
    Rougir(LabelAucuneAdresseDefinie);
    LabelAucuneAdresseDefinie->hide();
    LabelAucuneAdresseDefinie->SetCaption(LoadResString(SAucuneAdresseDefinieAdministration));
    VWSkinListe1->SetLibelleCreationLong(LoadResString(SAjouterBlocAdressesIp));
    // Columns and rows are cleared before the structure is set, then the single column is added
    // and applied. The two fixed rows set here are what NombreLignesFixes reports when a grid row
    // is turned into a block's index.
    VWSkinListe1->ViderColonnes();
    VWSkinListe1->SetFixedCols(0);
    VWSkinListe1->AffecterNombreLignes(0, 0, 0);
    VWSkinListe1->SetFixedRows(2);
    VWSkinListe1->SetOkTOptions({TOkTOption::AvecCreation, TOkTOption::AvecSuppression, TOkTOption::AvecModification});
    new TInfoColonneVWSkinListe1(this, VWSkinListe1, 240, LoadResString(SBlocAdressesIp));
    VWSkinListe1->AppliquerColonnes();
    VWSkinListe1->SurSuppression = [this](QObject* ASender) { ListesSurSuppression(ASender); };
    VWSkinListe1->SurAccederHint = [this](QObject*, int32_t, int32_t ALigne, const QString&, int32_t&) {
        return FEditionBlocsIp.HintsBlocsIp.value(ALigne - 1);
    };
    VWSkinListe1->SurForcerHint = [](QObject*, int32_t, const QString&) { return true; };
    // a dragged row carries the block it shows, the rows above and below none
    VWSkinListe1->OnDragTitle = [this](QObject*, int32_t, int32_t ARow) {
        const int32_t bloc = ARow - NombreLignesFixes();
        return bloc >= 0 && bloc < FEditionBlocsIp.NombreBlocsIp ? FEditionBlocsIp.NomsBlocsIp.value(bloc) : QString();
    };
    // Puts the list in a consistent empty state first, since Actualiser below returns without
    // touching it when FGestion is null.
    ActualiserListe();
    // nothing is read while the server is locked: a page opened after the login would show, and
    // send back, the settings of before it until the next periodic refresh
    if (FGestion) FGestion->Actualiser();
    Actualiser();
}

// Asks the list itself, so the conversions follow its real layout; 2 serves only while there is no
// list.
int32_t TFrameAdministrationADistance::NombreLignesFixes() const
{
    return VWSkinListe1 ? VWSkinListe1->Liste()->FixedRows() : 2;
}

// Copies what FGestion holds into the controls. It runs on the entity's refreshes as well as after
// the page's own changes; the handlers that send parameters refresh FGestion beforehand, otherwise
// the old values would come back on screen.
void TFrameAdministrationADistance::Actualiser()
{
    if (!FGestion) return;
    FEditionBlocsIp.PlagesIp = FGestion->PlagesIpAutorisees();
    // The names and the count used by the list and the warning belong to this display data, so it
    // is rebuilt as soon as the ranges are replaced.
    FEditionBlocsIp.ConstruireDonneesAffichage();
    LabelErreurActivation->SetCaption(FGestion->Message());
    LabelAucuneAdresseDefinie->setVisible(FEditionBlocsIp.NombreBlocsIp == 0);
    VWPanelEditPort->SetCaption(PortTcpEnChaine(FGestion->Parametres().PortTCP));
    // Ticking the box in the ordinary way would run chkActiverClick, which sends the parameters to
    // the server and calls this method again.
    TVWCustomCheckBox::SetCheckedSansClick(chkAutoriser, FGestion->Parametres().Activer);
    // The port, the list and the default button can be used only while remote administration is
    // enabled.
    const bool actif = chkAutoriser->Checked();
    VWPanelEditPort->setEnabled(actif);
    VWSkinListe1->setEnabled(actif);
    btnDefaut->setEnabled(actif);
    // The hint says how to unlock the field, so it is removed once the field can be used.
    VWPanelEditPort->setToolTip(actif ? QString() : LoadResString(SHintConfigurerAdministration));
    ActualiserListe();
}

void TFrameAdministrationADistance::ActualiserListe()
{
    VWSkinListe1->AffecterNombreLignes(FEditionBlocsIp.NombreBlocsIp, 0, 0);
    VWSkinListe1->SetFixedRows(2);
    // The selection is kept by line number; after a change the same number could stand for another
    // block.
    VWSkinListe1->ViderSelection();
    VWSkinListe1->Invalidate();
    // Has the last word on the warning, as Actualiser looks at the count alone before calling
    // this. With no block and the box unticked, the warning stays hidden.
    LabelAucuneAdresseDefinie->setVisible(FEditionBlocsIp.NombreBlocsIp == 0 && chkAutoriser->Checked());
}

void TFrameAdministrationADistance::EditerBloc(int32_t ARow)
{
    int32_t bloc = ARow - NombreLignesFixes();
    // A row that shows no block means a new one, placed just after the last. With 3 blocks and 2
    // fixed rows, row 4 edits block 2, while row 1 gives -1 and becomes 3, the place of the new
    // block.
    if (bloc < 0 || bloc >= FEditionBlocsIp.NombreBlocsIp) bloc = FEditionBlocsIp.NombreBlocsIp;
    // When the dialog reports no change, nothing is sent and the list stays as it is.
    if (!FEditionBlocsIp.EditerBlocIp(window(), bloc)) return;
    EnvoyerPlages();
    ActualiserListe();
}

void TFrameAdministrationADistance::ListesSurSuppression(QObject*)
{
    const TypeEnsemble<uint32_t> lignes = VWSkinListe1->GetLignesSelectionnees();
    if (lignes.Count() == 0) return;
    const int32_t bloc = int32_t(lignes[0]) - 1;
    if (bloc < 0 || bloc >= FEditionBlocsIp.NombreBlocsIp) return;
    FEditionBlocsIp.SupprimerBlocIp(bloc);
    // Cleared at once, because the removed line's number now belongs to the next block or to none.
    VWSkinListe1->ViderSelection();
    EnvoyerPlages();
    ActualiserListe();
}

// Sends the complete set of ranges, whichever block was added, changed or removed, so
// FEditionBlocsIp must be up to date before the call.
void TFrameAdministrationADistance::EnvoyerPlages()
{
    FEntite->GetService<IServiceASAdministrationDistance>()->AffecterPlagesIpAutorisees(FEditionBlocsIp.PlagesIp);
}

void TFrameAdministrationADistance::chkActiverClick(QObject*)
{
    if (!FGestion) return;
    // The box already has its new state when the click arrives; the address and the port are
    // passed on as last read, because the service takes the three values together.
    Appliquer(chkAutoriser->Checked(), FGestion->Parametres().AdresseEcoute, FGestion->Parametres().PortTCP);
    // Sets the box from the state read back: if the server refused the activation, the tick
    // disappears again.
    Actualiser();
}

void TFrameAdministrationADistance::VWPanelEditPortClick(QObject*)
{
    if (!FGestion) return;
    // A working copy: the edit writes into it, and the value goes to the server only if the entry
    // is accepted.
    uint16_t port = FGestion->Parametres().PortTCP;
    TypeToucheDeValidation fin = TypeToucheDeValidation::tvAucune;
    if (SaisirPortTCP(port, VWPanelEditPort, VWPanelEditPort->GetRectTexte(), fin, true, false, false, true, {}))
        Appliquer(FGestion->Parametres().Activer, FGestion->Parametres().AdresseEcoute, port);
    // Needed after an abandoned entry too, to put the current port back in the panel.
    Actualiser();
}

// Sends the three parameters at once; callers pass the current value for those they do not change.
// A failure is shown to the user and not passed on, so callers can go on to refresh the page.
void TFrameAdministrationADistance::Appliquer(bool AActiver, const QString& AAdresseEcoute, uint16_t APortTCP)
{
    const RefPtr<IServiceASAdministrationDistance> service = FEntite->GetService<IServiceASAdministrationDistance>();
    try {
        service->SetParametresAdministration(AActiver, AAdresseEcoute, APortTCP);
    } catch (const std::exception& E) {
        // The title follows the box and not AActiver. Ticking speaks of activating, unticking of
        // deactivating; a refused port change, possible only while the box is ticked, gets the
        // first title.
        MessageInformation(TexteException(E), LoadResString(chkAutoriser->Checked() ? SImpossibleActiverAdministration
                                                                                   : SImpossibleDesactiverAdministration));
    }
    // the server's real state, whatever happened
    FGestion->Actualiser();
}

// Here both refreshes are inside the try: when the reset fails, they are skipped and the page
// keeps the values it was showing.
void TFrameAdministrationADistance::btnDefautClick(QObject*)
{
    const RefPtr<IServiceASAdministrationDistance> service = FEntite->GetService<IServiceASAdministrationDistance>();
    try {
        service->InitialiserParametres();
        FGestion->Actualiser();
        Actualiser();
    } catch (const std::exception& E) {
        MessageInformationSansTitre(TexteException(E));
    }
}

// Makes the port panel behave like a field that opens on a click. The press ends any edit in
// progress elsewhere and still reaches the panel; the release of the left button opens the port's
// edit. A disabled panel is left to the inherited handling.
bool TFrameAdministrationADistance::eventFilter(QObject* AObjet, QEvent* AEvenement)
{
    if (AObjet == VWPanelEditPort && VWPanelEditPort->isEnabled()) {
        if (AEvenement->type() == QEvent::MouseButtonPress) {
            // an in-place edit elsewhere ends first
            TSingletonGestionSaisies::SortirSiEnSaisie(false);
        } else if (AEvenement->type() == QEvent::MouseButtonRelease &&
                   static_cast<QMouseEvent*>(AEvenement)->button() == Qt::LeftButton) {
            VWPanelEditPortClick();
            // The release has been dealt with, so the panel does not receive it as well.
            return true;
        }
    }
    return inherited::eventFilter(AObjet, AEvenement);
}

QWidget* TInstanciateurFrameAdministrationADistance::CreerFrame(QWidget* AOwner)
{
    // The instantiator holds a general entity, so its type is checked. A null entity fails the
    // cast too and ends in the same exception.
    auto* entite = dynamic_cast<TGestionServeurAdministre*>(FEntite);
    if (!entite) throw EInvalidCast(LoadResString(STranstypagePageAdministrationADistance));
    return NewObject<TFrameAdministrationADistance>(AOwner, entite);
}

void DeclarerPageAdministrationADistance()
{
    // Registering builds no page: the factory returns an instantiator bound to the entity, and the
    // frame is made only when CreerFrame is called.
    EnregistrerInstanciateurPageServeurMD(QStringLiteral("ADMINISTRATIONDISTANCE"), [](TGestionServeurAdministreServeurMD* AEntite) {
        return RefPtr<IInstanciateurFrameAS>(NewObject<TInstanciateurFrameAdministrationADistance>(AEntite));
    });
}
