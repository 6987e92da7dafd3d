/*
 * Exercises the holder of a base's secret from generated block to stream and back, then the cipher
 * provider placed over it, then the conversion of stored strings. Tests needing ciphers build
 * their own trial server, take a holder from it and usually hand that holder to a base. Expected
 * ciphers are compared by pointer where identity matters, and by deciphering known text where only
 * the key matters. Failures are checked through the exact message raised, in most cases. One test
 * changes a global reading option and puts it back; the others work on local objects.
 */
#include "core/Stream.h"
#include "serialisation/options/OptionsLibrairies.h"
#include "security/ChiffrementBase.h"
#include "security/ConstantesSecurite.h"
#include "security/FabriqueChiffreurs.h"
#include "security/SecretChiffrementAsymEssai_testsupport.h"
#include "testing/MessageException.h"
#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace {

using TListePtr = std::unique_ptr<TListeProxiesServicesInvocables, FreeObjectDeleter>;

// One encryption server per test, told apart by its certificate name. Two of them with different
// names play a base moved from one server to another.
struct Serveur
{
    // Members are initialised in declaration order, whatever the order written here: the service
    // needs the list and the management object needs the service, so the three declarations below
    // must keep their order.
    explicit Serveur(const QString& ACertificat)
        : Liste(NewObject<TListeProxiesServicesInvocables>()),
          Service(NewObject<TServiceChiffrementAsymEssai>(Liste.get(), ACertificat)),
          Gestion(NewObject<TGestionChiffrementAsymDirecte>(Service.Get()))
    {
    }
    // Declared first, so destroyed last: the service was built on this raw pointer and its
    // reference is released before the list is freed.
    TListePtr Liste;
    // Kept under its concrete type so that a test can read NombreAppels and tell whether a secret
    // was opened by the server or by the cache.
    RefPtr<TServiceChiffrementAsymEssai> Service;
    RefPtr<TGestionChiffrementAsymDirecte> Gestion;
};

// Goes through the constructor that takes a strategy only, which generates a secret; two calls on
// one server therefore give two different secrets.
RefPtr<TGestionSecretChiffrementSymetrique> Nouveau(Serveur& AServeur)
{
    return RefPtr<TGestionSecretChiffrementSymetrique>(NewObject<TGestionSecretChiffrementSymetrique>(
        AServeur.Gestion.Get(), TypeStrategieCertificatChiffrement::SCC_CertificatConfigure));
}

// Goes through the constructor that reads a stored block. Without ACache the server has to open
// the block; with a cache holding the same secret it is not called.
RefPtr<TGestionSecretChiffrementSymetrique> Charger(Serveur& AServeur, const QByteArray& ABloc,
                                                    IGestionSecretChiffrementSymetrique* ACache = nullptr)
{
    return RefPtr<TGestionSecretChiffrementSymetrique>(NewObject<TGestionSecretChiffrementSymetrique>(
        AServeur.Gestion.Get(), ABloc, TypeStrategieCertificatChiffrement::SCC_CertificatConfigure, ACache));
}

// A base stream: some bytes, the marker, the block as a byte array, some bytes.
QByteArray FluxBase(const QByteArray& AAvant, const QByteArray& ABloc, const QByteArray& AApres)
{
    // The length goes in front of the block as four raw bytes, in the machine's own order. The
    // block therefore starts 16 + 4 bytes after AAvant: at 3020 when AAvant is the 3000 bytes
    // below.
    const int32_t n = int32_t(ABloc.size());
    return AAvant + ConstantesSecurite::CanaryChiffrement.ToBytes() + QByteArray(reinterpret_cast<const char*>(&n), 4) + ABloc
           + AApres;
}

// Long enough to put the marker well away from the start of the stream, and of a single letter, so
// that it cannot contain the marker by chance.
const QByteArray Avant = QByteArray(3000, 'a');
const QByteArray Apres = QByteArrayLiteral("la suite de la base");

} // namespace

