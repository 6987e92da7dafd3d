#pragma once
// A data server's own sending of its users' mails: whether it is delegated to the server, its
// notifications, the sender's name, the maker's hosted service or the server's own SMTP server,
// the sender address and the domains it may use, the incorrect addresses it met, the archive of
// its sent mails, and a test mail the server sends and calls back about. The frame always mirrors
// the server; the last-read copies tell a change made meanwhile by another console.
#include "CommunProduits/Affichage/conteneurs/VWFrame.h"
#include "core/execution/Attente.h"
#include "network/CourrierElectronique.h"
#include "network/ParametresInternet.h"
#include "serialisation/Resultat.h"
#include <functional>
#include <optional>

class TFicheAdressesIncorrectes;
class TFluxSecuriseDechiffrement;
class TFicheConfigurationSmtp;
class TFrameSaisieAdresseEMail;
class TVWButton;
class TVWCheckBox;
class TVWEdit;
class TVWFlatBoutonImage;
class TVWGroupBox;
class TVWLabel;
class TVWPanelTitre;
class TVWRadioButton;
class TVWSkinPanel;
struct IInformationApplication;
struct IServiceConfigurationSMTPServeur;
struct ISessionsClientsHttp;

VW_RESOURCESTRING_EXTERNE(SFceTestEchoue);
VW_RESOURCESTRING_EXTERNE(SFceTestReussi);
VW_RESOURCESTRING_EXTERNE(SFceHintDomaine);
VW_RESOURCESTRING_EXTERNE(SFceAucuneAdresseIncorrecte);

// The sender address is allowed when its domain D (after the first "@") ends the SMTP server's
// name as "." + D, or is one of the ";"-separated domains, case ignored.
bool AdresseDansDomainesAutorises(const QString& AAdresse, const QString& ANomServeur, const QString& AListeDomaines);

// The wait of a server's test mail: its call back stores the result and the trace; without it,
// the wait ends after DelaiMaxMs with an error.
class TConditionFinDAttenteTestSMTP : public TAvecInterfaces<TObjetInterfacable, ICallbackEMail, IConditionFinDAttente>
{
    VW_CLASS(TConditionFinDAttenteTestSMTP, TObjetInterfacable)
public:
    static constexpr int64_t DelaiMaxMs = 180000;
    using THorloge = std::function<int64_t()>;   // milliseconds, any origin

    explicit TConditionFinDAttenteTestSMTP(THorloge AHorloge = {});

    void SurFinEnvoi(RefPtr<IResultat> AResultat, const QString& ATrace) override;
    bool EstAtteinte(bool AArretEnCours, bool AAvecTraitement) override;
    // Waits through AAttente (hourglass cursor meanwhile); the result, an error without message
    // when no call back came in time.
    RefPtr<IResultat> Attendre(IAttente* AAttente);

    bool Rappele() const { return FRappele; }
    const QString& Trace() const { return FTrace; }

private:
    THorloge FHorloge;
    int64_t FDebut;
    bool FRappele = false;
    RefPtr<IResultat> FResultat;
    QString FTrace;
};

class TFrameConfigurationEnvoiEmailServeur : public TVWSkinFrame
{
    VW_CLASS(TFrameConfigurationEnvoiEmailServeur, TVWSkinFrame)
public:
    // Creation bits: every change sent at once, the title shown, the archive groups shown, old
    // TLS versions offered.
    static constexpr uint32_t BitEnvoiImmediat = 1;
    static constexpr uint32_t BitAvecTitre = 2;
    static constexpr uint32_t BitAvecArchivage = 4;
    static constexpr uint32_t BitAnciennesVersionsTLS = 8;

    TFrameConfigurationEnvoiEmailServeur(QWidget* AOwner, IInformationApplication* AInformation, ISessionsClientsHttp* ASessions,
                                         IAttente* AAttente, IServiceConfigurationSMTPServeur* AService, uint32_t AFlags);
    ~TFrameConfigurationEnvoiEmailServeur() override;

    // Everything read again from the server; nothing while a skinned edit has the focus.
    void ActualiserDepuisServeur();
    // The data-server page answers whether its server is in service.
    virtual bool EstServeurEnService() { return true; }

    void grpConfigSMTPCBClick(QObject* ASender = nullptr);
    void CBActivationNotificationEmailClick(QObject* ASender = nullptr);
    void OnChoixModeEnvoi(QObject* ASender = nullptr);
    void EditNomExpediteurChange();
    void EditNomExpediteurExit();
    void EditAdresseExpediteurSMTPExit();
    void EditDomainesAutorisesExit();
    void CBDesactivationProtectionDomaineClick(QObject* ASender = nullptr);
    void BTParametresSMTPClick(QObject* ASender = nullptr);
    void btnAdressesIncorrectesClick(QObject* ASender = nullptr);
    void btnTesterEnvoiClick(QObject* ASender = nullptr);
    void btnParcourirClick(QObject* ASender = nullptr);
    void btnParcourirMonoPrecClick(QObject* ASender = nullptr);
    void btnParcourirComptesPrecedentsClick(QObject* ASender = nullptr);

