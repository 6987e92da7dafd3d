/*
 * Turns calls on a declared service interface into indexed calls with a table of addresses, and
 * routes them to a concentrator. Declarations link themselves into a global list when constructed;
 * GenererCodesInjectes looks one up by GUID, builds a local description from it and obtains a
 * dynamic interface armed with the concentrator. A call on that interface enters through the Vw
 * methods, becomes a TContexteAppel whose slots are parameter offsets, and ends in TraiterAppel;
 * TransmettreAppel goes the other way, from a context to a real target object. Indices 0 to 2 are
 * the IInterface methods throughout, so the service's own method n has index n + 3. Released
 * dynamic interfaces are disarmed and kept for a while for reuse, in one injector shared by the
 * threads under a mutex.
 */
#include "serialisation/invocation/ConcentrateurDInterface.h"
#include "core/Exception.h"
#include "core/Format.h"
#include "core/Diagnostic.h"
#include "core/ResourceString.h"
#include "core/TempsUtc.h"
#include "serialisation/invocation/DeclarationService.h"
#include <mutex>

// Raised by Concentrateur() on a disarmed interface, but only reported by VwRelease, which must
// not throw.
VW_RESOURCESTRING(SCodeDynamiqueLibere, "Tentative d'accès à du code dynamique libéré.");
VW_RESOURCESTRING(SParametreNommeInconnu,
                  "Erreur interne : la déclaration de la méthode %s nomme un paramètre %s qu'elle n'a pas.");
VW_RESOURCESTRING(SCibleSansInterface, "L'objet appelé n'implémente pas l'interface %s.");
VW_RESOURCESTRING(SMethodeInexistante, "La méthode d'indice %d n'existe pas dans le service %s.");
// Also raised when the number of addresses passed to TraiterAppelAdresses does not match the
// description.
VW_RESOURCESTRING(SDeclarationIncomplete, "Erreur interne : l'interface dynamique du service %s n'est pas liée.");

namespace {
// The position in this array is the call index: it must stay in step with cases 0, 1 and 2 of both
// TraiterAppel and TransmettreAppel.
const char* const NomsMethodesIInterface[3] = {"QueryInterface", "_AddRef", "_Release"};

// Declarations registered at start-up; read-only afterwards.
constinit const TDeclarationService* GPremiereDeclaration = nullptr;
} // namespace

// --- TDeclarationService ---

TDeclarationService::TDeclarationService(const TGUID& AGuid, const char* ANom, const TDeclarationMethodeService* AMethodes,
                                         int32_t ANombreMethodes,
                                         TInterfaceDynamique* (*ACreer)(TConcentrateurDInterface*))
    : Guid(AGuid), Nom(ANom), Methodes(AMethodes), NombreMethodes(ANombreMethodes), CreerInterfaceDynamique(ACreer)
{
    // Pushes at the head of the list without a lock, hence registration at start-up only. The head
    // is constant-initialised, so it is already null whichever source file's static declarations
    // are constructed first. The list keeps the bare address: a declaration must outlive every
    // lookup.
    FSuivante = GPremiereDeclaration;
    GPremiereDeclaration = this;
}

// Walks the list from the latest registration to the earliest, so if two declarations had the same
// GUID the later one would be found. An unknown GUID gives null, which GenererCodesInjectes takes
// as "no dynamic interface" rather than as an error.
const TDeclarationService* TDeclarationService::Chercher(const TGUID& AGuid)
{
    for (const TDeclarationService* d = GPremiereDeclaration; d; d = d->FSuivante)
        if (d->Guid == AGuid) return d;
    return nullptr;
}

