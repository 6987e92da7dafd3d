/*
 * Gives tests a real base with three or four small tables, so that set-up, references, purge,
 * settings and transactions can be driven in memory. Building a TBaseXiEssai runs the set-up
 * operations, which fill its member pointers and append their names to one static journal, so
 * their order can be compared with an expected list. TBaseTransactionnelleEssai then links a
 * provider to the base and to its parameter group, and undoes both links when it ends. The journal
 * and the list of caught exceptions are shared by the whole process.
 */
#pragma once
// A small base of record tables for the tests, its in-memory transaction provider, a parameter
// group with three settings, persisted items that record the commands they receive, and a
// catcher of the exceptions that the base traces and drops.
#include "core/Diagnostic.h"
#include "database/TablesClientServeur_testsupport.h"
#include "database/base/CommandesModifications.h"
#include "database/base/TransactionBaseMemoire.h"
#include "serialisation/ContexteSerialisation.h"
#include "serialisation/parametres/Parametres.h"
#include <functional>

// The journal of the set-up and of the tables' reference declarations.
inline QStringList& JournalBaseEssai()
{
    // One list for the program, returned by reference. Entries add up from one base to the next,
    // so a test that compares the whole list must empty it before it builds its base.
    static QStringList j;
    return j;
}

class TXiGroupesBaseEssai : public TXiClientServeur<TypeGroupeEssai>
{
    VW_CLASS(TXiGroupesBaseEssai, TXiClientServeur_)
public:
    void DeclarerReferences() override { JournalBaseEssai() << QStringLiteral("refs groupes"); }
};

class TXiUtilisateursBaseEssai : public TXiClientServeur<TypeUtilisateurEssai>
{
    VW_CLASS(TXiUtilisateursBaseEssai, TXiClientServeur_)
public:
    // Not owned. CreerTables sets it, well before the references are declared at the end of the
    // set-up.
    TXiGroupesBaseEssai* FGroupes = nullptr;
    void DeclarerReferences() override
    {
        JournalBaseEssai() << QStringLiteral("refs utilisateurs");
        // The target is a table object, not a class: with two groups tables, users still refer to
        // the first.
        DeclarerReferencesSimples({QStringLiteral("Groupe")}, FGroupes, true);
    }
};

class TXiDroitsBaseEssai : public TXiClientServeur<TypeDroitEssai>
{
    VW_CLASS(TXiDroitsBaseEssai, TXiClientServeur_)
public:
    // References by kind need the associations: every table has them before this runs.
    void DeclarerReferences() override
    {
        JournalBaseEssai() << QStringLiteral("refs droits");
        DeclarerReferencesParGenre(TypeInfo<TypeGenreCibleEssai>(), true, {QStringLiteral("Cible")}, QStringLiteral("Genre"), true);
    }
};

