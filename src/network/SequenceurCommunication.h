#pragma once
// Turns one channel end point into open channels served by the operations loop: openings, a
// read kept pending on each channel, queued writes, received bytes cut into messages (with a
// 16-byte head on byte streams), everything reported to one subscriber on the loop's thread.
#include "core/Interface.h"
#include "core/containers/TypeListe.h"
#include "network/SequenceurOperationsOverlapped.h"
#include <QByteArray>
#include <QString>
#include <algorithm>
#include <functional>
#include <unordered_map>
#include <unordered_set>

// A channel is its system handle; -1 is no channel, and stands for the end point as a whole.
using THandleCanal = int64_t;
inline constexpr THandleCanal CanalAucun = -1;

// What the sequencer needs of a channel end point. Every call comes from the loop's thread;
// results are Windows codes.
struct IPointDAttacheCanauxCommunication : virtual IInterface
{
    VW_INTERFACE(IPointDAttacheCanauxCommunication, "{6633BA11-4591-4C5F-B57F-59551E666192}")
    // True while a sequencer holds the end point.
    virtual bool GetVerrouille() = 0;
    virtual void SetVerrouille(bool AValeur) = 0;
    virtual uint32_t OuvrirPointDAttache(TPortTerminaison& APort) = 0;
    virtual uint32_t FermerPointDAttache() = 0;
    // Binds a new handle to the port and starts opening it: 0 when open at once, 997 while under
    // way (the end point's handler then calls APort.Terminer with APtrOverlapped), another code
    // when it failed; 0 with ACanal left at -1: nothing more to open. ATampon is 16384 bytes the
    // opening may use.
    virtual uint32_t OuvrirCanal(TPortTerminaison& APort, const void* APtrOverlapped, QByteArray& ATampon,
                                 THandleCanal& ACanal) = 0;
    // The channel's name for the subscriber; false refuses the channel.
    virtual bool Description(THandleCanal ACanal, QString& ANom) = 0;
    virtual uint32_t FermerCanal(THandleCanal ACanal) = 0;
    // True when the end point delivers whole messages: no head is then written or expected.
    virtual bool EstEnModeMessage() = 0;
    // What the code of the last failed opening cannot say (a refused peer and its user), in
    // French; empty when the code says it all.
    virtual QString ExplicationEchecOuverture() { return {}; }
};

// The subscriber of a sequencer: every notification, on the loop's thread.
struct IAbonneSequenceurCommunication : virtual IInterface
{
    VW_INTERFACE(IAbonneSequenceurCommunication, "{0BB182BD-AF95-47E5-8BDC-2413E9C9DD7E}")
    virtual void TraiterFinInitialisation() = 0;
    virtual void TraiterOuvertureCanal(THandleCanal ACanal, const QString& ANomCanal) = 0;
    virtual void TraiterFermetureCanal(THandleCanal ACanal) = 0;
    // One message (or one read's bytes without heads); the subscriber may take the bytes.
    virtual void TraiterReceptionDonnees(THandleCanal ACanal, QByteArray& ADonnees) = 0;
    virtual void TraiterEnvoiDonnees(THandleCanal ACanal, int32_t AIdEchange) = 0;
    virtual void TraiterDiffusionParametre(THandleCanal ACanal, IInterface* AParametre) = 0;
    virtual void TraiterTrace(const QString& ATrace) = 0;
    // A French text; channel -1 for the end point as a whole.
    virtual void TraiterErreur(THandleCanal ACanal, const QString& AErreur) = 0;
};

class TSequenceurCommunication;

// Bytes that open a message, written from their own room right before its data and counted in
// it: a frame's head goes out without the frame being copied to make room for it.
struct TTeteMessage
{
    static constexpr int32_t TailleMax = 16;
    char Octets[TailleMax] = {};
    int32_t Taille = 0;
    // The message's block, once written, serves the next large message (ReserveBlocs) instead of
    // going back to the system: only for bytes that are nobody's secret (an enciphered frame).
    bool Reprendre = false;
};

class TParamCommunication : public TParamOperationOverlapped
{
public:
    explicit TParamCommunication(TSequenceurCommunication* ASequenceur, THandleCanal ACanal)
        : FSequenceur(ASequenceur), FCanal(ACanal) {}
    // True when the pending operation holds off a closing that is not forced.
    virtual bool EmpecheFermetureCanal() const = 0;

