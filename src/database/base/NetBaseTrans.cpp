/*
 * Gives a base transactions and a journal of its changes. A table change is turned by TNetXiTrans
 * into a command, which the base serialises through its journal; the record goes straight to the
 * controller or, under a transaction, waits in TNetTransaction. On commit an inner transaction
 * passes its records to its parent, and the outermost one has the base write them as one batch.
 * The base's current transaction and its state bits decide which path a change takes. Pending
 * encryption has to be completed before the records are read by anyone.
 */
#include "database/base/NetBaseTrans.h"
#include "database/base/DeclarationClassesBase.h"
#include "core/ResourceString.h"
#include <QScopeGuard>
#include <atomic>

VW_RESOURCESTRING(STransactionBaseDistante, "Il est impossible de démarrer une transaction sur une base distante.");
VW_RESOURCESTRING(SModificationSousTransaction, "Tentative de modification de la base pendant une transaction.");

// ---- TNetBaseTrans

TNetBaseTrans::TNetBaseTrans(int32_t AValeurGenre, TBaseXi* ABaseXi, int32_t AOptions,
                             IPersonnalisationNetBase* APersonnalisation, IInformationApplication* AInformationApplication)
    : inherited(AValeurGenre, ABaseXi, AOptions, APersonnalisation, AInformationApplication)
{
}

// Registration waits until the object is fully built, since it hands out this. A base opened as a
// copy does not register, so the TBaseXi keeps pointing to the base it already knows.
void TNetBaseTrans::AfterConstruction()
{
    inherited::AfterConstruction();
    if ((GetOptions() & OptionCopie) == 0 && BaseXi()) TSetupBaseXi::SetBaseTrans(BaseXi(), this);
}

TNetBaseTrans::~TNetBaseTrans() = default;

// Undoes the links others hold to this base, before the inherited part goes. A link is cleared
// only if it still points here: the TBaseXi or a parameter set may by now belong to another base,
// whose link must stay.
bool TNetBaseTrans::BeforeDestruction()
{
    SetControleur(nullptr, nullptr);
    FTransactionCourante = nullptr;
    if (TBaseXi* b = BaseXi()) {
        if (b->BaseTrans() == static_cast<IBaseTrans*>(this)) TSetupBaseXi::SetBaseTrans(b, nullptr);
        for (int32_t i = 0; i < b->NombreParametres(); ++i)
            if (b->GetParametres(i)->GetBaseTrans() == static_cast<IBaseTrans*>(this)) b->GetParametres(i)->SetBaseTrans(nullptr);
    }
    return inherited::BeforeDestruction();
}

void TNetBaseTrans::SetControleurBase(IInterface* AControleur)
{
    // Setting a controller this way also removes the second receiver.
    SetControleur(AControleur, nullptr);
}

void TNetBaseTrans::SetControleur(IInterface* AControleur, IInterface* ASecondReceveur)
{
    TNetBase::SetControleurBase(AControleur);
    // The base keeps the receivers by the interface it calls them through, and
    // EcrireCommandesSerialisees passes over one that is null.
    FControleur = Interroger<IControleurCommandesNetBase>(AControleur);
    FSecondReceveur = Interroger<IReceveurCommandesNetBase>(ASecondReceveur);
}

void TNetBaseTrans::SetBaseXi(TBaseXi* ABaseXi)
{
    const bool copie = (GetOptions() & OptionCopie) != 0;
    // The old TBaseXi has to be detached before the inherited call, after which BaseXi() would
    // give the new one. Setting the same TBaseXi again skips the detaching.
    if (!copie && BaseXi() && BaseXi() != ABaseXi) TSetupBaseXi::SetBaseTrans(BaseXi(), nullptr);
    TNetBase::SetBaseXi(ABaseXi);
    if (!copie && ABaseXi) TSetupBaseXi::SetBaseTrans(ABaseXi, this);
}

