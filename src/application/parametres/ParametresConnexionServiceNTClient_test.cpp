// The stored controller connection on a real parameter file: what another program may have
// written, what is saved when, and that the account never lies in clear nor readable by others.
#include "application/parametres/ParametresConnexionServiceNTClient.h"
#include "application/parametres/PersistanceParametresApplicatif.h"
#include "platform/NamedLock.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

class ParametresConnexionServiceNT : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDossier.isValid());
        SetLockFolder(FDossier.path() + QStringLiteral("/verrous"));
        FFichier = FDossier.path() + QStringLiteral("/console/controleur.xcfg");
    }
    void TearDown() override { SetLockFolder(QString()); }

    RefPtr<TPersistanceParametresApplicatif> Ouvrir()
    {
        const RefPtr<IStockageFichiers> stockage(NewObject<TStockageDisqueProtege>());
        return TPersistanceParametresApplicatif::CreateSurFichierVersion(FFichier, nullptr, QStringLiteral("24.0.3"),
                                                                         stockage.Get());
    }
    RefPtr<TParametresConnexionServiceNTClient> Parametres()
    {
        FPersistance = Ouvrir();
        return RefPtr<TParametresConnexionServiceNTClient>(
            NewObject<TParametresConnexionServiceNTClient>(FPersistance.Get()));
    }
    void EcrireSection(const QString& AContenu)
    {
        QDir().mkpath(QFileInfo(FFichier).path());
        QFile f(FFichier);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("<ROOT VERSION=\"24.0.3\"><PARAMETRESSERVICENT VERSION=\"1\">%1</PARAMETRESSERVICENT></ROOT>")
                    .arg(AContenu)
                    .toUtf8());
    }
    QByteArray Contenu() const
    {
        QFile f(FFichier);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir FDossier;
    QString FFichier;
    RefPtr<TPersistanceParametresApplicatif> FPersistance;
};

TEST_F(ParametresConnexionServiceNT, AFileWithoutTheSectionGivesZerosAndNoAccount)
{
    const auto p = Parametres();
    EXPECT_TRUE(p->GetAdresseIPServeur().isEmpty());
    EXPECT_EQ(p->GetPortTCPServeur(), 0);
    EXPECT_EQ(p->GetIdentServeurDonnees(), 0);
    EXPECT_EQ(p->GetMethodeLogin(), 0);
    EXPECT_TRUE(p->GetLogin().EnClair().isEmpty());
    EXPECT_FALSE(p->EstComplet());
    EXPECT_TRUE(p->EstSansIdentifiants());
}

// What another program may have left in the file.
TEST_F(ParametresConnexionServiceNT, ValuesWrittenByAnotherProgram)
{
    struct Cas {
        const char* Xml;
        uint16_t Port;
        uint8_t Methode;
        const char* Adresse;
    };
    const Cas cas[] = {
        {"<PORTTCPSERVEUR>21200</PORTTCPSERVEUR><METHODELOGIN>1</METHODELOGIN>", 21200, 1, ""},
        {"<METHODELOGIN>7</METHODELOGIN>", 0, 0, ""},
        {"<METHODELOGIN>-1</METHODELOGIN>", 0, 0, ""},
        // 70000 cut to 16 bits would be 4464, another server's port
        {"<PORTTCPSERVEUR>70000</PORTTCPSERVEUR>", 0, 0, ""},
        {"<PORTTCPSERVEUR>65535</PORTTCPSERVEUR>", 65535, 0, ""},
        {"<PORTTCPSERVEUR>-3</PORTTCPSERVEUR>", 0, 0, ""},
        {"<PORTTCPSERVEUR>port</PORTTCPSERVEUR>", 0, 0, ""},
        {"<ADRESSEIPSERVEUR>\t 10.0.0.5 \r\n</ADRESSEIPSERVEUR>", 0, 0, "10.0.0.5"},
        {"<LOGIN>pas-de-l-hexa</LOGIN><EMPREINTENUMERIQUE>zz</EMPREINTENUMERIQUE>", 0, 0, ""},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Xml);
        EcrireSection(QString::fromLatin1(c.Xml));
        const auto p = Parametres();
        EXPECT_EQ(p->GetPortTCPServeur(), c.Port);
        EXPECT_EQ(p->GetMethodeLogin(), c.Methode);
        EXPECT_EQ(p->GetAdresseIPServeur(), QString::fromLatin1(c.Adresse));
        EXPECT_TRUE(p->GetLogin().EnClair().isEmpty());
    }
}