    TSequenceurCommunication* FSequenceur;
    THandleCanal FCanal;
};

class TParamOuvertureCanal : public TParamCommunication
{
public:
    explicit TParamOuvertureCanal(TSequenceurCommunication* ASequenceur);
    void TraiterFinOperation(uint32_t ACode, uint32_t ANbOctets) override;
    bool EmpecheFermetureCanal() const override { return false; }

    QByteArray FTampon;
};

// The read lands straight after the bytes already received, in the same array: a long
// message grows in place over its reads instead of being copied from buffer to buffer.
class TParamReadFile : public TParamCommunication
{
public:
    TParamReadFile(TSequenceurCommunication* ASequenceur, THandleCanal ACanal, QByteArray ADonneesDejaRecues, int32_t ATaille);
    void TraiterFinOperation(uint32_t ACode, uint32_t ANbOctets) override;
    bool EmpecheFermetureCanal() const override { return false; }
    // Where the read goes: ATaille bytes after the earlier ones.
    char* Tampon() { return FDonneesDejaRecues.data() + FNbDejaRecus; }

    QByteArray FDonneesDejaRecues;   // received earlier on the channel and not delivered, then the read's room
    qsizetype FNbDejaRecus;
    int32_t FTailleLecture;
};

// The head is written from its own array, right before the data: a long message is not
// copied to make room for it.
class TParamWriteFile : public TParamCommunication
{
public:
    TParamWriteFile(TSequenceurCommunication* ASequenceur, THandleCanal ACanal, QByteArray ADonnees, int32_t AIdEchange)
        : TParamCommunication(ASequenceur, ACanal), FDonnees(std::move(ADonnees)), FIdEchange(AIdEchange) {}
    // A large block written goes back to the reserve when its bytes allow it (FReprendre).
    ~TParamWriteFile() override;
    void TraiterFinOperation(uint32_t ACode, uint32_t ANbOctets) override;
    bool EmpecheFermetureCanal() const override { return true; }
    // The bytes written, head included.
    qsizetype TailleDonnees() const { return FTailleEntete + FDonnees.size(); }

    char FEntete[16 + TTeteMessage::TailleMax] = {};
    int32_t FTailleEntete = 0;   // 16 with a head, 0 without, and the message's own opening bytes
    QByteArray FDonnees;
    int32_t FIdEchange;    // 0: no notification when written
    uint64_t FEtiquette = 0;   // given back to the end-of-write callback
    bool FLongue = false;   // longer than the queue's cap when asked: out of its count
    bool FReprendre = false;
};

class TSequenceurCommunication : public TSequenceurOperationsOverlapped
{
public:
    static constexpr int32_t TailleTamponLecture = 16384;
    static constexpr int32_t TailleEnteteMessage = 16;
    // A received message up to this length is copied out of the read's buffer, which is kept.
    static constexpr int32_t TailleMaxMessageCopie = TailleTamponLecture / 4;
    // Bytes that may wait to be written to one channel before its peer counts as not reading.
    static constexpr int64_t MaxOctetsEnAttenteEcritureDefaut = int64_t(4) << 20;

    // Raises "Impossible d'accéder aux mêmes canaux de communication depuis plusieurs threads."
    // when another sequencer holds the end point.
    TSequenceurCommunication(IPointDAttacheCanauxCommunication* APointDAttache, IAbonneSequenceurCommunication* AAbonne,
                             bool AEncapsulerMessagesEnModeFlux);
    ~TSequenceurCommunication() override;

    // Loop thread, just before Boucler: opens the end point and arms two openings.
    void Initialiser();
    // After Boucler, also when it raised: closes every channel, forced, then the end point.
    void Finaliser();

