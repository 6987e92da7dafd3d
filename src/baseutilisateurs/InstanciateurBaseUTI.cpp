/*
 * Makes the pair formed by a base in memory and its persisted base. CreerBase passes to the
 * virtual Instancier, which builds both halves, attaches the receivers and the caller's own
 * objects, publishes the pair when the type is 0 and hands ownership to the caller. The derived
 * Instancier runs that first, then adds the managers of initial articles, the version and the
 * product. GetInterlocuteurs answers from the provider given at construction.
 */
#include "baseutilisateurs/InstanciateurBaseUTI.h"
#include "baseutilisateurs/EvenementsBaseUtilisateurs.h"
#include "database/base/CommandesModifications.h"

TInstanciateurBaseUTI::TInstanciateurBaseUTI(IInterface* AEnvironnement, IInterface* ASourceContextes, ISuiveurInstanciateurBase* ASuiveur,
                                             IGestionChiffrementAsymSecretChiffrementSymetrique* AChiffrementClient, uint8_t AOptions)
    : inherited(AEnvironnement, ASourceContextes, ASuiveur), FOptions(AOptions), FChiffrementClient(AChiffrementClient)
{
}

RefPtr<IListeNetFormatterClass> TInstanciateurBaseUTI::GetListeFormatters()
{
    return RefPtr<IListeNetFormatterClass>(NewObject<TListeNetFormatterClassBaseUtilisateurs>(FChiffrementClient.Get()));
}

TFichierNetBase* TInstanciateurBaseUTI::CreerFichier(TNetBase* ABase)
{
    // The cast is unchecked: ABase has to be a TNetBaseUTI, which is what Instancier creates.
    return NewObject<TNetFichierParametresUtilisateurs>(static_cast<TNetBaseUTI*>(ABase));
}

TInstanciateurBaseUTIClient::TInstanciateurBaseUTIClient(IInterface* AEnvironnement, IInterface* ASourceContextes,
                                                         ISuiveurInstanciateurBase* ASuiveur,
                                                         IGestionChiffrementAsymSecretChiffrementSymetrique* AChiffrementClient,
                                                         uint8_t AOptions, uint8_t AOptions2,
                                                         IFournisseurInterlocuteur* AFournisseurInterlocuteurs,
                                                         int32_t AGenreInterlocuteur, TProcAjoutObjetsSpecifiques AAjoutObjetsSpecifiques)
    : inherited(AEnvironnement, ASourceContextes, ASuiveur, AChiffrementClient, AOptions), FOptions2(AOptions2),
      FFournisseurInterlocuteurs(AFournisseurInterlocuteurs), FGenreInterlocuteur(AGenreInterlocuteur),
      FAjoutObjetsSpecifiques(std::move(AAjoutObjetsSpecifiques))
{
}

void TInstanciateurBaseUTIClient::CreerBase(int32_t AType, TBaseXi*& ABaseXi, TNetBase*& ANetBase)
{
    // Instancier takes references to pointers of the derived types, which cannot bind to the
    // base-typed parameters, so locals receive the pair and are then converted.
    TBaseXiUTI* xi = nullptr;
    TNetBaseUTI* net = nullptr;
    Instancier(uint8_t(AType), xi, net);
    ABaseXi = xi;
    ANetBase = net;
}

void TInstanciateurBaseUTIClient::Instancier(uint8_t AType, TBaseXiUTI*& ABaseXi, TNetBaseUTI*& ANetBase)
{
    // Until the release at the end, both halves are held by unique_ptr, so an exception in any
    // step between frees them. The persisted base is built on xi and declared after it, so it is
    // also freed before it.
    std::unique_ptr<TBaseXiUTI, FreeObjectDeleter> xi(NewObject<TBaseXiUTI>(GenreBaseUtilisateurs, FFournisseurSession.Get(), nullptr, Options()));
    // The instantiator passes itself as the base's customisation interface; AType travels on as
    // the persisted base's own type.
    std::unique_ptr<TNetBaseUTI, FreeObjectDeleter> net(
        NewObject<TNetBaseUTI>(int32_t(AType), xi.get(), 0, static_cast<IPersonnalisationNetBase*>(this),
                               Interroger<IInformationApplication>(Environnement()).Get()));
    // both receivers belong to the base in memory
    NewObject<TGestionNotificationsCommandesModifications>(xi.get(), net->Journal());
    NewObject<TAbonneModificationEtatServeursUTI>(xi.get());
    // Runs when both halves and the receivers exist but before publication, so the caller's
    // objects are in place when the base is published. An empty std::function would throw if
    // called, hence the test.
    if (FAjoutObjetsSpecifiques) FAjoutObjetsSpecifiques(xi.get(), net.get());
    // the base leaves the network when it is read again or freed (Reinitialiser)
    if (AType == 0) PublierBase(net.get(), true);
    // Ownership passes to the caller only here, after every step that may fail; on an exception
    // the two output pointers are left untouched.
    ANetBase = net.release();
    ABaseXi = xi.release();
}

void TInstanciateurBaseUTIClient::GetInterlocuteurs(QList<RefPtr<IInterlocuteur>>& AListe, bool)
{
    // Without a provider the list is left as it came, and a null answer from the provider is not
    // appended either. The unnamed flag has no effect on the result.
    if (!FFournisseurInterlocuteurs) return;
    if (const RefPtr<IInterlocuteur> i = FFournisseurInterlocuteurs->TrouverInterlocuteur(FGenreInterlocuteur)) AListe.append(i);
}

void TInstanciateurBaseUTIMDClient::Instancier(uint8_t AType, TBaseXiUTI*& ABaseXi, TNetBaseUTI*& ANetBase)
{
    // Fills both output pointers, which everything below uses. For type 0 publication has already
    // taken place when this returns.
    inherited::Instancier(AType, ABaseXi, ANetBase);
    // the managers first: the version makes the items, which register them
    TypeGestionnairesArticlesInitiauxUTI g;
    // Each manager is built on the base in memory, while the set of them is given to the persisted
    // base.
    g.ServeursDonnees = NewObject<TGestionnaireServeursDonneesInitiauxMonoServeur>(ABaseXi);
    g.Utilisateurs = NewObject<TGestionnaireUtilisateursInitiaux>(ABaseXi, true);
    g.GroupesUtilisateurs = NewObject<TGestionnaireGroupesUtilisateursInitiauxMD>(ABaseXi);
    ANetBase->SetGestionnairesArticlesInitiaux(g);
    ANetBase->DefinirVersionEtProduit(TypeProduitVelloriaWorks::PVW_MD, 0, 0);
}
