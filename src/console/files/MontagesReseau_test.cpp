// The console's network drives read from mountinfo texts, the kernel's and malformed ones.
#include "core/system/MontagesReseau.h"

#include <gtest/gtest.h>

TEST(MontagesReseau, OnlyNetworkMountsAreReadWithTheirEscapesAndBadLinesSkipped)
{
    const QByteArray texte =
        "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
        "35 22 0:31 / /mnt/bases\\040du\\040lycee rw,relatime shared:20 - cifs //nas/bases\\040lycee rw,vers=3.0\n"
        "36 22 0:32 / /mnt/commun rw - nfs4 srv.lan:/export/commun rw\n"
        "37 22 0:33 / /home/marie/distant rw,nosuid master:3 shared:4 - fuse.sshfs marie@hote:/srv rw\n"
        "38 22 0:34 / /mnt/x rw - nfs sans-deux-points rw\n"   // no host: skipped
        "39 22 0:35 / /mnt/y rw - cifs\n"                        // no source: skipped
        "- cifs //a/b\n"                                          // no fields before the dash
        "40 22 0:36 / /mnt/z rw - smb3 //srv/\\777\\08 rw\n";     // an invalid escape kept as it is
    const QList<TypeLecteurReseau> l = LireLecteursReseau(texte);
    ASSERT_EQ(l.size(), 4);
    EXPECT_EQ(l[0].CheminUNC, QStringLiteral("//nas/bases lycee"));
    EXPECT_EQ(l[0].PointMontage, QStringLiteral("/mnt/bases du lycee"));
    EXPECT_EQ(l[1].CheminUNC, QStringLiteral("//srv.lan/export/commun"));
    EXPECT_EQ(l[2].CheminUNC, QStringLiteral("//marie@hote/srv"));
    EXPECT_EQ(l[2].PointMontage, QStringLiteral("/home/marie/distant"));
    EXPECT_TRUE(l[3].CheminUNC.startsWith(QStringLiteral("//srv/")));
    EXPECT_TRUE(l[3].CheminUNC.endsWith(QStringLiteral("\\08")));
    EXPECT_TRUE(LireLecteursReseau(QByteArray()).isEmpty());
    EXPECT_TRUE(LireLecteursReseau(QByteArray(1 << 20, '-')).isEmpty());
}
