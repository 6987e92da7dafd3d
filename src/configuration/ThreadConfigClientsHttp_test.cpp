// The configuration thread: the file written once per burst and only after a change, another
// process's write re-read and merged with this process's changes, the copy protocol, invalid
// names, the stop, and a failed pass that does not end the thread. The other process is this
// test program, started again on its helper test.
#include "configuration/ThreadConfigClientsHttp.h"
#include "core/TempsUtc.h"
#include "core/system/Registre.h"
#include "serialisation/xml/XMLUtils.h"
#include "testing/MessageException.h"
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <thread>

namespace {

QString Qf(const char* A)
{
    return QString::fromUtf8(A);
}

using TThreadConfig = std::unique_ptr<TThreadConfigClientsHttp, FreeObjectDeleter>;

// Adds the separator that the constructor expects at the end of the folder name, and returns once
// the thread has ended its initialisation. The owner's deleter destroys the thread at the end of
// the test's scope, which asks for the stop and waits for the body to end.
TThreadConfig Demarrer(const QString& ADossier)
{
    TThreadConfig t(NewObject<TThreadConfigClientsHttp>(ADossier + u'/', Qf("essai")));
    t->Start();
    t->AttendreFinInitialisation();
    return t;
}

// Tries the condition before looking at the clock, so it is evaluated at least once even with a
// delay of 0. The delay bounds the polling and not the condition itself: a slow condition is never
// cut short, and if it turns true late the answer is still true.
bool AttendreQue(const std::function<bool()>& ACondition, int64_t ADelaiMs = 5000)
{
    const uint64_t fin = TickCourantMs() + uint64_t(ADelaiMs);
    while (!ACondition()) {
        if (TickCourantMs() > fin) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// The stored settings of the file as a new record reads them.
TypeConfigClientsHttp LireFichier(const QString& AChemin)
{
    QFile f(AChemin);
    f.open(QIODevice::ReadOnly);
    TypeConfigClientsHttp c;
    c.LireXml(TDocumentDOM::Charger(f.readAll()).DocumentElement());
    return c;
}

// The machine's default proxy settings of these tests, not the machine's.
class ConfigEssai : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDossier.isValid());
        // The file sits in the temporary folder, so a test that sets the default proxy leaves the
        // real settings alone, and the helper process finds the same settings by building the same
        // path.
        DefinirCheminsRegistre(QString(), FDossier.path() + Qf("/registre-machine.kv"));
        FChemin = FDossier.path() + u'/' + QLatin1String(TThreadConfigClientsHttp::NomFichier);
    }
    void TearDown() override { DefinirCheminsRegistre(QString(), QString()); }

    // This program on its helper test: one change made by another process, then its write.
    int AutreProcessus(const QString& AAction)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The command line only selects the helper test; the folder and the change to make travel
        // in the environment, which the child receives with the rest of this process's variables.
        env.insert(Qf("VW_CONFIG_HTTP_DOSSIER"), FDossier.path());
        env.insert(Qf("VW_CONFIG_HTTP_ACTION"), AAction);
        p.setProcessEnvironment(env);
        p.start(QCoreApplication::applicationFilePath(),
                {Qf("--gtest_also_run_disabled_tests"), Qf("--gtest_filter=ConfigEssai.DISABLED_AutreProcessus")});
        // -1 stands for a helper that did not start or did not finish within 30 s. A failed
        // expectation in the helper comes back as a non-zero exit code, so callers compare with 0.
        if (!p.waitForFinished(30000)) return -1;
        return p.exitCode();
    }

    QTemporaryDir FDossier;
    QString FChemin;
};

} // namespace

// Disabled so that an ordinary run skips it: without the folder variable its first assertion
// fails.
TEST_F(ConfigEssai, DISABLED_AutreProcessus)
{
    const QString dossier = qEnvironmentVariable("VW_CONFIG_HTTP_DOSSIER");
    const QString action = qEnvironmentVariable("VW_CONFIG_HTTP_ACTION");
    ASSERT_FALSE(dossier.isEmpty());
    DefinirCheminsRegistre(QString(), dossier + Qf("/registre-machine.kv"));
    TThreadConfig t = Demarrer(dossier);
    TypeConfigClientsHttp c;
    // The copy must be refreshed before the change, since a change sent with a stale copy is
    // refused.
    t->VerifierChangementConfig(c, false);
    // 6 is the length of "proxy=": "proxy=autre.lan:8080" adds "autre.lan:8080". An action with
    // neither prefix changes nothing, so the count of one write below fails and the parent sees it
    // in the exit code.
    if (action.startsWith(Qf("proxy="))) t->AjouterProxyConnu(action.mid(6), c);
    else if (action.startsWith(Qf("test="))) t->AjouterUrlTest(action.mid(5), c);
    // the stop writes what is pending
    t->DemanderArret();
    // The last write is made on the thread, so the counter is final only after this wait.
    t->WaitFor();
    EXPECT_EQ(t->NombreEcritures(), 1);
}

