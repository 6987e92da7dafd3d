#pragma once
// The fixed values of the security layer that every process of the system must share: change
// one here and older processes can no longer read what this build writes. Defined once; nothing
// else in the tree spells them.
#include <array>
#include <cstdint>

namespace ConstantesSecurite {

// Default of the connection key setting (AES-128) that protects the connection phase of every
// channel. Read the key through CleConnexion() (ChiffreurAESSerialisable.h), never from here.
inline constexpr std::array<uint8_t, 16> CleConnexionDefaut = {
    0xE1, 0xC6, 0xB1, 0xE7, 0x54, 0xAB, 0xD0, 0x4B, 0x5F, 0xA1, 0x12, 0x87, 0x1C, 0x01, 0x86, 0x3F};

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

} // namespace ConstantesSecurite
