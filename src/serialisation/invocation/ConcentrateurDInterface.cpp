#include "serialisation/invocation/ConcentrateurDInterface.h"
#include "core/Exception.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "serialisation/invocation/DeclarationService.h"

VW_RESOURCESTRING(SCibleSansInterface, "L'objet appelé n'implémente pas l'interface %s.");
VW_RESOURCESTRING(SMethodeInexistante, "La méthode d'indice %d n'existe pas dans le service %s.");
VW_RESOURCESTRING(SDeclarationIncomplete, "Erreur interne : l'interface dynamique du service %s n'est pas liée.");

namespace {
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
    FSuivante = GPremiereDeclaration;
    GPremiereDeclaration = this;
}

const TDeclarationService* TDeclarationService::Chercher(const TGUID& AGuid)
{
    for (const TDeclarationService* d = GPremiereDeclaration; d; d = d->FSuivante)
        if (d->Guid == AGuid) return d;
    return nullptr;
}

RefPtr<TInfoServiceInvocable> TDeclarationService::CreerDescription() const
{
    RefPtr<TInfoServiceInvocable> d(NewObject<TInfoServiceInvocable>());
    d->GuidService = Guid;
    d->NomService = QString::fromLatin1(Nom);
    d->SetNombreMethodes(3 + NombreMethodes);
    for (int32_t i = 0; i < 3; ++i) {
        TInfoMethodeServiceInvocable* m = d->GetMethode(i);
        m->Nom = QString::fromLatin1(NomsMethodesIInterface[i]);
        m->CalculerDisposition();
    }
    for (int32_t i = 0; i < NombreMethodes; ++i) {
        TInfoMethodeServiceInvocable* m = d->GetMethode(3 + i);
        m->Nom = QString::fromLatin1(Methodes[i].Nom);
        Methodes[i].Decrire(m, Methodes[i].NomsParametres());
    }
    return d;
}

// --- TInterfaceDynamique ---

// QueryInterface, AddRef and Release reach the concentrator through TraiterAppel like every
// other method: the IID at offset 32, the out pointer at 40, the result through slot 0.
HRESULT TInterfaceDynamique::VwQueryInterface(const TGUID& AIid, void** AObj)
{
    HRESULT r = E_NOINTERFACE;
    TContexteAppel c(56);
    c.SetAdresse(0, &r);
    c.SetAdresse(32, const_cast<TGUID*>(&AIid));
    c.SetAdresse(40, AObj);
    FConcentrateur->TraiterAppel(0, c);
    return r;
}

int32_t TInterfaceDynamique::VwAddRef()
{
    int32_t r = 0;
    TContexteAppel c(56);
    c.SetAdresse(0, &r);
    FConcentrateur->TraiterAppel(1, c);
    return r;
}

int32_t TInterfaceDynamique::VwRelease()
{
    int32_t r = 0;
    TContexteAppel c(56);
    c.SetAdresse(0, &r);
    FConcentrateur->TraiterAppel(2, c);   // may free the concentrator and this object
    return r;
}

void TInterfaceDynamique::VwAppeler(int32_t AIndice, void* AResultat, void* const* AAdresses, int32_t ANombre)
{
    IInfoServiceInvocable* d = FConcentrateur->DescriptionLocale();
    TInfoMethodeServiceInvocable* m = d ? d->GetMethode(AIndice) : nullptr;
    if (!m || m->GetNombreParametres() != ANombre + (m->AvecValeurRetour ? 1 : 0))
        throw Exception(Format(LoadResString(SDeclarationIncomplete), d ? d->GetNom() : QString()));
    TContexteAppel c(m->TaillePile + 24);
    int32_t k = 0;
    if (m->AvecValeurRetour) m->GetParametre(k++)->SetAdresseValeur(c, AResultat);
    for (int32_t a = 0; a < ANombre; ++a) m->GetParametre(k++)->SetAdresseValeur(c, AAdresses[a]);
    FConcentrateur->TraiterAppel(AIndice, c);
}

// --- TConcentrateurDInterface ---

TConcentrateurDInterface::~TConcentrateurDInterface() = default;

void TConcentrateurDInterface::GenererCodesInjectes(IInfoServiceInvocable* ADescription)
{
    FInterfaceDynamique.reset();
    FDescriptionLocale = nullptr;
    FDeclaration = nullptr;
    if (!ADescription) return;
    const TDeclarationService* declaration = TDeclarationService::Chercher(ADescription->GetGuid());
    if (!declaration) return;
    RefPtr<TInfoServiceInvocable> locale = declaration->CreerDescription();
    // A description that is not one built here (a peer's) must describe the same calls.
    if (ADescription != static_cast<IInfoServiceInvocable*>(locale.Get()))
        VerifierCompatibiliteDescriptions(locale.Get(), ADescription);
    FDescriptionLocale = RefPtr<IInfoServiceInvocable>(locale.Get());
    FDeclaration = declaration;
    FInterfaceDynamique.reset(declaration->CreerInterfaceDynamique(this));
}

RefPtr<IInterface> TConcentrateurDInterface::GetInterfaceDynamique()
{
    if (!FInterfaceDynamique) return {};
    return RefPtr<IInterface>(FInterfaceDynamique->Identite());
}

bool TConcentrateurDInterface::GetInterface(const TGUID& AIid, void** AObj)
{
    if (inherited::GetInterface(AIid, AObj)) return true;
    return DonnerInterfaceDynamique(AIid, AObj);
}

bool TConcentrateurDInterface::DonnerInterfaceDynamique(const TGUID& AIid, void** AObj)
{
    if (FInterfaceDynamique && FDeclaration && AIid == FDeclaration->Guid) {
        FInterfaceDynamique->Identite()->AddRef();
        *AObj = FInterfaceDynamique->PointeurInterface();
        return true;
    }
    return false;
}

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
        auto* resultat = static_cast<int32_t*>(AContexte.Adresse(0));
        const int32_t r = Release();
        if (resultat) *resultat = r;
        return 8;
    }
    default:
        return 0;
    }
}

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
    TInfoMethodeServiceInvocable* m = FDescriptionLocale ? FDescriptionLocale->GetMethode(AIndice) : nullptr;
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
        ~Liberation() { i->Release(); }
    } liberation{ACible};
    FDeclaration->Methodes[AIndice - 3].Transmettre(cible, m, AContexte);
    return 0;
}
