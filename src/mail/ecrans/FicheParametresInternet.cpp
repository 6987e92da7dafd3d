/*
 * Builds and runs the dialog that sets how this workstation sends e-mail: who the sender is, reply
 * and copy options, and whether mail leaves through the server or through the station's own SMTP
 * account. The editor creates the form, loads it with AfficherParametres, runs it, and reads
 * LireParametres back only when it closes with result 1. The controls hold the sender's entries,
 * while FConfigSmtp holds the form's private copy of the SMTP account, which the SMTP sub-dialog
 * and the token refresh change. FValide carries the confirmation from loading to reading. OAuth
 * tokens are the exception to this edit-then-accept path: they go to storage as soon as they are
 * obtained.
 */
#include "mail/ecrans/FicheParametresInternet.h"

#include "CommunProduits/Affichage/boutons/FlatBoutonImage.h"
#include "CommunProduits/Affichage/boutons/PanelTitre.h"
#include "CommunProduits/Affichage/boutons/VWRadioCheck.h"
#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/conteneurs/VWSkinPanel.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/editions/VWEdit.h"
#include "CommunProduits/Affichage/forms/VWFichePatience.h"
#include "CommunProduits/Affichage/forms/VWGroupBox.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "application/FichePrincipale.h"
#include "application/GestionRapportErreur.h"
#include "application/identite/InformationApplication.h"
#include "core/DictionnaireExtensions.h"
#include "core/Exception.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "core/TempsUtc.h"
#include "database/base/InterfacesSessionsBase.h"
#include "CommunProduits/Affichage/ecransprincipaux/FrameConfigMaj.h"
#include "mail/TestParametresSMTP.h"
#include "mail/journal/SourceJournalEvenementEnvoiCourrier.h"
#include "mail/ecrans/FicheConfigurationSmtp.h"
#include "mail/ecrans/FrameParametresMessagerie.h"
#include "mail/ecrans/UtilitaireAdresseEmail.h"
#include "mail/oauth/FicheConfigOAuthSmtp.h"
#include "mail/parametres/ActualisationJetonsOAuthSmtp.h"
#include "network/CourrierElectronique.h"
#include "sessions/sessions/SessionUtilisateur.h"
#include "sessions/types/ServicesApplicatifs.h"

#include <QDir>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QTemporaryFile>
#include <QVBoxLayout>

VW_RESOURCESTRING(SFpiTitre, "Paramétrer l'envoi d'e-mails pour ce poste");
VW_RESOURCESTRING(SFpiGroupeEnvoi, "Envoi d'e-mails");
VW_RESOURCESTRING(SFpiPersonnalisation, "Personnalisation de l'identité de l'expéditeur");
VW_RESOURCESTRING(SFpiOptions, "Options");
VW_RESOURCESTRING(SFpiNom, "Nom :");
VW_RESOURCESTRING(SFpiAdresse, "Adresse e-mail :");
VW_RESOURCESTRING(SFpiReponse, "Personnaliser l'adresse de réponse :");
VW_RESOURCESTRING(SFpiCopie, "Conserver une copie des e-mails envoyés dans la boite mail :");
VW_RESOURCESTRING(SFpiCopieCachee, "Masquer les adresses des destinataires des e-mails (Copie Cachée)");
VW_RESOURCESTRING(SFpiParametresEnvoi, "Paramètres d'envoi");
VW_RESOURCESTRING(SFpiTester, "Tester l'envoi d'e-mails");
VW_RESOURCESTRING(SFpiAnnuler, "Annuler");
VW_RESOURCESTRING(SFpiValider, "Valider");
VW_RESOURCESTRING(SFpiIdentiteConnectee, "Utiliser l'identité de l'utilisateur connecté");
VW_RESOURCESTRING(SFpiIdentitePersonnalisee, "Utiliser les informations suivantes :");
VW_RESOURCESTRING(SFpiParamServeur, "Utiliser les paramètres du serveur");
VW_RESOURCESTRING(SFpiParamPerso, "Définir mes propres paramètres");
VW_RESOURCESTRING(SFpiJournal, "Voir le journal d'envoi d'emails");
// This text and the next one are appended after "Paramètres d'envoi : " in the section title by
// FormShow, which is why they start in lower case.
VW_RESOURCESTRING(SFpiServeurNonConfigure, "le serveur n'est pas configuré pour prendre en charge l'envoi");
VW_RESOURCESTRING(SFpiServeurConfigure, "le serveur est configuré pour prendre en charge l'envoi");
VW_RESOURCESTRING(SFpiEnvoiParLeClient, "L'envoi se fait obligatoirement via le client.");
VW_RESOURCESTRING(SFpiSmtpNonDefini, "Les paramètres SMTP liés à ce poste ne sont pas définis");
VW_RESOURCESTRING(SFpiSmtpDefini, "Les paramètres définis pour ce poste sont :");
VW_RESOURCESTRING(SFpiNomObligatoire, "Vous devez spécifier le nom de l'expéditeur.");
VW_RESOURCESTRING(SFpiAdresseObligatoire, "Vous devez spécifier l'adresse électronique de l'expéditeur.");
VW_RESOURCESTRING(SFpiAdresseCopiesObligatoire, "Vous devez spécifier l'adresse électronique de destination des copies.");
VW_RESOURCESTRING(SFpiIncomplets, "Les paramètres d'envoi des e-mails sont incomplets.");
VW_RESOURCESTRING(SFpiEchecJetons, "L'actualisation des jetons OAuth pour l'envoi des e-mails a échoué.");
VW_RESOURCESTRING(SFpiJetonsActualises, "Les jetons OAuth pour l'envoi des e-mails ont été actualisés.");
VW_RESOURCESTRING(SFpiTestEchoue, "La connexion avec le serveur SMTP a échoué");
VW_RESOURCESTRING(SFpiTestReussi, "La connexion avec le serveur SMTP a pu être établie à partir de ce poste.");
// The %s receives the error text of the temporary file that could not be opened.
VW_RESOURCESTRING(SFpiTraceImpossible, "Impossible de créer le fichier de trace du test : %s");

