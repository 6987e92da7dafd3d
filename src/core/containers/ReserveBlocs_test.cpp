#include "core/containers/ReserveBlocs.h"
#include <gtest/gtest.h>
#include <thread>

namespace {

constexpr qsizetype Mo = qsizetype(1) << 20;

const char* Debut(QByteArray& AOctets)
{
    return AOctets.data_ptr().data() - AOctets.data_ptr().freeSpaceAtBegin();
}

struct TViderAvantEtApres
{
    TViderAvantEtApres() { ReserveBlocs::Vider(); }
    ~TViderAvantEtApres() { ReserveBlocs::Vider(); }
};

} // namespace

// A block given back serves the next message of its size, with the room asked on both sides; a
// message much smaller, or larger than the block, gets another one; a small, shared or foreign
// array is not kept.
TEST(ReserveBlocs, ABlockGivenBackServesTheNextMessageOfItsSize)
{
    const TViderAvantEtApres vider;
    QByteArray a = ReserveBlocs::Prendre(3 * Mo, 16, 64);
    ASSERT_EQ(a.size(), 3 * Mo);
    EXPECT_GE(a.data_ptr().freeSpaceAtBegin(), 16);
    EXPECT_GE(a.data_ptr().freeSpaceAtEnd(), 64);
    EXPECT_TRUE(a.isDetached());
    const char* bloc = Debut(a);
    ReserveBlocs::Rendre(a);
    EXPECT_TRUE(a.isNull());
    EXPECT_EQ(ReserveBlocs::NombreGardes(), 1);

    struct Cas
    {
        const char* nom;
        qsizetype taille;
        bool memeBloc;
    };
    for (const Cas c : {Cas{"same size", 3 * Mo, true}, Cas{"a little smaller", 3 * Mo - 1000, true},
                        Cas{"below the size kept", Mo / 2, false}, Cas{"larger than the block", 4 * Mo, false}}) {
        QByteArray b = ReserveBlocs::Prendre(c.taille, 5, 48);
        ASSERT_EQ(b.size(), c.taille) << c.nom;
        EXPECT_GE(b.data_ptr().freeSpaceAtBegin(), 5) << c.nom;
        EXPECT_GE(b.data_ptr().freeSpaceAtEnd(), 48) << c.nom;
        EXPECT_EQ(Debut(b) == bloc, c.memeBloc) << c.nom;
        b.fill('x');   // its own: written without a copy
        EXPECT_EQ(Debut(b) == bloc, c.memeBloc) << c.nom;
        if (c.memeBloc) ReserveBlocs::Rendre(b);
    }
    EXPECT_EQ(ReserveBlocs::NombreGardes(), 1);
    EXPECT_TRUE(ReserveBlocs::PrendreGarde(5 * Mo).isNull());   // nothing allocated for it

    QByteArray petit(1000, 'p');
    QByteArray grand(2 * Mo, 'g');
    const QByteArray partage = grand;
    QByteArray etranger = QByteArray::fromRawData(partage.constData(), partage.size());
    for (QByteArray* o : {&petit, &grand, &etranger}) ReserveBlocs::Rendre(*o);
    EXPECT_EQ(ReserveBlocs::NombreGardes(), 1);
    EXPECT_EQ(partage, QByteArray(2 * Mo, 'g'));
}

// The reserve holds few blocks and bounded free bytes: the oldest free block goes first, and a
// block in use by its holder is never dropped for another.
TEST(ReserveBlocs, TheOldestFreeBlockMakesRoomAndTheFreeBytesAreBounded)
{
    const TViderAvantEtApres vider;
    std::vector<QByteArray> blocs;
    for (int32_t i = 0; i < ReserveBlocs::NombreMax + 2; ++i) blocs.push_back(ReserveBlocs::Prendre(Mo * (i + 1)));
    const char* premier = Debut(blocs[0]);
    const char* dernier = Debut(blocs.back());
    for (QByteArray& b : blocs) ReserveBlocs::Rendre(b);
    EXPECT_EQ(ReserveBlocs::NombreGardes(), ReserveBlocs::NombreMax);
    // the first ones were dropped, the last one is kept
    QByteArray b = ReserveBlocs::PrendreGarde(Mo);
    EXPECT_TRUE(b.isNull() || Debut(b) != premier);
    QByteArray d = ReserveBlocs::PrendreGarde(qsizetype(ReserveBlocs::NombreMax + 2) * Mo);
    ASSERT_FALSE(d.isNull());
    EXPECT_EQ(Debut(d), dernier);

    ReserveBlocs::Vider();
    QByteArray enorme = ReserveBlocs::Prendre(ReserveBlocs::OctetsLibresMax + Mo);
    ReserveBlocs::Rendre(enorme);
    EXPECT_EQ(ReserveBlocs::NombreGardes(), 0);
    EXPECT_LE(ReserveBlocs::OctetsLibres(), ReserveBlocs::OctetsLibresMax);
}

