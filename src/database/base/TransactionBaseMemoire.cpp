#include "database/base/TransactionBaseMemoire.h"
#include "communication/GestionnaireInvocateursMultiples.h"
#include "core/Format.h"

VW_RESOURCESTRING(SOubliFinTransaction, "oubli de fermeture de commit ou rollback transaction %p");

namespace {
const char* const GestionOubliFinTransaction = "GestionOubliFinTransaction";
} // namespace

TTransactionBaseMemoire::TTransactionBaseMemoire(IBaseTrans* ABaseTrans, TBaseXi* ABaseXi, bool ALectureSeule)
    : inherited(true), FBaseTrans(ABaseTrans), FBaseXi(ABaseXi)
{
    FCasSimulation = ALectureSeule ? TypeCasSimuRollback::cRollBackSortieSimu : TypeCasSimuRollback::cRollbackHorsSimu;
}

TTransactionBaseMemoire::~TTransactionBaseMemoire()
{
    FTransactionTables.Abandonner();
    FTraitementsPostCommit.clear();
    FInfosSupplementaires.clear();
    FBaseTrans = nullptr;
}

void TTransactionBaseMemoire::AfterConstruction()
{
    inherited::AfterConstruction();
    FParente = FBaseTrans->GetTransactionCourante();
    FBaseTrans->SetTransactionCourante(this);
    if (FParente) {
        FNiveau = FParente->GetNiveau() + 1;
        if (FParente->EstEnLectureSeule()) FCasSimulation = TypeCasSimuRollback::cRollbackRestantSimu;
    }
    FTransactionTables.Debuter(FBaseXi);
    NotifierEvenement(TypeEvenementTransaction::evtTransactionDebut);
}

void TTransactionBaseMemoire::NotifierEvenement(TypeEvenementTransaction AEvenement)
{
    TGestionnaireInvocateursMultiples* g = FBaseTrans->GetGestionnaireInvocateurs();
    if (!g) return;
    if (const auto i = g->GetInvocateur<TEvenementTransaction>()) i->Invoquer()(this, AEvenement);
}

void TTransactionBaseMemoire::VerifierNiveau()
{
    RefPtr<ITransactionBase> courante = FBaseTrans->GetTransactionCourante();
    if (courante && courante->GetNiveau() == FNiveau) return;
    TracerDebug(Format(LoadResString(SOubliFinTransaction), {static_cast<const void*>(this)}));
    const bool avaitCourante = bool(courante);
    for (courante = FBaseTrans->GetTransactionCourante(); courante && courante->GetNiveau() != FNiveau;
         courante = FBaseTrans->GetTransactionCourante())
        courante->Rollback();
    if (avaitCourante) Rollback();
    throw Exception(QString::fromLatin1(GestionOubliFinTransaction));
}

void TTransactionBaseMemoire::Rollback()
{
    const RefPtr<ITransactionBase> garde(this);
    VerifierNiveau();
    try {
        DoRollback();
    } catch (...) {
        Terminer();
        throw;
    }
    Terminer();
}

void TTransactionBaseMemoire::Commit()
{
    const RefPtr<ITransactionBase> garde(this);
    VerifierNiveau();
    try {
        DoCommit();
        ExecuterTraitementsPostCommit();
    } catch (...) {
        Terminer();
        throw;
    }
    Terminer();
}

void TTransactionBaseMemoire::DoRollback()
{
    FTransactionTables.Rollback();
    NotifierEvenement(TypeEvenementTransaction::evtTransactionRollback);
    for (const auto& i : FInfosSupplementaires) i->Rollback(FCasSimulation);
}

void TTransactionBaseMemoire::DoCommit()
{
    FTransactionTables.Commit();
    NotifierEvenement(TypeEvenementTransaction::evtTransactionCommit);
    for (const auto& i : FInfosSupplementaires) i->Commit();
}

void TTransactionBaseMemoire::ExecuterTraitementsPostCommit()
{
    for (const auto& t : FTraitementsPostCommit) t->Executer();
}

void TTransactionBaseMemoire::Terminer()
{
    FBaseTrans->SetTransactionCourante(FParente.Get());
}

RefPtr<ITransactionBase> TTransactionBaseMemoire::DebuterSousTransaction()
{
    return FBaseTrans->DebuterTransaction(false);
}

int32_t TTransactionBaseMemoire::AjouterInfosSupplementaires(const std::vector<TInfosTransactionSupplementaire*>& AInfos)
{
    for (TInfosTransactionSupplementaire* i : AInfos) FInfosSupplementaires.emplace_back(i);
    return int32_t(AInfos.size());
}

TInfosTransactionSupplementaire* TTransactionBaseMemoire::GetInfosSupplementaires(const QString& ANom)
{
    for (const auto& i : FInfosSupplementaires)
        if (i->FNom == ANom) return i.get();
    return nullptr;
}

void TTransactionBaseMemoire::AjouterTraitementPostCommit(TTraitementPostCommit* ATraitement)
{
    FTraitementsPostCommit.emplace_back(ATraitement);
}

TTraitementPostCommit* TTransactionBaseMemoire::GetTraitementPostCommit(const QString& ANom)
{
    for (const auto& t : FTraitementsPostCommit)
        if (t->FNom == ANom) return t.get();
    return nullptr;
}
