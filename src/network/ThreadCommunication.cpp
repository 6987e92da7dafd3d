#include "network/ThreadCommunication.h"
#include "serialisation/options/OptionsLibrairies.h"
#include "core/ObjetInterfacable.h"
#include "network/ConstantesReseau.h"
#include "core/TempsUtc.h"
#include "core/containers/ReserveBlocs.h"
#include "platform/SocketPair.h"
#include <algorithm>
#include <cstring>
#include <thread>
#include <tuple>

VW_RESOURCESTRING(SCommunicationInterrompue, "La communication a dû être interrompue.");

void TParamDeServiceCommunication::Annuler(IAbonneSequenceurCommunication*)
{
}

namespace {

// --- notifications ---

template <typename T>
T& Argument(T& AValeur)
{
    return AValeur;
}
IInterface* Argument(RefPtr<IInterface>& AValeur)
{
    return AValeur.Get();
}

// Holds its own copy of what the operation carries (strings and bytes unshared with the
// sequencer's thread) and plays it to the owner's subscriber.
template <auto Operation, typename... Champs>
class TParamAppelAbonne final : public TParamPourServiceCommunication
{
public:
    explicit TParamAppelAbonne(Champs... AChamps) : FChamps(std::move(AChamps)...) {}
    void InvoquerAbonne(IAbonneSequenceurCommunication* AAbonne) override
    {
        std::apply([AAbonne](auto&... c) { (AAbonne->*Operation)(Argument(c)...); }, FChamps);
    }

private:
    std::tuple<Champs...> FChamps;
};

// The owner has played enough of a held channel's messages: its next read may start.
class TParamDemanderRepriseLecture : public TParamDeServiceCommunication
{
    VW_CLASS(TParamDemanderRepriseLecture, TParamDeServiceCommunication)
public:
    explicit TParamDemanderRepriseLecture(THandleCanal ACanal) : FCanal(ACanal) {}
    void InvoquerSequenceur(TSequenceurCommunication& ASequenceur) override { ASequenceur.ReprendreLecture(FCanal); }

private:
    THandleCanal FCanal;
};

// A received message: counted from its making until the owner has played or dropped it; the
// owner's playing of the last ones lets a held channel read again.
class TParamReceptionDonnees final : public TParamPourServiceCommunication
{
public:
    TParamReceptionDonnees(std::shared_ptr<TSuiviReceptions> ASuivi, THandleCanal ACanal, QByteArray ADonnees)
        : FSuivi(std::move(ASuivi)), FCanal(ACanal), FDonnees(std::move(ADonnees))
    {
        const std::lock_guard verrou(FSuivi->Verrou);
        ++FSuivi->EnAttente[FCanal];
    }
    ~TParamReceptionDonnees() override
    {
        const std::lock_guard verrou(FSuivi->Verrou);
        const auto it = FSuivi->EnAttente.find(FCanal);
        if (it == FSuivi->EnAttente.end()) return;
        const int32_t reste = --it->second;
        if (reste <= 0) FSuivi->EnAttente.erase(it);
        // half the room free again: one request wakes the channel, not one per message
        if (reste <= FSuivi->Max / 2 && FSuivi->Retenus.erase(FCanal) != 0 && FSuivi->Thread)
            FSuivi->Thread->AjouterParamDeService(NewObject<TParamDemanderRepriseLecture>(FCanal));
    }
    void InvoquerAbonne(IAbonneSequenceurCommunication* AAbonne) override { AAbonne->TraiterReceptionDonnees(FCanal, FDonnees); }

private:
    std::shared_ptr<TSuiviReceptions> FSuivi;
    THandleCanal FCanal;
    QByteArray FDonnees;
};

// A channel's opening: once the owner plays it, the owner knows the handle as this channel's
// and may write to it itself.
class TParamOuvertureCanalPourService final : public TParamPourServiceCommunication
{
public:
    TParamOuvertureCanalPourService(std::shared_ptr<TEcrituresDirectes> AEcritures, THandleCanal ACanal, QString ANom, uint64_t AGeneration)
        : FEcritures(std::move(AEcritures)), FCanal(ACanal), FNom(std::move(ANom)), FGeneration(AGeneration) {}
    void InvoquerAbonne(IAbonneSequenceurCommunication* AAbonne) override
    {
        if (FGeneration != 0) {
            const std::lock_guard verrou(FEcritures->Verrou);
            // closed meanwhile, perhaps with its handle given to a later channel
            const auto it = FEcritures->Canaux.find(FCanal);
            if (it != FEcritures->Canaux.end() && it->second.Generation == FGeneration) it->second.Annonce = true;
        }
        AAbonne->TraiterOuvertureCanal(FCanal, FNom);
    }

private:
    std::shared_ptr<TEcrituresDirectes> FEcritures;
    THandleCanal FCanal;
    QString FNom;
    uint64_t FGeneration;
};

// A channel whose reads the owner had comes back to the loop.
class TParamRendreLecture : public TParamDeServiceCommunication
{
    VW_CLASS(TParamRendreLecture, TParamDeServiceCommunication)
public:
    TParamRendreLecture(THandleCanal ACanal, uint64_t AGeneration, QByteArray ADonnees, int32_t ATaille, uint32_t ACode)
        : FCanal(ACanal), FGeneration(AGeneration), FDonnees(std::move(ADonnees)), FTaille(ATaille), FCode(ACode) {}
    void InvoquerSequenceur(TSequenceurCommunication& ASequenceur) override
    {
        ASequenceur.RendreLecture(FCanal, FGeneration, std::move(FDonnees), FTaille, FCode);
    }

private:
    THandleCanal FCanal;
    uint64_t FGeneration;
    QByteArray FDonnees;
    int32_t FTaille;
    uint32_t FCode;
};

// The owner's blocking wait watches the channels handed to it and reads those that are ready,
// on the owner's thread alone: another thread waiting on the same object leaves them.
class TSourceLecturesCedees final : public TSourceAttente
{
public:
    explicit TSourceLecturesCedees(std::shared_ptr<TLecturesDirectes> ALectures)
        : FLectures(std::move(ALectures)), FThreadProprietaire(std::this_thread::get_id()) {}
    void DebutBlocage(std::vector<int>& ADescripteurs) override
    {
        FCompte = false;
        if (std::this_thread::get_id() != FThreadProprietaire) return;
        const std::lock_guard verrou(FLectures->Verrou);
        if (!FLectures->Thread) return;
        FCompte = true;
        ++FLectures->Blocages;
        ++FLectures->NbBlocages;
        // a channel whose messages wait for the owner up to the cap is not read, as the loop
        // holds its read: the peer waits in its socket
        const int32_t max = FLectures->Thread->MaxReceptionsEnAttente();
        for (const auto& c : FLectures->Canaux)
            if (max <= 0 || FLectures->Thread->ReceptionsEnAttente(c.first) < max) ADescripteurs.push_back(int(c.first));
    }
    void FinBlocage(const int* ADescripteurs, const bool* APrets, size_t ANombre) override
    {
        if (!FCompte) return;
        FCompte = false;
        const std::lock_guard verrou(FLectures->Verrou);
        --FLectures->Blocages;
        if (!FLectures->Thread) return;
        for (size_t i = 0; i < ANombre; ++i)
            if (APrets[i]) FLectures->Thread->LireCanalCede(ADescripteurs[i]);
    }

private:
    std::shared_ptr<TLecturesDirectes> FLectures;
    const std::thread::id FThreadProprietaire;
    bool FCompte = false;   // this block was counted (the owner's thread alone)
};

using IAbonne = IAbonneSequenceurCommunication;
using TParamTraiterFinInitialisation = TParamAppelAbonne<&IAbonne::TraiterFinInitialisation>;
using TParamTraiterFermetureCanal = TParamAppelAbonne<&IAbonne::TraiterFermetureCanal, THandleCanal>;
using TParamTraiterEnvoiDonnees = TParamAppelAbonne<&IAbonne::TraiterEnvoiDonnees, THandleCanal, int32_t>;
using TParamTraiterDiffusionParametre = TParamAppelAbonne<&IAbonne::TraiterDiffusionParametre, THandleCanal, RefPtr<IInterface>>;
using TParamTraiterTrace = TParamAppelAbonne<&IAbonne::TraiterTrace, QString>;
using TParamTraiterErreur = TParamAppelAbonne<&IAbonne::TraiterErreur, THandleCanal, QString>;

// --- requests ---

class TParamDemanderEnvoiDonnees : public TParamDeServiceCommunication
{
    VW_CLASS(TParamDemanderEnvoiDonnees, TParamDeServiceCommunication)
public:
    TParamDemanderEnvoiDonnees(THandleCanal ACanal, QByteArray ADonnees, int32_t AIdEchange, uint64_t AGeneration, bool ASuite,
                               const TTeteMessage& ATete = {})
        : FCanal(ACanal), FDonnees(std::move(ADonnees)), FIdEchange(AIdEchange), FGeneration(AGeneration), FSuite(ASuite),
          FTete(ATete)
    {
    }
    void InvoquerSequenceur(TSequenceurCommunication& ASequenceur) override
    {
        ASequenceur.DemanderEnvoiDonnees(FCanal, std::move(FDonnees), FIdEchange, FGeneration, FSuite, FTete);
    }
    // A send nobody waits for goes unmentioned.
    void Annuler(IAbonneSequenceurCommunication* AAbonne) override
    {
        if (FIdEchange != 0) AAbonne->TraiterErreur(FCanal, LoadResString(SCommunicationInterrompue));
    }

private:
    THandleCanal FCanal;
    QByteArray FDonnees;
    int32_t FIdEchange;
    uint64_t FGeneration;   // of the channel's direct writes, 0 outside them
    bool FSuite;            // the rest of a frame the owner began
    TTeteMessage FTete;
};

class TParamDemanderDiffusionParametre : public TParamDeServiceCommunication
{
    VW_CLASS(TParamDemanderDiffusionParametre, TParamDeServiceCommunication)
public:
    TParamDemanderDiffusionParametre(THandleCanal ACanal, IInterface* AParametre) : FCanal(ACanal), FParametre(AParametre) {}
    void InvoquerSequenceur(TSequenceurCommunication& ASequenceur) override
    {
        ASequenceur.DemanderDiffusionParametre(FCanal, FParametre.Get());
    }
    // The parameter is delivered all the same.
    void Annuler(IAbonneSequenceurCommunication* AAbonne) override { AAbonne->TraiterDiffusionParametre(FCanal, FParametre.Get()); }

private:
    THandleCanal FCanal;
    RefPtr<IInterface> FParametre;
};

class TParamDemanderFermetureCanal : public TParamDeServiceCommunication
{
    VW_CLASS(TParamDemanderFermetureCanal, TParamDeServiceCommunication)
public:
    TParamDemanderFermetureCanal(THandleCanal ACanal, const QString& ARaison) : FCanal(ACanal), FRaison(ARaison) {}
    void InvoquerSequenceur(TSequenceurCommunication& ASequenceur) override { ASequenceur.DemanderFermetureCanal(FCanal, FRaison); }

private:
    THandleCanal FCanal;
    QString FRaison;
};

class TParamDemanderArret : public TParamDeServiceCommunication
{
    VW_CLASS(TParamDemanderArret, TParamDeServiceCommunication)
public:
    explicit TParamDemanderArret(bool AForcerFermeture) : FForcerFermeture(AForcerFermeture) {}
    void InvoquerSequenceur(TSequenceurCommunication& ASequenceur) override { ASequenceur.DemanderArret(FForcerFermeture); }

private:
    bool FForcerFermeture;
};

// The sequencer's subscriber: turns each notification into an object for the owner's pile.
class TProxyAbonneSequenceurCommunication : public TAvecInterfaces<TObjetInterfacable, IAbonneSequenceurCommunication>
{
    VW_CLASS(TProxyAbonneSequenceurCommunication, TObjetInterfacable)
public:
    TProxyAbonneSequenceurCommunication(TThreadCommunication* AThread, std::shared_ptr<TSuiviReceptions> ASuivi)
        : inherited(true), FThread(AThread), FSuivi(std::move(ASuivi)) {}