// Builds a new description on each call, so the caller may alter or keep its own. With 5 declared
// methods it has 8 entries: 0 to 2 for IInterface, and Methodes[4] at index 7.
RefPtr<TInfoServiceInvocable> TDeclarationService::CreerDescription() const
{
    RefPtr<TInfoServiceInvocable> d(NewObject<TInfoServiceInvocable>());
    d->GuidService = Guid;
    d->NomService = QString::fromLatin1(Nom);
    d->SetNombreMethodes(3 + NombreMethodes);
    for (int32_t i = 0; i < 3; ++i) {
        TInfoMethodeServiceInvocable* m = d->GetMethode(i);
        m->Nom = QString::fromLatin1(NomsMethodesIInterface[i]);
        // These three carry a name but no declared parameters; TraiterAppel reads their arguments
        // at fixed offsets instead.
        m->CalculerDisposition();
    }
    for (int32_t i = 0; i < NombreMethodes; ++i) {
        TInfoMethodeServiceInvocable* m = d->GetMethode(3 + i);
        m->Nom = QString::fromLatin1(Methodes[i].Nom);
        Methodes[i].Decrire(m, Methodes[i].NomsParametres());
        // Options are optional, and run after Decrire because they find parameters by the names it
        // was given.
        if (Methodes[i].Ajuster) {
            Methodes[i].Ajuster(m);
            m->CalculerDisposition();   // a replaced serialiser may pass otherwise
        }
    }
    return d;
}

// --- declared options ---

namespace OptionsParametre {

// Returns the first parameter with that name and never null: a misspelt name in a declaration
// throws when the description is built, not at the first call.
TInfoParametreServiceInvocable* ParametreNomme(TInfoMethodeServiceInvocable* AMethode, const char* ANom)
{
    const QString nom = QString::fromLatin1(ANom);
    for (int32_t k = 0; k < AMethode->GetNombreParametres(); ++k)
        if (AMethode->GetParametre(k)->Nom == nom) return AMethode->GetParametre(k);
    throw Exception(Format(LoadResString(SParametreNommeInconnu), AMethode->Nom, nom));
}

void Appliquer(TInfoMethodeServiceInvocable*, TInfoParametreServiceInvocable* AParametre, const TNePasLibererLaValeur&)
{
    AParametre->NePasLibererLaValeur = true;
}

// Records that one parameter uses another, as two paths. Each path starts with the parameter's
// index in the method and goes on with the declared sub-path: a user at index 2 with sub-path {1}
// gives {2, 1}.
void Appliquer(TInfoMethodeServiceInvocable* AMethode, TInfoParametreServiceInvocable* AParametre, const TUtilise& AUtilise)
{
    // The loop has no upper bound: it ends because the parameter sought belongs to this method.
    // ParametreNomme ensures that for the used one, and the caller must for AParametre.
    auto indice = [AMethode](TInfoParametreServiceInvocable* p) {
        for (int32_t k = 0;; ++k)
            if (AMethode->GetParametre(k) == p) return k;
    };
    TypeInfoCouplageParametresServiceInvocable c;
    c.CheminParamUtilisateur.push_back(indice(AParametre));
    c.CheminParamUtilisateur.insert(c.CheminParamUtilisateur.end(), AUtilise.SousCheminUtilisateur.begin(),
                                    AUtilise.SousCheminUtilisateur.end());
    c.CheminParamUtilise.push_back(indice(ParametreNomme(AMethode, AUtilise.NomUtilise)));
    c.CheminParamUtilise.insert(c.CheminParamUtilise.end(), AUtilise.SousCheminUtilise.begin(),
                                AUtilise.SousCheminUtilise.end());
    AMethode->InfoCouplages.push_back(std::move(c));
}

// The replacement takes over from the declared serialiser first, while the parameter still holds
// it; only then is it installed. A declared serialiser that is not a TSerialisateurParametre is
// replaced with nothing taken over.
void RemplacerSerialisateur(TInfoParametreServiceInvocable* AParametre, TSerialisateurParametre* ARemplacant)
{
    if (auto* declare = dynamic_cast<TSerialisateurParametre*>(AParametre->Serialisateur()))
        ARemplacant->ReprendreDe(declare);
    AParametre->SetSerialisateur(ARemplacant);
}

} // namespace OptionsParametre

// --- TInjecteurCode ---

TInjecteurCode::TInjecteurCode(uint64_t (*AHorloge)()) : FHorloge(AHorloge ? AHorloge : &TickCourantMs) {}

TInjecteurCode::~TInjecteurCode() = default;

