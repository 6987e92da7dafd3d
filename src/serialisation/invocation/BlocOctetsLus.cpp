#include "serialisation/invocation/BlocOctetsLus.h"
#include "serialisation/Serialisation.h"
#include <algorithm>
#include <new>
#include <utility>

namespace {

// A larger record keeps one allocation per array: a block holds on to all its bytes as long as
// any of its arrays lives.
constexpr int64_t TailleMaxBloc = 64 * 1024;
// A block made for the next records of a formatter: a few of them, in a few pages at most, so
// that one record's values kept alone hold on to little beside theirs.
constexpr int64_t RecordsParBloc = 16;
constexpr int64_t TailleBlocSerie = 4096;
// Less room than this left by a record is not kept for the next one.
constexpr int64_t ResteGarde = 64;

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
    int64_t unites = (restant + 2) / 2;
    if (FPourSuite) {
        TResteBlocLu& reste = *FPourSuite;
        if (reste.Bloc && reste.Reste >= 2 * unites) {
            // the previous record's room, with its references: as a block made for this record
            FBloc = std::exchange(reste.Bloc, nullptr);
            FLibre = reste.Libre;
            FReste = reste.Reste;
            FReservees = reste.Reservees;
            return true;
        }
        reste.Lacher();
        if (reste.Serie) unites = std::max(unites, std::min(RecordsParBloc * unites, TailleBlocSerie / 2));
        reste.Serie = true;
    }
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

void TBlocOctetsLus::Rendre()
{
    if (FPourSuite && FReste >= ResteGarde) {
        FPourSuite->Lacher();
        FPourSuite->Bloc = FBloc;
        FPourSuite->Libre = FLibre;
        FPourSuite->Reste = FReste;
        FPourSuite->Reservees = FReservees;
        return;
    }
    LacherReferencesBloc(FBloc, FReservees + 1);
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