    void TraiterFinInitialisation() override { Poser(NewObject<TParamTraiterFinInitialisation>()); }
    void TraiterOuvertureCanal(THandleCanal ACanal, const QString& ANomCanal) override
    {
        const uint64_t generation = FThread->InscrireEcrituresDirectes(ACanal);
        Poser(NewObject<TParamOuvertureCanalPourService>(FThread->EcrituresDirectes(), ACanal, ANomCanal, generation));
    }
    // told before the handle closes
    void TraiterFermetureCanal(THandleCanal ACanal) override
    {
        FThread->RetirerEcrituresDirectes(ACanal);
        {
            const std::lock_guard verrou(FThread->LecturesDirectes()->Verrou);
            FThread->LecturesDirectes()->Canaux.erase(ACanal);
        }
        Poser(NewObject<TParamTraiterFermetureCanal>(ACanal));
    }
    // The bytes are taken over: the sequencer's array is left empty.
    void TraiterReceptionDonnees(THandleCanal ACanal, QByteArray& ADonnees) override
    {
        Poser(NewObject<TParamReceptionDonnees>(FSuivi, ACanal, std::move(ADonnees)));
    }
    // nobody waits on an acknowledgement alone: it goes with the next wake-up
    void TraiterEnvoiDonnees(THandleCanal ACanal, int32_t AIdEchange) override
    {
        FThread->AjouterParamPourService(NewObject<TParamTraiterEnvoiDonnees>(ACanal, AIdEchange), false);
    }
    void TraiterDiffusionParametre(THandleCanal ACanal, IInterface* AParametre) override
    {
        Poser(NewObject<TParamTraiterDiffusionParametre>(ACanal, RefPtr<IInterface>(AParametre)));
    }
    void TraiterTrace(const QString& ATrace) override { Poser(NewObject<TParamTraiterTrace>(ATrace)); }
    void TraiterErreur(THandleCanal ACanal, const QString& AErreur) override { Poser(NewObject<TParamTraiterErreur>(ACanal, AErreur)); }

private:
    void Poser(TParamPourServiceCommunication* AParam) { FThread->AjouterParamPourService(AParam); }

