#include "database/base/BaseXi.h"
#include "core/Diagnostic.h"
#include "core/Format.h"
#include "security/ChiffrementBase.h"
#include "serialisation/invocation/ProxyServiceInvocable.h"
#include <QScopeGuard>
#include <cstring>

VW_RESOURCESTRING(SServiceInvocableNonRecense, "Service non recensé %s");
VW_RESOURCESTRING(SContexteArticlesInitiaux, "Articles initiaux de %s");
VW_RESOURCESTRING(SContextePurge, "Purge de %s, article %d");
VW_RESOURCESTRING(SContexteCallbackTable, "Notification d'une opération sur %s");
VW_RESOURCESTRING(SContexteNotificationParametres, "Notification des paramètres %s");
VW_RESOURCESTRING(SChiffreurBaseNonAssigne, "Chiffreur non assigné");

namespace {

const QString EvenementTables = QStringLiteral("XICS");

// A base whose secret is not loaded yet has no cipher: refused rather than used.
IFournisseurChiffreurs* FournisseurPret(IFournisseurChiffreurs* AFournisseur, bool ASensible)
{
    if (!AFournisseur || !(ASensible ? AFournisseur->GetChiffreurSensible(false) : AFournisseur->GetChiffreurNormal(false)))
        throw Exception(LoadResString(SChiffreurBaseNonAssigne));
    return AFournisseur;
}

QString NomTable(const TXiClientServeur_* ATable)
{
    return ATable ? ATable->ClassName() : QStringLiteral("*");
}

} // namespace

// ---- TPublisherBaseXi

bool TPublisherBaseXi::EvenementsSuspendus()
{
    return FBase->EstEnLectureSeule();
}

void TPublisherBaseXi::InhiberEvenementsBase()
{
    TPublisherParametresBase::InhiberEvenementsBase();
    ++FNbInhibitions;
    ActivationEvenement({EvenementTables}, false);
}

void TPublisherBaseXi::DesinhiberEvenementsBase()
{
    if (--FNbInhibitions == 0) ActivationEvenement({EvenementTables}, true);
    TPublisherParametresBase::DesinhiberEvenementsBase();
}

void TPublisherBaseXi::NotifierParametreBase(TParametresBase* AParametres, int32_t AOperation, const QString& ANomParametre,
                                             void* AArg)
{
    if (EvenementsSuspendus()) return;
    try {
        TPublisherParametresBase::NotifierParametreBase(AParametres, AOperation, ANomParametre, AArg);
    } catch (const std::exception& E) {
        SignalerExceptionIgnoree(Format(LoadResString(SContexteNotificationParametres), {AParametres->ClassName()}),
                                 TexteException(E));
    }
}

bool TPublisherBaseXi::AbonnerTable(const TypeCallbackNotificationXi& ACallback, TXiClientServeur_* ATable)
{
    std::vector<TypeCallbackNotificationXi>& liste = FAbonnesParTable[ATable];
    for (const TypeCallbackNotificationXi& c : liste)
        if (c == ACallback) return false;
    liste.push_back(ACallback);
    return true;
}

bool TPublisherBaseXi::DesabonnerTable(const TypeCallbackNotificationXi& ACallback, TXiClientServeur_* ATable)
{
    const auto it = FAbonnesParTable.find(ATable);
    if (it == FAbonnesParTable.end()) return false;
    std::vector<TypeCallbackNotificationXi>& liste = it->second;
    for (auto c = liste.begin(); c != liste.end(); ++c) {
        if (*c == ACallback) {
            liste.erase(c);
            if (liste.empty()) FAbonnesParTable.erase(it);
            return true;
        }
    }
    return false;
}

