#pragma once
// "Paramétrer l'envoi d'e-mails pour ce poste": the sender identity and options of this
// workstation, the choice between the server's sending and the workstation's own SMTP server,
// that server edited in the SMTP settings dialog, and a test mail. The form works on a copy; its
// editor hands the result back only on "Valider".
#include "CommunProduits/Affichage/forms/VWSkinForm.h"
#include "core/execution/Attente.h"
#include "core/execution/Traceur.h"
#include "mail/parametres/StockageParametresInternet.h"
#include "network/ParametresInternet.h"
#include "serialisation/Resultat.h"
#include <functional>

class QLineEdit;
class TFicheConfigurationSmtp;
class TVWButton;
class TVWCheckBox;
class TVWEdit;
class TVWFlatBoutonImage;
class TVWGroupBox;
class TVWLabel;
class TVWPanelTitre;
class TVWRadioButton;
class TVWSkinPanel;
struct IAccesseurLectureSessionCourante;
struct IInformationApplication;
struct IServiceEnvoiMailServeur;
struct IServiceProfilsMessagerie;
struct ISessionsClientsHttp;

VW_RESOURCESTRING_EXTERNE(SFpiTitre);
VW_RESOURCESTRING_EXTERNE(SFpiNomObligatoire);
VW_RESOURCESTRING_EXTERNE(SFpiAdresseObligatoire);
VW_RESOURCESTRING_EXTERNE(SFpiAdresseCopiesObligatoire);
VW_RESOURCESTRING_EXTERNE(SFpiTestEchoue);
VW_RESOURCESTRING_EXTERNE(SFpiTestReussi);

// The server's e-mail services, for products whose workstation may send through its server.
struct IFournisseurServicesEMails : virtual IInterface
{
    VW_INTERFACE(IFournisseurServicesEMails, "{C1A64E0B-5D27-4F93-8B3E-7A20D9F15C48}")
    virtual RefPtr<IServiceProfilsMessagerie> GetServiceProfilsMessagerie() = 0;
    virtual RefPtr<IServiceEnvoiMailServeur> GetServiceEnvoiMailServeur() = 0;
};

// Flags of EditerParametres.
constexpr uint32_t FlagEditeurSansIdentiteConnectee = 1;
constexpr uint32_t FlagEditeurSansCopie = 2;

// The first well-formed address of a ";"-separated text (else its first element, trimmed): a
// sender address is one address, never a list.
QString PremiereAdresseEMail(const QString& AAdresses);

// The sending journal of the server that sends this workstation's mail, in the event-journal viewer:
// its caption names the product; Shift and Ctrl held (nothing else) show every category.
void OuvrirJournalEnvoiCourrier(IInformationApplication* AInformation, ISessionsClientsHttp* ASessions, IAttente* AAttente,
                                Qt::KeyboardModifiers AModificateurs);

class TFicheParametresInternet : public TVWSkinForm
{
    VW_CLASS(TFicheParametresInternet, TVWSkinForm)
public:
    // The services and the session reader may be nil.
    TFicheParametresInternet(QObject* AOwner, ISessionsClientsHttp* ASessions, IServiceEnvoiMailServeur* AServiceEnvoi,
                             IServiceProfilsMessagerie* AServiceProfils, IInformationApplication* AInformation,
                             IAccesseurLectureSessionCourante* ASession, IAttente* AAttente, TCustomTraceur* ATraceur,
                             bool ASansIdentiteConnectee, bool ASansCopie, bool AAvecAnciennesVersionsTLS);
    ~TFicheParametresInternet() override;

    void AfficherParametres(const TypeParametresSmtp& AParametres);
    // One account, the one shown, and the form's configuration.
    TypeParametresSmtp LireParametres();
    void SetGestionnaireMethodeEnvoiEMail(IGestionnaireMethodeEnvoiEMail* AGestionnaire) { FGestionnaire = AGestionnaire; }
    // False, with the message shown and the focus on the edit, when a sender entry is missing.
    bool VerifierSaisieExpediteur();
    void AfficherApercuSmtp();
    void AjusterHauteur();

    void BtnValiderClick(QObject* ASender = nullptr);
    void BtnAnnulerClick(QObject* ASender = nullptr);
    void BtnTesterSmtpClick(QObject* ASender = nullptr);
    void btnJournalEvtClick(QObject* ASender = nullptr);
    void BtnParamSMTPServeurClick(QObject* ASender = nullptr);
    void CBConserverUneCopieClick(QObject* ASender = nullptr);
    void chkCustomReplyClick(QObject* ASender = nullptr);
    void chkIgnorerServeurClick(QObject* ASender = nullptr);
    void OnChoixIdentite(QObject* ASender = nullptr);
    void EditEmailExit(QLineEdit* AEdit);

    // Seams of the tests: the keys held, the SMTP dialog shown modally, the token refresh.
    std::function<Qt::KeyboardModifiers()> LireTouches;
    std::function<int(TFicheConfigurationSmtp&)> ExecuterFicheSmtp;
    std::function<bool(TypeConfigOAuthSmtp&)> ActualiserJetons;

    const TypeConfigSmtp& ConfigSmtp() const { return FConfigSmtp; }
    bool Valide() const { return FValide; }
    const QString& IdentiteConnectee() const { return FIdentiteConnectee; }
    const QString& EMailConnecte() const { return FEMailConnecte; }
    // The trace file of the last test made with Shift and Ctrl held.
    const QString& CheminDerniereTrace() const { return FCheminTrace; }