TEST_F(ParametresConnexionServiceNT, TheAccountIsSavedScrambledInAnOwnerOnlyFileAndReadBack)
{
    {
        const auto p = Parametres();
        p->SetAdresseIPServeur(QStringLiteral("controleur.lycee.fr"));
        p->SetPortTCPServeur(21200);
        p->SetLogin(TypeLoginChiffre::Create(QStringLiteral("Administrateur.Reseau")));
        p->SetMotDePasse(TypeMotDePasseChiffre::Create(QStringLiteral("Secret-Hiver-2026")));
        p->SetMethodeLogin(1);
        EXPECT_TRUE(p->EstComplet());
        EXPECT_FALSE(p->EstSansIdentifiants());
    }
    const QByteArray contenu = Contenu();
    ASSERT_FALSE(contenu.isEmpty());
    EXPECT_FALSE(contenu.contains("Administrateur.Reseau"));
    EXPECT_FALSE(contenu.contains("Secret-Hiver-2026"));
    EXPECT_TRUE(contenu.contains("<EMPREINTENUMERIQUE>"));
    struct stat st {};
    ASSERT_EQ(stat(QFile::encodeName(FFichier).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    const auto relu = Parametres();
    EXPECT_EQ(relu->GetAdresseIPServeur(), QStringLiteral("controleur.lycee.fr"));
    EXPECT_EQ(relu->GetPortTCPServeur(), 21200);
    EXPECT_EQ(relu->GetLogin().EnClair(), QStringLiteral("Administrateur.Reseau"));
    EXPECT_EQ(relu->GetMotDePasse().EnClair(), QStringLiteral("Secret-Hiver-2026"));
    EXPECT_EQ(relu->GetMethodeLogin(), 1);
}

TEST_F(ParametresConnexionServiceNT, AFileLeftReadableByOthersIsReplacedOwnerOnly)
{
    EcrireSection(QStringLiteral("<PORTTCPSERVEUR>21200</PORTTCPSERVEUR>"));
    ASSERT_EQ(chmod(QFile::encodeName(FFichier).constData(), 0644), 0);
    Parametres()->SetMotDePasse(TypeMotDePasseChiffre::Create(QStringLiteral("x")));
    struct stat st {};
    ASSERT_EQ(stat(QFile::encodeName(FFichier).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(ParametresConnexionServiceNT, TheSameLoginOrMethodSavesNothing)
{
    const auto p = Parametres();
    p->SetLogin(TypeLoginChiffre::Create(QStringLiteral("admin")));
    p->SetMethodeLogin(1);
    ASSERT_TRUE(QFile::remove(FFichier));
    p->SetLogin(TypeLoginChiffre::Create(QStringLiteral("admin")));
    p->SetMethodeLogin(1);
    EXPECT_FALSE(QFileInfo::exists(FFichier));
    p->SetLogin(TypeLoginChiffre::Create(QStringLiteral("autre")));
    EXPECT_TRUE(QFileInfo::exists(FFichier));
}

TEST_F(ParametresConnexionServiceNT, ResettingKeepsTheAddressAndPortOnly)
{
    EcrireSection(QStringLiteral("<IDENTSERVEURDONNEES>12</IDENTSERVEURDONNEES><ADRESSEIPSERVEUR>10.1.2.3</ADRESSEIPSERVEUR>"
                                 "<PORTTCPSERVEUR>21201</PORTTCPSERVEUR><METHODELOGIN>1</METHODELOGIN>"));
    {
        const auto p = Parametres();
        EXPECT_EQ(p->GetIdentServeurDonnees(), 12);
        p->SetLogin(TypeLoginChiffre::Create(QStringLiteral("admin")));
        p->Reinitialiser();
    }
    const auto relu = Parametres();
    EXPECT_EQ(relu->GetAdresseIPServeur(), QStringLiteral("10.1.2.3"));
    EXPECT_EQ(relu->GetPortTCPServeur(), 21201);
    EXPECT_EQ(relu->GetIdentServeurDonnees(), 0);
    EXPECT_EQ(relu->GetMethodeLogin(), 0);
    EXPECT_TRUE(relu->GetLogin().EnClair().isEmpty());
}

TEST_F(ParametresConnexionServiceNT, WritingIntoAnotherFileCarriesTheGivenAccount)
{
    const auto p = Parametres();
    p->SetAdresseIPServeur(QStringLiteral("10.9.9.9"));
    p->SetPortTCPServeur(21200);
    const QString autre = FDossier.path() + QStringLiteral("/service/service.xcfg");
    const RefPtr<IStockageFichiers> stockage(NewObject<TStockageDisqueProtege>());
    const auto cible = TPersistanceParametresApplicatif::CreateSurFichierVersion(autre, nullptr, QStringLiteral("24.0.3"),
                                                                                stockage.Get());
    p->EcrireDans(cible.Get(), TypeLoginChiffre::Create(QStringLiteral("service")),
                  TypeMotDePasseChiffre::Create(QStringLiteral("mdp")), 1);
    const RefPtr<TParametresConnexionServiceNTClient> relu(NewObject<TParametresConnexionServiceNTClient>(cible.Get()));
    EXPECT_EQ(relu->GetAdresseIPServeur(), QStringLiteral("10.9.9.9"));
    EXPECT_EQ(relu->GetLogin().EnClair(), QStringLiteral("service"));
    EXPECT_EQ(relu->GetMethodeLogin(), 1);
}

}   // namespace
