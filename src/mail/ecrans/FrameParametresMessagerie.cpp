#include "mail/ecrans/FrameParametresMessagerie.h"

#include "CommunProduits/Affichage/boutons/FlatBoutonImage.h"
#include "CommunProduits/Affichage/boutons/VWRadioCheck.h"
#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/editions/VWEdit.h"
#include "CommunProduits/Affichage/editions/VWSpinEdit.h"
#include "CommunProduits/Affichage/forms/VWFichePatience.h"
#include "CommunProduits/Affichage/forms/VWGroupBox.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "application/identite/InformationApplication.h"
#include "configuration/SessionsClientsHttp.h"
#include "core/Exception.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "mail/oauth/FicheConfigOAuthSmtp.h"
#include "serialisation/optionsets/OptionsCommunProduits.h"

#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QUrl>
#include <QVBoxLayout>

VW_RESOURCESTRING(SServeurSmtpTitre, "Serveur SMTP");
VW_RESOURCESTRING(SNomServeurSmtp,
                  "Indiquez le nom du serveur SMTP (par exemple smtp.gmail.com, smtp.office365.com, smtp.orange.fr ou "
                  "smtp.free.fr) :");
VW_RESOURCESTRING(SPortSmtp, "Spécifiez le numéro de port utilisé (587 par défaut) :");
VW_RESOURCESTRING(SInterrogerServeurSmtp, "Interroger le serveur SMTP");
VW_RESOURCESTRING(SConfigurationClientSmtp, "Configuration du client SMTP");
VW_RESOURCESTRING(SDelaiAttenteServeur, "Délai d'attente du serveur :");
VW_RESOURCESTRING(SChiffrerTLS, "Chiffrer la comminication avec TLS (SSL)");
VW_RESOURCESTRING(STLSExplicite, "Communication chiffrée sur demande du serveur (commande STARTTLS)");
VW_RESOURCESTRING(STLSImplicite, "Communication chiffrée dès la connexion");
VW_RESOURCESTRING(SAnciennesVersionsTLS, "Autoriser les anciennes versions de TLS (moins sécurisées)");
VW_RESOURCESTRING(SRequiertAuthentification, "Mon serveur requiert une authentification");
VW_RESOURCESTRING(SIdentifiantSmtp, "Identifiant :");
VW_RESOURCESTRING(SAuthIdMdp, "Authentification par identifiant et mot de passe");
VW_RESOURCESTRING(SMotDePasseSmtp, "Mot de passe :");
VW_RESOURCESTRING(SMdpGMail,
                  "Attention, pour GMail si la validation en deux étapes est activée, vous devez générer un mot de passe "
                  "d'application");
VW_RESOURCESTRING(SAuthOAuth, "Une autorisation doit être obtenue au préalable en utilisant le protocole OAuth");
VW_RESOURCESTRING(SValeurTimeout, "%d secondes");
VW_RESOURCESTRING(SJetonsOAuthPresents, "Il y a un jeton d'accès et un jeton d'actualisation OAuth.");
VW_RESOURCESTRING(SAucunJetonOAuth, "Il n'y a pas de jeton OAuth pour l'instant");
VW_RESOURCESTRING(SServeurSmtpObligatoire,
                  "Vous devez spécifier le nom ou l'adresse IP du serveur SMTP dans la rubrique \"Courrier sortant (SMTP)\".");
VW_RESOURCESTRING(SIdentifiantSmtpObligatoire, "Vous devez spécifier un identifiant pour la connexion au serveur SMTP.");
VW_RESOURCESTRING(SCommunicationEtablie, "La communication a été établie avec succès.");
VW_RESOURCESTRING(STraceInterrogation, "Trace de l'interrogation : %s");
VW_RESOURCESTRING(STraceImpossible, "Impossible de créer le fichier de trace de l'interrogation : %s");

