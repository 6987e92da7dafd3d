#include "mail/oauth/FicheConfigOAuthSmtp.h"

#include "CommunProduits/Affichage/boutons/VWRadioCheck.h"
#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/editions/VWEdit.h"
#include "CommunProduits/Affichage/forms/VWGroupBox.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "application/identite/InfosVelloriaWorks.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "core/TempsUtc.h"
#include "mail/ConvertisseurEMail.h"
#include "mail/GestionnaireMethodeEnvoiEMail.h"
#include "mail/MethodeSmtpAsync.h"
#include "mail/TestParametresSMTP.h"
#include "mail/oauth/OptionsOAuthSmtp.h"
#include "mail/oauth/RecuperateurJetonsOAuth2ClientGraphique.h"
#include "mail/parametres/StockageParametresInternet.h"
#include "network/UrlDecomposee.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

VW_RESOURCESTRING(SConfigurationOAuth, "Configuration OAuth");
VW_RESOURCESTRING(SScenarioOAuth, "Scénario OAuth");
VW_RESOURCESTRING(SScenarioCodeGrant, "Application web ou application native (Code Authorization Grant)");
VW_RESOURCESTRING(SScenarioDeviceGrant, "Périphérique à entrée limitée (Device Authorization Grant)");
VW_RESOURCESTRING(SEnregistrementApplication, "Enregistrement de l'application");
VW_RESOURCESTRING(SIdentifiantClient, "Identifiant :");
VW_RESOURCESTRING(SSecretClient, "Secret :");
VW_RESOURCESTRING(SRevenirAppPredefinie, "Revenir à l'application prédéfinie");
VW_RESOURCESTRING(SUtiliserVotreApplication, "Utiliser votre application");
VW_RESOURCESTRING(SPointTermAutorisation, "Point de terminaison d'autorisation :");
VW_RESOURCESTRING(SPointTermPeripherique, "Point de terminaison de périphérique :");
VW_RESOURCESTRING(SPointTermJeton, "Point de terminaison de jeton :");
VW_RESOURCESTRING(SAutorisationsDemandees, "Autorisations demandées :");
VW_RESOURCESTRING(SUtiliserPkce, "Utiliser PKCE pour une sécurité renforcée (recommandé)");
VW_RESOURCESTRING(SEnSavoirPlusOAuth, "En savoir plus sur la configuration OAuth");
VW_RESOURCESTRING(SDemanderJetonsOAuth, "Demander des jetons OAuth");
VW_RESOURCESTRING(SActualiserJetonsOAuth, "Actualiser les jetons OAuth");
VW_RESOURCESTRING(STesterEnvoiEMails, "Tester l'envoi d'e-mails");
VW_RESOURCESTRING(SAnnulerConfigOAuth, "Annuler");
VW_RESOURCESTRING(SValiderConfigOAuth, "Valider");
VW_RESOURCESTRING(SAppPredefinieVelloria, "- Application prédéfinie enregistrée par Velloria Works -");
VW_RESOURCESTRING(SAppPredefinieMinistere, "- Application prédéfinie enregistrée par le ministère de l'Éducation nationale -");
VW_RESOURCESTRING(SAvecJetonsOAuth, "Il y a un jeton d'accès et un jeton d'actualisation OAuth.");
VW_RESOURCESTRING(SExpirationJetonAcces, "Expiration du jeton d'accès :");
VW_RESOURCESTRING(SSansJetonOAuth, "Il n'y a pas de jeton OAuth pour l'instant");
VW_RESOURCESTRING(SConfigOAuthIncomplete, "La configuration OAuth est incomplète.");
VW_RESOURCESTRING(SExplicationsJetonOAuth,
                  "L'obtention d'un jeton d'autorisation OAuth nécessite votre authentification auprès de votre service de "
                  "messagerie.<br/>Par sécurité, cette authentification sera réalisée dans un navigateur externe à l'application.");
VW_RESOURCESTRING(SJetonsOAuthObtenus, "Les jetons OAuth ont été obtenus avec succès.");
VW_RESOURCESTRING(SJetonsOAuthActualises, "Les jetons OAuth ont été actualisés avec succès.");
VW_RESOURCESTRING(SSuccesTestEMail, "Succès");

