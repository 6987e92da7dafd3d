/*
 * Checks the list of remote servers against real files in a temporary folder, from reading and
 * dropping bad entries to saving and notification. The fixture builds a persistence on one file
 * path and a list over it, so a test can write XML by hand, build the list, then query the saved
 * file through xmllint. A second list built on the same path plays the part of a later run.
 * Changes of address or port wait in the fixture's FGestion until the test itself calls Traiter.
 */
#include "application/ListeServeursAdministresADistance.h"
#include "application/parametres/PersistanceCompteeEssai_testsupport.h"
#include "application/parametres/PersistanceParametresApplicatif.h"
#include "platform/NamedLock.h"
#include "testing/ProgrammeRequis.h"
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Subscriber that logs each notification as a verb and an identifier, so one comparison of Journal
// checks the kind, the target and the order of the events.
class TAbonneListeEssai : public TAvecInterfaces<TObjetInterfacable, IAbonneListeServeursAdministresADistance>
{
    VW_CLASS(TAbonneListeEssai, TObjetInterfacable)
public:
    TAbonneListeEssai() : inherited(true) {}
    void SurAjoutServeurAdministreADistance(const QString& A) override { Journal << QStringLiteral("ajout ") + A; }
    void SurModificationServeurAdministreADistance(const QString& A) override { Journal << QStringLiteral("modif ") + A; }
    void SurSuppressionServeurAdministreADistance(const QString& A) override { Journal << QStringLiteral("suppr ") + A; }
    QStringList Journal;
};

// Wraps a body in the root and list nodes. The root's version is the one Persistance() passes, so
// the two have to change together.
QByteArray Fichier(const QByteArray& ACorps)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ROOT VERSION=\"24.0.3\"><LISTESERVEURSADMINADISTANCE VERSION=\"1\">" +
           ACorps + "</LISTESERVEURSADMINADISTANCE></ROOT>";
}

// The port and the family are taken as text, not numbers, so that a test can write values the
// reader must refuse, such as "80x" or "deux".
QByteArray Serveur(const QByteArray& ANom, const QByteArray& APort, const QByteArray& AFamille = "0",
                   const QByteArray& AAdresse = "")
{
    return "<SERVEUR><NOMDOMAINE>" + ANom + ".lycee.fr</NOMDOMAINE><PORTTCP>" + APort + "</PORTTCP><NOM>" + ANom +
           "</NOM><DESCRIPTION>d " + ANom + "</DESCRIPTION><FAMILLEADRESSERETENUE>" + AFamille +
           "</FAMILLEADRESSERETENUE><ADRESSERETENUE>" + AAdresse + "</ADRESSERETENUE></SERVEUR>";
}

class ListeServeursADistance : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDossier.isValid());
        // The locks live in the temporary folder too, and TearDown resets the setting so that it
        // does not outlast that folder.
        SetLockFolder(FDossier.path() + QStringLiteral("/verrous"));
        FFichier = FDossier.path() + QStringLiteral("/console.xcfg");
    }
    void TearDown() override { SetLockFolder(QString()); }
    void Ecrire(const QByteArray& AOctets)
    {
        QFile f(FFichier);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(AOctets);
    }
    static QByteArray Lire(const QString& AFichier)
    {
        // A file that cannot be opened reads as empty, so comparing with the expected bytes also
        // fails when the file is missing.
        QFile f(AFichier);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    RefPtr<IPersistanceParametresApplicatif> Persistance()
    {
        // Each call makes a new persistence object on the same path, which is how a test rereads
        // what an earlier object saved.
        return RefPtr<IPersistanceParametresApplicatif>(
            TPersistanceParametresApplicatif::CreateSurFichierVersion(FFichier, nullptr, QStringLiteral("24.0.3")).Get());
    }
    RefPtr<IListeServeursAdministresADistance> Liste(IPersistanceParametresApplicatif* APersistance = nullptr)
    {
        // A test that has to watch the saves passes its own persistence; otherwise the list gets a
        // fresh one.
        const RefPtr<IPersistanceParametresApplicatif> p = APersistance ? RefPtr<IPersistanceParametresApplicatif>(APersistance) : Persistance();
        return RefPtr<IListeServeursAdministresADistance>(
            NewObject<TListeServeursAdministresADistance>(p.Get(), FGestion.Get(), QList<uint16_t>{80, 443}));
    }
    QString XPath(const QString& AExpression)
    {
        QProcess p;
        // The query goes to the file on disk through an outside parser, so it sees what was really
        // saved and not what the list holds in memory.
        p.start(ProgrammeRequis("xmllint", "libxml2-utils"), {QStringLiteral("--xpath"), AExpression, FFichier});
        p.waitForFinished(10000);
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }
    static QStringList Noms(const QList<TypeServeurAdministreADistance>& AServeurs)
    {
        QStringList t;
        // Name and port in one string, such as "a:8081", let a single comparison check content and
        // order.
        for (const auto& s : AServeurs) t << s.Nom + u':' + QString::number(s.PortServeur);
        return t;
    }

    QTemporaryDir FDossier;
    QString FFichier;
    RefPtr<TGestionTraitementDiffere> FGestion{NewObject<TGestionTraitementDiffere>()};
};

