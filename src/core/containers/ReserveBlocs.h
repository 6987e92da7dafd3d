#pragma once
// Large byte blocks kept for the next message of their size instead of going back to the system:
// a fresh block of a few hundred MB is mapped again page by page (about 50,000 faults for 200 MB),
// which costs more than the copy it holds. Shared by every thread of the process. A block given
// back keeps its bytes until it serves again: give back only bytes that are nobody's secret.
#include <QByteArray>
#include <chrono>
#include <cstdint>

namespace ReserveBlocs {

// Two reserves: the messages' blocks, and the pictures' of a few MB each, which would otherwise
// push the messages' large blocks out.
enum class Genre : uint8_t { Messages, Images };

// Below this a block is not kept: the allocator keeps such blocks itself.
inline constexpr qsizetype TailleMin = qsizetype(1) << 20;
// At most this many blocks kept, and this many bytes in those nobody uses (the messages'; the
// pictures' reserve keeps two, a list's picture and its overlay, and 128 MB).
inline constexpr int32_t NombreMax = 4;
inline constexpr qsizetype OctetsLibresMax = qsizetype(768) << 20;
// A free block back for longer than this goes to the system.
inline constexpr std::chrono::milliseconds DelaiLiberationParDefaut{30000};

// An array of ATaille bytes (not set) with at least AAvant bytes of room before them and AApres
// after, alone in its block: a kept block nobody uses when one is large enough and not more than
// four times too large, otherwise a new one (rounded up to its size class when it is large). Small
// sizes get an ordinary array.
QByteArray Prendre(qsizetype ATaille, qsizetype AAvant = 0, qsizetype AApres = 0, Genre AGenre = Genre::Messages);
// The same, but only from a kept block: a null array when none fits, nothing allocated.
QByteArray PrendreGarde(qsizetype ATaille, qsizetype AAvant = 0, qsizetype AApres = 0, Genre AGenre = Genre::Messages);
// AOctets' block is kept for a later Prendre when it is large and AOctets' alone; AOctets is
// emptied in every case.
void Rendre(QByteArray& AOctets, Genre AGenre = Genre::Messages);
// Every kept block of both reserves let go (a test's start, or memory wanted back).
void Vider();
// How long a free block is kept, in both reserves (tests shorten it).
void DefinirDelaiLiberation(std::chrono::milliseconds ADelai);
// The kept blocks and the bytes of those nobody uses, for tests and traces.
int32_t NombreGardes(Genre AGenre = Genre::Messages);
qsizetype OctetsLibres(Genre AGenre = Genre::Messages);

} // namespace ReserveBlocs