// A read-only transaction counts as an active genre, which makes DoitJournaliser false for as long
// as it is current.
bool TNetBaseTrans::EstGenreActif()
{
    return TNetBase::EstGenreActif() || (FTransactionCourante && FTransactionCourante->EstEnLectureSeule());
}

// Undoes the nested transactions from the innermost outwards before leaving. The local reference
// keeps each one alive while its Rollback replaces FTransactionCourante, and the loop relies on
// that replacement to end.
void TNetBaseTrans::Sortir()
{
    while (const RefPtr<ITransactionBase> t = FTransactionCourante) t->Rollback();
    TNetBase::Sortir();
}

RefPtr<ITransactionBase> TNetBaseTrans::CreerTransaction(bool ALectureSeule)
{
    return RefPtr<ITransactionBase>(NewObject<TNetTransaction>(this, BaseXi(), ALectureSeule));
}

RefPtr<ITransactionBase> TNetBaseTrans::DebuterTransaction(bool ALectureSeule)
{
    // Only writing transactions are refused on a remote base, whose changes are not journalled
    // here; a read-only one may start.
    if (!ALectureSeule && EstBaseXiDistante()) throw Exception(LoadResString(STransactionBaseDistante));
    return CreerTransaction(ALectureSeule);
}

void TNetBaseTrans::SetTransactionCourante(ITransactionBase* ATransaction)
{
    FTransactionCourante = Interroger<ITransactionNetBase>(ATransaction);
}

void TNetBaseTrans::IncrementerUtilisation()
{
    ++FCompteurUtilisation;
    SetCompteurUtilisationInterlocuteur(FCompteurUtilisation);
}

void TNetBaseTrans::DecrementerUtilisation()
{
    // The count stops at zero, so a surplus call cannot make it negative. The interlocutor is
    // given the value in either case.
    if (FCompteurUtilisation > 0) --FCompteurUtilisation;
    SetCompteurUtilisationInterlocuteur(FCompteurUtilisation);
}

// The controller receives the batch when the base is locked or the call is forced, the second
// receiver only when it is locked. A forced call on an unlocked base thus reaches the controller
// alone. The controller goes first: if it throws, the second receiver gets nothing, and DoCommit
// relies on this order.
void TNetBaseTrans::EcrireCommandesSerialisees(const QList<TypeCommandeSerialisee>& ACommandes, bool AForce)
{
    if (ACommandes.isEmpty()) return;
    // Read once, so that both receivers are chosen from the same state even if the first call
    // changes the lock.
    const bool verrouillee = EstVerrouillee();
    if ((verrouillee || AForce) && FControleur) FControleur->RecevoirCommandes(ACommandes);
    if (verrouillee && FSecondReceveur) {
        const RefPtr<IInterlocuteur> i = GetInterlocuteur();
        FSecondReceveur->RecevoirCommandes(ACommandes, i ? i->GetIdSourceAppelCourant() : TGUID());
    }
}

void TNetBaseTrans::EcrireBaseDansFichier()
{
    RefPtr<IResultat> r;
    TNetBase::EcrireBaseDansFichier(r, nullptr, 0, 0);
}

void TNetBaseTrans::NotifierFinTransaction()
{
    if (TLectureEcritureCommandesModifications* j = Journal())
        j->RejouerCommandesEnAttente(BaseXi() ? BaseXi()->GestionnaireInvocateurs() : nullptr);
}

void TNetBaseTrans::TerminerChiffrementsJournal(bool AFinExterne)
{
    TLectureEcritureCommandesModifications* journal = Journal();
    if (!journal) return;
    // The guard also runs when the completion throws. At the outermost end the failure is thus
    // reported once and then forgotten, while an inner end leaves it in the journal for the outer
    // commit to meet.
    const auto oubli = qScopeGuard([&] {
        if (AFinExterne) journal->OublierEchecChiffrement();
    });
    journal->TerminerChiffrements();
}

void TNetBaseTrans::AbandonnerChiffrementsJournal()
{
    if (TLectureEcritureCommandesModifications* journal = Journal()) journal->AbandonnerChiffrements();
}