void TPublisherBaseXi::NotifierOperationXi(TXiClientServeur_* ATable, uint8_t AGenre, std::span<const uint32_t> ANumeros,
                                           std::span<const void* const> AArticles)
{
    // Every change of every table comes here, mostly with nobody listening: nothing is asked or
    // built then.
    if (FAbonnesParTable.empty() || EvenementsSuspendus() || FNbInhibitions != 0) return;
    const auto pourTable = ATable ? FAbonnesParTable.find(ATable) : FAbonnesParTable.end();
    const auto pourToutes = FAbonnesParTable.find(nullptr);
    if (pourTable == FAbonnesParTable.end() && pourToutes == FAbonnesParTable.end()) return;
    if (FNiveauNotification == FNotifications.size()) FNotifications.push_back(std::make_unique<TNotificationXi>());
    TNotificationXi& notification = *FNotifications[FNiveauNotification];
    ++FNiveauNotification;
    const auto sortir = qScopeGuard([&] {
        --FNiveauNotification;
        notification.Operation.Table = nullptr;
        notification.Operation.Numeros.clear();
        notification.Operation.Articles.clear();
        notification.Appels.clear();
    });
    TypeOperationXi& operation = notification.Operation;
    operation.Genre = AGenre;
    operation.Table = ATable;
    operation.Numeros.assign(ANumeros.begin(), ANumeros.end());
    operation.Articles.assign(AArticles.begin(), AArticles.end());
    // Copies: a callback may subscribe or unsubscribe.
    std::vector<TypeCallbackNotificationXi>& appels = notification.Appels;   // left empty by the guard
    if (pourTable != FAbonnesParTable.end()) appels.assign(pourTable->second.begin(), pourTable->second.end());
    if (pourToutes != FAbonnesParTable.end()) appels.insert(appels.end(), pourToutes->second.begin(), pourToutes->second.end());
    for (const TypeCallbackNotificationXi& c : appels) {
        try {
            c(operation);
        } catch (const std::exception& E) {
            SignalerExceptionIgnoree(Format(LoadResString(SContexteCallbackTable), {NomTable(ATable)}), TexteException(E));
        }
    }
}

// ---- TRequetesXi

QString TRequetesXi::DechiffrerChaine(const TypeChaineChiffree& AChaine) const
{
    return AChaine.EnClair(FournisseurPret(FFournisseurChiffreurs.Get(), false));
}

// ---- TypeTransactionBaseXi

void TypeTransactionBaseXi::Debuter(TBaseXi* ABase)
{
    TransactionsTables.assign(size_t(ABase->NombreTables()), TypeTransactionXi());
    for (int32_t i = 0; i < ABase->NombreTables(); ++i)
        if (TXiClientServeur_* t = ABase->GetTable(i)) TransactionsTables[size_t(i)].Table = t->DebuterTransaction();
    ObjetsTransactionnels = ABase->ObjetsTransactionnels();
    ObjetsTransactionnels->InitTransaction();
}

void TypeTransactionBaseXi::Commit()
{
    for (TypeTransactionXi& t : TransactionsTables) t.Commit();
    TransactionsTables.clear();
    if (TListeObjetsTransactionnels* l = std::exchange(ObjetsTransactionnels, nullptr)) l->Commit();
}

void TypeTransactionBaseXi::Rollback()
{
    for (TypeTransactionXi& t : TransactionsTables) t.Rollback();
    TransactionsTables.clear();
    if (TListeObjetsTransactionnels* l = std::exchange(ObjetsTransactionnels, nullptr)) l->Rollback();
}

void TypeTransactionBaseXi::Abandonner()
{
    ObjetsTransactionnels = nullptr;
    TransactionsTables.clear();
}

// ---- TGestionArticlesInitiauxEtCommandes

std::vector<int32_t> TGestionArticlesInitiauxEtCommandes::CompterArticles() const
{
    std::vector<int32_t> r;
    for (int32_t i = 0; i < FBase->NombreTables(); ++i) r.push_back(TCustomXi::NombreArticles(FBase->GetTable(i)));
    return r;
}

void TGestionArticlesInitiauxEtCommandes::NoterTablesAugmentees(const std::vector<int32_t>& ANombresAvant)
{
    for (int32_t i = 0; i < FBase->NombreTables() && size_t(i) < ANombresAvant.size(); ++i) {
        TXiClientServeur_* t = FBase->GetTable(i);
        if (TCustomXi::NombreArticles(t) > ANombresAvant[size_t(i)]) FClassesAvecArticlesInitiaux.insert(t->ClassType());
    }
}

// ---- TBaseXi

