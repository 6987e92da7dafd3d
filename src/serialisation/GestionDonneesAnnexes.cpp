#include "serialisation/GestionDonneesAnnexes.h"

void TGestionDonneesAnnexesComposee::EcrireDonneesAnnexes(IFormatter* AFormateur, uint32_t AAutorisations)
{
    const TypeGestionsDonneesAnnexes gestions = FGestions;   // a member may change the list
    for (const auto& g : gestions)
        if (g) g->EcrireDonneesAnnexes(AFormateur, AAutorisations);
}

RefPtr<ITransactionBackendServices> TGestionDonneesAnnexesComposee::LireDonneesAnnexes(IFormatter* AFormateur,
                                                                                     uint32_t AAutorisations)
{
    const TypeGestionsDonneesAnnexes gestions = FGestions;
    TypeTransactionsBackendServices transactions;
    for (const auto& g : gestions) {
        if (!g) continue;   // a member received as "NIL" has no part
        if (auto t = g->LireDonneesAnnexes(AFormateur, AAutorisations)) transactions.append(t);
    }
    if (transactions.isEmpty()) return {};
    if (transactions.size() == 1) return transactions.first();
    return RefPtr<ITransactionBackendServices>(NewObject<TTransactionBackendServicesComposee>(transactions));
}

void TGestionDonneesAnnexesComposee::Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
{
    inherited::Serialiser(AFormateur, AFormat);
    AFormateur->EcrireInteger(int32_t(FGestions.size()));
    for (const auto& g : FGestions) AFormateur->SerialiserInterface(g.Get(), AFormat);
}

void TGestionDonneesAnnexesComposee::Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
{
    inherited::Deserialiser(AFormateur, AFormat);
    const int32_t n = LireNombreElements(AFormateur, 4);
    TypeGestionsDonneesAnnexes gestions;
    for (int32_t i = 0; i < n; ++i)
        gestions.append(AFormateur->DeserialiserInterfaceDe<IGestionDonneesAnnexes>(AFormat));
    FGestions = gestions;
}

void TTransactionBackendServicesComposee::Debuter(IInterface* AArgument)
{
    for (qsizetype i = 0; i < FTransactions.size(); ++i) {
        try {
            FTransactions[i]->Debuter(AArgument);
        } catch (...) {
            for (qsizetype j = i - 1; j >= 0; --j) FTransactions[j]->Terminer(false);
            throw;
        }
    }
}

void TTransactionBackendServicesComposee::Terminer(bool ASucces)
{
    for (qsizetype i = FTransactions.size() - 1; i >= 0; --i) FTransactions[i]->Terminer(ASucces);
}