// Drops the entries whose time has come, the limit included: one expiring at 5000 goes when the
// clock reads 5000. No timer runs this; it happens only when an interface is allocated or
// released, so an expired entry can stay longer.
void TInjecteurCode::PurgerTableaux(uint64_t AMaintenant)
{
    std::erase_if(FTableauxARecycler, [AMaintenant](const TypeTableauARecycler& t) { return t.Expiration <= AMaintenant; });
}

// Reuses a kept interface made for the same declaration object (compared by address), or has the
// declaration create one. Either way it is armed with the new concentrator before it is returned.
TypeInterfaceDynamique TInjecteurCode::AllouerMemoire(const TDeclarationService& ADeclaration,
                                                      TConcentrateurDInterface* AConcentrateur)
{
    TypeInterfaceDynamique i;
    // The search comes before the purge, so a matching entry that has just expired is still reused
    // instead of being destroyed and created again.
    for (auto it = FTableauxARecycler.begin(); it != FTableauxARecycler.end(); ++it)
        if (&it->Interface->Declaration() == &ADeclaration) {
            i = std::move(it->Interface);
            FTableauxARecycler.erase(it);
            // Leaving the loop here is required: erase has invalidated the iterator.
            break;
        }
    PurgerTableaux(FHorloge());
    if (!i) i.reset(ADeclaration.CreerInterfaceDynamique(AConcentrateur));
    i->Armer(AConcentrateur);
    return i;
}

// Takes ownership of the interface; an empty one is ignored, so a concentrator that never had one
// can call this too.
void TInjecteurCode::LibererMemoire(TypeInterfaceDynamique AInterface)
{
    if (!AInterface) return;
    // Disarmed before it is kept: a late call through an old pointer then finds no concentrator
    // and gets the SCodeDynamiqueLibere error, instead of reaching a destroyed one.
    AInterface->Armer(nullptr);
    const uint64_t maintenant = FHorloge();
    PurgerTableaux(maintenant);
    FTableauxARecycler.push_back({std::move(AInterface), maintenant + DelaiRecyclageMs});
}

int32_t TInjecteurCode::NombreARecycler() const
{
    return int32_t(FTableauxARecycler.size());
}

namespace {
// Created at the first allocation and null again after Finaliser; read and written only under
// GVerrouInjecteur.
TInjecteurCode* GInjecteur = nullptr;
std::mutex GVerrouInjecteur;   // proxies may die on any thread that drops their last reference
} // namespace

TypeInterfaceDynamique TSingletonInjecteurCode::AllouerMemoire(const TDeclarationService& ADeclaration,
                                                               TConcentrateurDInterface* AConcentrateur)
{
    // Held while the declaration creates its interface as well. The mutex is not recursive, so
    // that creation must not call back into this singleton.
    std::lock_guard verrou(GVerrouInjecteur);
    if (!GInjecteur) {
        GInjecteur = new TInjecteurCode();
        Enregistrer<TSingletonInjecteurCode>(TypeGenreClasseFinalisable::cfFinalisationPrecoce);
    }
    return GInjecteur->AllouerMemoire(ADeclaration, AConcentrateur);
}

void TSingletonInjecteurCode::LibererMemoire(TypeInterfaceDynamique AInterface)
{
    std::lock_guard verrou(GVerrouInjecteur);
    // Once the injector is finalised nothing is kept for reuse: the interface is simply destroyed
    // with the parameter that owns it.
    if (GInjecteur) GInjecteur->LibererMemoire(std::move(AInterface));
}

void TSingletonInjecteurCode::Finaliser()
{
    std::lock_guard verrou(GVerrouInjecteur);
    // Destroys the injector along with the interfaces it still keeps. The pointer is set to null
    // so that later releases take the path without an injector.
    delete std::exchange(GInjecteur, nullptr);
}

// --- TInterfaceDynamique ---

TConcentrateurDInterface* TInterfaceDynamique::Concentrateur() const
{
    if (!FConcentrateur) throw Exception(LoadResString(SCodeDynamiqueLibere));
    return FConcentrateur;
}

