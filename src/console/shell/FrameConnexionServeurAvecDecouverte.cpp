/*
 * Shows a server's address and port in two clickable fields and reports changes through callbacks,
 * without storing them anywhere else. A left click opens an in-place entry; an accepted address
 * leads straight on to the port entry. The optional search feeds its result through the same
 * ChangerAdresse and ChangerPort as typed values, so normalising and checking happen in one place.
 * Initialiser sets what is displayed and which port later entries are compared with. The owner
 * should set the callbacks before the user can click, as unset ones are skipped silently.
 */
#include "console/shell/FrameConnexionServeurAvecDecouverte.h"

#include "CommunProduits/Affichage/boutons/FlatBoutonImage.h"
#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "CommunProduits/Affichage/listsupport/EditeursEnPlace.h"
#include "CommunProduits/Affichage/saisie/GestionSaisies.h"
#include "console/shell/FicheParametrageRechercheUDP.h"
#include "console/shell/SaisiePortTCP.h"
#include "core/DictionnaireExtensions.h"
#include "core/ResourceString.h"
#include "network/AdressesIp.h"

#include <QEvent>
#include <QGridLayout>
#include <QMouseEvent>

VW_RESOURCESTRING(SConnexionDecouverteSelectionner, "Sélectionner");

namespace {

// Passed to the built-in address editor; a SaisieTexte replacement is not given this limit.
constexpr int32_t LongueurMaxAdresse = 100;

} // namespace

TFrame_ConnexionServeurAvecDecouverte::TFrame_ConnexionServeurAvecDecouverte(QWidget* AOwner) : inherited(AOwner)
{
    setObjectName(QStringLiteral("Frame_ConnexionServeurAvecDecouverte"));
    auto* grille = new QGridLayout(this);
    grille->setContentsMargins(0, 0, 0, 0);
    grille->setHorizontalSpacing(8);
    grille->setVerticalSpacing(4);
    LabelAdresseIP = new TVWLabel(this);
    LabelAdresseIP->setObjectName(QStringLiteral("LabelAdresseIP"));
    EditAdresseIP = new TVWPanelEdit(this);
    EditAdresseIP->setObjectName(QStringLiteral("EditAdresseIP"));
    EditAdresseIP->setFixedSize(220, 22);
    LabelPortTCP = new TVWLabel(this);
    LabelPortTCP->setObjectName(QStringLiteral("LabelPortTCP"));
    EditPortTCP = new TVWPanelEdit(this);
    EditPortTCP->setObjectName(QStringLiteral("EditPortTCP"));
    EditPortTCP->setFixedSize(80, 22);
    LabelRechercheUDP = new TVWLabel(this);
    LabelRechercheUDP->setObjectName(QStringLiteral("LabelRechercheUDP"));
    BtnRechercheUDP = new TVWFlatBoutonImage(this);
    BtnRechercheUDP->setObjectName(QStringLiteral("BtnRechercheUDP"));
    BtnRechercheUDP->setFixedSize(24, 24);
    // the search's picture: the icon font's magnifier
    BtnRechercheUDP->SetNomImage(QStringLiteral("SystemeRechercher"));
    BtnRechercheUDP->OnClick = TNotifyEvent::De<&TFrame_ConnexionServeurAvecDecouverte::BtnRechercheUDPClickEvenement>(this);
    grille->addWidget(LabelAdresseIP, 0, 0);
    grille->addWidget(EditAdresseIP, 0, 1);
    grille->addWidget(LabelPortTCP, 1, 0);
    grille->addWidget(EditPortTCP, 1, 1, Qt::AlignLeft);
    auto* recherche = new QHBoxLayout;
    recherche->setSpacing(6);
    recherche->addWidget(LabelRechercheUDP);
    recherche->addWidget(BtnRechercheUDP);
    recherche->addStretch(1);
    // The search row spans both columns, and the empty third column takes the spare width, so the
    // fields stay on the left.
    grille->addLayout(recherche, 2, 0, 1, 2);
    grille->setColumnStretch(2, 1);
    // Hidden until ActiverRecherche is called, so a screen that never calls it offers no search.
    LabelRechercheUDP->hide();
    BtnRechercheUDP->hide();
    // The fields' mouse events are caught here by a filter, since a click on them has to open an
    // editor.
    EditAdresseIP->installEventFilter(this);
    EditPortTCP->installEventFilter(this);
}

bool TFrame_ConnexionServeurAvecDecouverte::eventFilter(QObject* AObjet, QEvent* AEvenement)
{
    // A filter sees mouse events before the widget can discard them for being disabled, so the
    // enabled state has to be tested here.
    if ((AObjet == EditAdresseIP || AObjet == EditPortTCP) && static_cast<QWidget*>(AObjet)->isEnabled()) {
        if (AEvenement->type() == QEvent::MouseButtonPress) {
            // a running in-place entry ends first, keeping its value
            TSingletonGestionSaisies::SortirSiEnSaisie(false);
        } else if (AEvenement->type() == QEvent::MouseButtonRelease &&
                   static_cast<QMouseEvent*>(AEvenement)->button() == Qt::LeftButton) {
            if (AObjet == EditAdresseIP) EditAdresseIPClick();
            else EditPortTCPClick();
            // The release is consumed once the entry has finished; the press above is passed on to
            // the field.
            return true;
        }
    }
    return inherited::eventFilter(AObjet, AEvenement);
}

void TFrame_ConnexionServeurAvecDecouverte::Initialiser(const QString& AAdresse, uint16_t APort, bool AActif)
{
    EditAdresseIP->SetCaption(AAdresse);
    EditPortTCP->SetCaption(PortTcpEnChaine(APort));
    // Kept as the old value for the next port entry. No callback of this frame is called here, so
    // an owner may call Initialiser from its own refresh.
    FPortTCP = APort;
    EditAdresseIP->setEnabled(AActif);
    EditPortTCP->setEnabled(AActif);
    BtnRechercheUDP->setEnabled(AActif);
}