    TThreadCommunication* FThread;   // owns the sequencer that holds us
    std::shared_ptr<TSuiviReceptions> FSuivi;
};

// The sequencer's commands object: whatever wakes it, the queued requests run.
class TParamCommandeTraiterPileParamDeService : public TParamOperationOverlapped
{
public:
    explicit TParamCommandeTraiterPileParamDeService(TThreadCommunication* AThread) : FThread(AThread) {}
    void TraiterFinOperation(uint32_t ACode, uint32_t) override
    {
        FThread->TraiterPileParamDeService();
        if (ACode == WinErr::WAIT_TIMEOUT) FThread->ReveillerSiDiffere();
    }

private:
    TThreadCommunication* FThread;
};

} // namespace

TThreadCommunication::TThreadCommunication(IReveilThread* AReveilThreadService, IPointDAttacheCanauxCommunication* APointDAttache,
                                           bool AEncapsulerMessagesEnModeFlux)
    : TVWThread(AReveilThreadService, false), FSuiviReceptions(std::make_shared<TSuiviReceptions>()),
      FEcritures(std::make_shared<TEcrituresDirectes>()), FLectures(std::make_shared<TLecturesDirectes>())
{
    FSuiviReceptions->Thread = this;
    FLectures->Thread = this;
    FSuiviReceptions->Max = MaxReceptionsEnAttenteDefaut;
    const RefPtr<IAbonneSequenceurCommunication> proxy(NewObject<TProxyAbonneSequenceurCommunication>(this, FSuiviReceptions));
    FSequenceur = std::make_unique<TSequenceurCommunication>(APointDAttache, proxy.Get(), AEncapsulerMessagesEnModeFlux);
    FSequenceur->SetParamCommandes(std::make_unique<TParamCommandeTraiterPileParamDeService>(this));
    FSequenceur->SetLimiteAttente([this] {
        int64_t limite = VerifierLecturesCedees();
        const std::lock_guard verrou(FSectionCritique);
        if (FReveilDiffere && (limite <= 0 || DelaiReveilDiffere < limite)) limite = DelaiReveilDiffere;
        return limite;
    });
    FSequenceur->SetFinEcriture([ecritures = FEcritures](THandleCanal ACanal, uint64_t AGeneration) {
        if (AGeneration == 0) return;
        const std::lock_guard verrou(ecritures->Verrou);
        const auto it = ecritures->Canaux.find(ACanal);
        if (it != ecritures->Canaux.end() && it->second.Generation == AGeneration && it->second.EcrituresBoucle > 0)
            --it->second.EcrituresBoucle;
    });
    FSequenceur->SetMaxOctetsEnAttenteEcriture(GOptionsLibrairies.Interlocuteur.MaxOctetsEnAttenteEcriture);
    FSequenceur->SetLectureARetenir([suivi = FSuiviReceptions.get()](THandleCanal ACanal) {
        const std::lock_guard verrou(suivi->Verrou);
        const auto it = suivi->EnAttente.find(ACanal);
        if (suivi->Max <= 0 || it == suivi->EnAttente.end() || it->second < suivi->Max) return false;
        suivi->Retenus.insert(ACanal);
        return true;
    });
    // last: once the wait holds the source, nothing here may raise
    if (FSequenceur->EncapsulerMessages())
        if (auto* attente = dynamic_cast<TAttenteBloquante*>(AReveilThreadService)) {
            FSequenceur->SetLectureACeder([this](THandleCanal ACanal, uint64_t AGeneration, QByteArray& ADonnees, int32_t ATaille) {
                return CederLecture(ACanal, AGeneration, ADonnees, ATaille);
            });
            FSource = std::make_shared<TSourceLecturesCedees>(FLectures);
            FAttenteSource = attente;
            FAttenteSource->AjouterSource(FSource);
        }
}

