#include "core/Exception.h"
#include "security/ChiffreurAESSerialisable.h"
#include "security/ChiffreurSymetriqueCapi.h"
#include "security/ChiffreurSymetriqueCng.h"
#include "security/CleSymetrique.h"
#include "security/ErreursChiffrement.h"
#include "security/FabriqueChiffreurs.h"
#include "security/SecretChiffrementAsym.h"
#include "security/OctetsEssai_testsupport.h"
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <cstring>
#include <vector>
#include <thread>

namespace {

// The oracle: the same cipher straight from OpenSSL.
QByteArray ChiffrerOpenSsl(const char* AChiffre, const QByteArray& ACle, const QByteArray& AVecteur,
                           const QByteArray& AClair)
{
    EVP_CIPHER* c = EVP_CIPHER_fetch(nullptr, AChiffre, nullptr);
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    const QByteArray vecteur = AVecteur.isEmpty() ? QByteArray(EVP_CIPHER_get_block_size(c), '\0') : AVecteur;
    QByteArray sortie(AClair.size() + 32, '\0');
    int n = 0, f = 0;
    EVP_EncryptInit_ex2(ctx, c, reinterpret_cast<const unsigned char*>(ACle.constData()),
                        reinterpret_cast<const unsigned char*>(vecteur.constData()), nullptr);
    EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char*>(sortie.data()), &n,
                      reinterpret_cast<const unsigned char*>(AClair.constData()), int(AClair.size()));
    EVP_EncryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(sortie.data()) + n, &f);
    EVP_CIPHER_CTX_free(ctx);
    EVP_CIPHER_free(c);
    sortie.truncate(n + f);
    return sortie;
}

// AOctets with their last byte changed through AMasque: a padding that no longer reads (or
// reads to something else).
QByteArray DernierOctetChange(QByteArray AOctets, char AMasque)
{
    AOctets[AOctets.size() - 1] = char(AOctets[AOctets.size() - 1] ^ AMasque);
    return AOctets;
}

struct RetablirCapi
{
    ~RetablirCapi() { UtiliserCapiSansVecteur.store(false); }
};

// Every CBC algorithm with each of its key lengths: OpenSSL's name, key and block sizes.
struct AlgorithmeCbc
{
    TypeHandleAlgorithme algorithme;
    const char* nom;
    int32_t cle;
    int32_t bloc;
};
constexpr AlgorithmeCbc AlgorithmesCbc[] = {
    {PseudoHandlesBCrypt::AesCbc, "AES-128-CBC", 16, 16},
    {PseudoHandlesBCrypt::AesCbc, "AES-192-CBC", 24, 16},
    {PseudoHandlesBCrypt::AesCbc, "AES-256-CBC", 32, 16},
    {PseudoHandlesBCrypt::DesTripleCbc, "DES-EDE3-CBC", 24, 8},
};

} // namespace

// Sizes, standard bytes and the way back, for every algorithm, key length and both implementations.
TEST(FabriqueChiffreurs, CbcVectorsAgainstOpenSsl)
{
    for (const AlgorithmeCbc& c : AlgorithmesCbc) {
        const QByteArray cle = OctetsEssai(c.cle, 3);
        const QByteArray vecteur = OctetsEssai(c.bloc, 91);
        RefPtr<IChiffreur> avecVecteur = CreerChiffreurSymetrique(c.algorithme, cle, vecteur);
        RefPtr<IChiffreur> sansVecteur = CreerChiffreurSymetrique(c.algorithme, cle, {});
        RefPtr<IChiffreur> capi(NewObject<TChiffreurSymetriqueCapi>(c.algorithme, cle));
        for (int32_t n : {0, c.bloc - 1, c.bloc, 15, 16, 17, 100}) {
            const QByteArray clair = OctetsEssai(n, 40);
            const QByteArray chiffre = avecVecteur->Chiffrer(clair);
            EXPECT_EQ(chiffre.size(), c.bloc * (n / c.bloc + 1)) << c.nom << " " << n;
            EXPECT_EQ(chiffre, ChiffrerOpenSsl(c.nom, cle, vecteur, clair)) << c.nom << " " << n;
            EXPECT_EQ(avecVecteur->Chiffrer(clair), chiffre) << "chaque message part du même vecteur";
            EXPECT_EQ(avecVecteur->Dechiffrer(chiffre), clair) << c.nom << " " << n;

            const QByteArray sansIV = sansVecteur->Chiffrer(clair);
            EXPECT_EQ(sansIV, ChiffrerOpenSsl(c.nom, cle, {}, clair)) << c.nom << " " << n;
            EXPECT_EQ(capi->Chiffrer(clair), sansIV) << "les deux mises en œuvre s'échangent, " << c.nom;
            EXPECT_EQ(capi->Dechiffrer(sansIV), clair);
            EXPECT_EQ(sansVecteur->Dechiffrer(capi->Chiffrer(clair)), clair);
            EXPECT_TRUE(avecVecteur->DechiffrementEgal(clair, chiffre));
            EXPECT_TRUE(avecVecteur->VerifierDechiffrement(clair, chiffre));
        }
    }
}

