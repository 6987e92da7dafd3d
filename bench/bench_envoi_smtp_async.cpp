// Mails sent by the program's send method (the SMTP client on its worker thread, the caller waiting
// until the worker wakes it and replaying its messages) to aiosmtpd on loopback, beside Python's
// smtplib sending the same prepared messages to the same server: 5,000 HTML mails of 20 KB, then
// 50 mails with a 20 MB attachment. Reported: messages per second and the peak memory the sending
// adds (VmHWM reset once the messages are ready, less the resident size then), beside the largest
// message's size.
#include "mail/CourrierHtml.h"
#include "mail/MethodeSmtpAsync.h"
#include "mail/ResultatsEnvoiMail.h"
#include "mail/ServeurSmtpEssai_testsupport.h"
#include "serialisation/Resultat.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <benchmark/benchmark.h>

namespace {

// Binding to port 0 lets the system choose a free port, whose number is then given to the
// controller. The port is printed only after start(), so a parent that has read the line can
// connect. The script then blocks on its standard input until the parent closes it. The handler
// answers 250 without keeping the message, and the 64 MiB limit leaves room for a 20 MiB
// attachment, which base64 enlarges to about 27 MiB.
const char* const ScriptServeur = R"(
import socket, sys
sys.path.append("/usr/lib/python3/dist-packages")
from aiosmtpd.controller import Controller
class H:
    async def handle_DATA(self, server, session, envelope):
        return "250 OK"
with socket.socket() as s:
    s.bind(("127.0.0.1", 0))
    port = s.getsockname()[1]
c = Controller(H(), hostname="127.0.0.1", port=port, data_size_limit=64 * 1024 * 1024)
c.start()
print(port, flush=True)
sys.stdin.read()
c.stop()
)";

// argv: port, message file, count. Prints the seconds and the added peak in MB.
const char* const ScriptClient = R"(
import smtplib, sys, time
port, chemin, nombre = int(sys.argv[1]), sys.argv[2], int(sys.argv[3])
message = open(chemin, "rb").read()
def kio(cle):
    for l in open("/proc/self/status"):
        if l.startswith(cle):
            return int(l.split()[1])
open("/proc/self/clear_refs", "w").write("5")
base = kio("VmRSS:")
debut = time.perf_counter()
with smtplib.SMTP("127.0.0.1", port) as s:
    for i in range(nombre):
        s.sendmail("secretariat@ecole.exemple.fr", ["e@x.fr", "j@x.fr", "c@y.fr"], message)
d = time.perf_counter() - debut
print(d, (kio("VmHWM:") - base) / 1024.0)
)";

// Owns the server process: the constructor returns once the port line has come or 30 seconds have
// passed, and the destructor ends the script.
struct TServeur
{
    QProcess Processus;
    uint16_t Port = 0;
    TServeur()
    {
        Processus.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromLatin1(ScriptServeur)});
        Processus.waitForReadyRead(30000);
        // An empty or unreadable line converts to 0, so a port of 0 means that the server did not
        // announce itself.
        Port = uint16_t(Processus.readLine().trimmed().toUInt());
    }
    ~TServeur()
    {
        // Closing the script's standard input ends its read() and leads it to stop the controller,
        // which is why this comes before the wait.
        Processus.closeWriteChannel();
        Processus.waitForFinished(10000);
    }
};

// The server starts on the first call and serves both benchmarks. That start is not counted: the
// first one asks for the port while its timer is paused, and the second counts only the time its
// script reports.
uint16_t Port()
{
    static TServeur serveur;
    return serveur.Port;
}

QString CorpsHtml(qsizetype ATaille)
{
    static const char16_t Accents[] = u"éèàçùêôëïœ";
    QString s = QStringLiteral("<html><body><p>");
    // The counter follows the steps and not the length, since a paragraph break adds nine
    // characters at once. The accent test comes first: step 0 gives é, 9 a space, 20 è, and 180, a
    // multiple of both 20 and 9, gives œ. The size is in UTF-16 units, so the accents make the
    // UTF-8 form longer.
    for (qsizetype i = 0; s.size() < ATaille; ++i) {
        if (i % 20 == 0) s += QChar(Accents[(i / 20) % 10]);
        else if (i % 9 == 0) s += u' ';
        else s += QChar(u'a' + char16_t(i % 26));
        if (i % 700 == 699) s += QStringLiteral("</p>\r\n<p>");
    }
    return s + QStringLiteral("</p></body></html>");
}

// The same sender goes into the message headers, the account list of the parameters and each mail
// to send.
TypeInfoExpediteurSmtp Expediteur()
{
    TypeInfoExpediteurSmtp e = InfoExpediteurParDefaut();
    e.NomEtAdresse = TypeNomEtAdresseEMail::Create(QStringLiteral("Secrétariat"), QStringLiteral("secretariat@ecole.exemple.fr"));
    return e;
}