TThreadCommunication::~TThreadCommunication()
{
    if (FAttenteSource) FAttenteSource->EnleverSource(FSource.get());
    {
        // a wait still holding the source reads nothing more
        const std::lock_guard verrou(FLectures->Verrou);
        FLectures->Thread = nullptr;
        FLectures->Canaux.clear();
    }
    {
        // the notifications the owner still holds no longer wake this thread
        const std::lock_guard verrou(FSuiviReceptions->Verrou);
        FSuiviReceptions->Thread = nullptr;
    }
    ArreterEtAttendre();
    if (FSequenceur) FSequenceur->DetruireParamCommandes();
    FSequenceur.reset();
}

bool TThreadCommunication::BeforeDestruction()
{
    ArreterEtAttendre();
    return inherited::BeforeDestruction();
}

void TThreadCommunication::ArreterEtAttendre()
{
    // its loop ends only once its channels are closed
    if (Started() && !Finished()) DemanderArret(true);
    WaitFor();
}

void TThreadCommunication::Execute()
{
    // a closing that raises may leave the end point to close handles the owner still names
    const auto finir = [this] {
        {
            const std::lock_guard verrou(FEcritures->Verrou);
            FEcritures->Canaux.clear();
        }
        {
            const std::lock_guard verrou(FLectures->Verrou);
            FLectures->Canaux.clear();
        }
        FSequenceur->Finaliser();
    };
    try {
        FSequenceur->Initialiser();
        FSequenceur->Boucler();
    } catch (...) {
        finir();
        ReveillerSiDiffere();
        throw;
    }
    finir();
    ReveillerSiDiffere();
}

