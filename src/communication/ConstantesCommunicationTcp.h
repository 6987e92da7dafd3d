#pragma once
// What the framed TCP orders share with the product's servers: the frame signature, the kinds,
// the order numbers and the limits, defined once.
#include "network/ConstantesReseau.h"
#include <cstdint>

namespace ConstantesTcp {

// Byte 0 of the signature is the packet-format version, bytes 1 to 7 the letters.
inline constexpr uint8_t VersionPaquet = 5;
inline constexpr uint64_t Signature = uint64_t(uint8_t(LettresSignatureEntete[0])) << 8 |
                                      uint64_t(uint8_t(LettresSignatureEntete[1])) << 16 |
                                      uint64_t(uint8_t(LettresSignatureEntete[2])) << 24 |
                                      uint64_t(uint8_t(LettresSignatureEntete[3])) << 32 |
                                      uint64_t(uint8_t(LettresSignatureEntete[4])) << 40 |
                                      uint64_t(uint8_t(LettresSignatureEntete[5])) << 48 |
                                      uint64_t(uint8_t(LettresSignatureEntete[6])) << 56;
inline constexpr uint64_t MasqueSignature = 0xFFFFFFFFFFFFFF00ull;

// Frame kinds: 1 deflated, 3 a network order carried raw.
inline constexpr uint8_t GenreOrdre = 1;
inline constexpr uint8_t GenreOrdreReseau = 3;

// Signature, kind, length.
inline constexpr int32_t TailleEnteteTrame = 13;
// Signature, kind, order number, connection id, parameter length.
inline constexpr int32_t TailleEnteteBloc = 21;
// The largest block length the protocol allows.
inline constexpr int32_t TailleMaxBloc = 524288000;
// What a peer may make us hold by default, compressed or inflated: a setting of each connection.
inline constexpr int32_t TailleMaxDonneesParDefaut = 64 << 20;
// Unsent bytes per socket beyond which it is closed.
inline constexpr int64_t TailleMaxEmission = 524288000;
// Sends go to the socket in chunks of this size at most.
inline constexpr int32_t TailleMorceauEmission = 1024;

// Version byte, 0, connection id, flags, parameter length.
inline constexpr int32_t TailleEnteteOrdreReseau = 14;
// Source and target GUIDs, exchange number, flags, data length.
inline constexpr int32_t TailleEnteteMessageIntermediaire = 44;
// The flag a network order adds to an intermediary message's own.
inline constexpr uint32_t AutorisationMessageIntermediaire = 0x400;

inline constexpr int32_t MinOctetsHost = 10;
inline constexpr int32_t MaxOctetsHost = 102400;

// The activity counter a row gets back on every read.
inline constexpr int32_t CompteurActiviteInitial = 18;
inline constexpr int32_t IntervalleKeepAliveMs = 60000;
// A refused read closes its connection this long after.
inline constexpr int32_t DelaiFermetureRefusMs = 100;
// Relayed clients one relay connection may announce, and the bytes of the name of each.
inline constexpr int32_t NombreMaxClientsRelayes = 1024;
inline constexpr int32_t LongueurMaxNomRelaye = 1024;
// Orders of one connection done in one pass of the event loop.
inline constexpr int32_t OrdresParPassage = 64;
// Replies a peer has not read beyond which its orders wait.
inline constexpr int64_t EmissionMaxAvantPauseLecture = 1 << 20;

} // namespace ConstantesTcp

namespace OrdresTcp {
inline constexpr uint32_t KeepAlive = 0;
inline constexpr uint32_t CM_ENVOYER_HOST = 6;
inline constexpr uint32_t CM_ENVOYER_OrdreReseau = 0x70003;
inline constexpr uint32_t CM_DEMANDER_IDENT_CONNEXION = 0x110001;
inline constexpr uint32_t CM_ENVOYER_IDENT_CONNEXION = 0x110002;
inline constexpr uint32_t CM_NOTIFDECONNEXIONCLIENTPASSERELLE = 0x110004;
} // namespace OrdresTcp
