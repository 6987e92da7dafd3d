/*
 * Runs the reader on files built by the test support, in both layouts, and checks the clear bytes
 * returned or the exception text. The refusal cases use files altered, cut short or misdeclared so
 * as to reach a chosen check of the reader. The last two tests look at limits: inflation held to
 * the announced size, and the ten-entry cipher cache.
 */
#include "security/FluxSecuriseEssai_testsupport.h"
#include "testing/MessageException.h"
#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>
#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <zlib.h>

namespace {

using namespace FluxSecuriseEssai;

QByteArray Lire(const QByteArray& AFichier, int32_t AVersionMinimale = 1)
{
    return Lecteur(AVersionMinimale)->DechiffrerDepuisOctets(AFichier)->Bytes();
}

// 47 bytes repeated 40 times make 1880, or 117.5 AES blocks, so the last block is a partial one.
const QByteArray Texte = QByteArrayLiteral("adresse.incorrecte@exemple.fr\nautre@exemple.fr\n").repeated(40);

} // namespace

TEST(FluxSecurise, ReadsBothVersionsCompressedOrNot)
{
    const Fabrique f;
    for (const bool compresse : {false, true}) {
        EXPECT_EQ(Lire(f.V1(Texte, compresse)), Texte) << compresse;
        EXPECT_EQ(Lire(f.V2(Texte, compresse), 2), Texte) << compresse;
    }
    // Empty content is valid: the announced size is 0 and the digests are those of no bytes.
    EXPECT_EQ(Lire(f.V2(QByteArray(), false)), QByteArray());
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("adresses.bin"));
    QFile fichier(chemin);
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    fichier.write(f.V2(Texte, true));
    fichier.close();
    const auto flux = Lecteur(1)->DechiffrerDepuisFichier(chemin);
    EXPECT_EQ(flux->GetPosition(), 0);
    EXPECT_EQ(flux->Bytes(), Texte);
}

TEST(FluxSecurise, RefusedFiles)
{
    const Fabrique f;
    QByteArray contenuModifie = f.V2(Texte, false);
    // The content ends a version 2 file, so the byte 40 from the end lies in its third-last
    // 16-byte block. Under CBC the flipped bit garbles that clear block and flips one bit of the
    // next.
    contenuModifie[contenuModifie.size() - 40] = char(contenuModifie[contenuModifie.size() - 40] ^ 1);
    QByteArray digestV1 = f.V1(Texte, false);
    // A version 1 file ends with its hex digest. A hex letter replaces the last digit, so the text
    // still parses and the comparison is what refuses it.
    digestV1[digestV1.size() - 1] = digestV1.at(digestV1.size() - 1) == 'A' ? 'B' : 'A';
    Fabrique court;
    // 47 bytes are one short of the 48 a clear block needs. Nothing follows the block, since the
    // reader throws before reading further.
    const QByteArray blocCourt = Le32(1) + Tableau(court.BlocRsa(QByteArray(47, 'x')));
    QByteArray controle = f.BlocClair();
    // Byte 40 falls in the MD5 part, bytes 32 to 47; the key and the vector stay intact.
    controle[40] = char(controle[40] ^ 0x80);
    const QByteArray blocFaux = Le32(1) + Tableau(f.BlocRsa(controle));

    struct Cas { const char* nom; QByteArray fichier; int32_t minimum; const char* message; };
    // The two size cases stop at different points: 1879 announced for 1880 bytes fails while
    // inflating, whereas 2^40 exceeds the 256 MiB cap and fails before the RSA block is read.
    const Cas cas[] = {
        {"v1 sous minimum 2", f.V1(Texte, false), 2,
         "EFormatException: La version 1 est insuffisante : la version 2 minimum est attendue"},
        {"en-tête", Le32(7) + QByteArray(100, 'z'), 1, "EFormatException: L'en-tête ne correspond pas à un format de fichier connu"},
        {"version 3", f.V2(Texte, false, 3), 1, "EFormatException: FluxSecurise en version 3 inconnu"},
        {"version 2 sous minimum 4", f.V2(Texte, false), 4,
         "EFormatException: La version 2 est insuffisante : la version 4 minimum est attendue"},
        {"empreinte v1", digestV1, 1, "EExceptionChiffrement: Déchiffrement contenu erroné"},
        {"bloc court", blocCourt, 1, "EExceptionChiffrement: Échec de l'opération de chiffrement"},
        {"contrôle du bloc", blocFaux, 1, "EExceptionChiffrement: Contrôle bloc RSA erroné"},
        {"taille annoncée", f.V2(Texte, true, 2, Texte.size() - 1), 1, "EExceptionChiffrement: Déchiffrement contenu erroné"},
        {"taille démesurée", f.V2(Texte, true, 2, int64_t(1) << 40), 1, "EExceptionChiffrement: Déchiffrement contenu erroné"},
    };
    for (const Cas& c : cas) EXPECT_EQ(MessageDe([&] { Lire(c.fichier, c.minimum); }), c.message) << c.nom;

    // one changed content byte: bad padding or a different content, never the content
    const std::string m = MessageDe([&] { Lire(contenuModifie); });
    EXPECT_TRUE(m == "EExceptionChiffrement: Déchiffrement contenu erroné"
                || m == "EExceptionChiffrement: Échec de l'opération de chiffrement")
        << m;
    // a length beyond the file's end is refused before anything is allocated
    const QByteArray longueurFausse = Le32(1) + Le32(0x7FFFFFF0) + QByteArray(10, 'x');
    EXPECT_EQ(MessageDe([&] { Lire(longueurFausse); }), "Exception: Erreur de lecture du flux");
}