void TThreadCommunication::DemanderEnvoiDonnees(THandleCanal ACanal, QByteArray ADonnees, int32_t AIdEchange,
                                               const TTeteMessage& ATete)
{
    // Held until the request is queued: a send of another thread cannot come between the start
    // of a frame written here and the loop's writing of its rest.
    std::unique_lock verrou(FEcritures->Verrou);
    const auto it = FEcritures->Canaux.find(ACanal);
    if (it == FEcritures->Canaux.end() || !it->second.Annonce) {
        verrou.unlock();
        AjouterParamDeService(NewObject<TParamDemanderEnvoiDonnees>(ACanal, std::move(ADonnees), AIdEchange, 0, false, ATete));
        return;
    }
    TEcrituresDirectes::TCanal& canal = it->second;
    const bool avecEntete = FSequenceur->EncapsulerMessages();
    const qsizetype tete = std::clamp(ATete.Taille, 0, TTeteMessage::TailleMax);
    // a message too long goes to the loop, which refuses it
    if (canal.EcrituresBoucle == 0 && FRequetesEnAttente.load() == 0
        && (!avecEntete || tete + ADonnees.size() <= TailleMaxMessageFlux)) {
        // the channel's head and the message's first bytes, then the message from its own block
        char entete[TSequenceurCommunication::TailleEnteteMessage + TTeteMessage::TailleMax];
        qsizetype tailleEntete = avecEntete ? TSequenceurCommunication::TailleEnteteMessage : 0;
        if (avecEntete) TSequenceurCommunication::RemplirEntete(entete, tete + ADonnees.size());
        std::memcpy(entete + tailleEntete, ATete.Octets, size_t(tete));
        tailleEntete += tete;
        const int64_t n = SendNoWait(ACanal, entete, size_t(tailleEntete), ADonnees.constData(), size_t(ADonnees.size()));
        const qsizetype total = tailleEntete + ADonnees.size();
        if (n == total) {
            verrou.unlock();
            if (ATete.Reprendre) ReserveBlocs::Rendre(ADonnees);
            if (AIdEchange == 0) return;
            TParamTraiterEnvoiDonnees* accuse = NewObject<TParamTraiterEnvoiDonnees>(ACanal, AIdEchange);
            if (!FCollecteEnCours) {
                // The owner is awake and collects it before it blocks, or takes it with the next
                // wake-up; a send after which the channel closes is not left waiting.
                AjouterParamPourService(accuse, AIdEchange == -1);
                return;
            }
            // the owner is playing its notifications: it collects this one before it stops
            const std::lock_guard section(FSectionCritique);
            FPileParamPourService.Empiler(accuse);
            FAccusesSansReveil = true;
            return;
        }
        if (n > 0) {
            // Cut short by the socket: the loop writes the rest before anything else of the
            // channel, the head's rest as the rest's opening bytes and the message's rest where
            // it lies (an archive is not copied for it).
            const qsizetype dansEntete = std::min<qsizetype>(qsizetype(n), tailleEntete);
            TTeteMessage resteEntete;
            resteEntete.Reprendre = ATete.Reprendre;
            resteEntete.Taille = int32_t(tailleEntete - dansEntete);
            std::memcpy(resteEntete.Octets, entete + dansEntete, size_t(resteEntete.Taille));
            const qsizetype dansDonnees = qsizetype(n) - dansEntete;
            QByteArray reste;
            if (dansDonnees == 0) {
                reste = std::move(ADonnees);
            } else if (ADonnees.data_ptr().d_ptr()) {
                QByteArray::DataPointer vue = ADonnees.data_ptr();   // one more reference
                vue.setBegin(vue.data() + dansDonnees);
                vue.size -= dansDonnees;
                reste = QByteArray(std::move(vue));
                ADonnees = QByteArray();
            } else {
                reste = QByteArray(ADonnees.constData() + dansDonnees, ADonnees.size() - dansDonnees);
            }
            ++canal.EcrituresBoucle;
            AjouterParamDeService(NewObject<TParamDemanderEnvoiDonnees>(ACanal, std::move(reste), AIdEchange, canal.Generation,
                                                                        true, resteEntete));
            return;
        }
        // nothing taken (a full socket, or a failure that the loop's write reports): all to the loop
    }
    ++canal.EcrituresBoucle;
    AjouterParamDeService(NewObject<TParamDemanderEnvoiDonnees>(ACanal, std::move(ADonnees), AIdEchange, canal.Generation, false, ATete));
}