TEST(SecretBase, TheBlockIsAlways1024BytesAndBit0KeepsItsFiller)
{
    Serveur serveur(QStringLiteral("A"));
    const auto g = Nouveau(serveur);
    const QByteArray b1 = g->EnregistrerSecret(0, TypeStrategieCertificatChiffrement::SCC_CertificatActuel, 0);
    // Has to follow the first call directly: bit 0 reuses the filler that call left in the holder.
    // A call with option 0 in between could replace it, and the two blocks would differ.
    const QByteArray b2 = g->EnregistrerSecret(0, TypeStrategieCertificatChiffrement::SCC_CertificatActuel, 1);
    // Recorded last on purpose: the fields read back below are those of the latest recording, so
    // they describe b3 and not b1 or b2.
    const QByteArray b3 = g->EnregistrerSecret(45000, TypeStrategieCertificatChiffrement::SCC_CertificatConfigure, 0);
    for (const QByteArray* b : {&b1, &b2, &b3}) EXPECT_EQ(b->size(), TailleBlocSecret);
    EXPECT_EQ(b1, b2);   // same state, same filler
    // Offset 4 is the byte just after the four bytes of the version.
    EXPECT_EQ(b3.at(4), 1);   // a support end date sets the support flag
    // the digest covers every field before it
    QByteArray client, support, bourrage;
    TypeEmpreinteSha1 certificat;
    g->GetBlocs(client, support, bourrage, certificat);
    // Version (4), support flag (1), then each block behind its own 4-byte length. With two blocks
    // of 256 bytes, for example, this gives 4 + 1 + 4 + 256 + 4 + 256 = 525.
    const qsizetype champs = 4 + 1 + 4 + client.size() + 4 + support.size();
    EXPECT_EQ(g->GetEmpreinteSecret(), CalculerEmpreinteSha256Octets(b3.left(champs)));
    EXPECT_EQ(b3.mid(champs, 32), QByteArray(reinterpret_cast<const char*>(g->GetEmpreinteSecret().Valeur.data()), 32));
    // The filler takes what remains after the fields and the 32-byte digest: 1024 - 525 - 32 = 467
    // bytes in the same example. This is what keeps the block at a constant size while its fields
    // vary.
    EXPECT_EQ(bourrage.size(), TailleBlocSecret - champs - 32);
}

TEST(SecretBase, LoadingRefusesOtherVersionsAndUsesTheCache)
{
    Serveur serveur(QStringLiteral("A"));
    const auto g = Nouveau(serveur);
    QByteArray bloc = g->EnregistrerSecret(0, TypeStrategieCertificatChiffrement::SCC_CertificatActuel, 0);

    const auto lu = Charger(serveur, bloc);
    EXPECT_FALSE(lu->ChangementEnAttente());
    // Enciphered by the first holder and deciphered by the loaded one: the two share no cipher
    // object here, so success shows that the key itself went through the block.
    const QByteArray chiffre = g->GetChiffreurEnVigueur(TypeSensibiliteDonnees::SD_Sensible)->Chiffrer("secret");
    EXPECT_EQ(lu->GetChiffreurEnVigueur(TypeSensibiliteDonnees::SD_Sensible)->Dechiffrer(chiffre), "secret");

    // Read after the load without a cache, which calls the server; from here on, an unchanged
    // count means that no call was made.
    const int32_t appels = serveur.Service->NombreAppels;
    const auto parCache = Charger(serveur, bloc, g.Get());
    EXPECT_EQ(serveur.Service->NombreAppels, appels);
    // Compares addresses, not keys: the loaded holder shares the cipher object of the cache
    // instead of building an equal one.
    EXPECT_EQ(parCache->GetChiffreurEnVigueur(TypeSensibiliteDonnees::SD_Normale).Get(),
              g->GetChiffreurEnVigueur(TypeSensibiliteDonnees::SD_Normale).Get());

    QByteArray v2 = bloc;
    // Changes the low byte of the version, stored first, so 1 becomes 2. The write detaches v2
    // from bloc, which stays intact for the next check.
    v2[0] = 2;
    EXPECT_EQ(MessageDe([&] { Charger(serveur, v2); }), "Exception: La version du secret de chiffrement (2) est inconnue");
    // Cut far short of 1024 bytes. Only the fact that loading raises is required; the text of the
    // message is left open.
    EXPECT_NE(MessageDe([&] { Charger(serveur, bloc.left(40)); }), "");
}

