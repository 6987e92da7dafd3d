// What this host reports: the fixed switches, the description line, drive probes, handles.
#include "core/system/InfoSysteme.h"
#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(InfoSysteme, RestrictionsEtDescription)
{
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
    TypeInfoOS sansComplement = info;
    sansComplement.InformationsComplementaires.clear();
    EXPECT_FALSE(sansComplement.EnChaine().contains("Restrictions"));
}

TEST(InfoSysteme, Disques)
{
    QTemporaryDir dossier;
    QString message;
    EXPECT_EQ(TDisqueInfos::GetStatutDisque(dossier.path(), &message, true), EDiskStatus::DS_DiskIsEmpty);
    EXPECT_TRUE(TDisqueInfos::LeDisqueEstPret(dossier.path(), nullptr, true));
    QFile f(dossier.path() + "/x");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_EQ(TDisqueInfos::GetStatutDisque(dossier.path(), nullptr, true), EDiskStatus::DS_DiskHasFiles);
    EXPECT_EQ(TDisqueInfos::GetStatutDisque(dossier.path() + "/absent", &message, true), EDiskStatus::DS_PathNotFound);
    EXPECT_TRUE(message.endsWith(" (" + dossier.path() + "/absent/)")) << message.toStdString();
    EXPECT_FALSE(TDisqueInfos::LeDisqueEstPret(dossier.path() + "/absent", nullptr, true));
    // Not a drive: cut to the mount point that holds the path, which has entries.
    EXPECT_EQ(TDisqueInfos::GetStatutDisque(dossier.path() + "/absent/f", nullptr, false), EDiskStatus::DS_DiskHasFiles);
    EXPECT_EQ(TDisqueInfos::StatutDeCode(21), EDiskStatus::DS_NoDiskInDrive);
    EXPECT_EQ(TDisqueInfos::StatutDeCode(0x80030013), EDiskStatus::DS_DiskIsWriteProtected);
    EXPECT_EQ(TDisqueInfos::StatutDeCode(5), EDiskStatus::DS_UnKnown);

    EXPECT_FALSE(TVWPartition::EstDisqueDistant(""));
    EXPECT_TRUE(TVWPartition::EstDisqueDistant("/proc"));
    EXPECT_TRUE(TVWPartition::EstDisqueDistant(dossier.path() + "/absent"));
}

TEST(InfoSysteme, ProcessusEtHandles)
{
    EXPECT_GT(TMemory::ProcessMemory(), 0u);
    EXPECT_FALSE(GetNomUtilisateurCourant(0).isEmpty());
    EXPECT_TRUE(GetNomUtilisateurCourant(2).endsWith(u'\\' + GetNomUtilisateurCourant(0)));
    EXPECT_NO_THROW(GetIdSessionProcessus());

}
