#pragma once
// A scripted OAuth stand-in on this machine (plain http on 127.0.0.1, which the retriever admits
// for tests) for the gateway ("…/init", "…/pull", "…/cancel") and the provider ("…/token",
// "…/device"): each request is kept in order (path and body), and each path answers the next of
// the answers the test programmed for its last segment, the last one again once they are used up.
// In a body, "{state}" stands for the state the gateway was given at "/init".
#include "application/AttenteApplicationVcl.h"
#include "application/IdentiteEssai_testsupport.h"
#include "configuration/SessionsClientsHttp.h"
#include "core/execution/MainLoopServices.h"
#include "core/execution/ServicesApplication.h"
#include "core/system/Registre.h"
#include "mail/oauth/FicheLancementAuthNavigateur.h"
#include "testing/ProgrammeRequis.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

inline constexpr char ScriptServeurOAuthEssai[] = R"PY(
import http.server, socketserver, sys, json, os, time
dossier = sys.argv[1]
class Gestion(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    def log_message(self, *a): pass
    def do_POST(self):
        n = int(self.headers.get("Content-Length", "0"))
        corps = self.rfile.read(n) if n else b""
        rang = len([f for f in os.listdir(dossier) if f.endswith(".requete")])
        with open(os.path.join(dossier, "tmp"), "wb") as f:
            f.write(self.path.encode() + b"\n" + corps)
        os.rename(os.path.join(dossier, "tmp"), os.path.join(dossier, "%04d.requete" % rang))
        nom = self.path.rstrip("/").split("/")[-1].split("?")[0]
        if nom == "init":
            with open(os.path.join(dossier, "callback"), "w") as f:
                f.write(json.loads(corps)["paramcallback"])
        fichier = os.path.join(dossier, nom + ".reponses")
        reponses = json.load(open(fichier)) if os.path.exists(fichier) else None
        if reponses:
            statut, type_mime, texte, delai = reponses[0]
            if len(reponses) > 1:
                json.dump(reponses[1:], open(fichier, "w"))
        elif nom == "init":
            statut, type_mime, texte, delai = 200, "text/plain", "GW-1", 0
        elif nom == "cancel":
            statut, type_mime, texte, delai = 200, "text/plain", "", 0
        else:
            statut, type_mime, texte, delai = 404, "text/plain", "inconnu", 0
        try:
            etat = open(os.path.join(dossier, "callback")).read().partition("state=")[2]
        except OSError:
            etat = ""
        texte = texte.replace("{state}", etat).encode()
        time.sleep(delai)
        self.send_response(statut)
        self.send_header("Content-Type", type_mime)
        self.send_header("Content-Length", str(len(texte)))
        self.end_headers()
        self.wfile.write(texte)
class Serveur(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
s = Serveur(("127.0.0.1", 0), Gestion)
print(s.server_address[1], flush=True)
s.serve_forever()
)PY";

struct TypeReponseEssai
{
    int Statut = 200;
    QString TypeMime = QStringLiteral("application/json");
    QString Corps;
    double Delai = 0;
};

struct TypeRequeteEssai
{
    QString Chemin;
    QByteArray Corps;
};

class TServeurOAuthEssai
{
public:
    TServeurOAuthEssai()
    {
        const QString python = ProgrammeRequis("python3", "python3");
        if (python.isEmpty() || !FDossier.isValid()) return;
        FProcessus.start(python, {QStringLiteral("-c"), QString::fromUtf8(ScriptServeurOAuthEssai), FDossier.path()});
        if (!FProcessus.waitForReadyRead(10000)) return;
        FPort = QString::fromLatin1(FProcessus.readLine()).trimmed().toInt();
    }
    ~TServeurOAuthEssai()
    {
        FProcessus.kill();
        FProcessus.waitForFinished(5000);
    }
    int Port() const { return FPort; }
    QString Url(const QString& AChemin) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(FPort).arg(AChemin); }
    void Programmer(const QString& ANom, const QList<TypeReponseEssai>& AReponses) const
    {
        QJsonArray liste;
        for (const TypeReponseEssai& r : AReponses) liste.append(QJsonArray{r.Statut, r.TypeMime, r.Corps, r.Delai});
        QFile f(FDossier.path() + u'/' + ANom + QStringLiteral(".reponses"));
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(QJsonDocument(liste).toJson());
    }
    QList<TypeRequeteEssai> Requetes() const
    {
        QList<TypeRequeteEssai> r;
        QDir d(FDossier.path());
        for (const QString& nom : d.entryList({QStringLiteral("*.requete")}, QDir::Files, QDir::Name)) {
            QFile f(d.filePath(nom));
            if (!f.open(QIODevice::ReadOnly)) continue;
            const QByteArray tout = f.readAll();
            const qsizetype fin = tout.indexOf('\n');
            r.append({QString::fromUtf8(tout.left(fin)), tout.mid(fin + 1)});
        }
        return r;
    }
    // The requests whose path ends with the name.
    QList<TypeRequeteEssai> Requetes(const QString& ANom) const
    {
        QList<TypeRequeteEssai> r;
        for (const TypeRequeteEssai& q : Requetes())
            if (q.Chemin.section(u'?', 0, 0).endsWith(u'/' + ANom)) r.append(q);
        return r;
    }

private:
    QTemporaryDir FDossier;
    QProcess FProcessus;
    int FPort = 0;
};

// What the OAuth tests share: the application's wait over the main loop, real HTTP sessions,
// the stand-in, and a driver of the waiting dialog that pulls at once instead of every 5 s.
class TEnvironnementOAuthEssai
{
public:
    TEnvironnementOAuthEssai()
    {
        DefinirCheminsRegistre(FDossier.path() + QStringLiteral("/u.kv"), FDossier.path() + QStringLiteral("/m.kv"));
        FInformation = NouvelleInformationEssai();
        FSessions = RefPtr<TSessionsClientsHttp>(
            NewObject<TSessionsClientsHttp>(FInformation.Get(), FDossier.path() + QStringLiteral("/http/"), false, nullptr));
    }
    ~TEnvironnementOAuthEssai()
    {
        ArreterPilote();
        TServicesApplication::Arreter();
        FSessions = nullptr;
        DefinirCheminsRegistre(QString(), QString());
    }
    TSessionClientsHttp* Session() const { return FSessions->GetSession(); }
    IAttente* Attente() const { return FAttente.Get(); }

    // Every 20 ms while the waiting dialog is open: AAction on it (a pull by default).
    void Piloter(std::function<void(TFicheLancementAuthNavigateur*)> AAction = {})
    {
        ArreterPilote();
        FPilote = new QTimer;
        FPilote->setInterval(20);
        auto action = AAction ? std::move(AAction) : [](TFicheLancementAuthNavigateur* F) { F->tmPullTimer(); };
        QObject::connect(FPilote, &QTimer::timeout, FPilote, [this, action] {
            if (auto* f = dynamic_cast<TFicheLancementAuthNavigateur*>(QApplication::activeModalWidget())) {
                Vue = true;
                action(f);
            }
        });
        FPilote->start();
    }
    void ArreterPilote()
    {
        delete FPilote;
        FPilote = nullptr;
    }
    bool Vue = false;

    TServeurOAuthEssai Serveur;

private:
    QTemporaryDir FDossier;
    MainLoopServices FBoucle;
    RefPtr<TAttenteApplicationVcl> FAttente{NewObject<TAttenteApplicationVcl>()};
    RefPtr<IInformationApplication> FInformation;
    RefPtr<TSessionsClientsHttp> FSessions;
    QTimer* FPilote = nullptr;
};