TEST(SecretBase, StreamsWithoutTheMarker)
{
    Serveur serveur(QStringLiteral("A"));
    const auto g = Nouveau(serveur);
    TBytesStream source(QByteArray(5000, 'x'));
    TMemoryStream destination;
    EXPECT_EQ(MessageDe([&] {
                  g->RecrireSecretDansFlux(source, destination, TypeStrategieCertificatChiffrement::SCC_CertificatActuel, 0);
              }),
              "Exception: Canary chiffrement introuvable");
    // The last argument decides between the two outcomes for a stream without a marker: false
    // raises, true simply answers that nothing was updated.
    EXPECT_EQ(MessageDe([&] { g->MettreAJourSecretDansFlux(source, TypeStrategieCertificatChiffrement::SCC_CertificatActuel, 0, false); }),
              "Exception: Canary chiffrement introuvable");
    EXPECT_FALSE(g->MettreAJourSecretDansFlux(source, TypeStrategieCertificatChiffrement::SCC_CertificatActuel, 0, true));
    // a marker with nothing after it is not a block's
    TBytesStream finale(QByteArray(10, 'x') + ConstantesSecurite::CanaryChiffrement.ToBytes());
    // The marker ends at 10 + 16 = 26, which is also the end of the stream, so the answer is -1
    // rather than 26. Callers can count on at least one byte after a position they receive.
    EXPECT_EQ(TGestionSecretChiffrementSymetrique::ChercherCanary(finale), -1);
}

// A device that is neither a buffer nor a file: read piece by piece.
class TPeripheriqueOctets : public QIODevice
{
public:
    // Shares the bytes with the caller's array, and opens at once because a QIODevice refuses
    // reads until it is open.
    explicit TPeripheriqueOctets(const QByteArray& AOctets) : FOctets(AOctets) { open(QIODevice::ReadOnly); }
    // QIODevice answers 0 here for a device that is not sequential, so the real size must be given
    // for the content to be seen.
    qint64 size() const override { return FOctets.size(); }

protected:
    qint64 readData(char* AData, qint64 AMax) override
    {
        // The device keeps no position of its own: QIODevice moves pos() on reads and seeks, and
        // this copies from there. At the end n is 0, so nothing is copied.
        const qint64 n = std::min<qint64>(AMax, FOctets.size() - pos());
        std::memcpy(AData, FOctets.constData() + pos(), size_t(n));
        return n;
    }
    // Must exist because the method is pure virtual in QIODevice; the device is opened for reading
    // only, and -1 reports a failure.
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray FOctets;
};

TEST(SecretBase, MarkerFoundAcrossReadPiecesOfADeviceStream)
{
    // devices are searched piece by piece: a marker astride two pieces must be found, whatever
    // the piece size, as in a memory stream, a buffer or a mapped file
    const QByteArray canary = ConstantesSecurite::CanaryChiffrement.ToBytes();
    // The furthest marker starts at 1048577 and ends at 1048593, still inside these 1052672 bytes,
    // so it always has bytes after it, as the search requires.
    QByteArray fond((1 << 20) + 4096, 'x');
    QTemporaryDir dossier;
    // The size of the pieces is not assumed: each power of two from 4096 to 1 MiB is tried as a
    // possible boundary.
    for (int puissance = 12; puissance <= 20; ++puissance)
        for (int decalage = -17; decalage <= 1; ++decalage) {
            // From -17 (ends one byte before the boundary) through -16 (ends on it) and -15 to -1
            // (astride) to 1 (starts just after). With 4096 and -8, the marker starts at 4088, has
            // 8 bytes on each side, and 4104 is expected.
            const int debut = (1 << puissance) + decalage;
            QByteArray octets = fond;
            // Replaces as many bytes as it inserts, so the array keeps its length and the boundary
            // stays where it was computed.
            octets.replace(debut, canary.size(), canary);
            SCOPED_TRACE(debut);
            TPeripheriqueOctets peripherique(octets);
            TDeviceStream parPieces(&peripherique);
            EXPECT_EQ(TGestionSecretChiffrementSymetrique::ChercherCanary(parPieces), debut + canary.size());
            TBytesStream memoire(octets);
            EXPECT_EQ(TGestionSecretChiffrementSymetrique::ChercherCanary(memoire), debut + canary.size());
            // The buffer and the file are tried once per power, at the first offset: 9 files
            // written instead of 171.
            if (decalage != -17) continue;
            QBuffer tampon(&octets);
            ASSERT_TRUE(tampon.open(QIODevice::ReadOnly));
            TDeviceStream surTampon(&tampon);
            EXPECT_EQ(TGestionSecretChiffrementSymetrique::ChercherCanary(surTampon), debut + canary.size());
            QFile fichier(dossier.filePath(QStringLiteral("base.bin")));
            ASSERT_TRUE(fichier.open(QIODevice::WriteOnly | QIODevice::Truncate));
            fichier.write(octets);
            // Closing writes out what QFile still holds in its buffer; the same object is then
            // reopened for reading.
            fichier.close();
            ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
            TDeviceStream surFichier(&fichier);
            EXPECT_EQ(TGestionSecretChiffrementSymetrique::ChercherCanary(surFichier), debut + canary.size());
        }
}

