/*
 * Builds and runs the modal dialog that takes a new user's names, login and password. The
 * constructor lays out the widgets, SetRegles stores the password rules, and Initialiser turns
 * them into captions, a rules viewer and a link, so they must run in that order before the dialog
 * is shown. While the user types, EditChange decides whether the confirm button is enabled; the
 * click then checks the password against the rules and closes with mrOk if they are met. The two
 * functions at the end fill the fields from their reference parameters, run the dialog and write
 * the trimmed texts back on mrOk.
 */
#include "console/users/FicheCreationNouvelUtilisateur.h"

#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/editions/VWEdit.h"
#include "CommunProduits/Affichage/libelles/LabelLienPolitiqueMdP.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "console/users/UtilitaireMotDePasseFrame.h"
#include "core/Format.h"
#include "core/ResourceString.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <memory>

VW_RESOURCESTRING(SFCNUConnexion, "Connexion");
VW_RESOURCESTRING(SFCNUCreationPremier, "Création du premier superadministrateur");
VW_RESOURCESTRING(SFCNUNom, "Nom :");
VW_RESOURCESTRING(SFCNUPrenom, "Prénom :");
VW_RESOURCESTRING(SFCNULogin, "Identifiant de connexion");
// Initialiser replaces %d with the minimum length: with 12, the label reads "au moins 12
// caractères".
VW_RESOURCESTRING(SFCNUMotDePasse, "Saisie du mot de passe (au moins %d caractères ) :");
VW_RESOURCESTRING(SFCNUConfirmation, "Confirmation du mot de passe :");
VW_RESOURCESTRING(SFCNUValider, "Valider");
VW_RESOURCESTRING(SFCNUAnnuler, "Annuler");

namespace {

constexpr int32_t MargeFCNU = 10;
constexpr int32_t LargeurSaisieFCNU = 320;
constexpr int32_t LargeurReglesFCNU = 300;

} // namespace

// Creates the widgets but leaves the field labels empty: one of them quotes the minimum length,
// which is unknown until SetRegles has run.
TFicheCreationNouvelUtilisateur::TFicheCreationNouvelUtilisateur(QObject* AOwner) : TVWSkinForm(AOwner, 1)
{
    setObjectName(QStringLiteral("FicheCreationNouvelUtilisateur"));
    setWindowTitle(LoadResString(SFCNUConnexion));
    SetBorderWidth(1);
    SetPosition(TPosition::poMainFormCenter);
    SetMaximiser(false);
    auto* colonne = new QVBoxLayout(Contenu());
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);
    auto* haut = new QHBoxLayout();
    PanelMotDePasse = new QWidget(Contenu());
    PanelMotDePasse->setFixedWidth(LargeurSaisieFCNU);
    auto* saisie = new QVBoxLayout(PanelMotDePasse);
    saisie->setContentsMargins(MargeFCNU, MargeFCNU, MargeFCNU, MargeFCNU);
    saisie->setSpacing(3);
    LabelExplication = new TVWLabel(PanelMotDePasse);
    LabelExplication->SetWordWrap(true);
    // A hidden widget takes no room in a Qt layout, so without an explanation the fields move up.
    LabelExplication->setVisible(false);
    saisie->addWidget(LabelExplication);
    saisie->addSpacing(6);
    // Adds one label and edit pair. Both arguments are references to member pointers, so the
    // lambda fills the members itself, and the edit's class comes from the member's type: TVWEdit
    // for the names and login, TVWEditPassword for the two passwords. Dereferencing a pointer
    // yields a reference type, which new cannot create, hence remove_reference_t.
    const auto ligne = [&](TVWLabel*& ALibelle, auto*& AEdit) {
        ALibelle = new TVWLabel(PanelMotDePasse);
        AEdit = new std::remove_reference_t<decltype(*AEdit)>(PanelMotDePasse);
        saisie->addWidget(ALibelle);
        saisie->addWidget(AEdit);
        saisie->addSpacing(5);
        // textChanged is also emitted by setText, so filling the fields from code updates the
        // button just as typing does.
        connect(AEdit, &QLineEdit::textChanged, this, [this] { EditChange(); });
    };
    ligne(LabelNom, EditNom);
    ligne(LabelPrenom, EditPrenom);
    ligne(LabelLogin, EditLogin);
    ligne(LblMotDePasse, EditMotDePasse);
    ligne(LblConfirmationMDP, EditMotDePasseConf);
    saisie->addStretch(1);
    PanelMessages = new QWidget(Contenu());
    PanelMessages->setFixedWidth(LargeurReglesFCNU);
    auto* messages = new QVBoxLayout(PanelMessages);
    messages->setContentsMargins(0, MargeFCNU, MargeFCNU, 0);
    // The stretch stays last: Initialiser inserts the viewer at index 0, above it, which keeps the
    // rules at the top.
    messages->addStretch(1);
    haut->addWidget(PanelMotDePasse);
    haut->addWidget(PanelMessages, 1);
    colonne->addLayout(haut, 1);
    PanelBouton = new QWidget(Contenu());
    auto* boutons = new QHBoxLayout(PanelBouton);
    boutons->setContentsMargins(5, 6, MargeFCNU, 8);
    boutons->addStretch(1);
    BtnCancel = new TVWButton(PanelBouton);
    BtnCancel->setFixedSize(75, 22);
    BtnCancel->ModalResult = mrCancel;
    // the click decides whether the dialog closes
    BtnOK = new TVWButton(PanelBouton);
    BtnOK->setFixedSize(75, 22);
    BtnOK->setDefault(true);
    BtnOK->SetCaption(QStringLiteral("OK"));
    BtnOK->OnClick = TNotifyEvent::De<&TFicheCreationNouvelUtilisateur::BtnOKClick>(this);
    boutons->addWidget(BtnCancel);
    boutons->addWidget(BtnOK);
    colonne->addWidget(PanelBouton);
}

