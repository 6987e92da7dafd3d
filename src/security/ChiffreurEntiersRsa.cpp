/*
 * Enciphers and deciphers single RSA blocks with exponents and a modulus held as limbs.
 * ChiffrerTampon lays out the padded block and TryDechiffrerTampon takes it apart again; both hand
 * the modular power to Appliquer, which turns bytes into a number and back. The constructor fixes
 * the three numbers and the limb count FK, and the methods here do not change them afterwards.
 */
#include "security/ChiffreurEntiersRsa.h"
#include "security/ErreursChiffrement.h"
#include "security/FabriqueChiffreurs.h"
#include <bit>
#include <cstring>

static_assert(std::endian::native == std::endian::little, "les blocs deviennent des nombres par inversion d'octets");

VW_RESOURCESTRING(SDonneeTropGrande, "Donnée à chiffrer trop grande");

namespace {

// 0x00 0x02, padding, 0x00: 11 bytes at least, 8 of them padding.
constexpr int32_t RembourrageMinimal = 11;
constexpr int32_t OctetsAleatoiresMinimaux = 8;

} // namespace

TChiffreurEntiersRsa::TChiffreurEntiersRsa(std::span<const uint32_t> AExposantChiffrement,
                                           std::span<const uint32_t> AExposantDechiffrement,
                                           std::span<const uint32_t> AModule, int32_t AK)
    : FK(AK)
{
    // The arithmetic reads FK limbs through bare pointers, so an array of another length must be
    // refused here. Only the deciphering exponent may be empty, which makes a key that just
    // enciphers.
    const auto k = size_t(AK);
    if (AK <= 0 || AExposantChiffrement.size() != k || AModule.size() != k
        || (!AExposantDechiffrement.empty() && AExposantDechiffrement.size() != k)
        || EntiersMultiPrecision::LongueurSignificative(AModule.data(), AK) == 0)
        throw ExceptionEchecChiffrement();
    FExposantChiffrement.assign(AExposantChiffrement.begin(), AExposantChiffrement.end());
    FExposantDechiffrement.assign(AExposantDechiffrement.begin(), AExposantDechiffrement.end());
    FModule.assign(AModule.begin(), AModule.end());
}

QByteArray TChiffreurEntiersRsa::Appliquer(const uint8_t* ABloc, const std::vector<uint32_t>& AExposant) const
{
    // A working copy keeps the caller's block intact, as the power is computed in place. Reversing
    // the big-endian bytes puts the least significant limb first; the second reversal restores
    // block order.
    std::vector<uint32_t> nombre(static_cast<size_t>(FK));
    std::memcpy(nombre.data(), ABloc, size_t(TailleBloc()));
    EntiersMultiPrecision::InverserOctets(nombre.data(), FK);
    EntiersMultiPrecision::PuissanceModulaire(nombre.data(), nombre.data(), AExposant.data(), FModule.data(), FK);
    EntiersMultiPrecision::InverserOctets(nombre.data(), FK);
    return QByteArray(reinterpret_cast<const char*>(nombre.data()), TailleBloc());
}

QByteArray TChiffreurEntiersRsa::ChiffrerTampon(const void* ASource, int32_t ALongueur)
{
    const int32_t b = TailleBloc();
    // With FK = 64 a block has 256 bytes: 245 bytes of data leave exactly 11 and pass, 246 leave
    // 10 and raise.
    if (ALongueur < 0 || b - ALongueur < RembourrageMinimal) throw Exception(LoadResString(SDonneeTropGrande));
    // The zero fill already provides the leading 0x00 and the separator, which no later step
    // writes.
    QByteArray bloc(b, '\0');
    auto* o = reinterpret_cast<uint8_t*>(bloc.data());
    o[1] = 0x02;
    // For 245 bytes in a 256-byte block this gives 256 - 245 - 3 = 8 bytes at 2 to 9, the
    // separator at 10 and the data from 11.
    const int32_t nbAleatoires = b - ALongueur - 3;
    RemplirOctetsAleatoires(o + 2, nbAleatoires);
    // A zero among the padding would be read as the separator, and the data would seem to begin
    // too early.
    for (int32_t i = 2; i < 2 + nbAleatoires; ++i)
        if (o[i] == 0) o[i] = 0xFF;
    if (ALongueur > 0) std::memcpy(o + b - ALongueur, ASource, size_t(ALongueur));
    return Appliquer(o, FExposantChiffrement);
}

bool TChiffreurEntiersRsa::TryDechiffrerTampon(const void* ASource, int32_t ALongueur, QByteArray& ASortie)
{
    // Cleared first, so that each refusal below leaves the output empty.
    ASortie.clear();
    const int32_t b = TailleBloc();
    if (FExposantDechiffrement.empty() || ALongueur != b) return false;
    // a value at or above the modulus is no block of this key
    std::vector<uint32_t> nombre(static_cast<size_t>(FK));
    std::memcpy(nombre.data(), ASource, size_t(b));
    EntiersMultiPrecision::InverserOctets(nombre.data(), FK);
    std::vector<uint32_t> difference(static_cast<size_t>(FK));
    // No borrow means the number is at least the modulus.
    if (EntiersMultiPrecision::SoustraireAvecEmprunt(difference.data(), nombre.data(), FModule.data(), FK, 0) == 0)
        return false;

    const QByteArray bloc = Appliquer(static_cast<const uint8_t*>(ASource), FExposantDechiffrement);
    const auto* o = reinterpret_cast<const uint8_t*>(bloc.constData());
    if (o[0] != 0x00 || o[1] != 0x02) return false;
    int32_t separateur = 2;
    while (separateur < b && o[separateur] != 0) ++separateur;
    // Reaching b means no separator was found. A separator at 10 gives 8 padding bytes and passes;
    // one at 9 gives 7 and is refused.
    if (separateur == b || separateur - 2 < OctetsAleatoiresMinimaux) return false;
    // A separator in the last byte gives an empty message, which still counts as success.
    ASortie = bloc.mid(separateur + 1);
    return true;
}

RefPtr<IChiffreur> CreerChiffreurEntiersRsa(std::span<const uint32_t> AExposantChiffrement,
                                            std::span<const uint32_t> AExposantDechiffrement,
                                            std::span<const uint32_t> AModule, int32_t AK)
{
    return RefPtr<IChiffreur>(
        NewObject<TChiffreurEntiersRsa>(AExposantChiffrement, AExposantDechiffrement, AModule, AK));
}
