// The support request: its channel, subject and body, stored contact details, attachments,
// completeness, the Internet check and its own folder.
#include "mail/assistance/CourrierAssistanceEssai_testsupport.h"
#include "mail/assistance/UtilitaireMailSMTP.h"

#include "application/IdentiteEssai_testsupport.h"
#include "mail/ConvertisseurEMail.h"
#include "mail/MethodeSmtpAsync.h"
#include "mail/ServeurSmtpEssai_testsupport.h"
#include "mail/parametres/ParametresSmtpEssai_testsupport.h"
#include "mail/parametres/StockageParametresInternet.h"

#include "core/text/UtilitairesChaines.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <sys/stat.h>
#include <thread>

using namespace EssaiCourrierAssistance;

namespace {

class CourrierAssistance : public CourrierAssistanceBase
{
};

// Returns the last bold paragraph of the body, which holds the description. The 8 added to the end
// position is the length of "</b></p>", so the closing tags are part of the result.
QString Bloc(const QString& ACorps)
{
    const qsizetype debut = ACorps.lastIndexOf(QStringLiteral("<p><b>"));
    const qsizetype fin = ACorps.indexOf(QStringLiteral("</b></p>"), debut);
    return ACorps.mid(debut, fin + 8 - debut);
}

} // namespace

// Covers how the strategy and the stored method combine. The blocks are ordered: the first request
// stores "me_Smtp", the next ones are built on that registry, and the file is removed before the
// default is checked.
TEST_F(CourrierAssistance, TheChannelFollowsTheStrategyAndTheStoredChoice)
{
    // the console's calculator: HTTP whatever the registry holds
    SetCalculateurStrategieApplicative(RefPtr<ICalculateurStrategieApplicativeMethodeEnvoiCA>(
        NewObject<TCalculateurStrategieApplicativeMethodeEnvoiCAStatique>(TypeStrategieMethodeEnvoiCA::SME_ForcerEnvoiHttp)).Get());
    {
        auto c = Courrier();
        // This request exists only to store the choice; it is destroyed before the next one reads
        // the registry.
        c->SetMethodeEnvoi(TCourrierAssistance::TypeMethodeEnvoi::me_Smtp);
    }
    {
        auto c = Courrier();
        EXPECT_EQ(c->StrategieMethodeEnvoi(), TypeStrategieMethodeEnvoiCA::SME_ForcerEnvoiHttp);
        // The stored value is SMTP, yet the forced strategy wins, and the counters below confirm
        // that the sending itself followed it.
        EXPECT_EQ(c->GetMethodeEnvoi(), TCourrierAssistance::TypeMethodeEnvoi::me_Http);
        Completer(*c);
        EXPECT_TRUE(c->EnvoyerMailAssistance());
        EXPECT_EQ(c->EnvoisHttp, 1);
        EXPECT_EQ(c->EnvoisSmtp, 0);
        EXPECT_EQ(c->DestinataireHttp, QStringLiteral("assistance.meridal@velloriaworks.fr"));
        EXPECT_EQ(c->ExpediteurHttp, QStringLiteral("durand@lycee.fr"));
    }
    // the user's choice: "me_Smtp" stored goes by SMTP to the support address
    SetCalculateurStrategieApplicative(RefPtr<ICalculateurStrategieApplicativeMethodeEnvoiCA>(
        NewObject<TCalculateurStrategieApplicativeMethodeEnvoiCAStatique>(TypeStrategieMethodeEnvoiCA::SME_PermettreChoix)).Get());
    {
        auto c = Courrier();
        // Nothing sets the method on this request: SMTP comes from the value stored by the first
        // block, which the forced strategy had hidden without erasing it.
        EXPECT_EQ(c->GetMethodeEnvoi(), TCourrierAssistance::TypeMethodeEnvoi::me_Smtp);
        Completer(*c);
        EXPECT_TRUE(c->EnvoyerMailAssistance());
        EXPECT_EQ(c->EnvoisSmtp, 1);
        EXPECT_EQ(c->EnvoisHttp, 0);
        // Stops the case here if the list is empty, since the next line reads its first element.
        ASSERT_EQ(c->DestinatairesSmtp.size(), 1u);
        EXPECT_EQ(c->DestinatairesSmtp[0].Adresse, QStringLiteral("assistance.meridal@velloriaworks.fr"));
        EXPECT_TRUE(c->MimeSmtp.contains(QStringLiteral("X-NClient: ")));
        // an error result answers False
        c->ResultatErreur = true;
        // The request is still complete, so the False can come only from the error result the
        // recorder now returns.
        EXPECT_FALSE(c->EnvoyerMailAssistance());
    }
    // no stored value: HTTP
    QFile::remove(Dossier.path() + QStringLiteral("/registre-utilisateur.kv"));
    {
        auto c = Courrier();
        EXPECT_EQ(c->GetMethodeEnvoi(), TCourrierAssistance::TypeMethodeEnvoi::me_Http);
    }
    // no calculator at all: HTTP
    SetCalculateurStrategieApplicative(nullptr);
    // Without a calculator the strategy is forced HTTP and not a free choice, so a stored
    // "me_Smtp" would have no effect either.
    EXPECT_EQ(Courrier()->StrategieMethodeEnvoi(), TypeStrategieMethodeEnvoiCA::SME_ForcerEnvoiHttp);
}

