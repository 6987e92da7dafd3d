// The error report service: the document's content and order, the address chosen by the test
// option, the header and body posted to a Python http.server, and what the report manager
// learns when the post fails; nothing is ever shown.
#include "configuration/ServiceRapportErreur.h"
#include "application/AttenteApplicationVcl.h"
#include "application/IdentiteEssai_testsupport.h"
#include "configuration/ServeurHttpEssai_testsupport.h"
#include "configuration/SessionsClientsHttp.h"
#include "core/execution/MainLoopServices.h"
#include "core/system/Registre.h"
#include "serialisation/optionsets/OptionsCommunProduits.h"
#include <QApplication>
#include <QWidget>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

QString QsRap(const char* A)
{
    return QString::fromUtf8(A);
}

// 2026-01-15 10:30:45.123 and 2026-07-15 08:05:00.000 as day counts.
constexpr TDateTime HiverRapport = 46037.0 + (10 * 3600 + 30 * 60 + 45.123) / 86400.0;
// 181 days after the winter date. The pair falls on both sides of the change to summer time, so
// one zone can be checked with two offsets.
constexpr TDateTime EteRapport = 46218.0 + (8 * 3600 + 5 * 60) / 86400.0;

// Element paths ("A/B") in document order, with their texts and attributes.
struct TElementRapport
{
    QString Chemin;
    // Only the text directly inside the element; that of its children goes to their own entries.
    QString Texte;
    QXmlStreamAttributes Attributs;
};
// Walks the document once with two parallel stacks: the names of the open elements, joined to make
// the path, and their positions in the list. Positions are used rather than pointers because the
// list may move its items as it grows.
QList<TElementRapport> ElementsRapport(const QByteArray& ADocument)
{
    QList<TElementRapport> liste;
    QStringList pile;
    QList<qsizetype> ouverts;
    QXmlStreamReader lecteur(ADocument);
    while (!lecteur.atEnd()) {
        switch (lecteur.readNext()) {
        case QXmlStreamReader::StartElement:
            pile.append(lecteur.name().toString());
            ouverts.append(liste.size());
            // Added at the start tag, so a parent comes before its children; Os, for example, is
            // listed as "RapportErreur/IdentificationClient/Os".
            liste.append({pile.join(u'/'), QString(), lecteur.attributes()});
            break;
        case QXmlStreamReader::Characters:
            // The reader may deliver one text in several pieces, hence the appending to the
            // innermost open element. Characters outside any element are skipped.
            if (!ouverts.isEmpty()) liste[ouverts.last()].Texte += lecteur.text();
            break;
        case QXmlStreamReader::EndElement:
            pile.removeLast();
            ouverts.removeLast();
            break;
        default:
            break;
        }
    }
    // A malformed document also ends the loop, so the error has to be checked here; the elements
    // read up to that point are still returned.
    EXPECT_FALSE(lecteur.hasError()) << lecteur.errorString().toStdString();
    return liste;
}
// Returns the first element with that path, so repeated ones such as Numero must be read by
// position. The marker tells a missing element from an empty one.
QString TexteRapport(const QList<TElementRapport>& AElements, const QString& AChemin)
{
    for (const TElementRapport& e : AElements)
        if (e.Chemin == AChemin) return e.Texte;
    return QsRap("<absent>");
}

// Gives the two overridden methods empty behaviour so that a manager can be created; the tests use
// the inherited EnvoyerRapport.
class TGestionRapportEssai : public TGestionRapportErreur
{
    VW_CLASS(TGestionRapportEssai, TGestionRapportErreur)
public:
    using inherited::inherited;
    bool SignalerException(const std::exception&, TDateTime, const QString&) override { return false; }
    void TraiterException(QObject*, const std::exception&) override {}
};

