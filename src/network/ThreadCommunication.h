#pragma once
// Runs one communication sequencer on a thread of its own. The owner's thread hands it requests
// through one first-in first-out pile and takes its notifications from another, so that every
// notification reaches the owner's subscriber on the owner's thread, in the sequencer's order.
#include "core/containers/PileObjetsEmpilables.h"
#include "core/execution/VWThread.h"
#include "network/SequenceurCommunication.h"
#include <atomic>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

// A notification of the sequencer, carrying copies of what it names.
class TParamPourServiceCommunication : public TObjetEmpilable
{
    VW_CLASS(TParamPourServiceCommunication, TObjetEmpilable)
public:
    virtual void InvoquerAbonne(IAbonneSequenceurCommunication* AAbonne) = 0;
};

// A request of the owner, run on the communication thread.
class TParamDeServiceCommunication : public TObjetEmpilable
{
    VW_CLASS(TParamDeServiceCommunication, TObjetEmpilable)
public:
    virtual void InvoquerSequenceur(TSequenceurCommunication& ASequenceur) = 0;
    // The thread ended before running it: what the owner's subscriber is told instead.
    virtual void Annuler(IAbonneSequenceurCommunication* AAbonne);
};

class TThreadCommunication;

// The received messages handed to the owner and not yet played, by channel, shared by the two
// threads and by each message's notification (which may outlive the thread).
struct TSuiviReceptions
{
    std::mutex Verrou;
    std::unordered_map<THandleCanal, int32_t> EnAttente;
    std::unordered_set<THandleCanal> Retenus;   // channels whose next read waits for the owner
    TThreadCommunication* Thread = nullptr;     // nil once the thread is gone
    int32_t Max = 0;
};

// The channels whose frames the owner's thread may write itself, by handle, shared by the two
// threads and by each opening's notification. A channel enters when it opens and leaves before
// its handle is closed, so that the owner never writes to a handle closed or given to another
// channel; its generation tells a later channel of the same handle from it.
struct TEcrituresDirectes
{
    struct TCanal
    {
        uint64_t Generation = 0;
        bool Annonce = false;          // the owner has played its opening
        int32_t EcrituresBoucle = 0;   // writes handed to the loop and not ended
    };
    std::mutex Verrou;
    std::unordered_map<THandleCanal, TCanal> Canaux;
    uint64_t DerniereGeneration = 0;
};

// The channels whose reads the loop handed to the owner's thread, read by it while it blocks in
// a wait that watches them, shared by the two threads and by the wait's source.
struct TLecturesDirectes
{
    struct TCanal
    {
        uint64_t Generation = 0;
        QByteArray Donnees;   // received and not yet cut
        int32_t Taille = 0;   // of the next read
    };
    std::mutex Verrou;
    std::unordered_map<THandleCanal, TCanal> Canaux;
    TThreadCommunication* Thread = nullptr;   // nil once the thread is gone
    int32_t Blocages = 0;     // the owner's blocks under way that watch the channels
    uint64_t NbBlocages = 0;  // started so far
};

class TThreadCommunication : public TVWThread
{
    VW_CLASS(TThreadCommunication, TVWThread)
public:
    // Created suspended; the owner starts it. AReveilThreadService is woken (from the
    // communication thread) when notifications wait for the owner. Raises "Impossible d'accéder
    // aux mêmes canaux de communication depuis plusieurs threads." when another sequencer holds
    // the end point.
    TThreadCommunication(IReveilThread* AReveilThreadService, IPointDAttacheCanauxCommunication* APointDAttache,
                         bool AEncapsulerMessagesEnModeFlux);
    // A thread still running is stopped, forced, and waited for.
    ~TThreadCommunication() override;
    bool BeforeDestruction() override;

    // Owner's thread: each queues its request and wakes the communication thread. The bytes
    // are taken over when moved in: the owner then shares nothing with the other thread.
    // A send to a channel whose opening the owner has played, while no request of the owner
    // waits for the loop and no write of the loop is under way on that channel, is written by
    // the owner's thread itself, as far as the socket takes it at once; the loop writes the
    // rest. Its acknowledgement is queued as the loop's would be.
    // ATete: the message's first bytes, written before ADonnees (a frame's head).
    void DemanderEnvoiDonnees(THandleCanal ACanal, QByteArray ADonnees, int32_t AIdEchange, const TTeteMessage& ATete = {});
    void DemanderDiffusionParametre(THandleCanal ACanal, IInterface* AParametre);
    void DemanderFermetureCanal(THandleCanal ACanal, const QString& ARaison);
    void DemanderArret(bool AForcerFermeture);