TEST_F(ListeServeursADistance, AFileWithoutTheListGivesNothingAndLocalMode)
{
    // The file is valid XML whose root lacks the list's node, so the list has to fall back on
    // being empty and local.
    Ecrire("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ROOT VERSION=\"24.0.3\"><AUTRE/></ROOT>");
    const RefPtr<IListeServeursAdministresADistance> l = Liste();
    EXPECT_TRUE(l->GetServeurs().isEmpty());
    EXPECT_FALSE(l->GetModeDistant());
    EXPECT_EQ(l->GetPortsInterdits(), QList<uint16_t>({80, 443}));
    EXPECT_THROW(l->GetServeur(QStringLiteral("{00000000-0000-0000-0000-000000000000}")), Exception);
    try {
        // The message is checked apart from the throw itself, which the previous assertion covers
        // with another unknown identifier.
        l->GetServeur(QStringLiteral("x"));
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Serveur administre à distance introuvable"));
    }
}

TEST_F(ListeServeursADistance, UnreadableEntriesAreDroppedAfterTheFormerFileIsSetAside)
{
    // Eight entries, of which a, b and c are readable. The others each break one field: a port
    // with a letter, above 65535 or negative, a family that is not a number, and an address with a
    // byte of 300.
    const QByteArray original = Fichier("<ACTIVE>true</ACTIVE><SERVEURS>" + Serveur("a", "8081", "2", "10.0.0.7:8081") +
                                        Serveur("lettres", "80x") + Serveur("b", "8082") + Serveur("large", "70000") +
                                        Serveur("negatif", "-1") + Serveur("famille", "8083", "deux") +
                                        Serveur("adresse", "8084", "2", "10.0.0.300") + Serveur("c", "65535") +
                                        "</SERVEURS>");
    Ecrire(original);
    const RefPtr<IListeServeursAdministresADistance> l = Liste();
    EXPECT_TRUE(l->GetModeDistant());
    EXPECT_EQ(Noms(l->GetServeurs()), QStringList({"a:8081", "b:8082", "c:65535"}));
    // A retained address carries its own port in its text form, and the round trip must keep both.
    EXPECT_EQ(AdresseWinsockEnChaine(l->GetServeurs().at(0).AdresseIPRetenue), QStringLiteral("10.0.0.7:8081"));
    // Entry b was written with family 0 and no address, which reads as no retained address and is
    // no reason to drop it.
    EXPECT_EQ(SocketAddressFamily(l->GetServeurs().at(1).AdresseIPRetenue), 0);
    // what the user typed is kept beside, with the reasons
    const QString corrompu = TPersistanceParametresApplicatif::NomFichierCorrompu(FFichier);
    // Equality to the byte shows the copy was taken from the user's file before the list rewrote
    // it.
    EXPECT_EQ(Lire(corrompu), original);
    const QString raisons = QString::fromUtf8(Lire(corrompu + QStringLiteral(".txt")));
    // Entries are numbered from 1 in the reasons, so n°2 is "lettres"; for "large" the refused
    // value 70000 itself must appear.
    EXPECT_TRUE(raisons.contains(QStringLiteral("n°2"))) << raisons.toStdString();
    EXPECT_TRUE(raisons.contains(QStringLiteral("70000"))) << raisons.toStdString();
    // and the file now holds the readable ones only
    EXPECT_EQ(XPath(QStringLiteral("concat(//SERVEUR[1]/NOM, ',', //SERVEUR[2]/NOM, ',', //SERVEUR[3]/NOM)")), QStringLiteral("a,b,c"));
    EXPECT_EQ(XPath(QStringLiteral("count(//SERVEUR)")), QStringLiteral("3"));
    // 65535 is the highest port a 16-bit field holds, so it must survive where 70000 does not.
    EXPECT_EQ(XPath(QStringLiteral("string(//SERVEUR[3]/PORTTCP)")), QStringLiteral("65535"));
    EXPECT_EQ(XPath(QStringLiteral("string(//SERVEUR[1]/ADRESSERETENUE)")), QStringLiteral("10.0.0.7:8081"));
}