TEST(FabriqueChiffreurs, DamagedOrForeignDataDoesNotDecipher)
{
    RefPtr<IChiffreur> c = CreerChiffreurAESCBC(OctetsEssai(16, 1), OctetsEssai(16, 2));
    RefPtr<IChiffreur> autre = CreerChiffreurAESCBC(OctetsEssai(16, 5), OctetsEssai(16, 2));
    const QByteArray clair = OctetsEssai(40, 9);
    const QByteArray chiffre = c->Chiffrer(clair);
    const QByteArray abime = DernierOctetChange(chiffre, 0x5A);

    const QByteArray refuses[] = {abime, chiffre.left(chiffre.size() - 1), chiffre.left(16 + 3), QByteArray(),
                                  autre->Chiffrer(clair)};
    for (const QByteArray& r : refuses) {
        QByteArray sortie("reste");
        // a wrong key may, once in 256 times, unpad to something: never to the clear text
        if (c->TryDechiffrer(r, sortie)) EXPECT_NE(sortie, clair);
        else EXPECT_TRUE(sortie.isEmpty() || sortie.count('\0') == sortie.size());
        EXPECT_FALSE(c->DechiffrementEgal(clair, r));
        EXPECT_THROW(c->VerifierDechiffrement(clair, r), EExceptionChiffrement);
    }
    try {
        c->Dechiffrer(abime);
        FAIL();
    } catch (const EExceptionChiffrement& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Échec de l'opération de chiffrement"));
    }
    EXPECT_FALSE(c->DechiffrementEgal(clair + "x", chiffre));
}