uint64_t TThreadCommunication::InscrireEcrituresDirectes(THandleCanal ACanal)
{
    int famille = 0;
    SocketType type = SocketType::Other;
    if (!FSequenceur->PortTerminaison().EstAssocie(ACanal) || GetSocketKind(ACanal, famille, type) != 0 || type == SocketType::Other)
        return 0;
    const std::lock_guard verrou(FEcritures->Verrou);
    TEcrituresDirectes::TCanal& canal = FEcritures->Canaux[ACanal];
    canal = TEcrituresDirectes::TCanal{++FEcritures->DerniereGeneration, false, 0};
    return canal.Generation;
}

void TThreadCommunication::RetirerEcrituresDirectes(THandleCanal ACanal)
{
    const std::lock_guard verrou(FEcritures->Verrou);
    FEcritures->Canaux.erase(ACanal);
}

void TThreadCommunication::DemanderDiffusionParametre(THandleCanal ACanal, IInterface* AParametre)
{
    AjouterParamDeService(NewObject<TParamDemanderDiffusionParametre>(ACanal, AParametre));
}

void TThreadCommunication::DemanderFermetureCanal(THandleCanal ACanal, const QString& ARaison)
{
    AjouterParamDeService(NewObject<TParamDemanderFermetureCanal>(ACanal, ARaison));
}

void TThreadCommunication::DemanderArret(bool AForcerFermeture)
{
    AjouterParamDeService(NewObject<TParamDemanderArret>(AForcerFermeture));
}

bool TThreadCommunication::CederLecture(THandleCanal ACanal, uint64_t AGeneration, QByteArray& ADonnees, int32_t ATaille)
{
    {
        const std::lock_guard verrou(FLectures->Verrou);
        // only to an owner blocked in its watch now: its next block watches the channel too
        if (!FLectures->Thread || FLectures->Blocages == 0) return false;
        FLectures->Canaux[ACanal] = TLecturesDirectes::TCanal{AGeneration, std::move(ADonnees), ATaille};
    }
    // The messages just queued woke it, but it may already have played them and blocked again
    // without the channel: woken once more, it blocks watching it (an event already set stays one
    // wake-up). Otherwise the peer's next message would wait for the owner's next step.
    FAttenteSource->Reveiller(nullptr);
    return true;
}