TEST_F(ConfigEssai, NothingIsWrittenBeforeTheFirstChangeAndABurstGivesOneWrite)
{
    TThreadConfig t = Demarrer(FDossier.path());
    TypeConfigClientsHttp c;
    // A new record has never been refreshed, so the first check fills it and answers true.
    EXPECT_TRUE(t->VerifierChangementConfig(c, false));
    EXPECT_EQ(c.FTabExceptionsProxiesConnues, (QStringList{Qf("<local>"), Qf("127.0.0.1"), Qf("localhost")})) << "the defaults";
    EXPECT_EQ(c.FTabUrlTest.size(), 2);
    // Six times the 25 ms grouping delay: a write wrongly scheduled at the start would have been
    // made by now.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_FALSE(QFileInfo::exists(FChemin));
    EXPECT_EQ(t->NombreEcritures(), 0);
    // Each call refreshes c, which keeps it valid for the next one; with a copy left behind, the
    // later additions would be refused.
    for (int i = 0; i < 100; ++i) t->AjouterUrlTest(Qf("https://site%1.fr/").arg(i), c);
    ASSERT_TRUE(AttendreQue([&] { return t->NombreEcritures() >= 1; }));
    // Longer than the 250 ms maximum of a burst, so a second write still pending would show in the
    // count.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_EQ(t->NombreEcritures(), 1);
    // The 2 default addresses plus the 100 added.
    EXPECT_EQ(LireFichier(FChemin).FTabUrlTest.size(), 102);
    // the file holds credentials: its owner and the product's group only
    const QFileDevice::Permissions p = QFileInfo(FChemin).permissions();
    EXPECT_TRUE(p & QFileDevice::ReadGroup && p & QFileDevice::WriteGroup);
    EXPECT_FALSE(p & (QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther));
}

TEST_F(ConfigEssai, AnotherProcesssWriteIsReadAtOnceAndOurOwnWritesAreNot)
{
    TThreadConfig t = Demarrer(FDossier.path());
    TypeConfigClientsHttp c;
    t->VerifierChangementConfig(c, false);
    t->SetProxyHttpVelloria(Qf("moi.lan:3128"), c);
    ASSERT_TRUE(AttendreQue([&] { return t->NombreEcritures() == 1; }));
    // Leaves time for a notification of our own write to arrive and, if it were taken for another
    // process's, to be counted as a re-read.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(t->NombreRelectures(), 0) << "our own write is not read back";

    // Returns after the helper has stopped, so its write is already in the file when the time
    // starts to run.
    ASSERT_EQ(AutreProcessus(Qf("proxy=autre.lan:8080")), 0);
    // Holds the start of the measure, in spite of its name: the elapsed time printed below is
    // counted from here.
    const uint64_t fin = TickCourantMs();
    EXPECT_TRUE(AttendreQue(
        [&] {
            t->VerifierChangementConfig(c, false);
            return c.FTabProxiesConnus.contains(Qf("autre.lan:8080"));
        },
        1000))
        << "seen within a second";
    std::printf("vu après %llu ms\n", static_cast<unsigned long long>(TickCourantMs() - fin));
    // The helper read this proxy from the file before saving its own change, so it survives both
    // the helper's write and our re-read.
    EXPECT_EQ(c.FProxyHttpVelloria, Qf("moi.lan:3128"));
    EXPECT_EQ(t->NombreRelectures(), 1);
}