namespace {

template <typename V>
QString TexteClair(const V& AValeur)
{
    return AValeur.FValeurChiffree.isEmpty() ? QString() : AValeur.EnClair();
}

QString AdresseSansBarreFinale(const QString& AUrl)
{
    QString u = AUrl.trimmed();
    while (u.endsWith(u'/')) u.chop(1);
    return u;
}

QWidget* Ligne(QWidget* AParent, TVWLabel*& ALibelle, QWidget* AEdit)
{
    auto* panneau = new QWidget(AParent);
    auto* l = new QHBoxLayout(panneau);
    l->setContentsMargins(0, 0, 0, 0);
    panneau->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    ALibelle = new TVWLabel(panneau);
    ALibelle->setFixedWidth(220);
    ALibelle->SetLayout(TVerticalAlignment::taVerticalCenter);
    AEdit->setParent(panneau);
    l->addWidget(ALibelle);
    l->addWidget(AEdit, 1);
    return panneau;
}

QString ExpirationLocale(int64_t AMs1601)
{
    constexpr int64_t Ecart1601A1970Ms = 11644473600000LL;
    return QDateTime::fromMSecsSinceEpoch(AMs1601 - Ecart1601A1970Ms).toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

bool FinitParDomaine(const QString& AAdresse, const QString& ADomaines)
{
    for (const QString& d : ADomaines.split(u';', Qt::SkipEmptyParts)) {
        const QString domaine = d.trimmed();
        if (!domaine.isEmpty() && AAdresse.endsWith(u'@' + domaine, Qt::CaseInsensitive)) return true;
    }
    return false;
}

} // namespace

bool MemeCompteSmtp(const TypeConfigSmtp& A, const TypeConfigSmtp& B)
{
    return A.NomServeur.compare(B.NomServeur, Qt::CaseInsensitive) == 0
           && TexteClair(A.Identifiant).compare(TexteClair(B.Identifiant), Qt::CaseInsensitive) == 0;
}

bool EcrireConfigOAuthDansStockage(IStockageParametresInternet* AStockage, const TypeConfigSmtp& ACompte,
                                   const TypeConfigOAuthSmtp& AConfig)
{
    if (!AStockage) return false;
    TypeConfigSmtp config = AStockage->GetConfigSmtp();
    if (!MemeCompteSmtp(config, ACompte)) return false;
    config.ConfigOAuth = AConfig.Dupliquer();
    AStockage->SetConfigSmtp(config);
    return true;
}

TFicheConfigOAuthSmtp::TFicheConfigOAuthSmtp(QObject* AOwner, IInformationApplication* AInformation,
                                             TSessionClientsHttp* ASessionHttp, IAttente* AAttente,
                                             const TypeParametresSmtp& AParametresSmtp, const QString& AUrlPasserelle,
                                             bool AAvecChoixScenario, TCustomTraceur* ATraceur)
    : TVWSkinForm(AOwner, 1), FInformation(AInformation), FSessionHttp(ASessionHttp), FAttente(AAttente),
      FParametresSmtp(AParametresSmtp.Dupliquer()), FAvecChoixScenario(AAvecChoixScenario), FUrlPasserelle(AUrlPasserelle),
      FLoginHint(TexteClair(AParametresSmtp.ConfigSmtp.Identifiant)), FTraceur(ATraceur)
{
    SetBorderWidth(1);
    SetPosition(TPosition::poOwnerFormCenter);
    SetMaximiser(false);
    SetKeyPreview(true);
    auto* colonne = new QVBoxLayout(Contenu());
    colonne->setContentsMargins(10, 10, 10, 10);
    colonne->setSpacing(8);

    FgbScenario = new TVWGroupBox(Contenu());
    auto* scenario = new QVBoxLayout(FgbScenario);
    FrbCodeGrant = new TVWRadioButton(FgbScenario);
    FrbDeviceGrant = new TVWRadioButton(FgbScenario);
    scenario->addWidget(FrbCodeGrant);
    scenario->addWidget(FrbDeviceGrant);
    colonne->addWidget(FgbScenario);

    FgbAppPerso = new TVWGroupBox(Contenu());
    auto* perso = new QVBoxLayout(FgbAppPerso);
    FedIdClient = new TVWEdit;
    perso->addWidget(Ligne(FgbAppPerso, FlbIdClient, FedIdClient));
    FedSecretClient = new TVWEditPassword;
    FedSecretClient->SetCaractereMasque(u'*');
    perso->addWidget(Ligne(FgbAppPerso, FlbSecretClient, FedSecretClient));
    FbtnVersAppVelloria = new TVWButton(FgbAppPerso);
    auto* versVelloria = new QHBoxLayout;
    versVelloria->addStretch(1);
    versVelloria->addWidget(FbtnVersAppVelloria);
    perso->addLayout(versVelloria);
    colonne->addWidget(FgbAppPerso);

    FgbAppVelloria = new TVWGroupBox(Contenu());
    auto* velloria = new QHBoxLayout(FgbAppVelloria);
    FlbAppVelloria = new TVWLabel(FgbAppVelloria);
    FlbAppVelloria->SetWordWrap(true);
    FbtnVersAppPerso = new TVWButton(FgbAppVelloria);
    velloria->addWidget(FlbAppVelloria, 1);
    velloria->addWidget(FbtnVersAppPerso);
    colonne->addWidget(FgbAppVelloria);

    FedPointTermAutorisation = new TVWEdit;
    FpnPointTermAutorisation = Ligne(Contenu(), FlbPointTermAutorisation, FedPointTermAutorisation);
    colonne->addWidget(FpnPointTermAutorisation);
    FedPointTermPeripherique = new TVWEdit;
    FpnPointTermPeripherique = Ligne(Contenu(), FlbPointTermPeripherique, FedPointTermPeripherique);
    colonne->addWidget(FpnPointTermPeripherique);
    FedPointTermJeton = new TVWEdit;
    FpnPointTermJeton = Ligne(Contenu(), FlbPointTermJeton, FedPointTermJeton);
    colonne->addWidget(FpnPointTermJeton);
    FedEtendue = new TVWEdit;
    FpnEtendue = Ligne(Contenu(), FlbEtendue, FedEtendue);
    colonne->addWidget(FpnEtendue);
    FcbPkce = new TVWCheckBox(Contenu());
    colonne->addWidget(FcbPkce);
    colonne->addStretch(1);
    for (QWidget* w : {static_cast<QWidget*>(FgbScenario), static_cast<QWidget*>(FgbAppPerso), static_cast<QWidget*>(FgbAppVelloria)})
        w->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    auto* info = new QHBoxLayout;
    FlbInfoJetons = new TVWLabel(Contenu());
    FlbInfoJetons->SetWordWrap(true);
    FlbEnSavoirPlus = new TVWLabel(Contenu());
    FlbEnSavoirPlus->SetLblStyle(TypeLblStyle::lHyperText);
    FlbEnSavoirPlus->setCursor(Qt::PointingHandCursor);
    info->addWidget(FlbInfoJetons, 1);
    info->addWidget(FlbEnSavoirPlus);
    colonne->addLayout(info);

    auto* boutons = new QHBoxLayout;
    FbtnDemanderJetons = new TVWButton(Contenu());
    FbtnActualiserJetons = new TVWButton(Contenu());
    FbtnTestEMail = new TVWButton(Contenu());
    FbtnAnnuler = new TVWButton(Contenu());
    FbtnValider = new TVWButton(Contenu());
    for (TVWButton* b : {FbtnDemanderJetons, FbtnActualiserJetons, FbtnTestEMail, FbtnAnnuler, FbtnValider}) b->setFixedHeight(24);
    boutons->addWidget(FbtnDemanderJetons);
    boutons->addWidget(FbtnActualiserJetons);
    boutons->addWidget(FbtnTestEMail);
    boutons->addStretch(1);
    boutons->addWidget(FbtnAnnuler);
    boutons->addWidget(FbtnValider);
    colonne->addLayout(boutons);

    FrbCodeGrant->OnClick = Methode<&TFicheConfigOAuthSmtp::rbCodeGrantClick>(this);
    FrbDeviceGrant->OnClick = Methode<&TFicheConfigOAuthSmtp::rbDeviceGrantClick>(this);
    FbtnVersAppVelloria->OnClick = Methode<&TFicheConfigOAuthSmtp::btnVersAppVelloriaClick>(this);
    FbtnVersAppPerso->OnClick = Methode<&TFicheConfigOAuthSmtp::btnVersAppPersoClick>(this);
    FlbEnSavoirPlus->OnClick = Methode<&TFicheConfigOAuthSmtp::lbEnSavoirPlusClick>(this);
    FbtnDemanderJetons->OnClick = Methode<&TFicheConfigOAuthSmtp::btnDemanderJetonsClick>(this);
    FbtnActualiserJetons->OnClick = Methode<&TFicheConfigOAuthSmtp::btnActualiserJetonsClick>(this);
    FbtnTestEMail->OnClick = Methode<&TFicheConfigOAuthSmtp::btnTestEMailClick>(this);
    FbtnAnnuler->OnClick = Methode<&TFicheConfigOAuthSmtp::btnAnnulerClick>(this);
    FbtnValider->OnClick = Methode<&TFicheConfigOAuthSmtp::btnValiderClick>(this);
    FlbInfoJetons->OnClick = Methode<&TFicheConfigOAuthSmtp::MajVisibilite>(this);

    InitialiserAppsPredefinies();
    VWSkinFormCreate();
    resize(640, 380);
    MajVisibilite();
}

QWidget* TFicheConfigOAuthSmtp::gbScenario() const
{
    return FgbScenario;
}

QWidget* TFicheConfigOAuthSmtp::gbAppPerso() const
{
    return FgbAppPerso;
}

QWidget* TFicheConfigOAuthSmtp::gbAppVelloria() const
{
    return FgbAppVelloria;
}

void TFicheConfigOAuthSmtp::InitialiserAppsPredefinies()
{
    const TypeOptionsOAuthSmtp& o = GOptionsOAuthSmtp;
    TAppPredefinie& code = FAppPredefinies[size_t(TypeScenarioOAuth::soaCodeGrant)];
    TAppPredefinie& peripherique = FAppPredefinies[size_t(TypeScenarioOAuth::soaDeviceGrant)];
    code.Config.Scenario = TypeScenarioOAuth::soaCodeGrant;
    peripherique.Config.Scenario = TypeScenarioOAuth::soaDeviceGrant;
    const QString serveur = FParametresSmtp.ConfigSmtp.NomServeur.trimmed();
    const QString plateforme = AdresseSansBarreFinale(o.UrlPlateformeIdentite);
    const bool fournisseur = !o.NomServeurSmtpFournisseur.trimmed().isEmpty() && !plateforme.isEmpty()
                             && serveur.compare(o.NomServeurSmtpFournisseur.trimmed(), Qt::CaseInsensitive) == 0;
    const QString etendue = AdresseSansBarreFinale(o.RessourceEnvoiSmtp) + QStringLiteral("/SMTP.Send offline_access");
    bool ministere = FinitParDomaine(FLoginHint, o.DomainesMinistere);
    // Shift and Ctrl held while the dialog opens swap the choice
    const Qt::KeyboardModifiers touches = QGuiApplication::queryKeyboardModifiers();
    if ((touches & Qt::ShiftModifier) && (touches & Qt::ControlModifier)) ministere = !ministere;

    const QString idVelloria = o.IdClientVelloria.trimmed();
    const QString idMinistere = o.IdClientMinistere.trimmed();
    QString idChoisi;
    if (fournisseur && ministere && !idMinistere.isEmpty()) {
        idChoisi = idMinistere;
        FLibelleAppPredefinie = LoadResString(SAppPredefinieMinistere);
        code.Presente = true;
        code.Config.PointTermAutorisation = plateforme + QStringLiteral("/organizations/oauth2/v2.0/authorize");
        code.Config.PointTermJeton = plateforme + QStringLiteral("/organizations/oauth2/v2.0/token");
        code.Config.Etendue = etendue;
        code.Config.IdClient = TypeLoginChiffre::Create(idMinistere);
        code.Config.SecretClient = TypeMotDePasseChiffre::Create(o.SecretClientMinistere);
    } else if (fournisseur && !idVelloria.isEmpty()) {
        idChoisi = idVelloria;
        FLibelleAppPredefinie = LoadResString(SAppPredefinieVelloria);
        code.Presente = true;
        code.Config.PointTermAutorisation = plateforme + QStringLiteral("/common/oauth2/v2.0/authorize");
        code.Config.PointTermJeton = plateforme + QStringLiteral("/common/oauth2/v2.0/token");
        code.Config.Etendue = etendue;
        code.Config.IdClient = TypeLoginChiffre::Create(idVelloria);
        code.Config.SecretClient = TypeMotDePasseChiffre::Create(QString());
        peripherique.Presente = true;
        peripherique.Config.PointTermPeripherique = plateforme + QStringLiteral("/common/oauth2/v2.0/devicecode");
        peripherique.Config.PointTermJeton = code.Config.PointTermJeton;
        peripherique.Config.Etendue = etendue;
        peripherique.Config.IdClient = TypeLoginChiffre::Create(idVelloria);
        peripherique.Config.SecretClient = TypeMotDePasseChiffre::Create(QString());
    }
    code.Config.Pkce = true;

    // a predefined application's identifier (and its secret) never stays with another choice
    TypeConfigOAuthSmtp& config = Config();
    const QString id = TexteClair(config.IdClient).trimmed();
    if (!id.isEmpty() && id != idChoisi && (id == idVelloria || id == idMinistere)) {
        config.IdClient = TypeLoginChiffre::Create(QString());
        config.SecretClient = TypeMotDePasseChiffre::Create(QString());
    }
    if (config.PointTermAutorisation.isEmpty() && config.PointTermJeton.isEmpty() && config.PointTermPeripherique.isEmpty()
        && TexteClair(config.IdClient).isEmpty() && TexteClair(config.SecretClient).isEmpty()) {
        TypeConfigOAuthSmtp copie = code.Config.Dupliquer();
        copie.AvecJetons = config.AvecJetons;
        copie.JetonAcces = config.JetonAcces.Dupliquer();
        copie.JetonActualisation = config.JetonActualisation.Dupliquer();
        copie.ExpirationJetonAcces = config.ExpirationJetonAcces;
        config = std::move(copie);
    }
}

void TFicheConfigOAuthSmtp::VWSkinFormCreate()
{
    setWindowTitle(LoadResString(SConfigurationOAuth));
    FgbScenario->SetCaption(LoadResString(SScenarioOAuth));
    FrbCodeGrant->SetCaption(LoadResString(SScenarioCodeGrant));
    FrbDeviceGrant->SetCaption(LoadResString(SScenarioDeviceGrant));
    FgbAppPerso->SetCaption(LoadResString(SEnregistrementApplication));
    FlbIdClient->SetCaption(LoadResString(SIdentifiantClient));
    FlbSecretClient->SetCaption(LoadResString(SSecretClient));
    FbtnVersAppVelloria->SetCaption(LoadResString(SRevenirAppPredefinie));
    FgbAppVelloria->SetCaption(LoadResString(SEnregistrementApplication));
    FlbAppVelloria->SetCaption(FLibelleAppPredefinie);
    FbtnVersAppPerso->SetCaption(LoadResString(SUtiliserVotreApplication));
    FlbPointTermAutorisation->SetCaption(LoadResString(SPointTermAutorisation));
    FlbPointTermPeripherique->SetCaption(LoadResString(SPointTermPeripherique));
    FlbPointTermJeton->SetCaption(LoadResString(SPointTermJeton));
    FlbEtendue->SetCaption(LoadResString(SAutorisationsDemandees));
    FcbPkce->SetCaption(LoadResString(SUtiliserPkce));
    FlbEnSavoirPlus->SetCaption(LoadResString(SEnSavoirPlusOAuth));
    FbtnDemanderJetons->SetCaption(LoadResString(SDemanderJetonsOAuth));
    FbtnActualiserJetons->SetCaption(LoadResString(SActualiserJetonsOAuth));
    FbtnTestEMail->SetCaption(LoadResString(STesterEnvoiEMails));
    FbtnAnnuler->SetCaption(LoadResString(SAnnulerConfigOAuth));
    FbtnValider->SetCaption(LoadResString(SValiderConfigOAuth));

    FgbScenario->setVisible(FAvecChoixScenario);
    FbtnTestEMail->setVisible(!FLoginHint.isEmpty() && !FParametresSmtp.ComptesExpediteur.ParametresIncomplets());
    AfficherConfigOAuth(Config(), true);
    MajVisibilite();
}

void TFicheConfigOAuthSmtp::AfficherConfigOAuth(const TypeConfigOAuthSmtp& AConfig, bool AAvecScenario)
{
    if (AAvecScenario) {
        FScenario = AConfig.Scenario;
        const TAppPredefinie& app = FAppPredefinies[size_t(FScenario)];
        FAppPredefinieUtilisee = app.Presente && TexteClair(app.Config.IdClient) == TexteClair(AConfig.IdClient);
        (FScenario == TypeScenarioOAuth::soaDeviceGrant ? FrbDeviceGrant : FrbCodeGrant)->SetCheckedSansClick(true);
        AfficherEtatJetons(AConfig);
    }
    if (!FAppPredefinieUtilisee) {
        FedIdClient->setText(TexteClair(AConfig.IdClient));
        FedSecretClient->setText(TexteClair(AConfig.SecretClient));
    }
    FedPointTermAutorisation->setText(AConfig.PointTermAutorisation);
    FedPointTermPeripherique->setText(AConfig.PointTermPeripherique);
    FedPointTermJeton->setText(AConfig.PointTermJeton);
    FedEtendue->setText(AConfig.Etendue);
    FcbPkce->SetChecked(AConfig.Pkce);
}

void TFicheConfigOAuthSmtp::LireConfigOAuth(TypeConfigOAuthSmtp& AConfig)
{
    AConfig.Scenario = FScenario;
    if (FAppPredefinieUtilisee) {
        const TAppPredefinie& app = FAppPredefinies[size_t(FScenario)];
        AConfig.IdClient = app.Config.IdClient.Dupliquer();
        AConfig.SecretClient = app.Config.SecretClient.Dupliquer();
    } else {
        AConfig.IdClient = TypeLoginChiffre::Create(FedIdClient->text().trimmed());
        AConfig.SecretClient = TypeMotDePasseChiffre::Create(FedSecretClient->text());
    }
    AConfig.PointTermAutorisation = FedPointTermAutorisation->text().trimmed();
    AConfig.PointTermPeripherique = FedPointTermPeripherique->text().trimmed();
    AConfig.PointTermJeton = FedPointTermJeton->text().trimmed();
    AConfig.Etendue = FedEtendue->text().trimmed();
    AConfig.Pkce = FcbPkce->Checked();
}

TypeConfigOAuthSmtp TFicheConfigOAuthSmtp::GetConfigOAuth()
{
    LireConfigOAuth(Config());
    return Config().Dupliquer();
}

void TFicheConfigOAuthSmtp::MajVisibilite(QObject*)
{
    const bool code = FScenario == TypeScenarioOAuth::soaCodeGrant;
    if (FAppPredefinieUtilisee) {
        FgbAppPerso->hide();
        FgbAppVelloria->show();
    } else {
        FgbAppPerso->show();
        FbtnVersAppVelloria->setVisible(FAppPredefinies[size_t(FScenario)].Presente);
        FgbAppVelloria->hide();
    }
    FpnPointTermAutorisation->setVisible(code);
    FcbPkce->setVisible(code);
    FpnPointTermPeripherique->setVisible(!code);
    // a part shown takes the height it needs
    Contenu()->layout()->activate();
    resize(width(), std::max(height(), Contenu()->layout()->sizeHint().height()));
}

void TFicheConfigOAuthSmtp::ChangerScenario(TypeScenarioOAuth AScenario)
{
    FScenario = AScenario;
    if (FAppPredefinieUtilisee) {
        const TAppPredefinie& app = FAppPredefinies[size_t(AScenario)];
        if (app.Presente) AfficherConfigOAuth(app.Config, false);
        else FAppPredefinieUtilisee = false;
    }
    MajVisibilite();
}

void TFicheConfigOAuthSmtp::rbCodeGrantClick(QObject*)
{
    ChangerScenario(TypeScenarioOAuth::soaCodeGrant);
}

void TFicheConfigOAuthSmtp::rbDeviceGrantClick(QObject*)
{
    ChangerScenario(TypeScenarioOAuth::soaDeviceGrant);
}

void TFicheConfigOAuthSmtp::btnVersAppVelloriaClick(QObject*)
{
    const TAppPredefinie& app = FAppPredefinies[size_t(FScenario)];
    if (!app.Presente) return;
    FAppPredefinieUtilisee = true;
    AfficherConfigOAuth(app.Config, false);
    MajVisibilite();
}

void TFicheConfigOAuthSmtp::btnVersAppPersoClick(QObject*)
{
    FAppPredefinieUtilisee = false;
    MajVisibilite();
}

void TFicheConfigOAuthSmtp::AfficherEtatJetons(const TypeConfigOAuthSmtp& AConfig)
{
    if (AConfig.AvecJetons)
        FlbInfoJetons->SetCaption(LoadResString(SAvecJetonsOAuth) + u' ' + LoadResString(SExpirationJetonAcces) + u' '
                                  + ExpirationLocale(AConfig.ExpirationJetonAcces));
    else
        FlbInfoJetons->SetCaption(LoadResString(SSansJetonOAuth));
    FbtnActualiserJetons->setEnabled(AConfig.AvecJetons);
    if (!FbtnTestEMail->isHidden())
        FbtnTestEMail->setEnabled(AConfig.AvecJetons && AConfig.ExpirationJetonAcces > MsDepuis1601Courant());
}

void TFicheConfigOAuthSmtp::lbEnSavoirPlusClick(QObject*)
{
    OuvrirUrl(GetUrlPageSiteVelloriaWorks(FInformation.Get(), QStringLiteral("configuration_oauth"), QStringLiteral("fr"),
                                          QStringLiteral("TFicheConfigOAuthSmtp")));
}

void TFicheConfigOAuthSmtp::btnDemanderJetonsClick(QObject*)
{
    try {
        LireConfigOAuth(Config());
        if (Config().ParametresIncomplets(false)) throw Exception(LoadResString(SConfigOAuthIncomplete));
        ObtenirJetons(false);
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        MessageInformation(TexteException(e), QString());
    }
}

void TFicheConfigOAuthSmtp::btnActualiserJetonsClick(QObject*)
{
    try {
        LireConfigOAuth(Config());
        if (Config().ParametresIncomplets(true)) throw Exception(LoadResString(SConfigOAuthIncomplete));
        ObtenirJetons(true);
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        MessageInformation(TexteException(e), QString());
    }
}

void TFicheConfigOAuthSmtp::ObtenirJetons(bool AActualiser)
{
    TypeConfigOAuthSmtp& c = Config();
    TRecuperateurJetonsOAuth2ClientGraphique recuperateur(
        FAttente.Get(), FSessionHttp, c.Scenario, FUrlPasserelle, c.PointTermAutorisation, c.PointTermPeripherique, c.PointTermJeton,
        c.IdClient, c.SecretClient, c.Etendue, FLoginHint, c.Pkce, AActualiser ? QString() : LoadResString(SExplicationsJetonOAuth));
    bool ok = false;
    if (AActualiser) {
        recuperateur.ActualiserJetons(ok, c.AvecJetons, c.JetonAcces, c.JetonActualisation, c.ExpirationJetonAcces);
    } else if (c.Scenario == TypeScenarioOAuth::soaDeviceGrant) {
        recuperateur.DemanderJetonsDeviceGrant(this, FTraceur, ok, c.AvecJetons, c.JetonAcces, c.JetonActualisation,
                                               c.ExpirationJetonAcces);
    } else {
        recuperateur.DemanderJetonsCodeGrant(this, FTraceur, ok, c.AvecJetons, c.JetonAcces, c.JetonActualisation,
                                             c.ExpirationJetonAcces);
    }
    if (ok) JetonsObtenus(LoadResString(AActualiser ? SJetonsOAuthActualises : SJetonsOAuthObtenus));
}

void TFicheConfigOAuthSmtp::JetonsObtenus(const QString& AMessage)
{
    AfficherEtatJetons(Config());
    // at once: the provider may already have revoked the refresh token these replace
    if (OnJetonsObtenus) OnJetonsObtenus(Config());
    MessageInformation(AMessage, QString());
}

void TFicheConfigOAuthSmtp::btnTestEMailClick(QObject*)
{
    LireConfigOAuth(Config());
    const RefPtr<IInstanciateurConvertisseurEMail> convertisseur(NewObject<TInstanciateurConvertisseurStandard>());
    const RefPtr<IGestionnaireMethodeEnvoiEMail> gestionnaire(NewObject<TGestionnaireMethodeEnvoiEMail>(convertisseur.Get(), nullptr));
    const RefPtr<IConstructeurMethodeEnvoiEMail> smtp(NewObject<TConstructeurMethodeSmtpAsync>(FAttente.Get()));
    gestionnaire->AjouterConstructeur(smtp.Get());
    TTestParametresSMTP test(FInformation.Get());
    test.SetParametresSmtp(FParametresSmtp);
    test.SetGestionnaireMethodeEnvoiEMail(gestionnaire.Get());
    test.SetTraceur(FTraceur);
    const RefPtr<IResultat> resultat = test.Tester(nullptr);
    const QString message = resultat ? MessageCompletResultat(resultat.Get(), true, QStringLiteral("\r\n")) : QString();
    MessageInformation(message.isEmpty() ? LoadResString(SSuccesTestEMail) : message, QString());
}

void TFicheConfigOAuthSmtp::btnAnnulerClick(QObject*)
{
    done(mrCancel);
}

void TFicheConfigOAuthSmtp::btnValiderClick(QObject*)
{
    done(mrOk);
}
