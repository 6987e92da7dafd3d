#pragma once
// Progress of long operations: the indicator an operation reports to, and the factory that
// shows indicators, each known by a GUID.
#include "core/EnumSet.h"
#include "core/Guid.h"
#include "core/InterfaceService.h"
#include "core/ObjetInterfacable.h"
#include <QRect>
#include <QString>

VW_ENUM(TVWPatienceOption, uint8_t,
        VWPOAvecInterruption,       // the user may interrupt
        VWPOInfinie,                // indeterminate: no bounds
        VWPODecroissant,            // Avancer counts down
        VWPOInfoSecondaire,
        VWPOPourcentageProgression,
        VWPOChiffreProgression,
        VWPOAfficherRestant,
        VWPOForcerProcessMessage);

// A set of options, one bit per option in their order, in one byte.
using TVWPatienceOptions = EnumSet<TVWPatienceOption>;

// The factory that shows indicators. An invocable service: a factory of another process travels
// as a parameter and is called through its proxy (serialisation/invocation/ServiceFabriqueProgression.h
// gives its description).
#define VW_SERVICE_IFabriqueProgressionAsync(METHODE)                                                        \
    METHODE(void, Instancier, (const TGUID&, AIdentifiant), (TVWPatienceOptions, AOptions), (const QString&, ACaption)) \
    METHODE(void, Liberer, (const TGUID&, AIdentifiant))                                                     \
    METHODE(void, Afficher, (const TGUID&, AIdentifiant))                                                    \
    METHODE(void, Masquer, (const TGUID&, AIdentifiant))                                                     \
    METHODE(void, SetChangeTitre, (const TGUID&, AIdentifiant), (const QString&, ATexte))                    \
    METHODE(void, SetTexteInfo, (const TGUID&, AIdentifiant), (const QString&, ATexte))                      \
    METHODE(void, SetValeur, (const TGUID&, AIdentifiant), (int32_t, AValeur))                               \
    METHODE(void, SetValeurMin, (const TGUID&, AIdentifiant), (int32_t, AValeurMin))                         \
    METHODE(void, SetValeurMax, (const TGUID&, AIdentifiant), (int32_t, AValeurMax))                         \
    METHODE(void, SetOptions, (const TGUID&, AIdentifiant), (TVWPatienceOptions, AOptions))
VW_INTERFACE_SERVICE(IFabriqueProgressionAsync, "{894EF628-A664-48B0-9B11-8D16CFE8ECC8}",
                     VW_SERVICE_IFabriqueProgressionAsync);

// A factory in this process, which can also tell of an interruption by the user.
struct IFabriqueProgressionAsyncLocale : virtual IFabriqueProgressionAsync
{
    VW_INTERFACE(IFabriqueProgressionAsyncLocale, "{A16925AC-5AF5-4EB9-A1DC-C386ED34862B}")
    virtual bool Interruption(const TGUID& AIdentifiant) = 0;
    virtual void NettoyerInterruption(const TGUID& AIdentifiant) = 0;
    virtual QRect GetScreenRect(const TGUID& AIdentifiant) = 0;
};

struct IProgression : virtual IInterface
{
    VW_INTERFACE(IProgression, "{6690DAC9-3298-4B0B-85A8-3BD4688EC613}")
    virtual bool Interruption() = 0;
    virtual void NettoyerInterruption() = 0;
    virtual void SetTitre(const QString& ATexte) = 0;
    virtual void SetTexteInfo(const QString& ATexte) = 0;
    virtual int32_t GetValeur() = 0;
    virtual void SetValeur(int32_t AValeur) = 0;
    virtual int32_t GetValeurMin() = 0;
    virtual void SetValeurMin(int32_t AValeur) = 0;
    virtual int32_t GetValeurMax() = 0;
    virtual void SetValeurMax(int32_t AValeur) = 0;
    virtual void Avancer(int32_t APas) = 0;
    virtual TVWPatienceOptions GetOptions() = 0;
    virtual void SetOptions(TVWPatienceOptions AOptions) = 0;
    virtual bool EstAffiche() = 0;
    virtual QRect GetScreenRect() = 0;
    virtual void Afficher() = 0;
    virtual void Masquer() = 0;
};

