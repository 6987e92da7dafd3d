#pragma once
// The caller's preferred interface languages beside every remote call, so that a server answers
// in the caller's languages: a count (32 bits) then that many LANGIDs (16 bits each), both
// little-endian, in order of preference. The executing thread takes the caller's list for the
// time of the call.
#include "core/system/LanguesInterface.h"
#include "serialisation/GestionDonneesAnnexes.h"

class TGestionDonneesAnnexesPreferencesLinguistiques : public TAvecInterfaces<TObjetSerialisable, IGestionDonneesAnnexes>
{
    VW_OBJET_SERIALISABLE(TGestionDonneesAnnexesPreferencesLinguistiques, TObjetSerialisable)
public:
    TGestionDonneesAnnexesPreferencesLinguistiques() : inherited(true) {}

    // Nothing under a client-server notification (0x10).
    void EcrireDonneesAnnexes(IFormatter* AFormateur, uint32_t AAutorisations) override;
    // A count that the bytes left cannot hold is a read error, raised before any allocation; a
    // call without any block (sent before the caller had our handlers) makes no transaction.
    RefPtr<ITransactionBackendServices> LireDonneesAnnexes(IFormatter* AFormateur, uint32_t AAutorisations) override;
};

class TTransactionBackendServicesPreferencesLinguistiques
    : public TAvecInterfaces<TObjetInterfacable, ITransactionBackendServices>
{
    VW_CLASS(TTransactionBackendServicesPreferencesLinguistiques, TObjetInterfacable)
public:
    explicit TTransactionBackendServicesPreferencesLinguistiques(const QList<TLangId>& ALangues)
        : inherited(true), FLangues(ALangues) {}

    // The thread's own list is saved, then replaced by the caller's.
    void Debuter(IInterface* AArgument) override;
    // The saved list comes back.
    void Terminer(bool ASucces) override;

    const QList<TLangId>& Langues() const { return FLangues; }

private:
    QList<TLangId> FLangues;
    QList<TLangId> FLanguesAvant;
    bool FDebute = false;
};
