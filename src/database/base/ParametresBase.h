#pragma once
// Groups of base parameters: small sets of settings stored with a base, which take part in the
// base's transactions through a snapshot taken before the first change of each level, report
// each change to their persistence link and re-apply a change received as a command. Also the
// declarations that the base's transactions and its command journal share.
#include "core/EnumSet.h"
#include "core/Methode.h"
#include "core/ObjetInterfacable.h"
#include "core/execution/Publisher.h"
#include "serialisation/BinaryFormatter.h"
#include "serialisation/Resultat.h"
#include "database/base/ExceptionsNet.h"
#include "security/TypeChaineChiffree.h"
#include "serialisation/parametres/CustomParametre.h"
#include <QMap>
#include <memory>
#include <vector>

class TGestionnaireInvocateursMultiples;
class TDictionnaireExtensions;
class TParametresBase;

VW_ENUM(TypeCasSimuRollback, uint8_t, cRollbackHorsSimu, cRollbackRestantSimu, cRollBackSortieSimu);
VW_ENUM(TypeEvenementTransaction, uint8_t, evtTransactionDebut, evtTransactionCommit, evtTransactionRollback);
VW_ENUM(TypeActionCommandeSerialisee, uint8_t, ACS_EcritureDansFichier, ACS_DiffusionClient);
using TypeActionsCommandeSerialisee = EnumSet<TypeActionCommandeSerialisee>;

// A serialised command (its CMD block) and what is to be done with it.
struct TypeCommandeSerialisee
{
    QByteArray Flux;
    TypeActionsCommandeSerialisee Actions;
};

// The bytes of the commands that carry AAction, one after the other. Commands that already lie
// in a row in one array (a journal writes them so) are shared, not copied.
QByteArray OctetsCommandes(const QList<TypeCommandeSerialisee>& ACommandes, TypeActionCommandeSerialisee AAction);

// Information a transaction level keeps under a name, restored on rollback.
class TInfosTransactionSupplementaire : public TObject
{
    VW_CLASS(TInfosTransactionSupplementaire, TObject)
public:
    explicit TInfosTransactionSupplementaire(const QString& ANom) : FNom(ANom) {}
    virtual void Rollback(TypeCasSimuRollback ACas) = 0;
    virtual void Commit() {}

    QString FNom;
};

// A treatment run after a commit.
class TTraitementPostCommit : public TObject
{
    VW_CLASS(TTraitementPostCommit, TObject)
public:
    explicit TTraitementPostCommit(const QString& ANom) : FNom(ANom) {}
    virtual void Executer() = 0;

    QString FNom;
};

struct ITransactionBase : virtual IInterface
{
    VW_INTERFACE(ITransactionBase, "{7E0C2B54-91A3-4F6D-8C25-3D4B6A1F0E97}")
    virtual int32_t GetNiveau() = 0;
    virtual void Rollback() = 0;
    virtual void Commit() = 0;
    virtual RefPtr<ITransactionBase> DebuterSousTransaction() = 0;
    // The transaction owns the objects from then on; answers how many were appended.
    virtual int32_t AjouterInfosSupplementaires(const std::vector<TInfosTransactionSupplementaire*>& AInfos) = 0;
    virtual TInfosTransactionSupplementaire* GetInfosSupplementaires(const QString& ANom) = 0;
    virtual void AjouterTraitementPostCommit(TTraitementPostCommit* ATraitement) = 0;
    virtual TTraitementPostCommit* GetTraitementPostCommit(const QString& ANom) = 0;
    virtual RefPtr<ITransactionBase> GetTransactionParente() = 0;
    virtual bool EstEnLectureSeule() = 0;
};

// The transaction provider of a base.
struct IBaseTrans : virtual IInterface
{
    VW_INTERFACE(IBaseTrans, "{12C7EE41-6AF1-4B83-9EF8-69E560D0F7FF}")
    virtual RefPtr<ITransactionBase> DebuterTransaction(bool ALectureSeule) = 0;
    virtual RefPtr<ITransactionBase> GetTransactionCourante() = 0;
    virtual void SetTransactionCourante(ITransactionBase* ATransaction) = 0;
    virtual bool EstEnLectureSeule() = 0;
    virtual TGestionnaireInvocateursMultiples* GetGestionnaireInvocateurs() = 0;
};

// Handlers of transaction events subscribe through the base's multicast invokers.
using TEvenementTransaction = TMethode<void(ITransactionBase* ATrans, TypeEvenementTransaction AEvenement)>;

// Told before every change of a group.
struct IHookModificationParametresBase : virtual IInterface
{
    VW_INTERFACE(IHookModificationParametresBase, "{5C83E1A7-2F4D-4B96-9E0A-71D3B8C6F251}")
    virtual void AvantModificationParametres() = 0;
};

// The link of a group to its persisted base, which turns a change into a modification command.
struct IPersistanceParametresBase : virtual IInterface
{
    VW_INTERFACE(IPersistanceParametresBase, "{3687E391-72A0-466A-B749-50A70439AAAD}")
    virtual void EnregistrerModification(TParametresBase* AParametres, int32_t ANumero,
                                         const QList<RefPtr<ICustomParametre>>& AValeurs, int32_t AHigh, bool AFlag) = 0;
    virtual bool PeutModifier() = 0;
    virtual int32_t GetGenreBase() = 0;
    virtual QString GetNomFichierBase() = 0;
    virtual bool GetIndicateurBase() = 0;
};

VW_RESOURCESTRING_EXTERNE(SNomParametresInconnu);

