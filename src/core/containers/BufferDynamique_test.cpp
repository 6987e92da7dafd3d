// TBufferDynamique: save and restore, commit, chunked sends, and the mended
// socket results (mended: writes always reported success and failed receives reported success;
// a failure is now SocketResult::Error with its Windows code, distinct from WouldBlock).
#include "core/containers/BufferDynamique.h"
#include "platform/SocketPair.h"
#include "platform/WindowsErrors.h"
#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A queue that the test owns through one reference.
struct Tampon
{
    TBufferDynamique* b = new TBufferDynamique(0);
    ~Tampon() { b->ReleaseRef(); }
    TBufferDynamique* operator->() const { return b; }
};

std::vector<uint8_t> Octets(int n, uint8_t depart = 0)
{
    std::vector<uint8_t> v(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) v[size_t(i)] = uint8_t(depart + i * 7);
    return v;
}

TEST(TBufferDynamique, SauverRestaurer)
{
    Tampon t;
    const uint8_t a[] = {1, 2, 3}, b[] = {4, 5, 6, 7};
    t->Put(a, 3);
    t->Put(b, 4);
    EXPECT_EQ(t->GetSize(), 7);
    t->Sauver();
    uint8_t lu[5] = {};
    ASSERT_TRUE(t->Get(lu, 5));
    EXPECT_EQ(t->GetSize(), 2);
    t->Restaurer();
    EXPECT_EQ(t->GetSize(), 7);
    uint8_t relu[5] = {};
    ASSERT_TRUE(t->Get(relu, 5));
    EXPECT_EQ(std::memcmp(lu, relu, 5), 0);
    EXPECT_EQ(relu[4], 5);
    t->Restaurer();   // no save point any more: nothing
    EXPECT_EQ(t->GetSize(), 2);
}

