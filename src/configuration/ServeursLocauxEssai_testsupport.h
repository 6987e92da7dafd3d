/*
 * Each class starts its peer in the constructor and kills it in the destructor, so a test holds a
 * running server for as long as the object lives. The two proxies find a free port by listening on
 * port 0, write a configuration into their own temporary folder, start the program and poll Pret()
 * until the port accepts a connection. The Python server picks its own port, which is read back
 * from its output. Waiting is bounded everywhere, so a constructor also returns when the program
 * did not come up; a test checks Port() or Pret() before it relies on the peer.
 */
#pragma once
// Real local peers for the configuration's tests: Python's http.server over a folder, a
// tinyproxy asking for Basic credentials and a squid asking for Digest ones, each on a free port
// of 127.0.0.1.
#include "testing/ProgrammeRequis.h"
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

class TServeurHttpLocalEssai
{
public:
    TServeurHttpLocalEssai()
    {
        FProcessus.setProcessChannelMode(QProcess::MergedChannels);
        // Port 0 lets the system choose, and -u stops Python from buffering the line that
        // announces the choice, which would otherwise stay in the pipe while the loop below waits.
        FProcessus.start(QStringLiteral("python3"), {QStringLiteral("-u"), QStringLiteral("-m"), QStringLiteral("http.server"), QStringLiteral("0"),
                                                     QStringLiteral("--bind"), QStringLiteral("127.0.0.1"), QStringLiteral("--directory"),
                                                     FDossier.path()});
        static const QRegularExpression motif(QStringLiteral("port (\\d+)"));
        QByteArray sortie;
        // Output is accumulated because the announcement may come in several pieces. The loop ends
        // on a match or after 5 s of silence; FPort then stays 0.
        while (FPort == 0 && FProcessus.waitForReadyRead(5000)) {
            sortie += FProcessus.readAll();
            const auto m = motif.match(QString::fromUtf8(sortie));
            if (m.hasMatch()) FPort = m.captured(1).toInt();
        }
    }
    ~TServeurHttpLocalEssai()
    {
        FProcessus.kill();
        FProcessus.waitForFinished(2000);
    }
    int Port() const { return FPort; }
    QString Url(const QString& ANom) const { return QStringLiteral("http://127.0.0.1:%1/%2").arg(FPort).arg(ANom); }
    QString Servir(const QString& ANom, const QByteArray& AContenu)
    {
        // The server looks files up at each request, so a file can be added while it runs. The
        // file is closed, and so flushed, before the caller gets the URL.
        QFile f(FDossier.filePath(ANom));
        if (f.open(QIODevice::WriteOnly)) f.write(AContenu);
        return Url(ANom);
    }

private:
    // Declared before the process, hence removed after it.
    QTemporaryDir FDossier;
    QProcess FProcessus;
    int FPort = 0;
};

class TTinyproxyEssai
{
public:
    explicit TTinyproxyEssai(const QString& AIdentifiant = QStringLiteral("prof"), const QString& AMotDePasse = QStringLiteral("secret"))
    {
        QTcpServer libre;
        libre.listen(QHostAddress::LocalHost, 0);
        FPort = libre.serverPort();
        // The port must be released here, as tinyproxy has to bind it itself.
        libre.close();
        QFile conf(FDossier.filePath(QStringLiteral("tinyproxy.conf")));
        if (!conf.open(QIODevice::WriteOnly)) return;
        // The three texts go in through one arg() call, so a "%1" inside a password is not taken
        // for a placeholder.
        conf.write(QStringLiteral("Port %1\nListen 127.0.0.1\nTimeout 10\nMaxClients 20\nBasicAuth %2 %3\nLogLevel Info\nLogFile \"%4\"\n")
                       .arg(FPort)
                       .arg(AIdentifiant, AMotDePasse, FDossier.filePath(QStringLiteral("tinyproxy.log")))
                       .toUtf8());
        // Flushes the configuration to disk before the child reads it.
        conf.close();
        // With -d tinyproxy stays in the foreground, so the process killed by the destructor is
        // the proxy itself and not a launcher that has already ended.
        FProcessus.start(ProgrammeRequis("tinyproxy", "tinyproxy"), {QStringLiteral("-d"), QStringLiteral("-c"), conf.fileName()});
        for (int i = 0; i < 100 && !Pret(); ++i) QThread::msleep(20);
    }
    ~TTinyproxyEssai()
    {
        FProcessus.kill();
        FProcessus.waitForFinished(2000);
    }
    // Tries a real connection, waiting at most 200 ms; an accepted one shows that the proxy
    // listens, not that it accepts the credentials.
    bool Pret() const
    {
        QTcpSocket s;
        s.connectToHost(QHostAddress::LocalHost, FPort);
        return s.waitForConnected(200);
    }
    QString Adresse() const { return QStringLiteral("127.0.0.1:%1").arg(FPort); }

private:
    QTemporaryDir FDossier;
    QProcess FProcessus;
    quint16 FPort = 0;
};