int64_t TThreadCommunication::VerifierLecturesCedees()
{
    if (!FSource) return 0;
    std::vector<std::pair<THandleCanal, TLecturesDirectes::TCanal>> rendus;
    int64_t delai;
    {
        const std::lock_guard verrou(FLectures->Verrou);
        if (FLectures->Canaux.empty()) {
            FProchaineVerification = 0;
            FPeriodeVerification = DelaiVerificationLecturesCedees;
            return 0;
        }
        const int64_t maintenant = int64_t(TickCourantMs());
        if (FProchaineVerification == 0) FProchaineVerification = maintenant + FPeriodeVerification;
        if (maintenant < FProchaineVerification) return FProchaineVerification - maintenant;
        const bool bloqueDepuis = FLectures->NbBlocages == FNbBlocagesVus;
        if (FLectures->Blocages == 0 && bloqueDepuis) {
            // the owner has not blocked in its watch since the last check: nobody reads them
            for (auto& c : FLectures->Canaux) rendus.emplace_back(c.first, std::move(c.second));
            FLectures->Canaux.clear();
            FPeriodeVerification = DelaiVerificationLecturesCedees;
        } else if (FLectures->Blocages > 0 && bloqueDepuis) {
            // blocked all along in its watch: looked at less often while it stays so
            FPeriodeVerification = std::min<int64_t>(FPeriodeVerification * 2, 32 * DelaiVerificationLecturesCedees);
        } else {
            FPeriodeVerification = DelaiVerificationLecturesCedees;
        }
        FNbBlocagesVus = FLectures->NbBlocages;
        FProchaineVerification = maintenant + FPeriodeVerification;
        delai = FPeriodeVerification;
    }
    for (auto& r : rendus)
        AjouterParamDeService(NewObject<TParamRendreLecture>(r.first, r.second.Generation, std::move(r.second.Donnees), r.second.Taille, 0));
    return rendus.empty() ? delai : int64_t(0);
}

bool TThreadCommunication::LectureCedee(THandleCanal ACanal) const
{
    const std::lock_guard verrou(FLectures->Verrou);
    return FLectures->Canaux.count(ACanal) != 0;
}

void TThreadCommunication::LireCanalCede(THandleCanal ACanal)
{
    const auto it = FLectures->Canaux.find(ACanal);
    if (it == FLectures->Canaux.end()) return;
    TLecturesDirectes::TCanal& canal = it->second;
    uint32_t rendre = 0;
    bool rendu = false;
    for (;;) {
        {
            const std::lock_guard verrou(FSuiviReceptions->Verrou);
            const auto n = FSuiviReceptions->EnAttente.find(ACanal);
            if (FSuiviReceptions->Max > 0 && n != FSuiviReceptions->EnAttente.end() && n->second >= FSuiviReceptions->Max) break;
        }
        const qsizetype avant = canal.Donnees.size();
        const int32_t taille = canal.Taille;
        TSequenceurCommunication::PreparerReception(canal.Donnees, taille, FSequenceur->EncapsulerMessages());
        canal.Donnees.resize(avant + taille);
        const int64_t n = ReceiveNoWait(ACanal, canal.Donnees.data() + avant, size_t(taille));
        canal.Donnees.truncate(avant + std::max<qsizetype>(0, qsizetype(n)));
        if (n < 0 && GetLastError() == WinErr::WSAEWOULDBLOCK) break;
        if (n <= 0) {
            // the end or a failure: the loop's own read meets it again and reports it as ever
            rendu = true;
            break;
        }
        const bool correct = TSequenceurCommunication::DecouperMessages(canal.Donnees, canal.Taille, [&](QByteArray& AMessage) {
            TParamPourServiceCommunication* p = NewObject<TParamReceptionDonnees>(FSuiviReceptions, ACanal, std::move(AMessage));
            // the owner is awake: it collects them before it blocks again
            const std::lock_guard section(FSectionCritique);
            FPileParamPourService.Empiler(p);
        });
        if (!correct) {
            rendre = WinErr::ERROR_INVALID_DATA;
            rendu = true;
            break;
        }
        if (n < taille) break;   // the socket had no more
    }
    if (!rendu) return;
    TLecturesDirectes::TCanal c = std::move(canal);
    FLectures->Canaux.erase(it);
    AjouterParamDeService(NewObject<TParamRendreLecture>(ACanal, c.Generation, std::move(c.Donnees), c.Taille, rendre));
}

