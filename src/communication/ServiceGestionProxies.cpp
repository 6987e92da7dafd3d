/*
 * Offers an interlocutor's service proxies to its peer and fetches the peer's in return. The
 * serving side answers RecupererProxies from its lists; the fetching side calls it through a proxy
 * built by hand, then fills its own lists with the result. FEtatProxies guards the fetch: 0 allows
 * one, 1 marks one in progress and 2 lets further managers be relayed. DesabonnerProxies puts it
 * back to 0, which a fetch still in progress checks when its remote calls return.
 */
#include "communication/ServiceGestionProxies.h"
#include "core/ResourceString.h"

VW_RESOURCESTRING(SAucuneFabriqueInvocateurs, "L'interlocuteur n'a pas de fabrique d'invocateurs : ses services distants sont inaccessibles.");

// --- the proxy management service ---

RefPtr<TInfoServiceInvocable> TServiceGestionProxies::Description()
{
    // Used by both the serving and the fetching side, so that the two proxies carry the same
    // special authorisations.
    const RefPtr<TInfoServiceInvocable> d = DescriptionDe<IServiceGestionProxies>();
    d->SetAutorisationsSpeciales(AutorisationsServiceGestionProxies);
    return d;
}

void TServiceGestionProxies::DeclarerProxies()
{
    const RefPtr<TInfoServiceInvocable> d = Description();
    // ChargerProxiesDistants builds its proxy with the same 0x80000000 and also passes a class
    // format: change both places together.
    const RefPtr<TProxyGeneriqueServiceInvocable> proxy(
        NewObject<TProxyGeneriqueServiceInvocable>(d.Get(), 0x80000000, false, FClasseFormat));
    proxy->SetImplementation(static_cast<IServiceGestionProxies*>(this));
    AjouterProxy(proxy.Get());
}

void TServiceGestionProxies::RecupererProxies(uint32_t ATypeDeClient, TSortie<TypeTableauProxies> ATableauProxies,
                                              TSortie<RefPtr<IGestionDonneesAnnexes>> AGestion,
                                              TSortie<TypeTableauProxies> ATableauProxiesNotif)
{
    // The client type selects the proxies of both tables; the fetching side passes its invoker's
    // GetAttributsCible().
    ATableauProxies = ListeProxies()->TableauProxies(ATypeDeClient);
    AGestion = FInterlocuteur->GetGestionDonneesAnnexes();
    // Without a notifications manager the caller receives an empty table.
    ATableauProxiesNotif = FGestionnaireCS ? FGestionnaireCS->TableauProxies(ATypeDeClient) : TypeTableauProxies();
}

// --- the application-constraints verification ---

void TServiceVerificationContraintesApplicatives::DeclarerProxies()
{
    const RefPtr<TInfoServiceInvocable> d = DescriptionDe<IServiceVerificationContraintesApplicatives>();
    // Set on this method alone, unlike the management service, whose authorisations are set on the
    // whole description.
    d->GetMethodeParNom(QStringLiteral("VerifierContraintesApplicatives"))->AutorisationsSpeciales =
        DrapeauxMessage::ChiffrementConnexion;
    const RefPtr<TProxyGeneriqueServiceInvocable> proxy(
        NewObject<TProxyGeneriqueServiceInvocable>(d.Get(), 0xFFFFFFFF, false));
    proxy->SetImplementation(static_cast<IServiceVerificationContraintesApplicatives*>(this));
    AjouterProxy(proxy.Get());
}

// --- fetching ---

RefPtr<IGestionDonneesAnnexes> ChargerProxiesDistants(TListeProxiesServicesInvocables* AListe,
                                                      IInvocateurService* AInvocateur,
                                                      TGestionnaireInvocateursMultiplesCS* AGestionnaireCS,
                                                      TypeClasseFormatSerialisation AClasseFormat)
{
    const RefPtr<TInfoServiceInvocable> d = TServiceGestionProxies::Description();
    // Built by hand because the remote proxies, from which a service could be looked up, are only
    // obtained by this very call.
    const RefPtr<TProxyGeneriqueServiceInvocable> gestion(
        NewObject<TProxyGeneriqueServiceInvocable>(d.Get(), 0x80000000, false, AClasseFormat));
    gestion->SetInvocateur(AInvocateur);
    TypeTableauProxies proxies, proxiesNotif;
    RefPtr<IGestionDonneesAnnexes> annexes;
    Interroger<IServiceGestionProxies>(gestion)->RecupererProxies(AInvocateur->GetAttributsCible(), proxies, annexes,
                                                                  proxiesNotif);
    for (const RefPtr<IProxyServiceInvocable>& p : proxies) {
        // Null entries are skipped, here and in the notification table.
        if (!p) continue;
        p->SetInvocateur(AInvocateur);
        AListe->AjouterProxy(p.Get());
    }
    // These proxies go to the notifications manager, not to AListe, and get no invoker here.
    // Without a manager they are dropped.
    if (AGestionnaireCS)
        for (const RefPtr<IProxyServiceInvocable>& p : proxiesNotif)
            if (p) AGestionnaireCS->AjouterProxy(p.Get(), TypeAssocProxyInvocateurMultiple::apiProxyDelencheInvocateur);
    RefPtr<IInterface> verification;
    // Looked up only now because the service is found among the proxies just added. A peer that
    // does not offer it is accepted; if the check raises, RecupererProxiesDistants empties the
    // lists.
    if (AListe->TryGetServiceDeGuid(IServiceVerificationContraintesApplicatives::IID, verification))
        Interroger<IServiceVerificationContraintesApplicatives>(verification)->VerifierContraintesApplicatives();
    return annexes;
}

