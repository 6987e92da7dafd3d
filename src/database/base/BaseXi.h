#pragma once
// TBaseXi: the base of record tables. It holds every client-server table of one data model with
// what they share (parameter groups, query objects, transactional objects, managers of initial
// articles, a publisher of changes, a cipher provider, extensions and service objects), sets
// them up in a fixed order and runs the steps a persisted base drives: emptying, initial
// articles, reference checks, purge, transactions over every table at once.
#include "communication/InterfacesInterlocuteur.h"
#include "core/DictionnaireExtensions.h"
#include "core/containers/DictionnaireObjetParClasse.h"
#include "core/containers/ObjetTransactionnel.h"
#include "database/XiClientServeur.h"
#include "database/base/ParametresBase.h"
#include <QHash>
#include <map>
#include <memory>
#include <set>
#include <vector>

class TBaseXi;
class TGestionNotificationsCommandesModifications;

// The manager of the initial articles of one table class.
struct IGestionnaireArticlesInitiaux : virtual IInterface
{
    VW_INTERFACE(IGestionnaireArticlesInitiaux, "{9D6F3A12-4C8B-4E57-A0B1-3E72C5D9F084}")
    // AMode True: verify only (find and record the articles, create none).
    virtual void PreparerArticlesInitiaux(bool AMode) = 0;
    virtual void CreerArticlesInitiaux(bool AMode) = 0;
    virtual void TerminerArticlesInitiaux(int32_t ANombreAvant) = 0;
    virtual void SetContexte(IInterface* AContexte) = 0;
};

// The argument of every table callback. Kinds: 1/2 before/after a creation, 3/4 a
// modification, 5/6 a deletion.
struct TypeOperationXi
{
    uint8_t Genre = 0;
    TXiClientServeur_* Table = nullptr;
    std::vector<uint32_t> Numeros;
    std::vector<const void*> Articles;
};
using TypeCallbackNotificationXi = TMethode<void(const TypeOperationXi& AOperation)>;

// Change notifications of a base: parameter events, and table operations by table.
class TPublisherBaseXi : public TPublisherParametresBase
{
    VW_CLASS(TPublisherBaseXi, TPublisherParametresBase)
public:
    explicit TPublisherBaseXi(TBaseXi* ABase) : FBase(ABase) {}

    // The base's read-only state; never suspended without a transaction provider.
    bool EvenementsSuspendus() override;
    void InhiberEvenementsBase() override;
    void DesinhiberEvenementsBase() override;
    // Nothing while suspended; an exception of a subscriber is traced and dropped.
    void NotifierParametreBase(TParametresBase* AParametres, int32_t AOperation, const QString& ANomParametre,
                               void* AArg) override;

    // ATable nil: every table. False when the same method is there already.
    bool AbonnerTable(const TypeCallbackNotificationXi& ACallback, TXiClientServeur_* ATable);
    bool DesabonnerTable(const TypeCallbackNotificationXi& ACallback, TXiClientServeur_* ATable);
    // The table's subscribers in order, then those of every table; nothing while suspended or
    // inhibited. An exception of a callback is traced and the next one still runs.
    void NotifierOperationXi(TXiClientServeur_* ATable, uint8_t AGenre, std::span<const uint32_t> ANumeros,
                             std::span<const void* const> AArticles);

    int32_t NbInhibitions() const { return FNbInhibitions; }
    int32_t NombreListesAbonnes() const { return int32_t(FAbonnesParTable.size()); }

private:
    using TListeAbonnes = std::vector<TypeCallbackNotificationXi>;
    // The list a subscription changes. While a notice runs, a copy: the list it walks stays as it
    // was (a callback that subscribes or unsubscribes changes the next notices only) and is freed
    // when the outermost notice ends.
    TListeAbonnes& ListeAChanger(std::unique_ptr<TListeAbonnes>& AListe);

    TBaseXi* FBase;
    int32_t FNbInhibitions = 0;
    std::map<TXiClientServeur_*, std::unique_ptr<TListeAbonnes>> FAbonnesParTable;
    std::vector<std::unique_ptr<TListeAbonnes>> FListesRemplacees;
    // What one notice hands its callbacks, kept between notices so that its vectors keep their
    // room; one per level of notices sent from inside a callback.
    std::vector<std::unique_ptr<TypeOperationXi>> FOperations;
    size_t FNiveauNotification = 0;
};

// Base class of the query objects of a base.
class TRequetesXi : public TObjetInterfacable
{
    VW_CLASS(TRequetesXi, TObjetInterfacable)
public:
    // Owned by the base's list.
    TRequetesXi() : inherited(false) {}

    virtual void SetExtensions(TDictionnaireExtensions* AExtensions) { FExtensions = AExtensions; }
    // The transactional objects a query object keeps state in across transactions.
    virtual std::vector<TObjetTransactionnel*> GetObjetsTransactionnels() { return {}; }