    // Set by the page: Shift and Ctrl were held at its creation.
    bool AfficherComptesPrecedents = false;
    // The administered server's folder and file choosers (title, start, filter, extension);
    // empty: nothing chosen.
    std::function<QString(const QString&)> ChoisirDossierServeur;
    std::function<QString(const QString&, const QString&, const QString&, const QString&)> ChoisirFichierServeur;
    // Seams of the tests: the keys held, the dialogs shown modally, the clock of the test's wait.
    std::function<Qt::KeyboardModifiers()> LireTouches;
    std::function<int(TFicheConfigurationSmtp&)> ExecuterFicheSmtp;
    std::function<int(QWidget& ADialogue, TFrameSaisieAdresseEMail& ASaisie)> ExecuterSaisieAdresse;
    std::function<int(TFicheAdressesIncorrectes&)> ExecuterAdressesIncorrectes;
    // The reader of the incorrect-addresses file (nil: the maker's); not owned.
    TFluxSecuriseDechiffrement* LecteurAdressesIncorrectes = nullptr;
    TConditionFinDAttenteTestSMTP::THorloge HorlogeTest;

    const TypeInfosEnvoiMailServeur& InfosAffichees() const { return FInfos; }
    const TypeConfigSmtp& ConfigSmtp() const { return FConfig; }
    bool TestPossible() const;
    const QString& CheminDerniereTrace() const { return FCheminTrace; }

    TVWPanelTitre* VWPanelTitre1 = nullptr;
    TVWGroupBox* grpConfigSMTP = nullptr;
    TVWCheckBox* grpConfigSMTPCB = nullptr;
    TVWCheckBox* CBActivationNotificationEmail = nullptr;
    QWidget* PanelNomExpediteur = nullptr;
    TVWLabel* LBNomExpediteur = nullptr;
    TVWEdit* EditNomExpediteur = nullptr;
    QWidget* VWGridConf = nullptr;
    TVWRadioButton* RBServiceVelloriaWorks = nullptr;
    TVWRadioButton* RBPropreSMTP = nullptr;
    TVWPanelTitre* PanelPropreSMTP = nullptr;
    QWidget* PanelParametresSMTP = nullptr;
    TVWLabel* LBResumeServeurSMTP = nullptr;
    TVWLabel* lblParamIncomplet = nullptr;
    TVWFlatBoutonImage* BTParametresSMTP = nullptr;
    TVWLabel* LBAdresseExpediteurSMTP = nullptr;
    TVWEdit* EditAdresseExpediteurSMTP = nullptr;
    TVWLabel* LBDomainesAutorises = nullptr;
    TVWEdit* EditDomainesAutorises = nullptr;
    TVWCheckBox* CBDesactivationProtectionDomaine = nullptr;
    TVWButton* btnAdressesIncorrectes = nullptr;
    QWidget* PanelTest = nullptr;
    TVWLabel* lblParametresIncomplets = nullptr;
    TVWButton* btnTesterEnvoi = nullptr;
    TVWGroupBox* grpArchivage = nullptr;
    TVWLabel* lblEmplacement = nullptr;
    TVWEdit* EditEmplacement = nullptr;
    TVWFlatBoutonImage* btnParcourir = nullptr;
    TVWGroupBox* grpPrecedent = nullptr;
    TVWLabel* lblEmplacementMonoPrec = nullptr;
    TVWEdit* EditEmplacementMonoPrec = nullptr;
    TVWFlatBoutonImage* btnParcourirMonoPrec = nullptr;
    QWidget* PanelComptesPrecedents = nullptr;
    TVWLabel* lblComptesPrecedents = nullptr;
    TVWFlatBoutonImage* btnParcourirComptesPrecedents = nullptr;

protected:
    bool eventFilter(QObject* AObjet, QEvent* AEvenement) override;

private:
    void AfficherInfos();
    void CalculerEtats();
    void MajBoutonTestEtCouleurs();
    TypeParametresSmtp ParametresSmtp() const;
    void EnvoyerTout();
    bool ShiftEtCtrl() const;
    QWidget* Fiche();

    RefPtr<IInformationApplication> FInformation;
    RefPtr<ISessionsClientsHttp> FSessions;
    RefPtr<IAttente> FAttente;
    RefPtr<IServiceConfigurationSMTPServeur> FService;
    bool FEnvoiImmediat;
    bool FAnciennesVersionsTLS;
    bool FAvecArchivage;
    TypeConfigSmtp FConfig;
    TypeInfosEnvoiMailServeur FInfos;
    TypeInfosEnvoiMailServeur FInfosLues;
    bool FEnvoiPossibleLu = false;
    bool FEtatNom = false;
    bool FEtatAdresse = false;
    bool FEtatConfig = false;
    bool FEtatAutorise = false;
    QString FAdresseTest;
    QString FCheminTrace;
};
