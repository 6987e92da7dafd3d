/*
 * Holds a local copy of a server's security parameters, connected stations and saturation dates,
 * so that they can be read without a call to the server. Actualiser obtains the service through
 * TryGetServiceSecurite, which by default asks the virtual TryGetInvocateur for an invoker and
 * searches its list of proxies. The derived class thus decides whether the server can be called at
 * all.
 */
#include "console/dataservers/GestionCacheParametresSecurite.h"

#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "core/Exception.h"
#include "servers/GestionServeurAdministreSignale.h"

bool TGestionCacheParametresSecurite::TryGetServiceSecurite(RefPtr<IServiceSecuriteServeurTCP>& AService)
{
    // Cleared first, so that false comes with a null service and not with one left by the caller.
    // A proxy found by GUID but lacking the interface at Interroger also ends in false.
    AService = nullptr;
    RefPtr<IInterlocuteur> invocateur;
    if (!TryGetInvocateur(invocateur) || !invocateur || !invocateur->GetListeProxies()) return false;
    RefPtr<IInterface> proxy;
    if (!invocateur->GetListeProxies()->TryGetServiceDeGuid(GuidDInterface<IServiceSecuriteServeurTCP>(), proxy)) return false;
    AService = Interroger<IServiceSecuriteServeurTCP>(proxy);
    return bool(AService);
}

// Follows the path of TryGetServiceSecurite with the journal's GUID, and stops the same way
// without invoker, proxy list or proxy.
bool TGestionCacheParametresSecurite::TryGetServiceJournal(RefPtr<IServiceFournisseurJournalEvenements>& AService)
{
    AService = nullptr;
    RefPtr<IInterlocuteur> invocateur;
    if (!TryGetInvocateur(invocateur) || !invocateur || !invocateur->GetListeProxies()) return false;
    RefPtr<IInterface> proxy;
    if (!invocateur->GetListeProxies()->TryGetServiceDeGuid(GuidDInterface<IServiceFournisseurJournalEvenements>(), proxy)) return false;
    AService = Interroger<IServiceFournisseurJournalEvenements>(proxy);
    return bool(AService);
}

// Exceptions of the service are not caught here, unlike in EffacerBlackList: they go to whoever
// asked for the refresh.
void TGestionCacheParametresSecurite::Actualiser()
{
    RefPtr<IServiceSecuriteServeurTCP> service;
    if (!TryGetServiceSecurite(service)) return;
    int32_t niveau = 0;
    bool filtrage = false, interdiction = false;
    TypeParametreInterdictionApplication applications;
    TypePlagesIpBlacklistage plages;
    service->GetParametres(niveau, filtrage, interdiction, applications, plages);
    TArrayIPPosteConnecte postes = service->GetListePostesConnectes();
    TArrayDatesSaturation dates = service->GetDatesSaturation();
    // kept only once the three answers came: a failed call leaves the previous values whole
    NiveauSecurite = niveau;
    FiltrageDesApplications = filtrage;
    GererParInterdiction = interdiction;
    InterdictionApplication = applications;
    PlagesIpBlacklistage = plages;
    PostesConnectes = std::move(postes);
    DatesSaturation = std::move(dates);
}

// Copies the cache without calling the server; before a first successful Actualiser the level is 0
// and both flags are false.
void TGestionCacheParametresSecurite::GetParametres(int32_t& ANiveau, bool& AFiltrage, bool& AGererParInterdiction,
                                                    TypeParametreInterdictionApplication& AInterdiction,
                                                    TypePlagesIpBlacklistage& APlages) const
{
    ANiveau = NiveauSecurite;
    AFiltrage = FiltrageDesApplications;
    AGererParInterdiction = GererParInterdiction;
    AInterdiction = InterdictionApplication;
    APlages = PlagesIpBlacklistage;
}

// The cached values are not reread here; they change at the next Actualiser.
void TGestionCacheParametresSecurite::EffacerBlackList()
{
    RefPtr<IServiceSecuriteServeurTCP> service;
    if (!TryGetServiceSecurite(service)) return;
    try {
        service->EffacerBlackList();
    } catch (const Exception& e) {
        MessageInformationSansTitre(e.Message());
    }
}

TGestionASCacheParametresSecurite::TGestionASCacheParametresSecurite(TEntiteAdministrable* AEntite, int32_t AMasque)
    : inherited(false), FEntite(AEntite), FMasque(AMasque)
{
    // Registered under the base class, so that a lookup by TGestionCacheParametresSecurite finds
    // this variant.
    if (FEntite) FEntite->EnregistrerObjet(TGestionCacheParametresSecurite::StaticClass(), this, true, true, true);
}

bool TGestionASCacheParametresSecurite::TryGetInvocateur(RefPtr<IInterlocuteur>& AInvocateur)
{
    AInvocateur = nullptr;
    // locked, the entity has no session key: every call would be refused at each refresh
    auto* serveur = dynamic_cast<TGestionServeurAdministreSignale*>(FEntite);
    // The cast gives null for a null entity as well as for one of another type, so this one test
    // covers both.
    if (!serveur || serveur->Verrouille) return false;
    AInvocateur = serveur->GetInvocateur(FMasque);
    return bool(AInvocateur);
}
