// The HTTP client configuration record: its setters and lists, the proxy of a session and of a
// request, the credentials, the copy, and its XML form.
#include "configuration/ConfigClientsHttp.h"
#include "serialisation/xml/XMLUtils.h"
#include "testing/MessageException.h"
#include <gtest/gtest.h>

namespace {

// Decodes the literal as UTF-8, so the accented password of the round trip test reaches the record
// as real characters and not as raw bytes.
QString Q(const char* A)
{
    return QString::fromUtf8(A);
}

// Both texts are enciphered by Create, so a test that wants to compare them has to go back through
// EnClair.
TypeInfoAuthHttp InfoAuth(uint32_t ASchema, const char* AIdentifiant, const char* AMotDePasse)
{
    TypeInfoAuthHttp i;
    i.Schema = ASchema;
    i.Identifiant = TypeLoginChiffre::Create(Q(AIdentifiant));
    i.MotDePasse = TypeMotDePasseChiffre::Create(Q(AMotDePasse));
    return i;
}

TDocumentDOM Document(const char* AXml)
{
    return TDocumentDOM::Charger(QByteArray(AXml));
}

} // namespace

TEST(ConfigClientsHttp, OwnProxySettersTrimCompareWithCaseAndKnowOneEntryPerName)
{
    TypeConfigClientsHttp c;
    // Two leading spaces, one trailing space and a tab are cut. The trimmed text goes both to the
    // field and to the list of known proxies.
    c.SetProxyHttpVelloria(Q("  proxy.lan:3128 \t"));
    EXPECT_EQ(c.FProxyHttpVelloria, Q("proxy.lan:3128"));
    EXPECT_EQ(c.FTabProxiesConnus, QStringList{Q("proxy.lan:3128")});
    // Kept as the reference point: the checks compare revisions with one another and rely on no
    // exact step.
    const int32_t r = c.FRevision;
    EXPECT_GT(r, 0);
    c.SetProxyHttpVelloria(Q("proxy.lan:3128"));
    EXPECT_EQ(c.FRevision, r) << "the same value leaves the revision";
    // Only the case differs, yet the field is replaced and the revision moves. The known list
    // already has this name under another case, so it keeps its first spelling and stays at one
    // entry.
    c.SetProxyHttpVelloria(Q("PROXY.lan:3128"));
    EXPECT_EQ(c.FProxyHttpVelloria, Q("PROXY.lan:3128")) << "the field compares with case";
    EXPECT_GT(c.FRevision, r);
    EXPECT_EQ(c.FTabProxiesConnus, QStringList{Q("proxy.lan:3128")}) << "the known list ignores case";
    c.SetProxyHttpsVelloria(Q(""));
    EXPECT_EQ(c.FTabProxiesConnus.size(), 1) << "an empty value is never known";
}

TEST(ConfigClientsHttp, ListsAreSortedWithoutCaseDuplicatesOrEmptyEntries)
{
    TypeConfigClientsHttp c;
    c.SetTabUrlTest({Q(" https://b.fr/ "), Q("https://A.fr/"), Q(""), Q("https://a.FR/"), Q("  "), Q("https://c.fr/")});
    EXPECT_EQ(c.FTabUrlTest, (QStringList{Q("https://A.fr/"), Q("https://b.fr/"), Q("https://c.fr/")}));
    c.AjouterUrlTest(Q("https://B.FR/"));
    EXPECT_EQ(c.FTabUrlTest.size(), 3);
    // An added address goes to its sorted place and not to the end: "aa.fr" follows "A.fr" because
    // '.' sorts before 'a', and it precedes "b.fr", hence index 1.
    c.AjouterUrlTest(Q("https://aa.fr/"));
    EXPECT_EQ(c.FTabUrlTest.indexOf(Q("https://aa.fr/")), 1);
    // the very list the field holds changes nothing; an equal one advances the revision
    int32_t r = c.FRevision;
    c.SetTabUrlTest(c.FTabUrlTest);
    EXPECT_EQ(c.FRevision, r);
    const QStringList egale{Q("https://A.fr/"), Q("https://aa.fr/"), Q("https://b.fr/"), Q("https://c.fr/")};
    c.SetTabUrlTest(egale);
    EXPECT_GT(c.FRevision, r);
    // the own exceptions join the known ones
    c.SetTabExceptionsProxiesVelloria({Q("intranet"), Q("<local>")});
    // The order is reversed from the one given, since '<' sorts before letters.
    EXPECT_EQ(c.FTabExceptionsProxiesConnues, (QStringList{Q("<local>"), Q("intranet")}));
}