TEST_F(ListeServeursADistance, ChildrenAreWrittenInTheTableOrder)
{
    // No file is written beforehand: the list starts from nothing and the addition creates the
    // file.
    const RefPtr<IListeServeursAdministresADistance> l = Liste();
    TypeServeurAdministreADistance s;
    s.AdresseServeur = QStringLiteral("srv.lycee.fr");
    s.PortServeur = 4430;
    s.Nom = QStringLiteral("Lycée");
    s.Description = QStringLiteral("principal");
    l->AjouterServeur(s);
    const QStringList ordre = {"NOMDOMAINE", "PORTTCP", "NOM", "DESCRIPTION", "FAMILLEADRESSERETENUE", "ADRESSERETENUE"};
    // XPath positions start at 1, hence i + 1: index 0 asks for *[1], which must be NOMDOMAINE.
    // The count of 6 below rules out extra children.
    for (int i = 0; i < ordre.size(); ++i)
        EXPECT_EQ(XPath(QStringLiteral("name(/ROOT/LISTESERVEURSADMINADISTANCE/SERVEURS/SERVEUR/*[%1])").arg(i + 1)), ordre.at(i));
    EXPECT_EQ(XPath(QStringLiteral("count(/ROOT/LISTESERVEURSADMINADISTANCE/SERVEURS/SERVEUR/*)")), QStringLiteral("6"));
    EXPECT_EQ(XPath(QStringLiteral("string(/ROOT/LISTESERVEURSADMINADISTANCE/@VERSION)")), QStringLiteral("1"));
    // ACTIVE is written even though the mode was never set, and it comes ahead of the servers.
    EXPECT_EQ(XPath(QStringLiteral("string(/ROOT/LISTESERVEURSADMINADISTANCE/*[1])")), QStringLiteral("false"));
    EXPECT_EQ(XPath(QStringLiteral("name(/ROOT/LISTESERVEURSADMINADISTANCE/*[1])")), QStringLiteral("ACTIVE"));
    // The retained address of s was left untouched, so its family is saved as 0.
    EXPECT_EQ(XPath(QStringLiteral("string(//SERVEUR/FAMILLEADRESSERETENUE)")), QStringLiteral("0"));
    EXPECT_EQ(XPath(QStringLiteral("string(//SERVEUR/NOM)")), QStringLiteral("Lycée"));
}

TEST_F(ListeServeursADistance, SetModeDistantWritesOnlyAChange)
{
    // The counting persistence wraps a real one, so the test can check both the number of saves
    // and the resulting file.
    const RefPtr<TPersistanceComptee> p(NewObject<TPersistanceComptee>(Persistance().Get()));
    const RefPtr<IListeServeursAdministresADistance> l = Liste(p.Get());
    // The mode starts at false, so this call changes nothing and must not save. Of the two calls
    // with true below, the first saves and the second does not, which leaves the counter at 1.
    l->SetModeDistant(false);
    EXPECT_EQ(p->Enregistrements, 0);
    l->SetModeDistant(true);
    l->SetModeDistant(true);
    EXPECT_EQ(p->Enregistrements, 1);
    EXPECT_EQ(XPath(QStringLiteral("string(//ACTIVE)")), QStringLiteral("true"));
    // A new list on the same path proves that the mode was read back from the file.
    EXPECT_TRUE(Liste()->GetModeDistant());
}

