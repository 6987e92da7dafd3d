#pragma once
// A Python http.server stand-in for the tests of the requests on a worker thread: it prints its
// port, keeps each request it receives (method, path, headers, body) in a folder, and answers by
// path: "/204", "/302", "/500", "/muet" (accepts and never answers), "/faute11" and "/faute12" (500
// with a SOAP fault of that version), "/404" (an HTML page), "/soap" (200 with an empty SOAP 1.1
// answer), anything else 200 with the request's headers as body.
#include "testing/ProgrammeRequis.h"
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

inline constexpr char ScriptServeurHttpEssai[] = R"PY(
import http.server, socketserver, sys, time, os
dossier = sys.argv[1]
class Gestion(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    def log_message(self, *a): pass
    def noter(self):
        n = int(self.headers.get("Content-Length", "0"))
        corps = self.rfile.read(n) if n else b""
        rang = len([f for f in os.listdir(dossier) if f.endswith(".corps")])
        entetes = "".join(f"{k}: {v}\r\n" for k, v in self.headers.items())
        with open(os.path.join(dossier, f"{rang}.entetes"), "w") as f:
            f.write(f"{self.command} {self.path}\r\n" + entetes)
        with open(os.path.join(dossier, f"{rang}.corps"), "wb") as f:
            f.write(corps)
        return entetes.encode()
    def repondre(self):
        entetes = self.noter()
        if self.path == "/muet":
            time.sleep(60)
            return
        if self.path == "/204":
            self.send_response(204, "Rien")
            self.end_headers()
            return
        faute = {"/faute11": ("http://schemas.xmlsoap.org/soap/envelope/", "text/xml; charset=utf-8"),
                 "/faute12": ("http://www.w3.org/2003/05/soap-envelope", "application/soap+xml; charset=utf-8")}
        if self.path in faute or self.path in ("/404", "/soap"):
            ns, type_mime = faute.get(self.path, ("http://schemas.xmlsoap.org/soap/envelope/", "text/xml; charset=utf-8"))
            if self.path == "/404":
                code, corps, type_mime = 404, "<html><body>Page introuvable</body></html>", "text/html"
            elif self.path == "/soap":
                code, corps = 200, f'<s:Envelope xmlns:s="{ns}"><s:Body><Reponse>ok</Reponse></s:Body></s:Envelope>'
            else:
                code = 500
                corps = (f'<?xml version="1.0"?><s:Envelope xmlns:s="{ns}"><s:Body><s:Fault>'
                         '<faultstring>refus</faultstring></s:Fault></s:Body></s:Envelope>')
            corps = corps.encode()
            self.send_response(code)
            self.send_header("Content-Type", type_mime)
            self.send_header("Content-Length", str(len(corps)))
            self.end_headers()
            self.wfile.write(corps)
            return
        if self.path == "/302":
            self.send_response(302, "Ailleurs")
            self.send_header("Location", "/ailleurs")
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        code = 500 if self.path == "/500" else 200
        self.send_response(code, "Panne" if code == 500 else "OK")
        self.send_header("Content-Type", "text/plain; charset=utf-8")
        self.send_header("Set-Cookie", "essai=1")
        self.send_header("Content-Length", str(len(entetes)))
        self.end_headers()
        self.wfile.write(entetes)
    do_GET = repondre
    do_POST = repondre
class Serveur(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
s = Serveur(("127.0.0.1", 0), Gestion)
print(s.server_address[1], flush=True)
s.serve_forever()
)PY";

class TServeurHttpEssai
{
public:
    TServeurHttpEssai()
    {
        const QString python = ProgrammeRequis("python3", "python3");
        if (python.isEmpty() || !FDossier.isValid()) return;
        FProcessus.start(python, {QStringLiteral("-c"), QString::fromUtf8(ScriptServeurHttpEssai), FDossier.path()});
        if (!FProcessus.waitForReadyRead(10000)) return;
        FPort = QString::fromLatin1(FProcessus.readLine()).trimmed().toInt();
    }
    ~TServeurHttpEssai() { Arreter(); }
    void Arreter()
    {
        if (FProcessus.state() == QProcess::NotRunning) return;
        FProcessus.kill();
        FProcessus.waitForFinished(5000);
    }
    int Port() const { return FPort; }
    QString Url(const QString& AChemin) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(FPort).arg(AChemin); }
    int NombreRequetes() const
    {
        return int(QDir(FDossier.path()).entryList({QStringLiteral("*.corps")}, QDir::Files).size());
    }
    QByteArray Lire(int ARang, const char* AExtension) const
    {
        QFile f(FDossier.path() + QStringLiteral("/%1.%2").arg(ARang).arg(QLatin1String(AExtension)));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QByteArray Corps(int ARang) const { return Lire(ARang, "corps"); }
    QString Entetes(int ARang) const { return QString::fromUtf8(Lire(ARang, "entetes")); }

private:
    QTemporaryDir FDossier;
    QProcess FProcessus;
    int FPort = 0;
};