TEST_F(CourrierAssistance, TheSubjectAndTheBodyAreEscapedAndCut)
{
    auto c = Courrier();
    c->SetNumeroClient(QStringLiteral("  4711 "));
    c->SetObjetDemande(QStringLiteral("   "));
    // The client number loses its surrounding spaces, and an object made only of spaces counts as
    // none: no empty part is left at the end of the subject.
    EXPECT_EQ(c->Sujet(), QStringLiteral("MERIDAL - Client : 4711 - VOR"));
    c->SetObjetDemande(QStringLiteral("Planning bloqué"));
    EXPECT_EQ(c->Sujet(), QStringLiteral("MERIDAL - Client : 4711 - VOR - Planning bloqué"));

    // the description: entities, "&amp;", "<br>" before each line break
    c->Description() = QStringList{QString::fromUtf8("Écran 1 & 2"), QStringLiteral("deuxième ligne")};
    QString corps = c->CorpsHtml();
    // The last line of the description gets its "<br>" and line break too, so the closing tags
    // always start a line of their own here.
    EXPECT_EQ(Bloc(corps), QStringLiteral("<p><b>&Eacute;cran 1 &amp; 2<br>\r\ndeuxi&egrave;me ligne<br>\r\n</b></p>"));
    EXPECT_TRUE(corps.endsWith(QStringLiteral("  </body>\r\n</html>")));

    // a character beyond the basic plane: its numeric reference, nothing raised
    c->Description() = QStringList{QString::fromUtf8("Bravo \xF0\x9F\x98\x80 !")};
    // The character takes two UTF-16 units in a QString. They must be joined into one code point,
    // 0x1F600 or 128512, before the reference is written; two separate references would show
    // nothing valid.
    EXPECT_NO_THROW(corps = c->CorpsHtml());
    EXPECT_TRUE(corps.contains(QStringLiteral("Bravo &#128512; !"))) << qPrintable(Bloc(corps));

    // one line of 2,500 characters without spaces: 998, 998 and the rest, from "<p><b>"
    c->Description() = QStringList{QString(2500, u'x')};
    corps = c->CorpsHtml();
    // The uncut text is 6 characters of opening tags, 2,500 letters and "<br>", that is 2,510
    // before the line break. Cut at 998 it gives 998, 998 and 514.
    const QString bloc = QStringLiteral("<p><b>") + QString(2500, u'x') + QStringLiteral("<br>\r\n</b></p>");
    const qsizetype debut = corps.lastIndexOf(QStringLiteral("<p><b>"));
    const QStringList lignes = corps.mid(debut).split(QStringLiteral("\r\n"));
    // Guards the indexes used below: three pieces of the long line, then at least the line with
    // the closing tags.
    ASSERT_GE(lignes.size(), 4);
    EXPECT_EQ(lignes[0].size(), 998);
    EXPECT_EQ(lignes[1].size(), 998);
    // The pieces put end to end must equal the uncut text, which shows that cutting neither loses
    // nor adds a character.
    EXPECT_EQ(lignes[0] + lignes[1] + lignes[2], bloc.left(998 + 998 + lignes[2].size()));
    // 998 is the longest line Internet mail allows, without its line break. The limit is checked
    // over the whole body, not just the description.
    for (const QString& l : corps.split(QStringLiteral("\r\n"))) EXPECT_LE(l.size(), 998);

    // outside values never close an attribute nor open markup: metas, title and rows escaped
    c->SetNomEtablissement(QStringLiteral("Lycée \"<Victor> & Hugo\""));
    c->SetRneEtablissement(QStringLiteral("0750001A"));
    c->SetObjetDemande(QStringLiteral("</title><script>x</script>"));
    corps = c->CorpsHtml();
    // Quotes, angle brackets and the ampersand are escaped, while the accent stays as it is. The
    // description above is treated differently: there accented letters become entities.
    EXPECT_TRUE(corps.contains(QStringLiteral("<meta name=\"etablissement\" content=\"Lycée &quot;&lt;Victor&gt; &amp; Hugo&quot;\">")));
    EXPECT_TRUE(corps.contains(QStringLiteral("<title>MERIDAL - Client : 4711 - VOR - &lt;/title&gt;&lt;script&gt;x&lt;/script&gt;</title>")));
    // A check on the whole body: the object also appears outside the title, and one unescaped copy
    // would be enough to fail here.
    EXPECT_FALSE(corps.contains(QStringLiteral("<script>")));
    EXPECT_TRUE(corps.contains(QStringLiteral("<meta name=\"rne\" content=\"0750001A\">")));
    EXPECT_TRUE(corps.contains(QStringLiteral("<meta name=\"heberge\" content=\"False\">")));
    EXPECT_TRUE(corps.contains(QStringLiteral("<meta name=\"plateforme\" content=\"64bit\">")));
    EXPECT_TRUE(corps.contains(QStringLiteral("<meta name=\"pays_distribution\" content=\"FR\">")));
    EXPECT_TRUE(corps.contains(QStringLiteral("<meta name=\"langue_logiciel\" content=\"fr-FR\">")));

    // no attached base: no base version row, even with a known version
    EXPECT_FALSE(corps.contains(QStringLiteral("Version de la base :")));
    EXPECT_TRUE(corps.contains(QStringLiteral("Version du logiciel :")));
    // no contact: no contact table; with one, first
    EXPECT_FALSE(corps.contains(QStringLiteral("Contact :")));
    c->SetNomContact(QStringLiteral("M. Martin"));
    // Both positions are searched in the same text, as nothing changes between the two calls. The
    // line above has no contact and the one here does, so -1 cannot explain the order on the
    // right-hand side unless the client row were missing.
    EXPECT_LT(c->CorpsHtml().indexOf(QStringLiteral("Contact :")), c->CorpsHtml().indexOf(QStringLiteral("Référence client :")));
}

