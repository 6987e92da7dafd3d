#pragma once
// AES-CBC or 3DES-CBC with PKCS #7 padding, on a key and an IV given at creation. Every message
// starts from that IV, so one cipher enciphers any number of independent messages; it must not
// be used by two threads at once.
#include "security/Chiffreur.h"
#include "security/CleSymetrique.h"
#include "security/FournisseursCrypto.h"
#include <memory>

class TChiffreurSymetriqueCng : public TChiffreur
{
    VW_CLASS(TChiffreurSymetriqueCng, TChiffreur)
public:
    // AAlgorithme: PseudoHandlesBCrypt::AesCbc or DesTripleCbc (or their real handles). An IV, when
    // given, must be one block long; none means zeros.
    TChiffreurSymetriqueCng(TypeHandleAlgorithme AAlgorithme, const QByteArray& ACle, const QByteArray& AVecteur);
    // Over a key already prepared (a copy's) and its one-block IV.
    TChiffreurSymetriqueCng(std::unique_ptr<TCleSymetrique> ACle, const QByteArray& AVecteur)
        : FCle(std::move(ACle)), FVecteur(AVecteur) {}

    QByteArray ChiffrerTampon(const void* ASource, int32_t ALongueur) override;
    void ChiffrerEnPlace(QByteArray& ABloc) override;
    int32_t TailleChiffree(int32_t ALongueur) override { return FCle->TailleChiffree(ALongueur); }
    void ChiffrerVers(const void* ASource, int32_t ALongueur, char* ADestination) override
    {
        FCle->ChiffrerVers(ASource, ALongueur, FVecteur, ADestination);
    }
    // Every message starts from the same IV: their chains are independent.
    void ChiffrerPlusieursVers(const TMessageAChiffrer* AMessages, int32_t ANombre) override
    {
        FCle->ChiffrerPlusieursVers(AMessages, ANombre, FVecteur);
    }
    bool PeutDechiffrer() override { return true; }
    bool TryDechiffrerTampon(const void* ASource, int32_t ALongueur, QByteArray& ASortie) override;
    bool TryDechiffrerEnPlace(QByteArray& ABloc, qsizetype ADebut) override;
    RefPtr<IChiffreur> Dupliquer() override;

private:
    std::unique_ptr<TCleSymetrique> FCle;
    QByteArray                      FVecteur;
};
