/*
 * Keeps a base's tables, parameter sets and requests under one object, which gives them all the
 * same cipher provider. After construction the base is filled in a fixed order, and the references
 * come last because they need the tables, associations and requests. Changes go out through the
 * publisher, whose subscribers may subscribe, unsubscribe or cause further changes while they are
 * being called. A transaction covers the tables and the transactional objects together. Failures
 * in subscribers, initial articles and purges are reported and the work goes on, while an invalid
 * reference, a missing cipher or an unknown service throws.
 */
#include "database/base/BaseXi.h"
#include "core/Diagnostic.h"
#include "core/Format.h"
#include "security/ChiffrementBase.h"
#include "serialisation/invocation/ProxyServiceInvocable.h"
#include <QScopeGuard>
#include <algorithm>
#include <cstring>

VW_RESOURCESTRING(SServiceInvocableNonRecense, "Service non recensé %s");
VW_RESOURCESTRING(SContexteArticlesInitiaux, "Articles initiaux de %s");
// The values are passed to Format in the order of the placeholders: the table's class name, then
// the article number as a signed integer.
VW_RESOURCESTRING(SContextePurge, "Purge de %s, article %d");
VW_RESOURCESTRING(SContexteCallbackTable, "Notification d'une opération sur %s");
VW_RESOURCESTRING(SContexteNotificationParametres, "Notification des paramètres %s");
VW_RESOURCESTRING(SChiffreurBaseNonAssigne, "Chiffreur non assigné");

namespace {

// Inhibiting and releasing must name the same event, or it would stay switched off.
const QString EvenementTables = QStringLiteral("XICS");

// A base whose secret is not loaded yet has no cipher: refused rather than used.
IFournisseurChiffreurs* FournisseurPret(IFournisseurChiffreurs* AFournisseur, bool ASensible)
{
    // Only the cipher about to be used is asked for: a provider that has the normal one but not
    // the sensitive one still serves ordinary strings and is refused for sensitive ones.
    if (!AFournisseur || !(ASensible ? AFournisseur->GetChiffreurSensible(false) : AFournisseur->GetChiffreurNormal(false)))
        throw Exception(LoadResString(SChiffreurBaseNonAssigne));
    return AFournisseur;
}

QString NomTable(const TXiClientServeur_* ATable)
{
    // A null table stands for all tables, as it does in the subscriptions.
    return ATable ? ATable->ClassName() : QStringLiteral("*");
}

} // namespace

// ---- TPublisherBaseXi

bool TPublisherBaseXi::EvenementsSuspendus()
{
    // A base in read-only state notifies nobody, of table changes or of parameters.
    return FBase->EstEnLectureSeule();
}

void TPublisherBaseXi::InhiberEvenementsBase()
{
    TPublisherParametresBase::InhiberEvenementsBase();
    // Inhibitions nest: after two calls, the first release brings the count to 1 and the event
    // stays off; the second brings it to 0 and turns it on again. Each call therefore needs its
    // matching release.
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
        // A subscriber that throws must not make the parameter change itself fail, so the
        // exception stops here and is reported.
        SignalerExceptionIgnoree(Format(LoadResString(SContexteNotificationParametres), {AParametres->ClassName()}),
                                 TexteException(E));
    }
}

// Gives the list that may be modified. Outside a notification that is the list itself. During one,
// a loop may be walking it, so the old list is moved unchanged to FListesRemplacees, where the
// loop's pointer stays valid, and a copy takes its place in the map. The lists set aside are freed
// when the outermost notification ends.
TPublisherBaseXi::TListeAbonnes& TPublisherBaseXi::ListeAChanger(std::unique_ptr<TListeAbonnes>& AListe)
{
    if (FNiveauNotification == 0) return *AListe;
    auto copie = std::make_unique<TListeAbonnes>(*AListe);
    FListesRemplacees.push_back(std::move(AListe));
    AListe = std::move(copie);
    return *AListe;
}

bool TPublisherBaseXi::AbonnerTable(const TypeCallbackNotificationXi& ACallback, TXiClientServeur_* ATable)
{
    const auto it = FAbonnesParTable.find(ATable);
    if (it == FAbonnesParTable.end()) {
        auto liste = std::make_unique<TListeAbonnes>(1, ACallback);
        FAbonnesParTable.emplace(ATable, std::move(liste));
        return true;
    }
    // The same callback is kept once per table; false tells the caller that nothing was added. A
    // callback subscribed both to a table and to all tables is in two lists, and so is called
    // twice for a change of that table.
    for (const TypeCallbackNotificationXi& c : *it->second)
        if (c == ACallback) return false;
    ListeAChanger(it->second).push_back(ACallback);
    return true;
}