// A change is not journalled while content is being read, or the commands replayed from the file
// would be recorded a second time. The base must also be loaded, local, not being written and
// outside an active genre.
bool TNetBaseTrans::DoitJournaliser()
{
    const uint32_t etats = GetEtats();
    return !EstGenreActif() && !EstBaseXiDistante() && (etats & (1u << EtatsNetBase::LectureContenu)) == 0
           && (etats & (1u << EtatsNetBase::Ecriture)) == 0 && EstChargee();
}

void TNetBaseTrans::JournaliserCommande(TCommandeModification* ACommande, bool AForce)
{
    TLectureEcritureCommandesModifications* journal = Journal();
    if (!journal) return;
    // under a transaction the command's records may wait for the next ones: the transaction
    // completes its commands before anything reads them
    ITransactionNetBase* t = FTransactionCourante.Get();
    TypeCommandeSerialisee commande = journal->SerialiserCommande(ACommande, t != nullptr);
    // AForce counts only outside a transaction. Commands that wait in one are written by DoCommit
    // without it, so the lock decides then.
    if (t) t->AjouterCommande(std::move(commande));
    else EcrireCommandesSerialisees({commande}, AForce);
}

// Ends in one of three ways: the change is journalled; it is left out because the base is neither
// locked nor forced; or, when journalling does not apply, the notifier is told of a modification.
// While content is being read, nothing is told.
void TNetBaseTrans::EnregistrerModificationParametre(const QString& ANomParametres, int32_t ANumero,
                                                     const QList<RefPtr<ICustomParametre>>& AParametres, bool AForce)
{
    if (!AvecControleur()) return;
    if (DoitJournaliser()) {
        if (!AForce && !EstVerrouillee()) return;
        // The command lives only for this call. What is kept or sent is its serialised record, so
        // freeing it here is enough.
        const std::unique_ptr<TCommandeModificationParametreBase, FreeObjectDeleter> c(NewObject<TCommandeModificationParametreBase>(
            GetNetDonnee(TNetDonneeParametresBase::NomDonnee), ANomParametres, ANumero, AParametres));
        JournaliserCommande(c.get(), AForce);
    } else if ((GetEtats() & (1u << EtatsNetBase::LectureContenu)) == 0) {
        if (const auto n = Interroger<INotificateurModificationsNetBase>(Notificateur())) n->Modifie();
    }
}

TNetBase* TNetBaseTrans::CreerInstance(int32_t AValeurGenre, TBaseXi* ABaseXi, int32_t AOptions,
                                       IPersonnalisationNetBase* APersonnalisation, IInformationApplication* AInformation)
{
    return NewObject<TNetBaseTrans>(AValeurGenre, ABaseXi, AOptions, APersonnalisation, AInformation);
}

// ---- TNetTransaction

TNetTransaction::TNetTransaction(TNetBaseTrans* ABase, TBaseXi* ABaseXi, bool ALectureSeule)
    : inherited(static_cast<IBaseTrans*>(static_cast<INetBaseTrans*>(ABase)), ABaseXi, ALectureSeule),
      FBase(static_cast<INetBaseTrans*>(ABase)), FLectureSeule(ALectureSeule)
{
    // Balanced by the decrement in Terminer; a read-only transaction counts as a use of the base
    // for its whole life.
    if (FLectureSeule) FBase->IncrementerUtilisation();
}

// An exception leaving a destructor would end the program, so both calls are enclosed. The
// notification flag is cleared before the call, hence a transaction already ended by Terminer does
// not notify again.
TNetTransaction::~TNetTransaction()
{
    // no clear bytes wait past the transaction (a failure stays for the next completion)
    try {
        if (FBase) FBase->TerminerChiffrementsJournal(false);
    } catch (...) {
    }
    if (std::exchange(FNotificationFin, false) && FBase) {
        try {
            FBase->NotifierFinTransaction();
        } catch (...) {
        }
    }
    FCommandes.clear();
}