// QueryInterface, AddRef and Release reach the concentrator through TraiterAppel like every
// other method: the IID at offset 32, the out pointer at 40, the result through slot 0.
HRESULT TInterfaceDynamique::VwQueryInterface(const TGUID& AIid, void** AObj)
{
    // Stands as the answer if the call leaves slot 0 unwritten.
    HRESULT r = E_NOINTERFACE;
    TContexteAppel c(56);
    c.SetAdresse(0, &r);
    // The context holds plain void addresses, hence the cast; TraiterAppel reads this slot back as
    // a const TGUID.
    c.SetAdresse(32, const_cast<TGUID*>(&AIid));
    c.SetAdresse(40, AObj);
    Concentrateur()->TraiterAppel(0, c);
    return r;
}

int32_t TInterfaceDynamique::VwAddRef()
{
    int32_t r = 0;
    TContexteAppel c(56);
    c.SetAdresse(0, &r);
    Concentrateur()->TraiterAppel(1, c);
    return r;
}

int32_t TInterfaceDynamique::VwRelease()
{
    // Release runs where nothing may raise (destructors of counted pointers): a reference that
    // outlived its object is reported instead.
    if (!FConcentrateur) {
        SignalerErreurInterne(LoadResString(SCodeDynamiqueLibere));
        return 0;
    }
    // The result lives in this frame, not in the object, so it can still be written and returned
    // after the last reference is gone. No member may be touched after the call.
    int32_t r = 0;
    TContexteAppel c(56);
    c.SetAdresse(0, &r);
    FConcentrateur->TraiterAppel(2, c);   // may free the concentrator and disarm this object
    return r;
}

void TInterfaceDynamique::VwAppeler(int32_t AIndice, void* AResultat, void* const* AAdresses, int32_t ANombre)
{
    Concentrateur()->TraiterAppelAdresses(AIndice, AResultat, AAdresses, ANombre);
}

// --- TConcentrateurDInterface ---

void TConcentrateurDInterface::TraiterAppelAdresses(int32_t AIndice, void* AResultat, void* const* AAdresses, int32_t ANombre)
{
    // ANombre does not count the result, whereas the description lists it as its first parameter:
    // a method with a result and 2 arguments has 3 parameters and is called with ANombre = 2. A
    // mismatch is refused before any address is stored.
    TInfoMethodeServiceInvocable* m = MethodeLocale(AIndice);
    if (!m || m->GetNombreParametres() != ANombre + (m->AvecValeurRetour ? 1 : 0))
        throw Exception(Format(LoadResString(SDeclarationIncomplete), DescriptionLocale() ? DescriptionLocale()->GetNom() : QString()));
    TContexteAppel c(m->TaillePile + 24);
    int32_t k = 0;
    if (m->AvecValeurRetour) c.SetAdresse(m->GetParametre(k++)->Offset, AResultat);
    // Addresses come in declaration order and are stored at each parameter's own offset, where the
    // reader of the context looks for them.
    for (int32_t a = 0; a < ANombre; ++a) c.SetAdresse(m->GetParametre(k++)->Offset, AAdresses[a]);
    TraiterAppel(AIndice, c);
}

TConcentrateurDInterface::~TConcentrateurDInterface()
{
    // Disarms the interface, which may outlive this object in the injector's list and must not
    // keep pointing at it.
    TSingletonInjecteurCode::LibererMemoire(std::move(FInterfaceDynamique));
}

// Drops the previous binding first, then builds the new one. A null description, an unknown GUID
// or an incompatible description (which throws) therefore leaves the concentrator unbound, never
// tied to the old service.
void TConcentrateurDInterface::GenererCodesInjectes(IInfoServiceInvocable* ADescription)
{
    TSingletonInjecteurCode::LibererMemoire(std::move(FInterfaceDynamique));
    FDescriptionLocale = nullptr;
    FDeclaration = nullptr;
    if (!ADescription) return;
    const TDeclarationService* declaration = TDeclarationService::Chercher(ADescription->GetGuid());
    if (!declaration) return;
    RefPtr<TInfoServiceInvocable> locale = declaration->CreerDescription();
    // A description that is not one built here (a peer's) must describe the same calls.
    if (ADescription != static_cast<IInfoServiceInvocable*>(locale.Get()))
        VerifierCompatibiliteDescriptions(locale.Get(), ADescription);
    // Members are set only once the check has passed. The interface comes last, since it is armed
    // with this concentrator and calls through it need the description.
    FDescriptionLocale = locale;
    FDeclaration = declaration;
    FInterfaceDynamique = TSingletonInjecteurCode::AllouerMemoire(*declaration, this);
}

