// Base transactions over every table, nested; parameter groups and their snapshots.
#include "database/base/BaseXiEssai_testsupport.h"
#include <gtest/gtest.h>

namespace {

// Logs which way its level ended. The journal is borrowed, so the test declares it before its
// transactions, which own these objects and are destroyed first.
class TInfosNoteesEssai : public TInfosTransactionSupplementaire
{
    VW_CLASS(TInfosNoteesEssai, TInfosTransactionSupplementaire)
public:
    TInfosNoteesEssai(const QString& ANom, QStringList* AJournal) : inherited(ANom), FJournal(AJournal) {}
    // The case is logged as its number so that whole strings can be compared: a level that is not
    // read only gives "niveau1 rollback 0".
    void Rollback(TypeCasSimuRollback ACas) override { FJournal->append(FNom + " rollback " + QString::number(int(ACas))); }
    void Commit() override { FJournal->append(FNom + " commit"); }

private:
    QStringList* FJournal;
};

// Writes to the journal only when run, so a journal without its name shows that the treatment was
// dropped.
class TTraitementNoteEssai : public TTraitementPostCommit
{
    VW_CLASS(TTraitementNoteEssai, TTraitementPostCommit)
public:
    TTraitementNoteEssai(const QString& ANom, QStringList* AJournal) : inherited(ANom), FJournal(AJournal) {}
    void Executer() override { FJournal->append(FNom + " execute"); }

private:
    QStringList* FJournal;
};

// Records each event as "level:event". In the nested test the rollback of the inner level arrives
// as "1:2" and the commit of the outer one as "0:1".
class TAbonneTransactionsEssai
{
public:
    void SurEvenement(ITransactionBase* ATrans, TypeEvenementTransaction AEvenement)
    {
        Recus << QString::number(ATrans->GetNiveau()) + ":" + QString::number(int(AEvenement));
    }
    QStringList Recus;
};

} // namespace

TEST(TransactionBaseMemoire, NestedLevelsCommitAndRollBackEveryTable)
{
    TBaseTransactionnelleEssai b;
    TAbonneTransactionsEssai abonne;
    const auto evenements = b.Fournisseur->GetGestionnaireInvocateurs()->GetInvocateur<TEvenementTransaction>();
    // Subscribed before the first transaction starts, otherwise the opening "0:0" would be missing
    // from what is received.
    evenements->Abonner(TEvenementTransaction::De<&TAbonneTransactionsEssai::SurEvenement>(&abonne), false);
    QStringList journal;

    const RefPtr<ITransactionBase> t0 = b.Base->DebuterTransaction(false);
    ASSERT_TRUE(t0);
    EXPECT_EQ(t0->GetNiveau(), 0);
    // Made in level 0, which commits, so this group is the one still counted at the end.
    b.Base->Groupe(QStringLiteral("gardé"));
    const RefPtr<ITransactionBase> t1 = t0->DebuterSousTransaction();
    EXPECT_EQ(t1->GetNiveau(), 1);
    EXPECT_EQ(b.Fournisseur->GetTransactionCourante().Get(), t1.Get());
    EXPECT_EQ(t1->GetTransactionParente().Get(), t0.Get());
    // Made in level 1, so the rollback of t1 takes it away again and the count falls from 2 to 1.
    b.Base->Groupe(QStringLiteral("annulé"));
    // The level takes ownership of the raw object. Its name must stay out of the journal, because
    // a level that rolls back does not run its treatments.
    t1->AjouterTraitementPostCommit(NewObject<TTraitementNoteEssai>("jamais", &journal));
    EXPECT_EQ(t1->AjouterInfosSupplementaires({NewObject<TInfosNoteesEssai>("niveau1", &journal)}), 1);
    EXPECT_EQ(t1->AjouterInfosSupplementaires({}), 0);
    EXPECT_TRUE(t1->GetInfosSupplementaires("niveau1"));
    // Names are matched with their case, so the upper-case spelling finds nothing.
    EXPECT_FALSE(t1->GetInfosSupplementaires("NIVEAU1"));
    EXPECT_TRUE(t1->GetTraitementPostCommit("jamais"));
    t1->Rollback();
    EXPECT_EQ(b.Base->Groupes->NbArticles(), 1);
    // Ending the inner level makes its parent the provider's current transaction again; without
    // that, t0 could not be committed below.
    EXPECT_EQ(b.Fournisseur->GetTransactionCourante().Get(), t0.Get());

    t0->AjouterTraitementPostCommit(NewObject<TTraitementNoteEssai>("apres", &journal));
    t0->AjouterInfosSupplementaires({NewObject<TInfosNoteesEssai>("niveau0", &journal)});
    t0->Commit();
    EXPECT_FALSE(b.Fournisseur->GetTransactionCourante());
    EXPECT_EQ(b.Base->Groupes->NbArticles(), 1);
    EXPECT_FALSE(b.Base->Groupes->EnTransaction());
    // The order matters: the information of a level is told of the commit before the treatments
    // run.
    EXPECT_EQ(journal, QStringList({"niveau1 rollback 0", "niveau0 commit", "apres execute"}));
    EXPECT_EQ(abonne.Recus, QStringList({"0:0", "1:0", "1:2", "0:1"}));
    // The subscription holds the address of abonne, which is destroyed before b, so it is removed
    // while both still exist.
    evenements->DesabonnerTout();
}