// The named typed values of a parameter modification.
class TDictionnaireParametres
{
public:
    void Ajouter(ICustomParametre* AParametre) { FValeurs.insert(AParametre->GetNom(), RefPtr<ICustomParametre>(AParametre)); }
    void AjouterSous(const QString& ANom, ICustomParametre* AParametre) { FValeurs.insert(ANom, RefPtr<ICustomParametre>(AParametre)); }
    RefPtr<ICustomParametre> GetParametre(const QString& ANom) const { return FValeurs.value(ANom); }
    int32_t Count() const { return int32_t(FValeurs.size()); }
    const QMap<QString, RefPtr<ICustomParametre>>& Valeurs() const { return FValeurs; }

    // False when the name is absent; a parameter of another kind raises EIntfCastError.
    bool TryGetBooleen(const QString& ANom, bool& AValeur) const;
    bool TryGetInteger(const QString& ANom, int32_t& AValeur) const;
    bool TryGetCardinal(const QString& ANom, uint32_t& AValeur) const;
    // An absent name raises EExceptionLectureFichier "Nom de paramètres inconnu".
    bool GetBooleen(const QString& ANom) const;
    int32_t GetInteger(const QString& ANom) const;
    uint32_t GetCardinal(const QString& ANom) const;

private:
    QMap<QString, RefPtr<ICustomParametre>> FValeurs;
};

// Publisher of base-parameter events: "PARAMBASE", the group's class, the operation, the name.
class TPublisherParametresBase : public TPublisherStd
{
    VW_CLASS(TPublisherParametresBase, TPublisherStd)
public:
    static QString NomOperation(int32_t AOperation);
    static QStringList CheminEvenement(TParametresBase* AParametres, int32_t AOperation, const QString& ANomParametre);

    virtual void NotifierParametreBase(TParametresBase* AParametres, int32_t AOperation, const QString& ANomParametre,
                                       void* AArg);
    void InhiberEvenementsBase() override;
    void DesinhiberEvenementsBase() override;
};

class TParametresBase : public TAvecInterfaces<TObjetInterfacable, IFSElements, IFSPersistanceParametresBase, IFSRollbackTransaction>
{
    VW_CLASS(TParametresBase, TObjetInterfacable)
public:
    // Owned by its base's list, not by references.
    TParametresBase() : inherited(false) {}

    virtual void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override = 0;
    virtual void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override = 0;
    void DeserialiserPersistance(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override
    {
        Deserialiser(AFormateur, AFormat);
    }
    void SerialiserRollback(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override
    {
        Serialiser(AFormateur, AFormat);
    }
    void DeserialiserRollback(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override
    {
        Deserialiser(AFormateur, AFormat);
    }
    // Sets the setting of number ANumero from the value named after it in AParametres.
    virtual void AppliquerParametre(int32_t ANumero, const TDictionnaireParametres& AParametres) = 0;

    // Called by every setter before it stores a new value: hooks, then one snapshot per open
    // transaction level that has none of this group yet. A group not bound to a transactional
    // base takes no snapshot.
    void AvantModification();
    // True when there is no persistence link.
    bool ModificationTraiteeLocalement();
    void EnregistrerModification(int32_t ANumero, const QList<RefPtr<ICustomParametre>>& AValeurs, int32_t AHigh, bool AFlag);

    void AjouterHook(IHookModificationParametresBase* AHook) { FHooks.push_back(RefPtr<IHookModificationParametresBase>(AHook)); }
    void SetBaseTrans(IBaseTrans* ABaseTrans) { FBaseTrans = ABaseTrans; }
    IBaseTrans* GetBaseTrans() const { return FBaseTrans.Get(); }
    void SetPersistance(IPersistanceParametresBase* APersistance) { FPersistance = APersistance; }
    IPersistanceParametresBase* GetPersistance() const { return FPersistance.Get(); }

    // Given by the base when it registers the group.
    void SetPublisher(TPublisherParametresBase* APublisher) { FPublisher = APublisher; }
    TPublisherParametresBase* GetPublisher() const { return FPublisher; }
    void SetExtensions(TDictionnaireExtensions* AExtensions) { FExtensions = AExtensions; }
    TDictionnaireExtensions* GetExtensions() const { return FExtensions; }
    void SetFournisseurChiffreurs(IFournisseurChiffreurs* AFournisseur) { FFournisseurChiffreurs = AFournisseur; }
    IFournisseurChiffreurs* GetFournisseurChiffreurs() const { return FFournisseurChiffreurs.Get(); }

    static QString NomInfosRollback(const TParametresBase* AParametres);

private:
    RefPtr<IBaseTrans> FBaseTrans;
    std::vector<RefPtr<IHookModificationParametresBase>> FHooks;
    RefPtr<IPersistanceParametresBase> FPersistance;
    TPublisherParametresBase* FPublisher = nullptr;
    TDictionnaireExtensions* FExtensions = nullptr;
    RefPtr<IFournisseurChiffreurs> FFournisseurChiffreurs;
};

// The snapshot of a group kept by a transaction level.
class TInfosRollbackParametresBase : public TInfosTransactionSupplementaire
{
    VW_CLASS(TInfosRollbackParametresBase, TInfosTransactionSupplementaire)
public:
    TInfosRollbackParametresBase(const QString& ANom, TParametresBase* AParametres);
    ~TInfosRollbackParametresBase() override;

    void SerialiserParametres();
    // Whatever the case: the group is read back from the snapshot.
    void Rollback(TypeCasSimuRollback ACas) override;

    TParametresBase* FParametres;
    TBinaryFormatter* FFormateur;   // owned, with its own memory stream
};