    void SetFournisseurChiffreurs(IFournisseurChiffreurs* AFournisseur) { FFournisseurChiffreurs = AFournisseur; }
    IFournisseurChiffreurs* GetFournisseurChiffreurs() const { return FFournisseurChiffreurs.Get(); }
    void SetAssociations(TAssocParGenreValeurEtTable* AAssociations) { FAssociations = AAssociations; }
    TAssocParGenreValeurEtTable* Associations() const { return FAssociations; }
    TDictionnaireExtensions* Extensions() const { return FExtensions; }
    QString DechiffrerChaine(const TypeChaineChiffree& AChaine) const;

private:
    TDictionnaireExtensions* FExtensions = nullptr;
    RefPtr<IFournisseurChiffreurs> FFournisseurChiffreurs;
    TAssocParGenreValeurEtTable* FAssociations = nullptr;
};

// A transaction of every table and transactional object of a base at once.
struct TypeTransactionBaseXi
{
    TListeObjetsTransactionnels* ObjetsTransactionnels = nullptr;   // the base's
    std::vector<TypeTransactionXi> TransactionsTables;              // in the order of the tables

    void Debuter(TBaseXi* ABase);
    void Commit();
    void Rollback();
    // Forgets everything without committing or rolling back.
    void Abandonner();
};

// The watch over initial articles while a base is read: the classes of the tables that gained
// articles when their initial articles were made.
class TGestionArticlesInitiauxEtCommandes : public TObject
{
    VW_CLASS(TGestionArticlesInitiauxEtCommandes, TObject)
public:
    explicit TGestionArticlesInitiauxEtCommandes(TBaseXi* ABase) : FBase(ABase) {}

    std::vector<int32_t> CompterArticles() const;
    void NoterTablesAugmentees(const std::vector<int32_t>& ANombresAvant);
    bool AucunArticleInitialCree(TClass AClasse) const { return !FClassesAvecArticlesInitiaux.contains(AClasse); }

    TBaseXi* FBase;
    std::set<TClass> FClassesAvecArticlesInitiaux;
};

class TBaseXi : public TObject
{
    VW_CLASS(TBaseXi, TObject)
public:
    explicit TBaseXi(int32_t AValeurGenre);
    ~TBaseXi() override;
    // The set-up, once the most derived class answers: parameters, tables, associations,
    // queries, display queries, then the references of the tables.
    void AfterConstruction() override;

    // Set-up operations of a concrete base.
    virtual void CreerParametres() {}
    virtual void CreerTables() = 0;
    virtual void DeclarerAssociations() {}
    virtual void CreerRequetes() {}
    virtual void CreerRequetesVisu() {}
    // Steps the persisted base runs.
    virtual void PreparerChargement() {}
    virtual void ApresLecture() {}
    virtual void SetChargee(bool AValeur) { FChargee = AValeur; }
    virtual QString GetChaineComplementaire() { return {}; }
    virtual TObject* GetObjetComplementaire() { return nullptr; }
    virtual void ApresNouvelleBase() {}
    virtual bool GetIndicateurComplementaire() { return true; }
    virtual std::vector<TClass> ClassesAPurger() { return {}; }
    // Deletes, in the tables of ClassesAPurger, every article that nothing references.
    virtual void Purger();

    // Registration.
    void AjouterParametres(TParametresBase* AParametres);
    void AjouterTable(TXiClientServeur_* ATable);
    void AjouterRequetes(TRequetesXi* ARequetes);
    void AjouterObjetsTransactionnels(const std::vector<TObjetTransactionnel*>& AObjets);
    void AjouterGestionnaireArticlesInitiaux(TClass AClasse, IGestionnaireArticlesInitiaux* AGestionnaire);
    void SetContexteArticlesInitiaux(IInterface* AContexte);

    // Access.
    int32_t NombreTables() const { return int32_t(FTables.size()); }
    TXiClientServeur_* GetTable(int32_t APosition) const { return FTables[size_t(APosition)].get(); }
    TXiClientServeur_* GetTableParClasse(TClass AClasse) const { return FTablesParClasse.value(AClasse); }
    template <typename T>
    T* GetTable() const
    {
        return static_cast<T*>(GetTableParClasse(T::StaticClass()));
    }
    int32_t NombreParametres() const { return int32_t(FParametres.size()); }
    TParametresBase* GetParametres(int32_t APosition) const { return FParametres[size_t(APosition)].get(); }
    // The group of that class name, nil when none.
    TParametresBase* GetParametresParNom(const QString& ANomClasse) const;
    int32_t NombreRequetes() const { return int32_t(FRequetes.size()); }
    TRequetesXi* GetRequetes(int32_t APosition) const { return FRequetes[size_t(APosition)].get(); }
    IFournisseurChiffreurs* GetFournisseurChiffreurs() const { return FFournisseurChiffreurs.Get(); }
    bool TryGetServiceInvocable(const TGUID& AGuid, RefPtr<IInterface>& AService) const;
    // Raises EProxyNonRecense_GraveNePasIgnorer "Service non recensé %s".
    RefPtr<IInterface> GetServiceInvocable(const TGUID& AGuid) const;