struct IFabriqueProgression : virtual IInterface
{
    VW_INTERFACE(IFabriqueProgression, "{33FEF2AC-6559-4444-9872-F302E9D9EC63}")
    virtual RefPtr<IFabriqueProgressionAsync> GetFabriqueProgressionAsync() = 0;
    virtual RefPtr<IProgression> NouvelleProgression(TVWPatienceOptions AOptions, const QString& ACaption) = 0;
};

// The indicator handed to an operation: keeps the state locally and sends the position to the
// factory at most every 250 ms, at once when a bound is reached.
class TProgressionFabriqueAsync : public TAvecInterfaces<TObjetInterfacable, IProgression>
{
    VW_CLASS(TProgressionFabriqueAsync, TObjetInterfacable)
public:
    TProgressionFabriqueAsync(IFabriqueProgressionAsync* AFabrique, TVWPatienceOptions AOptions,
                              const QString& ACaption);
    ~TProgressionFabriqueAsync() override;

    bool Interruption() override;
    void NettoyerInterruption() override;
    void SetTitre(const QString& ATexte) override;
    void SetTexteInfo(const QString& ATexte) override;
    int32_t GetValeur() override { return FValeur; }
    void SetValeur(int32_t AValeur) override;
    int32_t GetValeurMin() override;
    void SetValeurMin(int32_t AValeur) override;
    int32_t GetValeurMax() override;
    void SetValeurMax(int32_t AValeur) override;
    void Avancer(int32_t APas) override;
    TVWPatienceOptions GetOptions() override { return FOptions; }
    void SetOptions(TVWPatienceOptions AOptions) override;
    bool EstAffiche() override { return FAffiche; }
    // An empty rectangle when the factory is not a local one.
    QRect GetScreenRect() override;
    void Afficher() override;
    void Masquer() override;

    const TGUID& Identifiant() const { return FIdentifiant; }

    static constexpr int64_t IntervalleNotificationMs = 250;

private:
    bool Infinie() const { return FOptions.Contient(TVWPatienceOption::VWPOInfinie); }

    TGUID FIdentifiant;
    RefPtr<IFabriqueProgressionAsync> FFabrique;
    RefPtr<IFabriqueProgressionAsyncLocale> FFabriqueLocale;
    int64_t FProchaineNotification = 0;   // tick count in ms
    int32_t FValeur = 0;
    int32_t FValeurNotifiee = 0;
    int32_t FValeurMin = 0;
    int32_t FValeurMax = 100;
    TVWPatienceOptions FOptions;
    bool FAffiche = false;
};

// Wraps a factory for operations that create their indicators themselves.
class TFabriqueProgression : public TAvecInterfaces<TObjetInterfacable, IFabriqueProgression>
{
    VW_CLASS(TFabriqueProgression, TObjetInterfacable)
public:
    explicit TFabriqueProgression(IFabriqueProgressionAsync* AFabrique)
        : inherited(true), FFabrique(AFabrique) {}

    RefPtr<IFabriqueProgressionAsync> GetFabriqueProgressionAsync() override { return FFabrique; }
    RefPtr<IProgression> NouvelleProgression(TVWPatienceOptions AOptions, const QString& ACaption) override;

private:
    RefPtr<IFabriqueProgressionAsync> FFabrique;
};

RefPtr<IFabriqueProgression> CreerFabriqueProgression(IFabriqueProgressionAsync* AFabrique);
RefPtr<IProgression> CreerProgressionFabriqueAsync(IFabriqueProgressionAsync* AFabrique, TVWPatienceOptions AOptions,
                                                   const QString& ACaption);
