#pragma once
// Proxies of invocable services. On the calling side a generic proxy hands out the service
// interface; each call is marshalled into a parameter block and carried by an invoker. On the
// executing side the list of proxies finds the proxy of a request's service, which runs the
// call on the implementing object and returns the encoded outputs.
#include "core/Exception.h"
#include "serialisation/GestionDonneesAnnexes.h"
#include "serialisation/invocation/ConcentrateurDInterface.h"
#include "serialisation/invocation/InfoServiceInvocable.h"
#include <QByteArray>
#include <map>
#include <vector>

VW_EXCEPTION_CLASS(EProxyNonRecense_GraveNePasIgnorer, Exception);

// Flag bits of a call that the executing side takes from its own declaration only: they decide
// whether the caller's login is read and checked (notification, connection cipher, no annex
// data, no login token).
constexpr uint32_t AutorisationsAuthentification = 0x10 | 0x100 | 0x8000 | 0x800000;
// Bits a request may hold whatever the executing side's description says.
constexpr uint32_t AutorisationsLibres = 0x181090;

struct IInvocateurService : virtual IInterface
{
    VW_INTERFACE(IInvocateurService, "{CE9E0713-0EB7-4B55-BEE5-1635DC1EADD8}")
    virtual uint32_t GetAttributsCible() = 0;
    virtual int32_t GetNumeroAppelCallback() = 0;
    virtual RefPtr<IContexteSerialisation> GetContexteSerialisation() = 0;
    // Synchronous: the answer's bytes, or raises what the executing side raised.
    // Asynchronous: returns at once with an empty result.
    virtual void Invoquer(QByteArray& AResultat, const TGUID& AGuidService, int32_t AIndiceMethode,
                          QByteArray& AParametres, uint32_t AAutorisations, bool AAsynchrone) = 0;
};

struct IProxyServiceInvocable : virtual IInterface
{
    VW_INTERFACE(IProxyServiceInvocable, "{B670E164-117C-42AD-A167-7BED7ED77EDA}")
    virtual TGUID GetService() = 0;
    virtual RefPtr<IInterface> GetImplementation() = 0;
    virtual void SetImplementation(IInterface* AImplementation) = 0;
    virtual uint32_t GetTypesClients() = 0;
    virtual bool GetAsynchronePossible() = 0;
    virtual RefPtr<IInvocateurService> GetInvocateur() = 0;
    virtual void SetInvocateur(IInvocateurService* AInvocateur) = 0;
    virtual void ExecuterAppel(QByteArray& AResultat, uint32_t AIndiceMethode, IContexteSerialisation* AContexte,
                               const QByteArray& AParametres, uint32_t AAutorisations) = 0;
};

class TProxyServiceInvocable : public TAvecInterfaces<TObjetSerialisable, IFSPourTrace, IProxyServiceInvocable>
{
    VW_OBJET_SERIALISABLE(TProxyServiceInvocable, TObjetSerialisable)
public:
    TProxyServiceInvocable() : inherited(true) {}
    TProxyServiceInvocable(const TGUID& AGuidService, uint32_t ATypesClients, bool AAsynchronePossible);
    ~TProxyServiceInvocable() override;

    TGUID GetService() override { return Service; }
    RefPtr<IInterface> GetImplementation() override { return Implementation; }
    // An implementation running a call that the proxy lets go (on any thread) is kept until that
    // call is over: the call counts it, and the proxy.
    void SetImplementation(IInterface* AImplementation) override;
    uint32_t GetTypesClients() override { return TypesClients; }
    bool GetAsynchronePossible() override { return AsynchronePossible; }
    RefPtr<IInvocateurService> GetInvocateur() override { return Invocateur; }
    void SetInvocateur(IInvocateurService* AInvocateur) override { Invocateur = AInvocateur; }

    void Invoquer(QByteArray& AResultat, int32_t AIndiceMethode, QByteArray& AParametres, uint32_t AAutorisations);
    virtual bool SansSortie() = 0;
    // Executing side, before anything is decoded: refuses a method index outside the service's
    // own methods and flags that differ from its own description; returns the flags the
    // annex-data handlers are to see, whose authentication bits are the description's.
    virtual uint32_t VerifierAppel(uint32_t AIndiceMethode, uint32_t AAutorisations) = 0;
    // ExecuterAppel once VerifierAppel has accepted the same index and flags.
    virtual void ExecuterAppelVerifie(QByteArray& AResultat, uint32_t AIndiceMethode, IContexteSerialisation* AContexte,
                                      const QByteArray& AParametres, uint32_t AAutorisations)
    {
        ExecuterAppel(AResultat, AIndiceMethode, AContexte, AParametres, AAutorisations);
    }

    // Service and AsynchronePossible travel; the trace form names them.
    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;