// Just stores the rules. Called after Initialiser, it would leave the label, the viewer and
// FLignes on the old values.
void TFicheCreationNouvelUtilisateur::SetRegles(int32_t ATailleMin, const TypeOptionsGenerationMotDePasse& AOptions)
{
    FTailleMinMotDePasse = ATailleMin;
    FOptions = AOptions;
}

void TFicheCreationNouvelUtilisateur::Initialiser(const QString& AExplication, IInformationApplication* AInformationApplication)
{
    // 1
    FLignes = TUtilitaireMotDePasseFrame::LignesMarquees(FTailleMinMotDePasse, FOptions, false, false, nullptr);
    // The viewer gets 300 - 10 = 290 pixels, what the panel's right margin leaves; its left margin
    // is 0.
    FViewer = TUtilitaireMotDePasseFrame::CreateViewerInitialiseSansCoches(PanelMessages, FTailleMinMotDePasse, FOptions, false, false,
                                                                          LargeurReglesFCNU - MargeFCNU);
    static_cast<QVBoxLayout*>(PanelMessages->layout())->insertWidget(0, FViewer);
    // 2
    LabelNom->SetCaption(LoadResString(SFCNUNom));
    LabelPrenom->SetCaption(LoadResString(SFCNUPrenom));
    LabelLogin->SetCaption(LoadResString(SFCNULogin));
    LblMotDePasse->SetCaption(Format(LoadResString(SFCNUMotDePasse), FTailleMinMotDePasse));
    LblConfirmationMDP->SetCaption(LoadResString(SFCNUConfirmation));
    BtnOK->SetCaption(LoadResString(SFCNUValider));
    BtnCancel->SetCaption(LoadResString(SFCNUAnnuler));
    // 3: under the confirmation, at its left
    if (const auto information = TUtilitaireMotDePasseFrame::InformationOuProcessus(AInformationApplication)) {
        // The link depends on what InformationOuProcessus returned, not directly on the parameter.
        // Its position is looked up from the confirmation field, so rows added above do not
        // disturb it.
        FLabelLien = new TLabelLienPolitiqueMdP(PanelMotDePasse, information.Get());
        auto* saisie = static_cast<QVBoxLayout*>(PanelMotDePasse->layout());
        saisie->insertWidget(saisie->indexOf(EditMotDePasseConf) + 1, FLabelLien);
    }
    // 4
    BtnOK->setEnabled(false);
    // 5
    if (!AExplication.isEmpty()) {
        LabelExplication->SetCaption(AExplication);
        LabelExplication->setVisible(true);
    }
    // With the border of 1 set in the constructor, the width is 320 + 300 + 2 = 622. The height is
    // left for FormShow.
    resize(LargeurSaisieFCNU + LargeurReglesFCNU + 2 * BorderWidth(), height());
}

void TFicheCreationNouvelUtilisateur::showEvent(QShowEvent* AEvent)
{
    inherited::showEvent(AEvent);
    FormShow();
}