class ServiceRapportErreur : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDossier.isValid());
        // Keeps the registry file inside the temporary folder, so a test does not write to the one
        // of the machine.
        DefinirCheminsRegistre(QString(), FDossier.path() + QsRap("/registre-machine.kv"));
        FInformation = NouvelleInformationEssai();
        FSessions = RefPtr<TSessionsClientsHttp>(NewObject<TSessionsClientsHttp>(FInformation.Get(), FDossier.path() + u'/', false, nullptr));
        // The options are global to the process; this copy lets TearDown undo what Adresse
        // changes, whatever the test did.
        FOptions = GOptionsCommunProduits.RapportErreurTest;
    }
    void TearDown() override
    {
        GOptionsCommunProduits.RapportErreurTest = FOptions;
        DefinirFabriqueServiceRapportErreur({});
        // The services are stopped before the fixture lets go of the sessions, since the
        // application services may still hold a request until its worker has ended.
        TServicesApplication::Arreter();
        FSessions = nullptr;
        DefinirCheminsRegistre(QString(), QString());
    }
    // Each call makes a new service, with no answer or message left from an earlier one. It gets
    // the fixture's wait, so Envoyer does not look for the application's.
    RefPtr<TServiceRapportErreur> Service(TypePlateforme APlateforme = TypePlateforme::win64)
    {
        return RefPtr<TServiceRapportErreur>(NewObject<TServiceRapportErreur>(
            FSessions.Get(), QsRap("Console"), QsRap("AdminServeur"), QsRap("FR"), TypeVersion{2024, 1, 0, 7}, APlateforme,
            QsRap("console-admin+1A2B"), FAttente.Get()));
    }
    // Changes the global option only, so it also acts on services created earlier.
    void Adresse(const QString& AUrl, bool AActive)
    {
        GOptionsCommunProduits.RapportErreurTest.url = AUrl;
        GOptionsCommunProduits.RapportErreurTest.urlactive = AActive;
    }
    // The texts hold accents, angle brackets, an apostrophe and an ampersand on purpose, to send
    // through the post what needs cleaning or escaping.
    static TContenuRapportErreur Contenu(const QString& ACommentaire = QsRap("ouverture d'un <fichier>"))
    {
        TContenuRapportErreur c;
        c.Date = HiverRapport;
        c.Machine = QsRap("poste.lycee.lan");
        c.Systeme = QsRap("Debian GNU/Linux 12 (bookworm)");
        c.Classe = QsRap("EAccessViolation");
        c.Message = QsRap("Violation d'accès <à> l'adresse 0 & plus");
        c.AffichageCourant = QsRap("Liste des serveurs");
        c.SeparateurDecimal = u',';
        c.Occurrences = ACommentaire;
        c.Administrateur = true;
        return c;
    }

    // Declared first and so destroyed last: the registry file and the folder given to the sessions
    // lie in it.
    QTemporaryDir FDossier;
    MainLoopServices FBoucle;
    RefPtr<TAttenteApplicationVcl> FAttente{NewObject<TAttenteApplicationVcl>()};
    RefPtr<IInformationApplication> FInformation;
    RefPtr<TSessionsClientsHttp> FSessions;
    TypeOptionsCPUrl FOptions;
};

} // namespace

TEST_F(ServiceRapportErreur, TheDocumentHoldsEveryElementInOrder)
{
    const RefPtr<TServiceRapportErreur> service = Service();
    const QByteArray document = service->Document(HiverRapport, QsRap("C-12"), QsRap("poste.lycee.lan"), QsRap("Debian"),
                                                  QsRap("EAccessViolation"), QsRap("a < b & c"), QsRap("Liste"), u',',
                                                  QsRap("vu"), true, false);
    EXPECT_TRUE(document.startsWith(R"(<?xml version="1.0" encoding="UTF-8"?>)")) << document.left(60).toStdString();
    const QList<TElementRapport> e = ElementsRapport(document);
    QStringList chemins;
    for (const TElementRapport& x : e) chemins.append(x.Chemin);
    const QString r = QsRap("RapportErreur/");
    // Comparing the whole list catches a missing, an added and a moved element alike. It also
    // fixes the positions used below: 0 is the root, 2 is Produit, 4 to 7 are the four Numero.
    EXPECT_EQ(chemins, (QStringList{QsRap("RapportErreur"), r + QsRap("IdentificationErreur"), r + QsRap("IdentificationErreur/Produit"),
                                    r + QsRap("IdentificationErreur/Produit/TypeVersion"),
                                    r + QsRap("IdentificationErreur/Produit/TypeVersion/Numero"),
                                    r + QsRap("IdentificationErreur/Produit/TypeVersion/Numero"),
                                    r + QsRap("IdentificationErreur/Produit/TypeVersion/Numero"),
                                    r + QsRap("IdentificationErreur/Produit/TypeVersion/Numero"),
                                    r + QsRap("IdentificationErreur/Produit/AdresseErreur"), r + QsRap("IdentificationClient"),
                                    r + QsRap("IdentificationClient/IdClient"), r + QsRap("IdentificationClient/IdMachine"),
                                    r + QsRap("IdentificationClient/Os"), r + QsRap("ClassName"), r + QsRap("CauseTechnique"),
                                    r + QsRap("Commentaire"), r + QsRap("FormatDecimal"), r + QsRap("DateMachine"),
                                    r + QsRap("AffichageCourant"), r + QsRap("Debug"), r + QsRap("DisqueDistant"), r + QsRap("Admin")}));
    EXPECT_EQ(e[0].Attributs.value(QsRap("version")).toString(), QsRap("1.0"));
    const QXmlStreamAttributes& produit = e[2].Attributs;
    EXPECT_EQ(produit.value(QsRap("NomProduit")).toString(), QsRap("Console"));
    EXPECT_EQ(produit.value(QsRap("NomComposant")).toString(), QsRap("AdminServeur"));
    EXPECT_EQ(produit.value(QsRap("PaysDistrib")).toString(), QsRap("FR"));
    EXPECT_EQ(produit.value(QsRap("Plateforme")).toString(), QsRap("64bit"));
    // The four numbers share one path, so only their positions tell them apart; 2024, 1, 0, 7 is
    // the version given by Service().
    EXPECT_EQ((QStringList{e[4].Texte, e[5].Texte, e[6].Texte, e[7].Texte}),
              (QStringList{QsRap("2024"), QsRap("1"), QsRap("0"), QsRap("7")}));
    EXPECT_EQ(TexteRapport(e, r + QsRap("IdentificationErreur/Produit/AdresseErreur")), QsRap("console-admin+1A2B"));
    EXPECT_EQ(TexteRapport(e, r + QsRap("IdentificationClient/IdClient")), QsRap("C-12"));
    EXPECT_EQ(TexteRapport(e, r + QsRap("CauseTechnique")), QsRap("a < b & c")) << "escaped, read back whole";
    EXPECT_EQ(TexteRapport(e, r + QsRap("FormatDecimal")), QsRap(","));
    // Compared with the global option, not a fixed word, because that is where Document reads it.
    EXPECT_EQ(TexteRapport(e, r + QsRap("Debug")), GOptionsCommunProduits.debug ? QsRap("True") : QsRap("False"));
    EXPECT_EQ(TexteRapport(e, r + QsRap("DisqueDistant")), QsRap("False"));
    EXPECT_EQ(TexteRapport(e, r + QsRap("Admin")), QsRap("True"));
    // the platforms
    for (const auto& [plateforme, texte] : {std::pair{TypePlateforme::win32, "32bit"}, {TypePlateforme::osx64, "64bit"}}) {
        // Empty texts are enough here, as the platform is an attribute of Produit, which stays at
        // position 2.
        const QList<TElementRapport> p = ElementsRapport(Service(plateforme)->Document(HiverRapport, {}, {}, {}, {}, {}, {}, u'.', {}, false, false));
        EXPECT_EQ(p[2].Attributs.value(QsRap("Plateforme")).toString(), QsRap(texte));
    }
}