TEST(FabriqueChiffreurs, BadKeysAndVectorsAreRefused)
{
    // CryptoAPI path: its own check
    try {
        NewObject<TChiffreurSymetriqueCapi>(PseudoHandlesBCrypt::AesCbc, OctetsEssai(20, 0));
        FAIL();
    } catch (const EExceptionChiffrement& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Échec de l'opération de chiffrement"));
    }
    EXPECT_THROW(NewObject<TChiffreurSymetriqueCapi>(PseudoHandlesBCrypt::DesTripleCbc, OctetsEssai(16, 0)),
                 EExceptionChiffrement);
    EXPECT_THROW(NewObject<TChiffreurSymetriqueCapi>(PseudoHandlesBCrypt::Sha256, OctetsEssai(16, 0)), EExceptionChiffrement);
    // the other path: the library's refusal, named
    try {
        CreerChiffreurAESCBC(OctetsEssai(20, 0), {});
        FAIL();
    } catch (const EExceptionChiffrement&) {
        FAIL() << "le refus de la clé est celui de la bibliothèque";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Erreur interne (EVP_CIPHER_CTX_set_key_length, 0x")))
            << e.what();
    }
    EXPECT_THROW(CreerChiffreurSymetrique(PseudoHandlesBCrypt::DesTripleCbc, OctetsEssai(16, 0), {}), Exception);
    try {
        CreerChiffreurAESCBC(OctetsEssai(16, 0), OctetsEssai(8, 0));
        FAIL();
    } catch (const EExceptionChiffrement& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Échec de l'opération de chiffrement"));
    }
    EXPECT_THROW(CreerChiffreurSymetrique(PseudoHandlesBCrypt::Md5, OctetsEssai(16, 0), {}), EExceptionChiffrement);
}

TEST(FabriqueChiffreurs, SwitchChoosesTheImplementationWithoutVector)
{
    RetablirCapi retablir;
    EXPECT_TRUE(AutoTestChiffreurAES());
    EXPECT_FALSE(UtiliserCapiSansVecteur.load());
    auto classe = [](const RefPtr<IChiffreur>& c) { return dynamic_cast<TObject*>(c.Get())->ClassName(); };
    EXPECT_EQ(classe(CreerChiffreurAESCBC(OctetsEssai(16, 0), {})), QStringLiteral("TChiffreurSymetriqueCng"));
    UtiliserCapiSansVecteur.store(true);
    EXPECT_EQ(classe(CreerChiffreurAESCBC(OctetsEssai(16, 0), {})), QStringLiteral("TChiffreurSymetriqueCapi"));
    EXPECT_EQ(classe(CreerChiffreurAESCBC(OctetsEssai(16, 0), OctetsEssai(16, 0))), QStringLiteral("TChiffreurSymetriqueCng"));
}

TEST(FabriqueChiffreurs, KeyFromSecretIsSha384Split)
{
    const QByteArray secret("secret partagé");
    unsigned char d[48];
    unsigned int n = 0;
    EVP_Digest(secret.constData(), size_t(secret.size()), d, &n, EVP_sha384(), nullptr);
    const QByteArray cle(reinterpret_cast<const char*>(d), 32);
    const QByteArray vecteur(reinterpret_cast<const char*>(d) + 32, 16);
    const QByteArray clair = OctetsEssai(33, 4);
    EXPECT_EQ(CreerChiffreurAESDepuisSecret(secret)->Chiffrer(clair),
              ChiffrerOpenSsl("AES-256-CBC", cle, vecteur, clair));
    EXPECT_EQ(CreerChiffreurAESDepuisChaine(QStringLiteral("secret partagé"))->Chiffrer(clair),
              ChiffrerOpenSsl("AES-256-CBC", cle, vecteur, clair));
}

TEST(FabriqueChiffreurs, RandomBytes)
{
    EXPECT_TRUE(OctetsAleatoires(0).isEmpty());
    const QByteArray a = OctetsAleatoires(32);
    EXPECT_EQ(a.size(), 32);
    EXPECT_NE(a, OctetsAleatoires(32));
}

// A cipher keyed in a thread's own context stays sound after that thread has ended.
TEST(FabriqueChiffreurs, CapiCipherOutlivesItsThread)
{
    RefPtr<IChiffreur> c;
    std::thread t([&] { c = RefPtr<IChiffreur>(NewObject<TChiffreurSymetriqueCapi>(PseudoHandlesBCrypt::AesCbc,
                                                                                      OctetsEssai(32, 1))); });
    t.join();
    EXPECT_EQ(c->Dechiffrer(c->Chiffrer("après le thread")), QByteArray("après le thread"));
}

// One key deciphers message after message, each from its own vector, between damaged ones:
// the context that runs on from message to message gives what a fresh one gives.
TEST(FabriqueChiffreurs, SuiteDeMessagesEtDeVecteursCommeUnContexteNeuf)
{
    struct Cas
    {
        const char* nom;
        int32_t cle;
    };
    for (const Cas c : {Cas{"AES-128-CBC", 16}, Cas{"AES-256-CBC", 32}, Cas{"DES-EDE3-CBC", 24}}) {
        const QByteArray cle = OctetsEssai(c.cle, 7);
        EVP_CIPHER* chiffre = EVP_CIPHER_fetch(nullptr, c.nom, nullptr);
        const int32_t bloc = EVP_CIPHER_get_block_size(chiffre);
        TCleSymetrique k(chiffre, cle);
        for (int32_t i = 0; i < 60; ++i) {
            const QByteArray vecteur = OctetsEssai(bloc, 11 + i % 4);
            const QByteArray clair = OctetsEssai(i * 5 % 53, i);
            const QByteArray attendu = ChiffrerOpenSsl(c.nom, cle, vecteur, clair);
            QByteArray sortie;
            if (i % 7 == 3) {
                const QByteArray abime = DernierOctetChange(attendu, 0x41);
                if (k.TryDechiffrer(abime.constData(), int32_t(abime.size()), vecteur, sortie)) {
                    EXPECT_NE(sortie, clair) << c.nom << " " << i;
                }
                EXPECT_FALSE(k.TryDechiffrer(attendu.constData(), int32_t(attendu.size()) - 1, vecteur, sortie));
                EXPECT_TRUE(sortie.isEmpty());
                EXPECT_FALSE(k.TryDechiffrer(attendu.constData(), int32_t(attendu.size()), vecteur.left(bloc - 1), sortie));
            }
            ASSERT_TRUE(k.TryDechiffrer(attendu.constData(), int32_t(attendu.size()), vecteur, sortie)) << c.nom << " " << i;
            EXPECT_EQ(sortie, clair) << c.nom << " " << i;
            EXPECT_EQ(k.Chiffrer(clair.constData(), int32_t(clair.size()), vecteur), attendu) << c.nom << " " << i;
        }
        EVP_CIPHER_free(chiffre);
    }
}

// A cipher's copy starts from the state its original has reached (chains run on from message to
// message) and goes on alone: on another thread, at the same time, each gives the bytes of a
// context started afresh, and a failure of one leaves the other as it was.
TEST(FabriqueChiffreurs, UneCopiePourUnAutreFilDonneLesMemesOctets)
{
    struct Cas
    {
        TypeHandleAlgorithme algorithme;
        const char* nom;
        int32_t cle;
    };
    for (const Cas c : {Cas{PseudoHandlesBCrypt::AesCbc, "AES-128-CBC", 16}, Cas{PseudoHandlesBCrypt::AesCbc, "AES-256-CBC", 32},
                        Cas{PseudoHandlesBCrypt::DesTripleCbc, "DES-EDE3-CBC", 24}}) {
        const QByteArray cle = OctetsEssai(c.cle, 5);
        const QByteArray vecteur = OctetsEssai(c.algorithme == PseudoHandlesBCrypt::AesCbc ? 16 : 8, 6);
        RefPtr<IChiffreur> original(NewObject<TChiffreurSymetriqueCng>(c.algorithme, cle, vecteur));
        // both chains under way before the copy
        QByteArray sortie;
        ASSERT_TRUE(original->TryDechiffrer(original->Chiffrer(OctetsEssai(37, 1)), sortie));
        RefPtr<IChiffreur> copie = original->Dupliquer();
        ASSERT_TRUE(copie) << c.nom;

        const auto travailler = [&](IChiffreur* AChiffreur, int32_t ADebut, bool& AJuste) {
            AJuste = true;
            for (int32_t i = ADebut; i < ADebut + 200; ++i) {
                const QByteArray clair = OctetsEssai(i * 7 % 61, i);
                const QByteArray attendu = ChiffrerOpenSsl(c.nom, cle, vecteur, clair);
                QByteArray lu;
                if (i % 9 == 4 && AChiffreur->TryDechiffrer(DernierOctetChange(attendu, 0x33), lu) && lu == clair)
                    AJuste = false;
                AJuste = AJuste && AChiffreur->TryDechiffrer(attendu, lu) && lu == clair && AChiffreur->Chiffrer(clair) == attendu;
            }
        };
        bool justeCopie = false, justeOriginal = false;
        std::thread fil(travailler, copie.Get(), 1000, std::ref(justeCopie));
        travailler(original.Get(), 2000, justeOriginal);
        fil.join();
        EXPECT_TRUE(justeCopie) << c.nom;
        EXPECT_TRUE(justeOriginal) << c.nom;
    }
}

// The padding is read byte by byte: any value out of 1..block, or any padding byte changed, is
// refused; a byte before the padding is the message's.
TEST(FabriqueChiffreurs, BourrageLuOctetParOctet)
{
    for (const char* nom : {"AES-128-CBC", "DES-EDE3-CBC"}) {
        EVP_CIPHER* chiffre = EVP_CIPHER_fetch(nullptr, nom, nullptr);
        const int32_t bloc = EVP_CIPHER_get_block_size(chiffre);
        const QByteArray cle = OctetsEssai(EVP_CIPHER_get_key_length(chiffre), 3);
        const QByteArray vecteur = OctetsEssai(bloc, 4);
        TCleSymetrique k(chiffre, cle);
        // two blocks enciphered as they are, without padding of their own
        const auto chiffrer = [&](const QByteArray& AClair) {
            EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
            EVP_EncryptInit_ex2(ctx, chiffre, reinterpret_cast<const unsigned char*>(cle.constData()),
                                reinterpret_cast<const unsigned char*>(vecteur.constData()), nullptr);
            EVP_CIPHER_CTX_set_padding(ctx, 0);
            QByteArray sortie(AClair.size(), '\0');
            int n = 0;
            EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char*>(sortie.data()), &n,
                              reinterpret_cast<const unsigned char*>(AClair.constData()), int(AClair.size()));
            EVP_CIPHER_CTX_free(ctx);
            return sortie;
        };
        struct Cas
        {
            int32_t bourrage;
            int32_t change;   // offset from the end of the byte changed, 0 for none
            bool valide;
        };
        std::vector<Cas> cas = {{0, 0, false}, {bloc + 1, 0, false}, {255, 0, false}};
        for (const int32_t b : {1, 2, 3, 7, 8, bloc - 1, bloc}) {
            if (b > bloc) continue;
            cas.push_back({b, 0, true});
            cas.push_back({b, b + 1, true});      // the message's last byte
            for (const int32_t c : {2, b, (b + 1) / 2})
                if (c >= 2 && c <= b) cas.push_back({b, c, false});
        }
        for (const Cas& c : cas) {
            QByteArray clair = OctetsEssai(2 * bloc, 8);
            for (int32_t i = 0; i < c.bourrage && i < clair.size(); ++i) clair[clair.size() - 1 - i] = char(c.bourrage);
            clair[clair.size() - 1] = char(c.bourrage);
            if (c.change > 0) clair[clair.size() - c.change] = char(clair[clair.size() - c.change] ^ 0x10);
            const QByteArray chiffreBloc = chiffrer(clair);
            QByteArray sortie;
            EXPECT_EQ(k.TryDechiffrer(chiffreBloc.constData(), int32_t(chiffreBloc.size()), vecteur, sortie), c.valide)
                << nom << " padding " << c.bourrage << " changed " << c.change;
            if (c.valide) {
                EXPECT_EQ(sortie, clair.left(clair.size() - c.bourrage)) << nom << " padding " << c.bourrage;
            } else {
                EXPECT_TRUE(sortie.isEmpty()) << nom << " padding " << c.bourrage << " changed " << c.change;
            }
        }
        EVP_CIPHER_free(chiffre);
    }
}