// Commits t0 while t1 is still the current level. The call has to roll back t1, then t0 itself,
// and only then raise, so the caller gets an exception and a base with no open transaction.
TEST(TransactionBaseMemoire, EndingAnOuterLevelFirstRollsEverythingBack)
{
    TBaseTransactionnelleEssai b;
    const RefPtr<ITransactionBase> t0 = b.Base->DebuterTransaction(false);
    b.Base->Groupe(QStringLiteral("externe"));
    const RefPtr<ITransactionBase> t1 = t0->DebuterSousTransaction();
    b.Base->Groupe(QStringLiteral("interne"));
    try {
        t0->Commit();
        FAIL();
    } catch (const Exception& E) {
        EXPECT_EQ(E.Message(), "GestionOubliFinTransaction");
    }
    EXPECT_FALSE(b.Fournisseur->GetTransactionCourante());
    // The count is 0 and not 1: "externe" belongs to the level whose commit was asked for, and
    // that level is rolled back too.
    EXPECT_EQ(b.Base->Groupes->NbArticles(), 0);
    EXPECT_FALSE(b.Base->Groupes->EnTransaction());
}

TEST(TransactionBaseMemoire, SimulationCases)
{
    TBaseTransactionnelleEssai b;
    struct Cas
    {
        bool ParentLectureSeule;
        bool AvecParent;
        bool LectureSeule;
        TypeCasSimuRollback Attendu;
    };
    // A read-only parent decides alone: its inner levels give cRollbackRestantSimu whatever their
    // own flag. Otherwise a read-only level gives cRollBackSortieSimu, with or without a writable
    // parent, and a writable one cRollbackHorsSimu.
    const Cas cas[] = {
        {false, false, false, TypeCasSimuRollback::cRollbackHorsSimu},
        {false, false, true, TypeCasSimuRollback::cRollBackSortieSimu},
        {false, true, true, TypeCasSimuRollback::cRollBackSortieSimu},
        {true, true, false, TypeCasSimuRollback::cRollbackRestantSimu},
        {true, true, true, TypeCasSimuRollback::cRollbackRestantSimu},
    };
    int i = 0;
    for (const Cas& c : cas) {
        RefPtr<ITransactionBase> parent;
        if (c.AvecParent) parent = b.Base->DebuterTransaction(c.ParentLectureSeule);
        // Started through the base and not through the parent, so the open parent has to be found
        // without being passed.
        const RefPtr<ITransactionBase> t = b.Base->DebuterTransaction(c.LectureSeule);
        auto* m = dynamic_cast<TTransactionBaseMemoire*>(t.Get());
        ASSERT_TRUE(m);
        EXPECT_EQ(m->CasSimulation(), c.Attendu) << "cas " << i;
        EXPECT_EQ(t->EstEnLectureSeule(), c.Attendu != TypeCasSimuRollback::cRollbackHorsSimu) << "cas " << i;
        // The inner level ends first; ending the parent before it would raise
        // "GestionOubliFinTransaction". Each row also has to leave no open level for the next one.
        t->Rollback();
        if (parent) parent->Rollback();
        ++i;
    }
}

TEST(ParametresBase, SnapshotsPerLevelRestoreTheValuesBeforeTheChange)
{
    TBaseTransactionnelleEssai b;
    TParametresEssai* p = b.Base->Parametres;
    // The snapshot's name is built from the group's class, which is how a level finds the one it
    // already holds.
    const QString nom = TParametresBase::NomInfosRollback(p);
    EXPECT_EQ(nom, "InfoRollback_TParametresEssai");

    // two changes in one level: one snapshot, rollback gives the first values back
    RefPtr<ITransactionBase> t0 = b.Base->DebuterTransaction(false);
    p->SetTaille(10);
    auto* infos = t0->GetInfosSupplementaires(nom);
    p->SetTaille(12);
    // The same pointer proves that the second change reused the snapshot. One taken at 10 would
    // bring back 10 instead of the initial 8.
    EXPECT_EQ(t0->GetInfosSupplementaires(nom), infos);
    t0->Rollback();
    EXPECT_EQ(p->Taille, 8);

    // a change in a nested level only: both levels get a snapshot; inner commit, outer rollback
    t0 = b.Base->DebuterTransaction(false);
    const RefPtr<ITransactionBase> t1 = t0->DebuterSousTransaction();
    p->SetActif(true);
    p->SetDuree(45);
    EXPECT_TRUE(t1->GetInfosSupplementaires(nom));
    // The outer level needs a snapshot of its own: once t1 has committed, t0 is the one left to
    // restore Actif and Duree.
    EXPECT_TRUE(t0->GetInfosSupplementaires(nom));
    t1->Commit();
    EXPECT_TRUE(p->Actif);
    t0->Rollback();
    EXPECT_FALSE(p->Actif);
    EXPECT_EQ(p->Duree, 30u);

    // the same value: no snapshot
    t0 = b.Base->DebuterTransaction(false);
    // Taille is already 8 after the first rollback, so this setter has nothing to save.
    p->SetTaille(8);
    EXPECT_FALSE(t0->GetInfosSupplementaires(nom));
    t0->Commit();
}

