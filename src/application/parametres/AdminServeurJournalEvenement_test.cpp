// The event journal on real files: archiving at its thresholds, archive numbers that never
// delete a file, archive names read from the journal checked, pages by category.
#include "application/parametres/AdminServeurJournalEvenement.h"
#include "application/parametres/PersistanceParametresApplicatif.h"
#include "serialisation/xml/XMLUtils.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using TJournal = TAdminServeurJournalEvenement;

// Each test gets its own temporary folder. The journal opened on it lives in the JournalOperations
// subfolder, so files that a test writes there before calling Ouvrir are what the constructor
// finds.
class JournalEvenement : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDossier.isValid());
        FSousDossier = FDossier.path() + QStringLiteral("/JournalOperations");
        QDir().mkpath(FSousDossier);
    }
    QString Chemin(const QString& ANom) const { return FSousDossier + u'/' + ANom; }
    // Returns void because ASSERT_TRUE can be used only in functions that do. The file is closed
    // when f goes out of scope, so the bytes are there for the next reader.
    void Ecrire(const QString& ANom, const QByteArray& AOctets) const
    {
        QFile f(Chemin(ANom));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(AOctets);
    }
    static QByteArray Lire(const QString& AFichier)
    {
        QFile f(AFichier);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // A journal file of ANombre events "e<i>" with AMessage, listing AArchives.
    void EcrireJournal(int ANombre, const QStringList& AArchives, const QString& AIndiceMax = QStringLiteral("0"),
                       const QString& AMessage = QString()) const
    {
        QByteArray x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ROOT><JOURNAUXPRECEDENTS";
        // An empty AIndiceMax leaves the attribute out, which is how a test reaches the code in
        // ChargerJournal that rebuilds the counter.
        if (!AIndiceMax.isEmpty()) x += " INDICEMAX=\"" + AIndiceMax.toUtf8() + "\"";
        x += ">";
        for (const QString& a : AArchives) x += "<JOURNAL>" + a.toUtf8() + "</JOURNAL>";
        x += "</JOURNAUXPRECEDENTS><EVENTS>";
        // Events carry rising numbers, so the first and last messages left in a file show where an
        // archive was cut. AMessage pads them to reach the size limit with few events.
        for (int i = 0; i < ANombre; ++i)
            x += "<EVENT><CATEGORIE>HIST</CATEGORIE><STATUT>0</STATUT><MESSAGE>e" + QByteArray::number(i) +
                 AMessage.toUtf8() + "</MESSAGE><DATE>2026-01-01T00:00:00.000Z</DATE></EVENT>";
        x += "</EVENTS></ROOT>";
        Ecrire(QStringLiteral("JournalOperations.xml"), x);
    }
    static TDocumentDOM Document(const QString& AFichier) { return TDocumentDOM::Charger(Lire(AFichier)); }
    // The path is relative to ANoeud, which has to be the ROOT element. Journal files, archives
    // and the pages of GetNoeudJournal share the EVENTS/EVENT/MESSAGE layout, so one helper serves
    // them.
    static QStringList Messages(const TNoeudDOM& ANoeud)
    {
        QStringList r;
        const TListeNoeudsDOM l = SelectionnerNoeuds(ANoeud, QStringLiteral("EVENTS/EVENT/MESSAGE"));
        for (int32_t i = 0; i < l.Length(); ++i) r.append(TXMLUtils::ValeurTexte(l.Item(i), {}, {}));
        return r;
    }
    static QStringList Archives(const TDocumentDOM& ADocument)
    {
        QStringList r;
        const TListeNoeudsDOM l = SelectionnerNoeuds(ADocument, QStringLiteral("/ROOT/JOURNAUXPRECEDENTS/JOURNAL"));
        for (int32_t i = 0; i < l.Length(); ++i) r.append(TXMLUtils::ValeurTexte(l.Item(i), {}, {}));
        return r;
    }
    // Opening loads the journal and purges the list at once, so the files must be in place before
    // this call. Each call gives a new object that parses the file again.
    RefPtr<TJournal> Ouvrir() const { return TJournal::CreateDansDossier(FDossier.path()); }

    QTemporaryDir FDossier;
    QString FSousDossier;
};

} // namespace

