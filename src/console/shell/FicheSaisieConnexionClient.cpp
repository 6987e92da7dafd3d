/*
 * Builds and runs a modal dialog that collects a server's host, TCP port and designation, typed by
 * hand or filled by a network search. SaisirConnexionClient creates the form, passes its arguments
 * through Initialiser, runs it, then reads the edits back into the caller's variables. Edits to
 * the text re-evaluate the Valider button, while leaving the host or port field decides whether
 * the server record kept from a search still matches. That record, FServeur, is what the caller's
 * product type comes from, so it has to be dropped as soon as host or port differs from it.
 */
#include "console/shell/FicheSaisieConnexionClient.h"

#include "CommunProduits/Affichage/boutons/FlatBoutonImage.h"
#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/editions/VWEdit.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "core/ResourceString.h"
#include "network/AdressesIp.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <memory>

// An ampersand in a caption marks the mnemonic letter, following Qt's convention, so the two
// button texts need different letters: V and A.
VW_RESOURCESTRING(SSaisieConnexionCaption, "Modifier le serveur");
VW_RESOURCESTRING(SSaisieConnexionExplications, "Saisissez les paramètres de connexion directe au serveur :");
VW_RESOURCESTRING(SSaisieConnexionNomDomaine, "Adresse de la machine (Nom ou IP) :");
VW_RESOURCESTRING(SSaisieConnexionPort, "Port TCP :");
VW_RESOURCESTRING(SSaisieConnexionDescription, "Désignation du serveur :");
VW_RESOURCESTRING(SSaisieConnexionValider, "&Valider");
VW_RESOURCESTRING(SSaisieConnexionAnnuler, "&Annuler");
VW_RESOURCESTRING(SSaisieConnexionRecherche, "Recherchez un serveur si vous êtes sur le réseau d'un établissement");
VW_RESOURCESTRING(SSaisieConnexionSelectionner, "Sélectionner");

// Stacks three panels in one column: manual entry, search, buttons. Widgets are created with a
// parent, so Qt deletes them with the form and the public pointers own nothing. Field values,
// forbidden ports and the visibility of the search row come later, from Initialiser.
TFicheSaisieConnexionClient::TFicheSaisieConnexionClient(QObject* AOwner) : TVWSkinForm(AOwner, 1)
{
    setObjectName(QStringLiteral("FicheSaisieConnexionClient"));
    SetPosition(TPosition::poMainFormCenter);
    SetMaximiser(false);
    auto* colonne = new QVBoxLayout(Contenu());
    // Margins and spacing stay at zero here because Initialiser adds up the panels' height hints
    // alone; a gap between panels would have to be added to that sum.
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);

    PanelSaisieManuelle = new QWidget(Contenu());
    PanelSaisieManuelle->setObjectName(QStringLiteral("PanelSaisieManuelle"));
    auto* saisie = new QVBoxLayout(PanelSaisieManuelle);
    saisie->setContentsMargins(12, 10, 12, 6);
    saisie->setSpacing(8);
    LabelExplications = new TVWLabel(PanelSaisieManuelle);
    saisie->addWidget(LabelExplications);
    // Created without a parent: addLayout below hands the grid to the panel's layout, which then
    // owns it.
    auto* grille = new QGridLayout;
    grille->setHorizontalSpacing(8);
    grille->setVerticalSpacing(6);
    LabelNomDomaine = new TVWLabel(PanelSaisieManuelle);
    EditNomDHote = new TVWEdit(PanelSaisieManuelle);
    EditNomDHote->setObjectName(QStringLiteral("EditNomDHote"));
    LabelPort = new TVWLabel(PanelSaisieManuelle);
    EditPort = new TVWEdit(PanelSaisieManuelle);
    EditPort->setObjectName(QStringLiteral("EditPort"));
    EditPort->setFixedWidth(80);
    LabelDescription = new TVWLabel(PanelSaisieManuelle);
    EditDescription = new TVWEdit(PanelSaisieManuelle);
    EditDescription->setObjectName(QStringLiteral("EditDescription"));
    grille->addWidget(LabelNomDomaine, 0, 0);
    grille->addWidget(EditNomDHote, 0, 1);
    grille->addWidget(LabelPort, 1, 0);
    // The port edit has a fixed width of 80 in a column that stretches; without the left alignment
    // Qt would centre it in its cell, out of line with the other two edits.
    grille->addWidget(EditPort, 1, 1, Qt::AlignLeft);
    grille->addWidget(LabelDescription, 2, 0);
    grille->addWidget(EditDescription, 2, 1);
    grille->setColumnStretch(1, 1);
    saisie->addLayout(grille);
    colonne->addWidget(PanelSaisieManuelle);

    PanelRechercheUDP = new QWidget(Contenu());
    PanelRechercheUDP->setObjectName(QStringLiteral("PanelRechercheUDP"));
    auto* recherche = new QHBoxLayout(PanelRechercheUDP);
    recherche->setContentsMargins(12, 4, 12, 4);
    recherche->setSpacing(10);
    LabelRechercherServeurUDP = new TVWLabel(PanelRechercheUDP);
    BtnRechercherServeurUDP = new TVWFlatBoutonImage(PanelRechercheUDP);
    BtnRechercherServeurUDP->setObjectName(QStringLiteral("BtnRechercherServeurUDP"));
    BtnRechercherServeurUDP->setFixedSize(24, 24);
    BtnRechercherServeurUDP->SetNomImage(QStringLiteral("SystemeRechercher"));
    BtnRechercherServeurUDP->OnClick = TNotifyEvent::De<&TFicheSaisieConnexionClient::RechercherServeurUDPEvenement>(this);
    recherche->addWidget(LabelRechercherServeurUDP);
    recherche->addWidget(BtnRechercherServeurUDP);
    recherche->addStretch(1);
    colonne->addWidget(PanelRechercheUDP);

    PanelBoutons = new QWidget(Contenu());
    PanelBoutons->setObjectName(QStringLiteral("PanelBoutons"));
    auto* boutons = new QHBoxLayout(PanelBoutons);
    boutons->setContentsMargins(12, 6, 12, 8);
    // The stretch comes before the buttons and so pushes them to the right edge; in the search row
    // it comes last and keeps the content on the left.
    boutons->addStretch(1);
    BtnAnnuler = new TVWButton(PanelBoutons);
    BtnAnnuler->setObjectName(QStringLiteral("BtnAnnuler"));
    // The modal result is what exec returns to SaisirConnexionClient, which treats anything other
    // than mrOk as a refusal.
    BtnAnnuler->ModalResult = mrCancel;
    BtnValider = new TVWButton(PanelBoutons);
    BtnValider->setObjectName(QStringLiteral("BtnValider"));
    BtnValider->ModalResult = mrOk;
    BtnValider->setDefault(true);
    for (TVWButton* b : {BtnAnnuler, BtnValider}) {
        b->setMinimumSize(80, 24);
        boutons->addWidget(b);
    }
    colonne->addWidget(PanelBoutons);

    LabelExplications->SetCaption(LoadResString(SSaisieConnexionExplications));
    LabelNomDomaine->SetCaption(LoadResString(SSaisieConnexionNomDomaine));
    LabelPort->SetCaption(LoadResString(SSaisieConnexionPort));
    LabelDescription->SetCaption(LoadResString(SSaisieConnexionDescription));
    BtnValider->SetCaption(LoadResString(SSaisieConnexionValider));
    BtnAnnuler->SetCaption(LoadResString(SSaisieConnexionAnnuler));
    LabelRechercherServeurUDP->SetCaption(LoadResString(SSaisieConnexionRecherche));
    // textChanged also fires when setText changes the text from code, so values filled by
    // Initialiser or by a search refresh the Valider button just as typing does. The handler
    // writes to none of the edits, so it cannot trigger itself again.
    for (TVWEdit* e : {EditNomDHote, EditPort, EditDescription})
        QObject::connect(e, &QLineEdit::textChanged, this, [this] { OnEditChange(); });
    // Host and port need a check when the focus leaves them; the designation has none, so it gets
    // no filter.
    EditNomDHote->installEventFilter(this);
    EditPort->installEventFilter(this);
    resize(483, 204);
}