// A read straight into the queue appends what the reader wrote, as one block after what was
// queued; a reader that wrote nothing, failed, claimed more than its room or raised appends
// nothing (and its block is not leaked).
TEST(TBufferDynamique, PutLuAjouteCeQueLeLecteurAEcrit)
{
    struct Cas
    {
        const char* Nom;
        int32_t Place;
        int64_t Ecrits;   // what the reader says it wrote; -2: it raises
        int64_t Resultat;
        int32_t Ajoutes;
    };
    const Cas cas[] = {
        {"tout", 6, 6, 6, 6},         {"une partie", 6, 4, 4, 4},   {"rien", 6, 0, 0, 0},
        {"échec", 6, -1, -1, 0},      {"plus que la place", 6, 7, -1, 0},
        {"place nulle", 0, 0, 0, 0},  {"exception", 6, -2, 0, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        Tampon t;
        const uint8_t avant[] = {9, 8};
        t->Put(avant, 2);
        const std::vector<uint8_t> source = Octets(8, 1);
        int32_t placeVue = -1;
        const auto lire = [&](uint8_t* AOctets, int32_t APlace) -> int64_t {
            placeVue = APlace;
            if (c.Ecrits == -2) throw std::runtime_error("lecture");
            if (c.Ecrits > 0) std::memcpy(AOctets, source.data(), size_t(std::min<int64_t>(c.Ecrits, APlace)));
            return c.Ecrits;
        };
        int64_t r = 0;
        if (c.Ecrits == -2) EXPECT_THROW(t->PutLu(c.Place, lire), std::runtime_error);
        else r = t->PutLu(c.Place, lire);
        EXPECT_EQ(r, c.Resultat);
        EXPECT_EQ(placeVue, c.Place > 0 ? c.Place : -1);
        ASSERT_EQ(t->GetSize(), 2 + c.Ajoutes);
        EXPECT_EQ(t->NbBlocs(), c.Ajoutes > 0 ? 2 : 1);
        std::vector<uint8_t> lu(size_t(2 + c.Ajoutes));
        ASSERT_TRUE(t->Get(lu.data(), 2 + c.Ajoutes));
        EXPECT_EQ(lu[0], 9);
        EXPECT_EQ(lu[1], 8);
        EXPECT_TRUE(std::equal(lu.begin() + 2, lu.end(), source.begin()));
        EXPECT_TRUE(t->EstVide());
    }
}

TEST(TBufferDynamique, ReInitSauvegardeLibereLesBlocsLus)
{
    Tampon t;
    const uint8_t a[] = {1, 2, 3}, b[] = {4, 5, 6, 7};
    t->Put(a, 3);
    t->Put(b, 4);
    t->Sauver();
    uint8_t lu[5];
    ASSERT_TRUE(t->Get(lu, 5));
    t->ReInitSauvegarde();
    EXPECT_EQ(t->NbBlocs(), 1);
    EXPECT_EQ(t->GetSize(), 2);
    uint8_t reste[2];
    ASSERT_TRUE(t->Get(reste, 2));
    EXPECT_EQ(reste[1], 7);
    EXPECT_TRUE(t->EstVide());
    t->ReInitSauvegarde();
    EXPECT_EQ(t->NbBlocs(), 0);
    const uint8_t c[] = {9};
    t->Put(c, 1);
    EXPECT_EQ(t->GetSize(), 1);
}

TEST(TBufferDynamique, GetTropLong)
{
    Tampon t;
    const uint8_t a[] = {1, 2, 3};
    t->Put(a, 3);
    t->Put(a, 0);
    uint8_t lu[4];
    EXPECT_FALSE(t->Get(lu, 4));
    EXPECT_EQ(t->GetSize(), 3);
    ASSERT_TRUE(t->Get(lu, 3));
    EXPECT_EQ(lu[0], 1);
}

TEST(TBufferDynamique, ComptageDesReferences)
{
    auto* t = new TBufferDynamique(1024);
    EXPECT_TRUE(t->ReleaseRef());
    auto* u = new TBufferDynamique(0);
    u->AddRef();
    EXPECT_FALSE(u->ReleaseRef());
    EXPECT_TRUE(u->ReleaseRef());
}

// A socket that records its sends, accepts a set number of bytes, or fails.
class SocketSimule : public ByteSocket
{
public:
    int32_t accepte = INT32_MAX;   // bytes it still takes
    uint32_t echec = 0;            // Windows code of a failure, 0 for none
    std::vector<int32_t> envois;

    int32_t ReceiveLength() override { return 0; }
    int32_t ReceiveBuf(void*, int32_t) override
    {
        FLastError = echec ? echec : WinErr::WSAEWOULDBLOCK;
        return -1;
    }
    int32_t SendBuf(const void*, int32_t n) override
    {
        if (echec) {
            FLastError = echec;
            return -1;
        }
        const int32_t s = std::min(n, accepte);
        accepte -= s;
        if (s == 0) {
            FLastError = WinErr::WSAEWOULDBLOCK;
            return -1;
        }
        envois.push_back(s);
        return s;
    }
};

TEST(TBufferDynamique, EcrireSocket)
{
    struct Cas { const char* nom; int32_t accepte; uint32_t echec; SocketResult resultat; int32_t reste; std::vector<int32_t> envois; };
    const Cas cas[] = {
        {"tout", INT32_MAX, 0, SocketResult::Done, 0, {1024, 1024, 952}},
        {"100 octets", 100, 0, SocketResult::WouldBlock, 2900, {100}},
        {"rien", 0, 0, SocketResult::WouldBlock, 3000, {}},
        {"échec", INT32_MAX, WinErr::WSAECONNRESET, SocketResult::Error, 3000, {}},
    };
    for (const Cas& c : cas) {
        Tampon t;
        const auto donnees = Octets(3000);
        t->Put(donnees.data(), 3000);
        SocketSimule s;
        s.accepte = c.accepte;
        s.echec = c.echec;
        EXPECT_EQ(t->EcrireSocket(s), c.resultat) << c.nom;
        EXPECT_EQ(t->GetSize(), c.reste) << c.nom;
        EXPECT_EQ(s.envois, c.envois) << c.nom;
        EXPECT_EQ(t->DerniereErreurSocket(), c.echec) << c.nom;
        // the bytes left are exactly the ones not sent
        std::vector<uint8_t> reste(size_t(c.reste));
        ASSERT_TRUE(t->Get(reste.data(), c.reste));
        EXPECT_TRUE(std::equal(reste.begin(), reste.end(), donnees.end() - c.reste)) << c.nom;
    }
}

// Over a socketpair with small buffers: partial sends, and a reader that takes framed
// messages (4-byte length, then the body) with a save point, putting a head back while its
// body is incomplete.
TEST(TBufferDynamique, PaireDeSocketsAvecPetitTamponDeReception)
{
    SocketHandle fds[2];
    ASSERT_EQ(CreateSocketPair(false, fds[0], fds[1]), 0u);
    const int petit = 2048;
    ASSERT_EQ(SetSocketBufferSizes(fds[0], petit, 0), 0u);
    ASSERT_EQ(SetSocketBufferSizes(fds[1], 0, petit), 0u);

    Tampon envoi, reception;
    std::vector<std::vector<uint8_t>> messages;
    for (int i = 0; i < 40; ++i) {
        messages.push_back(Octets(100 + i * 997, uint8_t(i)));
        const uint32_t n = uint32_t(messages.back().size());
        envoi->Put(&n, 4);
        envoi->Put(messages.back().data(), int32_t(n));
    }
    const int32_t total = envoi->GetSize();

    std::vector<std::vector<uint8_t>> recus;
    int partiels = 0, restaurations = 0, tours = 0;
    while (recus.size() < messages.size() && ++tours < 100000) {
        const int32_t avant = envoi->GetSize();
        const SocketResult r = envoi->EcrireSocket(fds[0]);
        ASSERT_NE(r, SocketResult::Error);
        if (r == SocketResult::WouldBlock && envoi->GetSize() != avant) ++partiels;
        const SocketResult l = reception->LireSocket(fds[1]);
        ASSERT_TRUE(l == SocketResult::Done || l == SocketResult::WouldBlock);
        for (;;) {
            reception->Sauver();
            uint32_t n = 0;
            if (!reception->Get(&n, 4)) {
                reception->Restaurer();
                break;
            }
            std::vector<uint8_t> corps(n);
            if (!reception->Get(corps.data(), int32_t(n))) {
                reception->Restaurer();   // incomplete: the head goes back
                ++restaurations;
                break;
            }
            reception->ReInitSauvegarde();
            recus.push_back(std::move(corps));
        }
    }
    EXPECT_GT(total, 4 * petit);
    EXPECT_GT(partiels, 0);
    EXPECT_GT(restaurations, 0);
    EXPECT_EQ(recus, messages);
    EXPECT_TRUE(envoi->EstVide());
    EXPECT_EQ(reception->NbBlocs(), 0);

    // Nothing to receive: would block, not an error.
    EXPECT_EQ(reception->LireSocket(fds[1]), SocketResult::WouldBlock);
    // The peer closes: the reader sees the end, and a writer to a closed peer fails.
    CloseSocket(fds[0]);
    EXPECT_EQ(reception->LireSocket(fds[1]), SocketResult::Closed);
    const uint8_t x[] = {1, 2, 3};
    reception->Put(x, 3);
    EXPECT_EQ(reception->EcrireSocket(fds[1]), SocketResult::Error);
    EXPECT_EQ(reception->DerniereErreurSocket(), WinErr::ERROR_BROKEN_PIPE);
    EXPECT_EQ(reception->GetSize(), 3);
    CloseSocket(fds[1]);
    // A descriptor that is not open: an error, not "nothing received".
    EXPECT_EQ(reception->LireSocket(fds[1]), SocketResult::Error);
    EXPECT_NE(reception->DerniereErreurSocket(), 0u);
}

} // namespace