namespace {

constexpr int32_t GlypheParametres = 61459;
constexpr TColor CouleurSmtpNonDefini = 0x1E00DC;

// Creates a container widget and hands its layout back through ADisposition, so the caller can go
// on filling it. The layout is installed on the widget and the widget on AParent, so Qt's
// ownership frees both and the caller deletes nothing.
QWidget* Ligne(QWidget* AParent, QBoxLayout*& ADisposition, bool AHorizontal, int32_t AMargeGauche = 0)
{
    auto* p = new QWidget(AParent);
    ADisposition = AHorizontal ? static_cast<QBoxLayout*>(new QHBoxLayout(p)) : new QVBoxLayout(p);
    ADisposition->setContentsMargins(AMargeGauche, 0, 0, 0);
    ADisposition->setSpacing(4);
    return p;
}

TVWPanelTitre* Titre(QWidget* AParent, const char* ANom)
{
    auto* t = new TVWPanelTitre(AParent);
    t->setObjectName(QString::fromLatin1(ANom));
    t->SetNiveauTitre(TypeTitre::TT_SecondaireSkin);
    t->setFixedHeight(std::max(t->HauteurTitre(), 22));
    return t;
}

// Changes a copy of the label's font and sets it back. Bold is only ever added: a call with AGras
// false keeps the style the label already has, so a later recolouring does not undo an earlier
// bold.
void CouleurLibelle(TVWLabel* ALabel, TColor ACouleur, bool AGras = false)
{
    TFont f = ALabel->Font();
    f.Color = ACouleur;
    if (AGras) f.Style.Inclure(TFontStyle::fsBold);
    ALabel->SetFont(f);
}

// Complete but for the confirmation, which only this form's "Valider" or the test gives: a
// server just entered must show and be testable.
bool ConfigIncomplete(const TypeConfigSmtp& AConfig)
{
    // The flag is forced on a duplicate, so asking the question never confirms the caller's
    // configuration.
    TypeConfigSmtp c = AConfig.Dupliquer();
    c.Confirmes = true;
    return c.ParametresIncomplets();
}

} // namespace

// Picks one address from a semicolon-separated list: the first well-formed piece, trimmed. For
// "abc; second; third" where only the last two are well formed, it returns "second". When no piece
// passes, the first one is returned as it is, so the result may be malformed, and an empty input
// gives an empty result.
QString PremiereAdresseEMail(const QString& AAdresses)
{
    const QStringList elements = AAdresses.split(u';');
    for (const QString& e : elements)
        if (TOutilsAdresseMail::EstCorrectementFormee(e.trimmed())) return e.trimmed();
    return elements.isEmpty() ? QString() : elements.first().trimmed();
}

// ---- The form

