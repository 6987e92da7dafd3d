#pragma once
// The service locator: interface GUID -> the object that provides it.
#include "core/ClasseFinalisable.h"
#include "core/Exception.h"
#include "core/ObjetInterfacable.h"
#include <QList>

VW_EXCEPTION_CLASS(EExtensionNonSupportee_GraveNePasIgnorer, Exception);

class TDictionnaireExtensions : public TObject
{
    VW_CLASS(TDictionnaireExtensions, TObject)
public:
    // AOrdreStrictSuppressions: when emptied or freed, the table releases its extensions one by
    // one, the last registered first (services registered later may use earlier ones); otherwise
    // in no particular order.
    explicit TDictionnaireExtensions(bool AOrdreStrictSuppressions = false)
        : FOrdreStrictSuppressions(AOrdreStrictSuppressions)
    {
    }
    ~TDictionnaireExtensions() override;

    virtual void SupprimerExtensionObjet(IInterface* AExtension);
    // A nil extension is ignored; a GUID already present raises "Doublons non autorisés".
    virtual void AjouterExtension(const TGUID& AGuid, IInterface* AExtension);
    virtual void AjouterExtensions(const QList<TGUID>& AGuids, IInterface* AExtension);
    virtual void SupprimerExtension(const TGUID& AGuid);

    bool Connait(const TGUID& AGuid) const;
    // AObj receives the pointer of the GUID's interface type, counted.
    bool TryGetNonType(const TGUID& AGuid, void** AObj) const;
    void* GetNonType(const TGUID& AGuid) const;
    bool EstVide() const { return FExtensions.isEmpty(); }
    void Vider();
    bool OrdreStrictSuppressions() const { return FOrdreStrictSuppressions; }

    template <typename I>
    bool TryGet(RefPtr<I>& AOut) const
    {
        void* p = nullptr;
        const bool ok = TryGetNonType(GuidDInterface<I>(), &p);
        AOut = RefPtr<I>::Adopter(static_cast<I*>(p));
        return ok;
    }
    template <typename I>
    RefPtr<I> Get() const
    {
        return RefPtr<I>::Adopter(static_cast<I*>(GetNonType(GuidDInterface<I>())));
    }
    template <typename I>
    void Ajouter(I* AExtension)
    {
        AjouterExtension(GuidDInterface<I>(), AExtension);
    }

private:
    QHash<TGUID, RefPtr<IInterface>> FExtensions;
    bool FOrdreStrictSuppressions;
    QList<TGUID> FOrdre;   // registration order, kept in the strict order only
};

class TSingletonDictionnaireExtensions : public TClasseFinalisable
{
    VW_CLASS(TSingletonDictionnaireExtensions, TClasseFinalisable)
    VW_CLASSE_FINALISABLE(TSingletonDictionnaireExtensions)
public:
    // The process-wide table; belongs to the first thread that asks for it. The call that creates
    // it gives its order of removals; later calls do not change it.
    static TDictionnaireExtensions* GetDictionnaireExtensions(bool AOrdreStrictSuppressions = false);
    static void AjouterExtensions(const QList<TGUID>& AGuids, IInterface* AExtension);
    static void SupprimerExtension(const TGUID& AGuid);
    static void Finaliser();
};
