#pragma once
// Wait limits of synchronous interlocutor calls: a manager keeps the exchanges in progress, runs
// an idle service while there are any, and can interrupt them; each interrupted call ends with
// an EInterruptionAttenteReponse carrying the manager's message.
#include "communication/InterfacesInterlocuteur.h"
#include "core/execution/ServicesApplication.h"
#include <functional>

struct IGestionAttenteMaxInterlocuteur : virtual IInterface
{
    VW_INTERFACE(IGestionAttenteMaxInterlocuteur, "{60D12B3A-2F24-4351-99B0-8F4A5354A189}")
    // Called before the request leaves: raises "Interruption en cours." while an interruption is
    // under way, so that a refused call is never executed on the called side.
    virtual void DebutEchange(IInterlocuteur* AInterlocuteur, const TGUID& AIdSource, const TGUID& AIdCible,
                              int32_t AIdEchange, uint32_t AAutorisations) = 0;
    virtual void FinEchange(IInterlocuteur* AInterlocuteur, int32_t AIdEchange) = 0;
};

struct IInfoEchangeInterlocuteur : virtual IInterface
{
    VW_INTERFACE(IInfoEchangeInterlocuteur, "{B587C50D-9D46-4CF5-85AA-19390BD7B5AA}")
    virtual RefPtr<IInterlocuteur> GetInterlocuteur() = 0;
    virtual int32_t GetIdEchange() = 0;
    virtual void Interrompre(const QString& AMessage) = 0;
};

class TInfoEchangeInterlocuteur : public TAvecInterfaces<TObjetInterfacable, IInfoEchangeInterlocuteur>
{
    VW_CLASS(TInfoEchangeInterlocuteur, TObjetInterfacable)
public:
    TInfoEchangeInterlocuteur(IInterlocuteur* AInterlocuteur, const TGUID& AIdSource, const TGUID& AIdCible,
                              int32_t AIdEchange, uint32_t AAutorisations)
        : inherited(true), FInterlocuteur(AInterlocuteur), FIdSource(AIdSource), FIdCible(AIdCible),
          FIdEchange(AIdEchange), FAutorisations(AAutorisations) {}

    RefPtr<IInterlocuteur> GetInterlocuteur() override { return FInterlocuteur; }
    int32_t GetIdEchange() override { return FIdEchange; }
    // Once only: the echo of the first interruption ends the call.
    void Interrompre(const QString& AMessage) override;

    int64_t Echeance = 0;   // ms on the manager's clock; set by managers that limit each call

private:
    RefPtr<IInterlocuteur> FInterlocuteur;
    TGUID FIdSource;
    TGUID FIdCible;
    int32_t FIdEchange;
    uint32_t FAutorisations;
    bool FInterrompu = false;
};

class TGestionAttenteMaxInterlocuteur;

// The idle service that lets the manager check its exchanges while calls wait.
class TServiceAttenteMaxInterlocuteur : public TServiceVelloriaNonReentrant
{
    VW_CLASS(TServiceAttenteMaxInterlocuteur, TServiceVelloriaNonReentrant)
public:
    explicit TServiceAttenteMaxInterlocuteur(TGestionAttenteMaxInterlocuteur* AGestion) : FGestion(AGestion) {}
    bool Executer() override;
    void Detacher() { FGestion = nullptr; }

private:
    TGestionAttenteMaxInterlocuteur* FGestion;   // not counted: it owns us
};

class TGestionAttenteMaxInterlocuteur : public TAvecInterfaces<TObjetInterfacable, IGestionAttenteMaxInterlocuteur>
{
    VW_CLASS(TGestionAttenteMaxInterlocuteur, TObjetInterfacable)
public:
    TGestionAttenteMaxInterlocuteur();
    ~TGestionAttenteMaxInterlocuteur() override;

    void DebutEchange(IInterlocuteur* AInterlocuteur, const TGUID& AIdSource, const TGUID& AIdCible, int32_t AIdEchange,
                      uint32_t AAutorisations) override;
    void FinEchange(IInterlocuteur* AInterlocuteur, int32_t AIdEchange) override;

    // Interrupts every exchange in progress; new ones are refused until they have all ended.
    void InterrompreEchanges(const QString& AMessage);
    virtual void Verifier() = 0;

    bool EnInterruption() const { return FEnInterruption; }
    int32_t NombreEchanges() const { return int32_t(FEchanges.size()); }
    IServiceVelloria* ServiceVerification() const { return FService.Get(); }

protected:
    virtual void DemarrerSurveillance();
    virtual void ArreterSurveillance();
    const QList<RefPtr<TInfoEchangeInterlocuteur>>& Echanges() const { return FEchanges; }

private:
    QList<RefPtr<TInfoEchangeInterlocuteur>> FEchanges;   // in start order
    RefPtr<TServiceAttenteMaxInterlocuteur> FService;
    bool FEnInterruption = false;
};

// Interrupts a call once it has waited its maximum duration: each call has its own deadline,
// counted from its own start.
class TTimeoutInterlocuteur : public TGestionAttenteMaxInterlocuteur
{
    VW_CLASS(TTimeoutInterlocuteur, TGestionAttenteMaxInterlocuteur)
public:
    using THorloge = std::function<int64_t()>;

    // The maximum duration of the libraries' options.
    TTimeoutInterlocuteur();
    // ADureeMs 0: no limit.
    explicit TTimeoutInterlocuteur(int32_t ADureeMs);

    void DebutEchange(IInterlocuteur* AInterlocuteur, const TGUID& AIdSource, const TGUID& AIdCible, int32_t AIdEchange,
                      uint32_t AAutorisations) override;
    void Verifier() override;

    int32_t GetDureeMax() const { return FDureeMs; }
    // Tests run on their own clock; the tick counter otherwise.
    void SetHorloge(THorloge AHorloge) { FHorloge = std::move(AHorloge); }

private:
    int32_t FDureeMs;
    THorloge FHorloge;
};