void TFicheCreationNouvelUtilisateur::FormShow()
{
    // as high as the edits with the link (or the rules, when taller) and the buttons: the wrapped
    // explanation takes the height it needs at the panel's width, no more
    QLayout* saisie = PanelMotDePasse->layout();
    // A word-wrapped label makes the height depend on the width, so the plain size hint would not
    // match the panel's fixed width.
    const int32_t hauteurSaisie =
        saisie->hasHeightForWidth() ? saisie->totalHeightForWidth(PanelMotDePasse->width()) : saisie->totalSizeHint().height();
    // For example, entries of 310 and a viewer of 280 give max(310, 290) = 310; the buttons add 22
    // + 6 + 8 = 36 and the borders 2, so 348.
    const int32_t besoin = std::max(hauteurSaisie, FViewer ? FViewer->height() + MargeFCNU : 0) +
                           PanelBouton->sizeHint().height() + 2 * BorderWidth();
    resize(width(), besoin);
    EditNom->setFocus();
    EditChange();
}

void TFicheCreationNouvelUtilisateur::EditChange()
{
    const QString mdp = EditMotDePasse->text().trimmed();
    // Lengths are measured after trimming: a login typed as " a " counts 1 and keeps the button
    // disabled, "ab" is enough. Password rules are not tested here but on the click, which marks
    // the viewer's lines.
    BtnOK->setEnabled(!EditNom->text().trimmed().isEmpty() && !EditPrenom->text().trimmed().isEmpty() &&
                      EditLogin->text().trimmed().size() >= LongueurMinLogin && !mdp.isEmpty() &&
                      mdp == EditMotDePasseConf->text().trimmed());
}

void TFicheCreationNouvelUtilisateur::BtnOKClick(QObject*)
{
    // 1: the blanks the rules do not see still make two different entries
    if (EditMotDePasse->text() != EditMotDePasseConf->text()) return;
    // 2
    FCoche = true;
    // The trimmed password is checked because that is the text handed back to the caller. When a
    // rule fails, the dialog stays open with its fields intact.
    if (TUtilitaireMotDePasseFrame::VerifContraintesUpdateFrame(FTailleMinMotDePasse, FOptions, EditMotDePasse->text().trimmed(), {},
                                                                true, false, FViewer, &FLignes))
        done(mrOk);
}

bool SaisirPremierSuperAdministrateur(const QString& ACaption, const QString& AExplication,
                                      const TypeOptionsGenerationMotDePasse& AOptions, int32_t ATailleMin,
                                      IInformationApplication* AInformationApplication, QString& ANom, QString& APrenom,
                                      TypeLoginChiffre& ALogin, TypeMotDePasseChiffre& AMotDePasse)
{
    // 1
    std::unique_ptr<TFicheCreationNouvelUtilisateur> fiche(CreerFiche<TFicheCreationNouvelUtilisateur>(nullptr));
    fiche->setWindowTitle(ACaption.isEmpty() ? LoadResString(SFCNUCreationPremier) : ACaption);
    // 2
    fiche->SetRegles(ATailleMin, AOptions);
    fiche->Initialiser(AExplication, AInformationApplication);
    // 3
    fiche->EditNom->setText(ANom);
    fiche->EditPrenom->setText(APrenom);
    fiche->EditLogin->setText(ALogin.EnClair());
    fiche->EditMotDePasse->setText(AMotDePasse.EnClair());
    // The confirmation is filled too, so a dialog reopened after a refusal can be confirmed
    // without retyping the password.
    fiche->EditMotDePasseConf->setText(fiche->EditMotDePasse->text());
    // 4
    if (fiche->exec() != mrOk) return false;
    // The parameters are written from here on, after mrOk; the form must still exist, since its
    // fields are read after exec returns.
    ANom = fiche->EditNom->text().trimmed();
    APrenom = fiche->EditPrenom->text().trimmed();
    ALogin = TypeLoginChiffre::Create(fiche->EditLogin->text().trimmed());
    AMotDePasse.AffecterEnClair(fiche->EditMotDePasse->text().trimmed());
    return true;
}

// Adapts the plain strings of the login interface to the encrypted types of the function above.
// The login and password go through local copies, copied back on success; the names are passed
// straight through, as they are not touched on cancel.
bool TDialoguesLoginConsole::SaisirNouvelUtilisateur(const QString& ATitre, const QString& ATexte, int32_t ATailleMinMotDePasse,
                                                     const TypeOptionsGenerationMotDePasse& AOptions, QString& ANom,
                                                     QString& APrenom, QString& ALogin, QString& AMotDePasse)
{
    TypeLoginChiffre login = TypeLoginChiffre::Create(ALogin);
    TypeMotDePasseChiffre motDePasse = TypeMotDePasseChiffre::Create(AMotDePasse);
    if (!SaisirPremierSuperAdministrateur(ATitre, ATexte, AOptions, ATailleMinMotDePasse, nullptr, ANom,
                                          APrenom, login, motDePasse))
        return false;
    ALogin = login.EnClair();
    AMotDePasse = motDePasse.EnClair();
    return true;
}
