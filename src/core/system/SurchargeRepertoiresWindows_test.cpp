// Overrides of the special folders through the machine's store, and the internal folder.
#include "core/Exception.h"
#include "core/system/Registre.h"
#include "core/system/SurchargeRepertoiresWindows.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(SurchargeRepertoiresWindows, ServiceEcritureLecture)
{
    QTemporaryDir dossier;
    DefinirCheminsRegistre(dossier.path() + "/u.kv", dossier.path() + "/m/registre.kv");
    RefPtr<ISurchargeRepertoiresWindows> s(NewObject<TSurchargeRepertoireWindows>());
    EXPECT_TRUE(s->AjouterSurcharge("CSIDL_COMMON_APPDATA", "/srv/commun"));
    EXPECT_FALSE(s->AjouterSurcharge("CSIDL_COMMON_APPDATA", "/autre"));
    EXPECT_EQ(s->GetSurcharge("CSIDL_COMMON_APPDATA"), "/srv/commun");
    EXPECT_THROW(s->GetSurcharge("csidl_common_appdata"), EListError);

    // Nothing written yet: not redirected.
    EXPECT_EQ(LireSurchargesRepertoires("/opt/vw/Admin").DonneesCommunes, "");
    EXPECT_EQ(GetRepertoireInterneApplication("/opt/vw/Admin.bin"), "/var/lib/VelloriaWorks/_Interne/Applications/opt#vw#Admin/");

    s->AjouterSurcharge("/opt/vw", "");
    s->AjouterSurcharge("/opt/propre", "/srv/propre");
    s->AjouterSurcharge("CSIDL_MYDOCUMENTS", "/srv/docs");
    EXPECT_EQ(s->GetCles(), (QStringList{"CSIDL_COMMON_APPDATA", "/opt/vw", "/opt/propre", "CSIDL_MYDOCUMENTS"}));
    EcrireSurchargesDansRegistre(s.Get());
    // An empty value for the folder gives way to the common one.
    EXPECT_EQ(LireSurchargesRepertoires("/opt/vw/Admin").DonneesCommunes, "/srv/commun");
    EXPECT_EQ(LireSurchargesRepertoires("/opt/propre/Admin").DonneesCommunes, "/srv/propre");
    EXPECT_EQ(LireSurchargesRepertoires("/opt/propre/Admin").Documents, "/srv/docs");
    EXPECT_EQ(GetRepertoireInterneApplication("/opt/propre/Admin"), "/srv/propre/VelloriaWorks/_Interne/Applications/opt#propre#Admin/");

    // A store that cannot be written is reported, not skipped (a file stands where its folder
    // should be, which stops the super-user too).
    QFile bouchon(dossier.path() + "/bouchon");
    ASSERT_TRUE(bouchon.open(QIODevice::WriteOnly));
    bouchon.close();
    DefinirCheminsRegistre(dossier.path() + "/u.kv", dossier.path() + "/bouchon/m/registre.kv");
    try {
        EcrireSurchargesDansRegistre(s.Get());
        ADD_FAILURE();
    } catch (const ERegistryException& e) {
        EXPECT_TRUE(e.Message().startsWith("Impossible d'enregistrer les surcharges de répertoires dans « " + dossier.path()))
            << e.Message().toStdString();
    }
    DefinirCheminsRegistre({}, {});
}