namespace {

constexpr int32_t GlypheOAuth = 61459;

template <typename V>
QString TexteClair(const V& AValeur)
{
    return AValeur.FValeurChiffree.isEmpty() ? QString() : AValeur.EnClair();
}

QWidget* Panneau(QWidget* AParent, QBoxLayout*& ADisposition, bool AHorizontal, int32_t AMargeGauche = 0)
{
    auto* p = new QWidget(AParent);
    ADisposition = AHorizontal ? static_cast<QBoxLayout*>(new QHBoxLayout(p)) : new QVBoxLayout(p);
    ADisposition->setContentsMargins(AMargeGauche, 0, 0, 0);
    ADisposition->setSpacing(4);
    return p;
}

} // namespace

// ---- The probe's callback

TCallBackClientSmtpInterrogateurServeur::TCallBackClientSmtpInterrogateurServeur(bool AAvecTrace) : inherited(true)
{
    if (!AAvecTrace) return;
    const QString dossier = DossierTraces();
    QDir().mkpath(dossier);
    // exclusive creation, owner-only, a name no one can guess beforehand
    QTemporaryFile fichier(QDir(dossier).filePath(QStringLiteral("InterrogateurServeur-XXXXXX.log")));
    fichier.setAutoRemove(false);
    if (!fichier.open()) throw Exception(Format(LoadResString(STraceImpossible), {fichier.errorString()}));
    fichier.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    FCheminTrace = fichier.fileName();
    fichier.close();
    FTraceur = std::make_unique<QFile>(FCheminTrace);
    if (!FTraceur->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        throw Exception(Format(LoadResString(STraceImpossible), {FTraceur->errorString()}));
}

TCallBackClientSmtpInterrogateurServeur::~TCallBackClientSmtpInterrogateurServeur() = default;

QString TCallBackClientSmtpInterrogateurServeur::DossierTraces()
{
    QString dossier = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (dossier.isEmpty()) dossier = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return dossier;
}

std::function<void(const QString&)>& TCallBackClientSmtpInterrogateurServeur::OuvreurTrace()
{
    static std::function<void(const QString&)> ouvreur = [](const QString& AChemin) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(AChemin));
    };
    return ouvreur;
}

void TCallBackClientSmtpInterrogateurServeur::DemanderApprovisionnement(TypeCourriersSmtp& ACourriers)
{
    ACourriers.clear();
}

void TCallBackClientSmtpInterrogateurServeur::TraiterTrace(const QString& ATrace)
{
    if (FTraceur && FTraceur->isOpen()) {
        FTraceur->write(ATrace.toUtf8());
        FTraceur->write("\n");
    }
}

void TCallBackClientSmtpInterrogateurServeur::TraiterErreur(const QString& AErreur, bool)
{
    TraiterTrace(AErreur);
    FErreurs << AErreur;
}

void TCallBackClientSmtpInterrogateurServeur::TerminerInterrogation()
{
    if (!FErreurs.isEmpty()) MessageInformationSansTitre(FErreurs.join(QStringLiteral("\r\n")));
    else MessageInformationSansTitre(LoadResString(SCommunicationEtablie));
    if (FTraceur) {
        FTraceur->close();
        FTraceur.reset();
        if (const auto& ouvrir = OuvreurTrace()) ouvrir(FCheminTrace);
    }
}

// ---- The frame

