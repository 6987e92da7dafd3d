#pragma once
// The communication service: the application service that owns one communication thread over
// one channel end point and plays the thread's notifications to its subscribers on the GUI
// thread, in the idle step. The connector binds one end point to one interlocutor: it makes the
// service, registers it among the application services and gives the interlocutor and its
// intermediaries the service's operations, the invoker factory and the channel's frame kind.
#include "communication/InterfacesInterlocuteur.h"
#include "communication/InvocateurMultiple.h"
#include "core/execution/Attente.h"
#include "core/execution/ServicesApplication.h"
#include "network/ThreadCommunication.h"
#include <limits>
#include <memory>

// The sequencer's notifications, then the end of the thread (joined and freed); ACompteurReentrance
// is the service's re-entrance counter at that moment (1: the outermost step joined it).
#define VW_SERVICE_IAbonneServiceCommunication(METHODE)                                                    \
    METHODE(void, TraiterFinInitialisation)                                                               \
    METHODE(void, TraiterOuvertureCanal, (THandleCanal, ACanal), (const QString&, ANomCanal))              \
    METHODE(void, TraiterFermetureCanal, (THandleCanal, ACanal))                                          \
    METHODE(void, TraiterReceptionDonnees, (THandleCanal, ACanal), (QByteArray&, ADonnees))                \
    METHODE(void, TraiterEnvoiDonnees, (THandleCanal, ACanal), (int32_t, AIdEchange))                      \
    METHODE(void, TraiterDiffusionParametre, (THandleCanal, ACanal), (RefPtr<IInterface>, AParametre))     \
    METHODE(void, TraiterTrace, (const QString&, ATrace))                                                 \
    METHODE(void, TraiterErreur, (THandleCanal, ACanal), (const QString&, AErreur))                        \
    METHODE(void, TraiterArret, (int32_t, ACompteurReentrance))
VW_SERVICE_INVOCABLE(IAbonneServiceCommunication, "{5B8F2E14-6C3A-4D97-A1E0-7F2C9B4D8E36}",
                     VW_SERVICE_IAbonneServiceCommunication)

struct IServiceCommunication : virtual IServiceVelloria
{
    VW_INTERFACE(IServiceCommunication, "{C7A41D62-0B5E-4F18-9D23-6E8A1F7C2B95}")
    virtual RefPtr<IInvocateurMultiple<IAbonneServiceCommunication>> GetAbonnes() = 0;
    // Starts the thread when there is none, without waiting.
    virtual void Demarrer() = 0;
    virtual void Arreter(bool AForcerFermeture) = 0;
    // Without a thread the data are dropped. ATete: the message's first bytes, written before
    // ADonnees from their own room (a frame's head, without copying the frame).
    virtual void EnvoyerDonnees(THandleCanal ACanal, QByteArray& ADonnees, int32_t AIdEchange, const TTeteMessage& ATete) = 0;
    // Comes back as TraiterDiffusionParametre in order with the channel's traffic; at once
    // without a thread.
    virtual void DiffuserParametre(THandleCanal ACanal, IInterface* AParametre) = 0;
    virtual void FermerCanal(THandleCanal ACanal, const QString& ARaison) = 0;
    // 1, 2, ..., 2147483647, 1, ...
    virtual int32_t NouvelIdEchange() = 0;
};

struct IConnecteurServiceCommunication : virtual IConnecteurInterlocuteur
{
    VW_INTERFACE(IConnecteurServiceCommunication, "{2E96B0C8-4D17-4A5F-8C31-B7D04E9A6F12}")
    virtual RefPtr<IPointDAttacheCanauxCommunication> GetPointDAttache() = 0;
    virtual void SetPointDAttache(IPointDAttacheCanauxCommunication* APointDAttache) = 0;
    // 3 or 14.
    virtual int32_t GetGenreProtocole() = 0;
    // The operations below need a bound end point.
    virtual RefPtr<IInvocateurMultiple<IAbonneServiceCommunication>> GetAbonnes() = 0;
    virtual void Demarrer() = 0;
    virtual void EnvoyerDonnees(THandleCanal ACanal, QByteArray& ADonnees, int32_t AIdEchange, const TTeteMessage& ATete) = 0;
    virtual void DiffuserParametre(THandleCanal ACanal, IInterface* AParametre) = 0;
    virtual void FermerCanal(THandleCanal ACanal, const QString& ARaison) = 0;
};

// The frame kinds of the channels.
namespace GenreProtocole {
constexpr int32_t ServiceMiseAJour = 3;   // the connection to the update service
constexpr int32_t Courant = 14;           // every other connection
} // namespace GenreProtocole

class TServiceCommunication : public TAvecInterfaces<TObjetInterfacable, IServiceVelloria, IServiceCommunication>
{
    VW_CLASS(TServiceCommunication, TObjetInterfacable)
public:
    // Inactive at creation. AAttente is also the thread's wake-up controller, so that a wait on
    // the GUI thread goes round whenever the thread posts a notification.
    static RefPtr<IServiceCommunication> Creer(IPointDAttacheCanauxCommunication* APointDAttache, IAttente* AAttente,
                                               bool AEncapsulerMessagesEnModeFlux);

    TServiceCommunication(IPointDAttacheCanauxCommunication* APointDAttache, IAttente* AAttente,
                          bool AEncapsulerMessagesEnModeFlux);
    ~TServiceCommunication() override;
    bool BeforeDestruction() override;