// Covers a mix of the three characters, a text made only of them, one with other special
// characters that must stay, and an empty one.
TEST_F(ServiceRapportErreur, TheCommentLosesItsAngleBracketsAndApostrophesButNotItsLength)
{
    const struct
    {
        const char* Avant;
        const char* Apres;
    } cas[] = {
        {"l'élève <b>absent</b>", "l élève  b absent /b "},
        {"''<<>>", "      "},
        {"rien à changer & \"ici\"", "rien à changer & \"ici\""},
        {"", ""},
    };
    for (const auto& c : cas) {
        // Goes through the whole document rather than the cleaning function alone, so the escaping
        // and the reading back are covered too. The second case comes back as six blanks, which
        // shows that a text of blanks survives.
        const QByteArray document = Service()->Document(HiverRapport, {}, {}, {}, {}, {}, {}, u',', QsRap(c.Avant), false, false);
        const QString commentaire = TexteRapport(ElementsRapport(document), QsRap("RapportErreur/Commentaire"));
        EXPECT_EQ(commentaire, QsRap(c.Apres)) << c.Avant;
        // Sizes are counted in QString units, not UTF-8 bytes, so an accented letter counts as one
        // on both sides.
        EXPECT_EQ(commentaire.size(), QsRap(c.Avant).size()) << c.Avant;
    }
}

// The cases cover no offset, a positive one, the same zone in summer, a negative one and one that
// is not a whole number of hours. The clock time is the same as in the day count each time, since
// only the suffix depends on the zone.
TEST_F(ServiceRapportErreur, TheMachineDateCarriesItsOffsetOrZ)
{
    const struct
    {
        TDateTime Date;
        const char* Zone;
        const char* Attendu;
    } cas[] = {
        {HiverRapport, "UTC", "2026-01-15T10:30:45.123Z"},
        {HiverRapport, "Europe/Paris", "2026-01-15T10:30:45.123+01:00"},
        {EteRapport, "Europe/Paris", "2026-07-15T08:05:00.000+02:00"},
        {HiverRapport, "America/New_York", "2026-01-15T10:30:45.123-05:00"},
        {HiverRapport, "Asia/Kolkata", "2026-01-15T10:30:45.123+05:30"},
    };
    for (const auto& c : cas) {
        const QTimeZone zone(QByteArray(c.Zone));
        // Stops the test when the system does not know the zone, so that a gap in its time zone
        // data is not mistaken for a wrong offset.
        ASSERT_TRUE(zone.isValid()) << c.Zone;
        EXPECT_EQ(TServiceRapportErreur::TexteDateMachine(c.Date, zone), QsRap(c.Attendu)) << c.Zone;
    }
}

