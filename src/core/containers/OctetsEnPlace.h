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

// ADestination (a QByteArray or QString, holding no data) takes ASource's data without a
// reference: the returned block (nil for none) is the one to reference.
template <typename T>
[[gnu::always_inline]] inline QArrayData* PrendreSansReference(T& ADestination, const T& ASource)
{
    auto& d = ADestination.data_ptr();
    const auto& s = const_cast<T&>(ASource).data_ptr();
    d.d = s.d;
    d.ptr = s.ptr;
    d.size = s.size;
    return s.d;
}

// ADestination (a QByteArray or QString) takes ASource's data, shared. A destination that holds
// no data (the fields of a record just made) takes it inline, without the assignment's and the
// release's calls.
template <typename T>
[[gnu::always_inline]] inline void Partager(T& ADestination, const T& ASource)
{
    if (ADestination.data_ptr().d) {
        ADestination = ASource;
        return;
    }
    if (QArrayData* b = PrendreSansReference(ADestination, ASource)) b->ref();
}

// Shares of one block's values, its references added at once when the group ends: the values of
// a record read together lie in one block (TBlocOctetsLus), and a locked add per value costs more
// than the rest of its share. The sources must outlive the group; a value of another block is
// referenced at once.
class TPartageGroupe
{
public:
    TPartageGroupe() = default;
    TPartageGroupe(const TPartageGroupe&) = delete;
    TPartageGroupe& operator=(const TPartageGroupe&) = delete;
    ~TPartageGroupe()
    {
        if (FNombre > 0) FBloc->ref_.fetchAndAddRelaxed(FNombre);
    }
    template <typename T>
    [[gnu::always_inline]] void Partager(T& ADestination, const T& ASource)
    {
        if (ADestination.data_ptr().d) {
            ADestination = ASource;
            return;
        }
        if (QArrayData* b = PrendreSansReference(ADestination, ASource)) {
            if (!FBloc) FBloc = b;
            if (b == FBloc) [[likely]] ++FNombre;
            else b->ref();
        }
    }

private:
    QArrayData* FBloc = nullptr;
    int32_t FNombre = 0;
};
