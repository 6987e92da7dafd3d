#pragma once
// Wraps one framed TCP communication object: its method events become multicast events of an
// event manager, activation and deactivation are guarded by query and change events, a server's
// host record is weighed against this program's version, and interlocutor messages travel in
// network orders as 44-byte intermediary messages.
#include "communication/DeclarationsInterlocuteur.h"
#include "sessions/tcp/CommunicationTcp.h"
#include "core/ObjetInterfacable.h"

// The answer of a compatibility override: ABloquant says whether the connection must stop.
using TVerificationCompatibiliteHost =
    std::function<TypeCompatibiliteApplications(const TEnvoiHostServeur& AHostServeur, bool& ABloquant)>;

class TVwClientServeur : public TAvecInterfaces<TObjetInterfacable, ICommuniquantReseau>
{
    VW_CLASS(TVwClientServeur, TObjetInterfacable)
public:
    explicit TVwClientServeur(IInformationApplication* AInformationApplication);
    ~TVwClientServeur() override;
    bool BeforeDestruction() override;

    // ICommuniquantReseau
    bool EstActif() override;
    void SetActif(bool AActif) override;
    TGestionnaireInvocateursMultiples* GetGestionnaireEvenements() override { return FGestionnaireEvenements.get(); }
    void EnvoyerMessageIntermediaire(int32_t AIdentConnexion, const TGUID& AIdSource, const TGUID& AIdCible, int32_t AIdEchange,
                                     int32_t AAutorisations, const QByteArray& ADonnees) override;
    void FermerAvecMessage(int32_t AIdentConnexion, TypeInformationsFermetureCanal AInformationsFermeture,
                           const QString& AMessage) override;

    // Owned from here on; its events are bound to this object.
    void SetCommunication(TCommunicationTcp* ACommunication);
    TCommunicationTcp* GetCommunication() const { return FCommunication.get(); }
    void SetGenreApplication(TypeGenreApplicationVelloria A);
    void SetGenreProduit(TypeProduitVelloriaWorks A);
    void SetNomApplication(const QString& A);
    TypeProduitVelloriaWorks GenreProduit() const { return FGenreProduit; }
    void SetPortLocal(uint16_t APort);
    void SetPortDistant(uint16_t APort);
    void SetKeepAlive(bool A);
    QString GetInfoConnexionDepuisIdent(int32_t AIdentConnexion);

    virtual bool EstClient() { return false; }
    virtual void Activer(const TypeContexteActivation& AContexte, bool AForcer);
    virtual void Desactiver(const TypeContexteDesactivation& AContexte, bool AForcer);
    void ReinitialiserPorts();

    // Older and newer servers are told apart: an update of this program cannot help an older one.
    TypeCompatibiliteApplications VerifierCompatibiliteHostServeur(const TEnvoiHostServeur& AHostServeur, bool& ABloquant);
    bool DemanderMiseAJour(const TEnvoiHostServeur& AHost, TypeCompatibiliteApplications ACompatibilite);
    void SignalerVersionServeurIncompatible(const TEnvoiHostServeur& AHost, TypeCauseIncompatibiliteApplication ACause);
    // Decodes one intermediary message and hands it to the intermediaries.
    bool GererOrdreReseau(const TypeAdresseWinsockIpv4& AAdresseEmetteur, int32_t AIdentConnexion, int32_t AAutorisations,
                          const QByteArray& ADonnees);

    TVerificationCompatibiliteHost VerificationCompatibilite;
    // The owner's handlers, each called before its multicast event.
    std::function<void()> SurActivationProprietaire;
    std::function<void()> SurDesactivationProprietaire;
    std::function<void(int32_t AIdentConnexion)> SurConnexionProprietaire;
    std::function<void(int32_t AIdentConnexion)> SurDeconnexionProprietaire;
    std::function<void(int32_t AIdentLocal, int32_t AIdentDirect, int32_t AIdentServeurDonnees, int32_t AIdentAuxiliaire)>
        SurCommunicationPreteProprietaire;

protected:
    virtual void SurDesactivationCommunication(TCommunicationTcp* ASender);
    virtual bool TrouverNomCanal(QTcpSocket*, QString&) { return false; }
    virtual void BrancherEvenements(TCommunicationTcp* ACommunication);
    virtual void SurConnexionServeur(TCommunicationTcp* ASender, int32_t AIdentConnexion, int32_t AIdentConnexionServeur);
    virtual void SurDeconnexionServeur(TCommunicationTcp* ASender, int32_t AIdentConnexion, int32_t AIdentConnexionServeur,
                                       const QString& ANomCanal);
    virtual void SurCommunicationPrete(int32_t AIdentLocal, int32_t AIdentDirect, int32_t AIdentServeurDonnees,
                                       int32_t AIdentAuxiliaire);
    void SurActivationCommunication(TCommunicationTcp* ASender);
    void SurErreurSocketTcp(TCommunicationTcp* ASender, QTcpSocket* ASocket, TErrorEvent AErrorEvent, int32_t& AErrorCode);

    uint8_t FRole = 0;
    RefPtr<TVwClientServeur> FRelais;   // the object this one is reached through, when a subclass sets it

private:
    std::unique_ptr<TGestionnaireInvocateursMultiples> FGestionnaireEvenements;
    std::unique_ptr<TCommunicationTcp> FCommunication;
    RefPtr<IInformationApplication> FInformationApplication;
    TypeGenreApplicationVelloria FGenreApplication = TypeGenreApplicationVelloria::GAV_Client;
    TypeProduitVelloriaWorks FGenreProduit = TypeProduitVelloriaWorks::PVW_NONASSIGNE;
    QString FNomApplication;
};

// Fires a multicast event of a manager (nothing when nobody listens).
template <typename T, typename... A>
void DeclencherEvenement(TGestionnaireInvocateursMultiples* AGestionnaire, A&&... AArguments)
{
    if (!AGestionnaire) return;
    if (const auto i = AGestionnaire->GetInvocateur<T>()) i->Invoquer()(std::forward<A>(AArguments)...);
}