TEST(SecretBase, RewritingKeepsTheRestOfTheStreamAndRefusesBlocksOfAnotherSize)
{
    Serveur ancien(QStringLiteral("ancien"));
    const auto g = Nouveau(ancien);
    const QByteArray bloc = g->EnregistrerSecret(0, TypeStrategieCertificatChiffrement::SCC_CertificatActuel, 0);

    TBytesStream source(FluxBase(Avant, bloc, Apres));
    // A position that is neither the start nor the marker: the output must still begin with the
    // whole of Avant, and the caller must find its position unchanged.
    source.SetPosition(17);
    TMemoryStream destination;
    g->RecrireSecretDansFlux(source, destination, TypeStrategieCertificatChiffrement::SCC_CertificatActuel, 0);
    EXPECT_EQ(source.GetPosition(), 17);
    // The expected block is asked for after the rewriting and with bit 0, so it carries the filler
    // the holder has just written. With option 0 a new filler would make the comparison fail.
    EXPECT_EQ(destination.Bytes(), FluxBase(Avant, g->EnregistrerSecret(0, TypeStrategieCertificatChiffrement::SCC_CertificatActuel, 1), Apres));

    // a stored block of another length is neither skipped by a fixed count nor overwritten
    for (const int32_t taille : {1000, 1100}) {
        // One length on each side of 1024. The filling holds no real block, which does not matter:
        // the length in front of it is enough to refuse it.
        TBytesStream autre(FluxBase(Avant, QByteArray(taille, 'b'), Apres));
        EXPECT_EQ(MessageDe([&] {
                      g->RecrireSecretDansFlux(autre, destination, TypeStrategieCertificatChiffrement::SCC_CertificatActuel, 0);
                  }),
                  "Exception: Incohérence entre les tailles de bloc de chiffrement")
            << taille;
    }
}

TEST(SecretBase, UpdatingInPlaceReEnciphersForTheServersCertificate)
{
    Serveur ancien(QStringLiteral("ancien"));
    Serveur actuel(QStringLiteral("actuel"));
    const auto g = Nouveau(ancien);
    const QByteArray bloc = g->EnregistrerSecret(0, TypeStrategieCertificatChiffrement::SCC_CertificatActuel, 0);
    // Enciphered before the update, to show afterwards that the keys survived it and that the data
    // of the base need not be rewritten.
    const QByteArray donnee = g->GetChiffreurEnVigueur(TypeSensibiliteDonnees::SD_Normale)->Chiffrer("donnée");

    TBytesStream flux(FluxBase(Avant, bloc, Apres));
    // The trial server opens the block although it was made for the other certificate. The holder
    // thus has the right secret but a block to encipher again, which is the state the update
    // needs.
    const auto chez = Charger(actuel, bloc);
    EXPECT_TRUE(chez->NecessiteRechiffrement(TypeStrategieCertificatChiffrement::SCC_CertificatConfigure));
    EXPECT_TRUE(chez->MettreAJourSecretDansFlux(flux, TypeStrategieCertificatChiffrement::SCC_CertificatConfigure, 0, false));
    // The stream was at 0 before the call: the update restores the position after its search and
    // its writing.
    EXPECT_EQ(flux.GetPosition(), 0);
    const QByteArray apres = flux.Bytes();
    EXPECT_EQ(apres.size(), FluxBase(Avant, bloc, Apres).size());
    EXPECT_TRUE(apres.endsWith(Apres));
    // Starts at 3000 + 16 + 4 = 3020, the same place as the old block, since the update overwrites
    // without moving what follows.
    const QByteArray nouveau = apres.mid(Avant.size() + 16 + 4, TailleBlocSecret);
    // Different bytes alone would not prove much, as a change of filler would be enough; the
    // checks on relu establish that the secret is the same and the certificate the current one.
    EXPECT_NE(nouveau, bloc);
    // the same secret, now enciphered for the current certificate: nothing more to do
    const auto relu = Charger(actuel, nouveau);
    EXPECT_EQ(relu->GetChiffreurEnVigueur(TypeSensibiliteDonnees::SD_Normale)->Dechiffrer(donnee), "donnée");
    EXPECT_FALSE(relu->NecessiteRechiffrement(TypeStrategieCertificatChiffrement::SCC_CertificatConfigure));
    // A second update finds nothing to do and answers false, so a caller may repeat it on each
    // opening.
    EXPECT_FALSE(relu->MettreAJourSecretDansFlux(flux, TypeStrategieCertificatChiffrement::SCC_CertificatConfigure, 0, false));
}

