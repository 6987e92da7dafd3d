/*
 * Supports channel tests that run over named pipes, possibly between two processes. A
 * TPosteCanalEssai assembles one end, server or client, around a shared wait object, and
 * AttendreQue drives that object until a predicate holds or time runs out. A child process
 * announces itself with a "pret" line and serves until its standard input ends. TProcessusEssai is
 * the parent's side: it spawns the child, waits for that line, and ends the child by closing the
 * pipe to its input.
 */
#include "communication/PosteCanalEssai_testsupport.h"
#include "core/TempsUtc.h"
#include "network/PointDAttacheTubesNommes.h"
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <limits>
#include <thread>
#include <unistd.h>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

// POSIX leaves it to the program to declare this variable; the spawn code below copies it.
extern char** environ;

namespace {

// The rights of the test pipes: everyone of this machine but network logons.
const QString SddlEssai = QStringLiteral("D:(D;;GA;;;NU)(A;;GA;;;WD)");

// Adapts a plain predicate to the wait loop. The deadline is fixed at construction, so time spent
// before the wait begins counts too.
class TConditionFonction : public TAvecInterfaces<TObjetInterfacable, IConditionFinDAttente>
{
    VW_CLASS(TConditionFonction, TObjetInterfacable)
public:
    TConditionFonction(std::function<bool()> AFin, int64_t ADelaiMs)
        : inherited(true), FFin(std::move(AFin)), FEcheance(int64_t(TickCourantMs()) + ADelaiMs) {}
    bool EstAtteinte(bool AArret, bool) override
    {
        // The predicate is tested before the deadline, so a result that arrives late still counts
        // as reached. A stop or a timeout ends the wait with Atteinte left false.
        if (FFin()) return Atteinte = true;
        return AArret || int64_t(TickCourantMs()) > FEcheance;
    }
    bool Atteinte = false;

private:
    std::function<bool()> FFin;
    int64_t FEcheance;
};

} // namespace

int32_t TServiceEssaiCanal::Patienter(int32_t ADureeMs)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ADureeMs));
    return ADureeMs;
}

QString TServiceEssaiCanal::Echouer(const QString& AMessage)
{
    throw EExceptionSerialisable(AMessage);
}

// The server's end of the caller's channel takes the key; the caller sets its own end.
void TServiceEssaiCanal::Authentifier(const QByteArray& ACle)
{
    TypeInfoRoutageInterlocuteur route;
    // Works only while a call is being served, because the route is looked up from the current
    // call's source. A different interlocutor class or an unknown source gives the same error.
    auto* interlocuteur = dynamic_cast<TInterlocuteur*>(FInterlocuteur);
    if (!interlocuteur || !interlocuteur->TryGetRoute(interlocuteur->GetIdSourceAppelCourant(), route))
        throw EExceptionSerialisable(QStringLiteral("Appelant inconnu."));
    const RefPtr<IIntermediaireCommunication> canal = Interroger<IIntermediaireCommunication>(route.Intermediaire);
    if (!canal) throw EExceptionSerialisable(QStringLiteral("Appelant inconnu."));
    canal->SetCleSession(ACle);
}

void TServiceEssaiCanal::DeclarerProxies()
{
    const RefPtr<TInfoServiceInvocable> d = DescriptionDe<IServiceEssaiCanal>();
    // The flag is set on the description before the proxy is built over it. The lookup result is
    // used unchecked, so each name must exist in the interface.
    for (const char* nom : {"Doubler", "Patienter", "Rien", "Echouer", "Authentifier"})
        d->GetMethodeParNom(QString::fromLatin1(nom))->AutorisationsSpeciales = DrapeauxMessage::ChiffrementConnexion;
    AjouterProxy(RefPtr<TProxyGeneriqueServiceInvocable>(NewObject<TProxyGeneriqueServiceInvocable>(d.Get(), 0xFFFFFFFF, false)).Get());
}

void TAttenteServicesEssai::Attendre(IConditionFinDAttente* ACondition, int64_t APas)
{
    // Caps the step at 50: 0 and 200 become 50, while 20 stays 20.
    inherited::Attendre(ACondition, APas <= 0 || APas > 50 ? 50 : APas);
}

void TAttenteServicesEssai::DoitAttendre(bool& AAttendre, bool& AReverifier)
{
    // The test's hook runs before the idle services, on each pass that asks whether to wait.
    if (Action) Action();
    AAttendre = TServicesApplication::Invoquer(TypeDeclenchementServiceVelloria::dsvIdle);
    AReverifier = true;
}