// The first request writes through its setters and is destroyed; the second is built on the same
// registry and has to find the values again after Init alone. No explicit save is called.
TEST_F(CourrierAssistance, TheContactDetailsAreStoredAndReadBack)
{
    {
        auto c = Courrier();
        // an absent value reads True
        EXPECT_TRUE(c->TelephoneDirect());
        EXPECT_FALSE(c->VersionHebergee());
        c->SetVersionHebergee(true);
        c->SetNumeroClient(QStringLiteral("4711"));
        c->SetNomExpediteur(QStringLiteral("  Mme Durand\t"));
        c->SetNomEtablissement(QStringLiteral("Lycée Hugo"));
        c->SetTelephone(TypeTelephone::Create(QString(), QStringLiteral("01 02 03 04 05")));
        // Sets the dialling code after the number with a value whose number is empty. Both are
        // read back below, so this setter must leave the number already entered untouched.
        c->SetTelephoneInd(TypeTelephone::Create(QStringLiteral("+33"), QString()));
        c->SetPortable(TypeTelephone::Create(QString(), QStringLiteral("06.11.22.33.44")));
        // False is the value worth storing here: an absent entry reads True, so True could not
        // prove that anything was written.
        c->SetTelephoneDirect(false);
        c->SetNomContact(QStringLiteral("M. Martin"));
    }
    auto c = Courrier();
    EXPECT_TRUE(c->VersionHebergee());
    EXPECT_EQ(c->NumeroClient(), QStringLiteral("4711"));
    // The surrounding spaces and the tab are gone from the stored name.
    EXPECT_EQ(c->NomExpediteur(), QStringLiteral("Mme Durand"));
    EXPECT_EQ(c->NomEtablissement(), QStringLiteral("Lycée Hugo"));
    // Spaces are removed from the number, dots from the mobile's, and the plus sign from the
    // dialling code: "01 02 03 04 05" becomes "0102030405" and "+33" becomes "33".
    EXPECT_EQ(c->Telephone().GetNumero(), QStringLiteral("0102030405"));
    EXPECT_EQ(c->Telephone().GetIndicatif(), QStringLiteral("33"));
    EXPECT_EQ(c->Portable().GetNumero(), QStringLiteral("0611223344"));
    EXPECT_FALSE(c->TelephoneDirect());
    // the technician's name is not kept
    EXPECT_TRUE(c->NomContact().isEmpty());
    const QString corps = c->CorpsHtml();
    EXPECT_TRUE(corps.contains(QStringLiteral("<td><b>4711 (Hébergé)</b></td>")));
    // The row's label follows the False stored for the direct line, so the body is built from the
    // values read back.
    EXPECT_TRUE(corps.contains(QStringLiteral("<td>Ligne standard :</td>")));
    EXPECT_TRUE(corps.contains(QStringLiteral("<meta name=\"heberge\" content=\"True\">")));
}