TEST(SecretBase, StoredStringsConvertOnlyWhileAChangeIsPending)
{
    Serveur serveur(QStringLiteral("A"));
    const auto ancienneCle = ConstantesSecurite::CleBaseAncienne;
    const auto ancienVecteur = ConstantesSecurite::VecteurBaseAncienne;
    // Built from the constants, apart from the holder under test, so the strings below are
    // enciphered as in an old base and not by the code being checked.
    const RefPtr<IChiffreur> ancien = CreerChiffreurAESCBC(QByteArray(reinterpret_cast<const char*>(ancienneCle.data()), 16),
                                                           QByteArray(reinterpret_cast<const char*>(ancienVecteur.data()), 16));
    // a base written before it had a secret of its own
    const RefPtr<TGestionSecretChiffrementSymetrique> g(NewObject<TGestionSecretChiffrementSymetrique>(serveur.Gestion.Get()));
    const RefPtr<TChiffreurBase> base(NewObject<TChiffreurBase>());
    EXPECT_FALSE(base->ChangementDeSecretEnAttente());
    EXPECT_EQ(MessageDe([&] { base->ChiffrerDonnees("x", TypeSensibiliteDonnees::SD_Normale); }),
              "Exception: Chiffreur non assigné");
    base->SetGestionSecret(g.Get());
    // Stops the test here if no change is pending: the values would then be kept as stored and the
    // conversions below would mean nothing.
    ASSERT_TRUE(base->ChangementDeSecretEnAttente());

    const TypeNetChaineChiffree stocke{ancien->Chiffrer("1234Dupont")};
    const TypeChaineChiffree converti = stocke.EnChaineChiffree(base.Get());
    EXPECT_NE(converti.FValeurChiffree, stocke.FValeurChiffree);
    EXPECT_EQ(g->GetChiffreurEnVigueur(TypeSensibiliteDonnees::SD_Normale)->Dechiffrer(converti.FValeurChiffree), "1234Dupont");
    // a sensitive value stored as normal data moves to the sensitive cipher
    const TypeNetChaineChiffreeSensible sensible{ancien->Chiffrer("1234Secret")};
    // The flag selects the normal cipher for reading; the result is written with the sensitive
    // one. Read as sensitive data, the value would meet the wrong key.
    const TypeChaineChiffreeSensible s = sensible.EnChaineChiffreeSensible(base.Get(), true);
    EXPECT_EQ(g->GetChiffreurEnVigueur(TypeSensibiliteDonnees::SD_Sensible)->Dechiffrer(s.FValeurChiffree), "1234Secret");
    // An empty value stays empty even while a change is pending: there is nothing to decipher, and
    // absence must not become an enciphered block.
    EXPECT_TRUE(TypeNetChaineChiffree{}.EnChaineChiffree(base.Get()).FValeurChiffree.isEmpty());
    // the cipher's answer given once for many values: the same conversions, or the value as stored
    EXPECT_EQ(g->GetChiffreurEnVigueur(TypeSensibiliteDonnees::SD_Normale)->Dechiffrer(stocke.EnChaineChiffree(base.Get(), true).FValeurChiffree),
              "1234Dupont");
    // The base still has a change pending, yet the answer passed in wins and the value comes back
    // untouched. A caller must therefore ask again after the secret changes.
    EXPECT_EQ(stocke.EnChaineChiffree(base.Get(), false).FValeurChiffree, stocke.FValeurChiffree);
    const TypeNetChaineChiffreeSensible enSensible{
        g->GetChiffreurEnVigueur(TypeSensibiliteDonnees::SD_Sensible)->Chiffrer("1234Intime")};
    EXPECT_EQ(enSensible.EnChaineChiffreeSensible(base.Get(), false, false).FValeurChiffree, enSensible.FValeurChiffree);
    // This holder has no previous cipher for sensitive data, so the value is read with the one in
    // force and enciphered again with the same one; the text must survive.
    EXPECT_EQ(g->GetChiffreurEnVigueur(TypeSensibiliteDonnees::SD_Sensible)
                  ->Dechiffrer(enSensible.EnChaineChiffreeSensible(base.Get(), false, true).FValeurChiffree),
              "1234Intime");
    // Passing false does not keep this value as stored: being stored as normal data is enough, by
    // itself, to have it enciphered again as sensitive.
    EXPECT_EQ(g->GetChiffreurEnVigueur(TypeSensibiliteDonnees::SD_Sensible)
                  ->Dechiffrer(sensible.EnChaineChiffreeSensible(base.Get(), true, false).FValeurChiffree),
              "1234Secret");

    // Ends the pending change, so it must come after the conversions above: strings still under
    // the old key could no longer be read through the base.
    base->OublierChiffreursPrecedents();
    EXPECT_FALSE(base->ChangementDeSecretEnAttente());
    const TypeNetChaineChiffree courant{converti.FValeurChiffree};
    EXPECT_EQ(courant.EnChaineChiffree(base.Get()).FValeurChiffree, converti.FValeurChiffree);
    // no previous cipher left: mode 0 reads with the one in force
    EXPECT_EQ(base->DechiffrerDonnees(converti.FValeurChiffree, 0, TypeSensibiliteDonnees::SD_Normale), "1234Dupont");

    // with the check on reading, a value the cipher in force cannot read raises at once; a cut value, because a
    // value under another key still passes the padding check once in 256 keys
    const bool avant = GOptionsLibrairies.netbase.VerifierDechiffrementALaLecture;
    // The option is global to the process, hence the saved value put back at the end so that later
    // tests read under their usual setting.
    GOptionsLibrairies.netbase.VerifierDechiffrementALaLecture = true;
    const QByteArray coupe = converti.FValeurChiffree.left(converti.FValeurChiffree.size() - 1);
    EXPECT_EQ(MessageDe([&] { TypeNetChaineChiffree{coupe}.EnChaineChiffree(base.Get()); }),
              "EExceptionChiffrement: Échec de l'opération de chiffrement");
    GOptionsLibrairies.netbase.VerifierDechiffrementALaLecture = avant;
}

