/*
 * Checks the slot limit with real processes: the test program starts itself again, filtered to a
 * single test, and an environment variable turns that run into a copy that asks for a slot and
 * reports on its standard output. TCopie starts such a copy, reads its lines and kills it, while
 * the fixture moves the lock files to a temporary folder so that they stay apart from those of the
 * session running the tests. The other tests check names, paths and a slot that cannot be opened,
 * inside one process.
 */
#include "application/GestionInstancesApplication.h"
#include "application/IdentiteEssai_testsupport.h"
#include "network/MessagesInterProcessus.h"
#include "platform/HostInfo.h"
#include "platform/NamedLock.h"
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace EssaiGestionInstances {

// Must stay equal to the suite and test name below: it is the filter given to the started copies,
// and that test is the one that calls Copie.
constexpr char NomTest[] = "GestionInstancesApplication.CopiesOfTheTestProgram";

// One copy: "max;suffix" in VW_INSTANCE_ESSAI. It prints "PRIS" and listens (printing
// "RECU <session>" for each copy that asks it forward), or prints "REFUS <reason>" and ends.
void Copie(const QByteArray& AConsigne)
{
    // "3;LOCAL" gives a maximum of 3 and the suffix LOCAL. A missing part reads as empty, so a
    // missing maximum becomes 0 and the copy is refused.
    const QList<QByteArray> parties = AConsigne.split(';');
    const int32_t max = parties.value(0).toInt();
    const RefPtr<IInformationApplication> information = NouvelleInformationEssai();
    // Holds the slot for as long as this function runs, hence through the event loop at its end.
    const RefPtr<TGestionInstancesApplication> instances(
        NewObject<TGestionInstancesApplication>(information.Get(), false, 4, QString::fromUtf8(parties.value(1))));
    QString message;
    // Broadcasting is on, so a refused copy is what makes the running one print its "RECU" line.
    if (!instances->VerifierInstance(max, message, true)) {
        std::printf("REFUS %s\n", message.toUtf8().constData());
        // Standard output is a pipe here and would be buffered; without the flush the parent would
        // not see the line in time.
        std::fflush(stdout);
        return;
    }
    TEcouteMessageInterProcessus ecoute(instances->GetMessage(), [](uint32_t ASession) {
        std::printf("RECU %u\n", ASession);
        std::fflush(stdout);
    });
    // Printed only once the listener exists: the parent waits for this line before it starts the
    // next copy, whose message could otherwise come too early.
    std::printf("PRIS\n");
    std::fflush(stdout);
    QEventLoop boucle;
    // Ends the copy after a minute should its parent never kill it.
    QTimer::singleShot(60000, &boucle, &QEventLoop::quit);
    boucle.exec();
}

class TCopie
{
public:
    TCopie(const QString& ADossier, int32_t AMax, const QString& ASuffixe, const QString& ASession = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Without a given session the copy inherits the parent's environment, from which SetUp has
        // removed the session.
        if (!ASession.isEmpty()) env.insert(QStringLiteral("XDG_SESSION_ID"), ASession);
        // All copies of a test must share this folder, otherwise they would not compete for the
        // same lock files.
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), ADossier);
        env.insert(QStringLiteral("VW_INSTANCE_ESSAI"), QString::number(AMax) + u';' + ASuffixe);
        FProcessus.setProcessEnvironment(env);
        // Errors of the copy go straight to the parent's error output, leaving only its standard
        // output to be read here.
        FProcessus.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        FProcessus.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + QLatin1String(NomTest)});
    }
    ~TCopie()
    {
        FProcessus.kill();
        // Waiting makes sure the process, and with it its lock, is gone before the test goes on.
        FProcessus.waitForFinished(5000);
    }
    // The first line the copy prints ("PRIS", "REFUS ..."), skipping the test runner's.
    QString Ligne(int ADelaiMs = 20000)
    {
        QElapsedTimer t;
        t.start();
        // Lines are consumed as they are read, so successive calls give successive reports:
        // "PRIS", then "RECU". A copy that ends or stays silent until the delay gives an empty
        // string, which fails the comparison.
        while (t.elapsed() < ADelaiMs) {
            while (FProcessus.canReadLine()) {
                const QString l = QString::fromUtf8(FProcessus.readLine()).trimmed();
                if (l.startsWith(QLatin1String("PRIS")) || l.startsWith(QLatin1String("REFUS")) ||
                    l.startsWith(QLatin1String("RECU")))
                    return l;
            }
            // A refused copy ends right after its line, so a stopped process is given up only once
            // no complete line is left to read.
            if (FProcessus.state() == QProcess::NotRunning && !FProcessus.canReadLine()) return {};
            // Short waits let the loop check the total delay and the state of the process again.
            FProcessus.waitForReadyRead(100);
        }
        return {};
    }
    void Tuer()
    {
        ::kill(pid_t(FProcessus.processId()), SIGKILL);
        // The slot is free only once the process is really dead, so the next copy must not start
        // before.
        FProcessus.waitForFinished(5000);
    }