TFrameParametresMessagerie::TFrameParametresMessagerie(QWidget* AOwner, IInformationApplication* AInformation,
                                                       ISessionsClientsHttp* ASessions, IAttente* AAttente,
                                                       const TypeParametresSmtp& AParametresSmtp, bool AAvecAnciennesVersionsTLS)
    : TVWSkinFrame(AOwner), FInformation(AInformation), FSessions(ASessions), FAttente(AAttente),
      FParametresSmtp(AParametresSmtp.Dupliquer()), FAvecAnciennesVersionsTLS(AAvecAnciennesVersionsTLS)
{
    setObjectName(QStringLiteral("FrameParametresMessagerie"));
    OnCreate = TFrameEvent::De<&TFrameParametresMessagerie::VWSkinFrameCreate>(this);
    FIdentifiantParDefaut = FParametresSmtp.GetInfoExpediteur().NomEtAdresse.Adresse;
    LireTouches = [] { return QGuiApplication::queryKeyboardModifiers(); };
    ExecuterFicheOAuth = [](TFicheConfigOAuthSmtp& AFiche) { return AFiche.exec(); };

    auto* colonne = new QVBoxLayout(Contenu());
    colonne->setContentsMargins(8, 8, 8, 8);
    colonne->setSpacing(8);

    gbServeurSmtp = new TVWGroupBox(Contenu());
    gbServeurSmtp->setObjectName(QStringLiteral("gbServeurSmtp"));
    auto* serveur = new QGridLayout(gbServeurSmtp);
    lbServeurSmtp = new TVWLabel(gbServeurSmtp);
    lbServeurSmtp->SetWordWrap(true);
    EditSmtp = new TVWEdit(gbServeurSmtp);
    EditSmtp->setObjectName(QStringLiteral("EditSmtp"));
    lbPortTcp = new TVWLabel(gbServeurSmtp);
    EditPortSmtp = new TVWSpinEdit(gbServeurSmtp);
    EditPortSmtp->setObjectName(QStringLiteral("EditPortSmtp"));
    EditPortSmtp->SetValueType(TypeValueType::vtInteger);
    EditPortSmtp->SetMinValue(1);
    EditPortSmtp->SetMaxValue(65535);
    EditPortSmtp->SetIncrement(1);
    EditPortSmtp->SetValueSansEvenement(587);
    EditPortSmtp->setFixedWidth(90);
    btnInterroger = new TVWButton(gbServeurSmtp);
    btnInterroger->setObjectName(QStringLiteral("btnInterroger"));
    serveur->addWidget(lbServeurSmtp, 0, 0, 1, 3);
    serveur->addWidget(EditSmtp, 1, 0, 1, 3);
    serveur->addWidget(lbPortTcp, 2, 0);
    serveur->addWidget(EditPortSmtp, 2, 1);
    serveur->addWidget(btnInterroger, 2, 2, Qt::AlignRight);
    serveur->setColumnStretch(0, 1);
    colonne->addWidget(gbServeurSmtp);

    gbConfig = new TVWGroupBox(Contenu());
    gbConfig->setObjectName(QStringLiteral("gbConfig"));
    auto* config = new QVBoxLayout(gbConfig);
    config->setSpacing(4);
    auto* ligneTimeout = new QHBoxLayout;
    LabelTimeout = new TVWLabel(gbConfig);
    RegletteTimeout = new TVWTrackBar(gbConfig);
    RegletteTimeout->setObjectName(QStringLiteral("RegletteTimeout"));
    RegletteTimeout->setOrientation(Qt::Horizontal);
    RegletteTimeout->setRange(10, 60);
    LabelValeurTimeout = new TVWLabel(gbConfig);
    LabelValeurTimeout->setMinimumWidth(80);
    ligneTimeout->addWidget(LabelTimeout);
    ligneTimeout->addWidget(RegletteTimeout, 1);
    ligneTimeout->addWidget(LabelValeurTimeout);
    config->addLayout(ligneTimeout);

    cbChiffrement = new TVWCheckBox(gbConfig);
    cbChiffrement->setObjectName(QStringLiteral("cbChiffrement"));
    config->addWidget(cbChiffrement);
    QBoxLayout* chiffrement = nullptr;
    pnChiffrement = Panneau(gbConfig, chiffrement, false, 20);
    pnChiffrement->setObjectName(QStringLiteral("pnChiffrement"));
    rbTLSExplicite = new TVWRadioButton(pnChiffrement);
    rbTLSExplicite->setObjectName(QStringLiteral("rbTLSExplicite"));
    rbTLSImplicite = new TVWRadioButton(pnChiffrement);
    rbTLSImplicite->setObjectName(QStringLiteral("rbTLSImplicite"));
    cbAccepterAnciennesVersionsTLS = new TVWCheckBox(pnChiffrement);
    cbAccepterAnciennesVersionsTLS->setObjectName(QStringLiteral("cbAccepterAnciennesVersionsTLS"));
    chiffrement->addWidget(rbTLSExplicite);
    chiffrement->addWidget(rbTLSImplicite);
    chiffrement->addWidget(cbAccepterAnciennesVersionsTLS);
    config->addWidget(pnChiffrement);

    CheckBoxRequiertAuthentification = new TVWCheckBox(gbConfig);
    CheckBoxRequiertAuthentification->setObjectName(QStringLiteral("CheckBoxRequiertAuthentification"));
    config->addWidget(CheckBoxRequiertAuthentification);
    QBoxLayout* authentification = nullptr;
    pnAuthentification = Panneau(gbConfig, authentification, false, 20);
    pnAuthentification->setObjectName(QStringLiteral("pnAuthentification"));
    QBoxLayout* identifiant = nullptr;
    pnIdentifiant = Panneau(pnAuthentification, identifiant, true);
    LabelNomCompteSMTP = new TVWLabel(pnIdentifiant);
    LabelNomCompteSMTP->setFixedWidth(110);
    EditNomCompteSMTP = new TVWEdit(pnIdentifiant);
    EditNomCompteSMTP->setObjectName(QStringLiteral("EditNomCompteSMTP"));
    identifiant->addWidget(LabelNomCompteSMTP);
    identifiant->addWidget(EditNomCompteSMTP, 1);
    authentification->addWidget(pnIdentifiant);
    rbIdMdp = new TVWRadioButton(pnAuthentification);
    rbIdMdp->setObjectName(QStringLiteral("rbIdMdp"));
    authentification->addWidget(rbIdMdp);
    QBoxLayout* motDePasse = nullptr;
    pnMotDePasse = Panneau(pnAuthentification, motDePasse, false, 20);
    pnMotDePasse->setObjectName(QStringLiteral("pnMotDePasse"));
    auto* ligneMdp = new QHBoxLayout;
    LabelMotDePasseSMTP = new TVWLabel(pnMotDePasse);
    LabelMotDePasseSMTP->setFixedWidth(90);
    EditMotDePasseSMTP = new TVWEditPassword(pnMotDePasse);
    EditMotDePasseSMTP->setObjectName(QStringLiteral("EditMotDePasseSMTP"));
    ligneMdp->addWidget(LabelMotDePasseSMTP);
    ligneMdp->addWidget(EditMotDePasseSMTP, 1);
    motDePasse->addLayout(ligneMdp);
    lbMdpGMail = new TVWLabel(pnMotDePasse);
    lbMdpGMail->SetWordWrap(true);
    motDePasse->addWidget(lbMdpGMail);
    authentification->addWidget(pnMotDePasse);
    rbOAuth = new TVWRadioButton(pnAuthentification);
    rbOAuth->setObjectName(QStringLiteral("rbOAuth"));
    authentification->addWidget(rbOAuth);
    QBoxLayout* oauth = nullptr;
    pnOAuth = Panneau(pnAuthentification, oauth, true, 20);
    pnOAuth->setObjectName(QStringLiteral("pnOAuth"));
    lbOAuth = new TVWLabel(pnOAuth);
    lbOAuth->SetWordWrap(true);
    btnOAuth = new TVWFlatBoutonImage(pnOAuth);
    btnOAuth->setObjectName(QStringLiteral("btnOAuth"));
    btnOAuth->setFixedSize(24, 24);
    oauth->addWidget(lbOAuth, 1);
    oauth->addWidget(btnOAuth);
    authentification->addWidget(pnOAuth);
    config->addWidget(pnAuthentification);
    colonne->addWidget(gbConfig);
    colonne->addStretch(1);
    for (QWidget* w : {static_cast<QWidget*>(gbServeurSmtp), static_cast<QWidget*>(gbConfig)})
        w->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    QObject::connect(EditSmtp, &QLineEdit::textChanged, this, [this] { MajVisibilite(); });
    rbIdMdp->OnClick = TNotifyEvent::De<&TFrameParametresMessagerie::MajVisibilite>(this);
    rbOAuth->OnClick = TNotifyEvent::De<&TFrameParametresMessagerie::MajVisibilite>(this);
    CheckBoxRequiertAuthentification->OnClick = TNotifyEvent::De<&TFrameParametresMessagerie::MajVisibilite>(this);
    cbChiffrement->OnClick = TNotifyEvent::De<&TFrameParametresMessagerie::MajVisibilite>(this);
    QObject::connect(RegletteTimeout, &QSlider::valueChanged, this, [this] { MettreAJourLabelValeurTimeout(); });
    btnInterroger->OnClick = TNotifyEvent::De<&TFrameParametresMessagerie::btnInterrogerClick>(this);
    btnOAuth->OnClick = TNotifyEvent::De<&TFrameParametresMessagerie::btnOAuthClick>(this);
    resize(560, 470);
}

