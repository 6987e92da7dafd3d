#pragma once
// Implements a declared service interface whose every method leads to one handler, TraiterAppel,
// with the method's index and a call frame; TransmettreAppel makes such a call on a real
// object of the interface. No code is generated at run time: the implementation of each
// interface is produced at compile time from its one declaration (DeclarationService.h).
#include "core/ClasseFinalisable.h"
#include "core/ObjetInterfacable.h"
#include "serialisation/invocation/ContexteAppel.h"
#include "serialisation/invocation/InfoServiceInvocable.h"
#include <memory>
#include <vector>

class TConcentrateurDInterface;

struct TDeclarationService;

// The implementation of a declared interface, generated for each: its methods fill a frame
// and hand it to the concentrator; its counting and QueryInterface are the concentrator's.
// Once its concentrator is destroyed it is disarmed, not freed (TInjecteurCode): a stale
// pointer to it then raises "Tentative d'accès à du code dynamique libéré." instead of
// reaching freed memory.
class TInterfaceDynamique
{
public:
    explicit TInterfaceDynamique(TConcentrateurDInterface* AConcentrateur) : FConcentrateur(AConcentrateur) {}
    virtual ~TInterfaceDynamique() = default;
    TInterfaceDynamique(const TInterfaceDynamique&) = delete;
    TInterfaceDynamique& operator=(const TInterfaceDynamique&) = delete;

    virtual IInterface* Identite() = 0;
    virtual void* PointeurInterface() = 0;   // of the declared interface's type
    virtual const TDeclarationService& Declaration() const = 0;

    void Armer(TConcentrateurDInterface* AConcentrateur) { FConcentrateur = AConcentrateur; }
    bool EstArmee() const { return FConcentrateur != nullptr; }

protected:
    HRESULT VwQueryInterface(const TGUID& AIid, void** AObj);
    int32_t VwAddRef();
    int32_t VwRelease();
    // AResultat: the caller's result variable or nil; AAdresses: one per declared parameter.
    void VwAppeler(int32_t AIndice, void* AResultat, void* const* AAdresses, int32_t ANombre);

private:
    TConcentrateurDInterface* Concentrateur() const;

    TConcentrateurDInterface* FConcentrateur;
};

using TypeInterfaceDynamique = std::unique_ptr<TInterfaceDynamique>;

// Keeps the dynamic interfaces of destroyed concentrators, disarmed, for ten minutes before
// freeing them; a new concentrator of the same interface may take one back before that time.
class TInjecteurCode
{
public:
    static constexpr uint64_t DelaiRecyclageMs = 600000;

    // AHorloge: the tick count in ms (tests give their own).
    explicit TInjecteurCode(uint64_t (*AHorloge)() = nullptr);
    ~TInjecteurCode();
    TInjecteurCode(const TInjecteurCode&) = delete;
    TInjecteurCode& operator=(const TInjecteurCode&) = delete;

    // The first released interface of that declaration (whatever its age), else a new one;
    // either way armed for AConcentrateur. Expired ones are freed on the way.
    TypeInterfaceDynamique AllouerMemoire(const TDeclarationService& ADeclaration, TConcentrateurDInterface* AConcentrateur);
    // Disarms it and keeps it for DelaiRecyclageMs.
    void LibererMemoire(TypeInterfaceDynamique AInterface);
    int32_t NombreARecycler() const;

private:
    struct TypeTableauARecycler
    {
        TypeInterfaceDynamique Interface;
        uint64_t Expiration;
    };
    void PurgerTableaux(uint64_t AMaintenant);

    uint64_t (*FHorloge)();
    std::vector<TypeTableauARecycler> FTableauxARecycler;
};

// The one injector of the process, made on first use and finalised at the early stage.
class TSingletonInjecteurCode : public TClasseFinalisable
{
    VW_CLASS(TSingletonInjecteurCode, TClasseFinalisable)
    VW_CLASSE_FINALISABLE(TSingletonInjecteurCode)
public:
    static TypeInterfaceDynamique AllouerMemoire(const TDeclarationService& ADeclaration,
                                                 TConcentrateurDInterface* AConcentrateur);
    // Without an injector (after finalisation) the interface is freed at once.
    static void LibererMemoire(TypeInterfaceDynamique AInterface);
    static void Finaliser();
};

class TConcentrateurDInterface : public TObjetInterfacable
{
    VW_CLASS(TConcentrateurDInterface, TObjetInterfacable)
public:
    TConcentrateurDInterface() : TObjetInterfacable(false) {}
    // Disarms the dynamic interface and hands it to the injector.
    ~TConcentrateurDInterface() override;