TEST(ConfigClientsHttp, RemovingAKnownProxy)
{
    TypeConfigClientsHttp c;
    c.SetProxyHttpSysteme(Q("sys.lan:8080"));
    c.SetProxyHttpVelloria(Q("own.lan:3128"));
    // Same proxy as the http one but in another case. The known list holds it once, while the two
    // fields keep their own spelling, which is what the removal below has to cope with.
    c.SetProxyHttpsVelloria(Q("OWN.lan:3128"));
    c.SetInfoAuthProxy(Q("own.lan:3128"), InfoAuth(SchemasAuthHttp::BASIC, "jean", "secret"));
    const int32_t r = c.FRevision;
    // A name the system settings use cannot be removed, whatever its case, and an empty name is
    // refused as well.
    EXPECT_FALSE(c.ProxyConnuModifiable(Q("SYS.lan:8080")));
    EXPECT_FALSE(c.ProxyConnuModifiable(Q("")));
    c.SupprimerProxyConnu(Q("sys.lan:8080"));
    EXPECT_EQ(c.FRevision, r) << "the system proxy stays";
    EXPECT_TRUE(c.FTabProxiesConnus.contains(Q("sys.lan:8080")));
    // One removal has to reach the known list, both own fields and the stored credentials. If a
    // field kept the name, the proxy would still be in use after leaving the list.
    c.SupprimerProxyConnu(Q("own.lan:3128"));
    EXPECT_FALSE(c.FTabProxiesConnus.contains(Q("own.lan:3128"), Qt::CaseInsensitive));
    EXPECT_TRUE(c.FProxyHttpVelloria.isEmpty());
    EXPECT_TRUE(c.FProxyHttpsVelloria.isEmpty()) << "both own fields naming it, whatever the case";
    // The proxy names and their credentials sit in two lists that must shrink together, so both
    // are checked.
    EXPECT_TRUE(c.GetTabProxiesAvecInfoAuth().isEmpty());
    EXPECT_TRUE(c.FTabInfoAuth.empty());
}

TEST(ConfigClientsHttp, KnownExceptionsAndAddressesRemoval)
{
    TypeConfigClientsHttp c;
    // The system's exceptions join the known list too, but they are pinned there: the removal two
    // lines below leaves the entry in place.
    c.SetTabExceptionsProxiesSysteme({Q("corp.lan")});
    c.SetTabExceptionsProxiesVelloria({Q("intranet")});
    EXPECT_FALSE(c.ExceptionProxiesConnueModifiable(Q("corp.lan")));
    c.SupprimerExceptionProxiesConnue(Q("corp.lan"));
    EXPECT_TRUE(c.FTabExceptionsProxiesConnues.contains(Q("corp.lan")));
    // Found without regard to case, and taken out of the own exceptions as well as the known ones.
    c.SupprimerExceptionProxiesConnue(Q("INTRANET"));
    EXPECT_FALSE(c.FTabExceptionsProxiesConnues.contains(Q("intranet")));
    EXPECT_TRUE(c.FTabExceptionsProxiesVelloria.isEmpty());
    // Setting the script address is enough to make it known. Removing it from the known ones, here
    // with its scheme in capitals, also empties the active field.
    c.SetUrlConfigProxies(Q("http://wpad.lan/proxy.pac"));
    EXPECT_EQ(c.FTabUrlConfigProxiesConnues, QStringList{Q("http://wpad.lan/proxy.pac")});
    c.SupprimerUrlConfigProxiesConnue(Q("HTTP://wpad.lan/proxy.pac"));
    EXPECT_TRUE(c.FUrlConfigProxies.isEmpty());
    c.AjouterUrlTest(Q("https://x.fr/"));
    EXPECT_TRUE(c.UrlTestModifiable(Q("https://x.fr/")));
    // The built-in test address is not the user's to change. GetTabUrlTestPlusBuiltIn adds it,
    // here ahead of the stored address, so a caller need not store it.
    EXPECT_FALSE(c.UrlTestModifiable(TypeConfigClientsHttp::UrlTestIntegree));
    EXPECT_EQ(c.GetTabUrlTestPlusBuiltIn(), (QStringList{TypeConfigClientsHttp::UrlTestIntegree, Q("https://x.fr/")}));
}