TFrameParametresMessagerie::~TFrameParametresMessagerie() = default;

void TFrameParametresMessagerie::VWSkinFrameCreate()
{
    gbServeurSmtp->SetCaption(LoadResString(SServeurSmtpTitre));
    lbServeurSmtp->SetCaption(LoadResString(SNomServeurSmtp));
    lbPortTcp->SetCaption(LoadResString(SPortSmtp));
    btnInterroger->SetCaption(LoadResString(SInterrogerServeurSmtp));
    btnInterroger->setMinimumWidth(btnInterroger->fontMetrics().horizontalAdvance(btnInterroger->text()) + 24);
    gbConfig->SetCaption(LoadResString(SConfigurationClientSmtp));
    LabelTimeout->SetCaption(LoadResString(SDelaiAttenteServeur));
    cbChiffrement->SetCaption(LoadResString(SChiffrerTLS));
    rbTLSExplicite->SetCaption(LoadResString(STLSExplicite));
    rbTLSImplicite->SetCaption(LoadResString(STLSImplicite));
    cbAccepterAnciennesVersionsTLS->SetCaption(LoadResString(SAnciennesVersionsTLS));
    CheckBoxRequiertAuthentification->SetCaption(LoadResString(SRequiertAuthentification));
    LabelNomCompteSMTP->SetCaption(LoadResString(SIdentifiantSmtp));
    rbIdMdp->SetCaption(LoadResString(SAuthIdMdp));
    LabelMotDePasseSMTP->SetCaption(LoadResString(SMotDePasseSmtp));
    EditMotDePasseSMTP->SetCaractereMasque(u'*');
    lbMdpGMail->SetCaption(LoadResString(SMdpGMail));
    // the two wrapped texts keep room for their second line
    for (TVWLabel* l : {lbServeurSmtp, lbMdpGMail}) l->setMinimumHeight(2 * l->fontMetrics().height() + 4);
    rbOAuth->SetCaption(LoadResString(SAuthOAuth));
    btnOAuth->SetGlyphe(GlypheOAuth, clNone);
    AfficherConfigSmtp(FParametresSmtp.ConfigSmtp);
}