    void EnregistrerObjet(TClass AClasse, TObject* AObjet, bool ATenirObjet) { FObjets->EnregistrerObjet(AClasse, AObjet, ATenirObjet); }
    void DeEnregistrerObjet(TClass AClasse, bool ALibererSiProprietaire) { FObjets->DeEnregistrerObjet(AClasse, ALibererSiProprietaire); }
    TObject* GetObjet(TClass AClasse) const { return FObjets->Get_(AClasse, true); }
    // The watch is owned by the base once registered.
    void EnregistrerGestionArticlesInitiauxEtCommandes(TGestionArticlesInitiauxEtCommandes* AGestion);
    void DeEnregistrerGestionArticlesInitiauxEtCommandes();
    TGestionArticlesInitiauxEtCommandes* GetGestionArticlesInitiauxEtCommandes() const
    {
        return static_cast<TGestionArticlesInitiauxEtCommandes*>(GetObjet(TGestionArticlesInitiauxEtCommandes::StaticClass()));
    }

    // Ciphering with the base's provider.
    TypeChaineChiffree ChiffrerChaine(const QString& AClair) const;
    QString DechiffrerChaine(const TypeChaineChiffree& AChaine) const;
    TypeChaineChiffreeSensible ChiffrerChaineSensible(const QString& AClair) const;
    QString DechiffrerChaineSensible(const TypeChaineChiffreeSensible& AChaine) const;

    // Nil without a transaction provider: such a base has no transactions.
    RefPtr<ITransactionBase> DebuterTransaction(bool ALectureSeule);
    bool EstEnLectureSeule() const { return FBaseTrans && FBaseTrans->EstEnLectureSeule(); }

    // Table-wide steps.
    void CreerArticlesInitiaux(TClass AClasse, bool AMode);
    void ControlerReferences();
    void ViderTables();

    int32_t ValeurGenre() const { return FValeurGenre; }
    bool Chargee() const { return FChargee; }
    const QString& NomBase() const { return FNomBase; }
    IBaseTrans* BaseTrans() const { return FBaseTrans.Get(); }
    IInterlocuteur* Interlocuteur() const { return FInterlocuteur.Get(); }
    TGestionnaireInvocateursMultiples* GestionnaireInvocateurs() const { return FGestionnaireInvocateurs; }
    TDictionnaireExtensions* Extensions() const { return FExtensions.get(); }
    TListeObjetsTransactionnels* ObjetsTransactionnels() const { return FObjetsTransactionnels.get(); }
    TAssocParGenreValeurEtTable* Associations() const { return FAssociations.get(); }
    TPublisherBaseXi* Publisher() const { return FPublisher.get(); }
    IInterface* ContexteArticlesInitiaux() const { return FContexteArticlesInitiaux.Get(); }

protected:
    // The reference check of one table: every article's references must name existing articles.
    virtual void ControlerReferencesTable(TXiClientServeur_* ATable);

private:
    friend class TSetupBaseXi;
    void DeclarerReferencesTables();

    template <typename T>
    using TPossede = std::unique_ptr<T, FreeObjectDeleter>;

    RefPtr<IInterlocuteur> FInterlocuteur;
    TPossede<TDictionnaireExtensions> FExtensions;
    TPossede<TDictionnaireObjetParClasse> FObjets;
    QHash<TClass, RefPtr<IGestionnaireArticlesInitiaux>> FGestionnairesArticlesInitiaux;
    QHash<TClass, TXiClientServeur_*> FTablesParClasse;
    bool FChargee = false;
    RefPtr<IInterface> FContexteArticlesInitiaux;
    int32_t FValeurGenre;
    QString FNomBase;
    RefPtr<IBaseTrans> FBaseTrans;
    TPossede<TListeObjetsTransactionnels> FObjetsTransactionnels;
    std::vector<TPossede<TParametresBase>> FParametres;
    std::vector<TPossede<TXiClientServeur_>> FTables;
    std::vector<TPossede<TRequetesXi>> FRequetes;
    std::unique_ptr<TAssocParGenreValeurEtTable> FAssociations;
    TPossede<TPublisherBaseXi> FPublisher;
    TGestionnaireInvocateursMultiples* FGestionnaireInvocateurs = nullptr;   // not owned
    RefPtr<IFournisseurChiffreurs> FFournisseurChiffreurs;
};

// Sets private fields of a base for the persisted base.
class TSetupBaseXi
{
public:
    TSetupBaseXi() = delete;
    static void SetBaseTrans(TBaseXi* ABase, IBaseTrans* ABaseTrans) { ABase->FBaseTrans = ABaseTrans; }
    static void SetNomBase(TBaseXi* ABase, const QString& ANom) { ABase->FNomBase = ANom; }
    static void SetInterlocuteur(TBaseXi* ABase, IInterlocuteur* AInterlocuteur,
                                 TGestionnaireInvocateursMultiples* AGestionnaireInvocateurs);
};