// Bytes gathered for what is announced go on in one block, in order; a view taken of that block
// keeps its bytes while more arrive, which then go into a block of their own.
TEST(TBufferDynamique, UneSuiteAnnonceeSeRecoitEnPlace)
{
    Tampon t;
    // in KiB: views are taken from 64 KiB on
    constexpr int32_t K = 1024;
    const std::vector<uint8_t> source = Octets(200 * K, 3);
    const auto recevoir = [&](int32_t ADebut, int32_t ANombre) {
        EXPECT_EQ(t->PutLu(ANombre, [&](uint8_t* AOu, int32_t ATaille) {
            std::memcpy(AOu, source.data() + ADebut, size_t(ATaille));
            return int64_t(ATaille);
        }), ANombre);
    };
    recevoir(0, 10 * K);
    recevoir(10 * K, 20 * K);   // two blocks
    const uint8_t premier = source[0];
    uint8_t lu = 0;
    t->Sauver();
    ASSERT_TRUE(t->Get(&lu, 1));
    EXPECT_EQ(lu, premier);
    t->Restaurer();
    t->PreparerSuite(120 * K);
    EXPECT_EQ(t->NbBlocs(), 1);
    EXPECT_EQ(t->GetSize(), 30 * K);
    for (int32_t p = 30 * K; p < 150 * K; p += 40 * K) recevoir(p, 40 * K);
    EXPECT_EQ(t->NbBlocs(), 1);   // the 120 announced and what came after them
    const QByteArray vue = t->Prendre(120 * K);
    EXPECT_FALSE(vue.isDetached());   // the block itself
    EXPECT_TRUE(std::equal(vue.begin(), vue.end(), reinterpret_cast<const char*>(source.data())));
    recevoir(150 * K, 50 * K);
    EXPECT_EQ(t->NbBlocs(), 2);
    EXPECT_TRUE(std::equal(vue.begin(), vue.end(), reinterpret_cast<const char*>(source.data())));
    const QByteArray reste = t->Prendre(80 * K);   // over two blocks: a copy
    EXPECT_TRUE(reste.isDetached());
    EXPECT_TRUE(std::equal(reste.begin(), reste.end(), reinterpret_cast<const char*>(source.data()) + 120 * K));
    EXPECT_TRUE(t->EstVide());
    EXPECT_TRUE(t->Prendre(1).isEmpty());
}
