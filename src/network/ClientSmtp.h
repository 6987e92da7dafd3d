#pragma once
// The SMTP client: one server, one TCP connection, batches of mails asked of the caller and
// each mail's outcome given back. Event-driven on the communication sequencer, on the thread
// that calls EnvoyerTout; the dialogue is a list of tasks (greeting, EHLO, STARTTLS and TLS,
// AUTH, the mails, QUIT, end of TLS), each knowing the reply it expects. A discovery mode
// probes what a server offers and adjusts the settings.
#include "core/EnumSet.h"
#include "core/Interface.h"
#include "network/ContexteSecuriteTLS.h"
#include "network/ParametresInternet.h"
#include <QByteArray>
#include <QString>
#include <atomic>
#include <memory>

VW_ENUM(TypeMethodeAuthSmtp, uint8_t, masPlain, masLogin, masOauthBearer, masXOAuth2);
using TypeMethodesAuthSmtp = EnumSet<TypeMethodeAuthSmtp>;

struct ICallBackClientSmtp : virtual IInterface
{
    VW_INTERFACE(ICallBackClientSmtp, "{44D1ECA4-0F04-4800-ABA2-EBD750ABFF80}")
    // The next batch; an empty one when there are no more.
    virtual void DemanderApprovisionnement(TypeCourriersSmtp& ACourriers) = 0;
    virtual void TraiterTrace(const QString& ATrace) = 0;
    // AFermeture: the error closes the connection.
    virtual void TraiterErreur(const QString& AErreur, bool AFermeture) = 0;
    // An empty reason: the sending was cancelled.
    virtual void TraiterEchecCourrierEnvoye(const QString& ARaison, const TypeCourrierSmtp& ACourrier) = 0;
    virtual void TraiterSuccesCourrierEnvoye(const TypeCourrierSmtp& ACourrier) = 0;
};

class TSequenceurCommunication;
class TListeTachesClientSmtp;
class TAbonneSequenceurCommunicationClientSmtp;

// A mail's body as DATA sends it: encoded in UTF-8 or Latin-1, a dot that starts a line doubled,
// the closing ".\r\n" appended.
QByteArray CorpsPourData(QStringView ACorps, bool AUtf8);

class TClientSmtp
{
public:
    // Raises "Les paramètres d'envoi des e-mails sont incomplets." outside discovery mode.
    TClientSmtp(const TypeConfigSmtp& AConfigSmtp, ICallBackClientSmtp* ACallBack, bool AModeDecouverte);
    // Over a given end point instead of a connection to the configured server (checks).
    TClientSmtp(const TypeConfigSmtp& AConfigSmtp, ICallBackClientSmtp* ACallBack, bool AModeDecouverte,
                struct IPointDAttacheCanauxCommunication* APointDAttache);
    ~TClientSmtp();
    TClientSmtp(const TClientSmtp&) = delete;
    TClientSmtp& operator=(const TClientSmtp&) = delete;

    // The whole exchange on the calling thread; outcomes through the callback. Once.
    void EnvoyerTout();
    // Any thread: takes effect at the next event of the connection.
    void DemanderInterruption(const QString& ARaison);
    // The settings, as discovery adjusted them.
    const TypeConfigSmtp& ConfigSmtp() const { return FConfigSmtp; }

    // A reply line longer than this ends the exchange.
    static constexpr qsizetype LongueurMaxLigne = 64 * 1024;
    // A reply of more lines or bytes than this ends the exchange (an EHLO answer has a few dozen).
    static constexpr qsizetype LignesMaxReponse = 1000;
    static constexpr qsizetype LongueurMaxReponse = 256 * 1024;

private:
    friend class TTacheClientSmtp;
    friend class TTacheSimpleClientSmtp;
    friend class TTacheCorpsCourrier;
    friend class TTacheAnnonceServeur;
    friend class TTacheEhlo;
    friend class TTacheMailFromRcptTo;
    friend class TTacheEnvoiCourriers;
    friend class TTacheQuit;
    friend class TTacheDebutTLS;
    friend class TTacheStartTls;
    friend class TTacheAuth;
    friend class TTacheFinTLS;
    friend class TListeTachesClientSmtp;
    friend class TAbonneSequenceurCommunicationClientSmtp;
    friend class TParamCommandeClientSmtp;

    TypeConfigSmtp FConfigSmtp;
    RefPtr<ICallBackClientSmtp> FCallBack;
    std::unique_ptr<TSequenceurCommunication> FSequenceur;
    RefPtr<TAbonneSequenceurCommunicationClientSmtp> FAbonne;
    RefPtr<IContexteSecuriteTLS> FContexteSecurite;
    TypeCourriersSmtp FCourriers;
    int32_t FIndiceProchainCourrier = 0;
    uint64_t FDebutAttenteReponse = 0;
    bool FDernierEchangeTLSComplet = false;
    bool FESmtp = false;
    bool FSupportePipeLining = false;
    bool FSupporteStartTLS = false;
    bool FSupporteSmtpUtf8 = false;
    bool FApresQuit = false;
    bool FFermetureCanalDemandee = false;
    bool FModeDecouverte = false;
    bool FTLSExige = false;   // encryption configured: STARTTLS must be there
    TypeMethodesAuthSmtp FMethodesAuthAcceptees;
    TypeMethodesAuthSmtp FMethodesAuthSupportees;
    bool FUtf8 = false;   // the text encoding: ASCII until the server announced SMTPUTF8
    std::atomic<int32_t> FInterruptionDemandee{0};
    QString FMessageInterruption;
    QByteArray FDonneesRecues;
    qsizetype FLignesReponse = 0;   // of the reply being received
    qsizetype FOctetsReponse = 0;
    QByteArray FDonneesAEnvoyer;
    QString FNomMachine;
    int64_t FCanal = -1;

    void EnvoyerSuite(int64_t ACanal);
    // AMasque: what the trace shows instead of the text (credentials).
    void EnvoyerTexte(const QString& ATexte, const QString& AMasque = {});
    // bytes ready to go (a mail's body), traced as ATrace
    void EnvoyerOctets(QByteArray AOctets, const QString& ATrace);
    void AjouterOctets(QByteArray AOctets);
    void EmettreDonnees(int64_t ACanal);
    void RecevoirOctets(const QByteArray& AOctets);
    bool ExtraireLigne(QString& ALigne);
    QByteArray Encoder(const QString& ATexte) const;
    void TraiterCapacite(const QString& ATexte);
    void OublierCapacites();
    // Why the line breaks the dialogue (not a reply line, a reply too long), empty when it does not.
    QString DefautLigne(const QString& ALigne);
    QString FormaterAdresseSmtp(const QString& AAdresse, bool AParametreSmtpUtf8) const;
    bool CourrierSuivant(TypeCourrierSmtp& ACourrier);
    void SignalerErreur(const QString& ATexte, bool AFermeture);
    void SignalerEchecCourrier(const QString& ATexte, const TypeCourrierSmtp& ACourrier);
    void SignalerSuccesCourrier(const TypeCourrierSmtp& ACourrier);
    void Tracer(const QString& ATexte);
    void VerifierDelaiReponse();
    void DemarrerTLS();
    bool EchangeTLSComplet();
    void TerminerTLS();
    TypeMethodeAuthSmtp ChoisirMethodeAuth() const;
    void AjusterAuthDecouverte();
};

// Every CR as "<cr>", every LF as "<lf>" and a line break, a final CR LF removed.
QString TexteLisibleSmtp(const QString& ATexte);
