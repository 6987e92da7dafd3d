#pragma once
// RSA with PKCS #1 v1.5 encryption padding on the program's own integers, independent of any
// provider, so that data can be checked against a public key fixed in the program. Blocks are
// big-endian byte strings of 4k bytes for a modulus of k limbs.
#include "security/Chiffreur.h"
#include "security/EntiersMultiPrecision.h"
#include <span>
#include <vector>

class TChiffreurEntiersRsa : public TChiffreur
{
    VW_CLASS(TChiffreurEntiersRsa, TChiffreur)
public:
    // Each given array has AK limbs; the deciphering exponent may be empty. A modulus of zero
    // or arrays of another length raise "Échec de l'opération de chiffrement".
    TChiffreurEntiersRsa(std::span<const uint32_t> AExposantChiffrement, std::span<const uint32_t> AExposantDechiffrement,
                         std::span<const uint32_t> AModule, int32_t AK);

    // One block of 4k bytes; data longer than 4k - 11 bytes raise "Donnée à chiffrer trop grande".
    QByteArray ChiffrerTampon(const void* ASource, int32_t ALongueur) override;
    bool PeutDechiffrer() override { return !FExposantDechiffrement.empty(); }
    // True only for a block of exactly 4k bytes, below the modulus, that unpads as
    // 0x00 0x02, at least 8 non-zero padding bytes, 0x00, then the data.
    bool TryDechiffrerTampon(const void* ASource, int32_t ALongueur, QByteArray& ASortie) override;

    int32_t TailleBloc() const { return 4 * FK; }

private:
    // The block's bytes raised to the exponent modulo the modulus, as a block.
    QByteArray Appliquer(const uint8_t* ABloc, const std::vector<uint32_t>& AExposant) const;

    std::vector<uint32_t> FExposantChiffrement;
    std::vector<uint32_t> FExposantDechiffrement;
    std::vector<uint32_t> FModule;
    int32_t               FK;
};

RefPtr<IChiffreur> CreerChiffreurEntiersRsa(std::span<const uint32_t> AExposantChiffrement,
                                            std::span<const uint32_t> AExposantDechiffrement,
                                            std::span<const uint32_t> AModule, int32_t AK);