// Each attachment differs from a normal one in a single way, so a missing or extra name points to
// one rule. The same request is then sent again by the other channel.
TEST_F(CourrierAssistance, OnlyAvailableSelectedAttachmentsGoAndEveryChannelCarriesThem)
{
    // Available but not selected: it must stay out of the first sending and join the second.
    const RefPtr<TPieceJointeEssai> capture(NewObject<TPieceJointeEssai>(QStringLiteral("CaptureEcran.png"), false, true));
    const RefPtr<TPieceJointeEssai> journal(NewObject<TPieceJointeEssai>(QStringLiteral("JournalEvenements.xml"), true, true));
    // Selected but not available: the selection alone must not be enough.
    const RefPtr<TPieceJointeEssai> absente(NewObject<TPieceJointeEssai>(QStringLiteral("Absente.txt"), true, false));
    const RefPtr<TPieceJointeEssai> ratee(NewObject<TPieceJointeEssai>(QStringLiteral("Ratee.txt"), true, true));
    ratee->Echec = true;
    auto c = Courrier({capture, journal, absente, ratee});
    Completer(*c);
    ASSERT_TRUE(c->EnvoyerMailAssistance());
    // The attachment that fails while being written is left out, and the request still goes with
    // the others.
    EXPECT_EQ(c->PiecesHttp, QStringList{QStringLiteral("JournalEvenements.xml")});
    capture->Jointe = true;
    // The recorder adds names at each sending; without this the second list would still hold the
    // first one's.
    c->PiecesHttp.clear();
    ASSERT_TRUE(c->EnvoyerMailAssistance());
    // The names come in the order of the list given to the request, not in the order in which they
    // were selected.
    EXPECT_EQ(c->PiecesHttp, (QStringList{QStringLiteral("CaptureEcran.png"), QStringLiteral("JournalEvenements.xml")}));
    // the same mail would have gone by SMTP: the MIME text carries both, nothing else
    c->FStrategieMethodeEnvoi = TypeStrategieMethodeEnvoiCA::SME_PermettreChoix;
    // With no calculator the strategy was fixed as forced HTTP when the request was built. It has
    // to be changed directly, on the line above, for this choice of SMTP to count.
    c->SetMethodeEnvoi(TCourrierAssistance::TypeMethodeEnvoi::me_Smtp);
    ASSERT_TRUE(c->EnvoyerMailAssistance());
    EXPECT_TRUE(c->MimeSmtp.contains(QStringLiteral("CaptureEcran.png")));
    EXPECT_TRUE(c->MimeSmtp.contains(QStringLiteral("JournalEvenements.xml")));
    EXPECT_FALSE(c->MimeSmtp.contains(QStringLiteral("Absente.txt")));
    EXPECT_FALSE(c->MimeSmtp.contains(QStringLiteral("Ratee.txt")));
}