    // Binds to the local declaration of the described interface. A description that is not the
    // local one (received from a peer) is checked against it; the frames are always laid out
    // by the local one. An interface without a local declaration gets no implementation.
    void GenererCodesInjectes(IInfoServiceInvocable* ADescription);
    // The description that lays out the frames (the local one), nil before binding.
    IInfoServiceInvocable* DescriptionLocale() const { return FDescriptionLocale.Get(); }
    // Method AIndice of the local description, nil out of range or before binding: read on
    // every call, so not through the interface.
    TInfoMethodeServiceInvocable* MethodeLocale(int32_t AIndice) const
    {
        return FDescriptionLocale ? FDescriptionLocale->TInfoServiceInvocable::GetMethode(AIndice) : nullptr;
    }
    int32_t NombreMethodesLocales() const
    {
        return FDescriptionLocale ? FDescriptionLocale->TInfoServiceInvocable::GetNombreMethodes() : 0;
    }
    const TDeclarationService* Declaration() const { return FDeclaration; }

    RefPtr<IInterface> GetInterfaceDynamique();
    // The dynamic interface as a pointer of the declared type, counted, when AIid is its GUID.
    bool DonnerInterfaceDynamique(const TGUID& AIid, void** AObj);

    // The size of the call's argument area. Indices 0 to 2 are QueryInterface, AddRef and Release
    // of the concentrator; descendants handle the others and call this for those three.
    virtual int32_t TraiterAppel(int32_t AIndice, TContexteAppel& AContexte);
    // A call of the dynamic interface's method AIndice (3 and up) with its values' addresses
    // (VwAppeler's): checked, laid out in a frame and handed to TraiterAppel, unless a descendant
    // carries it without a frame.
    virtual void TraiterAppelAdresses(int32_t AIndice, void* AResultat, void* const* AAdresses, int32_t ANombre);
    // Calls method AIndice of ACible, an object of the declared interface, with the frame's
    // values; for indices 0 to 2 returns the target's integer result.
    int64_t TransmettreAppel(IInterface* ACible, int32_t AIndice, TContexteAppel& AContexte);
    // The same call of a declared method (index 3 and up) on ACible, already a pointer of the
    // declared interface that the caller holds for the call; AMethode its local description.
    void TransmettreAppelA(void* ACible, int32_t AIndice, const TInfoMethodeServiceInvocable* AMethode,
                           TContexteAppel& AContexte);

protected:
    bool GetInterface(const TGUID& AIid, void** AObj) override;

private:
    RefPtr<TInfoServiceInvocable> FDescriptionLocale;
    const TDeclarationService* FDeclaration = nullptr;
    TypeInterfaceDynamique FInterfaceDynamique;
};

// The dispatch of a multicast invoker, which the concentrator hands every call of the service's
// own methods (index 3 and up) with its frame.
class IInvocateurMethodes
{
public:
    virtual void InvoquerMethode(int32_t AIndice, TContexteAppel& AContexte) = 0;
    // The same call with its values' addresses in AMethode's order (the result first, when there
    // is one); by default laid out in a frame for InvoquerMethode.
    virtual void InvoquerMethodeAdresses(int32_t AIndice, const TInfoMethodeServiceInvocable* AMethode,
                                         void* const* AAdresses);

protected:
    ~IInvocateurMethodes() = default;
};

// The concentrator of a multicast invoker: aggregated in it (its counting and QueryInterface are
// the invoker's), it fans each call out through the invoker, which delivers it to every
// subscriber with TransmettreAppel.
class TConcentrateurInvocateurMultiple : public TConcentrateurDInterface
{
    VW_CLASS(TConcentrateurInvocateurMultiple, TConcentrateurDInterface)
public:
    // AConteneur: the invoker's IInterface; AInvocateur: the invoker, which owns this object.
    TConcentrateurInvocateurMultiple(IInterface* AConteneur, IInvocateurMethodes* AInvocateur);
    int32_t TraiterAppel(int32_t AIndice, TContexteAppel& AContexte) override;
    // The dynamic interface's calls reach the invoker with their values' addresses, no frame.
    void TraiterAppelAdresses(int32_t AIndice, void* AResultat, void* const* AAdresses, int32_t ANombre) override;

private:
    IInvocateurMethodes* FInvocateur;   // not counted: it owns us
};
