#pragma once
// Every digest of the system (MD5, SHA-1, SHA-256, SHA-384) of a buffer, a byte array, the
// UTF-8 bytes of a text or a whole stream, and the fixed-size records that hold them.
#include "core/Guid.h"
#include "core/Stream.h"
#include "security/FournisseursCrypto.h"
#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

using TValeurEmpreinteSha1 = std::array<uint8_t, 20>;
using TValeurEmpreinteSha256 = std::array<uint8_t, 32>;

struct TypeEmpreinteMD5
{
    TGUID Valeur;   // the 16 bytes in their order (the GUID's byte layout)

    // Upper-case, two digits per byte, first byte first.
    QString EnHexa() const;
    std::array<uint8_t, 16> Octets() const;
    bool operator==(const TypeEmpreinteMD5& o) const { return Valeur == o.Valeur; }
    bool operator!=(const TypeEmpreinteMD5& o) const { return Valeur != o.Valeur; }
};

struct TypeEmpreinteSha1
{
    TValeurEmpreinteSha1 Valeur{};

    QString EnHexa() const;
    // Exactly 40 hexadecimal digits, else EConvertError "Valeur héxadécimale incorrecte".
    static TypeEmpreinteSha1 DepuisHexa(const QString& ATexte);
};

struct TypeEmpreinteSha256
{
    TValeurEmpreinteSha256 Valeur{};

    QString EnHexa() const;
    // Exactly 64 hexadecimal digits, else EConvertError "Valeur héxadécimale incorrecte".
    static TypeEmpreinteSha256 DepuisHexa(const QString& ATexte);
    bool operator==(const TypeEmpreinteSha256& o) const { return Valeur == o.Valeur; }
    bool operator!=(const TypeEmpreinteSha256& o) const { return Valeur != o.Valeur; }
};

// The digest of the algorithm (a pseudo-handle of FournisseursCrypto.h or a real handle) into
// the caller's output, whose length must be the algorithm's digest length: else "La valeur de
// hachage n'a pas la taille attendue".
void CalculerEmpreinteTampon(TypeHandleAlgorithme AAlgorithme, const void* ATampon, size_t ALongueur, void* ASortie,
                             int32_t ALongueurSortie);
void CalculerEmpreinteOctets(TypeHandleAlgorithme AAlgorithme, const QByteArray& AOctets, void* ASortie,
                             int32_t ALongueurSortie);
void CalculerEmpreinteTexte(TypeHandleAlgorithme AAlgorithme, const QString& ATexte, void* ASortie,
                            int32_t ALongueurSortie);
// The whole stream from its start: a memory stream in place, any other in pieces of 16384 bytes;
// the stream's position is the same afterwards, also when reading or hashing fails.
void CalculerEmpreinteFlux(TypeHandleAlgorithme AAlgorithme, TStream& AFlux, void* ASortie, int32_t ALongueurSortie);

TypeEmpreinteMD5 CalculerEmpreinteMD5Tampon(const void* ATampon, size_t ALongueur);
TypeEmpreinteMD5 CalculerEmpreinteMD5Octets(const QByteArray& AOctets);
TypeEmpreinteMD5 CalculerEmpreinteMD5(const QString& ATexte);
TypeEmpreinteMD5 CalculerEmpreinteMD5Flux(TStream& AFlux);
TypeEmpreinteSha256 CalculerEmpreinteSha256Octets(const QByteArray& AOctets);
TypeEmpreinteSha256 CalculerEmpreinteSha256(const QString& ATexte);
TypeEmpreinteSha256 CalculerEmpreinteSha256Flux(TStream& AFlux);
