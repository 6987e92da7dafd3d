#include "serialisation/invocation/BlocOctetsLus.h"
#include "serialisation/Serialisation.h"
#include <cstring>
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

char* TBlocOctetsLus::Place(IFormatter* AFormateur, int64_t ANombre, int64_t ARestant)
{
    TBlocOctetsLus* b = GBlocCourant;
    if (!b || b->FFormateur != AFormateur || ANombre <= 0) return nullptr;
    if (!b->FBloc.d_ptr()) {
        // Made at the record's first array, for it and those after it: each takes its bytes
        // and a closing zero, no more than its length and bytes take in the stream.
        const int64_t restant = ARestant >= 0 ? ARestant : OctetsRestantsFormateur(AFormateur);
        if (restant < ANombre || restant >= TailleMaxBloc) return nullptr;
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
    if (ANombre + 1 > b->FReste) return nullptr;
    return b->FLibre;
}

void TBlocOctetsLus::Remettre(char* APlace, int64_t ANombre, QByteArray& AOctets)
{
    APlace[ANombre] = '\0';
    FLibre += ANombre + 1;
    FReste -= ANombre + 1;
    if (FReservees > 0) --FReservees;
    else FBloc.d_ptr()->ref();
    AOctets = QByteArray(QByteArray::DataPointer(FBloc.d_ptr(), APlace, ANombre));
}

bool TBlocOctetsLus::Lire(IFormatter* AFormateur, int64_t ANombre, QByteArray& AOctets)
{
    char* place = Place(AFormateur, ANombre, -1);
    if (!place) return false;
    AFormateur->LireBuffer(place, ANombre);
    GBlocCourant->Remettre(place, ANombre, AOctets);
    return true;
}

bool TBlocOctetsLus::Copier(IFormatter* AFormateur, const char* ASource, int64_t ANombre, int64_t ARestant,
                            QByteArray& AOctets)
{
    char* place = Place(AFormateur, ANombre, ARestant);
    if (!place) return false;
    std::memcpy(place, ASource, size_t(ANombre));
    GBlocCourant->Remettre(place, ANombre, AOctets);
    return true;
}
