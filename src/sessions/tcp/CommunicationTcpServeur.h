#pragma once
// The listening end of the framed TCP orders: each accepted connection and each client a relay
// announces gets a connection id and a row of the connected-clients table; frames go to the
// direct connection that carries their target; the blacklist is asked on every opening and every
// read. Only connections from an address the server's settings name as a relay, whose host
// record says they are one, may announce relayed clients, and at most NombreMaxClientsRelayes
// each. The settings also bound the connections, the bytes of incomplete frames they may hold
// together, and the size of one frame. Out of descriptors, the oldest connection that has not
// sent one whole order yet is closed to let a newcomer in.
#include "network/AdressesIp.h"
#include "sessions/tcp/CommunicationTcp.h"
#include "sessions/tcp/XiClientConnecte.h"
#include <QHash>
#include <QSet>
#include <QTcpServer>

using TSurChangementsClientsConnectes =
    TMethode<void(TypeGenreChangementTableCommunication AChangement, const QList<TypeInfosConnexionTcp>& AInfosConnexions)>;
using TSurSuppressionInfosDistant = TMethode<void(int32_t AIdentConnexion, int32_t AIdentConnexionServeur)>;

struct TypeReglagesServeurTcp
{
    // Direct connections at once; past it a new one is closed at once.
    int32_t ConnexionsMax = 1024;
    // Bytes of frames not yet whole that all connections may hold together; past it the
    // connection holding the most is closed.
    int64_t MemoireReceptionMax = int64_t(256) << 20;
    int32_t TailleMaxDonnees = ConstantesTcp::TailleMaxDonneesParDefaut;
    // The addresses whose connections may relay clients, in order (AjouterPlageIpv4); none unless set.
    TypeTableauPlagesIpv4 Relais;
};

// Section "serveur" of an INI file: "connexionsmax", "memoirereceptionmax" and "taillemaxdonnees"
// (both in KiB), "relais" (addresses or networks "a.b.c.d/n", separated by commas). Keys absent or
// unreadable leave their value; false when the file cannot be read.
bool LireReglagesServeurTcp(const QString& AFichier, TypeReglagesServeurTcp& AReglages);

class TCommunicationTcpServeur : public TCommunicationTcp
{
public:
    explicit TCommunicationTcpServeur(TGestionnaireInvocateursMultiples* AGestionnaireEvenements);
    ~TCommunicationTcpServeur() override;

    QString GetInfoConnexionDepuisIdent(int32_t AIdentConnexion) override;
    int32_t DuClientOuAuClient(int32_t AIdentConnexion) override { return AIdentConnexion; }

    TXiClientConnecte* TableClientConnecte() const { return FTableClientConnecte.get(); }
    // The port listened on once active (the one the system chose for port 0).
    uint16_t PortEcoute() const;

    void FermerConnexionClient(const TypeClientIP& AClient);
    bool TrouverClientConnecteDIdent(int32_t AIdent, uint32_t& ANumero, TypeClientIP& AClient);
    bool TrouverClientConnecteDeSocket(QTcpSocket* ASocket, uint32_t& ANumero, TypeClientIP& AClient);
    // The row itself when direct, else the row of its parent.
    bool TrouverParentClientConnecte(int32_t AIdent, uint32_t& ANumero, TypeClientIP& AClient);
    bool TrouverClientConnecteAuRelais(int32_t AIdentConnexionServeur, uint32_t& ANumero, TypeClientIP& AClient);
    bool ModifierClientConnecte(uint32_t ANumero, const TypeClientIP& AClient);
    // Removes the row and, depth first, every row relayed through it; one GCTC_Suppression.
    void ClientNumeroDeconnecte(uint32_t ANumero);
    void EnvoyerIdentConnexion(int32_t AIdentConnexion, int32_t AIdentLocal, int32_t AIdentFinal, int32_t AIdentSrvDonnees,
                               int32_t AIdentAuxiliaire);
    void NotifierChangementClientsConnectes(TypeGenreChangementTableCommunication AChangement, const TypeInfosConnexionTcp& AInfo);
    void NotifierChangementsClientsConnectes(TypeGenreChangementTableCommunication AChangement,
                                             const QList<TypeInfosConnexionTcp>& AInfos);
    bool AutoriserCreationClientConnecte(const TypeAdresseWinsockIpv4& AAdresse);
    // Whether the connection said it is a relay in its host record.
    bool EstRelais(int32_t AIdentConnexion) const { return FConnexionsRelais.contains(AIdentConnexion); }