RefPtr<IInterface> TConcentrateurDInterface::GetInterfaceDynamique()
{
    // Without a bound service the result is an empty pointer, not an exception.
    if (!FInterfaceDynamique) return {};
    return RefPtr<IInterface>(FInterfaceDynamique->Identite());
}

bool TConcentrateurDInterface::GetInterface(const TGUID& AIid, void** AObj)
{
    // The object's own interfaces take precedence; the bound service is tried only for an IID they
    // do not provide.
    if (inherited::GetInterface(AIid, AObj)) return true;
    return DonnerInterfaceDynamique(AIid, AObj);
}

bool TConcentrateurDInterface::DonnerInterfaceDynamique(const TGUID& AIid, void** AObj)
{
    if (FInterfaceDynamique && FDeclaration && AIid == FDeclaration->Guid) {
        // The pointer handed out is untyped and carries no count of its own, so the caller's
        // reference is taken here; the caller must release it. When the IID does not match, *AObj
        // is left as it was.
        FInterfaceDynamique->Identite()->AddRef();
        *AObj = FInterfaceDynamique->PointeurInterface();
        return true;
    }
    return false;
}

// Handles the IInterface calls only and returns the size of their arguments, or 0 for an index it
// does not handle. A null address in slot 0 means the caller does not want the result.
int32_t TConcentrateurDInterface::TraiterAppel(int32_t AIndice, TContexteAppel& AContexte)
{
    switch (AIndice) {
    case 0: {
        const TGUID* iid = static_cast<const TGUID*>(AContexte.Adresse(32));
        void** obj = static_cast<void**>(AContexte.Adresse(40));
        const HRESULT r = QueryInterface(*iid, obj);
        if (auto* resultat = static_cast<HRESULT*>(AContexte.Adresse(0))) *resultat = r;
        return 24;
    }
    case 1: {
        const int32_t r = AddRef();
        if (auto* resultat = static_cast<int32_t*>(AContexte.Adresse(0))) *resultat = r;
        return 8;
    }
    case 2: {
        // Read before Release, which may destroy this concentrator; from there on only locals and
        // the caller's context are used.
        auto* resultat = static_cast<int32_t*>(AContexte.Adresse(0));
        const int32_t r = Release();
        if (resultat) *resultat = r;
        return 8;
    }
    default:
        return 0;
    }
}

// Sends a call to a real object. For indices 0 to 2 the answer is the return value and slot 0 is
// not written; for service methods the return value is 0 and results go through the context's
// addresses.
int64_t TConcentrateurDInterface::TransmettreAppel(IInterface* ACible, int32_t AIndice, TContexteAppel& AContexte)
{
    if (AIndice >= 0 && AIndice < 3) {
        switch (AIndice) {
        case 0:
            return ACible->QueryInterface(*static_cast<const TGUID*>(AContexte.Adresse(32)),
                                          static_cast<void**>(AContexte.Adresse(40)));
        case 1:
            return ACible->AddRef();
        default:
            return ACible->Release();
        }
    }
    // Both the declaration and the method are checked before Methodes is indexed: index 3 is its
    // entry 0.
    TInfoMethodeServiceInvocable* m = MethodeLocale(AIndice);
    if (!FDeclaration || !m)
        throw Exception(Format(LoadResString(SMethodeInexistante), AIndice,
                               FDescriptionLocale ? FDescriptionLocale->GetNom() : QString()));
    void* cible = nullptr;
    if (!ACible || ACible->QueryInterface(FDeclaration->Guid, &cible) != S_OK || !cible)
        throw Exception(Format(LoadResString(SCibleSansInterface), QString::fromLatin1(FDeclaration->Nom)));
    // The reference taken by QueryInterface is held for the call.
    struct Liberation
    {
        IInterface* i;
        // A destructor, so the reference is given back even if the method called throws.
        ~Liberation() { i->Release(); }
    } liberation{ACible};
    FDeclaration->Methodes[AIndice - 3].Transmettre(cible, m, AContexte);
    return 0;
}

