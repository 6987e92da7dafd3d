#include "serialisation/invocation/BlocOctetsLus.h"
#include "serialisation/Serialisation.h"
#include <new>

namespace {

// A larger record keeps one allocation per array: a block holds on to all its bytes as long as
// any of its arrays lives.
constexpr int64_t TailleMaxBloc = 64 * 1024;

} // namespace

bool TBlocOctetsLus::Creer(int64_t ANombre, int64_t ARestant)
{
    // Made at the record's first array or string, for it and those after it: an array takes its
    // bytes and a closing zero, no more than its length and bytes take in the stream; a string
    // takes two bytes a byte, and those that do not fit are allocated on their own.
    if (ANombre <= 0) return false;
    const int64_t restant = ARestant >= 0 ? ARestant : OctetsRestantsFormateur(FFormateur);
    if (restant < ANombre || restant >= TailleMaxBloc) return false;
    // counted in units (see the top): room for restant + 1 bytes at least
    const int64_t unites = (restant + 2) / 2;
    auto [donnees, debut] = QTypedArrayData<char16_t>::allocate(unites);
    if (!donnees) throw std::bad_alloc();
    FBloc = donnees;
    FLibre = reinterpret_cast<char*>(debut);
    FReste = 2 * unites;
    // The arrays' references counted at once rather than with an atomic operation each (which,
    // after their bytes are copied, waits for those writes): each array takes at least two bytes,
    // each string four. The block is this thread's alone until its first value is handed out.
    FReservees = int32_t(FReste / 2);
    donnees->ref_.storeRelaxed(1 + FReservees);
    return true;
}

bool TBlocOctetsLus::Lire(IFormatter* AFormateur, int64_t ANombre, QByteArray& AOctets)
{
    TBlocOctetsLus* b = Pour(AFormateur);
    char* place = b ? b->PlaceOctets(ANombre, -1) : nullptr;
    if (!place) return false;
    AFormateur->LireBuffer(place, ANombre);
    b->Remettre(place, ANombre, AOctets);
    return true;
}
