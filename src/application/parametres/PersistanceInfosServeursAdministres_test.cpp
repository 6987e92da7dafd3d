// The list of administrable servers written as the server programs write it: stale entries
// dropped only when their executable is known to be gone, removal by identifier compared in code.
#include "application/parametres/ParametresEssai_testsupport.h"
#include "application/parametres/PersistanceInfosServeursAdministres.h"
#include "application/parametres/PersistanceParametresApplicatif.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// The code under test asks the system about each path, so the fixture works on real files in a
// temporary folder and keeps the locks there too, apart from those of other runs.
class ServeursAdministres : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDossier.isValid());
        SetLockFolder(FDossier.path() + QStringLiteral("/verrous"));
        FInformation = InscrireInformationEssai();
        FDossierSpecial = NewObject<TDossierFixe>(FDossier.path() + u'/');
        FExe = FDossier.path() + QStringLiteral("/serveur.bin");
        // An empty file is enough: only its existence is looked at, never its content.
        QFile f(FExe);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // A path the system cannot resolve now (a loop of links): not known to be gone.
        ASSERT_EQ(symlink("boucle", QFile::encodeName(FDossier.path() + QStringLiteral("/boucle")).constData()), 0);
        // Looking up a path through the loop fails with ELOOP, which is neither of the two codes
        // that count as gone.
        FInjoignable = FDossier.path() + QStringLiteral("/boucle/serveur.bin");
    }
    void TearDown() override
    {
        // The registered information and the lock folder outlive the fixture object, so they are
        // put back for the tests that follow.
        DesinscrireInformationEssai();
        SetLockFolder(QString());
    }
    // The identifier is also written as the name, which lets a test look for ">B<" in the file's
    // bytes. Nothing is escaped, so the texts given must be valid inside XML.
    static QByteArray Serveur(const QString& AId, const QString& AExe, const QByteArray& AReste = {})
    {
        return "<SERVEUR><IDENTIFIANTSERVICEWINDOWS>" + AId.toUtf8() + "</IDENTIFIANTSERVICEWINDOWS><CHEMINCOMPLETEXE>" +
               AExe.toUtf8() + "</CHEMINCOMPLETEXE><NOM>" + AId.toUtf8() + "</NOM>" + AReste + "</SERVEUR>";
    }
    // The local QFile closes on return, so the content is on disk before the list is read.
    void Ecrire(const QString& AFichier, const QByteArray& AServeurs, const QByteArray& AExecutables)
    {
        QDir().mkpath(QFileInfo(AFichier).path());
        QFile f(AFichier);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?><ROOT VERSION=\"1.0\"><SERVEURS>" + AServeurs +
                "</SERVEURS><EXECUTABLES>" + AExecutables + "</EXECUTABLES></ROOT>");
    }
    static QByteArray Lire(const QString& AFichier)
    {
        QFile f(AFichier);
        // A file that cannot be opened gives the same empty array as an empty file.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir FDossier;
    RefPtr<IInformationApplication> FInformation;
    RefPtr<TDossierFixe> FDossierSpecial;
    QString FExe;
    QString FInjoignable;
};

} // namespace

TEST_F(ServeursAdministres, FichierAbsent)
{
    TPersistanceInfosServeursAdministres liste(FInformation.Get(), FDossierSpecial.Get(), FInformation->GetCodeGenre());
    EXPECT_EQ(liste.GetNomFichier(), FDossier.path() + QStringLiteral("/ListeServeursAdministrables.xml"));
    // The whole list is compared, so the constructor must ask for the folder exactly once, with
    // the code it was given.
    EXPECT_EQ(FDossierSpecial->Codes, QStringList{FInformation->GetCodeGenre()});
    const TypeInfosServeurs infos = liste.GetInfosServeursAdministres();
    EXPECT_TRUE(infos.InfosServeursSignales.isEmpty());
    EXPECT_TRUE(infos.InfosExecutables.isEmpty());
    // Reading a missing list works on an empty document in memory; as no entry is removed, nothing
    // is written and the file must not appear.
    EXPECT_FALSE(QFileInfo::exists(liste.GetNomFichier()));
    const TypeVersion v = FInformation->GetVersion();
    EXPECT_EQ(TPersistanceInfosServeursAdministres::NomVerrou(FInformation.Get(), QStringLiteral("ADM")),
              QStringLiteral("Global\\%1ADM%2%3FR").arg(FInformation->GetNom()).arg(v.Numeros.value(0)).arg(v.Numeros.value(1)));
}