// The cipher a reader of many records asks once is the one each record would be deciphered with:
// mode 0 the previous one while it lasts, else the one in force; none where a record would raise.
TEST(SecretBase, TheCipherOfASeriesOfRecordsIsTheOneEachRecordUses)
{
    constexpr auto normale = TypeSensibiliteDonnees::SD_Normale;
    constexpr auto sensible = TypeSensibiliteDonnees::SD_Sensible;
    Serveur serveur(QStringLiteral("A"));
    const RefPtr<TChiffreurBase> base(NewObject<TChiffreurBase>());
    // Without a secret there is no cipher in any mode; asking for one gives an empty reference,
    // whereas deciphering a record raises.
    for (const int32_t mode : {0, 1, 2}) EXPECT_FALSE(base->ChiffreurDechiffrementDonnees(mode, normale));
    QByteArray clair;
    EXPECT_EQ(MessageDe([&] { base->DechiffrerDonneesDans("0123456789abcdef", 0, normale, clair); }),
              "Exception: Chiffreur non assigné");

    const RefPtr<TGestionSecretChiffrementSymetrique> g(NewObject<TGestionSecretChiffrementSymetrique>(serveur.Gestion.Get()));
    base->SetGestionSecret(g.Get());
    // a base written before it had a secret of its own: its normal data only have a previous cipher
    ASSERT_TRUE(g->GetChiffreurPrecedent(normale));
    ASSERT_FALSE(g->GetChiffreurPrecedent(sensible));
    EXPECT_EQ(base->ChiffreurDechiffrementDonnees(0, normale).Get(), g->GetChiffreurPrecedent(normale).Get());
    // Mode 0 falls back on the cipher in force when the level has no previous one, as is the case
    // for sensitive data here.
    EXPECT_EQ(base->ChiffreurDechiffrementDonnees(0, sensible).Get(), g->GetChiffreurEnVigueur(sensible).Get());
    for (const TypeSensibiliteDonnees s : {normale, sensible}) {
        EXPECT_EQ(base->ChiffreurDechiffrementDonnees(1, s).Get(), g->GetChiffreurEnVigueur(s).Get());
        // Mode 2 does not exist: no fallback applies to it, even though the base now has its
        // ciphers.
        EXPECT_FALSE(base->ChiffreurDechiffrementDonnees(2, s));
    }
    const QByteArray stocke = g->GetChiffreurPrecedent(normale)->Chiffrer("1234Dupont");
    QByteArray parBase, parSerie;
    base->DechiffrerDonneesDans(stocke, 0, normale, parBase);
    // The two paths, one asking for the cipher at each record and one asking once, must give the
    // same text from the same block.
    DechiffrerDonneesAvec(base->ChiffreurDechiffrementDonnees(0, normale).Get(), stocke, parSerie);
    EXPECT_EQ(parBase, "1234Dupont");
    EXPECT_EQ(parSerie, parBase);
    // a cut block raises the same for both
    const QByteArray coupe = stocke.left(stocke.size() - 1);
    EXPECT_EQ(MessageDe([&] { DechiffrerDonneesAvec(base->ChiffreurDechiffrementDonnees(0, normale).Get(), coupe, parSerie); }),
              MessageDe([&] { base->DechiffrerDonneesDans(coupe, 0, normale, parBase); }));
    EXPECT_EQ(MessageDe([&] { base->DechiffrerDonneesDans(coupe, 0, normale, parBase); }),
              "EExceptionChiffrement: Échec de l'opération de chiffrement");

    base->OublierChiffreursPrecedents();
    EXPECT_EQ(base->ChiffreurDechiffrementDonnees(0, normale).Get(), g->GetChiffreurEnVigueur(normale).Get());
}

