/*
 * Lets the user edit the UDP port and multicast group of the server search in a modal dialog, and
 * gives access to the parameters registered for the process. ParametrerRechercheUDP drives it:
 * Initialiser fills the edits and keeps the defaults, exec runs the dialog, and GetParametres
 * converts the texts back. A text is checked when its edit loses the focus and converted again on
 * validation, so the first check is a help and the second one decides. The caller's parameters
 * change only after both conversions have succeeded.
 */
#include "console/shell/FicheParametrageRechercheUDP.h"

#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/editions/VWEdit.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "core/DictionnaireExtensions.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "network/AdressesIp.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <memory>

VW_RESOURCESTRING(SParametrageUDPCaption, "Paramétrage avancé recherche UDP");
VW_RESOURCESTRING(SParametrageUDPPort, "Port :");
VW_RESOURCESTRING(SParametrageUDPGroupe, "Adresse groupe multicast :");
VW_RESOURCESTRING(SParametrageUDPAnnuler, "&Annuler");
VW_RESOURCESTRING(SParametrageUDPValider, "&Valider");
VW_RESOURCESTRING(SParametrageUDPReinitialiser, "Réinitialiser");
VW_RESOURCESTRING(SParametrageUDPGroupeInvalide, "Adresse de type IPV4 invalide : %s");

namespace {

// AF_INET, the address family that makes the conversions read the text as IPv4.
constexpr int AFInet = 2;

} // namespace

// Two of the buttons carry a ModalResult and so end exec; the reset button has none, so its click
// refills the edits and leaves the dialog open.
TFicheParametrageRechercheUDP::TFicheParametrageRechercheUDP(QObject* AOwner) : TVWSkinForm(AOwner, 1)
{
    setObjectName(QStringLiteral("FicheParametrageRechercheUDP"));
    SetPosition(TPosition::poMainFormCenter);
    SetMaximiser(false);
    auto* colonne = new QVBoxLayout(Contenu());
    colonne->setContentsMargins(10, 10, 10, 8);
    colonne->setSpacing(8);
    auto* grille = new QGridLayout;
    grille->setHorizontalSpacing(8);
    grille->setVerticalSpacing(6);
    LabelPort = new TVWLabel(Contenu());
    EditPort = new TVWEdit(Contenu());
    EditPort->setObjectName(QStringLiteral("EditPort"));
    LabelGroupeMulticastIPV4 = new TVWLabel(Contenu());
    EditAdresseMulticastIPV4 = new TVWEdit(Contenu());
    EditAdresseMulticastIPV4->setObjectName(QStringLiteral("EditAdresseMulticastIPV4"));
    EditAdresseMulticastIPV4->setMaxLength(15);
    grille->addWidget(LabelPort, 0, 0);
    grille->addWidget(EditPort, 0, 1);
    grille->addWidget(LabelGroupeMulticastIPV4, 1, 0);
    grille->addWidget(EditAdresseMulticastIPV4, 1, 1);
    grille->setColumnStretch(1, 1);
    colonne->addLayout(grille);
    PanelBtns = new QWidget(Contenu());
    auto* boutons = new QHBoxLayout(PanelBtns);
    boutons->setContentsMargins(0, 0, 0, 0);
    BoutonAnnuler = new TVWButton(PanelBtns);
    BoutonAnnuler->setObjectName(QStringLiteral("BoutonAnnuler"));
    BoutonAnnuler->ModalResult = mrCancel;
    BoutonReInitialiser = new TVWButton(PanelBtns);
    BoutonReInitialiser->setObjectName(QStringLiteral("BoutonReInitialiser"));
    BoutonValider = new TVWButton(PanelBtns);
    BoutonValider->setObjectName(QStringLiteral("BoutonValider"));
    BoutonValider->ModalResult = mrOk;
    BoutonValider->setDefault(true);
    // stacked from the right: Valider, Réinitialiser, Annuler
    boutons->addStretch(1);
    for (TVWButton* b : {BoutonAnnuler, BoutonReInitialiser, BoutonValider}) {
        b->setMinimumSize(80, 22);
        boutons->addWidget(b);
    }
    colonne->addWidget(PanelBtns);
    setWindowTitle(LoadResString(SParametrageUDPCaption));
    LabelPort->SetCaption(LoadResString(SParametrageUDPPort));
    LabelGroupeMulticastIPV4->SetCaption(LoadResString(SParametrageUDPGroupe));
    BoutonAnnuler->SetCaption(LoadResString(SParametrageUDPAnnuler));
    BoutonValider->SetCaption(LoadResString(SParametrageUDPValider));
    BoutonReInitialiser->SetCaption(LoadResString(SParametrageUDPReinitialiser));
    QObject::connect(BoutonReInitialiser, &QPushButton::clicked, this, [this] { BoutonReInitialiserClick(); });
    // The form sees its edits lose the focus only through these filters; without them neither exit
    // check would run.
    EditPort->installEventFilter(this);
    EditAdresseMulticastIPV4->installEventFilter(this);
    // Comes after the captions are set, since the layout's height hint depends on them.
    resize(300, colonne->sizeHint().height());
}