TEST(ConfigClientsHttp, SessionProxySettings)
{
    struct Cas
    {
        const char* http;
        const char* https;
        uint32_t genre;
        const char* texte;
    };
    // One proxy for both schemes is written bare, as "p.lan:3128". Different proxies get a prefix
    // each, joined by a semicolon, and a scheme without proxy is left out of the text. With both
    // fields empty the session uses no proxy at all.
    const Cas cas[] = {
        {"", "", AccesProxyHttp::NO_PROXY, ""},
        {"p.lan:3128", "p.lan:3128", AccesProxyHttp::NAMED_PROXY, "p.lan:3128"},
        {"h.lan:80", "s.lan:443", AccesProxyHttp::NAMED_PROXY, "http=h.lan:80;https=s.lan:443"},
        {"", "s.lan:443", AccesProxyHttp::NAMED_PROXY, "https=s.lan:443"},
        {"h.lan:80", "", AccesProxyHttp::NAMED_PROXY, "http=h.lan:80"},
    };
    for (const Cas& k : cas) {
        TypeConfigClientsHttp c;
        c.SetGenreConfigProxy(TypeGenreConfigProxyClientsHttp::gcpConfigVelloria);
        c.SetProxyHttpVelloria(Q(k.http));
        c.SetProxyHttpsVelloria(Q(k.https));
        // Given in the order b, a and expected as "a.lan;b.lan": the list is sorted when set and
        // joined with semicolons when the session settings are built. Without a proxy the
        // exceptions have no use and the text is empty.
        c.SetTabExceptionsProxiesVelloria({Q("b.lan"), Q("a.lan")});
        const TypeInfoProxyHttp i = c.ConstruireInfoProxy();
        EXPECT_EQ(i.GenreConfig, k.genre) << k.http << " " << k.https;
        EXPECT_EQ(i.ServeurProxy, Q(k.texte)) << k.http << " " << k.https;
        EXPECT_EQ(i.PasDeProxyPour, i.GenreConfig == AccesProxyHttp::NO_PROXY ? QString() : Q("a.lan;b.lan"));
        // the automatic modes open the session without proxy
        for (auto g : {TypeGenreConfigProxyClientsHttp::gcpUrlConfig, TypeGenreConfigProxyClientsHttp::gcpWpad})
            EXPECT_EQ(c.ConstruireInfoProxyDeGenre(g).GenreConfig, AccesProxyHttp::NO_PROXY);
    }
    // only an https proxy: http addresses go direct
    TypeConfigClientsHttp c;
    c.SetGenreConfigProxy(TypeGenreConfigProxyClientsHttp::gcpConfigVelloria);
    c.SetProxyHttpsVelloria(Q("s.lan:443"));
    // The session text is "https=s.lan:443". With the https flag false no entry matches and the
    // answer is an empty proxy, meaning a direct connection; with the flag true the entry is
    // found.
    EXPECT_EQ(ProxyEffectifDeSession(c.ConstruireInfoProxy(), Q("www.exemple.fr"), false), QString());
    EXPECT_EQ(ProxyEffectifDeSession(c.ConstruireInfoProxy(), Q("www.exemple.fr"), true), Q("s.lan:443"));
}

