/*
 * Acts as the server's end of the login side-data test. For an incoming call the composite lets
 * its members read in turn: the recorder copies the bytes and rewinds, then the token and language
 * handlers read them. Observer reports what that left behind, namely the recorder's static copy,
 * the session last activated and the languages of the running thread, so it depends on the side
 * data having been read first.
 */
#include "sessions/login/LoginDeuxProcessus_testsupport.h"
#include "core/Stream.h"
#include "sessions/login/DeclarationsLogin.h"
#include "sessions/login/JetonsLogin.h"
#include "sessions/login/PreferencesLinguistiques.h"

QByteArray TEnregistreurAnnexesEssai::Dernieres;

RefPtr<ITransactionBackendServices> TEnregistreurAnnexesEssai::LireDonneesAnnexes(IFormatter* AFormateur, uint32_t)
{
    TStream* flux = AFormateur->GetFlux();
    const int64_t position = flux->GetPosition();
    Dernieres = QByteArray(int(flux->GetSize() - position), '\0');
    flux->ReadBuffer(Dernieres.data(), Dernieres.size());
    // Without the rewind the token handler would start past its own bytes.
    flux->SetPosition(position);
    return {};
}

RefPtr<ISessionUtilisateur> TSessionsServeurEssai::ActiverSession(const TGUID& AIdSession, bool)
{
    Courante = AIdSession;
    return RefPtr<ISessionUtilisateur>(NewObject<TSessionUtilisateurEssai>());
}

QByteArray TServiceLoginEssai::Observer(TSortie<TGUID> AJeton, TSortie<QString> ALangues)
{
    AJeton = FSessions->Courante;
    QStringList langues;
    // Base 16 without padding: 0x0413 and 0x0809 come back as "413,809".
    for (TLangId l : GetLanguesPropresThread()) langues << QString::number(l, 16);
    ALangues = langues.join(u',');
    return TEnregistreurAnnexesEssai::Dernieres;
}

void TServiceLoginEssai::DeclarerProxies()
{
    AjouterProxy(TProxyGeneriqueServiceInvocable::Pour<IServiceLoginEssai>().Get());
}

void DeclarerClassesLoginEssai()
{
    DeclarerClassesLogin();
    TGestionDonneesAnnexesComposee::DeclarerMetaInfoClasse();
    TEnregistreurAnnexesEssai::DeclarerMetaInfoClasse();
}

TAnnexesServeurEssai::TAnnexesServeurEssai(IGestionSessionsUtilisateurs* ASessions)
{
    // The recorder must stay first, since it copies only from the stream's current position on.
    // The test looks for the token handler at index 1 and the language handler at index 2.
    FMembres = {RefPtr<IGestionDonneesAnnexes>(NewObject<TEnregistreurAnnexesEssai>()),
                RefPtr<IGestionDonneesAnnexes>(NewObject<TGestionDonneesAnnexesJetonsLogin>(nullptr, ASessions)),
                RefPtr<IGestionDonneesAnnexes>(NewObject<TGestionDonneesAnnexesPreferencesLinguistiques>())};
}

void TAnnexesServeurEssai::EcrireDonneesAnnexes(IFormatter* AFormateur, uint32_t AAutorisations)
{
    for (const auto& g : FMembres) g->EcrireDonneesAnnexes(AFormateur, AAutorisations);
}

RefPtr<ITransactionBackendServices> TAnnexesServeurEssai::LireDonneesAnnexes(IFormatter* AFormateur, uint32_t AAutorisations)
{
    TypeTransactionsBackendServices transactions;
    for (const auto& g : FMembres)
        if (auto t = g->LireDonneesAnnexes(AFormateur, AAutorisations)) transactions.append(t);
    // Every member has read by now, and null tells the caller that none returned a transaction.
    if (transactions.isEmpty()) return {};
    return RefPtr<ITransactionBackendServices>(NewObject<TTransactionBackendServicesComposee>(transactions));
}

void TAnnexesServeurEssai::Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
{
    // the composite's stored form: its count, then each member
    AFormateur->EcrireInteger(int32_t(FMembres.size()));
    for (const auto& g : FMembres) AFormateur->SerialiserInterface(g.Get(), AFormat);
}
