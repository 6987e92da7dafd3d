#pragma once
// The invokers that carry the calls of proxies through a local interlocutor to a target
// identifier: ordinary service calls (synchronous or not), calls of a callback object that lives
// on the caller's side, and client-server notifications to every image. The factory of a
// channel's connector makes the first two.
#include "communication/AttenteMaxInterlocuteur.h"
#include "core/execution/Attente.h"

// Base of the three invokers.
class TInvocateurInterlocuteur : public TAvecInterfaces<TObjetInterfacable, IInvocateurService>
{
    VW_CLASS(TInvocateurInterlocuteur, TObjetInterfacable)
public:
    TInvocateurInterlocuteur(IInterlocuteur* AInterlocuteur, uint32_t AMasqueAttributs, bool ASansReponse)
        : inherited(true), FInterlocuteur(AInterlocuteur), FMasqueAttributs(AMasqueAttributs), FSansReponse(ASansReponse) {}

    uint32_t GetAttributsCible() override { return FMasqueAttributs; }
    int32_t GetNumeroAppelCallback() override { return 0; }
    RefPtr<IContexteSerialisation> GetContexteSerialisation() override;
    bool EstSansReponse() const { return FSansReponse; }
    IInterlocuteur* Interlocuteur() const { return FInterlocuteur.Get(); }

protected:
    RefPtr<IInterlocuteur> FInterlocuteur;
    uint32_t FMasqueAttributs;
    bool FSansReponse;
};

struct IAbonneReponseSynchrone : virtual IAbonneReponseServiceInvocable
{
    VW_INTERFACE(IAbonneReponseSynchrone, "{909BE5E6-03B4-4C0C-BE28-87D1EF647399}")
    // Waits until the call is over: returns its result or raises its failure.
    virtual void AttendreReponse(QByteArray& AResultat, IAttente* AAttente, int64_t APasMs) = 0;
};

// The subscriber of one synchronous call, and the end condition of its wait.
class TAbonneReponseServiceInvocableSynchrone
    : public TAvecInterfaces<TObjetInterfacable, IAbonneReponseServiceInvocable, IAbonneReponseSynchrone, IConditionFinDAttente>
{
    VW_CLASS(TAbonneReponseServiceInvocableSynchrone, TObjetInterfacable)
public:
    explicit TAbonneReponseServiceInvocableSynchrone(bool AInterruptible) : inherited(true), FInterruptible(AInterruptible) {}

    void TraiterReponse(int32_t AEtat, IContexteSerialisation* AContexte, const QByteArray& AReponse,
                        uint32_t AAutorisations) override;
    void TraiterException(std::unique_ptr<Exception> AException) override { FException = std::move(AException); }
    void FinAttente(bool AInterrompu, const QString& AMessage) override;
    void AttendreReponse(QByteArray& AResultat, IAttente* AAttente, int64_t APasMs) override;
    // AForcer: the user or the application ends the wait; an interruptible call then gives up.
    bool EstAtteinte(bool AForcer, bool AAvecTraitement) override;

    bool EstTermine() const { return FTermine; }

private:
    bool FInterruptible;
    bool FInterrompu = false;
    bool FTermine = false;
    std::unique_ptr<Exception> FException;
    QByteArray FResultat;
};

class TInvocateurServiceInterlocuteur : public TInvocateurInterlocuteur
{
    VW_CLASS(TInvocateurServiceInterlocuteur, TInvocateurInterlocuteur)
public:
    // AAttente nil: the calling thread blocks; AGestionAttenteMax may be nil.
    TInvocateurServiceInterlocuteur(IInterlocuteur* AInterlocuteur, uint32_t AMasqueAttributs, const TGUID& AIdCible,
                                    IAttente* AAttente, IGestionAttenteMaxInterlocuteur* AGestionAttenteMax)
        : inherited(AInterlocuteur, AMasqueAttributs, false), FIdCible(AIdCible), FAttente(AAttente),
          FGestionAttenteMax(AGestionAttenteMax) {}

    void Invoquer(QByteArray& AResultat, const TGUID& AGuidService, int32_t AIndiceMethode, QByteArray& AParametres,
                  uint32_t AAutorisations, bool AAsynchrone) override;
    const TGUID& IdCible() const { return FIdCible; }

private:
    TGUID FIdCible;
    RefPtr<IAttente> FAttente;
    RefPtr<IGestionAttenteMaxInterlocuteur> FGestionAttenteMax;
};

class TInvocateurCallbackInterlocuteur;