private:
    QProcess FProcessus;
};

class GestionInstancesApplication : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Saved before the early return, because TearDown puts it back in a started copy too.
        FAncien = qgetenv("XDG_RUNTIME_DIR");
        // a copy keeps the folder its starter gave it
        if (qEnvironmentVariableIsSet("VW_INSTANCE_ESSAI")) return;
        FSession = qgetenv("XDG_SESSION_ID");
        // With no session the lock name equals the slot name, which lets Pris open the locks by
        // slot name alone.
        qunsetenv("XDG_SESSION_ID");
        qputenv("XDG_RUNTIME_DIR", FDossier.path().toLocal8Bit());
        FInformation = NouvelleInformationEssai();
    }
    void TearDown() override
    {
        qputenv("XDG_RUNTIME_DIR", FAncien);
        // Null means the variable was not set, or that this is a started copy, where SetUp
        // returned before reading it; in both cases it is left alone.
        if (!FSession.isNull()) qputenv("XDG_SESSION_ID", FSession);
    }

    QString Nom(const QString& ASuffixe)
    {
        // A throwaway object is enough, since building one computes the name without taking a
        // slot.
        const RefPtr<TGestionInstancesApplication> g(NewObject<TGestionInstancesApplication>(FInformation.Get(), false, 4, ASuffixe));
        return g->GetNom();
    }
    // The slot's lock is held by some copy.
    bool Pris(const QString& ANomEmplacement)
    {
        NamedLock verrou;
        // Only a timeout counts as held: a lock that cannot be opened gives false here, unlike in
        // the class under test. A lock obtained by this check goes away with the local object.
        return verrou.OpenForUser(ANomEmplacement) == 0 && verrou.Acquire(0) == WinErr::WAIT_TIMEOUT;
    }

    QTemporaryDir FDossier;
    QByteArray FAncien;
    QByteArray FSession;
    RefPtr<IInformationApplication> FInformation;
};

TEST_F(GestionInstancesApplication, CopiesOfTheTestProgram)
{
    // The same test plays both parts: with the variable set it is a started copy, without it the
    // parent that leads the scenario.
    const QByteArray consigne = qgetenv("VW_INSTANCE_ESSAI");
    if (!consigne.isEmpty()) {
        Copie(consigne);
        return;
    }
    const QString dossier = FDossier.path();
    uint32_t session = 0;
    ASSERT_TRUE(HostInfo::SessionId(session));
    {
        // one copy: the second is refused with the one-copy text, and its message reaches the first
        // with its session
        TCopie a(dossier, 1, QStringLiteral("LOCAL"));
        ASSERT_EQ(a.Ligne(), QStringLiteral("PRIS"));
        TCopie b(dossier, 1, QStringLiteral("LOCAL"));
        // Reading this line also orders the steps: the refused copy prints it after its broadcast.
        EXPECT_EQ(b.Ligne(), QStringLiteral("REFUS Cette application ne peut être lancée qu'une seule fois sur ce poste."));
        EXPECT_EQ(a.Ligne(), QStringLiteral("RECU %1").arg(session));
        // a copy in the other mode is not excluded
        TCopie distant(dossier, 1, QStringLiteral("DISTANT"));
        // The suffix is part of the name, so DISTANT has a slot 1 of its own while LOCAL's is
        // held.
        EXPECT_EQ(distant.Ligne(), QStringLiteral("PRIS"));
        // nor one of another login session
        TCopie autreSession(dossier, 1, QStringLiteral("LOCAL"), QStringLiteral("7"));
        // Its lock name ends with "@session-7", so it does not meet the lock of the first copy.
        EXPECT_EQ(autreSession.Ligne(), QStringLiteral("PRIS"));
        // a killed holder frees its slot
        a.Tuer();
        TCopie c(dossier, 1, QStringLiteral("LOCAL"));
        // The maximum is still 1, so this succeeds only if the death of the first copy released
        // the lock.
        EXPECT_EQ(c.Ligne(), QStringLiteral("PRIS"));
    }
    {
        // three copies take the slots Nom, Nom2 and Nom3; the fourth is refused
        std::vector<std::unique_ptr<TCopie>> copies;
        for (int i = 0; i < 3; ++i) {
            copies.push_back(std::make_unique<TCopie>(dossier, 3, QStringLiteral("LOCAL")));
            // Each copy must report before the next one starts, so the slots are taken one at a
            // time.
            ASSERT_EQ(copies.back()->Ligne(), QStringLiteral("PRIS")) << i;
        }
        const QString nom = Nom(QStringLiteral("LOCAL"));
        EXPECT_TRUE(Pris(nom));
        EXPECT_TRUE(Pris(nom + QStringLiteral("2")));
        EXPECT_TRUE(Pris(nom + QStringLiteral("3")));
        // The copies were given a maximum of 3, so none of them tried a fourth slot.
        EXPECT_FALSE(Pris(nom + QStringLiteral("4")));
        TCopie quatrieme(dossier, 3, QStringLiteral("LOCAL"));
        EXPECT_EQ(quatrieme.Ligne(), QStringLiteral("REFUS Cette application ne peut être lancée que 3 fois sur ce poste."));
        const RefPtr<TGestionInstancesApplication> g(NewObject<TGestionInstancesApplication>(FInformation.Get(), false, 4,
                                                                                            QStringLiteral("LOCAL")));
        EXPECT_TRUE(g->InstanceExistante(3));
        EXPECT_FALSE(g->PrendreInstance(3));
        // The maximum belongs to each call and is not stored: slots 1 to 3 are still held, and
        // allowing 4 reaches the free slot.
        EXPECT_TRUE(g->PrendreInstance(4));
    }
}