TEST_F(ConfigEssai, TwoProcessesChangingDifferentFieldsAtOnceBothKeepTheirChange)
{
    TThreadConfig t = Demarrer(FDossier.path());
    TypeConfigClientsHttp c;
    t->VerifierChangementConfig(c, false);
    // the other process starts, reads the file as it is, and writes its change while ours waits
    // for the end of its burst or has just been written
    std::thread autre([&] { EXPECT_EQ(AutreProcessus(Qf("test=https://autre.fr/")), 0); });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // a change sent with a copy that the other process's write made stale is refused: the
    // holder sends it again with the refreshed copy, as the sessions' callers may
    while (!c.FAnciennesVersionsTLS) t->SetAnciennesVersionsTLS(true, c);
    while (c.FProxyHttpsVelloria != Qf("moi.lan:443")) t->SetProxyHttpsVelloria(Qf("moi.lan:443"), c);
    // Joined before the assertions: a failed ASSERT returns from the test, and destroying a
    // std::thread that is still joinable terminates the program.
    autre.join();
    // Polled because our own write may still be waiting for the end of its burst, or for its merge
    // with what the helper saved.
    ASSERT_TRUE(AttendreQue([&] {
        const TypeConfigClientsHttp f = LireFichier(FChemin);
        return f.FTabUrlTest.contains(Qf("https://autre.fr/")) && f.FProxyHttpsVelloria == Qf("moi.lan:443") && f.FAnciennesVersionsTLS;
    })) << [&] {
        QFile f(FChemin);
        f.open(QIODevice::ReadOnly);
        return f.readAll().toStdString();
    }();
    // The file being right is not enough: the master copy must also have taken in the helper's
    // address without losing our proxy.
    ASSERT_TRUE(AttendreQue([&] {
        t->VerifierChangementConfig(c, false);
        return c.FTabUrlTest.contains(Qf("https://autre.fr/")) && c.FProxyHttpsVelloria == Qf("moi.lan:443");
    }));
}

TEST_F(ConfigEssai, AStaleCopyIsRefreshedAndItsChangeDropped)
{
    TThreadConfig t = Demarrer(FDossier.path());
    TypeConfigClientsHttp a, b;
    t->VerifierChangementConfig(a, false);
    t->VerifierChangementConfig(b, false);
    // This change moves the master copy to a new revision, which leaves a one behind.
    EXPECT_TRUE(t->SetProxyHttpVelloria(Qf("b.lan:1"), b));
    EXPECT_EQ(b.FProxyHttpVelloria, Qf("b.lan:1"));
    // Waiting for the write first makes the count of 1 further down conclusive: a second write
    // could come only from the refused change.
    ASSERT_TRUE(AttendreQue([&] { return t->NombreEcritures() == 1; }));
    const int32_t revision = t->Revision();
    EXPECT_TRUE(t->SetProxyHttpVelloria(Qf("a.lan:1"), a)) << "true with a refreshed copy";
    EXPECT_EQ(a.FProxyHttpVelloria, Qf("b.lan:1"));
    EXPECT_EQ(a.FRevision, revision);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(t->NombreEcritures(), 1) << "nothing written";
    EXPECT_EQ(LireFichier(FChemin).FProxyHttpVelloria, Qf("b.lan:1"));
    // the same value again changes nothing and answers false
    EXPECT_FALSE(t->SetProxyHttpVelloria(Qf("b.lan:1"), a));
}

