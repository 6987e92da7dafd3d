#include "core/containers/ReserveBlocs.h"
#include <bit>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stop_token>
#include <thread>
#include <utility>
#include <vector>

namespace ReserveBlocs {

namespace {

using THorloge = std::chrono::steady_clock;

struct TReserve
{
    TReserve(int32_t ABlocsMax, qsizetype ALibresMax) : BlocsMax(ABlocsMax), LibresMax(ALibresMax) {}
    const int32_t BlocsMax;
    const qsizetype LibresMax;
    std::mutex Verrou;
    // each holds one reference to its block, oldest first; a block only the reserve holds is free
    std::vector<QByteArray> Blocs;
    // when each block came back (same order as Blocs)
    std::vector<THorloge::time_point> Rendus;
    std::chrono::milliseconds Delai = DelaiLiberationParDefaut;
    uint64_t ChangementsDelai = 0;
    std::condition_variable_any Reveil;
    // Started with the first kept block; last member, so stopped and joined before the others go.
    std::jthread Liberateur;

    void Retirer(size_t AIndice, std::vector<QByteArray>& ALachees)
    {
        ALachees.push_back(std::move(Blocs[AIndice]));
        Blocs.erase(Blocs.begin() + qsizetype(AIndice));
        Rendus.erase(Rendus.begin() + qsizetype(AIndice));
    }
    // Free blocks back for longer than the delay go to the system: a console left idle after a
    // large archive does not keep hundreds of MB it may never need again.
    void Liberer(std::stop_token AArret)
    {
        std::unique_lock verrou(Verrou);
        while (!AArret.stop_requested()) {
            const uint64_t changements = ChangementsDelai;
            Reveil.wait_for(verrou, AArret, Delai, [&] { return ChangementsDelai != changements; });
            std::vector<QByteArray> lachees;
            const THorloge::time_point limite = THorloge::now() - Delai;
            for (size_t i = Blocs.size(); i-- > 0;)
                if (Blocs[i].isDetached() && Rendus[i] <= limite) Retirer(i, lachees);
            verrou.unlock();
            lachees.clear();
            verrou.lock();
        }
    }
};

TReserve& LaReserve(Genre AGenre)
{
    static TReserve messages(NombreMax, OctetsLibresMax);
    static TReserve images(2, qsizetype(128) << 20);
    return AGenre == Genre::Images ? images : messages;
}

constexpr Genre Genres[] = {Genre::Messages, Genre::Images};

QByteArray::DataPointer& Donnees(const QByteArray& ABloc)
{
    return const_cast<QByteArray&>(ABloc).data_ptr();
}

qsizetype Capacite(const QByteArray& ABloc)
{
    return Donnees(ABloc).constAllocatedCapacity();
}

// Rounded up to an eighth of its power of two: messages of nearly the same size share a class.
qsizetype Classe(qsizetype ATaille)
{
    if (ATaille < TailleMin) return ATaille;
    const qsizetype pas = qsizetype(std::bit_floor(quint64(ATaille))) / 8;
    return (ATaille + pas - 1) / pas * pas;
}

// ABloc's bytes from AAvant past its block's start, ATaille of them.
QByteArray Disposer(QByteArray ABloc, qsizetype ATaille, qsizetype AAvant)
{
    auto& d = ABloc.data_ptr();
    d.setBegin(d.data() - d.freeSpaceAtBegin() + AAvant);
    d.size = ATaille;
    d.data()[ATaille] = '\0';
    return ABloc;
}

// A free kept block of at least ATotal bytes and at most four times that, the smallest, taken out.
QByteArray ExtraireLibre(TReserve& AReserve, qsizetype ATotal)
{
    const std::lock_guard verrou(AReserve.Verrou);
    qsizetype meilleur = -1;
    for (qsizetype i = 0; i < qsizetype(AReserve.Blocs.size()); ++i) {
        const QByteArray& b = AReserve.Blocs[size_t(i)];
        const qsizetype c = Capacite(b);
        if (c < ATotal || c / 4 > ATotal || !b.isDetached()) continue;
        if (meilleur < 0 || c < Capacite(AReserve.Blocs[size_t(meilleur)])) meilleur = i;
    }
    if (meilleur < 0) return {};
    QByteArray r = std::move(AReserve.Blocs[size_t(meilleur)]);
    AReserve.Blocs.erase(AReserve.Blocs.begin() + meilleur);
    AReserve.Rendus.erase(AReserve.Rendus.begin() + meilleur);
    return r;
}

void Garder(TReserve& reserve, QByteArray ABloc)
{
    std::vector<QByteArray> lachees;   // released once the lock is left
    {
        const std::lock_guard verrou(reserve.Verrou);
        for (const QByteArray& b : reserve.Blocs)
            if (Donnees(b).d_ptr() == Donnees(ABloc).d_ptr()) return;
        const auto libres = [&] {
            qsizetype n = ABloc.isDetached() ? Capacite(ABloc) : 0;
            for (const QByteArray& b : reserve.Blocs)
                if (b.isDetached()) n += Capacite(b);
            return n;
        };
        while (qsizetype(reserve.Blocs.size()) >= reserve.BlocsMax || libres() > reserve.LibresMax) {
            auto i = reserve.Blocs.begin();
            while (i != reserve.Blocs.end() && !i->isDetached()) ++i;
            if (i == reserve.Blocs.end()) break;
            reserve.Retirer(size_t(i - reserve.Blocs.begin()), lachees);
        }
        if (qsizetype(reserve.Blocs.size()) >= reserve.BlocsMax || libres() > reserve.LibresMax) {
            lachees.push_back(std::move(ABloc));
            return;
        }
        reserve.Blocs.push_back(std::move(ABloc));
        reserve.Rendus.push_back(THorloge::now());
        if (!reserve.Liberateur.joinable())
            reserve.Liberateur = std::jthread([&reserve](std::stop_token AArret) { reserve.Liberer(std::move(AArret)); });
    }
}

} // namespace

QByteArray PrendreGarde(qsizetype ATaille, qsizetype AAvant, qsizetype AApres, Genre AGenre)
{
    const qsizetype total = AAvant + ATaille + AApres;
    if (total < TailleMin) return {};
    QByteArray b = ExtraireLibre(LaReserve(AGenre), total);
    if (b.isNull()) return {};
    return Disposer(std::move(b), ATaille, AAvant);
}

QByteArray Prendre(qsizetype ATaille, qsizetype AAvant, qsizetype AApres, Genre AGenre)
{
    const qsizetype total = AAvant + ATaille + AApres;
    if (QByteArray b = PrendreGarde(ATaille, AAvant, AApres, AGenre); !b.isNull()) return b;
    return Disposer(QByteArray(Classe(total), Qt::Uninitialized), ATaille, AAvant);
}

void Rendre(QByteArray& AOctets, Genre AGenre)
{
    QByteArray b = std::exchange(AOctets, QByteArray());
    if (b.data_ptr().d_ptr() && Capacite(b) >= TailleMin && b.isDetached()) Garder(LaReserve(AGenre), std::move(b));
}

void Vider()
{
    for (const Genre g : Genres) {
        TReserve& reserve = LaReserve(g);
        std::vector<QByteArray> lachees;
        const std::lock_guard verrou(reserve.Verrou);
        lachees.swap(reserve.Blocs);
        reserve.Rendus.clear();
    }
}

void DefinirDelaiLiberation(std::chrono::milliseconds ADelai)
{
    for (const Genre g : Genres) {
        TReserve& reserve = LaReserve(g);
        {
            const std::lock_guard verrou(reserve.Verrou);
            reserve.Delai = ADelai;
            ++reserve.ChangementsDelai;
        }
        reserve.Reveil.notify_all();
    }
}

int32_t NombreGardes(Genre AGenre)
{
    TReserve& reserve = LaReserve(AGenre);
    const std::lock_guard verrou(reserve.Verrou);
    return int32_t(reserve.Blocs.size());
}

qsizetype OctetsLibres(Genre AGenre)
{
    TReserve& reserve = LaReserve(AGenre);
    const std::lock_guard verrou(reserve.Verrou);
    qsizetype n = 0;
    for (const QByteArray& b : reserve.Blocs)
        if (b.isDetached()) n += Capacite(b);
    return n;
}

} // namespace ReserveBlocs