int32_t TThreadCommunication::MaxReceptionsEnAttente() const
{
    const std::lock_guard verrou(FSuiviReceptions->Verrou);
    return FSuiviReceptions->Max;
}

void TThreadCommunication::SetMaxReceptionsEnAttente(int32_t AValeur)
{
    const std::lock_guard verrou(FSuiviReceptions->Verrou);
    FSuiviReceptions->Max = AValeur;
}

int32_t TThreadCommunication::ReceptionsEnAttente(THandleCanal ACanal) const
{
    const std::lock_guard verrou(FSuiviReceptions->Verrou);
    const auto it = FSuiviReceptions->EnAttente.find(ACanal);
    return it == FSuiviReceptions->EnAttente.end() ? 0 : it->second;
}

void TThreadCommunication::RecupererParamPourService(TPileObjetsEmpilables& APile)
{
    std::lock_guard verrou(FSectionCritique);
    APile.TransfererDepuis(FPileParamPourService);
    FReveilDiffere = false;
    FAccusesSansReveil = false;
}

void TThreadCommunication::FinCollecte()
{
    FCollecteEnCours = false;
    bool reveiller;
    {
        std::lock_guard verrou(FSectionCritique);
        reveiller = FAccusesSansReveil;
        FAccusesSansReveil = false;
    }
    if (reveiller) ReveillerThreadPrincipal();
}

void TThreadCommunication::AnnulerParamDeService(IAbonneSequenceurCommunication* AAbonne)
{
    // what a failing request left behind was never run either, and is older
    TPileObjetsEmpilables requetes;
    requetes.TransfererDepuis(FPileParamDeServiceInterne);
    {
        std::lock_guard verrou(FSectionCritique);
        requetes.TransfererDepuis(FPileParamDeService);
    }
    TObjetEmpilable* p;
    while (requetes.TryDepiler(p)) {
        const std::unique_ptr<TObjetEmpilable, FreeObjectDeleter> requete(p);
        static_cast<TParamDeServiceCommunication*>(p)->Annuler(AAbonne);
    }
}

void TThreadCommunication::AjouterParamDeService(TParamDeServiceCommunication* AParam)
{
    {
        std::lock_guard verrou(FSectionCritique);
        FPileParamDeService.Empiler(AParam);
        ++FRequetesEnAttente;
    }
    FSequenceur->SignalerCommandes();
}

void TThreadCommunication::AjouterParamPourService(TParamPourServiceCommunication* AParam, bool AReveiller)
{
    bool reveiller = false;
    {
        std::lock_guard verrou(FSectionCritique);
        const bool etaitVide = FPileParamPourService.EstVide();
        FPileParamPourService.Empiler(AParam);
        if (AReveiller) {
            reveiller = etaitVide || FReveilDiffere;
            FReveilDiffere = false;
        } else if (etaitVide) {
            FReveilDiffere = true;
        }
    }
    if (reveiller) ReveillerThreadPrincipal();
}

void TThreadCommunication::ReveillerSiDiffere()
{
    bool reveiller;
    {
        std::lock_guard verrou(FSectionCritique);
        reveiller = FReveilDiffere;
        FReveilDiffere = false;
    }
    if (reveiller) ReveillerThreadPrincipal();
}

void TThreadCommunication::TraiterPileParamDeService()
{
    {
        std::lock_guard verrou(FSectionCritique);
        FPileParamDeServiceInterne.TransfererDepuis(FPileParamDeService);
    }
    TObjetEmpilable* p;
    while (FPileParamDeServiceInterne.TryDepiler(p)) {
        const std::unique_ptr<TObjetEmpilable, FreeObjectDeleter> requete(p);
        // counted down once run, also when it raises
        struct TFin
        {
            std::atomic<int64_t>& n;
            ~TFin() { --n; }
        } fin{FRequetesEnAttente};
        static_cast<TParamDeServiceCommunication*>(p)->InvoquerSequenceur(*FSequenceur);
    }
}
