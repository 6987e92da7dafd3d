/*
 * Gives symmetric encryption under an IV fixed at creation. The constructor resolves the handle to
 * an algorithm, picks the cipher for the key's length and settles the IV; each operation then goes
 * to FCle with that same FVecteur. FCle keeps running contexts, so even calls that look
 * independent change shared state.
 */
#include "security/ChiffreurSymetriqueCng.h"
#include "security/ErreursChiffrement.h"
#include <openssl/evp.h>

TChiffreurSymetriqueCng::TChiffreurSymetriqueCng(TypeHandleAlgorithme AAlgorithme, const QByteArray& ACle,
                                                 const QByteArray& AVecteur)
{
    const TAlgorithmeOuvert* a = AlgorithmeDeHandle(ResoudrePseudoHandleBCrypt(AAlgorithme));
    if (!a || !a->EstChiffrement()) throw ExceptionEchecChiffrement();
    const EVP_CIPHER* chiffre = a->ChiffrePourCle(int32_t(ACle.size()));
    const int32_t bloc = EVP_CIPHER_get_block_size(chiffre);
    if (bloc <= 0) throw ExceptionEchecChiffrement();
    // FCle refuses an IV that is not one block long, so an absent one becomes a block of zeros
    // here.
    if (AVecteur.isEmpty()) FVecteur = QByteArray(bloc, '\0');
    else if (AVecteur.size() == bloc) FVecteur = AVecteur;
    else throw ExceptionEchecChiffrement();
    FCle = std::make_unique<TCleSymetrique>(chiffre, ACle);
}

QByteArray TChiffreurSymetriqueCng::ChiffrerTampon(const void* ASource, int32_t ALongueur)
{
    return FCle->Chiffrer(ASource, ALongueur, FVecteur);
}

void TChiffreurSymetriqueCng::ChiffrerEnPlace(QByteArray& ABloc)
{
    FCle->ChiffrerEnPlace(ABloc, FVecteur);
}

bool TChiffreurSymetriqueCng::TryDechiffrerEnPlace(QByteArray& ABloc, qsizetype ADebut)
{
    return FCle->TryDechiffrerEnPlace(ABloc, ADebut, FVecteur);
}

bool TChiffreurSymetriqueCng::TryDechiffrerTampon(const void* ASource, int32_t ALongueur, QByteArray& ASortie)
{
    return FCle->TryDechiffrer(ASource, ALongueur, FVecteur, ASortie);
}

RefPtr<IChiffreur> TChiffreurSymetriqueCng::Dupliquer()
{
    std::unique_ptr<TCleSymetrique> cle = FCle->Copier();
    // Copier reports failure by null, and an empty reference passes that on: the caller must test
    // the result.
    if (!cle) return {};
    return RefPtr<IChiffreur>(NewObject<TChiffreurSymetriqueCng>(std::move(cle), FVecteur));
}
