/*
 * Keeps at most one communication thread and carries calls and events between it and the
 * subscribers. Sends, closures and stops are requests handed to the thread; what it reports is
 * collected into FNotifications and played to the subscribers by Executer, which also joins and
 * frees a finished thread. SetActif subscribes a condition, starts or stops the thread, then waits
 * until those notifications (or a deadline) reach the condition, so it depends on Executer being
 * run during the wait. The connector replaces its service whenever its end point changes and
 * forwards its operations to the current one.
 */
#include "communication/ServiceCommunication.h"
#include "core/execution/EnvoisRetenus.h"
#include "core/Diagnostic.h"
#include "core/ResourceString.h"
#include "core/TempsUtc.h"
#include <QScopeGuard>

VW_RESOURCESTRING(SEchecOuvertureCanal, "Échec de l'ouverture du canal de communication.");
VW_RESOURCESTRING(SServiceCommunicationSansPointDAttache, "Le connecteur n'a pas de point d'attache.");

namespace {

constexpr int64_t DelaiArretNonForce = 3000;   // ms before the stop is forced

// The sequencer's notifications played to the subscribers' fan-out object.
class TRelaisAbonnesServiceCommunication : public TAvecInterfaces<TObjetInterfacable, IAbonneSequenceurCommunication>
{
    VW_CLASS(TRelaisAbonnesServiceCommunication, TObjetInterfacable)
public:
    explicit TRelaisAbonnesServiceCommunication(IAbonneServiceCommunication* AAbonnes) : inherited(true), FAbonnes(AAbonnes) {}

    void TraiterFinInitialisation() override { FAbonnes->TraiterFinInitialisation(); }
    void TraiterOuvertureCanal(THandleCanal ACanal, const QString& ANomCanal) override
    {
        FAbonnes->TraiterOuvertureCanal(ACanal, ANomCanal);
    }
    void TraiterFermetureCanal(THandleCanal ACanal) override { FAbonnes->TraiterFermetureCanal(ACanal); }
    void TraiterReceptionDonnees(THandleCanal ACanal, QByteArray& ADonnees) override
    {
        FAbonnes->TraiterReceptionDonnees(ACanal, ADonnees);
    }
    void TraiterEnvoiDonnees(THandleCanal ACanal, int32_t AIdEchange) override { FAbonnes->TraiterEnvoiDonnees(ACanal, AIdEchange); }
    void TraiterDiffusionParametre(THandleCanal ACanal, IInterface* AParametre) override
    {
        FAbonnes->TraiterDiffusionParametre(ACanal, RefPtr<IInterface>(AParametre));
    }
    void TraiterTrace(const QString& ATrace) override { FAbonnes->TraiterTrace(ATrace); }
    void TraiterErreur(THandleCanal ACanal, const QString& AErreur) override { FAbonnes->TraiterErreur(ACanal, AErreur); }

private:
    RefPtr<IAbonneServiceCommunication> FAbonnes;
};

} // namespace

// --- service ---

RefPtr<IServiceCommunication> TServiceCommunication::Creer(IPointDAttacheCanauxCommunication* APointDAttache,
                                                           IAttente* AAttente, bool AEncapsulerMessagesEnModeFlux)
{
    return RefPtr<IServiceCommunication>(
        NewObject<TServiceCommunication>(APointDAttache, AAttente, AEncapsulerMessagesEnModeFlux));
}

TServiceCommunication::TServiceCommunication(IPointDAttacheCanauxCommunication* APointDAttache, IAttente* AAttente,
                                             bool AEncapsulerMessagesEnModeFlux)
    : inherited(true), FPointDAttache(APointDAttache), FAttente(AAttente), FEncapsulerMessages(AEncapsulerMessagesEnModeFlux),
      FPileInvocations(std::make_unique<TPileInvocationsMultiples>())
{
    // The fan-out object receives the bare address of FPileInvocations, so the pile is created
    // before it and freed after it.
    FAbonnes = TInvocateurMultiple::CreerPourType<IAbonneServiceCommunication>(
        TypeGestionExceptionInvocationMultiple::geiPoursuivre, FPileInvocations.get(), false);
}

bool TServiceCommunication::BeforeDestruction()
{
    // Nothing runs this service's steps any more (its registration held a reference): the
    // thread is stopped, forced, and joined by its own destruction, without waiting on the loop.
    FThread.reset();
    return inherited::BeforeDestruction();
}

TServiceCommunication::~TServiceCommunication()
{
    // Notifications collected but not yet played are discarded; no subscriber hears them.
    FNotifications.Vider(true);
    FAbonnes = nullptr;
    FPileInvocations.reset();
}