// An output array of the caller's own, large enough, is deciphered into where it lies; one
// shared with another holder, not the caller's (raw bytes) or too small is left as it is and a
// new one given.
TEST(FabriqueChiffreurs, SortieReutiliseeSiPropreEtAssezGrande)
{
    RefPtr<IChiffreur> c = CreerChiffreurAESCBC(OctetsEssai(16, 1), OctetsEssai(16, 2));
    const QByteArray clair = OctetsEssai(40, 9);
    const QByteArray chiffre = c->Chiffrer(clair);
    const auto dechiffrer = [&](QByteArray& ASortie) {
        return c->TryDechiffrerTampon(chiffre.constData(), int32_t(chiffre.size()), ASortie);
    };
    {   // own and large enough: the same room
        QByteArray sortie(100, 'x');
        const char* avant = sortie.constData();
        ASSERT_TRUE(dechiffrer(sortie));
        EXPECT_EQ(sortie, clair);
        EXPECT_EQ(sortie.constData(), avant);
    }
    {   // shared: the other holder keeps its bytes
        QByteArray sortie(100, 'x');
        const QByteArray autre = sortie;
        ASSERT_TRUE(dechiffrer(sortie));
        EXPECT_EQ(sortie, clair);
        EXPECT_EQ(autre, QByteArray(100, 'x'));
    }
    {   // raw bytes of someone else: untouched
        char brut[100];
        std::memset(brut, 'x', sizeof brut);
        QByteArray sortie = QByteArray::fromRawData(brut, sizeof brut);
        ASSERT_TRUE(dechiffrer(sortie));
        EXPECT_EQ(sortie, clair);
        EXPECT_EQ(QByteArray(brut, sizeof brut), QByteArray(100, 'x'));
    }
    {   // too small, then a refusal: nothing left
        QByteArray sortie(8, 'x');
        ASSERT_TRUE(dechiffrer(sortie));
        EXPECT_EQ(sortie, clair);
        EXPECT_FALSE(c->TryDechiffrerTampon(chiffre.constData(), int32_t(chiffre.size()) - 1, sortie));
        EXPECT_TRUE(sortie.isEmpty());
    }
}