TEST_F(JournalEvenement, NouveauJournalEtEvenement)
{
    const RefPtr<TJournal> j = Ouvrir();
    EXPECT_EQ(j->GetNomFichierJournal(), Chemin(QStringLiteral("JournalOperations.xml")));
    j->AjouterEvenement({QStringLiteral("BASE"), QStringLiteral("TRACE")}, 2, QStringLiteral("Base « Été » ouverte"));
    const TDocumentDOM d = Document(j->GetNomFichierJournal());
    EXPECT_EQ(TXMLUtils::ValeurAttribut(SelectionnerNoeud(d, QStringLiteral("/ROOT/JOURNAUXPRECEDENTS")), QStringLiteral("INDICEMAX")), "0");
    const TNoeudDOM e = SelectionnerNoeud(d, QStringLiteral("/ROOT/EVENTS/EVENT"));
    ASSERT_TRUE(e);
    QStringList noms;
    const TListeNoeudsDOM fils = e.ChildNodes();
    for (int32_t i = 0; i < fils.Length(); ++i) noms.append(fils.Item(i).NodeName());
    // Two categories give two CATEGORIE nodes. With no object and no complement set, nothing else
    // stands before them.
    EXPECT_EQ(noms, (QStringList{"CATEGORIE", "CATEGORIE", "STATUT", "MESSAGE", "DATE"}));
    EXPECT_EQ(TXMLUtils::ValeurTexte(e, QStringLiteral("MESSAGE"), {}), "Base « Été » ouverte");
    EXPECT_EQ(TXMLUtils::ValeurTexte(e, QStringLiteral("STATUT"), {}), "2");
    EXPECT_EQ(j->EncadrerIdentifiant(QStringLiteral("42")), "<*42*>");
}

// The 1000th event cuts an archive of the 500 oldest; the journal keeps 500.
TEST_F(JournalEvenement, ArchiveAuMillimeEvenement)
{
    // 999 events stay below both limits: the count rule needs 1000, and the file is far from
    // 512000 bytes. The one added next brings the total to 2 * 500 and triggers the cut.
    EcrireJournal(999, {QStringLiteral("JournalOperations_4.xml")}, QStringLiteral("4"));
    const RefPtr<TJournal> j = Ouvrir();
    j->AjouterEvenement({QStringLiteral("HIST")}, 0, QStringLiteral("e999"));
    const TDocumentDOM d = Document(j->GetNomFichierJournal());
    const QStringList restants = Messages(d.DocumentElement());
    ASSERT_EQ(restants.size(), 500);
    EXPECT_EQ(restants.first(), "e500");
    EXPECT_EQ(restants.last(), "e999");
    // INDICEMAX was 4, so the new archive is number 5 and heads the list. No file of number 4
    // exists here; its name stays because the list is too short for the purge to act.
    EXPECT_EQ(Archives(d), (QStringList{"JournalOperations_5.xml", "JournalOperations_4.xml"}));
    EXPECT_EQ(TXMLUtils::ValeurAttribut(SelectionnerNoeud(d, QStringLiteral("/ROOT/JOURNAUXPRECEDENTS")), QStringLiteral("INDICEMAX")), "5");
    const TDocumentDOM archive = Document(Chemin(QStringLiteral("JournalOperations_5.xml")));
    const QStringList archives = Messages(archive.DocumentElement());
    ASSERT_EQ(archives.size(), 500);
    EXPECT_EQ(archives.first(), "e0");
    EXPECT_EQ(archives.last(), "e499");
    EXPECT_FALSE(SelectionnerNoeud(archive, QStringLiteral("/ROOT/JOURNAUXPRECEDENTS")));
}

// From 512000 bytes half of the events go.
TEST_F(JournalEvenement, ArchiveParTaille)
{
    // The padding alone is 300 * 1800 = 540000 bytes, past the limit while the count is far below
    // 1000. With the added event there are 301, so 150 go to the archive and 151 stay.
    EcrireJournal(300, {}, QStringLiteral("0"), QString(1800, u'x'));
    ASSERT_GE(QFileInfo(Chemin(QStringLiteral("JournalOperations.xml"))).size(), 512000);
    const RefPtr<TJournal> j = Ouvrir();
    j->AjouterEvenement({QStringLiteral("HIST")}, 0, QStringLiteral("dernier"));
    EXPECT_EQ(Messages(Document(j->GetNomFichierJournal()).DocumentElement()).size(), 151);
    EXPECT_EQ(Messages(Document(Chemin(QStringLiteral("JournalOperations_1.xml"))).DocumentElement()).size(), 150);
}

// An existing archive file keeps its number and its content: the next free number is taken.
TEST_F(JournalEvenement, NumeroDArchiveOccupe)
{
    EcrireJournal(999, {}, QStringLiteral("6"));
    // INDICEMAX 6 proposes number 7, which is taken, so the search moves on to 8. The content
    // isn't XML: only the existence of the file matters.
    Ecrire(QStringLiteral("JournalOperations_7.xml"), "autre");
    const RefPtr<TJournal> j = Ouvrir();
    j->AjouterEvenement({QStringLiteral("HIST")}, 0, QStringLiteral("e999"));
    EXPECT_EQ(Lire(Chemin(QStringLiteral("JournalOperations_7.xml"))), "autre");
    const TDocumentDOM d = Document(j->GetNomFichierJournal());
    EXPECT_EQ(Archives(d), QStringList{"JournalOperations_8.xml"});
    EXPECT_EQ(TXMLUtils::ValeurAttribut(SelectionnerNoeud(d, QStringLiteral("/ROOT/JOURNAUXPRECEDENTS")), QStringLiteral("INDICEMAX")), "8");
}

