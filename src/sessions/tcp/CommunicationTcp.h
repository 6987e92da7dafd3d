#pragma once
// Numbered orders between two programs over TCP, one frame each (TramesTcp.h), on Qt's sockets
// and timers of the GUI thread. The base keeps the frame reassembly, the buffered writing, the
// transport orders (keep-alive, host identification, network orders) and the events; the client
// holds one outgoing connection, the server (CommunicationTcpServeur.h) a table of clients.
#include "communication/GestionnaireInvocateursMultiples.h"
#include "sessions/tcp/EvenementsTcp.h"
#include "sessions/tcp/TramesTcp.h"
#include "core/containers/BufferDynamique.h"
#include <QPointer>
#include <QSet>
#include <QTcpSocket>
#include <QTimer>
#include <array>
#include <memory>

class TCommunicationTcp;

using TSurActivation = TMethode<void(TCommunicationTcp* ASender)>;
using TRemplirHostClient = TMethode<void(TCommunicationTcp* ASender, int32_t AIdentConnexion, TEnvoiHostClient& AHostClient)>;
using TRemplirHostServeur = TMethode<void(TCommunicationTcp* ASender, int32_t AIdentConnexion, TEnvoiHostServeur& AHostServeur)>;
using TSurReceptionHostClient = TMethode<void(int32_t AIdentConnexion, const TEnvoiHostClient& AHostClient, bool AClientAutorise)>;
// AResultat comes in True.
using TSurReceptionHostServeur = TMethode<void(int32_t AIdentConnexion, const TypeAdresseWinsockIpv4& AAdresse,
                                               const TEnvoiHostServeur& AHostServeur, bool& AResultat)>;
using TSurConnexionInterne = TMethode<void(TCommunicationTcp* ASender, int32_t AIdentConnexion, int32_t AIdentConnexionServeur)>;
using TSurDeconnexionInterne = TMethode<void(TCommunicationTcp* ASender, int32_t AIdentConnexion,
                                             int32_t AIdentConnexionServeur, const QString& ANomCanal)>;
using TSurCommunicationPreteTcp =
    TMethode<void(int32_t AIdentLocal, int32_t AIdentDirect, int32_t AIdentServeurDonnees, int32_t AIdentAuxiliaire)>;
// The handler may set AErrorCode to 0 to swallow the error.
using TSurErreurSocket = TMethode<void(TCommunicationTcp* ASender, QTcpSocket* ASocket, TErrorEvent AErrorEvent, int32_t& AErrorCode)>;
using TOnExecutionOrdreReseau = TMethode<void(TCommunicationTcp* ASender, const TypeAdresseWinsockIpv4& AAdresseEmetteur,
                                              int32_t AIdentConnexion, int32_t AAutorisationsSpeciales, QByteArray& AParametre)>;
using TSurAffectationIdentConnexion = TMethode<void(int32_t AIdentLocal, int32_t AIdentConnexion)>;

class TCommunicationTcp
{
public:
    // AGestionnaireEvenements is not owned.
    explicit TCommunicationTcp(TGestionnaireInvocateursMultiples* AGestionnaireEvenements);
    virtual ~TCommunicationTcp();
    TCommunicationTcp(const TCommunicationTcp&) = delete;
    TCommunicationTcp& operator=(const TCommunicationTcp&) = delete;

    // True at once when already active; SurActivation after a change.
    bool Activer();
    // True at once when inactive; SurDesactivation after a change.
    bool Desactiver(TypeModeDeconnexionApplicatif AMode);

    void EnvoyerOrdre(int32_t AIdentConnexion, uint32_t AOrdreId);
    // The pieces are consumed.
    void EnvoyerOrdre(int32_t AIdentConnexion, uint32_t AOrdreId, QList<QByteArray>& ABuffer);
    void EnvoyerOrdreRecord(int32_t AIdentConnexion, uint32_t AOrdreId, const void* ABuffer, int32_t ATaille);
    void EnvoyerHostClient(int32_t AIdentConnexion, TypeVersionHostClient AVersionFormatHost);
    void EnvoyerHostClient(int32_t AIdentConnexion, const TEnvoiHostClient& AHostClient, TypeVersionHostClient AVersionFormatHost);
    void EnvoyerHostServeur(int32_t AIdentConnexion, TypeVersionHostServeur AVersionFormatHost);
    void EnvoyerHostServeur(int32_t AIdentConnexion, const TEnvoiHostServeur& AHostServeur,
                            TypeVersionHostServeur AVersionFormatHost);
    // Order 0x70003: the 14-byte head, then AOctets (consumed).
    void EnvoyerOrdreReseau(int32_t AIdentConnexion, uint32_t AAutorisations, QByteArray& AOctets);
    // The same with AOctets in pieces, the last first (consumed), as EnvoyerOrdre takes them: a
    // large message is then copied once, into the frame.
    void EnvoyerOrdreReseauEnPieces(int32_t AIdentConnexion, uint32_t AAutorisations, QList<QByteArray>& APieces);
    virtual QString GetInfoConnexionDepuisIdent(int32_t AIdentConnexion) = 0;
    virtual int32_t DuClientOuAuClient(int32_t AIdentConnexion) = 0;