// Enciphering in the caller's block and deciphering where the bytes lie give the bytes of the
// copying forms, in any mix with them (the chains run on across both), whatever the block: its
// own with room, its own without room, or shared (whose other holder keeps its bytes). Damaged
// data in place answer false and leave nothing.
TEST(FabriqueChiffreurs, EnPlaceCommeEnCopie)
{
    enum class Bloc { AvecPlace, SansPlace, Partage, Copie };
    struct Cas
    {
        const char* nom;
        int32_t cle;
    };
    for (const Cas c : {Cas{"AES-128-CBC", 16}, Cas{"AES-256-CBC", 32}, Cas{"DES-EDE3-CBC", 24}}) {
        const QByteArray cle = OctetsEssai(c.cle, 3);
        EVP_CIPHER* chiffre = EVP_CIPHER_fetch(nullptr, c.nom, nullptr);
        const int32_t bloc = EVP_CIPHER_get_block_size(chiffre);
        TCleSymetrique k(chiffre, cle);
        const QByteArray vecteur = OctetsEssai(bloc, 5);
        const int32_t tailles[] = {0, 1, bloc - 1, bloc, bloc + 1, 53, (1 << 20) + 3};
        int32_t i = 0;
        for (const int32_t taille : tailles) {
            for (const Bloc b : {Bloc::AvecPlace, Bloc::SansPlace, Bloc::Partage, Bloc::Copie}) {
                const std::string nom = std::string(c.nom) + " " + std::to_string(taille) + " " + std::to_string(int(b));
                const QByteArray clair = OctetsEssai(taille, ++i);
                const QByteArray attendu = ChiffrerOpenSsl(c.nom, cle, vecteur, clair);
                // enciphered
                QByteArray message;
                if (b == Bloc::AvecPlace) message.reserve(taille + bloc);
                message.append(clair);
                if (b == Bloc::SansPlace) message = QByteArray(clair.constData(), clair.size());
                const QByteArray autre = b == Bloc::Partage ? message : QByteArray();
                if (b == Bloc::Copie) message = k.Chiffrer(clair.constData(), int32_t(clair.size()), vecteur);
                else k.ChiffrerEnPlace(message, vecteur);
                EXPECT_TRUE(message == attendu) << nom;
                if (b == Bloc::Partage) {
                    EXPECT_TRUE(autre == clair) << nom;
                }
                if (b == Bloc::AvecPlace && taille > 0) {
                    EXPECT_EQ(message.constData()[message.size()], '\0') << nom;
                }
                // deciphered after a head of 16 bytes
                QByteArray trame = QByteArray(16, 'h') + attendu;
                const QByteArray autreTrame = b == Bloc::Partage ? trame : QByteArray();
                QByteArray sortie;
                if (b == Bloc::Copie) {
                    ASSERT_TRUE(k.TryDechiffrer(trame.constData() + 16, int32_t(attendu.size()), vecteur, sortie)) << nom;
                } else {
                    ASSERT_TRUE(k.TryDechiffrerEnPlace(trame, 16, vecteur)) << nom;
                    sortie = trame;
                    if (b == Bloc::AvecPlace) {
                        EXPECT_EQ(trame.constData()[trame.size()], '\0') << nom;
                    }
                }
                EXPECT_TRUE(sortie == clair) << nom;
                if (b == Bloc::Partage) {
                    EXPECT_TRUE(autreTrame.mid(16) == attendu) << nom;
                }
            }
        }
        // refused in place: a padding that does not read, a length off the blocks, a short IV
        const QByteArray bon = ChiffrerOpenSsl(c.nom, cle, vecteur, OctetsEssai(40, 9));
        const QByteArray refus[] = {QByteArray(16, 'h') + DernierOctetChange(bon, char(0x80)), QByteArray(16, 'h') + bon.left(bon.size() - 1),
                                    QByteArray(16, 'h')};
        for (const QByteArray& r : refus) {
            QByteArray trame(r.constData(), r.size());
            EXPECT_FALSE(k.TryDechiffrerEnPlace(trame, 16, vecteur)) << c.nom;
            EXPECT_TRUE(trame.isEmpty()) << c.nom;
        }
        QByteArray trame = QByteArray(16, 'h') + bon;
        EXPECT_FALSE(k.TryDechiffrerEnPlace(trame, 16, vecteur.left(bloc - 1))) << c.nom;
        // and the chain is sound after the refusals
        trame = QByteArray(16, 'h') + bon;
        ASSERT_TRUE(k.TryDechiffrerEnPlace(trame, 16, vecteur)) << c.nom;
        EXPECT_TRUE(trame == OctetsEssai(40, 9)) << c.nom;
        EVP_CIPHER_free(chiffre);
    }
}