bool AttendreQue(IAttente* AAttente, const std::function<bool()>& AFin, int64_t ADelaiMs)
{
    const RefPtr<TConditionFonction> condition(NewObject<TConditionFonction>(AFin, ADelaiMs));
    AAttente->Attendre(condition.Get(), 50);
    // Asks the predicate again instead of reading the condition's flag, so AFin must tolerate
    // repeated calls and give a stable answer.
    return AFin();
}

void PreparerCanalEssai()
{
    EExceptionSerialisable::DeclarerMetaInfoClasse();
}

TPosteCanalEssai::TPosteCanalEssai(bool AServeur, const QString& ANom, int32_t AAttributs)
    : Attente(NewObject<TAttenteServicesEssai>())
{
    if (AServeur)
        Point = RefPtr<IPointDAttacheCanauxCommunication>(NewObject<TPointDAttacheServeurTubesNommes>(
            ANom, 0x40080003u, 0u, 255u, 65536u, 65536u, 50u, SddlEssai));
    else
        Point = RefPtr<IPointDAttacheCanauxCommunication>(NewObject<TPointDAttacheClientTubeNomme>(ANom, 0xC0000000u, 0u));
    // The factory and the connector receive the same wait object, which is why Attente is created
    // in the initialiser list, before anything else.
    const RefPtr<IFabriqueInvocateursInterlocuteurs> fabrique(
        NewObject<TFabriqueInvocateursInterlocuteurs>(uint32_t(AAttributs), Attente.Get(), nullptr));
    Connecteur = NewObject<TConnecteurServiceCommunication>(Point.Get(), Attente.Get(), fabrique.Get(), GenreProtocole::Courant);
    Interlocuteur = NewObject<TInterlocuteurServiceCommunication>(AAttributs, Connecteur.Get());
    // The subscriber keeps the address of Erreurs, so it must be unsubscribed before this object's
    // members go; the destructor does that.
    Interlocuteur->GetAbonnes()->Abonner(RefPtr<IAbonneInterlocuteur>(NewObject<TAbonneErreursEssai>(&Erreurs)).Get(), false);
    if (AServeur) Service = NewObject<TServiceEssaiCanal>(Interlocuteur.Get());
}

TPosteCanalEssai::~TPosteCanalEssai()
{
    // Teardown runs against the order of construction: the service, built over the interlocutor,
    // goes first, and the connector goes last.
    Service = nullptr;
    // the channels close first: their intermediaries hold the interlocutor
    Interlocuteur->Activer(false);
    Interlocuteur->GetAbonnes()->DesabonnerTout();
    Interlocuteur->SetConnecte(false);
    Interlocuteur = nullptr;
    Connecteur = nullptr;
}

RefPtr<IInterlocuteur> TPosteCanalEssai::ImageServeur()
{
    return TrouverInterlocuteurConnecteAvecAttributs(Interlocuteur.Get(), AttributsServeurEssai);
}

RefPtr<IServiceEssaiCanal> TPosteCanalEssai::ServiceDistant(int64_t ADelaiMs)
{
    // A null result means that no server image appeared within the delay; callers must test for
    // it.
    if (!AttendreQue(Attente.Get(), [this] { return bool(ImageServeur()); }, ADelaiMs)) return {};
    const RefPtr<IInterlocuteur> image = ImageServeur();
    // The remote proxies must be fetched before the list is searched for the service.
    image->RecupererProxiesDistants(nullptr);
    return image->GetListeProxies()->GetService<IServiceEssaiCanal>();
}

int ServirJusquALaFinDeLEntree(TPosteCanalEssai& APoste)
{
    try {
        APoste.Interlocuteur->Activer(true);
    } catch (const std::exception& E) {
        // On this path "pret" is never printed, so a parent waiting for it finds Pret false.
        std::fprintf(stderr, "%s\n", E.what());
        return 1;
    }
    return AttendreFinDeLEntree(APoste.Attente.Get());
}

int AttendreFinDeLEntree(IAttente* AAttente)
{
    std::printf("pret\n");
    // Standard output is fully buffered when it is a pipe; without the flush the parent would not
    // see the line and would wait out its 10 seconds.
    std::fflush(stdout);
    std::atomic<bool> fin{false};
    const RefPtr<IAttente> attente(AAttente);
    std::thread entree([&] {
        char c;
        // The bytes are discarded; only the end of the input, or a read error, leaves the loop.
        while (read(0, &c, 1) > 0) {}
        // Set before the wake-up, so the awakened wait finds its predicate already true.
        fin = true;
        attente->Reveiller(nullptr);
    });
    AttendreQue(attente.Get(), [&] { return fin.load(); }, std::numeric_limits<int32_t>::max());
    // The thread uses locals by reference, so it must finish before they go. If the wait ended
    // first, this blocks until the input closes.
    entree.join();
    return fin ? 0 : 1;
}