// The whole message text, as the send method gets it.
QString Message(bool AAvecPiece)
{
    TCourrierHtml c(QStringLiteral("NouvelleSection202403051403091230"));
    // The identifier and the date are fixed, like the contents, so that the message does not vary
    // from run to run.
    c.SetIdentifiant(QStringLiteral("202403051403091230.Produit.k3@hote.exemple.fr"));
    c.SetObjet(QStringLiteral("Réunion des délégués"));
    c.AjouterDestinataireDeGenre(TypeNomEtAdresseEMail::Create(QStringLiteral("Élodie Noël"), QStringLiteral("e@x.fr")),
                                 TypeGenreDestinataireEMail::gdeDirect);
    c.AjouterDestinataireDeGenre(TypeNomEtAdresseEMail::Create(QStringLiteral("Jean Dupont"), QStringLiteral("j@x.fr")),
                                 TypeGenreDestinataireEMail::gdeDirect);
    c.AjouterDestinataireDeGenre(TypeNomEtAdresseEMail::Create({}, QStringLiteral("c@y.fr")), TypeGenreDestinataireEMail::gdeEnCopie);
    if (AAvecPiece) {
        c.SetContenuHtml(QStringLiteral("<p>Ci-joint le relevé.</p>"));
        QByteArray b(20 * 1024 * 1024, '\0');
        uint32_t x = 2463534242u;
        // A xorshift generator whose low byte fills the attachment. The commas run the three steps
        // in order, each on the result of the one before. The starting value must not be zero,
        // because zero would only ever give zero.
        for (char& o : b) x ^= x << 13, x ^= x >> 17, x ^= x << 5, o = char(x);
        c.AjouterPieceJointe(b, QStringLiteral("Relevé de notes.pdf"));
    } else {
        c.SetContenuHtml(CorpsHtml(20 * 1024));
    }
    c.Finaliser(QStringLiteral("Tue, 05 Mar 2024 14:03:09 +0100"));
    return c.EntetesEtContenu(Expediteur());
}

// The prepared message and its file for Python, made once per kind.
struct TMessage
{
    QString Texte;
    QString Fichier;
};

// An empty file name marks a kind not prepared yet. The array is static, so the returned reference
// stays valid for the whole run.
const TMessage& Prepare(bool AAvecPiece)
{
    static TMessage messages[2];
    TMessage& m = messages[AAvecPiece ? 1 : 0];
    if (m.Fichier.isEmpty()) {
        m.Texte = Message(AAvecPiece);
        // The process number keeps two simultaneous runs apart. The flag becomes 0 or 1, and main
        // rebuilds the same name to delete the file, so both patterns must change together.
        m.Fichier = QDir::tempPath() + QStringLiteral("/bench_envoi_smtp_%1_%2.eml").arg(AAvecPiece).arg(QCoreApplication::applicationPid());
        QFile f(m.Fichier);
        f.open(QIODevice::WriteOnly);
        f.write(m.Texte.toUtf8());
    }
    return m;
}

// On Linux, writing 5 here brings the process's peak resident size back down to its current one.
// If the file cannot be opened, the earlier peak stays.
void RemettrePic()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly)) f.write("5");
}

// Reads one size from the process status, given in kB: a line with 204800 kB returns 200. A
// missing key or an unreadable file gives 0.
double Mo(const char* ACle)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith(ACle)) return l.mid(int(qstrlen(ACle))).trimmed().split(' ').front().toDouble() / 1024.0;
    return 0;
}

TypeParametresSmtp Parametres()
{
    TypeParametresSmtp p = ParametresSmtpParDefaut();
    p.ComptesExpediteur.AjouterInfoExpediteur(Expediteur());
    p.ConfigSmtp.NomServeur = QStringLiteral("127.0.0.1");
    p.ConfigSmtp.PortTcpServeur = Port();
    // The server script sets up neither TLS nor a login, so encryption and authentication are off
    // to match it.
    p.ConfigSmtp.SansChiffrement = true;
    p.ConfigSmtp.TLSImplicite = false;
    p.ConfigSmtp.AvecAuthentification = false;
    p.ConfigSmtp.TimeOut = 60000;
    p.ConfigSmtp.Confirmes = true;
    return p;
}

