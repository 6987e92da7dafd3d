/*
 * Builds the page that sets how a server sends mail, and keeps it in step with the service that
 * holds those settings. Data comes in through ActualiserDepuisServeur, goes to the widgets through
 * AfficherInfos, is judged by CalculerEtats and turned into colours and button states by
 * MajBoutonTestEtCouleurs, in that order. FInfos and FConfig are the working copies, while
 * FInfosLues is the baseline that edits are compared with. With FEnvoiImmediat the handlers send a
 * change to the service at once; otherwise it waits for EnvoyerTout, which runs before a test. The
 * test itself is asynchronous: a small wait object receives the service's callback while a nested
 * loop keeps the page alive.
 */
#include "mail/ecrans/FrameConfigurationEnvoiEmailServeur.h"

#include "CommunProduits/Affichage/boutons/FlatBoutonImage.h"
#include "CommunProduits/Affichage/boutons/PanelTitre.h"
#include "CommunProduits/Affichage/boutons/VWRadioCheck.h"
#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/editions/VWEdit.h"
#include "CommunProduits/Affichage/forms/VWBoiteDeDialogue.h"
#include "CommunProduits/Affichage/forms/VWFichePatience.h"
#include "CommunProduits/Affichage/forms/VWGroupBox.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "application/GestionRapportErreur.h"
#include "application/identite/InformationApplication.h"
#include "core/Exception.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "mail/ecrans/FicheAdressesIncorrectes.h"
#include "mail/ecrans/FicheConfigurationSmtp.h"
#include "mail/ecrans/FrameParametresMessagerie.h"
#include "mail/ecrans/FrameSaisieAdresseEMail.h"
#include "mail/ecrans/UtilitaireAdresseEmail.h"
#include "mail/oauth/FicheConfigOAuthSmtp.h"
#include "sessions/types/ServicesApplicatifs.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QElapsedTimer>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QTemporaryFile>
#include <QVBoxLayout>

VW_RESOURCESTRING(SFceTitre, "Paramètres d'envoi des e-mails");
VW_RESOURCESTRING(SFceDeleguer, "Déléguer l'envoi de tous les e-mails au serveur %s");
VW_RESOURCESTRING(SFceNotifications,
                  "Activer l'envoi des notifications par mail pour informer les professeurs et personnels de l'activité de leur compte");
VW_RESOURCESTRING(SFceNotificationsDetail,
                  "Activer l'envoi des notifications par mail pour informer les professeurs et personnels de l'activité de leur compte "
                  "(messages, informations, casier)");
VW_RESOURCESTRING(SFceNomExpediteur, "Nom de l'expéditeur  :");
VW_RESOURCESTRING(SFceServiceHeberge, "En utilisant le service fourni par Velloria Works dans le cadre de l'hébergement");
VW_RESOURCESTRING(SFcePropreSmtp, "En utilisant mon propre serveur SMTP");
VW_RESOURCESTRING(SFceParametresSmtpServeur, "Paramètres SMTP du serveur %0:s");
VW_RESOURCESTRING(SFceIncomplets, "Les paramètres d'envoi des e-mails sont incomplets.");
VW_RESOURCESTRING(SFceNonDefinis, "Les paramètres SMTP liés à ce poste ne sont pas définis");
VW_RESOURCESTRING(SFceAdresseExpedition, "Adresse d'expédition :");
VW_RESOURCESTRING(SFceDomainesAutorises, "Domaines autorisés    :");
VW_RESOURCESTRING(SFceDesactiverProtection, "Désactiver la protection des domaines autorisés");
VW_RESOURCESTRING(SFceDemanderIncorrectes, "Demander les adresses e-mails incorrectes");
VW_RESOURCESTRING(SFceChampsObligatoires,
                  "L'envoi d'e-mails par le serveur %0:s n'est possible que lorsque tous les champs obligatoires sont remplis");
VW_RESOURCESTRING(SFceTester, "Tester l'envoi d'e-mails");
VW_RESOURCESTRING(SFceArchivage, "Archivage des comptes e-mails");
VW_RESOURCESTRING(SFceRepertoire, "Répertoire de destination :");
VW_RESOURCESTRING(SFcePrecedent, "E-mails de l'année précédente");
VW_RESOURCESTRING(SFceEmplacementPrecedent, "Emplacement de mes e-mails de l'année précédente :");
VW_RESOURCESTRING(SFceComptesPrecedents, "Récupérer les comptes e-mails d'une année précédente");
VW_RESOURCESTRING(SFceHintDomaine,
                  "Pour éviter des soucis d'envoi de e-mails, il est fortement conseillé que l'adresse d'expédition soit dans le même "
                  "domaine que le serveur SMTP ou dans la liste des domaines autorisés");
VW_RESOURCESTRING(SFceConfigModifiee,
                  "La configuration SMTP a été modifiée par un autre utilisateur.\r\nSouhaitez-vous poursuivre et remplacer cette "
                  "configuration par la vôtre ?");
VW_RESOURCESTRING(SFceAucuneAdresseIncorrecte, "Félicitations, vous n'avez envoyé aucun e-mail vers des adresses incorrectes.");
VW_RESOURCESTRING(SFceValiderAvantTest,
                  "Vous avez modifié la configuration. Avant de faire le test d'envoi, il est nécessaire de valider ces "
                  "modifications.\r\n\r\nConfirmez-vous la validation des modifications ?");
VW_RESOURCESTRING(SFceTestEchoue, "La connexion avec le serveur SMTP a échoué");
VW_RESOURCESTRING(SFceTestReussi, "La connexion avec le serveur SMTP a pu être établie à partir de ce poste.");
VW_RESOURCESTRING(SFceRechercherDossier, "Rechercher un dossier");
VW_RESOURCESTRING(SFceRechercherFichier, "Rechercher un fichier");
VW_RESOURCESTRING(SFceBeeNonVide,
                  "Votre base des e-mails envoyés n'est pas vide. En récupérant les comptes expéditeurs, vous ne pourrez plus consulter "
                  "les e-mails déjà envoyés\r\nSouhaitez-vous continuer?");
VW_RESOURCESTRING(SFceTraceImpossible, "Impossible de créer le fichier de trace du test : %s");

namespace {

constexpr int32_t GlypheParametresServeurSmtp = 61459;
constexpr int32_t GlypheParcourirServeur = 61564;
// Borrowed from the address utility, so a field missing here and a malformed address are marked in
// the same red.
constexpr TColor RougeEnvoiServeur = TUtilitaireAdresseEmail::CouleurAdresseMalFormee;

// The font is read, altered and set back whole, so the other attributes, such as the bold given to
// LBResumeServeurSMTP, survive a change of colour.
void CouleurEnvoiServeur(TVWLabel* ALabel, TColor ACouleur)
{
    TFont f = ALabel->Font();
    f.Color = ACouleur;
    ALabel->SetFont(f);
}

// A null information object gives an empty product name, so the captions can still be formatted
// without it.
QString LibelleProduitEnvoiServeur(IInformationApplication* AInformation)
{
    return AInformation ? LibelleProduit(AInformation->GetProduit()) : QString();
}

// Complete but for the confirmation: the server's configuration is confirmed by what it sends.
bool ConfigServeurComplete(const TypeConfigSmtp& AConfig)
{
    // Confirmes is forced on a duplicate because the caller passes the configuration the frame
    // holds, and that one must keep its real flag for the later comparisons with the server's.
    TypeConfigSmtp c = AConfig.Dupliquer();
    c.Confirmes = true;
    return !c.ParametresIncomplets();
}

} // namespace