TEST(ParametresBase, AGroupNotBoundToABaseChangesWithoutSnapshot)
{
    // the group of a base that no persisted base bound: its setters must not fail
    std::unique_ptr<TBaseXiEssai, FreeObjectDeleter> base(NewObject<TBaseXiEssai>());
    TParametresEssai* p = base->Parametres;
    ASSERT_FALSE(p->GetBaseTrans());
    // With no base behind the group, the change is applied on the spot, with no transaction open.
    EXPECT_TRUE(p->ModificationTraiteeLocalement());
    p->SetTaille(20);
    p->SetActif(true);
    EXPECT_EQ(p->Taille, 20);
    EXPECT_TRUE(p->Actif);
}

TEST(ParametresBase, NamedValuesOfAModification)
{
    TDictionnaireParametres d;
    d.Ajouter(CreerParametreInteger(5, QStringLiteral("ATaille")).Get());
    d.Ajouter(CreerParametreBooleen(true, QStringLiteral("AActif")).Get());
    int32_t v = 0;
    // The two ways to read differ on an absent name: TryGetInteger returns false, while GetInteger
    // raises.
    EXPECT_TRUE(d.TryGetInteger(QStringLiteral("ATaille"), v));
    EXPECT_EQ(v, 5);
    EXPECT_FALSE(d.TryGetInteger(QStringLiteral("AAbsent"), v));
    EXPECT_TRUE(d.GetBooleen(QStringLiteral("AActif")));
    try {
        d.GetInteger(QStringLiteral("AAbsent"));
        FAIL();
    } catch (const EExceptionLectureFichier& E) {
        EXPECT_EQ(E.Message(), "Nom de paramètres inconnu");
        ASSERT_TRUE(const_cast<EExceptionLectureFichier&>(E).GetResultat());
    }
    // a value of another kind: the conversion fails
    EXPECT_THROW(d.GetCardinal(QStringLiteral("ATaille")), EIntfCastError);

    std::unique_ptr<TBaseXiEssai, FreeObjectDeleter> base(NewObject<TBaseXiEssai>());
    // The new value is looked up by name, so Taille takes the 5 stored as "ATaille".
    base->Parametres->AppliquerParametre(0, d);
    EXPECT_EQ(base->Parametres->Taille, 5);
}

TEST(ParametresBase, EventPathsAndInhibition)
{
    std::unique_ptr<TBaseXiEssai, FreeObjectDeleter> base(NewObject<TBaseXiEssai>());
    TParametresEssai* p = base->Parametres;
    // Event 0 stops at the class name; event 4 adds the kind of event and the parameter, which
    // makes four parts.
    EXPECT_EQ(TPublisherParametresBase::CheminEvenement(p, 0, QStringLiteral("ATaille")),
              QStringList({"PARAMBASE", "TParametresEssai"}));
    EXPECT_EQ(TPublisherParametresBase::CheminEvenement(p, 4, QStringLiteral("ATaille")),
              QStringList({"PARAMBASE", "TParametresEssai", "ApresModification", "ATaille"}));
    QStringList recus;
    TPublisherBaseXi* pub = base->Publisher();
    // Subscribing to the first two parts receives what lies below them, and the handler gets the
    // remainder: for event 3 on ATaille, "AvantModification/ATaille".
    pub->Abonner({QStringLiteral("PARAMBASE"), QStringLiteral("TParametresEssai")},
                 [&](TPublisher*, const QStringList& AReste, void*) { recus << AReste.join('/'); });
    pub->InhiberEvenementsBase();
    pub->NotifierParametreBase(p, 3, QStringLiteral("ATaille"), nullptr);
    EXPECT_TRUE(recus.isEmpty());
    pub->DesinhiberEvenementsBase();
    pub->NotifierParametreBase(p, 3, QStringLiteral("ATaille"), nullptr);
    // One entry and not two: the notification sent while events were inhibited is dropped, not
    // kept for later.
    EXPECT_EQ(recus, QStringList({"AvantModification/ATaille"}));
}