void TFrame_ConnexionServeurAvecDecouverte::ActiverRecherche(uint32_t ACritere1, uint32_t ACritere2, uint32_t ACritere3,
                                                             bool AAvecColonneBase, const QString& ACaption,
                                                             const QString& AConsigne)
{
    LabelRechercheUDP->show();
    BtnRechercheUDP->show();
    // The criteria and texts are only stored here; they are read at each click on the search
    // button, and a Recherche replacement does not receive them.
    FCriteres[0] = ACritere1;
    FCriteres[1] = ACritere2;
    FCriteres[2] = ACritere3;
    FAvecColonneBase = AAvecColonneBase;
    FCaptionRecherche = ACaption;
    FConsigneRecherche = AConsigne;
}

void TFrame_ConnexionServeurAvecDecouverte::EditAdresseIPClick()
{
    QString texte = EditAdresseIP->Caption();
    bool saisi = false;
    if (SaisieTexte) saisi = SaisieTexte(EditAdresseIP, texte);
    else {
        TypeToucheDeValidation touche = TypeToucheDeValidation::tvAucune;
        saisi = SaisirChaineSurControle(EditAdresseIP, LongueurMaxAdresse, true, false, &ValiderParEntreeOuTab, touche, texte);
    }
    // Giving up the address ends the whole sequence: no port entry opens and SurFinSaisie is not
    // called.
    if (!saisi) return;
    texte = texte.trimmed();
    // The caption is set before the change is reported, so if the callback calls Initialiser, the
    // text given there is the one that stays.
    EditAdresseIP->SetCaption(texte);
    ChangerAdresse(texte);
    EditAdresseIP->setToolTip(texte);
    EditPortTCPClick();
}

void TFrame_ConnexionServeurAvecDecouverte::ChangerAdresse(const QString& ATexte)
{
    QString sansEspaces = ATexte;
    sansEspaces.remove(u' ');
    if (sansEspaces.isEmpty()) return;
    TypeIpv4 v4{};
    TypeIpv6 v6{};
    const QString adresse =
        TryChaineEnAdresseIpv4(sansEspaces, v4) || TryChaineEnAdresseIpv6(sansEspaces, v6) ? sansEspaces : ATexte;
    if (SurChangementAdresse) SurChangementAdresse(adresse);
}

void TFrame_ConnexionServeurAvecDecouverte::EditPortTCPClick()
{
    // The editor works on a copy, so a cancelled entry leaves FPortTCP as it was.
    uint16_t port = FPortTCP;
    bool saisi = false;
    if (SaisiePort) saisi = SaisiePort(EditPortTCP, port);
    else {
        TypeToucheDeValidation touche = TypeToucheDeValidation::tvAucune;
        saisi = SaisirPortTCP(port, EditPortTCP, EditPortTCP->GetRectTexte(), touche, false, false, true, true, {});
    }
    if (saisi) {
        // Must come before FPortTCP is overwritten: going from 21200 to 21210 is reported because
        // the two differ, while the other order would compare 21210 with itself and report
        // nothing.
        ChangerPort(FPortTCP, port);
        FPortTCP = port;
        EditPortTCP->SetCaption(PortTcpEnChaine(port));
        // Called for every accepted entry, even with an unchanged port, whereas SurFinSaisie below
        // also follows a cancelled one.
        if (SurPortSaisi) SurPortSaisi();
    }
    if (SurFinSaisie) SurFinSaisie();
}

void TFrame_ConnexionServeurAvecDecouverte::ChangerPort(uint16_t AAncien, uint16_t ANouveau)
{
    if (ANouveau == AAncien) return;
    // A port that fails the check is not reported to the owner.
    if (!VerifierPortSaisi(ANouveau, false, true, {})) return;
    if (SurChangementPort) SurChangementPort(ANouveau);
}

void TFrame_ConnexionServeurAvecDecouverte::BtnRechercheUDPClick()
{
    // a missing service leaves the handler with its exception
    const RefPtr<IParametresRechercheUDP> parametres = GetParametresRechercheUDP();
    const RefPtr<IInformationApplication> information =
        TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Get<IInformationApplication>();
    TypeParametresRechercheUDP courants = parametres->GetParametres();
    const TypeParametresRechercheUDP defauts = parametres->GetParametresParDefaut();
    try {
        TypeAffichageServeurUDP serveur;
        const bool choisi =
            Recherche ? Recherche(courants, defauts, serveur)
                      : RechercherServeurParUDP(courants, defauts, information.Get(), FAvecColonneBase, FCriteres[0],
                                                FCriteres[1], FCriteres[2], LoadResString(SConnexionDecouverteSelectionner),
                                                serveur, FCaptionRecherche, FConsigneRecherche);
        if (choisi) {
            ChangerAdresse(serveur.Hote);
            // Passing 0 as the old port gets any other port found past the equality test, even one
            // equal to the current port; a server found with port 0 reports nothing.
            ChangerPort(0, serveur.PortTCP);
        }
        // Written back whether or not a server was chosen, so search settings left in courants
        // survive a cancelled search. An exception skips both writes and SurFinSaisie.
        parametres->SetPortUDPServeur(courants.PortUDPServeur);
        parametres->SetAdresseGroupeMulticastV4(courants.AdresseGroupeMulticastV4);
        if (SurFinSaisie) SurFinSaisie();
    } catch (const std::exception&) {
        // the search's failures end the click silently
    }
}
