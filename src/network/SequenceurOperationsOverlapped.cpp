#include "network/SequenceurOperationsOverlapped.h"
#include "platform/WindowsErrors.h"
#include <algorithm>

namespace {

template <class C>
void EnleverDe(C& AConteneur, TParamOperationOverlapped* AParam)
{
    const auto it = std::find(AConteneur.begin(), AConteneur.end(), AParam);
    if (it != AConteneur.end()) AConteneur.erase(it);
}

} // namespace

TSequenceurOperationsOverlapped::TSequenceurOperationsOverlapped()
    : FPortTerminaison(std::make_unique<TPortTerminaison>(*this))
{
}

TSequenceurOperationsOverlapped::~TSequenceurOperationsOverlapped()
{
    // the port goes first: with it go the handlers that could still reach an operation
    FPortTerminaison.reset();
    for (const auto& it : FDicParamOperations) delete it.Value;
    FDicParamOperations.Clear();
}

void TSequenceurOperationsOverlapped::AjouterParamOperation(TParamOperationOverlapped* AParam)
{
    FDicParamOperations.Add(AParam->FPtrOverlapped, AParam);
    FNouvellesOperations.push_back(AParam);
}

void TSequenceurOperationsOverlapped::EnleverParamOperation(TParamOperationOverlapped* AParam)
{
    if (!FDicParamOperations.Remove(AParam->FPtrOverlapped)) return;
    // both lists only hold what arrived since the last round and what is ready at once
    EnleverDe(FNouvellesOperations, AParam);
    EnleverDe(FOperationsImmediates, AParam);
    TraiterRetraitOperation(AParam);
}

void TSequenceurOperationsOverlapped::TerminerOperation(TParamOperationOverlapped* AParam, uint32_t ACode, uint32_t ANbOctets)
{
    EnleverParamOperation(AParam);
    const std::unique_ptr<TParamOperationOverlapped> p(AParam);
    if (!p->FOperationAnnulee) p->TraiterFinOperation(ACode, ANbOctets);
}

void TSequenceurOperationsOverlapped::SignalerPtrOverlapped(const void* APtrOverlapped)
{
    FPortTerminaison->Poster(APtrOverlapped, 0, 0);
}

void TSequenceurOperationsOverlapped::SignalerParamOperation(TParamOperationOverlapped* AParam)
{
    SignalerPtrOverlapped(AParam->FPtrOverlapped);
}

void TSequenceurOperationsOverlapped::SignalerCommandes()
{
    if (TParamOperationOverlapped* p = FParamCommandes.get()) SignalerParamOperation(p);
}

void TSequenceurOperationsOverlapped::SignalerOperationInconnue(const void*, uint32_t, uint32_t)
{
}

void TSequenceurOperationsOverlapped::TraiterCompletion(const void* APtrOverlapped, uint32_t ACode, uint32_t ANbOctets)
{
    if (TParamOperationOverlapped* p = FDicParamOperations.GetItem(APtrOverlapped))
        TerminerOperation(p, ACode, ANbOctets);
    else if (FParamCommandes && APtrOverlapped == FParamCommandes->FPtrOverlapped)
        FParamCommandes->TraiterFinOperation(ACode, ANbOctets);
    else
        SignalerOperationInconnue(APtrOverlapped, ACode, ANbOctets);
}

void TSequenceurOperationsOverlapped::Boucler()
{
    const int64_t limite = FAttenteMax > 0 ? FAttenteMax : -1;
    struct TGarde
    {
        TPortTerminaison& Port;
        explicit TGarde(TPortTerminaison& APort) : Port(APort) { Port.DebuterBoucle(); }
        ~TGarde() { Port.TerminerBoucle(); }
    } garde(*FPortTerminaison);

    while (TravailEnCours()) {
        // an operation that did not start as pending is finished by a zero wait, unless the
        // port still had a completion for it
        for (TParamOperationOverlapped* p : FNouvellesOperations)
            if (p->FCodeDebut != WinErr::ERROR_IO_PENDING) FOperationsImmediates.push_back(p);
        FNouvellesOperations.clear();
        TParamOperationOverlapped* immediate = FOperationsImmediates.empty() ? nullptr : FOperationsImmediates.front();
        int64_t attente = immediate ? 0 : limite;
        if (!immediate && FLimiteAttente) {
            const int64_t l = FLimiteAttente();
            if (l > 0 && (attente < 0 || l < attente)) attente = l;
        }
        if (FPortTerminaison->AttendreCompletion(attente)) continue;
        if (immediate) TerminerOperation(immediate, immediate->FCodeDebut, immediate->FNbOctetsDebut);
        else if (FParamCommandes) FParamCommandes->TraiterFinOperation(WinErr::WAIT_TIMEOUT, 0);
        // a wait limit without a commands object: the tick has nobody to go to
    }
}
