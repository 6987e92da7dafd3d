#include "CommunProduits/Affichage/dialogues/DlgVerificationMDP.h"

#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/conteneurs/VWSkinPanel.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/editions/VWEdit.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "CommunProduits/Affichage/saisie/GestionSaisies.h"
#include "core/ResourceString.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <memory>
#include <utility>

VW_RESOURCESTRING(SConnexionVerificationMDP, "Connexion");
VW_RESOURCESTRING(SIdentificationVerificationMDP, "Identification");
VW_RESOURCESTRING(SMotDePasseVerificationMDP, "Mot de passe");
VW_RESOURCESTRING(SIdentifiantConnexionVerificationMDP, "Identifiant de connexion");
VW_RESOURCESTRING(SValiderVerificationMDP, "Valider");
VW_RESOURCESTRING(SAnnulerVerificationMDP, "Annuler");
VW_RESOURCESTRING(SIdentifiantObligatoire, "La saisie de votre idenfiant est obligatoire");
VW_RESOURCESTRING(SMotDePasseObligatoire, "La saisie du mot de passe est obligatoire");

namespace {

constexpr int32_t LargeurDialogue = 320;
constexpr int32_t LongueurMaxIdentifiant = 128;

} // namespace

TDlgVerificationMDP::TDlgVerificationMDP(QObject* AOwner) : TVWSkinForm(AOwner, 1)
{
    SetBorderWidth(1);
    SetPosition(TPosition::poMainFormCenter);
    SetMaximiser(false);
    auto* colonne = new QVBoxLayout(Contenu());
    colonne->setContentsMargins(8, 8, 8, 0);
    colonne->setSpacing(4);
    FLabelExplication = new TVWLabel(Contenu());
    FLabelExplication->SetWordWrap(true);
    colonne->addWidget(FLabelExplication);
    FLUserName = new TVWLabel(Contenu());
    colonne->addWidget(FLUserName);
    FPUserName = new TVWEdit(Contenu());
    colonne->addWidget(FPUserName);
    FLabel1 = new TVWLabel(Contenu());
    colonne->addWidget(FLabel1);
    FEditMotDePasse = new TVWEditPassword(Contenu());
    colonne->addWidget(FEditMotDePasse);
    FPanelBouton = new TVWSkinPanel(Contenu());
    FPanelBouton->setFixedHeight(32);
    colonne->addWidget(FPanelBouton);
    auto* boutons = new QHBoxLayout(FPanelBouton);
    boutons->setContentsMargins(0, 5, 0, 5);
    boutons->addStretch(1);
    FBtnCancel = new TVWButton(FPanelBouton);
    FBtnCancel->setFixedSize(75, 22);
    FBtnCancel->ModalResult = mrCancel;
    FBtnOK = new TVWButton(FPanelBouton);
    FBtnOK->setFixedSize(75, 22);
    FBtnOK->setDefault(true);
    boutons->addWidget(FBtnCancel);
    boutons->addWidget(FBtnOK);

    // FormCreate
    FPUserName->setMaxLength(LongueurMaxIdentifiant);
    setWindowTitle(LoadResString(SConnexionVerificationMDP));
    FBtnOK->OnClick = Methode<&TDlgVerificationMDP::BtnOKClick>(this);
    FBtnCancel->OnClick = Methode<&TDlgVerificationMDP::BtnCancelClick>(this);
    FPUserName->installEventFilter(this);
    // an in-place entry elsewhere ends before either button acts
    FBtnOK->installEventFilter(this);
    FBtnCancel->installEventFilter(this);
    Ajuster();
}

void TDlgVerificationMDP::Ajuster()
{
    const int32_t hauteur = Contenu()->layout()->heightForWidth(LargeurDialogue);
    resize(LargeurDialogue, hauteur > 0 ? hauteur : Contenu()->layout()->sizeHint().height());
}

void TDlgVerificationMDP::InterdireSaisie()
{
    FBtnOK->setEnabled(false);
    FBtnCancel->setEnabled(false);
    FEditMotDePasse->setEnabled(false);
    Contenu()->setEnabled(false);
}

void TDlgVerificationMDP::AutoriserSaisie()
{
    Contenu()->setEnabled(true);
    FBtnOK->setEnabled(true);
    FBtnCancel->setEnabled(true);
    FEditMotDePasse->setEnabled(true);
}

void TDlgVerificationMDP::ConfigurerSaisie(bool AAvecIdentifiant, const QString& AExplication)
{
    FLabelExplication->setVisible(!AExplication.isEmpty());
    FLabelExplication->SetCaption(AExplication);
    FLUserName->setVisible(AAvecIdentifiant);
    FPUserName->setVisible(AAvecIdentifiant);
    Ajuster();
}

QString TDlgVerificationMDP::GetLoginSaisi() const
{
    return FPUserName->text();
}

QString TDlgVerificationMDP::GetMotDePasseSaisi() const
{
    return FEditMotDePasse->text();
}

void TDlgVerificationMDP::showEvent(QShowEvent* AEvent)
{
    inherited::showEvent(AEvent);
    FormShow();
}

