// The registry over the file-backed store: per-user and per-machine roots, long values, a
// damaged file, and two processes sharing one file.
#include "core/system/Registre.h"
#include "platform/KeyValueStore.h"
#include "testing/CheminsEssai.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
struct Racines
{
    QTemporaryDir dossier;
    QString utilisateur = dossier.path() + "/u/registre.kv";
    QString machine = dossier.path() + "/m/registre.kv";
    Racines() { DefinirCheminsRegistre(utilisateur, machine); }
    ~Racines() { DefinirCheminsRegistre({}, {}); }
};
} // namespace

TEST(Registre, EcritureLectureEtErreurs)
{
    Racines r;
    ObjRegistre::TRegistre reg;
    reg.EcrireUserClef("Software\\Velloria Works\\Produit\\1.2", "Langue", "fr – été");
    EXPECT_FALSE(reg.fWasError);
    EXPECT_EQ(reg.LireUserClef("software\\velloria works\\produit\\1.2", "LANGUE"), "fr – été");
    EXPECT_FALSE(reg.fWasError);
    // The user's root is the user's alone; the machine's is readable by every user.
    EXPECT_FALSE(QFileInfo(r.utilisateur).permissions().testAnyFlags(QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther));
    KeyValueStore(r.machine).SetValue("K", "n", WinErr::REG_SZ, {});
    EXPECT_TRUE(QFileInfo(r.machine).permissions().testFlag(QFile::ReadOther));
    // Parents exist as keys of their own.
    EXPECT_EQ(KeyValueStore(r.utilisateur).OpenKey("Software\\Velloria Works"), 0u);

    EXPECT_EQ(reg.LireUserClef("Software\\Velloria Works\\Produit\\1.2", "Absente"), "");
    EXPECT_TRUE(reg.fWasError);
    EXPECT_EQ(reg.fErrorMessage, "Key \"Absente\" not found in path \"Software\\Velloria Works\\Produit\\1.2\"");
    EXPECT_EQ(reg.LireClef("Software\\Velloria Works\\Produit\\1.2", "Langue"), "");   // other root
    EXPECT_EQ(reg.fErrorMessage, "OpenKey failed for path \"Software\\Velloria Works\\Produit\\1.2\"");
    // A success clears the flag, not the text.
    reg.LireUserClef("Software\\Velloria Works\\Produit\\1.2", "Langue");
    EXPECT_FALSE(reg.fWasError);
    EXPECT_FALSE(reg.fErrorMessage.isEmpty());

    // A value reads back whole, however long, as long as the store can hold it.
    for (const qsizetype taille : {qsizetype(LongueurMaxRegistre), qsizetype(20000), qsizetype(1) << 20}) {
        const QString longue(taille, u'é');
        reg.EcrireUserClef("K", "Longue", longue);
        EXPECT_FALSE(reg.fWasError) << taille << " " << reg.fErrorMessage.toStdString();
        EXPECT_EQ(reg.LireUserClef("K", "Longue"), longue) << taille;
    }
    // one the store cannot hold is refused and the earlier value stays, and so does the rest
    reg.EcrireUserClef("K", "Longue", "avant");
    reg.EcrireUserClef("K", "Longue", QString(qsizetype(17) << 20, u'a'));
    EXPECT_TRUE(reg.fWasError);
    EXPECT_EQ(reg.LireUserClef("K", "Longue"), "avant");
    EXPECT_EQ(reg.LireUserClef("Software\\Velloria Works\\Produit\\1.2", "Langue"), "fr – été");
    // names are still held to the registry's limit
    reg.EcrireUserClef("K", QString(LongueurMaxRegistre + 1, u'n'), "x");
    EXPECT_TRUE(reg.fWasError);
}

