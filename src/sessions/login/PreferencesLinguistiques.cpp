#include "sessions/login/PreferencesLinguistiques.h"

namespace {

constexpr uint32_t NotificationCS = 0x10;

} // namespace

void TGestionDonneesAnnexesPreferencesLinguistiques::EcrireDonneesAnnexes(IFormatter* AFormateur, uint32_t AAutorisations)
{
    if (AAutorisations & NotificationCS) return;
    const QList<TLangId> langues = GetLanguesInterfaceThread();
    AFormateur->EcrireInteger(int32_t(langues.size()));
    for (TLangId l : langues) AFormateur->EcrireWord(l);
}

RefPtr<ITransactionBackendServices> TGestionDonneesAnnexesPreferencesLinguistiques::LireDonneesAnnexes(IFormatter* AFormateur,
                                                                                                     uint32_t AAutorisations)
{
    if (AAutorisations & NotificationCS) return {};
    // a call made before the caller knew our handlers (the proxies' own check) carries no block
    if (OctetsRestantsFormateur(AFormateur) == 0) return {};
    const int32_t n = LireNombreElements(AFormateur, int32_t(sizeof(TLangId)));
    QList<TLangId> langues;
    // when the stream cannot tell what is left, the list grows with what is actually read
    langues.reserve(qMin<int64_t>(n, PremiereReserveElements));
    for (int32_t i = 0; i < n; ++i) langues.append(AFormateur->LireWord());
    return RefPtr<ITransactionBackendServices>(NewObject<TTransactionBackendServicesPreferencesLinguistiques>(langues));
}

void TTransactionBackendServicesPreferencesLinguistiques::Debuter(IInterface*)
{
    FLanguesAvant = GetLanguesPropresThread();
    DefinirLanguesInterfaceThread(FLangues);
    FDebute = true;
}

void TTransactionBackendServicesPreferencesLinguistiques::Terminer(bool)
{
    if (std::exchange(FDebute, false)) DefinirLanguesInterfaceThread(FLanguesAvant);
}