TEST_F(GestionInstancesApplication, NamesOfTheSlotsAndTheirKey)
{
    const RefPtr<IInformationApplication> info(NewObject<TInformationApplication>(
        QStringLiteral("Console"), TypeProduitVelloriaWorks::PVW_MD, TypeGenreApplicationVelloria::GAV_AdminServeurDonnees,
        TypeVersion{2024, 0, 1, 5}, TypePlateforme{}, TypePaysDistribution::FRANCE, SourceEnvironnement::Aucune));
    const QString application = info->GetNomApplication();
    EXPECT_EQ(TGestionInstancesApplication::Cle(info.Get(), 4), application + QStringLiteral("2024.0.1.5FRANCE"));
    // Cutting 2024.0.1.5 to two numbers leaves "2024.0", so versions that differ only further on
    // share their slots.
    EXPECT_EQ(TGestionInstancesApplication::Cle(info.Get(), 2), application + QStringLiteral("2024.0FRANCE"));
    const RefPtr<TGestionInstancesApplication> local(NewObject<TGestionInstancesApplication>(info.Get(), false, 4, QStringLiteral("LOCAL")));
    const RefPtr<TGestionInstancesApplication> global(NewObject<TGestionInstancesApplication>(info.Get(), true, 2, QStringLiteral("X")));
    EXPECT_EQ(local->GetNom(), QStringLiteral("Local\\") + application + QStringLiteral("2024.0.1.5FRANCELOCAL"));
    EXPECT_EQ(global->GetNom(), QStringLiteral("Global\\") + application + QStringLiteral("2024.0FRANCEX"));
    EXPECT_NE(local->GetMessage(), 0u);
    // The message is registered under the full name, so different names must not wake each other's
    // copies.
    EXPECT_NE(local->GetMessage(), global->GetMessage());
    const QString n = local->GetNom();
    EXPECT_EQ(TGestionInstancesApplication::NomEmplacement(n, 1), n);
    EXPECT_EQ(TGestionInstancesApplication::NomEmplacement(n, 2), n + QStringLiteral("2"));
    EXPECT_EQ(TGestionInstancesApplication::NomEmplacement(n, 3), n + QStringLiteral("3"));
    // "Local" slots lie in the user's own folder, out of other users' reach
    EXPECT_TRUE(local->FichierEmplacement(2).startsWith(FDossier.path() + QStringLiteral("/velloria-locks/")));
}

TEST_F(GestionInstancesApplication, ASlotThisCopyCannotOpenCountsAsTaken)
{
    const RefPtr<TGestionInstancesApplication> g(NewObject<TGestionInstancesApplication>(FInformation.Get(), false, 4,
                                                                                        QStringLiteral("LOCAL")));
    const QString fichier = g->FichierEmplacement(1);
    // The folder must exist before a link can be placed in it.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(fichier).absolutePath()));
    // a link in place of the lock file is never followed
    ASSERT_TRUE(QFile::link(FDossier.filePath(QStringLiteral("ailleurs")), fichier));
    QString message;
    // Opening slot 1 fails, and a failed opening is reported as an existing copy even though none
    // is running.
    EXPECT_TRUE(g->InstanceExistante(1));
    EXPECT_FALSE(g->VerifierInstance(1, message, false));
    EXPECT_FALSE(message.isEmpty());
    // Slot 1 is passed over and slot 2 is free, so the copy starts, and the reason left by the
    // refusal above is cleared.
    EXPECT_TRUE(g->VerifierInstance(2, message, false));
    EXPECT_TRUE(message.isEmpty());
    // The target of the link must not have been created by the attempts to open the lock.
    EXPECT_FALSE(QFile::exists(FDossier.filePath(QStringLiteral("ailleurs"))));
}

} // namespace EssaiGestionInstances