// Tells a callback invoker that the caller owning the callback object has gone.
class TAbonneInterlocuteurPourCallback : public TAvecInterfaces<TObjetInterfacable, IAbonneInterlocuteur>
{
    VW_CLASS(TAbonneInterlocuteurPourCallback, TObjetInterfacable)
public:
    explicit TAbonneInterlocuteurPourCallback(TInvocateurCallbackInterlocuteur* AInvocateur)
        : inherited(true), FInvocateur(AInvocateur) {}
    void SurConnexion(RefPtr<IInterlocuteur>) override {}
    void SurDeconnexion(RefPtr<IInterlocuteur>) override {}
    void SurVerificationContraintesApplicatives(const TGUID&) override {}
    void SurAjoutIdentifiantImage(const TGUID&) override {}
    void SurSuppressionIdentifiantImage(const TGUID& AIdentifiant) override;
    void SurTrace(const QString&) override {}
    void SurErreur(RefPtr<IInterlocuteur>, const QString&) override {}
    void SurEnvoiNotification(RefPtr<IInterlocuteur>, const TGUID&, int32_t, bool&) override {}
    void Detacher() { FInvocateur = nullptr; }

private:
    TInvocateurCallbackInterlocuteur* FInvocateur;   // not counted: it holds us
};

// Calls back the object that a caller passed as a parameter; never waits. Its destruction ends
// the callback registration on the caller's side.
class TInvocateurCallbackInterlocuteur : public TInvocateurInterlocuteur
{
    VW_CLASS(TInvocateurCallbackInterlocuteur, TInvocateurInterlocuteur)
public:
    TInvocateurCallbackInterlocuteur(IInterlocuteur* AInterlocuteur, uint32_t AMasqueAttributs, const TGUID& AIdCible,
                                     int32_t AIdEchange, uint32_t AAutorisations);
    ~TInvocateurCallbackInterlocuteur() override;

    int32_t GetNumeroAppelCallback() override { return FIdEchange; }
    void Invoquer(QByteArray& AResultat, const TGUID& AGuidService, int32_t AIndiceMethode, QByteArray& AParametres,
                  uint32_t AAutorisations, bool AAsynchrone) override;
    bool CibleDisparue() const { return FCibleDisparue; }

private:
    friend class TAbonneInterlocuteurPourCallback;
    TGUID FIdCible;
    int32_t FIdEchange;
    uint32_t FAutorisations;
    RefPtr<TAbonneInterlocuteurPourCallback> FAbonne;
    bool FCibleDisparue = false;
};

// Sends a client-server notification to every image of the interlocutor that accepts it.
class TInvocateurNotificationInterlocuteur : public TInvocateurInterlocuteur
{
    VW_CLASS(TInvocateurNotificationInterlocuteur, TInvocateurInterlocuteur)
public:
    TInvocateurNotificationInterlocuteur(IInterlocuteur* AInterlocuteur, uint32_t AMasqueAttributs)
        : inherited(AInterlocuteur, AMasqueAttributs, true) {}
    void Invoquer(QByteArray& AResultat, const TGUID& AGuidService, int32_t AIndiceMethode, QByteArray& AParametres,
                  uint32_t AAutorisations, bool AAsynchrone) override;
};

class TFabriqueInvocateursInterlocuteurs : public TAvecInterfaces<TObjetInterfacable, IFabriqueInvocateursInterlocuteurs>
{
    VW_CLASS(TFabriqueInvocateursInterlocuteurs, TObjetInterfacable)
public:
    TFabriqueInvocateursInterlocuteurs(uint32_t AMasque, IAttente* AAttente, IGestionAttenteMaxInterlocuteur* AGestionAttenteMax)
        : inherited(true), FMasque(AMasque), FAttente(AAttente), FGestionAttenteMax(AGestionAttenteMax) {}

    // ANumeroCallback 0: a service invoker toward AIdCible; otherwise a callback invoker.
    RefPtr<IInvocateurService> CreerInvocateur(IInterlocuteur* AInterlocuteur, const TGUID& AIdCible,
                                              int32_t ANumeroCallback, uint32_t AAutorisations) override;
    static RefPtr<IInvocateurService> CreerInvocateurNotification(IInterlocuteur* AInterlocuteur, uint32_t AMasque);

private:
    uint32_t FMasque;
    RefPtr<IAttente> FAttente;
    RefPtr<IGestionAttenteMaxInterlocuteur> FGestionAttenteMax;
};