TProcessusEssai::TProcessusEssai(const QString& AProgramme, const QStringList& AArguments, const QStringList& AEnvironnement)
{
    int entree[2], sortie[2];
    // Close-on-exec matters here: a child that inherited the write end of its own input pipe would
    // never see that input end. The copies made by dup2 on 0 and 1 stay open.
    if (pipe2(entree, O_CLOEXEC) != 0) return;
    if (pipe2(sortie, O_CLOEXEC) != 0) {
        close(entree[0]);
        close(entree[1]);
        return;
    }
    std::vector<QByteArray> textes{AProgramme.toLocal8Bit()};
    for (const QString& a : AArguments) textes.push_back(a.toLocal8Bit());
    std::vector<char*> arguments;
    // The pointers are collected in a second pass, once textes has stopped growing, and textes
    // must outlive the spawn call.
    for (QByteArray& t : textes) arguments.push_back(t.data());
    arguments.push_back(nullptr);
    std::vector<QByteArray> variables;
    for (char** e = environ; *e; ++e) variables.emplace_back(*e);
    for (const QString& v : AEnvironnement) variables.push_back(v.toLocal8Bit());
    std::vector<char*> environnement;
    for (QByteArray& v : variables) environnement.push_back(v.data());
    environnement.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, entree[0], 0);
    posix_spawn_file_actions_adddup2(&actions, sortie[1], 1);
    // Takes the program as a path, without a search through PATH. On failure FPid becomes -1,
    // which skips the reading loop and leaves Pret false.
    if (posix_spawn(&FPid, arguments[0], &actions, nullptr, arguments.data(), environnement.data()) != 0) FPid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(entree[0]);
    // If the parent kept this write end, a child dying early would not show as end of file on the
    // read side.
    close(sortie[1]);
    FEntree = entree[1];
    // its first line, within 10 s
    QByteArray ligne;
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (FPid > 0 && !ligne.contains('\n')) {
        const auto reste = std::chrono::duration_cast<std::chrono::milliseconds>(limite - std::chrono::steady_clock::now());
        pollfd p{sortie[0], POLLIN, 0};
        // The remaining time is recomputed on each round, so a line arriving in pieces, "pr" then
        // "et", still has 10 seconds in total.
        if (reste.count() <= 0 || poll(&p, 1, int(reste.count())) <= 0) break;
        char tampon[64];
        const ssize_t n = read(sortie[0], tampon, sizeof tampon);
        if (n <= 0) break;
        ligne.append(tampon, qsizetype(n));
    }
    close(sortie[0]);
    Pret = ligne.startsWith("pret");
}

TProcessusEssai::~TProcessusEssai()
{
    // Closing the pipe is the request to stop. The child then has 5 seconds to leave before it is
    // killed.
    if (FEntree >= 0) close(FEntree);
    if (FPid > 0 && !Attendre(5000)) Tuer();
}

void TProcessusEssai::Tuer()
{
    // Essential guard: kill with -1 would signal every process the user may signal.
    if (FPid <= 0) return;
    kill(FPid, SIGKILL);
    Attendre(-1);
}

// A negative delay blocks until the child ends; otherwise it polls every 10 ms until the deadline.
// FPid must be positive on entry, since waitpid takes -1 as any child.
bool TProcessusEssai::Attendre(int ADelaiMs)
{
    const auto limite = std::chrono::steady_clock::now() + std::chrono::milliseconds(ADelaiMs);
    for (;;) {
        int statut = 0;
        const pid_t r = waitpid(FPid, &statut, ADelaiMs < 0 ? 0 : WNOHANG);
        if (r == FPid || (r < 0 && errno != EINTR)) {
            // The exit code is recorded only for a normal exit; a child ended by a signal leaves
            // FCodeSortie as it was.
            if (r == FPid && WIFEXITED(statut)) FCodeSortie = WEXITSTATUS(statut);
            // Once reaped, the number may be reused by another process, so it is forgotten at
            // once.
            FPid = -1;
            return true;
        }
        if (ADelaiMs >= 0 && std::chrono::steady_clock::now() > limite) return false;
        if (r == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}