TBaseXi::TBaseXi(int32_t AValeurGenre)
    : FExtensions(), FValeurGenre(AValeurGenre)
{
    FObjetsTransactionnels.reset(NewObject<TListeObjetsTransactionnels>());
    FObjets.reset(NewObject<TDictionnaireObjetParClasse>(true));
    FExtensions.reset(NewObject<TDictionnaireExtensions>());
    FAssociations = std::make_unique<TAssocParGenreValeurEtTable>();
    FPublisher.reset(NewObject<TPublisherBaseXi>(this));
    FFournisseurChiffreurs = RefPtr<IFournisseurChiffreurs>(NewObject<TChiffreurBase>());
}

TBaseXi::~TBaseXi()
{
    FExtensions->Vider();
    FExtensions.reset();
    FObjets.reset();
    FGestionnairesArticlesInitiaux.clear();
    FObjetsTransactionnels.reset();
    FRequetes.clear();
    FTablesParClasse.clear();
    FTables.clear();
    FParametres.clear();
    FPublisher.reset();
    FAssociations.reset();
}

void TBaseXi::AfterConstruction()
{
    TObject::AfterConstruction();
    CreerParametres();
    CreerTables();
    DeclarerAssociations();
    CreerRequetes();
    CreerRequetesVisu();
    DeclarerReferencesTables();
}

void TBaseXi::DeclarerReferencesTables()
{
    // Every table knows the associations before the first one declares its references.
    for (const auto& t : FTables) t->SetAssociations(FAssociations.get());
    for (const auto& t : FTables) t->DeclarerReferences();
    for (const auto& r : FRequetes) r->SetAssociations(FAssociations.get());
}

void TBaseXi::AjouterParametres(TParametresBase* AParametres)
{
    FParametres.emplace_back(AParametres);
    AParametres->SetPublisher(FPublisher.get());
    AParametres->SetExtensions(FExtensions.get());
    AParametres->SetFournisseurChiffreurs(FFournisseurChiffreurs.Get());
}

void TBaseXi::AjouterTable(TXiClientServeur_* ATable)
{
    FTables.emplace_back(ATable);
    FTablesParClasse.insert(ATable->ClassType(), ATable);
    ATable->SetBaseXi(this);
    ATable->SetFournisseurChiffreurs(FFournisseurChiffreurs.Get());
}

void TBaseXi::AjouterRequetes(TRequetesXi* ARequetes)
{
    FRequetes.emplace_back(ARequetes);
    ARequetes->SetExtensions(FExtensions.get());
    ARequetes->SetFournisseurChiffreurs(FFournisseurChiffreurs.Get());
    AjouterObjetsTransactionnels(ARequetes->GetObjetsTransactionnels());
}

void TBaseXi::AjouterObjetsTransactionnels(const std::vector<TObjetTransactionnel*>& AObjets)
{
    for (TObjetTransactionnel* o : AObjets) FObjetsTransactionnels->Add(o);
}

void TBaseXi::AjouterGestionnaireArticlesInitiaux(TClass AClasse, IGestionnaireArticlesInitiaux* AGestionnaire)
{
    FGestionnairesArticlesInitiaux.insert(AClasse, RefPtr<IGestionnaireArticlesInitiaux>(AGestionnaire));
    AGestionnaire->SetContexte(FContexteArticlesInitiaux.Get());
}

void TBaseXi::SetContexteArticlesInitiaux(IInterface* AContexte)
{
    for (const RefPtr<IGestionnaireArticlesInitiaux>& g : FGestionnairesArticlesInitiaux) g->SetContexte(AContexte);
    FContexteArticlesInitiaux = AContexte;
}

TParametresBase* TBaseXi::GetParametresParNom(const QString& ANomClasse) const
{
    for (const auto& p : FParametres)
        if (p->ClassName() == ANomClasse) return p.get();
    return nullptr;
}

bool TBaseXi::TryGetServiceInvocable(const TGUID& AGuid, RefPtr<IInterface>& AService) const
{
    AService = nullptr;
    if (!FInterlocuteur) return false;
    TListeProxiesServicesInvocables* proxies = FInterlocuteur->GetListeProxies();
    return proxies && proxies->TryGetServiceDeGuid(AGuid, AService) && AService;
}