bool TFrameParametresMessagerie::ShiftEtCtrl() const
{
    const Qt::KeyboardModifiers touches =
        (LireTouches ? LireTouches() : Qt::KeyboardModifiers()) & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    return touches == (Qt::ShiftModifier | Qt::ControlModifier);
}

void TFrameParametresMessagerie::AfficherConfigSmtp(const TypeConfigSmtp& AConfig)
{
    EditSmtp->setText(AConfig.NomServeur);
    EditPortSmtp->SetValueSansEvenement(AConfig.PortTcpServeur);
    RegletteTimeout->setValue(int(AConfig.TimeOut / 1000));
    MettreAJourLabelValeurTimeout();
    cbChiffrement->SetCheckedSansClick(cbChiffrement, !AConfig.SansChiffrement);
    rbTLSImplicite->SetCheckedSansClick(AConfig.TLSImplicite);
    rbTLSExplicite->SetCheckedSansClick(!AConfig.TLSImplicite);
    cbAccepterAnciennesVersionsTLS->setVisible(FAvecAnciennesVersionsTLS);
    TVWCustomCheckBox::SetCheckedSansClick(cbAccepterAnciennesVersionsTLS,
                                           FAvecAnciennesVersionsTLS && AConfig.AccepterAnciennesVersionsTLS);
    TVWCustomCheckBox::SetCheckedSansClick(CheckBoxRequiertAuthentification, AConfig.AvecAuthentification);
    const bool oauth = AConfig.GenreAuthentification == TypeGenreAuthentificationSmtp::gasOAuth;
    rbOAuth->SetCheckedSansClick(oauth);
    rbIdMdp->SetCheckedSansClick(!oauth);
    const QString identifiant = TexteClair(AConfig.Identifiant);
    EditNomCompteSMTP->setText(identifiant.isEmpty() ? FIdentifiantParDefaut : identifiant);
    EditMotDePasseSMTP->setText(TexteClair(AConfig.MotDePasse));
    AfficherInfoJetons();
    MajVisibilite();
}

