#pragma once
// Runs every asynchronous operation of one channel owner on one thread. Each started operation
// is an object that knows how to finish itself; the loop hands each completion to its object.
#include "core/containers/HashMap.h"
#include "network/PortTerminaison.h"
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

class TParamOperationOverlapped
{
public:
    TParamOperationOverlapped() : FPtrOverlapped(this) {}
    virtual ~TParamOperationOverlapped() = default;
    TParamOperationOverlapped(const TParamOperationOverlapped&) = delete;
    TParamOperationOverlapped& operator=(const TParamOperationOverlapped&) = delete;

    // ACode: the Windows code of the operation; ANbOctets: the bytes it moved.
    virtual void TraiterFinOperation(uint32_t ACode, uint32_t ANbOctets) = 0;

    // What starting the operation gave: 0 done at once, 997 under way, another code failed.
    uint32_t FCodeDebut = 0;
    // Byte count given when the operation is finished from its start code.
    uint32_t FNbOctetsDebut = 0;
    // Set when its channel closes: its completion is then swallowed.
    bool FOperationAnnulee = false;
    // The key of the operation in the sequencer's table and in the port's completions.
    const void* const FPtrOverlapped;
};

class TSequenceurOperationsOverlapped
{
public:
    TSequenceurOperationsOverlapped();
    // Frees the operations still in the table once nothing can complete them any more; the
    // commands object goes with the sequencer when the owner has not freed it.
    virtual ~TSequenceurOperationsOverlapped();
    TSequenceurOperationsOverlapped(const TSequenceurOperationsOverlapped&) = delete;
    TSequenceurOperationsOverlapped& operator=(const TSequenceurOperationsOverlapped&) = delete;

    // Longest wait of the loop in ms; 0 or less: none. Each elapsed limit without a completion
    // gives the commands object a completion with code 258.
    int64_t AttenteMax() const { return FAttenteMax; }
    void SetAttenteMax(int64_t AValeur) { FAttenteMax = AValeur; }
    // Asked before each wait that would block: a shorter limit in ms for that wait alone, or 0
    // or less for the usual one. Its elapsing goes to the commands object as the usual limit's.
    void SetLimiteAttente(std::function<int64_t()> ALimite) { FLimiteAttente = std::move(ALimite); }

    // Never started and never in the table: other threads signal it to wake the loop.
    void SetParamCommandes(std::unique_ptr<TParamOperationOverlapped> AParam) { FParamCommandes = std::move(AParam); }
    void DetruireParamCommandes() { FParamCommandes.reset(); }

    // Loop thread. An operation enters the table before the call that starts it, so that its
    // completion always finds it; the table does not own it until it completes.
    void AjouterParamOperation(TParamOperationOverlapped* AParam);
    void EnleverParamOperation(TParamOperationOverlapped* AParam);
    // Removes the operation, runs its handler unless it was cancelled, and frees it in every case.
    void TerminerOperation(TParamOperationOverlapped* AParam, uint32_t ACode, uint32_t ANbOctets);
    int32_t NbOperations() const { return FDicParamOperations.Count(); }

    // Any thread: a completion of 0 bytes with code 0 for the key.
    void SignalerPtrOverlapped(const void* APtrOverlapped);
    void SignalerParamOperation(TParamOperationOverlapped* AParam);
    void SignalerCommandes();

    // Runs completions until no operation is under way. An exception of a handler leaves it.
    void Boucler();

    TPortTerminaison& PortTerminaison() { return *FPortTerminaison; }

protected:
    const THashMap<const void*, TParamOperationOverlapped*>& ParamOperations() const { return FDicParamOperations; }
    // The loop goes on while this holds: by default, while an operation is under way.
    virtual bool TravailEnCours() const { return FDicParamOperations.Count() > 0; }
    // The operation leaves the table (it completed or was taken out), before its handler runs.
    virtual void TraiterRetraitOperation(TParamOperationOverlapped*) {}
    // A completion whose key is neither an operation of the table nor the commands object.
    virtual void SignalerOperationInconnue(const void* APtrOverlapped, uint32_t ACode, uint32_t ANbOctets);

private:
    friend class TPortTerminaison;
    // One completion taken from the port.
    void TraiterCompletion(const void* APtrOverlapped, uint32_t ACode, uint32_t ANbOctets);

    std::unique_ptr<TPortTerminaison> FPortTerminaison;
    std::unique_ptr<TParamOperationOverlapped> FParamCommandes;
    int64_t FAttenteMax = 0;
    std::function<int64_t()> FLimiteAttente;
    THashMap<const void*, TParamOperationOverlapped*> FDicParamOperations;
    // A round must not walk every operation under way: those added since the last round are
    // looked at once, and those that did not start as pending wait in their own queue.
    std::vector<TParamOperationOverlapped*> FNouvellesOperations;
    std::deque<TParamOperationOverlapped*> FOperationsImmediates;
};