TEST(ConfigClientsHttp, EffectiveProxyOfOneRequest)
{
    struct Cas
    {
        const char* hote;
        bool https;
        const char* exceptions;
        bool resultat;
        const char* proxy;
    };
    // The first proxy, "h:1", serves http and the second, "s:2", serves https, so the expected
    // name also shows which of the two fields was read.
    const Cas cas[] = {
        {"serveur", false, "<local>", true, ""},               // no dot: direct
        {"serveur.lan", false, "<local>", true, "h:1"},        // a dot: the proxy
        {"www.exemple.fr", true, "exemple.fr", true, "s:2"},  // a domain does not cover its hosts
        {"EXEMPLE.fr", true, "exemple.fr", true, ""},          // the whole name, without case
        {"x.exemple.fr", false, "*.exemple.fr", true, "h:1"},  // no wildcard
    };
    for (const Cas& k : cas) {
        TypeConfigClientsHttp c;
        c.SetGenreConfigProxy(TypeGenreConfigProxyClientsHttp::gcpConfigVelloria);
        c.SetProxyHttpVelloria(Q("h:1"));
        c.SetProxyHttpsVelloria(Q("s:2"));
        c.SetTabExceptionsProxiesVelloria(Q(k.exceptions).split(u';'));
        // The two output texts work with the result. True means the settings alone decide and the
        // proxy text holds the answer, empty for a direct connection. False means an automatic
        // configuration must be run first, and the url text gives its address when one is set.
        QString proxy, url;
        EXPECT_EQ(c.TryGetProxyEffectif(Q(k.hote), k.https, proxy, url), k.resultat) << k.hote;
        EXPECT_EQ(proxy, Q(k.proxy)) << k.hote << " / " << k.exceptions;
        // the session's settings give the request the same proxy
        EXPECT_EQ(ProxyEffectifDeSession(c.ConstruireInfoProxy(), Q(k.hote), k.https), Q(k.proxy)) << k.hote;
    }
    TypeConfigClientsHttp c;
    QString proxy, url;
    c.SetGenreConfigProxy(TypeGenreConfigProxyClientsHttp::gcpUrlConfig);
    EXPECT_TRUE(c.TryGetProxyEffectif(Q("a.fr"), true, proxy, url)) << "an empty script address is direct";
    EXPECT_TRUE(proxy.isEmpty());
    c.SetUrlConfigProxies(Q("http://wpad.lan/proxy.pac"));
    // The proxy now depends on what the script says, so the call cannot answer and hands back the
    // script address instead.
    EXPECT_FALSE(c.TryGetProxyEffectif(Q("a.fr"), true, proxy, url));
    EXPECT_EQ(url, Q("http://wpad.lan/proxy.pac"));
    // The script address is still set in the record and the url text still holds it from the call
    // above. This mode must clear that text, because false with an empty address is what tells it
    // from gcpUrlConfig.
    c.SetGenreConfigProxy(TypeGenreConfigProxyClientsHttp::gcpWpad);
    EXPECT_FALSE(c.TryGetProxyEffectif(Q("a.fr"), true, proxy, url));
    EXPECT_TRUE(url.isEmpty());
    // the system's settings
    c.SetGenreConfigProxy(TypeGenreConfigProxyClientsHttp::gcpConfigSysteme);
    // The system text separates the schemes with a space here, whereas ConstruireInfoProxy writes
    // a semicolon. Each prefixed part goes to its own field, and the exceptions are split on the
    // semicolon.
    c.AffecterInfoProxySysteme({AccesProxyHttp::NAMED_PROXY, Q("http=h.sys:80 https=s.sys:443"), Q("<local>;intra.lan")});
    EXPECT_EQ(c.FProxyHttpSysteme, Q("h.sys:80"));
    EXPECT_EQ(c.FProxyHttpsSysteme, Q("s.sys:443"));
    EXPECT_EQ(c.FTabExceptionsProxiesSysteme, (QStringList{Q("<local>"), Q("intra.lan")}));
    EXPECT_TRUE(c.FTabProxiesConnus.contains(Q("h.sys:80")));
    EXPECT_TRUE(c.FTabExceptionsProxiesConnues.contains(Q("intra.lan")));
    // "intra.lan" has a dot, so "<local>" does not cover it; it goes direct because its whole name
    // is listed.
    EXPECT_TRUE(c.TryGetProxyEffectif(Q("intra.lan"), false, proxy, url));
    EXPECT_TRUE(proxy.isEmpty());
    EXPECT_EQ(c.GetProxyEffectifConfigSysteme(Q("www.a.fr"), true), Q("s.sys:443"));
    // Settings without proxy must wipe all three system fields, or a proxy the system has dropped
    // would go on being used.
    c.AffecterInfoProxySysteme({AccesProxyHttp::NO_PROXY, {}, {}});
    EXPECT_TRUE(c.FProxyHttpSysteme.isEmpty() && c.FProxyHttpsSysteme.isEmpty() && c.FTabExceptionsProxiesSysteme.isEmpty());
}