void TNetTransaction::DoRollback()
{
    // an inner transaction's records may sit beside its parent's, whose commands go on (a
    // failure makes the outer commit fail); the outermost one's are all its own, all dropped
    if (!GetTransactionParente()) {
        FBase->AbandonnerChiffrementsJournal();
    } else {
        try {
            FBase->TerminerChiffrementsJournal(false);
        } catch (...) {
        }
    }
    inherited::DoRollback();
    // Nothing has to be called back from the controller: records leave a transaction only through
    // DoCommit.
    FCommandes.clear();
}

void TNetTransaction::DoCommit()
{
    // Taking the list out first leaves FCommandes empty on each path below, including those that
    // throw.
    const QList<TypeCommandeSerialisee> commandes = std::exchange(FCommandes, {});
    const auto parente = Interroger<ITransactionNetBase>(GetTransactionParente());
    // the commands complete before the file, the copies or the parent see them
    try {
        // Only the outermost commit, the one without a parent, makes the journal forget a failure.
        FBase->TerminerChiffrementsJournal(!parente);
    } catch (...) {
        // Calls the inherited rollback and not this class's own, which would deal with the
        // journal's encryptions a second time.
        inherited::DoRollback();
        throw;
    }
    if (!parente && !commandes.isEmpty()) {
        // the file first: a batch it refuses undoes the transaction, and no copy receives it
        try {
            FBase->EcrireCommandesSerialisees(commandes, false);
        } catch (...) {
            inherited::DoRollback();
            throw;
        }
    }
    inherited::DoCommit();
    // The parent gets the commands only after this level has committed. They reach the controller
    // if the parent commits in turn, and disappear with it otherwise.
    if (parente && !commandes.isEmpty()) parente->AjouterCommandes(commandes);
}

// The read-only flag is reset once used, so a second call would not decrement twice. The
// notification comes last because ExecuterCommande refuses commands as long as the base is in a
// transaction.
void TNetTransaction::Terminer()
{
    inherited::Terminer();
    if (FLectureSeule) FBase->DecrementerUtilisation();
    FLectureSeule = false;
    if (std::exchange(FNotificationFin, false)) FBase->NotifierFinTransaction();
}

// ---- TNetXiTrans

namespace {

// The class last found to be a transactional base's: asked at every change, on both sides of a
// copy, and a class's ancestors never change.
std::atomic<TClass> GClasseBaseTrans{nullptr};

// Gives null for no base or for one of another class. When two transactional classes alternate,
// each replaces the other in the cache; the answer stays right and only the shortcut is lost.
TNetBaseTrans* BaseTransDe(TObject* ABase)
{
    if (!ABase) return nullptr;
    const TClass classe = ABase->ClassType();
    if (classe != GClasseBaseTrans.load(std::memory_order_relaxed)) {
        if (!TObject::ClasseHeriteDe(classe, TNetBaseTrans::StaticClass())) return nullptr;
        GClasseBaseTrans.store(classe, std::memory_order_relaxed);
    }
    return static_cast<TNetBaseTrans*>(ABase);
}

} // namespace

// Commands are refused during a transaction, but the refusal leaves a request behind. It climbs to
// the outermost transaction, since the end of an inner one would still leave the base in a
// transaction, and asks it to notify its end; the commands waiting in the journal are replayed
// then.
RefPtr<IResultat> TNetXiTrans::ExecuterCommande(TCommandeModification* ACommande)
{
    TNetBaseTrans* base = BaseTransDe(NetBase());
    if (base && base->EstEnTransaction()) {
        RefPtr<ITransactionBase> externe = base->GetTransactionCourante();
        while (RefPtr<ITransactionBase> p = externe->GetTransactionParente()) externe = p;
        if (const auto t = Interroger<ITransactionNetBase>(externe)) t->DemanderNotificationFin();
        throw EExceptionTraitementCommandeSousTransaction(LoadResString(SModificationSousTransaction));
    }
    return TNetXi::ExecuterCommande(ACommande);
}