    QString AdresseIPSocketServeur() { return GetAdresseIPSocketServeur(); }
    uint16_t PortServeur() { return GetPortServeur(); }

    bool Actif() const { return FActif; }
    const QString& AdresseLocal() const { return FAdresseLocal; }
    void SetAdresseLocal(const QString& A) { FAdresseLocal = A; }
    const QString& AdresseDistant() const { return FAdresseDistant; }
    // Raise "Impossible de modifier l'adresse après avoir activé la communication" while active.
    void SetAdresseDistant(const QString& A);
    uint16_t PortLocal() const { return FPortLocal; }
    void SetPortLocal(uint16_t A) { FPortLocal = A; }
    uint16_t PortDistant() const { return FPortDistant; }
    void SetPortDistant(uint16_t A);
    TypeGenreApplicationVelloria GenreApplication() const { return FGenreApplication; }
    void SetGenreApplication(TypeGenreApplicationVelloria A) { FGenreApplication = A; }
    TypeProduitVelloriaWorks GenreProduit() const { return FGenreProduit; }
    void SetGenreProduit(TypeProduitVelloriaWorks A) { FGenreProduit = A; }
    const QString& NomApplication() const { return FNomApplication; }
    void SetNomApplication(const QString& A) { FNomApplication = A; }
    bool KeepAlive() const { return FKeepAlive; }
    void SetKeepAlive(bool A);
    // 60000 ms unless changed (tests).
    void SetIntervalleKeepAlive(int32_t AMs) { FTimerKeepAlive->setInterval(AMs); }
    const QString& IpServeur() const { return FIpServeur; }
    void SetIpServeur(const QString& A) { FIpServeur = A; }
    int32_t CodeErreur() const { return FCodeErreur; }
    TErrorEvent ErreurEvenement() const { return FErreurEvenement; }
    // The most a peer may make this object hold for one frame, compressed or inflated.
    int32_t TailleMaxDonnees() const { return FTailleMaxDonnees; }
    void SetTailleMaxDonnees(int32_t A) { FTailleMaxDonnees = A; }
    // Unsent bytes per socket beyond which the socket is closed.
    int64_t TailleMaxEmission() const { return FTailleMaxEmission; }
    void SetTailleMaxEmission(int64_t A) { FTailleMaxEmission = A; }
    TGestionnaireInvocateursMultiples* GestionnaireEvenements() const { return FGestionnaireEvenements; }

    TSurActivation SurActivation;
    TSurActivation SurDesactivation;
    TRemplirHostClient OnRemplirInfosHostClient;
    TRemplirHostServeur OnRemplirInfosHostServeur;
    TSurReceptionHostClient OnReceptionHostClient;
    TSurReceptionHostServeur OnReceptionHostServeur;
    TSurConnexionInterne SurConnexion;
    TSurDeconnexionInterne SurDeconnexion;
    TSurCommunicationPreteTcp SurCommunicationPrete;
    TSurErreurSocket SurErreurSocket;
    TOnExecutionOrdreReseau ExecuterOrdreReseau;