TEST_F(ConfigEssai, NamesWithASlash)
{
    // Set before the thread starts, so that the system proxy is known when the names read from the
    // file are purged.
    TypeInfoProxyHttp::SetConfigProxyParDefaut({AccesProxyHttp::NAMED_PROXY, Qf("sys/x:1"), QString()});
    QFile f(FChemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Invalid names can enter only through the file here, as the setters refuse them. Of the three
    // proxies, "a/b:1" is dropped, "ok:1" is valid, and "sys/x:1" is kept in spite of its slash
    // because it is the system's proxy.
    f.write("<?xml version=\"1.0\"?><ROOT VERSION=\"1\"><Version1><ProxiesConnus><Proxy>a/b:1</Proxy><Proxy>ok:1</Proxy>"
            "<Proxy>sys/x:1</Proxy></ProxiesConnus><ExceptionsProxiesConnues><Exception>c/d</Exception><Exception>e</Exception>"
            "</ExceptionsProxiesConnues></Version1></ROOT>");
    f.close();
    TThreadConfig t = Demarrer(FDossier.path());
    TypeConfigClientsHttp c;
    t->VerifierChangementConfig(c, false);
    EXPECT_EQ(c.FTabProxiesConnus, (QStringList{Qf("ok:1"), Qf("sys/x:1")})) << "the system proxy stays";
    EXPECT_EQ(c.FTabExceptionsProxiesConnues, QStringList{Qf("e")});
    const char* message = "Exception: Un nom de serveur ne doit pas contenir le caractère \"/\"";
    EXPECT_EQ(MessageDe([&] { t->AjouterProxyConnu(Qf("x/y:1"), c); }), message);
    // The old name is valid, so it is the new one that raises.
    EXPECT_EQ(MessageDe([&] { t->RenommerProxyConnu(Qf("ok:1"), Qf("x/y:1"), c); }), message);
    EXPECT_EQ(MessageDe([&] { t->AjouterExceptionProxiesConnue(Qf("x/y"), c); }), message);
    EXPECT_EQ(MessageDe([&] { t->RenommerExceptionProxiesConnue(Qf("e"), Qf("x/y"), c); }), message);
}

TEST_F(ConfigEssai, TheMachinesDefaultSettingsAndTheirCopy)
{
    TThreadConfig t = Demarrer(FDossier.path());
    TypeConfigClientsHttp c;
    t->VerifierChangementConfig(c, false);
    t->SetGenreConfigProxy(TypeGenreConfigProxyClientsHttp::gcpConfigVelloria, c);
    t->SetProxyHttpVelloria(Qf("own:1"), c);
    t->SetTabExceptionsProxiesVelloria({Qf("<local>")}, c);
    EXPECT_TRUE(t->CopierConfigVelloriaVersConfigSysteme(c));
    EXPECT_EQ(c.FGenreConfigProxy, TypeGenreConfigProxyClientsHttp::gcpConfigSysteme);
    EXPECT_EQ(c.FProxyHttpSysteme, Qf("own:1"));
    EXPECT_EQ(c.FTabExceptionsProxiesSysteme, QStringList{Qf("<local>")});
    // With just the HTTP proxy set, the server string names its scheme. A bare "autre:2", as set
    // below, counts for HTTPS too.
    EXPECT_EQ(TypeInfoProxyHttp::GetConfigProxyParDefaut().ServeurProxy, Qf("http=own:1"));
    // a change made by someone else is seen when asked
    TypeInfoProxyHttp::SetConfigProxyParDefaut({AccesProxyHttp::NAMED_PROXY, Qf("autre:2"), QString()});
    // Passing true looks at the machine's settings now, without waiting for the 50 s period.
    EXPECT_TRUE(t->VerifierChangementConfig(c, true));
    EXPECT_EQ(c.FProxyHttpsSysteme, Qf("autre:2"));
    // without the rights to write the machine's settings, the mode stays
    t->SetGenreConfigProxy(TypeGenreConfigProxyClientsHttp::gcpConfigVelloria, c);
    // No file can be created under /proc, even by root, so writing the settings fails whatever
    // account runs the test.
    DefinirCheminsRegistre(QString(), Qf("/proc/registre-impossible.kv"));
    EXPECT_NE(MessageDe([&] { t->CopierConfigVelloriaVersConfigSysteme(c); }).find("WinHttpSetDefaultProxyConfiguration"),
              std::string::npos);
    t->VerifierChangementConfig(c, false);
    EXPECT_EQ(c.FGenreConfigProxy, TypeGenreConfigProxyClientsHttp::gcpConfigVelloria);
}

TEST_F(ConfigEssai, AMalformedOrHugeFileNeitherStopsNorHangsTheThread)
{
    // In turn: text that is not XML, a boolean that cannot be read followed by a valid proxy, and
    // a 200,000-character address with 50,000 proxies.
    const QByteArray contenus[] = {
        "pas du XML",
        "<ROOT><Version1><UtiliserVersionsTLSDuSysteme>oui</UtiliserVersionsTLSDuSysteme>"
        "<ProxyHttpVelloria>lu:1</ProxyHttpVelloria></Version1></ROOT>",
        QByteArray("<ROOT><Version1><UrlTest>") + QByteArray(200000, 'x') + "</UrlTest><ProxiesConnus>" +
            [] {
                QByteArray b;
                // The names all differ, so handling whose cost grows with the square of the list
                // would show against the time limits below.
                for (int i = 0; i < 50000; ++i) b += "<Proxy>p" + QByteArray::number(i) + "</Proxy>";
                return b;
            }() +
            "</ProxiesConnus></Version1></ROOT>",
    };
    for (const QByteArray& contenu : contenus) {
        // Opening for writing truncates what the previous round saved. That round's thread is
        // already destroyed, as it was local to the loop's body.
        QFile f(FChemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenu);
        f.close();
        const uint64_t debut = TickCourantMs();
        TThreadConfig t = Demarrer(FDossier.path());
        EXPECT_LT(TickCourantMs() - debut, 10000u);
        TypeConfigClientsHttp c;
        t->VerifierChangementConfig(c, false);
        // A start that survives bad content is not enough: a later change must still reach the
        // file, in a form that reads back.
        t->AjouterUrlTest(Qf("https://apres.fr/"), c);
        ASSERT_TRUE(AttendreQue([&] { return t->NombreEcritures() == 1; }, 10000)) << contenu.left(40).constData();
        EXPECT_TRUE(LireFichier(FChemin).FTabUrlTest.contains(Qf("https://apres.fr/")));
    }
}