TFicheParametresInternet::TFicheParametresInternet(QObject* AOwner, ISessionsClientsHttp* ASessions,
                                                   IServiceEnvoiMailServeur* AServiceEnvoi,
                                                   IServiceProfilsMessagerie* AServiceProfils,
                                                   IInformationApplication* AInformation,
                                                   IAccesseurLectureSessionCourante* ASession, IAttente* AAttente,
                                                   TCustomTraceur* ATraceur, bool ASansIdentiteConnectee, bool ASansCopie,
                                                   bool AAvecAnciennesVersionsTLS)
    : TVWSkinForm(AOwner, 1), FSessions(ASessions), FServiceEnvoi(AServiceEnvoi), FServiceProfils(AServiceProfils),
      FInformation(AInformation), FSession(ASession), FAttente(AAttente), FTraceur(ATraceur),
      FSansIdentiteConnectee(ASansIdentiteConnectee), FSansCopie(ASansCopie), FAvecAnciennesVersionsTLS(AAvecAnciennesVersionsTLS)
{
    setObjectName(QStringLiteral("FicheParametresInternet"));
    SetPosition(TPosition::poMainFormCenter);
    SetMaximiser(false);
    SetKeyPreview(true);
    // The bottom margin is zero because PanelBoutons, added last to this column, brings its own
    // margins.
    auto* colonne = new QVBoxLayout(Contenu());
    colonne->setContentsMargins(8, 8, 8, 0);
    colonne->setSpacing(0);
    GroupBoxSmtp = new TVWGroupBox(Contenu());
    GroupBoxSmtp->setObjectName(QStringLiteral("GroupBoxSmtp"));
    auto* groupe = new QVBoxLayout(GroupBoxSmtp);
    groupe->setContentsMargins(8, 20, 8, 8);
    groupe->setSpacing(4);

    QBoxLayout* utilisateur = nullptr;
    PanelUtilisateur = Ligne(GroupBoxSmtp, utilisateur, false);
    PanelUtilisateur->setObjectName(QStringLiteral("PanelUtilisateur"));
    PuceParametresUtilisateurs = Titre(PanelUtilisateur, "PuceParametresUtilisateurs");
    utilisateur->addWidget(PuceParametresUtilisateurs);
    rbUtiliserIdenteConnectee = new TVWRadioButton(PanelUtilisateur);
    rbUtiliserIdenteConnectee->setObjectName(QStringLiteral("rbUtiliserIdenteConnectee"));
    utilisateur->addWidget(rbUtiliserIdenteConnectee);
    lblIdentiteConnectee = new TVWLabel(PanelUtilisateur);
    lblIdentiteConnectee->setObjectName(QStringLiteral("lblIdentiteConnectee"));
    lblIdentiteConnectee->setContentsMargins(20, 0, 0, 0);
    utilisateur->addWidget(lblIdentiteConnectee);
    rbIdentitePersonnalisee = new TVWRadioButton(PanelUtilisateur);
    rbIdentitePersonnalisee->setObjectName(QStringLiteral("rbIdentitePersonnalisee"));
    utilisateur->addWidget(rbIdentitePersonnalisee);
    QBoxLayout* expediteur = nullptr;
    pnlInformationsExpediteur = Ligne(PanelUtilisateur, expediteur, false, 20);
    pnlInformationsExpediteur->setObjectName(QStringLiteral("pnlInformationsExpediteur"));
    // Adds one label and edit row to the sender panel. The fields are passed by reference to
    // pointer, so the lambda fills the members themselves, and the fixed label width of 120 lines
    // the two edits up.
    auto ligneSaisie = [&](TVWLabel*& ALabel, TVWEdit*& AEdit, const char* ANom) {
        auto* l = new QHBoxLayout;
        ALabel = new TVWLabel(pnlInformationsExpediteur);
        ALabel->setFixedWidth(120);
        AEdit = new TVWEdit(pnlInformationsExpediteur);
        AEdit->setObjectName(QString::fromLatin1(ANom));
        l->addWidget(ALabel);
        l->addWidget(AEdit, 1);
        expediteur->addLayout(l);
    };
    ligneSaisie(LabelNom, EditName, "EditName");
    ligneSaisie(LabelEmail, EditEmail, "EditEmail");
    utilisateur->addWidget(pnlInformationsExpediteur);
    PuceOptions = Titre(PanelUtilisateur, "PuceOptions");
    utilisateur->addWidget(PuceOptions);
    // Adds a check box with its edit on the next line, set in by 20 through a nested layout. The
    // edits are enabled or disabled later, by AfficherParametres and by the click handlers.
    auto caseEtSaisie = [&](TVWCheckBox*& ACase, TVWEdit*& AEdit, const char* ANomCase, const char* ANomEdit) {
        ACase = new TVWCheckBox(PanelUtilisateur);
        ACase->setObjectName(QString::fromLatin1(ANomCase));
        utilisateur->addWidget(ACase);
        AEdit = new TVWEdit(PanelUtilisateur);
        AEdit->setObjectName(QString::fromLatin1(ANomEdit));
        auto* l = new QHBoxLayout;
        l->setContentsMargins(20, 0, 0, 0);
        l->addWidget(AEdit);
        utilisateur->addLayout(l);
    };
    caseEtSaisie(chkCustomReply, EditReplyTo, "chkCustomReply", "EditReplyTo");
    caseEtSaisie(CBConserverUneCopie, EditAdresseDesCopies, "CBConserverUneCopie", "EditAdresseDesCopies");
    CBEnCopieCachee = new TVWCheckBox(PanelUtilisateur);
    CBEnCopieCachee->setObjectName(QStringLiteral("CBEnCopieCachee"));
    utilisateur->addWidget(CBEnCopieCachee);
    groupe->addWidget(PanelUtilisateur);

    QBoxLayout* envoi = nullptr;
    pnlEnvoiEMails = Ligne(GroupBoxSmtp, envoi, false);
    pnlEnvoiEMails->setObjectName(QStringLiteral("pnlEnvoiEMails"));
    PuceParametresServeurSMTP = Titre(pnlEnvoiEMails, "PuceParametresServeurSMTP");
    envoi->addWidget(PuceParametresServeurSMTP);
    lblPriseEnCharge = new TVWLabel(pnlEnvoiEMails);
    lblPriseEnCharge->setObjectName(QStringLiteral("lblPriseEnCharge"));
    lblPriseEnCharge->SetWordWrap(true);
    envoi->addWidget(lblPriseEnCharge);
    rbParamServeur = new TVWRadioButton(pnlEnvoiEMails);
    rbParamServeur->setObjectName(QStringLiteral("rbParamServeur"));
    rbParamPerso = new TVWRadioButton(pnlEnvoiEMails);
    rbParamPerso->setObjectName(QStringLiteral("rbParamPerso"));
    envoi->addWidget(rbParamServeur);
    envoi->addWidget(rbParamPerso);
    QBoxLayout* apercu = nullptr;
    pnlSMTPServeurAvecApercu = Ligne(pnlEnvoiEMails, apercu, false);
    pnlSMTPServeurAvecApercu->setObjectName(QStringLiteral("pnlSMTPServeurAvecApercu"));
    QBoxLayout* serveur = nullptr;
    pnlSMTPServeur = Ligne(pnlSMTPServeurAvecApercu, serveur, true);
    pnlSMTPServeur->setObjectName(QStringLiteral("pnlSMTPServeur"));
    lblParamSMTPServeur = new TVWLabel(pnlSMTPServeur);
    lblParamSMTPServeur->setObjectName(QStringLiteral("lblParamSMTPServeur"));
    BtnParamSMTPServeur = new TVWFlatBoutonImage(pnlSMTPServeur);
    BtnParamSMTPServeur->setObjectName(QStringLiteral("BtnParamSMTPServeur"));
    BtnParamSMTPServeur->setFixedSize(24, 24);
    serveur->addWidget(lblParamSMTPServeur, 1);
    serveur->addWidget(BtnParamSMTPServeur);
    apercu->addWidget(pnlSMTPServeur);
    lblApercuParamSMTPServeur = new TVWLabel(pnlSMTPServeurAvecApercu);
    lblApercuParamSMTPServeur->setObjectName(QStringLiteral("lblApercuParamSMTPServeur"));
    lblApercuParamSMTPServeur->setContentsMargins(20, 0, 0, 0);
    apercu->addWidget(lblApercuParamSMTPServeur);
    envoi->addWidget(pnlSMTPServeurAvecApercu);
    groupe->addWidget(pnlEnvoiEMails);

    QBoxLayout* tester = nullptr;
    pnlTesterEnvoiMails = Ligne(GroupBoxSmtp, tester, true);
    pnlTesterEnvoiMails->setObjectName(QStringLiteral("pnlTesterEnvoiMails"));
    BtnTesterSmtp = new TVWButton(pnlTesterEnvoiMails);
    BtnTesterSmtp->setObjectName(QStringLiteral("BtnTesterSmtp"));
    btnJournalEvt = new TVWButton(pnlTesterEnvoiMails);
    btnJournalEvt->setObjectName(QStringLiteral("btnJournalEvt"));
    tester->addWidget(BtnTesterSmtp);
    tester->addWidget(btnJournalEvt);
    tester->addStretch(1);
    groupe->addSpacing(6);
    groupe->addWidget(pnlTesterEnvoiMails);
    colonne->addWidget(GroupBoxSmtp);
    colonne->addStretch(1);

    PanelBoutons = new TVWSkinPanel(Contenu());
    PanelBoutons->setObjectName(QStringLiteral("PanelBoutons"));
    auto* boutons = new QHBoxLayout(PanelBoutons);
    boutons->setContentsMargins(8, 6, 8, 8);
    BtnAnnuler = new TVWButton(PanelBoutons);
    BtnAnnuler->setObjectName(QStringLiteral("BtnAnnuler"));
    BtnValider = new TVWButton(PanelBoutons);
    BtnValider->setObjectName(QStringLiteral("BtnValider"));
    for (TVWButton* b : {BtnAnnuler, BtnValider}) b->setFixedSize(90, 24);
    boutons->addStretch(1);
    boutons->addWidget(BtnAnnuler);
    boutons->addWidget(BtnValider);
    colonne->addWidget(PanelBoutons);

    using T = TFicheParametresInternet;
    // The handlers are plain method bindings on this form. Loading goes through
    // SetCheckedSansClick to avoid triggering them, so what a handler does to other controls has
    // to be repeated in AfficherParametres.
    BtnValider->OnClick = TNotifyEvent::De<&T::BtnValiderClick>(this);
    BtnAnnuler->OnClick = TNotifyEvent::De<&T::BtnAnnulerClick>(this);
    BtnTesterSmtp->OnClick = TNotifyEvent::De<&T::BtnTesterSmtpClick>(this);
    btnJournalEvt->OnClick = TNotifyEvent::De<&T::btnJournalEvtClick>(this);
    BtnParamSMTPServeur->OnClick = TNotifyEvent::De<&T::BtnParamSMTPServeurClick>(this);
    CBConserverUneCopie->OnClick = TNotifyEvent::De<&T::CBConserverUneCopieClick>(this);
    chkCustomReply->OnClick = TNotifyEvent::De<&T::chkCustomReplyClick>(this);
    // Both radio buttons share one handler, which reads their state instead of looking at the
    // sender, so it does not matter which of the two was clicked.
    rbParamServeur->OnClick = TNotifyEvent::De<&T::chkIgnorerServeurClick>(this);
    rbParamPerso->OnClick = TNotifyEvent::De<&T::chkIgnorerServeurClick>(this);
    rbUtiliserIdenteConnectee->OnClick = TNotifyEvent::De<&T::OnChoixIdentite>(this);
    rbIdentitePersonnalisee->OnClick = TNotifyEvent::De<&T::OnChoixIdentite>(this);
    // These three edits hold addresses and are tidied when they lose the focus, which eventFilter
    // watches for. EditName is left out because it is free text.
    for (TVWEdit* e : {EditEmail, EditAdresseDesCopies, EditReplyTo}) e->installEventFilter(this);
    // Comes last because FormCreate dereferences nearly every control built above.
    FormCreate();
}