// Three settings numbered 0 to 2.
class TParametresEssai : public TParametresBase
{
    VW_CLASS(TParametresEssai, TParametresBase)
public:
    int32_t Taille = 8;
    bool Actif = false;
    uint32_t Duree = 30;

    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation) override
    {
        AFormateur->EcrireInteger(Taille);
        AFormateur->EcrireBoolean(Actif);
        AFormateur->EcrireCardinal(Duree);
    }
    // The reads must keep the order and types of the writes in Serialiser. Values go straight into
    // the fields, so loading neither calls AvantModification nor records a modification.
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation) override
    {
        Taille = AFormateur->LireInteger();
        Actif = AFormateur->LireBoolean();
        Duree = AFormateur->LireCardinal();
    }
    // Replays a numbered modification through the ordinary setters, so an unchanged value is
    // ignored here too. The default branch takes 2 and also any number outside 0 to 2.
    void AppliquerParametre(int32_t ANumero, const TDictionnaireParametres& AParametres) override
    {
        switch (ANumero) {
        case 0: SetTaille(AParametres.GetInteger(QStringLiteral("ATaille"))); break;
        case 1: SetActif(AParametres.GetBooleen(QStringLiteral("AActif"))); break;
        default: SetDuree(AParametres.GetCardinal(QStringLiteral("ADuree"))); break;
        }
    }
    // With Taille at 8, SetTaille(8) does nothing, while SetTaille(12) calls AvantModification
    // with 8 still in place, stores 12, then registers modification 0 carrying 12, unless the
    // change is already being handled locally.
    void SetTaille(int32_t ATaille)
    {
        if (ATaille == Taille) return;
        AvantModification();
        Taille = ATaille;
        // The number 0 and the name ATaille are what AppliquerParametre looks for on replay, so
        // the two places must change together.
        if (!ModificationTraiteeLocalement())
            EnregistrerModification(0, {RefPtr<ICustomParametre>(CreerParametreInteger(ATaille, QStringLiteral("ATaille")).Get())}, 0, false);
    }
    void SetActif(bool AActif)
    {
        if (AActif == Actif) return;
        AvantModification();
        Actif = AActif;
    }
    void SetDuree(uint32_t ADuree)
    {
        if (ADuree == Duree) return;
        AvantModification();
        Duree = ADuree;
    }
};

class TRequetesBaseEssai : public TRequetesXi
{
    VW_CLASS(TRequetesBaseEssai, TRequetesXi)
};

// Tables: groups, users (a group), rights (a group or a user), and a second groups table when
// asked.
class TBaseXiEssai : public TBaseXi
{
    VW_CLASS(TBaseXiEssai, TBaseXi)
public:
    // The flag is read by CreerTables, which runs from AfterConstruction, once the constructors
    // have finished.
    explicit TBaseXiEssai(bool ADeuxTablesGroupes = false) : inherited(7), FDeuxTablesGroupes(ADeuxTablesGroupes) {}

    void CreerParametres() override
    {
        JournalBaseEssai() << QStringLiteral("parametres");
        Parametres = NewObject<TParametresEssai>();
        AjouterParametres(Parametres);
    }
    // Groups come first because the users table is handed their pointer. The base holds its tables
    // in owning pointers, so the members here only observe them.
    void CreerTables() override
    {
        JournalBaseEssai() << QStringLiteral("tables");
        Groupes = NewObject<TXiGroupesBaseEssai>();
        AjouterTable(Groupes);
        Utilisateurs = NewObject<TXiUtilisateursBaseEssai>();
        Utilisateurs->FGroupes = Groupes;
        AjouterTable(Utilisateurs);
        Droits = NewObject<TXiDroitsBaseEssai>();
        AjouterTable(Droits);
        if (FDeuxTablesGroupes) {
            // The lookup by class holds one table per class, so tests should reach the two groups
            // tables through Groupes and AutresGroupes.
            AutresGroupes = NewObject<TXiGroupesBaseEssai>();
            AjouterTable(AutresGroupes);
        }
    }
    void DeclarerAssociations() override
    {
        JournalBaseEssai() << QStringLiteral("associations");
        // Must follow CreerTables, since both pointers are nil until then.
        Associations()->Associer(TypeInfo<TypeGenreCibleEssai>(), {Groupes, Utilisateurs});
    }
    void CreerRequetes() override
    {
        JournalBaseEssai() << QStringLiteral("requetes");
        Requetes = NewObject<TRequetesBaseEssai>();
        AjouterRequetes(Requetes);
    }
    void CreerRequetesVisu() override { JournalBaseEssai() << QStringLiteral("requetes visu"); }
    // Empty until a test fills APurger, which leaves Purger no table to work on.
    std::vector<TClass> ClassesAPurger() override { return APurger; }

    uint32_t Groupe(const QString& ANom)
    {
        TypeGroupeEssai g{0, ANom};
        return Groupes->CreerAvecControle(g);
    }
    // AGroupe is a group's number, such as Groupe returns, so the group is normally created first.
    uint32_t Utilisateur(const QString& ALogin, uint32_t AGroupe)
    {
        TypeUtilisateurEssai u{0, ALogin, AGroupe, 0};
        return Utilisateurs->CreerAvecControle(u);
    }

