/*
 * Follows the block of interface languages through its whole life: written from the thread's list,
 * read back into a transaction, applied to the thread and undone. Ecrire and Lire each build a new
 * handler and a binary formatter over a byte stream, so the tests work on the exact bytes. The
 * thread's language list is state shared by the tests, so each test that changes it holds a guard
 * that puts it back.
 */
#include "sessions/login/PreferencesLinguistiques.h"
#include "serialisation/BinaryFormatter.h"
#include "testing/MessageException.h"
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

QByteArray Ecrire(uint32_t AAutorisations)
{
    const RefPtr<TGestionDonneesAnnexesPreferencesLinguistiques> g(NewObject<TGestionDonneesAnnexesPreferencesLinguistiques>());
    TBytesStream flux;
    TBinaryFormatter f(QStringConverter::Utf8, &flux, false);
    g->EcrireDonneesAnnexes(&f, AAutorisations);
    return flux.Bytes();
}

RefPtr<ITransactionBackendServices> Lire(const QByteArray& AOctets, uint32_t AAutorisations)
{
    const RefPtr<TGestionDonneesAnnexesPreferencesLinguistiques> g(NewObject<TGestionDonneesAnnexesPreferencesLinguistiques>());
    TBytesStream flux(AOctets);
    TBinaryFormatter f(QStringConverter::Utf8, &flux, false);
    return g->LireDonneesAnnexes(&f, AAutorisations);
}

// Restores the thread's own list, whatever a test did.
struct LanguesThreadSauvees
{
    QList<TLangId> Avant = GetLanguesPropresThread();
    ~LanguesThreadSauvees() { DefinirLanguesInterfaceThread(Avant); }
};

} // namespace

TEST(PreferencesLinguistiques, BlocEcritEtRelu)
{
    LanguesThreadSauvees garde;
    DefinirLanguesInterfaceThread({0x040C, 0x0409});
    const QByteArray bloc = Ecrire(0);
    // count, then the LANGIDs, little-endian, the thread's first
    ASSERT_GE(bloc.size(), 4 + 2 * 2);
    EXPECT_EQ(bloc.mid(4, 2).toHex(), "0c04");
    // The block carries what GetLanguesInterfaceThread returns, which may be longer than the two
    // languages set above; sizes are therefore compared with that list and not with 2.
    const QList<TLangId> attendues = GetLanguesInterfaceThread();
    EXPECT_EQ(qFromLittleEndian<int32_t>(bloc.constData()), attendues.size());
    EXPECT_EQ(bloc.size(), 4 + 2 * attendues.size());

    const RefPtr<ITransactionBackendServices> t = Lire(bloc, 0);
    ASSERT_TRUE(t);
    EXPECT_EQ(dynamic_cast<TTransactionBackendServicesPreferencesLinguistiques*>(t.Get())->Langues(), attendues);

    // a client-server notification carries nothing and makes no transaction
    EXPECT_TRUE(Ecrire(0x10).isEmpty());
    EXPECT_FALSE(Lire(bloc, 0x10));
}

TEST(PreferencesLinguistiques, DebuterPuisTerminerRendLaListeDuThread)
{
    LanguesThreadSauvees garde;
    DefinirLanguesInterfaceThread({0x0407});
    QByteArray bloc;
    // The length 8 is needed because the bytes contain zeros: count 2, then 0x040C and 0x0409.
    bloc.append("\x02\x00\x00\x00\x0c\x04\x09\x04", 8);
    const RefPtr<ITransactionBackendServices> t = Lire(bloc, 0);
    t->Debuter(nullptr);
    EXPECT_EQ(GetLanguesPropresThread(), (QList<TLangId>{0x040C, 0x0409}));
    t->Terminer(true);
    EXPECT_EQ(GetLanguesPropresThread(), QList<TLangId>{0x0407});
}

TEST(PreferencesLinguistiques, BlocsMalFormes)
{
    struct Cas { const char* nom; QByteArray octets; };
    // In order: two bytes where the count needs four, a count of -1, a count of 2147483647 with
    // two bytes left, and a count of 2 with room for one LANGID.
    const Cas cas[] = {
        {"nombre tronqué", QByteArray("\x01\x00", 2)},
        {"nombre négatif", QByteArray("\xFF\xFF\xFF\xFF", 4)},
        {"nombre énorme", QByteArray("\xFF\xFF\xFF\x7F\x0c\x04", 6)},
        {"un identifiant de moins", QByteArray("\x02\x00\x00\x00\x0c\x04", 6)},
    };
    for (const Cas& c : cas) EXPECT_THROW(Lire(c.octets, 0), Exception) << c.nom;
    // no block at all: nothing to take
    EXPECT_FALSE(Lire(QByteArray(), 0));
    // an identifier that names no language is refused when the call begins, the list unchanged
    LanguesThreadSauvees garde;
    const RefPtr<ITransactionBackendServices> t = Lire(QByteArray("\x01\x00\x00\x00\xFF\xFF", 6), 0);
    EXPECT_THROW(t->Debuter(nullptr), Exception);
    EXPECT_EQ(GetLanguesPropresThread(), garde.Avant);
    // Debuter raised before it set FDebute, so this Terminer has nothing to put back.
    t->Terminer(false);
    EXPECT_EQ(GetLanguesPropresThread(), garde.Avant);
}
