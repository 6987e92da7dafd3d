#include "serialisation/invocation/BlocOctetsLus.h"
#include "serialisation/Serialisation.h"
#include <new>

namespace {

thread_local TBlocOctetsLus* GBlocCourant = nullptr;

// A larger record keeps one allocation per array: a block holds on to all its bytes as long as
// any of its arrays lives.
constexpr int64_t TailleMaxBloc = 64 * 1024;

} // namespace

TBlocOctetsLus::TBlocOctetsLus(IFormatter* AFormateur) : FFormateur(AFormateur), FPrecedent(GBlocCourant)
{
    GBlocCourant = this;
}

TBlocOctetsLus::~TBlocOctetsLus()
{
    GBlocCourant = FPrecedent;
    if (FReservees > 0) FBloc.d_ptr()->ref_.fetchAndAddOrdered(-FReservees);
}

bool TBlocOctetsLus::EnVigueur(IFormatter* AFormateur)
{
    return GBlocCourant && GBlocCourant->FFormateur == AFormateur;
}

bool TBlocOctetsLus::Lire(IFormatter* AFormateur, int64_t ANombre, QByteArray& AOctets)
{
    TBlocOctetsLus* b = GBlocCourant;
    if (!b || b->FFormateur != AFormateur || ANombre <= 0) return false;
    if (!b->FBloc.d_ptr()) {
        // Made at the record's first array, for it and those after it: each takes its bytes
        // and a closing zero, no more than its length and bytes take in the stream.
        const int64_t restant = OctetsRestantsFormateur(AFormateur);
        if (restant < ANombre || restant >= TailleMaxBloc) return false;
        auto [donnees, debut] = QTypedArrayData<char>::allocate(restant + 1);
        if (!donnees) throw std::bad_alloc();
        b->FBloc = QByteArray::DataPointer(donnees, debut, 0);
        b->FLibre = debut;
        b->FReste = restant + 1;
        // The arrays' references counted at once rather than with an atomic operation each
        // (which, after their bytes are copied, waits for those writes): each array takes at
        // least two bytes. The block is this thread's alone until its first array is handed out.
        b->FReservees = int32_t(b->FReste / 2);
        donnees->ref_.storeRelaxed(1 + b->FReservees);
    }
    if (ANombre + 1 > b->FReste) return false;
    char* place = b->FLibre;
    AFormateur->LireBuffer(place, ANombre);
    place[ANombre] = '\0';
    b->FLibre += ANombre + 1;
    b->FReste -= ANombre + 1;
    if (b->FReservees > 0) --b->FReservees;
    else b->FBloc.d_ptr()->ref();
    AOctets = QByteArray(QByteArray::DataPointer(b->FBloc.d_ptr(), place, ANombre));
    return true;
}