void TServiceCommunication::SetActif(bool AValeur)
{
    // Active means that a thread exists, not that it is ready: after a bare Demarrer,
    // SetActif(true) returns here without waiting for the end of the initialisation.
    if (AValeur == GetActif()) return;
    // Subscribers run during the waits and may release the last outside reference to the service.
    const RefPtr<TServiceCommunication> garde(this);
    const RefPtr<TConditionAttenteActivationServiceCommunication> condition(
        NewObject<TConditionAttenteActivationServiceCommunication>(AValeur));
    // Subscribed before the thread is started or asked to stop, so that no notification can come
    // before the condition listens.
    FAbonnes->Abonner(condition.Get(), false);
    // Unsubscribes on every way out, including an exception from a wait or from LeverErreur. Its
    // bare pointers hold because it is declared after garde and condition, and so destroyed before
    // them.
    struct TDesabonnement
    {
        IInvocateurMultiple<IAbonneServiceCommunication>* Abonnes;
        IAbonneServiceCommunication* Condition;
        ~TDesabonnement() { Abonnes->Desabonner(Condition); }
    } desabonnement{FAbonnes.Get(), condition.Get()};
    RefPtr<IAttente> attente = FAttente;
    // Used for this call only: FAttente stays null, and Demarrer passes that null to the thread.
    if (!attente) attente = RefPtr<IAttente>(NewObject<TAttenteBloquante>());
    if (AValeur) {
        Demarrer();
        attente->Attendre(condition.Get(), 0);
        // Any error noted during the start raises here, even if the initialisation ended
        // afterwards.
        condition->LeverErreur();
    } else {
        // Stops in two rounds: a plain request with 3000 ms to finish, then a forced one without
        // deadline.
        Arreter(false);
        condition->DefinirEcheance(DelaiArretNonForce);
        attente->Attendre(condition.Get(), DelaiArretNonForce);
        // The thread is tested rather than the condition, which is also reached when the deadline
        // passes. FThread is emptied only once a step has taken the finished thread.
        if (FThread) {
            Arreter(true);
            // Also clears the reached state left by the expired deadline; otherwise the second
            // wait would find its condition already met.
            condition->DefinirEcheance(0);
            attente->Attendre(condition.Get(), 0);
        }
    }
}

bool TServiceCommunication::DebutExecution()
{
    // A step run from inside a subscriber's call counts 2 while the outer one is still at 1.
    // Executer passes this depth to TraiterArret.
    ++FCompteurReentrance;
    return true;
}

void TServiceCommunication::SignalerErreurService(IAbonneServiceCommunication* AAbonnes, const std::exception_ptr& AException)
{
    // Rethrown only to recover the type: a standard exception gives its text, anything else an
    // empty one. No channel is concerned, hence CanalAucun.
    try {
        std::rethrow_exception(AException);
    } catch (const std::exception& E) {
        AAbonnes->TraiterErreur(CanalAucun, TexteException(E));
    } catch (...) {
        AAbonnes->TraiterErreur(CanalAucun, QString());
    }
}

bool TServiceCommunication::Executer()
{
    // A subscriber may drop the last outside reference to the service in the middle of the step.
    const RefPtr<TServiceCommunication> garde(this);
    FPileInvocations->Traiter();
    // Read before the collection: a thread already finished here has posted everything, so the
    // collection below gets its last notifications. One that finishes later is left to another
    // step.
    const bool termine = FThread && FThread->Finished();
    if (FThread) FThread->RecupererParamPourService(FNotifications);
    const RefPtr<IAbonneServiceCommunication> abonnes = FAbonnes->Invoquer();
    const RefPtr<TRelaisAbonnesServiceCommunication> relais(NewObject<TRelaisAbonnesServiceCommunication>(abonnes.Get()));
    TObjetEmpilable* objet = nullptr;
    // Plays until the pile is empty. The pile belongs to the service, so a nested step goes on
    // with the remaining notifications and each is played once; the local owner frees the current
    // one even if a subscriber throws.
    const auto jouer = [&] {
        while (FNotifications.TryDepiler(objet)) {
            const std::unique_ptr<TObjetEmpilable, FreeObjectDeleter> notification(objet);
            static_cast<TParamPourServiceCommunication*>(objet)->InvoquerAbonne(relais.Get());
        }
    };
    {
        // a subscriber may end the thread, or start another, while it is told
        if (FThread) FThread->DebutCollecte();
        const auto fin = qScopeGuard([this] {
            if (FThread) FThread->FinCollecte();
        });
        jouer();
        // the acknowledgements of what the subscribers wrote meanwhile, once more
        if (FThread) {
            FThread->RecupererParamPourService(FNotifications);
            jouer();
        }
    }
    // Reached without a thread, or when a subscriber's call led a nested step to join it. In that
    // case the nested step announces the end with 2 and this one announces it again with 1.
    if (!FThread) {
        abonnes->TraiterArret(FCompteurReentrance);
        return true;
    }
    if (termine) {
        // Taken from the service first: a subscriber told of the end may start a new thread.
        std::unique_ptr<TThreadCommunication, FreeObjectDeleter> thread = std::move(FThread);
        thread->WaitFor();
        // Told before TraiterArret, so that a pending SetActif(true) raises the thread's own error
        // text instead of the general opening failure.
        if (const std::exception_ptr e = thread->GetExceptionNonGeree(true, false)) SignalerErreurService(abonnes.Get(), e);
        thread->AnnulerParamDeService(relais.Get());
        // An exception from freeing the thread is reported like any other, and TraiterArret still
        // follows.
        try {
            thread.reset();
        } catch (...) {
            SignalerErreurService(abonnes.Get(), std::current_exception());
        }
        abonnes->TraiterArret(FCompteurReentrance);
        return true;
    }
    // False when the thread has finished since the test above: it still has to be joined by
    // another step.
    return !FThread->Finished();
}