    // Connection descriptions: with a live socket its addresses, else the id alone.
    static QString DescriptionConnexion(const char* ARole, QTcpSocket* ASocket, int32_t AIdentConnexion);
    static TypeAdresseWinsockIpv4 AdresseDistanteSocket(QTcpSocket* ASocket);

protected:
    virtual QString GetAdresseIPSocketServeur() = 0;
    virtual uint16_t GetPortServeur() = 0;
    virtual void SurMauvaisFormatEchangeDonnees(QTcpSocket* ASocket, const QString& ANomCanal, const QString& ARaison);
    // False stops the processing of the rest of the buffer.
    virtual bool TraiterOrdre(const TypeAdresseWinsockIpv4& AAdresse, int32_t AIdentConnexion, uint32_t AOrdre,
                              QByteArray& AParametres);
    // The socket an order for AIdentConnexion is written to, with its emission buffer; nullptr when
    // the connection is unknown or gone: the order is then dropped before its frame is built.
    virtual QTcpSocket* SocketEmission(int32_t AIdentConnexion, RefPtr<TBufferDynamique>& AEmission) = 0;
    virtual bool ActiverCommunication();
    virtual bool DesactiverCommunication(TypeModeDeconnexionApplicatif AMode);
    virtual void RemplirInfosHostClient(int32_t AIdentConnexion, TEnvoiHostClient& AHostClient);
    // ANumero 0: emission, 1: reception.
    virtual bool GetBufferSocket(QTcpSocket* ASocket, int ANumero, RefPtr<TBufferDynamique>& ABuffer, int32_t& AIdentConnexion) = 0;
    virtual bool AccepterLectureDonnees(int32_t AIdentConnexion) = 0;
    virtual void ConnexionSocket(QTcpSocket*) {}
    virtual void DeconnexionSocket(QTcpSocket*) {}
    virtual void GestionExceptionErreurCommunication(QTcpSocket* ASocket, const std::exception& E);
    virtual void FermerSocket(QTcpSocket* ASocket) = 0;
    virtual void SendHeartBeat() {}
    virtual QString GetInfoConnexion(QTcpSocket* ASocket) = 0;
    // The id an order of a socket is executed for, from the socket's own and the frame's.
    virtual int32_t ResoudreIdent(int32_t AIdentSocket, int32_t AIdentTrame);
    // After each read: the bytes of the socket's reception buffer that wait for the rest of a frame,
    // and whether this read gave at least one whole order.
    virtual void ControlerReception(QTcpSocket*, int64_t, bool) {}

    // Sends a frame through the socket's emission buffer.
    void EcrireBuffer(QTcpSocket* ASocket, TBufferDynamique& ABuffer, QByteArray& ATrame);
    // A frame made earlier (a send held back), written if its connection is still there.
    void EcrireTrame(int32_t AIdentConnexion, QByteArray& ATrame);
    // What the socket takes of the buffer now; false when the socket must be closed.
    bool ViderBuffer(QTcpSocket* ASocket, TBufferDynamique& ABuffer);
    // The signals of a socket to this object's handlers.
    void BrancherSocket(QTcpSocket* ASocket);
    void FermerPlusTard(QTcpSocket* ASocket, int32_t ADelaiMs);
    QObject* Contexte() const { return FContexte.get(); }
    void ArreterKeepAlive() { FTimerKeepAlive->stop(); }
    void RelancerKeepAlive();

    bool FActif = false;
    QString FAdresseLocal = QStringLiteral("0.0.0.0");
    QString FAdresseDistant = QStringLiteral("127.0.0.1");
    uint16_t FPortLocal = 0;
    uint16_t FPortDistant = 0;
    TypeGenreApplicationVelloria FGenreApplication = TypeGenreApplicationVelloria::GAV_Indefini;
    TypeProduitVelloriaWorks FGenreProduit = TypeProduitVelloriaWorks::PVW_NONASSIGNE;
    QString FNomApplication;
    TGestionnaireInvocateursMultiples* FGestionnaireEvenements;
    bool FSocketValide = false;
    QString FIpServeur;
    int32_t FCodeErreur = 0;
    TErrorEvent FErreurEvenement = TErrorEvent::eeGeneral;
    int64_t FTickCountAlerteAbsenceLectureSocket = 0;
    bool FAlerteAbsenceLecturePremierPassage = false;
    bool FKeepAlive = false;
    int32_t FTailleMaxDonnees = ConstantesTcp::TailleMaxDonneesParDefaut;
    int64_t FTailleMaxEmission = ConstantesTcp::TailleMaxEmission;

private:
    // AReprise: a pass that goes on with orders already received before reading more.
    void LectureSocket(QTcpSocket* ASocket, bool AReprise = false);
    void EcritureSocket(QTcpSocket* ASocket);
    // Replies the peer has not taken yet: our emission buffer and Qt's.
    int64_t EmissionEnAttente(QTcpSocket* ASocket);
    void ReprendreLecturePlusTard(QTcpSocket* ASocket);
    void ErreurSocket(QTcpSocket* ASocket, QAbstractSocket::SocketError AErreur);