TFicheParametresInternet::~TFicheParametresInternet() = default;

bool TFicheParametresInternet::eventFilter(QObject* AObjet, QEvent* AEvenement)
{
    // A filter runs before the edit handles the event itself, so the text is already rewritten
    // when the edit processes its loss of focus. The event is then passed to the base class and is
    // not swallowed here.
    if (AEvenement->type() == QEvent::FocusOut)
        for (TVWEdit* e : {EditEmail, EditAdresseDesCopies, EditReplyTo})
            if (AObjet == e) EditEmailExit(e);
    return TVWSkinForm::eventFilter(AObjet, AEvenement);
}

// Sets the captions, the initial visibility and the connected user's identity. It runs once from
// the constructor, before any settings are loaded, so nothing here may depend on the account being
// edited.
void TFicheParametresInternet::FormCreate()
{
    setWindowTitle(LoadResString(SFpiTitre));
    GroupBoxSmtp->SetCaption(LoadResString(SFpiGroupeEnvoi));
    PuceParametresUtilisateurs->SetCaption(LoadResString(SFpiPersonnalisation));
    PuceOptions->SetCaption(LoadResString(SFpiOptions));
    LabelNom->SetCaption(LoadResString(SFpiNom));
    LabelEmail->SetCaption(LoadResString(SFpiAdresse));
    chkCustomReply->SetCaption(LoadResString(SFpiReponse));
    CBConserverUneCopie->SetCaption(LoadResString(SFpiCopie));
    CBEnCopieCachee->SetCaption(LoadResString(SFpiCopieCachee));
    PuceParametresServeurSMTP->SetCaption(LoadResString(SFpiParametresEnvoi));
    BtnTesterSmtp->SetCaption(LoadResString(SFpiTester));
    BtnAnnuler->SetCaption(LoadResString(SFpiAnnuler));
    BtnValider->SetCaption(LoadResString(SFpiValider));
    rbUtiliserIdenteConnectee->SetCaption(LoadResString(SFpiIdentiteConnectee));
    rbIdentitePersonnalisee->SetCaption(LoadResString(SFpiIdentitePersonnalisee));
    rbParamServeur->SetCaption(LoadResString(SFpiParamServeur));
    rbParamPerso->SetCaption(LoadResString(SFpiParamPerso));
    btnJournalEvt->SetCaption(LoadResString(SFpiJournal));
    // The width follows the caption as measured in the button's own font, plus 24 pixels of room,
    // so it has to be computed after the captions are set.
    for (TVWButton* b : {BtnTesterSmtp, btnJournalEvt})
        b->setMinimumSize(b->fontMetrics().horizontalAdvance(b->text()) + 24, 24);
    BtnParamSMTPServeur->SetGlyphe(GlypheParametres, clNone);
    // The server-related controls start hidden and FormShow reveals those that apply. The preview
    // label is the exception: AfficherApercuSmtp shows or hides it each time the SMTP account
    // changes.
    lblPriseEnCharge->setVisible(false);
    rbParamServeur->setVisible(false);
    rbParamPerso->setVisible(false);
    lblApercuParamSMTPServeur->setVisible(false);
    btnJournalEvt->setVisible(false);
    CouleurLibelle(lblApercuParamSMTPServeur, clWindowText, true);

    // The session accessor, the current session and its user may each be absent. In that case both
    // fields stay empty, and the empty e-mail makes ChoixIdentiteVisible return false.
    if (FSession) {
        if (const RefPtr<ISessionUtilisateur> session = FSession->GetSessionCourante()) {
            if (TQui* qui = session->GetQui()) {
                FIdentiteConnectee = qui->GetIdentite(5);
                FEMailConnecte = qui->GetEmail();
            }
        }
    }
    // Must follow the reading of FEMailConnecte above, since ChoixIdentiteVisible depends on it.
    // Without a connected identity to offer, only the name and address edits remain, with no radio
    // buttons over them.
    if (!ChoixIdentiteVisible()) {
        for (QWidget* w : {static_cast<QWidget*>(rbUtiliserIdenteConnectee), static_cast<QWidget*>(lblIdentiteConnectee),
                           static_cast<QWidget*>(rbIdentitePersonnalisee)})
            w->setVisible(false);
    } else {
        CouleurLibelle(lblIdentiteConnectee, clWindowText, true);
        // The caption shows one address even if the user's text lists several, the same one
        // LireParametres will take as the sender.
        lblIdentiteConnectee->SetCaption(Format(QStringLiteral("%s (%s)"), FIdentiteConnectee, PremiereAdresseEMail(FEMailConnecte)));
    }
    // Only the width matters here: AjusterHauteur keeps it and replaces the height with what the
    // layouts need.
    resize(560, 10);
}

// Tells whether the connected user's identity can be offered at all: the caller has not excluded
// it and the user has a non-blank e-mail. Code that reads rbUtiliserIdenteConnectee combines it
// with this test, because a hidden radio button still has a checked state.
bool TFicheParametresInternet::ChoixIdentiteVisible() const
{
    return !FSansIdentiteConnectee && !FEMailConnecte.trimmed().isEmpty();
}

