#pragma once
// Values of the transport that both ends of a channel must share, defined once.
#include <cstdint>

// Signature of the head put in front of each message on a byte stream: a format byte, then
// seven letters that the framed TCP packets share under another format byte.
inline constexpr uint8_t FormatEnteteMessageFlux = 0xA0;
inline constexpr char LettresSignatureEntete[7] = {'V', 'l', 'l', 'r', 'W', 'k', 's'};
// The head carries the message length times this multiplier, so that a stray value is unlikely
// to read as a length.
inline constexpr int64_t MultiplicateurLongueurMessage = 0x2E1F4B67;
// Longest message a head may announce: a peer cannot make the reader hold more than this. A
// base's archive travels as one message, hence a gigabyte; the reader's buffer grows with the
// bytes that arrive, never with the announced length, so a head alone costs one read's room.
inline constexpr int64_t TailleMaxMessageFlux = int64_t(1) << 30;
