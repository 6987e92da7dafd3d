#pragma once
// Reader of the data files the maker sends: the content is enciphered with AES-128-CBC under a
// key carried by an RSA block that only the program's built-in public key opens, and checked
// against digests of the clear content. The program reads this format and never writes it.
// The digests are not keyed: the format proves where a file comes from only as far as the
// built-in key is not public, which it is by nature; it is kept because the maker's files use it.
#include "core/Exception.h"
#include "core/Stream.h"
#include "core/TempsUtc.h"
#include "security/Chiffreur.h"
#include "security/Hachage.h"
#include <QByteArray>
#include <QList>
#include <memory>
#include <span>

// Format errors; ends an operation without a message box, like EAbort.
VW_EXCEPTION_CLASS(EFormatException, EAbort);

struct TypeCacheChiffreur
{
    TypeEmpreinteSha256 EmpreinteSecret;   // of an RSA block
    TDateTime           DateDernierAcces = 0;   // UTC
    RefPtr<IChiffreur>  Chiffreur;
};

// The session ciphers of the last ten RSA blocks, the least recently used replaced first. May be
// shared by several readers of one thread.
class TCacheChiffreur
{
public:
    static constexpr int32_t TailleMaximale = 10;

    bool TryGetChiffreur(const TypeEmpreinteSha256& AEmpreinteSha256, RefPtr<IChiffreur>& AChiffreur);
    void AjouterChiffreur(const TypeEmpreinteSha256& AEmpreinteSha256, IChiffreur* AChiffreur);

    const QList<TypeCacheChiffreur>& Elements() const { return FElements; }

private:
    QList<TypeCacheChiffreur> FElements;
};

class TFluxSecuriseDechiffrement
{
public:
    // The reader with the built-in key; without a cache it makes and owns one.
    static std::unique_ptr<TFluxSecuriseDechiffrement> CreateChiffreurVelloria(TCacheChiffreur* ACacheChiffreur,
                                                                               int32_t AVersionMinimale);
    // The same over another public key (the modulus and its public exponent, k limbs each,
    // least significant first): the files of a test key.
    TFluxSecuriseDechiffrement(TCacheChiffreur* ACacheChiffreur, int32_t AVersionMinimale,
                               std::span<const uint32_t> AExposant, std::span<const uint32_t> AModule, int32_t AK);
    ~TFluxSecuriseDechiffrement();

    // A new stream of the clear content, positioned at 0.
    std::unique_ptr<TMemoryStream> DechiffrerDepuisFichier(const QString& AFichier);
    std::unique_ptr<TMemoryStream> DechiffrerDepuisOctets(const QByteArray& AOctets);

    // Cap of a clear content once inflated.
    static constexpr int64_t TailleMaximaleContenu = int64_t(256) << 20;

private:
    RefPtr<IChiffreur> ChiffreurBlocRsa(const QByteArray& ABloc, const TypeEmpreinteSha256& AEmpreinte);

    RefPtr<IChiffreur> FChiffreurAsymetrique;
    TCacheChiffreur*   FCacheChiffreur;
    bool               FDoitDetruireCacheChiffreur;
    int32_t            FVersionMinimale;
};