TEST(ConfigClientsHttp, CredentialsAreServedForBasicAndDigestOnly)
{
    using namespace SchemasAuthHttp;
    TypeConfigClientsHttp c;
    // A starting value that no check expects: the output must be written even when the call
    // returns false, and here it becomes BASIC, the scheme offered.
    uint32_t retenu = 99;
    TypeInfoAuthHttp info;
    EXPECT_FALSE(c.TryGetInfoAuthProxy(Q("p:1"), BASIC, BASIC, retenu, info)) << "nothing stored";
    EXPECT_EQ(retenu, BASIC);
    c.SetInfoAuthProxy(Q("p:1"), InfoAuth(BASIC, "jean", "secret"));
    // before any challenge: the stored scheme is the retained one
    EXPECT_TRUE(c.TryGetInfoAuthProxy(Q("P:1"), 0, 0, retenu, info));
    EXPECT_EQ(retenu, BASIC);
    EXPECT_EQ(info.Identifiant.EnClair(), Q("jean"));
    // the caller has just failed with them: not given again
    EXPECT_FALSE(c.TryGetInfoAuthProxy(Q("p:1"), BASIC, BASIC, retenu, info));
    // the proxy asks another scheme: the stored one follows
    const int32_t r = c.FRevision;
    // A fresh structure for a new attempt, because the other one still carries the pair that was
    // served before.
    TypeInfoAuthHttp vide;
    // NTLM is both offered and passed as the third argument, yet DIGEST is retained, being the
    // only scheme of the mask that can be served. The stored entry goes from BASIC to DIGEST and
    // the revision advances, so this reading call can modify the record.
    EXPECT_TRUE(c.TryGetInfoAuthProxy(Q("p:1"), DIGEST | NTLM, NTLM, retenu, vide));
    EXPECT_EQ(retenu, DIGEST);
    EXPECT_EQ(c.FTabInfoAuth[0].Schema, DIGEST);
    EXPECT_GT(c.FRevision, r);
    // only NTLM offered: no scheme is retained and nothing is served
    c.SetInfoAuthProxy(Q("q:2"), InfoAuth(NTLM, "x", "y"));
    TypeInfoAuthHttp autre;
    EXPECT_FALSE(c.TryGetInfoAuthProxy(Q("q:2"), NTLM, NTLM, retenu, autre));
    EXPECT_EQ(retenu, 0u);
    EXPECT_FALSE(c.TryGetInfoAuthProxy(Q("q:2"), 0, 0, retenu, autre));
    EXPECT_EQ(c.GetTabProxiesAvecInfoAuth(), (QStringList{Q("p:1"), Q("q:2")}));
}