// A free block back for longer than the delay goes to the system by itself, with nothing else
// asked of the reserve; a block taken out meanwhile is not touched.
TEST(ReserveBlocs, AFreeBlockLeftUnusedGoesBackToTheSystem)
{
    const TViderAvantEtApres vider;
    ReserveBlocs::DefinirDelaiLiberation(std::chrono::milliseconds(50));
    QByteArray libre = ReserveBlocs::Prendre(2 * Mo);
    QByteArray tenu = ReserveBlocs::Prendre(3 * Mo);
    ReserveBlocs::Rendre(libre);
    ReserveBlocs::Rendre(tenu);
    tenu = ReserveBlocs::PrendreGarde(3 * Mo);
    ASSERT_FALSE(tenu.isNull());
    EXPECT_EQ(ReserveBlocs::NombreGardes(), 1);
    for (int32_t i = 0; i < 200 && ReserveBlocs::NombreGardes() > 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(ReserveBlocs::NombreGardes(), 0);
    EXPECT_EQ(ReserveBlocs::OctetsLibres(), 0);
    // the block taken meanwhile comes back and is kept again
    ReserveBlocs::DefinirDelaiLiberation(ReserveBlocs::DelaiLiberationParDefaut);
    ReserveBlocs::Rendre(tenu);
    EXPECT_EQ(ReserveBlocs::NombreGardes(), 1);
}

// The pictures' blocks have their own reserve of two: many given back push none of the
// messages' blocks out, a message never gets a picture's block nor the other way round, and
// they too go back to the system once left unused.
TEST(ReserveBlocs, ThePicturesBlocksAreKeptApartFromTheMessages)
{
    const TViderAvantEtApres vider;
    using ReserveBlocs::Genre;
    QByteArray message = ReserveBlocs::Prendre(8 * Mo);
    const char* blocMessage = Debut(message);
    ReserveBlocs::Rendre(message);
    std::vector<QByteArray> images;
    for (int32_t i = 0; i < 5; ++i) images.push_back(ReserveBlocs::Prendre(3 * Mo, 0, 0, Genre::Images));
    const char* avantDerniere = Debut(images[3]);
    const char* derniere = Debut(images[4]);
    for (QByteArray& b : images) ReserveBlocs::Rendre(b, Genre::Images);
    EXPECT_EQ(ReserveBlocs::NombreGardes(Genre::Images), 2);
    EXPECT_EQ(ReserveBlocs::NombreGardes(), 1);
    EXPECT_TRUE(ReserveBlocs::PrendreGarde(8 * Mo, 0, 0, Genre::Images).isNull());
    QByteArray image = ReserveBlocs::PrendreGarde(3 * Mo, 0, 0, Genre::Images);
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(Debut(image) == avantDerniere || Debut(image) == derniere);
    QByteArray encore = ReserveBlocs::PrendreGarde(8 * Mo);
    ASSERT_FALSE(encore.isNull());
    EXPECT_EQ(Debut(encore), blocMessage);

    ReserveBlocs::DefinirDelaiLiberation(std::chrono::milliseconds(50));
    for (int32_t i = 0; i < 200 && ReserveBlocs::NombreGardes(Genre::Images) > 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(ReserveBlocs::NombreGardes(Genre::Images), 0);
    ReserveBlocs::DefinirDelaiLiberation(ReserveBlocs::DelaiLiberationParDefaut);
}
