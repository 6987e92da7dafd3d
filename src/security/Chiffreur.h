#pragma once
// The one cipher interface of the system and the base class that builds its whole-array and
// checking forms on three operations of each cipher.
#include "core/ObjetInterfacable.h"
#include <QByteArray>
#include <cstdint>

// One message of ChiffrerPlusieursVers: ALongueur bytes at Source, their cipher text written at
// Destination (TailleChiffree(Longueur) bytes of room, apart from every other message's bytes).
struct TMessageAChiffrer
{
    const void* Source;
    int32_t     Longueur;
    char*       Destination;
};

struct IChiffreur : virtual IInterface
{
    VW_INTERFACE(IChiffreur, "{5B0E8C3A-7D41-4F2E-9A16-C3E8B2D4F701}")
    // Raises on failure.
    virtual QByteArray ChiffrerTampon(const void* ASource, int32_t ALongueur) = 0;
    virtual QByteArray Chiffrer(const QByteArray& ASource) = 0;
    // ABloc's bytes enciphered in its own block, which grows by the padding: the same bytes as
    // Chiffrer, without a second block when ABloc is its holder's alone with room past its bytes
    // (a message of a few hundred MB is otherwise one more block the system maps page by page).
    // Raises on failure, ABloc then holding nothing of use.
    virtual void ChiffrerEnPlace(QByteArray& ABloc) = 0;
    // The length ChiffrerTampon gives for ALongueur bytes when it is known beforehand (a block
    // cipher's padding), -1 otherwise.
    virtual int32_t TailleChiffree(int32_t) { return -1; }
    // ChiffrerTampon's bytes written at ADestination, which has room for TailleChiffree(ALongueur)
    // bytes (known, not -1): a writer enciphers where the bytes go, with no block of their own.
    // Raises on failure.
    virtual void ChiffrerVers(const void* ASource, int32_t ALongueur, char* ADestination);
    // ChiffrerVers for each of ANombre messages, each from the cipher's own start: a cipher whose
    // messages are independent chains may run several side by side. Raises on failure, the
    // destinations then holding their message's bytes or zeros.
    virtual void ChiffrerPlusieursVers(const TMessageAChiffrer* AMessages, int32_t ANombre);
    virtual bool PeutDechiffrer() = 0;
    // False on any failure, never raises; ASortie then holds nothing of use.
    virtual bool TryDechiffrerTampon(const void* ASource, int32_t ALongueur, QByteArray& ASortie) = 0;
    virtual bool TryDechiffrer(const QByteArray& ASource, QByteArray& ASortie) = 0;
    // ABloc's bytes from ADebut on deciphered where they lie when ABloc is its holder's alone:
    // ABloc then holds the clear bytes only (its first ADebut bytes dropped, the block kept).
    // False like TryDechiffrerTampon, ABloc then holding nothing of use.
    virtual bool TryDechiffrerEnPlace(QByteArray& ABloc, qsizetype ADebut) = 0;
    // Raise EExceptionChiffrement "Échec de l'opération de chiffrement" when deciphering fails.
    virtual QByteArray DechiffrerTampon(const void* ASource, int32_t ALongueur) = 0;
    virtual QByteArray Dechiffrer(const QByteArray& ASource) = 0;
    // True when AChiffre deciphers to exactly AClair.
    virtual bool DechiffrementEgal(const QByteArray& AClair, const QByteArray& AChiffre) = 0;
    // The same, raising like Dechiffrer when false.
    virtual bool VerifierDechiffrement(const QByteArray& AClair, const QByteArray& AChiffre) = 0;
    // A cipher of its own giving the same bytes as this one, for another thread (a cipher serves
    // one thread at a time); nil when this one has none to give.
    virtual RefPtr<IChiffreur> Dupliquer() = 0;
};

class TChiffreur : public TAvecInterfaces<TObjetInterfacable, IChiffreur>
{
    VW_CLASS(TChiffreur, TObjetInterfacable)
public:
    TChiffreur() : inherited(true) {}

    QByteArray Chiffrer(const QByteArray& ASource) override;
    // Through ChiffrerTampon and TryDechiffrerTampon, into a new block.
    void ChiffrerEnPlace(QByteArray& ABloc) override;
    bool TryDechiffrer(const QByteArray& ASource, QByteArray& ASortie) override;
    bool TryDechiffrerEnPlace(QByteArray& ABloc, qsizetype ADebut) override;
    QByteArray DechiffrerTampon(const void* ASource, int32_t ALongueur) override;
    QByteArray Dechiffrer(const QByteArray& ASource) override;
    bool DechiffrementEgal(const QByteArray& AClair, const QByteArray& AChiffre) override;
    bool VerifierDechiffrement(const QByteArray& AClair, const QByteArray& AChiffre) override;
    RefPtr<IChiffreur> Dupliquer() override { return {}; }
};
