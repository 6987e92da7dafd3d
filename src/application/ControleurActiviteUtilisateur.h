#pragma once
// Watches the user's keyboard and mouse on the GUI thread and fires once when no input arrived
// for a delay (seconds, kept in the application's parameter file).
#include "application/identite/ListePersistanceParametresApplicatif.h"
#include "core/ObjetInterfacable.h"
#include "core/TempsUtc.h"
#include <QPoint>
#include <functional>
#include <memory>

class QEvent;
class QObject;
class QTimer;

// What the controller holds while active; it has no operations of its own.
struct IAbonneChangementPolitiqueControleActiviteUtilisateur : virtual IInterface
{
    VW_INTERFACE(IAbonneChangementPolitiqueControleActiviteUtilisateur, "{17FA2E3C-5C34-4611-9FEF-5C645188E0D3}")
};

struct IControleurActiviteUtilisateur : virtual IInterface
{
    VW_INTERFACE(IControleurActiviteUtilisateur, "{86D044D6-FE7E-4514-A3D7-0A88B8DB5A63}")
    virtual void Desactiver() = 0;
    // Without effect on the timer when the delay is 0, except to stop it.
    virtual void Activer(IAbonneChangementPolitiqueControleActiviteUtilisateur* AAbonne) = 0;
    // Saved at once; the timer takes it at the next Activer.
    virtual void SetDelai(int32_t ADelai) = 0;
    virtual bool EstActif() = 0;
    virtual int32_t GetDelai() = 0;
    virtual void RetablirDelaiParDefaut() = 0;
    virtual TDateTime GetFinInactivite() = 0;
};

class TControleurActiviteUtilisateur : public TAvecInterfaces<TObjetInterfacable, IControleurActiviteUtilisateur>
{
    VW_CLASS(TControleurActiviteUtilisateur, TObjetInterfacable)
public:
    static constexpr char NomNoeud[] = "ControleurActiviteUtilisateur";
    static constexpr int32_t DelaiParDefaut = 180;
    // The longest delay whose milliseconds a timer interval holds.
    static constexpr int32_t DelaiMax = 2147483;

    // ADelai 0: 180 seconds. The persisted delay, when readable, replaces either.
    TControleurActiviteUtilisateur(IPersistanceParametresApplicatif* APersistance, int32_t ADelai);
    ~TControleurActiviteUtilisateur() override;

    void Desactiver() override;
    void Activer(IAbonneChangementPolitiqueControleActiviteUtilisateur* AAbonne) override;
    void SetDelai(int32_t ADelai) override;
    bool EstActif() override;
    int32_t GetDelai() override { return FDelai; }
    void RetablirDelaiParDefaut() override { FDelai = DelaiParDefaut; }
    TDateTime GetFinInactivite() override;

    // Replaced by tests: the clock, whether the application is the active one (the platform's
    // state when empty), and how many
    // timer milliseconds a second of delay lasts.
    void SetHorloge(std::function<TDateTime()> AHorloge) { FHorloge = std::move(AHorloge); }
    void SetApplicationActive(std::function<bool()> AActive) { FApplicationActive = std::move(AActive); }
    void SetMsParSeconde(int32_t AMs) { FMsParSeconde = AMs; }
    // Every event of the application passes here while the controller exists.
    void ObserverEvenement(const QEvent* AEvenement);

protected:
    // Called once when the delay has elapsed.
    virtual void SurInactivite() = 0;

private:
    class TFiltre;

    static int64_t TickMs();
    void RecalerHorloge();
    void Redemarrer();
    void SurTimer();
    TDateTime Maintenant() const;

    RefPtr<IPersistanceParametresApplicatif> FPersistance;
    int32_t FDelai = DelaiParDefaut;
    TDateTime FFinInactivite = 0;
    QPoint FDernierePosition{-1, -1};
    std::unique_ptr<QTimer> FTimer;
    bool FArme = false;   // FTimer is running: every input asks, QTimer::isActive costs more
    std::unique_ptr<TFiltre> FFiltre;
    RefPtr<IAbonneChangementPolitiqueControleActiviteUtilisateur> FAbonne;
    std::function<TDateTime()> FHorloge;
    std::function<bool()> FApplicationActive;
    int32_t FMsParSeconde = 1000;
    int32_t FIntervalle = 0;
    int64_t FDerniereActiviteMs = 0;   // the period's start on the monotonic clock; 0 before the first
    TDateTime FOrigineDate = 0;   // the local date at FOrigineMs
    int64_t FOrigineMs = 0;
};