bool TFicheParametrageRechercheUDP::FocusVers(std::initializer_list<QWidget*> AControles) const
{
    // On a focus change made by keyboard the new control may already hold the focus, which settles
    // the question without looking at the mouse.
    QWidget* focus = QApplication::focusWidget();
    for (QWidget* c : AControles)
        if (focus == c) return true;
    // a click arrives after the focus left: the button under the mouse counts too
    for (QWidget* c : AControles)
        if (c->underMouse() && (QApplication::mouseButtons() & Qt::LeftButton)) return true;
    return false;
}

bool TFicheParametrageRechercheUDP::eventFilter(QObject* AObjet, QEvent* AEvenement)
{
    // The visibility test keeps a focus loss on a hidden dialog from opening a message. The event
    // is still passed on below, so the edit handles its own focus loss too.
    if (AEvenement->type() == QEvent::FocusOut && isVisible()) {
        if (AObjet == EditPort) EditPortExit();
        else if (AObjet == EditAdresseMulticastIPV4) EditAdresseMulticastIPV4Exit();
    }
    return TVWSkinForm::eventFilter(AObjet, AEvenement);
}

void TFicheParametrageRechercheUDP::Initialiser(const TypeParametresRechercheUDP& AParametres,
                                                const TypeParametresRechercheUDP& AParametresParDefaut)
{
    // Kept for BoutonReInitialiserClick, which would otherwise write the values of an empty
    // structure; so this call has to precede the display.
    FParametresParDefaut = AParametresParDefaut;
    EditPort->setText(PortTcpEnChaine(AParametres.PortUDPServeur));
    EditAdresseMulticastIPV4->setText(AdresseWinsockEnChaine(AParametres.AdresseGroupeMulticastV4));
}

void TFicheParametrageRechercheUDP::BoutonReInitialiserClick()
{
    EditPort->setText(PortTcpEnChaine(FParametresParDefaut.PortUDPServeur));
    EditAdresseMulticastIPV4->setText(AdresseWinsockEnChaine(FParametresParDefaut.AdresseGroupeMulticastV4));
    EditPort->setFocus();
}

void TFicheParametrageRechercheUDP::EditPortExit()
{
    // Leaving towards the cancel button skips the check, so a bad port can be abandoned without a
    // message.
    if (FocusVers({BoutonAnnuler})) return;
    const QString texte = EditPort->text().trimmed();
    // An empty port raises nothing at this point; it meets the conversion in GetParametres on
    // validation.
    if (texte.isEmpty()) return;
    uint16_t port = 0;
    QString message;
    const bool valide = VerifierPortTcp(texte, true, {}, port, message);
    // The message and the verdict are separate results: a port can be accepted with a remark, and
    // only a refused one brings the focus back.
    if (!message.isEmpty()) MessageInformation(message, QString());
    if (!valide) EditPort->setFocus();
}

void TFicheParametrageRechercheUDP::EditAdresseMulticastIPV4Exit()
{
    // The reset button is excused as well, because its click replaces the text that would be
    // checked.
    if (FocusVers({BoutonAnnuler, BoutonReInitialiser})) return;
    // Receives the converted address and is then dropped; the success of the conversion is all
    // that counts here.
    TypeAdresseWinsock a{};
    if (TryChaineEnAdresseWinsock(AFInet, EditAdresseMulticastIPV4->text(), a)) return;
    MessageInformation(Format(LoadResString(SParametrageUDPGroupeInvalide), {EditAdresseMulticastIPV4->text()}), QString());
    EditAdresseMulticastIPV4->setFocus();
}

TypeParametresRechercheUDP TFicheParametrageRechercheUDP::GetParametres() const
{
    TypeParametresRechercheUDP p;
    p.PortUDPServeur = ChaineEnPortTcp(EditPort->text().trimmed());
    p.AdresseGroupeMulticastV4 = ChaineEnAdresseWinsock(AFInet, EditAdresseMulticastIPV4->text());
    return p;
}

bool ParametrerRechercheUDP(TypeParametresRechercheUDP& AParametres, const TypeParametresRechercheUDP& AParametresParDefaut)
{
    std::unique_ptr<TFicheParametrageRechercheUDP> fiche(CreerFiche<TFicheParametrageRechercheUDP>(nullptr));
    fiche->Initialiser(AParametres, AParametresParDefaut);
    // Each refused conversion shows its message and runs the same dialog again with the typed
    // texts still in place. GetParametres throws before the assignment, so AParametres keeps its
    // old value until a full success, and also on cancel.
    for (;;) {
        if (fiche->exec() != mrOk) return false;
        try {
            AParametres = fiche->GetParametres();
            return true;
        } catch (const std::exception& E) {
            // an unreadable text: its message, and the dialog stays open on it
            MessageInformation(TexteException(E), QString());
        }
    }
}

RefPtr<IParametresRechercheUDP> GetParametresRechercheUDP()
{
    return TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Get<IParametresRechercheUDP>();
}