TEST(ConfigClientsHttp, CopiesAndProposals)
{
    TypeConfigClientsHttp c;
    c.SetProxyHttpVelloria(Q("p:1"));
    c.SetInfoAuthProxy(Q("p:1"), InfoAuth(SchemasAuthHttp::BASIC, "jean", "secret"));
    // Dupliquer takes the settings and the revision along but leaves out both credential lists.
    const TypeConfigClientsHttp d = c.Dupliquer();
    EXPECT_EQ(d.FRevision, c.FRevision);
    EXPECT_EQ(d.FProxyHttpVelloria, Q("p:1"));
    EXPECT_TRUE(d.FTabProxiesAvecInfoAuth.isEmpty());
    EXPECT_TRUE(d.FTabInfoAuth.empty()) << "credentials never leave the master copy by a copy";
    // QString shares its buffer between copies until one is written to. Equal texts at different
    // addresses therefore show a deep copy.
    EXPECT_NE(d.FProxyHttpVelloria.constData(), c.FProxyHttpVelloria.constData()) << "its own strings";

    TypePropositionModifConfigClientsHttp p;
    // A proposal can carry values for several modes at once. Only those of its own mode are
    // applied, so "ignored:1" has no effect in this one.
    p.GenreConfigProxy = TypeGenreConfigProxyClientsHttp::gcpUrlConfig;
    p.UrlConfigProxies = Q("http://pac/");
    p.ProxyHttpVelloria = Q("ignored:1");
    c.AppliquerPropositionModif(p.Dupliquer());
    EXPECT_EQ(c.FGenreConfigProxy, TypeGenreConfigProxyClientsHttp::gcpUrlConfig);
    EXPECT_EQ(c.FUrlConfigProxies, Q("http://pac/"));
    EXPECT_EQ(c.FProxyHttpVelloria, Q("p:1")) << "the fields the mode does not use stay";
    // The same proposal with another mode: the proxy passed over above is now taken, together with
    // the exceptions.
    p.GenreConfigProxy = TypeGenreConfigProxyClientsHttp::gcpConfigVelloria;
    p.TabExceptionsProxiesVelloria = {Q("x")};
    c.AppliquerPropositionModif(p);
    EXPECT_EQ(c.FProxyHttpVelloria, Q("ignored:1"));
    EXPECT_EQ(c.FTabExceptionsProxiesVelloria, QStringList{Q("x")});
}

TEST(ConfigClientsHttp, FileRoundTripAndMissingSection)
{
    TypeConfigClientsHttp c;
    c.SetAnciennesVersionsTLS(true);
    c.SetGenreConfigProxy(TypeGenreConfigProxyClientsHttp::gcpConfigVelloria);
    c.SetProxyHttpVelloria(Q("h.lan:80"));
    c.SetProxyHttpsVelloria(Q("s.lan:443"));
    c.SetTabExceptionsProxiesVelloria({Q("<local>"), Q("intra")});
    c.SetUrlConfigProxies(Q("http://pac.lan/p.pac"));
    c.SetTabUrlTest({Q("https://a.fr/"), Q("https://b.fr/")});
    c.SetInfoAuthProxy(Q("h.lan:80"), InfoAuth(SchemasAuthHttp::DIGEST, "Jean", "mot de passe é"));
    c.SetProxyHttpSysteme(Q("sys:1"));   // never written
    c.SetUserAgent(Q("agent"));

    TDocumentDOM doc = TXMLUtils::NouveauDocumentAvecRacine(Q("ROOT"));
    c.EcrireXml(doc.DocumentElement());
    // Writing twice must not pile up sections, since a reader looking for "Version1" would then
    // find two.
    c.EcrireXml(doc.DocumentElement());   // one section, replaced
    EXPECT_EQ(SelectionnerNoeuds(doc.DocumentElement(), Q("Version1")).Length(), 1);
    EXPECT_EQ(TXMLUtils::ValeurTexte(doc.DocumentElement(), Q("Version1/GenreConfigProxy"), {}), Q("gcpConfigVelloria"));
    // Only the plain ASCII start of the password is searched for, so the result does not depend on
    // how the accented letter is written in the file.
    EXPECT_FALSE(TXMLUtils::DocumentEnChaine(doc, false).contains(Q("mot de passe"))) << "the password is enciphered";

    TypeConfigClientsHttp l;
    const int32_t r = l.FRevision;
    // The tree is turned into text and parsed again, so the test covers the bytes a file would
    // hold and not just the nodes in memory.
    l.LireXml(TDocumentDOM::Charger(TXMLUtils::DocumentEnChaine(doc, false).toUtf8()).DocumentElement());
    EXPECT_GT(l.FRevision, r);
    // The original still has a system proxy and a user agent, and the record read back has
    // neither. They compare as equal all the same, because only stored settings count.
    EXPECT_TRUE(l.MemesParametresStockes(c));
    EXPECT_EQ(l.FTabInfoAuth[0].MotDePasse.EnClair(), Q("mot de passe é"));
    EXPECT_TRUE(l.FProxyHttpSysteme.isEmpty());
    EXPECT_TRUE(l.FUserAgent.isEmpty());

    // without "Version1" nothing moves, defaults and credentials included
    TypeConfigClientsHttp m = c;
    const int32_t rm = m.FRevision;
    // The mode sits under "Version2" and must not be picked up in place of the section that is
    // absent.
    m.LireXml(Document("<ROOT VERSION='1'><Version2><GenreConfigProxy>gcpWpad</GenreConfigProxy></Version2></ROOT>").DocumentElement());
    EXPECT_EQ(m.FRevision, rm);
    EXPECT_TRUE(m.MemesParametresStockes(c));
}

