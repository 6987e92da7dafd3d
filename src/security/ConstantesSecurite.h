#pragma once
// The fixed values of the security layer that every process of the system must share: change
// one here and older processes can no longer read what this build writes. Defined once; nothing
// else in the tree spells them.
#include "core/Guid.h"
#include <array>
#include <cstdint>

namespace ConstantesSecurite {

// Default of the connection key setting (AES-128) that protects the connection phase of every
// channel. Read the key through CleConnexion() (ChiffreurAESSerialisable.h), never from here.
inline constexpr std::array<uint8_t, 16> CleConnexionDefaut = {
    0xE1, 0xC6, 0xB1, 0xE7, 0x54, 0xAB, 0xD0, 0x4B, 0x5F, 0xA1, 0x12, 0x87, 0x1C, 0x01, 0x86, 0x3F};

// Default of the servers' authenticity key setting (AES-128): the administered servers encipher
// the answer of a login by token with it, which tells the console that the server is one of the
// product's. Read it through CleAuthenticiteServeurs() (CleAuthenticiteServeurs.h), never from here.
inline constexpr std::array<uint8_t, 16> CleAuthenticiteServeursDefaut = {
    0x3B, 0x9E, 0x52, 0xC4, 0x07, 0x6D, 0xA8, 0x1F, 0xE3, 0x74, 0x29, 0xB6, 0x5C, 0x90, 0x0A, 0xD1};

// XOR mask of the key and IV carried by a serialised AES cipher.
inline constexpr uint8_t MasqueCleSerialisee = 0xD6;

// Start values of the scrambler's two keystream generators and the size of its shuffle table.
inline constexpr uint16_t BrouilleurDepartA1 = 0xE6FC;
inline constexpr uint16_t BrouilleurDepartA2 = 0x482E;
inline constexpr uint16_t BrouilleurDepartB1 = 0x9AB5;
inline constexpr uint16_t BrouilleurDepartB2 = 0x1BE1;
inline constexpr uint16_t BrouilleurDepartAn = 0x733D;
inline constexpr uint16_t BrouilleurDepartBn = 0x855A;
inline constexpr int32_t  BrouilleurTailleTable = 64;

// Marker that precedes the secret block in a product base stream.
inline constexpr TGUID CanaryChiffrement = TGUID::Parse("{30AF74F8-6D86-4E83-A518-E4715774C1A4}");

// AES-128-CBC key and IV of the data of bases written before they had a secret of their own:
// only ever used to read them.
inline constexpr std::array<uint8_t, 16> CleBaseAncienne = {
    0xD5, 0xA6, 0x68, 0x1D, 0xA1, 0xF3, 0x3F, 0x02, 0x8F, 0x3A, 0x7D, 0xB0, 0xB7, 0x0B, 0x3C, 0x10};
inline constexpr std::array<uint8_t, 16> VecteurBaseAncienne = {
    0x59, 0x4C, 0xC9, 0x42, 0x5A, 0xEE, 0x10, 0x19, 0xD4, 0x12, 0x69, 0x48, 0x5D, 0xFE, 0x20, 0xA1};

// Public key that opens the session block of the maker's secured data files: a 2048-bit
// modulus, least significant limb first, and its public exponent.
inline constexpr int32_t LimbesCleFichiersSecurises = 64;
inline constexpr std::array<uint32_t, 64> ModuleCleFichiersSecurises = {
    0xA2C46771, 0x60AD052D, 0xF9DCC9E3, 0x24F7E510, 0x523081CF, 0x2DB52080, 0xC905D51B, 0x2DE0F84A,
    0xCB056BD7, 0x9908E029, 0x047E55FD, 0x4EE833D8, 0x1609659B, 0xB8D136EC, 0x023D1B54, 0x5C9BAEFD,
    0x90EA0C93, 0x00333B62, 0xC6B44140, 0xC31882C7, 0xEA488253, 0x2663BCCF, 0xF93B70BA, 0x8F291D4F,
    0xBA13BF41, 0xFE65FCD5, 0x4AFF88DE, 0x858033BF, 0x92F7F636, 0x9E51C591, 0x5D8ACDE0, 0xB1703FEE,
    0x2CBFCACD, 0xD6B3BBD2, 0xCBAEAC7F, 0x972C8DA7, 0x22792155, 0x7E4D2076, 0xC06FA0F7, 0x57E1F8EC,
    0xEEBB0AD2, 0x5D232AD0, 0x932EE20D, 0x6E40DDEE, 0x81D76D6C, 0xBC4645BE, 0x4180462D, 0x8ACFC637,
    0x68C5A6D3, 0x26F29A07, 0x2D6E76A9, 0x312DEB7E, 0xAF7971BD, 0xCFE71855, 0x9D432198, 0x16CE0AEF,
    0x3A60A913, 0x6FB5B753, 0x7D02A0FE, 0x6EED916F, 0xED929CA2, 0x5CDCA58D, 0xCB7BE9F1, 0xAE67124F,
};
inline constexpr uint32_t ExposantPublicFichiersSecurises = 65537;

} // namespace ConstantesSecurite
