#pragma once
// Annex data: a block of bytes that travels beside the parameters of every remote call. A
// handler writes its part on the calling side and reads it on the executing side, where what it
// read becomes a backend transaction begun before the call and ended after it. The composite
// handler lets several handlers share one block: each reads its own part in member order, so
// both sides must hold the same handlers in the same order.
#include "serialisation/ObjetSerialisable.h"
#include <QList>

struct ITransactionBackendServices : virtual IInterface
{
    VW_INTERFACE(ITransactionBackendServices, "{64581BE2-A6FB-4FC4-ADB0-9FC845844877}")
    // AArgument is passed through unchanged (the list of services that runs calls passes nil).
    virtual void Debuter(IInterface* AArgument) = 0;
    virtual void Terminer(bool ASucces) = 0;
};

struct IGestionDonneesAnnexes : virtual IInterface
{
    VW_INTERFACE(IGestionDonneesAnnexes, "{92CBCDB6-8F4A-44B7-BB23-2BEBB36FE65E}")
    // Calling side: writes this handler's part, given the call's flags.
    virtual void EcrireDonneesAnnexes(IFormatter* AFormateur, uint32_t AAutorisations) = 0;
    // Executing side: reads it back; nil when there is nothing to begin.
    virtual RefPtr<ITransactionBackendServices> LireDonneesAnnexes(IFormatter* AFormateur, uint32_t AAutorisations) = 0;
};

using TypeGestionsDonneesAnnexes = QList<RefPtr<IGestionDonneesAnnexes>>;
using TypeTransactionsBackendServices = QList<RefPtr<ITransactionBackendServices>>;

// Its members arrive from the peer: Deserialiser is the only thing that fills them.
class TGestionDonneesAnnexesComposee : public TAvecInterfaces<TObjetSerialisable, IGestionDonneesAnnexes>
{
    VW_OBJET_SERIALISABLE(TGestionDonneesAnnexesComposee, TObjetSerialisable)
public:
    TGestionDonneesAnnexesComposee() : inherited(true) {}

    void EcrireDonneesAnnexes(IFormatter* AFormateur, uint32_t AAutorisations) override;
    RefPtr<ITransactionBackendServices> LireDonneesAnnexes(IFormatter* AFormateur, uint32_t AAutorisations) override;

    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;

    const TypeGestionsDonneesAnnexes& Gestions() const { return FGestions; }

private:
    TypeGestionsDonneesAnnexes FGestions;
};

class TTransactionBackendServicesComposee : public TAvecInterfaces<TObjetInterfacable, ITransactionBackendServices>
{
    VW_CLASS(TTransactionBackendServicesComposee, TObjetInterfacable)
public:
    // None of the transactions is nil.
    explicit TTransactionBackendServicesComposee(const TypeTransactionsBackendServices& ATransactions)
        : inherited(true), FTransactions(ATransactions) {}

    // Begins them in order; when one raises, those already begun end with false, last first.
    void Debuter(IInterface* AArgument) override;
    // Ends them all, last first.
    void Terminer(bool ASucces) override;

private:
    TypeTransactionsBackendServices FTransactions;
};