    TGUID Service;
    RefPtr<IInterface> Implementation;
    uint32_t TypesClients = 0xFFFFFFFF;
    bool AsynchronePossible = false;
    RefPtr<IInvocateurService> Invocateur;

protected:
    // Implementation's interface of the service (uncounted: Implementation holds the object),
    // found when it is set; nil when it has none.
    void* ServiceImplemente();

private:
    IInterface* FObjetImplemente = nullptr;   // the Implementation FServiceImplemente belongs to
    void* FServiceImplemente = nullptr;
};

class TProxyGeneriqueServiceInvocable;

class TConcentrateurServiceInvocable : public TConcentrateurDInterface
{
    VW_CLASS(TConcentrateurServiceInvocable, TConcentrateurDInterface)
public:
    explicit TConcentrateurServiceInvocable(TProxyGeneriqueServiceInvocable* AProxy) : FProxy(AProxy) {}
    int32_t TraiterAppel(int32_t AIndice, TContexteAppel& AContexte) override;
    void TraiterAppelAdresses(int32_t AIndice, void* AResultat, void* const* AAdresses, int32_t ANombre) override;

private:
    TProxyGeneriqueServiceInvocable* FProxy;   // not counted: it owns us
};

class TProxyGeneriqueServiceInvocable : public TAvecInterfaces<TProxyServiceInvocable, IAvecInfoServiceInvocable>
{
    VW_OBJET_SERIALISABLE(TProxyGeneriqueServiceInvocable, TProxyServiceInvocable)
public:
    TProxyGeneriqueServiceInvocable();
    // AFormat nil: TFSTout.
    TProxyGeneriqueServiceInvocable(IInfoServiceInvocable* AInfoService, uint32_t ATypesClients, bool AAsynchronePossible,
                                    TypeClasseFormatSerialisation AFormat = nullptr);
    ~TProxyGeneriqueServiceInvocable() override;

    // The proxy of a declared interface, with a fresh description of it.
    template <typename I>
    static RefPtr<TProxyGeneriqueServiceInvocable> Pour(uint32_t ATypesClients = 0xFFFFFFFF,
                                                        bool AAsynchronePossible = false);

    // A description received from a peer is checked against the local declaration of its
    // interface; a proxy that may be called asynchronously must have no outputs.
    void SetInfoService(IInfoServiceInvocable* AInfoService);
    RefPtr<IInfoServiceInvocable> GetInfoService() override { return FInfoService; }
    TConcentrateurServiceInvocable* Concentrateur() const { return FConcentrateur; }
    TypeClasseFormatSerialisation GetFormat() const { return FFormat; }

    bool SansSortie() override;
    uint32_t VerifierAppel(uint32_t AIndiceMethode, uint32_t AAutorisations) override;
    void ExecuterAppel(QByteArray& AResultat, uint32_t AIndiceMethode, IContexteSerialisation* AContexte,
                       const QByteArray& AParametres, uint32_t AAutorisations) override;
    void ExecuterAppelVerifie(QByteArray& AResultat, uint32_t AIndiceMethode, IContexteSerialisation* AContexte,
                              const QByteArray& AParametres, uint32_t AAutorisations) override;
    // Calling side: the call of method AIndice whose arguments the frame points at; returns the
    // size of its argument area.
    int32_t MarshallerAppel(int32_t AIndice, TContexteAppel& AContexte);
    // The same call from its values' addresses (the dynamic interface's), when the method is
    // marshalled without containers; false leaves it to a frame.
    bool MarshallerAppelAdresses(int32_t AIndice, void* AResultat, void* const* AAdresses, int32_t ANombre);

    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;

protected:
    // Declared interfaces, then the service GUID, which gives the dynamic interface.
    bool GetInterface(const TGUID& AIid, void** AObj) override;

private:
    // How each method of the local description is marshalled without containers when it can be
    // (see the source).
    struct TMethodeDirecte;
    void PreparerMethodesDirectes();
    const TMethodeDirecte* MethodeDirecte(int32_t AIndice) const;
    // AAdresses: the address of each parameter's value, in the order of the local description.
    void MarshallerAppelDirect(const TMethodeDirecte& AMethode, int32_t AIndice, void* const* AAdresses,
                               IContexteSerialisation* ASerialisation);

    // Read on every call, on both sides: the table first, the checks and errors out of line.
    TInfoMethodeServiceInvocable* MethodeLocale(int32_t AIndice) const
    {
        // One entry per method of the local description, its own methods from index 3.
        if (AIndice >= 3 && size_t(AIndice) < FMethodesLocales.size()) [[likely]]
            return FMethodesLocales[size_t(AIndice)];
        return MethodeHorsTable(AIndice);
    }
    TInfoMethodeServiceInvocable* MethodeHorsTable(int32_t AIndice) const;
    // The flags of the description this proxy holds: adjusted by the service that made it, or the
    // peer's for a proxy received from it. Read at every call, not kept: the service may adjust
    // its description after registering it.
    uint32_t AutorisationsDeclarees(int32_t AIndice) const
    {
        if (TInfoServiceInvocable* d = FInfoServiceConnue) [[likely]] {
            const TInfoMethodeServiceInvocable* m = d->TInfoServiceInvocable::GetMethode(AIndice);
            return d->AutorisationsSpeciales | (m ? m->AutorisationsSpeciales : 0);
        }
        return AutorisationsAutreDescription(AIndice);
    }
    uint32_t AutorisationsAutreDescription(int32_t AIndice) const;