TEST_F(ListeServeursADistance, ChangesAreToldAndAnAddressChangeComesBackLastUnderANewIdentifier)
{
    const RefPtr<IListeServeursAdministresADistance> l = Liste();
    const RefPtr<TAbonneListeEssai> abonne(NewObject<TAbonneListeEssai>());
    l->GetInvocateurAbonnes()->Abonner(abonne.Get(), false);
    TypeServeurAdministreADistance s;
    // The caller's identifier must be ignored; the checks below expect a different one of 38
    // characters, a GUID of 36 with its two braces.
    s.Identifiant = QStringLiteral("{ignoré}");
    s.AdresseServeur = QStringLiteral("a.fr");
    s.PortServeur = 1;
    s.Nom = QStringLiteral("a");
    const QString a = l->AjouterServeur(s);
    EXPECT_NE(a, s.Identifiant);
    EXPECT_EQ(a.size(), 38);
    s.AdresseServeur = QStringLiteral("b.fr");
    s.Nom = QStringLiteral("b");
    const QString b = l->AjouterServeur(s);
    EXPECT_EQ(l->GetServeur(a).Identifiant, a);

    // the name only: same identifier, in place
    TypeServeurAdministreADistance m = l->GetServeur(a);
    m.Nom = QStringLiteral("a2");
    l->ModifierServeur(a, m);
    EXPECT_EQ(l->GetServeur(a).Nom, QStringLiteral("a2"));
    EXPECT_EQ(abonne->Journal, QStringList({"ajout " + a, "ajout " + b, "modif " + a}));

    // the port: removal then addition, on the main-loop steps
    abonne->Journal.clear();
    // From here m differs from the stored entry by its port, which takes the deferred path: until
    // Traiter runs, neither the list nor the journal may move.
    m.PortServeur = 2;
    l->ModifierServeur(a, m);
    EXPECT_TRUE(abonne->Journal.isEmpty());
    EXPECT_EQ(Noms(l->GetServeurs()), QStringList({"a2:1", "b:1"}));
    // The first step removes and the second adds, so the names go from a2:1, b:1 to b:1, then to
    // b:1, a2:2. A subscriber sees a removal and an addition, not a modification.
    FGestion->Traiter(true);
    EXPECT_EQ(abonne->Journal, QStringList({"suppr " + a}));
    FGestion->Traiter(true);
    EXPECT_EQ(Noms(l->GetServeurs()), QStringList({"b:1", "a2:2"}));
    const QString nouveau = l->GetServeurs().last().Identifiant;
    EXPECT_NE(nouveau, a);
    EXPECT_EQ(abonne->Journal, QStringList({"suppr " + a, "ajout " + nouveau}));
    // The old identifier dies with the removal, so a holder must take the new one from the "ajout"
    // notification.
    EXPECT_THROW(l->GetServeur(a), Exception);

    // an unknown identifier changes nothing
    l->ModifierServeur(QStringLiteral("inconnu"), m);
    EXPECT_FALSE(FGestion->ContientTraitements());
    l->GetInvocateurAbonnes()->Desabonner(abonne.Get());
}

TEST_F(ListeServeursADistance, IdentifiersDifferFromOneRunToTheNext)
{
    Ecrire(Fichier("<SERVEURS>" + Serveur("a", "1") + Serveur("b", "2") + "</SERVEURS>"));
    // Both lists read the same unchanged file, so the names must match while the identifiers, made
    // at reading, must not. An identifier is therefore no key to store between runs.
    const QList<TypeServeurAdministreADistance> un = Liste()->GetServeurs();
    const QList<TypeServeurAdministreADistance> deux = Liste()->GetServeurs();
    ASSERT_EQ(un.size(), 2);
    ASSERT_EQ(deux.size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(un.at(i).Nom, deux.at(i).Nom);
        EXPECT_NE(un.at(i).Identifiant, deux.at(i).Identifiant);
    }
    EXPECT_NE(un.at(0).Identifiant, un.at(1).Identifiant);
    // nothing dropped: nothing set aside
    EXPECT_FALSE(QFile::exists(TPersistanceParametresApplicatif::NomFichierCorrompu(FFichier)));
}

} // namespace
