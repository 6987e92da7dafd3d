/*
 * Tests the archive formats and extensions, the renaming of duplicates, the hooks of the initial
 * articles manager, and the products, countries and distribution line declared elsewhere. Most
 * tests run a table of cases and print the failing input. The manager is driven through its
 * interface, as the base drives it, and the distribution line is read from a real file in a
 * temporary folder.
 */
#include "application/identite/InformationApplication.h"
#include "application/identite/InformationsSession.h"
#include "sessions/types/ConstantesBases.h"
#include "sessions/types/Drapeaux.h"
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(ConstantesBases, ArchiveFormatFromTheName)
{
    using F = TypeFormatFichierArchive;
    struct Cas
    {
        const char* Nom;
        F Format;
    };
    // Mixes names settled by the indexed extensions, such as "base.ARCH.ZIP", with names that
    // reach the later lists, such as "base.HMRL" and "base.zips". "notes.txt" and the empty name
    // match nothing and take the uncompressed format.
    for (const Cas& c : {Cas{"base.ARCH.ZIP", F::FA_ArchiveCompressee}, Cas{"base.sauvs", F::FA_ArchiveCompresseeChiffree},
                         Cas{"base.HMRL", F::FA_ArchiveCompressee}, Cas{"notes.txt", F::FA_ArchiveNonCompressee},
                         Cas{"base.sauv", F::FA_ArchiveNonCompressee}, Cas{"base.Archs", F::FA_ArchiveCompresseeChiffree},
                         Cas{"base.sauv.zip", F::FA_ArchiveCompressee}, Cas{"base.hokts", F::FA_ArchiveCompresseeChiffree},
                         Cas{"base.zips", F::FA_ArchiveCompresseeChiffree}, Cas{"", F::FA_ArchiveNonCompressee}})
        EXPECT_EQ(FormatFichierArchive(QString::fromLatin1(c.Nom)), c.Format) << c.Nom;
}

TEST(ConstantesBases, ExtensionTests)
{
    struct Cas
    {
        const char* Extension;
        bool Chiffree;
        bool Archive;
    };
    // One letter separates the two groups: ".hmrl" is an archive extension, ".HMRLS" an enciphered
    // one. ".arch" belongs to neither list, so both answers are false.
    for (const Cas& c : {Cas{".ARCHS", true, false}, Cas{".hphotos", false, true}, Cas{".arch", false, false},
                         Cas{".HMRLS", true, false}, Cas{".hmrl", false, true}, Cas{".HDocJointEtablissement", false, true},
                         Cas{".zip", false, true}, Cas{".zips", true, false}, Cas{"", false, false}}) {
        EXPECT_EQ(EstExtensionChiffree(QString::fromLatin1(c.Extension)), c.Chiffree) << c.Extension;
        EXPECT_EQ(EstExtensionArchive(QString::fromLatin1(c.Extension)), c.Archive) << c.Extension;
    }
    EXPECT_EQ(LibelleMenuArchivesChiffrees(true), QStringLiteral("chiffrée (*.archs) ..."));
    EXPECT_EQ(LibelleMenuArchivesChiffrees(false), QStringLiteral("chiffrée (*.archs, *.sauvs) ..."));
}

TEST(ConstantesBases, DuplicateNames)
{
    struct Cas
    {
        const char* Avant;
        const char* Apres;
        int32_t Fois;
    };
    // The suffix goes before the last dot only, hence "photo.v2_dupl.jpg". In ".cache" that dot is
    // the first character, so the suffix leads. A second pass on a name without a dot adds a
    // second suffix.
    for (const Cas& c : {Cas{"photo.jpg", "photo_dupl.jpg", 1}, Cas{"photo.v2.jpg", "photo.v2_dupl.jpg", 1},
                         Cas{"Dupont", "Dupont_dupl", 1}, Cas{"Dupont", "Dupont_dupl_dupl", 2},
                         Cas{"", "_dupl", 1}, Cas{".cache", "_dupl.cache", 1}}) {
        // NomDuplique changes its argument in place, so repeated passes build on each other.
        QString v = QString::fromLatin1(c.Avant);
        for (int32_t i = 0; i < c.Fois; ++i) NomDuplique(v);
        EXPECT_EQ(v, QString::fromLatin1(c.Apres)) << c.Avant;
    }
}

namespace {

// Records each hook call with its argument, which makes both the order and the forwarded value
// checkable. It overrides the hooks, not the interface methods, so the forwarding of the base
// class is what gets exercised.
class TGestionnaireEssai : public TGestionnaireArticlesInitiaux
{
    VW_CLASS(TGestionnaireEssai, TGestionnaireArticlesInitiaux)
public:
    QStringList Journal;
    void PostLecture(bool F) override { Journal << QStringLiteral("lecture %1").arg(F); }
    void PostLectureComplement(bool F) override { Journal << QStringLiteral("complement %1").arg(F); }
    void PostLectureNombre(int32_t N) override { Journal << QStringLiteral("nombre %1").arg(N); }
    // Opens the protected accessor to the test.
    IInterface* ContexteCourant() const { return Contexte(); }
};

} // namespace