void TServiceCommunication::Demarrer()
{
    if (FThread) return;
    FThread.reset(NewObject<TThreadCommunication>(FAttente.Get(), FPointDAttache.Get(), FEncapsulerMessages));
    FThread->Start();
}

void TServiceCommunication::Arreter(bool AForcerFermeture)
{
    // Only a request: FThread stays set, and the service active, until Executer has joined the
    // thread.
    if (FThread) FThread->DemanderArret(AForcerFermeture);
}

void TServiceCommunication::EnvoyerDonnees(THandleCanal ACanal, QByteArray& ADonnees, int32_t AIdEchange,
                                           const TTeteMessage& ATete)
{
    // While sends are being held, this one is stored with its data and a reference to the service,
    // and goes through this method again when it is played.
    if (TEnvoisRetenus* retenus = TEnvoisRetenus::Courante()) {
        retenus->Retenir([service = RefPtr<TServiceCommunication>(this), ACanal, donnees = std::exchange(ADonnees, QByteArray()),
                          AIdEchange, ATete]() mutable { service->EnvoyerDonnees(ACanal, donnees, AIdEchange, ATete); });
        return;
    }
    // handed over, not shared: the array's last release is the communication thread's alone
    if (FThread) FThread->DemanderEnvoiDonnees(ACanal, std::move(ADonnees), AIdEchange, ATete);
    // Without a thread nothing has taken the data, so the array is emptied here: the caller finds
    // it empty on every path.
    ADonnees = QByteArray();
}

void TServiceCommunication::DiffuserParametre(THandleCanal ACanal, IInterface* AParametre)
{
    if (FThread) FThread->DemanderDiffusionParametre(ACanal, AParametre);
    else FAbonnes->Invoquer()->TraiterDiffusionParametre(ACanal, RefPtr<IInterface>(AParametre));
}

void TServiceCommunication::FermerCanal(THandleCanal ACanal, const QString& ARaison)
{
    if (FThread) FThread->DemanderFermetureCanal(ACanal, ARaison);
}

int32_t TServiceCommunication::NouvelIdEchange()
{
    // Tested before the increment, because overflowing a signed integer is undefined. From
    // 2147483647 the counter goes to 0, then 1 is returned; 0 is never given out.
    if (FIdEchange == std::numeric_limits<int32_t>::max()) FIdEchange = 0;
    return ++FIdEchange;
}

// --- the wait condition of SetActif ---

bool TConditionAttenteActivationServiceCommunication::EstAtteinte(bool AForcer, bool)
{
    if (FAtteinte) return true;
    // The end of the application breaks off a start, with an error for LeverErreur to raise. A
    // stop keeps waiting for the thread or the deadline.
    if (AForcer && FEtatCible) {
        Noter(CreerExceptionArretApplication().Message());
        FAtteinte = true;
    } else if (FEcheance != SansEcheance && int64_t(TickCourantMs()) > FEcheance) {
        FAtteinte = true;
    }
    return FAtteinte;
}

void TConditionAttenteActivationServiceCommunication::TraiterFinInitialisation()
{
    // Ignored when stopping: a thread asked to stop while starting may still announce the end of
    // its initialisation.
    if (FEtatCible) FAtteinte = true;
}

void TConditionAttenteActivationServiceCommunication::TraiterErreur(THandleCanal, const QString& AErreur)
{
    // An error does not end the wait: further ones may be added until the initialisation or the
    // thread ends.
    if (FEtatCible && !FAtteinte) Noter(AErreur);
}