// Tells whether the sender's domain goes with the SMTP server. An address without an at sign, or
// with nothing after it, counts as outside, so an empty field is refused too. The server name is
// tried first, then the list separated by semicolons.
bool AdresseDansDomainesAutorises(const QString& AAdresse, const QString& ANomServeur, const QString& AListeDomaines)
{
    const qsizetype arobase = AAdresse.indexOf(u'@');
    if (arobase < 0) return false;
    const QString domaine = AAdresse.mid(arobase + 1).trimmed();
    if (domaine.isEmpty()) return false;
    // The leading dot makes the suffix test stop at a label boundary. For the domain example.org
    // the text is .example.org, which ends smtp.example.org but not smtp.myexample.org.
    const QString point = QStringLiteral(".") + domaine;
    if (ANomServeur.endsWith(point, Qt::CaseInsensitive)) return true;
    // List entries must equal the whole domain, whatever the case and the blanks around them: with
    // the list "example.org; example.net", mail.example.org is not accepted through the first
    // entry. Empty entries, such as the one after a trailing semicolon, are skipped.
    for (const QString& d : AListeDomaines.split(u';'))
        if (!d.trimmed().isEmpty() && point.compare(QStringLiteral(".") + d.trimmed(), Qt::CaseInsensitive) == 0) return true;
    return false;
}

// ---- The test's wait

TConditionFinDAttenteTestSMTP::TConditionFinDAttenteTestSMTP(THorloge AHorloge) : inherited(true)
{
    // A caller may supply its own clock, which lets the delay elapse without real waiting.
    // Otherwise a timer started here is used.
    if (AHorloge) {
        FHorloge = std::move(AHorloge);
    } else {
        // The timer is held by a shared pointer captured in the lambda, because the clock outlives
        // this constructor.
        auto chrono = std::make_shared<QElapsedTimer>();
        chrono->start();
        FHorloge = [chrono] { return chrono->elapsed(); };
    }
    // The start is read from the same clock as the later checks, so a supplied clock need not
    // begin at zero: only the difference counts.
    FDebut = FHorloge();
}

// Called by the service when the send has ended. The flag goes up last, once the result and the
// trace it announces are in place. If the call never comes, both stay as they were built and
// Attendre answers for it.
void TConditionFinDAttenteTestSMTP::SurFinEnvoi(RefPtr<IResultat> AResultat, const QString& ATrace)
{
    FResultat = AResultat;
    FTrace = ATrace;
    FRappele = true;
}

// The wait ends on whichever comes first: the callback, a stop under way, or the deadline. With a
// start at 5000, the deadline is met as soon as the clock reads 5000 + DelaiMaxMs, that value
// included.
bool TConditionFinDAttenteTestSMTP::EstAtteinte(bool AArretEnCours, bool)
{
    return FRappele || AArretEnCours || FHorloge() - FDebut >= DelaiMaxMs;
}

// Blocks the caller but not the interface, since events go on being handled. The result is never
// null, which lets the caller query it without a check.
RefPtr<IResultat> TConditionFinDAttenteTestSMTP::Attendre(IAttente* AAttente)
{
    // Qt stacks override cursors, so this one must be taken off exactly once on each way out,
    // exceptions included; otherwise the wait cursor would stay on the whole application.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // Without a wait service the loop is run here, in slices of at most 100 ms. The stop
        // argument is false in that case, so the callback or the deadline ends it.
        if (AAttente) AAttente->Attendre(this, 100);
        else
            while (!EstAtteinte(false, true)) QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    } catch (...) {
        QGuiApplication::restoreOverrideCursor();
        throw;
    }
    QGuiApplication::restoreOverrideCursor();
    // A stop, an elapsed deadline or a callback without a result all come out as an error with an
    // empty text. The caller then shows its failure title with no detail.
    if (FRappele && FResultat) return FResultat;
    return RefPtr<IResultat>(NewObject<TErreur>(QString()));
}

// ---- The frame