bool TPublisherBaseXi::DesabonnerTable(const TypeCallbackNotificationXi& ACallback, TXiClientServeur_* ATable)
{
    const auto it = FAbonnesParTable.find(ATable);
    if (it == FAbonnesParTable.end()) return false;
    const auto c = std::find(it->second->begin(), it->second->end(), ACallback);
    if (c == it->second->end()) return false;
    // The position is kept rather than the iterator, because ListeAChanger may put a copy in the
    // list's place, and an iterator into the old list could not be used to erase from the new one.
    const auto position = c - it->second->begin();
    TListeAbonnes& liste = ListeAChanger(it->second);
    liste.erase(liste.begin() + position);
    // No empty list stays in the map, so that NotifierOperationXi can leave at once when the map
    // is empty.
    if (liste.empty()) FAbonnesParTable.erase(it);
    return true;
}

// Calls the subscribers of the table, then those of all tables. The callbacks receive an operation
// object that is reused, so its numbers and articles hold only for the duration of the call; a
// subscriber that needs them later must copy them.
void TPublisherBaseXi::NotifierOperationXi(TXiClientServeur_* ATable, uint8_t AGenre, std::span<const uint32_t> ANumeros,
                                           std::span<const void* const> AArticles)
{
    // Every change of every table comes here, mostly with nobody listening: nothing is asked or
    // built then.
    if (FAbonnesParTable.empty() || EvenementsSuspendus() || FNbInhibitions != 0) return;
    const TListeAbonnes* pourTable = nullptr;
    // With a null table this lookup is skipped, since the null key holds the subscribers to all
    // tables and they would be called twice.
    if (ATable)
        if (const auto it = FAbonnesParTable.find(ATable); it != FAbonnesParTable.end()) pourTable = it->second.get();
    const TListeAbonnes* pourToutes = nullptr;
    if (const auto it = FAbonnesParTable.find(nullptr); it != FAbonnesParTable.end()) pourToutes = it->second.get();
    if (!pourTable && !pourToutes) return;
    // One operation object per nesting level: a callback that changes a table comes back here at
    // level 1 and fills the second object, leaving the first intact for the subscribers still to
    // be called. The objects are held by pointer, so growing the vector does not move the one in
    // use.
    if (FNiveauNotification == FOperations.size()) FOperations.push_back(std::make_unique<TypeOperationXi>());
    TypeOperationXi& operation = *FOperations[FNiveauNotification];
    // the lists are walked as they are: a subscription made meanwhile changes a copy (ListeAChanger)
    ++FNiveauNotification;
    // Runs on every way out, even if filling the vectors throws; otherwise the level would stay
    // raised and each later change of a list would copy it. Clearing the vectors keeps their
    // capacity for the next notification.
    const auto sortir = qScopeGuard([&] {
        --FNiveauNotification;
        operation.Table = nullptr;
        operation.Numeros.clear();
        operation.Articles.clear();
        if (FNiveauNotification == 0) FListesRemplacees.clear();
    });
    operation.Genre = AGenre;
    operation.Table = ATable;
    // most often one number and one article, into the room kept: no library call for so few
    const auto remplir = [](auto& AVecteur, const auto& AValeurs) {
        if (AValeurs.size() > 8) AVecteur.assign(AValeurs.begin(), AValeurs.end());
        else
            for (const auto v : AValeurs) AVecteur.push_back(v);
    };
    remplir(operation.Numeros, ANumeros);
    remplir(operation.Articles, AArticles);
    for (const TListeAbonnes* liste : {pourTable, pourToutes}) {
        if (!liste) continue;
        // A subscriber removed during this walk is still called by it, and one added to this list
        // is not called before the next notification.
        for (const TypeCallbackNotificationXi& c : *liste) {
            try {
                c(operation);
            } catch (const std::exception& E) {
                // One failing subscriber does not keep the others from being called.
                SignalerExceptionIgnoree(Format(LoadResString(SContexteCallbackTable), {NomTable(ATable)}), TexteException(E));
            }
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
    // One entry per table index; an index without a table keeps a default entry.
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
    // The pointer is cleared before the call, so a second Commit, or a Rollback after it, finds no
    // tables and no objects and does nothing.
    if (TListeObjetsTransactionnels* l = std::exchange(ObjetsTransactionnels, nullptr)) l->Commit();
}

void TypeTransactionBaseXi::Rollback()
{
    for (TypeTransactionXi& t : TransactionsTables) t.Rollback();
    TransactionsTables.clear();
    if (TListeObjetsTransactionnels* l = std::exchange(ObjetsTransactionnels, nullptr)) l->Rollback();
}

// Lets go of the transaction without calling Commit or Rollback on the tables or on the
// transactional objects.
void TypeTransactionBaseXi::Abandonner()
{
    ObjetsTransactionnels = nullptr;
    TransactionsTables.clear();
}

// ---- TGestionArticlesInitiauxEtCommandes

std::vector<int32_t> TGestionArticlesInitiauxEtCommandes::CompterArticles() const
{
    // Entry i is the count of table i; NoterTablesAugmentees compares by the same index, so the
    // order of the tables must not change between the two calls.
    std::vector<int32_t> r;
    for (int32_t i = 0; i < FBase->NombreTables(); ++i) r.push_back(TCustomXi::NombreArticles(FBase->GetTable(i)));
    return r;
}

void TGestionArticlesInitiauxEtCommandes::NoterTablesAugmentees(const std::vector<int32_t>& ANombresAvant)
{
    // A table added since the count has no earlier number to compare with and is left out.
    for (int32_t i = 0; i < FBase->NombreTables() && size_t(i) < ANombresAvant.size(); ++i) {
        TXiClientServeur_* t = FBase->GetTable(i);
        // Only growth counts: a table going from 3 articles to 5 is noted, one that stays at 3 or
        // shrinks is not.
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
    // The order follows the raw pointers. The class map goes before the tables it points to, the
    // list of transactional objects before the requests that supplied them, and the parameter sets
    // before the publisher they were given. The associations go last, as tables and requests both
    // received their address.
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
    // Must stay last: it walks the tables and requests created above, and one added afterwards
    // would not receive the associations from here.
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
    // The base owns the parameter set from here on; the publisher, extensions and cipher provider
    // it receives remain the base's.
    FParametres.emplace_back(AParametres);
    AParametres->SetPublisher(FPublisher.get());
    AParametres->SetExtensions(FExtensions.get());
    AParametres->SetFournisseurChiffreurs(FFournisseurChiffreurs.Get());
}

void TBaseXi::AjouterTable(TXiClientServeur_* ATable)
{
    FTables.emplace_back(ATable);
    // The map holds one table per class: a second table of the same class would take the first
    // one's place here, though both stay in FTables.
    FTablesParClasse.insert(ATable->ClassType(), ATable);
    ATable->SetBaseXi(this);
    ATable->SetFournisseurChiffreurs(FFournisseurChiffreurs.Get());
}

void TBaseXi::AjouterRequetes(TRequetesXi* ARequetes)
{
    FRequetes.emplace_back(ARequetes);
    ARequetes->SetExtensions(FExtensions.get());
    ARequetes->SetFournisseurChiffreurs(FFournisseurChiffreurs.Get());
    // The requests' own transactional objects join the base's list, so they are committed and
    // rolled back with the tables.
    AjouterObjetsTransactionnels(ARequetes->GetObjetsTransactionnels());
}

void TBaseXi::AjouterObjetsTransactionnels(const std::vector<TObjetTransactionnel*>& AObjets)
{
    for (TObjetTransactionnel* o : AObjets) FObjetsTransactionnels->Add(o);
}

void TBaseXi::AjouterGestionnaireArticlesInitiaux(TClass AClasse, IGestionnaireArticlesInitiaux* AGestionnaire)
{
    // A second handler for the same class replaces the first. It gets the current context at once,
    // so handlers may be added before or after SetContexteArticlesInitiaux.
    FGestionnairesArticlesInitiaux.insert(AClasse, RefPtr<IGestionnaireArticlesInitiaux>(AGestionnaire));
    AGestionnaire->SetContexte(FContexteArticlesInitiaux.Get());
}

void TBaseXi::SetContexteArticlesInitiaux(IInterface* AContexte)
{
    // The handlers move to the new context before the base lets go of its reference to the old
    // one.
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
    // Cleared first, so that a failure does not leave the caller with an earlier service. A null
    // service found under the identifier also counts as a failure.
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
    // Without a transactional base the result is a null reference, which the caller must test
    // before using it.
    if (!FBaseTrans) return {};
    return FBaseTrans->DebuterTransaction(ALectureSeule);
}

void TBaseXi::CreerArticlesInitiaux(TClass AClasse, bool AMode)
{
    if (!AClasse) {
        // A null class means all tables, each handled by its own call, so a failure in one does
        // not stop the next.
        for (int32_t i = 0; i < NombreTables(); ++i) CreerArticlesInitiaux(GetTable(i)->ClassType(), AMode);
        return;
    }
    const RefPtr<IGestionnaireArticlesInitiaux> gestionnaire = FGestionnairesArticlesInitiaux.value(AClasse);
    TXiClientServeur_* table = GetTableParClasse(AClasse);
    // A class without a handler or without a table in this base is skipped silently.
    if (!gestionnaire || !table) return;
    const int32_t n0 = table->NbArticles();
    TGestionArticlesInitiauxEtCommandes* veille = GetGestionArticlesInitiauxEtCommandes();
    std::vector<int32_t> nombresAvant;
    // All tables are counted, not just this one, because a handler may also create articles
    // elsewhere.
    if (veille) nombresAvant = veille->CompterArticles();
    try {
        gestionnaire->PreparerArticlesInitiaux(AMode);
        gestionnaire->CreerArticlesInitiaux(AMode);
        // The handler gets the count from before the creation, from which it can tell how many
        // articles were there already.
        if (!AMode) gestionnaire->TerminerArticlesInitiaux(n0);
    } catch (const std::exception& E) {
        SignalerExceptionIgnoree(Format(LoadResString(SContexteArticlesInitiaux), {table->ClassName()}), TexteException(E));
    }
    // Done even after a failure, since articles may have been created before the exception.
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
            // By identifier, the value is not an article number, so the range test below does not
            // apply.
            if (ParIdent) return Destination->NumeroDeIdent(AValeur) != 0;
            // The subtraction is unsigned, so one comparison checks both ends. With Base 100 and
            // Nombre 3, 101 to 103 give 0 to 2 and pass, 104 gives 3 and fails, and 100 wraps to
            // 4294967295 and fails.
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
                    // Holes, base and count are read once for the whole walk, so the destination
                    // must not change while it runs.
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
                // Copied rather than read through a cast pointer, which keeps the read valid
                // whatever the field's alignment.
                std::memcpy(&v, static_cast<const char*>(valeurs) + c.Decalage, sizeof v);
                if (v == 0 && c.NulAutorise) continue;
                if (c.Destination) {
                    // A 0 that reaches this point is one the reference does not allow, so it is
                    // refused without a lookup.
                    if (v != 0 && c.Existe(v)) continue;
                    throw EExceptionReferencementInvalide(ATable->ReferencesInvalides(valeurs));
                }
            }
            // Reached by references with no destination set here, such as those by genre, and by
            // those whose value is not read in place.
            if (!c.Reference->EstValide(valeurs, false)) throw EExceptionReferencementInvalide(ATable->ReferencesInvalides(valeurs));
        }
    };
    // a table without holes: its numbers without their list
    if (ATable->Trous().Count() == 0) {
        const uint32_t base = ATable->Base();
        // With base 100 and 3 articles this visits 101, 102 and 103; an empty table gives no turn.
        for (uint32_t n = base + 1; n <= base + uint32_t(ATable->NbArticles()); ++n) controler(ATable->ValeursDe(n));
    } else {
        for (const uint32_t n : ATable->GetNumerosArticles()) controler(ATable->ValeursDe(n));
    }
}