// Each row starts from a complete request and spoils one entry, so the expected code belongs to
// that entry.
TEST_F(CourrierAssistance, TheCompletenessCheckNamesTheFirstMissingEntry)
{
    struct TCas
    {
        const char* Nom;
        std::function<void(TCourrierAssistance&)> Modifier;
        TypeErreurConformiteInfos Attendu;
    };
    const QString existante = Dossier.path() + QStringLiteral("/ma base.xdb");
    QFile f(existante);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("base");
    f.close();
    using E = TypeErreurConformiteInfos;
    // The order of the rows matters. The mobile set by "a mobile alone" is stored in the registry
    // and read back by later requests, and Completer does not clear it: placed earlier, it would
    // make "no telephone" complete.
    const TCas cas[] = {
        {"complete", [](TCourrierAssistance&) {}, E::TECIAucun},
        {"no telephone", [](TCourrierAssistance& C) { C.SetTelephone(TypeTelephone()); }, E::TECITelephone},
        {"a mobile alone",
         [](TCourrierAssistance& C) {
             C.SetTelephone(TypeTelephone());
             // One of the two numbers is enough, so the mobile makes up for the empty telephone.
             C.SetPortable(TypeTelephone::Create(QString(), QStringLiteral("0611223344")));
         },
         E::TECIAucun},
        {"invalid sender", [](TCourrierAssistance& C) { C.SetAdresseExpediteur(QStringLiteral("durand@")); }, E::TECIEmail},
        {"no support address", [](TCourrierAssistance& C) { C.SetEmailContact(QString()); }, E::TECIEmail},
        {"no description", [](TCourrierAssistance& C) { C.Description().clear(); }, E::TECIDescription},
        {"no name", [](TCourrierAssistance& C) { C.SetNomExpediteur(QStringLiteral("  ")); }, E::TECINomExpediteur},
        {"a missing base wanted",
         [&](TCourrierAssistance& C) { C.SetNomBase(Dossier.path() + QStringLiteral("/absente.xdb")); }, E::TECIBase},
        {"a missing base in memory",
         [&](TCourrierAssistance& C) {
             C.SetNomBase(Dossier.path() + QStringLiteral("/absente.xdb"));
             // A copy taken in memory does not read the named file, so its absence is no longer an
             // error.
             C.SetEnvoiBaseMemoire(true);
         },
         E::TECIAucun},
        {"a missing base not wanted",
         [&](TCourrierAssistance& C) {
             C.SetNomBase(Dossier.path() + QStringLiteral("/absente.xdb"));
             // With the base not wanted, its name is not checked at all.
             C.SetAvecBase(false);
         },
         E::TECIAucun},
        {"an existing base", [&](TCourrierAssistance& C) { C.SetNomBase(existante); }, E::TECIAucun},
        {"an empty base name", [](TCourrierAssistance& C) { C.SetNomBase(QString()); }, E::TECIAucun},
    };
    for (const TCas& k : cas) {
        // A new request for each row drops what is held in the object alone, such as the
        // description, the support address and the base name.
        auto c = Courrier();
        Completer(*c);
        k.Modifier(*c);
        EXPECT_EQ(c->VerificationConformiteInfos(), k.Attendu) << k.Nom;
    }
}

namespace {

// A short name for the helper that builds a test result, to keep the lists below readable.
constexpr auto R = &ResultatTest;

} // namespace