    // Moves every waiting notification to the tail of APile; the owner then plays each with
    // InvoquerAbonne and frees it.
    void RecupererParamPourService(TPileObjetsEmpilables& APile);
    // Owner's thread, around its playing of the notifications: meanwhile the acknowledgements
    // of its own writes wake nobody, as it collects once more before FinCollecte, which wakes
    // it when some still wait.
    void DebutCollecte() { FCollecteEnCours = true; }
    void FinCollecte();
    // Once the thread has ended: tells AAbonne about each request it never ran, in order, and
    // frees them.
    void AnnulerParamDeService(IAbonneSequenceurCommunication* AAbonne);

    void AjouterParamDeService(TParamDeServiceCommunication* AParam);
    // Wakes the owner only when the pile was empty: a burst costs one wake-up. Without
    // AReveiller the notification waits for the owner's next wake-up, at most
    // DelaiReveilDiffere ms: a write's acknowledgement then rides with the answer that follows
    // it instead of costing the owner a wake-up of its own.
    void AjouterParamPourService(TParamPourServiceCommunication* AParam, bool AReveiller = true);
    static constexpr int64_t DelaiReveilDiffere = 2;
    // Communication thread: the owner is woken if a notification still waits without a wake-up.
    void ReveillerSiDiffere();
    // Communication thread: runs the requests queued so far, in order.
    void TraiterPileParamDeService();
    // Communication thread: the channel's entry among the direct writes (its generation, 0 when
    // its handle is not a socket of the port), and its leaving before its handle closes.
    uint64_t InscrireEcrituresDirectes(THandleCanal ACanal);
    void RetirerEcrituresDirectes(THandleCanal ACanal);
    const std::shared_ptr<TEcrituresDirectes>& EcrituresDirectes() const { return FEcritures; }

    // Received messages of one channel the owner may have waiting before the channel's next
    // read waits for it to play them: a peer that floods us is read no faster than it is
    // served, and the other channels' messages and the owner's requests come between.
    static constexpr int32_t MaxReceptionsEnAttenteDefaut = 64;
    int32_t MaxReceptionsEnAttente() const;
    void SetMaxReceptionsEnAttente(int32_t AValeur);
    // Any thread: the channel's received messages not yet played by the owner.
    int32_t ReceptionsEnAttente(THandleCanal ACanal) const;

    // When the owner blocks in a wait that watches descriptors (a blocking wait given as the
    // wake-up controller), the loop hands it the reads of a channel whose messages it was just
    // woken for: the owner then reads them itself while it blocks, and no second thread wakes
    // to hand them over. The loop takes them back when the owner has not blocked for
    // DelaiVerificationLecturesCedees ms, and when the channel ends or fails.
    static constexpr int64_t DelaiVerificationLecturesCedees = 2;
    // Any thread: whether the owner reads the channel itself now.
    bool LectureCedee(THandleCanal ACanal) const;
    // Owner's thread, from its wait, with the lock of LecturesDirectes held: reads the channel
    // while the socket has bytes and its messages may wait for the owner, queues them, and
    // gives the channel back to the loop when its read fails, ends or brings a bad head.
    void LireCanalCede(THandleCanal ACanal);
    const std::shared_ptr<TLecturesDirectes>& LecturesDirectes() const { return FLectures; }

protected:
    void Execute() override;

private:
    void ArreterEtAttendre();

    std::mutex FSectionCritique;   // held for an append or a whole-pile move only
    TPileObjetsEmpilables FPileParamPourService;
    bool FReveilDiffere = false;   // the pile holds notifications the owner was not woken for
    bool FAccusesSansReveil = false;   // the pile holds acknowledgements of the owner's own writes, unwoken
    bool FCollecteEnCours = false;     // the owner's thread alone
    TPileObjetsEmpilables FPileParamDeService;
    TPileObjetsEmpilables FPileParamDeServiceInterne;   // the communication thread's own
    std::unique_ptr<TSequenceurCommunication> FSequenceur;
    std::shared_ptr<TSuiviReceptions> FSuiviReceptions;
    std::shared_ptr<TEcrituresDirectes> FEcritures;
    // Requests of the owner queued and not yet run: a direct write waits for them.
    std::atomic<int64_t> FRequetesEnAttente{0};
    // Communication thread: hands a channel's reads to the owner; takes back those the owner
    // no longer watches, giving the wait limit until the next check (0: none due).
    bool CederLecture(THandleCanal ACanal, uint64_t AGeneration, QByteArray& ADonnees, int32_t ATaille);
    int64_t VerifierLecturesCedees();
    std::shared_ptr<TLecturesDirectes> FLectures;
    std::shared_ptr<TSourceAttente> FSource;
    RefPtr<TAttenteBloquante> FAttenteSource;   // watches FSource's descriptors
    // the owner's blocks seen at the last check, when the next is due, and how often
    uint64_t FNbBlocagesVus = 0;
    int64_t FProchaineVerification = 0;   // ms of the tick count, 0: none due
    int64_t FPeriodeVerification = DelaiVerificationLecturesCedees;
};