TEST(SecretBase, PathsOfABaseFile)
{
    // The space before the extension goes too: removing ".base" leaves "Lycée 2026 ", which is
    // then trimmed. The spaces inside the name stay.
    EXPECT_EQ(CheminSansExtension(QStringLiteral("/srv/bases/Lycée 2026 .base")), QStringLiteral("/srv/bases/Lycée 2026"));
    EXPECT_EQ(MasqueDossierUtilisateurs(QStringLiteral("/srv/bases/lycee.base")),
              QStringLiteral("/srv/bases/lycee/UTILISATEURS/*.*"));
}

// Each record deciphered through the base takes the cipher a reader of a series would take, asked
// again for each record: a change of secret, or a previous cipher forgotten, between two records is
// followed at once.
TEST(SecretBase, EachRecordIsDecipheredWithTheCipherInPlaceForIt)
{
    constexpr auto normale = TypeSensibiliteDonnees::SD_Normale;
    constexpr auto sensible = TypeSensibiliteDonnees::SD_Sensible;
    Serveur serveur(QStringLiteral("A"));
    const RefPtr<TChiffreurBase> base(NewObject<TChiffreurBase>());
    // a base written before it had a secret of its own (its normal data have a previous cipher), and another secret
    const RefPtr<TGestionSecretChiffrementSymetrique> ancienne(NewObject<TGestionSecretChiffrementSymetrique>(serveur.Gestion.Get()));
    const RefPtr<TGestionSecretChiffrementSymetrique> autre = Nouveau(serveur);
    ASSERT_NE(ancienne->GetChiffreurPrecedent(normale).Get(), ancienne->GetChiffreurEnVigueur(normale).Get());
    // A change made to the base, with the label shown when a check fails after it. The steps run
    // in order on the same objects, each starting from the state the previous one left.
    struct Etape
    {
        const char* Quoi;
        std::function<void()> Faire;
    };
    const Etape etapes[] = {
        {"le secret d'avant", [&] { base->SetGestionSecret(ancienne.Get()); }},
        {"un autre secret", [&] { base->SetGestionSecret(autre.Get()); }},
        {"le premier, son chiffreur précédent oublié",
         [&] {
             // The first holder has to be put back before its previous ciphers are dropped, so
             // that the base is seen to follow a change made inside the holder it already has.
             base->SetGestionSecret(ancienne.Get());
             ancienne->OublierChiffreursPrecedents();
         }},
    };
    for (const Etape& e : etapes) {
        e.Faire();
        for (const int32_t mode : {0, 1})
            for (const TypeSensibiliteDonnees s : {normale, sensible}) {
                SCOPED_TRACE(testing::Message() << e.Quoi << ", mode " << mode << ", sensible " << (s == sensible));
                const RefPtr<IChiffreur> attendu = base->ChiffreurDechiffrementDonnees(mode, s);
                ASSERT_TRUE(attendu);
                QByteArray clair;
                // Enciphered with the expected cipher and deciphered by the base's own choice:
                // another key would raise or give another text.
                base->DechiffrerDonneesDans(attendu->Chiffrer("1234Dupont"), mode, s, clair);
                EXPECT_EQ(clair, "1234Dupont");
            }
        QByteArray clair;
        EXPECT_EQ(MessageDe([&] { base->DechiffrerDonneesDans("0123456789abcdef", 2, normale, clair); }),
                  "Exception: Chiffreur non assigné") << e.Quoi;
    }
}

