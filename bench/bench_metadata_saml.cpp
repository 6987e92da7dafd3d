// Reading the root entity of a 30 MB metadata aggregate (a federation's thousands of identity
// providers), beside xmllint selecting the same path in the same file: libxml2's own parser and
// XPath, plus the start of a process (a few milliseconds against a parse of tens).
#include "sessions/delegation/InterpreteurMetadataSaml.h"
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves this declaration to the program. It is handed to posix_spawnp so that xmllint runs
// with the bench's own environment.
extern char** environ;

namespace {

// A threshold rather than an exact size: the aggregate stops growing at the first entry that
// reaches it, and Taille holds the real figure.
constexpr qsizetype TailleVisee = 30 * 1024 * 1024;

// The md, ds and saml prefixes are not declared here but on the aggregate's root, so an entry is
// readable only inside it. The index makes each identifier and address distinct.
QByteArray EntiteAgregat(int AIndice)
{
    // the size and shape of a provider's entry: a certificate, services, a few claims
    static const QByteArray certificat = [] {
        // 1100 bytes give 1468 base64 characters, built once and shared by all the entries.
        QByteArray b64 = QByteArray(1100, 'A').toBase64();
        // Breaks the text into lines of 64 characters. The step is 65 because each newline
        // inserted shifts what follows by one: positions 64, 129, 194.
        for (qsizetype i = 64; i < b64.size(); i += 65) b64.insert(i, '\n');
        return b64;
    }();
    const QByteArray n = QByteArray::number(AIndice);
    return "<md:EntityDescriptor entityID=\"https://idp" + n + ".example.org/idp/shibboleth\">\n"
           "<md:IDPSSODescriptor protocolSupportEnumeration=\"urn:oasis:names:tc:SAML:2.0:protocol\">\n"
           "<md:KeyDescriptor use=\"signing\"><ds:KeyInfo><ds:X509Data><ds:X509Certificate>\n" + certificat +
           "\n</ds:X509Certificate></ds:X509Data></ds:KeyInfo></md:KeyDescriptor>\n"
           "<md:SingleSignOnService Binding=\"urn:oasis:names:tc:SAML:2.0:bindings:HTTP-Redirect\" "
           "Location=\"https://idp" + n + ".example.org/idp/profile/SAML2/Redirect/SSO\"/>\n"
           "<md:SingleSignOnService Binding=\"urn:oasis:names:tc:SAML:2.0:bindings:HTTP-POST\" "
           "Location=\"https://idp" + n + ".example.org/idp/profile/SAML2/POST/SSO\"/>\n"
           "<saml:Attribute Name=\"urn:oid:0.9.2342.19200300.100.1.3\" FriendlyName=\"mail\"/>\n"
           "<saml:Attribute Name=\"urn:oid:2.5.4.42\" FriendlyName=\"givenName\"/>\n"
           "<saml:Attribute Name=\"urn:oid:2.5.4.4\" FriendlyName=\"sn\"/>\n"
           "</md:IDPSSODescriptor>\n<md:Organization><md:OrganizationName xml:lang=\"fr\">Établissement " + n +
           "</md:OrganizationName></md:Organization>\n</md:EntityDescriptor>\n";
}

struct TAgregat
{
    // Removes the folder and the file when destroyed, so it has to live as long as anyone reads
    // Chemin.
    QTemporaryDir Dossier;
    QString Chemin;
    qsizetype Taille = 0;

    TAgregat()
    {
        QByteArray o = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<md:EntitiesDescriptor xmlns:md=\"urn:oasis:names:tc:SAML:2.0:metadata\" "
                       "xmlns:ds=\"http://www.w3.org/2000/09/xmldsig#\" "
                       "xmlns:saml=\"urn:oasis:names:tc:SAML:2.0:assertion\" Name=\"urn:federation\">\n";
        for (int i = 0; o.size() < TailleVisee; ++i) o += EntiteAgregat(i);
        o += "</md:EntitiesDescriptor>\n";
        Chemin = Dossier.filePath(QStringLiteral("agregat.xml"));
        // Local to the constructor: its destructor flushes and closes the file before any
        // benchmark opens it.
        QFile f(Chemin);
        f.open(QIODevice::WriteOnly);
        f.write(o);
        Taille = o.size();
    }
};

const TAgregat& Agregat()
{
    // Built at the first call and shared by both benchmarks, which thus read the same file. They
    // call this before their loop, so the building is not timed.
    static const TAgregat a;
    return a;
}

void BM_InterpreterAgregatSaml(benchmark::State& AEtat)
{
    const TAgregat& a = Agregat();
    for (auto _ : AEtat) {
        const TResultatInterpretation r = TInterpreteurMetadataSaml::Interpreter(a.Chemin, QString());
        // An aggregate without a matching root entity still has to be reported as read; any other
        // status marks the run as failed.
        if (r.ServeurWsFedContacte != TypeStatutContactServeur::scs_Contacte) AEtat.SkipWithError("lecture en échec");
        benchmark::DoNotOptimize(r);
    }
    AEtat.SetBytesProcessed(int64_t(AEtat.iterations()) * a.Taille);
}

void BM_XmllintXPathAgregat(benchmark::State& AEtat)
{
    const TAgregat& a = Agregat();
    // Kept in a variable because args points into its bytes during the whole loop.
    const QByteArray chemin = a.Chemin.toLocal8Bit();
    // The path is anchored at the root, which is an EntitiesDescriptor here, so it selects
    // nothing. local-name() and namespace-uri() avoid having to register a prefix with xmllint.
    const char* xpath = "/*[local-name()='EntityDescriptor' and namespace-uri()='urn:oasis:names:tc:SAML:2.0:metadata']"
                        "/*[local-name()='IDPSSODescriptor']";
    char* args[] = {const_cast<char*>("xmllint"), const_cast<char*>("--noout"), const_cast<char*>("--xpath"),
                    const_cast<char*>(xpath), const_cast<char*>(chemin.constData()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's output and errors are thrown away, so that neither a terminal nor a pipe weighs
    // on the timing.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    for (auto _ : AEtat) {
        pid_t pid;
        // Returns the error number itself, not -1, hence the comparison with 0. The program is
        // looked up in PATH.
        if (posix_spawnp(&pid, "xmllint", &actions, nullptr, args, environ) != 0) {
            AEtat.SkipWithError("xmllint introuvable");
            break;
        }
        int statut = 0;
        // Waiting inside the loop makes a pass cover the child's whole run, and collects it so
        // that no zombie is left.
        waitpid(pid, &statut, 0);
        // 10: the set is empty, as for our reading of an aggregate
        if (!WIFEXITED(statut) || (WEXITSTATUS(statut) != 0 && WEXITSTATUS(statut) != 10)) AEtat.SkipWithError("xmllint");
    }
    posix_spawn_file_actions_destroy(&actions);
    AEtat.SetBytesProcessed(int64_t(AEtat.iterations()) * a.Taille);
}

} // namespace

BENCHMARK(BM_InterpreterAgregatSaml)->Unit(benchmark::kMillisecond)->UseRealTime();
// Real time is needed because the work is done in another process: the bench's own CPU time would
// show little more than the spawn and the wait.
BENCHMARK(BM_XmllintXPathAgregat)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
