#pragma once
// Connecting notification proxies and application code to an interlocutor: a one-shot declarer of
// notification proxies, and a registry of subscribers by application function, told when an
// interlocutor offering that function connects or disconnects.
#include "communication/GestionnaireInvocateursMultiplesCS.h"
#include "communication/InterfacesInterlocuteur.h"
#include "core/ObjetInterfacable.h"
#include <QList>
#include <memory>

// Builds the proxies of some notification interfaces and registers them in a multicaster; used
// once, through Declarer.
class TDeclProxyNotification : public TObject
{
    VW_CLASS(TDeclProxyNotification, TObject)
public:
    // Builds the declarer, runs its DefinirProxies and frees it: the caller keeps nothing.
    template <typename T, typename... A>
    static void Declarer(A&&... AArgs)
    {
        static_assert(std::is_base_of_v<TDeclProxyNotification, T>);
        std::unique_ptr<TDeclProxyNotification> declarant(new T(std::forward<A>(AArgs)...));
        declarant->DefinirProxies();
    }

protected:
    TDeclProxyNotification(TGestionnaireInvocateursMultiplesCS* AGestInvocateursCS, IInvocateurService* AInvocateurService)
        : FGestInvocateursCS(AGestInvocateursCS), FInvocateurService(AInvocateurService)
    {
    }
    virtual void DefinirProxies() = 0;
    // Gives the proxy the invoker and registers it as a subscriber of its interface's invoker.
    void DeclarerProxy(IProxyServiceInvocable* AProxy);

    TGestionnaireInvocateursMultiplesCS* FGestInvocateursCS;   // not owned
    RefPtr<IInvocateurService> FInvocateurService;
};

struct IAbonneNotifCS : virtual IInterface
{
    VW_INTERFACE(IAbonneNotifCS, "{BA6145B3-1B1B-43BF-BD48-9F5C7C4A4099}")
    // AInterlocuteur may be nil on a disconnection: the one last told connected is meant.
    virtual void SurConnexionInterlocuteur(bool AConnecte, IInterlocuteur* AInterlocuteur) = 0;
};

struct IAbonneurInterlocuteur : virtual IInterface
{
    VW_INTERFACE(IAbonneurInterlocuteur, "{5B78FA32-F851-4116-B206-9B332A35E162}")
    // The new subscriber alone is told at once when an interlocutor for the function is there now.
    virtual void AbonnerPourFonction(int32_t AFonction, int32_t AFonctionRelais, IAbonneNotifCS* AAbonne) = 0;
    virtual void DesabonnerPourFonction(int32_t AFonction, IAbonneNotifCS* AAbonne) = 0;
    // Stops watching; every subscriber is told of a disconnection.
    virtual void Detacher() = 0;
};

// Keeps the interlocutor it was last told connected, so that a disconnection without one still
// names it to the descendant.
class TAbonneNotifCS : public TAvecInterfaces<TObjetInterfacable, IAbonneNotifCS>
{
    VW_CLASS(TAbonneNotifCS, TObjetInterfacable)
public:
    TAbonneNotifCS() : inherited(true) {}
    void SurConnexionInterlocuteur(bool AConnecte, IInterlocuteur* AInterlocuteur) override;
    RefPtr<IInterlocuteur> GetInterlocuteur() const { return FInterlocuteur; }

protected:
    virtual void TraiterConnexionInterlocuteur(bool AConnecte, IInterlocuteur* AInterlocuteur) = 0;

private:
    RefPtr<IInterlocuteur> FInterlocuteur;
};

struct TypeAbonnesParFonction
{
    int32_t FonctionServeur = 0;
    QList<RefPtr<IAbonneNotifCS>> Abonnes;
};

class TAbonneInterlocuteur;

class TAbonneurInterlocuteur : public TAvecInterfaces<TObjetInterfacable, IAbonneurInterlocuteur>
{
    VW_CLASS(TAbonneurInterlocuteur, TObjetInterfacable)
public:
    explicit TAbonneurInterlocuteur(IInterlocuteur* AInterlocuteur);
    ~TAbonneurInterlocuteur() override;

    void AbonnerPourFonction(int32_t AFonction, int32_t AFonctionRelais, IAbonneNotifCS* AAbonne) override;
    void DesabonnerPourFonction(int32_t AFonction, IAbonneNotifCS* AAbonne) override;
    void Detacher() override;

private:
    friend class TAbonneInterlocuteur;
    void Notifier(bool AConnecte, IInterlocuteur* AInterlocuteur);

    RefPtr<IInterlocuteur> FInterlocuteur;
    RefPtr<TAbonneInterlocuteur> FAbonne;
    QList<TypeAbonnesParFonction> FAbonnes;
};