    TVWGroupBox* GroupBoxSmtp = nullptr;
    QWidget* PanelUtilisateur = nullptr;
    TVWPanelTitre* PuceParametresUtilisateurs = nullptr;
    TVWRadioButton* rbUtiliserIdenteConnectee = nullptr;
    TVWLabel* lblIdentiteConnectee = nullptr;
    TVWRadioButton* rbIdentitePersonnalisee = nullptr;
    QWidget* pnlInformationsExpediteur = nullptr;
    TVWLabel* LabelNom = nullptr;
    TVWEdit* EditName = nullptr;
    TVWLabel* LabelEmail = nullptr;
    TVWEdit* EditEmail = nullptr;
    TVWPanelTitre* PuceOptions = nullptr;
    TVWCheckBox* chkCustomReply = nullptr;
    TVWEdit* EditReplyTo = nullptr;
    TVWCheckBox* CBConserverUneCopie = nullptr;
    TVWEdit* EditAdresseDesCopies = nullptr;
    TVWCheckBox* CBEnCopieCachee = nullptr;
    QWidget* pnlEnvoiEMails = nullptr;
    TVWLabel* lblPriseEnCharge = nullptr;
    TVWPanelTitre* PuceParametresServeurSMTP = nullptr;
    TVWRadioButton* rbParamServeur = nullptr;
    TVWRadioButton* rbParamPerso = nullptr;
    QWidget* pnlSMTPServeurAvecApercu = nullptr;
    QWidget* pnlSMTPServeur = nullptr;
    TVWLabel* lblParamSMTPServeur = nullptr;
    TVWFlatBoutonImage* BtnParamSMTPServeur = nullptr;
    TVWLabel* lblApercuParamSMTPServeur = nullptr;
    QWidget* pnlTesterEnvoiMails = nullptr;
    TVWButton* BtnTesterSmtp = nullptr;
    TVWButton* btnJournalEvt = nullptr;
    TVWSkinPanel* PanelBoutons = nullptr;
    TVWButton* BtnValider = nullptr;
    TVWButton* BtnAnnuler = nullptr;

protected:
    void AvantAffichage() override;
    bool eventFilter(QObject* AObjet, QEvent* AEvenement) override;

private:
    void FormCreate();
    void FormShow();
    bool ShiftEtCtrl() const;
    bool ChoixIdentiteVisible() const;
    // New tokens are written to the store at once: the refresh token they replace is spent.
    void EnregistrerJetons(const TypeConfigOAuthSmtp& AAncien, const TypeConfigOAuthSmtp& ANouveau);
    // Tokens the OAuth dialog obtained, whatever the SMTP dialog and this form then do: written to
    // the store and kept by the form for the account each holds.
    void EnregistrerJetonsObtenus(const TypeConfigSmtp& AConfig);

    RefPtr<ISessionsClientsHttp> FSessions;
    RefPtr<IServiceEnvoiMailServeur> FServiceEnvoi;
    RefPtr<IServiceProfilsMessagerie> FServiceProfils;
    RefPtr<IInformationApplication> FInformation;
    RefPtr<IAccesseurLectureSessionCourante> FSession;
    RefPtr<IAttente> FAttente;
    TCustomTraceur* FTraceur;   // not owned
    RefPtr<IGestionnaireMethodeEnvoiEMail> FGestionnaire;
    bool FSansIdentiteConnectee;
    bool FSansCopie;
    bool FAvecAnciennesVersionsTLS;
    TypeConfigSmtp FConfigSmtp;
    bool FValide = false;
    QString FIdentiteConnectee;
    QString FEMailConnecte;
    QString FCheminTrace;
};

// The settings editor the console gives its settings store.
class TAncienEditeurParametresEmails : public TAvecInterfaces<TObjetInterfacable, IEditeurParametresEMails>
{
    VW_CLASS(TAncienEditeurParametresEmails, TObjetInterfacable)
public:
    // The session reader and the provider may be nil.
    TAncienEditeurParametresEmails(ISessionsClientsHttp* ASessions, IInformationApplication* AInformation,
                                   IAccesseurLectureSessionCourante* ASession, IAttente* AAttente,
                                   IFournisseurServicesEMails* AFournisseur, bool AAvecAnciennesVersionsTLS);

    bool EditerParametres(TypeParametresSmtp& AParametres, IGestionnaireMethodeEnvoiEMail* AGestionnaire, uint32_t AFlags,
                          TCustomTraceur* ATraceur, IInterface* AComplement) override;
    bool PeutEditer() override { return true; }

    // Seam of the tests: the form shown modally (1 keeps what it holds).
    std::function<int(TFicheParametresInternet&)> ExecuterFiche;

private:
    RefPtr<ISessionsClientsHttp> FSessions;
    RefPtr<IInformationApplication> FInformation;
    RefPtr<IAccesseurLectureSessionCourante> FSession;
    RefPtr<IAttente> FAttente;
    RefPtr<IFournisseurServicesEMails> FFournisseur;
    bool FAvecAnciennesVersionsTLS;
};

// The workstation's settings edited with the store's editor and written back on "Valider";
// false when there is no editor or nothing was validated.
bool EditerParametresEMailsDuPoste(IStockageParametresInternet* AStockage);