void BM_MethodeSmtpAsync(benchmark::State& AEtat)
{
    const bool piece = AEtat.range(0) != 0;
    const int nombre = int(AEtat.range(1));
    const TMessage& m = Prepare(piece);
    TypeDestinatairesEMail d;
    // With the copy below, these are the three addresses that ScriptClient passes to sendmail, so
    // both clients send each mail to the same recipients.
    for (const char* a : {"e@x.fr", "j@x.fr"}) d[0].push_back(TypeNomEtAdresseEMail::Create({}, QString::fromLatin1(a)));
    d[1].push_back(TypeNomEtAdresseEMail::Create({}, QStringLiteral("c@y.fr")));
    // the wait of the test data server's own sendings: the caller sleeps until the worker wakes it
    const RefPtr<IAttente> attente(NewObject<TAttenteEssai>());
    double pic = 0;
    for (auto _ : AEtat) {
        AEtat.PauseTiming();
        TypeCourriersSmtp courriers;
        courriers.reserve(size_t(nombre));
        for (int i = 0; i < nombre; ++i)
            courriers.push_back(TypeCourrierSmtp::Create(QString::number(i), Expediteur().NomEtAdresse, d,
                                                         QStringLiteral("Réunion des délégués"), piece, m.Texte, {}));
        const RefPtr<TMethodeSmtpAsync> methode(NewObject<TMethodeSmtpAsync>(Parametres(), attente.Get()));
        // The peak is reset after the mails and the sending object are built, so that their memory
        // belongs to the base size and not to what the sending adds.
        RemettrePic();
        const double base = Mo("VmRSS:");
        AEtat.ResumeTiming();
        const RefPtr<IResultat> r = methode->Envoyer(courriers, nullptr, true);
        AEtat.PauseTiming();
        // The highest peak of the iterations is kept, read while the timer is stopped.
        pic = std::max(pic, Mo("VmHWM:") - base);
        auto* envoi = dynamic_cast<IResultatEnvoiCourriersHtml*>(r.Get());
        // A result of another type makes the cast null and counts as a failure, as does a number
        // of sent mails other than the number asked.
        if (!envoi || envoi->GetNbEnvoyes() != nombre) AEtat.SkipWithError("courriers non envoyés");
        AEtat.ResumeTiming();
    }
    // The rate uses real time, as the registration asks: 5,000 mails in 2 s are reported as 2,500
    // a second.
    AEtat.counters["courriers/s"] = benchmark::Counter(double(nombre) * double(AEtat.iterations()), benchmark::Counter::kIsRate);
    AEtat.counters["pic_Mo"] = pic;
    AEtat.counters["message_Mo"] = double(m.Texte.size()) / (1024.0 * 1024.0);
}

void BM_Smtplib(benchmark::State& AEtat)
{
    const bool piece = AEtat.range(0) != 0;
    const int nombre = int(AEtat.range(1));
    const TMessage& m = Prepare(piece);
    double pic = 0;
    for (auto _ : AEtat) {
        QProcess python;
        // After -c the script sees these as argv[1] to argv[3], so their order must follow the one
        // it reads.
        python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromLatin1(ScriptClient),
                                                          QString::number(Port()), m.Fichier, QString::number(nombre)});
        python.waitForFinished(600000);
        const QList<QByteArray> sortie = python.readAllStandardOutput().trimmed().split(' ');
        // The script prints the seconds, then the added peak. value() returns an empty array for a
        // missing field, which converts to 0, so an interpreter that failed to start or stopped
        // early ends in the error below.
        const double s = sortie.value(0).toDouble();
        if (s <= 0) {
            AEtat.SkipWithError("smtplib a échoué");
            return;
        }
        pic = std::max(pic, sortie.value(1).toDouble());
        // The script times only the connection and the sendings; starting the interpreter and
        // loading the message file are left out.
        AEtat.SetIterationTime(s);
    }
    AEtat.counters["courriers/s"] = benchmark::Counter(double(nombre) * double(AEtat.iterations()), benchmark::Counter::kIsRate);
    AEtat.counters["pic_Mo"] = pic;
    AEtat.counters["message_Mo"] = double(m.Texte.size()) / (1024.0 * 1024.0);
}

} // namespace

// (attachment, mails): the two runs side by side
BENCHMARK(BM_MethodeSmtpAsync)->Args({0, 5000})->Args({1, 50})->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
// UseManualTime makes the library take the time given by SetIterationTime, which is why the loop
// must set it at each completed iteration.
BENCHMARK(BM_Smtplib)->Args({0, 5000})->Args({1, 50})->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    DeclarerClassesResultatsEnvoiMail();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // A kind that a filter left unused has no file, and remove then simply returns false.
    for (const bool piece : {false, true})
        QFile::remove(QDir::tempPath() + QStringLiteral("/bench_envoi_smtp_%1_%2.eml").arg(piece).arg(QCoreApplication::applicationPid()));
    return 0;
}
