#pragma once
// Qt arrays set without Qt's out-of-line calls, for hot paths that reuse one array or fill fresh
// records.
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

// ADestination (a QByteArray or QString) takes ASource's data, shared. A destination that holds
// no data (the fields of a record just made) takes it inline, without the assignment's and the
// release's calls.
template <typename T>
[[gnu::always_inline]] inline void Partager(T& ADestination, const T& ASource)
{
    auto& d = ADestination.data_ptr();
    if (d.d) {
        ADestination = ASource;
        return;
    }
    const auto& s = const_cast<T&>(ASource).data_ptr();
    if (s.d) s.d->ref();
    d.d = s.d;
    d.ptr = s.ptr;
    d.size = s.size;
}