    // AEtiquette goes back to the end-of-write callback. ASuite: the rest of a frame whose start
    // went out by another way: written as it is, without a head. ATete: the message's first
    // bytes, before ADonnees.
    void DemanderEnvoiDonnees(THandleCanal ACanal, QByteArray ADonnees, int32_t AIdEchange, uint64_t AEtiquette = 0,
                              bool ASuite = false, const TTeteMessage& ATete = {});
    // Called once for every asked write that has gone, failed or was refused, after its
    // notification, with its channel and its label; not for a write its channel's closing
    // cancelled.
    void SetFinEcriture(std::function<void(THandleCanal, uint64_t)> AFin) { FFinEcriture = std::move(AFin); }
    // Comes back to the subscriber at once: the parameter only travels through this thread.
    void DemanderDiffusionParametre(THandleCanal ACanal, IInterface* AParametre);
    // The reason reaches the subscriber as an error of the channel, which then closes, forced.
    void DemanderFermetureCanal(THandleCanal ACanal, const QString& ARaison);
    // Not forced: channels with a write pending stay open.
    void DemanderArret(bool AForcerFermeture);

    bool EncapsulerMessages() const { return FEncapsulerMessages; }

    // A channel whose queued writes would exceed this is closed, with a trace: a peer that
    // sends without reading cannot make us hold its answers without end. A write alone on its
    // channel always goes, and one write longer than this (an archive) is left out of the
    // count while it drains, so that what follows it still goes; a second one is not. 0 or
    // less: no limit.
    int64_t MaxOctetsEnAttenteEcriture() const { return FMaxOctetsEnAttenteEcriture; }
    void SetMaxOctetsEnAttenteEcriture(int64_t AValeur) { FMaxOctetsEnAttenteEcriture = AValeur; }
    int64_t OctetsEnAttenteEcriture(THandleCanal ACanal) const;
    // The room the pending and held reads of every channel hold.
    int64_t OctetsReservesEnLecture() const;

    // Asked once a read's messages went to the subscriber: true holds the channel's next read
    // until ReprendreLecture, so that a peer that sends faster than its messages are handled
    // waits in its own socket instead of filling our memory and crowding the other channels.
    void SetLectureARetenir(std::function<bool(THandleCanal)> ATest) { FLectureARetenir = std::move(ATest); }
    // Starts the held read of the channel; nothing when it holds none (closed meanwhile).
    void ReprendreLecture(THandleCanal ACanal);
    bool LectureRetenue(THandleCanal ACanal) const { return FLecturesRetenues.count(ACanal) != 0; }

    // Asked after a read that delivered messages: true when another thread (the owner's, while
    // it blocks) took the bytes not yet cut and the size of the next read, and reads the
    // channel itself until it gives it back; AGeneration names this handing over. The socket
    // then leaves the port's watch.
    void SetLectureACeder(std::function<bool(THandleCanal, uint64_t, QByteArray&, int32_t)> ATest)
    {
        FLectureACeder = std::move(ATest);
    }
    // A handed-over channel comes back: ACode 0, the loop reads again after ADonnees; 38, the
    // peer closed it; 13, a bad head came; another code, the read failed. Nothing when the
    // channel closed meanwhile (its handle may name a later channel: AGeneration tells).
    void RendreLecture(THandleCanal ACanal, uint64_t AGeneration, QByteArray ADonnees, int32_t ATaille, uint32_t ACode);
    bool LectureCedee(THandleCanal ACanal) const { return FLecturesCedees.count(ACanal) != 0; }

    // Cuts the whole messages out of ADonnees (bytes received and not yet cut), handing each to
    // ARecevoir, keeps the rest and sets the size of the next read; false on a bad head. Both
    // the loop's reads and the handed-over ones go through it.
    template <typename F>
    static bool DecouperMessages(QByteArray& ADonnees, int32_t& ATailleSuivante, F&& ARecevoir)
    {
        qsizetype position = 0;
        QByteArray message;
        bool enteteIncorrecte = false;
        while (ExtraireMessage(ADonnees, position, ATailleSuivante, message, enteteIncorrecte)) ARecevoir(message);
        if (enteteIncorrecte) return false;
        ADonnees.remove(0, position);
        // a head is no proof that its bytes will follow: the buffer at most doubles per read,
        // so a peer that announces the cap and sends nothing holds one read's room
        ATailleSuivante = int32_t(std::min<qsizetype>(ATailleSuivante, std::max<qsizetype>(TailleTamponLecture, ADonnees.size())));
        return true;
    }