void TConditionAttenteActivationServiceCommunication::TraiterArret(int32_t ACompteurReentrance)
{
    if (FAtteinte) return;
    // The general text is added only if no error explains the end of the thread, and only for the
    // outermost step. With a counter of 2 the wait ends with no error noted.
    if (FEtatCible && !FEchec && ACompteurReentrance == 1) Noter(LoadResString(SEchecOuvertureCanal));
    FAtteinte = true;
}

void TConditionAttenteActivationServiceCommunication::DefinirEcheance(int64_t ADelaiMs)
{
    // Set at tick 50000 with 3000, the deadline is 53000 and counts as passed from 53001, the
    // comparison being strict.
    FEcheance = ADelaiMs == 0 ? SansEcheance : int64_t(TickCourantMs()) + ADelaiMs;
    FAtteinte = false;
}

void TConditionAttenteActivationServiceCommunication::LeverErreur() const
{
    if (FEchec) throw Exception(FTexteErreur);
}

void TConditionAttenteActivationServiceCommunication::Noter(const QString& AMessage)
{
    // FEchec doubles as the sign that a text is already there: the first message gets no
    // separator. An empty message still counts as a failure.
    if (FEchec) FTexteErreur += QStringLiteral("\r\n");
    FTexteErreur += AMessage;
    FEchec = true;
}

// --- connector ---

TConnecteurServiceCommunication::TConnecteurServiceCommunication(IPointDAttacheCanauxCommunication* APointDAttache,
                                                                 IAttente* AAttente, IFabriqueInvocateursInterlocuteurs* AFabrique,
                                                                 int32_t AGenreProtocole)
    : inherited(true), FAttente(AAttente), FFabrique(AFabrique), FGenreProtocole(AGenreProtocole)
{
    // Called once the members are set, because the service it creates receives FAttente. A null
    // end point leaves the connector without a service.
    SetPointDAttache(APointDAttache);
}

bool TConnecteurServiceCommunication::BeforeDestruction()
{
    try {
        // Stopping waits and runs subscribers, so it is done while the connector is still whole. A
        // standard exception is reported and the destruction goes on.
        SetPointDAttache(nullptr);
    } catch (const std::exception& E) {
        SignalerErreurInterne(TexteException(E));
    }
    return inherited::BeforeDestruction();
}

TConnecteurServiceCommunication::~TConnecteurServiceCommunication() = default;

IServiceCommunication& TConnecteurServiceCommunication::Service() const
{
    if (!FService) throw Exception(LoadResString(SServiceCommunicationSansPointDAttache));
    return *FService;
}

bool TConnecteurServiceCommunication::EstActif()
{
    // Does not go through Service(): without an end point the answer is false, not an exception.
    return FService && FService->GetActif();
}

void TConnecteurServiceCommunication::SetActif(bool AActif)
{
    Service().SetActif(AActif);
}

void TConnecteurServiceCommunication::SetPointDAttache(IPointDAttacheCanauxCommunication* APointDAttache)
{
    // The old service holds its own reference to the old end point, so replacing this one first
    // does not disturb its stop.
    FPointDAttache = APointDAttache;
    if (FService) {
        // still the connector's while it stops: its channels close through it
        FService->SetActif(false);
        const RefPtr<IServiceCommunication> ancien = std::move(FService);
        // The registration holds a reference too: without this call the old service would outlive
        // its replacement.
        TServicesApplication::Enlever(ancien.Get());
    }
    if (APointDAttache) {
        // The new service has its own subscriber list: those of the old one are not carried over
        // and must subscribe again through GetAbonnes.
        FService = TServiceCommunication::Creer(APointDAttache, FAttente.Get(), true);
        TServicesApplication::Ajouter(FService.Get(), TypeDeclenchementServiceVelloria::dsvIdle,
                                      TypePrioriteServiceVelloria::psvIndifferent, false);
    }
}

RefPtr<IInvocateurMultiple<IAbonneServiceCommunication>> TConnecteurServiceCommunication::GetAbonnes()
{
    return Service().GetAbonnes();
}

void TConnecteurServiceCommunication::Demarrer()
{
    Service().Demarrer();
}

void TConnecteurServiceCommunication::EnvoyerDonnees(THandleCanal ACanal, QByteArray& ADonnees, int32_t AIdEchange,
                                                     const TTeteMessage& ATete)
{
    Service().EnvoyerDonnees(ACanal, ADonnees, AIdEchange, ATete);
}

void TConnecteurServiceCommunication::DiffuserParametre(THandleCanal ACanal, IInterface* AParametre)
{
    Service().DiffuserParametre(ACanal, AParametre);
}

void TConnecteurServiceCommunication::FermerCanal(THandleCanal ACanal, const QString& ARaison)
{
    Service().FermerCanal(ACanal, ARaison);
}
