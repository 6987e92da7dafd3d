#pragma once
// A request to the maker's support service: who asks, for which client and product, what the
// problem is, and optional attachments. It goes to the support service over HTTP (the support
// request client) or as an HTML e-mail through the workstation's SMTP settings. The contact
// details are kept per user and proposed again the next time.
#include "application/identite/AnnexeJournalEvenement.h"
#include "application/identite/InformationApplication.h"
#include "application/identite/Version.h"
#include "core/Interface.h"
#include "core/Object.h"
#include "core/ResourceString.h"
#include "core/TypeInfo.h"
#include "core/execution/Attente.h"
#include "core/execution/Progression.h"
#include "core/system/Registre.h"
#include "network/ParametresInternet.h"
#include "network/ProxiesHttp.h"
#include "serialisation/Resultat.h"
#include "sessions/types/Telephone.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QWidget;
class TCourrierHtml;
class TEnvoiCourriersHtml;
class TGestionContactAssistance;
class TMailAssistance;
struct IStockageParametresInternet;
struct ISessionsClientsHttp;

VW_RESOURCESTRING_EXTERNE(SCaConnexionSmtpEchouee);
VW_RESOURCESTRING_EXTERNE(SCaCompleterParametres);
VW_RESOURCESTRING_EXTERNE(SCaPasInternet);

VW_ENUM(TypeStrategieMethodeEnvoiCA, uint8_t, SME_Applicative, SME_ForcerEnvoiHttp, SME_PermettreChoix);
VW_ENUM(TypeErreurConformiteInfos, uint8_t, TECIAucun, TECIBase, TECIDescription, TECINomExpediteur, TECITelephone,
        TECIEmail, TECIEmailExp, TECIAutorisationsPersonnes);

using TypePiecesJointesCourrierAssistance = QList<RefPtr<IPieceJointeCourrierAssistance>>;

struct ICalculateurStrategieApplicativeMethodeEnvoiCA : virtual IInterface
{
    VW_INTERFACE(ICalculateurStrategieApplicativeMethodeEnvoiCA, "{6B1F0E2A-93C4-4D57-8A1E-2C4B7D90E315}")
    virtual TypeStrategieMethodeEnvoiCA GetStrategieMethodeEnvoi() = 0;
};

class TCalculateurStrategieApplicativeMethodeEnvoiCAStatique
    : public TAvecInterfaces<TObjetInterfacable, ICalculateurStrategieApplicativeMethodeEnvoiCA>
{
    VW_CLASS(TCalculateurStrategieApplicativeMethodeEnvoiCAStatique, TObjetInterfacable)
public:
    explicit TCalculateurStrategieApplicativeMethodeEnvoiCAStatique(TypeStrategieMethodeEnvoiCA AValeur)
        : inherited(true), FValeur(AValeur)
    {
    }
    TypeStrategieMethodeEnvoiCA GetStrategieMethodeEnvoi() override { return FValeur; }

private:
    TypeStrategieMethodeEnvoiCA FValeur;
};

// The process's calculator; nil releases it (at shutdown).
void SetCalculateurStrategieApplicative(ICalculateurStrategieApplicativeMethodeEnvoiCA* ACalculateur);

// Option bits of VerifierConnexionInternet.
constexpr uint32_t VerifInternetHttp = 1;
constexpr uint32_t VerifInternetHttps = 2;

// Whether the test results show a server answering for every scheme the bits ask for.
bool ResultatsTestInternetSuffisants(const TypeTabResultatsTestsConfigClientsHttp& AResultats, uint32_t AOptions);
// After the HTTP configuration: no test ended without a connection or on a proxy's login.
bool ResultatsTestInternetSansEchecComm(const TypeTabResultatsTestsConfigClientsHttp& AResultats);
// The problem text of the Internet check, in HTML, for the application and the executable.
QString TexteProblemeInternet(const QString& ANomApplication, const QString& ANomExecutable);

// Tests the sessions' configuration; on failure shows the problem dialog, whose link opens the
// HTTP configuration, and tests again after it. ANotification is called when the check passed.
bool VerifierConnexionInternet(ISessionsClientsHttp* ASessions, IAttente* AAttente, uint32_t AOptions,
                               bool AMessageSiSucces, const std::function<void()>& ANotification = {});

