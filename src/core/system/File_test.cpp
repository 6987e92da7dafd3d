// Files and folders on a real temporary tree: size texts, deletion that never follows links,
// creation, write rights and temporary names.
#include "core/system/Directory.h"
#include "core/EcritureAtomique.h"
#include "core/system/File.h"
#include "testing/TailleFichiersLimitee.h"
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
void Ecrire(const QString& AChemin, const QByteArray& AContenu = "x")
{
    QFile f(AChemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(AContenu);
}
QByteArray Contenu(const QString& AChemin)
{
    QFile f(AChemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(absent)");
}
} // namespace

// A disk that takes no more byte: the write seems to pass (the bytes wait in the buffer), the
// old file must stay whole and the failure be told, by the save itself and by a replacing copy.
TEST(File, AWriteTheDiskRefusesLeavesTheOldFile)
{
    QTemporaryDir d;
    const QString cible = d.filePath(QStringLiteral("reglages.ini")), source = d.filePath(QStringLiteral("neuf.ini"));
    Ecrire(cible, "ancien contenu\n");
    Ecrire(source, QByteArray(4000, 'n'));
    {
        TTailleFichiersLimitee plein(0);
        ASSERT_TRUE(plein.Active);
        QSaveFile f(cible);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        EXPECT_EQ(f.write(QByteArray(100, 'x')), 100);
        EXPECT_FALSE(ValiderFichier(f));
        EXPECT_FALSE(TFile::DoCopy(source, cible, true));
    }
    EXPECT_EQ(Contenu(cible), "ancien contenu\n");
    EXPECT_EQ(QDir(d.path()).entryList(QDir::Files).size(), 2) << "no temporary file left";
    QSaveFile f(cible);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("nouveau\n");
    EXPECT_TRUE(ValiderFichier(f));
    EXPECT_EQ(Contenu(cible), "nouveau\n");
}

TEST(File, TailleEnChaine)
{
    struct Cas { uint64_t taille; const char* attendu; };
    const Cas cas[] = {
        {0, "0,00o."}, {1023, "1023o."}, {1024, "1,00Ko"}, {1536, "1,50Ko"}, {10485760, "10,0Mo"},
        {uint64_t(150) << 20, "150Mo"}, {uint64_t(2) << 40, "2,00To"}, {uint64_t(5000) << 40, "5000To"},
        {UINT64_MAX, "16777216To"},
    };
    for (const Cas& c : cas) EXPECT_EQ(TFile::TailleEnChaine(c.taille), QString::fromUtf8(c.attendu)) << c.taille;
}

TEST(Directory, SuppressionNeSuitPasLesLiens)
{
    QTemporaryDir racine;
    const QString r = racine.path();
    // Outside the folder to empty: what the links point to must survive.
    ASSERT_TRUE(QDir().mkpath(r + "/dehors/sous"));
    Ecrire(r + "/dehors/precieux.txt");
    Ecrire(r + "/dehors/sous/aussi.txt");
    ASSERT_TRUE(QDir().mkpath(r + "/cible/a/b"));
    Ecrire(r + "/cible/a/b/f.txt");
    Ecrire(r + "/cible/.cache");
    Ecrire(r + "/cible/lecture_seule.txt");
    QFile::setPermissions(r + "/cible/lecture_seule.txt", QFile::ReadOwner);
    ASSERT_TRUE(QFile::link(r + "/dehors", r + "/cible/lien_dossier"));
    ASSERT_TRUE(QFile::link(r + "/dehors/precieux.txt", r + "/cible/a/lien_fichier"));
    ASSERT_TRUE(QFile::link(r + "/nulle_part", r + "/cible/lien_casse"));
    // A sub-folder without write permission is opened up, not skipped.
    ASSERT_TRUE(QDir().mkpath(r + "/cible/ferme"));
    Ecrire(r + "/cible/ferme/f");
    QFile::setPermissions(r + "/cible/ferme", QFile::ReadOwner | QFile::ExeOwner);

    EXPECT_FALSE(TDirectory::Delete(r + "/cible", false));
    EXPECT_TRUE(TDirectory::Exists(r + "/cible"));

    EXPECT_TRUE(TDirectory::Delete(r + "/cible", true));
    EXPECT_FALSE(QFileInfo::exists(r + "/cible"));
    EXPECT_TRUE(QFile::exists(r + "/dehors/precieux.txt"));
    EXPECT_TRUE(QFile::exists(r + "/dehors/sous/aussi.txt"));

    // A link given as the folder itself: the link goes, its target stays.
    ASSERT_TRUE(QFile::link(r + "/dehors", r + "/lien"));
    EXPECT_TRUE(TDirectory::Delete(r + "/lien", true));
    EXPECT_FALSE(QFileInfo(r + "/lien").isSymLink());
    EXPECT_TRUE(QFile::exists(r + "/dehors/sous/aussi.txt"));

    // Emptying through a link given as the folder: refused, the target and its sub-folders kept.
    ASSERT_TRUE(QFile::link(r + "/dehors", r + "/lien2"));
    EXPECT_FALSE(TDirectory::DeleteContent(r + "/lien2", QStringLiteral("*.*")));
    EXPECT_FALSE(TDirectory::DeleteContent(r + "/lien2/", QStringLiteral("*.txt")));
    EXPECT_TRUE(QFile::exists(r + "/dehors/precieux.txt"));
    EXPECT_TRUE(QFile::exists(r + "/dehors/sous/aussi.txt"));
    EXPECT_TRUE(QFileInfo(r + "/lien2").isSymLink());
}

TEST(Directory, FiltreEtCreation)
{
    QTemporaryDir racine;
    const QString r = racine.path();
    EXPECT_FALSE(TDirectory::CreateDirectory(""));
    EXPECT_TRUE(TDirectory::CreateDirectory(r + "/a/b/c"));
    EXPECT_TRUE(TDirectory::Exists(r + "/a/b/c"));
    Ecrire(r + "/a/x.log");
    Ecrire(r + "/a/y.txt");
    EXPECT_TRUE(TDirectory::DeleteContent(r + "/a", "*.log"));
    EXPECT_FALSE(QFile::exists(r + "/a/x.log"));
    EXPECT_TRUE(QFile::exists(r + "/a/y.txt"));
    EXPECT_TRUE(TDirectory::DeleteContent(r + "/absent", "*.*"));   // nothing matches
}

TEST(File, TempsTailleEtNoms)
{
    QTemporaryDir racine;
    const QString r = racine.path();
    EXPECT_EQ(TFile::LastWriteTime(r + "/absent"), 0);
    EXPECT_EQ(TFile::GetSize(r + "/absent"), 0);
    Ecrire(r + "/b.dat", QByteArray(1500, 'x'));
    QFile f(r + "/b.dat");
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const QDateTime quand(QDate(2024, 3, 5), QTime(14, 30, 15, 250));
    ASSERT_TRUE(f.setFileTime(quand, QFileDevice::FileModificationTime));
    f.close();
    // Local time, days since 1899-12-30.
    const double attendu = QDate(1899, 12, 30).daysTo(quand.date()) + quand.time().msecsSinceStartOfDay() / 86400000.0;
    EXPECT_NEAR(TFile::LastWriteTime(r + "/b.dat"), attendu, 1e-8);
    EXPECT_NEAR(TFile::LastWriteTime(r + "/*.dat"), attendu, 1e-8);
    EXPECT_EQ(TFile::GetSize(r + "/b.*"), 1500);

    EXPECT_EQ(TFile::ExpandName("f.txt"), QDir::currentPath() + "/f.txt");
    EXPECT_EQ(TFile::ExpandName("sous/f.txt"), "sous/f.txt");

    EXPECT_TRUE(TFile::DroitReelDEcrireDansRepertoire(r));
    EXPECT_FALSE(TFile::DroitReelDEcrireDansRepertoire(r + "/absent"));
    EXPECT_EQ(QDir(r).entryList(QDir::Files).size(), 1);   // the probe left nothing

    const QString nom = TFile::GetNomFichierTemporaire(r, "pre", ".tmp");
    EXPECT_TRUE(nom.startsWith(r + "/pre_{"));
    EXPECT_TRUE(nom.endsWith("}.tmp"));
    EXPECT_FALSE(QFile::exists(nom));
    const QString cree = TFile::CreerFichierTemporaire(r, "pre", ".tmp");
    EXPECT_TRUE(QFile::exists(cree));
    EXPECT_EQ(QFileInfo(cree).size(), 0);
    EXPECT_TRUE(TFile::GetNomFichierTemporaire("", "p", "").startsWith(QDir::tempPath() + "/p_{"));
}
