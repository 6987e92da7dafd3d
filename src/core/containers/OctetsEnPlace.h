#pragma once
// An array's size set without Qt's out-of-line resize, for hot paths that reuse one array.
#include <QByteArray>
#include <cstdint>

// AOctets' size set to ALongueur, its bytes from the returned pointer on: in place when its room
// is its holder's own and large enough (what resize does then, closing zero included); by
// resize otherwise.
[[gnu::always_inline]] inline uint8_t* PoserTaille(QByteArray& AOctets, qsizetype ALongueur)
{
    auto& p = AOctets.data_ptr();
    if (AOctets.isDetached() && ALongueur <= p.size + p.freeSpaceAtEnd()) {
        p.size = ALongueur;
        p.data()[ALongueur] = '\0';
        return reinterpret_cast<uint8_t*>(p.data());
    }
    AOctets.resize(ALongueur);
    return reinterpret_cast<uint8_t*>(AOctets.data());
}