// Variant for a caller that already holds the service's interface pointer: no QueryInterface and
// no reference taken, so the caller must keep the target alive during the call.
void TConcentrateurDInterface::TransmettreAppelA(void* ACible, int32_t AIndice, const TInfoMethodeServiceInvocable* AMethode,
                                                 TContexteAppel& AContexte)
{
    // AMethode comes from the caller and proves nothing about the index, so the range is checked
    // here: with 4 declared methods, 3 to 6 are accepted.
    if (!FDeclaration || !AMethode || AIndice < 3 || AIndice - 3 >= FDeclaration->NombreMethodes)
        throw Exception(Format(LoadResString(SMethodeInexistante), AIndice,
                               FDescriptionLocale ? FDescriptionLocale->GetNom() : QString()));
    FDeclaration->Methodes[AIndice - 3].Transmettre(ACible, AMethode, AContexte);
}

// --- TConcentrateurInvocateurMultiple ---

TConcentrateurInvocateurMultiple::TConcentrateurInvocateurMultiple(IInterface* AConteneur, IInvocateurMethodes* AInvocateur)
    : FInvocateur(AInvocateur)
{
    SetConteneur(AConteneur, true);
}

// Default route for an invoker that works on contexts: spreads the addresses over the parameter
// offsets, then calls InvoquerMethode. AAdresses must have one entry per described parameter, the
// result first if there is one.
void IInvocateurMethodes::InvoquerMethodeAdresses(int32_t AIndice, const TInfoMethodeServiceInvocable* AMethode,
                                                  void* const* AAdresses)
{
    TContexteAppel c(AMethode->TaillePile + 24);
    for (int32_t k = 0; k < AMethode->GetNombreParametres(); ++k) c.SetAdresse(AMethode->GetParametre(k)->Offset, AAdresses[k]);
    InvoquerMethode(AIndice, c);
}

// Shortcut that passes the addresses straight to the invoker in parameter order, without building
// a context here.
void TConcentrateurInvocateurMultiple::TraiterAppelAdresses(int32_t AIndice, void* AResultat, void* const* AAdresses,
                                                            int32_t ANombre)
{
    const TInfoMethodeServiceInvocable* m = AIndice < 3 ? nullptr : MethodeLocale(AIndice);
    constexpr int32_t AdressesLocales = 16;
    // Counts the result too: 15 arguments and a result fill the 16 local places, while 16
    // arguments and a result make 17 and take the general path.
    const int32_t nombre = ANombre + (m && m->AvecValeurRetour ? 1 : 0);
    // The checks and the calls 0 to 2 as any concentrator does them.
    if (!m || m->GetNombreParametres() != nombre || nombre > AdressesLocales) {
        TConcentrateurDInterface::TraiterAppelAdresses(AIndice, AResultat, AAdresses, ANombre);
        return;
    }
    // Cannot overflow: the count was compared with AdressesLocales above.
    void* adresses[AdressesLocales];
    int32_t k = 0;
    if (m->AvecValeurRetour) adresses[k++] = AResultat;
    for (int32_t a = 0; a < ANombre; ++a) adresses[k++] = AAdresses[a];
    FInvocateur->InvoquerMethodeAdresses(AIndice, m, adresses);
}

int32_t TConcentrateurInvocateurMultiple::TraiterAppel(int32_t AIndice, TContexteAppel& AContexte)
{
    // Reference counting and QueryInterface concern this concentrator itself, so they are never
    // passed to the invoker.
    if (AIndice < 3) return TConcentrateurDInterface::TraiterAppel(AIndice, AContexte);
    TInfoMethodeServiceInvocable* m = MethodeLocale(AIndice);
    // An index without a description is not invoked; 0 tells the caller that nothing was handled.
    if (!m) return 0;
    FInvocateur->InvoquerMethode(AIndice, AContexte);
    return m->TaillePile;
}