class TSquidDigestEssai
{
public:
    explicit TSquidDigestEssai(const QString& AIdentifiant = QStringLiteral("prof"), const QString& AMotDePasse = QStringLiteral("secret"))
    {
        const QString squid = ProgrammeRequis("squid", "squid");
        const QString aide = QStringLiteral("/usr/lib/squid/digest_file_auth");
        // Without squid or its digest helper nothing is started and FPort stays 0, which makes
        // Pret() false at once.
        if (squid.isEmpty() || !QFile::exists(aide)) return;
        QTcpServer libre;
        libre.listen(QHostAddress::LocalHost, 0);
        FPort = libre.serverPort();
        libre.close();
        // squid started as root works as its own user: the folder is open to it
        QFile::setPermissions(FDossier.path(), QFileDevice::Permissions(0x7777));
        QFile mots(FDossier.filePath(QStringLiteral("passwd")));
        if (!mots.open(QIODevice::WriteOnly)) return;
        mots.write((AIdentifiant + u':' + AMotDePasse + u'\n').toUtf8());
        mots.close();
        // Owner may read and write, everyone else may read: the helper may run under another user
        // than the test.
        mots.setPermissions(QFileDevice::Permissions(0x6444));
        QFile conf(FDossier.filePath(QStringLiteral("squid.conf")));
        if (!conf.open(QIODevice::WriteOnly)) return;
        // a machine without a public host name of its own refuses to start without visible_hostname
        conf.write(QStringLiteral("http_port 127.0.0.1:%1\npid_filename %2/squid.pid\ncache_log %2/cache.log\naccess_log none\n"
                                  "visible_hostname localhost\ncache deny all\nshutdown_lifetime 0 seconds\n"
                                  "auth_param digest program %3 %2/passwd\nauth_param digest realm essai\n"
                                  "acl authentifies proxy_auth REQUIRED\nhttp_access allow authentifies\nhttp_access deny all\n")
                       .arg(FPort)
                       .arg(FDossier.path(), aide)
                       .toUtf8());
        conf.close();
        // -N keeps squid in a single foreground process that QProcess can kill.
        FProcessus.start(squid, {QStringLiteral("-N"), QStringLiteral("-f"), conf.fileName()});
        for (int i = 0; i < 250 && !Pret(); ++i) QThread::msleep(20);
    }
    ~TSquidDigestEssai()
    {
        FProcessus.kill();
        FProcessus.waitForFinished(5000);
    }
    bool Pret() const
    {
        if (FPort == 0) return false;
        QTcpSocket s;
        s.connectToHost(QHostAddress::LocalHost, FPort);
        return s.waitForConnected(200);
    }
    QString Adresse() const { return QStringLiteral("127.0.0.1:%1").arg(FPort); }
    // The reason squid gave for stopping at start when the machine, not the test, is the cause: its
    // own user cannot make its shared memory (a root whose /dev/shm is not writable by all).
    QString RefusMachine() const
    {
        // The text is empty when there is no log or no line holding both words, so a stop for
        // another reason is not put down to the machine.
        QFile journal(FDossier.filePath(QStringLiteral("cache.log")));
        if (!journal.open(QIODevice::ReadOnly)) return {};
        for (const QByteArray& ligne : journal.readAll().split('\n'))
            if (ligne.contains("FATAL") && ligne.contains("shm_open")) return QString::fromUtf8(ligne.trimmed());
        return {};
    }

private:
    QTemporaryDir FDossier;
    QProcess FProcessus;
    quint16 FPort = 0;
};