TEST_F(ServeursAdministres, EntreesPerimees)
{
    TPersistanceInfosServeursAdministres liste(FInformation.Get(), FDossierSpecial.Get(), QStringLiteral("ADM"));
    const QString absent = FDossier.path() + QStringLiteral("/disparu.bin");
    // A exists, B and C are gone, D cannot be checked and E has no path. B and C stand side by
    // side so that a loop skipping the node after a removed one would be caught.
    Ecrire(liste.GetNomFichier(),
           Serveur("A", FExe, "<TypeVersion><Numero>24</Numero><Numero>1</Numero></TypeVersion><PLATEFORME>win64</PLATEFORME>"
                              "<PAYSDISTRIBUTION>BELGIQUE</PAYSDISTRIBUTION><GUID>{1}</GUID>") +
               Serveur("B", absent) + Serveur("C", absent) + Serveur("D", FInjoignable, "<PLATEFORME>amiga</PLATEFORME>") +
               Serveur("E", QString()),
           "<EXECUTABLE><CHEMINCOMPLETEXE>" + absent.toUtf8() + "</CHEMINCOMPLETEXE></EXECUTABLE><EXECUTABLE><CHEMINCOMPLETEXE>" +
               FExe.toUtf8() + "</CHEMINCOMPLETEXE><PLATEFORME>win32</PLATEFORME></EXECUTABLE>");
    const TypeInfosServeurs infos = liste.GetInfosServeursAdministres();
    // A and D remain out of five.
    ASSERT_EQ(infos.InfosServeursSignales.size(), 2);
    const TypeInfosServeurAdministre& a = infos.InfosServeursSignales[0];
    EXPECT_EQ(a.IdentifiantServiceWindows, "A");
    EXPECT_EQ(a.Version, (TypeVersion{24, 1}));
    EXPECT_EQ(a.Plateforme, TypePlateforme::win64);
    EXPECT_EQ(a.PaysDistribution, TypePaysDistribution::BELGIQUE);
    EXPECT_EQ(a.GUID, "{1}");
    const TypeInfosServeurAdministre& d = infos.InfosServeursSignales[1];
    EXPECT_EQ(d.IdentifiantServiceWindows, "D");
    EXPECT_TRUE(d.Version.EstVide());
    // "amiga" names no platform, so the value must differ from each one listed here.
    for (const TypePlateforme p : {TypePlateforme::win32, TypePlateforme::win64, TypePlateforme::osx64}) EXPECT_NE(d.Plateforme, p);
    // The stale executable comes first in the document, so the one kept is the second node.
    ASSERT_EQ(infos.InfosExecutables.size(), 1);
    EXPECT_EQ(infos.InfosExecutables[0].Plateforme, TypePlateforme::win32);

    // The file is read again from disk to prove that the removals were saved and not just left out
    // of the result.
    const QByteArray fichier = Lire(liste.GetNomFichier());
    EXPECT_TRUE(fichier.contains(">A<") && fichier.contains(">D<")) << fichier.constData();
    // The EXECUTABLE entries have no name, so the stale one is looked for by its path, "disparu".
    EXPECT_FALSE(fichier.contains(">B<") || fichier.contains(">C<") || fichier.contains(">E<") || fichier.contains("disparu"));
    EXPECT_LT(fichier.indexOf(">A<"), fichier.indexOf(">D<"));
}

TEST_F(ServeursAdministres, SuppressionParIdentifiant)
{
    TPersistanceInfosServeursAdministres liste(FInformation.Get(), FDossierSpecial.Get(), QStringLiteral("ADM"));
    Ecrire(liste.GetNomFichier(), Serveur("SVC1", FExe) + Serveur("SVC2", FExe) + Serveur("SVC3", FExe), {});
    // The bytes are compared, not the entries: a refused removal must not even rewrite the file,
    // which a save would change by adding a UTF-8 mark and indentation.
    const QByteArray avant = Lire(liste.GetNomFichier());
    // Texts that an XPath literal would have turned into another selection.
    for (const QString& id : {QStringLiteral("SVC\" or \"1\"=\"1"), QStringLiteral("x\"]|//SERVEUR[\"1\"=\"1"),
                              QStringLiteral("svc2"), QString()}) {
        EXPECT_FALSE(liste.SupprimerServeur(id)) << id.toStdString();
        EXPECT_EQ(Lire(liste.GetNomFichier()), avant);
    }
    // The entry in the middle is removed, so a wrong choice of node would show in one of the two
    // neighbours checked below.
    EXPECT_TRUE(liste.SupprimerServeur(QStringLiteral("SVC2")));
    const TypeInfosServeurs infos = liste.GetInfosServeursAdministres();
    ASSERT_EQ(infos.InfosServeursSignales.size(), 2);
    EXPECT_EQ(infos.InfosServeursSignales[0].IdentifiantServiceWindows, "SVC1");
    EXPECT_EQ(infos.InfosServeursSignales[1].IdentifiantServiceWindows, "SVC3");
}