void TDlgVerificationMDP::FormShow()
{
    FLabel1->SetCaption(LoadResString(SMotDePasseVerificationMDP) + QStringLiteral(" :"));
    FBtnOK->SetCaption(LoadResString(SValiderVerificationMDP));
    FBtnCancel->SetCaption(LoadResString(SAnnulerVerificationMDP));
    FLUserName->SetCaption(LoadResString(SIdentifiantConnexionVerificationMDP) + QStringLiteral(" :"));
    FAnnulationSignalee = false;
    if (Gestionnaire) {
        QString caption;
        TypeLoginChiffre login;
        bool modifiable = true;
        Gestionnaire->InitialiserSaisie(caption, login, modifiable);
        if (!caption.isEmpty()) setWindowTitle(caption);
        FPUserName->setText(login.FValeurChiffree.isEmpty() ? QString() : login.EnClair());
        FEditMotDePasse->clear();
        FPUserName->setEnabled(modifiable);
        FocusControleSiPossible(FPUserName->text().isEmpty() ? static_cast<QWidget*>(FPUserName) : FEditMotDePasse);
    }
    AutoriserSaisie();
    if (FEditInitial) {
        FocusControleSiPossible(FEditInitial);
        FEditInitial = nullptr;
    }
}

bool TDlgVerificationMDP::eventFilter(QObject* AObjet, QEvent* AEvenement)
{
    if (AObjet == FPUserName && AEvenement->type() == QEvent::KeyPress) {
        const int touche = static_cast<QKeyEvent*>(AEvenement)->key();
        if (touche == Qt::Key_Return || touche == Qt::Key_Enter) {
            FocusControleSiPossible(FEditMotDePasse);
            return true;
        }
    } else if ((AObjet == FBtnOK || AObjet == FBtnCancel) && AEvenement->type() == QEvent::MouseButtonPress) {
        TSingletonGestionSaisies::SortirSiEnSaisie(false);
    }
    return inherited::eventFilter(AObjet, AEvenement);
}

void TDlgVerificationMDP::BtnOKClick(QObject*)
{
    if (FPUserName->isVisibleTo(this) && FPUserName->text().trimmed().isEmpty()) {
        MessageInformationSansTitre(LoadResString(SIdentifiantObligatoire));
        FocusControleSiPossible(FPUserName);
        return;
    }
    if (FEditMotDePasse->text().trimmed().isEmpty()) {
        MessageInformationSansTitre(LoadResString(SMotDePasseObligatoire));
        FocusControleSiPossible(FEditMotDePasse);
        return;
    }
    InterdireSaisie();
    FLoginValide = FPUserName->text();
    FMotDePasseValide = FEditMotDePasse->text();
    if (Gestionnaire) {
        // locked until the owner has the controller's answer
        Gestionnaire->VerifierSaisie(TypeLoginChiffre::Create(FPUserName->text()),
                                     TypeMotDePasseChiffre::Create(FEditMotDePasse->text()));
    }
    if (isModal()) done(mrOk);
}

void TDlgVerificationMDP::BtnCancelClick(QObject*)
{
    if (Gestionnaire && !FAnnulationSignalee) {
        FAnnulationSignalee = true;
        Gestionnaire->AnnulerSaisie();
    }
    if (isModal()) done(mrCancel);
    else hide();
}

// Escape and the frame's close count as Annuler.
void TDlgVerificationMDP::reject()
{
    BtnCancelClick(this);
    if (isVisible()) done(mrCancel);
}

void TDlgVerificationMDP::closeEvent(QCloseEvent* AEvent)
{
    if (Gestionnaire && !FAnnulationSignalee && result() != mrOk) {
        FAnnulationSignalee = true;
        Gestionnaire->AnnulerSaisie();
    }
    FEditMotDePasse->clear();
    inherited::closeEvent(AEvent);
}

// Whatever the answer, the password does not outlive the question in the edit.
void TDlgVerificationMDP::done(int32_t AResultat)
{
    FEditMotDePasse->clear();
    inherited::done(AResultat);
}

void TDlgVerificationMDP::ReprendreSaisieValidee(QString& ALogin, QString& AMotDePasse)
{
    ALogin = std::exchange(FLoginValide, QString());
    AMotDePasse = std::exchange(FMotDePasseValide, QString());
}

bool DemanderLoginEtMotDePasse(const QString& ATitre, const QString& AExplication, const QString& AIdentifiant,
                               QString& ALogin, QString& AMotDePasse)
{
    std::unique_ptr<TDlgVerificationMDP> dlg(CreerFiche<TDlgVerificationMDP>(nullptr));
    dlg->setWindowTitle(ATitre.isEmpty() ? LoadResString(SIdentificationVerificationMDP) : ATitre);
    dlg->ConfigurerSaisie(true, AExplication);
    if (!AIdentifiant.isEmpty()) dlg->PUserName()->setText(AIdentifiant);
    dlg->PUserName()->setEnabled(true);
    dlg->EditMotDePasse()->clear();
    dlg->AffecterEditInitial(AIdentifiant.isEmpty() ? static_cast<QWidget*>(dlg->PUserName()) : dlg->EditMotDePasse());
    dlg->AutoriserSaisie();
    const bool ok = dlg->exec() == mrOk;
    QString login, motDePasse;
    dlg->ReprendreSaisieValidee(login, motDePasse);
    ALogin = ok ? login : QString();
    AMotDePasse = ok ? motDePasse : QString();
    return ok;
}