TEST_F(CourrierAssistance, TheInternetCheckAcceptsAServerAnswerAndOffersTheHttpConfiguration)
{
    using E = TypeEtatTestConfigClientsHttp;
    // a server's error page is an answer; no connection is not
    EXPECT_TRUE(ResultatsTestInternetSuffisants({R("HTTPS://a/", E::etcErreurServeur)}, VerifInternetHttps));
    // Together with the line above, it shows that the scheme is compared without regard to case
    // and that success and a server error count alike.
    EXPECT_TRUE(ResultatsTestInternetSuffisants({R("https://a/", E::etcSucces)}, VerifInternetHttps));
    EXPECT_FALSE(ResultatsTestInternetSuffisants({R("https://a/", E::etcErreurComm)}, VerifInternetHttps));
    // A success over http says nothing about https: only results of the requested scheme count.
    EXPECT_FALSE(ResultatsTestInternetSuffisants({R("http://a/", E::etcSucces)}, VerifInternetHttps));
    // With both bits set each scheme needs its own answer; here nothing was tested over http.
    EXPECT_FALSE(ResultatsTestInternetSuffisants({R("https://a/", E::etcSucces)}, VerifInternetHttp | VerifInternetHttps));
    // This check ignores the scheme. A proxy asking for a login counts as a failure, since the
    // request did not get through to a server.
    EXPECT_FALSE(ResultatsTestInternetSansEchecComm({R("x", E::etcAuthProxyNecessaire)}));
    EXPECT_TRUE(ResultatsTestInternetSansEchecComm({R("x", E::etcErreurServeur)}));

    const RefPtr<TSessionsAssistanceEssai> sessions(
        NewObject<TSessionsAssistanceEssai>(Info.Get(), Dossier.path() + u'/', false, nullptr));
    QStringList problemes;
    bool cliquerLien = false;
    // The replacement refers to this test's local variables, so it must be withdrawn before they
    // disappear; the end of the test does it. Its answer plays the user's click on the link.
    DefinirAffichageProblemeInternet([&](QWidget*, const QString& AHtml) {
        problemes.append(AHtml);
        return cliquerLien;
    });
    sessions->Resultats = {R("https://assistance/", E::etcErreurServeur)};
    EXPECT_TRUE(VerifierConnexionInternet(sessions.Get(), nullptr, VerifInternetHttps, false));
    EXPECT_TRUE(problemes.isEmpty());

    // no connection: the problem dialog; closed without the link, the check fails
    sessions->Resultats = {R("https://assistance/", E::etcErreurComm)};
    // Shared by the next two checks: the first fails and must leave it at 0, so the 1 read
    // afterwards comes from the second.
    int32_t notifie = 0;
    EXPECT_FALSE(VerifierConnexionInternet(sessions.Get(), nullptr, VerifInternetHttps, false, [&] { ++notifie; }));
    ASSERT_EQ(problemes.size(), 1);
    EXPECT_TRUE(problemes[0].contains(QStringLiteral("<a href=\"ConfHtml\">")));
    EXPECT_TRUE(problemes[0].contains(QStringLiteral("ne parvient pas à accéder à internet.")));
    // Closing the dialog without the link must not open the configuration.
    EXPECT_EQ(sessions->Configurations, 0);
    // the "ConfHtml" link: the HTTP configuration, then a test without any communication failure
    // passes even without an https test
    cliquerLien = true;
    // An http result alone would not satisfy the https bit on the first test. After the
    // configuration the looser rule applies, which asks only that no test ended in a communication
    // failure.
    sessions->ApresConfiguration = {R("http://autre/", E::etcErreurServeur)};
    EXPECT_TRUE(VerifierConnexionInternet(sessions.Get(), nullptr, VerifInternetHttps, false, [&] { ++notifie; }));
    EXPECT_EQ(sessions->Configurations, 1);
    EXPECT_EQ(notifie, 1);
    // Makes the sessions answer with the first list again, still a failure, so the dialog and the
    // configuration are gone through once more; this time the result after it fails too.
    sessions->Configure = false;
    sessions->ApresConfiguration = {R("https://assistance/", E::etcErreurComm)};
    EXPECT_FALSE(VerifierConnexionInternet(sessions.Get(), nullptr, VerifInternetHttps, false));
    DefinirAffichageProblemeInternet({});
    // The problem dialog was replaced and no message was asked for on success, so none of the
    // checks should have shown an ordinary box.
    EXPECT_TRUE(Boites->Boites.isEmpty()) << qPrintable(Boites->Boites.join(u'\n'));
}