    // Before a read of ATaille bytes after ADonnees (bytes received and not yet cut): a large
    // message whose room is not there yet is received into a kept block of its announced size
    // when the reserve has one (ReserveBlocs), instead of a fresh block mapped page by page.
    // Nothing is allocated here.
    static void PreparerReception(QByteArray& ADonnees, int32_t ATaille, bool AAvecEntete);
    // Puts the head in front of the message.
    static void EncapsulerMessage(QByteArray& ADonnees);
    // The 16 bytes of the head of a message of ALongueur bytes.
    static void RemplirEntete(char* AEntete, qsizetype ALongueur);
    // Cuts the next message out of ADonnees from APosition, which then moves past it. False
    // when no whole message is there yet (ATailleSuivante then gives the read that completes
    // it, when its head is there) or when the head is bad (AEnteteIncorrecte). A message that
    // ends the data takes them over, leaving ADonnees empty and APosition 0.
    static bool ExtraireMessage(QByteArray& ADonnees, qsizetype& APosition, int32_t& ATailleSuivante,
                                QByteArray& AMessage, bool& AEnteteIncorrecte);

protected:
    // A held read keeps the loop going: its channel is still open.
    bool TravailEnCours() const override;
    void SignalerOperationInconnue(const void* APtrOverlapped, uint32_t ACode, uint32_t ANbOctets) override;
    void TraiterRetraitOperation(TParamOperationOverlapped* AParam) override;

private:
    friend class TParamOuvertureCanal;
    friend class TParamReadFile;
    friend class TParamWriteFile;

    void ArmerOuvertureCanal();
    void TraiterConnexion(THandleCanal ACanal, uint32_t ACode);
    void Lire(THandleCanal ACanal, QByteArray ADonneesDejaRecues, int32_t ATaille);
    void TraiterLecture(TParamReadFile& ALecture, uint32_t ACode, uint32_t ANbOctets);
    void Ecrire(THandleCanal ACanal, QByteArray ADonnees, int32_t AIdEchange, uint64_t AEtiquette, bool ASuite,
                const TTeteMessage& ATete);
    void TerminerEcriture(THandleCanal ACanal, uint64_t AEtiquette);
    void TraiterEcriture(THandleCanal ACanal, uint32_t ACode, int32_t AIdEchange);
    void SignalerErreur(THandleCanal ACanal, const QString& ATexte, bool AFermer);
    // The channel's operations under way, kept by channel so that nothing walks them all.
    struct TOperationsCanal
    {
        std::unordered_set<TParamCommunication*> Operations;
        int64_t OctetsEnAttenteEcriture = 0;
        int64_t OctetsEcritureLongue = 0;   // of the pending write longer than the queue's cap
    };
    void IndexerOperation(TParamCommunication* AParam);
    QList<TParamCommunication*> ParamsDuCanal(THandleCanal ACanal) const;
    void CloreCanal(THandleCanal ACanal, bool AForcer);
    void CloreCanaux(bool AForcer);

    RefPtr<IAbonneSequenceurCommunication> FAbonne;
    RefPtr<IPointDAttacheCanauxCommunication> FPointDAttache;
    bool FEncapsulerMessages;
    bool FVerrouPris = false;        // this sequencer locked the end point
    TypeListe<THandleCanal> FCanaux;   // open channels, in the order they opened
    std::unordered_map<THandleCanal, TOperationsCanal> FOperationsParCanal;
    int64_t FMaxOctetsEnAttenteEcriture = MaxOctetsEnAttenteEcritureDefaut;
    std::function<bool(THandleCanal)> FLectureARetenir;
    std::function<void(THandleCanal, uint64_t)> FFinEcriture;
    // The next read of each held channel: the bytes received earlier and its size.
    struct TLectureRetenue
    {
        QByteArray DonneesDejaRecues;
        int32_t Taille = 0;
    };
    std::unordered_map<THandleCanal, TLectureRetenue> FLecturesRetenues;
    std::function<bool(THandleCanal, uint64_t, QByteArray&, int32_t)> FLectureACeder;
    std::unordered_map<THandleCanal, uint64_t> FLecturesCedees;   // by channel, its handing over
    uint64_t FDerniereCession = 0;
};