// Enciphered where the bytes go: the bytes of the call that gives a block, no byte past them
// touched, the chain run on as by that call; a cipher that does not know its length beforehand
// says so and refuses; a failure leaves the place zero-filled.
TEST(FabriqueChiffreurs, ChiffreALaPlaceDonneeCommeDansUnBloc)
{
    struct Cas
    {
        const char* nom;
        TypeHandleAlgorithme algorithme;
        int32_t cle;
        bool serialisable;
    };
    const Cas cas[] = {{"AES-128-CBC", PseudoHandlesBCrypt::AesCbc, 16, false},
                       {"AES-256-CBC", PseudoHandlesBCrypt::AesCbc, 32, false},
                       {"DES-EDE3-CBC", PseudoHandlesBCrypt::DesTripleCbc, 24, false},
                       {"AES-128-CBC", PseudoHandlesBCrypt::AesCbc, 16, true}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.nom) + (c.serialisable ? " sérialisable" : ""));
        const QByteArray cle = OctetsEssai(c.cle, 4);
        const int32_t bloc = c.algorithme == PseudoHandlesBCrypt::AesCbc ? 16 : 8;
        const QByteArray vecteur = OctetsEssai(bloc, 17);
        RefPtr<IChiffreur> k = c.serialisable ? CreerChiffreurAESTransmissible(cle, vecteur) : CreerChiffreurSymetrique(c.algorithme, cle, vecteur);
        ASSERT_TRUE(k);
        int32_t i = 0;
        for (const int32_t n : {0, 1, bloc - 1, bloc, bloc + 1, 53, 4099}) {
            const QByteArray clair = OctetsEssai(n, ++i);
            const QByteArray attendu = ChiffrerOpenSsl(c.nom, cle, vecteur, clair);
            ASSERT_EQ(k->TailleChiffree(n), attendu.size()) << n;
            QByteArray place(attendu.size() + 8, char(0xA5));
            k->ChiffrerVers(clair.constData(), n, place.data() + 4);
            EXPECT_TRUE(place.mid(4, attendu.size()) == attendu) << n;
            EXPECT_TRUE(place.left(4) == QByteArray(4, char(0xA5)) && place.right(4) == QByteArray(4, char(0xA5))) << n;
            EXPECT_TRUE(k->Chiffrer(clair) == attendu) << "la chaîne suit, " << n;
            EXPECT_TRUE(k->Dechiffrer(attendu) == clair) << n;
        }
    }
    // a cipher without a length known beforehand
    RefPtr<IChiffreur> capi(NewObject<TChiffreurSymetriqueCapi>(PseudoHandlesBCrypt::AesCbc, OctetsEssai(16, 4)));
    RefPtr<TChiffreurAESSerialisable> vide(NewObject<TChiffreurAESSerialisable>());
    char place[32] = {};
    for (IChiffreur* sans : {static_cast<IChiffreur*>(capi.Get()), static_cast<IChiffreur*>(vide.Get())}) {
        EXPECT_EQ(sans->TailleChiffree(5), -1);
        EXPECT_THROW(sans->ChiffrerVers("clair", 5, place), EExceptionChiffrement);
    }
    // a failure: an IV of the wrong length
    EVP_CIPHER* chiffre = EVP_CIPHER_fetch(nullptr, "AES-128-CBC", nullptr);
    TCleSymetrique k(chiffre, OctetsEssai(16, 4));
    QByteArray sortie(32, char(0xA5));
    EXPECT_THROW(k.ChiffrerVers("seize octets !!!", 16, OctetsEssai(15, 1), sortie.data()), EExceptionChiffrement);
    EXPECT_TRUE(sortie == QByteArray(32, '\0'));
    EVP_CIPHER_free(chiffre);
}