// Folders are removed by the destructor, so the test resets the pointers one at a time and looks
// at the disk after each step.
TEST_F(CourrierAssistance, EachRequestHasItsOwnPrivateFolderRemovedWithItWithoutFollowingLinks)
{
    // another user's folder a link points to
    const QString autre = Dossier.path() + QStringLiteral("/autre");
    ASSERT_TRUE(QDir().mkpath(autre));
    QFile precieux(autre + QStringLiteral("/precieux.txt"));
    ASSERT_TRUE(precieux.open(QIODevice::WriteOnly));
    precieux.write("x");
    precieux.close();

    // Both requests are alive together: two folders existing at the same moment cannot share a
    // name.
    auto premier = Courrier();
    auto second = Courrier();
    const QString d1 = premier->RepertoireTempAssistance();
    const QString d2 = second->RepertoireTempAssistance();
    ASSERT_FALSE(d1.isEmpty());
    ASSERT_FALSE(d2.isEmpty());
    EXPECT_NE(d1, d2);
    EXPECT_TRUE(d1.startsWith(Dossier.path() + QStringLiteral("/runtime/")));
    struct stat s {};
    ASSERT_EQ(::stat(QFile::encodeName(d1).constData(), &s), 0);
    // The mask keeps the permission bits and drops those that give the file type, so the
    // comparison is with 0700 alone.
    EXPECT_EQ(s.st_mode & 0777, 0700u);
    QFile copie(d1 + QStringLiteral("/base.zip"));
    ASSERT_TRUE(copie.open(QIODevice::WriteOnly));
    copie.write("zip");
    copie.close();
    // A symbolic link inside the request's folder to one outside it. A removal that went through
    // the link would delete the file written above.
    ASSERT_TRUE(QFile::link(autre, d1 + QStringLiteral("/lien")));
    // the second request changes nothing of the first's folder
    second.reset();
    EXPECT_FALSE(QFileInfo::exists(d2));
    // Checked after the second request is gone and while the first still exists: each removes its
    // own folder and not their common parent.
    EXPECT_TRUE(QFileInfo::exists(d1 + QStringLiteral("/base.zip")));
    premier.reset();
    EXPECT_FALSE(QFileInfo::exists(d1));
    // The link went with the folder, and what it pointed to is still there.
    EXPECT_TRUE(QFileInfo::exists(autre + QStringLiteral("/precieux.txt")));
}

TEST_F(CourrierAssistance, AZipNameIsTheBaseNameFoldedToAscii)
{
    // The rows cover a space, accents with a ligature, and characters without an ASCII form. In
    // the third, the euro sign and the colon both vanish and leave "abc". Its literal is written
    // in two parts because the "b" that follows would otherwise be read as one more hexadecimal
    // digit of the escape.
    const struct
    {
        const char* Base;
        const char* Zip;
    } cas[] = {
        {"/tmp/ma base.xdb", "ma_base.zip"},
        {"/tmp/Lycée Œuvre.xdb", "Lycee_OEuvre.zip"},
        {"/tmp/a\xE2\x82\xAC" "b:c.xdb", "abc.zip"},
        {"/tmp/x\xE4\xB8\xAD" "y.xdb", "xy.zip"},
    };
    for (const auto& k : cas) EXPECT_EQ(NomFichierZipBaseAssistance(QString::fromUtf8(k.Base)), QString::fromUtf8(k.Zip)) << k.Base;
}

namespace {

// Plays the user in front of the settings editor: Reponses holds one answer per opening, True for
// validated and False for cancelled.
class TEditeurEssai : public TAvecInterfaces<TObjetInterfacable, IEditeurParametresEMails>
{
    VW_CLASS(TEditeurEssai, TObjetInterfacable)
public:
    TEditeurEssai() : inherited(true) {}
    bool EditerParametres(TypeParametresSmtp& AParametres, IGestionnaireMethodeEnvoiEMail*, uint32_t AFlags, TCustomTraceur*,
                          IInterface*) override
    {
        ++Editions;
        Flags = AFlags;
        // An empty list means cancel, and takeFirst is not reached in that case. Each answer
        // serves once, so a check that reopens the editor until it is cancelled ends when the
        // answers run out.
        if (!Reponses.isEmpty() && Reponses.takeFirst()) {
            // Changes the caller's settings before validating, as a user's input would.
            if (Corriger) Corriger(AParametres);
            return true;
        }
        return false;
    }
    bool PeutEditer() override { return true; }
    int32_t Editions = 0;
    uint32_t Flags = 0;
    QList<bool> Reponses;
    std::function<void(TypeParametresSmtp&)> Corriger;
};

} // namespace

