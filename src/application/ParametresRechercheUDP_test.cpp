// The UDP search parameters in a real parameter file; the written node is read back with
// xmllint, which knows nothing of ours.
#include "application/ParametresRechercheUDP.h"
#include "application/parametres/PersistanceParametresApplicatif.h"
#include "testing/ProgrammeRequis.h"
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/socket.h>

namespace {

struct ParametresUDP : ::testing::Test
{
    // A directory that could not be created ends the test here, before any path inside it is used.
    void SetUp() override { ASSERT_TRUE(Dossier.isValid()); }
    // Builds a new object on the same path at each call, so a second call loads what an earlier
    // object left on disk.
    RefPtr<TPersistanceParametresApplicatif> Fichier()
    {
        return TPersistanceParametresApplicatif::CreateSurFichierVersion(Chemin, nullptr, QStringLiteral("1.0.0.0"));
    }
    RefPtr<TParametresRechercheUDP> Parametres(TPersistanceParametresApplicatif* AFichier)
    {
        // The object loads itself during construction, so a test's node has to be in the file
        // before this call.
        return RefPtr<TParametresRechercheUDP>(NewObject<TParametresRechercheUDP>(
            static_cast<IPersistanceParametresApplicatif*>(AFichier), TParametresRechercheUDP::ParametresParDefaut()));
    }
    // The node's text by an XPath, as xmllint reads the file.
    QString XPath(const QString& AChemin)
    {
        QProcess p;
        // Runs as a separate process on the file itself, so a value is found here once it has
        // reached the disk, not while it is merely held in memory.
        p.start(ProgrammeRequis("xmllint", "libxml2-utils"), {QStringLiteral("--xpath"), AChemin, Chemin});
        p.waitForFinished(10000);
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }
    QByteArray Contenu()
    {
        QFile f(Chemin);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void Ecrire(const QByteArray& ANoeud)
    {
        QFile f(Chemin);
        // A failed ASSERT leaves this helper alone, not the test that called it. WriteOnly
        // truncates, so a second call replaces the whole file.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ROOT VERSION=\"1.0.0.0\">" + ANoeud + "</ROOT>");
    }

    QTemporaryDir Dossier;
    // Built from Dossier, which therefore has to stay declared before it.
    QString Chemin = Dossier.path() + QStringLiteral("/config.xcfg");
};

QString Texte(const TypeAdresseWinsock& AAdresse)
{
    return AdresseWinsockEnChaine(AAdresse);
}

} // namespace

TEST_F(ParametresUDP, DefaultsAndAFileWithoutTheNodeLeftAlone)
{
    const RefPtr<TPersistanceParametresApplicatif> f = Fichier();
    // Taken after the file object exists and before the parameters load, so the comparison at the
    // end covers the load alone.
    const QByteArray avant = Contenu();
    const RefPtr<TParametresRechercheUDP> p = Parametres(f.Get());
    EXPECT_EQ(p->GetParametres().PortUDPServeur, 21200);
    EXPECT_EQ(Texte(p->GetParametres().AdresseGroupeMulticastV4), QStringLiteral("239.192.0.48"));
    EXPECT_EQ(p->GetParametresParDefaut().PortUDPServeur, 21200);
    EXPECT_EQ(Contenu(), avant);
}

TEST_F(ParametresUDP, AValueThatDoesNotReadResetsBothAndRewritesTheNode)
{
    Ecrire("<PARAMETRESCONNEXIONSCLIENT VERSION=\"1\"><PORTUDPSERVEUR>abc</PORTUDPSERVEUR>"
           "<ADRESSEGROUPEMULTICASTV4>239.1.2.3</ADRESSEGROUPEMULTICASTV4></PARAMETRESCONNEXIONSCLIENT>");
    // The temporary file object outlives this line through the reference the parameters keep in
    // FPersistance.
    const RefPtr<TParametresRechercheUDP> p = Parametres(Fichier().Get());
    EXPECT_EQ(p->GetParametres().PortUDPServeur, 21200);
    EXPECT_EQ(Texte(p->GetParametres().AdresseGroupeMulticastV4), QStringLiteral("239.192.0.48"));
    // No setter has run, so what xmllint finds was written by the load.
    EXPECT_EQ(XPath(QStringLiteral("string(/ROOT/PARAMETRESCONNEXIONSCLIENT/PORTUDPSERVEUR)")), QStringLiteral("21200"));
    EXPECT_EQ(XPath(QStringLiteral("string(/ROOT/PARAMETRESCONNEXIONSCLIENT/ADRESSEGROUPEMULTICASTV4)")), QStringLiteral("239.192.0.48"));
    EXPECT_EQ(XPath(QStringLiteral("string(/ROOT/PARAMETRESCONNEXIONSCLIENT/@VERSION)")), QStringLiteral("1"));

    // a readable node is taken as it is
    Ecrire("<PARAMETRESCONNEXIONSCLIENT VERSION=\"1\"><PORTUDPSERVEUR>4000</PORTUDPSERVEUR>"
           "<ADRESSEGROUPEMULTICASTV4>239.1.2.3</ADRESSEGROUPEMULTICASTV4></PARAMETRESCONNEXIONSCLIENT>");
    const RefPtr<TParametresRechercheUDP> q = Parametres(Fichier().Get());
    EXPECT_EQ(q->GetParametres().PortUDPServeur, 4000);
    EXPECT_EQ(Texte(q->GetParametres().AdresseGroupeMulticastV4), QStringLiteral("239.1.2.3"));
}

TEST_F(ParametresUDP, PortZeroIsLeftOutOfTheFileAndTheSameValueIsNotWritten)
{
    const RefPtr<TPersistanceParametresApplicatif> f = Fichier();
    const RefPtr<TParametresRechercheUDP> p = Parametres(f.Get());
    p->SetPortUDPServeur(0);
    EXPECT_EQ(p->GetParametres().PortUDPServeur, 0);
    // count() tells a missing element from an empty one; string() would give empty text for both.
    EXPECT_EQ(XPath(QStringLiteral("count(/ROOT/PARAMETRESCONNEXIONSCLIENT/PORTUDPSERVEUR)")), QStringLiteral("0"));
    EXPECT_EQ(XPath(QStringLiteral("string(/ROOT/PARAMETRESCONNEXIONSCLIENT/ADRESSEGROUPEMULTICASTV4)")), QStringLiteral("239.192.0.48"));
    // the next load keeps the default port
    EXPECT_EQ(Parametres(Fichier().Get())->GetParametres().PortUDPServeur, 21200);

    p->SetPortUDPServeur(21300);
    EXPECT_EQ(XPath(QStringLiteral("string(/ROOT/PARAMETRESCONNEXIONSCLIENT/PORTUDPSERVEUR)")), QStringLiteral("21300"));
    // With the file gone, a save would show by bringing it back; both setters below receive the
    // value already held, so it stays absent.
    QFile::remove(Chemin);
    p->SetPortUDPServeur(21300);
    p->SetAdresseGroupeMulticastV4(p->GetParametres().AdresseGroupeMulticastV4);
    EXPECT_FALSE(QFile::exists(Chemin));
}