    bool FDeuxTablesGroupes;
    TParametresEssai* Parametres = nullptr;
    TXiGroupesBaseEssai* Groupes = nullptr;
    TXiGroupesBaseEssai* AutresGroupes = nullptr;
    TXiUtilisateursBaseEssai* Utilisateurs = nullptr;
    TXiDroitsBaseEssai* Droits = nullptr;
    TRequetesBaseEssai* Requetes = nullptr;
    std::vector<TClass> APurger;
};

// The transaction provider of a persisted base, in memory.
class TFournisseurTransactionsEssai : public TAvecInterfaces<TObjetInterfacable, IBaseTrans>
{
    VW_CLASS(TFournisseurTransactionsEssai, TObjetInterfacable)
public:
    explicit TFournisseurTransactionsEssai(TBaseXi* ABase)
        : inherited(true), FBase(ABase),
          FGestionnaire(std::make_unique<TGestionnaireInvocateursMultiples>(TypeGestionExceptionInvocationMultiple::geiAbandonner))
    {
    }
    // Each call makes a new transaction and leaves FCourante alone; the current one changes only
    // through SetTransactionCourante.
    RefPtr<ITransactionBase> DebuterTransaction(bool ALectureSeule) override
    {
        return RefPtr<ITransactionBase>(NewObject<TTransactionBaseMemoire>(this, FBase, ALectureSeule));
    }
    RefPtr<ITransactionBase> GetTransactionCourante() override { return FCourante; }
    void SetTransactionCourante(ITransactionBase* ATransaction) override { FCourante = ATransaction; }
    bool EstEnLectureSeule() override { return LectureSeule; }
    TGestionnaireInvocateursMultiples* GetGestionnaireInvocateurs() override { return FGestionnaire.get(); }

    // A bound base answers EstEnLectureSeule from this flag, and its publisher holds back notices
    // while it is true.
    bool LectureSeule = false;

private:
    // Not owned: the base must outlive the provider's use of it.
    TBaseXi* FBase;
    RefPtr<ITransactionBase> FCourante;
    std::unique_ptr<TGestionnaireInvocateursMultiples> FGestionnaire;
};

// A base with its provider bound, as the transactional persisted base leaves it.
struct TBaseTransactionnelleEssai
{
    // Declared before Fournisseur, whose initialiser needs the base. Destruction runs in reverse,
    // so this reference to the provider goes first.
    std::unique_ptr<TBaseXiEssai, FreeObjectDeleter> Base{NewObject<TBaseXiEssai>()};
    RefPtr<TFournisseurTransactionsEssai> Fournisseur{NewObject<TFournisseurTransactionsEssai>(Base.get())};

    // The base and its parameter group each keep their own link to the provider, so both have to
    // be set.
    TBaseTransactionnelleEssai()
    {
        TSetupBaseXi::SetBaseTrans(Base.get(), Fournisseur.Get());
        Base->Parametres->SetBaseTrans(Fournisseur.Get());
    }
    // The loop walks from the innermost transaction outwards: with B open inside A, the current
    // one becomes A, then nil, and the loop stops. It calls neither Commit nor Rollback itself.
    ~TBaseTransactionnelleEssai()
    {
        // a transaction left open by a failed test must not outlive the base
        while (RefPtr<ITransactionBase> t = Fournisseur->GetTransactionCourante()) Fournisseur->SetTransactionCourante(t->GetTransactionParente().Get());
        TSetupBaseXi::SetBaseTrans(Base.get(), nullptr);
        Base->Parametres->SetBaseTrans(nullptr);
    }
};