// Only names of the archives' own form count: others never reach a file.
TEST_F(JournalEvenement, NomsDArchiveFalsifies)
{
    // Placed one level above the journal's folder, where the first name in the list below would
    // lead.
    const QString dehors = FDossier.path() + QStringLiteral("/precieux.xml");
    {
        QFile f(dehors);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<ROOT><EVENTS><EVENT><MESSAGE>secret</MESSAGE></EVENT></EVENTS></ROOT>");
    }
    // Each name fails NumeroArchive in its own way: no prefix, a middle part of 14 characters
    // where 9 is the most, a sign before the digit, and text after the suffix.
    const QStringList faux = {QStringLiteral("../precieux.xml"), QStringLiteral("JournalOperations_../../precieux.xml"),
                              QStringLiteral("JournalOperations_-3.xml"), QStringLiteral("JournalOperations_99.xml.bak")};
    QStringList liste;
    for (int i = 60; i >= 1; --i) liste.append(QStringLiteral("JournalOperations_%1.xml").arg(i));
    for (int i = 1; i <= 60; ++i) Ecrire(QStringLiteral("JournalOperations_%1.xml").arg(i), "<ROOT><EVENTS/></ROOT>");
    // The list has 4 false and 60 true names. With a limit of 50, opening keeps the first 49, so
    // the 15 entries at the end go, numbers 15 down to 1, and their files are deleted; 16 to 60
    // stay.
    liste = faux + liste;   // the false names first: they stay among the newest
    // The empty third argument leaves INDICEMAX out. The rebuilt value reaches the file because
    // the purge removed entries, which makes the constructor save.
    EcrireJournal(3, liste, QString());
    const RefPtr<TJournal> j = Ouvrir();

    // INDICEMAX rebuilt from the true names only; the 11 oldest files deleted, 49 entries left.
    const TDocumentDOM d = Document(j->GetNomFichierJournal());
    EXPECT_EQ(TXMLUtils::ValeurAttribut(SelectionnerNoeud(d, QStringLiteral("/ROOT/JOURNAUXPRECEDENTS")), QStringLiteral("INDICEMAX")), "60");
    EXPECT_EQ(Archives(d).size(), 49);
    for (int i = 1; i <= 60; ++i)
        EXPECT_EQ(QFileInfo::exists(Chemin(QStringLiteral("JournalOperations_%1.xml").arg(i))), i > 15) << i;
    EXPECT_TRUE(QFileInfo::exists(dehors));
    // A false name is no page.
    for (int32_t i = 1; i <= faux.size(); ++i) EXPECT_FALSE(j->GetNoeudJournal({}, i)) << i;
    // Page 5 is the first true name, number 60. Its EVENTS node is empty, yet the page is not nil:
    // a page without events differs from no page.
    EXPECT_TRUE(j->GetNoeudJournal({}, int32_t(faux.size()) + 1));
    EXPECT_EQ(j->NumeroArchive(QStringLiteral("JournalOperations_12.xml")), 12);
}

TEST_F(JournalEvenement, PagesParCategorie)
{
    const RefPtr<TJournal> j = Ouvrir();
    j->AjouterEvenement({QStringLiteral("BASE")}, 0, QStringLiteral("b"));
    j->AjouterEvenement({QStringLiteral("TRACE"), QStringLiteral("BASE")}, 0, QStringLiteral("bt"));
    j->AjouterEvenement({QStringLiteral("HIST")}, 0, QStringLiteral("h"));
    j->AjouterEvenement({QStringLiteral("TRACE")}, 0, QStringLiteral("t"));
    struct Cas { QStringList categories; QStringList attendus; };
    // An event with two categories appears once even when both are asked for. Stripping quotes,
    // slashes and dots turns the third filter into BASE and the last into the plain text " or
    // 1=1", which equals no category. A filter without matches gives a page without events, not
    // nil.
    const Cas cas[] = {
        {{}, {"b", "bt", "h", "t"}},
        {{"BASE", "TRACE"}, {"b", "bt", "t"}},
        {{"B\"A/S.E"}, {"b", "bt"}},
        {{"ABSENTE"}, {}},
        {{"\" or \"1\"=\"1"}, {}},
    };
    for (const Cas& c : cas) {
        const TNoeudDOM page = j->GetNoeudJournal(c.categories, 0);
        ASSERT_TRUE(page) << c.categories.join(',').toStdString();
        EXPECT_EQ(Messages(page), c.attendus) << c.categories.join(',').toStdString();
        EXPECT_EQ(TXMLUtils::ValeurTexte(page, QStringLiteral("JOURNALPRECEDENT"), {}), "false");
        EXPECT_EQ(TXMLUtils::ValeurTexte(page, QStringLiteral("JOURNALSUIVANT"), {}), "false");
    }
    EXPECT_TRUE(j->GetJournal({}, 0).DocumentElement());
    EXPECT_FALSE(j->GetNoeudJournal({}, 1));
    EXPECT_TRUE(j->GetJournalEnXml({}, 5).isEmpty());
}