TEST(ConstantesBases, InitialArticlesManagerHooks)
{
    RefPtr<TGestionnaireEssai> g(NewObject<TGestionnaireEssai>());
    // Calls go through the interface, so they reach the hooks by the same virtual path as the
    // base's own calls.
    IGestionnaireArticlesInitiaux* i = g.Get();
    i->PreparerArticlesInitiaux(false);
    i->CreerArticlesInitiaux(false);
    i->TerminerArticlesInitiaux(12);
    // false is written as 0 by arg, hence "lecture 0".
    EXPECT_EQ(g->Journal, (QStringList{"lecture 0", "complement 0", "nombre 12"}));
    RefPtr<TGestionnaireEssai> a(NewObject<TGestionnaireEssai>());
    RefPtr<TGestionnaireEssai> b(NewObject<TGestionnaireEssai>());
    i->SetContexte(static_cast<IGestionnaireArticlesInitiaux*>(a.Get()));
    // A second context replaces the first; the check below expects b, not a.
    i->SetContexte(static_cast<IGestionnaireArticlesInitiaux*>(b.Get()));
    // The expected pointer follows the same casts as the argument of SetContexte, so both sides
    // designate the same IInterface part of the object.
    EXPECT_EQ(g->ContexteCourant(), static_cast<IInterface*>(static_cast<IGestionnaireArticlesInitiaux*>(b.Get())));
    // the base class does nothing
    RefPtr<TGestionnaireArticlesInitiaux> vide(NewObject<TGestionnaireArticlesInitiaux>());
    // Passes if the call simply returns: the hook reached here has an empty body.
    static_cast<IGestionnaireArticlesInitiaux*>(vide.Get())->TerminerArticlesInitiaux(3);
}

TEST(ProduitsEtPays, CodesLabelsAndFlags)
{
    using P = TypeProduitVelloriaWorks;
    EXPECT_EQ(CodeProduit(P::PVW_NONASSIGNE), QString());
    EXPECT_EQ(LibelleProduit(P::PVW_NONASSIGNE), QString());
    // Numbers cast to the enumeration without naming a product must give empty texts, as
    // PVW_NONASSIGNE does.
    for (int32_t o : {17, 200, 255}) {
        EXPECT_EQ(CodeProduit(static_cast<P>(o)), QString()) << o;
        EXPECT_EQ(LibelleProduit(static_cast<P>(o)), QString()) << o;
    }
    EXPECT_EQ(CodeProduit(P::PVW_SCRIVOPRIM), QStringLiteral("SCRPRIM"));
    EXPECT_EQ(LibelleProduit(P::PVW_SCRIVOPRIM), QStringLiteral("SCRIVO Primaire"));
    EXPECT_EQ(LibelleProduit(P::PVW_MD), QStringLiteral("MERIDAL"));
    EXPECT_EQ(CodeProduit(P::PVW_CONSOLEHEBOKT), QStringLiteral("CONSOLEHEBOKT"));

    using Pays = TypePaysDistribution;
    EXPECT_EQ(NomImageDrapeau(Pays::USA), QStringLiteral("flagUS"));
    EXPECT_EQ(NomImageDrapeau(Pays::FRANCE), QStringLiteral("flagFR"));
    // Having a picture name does not imply AvecDrapeau: France has "flagFR" and still answers
    // false.
    EXPECT_FALSE(AvecDrapeau(Pays::FRANCE));
    EXPECT_TRUE(AvecDrapeau(Pays::BELGIQUE));
    // every country's picture is among the program's resources
    for (int32_t o = 0; o < TraitsEnum<Pays>::Nombre; ++o) {
        // Walks the whole enumeration, so a country added without its 24 by 16 picture fails here
        // under the name of the picture.
        const QString nom = NomImageDrapeau(static_cast<Pays>(o));
        const QImage image(QStringLiteral(":/images/png/") + nom);
        EXPECT_FALSE(image.isNull()) << nom.toStdString();
        EXPECT_EQ(image.size(), QSize(24, 16)) << nom.toStdString();
    }
}

TEST(ProduitsEtPays, DistributionLineInLowerCaseWithBlanks)
{
    // The folder and its file are removed when this object goes out of scope.
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    struct Cas
    {
        const char* Ligne;
        bool Lu;
        TypePaysDistribution Pays;
    };
    // Lower case, surrounding blanks and a line ending are accepted. ESPAGNE is refused: the
    // reader returns false and leaves the country as it was.
    for (const Cas& c : {Cas{"  paysdistribution=belgique \r\n", true, TypePaysDistribution::BELGIQUE},
                         Cas{"PAYSDISTRIBUTION=USA", true, TypePaysDistribution::USA},
                         Cas{"PAYSDISTRIBUTION=ESPAGNE", false, TypePaysDistribution::MAROC}}) {
        const QString nom = dossier.filePath(QStringLiteral("console.distrib"));
        QFile f(nom);
        // The cases reuse one path, so the file is emptied each time; otherwise the end of a
        // longer earlier line could remain after a shorter one.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.Ligne);
        // Closing flushes the line to disk before the reader opens the file by name.
        f.close();
        // No accepted line yields MAROC, so a successful read must change it and a refused one
        // must leave it.
        TypePaysDistribution pays = TypePaysDistribution::MAROC;
        EXPECT_EQ(TInformationApplicationCommuneVelloria::LirePaysDistribution(nom, pays), c.Lu) << c.Ligne;
        EXPECT_EQ(pays, c.Pays) << c.Ligne;
    }
}