// Catches what SignalerExceptionIgnoree reports while it lives.
class TCaptureExceptionsIgnorees
{
public:
    // The previous handler is kept and put back at the end, so nested captures must end in reverse
    // order. Liste is emptied at that moment too: read it while the capture lives.
    TCaptureExceptionsIgnorees() { FPrecedent = DefinirGestionnaireExceptionIgnoree(&Noter); }
    ~TCaptureExceptionsIgnorees()
    {
        DefinirGestionnaireExceptionIgnoree(FPrecedent);
        Liste().clear();
    }
    static QStringList& Liste()
    {
        static QStringList l;
        return l;
    }

private:
    static void Noter(const QString& AContexte, const QString& AMessage) { Liste() << AContexte + QStringLiteral(" : ") + AMessage; }
    TGestionnaireExceptionIgnoree FPrecedent = nullptr;
};

// A persisted item that records the commands it receives and answers what it is told to.
class TNetDonneeEssai : public TCustomNetDonnee
{
    VW_CLASS(TNetDonneeEssai, TCustomNetDonnee)
public:
    // AJournal is not owned, must outlive the item and cannot be nil, as ExecuterCommande writes
    // to it without a test.
    TNetDonneeEssai(const QString& ANom, QStringList* AJournal) : inherited(nullptr, ANom), FJournal(AJournal) {}

    RefPtr<IResultat> LireEntete(IFormatter*, IContexteSerialisation*) override { return Echec(QStringLiteral("LireEntete")); }
    RefPtr<IResultat> LireDonnee(IFormatter*, IContexteSerialisation*) override { return Echec(QStringLiteral("LireDonnee")); }
    RefPtr<IResultat> EcrireEntete(IFormatter*, IContexteSerialisation*) override { return Echec(QStringLiteral("EcrireEntete")); }
    RefPtr<IResultat> EcrireDonnee(IFormatter*, IContexteSerialisation*) override { return Echec(QStringLiteral("EcrireDonnee")); }
    RefPtr<IResultat> AvantSerialisation() override { return Echec(QStringLiteral("AvantSerialisation")); }
    RefPtr<IResultat> ApresSerialisation() override
    {
        // Tested before Echouer, so the exception wins when both flags are set. A test can thus
        // choose between a thrown failure and a returned one.
        if (LeverDansApres) throw Exception(QStringLiteral("ApresSerialisation levée"));
        return Echec(QStringLiteral("ApresSerialisation"));
    }

    // Logs the item's name and the command's class, joined by a colon, plus the setting's number
    // for a parameter command: item P receiving number 0 gives P, the class name and 0. The entry
    // is written before delivery and Reaction, so it remains even if one of them throws.
    RefPtr<IResultat> ExecuterCommande(TCommandeModification* ACommande) override
    {
        QString t = Nom() + QStringLiteral(":") + ACommande->ClassName();
        if (auto* mp = dynamic_cast<TCommandeModificationParametreBase*>(ACommande)) t += QStringLiteral(":") + QString::number(mp->FNumero);
        FJournal->append(t);
        if (auto* no = dynamic_cast<TCommandeNotification*>(ACommande)) no->Delivrer(Interlocuteur);
        // The reaction's result becomes the answer; without a reaction the answer is an empty
        // result.
        if (Reaction) return Reaction(ACommande);
        return {};
    }

    void DebutEnvoiPartiel() override { ++DebutsEnvoiPartiel; }

    int32_t DebutsEnvoiPartiel = 0;
    bool Echouer = false;
    bool LeverDansApres = false;
    IInterlocuteur* Interlocuteur = nullptr;
    std::function<RefPtr<IResultat>(TCommandeModification*)> Reaction;

private:
    // An empty result stands for success. With Echouer set, every serialisation step returns an
    // error bearing its own name, which shows where the caller stopped.
    RefPtr<IResultat> Echec(const QString& AEtape)
    {
        if (!Echouer) return {};
        return RefPtr<IResultat>(NewObject<TErreur>(AEtape));
    }
    QStringList* FJournal;
};