TEST_F(JournalEvenement, NavigationEntreArchives)
{
    for (int i = 1; i <= 3; ++i)
        Ecrire(QStringLiteral("JournalOperations_%1.xml").arg(i),
               "<ROOT><EVENTS><EVENT><MESSAGE>a" + QByteArray::number(i) + "</MESSAGE></EVENT></EVENTS></ROOT>");
    // Listed newest first, so index 1 opens archive 3 and index 3 opens archive 1.
    EcrireJournal(1, {QStringLiteral("JournalOperations_3.xml"), QStringLiteral("JournalOperations_2.xml"),
                      QStringLiteral("JournalOperations_1.xml")}, QStringLiteral("3"));
    const RefPtr<TJournal> j = Ouvrir();
    struct Cas { int32_t indice; const char* precedent; const char* suivant; const char* message; };
    const Cas cas[] = {{0, "false", "true", "e0"}, {1, "true", "true", "a3"}, {3, "true", "false", "a1"}};
    for (const Cas& c : cas) {
        const TNoeudDOM page = j->GetNoeudJournal({}, c.indice);
        ASSERT_TRUE(page) << c.indice;
        EXPECT_EQ(TXMLUtils::ValeurTexte(page, QStringLiteral("JOURNALPRECEDENT"), {}), c.precedent) << c.indice;
        EXPECT_EQ(TXMLUtils::ValeurTexte(page, QStringLiteral("JOURNALSUIVANT"), {}), c.suivant) << c.indice;
        EXPECT_EQ(Messages(page), QStringList{c.message}) << c.indice;
    }
    // The list still names the file, but GetNoeudJournal checks that it exists and gives nil.
    QFile::remove(Chemin(QStringLiteral("JournalOperations_2.xml")));
    EXPECT_FALSE(j->GetNoeudJournal({}, 2));
}

// An unreadable journal is kept aside before a new one starts.
TEST_F(JournalEvenement, JournalIllisibleMisDeCote)
{
    struct Cas { const char* contenu; };
    // The first content fails to parse; the second parses but has another root. Both lead to the
    // set-aside step, with different messages. Each round needs a new object, since one that has
    // loaded its document doesn't read the file again.
    for (const Cas& c : {Cas{"<ROOT><EVENTS>"}, Cas{"<AUTRE><EVENTS/></AUTRE>"}}) {
        Ecrire(QStringLiteral("JournalOperations.xml"), c.contenu);
        const RefPtr<TJournal> j = Ouvrir();
        EXPECT_EQ(Lire(Chemin(QStringLiteral("JournalOperations.corrompu.xml"))), QByteArray(c.contenu));
        EXPECT_FALSE(Lire(Chemin(QStringLiteral("JournalOperations.corrompu.xml.txt"))).isEmpty());
        j->AjouterEvenement({QStringLiteral("HIST")}, 0, QStringLiteral("repris"));
        EXPECT_EQ(Messages(Document(j->GetNomFichierJournal()).DocumentElement()), QStringList{"repris"});
    }
    // A journal without its list of archives gets one, its events kept.
    Ecrire(QStringLiteral("JournalOperations.xml"), "<ROOT><EVENTS><EVENT><MESSAGE>gardé</MESSAGE></EVENT></EVENTS></ROOT>");
    const RefPtr<TJournal> j = Ouvrir();
    j->AjouterEvenement({QStringLiteral("HIST")}, 0, QStringLiteral("ajouté"));
    const TDocumentDOM d = Document(j->GetNomFichierJournal());
    EXPECT_EQ(Messages(d.DocumentElement()), (QStringList{"gardé", "ajouté"}));
    // ChargerJournal adds the missing list in memory, and saving the added event writes it to the
    // file.
    EXPECT_TRUE(SelectionnerNoeud(d, QStringLiteral("/ROOT/JOURNAUXPRECEDENTS[@INDICEMAX='0']")));
}
