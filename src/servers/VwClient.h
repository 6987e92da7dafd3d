#pragma once
// The console's client of the framed TCP order protocol: it identifies the console to the
// server, checks the server's identification before anything else is done, keeps the first
// remote port as its default, and turns an order error that demands it into a disconnection.
#include "sessions/tcp/VwClientServeur.h"
#include <functional>

using TEvenementReceptionHostServeur = TMethode<void(const TEnvoiHostServeur& AHost)>;
using TEvenementReceptionHostServeurVerifie =
    TMethode<void(const TypeVersion& AVersionServeur, const TEnvoiHostServeur& AHost)>;

class TVwClient : public TVwClientServeur
{
    VW_CLASS(TVwClient, TVwClientServeur)
public:
    static constexpr uint16_t PortControleur = 21200;

    // AFournisseurContexte: the context text sent in the identification ("{}" without one).
    TVwClient(IInformationApplication* AInformation, std::function<QString()> AFournisseurContexte = {});

    bool EstClient() override { return true; }
    void Desactiver(const TypeContexteDesactivation& AContexte, bool AForcer) override;
    void FermerAvecMessage(int32_t AIdentConnexion, TypeInformationsFermetureCanal AInformationsFermeture,
                           const QString& AMessage) override;

    uint16_t GetPortDistant() const;
    void SetPortDistant(uint16_t APort);
    QString GetAdresseDistant() const;
    void SetAdresseDistant(const QString& AAdresse);
    bool EstConnecte() const;
    void ReinitialiserParametres();
    TCommunicationTcpClient* Client() const { return static_cast<TCommunicationTcpClient*>(GetCommunication()); }

    // True when handled: the connection was closed because the exception asks for it.
    bool TraiterExceptionOrdre(const std::exception& E, const QString& AContexte);
    virtual bool FiltrerCauseIncompatibilite(TypeCauseIncompatibiliteApplication) { return true; }
    // The server's identification weighed against this console; ACause is written for the
    // incompatible cases.
    TypeCompatibiliteApplications TesterCompatibilite(const TEnvoiHostServeur& AHost, TypeCauseIncompatibiliteApplication& ACause);

    const TypeVersion& VersionServeur() const { return FVersionServeur; }
    uint16_t PortParDefaut() const { return FPortParDefaut; }
    bool IdentificationAcceptee() const { return FIdentificationAcceptee; }

    // The launch options of the identification; unchanged without it.
    std::function<TypeOptionsLancement(TypeOptionsLancement)> SurOptionsLancement;
    // Decides on an identification that suits; exceptions leave it accepted.
    std::function<bool(const TEnvoiHostServeur&)> SurAcceptationHostServeur;
    // Orders of the accepted server.
    std::function<void(int32_t AIdentConnexion, int32_t AAutorisations, QByteArray& AParametre)> SurOrdreReseau;

protected:
    void BrancherEvenements(TCommunicationTcp* ACommunication) override;

private:
    void RemplirInfosHostClient(TCommunicationTcp* ASender, int32_t AIdentConnexion, TEnvoiHostClient& AHost);
    void SurReceptionHostServeur(int32_t AIdentConnexion, const TypeAdresseWinsockIpv4& AAdresse,
                                 const TEnvoiHostServeur& AHost, bool& AResultat);
    void ExecuterOrdre(TCommunicationTcp* ASender, const TypeAdresseWinsockIpv4& AAdresse, int32_t AIdentConnexion,
                       int32_t AAutorisations, QByteArray& AParametre);
    void GererOrdre(const TypeAdresseWinsockIpv4& AAdresse, int32_t AIdentConnexion, int32_t AAutorisations,
                    QByteArray& AParametre);

    RefPtr<IInformationApplication> FInformation;
    std::function<QString()> FFournisseurContexte;
    TypeVersion FVersionServeur;
    uint16_t FPortParDefaut = 0;
    bool FIdentificationAcceptee = false;
};
