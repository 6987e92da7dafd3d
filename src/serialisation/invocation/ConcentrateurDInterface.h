#pragma once
// Implements a declared service interface whose every method leads to one handler, TraiterAppel,
// with the method's index and a call frame; TransmettreAppel makes such a call on a real
// object of the interface. No code is generated at run time: the implementation of each
// interface is produced at compile time from its one declaration (DeclarationService.h).
#include "core/ObjetInterfacable.h"
#include "serialisation/invocation/ContexteAppel.h"
#include "serialisation/invocation/InfoServiceInvocable.h"
#include <memory>

class TConcentrateurDInterface;

// The implementation of a declared interface, generated for each: its methods fill a frame
// and hand it to the concentrator; its counting and QueryInterface are the concentrator's.
class TInterfaceDynamique
{
public:
    explicit TInterfaceDynamique(TConcentrateurDInterface* AConcentrateur) : FConcentrateur(AConcentrateur) {}
    virtual ~TInterfaceDynamique() = default;
    TInterfaceDynamique(const TInterfaceDynamique&) = delete;
    TInterfaceDynamique& operator=(const TInterfaceDynamique&) = delete;

    virtual IInterface* Identite() = 0;
    virtual void* PointeurInterface() = 0;   // of the declared interface's type

protected:
    HRESULT VwQueryInterface(const TGUID& AIid, void** AObj);
    int32_t VwAddRef();
    int32_t VwRelease();
    // AResultat: the caller's result variable or nil; AAdresses: one per declared parameter.
    void VwAppeler(int32_t AIndice, void* AResultat, void* const* AAdresses, int32_t ANombre);

private:
    TConcentrateurDInterface* FConcentrateur;
};

struct TDeclarationService;

class TConcentrateurDInterface : public TObjetInterfacable
{
    VW_CLASS(TConcentrateurDInterface, TObjetInterfacable)
public:
    TConcentrateurDInterface() : TObjetInterfacable(false) {}
    ~TConcentrateurDInterface() override;

    // Binds to the local declaration of the described interface. A description that is not the
    // local one (received from a peer) is checked against it; the frames are always laid out
    // by the local one. An interface without a local declaration gets no implementation.
    void GenererCodesInjectes(IInfoServiceInvocable* ADescription);
    // The description that lays out the frames (the local one), nil before binding.
    IInfoServiceInvocable* DescriptionLocale() const { return FDescriptionLocale.Get(); }
    const TDeclarationService* Declaration() const { return FDeclaration; }

    RefPtr<IInterface> GetInterfaceDynamique();
    // The dynamic interface as a pointer of the declared type, counted, when AIid is its GUID.
    bool DonnerInterfaceDynamique(const TGUID& AIid, void** AObj);

    // The size of the call's argument area. Indices 0 to 2 are QueryInterface, AddRef and Release
    // of the concentrator; descendants handle the others and call this for those three.
    virtual int32_t TraiterAppel(int32_t AIndice, TContexteAppel& AContexte);
    // Calls method AIndice of ACible, an object of the declared interface, with the frame's
    // values; for indices 0 to 2 returns the target's integer result.
    int64_t TransmettreAppel(IInterface* ACible, int32_t AIndice, TContexteAppel& AContexte);

protected:
    bool GetInterface(const TGUID& AIid, void** AObj) override;

private:
    RefPtr<IInfoServiceInvocable> FDescriptionLocale;
    const TDeclarationService* FDeclaration = nullptr;
    std::unique_ptr<TInterfaceDynamique> FInterfaceDynamique;
};