TEST_F(ServiceRapportErreur, TheTestOptionChoosesTheAddress)
{
    // The same address is set twice and only the flag differs, which shows that a filled address
    // alone is not used. Nothing is posted here.
    Adresse(QsRap("http://127.0.0.1:9/rapports"), true);
    EXPECT_EQ(TServiceRapportErreur::AdresseEnvoi(), QsRap("http://127.0.0.1:9/rapports"));
    Adresse(QsRap("http://127.0.0.1:9/rapports"), false);
    EXPECT_EQ(TServiceRapportErreur::AdresseEnvoi(), QsRap(TServiceRapportErreur::UrlRapportsErreur));
    EXPECT_TRUE(TServiceRapportErreur::AdresseEnvoi().startsWith(QsRap("https://")));
}

TEST_F(ServiceRapportErreur, AReportIsPostedAsXmlAndTheManagerLearnsWhetherItLeft)
{
    TServeurHttpEssai serveur;
    ASSERT_GT(serveur.Port(), 0);
    // The manager is handed no service of its own, so the factory has to be registered before it
    // sends a report.
    DefinirFabriqueServiceRapportErreur(FabriqueServiceRapportErreur());
    const RefPtr<TGestionRapportEssai> gestion(
        NewObject<TGestionRapportEssai>(FInformation.Get(), FSessions.Get(), TClassesException{}, TClassesException{}));
    // Counted before the first post and compared at the end, after successes and failures, to show
    // that no window was added.
    const int fenetres = int(QApplication::topLevelWidgets().size());

    // received: one POST with the header and the document
    Adresse(serveur.Url(QsRap("/rapports")), true);
    EXPECT_TRUE(gestion->EnvoyerRapport(QsRap("EAccessViolation"), QsRap("Violation d'accès"), 0, HiverRapport, 1,
                                        QsRap("en <ouvrant> l'élève")));
    // An assertion that stops the test, because the headers and the body of request 0 are read
    // next.
    ASSERT_EQ(serveur.NombreRequetes(), 1);
    const QString entetes = serveur.Entetes(0);
    EXPECT_TRUE(entetes.startsWith(QsRap("POST /rapports\r\n"))) << entetes.toStdString();
    EXPECT_TRUE(entetes.contains(QsRap("Content-Type: application/xml; charset=\"utf-8\"\r\n"))) << entetes.toStdString();
    const QList<TElementRapport> e = ElementsRapport(serveur.Corps(0));
    EXPECT_EQ(TexteRapport(e, QsRap("RapportErreur/ClassName")), QsRap("EAccessViolation"));
    EXPECT_EQ(TexteRapport(e, QsRap("RapportErreur/CauseTechnique")), QsRap("Violation d'accès"));
    // The blank already beside each bracket stays, hence two blanks on either side of the word.
    EXPECT_EQ(TexteRapport(e, QsRap("RapportErreur/Commentaire")), QsRap("en  ouvrant  l élève"));

    // the direct call: the same, with the service's own view of the failure
    for (const char* chemin : {"/500", "/302"}) {
        const RefPtr<TServiceRapportErreur> service = Service();
        // Set after the service was made, which works because the address is read at the time of
        // the post.
        Adresse(serveur.Url(QsRap(chemin)), true);
        EXPECT_FALSE(service->Envoyer(Contenu())) << chemin;
        // Shows that the wait ended on an answer and not on a stop of the application, which would
        // also have returned false.
        EXPECT_TRUE(service->ReponseRecue());
        EXPECT_FALSE(service->MessageEchec().isEmpty()) << chemin;
    }
    // a failed post reaches the manager as not sent: refused, then no server at all
    Adresse(serveur.Url(QsRap("/500")), true);
    EXPECT_FALSE(gestion->EnvoyerRapport(QsRap("E"), QsRap("m"), 0, HiverRapport, 1, QString()));
    // From here on nothing answers at that address, so the failure comes from the connection and
    // no longer from an HTTP status.
    serveur.Arreter();
    Adresse(serveur.Url(QsRap("/rapports")), true);
    EXPECT_FALSE(gestion->EnvoyerRapport(QsRap("E"), QsRap("m"), 0, HiverRapport, 1, QString()));
    // nothing was shown, whatever happened
    EXPECT_EQ(int(QApplication::topLevelWidgets().size()), fenetres);
}
