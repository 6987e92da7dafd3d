// What this host reports: the fixed switches, the description line, drive probes, handles.
#include "core/system/InfoSysteme.h"
#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(InfoSysteme, RestrictionsEtDescription)
{
    // Has to come before GetInfoOS, which copies the "Linux" text on its first use and keeps it;
    // otherwise the description line checked below would lack its last part.
    DefinirRestrictionsApiWindows();
    const TypeRestrictionsApiWindows& r = RestrictionsApiWindows;
    EXPECT_TRUE(r.Definies);
    EXPECT_FALSE(r.SansPreferencesLinguistiquesProcessus);
    EXPECT_FALSE(r.WinhttpSansSupportTls1_3);
    EXPECT_TRUE(r.SansSupportITaskBarList234);
    EXPECT_EQ(r.InformationsComplementairesUserAgent, "Linux");

    const TypeInfoOS info = GetInfoOS();
    EXPECT_TRUE(QRegularExpression("^\\d+\\.\\d+\\.\\d+$").match(info.Version).hasMatch()) << info.Version.toStdString();
    EXPECT_EQ(GetInfoOSEnChaine(), "Version=" + info.Version + ";ServicePack=" + info.ServicePack + ";Type=VER_NT_SERVER"
                                       + ";ArchitectureProcesseur=" + info.ProcesseurArchitecture + ";RestrictionsApiWindows=Linux");
    // Works on a copy, so clearing the text leaves the shared record intact for other tests.
    TypeInfoOS sansComplement = info;
    sansComplement.InformationsComplementaires.clear();
    EXPECT_FALSE(sansComplement.EnChaine().contains("Restrictions"));
}

TEST(InfoSysteme, Disques)
{
    QTemporaryDir dossier;
    QString message;
    // With true as the last argument the new folder itself is probed, not the mount point that
    // holds it, so it is seen as empty. This also fills message, which the later failing probe
    // overwrites.
    EXPECT_EQ(TDisqueInfos::GetStatutDisque(dossier.path(), &message, true), EDiskStatus::DS_DiskIsEmpty);
    EXPECT_TRUE(TDisqueInfos::LeDisqueEstPret(dossier.path(), nullptr, true));
    QFile f(dossier.path() + "/x");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_EQ(TDisqueInfos::GetStatutDisque(dossier.path(), nullptr, true), EDiskStatus::DS_DiskHasFiles);
    EXPECT_EQ(TDisqueInfos::GetStatutDisque(dossier.path() + "/absent", &message, true), EDiskStatus::DS_PathNotFound);
    // The separator is added to the path before it goes between the parentheses.
    EXPECT_TRUE(message.endsWith(" (" + dossier.path() + "/absent/)")) << message.toStdString();
    EXPECT_FALSE(TDisqueInfos::LeDisqueEstPret(dossier.path() + "/absent", nullptr, true));
    // Not a drive: cut to the mount point that holds the path, which has entries.
    EXPECT_EQ(TDisqueInfos::GetStatutDisque(dossier.path() + "/absent/f", nullptr, false), EDiskStatus::DS_DiskHasFiles);
    // These go straight to the code table, for cases a test cannot easily provoke on a real disk.
    // The value 0x80030013 does not fit a signed 32-bit integer, and 5 has no case of its own.
    EXPECT_EQ(TDisqueInfos::StatutDeCode(21), EDiskStatus::DS_NoDiskInDrive);
    EXPECT_EQ(TDisqueInfos::StatutDeCode(0x80030013), EDiskStatus::DS_DiskIsWriteProtected);
    EXPECT_EQ(TDisqueInfos::StatutDeCode(5), EDiskStatus::DS_UnKnown);

    // An empty name is the exception: it counts as not remote, whereas a pseudo file system and a
    // missing path both count as remote.
    EXPECT_FALSE(TVWPartition::EstDisqueDistant(""));
    EXPECT_TRUE(TVWPartition::EstDisqueDistant("/proc"));
    EXPECT_TRUE(TVWPartition::EstDisqueDistant(dossier.path() + "/absent"));
}

TEST(InfoSysteme, ProcessusEtHandles)
{
    EXPECT_GT(TMemory::ProcessMemory(), 0u);
    EXPECT_FALSE(GetNomUtilisateurCourant(0).isEmpty());
    // Only the end is compared, so the test does not depend on the host's name.
    EXPECT_TRUE(GetNomUtilisateurCourant(2).endsWith(u'\\' + GetNomUtilisateurCourant(0)));
    EXPECT_NO_THROW(GetIdSessionProcessus());

}

// polkit's checker stood in for by scripts: only its "authorised" (exit 0) makes an administrator;
// its challenge (the action asks a password), refusal, error or silence do not.
TEST(InfoSysteme, AdministrateurSelonPolkit)
{
    QTemporaryDir dossier;
    const QString arguments = dossier.filePath("arguments");
    struct Cas { const char* corps; bool autorise; };
    // Each body is the end of a fake checker. "kill -9 $$" makes the shell kill itself, which is
    // not a normal exit. "exec sleep 30" replaces the shell, so the kill after the timeout reaches
    // the sleeper itself.
    const Cas cas[] = {
        {"exit 0", true},
        {"exit 1", false},   // not authorised
        {"exit 2", false},   // challenge: authentication asked
        {"exit 126", false}, // no authority reachable
        {"kill -9 $$", false},
        {"exec sleep 30", false},
    };
    for (const Cas& c : cas) {
        const QString script = dossier.filePath("pkcheck");
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The arguments are written out before the body runs, so they can be checked even for the
        // scripts that are killed or time out.
        f.write("#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > '" + arguments.toUtf8() + "'\n" + c.corps + "\n");
        // Closed before it is run: Linux refuses to execute a file that is still open for writing.
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QElapsedTimer t;
        t.start();
        EXPECT_EQ(AutorisationPolkitSansInteraction(script, ActionPolkitConfigurationAdmin, 4242, 1500), c.autorise) << c.corps;
        // With 1500 ms the silent script costs at most about 1500 to start, 1500 to finish and
        // 1000 after the kill, 4000 in all.
        EXPECT_LT(t.elapsed(), 5000) << c.corps;
        QFile a(arguments);
        ASSERT_TRUE(a.open(QIODevice::ReadOnly)) << c.corps;
        EXPECT_EQ(QString::fromUtf8(a.readAll()),
                  "--action-id\nfr.velloriaworks.console-admin.configuration\n--process\n4242\n") << c.corps;
    }
    // A program that does not exist fails at the start, which is a plain false and not an
    // exception.
    EXPECT_FALSE(AutorisationPolkitSansInteraction(dossier.filePath("absent"), ActionPolkitConfigurationAdmin, 4242, 1500));
}