TEST(Registre, EntiersDeLaMachine)
{
    Racines r;
    KeyValueStore machine(r.machine);
    ASSERT_EQ(machine.SetValue("Software\\Velloria Works\\Traces", "EtatsServeur", WinErr::REG_DWORD, QByteArray("\x07\x01\x00\x00", 4)), 0u);
    ASSERT_EQ(machine.SetValue("Software\\Velloria Works\\Traces", "Gros", WinErr::REG_SZ, QByteArray(10, 'x')), 0u);
    VCLRegis::TRegistre reg;
    reg.Chemin = "Software\\Velloria Works\\Traces";
    EXPECT_EQ(reg.LireEntier("EtatsServeur", 9, VCLRegis::TypeVueRegistre::Vue64), 0x107u);
    EXPECT_FALSE(reg.Erreur);
    EXPECT_EQ(reg.LireEntier("Gros", 9), 9u);
    EXPECT_TRUE(reg.Erreur);
    reg.Chemin = "Software\\Absente";
    EXPECT_EQ(reg.LireEntier("EtatsServeur", 42), 42u);
    EXPECT_EQ(reg.MessageErreur, "Échec à l'ouverture de la clé de registre \"Software\\Absente\". Erreur #2");
}

TEST(Registre, FichierIlisibleMisDeCote)
{
    Racines r;
    QDir().mkpath(QFileInfo(r.utilisateur).path());
    for (const QByteArray& abime : {QByteArray("VWKV 1\nV 1 =a =00\n"), QByteArray("VWKV 1\nK =%4\n"), QByteArray("VWKV 1\nK =a\nV x =n =0\n"),
                                    QByteArray("VWKV 1\nK =a\nV 1 =n =0g\n"), QByteArray("autre chose"), QByteArray("VWKV 1\nK =a\nV 1 =n =abc\n")}) {
        QFile f(r.utilisateur);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(abime);
        f.close();
        ObjRegistre::TRegistre reg;
        EXPECT_EQ(reg.LireUserClef("a", "n"), "") << abime.constData();
        EXPECT_TRUE(reg.fWasError);
        reg.EcrireUserClef("a", "n", "v");
        EXPECT_FALSE(reg.fWasError);
        EXPECT_EQ(reg.LireUserClef("a", "n"), "v");
        QFile aCote(r.utilisateur + ".illisible");
        ASSERT_TRUE(aCote.open(QIODevice::ReadOnly));
        EXPECT_EQ(aCote.readAll(), abime);
        QFile::remove(r.utilisateur + ".illisible");
    }
}

TEST(Registre, DeuxProcessus)
{
    Racines r;
    // Two writers at once on one file: every value survives the other's rewrites.
    QList<QProcess*> processus;
    for (int p = 0; p < 2; ++p) {
        auto* proc = new QProcess;
        QString script;
        proc->setProgram(QStringLiteral("/bin/sh"));
        for (int i = 0; i < 15; ++i)
            script += QStringLiteral("'%1' '%2' '%3' write Partage V%4_%5 %5 || exit 1\n")
                          .arg(CheminEssai(REGISTRY_TOOL), r.utilisateur, r.machine).arg(p).arg(i);
        proc->setArguments({QStringLiteral("-c"), script});
        proc->start();
        processus.append(proc);
    }
    for (QProcess* proc : processus) {
        ASSERT_TRUE(proc->waitForFinished(120000));
        EXPECT_EQ(proc->exitCode(), 0) << proc->readAllStandardError().toStdString();
        delete proc;
    }
    ObjRegistre::TRegistre reg;
    for (int p = 0; p < 2; ++p)
        for (int i = 0; i < 15; ++i) EXPECT_EQ(reg.LireUserClef("Partage", QStringLiteral("V%1_%2").arg(p).arg(i)), QString::number(i));

    // And what this process writes, the other reads.
    reg.EcrireUserClef("Partage", "DepuisTest", "bonjour");
    QProcess lecteur;
    lecteur.start(CheminEssai(REGISTRY_TOOL), {r.utilisateur, r.machine, "read", "Partage", "DepuisTest"});
    ASSERT_TRUE(lecteur.waitForFinished(60000));
    EXPECT_EQ(lecteur.readAllStandardOutput().trimmed(), "bonjour");
}