// Several messages enciphered together give each message's own bytes, whatever their number
// (a lane short of eight, a full lane, one more) and lengths (every padding length, messages
// ending at different blocks), and write nothing past each message's room.
TEST(FabriqueChiffreurs, SeveralMessagesAtOnceGiveEachMessagesOwnBytes)
{
    struct Lot
    {
        const char* nom;
        std::vector<int32_t> longueurs;
    };
    std::vector<int32_t> bourrages;   // 16 lengths, one per padding length, then the empty message
    for (int32_t k = 0; k < 16; ++k) bourrages.push_back(300 + k);
    bourrages.push_back(0);
    const Lot lots[] = {
        {"un", {37}},
        {"sept", {1, 15, 16, 17, 31, 200, 5}},
        {"huit", {320, 16, 0, 47, 48, 49, 333, 2}},
        {"neuf", {64, 63, 65, 300, 301, 302, 303, 304, 1000}},
        {"dix-sept, chaque bourrage", bourrages},
    };
    for (const AlgorithmeCbc& a : AlgorithmesCbc) {
        const QByteArray cle = OctetsEssai(a.cle, 3);
        const QByteArray vecteur = OctetsEssai(a.bloc, 11);
        const RefPtr<IChiffreur> c = CreerChiffreurSymetrique(a.algorithme, cle, vecteur);
        for (const Lot& l : lots) {
            std::vector<QByteArray> clairs;
            std::vector<QByteArray> sorties;
            std::vector<TMessageAChiffrer> messages;
            for (size_t k = 0; k < l.longueurs.size(); ++k) {
                clairs.push_back(OctetsEssai(l.longueurs[k], uint8_t(k + 20)));
                // the room, then guard bytes
                sorties.push_back(QByteArray(c->TailleChiffree(l.longueurs[k]) + 16, char(0xcc)));
            }
            for (size_t k = 0; k < clairs.size(); ++k)
                messages.push_back({clairs[k].constData(), int32_t(clairs[k].size()), sorties[k].data()});
            c->ChiffrerPlusieursVers(messages.data(), int32_t(messages.size()));
            for (size_t k = 0; k < clairs.size(); ++k) {
                const QByteArray attendu = ChiffrerOpenSsl(a.nom, cle, vecteur, clairs[k]);
                EXPECT_EQ(sorties[k].left(attendu.size()).toHex(), attendu.toHex()) << a.nom << " " << l.nom << " " << k;
                EXPECT_EQ(sorties[k].mid(attendu.size()), QByteArray(16, char(0xcc))) << a.nom << " " << l.nom << " " << k;
            }
            // one message after the other on the same cipher still starts from the IV
            const QByteArray seul = OctetsEssai(40, 99);
            EXPECT_EQ(c->Chiffrer(seul), ChiffrerOpenSsl(a.nom, cle, vecteur, seul)) << a.nom << " " << l.nom;
        }
    }
    // AES takes the side-by-side chains where the processor has AES instructions
    const TCleSymetrique aes(EVP_aes_256_cbc(), OctetsEssai(32, 5));
    EXPECT_EQ(aes.ChainesEnParallele(), __builtin_cpu_supports("aes") != 0);
    const TCleSymetrique des(EVP_des_ede3_cbc(), OctetsEssai(24, 5));
    EXPECT_FALSE(des.ChainesEnParallele());
}