TEST(FluxSecurise, InflationStopsAtTheAnnouncedSize)
{
    const Fabrique f;
    // a small file that inflates far beyond what it announces
    const QByteArray bombe = QByteArray(8 << 20, '\0');
    const QByteArray fichier = f.V2(bombe, true, 2, 1000);
    EXPECT_LT(fichier.size(), 200000);
    EXPECT_EQ(MessageDe([&] { Lire(fichier); }), "EExceptionChiffrement: Déchiffrement contenu erroné");
}

TEST(FluxSecurise, TheEleventhRsaBlockEvictsTheLeastRecentlyUsedCipher)
{
    TCacheChiffreur cache;
    const auto lecteur = Lecteur(1, &cache);
    std::vector<Fabrique> fabriques(11);
    std::vector<QByteArray> fichiers;
    for (const Fabrique& f : fabriques) fichiers.push_back(f.V2(Texte, false));
    for (int i = 0; i < 10; ++i) lecteur->DechiffrerDepuisOctets(fichiers[size_t(i)]);
    ASSERT_EQ(cache.Elements().size(), 10);
    lecteur->DechiffrerDepuisOctets(fichiers[0]);   // the first is used again: the second is now the oldest
    lecteur->DechiffrerDepuisOctets(fichiers[10]);
    ASSERT_EQ(cache.Elements().size(), 10);
    // A cipher is recognised by its output: under CBC, the same key and vector turn "x" into the
    // same bytes.
    auto present = [&](const Fabrique& f) {
        for (const TypeCacheChiffreur& el : cache.Elements())
            if (el.Chiffreur->Chiffrer("x") == CreerChiffreurAESCBC(f.Cle, f.Vecteur)->Chiffrer("x")) return true;
        return false;
    };
    EXPECT_TRUE(present(fabriques[0]));
    EXPECT_FALSE(present(fabriques[1]));
    EXPECT_TRUE(present(fabriques[10]));
    // a hit needs no RSA: a file whose block is damaged but whose digest is cached still opens
    QByteArray fichier = fichiers[10];
    // The sum walks the version 2 header: signature, version, SHA-256, MD5, flag, size, date,
    // block digest, block length, then 10 bytes into the block, which gives offset 119.
    fichier[4 + 4 + 32 + 16 + 1 + 8 + 8 + 32 + 4 + 10] ^= 1;
    EXPECT_EQ(lecteur->DechiffrerDepuisOctets(fichier)->Bytes(), Texte);
}