    bool FEcritureEnCours = false;
    bool FEcritureManquee = false;   // a write event came while FEcritureEnCours
    // Sockets whose orders wait for the peer to read its replies, and those with orders left
    // for another pass of the loop.
    QSet<QTcpSocket*> FLecturesSuspendues;
    QSet<QTcpSocket*> FLecturesAReprendre;
    std::unique_ptr<QObject> FContexte;   // receives the sockets' and the timer's signals
    QTimer* FTimerKeepAlive;              // child of FContexte
};

// Sockets: SO_RCVBUF and SO_SNDBUF in bytes, 0 when unreadable; applied only above 0.
void LireTaillesBuffersSocket(QTcpSocket* ASocket, int32_t& AReception, int32_t& AEmission);
void AppliquerTaillesBuffersSocket(qintptr ADescripteur, int32_t AReception, int32_t AEmission);
// "ConfigReseau.ini" of the data folder, section "sockets", "rcvbuf" and "sndbuf" in KiB; 0 and
// 0 on any failure.
void LireTaillesBuffersConfigReseau(int32_t& AReception, int32_t& AEmission);

class TCommunicationTcpClient : public TCommunicationTcp
{
public:
    explicit TCommunicationTcpClient(TGestionnaireInvocateursMultiples* AGestionnaireEvenements);
    ~TCommunicationTcpClient() override;

    QString GetInfoConnexionDepuisIdent(int32_t AIdentConnexion) override;
    int32_t DuClientOuAuClient(int32_t AIdentConnexion) override;

    bool Connecte() const { return FConnecte; }
    int32_t IdentConnexionDirecte() const { return FIdentConnexionDirecte; }
    int32_t IdentConnexionServeurDonnees() const { return FIdentConnexionServeurDonnees; }
    int32_t IdentConnexionAuxiliaire() const { return FIdentConnexionAuxiliaire; }
    const QString& NomCanal() const { return FNomCanal; }
    bool EstEnConnexionInterne();
    void GetTailleBuffersSocket(int32_t& AReception, int32_t& AEmission);
    QTcpSocket* Socket() const { return FSocket; }
    // Bytes waiting in the emission and reception buffers.
    int32_t TailleBuffer(int ANumero) const { return FBuffersCommunication[ANumero]->GetSize(); }

    TSurAffectationIdentConnexion SurAffectationIdentConnexion;

    // The check of a connection that reached its own socket.
    static bool EstConnexionASoiMeme(uint16_t APortLocal, uint16_t APortDemande, const QString& AAdresseDistante);

protected:
    QString GetAdresseIPSocketServeur() override;
    uint16_t GetPortServeur() override { return FPortDistant; }
    void SurMauvaisFormatEchangeDonnees(QTcpSocket* ASocket, const QString& ANomCanal, const QString& ARaison) override;
    bool TraiterOrdre(const TypeAdresseWinsockIpv4& AAdresse, int32_t AIdentConnexion, uint32_t AOrdre,
                      QByteArray& AParametres) override;
    QTcpSocket* SocketEmission(int32_t AIdentConnexion, RefPtr<TBufferDynamique>& AEmission) override;
    bool ActiverCommunication() override;
    bool DesactiverCommunication(TypeModeDeconnexionApplicatif AMode) override;
    void RemplirInfosHostClient(int32_t AIdentConnexion, TEnvoiHostClient& AHostClient) override;
    bool GetBufferSocket(QTcpSocket* ASocket, int ANumero, RefPtr<TBufferDynamique>& ABuffer, int32_t& AIdentConnexion) override;
    bool AccepterLectureDonnees(int32_t) override { return true; }
    void ConnexionSocket(QTcpSocket* ASocket) override;
    void DeconnexionSocket(QTcpSocket* ASocket) override;
    void FermerSocket(QTcpSocket* ASocket) override;
    void SendHeartBeat() override;
    QString GetInfoConnexion(QTcpSocket* ASocket) override;

private:
    void CreerSocket();
    void LibererSocket();

    bool FConnecte = false;
    std::array<RefPtr<TBufferDynamique>, 2> FBuffersCommunication;
    int32_t FIdentConnexionDirecte = 0;
    int32_t FIdentConnexionServeurDonnees = 0;
    int32_t FIdentConnexionAuxiliaire = 0;
    QString FNomCanal;
    QTcpSocket* FSocket = nullptr;   // child of the context; deleted later, never inside its own signal
};