TFrameConfigurationEnvoiEmailServeur::TFrameConfigurationEnvoiEmailServeur(QWidget* AOwner, IInformationApplication* AInformation,
                                                                           ISessionsClientsHttp* ASessions, IAttente* AAttente,
                                                                           IServiceConfigurationSMTPServeur* AService, uint32_t AFlags)
    : TVWSkinFrame(AOwner), FInformation(AInformation), FSessions(ASessions), FAttente(AAttente), FService(AService),
      FEnvoiImmediat(AFlags & BitEnvoiImmediat), FAnciennesVersionsTLS(AFlags & BitAnciennesVersionsTLS),
      FAvecArchivage(AFlags & BitAvecArchivage)
{
    setObjectName(QStringLiteral("FrameConfigurationEnvoiEmailServeur"));
    const QString produit = LibelleProduitEnvoiServeur(AInformation);
    // The widgets are created with a parent, so Qt deletes them along with the frame and the
    // member pointers need no release of their own.
    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(8, 8, 8, 8);
    colonne->setSpacing(6);
    VWPanelTitre1 = new TVWPanelTitre(this);
    VWPanelTitre1->setObjectName(QStringLiteral("VWPanelTitre1"));
    VWPanelTitre1->SetCaption(LoadResString(SFceTitre));
    // The title is at least 26 pixels high: a natural height of 20 gives 26, one of 32 stays 32.
    VWPanelTitre1->setFixedHeight(std::max(VWPanelTitre1->HauteurTitre(), 26));
    VWPanelTitre1->setVisible(AFlags & BitAvecTitre);
    colonne->addWidget(VWPanelTitre1);

    grpConfigSMTP = new TVWGroupBox(this);
    grpConfigSMTP->setObjectName(QStringLiteral("grpConfigSMTP"));
    auto* groupe = new QVBoxLayout(grpConfigSMTP);
    groupe->setContentsMargins(10, 8, 10, 10);
    groupe->setSpacing(5);
    grpConfigSMTPCB = new TVWCheckBox(grpConfigSMTP);
    grpConfigSMTPCB->setObjectName(QStringLiteral("grpConfigSMTPCB"));
    grpConfigSMTPCB->SetCaption(Format(LoadResString(SFceDeleguer), produit));
    groupe->addWidget(grpConfigSMTPCB);
    CBActivationNotificationEmail = new TVWCheckBox(grpConfigSMTP);
    CBActivationNotificationEmail->setObjectName(QStringLiteral("CBActivationNotificationEmail"));
    // Selects the shorter caption, without the list in brackets, for this one product. A null
    // information object falls into the other case.
    const bool ceProduit = AInformation && AInformation->GetProduit() == TypeProduitVelloriaWorks::PVW_MD;
    CBActivationNotificationEmail->SetCaption(LoadResString(ceProduit ? SFceNotifications : SFceNotificationsDetail));
    groupe->addWidget(CBActivationNotificationEmail);

    // The label and its field sit in a panel of their own so that AfficherInfos can enable or
    // disable the row in one call.
    PanelNomExpediteur = new QWidget(grpConfigSMTP);
    auto* nom = new QHBoxLayout(PanelNomExpediteur);
    nom->setContentsMargins(0, 0, 0, 0);
    LBNomExpediteur = new TVWLabel(PanelNomExpediteur);
    LBNomExpediteur->SetCaption(LoadResString(SFceNomExpediteur));
    LBNomExpediteur->setFixedWidth(150);
    EditNomExpediteur = new TVWEdit(PanelNomExpediteur);
    EditNomExpediteur->setObjectName(QStringLiteral("EditNomExpediteur"));
    nom->addWidget(LBNomExpediteur);
    nom->addWidget(EditNomExpediteur, 1);
    groupe->addWidget(PanelNomExpediteur);

    VWGridConf = new QWidget(grpConfigSMTP);
    VWGridConf->setObjectName(QStringLiteral("VWGridConf"));
    auto* grille = new QVBoxLayout(VWGridConf);
    grille->setContentsMargins(0, 0, 0, 0);
    grille->setSpacing(4);
    RBServiceVelloriaWorks = new TVWRadioButton(VWGridConf);
    RBServiceVelloriaWorks->setObjectName(QStringLiteral("RBServiceVelloriaWorks"));
    RBServiceVelloriaWorks->SetCaption(LoadResString(SFceServiceHeberge));
    RBPropreSMTP = new TVWRadioButton(VWGridConf);
    RBPropreSMTP->setObjectName(QStringLiteral("RBPropreSMTP"));
    RBPropreSMTP->SetCaption(LoadResString(SFcePropreSmtp));
    grille->addWidget(RBServiceVelloriaWorks);
    grille->addWidget(RBPropreSMTP);
    // This title stands in for the two radio buttons: AfficherInfos shows it when sending through
    // the API is not offered, and then there is no mode to choose.
    PanelPropreSMTP = new TVWPanelTitre(VWGridConf);
    PanelPropreSMTP->setObjectName(QStringLiteral("PanelPropreSMTP"));
    PanelPropreSMTP->SetNiveauTitre(TypeTitre::TT_SecondaireSkin);
    PanelPropreSMTP->SetCaption(Format(LoadResString(SFceParametresSmtpServeur), produit));
    PanelPropreSMTP->setFixedHeight(std::max(PanelPropreSMTP->HauteurTitre(), 22));
    grille->addWidget(PanelPropreSMTP);
    auto* retrait = new QVBoxLayout;
    retrait->setContentsMargins(20, 0, 0, 0);
    retrait->setSpacing(4);
    PanelParametresSMTP = new QWidget(VWGridConf);
    PanelParametresSMTP->setObjectName(QStringLiteral("PanelParametresSMTP"));
    auto* smtp = new QHBoxLayout(PanelParametresSMTP);
    smtp->setContentsMargins(0, 0, 0, 0);
    // The summary and the warning share one place in the row. MajBoutonTestEtCouleurs shows one
    // and hides the other, according to whether the configuration is complete.
    LBResumeServeurSMTP = new TVWLabel(PanelParametresSMTP);
    LBResumeServeurSMTP->setObjectName(QStringLiteral("LBResumeServeurSMTP"));
    TFont gras = LBResumeServeurSMTP->Font();
    gras.Style.Inclure(TFontStyle::fsBold);
    LBResumeServeurSMTP->SetFont(gras);
    lblParamIncomplet = new TVWLabel(PanelParametresSMTP);
    lblParamIncomplet->setObjectName(QStringLiteral("lblParamIncomplet"));
    lblParamIncomplet->SetCaption(LoadResString(SFceIncomplets));
    CouleurEnvoiServeur(lblParamIncomplet, RougeEnvoiServeur);
    lblParamIncomplet->setVisible(false);
    BTParametresSMTP = new TVWFlatBoutonImage(PanelParametresSMTP);
    BTParametresSMTP->setObjectName(QStringLiteral("BTParametresSMTP"));
    BTParametresSMTP->setFixedSize(24, 24);
    BTParametresSMTP->SetGlyphe(GlypheParametresServeurSmtp, clNone);
    smtp->addWidget(LBResumeServeurSMTP);
    smtp->addWidget(lblParamIncomplet);
    smtp->addStretch(1);
    smtp->addWidget(BTParametresSMTP);
    retrait->addWidget(PanelParametresSMTP);
    // Creates one label and field row and stores both widgets in the members passed by reference.
    // Rows appear in the order of the calls, inside the indented layout.
    auto ligne = [&](TVWLabel*& ALabel, TVWEdit*& AEdit, const char* ANom, const QString& ATexte) {
        auto* l = new QHBoxLayout;
        ALabel = new TVWLabel(VWGridConf);
        ALabel->SetCaption(ATexte);
        ALabel->setFixedWidth(150);
        AEdit = new TVWEdit(VWGridConf);
        AEdit->setObjectName(QString::fromLatin1(ANom));
        l->addWidget(ALabel);
        l->addWidget(AEdit, 1);
        retrait->addLayout(l);
    };
    ligne(LBAdresseExpediteurSMTP, EditAdresseExpediteurSMTP, "EditAdresseExpediteurSMTP", LoadResString(SFceAdresseExpedition));
    ligne(LBDomainesAutorises, EditDomainesAutorises, "EditDomainesAutorises", LoadResString(SFceDomainesAutorises));
    CBDesactivationProtectionDomaine = new TVWCheckBox(VWGridConf);
    CBDesactivationProtectionDomaine->setObjectName(QStringLiteral("CBDesactivationProtectionDomaine"));
    CBDesactivationProtectionDomaine->SetCaption(LoadResString(SFceDesactiverProtection));
    retrait->addWidget(CBDesactivationProtectionDomaine);
    grille->addLayout(retrait);
    btnAdressesIncorrectes = new TVWButton(VWGridConf);
    btnAdressesIncorrectes->setObjectName(QStringLiteral("btnAdressesIncorrectes"));
    btnAdressesIncorrectes->SetCaption(LoadResString(SFceDemanderIncorrectes));
    // The minimum width follows the caption plus 24 pixels of margin, so a longer translation is
    // not cut: a text 180 pixels wide gives 204.
    btnAdressesIncorrectes->setMinimumSize(btnAdressesIncorrectes->fontMetrics().horizontalAdvance(btnAdressesIncorrectes->text()) + 24, 24);
    btnAdressesIncorrectes->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* l = new QHBoxLayout;
    l->addWidget(btnAdressesIncorrectes);
    l->addStretch(1);
    grille->addLayout(l);
    groupe->addWidget(VWGridConf);

    PanelTest = new QWidget(grpConfigSMTP);
    auto* test = new QHBoxLayout(PanelTest);
    test->setContentsMargins(0, 4, 0, 0);
    lblParametresIncomplets = new TVWLabel(PanelTest);
    lblParametresIncomplets->setObjectName(QStringLiteral("lblParametresIncomplets"));
    lblParametresIncomplets->SetWordWrap(true);
    lblParametresIncomplets->SetCaption(Format(LoadResString(SFceChampsObligatoires), produit));
    CouleurEnvoiServeur(lblParametresIncomplets, RougeEnvoiServeur);
    lblParametresIncomplets->setVisible(false);
    btnTesterEnvoi = new TVWButton(PanelTest);
    btnTesterEnvoi->setObjectName(QStringLiteral("btnTesterEnvoi"));
    btnTesterEnvoi->SetCaption(LoadResString(SFceTester));
    btnTesterEnvoi->setMinimumSize(btnTesterEnvoi->fontMetrics().horizontalAdvance(btnTesterEnvoi->text()) + 24, 24);
    btnTesterEnvoi->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    test->addWidget(lblParametresIncomplets, 1);
    test->addStretch(0);
    test->addWidget(btnTesterEnvoi);
    groupe->addWidget(PanelTest);
    colonne->addWidget(grpConfigSMTP);

    // Builds a group with a path field and a browse button, fills the members passed by reference
    // and appends the group to the page. The calls below therefore fix the order on screen.
    auto groupeChemin = [&](TVWGroupBox*& AGroupe, TVWLabel*& ALabel, TVWEdit*& AEdit, TVWFlatBoutonImage*& ABouton,
                            const QString& ATitre, const QString& ATexte, const char* ANom) {
        AGroupe = new TVWGroupBox(this);
        AGroupe->setObjectName(QString::fromLatin1(ANom));
        AGroupe->SetCaption(ATitre);
        auto* g = new QHBoxLayout(AGroupe);
        g->setContentsMargins(10, 20, 10, 8);
        ALabel = new TVWLabel(AGroupe);
        ALabel->SetCaption(ATexte);
        AEdit = new TVWEdit(AGroupe);
        ABouton = new TVWFlatBoutonImage(AGroupe);
        ABouton->setFixedSize(24, 24);
        ABouton->SetGlyphe(GlypheParcourirServeur, clNone);
        g->addWidget(ALabel);
        g->addWidget(AEdit, 1);
        g->addWidget(ABouton);
        colonne->addWidget(AGroupe);
    };
    groupeChemin(grpArchivage, lblEmplacement, EditEmplacement, btnParcourir, LoadResString(SFceArchivage),
                 LoadResString(SFceRepertoire), "grpArchivage");
    groupeChemin(grpPrecedent, lblEmplacementMonoPrec, EditEmplacementMonoPrec, btnParcourirMonoPrec, LoadResString(SFcePrecedent),
                 LoadResString(SFceEmplacementPrecedent), "grpPrecedent");
    // Kept outside the two path groups because it follows other rules: ActualiserDepuisServeur
    // decides whether it shows, and AfficherInfos enables it while the server is not in service.
    PanelComptesPrecedents = new QWidget(this);
    PanelComptesPrecedents->setObjectName(QStringLiteral("PanelComptesPrecedents"));
    auto* comptes = new QHBoxLayout(PanelComptesPrecedents);
    comptes->setContentsMargins(10, 0, 10, 0);
    lblComptesPrecedents = new TVWLabel(PanelComptesPrecedents);
    lblComptesPrecedents->SetCaption(LoadResString(SFceComptesPrecedents));
    btnParcourirComptesPrecedents = new TVWFlatBoutonImage(PanelComptesPrecedents);
    btnParcourirComptesPrecedents->setFixedSize(24, 24);
    btnParcourirComptesPrecedents->SetGlyphe(GlypheParcourirServeur, clNone);
    comptes->addWidget(lblComptesPrecedents);
    comptes->addStretch(1);
    comptes->addWidget(btnParcourirComptesPrecedents);
    colonne->addWidget(PanelComptesPrecedents);
    colonne->addStretch(1);

    using T = TFrameConfigurationEnvoiEmailServeur;
    // The handlers are attached once all the widgets exist, since almost any of them ends by
    // recalculating the state of the whole page.
    grpConfigSMTPCB->OnClick = TNotifyEvent::De<&T::grpConfigSMTPCBClick>(this);
    CBActivationNotificationEmail->OnClick = TNotifyEvent::De<&T::CBActivationNotificationEmailClick>(this);
    RBServiceVelloriaWorks->OnClick = TNotifyEvent::De<&T::OnChoixModeEnvoi>(this);
    RBPropreSMTP->OnClick = TNotifyEvent::De<&T::OnChoixModeEnvoi>(this);
    CBDesactivationProtectionDomaine->OnClick = TNotifyEvent::De<&T::CBDesactivationProtectionDomaineClick>(this);
    BTParametresSMTP->OnClick = TNotifyEvent::De<&T::BTParametresSMTPClick>(this);
    btnAdressesIncorrectes->OnClick = TNotifyEvent::De<&T::btnAdressesIncorrectesClick>(this);
    btnTesterEnvoi->OnClick = TNotifyEvent::De<&T::btnTesterEnvoiClick>(this);
    btnParcourir->OnClick = TNotifyEvent::De<&T::btnParcourirClick>(this);
    btnParcourirMonoPrec->OnClick = TNotifyEvent::De<&T::btnParcourirMonoPrecClick>(this);
    btnParcourirComptesPrecedents->OnClick = TNotifyEvent::De<&T::btnParcourirComptesPrecedentsClick>(this);
    // The name is followed at each keystroke, so the test button and the label's colour react
    // while it is typed. The address and the domain list are taken into account when their field
    // loses the focus.
    QObject::connect(EditNomExpediteur, &QLineEdit::textChanged, this, [this] { EditNomExpediteurChange(); });
    // These three fields are stored when left. The event filter is what brings their loss of focus
    // to the frame.
    for (TVWEdit* e : {EditNomExpediteur, EditAdresseExpediteurSMTP, EditDomainesAutorises}) e->installEventFilter(this);
    resize(640, 560);
    // Comes last because it fills widgets built throughout this constructor and needs the flags
    // already set.
    ActualiserDepuisServeur();
}