// Turns a focus loss on the two watched edits into their exit methods, then passes the event on to
// the base class so the edit still handles it. The visibility test keeps a focus loss on a hidden
// form from opening a message or moving the focus.
bool TFicheSaisieConnexionClient::eventFilter(QObject* AObjet, QEvent* AEvenement)
{
    if (AEvenement->type() == QEvent::FocusOut && isVisible()) {
        if (AObjet == EditPort) EditPortExit();
        else if (AObjet == EditNomDHote) EditNomDHoteExit();
    }
    return TVWSkinForm::eventFilter(AObjet, AEvenement);
}

void TFicheSaisieConnexionClient::Initialiser(IInformationApplication* AInformation,
                                              const TypeParametresRechercheUDP& AParametresParDefaut,
                                              const TypeParametresRechercheUDP& AParametres, bool AAvecRecherche,
                                              uint32_t ACritere1, uint32_t ACritere2, uint32_t ACritere3,
                                              const std::vector<uint16_t>& APortsInterdits, const QString& AHote,
                                              uint16_t APort, const QString& ADesignation)
{
    // Held through a RefPtr because the search uses it later, after this call has returned.
    FInformation = AInformation;
    FParametresParDefaut = AParametresParDefaut;
    FParametres = AParametres;
    FAvecRecherche = AAvecRecherche;
    FCriteres[0] = ACritere1;
    FCriteres[1] = ACritere2;
    FCriteres[2] = ACritere3;
    // Must be set before the edits are filled below: each text change runs OnEditChange, which
    // checks the port against this list.
    FPortsInterdits = APortsInterdits;
    setWindowTitle(LoadResString(SSaisieConnexionCaption));
    PanelRechercheUDP->setVisible(AAvecRecherche);
    // The height is the sum of the panels shown, so hiding the search row leaves no empty band.
    // The width set in the constructor is kept.
    const int32_t hauteur = PanelSaisieManuelle->sizeHint().height() +
                            (AAvecRecherche ? PanelRechercheUDP->sizeHint().height() : 0) + PanelBoutons->sizeHint().height();
    resize(width(), hauteur);
    EditNomDHote->setText(AHote);
    EditPort->setText(PortTcpEnChaine(APort));
    EditDescription->setText(ADesignation);
    // setText emits nothing when the text is unchanged, for instance an empty designation in an
    // empty edit, so the button state is computed once explicitly.
    OnEditChange();
}