// The problem dialog: an information box holding an HTML viewer; a click on a link asks for the
// HTTP configuration and closes it. Tests replace its showing (the answer: configuration asked).
using TAffichageProblemeInternet = std::function<bool(QWidget* AParent, const QString& AHtml)>;
void DefinirAffichageProblemeInternet(TAffichageProblemeInternet AAffichage);
bool AfficherProblemeInternet(QWidget* AParent, const QString& AHtml);

class TCourrierAssistance
{
public:
    VW_ENUM_MEMBRE(TypeMethodeEnvoi, uint8_t, me_Http, me_Smtp);

    struct TypeInformationClient
    {
        QString NumeroClient;
        bool VersionHebergee = false;
    };

    TCourrierAssistance(IInformationApplication* AInformationApplication, ISessionsClientsHttp* ASessionsHttp,
                        IAttente* AAttente, TypeStrategieMethodeEnvoiCA AStrategieMethodeEnvoi);
    virtual ~TCourrierAssistance();
    TCourrierAssistance(const TCourrierAssistance&) = delete;
    TCourrierAssistance& operator=(const TCourrierAssistance&) = delete;

    virtual QString GetLibelleVersionLogiciel();
    virtual QString GetLibelleVersionBase();
    virtual QString GetLibelleApplication();
    virtual QString GetLibelleServeurConnecte() { return QString(); }
    // Loads the stored values and the defaults; called once after the constructor.
    virtual void Init();
    virtual void ActualiserVersionBase() {}

    static bool VerificationExistenceBase(const QString& ANomBase);
    TypeErreurConformiteInfos VerificationConformiteInfos();
    // The channel of GetMethodeEnvoi: the Internet check, or the SMTP check with its editor.
    bool VerifierConnectionInternet();
    // The registered store's settings tested by a real connection, the editor opened after each
    // failure; False once the user cancels the editor.
    static bool VerifierServeurMessagerie();
    // One SMTP connection with these parameters; a failure is shown.
    static bool TestConnectionInternet(const TypeParametresEmail& AParametresEmail, IProgression* APatience);
    // True when the request was sent.
    bool EnvoyerMailAssistance();

    TypeMethodeEnvoi GetMethodeEnvoi() const;

    // The request's subject and HTML body as they are sent.
    QString Sujet() const;
    QString CorpsHtml();
    // The e-mail of the request (headers, recipient, subject, body, attachments) added to the
    // queue; AMail, when given, receives the subject, the body and the attachments too.
    TCourrierHtml* ComposerCourrier(TEnvoiCourriersHtml& AEnvoi, TMailAssistance* AMail);

    void SetProgession(IProgression* AProgression) { FProgression = AProgression; }
    IProgression* Progression() const { return FProgression.Get(); }
    bool AvecBase() const { return FAvecBase; }
    void SetAvecBase(bool AValeur) { FAvecBase = AValeur; }
    const QString& NomBase() const { return FNomBase; }
    void SetNomBase(const QString& AValeur) { FNomBase = AValeur; }
    const QString& NomFichierZip() const { return FNomFichierZip; }
    void SetNomFichierZip(const QString& AValeur) { FNomFichierZip = AValeur; }
    bool EnvoiBaseMemoire() const { return FEnvoiBaseMemoire; }
    void SetEnvoiBaseMemoire(bool AValeur) { FEnvoiBaseMemoire = AValeur; }
    QStringList& Description() { return FDescription; }
    TypePiecesJointesCourrierAssistance& PiecesJointes() { return FPiecesJointes; }
    void SetPiecesJointes(const TypePiecesJointesCourrierAssistance& AValeur) { FPiecesJointes = AValeur; }
    const QString& ExtensionBase() const { return FExtensionBase; }
    void SetExtensionBase(const QString& AValeur) { FExtensionBase = AValeur; }
    const QString& EmplacementBaseParDefaut() const { return FEmplacementBaseParDefaut; }
    void SetEmplacementBaseParDefaut(const QString& AValeur) { FEmplacementBaseParDefaut = AValeur; }
    const QString& FiltreRecherche() const { return FFiltreRecherche; }
    void SetFiltreRecherche(const QString& AValeur) { FFiltreRecherche = AValeur; }
    const QString& RepertoireTempAssistance() const { return FRepertoireTemp; }
    const QString& EmailParDefaut() const { return FEMailParDefaut; }
    TypeStrategieMethodeEnvoiCA StrategieMethodeEnvoi() const { return FStrategieMethodeEnvoi; }
    const QString& ClefRegistre() const { return FClefRegistre; }