    // Read at activation from "ConfigReseau.ini" of the data folder when there is one, over what
    // was set here.
    TypeReglagesServeurTcp& Reglages() { return FReglages; }
    bool EstAdresseRelais(const TypeAdresseWinsockIpv4& AAdresse) const;
    // Bytes of incomplete frames the connections hold now.
    int64_t OctetsEnReception() const { return FTotalReception; }
    int32_t NombreConnexionsDirectes() const { return int32_t(FReceptionParSocket.size()); }
    bool AcceptationSuspendue() const { return FAcceptationSuspendue; }

    bool DeconnecterClientsMorts() const { return FDeconnecterClientsMorts; }
    void SetDeconnecterClientsMorts(bool A);
    int32_t NombreMaxClientsRelayes = ConstantesTcp::NombreMaxClientsRelayes;

    TSurChangementsClientsConnectes SurChangementsClientsConnectes;
    TSurSuppressionInfosDistant SurSuppressionInfosDistant;

protected:
    QString GetAdresseIPSocketServeur() override { return QString(); }
    uint16_t GetPortServeur() override { return FPortLocal; }
    void SurMauvaisFormatEchangeDonnees(QTcpSocket* ASocket, const QString& ANomCanal, const QString& ARaison) override;
    bool TraiterOrdre(const TypeAdresseWinsockIpv4& AAdresse, int32_t AIdentConnexion, uint32_t AOrdre,
                      QByteArray& AParametres) override;
    // A relayed client's orders go through its relay's socket.
    QTcpSocket* SocketEmission(int32_t AIdentConnexion, RefPtr<TBufferDynamique>& AEmission) override;
    bool ActiverCommunication() override;
    bool DesactiverCommunication(TypeModeDeconnexionApplicatif AMode) override;
    bool GetBufferSocket(QTcpSocket* ASocket, int ANumero, RefPtr<TBufferDynamique>& ABuffer, int32_t& AIdentConnexion) override;
    bool AccepterLectureDonnees(int32_t AIdentConnexion) override;
    void ConnexionSocket(QTcpSocket* ASocket) override;
    void DeconnexionSocket(QTcpSocket* ASocket) override;
    void GestionExceptionErreurCommunication(QTcpSocket* ASocket, const std::exception& E) override;
    void FermerSocket(QTcpSocket* ASocket) override;
    QString GetInfoConnexion(QTcpSocket* ASocket) override;
    int32_t ResoudreIdent(int32_t AIdentSocket, int32_t AIdentTrame) override;
    void ControlerReception(QTcpSocket* ASocket, int64_t AOctetsEnAttente, bool AOrdresLus) override;

private:
    void TraiterDemandeIdentConnexion(int32_t AIdentRelais, const QByteArray& AParametres);
    void RemplacerTable(bool ANouvelle);
    void SupprimerAvecEnfants(uint32_t ANumero, QList<TypeInfosConnexionTcp>& ASupprimes, int32_t AProfondeur);
    void ControlerActiviteClients();
    void OublierSocket(QTcpSocket* ASocket);
    void ControlerDescripteurs(QTcpSocket* AEpargnee = nullptr);
    bool FermerPlusAncienneMuette(QTcpSocket* AEpargnee);
    void SuspendreAcceptation();
    void ReprendreAcceptation();
    TypeInfosConnexionTcp InfosDe(const TypeClientIP& AClient);
    static QString DescriptionRow(const TypeClientIP& AClient);

    std::unique_ptr<TXiClientConnecte, FreeObjectDeleter> FTableClientConnecte;
    int32_t FIdentConnexion = 1;
    QTcpServer* FServeur = nullptr;
    QTimer* FTimerControleActiviteClients;
    bool FDeconnecterClientsMorts = false;
    QSet<int32_t> FConnexionsRelais;
    QSet<QTcpSocket*> FEnFermeture;   // refused reads: closed by a timer
    TypeReglagesServeurTcp FReglages;
    // Every direct connection's socket, with the bytes its reception buffer holds.
    QHash<QTcpSocket*, int64_t> FReceptionParSocket;
    int64_t FTotalReception = 0;
    // The connections that have not sent one whole order yet, with their rank of acceptance: out of
    // descriptors, the oldest of them makes room for a newcomer.
    QHash<QTcpSocket*, uint64_t> FMuettes;
    uint64_t FRangAcceptation = 0;
    bool FAcceptationSuspendue = false;
    QTimer* FTimerRepriseAcceptation;   // checks the descriptors while listening
};