void TFicheSaisieConnexionClient::OnEditChange()
{
    uint16_t port = 0;
    QString message;
    // The port check runs last, once the three texts are known not to be empty. Its message is
    // dropped here, since a box on each keystroke would interrupt typing; EditPortExit is where it
    // gets shown.
    BtnValider->setEnabled(!EditNomDHote->text().trimmed().isEmpty() && !EditPort->text().trimmed().isEmpty() &&
                           !EditDescription->text().isEmpty() &&
                           VerifierPortTcp(EditPort->text().trimmed(), false, FPortsInterdits, port, message));
}

void TFicheSaisieConnexionClient::EditPortExit()
{
    // Someone leaving the port field to cancel must not be held back by a bad port. Qt has already
    // moved focusWidget to the new widget when the focus loss is delivered, which covers the
    // keyboard; the second test covers a left press on the button.
    if (QApplication::focusWidget() == BtnAnnuler || (BtnAnnuler->underMouse() && (QApplication::mouseButtons() & Qt::LeftButton)))
        return;
    uint16_t port = 0;
    QString message;
    const bool valide = VerifierPortTcp(EditPort->text().trimmed(), false, FPortsInterdits, port, message);
    if (!message.isEmpty()) MessageInformation(message, QString());
    // A refused port takes the focus back. An accepted one that differs from the kept server's,
    // say 21240 against 21230, clears the whole record, so its product is not attributed to
    // another server.
    if (!valide) EditPort->setFocus();
    else if (port != FServeur.PortTCP) FServeur = TypeAffichageServeurUDP{};
}

void TFicheSaisieConnexionClient::EditNomDHoteExit()
{
    // The comparison is on the exact text, so the host as filled by the search keeps the record
    // and a different one clears it.
    if (EditNomDHote->text() != FServeur.Hote) FServeur = TypeAffichageServeurUDP{};
}

void TFicheSaisieConnexionClient::RechercherServeurUDP()
{
    TypeAffichageServeurUDP serveur;
    // Both branches receive FParametres itself and may change it even when nothing is chosen;
    // Parametres() later hands that state to the caller.
    const bool choisi = Recherche ? Recherche(FParametres, FParametresParDefaut, serveur)
                                  : RechercherServeurParUDP(FParametres, FParametresParDefaut, FInformation.Get(), true,
                                                            FCriteres[0], FCriteres[1], FCriteres[2],
                                                            LoadResString(SSaisieConnexionSelectionner), serveur);
    if (!choisi) return;
    EditNomDHote->setText(serveur.Hote);
    EditPort->setText(PortTcpEnChaine(serveur.PortTCP));
    // Drops the folder and the last extension: "Lycee Hugo.vwb" gives "Lycee Hugo".
    EditDescription->setText(QFileInfo(serveur.NomBase).completeBaseName());
    // Stored before done, because the caller reads the record and the flag once exec returns.
    // Choosing a server closes the dialog as if Valider had been pressed.
    FServeur = serveur;
    FDepuisRecherche = true;
    done(mrOk);
}

bool SaisirConnexionClient(IInformationApplication* AInformation, const TypeParametresRechercheUDP& AParametresParDefaut,
                           TypeParametresRechercheUDP& AParametres, bool AAvecRecherche, uint32_t ACritere1,
                           uint32_t ACritere2, uint32_t ACritere3, const std::vector<uint16_t>& APortsInterdits,
                           QString& AHote, uint16_t& APort, QString& ADesignation, TypeProduitVelloriaWorks& AProduit)
{
    std::unique_ptr<TFicheSaisieConnexionClient> fiche(CreerFiche<TFicheSaisieConnexionClient>(nullptr));
    fiche->Initialiser(AInformation, AParametresParDefaut, AParametres, AAvecRecherche, ACritere1, ACritere2, ACritere3,
                       APortsInterdits, AHote, APort, ADesignation);
    const bool valide = fiche->exec() == mrOk;
    // Copied before the outcome is tested, so search settings survive a cancel, while host, port,
    // designation and product are left untouched.
    AParametres = fiche->Parametres();
    if (!valide) return false;
    const QString hote = fiche->EditNomDHote->text();
    const QString port = fiche->EditPort->text();
    // Has to precede the assignments below, which overwrite the old host and port being compared.
    // With both unchanged the caller's product stays; with a change typed by hand and no search,
    // it becomes the product of an empty record.
    if (hote != AHote || port != PortTcpEnChaine(APort)) AProduit = fiche->ServeurChoisi().GenreProduit;
    AHote = hote.trimmed();
    APort = ChaineEnPortTcp(port.trimmed());
    if (!fiche->DepuisRecherche()) ADesignation = fiche->EditDescription->text();
    return true;
}