RefPtr<IInterface> TBaseXi::GetServiceInvocable(const TGUID& AGuid) const
{
    RefPtr<IInterface> s;
    if (!TryGetServiceInvocable(AGuid, s))
        throw EProxyNonRecense_GraveNePasIgnorer(Format(LoadResString(SServiceInvocableNonRecense), {AGuid.ToString()}));
    return s;
}

void TBaseXi::EnregistrerGestionArticlesInitiauxEtCommandes(TGestionArticlesInitiauxEtCommandes* AGestion)
{
    FObjets->EnregistrerObjet(TGestionArticlesInitiauxEtCommandes::StaticClass(), AGestion, true);
}

void TBaseXi::DeEnregistrerGestionArticlesInitiauxEtCommandes()
{
    FObjets->DeEnregistrerObjet(TGestionArticlesInitiauxEtCommandes::StaticClass(), true);
}

TypeChaineChiffree TBaseXi::ChiffrerChaine(const QString& AClair) const
{
    return TypeChaineChiffree::CreateEnClair(AClair, FournisseurPret(FFournisseurChiffreurs.Get(), false));
}

QString TBaseXi::DechiffrerChaine(const TypeChaineChiffree& AChaine) const
{
    return AChaine.EnClair(FournisseurPret(FFournisseurChiffreurs.Get(), false));
}

TypeChaineChiffreeSensible TBaseXi::ChiffrerChaineSensible(const QString& AClair) const
{
    return TypeChaineChiffreeSensible::CreateEnClair(AClair, FournisseurPret(FFournisseurChiffreurs.Get(), true));
}

QString TBaseXi::DechiffrerChaineSensible(const TypeChaineChiffreeSensible& AChaine) const
{
    return AChaine.EnClair(FournisseurPret(FFournisseurChiffreurs.Get(), true));
}

RefPtr<ITransactionBase> TBaseXi::DebuterTransaction(bool ALectureSeule)
{
    if (!FBaseTrans) return {};
    return FBaseTrans->DebuterTransaction(ALectureSeule);
}

void TBaseXi::CreerArticlesInitiaux(TClass AClasse, bool AMode)
{
    if (!AClasse) {
        for (int32_t i = 0; i < NombreTables(); ++i) CreerArticlesInitiaux(GetTable(i)->ClassType(), AMode);
        return;
    }
    const RefPtr<IGestionnaireArticlesInitiaux> gestionnaire = FGestionnairesArticlesInitiaux.value(AClasse);
    TXiClientServeur_* table = GetTableParClasse(AClasse);
    if (!gestionnaire || !table) return;
    const int32_t n0 = table->NbArticles();
    TGestionArticlesInitiauxEtCommandes* veille = GetGestionArticlesInitiauxEtCommandes();
    std::vector<int32_t> nombresAvant;
    if (veille) nombresAvant = veille->CompterArticles();
    try {
        gestionnaire->PreparerArticlesInitiaux(AMode);
        gestionnaire->CreerArticlesInitiaux(AMode);
        if (!AMode) gestionnaire->TerminerArticlesInitiaux(n0);
    } catch (const std::exception& E) {
        SignalerExceptionIgnoree(Format(LoadResString(SContexteArticlesInitiaux), {table->ClassName()}), TexteException(E));
    }
    if (veille) veille->NoterTablesAugmentees(nombresAvant);
}

