#pragma once
// A transaction of a base over every table and transactional object at once. Transactions
// nest: each becomes its provider's current transaction and remembers the one it replaced.
// Levels carry named information restored on rollback and named treatments run after commit.
#include "database/base/BaseXi.h"

class TTransactionBaseMemoire : public TAvecInterfaces<TObjetInterfacable, ITransactionBase>
{
    VW_CLASS(TTransactionBaseMemoire, TObjetInterfacable)
public:
    TTransactionBaseMemoire(IBaseTrans* ABaseTrans, TBaseXi* ABaseXi, bool ALectureSeule);
    ~TTransactionBaseMemoire() override;
    // Tells the handlers of the base's transaction events once the object is counted.
    void AfterConstruction() override;

    // ITransactionBase
    int32_t GetNiveau() override { return FNiveau; }
    void Rollback() override;
    void Commit() override;
    RefPtr<ITransactionBase> DebuterSousTransaction() override;
    int32_t AjouterInfosSupplementaires(const std::vector<TInfosTransactionSupplementaire*>& AInfos) override;
    TInfosTransactionSupplementaire* GetInfosSupplementaires(const QString& ANom) override;
    void AjouterTraitementPostCommit(TTraitementPostCommit* ATraitement) override;
    TTraitementPostCommit* GetTraitementPostCommit(const QString& ANom) override;
    RefPtr<ITransactionBase> GetTransactionParente() override { return FParente; }
    bool EstEnLectureSeule() override { return FCasSimulation != TypeCasSimuRollback::cRollbackHorsSimu; }

    TypeCasSimuRollback CasSimulation() const { return FCasSimulation; }

protected:
    virtual void DoRollback();
    virtual void DoCommit();
    virtual void ExecuterTraitementsPostCommit();
    virtual void Terminer();
    void NotifierEvenement(TypeEvenementTransaction AEvenement);

private:
    // Rolls back forgotten inner levels, then this one, and raises "GestionOubliFinTransaction"
    // unless this level is the provider's current one.
    void VerifierNiveau();

    template <typename T>
    using TPossede = std::unique_ptr<T, FreeObjectDeleter>;

    int32_t FNiveau = 0;
    RefPtr<IBaseTrans> FBaseTrans;
    RefPtr<ITransactionBase> FParente;
    TypeTransactionBaseXi FTransactionTables;
    std::vector<TPossede<TInfosTransactionSupplementaire>> FInfosSupplementaires;
    std::vector<TPossede<TTraitementPostCommit>> FTraitementsPostCommit;
    TypeCasSimuRollback FCasSimulation = TypeCasSimuRollback::cRollbackHorsSimu;
    TBaseXi* FBaseXi;
};