TFrameConfigurationEnvoiEmailServeur::~TFrameConfigurationEnvoiEmailServeur() = default;

// Watches without consuming: after the exit handler has run, the event still goes on to the base
// class, so the field completes its own focus handling.
bool TFrameConfigurationEnvoiEmailServeur::eventFilter(QObject* AObjet, QEvent* AEvenement)
{
    if (AEvenement->type() == QEvent::FocusOut) {
        if (AObjet == EditNomExpediteur) EditNomExpediteurExit();
        else if (AObjet == EditAdresseExpediteurSMTP) EditAdresseExpediteurSMTPExit();
        else if (AObjet == EditDomainesAutorises) EditDomainesAutorisesExit();
    }
    return TVWSkinFrame::eventFilter(AObjet, AEvenement);
}

// True for Shift and Ctrl exactly, with no mouse button down. The mask drops modifiers such as the
// keypad's, so these do not spoil the combination, whereas adding Alt or Meta does. LireTouches
// replaces the keyboard reading when it is set.
bool TFrameConfigurationEnvoiEmailServeur::ShiftEtCtrl() const
{
    const Qt::KeyboardModifiers touches =
        (LireTouches ? LireTouches() : QGuiApplication::queryKeyboardModifiers()) &
        (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    return touches == (Qt::ShiftModifier | Qt::ControlModifier) && QGuiApplication::mouseButtons() == Qt::NoButton;
}

// Dialogs are created for the top-level window that holds the frame, not for the frame itself.
QWidget* TFrameConfigurationEnvoiEmailServeur::Fiche()
{
    return window();
}

// Reloads the page from the service. The focus test covers the whole application, so an edit field
// focused in another window also postpones the refresh. Without a service the page keeps the state
// it was built in.
void TFrameConfigurationEnvoiEmailServeur::ActualiserDepuisServeur()
{
    // a refresh never overwrites what is being typed
    if (dynamic_cast<TVWCustomEdit*>(QApplication::focusWidget())) return;
    if (!FService) return;
    FConfig = FService->GetConfiguration();
    FInfos = FService->GetInfosEnvoiMailServeur();
    // The baseline is taken together with the working copy. From here on, a difference between the
    // two means a change not yet sent.
    FInfosLues = FInfos;
    FEnvoiPossibleLu = FService->GetEnvoiServeurPossible();
    // Set without a click event, because the click handler would send the value just read back to
    // the server and, in immediate mode, start this refresh again. It must also come before
    // AfficherInfos, which reads this box to decide what is enabled.
    TVWCustomRadioCheck::SetCheckedSansClick(grpConfigSMTPCB, FEnvoiPossibleLu);
    TVWCustomRadioCheck::SetCheckedSansClick(CBActivationNotificationEmail, FService->GetActivationEnvoiNotifications());
    EditEmplacement->setText(FService->GetEmplacementArchivesBEE());
    EditEmplacementMonoPrec->setText(FService->GetEmplacementMonofichierPrecedent());
    // The service is asked only when the display is not already forced by
    // AfficherComptesPrecedents.
    PanelComptesPrecedents->setVisible(AfficherComptesPrecedents || FService->LaBEEEstVide());
    AfficherInfos();
}

// Pushes FInfos to the widgets, then works out the states. Fields are refilled from FInfos, so
// typed text lasts only if its exit handler has stored it there first.
void TFrameConfigurationEnvoiEmailServeur::AfficherInfos()
{
    // Setting the text would fire textChanged and recalculate the states halfway, while the
    // address and the list still show their former values. The signals are held back until the
    // name is in place.
    EditNomExpediteur->blockSignals(true);
    EditNomExpediteur->setText(FInfos.NomExpediteurServeur);
    EditNomExpediteur->blockSignals(false);
    // Two questions are kept apart: EnvoiMailParApiPossible decides what is visible,
    // EnvoiMailParApi, the choice made, decides what is enabled.
    const bool api = FInfos.EnvoiMailParApiPossible;
    btnAdressesIncorrectes->setVisible(api);
    RBServiceVelloriaWorks->setVisible(api);
    RBPropreSMTP->setVisible(api);
    PanelPropreSMTP->setVisible(!api);
    grpArchivage->setVisible(FAvecArchivage && !api);
    grpPrecedent->setVisible(FAvecArchivage && !api);
    EditAdresseExpediteurSMTP->setText(FInfos.AdresseExpediteurServeurSmtp);
    EditDomainesAutorises->setText(FInfos.ListeDomainesAutorises);
    TVWCustomRadioCheck::SetCheckedSansClick(CBDesactivationProtectionDomaine, FInfos.DesactivationProtectionDomaineNonAutorise);
    // Both buttons are set from the one flag, so they cannot both end up checked or both
    // unchecked.
    RBServiceVelloriaWorks->SetCheckedSansClick(FInfos.EnvoiMailParApi);
    RBPropreSMTP->SetCheckedSansClick(!FInfos.EnvoiMailParApi);
    const bool g = grpConfigSMTPCB->Checked();
    for (QWidget* w : {PanelNomExpediteur, static_cast<QWidget*>(RBServiceVelloriaWorks), static_cast<QWidget*>(RBPropreSMTP),
                       static_cast<QWidget*>(CBActivationNotificationEmail)})
        w->setEnabled(g);
    btnAdressesIncorrectes->setEnabled(g && FInfos.EnvoiMailParApi);
    // The SMTP fields open up when delegation is ticked and the API is not chosen. With delegation
    // ticked and the API chosen they are greyed but keep their contents, ready for a return to the
    // other mode.
    const bool propre = g && !FInfos.EnvoiMailParApi;
    for (QWidget* w : {static_cast<QWidget*>(LBAdresseExpediteurSMTP), static_cast<QWidget*>(EditAdresseExpediteurSMTP),
                       static_cast<QWidget*>(LBDomainesAutorises), static_cast<QWidget*>(EditDomainesAutorises),
                       static_cast<QWidget*>(CBDesactivationProtectionDomaine), PanelParametresSMTP})
        w->setEnabled(propre);
    // Earlier accounts can be brought in only while the server is out of service.
    const bool enService = EstServeurEnService();
    for (QWidget* w : {PanelComptesPrecedents, static_cast<QWidget*>(lblComptesPrecedents),
                       static_cast<QWidget*>(btnParcourirComptesPrecedents)})
        w->setEnabled(!enService);
    // The states must be computed after the fields are filled, since they are read from the
    // widgets, and before the colours, which depend on them.
    CalculerEtats();
    MajBoutonTestEtCouleurs();
}

// Computes the four flags the display relies on, without touching any widget. The name and address
// are read from the fields, but the domain list comes from FInfos, so a list being typed counts
// once its field has been left.
void TFrameConfigurationEnvoiEmailServeur::CalculerEtats()
{
    FEtatNom = !EditNomExpediteur->text().trimmed().isEmpty();
    const QString adresse = EditAdresseExpediteurSMTP->text().trimmed();
    FEtatAdresse = !adresse.isEmpty();
    // Turning the protection off accepts any domain, even with an empty address; that case is
    // caught by FEtatAdresse alone.
    FEtatAutorise = CBDesactivationProtectionDomaine->Checked() ||
                    AdresseDansDomainesAutorises(adresse, FConfig.NomServeur, FInfos.ListeDomainesAutorises);
    FEtatConfig = ConfigServeurComplete(FConfig);
}

// Through the API a sender name is enough. Through SMTP the address and a complete configuration
// are needed as well. FEtatAutorise is left out on purpose of the condition: a domain outside the
// list is marked in red but does not prevent a test.
bool TFrameConfigurationEnvoiEmailServeur::TestPossible() const
{
    if (!grpConfigSMTPCB->Checked()) return false;
    return FEtatNom && (FInfos.EnvoiMailParApi || (FEtatAdresse && FEtatConfig));
}

void TFrameConfigurationEnvoiEmailServeur::MajBoutonTestEtCouleurs()
{
    const bool g = grpConfigSMTPCB->Checked();
    const bool possible = TestPossible();
    // The warning is meant for someone who has asked for delegation, so it stays hidden while the
    // box is unticked, although the test is impossible then too.
    lblParametresIncomplets->setVisible(g && !possible);
    btnTesterEnvoi->setEnabled(possible);
    CouleurEnvoiServeur(LBNomExpediteur, FEtatNom ? clWindowText : RougeEnvoiServeur);
    if (FEtatConfig) {
        LBResumeServeurSMTP->SetCaption(FConfig.Adresse());
        LBResumeServeurSMTP->setVisible(true);
        lblParamIncomplet->setVisible(false);
    } else {
        lblParamIncomplet->SetCaption(LoadResString(SFceNonDefinis));
        CouleurEnvoiServeur(lblParamIncomplet, RougeEnvoiServeur);
        lblParamIncomplet->setVisible(true);
        LBResumeServeurSMTP->setVisible(false);
    }
    // The normal look is restored in full, hints included, because an earlier call may have left
    // the red and the tooltip behind.
    if (FEtatAdresse && FEtatAutorise) {
        CouleurEnvoiServeur(LBAdresseExpediteurSMTP, clWindowText);
        LBAdresseExpediteurSMTP->SetHint(QString());
        EditAdresseExpediteurSMTP->setToolTip(QString());
        TUtilitaireAdresseEmail::AppliquerCouleurTexte(EditAdresseExpediteurSMTP, clWindowText);
        return;
    }
    CouleurEnvoiServeur(LBAdresseExpediteurSMTP, RougeEnvoiServeur);
    // The label is red in both cases; the field and the hint tell them apart. An address outside
    // the permitted domains reddens the field and explains why. An empty address with the
    // protection off reddens the label alone, as there is no domain to complain about.
    if (!FEtatAutorise) {
        LBAdresseExpediteurSMTP->SetHint(LoadResString(SFceHintDomaine));
        EditAdresseExpediteurSMTP->setToolTip(LoadResString(SFceHintDomaine));
        TUtilitaireAdresseEmail::AppliquerCouleurTexte(EditAdresseExpediteurSMTP, RougeEnvoiServeur);
    } else {
        LBAdresseExpediteurSMTP->SetHint(QString());
        EditAdresseExpediteurSMTP->setToolTip(QString());
        TUtilitaireAdresseEmail::AppliquerCouleurTexte(EditAdresseExpediteurSMTP, clWindowText);
    }
}

// In immediate mode the whole page is read again after sending, so it shows what the server kept
// and not merely what was clicked. Otherwise a redraw suffices to enable or grey the fields.
void TFrameConfigurationEnvoiEmailServeur::grpConfigSMTPCBClick(QObject*)
{
    if (FEnvoiImmediat) {
        FService->SetEnvoiServeurPossible(grpConfigSMTPCB->Checked());
        ActualiserDepuisServeur();
        return;
    }
    AfficherInfos();
}

// Without immediate sending nothing is stored here: EnvoyerTout reads the box itself.
void TFrameConfigurationEnvoiEmailServeur::CBActivationNotificationEmailClick(QObject*)
{
    if (FEnvoiImmediat) FService->SetActivationEnvoiNotifications(CBActivationNotificationEmail->Checked());
}

// Serves both radio buttons and looks at one, the other being its opposite. The service is called
// before FInfos changes, so if the call throws, the working copy keeps the former mode.
void TFrameConfigurationEnvoiEmailServeur::OnChoixModeEnvoi(QObject*)
{
    const bool api = RBServiceVelloriaWorks->Checked();
    if (FEnvoiImmediat) FService->SetEnvoiServeurParApi(api);
    FInfos.EnvoiMailParApi = api;
    AfficherInfos();
}

void TFrameConfigurationEnvoiEmailServeur::CBDesactivationProtectionDomaineClick(QObject*)
{
    const bool desactiver = CBDesactivationProtectionDomaine->Checked();
    if (FEnvoiImmediat) FService->SetDesactivationProtectionDomainesNonAutorises(desactiver);
    FInfos.DesactivationProtectionDomaineNonAutorise = desactiver;
    // No widget is enabled or hidden by this option, so recomputing the states and colours is
    // enough and the fields need not be refilled.
    CalculerEtats();
    MajBoutonTestEtCouleurs();
}

// Refreshes the display only. The name is neither stored nor sent until the field is left, which
// spares the server one call per keystroke.
void TFrameConfigurationEnvoiEmailServeur::EditNomExpediteurChange()
{
    CalculerEtats();
    MajBoutonTestEtCouleurs();
}

// Stores the trimmed name and, in immediate mode, sends it if it differs from the baseline.
// Passing through the field, or adding a blank at the end of the name, therefore sends nothing.
void TFrameConfigurationEnvoiEmailServeur::EditNomExpediteurExit()
{
    const QString nom = EditNomExpediteur->text().trimmed();
    if (FEnvoiImmediat && nom != FInfosLues.NomExpediteurServeur) FService->SetNomExpediteurEnvoiMailServeur(nom);
    FInfos.NomExpediteurServeur = nom;
    // The baseline moves on after a successful send, so a call that throws is tried again at the
    // next exit. Without immediate sending it must stay behind, as that gap is how
    // btnTesterEnvoiClick detects a pending change.
    if (FEnvoiImmediat) FInfosLues.NomExpediteurServeur = nom;
    CalculerEtats();
    MajBoutonTestEtCouleurs();
}

// Follows the same path as the name. The address is stored as typed, even empty or outside the
// permitted domains; the colours report it without refusing it.
void TFrameConfigurationEnvoiEmailServeur::EditAdresseExpediteurSMTPExit()
{
    const QString adresse = EditAdresseExpediteurSMTP->text().trimmed();
    if (FEnvoiImmediat && adresse != FInfosLues.AdresseExpediteurServeurSmtp)
        FService->SetAdresseExpediteurSmtpEnvoiMailServeur(adresse);
    FInfos.AdresseExpediteurServeurSmtp = adresse;
    if (FEnvoiImmediat) FInfosLues.AdresseExpediteurServeurSmtp = adresse;
    CalculerEtats();
    MajBoutonTestEtCouleurs();
}

void TFrameConfigurationEnvoiEmailServeur::EditDomainesAutorisesExit()
{
    const QString liste = EditDomainesAutorises->text().trimmed();
    if (FEnvoiImmediat && liste != FInfosLues.ListeDomainesAutorises) FService->SetListeDomainesAutorises(liste);
    // Must precede CalculerEtats, which reads the list from FInfos and not from the field;
    // otherwise the address would be judged against the former list.
    FInfos.ListeDomainesAutorises = liste;
    if (FEnvoiImmediat) FInfosLues.ListeDomainesAutorises = liste;
    CalculerEtats();
    MajBoutonTestEtCouleurs();
}

// Packs the configuration into the structure the SMTP dialog works with, along with one sender
// account that carries the name and an empty address. A duplicate is passed, so FConfig changes
// only when BTParametresSMTPClick decides so.
TypeParametresSmtp TFrameConfigurationEnvoiEmailServeur::ParametresSmtp() const
{
    TypeParametresSmtp p = ParametresSmtpParDefaut();
    p.ConfigSmtp = FConfig.Dupliquer();
    TypeInfoExpediteurSmtp compte = InfoExpediteurParDefaut();
    compte.NomEtAdresse = TypeNomEtAdresseEMail::Create(FInfos.NomExpediteurServeur, QString());
    p.ComptesExpediteur.AjouterInfoExpediteur(compte);
    return p;
}

// Opens the SMTP dialog and settles its outcome against two references: FConfig, which the user
// was shown, and the configuration the server holds now. Whatever is accepted goes to the server
// at once, even when the frame is not in immediate mode.
void TFrameConfigurationEnvoiEmailServeur::BTParametresSMTPClick(QObject*)
{
    std::unique_ptr<TFicheConfigurationSmtp> fiche(CreerFiche<TFicheConfigurationSmtp>(
        Fiche(), FInformation.Get(), FSessions.Get(), FAttente.Get(), nullptr, ParametresSmtp(), FAnciennesVersionsTLS));
    // tokens obtained in the OAuth dialog are sent at once for the account the server holds, whatever
    // the SMTP dialog's outcome: a provider rotating refresh tokens has revoked the server's
    fiche->Frame()->OnJetonsObtenus = [this](const TypeConfigSmtp& AConfig) {
        try {
            TypeConfigSmtp serveur = FService->GetConfiguration();
            // The account on the server may have changed since the dialog opened. Tokens belonging
            // to another account must not be attached to it, so nothing is sent then.
            if (!MemeCompteSmtp(serveur, AConfig)) return;
            serveur.ConfigOAuth = AConfig.ConfigOAuth.Dupliquer();
            FService->SetConfiguration(serveur);
        } catch (const std::exception& E) {
            // The failure is shown here and the frame's copy is left alone, so FConfig does not
            // claim tokens the server has not received.
            MessageInformationSansTitre(TexteException(E));
            return;
        }
        // The frame's copy follows the server's; otherwise the comparison made after the dialog
        // would take these new tokens for another user's change and ask for a needless
        // confirmation.
        if (MemeCompteSmtp(FConfig, AConfig)) FConfig.ConfigOAuth = AConfig.ConfigOAuth.Dupliquer();
    };
    const int resultat = ExecuterFicheSmtp ? ExecuterFicheSmtp(*fiche) : fiche->exec();
    if (resultat == 1) {
        const TypeConfigSmtp nouvelle = fiche->GetConfigSmtp();
        // Say A was shown and the user accepts C. If the server still holds A, C is sent without a
        // question. If it holds B, the user is asked. If it already holds C, that is adopted and
        // nothing is sent. When C equals A, the server is not even consulted.
        if (!nouvelle.Equals(FConfig)) {
            const TypeConfigSmtp serveur = FService->GetConfiguration();
            if (!nouvelle.Equals(serveur)) {
                // another console changed it since it was shown: replaced only on Yes
                bool envoyer = serveur.Equals(FConfig);
                if (!envoyer) envoyer = MessageConfirmation(LoadResString(SFceConfigModifiee), QString()) == mrYes;
                if (envoyer) {
                    FService->SetConfiguration(nouvelle);
                    FConfig = nouvelle.Dupliquer();
                } else {
                    // Refusing to replace drops the user's version: the page takes up the
                    // server's, which becomes the reference for the next comparison.
                    FConfig = serveur.Dupliquer();
                }
            } else {
                FConfig = serveur.Dupliquer();
            }
        }
    }
    // Done whatever the outcome, since tokens may have altered FConfig even when the dialog was
    // cancelled.
    CalculerEtats();
    MajBoutonTestEtCouleurs();
}

// Asks the server for the incorrect addresses and shows them in a dialog. The progress window is
// hidden on each way out, before any message or dialog is displayed.
void TFrameConfigurationEnvoiEmailServeur::btnAdressesIncorrectesClick(QObject*)
{
    RefPtr<IProgression> indicateur;
    try {
        // The progress window is a convenience: if it cannot be created, the request goes on
        // without it, which is why each use tests the pointer.
        indicateur = CreerProgression(TVWPatienceOptions{TVWPatienceOption::VWPOInfinie}, QString());
        if (indicateur) indicateur->Afficher();
    } catch (const std::exception&) {
        indicateur = nullptr;
    }
    const auto masquer = [&] {
        if (indicateur) indicateur->Masquer();
    };
    // the server's failure, or a list that fails its check, is told here: raised from a click it
    // would end unseen
    const auto echec = [&](const std::exception& E) {
        masquer();
        const RefPtr<IResultat> erreur(NewObject<TErreur>(TexteException(E)));
        AfficherResultat(erreur.Get(), LoadResString(SFceDemanderIncorrectes), true, 0, true);
    };
    QByteArray octets;
    try {
        octets = FService->GetAdressesIncorrectes();
    } catch (const EAbort&) {
        // An abort is passed on without a message. Its handler stands before the general one
        // because handlers are tried in the order they are written.
        masquer();
        throw;
    } catch (const std::exception& E) {
        echec(E);
        return;
    }
    // An empty answer is not a failure: it means there is no incorrect address, and the user is
    // told so instead of being shown an empty list.
    if (octets.isEmpty()) {
        masquer();
        MessageSimple(true, LoadResString(SFceAucuneAdresseIncorrecte), QString(), 3, TMsgDlgButtons{TMsgDlgBtn::mbClose}, nullptr,
                      true, true, 0, 0);
        return;
    }
    // The dialog is filled before it is shown, so a list that cannot be read ends in a message and
    // the dialog is destroyed without having appeared.
    std::unique_ptr<TFicheAdressesIncorrectes> fiche(CreerFiche<TFicheAdressesIncorrectes>(Fiche()));
    try {
        fiche->ChargerAdresses(octets, LecteurAdressesIncorrectes);
    } catch (const EAbort&) {
        masquer();
        throw;
    } catch (const std::exception& E) {
        echec(E);
        return;
    }
    masquer();
    if (ExecuterAdressesIncorrectes) ExecuterAdressesIncorrectes(*fiche);
    else fiche->exec();
}

// Sends the settings as a whole, changed or not. Texts and the mode come from FInfos, where the
// exit handlers put them; the two check boxes and the paths are read from the widgets. The caller
// moves its baseline on only after this returns, so an exception halfway leaves the page counted
// as changed.
void TFrameConfigurationEnvoiEmailServeur::EnvoyerTout()
{
    FService->SetEnvoiServeurPossible(grpConfigSMTPCB->Checked());
    FService->SetNomExpediteurEnvoiMailServeur(FInfos.NomExpediteurServeur);
    FService->SetEnvoiServeurParApi(FInfos.EnvoiMailParApi);
    FService->SetAdresseExpediteurSmtpEnvoiMailServeur(FInfos.AdresseExpediteurServeurSmtp);
    FService->SetListeDomainesAutorises(FInfos.ListeDomainesAutorises);
    FService->SetDesactivationProtectionDomainesNonAutorises(FInfos.DesactivationProtectionDomaineNonAutorise);
    FService->SetActivationEnvoiNotifications(CBActivationNotificationEmail->Checked());
    // A path whose group is hidden is not sent, so the server keeps its own. isVisibleTo considers
    // the group relative to the frame; isVisible would also be false whenever the frame itself was
    // not on screen.
    if (grpArchivage->isVisibleTo(this)) FService->SetEmplacementArchivesBEE(EditEmplacement->text());
    if (grpPrecedent->isVisibleTo(this)) FService->SetEmplacementMonofichierPrecedent(EditEmplacementMonoPrec->text());
}

// Runs the test on the server, in stages: send pending changes, ask for an address, start the
// send, wait, show the result and, on request, save the trace.
void TFrameConfigurationEnvoiEmailServeur::btnTesterEnvoiClick(QObject*)
{
    // The keys are read before any dialog opens, because they will no longer be held down by the
    // time the result arrives.
    const bool trace = ShiftEtCtrl();
    // The server tests with the settings it holds, so pending changes have to reach it first;
    // refusing to send them gives up the test. In immediate mode the handlers have already sent
    // them.
    if (!FEnvoiImmediat && (!FInfos.Equals(FInfosLues) || grpConfigSMTPCB->Checked() != FEnvoiPossibleLu)) {
        if (MessageConfirmation(LoadResString(SFceValiderAvantTest), QString()) != mrYes) return;
        EnvoyerTout();
        // Once sent, the values become the baseline, so a second test does not ask for the same
        // confirmation again.
        FInfosLues = FInfos;
        FEnvoiPossibleLu = grpConfigSMTPCB->Checked();
    }
    // the address the server writes to, asked again until well formed
    QString adresse;
    bool deuxieme = false;
    for (;;) {
        auto* saisie = NewObject<TFrameSaisieAdresseEMail>(nullptr);
        // The field is refilled only after a malformed entry, so it can be corrected in place. On
        // the first pass, the address of an earlier test is not offered.
        if (deuxieme) saisie->SetAdresse(FAdresseTest);
        std::unique_ptr<TVWBoiteDeDialogueGenerale> dialogue(CreerFiche<TVWBoiteDeDialogueGenerale>(
            Fiche(), TVWBDBoutons{TVWBDBouton::VWBOK, TVWBDBouton::VWBCancel}, LoadResString(SFceTester), saisie));
        const int resultat = ExecuterSaisieAdresse ? ExecuterSaisieAdresse(*dialogue, *saisie) : dialogue->exec();
        // Cancelling ends the test, but settings sent just above stay on the server.
        if (resultat != mrOk) return;
        FAdresseTest = saisie->GetAdresse().trimmed();
        deuxieme = true;
        if (TOutilsAdresseMail::EstCorrectementFormee(FAdresseTest)) {
            adresse = FAdresseTest;
            break;
        }
    }
    RefPtr<IProgression> indicateur;
    try {
        indicateur = CreerProgression(TVWPatienceOptions{TVWPatienceOption::VWPOInfinie}, QString());
        if (indicateur) indicateur->Afficher();
    } catch (const std::exception&) {
        indicateur = nullptr;
    }
    // Reference counted because the object has two roles: it is the callback handed to the service
    // and the condition this method waits on. An empty HorlogeTest leaves it with its own timer.
    const RefPtr<TConditionFinDAttenteTestSMTP> attente(NewObject<TConditionFinDAttenteTestSMTP>(HorlogeTest));
    try {
        FService->Tester(adresse, RefPtr<ICallbackEMail>(attente.Get()));
    } catch (const std::exception& E) {
        if (indicateur) indicateur->Masquer();
        const RefPtr<IResultat> erreur(NewObject<TErreur>(TexteException(E)));
        AfficherResultat(erreur.Get(), LoadResString(SFceTestEchoue), true, 0, true);
        return;
    }
    // the wait runs a nested loop: the page may be freed meanwhile (a server removed at the stop)
    const QPointer<TFrameConfigurationEnvoiEmailServeur> vivant(this);
    const RefPtr<IResultat> resultat = attente->Attendre(FAttente.Get());
    // QPointer turns null when the frame is destroyed. Between the wait and this check no member
    // may be used; beyond it the method relies on the frame again.
    if (!vivant) return;
    // The title alone distinguishes an elapsed delay from a success, as the error made up for the
    // delay has no text.
    const QString titre = resultat->EstErreur() ? LoadResString(SFceTestEchoue) : LoadResString(SFceTestReussi);
    if (indicateur) indicateur->Masquer();
    AfficherResultat(resultat.Get(), titre, true, 0, true);
    if (!trace) return;
    // the server's trace in a file of the user's own, created for this test alone
    const QString dossier = TCallBackClientSmtpInterrogateurServeur::DossierTraces();
    QDir().mkpath(dossier);
    QTemporaryFile fichier(QDir(dossier).filePath(QStringLiteral("TestConfigurationEmailServeur-XXXXXX.log")));
    // Qt replaces the XXXXXX with a unique text, so a new test does not overwrite an earlier
    // trace. Automatic removal is off because the file must outlive this object to be opened
    // afterwards.
    fichier.setAutoRemove(false);
    if (!fichier.open()) {
        MessageInformationSansTitre(Format(LoadResString(SFceTraceImpossible), {fichier.errorString()}));
        return;
    }
    fichier.write(attente->Trace().toUtf8());
    // The name is read after the opening, since that is when the unique part is chosen.
    FCheminTrace = fichier.fileName();
    // Closing writes out what is still buffered, so it must happen before the file is handed to a
    // viewer. With no viewer set, the file simply stays at FCheminTrace.
    fichier.close();
    if (const auto& ouvrir = TCallBackClientSmtpInterrogateurServeur::OuvreurTrace()) ouvrir(FCheminTrace);
}

// Does nothing when no folder chooser is plugged in, and an empty answer leaves the field
// unchanged. Without immediate sending, the path stays in the field until EnvoyerTout reads it.
void TFrameConfigurationEnvoiEmailServeur::btnParcourirClick(QObject*)
{
    if (!ChoisirDossierServeur) return;
    const QString dossier = ChoisirDossierServeur(LoadResString(SFceRechercherDossier));
    if (dossier.isEmpty()) return;
    EditEmplacement->setText(dossier);
    if (FEnvoiImmediat) FService->SetEmplacementArchivesBEE(dossier);
}

void TFrameConfigurationEnvoiEmailServeur::btnParcourirMonoPrecClick(QObject*)
{
    if (!ChoisirFichierServeur) return;
    const QString fichier = ChoisirFichierServeur(LoadResString(SFceRechercherFichier), EditEmplacementMonoPrec->text(),
                                                  QStringLiteral("BEE|*.bee"), QStringLiteral("bee"));
    if (fichier.isEmpty()) return;
    // The user points at a file but the setting is its folder: choosing /data/mails/old.bee stores
    // /data/mails. The path is cut as text, without looking for the file on this machine, which
    // matters as the choice is made on the server.
    const QString dossier = QFileInfo(fichier).path();
    EditEmplacementMonoPrec->setText(dossier);
    if (FEnvoiImmediat) FService->SetEmplacementMonofichierPrecedent(dossier);
}

void TFrameConfigurationEnvoiEmailServeur::btnParcourirComptesPrecedentsClick(QObject*)
{
    if (!ChoisirFichierServeur) return;
    const QString fichier = ChoisirFichierServeur(LoadResString(SFceRechercherFichier), QString(), QStringLiteral("archive|*.archbee"),
                                                  QStringLiteral("archbee"));
    if (fichier.isEmpty()) return;
    // With an empty store the question is skipped, since there is nothing to lose. Otherwise
    // anything but Yes stops here. The import then starts at once, even when the frame is not in
    // immediate mode, as EnvoyerTout does not carry it.
    if (!FService->LaBEEEstVide() && MessageConfirmation(LoadResString(SFceBeeNonVide), QString()) != mrYes) return;
    FService->InitialiserBEE(fichier);
}