void TBaseXi::ControlerReferencesTable(TXiClientServeur_* ATable)
{
    // each article's references checked in place; the list of the invalid ones made for the
    // article that has one
    const TReferencements& references = ATable->References();
    if (references.empty()) return;
    // A reference that may be empty is valid when its value is 0, whatever its destination
    // (TImplReferencement::EstValide, which both its classes keep): that value is read here in
    // place, and only the others are asked. Most references of a base are empty.
    // A simple reference over a Cardinal field is also answered here, by its destination's
    // number or identifier (what TImplReferencement::EstValide asks), without its virtual calls.
    struct TControle
    {
        TReferencement* Reference;
        int32_t Decalage;   // of its value; -1: always asked
        bool NulAutorise;   // a value 0 is valid (else: asked)
        TXiClientServeur_* Destination = nullptr;   // answered here when set
        bool ParIdent = false;
        // a destination without holes holds every number from its base + 1 to its count
        bool SansTrous = false;
        uint32_t Base = 0;
        uint32_t Nombre = 0;
        bool Existe(uint32_t AValeur) const
        {
            if (ParIdent) return Destination->NumeroDeIdent(AValeur) != 0;
            return SansTrous ? AValeur - Base - 1 < Nombre : Destination->ArticleExiste(AValeur);
        }
    };
    std::vector<TControle> controles;
    controles.reserve(references.size());
    for (TReferencement* r : references) {
        TControle c{r, -1, false};
        const TInfoChamp* champ = r->Champ();
        const bool impl = r->ClassType() == TReferencementSimple::StaticClass() || r->ClassType() == TReferencementParGenre::StaticClass();
        if (champ && impl) {
            const auto* i = static_cast<const TImplReferencement*>(r);
            const bool cardinal = champ->FTypeInfo == TypeInfo<uint32_t>();
            // a field of another type reads as 0
            if (i->FNullAutorise && !cardinal) continue;
            if (cardinal) {
                c.Decalage = champ->FOffset;
                c.NulAutorise = i->FNullAutorise;
                if (r->ClassType() == TReferencementSimple::StaticClass()) {
                    c.Destination = static_cast<const TReferencementSimple*>(r)->FTableDest;
                    c.ParIdent = i->FParIdent;
                    // no destination: always valid
                    if (!c.Destination) continue;
                    c.SansTrous = c.Destination->Trous().Count() == 0;
                    c.Base = c.Destination->Base();
                    c.Nombre = uint32_t(c.Destination->NbArticles());
                }
            }
        }
        controles.push_back(c);
    }
    if (controles.empty()) return;
    const auto controler = [&](const void* valeurs) {
        for (const TControle& c : controles) {
            if (c.Decalage >= 0) {
                uint32_t v;
                std::memcpy(&v, static_cast<const char*>(valeurs) + c.Decalage, sizeof v);
                if (v == 0 && c.NulAutorise) continue;
                if (c.Destination) {
                    if (v != 0 && c.Existe(v)) continue;
                    throw EExceptionReferencementInvalide(ATable->ReferencesInvalides(valeurs));
                }
            }
            if (!c.Reference->EstValide(valeurs, false)) throw EExceptionReferencementInvalide(ATable->ReferencesInvalides(valeurs));
        }
    };
    // a table without holes: its numbers without their list
    if (ATable->Trous().Count() == 0) {
        const uint32_t base = ATable->Base();
        for (uint32_t n = base + 1; n <= base + uint32_t(ATable->NbArticles()); ++n) controler(ATable->ValeursDe(n));
    } else {
        for (const uint32_t n : ATable->GetNumerosArticles()) controler(ATable->ValeursDe(n));
    }
}

void TBaseXi::ControlerReferences()
{
    for (const auto& t : FTables) ControlerReferencesTable(t.get());
}

void TBaseXi::ViderTables()
{
    for (const auto& t : FTables) t->Vider();
    FObjetsTransactionnels->Initialiser();
}

void TBaseXi::Purger()
{
    for (const TClass classe : ClassesAPurger()) {
        TXiClientServeur_* table = GetTableParClasse(classe);
        if (!table) continue;
        RefPtr<IDelegueModifications> delegue;
        table->GetDelegueModifications(delegue);
        for (const uint32_t n : table->GetNumerosArticles()) {
            if (table->NombreReferences(n) != 0) continue;
            try {
                if (delegue) delegue->Suppression(std::span<const uint32_t>(&n, 1));
                else table->SupprimerArticle(n);
            } catch (const std::exception& E) {
                SignalerExceptionIgnoree(Format(LoadResString(SContextePurge), {table->ClassName(), int32_t(n)}),
                                         TexteException(E));
            }
        }
    }
}

void TSetupBaseXi::SetInterlocuteur(TBaseXi* ABase, IInterlocuteur* AInterlocuteur,
                                    TGestionnaireInvocateursMultiples* AGestionnaireInvocateurs)
{
    ABase->FInterlocuteur = AInterlocuteur;
    ABase->FGestionnaireInvocateurs = AGestionnaireInvocateurs;
}