// The lock is required here as well, which is why the callers below pass false for AForce.
bool TNetXiTrans::Journalise()
{
    TNetBaseTrans* base = BaseTransDe(NetBase());
    return base && base->AvecControleur() && base->DoitJournaliser() && base->EstVerrouillee();
}

void TNetXiTrans::JournaliserArticle(uint8_t AGenre, uint32_t ANumero)
{
    if (!Journalise()) return;
    // a journalling base is a transactional one (Journalise checked its class)
    TNetBaseTrans* base = static_cast<TNetBaseTrans*>(NetBase());
    // The reusable command is still being serialised further up the stack, and refilling it would
    // alter that record. The inner change therefore uses a command of its own, freed on return.
    if (FCommandeJournalOccupee) {   // journalled from inside another journalling
        const std::unique_ptr<TCommandeModificationArticleElementaire, FreeObjectDeleter> c(
            NewObject<TCommandeModificationArticleElementaire>(this, AGenre, ANumero));
        base->JournaliserCommande(c.get(), false);
        return;
    }
    FCommandeJournalOccupee = true;
    // the article's record goes back to the table between changes, cleared as a freed command's
    const auto rendre = qScopeGuard([this] {
        if (FCommandeJournal) FCommandeJournal->Rendre();
        FCommandeJournalOccupee = false;
    });
    // The first change allocates the command and later ones refill it. The guard above frees it
    // for use again even if the journalling throws.
    if (!FCommandeJournal) FCommandeJournal.reset(NewObject<TCommandeModificationArticleElementaire>(this, AGenre, ANumero));
    else FCommandeJournal->Preparer(AGenre, ANumero);
    base->JournaliserCommande(FCommandeJournal.get(), false);
}

void TNetXiTrans::JournaliserCreation(uint32_t ANumero)
{
    JournaliserArticle(0, ANumero);
}

void TNetXiTrans::JournaliserModification(uint32_t ANumero)
{
    JournaliserArticle(1, ANumero);
}

void TNetXiTrans::JournaliserSuppression(TCommandeSuppressionArticles* ACommande)
{
    // The caller's command is journalled as it stands, one record for all its numbers; an empty
    // deletion leaves no trace.
    if (!ACommande || ACommande->Numeros().isEmpty() || !Journalise()) return;
    BaseTrans()->JournaliserCommande(ACommande, false);
}

// Odd genres are sent before an operation and even ones after it: 1 and 2 for a creation, 3 and 4
// for a modification, 5 and 6 for a deletion. Without a TBaseXi or a table nothing is published.
void TNetXiTrans::Publier(uint8_t AGenre, std::span<const uint32_t> ANumeros, std::span<const void* const> AArticles)
{
    if (BaseXi() && Table()) BaseXi()->Publisher()->NotifierOperationXi(Table(), AGenre, ANumeros, AArticles);
}

// Only the article is passed on, with no number. After the creation it is the reverse: the number
// without the article.
void TNetXiTrans::AvantCreation(void* AArticle, uint32_t)
{
    const void* a[] = {AArticle};
    Publier(1, {}, a);
}

void TNetXiTrans::ApresCreation(uint32_t ANumero)
{
    // The span covers the parameter itself, so it is valid only during the call.
    Publier(2, std::span<const uint32_t>(&ANumero, 1), {});
}

void TNetXiTrans::AvantModification(uint32_t ANumero, const void* AArticle)
{
    const void* a[] = {AArticle};
    Publier(3, std::span<const uint32_t>(&ANumero, 1), a);
}

void TNetXiTrans::ApresModification(uint32_t ANumero)
{
    Publier(4, std::span<const uint32_t>(&ANumero, 1), {});
}

void TNetXiTrans::AvantSuppression(std::span<const uint32_t> ANumeros)
{
    Publier(5, ANumeros, {});
}

void TNetXiTrans::ApresSuppression(std::span<const uint32_t> ANumeros)
{
    Publier(6, ANumeros, {});
}

// Declares nothing of its own and passes on to the declaration of the table classes.
void DeclarerClassesNetBaseTrans()
{
    DeclarerClassesNetXi();
}