// Three passes over one store: incomplete settings, complete ones with a refused connection, then
// a correction that works. The first two leave the editor without an answer, so it cancels.
TEST_F(CourrierAssistance, TheSmtpCheckOpensTheEditorAfterEachFailureUntilTheUserGivesUp)
{
    const RefPtr<TStockageParametresInternet> stockage(NewObject<TStockageParametresInternet>(
        TypeGenreStockageParametresInternet::gspFichiersParametres, 0, NewObject<TDossierEssai>(Dossier.path()), nullptr, nullptr,
        nullptr, nullptr));
    const RefPtr<TAttenteEssai> attente(NewObject<TAttenteEssai>());
    const RefPtr<TGestionnaireMethodeEnvoiEMail> gestionnaire(
        NewObject<TGestionnaireMethodeEnvoiEMail>(NewObject<TInstanciateurConvertisseurStandard>(), nullptr));
    // The check makes a real SMTP connection, so the store needs a manager that can build that
    // method.
    gestionnaire->AjouterConstructeur(NewObject<TConstructeurMethodeSmtpAsync>(attente.Get()));
    stockage->SetGestionnaireMethodeEnvoiEMail(gestionnaire.Get());
    const RefPtr<TEditeurEssai> editeur(NewObject<TEditeurEssai>());
    stockage->SetEditeurParametresEMails(editeur.Get());
    // The checking method is static and takes no argument: it finds the store, and through it the
    // editor, by this registration.
    TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Ajouter<IStockageParametresInternet>(stockage.Get());

    // incomplete settings: the editor; cancelled, the check ends without any box
    EXPECT_FALSE(TCourrierAssistance::VerifierServeurMessagerie());
    // Incomplete settings lead straight to the editor; no connection is tried, so there is no
    // failure to show.
    EXPECT_EQ(editeur->Editions, 1);
    EXPECT_TRUE(Boites->Boites.isEmpty()) << qPrintable(Boites->Boites.join(u'\n'));

    // a server that refuses the connection: the cause said, the editor again; cancelled: False
    TypeParametresSmtp p = ParametresSmtpParDefaut();
    p.ComptesExpediteur = ComptesEssai();
    p.ConfigSmtp.NomServeur = QStringLiteral("127.0.0.1");
    // A local port on which no server is expected to listen, so the connection is refused at once
    // instead of waiting for the time limit.
    p.ConfigSmtp.PortTcpServeur = 1;
    p.ConfigSmtp.SansChiffrement = true;
    p.ConfigSmtp.TimeOut = 5000;
    p.ConfigSmtp.Confirmes = true;
    stockage->SetParametresSmtp(p);
    editeur->Editions = 0;
    EXPECT_FALSE(TCourrierAssistance::VerifierServeurMessagerie());
    EXPECT_EQ(editeur->Editions, 1);
    // One failure gives one box. The cancelled editor ends the check without a second attempt.
    ASSERT_EQ(Boites->Boites.size(), 1);
    EXPECT_TRUE(Boites->Boites[0].startsWith(QStringLiteral("La connexion avec le serveur SMTP a échoué (")));
    EXPECT_TRUE(Boites->Boites[0].endsWith(QStringLiteral(").\r\nVeuillez compléter vos paramètres de connexion.")));

    // corrected in the editor to a server that answers: the check passes, the settings are kept
    TServeurSmtpEssai serveur;
    // The server must be running before the check, because the correction below reads its port
    // when the editor opens.
    serveur.Demarrer();
    editeur->Editions = 0;
    // The store still holds the refused port, so the first attempt fails, the single answer
    // validates the corrected port, and the second attempt connects. Had it failed too, the empty
    // list would have cancelled.
    editeur->Reponses = {true};
    editeur->Corriger = [&](TypeParametresSmtp& AParametres) { AParametres.ConfigSmtp.PortTcpServeur = serveur.Port; };
    EXPECT_TRUE(TCourrierAssistance::VerifierServeurMessagerie());
    EXPECT_EQ(editeur->Editions, 1);
    // Read from the store and not from the editor, which shows that the corrected port was written
    // back.
    EXPECT_EQ(stockage->GetParametresSmtp().ConfigSmtp.PortTcpServeur, serveur.Port);
    // The dictionary is shared by the process and the fixture removes just its own message stack,
    // so this test withdraws the store it registered before closing it.
    TSingletonDictionnaireExtensions::SupprimerExtension(IStockageParametresInternet::IID);
    stockage->Fermer();
}