bool TFicheParametresInternet::ShiftEtCtrl() const
{
    // LireTouches, when set, stands in for the real keyboard. The mask drops other flags, such as
    // the keypad one, so they cannot spoil the comparison below.
    const Qt::KeyboardModifiers touches =
        (LireTouches ? LireTouches() : QGuiApplication::queryKeyboardModifiers()) &
        (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // An exact match: Shift+Ctrl gives true, while Shift+Ctrl+Alt or Ctrl alone gives false.
    return touches == (Qt::ShiftModifier | Qt::ControlModifier);
}

// Fills the form from the given settings. It has to run before the form is shown, because FormShow
// reads the radio buttons set here to decide which panels are visible. Boxes are ticked without
// firing their click handlers, so the dependent edits are enabled or disabled by hand right after.
void TFicheParametresInternet::AfficherParametres(const TypeParametresSmtp& AParametres)
{
    // A duplicate, so that the sub-dialog and the token refresh change only the form's copy until
    // the caller takes the result.
    FConfigSmtp = AParametres.ConfigSmtp.Dupliquer();
    const TypeInfoExpediteurSmtp compte = AParametres.GetInfoExpediteur();
    // The form has a single confirmation for two stored flags: one unconfirmed half makes the
    // whole unconfirmed. LireParametres writes this value back to both.
    FValide = FConfigSmtp.Confirmes && compte.Confirmes;
    EditName->setText(compte.NomEtAdresse.Nom);
    TUtilitaireAdresseEmail::EditerDesAdresses(compte.NomEtAdresse.Adresse, EditEmail);
    TUtilitaireAdresseEmail::EditerDesAdresses(compte.AdresseDesCopies, EditAdresseDesCopies);
    TUtilitaireAdresseEmail::EditerDesAdresses(compte.AdresseReponse, EditReplyTo);
    TVWCustomRadioCheck::SetCheckedSansClick(CBConserverUneCopie, compte.ConserverUneCopie);
    EditAdresseDesCopies->setEnabled(compte.ConserverUneCopie);
    TVWCustomRadioCheck::SetCheckedSansClick(CBEnCopieCachee, compte.TousEnCopieCachee);
    // The reply box has no stored flag of its own; its tick is derived from the presence of a
    // reply address.
    const bool reponse = !compte.AdresseReponse.isEmpty();
    TVWCustomRadioCheck::SetCheckedSansClick(chkCustomReply, reponse);
    EditReplyTo->setEnabled(reponse);
    rbParamServeur->SetCheckedSansClick(compte.EnvoyerSurLeServeur);
    rbParamPerso->SetCheckedSansClick(!compte.EnvoyerSurLeServeur);
    // A stored choice of the connected identity falls back to the typed one when that choice
    // cannot be offered, for example when no user is connected. The name and address edits then
    // stay usable.
    const bool connectee = compte.UtiliserIdentiteConnecte && ChoixIdentiteVisible();
    rbUtiliserIdenteConnectee->SetCheckedSansClick(connectee);
    lblIdentiteConnectee->setEnabled(connectee);
    rbIdentitePersonnalisee->SetCheckedSansClick(!connectee);
    // Called directly because the silent ticking above did not trigger it; it enables or disables
    // the whole sender panel.
    OnChoixIdentite();
    AfficherApercuSmtp();
}

// Refreshes the summary of the SMTP account held in FConfigSmtp. It runs after loading and after
// the SMTP sub-dialog is accepted. Both branches set the colour, since the same label switches
// between the two states while the form is open.
void TFicheParametresInternet::AfficherApercuSmtp()
{
    if (ConfigIncomplete(FConfigSmtp)) {
        lblParamSMTPServeur->SetCaption(LoadResString(SFpiSmtpNonDefini));
        CouleurLibelle(lblParamSMTPServeur, CouleurSmtpNonDefini);
        lblApercuParamSMTPServeur->setVisible(false);
    } else {
        lblParamSMTPServeur->SetCaption(LoadResString(SFpiSmtpDefini));
        CouleurLibelle(lblParamSMTPServeur, clWindowText);
        lblApercuParamSMTPServeur->SetCaption(FConfigSmtp.Adresse());
        lblApercuParamSMTPServeur->setVisible(true);
    }
    // The preview line has just appeared or disappeared, so the height the form needs may have
    // changed.
    AjusterHauteur();
}

void TFicheParametresInternet::AjusterHauteur()
{
    // the layouts place the controls; the form takes the height they need
    QLayout* disposition = Contenu()->layout();
    if (!disposition) return;
    // Drops the cached sizes and applies pending changes at once. Otherwise sizeHint below could
    // still reflect controls that were shown or hidden just before the call.
    disposition->invalidate();
    disposition->activate();
    // the content's own height under the form's top part (its position, which does not change)
    const int32_t hauteur = disposition->sizeHint().height() + std::max(0, Contenu()->y());
    // The minimum is changed before the resize because Qt never sizes a widget below its minimum.
    // Going from 500 to 450 with the old minimum still in place would leave the form at 500.
    setMinimumHeight(hauteur);
    resize(width(), hauteur);
}

void TFicheParametresInternet::AvantAffichage()
{
    TVWSkinForm::AvantAffichage();
    FormShow();
}

// Decides what is visible from the flags, the kind of application and the server's abilities. It
// relies on AfficherParametres having already set the radio buttons.
void TFicheParametresInternet::FormShow()
{
    // The controls are hidden but not cleared: a tick loaded from the settings is kept and is
    // returned by LireParametres.
    if (FSansCopie) {
        CBConserverUneCopie->setVisible(false);
        EditAdresseDesCopies->setVisible(false);
    }
    // Without a sending service, or in a single-station application, there is no server to choose,
    // so the section keeps its plain title and shows just the station's SMTP settings.
    if (FServiceEnvoi && FInformation && FInformation->GetGenre() != TypeGenreApplicationVelloria::GAV_Monoposte) {
        QString etat = LoadResString(SFpiServeurNonConfigure);
        if (FServiceEnvoi->PermetEnvoi()) {
            etat = LoadResString(SFpiServeurConfigure);
            rbParamServeur->setVisible(true);
            rbParamPerso->setVisible(true);
            btnJournalEvt->setVisible(true);
            // The journal button and the SMTP panel follow opposite radio buttons. The same pair
            // of rules is in chkIgnorerServeurClick, and the two places have to stay in step.
            btnJournalEvt->setEnabled(rbParamServeur->Checked());
            pnlSMTPServeurAvecApercu->setVisible(rbParamPerso->Checked());
        } else {
            lblPriseEnCharge->SetCaption(LoadResString(SFpiEnvoiParLeClient));
            lblPriseEnCharge->setVisible(true);
        }
        // The placeholders are numbered from 0, so %0:s is the section title and %1:s the server
        // state, giving "Paramètres d'envoi : le serveur est configuré pour prendre en charge
        // l'envoi".
        PuceParametresServeurSMTP->SetCaption(
            Format(QStringLiteral("%0:s : %1:s"), LoadResString(SFpiParametresEnvoi), etat));
    }
    AjusterHauteur();
}

void TFicheParametresInternet::chkIgnorerServeurClick(QObject*)
{
    // the layout keeps the title, the radio buttons and the panel in their order
    pnlSMTPServeurAvecApercu->setVisible(rbParamPerso->Checked());
    // The journal button serves sending through the server, so it is greyed when the station uses
    // its own SMTP settings.
    btnJournalEvt->setEnabled(rbParamServeur->Checked());
    AjusterHauteur();
}

// Serves both as the click handler of the two identity buttons and as a direct call from
// AfficherParametres; the sender argument is ignored.
void TFicheParametresInternet::OnChoixIdentite(QObject*)
{
    const bool connectee = rbUtiliserIdenteConnectee->Checked() && ChoixIdentiteVisible();
    lblIdentiteConnectee->setEnabled(connectee);
    // The panel and its children are switched together. In Qt a child disabled explicitly stays
    // disabled when its parent is enabled again, so every one of them has to be set in both
    // directions.
    for (QWidget* w : {static_cast<QWidget*>(pnlInformationsExpediteur), static_cast<QWidget*>(LabelEmail),
                       static_cast<QWidget*>(LabelNom), static_cast<QWidget*>(EditEmail), static_cast<QWidget*>(EditName)})
        w->setEnabled(!connectee);
}

void TFicheParametresInternet::CBConserverUneCopieClick(QObject*)
{
    // The text is only greyed, not erased, so unticking and ticking again brings the same address
    // back.
    EditAdresseDesCopies->setEnabled(CBConserverUneCopie->Checked());
}

void TFicheParametresInternet::chkCustomReplyClick(QObject*)
{
    EditReplyTo->setEnabled(chkCustomReply->Checked());
}

void TFicheParametresInternet::EditEmailExit(QLineEdit* AEdit)
{
    // Passes the edit's own text through the routine that AfficherParametres uses for loading, so
    // typed and loaded addresses are presented alike.
    if (AEdit) TUtilitaireAdresseEmail::EditerDesAdresses(AEdit->text(), AEdit);
}

// Checks the required entries for both "Valider" and the test, and stops at the first one missing.
// Name and address are required only when the typed identity is in use, since the connected one
// does not come from the edits.
bool TFicheParametresInternet::VerifierSaisieExpediteur()
{
    // Focus is given to the faulty edit before the message is displayed. The lambda returns false
    // so that a check can refuse and leave in one statement.
    auto refuser = [](TVWEdit* AEdit, const QString& AMessage) {
        AEdit->setFocus();
        MessageInformationSansTitre(AMessage);
        return false;
    };
    if (!rbUtiliserIdenteConnectee->Checked() || !ChoixIdentiteVisible()) {
        if (EditName->text().trimmed().isEmpty()) return refuser(EditName, LoadResString(SFpiNomObligatoire));
        if (EditEmail->text().trimmed().isEmpty()) return refuser(EditEmail, LoadResString(SFpiAdresseObligatoire));
    }
    // a box hidden by the flags still asks for its address when it was ticked
    if (CBConserverUneCopie->Checked() && EditAdresseDesCopies->text().trimmed().isEmpty())
        return refuser(EditAdresseDesCopies, LoadResString(SFpiAdresseCopiesObligatoire));
    return true;
}

void TFicheParametresInternet::BtnAnnulerClick(QObject*)
{
    // The callers accept only result 1, so 2 discards the entries with the form. Tokens saved
    // meanwhile by EnregistrerJetons or EnregistrerJetonsObtenus stay in storage.
    done(2);
}

void TFicheParametresInternet::BtnValiderClick(QObject*)
{
    if (!VerifierSaisieExpediteur()) return;
    // Set before closing, because the editor calls LireParametres after the dialog ends and must
    // find the settings confirmed.
    FValide = true;
    done(1);
}

// Builds complete settings from the current controls, whether or not they are validated. Besides
// the editor, the SMTP sub-dialog and the test use it, so both work on what is on screen and not
// on what was saved. It is not const, as it stamps the confirmation into FConfigSmtp.
TypeParametresSmtp TFicheParametresInternet::LireParametres()
{
    FConfigSmtp.Confirmes = FValide;
    // The account starts from the defaults, so a field that has no control on this form takes its
    // default value.
    const TypeParametresSmtp defauts = ParametresSmtpParDefaut();
    TypeInfoExpediteurSmtp compte = defauts.GetInfoExpediteur();
    compte.AdresseReponse = EditReplyTo->text().trimmed();
    compte.ConserverUneCopie = CBConserverUneCopie->Checked();
    compte.AdresseDesCopies = EditAdresseDesCopies->text().trimmed();
    compte.TousEnCopieCachee = CBEnCopieCachee->Checked();
    compte.Confirmes = FValide;
    compte.EnvoyerSurLeServeur = rbParamServeur->Checked();
    compte.UtiliserIdentiteConnecte = rbUtiliserIdenteConnectee->Checked() && ChoixIdentiteVisible();
    // one address: the connected user's text may list several, the sender is the first that holds
    compte.NomEtAdresse = compte.UtiliserIdentiteConnecte
                              ? TypeNomEtAdresseEMail::Create(FIdentiteConnectee, PremiereAdresseEMail(FEMailConnecte))
                              : TypeNomEtAdresseEMail::Create(EditName->text(), EditEmail->text().trimmed());
    TypeParametresSmtp resultat;
    resultat.ComptesExpediteur = defauts.ComptesExpediteur.Dupliquer();
    // The list is replaced by this one account, so the result always describes a single sender.
    // CompteUtilise names it by its address and has to match the address just stored in it.
    resultat.ComptesExpediteur.InfoExpediteurs = {compte};
    resultat.ComptesExpediteur.CompteUtilise = compte.NomEtAdresse.Adresse;
    // The choice of server or station is stored both in the account and in the account list; the
    // two are written from the same value so that they agree.
    resultat.ComptesExpediteur.EnvoyerSurLeServeur = compte.EnvoyerSurLeServeur;
    // Duplicated so that later changes to the form's account do not reach settings already handed
    // out.
    resultat.ConfigSmtp = FConfigSmtp.Dupliquer();
    return resultat;
}

void TFicheParametresInternet::BtnParamSMTPServeurClick(QObject*)
{
    std::unique_ptr<TFicheConfigurationSmtp> fiche(CreerFiche<TFicheConfigurationSmtp>(
        this, FInformation.Get(), FSessions.Get(), FAttente.Get(), FServiceProfils.Get(), LireParametres(),
        FAvecAnciennesVersionsTLS));
    // The sub-dialog reports new tokens while it is still open, so they are kept even if it is
    // cancelled afterwards. Capturing this is sound because the sub-dialog is destroyed at the end
    // of this method.
    fiche->Frame()->OnJetonsObtenus = [this](const TypeConfigSmtp& AConfig) { EnregistrerJetonsObtenus(AConfig); };
    // ExecuterFicheSmtp, when set, replaces the modal loop and supplies the result itself.
    const int resultat = ExecuterFicheSmtp ? ExecuterFicheSmtp(*fiche) : fiche->exec();
    // On any other result the account keeps its former settings, apart from tokens the callback
    // may have placed in it.
    if (resultat != 1) return;
    FConfigSmtp = fiche->GetConfigSmtp();
    AfficherApercuSmtp();
}

// Saves refreshed tokens into the stored account at once, without waiting for "Valider". Only the
// token fields are written, so other unsaved entries of this form do not leak into storage.
void TFicheParametresInternet::EnregistrerJetons(const TypeConfigOAuthSmtp& AAncien, const TypeConfigOAuthSmtp& ANouveau)
{
    RefPtr<IStockageParametresInternet> stockage;
    if (!TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(stockage) || !stockage) return;
    // The account is read again from storage because it may differ from the one on screen. An
    // empty stored refresh token is ruled out before the comparison: it would otherwise match an
    // equally empty old token and let the new tokens into an unrelated account.
    TypeConfigSmtp enregistree = stockage->GetConfigSmtp();
    // only the saved account the spent token belonged to
    if (!enregistree.ConfigOAuth.AvecJetons || enregistree.ConfigOAuth.JetonActualisation.FValeurChiffree.isEmpty() ||
        enregistree.ConfigOAuth.JetonActualisation.EnClair() != AAncien.JetonActualisation.EnClair())
        return;
    // The tokens, the expiry and the flag describe one grant and are copied together; a new access
    // token beside an old expiry would be renewed at the wrong time.
    enregistree.ConfigOAuth.JetonAcces = ANouveau.JetonAcces;
    enregistree.ConfigOAuth.JetonActualisation = ANouveau.JetonActualisation;
    enregistree.ConfigOAuth.ExpirationJetonAcces = ANouveau.ExpirationJetonAcces;
    enregistree.ConfigOAuth.AvecJetons = ANouveau.AvecJetons;
    stockage->SetConfigSmtp(enregistree);
}

// Receives tokens from the SMTP sub-dialog, writes them to storage if there is one, and then
// updates the form's own copy when it concerns the same account.
void TFicheParametresInternet::EnregistrerJetonsObtenus(const TypeConfigSmtp& AConfig)
{
    RefPtr<IStockageParametresInternet> stockage;
    if (TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(stockage) && stockage)
        EcrireConfigOAuthDansStockage(stockage.Get(), AConfig, AConfig.ConfigOAuth);
    // else "Valider" here would write the spent tokens back over them
    if (MemeCompteSmtp(FConfigSmtp, AConfig)) FConfigSmtp.ConfigOAuth = AConfig.ConfigOAuth.Dupliquer();
}

// Tests sending with the settings on screen. The steps are: check the entries, renew stale OAuth
// tokens, open a trace file if asked, run the test, then show the result and the trace. A refusal
// in the first three ends the method before the progress window appears.
void TFicheParametresInternet::BtnTesterSmtpClick(QObject*)
{
    if (!VerifierSaisieExpediteur()) return;
    if (ConfigIncomplete(FConfigSmtp)) {
        MessageInformationSansTitre(LoadResString(SFpiIncomplets));
        return;
    }
    if (FConfigSmtp.JetonsOAuthAMettreAJour()) {
        // The old tokens are copied first because the refresh overwrites them in place, and
        // EnregistrerJetons needs the old refresh token to recognise the stored account.
        const TypeConfigOAuthSmtp ancien = FConfigSmtp.ConfigOAuth.Dupliquer();
        // ActualiserJetons, when set, takes the place of the real refresh, which needs the
        // sessions and the current time.
        const bool actualises = ActualiserJetons
                                    ? ActualiserJetons(FConfigSmtp.ConfigOAuth)
                                    : ActualiserJetonsOAuth(FSessions.Get(), FAttente.Get(), FConfigSmtp.ConfigOAuth,
                                                            MsDepuis1601Courant());
        if (!actualises) {
            MessageInformationSansTitre(LoadResString(SFpiEchecJetons));
            return;
        }
        // Done before the test runs, so the renewed tokens are kept even if the connection then
        // fails or the form is cancelled.
        EnregistrerJetons(ancien, FConfigSmtp.ConfigOAuth);
        MessageInformationSansTitre(LoadResString(SFpiJetonsActualises));
    }
    // Shift+Ctrl: the whole exchange in a file of the user's own, created for this test alone
    std::unique_ptr<TTraceurTexte> traceFichier;
    if (ShiftEtCtrl()) {
        const QString dossier = TCallBackClientSmtpInterrogateurServeur::DossierTraces();
        // The result is not looked at here: if the folder cannot be created, opening the file
        // below fails and the user gets that message.
        QDir().mkpath(dossier);
        // Qt replaces the XXXXXX part with characters that make the name unique, so two tests do
        // not write to the same file.
        QTemporaryFile fichier(QDir(dossier).filePath(QStringLiteral("TestParametresSmtp-XXXXXX.log")));
        // Without this the file would be deleted when the QTemporaryFile goes out of scope at the
        // end of this block, before the tracer has written to it and the viewer opened it.
        fichier.setAutoRemove(false);
        if (!fichier.open()) {
            MessageInformationSansTitre(Format(LoadResString(SFpiTraceImpossible), {fichier.errorString()}));
            return;
        }
        // Read after open, since the final name is only settled then. The file is then closed so
        // that the text tracer can open it by its path.
        FCheminTrace = fichier.fileName();
        fichier.close();
        traceFichier = std::make_unique<TTraceurTexte>(FCheminTrace);
    }
    RefPtr<IProgression> indicateur;
    // The progress window is a convenience: if it cannot be created or shown, the test goes on
    // without it, and the null checks on indicateur cover that case.
    try {
        indicateur = CreerProgression({}, QString());
        if (indicateur) indicateur->Afficher();
    } catch (const std::exception&) {
        indicateur = nullptr;
    }
    RefPtr<IResultat> resultat;
    try {
        TTestParametresSMTP test(FInformation.Get());
        test.SetParametresSmtp(LireParametres());
        // The trace file replaces the form's usual tracer for this test; the exchange is not
        // written to both.
        test.SetTraceur(traceFichier ? traceFichier.get() : FTraceur);
        test.SetGestionnaireMethodeEnvoiEMail(FGestionnaire.Get());
        resultat = test.Tester(nullptr);
    } catch (const std::exception& E) {
        // An exception becomes an error result, so a failure of any kind gets the same title and
        // display as one reported by the test.
        resultat = RefPtr<IResultat>(NewObject<TErreur>(TexteException(E)));
    }
    const QString titre = resultat && resultat->EstErreur() ? LoadResString(SFpiTestEchoue) : LoadResString(SFpiTestReussi);
    // Hidden before the result is displayed, so the progress window does not remain beside it.
    if (indicateur) indicateur->Masquer();
    if (resultat) AfficherResultat(resultat.Get(), titre, true, 0, true);
    if (traceFichier) {
        // Destroying the tracer first ends its use of the file before a viewer opens it. The
        // viewer is optional: if none is registered, the file simply stays in its folder.
        traceFichier.reset();
        if (const auto& ouvrir = TCallBackClientSmtpInterrogateurServeur::OuvreurTrace()) ouvrir(FCheminTrace);
    }
}

void TFicheParametresInternet::btnJournalEvtClick(QObject*)
{
    // The modifier keys held during the click are passed on, since they decide which event
    // categories the journal shows.
    OuvrirJournalEnvoiCourrier(FInformation.Get(), FSessions.Get(), FAttente.Get(),
                               LireTouches ? LireTouches() : QGuiApplication::queryKeyboardModifiers());
}

void OuvrirJournalEnvoiCourrier(IInformationApplication* AInformation, ISessionsClientsHttp* ASessions, IAttente* AAttente,
                                Qt::KeyboardModifiers AModificateurs)
{
    // The local reference keeps the event source alive for the whole call that displays it.
    const RefPtr<TSourceJournalEvenementEnvoiCourrier> source(NewObject<TSourceJournalEvenementEnvoiCourrier>());
    AfficherJournalEvenements(source.Get(), AInformation, ASessions, AAttente, CategoriesJournalEnvoiCourrier(AModificateurs), 0,
                              TitreJournalEnvoiCourrier(AInformation));
}

// ---- The editor

TAncienEditeurParametresEmails::TAncienEditeurParametresEmails(ISessionsClientsHttp* ASessions,
                                                               IInformationApplication* AInformation,
                                                               IAccesseurLectureSessionCourante* ASession, IAttente* AAttente,
                                                               IFournisseurServicesEMails* AFournisseur,
                                                               bool AAvecAnciennesVersionsTLS)
    : inherited(true), FSessions(ASessions), FInformation(AInformation), FSession(ASession), FAttente(AAttente),
      FFournisseur(AFournisseur), FAvecAnciennesVersionsTLS(AAvecAnciennesVersionsTLS)
{
}

// Runs the form once on AParametres and returns true only if it was validated. On cancellation
// AParametres is left untouched, so the caller can keep using it.
bool TAncienEditeurParametresEmails::EditerParametres(TypeParametresSmtp& AParametres,
                                                      IGestionnaireMethodeEnvoiEMail* AGestionnaire, uint32_t AFlags,
                                                      TCustomTraceur* ATraceur, IInterface*)
{
    // Both services stay null without a supplier, and the form then hides the choice of sending
    // through the server.
    RefPtr<IServiceEnvoiMailServeur> envoi;
    RefPtr<IServiceProfilsMessagerie> profils;
    if (FFournisseur) {
        envoi = FFournisseur->GetServiceEnvoiMailServeur();
        profils = FFournisseur->GetServiceProfilsMessagerie();
    }
    std::unique_ptr<TFicheParametresInternet> fiche(CreerFiche<TFicheParametresInternet>(
        FichePrincipale(), FSessions.Get(), envoi.Get(), profils.Get(), FInformation.Get(), FSession.Get(), FAttente.Get(),
        ATraceur, (AFlags & FlagEditeurSansIdentiteConnectee) != 0, (AFlags & FlagEditeurSansCopie) != 0,
        FAvecAnciennesVersionsTLS));
    // Loading comes before execution because the form's display step reads the state set here.
    fiche->AfficherParametres(AParametres);
    fiche->SetGestionnaireMethodeEnvoiEMail(AGestionnaire);
    // ExecuterFiche, when set, drives the form in place of the modal loop; it must return 1 for
    // the entries to be taken.
    const int resultat = ExecuterFiche ? ExecuterFiche(*fiche) : fiche->exec();
    if (resultat != 1) return false;
    // The controls are read after the dialog has closed but while the form still exists; the
    // unique_ptr destroys it when the method returns.
    AParametres = fiche->LireParametres();
    return true;
}

// Edits the stored settings of this workstation from end to end: read, edit, write back. It
// returns false and writes no settings itself when there is no storage, no editor, an editor that
// cannot edit, or a cancelled dialog.
bool EditerParametresEMailsDuPoste(IStockageParametresInternet* AStockage)
{
    if (!AStockage) return false;
    const RefPtr<IEditeurParametresEMails> editeur = AStockage->GetEditeurParametresEMails();
    if (!editeur || !editeur->PeutEditer()) return false;
    TypeParametresSmtp parametres = AStockage->GetParametresSmtp();
    // Held in a local reference because the editor receives a bare pointer that must stay valid
    // while the dialog is open.
    const RefPtr<IGestionnaireMethodeEnvoiEMail> gestionnaire = AStockage->GetGestionnaireMethodeEnvoiEMail();
    // Flags of 0 keep both the connected identity and the copy option available, and the null
    // tracer means a test leaves a trace only with Shift+Ctrl.
    if (!editeur->EditerParametres(parametres, gestionnaire.Get(), 0, nullptr, AStockage->GetComplementEditeur().Get()))
        return false;
    // Writes the whole settings, SMTP account included. Tokens renewed while the dialog was open
    // are not lost, because the form also put them in the account it returned.
    AStockage->SetParametresSmtp(parametres);
    return true;
}