void TFrameParametresMessagerie::LireConfigSmtp(TypeConfigSmtp& AConfig)
{
    AConfig.NomServeur = EditSmtp->text().trimmed();
    AConfig.PortTcpServeur = uint16_t(std::clamp<int64_t>(int64_t(EditPortSmtp->GetValue()), 0, 65535));
    AConfig.TimeOut = int64_t(RegletteTimeout->value()) * 1000;
    AConfig.SansChiffrement = !cbChiffrement->Checked();
    AConfig.TLSImplicite = rbTLSImplicite->Checked();
    AConfig.AccepterAnciennesVersionsTLS = cbAccepterAnciennesVersionsTLS->Checked();
    AConfig.AvecAuthentification = CheckBoxRequiertAuthentification->Checked();
    AConfig.GenreAuthentification =
        rbIdMdp->Checked() ? TypeGenreAuthentificationSmtp::gasIdentifiantMotDePasse : TypeGenreAuthentificationSmtp::gasOAuth;
    AConfig.Identifiant = TypeLoginChiffre::Create(EditNomCompteSMTP->text().trimmed());
    AConfig.Identifiant.FModeComparaison = 0;
    AConfig.MotDePasse = TypeMotDePasseChiffre::Create(EditMotDePasseSMTP->text());
    AConfig.Confirmes = true;
}

TypeConfigSmtp TFrameParametresMessagerie::GetConfigSmtpSaisie()
{
    LireConfigSmtp(FParametresSmtp.ConfigSmtp);
    return FParametresSmtp.ConfigSmtp.Dupliquer();
}

void TFrameParametresMessagerie::SetConfigSmtpSaisie(const TypeConfigSmtp& AConfig)
{
    FParametresSmtp.ConfigSmtp = AConfig.Dupliquer();
    AfficherConfigSmtp(FParametresSmtp.ConfigSmtp);
}

bool TFrameParametresMessagerie::VerifierSaisie()
{
    if (EditSmtp->text().trimmed().isEmpty()) {
        FocusControleSiPossible(EditSmtp);
        MessageInformationSansTitre(LoadResString(SServeurSmtpObligatoire));
        return false;
    }
    if (CheckBoxRequiertAuthentification->Checked() && EditNomCompteSMTP->text().trimmed().isEmpty()) {
        FocusControleSiPossible(EditNomCompteSMTP);
        MessageInformationSansTitre(LoadResString(SIdentifiantSmtpObligatoire));
        return false;
    }
    return true;
}

void TFrameParametresMessagerie::MettreAJourLabelValeurTimeout(QObject*)
{
    LabelValeurTimeout->SetCaption(Format(LoadResString(SValeurTimeout), {RegletteTimeout->value()}));
}

void TFrameParametresMessagerie::AfficherInfoJetons()
{
    lbOAuth->SetCaption(LoadResString(FParametresSmtp.ConfigSmtp.ConfigOAuth.AvecJetons ? SJetonsOAuthPresents : SAucunJetonOAuth));
}