// A record written through the base is enciphered with the cipher in force at that moment, asked
// without a reference as with one: never a previous cipher, and a change of secret followed.
TEST(SecretBase, TheCipherInForceWithoutAReferenceFollowsTheSecret)
{
    constexpr auto normale = TypeSensibiliteDonnees::SD_Normale;
    Serveur serveur(QStringLiteral("A"));
    const RefPtr<TChiffreurBase> base(NewObject<TChiffreurBase>());
    EXPECT_EQ(base->ChiffreurChiffrementSansReference(normale), nullptr);
    const RefPtr<TGestionSecretChiffrementSymetrique> ancienne(NewObject<TGestionSecretChiffrementSymetrique>(serveur.Gestion.Get()));
    const RefPtr<TGestionSecretChiffrementSymetrique> autre = Nouveau(serveur);
    // If both were the same object, a previous cipher handed out by mistake would pass unnoticed
    // in the loop.
    ASSERT_NE(ancienne->GetChiffreurPrecedent(normale).Get(), ancienne->GetChiffreurEnVigueur(normale).Get());
    // Returning to the first holder after the second would reveal a pointer kept from an earlier
    // turn.
    for (TGestionSecretChiffrementSymetrique* g : {ancienne.Get(), autre.Get(), ancienne.Get()}) {
        base->SetGestionSecret(g);
        for (const TypeSensibiliteDonnees s : {normale, TypeSensibiliteDonnees::SD_Sensible}) {
            SCOPED_TRACE(testing::Message() << (g == autre.Get() ? "autre" : "ancienne") << ", sensible " << (s != normale));
            const RefPtr<IChiffreur> attendu = base->ChiffreurChiffrementDonnees(s);
            ASSERT_TRUE(attendu);
            EXPECT_EQ(base->ChiffreurChiffrementSansReference(s), attendu.Get());
            EXPECT_EQ(base->ChiffreurChiffrementSansReference(s), g->GetChiffreurEnVigueur(s).Get());
        }
    }
}

// A text read through the base takes the cipher the base answers for it at that moment, lent or
// not: a change of secret between two texts is followed at once.
TEST(SecretBase, TextsReadThroughTheBaseFollowItsSecret)
{
    Serveur serveur(QStringLiteral("A"));
    const RefPtr<TChiffreurBase> base(NewObject<TChiffreurBase>());
    const RefPtr<TGestionSecretChiffrementSymetrique> ancienne(NewObject<TGestionSecretChiffrementSymetrique>(serveur.Gestion.Get()));
    const RefPtr<TGestionSecretChiffrementSymetrique> autre = Nouveau(serveur);
    for (TGestionSecretChiffrementSymetrique* g : {ancienne.Get(), autre.Get(), ancienne.Get()}) {
        base->SetGestionSecret(g);
        for (const bool precedent : {false, true}) {
            SCOPED_TRACE(testing::Message() << (g == autre.Get() ? "autre" : "ancienne") << ", précédent " << precedent);
            // A combination without a cipher is passed over, since there is nothing to encipher
            // the sample with.
            if (const RefPtr<IChiffreur> c = base->GetChiffreurNormal(precedent)) {
                const TypeChaineChiffree t{ChiffrerTexteAvecChiffreur(QStringLiteral("Rue des Lilas"), c.Get())};
                EXPECT_EQ(t.EnClair(base.Get(), precedent), QStringLiteral("Rue des Lilas"));
                const TypeChaineChiffree u{ChiffrerTexteAvecChiffreur(QStringLiteral("rue des lilas"), c.Get())};
                // Comparer takes no choice of cipher, so it is tried only on texts enciphered with
                // the one in force. The two differ by case alone and must compare equal, although
                // their enciphered bytes differ.
                if (!precedent) EXPECT_EQ(t.Comparer(u, base.Get()), 0);
            }
            if (const RefPtr<IChiffreur> c = base->GetChiffreurSensible(precedent)) {
                const TypeChaineChiffreeSensible t{ChiffrerTexteAvecChiffreur(QStringLiteral("0601020304"), c.Get())};
                EXPECT_EQ(t.EnClair(base.Get(), precedent), QStringLiteral("0601020304"));
            }
        }
    }
    // without a secret the base lends nothing
    base->SetGestionSecret(nullptr);
    // The pointer lent comes from the holder, so once the holder is removed the answer is nil and
    // the call does not raise.
    EXPECT_EQ(base->ChiffreurSansReference(false, false), nullptr);
}