void TBaseXi::ControlerReferences()
{
    // Stops at the first invalid article, since the exception is not caught here.
    for (const auto& t : FTables) ControlerReferencesTable(t.get());
}

void TBaseXi::ViderTables()
{
    for (const auto& t : FTables) t->Vider();
    // After all the tables, so the transactional objects start again from an empty base.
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
            // The count is read when the article's turn comes, so removals made earlier in this
            // purge are taken into account. The order of ClassesAPurger therefore matters: an
            // article freed of its last reference after its turn is not visited again for that
            // class entry.
            if (table->NombreReferences(n) != 0) continue;
            try {
                // When the table supplies a delegate the removal goes through it, as a span of one
                // number; otherwise the table removes the article directly.
                if (delegue) delegue->Suppression(std::span<const uint32_t>(&n, 1));
                else table->SupprimerArticle(n);
            } catch (const std::exception& E) {
                // An article that cannot be removed is reported and the purge goes on with the
                // next.
                SignalerExceptionIgnoree(Format(LoadResString(SContextePurge), {table->ClassName(), int32_t(n)}),
                                         TexteException(E));
            }
        }
    }
}

void TSetupBaseXi::SetInterlocuteur(TBaseXi* ABase, IInterlocuteur* AInterlocuteur,
                                    TGestionnaireInvocateursMultiples* AGestionnaireInvocateurs)
{
    // With a null interlocutor, TryGetServiceInvocable answers false and GetServiceInvocable
    // throws.
    ABase->FInterlocuteur = AInterlocuteur;
    ABase->FGestionnaireInvocateurs = AGestionnaireInvocateurs;
}