void TFrameParametresMessagerie::MajVisibilite(QObject*)
{
    lbMdpGMail->setVisible(EditSmtp->text().trimmed().compare(ServeurSmtpGMail, Qt::CaseInsensitive) == 0);
    const bool utilisable = gbServeurSmtp->isEnabled() && !EditSmtp->text().trimmed().isEmpty();
    btnInterroger->setEnabled(utilisable);
    gbConfig->setEnabled(utilisable);
    if (!utilisable) return;
    pnChiffrement->setEnabled(cbChiffrement->Checked());
    const bool authentification = CheckBoxRequiertAuthentification->Checked();
    pnAuthentification->setEnabled(authentification);
    if (authentification) {
        pnMotDePasse->setEnabled(rbIdMdp->Checked());
        pnOAuth->setEnabled(rbOAuth->Checked());
    }
}

void TFrameParametresMessagerie::btnOAuthClick(QObject*)
{
    const bool choixScenario =
        FParametresSmtp.ConfigSmtp.ConfigOAuth.Scenario == TypeScenarioOAuth::soaDeviceGrant || ShiftEtCtrl();
    LireConfigSmtp(FParametresSmtp.ConfigSmtp);
    TSessionClientsHttp* session = FSessions ? FSessions->GetSession() : nullptr;
    std::unique_ptr<TFicheConfigOAuthSmtp> fiche(CreerFiche<TFicheConfigOAuthSmtp>(
        window(), FInformation.Get(), session, FAttente.Get(), FParametresSmtp, GOptionsCommunProduits.UrlPasserelleNavigateur,
        choixScenario, nullptr));
    // kept even when the dialog is then cancelled: a provider that rotates its refresh tokens has
    // already revoked the ones the frame held
    fiche->OnJetonsObtenus = [this](const TypeConfigOAuthSmtp& AConfig) {
        FParametresSmtp.ConfigSmtp.ConfigOAuth = AConfig.Dupliquer();
        AfficherInfoJetons();
        if (OnJetonsObtenus) OnJetonsObtenus(FParametresSmtp.ConfigSmtp);
    };
    if (ExecuterFicheOAuth(*fiche) != 1) return;
    FParametresSmtp.ConfigSmtp.ConfigOAuth = fiche->GetConfigOAuth();
    AfficherInfoJetons();
}

void TFrameParametresMessagerie::btnInterrogerClick(QObject*)
{
    LireConfigSmtp(FParametresSmtp.ConfigSmtp);
    RefPtr<TCallBackClientSmtpInterrogateurServeur> rappel;
    try {
        rappel = NewObject<TCallBackClientSmtpInterrogateurServeur>(ShiftEtCtrl());
    } catch (const std::exception& E) {
        MessageInformationSansTitre(TexteException(E));
        return;
    }
    RefPtr<IProgression> indicateur;
    try {
        indicateur = CreerProgression({}, QString());
        if (indicateur) indicateur->Afficher();
    } catch (const std::exception&) {
        indicateur = nullptr;   // the probe runs without its wait window
    }
    TypeConfigSmtp decouverte;
    bool sansException = false;
    try {
        TClientSmtp client(FParametresSmtp.ConfigSmtp, rappel.Get(), true);
        client.EnvoyerTout();
        decouverte = client.ConfigSmtp().Dupliquer();
        sansException = true;
        // what the server offers says nothing of the login: it is tried once, with no mail
        if (rappel->Erreurs().isEmpty() && decouverte.AvecAuthentification && !TexteClair(decouverte.Identifiant).isEmpty()) {
            TClientSmtp connexion(decouverte, rappel.Get(), false);
            connexion.EnvoyerTout();
        }
    } catch (const std::exception& E) {
        rappel->TraiterErreur(TexteException(E), true);
    }
    if (indicateur) indicateur->Masquer();
    // a failed probe leaves the entries as they were
    if (sansException && rappel->Erreurs().isEmpty()) {
        FParametresSmtp.ConfigSmtp = std::move(decouverte);
        AfficherConfigSmtp(FParametresSmtp.ConfigSmtp);
    }
    rappel->TerminerInterrogation();
}
