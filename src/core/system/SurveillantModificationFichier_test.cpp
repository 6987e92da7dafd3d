// The watcher with a second process that changes the watched file and another file of its
// folder: one notification per real change, none for the other file, on the idle thread.
#include "core/system/SurveillantModificationFichier.h"
#include "platform/FolderWatch.h"
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <thread>

namespace {

class TTraitementTest : public TAvecInterfaces<TObjetInterfacable, ITraitementSurModificationFichier>
{
    VW_CLASS(TTraitementTest, TObjetInterfacable)
public:
    TTraitementTest() : inherited(true) {}
    void SurModificationFichier(const QString& ANomFichier) override
    {
        EXPECT_EQ(std::this_thread::get_id(), FThread);
        Fichiers.append(ANomFichier);
    }
    void SurErreurSurveillance(const QString&, const std::exception& AException) override { Erreurs.append(QString::fromUtf8(AException.what())); }
    QStringList Fichiers;
    QStringList Erreurs;
    std::thread::id FThread = std::this_thread::get_id();
};

// Runs the idle service for a while, as the main loop would.
void Tourner(TSurveillantModificationFichier& ASurveillant, int ADureeMs, const std::function<bool()>& AFini = nullptr)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ADureeMs) {
        ASurveillant.Executer();
        if (AFini && AFini()) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

} // namespace

TEST(SurveillantModificationFichier, UneNotificationParChangement)
{
    QTemporaryDir dossier;
    const QString fichier = dossier.path() + "/config.xcfg";
    const QString autre = dossier.path() + "/autre.xcfg";
    {
        QFile f(fichier);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("initial");
    }
    RefPtr<TTraitementTest> traitement(NewObject<TTraitementTest>());
    RefPtr<TSurveillantModificationFichier> surveillant(
        NewObject<TSurveillantModificationFichier>(fichier, traitement.Get(), WinErr::FILE_NOTIFY_CHANGE_LAST_WRITE));

    // The other process is a shell: an append (one change of the time), a save through a
    // temporary file renamed over the file, a touch; "autre" appends to another file.
    QProcess ecrivain;
    ecrivain.start(QStringLiteral("/bin/sh"), {"-s"});
    ASSERT_TRUE(ecrivain.waitForStarted());
    const auto faire = [&](const char* AOperation, const QString& AChemin) {
        const QString f = u'\'' + AChemin + u'\'';
        QString commande;
        if (qstrcmp(AOperation, "renommer") == 0)
            commande = "printf 'nouveau\\n' > " + f + ".tmp && mv -f " + f + ".tmp " + f;
        else if (qstrcmp(AOperation, "toucher") == 0)
            commande = "touch -m " + f;
        else
            commande = "printf 'ligne\\n' >> " + f;
        ecrivain.write((commande + " && echo ok || echo echec\n").toUtf8());
        EXPECT_TRUE(ecrivain.waitForReadyRead(30000));
        EXPECT_EQ(ecrivain.readLine().trimmed(), "ok") << AOperation;
    };

    // Another file first: the stored time starts from the watched file's own time.
    faire("autre", autre);
    Tourner(*surveillant, 600);
    EXPECT_EQ(traitement->Fichiers.size(), 0);

    int attendu = 0;
    for (const char* operation : {"ecrire", "renommer", "toucher", "ecrire"}) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));   // a new millisecond
        faire(operation, fichier);
        ++attendu;
        Tourner(*surveillant, 5000, [&] { return traitement->Fichiers.size() >= attendu; });
        Tourner(*surveillant, 400);
        EXPECT_EQ(traitement->Fichiers.size(), attendu) << operation;
        faire("autre", autre);
        Tourner(*surveillant, 400);
        EXPECT_EQ(traitement->Fichiers.size(), attendu) << "autre après " << operation;
    }
    EXPECT_EQ(traitement->Fichiers.value(0), fichier);

    // Without a handler nothing is called, even when the file changes.
    surveillant->LibererTraitement();
    faire("ecrire", fichier);
    Tourner(*surveillant, 400);
    EXPECT_EQ(traitement->Fichiers.size(), attendu);
    ecrivain.closeWriteChannel();
    ecrivain.waitForFinished();
    EXPECT_TRUE(traitement->Erreurs.isEmpty());
}

TEST(SurveillantModificationFichier, DossierAbsent)
{
    QTemporaryDir dossier;
    RefPtr<TTraitementTest> traitement(NewObject<TTraitementTest>());
    RefPtr<TSurveillantModificationFichier> surveillant(
        NewObject<TSurveillantModificationFichier>(dossier.path() + "/absent/f.xcfg", traitement.Get(), 16u));
    Tourner(*surveillant, 5000, [&] { return !traitement->Erreurs.isEmpty(); });
    ASSERT_EQ(traitement->Erreurs.size(), 1);
    EXPECT_TRUE(traitement->Erreurs[0].contains("FindFirstChangeNotification")) << traitement->Erreurs[0].toStdString();
    // No new worker before the delay: no second error.
    Tourner(*surveillant, 300);
    EXPECT_EQ(traitement->Erreurs.size(), 1);
}