    const QString& NumeroClient() const { return FInformationClient.NumeroClient; }
    void SetNumeroClient(const QString& AValeur);
    bool VersionHebergee() const { return FInformationClient.VersionHebergee; }
    void SetVersionHebergee(bool AValeur);
    const QString& NomEtablissement() const { return FNomEtablissement; }
    void SetNomEtablissement(const QString& AValeur);
    const QString& RneEtablissement() const { return FRneEtablissement; }
    void SetRneEtablissement(const QString& AValeur);
    const QString& NomExpediteur() const { return FNomExpediteur; }
    void SetNomExpediteur(const QString& AValeur);
    const TypeTelephone& Telephone() const { return FTelephone; }
    void SetTelephone(const TypeTelephone& AValeur);
    const TypeTelephone& Portable() const { return FPortable; }
    void SetPortable(const TypeTelephone& AValeur);
    void SetTelephoneInd(const TypeTelephone& AValeur);
    void SetPortableInd(const TypeTelephone& AValeur);
    bool TelephoneDirect() const { return FTelephoneDirect; }
    void SetTelephoneDirect(bool AValeur);
    const QString& NomContact() const { return FNomContact; }
    void SetNomContact(const QString& AValeur) { FNomContact = AValeur.trimmed(); }
    const QString& ObjetDemande() const { return FObjetDemande; }
    void SetObjetDemande(const QString& AValeur) { FObjetDemande = AValeur.trimmed(); }
    const QString& EmailContact() const { return FEMailContact; }
    void SetEmailContact(const QString& AValeur) { FEMailContact = AValeur.trimmed(); }
    const QString& AdresseExpediteur() const { return FAdresseExpediteur; }
    void SetAdresseExpediteur(const QString& AValeur) { FAdresseExpediteur = AValeur; }
    void SetMethodeEnvoi(TypeMethodeEnvoi AValeur);

    // The support request client's address (empty: the maker's service).
    QString UrlAssistance() const;

protected:
    // Sends the request by HTTP; tests replace it.
    virtual RefPtr<IResultat> EnvoyerParHttp(TMailAssistance& AMail);
    // Sends the queue by SMTP with the complete parameters; tests replace it.
    virtual RefPtr<IResultat> EnvoyerParSmtp(TEnvoiCourriersHtml& AEnvoi, TCourrierHtml* ACourrier);
    // The result shown to the user.
    virtual void AfficherResultatEnvoi(IResultat* AResultat);

    void EcrireRegistre(const QString& AValeur, const QString& AContenu);
    QString LireRegistre(const QString& AValeur);

    std::unique_ptr<ObjRegistre::TRegistre> FRegistre;
    RefPtr<ISessionsClientsHttp> FSessionsHttp;
    RefPtr<IAttente> FAttente;
    TypeInformationClient FInformationClient;
    QString FClefRegistre;
    QString FNomEtablissement;
    QString FRneEtablissement;
    QString FNomExpediteur;
    TypeTelephone FTelephone;
    TypeTelephone FPortable;
    bool FTelephoneDirect = true;
    QString FNomContact;
    QString FObjetDemande;
    QString FAdresseExpediteur;
    QString FEMailContact;
    QString FEMailParDefaut;
    std::unique_ptr<TGestionContactAssistance> FGestionContactAssistance;
    TypeStrategieMethodeEnvoiCA FStrategieMethodeEnvoi;
    TypeMethodeEnvoi FMethodeEnvoi = TypeMethodeEnvoi::me_Http;
    RefPtr<IStockageParametresInternet> FStockageParametresInternet;
    RefPtr<IInformationApplication> FInformationApplication;
    bool FAvecVersionBase = false;
    TypeVersion FVersionBase;
    TypeVersion FVersionLogiciel;
    bool FAvecBase = true;
    QString FNomBase;
    QString FNomFichierZip;
    QStringList FDescription;
    QString FRepertoireTemp;
    QString FExtensionBase;
    QString FEmplacementBaseParDefaut;
    QString FFiltreRecherche;
    bool FEnvoiBaseMemoire = false;
    TypePiecesJointesCourrierAssistance FPiecesJointes;
    RefPtr<IProgression> FProgression;

};

// A folder of the request's own, private to the user (0700), made fresh in the user's runtime
// folder; empty when it could not be made.
QString CreerRepertoireTempAssistance(const QString& APrefixe);
// Removes the folder and what it holds without following symbolic links.
void SupprimerRepertoireTempAssistance(const QString& ARepertoire);