    bool GetActif() override { return bool(FThread); }
    // Starts or stops the thread and waits for the outcome; a failed start raises.
    void SetActif(bool AValeur) override;
    bool Executer() override;
    // Nested runs are accepted: the counter says how deep the step is.
    bool DebutExecution() override;
    void FinExecution() override { --FCompteurReentrance; }

    RefPtr<IInvocateurMultiple<IAbonneServiceCommunication>> GetAbonnes() override { return FAbonnes; }
    void Demarrer() override;
    void Arreter(bool AForcerFermeture) override;
    void EnvoyerDonnees(THandleCanal ACanal, QByteArray& ADonnees, int32_t AIdEchange, const TTeteMessage& ATete) override;
    void DiffuserParametre(THandleCanal ACanal, IInterface* AParametre) override;
    void FermerCanal(THandleCanal ACanal, const QString& ARaison) override;
    int32_t NouvelIdEchange() override;

private:
    void SignalerErreurService(IAbonneServiceCommunication* AAbonnes, const std::exception_ptr& AException);

    RefPtr<IPointDAttacheCanauxCommunication> FPointDAttache;
    RefPtr<IAttente> FAttente;
    bool FEncapsulerMessages;
    std::unique_ptr<TThreadCommunication, FreeObjectDeleter> FThread;
    TPileObjetsEmpilables FNotifications;   // taken from the thread, oldest first
    std::unique_ptr<TPileInvocationsMultiples> FPileInvocations;
    RefPtr<IInvocateurMultiple<IAbonneServiceCommunication>> FAbonnes;
    int32_t FIdEchange = 0;
    int32_t FCompteurReentrance = 0;
};

// The end condition of the waits of SetActif, subscribed to the service for their length.
class TConditionAttenteActivationServiceCommunication
    : public TAvecInterfaces<TObjetInterfacable, IAbonneServiceCommunication, IConditionFinDAttente>
{
    VW_CLASS(TConditionAttenteActivationServiceCommunication, TObjetInterfacable)
public:
    static constexpr int64_t SansEcheance = std::numeric_limits<int64_t>::max();

    explicit TConditionAttenteActivationServiceCommunication(bool AEtatCible) : inherited(true), FEtatCible(AEtatCible) {}

    // AForcer: the application is terminating.
    bool EstAtteinte(bool AForcer, bool AAvecTraitement) override;

    void TraiterFinInitialisation() override;
    void TraiterOuvertureCanal(THandleCanal, const QString&) override {}
    void TraiterFermetureCanal(THandleCanal) override {}
    void TraiterReceptionDonnees(THandleCanal, QByteArray&) override {}
    void TraiterEnvoiDonnees(THandleCanal, int32_t) override {}
    void TraiterDiffusionParametre(THandleCanal, RefPtr<IInterface>) override {}
    void TraiterTrace(const QString&) override {}
    void TraiterErreur(THandleCanal ACanal, const QString& AErreur) override;
    void TraiterArret(int32_t ACompteurReentrance) override;

    // 0 removes the deadline; otherwise now + ADelaiMs. The condition is no longer reached.
    void DefinirEcheance(int64_t ADelaiMs);
    // Raises the recorded errors, one per line, when there are some.
    void LeverErreur() const;
    bool Echec() const { return FEchec; }
    const QString& TexteErreur() const { return FTexteErreur; }

private:
    void Noter(const QString& AMessage);

    bool FEtatCible;
    bool FAtteinte = false;
    int64_t FEcheance = SansEcheance;
    bool FEchec = false;
    QString FTexteErreur;
};

class TConnecteurServiceCommunication
    : public TAvecInterfaces<TObjetInterfacable, IConnecteurInterlocuteur, IConnecteurServiceCommunication>
{
    VW_CLASS(TConnecteurServiceCommunication, TObjetInterfacable)
public:
    // AGenreProtocole: 3 or 14 (GenreProtocole).
    TConnecteurServiceCommunication(IPointDAttacheCanauxCommunication* APointDAttache, IAttente* AAttente,
                                    IFabriqueInvocateursInterlocuteurs* AFabrique, int32_t AGenreProtocole);
    ~TConnecteurServiceCommunication() override;
    bool BeforeDestruction() override;

    bool EstActif() override;
    void SetActif(bool AActif) override;
    RefPtr<IFabriqueInvocateursInterlocuteurs> GetFabriqueInvocateurs() override { return FFabrique; }

    RefPtr<IPointDAttacheCanauxCommunication> GetPointDAttache() override { return FPointDAttache; }
    // Stops and unregisters the old service before the new one is registered (inactive).
    void SetPointDAttache(IPointDAttacheCanauxCommunication* APointDAttache) override;
    int32_t GetGenreProtocole() override { return FGenreProtocole; }
    RefPtr<IInvocateurMultiple<IAbonneServiceCommunication>> GetAbonnes() override;
    void Demarrer() override;
    void EnvoyerDonnees(THandleCanal ACanal, QByteArray& ADonnees, int32_t AIdEchange, const TTeteMessage& ATete) override;
    void DiffuserParametre(THandleCanal ACanal, IInterface* AParametre) override;
    void FermerCanal(THandleCanal ACanal, const QString& ARaison) override;

    RefPtr<IServiceCommunication> GetService() const { return FService; }

private:
    IServiceCommunication& Service() const;

    RefPtr<IPointDAttacheCanauxCommunication> FPointDAttache;
    RefPtr<IAttente> FAttente;
    RefPtr<IServiceCommunication> FService;
    RefPtr<IFabriqueInvocateursInterlocuteurs> FFabrique;
    int32_t FGenreProtocole;
};
