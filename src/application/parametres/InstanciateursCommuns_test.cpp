#include "application/parametres/InstanciateursCommuns.h"
#include "application/parametres/ParametresEssai_testsupport.h"
#include "core/text/MethodesMathematique.h"
#include <gtest/gtest.h>

TEST(InstanciateursCommuns, ParametresDuServiceDUnServeur)
{
    const RefPtr<IInformationApplication> information = InscrireInformationEssai();
    const RefPtr<IInstanciateurParametresServiceNT> instanciateur(
        NewObject<TInstanciateurParametresServiceNTServeurMD>(information.Get(), nullptr, nullptr, QStringLiteral("/opt/console")));
    const TypeParametresServiceNTServeurDonnees a = instanciateur->Instancier(QStringLiteral("Lycée Nord"));
    const TypeParametresServiceNTServeurDonnees b = instanciateur->Instancier(QStringLiteral("Lycée Nord"));
    const TypeParametresServiceNTServeurDonnees c = instanciateur->Instancier(QStringLiteral("Lycée Sud"));
    const TypeVersion v = information->GetVersion();
    const QString crc = QString::number(TMethodesMathematique::Crc32_Old(QStringLiteral("Lycée Nord")), 16).toUpper();
    EXPECT_EQ(a.NomService(), QStringLiteral("SERVEURMD%1%2Service%3").arg(v.Numeros.value(0)).arg(v.Numeros.value(1)).arg(crc));
    EXPECT_EQ(a.NomService(), b.NomService());
    EXPECT_NE(a.NomService(), c.NomService());
    EXPECT_EQ(a.ParametresLigneDeCommande(), " -Serveur \"Lycée Nord\"");
    EXPECT_EQ(a.PrefixeTitre, "Serveur MD");
    EXPECT_TRUE(a.Description.startsWith("Serveur MERIDAL. "));
    EXPECT_EQ(a.DescriptionLongue, a.Description);
    EXPECT_EQ(a.Numero, -1);
    EXPECT_EQ(a.Chemin, "/opt/console");
    EXPECT_TRUE(a.Complement.isEmpty());
    DesinscrireInformationEssai();
}