TEST(ConfigClientsHttp, ReadingBadValues)
{
    struct Cas
    {
        const char* xml;
        const char* erreur;
    };
    // A boolean must have its exact XML schema spelling, a scheme must be a number and an
    // enciphered login must be hexadecimal; each failure throws. A mode name is more lenient: an
    // unknown one and one in capitals both pass without exception, and their effect is checked
    // after the loop.
    const Cas cas[] = {
        {"<UtiliserVersionsTLSDuSysteme>TRUE</UtiliserVersionsTLSDuSysteme>",
         "EConvertError: TRUE n'est pas une valeur correcte pour un type xsd:boolean."},
        {"<InfoAuthProxies><InfoAuthProxy Proxy='p'><Schema>un</Schema></InfoAuthProxy></InfoAuthProxies>",
         "EConvertError: 'un' n'est pas une valeur entière correcte"},
        {"<InfoAuthProxies><InfoAuthProxy Proxy='p'><Schema>1</Schema><Identifiant>ZZ</Identifiant></InfoAuthProxy></InfoAuthProxies>",
         "EConvertError: Valeur héxadécimale incorrecte"},
        {"<GenreConfigProxy>gcpInconnu</GenreConfigProxy>", "(rien)"},
        {"<GenreConfigProxy>GCPWPAD</GenreConfigProxy>", "(rien)"},
    };
    for (const Cas& k : cas) {
        // The known proxy stands ahead of the bad value and is still there after the exception.
        // Reading is thus not all or nothing: a caller that needs that has to read into a separate
        // record first.
        const QByteArray xml = QByteArray("<ROOT><Version1><ProxiesConnus><Proxy>lu:1</Proxy></ProxiesConnus>") + k.xml + "</Version1></ROOT>";
        TypeConfigClientsHttp c;
        EXPECT_EQ(MessageDe([&] { c.LireXml(TDocumentDOM::Charger(xml).DocumentElement()); }), k.erreur) << k.xml;
        EXPECT_EQ(c.FTabProxiesConnus, QStringList{Q("lu:1")}) << "what was read before stays";
    }
    TypeConfigClientsHttp c;
    // An unknown mode name leaves this fresh record on gcpConfigSysteme.
    c.LireXml(Document("<ROOT><Version1><GenreConfigProxy>gcpInconnu</GenreConfigProxy></Version1></ROOT>").DocumentElement());
    EXPECT_EQ(c.FGenreConfigProxy, TypeGenreConfigProxyClientsHttp::gcpConfigSysteme);
    c.LireXml(Document("<ROOT><Version1><GenreConfigProxy>GCPWPAD</GenreConfigProxy></Version1></ROOT>").DocumentElement());
    EXPECT_EQ(c.FGenreConfigProxy, TypeGenreConfigProxyClientsHttp::gcpWpad) << "a mode's name ignoring case";
}