    std::vector<TInfoMethodeServiceInvocable*> FMethodesLocales;
    std::vector<TMethodeDirecte> FMethodesDirectes;
    RefPtr<IInfoServiceInvocable> FInfoService;
    TInfoServiceInvocable* FInfoServiceConnue = nullptr;   // FInfoService when it is one of ours, found once
    TConcentrateurServiceInvocable* FConcentrateur;   // owned, aggregated
    TypeClasseFormatSerialisation FFormat;
};

using TypeTableauProxies = QList<RefPtr<IProxyServiceInvocable>>;

class TListeProxiesServicesInvocables : public TObject
{
    VW_CLASS(TListeProxiesServicesInvocables, TObject)
public:
    TListeProxiesServicesInvocables() = default;

    bool ProxyRecense(const TGUID& AGuidService) const;
    // Raises EProxyNonRecense_GraveNePasIgnorer "Service non recensé %s".
    RefPtr<IProxyServiceInvocable> GetProxy(const TGUID& AGuidService) const;
    // nil removes the entry.
    void SetProxy(const TGUID& AGuidService, IProxyServiceInvocable* AProxy);
    void AjouterProxy(IProxyServiceInvocable* AProxy);
    bool TryGetServiceDeGuid(const TGUID& AGuidService, RefPtr<IInterface>& AService) const;
    RefPtr<IInterface> GetServiceDeGuid(const TGUID& AGuidService) const;
    template <typename I>
    RefPtr<I> GetService() const
    {
        return Interroger<I>(GetServiceDeGuid(I::IID));
    }
    void Vider()
    {
        FDernier = nullptr;
        FProxies.clear();
    }
    TypeTableauProxies TableauProxies(uint32_t ATypeDeClient) const;

    // Executes one incoming call; returns the encoded outputs.
    QByteArray InvoquerService(const TGUID& AGuidService, int32_t AIndiceMethode, const QByteArray& AParametres,
                               const QByteArray& ADonneesAnnexes, IGestionDonneesAnnexes* AGestionDonneesAnnexes,
                               IContexteSerialisation* AContexteSerialisation, uint32_t AAutorisations);

private:
    struct TProxyRecense
    {
        RefPtr<IProxyServiceInvocable> Proxy;
        TProxyServiceInvocable* Local;   // the same object when it is one of ours, found once
    };
    // Nil when not registered; remembers the entry found.
    const TProxyRecense* Trouver(const TGUID& AGuidService) const;
    // Raises EProxyNonRecense_GraveNePasIgnorer.
    const TProxyRecense& Recense(const TGUID& AGuidService) const;

    std::map<TGUID, TProxyRecense> FProxies;
    // The entry found last: a connection calls the same services again and again.
    mutable const std::pair<const TGUID, TProxyRecense>* FDernier = nullptr;
};

// Base of the objects that implement services: registers its proxies when constructed.
class TServiceInvocable : public TObjetInterfacable
{
    VW_CLASS(TServiceInvocable, TObjetInterfacable)
public:
    explicit TServiceInvocable(TListeProxiesServicesInvocables* AListeProxies)
        : TObjetInterfacable(true), FListeProxies(AListeProxies) {}

    void AfterConstruction() override;
    void AjouterProxy(IProxyServiceInvocable* AProxy);

protected:
    // Builds the description of each implemented interface, adjusts it, and registers a proxy.
    virtual void DeclarerProxies() = 0;
    TListeProxiesServicesInvocables* ListeProxies() const { return FListeProxies; }

private:
    TListeProxiesServicesInvocables* FListeProxies;   // not owned
};

// Declares the classes that travel inside proxies, so that a peer's proxies can be read. A
// start-up declaration: the meta-information registry runs it when it is made, in every program
// that links the proxies.
void DeclarerClassesInvocation();

#include "serialisation/invocation/DeclarationService.h"

template <typename I>
RefPtr<TProxyGeneriqueServiceInvocable> TProxyGeneriqueServiceInvocable::Pour(uint32_t ATypesClients,
                                                                              bool AAsynchronePossible)
{
    const RefPtr<TInfoServiceInvocable> d = DescriptionDe<I>();
    return RefPtr<TProxyGeneriqueServiceInvocable>(
        NewObject<TProxyGeneriqueServiceInvocable>(d.Get(), ATypesClients, AAsynchronePossible));
}