// --- the interlocutor's side ---

void TInterlocuteur::CreerServicesIntegres()
{
    NewObject<TServiceGestionProxies>(FListeProxies.get(), FGestionnaireNotificationsCS.get(),
                                      static_cast<IAvecGestionDonneesAnnexes*>(this), FClasseFormat);
    NewObject<TServiceVerificationContraintesApplicatives>(FListeProxies.get(), Soi());
}

void TInterlocuteur::RecupererProxiesDistants(TGestionnaireInvocateursMultiplesCS* AGestionnaire)
{
    // fetched already for another user (the connection's own client): a base that follows this
    // image hears its notifications through a relay and leaves the proxies to their owner
    if (FEtatProxies == 2 && AGestionnaire && EstConnecte() && !FGestionnairesRelayes.contains(AGestionnaire)) {
        FGestionnaireNotificationsCS->Relayer(AGestionnaire);
        FGestionnairesRelayes.append(AGestionnaire);
        return;
    }
    // State 1 returns here as well: a call made while the remote calls are running starts no
    // second fetch, and its manager is not subscribed.
    if (FEtatProxies != 0 || !EstConnecte()) return;
    // Set before the remote calls, during which this method or DesabonnerProxies may be entered.
    FEtatProxies = 1;
    const RefPtr<IInterlocuteur> garde(Soi());
    try {
        const RefPtr<IFabriqueInvocateursInterlocuteurs> fabrique = GetFabriqueInvocateurs();
        if (!fabrique) throw Exception(LoadResString(SAucuneFabriqueInvocateurs));
        const RefPtr<IInvocateurService> invocateur = fabrique->CreerInvocateur(Soi(), FIdentifiantOrigine, 0, 0);
        // Released first, so that a failed fetch does not leave the previous object in place.
        FGestionDonneesAnnexes = nullptr;
        FGestionDonneesAnnexes = ChargerProxiesDistants(FListeProxies.get(), invocateur.Get(),
                                                        FGestionnaireNotificationsCS.get(), FClasseFormat);
        // DesabonnerProxies may have put the state back to 0 meanwhile. The fetch has filled the
        // lists since, so the other branch empties them again.
        if (FEtatProxies != 0) {
            if (AGestionnaire)
                AGestionnaire->AbonnerProxies(FGestionnaireNotificationsCS.get(),
                                              TypeAssocProxyInvocateurMultiple::apiProxyDelencheInvocateur);
            TerminerRecuperationProxies();
        } else {
            // disconnected during the remote calls
            FGestionnaireNotificationsCS->ViderListeProxies();
            FListeProxies->Vider();
        }
    } catch (...) {
        // Back to 0 so that a later call can try again, with nothing kept from a partial fetch.
        FEtatProxies = 0;
        FGestionnaireNotificationsCS->ViderListeProxies();
        FListeProxies->Vider();
        throw;
    }
}

void TInterlocuteur::DesabonnerProxies(TGestionnaireInvocateursMultiplesCS* AGestionnaire)
{
    // True only for a manager that RecupererProxiesDistants relayed: its relay alone ends, and the
    // proxies and the state stay as they are for their owner.
    if (AGestionnaire && FGestionnairesRelayes.removeOne(AGestionnaire)) {
        FGestionnaireNotificationsCS->CesserRelais(AGestionnaire);
        return;
    }
    // Past this point the lists are emptied, which is done for an image only.
    if (!FEstImage) return;
    // The manager is detached while the notification proxies are still listed. A null manager
    // skips this, but the lists are emptied all the same.
    if (AGestionnaire) AGestionnaire->DesabonnerProxies(FGestionnaireNotificationsCS.get());
    FEtatProxies = 0;
    FListeProxies->Vider();
    FGestionnaireNotificationsCS->ViderListeProxies();
}