TEST(ConfigClientsHttp, AHugeListIsReadInAMoment)
{
    QByteArray xml = "<ROOT><Version1><ProxiesConnus>";
    // The numbers go down from 100000 to 1, so most names arrive in reverse sorted order.
    // Inserting them one by one at their place would shift nearly the whole list each time.
    for (int i = 0; i < 100000; ++i) xml += "<Proxy>p" + QByteArray::number(100000 - i) + ".lan:3128</Proxy>";
    xml += "</ProxiesConnus><InfoAuthProxies>";
    // Enciphered once, outside the loop, so that building the document does not add 20000
    // encipherments to the test.
    const QString hexa = TypeLoginChiffre::Create(Q("u")).EnHexa();
    const QString mdp = TypeMotDePasseChiffre::Create(Q("p")).EnHexa();
    // With i % 5000 each proxy comes four times, "p0" for instance at 0, 5000, 10000 and 15000.
    // The reader has to fold the 20000 elements into 5000 entries, with as many names as
    // credentials.
    for (int i = 0; i < 20000; ++i)
        xml += "<InfoAuthProxy Proxy='p" + QByteArray::number(i % 5000) + "'><Schema>1</Schema><Identifiant>" + hexa.toLatin1() +
               "</Identifiant><MotDePasse>" + mdp.toLatin1() + "</MotDePasse></InfoAuthProxy>";
    xml += "</InfoAuthProxies></Version1></ROOT>";
    TypeConfigClientsHttp c;
    c.LireXml(TDocumentDOM::Charger(xml).DocumentElement());
    EXPECT_EQ(c.FTabProxiesConnus.size(), 100000);
    EXPECT_EQ(c.FTabProxiesAvecInfoAuth.size(), 5000) << "one entry per proxy";
    EXPECT_EQ(c.FTabInfoAuth.size(), 5000u);
}

TEST(ConfigClientsHttp, MergingKeepsTheChangesOfBothSides)
{
    // The common starting point. Both sides are copied from it and then changed separately, which
    // lets the merge tell a change from a value that was simply there.
    TypeConfigClientsHttp base;
    base.SetProxyHttpVelloria(Q("a:1"));
    base.SetTabUrlTest({Q("https://1/"), Q("https://2/")});
    TypeConfigClientsHttp moi = base;
    moi.SetAnciennesVersionsTLS(true);
    moi.AjouterUrlTest(Q("https://3/"));
    moi.SupprimerUrlTest(Q("https://1/"));
    moi.SetInfoAuthProxy(Q("a:1"), InfoAuth(SchemasAuthHttp::BASIC, "u", "p"));
    TypeConfigClientsHttp autre = base;
    autre.SetProxyHttpVelloria(Q("b:2"));
    autre.AjouterUrlTest(Q("https://4/"));
    // The result is written into the last argument, and the return value says whether the second
    // one differs from the base.
    EXPECT_TRUE(FusionnerModificationsConfigClientsHttp(base, moi, autre));
    EXPECT_TRUE(autre.FAnciennesVersionsTLS);
    EXPECT_EQ(autre.FProxyHttpVelloria, Q("b:2")) << "not changed here: the other side's";
    // Lists merge entry by entry. From {1, 2} this side removed 1 and added 3, while the other
    // added 4: replaying the removal and the addition on {1, 2, 4} gives {2, 3, 4}.
    EXPECT_EQ(autre.FTabUrlTest, (QStringList{Q("https://2/"), Q("https://3/"), Q("https://4/")}));
    EXPECT_EQ(autre.FTabProxiesAvecInfoAuth, QStringList{Q("a:1")});
    EXPECT_FALSE(FusionnerModificationsConfigClientsHttp(base, base, autre)) << "nothing changed here";
}
