#pragma once
// What the TCP tests share with their server program: a wait that runs Qt's events, the client
// and server objects as the program's own subclasses make them, and one end of an interlocutor
// connection over framed TCP.
#include "communication/PosteCanalEssai_testsupport.h"
#include "sessions/tcp/CommunicationTcpServeur.h"
#include "sessions/tcp/InterlocuteurReseau.h"

// The GUI thread's wait in tests: Qt's events between checks of the condition, asked at least
// every 2 ms. On the application's thread it blocks in Qt's loop, as the application's own wait
// does, so that a socket's data or a posted event ends the block at once; the wait's sources are
// watched in that loop and served on that thread, as a blocking wait serves them.
class TAttenteEvenementsEssai : public TAttenteBloquante
{
    VW_CLASS(TAttenteEvenementsEssai, TAttenteBloquante)
public:
    void Reveiller(TThread* AThread) override;
    void Attendre(IConditionFinDAttente* ACondition, int64_t APas) override;
    // Runs at each round.
    std::function<void()> Action;

protected:
    void DoitAttendre(bool& AAttendre, bool& AReverifier) override;
    uint32_t Bloquer(uint32_t AAttenteMs) override;
    uint32_t AttendreEvenementOuDescripteurs(const int* ADescripteurs, bool* APrets, size_t ANombre, uint32_t AAttenteMs) override;
};

// Network orders go to the intermediaries; the server tells each new connection its id.
class TVwClientServeurEssai : public TVwClientServeur
{
    VW_CLASS(TVwClientServeurEssai, TVwClientServeur)
public:
    explicit TVwClientServeurEssai(bool AServeur);
    bool EstClient() override { return !FServeur; }
    TCommunicationTcpServeur* Serveur() const { return FServeur ? static_cast<TCommunicationTcpServeur*>(GetCommunication()) : nullptr; }
    TCommunicationTcpClient* Client() const { return FServeur ? nullptr : static_cast<TCommunicationTcpClient*>(GetCommunication()); }

private:
    void SurOrdreReseau(TCommunicationTcp* ASender, const TypeAdresseWinsockIpv4& AAdresse, int32_t AIdentConnexion,
                        int32_t AAutorisations, QByteArray& AParametre);
    bool FServeur;
};

// One end of an interlocutor connection over TCP on 127.0.0.1.
struct TPosteTcpEssai
{
    // AServeur: listens on APort (0: any) and publishes the sample service; otherwise connects to it.
    TPosteTcpEssai(bool AServeur, uint16_t APort, int32_t AAttributs);
    ~TPosteTcpEssai();

    uint16_t PortEcoute() const;
    RefPtr<IInterlocuteur> ImageServeur();
    RefPtr<IServiceEssaiCanal> ServiceDistant(int64_t ADelaiMs = 10000);

    RefPtr<TAttenteEvenementsEssai> Attente;
    RefPtr<TVwClientServeurEssai> ClientServeur;
    RefPtr<TConnecteurReseau> Connecteur;
    RefPtr<TInterlocuteurReseau> Interlocuteur;
    RefPtr<TServiceEssaiCanal> Service;
    QStringList Erreurs;
};
